// The cable club: the link-up specials and their task chain (open the link,
// wait for partners, confirm the count, exchange the players' records and
// trainer cards), the link rooms' seats and re-linking, the hand-over to a
// link battle or the trade menu, and the return from a link battle.
#include "link/cable_club.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_records.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "critter/critter_gfx.h"
#include "field/field_weather.h"
#include "frontend/save_dialog.h"
#include "frontend/trainer_card.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "link/wireless.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_activity.h"
#include "overworld/cable_club.h"
#include "overworld/overworld.h"
#include "pc_net.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_critter_util.h"
#include "script/trainer_fan_club.h"
#include "system/main.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u8, CableClub_Text_AwaitingLinkupBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CableClub_Text_WhenAllPlayersReadyAConfirmBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CableClub_Text_StartLinkWithXPlayersAConfirmBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_DATA(u8, CableClub_Text_PleaseWaitBCancel, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NumPlayerLink, CABLE_CLUB_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BronzeCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_DATA(u8, gText_CopperCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_DATA(u8, gText_SilverCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_DATA(u8, gText_GoldCard, CARD_COLOR_NAME_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_LinkPlayerCount, 1);

// Kept from the link-up so that it can still be read after a wired battle, for which the link was
// closed.
u8 gLocalLinkPlayerId;

// Indexed with stars - 1, so one star is bronze and four are gold. No stars has no entry.
static const u8 *const sTrainerCardColorNames[TRAINER_CARD_MAX_STARS] = {
    gText_BronzeCard,
    gText_CopperCard,
    gText_SilverCard,
    gText_GoldCard,
};

#define LINKUP_TASK_PRIORITY 80
#define SE_LINK_MASTER 21
#define SE_LINK_MEMBER 22
#define SE_LINK_CONFIRM 5
// In runs of Task_LinkupConfirm, about ten seconds at 60 frames a second.
#define LINKUP_CONFIRM_TIMEOUT 600
#define RELINK_TIMEOUT 300
// Bit 6 of SIOCNT, the error flag in multiplayer mode.
#define SIO_ERROR 0x0040
#define SONG_LINK_BATTLE_ODD 265
#define SONG_LINK_BATTLE_EVEN 266
#define LINK_BATTLE_OPPONENT 0x800
// Game versions 1 and 2: the older sister editions.
#define VERSION_OLD_SISTER_1 1
#define VERSION_OLD_SISTER_2 2
// How much of a card the other editions fill.
#define CARD_SHARED_SIZE 56

// These words belong to the link-up task and last while its function changes from step to step.
// The re-link tasks also count in tTimer, each in its own task's data.
#define tTimer data[0]
#define tMinPlayers data[1]
#define tMaxPlayers data[2]
// The count now on screen, or 0 to force the next display.
#define tShownCount data[3]
#define tTimeout data[4]
#define tWindowId data[5]

// --- Player-count window ---

static void ClearLinkPlayerCountWindow(u8 windowId)
{
    // The window may never have been made, so the helpers here accept WINDOW_NONE and do nothing.
    if (windowId == WINDOW_NONE)
        return;
    ClearStdWindowAndFrame(windowId, TRUE);
}

// The window goes with the task, whichever way the link-up ends.
static void RemoveLinkPlayerCountWindow(u8 taskId)
{
    u8 windowId = (u8)gTasks[taskId].tWindowId;
    if (windowId == WINDOW_NONE)
        return;
    ClearLinkPlayerCountWindow(windowId);
    RemoveWindow(windowId);
    // Makes a second call harmless, since the id could by then belong to another window.
    gTasks[taskId].tWindowId = WINDOW_NONE;
}

// One digit is enough for the count. It must be in gStringVar1 before the text is expanded, and
// that expansion is bounded by the size of gStringVar4.
static void PrintNumPlayersInLink(u8 windowId, u8 count)
{
    if (windowId == WINDOW_NONE)
        return;
    ConvertIntToDecimalStringN(gStringVar1, count, STR_CONV_MODE_LEFT_ALIGN, 1);
    DrawStdWindowFrame(windowId, FALSE);
    StringExpandPlaceholdersN(gStringVar4, sizeof(gStringVar4), gText_NumPlayerLink);
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gStringVar4, 0, 1, 0xFF, nullptr);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

// Redraws only when the count changes. Going from 1 to 2 prints the window, and falling back from
// 2 to 1 clears it.
static void UpdateLinkPlayerCountDisplay(u8 taskId, u8 count)
{
    s16 *data = gTasks[taskId].data;
    if (count == tShownCount)
        return;
    if (count < 2)
        ClearLinkPlayerCountWindow((u8)tWindowId);
    else
        PrintNumPlayersInLink((u8)tWindowId, count);
    tShownCount = count;
}

// --- Checks ---

