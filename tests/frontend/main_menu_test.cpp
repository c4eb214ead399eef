// The main menu through the scene harness, with a probe for the player: what
// each load status shows and leads to, the lit rows and the cursor's last
// row (a game-data maximum past the type's rows reads as the last row), the
// hand-overs of A and B, Mystery Gift only when unlocked and its wireless
// message, and the statistics beside Continue.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "critter/critterdex.h"
#include "frontend/elder_speech.h"
#include "frontend/main_menu.h"
#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_menu.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::Text;

constexpr u16 kFlagMysteryGift = 0x839;

// Each frame: the main menu task's step and rows, the lit band, keys from
// `keys`, and the screen it hands over to (recorded, then idled).
struct MenuProbe
{
    int frame = 0;
    std::vector<TaskFunc> steps;
    std::vector<s16> menuTypes;
    std::vector<s16> rows;
    std::vector<u16> win0v;
    std::vector<s16> giftErrorSteps;
    MainCallback exit = nullptr;
    std::function<u16(const MenuProbe &)> keys;
    std::function<void()> atMenu;   // once, on the first frame the menu takes input
    bool atMenuRan = false;
};
MenuProbe sMenu;

bool IsMenuStep(TaskFunc f)
{
    return f == Task_SetWin0BldRegsAndCheckSaveFile || f == Task_SaveErrorStatus_RunPrinterThenWaitButton || f == Task_SetWin0BldRegsNoSaveFileCheck || f == Task_WaitFadeAndPrintMainMenuText || f == Task_PrintMainMenuText || f == Task_WaitDma3AndFadeIn || f == Task_UpdateVisualSelection || f == Task_HandleMenuInput || f == Task_ExecuteMainMenuSelection || f == Task_MysteryGiftError || f == Task_ReturnToTileScreen;
}

void CB1_MenuProbe()
{
    MenuProbe &p = sMenu;
    if (p.frame == 0)
        sq4SoundInit();
    TaskFunc step = nullptr;
    s16 type = -1, row = -1, giftErrorStep = -1;
    for (const Task &t : gTasks)
        if (t.isActive && IsMenuStep(t.func))
        {
            step = t.func;
            type = t.data[0];
            row = t.data[1];
            giftErrorStep = t.data[9];
        }
    p.giftErrorSteps.push_back(giftErrorStep);
    p.steps.push_back(step);
    p.menuTypes.push_back(type);
    p.rows.push_back(row);
    p.win0v.push_back(GetGpuReg(REG_OFFSET_WIN0V));
    if (step == Task_HandleMenuInput && !gPaletteFade.active && !p.atMenuRan && p.atMenu)
    {
        p.atMenuRan = true;
        p.atMenu();
    }
    u16 keys = p.keys ? p.keys(p) : 0;
    if (keys)
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = keys;
    MainCallback cb = gMain.callback2;
    if (cb == CB2_NewGameScene || cb == CB2_ContinueSavedGame || cb == CB2_InitTitleScreen || cb == CB2_InitMysteryGift)
    {
        if (p.exit == nullptr)
            p.exit = cb;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

// The frames since the step last changed to `step`, or -1.
int FramesIn(const MenuProbe &p, TaskFunc step)
{
    int n = 0;
    for (int f = (int)p.steps.size() - 1; f >= 0 && p.steps[f] == step; f--)
        n++;
    return n == 0 ? -1 : n;
}

// Presses each key of the list once, on every 8th frame the menu waits for
// input (or for A on a message).
std::function<u16(const MenuProbe &)> Presses(std::vector<u16> keys)
{
    return [keys](const MenuProbe &p) -> u16 {
        static size_t next;
        if (p.frame == 0)
            next = 0;
        TaskFunc step = p.steps.back();
        bool waiting = step == Task_HandleMenuInput || step == Task_SaveErrorStatus_RunPrinterThenWaitButton || (step == Task_MysteryGiftError && p.giftErrorSteps.back() == 3);
        if (!waiting || gPaletteFade.active || next >= keys.size() || FramesIn(p, step) % 8 != 7)
            return 0;
        return keys[next++];
    };
}

std::vector<orvane_test::SceneFrame> RunMenu(u16 status, std::vector<u16> keys, int frames = 400)
{
    sMenu.frame = 0;
    sMenu.steps.clear();
    sMenu.menuTypes.clear();
    sMenu.rows.clear();
    sMenu.win0v.clear();
    sMenu.giftErrorSteps.clear();
    sMenu.exit = nullptr;
    sMenu.keys = Presses(std::move(keys));
    sMenu.atMenuRan = false;
    gSaveFileStatus = status;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_MenuProbe;
    scene.callback2 = CB2_InitMainMenu;
    scene.frames = frames;
    return orvane_test::RunScene(scene);
}

bool Saw(TaskFunc step)
{
    for (TaskFunc f : sMenu.steps)
        if (f == step)
            return true;
    return false;
}

u16 WinRange(int a, int b)
{
    return (u16)(a << 8 | b);
}

bool SawBand(u16 band)
{
    for (size_t f = 0; f < sMenu.steps.size(); f++)
        if (sMenu.win0v[f] == band)
            return true;
    return false;
}

class MainMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::InstallMainMenuData();
        orvane_test::PlaceSaveBlocksAtOffsetZero();
        memset(gSaveBlock2Ptr, 0, sizeof(SaveBlock2));
        memset(gSaveBlock1Ptr, 0, sizeof(SaveBlock1));
        sMenu.atMenu = nullptr;
        // No font table, whatever an earlier test installed: every text,
        // the save status message too, prints at once, so the keys the runs
        // press reach the message and not its printer.
        SetFontsPointer(nullptr);
    }
};

