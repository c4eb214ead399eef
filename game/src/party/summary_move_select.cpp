// The summary screen's move-detail page: the flips into and out of it in
// the viewing modes, its input task with the move cursor and move swapping,
// the move choice of the select and forget modes, and the swap of two move
// slots in a party or stored record.
#include "party/summary_move_select.h"

#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "party/summary_page_flip.h"
#include "party/summary_pages.h"
#include "party/summary_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

#define SE_SELECT 5
#define SE_FAILURE 26
#define HELP_SUMMARY_MOVES 8
// Index of the row after the four move slots. In the viewing modes A on it leaves the page; in the
// choosing modes it is a valid choice of its own.
#define ROW_NEW_MOVE 4
#define WIN_BOTTOM_PANE 4
#define WIN_ABILITY_OR_TYPES 5

PC_ASSET_DATA(u8, gText_CritterSum_HmMovesCantBeForgotten, SUMMARY_TEXT_CAPACITY);

// Reads the swap cursor, because ChooseRow stores the outcome there: the chosen row, or
// SUMMARY_MOVE_SLOT_CANCEL after B. The value is a result only once a choice has been made, since
// the viewing modes use the same variable as the origin of a swap.
u8 GetMoveSlotToReplace(void)
{
    return sMoveSwapCursorPos;
}

// --- Shared pieces ---

static CritterSummaryScreenData *Screen(void)
{
    return sCritterSummaryScreen;
}

static bool8 LinkIsBusy(void)
{
    // Either condition alone counts as busy. The callers then do nothing in that call and try
    // again on the next one.
    return IsActiveOverworldLinkBusy() == TRUE || IsLinkRecvQueueAtOverworldMax() == TRUE;
}

static bool8 IsViewingMode(void)
{
    // Tests for the two choosing modes, so any other mode, the box mode included, counts as
    // viewing.
    return Screen()->mode != CRSS_MODE_SELECT_MOVE && Screen()->mode != CRSS_MODE_FORGET_MOVE;
}

static bool8 RowHasMove(u8 row)
{
    // The range test comes first and guards the index. The fifth row is allowed, so moveIds must
    // hold an entry for it; a zero id means an empty row.
    return row <= ROW_NEW_MOVE && Screen()->moveIds[row] != 0;
}

static void CopyWindows(const u8 *windows, u8 count)
{
    CritterSummaryScreenData *s = Screen();
    for (u8 i = 0; i < count; i++)
    {
        // A window that is not open is skipped, so callers can list windows without checking them
        // first.
        if (s->windowIds[windows[i]] != WINDOW_NONE)
            CopyWindowToVram(s->windowIds[windows[i]], COPYWIN_FULL);
    }
}

static void CopyLayers(const u8 *layers, u8 count)
{
    for (u8 i = 0; i < count; i++)
        CopyBgTilemapBufferToVram(layers[i]);
}

static void ClearHeaderRows(void)
{
    // Blanks the top two rows across 30 columns and the next two across the left 15, on layers 1
    // and 2. Only the tilemap buffers change; a later CopyLayers step makes it visible.
    for (u8 bg = 1; bg <= 2; bg++)
    {
        FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 30, 2);
        FillBgTilemapBufferRect_Palette0(bg, 0, 0, 2, 15, 2);
    }
}

static void PutWindow5(void)
{
    CritterSummaryScreenData *s = Screen();
    if (s->windowIds[WIN_ABILITY_OR_TYPES] != WINDOW_NONE)
        PutWindowTilemap(s->windowIds[WIN_ABILITY_OR_TYPES]);
}

// The page after a cursor move: move rows, the chosen move's stats and the
// type icons.
static void RedrawMovePage(void)
{
    CritterSum_PrintRightPaneText();
    CritterSum_PrintBottomPaneText();
    CritterSum_DrawMoveTypeIcons();
    PutWindow5();
}

// The second half of a redraw, kept apart from RedrawMovePage so that the tasks can hold it back
// while the link is busy. Windows 3 to 6 go first, then the tilemaps of layers 0 and 3.
static void CopyRedrawnMovePage(void)
{
    static const u8 kWindows[] = {3, 4, 5, 6};
    static const u8 kLayers[] = {0, 3};
    CopyWindows(kWindows, 4);
    CopyLayers(kLayers, 2);
}

