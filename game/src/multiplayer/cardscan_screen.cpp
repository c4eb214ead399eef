// The card reader screen inside the mystery gift frame: it uploads the card
// reader's program over the serial transfer, then receives a trainer tower
// floor set over the cable link, validates it and saves it.
#include "multiplayer/cardscan_screen.h"

#include <cstdio>
#include <cstring>

#include "constants/songs.h"
#include "gfx/task.h"
#include "link/link.h"
#include "multiplayer/ccardscan_tool.h"
#include "multiplayer/cardscan_transfer.h"
#include "script/help_system.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

#define SE_DING_DONG 66
// The reader takes slot 1 because this unit must be link master, which is slot 0. The same number
// picks recv[1] in the handshake and bit 1 (value 2) of the block-received flags.
#define CARDSCAN_SET_PLAYER 1   // the card reader's place on the link

// OpenCardscanLink zeroes the whole set area at the start of gDecompressionBuffer, and the set is
// later checked and saved in place from there, so the area must fit the buffer and the set must
// fit the area.
static_assert(CARDSCAN_SET_AREA_SIZE <= DECOMPRESSION_BUFFER_SIZE);
static_assert(sizeof(CardscanTrainerTowerSet) <= CARDSCAN_SET_AREA_SIZE);

PC_ASSET_DATA(u32, gCardscanProgramImage, CARDSCAN_PROGRAM_SIZE / 4);

#define CARDSCAN_TEXT_DATA(name) PC_ASSET_DATA(u8, name, MG_TEXT_CAPACITY);
CARDSCAN_TEXTS(CARDSCAN_TEXT_DATA)
#undef CARDSCAN_TEXT_DATA

CardscanData gCardscanData;

// The byte count of the set the card reader sent, kept when its block arrives.
static u16 sReceivedSetSize;

// --- Serial transfer wrapper ---

void Cardscan_Load(CardscanData *data, u32 size, const u32 *bytes)
{
    // Interrupts stay off while the handlers and the manager change, so a serial or timer 3
    // interrupt can't run against half-reset state. Cardscan_Reset has to follow once the upload
    // ends, since it puts back the handlers and registers replaced here.
    u16 ime = REG_IME;
    REG_IME = 0;
    gIntrTable[1] = CardscanHelper_SerialCallback;
    gIntrTable[2] = CardscanHelper_Timer3Callback;
    // Saving comes before the vertical-count interrupt is enabled below, so the later restore
    // drops that bit again. IME is already 0 at this point, so 0 is also the IME value that gets
    // saved.
    CardscanHelper_SaveRegsState();
    CardscanHelper_ClearsSendRecvMgr();
    REG_IE |= INTR_FLAG_VCOUNT;
    REG_IME = ime;
    data->status = 0;
    data->size = size;
    data->data = bytes;
}

// Runs one step of the upload, so it must be called once per frame until the result is no longer
// TRANSFER_ACTIVE. The packed status holds the transfer state in bits 0-1, the reason in bits 2-3
// and the checksum verdict in bits 4-5. For example, 0x10 is idle with matching checksums, so
// success; 0x20 is idle with a mismatch, which is reported as TRANSFER_TIMEOUT; 0x06 is still
// running but timed out, which is reported at once.
u8 Cardscan_Transfer(CardscanData *data)
{
    // Mode 1 asks for the sending role, but the serial lines decide. Should this side end up
    // receiving, the null buffer with 0 words makes the stream handler refuse whatever length
    // arrives.
    u8 status = CardscanHandleTransfer(1, data->size, data->data, nullptr, 0);
    data->status = status;
    u8 xferState = status & 3;
    u8 reason = (status >> 2) & 3;
    u8 checksumResult = (status >> 4) & 3;
    u8 result;
    if (reason == 2)
        result = TRANSFER_CANCELED;
    else if (checksumResult == 1 && xferState == 0)
        result = TRANSFER_SUCCESS;
    else
        result = TRANSFER_ACTIVE;
    // A timeout, and a finished exchange whose checksums differed, are failures.
    if (reason == 1 || (checksumResult == 2 && xferState == 0 && reason == 0))
        result = TRANSFER_TIMEOUT;
    if (checksumResult == 2 && xferState == 0 && reason == 0)
        fprintf(stderr, "card reader: the program upload's checksum did not match\n");
    // A cancel request is a value of 2 in this variable. Clearing it after the step means one
    // request is seen by one step and can't leak into the next transfer or into the ordinary link.
    gShouldAdvanceLinkState = 0;
    return result;
}

