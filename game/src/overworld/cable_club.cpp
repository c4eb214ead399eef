// The cable-club link overworld: up to four linked players walk one room in
// lock step from one key code per player per frame; the key codes, the link
// states, the local key intercept, seats and exit, the main-loop and link
// hooks, and the link players' objects and sprites.
#include "overworld/cable_club.h"

#include <cstring>

#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "field/event_objects.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "frontend/start_menu.h"
#include "gfx/palette.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/wireless.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/script.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Once per frame CB1_UpdateLinkState applies one received key code for each player, the local one
// included, and then asks the current key intercept which code to send next. Received codes drive
// each player's link state, and an idle player's codes also drive its movement. The local player's
// actions take effect when the code comes back in the shared key array, so the intercepts form a
// small state machine that sends a code and waits for its echo. Link states, intercept and
// field-control lock must change together, or a player stays busy. Movement runs on the link
// player objects, whose sprites copy their position in a callback.
#define MAP_OFFSET 7
#define SE_SELECT 5
#define SE_WIN_OPEN 6
#define WLX_KEEP_ALIVE_FRAMES 60
// A step covers 16 pixels at one pixel per frame, so this is also the number of frames a step
// lasts.
#define STEP_PIXELS 16
#define VERSION_THIS_EDITION_1 4
#define VERSION_THIS_EDITION_2 5

// The list macro applies this to each script name, so the scripts are defined here from one list.
// Their addresses serve as identities later: GetDirectionForEventScript compares pointers, not
// contents.
#define DEFINE_CABLE_CLUB_SCRIPT(name) PC_ASSET_DATA(u8, name, EVENT_SCRIPT_CAPACITY);
CABLE_CLUB_EVENT_SCRIPTS(DEFINE_CABLE_CLUB_SCRIPT)
#undef DEFINE_CABLE_CLUB_SCRIPT

LinkPlayerObjectEvent gLinkPlayerObjectEvents[MAX_LINK_PLAYERS];
u16 gHeldKeyCodeToSend;
u8 gFieldLinkPlayerCount;
u8 sPlayerLinkStates[MAX_LINK_PLAYERS];
// Starts as the idle intercept so that the pointer can be called before any reset has run.
KeyInterCB sPlayerKeyInterceptCallback = KeyInterCB_SelfIdle;
u8 sWlxKeepAliveTimer;
bool8 sReceivingFromLink;

// A link player's object keeps its direction in the byte that ordinary
// objects use for their range, and its gender in the single-movement bit.
static u8 LinkDirection(const ObjectEvent *obj)
{
    // The low four bits lie in rangeX and the high four in rangeY: 1 and 2 read as 0x21.
    // SetLinkDirection splits the value the same way, so the two must change together.
    return (u8)(obj->rangeX | obj->rangeY << 4);
}

static void SetLinkDirection(ObjectEvent *obj, u8 direction)
{
    obj->rangeX = direction & 0xF;
    obj->rangeY = direction >> 4;
}

// The players the room counts, at most four.
static u8 LinkPlayerCount(void)
{
    // The cap keeps loops over the count inside the four-entry arrays even when the count is
    // larger.
    return gFieldLinkPlayerCount < MAX_LINK_PLAYERS ? gFieldLinkPlayerCount : MAX_LINK_PLAYERS;
}

static bool8 IsWirelessLink(void)
{
    return gWirelessCommType != 0;
}

// --- Per frame ---

void CB1_UpdateLinkState(void)
{
    // On a wireless link with nothing received, the whole frame is skipped. Running it would use
    // up a frame of keys that has not arrived and let the players drift out of step.
    if (IsWirelessLink() && IsWlxRecvQueueEmpty() && IsSendingKeysToLink())
        return;
    // Received keys come first, because they can change the intercept and the lock that the next
    // line depends on. Clearing comes last, so that a key is not applied again on the next frame.
    UpdateAllLinkPlayers(gLinkPartnersHeldKeys, gLocalLinkPlayerId);
    UpdateHeldKeyCode(sPlayerKeyInterceptCallback(gLocalLinkPlayerId));
    ClearAllPlayerKeys();
}

void UpdateAllLinkPlayers(const u16 *keys, s32 selfId)
{
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        CableClubPlayer player;
        u16 forcedFacing = FACING_NONE;
        // The key code is the low byte of the entry; higher bits are dropped.
        u8 key = (u8)(keys[i] & 0xFF);
        LoadCableClubPlayer(i, selfId, &player);
        HandleLinkPlayerKeyInput(i, key, &player, &forcedFacing);
        // The state is read after the key was handled. A player who became busy this frame gets
        // the forced facing of the seat, or none, instead of the walk that the same key would have
        // started.
        u16 facing = sPlayerLinkStates[i] == PLAYER_LINK_STATE_IDLE ? GetDirectionForDpadKey(key) : forcedFacing;
        SetPlayerFacingDirection(i, (u8)facing);
    }
}

void UpdateHeldKeyCode(u16 key)
{
    // A value outside the range of key codes is sent as empty.
    gHeldKeyCodeToSend = key >= LINK_KEY_CODE_EMPTY && key <= LINK_KEY_CODE_EXIT_SEAT ? key : LINK_KEY_CODE_EMPTY;
    // When two or more entries already wait in the wireless send queue, ordinary input is replaced
    // by the null code. Codes such as READY, IDLE, EXIT_ROOM and EXIT_SEAT pass through, because
    // their intercepts return them once and then move on; losing one would leave the player's
    // state behind.
    if (IsWirelessLink() && GetLinkSendQueueLength() >= 2 && gMain.callback1 == CB1_UpdateLinkState &&
        IsSendingKeysToLink())
    {
        switch (gHeldKeyCodeToSend)
        {
        case LINK_KEY_CODE_EMPTY:
        case LINK_KEY_CODE_DPAD_DOWN:
        case LINK_KEY_CODE_DPAD_UP:
        case LINK_KEY_CODE_DPAD_LEFT:
        case LINK_KEY_CODE_DPAD_RIGHT:
        case LINK_KEY_CODE_START_BUTTON:
        case LINK_KEY_CODE_A_BUTTON:
            gHeldKeyCodeToSend = LINK_KEY_CODE_NULL;
            break;
        }
    }
}

