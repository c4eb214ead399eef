// The receiving side of a gift exchange (the gift client): it runs the small
// client scripts the gift server sends, receives and saves what they name,
// and hands questions and messages to the mystery gift screen.
#pragma once
#include "multiplayer/mystery_gift_link.h"
#include "pc_asset.h"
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

// Client commands.
#define CLI_NONE 0
#define CLI_RETURN 1
#define CLI_RECV 2
#define CLI_SEND_LOADED 3
#define CLI_COPY_RECV 4
#define CLI_YES_NO 5
#define CLI_COPY_RECV_IF_N 6
#define CLI_COPY_RECV_IF 7
#define CLI_LOAD_GAME_DATA 8
#define CLI_SAVE_NEWS 9
#define CLI_SAVE_CARD 10
#define CLI_PRINT_MSG 11
#define CLI_COPY_MSG 12
#define CLI_ASK_TOSS 13
#define CLI_LOAD_TOSS_RESPONSE 14
#define CLI_RUN_MEVENT_SCRIPT 15
#define CLI_SAVE_STAMP 16
#define CLI_SAVE_RAM_SCRIPT 17
#define CLI_RECV_CARDSCAN_TRAINER 18
#define CLI_SEND_STAT 19
#define CLI_SEND_READY_END 20
#define CLI_RUN_BUFFER_SCRIPT 21

// Function ids of the client (the server uses the first five).
#define FUNC_INIT 0
#define FUNC_DONE 1
#define FUNC_RECV 2
#define FUNC_SEND 3
#define FUNC_RUN 4
#define FUNC_WAIT 5
#define FUNC_RUN_MEVENT 6
#define FUNC_RUN_BUFFER 7

#define MG_CLIENT_SCRIPT_CMDS (MG_LINK_BUFFER_SIZE / 8)
// The received RAM script is stored with this size; the saved script keeps
// what fits of it.
#define MG_CLIENT_RAM_SCRIPT_SIZE 999
#define MG_CARDSCAN_TRAINER_SIZE 188

// One command of a client script, also as it crosses the link.
struct MysteryGiftClientCmd
{
    u32 instr;
    u32 parameter;
};
static_assert(sizeof(MysteryGiftClientCmd) == 8);

struct MysteryGiftClient
{
    u32 param;
    u32 funcId;
    u32 funcState;
    u32 cmdidx;
    u8 *sendBuffer;                  // MG_LINK_BUFFER_SIZE bytes
    u8 *recvBuffer;                  // MG_LINK_BUFFER_SIZE bytes
    MysteryGiftClientCmd *script;    // MG_CLIENT_SCRIPT_CMDS commands
    u8 *msg;                         // CLIENT_MAX_MSG_SIZE bytes
    MysteryGiftLink link;
};

// The client scripts built into the game (from the asset pack).
PC_ASSET_EXTERN(MysteryGiftClientCmd, gMysteryGiftClientScript_Init, 4);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_SendGameData, 4);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_CantAccept, 2);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_CommError, 2);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_NothingSent, 4);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_SaveCard, 8);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_SaveNews, 5);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_HadNews, 2);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_NewsReceived, 5);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_AskToss, 5);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_Canceled, 2);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_HadCard, 5);
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_DynamicSuccess, 4);
#define MG_CLIENT_DYNAMIC_ERROR_CMDS 4   // capacity chosen: the size of its twin
PC_ASSET_EXTERN(MysteryGiftClientCmd, sClientScript_DynamicError, MG_CLIENT_DYNAMIC_ERROR_CMDS);

// The screen creates the client once the link to the server is up; the
// argument is not used (the server decides what is sent).
void MysteryGiftClient_Create(bool32 isWonderNews);
// Runs the current function once; at the end stores the result message id,
// frees the client and answers CLI_RET_END (at once without a client).
u32 MysteryGiftClient_Run(u16 *endVal);
// The screen has finished the question or message.
void MysteryGiftClient_AdvanceState(void);
// The player's answer: 0 yes, 1 no or cancel.
void MysteryGiftClient_SetParam(u32 value);
// The client's message text (64 bytes, ended by the end mark); an empty text
// without a client.
const u8 *MysteryGiftClient_GetMsg(void);

// The running client, or null.
MysteryGiftClient *MysteryGiftClient_Get(void);

// The handler of a received buffer script: given the script (1024 bytes),
// the client's working value and the two save blocks; the client goes on
// once it answers 1.
struct SaveBlock1;
struct SaveBlock2;
typedef u32 (*MysteryGiftBufferScriptFunc)(const u8 *script, u32 *param, SaveBlock2 *save2, SaveBlock1 *save1);
u32 MysteryGift_RunBufferScript(const u8 *script, u32 *param, SaveBlock2 *save2, SaveBlock1 *save1);
