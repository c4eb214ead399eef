// The opponent's controller: the battlers on the opponent side that no human
// commands. The run-command and completion functions, the 57 command
// handlers with their wait states, the creature data requests on the enemy
// party, and the decisions: the AI's for trainers and the other special
// battles, a random move for a plain wild creature.
#include "battle_scene/battle_controller_opponent.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_ai_switch_items.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle/battle_tower.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/party_status_summary.h"
#include "constants/battle.h"
#include "critter/critter_gfx.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "overworld/overworld.h"
#include "script/trainer_tower.h"
#include "system/main.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "system/util.h"

// Drives an opponent battler as a state machine with one function pointer per battler in
// gBattlerControllerFuncs. OpponentBufferRunCommand reads the command byte from the battler's
// buffer A and calls a handler; the handler either finishes at once or installs a wait state,
// which runs on later calls until its animation, sound or text is over. Both paths end in
// OpponentBufferExecCompleted, which clears the battler's exec bit and puts the run-command
// function back. Functions find their battler through gActiveBattler, so it must be set before
// they run. Longer sequences hand over through the flags and counters in healthBoxesData, which a
// state resets before it passes control on.
#define FAINTING_CRY_PAN 25
#define CRY_MODE_FAINT 5
#define SE_PAN_PLAYER (-64)
#define SE_PAN_OPPONENT 63
#define SE_FAINT 16
// The first of the two values in a move reply; the second packs the move slot and the target.
#define MOVE_CHOICE_REPLY 10
// One past the last party slot, 5. It marks an empty switch choice, and it is also the answer when
// no creature can be sent in.
#define PARTY_SLOT_NONE 6
#define SWITCH_IN_LAST_SLOT 5
// This and the next value lie above the move slots 0 to 3, so one byte from the AI can name either
// a move or one of these two actions.
#define AI_CHOICE_FLEE 4
#define AI_CHOICE_WATCH 5
// One of these flags is enough to let the AI pick the move; without them the move is drawn at
// random.
#define AI_DECIDING_BATTLES (BATTLE_TYPE_TRAINER | BATTLE_TYPE_FIRST_BATTLE | BATTLE_TYPE_SAFARI | BATTLE_TYPE_ROAMER)
#define MOVE_TARGET_USER_OR_SELECTED 0x2
#define MOVE_TARGET_USER 0x10
#define SECRET_BASE_OPPONENT 0x400
#define STRINGID_NO_RUNNING_FROM_TRAINER 227
#define STRINGID_TRAINER_WIN_TEXT 383
#define SPECIAL_ANIM_OPPONENT_TO_BALL 2
#define SPECIAL_ANIM_SUBST_TO_CRITTER 5
#define SPECIAL_ANIM_CRITTER_TO_SUBST 6
#define SPECIAL_ANIM_CRITTER_TO_SUBST_RETURN 1
#define TAG_SHINY_SPARKLE 10233
#define THROW_KIND_OPPONENT 0xFE
// A marker in the HP bar command's signed 16-bit value, not an amount. It is the largest such
// value, so no ordinary change may use it.
#define HP_BAR_EMPTY_AT_ONCE 0x7FFF
#define SUMMARY_DELAY_FRAMES 92
#define SUMMARY_OPPONENT_DELAY_CALLS 2
#define TRAINER_PIC_X 176
#define TRAINER_PIC_SLIDE_X_SHIFT 32
#define TRAINER_PIC_SLIDE_SUBPRIORITY 30
#define TRAINER_PIC_Y_BASE 18
#define SLIDE_IN_X2 (-240)
#define SLIDE_AWAY_STEPS 35
#define SLIDE_AWAY_X 280
#define SEND_OUT_TASK_PRIORITY 5
#define INTRO_END_DELAY 3

static u8 Battler(void)
{
    // The remainder keeps the index inside the per-battler arrays even when gActiveBattler holds a
    // larger number.
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

static const u8 *Command(void)
{
    // Byte 0 is the command id and the parameters follow. The pointer leads into the live buffer,
    // so a write to that buffer shows through it.
    return gBattleBufferA[Battler()];
}

// Reads two bytes, low byte first, without needing an even address: 0x2C followed by 0x01 gives
// 0x012C, which is 300.
static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

// Ends the current command. A handler or wait state that calls this must not set the controller
// function afterwards, because that would undo the return to OpponentBufferRunCommand.
void OpponentBufferExecCompleted(void)
{
    u8 battler = Battler();
    // A shared completion replaces the steps below completely: the controller function and the
    // exec bit stay as they are unless that function changes them.
    if (gBattlerSharedCompletion[battler] != nullptr)
    {
        gBattlerSharedCompletion[battler]();
        return;
    }
    gBattlerControllerFuncs[battler] = OpponentBufferRunCommand;
    gBattleControllerExecFlags &= ~(1u << battler);
}

// Clearing the shared completion matters as much as setting the function: one left from another
// controller would still catch the end of this battler's commands.
void SetControllerToOpponent(void)
{
    gBattlerSharedCompletion[Battler()] = nullptr;
    gBattlerControllerFuncs[Battler()] = OpponentBufferRunCommand;
}

// An idle state for the intro ball throw. It leaves the exec bit set, so the command counts as
// running until the send-out task installs the next state.
void OpponentDummy(void)
{
}

static BattleSpriteInfo *SpriteInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->battlerData[battler];
}

