// The tutorial controller: the run-command and completion functions, its 57
// command handlers (most of them the player's), the old man's simulated
// choices, the elder's commentary sequences of the first battle, the
// one-time hint flags and the voice-over frame.
#include "battle_scene/battle_controller_elder_old_man.h"

#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/reshow_battle_screen.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "critter/evolution_scene.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/item_menu.h"
#include "link/link.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "travel.h"

// Each call of the battler's controller function either looks for a pending command or advances
// the sequence that a command started. ElderOldManBufferRunCommand dispatches through a table, and
// handlers that need several frames put a wait or scripted function in gBattlerControllerFuncs.
// ElderOldManBufferExecCompleted puts the dispatcher back and releases the command, so a path that
// fails to reach a completion holds up the battle. The first battle borrows the player's handlers
// and adds commentary, while the old man's battle replaces input with timed replies. Both keep
// progress in the same four bytes of simulatedInputState, whose meaning depends on the sequence
// running.
#define LINK_BLOCK_CONTROLLER_DONE 2
#define SE_SELECT 5
#define TUTORIAL_CRY_PAN 25
#define SPECIAL_ANIM_SAFARI_BALL_THROW 4
#define BALL_3_SHAKES_SUCCESS 4
#define BALL_GHOST_DODGE 6
#define OLD_MAN_BACK_PIC 5
#define TRAINER_PIC_X 80
#define TRAINER_PIC_SUBPRIORITY 30
#define WIN_ACTION_PROMPT 1
#define WIN_ACTION_MENU 2
#define WIN_VOICEOVER 24
#define BG0_Y_ACTION_MENU 160
// The three old man delays count calls of the controller function, and each is loaded into a byte,
// so values above 255 would be cut off.
#define OLD_MAN_CURSOR_DELAY 63
#define OLD_MAN_CHOICE_DELAY 64
#define OLD_MAN_MOVE_DELAY 79
#define OLD_MAN_MOVE_REPLY 10
#define OLD_MAN_MOVE_AND_TARGET 0x100
#define ITEM_POTION 13
#define STRING_FIRST_SEND_OUT 1
#define STRING_DONT_LEAVE 227
#define STRING_PLAYER_GOT_MONEY 30
#define STRING_TRAINER1_WIN_TEXT 383
#define STRING_DEFENDERS_STAT_FELL 216
// Bits 0 to 15 select background palettes and bits 16 to 31 sprite palettes. The low byte 0x7E
// leaves bits 0 and 7 clear, so the voice-over frame, drawn with palette 7, keeps its brightness
// while the scene dims.
#define DARKEN_MASK 0xFFFFFF7E   // every palette but background palettes 0 and 7
#define DARKEN_DELAY 4
// Half of the level 16 that the bag's fade to black uses, so the scene stays visible behind the
// commentary.
#define DARKEN_LEVEL 8
#define FRAME_PALETTE 7
#define BATTLE_COMM_MSG_SHOWN 7   // whether the last result message printed
// These four indexes are reused freely. The commentary counts its delay in STATE_PAL2, the old
// man's action choice counts in STATE_FLAGS, and his move choice keeps its step in STATE_PAL1.
// Check every user before giving a slot a new meaning.
#define STATE_STEP 0
#define STATE_PAL1 1
#define STATE_FLAGS 2
#define STATE_PAL2 3

// The modulo keeps an out-of-range active battler from indexing past the per-battler arrays.
static u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

static const u8 *Command(void)
{
    return gBattleBufferA[Battler()];
}

// Joins two bytes, low byte first, which also works at odd offsets. Bytes 0x2C and 0x01 give
// 0x012C, or 300.
static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

static bool FirstBattle(void)
{
    return (gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE) != 0;
}

