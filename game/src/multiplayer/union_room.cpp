// The union room: the room's main state machine (special 365), the search
// that names a known player before the room is entered (specials 386 and
// 387), the request and answer packets between two players, and the room's
// texts.
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_trade_board.h"

#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "constants/songs.h"
#include "critter/critter_info.h"
#include "field/script_movement.h"
#include "frontend/start_menu.h"
#include "gfx/sprite.h"
#include "gfx/list_menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "link/link.h"
#include "link/met_trainers.h"
#include "link/wireless.h"
#include "overworld/player_avatar.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// The text list is expanded here once, giving each text one block of forms times UR_TEXT_CAPACITY
// bytes. A text with 4 forms therefore takes 4 slots of equal size, and callers pick a slot by
// handing a form index to UR_Text, so an index must stay below the form count given in the list.
#define UR_TEXT_DATA(name, forms) PC_ASSET_DATA(u8, name, (forms) * UR_TEXT_CAPACITY);
UNION_ROOM_TEXTS(UR_TEXT_DATA)
#undef UR_TEXT_DATA

PC_ASSET_DATA(u8, sResponseIdx_InviteToURoomActivity, 5);

// State shared by the room's task and the pre-entry search; whichever was started last sets it.
// Null means no room exists, and the room's task then destroys itself.
WirelessLink_URoom *sURoom;
// The activity the player is asking for or has agreed to. IN_UNION_ROOM stands for none while idle
// and 0 is left after a cancel, so code that tests for a real activity must rule out both. Values
// taken from the menu may lack the IN_UNION_ROOM bit, which is why some users OR it in.
u8 sPlayerCurrActivity;
// Second byte of the value chosen in the activity menu.
u8 sPlayerActivityGroupSize;
// Empty until the pre-entry search names somebody.
u8 sUnionRoomPlayerName[12] = {EOS};
// Holds two sides of a trade: type, playerSpecies and playerLevel make up the offer that is put on
// the board, while species and level go out in a trade request.
UnionRoomTrade sUnionRoomTrade;

#define SE_DING_DONG 66
#define SE_PC_LOGIN 2
#define SE_NOTE_C 55

// Task data words of the room's task.
#define tMemberIdx 0
// Also borrowed as the loop counter while the sprites are created; it is set back to 0 before the
// room goes live.
#define tGroupIdx 1
#define tTimer 2
#define tAnswerTimer 3

bool8 InUnionRoom(void)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    return location.mapGroup == MAP_GROUP_UNION_ROOM && location.mapNum == MAP_NUM_UNION_ROOM;
}

// --- Shared steps ---

void SetUsingUnionRoomStartMenu(void)
{
    // Only leaves a result behind; RunMainState picks it up on its next run, clears it and waits
    // for the start menu to close.
    if (InUnionRoom())
        gSpecialVar_Result = UR_RESULT_START_MENU;
}

// Takes the field lock that HandleCancelActivity releases. While it is held, RunMainState neither
// reads buttons nor updates the player list.
void StartScriptInteraction(void)
{
    LockPlayerFieldControls();
    FreezeObjects_WaitForPlayer();
}

// Releases what StartScriptInteraction locked and forgets the current activity. Pass TRUE when the
// room goes straight back to UR_STATE_MAIN, since the offer and activity must then be published
// again here. Pass FALSE when UR_STATE_INIT_LINK comes next, because that state publishes both
// itself.
void HandleCancelActivity(bool8 isActivityChange)
{
    UR_ClearBg0();
    UnlockPlayerFieldControls();
    UnionRoom_UnlockPlayerAndChatPartner();
    sPlayerCurrActivity = 0;
    if (isActivityChange)
    {
        SetTradeBoardRegisteredCritterInfo(sUnionRoomTrade.type, sUnionRoomTrade.playerSpecies,
                                           sUnionRoomTrade.playerLevel);
        UpdateGameData_SetActivity(IN_UNION_ROOM, 0, FALSE);
    }
}

static void SendPacket(WirelessLink_URoom *uroom, u16 w0, u16 w1 = 0, u16 w2 = 0)
{
    // Without the clearing, words of an earlier packet would go out again: an answer sent after a
    // trade request would still carry that request's species and level.
    memset(uroom->playerSendBuffer, 0, sizeof(uroom->playerSendBuffer));
    // The receiver finds these words one place further on, as word 0 of a received command holds
    // the command code: w0 arrives in word 1, w1 in word 2 and w2 in word 3.
    uroom->playerSendBuffer[0] = w0;
    uroom->playerSendBuffer[1] = w1;
    uroom->playerSendBuffer[2] = w2;
    Wlx_SendPacket(uroom->playerSendBuffer);
}

static void RepublishTradeOffer(void)
{
    SetTradeBoardRegisteredCritterInfo(sUnionRoomTrade.type, sUnionRoomTrade.playerSpecies,
                                       sUnionRoomTrade.playerLevel);
}

// --- Packets ---

// Set when a peer sent a request or answer the room does not know; the room
// then ends the contact through the close-link path.
static bool8 sBadPacket;

// Only raises the flag, so it can be called from any depth of packet reading; HandleBadPacket acts
// on it later. Until the flag is cleared, further refusals are not printed, which keeps a repeated
// packet from filling the log.
static void RefusePacket(const char *what, u16 value)
{
    if (!sBadPacket)
        fprintf(stderr, "union room: refused %s 0x%04X from the partner\n", what, value);
    sBadPacket = TRUE;
}

static bool8 IsKnownRequest(u16 request)
{
    switch (request)
    {
    // The bare value counts as a request too: it is what a player sends on leaving the activity
    // menu without choosing anything.
    case IN_UNION_ROOM:
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
    case IN_UNION_ROOM | ACTIVITY_TRADE:
    case IN_UNION_ROOM | ACTIVITY_CHAT:
    case IN_UNION_ROOM | ACTIVITY_CARD:
        return TRUE;
    }
    return FALSE;
}

// Used by the contacted side, which is player 0 of the link, so the partner's words are in slot 1.
// It is called on each run of several states, and a request that comes in while a text is printing
// is kept in recvActivityRequest until UR_STATE_HANDLE_CONTACT_DATA looks at it. A first word of 0
// means that nothing has arrived.
void ReceiveUnionRoomActivityPacket(WirelessLink_URoom *uroom)
{
    if ((gRecvCmds[1][0] & 0xFF00) != WLXCMD_PACKET || gRecvCmds[1][1] == 0)
        return;
    u16 request = gRecvCmds[1][1];
    if (!IsKnownRequest(request))
    {
        RefusePacket("request", request);
        return;
    }
    if (request == (IN_UNION_ROOM | ACTIVITY_TRADE))
    {
        u16 species = gRecvCmds[1][2];
        u16 level = gRecvCmds[1][3];
        // Both values come from the other machine and are checked before either is stored. Species
        // 0 is refused, SPECIES_EGG itself is still accepted, and anything above it is refused.
        if (species == 0 || species > SPECIES_EGG)
        {
            RefusePacket("trade species", species);
            return;
        }
        if (level > MAX_LEVEL)
        {
            RefusePacket("trade level", level);
            return;
        }
        uroom->recvActivityRequest[1] = species;
        uroom->recvActivityRequest[2] = level;
    }
    // Written last, after the checks, because a nonzero word here is the sign that a request is
    // complete. A refused packet leaves the stored request as it was.
    uroom->recvActivityRequest[0] = request;
}

