// The game heap: first fit, splitting, merging on free, exhaustion, the
// zeroed allocation and the consistency checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "system/heap.h"

namespace {

MemBlock *HeaderOf(void *p)
{
    return (MemBlock *)p - 1;
}

class Heap : public testing::Test
{
protected:
    void SetUp() override { InitHeap(gHeap, HEAP_SIZE); }
};

TEST_F(Heap, TheWholeHeapFitsOnceAndNoMore)
{
    void *all = Alloc(0x1FFF0);
    ASSERT_EQ(all, gHeap + sizeof(MemBlock));
    EXPECT_EQ(Alloc(1), nullptr);
    Free(all);
    EXPECT_EQ(Alloc(0x1FFF1), nullptr);
    EXPECT_EQ(Alloc(0xFFFFFFFF), nullptr);
    EXPECT_NE(Alloc(0x1FFF0), nullptr);
}

TEST_F(Heap, SizesRoundUpToEightAndPayloadsStayAligned)
{
    u8 *previous = (u8 *)Alloc(1);
    EXPECT_EQ(HeaderOf(previous)->size, 8u);
    for (u32 size = 1; size <= 40; size++)
    {
        u8 *p = (u8 *)Alloc(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((uintptr_t)p % 8, 0u) << size;
        EXPECT_EQ(p - previous, (ptrdiff_t)(sizeof(MemBlock) + HeaderOf(previous)->size));
        EXPECT_EQ(HeaderOf(p)->size, (size + 7) / 8 * 8);
        previous = p;
    }
    EXPECT_TRUE(CheckHeap());
}

TEST_F(Heap, HeadersKeepTheirLinksAs32BitAddresses)
{
    u8 *a = (u8 *)Alloc(32);
    u8 *b = (u8 *)Alloc(32);
    MemBlock *ha = HeaderOf(a), *hb = HeaderOf(b);
    EXPECT_EQ(ha->magic_number, MEM_BLOCK_MAGIC);
    EXPECT_EQ(ha->flag, TRUE);
    EXPECT_EQ(ha->next, PcAddrOf(hb));
    EXPECT_EQ(hb->prev, PcAddrOf(ha));
    // The last block (the free rest) links back to the first.
    MemBlock *rest = (MemBlock *)PcPtrAt(hb->next);
    EXPECT_EQ(rest->next, PcAddrOf(ha));
    EXPECT_EQ(rest->prev, PcAddrOf(hb));
    EXPECT_EQ(rest->flag, FALSE);
}

TEST_F(Heap, AFreeBlockIsSplitOnlyWhen32BytesOrMoreRemain)
{
    struct
    {
        u32 freeSize, request, given;
    } cases[] = {
        {96, 70, 96},   // 72 asked, 24 left: the caller gets it all
        {96, 64, 64},   // 32 left: split
        {96, 96, 96},
        {96, 97, 0},   // does not fit there: served after the guard
    };
    for (const auto &c : cases)
    {
        InitHeap(gHeap, HEAP_SIZE);
        void *hole = Alloc(c.freeSize);
        void *guard = Alloc(8);
        Free(hole);
        u8 *p = (u8 *)Alloc(c.request);
        if (c.given == 0)
        {
            EXPECT_GT(p, (u8 *)guard);
            continue;
        }
        EXPECT_EQ(p, hole);
        EXPECT_EQ(HeaderOf(p)->size, c.given) << c.request;
        EXPECT_TRUE(CheckHeap());
    }
}

TEST_F(Heap, FreeingThreeNeighboursInAnyOrderLeavesOneFreeBlock)
{
    int order[3] = {0, 1, 2};
    do
    {
        InitHeap(gHeap, HEAP_SIZE);
        void *blocks[3] = {Alloc(40), Alloc(24), Alloc(56)};
        for (int i : order)
        {
            Free(blocks[i]);
            ASSERT_TRUE(CheckHeap());
        }
        MemBlock *first = (MemBlock *)gHeap;
        EXPECT_EQ(first->flag, FALSE);
        EXPECT_EQ(first->size, (u32)HEAP_SIZE - sizeof(MemBlock));
        EXPECT_EQ(first->next, PcAddrOf(first));
        EXPECT_EQ(Alloc(0x1FFF0), gHeap + sizeof(MemBlock));
    } while (std::next_permutation(order, order + 3));
}

TEST_F(Heap, FreeMergesOnlyWithFreeNeighbours)
{
    void *a = Alloc(16), *b = Alloc(16), *c = Alloc(16), *d = Alloc(16);
    Free(b);
    Free(d);   // merges with the free rest after it
    EXPECT_EQ(HeaderOf(b)->size, 16u);
    EXPECT_EQ(HeaderOf(d)->size, (u32)HEAP_SIZE - 4 * sizeof(MemBlock) - 3 * 16);
    Free(c);   // joins b and the rest: b absorbs everything behind it
    EXPECT_EQ(HeaderOf(b)->size, (u32)HEAP_SIZE - 2 * sizeof(MemBlock) - 16);
    EXPECT_EQ(HeaderOf(c)->magic_number, 0);
    EXPECT_TRUE(CheckHeap());
    EXPECT_TRUE(CheckMemBlock(a));
}

TEST_F(Heap, ExhaustionGivesNullAndLeavesTheHeapIntact)
{
    int count = 0;
    void *last = nullptr;
    while (void *p = Alloc(1000))
    {
        last = p;
        count++;
    }
    // 1000 bytes become 1000 + 16 per block; the rest is too small.
    EXPECT_EQ(count, (int)(HEAP_SIZE / 1016));
    EXPECT_TRUE(CheckHeap());
    Free(last);
    EXPECT_EQ(Alloc(1000), last);
}

// A heap that was never set up (no start, or zeroed memory whose first link
// names nothing) answers null instead of following the missing links.
TEST(HeapNotSetUp, AllocAnswersNull)
{
    EXPECT_EQ(AllocInternal(nullptr, 8), nullptr);
    alignas(16) static u8 zeroed[64];
    memset(zeroed, 0, sizeof(zeroed));
    EXPECT_EQ(AllocInternal(zeroed, 8), nullptr);
}

TEST_F(Heap, AllocZeroedZeroesAReusedBlock)
{
    u8 *p = (u8 *)Alloc(64);
    memset(p, 0xFF, 64);
    Free(p);
    u8 *q = (u8 *)AllocZeroed(61);
    ASSERT_EQ(q, p);
    for (int i = 0; i < 64; i++)
        ASSERT_EQ(q[i], 0) << i;
}

TEST_F(Heap, FreeIgnoresWhatIsNoBlock)
{
    void *a = Alloc(32);
    void *b = Alloc(32);
    Free(nullptr);
    Free((u8 *)a + 8);
    alignas(16) static u8 sElsewhere[64];
    Free(sElsewhere + 32);
    EXPECT_TRUE(CheckHeap());
    EXPECT_EQ(HeaderOf(a)->flag, TRUE);
    // b was merged into a: freeing b again changes nothing.
    Free(a);
    Free(b);
    EXPECT_TRUE(CheckHeap());
    Free(b);
    EXPECT_TRUE(CheckHeap());
    EXPECT_EQ(Alloc(0x1FFF0), a);
}

TEST_F(Heap, ChecksFindDamagedHeaders)
{
    void *a = Alloc(32);
    void *b = Alloc(32);
    EXPECT_TRUE(CheckMemBlock(a));
    HeaderOf(b)->magic_number = 0x1234;
    EXPECT_FALSE(CheckMemBlock(a));
    EXPECT_FALSE(CheckHeap());
    HeaderOf(b)->magic_number = MEM_BLOCK_MAGIC;
    HeaderOf(a)->size += 8;   // the next block no longer starts after it
    EXPECT_FALSE(CheckMemBlock(a));
    HeaderOf(a)->size -= 8;
    HeaderOf(b)->prev = PcAddrOf(HeaderOf(b));
    EXPECT_FALSE(CheckMemBlock(b));
    EXPECT_FALSE(CheckHeap());
}

TEST_F(Heap, AResetStartsFromAnEmptyHeap)
{
    for (int i = 0; i < 10; i++)
        Alloc(500);
    InitHeap(gHeap, HEAP_SIZE);
    EXPECT_EQ(Alloc(0x1FFF0), gHeap + sizeof(MemBlock));
}

TEST_F(Heap, TheInternalFormsWorkOnAnyHeap)
{
    alignas(16) static u8 sSmall[256];
    PutFirstMemBlockHeader(sSmall, sizeof(sSmall));
    void *p = AllocInternal(sSmall, 100);
    ASSERT_EQ(p, sSmall + sizeof(MemBlock));
    EXPECT_EQ(AllocInternal(sSmall, 200), nullptr);
    u8 *z = (u8 *)AllocZeroedInternal(sSmall, 16);
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(CheckMemBlockInternal(sSmall, z));
    FreeInternal(sSmall, p);
    FreeInternal(sSmall, z);
    EXPECT_EQ(((MemBlock *)sSmall)->size, sizeof(sSmall) - sizeof(MemBlock));
    // The game's own heap was not touched.
    EXPECT_TRUE(CheckHeap());
}

}   // namespace
