// The safari controller: the run-command and completion functions, the 57
// command handlers and their wait states, the four-choice safari menu, the
// trainer's back picture, the ball throws and the safari healthbox.
#include "battle_scene/battle_controller_safari.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "critter/evolution_scene.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/text_printer.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "travel.h"

// Runs the battle commands queued for the active battler in a safari battle as a small state
// machine per battler. The battler's slot in gBattlerControllerFuncs normally holds
// SafariBufferRunCommand, which picks a handler by the first byte of the battler's command buffer.
// A handler either completes at once or puts a wait state in that slot, to be polled until an
// animation, text or menu is done. These paths normally end in SafariBufferExecCompleted, which
// puts the runner back and reports the command as finished. gActiveBattler has to name the right
// battler before each call, since the handlers and wait states find their data through it.
#define LINK_BLOCK_CONTROLLER_DONE 2
#define SE_SELECT 5
#define SE_PAN_PLAYER (-64)
#define SE_PAN_OPPONENT 63
#define SAFARI_CRY_PAN 25
#define SPECIAL_ANIM_SAFARI_BALL_THROW 4
#define BALL_3_SHAKES_SUCCESS 4
#define BALL_GHOST_DODGE 6
#define TRAINER_PIC_X 80
#define TRAINER_PIC_SUBPRIORITY 30
#define TRAINER_PIC_START_X2 240
#define TRAINER_PIC_STEP (-2)
#define WIN_ACTION_PROMPT 1
#define WIN_ACTION_MENU 2
// BG0 scroll that brings the action menu into view, one GBA screen height (160 pixels) below the
// message position at 0.
#define BG0_Y_ACTION_MENU 160
// The cursor is a two-bit number: bit 0 is the column and bit 1 the row, so 0 is top left, 1 top
// right, 2 bottom left and 3 bottom right.
#define CURSOR_COLUMN 1
#define CURSOR_ROW 2

// The remainder keeps the result a valid index for the per-battler arrays: a gActiveBattler equal
// to MAX_BATTLERS_COUNT reads as battler 0.
static u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

static const u8 *Command(void)
{
    return gBattleBufferA[Battler()];
}

// Joins two command bytes, low byte first, so 0x34 followed by 0x12 gives 0x1234. Reading byte by
// byte also lets the value start at an odd offset, as the sound commands need.
static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// Gives null for an id of MAX_SPRITES or more, so callers must test the result before using it.
static Sprite *SpriteAt(u8 id)
{
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Looks in the player's party whichever side the battler is on. An index past the party gives
// null; the handlers then skip the work that needs a critter but still let the command finish.
static Critter *PartyCritterOf(u8 battler)
{
    u16 index = gBattlerPartyIndexes[battler];
    return index < PARTY_SIZE ? &gPlayerParty[index] : nullptr;
}

// --- Set-up, resting state and completion ---

void SetControllerToSafari(void)
{
    gBattlerControllerFuncs[Battler()] = SafariBufferRunCommand;
}

// The common end of a command. The runner goes back into the battler's slot first, so the next
// command can be picked up whichever branch follows.
void SafariBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = SafariBufferRunCommand;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        // In a link battle the exec flag is not cleared here; a block carrying this player's
        // multiplayer id is sent instead.
        u8 done[4] = {GetMultiplayerId(), 0, 0, 0};
        PrepareBufferDataTransferLink(LINK_BLOCK_CONTROLLER_DONE, sizeof(done), done);
        // The exec flag may still be set when the runner is next called, so the command byte is
        // overwritten to keep the finished command from running twice.
        gBattleBufferA[battler][0] = CONTROLLER_TERMINATOR_NOP;
    }
    else
    {
        // Clears only this battler's bit, for example mask 4 for battler 2, and leaves the other
        // battlers' pending commands alone.
        gBattleControllerExecFlags &= ~(1u << battler);
    }
}

// --- Wait states ---

static void CompleteOnBattlerSpriteCallbackDummy(void)
{
    // A sprite counts as finished once its callback is SpriteCallbackDummy. A missing sprite also
    // completes the command, as there would be nothing to wait for and the battle would stall.
    Sprite *sprite = SpriteAt(gBattlerSpriteIds[Battler()]);
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        SafariBufferExecCompleted();
}

static void CompleteOnHealthboxSpriteCallbackDummy(void)
{
    Sprite *sprite = SpriteAt(gHealthboxSpriteIds[Battler()]);
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        SafariBufferExecCompleted();
}