static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// CreateSprite returns MAX_SPRITES when no sprite is free, so a failed creation comes back as null
// here and callers must test for it.
static Sprite *SpriteAt(u8 id)
{
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// The controller's working state; outside a battle a scratch copy that
// starts at zero each time.
static u8 *InputState(void)
{
    static u8 sNoBattle[4];
    if (gBattleStruct != nullptr)
        return gBattleStruct->simulatedInputState;
    // Cleared on every call, so nothing written to the scratch copy lasts until the next call, and
    // a sequence run without a battle starts again from step 0.
    sNoBattle[0] = sNoBattle[1] = sNoBattle[2] = sNoBattle[3] = 0;
    return sNoBattle;
}

// --- The hint flags ---

u8 BtlCtrl_ElderOldMan_TestState2Flag(u8 mask)
{
    // The result is the masked bits, not 0 or 1. Without a battle struct each hint reads as not
    // yet shown.
    if (gBattleStruct == nullptr)
        return 0;
    return gBattleStruct->simulatedInputState[STATE_FLAGS] & mask;
}

// Bits are only added here. They go back to zero when SetControllerToElderOrOldMan clears the
// state.
void BtlCtrl_ElderOldMan_SetState2Flag(u8 mask)
{
    if (gBattleStruct != nullptr)
        gBattleStruct->simulatedInputState[STATE_FLAGS] |= mask;
}

// --- Set-up, resting state and completion ---

void SetControllerToElderOrOldMan(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = ElderOldManBufferRunCommand;
    // The player's handlers this controller uses complete through it.
    gBattlerSharedCompletion[battler] = ElderOldManBufferExecCompleted;
    // Clearing all four bytes starts the scripted sequences at step 0 and also forgets which hints
    // were shown, so calling this in mid-battle would let the one-time hints appear again.
    u8 *state = InputState();
    for (u8 i = 0; i < 4; i++)
        state[i] = 0;
}

void ElderOldManBufferExecCompleted(void)
{
    u8 battler = Battler();
    // The dispatcher goes back in first, so the finished wait or commentary function is not called
    // again on the next frame.
    gBattlerControllerFuncs[battler] = ElderOldManBufferRunCommand;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        // In a link battle the local execution bit is not cleared here. The completion is sent as
        // a block carrying this player's id, and the command byte becomes a no-op so that the
        // dispatcher does not run the finished command again.
        u8 done[4] = {GetMultiplayerId(), 0, 0, 0};
        PrepareBufferDataTransferLink(LINK_BLOCK_CONTROLLER_DONE, sizeof(done), done);
        gBattleBufferA[battler][0] = CONTROLLER_TERMINATOR_NOP;
    }
    else
    {
        // Clears this battler's bit alone, leaving other battlers' pending commands untouched. For
        // battler 2 the mask removes bit 2, value 4.
        gBattleControllerExecFlags &= ~(1u << battler);
    }
}

void ElderOldManDummy(void)
{
}

// Completes the command of the battler whose commentary ended.
static void CompleteCommentary(void)
{
    // The shared commentary can run for a battler on either side, and each side must get its own
    // dispatcher back. Using the wrong completion would hand an opponent's battler over to this
    // controller.
    if (GetBattlerSide(Battler()) == B_SIDE_OPPONENT)
        OpponentBufferExecCompleted();
    else
        ElderOldManBufferExecCompleted();
}

// --- Wait states ---

static void CompleteOnBattlerSpriteCallbackDummy(void)
{
    Sprite *sprite = SpriteAt(gBattlerSpriteIds[Battler()]);
    // A missing sprite counts as finished, since waiting for its callback would never end.
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        ElderOldManBufferExecCompleted();
}

static void CompleteOnInactiveTextPrinter(void)
{
    // Window 0 holds the ordinary battle messages. The voice-over has a window of its own and is
    // waited for separately.
    if (!IsTextPrinterActive(0))
        ElderOldManBufferExecCompleted();
}

static void CompleteOnSpecialAnimDone(void)
{
    if (!gDoingBattleAnim)
        ElderOldManBufferExecCompleted();
}

static void CompleteOnFinishedBattleAnimation(void)
{
    if (!BoxInfo(Battler())->animFromTableActive)
        ElderOldManBufferExecCompleted();
}

// --- The voice-over frame ---

struct FrameRow
{
    u16 left, leftInner, middle, rightInner, right;
};

// Bit 0x800 of a tilemap entry flips the tile vertically, so the lower three rows mirror the upper
// three: 0x83A is tile 0x03A upside down. The zero middles are never drawn, because this table is
// used with inside set to false.
static const FrameRow sVoiceoverFrame[6] = {
    {0x030, 0x031, 0x032, 0x033, 0x034}, {0x035, 0x036, 0, 0x038, 0x039}, {0x03A, 0x03B, 0, 0x03C, 0x03D},
    {0x83A, 0x83B, 0, 0x83C, 0x83D},     {0x835, 0x836, 0, 0x838, 0x839}, {0x830, 0x831, 0x832, 0x833, 0x834},
};

static const FrameRow sMessageBox[6] = {
    {3, 4, 5, 6, 7}, {8, 9, 10, 11, 12}, {8, 9, 10, 11, 12}, {8, 9, 10, 11, 12}, {8, 9, 10, 11, 12}, {13, 14, 15, 16, 17},
};

