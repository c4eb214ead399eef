// The sending side of a gift exchange (the gift server), as the mystery gift
// screen drives it.
#pragma once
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

// The exchange itself is not built yet: no server is ever created, and a run
// without a server ends at once with a communication error.
void MysterGiftServer_CreateForNews(void);
void MysterGiftServer_CreateForCard(void);
u32 MysterGiftServer_Run(u16 *endVal);
