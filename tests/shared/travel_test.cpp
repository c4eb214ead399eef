// Travel between editions: the role a travel record gives this run, the boot
// of a travel leg, the party hand-over on the field, and departures.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "critter/critterdex.h"
#include "item/item.h"
#include "critter/critter_info.h"
#include "field/event_objects.h"
#include "gfx/palette.h"
#include "installed_editions.h"
#include "pc_addr.h"
#include "online_server.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "pc_host.h"
#include "pc_net.h"
#include "pc_options.h"
#include "pc_rom_pack.h"
#include "pc_save_file.h"
#include "pc_settings.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "temp_dir.h"
#include "test_support.h"
#include "travel.h"
#include "travel_record.h"

namespace {

using orvane_test::TravelRecord;
using orvane_test::WriteTravelRecord;

// Two neighbouring species keep the incoming and the local party apart in the checks. SetUp maps
// them to critterdex numbers 7 and 8, so a dex flag also tells which of the two was indexed.
constexpr u16 kSpecies = 25;
constexpr u16 kOtherSpecies = 26;

// Builds a party record that the hand-over accepts unless a test spoils it. The personality is set
// before the box is encrypted, and species and the egg mark go in through SetCritterData
// afterwards. For species 25 the personality is 0x1234 + 25 = 0x124D.
Critter MakeCritter(u16 species, u8 level, bool egg = false)
{
    Critter c;
    ZeroCritterData(&c);
    c.box.personality = 0x1234u + species;   // zero data, checksum 0: a sound empty record
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    if (egg)
    {
        u8 one = 1;
        SetCritterData(&c, CRITTER_FIELD_IS_EGG, &one);
    }
    // The level is written straight into the record with no range check, so tests can also make
    // records of level 0 or 101.
    c.level = level;
    return c;
}

// Tells whether a save has reached the flash since it was last filled with 0xFF, the erased value.
// Tests that need a second answer must fill it again first, or the earlier save still counts.
bool FlashWritten()
{
    for (u8 b : gPcFlash)
        if (b != 0xFF)
            return true;
    return false;
}

// Gives each test its own folder, an erased flash, an empty party and an idle field. The travel
// state and the game state are globals, so both SetUp and TearDown reset them.
class Travel : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the save path is set and before any record is written: "game.sav" and
        // "travel.dat" are relative names and would otherwise land in the folder of the test
        // program.
        work_.Enter();
        PcTravelShutdown();
        gPcTravelArrive = 0;
        quit_requested = 0;
        launcher_exit_code = 0;
        // The block pointers are set first because the lines below reach the critterdex and the
        // seen flags through them.
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        gCritterStoragePtr = &gCritterStorage;
        SetBagPocketsPointers();
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        CheckForFlashMemory();
        Save_ResetSaveCounters();
        ASSERT_EQ(PcSaveSetPath("game.sav"), 1);
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        // No creature seen or caught yet.
        memset(&gSaveBlock2Ptr->critterdex, 0, sizeof(gSaveBlock2Ptr->critterdex));
        memset(gSaveBlock1Ptr->seen1, 0, sizeof(gSaveBlock1Ptr->seen1));
        memset(gSaveBlock1Ptr->seen2, 0, sizeof(gSaveBlock1Ptr->seen2));
        // From here to the overworld callback the field is made idle: no quest log, no fade,
        // controls free, no script. The hand-over waits on each of these, so a test that calls
        // PcTravelFieldUpdate relies on them.
        gQuestLogState = 0;
        gPaletteFade.active = 0;
        UnlockPlayerFieldControls();
        ScriptContext_Stop();
        gMain.callback2 = CB2_Overworld;
        // The table is indexed by species minus one, so species 25 sits in entry 24.
        sSpeciesToNationalCritterdexNum[kSpecies - 1] = 7;
        sSpeciesToNationalCritterdexNum[kOtherSpecies - 1] = 8;
    }
    void TearDown() override
    {
        PcTravelShutdown();
        gPcTravelArrive = 0;
        quit_requested = 0;
        launcher_exit_code = 0;
        gMain.callback2 = nullptr;
        PcSaveSetPath(nullptr);
    }

    std::string Save() const { return PcSaveGetPath(); }

    // A visitor's record for this run with the party given.
    PcTravelFile VisitorRecord(const std::vector<Critter> &party)
    {
        // Edition 2 is the home and edition 0, this build, the destination. The destination save
        // is this run's own path; with any other path the record would give no visitor role.
        PcTravelFile r = TravelRecord(PC_TRAVEL_AWAY, 2, 0, "/far/home.sav", Save());
        // The count is stored as given, while the loop below copies at most the six records the
        // file has room for.
        r.partyCount = (u8)party.size();
        for (size_t i = 0; i < party.size() && i < 6; i++)
            memcpy(r.party[i], &party[i], sizeof(Critter));
        memcpy(r.otId, "\x11\x22\x33\x44", 4);
        strcpy(r.server, "Far Server");
        return r;
    }

    orvane_test::TempDir work_;
};

