// Travel through the launcher with the real library: another region's
// edition (the stand-in game) writes its record and ends its leg with 77;
// the launcher runs kestrel headless as the destination, whose visit save
// then holds the traveller's name, id and party. Going home, kestrel's own
// save takes the record's party and travel.dat goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "boot_road_cartridge.h"
#include "critter/critter.h"
#include "script/event_data.h"
#include "test_support.h"
#include "travel_record.h"

using namespace orvane_test;

namespace {

// A leg boots, reaches the field and hands over well within this.
constexpr int kLegFrames = 900;
constexpr u16 kFlagTravelPartyTaken = 0x828;

Critter MakeCritter(u16 species, u8 level)
{
    Critter c;
    ZeroCritterData(&c);
    c.box.personality = 0x4321u + species;
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    c.level = level;
    return c;
}

void PutParty(PcTravelFile *r, const std::vector<Critter> &party)
{
    r->partyCount = (u8)party.size();
    for (size_t i = 0; i < party.size(); i++)
        memcpy(r->party[i], &party[i], sizeof(Critter));
}

class TravelRoad : public ::testing::Test
{
protected:
    TempDir dir;

    void SetUp() override
    {
        HideDisplay();
        ASSERT_EQ(MakeBootRoadSite(dir, true), "");
        CopyFile(BuildDir() + "/OrvaneGame", dir.file("OrvaneGame"));
        std::filesystem::permissions(dir.file("OrvaneGame"), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        // The other region's edition: osprey, edition 2.
        CopyFile(BuildDir() + "/fixtures/travel_game.so", dir.file("games/osprey.so"));
        std::filesystem::create_directories(dir.file("start"));
    }
    void TearDown() override
    {
        unsetenv("ORVANE_FAKE_TRAVEL");
        unsetenv("ORVANE_FAKE_EXITS");
    }

    // The stand-in edition writes `record` and ends with 77; the launcher
    // takes the leg it names.
    ProcessResult Travel(const PcTravelFile &record)
    {
        const std::string file = dir.file("record.dat");
        WriteFile(file, std::string((const char *)&record, sizeof(record)));
        std::filesystem::remove(dir.file("start/legs.log"));
        setenv("ORVANE_FAKE_TRAVEL", file.c_str(), 1);
        setenv("ORVANE_FAKE_EXITS", "77", 1);
        return RunProcess({dir.file("OrvaneGame"), "--game", "osprey", "--headless", "--frames",
                           std::to_string(kLegFrames), "--rom", dir.file("road.vnt")},
                          dir.file("start"));
    }
};

std::vector<u8> Name(const PcTravelFile &r)
{
    return std::vector<u8>(r.name, r.name + sizeof(r.name));
}

bool PartyTakenFlag()
{
    return FlagGet(kFlagTravelPartyTaken);
}

} // namespace

TEST_F(TravelRoad, AVisitorArrivesInKestrelAndGoesHomeWithItsParty)
{
    // Outbound: from osprey to kestrel, whose visit save does not exist yet.
    const std::string visit = dir.file("start/osprey_visit_kestrel.sav");
    PcTravelFile out = TravelRecord(PC_TRAVEL_AWAY, 2, 0, dir.file("osprey.sav"), visit);
    memcpy(out.otId, "\x12\x34\x56\x78", 4);
    out.gender = 3;   // only its lowest bit is a gender
    PutParty(&out, {MakeCritter(25, 12), MakeCritter(26, 30)});
    ProcessResult arrived = Travel(out);
    ASSERT_EQ(arrived.exitCode, 0) << arrived.output;
    ASSERT_TRUE(std::filesystem::exists(dir.file("start/legs.log")));

    SavedGame visitor = ReadSavedGame(visit);
    ASSERT_TRUE(visitor.loaded) << arrived.output;
    EXPECT_EQ(visitor.playerName, Name(out));
    EXPECT_EQ(visitor.gender, 1);
    EXPECT_EQ(visitor.trainerId, (std::vector<u8>{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(visitor.party, (std::vector<u32>{25, 26}));
    EXPECT_EQ(std::make_pair(visitor.mapGroup, visitor.mapNum), std::make_pair(3, 0));
    EXPECT_TRUE(PartyTakenFlag());
    // A visitor's record stays: the traveller goes home from it.
    EXPECT_TRUE(std::filesystem::exists(dir.file("start/travel.dat")));

    // Home: kestrel's own save (the visit's save stands for it) takes the
    // party the traveller brings back, and travel.dat goes.
    const std::string home = dir.file("start/kestrel.sav");
    std::filesystem::copy_file(visit, home);
    PcTravelFile back = TravelRecord(PC_TRAVEL_RETURNING, 0, 2, home, dir.file("start/kestrel_visit_osprey.sav"));
    PutParty(&back, {MakeCritter(27, 50)});
    ProcessResult returned = Travel(back);
    ASSERT_EQ(returned.exitCode, 0) << returned.output;
    SavedGame homeSave = ReadSavedGame(home);
    ASSERT_TRUE(homeSave.loaded) << returned.output;
    EXPECT_GT(homeSave.counter, visitor.counter) << returned.output;
    EXPECT_EQ(homeSave.party, std::vector<u32>{27});
    EXPECT_FALSE(std::filesystem::exists(dir.file("start/travel.dat")));
}
