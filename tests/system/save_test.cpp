// The save: flash chip calls, the sector format with its two slots and
// rotation, every save kind, the stepwise link saves, the special sectors,
// save-block placement and re-keying, and the save file on disk (bad files,
// failed writes, the temporary and backup companions, a reload in a fresh
// process).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "emulated_memory.h"
#include "system/decompress.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "pc_save_file.h"
#include "system/random.h"
#include "link/link.h"
#include "system/save.h"
#include "save_support.h"
#include "gfx/task.h"
#include "test_support.h"
#include "vnt/hardware.h"

using orvane_test::ReadFile;
using orvane_test::SelfPath;
using orvane_test::TempDir;
using orvane_test::WriteFile;

namespace {

// Exercises saving from the bytes of single flash sectors up to the file on disk. Most tests fill
// the live records from a seed, save them, copy them into a Snapshot, then wipe the live state and
// load it back for comparison; damage is done by editing gPcFlash directly between the two.
// Sectors 0-13 form slot 0, 14-27 slot 1 and 28-31 the special sectors, and the parity of the save
// counter picks the slot. The records, counters and chip image are globals shared by all tests, so
// the fixtures reset them first, and tests that loop over cases reset them again for each one. The
// SaveFile tests add the disk layer, which moves the same gPcFlash image to and from a file.
void PlaceBlocksAtOffsetZero()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    SetBagPocketsPointers();
}

// Brings chip, records, counters and party back to a fresh start. Tests also call it between
// cases, so nothing saved by one case can be loaded by the next.
void ResetSaveWorld()
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    ClearSav1();
    ClearSav2();
    // Clears the whole storage area and not just the record, because the record can sit at a
    // varying offset inside it.
    memset(&gCritterStorageArea, 0, sizeof(gCritterStorageArea));
    PlaceBlocksAtOffsetZero();
    Save_ResetSaveCounters();
    CheckForFlashMemory();
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
    memset(gObjectEvents, 0, sizeof(gObjectEvents));
}

void FillState(u32 seed)
{
    orvane_test::FillSaveState(seed);
}

// Owns copies of the three records, so it stays valid when the live ones are wiped or moved. The
// defaulted comparison needs all three to match byte for byte.
struct Snapshot
{
    std::vector<u8> block2, block1, storage;
    bool operator==(const Snapshot &) const = default;
};

// Reads through the pointers and not the fixed areas, so it follows the blocks wherever they have
// been placed.
Snapshot Take()
{
    const u8 *b2 = (const u8 *)gSaveBlock2Ptr;
    const u8 *b1 = (const u8 *)gSaveBlock1Ptr;
    const u8 *st = (const u8 *)gCritterStoragePtr;
    return {std::vector<u8>(b2, b2 + sizeof(SaveBlock2)), std::vector<u8>(b1, b1 + sizeof(SaveBlock1)),
            std::vector<u8>(st, st + sizeof(CritterStorage))};
}

// Saves a state drawn from seed; returns what the records held when saved.
Snapshot SaveState(u32 seed, u8 kind = SAVE_NORMAL)
{
    FillState(seed);
    EXPECT_EQ(TrySavingData(kind), SAVE_STATUS_OK);
    // Taken after the save, because saving itself writes live data such as the party into the
    // records; a copy made before would not match what comes back.
    return Take();
}

// Leaves the chip and the save counters alone. After it, whatever a load puts in the records must
// have come from flash.
void WipeLiveState()
{
    memset(gSaveBlock2Ptr, 0, sizeof(SaveBlock2));
    memset(gSaveBlock1Ptr, 0, sizeof(SaveBlock1));
    memset(gCritterStoragePtr, 0, sizeof(CritterStorage));
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
}

// Acts like a fresh start of the game: with records and counters cleared, the choice of slot rests
// on the chip's contents alone. Returns the load status, which the caller checks together with the
// records.
u8 Reload()
{
    WipeLiveState();
    Save_ResetSaveCounters();
    return LoadGameSave(SAVE_NORMAL);
}

// Gives a view into the chip image and not a copy, so it shows later writes. Physical numbers run
// from 0 to 31 and are not the logical ids, which rotate.
const SaveSector *Sector(int physical)
{
    return (const SaveSector *)(gPcFlash + physical * SECTOR_SIZE);
}

// The physical sector holding a logical id with that counter, or -1.
int FindSector(u16 id, u32 counter)
{
    // Searches the two slots only and leaves out special sectors 28-31. The signature test keeps
    // erased or unsigned sectors from matching.
    for (int p = 0; p < 28; p++)
        if (Sector(p)->signature == SECTOR_SIGNATURE && Sector(p)->id == id && Sector(p)->counter == counter)
            return p;
    return -1;
}

// Every test on this fixture starts with an erased chip, zeroed counters and the blocks at offset
// 0.
class SectorSave : public testing::Test
{
protected:
    void SetUp() override { ResetSaveWorld(); }
};

TEST_F(SectorSave, ErasedChipLoadsEmptyAndTheFirstSaveGoesToSlotOne)
{
    EXPECT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_EMPTY);
    EXPECT_EQ(gSaveFileStatus, SAVE_STATUS_EMPTY);
    EXPECT_EQ(gSaveCounter, 0u);
    SaveState(1);
    EXPECT_EQ(gSaveCounter, 1u);
    EXPECT_EQ(gLastWrittenSector, 1);
    // The counter goes from 0 to 1, an odd number, so slot 1 is used; the rotation of 1 then puts
    // id 0 at 14 + 1 = 15.
    EXPECT_EQ(FindSector(0, 1), 15);
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
}

TEST_F(SectorSave, FullSavesAlternateSlotsAndRotateEveryId)
{
    // Fifteen saves take the rotation through all 14 positions and on to the first one again, so
    // the wrap is covered too.
    for (u32 save = 1; save <= 15; save++)
    {
        SaveState(save);
        // The place is the slot's base plus the rotated id. Save 1 puts id 13 at 14 + (13 + 1) %
        // 14 = 14, and save 14 puts id 0 at 0 + 14 % 14 = 0.
        for (u16 id = 0; id < NUM_SECTORS_PER_SLOT; id++)
            EXPECT_EQ(FindSector(id, save), (int)((save & 1) * 14 + (id + save) % 14)) << "save " << save << " id " << id;
        const SaveSector *first = Sector(FindSector(0, save));
        // Id 0 holds block 2, which is shorter than the sector's data area; the checksum covers
        // just the record's own bytes.
        EXPECT_EQ(first->checksum, CalculateChecksum(first->data, SAVE_BLOCK2_SIZE));
        // The unused part must be written as 0 and not left at the erased value 0xFF.
        for (u8 b : first->unused)
            ASSERT_EQ(b, 0);
    }
}

