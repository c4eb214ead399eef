// The battle screen rebuilt after a menu: a step a frame with the battler
// steps past the count passed over, and what each battler shows again (its
// creature, the substitute doll, nothing when fainted, the player's back
// picture in the safari and the old man's battles).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/reshow_battle_screen.h"
#include "battle_scene_world.h"
#include "critter/critter_gfx.h"
#include "lz77_support.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "travel.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

class ReshowBattleScreen : public ::testing::Test
{
protected:
    void SetUp() override { Begin(0); }
    void TearDown() override { bsw::TearDown(); }

    void Begin(u32 battleType)
    {
        bsw::SetUp(battleType, 2);
        InstallBattleBackgrounds();
        for (u8 pic = 0; pic < TRAINER_BACK_PIC_COUNT; pic++)
            gTrainerBackPicCoords[pic] = CritterCoords{(u8)(4 + pic), 0};
        gBattlerInMenuId = 0;
        gActionSelectionCursor[0] = 0;
        gMain.callback2 = nullptr;
    }

    // Runs the rebuild from the menu's hand-back; the step each frame
    // started on.
    static std::vector<u8> Rebuild()
    {
        ReshowBattleScreenAfterMenu();
        std::vector<u8> steps;
        while (gMain.callback2 == CB2_ReshowBattleScreenAfterMenu && steps.size() < 200)
        {
            steps.push_back(gBattleScripting.reshowMainState);
            gMain.callback2();
        }
        return steps;
    }

    static Sprite *BattlerSprite(u8 battler)
    {
        u8 id = gBattlerSpriteIds[battler];
        return id < MAX_SPRITES && gSprites[id].inUse ? &gSprites[id] : nullptr;
    }
};

TEST_F(ReshowBattleScreen, ASingleBattleTakesAStepAFrameAndPassesOverTheAbsentBattlers)
{
    std::vector<u8> steps = Rebuild();
    EXPECT_EQ(gMain.callback2, BattleMainCB2);
    // The healthbox step repeats for its own sub-steps; the rest once each.
    std::vector<u8> once;
    for (u8 step : steps)
        if (once.empty() || once.back() != step)
            once.push_back(step);
    // The frame that starts on step 9 passes over 9 and 10 and runs 11, and
    // so on: steps 9, 10, 13, 14, 17 and 18 cost no frame.
    const std::vector<u8> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 16, 17, 20};
    EXPECT_EQ(once, expected);
    EXPECT_GT(std::count(steps.begin(), steps.end(), 6), 1);
    EXPECT_FALSE(gPaletteFade.bufferTransferDisabled);

    for (u8 battler : {0, 1})
    {
        SCOPED_TRACE(battler);
        Sprite *sprite = BattlerSprite(battler);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->y, GetBattlerSpriteDefault_Y(battler));
        EXPECT_EQ(sprite->x, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2));
        EXPECT_EQ(sprite->oam.paletteNum, battler);
        EXPECT_EQ(sprite->data[2], battler == 0 ? kSwift : kFlier);
        u8 box = gHealthboxSpriteIds[battler];
        ASSERT_LT(box, MAX_SPRITES);
        EXPECT_FALSE(gSprites[box].invisible);
    }
    EXPECT_EQ(gPlttBufferUnfaded[0x20], TerrainColour(0)) << "the terrain is back";
}

TEST_F(ReshowBattleScreen, ABattlerBehindASubstituteComesBackAsTheDollAtItsHeight)
{
    gBattleSpritesDataPtr->battlerData[1].behindSubstitute = TRUE;
    gBattleSpritesDataPtr->battlerData[0].invisible = TRUE;
    Rebuild();
    Sprite *doll = BattlerSprite(1);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->y, GetSubstituteSpriteDefault_Y(1));
    Sprite *hidden = BattlerSprite(0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->invisible) << "a battler hidden by its move stays hidden";
}

TEST_F(ReshowBattleScreen, AFaintedOpponentGetsNoSpriteAndAHiddenBox)
{
    SetHp(&gEnemyParty[0], 0);
    Rebuild();
    EXPECT_EQ(gBattlerSpriteIds[1], MAX_SPRITES);
    u8 box = gHealthboxSpriteIds[1];
    ASSERT_LT(box, MAX_SPRITES);
    EXPECT_TRUE(gSprites[box].invisible);
    ASSERT_NE(BattlerSprite(0), nullptr);
}

// Back picture p's palette: 16 colours of 0x400 + p.
void InstallBackPicPalettes()
{
    for (u8 pic = 0; pic < TRAINER_BACK_PIC_COUNT; pic++)
    {
        u16 colours[16];
        for (u16 &c : colours)
            c = (u16)(0x400 + pic);
        u8 *at = gTrainerBackPicPaletteData + pic * 40;
        orvane_test::WriteLz77Literals(colours, sizeof(colours), at, 40);
        gTrainerBackPicPaletteTable[pic] = StoredSpritePalette{PcAddrOf(at), 0, 0};
    }
}

struct BackPicCase
{
    const char *name;
    u32 battleType;
    u8 gender;
    bool hasBox;
};

TEST_F(ReshowBattleScreen, TheSafariAndOldManBattlesShowThePlayersBackPictureNotACreature)
{
    const BackPicCase cases[] = {
        {"safari", BATTLE_TYPE_SAFARI, 1, true},
        {"old man", BATTLE_TYPE_OLD_MAN_TUTORIAL, 0, false},
    };
    for (const BackPicCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        bsw::TearDown();
        Begin(c.battleType);
        InstallBackPicPalettes();
        gSaveBlock2Ptr->playerGender = c.gender;
        u16 pic = c.battleType == BATTLE_TYPE_SAFARI ? PcTravelBackPic(c.gender, c.gender) : 5;
        Rebuild();
        EXPECT_EQ(gPlttBufferUnfaded[0x100], 0x400 + pic) << "sprite palette 0: the back picture's";
        Sprite *back = BattlerSprite(0);
        if (back != nullptr)   // the back pictures' templates carry their frames only in a real pack
        {
            EXPECT_EQ(back->x, 80);
            EXPECT_EQ(back->y, (28 - gTrainerBackPicCoords[pic].size) * 4);
            EXPECT_EQ(back->oam.paletteNum, 0);
            EXPECT_NE(back->data[2], kSwift) << "not the creature";
        }
        if (c.hasBox)
        {
            u8 box = gHealthboxSpriteIds[0];
            ASSERT_LT(box, MAX_SPRITES);
            EXPECT_FALSE(gSprites[box].invisible);
        }
        else
        {
            EXPECT_EQ(gHealthboxSpriteIds[0], MAX_SPRITES) << "no box for the old man";
        }
        ASSERT_NE(BattlerSprite(1), nullptr);
    }
}

}   // namespace