// Used by the side that made the request, whose partner is in slot 0. TRUE means an answer is in
// partnerYesNoResponse, either from this call or from an earlier one. Callers must zero that field
// before a new request, or the old answer would count as the new one.
bool8 PollPartnerYesNoResponse(WirelessLink_URoom *uroom)
{
    if ((gRecvCmds[0][0] & 0xFF00) == WLXCMD_PACKET && gRecvCmds[0][1] != 0)
    {
        u16 answer = gRecvCmds[0][1];
        if (answer == ACTIVITY_ACCEPT || answer == ACTIVITY_DECLINE)
        {
            uroom->partnerYesNoResponse = answer;
            // Drops the packet once its answer is stored, so that it cannot be read again as the
            // answer to a later request.
            ClearRecvCommands();
            return TRUE;
        }
        // An unknown answer is reported as no answer; the caller has to follow up with
        // HandleBadPacket to end the contact.
        RefusePacket("answer", answer);
        return FALSE;
    }
    // Finds an answer that came in while the waiting text was still printing.
    // UR_STATE_SEND_ACTIVITY_REQUEST polls without looking at the result, and the packet itself is
    // gone by the time the next state polls.
    return uroom->partnerYesNoResponse == ACTIVITY_ACCEPT || uroom->partnerYesNoResponse == ACTIVITY_DECLINE;
}

// --- The activity menu ---

static const WindowTemplate sWindowTemplate_InviteToActivity = {0, 20, 6, 8, 7, 15, 0x001};
// Kept in static storage because the menu template holds the address of this array and not a copy
// of its items.
static ListMenuItem sInviteToActivityItems[4];
PC_GAME_RECORD(sInviteToActivityItems);

// Called on each run of the menu state, so the template is rebuilt each time with the same
// contents. It is static since the returned pointer has to outlive the call.
static const ListMenuTemplate *InviteToActivityMenu(void)
{
    static ListMenuTemplate t;
    const u8 *labels[4] = {sText_InviteGreeting, sText_InviteBattle, sText_InviteChat, sText_InviteExit};
    // Paired with the labels by index, so both arrays must be changed together. The value is what
    // the list returns: its low byte is the activity and the next byte the group size.
    const s32 values[4] = {UR_INVITE_GREETING, UR_INVITE_BATTLE, UR_INVITE_CHAT, UR_INVITE_EXIT};
    for (u32 i = 0; i < 4; i++)
        sInviteToActivityItems[i] = {PcAddrOf(labels[i]), values[i]};
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sInviteToActivityItems);
    t.totalItems = 4;
    t.maxShowed = 4;
    t.item_X = 8;
    t.upText_Y = 1;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.fontId = 2;
    return &t;
}

// --- Starting the room ---

u16 RunUnionRoom(void)
{
    // Returns 0 on success and on failure alike, so the caller cannot tell them apart. The task is
    // created first and removed again if there is no memory; its first step allocates the lists.
    ResetHostWlxGameData();
    u8 taskId = CreateTask(Task_RunUnionRoom, 10);
    if (taskId == TASK_NONE)
        return 0;
    // Zeroed memory matters: the pending request, the partner's answer and the list pointers all
    // have to start out empty.
    sURoom = static_cast<WirelessLink_URoom *>(AllocZeroed(sizeof(WirelessLink_URoom)));
    if (sURoom == nullptr)
    {
        DestroyTask(taskId);
        return 0;
    }
    sBadPacket = FALSE;
    sURoom->state = UR_STATE_INIT;
    sURoom->textState = 0;
    // A value left over from an earlier script would otherwise be taken for a choice made in the
    // room.
    gSpecialVar_Result = 0;
    ListMenuLoadStdPalAt(0xD0, 1);
    return 0;
}

// Allocates the four lists, and is not a mere test. All four pointers are assigned even if an
// early allocation fails, so FreeRoomLists can clean up a partial result. Calling it twice without
// freeing in between would lose the first set.
static bool8 RoomListsAllocated(WirelessLink_URoom *uroom)
{
    uroom->incomingChildList = static_cast<WlxIncomingPlayerList *>(Alloc(sizeof(WlxIncomingPlayerList)));
    uroom->incomingParentList = static_cast<WlxIncomingPlayerList *>(Alloc(sizeof(WlxIncomingPlayerList)));
    uroom->playerList = static_cast<WlxPlayerList *>(Alloc(UR_ROOM_PLAYERS * sizeof(WlxPlayer)));
    // Has room for a single player although it has the list type, so only players[0] may be used.
    uroom->spawnPlayer = static_cast<WlxPlayerList *>(Alloc(sizeof(WlxPlayer)));
    return uroom->incomingChildList != nullptr && uroom->incomingParentList != nullptr &&
           uroom->playerList != nullptr && uroom->spawnPlayer != nullptr;
}

// The pointers are cleared because the room structure lives on after its lists: two more states
// run between freeing the lists and freeing the structure.
static void FreeRoomLists(WirelessLink_URoom *uroom)
{
    Free(uroom->spawnPlayer);
    Free(uroom->playerList);
    Free(uroom->incomingParentList);
    Free(uroom->incomingChildList);
    uroom->spawnPlayer = nullptr;
    uroom->playerList = nullptr;
    uroom->incomingParentList = nullptr;
    uroom->incomingChildList = nullptr;
}

// Needs all four lists to exist, so it may only run after RoomListsAllocated returned TRUE.
static void ClearRoomLists(WirelessLink_URoom *uroom)
{
    ClearIncomingPlayerList(uroom->incomingChildList->players);
    ClearIncomingPlayerList(uroom->incomingParentList->players);
    ClearWlxPlayerList(uroom->playerList->players, UR_ROOM_PLAYERS);
    ClearWlxPlayerList(uroom->spawnPlayer->players, 1);
}

static void EndSearchTask(WirelessLink_URoom *uroom)
{
    // Task slots are reused, so the stored id may by now belong to another task. The function is
    // compared as well, to avoid destroying a stranger.
    if (uroom->searchTaskId != TASK_NONE && gTasks[uroom->searchTaskId].isActive &&
        gTasks[uroom->searchTaskId].func == Task_SearchForChildOrParent)
        DestroyTask(uroom->searchTaskId);
    uroom->searchTaskId = TASK_NONE;
}

