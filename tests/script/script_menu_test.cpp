// Tests of the script menus driven by key scripts on screen: scripts that
// open lists, grids, the yes/no box, the ferry and PC menus, run through the
// host's frame loop with the keys a player presses, and what each frame
// answered and showed.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/field_message_box.h"
#include "gfx/gpu_regs.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "script_support.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"
#include "window_support.h"

using namespace orvane_test;

namespace {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Window 0 is the message window the descriptions go to, its tiles clear of
// the menus' (from tile 56 on).
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 0x180}, DUMMY_WIN_TEMPLATE};
constexpr u16 kDisplayBg0 = 0x0100;
constexpr u16 kGlyphColour = 15 * 16 + 2;   // the text colour of the menus' palette
constexpr int kFrames = 24;
constexpr u16 kVarResult = 0x800D;   // gSpecialVar_Result

template <size_t N>
void SetText(u8 (&object)[N], const char *ascii)
{
    std::vector<u8> text = Text(ascii);
    ASSERT_LE(text.size(), N);
    memset(object, EOS, N);
    memcpy(object, text.data(), text.size());
}

void SetText(const u8 *object, size_t capacity, const char *ascii)
{
    std::vector<u8> text = Text(ascii);
    ASSERT_LE(text.size(), capacity);
    u8 *p = const_cast<u8 *>(object);
    memset(p, EOS, capacity);
    memcpy(p, text.data(), text.size());
}

// What the scene's script and menus did, frame by frame.
struct MenuScene
{
    PcAddr start = 0;
    void (*open)() = nullptr;   // what a special would open as the script starts
    std::vector<u16> result;    // gSpecialVar_Result after the frame
    std::vector<u16> done;      // 0x8001 after the frame: the script went on
    std::vector<int> tasks;
    std::vector<bool> selectSound;   // sound 5 has played by the end of the frame
    int menuWindow = WINDOW_NONE;    // the last window the menu opened
    WindowTemplate menuTemplate{};
};
MenuScene sScene;

void CB2_MenuScene()
{
    if (gMain.state++ == 0)
    {
        SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1));
        LoadStdWindowFrameGfx();
        for (int i = 0; i < 512; i++)
            reinterpret_cast<u16 *>(gPcPltt)[i] = (u16)i;   // every colour its own
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        InitFieldMessageBox();
        PutWindowTilemap(0);
        CopyWindowToVram(0, COPYWIN_FULL);
        ShowBg(0);
        SetGpuReg(REG_OFFSET_DISPCNT, kDisplayBg0);
        if (sScene.open != nullptr)
            sScene.open();
        ScriptContext_SetupScriptAt(sScene.start);
    }
    ScriptContext_RunScript();
    RunTasks();
    RunTextPrinters();
    DoScheduledBgTilemapCopiesToVram();
    for (int id = WINDOWS_MAX - 1; id > 0; id--)
        if (gWindows[id].window.bg != 0xFF)
        {
            sScene.menuWindow = id;
            sScene.menuTemplate = gWindows[id].window;
            break;
        }
    sScene.result.push_back(gSpecialVar_Result);
    sScene.done.push_back(gSpecialVar_0x8001);
    sScene.tasks.push_back(GetTaskCount());
    sScene.selectSound.push_back(SelectSoundPlayed());
}

class ScriptMenuSceneTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        InstallFrameAndMenuData();
        ArmSelectSound();
        gSaveBlock2Ptr->optionsTextSpeed = 0;
        memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
        for (u8 list : {0, 2, 39, 40, 47, 50})
        {
            const MultichoiceListStruct *entry = GetMultichoiceList(list);
            for (u8 i = 0; i < entry->count; i++)
                SetText(entry->list[i].text, MULTICHOICE_TEXT_CAPACITY, "RED");
        }
        SetText(sDescription_CableClub_Trade, "TRADE");
        SetText(sDescription_WirelessCenter_Trade, "TRADEX");
        SetText(gText_SomeoneSPc, "SOMEONE");
        SetText(gText_TobinSPc, "TOB");
        SetText(gText_SPc, "MY");
        SetText(gText_ProfElderSPc, "ELDER");
        SetText(gText_HallOfFame_2, "FAME");
        SetText(gText_LogOff, "OFF");
        SetText(gText_Other, "OTHERS");
        SetText(gOtherText_Exit, "EXIT");
        for (int i = 0; i < WAVEHORSE_DEST_COUNT; i++)
            SetText(sWavehorseDestStrings[i], SCRIPT_MENU_TEXT_CAPACITY, "PORT");
    }

    // Runs a script that begins with its menu command, then records the
    // answer in 0x8002 and sets 0x8001 to 7.
    std::vector<SceneFrame> Run(void (*menuCommand)(ScriptAsm *), const std::map<int, u16> &keys,
                                void (*open)() = nullptr)
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        menuCommand(a);
        SA_copyvar(a, 0x8002, kVarResult);
        SA_setvar(a, 0x8001, 7);
        SA_end(a);
        Finish();
        sScene = MenuScene{};
        sScene.start = At("start");
        sScene.open = open;
        // The harness starts from a fresh heap: nothing of the fixture's may stay in it.
        FreeAllWindowBuffers();
        SceneOptions scene;
        scene.callback2 = CB2_MenuScene;
        scene.frames = kFrames;
        scene.heldKeys.assign(kFrames, 0);
        for (auto [frame, held] : keys)
            scene.heldKeys[frame] = held;
        std::vector<SceneFrame> shown = RunScene(scene);
        EXPECT_EQ(shown.size(), (size_t)kFrames);
        EXPECT_EQ(sScene.result.size(), (size_t)kFrames);
        return shown;
    }

    // The first frame whose answer is not "open"; -1 for none.
    static int AnsweredAt()
    {
        for (size_t f = 0; f < sScene.result.size(); f++)
            if (sScene.result[f] != SCRIPT_MENU_RESULT_OPEN)
                return (int)f;
        return -1;
    }
    static int DoneAt()
    {
        for (size_t f = 0; f < sScene.done.size(); f++)
            if (sScene.done[f] == 7)
                return (int)f;
        return -1;
    }
    // Pixels of a colour in a rectangle of a frame.
    static int PixelsOf(const SceneFrame &frame, u16 colour, int x0, int y0, int x1, int y1)
    {
        u32 pixel = PcColorToPixel(colour);
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += frame.Pixel(x, y) == pixel;
        return n;
    }
};

// --- Menus opened by script commands ---

enum MenuKind
{
    MENU_LIST,
    MENU_LIST_DEFAULT,
    MENU_GRID,
    MENU_YES_NO,
};

struct KeyMenuCase
{
    const char *what;
    MenuKind kind;
    u8 list;
    u8 ignoreB;
    u8 extra;   // the default item, or the grid's columns
    std::map<int, u16> keys;
    u16 answer;
    int answeredAt;     // frame
    int soundFrame;     // the frame whose sound is checked; -1 none
    bool selectSound;   // sound 5 has played by then
};

const KeyMenuCase *sCase;

void MenuCommand(ScriptAsm *a)
{
    switch (sCase->kind)
    {
    case MENU_LIST: SA_multichoice(a, 0, 0, sCase->list, sCase->ignoreB); break;
    case MENU_LIST_DEFAULT: SA_multichoicedefault(a, 0, 0, sCase->list, sCase->extra, sCase->ignoreB); break;
    case MENU_GRID: SA_multichoicegrid(a, 0, 0, sCase->list, sCase->extra, sCase->ignoreB); break;
    case MENU_YES_NO: SA_yesnobox(a, 0, 0); break;
    }
}

