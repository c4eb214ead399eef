// The item-use scene run through the scene harness: closeness by
// friendship, the machine scene's answer by when it was skipped, the skip
// keys of each script, the counting texts on one line, the evolution item
// that does nothing, a scene that cannot start, and the zero pack; the
// level-up window's two pages and the level-up streaks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "font_support.h"
#include "frame_support.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "item/item.h"
#include "item_use_support.h"
#include "party/item_use_scene.h"
#include "vnt/io_reg.h"
#include "window_support.h"

namespace {

using namespace item_use_world;

// SetUp installs the world with its default friendship. A test that needs another value calls
// Install again with it before running the scene, since the scene reads the creature from the
// party.
class ItemUseScene : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// --- Closeness ---

TEST_F(ItemUseScene, FriendshipSetsHowCloseTheCreatureComes)
{
    struct Row
    {
        u8 friendship;
        u8 closeness;
    };
    // The rows stand at the edges: closeness goes from 0 to 1 between 100 and 101, and from 2 to 3
    // between 200 and 201.
    const Row rows[] = {{100, 0}, {101, 1}, {200, 2}, {201, 3}};
    for (const Row &row : rows)
    {
        SCOPED_TRACE(row.friendship);
        Install(row.friendship);
        ItemUseRun run;
        Seen seen = RunItemUse(run);
        ASSERT_GE(seen.returnedAt, 0);
        ASSERT_TRUE(seen.critterShown);
        EXPECT_EQ(seen.maxCloseness, row.closeness);
        s32 scale = kScales[row.closeness];
        // The height follows the scale in steps of 1/256: a scale of 256 leaves the creature at
        // kCritterY1, and 512 would put it at kCritterY2.
        EXPECT_EQ(seen.critterYAtMax, kCritterY1 + (((scale - 256) * (kCritterY2 - kCritterY1)) >> 8));
        // The normal scene does not decide a machine's teaching.
        EXPECT_FALSE(CRSA_IsCancelDisabled());
    }
}

// --- Machine scene's answer ---

TEST_F(ItemUseScene, AMachineSceneAnswersWhetherItReachedItsFanfare)
{
    struct Row
    {
        const char *name;
        Entry entry;
        Keys keys;
        bool taught;
    };
    // The answer turns true once the fanfare is reached. B at the first message ends the scene
    // before that, while B during the fanfare comes too late to take the teaching back.
    const Row rows[] = {
        {"to the end", kEntryNormal, kKeysAtTheEnd, true},
        {"B at the first message", kEntryNormal, kKeysNewBFirstText, false},
        {"B during the fanfare", kEntryNormal, kKeysNewBDuringFanfare, true},
        {"after forgetting, to the end", kEntryForget, kKeysAtTheEnd, true},
    };
    for (const Row &row : rows)
    {
        SCOPED_TRACE(row.name);
        Install(50);
        ItemUseRun run;
        run.entry = row.entry;
        run.item = kMachine;
        run.keys = row.keys;
        run.frames = 900;
        Seen seen = RunItemUse(run);
        ASSERT_GE(seen.returnedAt, 0);
        EXPECT_EQ(CRSA_IsCancelDisabled(), row.taught);
        // The fanfare seen and the answer given must agree in each row, so a caller can teach the
        // move by the answer alone.
        EXPECT_EQ(seen.fanfare, row.taught);
        EXPECT_TRUE(seen.blackAtReturn);
    }
}

TEST_F(ItemUseScene, ASceneThatCannotStartNeverReportsAnEarlierTrue)
{
    // This full machine scene leaves the answer true. A start that fails has to clear it itself,
    // or the caller would take the old answer for the new machine.
    ItemUseRun taught;
    taught.item = kMachine;
    taught.frames = 900;
    RunItemUse(taught);
    ASSERT_TRUE(CRSA_IsCancelDisabled());

    for (Entry entry : {kEntryNormal, kEntryForget, kEntryCantEvolve})
    {
        SCOPED_TRACE(entry);
        ItemUseRun noHeap;
        noHeap.entry = entry;
        noHeap.item = entry == kEntryCantEvolve ? kStone : kMachine;
        // With no heap left the scene can't get its record, so it must hand control straight back
        // to the caller; three frames are enough to see that.
        noHeap.exhaustHeap = true;
        noHeap.frames = 3;
        Seen seen = RunItemUse(noHeap);
        EXPECT_FALSE(seen.started);
        EXPECT_EQ(seen.returnedAt, 2);   // the frame after the entry point
        EXPECT_FALSE(CRSA_IsCancelDisabled());
    }
}

// --- Skip keys ---

TEST_F(ItemUseScene, EachScriptHasItsOwnSkipKeys)
{
    struct Row
    {
        const char *name;
        Entry entry;
        u16 item;
        Keys keys;
        bool skipped;
    };
    // Holding A or B skips the normal scene, and holding B skips the one that cannot evolve. A
    // machine scene wants B newly pressed, so a button still held from the menu does not cancel
    // the teaching, and after forgetting a move even a new press does nothing during the counting.
    const Row rows[] = {
        {"normal, A held", kEntryNormal, kPotion, kKeysHoldA, true},
        {"normal, B held", kEntryNormal, kPotion, kKeysHoldB, true},
        {"cannot evolve, B held", kEntryCantEvolve, kStone, kKeysHoldB, true},
        {"cannot evolve, A held", kEntryCantEvolve, kStone, kKeysHoldA, false},
        {"machine, B held but not newly pressed", kEntryNormal, kMachine, kKeysHoldB, false},
        {"machine, B newly pressed", kEntryNormal, kMachine, kKeysNewBFirstText, true},
        {"after forgetting, B newly pressed in the counting", kEntryForget, kMachine, kKeysNewBFirstText, false},
    };
    for (const Row &row : rows)
    {
        SCOPED_TRACE(row.name);
        Install(201);
        ItemUseRun run;
        run.entry = row.entry;
        run.item = row.item;
        run.keys = row.keys;
        // Fewer frames than a full scene needs, so a return within them can come from a skip
        // alone. A negative returnedAt means the scene was still running at the end.
        run.frames = 200;
        Seen seen = RunItemUse(run);
        EXPECT_TRUE(seen.started);
        if (row.skipped)
        {
            // Skipped straight to black; a full scene takes far longer.
            ASSERT_GE(seen.returnedAt, 0);
            EXPECT_TRUE(seen.blackAtReturn);
            // Holds for the machine row as well: B at the first message means that the move was
            // not taught.
            EXPECT_FALSE(CRSA_IsCancelDisabled());
        }
        else
        {
            EXPECT_LT(seen.returnedAt, 0);
        }
    }
}

// --- Texts ---

TEST_F(ItemUseScene, TheCountingTextsFollowEachOtherOnOneLine)
{
    ItemUseRun run;
    run.entry = kEntryForget;
    run.item = kMachine;
    run.frames = 900;
    Seen seen = RunItemUse(run);
    ASSERT_GE(seen.returnedAt, 0);
    // "AB", "C" and "DE" at x 0, 12 and 18, six pixels a letter: none
    // printed over another or on a new line, and the first still there.
    EXPECT_EQ(seen.inkColumns, (std::vector<int>{0, 6, 12, 18, 24}));
    EXPECT_EQ(seen.inkRows, (std::vector<int>{0}));
}

TEST_F(ItemUseScene, AnEvolutionItemThatDoesNothingKeepsTheItemAndTheCreature)
{
    Install(150);
    // A copy by value taken before the scene, compared byte by byte afterwards, so a change to any
    // field of the creature is caught.
    Critter before = gPlayerParty[kSlot];
    ItemUseRun run;
    run.entry = kEntryCantEvolve;
    run.item = kStone;
    Seen seen = RunItemUse(run);
    ASSERT_GE(seen.returnedAt, 0);
    // Friendship 150 lies in the middle band and gives closeness 1, so this script uses the same
    // steps as the normal scene.
    EXPECT_EQ(seen.maxCloseness, 1);
    EXPECT_TRUE(seen.blackAtReturn);
    EXPECT_EQ(memcmp(&before, &gPlayerParty[kSlot], sizeof(Critter)), 0);
    // Its answer is not a machine's: nothing is taught or used up.
    EXPECT_FALSE(CRSA_IsCancelDisabled());
}

TEST_F(ItemUseScene, AnEvolutionItemUsedNormallyEndsWithoutTheFade)
{
    struct Row
    {
        u16 item;
        bool black;
    };
    // Used normally, the potion's scene fades to black before it returns and the stone's does not.
    // The same stone through kEntryCantEvolve does end in black, as the test above shows, so the
    // ending depends on the entry point as well as the item.
    for (Row row : {Row{kPotion, true}, Row{kStone, false}})
    {
        SCOPED_TRACE(row.item);
        Install(0);
        ItemUseRun run;
        run.item = row.item;
        Seen seen = RunItemUse(run);
        ASSERT_GE(seen.returnedAt, 0);
        EXPECT_EQ(seen.blackAtReturn, row.black);
    }
}

// --- Zero pack ---

TEST_F(ItemUseScene, WithoutGameDataOrAPartyEveryScriptRunsToItsCallback)
{
    // The two arrays are read with the same index: a potion and a machine used normally, a machine
    // after forgetting, and a stone that does nothing.
    const Entry entries[] = {kEntryNormal, kEntryNormal, kEntryForget, kEntryCantEvolve};
    const u16 items[] = {kPotion, kMachine, kMachine, kStone};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        Install();
        // The clearing comes after Install, so nothing Install writes into these tables or the
        // party is left when the scene starts.
        memset(sBgTemplates_CRSA, 0, sizeof(sBgTemplates_CRSA));
        memset(sWindowTemplates_CRSA, 0, sizeof(sWindowTemplates_CRSA));
        memset(sBg_Gfx, 0, sizeof(sBg_Gfx));
        memset(sAffineScales, 0, sizeof(sAffineScales));
        memset(sAffineAnims_Zoom, 0, sizeof(sAffineAnims_Zoom));
        memset(sAffineAnims_ItemZoom, 0, sizeof(sAffineAnims_ItemZoom));
        memset(sOamData_CritterSprite, 0, sizeof(sOamData_CritterSprite));
        memset(sAnims_Dots, 0, sizeof(sAnims_Dots));
        memset(sStarCoordOffsets, 0, sizeof(sStarCoordOffsets));
        memset(sItemIconTable, 0, sizeof(sItemIconTable));
        memset(gCritterFrontPicTable, 0, sizeof(gCritterFrontPicTable));
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ItemUseRun run;
        run.entry = entries[i];
        run.item = items[i];
        run.keys = kKeysPressAOften;
        run.frames = 900;
        Seen seen = RunItemUse(run);
        EXPECT_TRUE(seen.started);
        // With the tables zeroed there is nothing sensible to see, so the test asks just that each
        // script starts and gets to its callback instead of waiting forever on an animation or a
        // sprite.
        EXPECT_GE(seen.returnedAt, 0);
    }
}