// --- Roles ---

TEST_F(Travel, TheRecordGivesARoleOnlyForThisEditionAndThisSave)
{
    ASSERT_EQ(symlink(Save().c_str(), work_.file("link.sav").c_str()), 0);
    struct Case
    {
        const char *what;
        std::vector<u8> bytes;
        int visitor;   // PcTravelVisitor afterwards
        bool pending;  // a hand-over is due (home or visitor)
    };
    // Cuts or pads a record to an exact file length. A size of 1211 drops the last byte, and 1213
    // adds one zero byte after the full 1212.
    auto bytes = [](const PcTravelFile &r, size_t size) {
        std::vector<u8> v(size, 0);
        memcpy(v.data(), &r, std::min(size, sizeof(r)));
        return v;
    };
    // The home path names the save through the symbolic link, so a role is found only if the paths
    // are compared after links are resolved, not as plain text.
    PcTravelFile home = TravelRecord(PC_TRAVEL_AWAY, 0, 2, work_.file("link.sav"), "/v.sav");
    PcTravelFile visitor = TravelRecord(PC_TRAVEL_AWAY, 2, 0, "/far.sav", Save());
    PcTravelFile otherSave = TravelRecord(PC_TRAVEL_AWAY, 0, 2, work_.file("other.sav"), "/v.sav");
    // Edition and save still match this run as the destination. Only the state differs: a
    // returning record is meant for the home side, so the host gets no role from it.
    PcTravelFile returning = visitor;
    returning.state = PC_TRAVEL_RETURNING;
    PcTravelFile badMagic = home;
    badMagic.magic[7] = '2';
    PcTravelFile index9 = home;
    index9.destGame = 9;
    PcTravelFile cutSave = home;
    memset(cutSave.homeSave, 'a', sizeof(cutSave.homeSave));   // no NUL inside the field
    const Case cases[] = {
        {"home, through a link", bytes(home, 1212), -1, true},
        {"visitor", bytes(visitor, 1212), 2, true},
        {"another save", bytes(otherSave, 1212), -1, false},
        {"a returning record for a visitor", bytes(returning, 1212), -1, false},
        {"bad magic", bytes(badMagic, 1212), -1, false},
        {"1211 bytes", bytes(home, 1211), -1, false},
        {"1213 bytes", bytes(home, 1213), -1, false},
        {"an edition index of 9", bytes(index9, 1212), -1, false},
        {"a save path without an end", bytes(cutSave, 1212), -1, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Drops the role of the previous case, which would otherwise still be in force when a bad
        // record gives none.
        PcTravelShutdown();
        ASSERT_TRUE(orvane_test::WriteTravelBytes(c.bytes.data(), c.bytes.size()));
        // Boot returns false in all nine cases because gPcTravelArrive is 0, yet it still reads
        // the record and sets the role.
        EXPECT_FALSE(PcTravelBoot());   // not a travel leg: the title follows
        EXPECT_EQ(PcTravelVisitor(), c.visitor);
        // Only a run with a role hands a party over.
        gPlayerPartyCount = 0;
        ZeroPlayerPartyCritters();
        // A hand-over ends in a save, so the flash shows whether one was due. This is how the home
        // role is seen at all, since PcTravelVisitor gives -1 both for home and for no role.
        PcTravelFieldUpdate();
        EXPECT_EQ(FlashWritten(), c.pending);
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        Save_ResetSaveCounters();
    }
}

TEST_F(Travel, TheRecordWithoutAFileGivesNoRole)
{
    EXPECT_FALSE(PcTravelBoot());
    EXPECT_EQ(PcTravelVisitor(), -1);
}

// --- Boot ---

TEST_F(Travel, ANewVisitorStartsANewGameAsTheTravellerAndArrivesAtTheVisitorsPlace)
{
    PcTravelFile r = VisitorRecord({});
    // 3 is binary 11, so the low bit gives gender 1.
    r.gender = 3;   // only the low bit counts
    memset(r.name, 0xC5, sizeof(r.name));   // no end inside the name
    ASSERT_TRUE(WriteTravelRecord(r));
    // The travel option together with save status 0 leads to a new game. The next test sets status
    // 1 and gets the saved game instead.
    gPcTravelArrive = 1;
    gSaveFileStatus = 0;
    memset(gSaveBlock1Ptr->rivalName, 0x5A, sizeof(gSaveBlock1Ptr->rivalName));
    ASSERT_TRUE(PcTravelBoot());
    EXPECT_EQ(gMain.callback2, CB2_NewGame);
    EXPECT_EQ(gSaveBlock2Ptr->playerGender, 1);
    // The eight name bytes in the record are all 0xC5. Seven are kept and the eighth becomes 0xFF,
    // the end mark.
    const u8 name[8] = {0xC5, 0xC5, 0xC5, 0xC5, 0xC5, 0xC5, 0xC5, 0xFF};
    EXPECT_EQ(memcmp(gSaveBlock2Ptr->playerName, name, 8), 0);
    EXPECT_NE(gSaveBlock1Ptr->rivalName[0], 0x5A);   // the default name choice

    // The second half of the arrival: Boot sets gender and names, and this call sets the trainer
    // id and the location. It answers true once after a Boot that chose a new game.
    ASSERT_TRUE(PcTravelNewGame());
    EXPECT_EQ(memcmp(gSaveBlock2Ptr->playerTrainerId, "\x11\x22\x33\x44", 4), 0);
    EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, 3);
    EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, 0);
    EXPECT_EQ(gSaveBlock1Ptr->location.x, 6);
    EXPECT_EQ(gSaveBlock1Ptr->location.y, 8);
    EXPECT_FALSE(PcTravelNewGame());   // only the one new game
}

