// The credits through the scene harness: the opening band and the title
// page's sprites, a staff page fading the text palette alone, WAITBUTTON
// ending on A or after its duration, commands with parameters beyond their
// tables skipped, the creature scenes and the closing pages. A child run
// (this program again) goes through the soft reset at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ending_support.h"
#include "field_world.h"
#include "frontend/credits.h"
#include "frontend_support.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_host.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "test_support.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

// What the field would have set up when its script calls the special.
void StartCreditsFromField()
{
    static const BgTemplate kFieldBg = {.bg = 0, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    static const WindowTemplate kNoWindows[1] = {DUMMY_WIN_TEMPLATE};
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, &kFieldBg, 1);
    InitWindows(kNoWindows);
    ShowBg(0);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1140);
    SetVBlankCallback(VBlankCB_Field);
    SetDefaultFontsPointer();
    FlagSet(CREDITS_FLAG_NO_MAP_NAME);
    DoCredits();
}

// Seen each frame before the credits run (the field's scenes remove the
// first main callback, so the probe runs in the second).
struct CreditsProbe
{
    int frame = 0;
    std::vector<int> step;   // the main step per frame (-1 once ended)
    std::vector<int> commandIndex;
    std::vector<u16> textColor;        // colour 1 of the text palette
    std::vector<u16> characterColor;   // colour 1 of sprite palette 15
    std::vector<u16> bgColor1;         // colour 1 of background palette 0
    int terminate = -1;                // the frame the credits would reset in
    bool whiteFadeAtEnd = false;
    s16 characterX = 0, characterY = 0, groundX = 0, groundY = 0;
    u16 characterColorAtSprite = 0, groundColorAtSprite = 0;
    u16 crySpecies = 0;
    std::vector<int> fieldFrameCounter;   // the credits' counter of field frames
    std::vector<int> panSteps;            // steps the field's pan has taken
    std::vector<int> spriteTask;
    int printedPixels = -1;   // text pixels in the window as a page is copied
    bool flagAtEnd = false;
};
CreditsProbe sProbe;
int sPanSteps;

// The field camera's credits pan, counted.
void CountedCreditsPan(CameraObject *camera)
{
    sPanSteps++;
    CameraCB_CreditsPan(camera);
}

bool ProbeCredits()
{
    CreditsProbe &p = sProbe;
    if (p.frame == 0)
        sq4SoundInit();
    CreditsResources *mgr = sCreditsMgr;
    p.step.push_back(mgr != nullptr ? mgr->mainseqno : -1);
    p.commandIndex.push_back(mgr != nullptr ? mgr->scrcmdidx : -1);
    p.textColor.push_back(gPlttBufferFaded[241]);
    p.characterColor.push_back(gPlttBufferFaded[OBJ_PLTT_OFFSET + 15 * 16 + 1]);
    p.bgColor1.push_back(gPlttBufferFaded[1]);
    if (gMPlay_CritterCry != nullptr && p.crySpecies == 0)
        for (u16 s = 1; s < 30; s++)
            if (PcPtrAt(gCritterCrySongs[0].tone) == &gCryTable[s - 1])
                p.crySpecies = s;
    if (mgr != nullptr && mgr->mainseqno == CREDITSSCENE_PRINT_DELAY && mgr->windowIsActive &&
        gWindows[mgr->windowId].tileData != nullptr)
    {
        const WindowTemplate &w = gWindows[mgr->windowId].window;
        p.printedPixels = 0;
        for (int i = 0; i < w.width * w.height * 32; i++)
            p.printedPixels += gWindows[mgr->windowId].tileData[i] != 0;
    }
    p.fieldFrameCounter.push_back(mgr != nullptr ? mgr->unk_1D : -1);
    if (gFieldCamera.callback == CameraCB_CreditsPan)
        gFieldCamera.callback = CountedCreditsPan;
    p.panSteps.push_back(sPanSteps);
    p.spriteTask.push_back(mgr != nullptr ? mgr->taskId : -1);
    if (mgr != nullptr && mgr->taskId != CREDITS_TASK_NONE)
    {
        const s16 *data = gTasks[mgr->taskId].data;
        p.characterX = gSprites[data[1]].x;
        p.characterY = gSprites[data[1]].y;
        p.groundX = gSprites[data[4]].x;
        p.groundY = gSprites[data[4]].y;
        p.characterColorAtSprite = gPlttBufferFaded[OBJ_PLTT_OFFSET + gSprites[data[1]].oam.paletteNum * 16 + 1];
        p.groundColorAtSprite = gPlttBufferFaded[OBJ_PLTT_OFFSET + gSprites[data[4]].oam.paletteNum * 16 + 1];
    }
    // The reset itself is the child run's to show: here the run stops.
    if (mgr != nullptr && mgr->mainseqno == CREDITSSCENE_TERMINATE && p.terminate < 0)
    {
        p.terminate = p.frame;
        p.whiteFadeAtEnd = gPaletteFade.active && gPaletteFade.blendColor == RGB_WHITE;
        p.flagAtEnd = FlagGet(CREDITS_FLAG_NO_MAP_NAME);
    }
    p.frame++;
    return p.terminate < 0;
}

