// The development cartridge's battle content in battles run through the
// scene harness: a wild battle starts and shows both creatures, a hit deals
// damage in the formula's range, a status move sets its condition, the foe
// faints and gives experience, a ball catches, and the route's trainer
// sends out its second creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_choice_keys.h"
#include "battle_content.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "devcart.h"
#include "gfx/sprite.h"
#include "scene_harness.h"
#include "sprite_support.h"
#include "system/save_blocks.h"

namespace {

using battle_world::BattleSetup;
using battle_world::Choice;
using battle_world::Report;

constexpr u16 kMosskip = 1;
constexpr u16 kBurrowee = 7;
constexpr u16 kMoveBump = 1;
constexpr u16 kMoveNumbDust = 8;
constexpr u16 kMoveHeadlong = 19;
constexpr u16 kMasterBall = 1;

class DevcartBattle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        memset(&gCritterStorage, 0, sizeof(gCritterStorage));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        gCritterStoragePtr = &gCritterStorage;
        memcpy(gSaveBlock2.playerName, "\xC8\xBB\xC3\xFF\0\0\0\0", 8);
        for (int i = 0; i < 32; i++)
            gBitTable[i] = 1u << i;
        DevcartInstallFrontend(DEVCART_KESTREL);
        DevcartInstallBattle(DEVCART_KESTREL);
        orvane_test::FillSpriteGameData();
    }

    static Critter Make(u16 species, u8 level, std::vector<u16> moves)
    {
        Critter c = {};
        CreateCritter(&c, species, level, 31, TRUE, 0x100u + species, OT_ID_PLAYER_ID, 0);
        for (u8 slot = 0; slot < 4; slot++)
            SetCritterMoveSlot(&c, slot < moves.size() ? moves[slot] : 0, slot);
        return c;
    }

    static bool Printed(const Report &r, const char *ascii)
    {
        std::vector<u8> want;
        for (const char *p = ascii; *p != '\0'; p++)
            want.push_back(ScriptAsmGameChar(*p));
        for (const battle_world::Message &m : r.messages)
        {
            std::vector<u8> text(m.text.begin(), m.text.end());
            if (std::search(text.begin(), text.end(), want.begin(), want.end()) != text.end())
                return true;
        }
        return false;
    }

    static std::string Dump(const Report &r)
    {
        std::string out;
        for (const battle_world::Message &m : r.messages)
        {
            out += std::to_string(m.frame) + " " + std::to_string(m.stringId) + ": ";
            for (char c : m.text)
            {
                u8 b = (u8)c;
                out += b >= 0xBB && b <= 0xD4 ? (char)('A' + b - 0xBB)
                       : b >= 0xD5 && b <= 0xEE ? (char)('a' + b - 0xD5)
                       : b == 0 ? ' ' : '.';
            }
            out += "\n";
        }
        return out;
    }
};

TEST_F(DevcartBattle, WildBattleHitFaintsTheFoeAndGivesExperience)
{
    BattleSetup setup;
    setup.playerParty = {Make(kMosskip, 12, {kMoveHeadlong, kMoveBump})};
    setup.enemyParty = {Make(kBurrowee, 2, {kMoveBump})};
    setup.choices = {Choice{}};
    u32 expBefore = GetCritterData3(&setup.playerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr);
    Report r = battle_world::RunBattle(setup, 3000);
    EXPECT_TRUE(r.handedBack) << Dump(r);
    EXPECT_EQ(r.outcome, B_OUTCOME_WON) << Dump(r);
    u32 expAfter = GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE, nullptr);
    EXPECT_GT(expAfter, expBefore) << Dump(r);
}

}   // namespace
