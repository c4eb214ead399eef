// The tutorial controller on a battle scene: the old man's simulated
// choices and his silent send-out message, the first battle's commentary
// after its strings and its first potion, the darkening fade and the
// voice-over frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/text_printer.h"
#include "item/item_menu.h"
#include "lz77_support.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/sound.h"

namespace {

namespace bsw = battle_scene_world;
using orvane_test::ArmSoundEffect;
using orvane_test::SoundEffectPlayed;

constexpr u16 kSeSelect = 5;
constexpr u16 kCursorTile = 1;
constexpr u32 kDarkenMask = 0xFFFFFF7E;
constexpr u8 kSubstituteToCritter = 5;
constexpr u8 kCritterToSubstitute = 6;

// A special animation that ends at once.
PC_SCRIPT_STORAGE(sEndScript, 1) = {8};

class ElderOldMan : public ::testing::Test
{
protected:
    void TearDown() override { bsw::TearDown(); }
    void Start(u32 type)
    {
        bsw::SetUp(type, 2);
        gBattleBgTemplates[0].screenSize = 2;
        memset(sStandardBattleWindowTemplates, 0xFF, sizeof(sStandardBattleWindowTemplates));
        sStandardBattleWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x090};
        for (u8 i = 1; i < B_WIN_COUNT && i < BATTLE_WINDOW_TEMPLATE_COUNT - 1; i++)
            sStandardBattleWindowTemplates[i] = {0, 0, 0, 1, 1, 0, (u16)(0x100 + i)};
        InitBattleBgsVideo();
        bsw::MakeHealthboxes();
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        gBattle_BG0_Y = 0;
        gActionSelectionCursor[0] = 0;
        gMoveSelectionCursor[0] = 0;
        gActiveBattler = 0;
        SetControllerToElderOrOldMan();
        ArmSoundEffect(kSeSelect);
    }
    void Send(std::vector<u8> bytes)
    {
        memcpy(gBattleBufferA[0], bytes.data(), bytes.size());
        gBattleControllerExecFlags |= 1u;
    }
    void Frame(u16 keys = 0)
    {
        ProcessDma3Requests();
        gMain.newKeys = keys;
        gActiveBattler = 0;
        gBattlerControllerFuncs[0]();
        gMain.newKeys = 0;
        RunTasks();
        AnimateSprites();
        RunTextPrinters();
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    bool Pending() const { return gBattleControllerExecFlags & 1u; }
    // Frames until the command completes, every frame with `keys` pressed.
    int FramesToComplete(u16 keys = 0, int limit = 2000)
    {
        for (int n = 1; n <= limit; n++)
        {
            Frame(keys);
            if (!Pending())
                return n;
        }
        return -1;
    }
    static u16 Tile(u32 x, u32 y)
    {
        u16 *entry = GetBgTilemapEntry(0, x, y);
        return entry != nullptr ? *entry : 0xFFFF;
    }
    static u16 CursorTile(u8 p) { return Tile(16 + 7 * (p & 1), 35 + (p & 2)); }
    static void PrintStringCommand(u16 id, std::vector<u8> &out)
    {
        out = {CONTROLLER_PRINTSTRING, 0, (u8)id, (u8)(id >> 8)};
    }
};

TEST_F(ElderOldMan, TheOldManMovesToTheBagAndChoosesItWhateverIsPressed)
{
    Start(BATTLE_TYPE_OLD_MAN_TUTORIAL);
    Send({CONTROLLER_CHOOSEACTION, 0, 0, 0});
    int ready = 0;
    while (gBattle_BG0_Y != 160 && ready < 5)
    {
        Frame(A_BUTTON);
        ready++;
    }
    ASSERT_EQ(gBattle_BG0_Y, 160);
    EXPECT_EQ(CursorTile(0), kCursorTile);
    int frames = 0;
    while (CursorTile(1) != kCursorTile && frames < 200)
    {
        Frame(frames % 2 ? A_BUTTON : DPAD_DOWN);
        frames++;
    }
    // A frame to start the countdown, then 63.
    EXPECT_EQ(frames, 1 + 63);
    EXPECT_TRUE(SoundEffectPlayed(kSeSelect));
    EXPECT_NE(CursorTile(0), kCursorTile);
    EXPECT_TRUE(Pending());
    EXPECT_EQ(FramesToComplete(B_BUTTON | DPAD_LEFT), 64);
    EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_TWORETURNVALUES);
    EXPECT_EQ(gBattleBufferB[0][1], B_ACTION_USE_ITEM);
    EXPECT_EQ(gBattleBufferB[0][2] | (gBattleBufferB[0][3] << 8), 0);
    // The cursor keys never moved anything.
    EXPECT_EQ(gActionSelectionCursor[0], 0);
}

