// The cable-club link overworld: up to four linked players walk one room in
// lock step from one key code per player per frame; the key codes, the link
// states, the local key intercept, seats and exit, the main-loop and link
// hooks, and the link players' objects and sprites.
#pragma once
#include "gfx/sprite.h"
#include "overworld/field_input.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Sizes the per-player arrays below, so a link player id used as an index must be 0 to 3.
#define MAX_LINK_PLAYERS 4

// Key codes (the low byte of the word each player sends per frame).
#define LINK_KEY_CODE_NULL 0x00
// Differs from the null code 0x00, so a player with no key down still sends a nonzero code. The
// codes travel between machines, so renumbering one breaks play with a build that keeps the old
// values.
#define LINK_KEY_CODE_EMPTY 0x11
#define LINK_KEY_CODE_DPAD_DOWN 0x12
#define LINK_KEY_CODE_DPAD_UP 0x13
#define LINK_KEY_CODE_DPAD_LEFT 0x14
#define LINK_KEY_CODE_DPAD_RIGHT 0x15
#define LINK_KEY_CODE_READY 0x16
#define LINK_KEY_CODE_EXIT_ROOM 0x17
#define LINK_KEY_CODE_START_BUTTON 0x18
#define LINK_KEY_CODE_A_BUTTON 0x19
#define LINK_KEY_CODE_IDLE 0x1A
#define LINK_KEY_CODE_HANDLE_RECV_QUEUE 0x1B
#define LINK_KEY_CODE_HANDLE_SEND_QUEUE 0x1C
#define LINK_KEY_CODE_EXIT_SEAT 0x1D

// Link player states.
#define PLAYER_LINK_STATE_IDLE 0x80
// Link states start at 0x80 while the key codes end at 0x1D, so no value can be both. The highest,
// 0x83, still fits the u8 entries of sPlayerLinkStates.
#define PLAYER_LINK_STATE_BUSY 0x81
#define PLAYER_LINK_STATE_READY 0x82
#define PLAYER_LINK_STATE_EXITING_ROOM 0x83

// LinkFacing values.
enum
{
    // The order here is up, down, left, right, while the D-pad key codes run down, up, left,
    // right. Subtracting 0x11 from a key code would therefore turn down (0x12) into 1, which is
    // FACING_UP, so the two sets need an explicit mapping.
    FACING_NONE,
    FACING_UP,
    FACING_DOWN,
    FACING_LEFT,
    FACING_RIGHT,
    FACING_UNUSED1,
    // The two unused values keep every forced facing exactly 6 above its plain one. Without them
    // FACING_FORCED_UP would be 5 instead of 7.
    FACING_UNUSED2,
    FACING_FORCED_UP,
    // A forced facing less 6 is the plain facing, for example FACING_FORCED_RIGHT 10 - 6 = 4,
    // FACING_RIGHT. Keep both groups in the same order.
    FACING_FORCED_DOWN,
    FACING_FORCED_LEFT,
    FACING_FORCED_RIGHT,
};

// Movement modes of a link player.
#define MOVEMENT_MODE_FREE 0
#define MOVEMENT_MODE_FROZEN 1
#define MOVEMENT_MODE_SCRIPTED 2

// GetCableClubPartnersReady's answers.
#define CABLE_SEAT_WAITING 0
#define CABLE_SEAT_SUCCESS 1
// Failure is nonzero just as success is, so a plain truth test cannot tell them apart; compare
// with the named values.
#define CABLE_SEAT_FAILED 2

// Equal to MAX_LINK_PLAYERS and so one past the last valid index: test for it before indexing any
// per-player array, and raise it along with the maximum.
#define LINK_PLAYER_NONE 4

// Ties a link player to the object event slot that represents it. In a zeroed entry linkPlayerId
// still reads as player 0, a valid id, so active has to be tested before the other fields mean
// anything.
struct LinkPlayerObjectEvent
{
    u8 active;
    u8 linkPlayerId;
    u8 objEventId;
    u8 movementMode;
};