TEST_F(ItemUseScene, WithRoomOnlyForTheRecordEveryScriptRunsWithoutItsSprites)
{
    const Entry entries[] = {kEntryNormal, kEntryNormal, kEntryForget, kEntryCantEvolve};
    const u16 items[] = {kPotion, kMachine, kMachine, kStone};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        Install(201);
        ItemUseRun run;
        run.entry = entries[i];
        run.item = items[i];
        run.keys = kKeysPressAOften;
        // The record fits, so the scene does start, but there is no memory for its sprites. Each
        // script has to go on without the creature and still return.
        run.roomForRecordOnly = true;
        run.frames = 900;
        Seen seen = RunItemUse(run);
        EXPECT_TRUE(seen.started);
        EXPECT_GE(seen.returnedAt, 0);
        EXPECT_FALSE(seen.critterShown);
        // The two machine runs still answer true: the teaching depends on how far the script got,
        // not on whether its sprites could be shown.
        EXPECT_EQ(CRSA_IsCancelDisabled(), items[i] == kMachine);
    }
}

// --- Level-up window ---

class LevelUpWindow : public ::testing::Test
{
protected:
    static constexpr u8 kWindow = 0;
    // Three different colours, so the helpers can tell letter ink from shadow and background.
    static constexpr u8 kBg = 1, kFg = 2, kShadow = 3;

