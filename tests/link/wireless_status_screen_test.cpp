// The wireless communication status screen run through special 366: the
// first refresh printing zeros, the counts of the heard players by group
// with their total, a press while the counts change, and an empty pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_text.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/wireless.h"
#include "link/wireless_status_screen.h"
#include "lz77_support.h"
#include "multiplayer/link_groups.h"
#include "multiplayer/union_room_lists.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "scene_harness.h"
#include "system/heap.h"
#include "system/main.h"
#include "vnt/io_reg.h"

using namespace orvane_test;

namespace {

// These codes all stay below 0x80, because one test sets that bit on top of kTrade and expects the
// player to count as a plain trade.
constexpr u8 kTrade = 0x11;
constexpr u8 kBattle = 0x12;
constexpr u8 kFree = 0x40;
constexpr u8 kChat = 0x45;

// One frame's snapshot. A state of -1 with zero counts means the screen's struct did not exist in
// that frame.
struct Seen
{
    int state = -1;
    u32 counts[WCSS_GROUP_COUNT] = {};
    u32 prev[WCSS_GROUP_COUNT] = {};
    u32 numberInk = 0;   // non-zero pixels in the numbers' window
};

// Blocks in use on the game heap.
int UsedHeapBlocks(void)
{
    int used = 0;
    const MemBlock *block = (const MemBlock *)gHeap;
    // The block list is circular, so the walk stops when it comes back to gHeap. The bound of 4096
    // ends it even if a damaged list never closes.
    for (int n = 0; n < 4096; n++)
    {
        used += block->flag ? 1 : 0;
        const MemBlock *next = (const MemBlock *)PcPtrAt(block->next);
        if (next == nullptr || next == (const MemBlock *)gHeap)
            break;
        block = next;
    }
    return used;
}

// Points at a local of RunScreen, so it may be used only while RunScene is running, as PressNext
// does from a step.
SceneOptions *sScene;
int sHeapBefore;
int sHeapAfter;
bool sLeft;
MainCallback sLeftTo;
bool sListenerEnded;
std::vector<Seen> sSeen;
// A test's hook, called at the end of each frame. It must be set before RunScreen, which drops it
// again when the run ends.
std::function<void(int frame, const Seen &seen)> sStep;

void Idle(void)
{
}

void OpenBySpecial(void)
{
    ShowWirelessCommunicationScreen();
}

// Counts non-zero bytes at 32 bytes a tile. The fixture's 4 by 14 numbers' window has 1792 bytes,
// so a full mark gives 1792 and a cleared window gives 0. A window without tiles also gives 0.
u32 Ink(u8 window)
{
    const Window &w = gWindows[window];
    if (w.tileData == nullptr || w.window.bg == 0xFF)
        return 0;
    u32 n = 0;
    for (u32 i = 0; i < (u32)w.window.width * w.window.height * 32; i++)
        n += w.tileData[i] != 0;
    return n;
}

// Fills the numbers' window with a mark that a reprint clears (the pack's
// glyphs are blank here, so a print shows as the cleared window).
void MarkNumbers(void)
{
    const Window &w = gWindows[2];
    if (w.tileData != nullptr && w.window.bg != 0xFF)
        memset(w.tileData, 0x77, (size_t)w.window.width * w.window.height * 32);
}

// The list belongs to the listening task, which keeps a pointer to it in its first data words. It
// is null before the screen exists, so callers must wait for the screen.
WlxPlayer *Heard(void)
{
    if (sStatusScreen == nullptr)
        return nullptr;
    WlxPlayerList *list = (WlxPlayerList *)PcGetWordsPtr(gTasks[sStatusScreen->wlxTaskId].data);
    return list != nullptr ? list->players : nullptr;
}

// Puts a player in slot i as if the radio had heard it. Bit 0 of the flags makes it count as
// present. At most four members fit, the size of the cleared partnerInfo.
void Hear(int i, u8 activity, std::vector<u8> members = {})
{
    WlxPlayer *players = Heard();
    ASSERT_NE(players, nullptr);
    players[i].wlx.data.activity = activity;
    memset(players[i].wlx.data.partnerInfo, 0, 4);
    for (size_t j = 0; j < members.size(); j++)
        players[i].wlx.data.partnerInfo[j] = members[j];
    players[i].flags = (u8)((players[i].flags & ~WLX_PLAYER_ANIM_MASK) | 1);
}

// Runs the screen from the special; each frame's state goes to sSeen.
void RunScreen(int frames)
{
    sLeft = false;
    sLeftTo = nullptr;
    sListenerEnded = false;
    sSeen.clear();
    SceneOptions scene;
    sScene = &scene;
    scene.frames = frames;
    scene.keepPixels = false;
    // PressNext writes at frame + 1, so the key array has to reach past the last frame.
    scene.heldKeys.assign(frames + 2, 0);
    scene.callback2 = OpenBySpecial;
    scene.onFrame = [](int frame) {
        Seen seen;
        if (frame == 0)
            sHeapBefore = UsedHeapBlocks();
        if (sStatusScreen != nullptr)
        {
            seen.state = gTasks[sStatusScreen->taskId].data[0];
            memcpy(seen.counts, sStatusScreen->groupCounts, sizeof(seen.counts));
            memcpy(seen.prev, sStatusScreen->prevGroupCounts, sizeof(seen.prev));
            seen.numberInk = Ink(2);
        }
        sSeen.push_back(seen);
        // The screen counts as left only when callback2 is none of its own three callbacks and its
        // struct is gone. This is taken once, in the first such frame.
        if (!sLeft && gMain.callback2 != OpenBySpecial && gMain.callback2 != CB2_InitWirelessCommunicationScreen &&
            gMain.callback2 != CB2_RunWirelessCommunicationScreen && sStatusScreen == nullptr)
        {
            sLeft = true;
            sLeftTo = gMain.callback2;
            sHeapAfter = UsedHeapBlocks();
            sListenerEnded = !FuncIsActiveTask(Task_ListenToWireless);
            // Parks the main loop here, so the run goes on to its last frame without entering the
            // field.
            SetMainCallback2(Idle);
        }
        // The step runs after the snapshot is stored, so sSeen already holds this frame. What the
        // step changes shows from the next frame on.
        if (sStep)
            sStep(frame, seen);
    };
    RunScene(scene);
    // The step captures the test's locals by reference, so it must not outlive this run.
    sStep = nullptr;
}

// Presses A in the frame after `frame`.
void PressNext(int frame, u16 key = A_BUTTON)
{
    // The other entries stay zero, so the key is held for a single frame.
    sScene->heldKeys[frame + 1] = key;
}

struct StatusScreenFixture : ::testing::Test
{
    void SetUp() override { Install(); }
    void TearDown() override { Clear(); }