static u8 ExchangeDataAndGetLinkupStatus(u8 minPlayers, u8 maxPlayers)
{
    // Turns the link's exchange status into the result code that the script reads.
    switch (GetLinkPlayerDataExchangeStatusTimed(minPlayers, maxPlayers))
    {
    case EXCHANGE_COMPLETE:
        return LINKUP_SUCCESS;
    case EXCHANGE_DIFF_SELECTIONS:
        return LINKUP_DIFF_SELECTIONS;
    case EXCHANGE_PLAYER_NOT_READY:
        return LINKUP_PLAYER_NOT_READY;
    case EXCHANGE_PARTNER_NOT_READY:
        return LINKUP_PARTNER_NOT_READY;
    case EXCHANGE_WRONG_NUM_PLAYERS:
        // Leaves the actual number of players in gStringVar1 for a text that names it.
        ConvertIntToDecimalStringN(gStringVar1, GetLinkPlayerCount_2(), STR_CONV_MODE_LEFT_ALIGN, 1);
        return LINKUP_WRONG_NUM_PLAYERS;
    // Any other status counts as still going on, so the callers ask again on their next run.
    default:
        return LINKUP_ONGOING;
    }
}

// B before the players are confirmed, even once the connection stands.
static bool8 CheckLinkCanceledBeforeConnection(u8 taskId)
{
    if (!(gMain.newKeys & B_BUTTON))
        return FALSE;
    // The link type is dropped at once, while the result and the clean-up are left to
    // Task_LinkupFailed on the task's next run.
    gLinkType = 0;
    gTasks[taskId].func = Task_LinkupFailed;
    return TRUE;
}

// B while the connection is not yet established.
static bool8 CheckLinkCanceled(u8 taskId)
{
    // Once the connection stands, B no longer ends the link-up through this check.
    if (!(gMain.newKeys & B_BUTTON) || IsLinkConnectionEstablished())
        return FALSE;
    gLinkType = 0;
    gTasks[taskId].func = Task_LinkupFailed;
    return TRUE;
}

// Like the other checks, it redirects the task itself and returns TRUE. The caller must then
// return at once, or it could overwrite the new function.
static bool8 CheckLinkErrored(u8 taskId)
{
    if (!HasLinkErrorOccurred())
        return FALSE;
    gTasks[taskId].func = Task_LinkupConnectionError;
    return TRUE;
}

// Looks at the serial error bit as well as the link's own error state, for the steps in which the
// leader waits for players.
static bool8 CheckSioErrored(u8 taskId)
{
    if (!(PC_REG16(REG_OFFSET_SIOCNT) & SIO_ERROR) && !HasLinkErrorOccurred())
        return FALSE;
    gTasks[taskId].func = Task_LinkupConnectionError;
    return TRUE;
}

// Allows 600 runs; the 601st ends in a connection error.
static bool8 TryLinkTimeout(u8 taskId)
{
    if (++gTasks[taskId].tTimeout <= LINKUP_CONFIRM_TIMEOUT)
        return FALSE;
    gTasks[taskId].func = Task_LinkupConnectionError;
    return TRUE;
}

// Searches the connected players and stops at the first one with either of the two old versions.
bool8 AnyConnectedPartnersPlayingPLM(void)
{
    u8 count = GetLinkPlayerCount_2();
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
    {
        u8 version = (u8)gLinkPlayers[i].version;
        if (version == VERSION_OLD_SISTER_1 || version == VERSION_OLD_SISTER_2)
            return TRUE;
    }
    return FALSE;
}

// --- Link-up ---

static bool8 LinkupTaskRuns(void)
{
    // Each step replaces the function of the same task, so looking for the first step alone would
    // miss a link-up under way. A new step has to be added here too.
    static const TaskFunc kSteps[] = {
        Task_LinkupStart,
        Task_LinkupAwaitConnection,
        Task_LinkupConfirmWhenReady,
        Task_LinkupAwaitConfirmation,
        Task_LinkupTryConfirmation,
        Task_LinkupConfirm,
        Task_LinkupExchangeDataWithLeader,
        Task_LinkupCheckStatusAfterConfirm,
        Task_LinkupAwaitTrainerCardData,
        Task_StopLinkup,
        Task_LinkupFailed,
        Task_LinkupConnectionError,
    };
    for (TaskFunc step : kSteps)
        if (FuncIsActiveTask(step))
            return TRUE;
    return FALSE;
}

// Starts the chain, or does nothing if one is running or no task is free. The player limits travel
// in the task's data to the data exchange.
static void CreateLinkupTask(u8 minPlayers, u8 maxPlayers)
{
    if (LinkupTaskRuns())
        return;
    u8 taskId = CreateTask(Task_LinkupStart, LINKUP_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return;
    gTasks[taskId].tMinPlayers = minPlayers;
    gTasks[taskId].tMaxPlayers = maxPlayers;
    // Set before the first step runs, so that the clean-up knows no window exists yet.
    gTasks[taskId].tWindowId = WINDOW_NONE;
}

// The first run opens the link and resets the player records. The following runs only count, and
// the one that finds tTimer at 10 moves on, which gives the link time to start.
void Task_LinkupStart(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tTimer == 0)
    {
        OpenLinkTimed();
        ResetLinkPlayerCount();
        ResetLinkPlayers();
        u16 windowId = AddWindow(sWindowTemplate_LinkPlayerCount);
        // An id at or above WINDOW_NONE means no window was added. The link-up then goes on
        // without the count display.
        tWindowId = (s16)(windowId < WINDOW_NONE ? windowId : WINDOW_NONE);
    }
    else if (tTimer > 9)
    {
        gTasks[taskId].func = Task_LinkupAwaitConnection;
    }
    tTimer++;
}