    void SetUp() override
    {
        static const BgTemplate layer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
        // Twelve by twelve tiles make 96 by 96 pixels. That holds the six rows of 15 pixels, 90 in
        // all, and sets the right edge where InkAfterName stops.
        static const WindowTemplate windows[] = {{0, 1, 1, 12, 12, 15, 0x20}, DUMMY_WIN_TEMPLATE};
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&layer, windows));
        InstallSceneData();
        MarkGlyphs();
    }

    // Columns from x 8 on where the row's text left ink.
    static std::vector<int> InkAfterName(int row)
    {
        // Each row is 15 pixels high and its name starts at x 0, so starting at 8 leaves the name
        // out. The marked glyphs show one inked pixel per character on the row's top line, which
        // makes each column found the left edge of a character.
        std::vector<int> columns;
        for (int x = 8; x < 96; x++)
            if (orvane_test::WindowPixel(kWindow, x, 15 * row) == kFg)
                columns.push_back(x);
        return columns;
    }

    // Both signs leave ink at x 56 on the top line, so that line can't tell them apart; the minus
    // has a second mark lower down, at kMinusMarkRow.
    static bool MinusAt56(int row) { return orvane_test::WindowPixel(kWindow, 56, 15 * row + kMinusMarkRow) == kFg; }
};