TEST_F(Travel, AVisitSaveContinuesAndWithoutTheTravelOptionTheTitleFollows)
{
    ASSERT_TRUE(WriteTravelRecord(VisitorRecord({})));
    gPcTravelArrive = 1;
    gSaveFileStatus = 1;
    ASSERT_TRUE(PcTravelBoot());
    EXPECT_EQ(gMain.callback2, CB2_ContinueSavedGame);
    EXPECT_FALSE(PcTravelNewGame());

    // Shutdown clears the role in memory but leaves the record on disk, so the second Boot reads
    // it again and finds visitor 2.
    PcTravelShutdown();
    gPcTravelArrive = 0;
    gMain.callback2 = nullptr;
    gSaveFileStatus = 0;
    EXPECT_FALSE(PcTravelBoot());
    EXPECT_EQ(gMain.callback2, nullptr);
    EXPECT_EQ(PcTravelVisitor(), 2);   // the role holds all the same
}

// --- Hand-over ---

TEST_F(Travel, TheHandOverWaitsForAnIdleFieldThenTakesThePartyAndSaves)
{
    // The egg has the species with dex number 8, so a hand-over that indexed eggs would show up as
    // a seen flag on 8.
    Critter egg = MakeCritter(kOtherSpecies, 5, true);
    ASSERT_TRUE(WriteTravelRecord(VisitorRecord({MakeCritter(kSpecies, 12), egg})));
    gPlayerParty[0] = MakeCritter(kOtherSpecies, 40);   // the local party goes
    gPlayerPartyCount = 1;
    EXPECT_FALSE(PcTravelBoot());
    ASSERT_EQ(PcTravelVisitor(), 2);

    // Each entry turns one blocker on and off again. Only one is active at a time, so every
    // condition is shown to hold back the hand-over by itself.
    struct Wait
    {
        const char *what;
        void (*set)(bool on);
    };
    const Wait waits[] = {
        {"field hidden", [](bool on) { gMain.callback2 = on ? nullptr : CB2_Overworld; }},
        {"controls locked", [](bool on) { on ? LockPlayerFieldControls() : UnlockPlayerFieldControls(); }},
        {"a fade", [](bool on) { gPaletteFade.active = on; }},
        {"a script", [](bool on) { 
             if (on)
             {
                 ScriptContext_Enable();
                 UnlockPlayerFieldControls();   // the script alone holds the hand-over
             }
             else
             {
                 ScriptContext_Stop();
             }
         }},
        {"the quest log", [](bool on) { gQuestLogState = on ? 2 : 0; }},
    };
    for (const Wait &w : waits)
    {
        SCOPED_TRACE(w.what);
        w.set(true);
        PcTravelFieldUpdate();
        EXPECT_FALSE(FlashWritten());
        // Slot 0 still holds the local species, so waiting leaves the party alone as well as the
        // flash.
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), kOtherSpecies);
        w.set(false);
    }
    ASSERT_FALSE(ScriptContext_IsEnabled());

    EXPECT_EQ(PcTravelTakeJoin(), nullptr);   // not a travel leg
    PcTravelFieldUpdate();
    EXPECT_TRUE(FlashWritten());
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), kSpecies);
    EXPECT_TRUE(FlagGet(0x828));
    // Species 25 has dex number 7; taking it over marks it both seen and caught.
    EXPECT_TRUE(GetSetCritterdexFlag(7, FLAG_GET_CAUGHT));
    EXPECT_TRUE(GetSetCritterdexFlag(7, FLAG_GET_SEEN));
    EXPECT_FALSE(GetSetCritterdexFlag(8, FLAG_GET_SEEN));   // the egg is not indexed
    EXPECT_TRUE(std::filesystem::exists("travel.dat"));      // a visitor keeps it

    // After the hand-over every save writes the party into the record.
    gPlayerParty[1] = MakeCritter(kOtherSpecies, 41);
    // The local party changed after the hand-over, so the record must follow it: slot 1 now holds
    // the level 41 creature in place of the egg.
    PcTravelOnSave();
    PcTravelFile back;
    ASSERT_TRUE(PcTravelRead(&back));
    EXPECT_EQ(back.partyCount, 2);
    EXPECT_EQ(memcmp(back.party[1], &gPlayerParty[1], 100), 0);
}

