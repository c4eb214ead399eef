// The online screens through the scene harness with the test servers
// stepped each frame: registration, log-in, the server browser and the
// join with its warp. Rows are read from the list window's pixels, the
// highlight from the window 0 registers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "font_support.h"
#include "frame_support.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "installed_editions.h"
#include "online.h"
#include "online_screen.h"
#include "online_screen_support.h"
#include "online_server.h"
#include "overworld/overworld.h"
#include "pc_host.h"
#include "pc_net.h"
#include "pc_save_file.h"
#include "pc_settings.h"
#include "pc_travel_io.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "temp_dir.h"
#include "test_support.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::InstallOnlineScreen;
using orvane_test::OnlineCheck;
using orvane_test::OnlineHighlightLine;
using orvane_test::OnlineLineInk;
using orvane_test::OnlineServer;
using orvane_test::SceneOptions;
using Step = orvane_test::OnlineStep;

// Points to the fixture's server from SetUp until TearDown, so that the frame hook, which captures
// nothing, can reach it.
OnlineServer *sServer;
// Points to a local of Run, so it holds only while RunScene is running; Run sets it back to null
// afterwards.
SceneOptions *sScene;

// The screen's script: each step presses its key once its state holds.
std::vector<Step> sSteps;
// Index of the step being waited for. It equals sSteps.size() once all have fired, which is how a
// test can tell that its script ran to the end.
size_t sNext;
bool sLeft;                       // the screen handed back to the script
// Noted before the hook puts another callback in its place. With a reopen it is overwritten, so a
// test sees the callback of the last leaving.
MainCallback sLeftTo;
int sReopen;                      // times the screen is opened again once left
MainCallback sOpen;               // what opens the screen
int sLastPress;
std::function<void()> sCheck;     // run once, when the last step's state holds
bool sChecked;

// Takes the place of the callback the screen handed over to, so the map load or field return is
// only compared and not run. That is why a test can still read the warp position as the screen set
// it.
void Left(void)
{
}

// Besides opening the screen, its address serves as a mark: while it is still the main callback,
// the frame hook knows the screen has not come up yet.
void OpenScreen(void)
{
    InstallOnlineScreen();
    Online_OpenScreen();
}

// sOnline is null before the screen is up and after it is left, so it is tested before the mode is
// read. Waiting for the fade keeps steps from acting on a screen that is still fading.
bool Ready(u8 mode)
{
    return sOnline != nullptr && sOnline->mode == mode && !gPaletteFade.active;
}