TEST_F(LevelUpWindow, PageOneShowsSignedGainsInPrintOrder)
{
    // Stored order: max HP, Attack, Defense, Speed, Sp. Atk, Sp. Def.
    const u16 before[NUM_STATS] = {40, 30, 30, 20, 25, 25};
    // The gains are +12, -3, 0, +11, -1 and +10 in stored order. Attack and Sp. Atk go down, so
    // the difference has to be signed: 27 - 30 kept in a u16 would be 65533.
    const u16 after[NUM_STATS] = {52, 27, 30, 31, 24, 35};
    DrawLevelUpWindowPg1(kWindow, before, after, kBg, kFg, kShadow);
    struct Row
    {
        bool minus;
        std::vector<int> ink;   // the sign at 56, then the digits
    };
    // Speed is fourth in stored order but printed last, so its +11 is in the bottom row. No gain
    // counts as a plus, and the last digit stands at 74 however long the number is.
    const Row rows[NUM_STATS] = {
        {false, {56, 68, 74}},   // max HP +12 at 62: a space, then two digits
        {true, {56, 74}},        // Attack -3 at 68
        {false, {56, 74}},       // Defense +0
        {true, {56, 74}},        // Sp. Atk -1
        {false, {56, 68, 74}},   // Sp. Def +10
        {false, {56, 68, 74}},   // Speed +11
    };
    for (int r = 0; r < NUM_STATS; r++)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(orvane_test::WindowPixel(kWindow, 0, 15 * r), kFg);   // the name
        EXPECT_EQ(MinusAt56(r), rows[r].minus);
        EXPECT_EQ(InkAfterName(r), rows[r].ink);
    }
}

TEST_F(LevelUpWindow, PageTwoPlacesValuesByTheirDigits)
{
    const u16 stats[NUM_STATS] = {150, 45, 7, 100, 9, 12};
    DrawLevelUpWindowPg2(kWindow, stats, kBg, kFg, kShadow);
    // Numbers line up on the right without a sign: three digits start at 62, two at 68 and one at
    // 74. Speed, 100, is again stored fourth and printed last.
    const std::vector<int> rows[NUM_STATS] = {
        {62, 68, 74},   // max HP 150
        {68, 74},       // Attack 45
        {74},           // Defense 7
        {74},           // Sp. Atk 9
        {68, 74},       // Sp. Def 12
        {62, 68, 74},   // Speed 100
    };
    for (int r = 0; r < NUM_STATS; r++)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(orvane_test::WindowPixel(kWindow, 0, 15 * r), kFg);
        EXPECT_EQ(InkAfterName(r), rows[r]);
    }
}

