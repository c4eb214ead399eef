// The local player's menus: the action and move menus with their input, the
// target choice, the move swapping, and the hand-overs to the bag and the
// party menu.
#include "battle_scene/battle_controller_player.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/party_status_summary.h"
#include "battle_scene/reshow_battle_screen.h"
#include "critter/evolution_scene.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "item/item_menu.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "script/event_data.h"
#include "system/sound.h"

#include "battle_controller_player_internal.h"

// --- The menus: actions, moves and targets ---

#define SE_SELECT 5
// Sent as the reply when the party menu closes without a choice. It is also the largest slot to
// keep that PlayerHandleChooseCritter accepts.
#define PARTY_NO_CHOICE 6
#define MOVE_CHOICE_REPLY 10
#define MOVE_MENU_CANCELLED 0xFFFF
#define LAST_BALL_ITEM 12
#define CURSOR_PALETTE 17
#define CURSOR_ERASED_TILE 0x20
// MoveSelectionCreateCursorAt adds 1 to these bases, so they draw the tile pairs 1 and 2, 28 and
// 29, and 30 and 31.
#define MOVE_CURSOR_BASE 0
#define SWAP_CURSOR_BASE 27
#define HELD_MOVE_MARK_BASE 29
#define MENU_BOUNCE_DELTA 7
#define TARGET_BOUNCE_DELTA 15
#define BOUNCE_AMPLITUDE 1
#define WIN_ACTION_PROMPT 1
#define WIN_ACTION_MENU 2
#define WIN_MOVE_NAME_FIRST 3
#define WIN_PP_LABEL 7
#define WIN_MOVE_TYPE 8
#define WIN_PP_NUMBERS 9
#define WIN_SWITCH_WHICH 11
// The two menus lie in different rows of the same background and are shown by scrolling it. With
// 8-pixel tiles, cursor row 35 is at 280 - 160 = 120 on the screen, and row 55 of the move menu is
// at 440 - 320 = 120 as well.
#define BG0_Y_ACTION_MENU 160
#define BG0_Y_MOVE_MENU 320
#define MOVE_MENU_NO_PP_NUMBERS 1
// Target bits of a move: the user or a picked battler, the user alone, and
// every bit that leaves no target to pick.
#define TARGET_USER_OR_PICKED 0x02
#define TARGET_BOTH_FOES 0x08
#define TARGET_USER 0x10
#define TARGET_FOES_AND_ALLY 0x20
#define TARGET_FOES_FIELD 0x40
// Covers the low seven bits except 0x02. A target of 0 or 0x02 passes the test and opens the
// target cursor; 0x08 does not.
#define TARGET_NO_PICK_BITS 0x7D
// The move whose target depends on the user's types: a user of this type
// picks a foe, any other user aims at itself.
#define MOVE_TARGET_BY_TYPE 174
#define TYPE_PICKS_A_FOE 7
#define BATTLER_PALETTES_MASK 0xF0000u
#define PREVIEW_FADE_DELAY 8
#define PREVIEW_FADE_START 8
#define PP_SLASH_CHAR 0xBA
#define PARTY_MENU_CASE_SEND_OUT 1

// Battler positions in the order in which the target cursor visits them.
PC_ASSET_DATA(u8, sTargetIdentities, MAX_BATTLERS_COUNT);

// Returns a copy of the move data that starts at byte 4 of the command slot. Changes to the copy
// are lost unless StoreMoveInfo writes them back.
static ChooseMoveStruct MoveInfo(void)
{
    ChooseMoveStruct info;
    memcpy(&info, &gBattleBufferA[Battler()][4], sizeof(info));
    return info;
}

static void StoreMoveInfo(const ChooseMoveStruct &info)
{
    memcpy(&gBattleBufferA[Battler()][4], &info, sizeof(info));
}

static u8 MoveCursor(void)
{
    // The modulo keeps the stored cursor inside the four-slot arrays that callers index with it.
    return gMoveSelectionCursor[Battler()] % MAX_CRITTER_MOVES;
}

static bool HidesPpNumbers(void)
{
    return Command()[2] == MOVE_MENU_NO_PP_NUMBERS;
}

