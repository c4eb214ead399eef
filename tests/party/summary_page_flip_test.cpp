// The summary screen's page flip: the flip key test with the replayed key
// and the button mode, the layer priorities per flip, the end test, and
// flips run as scenes: the slide four vertical blanks long on the layer
// offset registers, a second key waiting for the first flip, and the gauges
// placed and sliding with the page.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "party/critter_summary_screen.h"
#include "party/summary_page_flip.h"
#include "party/summary_sprites.h"
#include "summary_support.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

// One static record serves every PageFlipParts test. SetUp zeroes it per test but not per table
// row, so each row must set the fields it depends on.
CritterSummaryScreenData sRecord;

// A working record of its own and layers 0-3 with the given page layer
// priorities, for the building blocks alone.
class PageFlipParts : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        memset(&sRecord, 0, sizeof(sRecord));
        // Zero would read as a stored left key, since 0 is the left direction. 0xFF means that no
        // key is stored.
        sRecord.lastPageFlipDirection = 0xFF;
        sCritterSummaryScreen = &sRecord;
        sHpBarObjs = nullptr;
        sExpBarObjs = nullptr;
        SetLayers(1, 2);
    }
    void TearDown() override
    {
        // The pointers are cleared but nothing is freed, because they aim at static storage. Left
        // set, they would show later tests a screen and gauges that are not theirs.
        sCritterSummaryScreen = nullptr;
        sHpBarObjs = nullptr;
        sExpBarObjs = nullptr;
    }

    // Layers 0 and 3 take their own number as priority, so SetLayers(2, 1) gives 0, 2, 1, 3. The
    // priorities go both through the templates and into the control registers of layers 0-2, so
    // that the two start out in agreement.
    static void SetLayers(u8 b1, u8 b2)
    {
        BgTemplate templates[4] = {};
        for (u8 bg = 0; bg < 4; bg++)
        {
            templates[bg].bg = bg;
            templates[bg].mapBaseIndex = (u16)(28 + bg);
            templates[bg].priority = bg == 1 ? b1 : bg == 2 ? b2
                                                            : bg;
        }
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, templates, 4);
        // Bits other than the priority, to see them kept.
        for (u8 bg = 0; bg < 3; bg++)
            SetGpuReg((u8)(REG_OFFSET_BG0CNT + 2 * bg), (u16)(0x1F00 | (bg == 1 ? b1 : bg == 2 ? b2
                                                                                               : 0)));
    }
    // Asks the layer system for the priority. The hardware register is read separately with
    // GetGpuReg, which lets a test notice when the two differ.
    static u8 Priority(u8 bg) { return (u8)GetBgAttribute(bg, BG_ATTR_PRIORITY); }
};