// --- Cursor ---

// Up: from row 0 to the fifth row (in the viewing modes with a swap
// pending, on to the nearest row above it with a move); from the other rows
// to the nearest row above with a move, or nowhere.
static void MoveCursorUp(void)
{
    CritterSummaryScreenData *s = Screen();
    PlaySE(SE_SELECT);
    u8 from = sMoveSelectionCursorPos;
    if (from == 0)
    {
        sMoveSelectionCursorPos = ROW_NEW_MOVE;
        // Without a pending swap the fifth row is the destination whether or not it holds a move.
        // With one pending it only serves as the start of the search: with moves in rows 0 and 1,
        // Up from row 0 tries 3 and 2, finds them empty and stops on 1.
        if (!(IsViewingMode() && s->isSwappingMoves))
            return;
        from = ROW_NEW_MOVE;
    }
    // The counter is signed so that stepping below row 0 ends the loop; an unsigned one would wrap
    // to 255 and keep going.
    for (s8 row = (s8)(from - 1); row >= 0; row--)
    {
        if (RowHasMove((u8)row))
        {
            sMoveSelectionCursorPos = (u8)row;
            PlaySE(SE_SELECT);
            return;
        }
    }
}

// Down: to the nearest row below with a move, else the fifth row; from the
// fifth row to row 0. With a swap pending the fifth row is never reached:
// the viewing modes wrap to row 0, the choosing modes stay.
static void MoveCursorDown(void)
{
    CritterSummaryScreenData *s = Screen();
    u8 from = sMoveSelectionCursorPos;
    u8 to = from;
    if (from >= ROW_NEW_MOVE)
    {
        to = 0;
    }
    else
    {
        bool8 found = FALSE;
        // Looks at the real slots only. With moves in rows 0 and 2, Down from 0 skips row 1 and
        // lands on 2; from 2 nothing is found and the rules below pick the target.
        for (u8 row = (u8)(from + 1); row < ROW_NEW_MOVE; row++)
        {
            if (RowHasMove(row))
            {
                to = row;
                found = TRUE;
                break;
            }
        }
        if (!found)
        {
            if (!s->isSwappingMoves)
                to = ROW_NEW_MOVE;
            else if (IsViewingMode())
                to = 0;
        }
    }
    // An unchanged row makes no sound here, though the callers still request a redraw.
    if (to == from)
        return;
    sMoveSelectionCursorPos = to;
    PlaySE(SE_SELECT);
}

// --- Move swap ---

// The PP bonus byte with the 2-bit fields of slots a and b exchanged.
static u8 SwapBonusFields(u8 bonuses, u8 a, u8 b)
{
    // Example with a = 0, b = 2 and bonuses 0x93 (fields 3, 0, 1, 2 from slot 0 up): aToB is 0x30,
    // bToA is 0x01, the untouched bits are 0x80, and the result is 0xB1. The slots must differ,
    // because for equal ones the sum would add the field to itself; FinishSwap returns early in
    // that case.
    u8 maskA = gPPUpGetMask[a];
    u8 maskB = gPPUpGetMask[b];
    u8 aToB = (u8)(((bonuses & maskA) >> (a * 2)) << (b * 2));
    u8 bToA = (u8)(((bonuses & maskB) >> (b * 2)) << (a * 2));
    return (u8)((aToB + bToA) | (bonuses & ~(maskA | maskB)));
}

// Exchanges the slots under the two cursors in the party record itself, not in the screen's
// currentCritter copy, so FinishSwap has to buffer that copy again afterwards.
void SwapCritterMoveSlots(void)
{
    u8 a = sMoveSelectionCursorPos;
    u8 b = sMoveSwapCursorPos;
    // A cursor on the fifth row has no slot behind it, and adding it to the MOVE1 or PP1 field id
    // would address some other field.
    if (a >= MAX_CRITTER_MOVES || b >= MAX_CRITTER_MOVES)
        return;
    Critter *critter = &Screen()->critterList.critters[sLastViewedCritterIndex];
    // All values are read before the first write, since each write overwrites what the other slot
    // still needs. The PP and the PP bonus bits travel with their move; leaving one out would give
    // a move its neighbour's PP.
    u16 moveA = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + a, nullptr);
    u16 moveB = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + b, nullptr);
    u8 ppA = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + a, nullptr);
    u8 ppB = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + b, nullptr);
    u8 bonuses = SwapBonusFields((u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr), a, b);
    SetCritterData(critter, CRITTER_FIELD_MOVE1 + a, &moveB);
    SetCritterData(critter, CRITTER_FIELD_MOVE1 + b, &moveA);
    SetCritterData(critter, CRITTER_FIELD_PP1 + a, &ppB);
    SetCritterData(critter, CRITTER_FIELD_PP1 + b, &ppA);
    SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &bonuses);
}

