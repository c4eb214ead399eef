// The mystery gift screen through the scene harness, with a probe that
// records the task's state each frame and presses keys when the screen waits
// in a given state: the road with nothing saved, a damaged script, the
// action menu without Send, A and B together on the card, a partner search
// that fails; the card view's designs, texts, stamps and icon and what its
// exit leaves; the news view's scrolling and its clipped body.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/list_menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/link_groups.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_menu.h"
#include "multiplayer/mystery_gift_view.h"
#include "mystery_gift_world.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "field_call_trace.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::SceneFrame;

// Each test hands RunScreen a list of key presses, a setup and a frame watcher; it stores them in
// the one global probe and runs the scene with CB1_Probe as its first callback. Every frame the
// probe notes the task's state, puts in the next press when that is due, and lets the watcher copy
// out values of the live screen. The setup runs on frame 0, because it writes through the save
// block pointers the probe sets there. After the run, helpers such as Road, Visited and
// FirstFrameIn read the recorded states, and the same frame number picks the matching picture out
// of the returned frames. A new run wipes the record, so results must be checked before the next
// one starts.
constexpr u8 kNone = 0xFF;

// A key pressed once the screen has waited `settle` frames in `state` with
// no fade running.
struct Press
{
    u8 state;
    u16 keys;
    // Counted by inState, which is 0 on the first frame of a stay: 6 means the seventh frame at
    // the earliest. After a press the count restarts, so a second press in the same state comes
    // that many frames after the first.
    int settle = 6;
};

struct Probe
{
    int frame = 0;
    std::vector<u8> states;   // per frame; kNone without the task
    std::vector<Press> presses;
    // Index of the press now waited for. Presses go strictly in order, so one whose state never
    // comes holds back all that follow it.
    size_t next = 0;
    // Frames since the stay in the current state began or since the last press, whichever is
    // later.
    int inState = 0;
    // Set when the screen hands over to the title screen; stays null if it never leaves.
    MainCallback exit = nullptr;
    std::function<void()> setUp;                    // once, on frame 0
    std::function<void(const Probe &)> onFrame;     // after the keys of each frame
};
// The scene calls its callback without arguments, so the probe has to be reachable as a global.
Probe sProbe;

// Finds the screen's task by its function, not by a fixed slot, and reads the state out of its
// data.
u8 TaskState()
{
    for (u8 id = 0; id < NUM_TASKS; id++)
        if (gTasks[id].isActive && gTasks[id].func == Task_MysteryGift)
            return GetMysteryGiftTaskData(id)->state;
    return kNone;
}