static void PutCursorTiles(u8 x, u8 y, u16 first)
{
    // The cursor is one tile wide and two high, with two consecutive tiles stacked from top to
    // bottom.
    const u16 tiles[2] = {first, (u16)(first + 1)};
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, x, y, 1, 2, CURSOR_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

static void EraseCursorTiles(u8 x, u8 y)
{
    const u16 tiles[2] = {CURSOR_ERASED_TILE, CURSOR_ERASED_TILE};
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, x, y, 1, 2, CURSOR_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

void ActionSelectionCreateCursorAt(u8 cursorPos, u8 unused)
{
    (void)unused;
    // Bit 0 of the position is the column and bit 1 the row. Position 3 is drawn at x 23, y 37;
    // because bit 1 is worth 2, rows are two tiles apart.
    PutCursorTiles((u8)(16 + 7 * (cursorPos & 1)), (u8)(35 + (cursorPos & 2)), 1);
}

void ActionSelectionDestroyCursorAt(u8 cursorPos)
{
    EraseCursorTiles((u8)(16 + 7 * (cursorPos & 1)), (u8)(35 + (cursorPos & 2)));
}

void MoveSelectionCreateCursorAt(u8 cursorPos, u8 baseTileNum)
{
    // Uses the same bit layout as the action menu with wider columns: slot 3 is drawn at x 10, y
    // 57.
    PutCursorTiles((u8)(1 + 9 * (cursorPos & 1)), (u8)(55 + (cursorPos & 2)), (u16)(baseTileNum + 1));
}

void MoveSelectionDestroyCursorAt(u8 cursorPos)
{
    EraseCursorTiles((u8)(1 + 9 * (cursorPos & 1)), (u8)(55 + (cursorPos & 2)));
}

// The highlight fade ends any target highlight; the reset also stops a
// fade that is running.
static void HighlightFade(void)
{
    // Start and target strength are both 0, so the battler palettes go straight back to their
    // normal colours.
    BeginNormalPaletteFade(BATTLER_PALETTES_MASK, 0, 0, 0, RGB_WHITE);
}

static void HighlightReset(void)
{
    // The reset has to come first, since it would otherwise stop the fade that HighlightFade
    // begins.
    ResetPaletteFadeControl();
    HighlightFade();
}

// The target kind of a move for this menu, with the type rule of
// MOVE_TARGET_BY_TYPE.
static u8 MenuMoveTarget(const ChooseMoveStruct &info, u16 move)
{
    if (move == MOVE_TARGET_BY_TYPE)
        return (info.critterType1 == TYPE_PICKS_A_FOE || info.critterType2 == TYPE_PICKS_A_FOE) ? 0 : TARGET_USER;
    // A move id past the table gets target 0, the same as a move aimed at one chosen foe.
    return move < MOVES_COUNT ? gBattleMoves[move].target : 0;
}

static void ShowAsTarget(u8 battler, bool show)
{
    // A battler out of range or without a sprite is ignored, so callers may pass the 0xFF that
    // gMultiUsePlayerCursor starts with.
    Sprite *sprite = battler < MAX_BATTLERS_COUNT ? BattlerSprite(battler) : nullptr;
    if (sprite != nullptr)
        sprite->callback = show ? SpriteCB_ShowAsMoveTarget : SpriteCB_HideAsMoveTarget;
}

static bool IsAbsent(u8 battler)
{
    // An index out of range counts as absent. The range test also comes before the shift, so the
    // shift count stays small.
    return battler >= MAX_BATTLERS_COUNT || (gAbsentBattlerFlags & (1u << battler));
}

static void BounceBattler(u8 battler)
{
    DoBounceEffect(battler, BOUNCE_HEALTHBOX, MENU_BOUNCE_DELTA, BOUNCE_AMPLITUDE);
    DoBounceEffect(battler, BOUNCE_CRITTER, MENU_BOUNCE_DELTA, BOUNCE_AMPLITUDE);
}

// Action menu.

void HandleInputChooseAction(void)
{
    // While the menu is open this runs as the battler's controller function. The else-if chain
    // acts on one key per call, with A ahead of the directions and B after them.
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    u8 *cursor = &gActionSelectionCursor[battler];
    BounceBattler(battler);
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        static const u8 kActions[4] = {B_ACTION_USE_MOVE, B_ACTION_USE_ITEM, B_ACTION_SWITCH, B_ACTION_RUN};
        // The cursor layout gives the action: 0 fights and 1 uses an item in the upper row, 2
        // switches and 3 runs in the lower. The reply is written before the command completes.
        BtlController_EmitTwoReturnValues(BUFFER_B, kActions[*cursor & 3], 0);
        PlayerBufferExecCompleted();
    }
    else if (keys & DPAD_LEFT)
    {
        // Left works only from the right column and right only from the left, so the cursor does
        // not wrap. Up and down treat the rows the same way through bit 1.
        if (*cursor & 1)
        {
            PlaySE(SE_SELECT);
            // The old cursor must be erased before the position changes, because the erase works
            // out its tiles from the position.
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 1;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & DPAD_RIGHT)
    {
        if (!(*cursor & 1))
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 1;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & DPAD_UP)
    {
        if (*cursor & 2)
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 2;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & DPAD_DOWN)
    {
        if (!(*cursor & 2))
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 2;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & B_BUTTON)
    {
        // B takes back the partner's action. That needs a double battle with one player
        // controlling both battlers, the right battler choosing now, and a left battler that is
        // present. Otherwise the key does nothing.
        if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI) ||
            GetBattlerPosition(battler) != B_POSITION_PLAYER_RIGHT ||
            IsAbsent(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT)))
            return;
        // Byte 1 holds the partner's action and bytes 2 and 3 its item. Any item above
        // LAST_BALL_ITEM refuses the cancel and leaves the menu open; item 4, for example, goes
        // back to the bag.
        if (Command()[1] == B_ACTION_USE_ITEM)
        {
            u16 item = Payload16(2);
            if (item > LAST_BALL_ITEM)
                return;
            // In a link battle the partner's item comes from the master's
            // bytes; putting it back would add it to the saved bag.
            if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
                AddBagItem(item, 1);
        }
        PlaySE(SE_SELECT);
        BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_CANCEL_PARTNER, 0);
        PlayerBufferExecCompleted();
    }
    else if (keys & START_BUTTON)
    {
        SwapHpBarsWithHpText();
    }
}