// Waits for a second player, then splits the roles: the master goes on to confirm the group, the
// others to wait for its data exchange.
void Task_LinkupAwaitConnection(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // From here on the chain's own checks deal with errors. Task_LinkupAwaitTrainerCardData turns
    // the suppression off again.
    if (IsLinkConnectionEstablished())
        SetSuppressLinkErrorMessage(TRUE);
    if (CheckLinkCanceledBeforeConnection(taskId))
        return;
    if (GetLinkPlayerCount_2() < 2)
        return;
    tShownCount = 0;
    if (IsLinkMaster())
    {
        PlaySE(SE_LINK_MASTER);
        ShowFieldAutoScrollMessage(CableClub_Text_WhenAllPlayersReadyAConfirmBCancel);
        gTasks[taskId].func = Task_LinkupConfirmWhenReady;
    }
    else
    {
        PlaySE(SE_LINK_MEMBER);
        ShowFieldAutoScrollMessage(CableClub_Text_AwaitingLinkupBCancel);
        gTasks[taskId].func = Task_LinkupExchangeDataWithLeader;
    }
}

// Waits for the message to finish. Task_LinkupTryConfirmation comes back here when the group
// changes or B is held.
void Task_LinkupConfirmWhenReady(u8 taskId)
{
    if (CheckLinkCanceled(taskId) || CheckSioErrored(taskId) || CheckLinkErrored(taskId))
        return;
    if (!IsFieldMessageBoxHidden())
        return;
    // The count window may have been cleared before the start question. Zero makes the next
    // display print it again even if the count is the same.
    gTasks[taskId].tShownCount = 0;
    gTasks[taskId].func = Task_LinkupAwaitConfirmation;
}

// Shows the current count and waits for the leader to accept it with A. Over the PC network no
// press is needed, only enough players.
void Task_LinkupAwaitConfirmation(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (CheckLinkCanceled(taskId) || CheckSioErrored(taskId) || CheckLinkErrored(taskId))
        return;
    u8 count = GetLinkPlayerCount_2();
    UpdateLinkPlayerCountDisplay(taskId, count);
    if (!((gMain.newKeys & A_BUTTON) || PcNetLinkActive()) || count < tMinPlayers)
        return;
    // The later steps compare the live count with this saved one to notice players who join or
    // leave.
    SaveLinkPlayers(count);
    ClearLinkPlayerCountWindow((u8)tWindowId);
    ConvertIntToDecimalStringN(gStringVar1, count, STR_CONV_MODE_LEFT_ALIGN, 1);
    ShowFieldAutoScrollMessage(CableClub_Text_StartLinkWithXPlayersAConfirmBCancel);
    gTasks[taskId].func = Task_LinkupTryConfirmation;
}

// Asks again once the message is over. A changed count or a held B returns to the waiting message;
// a held A, or the PC network, confirms.
void Task_LinkupTryConfirmation(u8 taskId)
{
    if (CheckLinkCanceled(taskId) || CheckSioErrored(taskId) || CheckLinkErrored(taskId))
        return;
    if (!IsFieldMessageBoxHidden())
        return;
    if (GetSavedPlayerCount() != GetLinkPlayerCount_2() || (gMain.heldKeys & B_BUTTON))
    {
        ShowFieldAutoScrollMessage(CableClub_Text_WhenAllPlayersReadyAConfirmBCancel);
        gTasks[taskId].func = Task_LinkupConfirmWhenReady;
    }
    else if ((gMain.heldKeys & A_BUTTON) || PcNetLinkActive())
    {
        PlaySE(SE_LINK_CONFIRM);
        // The link is told to advance before Task_LinkupConfirm starts asking for the exchange's
        // result.
        CheckShouldAdvanceLinkState();
        gTasks[taskId].func = Task_LinkupConfirm;
    }
}

// B does not cancel here any more. The step ends with a result, an error, the timeout or a changed
// player count.
void Task_LinkupConfirm(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (CheckLinkErrored(taskId) || TryLinkTimeout(taskId))
        return;
    if (GetLinkPlayerCount_2() != GetSavedPlayerCount())
    {
        gTasks[taskId].func = Task_LinkupConnectionError;
        return;
    }
    // The result is kept in the script variable, from which the next steps choose their way and
    // which the script reads at the end.
    gSpecialVar_Result = ExchangeDataAndGetLinkupStatus((u8)tMinPlayers, (u8)tMaxPlayers);
    if (gSpecialVar_Result != LINKUP_ONGOING)
        gTasks[taskId].func = Task_LinkupCheckStatusAfterConfirm;
}

// The players agreed: the room's players spawn from these, and this
// player's card waits in the send buffer for the leader's request.
static void FinishLinkup(void)
{
    // Runs once on each side when the exchange has succeeded. The count, the own id and the saved
    // records are what the room and the return from battle rely on later.
    gFieldLinkPlayerCount = GetLinkPlayerCount_2();
    gLocalLinkPlayerId = GetMultiplayerId();
    SaveLinkPlayers(gFieldLinkPlayerCount);
    TrainerCard card;
    TrainerCard_GenerateCardForLinkPlayer(&card);
    // Clears the whole buffer first, so that nothing from an earlier block follows the card.
    memset(gBlockSendBuffer, 0, sizeof(gBlockSendBuffer));
    memcpy(gBlockSendBuffer, &card, sizeof(card));
}