#define FRAME_TOP 14
#define FRAME_ROWS 6

// Covers columns 0 to 29 in rows 14 to 19, the full width of the screen: 1 + 1 + 26 + 1 + 1 = 30
// tiles. Without inside, the middle of rows 15 to 18 keeps the tiles it already has. The changes
// are made in the buffer and copied to video memory once at the end.
static void DrawFrameRows(const FrameRow *rows, u8 palette, bool inside)
{
    for (u8 r = 0; r < FRAME_ROWS; r++)
    {
        u8 y = (u8)(FRAME_TOP + r);
        const FrameRow &row = rows[r];
        FillBgTilemapBufferRect(0, row.left, 0, y, 1, 1, palette);
        FillBgTilemapBufferRect(0, row.leftInner, 1, y, 1, 1, palette);
        if (inside || r == 0 || r == FRAME_ROWS - 1)
            FillBgTilemapBufferRect(0, row.middle, 2, y, 26, 1, palette);
        FillBgTilemapBufferRect(0, row.rightInner, 28, y, 1, 1, palette);
        FillBgTilemapBufferRect(0, row.right, 29, y, 1, 1, palette);
    }
    CopyBgTilemapBufferToVram(0);
}

void BtlCtrl_DrawVoiceoverMessageFrame(void)
{
    DrawFrameRows(sVoiceoverFrame, FRAME_PALETTE, false);
}

// Puts the normal message box back over the same cells. Here the inside is filled too, which
// overwrites what the voice-over left in the middle.
void BtlCtrl_RemoveVoiceoverMessageFrame(void)
{
    DrawFrameRows(sMessageBox, 0, true);
}

// --- The elder's commentary ---

static void PrintVoiceover(const u8 *text)
{
    BattleStringExpandPlaceholdersToDisplayedString(text);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_VOICEOVER);
}

static bool FadeOver(void)
{
    return !gPaletteFade.active;
}

static bool VoiceoverPrinted(void)
{
    return !IsTextPrinterActive(WIN_VOICEOVER);
}

// The two sprite palette copies of a healthbox; a copy that could not be
// allocated stays out of the mask.
static u32 HealthboxCopiesMask(void)
{
    u8 *state = InputState();
    u32 mask = 0;
    for (u8 slot : {state[STATE_PAL1], state[STATE_PAL2]})
        if (slot < 16)
            mask |= 1u << slot;
    return mask << 16;
}

// Runs one commentary across many calls: wait for the battle message, pause, darken, draw the
// frame, print, brighten, then restore the box and complete. The same text must be passed on each
// call, since only the step is remembered.
static void PrintElderTextWithMainBgDarkened(const u8 *text, u8 delay)
{
    u8 *state = InputState();
    switch (state[STATE_STEP])
    {
    case 0:
        if (!IsTextPrinterActive(0))
        {
            // Delay must be at least 1. The countdown decrements before it tests, so 1 starts the
            // fade on the next call, while 0 would wrap to 255 and wait 256 calls.
            state[STATE_PAL2] = delay;
            state[STATE_STEP] = 1;
        }
        break;
    case 1:
        if (--state[STATE_PAL2] == 0)
        {
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state[STATE_STEP] = 2;
        }
        break;
    case 2:
        if (FadeOver())
        {
            BtlCtrl_DrawVoiceoverMessageFrame();
            state[STATE_STEP] = 3;
        }
        break;
    case 3:
        // Printing has a step of its own because it must start just once. Repeated on each call,
        // it would restart the text and the printer would never finish.
        PrintVoiceover(text);
        state[STATE_STEP] = 4;
        break;
    case 4:
        if (VoiceoverPrinted())
        {
            // Starts from the level where the first fade stopped, so the picture brightens without
            // a jump.
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state[STATE_STEP] = 5;
        }
        break;
    case 5:
        if (FadeOver())
        {
            BtlCtrl_RemoveVoiceoverMessageFrame();
            // Must run while the active battler is still the one that spoke, since its side picks
            // the completion. The step is cleared in the same call, so the next commentary starts
            // from the beginning.
            CompleteCommentary();
            gBattleCommunication[BATTLE_COMM_MSG_SHOWN] = 0;
            state[STATE_STEP] = 0;
        }
        break;
    }
}

void PrintElderText_InflictingDamageIsKey(void)
{
    PrintElderTextWithMainBgDarkened(gText_InflictingDamageIsKey, 1);
}

