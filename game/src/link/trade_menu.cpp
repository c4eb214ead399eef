// The running trade menu: the cursor and the main menu, the selection
// dialogue that the link leader decides, the link blocks of the choices,
// the selected creatures' display, and the start of the trade or the way
// back to the room.
#include "trade_internal.h"

// --- Cursor and the main menu ---

void TradeMenuMoveCursor(u8 *position, u8 direction)
{
    // A position outside the table is treated as 0, so the lookup below stays within its rows.
    u8 from = *position < TRADE_MENU_POSITIONS ? *position : 0;
    u8 to = 0;
    // The row holds candidate targets in order of preference, and the first active one wins. If
    // the first entry is inactive and the second is active, the cursor lands on the second. If
    // none is active, `to` keeps 0 and the cursor goes to position 0.
    for (u8 i = 0; i < TRADE_MENU_CANDIDATES; i++)
    {
        u8 candidate = sCursorMoveDestinations[from][direction % TRADE_MENU_DIRECTIONS][i];
        if (candidate < TRADE_MENU_POSITIONS && sTradeMenu->optionsActive[candidate])
        {
            to = candidate;
            break;
        }
    }
    MoveCursorSpriteTo(to);
    // The sprite is placed even when nothing changed, but the sound plays only on a real move.
    if (*position != to)
        PlaySE(SE_SELECT);
    *position = to;
}

// Returns from a small menu to free cursor movement. It also sets the state, so callers need no
// callbackId of their own. The partner's names are printed again after the action window is
// cleared.
static void RedrawChooseACritterWindow(void)
{
    ClearStdWindowAndFrame(WIN_ACTION_MENU, TRUE);
    PrintTradePartnerPartyNicknames();
    gSprites[sTradeMenu->cursorSpriteId % MAX_SPRITES].invisible = FALSE;
    DrawBottomRowText(gTradeText_ChooseACritter);
    sTradeMenu->callbackId = CB_MAIN_MENU;
}

static void CB_ProcessMenuInput(void)
{
    static const u16 sDirections[TRADE_MENU_DIRECTIONS] = {DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT};
    // The first matching direction wins, so up beats down, left and right when several keys are
    // held. The move comes before the A check, so pressing both in one frame acts on the new
    // position.
    for (u8 dir = 0; dir < TRADE_MENU_DIRECTIONS; dir++)
        if (gMain.newAndRepeatedKeys & sDirections[dir])
        {
            TradeMenuMoveCursor(&sTradeMenu->cursorPosition, dir);
            break;
        }
    // newKeys leaves out key repeats, so holding A does not open one menu after another.
    if (!(gMain.newKeys & A_BUTTON))
        return;
    PlaySE(SE_SELECT);
    u8 pos = sTradeMenu->cursorPosition;
    // Positions below PARTY_SIZE are the player's own creatures, those from there up to
    // TRADE_MENU_CANCEL are the partner's, and the rest cancel. A partner's creature offers no
    // action menu: the screen fades straight to its summary.
    if (pos < PARTY_SIZE)
    {
        static MenuAction sMenuAction_SummaryTrade[2];
        // The row order is a contract with CB_ProcessSelectedCritterInput, which reads choice 0 as
        // the summary and choice 1 as the trade.
        sMenuAction_SummaryTrade[0].text = gTradeText_Summary;
        sMenuAction_SummaryTrade[1].text = gTradeText_Trade;
        DrawStdFrameWithCustomTileAndPalette(WIN_ACTION_MENU, FALSE, 1, 14);
        FillWindowPixelBuffer(WIN_ACTION_MENU, PIXEL_FILL(1));
        PrintMenuTable(WIN_ACTION_MENU, 3, 16, 2, sMenuAction_SummaryTrade);
        Menu_InitCursor(WIN_ACTION_MENU, 3, 0, 0, 16, 2, 0);
        PutWindowTilemap(WIN_ACTION_MENU);
        CopyWindowToVram(WIN_ACTION_MENU, COPYWIN_FULL);
        sTradeMenu->callbackId = CB_SELECTED_CRITTER;
    }
    else if (pos < TRADE_MENU_CANCEL)
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sTradeMenu->callbackId = CB_SHOW_CRITTER_SUMMARY;
    }
    else
    {
        CreateYesNoMenu(sWindowTemplate_YesNo, 3, 0, 2, 1, 14, 0);
        DrawBottomRowText(gText_CancelTrade);
        sTradeMenu->callbackId = CB_CANCEL_TRADE_PROMPT;
    }
}