// The members' side of the exchange. It has no timeout of its own, because the leader may take
// long to confirm, but B cancels until the connection stands.
void Task_LinkupExchangeDataWithLeader(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (CheckLinkCanceled(taskId))
        return;
    if (CheckLinkErrored(taskId))
        return;
    gSpecialVar_Result = ExchangeDataAndGetLinkupStatus((u8)tMinPlayers, (u8)tMaxPlayers);
    switch (gSpecialVar_Result)
    {
    case LINKUP_ONGOING:
        return;
    // Here the link is closed through its callback, while the two cases for a player who is not
    // ready close it directly.
    case LINKUP_DIFF_SELECTIONS:
    case LINKUP_WRONG_NUM_PLAYERS:
        SetCloseLinkCallback();
        break;
    case LINKUP_PLAYER_NOT_READY:
    case LINKUP_PARTNER_NOT_READY:
        CloseLink();
        break;
    // Success is what remains. The card must be in the send buffer before this step waits for the
    // others.
    default:
        FinishLinkup();
        gTasks[taskId].func = Task_LinkupAwaitTrainerCardData;
        return;
    }
    // Reached only by the failed results. Task_StopLinkup waits for the link to close and leaves
    // the result for the script.
    HideFieldMessageBox();
    gTasks[taskId].func = Task_StopLinkup;
}

// The leader's side after the exchange. On success it requests everybody's card, and otherwise
// closes the link in the way that suits the result.
void Task_LinkupCheckStatusAfterConfirm(u8 taskId)
{
    if (CheckLinkErrored(taskId))
        return;
    switch (gSpecialVar_Result)
    {
    case LINKUP_WRONG_NUM_PLAYERS:
        // With an older sister edition among the players the link closes at once.
        if (AnyConnectedPartnersPlayingPLM())
            CloseLink();
        else
            SetCloseLinkCallback();
        break;
    case LINKUP_DIFF_SELECTIONS:
        SetCloseLinkCallback();
        break;
    case LINKUP_PLAYER_NOT_READY:
    case LINKUP_PARTNER_NOT_READY:
        CloseLink();
        break;
    default:
        // A request refused while a link callback runs is tried again.
        if (!SendBlockRequest(BLOCK_REQ_SIZE_100))
            return;
        // Comes after the accepted request, so repeated tries do not prepare the card again and
        // again.
        FinishLinkup();
        gTasks[taskId].func = Task_LinkupAwaitTrainerCardData;
        return;
    }
    HideFieldMessageBox();
    gTasks[taskId].func = Task_StopLinkup;
}

// A received card: the whole record from this game's editions, else the
// part the others fill with their version; stars beyond the last colour
// count as none and the name ends inside its field.
static void CopyReceivedTrainerCard(u8 player)
{
    TrainerCard *card = &gTrainerCards[player];
    u8 version = (u8)gLinkPlayers[player].version;
    // A card from another edition fills only the first 56 bytes, so the rest must start as zero.
    memset(card, 0, sizeof(*card));
    if (version == VERSION_CARD_FIRST || version == VERSION_CARD_SECOND)
    {
        memcpy(card, gBlockRecvBuffer[player], sizeof(*card));
    }
    else
    {
        memcpy(card, gBlockRecvBuffer[player], CARD_SHARED_SIZE);
        // The version is taken from the link record instead of the bytes received.
        card->version = version;
    }
    if (card->plmo.stars > TRAINER_CARD_MAX_STARS)
        card->plmo.stars = 0;
    card->plmo.playerName[TRAINER_CARD_NAME_LENGTH - 1] = EOS;
}

// Both roles end here and wait until every saved player's block has arrived.
void Task_LinkupAwaitTrainerCardData(u8 taskId)
{
    if (CheckLinkErrored(taskId))
        return;
    // One bit for each player: with two players the status must be exactly binary 11, which is 3.
    if (GetBlockReceivedStatus() != GetSavedLinkPlayerCountAsBitFlags())
        return;
    // Bounded by the card array as well as by the saved count.
    for (u8 i = 0; i < GetSavedPlayerCount() && i < TRAINER_CARD_COUNT; i++)
        CopyReceivedTrainerCard(i);
    SetSuppressLinkErrorMessage(FALSE);
    // The blocks have been copied by now, so the flags can be cleared for the next transfer.
    ResetBlockReceivedFlags();
    HideFieldMessageBox();
    // On success the link stays open and the script goes on. Any other result closes it first and
    // resumes the script from Task_StopLinkup.
    if (gSpecialVar_Result == LINKUP_SUCCESS)
    {
        RemoveLinkPlayerCountWindow(taskId);
        ScriptContext_Enable();
        DestroyTask(taskId);
    }
    else
    {
        SetCloseLinkCallback();
        gTasks[taskId].func = Task_StopLinkup;
    }
}

// The script must not continue while the link is still closing, so this waits until the remote
// players are gone.
void Task_StopLinkup(u8 taskId)
{
    if (gReceivedRemoteLinkPlayers)
        return;
    RemoveLinkPlayerCountWindow(taskId);
    ScriptContext_Enable();
    DestroyTask(taskId);
}

