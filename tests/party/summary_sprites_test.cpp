// The summary screen's sprites and stepping: the picture's movement frame
// by frame, the HP and experience gauges' segments and colours, and, run as
// scenes, eggs skipped off the info page in a party and in a box (and empty
// box positions), a linked multi battle's order, keys ignored while the
// switch task runs and the sprites it makes anew.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter_world.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_interface.h"
#include "gfx/palette.h"
#include "link/link.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/pic_sprites.h"
#include "party/summary_page_flip.h"
#include "party/summary_sprites.h"
#include "summary_support.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

// --- Sprites alone ---

CritterSummaryScreenData sRecord;
// The fixture points sCritterPicBounceState here, so a test restarts the picture's movement by
// assigning a fresh value.
CritterPicBounceState sBounce;

// A working record of its own showing a plain creature on the info page,
// with a fresh heap and sprite set.
class SummarySpriteParts : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        InitHeap(gHeap, HEAP_SIZE);
        // A screen an earlier case left open keeps its records in the old
        // heap: forgotten, not freed.
        sHpBarObjs = nullptr;
        sExpBarObjs = nullptr;
        for (MoveSelectionCursor *&cursor : sMoveSelectionCursorObjs)
            cursor = nullptr;
        sStatusIcon = nullptr;
        sCritterpoxIconObj = nullptr;
        sShinyStarObjData = nullptr;
        // Sprites and palettes live in global tables, not in the heap, so the new heap does not
        // clear them; they are emptied separately.
        ResetSpriteData();
        FreeAllSpritePalettes();
        memset(&sRecord, 0, sizeof(sRecord));
        sRecord.currentCritter = critter_world::MakeCritter(critter_world::kPlain, 10);
        // The sprite code finds the shown creature through this pointer, so a zeroed static record
        // is enough to use it without opening the screen.
        sCritterSummaryScreen = &sRecord;
        sBounce = CritterPicBounceState{};
        sCritterPicBounceState = &sBounce;
    }
    // Both gauges are destroyed even in tests that made none, when their pointers are still null
    // from SetUp. The record and the bounce state are static, so their pointers are only cleared,
    // never freed.
    void TearDown() override
    {
        DestroyHpBarObjs();
        DestroyExpBarObjs();
        sCritterPicBounceState = nullptr;
        sCritterSummaryScreen = nullptr;
    }
    // Changes only the creature's data; a gauge already made shows the new values after
    // UpdateHpBarObjs.
    static void SetHp(u32 hp, u32 maxHp)
    {
        critter_world::Set(&sRecord.currentCritter, CRITTER_FIELD_HP, hp);
        critter_world::Set(&sRecord.currentCritter, CRITTER_FIELD_MAX_HP, maxHp);
    }
};

// Positions of a picture sprite over the frames, from (0, 0).
struct Track
{
    std::vector<s16> x, y;
    // The callback chosen before the first frame, kept apart because the movement may replace it
    // later.
    SpriteCallback callback;
};

// Gives a bare sprite the callback it was created with, lets the code under test replace it
// according to the creature, and then calls the result once a frame. Calling through the sprite
// follows any later change of callback. Positions are noted after the call, so entry 0 is the
// position after one frame.
Track RunPicture(SpriteCallback created, int frames)
{
    Sprite sprite = {};
    sprite.callback = created;
    CritterSum_SetCritterPicSpriteCallback(&sprite);
    Track track;
    track.callback = sprite.callback;
    for (int f = 0; f < frames; f++)
    {
        sprite.callback(&sprite);
        track.x.push_back(sprite.x);
        track.y.push_back(sprite.y);
    }
    return track;
}

