// The place check: which 32-bit addresses name a place, the room left in it,
// code addresses, and the registries of what game data may name.
#include <gtest/gtest.h>

#include "pc_addr.h"
#include "pc_asset.h"
#include "pc_paths.h"
#include "system/heap.h"
#include "vnt/hardware.h"

// Checks what the address functions answer for a 32-bit address: the bytes left in its place, a
// pointer with or without a length, a variable, a function, or the address of a named entry. The
// objects declared first are the subjects, some registered and some left out on purpose, so that
// lookups have both something to find and something to refuse. Most tests walk a table of rows
// with hand-worked answers, and a row's name is printed when it fails. The registrations stand at
// file scope and serve several tests, so changing a size or a field here changes the expected
// numbers below.
PC_ASSET_DATA(u8, gPlaceTestObject, 40);

// Left out of every registry. Four words let a test point at element 1 and still have three words
// behind it.
u32 gPlaceTestGlobal[4];

extern "C" void PlaceTestRegistered(void)
{
}

// Same signature and empty body as the registered function, so only registration can explain a
// different answer. The two need distinct addresses, or a lookup of this one would find the other.
extern "C" void PlaceTestUnregistered(void)
{
}

PC_GAME_FUNC(PlaceTestRegistered);

u8 gPlaceTestVar[12];
PC_GAME_VAR(gPlaceTestVar);
const u8 kPlaceTestConstVar[4] = {1, 2, 3, 4};
PC_GAME_VAR(kPlaceTestConstVar);   // read-only memory: read, never written

// The layout carries the expected numbers: counter lies at offset 4 and tail at offset 8 of 12
// bytes, which leaves 4 bytes of room at tail.
struct PlaceTestRecord
{
    u32 head;
    u16 counter;
    u16 pad;
    u32 tail;
};
PlaceTestRecord sPlaceTestRecord;
PC_GAME_RECORD(sPlaceTestRecord);
// This entry overlaps the record registered above. At the counter's address the narrower entry
// must win: 2 bytes of room, not the 8 left in the record.
PC_GAME_VAR_NAMED(sPlaceTestCounter, sPlaceTestRecord.counter);

