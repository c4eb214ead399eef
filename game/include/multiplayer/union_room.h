// The union room: the room's record and main state machine, the search that
// names a known player before the room is entered, the request and answer
// packets, and the room's texts.
#pragma once
#include "multiplayer/union_room_lists.h"
#include "multiplayer/union_room_player_avatar.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MAP_GROUP_UNION_ROOM 0
#define MAP_NUM_UNION_ROOM 4

// TRUE when the player's saved location is the union room map.
bool8 InUnionRoom(void);

// Specials 363 and 364: gather a wireless group as its leader, or join one,
// for the link group in gSpecialVar_0x8004 (link_groups.cpp).
u16 TryBecomeLinkLeader(void);
u16 TryJoinLinkGroup(void);
// Special 435: clears the trade registration.
u16 Script_ResetUnionRoomTrade(void);

// Special 365: starts the room's machine.
u16 RunUnionRoom(void);
// Special 386: starts the search that names a known player before entry.
u16 InitUnionRoom(void);
// Special 387: TRUE (and the name in gStringVar1) when the search named one.
u16 BufferUnionRoomPlayerName(void);
// Ends the pre-entry search when it runs: frees its lists and record and
// shuts the wireless layer down. Called when the player leaves the map.
void EndUnionRoomSearch(void);

// --- Activities ---
#define ACTIVITY_NONE 0
#define ACTIVITY_BATTLE_SINGLE 1
#define ACTIVITY_BATTLE_DOUBLE 2
#define ACTIVITY_BATTLE_MULTI 3
#define ACTIVITY_TRADE 4
#define ACTIVITY_CHAT 5
#define ACTIVITY_WONDER_CARD_DUP 6
#define ACTIVITY_WONDER_NEWS_DUP 7
#define ACTIVITY_CARD 8
#define ACTIVITY_JUMP 9
#define ACTIVITY_VEZEV 10
#define ACTIVITY_BERRY_PICK 11
#define ACTIVITY_SEARCH 12
#define IN_UNION_ROOM 0x40
#define ACTIVITY_ACCEPT 0x51
#define ACTIVITY_DECLINE 0x52
#define ACTIVITY_NPCTALK 0x53
#define ACTIVITY_PLYRTALK 0x54

// Union room activities of a gift exchange.
#define ACTIVITY_WONDER_CARD 21
#define ACTIVITY_WONDER_NEWS 22
// gSpecialVar_Result of a partner search that found nobody.
#define LINKUP_FAILED 5

// Partner searches of the mystery gift screen (receiving from a friend or
// over wireless, sending): each starts its group task, or fails at once
// (gSpecialVar_Result LINKUP_FAILED) when no task is free.
void CreateTask_LinkMysteryGiftWithFriend(u32 activity);
void CreateTask_LinkMysteryGiftOverWireless(u32 activity);
void CreateTask_SendMysteryGift(u32 activity);

// Called by the start menu when it opens: in the room, gSpecialVar_Result
// 11 makes the room wait for the menu.
void SetUsingUnionRoomStartMenu(void);
// Clears the text layer, unlocks the player and the chat partner and drops
// the current activity; with `isActivityChange` the registered offer and the
// idle beacon are published again.
void HandleCancelActivity(bool8 isActivityChange);
// Locks the field controls and freezes objects until the player stops.
void StartScriptInteraction(void);

// --- The room's record ---
#define UR_SPRITE_IDS (UR_ROOM_PLAYERS * UR_GROUP_FIGURES)
#define UR_CARD_STRBUFS 12
#define UR_CARD_STRBUF_SIZE 15
#define UR_CARD_MSG_SIZE 200

struct WirelessLink_URoom
{
    WlxPlayerList *playerList;
    WlxIncomingPlayerList *incomingChildList;
    WlxPlayerList *spawnPlayer;
    WlxIncomingPlayerList *incomingParentList;
    u16 unreadPlayerId;
    u8 state;
    u8 stateAfterPrint;
    u8 textState;
    u8 topListMenuWindowId;
    u8 topListMenuId;
    u8 tradeBoardMainWindowId;
    u8 tradeBoardHeaderWindowId;
    u8 searchTaskId;
    u8 spriteIds[UR_SPRITE_IDS];
    u8 tradeBoardListMenuId;
    u16 playerSendBuffer[6];
    u8 activityRequestStrbufs[4][11];
    u16 partnerYesNoResponse;
    u16 recvActivityRequest[3];
    UnionRoomObject objects[UR_ROOM_PLAYERS];
    u8 trainerCardStrBuffer[UR_CARD_STRBUFS][UR_CARD_STRBUF_SIZE];
    u8 trainerCardColorStrBuffer[48];
    u8 trainerCardMsgStrBuffer[UR_CARD_MSG_SIZE];
};