void HandleChooseActionAfterDma3(void)
{
    // The menu is scrolled into view only after the background copy has finished, so half-drawn
    // tiles do not show. Input begins on a later call.
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_ACTION_MENU;
    gBattlerControllerFuncs[Battler()] = HandleInputChooseAction;
}

void PlayerHandleChooseAction(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = HandleChooseActionAfterDma3;
    BattlePutTextOnWindow(gText_EmptyString3, B_WIN_MSG);
    BattlePutTextOnWindow(gText_BattleMenu, WIN_ACTION_MENU);
    // All four positions are erased because a cursor from an earlier turn may still be in the
    // tilemap.
    for (u8 i = 0; i < 4; i++)
        ActionSelectionDestroyCursorAt(i);
    ActionSelectionCreateCursorAt(gActionSelectionCursor[battler], 0);
    // The expanded text goes into gDisplayedStringBattle, so it must be printed before anything
    // else uses that buffer.
    BattleStringExpandPlaceholdersToDisplayedString(gText_WhatWillCrtrDo);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_ACTION_PROMPT);
}

// Move menu drawing.

// Appends a text of at most srcSize bytes to gDisplayedStringBattle at
// length, ended within the buffer whatever the game data holds; returns
// the new length.
static u32 AppendText(u32 length, const u8 *src, u32 srcSize)
{
    // The last byte is kept for the terminator. A longer text is cut there, and the returned
    // length can be passed on as the next start.
    const u32 last = sizeof(gDisplayedStringBattle) - 1;
    for (u32 i = 0; i < srcSize && src[i] != EOS && length < last; i++)
        gDisplayedStringBattle[length++] = src[i];
    gDisplayedStringBattle[length] = EOS;
    return length;
}

void MoveSelectionDisplayMoveNames(void)
{
    ChooseMoveStruct info = MoveInfo();
    gNumberOfMovesToChoose = 0;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        // Drawing the names also erases the cursor at each slot, so callers have to draw the
        // cursor again afterwards.
        MoveSelectionDestroyCursorAt(i);
        u16 move = info.moves[i];
        u32 length = AppendText(0, gText_MoveInterfaceDynamicColors, sizeof(gText_MoveInterfaceDynamicColors));
        // A move id past the name table leaves only the colour codes in the buffer, so its window
        // shows no name.
        if (move < MOVES_COUNT)
            AppendText(length, gMoveNames[move], sizeof(MoveName));
        BattlePutTextOnWindow(gDisplayedStringBattle, (u8)(WIN_MOVE_NAME_FIRST + i));
        // Move 0 is an empty slot. Input handlers compare slot numbers with this count, which
        // relies on the filled slots coming first.
        if (move != 0)
            gNumberOfMovesToChoose++;
    }
}

void MoveSelectionDisplayPpNumber(void)
{
    if (HidesPpNumbers())
        return;
    SetPpNumbersPaletteInMoveSelection();
    ChooseMoveStruct info = MoveInfo();
    u8 slot = MoveCursor();
    // The returned pointer stands at the terminator, which the slash replaces before the maximum
    // follows: 5 of 20 gives " 5/20".
    u8 *text = ConvertIntToDecimalStringN(gDisplayedStringBattle, info.currentPp[slot], STR_CONV_MODE_RIGHT_ALIGN, 2);
    *text++ = PP_SLASH_CHAR;
    ConvertIntToDecimalStringN(text, info.maxPp[slot], STR_CONV_MODE_RIGHT_ALIGN, 2);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_PP_NUMBERS);
}