void Cardscan_Reset(void)
{
    // A cancel or timeout is reported before the transfer code has closed the serial port, so this
    // cleanup must run after every outcome, not just after success.
    u16 ime = REG_IME;
    REG_IME = 0;
    CardscanHelper_ClearsSendRecvMgr();
    // This writes back the IME of 0 saved by Cardscan_Load, so interrupts stay off until the
    // ordinary handlers are in place and the last line restores the caller's IME.
    CardscanHelper_RestoreRegsState();
    RestoreSerialTimer3IntrHandlers();
    REG_IME = ime;
}

// --- Link helpers ---

void OpenCardscanLink(void)
{
    // Wiping the area and the size means that a set left from an earlier attempt can't pass
    // validation if the new attempt delivers nothing. It also destroys a received set, so the link
    // must not be reopened between receipt and saving.
    memset(gDecompressionBuffer, 0, CARDSCAN_SET_AREA_SIZE);
    sReceivedSetSize = 0;
    gLinkType = LINK_TYPE_CARDSCAN;
    OpenLink();
    SetSuppressLinkErrorMessage(TRUE);
}

bool32 ValidateCardscanConnection(void)
{
    // The receive buffer is copied with interrupts off so that the four words come from one
    // moment; otherwise a serial interrupt could mix two exchanges.
    u16 ime = REG_IME;
    REG_IME = 0;
    u16 recv[MAX_LINK_PLAYERS];
    for (int i = 0; i < MAX_LINK_PLAYERS; i++)
        recv[i] = gLink.tempRecvBuffer[i];
    REG_IME = ime;
    // Exactly two units must be present: this one in slot 0 and the card reader, with its own
    // handshake word, in slot 1. Slots without a unit read 0xFFFF in multi-player mode.
    return recv[0] == SLAVE_HANDSHAKE && recv[1] == CARDSCAN_HANDSHAKE && recv[2] == 0xFFFF && recv[3] == 0xFFFF;
}

bool32 IsCardscanConnectionSane(void)
{
    return IsLinkMaster() && GetLinkPlayerCount_2() == 2;
}

void ResetTimer(u16 *timer)
{
    *timer = 0;
}

// Counts calls, not time, and returns TRUE on call limit + 1: with a limit of 10, the eleventh
// call fires. It zeroes the timer as it fires, so the next wait can start without ResetTimer.
bool32 UpdateTimer(u16 *timer, u16 limit)
{
    (*timer)++;
    if (*timer > limit)
    {
        *timer = 0;
        return TRUE;
    }
    return FALSE;
}

// --- Card receive ---