void CB1_Probe()
{
    Probe &p = sProbe;
    if (p.frame == 0)
    {
        // These come before setUp, whose lambdas write the card, news and script through
        // gSaveBlock1Ptr.
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        if (p.setUp)
            p.setUp();
    }
    u8 state = TaskState();
    // Must run before the push below, while back() is still the previous frame's state. States 3,
    // 3, 3, 7 give counts 0, 1, 2, 0.
    p.inState = (!p.states.empty() && p.states.back() == state) ? p.inState + 1 : 0;
    p.states.push_back(state);
    if (p.next < p.presses.size() && state == p.presses[p.next].state && p.inState >= p.presses[p.next].settle &&
        !gPaletteFade.active)
    {
        // The task runs after the probe, so it sees these keys in the same frame. All three fields
        // are set, so the press counts whichever of them a menu reads.
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = p.presses[p.next].keys;
        p.next++;
        // Restarting the count keeps the next press in this state from firing until its own settle
        // has passed, as with the two downs in ToToss.
        p.inState = 0;
    }
    if (p.onFrame)
        p.onFrame(p);

    // The title screen is swapped for an idle callback before it can run, so the frames left over
    // pass without it. The exit is kept for the test to compare.
    if (gMain.callback2 == CB2_InitTitleScreen)
    {
        if (p.exit == nullptr)
            p.exit = gMain.callback2;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

// Declared early because RunScreen prints the road before the function is defined.
std::string RoadText();

// Runs the whole scene before returning, which is why setUp and onFrame may capture the test's
// locals by reference. Too small a `frames` cuts the run off with presses still waiting, and the
// states after them are never reached.
std::vector<SceneFrame> RunScreen(std::vector<Press> presses, std::function<void()> setUp, int frames = 400,
                                  std::function<void(const Probe &)> onFrame = nullptr)
{
    // A full reset, so tests that run the screen in a loop do not inherit states, the press index
    // or the exit of the last round.
    sProbe = Probe{};
    sProbe.presses = std::move(presses);
    sProbe.setUp = std::move(setUp);
    sProbe.onFrame = std::move(onFrame);
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Probe;
    scene.callback2 = orvane_test::StartWithSound(CB2_InitMysteryGift);
    scene.frames = frames;
    std::vector<SceneFrame> shown = orvane_test::RunScene(scene);
    // Setting MG_TRACE in the environment prints the states of each run, which helps when a press
    // list stalls.
    if (getenv("MG_TRACE"))
        fprintf(stderr, "road: %s\n", RoadText().c_str());
    return shown;
}

// The states the task went through, each once per stay.
std::vector<u8> Road()
{
    std::vector<u8> road;
    // Frames without the task are skipped and do not split a stay. Recorded states 255, 1, 1, 2, 1
    // give the road 1, 2, 1.
    for (u8 s : sProbe.states)
        if (s != kNone && (road.empty() || road.back() != s))
            road.push_back(s);
    return road;
}

// Looks at one sample per frame, so a state the task enters and leaves between two samples does
// not count as visited.
bool Visited(u8 state)
{
    for (u8 s : sProbe.states)
        if (s == state)
            return true;
    return false;
}

// The first frame in `state`, or -1.
int FirstFrameIn(u8 state)
{
    // The index is also valid in the frames RunScreen returns, since the probe records one state
    // per scene frame.
    for (size_t f = 0; f < sProbe.states.size(); f++)
        if (sProbe.states[f] == state)
            return (int)f;
    return -1;
}

std::string RoadText()
{
    std::string out;
    for (u8 s : Road())
        out += std::to_string(s) + " ";
    return out;
}

// The states must follow each other directly: with a road of 1, 2, 3 the part 1, 3 is not found. A
// state added to the screen's flow between two listed ones therefore breaks the test.
bool RoadContains(std::vector<u8> part)
{
    std::vector<u8> road = Road();
    return std::search(road.begin(), road.end(), part.begin(), part.end()) != road.end();
}

class MysteryGiftScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
        // The screen as it opens with no link.
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;
    }
    // The hook is global, so it is taken off again or later tests would go on recording.
    void TearDown() override { gFieldCallTrace = nullptr; }

    // Works through gSaveBlock1Ptr, so it belongs inside a setUp, after the probe has set that
    // pointer. The script lies outside mysteryGift and needs its own clearing.
    static void ClearGifts()
    {
        memset(&gSaveBlock1Ptr->mysteryGift, 0, sizeof(gSaveBlock1Ptr->mysteryGift));
        ClearRamScript();
    }
    // Returns a function to be run on frame 0, holding copies of card and metadata because the
    // caller's may be gone by then. The metadata is written after the card, so that the test's
    // values are the ones that stand.
    static std::function<void()> WithCard(WonderCard card, WonderCardMetadata meta = {})
    {
        return [card, meta] {
            orvane_test::InstallMysteryGiftScreenData();
            ClearGifts();
            orvane_test::SaveCardWithScript(card);
            *GetSavedWonderCardMetadata() = meta;
        };
    }
    // The second parameter list of WithCard has no match here: news are saved without metadata or
    // a script.
    static std::function<void()> WithNews(WonderNews news)
    {
        return [news] {
            orvane_test::InstallMysteryGiftScreenData();
            ClearGifts();
            SaveWonderNews(&news);
        };
    }
};

// --- Screen states ---

TEST_F(MysteryGiftScreenTest, NothingSavedLeadsToTheSourcePromptWhoseCancelReturnsToTheMenu)
{
    // A on the first menu entry asks for the card, A passes the message that there is none, and B
    // declines the choice of a source.
    RunScreen({{MG_STATE_MAIN_MENU, A_BUTTON}, {MG_STATE_DONT_HAVE_ANY, A_BUTTON},
               {MG_STATE_SOURCE_PROMPT_INPUT, B_BUTTON}},
              [] {
                  orvane_test::InstallMysteryGiftScreenData();
                  ClearGifts();
              });
    EXPECT_TRUE(RoadContains({MG_STATE_MAIN_MENU, MG_STATE_DONT_HAVE_ANY, MG_STATE_SOURCE_PROMPT,
                              MG_STATE_SOURCE_PROMPT_INPUT, MG_STATE_TO_MAIN_MENU, MG_STATE_MAIN_MENU}));
    // With nothing saved there is no gift to load, so the view must never be started.
    EXPECT_FALSE(Visited(MG_STATE_LOAD_GIFT));
}

// The screen's window list from game data left zero has no end marker: it
// ends with its object, the later windows still open and the menu reads keys.
TEST_F(MysteryGiftScreenTest, AWindowListWithoutItsEndMarkerEndsWithItsObject)
{
    u8 windowsOnLayer0 = 0;
    auto count = [&](const Probe &p) {
        // Keeps the first count that is not zero. Later windows, such as those of the prompts,
        // cannot change it.
        if (p.states.back() == MG_STATE_MAIN_MENU && windowsOnLayer0 == 0)
            windowsOnLayer0 = GetNumActiveWindowsOnBg(0);
    };
    auto zeroWindows = [] {
        orvane_test::InstallMysteryGiftScreenData();
        // Must follow the install, which would otherwise put the real list back. A zeroed template
        // names layer 0, which is why the count is taken there.
        memset(sMainWindows, 0, sizeof(sMainWindows));
        ClearGifts();
    };
    RunScreen(
        {{MG_STATE_MAIN_MENU, A_BUTTON}, {MG_STATE_DONT_HAVE_ANY, A_BUTTON}, {MG_STATE_SOURCE_PROMPT_INPUT, B_BUTTON}},
        zeroWindows, 400, count);
    // Its four zero templates are the only windows of layer 0 (read on past
    // its end, the list took the next object's records too).
    EXPECT_EQ(windowsOnLayer0, MG_MAIN_WINDOWS + 1);
    EXPECT_TRUE(RoadContains({MG_STATE_MAIN_MENU, MG_STATE_DONT_HAVE_ANY, MG_STATE_SOURCE_PROMPT,
                              MG_STATE_SOURCE_PROMPT_INPUT, MG_STATE_TO_MAIN_MENU, MG_STATE_MAIN_MENU}))
        << RoadText();
}

