// The gift exchange's transfer: a header block, then the payload in blocks of
// 252 bytes; the sender checks that its payload did not change while it went
// out, the receiver checks the size, the link id and the CRC.
#include "multiplayer/mystery_gift_link.h"

#include <cstring>

#include "link/link.h"
#include "link/wireless.h"
#include "system/crc.h"

// A transfer that failed waits here for the error screen.
#define MGL_STATE_FAILED 4

// Installs both step functions, so it has to run first: MysteryGiftLink_Send and
// MysteryGiftLink_Recv report FALSE as long as their function pointer is null.
void MysteryGiftLink_Init(MysteryGiftLink *link, u32 sendPlayerId, u32 recvPlayerId)
{
    link->state = 0;
    link->sendPlayerId = (u8)sendPlayerId;
    link->recvPlayerId = (u8)recvPlayerId;
    link->recvIdent = 0;
    link->recvCounter = 0;
    link->recvCRC = 0;
    link->recvSize = 0;
    link->sendIdent = 0;
    link->sendCounter = 0;
    link->sendCRC = 0;
    link->sendSize = 0;
    link->recvBuffer = nullptr;
    link->sendBuffer = nullptr;
    link->recvFunc = MGL_Receive;
    link->sendFunc = MGL_Send;
}

// The payload is not copied, only pointed to, so src must stay alive and unchanged until the send
// has finished. A size of 0, or one above the buffer size, means the full MG_LINK_BUFFER_SIZE. The
// state is shared with receiving, so one link runs one direction at a time.
void MysteryGiftLink_InitSend(MysteryGiftLink *link, u32 ident, const void *src, u32 size)
{
    link->state = 0;
    link->sendIdent = (u16)ident;
    link->sendCounter = 0;
    link->sendCRC = 0;
    // The header's size is at most one buffer.
    link->sendSize = (u16)(size == 0 || size > MG_LINK_BUFFER_SIZE ? MG_LINK_BUFFER_SIZE : size);
    link->sendBuffer = static_cast<const u8 *>(src);
}

// dest needs room for MG_LINK_BUFFER_SIZE bytes, because the real size arrives with the header and
// is bounded only by that constant.
void MysteryGiftLink_InitRecv(MysteryGiftLink *link, u32 ident, void *dest)
{
    link->state = 0;
    link->recvIdent = (u16)ident;
    link->recvCounter = 0;
    link->recvCRC = 0;
    link->recvSize = 0;
    link->recvBuffer = static_cast<u8 *>(dest);
}

// One step per call; TRUE comes back only from the call that completes the transfer, so callers
// keep polling.
bool32 MysteryGiftLink_Send(MysteryGiftLink *link)
{
    return link->sendFunc != nullptr && link->sendFunc(link);
}

bool32 MysteryGiftLink_Recv(MysteryGiftLink *link)
{
    return link->recvFunc != nullptr && link->recvFunc(link);
}

// Copies at most one block buffer; an out-of-range player leaves dest untouched.
void MGL_ReceiveBlock(u32 playerId, void *dest, u32 size)
{
    if (playerId >= BLOCK_RECV_ROWS)
        return;
    memcpy(dest, gBlockRecvBuffer[playerId], size < BLOCK_BUFFER_SIZE ? size : BLOCK_BUFFER_SIZE);
}

bool32 MGL_HasReceived(u32 playerId)
{
    return playerId < 8 && ((GetBlockReceivedStatus() >> playerId) & 1);
}

void MGL_ResetReceived(u32 playerId)
{
    ResetBlockReceivedFlag((u8)playerId);
}

// Parks the link in a state that neither step function handles, so both keep returning FALSE until
// an init call sets the state back to 0.
static void Fail(MysteryGiftLink *link)
{
    link->state = MGL_STATE_FAILED;
    LinkWlx_FatalError();
}

