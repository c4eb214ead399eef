// What the party screens use of the battle scene and animations: HP colour
// levels and fractions, the cry choice, ball kinds and ball graphics, the
// first battle's hint flags and the battle screen's reshow after a menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/reshow_battle_screen.h"
#include "constants/battle.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "lz77_support.h"
#include "overworld/overworld.h"
#include "party_support.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

using orvane_test::PartyTest;

// The levels fit a bar of 48 steps, rounded down: 104 of 200 is 24.96, so step 24 and yellow,
// while 105 is 25.2, so step 25 and green. In the same way 42 gives step 10 and yellow, 41 gives
// step 9 and red.
TEST(PartyServicesTest, HpBarLevels)
{
    // The ends don't follow the steps. 1 of 200 rounds down to step 0 yet is red, since empty is
    // kept for no HP left. HP at or above the maximum is full, and a maximum of zero is empty
    // whatever the HP.
    struct Case
    {
        s16 hp;
        s16 maxhp;
        u8 level;
    } cases[] = {
        {1, 200, HP_BAR_RED},
        {0, 200, HP_BAR_EMPTY},
        {100, 200, HP_BAR_YELLOW},
        {104, 200, HP_BAR_YELLOW},
        {105, 200, HP_BAR_GREEN},
        {200, 200, HP_BAR_FULL},
        {1, 1, HP_BAR_FULL},
        {0, 1, HP_BAR_EMPTY},
        {42, 200, HP_BAR_YELLOW},
        {41, 200, HP_BAR_RED},
        {0, 0, HP_BAR_EMPTY},
        {5, 0, HP_BAR_EMPTY},
        {250, 200, HP_BAR_FULL},
        {-3, 200, HP_BAR_EMPTY},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hp << " of " << c.maxhp);
        EXPECT_EQ(GetHPBarLevel(c.hp, c.maxhp), c.level);
    }
}

TEST(PartyServicesTest, ScaledHpFraction)
{
    // 999 * 255 is 254745, so the product needs more than 16 bits. The row with a maximum of zero
    // must give 0 without dividing.
    struct Case
    {
        s16 hp;
        s16 maxhp;
        u8 scale;
        u8 fraction;
    } cases[] = {
        {1, 200, 48, 1},
        {0, 200, 48, 0},
        {100, 200, 48, 24},
        {200, 200, 48, 48},
        {999, 999, 255, 255},
        {5, 0, 48, 0},
        {300, 200, 48, 48},
        {1, 1000, 64, 1},
        {-1, 200, 48, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hp << " of " << c.maxhp << " at " << (int)c.scale);
        EXPECT_EQ(GetScaledHPFraction(c.hp, c.maxhp, c.scale), c.fraction);
    }
}

// Ids outside the ball items, here 0, 13 and 0xFFFF, fall back to the plain kind that item 4 has
// by right. The kinds don't follow the item order, so an id can't stand in for a kind.
TEST(PartyServicesTest, BallKindsOfItems)
{
    struct Case
    {
        u16 item;
        u8 kind;
    } cases[] = {{0, BALL_CRITTER}, {1, BALL_MASTER}, {2, BALL_ULTRA}, {3, BALL_GREAT}, {4, BALL_CRITTER}, {5, BALL_SAFARI}, {12, BALL_PREMIER}, {13, BALL_CRITTER}, {0xFFFF, BALL_CRITTER}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(ItemIdToBallId(c.item), c.kind);
    }
}

TEST(PartyServicesTest, DoubleBattleAndPositions)
{
    gBattleTypeFlags = BATTLE_TYPE_TRAINER;
    EXPECT_FALSE(IsDoubleBattle());
    gBattleTypeFlags = BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE;
    EXPECT_TRUE(IsDoubleBattle());
    gBattleTypeFlags = 0;
    gBattlersCount = 4;
    // Neighbours are swapped so that a battler's number and its position differ in the lowest bit.
    // Position 2 is held by battler 3, whose side must come out as 0; a side taken from the number
    // would be 1.
    for (u8 battler = 0; battler < 4; battler++)
        gBattlerPositions[battler] = (u8)(battler ^ 1);
    for (u8 position = 0; position < 4; position++)
        EXPECT_EQ(GetBattlerSide(GetBattlerAtPosition(position)), position & 1);
}

