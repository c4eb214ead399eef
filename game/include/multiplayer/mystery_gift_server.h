// The sending side of a gift exchange (the gift server): a server script
// asks the client for its game data, decides, and sends the client small
// client scripts with the card, news or script they need.
#pragma once
#include <cstddef>

#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_link.h"
#include "pc_asset.h"
#include "pc_addr.h"
#include "vnt/types.h"

// Server results.
#define SVR_RET_INIT 0
#define SVR_RET_ACTIVE 1
#define SVR_RET_UNUSED 2
#define SVR_RET_END 3

// Result message ids of a finished exchange.
#define SVR_MSG_NOTHING_SENT 0
#define SVR_MSG_RECORD_UPLOADED 1
#define SVR_MSG_CARD_SENT 2
#define SVR_MSG_NEWS_SENT 3
#define SVR_MSG_STAMP_SENT 4
#define SVR_MSG_HAS_CARD 5
#define SVR_MSG_HAS_STAMP 6
#define SVR_MSG_HAS_NEWS 7
#define SVR_MSG_NO_ROOM_STAMPS 8
#define SVR_MSG_CLIENT_CANCELED 9
#define SVR_MSG_CANT_SEND_GIFT_1 10
#define SVR_MSG_COMM_ERROR 11
#define SVR_MSG_GIFT_SENT_1 12
#define SVR_MSG_GIFT_SENT_2 13
#define SVR_MSG_CANT_SEND_GIFT_2 14

// Server commands.
#define SVR_RETURN 0
#define SVR_SEND 1
#define SVR_RECV 2
#define SVR_GOTO 3
#define SVR_GOTO_IF_EQ 4
#define SVR_COPY_GAME_DATA 5
#define SVR_CHECK_GAME_DATA 6
#define SVR_CHECK_EXISTING_CARD 7
#define SVR_READ_RESPONSE 8
#define SVR_CHECK_EXISTING_STAMPS 9
#define SVR_GET_CARD_STAT 10
#define SVR_CHECK_QUESTIONNAIRE 11
#define SVR_COMPARE 12
#define SVR_LOAD_CARD 13
#define SVR_LOAD_NEWS 14
#define SVR_LOAD_RAM_SCRIPT 15
#define SVR_LOAD_STAMP 16
#define SVR_LOAD_UNK_2 17
#define SVR_LOAD_CLIENT_SCRIPT 18
#define SVR_LOAD_CARDSCAN_TRAINER 19
#define SVR_LOAD_MSG 20
#define SVR_COPY_STAMP 21
#define SVR_COPY_CARD 22
#define SVR_COPY_NEWS 23
#define SVR_SET_RAM_SCRIPT 24
#define SVR_SET_CLIENT_SCRIPT 25
#define SVR_COPY_SAVED_CARD 26
#define SVR_COPY_SAVED_NEWS 27
#define SVR_COPY_SAVED_RAM_SCRIPT 28
#define SVR_LOAD_UNK_1 29

// One command of a server script. `ptr` names a script, a record or a
// number by command; an address that names no place counts as none.
struct MysteryGiftServerCmd
{
    u32 instr;
    u32 param;
    PcAddr ptr;
};
static_assert(sizeof(MysteryGiftServerCmd) == 12);
static_assert(offsetof(MysteryGiftServerCmd, ptr) == 8);

struct MysteryGiftServer
{
    u32 param;
    u32 funcId;
    u32 cmdidx;
    PcAddr script;                  // the running server script
    u8 *recvBuffer;                 // MG_LINK_BUFFER_SIZE bytes
    WonderCard *card;
    WonderNews *news;
    MysteryGiftLinkGameData *linkGameData;
    PcAddr ramScript;
    u32 ramScriptSize;
    PcAddr clientScript;
    u32 clientScriptSize;
    u32 stamp;                      // species in the low half, id in the high half
    MysteryGiftLink manager;
};

// The server scripts (from the asset pack).
PC_ASSET_EXTERN(MysteryGiftServerCmd, gMysteryGiftServerScript_SendWonderCard, 12);
PC_ASSET_EXTERN(MysteryGiftServerCmd, gMysteryGiftServerScript_SendWonderNews, 8);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_SendCard, 8);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_SendNews, 13);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_TossPrompt, 8);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_HasCard, 5);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_HasNews, 5);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_ClientCanceledNews, 5);
// The toss prompt's way out when the player keeps the old card.
PC_ASSET_EXTERN(MysteryGiftServerCmd, gServerScript_ClientCanceledCard, 5);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_NothingSent, 5);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_CantSend, 5);
PC_ASSET_EXTERN(MysteryGiftServerCmd, sServerScript_CommError, 5);

// The screen creates the server once the link to the client is up.
void MysterGiftServer_CreateForNews(void);
void MysterGiftServer_CreateForCard(void);
// Runs the current function once; at the end stores the result message id,
// frees the server and answers SVR_RET_END (at once without a server).
u32 MysterGiftServer_Run(u16 *endVal);

// The running server, or null.
MysteryGiftServer *MysteryGiftServer_Get(void);
// a < b: 0, equal: 1, greater: 2.
u32 MysteryGiftServer_Compare(u32 a, u32 b);
