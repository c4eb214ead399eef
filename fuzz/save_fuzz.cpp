// Fuzz target for the save file as a boot reads it: the input is the save
// file, loaded into the flash image, then the sector save chooses its slot
// and copies the sectors into the save blocks; the hall-of-fame and the two
// special sectors are read too. What must hold: the image holds the file's
// bytes (erased past its end); a sector that is not valid changes nothing,
// so a save block keeps its bytes unless a valid sector of the chosen slot
// holds them; and what was loaded, saved and written back to the file,
// loads again as the same blocks.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "pc_flash.h"
#include "pc_save_file.h"
#include "system/decompress.h"
#include "system/save.h"
#include "system/save_placement.h"
#include "vnt/hardware.h"

enum
{
    HOF_SIZE = 2 * SECTOR_DATA_SIZE,
    SPECIAL_SIZE = SECTOR_SIZE - 4,
};

static std::string sSave;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sSave = FuzzPath("game.sav");
    FuzzRequire(PcSaveSetPath(sSave.c_str()) == 1, "the save path is refused");
    gSaveBlock2Ptr = &gSaveBlock2Area.block;
    gSaveBlock1Ptr = &gSaveBlock1Area.block;
    gCritterStoragePtr = &gCritterStorageArea.block;
    gFlashMemoryPresent = TRUE;
    return 0;
}

static void FillBlocks(u8 seed)
{
    memset(gSaveBlock2Ptr, seed, SAVE_BLOCK2_SIZE);
    memset(gSaveBlock1Ptr, seed ^ 0x11, SAVE_BLOCK1_SIZE);
    memset(gCritterStoragePtr, seed ^ 0x22, CRITTER_STORAGE_SIZE);
}

static std::vector<u8> Blocks()
{
    std::vector<u8> out;
    const u8 *b2 = (const u8 *)gSaveBlock2Ptr, *b1 = (const u8 *)gSaveBlock1Ptr;
    const u8 *storage = (const u8 *)gCritterStoragePtr;
    out.insert(out.end(), b2, b2 + SAVE_BLOCK2_SIZE);
    out.insert(out.end(), b1, b1 + SAVE_BLOCK1_SIZE);
    out.insert(out.end(), storage, storage + CRITTER_STORAGE_SIZE);
    return out;
}

// Where a byte of a save block sits in Blocks().
static size_t BlocksOffset(const u8 *p)
{
    const u8 *b2 = (const u8 *)gSaveBlock2Ptr, *b1 = (const u8 *)gSaveBlock1Ptr;
    const u8 *storage = (const u8 *)gCritterStoragePtr;
    if (p >= b2 && p < b2 + SAVE_BLOCK2_SIZE)
        return (size_t)(p - b2);
    if (p >= b1 && p < b1 + SAVE_BLOCK1_SIZE)
        return SAVE_BLOCK2_SIZE + (size_t)(p - b1);
    FuzzRequire(p >= storage && p < storage + CRITTER_STORAGE_SIZE, "a sector points outside the save blocks");
    return SAVE_BLOCK2_SIZE + SAVE_BLOCK1_SIZE + (size_t)(p - storage);
}

static bool Unchanged(const u8 *before, const u8 *after, size_t size)
{
    return memcmp(before, after, size) == 0;
}

static const SaveSector *FlashSector(u32 physical)
{
    return (const SaveSector *)(gPcFlash + physical * SECTOR_SIZE);
}

// The boot load; checks that every logical sector holds the data of the
// last valid sector with its id in the chosen slot, or kept its bytes.
static u8 LoadAndCheck()
{
    std::vector<u8> before = Blocks();
    std::vector<u8> image(gPcFlash, gPcFlash + PC_FLASH_SIZE);
    Save_ResetSaveCounters();
    const u8 status = LoadGameSave(SAVE_NORMAL);
    FuzzRequire(status == SAVE_STATUS_EMPTY || status == SAVE_STATUS_OK || status == SAVE_STATUS_CORRUPT ||
                    status == SAVE_STATUS_ERROR,
                "the load gives an unknown status");
    FuzzRequire(Unchanged(image.data(), gPcFlash, PC_FLASH_SIZE), "the load changed the flash image");
    std::vector<u8> after = Blocks();

    const SaveSector *source[NUM_SECTORS_PER_SLOT] = {};
    const u32 slot = gSaveCounter & 1;
    for (u32 i = 0; i < NUM_SECTORS_PER_SLOT; i++)
    {
        const SaveSector *sector = FlashSector(slot * NUM_SECTORS_PER_SLOT + i);
        if (sector->signature == SECTOR_SIGNATURE && sector->id < NUM_SECTORS_PER_SLOT &&
            CalculateChecksum(sector->data, gRamSaveSectorLocations[sector->id].size) == sector->checksum)
            source[sector->id] = sector;
    }
    for (u32 id = 0; id < NUM_SECTORS_PER_SLOT; id++)
    {
        const SaveSectorLocation &where = gRamSaveSectorLocations[id];
        const size_t at = BlocksOffset(where.data);
        if (source[id] != nullptr)
            FuzzRequire(Unchanged(after.data() + at, source[id]->data, where.size),
                        "a save block does not hold its valid sector");
        else
            FuzzRequire(Unchanged(after.data() + at, before.data() + at, where.size),
                        "a save block without a valid sector changed");
    }
    if (status == SAVE_STATUS_EMPTY)
        FuzzRequire(before == after, "an empty save changed the save blocks");
    return status;
}

