// Files the host writes and reads, and small file-system helpers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes the whole file atomically: "<target>.tmp" is created afresh beside
// the target (a link's target: the link stays a link; a planted "<name>.tmp"
// is removed, never followed), committed to disk, renamed over the target,
// then the folder is committed. A target that exists and is not a regular
// file is refused. On failure the old file is untouched; returns false with
// errno set.
bool PcWriteFileAtomic(const char *path, const void *data, size_t size);
// The same, the new file created with the given permission bits (0600 for a
// file only its user may read).
bool PcWriteFileAtomicMode(const char *path, const void *data, size_t size, unsigned mode);

// Narrows a regular file of the user's (a link's target) to mode 0600; true
// when it is closed to others afterwards.
bool PcRestrictToUser(const char *path);

// Opens a regular file for appending, creating it (0644) when missing; a
// link or anything but a regular file is refused. Null on failure.
FILE *PcOpenAppend(const char *path);

// Deletes a file (false when it could not be deleted; a missing file too).
bool PcRemoveFile(const char *path);
// Renames a file, replacing the target.
bool PcRenameFile(const char *from, const char *to);

// The error of a file that is not a regular file (a FIFO, device, folder).
#define PC_FILE_NOT_REGULAR (-1)

// Opens a regular file for reading (close-on-exec) and gives its size. The
// open never blocks and anything but a regular file is refused. Null on
// failure, with *error set to the error number or PC_FILE_NOT_REGULAR.
FILE *PcOpenRead(const char *path, uint64_t *size, int *error);

// Reads the whole file; one larger than `limit` bytes is refused (EFBIG).
// False with *error set on failure (the vector is then empty).
bool PcReadFile(const char *path, size_t limit, std::vector<unsigned char> *out, int *error);

// The text of an error number from these functions.
const char *PcFileErrorText(int error);

// Creates the directory if it is missing (true when it exists afterwards).
bool PcMakeDir(const char *path);

// Creates a new, empty folder "<prefix>-XXXXXX" in $TMPDIR, else /tmp, only
// this user may enter.
bool PcMakeTempDir(const char *prefix, std::string *out);

// Makes path the working directory.
bool PcChangeDir(const char *path);

// The working directory; false when it does not fit in `size` bytes.
bool PcWorkingDir(char *out, size_t size);

bool PcIsDirectory(const char *path);
bool PcPathExists(const char *path);
// The path names a regular file (after links).
bool PcIsRegularFile(const char *path);

// The names in a folder (without "." and ".."), in the listing's order.
// False when the folder cannot be read.
bool PcListFolder(const char *path, std::vector<std::string> *names);

// Resolves path (relative to the working directory) to an absolute one whose
// folder part has no links or dots: realpath of the folder plus the file name.
// The file itself need not exist; the folder must. Returns false when the
// result would not fit in `size` bytes or the folder does not resolve.
bool PcResolveFilePath(const char *path, char *out, size_t size);

// The same, with links followed to their final target (which need not
// exist): the file a write through path changes.
bool PcResolveLinkedPath(const char *path, char *out, size_t size);