TEST_F(Travel, TheHomeHandOverDeletesTheRecordAndTheJoinComesOnceAfterIt)
{
    // This run is the home side: edition 0 is the home and the home save is this run's path. The
    // returning state brings the party back.
    PcTravelFile r = TravelRecord(PC_TRAVEL_RETURNING, 0, 2, Save(), "/v.sav");
    Critter c = MakeCritter(kSpecies, 30);
    memcpy(r.party[0], &c, sizeof(c));
    r.partyCount = 1;
    strcpy(r.server, "Home Server");
    ASSERT_TRUE(WriteTravelRecord(r));
    gPcTravelArrive = 1;
    gSaveFileStatus = 1;
    ASSERT_TRUE(PcTravelBoot());
    // Boot left the callback at CB2_ContinueSavedGame. The hand-over runs only under
    // CB2_Overworld, so the test enters the field by hand.
    gMain.callback2 = CB2_Overworld;
    EXPECT_EQ(PcTravelTakeJoin(), nullptr);   // before the hand-over
    PcTravelFieldUpdate();
    EXPECT_TRUE(FlashWritten());
    EXPECT_FALSE(std::filesystem::exists("travel.dat"));
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), kSpecies);
    // The server name is released once the party is taken and saved. Asking for it consumes it, so
    // the next call gives null.
    const char *join = PcTravelTakeJoin();
    ASSERT_NE(join, nullptr);
    EXPECT_STREQ(join, "Home Server");
    EXPECT_EQ(PcTravelTakeJoin(), nullptr);
}