// The hall of fame and the special sectors: read only when valid.
static void CheckOtherSectors()
{
    memset(gDecompressionBuffer, 0x3C, HOF_SIZE);
    const u8 hof = LoadGameSave(SAVE_HALL_OF_FAME);
    const SaveSector *halves[2] = {FlashSector(SECTOR_ID_HOF_1), FlashSector(SECTOR_ID_HOF_2)};
    bool valid[2];
    for (int i = 0; i < 2; i++)
        valid[i] = halves[i]->signature == SECTOR_SIGNATURE &&
                   CalculateChecksum(halves[i]->data, SECTOR_DATA_SIZE) == halves[i]->id;
    FuzzRequire((hof == SAVE_STATUS_OK) == (valid[0] && valid[1]), "the hall of fame gives the wrong status");
    const std::vector<u8> untouched(SECTOR_DATA_SIZE, 0x3C);
    for (int i = 0; i < 2; i++)
    {
        const bool read = i == 0 ? valid[0] : valid[0] && valid[1];
        FuzzRequire(Unchanged(gDecompressionBuffer + i * SECTOR_DATA_SIZE,
                              read ? halves[i]->data : untouched.data(), SECTOR_DATA_SIZE),
                    read ? "a valid hall-of-fame sector is not read whole" : "an invalid hall-of-fame sector was read");
    }

    for (u8 sector = SECTOR_ID_TRAINER_TOWER_1; sector <= SECTOR_ID_TRAINER_TOWER_2; sector++)
    {
        static u8 out[SPECIAL_SIZE];
        memset(out, 0x5A, sizeof(out));
        const u8 *raw = gPcFlash + sector * SECTOR_SIZE;
        u32 sentinel;
        memcpy(&sentinel, raw, 4);
        const u8 result = TryReadSpecialSaveSector(sector, out);
        if (sentinel == SPECIAL_SECTOR_SENTINEL)
            FuzzRequire(result == SAVE_STATUS_OK && Unchanged(out, raw + 4, SPECIAL_SIZE),
                        "a special sector is not read whole");
        else
        {
            std::vector<u8> kept(SPECIAL_SIZE, 0x5A);
            FuzzRequire(result == SAVE_STATUS_ERROR && Unchanged(out, kept.data(), SPECIAL_SIZE),
                        "an invalid special sector was read");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    FuzzWriteFile(sSave, data, size);
    FillBlocks(0xA5);
    FuzzRequire(PcSaveLoad() == 1, "a readable save file is refused");
    const size_t kept = size < PC_FLASH_SIZE ? size : PC_FLASH_SIZE;
    FuzzRequire(Unchanged(gPcFlash, data, kept), "the flash image does not hold the file's bytes");
    for (size_t i = kept; i < PC_FLASH_SIZE; i++)
        FuzzRequire(gPcFlash[i] == 0xFF, "the flash image past the file is not erased");

    LoadAndCheck();
    std::vector<u8> loaded = Blocks();
    CheckOtherSectors();

    // Saved and written back, it loads as the same blocks from the newer
    // slot, whatever the other slot holds.
    FuzzRequire(TrySavingData(SAVE_NORMAL) == SAVE_STATUS_OK, "a full save fails");
    FuzzRequire(Blocks() == loaded, "saving changed the save blocks");
    FuzzRequire(PcSaveFlushChecked() == 1, "the save file cannot be written");
    std::vector<u8> written = FuzzReadFile(sSave);
    FuzzRequire(written.size() == PC_FLASH_SIZE && Unchanged(written.data(), gPcFlash, PC_FLASH_SIZE),
                "the save file does not hold the flash image");
    FillBlocks(0x5A);
    FuzzRequire(PcSaveLoad() == 1, "the written save file is refused");
    const u8 status = LoadAndCheck();
    FuzzRequire(status == SAVE_STATUS_OK || status == SAVE_STATUS_ERROR, "the written save does not load");
    FuzzRequire(Blocks() == loaded, "the written save loads as other blocks");
    return 0;
}
