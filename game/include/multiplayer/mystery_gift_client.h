// The receiving side of a gift exchange (the gift client), as the mystery
// gift screen drives it.
#pragma once
#include "vnt/types.h"

#define CLIENT_MAX_MSG_SIZE 64

// Client results.
#define CLI_RET_INIT 0
#define CLI_RET_ACTIVE 1
#define CLI_RET_YES_NO 2
#define CLI_RET_PRINT_MSG 3
#define CLI_RET_ASK_TOSS 4
#define CLI_RET_COPY_MSG 5
#define CLI_RET_END 6

// Result message ids of a finished exchange.
#define CLI_MSG_NOTHING_SENT 0
#define CLI_MSG_RECORD_UPLOADED 1
#define CLI_MSG_CARD_RECEIVED 2
#define CLI_MSG_NEWS_RECEIVED 3
#define CLI_MSG_STAMP_RECEIVED 4
#define CLI_MSG_HAD_CARD 5
#define CLI_MSG_HAD_STAMP 6
#define CLI_MSG_HAD_NEWS 7
#define CLI_MSG_NO_ROOM_STAMPS 8
#define CLI_MSG_COMM_CANCELED 9
#define CLI_MSG_CANT_ACCEPT 10
#define CLI_MSG_COMM_ERROR 11
#define CLI_MSG_TRAINER_RECEIVED 12
#define CLI_MSG_BUFFER_SUCCESS 13
#define CLI_MSG_BUFFER_FAILURE 14

// The exchange itself is not built yet: no client is ever created, and a run
// without a client ends at once with a communication error.
void MysteryGiftClient_Create(bool32 isWonderNews);
u32 MysteryGiftClient_Run(u16 *endVal);
void MysteryGiftClient_AdvanceState(void);
void MysteryGiftClient_SetParam(u32 value);
// The client's message text (64 bytes); an empty text without a client.
const u8 *MysteryGiftClient_GetMsg(void);
