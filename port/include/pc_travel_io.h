// The travel record "travel.dat" and the file services travel needs.
#pragma once
#include <cstddef>

#include "vnt/types.h"

enum
{
    PC_TRAVEL_AWAY = 0,
    PC_TRAVEL_RETURNING = 1,
    PC_TRAVEL_FILE_SIZE = 1212,
    PC_TRAVEL_ID_SIZE = 16,
    PC_TRAVEL_PATH_SIZE = 260,
    PC_TRAVEL_SERVER_SIZE = 32,
    PC_TRAVEL_PARTY_SIZE = 6,
    PC_TRAVEL_CRITTER_SIZE = 100,
};

// The record written by a departing game and read by the launcher and by the
// game that boots for the leg. Integers little-endian.
struct PcTravelFile
{
    char magic[8];            // "CRTRAVL1"
    u8 state;                 // PC_TRAVEL_AWAY or PC_TRAVEL_RETURNING
    u8 homeGame;              // edition index of the traveller's own game
    u8 destGame;              // edition index of the destination
    u8 gender;
    char homeId[PC_TRAVEL_ID_SIZE];
    char destId[PC_TRAVEL_ID_SIZE];
    char homeSave[PC_TRAVEL_PATH_SIZE];   // absolute path of the home save
    char destSave[PC_TRAVEL_PATH_SIZE];   // absolute path of the visit save
    char server[PC_TRAVEL_SERVER_SIZE];   // game server to rejoin
    u8 name[8];               // game text
    u8 otId[4];
    u8 partyCount;
    u8 pad[3];
    u8 party[PC_TRAVEL_PARTY_SIZE][PC_TRAVEL_CRITTER_SIZE];
};
static_assert(sizeof(PcTravelFile) == PC_TRAVEL_FILE_SIZE);
static_assert(offsetof(PcTravelFile, state) == 8);
static_assert(offsetof(PcTravelFile, homeGame) == 9);
static_assert(offsetof(PcTravelFile, destGame) == 10);
static_assert(offsetof(PcTravelFile, gender) == 11);
static_assert(offsetof(PcTravelFile, homeId) == 12);
static_assert(offsetof(PcTravelFile, destId) == 28);
static_assert(offsetof(PcTravelFile, homeSave) == 44);
static_assert(offsetof(PcTravelFile, destSave) == 304);
static_assert(offsetof(PcTravelFile, server) == 564);
static_assert(offsetof(PcTravelFile, name) == 596);
static_assert(offsetof(PcTravelFile, otId) == 604);
static_assert(offsetof(PcTravelFile, partyCount) == 608);
static_assert(offsetof(PcTravelFile, pad) == 609);
static_assert(offsetof(PcTravelFile, party) == 612);

extern const char kPcTravelMagic[8];

// Writes the record to "travel.dat" in the working directory through the
// atomic replace; false leaves an existing file untouched.
bool PcTravelWrite(const PcTravelFile *record);
// Reads "travel.dat": true only for a regular file of exactly the record's
// size that begins with the magic. *record is changed only on success.
bool PcTravelRead(PcTravelFile *record);
void PcTravelDelete(void);
// The absolute form of path (its folder resolved, links followed); its length,
// or 0 with an empty text when it cannot be made or does not fit.
size_t PcTravelFullPath(const char *path, char *out, size_t size);
// Whether both paths name one file: their resolved real paths, compared
// exactly (file names are case-sensitive here). False when either cannot be
// resolved.
bool PcTravelSamePath(const char *a, const char *b);
// Whether an edition is installed: "<program folder>/games/<id>.so" and
// "<program folder>/<id>.crtr" both exist. Only plain ids are looked up.
bool PcTravelGameInstalled(const char *id);
