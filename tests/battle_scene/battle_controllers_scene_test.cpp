// The scene commands every controller runs alike, on the player's and the
// opponent's controllers and on the link ones (the other side's battler and
// the partner's): the status icon and status animation, the hit blink, the
// HP bar, the move animation, the table animations, the creature called
// back and the trainer sliding back, each completing (in a link battle with
// the link completion) only once what the player sees has finished.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "battle_scene/battle_controller_link_opponent.h"
#include "battle_scene/battle_controller_link_partner.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/healthbox.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "gfx/task.h"
#include "link_controller_world.h"
#include "pc_asset.h"
#include "script/event_data.h"

// An animation script that waits three frames and ends.
PC_SCRIPT_STORAGE(sControllerSceneWaitScript, 4) = {4, 3, 8, 0};

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;
using link_controller_world::LinkControllerWorld;

constexpr u32 kMulti = BATTLE_TYPE_LINK | BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI;
constexpr s16 kEmptyAtOnce = 0x7FFF;   // the HP bar's value that empties it without a run-down

// The controller under test: its battler, the battle it runs in and its
// set-up.
struct Controller
{
    const char *name;
    u32 type;
    u8 battlers;
    u8 battler;
    void (*setUp)(void);
};

const Controller kControllers[] = {
    {"player", 0, 2, 0, SetControllerToPlayer},
    {"opponent", 0, 2, 1, SetControllerToOpponent},
    {"opponent, double right", BATTLE_TYPE_DOUBLE, 4, 3, SetControllerToOpponent},
    {"demo, player's side", BATTLE_TYPE_CRITTERDUDE, 2, 0, SetControllerToCritterdude},
    {"demo, opponent's side", BATTLE_TYPE_CRITTERDUDE, 2, 1, SetControllerToCritterdude},
    {"link opponent", BATTLE_TYPE_LINK, 2, 1, SetControllerToLinkOpponent},
    {"link opponent, multi right", kMulti, 4, 3, SetControllerToLinkOpponent},
    {"link partner", kMulti, 4, 2, SetControllerToLinkPartner},
};

class ControllerScene : public LinkControllerWorld
{
protected:
    void TearDown() override
    {
        for (CritterdudeBattlerState *&state : gCritterdudeBattlerStates)
            state = nullptr;
        LinkControllerWorld::TearDown();
    }
    void Start(const Controller &c)
    {
        sLink = (c.type & BATTLE_TYPE_LINK) != 0;
        LinkControllerWorld::Start(c.type, c.battlers);
        // The demo's battlers with no voice-over.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            mDemoStates[b] = CritterdudeBattlerState{};
            gCritterdudeBattlerStates[b] = &mDemoStates[b];
        }
        for (CritterdudeTextScriptHeader &entry : sCritterdudeTextScripts_Battle)
            entry = {0xFF, 0xFF, 0, 0};
        gSpecialVar_0x8004 = 0;
        for (PcAddr &entry : gBattleAnims_StatusConditions)
            entry = PcAddrOf(sControllerSceneWaitScript);
        for (PcAddr &entry : gBattleAnims_Moves)
            entry = PcAddrOf(sControllerSceneWaitScript);
        for (PcAddr &entry : gBattleAnims_Special)
            entry = PcAddrOf(sControllerSceneWaitScript);
        for (PcAddr &entry : gBattleAnims_General)
            entry = PcAddrOf(sControllerSceneWaitScript);
        gAnimScriptActive = FALSE;
        gAnimScriptCallback = nullptr;
        gIntroSlideFlags = 0;   // an earlier battle's paused intro would hold the trainers
    }
    // The command completed: in a link battle the slot holds command 56, as
    // the link completion leaves it; otherwise the battler's bit is clear.
    bool Done(u8 battler) const
    {
        return sLink ? gBattleBufferA[battler][0] == CONTROLLER_TERMINATOR_NOP : !Pending(battler);
    }
    // Frames run until the command completed, or -1.
    int FramesToComplete(u8 battler, int limit = 300)
    {
        for (int n = 0; n <= limit; n++)
        {
            if (Done(battler))
                return n;
            Frame(battler);
        }
        return -1;
    }
    // In a link battle exactly one record went out, the link completion of
    // this battler; otherwise none.
    void ExpectOnlyTheCompletion(u8 battler)
    {
        EXPECT_TRUE(Done(battler));
        std::vector<SentRecord> sent = Sent();
        if (!sLink)
        {
            EXPECT_TRUE(sent.empty());
            return;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].kind, LINK_RECORD_DONE);
        EXPECT_EQ(sent[0].battler, battler);
    }
    static Critter *PartyCritter(u8 battler)
    {
        Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
        return &party[gBattlerPartyIndexes[battler]];
    }
    static inline bool sLink = false;
    CritterdudeBattlerState mDemoStates[MAX_BATTLERS_COUNT] = {};
};