u8 GetDirectionForDpadKey(u16 key)
{
    switch (key)
    {
    case LINK_KEY_CODE_DPAD_DOWN:
        return FACING_DOWN;
    case LINK_KEY_CODE_DPAD_UP:
        return FACING_UP;
    case LINK_KEY_CODE_DPAD_LEFT:
        return FACING_LEFT;
    case LINK_KEY_CODE_DPAD_RIGHT:
        return FACING_RIGHT;
    default:
        return FACING_NONE;
    }
}

void ResetPlayerHeldKeys(u16 *keys)
{
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        keys[i] = LINK_KEY_CODE_EMPTY;
}

void ClearAllPlayerKeys(void)
{
    ResetPlayerHeldKeys(gLinkPartnersHeldKeys);
}

// --- Key intercept ---

void SetKeyInterceptCallback(KeyInterCB cb)
{
    // Every change of intercept restarts the keep-alive count, so each wait gets its full time.
    sWlxKeepAliveTimer = 0;
    sPlayerKeyInterceptCallback = cb;
}

void CheckWlxKeepAliveTimer(void)
{
    if (!IsWirelessLink())
        return;
    // Sixty calls pass and the 61st raises the error. Intercepts call this only while they wait,
    // so the count measures one wait and not the whole session.
    if (++sWlxKeepAliveTimer > WLX_KEEP_ALIVE_FRAMES)
        LinkWlx_FatalError();
}

u16 KeyInterCB_SelfIdle(u32 key)
{
    (void)key;
    // While a script or menu holds the controls, the buttons must not walk the player.
    if (ArePlayerFieldControlsLocked() == TRUE)
        return LINK_KEY_CODE_EMPTY;
    // A queue that has grown past four entries is reported instead of the buttons. The code makes
    // the player busy, and the deferring intercepts then hold input until the queue has shrunk to
    // two, which leaves a gap between starting and stopping.
    if (GetLinkRecvQueueLength() > 4)
        return LINK_KEY_CODE_HANDLE_RECV_QUEUE;
    if (GetLinkSendQueueLength() >= 5)
        return LINK_KEY_CODE_HANDLE_SEND_QUEUE;
    return KeyInterCB_ReadButtons(key);
}

u16 KeyInterCB_ReadButtons(u32 key)
{
    (void)key;
    // The order decides between buttons held together: up wins over down, left and right, and any
    // direction wins over START or A. Directions repeat while held; START and A count only on the
    // frame they are pressed.
    if (gMain.heldKeys & DPAD_UP)
        return LINK_KEY_CODE_DPAD_UP;
    if (gMain.heldKeys & DPAD_DOWN)
        return LINK_KEY_CODE_DPAD_DOWN;
    if (gMain.heldKeys & DPAD_LEFT)
        return LINK_KEY_CODE_DPAD_LEFT;
    if (gMain.heldKeys & DPAD_RIGHT)
        return LINK_KEY_CODE_DPAD_RIGHT;
    if (gMain.newKeys & START_BUTTON)
        return LINK_KEY_CODE_START_BUTTON;
    if (gMain.newKeys & A_BUTTON)
        return LINK_KEY_CODE_A_BUTTON;
    return LINK_KEY_CODE_EMPTY;
}

// Waits for the IDLE code to come back. HandleLinkPlayerKeyInput then restores
// KeyInterCB_SelfIdle; on a wireless link a missing echo ends in the keep-alive error.
u16 KeyInterCB_Idle(u32 key)
{
    (void)key;
    CheckWlxKeepAliveTimer();
    return LINK_KEY_CODE_EMPTY;
}

u16 KeyInterCB_DeferToEventScript(u32 key)
{
    (void)key;
    // The lock tells when the script is over: as long as it holds, nothing is sent, and the first
    // unlocked call sends IDLE once.
    if (ArePlayerFieldControlsLocked() == TRUE)
        return LINK_KEY_CODE_EMPTY;
    SetKeyInterceptCallback(KeyInterCB_Idle);
    return LINK_KEY_CODE_IDLE;
}

u16 KeyInterCB_DeferToRecvQueue(u32 key)
{
    (void)key;
    if (GetLinkRecvQueueLength() > 2)
        return LINK_KEY_CODE_EMPTY;
    // DeferLinkPlayer took this lock and no script runs to release it, so it has to be released
    // here before the player goes idle again.
    UnlockPlayerFieldControls();
    SetKeyInterceptCallback(KeyInterCB_Idle);
    return LINK_KEY_CODE_IDLE;
}

u16 KeyInterCB_DeferToSendQueue(u32 key)
{
    (void)key;
    if (GetLinkSendQueueLength() > 2)
        return LINK_KEY_CODE_EMPTY;
    // Releases the lock from DeferLinkPlayer, as in the receive case.
    UnlockPlayerFieldControls();
    SetKeyInterceptCallback(KeyInterCB_Idle);
    return LINK_KEY_CODE_IDLE;
}

u16 KeyInterCB_DoNothingAndKeepAlive(u32 key)
{
    (void)key;
    CheckWlxKeepAliveTimer();
    return LINK_KEY_CODE_EMPTY;
}

u16 KeyInterCB_SetReady(u32 key)
{
    (void)key;
    // The intercept is swapped before returning, so READY goes out exactly once per seat.
    SetKeyInterceptCallback(KeyInterCB_Ready);
    return LINK_KEY_CODE_READY;
}