// Drives the screen by a list of steps kept in file-level variables, which the callbacks and hooks
// can reach. Those outlive a fixture, so SetUp has to reset them for each test; a new one that
// carries state needs a line there too.
class OnlineScreens : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before anything is written, so that files named without a folder, such as the
        // travel.dat read back through work_, land in this test's own directory.
        work_.Enter();
        // The network state is global: a connection left by an earlier test would otherwise still
        // be up when this one opens its screen.
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        server_.WriteOnlineIni();
        sServer = &server_;
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
        memcpy(gSaveBlock2.playerName, name, sizeof(name));
        // Joining is expected to set this flag, and the first join shows the longer message, so
        // each test starts with it clear.
        FlagClear(0x4A8);
        sOffline = {};
        sJoinedWarp = FALSE;
        sSteps.clear();
        sNext = 0;
        sLeft = false;
        sLeftTo = nullptr;
        sReopen = 0;
        // Far enough back that the first step may fire on frame 0, as 0 >= -10 + 2.
        sLastPress = -10;
        sCheck = nullptr;
        sChecked = false;
    }
    void TearDown() override
    {
        // Runs while server_ still exists, since members are destroyed only after TearDown; the
        // connection is closed before its other end goes away.
        PcNetShutdown();
        sServer = nullptr;
    }

    // Runs the screen from special 444 through the steps; the check runs
    // when the screen is left (or at the end of the frames).
    void Run(int frames = 900, MainCallback open = OpenScreen)
    {
        SceneOptions scene;
        sScene = &scene;
        sOpen = open;
        scene.frames = frames;
        scene.keepPixels = false;
        // The frame hook writes the key for frame + 1, so the list has to reach past the last
        // frame.
        scene.heldKeys.assign(frames + 2, 0);
        scene.callback2 = open;
        // The server has no thread of its own here: it answers only because it is stepped each
        // frame, which keeps its replies in step with the frames.
        scene.afterPump = [] { sServer->Step(); };
        scene.onFrame = [](int frame) {
            // sOnline is also null while the screen is being opened, but then the callback is
            // still the opener or CB2_OnlineInit. Ruling out those two leaves the case where the
            // screen has closed and handed over.
            if (!sLeft && sOnline == nullptr && gMain.callback2 != sOpen && gMain.callback2 != CB2_OnlineInit)
            {
                sLeftTo = gMain.callback2;
                if (sReopen > 0)
                {
                    sReopen--;
                    // With the opener as callback again, the test above stays false until the
                    // screen has come up and been left once more.
                    SetMainCallback2(sOpen);
                }
                else
                {
                    sLeft = true;
                    SetMainCallback2(Left);
                }
            }
            // A key is let go for a frame before the next press.
            if (sNext < sSteps.size() && frame >= sLastPress + 2 && sSteps[sNext].when())
            {
                // A step that fires on frame 10 has its key held on frame 11; the next step is
                // looked at from frame 13 and its key is held on 14. At most one step fires a
                // frame.
                sScene->heldKeys[frame + 1] = sSteps[sNext].key;
                // A step without a key leaves sLastPress alone, so the step after it can fire on
                // the very next frame.
                if (sSteps[sNext].key != 0)
                    sLastPress = frame + 1;
                sNext++;
            }
        };
        orvane_test::RunScene(scene);
        sScene = nullptr;
    }

    // Declared before server_ and so destroyed after it: the folder outlasts the server.
    orvane_test::TempDir work_;
    OnlineServer server_;
};

}   // namespace

TEST_F(OnlineScreens, AFirstOpenRegistersAndReachesTheBrowser)
{
    // The starting values are ones the expectations reject, so a check that never ran fails the
    // test instead of passing unseen. The other tests do the same.
    int registerLine = -2, afterDown = -2, registeredValueInk = -1, serverRows = -1;
    // Each check stands before the key step waiting for the same state, because the key moves the
    // screen on and what was to be read would be gone.
    sSteps = {
        OnlineCheck([] { return Ready(MODE_REGISTER); }, [&] { registerLine = OnlineHighlightLine(); }),
        {[] { return Ready(MODE_REGISTER); }, DPAD_DOWN},
        OnlineCheck([] { return Ready(MODE_REGISTER) && sOnline->cursor == 1; },
                    [&] { afterDown = OnlineHighlightLine(); }),
        {[] { return Ready(MODE_REGISTER) && sOnline->cursor == 1; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_MESSAGE); }, [&] { registeredValueInk = OnlineLineInk(2, sValueColor[1]); }),
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_SERVERS); }, [&] { serverRows = sOnline->rowCount; }),
        {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
    };
    Run();
    EXPECT_EQ(registerLine, 3);   // the name row
    EXPECT_EQ(afterDown, 5);      // the register row
    EXPECT_GT(registeredValueInk, 0) << "the name with its tag in the value colour";
    // The region-0 server, friends, guild, refresh, change name, back.
    EXPECT_EQ(serverRows, 6);
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    // Leaving without a join gives the script 0; a join gives it 1.
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_TRUE(PcNetHasAccount());
}