// The counterpart of SwapCritterMoveSlots for stored records, which sit in another array with
// their own type and accessors. A change to what is exchanged in one belongs in the other too.
void SwapBoxCritterMoveSlots(void)
{
    u8 a = sMoveSelectionCursorPos;
    u8 b = sMoveSwapCursorPos;
    if (a >= MAX_CRITTER_MOVES || b >= MAX_CRITTER_MOVES)
        return;
    BoxCritter *critter = &Screen()->critterList.boxCritters[sLastViewedCritterIndex];
    u16 moveA = (u16)GetBoxCritterData3(critter, CRITTER_FIELD_MOVE1 + a, nullptr);
    u16 moveB = (u16)GetBoxCritterData3(critter, CRITTER_FIELD_MOVE1 + b, nullptr);
    u8 ppA = (u8)GetBoxCritterData3(critter, CRITTER_FIELD_PP1 + a, nullptr);
    u8 ppB = (u8)GetBoxCritterData3(critter, CRITTER_FIELD_PP1 + b, nullptr);
    u8 bonuses = SwapBonusFields((u8)GetBoxCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr), a, b);
    SetBoxCritterData(critter, CRITTER_FIELD_MOVE1 + a, &moveB);
    SetBoxCritterData(critter, CRITTER_FIELD_MOVE1 + b, &moveA);
    SetBoxCritterData(critter, CRITTER_FIELD_PP1 + a, &ppB);
    SetBoxCritterData(critter, CRITTER_FIELD_PP1 + b, &ppA);
    SetBoxCritterData(critter, CRITTER_FIELD_PP_BONUSES, &bonuses);
}

bool8 CritterSum_CanForgetSelectedMove(void)
{
    CritterSummaryScreenData *s = Screen();
    u16 move = GetCritterMoveBySlotId(&s->currentCritter, sMoveSelectionCursorPos);
    // An HM move passes only in the forget mode. Unlike the A-button test in HandleChooseMoveKeys,
    // this one makes no exception for the fifth row.
    return !IsHMMove2(move) || s->mode == CRSS_MODE_FORGET_MOVE;
}

// --- Viewing modes ---