// One kind of game content. fill changes the live state in place and relies on the caller to have
// set a known state first.
struct ContentCase
{
    const char *name;
    void (*fill)();
};

// Adds nothing, so the case keeps what the caller prepared: the cleared world in the in-memory
// test, the seed 160 state in the fresh-process test.
void EmptyContent()
{
}

// Gives each member its own species number, personality and held item, so that two members swapped
// or repeated by a load would not compare equal.
void FullPartyContent()
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        CreateCritter(&gPlayerParty[i], (u16)(i + 1), 50, 31, TRUE, 0x1000 + i, OT_ID_PRESET, 0xABCD);
        u16 item = (u16)(200 + i);
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_HELD_ITEM, &item);
    }
    gPlayerPartyCount = PARTY_SIZE;
}

// Fills every box position with a distinct critter: box 2, position 3 gets species 1 + 60 + 3 = 64
// and personality 2 * 97 + 3 = 197.
void FullBoxesContent()
{
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
        {
            Critter critter;
            // Boxes keep only the box part of a critter, so the rest of the temporary is dropped.
            CreateCritter(&critter, (u16)(1 + box * 30 + pos), 5, 31, TRUE, box * 97u + pos, OT_ID_PRESET, 7);
            *GetBoxedCritterPtr(box, pos) = critter.box;
        }
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
    {
        memset(gCritterStoragePtr->boxNames[box], 0x40 + box, BOX_NAME_LENGTH);
        gCritterStoragePtr->boxWallpapers[box] = box;
    }
    gCritterStoragePtr->currentBox = 13;
}

// Shared by the reload within this process and the one in a fresh process, so a new entry is
// tested both ways.
const ContentCase kContents[] = {
    {"empty", EmptyContent},
    {"full party", FullPartyContent},
    {"full boxes", FullBoxesContent},
};

TEST_F(SectorSave, TheRecordsComeBackByteForByte)
{
    for (const ContentCase &c : kContents)
    {
        SCOPED_TRACE(c.name);
        ResetSaveWorld();
        c.fill();
        ASSERT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
        Snapshot saved = Take();
        // The live party lies outside the three records, so Snapshot does not cover it. Reload
        // zeroes it, and the load has to rebuild both the members and their count.
        std::vector<u8> party((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
        u8 count = gPlayerPartyCount;
        EXPECT_EQ(Reload(), SAVE_STATUS_OK);
        EXPECT_TRUE(Take() == saved);
        EXPECT_EQ(std::vector<u8>((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty)), party);
        EXPECT_EQ(gPlayerPartyCount, count);
    }
}

// Names one byte of a sector in which a single bit is flipped.
struct DamageCase
{
    const char *name;
    int offset;   // within the sector
};

// Each offset must be one that validation looks at. Byte 1999 therefore has to lie in the
// checksummed part of ids 0, 4 and 13, the three the test uses, or its damage would pass
// unnoticed.
const DamageCase kDamage[] = {
    {"first data byte", 0},
    {"last checksummed byte of a short sector", 1999},
    {"checksum", 0xFF6},
    {"id", 0xFF4},
    {"signature", 0xFF8},
};

TEST_F(SectorSave, ADamagedSectorInTheNewestSlotFallsBackToTheOlder)
{
    for (const DamageCase &d : kDamage)
        for (u16 id : {0, 4, 13})
        {
            SCOPED_TRACE(testing::Message() << d.name << " of id " << id);
            ResetSaveWorld();
            Snapshot older = SaveState(10);
            SaveState(11);
            // The second save has counter 2 and lies in slot 0, so the search hits the newest copy
            // and leaves slot 1 whole.
            gPcFlash[FindSector(id, 2) * SECTOR_SIZE + d.offset] ^= 0x01;
            // An error status here still comes with usable records: the older save has been
            // loaded, and the counter has gone back to 1.
            EXPECT_EQ(Reload(), SAVE_STATUS_ERROR);
            EXPECT_EQ(gSaveFileStatus, SAVE_STATUS_ERROR);
            EXPECT_EQ(gSaveCounter, 1u);
            EXPECT_TRUE(Take() == older);
            // The next save goes to the damaged slot and mends it.
            Snapshot next = SaveState(12);
            // Counting on from 1 gives 2, which is even, so the damaged slot 0 is the one
            // overwritten.
            EXPECT_EQ(gSaveCounter, 2u);
            EXPECT_EQ(Reload(), SAVE_STATUS_OK);
            EXPECT_TRUE(Take() == next);
        }
}

TEST_F(SectorSave, BothSlotsDamagedIsCorrupt)
{
    SaveState(20);
    SaveState(21);
    // Counter 1 is the save in slot 1 and counter 2 the one in slot 0. One bad sector in each is
    // enough, even with different ids.
    gPcFlash[FindSector(3, 1) * SECTOR_SIZE + 10] ^= 0x80;
    gPcFlash[FindSector(9, 2) * SECTOR_SIZE + 10] ^= 0x80;
    // GetSaveValidStatus is called directly here, so the sector locations it is given must be
    // brought up to date first.
    UpdateSaveAddresses();
    // A value other than 0, so that the reset to 0 checked below can be seen.
    gLastWrittenSector = 5;
    EXPECT_EQ(GetSaveValidStatus(gRamSaveSectorLocations), SAVE_STATUS_CORRUPT);
    EXPECT_EQ(gSaveCounter, 0u);
    EXPECT_EQ(gLastWrittenSector, 0);
    EXPECT_EQ(Reload(), SAVE_STATUS_CORRUPT);
    // One damaged slot and one never written is corrupt too.
    ResetSaveWorld();
    SaveState(22);
    gPcFlash[FindSector(3, 1) * SECTOR_SIZE] ^= 0x80;
    EXPECT_EQ(Reload(), SAVE_STATUS_CORRUPT);
}

TEST_F(SectorSave, TheCounterWrapsToTheNewerSave)
{
    // The two saves get counters 0xFFFFFFFF (odd, slot 1) and 0 (even, slot 0). A plain comparison
    // would call the first one newer and load the wrong state.
    gSaveCounter = 0xFFFFFFFE;
    SaveState(30);
    Snapshot newer = SaveState(31);
    EXPECT_EQ(gSaveCounter, 0u);
    EXPECT_EQ(Reload(), SAVE_STATUS_OK);
    EXPECT_EQ(gSaveCounter, 0u);
    EXPECT_TRUE(Take() == newer);
}

// Sets the counter of every sector of a slot; the counter is outside the
// checksum, so the slot stays complete.
void SetSlotCounter(int slot, u32 counter)
{
    for (int p = slot * 14; p < slot * 14 + 14; p++)
        ((SaveSector *)(gPcFlash + p * SECTOR_SIZE))->counter = counter;
}

// One way of bending the counters and sectors of two good saves, with the slot and status that
// must come out of the load.
struct SlotChoiceCase
{
    const char *name;
    void (*shape)();   // acts on a chip holding save 1 in slot 1 and save 2 in slot 0
    int slot;          // the slot that must load
    u8 status;
};

const SlotChoiceCase kSlotChoices[] = {
    {"the only complete slot has the other slot's parity",
     [] {
         // Erases slot 0, then gives the copy left in slot 1 the even counter 2, which would
         // normally belong to slot 0.
         memset(gPcFlash, 0xFF, 14 * SECTOR_SIZE);
         SetSlotCounter(1, 2);
     },
     1, SAVE_STATUS_OK},
    {"the newer of two complete slots has the other slot's parity", [] { SetSlotCounter(0, 3); }, 0,
     SAVE_STATUS_OK},
    {"one flipped low bit in the counter of a complete slot beside an incomplete one",
     [] {
         // Breaks the checksum of id 5 in slot 0, leaving slot 1 as the only whole copy. Sector
         // 27, the last of slot 1, then has its counter changed from 1 to 0 while its 13
         // neighbours keep 1.
         gPcFlash[FindSector(5, 2) * SECTOR_SIZE + 7] ^= 0x10;
         ((SaveSector *)(gPcFlash + 27 * SECTOR_SIZE))->counter ^= 1;
     },
     1, SAVE_STATUS_ERROR},
    {"one flipped high bit in the counter of a complete slot beside an incomplete one",
     [] {
         // The same set-up, but the counter in sector 27 becomes 0x80000001, far above that of the
         // rest of the slot.
         gPcFlash[FindSector(5, 2) * SECTOR_SIZE + 7] ^= 0x10;
         ((SaveSector *)(gPcFlash + 27 * SECTOR_SIZE))->counter ^= 0x80000000;
     },
     1, SAVE_STATUS_ERROR},
};

TEST_F(SectorSave, TheCompleteSlotLoadsWhateverItsCounterSays)
{
    for (const SlotChoiceCase &c : kSlotChoices)
    {
        SCOPED_TRACE(c.name);
        ResetSaveWorld();
        Snapshot saved[2];
        // The array is indexed by slot: the first save has counter 1 and lands in slot 1, the
        // second has counter 2 and lands in slot 0.
        saved[1] = SaveState(50);
        saved[0] = SaveState(51);
        // Also indexed by slot. After two saves the rotation is 2 for slot 0 and was 1 for slot 1.
        u16 rotation[2] = {(u16)(gLastWrittenSector), (u16)(gLastWrittenSector - 1)};
        c.shape();
        ASSERT_EQ(Reload(), c.status);
        EXPECT_TRUE(Take() == saved[c.slot]);
        EXPECT_EQ(gLastWrittenSector, rotation[c.slot]);
        // The loaded counter must have the parity of the slot it came from, whatever the sectors
        // say. The next save adds one and so moves to the other slot; with the wrong parity it
        // would overwrite the copy just loaded.
        EXPECT_EQ(gSaveCounter & 1, (u32)c.slot);
        // The next save goes to the other slot and leaves the loaded copy whole.
        std::vector<u8> loaded(gPcFlash + c.slot * 14 * SECTOR_SIZE, gPcFlash + (c.slot + 1) * 14 * SECTOR_SIZE);
        Snapshot next = SaveState(52);
        EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), gPcFlash + c.slot * 14 * SECTOR_SIZE));
        EXPECT_EQ(Reload(), SAVE_STATUS_OK);
        EXPECT_TRUE(Take() == next);
    }
}