TEST_F(ScriptMenuSceneTest, KeyScriptsGetTheirAnswersFromTheMenus)
{
    const KeyMenuCase cases[] = {
        {"list: down, A", MENU_LIST, 0, 0, 0, {{1, DPAD_DOWN}, {3, A_BUTTON}}, 1, 3, -1, false},
        {"list: B cancels with the select sound", MENU_LIST, 0, 0, 0, {{2, B_BUTTON}}, 127, 2, 2, true},
        {"list with ignoreB: B does nothing", MENU_LIST, 0, 1, 0, {{2, B_BUTTON}, {6, A_BUTTON}}, 0, 6, 2, false},
        {"list without description: no wait", MENU_LIST, 40, 0, 0, {{0, A_BUTTON}}, 0, 0, -1, false},
        {"described list: A in the 12th frame is lost", MENU_LIST, 39, 0, 0, {{11, A_BUTTON}, {20, A_BUTTON}}, 0, 20, 11, false},
        {"described list: A after 12 frames", MENU_LIST, 39, 0, 0, {{12, A_BUTTON}}, 0, 12, -1, false},
        {"described list 47: A in the 12th frame is lost", MENU_LIST, 47, 0, 0, {{11, A_BUTTON}, {20, A_BUTTON}}, 0, 20, -1, false},
        {"described list 47: A after 12 frames", MENU_LIST, 47, 0, 0, {{12, A_BUTTON}}, 0, 12, -1, false},
        {"described list 50: A in the 12th frame is lost", MENU_LIST, 50, 0, 0, {{11, A_BUTTON}, {20, A_BUTTON}}, 0, 20, -1, false},
        {"described list 50: A after 12 frames", MENU_LIST, 50, 0, 0, {{12, A_BUTTON}}, 0, 12, -1, false},
        {"default past the items: the last one", MENU_LIST_DEFAULT, 2, 0, 9, {{0, A_BUTTON}}, 3, 0, -1, false},
        {"list 68: no menu", MENU_LIST, 68, 0, 0, {{0, A_BUTTON}}, 127, 0, 0, false},
        {"grid of 0 columns: no menu", MENU_GRID, 2, 0, 0, {{0, A_BUTTON}}, 127, 0, 0, false},
        {"grid: right, A", MENU_GRID, 2, 0, 2, {{1, DPAD_RIGHT}, {3, A_BUTTON}}, 1, 3, -1, false},
        {"grid with ignoreB: B does nothing", MENU_GRID, 2, 1, 2, {{1, B_BUTTON}, {3, A_BUTTON}}, 0, 3, 1, false},
        {"grid: B cancels", MENU_GRID, 2, 0, 2, {{1, B_BUTTON}}, 127, 1, 1, true},
        {"yes/no: A in the 5th frame is lost", MENU_YES_NO, 0, 0, 0, {{4, A_BUTTON}, {20, A_BUTTON}}, 1, 20, 4, false},
        {"yes/no: A after 5 frames", MENU_YES_NO, 0, 0, 0, {{5, A_BUTTON}}, 1, 5, -1, false},
        {"yes/no: B", MENU_YES_NO, 0, 0, 0, {{5, B_BUTTON}}, 0, 5, 5, true},
        {"yes/no: down, A", MENU_YES_NO, 0, 0, 0, {{5, DPAD_DOWN}, {7, A_BUTTON}}, 0, 7, -1, false},
    };
    for (const KeyMenuCase &c : cases)
    {
        SetUp();
        sCase = &c;
        Run(MenuCommand, c.keys);
        EXPECT_EQ(AnsweredAt(), c.answeredAt) << c.what;
        EXPECT_EQ(gSpecialVar_0x8002, c.answer) << c.what;
        // The script goes on the frame after the answer; without a menu at once.
        bool opened = c.list < MULTICHOICE_LIST_COUNT && !(c.kind == MENU_GRID && c.extra == 0);
        EXPECT_EQ(DoneAt(), opened ? c.answeredAt + 1 : 0) << c.what;
        if (c.soundFrame >= 0)
        {
            EXPECT_EQ(sScene.selectSound[c.soundFrame], c.selectSound) << c.what;
        }
        EXPECT_EQ(sScene.tasks.back(), 0) << c.what;
        TearDown();
    }
    SetUp();
}