void Task_FlipPages_FromInfo(u8 taskId)
{
    CritterSummaryScreenData *s = Screen();
    // One step per call: a break reaches the increment at the end, while an early return repeats
    // the same step on the next call. Inserting a step means renumbering those after it.
    switch (s->state3284)
    {
    case 0:
        // Page-flip input stays blocked through the whole sequence and is released in the last
        // step, just as this task hands over.
        s->inhibitPageFlipInput = 1;
        CritterSum_AddWindows(CRSS_PAGE_MOVES_INFO);
        break;
    case 1:
        ClearHeaderRows();
        break;
    case 2:
        CritterSum_HideSpritesBeforePageFlip();
        CritterSum_UpdateWin1ActiveFlag(CRSS_PAGE_MOVES_INFO);
        CopyToBgTilemapBuffer(3, sBgTilemap_MovesPage, 0, 0);
        CritterSum_DrawPageProgressTiles();
        CopyToBgTilemapBuffer(s->infoAndMovesPageBgNum, gSummaryScreen_PageMovesInfo_Tilemap, 0, 0);
        break;
    case 3:
        CritterSum_PrintPageHeaderText(CRSS_PAGE_MOVES_INFO);
        break;
    case 4:
    {
        static const u8 kWindows[] = {0, 1};
        CopyWindows(kWindows, 2);
        break;
    }
    case 5:
    {
        static const u8 kLayers[] = {2, 1, 3};
        // The window copies from the step before must be through before the tilemaps that show
        // them are sent; until then this step repeats.
        if (IsDma3ManagerBusyWithBgCopy())
            return;
        CopyLayers(kLayers, 3);
        break;
    }
    case 6:
    {
        static const u8 kWindows[] = {3, 5};
        CritterSum_PrintRightPaneText();
        CritterSum_DrawMoveTypeIcons();
        PutWindow5();
        CopyWindows(kWindows, 2);
        break;
    }
    case 7:
        if (IsDma3ManagerBusyWithBgCopy())
            return;
        CopyBgTilemapBufferToVram(0);
        // The layer coordinates are set up before flippingPages is raised, so the flip starts from
        // the right position.
        CritterSum_InitBgCoordsBeforePageFlips();
        s->flippingPages = 1;
        break;
    case 8:
    {
        static const u8 kWindows[] = {4};
        // The bottom pane is printed only once the flip has ended.
        if (!CritterSum_IsPageFlipFinished())
            return;
        CritterSum_PrintBottomPaneText();
        CopyWindows(kWindows, 1);
        break;
    }
    case 9:
        CritterSum_PrintCritterTypeIcons();
        break;
    case 10:
    {
        static const u8 kWindows[] = {6, 2};
        CritterSum_ShowSpritesBeforePageFlip();
        CopyWindows(kWindows, 2);
        break;
    }
    case 11:
    {
        static const u8 kLayers[] = {0, 2, 1};
        if (IsDma3ManagerBusyWithBgCopy())
            return;
        CopyLayers(kLayers, 3);
        break;
    }
    default:
        SetHelpContext(HELP_SUMMARY_MOVES);
        gTasks[taskId].func = Task_HandleInput_SelectMove;
        // Task_BackOutOfSelectMove counts with the same field and expects to start from 0.
        s->state3284 = 0;
        s->inhibitPageFlipInput = 0;
        return;
    }
    s->state3284++;
}

// Back to the moves page: the cursors hidden, the windows removed.
static void LeaveMoveDetail(void)
{
    CritterSummaryScreenData *s = Screen();
    sMoveSelectionCursorPos = 0;
    sMoveSwapCursorPos = 0;
    s->isSwappingMoves = 0;
    ShoworHideMoveSelectionCursor(TRUE);
    s->pageFlipDirection = 0;
    // Must run before curPageIndex changes, as it takes the page whose windows are to be removed.
    CritterSum_RemoveWindows(s->curPageIndex);
    s->curPageIndex = CRSS_PAGE_MOVES;
    // State 1 makes Task_HandleInput_SelectMove pass control to Task_BackOutOfSelectMove on its
    // next call.
    s->selectMoveInputHandlerState = 1;
}

// Consulted only when a swap is about to start, so it blocks picking up a move rather than putting
// one down.
static bool8 SwapIsRefused(void)
{
    return Screen()->isEnemyParty || gMain.inBattle || gReceivedRemoteLinkPlayers;
}

static void FinishSwap(void)
{
    CritterSummaryScreenData *s = Screen();
    // Cleared before the comparison, so pressing A again on the starting row simply drops the swap
    // without touching the record.
    s->isSwappingMoves = 0;
    if (sMoveSelectionCursorPos == sMoveSwapCursorPos)
        return;
    // The box mode lists stored records, the other modes party records; the wrong function would
    // read the list as the wrong type.
    if (s->mode == CRSS_MODE_BOX)
        SwapBoxCritterMoveSlots();
    else
        SwapCritterMoveSlots();
    // The swap wrote to the list, so the working copy and the per-row move buffers are refilled
    // from it before state 2 redraws them.
    BufferSelectedCritterData(&s->currentCritter);
    u8 rows = s->mode == CRSS_MODE_SELECT_MOVE ? SUMMARY_MOVE_ROWS : MAX_CRITTER_MOVES;
    for (u8 row = 0; row < rows; row++)
        BufferCritterMoveI(row);
    s->selectMoveInputHandlerState = 2;
}