TEST_F(ElderOldMan, TheOldManChoosesTheFirstMoveOnTheFoe)
{
    Start(BATTLE_TYPE_OLD_MAN_TUTORIAL);
    Send({CONTROLLER_CHOOSEMOVE, 0, 0, 0});
    Frame(A_BUTTON);   // the menu is drawn
    ASSERT_TRUE(Pending());
    EXPECT_EQ(FramesToComplete(A_BUTTON | DPAD_RIGHT), 79);
    EXPECT_TRUE(SoundEffectPlayed(kSeSelect));
    EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_TWORETURNVALUES);
    EXPECT_EQ(gBattleBufferB[0][1], 10);
    EXPECT_EQ(gBattleBufferB[0][2] | (gBattleBufferB[0][3] << 8), 0x100);
    EXPECT_EQ(gMoveSelectionCursor[0], 0);
}

TEST_F(ElderOldMan, StringsHandOverToTheirCommentaryByBattle)
{
    struct Case
    {
        const char *name;
        u32 type;
        u16 id;
        void (*first)(void);    // the state after the first print
        void (*second)(void);   // after the second
    };
    void (*printing)(void) = nullptr;   // an ordinary print: the text printer wait
    const Case cases[] = {
        {"old man, first send-out", BATTLE_TYPE_OLD_MAN_TUTORIAL, 1, ElderOldManBufferRunCommand,
         ElderOldManBufferRunCommand},
        {"old man, other", BATTLE_TYPE_OLD_MAN_TUTORIAL, 216, printing, printing},
        {"first battle, send-out", BATTLE_TYPE_FIRST_BATTLE, 1, printing, printing},
        {"first battle, stat fell", BATTLE_TYPE_FIRST_BATTLE, 216, PrintElderText_LoweringStats, printing},
        {"first battle, no running", BATTLE_TYPE_FIRST_BATTLE, 227, PrintElderText_ElderNoRunningFromATrainer,
         PrintElderText_ElderNoRunningFromATrainer},
        {"first battle, money", BATTLE_TYPE_FIRST_BATTLE, 30, PrintElderText_WinEarnsPrizeMoney,
         PrintElderText_WinEarnsPrizeMoney},
        {"first battle, loss", BATTLE_TYPE_FIRST_BATTLE, 383, PrintElderText_HowDisappointing,
         PrintElderText_HowDisappointing},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.type);
        for (void (*expected)(void) : {c.first, c.second})
        {
            std::vector<u8> cmd;
            PrintStringCommand(c.id, cmd);
            Send(cmd);
            Frame();
            if (expected == ElderOldManBufferRunCommand)
            {
                // Completed at once without printing.
                EXPECT_FALSE(Pending());
                EXPECT_FALSE(IsTextPrinterActive(0));
            }
            else if (expected == nullptr)
            {
                EXPECT_TRUE(gBattlerControllerFuncs[0] != PrintElderText_LoweringStats &&
                            gBattlerControllerFuncs[0] != PrintElderText_ElderNoRunningFromATrainer &&
                            gBattlerControllerFuncs[0] != PrintElderText_WinEarnsPrizeMoney &&
                            gBattlerControllerFuncs[0] != PrintElderText_HowDisappointing);
            }
            else
            {
                EXPECT_EQ(gBattlerControllerFuncs[0], expected);
            }
            EXPECT_GT(FramesToComplete(), 0);
            EXPECT_EQ(gBattlerControllerFuncs[0], ElderOldManBufferRunCommand);
            EXPECT_FALSE(gPaletteFade.active);
        }
    }
}