// --- Status ---

TEST_F(ControllerScene, TheStatusIconShowsThePartyCreaturesStatus)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        u32 status = STATUS1_PARALYSIS;
        SetCritterData(PartyCritter(b), CRITTER_FIELD_STATUS, &status);
        Info(b).statusAnimActive = TRUE;
        Send(b, [] { BtlController_EmitStatusIconUpdate(BUFFER_A, STATUS1_PARALYSIS, 0); }, c.setUp);
        EXPECT_EQ(FramesToComplete(b), 1) << "completes the frame after it was drawn";
        // The player's single-battle box is the wide one.
        u32 statusTile = GetBattlerSide(b) != B_SIDE_PLAYER ? 17 : (c.type & BATTLE_TYPE_DOUBLE) ? 18 : 26;
        u8 element = GetStatusIconForBattlerId(24, b);   // paralysis
        for (u32 t = 0; t < 3; t++)
            EXPECT_EQ(bsw::ObjTile(bsw::BoxTile(b) + statusTile + t)[0], (u8)(element + t));
        EXPECT_FALSE(Info(b).statusAnimActive);
        ExpectOnlyTheCompletion(b);
    }
}

TEST_F(ControllerScene, TheStatusAnimationPlaysToItsEndBeforeTheCommandCompletes)
{
    struct Case
    {
        const char *name;
        bool status2;
        u32 status;
        bool plays;
    };
    const Case cases[] = {
        {"burn", false, STATUS1_BURN, true},
        {"confusion", true, STATUS2_CONFUSION, true},
        {"wrapped: no animation of its own", true, STATUS2_WRAPPED, false},
    };
    for (const Controller &c : kControllers)
    {
        for (const Case &k : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            Start(c);
            u8 b = c.battler;
            static Case sCase;
            sCase = k;
            Send(b, [] { BtlController_EmitStatusAnimation(BUFFER_A, sCase.status2, sCase.status); }, c.setUp);
            EXPECT_EQ((bool)Info(b).statusAnimActive, k.plays);
            EXPECT_EQ((bool)gAnimScriptActive, k.plays);
            int frames = FramesToComplete(b);
            if (k.plays)
            {
                EXPECT_GE(frames, 3) << "the script's wait";
                EXPECT_LE(frames, 8);
            }
            else
            {
                EXPECT_EQ(frames, 1);
            }
            EXPECT_FALSE(Info(b).statusAnimActive);
            ExpectOnlyTheCompletion(b);
        }
    }
}

// --- Hit ---

TEST_F(ControllerScene, AHitBlinksTheCreatureFourTimesAndLeavesItVisible)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        Sprite *sprite = &gSprites[gBattlerSpriteIds[b]];
        Send(b, [] { BtlController_EmitHitAnimation(BUFFER_A); }, c.setUp);
        EXPECT_TRUE(gDoingBattleAnim);
        int toggles = 0;
        bool was = sprite->invisible;
        int frames = 0;
        for (; frames < 60 && !Done(b); frames++)
        {
            Frame(b);
            toggles += sprite->invisible != was;
            was = sprite->invisible;
        }
        EXPECT_EQ(frames, 33) << "32 blink frames and the one that ends it";
        EXPECT_EQ(toggles, 8) << "hidden and shown every 4 frames";
        EXPECT_FALSE(sprite->invisible);
        EXPECT_FALSE(gDoingBattleAnim);
        ExpectOnlyTheCompletion(b);
    }
}

TEST_F(ControllerScene, AHitOnAHiddenCreatureCompletesAtOnceAndKeepsItHidden)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        gSprites[gBattlerSpriteIds[b]].invisible = TRUE;
        Send(b, [] { BtlController_EmitHitAnimation(BUFFER_A); }, c.setUp);
        EXPECT_TRUE(Done(b));
        EXPECT_TRUE(gSprites[gBattlerSpriteIds[b]].invisible);
        ExpectOnlyTheCompletion(b);
    }
}

// --- HP bar ---