TEST_F(OnlineScreens, TheBrowserWrapsAndAJoinWarpsToTheDefaultArrival)
{
    // An account first, so the screen logs in.
    const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
    PcNetBeginRegister(name);
    ASSERT_TRUE(server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }));
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    // Ends the session but keeps the account, so the screen has to log in by itself and goes to
    // the browser without passing the registration page.
    PcNetShutdown();
    int lastAfterUp = -1, backRow = -1, firstAfterDown = -1, joinedLines = -1;
    sSteps = {
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, DPAD_UP},
        OnlineCheck([] { return Ready(MODE_SERVERS) && sOnline->cursor != 0; },
                    [&] {
                        // With six rows, up from row 0 wraps to row 5, which is Back, and down
                        // from there wraps to row 0. The list has to scroll back to the top with
                        // it, hence the later check that scroll is 0.
                        lastAfterUp = sOnline->cursor;
                        backRow = sOnline->rows[sOnline->cursor];
                    }),
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor != 0; }, DPAD_DOWN},
        OnlineCheck([] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; },
                    [&] { firstAfterDown = sOnline->scroll; }),
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_MESSAGE); },
                    [&] {
                        joinedLines = (OnlineLineInk(1, 2) > 0) + (OnlineLineInk(2, 2) > 0) + (OnlineLineInk(3, 2) > 0);
                    }),
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
    };
    Run();
    EXPECT_EQ(lastAfterUp, 5);
    EXPECT_EQ(backRow, ROW_BACK);
    EXPECT_EQ(firstAfterDown, 0);
    EXPECT_EQ(joinedLines, 3) << "a first join explains itself on three lines";
    EXPECT_TRUE(FlagGet(0x4A8));
    EXPECT_EQ(gSpecialVar_Result, 1);
    ASSERT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_LoadMap);
    EXPECT_TRUE(sShowJoinedMessage);
    // The server reported no position: the default arrival.
    EXPECT_EQ(gSaveBlock1.location.mapGroup, 3);   // set by the warp into the map
    EXPECT_EQ(gSaveBlock1.location.mapNum, 0);
    // The join has kept the position the player stood at offline, to return to after a disconnect.
    EXPECT_TRUE(sOffline.valid);
}

namespace {

// A failed ASSERT in here ends only this helper, not the test that called it: the test is marked
// failed but runs on without an account.
void RegisterAccount(OnlineServer &server)
{
    const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
    PcNetBeginRegister(name);
    ASSERT_TRUE(server.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }));
    ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
    PcNetShutdown();
}

}   // namespace

TEST_F(OnlineScreens, AServerOfTheOtherRegionAsksToTravelAndIsNeverJoined)
{
    // osprey is installed, so the region-1 server is listed after the
    // region-0 one.
    if (!orvane_test::RunBesideEditions({"osprey"}))
        return;
    RegisterAccount(server_);
    int rows = -1, confirmCursor = -1, confirmLine = -1;
    bool joined = false;
    sSteps = {
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 1; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_CONFIRM); },
                    [&] {
                        rows = sOnline->rowCount;
                        confirmCursor = sOnline->cursor;
                        confirmLine = OnlineHighlightLine();
                    }),
        {[] { return Ready(MODE_CONFIRM); }, B_BUTTON},
        OnlineCheck([&] { return Ready(MODE_SERVERS); }, [&] { joined = PcNetConnected(); }),
        {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
    };
    Run();
    // The six rows of the plain browser and the region-1 server.
    EXPECT_EQ(rows, 7);
    // The question opens on No, so a repeated A press does not start the journey.
    EXPECT_EQ(confirmCursor, 1);   // on No
    EXPECT_EQ(confirmLine, 4);
    EXPECT_FALSE(joined);
    EXPECT_TRUE(sLeft);
}