u16 KeyInterCB_Ready(u32 key)
{
    // The player's own READY has come back, so B may now give up the seat. Until then B is ignored
    // and the keep-alive count runs.
    if (key < MAX_LINK_PLAYERS && sPlayerLinkStates[key] == PLAYER_LINK_STATE_READY)
    {
        if (gMain.newKeys & B_BUTTON)
        {
            // The seat is given up: from here the intercept sends only empty codes until a script
            // or another state change replaces it.
            SetKeyInterceptCallback(KeyInterCB_DoNothingAndKeepAlive);
            return LINK_KEY_CODE_EXIT_SEAT;
        }
        return LINK_KEY_CODE_EMPTY;
    }
    CheckWlxKeepAliveTimer();
    return LINK_KEY_CODE_EMPTY;
}

u16 KeyInterCB_SendExitRoomKey(u32 key)
{
    (void)key;
    SetKeyInterceptCallback(KeyInterCB_WaitForPlayersToExit);
    return LINK_KEY_CODE_EXIT_ROOM;
}

u16 KeyInterCB_WaitForPlayersToExit(u32 key)
{
    // The count runs only until the player's own exit code has come back; waiting for slower
    // partners after that has no limit here.
    if (key >= MAX_LINK_PLAYERS || sPlayerLinkStates[key] != PLAYER_LINK_STATE_EXITING_ROOM)
        CheckWlxKeepAliveTimer();
    if (AreAllPlayersInLinkState(PLAYER_LINK_STATE_EXITING_ROOM) == TRUE)
    {
        ScriptContext_SetupScript(CableClub_EventScript_DoLinkRoomExit);
        // Replaces the intercept at once, or the exit script would be started again on the next
        // frame.
        SetKeyInterceptCallback(KeyInterCB_SendNothing);
    }
    return LINK_KEY_CODE_EMPTY;
}

u16 KeyInterCB_SendNothing(u32 key)
{
    (void)key;
    return LINK_KEY_CODE_EMPTY;
}

u16 KeyInterCB_SendNothing_2(u32 key)
{
    (void)key;
    return LINK_KEY_CODE_EMPTY;
}

// --- Seats and room control ---

void SetInCableClubSeat(void)
{
    SetKeyInterceptCallback(KeyInterCB_SetReady);
}

void SetLinkWaitingForScript(void)
{
    SetKeyInterceptCallback(KeyInterCB_DeferToEventScript);
}

void QueueExitLinkRoomKey(void)
{
    SetKeyInterceptCallback(KeyInterCB_SendExitRoomKey);
}

void SetStartedCableClubActivity(void)
{
    SetKeyInterceptCallback(KeyInterCB_SendNothing_2);
}

u32 GetCableClubPartnersReady(void)
{
    // One leaving player fails the seat for everyone, so this is tested before any success.
    if (IsAnyPlayerExitingCableClub() == TRUE)
        return CABLE_SEAT_FAILED;
    u8 self = gLocalLinkPlayerId < MAX_LINK_PLAYERS ? gLocalLinkPlayerId : 0;
    // READY was sent but has not come back yet, so this counts as waiting even though the
    // intercept is already the ready one.
    if (sPlayerKeyInterceptCallback == KeyInterCB_Ready && sPlayerLinkStates[self] != PLAYER_LINK_STATE_READY)
        return CABLE_SEAT_WAITING;
    // The local player pressed B and the EXIT_SEAT code has come back, which turned the state from
    // ready to busy.
    if (sPlayerKeyInterceptCallback == KeyInterCB_DoNothingAndKeepAlive &&
        sPlayerLinkStates[self] == PLAYER_LINK_STATE_BUSY)
        return CABLE_SEAT_FAILED;
    if (AreAllPlayersInLinkState(PLAYER_LINK_STATE_READY) != FALSE)
        return CABLE_SEAT_SUCCESS;
    return CABLE_SEAT_WAITING;
}

bool32 IsAnyPlayerExitingCableClub(void)
{
    return IsAnyPlayerInLinkState(PLAYER_LINK_STATE_EXITING_ROOM);
}

bool32 AreAllPlayersInLinkState(u16 state)
{
    for (u8 i = 0; i < LinkPlayerCount(); i++)
        if (sPlayerLinkStates[i] != state)
            return FALSE;
    // With no players counted the loop does not run and the answer is TRUE.
    return TRUE;
}

bool32 IsAnyPlayerInLinkState(u16 state)
{
    for (u8 i = 0; i < LinkPlayerCount(); i++)
        if (sPlayerLinkStates[i] == state)
            return TRUE;
    return FALSE;
}

void ResetAllLinkStates(void)
{
    for (u8 &state : sPlayerLinkStates)
        state = PLAYER_LINK_STATE_IDLE;
}

// Resets states and intercept together; an idle state with a waiting intercept would leave the
// local player without input.
void ResetAllMultiplayerState(void)
{
    ResetAllLinkStates();
    SetKeyInterceptCallback(KeyInterCB_SelfIdle);
}

// --- Main-loop and link hooks ---

u32 GetLinkSendQueueLength(void)
{
    return IsWirelessLink() ? GetWlxSendQueueLength() : GetCableLinkSendQueueLength();
}

bool8 Overworld_SendKeysToLinkIsRunning(void)
{
    if (GetLinkSendQueueLength() < 2)
        return FALSE;
    if (gMain.callback1 != CB1_UpdateLinkState || IsSendingKeysToLink() != TRUE)
        return FALSE;
    // TRUE only while the local player waits for the send queue to drain and at least two entries
    // remain in it.
    return sPlayerKeyInterceptCallback == KeyInterCB_DeferToSendQueue;
}