// These kinds renew some sectors of the save already on the chip: the counter and the rotation
// stay, and the ids above lastId keep their old bytes.
TEST_F(SectorSave, InPlaceKindsRewriteTheCurrentSlot)
{
    struct
    {
        u8 kind;
        u16 lastId;   // ids 0..lastId are rewritten
    } cases[] = {{SAVE_LINK, 4}, {SAVE_CARDSCAN, 0}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE((int)c.kind);
        ResetSaveWorld();
        SaveState(40);
        std::vector<u8> before(gPcFlash, gPcFlash + sizeof(gPcFlash));
        u16 rotation = gLastWrittenSector;
        FillState(41);
        EXPECT_EQ(TrySavingData(c.kind), SAVE_STATUS_OK);
        EXPECT_EQ(gSaveCounter, 1u);
        EXPECT_EQ(gLastWrittenSector, rotation);
        for (u16 id = 0; id < NUM_SECTORS_PER_SLOT; id++)
        {
            int p = FindSector(id, 1);
            // The only full save has counter 1, so every id must still be found in slot 1, at
            // sector 14 or above.
            ASSERT_GE(p, 14);
            bool same = memcmp(before.data() + p * SECTOR_SIZE, gPcFlash + p * SECTOR_SIZE, SECTOR_SIZE) == 0;
            // Works in both directions: ids up to lastId must have changed, and those above it
            // must be identical over the whole sector, footer included.
            EXPECT_EQ(same, id > c.lastId) << "id " << id;
        }
        EXPECT_EQ(memcmp(before.data(), gPcFlash, 14 * SECTOR_SIZE), 0) << "the other slot changed";
        // The slot now mixes sectors of two states but still has to load as complete, since all of
        // them carry the same counter.
        EXPECT_EQ(Reload(), SAVE_STATUS_OK);
    }
}

