// Where the program and the game library live, and the game image bounds.
#pragma once
#include <cstddef>

// The running program's file ("/proc/self/exe" resolved). False on failure.
bool PcProgramPath(char *out, size_t size);

// The file of the loaded module (program or library) holding addr.
bool PcModulePathOf(const void *addr, char *out, size_t size);

// Start and end of the game image in memory (the module holding this code),
// from its first header byte to the end of its zero-filled data.
const unsigned char *PcImageStart(void);
const unsigned char *PcImageEnd(void);

// The longest path, with its terminator, that the asset pack and the
// launcher keep; a longer one is refused, never cut.
enum
{
    PC_MAX_PATH = 260,
};
