// Files the host writes, and small file-system helpers.
#pragma once
#include <cstddef>

// Writes the whole file atomically: "<path>.tmp" is written and committed to
// disk, then renamed over path, then the folder is committed. On failure the
// old file is untouched; returns false.
bool PcWriteFileAtomic(const char *path, const void *data, size_t size);

// Creates the directory if it is missing (true when it exists afterwards).
bool PcMakeDir(const char *path);

// Makes path the working directory.
bool PcChangeDir(const char *path);

bool PcIsDirectory(const char *path);
bool PcPathExists(const char *path);

// Resolves path (relative to the working directory) to an absolute one whose
// folder part has no links or dots: realpath of the folder plus the file name.
// The file itself need not exist; the folder must. Returns false when the
// result would not fit in `size` bytes or the folder does not resolve.
bool PcResolveFilePath(const char *path, char *out, size_t size);