TEST_F(MysteryGiftScreenTest, ACardWhoseScriptIsDamagedReadsAsNoCard)
{
    RunScreen({{MG_STATE_MAIN_MENU, A_BUTTON}}, [] {
        WithCard(orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED))();
        // XOR with 0xFF changes the byte whatever its value. The card itself is left intact, so
        // only the script check can make it read as missing.
        gSaveBlock1Ptr->ramScript.script[0] ^= 0xFF;   // the checksum no longer holds
    }, 200);
    EXPECT_TRUE(Visited(MG_STATE_DONT_HAVE_ANY));
    EXPECT_FALSE(Visited(MG_STATE_LOAD_GIFT));
}

TEST_F(MysteryGiftScreenTest, TheActionMenuOffersSendOnlyWhenTheCardMayBeSent)
{
    for (u8 sendType : {SEND_TYPE_DISALLOWED, SEND_TYPE_ALLOWED})
    {
        SCOPED_TRACE(sendType);
        u16 shown = 0;
        RunScreen({{MG_STATE_MAIN_MENU, A_BUTTON},
                   {MG_STATE_HANDLE_GIFT_INPUT, A_BUTTON},
                   {MG_STATE_HANDLE_GIFT_SELECT, B_BUTTON, 8}},   // back to the card: the list closes
                  WithCard(orvane_test::GiftCard(CARD_TYPE_GIFT, sendType)), 300, [&](const Probe &p) {
                      // The list needs some frames to be set up. With B due at a count of 8 and no
                      // fade running, counts 5, 6 and 7 are read; the press then resets the count
                      // and ends the reading.
                      if (p.states.back() == MG_STATE_HANDLE_GIFT_SELECT && p.inState > 4)
                          shown = gMultiuseListMenuTemplate.totalItems;
                  });
        // Without this, a run that never opened the list would fail below with a misleading count
        // of 0.
        ASSERT_TRUE(Visited(MG_STATE_HANDLE_GIFT_SELECT));
        EXPECT_EQ(shown, sendType == SEND_TYPE_DISALLOWED ? 3 : 4);   // receive, (send,) toss, cancel
    }
}

TEST_F(MysteryGiftScreenTest, AAndBTogetherOnTheCardLeaveIt)
{
    // Both keys arrive in one press. A alone opens the action menu, so the road shows that B is
    // given precedence.
    RunScreen({{MG_STATE_MAIN_MENU, A_BUTTON}, {MG_STATE_HANDLE_GIFT_INPUT, A_BUTTON | B_BUTTON}},
              WithCard(orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED)), 300);
    EXPECT_TRUE(RoadContains({MG_STATE_HANDLE_GIFT_INPUT, MG_STATE_GIFT_INPUT_EXIT, MG_STATE_TO_MAIN_MENU}));
    EXPECT_FALSE(Visited(MG_STATE_HANDLE_GIFT_SELECT));
    EXPECT_EQ(WonderCard_Data(), nullptr);
}

// With no adapter a wireless search finds nobody: B cancels it, the search
// says so (A), and the screen is back at the source prompt, whose B leads
// back to the card and on to the gift menu; nothing of the gift changed and
// no link error came.
TEST_F(MysteryGiftScreenTest, ReceivingWithoutAnAdapterFindsNobodyAndBCancelsBackToTheMenu)
{
    MysteryGiftSave before = {};
    bool linkError = false;
    int searchFrames = 0;
    // The two waits in CLIENT_LINK_WAIT are separate presses in one stay: B at a count of 60, then
    // A 40 frames after it.
    RunScreen(
        {{MG_STATE_MAIN_MENU, A_BUTTON},
         {MG_STATE_HANDLE_GIFT_INPUT, A_BUTTON},
         {MG_STATE_HANDLE_GIFT_SELECT, A_BUTTON},     // Receive
         {MG_STATE_SOURCE_PROMPT_INPUT, A_BUTTON},    // wireless
         {MG_STATE_CLIENT_LINK_WAIT, B_BUTTON, 60},   // nobody after a second: cancel
         {MG_STATE_CLIENT_LINK_WAIT, A_BUTTON, 40},   // the search says it was cancelled
         {MG_STATE_SOURCE_PROMPT_INPUT, B_BUTTON},
         {MG_STATE_HANDLE_GIFT_INPUT, B_BUTTON, 20}},
        [&] {
            WithCard(orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED))();
            // Copied after the card is saved, so the comparison at the end covers only what the
            // screen itself changed.
            before = gSaveBlock1Ptr->mysteryGift;
        },
        600, [&](const Probe &p) {
            // Latched, because the callback may have changed again by the end of the run.
            linkError = linkError || gMain.callback2 == CB2_LinkError;
            if (p.states.back() == MG_STATE_CLIENT_LINK_WAIT && FuncIsActiveTask(Task_CardOrNewsOverWireless))
                searchFrames++; });
    EXPECT_FALSE(linkError);
    // B comes on the 61st frame of the state at the earliest, so 60 still leaves one frame for the
    // search task to be missing from the count.
    EXPECT_GE(searchFrames, 60);
    EXPECT_TRUE(RoadContains({MG_STATE_SOURCE_PROMPT_INPUT, MG_STATE_CLIENT_LINK_START, MG_STATE_CLIENT_LINK_WAIT,
                              MG_STATE_SOURCE_PROMPT, MG_STATE_SOURCE_PROMPT_INPUT, MG_STATE_LOAD_GIFT}))
        << RoadText();
    EXPECT_EQ(Road().back(), MG_STATE_MAIN_MENU) << RoadText();
    EXPECT_FALSE(Visited(MG_STATE_CLIENT_COMMUNICATING));
    // The cancelled search must have ended its own task; one left behind would go on running under
    // the menu.
    EXPECT_FALSE(FuncIsActiveTask(Task_CardOrNewsOverWireless));
    EXPECT_EQ(memcmp(&before, &gSaveBlock1Ptr->mysteryGift, sizeof(before)), 0);
}