bool8 Overworld_RecvKeysFromLinkIsRunning(void)
{
    if (GetLinkRecvQueueLength() < 2)
        return FALSE;
    if (gMain.callback1 != CB1_UpdateLinkState || IsSendingKeysToLink() != TRUE)
        return FALSE;
    // Waiting on the receive queue counts as running by itself; waiting on a script needs one of
    // the two further conditions below.
    if (sPlayerKeyInterceptCallback == KeyInterCB_DeferToRecvQueue)
        return TRUE;
    if (sPlayerKeyInterceptCallback != KeyInterCB_DeferToEventScript)
        return FALSE;
    bool8 receiving = sReceivingFromLink;
    // Reading the flag uses it up: one TRUE from Overworld_LinkRecvQueueLengthMoreThan2 counts for
    // one call here.
    sReceivingFromLink = FALSE;
    if (receiving == TRUE)
        return TRUE;
    return gPaletteFade.active && gPaletteFade.softwareFadeFinishing;
}

bool8 Overworld_LinkRecvQueueLengthMoreThan2(void)
{
    if (!IsUpdateLinkStateCBActive())
        return FALSE;
    // The result is also stored for the next call of Overworld_RecvKeysFromLinkIsRunning.
    sReceivingFromLink = GetLinkRecvQueueLength() > 2;
    return sReceivingFromLink;
}

bool32 IsSendingKeysOverCable(void)
{
    return !IsWirelessLink() && IsSendingKeysToLink();
}

// --- Per-player handling ---

void LoadCableClubPlayer(s32 linkPlayerId, s32 myPlayerId, CableClubPlayer *player)
{
    // Cleared first, so a player without a valid object gives position, facing and tile behavior
    // of zero. The index itself is not checked and must be below MAX_LINK_PLAYERS.
    memset(player, 0, sizeof(*player));
    player->playerId = (u8)linkPlayerId;
    player->isLocalPlayer = linkPlayerId == myPlayerId;
    const LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[linkPlayerId];
    player->movementMode = link->movementMode;
    if (link->objEventId >= OBJECT_EVENTS_COUNT)
        return;
    const ObjectEvent *obj = &gObjectEvents[link->objEventId];
    player->facing = LinkDirection(obj);
    player->pos.x = obj->currentCoords.x;
    player->pos.y = obj->currentCoords.y;
    player->pos.elevation = (s8)obj->currentElevation;
    player->metatileBehavior = (u16)MapGridGetMetatileBehaviorAt(obj->currentCoords.x, obj->currentCoords.y);
}

bool32 IsCableClubPlayerUnfrozen(const CableClubPlayer *player)
{
    // Frozen means in the middle of a step. Free is standing, and scripted is the state between
    // the end of a step and the next movement update.
    return player->movementMode == MOVEMENT_MODE_FREE || player->movementMode == MOVEMENT_MODE_SCRIPTED;
}

bool32 CanCableClubPlayerPressStart(const CableClubPlayer *player)
{
    return IsCableClubPlayerUnfrozen(player);
}

bool32 PlayerIsAtSouthExit(const CableClubPlayer *player)
{
    return IsCableClubPlayerUnfrozen(player) && MetatileBehavior_IsSouthArrowWarp((u8)player->metatileBehavior) &&
           player->facing == DIR_SOUTH;
}

const u8 *TryGetTileEventScript(CableClubPlayer *player)
{
    // The scripted mode is set when a step ends and is left on the next movement update, so a
    // tile's script is tried once on arrival and not again while the player stands there.
    if (player->movementMode != MOVEMENT_MODE_SCRIPTED)
        return nullptr;
    return GetCoordEventScriptAtMapPosition(&player->pos);
}

const u8 *TryInteractWithPlayer(const CableClubPlayer *player)
{
    if (!IsCableClubPlayerUnfrozen(player))
        return nullptr;
    MapPosition otherPos = player->pos;
    MoveCoords(player->facing, &otherPos.x, &otherPos.y);
    // The elevation is set to zero for the script lookup, so the player's own elevation does not
    // take part in it.
    otherPos.elevation = 0;
    u8 linkPlayerId = GetLinkPlayerIdAt(otherPos.x, otherPos.y);
    if (linkPlayerId == LINK_PLAYER_NONE)
        return GetInteractedLinkPlayerScript(&otherPos, (u8)player->metatileBehavior, player->facing);
    // A remote player always gets this script here. RunLinkScript does not start it on this
    // machine; a non-null result only marks that player busy.
    if (!player->isLocalPlayer || sPlayerLinkStates[linkPlayerId] != PLAYER_LINK_STATE_IDLE)
        return CableClub_EventScript_TooBusyToNotice;
    if (GetSeeingLinkPlayerCardMsg(linkPlayerId))
        return CableClub_EventScript_ReadTrainerCardColored;
    return CableClub_EventScript_ReadTrainerCard;
}

u16 GetDirectionForEventScript(const u8 *script)
{
    if (script == BattleDuelhall_4P_EventScript_PlayerSpot0 || script == BattleDuelhall_4P_EventScript_PlayerSpot2 ||
        script == BattleDuelhall_2P_EventScript_PlayerSpot0 || script == TradeCenter_EventScript_Chair0 ||
        script == RecordCorner_EventScript_Spot0)
        return FACING_FORCED_RIGHT;
    if (script == BattleDuelhall_4P_EventScript_PlayerSpot1 || script == BattleDuelhall_4P_EventScript_PlayerSpot3 ||
        script == BattleDuelhall_2P_EventScript_PlayerSpot1 || script == TradeCenter_EventScript_Chair1)
        return FACING_FORCED_LEFT;
    // Scripts without a seat direction leave the player's facing alone.
    return FACING_NONE;
}

void InitLinkPlayerQueueScript(void)
{
    LockPlayerFieldControls();
}

void InitLinkRoomStartMenuScript(void)
{
    PlaySE(SE_WIN_OPEN);
    ShowStartMenu();
    LockPlayerFieldControls();
}

