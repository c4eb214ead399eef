// The card reader screen inside the mystery gift frame: it uploads the card
// reader's program over the serial transfer, then receives a trainer tower
// floor set over the cable link, validates it and saves it.
#pragma once
#include "multiplayer/mystery_gift_menu.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define CARDSCAN_PROGRAM_SIZE 14176
#define CARDSCAN_SET_AREA_SIZE 0x2000   // the received set's room in the decompression buffer
#define LINK_TYPE_CARDSCAN 0x5502
#define FANFARE_CARDSCAN_NEW_TRAINER 258

#define TRANSFER_ACTIVE 0
#define TRANSFER_SUCCESS 1
#define TRANSFER_CANCELED 2
#define TRANSFER_TIMEOUT 3

#define RECV_ACTIVE 0
#define RECV_CANCELED 1
#define RECV_SUCCESS 2
#define RECV_ERROR 3
#define RECV_DISCONNECTED 4
#define RECV_TIMEOUT 5

#define RECV_STATE_INIT 0
#define RECV_STATE_WAIT_START 1
#define RECV_STATE_START 2
#define RECV_STATE_EXCHANGE 3
#define RECV_STATE_START_DISCONNECT 4
#define RECV_STATE_WAIT_DISCONNECT 5

#define CS_STATE_START 0
#define CS_STATE_INIT_LINK 1
#define CS_STATE_INIT_LINK_WAIT 2
#define CS_STATE_INIT_LINK_CHECK 3
#define CS_STATE_MSG_SELECT_CONNECT 4
#define CS_STATE_MSG_SELECT_CONNECT_WAIT 5
#define CS_STATE_TRY_LINK 6
#define CS_STATE_INCORRECT_LINK 7
#define CS_STATE_CONNECTING 8
#define CS_STATE_TRANSFER 9
#define CS_STATE_TRANSFER_END 10
#define CS_STATE_TRANSFER_SUCCESS 11
#define CS_STATE_LOAD_CARD_START 12
#define CS_STATE_LOAD_CARD 13
#define CS_STATE_WAIT_RECV_CARD 14
#define CS_STATE_VALIDATE_CARD 15
#define CS_STATE_WAIT_DISCONNECT 16
#define CS_STATE_SAVE 17
#define CS_STATE_SUCCESS_MSG 18
#define CS_STATE_SUCCESS_END 19
#define CS_STATE_LINK_ERROR 20
#define CS_STATE_LINK_ERROR_TRY_AGAIN 21
#define CS_STATE_SAVE_FAILED 22
#define CS_STATE_CANCELED_CARD_READ 23
#define CS_STATE_END 26

struct CardscanTaskData
{
    u16 timer;
    u8 state;       // CS_STATE_*
    u8 textState;   // a message's step, and the card receive's state
    u8 status;      // the last transfer or validation result
};

struct CardscanData
{
    u16 status;      // the transfer's last status byte
    u32 size;        // bytes to upload
    const u32 *data;
};

extern CardscanData gCardscanData;

// The card reader's own program, uploaded before a card is read.
PC_ASSET_EXTERN(u32, gCardscanProgramImage, CARDSCAN_PROGRAM_SIZE / 4);

// The screen's messages, each an asset object of MG_TEXT_CAPACITY bytes.
#define CARDSCAN_TEXTS(X) \
    X(gText_CardscanReceiveGift) \
    X(gText_CardscanSelectConnect) \
    X(gText_CardscanConnectWithHandheld) \
    X(gText_CardscanLinkIncorrect) \
    X(gText_CardscanConnecting) \
    X(gText_CardscanPleaseWait) \
    X(gText_CardscanLoadCard) \
    X(gText_CardscanConnectionComplete) \
    X(gText_CardscanNewTrainer) \
    X(gText_CardscanLinkErrorCheck) \
    X(gText_CardscanLinkErrorTryAgain) \
    X(gText_CardscanWriteError) \
    X(gText_CardscanHalted)

#define CARDSCAN_TEXT_EXTERN(name) PC_ASSET_EXTERN(u8, name, MG_TEXT_CAPACITY);
CARDSCAN_TEXTS(CARDSCAN_TEXT_EXTERN)
#undef CARDSCAN_TEXT_EXTERN

void CreateCardscanTask(void);
void Task_Cardscan(u8 taskId);
CardscanTaskData *GetCardscanTaskData(u8 taskId);

void Cardscan_Load(CardscanData *data, u32 size, const u32 *bytes);
u8 Cardscan_Transfer(CardscanData *data);
void Cardscan_Reset(void);
void OpenCardscanLink(void);
bool32 ValidateCardscanConnection(void);
bool32 IsCardscanConnectionSane(void);
// One frame of the card receive: RECV_* (its state goes back to 0 on any answer).
u8 TryReceiveCard(u8 *state, u16 *counter);
void ResetTimer(u16 *timer);
bool32 UpdateTimer(u16 *timer, u16 limit);
