// Tests of the lesson bags: each timeline frame by frame through the scene
// harness (pocket switches with their sound, simulated keys, the selection
// and its context menu, the registering step, the way out), the player's bag
// put back after every ending, the B interruption and the heap mend.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bag_actions_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/reshow_battle_screen.h"
#include "gfx/list_menu.h"
#include "item/tm_case.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "scene_harness.h"
#include "script/vuduze_tv.h"
#include "sound_support.h"
#include "system/sound.h"

using namespace bag_actions;

namespace {

constexpr u16 kSeBagPocket = 246;
constexpr u16 kAntidote = 14;
constexpr u16 kGreatBall = 3;
constexpr u16 kNetBall = 8;
constexpr u16 kLessonKeyItem = 366;

// What the player carries before a lesson.
struct PlayerBag
{
    // Whole pockets as raw bytes, so a changed order, quantity or empty slot counts as a
    // difference, not only a missing item.
    std::vector<u8> items, keyItems, balls;
    u16 registered;
    u16 pocket;
    u16 itemsAbove[BAG_POCKETS_SHOWN];
    u16 cursorPos[BAG_POCKETS_SHOWN];

    static PlayerBag Now()
    {
        PlayerBag b;
        const SaveBlock1 *sb = gSaveBlock1Ptr;
        auto bytes = [](const void *p, size_t n) {
            const u8 *c = static_cast<const u8 *>(p);
            return std::vector<u8>(c, c + n);
        };
        b.items = bytes(sb->bagPocket_Items, sizeof(sb->bagPocket_Items));
        b.keyItems = bytes(sb->bagPocket_KeyItems, sizeof(sb->bagPocket_KeyItems));
        b.balls = bytes(sb->bagPocket_CritterBalls, sizeof(sb->bagPocket_CritterBalls));
        b.registered = sb->registeredItem;
        b.pocket = gBagMenuState.pocket;
        memcpy(b.itemsAbove, gBagMenuState.itemsAbove, sizeof(b.itemsAbove));
        memcpy(b.cursorPos, gBagMenuState.cursorPos, sizeof(b.cursorPos));
        return b;
    }
    // Compares everything Now() copies. The bagOpen flag is not part of the record, so the
    // timeline test checks it separately.
    bool operator==(const PlayerBag &o) const
    {
        return items == o.items && keyItems == o.keyItems && balls == o.balls && registered == o.registered &&
               pocket == o.pocket && memcmp(itemsAbove, o.itemsAbove, sizeof(itemsAbove)) == 0 &&
               memcmp(cursorPos, o.cursorPos, sizeof(cursorPos)) == 0;
    }
};

// --- The watch over a lesson ---

struct Seen
{
    std::vector<int> pocketSoundFrames;   // lesson frames at which sound 246 started
    std::vector<std::pair<int, u16>> pockets;       // lesson frame, new pocket
    std::vector<std::pair<int, int>> rows;          // lesson frame, new list index
    // In these records -1 means the event has not been seen; the frame numbers count from the
    // start of the lesson, except exitFrame, which is a scene frame.
    int contextMenuFrame = -1;
    u16 selected = 0;
    int registeredFrame = -1;
    u16 registeredDuringLesson = 0;
    // 0xFF marks a cursor not sampled yet, so Watch keeps the first sample and ignores later
    // moves.
    u8 menuCursorAfterStep = 0xFF;
    int lastLessonFrame = -1;
    int curtainClosingFrame = -1;
    MainCallback exit = nullptr;
    int exitFrame = -1;
    PartyItemUseFunc itemUseCB = nullptr;
    bool backupDuringLesson = false;
    std::vector<u8> lessonPocketsShown;   // the pocket on the first shown frame
};
Seen sSeen;
u8 sLocation;
int sFrame;
bool sStarted;
// The sLast values hold what Watch saw before, so that it records changes and not states. This one
// gets its start value on the first shown frame, the others in RunLesson.
u16 sLastPocket;
int sLastRow;
bool sLastContext;
bool sSeenShown;

// Takes the place of the screen a lesson leaves for, so that screen never runs and cannot alter
// the state the tests compare.
void CB2_Idle(void) {}

// The scene's first main callback. The lesson opens once, however often this runs. The battle flag
// is set so that a test can see whether leaving clears it, and the scene's callback1 is stored as
// the pre-battle one, so code that puts that back keeps CB1_StopAtExit running.
void CB2_StartLesson(void)
{
    if (sStarted)
        return;
    sStarted = true;
    gMain.inBattle = 1;
    gPreBattleCallback1 = gMain.callback1;
    if (sLocation == ITEMMENULOCATION_OLD_MAN)
        InitOldManBag();
    else
        InitCritterdudeBag(sLocation);
}

// The callbacks that count as leaving a lesson. A new way out has to be added here, or
// CB1_StopAtExit lets the next screen run and sSeen.exit stays null.
bool IsExit(MainCallback cb)
{
    return cb == SetCB2ToReshowScreenAfterMenu2 || cb == CB2_ReturnToVuduzeTV ||
           cb == Critterdude_ChooseCritterForInBattleItem || cb == Critterdude_InitTMCase;
}

// Catches the first exit callback, notes it together with the item-use callback set at that
// moment, and parks the scene on CB2_Idle. The frame noted is the one Watch stored last.
void CB1_StopAtExit(void)
{
    if (sSeen.exit == nullptr && IsExit(gMain.callback2))
    {
        sSeen.exit = gMain.callback2;
        sSeen.exitFrame = sFrame;
        sSeen.itemUseCB = gItemUseCB;
        SetMainCallback2(CB2_Idle);
    }
}

const TaskFunc kLessonTasks[] = {Task_Bag_OldManTutorial, Task_Bag_VuduzeTvStatus, Task_Bag_VuduzeTvCatching,
                                 Task_Bag_VuduzeTvRegister, Task_Bag_VuduzeTvTMs};

// The bag's input task, found while it runs the lesson and kept through the
// pocket switches it hands itself to.
int sTask = -1;
// Tells the lesson's own functions from whatever else the same task runs meanwhile, such as a
// pocket switch.
bool IsLessonFunc(TaskFunc func)
{
    for (TaskFunc f : kLessonTasks)
        if (func == f)
            return true;
    return false;
}

// Returns the lesson's task, or -1 when there is none. A search by function alone would lose the
// task during a pocket switch, when its function is not in kLessonTasks, so the index found
// earlier is kept while the task is active and the bag's display exists.
int LessonTask()
{
    if (sTask >= 0 && gTasks[sTask].isActive && sBagMenuDisplay != nullptr)
        return sTask;
    sTask = -1;
    for (int i = 0; i < NUM_TASKS; i++)
        if (gTasks[i].isActive)
            for (TaskFunc f : kLessonTasks)
                if (gTasks[i].func == f)
                    return sTask = i;
    return -1;
}

// Called by the scene harness with the frame number. It compares the bag with the values kept from
// the call before and stores each change under the lesson's own frame count; with no lesson task
// it notes only the scene frame.
void Watch(int frame)
{
    sFrame = frame;
    int task = LessonTask();
    if (task < 0)
        return;
    // For example, a count of 103 in word 8 with word 12 at zero stands for lesson frame 102.
    // During a switch word 12 is nonzero and the 103 is read from word 11 instead.
    s16 *data = gTasks[task].data;
    // The count has moved on past the frame's event; while a pocket switch
    // borrows the count word the lesson's count waits in word 11.
    int at = data[12] ? data[11] - 1 : data[8] - 1;
    if (PlayerBagBackup() != nullptr)
        sSeen.backupDuringLesson = true;
    // The pocket the bag opens on is the baseline, so opening is not recorded as a switch.
    if (!sSeenShown)
    {
        sSeenShown = true;
        sLastPocket = gBagMenuState.pocket;
        sSeen.lessonPocketsShown.push_back((u8)gBagMenuState.pocket);
    }
    sSeen.lastLessonFrame = at;
    if (orvane_test::SoundEffectPlayed(kSeBagPocket))
    {
        sSeen.pocketSoundFrames.push_back(at);
        // Clearing the player's song makes the next calls report only a new start, so one sound is
        // not counted again on the following frames.
        gMPlayInfo_SE1.songHeader = 0;
    }
    // Changes count only while the backup exists. Restoring the player's bag sets the pocket back
    // to 2, which would otherwise look like one more switch of the lesson.
    if (gBagMenuState.pocket != sLastPocket && PlayerBagBackup() != nullptr)
    {
        sSeen.pockets.push_back({at, gBagMenuState.pocket});
        sLastPocket = gBagMenuState.pocket;
    }
    // A pocket switch reuses the task's words, so the list is read through word 0 only while a
    // lesson function is in charge.
    if (!IsLessonFunc(gTasks[task].func))
        return;
    u16 scroll = 0, row = 0;
    ListMenuGetScrollAndRow((u8)data[0], &scroll, &row);
    // Scroll plus row is the index in the whole list, so scrolling and moving the cursor both show
    // up as a change.
    if (scroll + row != sLastRow)
    {
        sSeen.rows.push_back({at, scroll + row});
        sLastRow = scroll + row;
    }
    bool context = GetBagWindow(BAG_WIN_CONTEXT_MENU) != WINDOW_NONE;
    // Only the step from closed to open is recorded, with the item selected at that moment, before
    // later steps can change it.
    if (context && !sLastContext)
    {
        sSeen.contextMenuFrame = at;
        sSeen.selected = gSpecialVar_ItemId;
    }
    // The registering lesson moves the menu cursor at frame 306, so the first look from there on
    // shows the result of that step.
    if (context && sSeen.menuCursorAfterStep == 0xFF && at >= 306 && sLocation == ITEMMENULOCATION_TTVSCR_REGISTER)
        sSeen.menuCursorAfterStep = Menu_GetCursorPos();
    sLastContext = context;
    // The backup clears the registered item, so during the registering lesson the first item found
    // here is the lesson's own and not the player's.
    if (gSaveBlock1Ptr->registeredItem != ITEM_NONE && sSeen.registeredFrame < 0)
    {
        sSeen.registeredFrame = at;
        sSeen.registeredDuringLesson = gSaveBlock1Ptr->registeredItem;
    }
}

// Runs the lesson of `location` with keys held by frame; the watch's record.
std::vector<orvane_test::SceneFrame> RunLesson(u8 location, int frames, std::vector<u16> keys = {})
{
    // The watch lives in globals shared by every run, so all of it is reset first; a leftover task
    // index or row would give false events. A list that opens on index 0 matches sLastRow and
    // records nothing.
    sSeen = Seen{};
    sLocation = location;
    sStarted = false;
    sFrame = 0;
    sTask = -1;
    sSeenShown = false;
    sLastRow = 0;
    sLastContext = false;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_StopAtExit;
    scene.callback2 = CB2_StartLesson;
    scene.frames = frames;
    scene.keepPixels = false;
    // Entry n holds the keys of scene frame n, not of lesson frame n.
    scene.heldKeys = std::move(keys);
    scene.onFrame = Watch;
    return orvane_test::RunScene(scene);
}

// Gives each test a player's bag that differs from a lesson's, and a record of it in before. Tests
// with several cases call SetUp themselves, because the framework runs it once per test and not
// once per case.
class BagLessonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBagActions();
        SetItem(kAntidote, POCKET_ITEMS, "CURE");
        gItems[kAntidote].battleUsage = 2;
        SetItem(kGreatBall, POCKET_CRITTER_BALLS, "GREAT");
        SetItem(kNetBall, POCKET_CRITTER_BALLS, "NET");
        SetItem(kLessonKeyItem, POCKET_KEY_ITEMS, "TVCARD");
        gItems[kLessonKeyItem].importance = 1;
        gItems[kLessonKeyItem].registrability = 1;
        orvane_test::ArmSoundEffect(kSeBagPocket);
        // The player's own bag: an items pocket of two, a registered key
        // item, and the ball pocket shown last, scrolled.
        ClearBag();
        AddBagItem(kTonic, 3);
        AddBagItem(kRepel, 2);
        AddBagItem(kPlainKeyItem, 1);
        AddBagItem(kBall, 9);
        AddBagItem(kNetBall, 2);
        gSaveBlock1Ptr->registeredItem = kPlainKeyItem;
        // A lesson starts from pocket 0 with an emptied bag, so these values make a restore that
        // did not happen visible.
        gBagMenuState.pocket = 2;
        gBagMenuState.itemsAbove[0] = 1;
        gBagMenuState.itemsAbove[2] = 1;
        gBagMenuState.cursorPos[1] = 0;
        // Set before the lesson, so that a false value afterwards shows that the closing curtain
        // ran.
        gBagMenuState.bagOpen = TRUE;
        gSaveBlock1Ptr->playerPartyCount = 1;
        // Has to come last, as it copies the finished state that later comparisons rely on.
        before = PlayerBag::Now();
    }
    PlayerBag before;
};