TEST_F(SectorSave, HallOfFameAndEraseKinds)
{
    struct
    {
        u8 kind;
        bool hallOfFame;
        bool erasesSpecial;
    } cases[] = {{SAVE_HALL_OF_FAME, true, false},
                 {SAVE_OVERWRITE_DIFFERENT_FILE, false, true},
                 {SAVE_HALL_OF_FAME_ERASE_BEFORE, true, true},
                 {SAVE_NORMAL, false, false},
                 {9, false, false}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE((int)c.kind);
        ResetSaveWorld();
        // Marks the four special sectors with a known byte, so that both an erase and an untouched
        // sector can be recognised.
        memset(gPcFlash + 28 * SECTOR_SIZE, 0x3C, 4 * SECTOR_SIZE);
        // Hall of fame data is saved from this buffer and fills two sectors. The pattern i * 7
        // differs from one byte to the next, so shifted data would show.
        for (size_t i = 0; i < 2 * SECTOR_DATA_SIZE; i++)
            gDecompressionBuffer[i] = (u8)(i * 7);
        FillState(50);
        memset(gSaveBlock1Ptr->gameStats, 0, sizeof(gSaveBlock1Ptr->gameStats));
        // With a key of 0 the zeroed statistics also read as 0, so statistic 10 must be exactly 1
        // after a hall of fame save.
        gSaveBlock2Ptr->encryptionKey = 0;
        EXPECT_EQ(TrySavingData(c.kind), SAVE_STATUS_OK);
        EXPECT_EQ(gSaveCounter, 1u);
        EXPECT_EQ(GetGameStat(10), c.hallOfFame ? 1u : 0u);
        bool special30Erased = Sector(30)->signature == 0xFFFFFFFF && gPcFlash[30 * SECTOR_SIZE] == 0xFF;
        EXPECT_EQ(special30Erased, c.erasesSpecial);
        if (c.hallOfFame)
        {
            // Cleared so that the pattern checked next can only have come from the chip and not
            // from what was left in the buffer.
            memset(gDecompressionBuffer, 0, sizeof(gDecompressionBuffer));
            EXPECT_EQ(LoadGameSave(SAVE_HALL_OF_FAME), SAVE_STATUS_OK);
            for (size_t i = 0; i < 2 * SECTOR_DATA_SIZE; i++)
                ASSERT_EQ(gDecompressionBuffer[i], (u8)(i * 7)) << i;
            // The flipped bit is in sector 29, the second of the two, so both sectors must be
            // checked for the load to report it.
            gPcFlash[29 * SECTOR_SIZE + 5] ^= 1;
            EXPECT_EQ(LoadGameSave(SAVE_HALL_OF_FAME), SAVE_STATUS_CORRUPT);
        }
        else if (!c.erasesSpecial)
        {
            EXPECT_EQ(gPcFlash[28 * SECTOR_SIZE], 0x3C);
        }
    }
}

TEST_F(SectorSave, TheHallOfFameCountStopsAt999)
{
    for (u32 start : {998u, 999u})
    {
        // Statistics are stored XORed with the key, so the plain value is encoded here. 998 goes
        // up to 999, and 999 stays there.
        gSaveBlock1Ptr->gameStats[10] = start ^ gSaveBlock2Ptr->encryptionKey;
        EXPECT_EQ(TrySavingData(SAVE_HALL_OF_FAME), SAVE_STATUS_OK);
        EXPECT_EQ(GetGameStat(10), 999u);
    }
}

TEST_F(SectorSave, ALeftoverDamageBitFailsTheSaveAndKeepsTheCounters)
{
    SaveState(60);
    // Bit 30 stands for a special sector that a normal save does not write. The save must still
    // report an error, because any bit left set counts as a failure.
    gDamagedSaveSectors = 1u << 30;
    FillState(61);
    EXPECT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_ERROR);
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_ERROR);
    // The counter and rotation return to those of the last good save, so a further attempt aims at
    // the same slot again.
    EXPECT_EQ(gSaveCounter, 1u);
    EXPECT_EQ(gLastWrittenSector, 1);
    gCritterStoragePtr->currentBox = 0;
    // Without a flash chip both saving and loading report an error, and the file status says why.
    gFlashMemoryPresent = FALSE;
    EXPECT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_ERROR);
    EXPECT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_ERROR);
    EXPECT_EQ(gSaveFileStatus, SAVE_STATUS_NO_FLASH);
}

int UnsignedSectorsInSlot(int slot)
{
    int count = 0;
    // Looks only at the first byte of each signature, at 0xFF8, which stays 0xFF until the sector
    // is signed. Erased sectors count as unsigned too.
    for (int p = slot * 14; p < slot * 14 + 14; p++)
        if (gPcFlash[p * SECTOR_SIZE + 0xFF8] == 0xFF)
            count++;
    return count;
}

TEST_F(SectorSave, ALinkFullSaveCountsOnlyOnceItsLastSignatureIsWritten)
{
    // Both runs write the same sectors; they differ only in the final signing step, which decides
    // whether the old or the new save loads.
    for (bool signLast : {false, true})
    {
        SCOPED_TRACE(signLast ? "completed" : "interrupted before the last signature");
        ResetSaveWorld();
        Snapshot older = SaveState(70);
        FillState(71);
        EXPECT_FALSE(LinkFullSave_Init());
        // Taken after the start, because LinkFullSave_Init has by then put the live state into the
        // records that the following steps write.
        Snapshot newer = Take();
        int calls = 0;
        // Counts the calls that report more to do: 13 before the one that ends the loop. The limit
        // of 20 stops a save that never finishes.
        while (!LinkFullSave_WriteSector())
            ASSERT_LT(++calls, 20);
        EXPECT_EQ(calls, 13);
        LinkFullSave_ReplaceLastSector();
        // The second save goes to slot 0. Its last sector is in place but lacks its signature, so
        // the slot does not yet count as complete.
        EXPECT_EQ(UnsignedSectorsInSlot(0), 1);
        if (signLast)
            LinkFullSave_SetLastSectorSignature();
        EXPECT_EQ(gDamagedSaveSectors, 0u);
        EXPECT_EQ(Reload(), signLast ? SAVE_STATUS_OK : SAVE_STATUS_ERROR);
        EXPECT_EQ(gSaveCounter, signLast ? 2u : 1u);
        EXPECT_TRUE(Take() == (signLast ? newer : older));
    }
}

// Without flash every step of the linked save ends at once and writes nothing.
TEST_F(SectorSave, ALinkFullSaveWithoutFlashWritesNothing)
{
    ResetSaveWorld();
    SaveState(72);
    std::string before((const char *)gPcFlash, sizeof(gPcFlash));
    FillState(73);
    gFlashMemoryPresent = FALSE;
    // With no buffer to work in, each step has to return before it builds a sector.
    gSaveDataBufferPtr = nullptr;
    // True from the first two steps means there is nothing left to do, so a caller looping on them
    // stops at once.
    EXPECT_TRUE(LinkFullSave_Init());
    EXPECT_TRUE(LinkFullSave_WriteSector());
    EXPECT_FALSE(LinkFullSave_ReplaceLastSector());
    EXPECT_FALSE(LinkFullSave_SetLastSectorSignature());
    gFlashMemoryPresent = TRUE;
    EXPECT_EQ(std::string((const char *)gPcFlash, sizeof(gPcFlash)), before);
    EXPECT_EQ(gDamagedSaveSectors, 0u);
}