bool32 MGL_Send(MysteryGiftLink *link)
{
    switch (link->state)
    {
    case 0:
        if (IsLinkTaskFinished())
        {
            MysteryGiftLinkHeader header;
            header.ident = link->sendIdent;
            header.size = link->sendSize;
            header.crc = CalcCRC16WithTable(link->sendBuffer, link->sendSize);
            // If the block is refused the state stays 0, and the next call builds the header
            // again.
            if (SendBlock(0, &header, sizeof(header)))
            {
                link->sendCRC = header.crc;
                link->sendCounter = 0;
                // Nothing prepared: the header alone, as the receiver takes
                // an empty payload.
                link->state = link->sendSize == 0 ? 2 : 1;
            }
        }
        break;
    case 1:
        if (IsLinkTaskFinished() && MGL_HasReceived(link->sendPlayerId))
        {
            // With 600 bytes the blocks start at 0, 252 and 504 and hold 252, 252 and 96 bytes;
            // 504 + 96 reaches the size and ends this state.
            u32 at = link->sendCounter * MG_LINK_CHUNK_SIZE;
            u32 rest = link->sendSize - at;
            u32 size = rest > MG_LINK_CHUNK_SIZE ? MG_LINK_CHUNK_SIZE : rest;
            if (SendBlock(0, link->sendBuffer + at, (u16)size))
            {
                // The flag is cleared and the counter moved only once the block was accepted, so a
                // refused block is tried again from the same offset.
                MGL_ResetReceived(link->sendPlayerId);
                link->sendCounter++;
                if (at + size >= link->sendSize)
                    link->state = 2;
            }
        }
        break;
    case 2:
        if (IsLinkTaskFinished())
        {
            // The CRC in the header was taken before the first data block; a different value now
            // means the source changed during the transfer.
            if (CalcCRC16WithTable(link->sendBuffer, link->sendSize) == link->sendCRC)
                link->state = 3;
            else
                Fail(link);
        }
        break;
    case 3:
        if (MGL_HasReceived(link->sendPlayerId))
        {
            MGL_ResetReceived(link->sendPlayerId);
            link->state = 0;
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

bool32 MGL_Receive(MysteryGiftLink *link)
{
    switch (link->state)
    {
    case 0:
        if (MGL_HasReceived(link->recvPlayerId))
        {
            MysteryGiftLinkHeader header;
            MGL_ReceiveBlock(link->recvPlayerId, &header, sizeof(header));
            link->recvCRC = header.crc;
            link->recvSize = header.size;
            // This check must precede the data blocks, since recvSize is what limits the writes
            // into recvBuffer.
            if (link->recvSize > MG_LINK_BUFFER_SIZE || header.ident != link->recvIdent)
            {
                Fail(link);
                break;
            }
            MGL_ResetReceived(link->recvPlayerId);
            link->recvCounter = 0;
            // An empty payload has no data block to wait for.
            link->state = link->recvSize == 0 ? 2 : 1;
        }
        break;
    case 1:
        if (MGL_HasReceived(link->recvPlayerId))
        {
            u32 at = link->recvCounter * MG_LINK_CHUNK_SIZE;
            u32 rest = link->recvSize - at;
            u32 size = rest > MG_LINK_CHUNK_SIZE ? MG_LINK_CHUNK_SIZE : rest;
            MGL_ReceiveBlock(link->recvPlayerId, link->recvBuffer + at, size);
            link->recvCounter++;
            // The block is copied out before its flag is cleared, as the flag marks the shared
            // receive buffer as holding unread data.
            MGL_ResetReceived(link->recvPlayerId);
            if (at + size >= link->recvSize)
                link->state = 2;
        }
        break;
    case 2:
        // Nothing is awaited here. Success returns the state to 0, where the link expects a header
        // again.
        if (CalcCRC16WithTable(link->recvBuffer, link->recvSize) == link->recvCRC)
        {
            link->state = 0;
            return TRUE;
        }
        Fail(link);
        break;
    default:
        break;
    }
    return FALSE;
}