    // Install and Clear are static so that the empty pack test can call Clear without using the
    // fixture.
    static void Install()
    {
        Clear();
        // Each row gives an activity, its group and the players it adds. A count of 0 means one
        // leader plus its listed members, so a leader with two members adds 3.
        const ActivityGroupInfo rows[] = {
            {kTrade, WCSS_GROUP_TRADING, 2},
            {kBattle, WCSS_GROUP_BATTLING, 2},
            {kFree, WCSS_GROUP_UNION_ROOM, 1},
            {kChat, WCSS_GROUP_UNION_ROOM, 0},   // the leader and its members
            {kChat, WCSS_GROUP_TOTAL, 1},        // listed twice: counted twice
        };
        memcpy(sActivityGroupInfo, rows, sizeof(rows));
        // The last value is the window's first tile, and the ranges must not overlap. The title
        // takes 24 * 3 = 72 tiles from 1, so the names start at 0x49 (73). They take 252 tiles up
        // to 324, and the numbers start at 0x150 (336).
        const WindowTemplate windows[WCSS_WINDOW_COUNT] = {
            {0, 4, 1, 24, 3, 15, 0x01},
            {0, 2, 5, 18, 14, 15, 0x49},
            {0, 22, 5, 4, 14, 15, 0x150},
        };
        memcpy(sWcssWindowTemplates, windows, sizeof(windows));
        sWcssBgTemplates[0] = BgTemplate{0, 0, 31, 0, 0, 0, 0};
        sWcssBgTemplates[1] = BgTemplate{1, 1, 30, 0, 0, 1, 0};
        u8 *texts[] = {gText_WirelessCommunicationStatus, gText_PeopleTrading, gText_PeopleBattling,
                       gText_PeopleInUnionRoom, gText_PeopleCommunicating};
        const char *ascii[] = {"STATUS", "TRADING", "BATTLING", "UNION", "TOTAL"};
        // The order of texts and ascii must match. Each encoded string has to fit in
        // WCSS_TEXT_CAPACITY, since the copy does not check it.
        for (int i = 0; i < 5; i++)
        {
            std::vector<u8> t = Text(ascii[i]);
            memcpy(texts[i], t.data(), t.size());
        }
        for (int i = 0; i < WCSS_PALETTE_COUNT * 16; i++)
            sWcssPalettes[i] = (u16)(i * 7);
        static u8 tiles[4 * 32];
        memset(tiles, 0x12, sizeof(tiles));
        WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sWcssBgTiles_Gfx, sizeof(sWcssBgTiles_Gfx));
        static u16 map[32 * 32];
        // Only four tiles were made above, so the map's entries stay within 0 to 3.
        for (int i = 0; i < 32 * 32; i++)
            map[i] = (u16)(i % 4);
        WriteLz77Literals(map, sizeof(map), (u8 *)sWcssBgTiles_Tilemap, sizeof(sWcssBgTiles_Tilemap));
    }

