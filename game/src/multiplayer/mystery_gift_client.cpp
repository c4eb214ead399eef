// The gift client: it runs the client scripts the server sends (received as
// plain commands, never as code), receives and saves cards, news, stamps and
// scripts, answers with its game data, a statistic or the player's choice,
// and hands questions and messages to the mystery gift screen.
#include "multiplayer/mystery_gift_client.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_tower.h"
#include "constants/characters.h"
#include "multiplayer/mystery_event_script.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/save_blocks.h"

// Runs the receiving side as a small state machine. Each call of MysteryGiftClient_Run performs
// the function chosen by funcId; Client_Run takes one command from the script, which either acts
// at once or switches to a receiving, sending, waiting or script-running state that later returns
// to FUNC_RUN. New scripts arrive in recvBuffer and replace the current one. The caller answers
// questions through MysteryGiftClient_SetParam and MysteryGiftClient_AdvanceState, and calls on
// until CLI_RET_END, when the client is freed.
PC_ASSET_DATA(MysteryGiftClientCmd, gMysteryGiftClientScript_Init, 4);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_SendGameData, 4);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_CantAccept, 2);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_CommError, 2);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_NothingSent, 4);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_SaveCard, 8);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_SaveNews, 5);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_HadNews, 2);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_NewsReceived, 5);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_AskToss, 5);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_Canceled, 2);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_HadCard, 5);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_DynamicSuccess, 4);
PC_ASSET_DATA(MysteryGiftClientCmd, sClientScript_DynamicError, MG_CLIENT_DYNAMIC_ERROR_CMDS);

// One client at a time; null before creation, after a failed one and after the run has ended.
static MysteryGiftClient *sClient;

// MysteryGiftClient_GetMsg returns this when there is no client, so its caller always gets a
// terminated text.
static const u8 sNoMessage[CLIENT_MAX_MSG_SIZE] = {EOS};

// The handler of received buffer scripts. This edition's handler takes no
// action on the bytes: it answers at once.
static MysteryGiftBufferScriptFunc sBufferScriptFunc = MysteryGift_RunBufferScript;

u32 MysteryGift_RunBufferScript(const u8 *script, u32 *param, SaveBlock2 *save2, SaveBlock1 *save1)
{
    (void)script;
    (void)param;
    (void)save2;
    (void)save1;
    // 1 means finished; on any other answer Client_RunBufferScript would stay in its state and
    // call again.
    return 1;
}

// --- Set-up ---

static void SetFunc(MysteryGiftClient *client, u32 funcId)
{
    client->funcId = funcId;
    // Each state must start from step 0: Client_Wait leaves as soon as this is nonzero, and the
    // event script is loaded only while it is 0.
    client->funcState = 0;
}

static void MysteryGiftClient_Init(MysteryGiftClient *client, u32 sendPlayerId, u32 recvPlayerId)
{
    client->funcId = FUNC_INIT;
    client->funcState = 0;
    client->sendBuffer = static_cast<u8 *>(AllocZeroed(MG_LINK_BUFFER_SIZE));
    client->recvBuffer = static_cast<u8 *>(AllocZeroed(MG_LINK_BUFFER_SIZE));
    // As large as the receive buffer, because MysteryGiftClient_CopyRecvScript copies all of it.
    client->script = static_cast<MysteryGiftClientCmd *>(AllocZeroed(MG_LINK_BUFFER_SIZE));
    client->msg = static_cast<u8 *>(AllocZeroed(CLIENT_MAX_MSG_SIZE));
    MysteryGiftLink_Init(&client->link, sendPlayerId, recvPlayerId);
}

static void MysteryGiftClient_Free(MysteryGiftClient *client)
{
    Free(client->sendBuffer);
    Free(client->recvBuffer);
    Free(client->script);
    Free(client->msg);
}