static void CompleteOnInactiveTextPrinter(void)
{
    if (!IsTextPrinterActive(0))
        SafariBufferExecCompleted();
}

static void CompleteOnSpecialAnimDone(void)
{
    // Either sign is enough to finish: the global animation flag has dropped, or this battler's
    // special animation is no longer active.
    if (!gDoingBattleAnim || !BoxInfo(Battler())->specialAnimActive)
        SafariBufferExecCompleted();
}

static void CompleteOnFinishedBattleAnimation(void)
{
    if (!BoxInfo(Battler())->animFromTableActive)
        SafariBufferExecCompleted();
}

// --- The safari menu ---

static void MoveCursor(u8 flip)
{
    // Flips one bit of the stored cursor, so flip 2 turns position 1 into 3. The old cursor has to
    // be erased before the flip, while its position is still known.
    u8 battler = Battler();
    PlaySE(SE_SELECT);
    ActionSelectionDestroyCursorAt(gActionSelectionCursor[battler]);
    gActionSelectionCursor[battler] ^= flip;
    ActionSelectionCreateCursorAt(gActionSelectionCursor[battler], 0);
}

// Polled while the menu is open. It reads newly pressed keys, so holding a direction does not
// repeat, and handles one key per call with A taking precedence. A move off the edge is ignored
// without a sound.
static void SafariHandleInputChooseAction(void)
{
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    u8 cursor = gActionSelectionCursor[battler] & 3;
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // The four safari actions must have consecutive ids in menu order starting at
        // B_ACTION_SAFARI_BALL, as cursor 2 replies with that id plus 2. The reply is emitted
        // before completion, which marks the command as over.
        BtlController_EmitTwoReturnValues(1, (u8)(B_ACTION_SAFARI_BALL + cursor), 0);
        SafariBufferExecCompleted();
    }
    else if (keys & DPAD_LEFT)
    {
        if (cursor & CURSOR_COLUMN)
            MoveCursor(CURSOR_COLUMN);
    }
    else if (keys & DPAD_RIGHT)
    {
        if (!(cursor & CURSOR_COLUMN))
            MoveCursor(CURSOR_COLUMN);
    }
    else if (keys & DPAD_UP)
    {
        if (cursor & CURSOR_ROW)
            MoveCursor(CURSOR_ROW);
    }
    else if (keys & DPAD_DOWN)
    {
        if (!(cursor & CURSOR_ROW))
            MoveCursor(CURSOR_ROW);
    }
}

static void SafariHandleChooseActionAfterDma3(void)
{
    // The menu is scrolled into view only after the pending background copies are done; otherwise
    // partly copied windows could show.
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_ACTION_MENU;
    gBattlerControllerFuncs[Battler()] = SafariHandleInputChooseAction;
}

static void SafariHandleChooseAction(void)
{
    u8 battler = Battler();
    // Takes effect on a later call, so the windows and cursor below are all drawn before the wait
    // state runs.
    gBattlerControllerFuncs[battler] = SafariHandleChooseActionAfterDma3;
    BattlePutTextOnWindow(gText_EmptyString3, B_WIN_MSG);
    BattlePutTextOnWindow(gText_SafariZoneMenu, WIN_ACTION_MENU);
    // The stored cursor may have been drawn at any of the four places, so all are erased before
    // one is drawn.
    for (u8 i = 0; i < 4; i++)
        ActionSelectionDestroyCursorAt(i);
    // The stored position is not reset, so the menu opens where the cursor was last left.
    ActionSelectionCreateCursorAt(gActionSelectionCursor[battler] & 3, 0);
    // Expansion writes its result to gDisplayedStringBattle, which the next call prints, so the
    // two must stay in this order.
    BattleStringExpandPlaceholdersToDisplayedString(gText_WhatWillPlayerThrow);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_ACTION_PROMPT);
}

// --- The trainer's back picture ---

// A back picture id past its table reads as 0.
static u8 TrainerBackPicId(void)
{
    u8 gender = gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerGender : 0;
    u8 id = (u8)PcTravelBackPic(gender, gender);
    return id < TRAINER_BACK_PIC_COUNT ? id : 0;
}