// The road to the toss question of an uncollected card.
std::vector<Press> ToToss()
{
    // The list reads receive, send, toss, cancel, so two downs from the top reach toss. This holds
    // only for a card that may be sent: without Send the same keys would land on cancel.
    return {{MG_STATE_MAIN_MENU, A_BUTTON},
            {MG_STATE_HANDLE_GIFT_INPUT, A_BUTTON},
            {MG_STATE_HANDLE_GIFT_SELECT, DPAD_DOWN, 8},
            {MG_STATE_HANDLE_GIFT_SELECT, DPAD_DOWN, 4},
            {MG_STATE_HANDLE_GIFT_SELECT, A_BUTTON, 4}};
}

std::function<void()> UncollectedCard()
{
    return [] {
        orvane_test::InstallMysteryGiftScreenData();
        memset(&gSaveBlock1Ptr->mysteryGift, 0, sizeof(gSaveBlock1Ptr->mysteryGift));
        orvane_test::SaveCardWithScript(orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED));
        // Entry 0 is pointed at a flag that the next line clears, which makes the screen ask the
        // second question as well.
        sReceivedGiftFlags[0] = 0x200;
        FlagClear(0x200);   // not set: the gift was not collected
    };
}

TEST_F(MysteryGiftScreenTest, TossingAnUncollectedCardAsksTwiceThenClearsIt)
{
    std::vector<Press> yes = ToToss();
    // One A for each question, then one each for the save and the closing message. These follow
    // the five presses of ToToss in the same list.
    yes.insert(yes.end(), {{MG_STATE_ASK_TOSS, A_BUTTON}, {MG_STATE_ASK_TOSS_UNRECEIVED, A_BUTTON},
                           {MG_STATE_TOSS_SAVE, A_BUTTON, 10}, {MG_STATE_TOSSED, A_BUTTON}});
    RunScreen(yes, UncollectedCard(), 300);
    EXPECT_TRUE(RoadContains({MG_STATE_ASK_TOSS, MG_STATE_ASK_TOSS_UNRECEIVED, MG_STATE_TOSS, MG_STATE_TOSS_SAVE,
                              MG_STATE_TOSSED, MG_STATE_TO_MAIN_MENU}));
    EXPECT_FALSE(ValidateSavedWonderCard());
    // Tossing has to remove the card's script as well, which is stored apart from the card.
    EXPECT_EQ(gSaveBlock1Ptr->ramScript.magic, 0);
}

TEST_F(MysteryGiftScreenTest, NoAtTheSecondTossQuestionKeepsTheCard)
{
    std::vector<Press> no = ToToss();
    no.insert(no.end(), {{MG_STATE_ASK_TOSS, A_BUTTON}, {MG_STATE_ASK_TOSS_UNRECEIVED, B_BUTTON}});
    RunScreen(no, UncollectedCard(), 200);
    // The refusal leads straight back to the action menu, without passing through the card's own
    // input state.
    EXPECT_TRUE(RoadContains({MG_STATE_ASK_TOSS, MG_STATE_ASK_TOSS_UNRECEIVED, MG_STATE_HANDLE_GIFT_SELECT}));
    EXPECT_FALSE(Visited(MG_STATE_TOSS));
    EXPECT_TRUE(ValidateSavedWonderCard());
}