// --- The timelines ---

TEST_F(BagLessonsTest, EachLessonPlaysItsTimelineAndPutsThePlayersBagBack)
{
    using Rows = std::vector<std::pair<int, int>>;
    using Pockets = std::vector<std::pair<int, u16>>;
    // The expected events use lesson frames and fall on multiples of 102, while frames counts
    // scene frames and leaves room for opening and leaving.
    struct Case
    {
        u8 location;
        int frames;
        std::vector<int> sounds;   // lesson frames of sound 246
        Pockets pockets;
        Rows rows;
        int contextAt;
        u16 selected;
        MainCallback exit;
        bool curtain;   // finished with the closing curtain
    };
    // In the catching lesson, for example, the pocket changes at 102 and 204, the cursor goes to
    // 1, 2, 1 and 0 between 306 and 612, and the menu opens on the ball at 714.
    const Case cases[] = {
        {ITEMMENULOCATION_OLD_MAN, 520, {102, 204}, {{102, 1}, {204, 2}}, {}, 306, kBall,
         SetCB2ToReshowScreenAfterMenu2, true},
        {ITEMMENULOCATION_TTVSCR_STATUS, 420, {}, {}, {{102, 1}}, 204, kAntidote,
         Critterdude_ChooseCritterForInBattleItem, false},
        {ITEMMENULOCATION_TTVSCR_CATCHING, 940, {102, 204}, {{102, 1}, {204, 2}},
         {{306, 1}, {408, 2}, {510, 1}, {612, 0}}, 714, kBall, SetCB2ToReshowScreenAfterMenu2, true},
        {ITEMMENULOCATION_TTVSCR_REGISTER, 840, {102}, {{102, 1}}, {{510, 1}, {612, 2}}, 204, kLessonKeyItem,
         CB2_ReturnToVuduzeTV, true},
        {ITEMMENULOCATION_TTVSCR_TMS, 520, {102}, {{102, 1}}, {{204, 1}}, 306, ITEM_TM_CASE,
         Critterdude_InitTMCase, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.location);
        SetUp();
        RunLesson(c.location, c.frames);
        EXPECT_EQ(sSeen.pocketSoundFrames, c.sounds);
        EXPECT_EQ(sSeen.pockets, c.pockets);
        EXPECT_EQ(sSeen.rows, c.rows);
        EXPECT_EQ(sSeen.contextMenuFrame, c.contextAt);
        EXPECT_EQ(sSeen.selected, c.selected);
        EXPECT_EQ(sSeen.exit, c.exit);
        EXPECT_TRUE(sSeen.backupDuringLesson);
        EXPECT_EQ(sSeen.lessonPocketsShown, std::vector<u8>{0}) << "a lesson opens on the items pocket";
        EXPECT_EQ(gBagMenuState.bagOpen, !c.curtain);
        EXPECT_EQ(PlayerBagBackup(), nullptr);
        EXPECT_EQ(sBagMenuDisplay, nullptr);
        EXPECT_TRUE(PlayerBag::Now() == before) << "the player's bag after the lesson";
        // This lesson leaves for the choice of a critter, so the item's effect must already be
        // waiting in the item-use callback.
        if (c.location == ITEMMENULOCATION_TTVSCR_STATUS)
        {
            EXPECT_EQ(sSeen.itemUseCB, ItemUseCB_MedicineStep);
        }
    }
}

