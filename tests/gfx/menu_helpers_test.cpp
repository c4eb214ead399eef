// Menu helpers: the quantity changed by the direction pad, L and R as page
// keys, the message that hands its task on, the yes/no prompt's callbacks,
// the hold-item and mail rules and the link-busy checks.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/mail_data.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "window_support.h"
#include "field_link_state.h"

namespace {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Window 0 covers 26 x 4 tiles from column 2, row 15, and uses tiles 1 to 104. The yes/no window's
// 24 tiles start at 200, so the two never share tile memory.
const WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 1}, DUMMY_WIN_TEMPLATE};
const WindowTemplate kYesNoWindow = {0, 20, 8, 6, 4, 14, 200};

// Gives each test one text layer with window 0 open, the location cleared, no keys held and no
// link. Tests count on exactly that one window when they check how many are active.
class MenuHelpers : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes googletest skip the test body but still run TearDown, so
        // TearDown has to cope with a screen that was only partly set up.
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kWindows));
        gSaveBlock1Ptr = &gSaveBlock1;
        // In this mode L and R are not page keys; the test for them sets the mode case by case.
        gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_HELP;
        gSaveBlock1Ptr->location = WarpData{};
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        gReceivedRemoteLinkPlayers = 0;
        orvane_test::SetFieldLinkRoom(false);
        orvane_test::ArmSelectSound();
    }
    void TearDown() override
    {
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        gReceivedRemoteLinkPlayers = 0;
        orvane_test::SetFieldLinkRoom(false);
        // Printers, tasks and queued DMA copies can all refer to window pixels, so they are
        // stopped before the buffers are freed.
        DeactivateAllTextPrinters();
        ResetTasks();
        ClearDma3Requests();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
        orvane_test::ResetSoundDriver();
    }
};

// Up and Down step by 1 and wrap (99 goes to 1), while Left and Right step by 10 and stop at the
// ends: 5 - 10 gives 1, 95 + 10 gives 99. Two directions together do nothing, other buttons are
// ignored, and a maximum of 0 leaves the value alone.
TEST_F(MenuHelpers, TheQuantityFollowsTheDirectionPad)
{
    struct Case
    {
        s16 value;
        u16 qmax;
        u16 keys;
        // The return value means that the number really differs: with a maximum of 1, Up wraps
        // from 1 to 1 and counts as no change.
        bool changed;
        s16 after;
    } cases[] = {
        {1, 1, DPAD_UP, false, 1},
        {1, 1, DPAD_DOWN, false, 1},
        {5, 99, DPAD_LEFT, true, 1},
        {95, 99, DPAD_RIGHT, true, 99},
        {99, 99, DPAD_UP, true, 1},
        {1, 99, DPAD_DOWN, true, 99},
        {99, 99, DPAD_RIGHT, false, 99},
        {1, 99, DPAD_LEFT, false, 1},
        {50, 99, DPAD_UP, true, 51},
        {50, 99, DPAD_UP | DPAD_LEFT, false, 50},
        {50, 99, A_BUTTON, false, 50},
        {5, 0, DPAD_UP, false, 5},
        {20, 99, DPAD_LEFT | A_BUTTON, true, 10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.qmax << ", keys " << c.keys);
        // Armed again for each case, so a sound from the case before cannot count for this one.
        orvane_test::ArmSelectSound();
        gMain.newAndRepeatedKeys = c.keys;
        s16 value = c.value;
        EXPECT_EQ(AdjustQuantityAccordingToDPadInput(&value, c.qmax), c.changed);
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(orvane_test::SelectSoundPlayed(), c.changed);
    }
}

// With L and R pressed together, L wins.
TEST_F(MenuHelpers, LAndRArePageKeysOnlyInButtonMode1)
{
    struct Case
    {
        u8 mode;
        u16 keys;
        u8 result;
    } cases[] = {
        {OPTIONS_BUTTON_MODE_LR, L_BUTTON, MENU_L_PRESSED},
        {OPTIONS_BUTTON_MODE_LR, R_BUTTON, MENU_R_PRESSED},
        {OPTIONS_BUTTON_MODE_LR, L_BUTTON | R_BUTTON, MENU_L_PRESSED},
        {OPTIONS_BUTTON_MODE_LR, A_BUTTON, 0},
        {OPTIONS_BUTTON_MODE_HELP, L_BUTTON, 0},
        {OPTIONS_BUTTON_MODE_L_EQUALS_A, R_BUTTON, 0},
    };
    for (const Case &c : cases)
    {
        gSaveBlock2Ptr->optionsButtonMode = c.mode;
        gMain.newKeys = c.keys;
        // Only one of the two key fields is filled at a time. That shows GetLRKeysPressed reads
        // newKeys alone and GetLRKeysPressedAndHeld reads newAndRepeatedKeys alone.
        gMain.newAndRepeatedKeys = 0;
        EXPECT_EQ(GetLRKeysPressed(), c.result) << (int)c.mode << " " << c.keys;
        EXPECT_EQ(GetLRKeysPressedAndHeld(), 0);
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = c.keys;
        EXPECT_EQ(GetLRKeysPressedAndHeld(), c.result) << (int)c.mode << " " << c.keys;
    }
}