// Shared by the room and the pre-entry search. The wireless mode is chosen before the link is
// opened, and the link manager starts last.
static void InitUnionRoomLink(void)
{
    SetWirelessCommType1();
    OpenLink();
    InitializeWlxLinkManager_EnterUnionRoom();
}

// The partner the room deals with: the contacting player or a listed one.
static WlxPlayer *DealtWith(WirelessLink_URoom *uroom, u8 taskId)
{
    // The cast to u16 comes before the remainder so that a negative data word cannot give a
    // negative index: -1 becomes 65535 and then wraps to an entry inside the list.
    return &uroom->playerList->players[(u16)gTasks[taskId].data[tGroupIdx] % UR_ROOM_PLAYERS];
}

// Takes the gender from the room's player list, so it works before a link exists. Once connected,
// LinkPartnerGender is used instead.
static u8 PartnerGender(WirelessLink_URoom *uroom, u8 taskId)
{
    return GetUnionRoomPlayerGender((u16)gTasks[taskId].data[tGroupIdx] % UR_ROOM_PLAYERS, uroom->playerList);
}

static u8 LinkPartnerGender(void)
{
    // Reduced to 0 or 1 because the result is added to form indexes; a larger value would pick
    // another text.
    return gLinkPlayers[1].gender & 1;
}

// Has to run before Task_ExchangeCards is created, since the card is sent from this buffer.
static void PutCardInSendBuffer(void)
{
    CreateTrainerCardInBuffer(gBlockSendBuffer, TRUE);
}

// The partner left: the room forgets the contact and restarts the link.
static bool8 HandleBadPacket(WirelessLink_URoom *uroom)
{
    // Returns TRUE when it has taken over the state, and the caller must then leave its own case
    // without setting another one. The pending request and answer are wiped, the link is closed,
    // and the chat-ended text waits in gStringVar4 until UR_STATE_CANCEL_REQUEST_PRINT_MSG sees
    // the link go down.
    if (!sBadPacket)
        return FALSE;
    sBadPacket = FALSE;
    memset(uroom->recvActivityRequest, 0, sizeof(uroom->recvActivityRequest));
    uroom->partnerYesNoResponse = 0;
    SetCloseLinkCallback();
    StringExpandPlaceholders(gStringVar4, sText_ChatEnded);
    uroom->state = UR_STATE_CANCEL_REQUEST_PRINT_MSG;
    return TRUE;
}

// One idle step of the room. A script result comes first, then the A button, and only if neither
// starts something is the player list updated. Each interaction found returns at once, so a single
// run never starts two.
static void RunMainState(WirelessLink_URoom *uroom, u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u16 result = gSpecialVar_Result;
    // Looked at before the field lock is tested, so a result is handled even while the controls
    // are locked. The value is used up here, whether it was known or not.
    if (result != 0)
    {
        if (result == UR_RESULT_ATTENDANT)
        {
            UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, FALSE);
            PlaySE(SE_PC_LOGIN);
            StringCopy(gStringVar1, gSaveBlock2Ptr->playerName);
            uroom->state = UR_STATE_INTERACT_WITH_ATTENDANT;
        }
        else if (result == UR_RESULT_START_MENU)
        {
            UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, FALSE);
            uroom->state = UR_STATE_WAIT_FOR_START_MENU;
        }
        else if (result <= UR_ROOM_PLAYERS)
        {
            data[tMemberIdx] = 0;
            // Results count groups from 1 while the list counts from 0: a result of 3 selects
            // group 2, with its member 0.
            data[tGroupIdx] = (s16)(result - 1);
            uroom->state = UR_STATE_INTERACT_WITH_PLAYER;
        }
        // 10 and values above 11 name no group: ignored.
        gSpecialVar_Result = 0;
        return;
    }
    if (ArePlayerFieldControlsLocked())
        return;
    if (gMain.newKeys & A_BUTTON)
    {
        // Stores the member and group found in the task's data, where later states look them up to
        // answer, to connect and to turn the character back.
        if (TryInteractWithUnionRoomMember(uroom->playerList, &data[tMemberIdx], &data[tGroupIdx], uroom->spriteIds))
        {
            PlaySE(SE_SELECT);
            StartScriptInteraction();
            uroom->state = UR_STATE_INTERACT_WITH_PLAYER;
            return;
        }
        s16 x, y;
        GetXYCoordsOneStepInFrontOfPlayer(&x, &y);
        // The trading board is the tile at 9, 8, and the player must face it while standing still.
        // Members are tried first, so a character in front of the player wins over the board.
        if (x == 9 && y == 8 && IsPlayerStandingStill())
        {
            UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, FALSE);
            PlaySE(SE_PC_LOGIN);
            StartScriptInteraction();
            StringCopy(gStringVar1, gSaveBlock2Ptr->playerName);
            uroom->state = UR_STATE_CHECK_TRADING_BOARD;
            return;
        }
    }
    switch (HandlePlayerListUpdate())
    {
    case PLIST_CONTACTED:
    {
        // The state is changed here, but the contact is only answered on the next run, when
        // UR_STATE_PLAYER_CONTACTED_YOU stops the link manager.
        uroom->state = UR_STATE_PLAYER_CONTACTED_YOU;
        StartScriptInteraction();
        // Takes the player's trade offer off the board for the length of the contact.
        // UR_STATE_INIT_LINK puts it back when the link is restarted.
        SetTradeBoardRegisteredCritterInfo(0, 0, 0);
        const WlxGameData *contact = &uroom->spawnPlayer->players[0].wlx.data;
        UpdateGameData_SetActivity(ACTIVITY_NPCTALK,
                                   (u32)(0x80 | (WlxPlayerGender(contact) << 3) | (WlxTrainerId16(contact) & 7)),
                                   FALSE);
        break;
    }
    case PLIST_NEW_PLAYER:
        PlaySE(SE_NOTE_C);
        ScheduleUnionRoomPlayerRefresh(uroom);
        break;
    case PLIST_RECENT_UPDATE:
        ScheduleUnionRoomPlayerRefresh(uroom);
        break;
    }
    HandleUnionRoomPlayerRefresh(uroom);
}

// A wireless error or a failed connection: the texts of state 21 and 25.
static void ConnectionFailed(WirelessLink_URoom *uroom, const u8 *text)
{
    // Chooses how to get back to the room. If the listen task still runs, the text is printed and
    // the room goes on over the same link; otherwise the text leads to
    // UR_STATE_CANCEL_ACTIVITY_LINK_ERROR, which opens the link anew.
    StringExpandPlaceholders(gStringVar4, text);
    if (IsUnionRoomListenTaskActive())
        uroom->state = UR_STATE_PRINT_AND_EXIT;
    else
        ScheduleFieldMessageWithFollowupState(UR_STATE_CANCEL_ACTIVITY_LINK_ERROR, gStringVar4);
}