void RunInteractLocalPlayerScript(const u8 *script)
{
    PlaySE(SE_SELECT);
    ScriptContext_SetupScript(script);
    LockPlayerFieldControls();
}

void InitMenuBasedScript(const u8 *script)
{
    PlaySE(SE_SELECT);
    ScriptContext_SetupScript(script);
    LockPlayerFieldControls();
}

void CreateConfirmLeaveTradeRoomPrompt(void)
{
    PlaySE(SE_WIN_OPEN);
    ScriptContext_SetupScript(TradeCenter_ConfirmLeaveRoom);
    LockPlayerFieldControls();
}

void RunTerminateLinkScript(void)
{
    ScriptContext_SetupScript(TradeCenter_TerminateLink);
    LockPlayerFieldControls();
}

// The player becomes busy; the local player's game also defers its keys to
// the script, plays the sound (0 none) and starts the script.
static void RunLinkScript(u32 playerId, const CableClubPlayer *player, const u8 *script, u16 sound)
{
    // The state changes for remote players too, so every game keeps the same picture of who is
    // busy.
    sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_BUSY;
    if (!player->isLocalPlayer)
        return;
    // The intercept is asked later in this same frame and sends IDLE as soon as the controls are
    // unlocked. The lock below must therefore be taken before this call returns, or the player
    // would go idle while the script is still starting.
    SetKeyInterceptCallback(KeyInterCB_DeferToEventScript);
    if (sound != 0)
        PlaySE(sound);
    ScriptContext_SetupScript(script);
    LockPlayerFieldControls();
}

// Busy while the local game waits with the given intercept.
static void DeferLinkPlayer(u32 playerId, const CableClubPlayer *player, KeyInterCB intercept)
{
    sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_BUSY;
    if (!player->isLocalPlayer)
        return;
    SetKeyInterceptCallback(intercept);
    // The chosen intercept releases this lock itself once its queue is short enough.
    LockPlayerFieldControls();
}

// The idle player's keys; TRUE when the key was handled.
static bool8 HandleIdlePlayerKey(u32 playerId, u16 key, CableClubPlayer *player, u16 *forcedFacing)
{
    // The tile script comes before the key, so a player who has just stepped on a seat is seated
    // whatever button is held.
    const u8 *script = TryGetTileEventScript(player);
    if (script != nullptr)
    {
        *forcedFacing = GetDirectionForEventScript(script);
        RunLinkScript(playerId, player, script, SE_SELECT);
        return TRUE;
    }
    // Once someone is leaving, each idle player is sent into the terminate script, whatever key
    // came in.
    if (IsAnyPlayerExitingCableClub() == TRUE)
    {
        RunLinkScript(playerId, player, TradeCenter_TerminateLink, 0);
        return TRUE;
    }
    switch (key)
    {
    case LINK_KEY_CODE_DPAD_DOWN:
        // The step down itself is not blocked: if the player is not at the exit, the state stays
        // idle and UpdateAllLinkPlayers turns the same key into a movement.
        if (PlayerIsAtSouthExit(player) == TRUE)
            RunLinkScript(playerId, player, TradeCenter_ConfirmLeaveRoom, SE_WIN_OPEN);
        return TRUE;
    case LINK_KEY_CODE_START_BUTTON:
        if (CanCableClubPlayerPressStart(player) == TRUE)
        {
            // Does by hand what RunLinkScript does, since the start menu is opened instead of a
            // script.
            sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_BUSY;
            if (player->isLocalPlayer)
            {
                SetKeyInterceptCallback(KeyInterCB_DeferToEventScript);
                InitLinkRoomStartMenuScript();
            }
        }
        return TRUE;
    case LINK_KEY_CODE_A_BUTTON:
        script = TryInteractWithPlayer(player);
        if (script != nullptr)
            RunLinkScript(playerId, player, script, SE_SELECT);
        return TRUE;
    case LINK_KEY_CODE_HANDLE_RECV_QUEUE:
        if (IsCableClubPlayerUnfrozen(player) == TRUE)
            DeferLinkPlayer(playerId, player, KeyInterCB_DeferToRecvQueue);
        return TRUE;
    case LINK_KEY_CODE_HANDLE_SEND_QUEUE:
        if (IsCableClubPlayerUnfrozen(player) == TRUE)
            DeferLinkPlayer(playerId, player, KeyInterCB_DeferToSendQueue);
        return TRUE;
    }
    // Left, right and up and the state codes come through here, so the caller's switch still gets
    // to see READY, IDLE and the exit codes.
    return FALSE;
}

void HandleLinkPlayerKeyInput(u32 playerId, u16 key, CableClubPlayer *player, u16 *forcedFacing)
{
    if (playerId >= MAX_LINK_PLAYERS)
        return;
    // A handled key ends the call, so one key never causes both an idle action and a state change
    // below.
    if (sPlayerLinkStates[playerId] == PLAYER_LINK_STATE_IDLE &&
        HandleIdlePlayerKey(playerId, key, player, forcedFacing) == TRUE)
        return;
    switch (key)
    {
    case LINK_KEY_CODE_READY:
        sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_READY;
        break;
    case LINK_KEY_CODE_EXIT_ROOM:
        sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_EXITING_ROOM;
        break;
    case LINK_KEY_CODE_IDLE:
        sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_IDLE;
        // The echo of the local player's own IDLE ends the wait in KeyInterCB_Idle and gives the
        // buttons back.
        if (player->isLocalPlayer)
            SetKeyInterceptCallback(KeyInterCB_SelfIdle);
        break;
    case LINK_KEY_CODE_EXIT_SEAT:
        // Only a seated player can leave a seat; in any other state the code is ignored.
        if (sPlayerLinkStates[playerId] == PLAYER_LINK_STATE_READY)
            sPlayerLinkStates[playerId] = PLAYER_LINK_STATE_BUSY;
        break;
    }
}