// The common end for a cancel or an error. It replaces whatever result an earlier step had stored,
// then lets the script go on.
static void EndLinkup(u8 taskId, u16 result)
{
    gSpecialVar_Result = result;
    RemoveLinkPlayerCountWindow(taskId);
    HideFieldMessageBox();
    ScriptContext_Enable();
    DestroyTask(taskId);
}

void Task_LinkupFailed(u8 taskId)
{
    EndLinkup(taskId, LINKUP_FAILED);
}

void Task_LinkupConnectionError(u8 taskId)
{
    EndLinkup(taskId, LINKUP_CONNECTION_ERROR);
}

// --- Specials ---

u16 TryBattleLinkup(void)
{
    // Two players unless the script asked for a multi battle, which needs exactly four. An unknown
    // room value leaves gLinkType as it was.
    u8 minPlayers = 2, maxPlayers = 2;
    switch (gSpecialVar_0x8004)
    {
    case USING_SINGLE_BATTLE:
        gLinkType = LINKTYPE_SINGLE_BATTLE;
        break;
    case USING_DOUBLE_BATTLE:
        gLinkType = LINKTYPE_DOUBLE_BATTLE;
        break;
    case USING_MULTI_BATTLE:
        gLinkType = LINKTYPE_MULTI_BATTLE;
        minPlayers = maxPlayers = 4;
        break;
    }
    CreateLinkupTask(minPlayers, maxPlayers);
    return 0;
}

u16 TryTradeLinkup(void)
{
    gBattleTypeFlags = 0;
    gLinkType = LINKTYPE_TRADE_CONNECTING;
    CreateLinkupTask(2, 2);
    return 0;
}

// The only link-up here with a range: two to four players may take part.
u16 TryRecordMixLinkup(void)
{
    gBattleTypeFlags = 0;
    gSpecialVar_Result = 0;
    gLinkType = LINKTYPE_RECORD_MIX;
    CreateLinkupTask(2, 4);
    return 0;
}

// Takes exactly four players.
u16 TryContestLinkup(void)
{
    gBattleTypeFlags = 0;
    gLinkType = LINKTYPE_CONTEST;
    CreateLinkupTask(4, 4);
    return 0;
}

u16 CleanupLinkRoomState(void)
{
    if (gSpecialVar_0x8004 == USING_SINGLE_BATTLE || gSpecialVar_0x8004 == USING_DOUBLE_BATTLE ||
        gSpecialVar_0x8004 == USING_MULTI_BATTLE)
    {
        // The party is loaded back because a battle may have changed it; for a multi battle it was
        // cut down to three.
        LoadPlayerParty();
        SavePlayerBag();
    }
    SetWarpDestinationToDynamicWarp(0x7F);
    return 0;
}

u16 ExitLinkRoom(void)
{
    QueueExitLinkRoomKey();
    return 0;
}

// The seat task runs first and turns into the chosen battle start when the partners are ready. The
// wired start closes the link, the wireless one keeps it.
u16 EnterDuelhallPlayerSpot(void)
{
    gLinkType = LINKTYPE_BATTLE_IN_ROOM;
    CreateTask_EnterCableClubSeat(gWirelessCommType ? Task_StartWirelessCableClubBattle
                                                    : Task_StartWiredCableClubBattle);
    return 0;
}

// The same seat, followed by a trade start instead of a battle.
u16 EnterTradeSeat(void)
{
    CreateTask_EnterCableClubSeat(gWirelessCommType ? Task_StartWirelessTrade : Task_StartWiredTrade);
    return 0;
}

u16 StartWiredCableClubTrade(void)
{
    CreateTask_StartWiredTrade();
    return 0;
}

u16 CableClub_AskSaveTheGame(void)
{
    return Field_AskSaveTheGame();
}

// The player was put in 0x8006 by GetSeeingLinkPlayerCardMsg. The script continues when the card
// is closed.
u16 Script_ShowLinkTrainerCard(void)
{
    ShowTrainerCardInLink((u8)gSpecialVar_0x8006, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    return 0;
}

// --- Link rooms: re-linking ---

#define RELINK_START_FRAMES 10

// Links again inside a room, with the type that fits the room. Returns the task's id, or -1 if a
// re-link is already running or no task is free.
s8 CreateTask_ReestablishCableClubLink(void)
{
    if (FuncIsActiveTask(Task_ReestablishLink) || FuncIsActiveTask(Task_ReestablishLinkAwaitConnection) ||
        FuncIsActiveTask(Task_ReestablishLinkLeader) || FuncIsActiveTask(Task_ReestablishLinkAwaitConfirmation))
        return -1;
    switch (gSpecialVar_0x8004)
    {
    case USING_SINGLE_BATTLE:
        gLinkType = LINKTYPE_SINGLE_BATTLE;
        break;
    case USING_DOUBLE_BATTLE:
        gLinkType = LINKTYPE_DOUBLE_BATTLE;
        break;
    case USING_TRADE_CENTER:
        gLinkType = LINKTYPE_TRADE_ROOM;
        break;
    case USING_RECORD_CORNER:
        gLinkType = LINKTYPE_RECORD_MIX_ROOM;
        break;
    case USING_MULTI_BATTLE:
        gLinkType = LINKTYPE_MULTI_BATTLE;
        break;
    }
    u8 taskId = CreateTask(Task_ReestablishLink, LINKUP_TASK_PRIORITY);
    return taskId == TASK_NONE ? -1 : (s8)taskId;
}

// The first run opens the link and starts a second task that watches for a partner who never
// appears. The run that finds tTimer at 10 moves on.
void Task_ReestablishLink(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tTimer == 0)
    {
        OpenLink();
        ResetLinkPlayers();
        CreateTask(Task_WaitForLinkPlayerConnection, 1);
    }
    if (tTimer++ >= RELINK_START_FRAMES)
        gTasks[taskId].func = Task_ReestablishLinkAwaitConnection;
}