static void StartContactText(WirelessLink_URoom *uroom, u8 taskId)
{
    (void)taskId;
    // The name has to be in gStringVar1 before the text is expanded. Form 0 greets a trainer met
    // before and form 1 a new one.
    StringCopy(gStringVar1, gLinkPlayers[1].name);
    bool8 known = PlayerHasMetTrainerBefore((u16)gLinkPlayers[1].trainerId, gLinkPlayers[1].name);
    StringExpandPlaceholders(gStringVar4, UR_Text(sText_PlayerContactedYou, known ? 0 : 1));
    uroom->state = UR_STATE_PRINT_CONTACT_MSG;
}

// Runs one state per call; a case that breaks without changing the state is run again next time.
// The player who contacts somebody goes from UR_STATE_INTERACT_WITH_PLAYER over
// UR_STATE_TRY_COMMUNICATING and the card exchange to the prompt, then waits for an answer. The
// contacted player goes from UR_STATE_PLAYER_CONTACTED_YOU over the same exchange to
// UR_STATE_HANDLE_CONTACT_DATA and the yes/no question. Both meet again at
// UR_STATE_PRINT_START_ACTIVITY_MSG or UR_STATE_PRINT_CARD_INFO.
void Task_RunUnionRoom(u8 taskId)
{
    WirelessLink_URoom *uroom = sURoom;
    if (uroom == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    s16 *data = gTasks[taskId].data;
    s8 yesNo;
    switch (uroom->state)
    {
    case UR_STATE_INIT:
        // Without its lists the room cannot run, so all of it is undone here, the task included.
        if (!RoomListsAllocated(uroom))
        {
            FreeRoomLists(uroom);
            Free(uroom);
            sURoom = nullptr;
            DestroyTask(taskId);
            return;
        }
        ClearIncomingPlayerList(uroom->incomingChildList->players);
        ClearIncomingPlayerList(uroom->incomingParentList->players);
        ClearWlxPlayerList(uroom->playerList->players, UR_ROOM_PLAYERS);
        ClearWlxPlayerList(uroom->spawnPlayer->players, 1);
        sPlayerCurrActivity = IN_UNION_ROOM;
        uroom->searchTaskId = CreateTask_SearchForChildOrParent(uroom->incomingParentList, uroom->incomingChildList,
                                                               LINK_GROUP_UNION_ROOM_RESUME);
        InitUnionRoomPlayerObjects(uroom->objects);
        MakeGroupAssemblyAreasPassable();
        memset(uroom->spriteIds, SPRITE_NONE, sizeof(uroom->spriteIds));
        data[tGroupIdx] = 0;
        uroom->state = UR_STATE_INIT_OBJECTS;
        break;
    case UR_STATE_INIT_OBJECTS:
        // Creates the sprites of one group per run, which spreads the work over UR_ROOM_PLAYERS
        // runs.
        CreateUnionRoomPlayerSprites(uroom->spriteIds, data[tGroupIdx]);
        if (++data[tGroupIdx] >= UR_ROOM_PLAYERS)
        {
            data[tGroupIdx] = 0;
            uroom->state = UR_STATE_INIT_LINK;
        }
        break;
    case UR_STATE_INIT_LINK:
        // Not only the start of the room: every path that closed the link comes back here.
        // Activity and offer are published again because the contact replaced them, and the
        // incoming lists are emptied so that entries from the old link are not taken for players
        // on the new one.
        UpdateGameData_SetActivity(IN_UNION_ROOM, 0, FALSE);
        RepublishTradeOffer();
        InitUnionRoomLink();
        ClearWlxPlayerList(uroom->spawnPlayer->players, 1);
        ClearIncomingPlayerList(uroom->incomingChildList->players);
        ClearIncomingPlayerList(uroom->incomingParentList->players);
        gSpecialVar_Result = 0;
        // This state is not handled in this switch; the default branch passes it to the trading
        // board code.
        uroom->state = UR_STATE_CHECK_SELECTING_CRITTER;
        break;
    case UR_STATE_MAIN:
        RunMainState(uroom, taskId);
        break;
    case UR_STATE_DO_SOMETHING_PROMPT:
    case UR_STATE_DO_SOMETHING_PROMPT_2:
    {
        WlxPlayer *partner = DealtWith(uroom, taskId);
        u8 gender = LinkPartnerGender();
        StringCopy(gStringVar1, gLinkPlayers[1].name);
        bool8 met = PlayerHasMetTrainerBefore((u16)gLinkPlayers[1].trainerId, gLinkPlayers[1].name);
        (void)partner;
        // Four forms: 0 and 1 for a trainer met before, 2 and 3 for a new one, each pair ordered
        // by gender. A new trainer of gender 1 gets 2 + 1 = 3.
        if (PrintOnTextbox(&uroom->textState, UR_Text(sText_HiDoSomething, (met ? 0 : 2) + gender)))
            uroom->state = UR_STATE_HANDLE_DO_SOMETHING_PROMPT_INPUT;
        break;
    }
    case UR_STATE_HANDLE_DO_SOMETHING_PROMPT_INPUT:
    {
        s32 input = ListMenuHandler_AllItemsAvailable(&uroom->textState, &uroom->topListMenuWindowId,
                                                      &uroom->topListMenuId, &sWindowTemplate_InviteToActivity,
                                                      InviteToActivityMenu());
        if (input == LIST_NOTHING_CHOSEN)
        {
            // The menu stays open over several runs, so the link is watched meanwhile; if the
            // partner drops out, the choice no longer matters.
            if (!gReceivedRemoteLinkPlayers)
            {
                uroom->textState = 0;
                uroom->state = UR_STATE_TRAINER_APPEARS_BUSY;
            }
            break;
        }
        // Cleared before anything is sent, because PollPartnerYesNoResponse reports a stored
        // answer as if it had just arrived.
        uroom->partnerYesNoResponse = 0;
        if (input == LIST_CANCEL || input == UR_INVITE_EXIT)
        {
            // Tells the partner that no activity was chosen, so the other side does not go on
            // waiting for a request.
            SendPacket(uroom, IN_UNION_ROOM);
            ScheduleFieldMessageWithFollowupState(UR_STATE_REQUEST_DECLINED,
                                                  UR_Text(sText_IfYouWantToDoSomething, LinkPartnerGender()));
            break;
        }
        // Tested before a packet goes out, so the partner never hears of the attempt and the
        // player returns to the prompt.
        if (input == UR_INVITE_BATTLE && !HasAtLeastTwoCrittersOfLevel30OrLower())
        {
            ScheduleFieldMessageWithFollowupState(UR_STATE_DO_SOMETHING_PROMPT, UR_Text(sText_NeedTwoCrittersLv30, 0));
            break;
        }
        // Splits the menu value: 0x0205 would give activity 5 and group size 2, and the packet
        // would carry 5 with the IN_UNION_ROOM bits added.
        sPlayerCurrActivity = (u8)input;
        sPlayerActivityGroupSize = (u8)((u32)input >> 8);
        SendPacket(uroom, (u16)(((u32)input & 0xFF) | IN_UNION_ROOM));
        uroom->state = UR_STATE_SEND_ACTIVITY_REQUEST;
        break;
    }
    case UR_STATE_PRINT_MSG:
        // gStringVar4 and stateAfterPrint must both be set before this state is entered, and the
        // string must not be reused until the text is finished.
        if (PrintOnTextbox(&uroom->textState, gStringVar4))
            uroom->state = uroom->stateAfterPrint;
        break;
    case UR_STATE_HANDLE_ACTIVITY_REQUEST:
        yesNo = UnionRoomHandleYesNo(&uroom->textState, FALSE);
        // -2 means the player has not chosen yet. 0 is yes, and whatever else comes back is
        // treated as a refusal.
        if (yesNo == -2)
            break;
        if (yesNo == 0)
        {
            u8 activity = (u8)uroom->recvActivityRequest[0];
            u8 info = GetActivePartnersInfo(uroom);
            if (activity == (IN_UNION_ROOM | ACTIVITY_CHAT))
                UpdateGameData_SetActivity(IN_UNION_ROOM | ACTIVITY_CHAT, info, FALSE);
            else
                UpdateGameData_SetActivity(activity, info, TRUE);
            uroom->spawnPlayer->players[0].newPlayerCountdown = 0;
            // The player said yes but lacks a fitting team, so the partner is sent a refusal
            // instead of being left waiting. The text is not printed here: it stays in gStringVar4
            // and appears once the link has closed.
            if (activity == (IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE) && !HasAtLeastTwoCrittersOfLevel30OrLower())
            {
                SendPacket(uroom, ACTIVITY_DECLINE);
                StringExpandPlaceholders(gStringVar4, UR_Text(sText_NeedTwoCrittersLv30, 1));
                uroom->state = UR_STATE_DECLINE_ACTIVITY_REQUEST;
            }
            else if (activity == (IN_UNION_ROOM | ACTIVITY_CARD))
            {
                // Showing a card does not leave the room. The link stays up, and after reading the
                // two players can choose again.
                SendPacket(uroom, ACTIVITY_ACCEPT);
                ViewURoomPartnerTrainerCard(gStringVar4, uroom, TRUE);
                uroom->state = UR_STATE_PRINT_CARD_INFO;
            }
            else
            {
                SendPacket(uroom, ACTIVITY_ACCEPT);
                uroom->state = UR_STATE_PRINT_START_ACTIVITY_MSG;
            }
        }
        else
        {
            SendPacket(uroom, ACTIVITY_DECLINE);
            ScheduleFieldMessageWithFollowupState(UR_STATE_DECLINE_ACTIVITY_REQUEST,
                                                  GetYouDeclinedTheOfferMessage((u8)uroom->recvActivityRequest[0]));
        }
        break;
    case UR_STATE_DECLINE_ACTIVITY_REQUEST:
    case UR_STATE_REQUEST_DECLINED:
        // Only asks for the link to be closed; the next state waits until it is really down.
        SetCloseLinkCallback();
        uroom->state = UR_STATE_CANCEL_REQUEST_PRINT_MSG;
        break;
    case UR_STATE_PLAYER_CONTACTED_YOU:
        PlaySE(SE_DING_DONG);
        StopUnionRoomLinkManager();
        // A request kept from an earlier contact would otherwise be answered as if this partner
        // had sent it.
        memset(uroom->recvActivityRequest, 0, sizeof(uroom->recvActivityRequest));
        uroom->state = UR_STATE_RECV_CONTACT_DATA;
        break;
    case UR_STATE_RECV_CONTACT_DATA:
        // The contact broke off before the players' data arrived, so the room unlocks without a
        // text and sets up its link again.
        if (WlxHasErrored())
        {
            HandleCancelActivity(FALSE);
            uroom->state = UR_STATE_INIT_LINK;
        }
        else if (gReceivedRemoteLinkPlayers)
        {
            PutCardInSendBuffer();
            CreateTask(Task_ExchangeCards, 5);
            uroom->state = UR_STATE_WAIT_FOR_CONTACT_DATA;
        }
        break;
    case UR_STATE_PRINT_START_ACTIVITY_MSG:
        // The side that chose has its activity in sPlayerCurrActivity. If that is 0 or plain
        // IN_UNION_ROOM, the activity is taken from the partner's request instead.
        GetURoomActivityStartMsg(gStringVar4, sPlayerCurrActivity != 0 && sPlayerCurrActivity != IN_UNION_ROOM
                                                  ? (u8)(sPlayerCurrActivity | IN_UNION_ROOM)
                                                  : (u8)uroom->recvActivityRequest[0]);
        ScheduleFieldMessageWithFollowupState(UR_STATE_START_ACTIVITY_LINK, gStringVar4);
        break;
    case UR_STATE_START_ACTIVITY_LINK:
        SetLinkStandbyCallback();
        uroom->state = UR_STATE_START_ACTIVITY_WAIT_FOR_LINK;
        break;
    case UR_STATE_START_ACTIVITY_WAIT_FOR_LINK:
        if (IsLinkTaskFinished())
            uroom->state = UR_STATE_START_ACTIVITY_FREE_UROOM;
        break;
    case UR_STATE_START_ACTIVITY_FREE_UROOM:
        // The search task works on these lists, so it is ended in the same step that frees them
        // and gets no turn in between. The room structure itself must stay, as it still holds the
        // state.
        FreeRoomLists(uroom);
        EndSearchTask(uroom);
        DestroyUnionRoomPlayerSprites(uroom->spriteIds);
        uroom->state = UR_STATE_START_ACTIVITY_FADE;
        break;
    case UR_STATE_START_ACTIVITY_FADE:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        uroom->state = UR_STATE_START_ACTIVITY;
        break;
    case UR_STATE_START_ACTIVITY:
        if (!gPaletteFade.active)
        {
            DestroyUnionRoomPlayerObjects();
            DestroyTask(taskId);
            // From here on the local pointer refers to freed memory and nothing below may use it.
            // The room's task is already destroyed, so Task_StartActivity takes over alone.
            Free(sURoom);
            sURoom = nullptr;
            u8 next = CreateTask(Task_StartActivity, 0);
            if (next != TASK_NONE)
                gTasks[next].data[0] = 0;
        }
        break;
    case UR_STATE_RECV_JOIN_CHAT_REQUEST:
        yesNo = UnionRoomHandleYesNo(&uroom->textState, FALSE);
        if (yesNo == -2)
            break;
        if (yesNo == 0)
        {
            WlxPlayer *leader = DealtWith(uroom, taskId);
            sPlayerCurrActivity = IN_UNION_ROOM | ACTIVITY_CHAT;
            UpdateGameData_SetActivity(IN_UNION_ROOM | ACTIVITY_CHAT, 0, TRUE);
            // Joins an existing chat by connecting to the group's leader, found through the stored
            // group index.
            TryConnectToUnionRoomParent(leader->wlx.name, &leader->wlx.data, IN_UNION_ROOM | ACTIVITY_CHAT);
            uroom->unreadPlayerId = (u16)data[tGroupIdx];
            data[tTimer] = 0;
            uroom->state = UR_STATE_TRY_ACCEPT_CHAT_REQUEST_DELAY;
        }
        else
        {
            StringExpandPlaceholders(gStringVar4, UR_Text(sText_DeclineChat, PartnerGender(uroom, taskId)));
            uroom->state = UR_STATE_PRINT_AND_EXIT;
        }
        break;
    case UR_STATE_TRY_ACCEPT_CHAT_REQUEST_DELAY:
        // The counter starts at 0 and is raised before the test, so the state is left on its 61st
        // run.
        if (++data[tTimer] > 60)
            uroom->state = UR_STATE_TRY_ACCEPT_CHAT_REQUEST;
        break;
    case UR_STATE_TRY_ACCEPT_CHAT_REQUEST:
        // Other statuses match no case, so the state simply tries again on the next run.
        switch (WlxGetStatus())
        {
        case WLX_STATUS_CHILD_SENT:
            uroom->state = UR_STATE_ACCEPT_CHAT_REQUEST;
            break;
        case WLX_STATUS_FATAL:
        case WLX_STATUS_CONN_ERROR:
            UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, FALSE);
            ConnectionFailed(uroom, UR_Text(sText_ChatDeclined, PartnerGender(uroom, taskId)));
            break;
        case WLX_STATUS_CHILD_DETECTED:
            HandleCancelActivity(TRUE);
            uroom->state = UR_STATE_MAIN;
            break;
        }
        break;
    case UR_STATE_ACCEPT_CHAT_REQUEST:
        if (WlxHasErrored())
        {
            UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, FALSE);
            ConnectionFailed(uroom, UR_Text(sText_ChatDeclined, PartnerGender(uroom, taskId)));
        }
        else if (gReceivedRemoteLinkPlayers)
        {
            // A joining chat member skips the start text and the link standby and goes directly to
            // freeing the room.
            uroom->state = UR_STATE_START_ACTIVITY_FREE_UROOM;
        }
        break;
    case UR_STATE_WAIT_FOR_START_MENU:
        if (!FuncIsActiveTask(Task_StartMenuHandleInput))
        {
            UpdateGameData_SetActivity(IN_UNION_ROOM, 0, FALSE);
            uroom->state = UR_STATE_MAIN;
        }
        break;
    case UR_STATE_INTERACT_WITH_PLAYER:
        if (!UR_RunTextPrinters())
            break;
        UpdateGameData_SetActivity(ACTIVITY_PLYRTALK, 0, FALSE);
        // The response decides the path: 1 connects to the group's leader, 2 asks whether to join
        // a chat, and the rest prints what is in gStringVar4 and lets the player go.
        switch (UnionRoomGetPlayerInteractionResponse(uroom->playerList, (u8)data[tMemberIdx], (u8)data[tGroupIdx],
                                                      PartnerGender(uroom, taskId)))
        {
        case 1:
        {
            WlxPlayer *leader = DealtWith(uroom, taskId);
            TryConnectToUnionRoomParent(leader->wlx.name, &leader->wlx.data, sPlayerCurrActivity);
            uroom->unreadPlayerId = 0;
            uroom->state = UR_STATE_TRY_COMMUNICATING;
            break;
        }
        case 2:
            ScheduleFieldMessageWithFollowupState(UR_STATE_RECV_JOIN_CHAT_REQUEST, gStringVar4);
            break;
        default:
            uroom->state = UR_STATE_PRINT_AND_EXIT;
            break;
        }
        break;
    case UR_STATE_TRY_COMMUNICATING:
        if (!UR_RunTextPrinters())
            break;
        switch (WlxGetStatus())
        {
        case WLX_STATUS_FATAL:
        case WLX_STATUS_CONN_ERROR:
            sPlayerCurrActivity = IN_UNION_ROOM;
            ConnectionFailed(uroom, sText_TrainerLooksBusy);
            // Returns instead of breaking, because a break would only leave the inner switch and
            // the test for link players below would still run.
            return;
        case WLX_STATUS_CHILD_DETECTED:
            HandleCancelActivity(TRUE);
            uroom->state = UR_STATE_MAIN;
            return;
        }
        if (gReceivedRemoteLinkPlayers)
        {
            PutCardInSendBuffer();
            CreateTask(Task_ExchangeCards, 5);
            uroom->state = UR_STATE_COMMUNICATING_WAIT_FOR_DATA;
        }
        break;
    case UR_STATE_PRINT_AND_EXIT:
        if (PrintOnTextbox(&uroom->textState, gStringVar4))
        {
            // The link was kept, so the activity is published again here and the room can go
            // directly back to its idle state. The member is turned back using the indexes stored
            // at the start of the talk.
            HandleCancelActivity(TRUE);
            UpdateUnionRoomMemberFacing((u32)data[tMemberIdx], (u32)data[tGroupIdx] % UR_ROOM_PLAYERS,
                                        uroom->playerList);
            uroom->state = UR_STATE_MAIN;
        }
        break;
    case UR_STATE_SEND_ACTIVITY_REQUEST:
    {
        // The partner may answer before the waiting text is finished. The answer is stored now and
        // found by the next state, which is why the result is not needed here.
        PollPartnerYesNoResponse(uroom);
        if (HandleBadPacket(uroom))
            break;
        u8 form = GetResponseIdx_InviteToURoomActivity(sPlayerCurrActivity);
        // Two forms per activity, one for each gender: index 2 with gender 1 gives form 5.
        if (PrintOnTextbox(&uroom->textState, UR_Text(sText_WaitForResponse, form * 2 + LinkPartnerGender())))
        {
            data[tAnswerTimer] = 0;
            uroom->state = UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST;
        }
        break;
    }
    case UR_STATE_TRAINER_APPEARS_BUSY:
        StringExpandPlaceholders(gStringVar4, sText_TrainerBusy);
        uroom->state = UR_STATE_CANCEL_REQUEST_PRINT_MSG;
        break;
    case UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST:
        if (!gReceivedRemoteLinkPlayers)
        {
            uroom->state = UR_STATE_TRAINER_APPEARS_BUSY;
            break;
        }
        if (!PollPartnerYesNoResponse(uroom))
        {
            // No answer can mean either that nothing came or that a bad one was refused; only the
            // second changes the state.
            HandleBadPacket(uroom);
            break;
        }
        if (uroom->partnerYesNoResponse == ACTIVITY_ACCEPT)
        {
            uroom->partnerYesNoResponse = 0;
            if (sPlayerCurrActivity == (IN_UNION_ROOM | ACTIVITY_CARD) || (sPlayerCurrActivity & 0xFF) == 8)
            {
                ViewURoomPartnerTrainerCard(gStringVar4, uroom, FALSE);
                uroom->state = UR_STATE_PRINT_CARD_INFO;
            }
            else
            {
                uroom->state = UR_STATE_PRINT_START_ACTIVITY_MSG;
            }
        }
        else
        {
            uroom->partnerYesNoResponse = 0;
            // The activity may come from the menu without the IN_UNION_ROOM bits, so they are
            // added for the lookup. It is reset only after the text has been made, as the text
            // depends on it.
            GetURoomActivityRejectMsg(gStringVar4, (u8)(sPlayerCurrActivity | IN_UNION_ROOM), LinkPartnerGender());
            sPlayerCurrActivity = 0;
            ScheduleFieldMessageWithFollowupState(UR_STATE_REQUEST_DECLINED, gStringVar4);
        }
        break;
    case UR_STATE_CANCEL_ACTIVITY_LINK_ERROR:
        // Waits for the old link to go down before the room opens a new one.
        if (!gReceivedRemoteLinkPlayers)
        {
            HandleCancelActivity(FALSE);
            UpdateUnionRoomMemberFacing((u32)data[tMemberIdx], (u32)data[tGroupIdx] % UR_ROOM_PLAYERS,
                                        uroom->playerList);
            uroom->state = UR_STATE_INIT_LINK;
        }
        break;
    case UR_STATE_SEND_TRADE_REQUST:
        // Carries the species and level along with the request, so the partner can check and show
        // them. The waiting text was already printed on the way here, so the next state is the
        // wait for the answer.
        SendPacket(uroom, IN_UNION_ROOM | ACTIVITY_TRADE, sUnionRoomTrade.species, sUnionRoomTrade.level);
        uroom->state = UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST;
        break;
    case UR_STATE_PRINT_CONTACT_MSG:
        // Packets are read while the text prints, so a quick partner's request is not missed.
        ReceiveUnionRoomActivityPacket(uroom);
        if (HandleBadPacket(uroom))
            break;
        if (PrintOnTextbox(&uroom->textState, gStringVar4))
            uroom->state = UR_STATE_HANDLE_CONTACT_DATA;
        break;
    case UR_STATE_HANDLE_CONTACT_DATA:
        ReceiveUnionRoomActivityPacket(uroom);
        if (HandleBadPacket(uroom))
            break;
        if (uroom->recvActivityRequest[0] != 0)
        {
            s32 id = GetChatLeaderActionRequestMessage(gStringVar4, LinkPartnerGender(), uroom->recvActivityRequest,
                                                       uroom);
            // 1 means the request needs the player's answer, and 2 means it ends the contact, so
            // the link is closed at once. In both cases the text is already in gStringVar4.
            if (id == 1)
            {
                sPlayerCurrActivity = (u8)uroom->recvActivityRequest[0];
                uroom->state = UR_STATE_RECV_ACTIVITY_REQUEST;
            }
            else if (id == 2)
            {
                SetCloseLinkCallback();
                uroom->state = UR_STATE_CANCEL_REQUEST_PRINT_MSG;
            }
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            // Lets the player end the contact while no request has come in yet; player 1 is the
            // partner here.
            Wlx_DisconnectPlayerById(1);
            StringExpandPlaceholders(gStringVar4, sText_ChatEnded);
            uroom->state = UR_STATE_CANCEL_REQUEST_PRINT_MSG;
        }
        break;
    case UR_STATE_RECV_ACTIVITY_REQUEST:
        if (PrintOnTextbox(&uroom->textState, gStringVar4))
            uroom->state = UR_STATE_HANDLE_ACTIVITY_REQUEST;
        break;
    case UR_STATE_CANCEL_REQUEST_PRINT_MSG:
        // Shared end of contacts that close their link. The text must survive in gStringVar4 until
        // the link is down, and request, answer and send buffer are wiped so the next contact
        // starts empty.
        if (gReceivedRemoteLinkPlayers)
            break;
        sPlayerCurrActivity = IN_UNION_ROOM;
        memset(uroom->playerSendBuffer, 0, sizeof(uroom->playerSendBuffer));
        uroom->partnerYesNoResponse = 0;
        memset(uroom->recvActivityRequest, 0, sizeof(uroom->recvActivityRequest));
        ScheduleFieldMessageWithFollowupState(UR_STATE_CANCEL_REQUEST_RESTART_LINK, gStringVar4);
        break;
    case UR_STATE_CANCEL_REQUEST_RESTART_LINK:
        HandleCancelActivity(FALSE);
        uroom->state = UR_STATE_INIT_LINK;
        break;
    case UR_STATE_COMMUNICATING_WAIT_FOR_DATA:
        if (FuncIsActiveTask(Task_ExchangeCards))
            break;
        // A trade was already chosen at the board, so its request goes out without asking what to
        // do; other contacts get the activity menu.
        if (sPlayerCurrActivity == (IN_UNION_ROOM | ACTIVITY_TRADE))
            ScheduleFieldMessageWithFollowupState(UR_STATE_SEND_TRADE_REQUST, sText_AwaitingTradeResponse);
        else
            uroom->state = UR_STATE_DO_SOMETHING_PROMPT;
        break;
    case UR_STATE_WAIT_FOR_CONTACT_DATA:
        // The partner may send a request while the cards are still being exchanged, so it is
        // collected here already.
        ReceiveUnionRoomActivityPacket(uroom);
        if (HandleBadPacket(uroom))
            break;
        if (!FuncIsActiveTask(Task_ExchangeCards))
            StartContactText(uroom, taskId);
        break;
    case UR_STATE_PRINT_CARD_INFO:
        if (PrintOnTextbox(&uroom->textState, gStringVar4))
        {
            SetLinkStandbyCallback();
            // Both sides stay connected after a card, so the old request and answer are removed
            // before the next round begins.
            uroom->partnerYesNoResponse = 0;
            memset(uroom->recvActivityRequest, 0, sizeof(uroom->recvActivityRequest));
            uroom->state = UR_STATE_WAIT_FINISH_READING_CARD;
        }
        break;
    case UR_STATE_WAIT_FINISH_READING_CARD:
        if (!IsLinkTaskFinished())
            break;
        // The roles stay as they were: player 0 was contacted and waits for another request, while
        // the other side gets the menu again.
        if (GetMultiplayerId() == 0)
        {
            StringCopy(gStringVar1, gLinkPlayers[1].name);
            bool8 known = PlayerHasMetTrainerBefore((u16)gLinkPlayers[1].trainerId, gLinkPlayers[1].name);
            StringExpandPlaceholders(gStringVar4, UR_Text(sText_AwaitingResponse, known ? 0 : 1));
            uroom->state = UR_STATE_PRINT_CONTACT_MSG;
        }
        else
        {
            uroom->state = UR_STATE_DO_SOMETHING_PROMPT_2;
        }
        break;
    default:
        // The trading board's and the registration's states.
        RunUnionRoomTradeBoardState(uroom, taskId);
        break;
    }
}