void MysteryGiftClient_Create(bool32 isWonderNews)
{
    (void)isWonderNews;
    // A client the screen left behind (a link error ends the screen without
    // ending the client) is not reused: its heap may have been reset since.
    sClient = static_cast<MysteryGiftClient *>(AllocZeroed(sizeof(MysteryGiftClient)));
    // With sClient null, the next MysteryGiftClient_Run reports a communication error and the end.
    if (sClient == nullptr)
        return;
    MysteryGiftClient_Init(sClient, 1, 0);
    if (sClient->sendBuffer == nullptr || sClient->recvBuffer == nullptr || sClient->script == nullptr ||
        sClient->msg == nullptr)
    {
        // Without its buffers the client cannot run: the run ends at once.
        MysteryGiftClient_Free(sClient);
        Free(sClient);
        sClient = nullptr;
    }
}

MysteryGiftClient *MysteryGiftClient_Get(void)
{
    return sClient;
}

// --- Helpers of the commands ---

static void MysteryGiftClient_CopyRecvScript(MysteryGiftClient *client)
{
    memcpy(client->script, client->recvBuffer, MG_LINK_BUFFER_SIZE);
    // The new script starts at its first command; what remained of the old one is dropped.
    client->cmdidx = 0;
}

static void MysteryGiftClient_InitSendWord(MysteryGiftClient *client, u32 ident, u32 word)
{
    memset(client->sendBuffer, 0, MG_LINK_BUFFER_SIZE);
    memcpy(client->sendBuffer, &word, sizeof(word));
    // Only prepares the transfer. The word goes out once the client is in FUNC_SEND, so sendBuffer
    // must not be reused before that.
    MysteryGiftLink_InitSend(&client->link, ident, client->sendBuffer, sizeof(word));
}

// The received text with the end mark in its last byte, so that a text from
// the partner always ends inside the buffer.
static void CopyMsg(MysteryGiftClient *client)
{
    memcpy(client->msg, client->recvBuffer, CLIENT_MAX_MSG_SIZE);
    client->msg[CLIENT_MAX_MSG_SIZE - 1] = EOS;
}

static void EndWithError(MysteryGiftClient *client, const char *why)
{
    fprintf(stderr, "The gift server's client script %s; the exchange ends.\n", why);
    // This becomes the end value that MysteryGiftClient_Run hands out.
    client->param = CLI_MSG_COMM_ERROR;
    SetFunc(client, FUNC_DONE);
}

// --- The client's functions ---

static u32 Client_Init(MysteryGiftClient *client)
{
    // The run starts from this built-in script; later ones come from the server.
    memcpy(client->script, gMysteryGiftClientScript_Init, sizeof(gMysteryGiftClientScript_Init));
    client->cmdidx = 0;
    SetFunc(client, FUNC_RUN);
    return CLI_RET_INIT;
}

static u32 Client_Done(MysteryGiftClient *client)
{
    (void)client;
    // Makes MysteryGiftClient_Run free the client in the same call.
    return CLI_RET_END;
}

static u32 Client_Recv(MysteryGiftClient *client)
{
    // Called again on every run until the link reports completion, so the caller is never blocked
    // by a transfer.
    if (MysteryGiftLink_Recv(&client->link))
        SetFunc(client, FUNC_RUN);
    return CLI_RET_ACTIVE;
}

static u32 Client_Send(MysteryGiftClient *client)
{
    if (MysteryGiftLink_Send(&client->link))
        SetFunc(client, FUNC_RUN);
    return CLI_RET_ACTIVE;
}