TEST_F(Travel, ABadPartyRecordTakesNothingSavesNothingAndKeepsTheRecord)
{
    Critter bad = MakeCritter(kSpecies, 12);
    // Flipping one bit of the checksum makes it disagree with data that is otherwise unchanged.
    bad.box.checksum ^= 1;
    struct Case
    {
        const char *what;
        Critter second;
    };
    // Each bad creature goes in the second slot behind a sound one. Nothing may be taken, not even
    // the first, so the whole party must be checked before any slot is copied.
    const Case cases[] = {
        {"a bad checksum", bad},
        {"level 0", MakeCritter(kSpecies, 0)},
        {"level 101", MakeCritter(kSpecies, 101)},
        {"no species", MakeCritter(0, 10)},
        {"species 413", MakeCritter(SPECIES_EGG + 1, 10)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        PcTravelShutdown();
        PcTravelFile r = VisitorRecord({MakeCritter(kSpecies, 12), c.second});
        r.partyCount = 200;   // reads as six; the bad record is among them
        ASSERT_TRUE(WriteTravelRecord(r));
        gPlayerParty[0] = MakeCritter(kOtherSpecies, 40);
        gPlayerPartyCount = 1;
        EXPECT_FALSE(PcTravelBoot());
        PcTravelFieldUpdate();
        EXPECT_FALSE(FlashWritten());
        EXPECT_EQ(gPlayerPartyCount, 1);
        // The local party survives a refused hand-over, and the record stays on disk.
        EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), kOtherSpecies);
        EXPECT_TRUE(std::filesystem::exists("travel.dat"));
    }
    EXPECT_TRUE(IsReceivedCritterValid(&cases[0].second) == FALSE);
    Critter egg = MakeCritter(kSpecies, 5, true);
    EXPECT_TRUE(IsReceivedCritterValid(&egg));
    // Species 411 at level 100 is accepted, while species 413 and level 101 are refused in the
    // cases above.
    Critter top = MakeCritter(411, 100);
    EXPECT_TRUE(IsReceivedCritterValid(&top));
}

// --- Departure ---

class Depart : public Travel
{
protected:
    void SetUp() override
    {
        // The base goes first: it enters the temporary folder and sets the save block pointers
        // used below.
        Travel::SetUp();
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        server_.WriteOnlineIni();
        const u8 name[8] = {0xBB, 0xBC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        PcNetBeginRegister(name);
        // Registering only starts here and finishes while the server is pumped. The server list is
        // checked after the operation is no longer pending.
        ASSERT_TRUE(server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }));
        ASSERT_EQ(PcNetServerCount(), 2);
        ASSERT_EQ(PcNetServerRegion(0), 0);
        ASSERT_EQ(PcNetServerRegion(1), 1);
        const u8 player[8] = {0xC1, 0xC2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        memcpy(gSaveBlock2Ptr->playerName, player, 8);
        memcpy(gSaveBlock2Ptr->playerTrainerId, "\x01\x02\x03\x04", 4);
        gSaveBlock2Ptr->playerGender = 1;
        gPlayerParty[0] = MakeCritter(kSpecies, 20);
        gPlayerPartyCount = 1;
    }
    void TearDown() override
    {
        // The connection closes before the base clears the travel state and the save path.
        PcNetShutdown();
        Travel::TearDown();
    }
    orvane_test::OnlineServer server_;
};

TEST_F(Depart, AnOutboundLegWritesTheRecordSavesAndEndsWith77)
{
    // A false result ends the test body here, so the checks below run only where the named
    // editions are set up beside the program.
    if (!orvane_test::RunBesideEditions({"plover", "merlin"}))
        return;
    ASSERT_TRUE(PcTravelDepart(1));
    // A departure does not switch editions itself. It asks the game to quit and leaves exit code
    // 77 for whatever started it.
    EXPECT_EQ(quit_requested, 1);
    EXPECT_EQ(launcher_exit_code, 77);
    EXPECT_TRUE(FlashWritten());
    PcTravelFile r;
    ASSERT_TRUE(PcTravelRead(&r));
    EXPECT_EQ(r.state, PC_TRAVEL_AWAY);
    EXPECT_EQ(r.homeGame, 0);
    EXPECT_EQ(r.destGame, 3);   // the first installed edition of the region
    EXPECT_EQ(r.gender, 1);
    EXPECT_STREQ(r.homeId, "kestrel");
    EXPECT_STREQ(r.destId, "plover");
    EXPECT_STREQ(r.homeSave, Save().c_str());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // The visit save lies in the working folder and is named from the home and destination ids:
    // kestrel and plover give kestrel_visit_plover.sav.
    EXPECT_EQ(std::string(r.destSave), std::string(cwd) + "/kestrel_visit_plover.sav");
    EXPECT_STREQ(r.server, PcNetServerName(1));
    EXPECT_EQ(memcmp(r.name, gSaveBlock2Ptr->playerName, 8), 0);
    EXPECT_EQ(memcmp(r.otId, "\x01\x02\x03\x04", 4), 0);
    EXPECT_EQ(r.partyCount, 1);
    EXPECT_EQ(memcmp(r.party[0], &gPlayerParty[0], 100), 0);
    EXPECT_FALSE(PcNetConnected());
}