// --- Link player objects: movement ---

static u8 MovementEventModeCB_Normal(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir);
static u8 MovementEventModeCB_Ignored(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir);
static u8 MovementEventModeCB_Normal_2(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir);
static u8 FacingHandler_DoNothing(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir);
static u8 FacingHandler_DpadMovement(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir);
static u8 FacingHandler_ForcedFacingChange(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir);
static void MovementStatusHandler_EnterFreeMode(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent);
static void MovementStatusHandler_TryAdvanceScript(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent);

// A nonzero result means that a step is under way and must be advanced; zero puts the player into
// free mode.
typedef u8 (*LinkPlayerMovementCB)(LinkPlayerObjectEvent *, ObjectEvent *, u8);
typedef void (*MovementStatusCB)(LinkPlayerObjectEvent *, ObjectEvent *);

// Indexed by movement mode. The middle entry belongs to a step in progress and lets no key
// interrupt it.
static const LinkPlayerMovementCB sLinkPlayerMovementModes[] = {
    MovementEventModeCB_Normal,
    MovementEventModeCB_Ignored,
    MovementEventModeCB_Normal_2,
};

// Indexed by the facing value: the four plain directions try to walk, the four forced ones only
// turn, and the rest do nothing. A new facing value needs its place here.
static const LinkPlayerMovementCB sLinkPlayerFacingHandlers[FACING_FORCED_RIGHT + 1] = {
    FacingHandler_DoNothing,
    FacingHandler_DpadMovement,
    FacingHandler_DpadMovement,
    FacingHandler_DpadMovement,
    FacingHandler_DpadMovement,
    FacingHandler_DoNothing,
    FacingHandler_DoNothing,
    FacingHandler_ForcedFacingChange,
    FacingHandler_ForcedFacingChange,
    FacingHandler_ForcedFacingChange,
    FacingHandler_ForcedFacingChange,
};

static const MovementStatusCB sMovementStatusHandler[] = {
    MovementStatusHandler_EnterFreeMode,
    MovementStatusHandler_TryAdvanceScript,
};

void SetPlayerFacingDirection(u8 linkPlayerId, u8 facing)
{
    if (linkPlayerId >= MAX_LINK_PLAYERS)
        return;
    LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[linkPlayerId];
    if (!link->active || link->objEventId >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent *obj = &gObjectEvents[link->objEventId];
    // Values past the table do not move the player; they set the flag that makes
    // SpriteCB_LinkPlayer blink the sprite.
    if (facing > FACING_FORCED_RIGHT)
    {
        obj->triggerGroundEffectsOnMove = TRUE;
        return;
    }
    // A mode past the table reads as free.
    u8 mode = link->movementMode < 3 ? link->movementMode : MOVEMENT_MODE_FREE;
    u8 status = sLinkPlayerMovementModes[mode](link, obj, facing);
    // The status handler runs in the same frame as the movement handler, so a step moves its first
    // pixel on the frame its key is applied.
    sMovementStatusHandler[status != 0 ? 1 : 0](link, obj);
}

static u8 MovementEventModeCB_Normal(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir)
{
    return sLinkPlayerFacingHandlers[dir](linkPlayerObjEvent, objEvent, dir);
}

static u8 MovementEventModeCB_Ignored(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir)
{
    (void)linkPlayerObjEvent;
    (void)objEvent;
    (void)dir;
    // Reports a running step whatever key arrived, so the step goes on to its end.
    return 1;
}

static u8 MovementEventModeCB_Normal_2(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir)
{
    return sLinkPlayerFacingHandlers[dir](linkPlayerObjEvent, objEvent, dir);
}

static u8 FacingHandler_DoNothing(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir)
{
    (void)linkPlayerObjEvent;
    (void)objEvent;
    (void)dir;
    return 0;
}

static u8 FacingHandler_DpadMovement(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir)
{
    s16 x, y;
    // The turn comes before the collision test, so a blocked player still faces the obstacle.
    SetLinkDirection(objEvent, FlipVerticalAndClearForced(dir, LinkDirection(objEvent)));
    ObjectEventMoveDestCoords(objEvent, LinkDirection(objEvent), &x, &y);
    if (LinkPlayerDetectCollision(linkPlayerObjEvent->objEventId, LinkDirection(objEvent), x, y))
        return 0;
    // Counts the frames left in the step. The tile position changes at once, while the pixel
    // position follows over 16 frames.
    objEvent->directionSequenceIndex = STEP_PIXELS;
    ShiftObjectEventCoords(objEvent, x, y);
    ObjectEventUpdateElevation(objEvent);
    return 1;
}

static u8 FacingHandler_ForcedFacingChange(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent, u8 dir)
{
    (void)linkPlayerObjEvent;
    SetLinkDirection(objEvent, FlipVerticalAndClearForced(dir, LinkDirection(objEvent)));
    // Zero, because a forced turn starts no step; the player stays in free mode.
    return 0;
}

static void MovementStatusHandler_EnterFreeMode(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent)
{
    (void)objEvent;
    linkPlayerObjEvent->movementMode = MOVEMENT_MODE_FREE;
}

static void MovementStatusHandler_TryAdvanceScript(LinkPlayerObjectEvent *linkPlayerObjEvent, ObjectEvent *objEvent)
{
    // The count goes from 16 to 15 on the first frame, each call moves the pixel position by one,
    // and the 16th call reaches 0 and ends the step.
    objEvent->directionSequenceIndex--;
    linkPlayerObjEvent->movementMode = MOVEMENT_MODE_FROZEN;
    // initialCoords holds the pixel position of a link player, so this moves it one pixel and not
    // one tile.
    MoveCoords(LinkDirection(objEvent), &objEvent->initialCoords.x, &objEvent->initialCoords.y);
    if (objEvent->directionSequenceIndex == 0)
    {
        ShiftStillObjectEventCoords(objEvent);
        // Marks the arrival. The next frame's TryGetTileEventScript looks for exactly this mode.
        linkPlayerObjEvent->movementMode = MOVEMENT_MODE_SCRIPTED;
    }
}

// Maps plain and forced facings to the same object direction. A facing that is neither, such as
// none, keeps the old direction.
u8 FlipVerticalAndClearForced(u8 newFacing, u8 oldDirection)
{
    switch (newFacing)
    {
    case FACING_UP:
    case FACING_FORCED_UP:
        return DIR_NORTH;
    case FACING_DOWN:
    case FACING_FORCED_DOWN:
        return DIR_SOUTH;
    case FACING_LEFT:
    case FACING_FORCED_LEFT:
        return DIR_WEST;
    case FACING_RIGHT:
    case FACING_FORCED_RIGHT:
        return DIR_EAST;
    }
    return oldDirection;
}

bool8 LinkPlayerDetectCollision(u8 selfObjEventId, u8 direction, s16 x, s16 y)
{
    (void)direction;
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        if (i == selfObjEventId)
            continue;
        const ObjectEvent *obj = &gObjectEvents[i];
        // The previous position blocks as well, so a tile that another object is still leaving
        // cannot be entered yet.
        if ((obj->currentCoords.x == x && obj->currentCoords.y == y) ||
            (obj->previousCoords.x == x && obj->previousCoords.y == y))
            return TRUE;
    }
    return MapGridGetCollisionAt(x, y);
}