// The menu opens at 204, its cursor steps down at 306 and the item is registered at 408.
// Afterwards the player's own registered item is back.
TEST_F(BagLessonsTest, TheRegisteringLessonStepsTheMenuAndRegistersAtItsFrame)
{
    RunLesson(ITEMMENULOCATION_TTVSCR_REGISTER, 840);
    EXPECT_EQ(sSeen.menuCursorAfterStep, 1) << "the cursor one down after 306";
    EXPECT_EQ(sSeen.registeredFrame, 408);
    EXPECT_EQ(sSeen.registeredDuringLesson, kLessonKeyItem);
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, kPlainKeyItem);
}

// --- Interrupting ---

TEST_F(BagLessonsTest, BInterruptsTheTelevisionLessonsButNotTheOldMans)
{
    struct Case
    {
        u8 location;
        int pressAt;   // scene frame
        MainCallback exit;
        bool releasesBattle;
    };
    // Scene frame 520 is past the register lesson's frame 408 (the opening
    // and the pocket switch take their frames).
    const Case cases[] = {
        {ITEMMENULOCATION_TTVSCR_STATUS, 150, CB2_ReturnToVuduzeTV, true},
        {ITEMMENULOCATION_TTVSCR_CATCHING, 300, CB2_ReturnToVuduzeTV, true},
        {ITEMMENULOCATION_TTVSCR_REGISTER, 520, CB2_ReturnToVuduzeTV, false},
        {ITEMMENULOCATION_TTVSCR_TMS, 250, CB2_ReturnToVuduzeTV, false},
        {ITEMMENULOCATION_OLD_MAN, 150, SetCB2ToReshowScreenAfterMenu2, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.location);
        SetUp();
        // The save block holds a party of one, so the count becomes 1 again only if the party is
        // reloaded.
        gPlayerPartyCount = 0;
        // B is down on a single frame, the last entry of the list.
        std::vector<u16> keys(c.pressAt + 1, 0);
        keys[c.pressAt] = B_BUTTON;
        // The old man's lesson ignores B and needs its full length: 150 + 120 + 400 gives 670
        // scene frames, more than the 520 of its timeline.
        RunLesson(c.location, c.pressAt + 120 + (c.location == ITEMMENULOCATION_OLD_MAN ? 400 : 0), keys);
        EXPECT_EQ(sSeen.exit, c.exit);
        EXPECT_TRUE(PlayerBag::Now() == before) << "the player's bag after the interruption";
        EXPECT_EQ(PlayerBagBackup(), nullptr);
        if (c.location == ITEMMENULOCATION_OLD_MAN)
        {
            EXPECT_EQ(sSeen.contextMenuFrame, 306) << "the old man's lesson ran on";
            // Leaving this long after the key shows that the key did not cause it.
            EXPECT_GT(sSeen.exitFrame, c.pressAt + 200);
            continue;
        }
        EXPECT_LT(sSeen.exitFrame, c.pressAt + 60) << "the bag faded out at once";
        EXPECT_EQ(sStaticResources.mode, TTV_MODE_RESUME);
        // The tutorial battle's lessons release the battle and reload the party.
        EXPECT_EQ(gMain.inBattle == 0, c.releasesBattle);
        EXPECT_EQ(gPlayerPartyCount == 1, c.releasesBattle);
        if (c.location == ITEMMENULOCATION_TTVSCR_REGISTER)
        {
            EXPECT_EQ(sSeen.registeredDuringLesson, kLessonKeyItem) << "interrupted after the registration";
        }
    }
}