TEST_F(Depart, ALegThatCannotStartWritesNothing)
{
    if (!orvane_test::RunBesideEditions({"plover"}))
        return;
    std::string longDir = work_.path();
    // The folder path grows to at least 230 characters. "/kestrel_visit_plover.sav" adds 25, so
    // the visit path has 255 or more before its closing NUL.
    while (longDir.size() < 230)
        longDir += "/dddddddddddddddddddd";
    struct Case
    {
        const char *what;
        int server;
        const char *workDir;   // null: stay
        bool saved;
    };
    const Case cases[] = {
        {"region 0", 0, nullptr, false},
        {"no such server", 5, nullptr, false},
        {"a working folder too long for the visit path", 1, longDir.c_str(), false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.workDir != nullptr)
        {
            std::filesystem::create_directories(c.workDir);
            std::filesystem::current_path(c.workDir);
        }
        EXPECT_FALSE(PcTravelDepart(c.server));
        EXPECT_FALSE(std::filesystem::exists("travel.dat"));
        // All three refusals come before the save, so neither the flash nor the record is touched.
        EXPECT_EQ(FlashWritten(), c.saved);
        EXPECT_EQ(quit_requested, 0);
        // Goes back to the work folder, so the next case looks for travel.dat in the right place.
        std::filesystem::current_path(work_.path());
    }
    // Server 1 would be a valid target, but with the games folder gone there is no edition to
    // travel to.
    std::filesystem::remove_all(std::filesystem::path(orvane_test::SelfPath()).parent_path() / "games");
    EXPECT_FALSE(PcTravelDepart(1));   // nothing installed in region 1
    EXPECT_FALSE(FlashWritten());
}

TEST_F(Depart, AFailedWriteComesAfterTheSaveAndTheGameGoesOn)
{
    if (!orvane_test::RunBesideEditions({"osprey"}))
        return;
    // A directory under the record's name makes the write fail. The save has already happened by
    // then, so the flash is written although the departure returns false and no quit is requested.
    std::filesystem::create_directory("travel.dat");   // cannot be replaced
    EXPECT_FALSE(PcTravelDepart(1));
    EXPECT_TRUE(FlashWritten());
    EXPECT_EQ(quit_requested, 0);
}

TEST_F(Depart, AVisitorGoingHomeKeepsTheRecordAndAServerOfTheHostsRegionIsRefused)
{
    PcTravelFile r = VisitorRecord({MakeCritter(kOtherSpecies, 9)});
    r.homeGame = 2;
    ASSERT_TRUE(WriteTravelRecord(r));
    EXPECT_FALSE(PcTravelBoot());
    PcTravelFieldUpdate();   // hand-over: the visitor's party is taken
    ASSERT_EQ(PcTravelVisitor(), 2);
    // The hand-over has just saved. Erasing the flash lets the next check see only what the
    // refused departure does.
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));

    EXPECT_FALSE(PcTravelDepart(0));   // the host's own region
    EXPECT_FALSE(FlashWritten());

    gPlayerParty[0] = MakeCritter(kSpecies, 33);
    // For a visitor this leg leads home, so the existing record is turned round rather than built
    // anew. Home save, destination save and name stay; state, party and server name are replaced,
    // and the visitor role ends.
    ASSERT_TRUE(PcTravelDepart(1));
    EXPECT_EQ(PcTravelVisitor(), -1);
    PcTravelFile back;
    ASSERT_TRUE(PcTravelRead(&back));
    EXPECT_EQ(back.state, PC_TRAVEL_RETURNING);
    EXPECT_STREQ(back.homeSave, "/far/home.sav");
    EXPECT_STREQ(back.destSave, Save().c_str());
    EXPECT_EQ(memcmp(back.name, r.name, 8), 0);
    EXPECT_EQ(memcmp(back.party[0], &gPlayerParty[0], 100), 0);
    EXPECT_STREQ(back.server, PcNetServerName(1));
}

// --- Hooks ---