// Records the player's choice where the leader can find it. The leader (id 0) sets its own status
// directly, while the follower sends a block that Leader_ReadLinkBuffer turns into
// partnerSelectStatus.
static void SetReadyToTrade(void)
{
    PrintTradeMessage(MSG_STANDBY);
    // RunTradeMenuCallback has no case for this state, so the menu stands still until the link
    // code sets another callbackId.
    sTradeMenu->callbackId = CB_READY_WAIT;
    if (GetMultiplayerId() == 0)
    {
        sTradeMenu->playerSelectStatus = STATUS_READY;
    }
    else
    {
        sTradeMenu->linkData[0] = TRADE_WORD_READY;
        // This is an index into the sender's own party. The receiver adds PARTY_SIZE to it,
        // because there the same creature is on the partner's side.
        sTradeMenu->linkData[1] = sTradeMenu->cursorPosition;
        SendLinkData();
    }
}

static void CB_ProcessSelectedCritterInput(void)
{
    switch (Menu_ProcessInputNoWrapAround())
    {
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        RedrawChooseACritterWindow();
        break;
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sTradeMenu->callbackId = CB_SHOW_CRITTER_SUMMARY;
        break;
    case 1:
        switch (CanTradeSelectedCritter(gPlayerParty, sTradeMenu->partyCounts[0], sTradeMenu->cursorPosition))
        {
        case CAN_TRADE_CRITTER:
            SetReadyToTrade();
            gSprites[sTradeMenu->cursorSpriteId % MAX_SPRITES].invisible = TRUE;
            break;
        case CANT_TRADE_LAST_CRITTER:
            // The refusals below all end in CB_HANDLE_TRADE_CANCELED, which waits for A and then
            // rebuilds both party lists. Nothing has been sent to the partner at this point.
            QueueAction(3, QUEUE_ONLY_CRITTER2);
            sTradeMenu->callbackId = CB_HANDLE_TRADE_CANCELED;
            break;
        case CANT_TRADE_NATIONAL:
        case CANT_TRADE_INVALID_CRITTER:
            QueueAction(3, QUEUE_CRITTER_CANT_BE_TRADED);
            sTradeMenu->callbackId = CB_HANDLE_TRADE_CANCELED;
            break;
        case CANT_TRADE_EGG_YET:
        case CANT_TRADE_PARTNER_EGG_YET:
            QueueAction(3, QUEUE_EGG_CANT_BE_TRADED);
            sTradeMenu->callbackId = CB_HANDLE_TRADE_CANCELED;
            break;
        }
        break;
    }
}

static void CB_ShowTradeCritterSummaryScreen(void)
{
    // The summary screen must not replace the menu until the fade begun with this state has ended.
    if (gPaletteFade.active)
        return;
    u8 pos = sTradeMenu->cursorPosition;
    // The last argument before the callback is the highest index, hence the count minus one.
    // Positions on the partner's side are brought back to party indexes: PARTY_SIZE + 2 becomes 2
    // in gEnemyParty.
    if (pos < PARTY_SIZE)
        ShowCritterSummaryScreen(gPlayerParty, pos, (u8)(sTradeMenu->partyCounts[0] - 1),
                                 CB2_ReturnToTradeMenuFromSummary, CRSS_MODE_TRADE);
    else
        ShowCritterSummaryScreen(gEnemyParty, (u8)(pos - PARTY_SIZE), (u8)(sTradeMenu->partyCounts[1] - 1),
                                 CB2_ReturnToTradeMenuFromSummary, CRSS_MODE_TRADE);
    FreeAllWindowBuffers();
}

// --- The selection dialogue ---

static void CommunicateWhetherCritterCanBeTraded(void)
{
    // Runs after the player says yes, and checks that the trade is still possible for both chosen
    // creatures. The modulo turns the partner's menu position into a party index.
    u8 flags[PARTY_SIZE];
    memcpy(flags, sTradeMenu->isLiveCritter[0], sizeof(flags));
    switch (CheckValidityOfTradeCritters(flags, sTradeMenu->partyCounts[0], sTradeMenu->cursorPosition,
                                         (u8)(sTradeMenu->partnerCursorPosition % PARTY_SIZE)))
    {
    case TRADE_BOTH_CRITTERS_VALID:
        QueueAction(3, QUEUE_STANDBY);
        sTradeMenu->linkData[0] = TRADE_WORD_CONFIRM;
        if (IsLinkTaskFinished())
            SendLinkData();
        break;
    case TRADE_PARTNER_CRITTER_INVALID:
        QueueAction(3, QUEUE_FRIENDS_CRITTER_CANT_BE_TRADED);
        // The word is stored now but goes out when the queued send action runs, so linkData must
        // not be overwritten in between. The message for the player is queued first.
        sTradeMenu->linkData[0] = TRADE_WORD_DECLINE;
        QueueAction(180, QUEUE_SEND_DATA);
        break;
    case TRADE_PLAYER_LAST_LIVE_CRITTER:
        QueueAction(3, QUEUE_ONLY_CRITTER2);
        sTradeMenu->linkData[0] = TRADE_WORD_DECLINE;
        QueueAction(180, QUEUE_SEND_DATA);
        break;
    }
}