// --- The backup ---

TEST_F(BagLessonsTest, TheBackupEmptiesTheBagAndRestoringTwiceChangesNothing)
{
    ASSERT_TRUE(BackUpPlayerBag());
    EXPECT_EQ(gSaveBlock1Ptr->bagPocket_Items[0].itemId, ITEM_NONE);
    EXPECT_EQ(gSaveBlock1Ptr->bagPocket_KeyItems[0].itemId, ITEM_NONE);
    EXPECT_EQ(gSaveBlock1Ptr->bagPocket_CritterBalls[0].itemId, ITEM_NONE);
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, ITEM_NONE);
    EXPECT_EQ(gBagMenuState.pocket, 0);
    EXPECT_FALSE(gBagMenuState.bagOpen);
    // An item and a pocket that the restore has to overwrite, not merge with the player's.
    AddBagItem(kTonic, 1);
    gBagMenuState.pocket = 1;
    RestorePlayerBag();
    gBagMenuState.bagOpen = TRUE;
    EXPECT_TRUE(PlayerBag::Now() == before);
    // A B interruption and a finish on one frame restore twice.
    ClearBag();
    // The first restore used up the backup, so this one must leave the cleared bag empty instead
    // of filling it again.
    RestorePlayerBag();
    EXPECT_EQ(gSaveBlock1Ptr->bagPocket_Items[0].itemId, ITEM_NONE);
}

