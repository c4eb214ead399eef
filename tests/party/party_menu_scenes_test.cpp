// The party menu's own first tasks through the scene harness: the first
// battle's party hint (its fades frame by frame, once per battle), the demo
// battle playing the menu and its abort by B, the multi battle showcase
// sliding the partner's boxes in; and B in the in-battle menu reporting no
// choice.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/reshow_battle_screen.h"
#include "font_support.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_input.h"
#include "party/party_menu_scenes.h"
#include "party_battle_support.h"
#include "party_support.h"
#include "scene_harness.h"
#include "script/vuduze_tv.h"
#include "sound_support.h"
#include "system/save_blocks.h"
#include "pc_asset.h"

namespace {

using orvane_test::Text;

void CB2_Idle()
{
}

void CB2_Left()
{
}

// What a probe saw in each frame (callback1 runs before the screen's).
struct Seen
{
    std::vector<TaskFunc> task;   // the menu's task, or null
    std::vector<s16> word0;
    std::vector<s8> slot;
    std::vector<bool> selectionWindow;
    std::vector<bool> chosen;
    std::vector<s16> partnerIconX;
    int soundFrame = -1;
    int leftFrame = -1;   // the frame the menu handed back
    MainCallback leftTo = nullptr;
};
Seen sSeen;
void (*sOpen)();
bool sOpened;
MainCallback sWatchFor[3];

// The battle's shift list: shift, summary, cancel.
u8 sShiftList[3] = {CURSOR_OPTION_SHIFT, CURSOR_OPTION_SUMMARY, CURSOR_OPTION_CANCEL1};
PC_GAME_RECORD(sShiftList);

bool IsMenuTask(TaskFunc f)
{
    static const TaskFunc kTasks[] = {
        Task_FirstBattleEnterParty_WaitFadeIn, Task_FirstBattleEnterParty_DarkenScreen,
        Task_FirstBattleEnterParty_WaitDarken, Task_FirstBattleEnterParty_CreatePrinter,
        Task_FirstBattleEnterParty_RunPrinterMsg1, Task_FirstBattleEnterParty_LightenFirstCritterIcon,
        Task_FirstBattleEnterParty_WaitLightenFirstCritterIcon, Task_FirstBattleEnterParty_StartPrintMsg2,
        Task_FirstBattleEnterParty_RunPrinterMsg2, Task_FirstBattleEnterParty_FadeNormal,
        Task_FirstBattleEnterParty_WaitFadeNormal, Task_HandleChooseCritterInput, Task_PartyMenu_CritterdudeStep,
        Task_PartyMenu_Critterdude, Task_PartyMenuFromBag_Critterdude, Task_PartyMenuFromBag_CritterdudeStep,
        Task_InitMultiPartnerPartySlideIn, Task_MultiPartnerPartySlideIn,
        Task_WaitAfterMultiPartnerPartySlideIn, Task_ClosePartyMenuAndSetCB2};
    for (TaskFunc t : kTasks)
        if (t == f)
            return true;
    return false;
}

void CB1_Probe()
{
    int frame = (int)sSeen.task.size();
    TaskFunc found = nullptr;
    s16 word = 0;
    for (u8 i = 0; i < NUM_TASKS; i++)
    {
        if (gTasks[i].isActive && IsMenuTask(gTasks[i].func))
        {
            found = gTasks[i].func;
            word = gTasks[i].data[0];
        }
    }
    sSeen.task.push_back(found);
    sSeen.word0.push_back(word);
    sSeen.slot.push_back(gPartyMenu.slotId);
    sSeen.selectionWindow.push_back(sPartyMenuInternal != nullptr &&
                                    sPartyMenuInternal->windowId[0] != WINDOW_NONE);
    sSeen.chosen.push_back(gPartyMenuUseExitCallback);
    s16 x = -1;
    if (sPartyMenuBoxes != nullptr && sPartyMenuBoxes[3].critterSpriteId < MAX_SPRITES)
        x = gSprites[sPartyMenuBoxes[3].critterSpriteId].x2;
    sSeen.partnerIconX.push_back(x);
    if (sSeen.soundFrame < 0 && orvane_test::SoundEffectPlayed(113))
        sSeen.soundFrame = frame;
    for (MainCallback cb : sWatchFor)
    {
        if (cb != nullptr && gMain.callback2 == cb && sSeen.leftFrame < 0)
        {
            sSeen.leftFrame = frame;
            sSeen.leftTo = cb;
            SetMainCallback2(CB2_Idle);   // the next screen is not part of the scene
        }
    }
}

void CB2_Open()
{
    if (!sOpened)
    {
        sOpened = true;
        sOpen();
    }
}

class PartyScenes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        party_world::Install();
        party_battle::InstallParty(false);
        party_battle::InstallRefusalTexts();
        party_battle::InstallHintData();
        sSeen = Seen{};
        sOpened = false;
        memset(sWatchFor, 0, sizeof(sWatchFor));
        gBattleTypeFlags = 0;
        gBattlersCount = 2;
        gBattlerInMenuId = 0;
        memset(gBattlerPartyIndexes, 0, sizeof(gBattlerPartyIndexes));
        memset(gBattleStruct, 0, sizeof(*gBattleStruct));
        gBattleStruct->playerPartyIdx = PARTY_SIZE;
        gPreBattleCallback1 = CB1_Probe;   // the field's, which a torn-down battle puts back
        memset(gMultiPartnerParty, 0, sizeof(gMultiPartnerParty));
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        const u8 fieldOrder[3] = {0x01, 0x23, 0x45};
        memcpy(gBattlePartyCurrentOrder, fieldOrder, 3);
        gPartyMenuUseExitCallback = FALSE;
        gItemUseCB = nullptr;
        gFieldCallTrace = party_world::RecordCall;
        party_world::gCalls.clear();
        sPartyMenuActions[ACTIONS_SHIFT] = PcAddrOf(sShiftList);
        sPartyMenuActionCounts[ACTIONS_SHIFT] = 3;
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        sPartyMenuInternal = nullptr;
        sPartyMenuBoxes = nullptr;
        gMain.inBattle = FALSE;
    }

    static std::vector<orvane_test::SceneFrame> Run(void (*open)(), int frames, std::vector<u16> keys = {})
    {
        sOpen = open;
        orvane_test::SceneOptions o;
        o.callback1 = CB1_Probe;
        o.callback2 = CB2_Open;
        o.frames = frames;
        o.heldKeys = std::move(keys);
        return orvane_test::RunScene(o);
    }

    static int FirstFrameOf(TaskFunc f)
    {
        for (size_t i = 0; i < sSeen.task.size(); i++)
            if (sSeen.task[i] == f)
                return (int)i;
        return -1;
    }
    static int FramesOf(TaskFunc f)
    {
        int n = 0;
        for (TaskFunc t : sSeen.task)
            n += t == f;
        return n;
    }
};

