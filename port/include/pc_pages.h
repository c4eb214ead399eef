// Page protection of loaded images, for writing the asset pack into the
// library's own data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PcPageSpan
{
    uintptr_t start;
    uintptr_t end;
    int prot;   // PROT_* flags it had
};

// Makes every page of [addr, addr + size) readable and writable and records
// the protection each mapped stretch had. False (nothing changed) when part
// of it is not mapped or the change is refused.
bool PcPagesUnprotect(const void *addr, size_t size, std::vector<PcPageSpan> *previous);

// Gives the stretches their recorded protection back.
void PcPagesRestore(const std::vector<PcPageSpan> &previous);