TEST(LevelUpWindowStats, AreTheRecordsStatsInStoredOrder)
{
    critter_world::Install();
    Critter c = critter_world::MakeCritter(critter_world::kPlain, 30);
    u16 stats[NUM_STATS];
    GetCritterLevelUpWindowStats(&c, stats);
    // Speed comes before the two special stats. Both window pages read their arrays in this order,
    // so a swap here would put values beside the wrong names.
    const u16 expected[NUM_STATS] = {c.maxHP, c.attack, c.defense, c.speed, c.spAttack, c.spDefense};
    EXPECT_EQ(memcmp(stats, expected, sizeof(stats)), 0);
}

// --- Level-up streaks ---

TEST(LevelUpStreaks, RiseFromSpreadPositionsAndEndFreeingTheirTags)
{
    item_use_world::InstallSceneData();
    // Tasks, sprites and palettes are cleared first, so the first streak gets sprite slot 0, which
    // the speed check below relies on, and the final check for free slots isn't upset by old
    // sprites.
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    constexpr u16 kTag = 0x2000;
    CreateLevelUpVerticalSpritesTask(100, 50, kTag, kTag, 2, 3);
    // Weights of 12/16 for the upper layer and 6/16 for the one below. BLDCNT names second targets
    // but no first target and no effect, so the blending is left to sprites drawn as
    // semi-transparent.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x060C);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F00);

    struct Streak
    {
        int born;
        s16 x;
    };
    std::vector<Streak> streaks;
    std::vector<bool> alive(MAX_SPRITES, false);
    int frames = 0;
    bool rose = true;
    // The frame limit turns a task that never ends into a failed check below instead of a hang.
    while (LevelUpVerticalSpritesTaskIsRunning() && frames < 400)
    {
        RunTasks();
        for (int i = 0; i < MAX_SPRITES; i++)
        {
            Sprite &s = gSprites[i];
            bool streak = s.inUse && s.template_ != nullptr && s.template_->tileTag == kTag;
            // A streak in a slot that had none after the last frame is new. It is looked at before
            // AnimateSprites moves it, so x and y are its starting place: y is 50 + 32 = 82.
            if (streak && !alive[i])
            {
                streaks.push_back({frames, s.x});
                EXPECT_EQ(s.y, 82);
                EXPECT_EQ(s.oam.priority, 2);
                EXPECT_EQ(s.subpriority, 3);
            }
            alive[i] = streak;
        }
        AnimateSprites();
        // A streak may end in AnimateSprites and its slot be taken again by the next RunTasks.
        // Without this update the new streak would pass for the old one and not be counted.
        for (int i = 0; i < MAX_SPRITES; i++)
            alive[i] = alive[i] && gSprites[i].inUse;
        // The first streak's speed in sixteenths of a pixel a frame.
        constexpr int kSpeed = (20077 + 24691) % 64 + 32;
        // kSpeed is 44768 % 64 + 32 = 64, or 4 pixels a frame. The streak already moves in the
        // frame it appears, hence the + 1: y2 is -4 at first and -40 ten frames in.
        if (!streaks.empty() && alive[0] && frames - streaks[0].born < 10)
            rose &= gSprites[0].y2 == -((kSpeed * (frames - streaks[0].born + 1)) >> 4);
        frames++;
    }
    EXPECT_FALSE(LevelUpVerticalSpritesTaskIsRunning());
    EXPECT_TRUE(rose);
    ASSERT_EQ(streaks.size(), 18u);
    for (size_t n = 0; n < streaks.size(); n++)
    {
        SCOPED_TRACE(n);
        // One streak every second frame: the eighteen appear in frames 0, 2, 4 and so on up to 34.
        EXPECT_EQ(streaks[n].born, (int)(2 * n));
        // The steps of 219, taken modulo 64, spread the streaks over 68 to 131, around the given x
        // of 100. The first three stand at 95, 122 and 85.
        EXPECT_EQ(streaks[n].x, 68 + (219 * (int)(n + 1)) % 64);
    }
    // 0xFF means that the tag is not found: the task has to free its tiles and palette as well as
    // its sprites, or repeated level-ups would use up the room for them.
    EXPECT_EQ(IndexOfSpriteTileTag(kTag), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(kTag), 0xFF);
    for (int i = 0; i < MAX_SPRITES; i++)
        EXPECT_FALSE(gSprites[i].inUse);
}

}   // namespace