// --- The first battle's hint ---

void OpenHint()
{
    gMain.inBattle = TRUE;
    InitPartyMenu(PM_TYPE_BATTLE, PM_LAYOUT_SINGLE, PM_ACTION_CHOOSE, FALSE, PM_MSG_NONE,
                  Task_FirstBattleEnterParty_WaitFadeIn, CB2_Idle);
}

u16 Blue(u16 colour)
{
    return (u16)((colour >> 10) & 31);
}

TEST_F(PartyScenes, TheHintDarkensSpeaksLightensTheFirstBoxThenHandsToInput)
{
    std::vector<orvane_test::SceneFrame> frames = Run(OpenHint, 400);
    const TaskFunc order[] = {Task_FirstBattleEnterParty_WaitDarken, Task_FirstBattleEnterParty_RunPrinterMsg1,
                              Task_FirstBattleEnterParty_WaitLightenFirstCritterIcon,
                              Task_FirstBattleEnterParty_RunPrinterMsg2, Task_FirstBattleEnterParty_WaitFadeNormal,
                              Task_HandleChooseCritterInput};
    int last = -1;
    for (TaskFunc f : order)
    {
        int at = FirstFrameOf(f);
        ASSERT_GT(at, last);
        last = at;
    }
    int darken = FirstFrameOf(Task_FirstBattleEnterParty_WaitDarken);
    int msg1 = FirstFrameOf(Task_FirstBattleEnterParty_RunPrinterMsg1);
    int msg2 = FirstFrameOf(Task_FirstBattleEnterParty_RunPrinterMsg2);
    int input = FirstFrameOf(Task_HandleChooseCritterInput);
    ASSERT_LT(input + 1, (int)frames.size());
    // The colours as the menu showed them before the hint darkened them.
    const u16 bright0 = frames[darken].Color(1), bright3 = frames[darken].Color(3 * 16 + 1);
    ASSERT_EQ(bright3, party_world::BgColour(3, 1));
    // Darkening: background palette 0 steps down frame by frame, never up,
    // while palette 13 (the voice-over frame) keeps its colours.
    for (int f = darken; f < msg1; f++)
    {
        EXPECT_LE(Blue(frames[f + 1].Color(1)), Blue(frames[f].Color(1))) << f;
        EXPECT_EQ(frames[f + 1].Color(13 * 16 + 1), frames[darken].Color(13 * 16 + 1)) << f;
    }
    u16 dark0 = frames[msg1 + 1].Color(1);
    EXPECT_LT(Blue(dark0), Blue(bright0));
    EXPECT_GT(Blue(dark0), 0);   // six sixteenths, not black
    EXPECT_LT(Blue(frames[msg1 + 1].Color(3 * 16 + 1)), Blue(bright3));
    // Before the second message the first box is bright again, the rest dark.
    EXPECT_EQ(frames[msg2].Color(3 * 16 + 1), bright3);
    EXPECT_EQ(frames[msg2].Color(1), dark0);
    // The sprites are lit with the first box and stay lit.
    int spriteDiffers = 0;
    for (int c = 256; c < 512; c++)
    {
        spriteDiffers += frames[msg1 + 1].Color(c) != frames[darken].Color(c);
        EXPECT_EQ(frames[msg2].Color(c), frames[darken].Color(c)) << c;
    }
    EXPECT_GT(spriteDiffers, 0);
    // Then everything is back to full brightness.
    EXPECT_EQ(frames.back().Color(1), bright0);
    EXPECT_EQ(frames.back().Color(3 * 16 + 1), bright3);
}