static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// The battler's picture sprite, or null when it has none (id 64 and above).
static Sprite *BattlerSprite(u8 battler)
{
    // The id is tested before it is used as an index, so callers can treat a sprite that could not
    // be created as null and carry on.
    u8 id = gBattlerSpriteIds[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static Sprite *HealthboxSprite(u8 battler)
{
    u8 id = gHealthboxSpriteIds[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// The battler's enemy party creature; an index past the party reads the
// first slot.
static Critter *PartyCritterOf(u8 battler)
{
    return &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

static u16 SpeciesOf(u8 battler)
{
    return (u16)GetCritterData3(PartyCritterOf(battler), CRITTER_FIELD_SPECIES, nullptr);
}

// The tiles and the palette are found by a tag, not by battler, so battlers share them. The intro
// therefore waits for both sparkles before it calls this.
static void FreeShinySparkle(void)
{
    FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
    FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
}

// --- Creature data requests ---

u32 GetOpponentCritterData(u8 partyIndex, u8 *dst)
{
    return CopyCritterRequestAnswer(&gEnemyParty[partyIndex % PARTY_SIZE], Command(), dst);
}

void SetOpponentCritterData(u8 partyIndex)
{
    SetCritterRequestFields(&gEnemyParty[partyIndex % PARTY_SIZE], Command());
}

// The request helper gets the whole enemy party, and the answer has to be written before the
// command is marked complete.
void OpponentHandleGetCritterData(void)
{
    HandleGetCritterRequest(gEnemyParty, "opponent");
    OpponentBufferExecCompleted();
}

static void OpponentHandleGetRawCritterData(void)
{
    HandleGetRawCritterRequest(gEnemyParty, "opponent");
    OpponentBufferExecCompleted();
}

// Setting the opponent's data leaves the low-HP beep alone.
void OpponentHandleSetCritterData(void)
{
    HandleSetCritterRequest(gEnemyParty, "opponent", nullptr);
    OpponentBufferExecCompleted();
}

void OpponentHandleSetRawCritterData(void)
{
    HandleSetRawCritterRequest(gEnemyParty, "opponent");
    OpponentBufferExecCompleted();
}

// --- Wait states ---

static void CompleteOnBattlerSpriteCallbackDummy(void)
{
    // SpriteCallbackDummy is the sign that a sprite has finished moving. A missing sprite counts
    // as finished, because otherwise the command would wait for ever.
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        OpponentBufferExecCompleted();
}

static void CompleteOnBattlerSpriteCallbackDummy2(void)
{
    CompleteOnBattlerSpriteCallbackDummy();
}

static void CompleteOnInactiveTextPrinter(void)
{
    // Printer 0 belongs to window 0, the one OpponentHandlePrintString writes to.
    if (!IsTextPrinterActive(0))
        OpponentBufferExecCompleted();
}

static void CompleteOnFinishedStatusAnimation(void)
{
    if (!BoxInfo(Battler())->statusAnimActive)
        OpponentBufferExecCompleted();
}

static void CompleteOnFinishedBattleAnimation(void)
{
    if (!BoxInfo(Battler())->animFromTableActive)
        OpponentBufferExecCompleted();
}

// --- Trainer pictures ---

// The front picture of the battle's opponent; an opponent or a picture id
// past its table reads entry 0.
static u16 OpponentTrainerPicId(void)
{
    u16 id;
    // The order decides which source wins: the special opponent number is compared before the
    // battle type flags, and the trainer table is the last resort, since the other kinds of
    // opponent get their picture elsewhere.
    if (gTrainerBattleOpponent_A == SECRET_BASE_OPPONENT)
        id = GetSecretBaseTrainerPicIndex();
    else if (gBattleTypeFlags & BATTLE_TYPE_BATTLE_TOWER)
        id = GetBattleTowerTrainerFrontSpriteId();
    else if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        id = GetTrainerTowerTrainerFrontSpriteId();
    else if (gBattleTypeFlags & BATTLE_TYPE_CARDSCAN_TRAINER)
        id = GetCardscanTrainerFrontSpriteId();
    else
        id = gTrainers[gTrainerBattleOpponent_A < TRAINERS_COUNT ? gTrainerBattleOpponent_A : 0].trainerPic;
    return id < TRAINER_PIC_COUNT ? id : 0;
}

// Creates the trainer picture at an offset x2 and lets it slide to its place. The two callers pass
// x2 and step with opposite signs, so the steps lead towards 0: -240 by 2 takes 120 steps, 96 by
// -2 takes 48.
void CreateTrainerFrontSprite(u16 picId, s16 x, u8 subpriority, s16 x2, s16 step)
{
    u8 battler = Battler();
    picId = picId < TRAINER_PIC_COUNT ? picId : 0;
    // A larger picture starts higher up: size 8 gives (18 - 8) * 4 = 40, and size 7 gives 44.
    s16 y = (s16)((TRAINER_PIC_Y_BASE - gTrainerFrontPicCoords[picId].size) * 4);
    DecompressTrainerFrontPic(picId, battler);
    SetMultiuseSpriteTemplateToTrainerBack(picId, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, x, y, subpriority);
    // The id is stored even when creation failed; BattlerSprite then returns null and the wait
    // states complete without a picture.
    gBattlerSpriteIds[battler] = spriteId;
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->x2 = x2;
    sprite->data[0] = step;
    sprite->oam.paletteNum = IndexOfSpritePaletteTag(gTrainerFrontPicPaletteTable[picId].tag) & 0xF;
    // Keeps the tile number that CreateSprite assigned before the next line points the sprite at
    // the tagged picture tiles. FreeTrainerSprite puts it back, so these two lines must stay in
    // this order.
    sprite->data[5] = (s16)sprite->oam.tileNum;
    sprite->oam.tileNum = GetSpriteTileStartByTag(gTrainerFrontPicTable[picId].tag);
    // Holds the picture id for FreeTrainerSprite, which has no other way to learn which picture to
    // free.
    sprite->oam.affineParam = picId;
    sprite->callback = SpriteCB_TrainerSlideIn;
}

// Frees the picture the sprite shows (its id in affineParam) and the sprite.
static void FreeTrainerSprite(Sprite *sprite)
{
    FreeTrainerFrontPicPaletteAndTile(sprite->oam.affineParam);
    // The sprite's own tile number must be back before DestroySprite; with the tagged picture's
    // number still in place, the wrong tiles would be released.
    sprite->oam.tileNum = (u16)sprite->data[5];
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

static void OpponentHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    // The picture starts 240 pixels to the left of x 176 and moves right.
    CreateTrainerFrontSprite(OpponentTrainerPicId(), TRAINER_PIC_X, GetBattlerSpriteSubpriority(battler), SLIDE_IN_X2,
                             2);
    gBattlerControllerFuncs[battler] = CompleteOnBattlerSpriteCallbackDummy;
}

static void OpponentHandleTrainerSlide(void)
{
    // Here the picture rests at 176 + 32 = 208 and comes from the other side, starting 96 pixels
    // to the right.
    CreateTrainerFrontSprite(OpponentTrainerPicId(), TRAINER_PIC_X + TRAINER_PIC_SLIDE_X_SHIFT,
                             TRAINER_PIC_SLIDE_SUBPRIORITY, 96, -2);
    gBattlerControllerFuncs[Battler()] = CompleteOnBattlerSpriteCallbackDummy2;
}

// Second half of the slide back: it waits for the sprite's callback to become the dummy, then
// frees the picture.
static void FreeTrainerSpriteAfterSlide(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite != nullptr && sprite->callback != SpriteCallbackDummy)
        return;
    // The inUse test keeps a sprite that is already gone from being freed twice. The command
    // completes in either case.
    if (sprite != nullptr && sprite->inUse)
        FreeTrainerSprite(sprite);
    OpponentBufferExecCompleted();
}

// Sets up a linear move of 35 steps to x 280 and runs followUp when it ends. The follow-up decides
// who frees the picture: the dummy leaves that to a wait state, SpriteCB_FreeOpponentSprite does
// it from the sprite itself.
static void StartTrainerSlideAway(Sprite *sprite, SpriteCallback followUp)
{
    // Folds the offsets x2 and y2 into x and y first, so that the move starts where the picture is
    // seen and data[4] below reads the final height.
    SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
    sprite->data[0] = SLIDE_AWAY_STEPS;
    sprite->data[2] = SLIDE_AWAY_X;
    // The target height is the present one, which makes the move purely horizontal.
    sprite->data[4] = sprite->y;
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, followUp);
}

void OpponentHandleTrainerSlideBack(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite != nullptr)
        StartTrainerSlideAway(sprite, SpriteCallbackDummy);
    gBattlerControllerFuncs[Battler()] = FreeTrainerSpriteAfterSlide;
}

// --- Creature sprites ---

void TryShinyAnimAfterCritterAnim(void)
{
    u8 battler = Battler();
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr && (!sprite->animEnded || sprite->x2 != 0))
        return;
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (!box->triedShinyCritterAnim)
    {
        TryShinyAnimation(battler, PartyCritterOf(battler));
    }
    else if (box->finishedShinyCritterAnim)
    {
        // Both flags go back to FALSE because the next creature in this place goes through the
        // same check and would otherwise be skipped.
        box->triedShinyCritterAnim = FALSE;
        box->finishedShinyCritterAnim = FALSE;
        FreeShinySparkle();
        OpponentBufferExecCompleted();
    }
}

// The ghost shows the ghost picture, no shadow and no sparkle.
static void OpponentHandleLoadCritterSprite(void)
{
    u8 battler = Battler();
    Critter *critter = PartyCritterOf(battler);
    u16 species = SpeciesOf(battler);
    u8 y;
    bool8 ghost = (gBattleTypeFlags & BATTLE_TYPE_GHOST) != 0;
    if (ghost)
    {
        DecompressGhostFrontPic(critter, battler);
        y = GetGhostSpriteDefault_Y(battler);
        // With both flags already set, TryShinyAnimAfterCritterAnim skips the check and completes
        // as soon as the slide has ended.
        BoxInfo(battler)->triedShinyCritterAnim = TRUE;
        BoxInfo(battler)->finishedShinyCritterAnim = TRUE;
    }
    else
    {
        BattleLoadOpponentCritterSpriteGfx(critter, battler);
        y = GetBattlerSpriteDefault_Y(battler);
    }
    // CreateSprite below reads the shared template, so it must be filled for this species and
    // position just before, with no other sprite set up in between.
    SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2), y,
                               GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        // Starts the creature 240 pixels to the left. TryShinyAnimAfterCritterAnim takes x2 == 0
        // as the sign of arrival.
        sprite->x2 = SLIDE_IN_X2;
        sprite->data[0] = battler;
        sprite->data[2] = (s16)species;
        sprite->oam.paletteNum = battler;
        StartSpriteAnim(sprite, gBattleCritterForms[battler]);
        // The wild creature's entrance: it slides in once the intro slide
        // lets it, cries and shows its healthbox.
        sprite->callback = SpriteCB_EnemyCritter;
    }
    if (!ghost)
        SetBattlerShadowSpriteCallback(battler, species);
    gBattlerControllerFuncs[battler] = TryShinyAnimAfterCritterAnim;
}

