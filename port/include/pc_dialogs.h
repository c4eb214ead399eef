// The open-file dialog: zenity, else kdialog, whichever is on PATH, run
// directly (no shell).
#pragma once
#include <cstddef>

struct PcFileFilter
{
    const char *label;     // "Vantor ROM (*.vnt)"
    const char *pattern;   // "*.vnt"
};

// Shows the dialog with `path` (the previous choice, or empty) filled in and
// puts the chosen file there. False on Cancel, when no dialog program is
// available, or when the chosen path does not fit in `size` bytes (a cut path
// would name another file).
bool PcOpenFileDialog(const char *title, const PcFileFilter *filters, int count, char *path,
                      size_t size);