TEST_F(PageFlipParts, FlipKeysFollowTheReplayTheFlipUnderWayAndTheButtonMode)
{
    struct Case
    {
        const char *name;
        // Direction 0 is left and 1 is right, both for the flip under way and for the question
        // asked. `inhibit` marks a flip under way, and `last` is the stored key. In the egg row
        // the stored 1 must survive: an egg is refused before the stored key is used up.
        u8 isEgg, buttonMode, inhibit, flipDirection, last;
        u16 keys;
        u8 direction;
        bool8 flips;
        // The stored key is used up by a matching question and becomes 0xFF. A question for the
        // other direction leaves it for later: stored 1 asked as 0 is refused and stays 1.
        u8 lastAfter;
    } cases[] = {
        {"left key", 0, 0, 0, 0, 0xFF, DPAD_LEFT, 0, TRUE, 0xFF},
        {"right key", 0, 0, 0, 0, 0xFF, DPAD_RIGHT, 1, TRUE, 0xFF},
        {"right key asked as left", 0, 0, 0, 0, 0xFF, DPAD_RIGHT, 0, FALSE, 0xFF},
        {"an egg", 1, 1, 0, 0, 1, DPAD_RIGHT, 1, FALSE, 1},
        {"L in button mode 1", 0, 1, 0, 0, 0xFF, L_BUTTON, 0, TRUE, 0xFF},
        {"R in button mode 1", 0, 1, 0, 0, 0xFF, R_BUTTON, 1, TRUE, 0xFF},
        {"L in button mode 0", 0, 0, 0, 0, 0xFF, L_BUTTON, 0, FALSE, 0xFF},
        {"R in button mode 2", 0, 2, 0, 0, 0xFF, R_BUTTON, 1, FALSE, 0xFF},
        {"a stored key replays once without a key", 0, 0, 0, 1, 1, 0, 1, TRUE, 0xFF},
        {"a stored key in the other direction", 0, 0, 0, 1, 1, 0, 0, FALSE, 1},
        {"against a flip under way", 0, 0, 1, 1, 0xFF, DPAD_LEFT, 0, FALSE, 0xFF},
        {"along a flip under way", 0, 0, 1, 1, 0xFF, DPAD_RIGHT, 1, TRUE, 0xFF},
        {"another direction", 0, 0, 0, 0, 0xFF, DPAD_UP | DPAD_LEFT | DPAD_RIGHT, 2, FALSE, 0xFF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sRecord.isEgg = c.isEgg;
        sRecord.inhibitPageFlipInput = c.inhibit;
        sRecord.pageFlipDirection = c.flipDirection;
        sRecord.lastPageFlipDirection = c.last;
        gSaveBlock2Ptr->optionsButtonMode = c.buttonMode;
        gMain.newKeys = c.keys;
        EXPECT_EQ(IsPageFlipInput(c.direction), c.flips);
        EXPECT_EQ(sRecord.lastPageFlipDirection, c.lastAfter);
    }
    // The key state is global and outlives the record, so the last row's keys must not reach the
    // next test.
    gMain.newKeys = 0;
}

TEST_F(PageFlipParts, PrioritiesSwapOrKeepThePageLayersAndLeaveOtherControlBits)
{
    struct Case
    {
        const char *name;
        // b1 and b2 are the starting priorities of layers 1 and 2; p0 to p2 are those expected
        // afterwards. With moveLayer0 at 1, layer 0 drops to 1 and the page layers take 0 and 2.
        // From 1 and 2, keepOrder 1 gives 0 and 2, and keepOrder 0 gives 2 and 0.
        u8 direction, page, b1, b2, moveLayer0, keepOrder;
        u8 p0, p1, p2;
        // The gauges take layer 0's priority on a right flip to the skills page. In the other rows
        // that change anything they take layer 1's, so a left swap that puts layer 1 at 2 puts
        // them at 2 as well.
        u8 barPriority;
    } cases[] = {
        {"left swaps, whatever the arguments", 0, 1, 1, 2, 1, 1, 0, 2, 1, 2},
        {"right (0, 0) swaps", 1, 2, 2, 1, 0, 0, 0, 1, 2, 1},
        {"right (0, 1) keeps the order", 1, 2, 2, 1, 0, 1, 0, 2, 1, 2},
        {"right (1, 1) brings the front layer to 0", 1, 2, 1, 2, 1, 1, 1, 0, 2, 0},
        {"right (1, 0) brings the back layer to 0", 1, 2, 1, 2, 1, 0, 1, 2, 0, 2},
        {"right to the skills page: gauges with layer 0", 1, 1, 1, 2, 1, 1, 1, 0, 2, 1},
        {"right (2, 0) changes nothing", 1, 2, 1, 2, 2, 0, 0, 1, 2, 3},
    };
    static Sprite hp[SUMMARY_HP_BAR_SPRITES];
    static Sprite exp[SUMMARY_EXP_BAR_SPRITES];
    static HpBarObjs hpObjs;
    static ExpBarObjs expObjs;
    for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
        hpObjs.sprites[i] = &hp[i];
    for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
        expObjs.sprites[i] = &exp[i];
    sHpBarObjs = &hpObjs;
    sExpBarObjs = &expObjs;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLayers(c.b1, c.b2);
        // The start value 3 is expected only in the row that changes nothing, so a gauge sprite
        // the function failed to update shows up in the other rows.
        for (Sprite &s : hp)
            s.oam.priority = 3;
        for (Sprite &s : exp)
            s.oam.priority = 3;
        sRecord.pageFlipDirection = c.direction;
        sRecord.curPageIndex = c.page;
        CritterSum_UpdateBgPriorityForPageFlip(c.moveLayer0, c.keepOrder);
        const u8 expected[3] = {c.p0, c.p1, c.p2};
        for (u8 bg = 0; bg < 3; bg++)
        {
            SCOPED_TRACE(bg);
            // The row with moveLayer0 at 2 checks the registers alone. The other rows must agree
            // in both the layer system and the register.
            if (c.moveLayer0 < 2 || c.direction == 0)
            {
                EXPECT_EQ(Priority(bg), expected[bg]);
            }
            u16 reg = GetGpuReg((u8)(REG_OFFSET_BG0CNT + 2 * bg));
            EXPECT_EQ(reg & 3, expected[bg]);
            // SetLayers put 0x1F00 above the priority bits. Finding it unchanged shows that the
            // function replaces the low two bits and does not rewrite the whole register.
            EXPECT_EQ(reg & ~3, 0x1F00);
        }
        EXPECT_EQ(hp[0].oam.priority, c.barPriority);
        EXPECT_EQ(hp[8].oam.priority, c.barPriority);
        EXPECT_EQ(exp[10].oam.priority, c.barPriority);
    }
}