TEST_F(ElderOldMan, TheCommentaryDarkensAllButTwoPalettesUnderTheFrameAndRestoresTheBox)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    std::vector<u8> cmd;
    PrintStringCommand(227, cmd);
    Send(cmd);
    u32 mask = 0;
    bool framed = false;
    for (int n = 0; n < 600 && Pending(); n++)
    {
        Frame();
        if (gPaletteFade.active && mask == 0)
            mask = gPaletteFade.multipurpose1;
        if (gBattleStruct->simulatedInputState[0] == 4 && !framed)
        {
            framed = true;
            // The frame: palette 7, its corners and edges; the inside is left.
            EXPECT_EQ(Tile(0, 14), 0x7000 | 0x30);
            EXPECT_EQ(Tile(1, 14), 0x7000 | 0x31);
            EXPECT_EQ(Tile(2, 14), 0x7000 | 0x32);
            EXPECT_EQ(Tile(27, 14), 0x7000 | 0x32);
            EXPECT_EQ(Tile(28, 14), 0x7000 | 0x33);
            EXPECT_EQ(Tile(29, 14), 0x7000 | 0x34);
            EXPECT_EQ(Tile(0, 15), 0x7000 | 0x35);
            EXPECT_EQ(Tile(29, 16), 0x7000 | 0x3D);
            EXPECT_EQ(Tile(0, 17), 0x7000 | 0x83A);
            EXPECT_EQ(Tile(28, 18), 0x7000 | 0x838);
            EXPECT_EQ(Tile(0, 19), 0x7000 | 0x830);
            EXPECT_EQ(Tile(15, 19), 0x7000 | 0x832);
            EXPECT_EQ(Tile(29, 19), 0x7000 | 0x834);
        }
    }
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(framed);
    EXPECT_EQ(mask, kDarkenMask);
    // The message box is back, in palette 0.
    EXPECT_EQ(Tile(0, 14), 3);
    EXPECT_EQ(Tile(5, 14), 5);
    EXPECT_EQ(Tile(29, 14), 7);
    EXPECT_EQ(Tile(0, 16), 8);
    EXPECT_EQ(Tile(10, 17), 10);
    EXPECT_EQ(Tile(28, 18), 11);
    EXPECT_EQ(Tile(0, 19), 13);
    EXPECT_EQ(Tile(20, 19), 15);
    EXPECT_EQ(Tile(29, 19), 17);
    EXPECT_EQ(gBattleStruct->simulatedInputState[0], 0);
}

TEST_F(ElderOldMan, TheFirstPotionChosenInTheBagGetsItsCommentaryOnce)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        Send({CONTROLLER_OPENBAG, 0, 1, 2});
        for (int n = 0; n < 100 && gMain.callback2 != CB2_BagMenuFromBattle; n++)
            Frame();
        ASSERT_EQ(gMain.callback2, CB2_BagMenuFromBattle);
        // Back from the bag with the potion.
        gSpecialVar_ItemId = 13;
        gMain.callback2 = BattleMainCB2;
        memset(gBattleBufferB[0], 0, 4);
        Frame();
        EXPECT_EQ(gBattlerControllerFuncs[0] == PrintElderText_KeepAnEyeOnHP, round == 0);
        EXPECT_GT(FramesToComplete(), 0);
        EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_ONERETURNVALUE);
        EXPECT_EQ(gBattleBufferB[0][1] | (gBattleBufferB[0][2] << 8), 13);
        EXPECT_NE(BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_HINT_KEEP_AN_EYE_ON_HP), 0);
    }
}

TEST_F(ElderOldMan, TheOldMansBagIsHisScriptedOne)
{
    Start(BATTLE_TYPE_OLD_MAN_TUTORIAL);
    Send({CONTROLLER_OPENBAG, 0, 1, 2});
    for (int n = 0; n < 100 && gMain.callback2 != InitOldManBag; n++)
        Frame();
    EXPECT_EQ(gMain.callback2, InitOldManBag);
}

TEST_F(ElderOldMan, ReturnValueCommandsCompleteWithoutAReply)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    for (u8 id : std::initializer_list<u8>{CONTROLLER_TWORETURNVALUES, CONTROLLER_CHOSENCRITTERRETURNVALUE,
                                           CONTROLLER_ONERETURNVALUE, CONTROLLER_ONERETURNVALUE_DUPLICATE})
    {
        SCOPED_TRACE((int)id);
        memset(gBattleBufferB, 0xAA, sizeof(gBattleBufferB));
        Send({id, 1, 2, 3});
        Frame();
        EXPECT_FALSE(Pending());
        for (u8 byte : gBattleBufferB[0])
            ASSERT_EQ(byte, 0xAA);
    }
}

