// Save-test helpers.
#include "save_support.h"

#include <random>

#include "critter.h"
#include "overworld.h"
#include "save.h"

namespace orvane_test {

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
    gPlayerPartyCount = (u8)(seed % 7);
}

std::vector<u8> SaveRecordBytes()
{
    std::vector<u8> out;
    auto add = [&](const void *p, size_t n) { out.insert(out.end(), (const u8 *)p, (const u8 *)p + n); };
    add(gSaveBlock2Ptr, sizeof(SaveBlock2));
    add(gSaveBlock1Ptr, sizeof(SaveBlock1));
    add(gCritterStoragePtr, sizeof(CritterStorage));
    return out;
}

}  // namespace orvane_test