void MoveSelectionDisplayMoveType(void)
{
    ChooseMoveStruct info = MoveInfo();
    u16 move = info.moves[MoveCursor()];
    u8 type = move < MOVES_COUNT ? gBattleMoves[move].type : 0;
    static const u8 kFontChange[] = {EXT_CTRL_CODE_BEGIN, 6, 1, EOS};
    u32 length = AppendText(0, gText_MoveInterfaceType, sizeof(gText_MoveInterfaceType));
    // Each call continues at the length the last one returned. The terminator at the end of a
    // piece is not copied, so the pieces join into one string.
    length = AppendText(length, kFontChange, sizeof(kFontChange));
    length = AppendText(length, gText_MoveInterfaceDynamicColors, sizeof(gText_MoveInterfaceDynamicColors));
    if (type < NUM_TYPE_NAMES)
        AppendText(length, gTypeNames[type], sizeof(TypeName));
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_MOVE_TYPE);
}

void InitMoveSelectionsVarsAndStrings(void)
{
    // This comes before the cursor is drawn because it erases the cursor at every slot.
    MoveSelectionDisplayMoveNames();
    // 0xFF means that no target or second slot is selected yet; it fails the range tests made
    // before the value is used as a battler.
    gMultiUsePlayerCursor = 0xFF;
    MoveSelectionCreateCursorAt(MoveCursor(), MOVE_CURSOR_BASE);
    BattlePutTextOnWindow(gText_MoveInterfacePP, WIN_PP_LABEL);
    MoveSelectionDisplayPpNumber();
    MoveSelectionDisplayMoveType();
}

// Target preview: the battlers the move under the cursor hits fade in
// white; a running fade is left to finish, so the highlight pulses.
static u32 BattlerPaletteBit(u8 battler)
{
    // Each battler has one bit starting at bit 16, so battler 2 gives 0x40000. The four bits
    // together make BATTLER_PALETTES_MASK, and an index out of range adds none.
    return battler < MAX_BATTLERS_COUNT ? 0x10000u << battler : 0;
}

// Runs on every call of the move input in a double battle. It turns the target kind into a set of
// palettes and a starting strength of white, which then fades to 0.
static void PreviewDeterminativeMoveTargets(void)
{
    u8 battler = Battler();
    ChooseMoveStruct info = MoveInfo();
    u16 move = info.moves[MoveCursor()];
    u8 target = MenuMoveTarget(info, move);
    u32 mask = 0;
    u8 start = PREVIEW_FADE_START;
    u8 foes = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    u8 foes2 = GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT);
    switch (target)
    {
    case 0:
    case 1:
    case TARGET_USER_OR_PICKED:
    case 4:
        // These kinds are not previewed. All battler palettes are selected, but a start of 0 keeps
        // them at their normal colours.
        mask = BATTLER_PALETTES_MASK;
        start = 0;
        break;
    case TARGET_BOTH_FOES:
    case TARGET_FOES_FIELD:
        mask = BattlerPaletteBit(foes) | BattlerPaletteBit(foes2);
        break;
    case TARGET_FOES_AND_ALLY:
        // Flipping BIT_FLANK in the user's position gives its partner on the same side.
        mask = BattlerPaletteBit(foes) | BattlerPaletteBit(foes2) |
               BattlerPaletteBit(GetBattlerAtPosition(GetBattlerPosition(battler) ^ BIT_FLANK));
        break;
    case TARGET_USER:
        // A move that targets the user can still affect others. The listed ids light all four
        // battlers, the player's side or the partner alone; any other id lights just the user.
        switch (move)
        {
        case 114: case 195: case 201: case 240: case 241: case 258: case 300: case 346:
            mask = BATTLER_PALETTES_MASK;
            break;
        case 54: case 113: case 115: case 215: case 219: case 312:
            mask = BattlerPaletteBit(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT)) |
                   BattlerPaletteBit(GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT));
            break;
        case 270:
            mask = BattlerPaletteBit(GetBattlerAtPosition(GetBattlerPosition(battler) ^ BIT_FLANK));
            break;
        default:
            mask = BattlerPaletteBit(battler);
            break;
        }
        break;
    default:
        start = 0;
        break;
    }
    // Starting only when no fade is active lets each one run to its end before the next begins at
    // full strength, and that makes the pulse.
    if (!gPaletteFade.active)
        BeginNormalPaletteFade(mask, PREVIEW_FADE_DELAY, start, 0, RGB_WHITE);
}

// Target choice.

// The next valid target from the cursor's entry of sTargetIdentities in
// one direction; after one round of the four entries the cursor stays.
static u8 StepTarget(u8 from, s8 direction, u8 moveTarget)
{
    u8 battler = Battler();
    s32 entry = 0;
    // Finds the entry that holds the current target's position. If no entry matches, the search
    // stops at the last one and the step starts from there.
    while (entry < MAX_BATTLERS_COUNT - 1 && sTargetIdentities[entry] != GetBattlerPosition(from))
        entry++;
    for (u8 step = 0; step < MAX_BATTLERS_COUNT; step++)
    {
        // Adding the count before the modulo keeps a backward step from going negative: entry 0
        // with direction -1 gives (0 - 1 + 4) % 4 = 3.
        entry = (entry + direction + MAX_BATTLERS_COUNT) % MAX_BATTLERS_COUNT;
        u8 candidate = GetBattlerAtPosition(sTargetIdentities[entry]);
        if (candidate >= gBattlersCount || IsAbsent(candidate))
            continue;
        // Foes and the partner are accepted. The user itself is accepted only for a move with the
        // 0x02 bit.
        if (GetBattlerSide(candidate) != B_SIDE_PLAYER || candidate != battler ||
            (moveTarget & TARGET_USER_OR_PICKED))
            return candidate;
    }
    return from;
}

