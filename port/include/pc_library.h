// Loading shared libraries and finding their symbols.
#pragma once

struct PcLibrary;

// Loads the library at path with every symbol bound now, its symbols kept
// to itself. Null when it does not load (PcLibraryError says why).
PcLibrary *PcLibraryOpen(const char *path);

// The address of the named symbol, or null.
void *PcLibrarySymbol(PcLibrary *library, const char *name);

// Unloads it (nothing for null).
void PcLibraryClose(PcLibrary *library);

// Why the last load or look-up failed ("" when nothing is known).
const char *PcLibraryError(void);