TEST_F(SummarySpriteParts, ThePictureBouncesByHealthTwiceThenRests)
{
    // This table comes from the game data, so the test fills it with steps of 7, which no other
    // row uses; a mix-up of tables would show.
    const s8 under60[3] = {-7, 0, 7};
    memcpy(sCritterPicBounceYDelta_Under60, under60, sizeof(under60));
    struct Case
    {
        const char *name;
        u32 hp, maxHp;
        u8 ailment;
        // The HP percentage picks the steps. 50 of 60 is 83 % and 48 of 60 is exactly 80 %, which
        // still shares that row, while 40 of 60 is 66 % and gets the next one. Ailment 1 keeps the
        // picture still, but 6, the virus, leaves it bouncing as if healthy.
        std::vector<s8> steps;   // none: still
    } cases[] = {
        {"full HP", 60, 60, 0, {-5, -3, -1, 0, 1, 3, 5}},
        {"83 %", 50, 60, 0, {-3, -2, -1, 0, 1, 2, 3}},
        {"80 % exactly", 48, 60, 0, {-3, -2, -1, 0, 1, 2, 3}},
        {"66 %", 40, 60, 0, {-2, -1, 0, 1, 2}},
        {"half, from the game data", 30, 60, 0, {-7, 0, 7}},
        {"full HP with the virus", 60, 60, 6, {-5, -3, -1, 0, 1, 3, 5}},
        {"poisoned", 60, 60, 1, {}},
    };
    // The longest movement takes 7 steps of 3 frames in 2 rounds, 42 frames, so at least 18 remain
    // to show the picture at rest.
    const int frames = 60;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetHp(c.hp, c.maxHp);
        sRecord.curCritterStatusAilment = c.ailment;
        // Without a fresh state a case would go on from the counters of the one before it.
        sBounce = CritterPicBounceState{};
        Track track = RunPicture(SpriteCallbackDummy, frames);
        std::vector<s16> want(frames, 0);
        if (!c.steps.empty())
        {
            // One step on every third frame, two rounds.
            s16 at = 0;
            int f = 0;
            for (int round = 0; round < 2; round++)
                for (s8 step : c.steps)
                {
                    // At full HP, frames 0 and 1 stay at 0 and frame 2 moves to -5; frames 3 and 4
                    // stay there and frame 5 moves to -8.
                    want[f] = want[f + 1] = at;
                    at = (s16)(at + step);
                    want[f + 2] = at;
                    f += 3;
                }
            // Each row of steps adds up to zero, so the picture rests where it began.
            for (; f < frames; f++)
                want[f] = at;
        }
        EXPECT_EQ(track.y, want);
        EXPECT_EQ(track.x, std::vector<s16>(frames, 0));
        // The count lives in sRecord and is not cleared between cases, so the exact 2, or 0 after
        // an earlier 2, shows that choosing the callback restarts it.
        EXPECT_EQ(sRecord.numCritterPicBounces, c.steps.empty() ? 0 : 2);
    }
}

// A poisoned picture is given a still callback of its own, SpriteCB_CritterPicDummy, as the switch
// test below expects. A fainted one is given nothing, so whatever callback it was created with
// stays in place.
TEST_F(SummarySpriteParts, AFaintedPictureKeepsItsCreationCallback)
{
    SetHp(0, 60);
    sRecord.curCritterStatusAilment = 7;
    Track track = RunPicture(SpriteCallbackDummy, 30);
    EXPECT_EQ(track.callback, SpriteCallbackDummy);
    EXPECT_EQ(track.y, std::vector<s16>(30, 0));
}

