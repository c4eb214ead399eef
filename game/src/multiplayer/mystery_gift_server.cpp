// The gift server: it runs a server script (constant game data) that asks the
// client for its game data, decides, and sends the client its card, news,
// stamps, scripts and the client scripts that say what to do with them.
// Every address of a server command is read through the place check: one that
// names no place counts as null.
#include "multiplayer/mystery_gift_server.h"

#include <cstring>

#include "script/script.h"
#include "system/heap.h"
#include "system/save_blocks.h"

// Steps a single gift server as a state machine: each call to MysterGiftServer_Run runs one
// function, picked by funcId from a table. In the run state one script command executes per call.
// Send and receive commands only switch the state, and later calls poll the link until it reports
// completion and the script resumes. The checks leave their result in param, which the conditional
// goto tests and which finally becomes the end value. A create function must come first, and the
// call that returns SVR_RET_END frees the server.
PC_ASSET_DATA(MysteryGiftServerCmd, gMysteryGiftServerScript_SendWonderCard, 12);
PC_ASSET_DATA(MysteryGiftServerCmd, gMysteryGiftServerScript_SendWonderNews, 8);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_SendCard, 8);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_SendNews, 13);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_TossPrompt, 8);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_HasCard, 5);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_HasNews, 5);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_ClientCanceledNews, 5);
PC_ASSET_DATA(MysteryGiftServerCmd, gServerScript_ClientCanceledCard, 5);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_NothingSent, 5);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_CantSend, 5);
PC_ASSET_DATA(MysteryGiftServerCmd, sServerScript_CommError, 5);
// The server scripts' address words name scripts, records and numbers.
PC_ASSET_ADDRS(gMysteryGiftServerScript_SendWonderCard, 8, 12);
PC_ASSET_ADDRS(gMysteryGiftServerScript_SendWonderNews, 8, 12);
PC_ASSET_ADDRS(sServerScript_SendCard, 8, 12);
PC_ASSET_ADDRS(sServerScript_SendNews, 8, 12);
PC_ASSET_ADDRS(sServerScript_TossPrompt, 8, 12);
PC_ASSET_ADDRS(sServerScript_HasCard, 8, 12);
PC_ASSET_ADDRS(sServerScript_HasNews, 8, 12);
PC_ASSET_ADDRS(sServerScript_ClientCanceledNews, 8, 12);
PC_ASSET_ADDRS(gServerScript_ClientCanceledCard, 8, 12);
PC_ASSET_ADDRS(sServerScript_NothingSent, 8, 12);
PC_ASSET_ADDRS(sServerScript_CantSend, 8, 12);
PC_ASSET_ADDRS(sServerScript_CommError, 8, 12);

// These values index sFuncTable, so a new state needs its entry at the same position there.
#define FUNC_INIT 0
#define FUNC_DONE 1
#define FUNC_RECV 2
#define FUNC_SEND 3
#define FUNC_RUN 4

// Sizes in bytes: the stamp is read as two u16 values and the questionnaire as four.
#define MG_STAMP_SIZE 4
#define MG_QUESTIONNAIRE_SIZE 8
#define MG_CARDSCAN_TRAINER_BYTES 188

// Null before the first creation, after a failed one and once a run has ended.
static MysteryGiftServer *sServer;

// What a payload whose place is gone sends: zeros.
static const u8 sNoPayload[MG_LINK_BUFFER_SIZE] = {};

// --- Set-up ---

static void MysteryGiftServer_Free(MysteryGiftServer *svr)
{
    // Frees the buffers only. The struct holds these pointers, so callers free it after this call.
    Free(svr->card);
    Free(svr->news);
    Free(svr->recvBuffer);
    Free(svr->linkGameData);
}

