// What the field specials (field_specials.cpp) and their scenes
// (field_specials_scenes.cpp) share: the headers they read, the event
// variables and flags they keep, the game data both use and the map helpers.
#pragma once

#include "script/field_specials.h"

#include <cstring>

#include "constants/items.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle/battle_tower.h"
#include "constants/characters.h"
#include "constants/field.h"
#include "constants/songs.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "frontend/diploma.h"
#include "frontend/naming_screen.h"
#include "frontend/region_map.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/mail_data.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound.h"

#define TEXT_COLOR_UNSET 0xFF
#define TEXT_COLOR_NO_SPEAKER 3
// Positions in the save block count from the map's own corner, while the map grid has a border
// around it, so 7 is added to each axis before a grid cell is touched: a saved x of 24 is grid
// column 31.
#define GRID_OFFSET 7
// Bits 10 and 11 of a grid cell's value. The elevator window ORs them into each metatile it
// writes, so the redrawn wall keeps blocking the player.
#define METATILE_COLLISION_MASK 0x0C00

// Event variables and flags these specials keep.
#define VAR_MASSAGE_COOLDOWN_STEP_COUNTER 0x4025
// Set back to 0 at each touch of the unsolved puzzle, so the value compared with the step's cap
// starts from the last touch.
#define VAR_MARROWCAY_ROCK_STEP_COUNTER 0x4026
#define VAR_PC_BOX_FULL_MESSAGE 0x4027
#define VAR_STARTER_CHOICE 0x4031
#define VAR_SALTMERE_STEP_COUNTER 0x4035
#define VAR_SALTMERE_STATE 0x4036
#define VAR_SALTMERE_REWARD 0x403B
#define VAR_ELEVATOR_FLOOR 0x403A
#define VAR_QUADRIX_STEP 0x403E
#define VAR_PHOTO_KIND 0x4042
#define VAR_PHOTO_MAIL_SPECIES 0x4043
#define VAR_DEPARTED_INDOOR_MAP 0x404D
#define FLAG_DEPARTURE_PENDING 0x808
#define FLAG_EFFORT_RIBBON_GIVEN 0x83B
#define FLAG_BOX_FULL_MESSAGE_SHOWN 0x843
#define FLAG_QUADRIX_SOLVED 0x848
#define FLAG_CAPEHOLM_TUTOR_FIRST 0x2DE
#define FLAG_COBBLEDEN_DOOR_OPEN 0x2E3
#define FLAG_DOLL_FIRST 0xA5
#define FLAG_DOLL_LAST 0xAC
// RUNS must be set and PAUSE clear for the palette cycle to advance. CANCEL is read when the
// effect starts and picks the other task, and FINISH lets that task end.
#define FLAG_LEAGUE_LIGHTING_RUNS 2
#define FLAG_LEAGUE_LIGHTING_CANCEL 3
#define FLAG_LEAGUE_LIGHTING_FINISH 4
#define FLAG_LEAGUE_LIGHTING_PAUSE 5

#define GAME_STAT_ENTERED_HOF 10
#define GAME_STAT_HATCHED_EGGS 13
#define GAME_STAT_LINK_BATTLE_WINS 23
#define GAME_STAT_RECEIVED_RIBBONS 42

#define TYPE_GRASS 12
#define MAX_TOTAL_EVS 510
#define LANGUAGE_LOCAL 2
#define QL_EVENT_USED_CRITTER_CENTER 11
#define QL_EVENT_DEPARTED 35
#define FLDEFF_MOVE_QUADRIX_OBJECT 67

// Game data field_specials.cpp holds that the scenes read.

// --- Map helpers ---

static inline u8 CurrentMapGroup(void)
{
    // The cast keeps the comparisons unsigned: a stored byte of -1 compares as 255, matching a u8
    // argument.
    return (u8)gSaveBlock1Ptr->location.mapGroup;
}

static inline u8 CurrentMapNum(void)
{
    return (u8)gSaveBlock1Ptr->location.mapNum;
}

// Group and number must both match, because numbers repeat between groups: the elevator code below
// handles a map 1 in group 2 and another in group 10.
static inline bool8 PlayerIsOnMap(u8 group, u8 num)
{
    return CurrentMapGroup() == group && CurrentMapNum() == num;
}
