// Fuzz target for received wireless frames: the input is a run of
// data-receive replies as a partner's adapter would hand them to the data
// slots of a parent or a child with transfers under way. Every write stays
// inside the receive buffers the slots were given (guard bytes around them
// keep their value), the frame budgets never grow past their size, and a
// frame built afterwards fits its buffer.
#include <cstring>

#include "fuzz_common.h"
#include "link/libwlx_wlx.h"
#include "vnt/hardware.h"

namespace {

constexpr u8 kGuard = 0xA5;
constexpr u32 kGuardSize = 32;

struct GuardedBuffer
{
    u8 before[kGuardSize];
    u8 buf[64];
    u8 after[kGuardSize];
};

struct Work
{
    alignas(8) u8 api[WLX_API_BUFFER_SIZE];
    u8 after[kGuardSize];
};

Work sWork;
GuardedBuffer sNi[4];
GuardedBuffer sUni[4];
u8 sSend[64];

const u8 *sReplies;
size_t sLeft;

// The adapter: each data-receive command gets the next reply of the input.
void FuzzStartCommand(void)
{
    WlxPacket *rx = STWI_RxPacket();
    u8 command = STWI_TxPacket()->wlxPacket8[0];
    memset(rx, 0, sizeof(*rx));
    if (command == 0x26)
    {
        size_t n = sLeft < sizeof(WlxPacket) ? sLeft : sizeof(WlxPacket);
        memcpy(rx, sReplies, n);
        sReplies += n;
        sLeft -= n;
        rx->wlxPacket8[0] = 0x26 + 0x80;
    }
    else
    {
        rx->wlxPacket8[0] = (u8)(command + 0x80);
    }
    gSTWIStatus->error = 0;
    gSTWIStatus->sending = 0;
    STWI_CallMaster(command, 0);
}

u16 FuzzIdentify(void)
{
    return 0;
}

void FuzzPoll(void)
{
}

const WlxAdapter kFuzzAdapter = {FuzzIdentify, FuzzStartCommand, FuzzPoll};

bool GuardsHold(const GuardedBuffer &g)
{
    for (u32 i = 0; i < kGuardSize; i++)
        if (g.before[i] != kGuard || g.after[i] != kGuard)
            return false;
    return true;
}

void SetUp(u8 mode)
{
    memset(&sWork, 0, sizeof(sWork));
    memset(sWork.after, kGuard, sizeof(sWork.after));
    memset(sNi, kGuard, sizeof(sNi));
    memset(sUni, kGuard, sizeof(sUni));
    for (u32 i = 0; i < sizeof(sSend); i++)
        sSend[i] = (u8)i;
    memset(gPcIo, 0, sizeof(gPcIo));
    REG_IME = 1;
    gWlxAdapter = &kFuzzAdapter;
    llsf_struct[0] = LLSFStruct{2, 14, 0, 10, 9, 7, 5, 1, 0, 0x0F, 1, 3, 3, 0, 0x1F};
    llsf_struct[1] = LLSFStruct{3, 16, 18, 12, 11, 9, 7, 3, 0x0F, 0x0F, 1, 3, 3, 0, 0x7F};
    gWlxNIStartValues[0] = WlxNIStartValues{{0, 0, 0}, 0, 0, 1};
    FuzzRequire(wlx_initializeAPI(sWork.api, sizeof(sWork.api), &gIntrTable[1], TRUE) == 0,
                "the work buffer is refused");

    // A parent with children in the slots of the mode's low nibble, or a
    // child of one parent; some slots with transfers under way.
    bool child = mode & 0x80;
    u8 slots = mode & 0x0F;
    if (slots == 0)
        slots = 1;
    if (child)
        slots &= (u8)-slots;   // a child has one parent
    gWlxLinkStatus->parentChild = child ? 0 : 1;
    gWlxLinkStatus->connSlotFlag = slots;
    for (u8 i = 0; i < 4; i++)
        if (slots & (1 << i))
            gWlxLinkStatus->connCount++;
    if (child)
        gWlxStatic->flags |= WLX_FLAG_CHILD_BUDGET;
    for (u8 i = 0; i < 4; i++)
    {
        wlx_setRecvBuffer(WLX_TYPE_NI, i, sNi[i].buf, (mode >> 4) & 1 ? sizeof(sNi[i].buf) : 20);
        wlx_setRecvBuffer(WLX_TYPE_UNI, i, sUni[i].buf, (mode >> 5) & 1 ? sizeof(sUni[i].buf) : 6);
    }
    if (mode & 0x40)
        wlx_NI_setSendData(slots, child ? 12 : 30, sSend, sizeof(sSend));
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    SetUp(data[0]);
    sReplies = data + 1;
    sLeft = size - 1;
    for (int round = 0; round < 64 && sLeft != 0; round++)
    {
        wlx_REQ_recvData();
        wlx_NI_checkCommFailCounter();
        gWlxLinkStatus->LLFReadyFlag = 0;
        wlx_constructSendLLFrame();
        FuzzRequire(gWlxStatic->totalPacketSize <= sizeof(gWlxFixed->LLFBuffer) - 4,
                    "a built frame overruns its buffer");
        FuzzRequire(gWlxLinkStatus->remainLLFrameSizeParent <= WLX_FRAME_BUDGET_PARENT,
                    "the parent's frame budget grew past its size");
        for (u8 i = 0; i < 4; i++)
        {
            FuzzRequire(gWlxLinkStatus->remainLLFrameSizeChild[i] <= WLX_FRAME_BUDGET_CHILD,
                        "a child's frame budget grew past its size");
            FuzzRequire(gWlxSlotStatusUNI[i]->recv.dataSize <= gWlxSlotStatusUNI[i]->recvBufferSize,
                        "a packet is larger than its buffer");
        }
    }
    for (u8 i = 0; i < 4; i++)
        FuzzRequire(GuardsHold(sNi[i]) && GuardsHold(sUni[i]), "a frame wrote outside a receive buffer");
    for (u8 b : sWork.after)
        FuzzRequire(b == kGuard, "a frame wrote past the work buffer");
    gWlxAdapter = nullptr;
    return 0;
}