// Loads the creature hidden, throws the ball and makes a helper sprite that links the two. The
// party slot comes from byte 1 of the battler's buffer A, so a caller must have it there before
// the call.
static void StartSendOutAnim(u8 battler, bool8 dontClearSubstituteBit)
{
    ClearTemporarySpeciesSpriteData(battler, dontClearSubstituteBit);
    // Must come before PartyCritterOf and SpeciesOf, which look the creature up through this
    // index.
    gBattlerPartyIndexes[battler] = gBattleBufferA[battler][1] % PARTY_SIZE;
    Critter *critter = PartyCritterOf(battler);
    u16 species = SpeciesOf(battler);
    u8 releaseId = CreateInvisibleSpriteWithCallback(SpriteCB_WaitForBattlerBallReleaseAnim);
    // ReleaseSprite finds the helper through this entry, and the later states destroy it by that
    // route.
    gBattleControllerData[battler] = releaseId;
    BattleLoadOpponentCritterSpriteGfx(critter, battler);
    SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2),
                               GetBattlerSpriteDefault_Y(battler), GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    if (releaseId < MAX_SPRITES)
        gSprites[releaseId].data[1] = spriteId;
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        sprite->data[0] = battler;
        sprite->data[2] = (s16)species;
        sprite->oam.paletteNum = battler;
        StartSpriteAnim(sprite, gBattleCritterForms[battler]);
        // The creature stays hidden and still while the ball is in the air.
        sprite->invisible = TRUE;
        sprite->callback = SpriteCallbackDummy;
    }
    // The throw takes no battler argument, so the battler is passed through gActiveBattler for
    // this call and the old value is put back.
    u8 saved = gActiveBattler;
    gActiveBattler = battler;
    u8 ball = DoCritterBallSendOutAnimation(0, THROW_KIND_OPPONENT);
    gActiveBattler = saved;
    if (releaseId < MAX_SPRITES)
        gSprites[releaseId].data[0] = ball;
}