TEST_F(OnlineScreens, LeavingAfterADisconnectWarpsBackToTheOfflinePosition)
{
    RegisterAccount(server_);
    gSaveBlock1.location.mapGroup = 5;
    gSaveBlock1.location.mapNum = 2;
    // The live position counts a border of 7 tiles and the kept one does not: 11 and 16 here are
    // kept as 4 and 9.
    gSaveBlock1.pos.x = 7 + 4;
    gSaveBlock1.pos.y = 7 + 9;
    // Join and leave (the offline position is kept), open the screen again,
    // disconnect, confirm the message and leave.
    sReopen = 1;
    bool joined = false, hadDisconnect = false, markerBefore = true, markerAfter = false;
    OnlineOfflinePosition kept = {};
    // The marker of the server the player is on stands at x 0 of its row.
    auto marker = [] { return orvane_test::WindowPixel(1, 0, 2) == sValueColor[1]; };
    sSteps = {
        OnlineCheck([] { return Ready(MODE_SERVERS); }, [&] { markerBefore = marker(); }),
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, A_BUTTON},
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_SERVERS); },
                    [&] {
                        joined = PcNetConnected();
                        // Copied now because leaving after the disconnect uses up the kept
                        // position and marks it invalid.
                        kept = sOffline;
                        // Disconnect sits just above Back, which is why the steps press up twice
                        // from row 0: once to wrap to Back and once more to reach it.
                        hadDisconnect = sOnline->rows[sOnline->rowCount - 2] == ROW_DISCONNECT;
                        markerAfter = marker();
                    }),
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, DPAD_UP},
        {[] { return Ready(MODE_SERVERS) && sOnline->rows[sOnline->cursor] == ROW_BACK; }, DPAD_UP},
        {[] { return Ready(MODE_SERVERS) && sOnline->rows[sOnline->cursor] == ROW_DISCONNECT; }, A_BUTTON},
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
        {[] { return Ready(MODE_SERVERS) && !PcNetConnected(); }, B_BUTTON},
    };
    Run(1500);
    EXPECT_TRUE(joined);
    EXPECT_FALSE(markerBefore);
    EXPECT_TRUE(markerAfter);
    EXPECT_TRUE(kept.valid);
    EXPECT_EQ(kept.x, 4);
    EXPECT_EQ(kept.y, 9);
    EXPECT_TRUE(hadDisconnect);
    ASSERT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_LoadMap);
    EXPECT_FALSE(sOffline.valid);
    EXPECT_EQ(gSaveBlock1.location.mapGroup, 5);
    EXPECT_EQ(gSaveBlock1.location.mapNum, 2);
    EXPECT_EQ(gSaveBlock1.pos.x, 4);   // the warp position, before the map adds its border
}

TEST_F(OnlineScreens, AMasterThatNeverAnswersShowsTheCantReachLines)
{
    RegisterAccount(server_);
    // Set only after the account exists, as registering needs the master's answer.
    server_.answerMaster = false;
    bool shown = false;
    sSteps = {
        OnlineCheck([] { return Ready(MODE_MESSAGE); },
                    [&] { shown = sOnline->message[0] == sText_CantReach1 && sOnline->messageExit; }),
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
    };
    // Longer than the default, since the screen has to give up waiting for the master before its
    // message appears.
    Run(2200);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

TEST_F(OnlineScreens, AFailedLogInThatSetTheAccountAsideFallsBackToRegistration)
{
    RegisterAccount(server_);
    // The game's own copy of the account stays, so the screen still tries to log in and is
    // refused.
    server_.accounts.clear();   // the master no longer knows the account
    bool loggingIn = false;
    int cursor = -1;
    // The busy state is caught without Ready, because it may come and go while the screen is still
    // fading in.
    sSteps = {
        OnlineCheck([] { return sOnline != nullptr && sOnline->mode == MODE_BUSY && sOnline->busyOp == BUSY_LOGIN; },
                    [&] { loggingIn = true; }),
        OnlineCheck([] { return Ready(MODE_REGISTER); }, [&] { cursor = sOnline->cursor; }),
        {[] { return Ready(MODE_REGISTER); }, B_BUTTON},
    };
    Run();
    EXPECT_TRUE(loggingIn);
    EXPECT_EQ(cursor, 0);   // on the name
    EXPECT_FALSE(PcNetHasAccount());
    EXPECT_TRUE(sLeft);
}

namespace {

// At file level because the opener is a main callback and takes no arguments.
u8 sRenameTo[8];

// The screen as it comes back from the naming screen with sRenameTo typed.
void OpenAfterRename(void)
{
    InstallOnlineScreen();
    Online_OpenScreen();
    // Has to follow Online_OpenScreen, as there is no sOnline to mark before it.
    sOnline->naming = NAMING_RENAME;
    memcpy(sOnlineName, sRenameTo, sizeof(sOnlineName));
}

}   // namespace

TEST_F(OnlineScreens, ARenameToTheSameOrAnEmptyNameSendsNothing)
{
    RegisterAccount(server_);
    // Stops the test here if the helper gave up early; without an account the browser would not be
    // reached.
    ASSERT_TRUE(PcNetHasAccount());
    u8 same[8];
    // Filled with terminators first, so the bytes behind a short name are EOS and not leftovers.
    memset(same, EOS, sizeof(same));
    CopyNetName(same, PcNetMyName());
    u8 empty[8];
    memset(empty, EOS, sizeof(empty));
    for (const u8 *name : {(const u8 *)same, (const u8 *)empty})
    {
        memcpy(sRenameTo, name, sizeof(sRenameTo));
        // Drops the frames of the registration and of the earlier pass, so that only what this
        // opening sends is looked at.
        server_.masterFrames.clear();
        // Run does not reset these. Without it the second pass would start with its steps spent
        // and the screen counted as left.
        sNext = 0;
        sLeft = false;
        bool browser = false;
        sSteps = {
            OnlineCheck([] { return Ready(MODE_SERVERS); }, [&] { browser = true; }),
            {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
        };
        Run(300, OpenAfterRename);
        EXPECT_TRUE(browser);
        EXPECT_TRUE(sLeft);
        for (const orvane_test::NetFrame &f : server_.masterFrames)
            EXPECT_NE(f.type, 7) << "a rename was sent";
    }
}

TEST_F(OnlineScreens, ALastPositionNamingNoMapWarpsToTheDefaultArrival)
{
    RegisterAccount(server_);
    server_.SetLastPosition(server_.accounts.back().id, 9, 9, 4, 5, 1);   // no such map here
    sSteps = {
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, A_BUTTON},
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
    };
    Run();
    u8 group = 0, num = 0, facing = 0;
    s16 x = 0, y = 0;
    // Shows that the server's position did arrive, so the default arrival below comes from
    // refusing map 9, 9 and not from having no position at all.
    ASSERT_TRUE(PcNetLastPosition(&group, &num, &x, &y, &facing));
    EXPECT_EQ(group, 9);
    ASSERT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_LoadMap);
    EXPECT_EQ(gSaveBlock1.location.mapGroup, 3);
    EXPECT_EQ(gSaveBlock1.location.mapNum, 0);
    EXPECT_EQ(gSaveBlock1.pos.x, 6);
    EXPECT_EQ(gSaveBlock1.pos.y, 8);
}