// The task drives the same steps: one sector every six frames, the soft reset
// held off until it ends, and the task gone when the save is complete.
TEST_F(SectorSave, TheLinkFullSaveTaskSavesAndEndsItself)
{
    ResetTasks();
    Snapshot older = SaveState(80);
    FillState(81);
    u8 taskId = CreateTask(Task_LinkFullSave, 0);
    ASSERT_NE(taskId, 0xFF);
    int frames = 0;
    Snapshot written;   // the records as the save takes them, in its fourth step
    while (gTasks[taskId].isActive && frames < 200)
    {
        // Read before RunTasks, because the step number may already have moved on once the task
        // has run.
        bool serialising = gTasks[taskId].data[0] == 3;
        // The link step runs the standby barriers; with no players linked
        // they pass at once.
        if (gLinkCallback != nullptr)
            gLinkCallback();
        RunTasks();
        frames++;
        // The records are copied straight after the step that fills them; this copy is what the
        // finished save is compared with.
        if (serialising)
            written = Take();
        // The first frame is left out, and so is the one in which the task ends and gives the soft
        // reset back.
        if (gTasks[taskId].isActive && frames > 1)
        {
            EXPECT_TRUE(gSoftResetDisabled);
        }
    }
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_FALSE(gSoftResetDisabled);
    // Thirteen sectors at six frames each make 78 frames, so a task that wrote without the pauses
    // would end too early.
    EXPECT_GT(frames, 13 * 6);
    EXPECT_FALSE(written == older);
    EXPECT_EQ(Reload(), SAVE_STATUS_OK);
    EXPECT_EQ(gSaveCounter, 2u);
    EXPECT_TRUE(Take() == written);
}

// Rewrites the current save in place, one sector per call. With no second slot taking the new
// data, the number of sectors that are unsigned at any moment has to stay at one or none.
TEST_F(SectorSave, TheLinkBattleSaveLeavesAtMostOneSectorUnsigned)
{
    SaveState(80);
    FillState(81);
    EXPECT_FALSE(WriteSaveBlock2());
    Snapshot newer = Take();
    // The first save is in slot 1. Block 2 is rewritten there but not yet signed.
    EXPECT_EQ(UnsignedSectorsInSlot(1), 1);
    int calls = 0;
    while (!WriteSaveBlock1Sector())
    {
        EXPECT_LE(UnsignedSectorsInSlot(1), 1);
        ASSERT_LT(++calls, 10);
    }
    // Four calls report more to do and the fifth ends the loop; by then the sector left open has
    // been signed as well.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(UnsignedSectorsInSlot(1), 0);
    EXPECT_EQ(Reload(), SAVE_STATUS_OK);
    // The counter is unchanged, since no new slot was started.
    EXPECT_EQ(gSaveCounter, 1u);
    // Block 1 and block 2 are new; the storage sectors were not rewritten
    // but hold the same storage the serialised game had.
    EXPECT_TRUE(Take().block2 == newer.block2);
    EXPECT_TRUE(Take().block1 == newer.block1);
}

// Reports a failure for every byte; ProgramNothing in the overlay's tests, by contrast, claims
// success.
u16 FailingProgramByte(u16, u32, u8)
{
    return 1;
}

TEST_F(SectorSave, AFailedByteWriteMarksTheSectorAndRestoresTheCounters)
{
    SaveState(90);
    FillState(91);
    // Starting the linked save already moves the counter from 1 to 2, before a single sector has
    // been written.
    LinkFullSave_Init();
    EXPECT_EQ(gSaveCounter, 2u);
    u16 (*saved)(u16, u32, u8) = ProgramFlashByte;
    ProgramFlashByte = FailingProgramByte;
    LinkFullSave_ReplaceLastSector();
    // The byte writer is a global pointer, so it is put back before the checks and later tests
    // write normally.
    ProgramFlashByte = saved;
    EXPECT_NE(gDamagedSaveSectors, 0u);
    // Going back to 1 makes the next save use counter 2 again, and so slot 0 again, while the good
    // copy in slot 1 is left alone.
    EXPECT_EQ(gSaveCounter, 1u);
    EXPECT_EQ(gLastWrittenSector, 1);
}

TEST_F(SectorSave, SpecialSectors)
{
    // A special sector has 4096 bytes, of which the first 4 are a header, leaving 4092 for data.
    std::vector<u8> data(4092), out(4092, 0);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (u8)(i ^ 0x5A);
    std::vector<u8> before(gPcFlash, gPcFlash + sizeof(gPcFlash));
    // Only sectors 30 and 31 may be used this way. 29 and 32 are the numbers just outside that
    // range, and 0 and 13 are the ends of slot 0.
    for (u8 sector : {29, 32, 0, 13})
    {
        EXPECT_EQ(TryWriteSpecialSaveSector(sector, data.data()), SAVE_STATUS_ERROR) << (int)sector;
        EXPECT_EQ(TryReadSpecialSaveSector(sector, out.data()), SAVE_STATUS_ERROR) << (int)sector;
    }
    // The refused writes must not have changed a single byte of the chip.
    EXPECT_EQ(memcmp(before.data(), gPcFlash, sizeof(gPcFlash)), 0);
    EXPECT_EQ(TryReadSpecialSaveSector(31, out.data()), SAVE_STATUS_ERROR);   // erased: no header
    EXPECT_EQ(TryWriteSpecialSaveSector(31, data.data()), SAVE_STATUS_OK);
    EXPECT_EQ(TryReadSpecialSaveSector(31, out.data()), SAVE_STATUS_OK);
    EXPECT_EQ(out, data);
    u32 header;
    memcpy(&header, gPcFlash + 31 * SECTOR_SIZE, 4);
    EXPECT_EQ(header, 0xB39Du);
}

TEST_F(SectorSave, ClearingErasesEverySector)
{
    // Puts signed sectors on the chip first, so the erase has something to remove.
    SaveState(100);
    ClearSaveData();
    for (u8 b : std::vector<u8>(gPcFlash, gPcFlash + sizeof(gPcFlash)))
        ASSERT_EQ(b, 0xFF);
    EXPECT_EQ(Reload(), SAVE_STATUS_EMPTY);
}

// --- The flash chip ---