void HandleInputChooseTarget(void)
{
    u8 battler = Battler();
    u8 target = gMultiUsePlayerCursor;
    u16 keys = gMain.newKeys;
    if (target < MAX_BATTLERS_COUNT)
        DoBounceEffect(target, BOUNCE_HEALTHBOX, TARGET_BOUNCE_DELTA, BOUNCE_AMPLITUDE);
    // Ends the bounce on all the others, including a healthbox that was the target until the last
    // key press.
    for (u8 i = 0; i < MAX_BATTLERS_COUNT && i < gBattlersCount; i++)
        if (i != target)
            EndBounceEffect(i, BOUNCE_HEALTHBOX);
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        ShowAsTarget(target, false);
        // The slot goes in the low byte and the target in the high byte: slot 2 on battler 3 is
        // sent as 0x0302.
        BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(MoveCursor() | (target << 8)));
        if (target < MAX_BATTLERS_COUNT)
            EndBounceEffect(target, BOUNCE_HEALTHBOX);
        PlayerBufferExecCompleted();
    }
    else if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        ShowAsTarget(target, false);
        // B sends no reply. The move command stays open, and only the controller function goes
        // back to the move menu.
        gBattlerControllerFuncs[battler] = HandleInputChooseMove;
        BounceBattler(battler);
        if (target < MAX_BATTLERS_COUNT)
            EndBounceEffect(target, BOUNCE_HEALTHBOX);
    }
    else if (keys & (DPAD_LEFT | DPAD_UP | DPAD_RIGHT | DPAD_DOWN))
    {
        PlaySE(SE_SELECT);
        // The old target's highlight ends before the cursor moves, since its index is overwritten
        // below.
        ShowAsTarget(target, false);
        ChooseMoveStruct info = MoveInfo();
        u8 moveTarget = MenuMoveTarget(info, info.moves[MoveCursor()]);
        // Left and up step backwards through the target order, right and down step forwards.
        s8 direction = (keys & (DPAD_LEFT | DPAD_UP)) ? -1 : 1;
        gMultiUsePlayerCursor = StepTarget(target, direction, moveTarget);
        ShowAsTarget(gMultiUsePlayerCursor, true);
    }
}

// Move menu input.

// A on the move menu: the reply at once, or the target cursor.
static void ChooseMoveUnderCursor(void)
{
    u8 battler = Battler();
    ChooseMoveStruct info = MoveInfo();
    u8 slot = MoveCursor();
    u16 move = info.moves[slot];
    u8 target = MenuMoveTarget(info, move);
    u8 foeSide = (u8)(GetBattlerSide(battler) ^ BIT_SIDE);
    // Sets the target for a reply without a pick. A side number also serves as the position of
    // that side's first battler, and BIT_FLANK gives the second.
    gMultiUsePlayerCursor = (target & TARGET_USER) ? battler : GetBattlerAtPosition(foeSide);
    bool pick;
    // When byte 1 is zero, only a move with the 0x02 bit opens the target cursor, and a nonzero
    // byte 2 prevents even that. Otherwise the branches below decide, and they also let the player
    // pick between foes.
    if (!Command()[1])
        pick = (target & TARGET_USER_OR_PICKED) && !Command()[2];
    else if (target & TARGET_USER)
        pick = false;
    else if (info.currentPp[slot] == 0)
        pick = false;
    else if (!(target & (TARGET_USER | TARGET_USER_OR_PICKED)) && CountAliveCrittersInBattle(0) <= 1)
    {
        // With at most one creature counted there is nothing to pick between, so the default
        // target is sent.
        gMultiUsePlayerCursor = GetDefaultMoveTarget(battler);
        pick = false;
    }
    else
        pick = !(target & TARGET_NO_PICK_BITS);
    // Ends the preview on both paths, because a battler could otherwise stay tinted after the menu
    // is left.
    HighlightReset();
    if (!pick)
    {
        BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(slot | (gMultiUsePlayerCursor << 8)));
        PlayerBufferExecCompleted();
        return;
    }
    gBattlerControllerFuncs[battler] = HandleInputChooseTarget;
    // A move that may target its user starts the cursor on the user. Any other starts on the first
    // foe, or on the second when the first is absent.
    if (target & (TARGET_USER | TARGET_USER_OR_PICKED))
        gMultiUsePlayerCursor = battler;
    else if (IsAbsent(GetBattlerAtPosition(foeSide)))
        gMultiUsePlayerCursor = GetBattlerAtPosition((u8)(foeSide | BIT_FLANK));
    else
        gMultiUsePlayerCursor = GetBattlerAtPosition(foeSide);
    ShowAsTarget(gMultiUsePlayerCursor, true);
}