TEST_F(MainMenu, EachLoadStatusShowsItsMessageAndLeadsOn)
{
    const u16 kMessageBand = WinRange(115, 157);
    struct Case
    {
        u16 status;
        bool message;
        s16 menuType;          // after the message; -1: no menu
        MainCallback afterA;   // after A on the message (or at once) and A on the top row
    };
    const Case cases[] = {
        {SAVE_STATUS_EMPTY, false, -1, CB2_NewGameScene},
        {SAVE_STATUS_OK, false, MAIN_MENU_CONTINUE, CB2_ContinueSavedGame},
        {SAVE_STATUS_CORRUPT, true, -1, CB2_NewGameScene},
        {SAVE_STATUS_NO_FLASH, true, -1, CB2_NewGameScene},
        {SAVE_STATUS_ERROR, true, MAIN_MENU_CONTINUE, CB2_ContinueSavedGame},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status);
        RunMenu(c.status, {A_BUTTON, A_BUTTON});
        EXPECT_EQ(Saw(Task_SaveErrorStatus_RunPrinterThenWaitButton), c.message);
        EXPECT_EQ(SawBand(kMessageBand), c.message);
        EXPECT_EQ(Saw(Task_HandleMenuInput), c.menuType >= 0);
        if (c.menuType >= 0)
        {
            bool sawType = false;
            for (size_t f = 0; f < sMenu.steps.size(); f++)
                sawType |= sMenu.steps[f] == Task_HandleMenuInput && sMenu.menuTypes[f] == c.menuType;
            EXPECT_TRUE(sawType);
        }
        EXPECT_EQ(sMenu.exit, c.afterA);
    }
}

TEST_F(MainMenu, TheCursorLightsItsRowAndStopsAtTheLastRowOfItsType)
{
    // B returns to the title screen; the moves before it light the rows.
    RunMenu(SAVE_STATUS_OK, {DPAD_DOWN, DPAD_DOWN, DPAD_UP, DPAD_UP, DPAD_UP, B_BUTTON});
    EXPECT_TRUE(SawBand(WinRange(2, 94)));
    EXPECT_TRUE(SawBand(WinRange(98, 126)));
    EXPECT_FALSE(SawBand(WinRange(130, 158)));   // no third row without Mystery Gift
    EXPECT_EQ(sMenu.exit, CB2_InitTitleScreen);
    EXPECT_EQ(sMenu.win0v.back(), WinRange(0, 160));

    struct Case
    {
        u8 maxContinue;
        bool mysteryGift;
        s16 lastRow;
    };
    const Case cases[] = {
        {1, false, 1},
        {5, false, 1},   // the game data's maximum past the rows of Continue
        {2, true, 2},
        {0xFF, true, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "maximum " << (int)c.maxContinue << " gift " << c.mysteryGift);
        orvane_test::InstallMainMenuData(0, c.maxContinue, c.mysteryGift ? c.maxContinue : 2);
        memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
        if (c.mysteryGift)
            FlagSet(kFlagMysteryGift);
        RunMenu(SAVE_STATUS_OK, {DPAD_DOWN, DPAD_DOWN, DPAD_DOWN, DPAD_DOWN}, 200);
        s16 maxRow = 0;
        for (s16 r : sMenu.rows)
            maxRow = r > maxRow ? r : maxRow;
        EXPECT_EQ(maxRow, c.lastRow);
        EXPECT_EQ(sMenu.menuTypes.back(), c.mysteryGift ? MAIN_MENU_MYSTERYGIFT : MAIN_MENU_CONTINUE);
    }
}

TEST_F(MainMenu, MysteryGiftWithoutAnAdapterShowsTheWirelessMessageThenTheTitle)
{
    FlagSet(kFlagMysteryGift);
    RunMenu(SAVE_STATUS_OK, {DPAD_DOWN, DPAD_DOWN, A_BUTTON, A_BUTTON}, 500);
    EXPECT_TRUE(Saw(Task_MysteryGiftError));
    EXPECT_TRUE(SawBand(WinRange(115, 157)));
    EXPECT_EQ(sMenu.exit, CB2_InitTitleScreen);
}