void PrintElderText_LoweringStats(void)
{
    PrintElderTextWithMainBgDarkened(gText_LoweringStats, 64);
}

void PrintElderText_ElderNoRunningFromATrainer(void)
{
    PrintElderTextWithMainBgDarkened(gText_ElderNoRunningFromATrainer, 1);
}

void PrintElderText_WinEarnsPrizeMoney(void)
{
    PrintElderTextWithMainBgDarkened(gText_WinEarnsPrizeMoney, 64);
}

void PrintElderText_HowDisappointing(void)
{
    PrintElderTextWithMainBgDarkened(gText_HowDissapointing, 64);
}

// Plays the opening commentary in three texts. The whole scene is darkened for the first, the
// opponent's healthbox is lit for the second, and it is dimmed again for the third. It completes
// only through this controller, so it belongs to a battler on the player's side.
void PrintElderText_ForPetesSake(void)
{
    u8 *state = InputState();
    switch (state[STATE_STEP])
    {
    case 0:
        if (FadeOver())
        {
            // Gives the healthbox its own palette copies, whose slots go into the state. This lets
            // later fades light the box without touching other sprites. It has to come before the
            // fade so that the copies are darkened with everything else.
            DoLoadHealthboxPalsForLevelUp(&state[STATE_PAL1], &state[STATE_PAL2],
                                          GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT));
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state[STATE_STEP] = 1;
        }
        break;
    case 1:
        if (FadeOver())
        {
            BtlCtrl_DrawVoiceoverMessageFrame();
            state[STATE_STEP] = 2;
        }
        break;
    case 2:
        PrintVoiceover(gText_ForPetesSake);
        state[STATE_STEP] = 3;
        break;
    case 3:
        if (VoiceoverPrinted())
        {
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state[STATE_STEP] = 4;
        }
        break;
    case 4:
        if (FadeOver())
        {
            PrintVoiceover(gText_TheTrainerThat);
            state[STATE_STEP] = 5;
        }
        break;
    case 5:
        if (VoiceoverPrinted())
        {
            // Brings the box back down to level 8. The closing fade starts every selected palette
            // at 8, so a box left lit would flash dark first.
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state[STATE_STEP] = 6;
        }
        break;
    case 6:
        if (FadeOver())
        {
            PrintVoiceover(gText_TryBattling);
            state[STATE_STEP] = 7;
        }
        break;
    case 7:
        if (VoiceoverPrinted())
        {
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state[STATE_STEP] = 8;
        }
        break;
    case 8:
        if (FadeOver())
        {
            // The copies are released only after the fade has ended, because the healthbox is
            // drawn with them until then.
            DoFreeHealthboxPalsForLevelUp(GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT));
            BtlCtrl_RemoveVoiceoverMessageFrame();
            state[STATE_STEP] = 0;
            ElderOldManBufferExecCompleted();
        }
        break;
    }
}

// Delays the reply to an item choice until the hint about HP has been shown. Unlike the opening
// commentary, it lights the battler's own healthbox before the frame and text appear.
void PrintElderText_KeepAnEyeOnHP(void)
{
    u8 *state = InputState();
    switch (state[STATE_STEP])
    {
    case 0:
        if (FadeOver())
        {
            DoLoadHealthboxPalsForLevelUp(&state[STATE_PAL1], &state[STATE_PAL2], Battler());
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state[STATE_STEP] = 1;
        }
        break;
    case 1:
        if (FadeOver())
        {
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state[STATE_STEP] = 2;
        }
        break;
    case 2:
        if (FadeOver())
        {
            BtlCtrl_DrawVoiceoverMessageFrame();
            state[STATE_STEP] = 3;
        }
        break;
    case 3:
        PrintVoiceover(gText_KeepAnEyeOnHP);
        state[STATE_STEP] = 4;
        break;
    case 4:
        if (VoiceoverPrinted())
        {
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state[STATE_STEP] = 5;
        }
        break;
    case 5:
        if (FadeOver())
        {
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state[STATE_STEP] = 6;
        }
        break;
    case 6:
        if (FadeOver())
        {
            BtlCtrl_RemoveVoiceoverMessageFrame();
            // The item choice is answered here because ElderOldManCompleteWhenChoseItem handed
            // over without replying. The reply has to be in place before completion releases the
            // command.
            BtlController_EmitOneReturnValue(1, gSpecialVar_ItemId);
            ElderOldManBufferExecCompleted();
            state[STATE_STEP] = 0;
        }
        break;
    }
}