// Sending without an adapter: the search for a friend finds nobody; B ends
// it (A past its message) back on the card, whose B leads to the gift menu.
TEST_F(MysteryGiftScreenTest, SendingWithoutAnAdapterFindsNobodyAndBCancelsBackToTheMenu)
{
    MysteryGiftSave before = {};
    bool linkError = false;
    int searchFrames = 0;
    // One down from Receive reaches Send, which is there because the card is saved as
    // SEND_TYPE_ALLOWED.
    RunScreen(
        {{MG_STATE_MAIN_MENU, A_BUTTON},
         {MG_STATE_HANDLE_GIFT_INPUT, A_BUTTON},
         {MG_STATE_HANDLE_GIFT_SELECT, DPAD_DOWN, 8},
         {MG_STATE_HANDLE_GIFT_SELECT, A_BUTTON, 4},   // Send
         {MG_STATE_SERVER_LINK_WAIT, B_BUTTON, 60},
         {MG_STATE_SERVER_LINK_WAIT, A_BUTTON, 40},
         {MG_STATE_HANDLE_GIFT_INPUT, B_BUTTON, 20}},
        [&] {
            WithCard(orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED))();
            before = gSaveBlock1Ptr->mysteryGift;
        },
        600, [&](const Probe &p) {
            linkError = linkError || gMain.callback2 == CB2_LinkError;
            if (p.states.back() == MG_STATE_SERVER_LINK_WAIT && FuncIsActiveTask(Task_SendMysteryGift))
                searchFrames++; });
    EXPECT_FALSE(linkError);
    EXPECT_GE(searchFrames, 60);
    // After the cancelled search the gift is loaded again, so the player is back on the card and
    // not at the source prompt as after receiving.
    EXPECT_TRUE(RoadContains({MG_STATE_SEND, MG_STATE_SERVER_LINK_WAIT, MG_STATE_LOAD_GIFT}))
        << RoadText();
    EXPECT_EQ(Road().back(), MG_STATE_MAIN_MENU) << RoadText();
    EXPECT_FALSE(Visited(MG_STATE_SERVER_LINK_START));
    EXPECT_FALSE(FuncIsActiveTask(Task_SendMysteryGift));
    EXPECT_EQ(memcmp(&before, &gSaveBlock1Ptr->mysteryGift, sizeof(before)), 0);
}

TEST_F(MysteryGiftScreenTest, LeavingTheNewsRemovesItsArrowsAndView)
{
    // Stays -1 if the menu is never reached after the news, so the check below cannot pass by
    // accident.
    int tasksAfter = -1;
    RunScreen({{MG_STATE_MAIN_MENU, DPAD_DOWN, 6}, {MG_STATE_MAIN_MENU, A_BUTTON, 3},
               {MG_STATE_HANDLE_GIFT_INPUT, B_BUTTON}},
              WithNews(orvane_test::GiftNews(1, SEND_TYPE_ALLOWED, 10)), 200, [&](const Probe &p) {
                  // The main menu is also open before the news. Only frames after the exit state
                  // has been seen count, and the last of them gives the result.
                  if (p.states.back() == MG_STATE_MAIN_MENU && FirstFrameIn(MG_STATE_GIFT_INPUT_EXIT) >= 0)
                  {
                      tasksAfter = 0;
                      for (const Task &t : gTasks)
                          tasksAfter += t.isActive && t.func != Task_MysteryGift;
                  }
              });
    EXPECT_TRUE(RoadContains({MG_STATE_HANDLE_GIFT_INPUT, MG_STATE_GIFT_INPUT_EXIT, MG_STATE_TO_MAIN_MENU}));
    EXPECT_EQ(WonderNews_Data(), nullptr);
    EXPECT_EQ(tasksAfter, 1);   // only the open main menu's list
    // The news view clips its body with window 0; a range left here would cut the screens that
    // follow.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN0V), 0);
}

TEST_F(MysteryGiftScreenTest, ExitLeavesForTheTitleScreenOutsideTheLauncherMode)
{
    RunScreen({{MG_STATE_MAIN_MENU, B_BUTTON}}, [] {
        orvane_test::InstallMysteryGiftScreenData();
        ClearGifts();
    }, 120);
    EXPECT_TRUE(Visited(MG_STATE_EXIT));
    EXPECT_EQ(sProbe.exit, CB2_InitTitleScreen);
}

// --- Card view ---

// The frame the card view has shown for `settle` frames, or -1.
int CardShownFrame(int settle = 4)
{
    int first = FirstFrameIn(MG_STATE_HANDLE_GIFT_INPUT);
    // Passes -1 on instead of adding to it, so the caller's ASSERT_GE catches a card that never
    // appeared. The 4 frames end before a default press at 6, so the card is still open in the
    // picture.
    return first < 0 ? -1 : first + settle;
}