TEST(FlashChip, CallsOverTheImage)
{
    orvane_test::ResetEmulatedMemory(orvane_test::kFlashBlock);
    // Sector s is filled with s + 1, so any byte read back tells which sector it came from.
    for (int s = 0; s < 32; s++)
        memset(gPcFlash + s * 4096, s + 1, 4096);
    u8 buffer[300];
    memset(buffer, 0xEE, sizeof(buffer));
    // Sector numbers wrap at 32: 33 reads sector 1, whose bytes are 2.
    ReadFlash(33, 0, buffer, 4);
    EXPECT_EQ(buffer[0], 2);   // sector 1
    memset(buffer, 0xEE, sizeof(buffer));
    // A read stops at the end of its sector: from offset 4000 only 4096 - 4000 = 96 bytes are
    // copied, and the buffer keeps 0xEE from index 96 on.
    ReadFlash(2, 4000, buffer, 200);
    EXPECT_EQ(buffer[95], 3);
    EXPECT_EQ(buffer[96], 0xEE);   // 96 bytes only
    // An offset of 4096 is already past the sector, so the buffer still holds the 3 from the read
    // before.
    ReadFlash(2, 4096, buffer, 10);
    EXPECT_EQ(buffer[0], 3);   // nothing copied

    TempDir tmp;
    ASSERT_EQ(PcSaveSetPath(tmp.file("chip.sav").c_str()), 1);
    // Loading from a path with no file replaces the image with an erased chip. The pattern is
    // therefore set aside and copied back, and a plain memcpy does not mark the save as changed.
    std::vector<u8> image(gPcFlash, gPcFlash + sizeof(gPcFlash));
    ASSERT_EQ(PcSaveLoad(), 1);   // settles earlier writes and clears the changed mark
    memcpy(gPcFlash, image.data(), image.size());
    ASSERT_FALSE(PcSaveIsDirty());
    EXPECT_EQ(ProgramFlashByte(3, 4096, 9), FLASH_PROGRAM_OUT_OF_RANGE);
    // A refused write must not mark the image as changed, or it would cause a needless write to
    // disk.
    EXPECT_FALSE(PcSaveIsDirty());
    // Sector 35 wraps to 3, and 4095 is the last offset allowed.
    EXPECT_EQ(ProgramFlashByte(35, 4095, 9), 0);
    EXPECT_EQ(gPcFlash[3 * 4096 + 4095], 9);
    EXPECT_TRUE(PcSaveIsDirty());

    u8 source[4096];
    memset(source, 0x77, sizeof(source));
    EXPECT_EQ(ProgramFlashSectorAndVerifyNBytes(4, source, 10), 0u);
    EXPECT_EQ(gPcFlash[4 * 4096 + 9], 0x77);
    // The sector is erased before it is programmed, so byte 10, beyond the ten written, reads 0xFF
    // and not the earlier 5.
    EXPECT_EQ(gPcFlash[4 * 4096 + 10], 0xFF);
    // A length over the sector size is cut to one sector: sector 5 keeps its 6.
    EXPECT_EQ(ProgramFlashSectorAndVerifyNBytes(4, source, 9999), 0u);
    EXPECT_EQ(gPcFlash[5 * 4096], 6);
    EXPECT_EQ(EraseFlashSector(36), 0);
    EXPECT_EQ(gPcFlash[4 * 4096], 0xFF);
    EXPECT_EQ(IdentifyFlash(), 0);
    EXPECT_EQ(ReadFlashId(), 0x09C2);
    // 0x20000 is 131,072 bytes, the same as 32 sectors of 4096.
    EXPECT_EQ(gFlash->romSize, 0x20000u);
    EXPECT_EQ(gFlash->sector.count, 32);
    EXPECT_EQ(gFlashMaxTime[9], 2000);
    EXPECT_EQ(EraseFlashChip(), 0);
    EXPECT_EQ(gPcFlash[0], 0xFF);
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    CheckForFlashMemory();
    EXPECT_TRUE(gFlashMemoryPresent);
}

// --- Placement and re-keying ---

TEST_F(SectorSave, MovingTheBlocksKeepsEveryPlainValue)
{
    // A fixed seed makes the offsets and keys drawn by the moves the same on every run.
    SeedRng(3);
    FillState(110);
    gSaveBlock2Ptr->encryptionKey = 0x13572468;
    u32 key = gSaveBlock2Ptr->encryptionKey;
    SaveBlock1 *s1 = gSaveBlock1Ptr;
    // These fields are stored XORed with the key, the 16-bit ones with its low half. Each gets a
    // known plain value that must survive every change of key.
    s1->money = 123456 ^ key;
    s1->coins = (u16)(999 ^ key);
    for (int i = 0; i < 64; i++)
        s1->gameStats[i] = (u32)(i * 1000) ^ key;
    for (int i = 0; i < BAG_TMHM_COUNT; i++)
        s1->bagPocket_TMHM[i].quantity = (u16)(i ^ key);
    for (int i = 0; i < 4; i++)
        s1->trainerTower[i].bestTime = (u32)(i + 77) ^ key;
    gSaveBlock2Ptr->vezevEzida.berryPowderAmount = 4321 ^ key;
    // PC items are stored plain, so this slot shows that a move does not re-key fields it should
    // leave alone.
    ItemSlot pcItem = s1->pcItems[3];

    std::vector<u32> offsets;
    for (int move = 0; move < 12; move++)
    {
        u8 *before = (u8 *)gSaveBlock1Ptr;
        MoveSaveBlocks_ResetHeap();
        u32 offset = (u32)((u8 *)gSaveBlock2Ptr - (u8 *)&gSaveBlock2Area);
        offsets.push_back(offset);
        // The offset is a multiple of 4 between 0 and 124, and all three blocks share it.
        EXPECT_EQ(offset % 4, 0u);
        EXPECT_LE(offset, 124u);
        EXPECT_EQ((u8 *)gSaveBlock1Ptr - (u8 *)&gSaveBlock1Area, (ptrdiff_t)offset);
        EXPECT_EQ((u8 *)gCritterStoragePtr - (u8 *)&gCritterStorageArea, (ptrdiff_t)offset);
        // The bag pockets hold pointers into block 1, which would point at the old place if the
        // move did not set them again.
        EXPECT_EQ(gBagPockets[0].itemSlots, gSaveBlock1Ptr->bagPocket_Items);
        (void)before;

        // Key and pointer are read afresh after each move, since both may have changed.
        u32 k = gSaveBlock2Ptr->encryptionKey;
        SaveBlock1 *s = gSaveBlock1Ptr;
        EXPECT_EQ(s->money ^ k, 123456u);
        EXPECT_EQ((u16)(s->coins ^ k), 999);
        for (int i = 0; i < 64; i++)
            ASSERT_EQ(s->gameStats[i] ^ k, (u32)(i * 1000)) << i;
        EXPECT_EQ(GetGameStat(5), 5000u);
        for (int i = 0; i < BAG_TMHM_COUNT; i++)
            ASSERT_EQ((u16)(s->bagPocket_TMHM[i].quantity ^ k), i) << i;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(s->trainerTower[i].bestTime ^ k, (u32)(i + 77));
        EXPECT_EQ(gSaveBlock2Ptr->vezevEzida.berryPowderAmount ^ k, 4321u);
        EXPECT_EQ(memcmp(&s->pcItems[3], &pcItem, sizeof(pcItem)), 0);   // plain, untouched
    }
    EXPECT_NE(gSaveBlock2Ptr->encryptionKey, key);
    std::sort(offsets.begin(), offsets.end());
    // Counts the distinct offsets after sorting; a single one would mean that the blocks never
    // moved.
    EXPECT_GT(std::unique(offsets.begin(), offsets.end()) - offsets.begin(), 1) << "the offset never changed";
}

