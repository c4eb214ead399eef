// The demo controller's command handlers on a battle scene: its set-up, the
// creature records and the low-HP beep by side, the commands that complete
// at once, the opponent's sprite, the trainer pictures, switch-in and the
// intro throw, a move behind a doll, the menus drawn only for the demo
// trainer, faint by side, the demo bag and party menu, the end, and the
// voice-over asked before each handler.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "item/item_menu.h"
#include "party/party_menu.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "sound_support.h"
#include "system/main.h"

// A special animation that ends at once (its script is one end opcode).
PC_SCRIPT_STORAGE(sDemoEndScript, 1) = {8};

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

class CritterdudeHandlers : public ::testing::Test
{
protected:
    CritterdudeBattlerState states[MAX_BATTLERS_COUNT] = {};
    void SetUp() override
    {
        bsw::SetUp(BATTLE_TYPE_CRITTERDUDE, 2);
        bsw::MakeHealthboxes();
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gCritterdudeBattlerStates[b] = &states[b];
        // No voice-over fires unless a test writes an entry.
        for (CritterdudeTextScriptHeader &entry : sCritterdudeTextScripts_Battle)
            entry = {0xFF, 0xFF, 0, 0};
        memset(sInputScripts_ChooseAction_Battle, 0, sizeof(sInputScripts_ChooseAction_Battle));
        memset(sInputScripts_ChooseMove_Battle, 0, sizeof(sInputScripts_ChooseMove_Battle));
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0xAA, sizeof(gBattleBufferB));
        gDoingBattleAnim = FALSE;
        gSpecialVar_0x8004 = 0;
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            gActiveBattler = b;
            SetControllerToCritterdude();
        }
    }
    void TearDown() override
    {
        for (CritterdudeBattlerState *&state : gCritterdudeBattlerStates)
            state = nullptr;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattlerSharedCompletion[b] = nullptr;
        bsw::TearDown();
    }
    void Send(u8 battler, std::vector<u8> bytes)
    {
        memcpy(gBattleBufferA[battler], bytes.data(), bytes.size());
        gBattleControllerExecFlags |= 1u << battler;
        Frame(battler);
    }
    // One frame: the copies, the battler's controller, tasks, sprites and
    // the fade.
    void Frame(u8 battler)
    {
        ProcessDma3Requests();
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    bool Pending(u8 battler) const { return (gBattleControllerExecFlags >> battler) & 1; }
    int FramesToComplete(u8 battler, int limit = 400)
    {
        for (int n = 1; n <= limit; n++)
        {
            if (!Pending(battler))
                return n;
            Frame(battler);
        }
        return Pending(battler) ? -1 : limit;
    }
    Sprite &BattlerSprite(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
};

TEST_F(CritterdudeHandlers, SettingUpTakesTheDemoAndStartsItsTextScriptOver)
{
    gBattleStruct->simulatedInputState[3] = 5;
    gSpecialVar_0x8004 = 0x0102;
    gActiveBattler = 1;
    SetControllerToCritterdude();
    EXPECT_EQ(gBattlerControllerFuncs[1], &CritterdudeBufferRunCommand);
    EXPECT_EQ(gBattlerSharedCompletion[1], &CritterdudeBufferExecCompleted);
    EXPECT_EQ(gBattleStruct->simulatedInputState[2], 2);
    EXPECT_EQ(gBattleStruct->simulatedInputState[3], 0);
}

// Battler 0 stands for the demo trainer (gPlayerParty), battler 1 for the
// opponent (gEnemyParty); each side's record changes, the other's does not,
// and only the demo trainer's low HP starts the beep.
TEST_F(CritterdudeHandlers, CreatureRecordsAndTheLowHpBeepFollowTheBattlersSide)
{
    struct Case
    {
        u8 battler;
        Critter *own;
        Critter *other;
        bool beep;
    } const cases[] = {
        {0, &gPlayerParty[0], &gEnemyParty[0], true},
        {1, &gEnemyParty[0], &gPlayerParty[0], false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.battler));
        const u32 otherStatus = GetCritterData3(c.other, CRITTER_FIELD_STATUS, nullptr);
        const u32 otherHp = GetCritterData3(c.other, CRITTER_FIELD_HP, nullptr);
        Send(c.battler, {CONTROLLER_STATUSXOR, 0x10});
        EXPECT_FALSE(Pending(c.battler));
        EXPECT_EQ(GetCritterData3(c.own, CRITTER_FIELD_STATUS, nullptr), 0x10u);
        Send(c.battler, {CONTROLLER_SETCRITTERDATA, REQUEST_HP_BATTLE, 0, 1, 0});
        EXPECT_FALSE(Pending(c.battler));
        EXPECT_EQ(GetCritterData3(c.own, CRITTER_FIELD_HP, nullptr), 1u);
        EXPECT_EQ(GetCritterData3(c.other, CRITTER_FIELD_STATUS, nullptr), otherStatus);
        EXPECT_EQ(GetCritterData3(c.other, CRITTER_FIELD_HP, nullptr), otherHp);
        EXPECT_EQ(gBattleSpritesDataPtr->battlerData[c.battler].lowHpSong != 0, c.beep);
        EXPECT_EQ(gBattlerControllerFuncs[c.battler], &CritterdudeBufferRunCommand);
    }
}