// The command carries the damage (a negative one heals); a bar of fewer HP
// than its 48 pixels counts in 256ths of a point.
TEST_F(ControllerScene, TheHpBarRunsDownToTheNewValueThenCompletes)
{
    struct Case
    {
        const char *name;
        s16 damage;
        s32 end;         // from 20 of 30
        int minFrames;   // a pixel a frame
    };
    const Case cases[] = {
        {"damage", 15, 5, 20},
        {"healing", -7, 27, 9},
        {"more damage than HP", 50, 0, 30},
        {"emptied at once", kEmptyAtOnce, 0, 0},
    };
    for (const Controller &c : kControllers)
    {
        for (const Case &k : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            Start(c);
            u8 b = c.battler;
            u16 maxHp = 30, hp = 20;
            SetCritterData(PartyCritter(b), CRITTER_FIELD_MAX_HP, &maxHp);
            SetCritterData(PartyCritter(b), CRITTER_FIELD_HP, &hp);
            gSprites[gHealthboxSpriteIds[b]].invisible = TRUE;
            static s16 sDamage;
            sDamage = k.damage;
            Send(b, [] { BtlController_EmitHealthBarUpdate(BUFFER_A, (u16)sDamage); }, c.setUp);
            EXPECT_FALSE(Done(b));
            // The bar's record is cleared when the bar arrives: the value
            // it showed is the one of the frame before.
            BattleBarInfo &bar = gBattleSpritesDataPtr->battleBars[b];
            s32 shown = -1;
            int frames = 0;
            for (; frames < 200 && !Done(b); frames++)
            {
                Frame(b);
                if (!Done(b))
                    shown = bar.currValue;
            }
            EXPECT_GE(frames, k.minFrames);
            EXPECT_LT(frames, k.minFrames + 12);
            EXPECT_FALSE(gSprites[gHealthboxSpriteIds[b]].invisible) << "the box shows the bar";
            EXPECT_EQ(bar.maxValue, 30);
            if (k.minFrames > 0)
            {
                EXPECT_EQ(shown, k.end * 256);
            }
            ExpectOnlyTheCompletion(b);
        }
    }
}

// --- Move animation ---

TEST_F(ControllerScene, TheMoveAnimationRunsItsScriptBeforeTheCommandCompletes)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        static DisableStruct sDisable;
        Send(b, [] { BtlController_EmitMoveAnimation(BUFFER_A, kMoveStrike, 0, 40, 12, 70, &sDisable); },
             c.setUp);
        EXPECT_EQ(gAnimMovePower, 40);
        EXPECT_EQ(gAnimMoveDmg, 12);
        EXPECT_EQ(gAnimFriendship, 70);
        bool started = false;
        int frames = 0;
        for (; frames < 60 && !Done(b); frames++)
        {
            Frame(b);
            started |= gAnimScriptActive;
        }
        EXPECT_TRUE(started);
        EXPECT_GE(frames, 4) << "the script waits three frames";
        EXPECT_LT(frames, 60);
        EXPECT_FALSE(gAnimScriptActive);
        ExpectOnlyTheCompletion(b);
    }
}

// Behind a doll the creature comes out for the move and goes back after
// it: two special animations around the move's.
TEST_F(ControllerScene, BehindADollTheMoveIsFramedByTheDollsAnimations)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        gBattleSpritesDataPtr->battlerData[b].behindSubstitute = TRUE;
        static DisableStruct sDisable;
        Send(b, [] { BtlController_EmitMoveAnimation(BUFFER_A, kMoveStrike, 0, 40, 12, 70, &sDisable); },
             c.setUp);
        int specials = 0;
        bool wasSpecial = false;
        for (int n = 0; n < 120 && !Done(b); n++)
        {
            bool special = Info(b).specialAnimActive;
            specials += special && !wasSpecial;
            wasSpecial = special;
            Frame(b);
        }
        EXPECT_TRUE(Done(b));
        EXPECT_EQ(specials, 2);
        EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[b].behindSubstitute) << "still behind its doll";
        ExpectOnlyTheCompletion(b);
    }
}

// --- Creatures appearing ---

// On the link controllers the creature's sprite is made off its place, to
// the left, and the command waits until the intro's slide has brought it
// there.
TEST_F(ControllerScene, ALinkCreatureSpriteWaitsForTheSlideToBringItToItsPlace)
{
    for (const Controller &c : kControllers)
    {
        if (!(c.type & BATTLE_TYPE_LINK))
            continue;
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        u8 old = gBattlerSpriteIds[b];
        Send(b, [] { BtlController_EmitLoadCritterSprite(BUFFER_A); }, c.setUp);
        u8 id = gBattlerSpriteIds[b];
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_NE(id, old) << "a sprite of its own";
        EXPECT_TRUE(gSprites[id].inUse);
        EXPECT_EQ(gSprites[id].oam.paletteNum, b);
        EXPECT_LT(gSprites[id].x2, 0) << "off its place to the left";
        EXPECT_EQ(FramesToComplete(b, 20), -1) << "waits for the slide";
        gSprites[id].x2 = 0;   // where the intro's slide leaves it
        int frames = FramesToComplete(b, 100);
        EXPECT_GE(frames, 0);
        ExpectOnlyTheCompletion(b);
    }
}

