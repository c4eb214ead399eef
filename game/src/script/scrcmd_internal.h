// What the script command modules share: the headers they use, the helpers
// more than one family reads, and every command's function for the table.
#pragma once

#include "script/scrcmd.h"

#include "battle/battle_main.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "field/weather_choice.h"
#include "constants/field.h"
#include "frontend/map_preview_screen.h"
#include "gfx/palette.h"
#include "overworld/avatar_sequences.h"
#include "overworld/field_door.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_tasks.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "system/map_music.h"
#include "battle/battle_setup.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/coins.h"
#include "item/item.h"
#include "item/money.h"
#include "item/shop.h"
#include "multiplayer/mystery_event_script.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/script_critter_util.h"
#include "script/script_menu.h"
#include "script/slot_machine.h"
#include "script/specials.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// The address a virtual operand names (setvaddress, scrcmd.cpp).
PcAddr ScriptVirtualAddress(const ScriptContext *ctx, u32 target);

// The value of the variable (or the literal) a halfword operand names
// (scrcmd_objects.cpp).
u16 ScriptReadVarValue(ScriptContext *ctx);

// Every command the table names that a module defines.
#define SCR_DECLARE_SCR_REAL(name) bool8 ScrCmd_##name(ScriptContext *ctx);
#define SCR_DECLARE_SCR_PASS(name)
#define SCR_DECLARE_SCR_INERT(name)
#define SCR_DECLARE(op, name, kinds, group) SCR_DECLARE_##group(name)
SCRIPT_COMMANDS(SCR_DECLARE)
#undef SCR_DECLARE
