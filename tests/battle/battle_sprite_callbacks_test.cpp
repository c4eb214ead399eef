// The battle flow's sprite callbacks: the opponent's faint slide by the
// picture's offset, the bounce started twice and ended when idle, flicker,
// the wild entrance's tint, cry and healthbox, the slides held by the intro
// flag, the target blink, the VS letters and the player's throw steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene_world.h"
#include "critter/critter_gfx.h"
#include "system/sound.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

// Runs the battle's sprite callbacks frame by frame and checks what they leave in the sprite and
// in the battle's globals. Each case hands a callback to a sprite, calls AnimateSprites once per
// frame and reads the fields afterwards. The callbacks replace themselves with their next step, so
// several cases check the final callback to see that the chain ended. SetUp builds the scene
// before its healthboxes. The intro flag is cleared before and after a case because a flag left
// set would hold the next case's slides.
class SpriteCallbacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bsw::SetUp(0, 2);
        bsw::MakeHealthboxes();
        gIntroSlideFlags = 0;
    }
    void TearDown() override
    {
        gIntroSlideFlags = 0;
        bsw::TearDown();
    }
    Sprite &Battler(u8 b) { return gSprites[gBattlerSpriteIds[b]]; }
    // Adds up the slots' in-use flags. Comparing the count before and after a call shows a sprite
    // made or destroyed without knowing its slot.
    int LiveSprites()
    {
        int n = 0;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }
};

TEST_F(SpriteCallbacks, TheOpponentSinksAndLosesOneTileRowEveryTwoFramesByItsPictureOffset)
{
    struct Case
    {
        u8 yOffset;
        int rows;
    };
    // The picture has 8 tile rows of 8 pixels, and the offset takes rows away: (64 - 0) / 8 = 8
    // rows to clear, (64 - 56) / 8 = 1.
    for (Case c : {Case{0, 8}, Case{56, 1}})
    {
        gCritterFrontPicCoords[kFlier].y_offset = c.yOffset;
        u8 *frame = gCritterSpritesGfxPtr->sprites[1];
        // The fill is nonzero, so a byte that reads 0 later was cleared by the callback.
        memset(frame, 0x55, CRITTER_PIC_FRAME_SIZE);
        u8 id = CreateSprite(&gCritterSpritesGfxPtr->templates[1], 100, 40, 0);
        gBattlerSpriteIds[1] = id;
        gSprites[id].data[0] = 1;
        gSprites[id].data[2] = kFlier;
        gSprites[id].callback = SpriteCB_FaintOpponentCritter;
        // A row counts once the first and the last of its 256 bytes are both 0.
        auto clearedRows = [frame] {
            int n = 0;
            for (int row = 0; row < 8; row++)
                n += frame[row * 256] == 0 && frame[row * 256 + 255] == 0;
            return n;
        };
        std::vector<int> clearedAt;
        s16 y2 = gSprites[id].y2;
        int frames = 0;
        // Forty frames bound the loop in case the sprite never goes. The long case needs 2 * 8 + 2
        // = 18, the short one 2 * 1 + 2 = 4.
        while (gSprites[id].inUse && frames < 40)
        {
            AnimateSprites();
            frames++;
            if (clearedRows() > (int)clearedAt.size())
            {
                // The list's new size is the number of rows gone. With 8 rows, the first clear is
                // row 8 - 1 = 7, at byte 1792, and y2 has grown by 8.
                clearedAt.push_back(frames);
                EXPECT_EQ(gSprites[id].y2, y2 + 8 * (s16)clearedAt.size()) << (int)c.yOffset;
                // From the picture's lowest shown row up.
                EXPECT_EQ(frame[(c.rows - clearedAt.size()) * 256], 0) << (int)c.yOffset;
            }
        }
        EXPECT_FALSE(gSprites[id].inUse) << (int)c.yOffset;
        EXPECT_EQ((int)clearedAt.size(), c.rows) << (int)c.yOffset;
        // A row every second frame, then the sprite goes.
        EXPECT_EQ(frames, 2 * c.rows + 2) << (int)c.yOffset;
        for (size_t i = 1; i < clearedAt.size(); i++)
            EXPECT_EQ(clearedAt[i] - clearedAt[i - 1], 2) << (int)c.yOffset;
    }
}