// The active record of the room's machine (null while none runs).
extern WirelessLink_URoom *sURoom;
extern u8 sPlayerCurrActivity;
extern u8 sPlayerActivityGroupSize;
// The known player's name found before entry; first byte 0xFF: none.
extern u8 sUnionRoomPlayerName[12];

// --- States ---
enum
{
    UR_STATE_INIT,
    UR_STATE_INIT_OBJECTS,
    UR_STATE_INIT_LINK,
    UR_STATE_CHECK_SELECTING_CRITTER,
    UR_STATE_MAIN,
    UR_STATE_DO_SOMETHING_PROMPT,
    UR_STATE_HANDLE_DO_SOMETHING_PROMPT_INPUT,
    UR_STATE_DO_SOMETHING_PROMPT_2,
    UR_STATE_PRINT_MSG,
    UR_STATE_HANDLE_ACTIVITY_REQUEST,
    UR_STATE_DECLINE_ACTIVITY_REQUEST,
    UR_STATE_PLAYER_CONTACTED_YOU,
    UR_STATE_RECV_CONTACT_DATA,
    UR_STATE_PRINT_START_ACTIVITY_MSG,
    UR_STATE_START_ACTIVITY_LINK,
    UR_STATE_START_ACTIVITY_WAIT_FOR_LINK,
    UR_STATE_START_ACTIVITY_FREE_UROOM,
    UR_STATE_START_ACTIVITY_FADE,
    UR_STATE_START_ACTIVITY,
    UR_STATE_RECV_JOIN_CHAT_REQUEST,
    UR_STATE_TRY_ACCEPT_CHAT_REQUEST_DELAY,
    UR_STATE_TRY_ACCEPT_CHAT_REQUEST,
    UR_STATE_ACCEPT_CHAT_REQUEST,
    UR_STATE_WAIT_FOR_START_MENU,
    UR_STATE_INTERACT_WITH_PLAYER,
    UR_STATE_TRY_COMMUNICATING,
    UR_STATE_PRINT_AND_EXIT,
    UR_STATE_SEND_ACTIVITY_REQUEST,
    UR_STATE_TRAINER_APPEARS_BUSY,
    UR_STATE_WAIT_FOR_RESPONSE_TO_REQUEST,
    UR_STATE_CANCEL_ACTIVITY_LINK_ERROR,
    UR_STATE_SEND_TRADE_REQUST,
    UR_STATE_REQUEST_DECLINED,
    UR_STATE_PRINT_CONTACT_MSG,
    UR_STATE_HANDLE_CONTACT_DATA,
    UR_STATE_RECV_ACTIVITY_REQUEST,
    UR_STATE_CANCEL_REQUEST_PRINT_MSG,
    UR_STATE_CANCEL_REQUEST_RESTART_LINK,
    UR_STATE_COMMUNICATING_WAIT_FOR_DATA,
    UR_STATE_WAIT_FOR_CONTACT_DATA,
    UR_STATE_PRINT_CARD_INFO,
    UR_STATE_WAIT_FINISH_READING_CARD,
    UR_STATE_INTERACT_WITH_ATTENDANT,
    UR_STATE_REGISTER_PROMPT,
    UR_STATE_CANCEL_REGISTRATION_PROMPT,
    UR_STATE_CHECK_TRADING_BOARD,
    UR_STATE_TRADING_BOARD_LOAD,
    UR_STATE_REGISTER_PROMPT_HANDLE_INPUT,
    UR_STATE_TRADING_BOARD_HANDLE_INPUT,
    UR_STATE_TRADE_PROMPT,
    UR_STATE_TRADE_SELECT_CRITTER,
    UR_STATE_TRADE_OFFER_CRITTER,
    UR_STATE_REGISTER_REQUEST_TYPE,
    UR_STATE_REGISTER_SELECT_CRITTER_FADE,
    UR_STATE_REGISTER_SELECT_CRITTER,
    UR_STATE_REGISTER_COMPLETE,
    UR_STATE_CANCEL_REGISTRATION,
};

// The room's scripts' gSpecialVar_Result values the main state reads.
#define UR_RESULT_ATTENDANT 9
#define UR_RESULT_START_MENU 11

void Task_RunUnionRoom(u8 taskId);
void Task_InitUnionRoom(u8 taskId);

// The activity tasks the room hands over to (union_room_activity.cpp): the
// trainer card exchange, and the activity start, which leaves for the
// activity and returns gSpecialVar_Result 1 with the controls unlocked.
void Task_ExchangeCards(u8 taskId);
void Task_StartActivity(u8 taskId);