// The next task records the frames it ran in.
int sFrame;
// Frame numbers in the order the task ran; the first entry is the frame of the handover.
std::vector<int> sNextRuns;
// Neither destroys itself nor switches to another function, so it is called again in every later
// frame.
void Task_Next(u8 taskId)
{
    (void)taskId;
    sNextRuns.push_back(sFrame);
}

TEST_F(MenuHelpers, TheNextTaskRunsInTheFrameThePrinterGoesIdle)
{
    sNextRuns.clear();
    // gStringVar4 itself is printed as it is, not expanded again.
    orvane_test::SetText(gStringVar4, orvane_test::Text({"A", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    orvane_test::SetText(gStringVar1, orvane_test::Text("B"));
    u8 taskId = CreateTask(TaskDummy, 1);
    // Text speed 2 makes the printer need more than one frame, so there is a wait to observe
    // before Task_Next takes over.
    DisplayMessageAndContinueTask(taskId, 0, DLG_WINDOW_BASE_TILE, DLG_WINDOW_PALETTE_NUM, FONT_NORMAL, 2,
                                  gStringVar4, Task_Next);
    EXPECT_EQ(gStringVar4[1], PLACEHOLDER_BEGIN);
    EXPECT_TRUE(gTextFlags.canABSpeedUpPrint);
    u16 *map = (u16 *)GetBgTilemapBuffer(0);
    // The window starts at column 2, row 15, and the frame begins two columns to the left and one
    // row above it. A map entry keeps the tile in its low bits and the palette in the top four.
    EXPECT_EQ(map[14 * 32 + 0], 512 | (15 << 12));   // the message-box frame
    int idleFrame = -1;
    // sFrame is itself the loop counter, so Task_Next can log the current frame. Only RunTasks is
    // called here, so the message task has to advance the printer as well.
    for (sFrame = 0; sFrame < 12; sFrame++)
    {
        RunTasks();
        if (idleFrame < 0 && !IsTextPrinterActive(0))
            idleFrame = sFrame;
    }
    // An idle printer already in frame 0 would prove nothing about waiting.
    ASSERT_GE(idleFrame, 1);
    ASSERT_FALSE(sNextRuns.empty());
    EXPECT_EQ(sNextRuns.front(), idleFrame);
    // If the printer goes idle in frame 3, for example, the task runs in frames 3 to 11, which is
    // 9 times.
    EXPECT_EQ((int)sNextRuns.size(), 12 - idleFrame);   // every frame until it switches

    // Any other string is expanded into gStringVar4.
    std::vector<u8> text = orvane_test::Text({"A", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}});
    // The same task is used again, which replaces Task_Next as its function. The text is A
    // followed by the placeholder for gStringVar1, so the expanded string reads AB.
    DisplayMessageAndContinueTask(taskId, 0, DLG_WINDOW_BASE_TILE, DLG_WINDOW_PALETTE_NUM, FONT_NORMAL, 0,
                                  text.data(), Task_Next);
    EXPECT_EQ(gStringVar4[1], orvane_test::GameChar('B'));
}

int sYesRuns, sNoRuns;
void Task_Yes(u8)
{
    sYesRuns++;
}
void Task_No(u8)
{
    sNoRuns++;
}
// The order matters: the function for yes comes first, the one for no second.
const YesNoFuncTable kYesNo = {Task_Yes, Task_No};

// The prompt borrows the caller's task while it waits, then leaves it running the chosen function.
// B counts as no wherever the cursor stands.
TEST_F(MenuHelpers, TheYesNoPromptSwitchesTheTask)
{
    struct Case
    {
        u16 keys;
        u8 initialMoves;   // Down presses first
        bool yes;
    } cases[] = {{A_BUTTON, 0, true}, {A_BUTTON, 1, false}, {B_BUTTON, 0, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "keys " << c.keys << ", moves " << (int)c.initialMoves);
        sYesRuns = sNoRuns = 0;
        u8 taskId = CreateTask(TaskDummy, 1);
        CreateYesNoMenuWithCallbacks(taskId, &kYesNoWindow, FONT_NORMAL, 0, 2, STD_WINDOW_BASE_TILE,
                                     STD_WINDOW_PALETTE_NUM, &kYesNo);
        EXPECT_EQ(Menu_GetCursorPos(), 0);
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), 2);
        // A frame without keys must leave the prompt waiting, with neither function called.
        gMain.newKeys = 0;
        RunTasks();
        EXPECT_EQ(sYesRuns + sNoRuns, 0);
        for (int i = 0; i < c.initialMoves; i++)
        {
            gMain.newKeys = DPAD_DOWN;
            RunTasks();
        }
        // Moving the cursor may have sounded already, so the check is armed again just before the
        // deciding key.
        orvane_test::ArmSelectSound();
        gMain.newKeys = c.keys;
        RunTasks();
        // The sound is expected for B too, although the plain list menus cancel with B silently.
        EXPECT_TRUE(orvane_test::SelectSoundPlayed());
        // The prompt's window is gone in the same frame as the key press, one frame before the
        // chosen function first runs.
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1);
        gMain.newKeys = 0;
        RunTasks();   // the chosen function now runs
        EXPECT_EQ(sYesRuns, c.yes ? 1 : 0);
        EXPECT_EQ(sNoRuns, c.yes ? 0 : 1);
        // Left alive, this task would keep calling Task_Yes or Task_No and upset the next case's
        // check that neither has run.
        DestroyTask(taskId);
    }
}