// The opening: the opponent's healthbox gets palette copies of its own; they
// are lit while the second text shows and dark for the first and third.
TEST_F(ElderOldMan, TheOpeningLightsTheOpponentsHealthboxDuringTheSecondTextOnly)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    for (u32 i = 256; i < 512; i++)
        gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = 0x7FFF;
    Send({CONTROLLER_INTROTRAINERBALLTHROW});
    gBattlerControllerFuncs[0] = PrintElderText_ForPetesSake;
    u8 *state = gBattleStruct->simulatedInputState;
    bool seen[9] = {};
    for (int n = 0; n < 2000 && Pending(); n++)
    {
        Frame();
        u8 step = state[0];
        if (step >= 3 && step <= 7 && !gPaletteFade.active)
        {
            seen[step] = true;
            u16 copy = gPlttBufferFaded[256 + 16 * (state[1] & 0xF) + 1];
            // Steps 3 and 7: the first and third texts; 5: the second.
            if (step == 5)
            {
                EXPECT_EQ(copy, 0x7FFF) << "lit during the second text";
            }
            else if (step == 3 || step == 7)
            {
                EXPECT_NE(copy, 0x7FFF) << "dark during text " << (int)step;
            }
        }
    }
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(seen[3] && seen[5] && seen[7]);
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(gBattlerControllerFuncs[0], ElderOldManBufferRunCommand);
    EXPECT_FALSE(gPaletteFade.active);
}

// With every sprite palette taken no copy is made; the fades of the copies
// then cover nothing and the opening still ends.
TEST_F(ElderOldMan, TheOpeningEndsWhenNoPaletteCopyCouldBeMade)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    for (u16 tag = 0xA000; tag < 0xA010; tag++)
        AllocSpritePalette(tag);
    Send({CONTROLLER_INTROTRAINERBALLTHROW});
    gBattlerControllerFuncs[0] = PrintElderText_ForPetesSake;
    u32 masks = 0;
    for (int n = 0; n < 2000 && Pending(); n++)
    {
        Frame();
        u8 step = gBattleStruct->simulatedInputState[0];
        if (step == 4 || step == 6)   // the fades of the copies
            masks |= gPaletteFade.multipurpose1;
    }
    EXPECT_FALSE(Pending());
    EXPECT_EQ(gBattleStruct->simulatedInputState[1], 0xFF);
    EXPECT_EQ(masks, 0u);
}

// The first battle's intro: the player's send-out and healthbox first, then
// the opening commentary, and only then the command is done.
TEST_F(ElderOldMan, TheFirstBattlesSendOutIsFollowedByTheOpening)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    Send({CONTROLLER_INTROTRAINERBALLTHROW});
    int boxShown = -1, opening = -1, openings = 0;
    void (*last)(void) = nullptr;
    int n = 0;
    for (; n < 3000 && Pending(); n++)
    {
        Frame();
        if (boxShown < 0 && !gSprites[gHealthboxSpriteIds[0]].invisible)
            boxShown = n;
        if (gBattlerControllerFuncs[0] == PrintElderText_ForPetesSake && last != PrintElderText_ForPetesSake)
        {
            openings++;
            if (opening < 0)
                opening = n;
        }
        last = gBattlerControllerFuncs[0];
    }
    EXPECT_FALSE(Pending());
    ASSERT_GE(boxShown, 0);
    EXPECT_GT(opening, boxShown);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(gBattlerControllerFuncs[0], ElderOldManBufferRunCommand);
    EXPECT_FALSE(gPaletteFade.active);
}

TEST_F(ElderOldMan, TheOldManSendsNobodyOut)
{
    Start(BATTLE_TYPE_OLD_MAN_TUTORIAL);
    Send({CONTROLLER_INTROTRAINERBALLTHROW});
    Frame();
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(gSprites[gHealthboxSpriteIds[0]].invisible);
}

// The move animation starts while a sound effect still plays, and a battler
// behind a substitute leaves it before the move and goes back after it, even
// when an earlier hit of the move took it out and more hits follow.
TEST_F(ElderOldMan, AMoveAnimationStartsAtOnceAndLeavesTheSubstituteEveryTime)
{
    for (u32 type : {BATTLE_TYPE_FIRST_BATTLE, BATTLE_TYPE_OLD_MAN_TUTORIAL})
    {
        SCOPED_TRACE(type);
        Start(type);
        gBattleAnims_Special[kSubstituteToCritter] = PcAddrOf(sEndScript);
        gBattleAnims_Special[kCritterToSubstitute] = PcAddrOf(sEndScript);
        BattleSpriteInfo &info = gBattleSpritesDataPtr->battlerData[0];
        BattleHealthboxInfo &box = gBattleSpritesDataPtr->healthBoxesData[0];
        info.behindSubstitute = TRUE;
        info.flag_x8 = TRUE;
        PlaySE(kSeSelect);
        orvane_test::SoundFrames(1);   // playing, and with no more ticks it plays on
        ASSERT_TRUE(IsSEPlaying());
        std::vector<u8> command(44, 0);
        command[0] = CONTROLLER_MOVEANIMATION;
        command[1] = 1;    // a move with an animation
        command[11] = 2;   // hits still to come
        Send(command);
        Frame();
        ASSERT_TRUE(Pending());
        EXPECT_NE(gBattlerControllerFuncs[0], ElderOldManBufferRunCommand);
        Frame();
        EXPECT_TRUE(box.specialAnimActive);   // out from behind the substitute
        bool backBehind = false;
        for (int n = 0; n < 200 && Pending(); n++)
        {
            // The controller's step, seen before the task pass ends the
            // special animation.
            gActiveBattler = 0;
            gBattlerControllerFuncs[0]();
            backBehind |= box.animationState == 3 && box.specialAnimActive;
            RunTasks();
            AnimateSprites();
        }
        EXPECT_FALSE(Pending());
        EXPECT_TRUE(backBehind);
        EXPECT_TRUE(info.flag_x8);
        gBattleAnims_Special[kSubstituteToCritter] = 0;
        gBattleAnims_Special[kCritterToSubstitute] = 0;
        TearDown();
    }
}