TEST_F(SpriteCallbacks, AFormPastTheFourFramesClearsNoRow)
{
    gCritterFrontPicCoords[kFlier].y_offset = 0;
    gBattleCritterForms[1] = 9;
    memset(gCritterSpritesGfxPtr->firstDecompressed, 0x55, CRITTER_SPRITES_AREA_SIZE);
    Sprite &s = Battler(1);
    s.data[0] = 1;
    s.data[2] = kFlier;
    s.callback = SpriteCB_FaintOpponentCritter;
    // Twenty frames outlast the 18 of a full eight-row faint, so a clearing would have happened by
    // the check.
    for (int i = 0; i < 20; i++)
        AnimateSprites();
    // The whole area is compared, not one frame, so a write into another picture is seen too.
    for (u32 i = 0; i < CRITTER_SPRITES_AREA_SIZE; i++)
        ASSERT_EQ(gCritterSpritesGfxPtr->firstDecompressed[i], 0x55) << i;
    gBattleCritterForms[1] = 0;
}

TEST_F(SpriteCallbacks, ASecondBounceMakesNoSpriteAndEndingAnIdleOneChangesNothing)
{
    int before = LiveSprites();
    DoBounceEffect(0, BOUNCE_HEALTHBOX, 7, 1);
    EXPECT_EQ(LiveSprites(), before + 1);
    // The box record keeps one bounce sprite id, so a second sprite could not be found again to
    // end it.
    DoBounceEffect(0, BOUNCE_HEALTHBOX, 7, 1);
    EXPECT_EQ(LiveSprites(), before + 1);
    BattleHealthboxInfo &box = gBattleSpritesDataPtr->healthBoxesData[0];
    EXPECT_TRUE(box.healthboxIsBouncing);
    EXPECT_EQ(gSprites[box.healthboxBounceSpriteId].data[0], 128);
    for (int i = 0; i < 30; i++)
        AnimateSprites();
    EXPECT_GE(gSprites[gHealthboxSpriteIds[0]].y2, 0);
    EXPECT_LE(gSprites[gHealthboxSpriteIds[0]].y2, 2);

    // Nonzero offsets show whether ending an idle bounce writes to the battler. A reset here would
    // undo an offset that the bounce never set.
    Battler(0).x2 = 4;
    Battler(0).y2 = 5;
    EndBounceEffect(0, BOUNCE_CRITTER);   // not bouncing
    EXPECT_EQ(Battler(0).x2, 4);
    EXPECT_EQ(Battler(0).y2, 5);
    EndBounceEffect(0, BOUNCE_HEALTHBOX);
    EXPECT_EQ(LiveSprites(), before);
    EXPECT_FALSE(box.healthboxIsBouncing);
    EXPECT_EQ(gSprites[gHealthboxSpriteIds[0]].y2, 0);

    // With every slot taken the bounce sets no flag.
    while (CreateInvisibleSprite(SpriteCallbackDummy) < MAX_SPRITES)
    {
    }
    // A flag set without a sprite would make later requests look like a second bounce.
    DoBounceEffect(0, BOUNCE_CRITTER, 6, 2);
    EXPECT_FALSE(box.battlerIsBouncing);
}

TEST_F(SpriteCallbacks, FlickerTogglesSixTimesEightFramesApartAndEndsVisible)
{
    Sprite &s = Battler(0);
    // A stale value, so that the 0 at the end is the callbacks' work.
    sFlickerArray[0] = 0xDEAD;
    s.callback = SpriteCB_InitFlicker;
    std::vector<int> toggles;
    bool last = s.invisible;
    // Six toggles eight frames apart span 40 frames, so 60 leave time for a seventh to show if the
    // effect ran on.
    for (int f = 1; f <= 60; f++)
    {
        AnimateSprites();
        if (s.invisible != last)
            toggles.push_back(f);
        last = s.invisible;
    }
    ASSERT_EQ(toggles.size(), 6u);   // the sixth toggle ends visible
    for (size_t i = 1; i < toggles.size(); i++)
        EXPECT_EQ(toggles[i] - toggles[i - 1], 8);
    EXPECT_FALSE(s.invisible);
    EXPECT_EQ(s.callback, SpriteCallbackDummy_2);
    EXPECT_EQ(sFlickerArray[0], 0u);
}

TEST_F(SpriteCallbacks, TheWildEntranceTintsCriesAndShowsItsHealthbox)
{
    Sprite &s = Battler(1);
    s.data[0] = 1;
    s.data[2] = kFlier;
    s.x2 = -4;
    s.callback = SpriteCB_EnemyCritter;
    gPaletteFade.active = FALSE;
    // The first frame starts the fade. From the second on x2 grows by 2, from -4 to -2 to 0.
    AnimateSprites();
    EXPECT_TRUE(gPaletteFade.active);
    EXPECT_EQ(gPaletteFade.y, 10);
    EXPECT_EQ(gPaletteFade.multipurpose1, 0x20000u);
    EXPECT_EQ(gPaletteFade.blendColor, 0x2108);
    gPaletteFade.active = FALSE;
    // Zeroed so that the counter dates the cry: still 0 when x2 is -2, nonzero once x2 reaches 0.
    gCritterCryBGMDuckingCounter = 0;
    AnimateSprites();
    EXPECT_EQ(s.x2, -2);
    EXPECT_EQ(gCritterCryBGMDuckingCounter, 0);
    AnimateSprites();
    EXPECT_EQ(s.x2, 0);
    EXPECT_NE(gCritterCryBGMDuckingCounter, 0);   // the cry
    EXPECT_EQ(s.callback, SpriteCB_WildCritterShowHealthbox);
    // The healthbox waits for the entrance animation, which is marked as ended here instead of
    // being played through.
    s.animEnded = TRUE;
    AnimateSprites();
    EXPECT_EQ(s.callback, SpriteCallbackDummy_2);
    EXPECT_FALSE(gSprites[gHealthboxSpriteIds[1]].invisible);
    EXPECT_EQ(gPaletteFade.targetY, 0);
}

