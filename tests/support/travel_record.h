// Travel records for tests: an away record from another edition to this one,
// or this edition's own record, written as "travel.dat" in the working
// directory.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "pc_travel_io.h"

namespace orvane_test {

inline PcTravelFile TravelRecord(u8 state, u8 homeGame, u8 destGame, const std::string &homeSave,
                                 const std::string &destSave)
{
    static const char *const kIds[] = {"kestrel", "linnet", "osprey", "plover", "merlin"};
    PcTravelFile r;
    memset(&r, 0, sizeof(r));
    memcpy(r.magic, "CRTRAVL1", 8);
    r.state = state;
    r.homeGame = homeGame;
    r.destGame = destGame;
    strncpy(r.homeId, homeGame < 5 ? kIds[homeGame] : "x", sizeof(r.homeId) - 1);
    strncpy(r.destId, destGame < 5 ? kIds[destGame] : "x", sizeof(r.destId) - 1);
    strncpy(r.homeSave, homeSave.c_str(), sizeof(r.homeSave) - 1);
    strncpy(r.destSave, destSave.c_str(), sizeof(r.destSave) - 1);
    const u8 name[8] = {0xC1, 0xC2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    memcpy(r.name, name, sizeof(name));
    return r;
}

inline bool WriteTravelBytes(const void *data, size_t size, const char *path = "travel.dat")
{
    FILE *f = fopen(path, "wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

inline bool WriteTravelRecord(const PcTravelFile &r)
{
    return WriteTravelBytes(&r, sizeof(r));
}

}   // namespace orvane_test