// --- The pre-entry search ---

static u8 sInitSearchTaskId = TASK_NONE;

// Starts the search and returns 0 in every case. Nothing is started during quest log playback or
// while a search is already running, though the stored name is dropped even then.
u16 InitUnionRoom(void)
{
    sUnionRoomPlayerName[0] = EOS;
    u16 ql = GetQuestLogState();
    if (ql == QL_STATE_PLAYBACK || ql == QL_STATE_PLAYBACK_LAST)
        return 0;
    if (sInitSearchTaskId != TASK_NONE && gTasks[sInitSearchTaskId].isActive &&
        gTasks[sInitSearchTaskId].func == Task_InitUnionRoom)
        return 0;
    WirelessLink_URoom *uroom = static_cast<WirelessLink_URoom *>(AllocZeroed(sizeof(WirelessLink_URoom)));
    if (uroom == nullptr)
        return 0;
    u8 taskId = CreateTask(Task_InitUnionRoom, 0);
    if (taskId == TASK_NONE)
    {
        Free(uroom);
        return 0;
    }
    // 0 can be a real task id, so the zeroed field has to be set to TASK_NONE; otherwise ending
    // the search early could look at a task it never created.
    uroom->searchTaskId = TASK_NONE;
    sURoom = uroom;
    sInitSearchTaskId = taskId;
    // The pointer is spread over data words from 1 on, and word 0 stays free for the step number.
    PcSetWordsPtr(&gTasks[taskId].data[1], uroom);
    return 0;
}