// --- Commands run by the player's handlers ---

// The player's handler of the command; its completion comes back here.
static void ElderOldManHandleAsPlayer(void)
{
    PlayerBufferHandleCommand(Command()[0]);
}

static void ElderOldManHandleComplete(void)
{
    ElderOldManBufferExecCompleted();
}

static void ElderOldManCmdEnd(void)
{
}

// --- The action choice ---

static void SimulateInputChooseAction(void)
{
    u8 *state = InputState();
    switch (state[STATE_STEP])
    {
    case 0:
        state[STATE_STEP] = 1;
        // The hint byte can serve as a counter because this function is installed only outside the
        // first battle, and the hint checks in this controller are made only during it.
        state[STATE_FLAGS] = OLD_MAN_CURSOR_DELAY;
        break;
    case 1:
        if (--state[STATE_FLAGS] == 0)
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(0);
            ActionSelectionCreateCursorAt(1, 0);
            state[STATE_STEP] = 2;
            state[STATE_FLAGS] = OLD_MAN_CHOICE_DELAY;
        }
        break;
    case 2:
        if (--state[STATE_FLAGS] == 0)
        {
            PlaySE(SE_SELECT);
            BtlController_EmitTwoReturnValues(1, B_ACTION_USE_ITEM, 0);
            ElderOldManBufferExecCompleted();
        }
        break;
    }
}

static void ElderOldManHandleChooseActionAfterDma3(void)
{
    // Scrolling waits until the background copies are done, so the menu does not come into view
    // half drawn. The simulated input starts after that, which keeps its delays from running while
    // the menu is hidden.
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_ACTION_MENU;
    gBattlerControllerFuncs[Battler()] = SimulateInputChooseAction;
}

static void ElderOldManHandleChooseAction(void)
{
    if (FirstBattle())
    {
        ElderOldManHandleAsPlayer();
        return;
    }
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = ElderOldManHandleChooseActionAfterDma3;
    BattlePutTextOnWindow(gText_EmptyString3, B_WIN_MSG);
    BattlePutTextOnWindow(gText_BattleMenu, WIN_ACTION_MENU);
    // Clears all four cursor positions so that only one cursor is left. The mask keeps the saved
    // selection between 0 and 3.
    for (u8 i = 0; i < 4; i++)
        ActionSelectionDestroyCursorAt(i);
    ActionSelectionCreateCursorAt(gActionSelectionCursor[battler] & 3, 0);
    BattleStringExpandPlaceholdersToDisplayedString(gText_WhatWillOldManDo);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_ACTION_PROMPT);
}

// --- The move choice ---

static void ElderOldManHandleChooseMove(void)
{
    if (FirstBattle())
    {
        ElderOldManHandleAsPlayer();
        return;
    }
    // The old man: called every frame while the command is pending.
    u8 *state = InputState();
    // This handler leaves the dispatcher installed and the execution bit set, so it is entered
    // again on each call and needs its own step. Call 1 prepares the move list and loads 79, and
    // call 80 sends the reply.
    switch (state[STATE_PAL1])
    {
    case 0:
        InitMoveSelectionsVarsAndStrings();
        state[STATE_PAL1] = 1;
        state[STATE_PAL2] = OLD_MAN_MOVE_DELAY;
        break;
    case 1:
        if (--state[STATE_PAL2] == 0)
        {
            PlaySE(SE_SELECT);
            BtlController_EmitTwoReturnValues(1, OLD_MAN_MOVE_REPLY, OLD_MAN_MOVE_AND_TARGET);
            ElderOldManBufferExecCompleted();
        }
        break;
    }
}

// --- The bag ---

static void ElderOldManCompleteWhenChoseItem(void)
{
    // The bag replaces the main callback, so seeing BattleMainCB2 again means the battle screen is
    // back. Waiting for the fade as well keeps the hint from starting its own fade over one in
    // progress.
    if (gMain.callback2 != BattleMainCB2 || gPaletteFade.active)
        return;
    if (FirstBattle() && gSpecialVar_ItemId == ITEM_POTION &&
        !BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_HINT_KEEP_AN_EYE_ON_HP))
    {
        // Marked before the commentary begins, so a second potion gets the plain reply below.
        BtlCtrl_ElderOldMan_SetState2Flag(FIRST_BATTLE_HINT_KEEP_AN_EYE_ON_HP);
        gBattlerControllerFuncs[Battler()] = PrintElderText_KeepAnEyeOnHP;
        return;
    }
    BtlController_EmitOneReturnValue(1, gSpecialVar_ItemId);
    ElderOldManBufferExecCompleted();
}