// Sets only part of the struct: the stamp, ramScript and clientScript fields rely on the zeroed
// allocation in Create. The four allocations are not tested here, so Create must check them before
// the server is used.
static void MysteryGiftServer_Init(MysteryGiftServer *svr, const MysteryGiftServerCmd *script, u32 sendPlayerId,
                                   u32 recvPlayerId)
{
    svr->param = 0;
    svr->funcId = FUNC_INIT;
    svr->cmdidx = 0;
    // The script is held as an address, not a pointer, so that Server_Run can check the place
    // again for each command.
    svr->script = PcAddrOf(script);
    svr->card = static_cast<WonderCard *>(AllocZeroed(sizeof(WonderCard)));
    svr->news = static_cast<WonderNews *>(AllocZeroed(sizeof(WonderNews)));
    svr->recvBuffer = static_cast<u8 *>(AllocZeroed(MG_LINK_BUFFER_SIZE));
    svr->linkGameData = static_cast<MysteryGiftLinkGameData *>(AllocZeroed(sizeof(MysteryGiftLinkGameData)));
    MysteryGiftLink_Init(&svr->manager, sendPlayerId, recvPlayerId);
}

// On failure sServer stays null, and the next MysterGiftServer_Run reports a communication error
// and the end.
static void Create(const MysteryGiftServerCmd *script)
{
    // A server the screen left behind (a link error ends the screen without
    // ending the server) is not reused: its heap may have been reset since.
    sServer = static_cast<MysteryGiftServer *>(AllocZeroed(sizeof(MysteryGiftServer)));
    if (sServer == nullptr)
        return;
    MysteryGiftServer_Init(sServer, script, 0, 1);
    if (sServer->card == nullptr || sServer->news == nullptr || sServer->recvBuffer == nullptr ||
        sServer->linkGameData == nullptr)
    {
        // Without its buffers the server cannot run: the run ends at once.
        MysteryGiftServer_Free(sServer);
        Free(sServer);
        sServer = nullptr;
    }
}

void MysterGiftServer_CreateForNews(void)
{
    Create(gMysteryGiftServerScript_SendWonderNews);
}

void MysterGiftServer_CreateForCard(void)
{
    Create(gMysteryGiftServerScript_SendWonderCard);
}

// The pointer is valid only until MysterGiftServer_Run returns SVR_RET_END, which frees the
// server.
MysteryGiftServer *MysteryGiftServer_Get(void)
{
    return sServer;
}

// Gives 0, 1 or 2 for less, equal or greater: 3 against 5 gives 0, 5 against 5 gives 1, 7 against
// 5 gives 2. Scripts branch on these exact values.
u32 MysteryGiftServer_Compare(u32 a, u32 b)
{
    if (a < b)
        return 0;
    if (a == b)
        return 1;
    return 2;
}

// --- Helpers of the commands ---

// The len bytes the command's address names, or the default when it names no
// place that holds them.
static const void *MysteryGiftServer_GetSendData(PcAddr ptr, const void *dflt, u32 len)
{
    const void *p = PcPtrAtChecked(ptr, len);
    return p != nullptr ? p : dflt;
}

static void MysteryGiftServer_InitSend(MysteryGiftServer *svr, u32 ident, const void *src, u32 size)
{
    MysteryGiftLink_InitSend(&svr->manager, ident, src, size);
}

// A payload of the given size from an address of game data: what of it lies
// in the place that holds it (the size cut to its room); zeros when the
// address names no place.
static void InitSendFrom(MysteryGiftServer *svr, u32 ident, PcAddr ptr, u32 size)
{
    // A size of 0 or one above the link buffer means a full buffer. For a size of 100 within that
    // limit, a place with 60 bytes left sends 60 bytes, while an address without a place sends 100
    // zeros.
    u32 len = size == 0 || size > MG_LINK_BUFFER_SIZE ? MG_LINK_BUFFER_SIZE : size;
    u32 room = PcPlaceRoom(ptr);
    const void *p = room != 0 ? PcPtrAtChecked(ptr, room < len ? room : len) : nullptr;
    if (p == nullptr)
    {
        MysteryGiftServer_InitSend(svr, ident, sNoPayload, len);
        return;
    }
    MysteryGiftServer_InitSend(svr, ident, p, room < len ? room : len);
}

