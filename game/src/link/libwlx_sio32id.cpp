// The wireless adapter's identification handshake: both sides exchange the
// same four connection words, each with the complement of the other's last
// word, and then their identities.
#include "link/libwlx_sio32id.h"

#include <cstring>

#include "link/libwlx_stwi.h"
#include "vnt/hardware.h"

// Sio32IDInit clears the port and the shared gWlxSIO32Id, the polled Sio32IDMain starts the first
// transfer, and Sio32IDIntr then checks and answers each received word. Sio32IDMain returns 0
// until the interrupt side has stored a nonzero lastId. VntWLX_checkID stays outside this exchange
// and asks gWlxAdapter instead.
#define REG_SIODATA32 PC_REG32(0x120)
#define REG_SIOCNT PC_REG16(REG_OFFSET_SIOCNT)
#define REG_RCNT PC_REG16(REG_OFFSET_RCNT)

#define SIO_32BIT 0x1000
// Joins the start bit 0x0080 with 0x4000, the serial interrupt enable.
#define SIO_INTR_START 0x4080
#define SIO_START 0x0080
#define SIO_INTERNAL_CLOCK 0x0001

PC_ASSET_DATA(u16, Sio32ConnectionData, 4);
PC_ASSET_DATA(u8, Sio32IDLib_Var, 32);

WlxSIO32Id gWlxSIO32Id;

u16 VntWLX_checkID(u8 timeout)
{
    (void)timeout;
    if (gWlxAdapter == nullptr || gWlxAdapter->identify == nullptr)
        return 0;
    return gWlxAdapter->identify();
}

static void SetIntr(bool8 on, u16 mask)
{
    // Interrupts are held off so that none can change REG_IE between its read and write.
    u16 ime = STWI_DisableIME();
    if (on)
        REG_IE |= mask;
    else
        REG_IE &= (u16)~mask;
    STWI_RestoreIME(ime);
}

static void ResetPort(void)
{
    REG_SIOCNT = SIO_32BIT;
    REG_SIOCNT |= SIO_INTR_START;
}

void Sio32IDInit(void)
{
    SetIntr(FALSE, INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL);
    REG_RCNT = 0;
    ResetPort();
    memset(&gWlxSIO32Id, 0, sizeof(gWlxSIO32Id));
    REG_IF &= (u16)~INTR_FLAG_SERIAL;   // acknowledged: no longer pending
}

// The next exchange word: this side's word in its half, the complement of
// the partner's last word in the other.
static void PutWord(u16 word)
{
    gWlxSIO32Id.send_id = word;
    // With recv_id 0x1234 and word 0xABCD, MS_mode sends 0x1234ABCD and the other side 0xABCD1234.
    if (gWlxSIO32Id.MS_mode)
        REG_SIODATA32 = ((u32)gWlxSIO32Id.recv_id << 16) | word;
    else
        REG_SIODATA32 = ((u32)word << 16) | gWlxSIO32Id.recv_id;
}

static u16 StepWord(u16 count)
{
    return count < 4 ? Sio32ConnectionData[count] : (u16)WLX_SIO32_IDENTITY;
}

u16 Sio32IDMain(void)
{
    switch (gWlxSIO32Id.state)
    {
    case 0:
        gWlxSIO32Id.MS_mode = 1;
        REG_SIOCNT |= SIO_INTERNAL_CLOCK;
        gWlxSIO32Id.state = 1;
        // Interrupt and data must be ready before the start bit sets the transfer going.
        SetIntr(TRUE, INTR_FLAG_SERIAL);
        PutWord(StepWord(0));
        REG_SIOCNT |= SIO_START;
        return 0;
    case 1:
        if (gWlxSIO32Id.lastId != 0)
        {
            gWlxSIO32Id.state = 2;
            return gWlxSIO32Id.lastId;
        }
        // While no word has matched, each poll sends the last word again; after that the interrupt
        // keeps the exchange going.
        if (gWlxSIO32Id.MS_mode && gWlxSIO32Id.count == 0)
        {
            PutWord(gWlxSIO32Id.send_id);
            REG_SIOCNT |= SIO_START;
        }
        else if (!gWlxSIO32Id.MS_mode && gWlxSIO32Id.send_id != WLX_SIO32_IDENTITY && gWlxSIO32Id.count == 0)
        {
            ResetPort();
        }
        return 0;
    default:
        return gWlxSIO32Id.lastId;
    }
}

void Sio32IDIntr(void)
{
    u32 data = REG_SIODATA32;
    u16 partner = gWlxSIO32Id.MS_mode ? (u16)(data >> 16) : (u16)data;
    u16 complement = gWlxSIO32Id.MS_mode ? (u16)data : (u16)(data >> 16);
    // recv_id is the complement of the partner's last word and the received half that of this
    // side's, so they agree when both sides sent the same word.
    if (complement != gWlxSIO32Id.recv_id)
    {
        gWlxSIO32Id.count = 0;
        PutWord(WLX_SIO32_RESET_WORD);
    }
    else if (gWlxSIO32Id.count > 3)
    {
        // After four matches StepWord(4) sent the identity, so this word is the partner's;
        // returning here starts no further transfer.
        gWlxSIO32Id.lastId = partner;
        return;
    }
    else
    {
        gWlxSIO32Id.recv_id = (u16)~partner;
        if (partner == gWlxSIO32Id.send_id && gWlxSIO32Id.recv_id == (u16)~gWlxSIO32Id.send_id)
            gWlxSIO32Id.count++;
        PutWord(StepWord(gWlxSIO32Id.count));
    }
    if (gWlxSIO32Id.MS_mode)
        REG_SIOCNT |= SIO_START;
}