// The ball-release watcher of a battler, or null when it could not be made.
static Sprite *ReleaseSprite(u8 battler)
{
    u8 id = gBattleControllerData[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// A healthbox without a sprite counts as done, so that a wait on it can end.
static bool8 HealthboxSlideDone(u8 battler)
{
    Sprite *box = HealthboxSprite(battler);
    return box == nullptr || box->callback == SpriteCallbackDummy;
}

// The box is filled from the party creature before it slides in and becomes visible, so the
// previous creature's name and HP do not appear.
static void ShowHealthbox(u8 battler)
{
    UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], PartyCritterOf(battler), HEALTHBOX_ALL);
    StartHealthboxSlideIn(battler);
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
}

// Last state of the switch-in. The special animation is tested first, so the cry check does not
// run while one is active; after both, the music's volume is set to 256 and the command ends.
static void SwitchIn_HandleSoundAndEnd(void)
{
    u8 battler = Battler();
    if (BoxInfo(battler)->specialAnimActive || IsCryPlayingOrClearCrySongs())
        return;
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    OpponentBufferExecCompleted();
}

// Third state of the switch-in: once the healthbox has stopped, a battler behind a substitute
// changes from its own picture to the substitute's. Without one the state just moves on.
static void SwitchIn_ShowSubstitute(void)
{
    u8 battler = Battler();
    if (!HealthboxSlideDone(battler))
        return;
    if (SpriteInfo(battler)->behindSubstitute)
        InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST);
    gBattlerControllerFuncs[battler] = SwitchIn_HandleSoundAndEnd;
}

// Second state of the switch-in, held until the shiny check has finished. It clears both check
// flags for the next creature before it brings in the healthbox.
static void SwitchIn_ShowHealthbox(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (!box->finishedShinyCritterAnim)
        return;
    box->triedShinyCritterAnim = FALSE;
    box->finishedShinyCritterAnim = FALSE;
    FreeShinySparkle();
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
        StartSpriteAnim(sprite, 0);
    ShowHealthbox(battler);
    CopyBattleSpriteInvisibility(battler);
    gBattlerControllerFuncs[battler] = SwitchIn_ShowSubstitute;
}

// First state of the switch-in. Nothing happens while the ball animation is active; then the shiny
// check starts, and the state moves on once the helper sprite is idle too.
static void SwitchIn_TryShinyAnim(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (!box->ballAnimActive && !box->triedShinyCritterAnim)
        TryShinyAnimation(battler, PartyCritterOf(battler));
    // The helper has to be idle before it is destroyed, because its callback still has work to do
    // on the creature's sprite. If it could not be created, the ball animation alone decides.
    Sprite *release = ReleaseSprite(battler);
    if ((release == nullptr || release->callback == SpriteCallbackDummy) && !box->ballAnimActive)
    {
        if (release != nullptr)
            DestroySprite(release);
        SetBattlerShadowSpriteCallback(battler, SpeciesOf(battler));
        gBattlerControllerFuncs[battler] = SwitchIn_ShowHealthbox;
    }
}

// Starts the chain of switch-in states. StartSendOutAnim reads the slot again from byte 1 of the
// battler's buffer, so partyIndex must agree with that byte; the handler below passes that very
// byte.
void OpponentStartSwitchIn(u8 battler, u8 partyIndex, bool8 dontClearSubstituteBit)
{
    gBattlerPartyIndexes[battler] = partyIndex % PARTY_SIZE;
    StartSendOutAnim(battler, dontClearSubstituteBit);
    gBattlerControllerFuncs[battler] = SwitchIn_TryShinyAnim;
}

// A party slot past the party (a bad command byte) changes nothing.
static void OpponentHandleSwitchInAnim(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    if (cmd[1] > SWITCH_IN_LAST_SLOT)
    {
        fprintf(stderr, "opponent controller: switch-in party slot %u is no slot\n", cmd[1]);
        // The command is still completed, since the battle would otherwise wait on this battler's
        // exec bit.
        OpponentBufferExecCompleted();
        return;
    }
    // The pending switch choice is used up by this command, so it is emptied before the creature
    // comes out.
    gBattleStruct->critterToSwitchIntoId[battler] = PARTY_SLOT_NONE;
    OpponentStartSwitchIn(battler, cmd[1], cmd[2]);
}

static void HideBattlerAndHealthbox(u8 battler)
{
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
    {
        // The matrix is released while the sprite still exists; after DestroySprite the sprite no
        // longer tells which one it held.
        FreeSpriteOamMatrix(sprite);
        DestroySprite(sprite);
    }
    HideBattlerShadowSprite(battler);
    SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
}

static void FreeCritterSpriteAfterSwitchOutAnim(void)
{
    u8 battler = Battler();
    if (BoxInfo(battler)->specialAnimActive)
        return;
    HideBattlerAndHealthbox(battler);
    OpponentBufferExecCompleted();
}

// Two steps told apart by animationState. Step 0 swaps a substitute back to the creature's
// picture, and step 1 waits for that swap before it starts the return to the ball. Without a
// substitute, step 1 goes ahead on its first call unless another special animation is active.
static void DoSwitchOutAnimation(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    switch (box->animationState)
    {
    case 0:
        if (SpriteInfo(battler)->behindSubstitute)
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_SUBST_TO_CRITTER);
        box->animationState = 1;
        break;
    case 1:
        if (!box->specialAnimActive)
        {
            // Back to 0, because the faint handler uses the same counter and expects to begin
            // there.
            box->animationState = 0;
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_OPPONENT_TO_BALL);
            gBattlerControllerFuncs[battler] = FreeCritterSpriteAfterSwitchOutAnim;
        }
        break;
    }
}

void OpponentHandleReturnCritterToBall(void)
{
    u8 battler = Battler();
    // A nonzero byte 1 asks for the creature to vanish at once, without the ball animation.
    if (Command()[1] != 0)
    {
        HideBattlerAndHealthbox(battler);
        OpponentBufferExecCompleted();
        return;
    }
    BoxInfo(battler)->animationState = 0;
    gBattlerControllerFuncs[battler] = DoSwitchOutAnimation;
}

// The faint callback has the sprite to itself; its release, seen as inUse turning false, is the
// sign that the fall is over and the healthbox can go.
static void HideHealthboxAfterCritterFaint(void)
{
    u8 battler = Battler();
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr && sprite->inUse)
        return;
    SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
    OpponentBufferExecCompleted();
}