static u32 ReadRecvWord(const MysteryGiftServer *svr)
{
    // Copied bytewise because recvBuffer is a plain byte buffer; only its first four bytes count.
    u32 v;
    memcpy(&v, svr->recvBuffer, sizeof(v));
    return v;
}

// Continues with the script at ptr; a script that names no place ends the
// server instead of running from nowhere.
static void Goto(MysteryGiftServer *svr, PcAddr ptr)
{
    // Only room for the first command is tested here; Server_Run checks each later one as it
    // reaches it.
    if (PcPtrAtChecked(ptr, sizeof(MysteryGiftServerCmd)) == nullptr)
    {
        svr->param = 0;
        svr->funcId = FUNC_DONE;
        return;
    }
    svr->script = ptr;
    // Server_Run has already advanced cmdidx for the goto itself, so it must restart at 0 for the
    // new script.
    svr->cmdidx = 0;
}

// --- The server's functions ---

static u32 Server_Init(MysteryGiftServer *svr)
{
    // The first call runs no command; the script starts on the second.
    svr->funcId = FUNC_RUN;
    return SVR_RET_INIT;
}

static u32 Server_Done(MysteryGiftServer *svr)
{
    (void)svr;
    return SVR_RET_END;
}

static u32 Server_Recv(MysteryGiftServer *svr)
{
    // Stays in this state, one poll per call, until the link reports that the message is complete.
    if (MysteryGiftLink_Recv(&svr->manager))
        svr->funcId = FUNC_RUN;
    return SVR_RET_ACTIVE;
}

static u32 Server_Send(MysteryGiftServer *svr)
{
    if (MysteryGiftLink_Send(&svr->manager))
        svr->funcId = FUNC_RUN;
    return SVR_RET_ACTIVE;
}