void Task_ReestablishLinkAwaitConnection(u8 taskId)
{
    if (GetLinkPlayerCount_2() < 2)
        return;
    // Both ways end in Task_ReestablishLinkAwaitConfirmation; the master first waits for the whole
    // group.
    gTasks[taskId].func = IsLinkMaster() ? Task_ReestablishLinkLeader : Task_ReestablishLinkAwaitConfirmation;
}

// Holds the link back until as many players are connected as were saved at the first link-up.
void Task_ReestablishLinkLeader(u8 taskId)
{
    if (GetSavedPlayerCount() != GetLinkPlayerCount_2())
        return;
    CheckShouldAdvanceLinkState();
    gTasks[taskId].func = Task_ReestablishLinkAwaitConfirmation;
}

// Needs both the remote players and their finished records. The records are compared with the
// saved ones before any keys are sent to the others.
void Task_ReestablishLinkAwaitConfirmation(u8 taskId)
{
    if (!gReceivedRemoteLinkPlayers || !IsLinkPlayerDataExchangeComplete())
        return;
    CheckLinkPlayersMatchSaved();
    StartSendingKeysToLink();
    DestroyTask(taskId);
}

// A watchdog beside the re-link chain. It ends quietly when the players arrive, but after 300 runs
// without them it closes the link and shows the link error screen.
void Task_WaitForLinkPlayerConnection(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gReceivedRemoteLinkPlayers)
    {
        DestroyTask(taskId);
        return;
    }
    if (++tTimer > RELINK_TIMEOUT)
    {
        CloseLink();
        SetMainCallback2(CB2_LinkError);
        DestroyTask(taskId);
    }
}

// Puts the player's name in gStringVar1 and, for a card with stars, its colour in gStringVar2.
// TRUE means that both are set. A card without stars returns FALSE with only the name filled in.
bool8 GetSeeingLinkPlayerCardMsg(u8 linkPlayerId)
{
    // Stored even for a bad id, as Script_ShowLinkTrainerCard reads it from here.
    gSpecialVar_0x8006 = linkPlayerId;
    if (linkPlayerId >= MAX_LINK_PLAYERS)
    {
        gStringVar1[0] = EOS;
        return FALSE;
    }
    const u8 *name = gLinkPlayers[linkPlayerId].name;
    // The bounds of both the target and the name field apply, so a name without an EOS cannot run
    // on.
    u32 len = StringAppendBounded(gStringVar1, 0, sizeof(gStringVar1) - 1, name, sizeof(gLinkPlayers[0].name));
    gStringVar1[len] = EOS;
    u8 stars = GetTrainerCardStars(linkPlayerId);
    // Stars outside 1 to 4 have no colour name and would index outside the table.
    if (stars == 0 || stars > TRAINER_CARD_MAX_STARS)
        return FALSE;
    len = StringAppendBounded(gStringVar2, 0, sizeof(gStringVar2) - 1, sTrainerCardColorNames[stars - 1],
                              CARD_COLOR_NAME_CAPACITY);
    gStringVar2[len] = EOS;
    return TRUE;
}

// --- Seats ---

#define tSeatState data[0]

// The seat with no activity of its own: the script goes on once all sit.
static void Task_SeatedResumeScript(u8 taskId)
{
    ScriptContext_Enable();
    DestroyTask(taskId);
}

// Keeps the follow-up with the task, so that the same task becomes the battle, the trade or the
// resumed script once all are seated.
void CreateTask_EnterCableClubSeat(TaskFunc followupFunc)
{
    u8 taskId = CreateTask(Task_EnterCableClubSeat, LINKUP_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return;
    SetTaskFuncWithFollowupFunc(taskId, Task_EnterCableClubSeat, followupFunc);
}

void CreateTask_EnterCableClubSeatNoFollowup(void)
{
    CreateTask_EnterCableClubSeat(Task_SeatedResumeScript);
}

// Shows the waiting message, takes the seat, then asks on each run whether the partners are ready.
// Success turns the task into its follow-up, and failure gives control back to the script.
void Task_EnterCableClubSeat(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tSeatState)
    {
    case 0:
        ShowFieldMessage(CableClub_Text_PleaseWaitBCancel);
        tSeatState = 1;
        break;
    case 1:
        if (IsFieldMessageBoxHidden())
        {
            // Done only after the message has finished, so the partners see the seat as taken from
            // then on.
            SetInCableClubSeat();
            SetLocalLinkPlayerId((u8)gSpecialVar_0x8005);
            tSeatState = 2;
        }
        break;
    case 2:
        // Any other answer means that somebody is still missing, and the task stays in this state.
        switch (GetCableClubPartnersReady())
        {
        case CABLE_SEAT_SUCCESS:
            HideFieldMessageBox();
            // The follow-up counts its own state in the same data word and must start at 0. Left
            // at 2, a battle start would skip its fade.
            tSeatState = 0;
            SetStartedCableClubActivity();
            SwitchTaskToFollowupFunc(taskId);
            break;
        case CABLE_SEAT_FAILED:
            tSeatState = 3;
            break;
        }
        break;
    case 3:
        SetLinkWaitingForScript();
        EraseFieldMessageBox(TRUE);
        DestroyTask(taskId);
        ScriptContext_Enable();
        break;
    }
}