TEST_F(SectorSave, TheRestoredBagDecodesWithTheNewKey)
{
    gSaveBlock2Ptr->encryptionKey = 0xAAAA5555;
    for (int i = 0; i < BAG_ITEMS_COUNT; i++)
    {
        gSaveBlock1Ptr->bagPocket_Items[i].itemId = (u16)(i + 1);
        // Only the low half of the key, 0x5555, applies to a 16-bit quantity.
        gSaveBlock1Ptr->bagPocket_Items[i].quantity = (u16)((i + 10) ^ 0x5555);
    }
    // The order matters: the bag is copied out under the old key, the move changes the key, and
    // SavePlayerBag then has to write the quantities back for the new one.
    LoadPlayerBag();
    MoveSaveBlocks_ResetHeap();
    // Emptied so that the items found afterwards can only come from the copy LoadPlayerBag made.
    memset(gSaveBlock1Ptr->bagPocket_Items, 0, sizeof(gSaveBlock1Ptr->bagPocket_Items));
    SavePlayerBag();
    u16 key = (u16)gSaveBlock2Ptr->encryptionKey;
    for (int i = 0; i < BAG_ITEMS_COUNT; i++)
    {
        EXPECT_EQ(gSaveBlock1Ptr->bagPocket_Items[i].itemId, i + 1);
        EXPECT_EQ((u16)(gSaveBlock1Ptr->bagPocket_Items[i].quantity ^ key), i + 10);
    }
}

TEST_F(SectorSave, ContinueGameWarpFlag)
{
    gSaveBlock1Ptr->dynamicWarp = {1, 2, 3, 0, 40, 50};
    SetContinueGameWarpStatusToDynamicWarp();
    EXPECT_TRUE(UseContinueGameWarp());
    // 40 is the fifth value of the dynamic warp set above, so the whole warp was copied and not
    // just the flag set.
    EXPECT_EQ(gSaveBlock1Ptr->continueGameWarp.x, 40);
    ClearContinueGameWarpStatus2();
    EXPECT_FALSE(UseContinueGameWarp());
}

// --- The save file ---

class SaveFile : public testing::Test
{
protected:
    void SetUp() override
    {
        path = tmp.file("kestrel.sav");
        ASSERT_EQ(PcSaveSetPath(path.c_str()), 1);
        // A write that failed in an earlier case (its folder gone) is still
        // counted as failing, and its next failure not reported: one write
        // that works ends that.
        PcSaveMarkDirty();
        ASSERT_EQ(PcSaveFlushChecked(), 1);
        std::filesystem::remove(path);
        ASSERT_EQ(PcSaveLoad(), 1);   // no file yet: an erased chip, nothing to write
        // Has to follow the load, which replaces the chip image.
        ResetSaveWorld();
    }
    // Writes still under way finish before the folder goes.
    void TearDown() override { PcSaveFlushChecked(); }
    TempDir tmp;
    std::string path;
};

std::string ImageOf()
{
    // Copies the whole chip with its zero bytes, so the string can be compared directly with a
    // file's contents.
    return std::string((const char *)gPcFlash, sizeof(gPcFlash));
}

TEST_F(SaveFile, BadFilesLoadWithTheirStatus)
{
    // A valid image of two saves to build the bad files from: the newer in
    // slot 0, the older in slot 1.
    SaveState(119);
    Snapshot saved = SaveState(120);
    std::string valid = ImageOf();
    std::mt19937 rng(5);
    std::string noise(sizeof(gPcFlash), '\0');
    for (char &c : noise)
        c = (char)rng();
    // The statuses follow from the sector arithmetic. 65,536 bytes hold 16 sectors, so slot 1
    // keeps only 14 and 15 and is incomplete, which gives an error. Noise over the whole of slot 1
    // leaves no signed sector there, so that slot counts as never written and the load is OK.
    struct
    {
        const char *name;
        std::string bytes;
        u8 status;
    } cases[] = {
        {"0 bytes", "", SAVE_STATUS_EMPTY},
        {"1 byte", "\x12", SAVE_STATUS_EMPTY},
        {"131,073 bytes", valid + "X", SAVE_STATUS_OK},
        {"64 KiB", valid.substr(0, 65536), SAVE_STATUS_ERROR},   // slot 1 cut after two sectors
        {"random bytes", noise, SAVE_STATUS_EMPTY},
        {"one random sector", valid.substr(0, 20 * 4096) + noise.substr(0, 4096) + valid.substr(21 * 4096),
         SAVE_STATUS_ERROR},
        {"a random slot", valid.substr(0, 14 * 4096) + noise.substr(0, 14 * 4096) + valid.substr(28 * 4096),
         SAVE_STATUS_OK},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.bytes);
        // Resets the image so that bytes of the case before cannot pass for loaded ones.
        orvane_test::ResetEmulatedMemory(orvane_test::kFlashBlock);
        ASSERT_EQ(PcSaveLoad(), 1);
        EXPECT_FALSE(PcSaveIsDirty());
        // A file that is too long is cut at the chip's size, and the space after a short one must
        // read as erased flash.
        size_t kept = std::min(c.bytes.size(), sizeof(gPcFlash));
        EXPECT_EQ(memcmp(gPcFlash, c.bytes.data(), kept), 0);
        for (size_t i = kept; i < sizeof(gPcFlash); i++)
            ASSERT_EQ(gPcFlash[i], 0xFF) << i;
        EXPECT_EQ(Reload(), c.status);
        if (c.status == SAVE_STATUS_OK || c.status == SAVE_STATUS_ERROR)
        {
            // Whenever anything loads, it is the newer save: slot 0 is whole in each of those
            // cases.
            EXPECT_TRUE(Take() == saved);
        }
    }
    std::filesystem::remove(path);
    ASSERT_EQ(PcSaveLoad(), 1);   // missing: an erased chip
    EXPECT_EQ(Reload(), SAVE_STATUS_EMPTY);
}