// Both players answer this prompt. Even the leader's answer travels as a link block:
// playerConfirmStatus gets its value in Leader_ReadLinkBuffer, from the leader's own block, and
// not here.
static void CB_ProcessConfirmTradeInput(void)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        CommunicateWhetherCritterCanBeTraded();
        break;
    case 1:
    case MENU_B_PRESSED:
        QueueAction(3, QUEUE_STANDBY);
        if (IsLinkTaskFinished())
        {
            sTradeMenu->linkData[0] = TRADE_WORD_DECLINE;
            SendLinkData();
        }
        break;
    default:
        // No choice has been made yet, so the state stays and the prompt is read again next frame.
        return;
    }
    sTradeMenu->callbackId = CB_IDLE;
    // Window 17 is WIN_SELECTED_MOVES(1), as 15 + 2 * 1 = 17. The partner's move list is put back
    // after the yes/no menu closes.
    PutWindowTilemap(17);
}

static void CB_ProcessCancelTradeInput(void)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        PrintTradeMessage(MSG_WAITING_FOR_FRIEND);
        // The cancel is a request: the leader compares it with the other player's choice, and its
        // verdict moves both menus out of CB_IDLE.
        QueueLinkData(TRADE_WORD_CANCEL, 0);
        gSprites[sTradeMenu->cursorSpriteId % MAX_SPRITES].invisible = TRUE;
        sTradeMenu->callbackId = CB_IDLE;
        // Windows 12 and 13 are WIN_NICKNAME(1, 4) and WIN_NICKNAME(1, 5), the partner's fifth and
        // sixth names. With five creatures the bound is 12 + 5 - 5 = 12, so one window is
        // restored; with six it is 13, so both are; with four it is 11 and the loop does nothing.
        for (int i = 12; i <= 12 + sTradeMenu->partyCounts[1] - 5 && i < 14; i++)
        {
            PutWindowTilemap((u8)i);
            CopyWindowToVram((u8)i, COPYWIN_FULL);
        }
        break;
    case 1:
    case MENU_B_PRESSED:
        RedrawChooseACritterWindow();
        break;
    }
}

// Starts the display of a chosen creature on the side its position belongs to: PARTY_SIZE + 1
// gives side 1. The whole position is stored, not the party index. A side already past state 0 is
// left alone, so a display under way does not restart, and positions beyond both parties are
// ignored.
static void SetSelectedCritter(u8 position)
{
    u8 side = position / PARTY_SIZE;
    if (side < 2 && sTradeMenu->drawSelectedCritterState[side] == 0)
    {
        sTradeMenu->drawSelectedCritterState[side] = 1;
        sTradeMenu->selectedCritterIdx[side] = position;
    }
}

// The leader's step after both players are ready. The follower does the same work in
// Follower_ReadLinkBuffer when TRADE_WORD_SELECTED arrives.
static void CB_SetSelectedCritters(void)
{
    ClearStdWindowAndFrame(WIN_MESSAGE, TRUE);
    SetSelectedCritter(sTradeMenu->cursorPosition);
    SetSelectedCritter(sTradeMenu->partnerCursorPosition);
    sTradeMenu->callbackId = CB_PRINT_IS_THIS_OKAY;
}

static void CB_PrintIsThisTradeOkay(void)
{
    // State 5 is the end of DrawSelectedCritterScreen, so the question waits until both creatures
    // are fully shown.
    if (sTradeMenu->drawSelectedCritterState[0] == 5 && sTradeMenu->drawSelectedCritterState[1] == 5)
    {
        DrawBottomRowText(gText_IsThisTradeOkay);
        sTradeMenu->callbackId = CB_INIT_CONFIRM_TRADE_PROMPT;
    }
}

static void CB_InitConfirmTradePrompt(void)
{
    // Counting from 0, the prompt opens on the 121st call, which leaves the question on screen for
    // a while first. The timer goes back to 0 because CB_FadeToStartTrade counts with the same
    // field, and so does the next attempt if this one is declined.
    if (++sTradeMenu->timer > 120)
    {
        CreateYesNoMenu(sWindowTemplate_YesNo, 3, 0, 2, 1, 14, 0);
        sTradeMenu->timer = 0;
        sTradeMenu->callbackId = CB_CONFIRM_TRADE_PROMPT;
    }
}

// Brings one half of the screen back from the selected creature to the party list. The state must
// return to 0 here, or SetSelectedCritter would ignore the next choice on this side.
static void RedrawPartyWindow(u8 side)
{
    side &= 1;
    for (u8 row = 0; row < 17; row++)
        for (u8 col = 0; col < 15; col++)
            SetMenuTile(15 * side + col, row, gTradeMenu_Tilemap[row * 32 + 15 * side + col]);
    PrintPartyLevelsAndGenders(side);
    PrintPartyNicknames(side);
    ShowTradePartyCritterIcons(side);
    DrawBottomRowText(gTradeText_ChooseACritter);
    sTradeMenu->drawSelectedCritterState[side] = 0;
    CopyBgTilemapBufferToVram(1);
}