#undef tSeatState

// --- Battle start ---

#define tState data[0]
// Counts the pause before the battle, and is separate from the word that the seat task used.
#define tDelay data[1]
#define BATTLE_START_DELAY 20

// The music, the battle's kind and the hand-over; the link is closed or
// past its standby barrier.
static void StartCableClubBattle(u8 taskId)
{
    // Every player looks at the id of player 0, so all of them choose the same song: an odd id
    // gives 265, an even one 266.
    PlayMapChosenOrBattleBGM((gLinkPlayers[0].trainerId & 1) ? SONG_LINK_BATTLE_ODD : SONG_LINK_BATTLE_EVEN);
    switch (gSpecialVar_0x8004)
    {
    case USING_SINGLE_BATTLE:
        gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
        break;
    case USING_DOUBLE_BATTLE:
        gBattleTypeFlags = BATTLE_TYPE_DOUBLE | BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
        break;
    case USING_MULTI_BATTLE:
        // Each player brings three critters to a multi battle. CB2_ReturnFromCableClubBattle loads
        // the full party again.
        ReducePlayerPartyToThree();
        gBattleTypeFlags = BATTLE_TYPE_DOUBLE | BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER | BATTLE_TYPE_MULTI;
        break;
    }
    CleanupOverworldWindowsAndTilemaps();
    gTrainerBattleOpponent_A = LINK_BATTLE_OPPONENT;
    SetMainCallback2(CB2_InitBattle);
    // Where the battle goes when it ends.
    gMain.savedCallback = CB2_ReturnFromCableClubBattle;
    DestroyTask(taskId);
}

// Fades out, pauses, closes the link and waits until the remote players are gone before the battle
// begins. The battle thus does not start on the room's old connection.
void Task_StartWiredCableClubBattle(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        FadeScreen(FADE_TO_BLACK, 0);
        gLinkType = LINKTYPE_BATTLE_IN_ROOM;
        ClearLinkCallback_2();
        tState = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
            tState = 2;
        break;
    case 2:
        // Moves on at the 21st run.
        if (++tDelay > BATTLE_START_DELAY)
            tState = 3;
        break;
    case 3:
        SetCloseLinkCallback();
        tState = 4;
        break;
    case 4:
        if (!gReceivedRemoteLinkPlayers)
            tState = 5;
        break;
    case 5:
        StartCableClubBattle(taskId);
        break;
    }
}

// Keeps the link open, so it needs a different order: fade, exchange the player records again,
// pause, and meet the others at a standby point.
void Task_StartWirelessCableClubBattle(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        FadeScreen(FADE_TO_BLACK, 0);
        gLinkType = LINKTYPE_BATTLE_IN_ROOM;
        ClearLinkCallback_2();
        tState = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
            tState = 2;
        break;
    case 2:
        // A send that is refused is tried again on the next run.
        if (SendBlock(0, &gLocalLinkPlayer, sizeof(gLocalLinkPlayer)))
            tState = 3;
        break;
    case 3:
        // Copies nothing until the blocks of all players are there.
        if (GetBlockReceivedStatus() != GetLinkPlayerCountAsBitFlags())
            break;
        for (u8 i = 0; i < GetLinkPlayerCount() && i < MAX_LINK_PLAYERS; i++)
        {
            // The raw record comes first and its name is converted in place. The flag is cleared
            // last, when the buffer is no longer needed.
            memcpy(&gLinkPlayers[i], gBlockRecvBuffer[i], sizeof(LinkPlayer));
            ConvertLinkPlayerName(&gLinkPlayers[i]);
            ResetBlockReceivedFlag(i);
        }
        tState = 4;
        break;
    case 4:
        if (++tDelay > BATTLE_START_DELAY)
        {
            // Standby makes the players wait for each other, where the wired start closes the
            // link.
            SetLinkStandbyCallback();
            tState = 5;
        }
        break;
    case 5:
        if (IsLinkTaskFinished())
            tState = 6;
        break;
    case 6:
        // The records just received have overwritten this field, so the type is set again for the
        // battle.
        gLinkPlayers[0].linkType = LINKTYPE_BATTLE_IN_ROOM;
        StartCableClubBattle(taskId);
        break;
    }
}

// --- Trade start ---