TEST_F(Travel, HooksAnswerTheirArgumentUnlessHostingAVisitor)
{
    // With no role each hook gives its argument back.
    EXPECT_EQ(PcTravelBackPic(1, 40), 40);
    EXPECT_EQ(PcTravelCardPic(1, 40), 40);
    EXPECT_EQ(PcTravelGameVersion(4), 4);
    ASSERT_TRUE(WriteTravelRecord(TravelRecord(PC_TRAVEL_AWAY, 1, 0, "/far.sav", Save())));
    EXPECT_FALSE(PcTravelBoot());
    ASSERT_EQ(PcTravelVisitor(), 1);
    // The picture answers depend on whether the foreign pack is ready. The game version does not:
    // for a visitor from edition 1 it is 5 either way.
    if (PcRomPackForeignReady())
    {
        EXPECT_EQ(PcTravelBackPic(1, 40), 7);
        EXPECT_EQ(PcTravelCardPic(1, 40), 149);
    }
    else
    {
        EXPECT_EQ(PcTravelBackPic(1, 40), 3);
        EXPECT_EQ(PcTravelCardPic(1, 40), 40);
    }
    EXPECT_EQ(PcTravelGameVersion(4), 5);
    EXPECT_EQ(PcTravelPlayerGfx(1, 9), 9);
}