TEST_F(OnlineScreens, WithNoServersTheBrowserSaysSoAndItsRowsStartALineLower)
{
    RegisterAccount(server_);
    server_.listServers = false;
    int rows = -1, firstRow = -1, highlight = -2, noServersInk = -1;
    sSteps = {
        OnlineCheck([] { return Ready(MODE_SERVERS); },
                    [&] {
                        rows = sOnline->rowCount;
                        firstRow = sOnline->rows[0];
                        highlight = OnlineHighlightLine();
                        noServersInk = OnlineLineInk(0, sTextColor[1]);
                    }),
        {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
    };
    Run();
    EXPECT_EQ(rows, 5);   // friends, guild, refresh, change name, back
    EXPECT_EQ(firstRow, ROW_FRIENDS);
    EXPECT_EQ(highlight, 1);   // the cursor's row 0 shows on line 1
    // The test font inks one pixel a character: the 17 of "No servers are
    // open." besides its spaces, not a command row's.
    EXPECT_EQ(noServersInk, 17);
    EXPECT_TRUE(sLeft);
}

TEST_F(OnlineScreens, YesOnTheTravelQuestionDeparts)
{
    if (!orvane_test::RunBesideEditions({"osprey"}))
        return;
    ASSERT_EQ(PcSaveSetPath("game.sav"), 1);
    RegisterAccount(server_);
    sSteps = {
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 1; }, A_BUTTON},
        {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 1; }, DPAD_UP},
        {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 0; }, A_BUTTON},
    };
    Run(600);
    // Read and then cleared before any expectation can end the test, so that the request to quit
    // does not reach tests run later in the same process.
    const int exitCode = launcher_exit_code;
    quit_requested = 0;
    launcher_exit_code = 0;
    PcSaveSetPath(nullptr);
    // Departing asks the program to quit and not the screen to close, so the end of the script is
    // checked here in place of sLeft.
    EXPECT_EQ(sNext, sSteps.size());
    EXPECT_EQ(exitCode, 77);
    const std::string record = orvane_test::ReadFile(work_.file("travel.dat"));
    // The size has to match before the bytes are read as a PcTravelFile below; a missing or short
    // record ends the test here.
    ASSERT_EQ(record.size(), sizeof(PcTravelFile));
    EXPECT_STREQ(((const PcTravelFile *)record.data())->destId, "osprey");
}