// With the real font table and a text speed the voice-over prints a letter
// at a time, and only the menu's own frame runs: the hint still speaks both
// messages and hands over to the input.
TEST_F(PartyScenes, TheHintsVoiceOverEndsAtATextSpeedUnderTheMenusOwnFrame)
{
    {
        orvane_test::SlowTextSpeed slow;
        Run(OpenHint, 600);
    }
    const int msg1 = FirstFrameOf(Task_FirstBattleEnterParty_RunPrinterMsg1);
    ASSERT_GE(msg1, 0);
    EXPECT_GE(FramesOf(Task_FirstBattleEnterParty_RunPrinterMsg1), 10) << "the first message printed at once";
    EXPECT_GT(FirstFrameOf(Task_FirstBattleEnterParty_RunPrinterMsg2), msg1);
    EXPECT_GE(FirstFrameOf(Task_HandleChooseCritterInput), 0) << "the voice-over never ended";
}

// The opening shows the hint only while its flag is clear, and sets it.
TEST_F(PartyScenes, TheFirstBattleOpeningShowsTheHintOncePerBattle)
{
    gBattleTypeFlags = 0x10;
    ASSERT_FALSE(BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_PARTY_HINT_FLAG));
    Run([] { OpenPartyMenuInTutorialBattle(PM_ACTION_CHOOSE); }, 10);
    EXPECT_GE(FirstFrameOf(Task_FirstBattleEnterParty_WaitFadeIn), 0);
    EXPECT_TRUE(BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_PARTY_HINT_FLAG));
    sSeen = Seen{};
    sOpened = false;
    Run([] { OpenPartyMenuInTutorialBattle(PM_ACTION_CHOOSE); }, 10);
    EXPECT_EQ(FirstFrameOf(Task_FirstBattleEnterParty_WaitFadeIn), -1);
    EXPECT_GE(FirstFrameOf(Task_HandleChooseCritterInput), 0);
}