TEST_F(CritterdudeHandlers, CommandsThatCompleteAtOnceLeaveTheReplyUntouched)
{
    const u8 completes[] = {3, 9, 11, 19, 23, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 49, 51, 54};
    for (u8 battler : {0, 1})
    {
        for (u8 command : completes)
        {
            SCOPED_TRACE(testing::Message() << "battler " << (int)battler << " command " << (int)command);
            Send(battler, {command, 1, 2, 3});
            EXPECT_FALSE(Pending(battler));
            EXPECT_EQ(gBattlerControllerFuncs[battler], &CritterdudeBufferRunCommand);
            for (u32 i = 0; i < 8; i++)
                EXPECT_EQ(gBattleBufferB[battler][i], 0xAA) << i;
        }
    }
    // A command id past the table completes too.
    Send(0, {CONTROLLER_CMDS_COUNT});
    EXPECT_FALSE(Pending(0));
}

TEST_F(CritterdudeHandlers, TheOpponentsCreatureSpriteLoadsOffScreenAndCompletesInTheSameFrame)
{
    gBattlerPartyIndexes[1] = 1;
    Send(1, {CONTROLLER_LOADCRITTERSPRITE});
    EXPECT_FALSE(Pending(1));
    ASSERT_LT(gBattlerSpriteIds[1], MAX_SPRITES);
    EXPECT_EQ(BattlerSprite(1).x2, -240);
    EXPECT_EQ(BattlerSprite(1).data[2], kDiver) << "the enemy party's slot of the battler";
    EXPECT_EQ(BattlerSprite(1).oam.paletteNum, 1);
}

// The world holds no back picture templates, so the pictures are checked
// on the opponent's side: its front picture, and the demo trainer's
// picture that the slide draws on either side.
TEST_F(CritterdudeHandlers, TrainerPicturesSlideInAndCompleteWhenTheSlideEnds)
{
    struct Case
    {
        u8 command;
        s16 x, x2, step;
    } const cases[] = {
        {CONTROLLER_DRAWTRAINERPIC, 176, -240, 2},
        {CONTROLLER_TRAINERSLIDE, 80, -96, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.command));
        gIntroSlideFlags = 0;
        Send(1, {c.command});
        ASSERT_LT(gBattlerSpriteIds[1], MAX_SPRITES);
        Sprite &sprite = BattlerSprite(1);
        EXPECT_EQ(sprite.callback, &SpriteCB_TrainerSlideIn);
        EXPECT_EQ(sprite.x, c.x);
        EXPECT_EQ(sprite.data[0], c.step);
        EXPECT_EQ(sprite.x2, c.x2 + c.step) << "one frame of the slide";
        EXPECT_TRUE(Pending(1));
        EXPECT_GT(FramesToComplete(1), 0);
        EXPECT_EQ(sprite.x2, 0);
        DestroySprite(&sprite);
    }
}

