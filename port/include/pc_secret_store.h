// The per-user store of online account secrets: one file per master server
// and account in a folder only the user may enter.
#pragma once
#include <cstddef>
#include <string>

constexpr size_t kPcSecretSize = 32;

enum PcSecretStatus
{
    PC_SECRET_FOUND,     // the secret was read
    PC_SECRET_ABSENT,    // no secret is stored under the name
    PC_SECRET_REFUSED,   // the file or folder is not safe (said once on stderr)
};

// The store's folder: $XDG_DATA_HOME/orvane/accounts ($XDG_DATA_HOME an
// absolute path, else ~/.local/share). False when there is no home.
bool PcSecretFolder(char *out, size_t size);

// Reads the secret stored under name (letters, digits, '.', '_', '-', '%',
// '+', not starting with '.'). A file or folder not the user's, open to
// group or others, or a file not exactly kPcSecretSize bytes is refused
// with one stderr line saying what to do; an absent one is not reported.
PcSecretStatus PcSecretLoad(const char *name, unsigned char out[kPcSecretSize]);

// Stores the secret under name: the folder is made (0700) when missing and
// checked as above; the file is replaced atomically inside the folder with
// mode 0600, a link at the name replaced, never followed. False when it
// could not be stored: the reason (with what to do) goes to *why, or as
// one line to stderr when why is null.
bool PcSecretSave(const char *name, const unsigned char secret[kPcSecretSize], std::string *why = nullptr);

// Removes the secret stored under name (a link there too, never followed).
// True when none is left.
bool PcSecretRemove(const char *name);