TEST_F(ScriptMenuSceneTest, ASecondYesNoWhileOneIsOpenAnswersNoAndTheScriptGoesOn)
{
    Run([](ScriptAsm *a) { SA_yesnobox(a, 0, 0); }, {}, [] { ScriptMenu_YesNo(); });
    EXPECT_EQ(gSpecialVar_0x8002, 0);
    EXPECT_EQ(DoneAt(), 0);
    EXPECT_EQ(sScene.tasks.back(), 1);   // the first box still waits
}

TEST_F(ScriptMenuSceneTest, AFourItemListAtLeft27EndsInsideColumn29OnScreen)
{
    std::vector<SceneFrame> shown =
        Run([](ScriptAsm *a) { SA_multichoice(a, 27, 0, 2, 0); }, {{8, DPAD_UP}, {10, A_BUTTON}});
    EXPECT_EQ(gSpecialVar_0x8002, 3);   // up from the first item wraps to the last
    const WindowTemplate &w = sScene.menuTemplate;
    EXPECT_EQ(w.tilemapLeft + w.width, 29);
    EXPECT_EQ(w.height, 7);
    // Open: the items' text lies inside the window's columns, the frame's
    // right edge in column 29, the last on screen.
    const SceneFrame &open = shown[4];
    int inside = PixelsOf(open, kGlyphColour, w.tilemapLeft * 8, 8, 29 * 8, 8 + 7 * 8);
    EXPECT_EQ(inside, 4 * 3 + 1);   // four items of three letters and the cursor
    EXPECT_EQ(PixelsOf(open, kGlyphColour, 0, 0, w.tilemapLeft * 8, 160), 0);
    u32 backdrop = PcColorToPixel(0);
    int edge = 0;
    for (int y = 0; y < 9 * 8; y++)
        for (int x = 29 * 8; x < 30 * 8; x++)
            edge += open.Pixel(x, y) != backdrop;
    EXPECT_GT(edge, 0);
    // Answered: the window and its frame are gone.
    const SceneFrame &closed = shown.back();
    edge = 0;
    for (int y = 0; y < 9 * 8; y++)
        for (int x = (w.tilemapLeft - 1) * 8; x < 30 * 8; x++)
            edge += closed.Pixel(x, y) != backdrop;
    EXPECT_EQ(edge, 0);
}

TEST_F(ScriptMenuSceneTest, ADescribedListShowsTheCursorsDescriptionInTheMessageWindow)
{
    // The first item's description: TRADE (5 letters) for list 39, TRADEX
    // (6) for the two wireless lists, none for other lists.
    const std::pair<u8, int> lists[] = {{39, 5}, {47, 6}, {50, 6}, {40, 0}};
    for (auto [list, letters] : lists)
    {
        SetUp();
        const KeyMenuCase c = {"", MENU_LIST, list, 0, 0, {}, 0, 0, -1, false};
        sCase = &c;
        std::vector<SceneFrame> shown = Run(MenuCommand, {});
        // The message window's area (tiles (2, 15), 26 x 4): TRADE's five letters.
        EXPECT_EQ(PixelsOf(shown[3], kGlyphColour, 16, 120, 224, 152), letters) << (int)list;
        TearDown();
    }
    // Down once the wait is over: the second item's description.
    SetUp();
    SetText(sDescription_CableClub_Battle, "BAT");
    const KeyMenuCase c = {"", MENU_LIST, 39, 0, 0, {}, 0, 0, -1, false};
    sCase = &c;
    std::vector<SceneFrame> shown = Run(MenuCommand, {{13, DPAD_DOWN}});
    EXPECT_EQ(PixelsOf(shown[12], kGlyphColour, 16, 120, 224, 152), 5);
    EXPECT_EQ(PixelsOf(shown[16], kGlyphColour, 16, 120, 224, 152), 3);
}

// --- Menus opened by specials ---

struct FerryCase
{
    u16 page;
    u16 current;
    std::map<int, u16> keys;
    u16 answer;
    u8 destination;
    u8 windowTop;
    u8 windowHeight;
};
const FerryCase *sFerry;