// One player's situation gathered for the key and interaction routines, which read it instead of
// looking up the object again. movementMode also exists in LinkPlayerObjectEvent; being a separate
// field, it does not follow later changes there.
struct CableClubPlayer
{
    u8 playerId;
    bool8 isLocalPlayer;
    u8 movementMode;
    u8 facing;
    MapPosition pos;
    u16 metatileBehavior;
};

// Takes a key and returns the code to put in its place. The KeyInterCB_ functions share this
// signature, and since there is a single callback pointer, just one of them is in force at a time;
// setting a new one replaces the last.
typedef u16 (*KeyInterCB)(u32 key);

extern LinkPlayerObjectEvent gLinkPlayerObjectEvents[MAX_LINK_PLAYERS];
extern u16 gHeldKeyCodeToSend;
extern u8 gFieldLinkPlayerCount;
// Indexed by link player id, holding PLAYER_LINK_STATE_ values.
extern u8 sPlayerLinkStates[MAX_LINK_PLAYERS];
extern KeyInterCB sPlayerKeyInterceptCallback;
extern u8 sWlxKeepAliveTimer;
extern bool8 sReceivingFromLink;

// The rooms' scripts (game data); seat scripts are recognised by address.
// clang-format off
#define CABLE_CLUB_EVENT_SCRIPTS(X)                                                                      \
    X(CableClub_EventScript_DoLinkRoomExit) X(CableClub_EventScript_TooBusyToNotice)                       \
    X(CableClub_EventScript_ReadTrainerCard) X(CableClub_EventScript_ReadTrainerCardColored)               \
    X(TradeCenter_ConfirmLeaveRoom) X(TradeCenter_TerminateLink)                                            \
    X(BattleDuelhall_4P_EventScript_PlayerSpot0) X(BattleDuelhall_4P_EventScript_PlayerSpot1)                \
    X(BattleDuelhall_4P_EventScript_PlayerSpot2) X(BattleDuelhall_4P_EventScript_PlayerSpot3)                \
    X(BattleDuelhall_2P_EventScript_PlayerSpot0) X(BattleDuelhall_2P_EventScript_PlayerSpot1)                \
    X(TradeCenter_EventScript_Chair0) X(TradeCenter_EventScript_Chair1) X(RecordCorner_EventScript_Spot0)
// clang-format on
#define DECLARE_CABLE_CLUB_SCRIPT(name) PC_ASSET_EXTERN(u8, name, EVENT_SCRIPT_CAPACITY);
// Declares one array per name in the list, so a script added to the list needs no declaration of
// its own. Recognition by address means a script must be passed on as this very array: a copy with
// the same bytes would not match.
CABLE_CLUB_EVENT_SCRIPTS(DECLARE_CABLE_CLUB_SCRIPT)
#undef DECLARE_CABLE_CLUB_SCRIPT

// --- Per frame ---
void CB1_UpdateLinkState(void);
void UpdateAllLinkPlayers(const u16 *keys, s32 selfId);
void UpdateHeldKeyCode(u16 key);
u8 GetDirectionForDpadKey(u16 key);
void ClearAllPlayerKeys(void);
void ResetPlayerHeldKeys(u16 *keys);

// --- Key intercept ---
void SetKeyInterceptCallback(KeyInterCB cb);
void CheckWlxKeepAliveTimer(void);
u16 KeyInterCB_SelfIdle(u32 key);
u16 KeyInterCB_ReadButtons(u32 key);
u16 KeyInterCB_Idle(u32 key);
u16 KeyInterCB_DeferToEventScript(u32 key);
u16 KeyInterCB_DeferToRecvQueue(u32 key);
u16 KeyInterCB_DeferToSendQueue(u32 key);
u16 KeyInterCB_DoNothingAndKeepAlive(u32 key);
u16 KeyInterCB_SetReady(u32 key);
u16 KeyInterCB_Ready(u32 key);
u16 KeyInterCB_SendExitRoomKey(u32 key);
u16 KeyInterCB_WaitForPlayersToExit(u32 key);
u16 KeyInterCB_SendNothing(u32 key);
u16 KeyInterCB_SendNothing_2(u32 key);