// --- Creatures and trainers leaving ---

TEST_F(ControllerScene, ACreatureCalledBackWithoutAnimationLeavesWithItsHealthboxAtOnce)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        u8 id = gBattlerSpriteIds[b];
        SetHealthboxSpriteVisible(gHealthboxSpriteIds[b]);
        Send(b, [] { BtlController_EmitReturnCritterToBall(BUFFER_A, TRUE); }, c.setUp);
        int frames = FramesToComplete(b);
        EXPECT_LE(frames, 1);
        EXPECT_FALSE(gSprites[id].inUse) << "the creature's sprite is gone";
        EXPECT_TRUE(gSprites[gHealthboxSpriteIds[b]].invisible);
        ExpectOnlyTheCompletion(b);
    }
}

TEST_F(ControllerScene, ACreatureCalledBackGoesIntoItsBallFirst)
{
    for (const Controller &c : kControllers)
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        u8 id = gBattlerSpriteIds[b];
        SetHealthboxSpriteVisible(gHealthboxSpriteIds[b]);
        Send(b, [] { BtlController_EmitReturnCritterToBall(BUFFER_A, FALSE); }, c.setUp);
        bool special = false;
        int frames = 0;
        for (; frames < 120 && !Done(b); frames++)
        {
            special |= Info(b).specialAnimActive;
            EXPECT_TRUE(gSprites[id].inUse) << "frame " << frames;
            Frame(b);
        }
        EXPECT_TRUE(special) << "the return-to-ball animation played";
        EXPECT_GE(frames, 3);
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_TRUE(gSprites[gHealthboxSpriteIds[b]].invisible);
        ExpectOnlyTheCompletion(b);
    }
}

// --- Table animations, visibility and the party summary ---

TEST_F(ControllerScene, ATableAnimationPlaysToItsEndAndAFormChangeCompletesAtOnce)
{
    struct Case
    {
        const char *name;
        u8 anim;
        u16 argument;
        bool plays;
        u8 form;
    };
    const Case cases[] = {
        {"an animation of the table", 4, 0, true, 0},
        {"the form set without animation", 0, 0x80 | 2, false, 2},
    };
    for (const Controller &c : kControllers)
    {
        for (const Case &k : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            Start(c);
            u8 b = c.battler;
            static Case sCase;
            sCase = k;
            Send(b, [] { BtlController_EmitBattleAnimation(BUFFER_A, sCase.anim, sCase.argument); }, c.setUp);
            EXPECT_EQ((bool)Info(b).animFromTableActive, k.plays);
            int frames = FramesToComplete(b);
            if (k.plays)
            {
                EXPECT_GE(frames, 3) << "the script's wait";
                EXPECT_LE(frames, 8);
            }
            else
            {
                EXPECT_EQ(frames, 0) << "completes in its own frame";
            }
            EXPECT_FALSE(Info(b).animFromTableActive);
            EXPECT_EQ(gBattleCritterForms[b], k.form);
            ExpectOnlyTheCompletion(b);
        }
    }
}

// The sprite is hidden or shown as the command says (a creature flying up
// or digging in, shown again when its move ends) and the presentation
// record follows it; a fainted creature's sprite is left as it is.
TEST_F(ControllerScene, TheSpriteIsHiddenOrShownAsTheCommandSaysForACreatureStillStanding)
{
    struct Case
    {
        const char *name;
        bool hiddenBefore;
        bool hide;
        u16 hp;
        bool hiddenAfter;
    };
    const Case cases[] = {
        {"hidden", false, true, 12, true},
        {"shown again", true, false, 12, false},
        {"fainted, not hidden", false, true, 0, false},
        {"fainted, not shown", true, false, 0, true},
    };
    for (const Controller &c : kControllers)
    {
        if (c.setUp == SetControllerToCritterdude)
            continue;   // the demo's table completes this command without it
        for (const Case &k : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + k.name);
            Start(c);
            u8 b = c.battler;
            SetCritterData(PartyCritter(b), CRITTER_FIELD_HP, &k.hp);
            gSprites[gBattlerSpriteIds[b]].invisible = k.hiddenBefore;
            gBattleSpritesDataPtr->battlerData[b].invisible = k.hiddenBefore;
            static bool8 sHide;
            sHide = k.hide;
            Send(b, [] { BtlController_EmitSpriteInvisibility(BUFFER_A, sHide); }, c.setUp);
            EXPECT_EQ(FramesToComplete(b), 0);
            EXPECT_EQ((bool)gSprites[gBattlerSpriteIds[b]].invisible, k.hiddenAfter);
            EXPECT_EQ((bool)gBattleSpritesDataPtr->battlerData[b].invisible, k.hiddenAfter);
            ExpectOnlyTheCompletion(b);
        }
    }
}