void CB2_ProbedCredits()
{
    if (sCreditsMgr == nullptr && sProbe.frame == 0)
    {
        ProbeCredits();
        StartCreditsFromField();
        gMain.callback2 = CB2_ProbedCredits;
        return;
    }
    if (ProbeCredits())
        CB2_Credits();
}

std::vector<orvane_test::SceneFrame> RunCredits(int frames, std::vector<u16> keys = {})
{
    sProbe = CreditsProbe{};
    sPanSteps = 0;
    sCreditsMgr = nullptr;   // a record of an earlier run is gone with its heap
    gMPlay_CritterCry = nullptr;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_ProbedCredits;
    scene.frames = frames;
    scene.heldKeys = std::move(keys);
    return orvane_test::RunScene(scene);
}

int FirstFrame(int from, bool (*test)(int frame))
{
    for (int f = from; f < sProbe.frame; f++)
        if (test(f))
            return f;
    return -1;
}

// The frame the script's first command is dispatched in.
int FirstCommandFrame()
{
    return FirstFrame(0, [](int f) { return sProbe.step[f] == CREDITSSCENE_EXEC_CMD; });
}

class Credits : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::InstallCreditsData();
        gSaveBlock2.playerGender = 0;
    }
    // The credits' flag and map-music state are not the next test's.
    void TearDown() override
    {
        FlagClear(CREDITS_FLAG_NO_MAP_NAME);
        gDisableMapMusicChangeOnMapLoad = 0;
        sCreditsMgr = nullptr;
    }
};

TEST_F(Credits, TheBandOpensThenTheTitlePageShowsItsSpritesWithOutOfRangeParametersReadAsZero)
{
    for (u8 gender = 0; gender < 2; gender++)
    {
        SCOPED_TRACE(gender);
        orvane_test::InstallCreditsData();
        gSaveBlock2.playerGender = gender;
        orvane_test::SetCreditsScript({{CREDITSSCRCMD_WAITBUTTON, 0, 1}});
        std::vector<orvane_test::SceneFrame> shown = RunCredits(600);
        ASSERT_GT(sProbe.terminate, 0);
        // The band: a line either side of the middle, one line further each
        // frame until it spans 36-124, the field darkened inside it.
        int open = -1, moved = -1, full = -1;
        for (int f = 0; f < (int)shown.size(); f++)
        {
            if (open < 0 && shown[f].Reg(REG_OFFSET_WIN0V) == 0x4F51)
                open = f;
            if (moved < 0 && shown[f].Reg(REG_OFFSET_WIN0V) == 0x4E52)
                moved = f;
            if (full < 0 && shown[f].Reg(REG_OFFSET_WIN0V) == 0x247C)
                full = f;
        }
        ASSERT_GE(open, 0);
        EXPECT_GT(moved, open);
        EXPECT_EQ(full - moved, 42) << "43 frames of moving";
        EXPECT_EQ(shown[full].Reg(REG_OFFSET_WIN0H), 0x00F0);
        EXPECT_EQ(shown[full].Reg(REG_OFFSET_WININ), 0x1F3F);
        EXPECT_EQ(shown[full].Reg(REG_OFFSET_WINOUT), 0x000E);
        EXPECT_EQ(shown[full].Reg(REG_OFFSET_BLDCNT), 0x00CE);
        EXPECT_EQ(shown[full].Reg(REG_OFFSET_BLDALPHA), 0x0410);
        EXPECT_EQ(shown[full].Reg(REG_OFFSET_BLDY), 10);
        EXPECT_EQ(shown[full].Color(255), RGB_BLACK);
        EXPECT_EQ(shown[full].Color(241), orvane_test::kCreditsTextColor);
        // Row 0 holds a character, ground and movement beyond their kinds:
        // the player by gender, running grass, standing still at (208, 80).
        EXPECT_EQ(sProbe.characterX, 208);
        EXPECT_EQ(sProbe.characterY, 80);
        EXPECT_EQ(sProbe.groundX, 208);
        EXPECT_EQ(sProbe.groundY, 118);
        EXPECT_EQ(sProbe.characterColorAtSprite, orvane_test::kCreditsCharacterColor + gender);
        EXPECT_EQ(sProbe.groundColorAtSprite, orvane_test::kCreditsGroundColor);
        // The title page's 100 + 360 frames pass before the script starts.
        EXPECT_GT(FirstCommandFrame() - full, 460);
        EXPECT_LT(FirstCommandFrame() - full, 470);
    }
}