// Runs more than once for one command. It leaves the controller function alone while it waits, so
// OpponentBufferRunCommand finds the exec bit still set and calls it again, with animationState
// recording how far it got.
void OpponentHandleFaintAnimation(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (box->animationState == 0)
    {
        if (SpriteInfo(battler)->behindSubstitute)
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_SUBST_TO_CRITTER);
        box->animationState = 1;
        return;
    }
    // A substitute must have changed back to the creature first, so that the creature is what
    // falls.
    if (box->specialAnimActive)
        return;
    box->animationState = 0;
    PlaySE12WithPanning(SE_FAINT, SE_PAN_OPPONENT);
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
        sprite->callback = SpriteCB_FaintOpponentCritter;
    gBattlerControllerFuncs[battler] = HideHealthboxAfterCritterFaint;
}

// --- Move animation ---

static void OpponentDoMoveAnimation(void)
{
    BtlController_DoMoveAnimation(OpponentBufferExecCompleted);
}

static void OpponentHandleMoveAnimation(void)
{
    BtlController_HandleMoveAnimation(OpponentBufferExecCompleted, OpponentDoMoveAnimation);
}

// --- Texts ---

// In the first battle two texts hand over to the elder's commentary.
static void OpponentHandlePrintString(void)
{
    u16 stringId = Payload16(2);
    // Scrolls the text background back to its origin, so the window shows where the message is
    // printed.
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BufferStringBattle(stringId);
    u8 window = 0;
    if (BattleStringShouldBeColored(stringId))
        window |= 0x40;
    // Window 0 is passed with bit 0x40 set for strings that are to be coloured, which makes the
    // argument 0x40 instead of 0.
    BattlePutTextOnWindow(gDisplayedStringBattle, window);
    // The usual end is to wait for the printer; the first battle's two exceptions replace this
    // pointer before it is installed.
    void (*next)(void) = CompleteOnInactiveTextPrinter;
    if (gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE)
    {
        if (stringId == STRINGID_NO_RUNNING_FROM_TRAINER)
            next = PrintElderText_ElderNoRunningFromATrainer;
        else if (stringId == STRINGID_TRAINER_WIN_TEXT)
            next = PrintElderText_HowDisappointing;
    }
    gBattlerControllerFuncs[Battler()] = next;
}

// --- HP bar ---

static void CompleteOnHealthbarDone(void)
{
    u8 battler = Battler();
    u8 box = gHealthboxSpriteIds[battler];
    s32 hp = MoveBattleBar(battler, box, HEALTH_BAR, 0);
    SetHealthboxSpriteVisible(box);
    if (hp != -1)
    {
        UpdateHpTextInHealthbox(box, (s16)hp, HP_CURRENT);
        return;
    }
    if ((gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE)
        && !BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_HINT_INFLICTING_DAMAGE))
    {
        // The flag is set before the hint starts, so later HP changes in this battle take the
        // normal end and the hint is given once.
        BtlCtrl_ElderOldMan_SetState2Flag(FIRST_BATTLE_HINT_INFLICTING_DAMAGE);
        gBattlerControllerFuncs[battler] = PrintElderText_InflictingDamageIsKey;
        return;
    }
    OpponentBufferExecCompleted();
}

// Sets up the bar from the creature's current and maximum HP and the signed change in bytes 2 and
// 3. The bytes 0xFB and 0xFF, for example, make 0xFFFB, which reads as -5.
void OpponentHandleHealthBarUpdate(void)
{
    u8 battler = Battler();
    LoadBattleBarGfx(0);
    s16 value = (s16)Payload16(2);
    Critter *critter = PartyCritterOf(battler);
    s32 maxHp = (s32)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    s32 hp = (s32)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    if (value != HP_BAR_EMPTY_AT_ONCE)
    {
        SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], maxHp, hp, value);
    }
    else
    {
        // The bar starts from 0 HP whatever the creature has, and the number is written here too,
        // so both show empty without counting down.
        SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], maxHp, 0, value);
        UpdateHpTextInHealthbox(gHealthboxSpriteIds[battler], 0, HP_CURRENT);
    }
    gBattlerControllerFuncs[battler] = CompleteOnHealthbarDone;
}

// --- Status ---

void OpponentHandleStatusIconUpdate(void)
{
    u8 battler = Battler();
    // Returning without a new state leaves the command pending, so this handler is tried again on
    // the next call until the sound has stopped.
    if (IsBattleSEPlaying(battler))
        return;
    UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], PartyCritterOf(battler), HEALTHBOX_STATUS_ICON);
    // Clearing the flag lets the wait state installed below complete on its next call, unless a
    // status animation starts before then.
    BoxInfo(battler)->statusAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = CompleteOnFinishedStatusAnimation;
}

static void OpponentHandleStatusAnimation(void)
{
    BtlController_HandleStatusAnimation(CompleteOnFinishedStatusAnimation);
}

// --- Hit ---

static void DoHitAnimBlinkSpriteEffect(void)
{
    BtlController_DoHitAnimBlink(OpponentBufferExecCompleted);
}

static void OpponentHandleHitAnimation(void)
{
    BtlController_HandleHitAnimation(OpponentBufferExecCompleted, DoHitAnimBlinkSpriteEffect);
}

// --- Intro: the trainer leaves and the first creatures come out ---

static void SpriteCB_FreeOpponentSprite(Sprite *sprite)
{
    FreeTrainerSprite(sprite);
}

// True when this battler sends out just its own creature. In a double battle that is not a multi
// battle, it also handles its partner's.
static bool8 SingleOrMulti(void)
{
    return !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI);
}

// The counter ends by wrapping below zero: from 3 it goes 2, 1, 0, 255, so the fourth call
// completes the command.
static void Intro_DelayAndEnd(void)
{
    BattleHealthboxInfo *box = BoxInfo(Battler());
    if (--box->introEndDelay == (u8)-1)
    {
        box->introEndDelay = 0;
        OpponentBufferExecCompleted();
    }
}