TEST_F(SummarySpriteParts, AnEggShakesAfterAWaitByItsHatchCycles)
{
    const s8 almost[15] = {3, -3, 3, -3, 3, -3, 3, -3, 3, -3, 3, -3, 3, -3, 0};
    memcpy(sEggPicShakeXDelta_AlmostReadyToHatch, almost, sizeof(almost));
    const std::vector<s8> someTime = {1, 1, 0, -1, -1, 0, -1, -1, 0, 1, 1};
    const std::vector<s8> occasionally = {2, 1, 0, -1, -2, 0, -2, -1, 0, 1, 2};
    struct Case
    {
        const char *name;
        // 10 and 5 are the highest values of their bands, so a comparison off by one would pick
        // the neighbouring band and show as a wait of 120 instead of 90, or 90 instead of 60.
        u8 cycles;
        int wait;
        std::vector<s8> steps;
    } cases[] = {
        {"more than 40 cycles keep the first table", 60, 120, someTime},
        {"11-40 cycles", 40, 120, someTime},
        {"6-10 cycles", 10, 90, occasionally},
        {"5 or fewer", 5, 60, std::vector<s8>(almost, almost + 15)},
        {"none left", 0, 60, std::vector<s8>(almost, almost + 15)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sRecord.isEgg = 1;
        // An egg keeps its remaining hatch cycles in the friendship field, which is why they are
        // written there.
        critter_world::Set(&sRecord.currentCritter, CRITTER_FIELD_FRIENDSHIP, c.cycles);
        sBounce = CritterPicBounceState{};
        // Two rounds of waiting and shaking and 100 frames of rest; for 10 cycles that is 2 * (90
        // + 11) + 100 = 302.
        int frames = 2 * (c.wait + (int)c.steps.size()) + 100;
        Track track = RunPicture(SpriteCallbackDummy, frames);
        // The wait, a step every frame for the table, the wait again, the
        // table again, then still.
        std::vector<s16> want;
        s16 at = 0;
        for (int round = 0; round < 2; round++)
        {
            want.insert(want.end(), (size_t)c.wait, at);
            for (s8 step : c.steps)
                want.push_back(at = (s16)(at + step));
        }
        // Each shake table adds up to zero as well, so the frames added here are at 0.
        want.resize((size_t)frames, at);
        EXPECT_EQ(track.x, want);
        EXPECT_EQ(track.y, std::vector<s16>((size_t)frames, 0));
    }
}

// The HP gauge's six segments (sprites 2-7) and the palette's colour
// offset from the green one.
struct Gauge
{
    std::vector<u8> segments;
    int colour;
};

Gauge HpGauge()
{
    Gauge g;
    for (u8 i = 2; i < 8; i++)
        g.segments.push_back(sHpBarObjs->sprites[i]->animNum);
    // Stays -1 when the first segment uses none of the three gauge palettes, so a wrong palette
    // cannot pass for green.
    g.colour = -1;
    for (u8 c = 0; c < 3; c++)
        if (sHpBarObjs->sprites[2]->oam.paletteNum == IndexOfSpritePaletteTag((u16)(SUMMARY_TAG_HP_BAR + c)))
            g.colour = c;
    return g;
}

// With a maximum of 60 each segment stands for 10 HP. The last segment reached shows its share in
// sixths, rounded down: 9 HP gives 9 * 6 / 10 = 5, and 10 HP gives 6. It turns into the whole 8
// only once the HP goes beyond it, so 19 HP gives 8 and then 5. At full HP all six show 8.
TEST_F(SummarySpriteParts, TheHpGaugeFillsSixSegmentsInItsColour)
{
    using V = std::vector<u8>;
    // The small maxima check the rounding, since 1 and 2 do not divide into six: half of 2 shows
    // three whole segments and a 6, more than the two and a 6 of 30 out of 60. A maximum of 0 has
    // no share to work out and must come out as full. An empty gauge keeps the green palette
    // rather than the red one.
    struct Case
    {
        const char *name;
        u32 hp, maxHp;
        V segments;
        int colour;   // 0 green, 1 yellow, 2 red
    } cases[] = {
        {"full", 60, 60, {8, 8, 8, 8, 8, 8}, 0},
        {"none", 0, 60, {0, 0, 0, 0, 0, 0}, 0},
        {"one below the first boundary", 9, 60, {5, 0, 0, 0, 0, 0}, 2},
        {"on the first boundary", 10, 60, {6, 0, 0, 0, 0, 0}, 2},
        {"one below the second", 19, 60, {8, 5, 0, 0, 0, 0}, 1},
        {"one below the full gauge", 59, 60, {8, 8, 8, 8, 8, 5}, 0},
        {"half: yellow", 30, 60, {8, 8, 6, 0, 0, 0}, 1},
        {"maximum 1, full", 1, 1, {8, 8, 8, 8, 8, 8}, 0},
        {"maximum 1, none", 0, 1, {0, 0, 0, 0, 0, 0}, 0},
        {"maximum 0", 0, 0, {8, 8, 8, 8, 8, 8}, 0},
        {"above the maximum", 70, 60, {8, 8, 8, 8, 8, 8}, 0},
        {"maximum 2, half", 1, 2, {8, 8, 8, 6, 0, 0}, 1},
    };
    // The gauge is made once and only updated by each case, so an update must also undo what the
    // case before it drew, as when the full gauge is followed by the empty one.
    CreateHpBarObjs();
    ASSERT_NE(sHpBarObjs, nullptr);
    for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
    {
        ASSERT_NE(sHpBarObjs->sprites[i], nullptr);
        // The sprites are 8 pixels apart, so sprite 2, the first of the six segments, is at 172 +
        // 16 = 188.
        EXPECT_EQ(sHpBarObjs->sprites[i]->x, 172 + 8 * i);
        EXPECT_EQ(sHpBarObjs->xpos[i], 172 + 8 * i);
        EXPECT_EQ(sHpBarObjs->sprites[i]->y, 36);
        EXPECT_TRUE(sHpBarObjs->sprites[i]->invisible);
        EXPECT_EQ(sHpBarObjs->sprites[i]->oam.priority, 2);
    }
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetHp(c.hp, c.maxHp);
        UpdateHpBarObjs();
        Gauge g = HpGauge();
        EXPECT_EQ(g.segments, c.segments);
        EXPECT_EQ(g.colour, c.colour);
        EXPECT_EQ(sHpBarObjs->sprites[0]->animNum, SUMMARY_BAR_ANIM_LEFT_END);
        EXPECT_EQ(sHpBarObjs->sprites[1]->animNum, SUMMARY_BAR_ANIM_LABEL);
        EXPECT_EQ(sHpBarObjs->sprites[8]->animNum, SUMMARY_BAR_ANIM_RIGHT_END);
    }
    // An egg's gauge is left as it was.
    SetHp(0, 60);
    sRecord.isEgg = 1;
    UpdateHpBarObjs();
    // 0 HP would have emptied the gauge. These are the segments of the table's last case, 1 of 2
    // HP, so a row added after it changes what is expected here.
    EXPECT_EQ(HpGauge().segments, (V{8, 8, 8, 6, 0, 0}));
}