// B in the in-battle menu: no choice reported, the party back in field
// order, and the battle screen rebuilt.
TEST_F(PartyScenes, BInTheBattleMenuReportsNoChoice)
{
    const u8 order[3] = {0x20, 0x13, 0x45};
    memcpy(gBattlePartyCurrentOrder, order, 3);
    gBattlerPartyIndexes[0] = 2;
    gPartyMenuUseExitCallback = TRUE;
    sWatchFor[0] = ReshowBattleScreenAfterMenu;
    std::vector<u16> keys(40, 0);
    keys.push_back(B_BUTTON);
    Run([] { OpenPartyMenuInTutorialBattle(PM_ACTION_CHOOSE); }, 90, keys);
    EXPECT_TRUE(sSeen.chosen[30]);
    EXPECT_EQ(sSeen.slot[30], 0);
    ASSERT_GT(sSeen.leftFrame, 41);
    EXPECT_FALSE(gPartyMenuUseExitCallback);
    for (u8 i = 0; i < PARTY_SIZE; i++)
        EXPECT_EQ(party_battle::Nickname(i), Text(std::string(1, (char)('A' + i)).c_str()));
}

// --- The demo battle ---

TEST_F(PartyScenes, TheDemoMovesOpensTheWindowAndRunsTheFirstOption)
{
    sWatchFor[0] = SetCB2ToReshowScreenAfterMenu;
    Run([] { Critterdude_OpenPartyMenuInBattle(); }, 400);
    int cursor = -1, window = -1, option = -1;
    for (size_t f = 1; f < sSeen.slot.size(); f++)
    {
        if (cursor < 0 && sSeen.slot[f] != sSeen.slot[f - 1])
            cursor = (int)f;
        if (window < 0 && sSeen.selectionWindow[f])
            window = (int)f;
        if (option < 0 && sSeen.chosen[f])
            option = (int)f;
    }
    ASSERT_GT(cursor, 80);
    EXPECT_EQ(sSeen.slot[cursor], 1);
    EXPECT_EQ(window, cursor + 80);
    EXPECT_EQ(option, cursor + 160);
    // The first option of the battle list sends the creature in.
    EXPECT_EQ(gSelectedCritterPartyId, 1);
    EXPECT_GT(sSeen.leftFrame, option);
    EXPECT_NE(gBattleResources, nullptr);   // the battle goes on
}

TEST_F(PartyScenes, BAtAnyFrameOfTheDemoReturnsToTheTelevisionWithTheSavedParty)
{
    // The demo's cursor moves near frame 100, the window opens 80 frames
    // later and the first option runs 80 after that.
    for (int press : {40, 100, 200, 250})
    {
        SCOPED_TRACE(press);
        SetUp();
        memcpy(gSaveBlock1Ptr->playerParty, gPlayerParty, sizeof(gPlayerParty));
        gSaveBlock1Ptr->playerPartyCount = PARTY_SIZE;
        memset(&gPlayerParty[0], 0, sizeof(Critter));   // the demo's own party differs
        sWatchFor[0] = CB2_ReturnToVuduzeTV;
        sWatchFor[1] = SetCB2ToReshowScreenAfterMenu;
        std::vector<u16> keys((size_t)press, 0);
        keys.push_back(B_BUTTON);
        Run([] { Critterdude_OpenPartyMenuInBattle(); }, press + 40, keys);
        EXPECT_EQ(sSeen.leftTo, CB2_ReturnToVuduzeTV);
        EXPECT_EQ(gBattleResources, nullptr);   // the battle was torn down
        EXPECT_FALSE(gMain.inBattle);
        EXPECT_EQ(party_battle::Nickname(0), Text("A"));
        EXPECT_FALSE(gPartyMenuUseExitCallback);
    }
}