// Waits for the cry, the healthbox slide and both shiny checks. Only the slide test depends on the
// battle type; the partner's check flags are read in single battles as well.
static void Intro_WaitForShinyAnimAndHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    bool8 slid = SingleOrMulti() ? HealthboxSlideDone(battler)
                                 : (HealthboxSlideDone(battler) && HealthboxSlideDone(partner));
    if (IsCryPlayingOrClearCrySongs())
        return;
    if (!slid || !BoxInfo(battler)->finishedShinyCritterAnim || !BoxInfo(partner)->finishedShinyCritterAnim)
        return;
    BoxInfo(battler)->triedShinyCritterAnim = FALSE;
    BoxInfo(battler)->finishedShinyCritterAnim = FALSE;
    BoxInfo(partner)->triedShinyCritterAnim = FALSE;
    BoxInfo(partner)->finishedShinyCritterAnim = FALSE;
    FreeShinySparkle();
    // A multi battle continues the music player here, the other battles set its volume to 256.
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        sq4MPlayContinue(&gMPlayInfo_BGM);
    else
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    BoxInfo(battler)->introEndDelay = INTRO_END_DELAY;
    gBattlerControllerFuncs[battler] = Intro_DelayAndEnd;
}

// Destroys the helper sprite without looking at its callback, so a caller must make sure that the
// ball animation is over.
void OpponentShowHealthboxAfterRelease(u8 battler)
{
    Sprite *release = ReleaseSprite(battler);
    if (release != nullptr)
        DestroySprite(release);
    ShowHealthbox(battler);
    SetBattlerShadowSpriteCallback(battler, SpeciesOf(battler));
}

// The check runs for the partner too (in a single battle the absent one,
// whose flags the wait below also reads), so the wait always ends.
static void Intro_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    if (!BoxInfo(battler)->ballAnimActive && !BoxInfo(battler)->triedShinyCritterAnim)
        TryShinyAnimation(battler, PartyCritterOf(battler));
    if (!BoxInfo(partner)->ballAnimActive && !BoxInfo(partner)->triedShinyCritterAnim)
        TryShinyAnimation(partner, PartyCritterOf(partner));
    // Either ball still in the air holds back both healthboxes, so in a double battle they come in
    // together.
    if (BoxInfo(battler)->ballAnimActive || BoxInfo(partner)->ballAnimActive)
        return;
    if (!SingleOrMulti())
        OpponentShowHealthboxAfterRelease(partner);
    OpponentShowHealthboxAfterRelease(battler);
    // Matches the TRUE set in OpponentStartIntroBallThrow: the balls are open and the intro's
    // throw is over.
    gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = Intro_WaitForShinyAnimAndHealthbox;
}

// Sends out the battler's creature (and its partner's in a double battle
// that is not a multi battle) in the task's first frame.
void OpponentSendOutIntroCritters(u8 battler)
{
    u8 saved = gActiveBattler;
    gActiveBattler = battler;
    // StartSendOutAnim takes the slot from this byte, and the intro command does not carry it
    // there. The write replaces that parameter of the running command.
    gBattleBufferA[battler][1] = (u8)gBattlerPartyIndexes[battler];
    StartSendOutAnim(battler, FALSE);
    if (!SingleOrMulti())
    {
        u8 partner = battler ^ BIT_FLANK;
        gActiveBattler = partner;
        gBattleBufferA[partner][1] = (u8)gBattlerPartyIndexes[partner];
        StartSendOutAnim(partner, FALSE);
        gActiveBattler = battler;
    }
    gActiveBattler = saved;
}

static void Task_StartSendOutAnim(u8 taskId)
{
    // The battler comes from the task's data because gActiveBattler may name another battler by
    // the time the task runs.
    u8 battler = (u8)(gTasks[taskId].data[0] % MAX_BATTLERS_COUNT);
    OpponentSendOutIntroCritters(battler);
    // Takes over from the idle state that OpponentStartIntroBallThrow installed, and so lets the
    // command move forward again.
    gBattlerControllerFuncs[battler] = Intro_TryShinyAnimShowHealthbox;
    DestroyTask(taskId);
}

// Sends the trainer away and leaves the send-out to a task. The caller supplies both the task
// function and the idle state, and the task function has to replace that idle state, since nothing
// in the idle state ends the command.
void OpponentStartIntroBallThrow(TaskFunc sendOut, void (*idle)(void))
{
    u8 battler = Battler();
    Sprite *sprite = BattlerSprite(battler);
    // The picture must free itself at the end of its slide: StartSendOutAnim puts the creature's
    // id over the trainer's in gBattlerSpriteIds, and after that the trainer can no longer be
    // found there.
    if (sprite != nullptr && sprite->inUse)
        StartTrainerSlideAway(sprite, SpriteCB_FreeOpponentSprite);
    u8 taskId = CreateTask(sendOut, SEND_OUT_TASK_PRIORITY);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = battler;
    if (BoxInfo(battler)->partyStatusSummaryShown)
    {
        u8 summary = gBattlerStatusSummaryTaskId[battler];
        if (summary < NUM_TASKS)
            gTasks[summary].func = Task_HidePartyStatusSummary;
    }
    gBattleSpritesDataPtr->animationData->introAnimActive = TRUE;
    gBattlerControllerFuncs[battler] = idle;
}

static void OpponentHandleIntroTrainerBallThrow(void)
{
    OpponentStartIntroBallThrow(Task_StartSendOutAnim, OpponentDummy);
}

// --- Party status summary ---

static void EndDrawPartyStatusSummary(void)
{
    BattleHealthboxInfo *box = BoxInfo(Battler());
    // The old count is compared before it goes up. Starting at 0, the values 0 to 92 wait and the
    // 94th call completes; starting at 93, the first call does.
    if (box->partyStatusDelayTimer++ > SUMMARY_DELAY_FRAMES)
    {
        box->partyStatusDelayTimer = 0;
        OpponentBufferExecCompleted();
    }
}

// With [2] set the opponent's summary waits two calls before it shows.
void OpponentHandleDrawPartyStatusSummary(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    // With byte 1 set, a battler on the player's side draws nothing and the command ends at once.
    if (cmd[1] != 0 && GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        OpponentBufferExecCompleted();
        return;
    }
    BattleHealthboxInfo *box = BoxInfo(battler);
    box->partyStatusSummaryShown = TRUE;
    if (cmd[2] != 0)
    {
        // The handler returns with no new state and is called again: the counter goes to 1, then
        // to 2, and the third call resets it and draws.
        if (box->opponentDrawPartyStatusSummaryDelay < SUMMARY_OPPONENT_DELAY_CALLS)
        {
            box->opponentDrawPartyStatusSummaryDelay++;
            return;
        }
        box->opponentDrawPartyStatusSummaryDelay = 0;
    }
    HpAndStatus party[PARTY_SIZE];
    // The party data start at byte 4. Copying them gives properly aligned structures, which the
    // byte buffer does not promise.
    memcpy(party, cmd + 4, sizeof(party));
    gBattlerStatusSummaryTaskId[battler] = CreatePartyStatusSummarySprites(battler, party, cmd[1], cmd[2]);
    // With byte 2 set, the timer starts past its limit, so the wait has no length.
    box->partyStatusDelayTimer = cmd[2] != 0 ? SUMMARY_DELAY_FRAMES + 1 : 0;
    gBattlerControllerFuncs[battler] = EndDrawPartyStatusSummary;
}

