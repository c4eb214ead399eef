// What the trade scene's modules share: the headers they use, the size of a
// trade block, the chosen creatures and the partner, and the clean-up steps.
#pragma once

#include "link/trade_scene.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle_bg.h"
#include "battle_scene/battler_pics.h"
#include "constants/flags.h"
#include "constants/items.h"
#include "battle_anim/critterball.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "critter/evolution_scene.h"
#include "link/in_game_trade.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/wireless.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "frontend/save_dialog.h"
#include "frontend/trainer_card.h"
#include "script/critter_size_record.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/decompress.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "system/util.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/sprite.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "system/heap.h"
#include "vnt/dma.h"
#include "vnt/affine.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Length in bytes that HandleLinkDataSend hands to SendBlock. A message goes out at this full size
// even though the finish handshake sets just linkData[0] and the receiver reads two bytes of the
// block.
#define TRADE_BLOCK_SIZE 20

// Argument 0 selects the creature being sent and 1 the one being received, as the quest log set-up
// in CB2_LinkTrade uses them.
Critter *ChosenCritter(u8 whichParty);
// Index of the other player in gLinkPlayers, used to fetch the partner's name and trainer ID.
u8 PartnerId(void);
void FreeTradeSequenceSpriteSheets(void);
void DestroySpriteId(u8 spriteId);
// CB2_FreeTradeAnim calls this last of the clean-up steps, after it has read the remaining sprite
// ID out of sTradeAnim.
void FreeTradeAnimBuffers(void);
