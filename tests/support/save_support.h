// Save-test helpers: a whole live game state drawn from a seed, and the
// bytes of the three save records.
#pragma once
#include <vector>

#include "vnt/types.h"

namespace orvane_test {

// Fills the records behind the save-block pointers, the party, the party
// count and the live objects with bytes drawn from `seed`.
void FillSaveState(u32 seed);

// The bytes of SaveBlock2, SaveBlock1 and the boxed storage, in that order.
std::vector<u8> SaveRecordBytes();

}   // namespace orvane_test

namespace orvane_test {

// While one lives, every flash sector write fails.
class FailingFlashWrites
{
public:
    FailingFlashWrites();
    ~FailingFlashWrites();
    FailingFlashWrites(const FailingFlashWrites &) = delete;
    FailingFlashWrites &operator=(const FailingFlashWrites &) = delete;

private:
    u16 (*saved_)(u16, const void *);
};

}   // namespace orvane_test
