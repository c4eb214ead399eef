// The Hall of Fame's stored record: a creature's 20 bytes, a species beyond
// the table, the room made for a new team in an empty, partial and full
// record, the newest team, and the play time as the player card writes it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "frontend/hall_of_fame.h"

namespace {

HallofFameCritter Critter(u16 species, u8 level, u32 tid = 0x12345678, u32 personality = 0x9ABCDEF0)
{
    HallofFameCritter c = {};
    c.tid = tid;
    c.personality = personality;
    c.species = species;
    c.lvl = level;
    memset(c.nick, EOS, sizeof(c.nick));
    c.nick[0] = 0xBB;
    return c;
}

TEST(HallOfFameRecord, ACreatureIsTwentyLittleEndianBytesWithSpeciesAndLevelPacked)
{
    struct Case
    {
        u16 species;
        u8 level;
        u8 byte8, byte9;
    };
    const Case cases[] = {
        {1, 5, 0x01, 0x0A},
        {SPECIES_EGG, 5, 0x9C, 0x0B},   // 412 = 0x19C: its ninth bit in byte 9's bit 0
        {386, 100, 0x82, 0xC9},         // 100 << 9 | 386
        {511, 127, 0xFF, 0xFF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        HallofFameCritter in = Critter(c.species, c.level);
        u8 bytes[HOF_CRITTER_SIZE];
        memset(bytes, 0xEE, sizeof(bytes));
        HofPackCritter(&in, bytes);
        const u8 head[8] = {0x78, 0x56, 0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A};
        EXPECT_EQ(memcmp(bytes, head, 8), 0);
        EXPECT_EQ(bytes[8], c.byte8);
        EXPECT_EQ(bytes[9], c.byte9);
        EXPECT_EQ(bytes[10], 0xBB);
        EXPECT_EQ(bytes[19], EOS);
        HallofFameCritter out;
        HofUnpackCritter(bytes, &out);
        if (c.species < NUM_SPECIES_NAMES)
        {
            EXPECT_EQ(out.species, c.species);
            EXPECT_EQ(out.lvl, c.level);
            EXPECT_EQ(out.tid, in.tid);
            EXPECT_EQ(out.personality, in.personality);
            EXPECT_EQ(memcmp(out.nick, in.nick, 10), 0);
        }
        else
        {
            // Beyond the species table: an empty slot, no name.
            EXPECT_EQ(out.species, 0);
            EXPECT_EQ(out.lvl, 0);
            EXPECT_EQ(out.tid, 0u);
            EXPECT_EQ(out.nick[0], EOS);
        }
    }
}

// A record with `used` teams, team t led by species t + 1.
std::vector<u8> RecordWith(int used)
{
    std::vector<u8> section(HOF_SECTION_SIZE, 0);
    for (int t = 0; t < used; t++)
    {
        HallofFameTeam team = {};
        team.critter[0] = Critter((u16)(t + 1), 50);
        for (int i = 1; i < 6; i++)
            team.critter[i].nick[0] = EOS;
        HofWriteTeam(section.data(), (u8)t, &team);
    }
    return section;
}

TEST(HallOfFameRecord, ANewTeamGoesAfterTheLastAndAFullRecordDropsTheOldest)
{
    struct Case
    {
        int used;
        u8 index;
        s16 newestBefore;
    };
    const Case cases[] = {{0, 0, -1}, {1, 1, 0}, {3, 3, 2}, {49, 49, 48}, {50, 49, 49}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.used);
        std::vector<u8> section = RecordWith(c.used);
        EXPECT_EQ(HofNewestTeam(section.data()), c.newestBefore);
        std::vector<u8> before = section;
        EXPECT_EQ(HofMakeRoomForTeam(section.data()), c.index);
        if (c.used < HALL_OF_FAME_MAX_TEAMS)
        {
            EXPECT_EQ(section, before);   // nothing moves while there is room
            continue;
        }
        // Teams 1-49 moved down: the oldest (species 1) is gone.
        HallofFameTeam team;
        HofReadTeam(section.data(), 0, &team);
        EXPECT_EQ(team.critter[0].species, 2);
        HofReadTeam(section.data(), 48, &team);
        EXPECT_EQ(team.critter[0].species, 50);
        // The bytes past the 50 teams are left alone.
        EXPECT_TRUE(std::equal(section.begin() + HALL_OF_FAME_MAX_TEAMS * HOF_TEAM_SIZE, section.end(),
                               before.begin() + HALL_OF_FAME_MAX_TEAMS * HOF_TEAM_SIZE));
    }
}

TEST(HallOfFameRecord, ThePlayTimeBlanksLeadingZerosOfTheHours)
{
    constexpr u8 B = CHAR_SPACE;
    constexpr u8 C = 0xF0;
    auto d = [](int n) { return (u8)(CHAR_0 + n); };
    struct Case
    {
        u16 hours;
        u8 minutes;
        std::vector<u8> shown;
    };
    const Case cases[] = {
        {5, 7, {B, B, d(5), C, d(0), d(7), EOS}},
        {0, 0, {B, B, d(0), C, d(0), d(0), EOS}},
        {10, 30, {B, d(1), d(0), C, d(3), d(0), EOS}},
        {105, 9, {d(1), d(0), d(5), C, d(0), d(9), EOS}},
        {999, 59, {d(9), d(9), d(9), C, d(5), d(9), EOS}},
    };
    for (const Case &c : cases)
    {
        u8 out[8];
        memset(out, 0xEE, sizeof(out));
        HofFormatPlayTime(c.hours, c.minutes, out);
        EXPECT_EQ(std::vector<u8>(out, out + 7), c.shown) << c.hours << ":" << (int)c.minutes;
    }
}

}   // namespace