TEST(PartyServicesTest, HintFlagsAreKeptByMaskInsideABattleOnly)
{
    // The global is pointed at locals of this test below, so the old pointer has to be put back
    // before they go out of scope.
    BattleStruct *saved = gBattleStruct;
    gBattleStruct = nullptr;
    // Outside a battle nothing is marked and nothing can be.
    BtlCtrl_ElderOldMan_SetState2Flag(0xFF);
    EXPECT_EQ(BtlCtrl_ElderOldMan_TestState2Flag(0xFF), 0);

    BattleStruct battle = {};
    gBattleStruct = &battle;
    EXPECT_EQ(BtlCtrl_ElderOldMan_TestState2Flag(0xFF), 0);
    BtlCtrl_ElderOldMan_SetState2Flag(FIRST_BATTLE_HINT_PARTY_MENU);
    EXPECT_NE(BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_HINT_PARTY_MENU), 0);
    EXPECT_EQ(BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_HINT_INFLICTING_DAMAGE), 0);
    BtlCtrl_ElderOldMan_SetState2Flag(FIRST_BATTLE_HINT_INFLICTING_DAMAGE);
    // The arguments are masks, not bit numbers: the two hints set above join to 0x09, and the
    // first one survives the second call.
    EXPECT_EQ(BtlCtrl_ElderOldMan_TestState2Flag(0xFF), 0x09);
    // They live in the battle's record: the next battle starts without them.
    EXPECT_EQ(battle.simulatedInputState[2], 0x09);
    BattleStruct next = {};
    gBattleStruct = &next;
    EXPECT_EQ(BtlCtrl_ElderOldMan_TestState2Flag(0xFF), 0);
    gBattleStruct = saved;
}

class PartyServicesWorldTest : public PartyTest
{
};

// Weak cry for any lasting condition or an HP bar of yellow or less.
TEST_F(PartyServicesWorldTest, NormalCryNeedsNoConditionAndAGreenBar)
{
    u8 slot = AddToParty(critter_world::kPlain, 50);
    u16 maxHP = (u16)Field(slot, CRITTER_FIELD_MAX_HP);
    // With 48 HP or more, losing one point moves the bar by at most one step, so the maxHP - 1
    // case stays green. Half the HP then lands at step 24 or just under, which is yellow.
    ASSERT_GE(maxHP, 48);
    // A single sleep turn or the toxic counter bits alone are enough to count as a condition, even
    // at full HP.
    struct Case
    {
        u16 hp;
        u32 status;
        bool normal;
    } cases[] = {
        {maxHP, 0, true},
        {(u16)(maxHP - 1), 0, true},
        {(u16)(maxHP / 2), 0, false},
        {maxHP, STATUS1_SLEEP & 1, false},
        {maxHP, STATUS1_TOXIC_COUNTER, false},
        {maxHP, 0x1000, true},   // above the condition bits
        {0, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hp << " status " << c.status);
        // All cases share one creature, so both fields are written each time and nothing carries
        // over from the case before.
        SetField<u16>(slot, CRITTER_FIELD_HP, c.hp);
        SetField<u32>(slot, CRITTER_FIELD_STATUS, c.status);
        EXPECT_EQ(ShouldPlayNormalCritterCry(&gPlayerParty[slot]) != FALSE, c.normal);
    }
}

// Kept outside the test because the trace hook is a plain function pointer and can't carry state
// of its own.
std::vector<std::string> sRecorded;

void Record(const char *name)
{
    sRecorded.push_back(name);
}