void OpenFerry()
{
    gSpecialVar_0x8004 = sFerry->current;
    gSpecialVar_0x8005 = sFerry->page;
    DrawWavehorseDestinationMenu();
}

TEST_F(ScriptMenuSceneTest, TheFerryMenuAnswersThroughTheScriptsWait)
{
    const FerryCase cases[] = {
        // Page 0 from 2 lists 0, 1, 3, 4: the third row is destination 3.
        {0, 2, {{1, DPAD_DOWN}, {3, DPAD_DOWN}, {5, A_BUTTON}}, 2, 3, 1, 12},
        {0, 2, {{1, DPAD_UP}, {3, A_BUTTON}}, 5, SCRIPT_MENU_RESULT_CANCEL, 1, 12},   // wraps to exit
        {0, 2, {{2, B_BUTTON}}, SCRIPT_MENU_RESULT_CANCEL, SCRIPT_MENU_RESULT_CANCEL, 1, 12},
        {1, 3, {{2, A_BUTTON}}, 0, 5, 3, 10},
        {1, 6, {{1, DPAD_DOWN}, {3, DPAD_DOWN}, {5, DPAD_DOWN}, {7, A_BUTTON}}, 3, WAVEHORSE_DEST_OTHER, 3, 10},
    };
    for (const FerryCase &c : cases)
    {
        SetUp();
        sFerry = &c;
        Run([](ScriptAsm *a) { SA_waitstate(a); }, c.keys, OpenFerry);
        EXPECT_EQ(gSpecialVar_0x8002, c.answer) << c.page << " " << c.current;
        EXPECT_EQ(DoneAt(), AnsweredAt() + 1) << c.page << " " << c.current;
        EXPECT_EQ(GetSelectedWavehorseDestination(), c.destination) << c.page << " " << c.current;
        EXPECT_EQ(sScene.menuTemplate.tilemapLeft, 18);
        EXPECT_EQ(sScene.menuTemplate.tilemapTop, c.windowTop);
        EXPECT_EQ(sScene.menuTemplate.height, c.windowHeight);
        TearDown();
    }
    SetUp();
}

struct PcMenuKeysCase
{
    u16 flag;   // 0: none
    u16 answerAfterUp;
};

void OpenPcMenu()
{
    CreatePCMenu();
}

TEST_F(ScriptMenuSceneTest, ThePcMenuHasItsRowsByTheFlags)
{
    // Up from the first row: three rows do not wrap; four and five wrap to
    // the log-off row.
    const PcMenuKeysCase cases[] = {{0, 0}, {0x829, 3}, {0x82C, 4}};
    for (const PcMenuKeysCase &c : cases)
    {
        SetUp();
        if (c.flag != 0)
            FlagSet(c.flag);
        std::vector<SceneFrame> shown = Run([](ScriptAsm *a) { SA_waitstate(a); }, {{1, DPAD_UP}, {3, A_BUTTON}}, OpenPcMenu);
        EXPECT_EQ(gSpecialVar_0x8002, c.answerAfterUp) << c.flag;
        EXPECT_EQ(DoneAt(), 4) << c.flag;
        EXPECT_EQ(sScene.menuTemplate.tilemapLeft, 1) << c.flag;
        TearDown();
    }
    // The storage PC's row names its owner once the flag is set: SOMEONE
    // (7 letters) or TOB (3) in the first row.
    for (bool met : {false, true})
    {
        SetUp();
        if (met)
            FlagSet(0x834);
        std::vector<SceneFrame> shown = Run([](ScriptAsm *a) { SA_waitstate(a); }, {{3, B_BUTTON}}, OpenPcMenu);
        EXPECT_EQ(gSpecialVar_0x8002, 127) << met;
        EXPECT_EQ(PixelsOf(shown[1], kGlyphColour, 8 + 8, 8, 8 + 14 * 8, 8 + 16), met ? 3 : 7) << met;
        TearDown();
    }
    SetUp();
}

}   // namespace