TEST_F(SaveFile, AFileThatCannotBeReadIsNotTakenForAnEmptySave)
{
    // A link to itself exists but cannot be opened; a folder put in the
    // file's place opens but cannot be read.
    ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0);
    EXPECT_EQ(PcSaveLoad(), 0);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(PcSaveLoad(), 0);
    std::filesystem::remove(path);

    // The link names itself, this time by a relative name, and the whole game is started on it to
    // see the failure reach the user.
    ASSERT_EQ(symlink("kestrel.sav", path.c_str()), 0);
    auto r = orvane_test::RunGame({"--headless", "--frames", "2", "--save-file", path}, tmp.path());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("Could not read the save file " + path), std::string::npos) << r.output;
    // The link is still there, so the game did not put a new, empty save in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(SaveFile, AFailedFlushIsReportedKeptAndRetried)
{
    SaveState(130);
    std::string image = ImageOf();
    std::filesystem::create_directory(path + ".tmp");   // the write cannot create its temporary file
    testing::internal::CaptureStderr();
    // The result 1 says that a write was begun, not that it worked; PcSaveFlushChecked waits for
    // it and returns the outcome.
    EXPECT_EQ(PcSaveFlush(), 1);
    EXPECT_EQ(PcSaveFlushChecked(), 0);
    // The image stays marked as changed after a failure, which is what makes the next flush try
    // again.
    EXPECT_TRUE(PcSaveIsDirty());
    EXPECT_EQ(PcSaveFlush(), 1);   // the next frame tries again
    EXPECT_EQ(PcSaveFlushChecked(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not write the save file " + path), std::string::npos) << err;
    // Nothing may appear under the real name, since the data goes to the temporary file first.
    EXPECT_FALSE(std::filesystem::exists(path));

    // Removes the obstacle; the retry then needs no new change to the image in order to write.
    std::filesystem::remove(path + ".tmp");
    testing::internal::CaptureStderr();
    EXPECT_EQ(PcSaveFlush(), 1);
    EXPECT_EQ(PcSaveFlushChecked(), 1);
    err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(PcSaveIsDirty());
    EXPECT_EQ(ReadFile(path), image);
    EXPECT_NE(err.find("is written again"), std::string::npos) << err;
    EXPECT_EQ(PcSaveFlush(), 0);   // nothing changed since
}

TEST_F(SaveFile, ALeftoverTemporaryFileIsIgnoredAndReplaced)
{
    Snapshot saved = SaveState(140);
    ASSERT_EQ(PcSaveFlushChecked(), 1);
    // Looks like the remains of a write that was cut short. Loading must read only the real file.
    WriteFile(path + ".tmp", std::string(5000, 'J'));
    ASSERT_EQ(PcSaveLoad(), 1);
    EXPECT_EQ(Reload(), SAVE_STATUS_OK);
    EXPECT_TRUE(Take() == saved);
    SaveState(141);
    EXPECT_EQ(PcSaveFlush(), 1);
    EXPECT_EQ(PcSaveFlushChecked(), 1);
    // The next write reuses the temporary name and moves the result into place, so no such file
    // remains.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(ReadFile(path), ImageOf());
}

TEST_F(SaveFile, TheLauncherBackupCopiesTheSaveFile)
{
    EXPECT_EQ(PcLauncherBackupSave(), 0);   // no save file yet
    SaveState(150);
    ASSERT_EQ(PcSaveFlushChecked(), 1);
    // An older backup is already present and must be replaced completely, not kept or added to.
    WriteFile(path + ".launcher.bak", "old backup");
    EXPECT_EQ(PcLauncherBackupSave(), 1);
    EXPECT_EQ(ReadFile(path + ".launcher.bak"), ReadFile(path));
    EXPECT_EQ(std::string(PcSaveBackupPath()), path + ".launcher.bak");
    EXPECT_EQ(std::string(PcSaveTempPath()), path + ".tmp");
}

// Runs inside a fresh process only: loads the save the parent wrote and
// compares the records with the bytes the parent expected.
TEST(SaveReloadChild, Run)
{
    // In a normal run of all tests the variable is not set and the test skips itself.
    const char *dir = getenv("ORVANE_SAVE_RELOAD_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "runs as the child of the reload test";
    std::string base = dir;
    ASSERT_EQ(PcSaveSetPath((base + "/kestrel.sav").c_str()), 1);
    ASSERT_EQ(PcSaveLoad(), 1);
    CheckForFlashMemory();
    // The pointers must be set before the load, which writes through them.
    PlaceBlocksAtOffsetZero();
    Save_ResetSaveCounters();
    ASSERT_EQ(LoadGameSave(SAVE_NORMAL), SAVE_STATUS_OK);
    Snapshot now = Take();
    // Block 2, block 1, storage, party: the order must be the same as in the parent's
    // expected.bin.
    std::string got = std::string(now.block2.begin(), now.block2.end()) +
                      std::string(now.block1.begin(), now.block1.end()) +
                      std::string(now.storage.begin(), now.storage.end()) +
                      std::string((const char *)gPlayerParty, sizeof(gPlayerParty));
    EXPECT_TRUE(got == ReadFile(base + "/expected.bin"));
}

TEST_F(SaveFile, AReloadInAFreshProcessGivesTheRecordsBack)
{
    for (const ContentCase &c : kContents)
    {
        SCOPED_TRACE(c.name);
        ResetSaveWorld();
        // Takes counter 1 and slot 1, so the child has to choose the newer save in slot 0.
        SaveState(160);   // an older save in the other slot
        c.fill();
        ASSERT_EQ(TrySavingData(SAVE_NORMAL), SAVE_STATUS_OK);
        EXPECT_EQ(PcSaveFlush(), 1);
        ASSERT_EQ(PcSaveFlushChecked(), 1);
        Snapshot saved = Take();
        WriteFile(tmp.file("expected.bin"),
                  std::string(saved.block2.begin(), saved.block2.end()) +
                      std::string(saved.block1.begin(), saved.block1.end()) +
                      std::string(saved.storage.begin(), saved.storage.end()) +
                      std::string((const char *)gPlayerParty, sizeof(gPlayerParty)));
        // Starts this same test program again with the folder in its environment and a filter for
        // the single child test, so no global of this process can help the load.
        auto r = orvane_test::RunProcess({"/usr/bin/env", "ORVANE_SAVE_RELOAD_DIR=" + tmp.path(), SelfPath(),
                                          "--gtest_filter=SaveReloadChild.Run"});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // A skipped test also exits with 0, so the exit code is not enough: the output must say
        // that one test really passed.
        EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
    }
}

}   // namespace