// --- Packets ---
void ReceiveUnionRoomActivityPacket(WirelessLink_URoom *uroom);
bool8 PollPartnerYesNoResponse(WirelessLink_URoom *uroom);

// --- The room's asset objects ---
// The activity menu's items: greeting, battle, chat, exit (the high byte is
// the group size).
#define UR_INVITE_GREETING 0x208
#define UR_INVITE_BATTLE 0x241
#define UR_INVITE_CHAT 0x245
#define UR_INVITE_EXIT 0x40
// Form of the waiting text (battle, chat, card) by activity - 4, for 4-8.
PC_ASSET_EXTERN(u8, sResponseIdx_InviteToURoomActivity, 5);

// Every text is an asset object of UR_TEXT_CAPACITY bytes per form; a text
// with several forms holds them one after another.
#define UR_TEXT_CAPACITY 160
#define UNION_ROOM_TEXTS(X)                                                            \
    X(sText_HiDoSomething, 4)           /* [met][gender] */                            \
    X(sText_IfYouWantToDoSomething, 2)  /* [gender] */                                 \
    X(sText_NeedTwoCrittersLv30, 2)     /* asking, asked */                            \
    X(sText_OfferDeclined, 2)           /* battle or trade, chat or card */            \
    X(sText_TrainerBusy, 1)                                                            \
    X(sText_DeclineChat, 2)             /* [gender] */                                 \
    X(sText_ChatDeclined, 2)            /* [gender] */                                 \
    X(sText_TrainerLooksBusy, 1)                                                       \
    X(sText_WaitForResponse, 6)         /* [battle, chat, card][gender] */             \
    X(sText_RejectChat, 2)              /* [gender] */                                 \
    X(sText_RejectBattle, 2)            /* [gender] */                                 \
    X(sText_RejectCard, 2)              /* [gender] */                                 \
    X(sText_TradeOfferRejected, 1)                                                     \
    X(sText_ChatEnded, 1)                                                              \
    X(sText_AwaitingTradeResponse, 1)                                                  \
    X(sText_PlayerContactedYou, 2)      /* known, somebody */                          \
    X(sText_AwaitingResponse, 2)        /* known, somebody */                          \
    X(sText_JoinChat, 4)                /* [gender][met] */                            \
    X(sText_Communicating, 3)           /* met, not met, please wait */                \
    X(sText_ChatReaction, 8)            /* [gender][4] */                              \
    X(sText_BattleReaction, 4)                                                         \
    X(sText_TradeReaction, 2)                                                          \
    X(sText_CardReaction, 2)                                                           \
    X(sText_ChatDropped, 1)                                                            \
    X(sText_BattleChallenge, 1)                                                        \
    X(sText_ChatInvitation, 1)                                                         \
    X(sText_ShowTrainerCard, 1)                                                        \
    X(sText_OfferToTradeEgg, 1)                                                        \
    X(sText_OfferToTrade, 1)                                                           \
    X(gTexts_UR_StartActivity, 12)      /* [multiplayer id][gender][battle, chat, trade] */ \
    X(sText_CardColor, 5)               /* by stars */                                 \
    X(sText_CardPage1, 1)                                                              \
    X(sText_CardPage2, 1)                                                              \
    X(sText_FinishedCheckingCard, 1)                                                   \
    X(sText_GladToMeetYou, 2)           /* [gender] */                                 \
    X(sText_InviteGreeting, 1)                                                         \
    X(sText_InviteBattle, 1)                                                           \
    X(sText_InviteChat, 1)                                                             \
    X(sText_InviteExit, 1)

#define UR_TEXT_EXTERN(name, forms) PC_ASSET_EXTERN(u8, name, (forms) * UR_TEXT_CAPACITY);
UNION_ROOM_TEXTS(UR_TEXT_EXTERN)
#undef UR_TEXT_EXTERN

// Form i of a text.
static inline const u8 *UR_Text(const u8 *text, u32 form) { return text + form * UR_TEXT_CAPACITY; }

// The creature registered on the trading board, as the room publishes it.
struct UnionRoomTrade
{
    u16 state;               // URTRADE_STATE_ value
    u16 type;                // the type wanted in return (0-17)
    u32 playerPersonality;   // the registered creature
    u8 offerPlayerId;        // room index of the player whose offer was chosen
    u16 playerSpecies;       // species-or-egg of the registered creature
    u16 playerLevel;
    u16 species;             // the creature offered for another's registration
    u16 level;
    u32 personality;
};
extern UnionRoomTrade sUnionRoomTrade;

// --- Union room trade state ---
// The partner's compatibility word, the species offered and the kind of
// creature asked for in a union room trade.
extern u32 gWlxPartnerCompatibilityData;
extern u16 gUnionRoomOfferedSpecies;
extern u16 gUnionRoomRequestedCritterType;