static u32 Server_Run(MysteryGiftServer *svr)
{
    // The address is worked out anew from script and cmdidx on each call, so a goto takes effect
    // on the next one.
    const MysteryGiftServerCmd *at = static_cast<const MysteryGiftServerCmd *>(
        PcPtrAtChecked(svr->script + svr->cmdidx * (u32)sizeof(MysteryGiftServerCmd), sizeof(MysteryGiftServerCmd)));
    if (at == nullptr)
    {
        // The script ran past the end of its place.
        svr->param = 0;
        svr->funcId = FUNC_DONE;
        return SVR_RET_ACTIVE;
    }
    MysteryGiftServerCmd cmd = *at;
    // Advanced before the switch, so that the reset to 0 in Goto is not undone and a finished send
    // or receive resumes at the following command.
    svr->cmdidx++;
    PcAddr ptr = cmd.ptr;
    switch (cmd.instr)
    {
    case SVR_RETURN:
        // The value waits in param; the next call goes through Server_Done and hands it to the
        // caller.
        svr->param = cmd.param;
        svr->funcId = FUNC_DONE;
        break;
    case SVR_SEND:
        // Sends what the latest load command set up, so a script must load before it sends.
        svr->funcId = FUNC_SEND;
        break;
    case SVR_RECV:
        // Each receive reuses recvBuffer, so a script must read or copy a reply before it asks for
        // the next.
        MysteryGiftLink_InitRecv(&svr->manager, cmd.param, svr->recvBuffer);
        svr->funcId = FUNC_RECV;
        break;
    case SVR_GOTO:
        Goto(svr, ptr);
        break;
    case SVR_GOTO_IF_EQ:
        // Param is left unchanged whether or not the jump is taken, so several of these in a row
        // can test one result.
        if (svr->param == cmd.param)
            Goto(svr, ptr);
        break;
    case SVR_COPY_GAME_DATA:
        // The game data gets its own copy because later replies overwrite recvBuffer, while the
        // checks below still need it.
        memcpy(svr->linkGameData, svr->recvBuffer, sizeof(MysteryGiftLinkGameData));
        break;
    case SVR_CHECK_GAME_DATA:
        svr->param = MysteryGift_ValidateLinkGameData(svr->linkGameData);
        break;
    case SVR_CHECK_EXISTING_CARD:
    {
        // Without a place the flag comes from the server's own card, which is all zeros until a
        // copy command fills it.
        const u16 *flag = static_cast<const u16 *>(MysteryGiftServer_GetSendData(ptr, &svr->card->flagId, 2));
        u16 flagId;
        memcpy(&flagId, flag, sizeof(flagId));
        svr->param = MysteryGift_CompareCardFlags(&flagId, svr->linkGameData);
        break;
    }
    case SVR_READ_RESPONSE:
        svr->param = ReadRecvWord(svr);
        break;
    case SVR_CHECK_EXISTING_STAMPS:
    {
        u16 stamp[2];
        memcpy(stamp, MysteryGiftServer_GetSendData(ptr, &svr->stamp, MG_STAMP_SIZE), sizeof(stamp));
        svr->param = MysteryGift_CheckStamps(stamp, svr->linkGameData);
        break;
    }
    case SVR_GET_CARD_STAT:
        // Cut to 16 bits, so a stat of -1 would be compared as 65535.
        svr->param = (u16)MysteryGift_GetCardStatFromLinkData(svr->linkGameData, cmd.param);
        break;
    case SVR_CHECK_QUESTIONNAIRE:
    {
        // Without its four words the questionnaire does not match.
        const void *p = PcPtrAtChecked(ptr, MG_QUESTIONNAIRE_SIZE);
        u16 words[4];
        if (p == nullptr)
        {
            svr->param = FALSE;
            break;
        }
        memcpy(words, p, sizeof(words));
        svr->param = MysteryGift_DoesQuestionnaireMatch(svr->linkGameData, words);
        break;
    }
    case SVR_COMPARE:
    {
        // A value that names no place counts as 0.
        u32 value = 0;
        const void *p = PcPtrAtChecked(ptr, sizeof(value));
        if (p != nullptr)
            memcpy(&value, p, sizeof(value));
        // The client's word is the first operand: a reply of 3 against a script value of 5 gives
        // 0.
        svr->param = MysteryGiftServer_Compare(ReadRecvWord(svr), value);
        break;
    }
    case SVR_LOAD_CARD:
        MysteryGiftServer_InitSend(svr, MG_LINKID_CARD, MysteryGiftServer_GetSendData(ptr, svr->card, sizeof(WonderCard)),
                                   sizeof(WonderCard));
        break;
    case SVR_LOAD_NEWS:
        MysteryGiftServer_InitSend(svr, MG_LINKID_NEWS, MysteryGiftServer_GetSendData(ptr, svr->news, sizeof(WonderNews)),
                                   sizeof(WonderNews));
        break;
    case SVR_LOAD_RAM_SCRIPT:
        // This tests for a zero address, not for a missing place: a nonzero address that names no
        // place sends zeros and does not fall back to the stored script.
        if (ptr != 0)
            InitSendFrom(svr, MG_LINKID_RAM_SCRIPT, ptr, cmd.param);
        else
            InitSendFrom(svr, MG_LINKID_RAM_SCRIPT, svr->ramScript, svr->ramScriptSize);
        break;
    case SVR_LOAD_STAMP:
        MysteryGiftServer_InitSend(svr, MG_LINKID_STAMP, MysteryGiftServer_GetSendData(ptr, &svr->stamp, MG_STAMP_SIZE),
                                   MG_STAMP_SIZE);
        break;
    case SVR_LOAD_UNK_2:
        InitSendFrom(svr, MG_LINKID_UNK_2, ptr, cmd.param);
        break;
    case SVR_LOAD_CLIENT_SCRIPT:
        // The fallback uses the address and size kept by SVR_SET_CLIENT_SCRIPT.
        if (ptr != 0)
            InitSendFrom(svr, MG_LINKID_CLIENT_SCRIPT, ptr, cmd.param);
        else
            InitSendFrom(svr, MG_LINKID_CLIENT_SCRIPT, svr->clientScript, svr->clientScriptSize);
        break;
    case SVR_LOAD_CARDSCAN_TRAINER:
        MysteryGiftServer_InitSend(svr, MG_LINKID_CARDSCAN_TRAINER,
                                   MysteryGiftServer_GetSendData(ptr, sNoPayload, MG_CARDSCAN_TRAINER_BYTES),
                                   MG_CARDSCAN_TRAINER_BYTES);
        break;
    case SVR_LOAD_MSG:
        InitSendFrom(svr, MG_LINKID_DYNAMIC_MSG, ptr, cmd.param);
        break;
    case SVR_COPY_STAMP:
    {
        // When the address lacks a place for all the bytes, the previous stamp is kept; the card
        // and news copies below work the same way.
        const void *p = PcPtrAtChecked(ptr, MG_STAMP_SIZE);
        if (p != nullptr)
            memcpy(&svr->stamp, p, MG_STAMP_SIZE);
        break;
    }
    case SVR_COPY_CARD:
    {
        const void *p = PcPtrAtChecked(ptr, sizeof(WonderCard));
        if (p != nullptr)
            memcpy(svr->card, p, sizeof(WonderCard));
        break;
    }
    case SVR_COPY_NEWS:
    {
        const void *p = PcPtrAtChecked(ptr, sizeof(WonderNews));
        if (p != nullptr)
            memcpy(svr->news, p, sizeof(WonderNews));
        break;
    }
    case SVR_SET_RAM_SCRIPT:
        // Only the address and size are noted; the place is checked when the script is loaded.
        svr->ramScript = ptr;
        svr->ramScriptSize = cmd.param;
        break;
    case SVR_SET_CLIENT_SCRIPT:
        svr->clientScript = ptr;
        svr->clientScriptSize = cmd.param;
        break;
    case SVR_COPY_SAVED_CARD:
        memcpy(svr->card, GetSavedWonderCard(), sizeof(WonderCard));
        // Must follow the copy, which would overwrite the change; it acts on the server's card,
        // not the saved one.
        DisableWonderCardSending(svr->card);
        break;
    case SVR_COPY_SAVED_NEWS:
        memcpy(svr->news, GetSavedWonderNews(), sizeof(WonderNews));
        break;
    case SVR_COPY_SAVED_RAM_SCRIPT:
        // ramScriptSize keeps its earlier value. If that is 0, InitSendFrom takes a full link
        // buffer, cut to the room of the place.
        svr->ramScript = GetSavedRamScriptIfValid();
        break;
    case SVR_LOAD_UNK_1:
        InitSendFrom(svr, MG_LINKID_UNK_1, ptr, cmd.param);
        break;
    default:
        // An unknown command is skipped, since cmdidx has already moved on.
        break;
    }
    return SVR_RET_ACTIVE;
}