TEST_F(Travel, VisitorRecordsTakeTheSetsFramesAndFillTheirAnimationGaps)
{
    PcTravelShutdown();
    static ObjectEventGraphicsInfo standard[2];
    PC_GAME_RECORD_NAMED(visitorStandard, standard);
    standard[0] = ObjectEventGraphicsInfo{};
    // The two standard records carry different values, so the checks below can tell which one a
    // built record copied from: the first for 16 pixels of width, the second for 32.
    standard[0].oam = 0x1000;
    standard[0].subspriteTables = 0x1004;
    standard[0].anims = 0x1008;
    standard[1] = standard[0];
    standard[1].oam = 0x2000;
    standard[1].subspriteTables = 0x2004;
    standard[1].anims = 0x2008;
    // The pointer table is global. Its first two entries are kept here and put back at the end, or
    // later tests would see this test's records.
    PcAddr savedPointers[2] = {gObjectEventGraphicsInfoPointers[0], gObjectEventGraphicsInfoPointers[1]};
    gObjectEventGraphicsInfoPointers[0] = PcAddrOf(&standard[0]);
    gObjectEventGraphicsInfoPointers[1] = PcAddrOf(&standard[1]);

    // State 0: six entries, the third missing. State 1: thirty, of which
    // only the first twenty count.
    alignas(4) static u32 anims0[6] = {0x100, 0x101, 0, 0x103, 0x104, 0x105};
    alignas(4) static u32 anims1[30];
    PC_GAME_RECORD_NAMED(visitorAnims0, anims0);
    PC_GAME_RECORD_NAMED(visitorAnims1, anims1);
    for (u32 i = 0; i < 30; i++)
        anims1[i] = 0x200 + i;
    static u8 frames[4];
    PC_GAME_RECORD_NAMED(visitorFrames, frames);
    // This state has 6 animation entries, 256 bytes per frame and a size of 16 by 32. The next one
    // claims 30 entries, more than the 20 that count.
    gPcVisitorStates[0] = PcVisitorState{PcAddrOf(frames), PcAddrOf(anims0), 6, 256, 16, 32, {}};
    gPcVisitorStates[1] = PcVisitorState{PcAddrOf(frames), PcAddrOf(anims1), 30, 512, 32, 32, {}};

    ObjectEventGraphicsInfo base{};
    base.tileTag = 0x77;
    base.paletteTag = 0x1100;
    base.reflectionPaletteTag = 0x11FF;
    base.anims = 0x3000;
    // The tile tag comes from the base record, the shape and subsprites from the standard record
    // of that width, and the images from the set.
    const ObjectEventGraphicsInfo *walk = BuildVisitorInfo(0, 0, &base);
    ASSERT_NE(walk, &base);
    EXPECT_EQ(walk->tileTag, 0x77);
    EXPECT_EQ(walk->paletteTag, 0x11F0);
    EXPECT_EQ(walk->reflectionPaletteTag, 0x11FF);   // kept
    EXPECT_EQ(walk->size, 256);
    EXPECT_EQ(walk->width, 16);
    EXPECT_EQ(walk->oam, 0x1000u);
    EXPECT_EQ(walk->subspriteTables, 0x1004u);
    EXPECT_EQ(walk->images, PcAddrOf(frames));
    // A built table has 48 entries of 4 bytes, so the pointer is checked for 192 bytes.
    const u32 *table = (const u32 *)PcPtrAtChecked(walk->anims, 48 * 4);
    ASSERT_NE(table, nullptr);
    // Entries past the set's own repeat the first four: entry 6 takes entry 2, 7 takes 3, and 8 to
    // 11 take 0 to 3. Entry 2 is missing in the set, so 2, 6 and 10 all stay 0.
    const u32 expectWalk[] = {0x100, 0x101, 0, 0x103, 0x104, 0x105, 0, 0x103, 0x100, 0x101, 0, 0x103};
    for (u32 i = 0; i < 12; i++)
        EXPECT_EQ(table[i], expectWalk[i]) << i;
    EXPECT_EQ(table[20], table[8]);   // 20-23 take 8-11
    // 47 leaves 3 when divided by 4, so the last entry repeats entry 3.
    EXPECT_EQ(table[47], 0x103u);
    // Leads from a built table back to the animations of the standard record it stands for. An
    // address that is not a built table, such as 0x3000, comes back unchanged.
    EXPECT_EQ(PcTravelBaseAnims(walk->anims), 0x1008u);
    EXPECT_EQ(PcTravelBaseAnims(0x3000), 0x3000u);
    // Another base record still gives the same pointer, so set and state alone decide which record
    // is returned.
    EXPECT_EQ(BuildVisitorInfo(0, 0, &standard[1]), walk);   // built once

    base.reflectionPaletteTag = 0x1101;
    const ObjectEventGraphicsInfo *run = BuildVisitorInfo(0, 1, &base);
    // 0x1101 becomes 0x11F1, while the 0x11FF of the first record was kept.
    EXPECT_EQ(run->reflectionPaletteTag, 0x11F1);
    EXPECT_EQ(run->oam, 0x2000u);   // 32 pixels wide: the second standard record
    EXPECT_EQ(run->size, 512);
    table = (const u32 *)PcPtrAtChecked(run->anims, 48 * 4);
    ASSERT_NE(table, nullptr);
    // Entry 19 is the last one taken from the set: 0x200 + 19 = 0x213. Entry 20 then repeats entry
    // 8, and 25 repeats entry 1.
    EXPECT_EQ(table[19], 0x213u);
    EXPECT_EQ(table[20], 0x208u);   // entry 20 of the set does not count
    EXPECT_EQ(table[25], 0x201u);
    EXPECT_EQ(PcTravelBaseAnims(run->anims), 0x2008u);
    // A set or state out of range gives the caller's own record back, so the result is usable
    // without a null check.
    EXPECT_EQ(BuildVisitorInfo(2, 0, &base), &base);
    EXPECT_EQ(BuildVisitorInfo(0, 5, &base), &base);
    gPcVisitorStates[2] = PcVisitorState{};   // a state the pack left empty
    EXPECT_EQ(BuildVisitorInfo(0, 2, &base), &base);

    // The hooks: the sister region's avatars always, the player's own ids
    // only while hosting a visitor.
    if (PcRomPackForeignReady())
    {
        EXPECT_EQ(PcTravelGraphicsInfo(154, &base), walk);
        // Ties the player's graphics id 0 to state 1, the run record. It takes effect only once
        // Boot has set a visitor role; id 1 keeps its base record.
        sPlayerGfxStates[0] = PcPlayerGfxState{0, 0, 1};
        EXPECT_EQ(PcTravelGraphicsInfo(0, &base), &base);
        ASSERT_TRUE(WriteTravelRecord(TravelRecord(PC_TRAVEL_AWAY, 2, 0, "/far.sav", Save())));
        EXPECT_FALSE(PcTravelBoot());
        EXPECT_EQ(PcTravelGraphicsInfo(0, &base), run);
        EXPECT_EQ(PcTravelGraphicsInfo(1, &base), &base);
        sPlayerGfxStates[0] = PcPlayerGfxState{};
    }
    gObjectEventGraphicsInfoPointers[0] = savedPointers[0];
    gObjectEventGraphicsInfoPointers[1] = savedPointers[1];
    PcTravelShutdown();
}

// A size of 4 leaves room for three characters and the NUL. With a size of 1 the buffer is left as
// it was, so "abc" is still there.
TEST(TravelText, CopyTextEndsWithinItsSize)
{
    char out[4] = {'x', 'x', 'x', 'x'};
    CopyText(out, 4, "abcdef");
    EXPECT_STREQ(out, "abc");
    CopyText(out, 1, "z");
    EXPECT_STREQ(out, "abc");   // too small: nothing
}

}   // namespace