static u32 Client_Run(MysteryGiftClient *client)
{
    // A received script need not contain a return command; this keeps cmdidx inside the script.
    if (client->cmdidx >= MG_CLIENT_SCRIPT_CMDS)
    {
        EndWithError(client, "ran past its last command");
        return CLI_RET_ACTIVE;
    }
    // The index moves on before the command runs: a copy command sets it to 0, and advancing
    // afterwards would skip the first command of the new script.
    MysteryGiftClientCmd cmd = client->script[client->cmdidx++];
    switch (cmd.instr)
    {
    case CLI_NONE:
        break;
    case CLI_RETURN:
        client->param = cmd.parameter;
        SetFunc(client, FUNC_DONE);
        break;
    case CLI_RECV:
        // Each receive reuses the same buffer, so a script must copy or save what it holds before
        // the next one.
        MysteryGiftLink_InitRecv(&client->link, cmd.parameter, client->recvBuffer);
        SetFunc(client, FUNC_RECV);
        break;
    case CLI_SEND_LOADED:
        // Sends what an earlier load or save command prepared.
        SetFunc(client, FUNC_SEND);
        break;
    case CLI_COPY_RECV:
        MysteryGiftClient_CopyRecvScript(client);
        break;
    case CLI_YES_NO:
        // The text must have been received just before. The return value tells the screen to ask,
        // and FUNC_WAIT holds the script until MysteryGiftClient_AdvanceState is called.
        CopyMsg(client);
        SetFunc(client, FUNC_WAIT);
        return CLI_RET_YES_NO;
    case CLI_COPY_RECV_IF_N:
        // Replaces the script only for param 0, and the next command only for 1; with any other
        // value the current script goes on. The param may be the player's answer or an event
        // script's status.
        if (client->param == 0)
            MysteryGiftClient_CopyRecvScript(client);
        break;
    case CLI_COPY_RECV_IF:
        if (client->param == 1)
            MysteryGiftClient_CopyRecvScript(client);
        break;
    case CLI_LOAD_GAME_DATA:
        memset(client->sendBuffer, 0, MG_LINK_BUFFER_SIZE);
        MysteryGift_LoadLinkGameData(reinterpret_cast<MysteryGiftLinkGameData *>(client->sendBuffer));
        MysteryGiftLink_InitSend(&client->link, MG_LINKID_GAME_DATA, client->sendBuffer,
                                 sizeof(MysteryGiftLinkGameData));
        break;
    case CLI_SAVE_NEWS:
    {
        const WonderNews *news = reinterpret_cast<const WonderNews *>(client->recvBuffer);
        u32 answer;
        // The server is told 1 when the same news is already saved and 0 otherwise. The answer
        // waits in sendBuffer for CLI_SEND_LOADED.
        if (IsWonderNewsSameAsSaved(news))
        {
            answer = 1;
        }
        else
        {
            SaveWonderNews(news);
            answer = 0;
        }
        MysteryGiftClient_InitSendWord(client, MG_LINKID_RESPONSE, answer);
        break;
    }
    case CLI_SAVE_CARD:
        SaveWonderCard(reinterpret_cast<const WonderCard *>(client->recvBuffer));
        break;
    case CLI_PRINT_MSG:
        CopyMsg(client);
        SetFunc(client, FUNC_WAIT);
        return CLI_RET_PRINT_MSG;
    case CLI_COPY_MSG:
        CopyMsg(client);
        SetFunc(client, FUNC_WAIT);
        return CLI_RET_COPY_MSG;
    case CLI_ASK_TOSS:
        // No text is copied here, so msg keeps its earlier content.
        SetFunc(client, FUNC_WAIT);
        return CLI_RET_ASK_TOSS;
    case CLI_LOAD_TOSS_RESPONSE:
        MysteryGiftClient_InitSendWord(client, MG_LINKID_RESPONSE, client->param);
        break;
    case CLI_RUN_MEVENT_SCRIPT:
        SetFunc(client, FUNC_RUN_MEVENT);
        break;
    case CLI_SAVE_STAMP:
        MysteryGift_TrySaveStamp(reinterpret_cast<const u16 *>(client->recvBuffer));
        break;
    case CLI_SAVE_RAM_SCRIPT:
        // Has to follow CLI_SAVE_CARD in a script, because saving a card clears the RAM script.
        InitRamScript_NoObjectEvent(client->recvBuffer, MG_CLIENT_RAM_SCRIPT_SIZE);
        break;
    case CLI_RECV_CARDSCAN_TRAINER:
        memcpy(&gSaveBlock2Ptr->battleTower.cardscanTrainer, client->recvBuffer, MG_CARDSCAN_TRAINER_SIZE);
        ValidateCardscanTrainer();
        break;
    case CLI_SEND_STAT:
        // Loads and sends in one command, so no CLI_SEND_LOADED is needed. The statistic's number
        // is cut to eight bits.
        MysteryGiftClient_InitSendWord(client, MG_LINKID_GAME_STAT, GetGameStat((u8)cmd.parameter));
        SetFunc(client, FUNC_SEND);
        break;
    case CLI_SEND_READY_END:
        // Sends the full buffer with whatever an earlier command left in it.
        MysteryGiftLink_InitSend(&client->link, MG_LINKID_READY_END, client->sendBuffer, MG_LINK_BUFFER_SIZE);
        SetFunc(client, FUNC_SEND);
        break;
    case CLI_RUN_BUFFER_SCRIPT:
        // The received bytes stay in the receive buffer; they are data for
        // the handler, never code.
        SetFunc(client, FUNC_RUN_BUFFER);
        break;
    // An unknown command is skipped and the script goes on with the next one.
    default:
        break;
    }
    return CLI_RET_ACTIVE;
}