// Level 10 spans 331 points over eight segments. At 1165 experience 165 of them are gained, just
// under half, and four whole segments are expected. At 1320 it is 320 of 331, which gives seven
// whole segments and 6 eighths of the last. Level 100 shows an empty gauge whatever its
// experience.
TEST_F(SummarySpriteParts, TheExperienceGaugeIsEmptyAtTheTopLevelAndFullAtTheThreshold)
{
    // Level 10 runs from 1000 to 1331 experience.
    using V = std::vector<u8>;
    struct Case
    {
        const char *name;
        // The values are unsigned, so for 900 experience at level 10 a plain subtraction of the
        // level's 1000 would wrap to a huge number; the expected gauge is empty. Experience past
        // the threshold must likewise stop at eight full segments.
        u32 level, exp;
        u32 nextThreshold;   // 0: the table's own
        V segments;          // sprites 2-9
    } cases[] = {
        {"level 100", 100, 1000000, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"at the level's start", 10, 1000, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"half way", 10, 1165, 0, {8, 8, 8, 8, 0, 0, 0, 0}},
        {"short of the threshold", 10, 1320, 0, {8, 8, 8, 8, 8, 8, 8, 6}},
        {"at the threshold", 10, 1331, 0, {8, 8, 8, 8, 8, 8, 8, 8}},
        {"past the threshold", 10, 5000, 0, {8, 8, 8, 8, 8, 8, 8, 8}},
        {"a span of 1, below", 10, 1000, 1001, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a span of 1, at it", 10, 1001, 1001, {8, 8, 8, 8, 8, 8, 8, 8}},
        {"below the level's start", 10, 900, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    CreateExpBarObjs();
    ASSERT_NE(sExpBarObjs, nullptr);
    for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
    {
        ASSERT_NE(sExpBarObjs->sprites[i], nullptr);
        EXPECT_EQ(sExpBarObjs->xpos[i], 156 + 8 * i);
        EXPECT_EQ(sExpBarObjs->sprites[i]->y, 132);
    }
    u8 rate = GetSpeciesInfo(critter_world::kPlain)->growthRate;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The entry for level 11 is the end of level 10's span. It is written for each case
        // because the two cases with a threshold of 1001 would otherwise change the span of those
        // after them.
        gExperienceTables[rate][11] = c.nextThreshold != 0 ? c.nextThreshold : 1331;
        critter_world::Set(&sRecord.currentCritter, CRITTER_FIELD_LEVEL, c.level);
        critter_world::Set(&sRecord.currentCritter, CRITTER_FIELD_EXPERIENCE, c.exp);
        UpdateExpBarObjs();
        V segments;
        for (u8 i = 2; i < 10; i++)
            segments.push_back(sExpBarObjs->sprites[i]->animNum);
        EXPECT_EQ(segments, c.segments);
        EXPECT_EQ(sExpBarObjs->sprites[0]->animNum, SUMMARY_BAR_ANIM_LEFT_END);
        EXPECT_EQ(sExpBarObjs->sprites[1]->animNum, SUMMARY_BAR_ANIM_LABEL);
        EXPECT_EQ(sExpBarObjs->sprites[10]->animNum, SUMMARY_BAR_ANIM_RIGHT_END);
    }
}

// --- Stepping ---

BoxCritter sBox[SUMMARY_BOX_RECORDS];
constexpr u32 kMultiBattle = BATTLE_TYPE_DOUBLE | BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER | BATTLE_TYPE_MULTI;

// Keys pressed whenever the main input waits (no flip, no switch), each
// on its own frame unless `together`; the shown index after each key.
struct StepRun
{
    void *list = gPlayerParty;
    u8 mode = CRSS_MODE_NORMAL;
    u8 lastIndex = 5;
    std::vector<u16> keys;
    bool together = false;   // the second key the frame after the first
    int frames = 400;

    // CB1_Keys counts the keys here as it presses them; a test reads the count afterwards to see
    // that they were delivered.
    size_t pressed = 0;
    bool pressedLastFrame = false;
    // Entry i is the index read when the screen waits again after key i, so there are fewer
    // entries than keys if the frames run out first.
    std::vector<u8> shown;
    void (*atEnd)() = nullptr;   // sees the screen still open after the frames
};

// The scene's callbacks take no arguments, so the current run reaches them through this pointer,
// which RunSteps sets before the scene and clears after it.
StepRun *sRun;

void CB2_Back() {}

// Opens the screen from inside the scene. The opening installs its own callback, so this one does
// not run again. The tasks are reset first, since a reset after the opening would remove the
// screen's own.
void CB2_Open()
{
    ResetTasks();
    ShowCritterSummaryScreen(sRun->list, 0, sRun->lastIndex, CB2_Back, sRun->mode);
}

// Runs each frame as the scene's first callback and plays the part of the player. Until the
// screen's running callback is in place it presses nothing; after that it notes the index reached
// by the last key and then presses the next one.
void CB1_Keys()
{
    StepRun &run = *sRun;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // Called ahead of the early returns, so that cries are also collected on frames that press no
    // key.
    summary_world::HearCries();
    // A new key counts for one frame only; left set, it would act again on the next.
    gMain.newKeys = 0;
    if (s == nullptr || gMain.callback2 != CB2_RunCritterSummaryScreen)
        return;
    // True for a single frame, the one after the first key of a `together` run. It passes over
    // both the pause and the waiting check below, so the second key lands while the first one's
    // switch is under way.
    bool quick = run.together && run.pressed == 1 && run.pressedLastFrame;
    // The frame after a press is left alone to let the screen start its flip or switch; read too
    // early, the index might still be the old one.
    if (run.pressedLastFrame && !quick)
    {
        run.pressedLastFrame = false;
        return;
    }
    // The input task alone does not tell whether the screen is idle, because page flips and
    // creature switches run in tasks of their own; these must be finished too.
    bool waits = gTasks[s->inputHandlerTaskId].func == Task_InputHandler_Info &&
                 s->state3270 == CRSS_STATE3270_HANDLEINPUT && !FuncIsActiveTask(Task_CritterSum_FlipPages) &&
                 !FuncIsActiveTask(Task_CritterSum_SwitchDisplayedCritter);
    if (!waits && !quick)
        return;
    // Noted before looking for another key, so that the last key's result is recorded as well.
    if (run.shown.size() < run.pressed)
        run.shown.push_back(GetLastViewedCritterIndex());
    if (run.pressed >= run.keys.size())
        return;
    gMain.newKeys = run.keys[run.pressed++];
    run.pressedLastFrame = true;
}

void RunSteps(StepRun &run)
{
    sRun = &run;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Keys;
    scene.callback2 = CB2_Open;
    scene.frames = run.frames;
    orvane_test::RunScene(scene);
    summary_world::HearCries();   // a cry of the last frame
    // Must come before CloseRecords, which takes away the records that atEnd looks at.
    if (run.atEnd != nullptr)
        run.atEnd();
    sRun = nullptr;
    gMain.newKeys = 0;
    summary_world::CloseRecords();
}

class SummaryStepping : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        // Scenes cut off with the screen open leave picture records behind.
        ResetAllPicSprites();
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
        gReceivedRemoteLinkPlayers = 0;
        gBattleTypeFlags = 0;
    }
    // Both globals change the order of stepping. Clearing them here as well keeps them from
    // reaching other tests even when a failed assertion ends a linked case early.
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = 0;
        gBattleTypeFlags = 0;
    }
};