// Both rules are asked in every row, so a row aimed at one also shows that the other does not
// react. The restricted item is refused on maps (0, 1) and (0, 4); mail is refused on (0, 4) and
// during a link.
TEST_F(MenuHelpers, HoldingAndMailRules)
{
    struct Case
    {
        const char *name;
        s8 group, num;
        bool linkState;
        u16 item;
        bool hold, mail;
    } cases[] = {
        {"a plain item anywhere", 0, 1, false, 13, true, true},
        {"the restricted item on map (0, 1)", 0, 1, false, ITEM_RESTRICTED_HOLD, false, true},
        {"the restricted item in the union room", 0, 4, false, ITEM_RESTRICTED_HOLD, false, true},
        {"the restricted item elsewhere", 1, 1, false, ITEM_RESTRICTED_HOLD, true, true},
        {"mail in the union room", 0, 4, false, ITEM_ORANGE_MAIL, true, false},
        {"mail during a link", 3, 0, true, ITEM_RETRO_MAIL, true, false},
        {"mail elsewhere", 3, 0, false, ITEM_RETRO_MAIL, true, true},
        {"a plain item during a link", 3, 0, true, 120, true, true},
        {"after the last mail", 0, 4, false, 133, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        // Set in every case, also to false, because the state would otherwise carry over from the
        // row before.
        orvane_test::SetFieldLinkRoom(c.linkState);
        EXPECT_EQ(IsHoldingItemAllowed(c.item), c.hold);
        EXPECT_EQ(IsWritingMailAllowed(c.item), c.mail);
    }
}

// In these rows a link is active in a link room or with exactly one received player; 2 players do
// not count. Busy needs both the room and a full queue, while the wait follows the queue alone.
TEST_F(MenuHelpers, LinkBusyChecks)
{
    struct Case
    {
        bool linkState;
        u8 received;
        bool queueMoreThan2;   // the link's receive queue holds three frames
        bool active, busy, wait;
    } cases[] = {
        {false, 0, false, false, false, false},
        {false, 0, true, false, false, true},   // outside the rooms only the wait sees the queue
        {true, 0, false, true, false, false},
        {true, 0, true, true, true, true},
        {false, 1, true, true, false, true},
        {false, 2, true, false, false, true},
        {false, 1, false, true, false, false},
    };
    for (const Case &c : cases)
    {
        // Three queued frames is the smallest number above the limit of 2.
        orvane_test::SetFieldLinkRoom(c.linkState, c.queueMoreThan2 ? 3 : 0);
        gReceivedRemoteLinkPlayers = c.received;
        SCOPED_TRACE(testing::Message() << c.linkState << c.received << c.queueMoreThan2);
        EXPECT_EQ(MenuHelpers_IsLinkActive(), c.active);
        EXPECT_EQ(IsActiveOverworldLinkBusy(), c.busy);
        EXPECT_EQ(MenuHelpers_ShouldWaitForLinkRecv(), c.wait);
    }
}

TEST_F(MenuHelpers, ScreenResets)
{
    // Registers, scroll positions and memory first get values other than zero, so a reset that
    // misses one of them shows up.
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1F40);
    SetGpuReg(REG_OFFSET_BG2CNT, 0x1234);
    ChangeBgX(0, 0x500, BG_COORD_SET);
    ChangeBgY(3, 0x700, BG_COORD_SET);
    memset(gPcVram, 0x5A, sizeof(gPcVram));
    memset(gPcOam, 0x5A, sizeof(gPcOam));
    memset(gPcPltt, 0x5A, sizeof(gPcPltt));
    ResetVramOamAndBgCntRegs();
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2CNT), 0);
    EXPECT_EQ(GetBgX(0), 0u);
    EXPECT_EQ(GetBgY(3), 0u);
    // ASSERT stops at the first wrong byte; EXPECT would report every byte of a large array.
    for (u8 b : gPcVram)
        ASSERT_EQ(b, 0);
    for (u8 b : gPcOam)
        ASSERT_EQ(b, 0);
    for (u8 b : gPcPltt)
        ASSERT_EQ(b, 0);
    // Set to a real function first, so that finding null afterwards means something.
    SetVBlankCallback(TransferPlttBuffer);
    SetVBlankHBlankCallbacksToNull();
    EXPECT_EQ(gMain.vblankCallback, nullptr);
    EXPECT_EQ(gMain.hblankCallback, nullptr);
}

}   // namespace