// The common way back after a refused, canceled or declined trade. It works from any stage, since
// it clears every window that may be open and redraws both sides.
static void CB_HandleTradeCanceled(void)
{
    if (!(gMain.newKeys & A_BUTTON))
        return;
    PlaySE(SE_SELECT);
    ClearStdWindowAndFrame(WIN_MESSAGE, TRUE);
    ClearStdWindowAndFrame(WIN_ACTION_MENU, TRUE);
    // Window 14 is WIN_SELECTED_NAME(0). From there on come the names and moves of the selected
    // creatures, which would otherwise stay over the party lists.
    for (u8 i = 14; i < TRADE_MENU_WINDOWS; i++)
    {
        FillWindowPixelBuffer(i, PIXEL_FILL(0));
        ClearWindowTilemap(i);
        CopyWindowToVram(i, COPYWIN_FULL);
    }
    RedrawPartyWindow(0);
    RedrawPartyWindow(1);
    gSprites[sTradeMenu->cursorSpriteId % MAX_SPRITES].invisible = FALSE;
    sTradeMenu->callbackId = CB_MAIN_MENU;
}

static void CB_ChooseCritterAfterButtonPress(void)
{
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
    {
        PlaySE(SE_SELECT);
        RedrawChooseACritterWindow();
    }
}

// --- Starting the trade and leaving ---

static void CB_FadeToStartTrade(void)
{
    // Leader only: it counts to 16 after queuing TRADE_WORD_START, while the follower begins its
    // fade as soon as that word arrives. The count relies on the timer having been reset in
    // CB_InitConfirmTradePrompt.
    if (++sTradeMenu->timer >= 16)
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sTradeMenu->callbackId = CB_WAIT_TO_START_TRADE;
    }
}

static void CB_WaitToStartTrade(void)
{
    if (gPaletteFade.active)
        return;
    // The choices are copied to globals because the menu record is freed before the trade scene
    // starts.
    gSelectedTradeCritterPositions[0] = sTradeMenu->cursorPosition;
    gSelectedTradeCritterPositions[1] = sTradeMenu->partnerCursorPosition;
    if (gWirelessCommType)
    {
        sTradeMenu->callbackId = CB_WAIT_TO_START_WLX_TRADE;
    }
    else
    {
        SetCloseLinkCallbackAndType(32);
        sTradeMenu->callbackId = CB_START_LINK_TRADE;
    }
}

static void CB_WaitToStartWlxTrade(void)
{
    // Asked again each frame until it returns zero; only then does the wireless link go to
    // standby.
    if (!Wlx_SetLinkRecovery(FALSE))
    {
        SetLinkStandbyCallback();
        sTradeMenu->callbackId = CB_START_LINK_TRADE;
    }
}

static void CB_StartLinkTrade(void)
{
    // Set before the menu is left, so that the saved callback leads back to building the trade
    // menu anew.
    gMain.savedCallback = CB2_StartCreateTradeMenu;
    // The two kinds of link show completion differently: wireless by its link task finishing,
    // cable by gReceivedRemoteLinkPlayers falling to zero.
    bool8 closed = gWirelessCommType ? IsLinkTaskFinished() : !gReceivedRemoteLinkPlayers;
    if (!closed)
        return;
    // sTradeMenu must not be touched after this call. CB2_TradeMenu tests the pointer for that
    // reason as soon as the state handler returns.
    FreeTradeMenu();
    gMain.callback1 = nullptr;
    if (gWirelessCommType)
        DestroyWirelessStatusIndicatorSprite();
    SetMainCallback2(CB2_LinkTrade);
}

static void CB_InitExitCanceledTrade(void)
{
    // Both players come here after a double cancel, with the fade already running. The link is
    // wound down only once the screen is dark.
    if (gPaletteFade.active)
        return;
    if (gWirelessCommType)
        SetLinkStandbyCallback();
    else
        SetCloseLinkCallbackAndType(12);
    sTradeMenu->callbackId = CB_EXIT_CANCELED_TRADE;
}

static void CB_ExitCanceledTrade(void)
{
    // The same test as in CB_StartLinkTrade, but this path leads back to the field instead of the
    // trade scene.
    bool8 closed = gWirelessCommType ? IsLinkTaskFinished() : !gReceivedRemoteLinkPlayers;
    if (!closed)
        return;
    FreeTradeMenu();
    // The record is gone: the link reader must not run on.
    gMain.callback1 = nullptr;
    if (gWirelessCommType)
        DestroyWirelessStatusIndicatorSprite();
    SetMainCallback2(CB2_ReturnToFieldFromMultiplayer);
}