// The demo trainer's creature comes from the player's party and its
// switch-in ends with the music restored after the cry; the opponent's
// comes from its own party.
TEST_F(CritterdudeHandlers, SwitchInSendsOutTheSidesCreature)
{
    struct Case
    {
        u8 battler;
        u16 species;
    } const cases[] = {
        {0, kSlow},
        {1, kDiver},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.battler));
        Send(c.battler, {CONTROLLER_SWITCHINANIM, 1, 0});
        EXPECT_EQ(gBattlerPartyIndexes[c.battler], 1);
        ASSERT_LT(gBattlerSpriteIds[c.battler], MAX_SPRITES);
        Sprite &sprite = BattlerSprite(c.battler);
        EXPECT_EQ(sprite.data[2], c.species);
        sprite.affineAnimEnded = TRUE;
        sprite.animEnded = TRUE;
        sprite.x2 = 0;
        EXPECT_GT(FramesToComplete(c.battler), 0);
        EXPECT_EQ(gBattlerControllerFuncs[c.battler], &CritterdudeBufferRunCommand);
    }
    // A slot past the party does nothing.
    Send(0, {CONTROLLER_SWITCHINANIM, 6, 0});
    EXPECT_FALSE(Pending(0));
    EXPECT_EQ(gBattlerPartyIndexes[0], 1);
}

// The demo trainer slides away in a straight line, its creature goes out
// from the player's party, and the intro ends the frame after the healthbox
// is in.
TEST_F(CritterdudeHandlers, TheIntroThrowSendsOutOneCreature)
{
    Sprite &trainer = BattlerSprite(0);
    Send(0, {CONTROLLER_INTROTRAINERBALLTHROW});
    EXPECT_EQ(trainer.callback, &AnimTranslateLinear_WithFollowup) << "a plain straight line";
    EXPECT_EQ(gBattlerControllerFuncs[0], &CritterdudeDummy);
    EXPECT_TRUE(gBattleSpritesDataPtr->animationData->introAnimActive);
    for (int n = 0; n < 400 && gBattlerControllerFuncs[0] == &CritterdudeDummy; n++)
        Frame(0);
    EXPECT_EQ(gBattleBufferA[0][1], gBattlerPartyIndexes[0]);
    ASSERT_LT(gBattlerSpriteIds[0], MAX_SPRITES);
    EXPECT_EQ(BattlerSprite(0).data[2], kSwift);
    for (int n = 0; n < 600 && Pending(0); n++)
    {
        BattlerSprite(0).affineAnimEnded = TRUE;
        BattlerSprite(0).animEnded = TRUE;
        Frame(0);
    }
    EXPECT_FALSE(Pending(0));
    EXPECT_FALSE(gBattleSpritesDataPtr->animationData->introAnimActive);
}

// The doll is taken away before a move whenever the battler is behind one,
// even when the mark of a doll already taken away is set.
TEST_F(CritterdudeHandlers, AMoveBehindADollTakesTheDollAwayFirst)
{
    gBattleAnims_Special[5] = PcAddrOf(sDemoEndScript);
    for (bool behind : {false, true})
    {
        SCOPED_TRACE(behind);
        gBattleSpritesDataPtr->battlerData[0].behindSubstitute = behind;
        gBattleSpritesDataPtr->battlerData[0].flag_x8 = TRUE;
        gBattleSpritesDataPtr->healthBoxesData[0].specialAnimActive = FALSE;
        Send(0, {CONTROLLER_MOVEANIMATION, 1, 0, 1});
        ASSERT_TRUE(Pending(0));
        gActiveBattler = 0;
        gBattlerControllerFuncs[0]();
        EXPECT_EQ(gBattleSpritesDataPtr->healthBoxesData[0].specialAnimActive != 0, behind);
        gBattleControllerExecFlags = 0;
        gBattlerControllerFuncs[0] = CritterdudeBufferRunCommand;
        gBattleSpritesDataPtr->healthBoxesData[0].animationState = 0;
    }
    gBattleAnims_Special[5] = 0;
}

// The demo trainer's menus are drawn before the simulated choice starts;
// the opponent's choice starts at once without one.
TEST_F(CritterdudeHandlers, MenusAreDrawnOnlyForTheDemoTrainer)
{
    struct Case
    {
        u8 battler;
        u8 command;
        void (*choice)(void);
        u16 scroll;   // the background 0 scroll once the choice runs
    } const cases[] = {
        {0, CONTROLLER_CHOOSEACTION, CritterdudeSimulateInputChooseAction, 160},
        {0, CONTROLLER_CHOOSEMOVE, CritterdudeSimulateInputChooseMove, 320},
        {1, CONTROLLER_CHOOSEACTION, CritterdudeSimulateInputChooseAction, 7},
        {1, CONTROLLER_CHOOSEMOVE, CritterdudeSimulateInputChooseMove, 7},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.battler << " " << (int)c.command);
        gBattle_BG0_Y = 7;
        // Long delays, so the choice is still running when checked.
        sInputScripts_ChooseAction_Battle[0].delay[c.battler] = 100;
        sInputScripts_ChooseMove_Battle[0].delay[c.battler] = 100;
        Send(c.battler, {c.command});
        if (c.battler == 1)
        {
            EXPECT_EQ(gBattlerControllerFuncs[1], c.choice) << "no wait for a menu";
        }
        for (int n = 0; n < 10; n++)
            Frame(c.battler);
        EXPECT_EQ(gBattlerControllerFuncs[c.battler], c.choice);
        EXPECT_EQ(gBattle_BG0_Y, c.scroll);
        EXPECT_TRUE(Pending(c.battler));
        gBattleControllerExecFlags = 0;
        states[c.battler].timer = 0;
        gBattlerControllerFuncs[c.battler] = CritterdudeBufferRunCommand;
    }
}

