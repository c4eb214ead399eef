// Compressed graphics loading: the shared scratch buffer.
#pragma once
#include "vnt/types.h"

#define DECOMPRESSION_BUFFER_SIZE 0x4000

// The plain loaders' buffer; the hall-of-fame save uses it too.
extern u8 gDecompressionBuffer[DECOMPRESSION_BUFFER_SIZE];