TEST_F(PartyServicesWorldTest, ReshowStopsTheScreenEffectsAndSetsTheBattleHelpContext)
{
    gFieldCallTrace = Record;
    // The double flag matters only together with the trainer flag: both give 25, but double alone
    // gives 23, the same as no flags.
    struct Case
    {
        u32 flags;
        u16 context;
    } cases[] = {
        {BATTLE_TYPE_TRAINER, 24},
        {BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, 25},
        {0x80, 26},
        {0, 23},
        {BATTLE_TYPE_DOUBLE, 23},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        gBattleTypeFlags = c.flags;
        // 5 is none of the expected contexts, and the fade flag is cleared next, so the checks
        // below pass only if the callback wrote both.
        SetHelpContextDontCheckBattle(5);
        gPaletteFade.bufferTransferDisabled = FALSE;
        sRecorded.clear();
        SetCB2ToReshowScreenAfterMenu();
        // This first call does the stopping and hands over to the stepwise rebuild, which is why
        // the callback is compared again after it.
        gMain.callback2();
        EXPECT_TRUE(gPaletteFade.bufferTransferDisabled);
        EXPECT_EQ(GetHelpContext(), c.context);
        EXPECT_EQ(gMain.callback2, CB2_ReshowBattleScreenAfterMenu);
        // The rebuild runs a step a frame until the battle comes back.
        int frames = 0;
        // The limit turns a rebuild that never finishes into a failed check below instead of a
        // hang.
        while (gMain.callback2 == CB2_ReshowBattleScreenAfterMenu && frames < 100)
        {
            gMain.callback2();
            frames++;
        }
        EXPECT_EQ(gMain.callback2, BattleMainCB2);
        EXPECT_GT(frames, 1);
        EXPECT_TRUE(sRecorded.empty()) << "no stand-in is left";
    }
    // In a link battle the help context is left alone, so the 5 set here outlasts the call.
    gBattleTypeFlags = BATTLE_TYPE_LINK;
    SetHelpContextDontCheckBattle(5);
    ReshowBattleScreenAfterMenu();
    EXPECT_EQ(GetHelpContext(), 5);
    gBattleTypeFlags = 0;
}

// Sheets of kind k are bytes 0x10 + k; the opened ball is 0xEE and claims
// more than the rest of a sheet.
class BallGfxTest : public PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        InitHeap(gHeap, HEAP_SIZE);
        ResetSpriteData();
        FreeAllSpritePalettes();
        // The filler marks tiles that no load has written, which lets a test see a write past the
        // end of a sheet.
        memset(SPRITE_TILES, 0x55, SPRITE_TILES_SIZE);
        for (u8 k = 0; k < CRITTERBALL_COUNT; k++)
        {
            // Each kind gets its own byte value, so a sheet loaded from the wrong slot shows up at
            // once.
            std::vector<u8> sheet(BALL_SHEET_BYTES, (u8)(0x10 + k));
            ASSERT_NE(orvane_test::WriteLz77Literals(sheet.data(), BALL_SHEET_BYTES,
                                                     (u8 *)&gBallGfx[k * BALL_GFX_WORDS], BALL_GFX_WORDS * 4),
                      0u);
            std::vector<u8> pal(32, (u8)k);
            ASSERT_NE(orvane_test::WriteLz77Literals(pal.data(), 32, (u8 *)&gBallPal[k * BALL_PAL_WORDS],
                                                     BALL_PAL_WORDS * 4),
                      0u);
        }
        std::vector<u8> open(256, 0xEE);
        ASSERT_NE(orvane_test::WriteLz77Literals(open.data(), 256, (u8 *)gOpenCritterBallGfx,
                                                 sizeof(gOpenCritterBallGfx)),
                  0u);
    }

    // The kind must be loaded first, as the tag lookup gives no usable tile start otherwise. The
    // bytes are copied, so later loads don't change a result already taken.
    static std::vector<u8> SheetBytes(u8 kind, u32 from, u32 count)
    {
        u16 start = GetSpriteTileStartByTag(BALL_TAG_BASE + kind);
        const u8 *p = SPRITE_TILES + start * SPRITE_TILE_BYTES + from;
        return std::vector<u8>(p, p + count);
    }
};