TEST_F(SpriteCallbacks, SlidesWaitWhileTheIntroFlagIsSet)
{
    Sprite &ally = Battler(0);
    ally.x2 = 6;
    ally.callback = SpriteCB_AllyCritter;
    Sprite &foe = Battler(1);
    foe.x2 = -6;
    foe.callback = SpriteCB_MoveWildCritterToRight;
    u8 sliding = CreateInvisibleSprite(SpriteCB_FaintSlideAnim);
    gSprites[sliding].data[1] = 3;
    gSprites[sliding].data[2] = -1;
    AnimateSprites();   // the ally switches to its slide
    gIntroSlideFlags = INTRO_SLIDE_FLAG_WAIT;
    for (int i = 0; i < 5; i++)
        AnimateSprites();
    EXPECT_EQ(ally.x2, 6);
    EXPECT_EQ(foe.x2, -4);   // moved once before the flag
    EXPECT_EQ(gSprites[sliding].x2, 3);
    gIntroSlideFlags = 0;
    // Three free frames finish the moves. The ally goes 6, 4, 2, 0. The third sprite steps by
    // data[1] and data[2] and has moved four times in all: 4 * 3 = 12 and 4 * -1 = -4.
    for (int i = 0; i < 3; i++)
        AnimateSprites();
    EXPECT_EQ(ally.x2, 0);
    EXPECT_EQ(ally.callback, SpriteCB_Idle);
    EXPECT_EQ(gSprites[sliding].x2, 12);
    EXPECT_EQ(gSprites[sliding].y2, -4);
}

TEST_F(SpriteCallbacks, TheTargetBlinkTogglesAndTheHideRestoresTheFlag)
{
    Sprite &s = Battler(1);
    s.invisible = FALSE;
    s.callback = SpriteCB_ShowAsMoveTarget;
    int toggles = 0;
    bool last = s.invisible;
    for (int i = 0; i < 33; i++)
    {
        AnimateSprites();
        toggles += s.invisible != last;
        last = s.invisible;
    }
    EXPECT_EQ(toggles, 4);
    // Four toggles leave the sprite visible, so it is hidden by hand. The flag can then only come
    // back from the value it had when the blink began.
    s.invisible = TRUE;
    s.callback = SpriteCB_HideAsMoveTarget;
    AnimateSprites();
    EXPECT_FALSE(s.invisible);
    EXPECT_EQ(s.callback, SpriteCallbackDummy_2);
}

TEST_F(SpriteCallbacks, ThePlayersThrowTakesItsOffsetsByAnimationCommand)
{
    static const AnimCmd kThrow[] = {ANIM_FRAME(0, 2), ANIM_FRAME(1, 2), ANIM_FRAME(2, 2), ANIM_END};
    static const AnimCmd kStill[] = {ANIM_FRAME(0, 1), ANIM_END};
    static const AnimSeq kAnims[] = {kStill, kThrow};
    // Each step gets its own value, so an offset seen later names its step: -11 is step 1, -12 is
    // step 2.
    for (int i = 0; i < PLAYER_THROW_STEPS; i++)
        sPlayerThrowXTranslation[i] = (s8)(-10 - i);
    Sprite &s = Battler(0);
    s.anims = kAnims;
    s.callback = SpriteCB_PlayerThrowInit;
    std::vector<s8> seen;
    for (int i = 0; i < 12 && s.callback != SpriteCB_Idle; i++)
    {
        AnimateSprites();
        if (seen.empty() || seen.back() != s.centerToCornerVecX)
            seen.push_back(s.centerToCornerVecX);
    }
    EXPECT_EQ(s.callback, SpriteCB_Idle);
    EXPECT_NE(std::find(seen.begin(), seen.end(), -11), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), -12), seen.end());
    // The table is global, so the made-up offsets are taken out again.
    memset(sPlayerThrowXTranslation, 0, sizeof(sPlayerThrowXTranslation));
}

}   // namespace