// --- Link blocks ---

static u16 BlockWord(u8 player, u8 word)
{
    const u8 *row = gBlockRecvBuffer[player % BLOCK_RECV_ROWS];
    // Words are stored low byte first: bytes 0x34 and 0x12 give 0x1234. Word 0 is the command and
    // word 1, at bytes 2 and 3, its parameter.
    return (u16)(row[2 * word] | row[2 * word + 1] << 8);
}

// A partner's block that names a creature outside its party ends the link.
static void RefusePartnerPosition(u8 player, u16 word, u16 position)
{
    char what[64];
    snprintf(what, sizeof(what), "a trade block 0x%04X naming creature %u of %u", (unsigned)word,
             (unsigned)position, (unsigned)sTradeMenu->partyCounts[1]);
    RefuseLinkPeerData(player, what);
}

// Turns received blocks into the four status fields that Leader_HandleCommunication judges. Bit 0
// marks the leader's own block, coming back to it, and bit 1 the follower's. Words not listed
// change nothing.
static void Leader_ReadLinkBuffer(u8 status)
{
    if (status & 1)
    {
        switch (BlockWord(0, 0))
        {
        case TRADE_WORD_READY:
            sTradeMenu->playerSelectStatus = STATUS_READY;
            break;
        case TRADE_WORD_CANCEL:
            sTradeMenu->playerSelectStatus = STATUS_CANCEL;
            break;
        case TRADE_WORD_CONFIRM:
            sTradeMenu->playerConfirmStatus = STATUS_READY;
            break;
        case TRADE_WORD_DECLINE:
            sTradeMenu->playerConfirmStatus = STATUS_CANCEL;
            break;
        }
        // Without this the same block would be read again on the next frame.
        ResetBlockReceivedFlag(0);
    }
    if (status & 2)
    {
        u16 word = BlockWord(1, 0);
        switch (word)
        {
        case TRADE_WORD_READY:
        {
            u16 position = BlockWord(1, 1);
            // The value comes from the other machine and will index gEnemyParty, so it is checked
            // before it is stored. With three creatures in that party, 0 to 2 pass and 3 is
            // refused.
            if (position >= sTradeMenu->partyCounts[1])
            {
                ResetBlockReceivedFlag(1);
                RefusePartnerPosition(1, word, position);
                return;
            }
            sTradeMenu->partnerSelectStatus = STATUS_READY;
            sTradeMenu->partnerCursorPosition = (u8)(position + PARTY_SIZE);
            break;
        }
        case TRADE_WORD_CANCEL:
            sTradeMenu->partnerSelectStatus = STATUS_CANCEL;
            break;
        case TRADE_WORD_CONFIRM:
            sTradeMenu->partnerConfirmStatus = STATUS_READY;
            break;
        case TRADE_WORD_DECLINE:
            sTradeMenu->partnerConfirmStatus = STATUS_CANCEL;
            break;
        }
        ResetBlockReceivedFlag(1);
    }
}

// STATUS_NONE means that no answer has come in. Leader_HandleCommunication acts on a pair only
// when neither half has this value.
static void ClearAllStatuses(void)
{
    sTradeMenu->playerSelectStatus = STATUS_NONE;
    sTradeMenu->partnerSelectStatus = STATUS_NONE;
    sTradeMenu->playerConfirmStatus = STATUS_NONE;
    sTradeMenu->partnerConfirmStatus = STATUS_NONE;
}