TEST_F(CritterdudeHandlers, FaintingFollowsTheBattlersSide)
{
    struct Case
    {
        u8 battler;
        SpriteCallback fall;
    } const cases[] = {
        {0, SpriteCB_FaintSlideAnim},
        {1, SpriteCB_FaintOpponentCritter},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.battler));
        Send(c.battler, {CONTROLLER_FAINTANIMATION});
        // The second step starts the fall.
        gActiveBattler = c.battler;
        gBattlerControllerFuncs[c.battler]();
        ASSERT_LT(gBattlerSpriteIds[c.battler], MAX_SPRITES);
        EXPECT_EQ(BattlerSprite(c.battler).callback, c.fall);
        EXPECT_TRUE(Pending(c.battler));
    }
}

TEST_F(CritterdudeHandlers, TheBagOpensTheDemosLessonBag)
{
    struct Case
    {
        u16 demo;
        u8 location;
    } const cases[] = {
        {1, ITEMMENULOCATION_TTVSCR_STATUS},
        {3, ITEMMENULOCATION_TTVSCR_CATCHING},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.demo);
        gBattleStruct->simulatedInputState[2] = (u8)c.demo;
        sCritterdudeTextScripts_Status[0] = {0xFF, 0xFF, 0, 0};
        sCritterdudeTextScripts_Catching[0] = {0xFF, 0xFF, 0, 0};
        gMain.callback2 = BattleMainCB2;
        Send(0, {CONTROLLER_OPENBAG, 0, 1, 2});
        for (int n = 0; n < 100 && gMain.callback2 == BattleMainCB2; n++)
            Frame(0);
        EXPECT_EQ(gBagMenuState.location, c.location);
        EXPECT_EQ(gBattlerControllerFuncs[0], &CompleteWhenChoseItem);
        EXPECT_NE(PlayerBagBackup(), nullptr) << "the player's bag is set aside for the lesson";
        RestorePlayerBag();
        gBattleControllerExecFlags = 0;
        gBattlerControllerFuncs[0] = CritterdudeBufferRunCommand;
    }
    gMain.callback2 = nullptr;
}

// The party menu opens after the fade, with the request's task gone; a
// menu left without a choice answers slot 6.
TEST_F(CritterdudeHandlers, ThePartyMenuOpensAfterTheFadeAndAnswersTheChoice)
{
    gMain.callback2 = BattleMainCB2;
    Send(0, {CONTROLLER_CHOOSECRITTER, 1, 6, 0, 0x01, 0x23, 0x45});
    u8 request = gBattleControllerData[0];
    ASSERT_LT(request, NUM_TASKS);
    EXPECT_TRUE(gTasks[request].isActive);
    for (int n = 0; n < 100 && gMain.callback2 == BattleMainCB2; n++)
        Frame(0);
    EXPECT_NE(gMain.callback2, &BattleMainCB2) << "the party menu runs";
    EXPECT_FALSE(gTasks[request].isActive);
    // Back in the battle with no creature chosen.
    ResetTasks();
    ResetPaletteFade();
    gMain.callback2 = BattleMainCB2;
    gPartyMenuUseExitCallback = FALSE;
    Frame(0);
    EXPECT_FALSE(Pending(0));
    EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_CHOSENCRITTERRETURNVALUE);
    EXPECT_EQ(gBattleBufferB[0][1], PARTY_SIZE);
    gMain.callback2 = nullptr;
}

