// The game heap: a first-fit list of blocks with 16-byte headers over one
// fixed buffer. Screens take their working records from it.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

#define HEAP_SIZE 0x20000
#define MEM_BLOCK_MAGIC 0xA3A3

// The header in front of every block; the payload follows it. The blocks
// tile the heap in address order and form a circular list.
struct MemBlock
{
    bool16 flag;        // allocated
    u16 magic_number;   // MEM_BLOCK_MAGIC in a valid header
    u32 size;           // payload bytes after the header
    PcAddr prev;
    PcAddr next;
};
static_assert(sizeof(MemBlock) == 16);

extern u8 gHeap[HEAP_SIZE];

// One free block over the whole buffer. start must be 8-byte aligned.
void InitHeap(void *heapStart, u32 heapSize);

// Payloads are 8-byte aligned and sizes are rounded up to 8 bytes. Null when
// no free block fits.
void *Alloc(u32 size);
void *AllocZeroed(u32 size);
// Null is ignored, and so is a pointer that is not a block's payload.
void Free(void *pointer);
bool8 CheckMemBlock(void *pointer);
bool8 CheckHeap(void);

void *AllocInternal(void *heapStart, u32 size);
void *AllocZeroedInternal(void *heapStart, u32 size);
void FreeInternal(void *heapStart, void *pointer);
bool8 CheckMemBlockInternal(void *heapStart, void *pointer);
void PutMemBlockHeader(void *block, MemBlock *prev, MemBlock *next, u32 size);
void PutFirstMemBlockHeader(void *block, u32 size);

// Whether p lies in the heap, and if so the bytes from p to the end of the
// payload that holds it (0 inside a header).
bool8 HeapBytesFrom(const void *p, u32 *bytes);