TEST_F(ControllerScene, HidingThePartySummaryHandsItsTaskTheHidingStep)
{
    for (const Controller &c : kControllers)
    {
        if (c.setUp == SetControllerToCritterdude)
            continue;   // the demo's table completes this command without it
        for (bool shown : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (shown ? "" : ", none shown"));
            Start(c);
            u8 b = c.battler;
            auto idle = [](u8) {};
            u8 task = CreateTask(idle, 0);
            gBattlerStatusSummaryTaskId[b] = task;
            Info(b).partyStatusSummaryShown = shown;
            Send(b, [] { BtlController_EmitHidePartyStatusSummary(BUFFER_A); }, c.setUp);
            EXPECT_EQ(FramesToComplete(b), 0);
            if (shown)
                EXPECT_NE(gTasks[task].func, (TaskFunc)idle);
            else
                EXPECT_EQ(gTasks[task].func, (TaskFunc)idle);
            ExpectOnlyTheCompletion(b);
        }
    }
}

// --- Trainers ---

// After the player's win the opponent's trainer slides back in from the
// right edge, two pixels a frame, to say its last words.
TEST_F(ControllerScene, AfterAWinTheOpponentsTrainerSlidesBackInFromTheRight)
{
    const Controller &c = kControllers[1];
    Start(c);
    u8 b = c.battler;
    gBattlerSpriteIds[b] = MAX_SPRITES;
    Send(b, [] { BtlController_EmitTrainerSlide(BUFFER_A); }, c.setUp);
    u8 id = gBattlerSpriteIds[b];
    ASSERT_LT(id, MAX_SPRITES);
    EXPECT_EQ(gSprites[id].callback, SpriteCB_TrainerSlideIn);
    s16 x2 = gSprites[id].x2;
    EXPECT_GT(x2, 80) << "starts off to the right";
    int frames = FramesToComplete(b);
    EXPECT_GE(frames, x2 / 2);
    EXPECT_LE(frames, x2 / 2 + 3);
    EXPECT_EQ(gSprites[id].x2, 0);
    EXPECT_TRUE(gSprites[id].inUse) << "it stays to speak";
    ExpectOnlyTheCompletion(b);
}

// Then it slides away to the right and its picture is freed once it
// stops; the other player's trainer in a link battle does the same.
TEST_F(ControllerScene, TheOpponentsTrainerSlidesAwayAndIsFreedWhenItStops)
{
    for (const Controller &c : {kControllers[1], kControllers[5]})
    {
        SCOPED_TRACE(c.name);
        Start(c);
        u8 b = c.battler;
        Send(b, [] { BtlController_EmitDrawTrainerPic(BUFFER_A); }, c.setUp);
        ASSERT_GE(FramesToComplete(b), 0);
        u8 id = gBattlerSpriteIds[b];
        ASSERT_LT(id, MAX_SPRITES);
        s16 startX = (s16)(gSprites[id].x + gSprites[id].x2);
        size_t before = Sent().size();
        if (sLink)
            gBattleBufferA[b][0] = 0;
        Send(b, [] { BtlController_EmitTrainerSlideBack(BUFFER_A); }, c.setUp);
        s16 lastX = startX;
        bool moved = false;
        int frames = 0;
        for (; frames < 200 && !Done(b); frames++)
        {
            if (gSprites[id].inUse)
            {
                s16 x = (s16)(gSprites[id].x + gSprites[id].x2);
                EXPECT_GE(x, lastX) << "only rightwards";
                moved |= x > startX;
                lastX = x;
            }
            Frame(b);
        }
        EXPECT_TRUE(moved);
        EXPECT_GE(frames, 35) << "35 steps";
        EXPECT_LE(frames, 38);
        EXPECT_FALSE(gSprites[id].inUse) << "the picture is freed";
        EXPECT_EQ(Sent().size(), before + (sLink ? 1 : 0));
    }
}

}   // namespace
