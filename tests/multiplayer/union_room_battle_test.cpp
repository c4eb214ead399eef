// The union room battle: the choice blocks of both players and the party
// trimmed to the two chosen creatures for the battle.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "critter/critter.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "multiplayer/union_room_battle.h"
#include "party/party_menu.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "union_room_world.h"

namespace {

TEST(UnionRoomBattle, OnlyTheChoseByteCountsAsChosen)
{
    struct Case
    {
        u8 first;
        bool chose;
    };
    const Case kCases[] = {{0x51, true}, {0x52, false}, {0x33, false}, {0x00, false}, {0xFF, false}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE((int)c.first);
        u8 block[UR_BATTLE_BLOCK_SIZE] = {};
        block[0] = c.first;
        block[1] = 0x51;
        EXPECT_EQ(UnionRoomBattleChoseCreatures(block), c.chose);
    }
}

TEST(UnionRoomBattle, ThePartyIsTrimmedToTheTwoChosen)
{
    union_room_world::InstallUnionRoomWorld();
    ZeroPlayerPartyCritters();
    for (int i = 0; i < 4; i++)
        CreateCritter(&gPlayerParty[i], 1, 20, 0, TRUE, (u32)(0x2000 + i), 0, 0);
    CalculatePlayerPartyCount();
    struct Case
    {
        u8 order[2];
        u32 first, second;   // personalities in slots 0 and 1, 0 none
        u8 count;
    };
    const Case kCases[] = {
        {{4, 2}, 0x2003, 0x2001, 2},
        {{3, 0}, 0x2002, 0, 1},   // one creature counts as chosen
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE((int)c.order[0]);
        ZeroPlayerPartyCritters();
        for (int i = 0; i < 4; i++)
            CreateCritter(&gPlayerParty[i], 1, 20, 0, TRUE, (u32)(0x2000 + i), 0, 0);
        CalculatePlayerPartyCount();
        gSelectedOrderFromParty[0] = c.order[0];
        gSelectedOrderFromParty[1] = c.order[1];
        SetUpPartiesAndStartBattle();
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY, nullptr), c.first);
        EXPECT_EQ(GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_PERSONALITY, nullptr), c.second);
        EXPECT_EQ(GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_SPECIES, nullptr), 0u);
        EXPECT_EQ(gPlayerPartyCount, c.count);
        EXPECT_EQ(gTrainerBattleOpponent_A, UR_BATTLE_OPPONENT);
        EXPECT_EQ(gBattleTypeFlags, 10u);
        EXPECT_EQ(gMain.callback2, CB2_InitBattle);
        EXPECT_EQ(gMain.savedCallback, CB2_ReturnFromCableClubBattle);
        EXPECT_EQ(gLinkPlayers[0].linkType, LINKTYPE_BATTLE_IN_ROOM);
    }
}

}   // namespace