typedef u32 (*ServerFunc)(MysteryGiftServer *svr);

static const ServerFunc sFuncTable[] = {
    Server_Init,   // FUNC_INIT
    Server_Done,   // FUNC_DONE
    Server_Recv,   // FUNC_RECV
    Server_Send,   // FUNC_SEND
    Server_Run,    // FUNC_RUN
};

static u32 MysteryGiftServer_CallFunc(MysteryGiftServer *svr)
{
    // A funcId outside the table ends the run instead of calling through a bad entry.
    if (svr->funcId >= sizeof(sFuncTable) / sizeof(sFuncTable[0]))
        return SVR_RET_END;
    return sFuncTable[svr->funcId](svr);
}

// Meant to be called repeatedly until it returns SVR_RET_END; endVal is written only on that call
// and may be null.
u32 MysterGiftServer_Run(u16 *endVal)
{
    if (sServer == nullptr)
    {
        if (endVal != nullptr)
            *endVal = SVR_MSG_COMM_ERROR;
        return SVR_RET_END;
    }
    u32 result = MysteryGiftServer_CallFunc(sServer);
    if (result == SVR_RET_END)
    {
        // Param must be read before the server is freed, and only its low 16 bits reach the
        // caller.
        if (endVal != nullptr)
            *endVal = (u16)sServer->param;
        MysteryGiftServer_Free(sServer);
        Free(sServer);
        sServer = nullptr;
    }
    return result;
}