u8 TryReceiveCard(u8 *state, u16 *counter)
{
    // Called once per frame with the caller's state and counter, both of which must be zeroed or
    // left over from a finished wait. Every result except RECV_ACTIVE puts the state back to
    // RECV_STATE_INIT, so the caller can reuse the variable and start again.
    u8 result = RECV_ACTIVE;
    // The range test depends on the order of the RECV_STATE values. Link errors count from the
    // player exchange onwards; in the earlier states the player can still leave with B.
    if (*state >= RECV_STATE_EXCHANGE && *state <= RECV_STATE_WAIT_DISCONNECT && HasLinkErrorOccurred())
    {
        *state = RECV_STATE_INIT;
        return RECV_ERROR;
    }
    switch (*state)
    {
    case RECV_STATE_INIT:
        if (IsLinkMaster() && GetLinkPlayerCount_2() > 1)
            *state = RECV_STATE_WAIT_START;
        else if (gMain.newKeys & B_BUTTON)
            result = RECV_CANCELED;
        break;
    case RECV_STATE_WAIT_START:
        // Leaves on the sixth call, giving the player count a few frames to settle. The earlier
        // state accepts more than one player, while the next one insists on exactly two.
        if (++(*counter) > 5)
        {
            *counter = 0;
            *state = RECV_STATE_START;
        }
        break;
    case RECV_STATE_START:
        if (GetLinkPlayerCount_2() == 2)
        {
            PlaySE(SE_DING_DONG);
            CheckShouldAdvanceLinkState();
            *counter = 0;
            *state = RECV_STATE_EXCHANGE;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            result = RECV_CANCELED;
        }
        break;
    case RECV_STATE_EXCHANGE:
        // The counter was zeroed on entry, so the 31st call times out, and it does so before the
        // connection is looked at.
        if (++(*counter) > 30)
        {
            result = RECV_TIMEOUT;
            break;
        }
        if (IsLinkConnectionEstablished())
        {
            if (gReceivedRemoteLinkPlayers)
            {
                // Players who have arrived without a completed data exchange lead to an orderly
                // disconnect, which ends as RECV_DISCONNECTED rather than success.
                if (IsLinkPlayerDataExchangeComplete())
                    result = RECV_SUCCESS;
                else
                    *state = RECV_STATE_START_DISCONNECT;
            }
        }
        break;
    case RECV_STATE_START_DISCONNECT:
        SetCloseLinkCallbackAndType(0);
        *state = RECV_STATE_WAIT_DISCONNECT;
        break;
    case RECV_STATE_WAIT_DISCONNECT:
        if (!gReceivedRemoteLinkPlayers)
            result = RECV_DISCONNECTED;
        break;
    }
    if (result != RECV_ACTIVE)
        *state = RECV_STATE_INIT;
    return result;
}

// --- Screen ---

CardscanTaskData *GetCardscanTaskData(u8 taskId)
{
    // The task's fields live inside the generic task data array, so any field added to
    // CardscanTaskData must still fit there.
    static_assert(sizeof(CardscanTaskData) <= sizeof(gTasks[0].data));
    return reinterpret_cast<CardscanTaskData *>(gTasks[taskId].data);
}

void CreateCardscanTask(void)
{
    u8 taskId = CreateTask(Task_Cardscan, 0);
    if (taskId == TASK_NONE)
        return;
    memset(gTasks[taskId].data, 0, sizeof(gTasks[taskId].data));
}

// The received set is whole and valid: a block of exactly one set's size
// from the card reader that passes the set's checks.
static bool32 ValidateReceivedSet(void)
{
    // The size test comes first because the buffer was zeroed beforehand: a short block would
    // leave a zero-filled tail that the content check would then read as part of the set.
    if (sReceivedSetSize != sizeof(CardscanTrainerTowerSet))
    {
        fprintf(stderr, "card reader: a floor set of %u bytes is not a set; nothing saved\n",
                (unsigned)sReceivedSetSize);
        return FALSE;
    }
    const CardscanTrainerTowerSet *set = reinterpret_cast<const CardscanTrainerTowerSet *>(gDecompressionBuffer);
    if (!ValidateTrainerTowerData(set))
    {
        fprintf(stderr, "card reader: the received floor set is not valid; nothing saved\n");
        return FALSE;
    }
    return TRUE;
}