// --- Link player objects: life cycle and queries ---

void ZeroLinkPlayerObjectEvent(LinkPlayerObjectEvent *linkPlayerObjEvent)
{
    memset(linkPlayerObjEvent, 0, sizeof(*linkPlayerObjEvent));
}

void ClearLinkPlayerObjectEvents(void)
{
    memset(gLinkPlayerObjectEvents, 0, sizeof(gLinkPlayerObjectEvents));
}

void ZeroObjectEvent(ObjectEvent *objEvent)
{
    memset(objEvent, 0, sizeof(*objEvent));
}

bool8 IsLinkPlayerObjectEvent(u8 objectEventId)
{
    for (const LinkPlayerObjectEvent &entry : gLinkPlayerObjectEvents)
        if (entry.active && entry.objEventId == objectEventId)
            return TRUE;
    return FALSE;
}

// Current and previous position start out equal, as for an object at rest.
void InitLinkPlayerObjectEventPos(ObjectEvent *objEvent, s16 x, s16 y)
{
    objEvent->currentCoords.x = x;
    objEvent->currentCoords.y = y;
    objEvent->previousCoords.x = x;
    objEvent->previousCoords.y = y;
    SetSpritePosToMapCoords(x, y, &objEvent->initialCoords.x, &objEvent->initialCoords.y);
    // Moves the pixel position right by 8, half of a 16-pixel step.
    objEvent->initialCoords.x += 8;
    ObjectEventUpdateElevation(objEvent);
}

void SpawnLinkPlayerObjectEvent(u8 linkPlayerId, s16 x, s16 y, u8 gender)
{
    if (linkPlayerId >= MAX_LINK_PLAYERS)
        return;
    // The free slot is looked for before anything is cleared, so a full object table leaves the
    // player's old entry as it was.
    u8 objEventId = GetFirstInactiveObjectEventId();
    if (objEventId >= OBJECT_EVENTS_COUNT)
        return;
    LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[linkPlayerId];
    ObjectEvent *obj = &gObjectEvents[objEventId];
    ZeroLinkPlayerObjectEvent(link);
    ZeroObjectEvent(obj);
    link->active = TRUE;
    link->linkPlayerId = linkPlayerId;
    link->objEventId = objEventId;
    link->movementMode = MOVEMENT_MODE_FREE;
    obj->active = TRUE;
    obj->singleMovementActive = gender & 1;
    SetLinkDirection(obj, DIR_NORTH);
    // MAX_SPRITES stands for no sprite. DestroyLinkPlayerObject relies on it to leave the sprite
    // table alone.
    obj->spriteId = MAX_SPRITES;
    InitLinkPlayerObjectEventPos(obj, x, y);
}

void SpawnLinkPlayers(void)
{
    u16 x, y;
    GetCameraFocusCoords(&x, &y);
    // Places the players side by side in id order with the local one on the camera focus: with the
    // focus at x 10 and local id 2, player 0 stands at 8 and player 2 at 10.
    s16 x0 = (s16)(x - gLocalLinkPlayerId);
    for (u8 i = 0; i < LinkPlayerCount(); i++)
    {
        SpawnLinkPlayerObjectEvent(i, (s16)(x0 + i), (s16)y, gLinkPlayers[i].gender);
        CreateLinkPlayerSprite(i, (u8)gLinkPlayers[i].version);
    }
    // Codes received before the objects existed must not move them on the first frame.
    ClearAllPlayerKeys();
}

void CreateLinkPlayerSprites(void)
{
    for (u8 i = 0; i < LinkPlayerCount(); i++)
        CreateLinkPlayerSprite(i, (u8)gLinkPlayers[i].version);
}

