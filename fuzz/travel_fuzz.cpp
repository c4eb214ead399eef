// Fuzz target for travel.dat: the input is the record the launcher reads
// before it starts the next leg, with two games installed. A refused record
// leaves the leg as it was; an accepted one names an installed game by a
// plain id and an absolute save path, and the same leg written as a record
// again reads back the same. The game's own loader reads it too: a record
// it refuses gives no role and keeps nothing (no server to rejoin); one it
// takes keeps the server text ended inside its field. The same record made
// a visit to this run's save gives the visitor role with its home edition,
// and what the game keeps of it, written back by a save, reads back with
// every text ended inside its field, a gender of 0 or 1, editions in the
// table and at most six party members.
#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "critter/critter.h"
#include "fuzz_common.h"
#include "launcher.h"
#include "overworld/overworld.h"
#include "pc_file.h"
#include "pc_game_id.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/edition.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "travel.h"

enum
{
    RECORD_SIZE = 1212,
    STATE = 8,
    HOME_GAME = 9,
    DEST_GAME = 10,
    HOME_ID = 12,
    DEST_ID = 28,
    ID_SIZE = 16,
    HOME_SAVE = 44,
    DEST_SAVE = 304,
    SAVE_SIZE = 260,
    SERVER = 564,
    SERVER_SIZE = 32,
};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    gLauncherDir = FuzzDir();
    gLauncherStartDir = FuzzDir();
    FuzzRequire(PcMakeDir(FuzzPath("games").c_str()), "the games folder cannot be made");
    for (const char *id : {"alpha", "beta"})
        FuzzWriteFile(FuzzPath("games") + "/" + id + ".so", "", 0);
    // The save a visit names, and the memory a save by the game writes.
    FuzzWriteFile(FuzzPath("game.sav"), "", 0);
    gSaveBlock2Ptr = &gSaveBlock2Area.block;
    gSaveBlock1Ptr = &gSaveBlock1Area.block;
    gCritterStoragePtr = &gCritterStorageArea.block;
    gFlashMemoryPresent = TRUE;
    ScriptContext_Init();
    return 0;
}

// This run's edition index, as the travel table numbers the editions.
static u8 OwnGame()
{
    return strcmp(gEdition.id, "linnet") == 0 ? 1 : 0;
}

// The game's loader at boot, outside a travel leg: what it keeps shows as
// the server a run that arrived would rejoin.
static void GameReads(const u8 *data, size_t size)
{
    FuzzInDir in;
    PcSaveSetPath("game.sav");
    PcTravelShutdown();
    gPcTravelArrive = 0;
    FuzzRequire(!PcTravelBoot(), "a boot outside a travel leg installed a game");
    PcTravelFile read;
    const bool readable = PcTravelRead(&read);
    gPcTravelArrive = 1;
    const char *server = PcTravelVisitor() == -1 ? PcTravelTakeJoin() : nullptr;
    gPcTravelArrive = 0;
    if (!readable || data[HOME_GAME] >= PC_TRAVEL_EDITIONS || data[DEST_GAME] >= PC_TRAVEL_EDITIONS)
    {
        FuzzRequire(PcTravelVisitor() == -1, "a refused record gave a role");
        FuzzRequire(server == nullptr, "a refused record was kept");
        return;
    }
    FuzzRequire(size == RECORD_SIZE, "the game read a record of another size");
    // A run that is the trip's home waits for the field before it rejoins.
    char homeSave[SAVE_SIZE + 1] = {};
    memcpy(homeSave, data + HOME_SAVE, SAVE_SIZE);
    const bool home = data[HOME_GAME] == OwnGame() && PcTravelSamePath(homeSave, "game.sav");
    const char *given = (const char *)data + SERVER;
    if (PcTravelVisitor() == -1 && !home && given[0] != '\0')
    {
        FuzzRequire(server != nullptr && strnlen(server, SERVER_SIZE) < SERVER_SIZE &&
                        strncmp(server, given, SERVER_SIZE - 1) == 0,
                    "the game kept the server text unchecked");
    }
}

// The record made a visit to this run's save, loaded at boot; once the field
// takes the party (or refuses it), a save writes back what the game kept.
static void GameHostsTheVisit(const u8 *data)
{
    FuzzInDir in;
    PcSaveSetPath("game.sav");
    PcTravelShutdown();
    gPcTravelArrive = 0;
    std::vector<u8> visit(data, data + RECORD_SIZE);
    visit[STATE] = PC_TRAVEL_AWAY;
    visit[DEST_GAME] = OwnGame();
    char save[SAVE_SIZE];
    FuzzRequire(PcTravelFullPath("game.sav", save, sizeof(save)) != 0, "the save's path cannot be made");
    memset(visit.data() + DEST_SAVE, 0, SAVE_SIZE);
    memcpy(visit.data() + DEST_SAVE, save, strlen(save));
    // Only a home save that is not this one: this run hosts the visit.
    if (visit[HOME_GAME] == OwnGame())
        visit[HOME_GAME] = (u8)(OwnGame() ^ 1);
    FuzzWriteFile(FuzzPath("travel.dat"), visit.data(), visit.size());
    PcTravelBoot();
    if (visit[HOME_GAME] >= PC_TRAVEL_EDITIONS)
    {
        FuzzRequire(PcTravelVisitor() == -1, "a record naming no edition gave a role");
        return;
    }
    FuzzRequire(PcTravelVisitor() == visit[HOME_GAME], "the visit gave no visitor role");

    ZeroPlayerPartyCritters();
    gMain.callback2 = CB2_Overworld;
    PcTravelFieldUpdate();
    gMain.callback2 = nullptr;
    // Only a save after the field's turn writes the record again.
    PcTravelDelete();
    PcTravelOnSave();
    PcTravelFile r;
    FuzzRequire(PcTravelRead(&r), "the visit's record was not written back");
    FuzzRequire(memchr(r.homeId, 0, sizeof(r.homeId)) && memchr(r.destId, 0, sizeof(r.destId)) &&
                    memchr(r.homeSave, 0, sizeof(r.homeSave)) && memchr(r.destSave, 0, sizeof(r.destSave)) &&
                    memchr(r.server, 0, sizeof(r.server)) && r.name[sizeof(r.name) - 1] == EOS &&
                    r.partyCount <= 6 && r.gender <= 1,
                "the game kept a record field unchecked");
    FuzzRequire(r.homeGame == visit[HOME_GAME] && r.destGame == OwnGame(), "the game kept other editions");
    PcTravelShutdown();
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    const std::string record = FuzzPath("travel.dat");
    FuzzWriteFile(record, data, size);
    GameReads(data, size);
    if (size == RECORD_SIZE && memcmp(data, "CRTRAVL1", 8) == 0)
        GameHostsTheVisit(data);
    FuzzWriteFile(record, data, size);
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