TEST_F(MysteryGiftScreenTest, TheCardShowsTheDesignOfItsBackgroundTypeAndDesignZeroPastTheLast)
{
    struct Case
    {
        u8 bgType;
        u32 design;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}})
    {
        SCOPED_TRACE(c.bgType);
        WonderCard card = orvane_test::GiftCard(CARD_TYPE_STAMP, SEND_TYPE_ALLOWED, c.bgType);
        // Values no card here has, so a view that never opened fails the checks.
        u8 type = 0xFF, stamps = 0xFF;
        std::vector<SceneFrame> shown =
            RunScreen({{MG_STATE_MAIN_MENU, A_BUTTON}}, WithCard(card), 160, [&](const Probe &p) {
                if (p.states.back() == MG_STATE_HANDLE_GIFT_INPUT && WonderCard_Data() != nullptr)
                {
                    type = WonderCard_Data()->card.type;
                    stamps = WonderCard_Data()->card.maxStamps;
                }
            });
        int f = CardShownFrame();
        ASSERT_GE(f, 0);
        // Guards the indexing below in case the run was cut short.
        ASSERT_LT(f, (int)shown.size());
        // Entry 17 is colour 1 of the second background palette. The pixel check below then shows
        // that the design is really drawn and not merely loaded.
        EXPECT_EQ(shown[f].Color(16 + 1), orvane_test::kCardDesignColor(c.design));
        EXPECT_EQ(shown[f].Pixel(0, 100), PcColorToPixel(orvane_test::kCardDesignColor(c.design)));
        EXPECT_EQ(type, CARD_TYPE_STAMP);
        EXPECT_EQ(stamps, 3);
    }
    // A saved card never has background type 9 (its checks refuse it), but
    // the view corrects what it is given: design 0, type and stamps kept.
    WonderCard nine = orvane_test::GiftCard(CARD_TYPE_STAMP, SEND_TYPE_ALLOWED, 9);
    WonderCardMetadata meta = {};
    // Called directly, without a scene, because the save checks would stop such a card before it
    // reached the view.
    ASSERT_TRUE(WonderCard_Init(&nine, &meta));
    EXPECT_EQ(WonderCard_Data()->gfx, PcAddrOf(&sCardGraphics[0]));
    EXPECT_EQ(WonderCard_Data()->card.type, CARD_TYPE_STAMP);
    EXPECT_EQ(WonderCard_Data()->card.maxStamps, 3);
    // Each view is destroyed before the next Init, so every case starts without one.
    WonderCard_Destroy();
    WonderCard invalid = orvane_test::GiftCard(CARD_TYPE_INVALID, SEND_TYPE_ALLOWED);
    invalid.maxStamps = 8;
    ASSERT_TRUE(WonderCard_Init(&invalid, &meta));
    // The unknown type falls back to a plain gift, and its stamp count goes from 8 to 0 with it.
    EXPECT_EQ(WonderCard_Data()->card.type, CARD_TYPE_GIFT);
    EXPECT_EQ(WonderCard_Data()->card.maxStamps, 0);
    WonderCard_Destroy();
    EXPECT_FALSE(WonderCard_Init(nullptr, &meta));
}

TEST_F(MysteryGiftScreenTest, TheCardsIdNumberAndLinkStatisticsAreWrittenAsShown)
{
    struct Seen
    {
        std::vector<u8> id;
        u32 idNumber = 0;
        u8 records = 0;
        std::vector<std::vector<u8>> texts, numbers;
        std::vector<u8> widths;
    };
    auto run = [](WonderCard card, WonderCardMetadata meta) {
        Seen seen;
        RunScreen({{MG_STATE_MAIN_MENU, A_BUTTON}}, [card, meta] { WithCard(card, meta)(); }, 160,
                  [&](const Probe &p) {
                      const WonderCardData *d = WonderCard_Data();
                      if (p.states.back() != MG_STATE_HANDLE_GIFT_INPUT || d == nullptr)
                          return;
                      seen.id = orvane_test::UpToEos(d->idNumberText);
                      seen.idNumber = d->card.idNumber;
                      seen.records = d->recordIdx;
                      // The watcher runs on every frame of the view, so the lists are emptied
                      // first and hold only the last frame's records.
                      seen.texts.clear();
                      seen.numbers.clear();
                      seen.widths.clear();
                      // Copies every slot, used or not, so the list's length says nothing of how
                      // many were filled; recordIdx tells that.
                      for (const CardStatTextData &r : d->statTextData)
                      {
                          seen.texts.push_back(orvane_test::UpToEos(r.statText));
                          seen.numbers.push_back(orvane_test::UpToEos(r.statNumberText));
                          seen.widths.push_back(r.width);
                      }
                  });
        return seen;
    };
    WonderCard card = orvane_test::GiftCard(CARD_TYPE_GIFT, SEND_TYPE_ALLOWED);
    card.idNumber = 1234567;
    // The number is shown with six digits: 1234567 does not fit and is held at 999999.
    EXPECT_EQ(run(card, {}).id, orvane_test::Text("999999"));
    card.idNumber = 0;
    Seen zero = run(card, {});
    EXPECT_EQ(zero.idNumber, 0u);

    // "A", a dropped index-3 placeholder, "B", then nine placeholders.
    WonderCard link = orvane_test::GiftCard(CARD_TYPE_LINK_STAT, SEND_TYPE_ALLOWED);
    // A placeholder is followed by two bytes, the statistic's index and its width. Index 3 is none
    // the view knows, so all three bytes vanish and A and B join to "AB". The next one has index
    // 0, battles won, and width 2.
    std::vector<u8> footer = {orvane_test::GameChar('A'), CARD_STAT_PLACEHOLDER, 3, 5, orvane_test::GameChar('B'),
                              CARD_STAT_PLACEHOLDER, 0, 2};
    // Eight more with index 1, battles lost, make nine usable placeholders against
    // MAX_CARD_STAT_RECORDS slots.
    for (int i = 0; i < 8; i++)
        footer.insert(footer.end(), {CARD_STAT_PLACEHOLDER, 1, 0});
    // Filling with EOS first ends the text right after the copied bytes.
    memset(link.footerLine2Text, EOS, sizeof(link.footerLine2Text));
    memcpy(link.footerLine2Text, footer.data(), footer.size());
    WonderCardMetadata meta = {};
    meta.battlesWon = 1500;
    meta.battlesLost = 7;
    Seen stats = run(link, meta);
    EXPECT_EQ(stats.records, MAX_CARD_STAT_RECORDS);
    ASSERT_EQ(stats.texts.size(), (size_t)MAX_CARD_STAT_RECORDS);
    EXPECT_EQ(stats.texts[0], orvane_test::Text("AB"));
    // 1500 is held at 999, the most three digits can show. The 7 below is padded to three as
    // "007".
    EXPECT_EQ(stats.numbers[0], orvane_test::Text("999"));
    EXPECT_EQ(stats.widths[0], 2);
    for (int i = 1; i < MAX_CARD_STAT_RECORDS; i++)
    {
        // These placeholders follow each other directly, so no letters lie between them to be kept
        // as text.
        EXPECT_EQ(stats.texts[i], orvane_test::Text("")) << i;
        EXPECT_EQ(stats.numbers[i], orvane_test::Text("007")) << i;
    }
}