static void MoveTheMoveCursor(u8 flip)
{
    u8 *cursor = &gMoveSelectionCursor[Battler()];
    // Erase, flip and draw have to stay in this order, and the PP and type follow because they
    // read the new cursor position.
    MoveSelectionDestroyCursorAt(*cursor);
    *cursor ^= flip;
    PlaySE(SE_SELECT);
    MoveSelectionCreateCursorAt(*cursor, MOVE_CURSOR_BASE);
    MoveSelectionDisplayPpNumber();
    MoveSelectionDisplayMoveType();
    // Clears the white of the last move's targets, which may differ from those of the new move.
    HighlightFade();
}

void HandleInputChooseMove(void)
{
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    u8 cursor = MoveCursor();
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        PreviewDeterminativeMoveTargets();
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        ChooseMoveUnderCursor();
    }
    else if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        // This value takes the place of the packed slot and target, and tells the engine that the
        // menu was left without a move.
        BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, MOVE_MENU_CANCELLED);
        PlayerBufferExecCompleted();
        HighlightReset();
    }
    else if (keys & DPAD_LEFT)
    {
        if (cursor & 1)
            MoveTheMoveCursor(1);
    }
    else if (keys & DPAD_RIGHT)
    {
        // The second test keeps the cursor off empty slots. With three moves, down from slot 1
        // would reach 1 ^ 2 = 3, which is not below 3, so the cursor stays.
        if (!(cursor & 1) && (cursor ^ 1) < gNumberOfMovesToChoose)
            MoveTheMoveCursor(1);
    }
    else if (keys & DPAD_UP)
    {
        if (cursor & 2)
            MoveTheMoveCursor(2);
    }
    else if (keys & DPAD_DOWN)
    {
        if (!(cursor & 2) && (cursor ^ 2) < gNumberOfMovesToChoose)
            MoveTheMoveCursor(2);
    }
    else if (keys & SELECT_BUTTON)
    {
        // Swapping needs at least two moves and is not offered in a link battle.
        if (gNumberOfMovesToChoose > 1 && !(gBattleTypeFlags & BATTLE_TYPE_LINK))
        {
            MoveSelectionCreateCursorAt(cursor, HELD_MOVE_MARK_BASE);
            // The second cursor starts on another slot than the held one: slot 1 when slot 0 is
            // held, slot 0 in all other cases.
            gMultiUsePlayerCursor = cursor == 0 ? 1 : 0;
            MoveSelectionCreateCursorAt(gMultiUsePlayerCursor, SWAP_CURSOR_BASE);
            BattlePutTextOnWindow(gText_BattleSwitchWhich, WIN_SWITCH_WHICH);
            gBattlerControllerFuncs[battler] = HandleMoveSwitching;
        }
    }
}

void HandleChooseMoveAfterDma3(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_MOVE_MENU;
    gBattlerControllerFuncs[Battler()] = HandleInputChooseMove;
}

void PlayerHandleChooseMove(void)
{
    // The texts and the cursor are drawn while the move rows are still scrolled away;
    // HandleChooseMoveAfterDma3 shows them once the copy is done.
    InitMoveSelectionsVarsAndStrings();
    gBattlerControllerFuncs[Battler()] = HandleChooseMoveAfterDma3;
}

// Move swapping.

static u8 SwapPpBonusFields(u8 bonuses, u8 a, u8 b)
{
    // Each move has two bits, slot 0 in the lowest. Swapping slots 0 and 3 of 0x1B takes out 3 and
    // 0, clears both fields to leave 0x18, and puts 3 in the top field for 0xD8.
    u8 fieldA = (u8)((bonuses >> (2 * a)) & 3);
    u8 fieldB = (u8)((bonuses >> (2 * b)) & 3);
    bonuses &= (u8)~((3 << (2 * a)) | (3 << (2 * b)));
    return (u8)(bonuses | (fieldA << (2 * b)) | (fieldB << (2 * a)));
}