// --- Seats and room control ---
void SetInCableClubSeat(void);
void SetLinkWaitingForScript(void);
void QueueExitLinkRoomKey(void);
void SetStartedCableClubActivity(void);
u32 GetCableClubPartnersReady(void);
bool32 IsAnyPlayerExitingCableClub(void);
bool32 AreAllPlayersInLinkState(u16 state);
bool32 IsAnyPlayerInLinkState(u16 state);
void ResetAllLinkStates(void);
void ResetAllMultiplayerState(void);

// --- Main-loop and link hooks ---
bool8 Overworld_SendKeysToLinkIsRunning(void);
bool8 Overworld_RecvKeysFromLinkIsRunning(void);
bool8 Overworld_LinkRecvQueueLengthMoreThan2(void);
bool32 IsSendingKeysOverCable(void);
u32 GetLinkSendQueueLength(void);

// --- Per-player handling ---
void LoadCableClubPlayer(s32 linkPlayerId, s32 myPlayerId, CableClubPlayer *player);
void HandleLinkPlayerKeyInput(u32 playerId, u16 key, CableClubPlayer *player, u16 *forcedFacing);
bool32 IsCableClubPlayerUnfrozen(const CableClubPlayer *player);
bool32 CanCableClubPlayerPressStart(const CableClubPlayer *player);
bool32 PlayerIsAtSouthExit(const CableClubPlayer *player);
// Unlike TryInteractWithPlayer this takes a player record that is not const, so callers cannot
// count on the record being unchanged afterwards.
const u8 *TryGetTileEventScript(CableClubPlayer *player);
const u8 *TryInteractWithPlayer(const CableClubPlayer *player);
u16 GetDirectionForEventScript(const u8 *script);
void InitLinkPlayerQueueScript(void);
void InitLinkRoomStartMenuScript(void);
void RunInteractLocalPlayerScript(const u8 *script);
void InitMenuBasedScript(const u8 *script);
void CreateConfirmLeaveTradeRoomPrompt(void);
void RunTerminateLinkScript(void);

// --- Link player objects ---
void SpawnLinkPlayers(void);
void CreateLinkPlayerSprites(void);
void SpawnLinkPlayerObjectEvent(u8 linkPlayerId, s16 x, s16 y, u8 gender);
void InitLinkPlayerObjectEventPos(ObjectEvent *objEvent, s16 x, s16 y);
void CreateLinkPlayerSprite(u8 linkPlayerId, u8 gameVersion);
void SpriteCB_LinkPlayer(Sprite *sprite);
void SetPlayerFacingDirection(u8 linkPlayerId, u8 facing);
u8 FlipVerticalAndClearForced(u8 newFacing, u8 oldDirection);
bool8 LinkPlayerDetectCollision(u8 selfObjEventId, u8 direction, s16 x, s16 y);
u8 GetLinkPlayerIdAt(s16 x, s16 y);
u8 GetSpriteForLinkedPlayer(u8 linkPlayerId);
// Coordinates come back through the two pointers, since the return type is void.
void GetLinkPlayerCoords(u8 linkPlayerId, s16 *x, s16 *y);
u8 GetLinkPlayerFacingDirection(u8 linkPlayerId);
u8 GetLinkPlayerElevation(u8 linkPlayerId);
s32 GetLinkPlayerObjectStepTimer(u8 linkPlayerId);
void SetLinkPlayerObjectRange(u8 linkPlayerId, u8 direction);
void DestroyLinkPlayerObject(u8 linkPlayerId);
// Works on the link entry alone, which refers to its object by slot number. Zeroing it loses
// objEventId, so whatever must be done to the object or its sprite through that number has to come
// first.
void ZeroLinkPlayerObjectEvent(LinkPlayerObjectEvent *linkPlayerObjEvent);
void ClearLinkPlayerObjectEvents(void);
void ZeroObjectEvent(ObjectEvent *objEvent);
// TRUE when an active link-player entry owns object slot objectEventId.
bool8 IsLinkPlayerObjectEvent(u8 objectEventId);
