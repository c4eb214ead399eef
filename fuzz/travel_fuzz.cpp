// Fuzz target for travel.dat: the input is the record the launcher reads
// before it starts the next leg, with two games installed. A refused record
// leaves the leg as it was; an accepted one names an installed game by a
// plain id and an absolute save path, and the same leg written as a record
// again reads back the same. The game's own loader reads it too: a record
// it refuses gives no role and changes nothing; one it takes has every text
// ended inside its field and at most six party members.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "launcher.h"
#include "pc_file.h"
#include "pc_game_id.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "travel.h"

enum
{
    RECORD_SIZE = 1212,
    STATE = 8,
    HOME_ID = 12,
    DEST_ID = 28,
    ID_SIZE = 16,
    HOME_SAVE = 44,
    DEST_SAVE = 304,
    SAVE_SIZE = 260,
};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    gLauncherDir = FuzzDir();
    gLauncherStartDir = FuzzDir();
    FuzzRequire(PcMakeDir(FuzzPath("games").c_str()), "the games folder cannot be made");
    for (const char *id : {"alpha", "beta"})
        FuzzWriteFile(FuzzPath("games") + "/" + id + ".so", "", 0);
    return 0;
}

// The game's loader at boot, outside a travel leg.
static void GameReads(size_t size)
{
    FuzzInDir in;
    PcSaveSetPath("game.sav");
    PcTravelShutdown();
    gPcTravelArrive = 0;
    PcTravelFile before = PcTravelRecordForTest();
    FuzzRequire(!PcTravelBoot(), "a boot outside a travel leg installed a game");
    PcTravelFile read;
    if (!PcTravelRead(&read))
    {
        FuzzRequire(PcTravelVisitor() == -1, "a refused record gave a role");
        FuzzRequire(memcmp(&before, &PcTravelRecordForTest(), sizeof(before)) == 0, "a refused record changed the state");
        return;
    }
    FuzzRequire(size == RECORD_SIZE, "the game read a record of another size");
    const PcTravelFile &r = PcTravelRecordForTest();
    if (PcTravelVisitor() >= 0 || r.magic[0] != 0)
    {
        FuzzRequire(memchr(r.homeSave, 0, sizeof(r.homeSave)) && memchr(r.destSave, 0, sizeof(r.destSave)) &&
                        memchr(r.server, 0, sizeof(r.server)) && r.partyCount <= 6 && r.gender <= 1,
                    "the game kept a record field unchecked");
        FuzzRequire(r.homeGame <= 4 && r.destGame <= 4, "the game kept an edition index past the table");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    const std::string record = FuzzPath("travel.dat");
    FuzzWriteFile(record, data, size);
    GameReads(size);
    TravelLeg leg{"kept", "/kept.sav"};
    if (!ReadTravelLeg(record.c_str(), &leg))
    {
        FuzzRequire(leg.id == "kept" && leg.save == "/kept.sav", "a refused record changed the leg");
        return 0;
    }
    FuzzRequire(size == RECORD_SIZE, "a record of another size is read");
    FuzzRequire(PcIsPlainGameId(leg.id.c_str()) && (leg.id == "alpha" || leg.id == "beta"),
                "the leg names a game that is not installed");
    FuzzRequire(!leg.save.empty() && leg.save[0] == '/' && leg.save.size() < SAVE_SIZE &&
                    leg.save.find('\0') == std::string::npos,
                "the leg's save path is not an absolute path of the record");

    std::vector<u8> again(RECORD_SIZE, 0);
    memcpy(again.data(), "CRTRAVL1", 8);
    const bool home = data[STATE] == 1;
    again[STATE] = data[STATE];
    memcpy(again.data() + (home ? HOME_ID : DEST_ID), leg.id.data(), leg.id.size());
    memcpy(again.data() + (home ? HOME_SAVE : DEST_SAVE), leg.save.data(), leg.save.size());
    FuzzWriteFile(record, again.data(), again.size());
    TravelLeg back;
    FuzzRequire(ReadTravelLeg(record.c_str(), &back) && back.id == leg.id && back.save == leg.save,
                "the leg written again reads back as another");
    return 0;
}