// Hands a name out once. It is cleared after copying, so the next call returns FALSE until the
// search has found somebody again.
u16 BufferUnionRoomPlayerName(void)
{
    if (sUnionRoomPlayerName[0] == EOS)
        return FALSE;
    StringCopy_PlayerName(gStringVar1, sUnionRoomPlayerName);
    sUnionRoomPlayerName[0] = EOS;
    return TRUE;
}

// Step 1 opens the link, step 2 allocates the lists and starts the search, and step 3 repeats
// until EndUnionRoomSearch removes the task.
void Task_InitUnionRoom(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    WirelessLink_URoom *uroom = static_cast<WirelessLink_URoom *>(PcGetWordsPtr(&data[1]));
    switch (data[0])
    {
    case 0:
        data[0] = 1;
        break;
    case 1:
        SetHostWlxGameData(ACTIVITY_SEARCH, 0, FALSE);
        InitUnionRoomLink();
        WlxSetIgnoreError(TRUE);
        data[0] = 2;
        break;
    case 2:
        if (!RoomListsAllocated(uroom))
        {
            // Destroys this very task and frees the room structure, so the function has to return
            // without touching either again.
            EndUnionRoomSearch();
            return;
        }
        ClearRoomLists(uroom);
        uroom->searchTaskId = CreateTask_SearchForChildOrParent(uroom->incomingParentList, uroom->incomingChildList,
                                                               LINK_GROUP_UNION_ROOM_INIT);
        data[0] = 3;
        break;
    case 3:
    {
        u8 result = HandlePlayerListUpdate();
        // Looks for a name only when the list has changed and none is waiting, so a name already
        // found is not replaced before it is read.
        if ((result == PLIST_NEW_PLAYER || result == PLIST_RECENT_UPDATE) && sUnionRoomPlayerName[0] == EOS)
        {
            for (u32 i = 0; i < UR_ROOM_PLAYERS; i++)
            {
                const WlxPlayer *player = &uroom->playerList->players[i];
                // Entries that are not present, or whose trainer has not been met before, are
                // passed over; the first match wins.
                if (WlxPlayerScheduledAnim(player) != WLX_PLAYER_PRESENT ||
                    !ConvPartnerUnameAndGetWhetherMetAlready(player))
                    continue;
                memcpy(sUnionRoomPlayerName, player->wlx.name, WLX_NAME_SIZE);
                // The copied name has a fixed size and brings no terminator of its own, and the
                // conversion below works on a terminated string.
                sUnionRoomPlayerName[WLX_NAME_SIZE] = EOS;
                ConvertInternationalString(sUnionRoomPlayerName,
                                           (u8)(player->wlx.data.compatibility & WLX_COMPAT_LANGUAGE));
                break;
            }
        }
        break;
    }
    }
}