namespace {

TEST(PlaceCheck, RoomLeftInEachKindOfPlace)
{
    InitHeap(gHeap, HEAP_SIZE);
    u8 *block = (u8 *)Alloc(20);   // a payload of 24 bytes
    // A request of 8 stays 8, while the 20 above grows to 24. The byte just below this payload
    // belongs to its header and so must show no room.
    u8 *other = (u8 *)Alloc(8);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(other, nullptr);

    const PcAddr image = PcAddrOf(PcImageStart());
    const PcAddr code = PcAddrOf((const void *)&PlaceTestUnregistered);
    const struct
    {
        const char *name;
        PcAddr a;
        // Counts the bytes from the address to the end of its place, that byte included: offset 25
        // of the 40-byte object leaves 15. Zero means the address names no place.
        u32 room;
    } cases[] = {
        {"null", 0, 0},
        {"I/O first byte", 0x04000000u, PC_IO_SIZE},
        {"I/O last byte", 0x04000000u + PC_IO_SIZE - 1, 1},
        {"I/O one past", 0x04000000u + PC_IO_SIZE, 0},
        {"palette last byte", 0x05000000u + PC_PLTT_SIZE - 1, 1},
        {"video first byte", 0x06000000u, PC_VRAM_SIZE},
        {"video last byte", 0x06000000u + PC_VRAM_SIZE - 1, 1},
        {"sprite attributes last byte", 0x07000000u + PC_OAM_SIZE - 1, 1},
        {"below the emulated blocks", 0x03FFFFFFu, 0},
        {"asset object first byte", PcAddrOf(gPlaceTestObject), 40},
        {"asset object middle", PcAddrOf(gPlaceTestObject + 25), 15},
        {"asset object last byte", PcAddrOf(gPlaceTestObject + 39), 1},
        {"heap payload first byte", PcAddrOf(block), 24},
        {"heap payload last byte", PcAddrOf(block + 23), 1},
        {"heap block header", PcAddrOf(other - 1), 0},
        {"ELF header", image, 0},
        {"code", code, 0},
        {"one past the image", PcAddrOf(PcImageEnd()), 0},
        {"far past the image", 0xFFFFFFF0u, 0},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(PcPlaceRoom(c.a), c.room) << c.name;
        // The heap reads its own headers through PcPtrAt; they hold no room
        // for anyone else.
        if (c.a != PcAddrOf(other - 1))
        {
            EXPECT_EQ(PcPtrAt(c.a) != nullptr, c.room != 0) << c.name;
        }
        // Rows without room ask for zero bytes here and must still get null.
        EXPECT_EQ(PcPtrAtChecked(c.a, c.room) != nullptr, c.room != 0) << c.name;
        // One byte more than the room must fail: at offset 25 of the asset object 15 bytes pass
        // and 16 do not.
        EXPECT_EQ(PcPtrAtChecked(c.a, c.room + 1), nullptr) << c.name;
    }

    // A freed block is no place any more.
    Free(block);
    // The old address is only looked up, never read through. The neighbour must keep its room when
    // this block goes.
    EXPECT_EQ(PcPlaceRoom(PcAddrOf(block)), 0u);
    EXPECT_EQ(PcPlaceRoom(PcAddrOf(other)), 8u);
}

// The game's own globals have no recorded bounds: an address from outside
// that names one names no place, though the game still decodes its own.
TEST(PlaceCheck, OtherGlobalsAreNoPlace)
{
    PcAddr a = PcAddrOf(&gPlaceTestGlobal[1]);
    // The unchecked decoder accepts the global, while the checked one below refuses even a single
    // byte of it.
    EXPECT_EQ(PcPtrAt(a), &gPlaceTestGlobal[1]);
    EXPECT_EQ(PcPlaceRoom(a), 0u);
    EXPECT_EQ(PcPtrAtChecked(a, 1), nullptr);
    EXPECT_EQ(PcObjectRoom(a), 0u);
    EXPECT_EQ(PcVariableAt(a, 1), nullptr);
    // A buffer of the game's own is read to the end of its segment at most.
    EXPECT_GE(PcImageDataRoom(&gPlaceTestGlobal[1]), sizeof(u32) * 3);
    // The exact room depends on how the image is linked, so it is only bracketed: at least the 12
    // bytes left in the array, at most the distance to the image's end.
    EXPECT_LE(PcImageDataRoom(&gPlaceTestGlobal[1]), (u32)(PcImageEnd() - (const unsigned char *)&gPlaceTestGlobal[1]));
    EXPECT_EQ(PcImageDataRoom(nullptr), 0u);
}

TEST(PlaceCheck, RegisteredVariablesAndRecordsArePlaces)
{
    const struct
    {
        const char *name;
        PcAddr a;
        u32 len;
        u32 room;        // PcPlaceRoom
        bool variable;   // PcVariableAt(a, len) answers it
    } cases[] = {
        {"variable first byte", PcAddrOf(gPlaceTestVar), 1, 12, true},
        {"variable, its whole width", PcAddrOf(gPlaceTestVar), 12, 12, true},
        {"variable last byte", PcAddrOf(gPlaceTestVar + 11), 1, 1, true},
        {"variable, a word over its end", PcAddrOf(gPlaceTestVar + 10), 4, 2, false},
        {"variable, no bytes", PcAddrOf(gPlaceTestVar), 0, 12, false},
        {"record", PcAddrOf(&sPlaceTestRecord), 1, sizeof(sPlaceTestRecord), false},
        {"field registered inside the record", PcAddrOf(&sPlaceTestRecord.counter), 2, 2, true},
        {"record after the field", PcAddrOf(&sPlaceTestRecord.tail), 1, 4, false},
        {"constant registered as a variable", PcAddrOf(kPlaceTestConstVar), 1, 4, false},
        {"asset object", PcAddrOf(gPlaceTestObject), 1, 40, false},
        {"unregistered global", PcAddrOf(gPlaceTestGlobal), 1, 0, false},
        {"emulated I/O", 0x04000000u, 1, PC_IO_SIZE, false},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(PcPlaceRoom(c.a), c.room) << c.name;
        // The whole span must fit in a writable registered variable. Four bytes from offset 10
        // would end at 14, past the 12, so the answer is null although 2 bytes remain.
        EXPECT_EQ(PcVariableAt(c.a, c.len) != nullptr, c.variable) << c.name;
        if (c.variable)
        {
            // The pointer must be the address asked for, not the variable's start; the last-byte
            // row tells the two apart.
            EXPECT_EQ(PcVariableAt(c.a, c.len), PcPtrAt(c.a)) << c.name;
        }
    }
}

TEST(GameRegistry, EntriesAreFoundByNameWithinTheirSize)
{
    const struct
    {
        const char *name;
        u32 offset;
        // Zero stands for no such entry, whether the name is unknown or the offset is out of
        // range.
        PcAddr expected;
    } cases[] = {
        {"gPlaceTestVar", 0, PcAddrOf(gPlaceTestVar)},
        {"gPlaceTestVar", 11, PcAddrOf(gPlaceTestVar + 11)},
        {"gPlaceTestVar", 12, 0},   // one past its size
        {"sPlaceTestRecord", 4, PcAddrOf((const u8 *)&sPlaceTestRecord + 4)},
        {"sPlaceTestCounter", 1, PcAddrOf((const u8 *)&sPlaceTestRecord.counter + 1)},
        {"PlaceTestRegistered", 0, PcAddrOf((const void *)&PlaceTestRegistered)},
        {"PlaceTestRegistered", 1, 0},   // only a function's start is named
        {"PlaceTestUnregistered", 0, 0},
        {"gPlaceTestGlobal", 0, 0},
        {"gPlaceTestObject", 0, 0},   // asset objects are no registry's
        {"", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PcGameEntryAddr(c.name, c.offset), c.expected) << c.name << "+" << c.offset;
    EXPECT_EQ(PcGameEntryAddr(nullptr, 0), 0u);
    const PcGameEntry *e = PcGameEntryNamed("sPlaceTestRecord");
    // Stops the test here on failure, because the checks below read through the entry.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, PC_GAME_ENTRY_RECORD);
    EXPECT_EQ(e->size, sizeof(sPlaceTestRecord));
    EXPECT_EQ(e->addr, &sPlaceTestRecord);
}

TEST(PlaceCheck, CodeAddressesAreReadOnlyAsCode)
{
    PcAddr f = PcAddrOf((const void *)&PlaceTestUnregistered);
    // Registration plays no part here: an unregistered function still counts as code, though the
    // data decoder refuses it.
    EXPECT_EQ(PcCodeAt(f), (void *)&PlaceTestUnregistered);
    EXPECT_EQ(PcPtrAt(f), nullptr);
    EXPECT_EQ(PcCodeAt(PcAddrOf(gPlaceTestGlobal)), nullptr);
    EXPECT_EQ(PcCodeAt(0x06000000u), nullptr);
    EXPECT_EQ(PcCodeAt(0), nullptr);
}

TEST(PlaceCheck, OnlyRegisteredFunctionsAreFound)
{
    typedef void (*Plain)(void);
    // Fixes the type to the registered function's own, so a null below can only come from the
    // address.
    auto PcGameFuncAt = [](PcAddr a) { return (void *)PcGameFuncAs<Plain>(a); };
    EXPECT_EQ(PcGameFuncAt(PcAddrOf((const void *)&PlaceTestRegistered)), (void *)&PlaceTestRegistered);
    EXPECT_EQ(PcGameFuncAt(PcAddrOf((const void *)&PlaceTestUnregistered)), nullptr);
    // One byte past the start must not match: a function is found by its exact address.
    EXPECT_EQ(PcGameFuncAt(PcAddrOf((const void *)&PlaceTestRegistered) + 1), nullptr);
    EXPECT_EQ(PcGameFuncAt(PcAddrOf(gPlaceTestGlobal)), nullptr);
    EXPECT_EQ(PcGameFuncAt(0), nullptr);
}

TEST(PlaceCheck, ARegisteredFunctionIsFoundOnlyThroughItsOwnType)
{
    typedef void (*Plain)(void);
    typedef void (*Task)(u8);
    // Differs from the registered type in its return value alone, while Task differs in its
    // parameter; either mismatch must give null.
    typedef bool8 (*Native)(void);
    const PcAddr a = PcAddrOf((const void *)&PlaceTestRegistered);
    EXPECT_EQ(PcGameFuncAs<Plain>(a), &PlaceTestRegistered);
    EXPECT_EQ(PcGameFuncAs<Task>(a), nullptr);
    EXPECT_EQ(PcGameFuncAs<Native>(a), nullptr);
    EXPECT_EQ(PcGameFuncAs<Plain>(PcAddrOf((const void *)&PlaceTestUnregistered)), nullptr);
    EXPECT_NE(PcFuncTypeTag<Plain>(), PcFuncTypeTag<Task>());
}

}   // namespace