static void HandleSelectMoveKeys(void)
{
    CritterSummaryScreenData *s = Screen();
    // Keys pressed while the link is busy are dropped, not queued.
    if (LinkIsBusy())
        return;
    if (gMain.newKeys & DPAD_UP)
    {
        MoveCursorUp();
        s->selectMoveInputHandlerState = 2;
    }
    else if (gMain.newKeys & DPAD_DOWN)
    {
        MoveCursorDown();
        s->selectMoveInputHandlerState = 2;
    }
    else if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // Tested before the pending swap, so the fifth row leaves the page in either case;
        // LeaveMoveDetail also clears the swap.
        if (sMoveSelectionCursorPos == ROW_NEW_MOVE)
        {
            LeaveMoveDetail();
        }
        else if (s->isSwappingMoves)
        {
            FinishSwap();
        }
        else if (!SwapIsRefused())
        {
            // The swap cursor keeps the origin while the selection cursor moves on. A on row 0,
            // Down to row 2 and A again calls the swap with a = 2 and b = 0.
            sMoveSwapCursorPos = sMoveSelectionCursorPos;
            s->isSwappingMoves = 1;
        }
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        if (s->isSwappingMoves)
        {
            // Cancelling brings both cursors together on the current row and stays on the page; a
            // second B leaves it.
            sMoveSwapCursorPos = sMoveSelectionCursorPos;
            s->isSwappingMoves = 0;
        }
        else
        {
            LeaveMoveDetail();
        }
    }
}

void Task_HandleInput_SelectMove(u8 taskId)
{
    CritterSummaryScreenData *s = Screen();
    // State 0 reads keys, 2 redraws, 3 copies and returns to 0, and 1 leaves. No keys are read
    // between a cursor move and its copy. Task_InputHandler_SelectOrForgetMove uses the same field
    // with other meanings, so the numbers cannot be carried over.
    switch (s->selectMoveInputHandlerState)
    {
    case 0:
        HandleSelectMoveKeys();
        break;
    case 1:
        gTasks[taskId].func = Task_BackOutOfSelectMove;
        s->selectMoveInputHandlerState = 0;
        break;
    case 2:
        RedrawMovePage();
        s->selectMoveInputHandlerState = 3;
        break;
    default:
        if (LinkIsBusy())
            return;
        CopyRedrawnMovePage();
        s->selectMoveInputHandlerState = 0;
        break;
    }
}

void Task_BackOutOfSelectMove(u8 taskId)
{
    CritterSummaryScreenData *s = Screen();
    // Steps work as in Task_FlipPages_FromInfo. LeaveMoveDetail has already removed the old
    // windows and set curPageIndex to the moves page, so step 0 can add the new ones.
    switch (s->state3284)
    {
    case 0:
        s->inhibitPageFlipInput = 1;
        CritterSum_AddWindows(CRSS_PAGE_MOVES);
        break;
    case 1:
        ClearHeaderRows();
        break;
    case 2:
        CopyToBgTilemapBuffer(s->skillsPageBgNum, gSummaryScreen_PageMoves_Tilemap, 0, 0);
        break;
    case 3:
    {
        static const u8 kWindows[] = {3, 4, 5};
        CritterSum_PrintRightPaneText();
        CritterSum_PrintBottomPaneText();
        CritterSum_DrawMoveTypeIcons();
        PutWindow5();
        CopyWindows(kWindows, 3);
        CopyBgTilemapBufferToVram(0);
        break;
    }
    case 4:
        CritterSum_PrintPageHeaderText(CRSS_PAGE_MOVES);
        break;
    case 5:
    {
        static const u8 kWindows[] = {0, 1};
        static const u8 kLayers[] = {2, 1};
        CopyWindows(kWindows, 2);
        CopyLayers(kLayers, 2);
        break;
    }
    case 6:
        CritterSum_InitBgCoordsBeforePageFlips();
        s->flippingPages = 1;
        CritterSum_HideSpritesBeforePageFlip();
        CritterSum_UpdateWin1ActiveFlag(CRSS_PAGE_MOVES);
        CritterSum_PrintCritterTypeIcons();
        break;
    case 7:
        // Lets one call pass between starting the flip and first asking whether it has finished.
        break;
    case 8:
        if (!CritterSum_IsPageFlipFinished())
            return;
        break;
    case 9:
    {
        static const u8 kWindows[] = {6, 2};
        static const u8 kLayers[] = {0, 2, 1};
        CopyWindows(kWindows, 2);
        CopyLayers(kLayers, 3);
        break;
    }
    case 10:
        CopyToBgTilemapBuffer(3, sBgTilemap_MovesInfoPage, 0, 0);
        CritterSum_DrawPageProgressTiles();
        CopyBgTilemapBufferToVram(3);
        CritterSum_ShowSpritesBeforePageFlip();
        break;
    default:
        CritterSum_SetHelpContext();
        gTasks[taskId].func = Task_InputHandler_Info;
        // Back to 0 for the next sequence that counts with this field, such as
        // Task_FlipPages_FromInfo.
        s->state3284 = 0;
        s->inhibitPageFlipInput = 0;
        return;
    }
    s->state3284++;
}

