// The legality export: the game's rules data as one JSON document, for the
// online servers' checks of traded creatures.
#pragma once
#include <string>

#include "vnt/types.h"

// Writes the export to path through the atomic replace; 0 on success, 1 with
// one line on stderr when it cannot be written (no partial file is left).
int PcDumpLegality(const char *path);

// The document as text (what PcDumpLegality writes).
std::string LegalityDocument(void);
// Game text up to its 0xFF end, as a quoted JSON string (at most `size`
// bytes read).
void Name(std::string *out, const u8 *text, size_t size);