void CreateTask_StartWiredTrade(void)
{
    // Starts the trade without the seat task, so a script can open it directly.
    CreateTask(Task_StartWiredTrade, LINKUP_TASK_PRIORITY);
}

// The two trade starts differ only in the link's calls: how its callback is
// cleared, how it is closed or stood by, and when that is done; then the
// trade menu opens.
struct TradeStartLink
{
    void (*clearCallback)(void);
    // Called once, after the fade. Despite its name the wireless row puts a standby here and keeps
    // the link open.
    void (*closeCallback)(void);
    // Asked on each run until it returns TRUE.
    bool8 (*done)(void);
    void (*openTradeMenu)(void);
};

// The wired sign that the link has closed.
static bool8 RemotePlayersGone(void)
{
    return !gReceivedRemoteLinkPlayers;
}

static void OpenTradeMenuNow(void)
{
    SetMainCallback2(CB2_StartCreateTradeMenu);
}

// The wired trade closes the room's link and sets the menu's callback directly.
static const TradeStartLink sWiredTradeStart = {ClearLinkCallback_2, SetCloseLinkCallback, RemotePlayersGone,
                                                OpenTradeMenuNow};
// The wireless room opens the menu from a task, as the union room does.
static const TradeStartLink sWirelessTradeStart = {ClearLinkWlxCallback, SetLinkStandbyCallback, IsLinkTaskFinished,
                                                   CreateTask_CreateTradeMenu};

// Runs the four steps for both kinds of link. It fades first, then closes or stands by, and opens
// the menu only when the link reports that it is done.
static void RunTradeStart(u8 taskId, const TradeStartLink &link)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
        LockPlayerFieldControls();
        FadeScreen(FADE_TO_BLACK, 0);
        link.clearCallback();
        tState = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
            tState = 2;
        break;
    case 2:
        // Clears both sides' choices from an earlier trade before the menu opens.
        gSelectedTradeCritterPositions[0] = 0;
        gSelectedTradeCritterPositions[1] = 0;
        sq4MPlayAllStop();
        link.closeCallback();
        tState = 3;
        break;
    case 3:
        if (link.done())
        {
            link.openTradeMenu();
            // Ending the task here makes sure the menu is opened only once.
            DestroyTask(taskId);
        }
        break;
    }
}

void Task_StartWiredTrade(u8 taskId)
{
    RunTradeStart(taskId, sWiredTradeStart);
}

void Task_StartWirelessTrade(u8 taskId)
{
    RunTradeStart(taskId, sWirelessTradeStart);
}

#undef tState
#undef tDelay

// --- Return from a link battle ---

void CB2_ReturnFromCableClubBattle(void)
{
    // The flag goes first, so that the code run afterwards no longer takes the game to be inside a
    // link battle.
    gBattleTypeFlags &= ~BATTLE_TYPE_LINK_IN_BATTLE;
    Overworld_ResetMapMusic();
    // Replaces the party used in the battle with the saved one, which undoes both the damage and a
    // cut to three.
    LoadPlayerParty();
    SavePlayerBag();
    Special_UpdateTrainerFansAfterLinkBattle();
    // Records are kept only for two-player battles, since the opponent below is worked out as the
    // other one of a pair.
    if (gSpecialVar_0x8004 != USING_MULTI_BATTLE)
    {
        // Flipping the lowest bit gives the partner: player 0 gets 1 and player 1 gets 0. The mask
        // keeps the index within four players.
        u8 opponent = (u8)((gLocalLinkPlayerId ^ 1) & 3);
        UpdatePlayerLinkBattleRecords(opponent);
        // Only wireless battles that were won or lost count for the card's statistics. Other
        // outcomes change nothing.
        if (gWirelessCommType)
        {
            switch (gBattleOutcome)
            {
            case B_OUTCOME_WON:
                MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_WON, gLinkPlayers[opponent].trainerId);
                break;
            case B_OUTCOME_LOST:
                MysteryGift_TryIncrementStat(CARD_STAT_BATTLES_LOST, gLinkPlayers[opponent].trainerId);
                break;
            }
        }
    }
    // The save runs first, and its end leads to this callback. The union room needs one of its
    // own, because its link is still open.
    gMain.savedCallback = InUnionRoom() == TRUE ? CB2_ReturnFromUnionRoomBattle : CB2_ReturnToFieldFromMultiplayer;
    SetMainCallback2(CB2_SetUpSaveAfterLinkBattle);
}

// Asks for the link to be closed once, on the first run, and then waits for that to finish before
// going back to the field.
void CB2_ReturnFromUnionRoomBattle(void)
{
    if (gMain.state == 0)
    {
        SetCloseLinkCallback();
        gMain.state = 1;
    }
    else if (IsLinkTaskFinished())
    {
        SetMainCallback2(CB2_ReturnToField);
    }
}

// --- Leaving to the script ---

void ExitLinkToScript(u8 taskId)
{
    // Only starts the closing. The script stays stopped until Task_WaitExitToScript sees that the
    // remote players are gone.
    SetCloseLinkCallback();
    gTasks[taskId].func = Task_WaitExitToScript;
}

void Task_WaitExitToScript(u8 taskId)
{
    if (gReceivedRemoteLinkPlayers)
        return;
    ScriptContext_Enable();
    DestroyTask(taskId);
}