// The leader alone decides, once both answers of a pair are in, and tells the follower the
// outcome. Each outcome resets its statuses, so the same pair is not answered again next frame.
static void Leader_HandleCommunication(void)
{
    TradeMenuResources *m = sTradeMenu;
    if (m->playerSelectStatus != STATUS_NONE && m->partnerSelectStatus != STATUS_NONE)
    {
        if (m->playerSelectStatus == STATUS_READY && m->partnerSelectStatus == STATUS_READY)
        {
            QueueLinkData(TRADE_WORD_SELECTED, m->cursorPosition);
            m->callbackId = CB_SET_SELECTED_CRITTERS;
            m->playerSelectStatus = STATUS_NONE;
            m->partnerSelectStatus = STATUS_NONE;
        }
        else if (m->playerSelectStatus == STATUS_READY && m->partnerSelectStatus == STATUS_CANCEL)
        {
            PrintTradeMessage(MSG_CANCELED);
            // The two players get opposite messages. Here the follower canceled, so the leader
            // reads that the trade was canceled and the follower that its friend wants to trade.
            // The next branch is the mirror image.
            QueueLinkData(TRADE_WORD_FRIEND_WANTS, 0);
            ClearAllStatuses();
            m->callbackId = CB_HANDLE_TRADE_CANCELED;
        }
        else if (m->playerSelectStatus == STATUS_CANCEL && m->partnerSelectStatus == STATUS_READY)
        {
            PrintTradeMessage(MSG_FRIEND_WANTS_TO_TRADE);
            QueueLinkData(TRADE_WORD_CANCELED, 0);
            ClearAllStatuses();
            m->callbackId = CB_HANDLE_TRADE_CANCELED;
        }
        else if (m->playerSelectStatus == STATUS_CANCEL && m->partnerSelectStatus == STATUS_CANCEL)
        {
            // Both want to leave, so both machines fade out and go to CB_INIT_EXIT_CANCELED_TRADE.
            QueueLinkData(TRADE_WORD_BOTH_CANCEL, 0);
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            m->playerSelectStatus = STATUS_NONE;
            m->partnerSelectStatus = STATUS_NONE;
            m->callbackId = CB_INIT_EXIT_CANCELED_TRADE;
        }
    }
    if (m->playerConfirmStatus != STATUS_NONE && m->partnerConfirmStatus != STATUS_NONE)
    {
        // Both must have chosen a creature that exists before a trade starts.
        bool8 chosen = m->cursorPosition < m->partyCounts[0] && m->partnerCursorPosition >= PARTY_SIZE &&
                       m->partnerCursorPosition < PARTY_SIZE + m->partyCounts[1];
        if (m->playerConfirmStatus == STATUS_READY && m->partnerConfirmStatus == STATUS_READY && chosen)
        {
            QueueLinkData(TRADE_WORD_START, 0);
            m->callbackId = CB_FADE_TO_START_TRADE;
        }
        else
        {
            // One decline is enough to get here, and so is a pair of agreements without two valid
            // choices.
            PrintTradeMessage(MSG_CANCELED);
            QueueLinkData(TRADE_WORD_CANCELED, 0);
            m->callbackId = CB_HANDLE_TRADE_CANCELED;
        }
        m->playerConfirmStatus = STATUS_NONE;
        m->partnerConfirmStatus = STATUS_NONE;
    }
}

// The follower makes no decisions: it carries out the leader's verdicts, which arrive as blocks
// from player 0.
static void Follower_ReadLinkBuffer(u8 status)
{
    if (status & 1)
    {
        u16 word = BlockWord(0, 0);
        switch (word)
        {
        case TRADE_WORD_SELECTED:
        {
            u16 position = BlockWord(0, 1);
            // The follower's own cursor is checked too, since the word could arrive before it
            // chose. A cursor on the partner's side or on cancel would then be taken for the
            // player's creature.
            if (position >= sTradeMenu->partyCounts[1] || sTradeMenu->cursorPosition >= sTradeMenu->partyCounts[0])
            {
                ResetBlockReceivedFlag(0);
                RefusePartnerPosition(0, word, position);
                return;
            }
            sTradeMenu->partnerCursorPosition = (u8)(position + PARTY_SIZE);
            ClearStdWindowAndFrame(WIN_MESSAGE, TRUE);
            SetSelectedCritter(sTradeMenu->cursorPosition);
            SetSelectedCritter(sTradeMenu->partnerCursorPosition);
            sTradeMenu->callbackId = CB_PRINT_IS_THIS_OKAY;
            break;
        }
        case TRADE_WORD_START:
            // Only after both creatures were chosen: a start before that
            // would name no creature.
            if (sTradeMenu->cursorPosition >= sTradeMenu->partyCounts[0] ||
                sTradeMenu->partnerCursorPosition < PARTY_SIZE ||
                sTradeMenu->partnerCursorPosition >= PARTY_SIZE + sTradeMenu->partyCounts[1])
            {
                ResetBlockReceivedFlag(0);
                RefusePartnerPosition(0, word, sTradeMenu->partnerCursorPosition);
                return;
            }
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            // The fade is started here, so the follower skips CB_FADE_TO_START_TRADE, the leader's
            // waiting step.
            sTradeMenu->callbackId = CB_WAIT_TO_START_TRADE;
            break;
        case TRADE_WORD_CANCELED:
            PrintTradeMessage(MSG_CANCELED);
            sTradeMenu->callbackId = CB_HANDLE_TRADE_CANCELED;
            break;
        case TRADE_WORD_FRIEND_WANTS:
            PrintTradeMessage(MSG_FRIEND_WANTS_TO_TRADE);
            sTradeMenu->callbackId = CB_HANDLE_TRADE_CANCELED;
            break;
        case TRADE_WORD_BOTH_CANCEL:
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            PrintTradeMessage(MSG_WAITING_FOR_FRIEND);
            sTradeMenu->callbackId = CB_INIT_EXIT_CANCELED_TRADE;
            break;
        }
        ResetBlockReceivedFlag(0);
    }
    // Bit 1 is the follower's own block. It carries no news, and only its flag needs clearing.
    if (status & 2)
        ResetBlockReceivedFlag(1);
}