// The bytes of window 1's pixels.
std::vector<u8> WindowPixels(u8 windowId)
{
    const Window &w = gWindows[windowId];
    return std::vector<u8>(w.tileData, w.tileData + w.window.width * w.window.height * 32);
}

void PrintRow(u8 y, const std::vector<u8> &label, const std::vector<u8> &value)
{
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, 2, 2, y, sTextColor2, -1, label.data());
    AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, 2, 62, y, sTextColor2, -1, value.data());
}

TEST_F(MainMenu, TheStatisticsBesideContinue)
{
    const std::vector<u8> name = Text("ABCDEFG");
    memcpy(gSaveBlock2Ptr->playerName, Text("ABCDEFGH").data(), 8);   // an eighth letter is not shown
    gSaveBlock2Ptr->playTimeHours = 999;
    gSaveBlock2Ptr->playTimeMinutes = 5;
    struct Case
    {
        bool index;
        std::vector<u16> badges;
        const char *badgeText;
    };
    const Case cases[] = {
        {false, {}, "0K"},
        {true, {0x820, 0x823, 0x827}, "3K"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.badgeText);
        memset(gSaveBlock1Ptr->flags, 0, sizeof(gSaveBlock1Ptr->flags));
        if (c.index)
            FlagSet(0x829);
        for (u16 flag : c.badges)
            FlagSet(flag);
        std::vector<u8> shown, expected;
        sMenu.atMenu = [&]() {
            shown = WindowPixels(MAIN_MENU_WINDOW_CONTINUE);
            FillWindowPixelBuffer(MAIN_MENU_WINDOW_CONTINUE, 0xAA);
            AddTextPrinterParameterized3(MAIN_MENU_WINDOW_CONTINUE, 2, 2, 2, sTextColor1, -1, gText_Continue);
            PrintRow(18, Text("PLAYER"), name);
            PrintRow(34, Text("TIME"), Text({"999", {0xF0}, "05"}));
            if (c.index)
            {
                u16 count = GetVardaCritterdexCount(FLAG_GET_CAUGHT);
                std::vector<u8> value = Text((std::to_string(count) + "H").c_str());
                PrintRow(50, Text("INDEX"), value);
            }
            PrintRow(66, Text("BADGES"), Text(c.badgeText));
            expected = WindowPixels(MAIN_MENU_WINDOW_CONTINUE);
        };
        RunMenu(SAVE_STATUS_OK, {}, 120);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown == expected);
    }
}

// A saved player name of seven bytes that ends in an escape or a control
// code missing its operands: the menu shows the name's letters as it shows
// a name of those letters alone, and nothing past its buffer is read. The
// texts print here, at once, in the test glyphs.
TEST_F(MainMenu, APlayerNameEndingInACodeShowsItsLettersOnly)
{
    SetFontsPointer(gFontInfos);
    const struct
    {
        const char *letters;
        std::vector<u8> ending;
    } cases[] = {
        {"ABCDEF", {EXT_CTRL_CODE_BEGIN}},
        {"ABCDE", {EXT_CTRL_CODE_BEGIN, TEXTCODE_PLAY_SOUND}},
        {"ABCD", {EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1}},
        {"ABCDEF", {PLACEHOLDER_BEGIN}},
        {"ABCDEF", {CHAR_EXTRA_SYMBOL}},
        {"ABCDE", {EXT_CTRL_CODE_BEGIN, TEXTCODE_PLAY_MUSIC}},
    };
    auto shownFor = [&](const std::vector<u8> &name) {
        memset(gSaveBlock2Ptr->playerName, EOS, sizeof(gSaveBlock2Ptr->playerName));
        if (!name.empty())
            memcpy(gSaveBlock2Ptr->playerName, name.data(), name.size());
        std::vector<u8> shown;
        sMenu.atMenu = [&]() { shown = WindowPixels(MAIN_MENU_WINDOW_CONTINUE); };
        RunMenu(SAVE_STATUS_OK, {}, 120);
        return shown;
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.letters);
        std::vector<u8> letters = Text(c.letters);
        letters.pop_back();
        std::vector<u8> name = letters;
        name.insert(name.end(), c.ending.begin(), c.ending.end());
        ASSERT_EQ(name.size(), (size_t)PLAYER_NAME_LENGTH);
        const std::vector<u8> expected = shownFor(letters);
        const std::vector<u8> shown = shownFor(name);
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown == expected);
        EXPECT_FALSE(expected == shownFor({})) << "the name's letters are not printed";
    }
    SetFontsPointer(nullptr);
}

}   // namespace