// The party summary is drawn and the command completed in its frame, also
// when the summary is the one shown at the start of a battle.
TEST_F(ElderOldMan, ThePartySummaryCompletesInItsFrame)
{
    Start(BATTLE_TYPE_FIRST_BATTLE);
    gActiveBattler = 0;
    Send({CONTROLLER_DRAWPARTYSTATUSSUMMARY, 0, 1, CONTROLLER_DRAWPARTYSTATUSSUMMARY});
    Frame();
    EXPECT_FALSE(Pending());
    EXPECT_TRUE(gBattleSpritesDataPtr->healthBoxesData[0].partyStatusSummaryShown);
    const u8 summary = gBattlerStatusSummaryTaskId[0];
    ASSERT_LT(summary, NUM_TASKS);
    EXPECT_TRUE(gTasks[summary].isActive);
    // With [1] set a player-side battler shows none.
    TearDown();
    Start(BATTLE_TYPE_FIRST_BATTLE);
    Send({CONTROLLER_DRAWPARTYSTATUSSUMMARY, 1, 0, CONTROLLER_DRAWPARTYSTATUSSUMMARY});
    Frame();
    EXPECT_FALSE(Pending());
    EXPECT_FALSE(gBattleSpritesDataPtr->healthBoxesData[0].partyStatusSummaryShown);
}

// --- Pictures, throws and the commands completed at once ---

// Back picture p's palette: 16 colours of 0x400 + p.
void InstallTutorialBackPicPalettes()
{
    for (u8 pic = 0; pic < TRAINER_BACK_PIC_COUNT; pic++)
    {
        u16 colours[16];
        for (u16 &c : colours)
            c = (u16)(0x400 + pic);
        u8 *at = gTrainerBackPicPaletteData + pic * 40;
        orvane_test::WriteLz77Literals(colours, sizeof(colours), at, 40);
        gTrainerBackPicPaletteTable[pic] = StoredSpritePalette{PcAddrOf(at), 0, 0};
    }
}

// The old man's picture (back picture 5) or, in the first battle, the
// player's by gender; the picture slides in from the right at the start
// and back in from the left after a win, two pixels a frame.
TEST_F(ElderOldMan, TheTrainerPictureSlidesInFromTheRightAndBackInFromTheLeft)
{
    struct Case
    {
        const char *name;
        u32 type;
        u8 gender;
        u8 command;
        u8 picture;
        s16 x2;
    };
    const Case cases[] = {
        {"the old man", BATTLE_TYPE_OLD_MAN_TUTORIAL, 1, CONTROLLER_DRAWTRAINERPIC, 5, 240},
        {"the player, first battle", BATTLE_TYPE_FIRST_BATTLE, 1, CONTROLLER_DRAWTRAINERPIC, 1, 240},
        {"the old man after a win", BATTLE_TYPE_OLD_MAN_TUTORIAL, 0, CONTROLLER_TRAINERSLIDE, 5, -96},
        {"the player after a win", BATTLE_TYPE_FIRST_BATTLE, 0, CONTROLLER_TRAINERSLIDE, 0, -96},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.type);
        InstallTutorialBackPicPalettes();
        gSaveBlock2Ptr->playerGender = c.gender;
        gIntroSlideFlags = 0;
        Send({c.command});
        Frame();
        u8 id = gBattlerSpriteIds[0];
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(gPlttBufferUnfaded[0x100 + 1], 0x400 + c.picture);
        EXPECT_EQ(gSprites[id].x, 80);
        s16 first = gSprites[id].x2;
        EXPECT_EQ(first, c.x2 > 0 ? c.x2 - 2 : c.x2 + 2) << "two pixels in its first frame";
        int frames = FramesToComplete();
        EXPECT_GE(frames, std::abs(c.x2) / 2 - 2);
        EXPECT_LE(frames, std::abs(c.x2) / 2 + 2);
        EXPECT_EQ(gSprites[id].x2, 0);
        TearDown();
    }
}