TEST_F(CritterdudeHandlers, TheEndRecordsTheOutcomeFadesAndCompletes)
{
    gBattleOutcome = 0;
    gMain.callback2 = BattleMainCB2;
    Send(0, {CONTROLLER_ENDLINKBATTLE, 3});
    EXPECT_FALSE(Pending(0));
    EXPECT_EQ(gBattleOutcome, 3);
    EXPECT_TRUE(gPaletteFade.active);
    EXPECT_EQ(gBattlerControllerFuncs[0], &CritterdudeBufferRunCommand);
    EXPECT_EQ(gMain.callback2, &BattleMainCB2) << "the battle's end is left to the engine";
    gMain.callback2 = nullptr;
}

// An entry that matches the command takes the battler first; once its
// voice-over is over the handler runs: the choice starts, or the end is
// carried out.
TEST_F(CritterdudeHandlers, TheVoiceoverComesBeforeTheHandler)
{
    struct Case
    {
        u8 battler;
        std::vector<u8> command;
        void (*after)(void);
        u8 outcome;
    } const cases[] = {
        {1, {CONTROLLER_CHOOSEACTION}, CritterdudeSimulateInputChooseAction, 0},
        {0, {CONTROLLER_ENDLINKBATTLE, 2}, CritterdudeBufferRunCommand, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.command[0]));
        gBattleOutcome = 0;
        gBattleStruct->simulatedInputState[3] = 0;
        sCritterdudeTextScripts_Battle[0] = {
            c.command[0], c.battler, 0,
            PcAddrOf(reinterpret_cast<const void *>(&CritterdudeAction_PrintVoiceoverMessage))};
        sInputScripts_ChooseAction_Battle[0].delay[c.battler] = 100;
        Send(c.battler, c.command);
        EXPECT_EQ(gBattlerControllerFuncs[c.battler], &CritterdudeAction_PrintVoiceoverMessage);
        EXPECT_EQ(gBattleStruct->simulatedInputState[3], 1);
        EXPECT_EQ(gBattleOutcome, 0);
        // The voice-over's last step hands back to the run-command function.
        gBattlerControllerFuncs[c.battler] = CritterdudeBufferRunCommand;
        Frame(c.battler);
        EXPECT_EQ(gBattlerControllerFuncs[c.battler], c.after);
        EXPECT_EQ(gBattleOutcome, c.outcome);
        gBattleControllerExecFlags = 0;
        gBattlerControllerFuncs[c.battler] = CritterdudeBufferRunCommand;
    }
}

// The demo's throws wait for the thrown ball, which clears the battle
// animation mark when it is done.
TEST_F(CritterdudeHandlers, ABallThrowWaitsForTheThrownBall)
{
    constexpr u8 kPlayerThrow = 3;
    gBattleAnims_Special[kPlayerThrow] = PcAddrOf(sDemoEndScript);
    for (u8 command : {(u8)CONTROLLER_BALLTHROWANIM, (u8)CONTROLLER_SUCCESSBALLTHROWANIM})
    {
        SCOPED_TRACE((int)command);
        gDoingBattleAnim = FALSE;
        Send(0, {command, 2});
        EXPECT_TRUE(gDoingBattleAnim);
        for (int n = 0; n < 10; n++)
            Frame(0);
        EXPECT_TRUE(Pending(0)) << "the ball is still on its way";
        gDoingBattleAnim = FALSE;
        Frame(0);
        EXPECT_FALSE(Pending(0));
    }
    gBattleAnims_Special[kPlayerThrow] = 0;
}

TEST_F(CritterdudeHandlers, SoundsCriesAndThePartySummaryCompleteInTheirFrame)
{
    constexpr u16 kSe = 7;
    orvane_test::ArmSoundEffect(kSe);
    Send(0, {CONTROLLER_PLAYSE, kSe, 0});
    EXPECT_FALSE(Pending(0));
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(kSe));
    for (u8 battler : {0, 1})
    {
        Send(battler, {CONTROLLER_FAINTINGCRY});
        EXPECT_FALSE(Pending(battler));
    }
    // The opponent's summary is drawn at once.
    std::vector<u8> summary(4 + sizeof(HpAndStatus) * PARTY_SIZE, 0);
    summary[0] = CONTROLLER_DRAWPARTYSTATUSSUMMARY;
    Send(1, summary);
    EXPECT_FALSE(Pending(1));
    EXPECT_TRUE(gBattleSpritesDataPtr->healthBoxesData[1].partyStatusSummaryShown);
    EXPECT_LT(gBattlerStatusSummaryTaskId[1], NUM_TASKS);
}

} // namespace