TEST_F(Credits, AStaffPageFadesTheTextPaletteAloneOutAndBackIn)
{
    orvane_test::SetCreditsScript({{CREDITSSCRCMD_PRINT, 0, 40}, {CREDITSSCRCMD_WAITBUTTON, 0, 1}});
    RunCredits(700);
    int start = FirstCommandFrame();
    ASSERT_GT(sProbe.terminate, 0);
    ASSERT_GT(start, 0);
    int black = FirstFrame(start, [](int f) { return sProbe.textColor[f] == RGB_BLACK; });
    ASSERT_GT(black, start);
    int back = FirstFrame(black, [](int f) { return sProbe.textColor[f] == orvane_test::kCreditsTextColor; });
    ASSERT_GT(back, black);
    // 16 levels out, a frame each; the page is printed in the dark; 16 back.
    int lastBlack = back - 1;
    while (sProbe.textColor[lastBlack] != RGB_BLACK)
        lastBlack--;
    EXPECT_EQ(black - start, 16);
    EXPECT_NEAR(back - lastBlack, 16, 1);
    for (int f = start; f < back; f++)
        EXPECT_EQ(sProbe.characterColor[f], orvane_test::kCreditsCharacterColor) << f;
    // The page's duration follows its fade-in.
    int next = FirstFrame(start, [](int f) { return sProbe.commandIndex[f] == 1; });
    EXPECT_GT(sProbe.terminate - next, 40);
}

TEST_F(Credits, WaitButtonEndsOnAOrAfterItsDurationThenFadesToWhite)
{
    struct Case
    {
        const char *name;
        int pressAfter;   // frames after the wait began; -1 none
        int endsAfter;    // frames from the wait's first frame to the reset frame
    };
    const Case cases[] = {
        {"no key: its duration", -1, 30},
        {"A at once", 0, 1},
        {"A later", 12, 13},
    };
    // The frame the wait begins in, from a first run without keys.
    orvane_test::SetCreditsScript({{CREDITSSCRCMD_WAITBUTTON, 0, 30}});
    RunCredits(600);
    int wait = FirstFrame(0, [](int f) { return sProbe.step[f] == CREDITSSCENE_WAITBUTTON; });
    ASSERT_GT(wait, 0);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<u16> keys(wait + 60, 0);
        if (c.pressAfter >= 0)
            keys[wait + c.pressAfter] = A_BUTTON;
        RunCredits(wait + 60, keys);
        ASSERT_GT(sProbe.terminate, 0);
        EXPECT_EQ(sProbe.terminate - wait, c.endsAfter);
        EXPECT_TRUE(sProbe.whiteFadeAtEnd);
        EXPECT_TRUE(sProbe.flagAtEnd) << "cleared only as the game resets";
    }
}