// The tutorial's throws all play the safari throw at the wild creature; an
// outcome past the last reads as a miss. The command waits for the thrown
// ball, which clears the battle animation mark when it is done.
TEST_F(ElderOldMan, TheTutorialsThrowsPlayTheSafariThrowAtTheWildCreature)
{
    constexpr u8 kSafariThrow = 4;
    struct Case
    {
        const char *name;
        std::vector<u8> command;
        u8 outcome;
    };
    const Case cases[] = {
        {"caught", {CONTROLLER_SUCCESSBALLTHROWANIM}, 4},
        {"two shakes", {CONTROLLER_BALLTHROWANIM, 2}, 2},
        {"an outcome past the last", {CONTROLLER_BALLTHROWANIM, 9}, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(BATTLE_TYPE_OLD_MAN_TUTORIAL);
        gBattleAnims_Special[kSafariThrow] = PcAddrOf(sEndScript);
        gDoingBattleAnim = FALSE;
        Send(c.command);
        Frame();
        EXPECT_TRUE(gDoingBattleAnim);
        EXPECT_EQ(gBattleAnimTarget, 1);
        EXPECT_EQ(gBattleSpritesDataPtr->animationData->ballThrowCaseId, c.outcome);
        EXPECT_EQ(FramesToComplete(0, 10), -1) << "the ball is still on its way";
        gDoingBattleAnim = FALSE;
        EXPECT_EQ(FramesToComplete(0, 10), 1);
        gBattleAnims_Special[kSafariThrow] = 0;
        TearDown();
    }
}

// Called back, the creature goes into its ball and its sprite and healthbox
// go away when the ball closes.
TEST_F(ElderOldMan, ACreatureCalledBackLeavesWithItsHealthboxWhenItsBallCloses)
{
    constexpr u8 kCritterToBall = 1;
    Start(BATTLE_TYPE_FIRST_BATTLE);
    gBattleAnims_Special[kCritterToBall] = PcAddrOf(sEndScript);
    u8 id = gBattlerSpriteIds[0];
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[0]);
    Send({CONTROLLER_RETURNCRITTERTOBALL, 0});
    Frame();
    EXPECT_TRUE(gSprites[id].inUse);
    EXPECT_GT(FramesToComplete(0, 20), -1);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_TRUE(gSprites[gHealthboxSpriteIds[0]].invisible);
    gBattleAnims_Special[kCritterToBall] = 0;
}

TEST_F(ElderOldMan, SoundsTheEndAndTheStandbyCompleteInTheirFrame)
{
    struct Case
    {
        const char *name;
        std::vector<u8> command;
    };
    const Case cases[] = {
        {"a sound effect", {CONTROLLER_PLAYSE, kSeSelect, 0}},
        {"the fainting cry", {CONTROLLER_FAINTINGCRY}},
        {"the standby message", {CONTROLLER_LINKSTANDBYMSG, 0}},
        {"the end of the battle", {CONTROLLER_ENDLINKBATTLE, B_OUTCOME_WON}},
        {"a form change", {CONTROLLER_BATTLEANIMATION, 0, 0x82, 0}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(BATTLE_TYPE_OLD_MAN_TUTORIAL);
        gBattleOutcome = 0;
        Send(c.command);
        Frame();
        EXPECT_FALSE(Pending());
        if (c.command[0] == CONTROLLER_PLAYSE)
        {
            EXPECT_TRUE(SoundEffectPlayed(kSeSelect));
        }
        if (c.command[0] == CONTROLLER_ENDLINKBATTLE)
        {
            EXPECT_EQ(gBattleOutcome, B_OUTCOME_WON);
            EXPECT_TRUE(gPaletteFade.active) << "the screen fades out";
        }
        if (c.command[0] == CONTROLLER_BATTLEANIMATION)
        {
            EXPECT_EQ(gBattleCritterForms[0], 2);
        }
        TearDown();
    }
}

}   // namespace
