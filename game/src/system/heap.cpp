// The game heap. Block links are 32-bit addresses, so the heap must lie in
// the game image (gHeap does).
#include "system/heap.h"

#include "system/bios.h"

alignas(16) u8 gHeap[HEAP_SIZE];

static MemBlock *sHeapStart;
static u32 sHeapSize;
static MemBlock *head;
static MemBlock *pos;
static MemBlock *splitBlock;

static MemBlock *Block(PcAddr a)
{
    return (MemBlock *)PcPtrAt(a);
}

static u8 *Payload(MemBlock *block)
{
    return (u8 *)(block + 1);
}

static MemBlock *HeaderOf(void *payload)
{
    return (MemBlock *)payload - 1;
}

void PutMemBlockHeader(void *block, MemBlock *prev, MemBlock *next, u32 size)
{
    MemBlock *header = (MemBlock *)block;
    header->flag = FALSE;
    header->magic_number = MEM_BLOCK_MAGIC;
    header->size = size;
    header->prev = PcAddrOf(prev);
    header->next = PcAddrOf(next);
}

void PutFirstMemBlockHeader(void *block, u32 size)
{
    PutMemBlockHeader(block, (MemBlock *)block, (MemBlock *)block, size - sizeof(MemBlock));
}

// Payload sizes are kept in multiples of 8 so every payload stays aligned for
// records that hold native pointers.
static bool RoundSize(u32 size, u32 *rounded)
{
    if (size > 0xFFFFFFF8u)
        return false;
    *rounded = (size + 7) & ~7u;
    return true;
}

void *AllocInternal(void *heapStart, u32 size)
{
    MemBlock *first = (MemBlock *)heapStart;
    // A heap never set up, or a chain whose link names no block, has no room.
    if (first == nullptr || !RoundSize(size, &size))
        return nullptr;
    head = first;
    pos = head;

    for (;;)
    {
        if (!pos->flag && pos->size >= size)
        {
            if (pos->size - size >= 2 * sizeof(MemBlock))
            {
                // Split: the rest becomes a free block right after the payload.
                splitBlock = (MemBlock *)(Payload(pos) + size);
                MemBlock *next = Block(pos->next);
                PutMemBlockHeader(splitBlock, pos, next, pos->size - size - sizeof(MemBlock));
                pos->next = PcAddrOf(splitBlock);
                if (next != head)
                    next->prev = PcAddrOf(splitBlock);
                pos->size = size;
            }
            pos->flag = TRUE;
            return Payload(pos);
        }
        pos = Block(pos->next);
        if (pos == nullptr || pos == head)
            return nullptr;
    }
}

void FreeInternal(void *heapStart, void *pointer)
{
    if (pointer == nullptr)
        return;
    MemBlock *first = (MemBlock *)heapStart;
    MemBlock *block = HeaderOf(pointer);
    // Only a block's payload is freed: a pointer outside the heap, or one
    // freed twice after its block was merged away, changes nothing. A pointer
    // kept across a reset of the heap is not told apart while its old header
    // still lies intact in the new heap; the heap is made anew only at boot
    // and at a soft reset, when nothing keeps such a pointer.
    if (first == sHeapStart)
    {
        u8 *start = (u8 *)first;
        if ((u8 *)block < start || (u8 *)pointer > start + sHeapSize || ((u8 *)block - start) % 8 != 0)
            return;
    }
    if (block->magic_number != MEM_BLOCK_MAGIC)
        return;

    block->flag = FALSE;

    MemBlock *next = Block(block->next);
    if (next != first && !next->flag)
    {
        block->size += sizeof(MemBlock) + next->size;
        next->magic_number = 0;
        block->next = next->next;
        MemBlock *after = Block(block->next);
        if (after != first)
            after->prev = PcAddrOf(block);
    }

    if (block != first)
    {
        MemBlock *prev = Block(block->prev);
        if (!prev->flag)
        {
            prev->next = block->next;
            MemBlock *after = Block(block->next);
            if (after != first)
                after->prev = PcAddrOf(prev);
            block->magic_number = 0;
            prev->size += sizeof(MemBlock) + block->size;
        }
    }
}

void *AllocZeroedInternal(void *heapStart, u32 size)
{
    void *mem = AllocInternal(heapStart, size);
    if (mem != nullptr)
    {
        RoundSize(size, &size);
        CpuFill32(0, mem, size);
    }
    return mem;
}

bool8 CheckMemBlockInternal(void *heapStart, void *pointer)
{
    MemBlock *first = (MemBlock *)heapStart;
    MemBlock *block = HeaderOf(pointer);
    if (block->magic_number != MEM_BLOCK_MAGIC)
        return FALSE;
    MemBlock *next = Block(block->next);
    if (next == nullptr || next->magic_number != MEM_BLOCK_MAGIC)
        return FALSE;
    MemBlock *prev = Block(block->prev);
    if (prev == nullptr || prev->magic_number != MEM_BLOCK_MAGIC)
        return FALSE;
    if (next != first)
    {
        if (Block(next->prev) != block)
            return FALSE;
        if (prev != first && Block(prev->next) != block)
            return FALSE;
        if ((u8 *)next != Payload(block) + block->size)
            return FALSE;
    }
    else if (prev != first && Block(prev->next) != block)
    {
        return FALSE;
    }
    return TRUE;
}

// The room left in the allocated payload that holds p; 0 in a header or a
// free block. The address check asks it for addresses inside the heap.
static u32 HeapPlaceRoom(const void *p)
{
    const u8 *at = (const u8 *)p;
    MemBlock *block = sHeapStart;
    // A damaged list cannot hold more blocks than headers fit in the heap.
    for (u32 steps = sHeapSize / sizeof(MemBlock); steps > 0 && block != nullptr; steps--)
    {
        const u8 *payload = Payload(block);
        if (at < payload)
            return 0;
        if (at < payload + block->size)
            return block->flag ? (u32)(payload + block->size - at) : 0;
        block = Block(block->next);
        if (block == sHeapStart)
            break;
    }
    return 0;
}

void InitHeap(void *heapStart, u32 heapSize)
{
    sHeapStart = (MemBlock *)heapStart;
    sHeapSize = heapSize;
    PutFirstMemBlockHeader(heapStart, heapSize);
    PcSetHeapPlaces(heapStart, heapSize, HeapPlaceRoom);
}

void *Alloc(u32 size)
{
    return AllocInternal(sHeapStart, size);
}

void *AllocZeroed(u32 size)
{
    return AllocZeroedInternal(sHeapStart, size);
}

void Free(void *pointer)
{
    FreeInternal(sHeapStart, pointer);
}

bool8 CheckMemBlock(void *pointer)
{
    return CheckMemBlockInternal(sHeapStart, pointer);
}

bool8 CheckHeap(void)
{
    MemBlock *block = sHeapStart;
    do
    {
        if (!CheckMemBlockInternal(sHeapStart, Payload(block)))
            return FALSE;
        block = Block(block->next);
    } while (block != sHeapStart);
    return TRUE;
}

bool8 HeapBytesFrom(const void *p, u32 *bytes)
{
    const u8 *at = (const u8 *)p;
    const u8 *start = (const u8 *)sHeapStart;
    if (sHeapStart == nullptr || at < start || at >= start + sHeapSize)
        return FALSE;
    *bytes = 0;
    MemBlock *block = sHeapStart;
    do
    {
        const u8 *payload = Payload(block);
        if (at >= payload && at < payload + block->size)
        {
            *bytes = (u32)(payload + block->size - at);
            break;
        }
        block = Block(block->next);
    } while (block != sHeapStart && block != nullptr);
    return TRUE;
}