TEST_F(BallGfxTest, OpenedBallCoversTheSheetFromItsEighthTileAndNoFurther)
{
    LoadBallGfx(BALL_GREAT);
    ASSERT_NE(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_GREAT), SPRITE_TAG_NONE);
    EXPECT_NE(IndexOfSpritePaletteTag(BALL_TAG_BASE + BALL_GREAT), 0xFF);
    EXPECT_EQ(SheetBytes(BALL_GREAT, 0, 256), std::vector<u8>(256, 0x11));
    // Eight tiles of 32 bytes put the opened ball at byte 256. Only 128 of its 256 bytes fit
    // before the sheet ends at 384, and the filler after that must still stand.
    EXPECT_EQ(SheetBytes(BALL_GREAT, 256, 128), std::vector<u8>(128, 0xEE));
    EXPECT_EQ(SheetBytes(BALL_GREAT, 384, 32), std::vector<u8>(32, 0x55));

    // A second call loads nothing new but writes the opened ball again.
    u16 start = GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_GREAT);
    // Wiping the opened part makes the second write visible; without this the old bytes would pass
    // the check.
    memset(SPRITE_TILES + (start + BALL_OPEN_TILE) * SPRITE_TILE_BYTES, 0, 128);
    LoadBallGfx(BALL_GREAT);
    EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_GREAT), start);
    EXPECT_EQ(SheetBytes(BALL_GREAT, 256, 128), std::vector<u8>(128, 0xEE));
}

TEST_F(BallGfxTest, KindsWithTheirOwnOpenedBallKeepIt)
{
    for (u8 kind : {BALL_DIVE, BALL_LUXURY, BALL_PREMIER})
    {
        SCOPED_TRACE(kind);
        LoadBallGfx(kind);
        // Not one 0xEE byte may appear: the shared opened ball would overwrite the frames these
        // sheets bring themselves.
        EXPECT_EQ(SheetBytes(kind, 0, BALL_SHEET_BYTES), std::vector<u8>(BALL_SHEET_BYTES, (u8)(0x10 + kind)));
    }
}

TEST_F(BallGfxTest, TemplatesUseTheKindsTagsAndTheBallFreesItsResources)
{
    LoadBallGfx(BALL_ULTRA);
    EXPECT_EQ(gBallSpriteTemplates[BALL_ULTRA].tileTag, BALL_TAG_BASE + BALL_ULTRA);
    EXPECT_EQ(gBallSpriteTemplates[BALL_ULTRA].paletteTag, BALL_TAG_BASE + BALL_ULTRA);
    // The graphics are loaded before this because the sprite finds its tiles and palette by tag
    // when it is created.
    u8 id = CreateSprite(&gBallSpriteTemplates[BALL_ULTRA], 10, 10, 0);
    ASSERT_NE(id, MAX_SPRITES);
    DestroySpriteAndFreeResources_Ball(&gSprites[id]);
    EXPECT_FALSE(gSprites[id].inUse);
    // A missing tag reads differently in the two lookups: SPRITE_TAG_NONE for tiles, 0xFF for a
    // palette index.
    EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_ULTRA), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(BALL_TAG_BASE + BALL_ULTRA), 0xFF);

    // Freeing by kind must release both resources too, here with no sprite ever made from them.
    LoadBallGfx(BALL_NET);
    FreeBallGfx(BALL_NET);
    EXPECT_EQ(GetSpriteTileStartByTag(BALL_TAG_BASE + BALL_NET), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(BALL_TAG_BASE + BALL_NET), 0xFF);
}

}   // namespace