TEST_F(PageFlipParts, TheEndTestStopsEachFlipAtItsEdge)
{
    struct Case
    {
        const char *name;
        u8 direction, page;
        // Right flips to skills, moves and page 4 end at 240, and the right flip to move detail
        // ends at 0. A position past the edge is pulled back to it: 250 becomes 240 and -5 becomes
        // 0. The left flip to moves ends at either edge.
        s16 hofs;
        bool8 finished;
        s16 hofsAfter;
        bool priorityChanged;
    } cases[] = {
        {"right to skills, sliding", 1, 1, 180, FALSE, 180, false},
        {"right to skills, over", 1, 1, 240, TRUE, 240, true},
        {"right to moves, past the end", 1, 2, 250, TRUE, 240, true},
        {"right to move detail, sliding", 1, 3, 60, FALSE, 60, false},
        {"right to move detail, over", 1, 3, -5, TRUE, 0, true},
        {"right to page 4 keeps priorities", 1, 4, 240, TRUE, 240, false},
        {"left to moves at the start", 0, 2, 0, TRUE, 0, false},
        {"left to moves at the end", 0, 2, 240, TRUE, 240, false},
        {"left to moves, sliding", 0, 2, 120, FALSE, 120, false},
        {"left to info, sliding", 0, 0, 60, FALSE, 60, false},
        {"left to skills, over", 0, 1, 0, TRUE, 0, false},
        {"left to move detail, over", 0, 3, 0, TRUE, 0, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A finished flip may reorder the layers, so each row needs the starting order again.
        SetLayers(1, 2);
        sRecord.pageFlipDirection = c.direction;
        sRecord.curPageIndex = c.page;
        sRecord.flipPagesBgHofs = c.hofs;
        sRecord.flippingPages = 1;
        sRecord.whichBgLayerToTranslate = 0;
        EXPECT_EQ(CritterSum_IsPageFlipFinished(), c.finished);
        EXPECT_EQ(sRecord.flipPagesBgHofs, c.hofsAfter);
        EXPECT_EQ(sRecord.flippingPages, c.finished ? 0 : 1);
        // Finishing also switches the layer that the next flip will move, here from 0 to 1. A flip
        // still sliding must leave the choice alone, or the slide would change layers halfway.
        EXPECT_EQ(sRecord.whichBgLayerToTranslate, c.finished ? 1 : 0);
        // SetLayers gave layer 1 priority 1, so another value means that the end of the flip
        // reordered the layers.
        EXPECT_EQ(Priority(1) != 1, c.priorityChanged);
    }
}

// --- Flips as scenes ---

struct FlipFrame
{
    u8 page;
    s16 hofs;
    // Offset registers hold unsigned 16-bit values, so a layer drawn 60 pixels to the right reads
    // as (u16)-60, which is 65476.
    u16 bg0, bg1, bg2;
    // The stored place comes from the gauge's own table and the drawn one from the sprite. They
    // are kept apart because they differ while the gauge slides out.
    u16 hpStored, hpDrawn;   // HP gauge sprite 0
    u16 expStored;           // experience gauge sprite 10
};

struct FlipScene
{
    std::vector<std::pair<int, u16>> presses;   // frames after input is first awaited
    int frames = 120;
    // Stays -1 until the info page first awaits input, and is then fixed for the rest of the
    // scene. Every press offset counts from this frame.
    int ready = -1;
    int frame = 0;
    std::vector<FlipFrame> sliding;   // frames where a slide step ran
    u8 finalPage = 0xFF;
    bool flipRunsAtEnd = false;
    s16 lastHofs = -1;
    // The flag as it was one callback earlier. It lets the step that ends a flip be recorded even
    // though the flag is already clear by then.
    u8 lastFlipping = 0;
};

// The main callbacks take no arguments, so CB1_Flips reaches the running scene through this
// pointer. It is set only while RunFlips is at work.
FlipScene *sScene;

void CB2_Back() {}

void CB2_OpenForFlips()
{
    ResetTasks();
    ShowCritterSummaryScreen(gPlayerParty, 0, 2, CB2_Back, CRSS_MODE_NORMAL);
}

// Runs once a frame as the first main callback. It records the last slide step, then notes whether
// input is awaited, then replaces the keys for this frame.
void CB1_Flips()
{
    FlipScene &scene = *sScene;
    // Frames spent opening the screen are counted too, so the scene's length must cover the
    // opening as well as the presses.
    int frame = scene.frame++;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (s == nullptr || gMain.callback2 != CB2_RunCritterSummaryScreen)
        return;
    if (s->flippingPages || scene.lastFlipping)
    {
        // A frame counts as a slide step only when the position differs from that of the previous
        // callback, so a flip from 0 to 240 in steps of 60 gives four entries. The pointer tests
        // skip frames without gauges to read.
        if (s->flipPagesBgHofs != scene.lastHofs && sHpBarObjs != nullptr && sExpBarObjs != nullptr &&
            sHpBarObjs->sprites[0] != nullptr)
        {
            FlipFrame f = {s->curPageIndex,
                           s->flipPagesBgHofs,
                           GetGpuReg(REG_OFFSET_BG0HOFS),
                           GetGpuReg(REG_OFFSET_BG1HOFS),
                           GetGpuReg(REG_OFFSET_BG2HOFS),
                           sHpBarObjs->xpos[0],
                           (u16)sHpBarObjs->sprites[0]->x,
                           sExpBarObjs->xpos[10]};
            scene.sliding.push_back(f);
        }
    }
    scene.lastHofs = s->flipPagesBgHofs;
    scene.lastFlipping = s->flippingPages;
    if (scene.ready < 0 && gTasks[s->inputHandlerTaskId].func == Task_InputHandler_Info &&
        s->state3270 == CRSS_STATE3270_HANDLEINPUT)
        scene.ready = frame;
    // Whatever keys were there are discarded, so a scripted press lasts a single frame. A press at
    // offset 0 falls in the very frame that set `ready`.
    gMain.newKeys = 0;
    if (scene.ready >= 0)
    {
        for (const auto &press : scene.presses)
        {
            if (scene.ready + press.first == frame)
                gMain.newKeys = press.second;
        }
    }
    // Overwritten every frame, so the last one stands. A screen that never got as far as running
    // leaves 0xFF, which fails the page comparison.
    scene.finalPage = s->curPageIndex;
    scene.flipRunsAtEnd = FuncIsActiveTask(Task_CritterSum_FlipPages);
}

void RunFlips(FlipScene &scene)
{
    sScene = &scene;
    orvane_test::SceneOptions options;
    options.callback1 = CB1_Flips;
    options.callback2 = CB2_OpenForFlips;
    options.frames = scene.frames;
    orvane_test::RunScene(options);
    sScene = nullptr;
    // No scripted key closes the screen, so the scene ends with it still open. The gauge pointers
    // are dropped here so that the next scene does not read the old ones.
    sHpBarObjs = nullptr;
    sExpBarObjs = nullptr;
    summary_world::CloseRecords();
}

class PageFlipScene : public testing::Test
{
protected:
    void SetUp() override
    {
        summary_world::Install();
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
    }
};

TEST_F(PageFlipScene, KeysDuringAFlipWaitForItOrAreRefused)
{
    struct Case
    {
        const char *name;
        u8 buttonMode;
        // A second press 3 frames after the first arrives while the page still slides. The same
        // direction is stored and runs afterwards, ending on moves; the opposite one is refused,
        // ending on skills. At offset 40 the first flip is over, so L is accepted.
        std::vector<std::pair<int, u16>> presses;
        u8 page;
    } cases[] = {
        {"right once", 0, {{0, DPAD_RIGHT}}, CRSS_PAGE_SKILLS},
        {"right twice quickly", 0, {{0, DPAD_RIGHT}, {3, DPAD_RIGHT}}, CRSS_PAGE_MOVES},
        {"left during a right flip", 0, {{0, DPAD_RIGHT}, {3, DPAD_LEFT}}, CRSS_PAGE_SKILLS},
        {"R in button mode 1", 1, {{0, R_BUTTON}}, CRSS_PAGE_SKILLS},
        {"R then L in button mode 1", 1, {{0, R_BUTTON}, {40, L_BUTTON}}, CRSS_PAGE_INFO},
        {"R in button mode 0", 0, {{0, R_BUTTON}}, CRSS_PAGE_INFO},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSaveBlock2Ptr->optionsButtonMode = c.buttonMode;
        FlipScene scene;
        scene.presses = c.presses;
        RunFlips(scene);
        EXPECT_EQ(scene.finalPage, c.page);
        // Shows that the flip task has ended, so the final page was not read in the middle of a
        // slide.
        EXPECT_FALSE(scene.flipRunsAtEnd);
    }
    gSaveBlock2Ptr->optionsButtonMode = 0;
}

TEST_F(PageFlipScene, EachSlideTakesFourVerticalBlanksOnItsLayer)
{
    // The layer that moves alternates from flip to flip; a flip to the left
    // (back to the skills page) moves layer 0 with it.
    FlipScene scene;
    // Presses 40 frames apart let each flip finish before the next begins. Three flips of four
    // steps give the 12 entries, which the checks below index as 0-3, 4-7 and 8-11.
    scene.presses = {{0, DPAD_RIGHT}, {40, DPAD_RIGHT}, {80, DPAD_LEFT}};
    scene.frames = 160;
    RunFlips(scene);
    ASSERT_EQ(scene.sliding.size(), 12u);
    const s16 outward[4] = {60, 120, 180, 240};
    const s16 back[4] = {180, 120, 60, 0};
    for (u8 i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        const FlipFrame &toSkills = scene.sliding[i];
        EXPECT_EQ(toSkills.page, CRSS_PAGE_SKILLS);
        EXPECT_EQ(toSkills.hofs, outward[i]);
        // The first flip slides layer 2 out to the right and leaves layer 1 at rest. The second
        // slides layer 1 out, and the flip to the left brings that same layer back in, from 180
        // down to 0.
        EXPECT_EQ(toSkills.bg2, (u16)-outward[i]);
        EXPECT_EQ(toSkills.bg1, 0);
        const FlipFrame &toMoves = scene.sliding[4 + i];
        EXPECT_EQ(toMoves.page, CRSS_PAGE_MOVES);
        EXPECT_EQ(toMoves.hofs, outward[i]);
        EXPECT_EQ(toMoves.bg1, (u16)-outward[i]);
        const FlipFrame &backToSkills = scene.sliding[8 + i];
        EXPECT_EQ(backToSkills.page, CRSS_PAGE_SKILLS);
        EXPECT_EQ(backToSkills.hofs, back[i]);
        EXPECT_EQ(backToSkills.bg1, (u16)-back[i]);
        EXPECT_EQ(backToSkills.bg0, (u16)-back[i]);
    }
    EXPECT_EQ(scene.finalPage, CRSS_PAGE_SKILLS);
}

TEST_F(PageFlipScene, TheGaugesStandOnTheSkillsPageAndSlideWithIt)
{
    FlipScene scene;
    scene.presses = {{0, DPAD_RIGHT}, {40, DPAD_RIGHT}, {80, DPAD_LEFT}};
    scene.frames = 160;
    RunFlips(scene);
    ASSERT_EQ(scene.sliding.size(), 12u);
    // Info to skills: the gauges wait in their places.
    for (u8 i = 0; i < 4; i++)
    {
        EXPECT_EQ(scene.sliding[i].hpStored, 172);
        EXPECT_EQ(scene.sliding[i].expStored, 156 + 80);
    }
    // Skills to moves: 60 to the right a blank, drawn 60 past the stored
    // place, until past the screen.
    const u16 out[4] = {232, 292, 292, 292};
    for (u8 i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.sliding[4 + i].hpStored, out[i]);
        EXPECT_EQ(scene.sliding[4 + i].hpDrawn, out[i] + 60);
    }
    // Moves to skills: from 240 to the right back into place.
    const u16 in[4] = {352, 292, 232, 172};
    for (u8 i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.sliding[8 + i].hpStored, in[i]);
        EXPECT_EQ(scene.sliding[8 + i].hpDrawn, in[i]);
    }
    EXPECT_EQ(scene.sliding[11].expStored, 156 + 80);
}

}   // namespace
