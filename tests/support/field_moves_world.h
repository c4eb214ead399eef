// Fixture of the party menu's field-move tests: the avatar world (map A of
// the object world with the player at kStart facing south onto the cut tree
// of template 6), the party menu's world and windows, and a party that knows
// every field move: slot s knows field moves 4s to 4s + 3 in its four move
// slots, so field move k is option 1 + k % 4 of slot k / 4's list; slot 3 is
// a plain creature. Map B (section kHealSection, named "HEALTOWN") holds the
// last heal location, map C (kEscapeSection, "CAVEEXIT") the escape warp;
// map A keeps field_world::kSectionA. Free metatiles: slot kWaterSlot pond
// water, kFastWaterSlot fast water, kWaterfallSlot a waterfall, all with the
// surfable terrain and elevation 1. Texts: the badge refusal "BADGE", the
// Teleport question "HEAL <var 1>", Dig's "ESCAPE <var 1>".
#pragma once
#include <cstring>
#include <initializer_list>

#include "avatar_world.h"
#include "constants/metatile_behaviors.h"
#include "critter/critter.h"
#include "critter_world.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_moves.h"
#include "frontend/region_map.h"
#include "game_text.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "object_world.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_field_moves.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/save_blocks.h"
#include "pc_asset.h"

namespace field_moves_world {

// The player's grid cell; the tree stands one south of it.
constexpr Coords16 kStart = {12, 14};
constexpr Coords16 kSouth = {12, 15};
constexpr Coords16 kEast = {13, 14};
constexpr Coords16 kNorth = {12, 13};
constexpr u8 kTreeLocalId = 6;

constexpr u8 kWaterSlot = 0, kFastWaterSlot = 1, kWaterfallSlot = 2;
constexpr u8 kWaterElevation = 1;

constexpr u8 kHealMap = field_world::kMapB;
constexpr u8 kEscapeMap = field_world::kMapC;
constexpr u8 kHealSection = 88;
constexpr u8 kEscapeSection = 94;
constexpr u8 kCurrentSection = field_world::kSectionA;

constexpr u8 kPlainSlot = 3;

inline u8 sHealTownName[16];
PC_GAME_RECORD(sHealTownName);
inline u8 sCaveExitName[16];
PC_GAME_RECORD(sCaveExitName);

// The slot that knows field move k and its option's place in the list.
constexpr u8 SlotOf(u8 fieldMove)
{
    return (u8)(fieldMove / 4);
}
constexpr u8 OptionPositionOf(u8 fieldMove)
{
    return (u8)(1 + fieldMove % 4);
}

inline void SetBadges(bool set)
{
    for (u16 flag = 0x820; flag <= 0x827; flag++)
    {
        if (set)
            FlagSet(flag);
        else
            FlagClear(flag);
    }
}

inline void SetHp(u8 slot, u16 hp)
{
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HP, &hp);
}

// A free metatile of the surfable terrain with the behaviour, on the cell.
inline void PutWater(Coords16 at, u8 slot, u8 behavior)
{
    u16 metatile = (u16)(avatar_world::kFirstFreeMetatile + slot);
    avatar_world::SetCell(at.x, at.y, slot, behavior, kWaterElevation);
    gTilesetMetatileAttributes[metatile] = (gTilesetMetatileAttributes[metatile] & ~0x3E00u) | (2u << 9);
}

inline void Face(u8 direction)
{
    PlayerAvatarObject()->facingDirection = direction;
    PlayerAvatarObject()->movementDirection = direction;
}

inline void SetSurfing(bool surfing)
{
    if (surfing)
        gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_SURFING;
    else
        gPlayerAvatar.flags &= (u8)~PLAYER_AVATAR_FLAG_SURFING;
}

inline MapHeader &Header(u8 map)
{
    return gMapHeaders[field_world::kHeaderIndex[map]];
}

// The worlds, texts and names; the party; the heal location and escape warp.
inline void Install()
{
    critter_world::Install();
    avatar_world::InstallAvatarWorld();
    party_world::Install();
    party_windows::Install();
    // The tree is drawn with the boulder's record.
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_CUT_TREE] =
        gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_STRENGTH_BOULDER];
    Header(kHealMap).regionMapSectionId = kHealSection;
    Header(kEscapeMap).regionMapSectionId = kEscapeSection;
    memset(sMapNames, 0, sizeof(sMapNames));
    orvane_test::SetText(sHealTownName, orvane_test::Text("HEALTOWN"));
    orvane_test::SetText(sCaveExitName, orvane_test::Text("CAVEEXIT"));
    sMapNames[kHealSection - MAPSEC_FIRST] = PcAddrOf(sHealTownName);
    sMapNames[kEscapeSection - MAPSEC_FIRST] = PcAddrOf(sCaveExitName);
    party_world::SetText(gText_CantUseUntilNewBadge, "BADGE");
    orvane_test::SetText(gText_ReturnToHealingSpot,
                         orvane_test::Text({"HEAL ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    orvane_test::SetText(gText_EscapeFromHereAndReturnTo,
                         orvane_test::Text({"ESCAPE ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));

    for (u8 slot = 0; slot < 4; slot++)
        CreateCritter(&gPlayerParty[slot], critter_world::kPlain, 20, 0, TRUE, 0x300u + slot, OT_ID_PLAYER_ID, 0);
    for (u8 slot = 4; slot < PARTY_SIZE; slot++)
        ZeroCritterData(&gPlayerParty[slot]);
    for (u8 k = 0; k < FIELD_MOVE_INDEX_COUNT; k++)
    {
        u16 move = GetFieldMoveMoveId(k);
        SetCritterData(&gPlayerParty[SlotOf(k)], CRITTER_FIELD_MOVE1 + k % 4, &move);
    }
    CalculatePlayerPartyCount();
}

// Map A entered with the player at kStart facing south and the tree spawned;
// every badge set, no link, outside the union room, the heal location on map
// B and the escape warp on map C; the hand-over cleared.
inline void Enter()
{
    avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
    // The avatar stands at the floor's elevation from the start.
    PlayerAvatarObject()->currentElevation = PlayerAvatarObject()->previousElevation = field_world::kElevation;
    TrySpawnObjectEvent(kTreeLocalId, field_world::kMapA, field_world::kGroup);
    SetBadges(true);
    FlagClear(FLAG_SYS_FLASH_ACTIVE);
    gReceivedRemoteLinkPlayers = 0;
    gSaveBlock1Ptr->lastHealLocation = WarpData{(s8)field_world::kGroup, (s8)kHealMap, -1, 0, 3, 3};
    gSaveBlock1Ptr->escapeWarp = WarpData{(s8)field_world::kGroup, (s8)kEscapeMap, -1, 0, 2, 2};
    gFieldCallback = nullptr;
    gFieldCallback2 = nullptr;
    gPostMenuFieldCallback = nullptr;
    FieldEffectActiveListClear();
}

}   // namespace field_moves_world
