// The gift exchange's transfer: one payload of up to 1024 bytes crosses the
// link as a 6-byte header block (link id, CRC, size) and data blocks of 252
// bytes, checked by its CRC on both ends.
#pragma once
#include <cstddef>

#include "vnt/types.h"

#define MG_LINK_BUFFER_SIZE 1024
#define MG_LINK_CHUNK_SIZE 252

// Link ids of the payloads.
#define MG_LINKID_CLIENT_SCRIPT 16
#define MG_LINKID_GAME_DATA 17
#define MG_LINKID_GAME_STAT 18
#define MG_LINKID_RESPONSE 19
#define MG_LINKID_READY_END 20
#define MG_LINKID_DYNAMIC_MSG 21
#define MG_LINKID_CARD 22
#define MG_LINKID_NEWS 23
#define MG_LINKID_STAMP 24
#define MG_LINKID_RAM_SCRIPT 25
#define MG_LINKID_CARDSCAN_TRAINER 26
#define MG_LINKID_UNK_1 27
#define MG_LINKID_UNK_2 28

// The header block as it crosses the link.
struct MysteryGiftLinkHeader
{
    u16 ident;
    u16 crc;
    u16 size;
};
static_assert(sizeof(MysteryGiftLinkHeader) == 6);
static_assert(offsetof(MysteryGiftLinkHeader, crc) == 2 && offsetof(MysteryGiftLinkHeader, size) == 4);

struct MysteryGiftLink;
typedef bool32 (*MysteryGiftLinkFunc)(MysteryGiftLink *link);

// One transfer endpoint, reused for every payload.
struct MysteryGiftLink
{
    s32 state;
    u8 sendPlayerId;
    u8 recvPlayerId;
    u16 recvIdent;
    u16 recvCounter;
    u16 recvCRC;
    u16 recvSize;
    u16 sendIdent;
    u16 sendCounter;
    u16 sendCRC;
    u16 sendSize;
    u8 *recvBuffer;         // MG_LINK_BUFFER_SIZE bytes
    const u8 *sendBuffer;   // sendSize bytes
    MysteryGiftLinkFunc recvFunc;
    MysteryGiftLinkFunc sendFunc;
};

void MysteryGiftLink_Init(MysteryGiftLink *link, u32 sendPlayerId, u32 recvPlayerId);
// A size of 0 sends MG_LINK_BUFFER_SIZE bytes.
void MysteryGiftLink_InitSend(MysteryGiftLink *link, u32 ident, const void *src, u32 size);
// dest holds MG_LINK_BUFFER_SIZE bytes.
void MysteryGiftLink_InitRecv(MysteryGiftLink *link, u32 ident, void *dest);
// One step of the prepared transfer; TRUE once it is complete. A refused
// header, a CRC that does not hold or a payload that changed while it was
// sent ends the link through the wireless layer's error path, and the
// transfer stays failed.
bool32 MysteryGiftLink_Send(MysteryGiftLink *link);
bool32 MysteryGiftLink_Recv(MysteryGiftLink *link);

bool32 MGL_Send(MysteryGiftLink *link);
bool32 MGL_Receive(MysteryGiftLink *link);

// A player's block receive slot: copy (at most one block buffer), test and
// clear.
void MGL_ReceiveBlock(u32 playerId, void *dest, u32 size);
bool32 MGL_HasReceived(u32 playerId);
void MGL_ResetReceived(u32 playerId);