TEST_F(BagLessonsTest, ABackupTheHeapCannotHoldSkipsTheLesson)
{
    struct Case
    {
        u8 location;
        MainCallback exit;
    };
    // Where a skipped lesson goes depends on its kind: the two shown inside a battle return to the
    // battle screen, the registering one to the television.
    for (const Case &c : {Case{ITEMMENULOCATION_OLD_MAN, SetCB2ToReshowScreenAfterMenu2},
                          Case{ITEMMENULOCATION_TTVSCR_STATUS, SetCB2ToReshowScreenAfterMenu2},
                          Case{ITEMMENULOCATION_TTVSCR_REGISTER, CB2_ReturnToVuduzeTV}})
    {
        SCOPED_TRACE((int)c.location);
        SetUp();
        InitHeap(gHeap, HEAP_SIZE);
        // Fill the heap.
        while (Alloc(0x100) != nullptr)
        {
        }
        // No frame runs in this test, so the exit has to be set by the opening call itself.
        gMain.callback2 = nullptr;
        if (c.location == ITEMMENULOCATION_OLD_MAN)
            InitOldManBag();
        else
            InitCritterdudeBag(c.location);
        EXPECT_EQ(gMain.callback2, c.exit);
        EXPECT_EQ(PlayerBagBackup(), nullptr);
        EXPECT_TRUE(PlayerBag::Now() == before) << "the player's bag is left as it is";
        // Gives the filled heap back before the next case sets up its world.
        InitHeap(gHeap, HEAP_SIZE);
    }
}

}   // namespace