    // Zeroed tables are what an empty pack looks like to the screen, and they also keep one test's
    // data out of the next.
    static void Clear()
    {
        memset(sActivityGroupInfo, 0, sizeof(sActivityGroupInfo));
        memset(sWcssWindowTemplates, 0, sizeof(sWcssWindowTemplates));
        memset(sWcssBgTemplates, 0, sizeof(sWcssBgTemplates));
        memset(sWcssPalettes, 0, sizeof(sWcssPalettes));
        memset(sWcssBgTiles_Gfx, 0, sizeof(sWcssBgTiles_Gfx));
        memset(sWcssBgTiles_Tilemap, 0, sizeof(sWcssBgTiles_Tilemap));
        for (u8 *t : {gText_WirelessCommunicationStatus, gText_PeopleTrading, gText_PeopleBattling,
                      gText_PeopleInUnionRoom, gText_PeopleCommunicating})
            memset(t, 0, WCSS_TEXT_CAPACITY);
    }
};

// One snapshot is stored per frame, so the index returned is also the frame number.
int FirstFrameInState(int state)
{
    for (size_t i = 0; i < sSeen.size(); i++)
        if (sSeen[i].state == state)
            return (int)i;
    return -1;
}

TEST_F(StatusScreenFixture, FirstRefreshPrintsZerosAndNothingChangesAfter)
{
    int steady = -1, pressedAt = -1;
    sStep = [&](int frame, const Seen &seen) {
        if (seen.state == 3 && steady < 0)
            steady = frame;
        // The mark is set in the first steady frame, and the refresh in the next one clears it. It
        // is set again after that frame's snapshot and must then survive, because nothing changes.
        if (steady >= 0 && frame <= steady + 1)
            MarkNumbers();
        if (steady >= 0 && pressedAt < 0 && frame > steady + 20)
        {
            pressedAt = frame;
            PressNext(frame, B_BUTTON);
        }
    };
    RunScreen(200);
    ASSERT_GE(steady, 0);
    ASSERT_GT(pressedAt, 0);
    const Seen &first = sSeen[steady + 1];
    EXPECT_EQ(first.prev[WCSS_GROUP_TOTAL], 0u) << "the first refresh replaced the start value";
    for (u32 c : first.counts)
        EXPECT_EQ(c, 0u);
    EXPECT_EQ(first.numberInk, 0u) << "the zeros are printed";
    // Nothing is printed again while nothing changes.
    for (int f = steady + 2; f <= pressedAt; f++)
        EXPECT_GT(sSeen[f].numberInk, 0u) << "frame " << f;
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    EXPECT_TRUE(sListenerEnded) << "B stops the listening task";
    EXPECT_EQ(sHeapAfter, sHeapBefore) << "the screen leaves nothing on the heap";
}