static void ElderOldManOpenBagAndChooseItem(void)
{
    if (gPaletteFade.active)
        return;
    // Installing the wait before the bag opens is harmless, because it does nothing until the main
    // callback is BattleMainCB2 again.
    gBattlerControllerFuncs[Battler()] = ElderOldManCompleteWhenChoseItem;
    ReshowBattleScreenDummy();
    // Window buffers are freed only once the screen is black, and before the bag takes over, since
    // it sets up windows of its own.
    FreeAllWindowBuffers();
    SetMainCallback2(FirstBattle() ? CB2_BagMenuFromBattle : InitOldManBag);
}

static void ElderOldManHandleChooseItem(void)
{
    u8 battler = Battler();
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gBattlerControllerFuncs[battler] = ElderOldManOpenBagAndChooseItem;
    gBattlerInMenuId = battler;
    // Bytes 1 to 3 of the command carry the party order, which is stored before the bag opens.
    for (u8 i = 0; i < 3; i++)
        gBattlePartyCurrentOrder[i] = Command()[1 + i];
}

// --- Printed strings ---

static void ElderOldManHandlePrintString(void)
{
    u8 battler = Battler();
    u16 stringId = Payload16(2);
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    // The old man's battle skips this message, but the command still has to complete or the battle
    // would wait on it.
    if ((gBattleTypeFlags & BATTLE_TYPE_OLD_MAN_TUTORIAL) && !FirstBattle() && stringId == STRING_FIRST_SEND_OUT)
    {
        ElderOldManBufferExecCompleted();
        return;
    }
    BufferStringBattle(stringId);
    BattlePutTextOnWindow(gDisplayedStringBattle, BattleStringShouldBeColored(stringId) ? 0x40 : 0);
    // Every message gets this plain wait unless a first-battle string replaces it. The commentary
    // functions wait for window 0 themselves, so the elder speaks only after the message has
    // finished printing.
    void (*next)(void) = CompleteOnInactiveTextPrinter;
    if (FirstBattle())
    {
        if (stringId == STRING_DONT_LEAVE)
            next = PrintElderText_ElderNoRunningFromATrainer;
        else if (stringId == STRING_PLAYER_GOT_MONEY)
            next = PrintElderText_WinEarnsPrizeMoney;
        else if (stringId == STRING_TRAINER1_WIN_TEXT)
            next = PrintElderText_HowDisappointing;
        else if (stringId == STRING_DEFENDERS_STAT_FELL &&
                 !BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_HINT_LOWERING_STATS))
        {
            // Set when the hint is chosen, so later stat-drop messages fall through to the plain
            // wait.
            BtlCtrl_ElderOldMan_SetState2Flag(FIRST_BATTLE_HINT_LOWERING_STATS);
            next = PrintElderText_LoweringStats;
        }
    }
    gBattlerControllerFuncs[battler] = next;
}

// --- Pictures and throws ---

static void DrawTutorialTrainerPic(s16 x2, s16 step)
{
    u8 battler = Battler();
    u8 picId = OLD_MAN_BACK_PIC;
    if (FirstBattle())
    {
        u8 gender = gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerGender : 0;
        picId = (u8)PcTravelBackPic(gender, gender);
    }
    // Guards the table lookups below against a picture number past the end.
    if (picId >= TRAINER_BACK_PIC_COUNT)
        picId = 0;
    DecompressTrainerBackPalette(picId, battler);
    SetMultiuseSpriteTemplateToTrainerBack(picId, GetBattlerPosition(battler));
    // Sprites are placed by their centre, so each unit less of size moves the picture 4 pixels
    // down and keeps its bottom edge in place: size 8 gives y = 80 and size 7 gives 84.
    s16 y = (s16)((28 - gTrainerBackPicCoords[picId].size) * 4);
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, TRAINER_PIC_X, y, TRAINER_PIC_SUBPRIORITY);
    gBattlerSpriteIds[battler] = spriteId;
    Sprite *sprite = SpriteAt(spriteId);
    if (sprite != nullptr)
    {
        // Matches the palette slot given to DecompressTrainerBackPalette above. If the two
        // differed, the picture would show another battler's colours.
        sprite->oam.paletteNum = battler;
        sprite->x2 = x2;
        sprite->data[0] = step;
        sprite->callback = SpriteCB_TrainerSlideIn;
    }
    gBattlerControllerFuncs[battler] = CompleteOnBattlerSpriteCallbackDummy;
}