// --- General animation ---

static void OpponentHandleBattleAnimation(void)
{
    BtlController_HandleBattleAnimation(OpponentBufferExecCompleted, CompleteOnFinishedBattleAnimation);
}

// --- Decisions ---

static void OpponentHandleChooseAction(void)
{
    // This handler writes no reply itself, so the AI call must have left the decision before the
    // command is completed.
    AI_TrySwitchOrUseItem();
    OpponentBufferExecCompleted();
}

// The target bits of a move; a move id past the table reads entry 0.
static u8 MoveTarget(u16 move)
{
    return gBattleMoves[move < MOVES_COUNT ? move : 0].target;
}

// Turns the AI's answer into a reply. Flee and watch are handled first, because the remainder
// below would fold 4 and 5 onto ordinary move slots.
static void ChooseAIMove(u8 battler, const ChooseMoveStruct *moveInfo)
{
    // Must run before the choice, which works on the data prepared here.
    BattleAI_SetupAIData();
    u8 chosen = BattleAI_ChooseMoveOrAction();
    if (chosen == AI_CHOICE_FLEE)
    {
        BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_RUN, 0);
        return;
    }
    if (chosen == AI_CHOICE_WATCH)
    {
        BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_SAFARI_WATCH_CAREFULLY, 0);
        return;
    }
    chosen %= MAX_CRITTER_MOVES;
    u8 target = MoveTarget(moveInfo->moves[chosen]);
    if (target & (MOVE_TARGET_USER | MOVE_TARGET_USER_OR_SELECTED))
    {
        // A move on the user, or on the user or a chosen battler, is aimed at the user.
        gBattlerTarget = battler;
    }
    else if (target & MOVE_TARGET_BOTH)
    {
        gBattlerTarget = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
        // If the left battler is absent, the move is aimed at the right one. Moves that fit
        // neither branch keep the gBattlerTarget that stood before.
        if (gAbsentBattlerFlags & (1u << gBattlerTarget))
            gBattlerTarget = GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT);
    }
    // The slot goes in the low byte and the target in the high byte: slot 2 at battler 3 gives
    // 0x0302.
    BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(chosen | (gBattlerTarget << 8)));
}

// A random slot that holds a move, its PP regardless; with no move in any
// slot, slot 0 instead of drawing for ever.
static void ChooseWildMove(u8 battler, const ChooseMoveStruct *moveInfo)
{
    bool8 anyMove = FALSE;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        if (moveInfo->moves[i] != 0)
            anyMove = TRUE;
    u8 slot = 0;
    if (anyMove)
    {
        do
            slot = Random() & 3;
        while (moveInfo->moves[slot] == 0);
    }
    u8 target;
    if (MoveTarget(moveInfo->moves[slot]) & (MOVE_TARGET_USER | MOVE_TARGET_USER_OR_SELECTED))
        target = battler;
    else if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        target = GetBattlerAtPosition(Random() & 2);
    else
        target = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(slot | (target << 8)));
}

static void OpponentHandleChooseMove(void)
{
    u8 battler = Battler();
    ChooseMoveStruct moveInfo;
    // The move data start at byte 4 and are copied out, so the choice does not depend on the
    // buffer's alignment or later contents.
    memcpy(&moveInfo, Command() + 4, sizeof(moveInfo));
    if (gBattleTypeFlags & AI_DECIDING_BATTLES)
        ChooseAIMove(battler, &moveInfo);
    else
        ChooseWildMove(battler, &moveInfo);
    OpponentBufferExecCompleted();
}

static void OpponentHandleChooseItem(void)
{
    // Halving and doubling rounds the battler down to an even number: battler 1 reads entry 0 and
    // battler 3 reads entry 2.
    BtlController_EmitOneReturnValue(BUFFER_B, gBattleStruct->chosenItem[(Battler() / 2) * 2]);
    OpponentBufferExecCompleted();
}

// A creature qualifies with HP left and a slot that neither battler on the field occupies.
static bool8 CanSendIn(u8 slot, u8 onFieldLeft, u8 onFieldRight)
{
    return GetCritterData3(&gEnemyParty[slot], CRITTER_FIELD_HP, nullptr) != 0 && slot != onFieldLeft
           && slot != onFieldRight;
}

// Picks the next creature from three sources in turn: a choice the AI stored earlier, its most
// suitable creature, and the first party slot that can fight. If the last search finds nothing,
// the answer is PARTY_SLOT_NONE.
static void OpponentHandleChooseCritter(void)
{
    u8 battler = Battler();
    // Bit 1 of the position tells the two battlers of a side apart: position 1 gives 0 and
    // position 3 gives 1.
    u8 flank = (GetBattlerPosition(battler) >> 1) & 1;
    // A reference, so emptying aiChoice below also empties the stored entry.
    u8 &aiChoice = gBattleStruct->AI_critterToSwitchIntoId[flank];
    u8 slot;
    if (aiChoice == PARTY_SLOT_NONE)
    {
        slot = GetMostSuitableCritterToSwitchInto();
        if (slot >= PARTY_SIZE)
        {
            u8 left = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
            // In a single battle, right repeats left, and the second comparison in CanSendIn then
            // excludes nothing further.
            u8 right = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT) : left;
            u8 leftSlot = (u8)gBattlerPartyIndexes[left % MAX_BATTLERS_COUNT];
            u8 rightSlot = (u8)gBattlerPartyIndexes[right % MAX_BATTLERS_COUNT];
            slot = PARTY_SLOT_NONE;
            for (u8 i = 0; i < PARTY_SIZE; i++)
            {
                if (CanSendIn(i, leftSlot, rightSlot))
                {
                    slot = i;
                    break;
                }
            }
        }
    }
    else
    {
        slot = aiChoice;
        // A stored choice counts once; left in place, it would name the same slot again at the
        // next request.
        aiChoice = PARTY_SLOT_NONE;
    }
    // The slot is kept in the battle structure as well as sent in the reply, and both must hold
    // the same value.
    gBattleStruct->critterToSwitchIntoId[battler] = slot;
    BtlController_EmitChosenCritterReturnValue(BUFFER_B, slot, nullptr);
    OpponentBufferExecCompleted();
}