TEST_F(StatusScreenFixture, CountsByGroupAndTheirTotal)
{
    Seen after;
    int heardAt = -1;
    sStep = [&](int frame, const Seen &seen) {
        if (seen.state == 3 && heardAt < 0)
        {
            heardAt = frame;
            Hear(0, kTrade);
            Hear(1, kBattle);
            Hear(2, kFree);
            Hear(3, kChat, {0x81, 0x82});   // a chat leader and two members
            Hear(4, kTrade | 0x80);         // the started bit is not the activity
            WlxPlayer *players = Heard();
            // Written directly and not through Hear, which would set the present bit.
            players[5].wlx.data.activity = kBattle;   // not present: counts nothing
        }
        else if (heardAt >= 0 && frame == heardAt + 2)
        {
            after = seen;
            PressNext(frame);
        }
    };
    RunScreen(200);
    ASSERT_GE(heardAt, 0);
    EXPECT_EQ(after.counts[WCSS_GROUP_TRADING], 4u);
    EXPECT_EQ(after.counts[WCSS_GROUP_BATTLING], 2u);
    EXPECT_EQ(after.counts[WCSS_GROUP_UNION_ROOM], 1u + 3u);
    // The total is the sum of the four groups, the fourth included.
    EXPECT_EQ(after.counts[WCSS_GROUP_TOTAL], 4u + 2u + 4u + 1u);
    // The previous value of the fourth group is its own count of 1, not the sum of 11 that is
    // shown. Comparing with the sum would see a change in each frame.
    EXPECT_EQ(after.prev[WCSS_GROUP_TOTAL], 1u);
    EXPECT_TRUE(sLeft);
}

TEST_F(StatusScreenFixture, APressWhileTheCountsChangePrintsThenFades)
{
    int pressFrame = -1;
    sStep = [&](int frame, const Seen &seen) {
        // Waits until the first refresh is over, so that only the new player can cause a print.
        // The player and the key press then meet in the same frame.
        if (seen.state == 3 && pressFrame < 0 && frame > FirstFrameInState(3) + 3)
        {
            MarkNumbers();
            Hear(0, kTrade);
            pressFrame = frame + 1;
            PressNext(frame);
        }
    };
    RunScreen(200);
    ASSERT_GE(pressFrame, 0);
    const Seen &pressed = sSeen[pressFrame];
    EXPECT_EQ(pressed.counts[WCSS_GROUP_TRADING], 2u);
    EXPECT_EQ(pressed.counts[WCSS_GROUP_TOTAL], 2u);
    EXPECT_EQ(pressed.numberInk, 0u) << "the new counts are printed";
    EXPECT_EQ(pressed.state, 4) << "and the fade out starts";
    EXPECT_TRUE(sLeft);
}

// Runs with zeroed tables, so it checks that the screen still reaches state 3 and closes cleanly
// without any texts, windows or graphics.
TEST(StatusScreenEmptyPack, OpensAndReturnsOnA)
{
    StatusScreenFixture::Clear();
    int pressed = -1;
    sStep = [&](int frame, const Seen &seen) {
        if (seen.state == 3 && pressed < 0)
        {
            pressed = frame;
            PressNext(frame);
        }
    };
    RunScreen(200);
    EXPECT_GE(pressed, 0);
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(sLeftTo, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    EXPECT_TRUE(sListenerEnded);
    EXPECT_EQ(sStatusScreen, nullptr);
}

}   // namespace