void CreateLinkPlayerSprite(u8 linkPlayerId, u8 gameVersion)
{
    if (linkPlayerId >= MAX_LINK_PLAYERS)
        return;
    const LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[linkPlayerId];
    if (!link->active || link->objEventId >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent *obj = &gObjectEvents[link->objEventId];
    u8 gender = obj->singleMovementActive;
    // Versions 4 and 5 take the rival avatar's graphics for the gender, and other values the
    // second set.
    u8 graphicsId = gameVersion == VERSION_THIS_EDITION_1 || gameVersion == VERSION_THIS_EDITION_2
                        ? GetRivalAvatarGraphicsIdByStateIdAndGender(0, gender)
                        : GetPLMAvatarGraphicsIdByGender(gender);
    // Created at position zero, because SpriteCB_LinkPlayer sets the position from the object
    // whenever it runs.
    obj->spriteId = CreateObjectGraphicsSprite(graphicsId, SpriteCB_LinkPlayer, 0, 0, 0);
    if (obj->spriteId >= MAX_SPRITES)
    {
        // Any failed result is stored as the one value that means no sprite.
        obj->spriteId = MAX_SPRITES;
        return;
    }
    Sprite *sprite = &gSprites[obj->spriteId];
    sprite->coordOffsetEnabled = TRUE;
    // The callback gets only the sprite, so the player id travels with it in data[0].
    sprite->data[0] = linkPlayerId;
    obj->triggerGroundEffectsOnMove = FALSE;
}

void SpriteCB_LinkPlayer(Sprite *sprite)
{
    u16 linkPlayerId = (u16)sprite->data[0];
    // The id comes out of sprite data and is checked before it indexes the array.
    if (linkPlayerId >= MAX_LINK_PLAYERS)
        return;
    const LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[linkPlayerId];
    if (link->objEventId >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent *obj = &gObjectEvents[link->objEventId];
    sprite->x = obj->initialCoords.x;
    sprite->y = obj->initialCoords.y;
    SetObjectSubpriorityByElevation(obj->previousElevation, sprite, 1);
    sprite->oam.priority = ElevationToPriority(obj->previousElevation);
    // Standing restarts the facing animation on each call, which holds it at its start. Walking
    // switches only when the animation differs; a restart on each frame would stop the legs from
    // moving.
    if (link->movementMode == MOVEMENT_MODE_FREE)
        StartSpriteAnim(sprite, GetFaceDirectionAnimNum(LinkDirection(obj)));
    else
        StartSpriteAnimIfDifferent(sprite, GetMoveDirectionAnimNum(LinkDirection(obj)));
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
    if (obj->triggerGroundEffectsOnMove)
    {
        // Blinks by bit 2 of a counter: four calls visible, for 0 to 3, then four hidden, for 4 to
        // 7. It comes after the general visibility update so that the blink has the last word.
        sprite->invisible = ((sprite->data[7] & 4) >> 2);
        sprite->data[7]++;
    }
}

u8 GetLinkPlayerIdAt(s16 x, s16 y)
{
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        const LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[i];
        if (!link->active || link->objEventId >= OBJECT_EVENTS_COUNT)
            continue;
        // A player in the middle of a step is passed over and cannot be talked to until the step
        // ends.
        if (link->movementMode != MOVEMENT_MODE_FREE && link->movementMode != MOVEMENT_MODE_SCRIPTED)
            continue;
        const ObjectEvent *obj = &gObjectEvents[link->objEventId];
        if (obj->currentCoords.x == x && obj->currentCoords.y == y)
            return i;
    }
    return LINK_PLAYER_NONE;
}

static ObjectEvent *LinkPlayerObject(u8 linkPlayerId)
{
    // The player id is checked first, because it indexes the array for the second test. The
    // getters below turn the null result into their own defaults.
    if (linkPlayerId >= MAX_LINK_PLAYERS || gLinkPlayerObjectEvents[linkPlayerId].objEventId >= OBJECT_EVENTS_COUNT)
        return nullptr;
    return &gObjectEvents[gLinkPlayerObjectEvents[linkPlayerId].objEventId];
}

u8 GetSpriteForLinkedPlayer(u8 linkPlayerId)
{
    const ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    return obj != nullptr ? obj->spriteId : MAX_SPRITES;
}

void GetLinkPlayerCoords(u8 linkPlayerId, s16 *x, s16 *y)
{
    const ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    *x = obj != nullptr ? obj->currentCoords.x : 0;
    *y = obj != nullptr ? obj->currentCoords.y : 0;
}

u8 GetLinkPlayerFacingDirection(u8 linkPlayerId)
{
    const ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    return obj != nullptr ? LinkDirection(obj) : DIR_NONE;
}

u8 GetLinkPlayerElevation(u8 linkPlayerId)
{
    const ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    return obj != nullptr ? obj->currentElevation : 0;
}

s32 GetLinkPlayerObjectStepTimer(u8 linkPlayerId)
{
    const ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    // Pixels already walked in the current step: with 12 frames left the result is 4. At rest the
    // count is 0 and the result 16, while a player without an object gives 0.
    return obj != nullptr ? STEP_PIXELS - (s8)obj->directionSequenceIndex : 0;
}

void SetLinkPlayerObjectRange(u8 linkPlayerId, u8 direction)
{
    // Tests the active flag here, because LinkPlayerObject goes by the ids alone.
    if (linkPlayerId >= MAX_LINK_PLAYERS || !gLinkPlayerObjectEvents[linkPlayerId].active)
        return;
    ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    if (obj != nullptr)
        SetLinkDirection(obj, direction);
}

void DestroyLinkPlayerObject(u8 linkPlayerId)
{
    if (linkPlayerId >= MAX_LINK_PLAYERS)
        return;
    LinkPlayerObjectEvent *link = &gLinkPlayerObjectEvents[linkPlayerId];
    ObjectEvent *obj = LinkPlayerObject(linkPlayerId);
    if (obj != nullptr)
    {
        // The sprite goes first, while the object still holds its id; with no sprite there is
        // nothing to destroy.
        if (obj->spriteId != MAX_SPRITES)
            DestroySprite(&gSprites[obj->spriteId]);
        obj->active = FALSE;
    }
    // Cleared even when no object was found, so the entry no longer counts in queries that test
    // this flag.
    link->active = FALSE;
}