// Loads the palette and fills the shared sprite template before creating the sprite from it, then
// waits for the slide to end.
static void SafariHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    DecompressTrainerBackPalette(TrainerBackPicId(), battler);
    SetMultiuseSpriteTemplateToTrainerBack(TrainerBackPicId(), GetBattlerPosition(battler));
    // Each size step below 8 lowers the picture by 4 pixels: size 8 gives y 80 and size 6 gives
    // 88.
    s16 y = (s16)(80 + 4 * (8 - gTrainerBackPicCoords[TrainerBackPicId()].size));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, TRAINER_PIC_X, y, TRAINER_PIC_SUBPRIORITY);
    // Stored even if no sprite could be created; the wait state then finds none and completes at
    // once.
    gBattlerSpriteIds[battler] = spriteId;
    Sprite *sprite = SpriteAt(spriteId);
    if (sprite != nullptr)
    {
        sprite->oam.paletteNum = battler;
        // Starts the picture 240 pixels, a full GBA screen width, to the right of its resting
        // place; the negative step in data[0] is for moving it back left.
        sprite->x2 = TRAINER_PIC_START_X2;
        sprite->data[0] = TRAINER_PIC_STEP;
        sprite->callback = SpriteCB_TrainerSlideIn;
    }
    gBattlerControllerFuncs[battler] = CompleteOnBattlerSpriteCallbackDummy;
}

// --- Ball throws ---

static void StartSafariBallThrow(u8 caseId)
{
    u8 battler = Battler();
    // The outcome and the animation flag are set before the launch. With the flag still FALSE,
    // CompleteOnSpecialAnimDone would end the command on its first check.
    gBattleSpritesDataPtr->animationData->ballThrowCaseId = caseId;
    gDoingBattleAnim = TRUE;
    InitAndLaunchSpecialAnimation(battler, battler, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT),
                                  SPECIAL_ANIM_SAFARI_BALL_THROW);
    gBattlerControllerFuncs[battler] = CompleteOnSpecialAnimDone;
}

// Uses a fixed outcome and reads nothing from the command, unlike the handler below.
static void SafariHandleSuccessBallThrowAnim(void)
{
    StartSafariBallThrow(BALL_3_SHAKES_SUCCESS);
}

// An outcome above the last one (a link master's byte) reads as 0.
static void SafariHandleBallThrowAnim(void)
{
    u8 caseId = Command()[1];
    StartSafariBallThrow(caseId <= BALL_GHOST_DODGE ? caseId : 0);
}

// --- Texts ---

static void SafariHandlePrintString(void)
{
    // The string id starts at byte 2; byte 1 is not read here.
    u16 stringId = Payload16(2);
    // Scrolls BG0 back to the message, since the action menu leaves it at 160.
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BufferStringBattle(stringId);
    u8 window = B_WIN_MSG;
    // Bit 0x40 is added to the window number only for strings that are to be coloured.
    if (BattleStringShouldBeColored(stringId))
        window |= 0x40;
    BattlePutTextOnWindow(gDisplayedStringBattle, window);
    gBattlerControllerFuncs[Battler()] = CompleteOnInactiveTextPrinter;
}

// Text for a battler on the other side is skipped, yet the command still completes so the battle
// goes on.
static void SafariHandlePrintSelectionString(void)
{
    if (GetBattlerSide(Battler()) == B_SIDE_PLAYER)
        SafariHandlePrintString();
    else
        SafariBufferExecCompleted();
}

// --- The item request ---

static void CompleteWhenChoseCritterblock(void)
{
    // Both conditions matter: the battle's own main callback must be running and no fade may be in
    // progress before the item id is sent as the reply.
    if (gMain.callback2 == BattleMainCB2 && !gPaletteFade.active)
    {
        BtlController_EmitOneReturnValue(1, gSpecialVar_ItemId);
        SafariBufferExecCompleted();
    }
}

static void SafariOpenCritterblockCase(void)
{
    // Holds until the fade begun by SafariHandleChooseItem has ended, then passes on to the state
    // that replies.
    if (!gPaletteFade.active)
        gBattlerControllerFuncs[Battler()] = CompleteWhenChoseCritterblock;
}

static void SafariHandleChooseItem(void)
{
    u8 battler = Battler();
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gBattlerControllerFuncs[battler] = SafariOpenCritterblockCase;
    gBattlerInMenuId = battler;
}

// --- The healthbox ---

static void SafariHandleStatusIconUpdate(void)
{
    // Despite its name, this refreshes the safari ball text in the healthbox.
    u8 battler = Battler();
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], critter, HEALTHBOX_SAFARI_BALLS_TEXT);
    SafariBufferExecCompleted();
}