TEST_F(Credits, CommandsBeyondTheirTablesAreSkippedAfterTheirDuration)
{
    struct Case
    {
        const char *name;
        CreditsScrcmd command;
    };
    const Case cases[] = {
        {"unknown command", {9, 0, 7}},
        {"PRINT 43", {CREDITSSCRCMD_PRINT, 43, 7}},
        {"MAPNEXT 13", {CREDITSSCRCMD_MAPNEXT, 13, 7}},
        {"MAP 13", {CREDITSSCRCMD_MAP, 13, 7}},
        {"CRITTER 4", {CREDITSSCRCMD_CRITTER, 4, 7}},
        {"THEENDGFX 2", {CREDITSSCRCMD_THEENDGFX, 2, 7}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        orvane_test::InstallCreditsData();
        orvane_test::SetCreditsScript({c.command, {CREDITSSCRCMD_WAITBUTTON, 0, 1}});
        RunCredits(600);
        ASSERT_GT(sProbe.terminate, 0);
        int skipped = FirstFrame(0, [](int f) { return sProbe.commandIndex[f] == 1 && sProbe.step[f] >= 0; });
        int wait = FirstFrame(0, [](int f) { return sProbe.step[f] == CREDITSSCENE_WAITBUTTON; });
        EXPECT_EQ(wait - skipped, 7 + 1);
        for (int f = skipped; f < wait; f++)
            EXPECT_EQ(sProbe.step[f], CREDITSSCENE_EXEC_CMD) << f;
        EXPECT_EQ(sProbe.characterColor[wait], orvane_test::kCreditsCharacterColor) << "nothing faded";
    }
}

TEST_F(Credits, AScriptWithoutAnEndEndsAsATimedOutWait)
{
    CreditsScrcmd skip = {9, 0, 0};
    for (CreditsScrcmd &c : sCreditsScript)
        c = skip;
    RunCredits(900);
    ASSERT_GT(sProbe.terminate, 0);
    EXPECT_TRUE(sProbe.whiteFadeAtEnd);
    EXPECT_EQ(sProbe.commandIndex[sProbe.terminate], CREDITS_SCRIPT_CAPACITY);
}

TEST_F(Credits, EachCreatureSceneShowsItsBallColoursAndPlaysItsSpeciesCry)
{
    const u16 species[CREDITS_CRITTER_SCENES] = {6, 3, 9, 25};
    for (u8 scene = 0; scene < CREDITS_CRITTER_SCENES; scene++)
    {
        SCOPED_TRACE(scene);
        orvane_test::InstallCreditsData();
        orvane_test::SetCreditsScript({{CREDITSSCRCMD_CRITTER, scene, 0}, {CREDITSSCRCMD_WAITBUTTON, 0, 1}});
        RunCredits(1000);
        ASSERT_GT(sProbe.terminate, 0) << "the scene ends and the script goes on";
        EXPECT_EQ(GetCreditsCritterSpecies(scene), species[scene]);
        EXPECT_EQ(sProbe.crySpecies, species[scene]);
        int shown = FirstFrame(0, [](int f) { return sProbe.step[f] == CREDITSSCENE_CRITTER_SHOW; });
        ASSERT_GT(shown, 0);
        int ball = FirstFrame(shown, [](int f) {
            return (sProbe.bgColor1[f] & 0x7FF0) == (orvane_test::kCreditsBallColor & 0x7FF0);
        });
        EXPECT_GT(ball, shown);
        EXPECT_EQ(sProbe.bgColor1[ball], orvane_test::kCreditsBallColor + scene);
    }
    EXPECT_EQ(GetCreditsCritterSpecies(4), 0);
}

TEST_F(Credits, TheRightsPageFadesInAndTheEndIsShownAtOnce)
{
    for (u8 page = 0; page < CREDITS_CLOSING_PAGES; page++)
    {
        SCOPED_TRACE(page);
        orvane_test::InstallCreditsData();
        orvane_test::SetCreditsScript({{CREDITSSCRCMD_THEENDGFX, page, 0}, {CREDITSSCRCMD_WAITBUTTON, 0, 1}});
        RunCredits(800);
        ASSERT_GT(sProbe.terminate, 0);
        int shown = FirstFrame(0, [](int f) { return sProbe.step[f] == CREDITSSCENE_THEEND_SHOW; });
        ASSERT_GT(shown, 0);
        const u16 target = (u16)(orvane_test::kCreditsPageColor + page);
        int between = 0;
        for (int f = shown; f < sProbe.terminate; f++)
            if (sProbe.bgColor1[f] != RGB_BLACK && sProbe.bgColor1[f] != target)
                between++;
        if (page == 0)
            EXPECT_GE(between, 8) << "a fade in from black";
        else
            EXPECT_EQ(between, 0);
        EXPECT_EQ(sProbe.bgColor1[sProbe.terminate - 1], target);
    }
}

TEST_F(Credits, AFieldSceneRunsTheFieldOnOddFramesAndASecondMapKeepsTheSprite)
{
    field_world::InstallFieldWorld();
    // The scenes' maps 1 and 2 of the credits' group are the world's B and C.
    gMapGroups[3] = gMapGroups[field_world::kGroup];
    gMapGroupSizes[3] = gMapGroupSizes[field_world::kGroup];
    orvane_test::InstallCreditsData();
    orvane_test::SetCreditsScript({{CREDITSSCRCMD_MAP, 1, 40},
                                   {CREDITSSCRCMD_PRINT, 2, 10},
                                   {CREDITSSCRCMD_MAP, 2, 20},
                                   {CREDITSSCRCMD_WAITBUTTON, 0, 1}});
    RunCredits(900);
    ASSERT_GT(sProbe.terminate, 0);
    int loaded = FirstFrame(0, [](int f) { return sProbe.commandIndex[f] == 1 && sProbe.step[f] == CREDITSSCENE_EXEC_CMD; });
    ASSERT_GT(loaded, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN0V), 0x247C) << "the band over the field";
    // In the command and page steps over the field, the counter goes up
    // each frame and the field (its pan) steps only when it was odd.
    int fieldFrames = 0;
    for (int f = loaded; f + 1 < sProbe.terminate; f++)
    {
        auto overField = [](int step) { return step >= CREDITSSCENE_EXEC_CMD && step <= CREDITSSCENE_PRINT_DELAY; };
        if (!overField(sProbe.step[f]) || !overField(sProbe.step[f + 1]))
            continue;
        EXPECT_EQ((u8)(sProbe.fieldFrameCounter[f + 1] - sProbe.fieldFrameCounter[f]), 1) << f;
        bool panned = sProbe.panSteps[f + 1] != sProbe.panSteps[f];
        EXPECT_EQ(panned, (sProbe.fieldFrameCounter[f] & 1) != 0) << f;
        fieldFrames += panned;
    }
    EXPECT_GT(fieldFrames, 30);
    EXPECT_GT(sProbe.printedPixels, 0) << "the page is printed in the band's window";
    // One sprite task from the first MAP to the end: the second kept it.
    u8 task = (u8)sProbe.spriteTask[loaded];
    EXPECT_NE(task, CREDITS_TASK_NONE);
    for (int f = loaded; f < sProbe.terminate; f++)
        EXPECT_EQ(sProbe.spriteTask[f], task) << f;
    // Scene 1 takes row 1 ({0, 0, 0}): the player on running grass at (208, 80).
    EXPECT_EQ(sProbe.characterX, 208);
    EXPECT_EQ(sProbe.characterY, 80);
}