TEST_F(MysteryGiftScreenTest, StampsAndTheIconArePlacedAndTheExitLeavesNothing)
{
    WonderCard card = orvane_test::GiftCard(CARD_TYPE_STAMP, SEND_TYPE_ALLOWED, 2);
    WonderCardMetadata meta = {};
    meta.iconSpecies = 25;
    // Slots 0 and 2 get a stamp and slot 1 stays empty, so a gap in the middle is tested too.
    meta.stampData[STAMP_SPECIES][0] = 1;
    meta.stampData[STAMP_SPECIES][2] = 4;
    struct Pos
    {
        // A sprite that is missing keeps -1, which matches no expected position.
        s16 x = -1, y = -1;
    };
    Pos icon, shadows[3], stampIcons[3];
    bool iconEmpty = false, slotOneEmpty = false;
    int spritesAfter = -1;
    bool shadowTagAfter = true;
    std::vector<SceneFrame> shown = RunScreen(
        {{MG_STATE_MAIN_MENU, A_BUTTON}, {MG_STATE_HANDLE_GIFT_INPUT, B_BUTTON}}, WithCard(card, meta), 260,
        [&](const Probe &p) {
            const WonderCardData *d = WonderCard_Data();
            if (p.states.back() == MG_STATE_HANDLE_GIFT_INPUT && d != nullptr)
            {
                auto at = [](u8 id) {
                    Pos pos;
                    // An id of MAX_SPRITES or more stands for no sprite and must not be used as an
                    // index.
                    if (id < MAX_SPRITES && gSprites[id].inUse)
                        pos = {gSprites[id].x, gSprites[id].y};
                    return pos;
                };
                icon = at(d->critterIconSpriteId);
                for (int i = 0; i < 3; i++)
                {
                    shadows[i] = at(d->stampSpriteIds[i][0]);
                    stampIcons[i] = at(d->stampSpriteIds[i][1]);
                }
                // The card has three stamps, so slot 3 is the first past its maxStamps and must
                // hold no shadow.
                iconEmpty = d->stampSpriteIds[3][0] >= MAX_SPRITES;
                slotOneEmpty = d->stampSpriteIds[1][1] >= MAX_SPRITES;
            }
            if (p.states.back() == MG_STATE_TO_MAIN_MENU || p.states.back() == MG_STATE_MAIN_MENU)
            {
                // The main menu was open before the card as well; only frames after the exit show
                // what was left behind.
                if (FirstFrameIn(MG_STATE_GIFT_INPUT_EXIT) >= 0)
                {
                    spritesAfter = 0;
                    for (int i = 0; i < MAX_SPRITES; i++)
                        spritesAfter += gSprites[i].inUse;
                    shadowTagAfter = IndexOfSpritePaletteTag(TAG_STAMP_SHADOW) != 0xFF;
                }
            }
        });
    EXPECT_EQ(icon.x, 220);
    EXPECT_EQ(icon.y, 20);
    for (int i = 0; i < 3; i++)
    {
        // Slots run from right to left, 32 pixels apart: 216, 184, 152.
        EXPECT_EQ(shadows[i].x, 216 - 32 * i) << i;
        EXPECT_EQ(shadows[i].y, 144) << i;
    }
    EXPECT_EQ(stampIcons[0].x, 216);
    // The creature stands 8 pixels above its shadow, 136 against 144.
    EXPECT_EQ(stampIcons[0].y, 136);
    EXPECT_EQ(stampIcons[2].x, 152);
    EXPECT_TRUE(slotOneEmpty);
    EXPECT_TRUE(iconEmpty);   // no slot past maxStamps
    int f = CardShownFrame();
    ASSERT_GE(f, 0);
    // Slot 1 has no creature: its shadow shows in the stamp shadow colour of design 2.
    EXPECT_EQ(shown[f].Pixel(184, 150), PcColorToPixel(orvane_test::kStampShadowColor + 2));
    // Also fails if the count was never taken, since it starts at -1.
    EXPECT_EQ(spritesAfter, 0);
    EXPECT_FALSE(shadowTagAfter);
    EXPECT_EQ(WonderCard_Data(), nullptr);
}