// Runs one state per frame. If a reader is already linked, the upload is skipped and the set is
// received directly; otherwise the path is handshake, program upload, a wait, then receipt. A set
// is validated, the link is closed, and the set is saved last. Link and save errors return to the
// first message, while B leads to the end. The timer and textState are shared by several states,
// so each must be left reset for the next user.
void Task_Cardscan(u8 taskId)
{
    CardscanTaskData *data = GetCardscanTaskData(taskId);
    switch (data->state)
    {
    case CS_STATE_START:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanReceiveGift))
            data->state = CS_STATE_INIT_LINK;
        break;
    case CS_STATE_INIT_LINK:
        OpenCardscanLink();
        ResetTimer(&data->timer);
        data->state = CS_STATE_INIT_LINK_WAIT;
        break;
    case CS_STATE_INIT_LINK_WAIT:
        if (UpdateTimer(&data->timer, 10))
            data->state = CS_STATE_INIT_LINK_CHECK;
        break;
    case CS_STATE_INIT_LINK_CHECK:
        // With an open two-player link led by this unit, the link is kept and the upload is
        // skipped. The timer is already 0, because UpdateTimer cleared it when the wait ended.
        if (IsCardscanConnectionSane())
        {
            data->state = CS_STATE_LOAD_CARD;
        }
        else
        {
            CloseLink();
            data->state = CS_STATE_MSG_SELECT_CONNECT;
        }
        break;
    case CS_STATE_MSG_SELECT_CONNECT:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanSelectConnect))
        {
            AddTextPrinterToWindow1(gText_CardscanConnectWithHandheld);
            ResetTimer(&data->timer);
            data->state = CS_STATE_MSG_SELECT_CONNECT_WAIT;
        }
        break;
    case CS_STATE_MSG_SELECT_CONNECT_WAIT:
        if (gMain.newKeys & B_BUTTON)
        {
            PlaySE(SE_SELECT);
            data->state = CS_STATE_CANCELED_CARD_READ;
        }
        else if (UpdateTimer(&data->timer, 90))
        {
            OpenCardscanLink();
            data->state = CS_STATE_TRY_LINK;
        }
        break;
    case CS_STATE_TRY_LINK:
        // The order matters: B wins over everything, then more than one linked player means an
        // ordinary link partner instead of a reader, and only then is the reader's handshake
        // looked for.
        if (gMain.newKeys & B_BUTTON)
        {
            PlaySE(SE_SELECT);
            CloseLink();
            data->state = CS_STATE_CANCELED_CARD_READ;
        }
        else if (GetLinkPlayerCount_2() > 1)
        {
            ResetTimer(&data->timer);
            CloseLink();
            data->state = CS_STATE_INCORRECT_LINK;
        }
        else if (ValidateCardscanConnection())
        {
            PlaySE(SE_SELECT);
            // The ordinary link must be closed before Cardscan_Load takes over the serial and
            // timer 3 handlers.
            CloseLink();
            ResetTimer(&data->timer);
            data->state = CS_STATE_CONNECTING;
        }
        else if (UpdateTimer(&data->timer, 10))
        {
            CloseLink();
            OpenCardscanLink();
        }
        break;
    case CS_STATE_INCORRECT_LINK:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanLinkIncorrect))
            data->state = CS_STATE_MSG_SELECT_CONNECT;
        break;
    case CS_STATE_CONNECTING:
        AddTextPrinterToWindow1(gText_CardscanConnecting);
        Cardscan_Load(&gCardscanData, CARDSCAN_PROGRAM_SIZE, gCardscanProgramImage);
        data->state = CS_STATE_TRANSFER;
        break;
    case CS_STATE_TRANSFER:
        data->status = Cardscan_Transfer(&gCardscanData);
        if (data->status != TRANSFER_ACTIVE)
            data->state = CS_STATE_TRANSFER_END;
        break;
    case CS_STATE_TRANSFER_END:
        // Reset runs before the status is examined, so every branch continues with the ordinary
        // link handlers. The last branch is a canceled transfer, which starts over.
        Cardscan_Reset();
        if (data->status == TRANSFER_TIMEOUT)
        {
            data->state = CS_STATE_LINK_ERROR;
        }
        else if (data->status == TRANSFER_SUCCESS)
        {
            ResetTimer(&data->timer);
            AddTextPrinterToWindow1(gText_CardscanPleaseWait);
            data->state = CS_STATE_TRANSFER_SUCCESS;
        }
        else
        {
            data->state = CS_STATE_START;
        }
        break;
    case CS_STATE_TRANSFER_SUCCESS:
        // The uploaded program gets 841 frames, about 14 seconds at 60 frames per second, before
        // the link is opened again.
        if (UpdateTimer(&data->timer, 840))
            data->state = CS_STATE_LOAD_CARD_START;
        break;
    case CS_STATE_LOAD_CARD_START:
        OpenCardscanLink();
        AddTextPrinterToWindow1(gText_CardscanLoadCard);
        data->state = CS_STATE_LOAD_CARD;
        break;
    case CS_STATE_LOAD_CARD:
        switch (TryReceiveCard(&data->textState, &data->timer))
        {
        case RECV_TIMEOUT:
            CloseLink();
            data->state = CS_STATE_LINK_ERROR_TRY_AGAIN;
            break;
        case RECV_CANCELED:
            PlaySE(SE_SELECT);
            CloseLink();
            data->state = CS_STATE_CANCELED_CARD_READ;
            break;
        case RECV_SUCCESS:
            AddTextPrinterToWindow1(gText_CardscanConnecting);
            data->state = CS_STATE_WAIT_RECV_CARD;
            break;
        case RECV_ERROR:
        case RECV_DISCONNECTED:
            CloseLink();
            data->state = CS_STATE_LINK_ERROR;
            break;
        }
        break;
    case CS_STATE_WAIT_RECV_CARD:
        if (HasLinkErrorOccurred())
        {
            CloseLink();
            data->state = CS_STATE_LINK_ERROR;
        }
        else if (GetBlockReceivedStatus() & (1 << CARDSCAN_SET_PLAYER))
        {
            // The size is taken before the received flags are reset, while the block's slot still
            // describes this set.
            sReceivedSetSize = sBlockRecv[CARDSCAN_SET_PLAYER].size;
            ResetBlockReceivedFlags();
            data->state = CS_STATE_VALIDATE_CARD;
        }
        break;
    case CS_STATE_VALIDATE_CARD:
        // From here status holds the validity verdict, no longer a transfer result. It selects the
        // way the link closes and, once the link is down, whether to save or show an error, so it
        // must not change in between.
        data->status = (u8)ValidateReceivedSet();
        SetCloseLinkCallbackAndType(data->status);
        data->state = CS_STATE_WAIT_DISCONNECT;
        break;
    case CS_STATE_WAIT_DISCONNECT:
        // Saving waits until the link is down, so the write doesn't overlap with the disconnect.
        if (!gReceivedRemoteLinkPlayers)
            data->state = data->status ? CS_STATE_SAVE : CS_STATE_LINK_ERROR;
        break;
    case CS_STATE_SAVE:
        if (!CCardscanTool_SaveTrainerTower(reinterpret_cast<const CardscanTrainerTowerSet *>(gDecompressionBuffer)))
        {
            data->state = CS_STATE_SAVE_FAILED;
        }
        else
        {
            AddTextPrinterToWindow1(gText_CardscanConnectionComplete);
            ResetTimer(&data->timer);
            data->state = CS_STATE_SUCCESS_MSG;
        }
        break;
    case CS_STATE_SUCCESS_MSG:
        if (UpdateTimer(&data->timer, 120))
        {
            AddTextPrinterToWindow1(gText_CardscanNewTrainer);
            PlayFanfare(FANFARE_CARDSCAN_NEW_TRAINER);
            data->state = CS_STATE_SUCCESS_END;
        }
        break;
    case CS_STATE_SUCCESS_END:
        // Key presses during the fanfare are ignored, because newKeys holds only presses from the
        // current frame.
        if (IsFanfareTaskInactive() && (gMain.newKeys & (A_BUTTON | B_BUTTON)))
            data->state = CS_STATE_END;
        break;
    case CS_STATE_LINK_ERROR:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanLinkErrorCheck))
            data->state = CS_STATE_START;
        break;
    case CS_STATE_LINK_ERROR_TRY_AGAIN:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanLinkErrorTryAgain))
            data->state = CS_STATE_START;
        break;
    case CS_STATE_SAVE_FAILED:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanWriteError))
            data->state = CS_STATE_START;
        break;
    case CS_STATE_CANCELED_CARD_READ:
        if (PrintMysteryGiftMenuMessage(&data->textState, gText_CardscanHalted))
            data->state = CS_STATE_END;
        break;
    case CS_STATE_END:
        HelpSystem_Enable();
        DestroyTask(taskId);
        gMain.state = 0;
        SetMainCallback2(MainCB_FreeAllBuffersAndReturnToInitTitleScreen);
        break;
    }
}
