// The queue of video-memory copies and fills carried out in vertical blank
// through DMA channel 3, at most 40,960 bytes per vertical blank.
#pragma once
#include "vnt/types.h"

#define MAX_DMA_REQUESTS 128
#define MAX_DMA_BLOCK_SIZE 0x1000
#define DMA_REQUEST_BUDGET 0xA000

// Request kinds in a slot.
#define DMA_REQUEST_COPY32 1
#define DMA_REQUEST_FILL32 2
#define DMA_REQUEST_COPY16 3
#define DMA_REQUEST_FILL16 4

struct DmaRequest
{
    const u8 *src;   // fills ignore it
    u8 *dest;
    u16 size;   // bytes; 0 marks a free slot
    u16 mode;
    u32 value;   // the fill value
};

extern DmaRequest gDma3Requests[MAX_DMA_REQUESTS];
extern vu8 gDma3ManagerLocked;
extern u8 gDma3RequestCursor;

void ClearDma3Requests(void);
// Carried out in the vertical-blank handler.
void ProcessDma3Requests(void);
// mode 1 queues a 32-bit copy or fill, any other a 16-bit one. Both answer
// the slot index, or -1 when all slots are in use. The addresses must lie in
// the game image or the emulated memory.
s16 RequestDma3Copy(const void *src, void *dest, u16 size, u8 mode);
s16 RequestDma3Fill(s32 value, void *dest, u16 size, u8 mode);
// -1 while that slot (index -1: any slot) is in use, else 0.
s16 WaitDma3Request(s16 index);
