// Compressed graphics loading. Placeholder until the loaders land: the
// shared scratch buffer.
#include "system/decompress.h"

alignas(4) u8 gDecompressionBuffer[DECOMPRESSION_BUFFER_SIZE];
