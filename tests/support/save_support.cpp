// Save-test helpers.
#include "save_support.h"

#include <cstring>

#include <random>

#include "critter/critter.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "system/save.h"

namespace orvane_test {

// Builds a repeatable live game state from a seed, flattens the three save records into one byte
// vector for comparison, and can swap the flash sector writer for one that reports failure. The
// fill and the copy both go through the save-block pointers, so those must point at real records
// before either is called.
void FillSaveState(u32 seed)
{
    std::mt19937 rng(seed);
    auto fill = [&](void *p, size_t n) {
        u8 *b = (u8 *)p;
        for (size_t i = 0; i < n; i++)
            b[i] = (u8)rng();
    };
    fill(gSaveBlock2Ptr, sizeof(SaveBlock2));
    fill(gSaveBlock1Ptr, sizeof(SaveBlock1));
    fill(gCritterStoragePtr, sizeof(CritterStorage));
    fill(gPlayerParty, sizeof(gPlayerParty));
    fill(gObjectEvents, sizeof(gObjectEvents));
    // The remainder keeps the count between 0 and 6 for any seed: 20 gives 6, 21 gives 0.
    gPlayerPartyCount = (u8)(seed % 7);
}

std::vector<u8> SaveRecordBytes()
{
    std::vector<u8> out(sizeof(SaveBlock2) + sizeof(SaveBlock1) + sizeof(CritterStorage));
    u8 *p = out.data();
    memcpy(p, gSaveBlock2Ptr, sizeof(SaveBlock2));
    memcpy(p + sizeof(SaveBlock2), gSaveBlock1Ptr, sizeof(SaveBlock1));
    memcpy(p + sizeof(SaveBlock2) + sizeof(SaveBlock1), gCritterStoragePtr, sizeof(CritterStorage));
    return out;
}

}   // namespace orvane_test

namespace orvane_test {

static u16 FailingProgramSector(u16, const void *)
{
    return 1;
}

// Keeps the current writer before replacing it, so nested instances must be destroyed in reverse
// order to bring the first one back.
FailingFlashWrites::FailingFlashWrites() : saved_(ProgramFlashSector)
{
    ProgramFlashSector = FailingProgramSector;
}

FailingFlashWrites::~FailingFlashWrites()
{
    ProgramFlashSector = saved_;
}

}   // namespace orvane_test