// Can be called at any time: it returns early if no search task is running. The stored id is
// forgotten first, so a second call finds nothing to do.
void EndUnionRoomSearch(void)
{
    u8 taskId = sInitSearchTaskId;
    sInitSearchTaskId = TASK_NONE;
    if (taskId == TASK_NONE || !gTasks[taskId].isActive || gTasks[taskId].func != Task_InitUnionRoom)
        return;
    WirelessLink_URoom *uroom = static_cast<WirelessLink_URoom *>(PcGetWordsPtr(&gTasks[taskId].data[1]));
    // Read before the task is destroyed. Step 1 opens the link and then sets the word to 2, so a
    // lower value means there is no link to shut down.
    bool8 linkStarted = gTasks[taskId].data[0] >= 2;
    DestroyTask(taskId);
    if (uroom != nullptr)
    {
        // The search task goes before the lists it works on. Its id is TASK_NONE if it was never
        // created, and the call then does nothing.
        EndSearchTask(uroom);
        FreeRoomLists(uroom);
        // The room may have replaced this pointer with its own structure in the meantime, and that
        // one must not be cleared.
        if (sURoom == uroom)
            sURoom = nullptr;
        Free(uroom);
    }
    if (linkStarted)
        LinkWlx_Shutdown();
}

// --- Union room trade state ---

u32 gWlxPartnerCompatibilityData;
u16 gUnionRoomOfferedSpecies;
u16 gUnionRoomRequestedCritterType;