// Brings in the healthbox. Its text is updated before the box is made visible, and the slide is
// started before the wait state is set, since that state takes an idle sprite callback as the end.
static void SafariHandleIntroTrainerBallThrow(void)
{
    u8 battler = Battler();
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], critter, HEALTHBOX_SAFARI_ALL_TEXT);
    StartHealthboxSlideIn(battler);
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
    gBattlerControllerFuncs[battler] = CompleteOnHealthboxSpriteCallbackDummy;
}

// --- Sounds ---

static void SafariHandlePlaySE(void)
{
    // Pans to the side the battler stands on: -64 for the player's side, 63 for the other.
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    SafariBufferExecCompleted();
}

static void SafariHandlePlayFanfareOrBGM(void)
{
    PlayFanfare(Payload16(1));
    SafariBufferExecCompleted();
}

static void SafariHandleFaintingCry(void)
{
    Critter *critter = PartyCritterOf(Battler());
    if (critter != nullptr)
        PlayCry_Normal((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), SAFARI_CRY_PAN);
    SafariBufferExecCompleted();
}

// --- The intro slide and general animations ---

static void SafariHandleIntroSlide(void)
{
    // The command completes straight after starting the slide, without waiting for it to finish.
    HandleIntroSlide(Command()[1]);
    gIntroSlideFlags |= 1;
    SafariBufferExecCompleted();
}

static void SafariHandleBattleAnimation(void)
{
    // Hands over both the completion function and the wait state, so this handler does not choose
    // the next state itself.
    BtlController_HandleBattleAnimationAtOnce(SafariBufferExecCompleted, CompleteOnFinishedBattleAnimation);
}

// --- The end of a link battle ---

static void Safari_SetBattleEndCallbacks(void)
{
    // Polled until the fade is over, then leaves the battle by restoring the earlier callbacks. It
    // does not go through SafariBufferExecCompleted.
    if (gPaletteFade.active)
        return;
    gMain.inBattle = FALSE;
    gMain.callback1 = gPreBattleCallback1;
    SetMainCallback2(gMain.savedCallback);
}

static void SafariHandleCmd55(void)
{
    BtlController_EndBattleFadingOut(SafariBufferExecCompleted);
    // Has to follow the call above: if that call completes the command, the runner is put in the
    // same slot and would replace this state. Only the link player that is not master takes this
    // path.
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && !(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER))
        gBattlerControllerFuncs[Battler()] = Safari_SetBattleEndCallbacks;
}

// --- The command table ---

// Every command the safari battle has no use for completes at once with no
// reply.
static void SafariHandleComplete(void)
{
    SafariBufferExecCompleted();
}

// Does not complete the command: the exec flag, the buffer and the controller function stay as
// they were.
static void SafariCmdEnd(void)
{
}

// These names all stand for one handler, so the table can list a name for each id. To give one of
// these commands behaviour of its own, drop its define and write a function with that name above
// the table.
#define SafariHandleGetCritterData SafariHandleComplete
#define SafariHandleGetRawCritterData SafariHandleComplete
#define SafariHandleSetCritterData SafariHandleComplete
#define SafariHandleSetRawCritterData SafariHandleComplete
#define SafariHandleLoadCritterSprite SafariHandleComplete
#define SafariHandleSwitchInAnim SafariHandleComplete
#define SafariHandleReturnCritterToBall SafariHandleComplete
#define SafariHandleTrainerSlide SafariHandleComplete
#define SafariHandleTrainerSlideBack SafariHandleComplete
#define SafariHandleFaintAnimation SafariHandleComplete
#define SafariHandlePaletteFade SafariHandleComplete
#define SafariHandlePause SafariHandleComplete
#define SafariHandleMoveAnimation SafariHandleComplete
#define SafariHandleUnknownYesNoBox SafariHandleComplete
#define SafariHandleChooseMove SafariHandleComplete
#define SafariHandleChooseCritter SafariHandleComplete
#define SafariHandleCmd23 SafariHandleComplete
#define SafariHandleHealthBarUpdate SafariHandleComplete
#define SafariHandleExpUpdate SafariHandleComplete
#define SafariHandleStatusAnimation SafariHandleComplete
#define SafariHandleStatusXor SafariHandleComplete
#define SafariHandleDataTransfer SafariHandleComplete
#define SafariHandleDMA3Transfer SafariHandleComplete
#define SafariHandlePlayBGM SafariHandleComplete
#define SafariHandleCmd32 SafariHandleComplete
#define SafariHandleTwoReturnValues SafariHandleComplete
#define SafariHandleChosenCritterReturnValue SafariHandleComplete
#define SafariHandleOneReturnValue SafariHandleComplete
#define SafariHandleOneReturnValue_Duplicate SafariHandleComplete
#define SafariHandleCmd37 SafariHandleComplete
#define SafariHandleCmd38 SafariHandleComplete
#define SafariHandleCmd39 SafariHandleComplete
#define SafariHandleCmd40 SafariHandleComplete
#define SafariHandleHitAnimation SafariHandleComplete
#define SafariHandleCmd42 SafariHandleComplete
#define SafariHandleDrawPartyStatusSummary SafariHandleComplete
#define SafariHandleHidePartyStatusSummary SafariHandleComplete
#define SafariHandleEndBounceEffect SafariHandleComplete
#define SafariHandleSpriteInvisibility SafariHandleComplete
#define SafariHandleLinkStandbyMsg SafariHandleComplete
#define SafariHandleResetActionMoveSelection SafariHandleComplete