// --- News view ---

TEST_F(MysteryGiftScreenTest, NewsScrollsByTheFilledLinesPastTheEighth)
{
    struct Case
    {
        const char *what;
        bool line8, line9;
        u16 scrollEnd;
    };
    for (const Case c : {Case{"lines 8 and 9 empty", false, false, 0}, Case{"only line 9", false, true, 1},
                         Case{"both", true, true, 2}})
    {
        SCOPED_TRACE(c.what);
        WonderNews news = orvane_test::GiftNews(1, SEND_TYPE_ALLOWED, 8);
        if (c.line8)
            news.bodyText[8][0] = orvane_test::GameChar('B');
        if (c.line9)
            news.bodyText[9][0] = orvane_test::GameChar('C');
        u16 end = 0xFFFF, offset = 0xFFFF;
        // The later downs wait 12 frames, longer than the eight of a scroll, so each is taken and
        // not lost to the one before.
        RunScreen({{MG_STATE_MAIN_MENU, DPAD_DOWN, 6}, {MG_STATE_MAIN_MENU, A_BUTTON, 3},
                   {MG_STATE_HANDLE_GIFT_INPUT, DPAD_DOWN}, {MG_STATE_HANDLE_GIFT_INPUT, DPAD_DOWN, 12},
                   {MG_STATE_HANDLE_GIFT_INPUT, DPAD_DOWN, 12}},
                  WithNews(news), 260, [&](const Probe &) {
                      if (WonderNews_Data() != nullptr)
                      {
                          end = WonderNews_Data()->scrollEnd;
                          offset = WonderNews_Data()->scrollOffset;
                      }
                  });
        EXPECT_EQ(end, c.scrollEnd);
        EXPECT_EQ(offset, c.scrollEnd);   // three presses down stop at the end
    }
}

TEST_F(MysteryGiftScreenTest, AScrollTakesEightFramesIgnoresKeysAndTheBodyIsClipped)
{
    // Ten lines leave two steps to scroll, so an offset of 1 at the end means exactly one step was
    // taken and not that the end was hit.
    WonderNews news = orvane_test::GiftNews(1, SEND_TYPE_ALLOWED, 10);
    std::vector<u32> bgY;
    std::vector<u16> offsets;
    std::vector<SceneFrame> shown = RunScreen(
        {{MG_STATE_MAIN_MENU, DPAD_DOWN, 6},
         {MG_STATE_MAIN_MENU, A_BUTTON, 3},
         {MG_STATE_HANDLE_GIFT_INPUT, DPAD_DOWN},
         {MG_STATE_HANDLE_GIFT_INPUT, DPAD_UP, 2},   // during the scroll
         {MG_STATE_HANDLE_GIFT_INPUT, B_BUTTON, 1}}, // still during it
        WithNews(news), 240, [&](const Probe &p) {
            if (p.states.back() == MG_STATE_HANDLE_GIFT_INPUT && WonderNews_Data() != nullptr)
            {
                bgY.push_back(GetBgY(2));
                offsets.push_back(WonderNews_Data()->scrollOffset);
            }
        });
    // The probe runs before the task: the scroll shows over the recorded
    // frames after the press, 2 pixels (512 in 1/256) each.
    size_t start = 0;
    // Skips the frames before the first step. The press comes at a count of 6, up 2 frames after
    // it and B 1 frame later, so both fall within the eight frames.
    while (start < bgY.size() && bgY[start] == 0)
        start++;
    // The checks read up to start + 8, one frame past the scroll.
    ASSERT_LT(start + 8, bgY.size());
    for (size_t i = 0; i < 8; i++)
        EXPECT_EQ(bgY[start + i], (u32)(512 * (i + 1))) << i;
    // Eight steps of 512 make 4096, or 16 pixels. The ninth frame repeats that value, which shows
    // that the scroll stopped.
    EXPECT_EQ(bgY[start + 8], 16u * 256);
    EXPECT_EQ(offsets.back(), 1);     // the up press did not undo it
    EXPECT_FALSE(Visited(MG_STATE_GIFT_INPUT_EXIT)) << "B during the scroll was taken";
    // Two frames into the view, before the first press at 6, so the registers are read with the
    // page at rest.
    int f = FirstFrameIn(MG_STATE_HANDLE_GIFT_INPUT) + 2;
    ASSERT_LT(f, (int)shown.size());
    // The high byte is the top edge and the low byte the bottom, so the window covers rows 26 to
    // 151. The horizontal value 240 means from 0 across the full width.
    EXPECT_EQ(shown[f].Reg(REG_OFFSET_WIN0V), (26 << 8) | 152);
    EXPECT_EQ(shown[f].Reg(REG_OFFSET_WIN0H), 240);
    // The low five bits enable the four layers and the sprites. Outside the window 0x1B lacks bit
    // 2, which hides body lines scrolled beyond the edges.
    EXPECT_EQ(shown[f].Reg(REG_OFFSET_WININ) & 0x1F, 0x1F);
    EXPECT_EQ(shown[f].Reg(REG_OFFSET_WINOUT) & 0x1F, 0x1B);   // layer 2 only inside
}

}   // namespace