void CB1_UpdateLink(void)
{
    if (sTradeMenu == nullptr)
        return;
    u8 id = GetMultiplayerId();
    u8 status = GetBlockReceivedStatus();
    if (id == 0)
    {
        if (status)
            Leader_ReadLinkBuffer(status);
        // Reading a block may end in a refusal, so the record and the link are tested again before
        // any decision. This runs even without a new block, because the leader's own ready status
        // is set directly and not through the link.
        if (sTradeMenu != nullptr && !HasLinkErrorOccurred())
            Leader_HandleCommunication();
    }
    else if (status)
    {
        Follower_ReadLinkBuffer(status);
    }
}

// --- Selected-creature display ---

void BufferMovesString(u8 *dest, u8 side, u8 index)
{
    dest[0] = EOS;
    // An egg shows question marks in place of its moves.
    if (sTradeMenu->isEgg[side & 1][index % PARTY_SIZE])
    {
        u8 n = 0;
        for (; n < sizeof(gTradeText_FourQuestionMarks) - 1 && gTradeText_FourQuestionMarks[n] != EOS; n++)
            dest[n] = gTradeText_FourQuestionMarks[n];
        dest[n] = EOS;
        return;
    }
    Critter *critter = &PartyOf(side)[index % PARTY_SIZE];
    u8 *end = dest;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + i, nullptr);
        // An empty slot (0) or an id outside the table adds no name but still gets its newline, so
        // the list keeps one row per slot. One known move followed by three empty slots gives its
        // name and four newlines. The size check stops a name that fills its entry without an end
        // mark.
        for (u8 c = 0; move != 0 && move < MOVES_COUNT && c < sizeof(gMoveNames[0]) && gMoveNames[move][c] != EOS; c++)
            *end++ = gMoveNames[move][c];
        *end++ = CHAR_NEWLINE;
        *end = EOS;
    }
}

// Shows one side's chosen creature over several frames: state 1 clears the list and starts the
// icon moving, 2 waits for it, 3 prints name and moves, 4 prints level and gender. At 0 and 5
// there is nothing to do.
void DrawSelectedCritterScreen(u8 side)
{
    side &= 1;
    u8 state = sTradeMenu->drawSelectedCritterState[side];
    if (state == 0 || state == 5)
        return;
    u8 selected = sTradeMenu->selectedCritterIdx[side];
    u8 party = selected >= PARTY_SIZE;
    u8 index = (u8)(selected % PARTY_SIZE);
    Sprite *icon = IconOf(party, index);
    // The target is the middle between the first two slots, turned from tiles into pixels. If they
    // stood at columns 3 and 10, 13 / 2 gives 6 and the result is 8 * 6 + 14 = 62.
    s16 middleX = (s16)(8 * ((sTradeCritterSpriteCoords[party][0].x + sTradeCritterSpriteCoords[party][1].x) / 2) + 14);
    s16 middleY = (s16)(8 * sTradeCritterSpriteCoords[party][0].y - 12);
    switch (state)
    {
    case 1:
        // All icons of the side are hidden first, and the chosen one is shown again below, so the
        // order matters.
        for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
            IconOf(side, i)->invisible = TRUE;
        for (u8 i = 0; i < PARTY_SIZE; i++)
            ClearWindowTilemap((u8)WIN_NICKNAME(side, i));
        icon->invisible = FALSE;
        icon->data[0] = MOVE_ICON_FRAMES;
        icon->data[2] = middleX;
        icon->data[4] = middleY;
        // The normal callback is stored before the moving one replaces it. State 2 sees its return
        // as the sign that the icon has arrived.
        StoreSpriteCallbackInData6(icon, SpriteCB_CritterIcon);
        icon->callback = Trade_MoveSelectedCritterToTarget;
        CopyToBgTilemapBufferRect(1, sTradePartyBoxTilemap, (u8)(15 * side), 0, 15, 17);
        CopyBgTilemapBufferToVram(1);
        if (party == 0)
        {
            ClearStdWindowAndFrame(WIN_ACTION_MENU, TRUE);
            PrintTradePartnerPartyNicknames();
        }
        sTradeMenu->drawSelectedCritterState[side]++;
        break;
    case 2:
        if (icon->callback == SpriteCB_CritterIcon)
            sTradeMenu->drawSelectedCritterState[side]++;
        break;
    case 3:
    {
        CopyToBgTilemapBufferRect(1, sTradeMovesBoxTilemap, (u8)(15 * party), 0, 15, 17);
        CopyBgTilemapBufferToVram(1);
        // Fixes the icon exactly on its target and drops the offsets, so its final place does not
        // depend on how the movement ended.
        icon->x = middleX;
        icon->y = middleY;
        icon->x2 = 0;
        icon->y2 = 0;
        u8 name[NICKNAME_BUFFER_SIZE];
        u8 nickname[NICKNAME_BUFFER_SIZE];
        GetTradeNickname(party, index, name);
        // Filling the buffer with end marks keeps the name terminated wherever the copy stops.
        memset(nickname, EOS, sizeof(nickname));
        StringCopy_Nickname(nickname, name);
        u8 nameWin = (u8)WIN_SELECTED_NAME(side), movesWin = (u8)WIN_SELECTED_MOVES(side);
        FillWindowPixelBuffer(nameWin, PIXEL_FILL(0));
        AddTextPrinterParameterized(nameWin, 0, nickname, (u8)CenteredX(0, nickname, 80), 4, TEXT_DRAW_AT_ONCE,
                                    nullptr);
        u8 moves[4 * (MOVE_NAME_LENGTH + 2) + TRADE_MENU_TEXT_CAPACITY];
        BufferMovesString(moves, party, index);
        FillWindowPixelBuffer(movesWin, PIXEL_FILL(0));
        AddTextPrinterParameterized(movesWin, 1, moves, 0, 0, TEXT_DRAW_AT_ONCE, nullptr);
        PutWindowTilemap(nameWin);
        CopyWindowToVram(nameWin, COPYWIN_FULL);
        PutWindowTilemap(movesWin);
        CopyWindowToVram(movesWin, COPYWIN_FULL);
        sTradeMenu->drawSelectedCritterState[side]++;
        break;
    }
    case 4:
    {
        const TradeMenuTile &at = sSelectedCritterLevelGenderCoords[side];
        PrintLevelAndGender(party, index, (u8)(at.x + 4), (u8)(at.y + 1), at.x, at.y);
        CopyBgTilemapBufferToVram(1);
        // This brings the state to 5, which CB_PrintIsThisTradeOkay waits for on both sides.
        sTradeMenu->drawSelectedCritterState[side]++;
        break;
    }
    }
}