// Indexed directly by the command byte, so an entry's position is its id and inserting or moving
// one shifts the meaning of those after it. If CONTROLLER_CMDS_COUNT grew without new entries, the
// extra slots would hold null and be called as functions.
static void (*const sSafariBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    SafariHandleGetCritterData,             // 0
    SafariHandleGetRawCritterData,          // 1
    SafariHandleSetCritterData,             // 2
    SafariHandleSetRawCritterData,          // 3
    SafariHandleLoadCritterSprite,          // 4
    SafariHandleSwitchInAnim,               // 5
    SafariHandleReturnCritterToBall,        // 6
    SafariHandleDrawTrainerPic,             // 7
    SafariHandleTrainerSlide,               // 8
    SafariHandleTrainerSlideBack,           // 9
    SafariHandleFaintAnimation,             // 10
    SafariHandlePaletteFade,                // 11
    SafariHandleSuccessBallThrowAnim,       // 12
    SafariHandleBallThrowAnim,              // 13
    SafariHandlePause,                      // 14
    SafariHandleMoveAnimation,              // 15
    SafariHandlePrintString,                // 16
    SafariHandlePrintSelectionString,       // 17
    SafariHandleChooseAction,               // 18
    SafariHandleUnknownYesNoBox,            // 19
    SafariHandleChooseMove,                 // 20
    SafariHandleChooseItem,                 // 21
    SafariHandleChooseCritter,              // 22
    SafariHandleCmd23,                      // 23
    SafariHandleHealthBarUpdate,            // 24
    SafariHandleExpUpdate,                  // 25
    SafariHandleStatusIconUpdate,           // 26
    SafariHandleStatusAnimation,            // 27
    SafariHandleStatusXor,                  // 28
    SafariHandleDataTransfer,               // 29
    SafariHandleDMA3Transfer,               // 30
    SafariHandlePlayBGM,                    // 31
    SafariHandleCmd32,                      // 32
    SafariHandleTwoReturnValues,            // 33
    SafariHandleChosenCritterReturnValue,   // 34
    SafariHandleOneReturnValue,             // 35
    SafariHandleOneReturnValue_Duplicate,   // 36
    SafariHandleCmd37,                      // 37
    SafariHandleCmd38,                      // 38
    SafariHandleCmd39,                      // 39
    SafariHandleCmd40,                      // 40
    SafariHandleHitAnimation,               // 41
    SafariHandleCmd42,                      // 42
    SafariHandlePlaySE,                     // 43
    SafariHandlePlayFanfareOrBGM,           // 44
    SafariHandleFaintingCry,                // 45
    SafariHandleIntroSlide,                 // 46
    SafariHandleIntroTrainerBallThrow,      // 47
    SafariHandleDrawPartyStatusSummary,     // 48
    SafariHandleHidePartyStatusSummary,     // 49
    SafariHandleEndBounceEffect,            // 50
    SafariHandleSpriteInvisibility,         // 51
    SafariHandleBattleAnimation,            // 52
    SafariHandleLinkStandbyMsg,             // 53
    SafariHandleResetActionMoveSelection,   // 54
    SafariHandleCmd55,                      // 55
    SafariCmdEnd,                           // 56
};

// Does nothing until the battler's exec bit is set. The bit is not cleared here, only on
// completion; a handler that waits replaces this function in the slot, which keeps its command
// from starting again on the next call.
void SafariBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    // The check keeps the lookup inside the table. An id outside it completes like an unused
    // command, so the battle does not hang on it.
    if (id < CONTROLLER_CMDS_COUNT)
        sSafariBufferCommands[id]();
    else
        SafariBufferExecCompleted();
}