// The prefix is passed by value and the longer list returned, so calls can be nested: one right,
// then two downs, then three ups, as used below.
std::vector<u16> Repeat(std::vector<u16> prefix, u16 key, int times)
{
    for (int i = 0; i < times; i++)
        prefix.push_back(key);
    return prefix;
}

// Only the indexes shown after the keys that step.
std::vector<u8> After(const StepRun &run, size_t skip)
{
    // skip must not exceed the number of noted indexes, or the range would begin past its end.
    return std::vector<u8>(run.shown.begin() + (long)skip, run.shown.end());
}

TEST_F(SummaryStepping, OffTheInfoPageEggsAreSkippedInThePartyAndInABox)
{
    // Party and box: plain, egg, plain, egg, plain; the box also has empty
    // positions between them.
    const bool eggs[5] = {false, true, false, true, false};
    for (u8 i = 0; i < 5; i++)
        gPlayerParty[i] = eggs[i] ? summary_world::Egg() : critter_world::MakeCritter(critter_world::kPlain, 10);
    memset(sBox, 0, sizeof(sBox));
    // Party position i goes to box position 2 * i, so the box is filled at 0, 2, 4, 6 and 8, with
    // eggs at 2 and 6, and is empty at the odd positions and after 8.
    for (u8 i = 0; i < 5; i++)
        sBox[2 * i] = gPlayerParty[i].box;
    struct Case
    {
        const char *name;
        bool box;
        std::vector<u16> prefix;   // pages turned first
        int downs;
        // On the info page eggs are stepped onto and only empty positions are passed over, so the
        // box goes 0, 2, 4. On the skills page eggs are passed over too, so it goes 0, 4, 8. The
        // repeated last value is a press that found nothing further.
        std::vector<u8> shown;
    } cases[] = {
        {"party, info page", false, {}, 5, {1, 2, 3, 4, 4}},
        {"party, skills page", false, {DPAD_RIGHT}, 3, {2, 4, 4}},
        {"box, info page", true, {}, 5, {2, 4, 6, 8, 8}},
        {"box, skills page", true, {DPAD_RIGHT}, 3, {4, 8, 8}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        StepRun run;
        run.list = c.box ? (void *)sBox : gPlayerParty;
        run.mode = c.box ? CRSS_MODE_BOX : CRSS_MODE_NORMAL;
        run.lastIndex = c.box ? 29 : 4;
        run.keys = Repeat(c.prefix, DPAD_DOWN, c.downs);
        RunSteps(run);
        // Stops here if the frames ran out before each key had its result, which would also make
        // the skip below meaningless.
        ASSERT_EQ(run.shown.size(), run.keys.size());
        EXPECT_EQ(After(run, c.prefix.size()), c.shown);
    }
    // And back up on the skills page.
    StepRun up;
    up.keys = Repeat(Repeat({DPAD_RIGHT}, DPAD_DOWN, 2), DPAD_UP, 3);
    up.lastIndex = 4;
    RunSteps(up);
    // From 0 the downs reach 2 and 4, the ups return to 2 and 0, and the third up finds nothing
    // before 0.
    EXPECT_EQ(After(up, 1), (std::vector<u8>{2, 4, 2, 0, 0}));
}

TEST_F(SummaryStepping, ALinkedMultiBattleStepsThroughItsOwnOrder)
{
    // The order lists party positions in the sequence in which they are shown. Down from 3 leads
    // to 1 and up from 1 leads back to 3, which plain counting could not produce.
    const u8 order[PARTY_SIZE] = {0, 2, 3, 1, 4, 5};
    memcpy(sMultiBattlePartyOrder, order, sizeof(order));
    for (u8 i = 0; i < PARTY_SIZE; i++)
        gPlayerParty[i] = critter_world::MakeCritter(critter_world::kPlain, (u8)(10 + i));
    gPlayerPartyCount = PARTY_SIZE;
    struct Case
    {
        const char *name;
        bool multi;
        std::vector<u16> keys;
        std::vector<u8> shown;
    } cases[] = {
        {"linked multi battle, down", true, Repeat({}, DPAD_DOWN, 6), {2, 3, 1, 4, 5, 5}},
        {"linked multi battle, down then up", true, {DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, DPAD_UP, DPAD_UP}, {2, 3, 1, 3, 2}},
        {"not linked", false, Repeat({}, DPAD_DOWN, 3), {1, 2, 3}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The linked cases set both the received players and the battle flags. The last case
        // clears both and steps 1, 2, 3 although the order table is still filled.
        gReceivedRemoteLinkPlayers = c.multi;
        gBattleTypeFlags = c.multi ? kMultiBattle : 0;
        StepRun run;
        run.keys = c.keys;
        RunSteps(run);
        EXPECT_EQ(run.shown, c.shown);
    }
}

TEST_F(SummaryStepping, KeysAreIgnoredWhileTheSwitchRuns)
{
    StepRun run;
    run.lastIndex = 2;
    run.keys = {DPAD_DOWN, DPAD_DOWN};
    run.together = true;
    RunSteps(run);
    EXPECT_EQ(run.pressed, 2u);
    // The last index is 2, so a second step would have been possible. Ending at 1 after both keys
    // were pressed shows that the second was dropped and not kept for later.
    EXPECT_EQ(GetLastViewedCritterIndex(), 1);
}

// What the switch made for the creature stepped to.
struct Shown
{
    bool ballShown, ballIsItsKind;
    bool pictureShown, iconHidden;
    SpriteCallback pictureCallback;
    std::vector<u8> hpSegments;
    u8 markingsAnim;
    bool markingsShown;
    u8 statusAnim;
    bool statusShown, critterpoxShown;
    std::vector<u8> cryKeys;   // the key of each cry's note
};
// Filled while the screen is still open, so the test can compare it after RunSteps has closed the
// records.
Shown sShown;

// Gives null for an id out of range or a sprite slot not in use, so that a sprite that was not
// made is reported as missing instead of being read.
Sprite *InUse(u8 id)
{
    return id < MAX_SPRITES && gSprites[id].inUse ? &gSprites[id] : nullptr;
}

// Runs as the atEnd of a StepRun. It copies plain values rather than sprite pointers, and whatever
// is missing keeps the false, zero or empty value it gets from the reset.
void NoteShown()
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    Shown &out = sShown;
    out = Shown{};
    Sprite *ball = InUse(s->ballIconSpriteId);
    out.ballShown = ball != nullptr && !ball->invisible;
    out.ballIsItsKind = ball != nullptr && ball->template_ == &gBallSpriteTemplates[BALL_MASTER];
    Sprite *picture = InUse(s->critterPicSpriteId);
    out.pictureShown = picture != nullptr && !picture->invisible;
    out.pictureCallback = picture != nullptr ? picture->callback : nullptr;
    Sprite *icon = InUse(s->critterIconSpriteId);
    out.iconHidden = icon != nullptr && icon->invisible;
    if (sHpBarObjs != nullptr)
        for (u8 i = 2; i < 8; i++)
            out.hpSegments.push_back(sHpBarObjs->sprites[i]->animNum);
    if (s->markingSprite != nullptr)
    {
        out.markingsAnim = s->markingSprite->animNum;
        out.markingsShown = !s->markingSprite->invisible;
    }
    if (sStatusIcon != nullptr && sStatusIcon->sprite != nullptr)
    {
        out.statusAnim = sStatusIcon->sprite->animNum;
        out.statusShown = !sStatusIcon->sprite->invisible;
    }
    out.critterpoxShown = sCritterpoxIconObj != nullptr && sCritterpoxIconObj->sprite != nullptr &&
                          !sCritterpoxIconObj->sprite->invisible;
    out.cryKeys = summary_world::gHeardCryKeys;
}

TEST_F(SummaryStepping, TheSwitchMakesTheNextCreaturesSpritesAnew)
{
    // The first creature: healthy, unmarked, in a plain ball. The second:
    // half its HP, poisoned, cured of the virus, marked (the high bits are
    // no marks), in the best ball.
    Critter &first = gPlayerParty[0];
    critter_world::Set(&first, CRITTER_FIELD_CRITTERBALL, 4);
    Critter &second = gPlayerParty[1];
    u32 maxHp = GetCritterData3(&second, CRITTER_FIELD_MAX_HP, nullptr);
    critter_world::Set(&second, CRITTER_FIELD_HP, maxHp / 2);
    critter_world::Set(&second, CRITTER_FIELD_STATUS, STATUS1_POISON);
    critter_world::Set(&second, CRITTER_FIELD_CRITTERPOX, 0x10);
    // 0x35 is 0011 0101 in binary; its low four bits give 5, the markings animation expected
    // below.
    critter_world::Set(&second, CRITTER_FIELD_MARKINGS, 0x35);
    critter_world::Set(&second, CRITTER_FIELD_CRITTERBALL, 1);
    summary_world::InstallIconSizes();
    summary_world::ForgetCries();
    StepRun run;
    run.lastIndex = 2;
    run.keys = {DPAD_DOWN};
    run.atEnd = NoteShown;
    RunSteps(run);
    // If the step had not happened, the notes would describe the first creature, so nothing
    // further is compared.
    ASSERT_EQ(run.shown, (std::vector<u8>{1}));
    EXPECT_TRUE(sShown.ballShown);
    EXPECT_TRUE(sShown.ballIsItsKind);
    EXPECT_TRUE(sShown.pictureShown);
    EXPECT_EQ(sShown.pictureCallback, SpriteCB_CritterPicDummy);   // poisoned: still
    EXPECT_TRUE(sShown.iconHidden);
    // At least 12 HP means at least 2 for each segment, so half of it is sure to fill the first
    // segment and leave the sixth empty, whatever the exact maximum is.
    EXPECT_GE(maxHp, 12u);
    EXPECT_EQ(sShown.hpSegments[0], SUMMARY_BAR_ANIM_FULL);
    EXPECT_EQ(sShown.hpSegments[5], 0);
    EXPECT_EQ(sShown.markingsAnim, 5);
    EXPECT_TRUE(sShown.markingsShown);
    EXPECT_EQ(sShown.statusAnim, 0);   // poison
    // An icon that was never made would also leave statusAnim at 0, so the check above proves
    // something only together with this one.
    EXPECT_TRUE(sShown.statusShown);
    EXPECT_TRUE(sShown.critterpoxShown);
    ASSERT_EQ(sShown.cryKeys.size(), 2u);   // on opening and after the switch
    // The healthy first creature's cry is normal; the poisoned second one's,
    // at half its HP, is the weak cry, pitched lower.
    EXPECT_LT(sShown.cryKeys[1], sShown.cryKeys[0]);
}

}   // namespace