// Swaps two slots in each place that holds the moves: the command slot the menu draws from, the
// creature in battle and, unless it is transformed, the party creature. The PP and PP bonuses must
// move with their moves.
static void SwapMoveSlots(u8 c, u8 m)
{
    u8 battler = Battler();
    ChooseMoveStruct info = MoveInfo();
    u16 move = info.moves[c];
    info.moves[c] = info.moves[m];
    info.moves[m] = move;
    u8 pp = info.currentPp[c];
    info.currentPp[c] = info.currentPp[m];
    info.currentPp[m] = pp;
    pp = info.maxPp[c];
    info.maxPp[c] = info.maxPp[m];
    info.maxPp[m] = pp;
    // The store must come before MoveSelectionDisplayMoveNames, which reads the command slot
    // afresh.
    StoreMoveInfo(info);

    DisableStruct *disable = &gDisableStructs[battler];
    if (disable->mimickedMoves & (1u << c))
    {
        disable->mimickedMoves &= ~(1u << c);
        disable->mimickedMoves |= 1u << m;
    }
    MoveSelectionDisplayMoveNames();

    BattleCritter *critter = &gBattleCritters[battler];
    critter->ppBonuses = SwapPpBonusFields(critter->ppBonuses, c, m);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        critter->moves[i] = info.moves[i];
        critter->pp[i] = info.currentPp[i];
    }
    // A transformed creature fights with copied moves, so their order must not reach its own moves
    // in the party.
    if (critter->status2 & STATUS2_TRANSFORMED)
        return;
    Critter *party = PartyCritterOf(battler);
    if (party == nullptr)
        return;
    u32 moves[MAX_CRITTER_MOVES], pps[MAX_CRITTER_MOVES];
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        // The party's own values are read and swapped rather than overwritten from the battle
        // copy, because a mimicked move exists only in battle.
        moves[i] = GetCritterData3(party, CRITTER_FIELD_MOVE1 + i, nullptr);
        pps[i] = GetCritterData3(party, CRITTER_FIELD_PP1 + i, nullptr);
    }
    u32 bonuses = SwapPpBonusFields((u8)GetCritterData3(party, CRITTER_FIELD_PP_BONUSES, nullptr), c, m);
    u32 t = moves[c];
    moves[c] = moves[m];
    moves[m] = t;
    t = pps[c];
    pps[c] = pps[m];
    pps[m] = t;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        SetCritterData(party, CRITTER_FIELD_MOVE1 + i, &moves[i]);
        SetCritterData(party, CRITTER_FIELD_PP1 + i, &pps[i]);
    }
    SetCritterData(party, CRITTER_FIELD_PP_BONUSES, &bonuses);
}

static void BackToMoveInput(void)
{
    // The tutorial controller has its own move input; until it is built
    // its battles come back to this one.
    gBattlerControllerFuncs[Battler()] = HandleInputChooseMove;
}

void HandleMoveSwitching(void)
{
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    // c is the held slot, where the move cursor still stands; m is the slot under the second
    // cursor, kept in gMultiUsePlayerCursor.
    u8 c = MoveCursor();
    if (keys & (A_BUTTON | SELECT_BUTTON))
    {
        PlaySE(SE_SELECT);
        u8 m = gMultiUsePlayerCursor % MAX_CRITTER_MOVES;
        // Confirming on the held slot itself changes no data and just returns to move input.
        if (c != m)
            SwapMoveSlots(c, m);
        BackToMoveInput();
        // The cursor follows the held move: after slot 0 is swapped with slot 2 it stands on slot
        // 2. The PP and type drawn below depend on this.
        gMoveSelectionCursor[battler] = m;
        c = m;
        MoveSelectionCreateCursorAt(m, MOVE_CURSOR_BASE);
        BattlePutTextOnWindow(gText_MoveInterfacePP, WIN_PP_LABEL);
        MoveSelectionDisplayPpNumber();
        MoveSelectionDisplayMoveType();
    }
    if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        // The second cursor is erased first. If it stands on the held slot, the normal cursor
        // drawn next is not wiped out again.
        MoveSelectionDestroyCursorAt(gMultiUsePlayerCursor % MAX_CRITTER_MOVES);
        MoveSelectionCreateCursorAt(c, MOVE_CURSOR_BASE);
        BackToMoveInput();
        BattlePutTextOnWindow(gText_MoveInterfacePP, WIN_PP_LABEL);
        MoveSelectionDisplayPpNumber();
        MoveSelectionDisplayMoveType();
    }
    struct Step
    {
        u16 key;
        u8 flip;
        // Tells whether the step is possible from slot m, by the same column, row and move count
        // rules as the move menu.
        bool (*allowed)(u8 m);
    };
    static const Step kSteps[] = {
        {DPAD_LEFT, 1, [](u8 m) { return (m & 1) != 0; }},
        {DPAD_RIGHT, 1, [](u8 m) { return !(m & 1) && (m ^ 1) < gNumberOfMovesToChoose; }},
        {DPAD_UP, 2, [](u8 m) { return (m & 2) != 0; }},
        {DPAD_DOWN, 2, [](u8 m) { return !(m & 2) && (m ^ 2) < gNumberOfMovesToChoose; }},
    };
    for (const Step &step : kSteps)
    {
        // The slot is read again for each direction, so two directions pressed together are
        // applied one after the other: left and down from slot 1 go to 0 and then 2.
        u8 m = gMultiUsePlayerCursor % MAX_CRITTER_MOVES;
        if (!(keys & step.key) || !step.allowed(m))
            continue;
        // When the second cursor leaves the held slot, that slot gets its mark back; any other
        // slot is simply erased.
        if (m == c)
            MoveSelectionCreateCursorAt(m, HELD_MOVE_MARK_BASE);
        else
            MoveSelectionDestroyCursorAt(m);
        m ^= step.flip;
        gMultiUsePlayerCursor = m;
        PlaySE(SE_SELECT);
        MoveSelectionCreateCursorAt(m, m == c ? MOVE_CURSOR_BASE : SWAP_CURSOR_BASE);
    }
}