static void ElderOldManHandleDrawTrainerPic(void)
{
    // Offset and step have opposite signs so that the steps lead to 0: 240 takes 120 steps of -2.
    // The slide command uses the other direction, where -96 takes 48 steps of 2.
    DrawTutorialTrainerPic(240, -2);
}

static void ElderOldManHandleTrainerSlide(void)
{
    DrawTutorialTrainerPic(-96, 2);
}

static void DoSwitchOutAnimation(void)
{
    BtlController_FreeSpriteAfterReturnToBall(ElderOldManBufferExecCompleted);
}

static void ElderOldManHandleReturnCritterToBall(void)
{
    // A non-zero byte 1 leaves the work to the player's handler. Zero runs the return here, with
    // DoSwitchOutAnimation as the step that frees the sprite and completes.
    if (Command()[1] != 0)
    {
        ElderOldManHandleAsPlayer();
        return;
    }
    BtlController_HandleReturnCritterToBall(DoSwitchOutAnimation);
}

static void StartTutorialBallThrow(u8 caseId)
{
    u8 battler = Battler();
    gBattleSpritesDataPtr->animationData->ballThrowCaseId = caseId;
    // Raised before the launch because CompleteOnSpecialAnimDone watches this flag. If it were
    // still false, the command could complete before the throw had started.
    gDoingBattleAnim = TRUE;
    InitAndLaunchSpecialAnimation(battler, battler, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT),
                                  SPECIAL_ANIM_SAFARI_BALL_THROW);
    gBattlerControllerFuncs[battler] = CompleteOnSpecialAnimDone;
}

static void ElderOldManHandleSuccessBallThrowAnim(void)
{
    StartTutorialBallThrow(BALL_3_SHAKES_SUCCESS);
}

// An outcome above the last one reads as 0.
static void ElderOldManHandleBallThrowAnim(void)
{
    u8 caseId = Command()[1];
    // Outcomes 0 to 6 pass unchanged, and 7 or more become 0.
    StartTutorialBallThrow(caseId <= BALL_GHOST_DODGE ? caseId : 0);
}

// --- The intro ---

// The end of the player's send-out in the first battle: the elder's
// opening commentary follows before the command completes.
static void StartOpeningCommentary(void)
{
    u8 battler = Battler();
    // Restores the normal completion first. Otherwise the next command finished by a player's
    // handler would start the opening commentary again.
    gBattlerSharedCompletion[battler] = ElderOldManBufferExecCompleted;
    gBattlerControllerFuncs[battler] = PrintElderText_ForPetesSake;
}

static void ElderOldManHandleIntroTrainerBallThrow(void)
{
    u8 battler = Battler();
    if (FirstBattle())
    {
        // Diverts the completion for this one command. When the player's send-out finishes it
        // calls StartOpeningCommentary, and the execution bit stays set until the commentary ends.
        // The diversion must be in place before the handler runs, in case it completes at once.
        gBattlerSharedCompletion[battler] = StartOpeningCommentary;
        ElderOldManHandleAsPlayer();
        return;
    }
    BtlController_HidePartyStatusSummary();
    ElderOldManBufferExecCompleted();
}

// --- Sounds, animations, bounces and the end ---

static void ElderOldManHandlePlaySE(void)
{
    // The sound number starts at byte 1, while printed strings have theirs at byte 2. Completion
    // does not wait for the sound to end.
    PlaySE(Payload16(1));
    ElderOldManBufferExecCompleted();
}

static void ElderOldManHandleFaintingCry(void)
{
    u16 index = gBattlerPartyIndexes[Battler()];
    // A party index outside the party plays no cry, but the command completes all the same.
    if (index < PARTY_SIZE)
        PlayCry_Normal((u16)GetCritterData3(&gPlayerParty[index], CRITTER_FIELD_SPECIES, nullptr), TUTORIAL_CRY_PAN);
    ElderOldManBufferExecCompleted();
}

// The move animation starts at once, and the battler leaves its substitute
// before every move and goes back after it.
static void ElderOldManDoMoveAnimation(void)
{
    // Serves as the wait state that ElderOldManHandleMoveAnimation passes on, and receives the
    // same completion.
    BtlController_DoMoveAnimationAlone(ElderOldManBufferExecCompleted);
}

static void ElderOldManHandleMoveAnimation(void)
{
    BtlController_HandleMoveAnimationAtOnce(ElderOldManBufferExecCompleted, ElderOldManDoMoveAnimation);
}

