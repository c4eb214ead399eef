// The system's cryptographically secure random source.
#pragma once
#include <cstddef>

// Fills out with size random bytes; false when the source failed.
bool PcSecureRandom(void *out, size_t size);