// Bag.

void CompleteWhenChoseItem(void)
{
    // The bag replaces the main callback, so the wait ends when the battle's own callback is back
    // and its fade has finished. The chosen item is then in gSpecialVar_ItemId.
    if (gMain.callback2 != BattleMainCB2 || gPaletteFade.active)
        return;
    BtlController_EmitOneReturnValue(BUFFER_B, gSpecialVar_ItemId);
    PlayerBufferExecCompleted();
}

void OpenBagAndChooseItem(void)
{
    if (gPaletteFade.active)
        return;
    // The next controller function is set before the main callback changes, so the battle picks up
    // at the wait for the item when it returns.
    gBattlerControllerFuncs[Battler()] = CompleteWhenChoseItem;
    ReshowBattleScreenDummy();
    // The window buffers are given up only once the screen is fully faded, as the bag needs its
    // own windows.
    FreeAllWindowBuffers();
    SetMainCallback2(CB2_BagMenuFromBattle);
}

void PlayerHandleChooseItem(void)
{
    u8 battler = Battler();
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gBattlerControllerFuncs[battler] = OpenBagAndChooseItem;
    gBattlerInMenuId = battler;
    // Bytes 1 to 3 hold the party order for the menu. They are copied out now because the menu
    // opens only after the fade.
    for (u8 i = 0; i < 3; i++)
        gBattlePartyCurrentOrder[i] = Command()[1 + i];
}

// Party menu.

void WaitForCritterSelection(void)
{
    if (gMain.callback2 != BattleMainCB2 || gPaletteFade.active)
        return;
    // Only with this flag set did the menu end in a choice. Otherwise the reply is PARTY_NO_CHOICE
    // with no party order.
    if (gPartyMenuUseExitCallback == TRUE)
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, gSelectedCritterPartyId, gBattlePartyCurrentOrder);
    else
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, PARTY_NO_CHOICE, nullptr);
    if ((Command()[1] & 0xF) == PARTY_MENU_CASE_SEND_OUT)
        PrintLinkStandbyMsg();
    PlayerBufferExecCompleted();
}

void OpenPartyMenuToChooseCritter(void)
{
    if (gPaletteFade.active)
        return;
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = WaitForCritterSelection;
    u8 taskId = gBattleControllerData[battler];
    // Without its task (none was free) the case is read from the command.
    u8 partyCase = Command()[1] & 0xF;
    if (taskId < NUM_TASKS)
    {
        // The task only carries the menu case across the fade. It is read before the task is
        // destroyed, which frees its slot for others.
        partyCase = (u8)gTasks[taskId].data[0];
        DestroyTask(taskId);
    }
    FreeAllWindowBuffers();
    OpenPartyMenuInTutorialBattle(partyCase);
}

void PlayerHandleChooseCritter(void)
{
    u8 battler = Battler();
    const u8 *command = Command();
    // The slot to keep comes from the link master in a link battle.
    if (command[2] > PARTY_NO_CHOICE)
    {
        fprintf(stderr, "player controller: party slot %u to keep is no slot\n", command[2]);
        PlayerBufferExecCompleted();
        return;
    }
    u8 taskId = CreateTask(TaskDummy, 0xFF);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = command[1] & 0xF;
    // Stored even when no task was free. OpenPartyMenuToChooseCritter checks the id against
    // NUM_TASKS before it uses it.
    gBattleControllerData[battler] = taskId;
    if (gBattleStruct != nullptr)
    {
        // Byte 1 packs two values: 0x21 means battler 2 prevents the switch and the menu case is
        // 1.
        gBattleStruct->battlerPreventingSwitchout = command[1] >> 4;
        gBattleStruct->playerPartyIdx = command[2];
        gBattleStruct->abilityPreventingSwitchout = command[3];
    }
    // The party order starts at byte 4 here, after the three bytes read above; the item command
    // has it at byte 1.
    for (u8 i = 0; i < 3; i++)
        gBattlePartyCurrentOrder[i] = command[4 + i];
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gBattlerControllerFuncs[battler] = OpenPartyMenuToChooseCritter;
    gBattlerInMenuId = battler;
}