// --- The soft reset, in a child run ---

void RunCreditsChild(void *)
{
    REG_DISPCNT = 0x0080;
    InitGpuRegManager();
    InitKeys();
    InitIntrHandlers();
    sq4SoundInit();
    ClearDma3Requests();
    ResetBgs();
    InitHeap(gHeap, HEAP_SIZE);
    SetDefaultFontsPointer();
    orvane_test::InstallCreditsData();
    orvane_test::SetCreditsScript({{CREDITSSCRCMD_WAITBUTTON, 0, 3}});
    std::string folder = getenv("ORVANE_CREDITS_DIR");
    SetMainCallback2(StartCreditsFromField);
    bool whiteSeen = false;
    for (u32 frame = 0;; frame++)
    {
        WriteFile(folder + "/frame", std::to_string(frame));
        REG_KEYINPUT = KEYS_MASK;
        ReadKeys();
        CallCallbacks();
        if (!whiteSeen && sCreditsMgr != nullptr && sCreditsMgr->mainseqno == CREDITSSCENE_TERMINATE)
        {
            whiteSeen = true;
            WriteFile(folder + "/white", std::to_string(frame));
        }
        WaitForVBlank();
    }
}

TEST(CreditsChild, Run)
{
    const char *dir = getenv("ORVANE_CREDITS_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the credits reset test";
    std::string folder = dir;
    if (std::filesystem::exists(folder + "/stage"))
    {
        WriteFile(folder + "/restarted", "yes");
        return;
    }
    WriteFile(folder + "/stage", "started");
    ASSERT_EQ(PcSaveSetPath((folder + "/kestrel.sav").c_str()), 1);
    PcOptionsReset(&gPcRun);
    gPcRun.headless = true;
    quit_requested = 0;
    ASSERT_TRUE(orvane_test::RunGameFiber(RunCreditsChild, 1000));
    WriteFile(folder + "/ended", "no reset");
}

TEST(CreditsReset, TheGameRestartsOneFrameAfterTheFadeToWhite)
{
    TempDir tmp;
    auto r = orvane_test::RunProcess(
        {"/usr/bin/env", "ORVANE_CREDITS_DIR=" + tmp.path(), SelfPath(), "--gtest_filter=CreditsChild.Run"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadFile(tmp.file("restarted")), "yes") << r.output;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("ended"))) << r.output;
    ASSERT_TRUE(std::filesystem::exists(tmp.file("white"))) << r.output;
    EXPECT_EQ(std::stoi(ReadFile(tmp.file("frame"))), std::stoi(ReadFile(tmp.file("white"))) + 1);
}

}   // namespace