// --- Select and forget modes ---

static void ChooseRow(u8 row)
{
    // The result goes to two places: the swap cursor for GetMoveSlotToReplace and the special
    // variable for scripts. State 6 then starts the fade-out, after which no more keys are read.
    sMoveSwapCursorPos = row;
    gSpecialVar_0x8005 = row;
    Screen()->selectMoveInputHandlerState = 6;
}

static void HandleChooseMoveKeys(void)
{
    CritterSummaryScreenData *s = Screen();
    if (gMain.newKeys & DPAD_UP)
    {
        MoveCursorUp();
        s->selectMoveInputHandlerState = 3;
    }
    else if (gMain.newKeys & DPAD_DOWN)
    {
        MoveCursorDown();
        s->selectMoveInputHandlerState = 3;
    }
    else if (gMain.newKeys & A_BUTTON)
    {
        u8 row = sMoveSelectionCursorPos;
        u16 move = GetCritterMoveBySlotId(&s->currentCritter, row);
        // An HM move in row 2 is refused in the select mode but accepted in the forget mode. The
        // fifth row is exempt because choosing it gives up none of the four known moves.
        if (IsHMMove2(move) && s->mode == CRSS_MODE_SELECT_MOVE && row != ROW_NEW_MOVE)
        {
            PlaySE(SE_FAILURE);
            s->selectMoveInputHandlerState = 5;
            return;
        }
        PlaySE(SE_SELECT);
        ChooseRow(row);
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        ChooseRow(SUMMARY_MOVE_SLOT_CANCEL);
    }
}

static void ShowCannotForget(void)
{
    CritterSummaryScreenData *s = Screen();
    static const u8 kLayers[] = {0, 3};
    u8 win = s->windowIds[WIN_BOTTOM_PANE];
    // The message takes the place of the bottom pane's text and stays until the next Up or Down,
    // whose redraw prints the pane again.
    if (win != WINDOW_NONE)
    {
        FillWindowPixelBuffer(win, 0);
        AddTextPrinterParameterized4(win, FONT_NORMAL, 7, 42, 0, 0, sLevelNickTextColors[0], -1,
                                     gText_CritterSum_HmMovesCantBeForgotten);
        CopyWindowToVram(win, COPYWIN_FULL);
    }
    CopyLayers(kLayers, 2);
}

void Task_InputHandler_SelectOrForgetMove(u8 taskId)
{
    CritterSummaryScreenData *s = Screen();
    // States 0 and 1 fade in and play the cry, 2 reads keys, 3 and 4 redraw, 5 shows the refusal,
    // and 6 onwards fades out. The fade steps advance by increment, so their numbers must stay
    // consecutive.
    switch (s->selectMoveInputHandlerState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, 0);
        s->selectMoveInputHandlerState++;
        break;
    case 1:
        if (gPaletteFade.active)
            return;
        CritterSum_TryPlayCritterCry();
        s->selectMoveInputHandlerState++;
        break;
    case 2:
        HandleChooseMoveKeys();
        break;
    case 3:
        RedrawMovePage();
        s->selectMoveInputHandlerState = 4;
        break;
    case 4:
        if (LinkIsBusy())
            return;
        CopyRedrawnMovePage();
        s->selectMoveInputHandlerState = 2;
        break;
    case 5:
        ShowCannotForget();
        s->selectMoveInputHandlerState = 2;
        break;
    case 6:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, 0);
        s->selectMoveInputHandlerState++;
        break;
    default:
        // Resources are released only when the fade-out has ended, as the page is still on screen
        // until then.
        if (!gPaletteFade.active)
            Task_DestroyResourcesOnExit(taskId);
        break;
    }
}