// Drawn and completed at once, with no delay.
static void ElderOldManHandleDrawPartyStatusSummary(void)
{
    BtlController_DrawPartyStatusSummaryAtOnce(ElderOldManBufferExecCompleted);
}

static void ElderOldManHandleBattleAnimation(void)
{
    BtlController_HandleBattleAnimationAtOnce(ElderOldManBufferExecCompleted, CompleteOnFinishedBattleAnimation);
}

static void ElderOldManHandleLinkStandbyMsg(void)
{
    BtlController_EndBouncesOnStandby(ElderOldManBufferExecCompleted);
}

static void ElderOldManHandleCmd55(void)
{
    BtlController_EndBattleFadingOut(ElderOldManBufferExecCompleted);
}

// --- The command table ---

#define AS_PLAYER ElderOldManHandleAsPlayer
// For commands that need no work in the tutorial. They still have to complete, because an
// unanswered command keeps its execution bit set.
#define COMPLETES ElderOldManHandleComplete

// Indexed by the command id, so the order is fixed. An entry left out would shift those after it
// and leave a null pointer at the end. AS_PLAYER entries pass the same id on, so the numbering
// must match the player's handlers.
static void (*const sElderOldManBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    AS_PLAYER,                                 // 0 get creature data
    AS_PLAYER,                                 // 1 get raw creature data
    AS_PLAYER,                                 // 2 set creature data
    COMPLETES,                                 // 3
    COMPLETES,                                 // 4 load creature sprite
    COMPLETES,                                 // 5 switch-in
    ElderOldManHandleReturnCritterToBall,      // 6
    ElderOldManHandleDrawTrainerPic,           // 7
    ElderOldManHandleTrainerSlide,             // 8
    COMPLETES,                                 // 9
    AS_PLAYER,                                 // 10 faint
    COMPLETES,                                 // 11
    ElderOldManHandleSuccessBallThrowAnim,     // 12
    ElderOldManHandleBallThrowAnim,            // 13
    AS_PLAYER,                                 // 14 pause
    ElderOldManHandleMoveAnimation,            // 15
    ElderOldManHandlePrintString,              // 16
    AS_PLAYER,                                 // 17 selection string
    ElderOldManHandleChooseAction,             // 18
    COMPLETES,                                 // 19
    ElderOldManHandleChooseMove,               // 20
    ElderOldManHandleChooseItem,               // 21
    AS_PLAYER,                                 // 22 choose creature
    COMPLETES,                                 // 23
    AS_PLAYER,                                 // 24 HP bar
    AS_PLAYER,                                 // 25 experience
    COMPLETES,                                 // 26
    COMPLETES,                                 // 27
    COMPLETES,                                 // 28
    AS_PLAYER,                                 // 29 data transfer
    COMPLETES,                                 // 30
    COMPLETES,                                 // 31
    COMPLETES,                                 // 32
    COMPLETES,                                 // 33
    COMPLETES,                                 // 34
    COMPLETES,                                 // 35
    COMPLETES,                                 // 36
    COMPLETES,                                 // 37
    COMPLETES,                                 // 38
    COMPLETES,                                 // 39
    COMPLETES,                                 // 40
    AS_PLAYER,                                 // 41 hit animation
    COMPLETES,                                 // 42
    ElderOldManHandlePlaySE,                   // 43
    AS_PLAYER,                                 // 44 fanfare
    ElderOldManHandleFaintingCry,              // 45
    AS_PLAYER,                                 // 46 intro slide
    ElderOldManHandleIntroTrainerBallThrow,    // 47
    ElderOldManHandleDrawPartyStatusSummary,   // 48
    COMPLETES,                                 // 49
    AS_PLAYER,                                 // 50 end bounce
    COMPLETES,                                 // 51
    ElderOldManHandleBattleAnimation,          // 52
    ElderOldManHandleLinkStandbyMsg,           // 53
    COMPLETES,                                 // 54
    ElderOldManHandleCmd55,                    // 55
    ElderOldManCmdEnd,                         // 56
};

void ElderOldManBufferRunCommand(void)
{
    u8 battler = Battler();
    // With the bit clear nothing is pending and the buffer may hold an old command, so it is not
    // read.
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    // An id past the table is completed without being run, which avoids a jump through a bad
    // pointer and keeps the battle moving.
    if (id < CONTROLLER_CMDS_COUNT)
        sElderOldManBufferCommands[id]();
    else
        ElderOldManBufferExecCompleted();
}