// --- The commands that finish at once ---

static void OpponentHandleComplete(void)
{
    OpponentBufferExecCompleted();
}

static void OpponentHandleClearUnkVar(void)
{
    gUnusedControllerStruct.unk = 0;
    OpponentBufferExecCompleted();
}

static void OpponentHandleSetUnkVar(void)
{
    // Keeps the low seven bits, so 0xFF is stored as 127.
    gUnusedControllerStruct.unk = Command()[1] & 0x7F;
    OpponentBufferExecCompleted();
}

static void OpponentHandleClearUnkFlag(void)
{
    gUnusedControllerStruct.flag = 0;
    OpponentBufferExecCompleted();
}

static void OpponentHandleToggleUnkFlag(void)
{
    gUnusedControllerStruct.flag ^= 1;
    OpponentBufferExecCompleted();
}

static void OpponentHandlePlaySE(void)
{
    // The sound is panned by the battler's side, which is looked up because this code does not
    // assume that its battler stands on the opponent's side.
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    OpponentBufferExecCompleted();
}

static void OpponentHandlePlayFanfare(void)
{
    PlayFanfare(Payload16(1));
    OpponentBufferExecCompleted();
}

void OpponentHandleFaintingCry(void)
{
    PlayCry_ByMode(SpeciesOf(Battler()), FAINTING_CRY_PAN, CRY_MODE_FAINT);
    OpponentBufferExecCompleted();
}

static void OpponentHandleIntroSlide(void)
{
    HandleIntroSlide(Command()[1]);
    gIntroSlideFlags |= 1;
    OpponentBufferExecCompleted();
}

static void OpponentHandleHidePartyStatusSummary(void)
{
    BtlController_HidePartyStatusSummary();
    OpponentBufferExecCompleted();
}

static void OpponentHandleSpriteInvisibility(void)
{
    BtlController_SetSpriteInvisibility();
    OpponentBufferExecCompleted();
}

static void OpponentHandleEndLinkBattle(void)
{
    // In a link battle, the machine that is not the master leaves the battle here by restoring the
    // earlier callbacks. Elsewhere the command is only acknowledged.
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && !(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER))
    {
        gMain.inBattle = FALSE;
        gMain.callback1 = gPreBattleCallback1;
        SetMainCallback2(gMain.savedCallback);
    }
    OpponentBufferExecCompleted();
}

// Does not complete the command: the exec bit and the controller function stay unchanged.
static void OpponentCmdEnd(void)
{
}

// Indexed directly by the command byte, so the order is part of the protocol: moving or dropping
// an entry would send the later commands to the wrong handlers.
static void (*const sOpponentBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    OpponentHandleGetCritterData,            // 0
    OpponentHandleGetRawCritterData,
    OpponentHandleSetCritterData,
    OpponentHandleSetRawCritterData,
    OpponentHandleLoadCritterSprite,
    OpponentHandleSwitchInAnim,              // 5
    OpponentHandleReturnCritterToBall,
    OpponentHandleDrawTrainerPic,
    OpponentHandleTrainerSlide,
    OpponentHandleTrainerSlideBack,
    OpponentHandleFaintAnimation,            // 10
    OpponentHandleComplete,                  // palette fade
    OpponentHandleComplete,                  // successful ball throw
    OpponentHandleComplete,                  // ball throw
    OpponentHandleComplete,                  // pause
    OpponentHandleMoveAnimation,             // 15
    OpponentHandlePrintString,
    OpponentHandleComplete,                  // print for the player only
    OpponentHandleChooseAction,
    OpponentHandleComplete,                  // yes/no box
    OpponentHandleChooseMove,                // 20
    OpponentHandleChooseItem,
    OpponentHandleChooseCritter,
    OpponentHandleComplete,                  // 23
    OpponentHandleHealthBarUpdate,
    OpponentHandleComplete,                  // 25: experience
    OpponentHandleStatusIconUpdate,
    OpponentHandleStatusAnimation,
    OpponentHandleComplete,                  // 28 to 36: nothing, no reply
    OpponentHandleComplete,
    OpponentHandleComplete,                  // 30
    OpponentHandleComplete,
    OpponentHandleComplete,
    OpponentHandleComplete,
    OpponentHandleComplete,
    OpponentHandleComplete,                  // 35
    OpponentHandleComplete,
    OpponentHandleClearUnkVar,
    OpponentHandleSetUnkVar,
    OpponentHandleClearUnkFlag,
    OpponentHandleToggleUnkFlag,             // 40
    OpponentHandleHitAnimation,
    OpponentHandleComplete,                  // can't switch
    OpponentHandlePlaySE,
    OpponentHandlePlayFanfare,
    OpponentHandleFaintingCry,               // 45
    OpponentHandleIntroSlide,
    OpponentHandleIntroTrainerBallThrow,
    OpponentHandleDrawPartyStatusSummary,
    OpponentHandleHidePartyStatusSummary,
    OpponentHandleComplete,                  // 50: end bounce
    OpponentHandleSpriteInvisibility,
    OpponentHandleBattleAnimation,
    OpponentHandleComplete,                  // link standby message
    OpponentHandleComplete,                  // reset the selections
    OpponentHandleEndLinkBattle,             // 55
    OpponentCmdEnd,
};

// The resting state, which does nothing until the battler's exec bit is set. Since it stays
// installed until a handler replaces it, a handler that simply returns is called again with the
// same command.
void OpponentBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    // An id past the table is completed like an empty command, which prevents a read beyond the
    // table and keeps the battle from waiting on it.
    if (id < CONTROLLER_CMDS_COUNT)
        sOpponentBufferCommands[id]();
    else
        OpponentBufferExecCompleted();
}