// --- The multi battle showcase ---

TEST_F(PartyScenes, TheShowcaseSlidesThePartnerIn32FramesThenWaits256)
{
    gBattleTypeFlags = 0x4B;
    gMultiPartnerParty[0].species = critter_world::kPlain;
    gMultiPartnerParty[0].level = 7;
    gMultiPartnerParty[0].hp = gMultiPartnerParty[0].maxhp = 20;
    gMultiPartnerParty[2] = gMultiPartnerParty[0];
    orvane_test::ArmSoundEffect(113);
    sWatchFor[0] = CB2_Left;
    Run(
        [] {
            gMain.savedCallback = CB2_Left;
            ShowPartyMenuToShowcaseMultiBattleParty();
        },
        360);
    int firstSlide = FirstFrameOf(Task_MultiPartnerPartySlideIn);
    int waiting = FirstFrameOf(Task_WaitAfterMultiPartnerPartySlideIn);
    int closing = FirstFrameOf(Task_ClosePartyMenuAndSetCB2);
    ASSERT_GT(firstSlide, 0);
    ASSERT_GT(waiting, firstSlide);
    // Sliding: data word 0 goes 256, 248, ... 0 in 32 frames without fade.
    int steps = 0;
    for (int f = firstSlide + 1; f <= waiting; f++)
    {
        if (sSeen.word0[f] != sSeen.word0[f - 1])
        {
            EXPECT_EQ(sSeen.word0[f], sSeen.word0[f - 1] - 8) << f;
            steps++;
        }
    }
    EXPECT_EQ(steps, 32);
    EXPECT_EQ(sSeen.word0[waiting], 0);
    // The partner's icon follows the slide and ends in place.
    EXPECT_EQ(sSeen.partnerIconX[firstSlide], 248);
    EXPECT_EQ(sSeen.partnerIconX[waiting - 1], 0);
    EXPECT_EQ(sSeen.soundFrame, waiting);
    EXPECT_EQ(closing - waiting, 256);
    EXPECT_GT(sSeen.leftFrame, closing);
    EXPECT_EQ(sSeen.slot[waiting], 0);
}

// --- Without a pack ---

// Every opening, each scene included, runs its course on zero game data:
// no texts, no voice-over window, no action lists.
TEST_F(PartyScenes, OverAZeroPackEveryOpeningRuns)
{
    void (*const openings[])() = {
        [] { OpenPartyMenuInTutorialBattle(PM_ACTION_CHOOSE); },
        [] {
            gBattleTypeFlags = 0x10;
            EnterPartyFromItemMenuInBattle();
        },
        OpenHint,
        [] { Critterdude_OpenPartyMenuInBattle(); },
        [] { Critterdude_ChooseCritterForInBattleItem(); },
        [] {
            gBattleTypeFlags = 0x4B;
            ShowPartyMenuToShowcaseMultiBattleParty();
        },
    };
    for (size_t i = 0; i < sizeof(openings) / sizeof(openings[0]); i++)
    {
        SCOPED_TRACE(i);
        SetUp();
        party_world::ClearMenuData();
        memset(sWindowTemplate_FirstBattleElderVoiceover, 0, sizeof(sWindowTemplate_FirstBattleElderVoiceover));
        memset(gText_ElderImportantToGetToKnowCritterThroughly, 0,
               sizeof(gText_ElderImportantToGetToKnowCritterThroughly));
        memset(gText_ElderThisIsListOfCritter, 0, sizeof(gText_ElderThisIsListOfCritter));
        memset(gText_CrtrHasNoEnergy, 0, sizeof(gText_CrtrHasNoEnergy));
        memset(sPartyMenuActions, 0, sizeof(sPartyMenuActions));
        memset(sPartyMenuActionCounts, 0, sizeof(sPartyMenuActionCounts));
        ASSERT_FALSE(Run(openings[i], 420).empty());
        bool menuRan = false;
        for (TaskFunc t : sSeen.task)
            menuRan = menuRan || t != nullptr;
        EXPECT_TRUE(menuRan);
    }
}

}   // namespace