// --- The running menu ---

void RunTradeMenuCallback(void)
{
    // One handler runs per frame, and it moves on by changing callbackId. CB_IDLE and
    // CB_READY_WAIT have no case: in them the menu waits for CB1_UpdateLink to set the next state.
    switch (sTradeMenu->callbackId)
    {
    case CB_MAIN_MENU:
        CB_ProcessMenuInput();
        break;
    case CB_SELECTED_CRITTER:
        CB_ProcessSelectedCritterInput();
        break;
    case CB_SHOW_CRITTER_SUMMARY:
        CB_ShowTradeCritterSummaryScreen();
        break;
    case CB_CONFIRM_TRADE_PROMPT:
        CB_ProcessConfirmTradeInput();
        break;
    case CB_CANCEL_TRADE_PROMPT:
        CB_ProcessCancelTradeInput();
        break;
    case CB_SET_SELECTED_CRITTERS:
        CB_SetSelectedCritters();
        break;
    case CB_PRINT_IS_THIS_OKAY:
        CB_PrintIsThisTradeOkay();
        break;
    case CB_HANDLE_TRADE_CANCELED:
        CB_HandleTradeCanceled();
        break;
    case CB_FADE_TO_START_TRADE:
        CB_FadeToStartTrade();
        break;
    case CB_WAIT_TO_START_TRADE:
        CB_WaitToStartTrade();
        break;
    case CB_INIT_EXIT_CANCELED_TRADE:
        CB_InitExitCanceledTrade();
        break;
    case CB_EXIT_CANCELED_TRADE:
        CB_ExitCanceledTrade();
        break;
    case CB_START_LINK_TRADE:
        CB_StartLinkTrade();
        break;
    case CB_INIT_CONFIRM_TRADE_PROMPT:
        CB_InitConfirmTradePrompt();
        break;
    case CB_UNUSED_CLOSE_MSG:
        CB_ChooseCritterAfterButtonPress();
        break;
    case CB_WAIT_TO_START_WLX_TRADE:
        CB_WaitToStartWlxTrade();
        break;
    }
}

void CB2_TradeMenu(void)
{
    if (sTradeMenu == nullptr)
        return;
    RunTradeMenuCallback();
    // The state left the screen and freed the record.
    if (sTradeMenu == nullptr)
        return;
    DoQueuedActions();
    // Side 0 goes first. Its opening step prints the partner's names again, and side 1's opening
    // step then clears those windows.
    DrawSelectedCritterScreen(0);
    DrawSelectedCritterScreen(1);
    // The two backgrounds drift in opposite directions, one pixel per frame.
    SetGpuReg(REG_OFFSET_BG2HOFS, sTradeMenu->bg2hofs++);
    SetGpuReg(REG_OFFSET_BG3HOFS, sTradeMenu->bg3hofs--);
    RunTextPrinters();
    RunTasks();
    // Sprites are moved before the OAM buffer is built, so the buffer holds this frame's
    // positions.
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}