static u32 Client_Wait(MysteryGiftClient *client)
{
    // Nonzero only after MysteryGiftClient_AdvanceState, so the param must be set before the next
    // run.
    if (client->funcState != 0)
        SetFunc(client, FUNC_RUN);
    return CLI_RET_ACTIVE;
}

static u32 Client_RunMysteryEventScript(MysteryGiftClient *client)
{
    if (client->funcState == 0)
    {
        // The first call only loads the script; each later one runs one step. The whole buffer is
        // passed, as the length received is not kept here. Every step writes the status to param,
        // where later commands can test it.
        MEventScript_InitContext(client->recvBuffer, MG_LINK_BUFFER_SIZE);
        client->funcState++;
    }
    else if (!MEventScript_Run(&client->param))
    {
        SetFunc(client, FUNC_RUN);
    }
    return CLI_RET_ACTIVE;
}

static u32 Client_RunBufferScript(MysteryGiftClient *client)
{
    if (sBufferScriptFunc(client->recvBuffer, &client->param, gSaveBlock2Ptr, gSaveBlock1Ptr) == 1)
        SetFunc(client, FUNC_RUN);
    return CLI_RET_ACTIVE;
}

typedef u32 (*ClientFunc)(MysteryGiftClient *client);

// funcId is the index, so the order must follow the FUNC_ values named beside the entries.
static const ClientFunc sFuncTable[] = {
    Client_Init,                    // FUNC_INIT
    Client_Done,                    // FUNC_DONE
    Client_Recv,                    // FUNC_RECV
    Client_Send,                    // FUNC_SEND
    Client_Run,                     // FUNC_RUN
    Client_Wait,                    // FUNC_WAIT
    Client_RunMysteryEventScript,   // FUNC_RUN_MEVENT
    Client_RunBufferScript,         // FUNC_RUN_BUFFER
};

static u32 MysteryGiftClient_CallFunc(MysteryGiftClient *client)
{
    // An id outside the table ends the run instead of calling past it.
    if (client->funcId >= sizeof(sFuncTable) / sizeof(sFuncTable[0]))
        return CLI_RET_END;
    return sFuncTable[client->funcId](client);
}

u32 MysteryGiftClient_Run(u16 *endVal)
{
    // Also reached when a caller goes on polling after the end; it gets an error value and the end
    // again.
    if (sClient == nullptr)
    {
        if (endVal != nullptr)
            *endVal = CLI_MSG_COMM_ERROR;
        return CLI_RET_END;
    }
    u32 result = MysteryGiftClient_CallFunc(sClient);
    if (result == CLI_RET_END)
    {
        // Read before the client is freed, and cut to 16 bits.
        if (endVal != nullptr)
            *endVal = (u16)sClient->param;
        MysteryGiftClient_Free(sClient);
        Free(sClient);
        sClient = nullptr;
    }
    return result;
}

void MysteryGiftClient_AdvanceState(void)
{
    if (sClient != nullptr)
        sClient->funcState++;
}

void MysteryGiftClient_SetParam(u32 value)
{
    if (sClient != nullptr)
        sClient->param = value;
}

const u8 *MysteryGiftClient_GetMsg(void)
{
    // Points into the client's own buffer: the next message overwrites it, and it is gone once the
    // client is freed.
    return sClient != nullptr ? sClient->msg : sNoMessage;
}
