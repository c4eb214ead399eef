// The Hall of Fame's stored record: a creature's 20 bytes, a species beyond
// the table, the room made for a new team in an empty, partial and full
// record, the newest team, and the play time as the player card writes it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "ending_support.h"
#include "frontend/hall_of_fame.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "item/player_pc.h"
#include "item/hof_pc.h"
#include "overworld/overworld.h"
#include "warp_destination.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/sound.h"
#include "sound_support.h"
#include "system/sound_driver.h"
#include "script/script.h"

namespace {

// Checks the Hall of Fame code at two levels. The record and text tests call the packing,
// room-making and formatting functions directly and compare their bytes. The screen tests run the
// real screen callbacks through RunHof, where CB1_HofProbe feeds keys and samples the screen's
// task and sprites into the global sHof; the tests then read sHof and the record loaded back from
// the save. Since sHof, the save blocks and the stored record outlive a run, SetUp has to come
// before each run, and tests with several cases call it again for each.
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

// Compares the raw bytes before unpacking them, so an error that packing and unpacking share
// cannot cancel itself out. Species fills the low 9 bits of a 16-bit word and level the upper 7:
// species 1 at level 5 is 5 << 9 | 1 = 0x0A01, stored as 0x01 then 0x0A. The last case sets every
// bit of both fields.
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
        // A filler that none of the expected bytes use, so a byte the packer fails to write shows
        // up as 0xEE.
        memset(bytes, 0xEE, sizeof(bytes));
        HofPackCritter(&in, bytes);
        const u8 head[8] = {0x78, 0x56, 0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A};
        EXPECT_EQ(memcmp(bytes, head, 8), 0);
        EXPECT_EQ(bytes[8], c.byte8);
        EXPECT_EQ(bytes[9], c.byte9);
        // The nickname takes bytes 10 to 19: the one letter set by Critter comes first, and the
        // padding runs to the last byte.
        EXPECT_EQ(bytes[10], 0xBB);
        EXPECT_EQ(bytes[19], EOS);
        HallofFameCritter out;
        HofUnpackCritter(bytes, &out);
        // Packing accepts any species that fits in 9 bits; the range check belongs to unpacking,
        // so an out-of-range species is still written as it is and only reads back as an empty
        // slot.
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
    // Zero bytes stand for unused teams, so with `used` at 0 the section is returned blank.
    std::vector<u8> section(HOF_SECTION_SIZE, 0);
    for (int t = 0; t < used; t++)
    {
        HallofFameTeam team = {};
        team.critter[0] = Critter((u16)(t + 1), 50);
        // Slots 1 to 5 keep species 0, and their nicknames get an end byte so that they read as
        // empty names.
        for (int i = 1; i < 6; i++)
            team.critter[i].nick[0] = EOS;
        HofWriteTeam(section.data(), (u8)t, &team);
    }
    return section;
}

// HofMakeRoomForTeam returns the index for the new team: the number of teams stored, or 49 once
// all 50 are taken. HofNewestTeam gives the last used index, or -1 for an empty record. With 3
// teams stored the newest is 2 and the new one goes to 3.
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
        // The room is made in place, so the comparison needs a copy taken beforehand.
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
        // Index 48 now holds what was team 49, led by species 50. Index 49 is not checked, as that
        // is the place handed out for the new team.
        HofReadTeam(section.data(), 48, &team);
        EXPECT_EQ(team.critter[0].species, 50);
        // The bytes past the 50 teams are left alone.
        EXPECT_TRUE(std::equal(section.begin() + HALL_OF_FAME_MAX_TEAMS * HOF_TEAM_SIZE, section.end(),
                               before.begin() + HALL_OF_FAME_MAX_TEAMS * HOF_TEAM_SIZE));
    }
}

// The text has a fixed width: three places for the hours, a separator, two minute digits and the
// end byte, seven bytes in all. Only zeros ahead of the first hour digit turn into spaces, so 105
// keeps its middle zero, 0 hours still shows one digit, and minutes keep theirs, as in 9 giving
// 09.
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

// --- The screens, through the scene harness ---

namespace {

// Seen each frame before the screen runs.
struct HofProbe
{
    int frame = 0;
    bool taskSeen = false;
    int ended = -1;   // the frame the screen's task was gone in
    // When nonzero, the run is cut short as soon as a creature sprite has been seen, for tests
    // that need only the saved record.
    int stopAtFirstCreature = 0;
    struct Shown
    {
        s16 destX, destY, x, y;
    };
    std::vector<Shown> creatures;   // by slot, as far as they were shown
    std::vector<u16> cries;
    std::vector<s16> confettiTimers;   // the timer as each piece came
    // The vectors from here to `sprites`, confetti aside, gain one entry per frame in which the
    // task exists, so the same index in each of them means the same frame. Confetti timers are
    // added per piece instead.
    std::vector<int> team, entry, selected, count;
    std::vector<int> sprites;   // creature sprites on screen
    int left = -1;              // the frame the viewer handed back to the PC
    u16 keysEven = A_BUTTON;    // pressed on even frames from frame `keysFrom`
    int keysFrom = 0;
    // Any entry here switches off the automatic presses of `keysEven`; frames not listed then have
    // no keys.
    std::vector<std::pair<int, u16>> presses;   // (frame, keys) for the viewer
    // The tone seen in the previous frame, kept so that a cry lasting many frames is counted once.
    const void *lastTone = nullptr;
    u8 taskId = TASK_NONE;   // the screen's task, found by its first function
};
HofProbe sHof;

// The data words of the open screen's task: the task each screen creates
// keeps its id while its function changes, until the screen destroys it.
s16 *HofTaskData(HofProbe &p)
{
    // The first functions are searched for on every call, but the id is stored because the task
    // soon runs under another function and could not be found that way again.
    for (TaskFunc first : {Task_Hof_InitCritterData, Task_HofPC_CopySaveData})
    {
        u8 id = FindTaskIdByFunc(first);
        if (id != TASK_NONE)
            p.taskId = id;
    }
    // Dropping the id once the task is inactive makes the function return null, which the probe
    // takes as the end of the screen.
    if (p.taskId != TASK_NONE && !gTasks[p.taskId].isActive)
        p.taskId = TASK_NONE;
    return p.taskId != TASK_NONE ? gTasks[p.taskId].data : nullptr;
}

// Feeds the keys first and samples afterwards, so what is recorded in frame n is the state left by
// the frame before, not yet the response to the keys of frame n.
void CB1_HofProbe()
{
    HofProbe &p = sHof;
    if (p.frame == 0)
    {
        sq4SoundInit();
        SetDefaultFontsPointer();
    }
    u16 keys = 0;
    // Pressing on even frames only leaves a released frame between two presses, so each one is a
    // new press.
    if (p.presses.empty())
        keys = (p.frame >= p.keysFrom && p.frame % 2 == 0) ? p.keysEven : 0;
    for (auto &press : p.presses)
        if (press.first == p.frame)
            keys = press.second;
    gMain.newKeys = keys;
    gMain.heldKeys = keys;
    // The cry is recognised by the address of its tone in gCryTable, where species s has entry s -
    // 1. Only a change of tone counts, so the same species crying twice in a row is recorded once;
    // the search covers species 1 to 29.
    const void *tone = gMPlay_CritterCry != nullptr ? PcPtrAt(gCritterCrySongs[0].tone) : nullptr;
    if (tone != nullptr && tone != p.lastTone)
        for (u16 s = 1; s < 30; s++)
            if (tone == &gCryTable[s - 1])
                p.cries.push_back(s);
    p.lastTone = tone;
    // This check has to stay ahead of the one for a finished task below, which also replaces
    // callback2 and would hide the hand-over if both fell in the same frame. Idling keeps the PC's
    // own code from running.
    if (gMain.callback2 == ReturnFromHallOfFamePC && p.left < 0)
    {
        p.left = p.frame;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    // Words of the task data as read here: 0 the team, 1 the entry number, 2 the selected
    // creature, 3 the timer, 4 the creature count, 5 to 10 the sprite ids by slot. A change to the
    // screens' layout must be carried over here.
    s16 *data = HofTaskData(p);
    if (data != nullptr)
    {
        p.taskSeen = true;
        int shown = 0;
        for (int i = 0; i < 6; i++)
        {
            // A slot may hold no sprite, or the id of one already freed, so the id is checked
            // before it is used as an index.
            s16 id = data[5 + i];
            if (id < 0 || id >= MAX_SPRITES || !gSprites[id].inUse)
                continue;
            shown++;
            // Slots skipped over are filled with -1, which tells a creature never shown from one
            // with a real destination.
            if ((int)p.creatures.size() <= i)
                p.creatures.resize(i + 1, {-1, -1, -1, -1});
            // Overwritten in each frame the sprite exists, so after the run it holds the last
            // position seen, which the parade test compares with the destination.
            p.creatures[i] = {gSprites[id].data[1], gSprites[id].data[2], gSprites[id].x, gSprites[id].y};
        }
        p.sprites.push_back(shown);
        // A piece is picked out by its palette and by its own counter standing at 4, a value meant
        // to match in one frame of its life. A looser condition would record the same piece again
        // and break the count of 72.
        for (int s = 0; s < MAX_SPRITES; s++)
            if (gSprites[s].inUse && gSprites[s].oam.paletteNum == orvane_test::kHofConfettiPalette &&
                gSprites[s].data[0] == 4)
                p.confettiTimers.push_back(data[3]);
        p.team.push_back(data[0]);
        p.entry.push_back(data[1]);
        p.selected.push_back(data[2]);
        p.count.push_back(data[4]);
        // The screen is stopped while its task still exists, so this path does not wait for the
        // task to go away.
        if (p.stopAtFirstCreature && !p.creatures.empty())
        {
            p.ended = p.frame;
            SetMainCallback2(orvane_test::CB2_Idle);
        }
    }
    else if (p.taskSeen && p.ended < 0)
    {
        p.ended = p.frame;
        SetMainCallback2(orvane_test::CB2_Idle);
    }
    p.frame++;
}

// Returns nothing: the results are in sHof, which must be reset, and given its keys, before the
// call.
void RunHof(MainCallback screen, int frames)
{
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_HofProbe;
    scene.callback2 = screen;
    scene.frames = frames;
    orvane_test::RunScene(scene);
}

class HallOfFameScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::PlaceSaveBlocksAtOffsetZero();
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        orvane_test::InstallHofData();
        orvane_test::InstallHofCreatures();
        gHasHallOfFameRecords = FALSE;
        orvane_test::SaveHofRecord(0);
        sHof = HofProbe{};
        gMPlay_CritterCry = nullptr;   // no cry of an earlier run
    }
    // The flags, variables, saves and flash the screens wrote are not the
    // next test's.
    void TearDown() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        orvane_test::SaveHofRecord(0);
        FlagClear(HOF_FLAG_NO_MAP_NAME);
        memset(sStandardTextBox_WindowTemplates, 0, sizeof(sStandardTextBox_WindowTemplates));
        gDisableMapMusicChangeOnMapLoad = 0;
        gHasHallOfFameRecords = FALSE;
        UnlockPlayerFieldControls();
        orvane_test::ResetSoundDriver();
    }
};

u16 StoredSpecies(const std::vector<u8> &record, int team, int slot)
{
    HallofFameTeam t;
    HofReadTeam(record.data(), (u8)team, &t);
    return t.critter[slot].species;
}

// Each case runs the whole screen with A pressed on even frames until it leaves. The position
// table depends on how many creatures the party has, more than three using the full-team one,
// while the parade itself ends at the first empty slot. The party 1, 2, gap, 3, 4 therefore shows
// two creatures at full-team positions.
TEST_F(HallOfFameScreen, TheParadeUsesTheTeamSizesPositionsStopsAtAGapAndGivesTheEggNoCry)
{
    struct Case
    {
        const char *name;
        std::vector<u16> party;
        std::vector<int> eggs;
        bool fullTeam;
        int paraded;
        std::vector<u16> cries;
    };
    const Case cases[] = {
        {"three", {1, 2, 3}, {}, false, 3, {1, 2, 3}},
        {"four", {1, 2, 3, 4}, {}, true, 4, {1, 2, 3, 4}},
        {"six", {1, 2, 3, 4, 5, 1}, {}, true, 6, {1, 2, 3, 4, 5, 1}},
        {"a gap after two", {1, 2, 0, 3, 4}, {}, true, 2, {1, 2}},
        {"an egg second", {1, 2, 3}, {1}, false, 3, {1, 3}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<u16> party = c.party;
        std::vector<int> eggs = c.eggs;
        // Empties the party first, so creatures from a longer previous case do not stay in the
        // later slots.
        orvane_test::SetHofParty({}, {});
        for (size_t i = 0; i < party.size(); i++)
            if (party[i] != 0)
            {
                gPlayerParty[i] = critter_world::MakeCritter(party[i], (u8)(10 + i), 0x100u * (u32)i);
                for (int e : eggs)
                    if (e == (int)i)
                    {
                        u8 isEgg = 1;
                        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_IS_EGG, &isEgg);
                    }
            }
        RunHof(CB2_DoHallOfFameScreen, 2400);
        ASSERT_GT(sHof.ended, 0) << "A leaves the screen";
        ASSERT_GE((int)sHof.creatures.size(), c.paraded);
        int shown = 0;
        for (size_t i = 0; i < sHof.creatures.size(); i++)
        {
            const auto &cr = sHof.creatures[i];
            // Slots that never had a sprite still carry -1 and are not part of the parade.
            if (cr.destX < 0)
                continue;
            shown++;
            s16 x = c.fullTeam ? orvane_test::FullTeamX((int)i) : orvane_test::HalfTeamX((int)i);
            s16 y = c.fullTeam ? orvane_test::kFullTeamY : orvane_test::kHalfTeamY;
            EXPECT_EQ(cr.destX, x) << i;
            EXPECT_EQ(cr.destY, y) << i;
            EXPECT_EQ(cr.x, x) << "arrived " << i;
            EXPECT_EQ(cr.y, y) << "arrived " << i;
        }
        EXPECT_EQ(shown, c.paraded);
        EXPECT_EQ(sHof.cries, c.cries);
        // The applause: a piece of confetti whenever the timer comes to a
        // multiple of 4 above 110.
        ASSERT_EQ(sHof.confettiTimers.size(), 72u);
        // The timers fall in steps of 4 from 396 to 396 - 4 * 71 = 112, the last multiple of 4
        // above 110, which makes 72 pieces.
        for (size_t k = 0; k < 72; k++)
            EXPECT_EQ(sHof.confettiTimers[k], (s16)(396 - 4 * k));
        // Then the warp to the credits.
        EXPECT_EQ(VarGet(HOF_CREDITS_VAR), 1);
        EXPECT_TRUE(FlagGet(HOF_FLAG_NO_MAP_NAME));
        EXPECT_EQ(gDisableMapMusicChangeOnMapLoad, 2);
        const WarpData warp = orvane_test::PendingWarpDestination();
        EXPECT_EQ(warp.mapGroup, 3);
        EXPECT_EQ(warp.mapNum, 9);
        EXPECT_EQ(warp.warpId, -1);
        EXPECT_EQ(warp.x, 11);
        EXPECT_EQ(warp.y, 6);
        // The stored team is the party as it was, the egg as the egg.
        std::vector<u8> record = orvane_test::LoadHofRecord();
        ASSERT_EQ(record.size(), (size_t)HOF_SECTION_SIZE);
        // All six slots are stored, even those the parade did not reach: in the gap case slots 3
        // and 4 still hold species 3 and 4. Slots past the party must be 0.
        for (size_t i = 0; i < 6; i++)
        {
            u16 want = i < party.size() ? party[i] : 0;
            for (int e : eggs)
                if (e == (int)i)
                    want = SPECIES_EGG;
            EXPECT_EQ(StoredSpecies(record, 0, (int)i), want) << i;
        }
        // SetUp leaves this variable alone, so without the reset the next case would find the 2
        // from this one and pass even if the screen never set it.
        gDisableMapMusicChangeOnMapLoad = 0;
    }
}

// The flag gHasHallOfFameRecords decides whether the stored teams are read at all. When it is
// clear, the five stored teams are dropped and the new one lands at index 0; when it is set, the
// new one goes to index 5 and team 0 stays as it was.
TEST_F(HallOfFameScreen, TheNewTeamGoesAfterTheStoredOnesAndAFullRecordDropsTheOldest)
{
    struct Case
    {
        const char *name;
        bool hadRecords;
        int stored;
        int index;          // where the new team lands
        u16 firstSpecies;   // team 0's after the save
    };
    const Case cases[] = {
        {"first clear: stored teams are ignored", false, 5, 0, 4},
        {"five stored", true, 5, 5, 1},
        {"nothing loads: a fresh record", true, 0, 0, 4},
        {"fifty stored: the oldest goes", true, 50, 49, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        orvane_test::SaveHofRecord(c.stored);
        // Read before the run, as the screen raises this count by one.
        u32 entries = GetGameStat(HOF_GAME_STAT_ENTERED);
        gHasHallOfFameRecords = c.hadRecords;
        orvane_test::SetHofParty({4, 5});
        // Relies on the screen saving the record before it shows the first creature, so the run
        // can end there.
        sHof.stopAtFirstCreature = 1;
        RunHof(CB2_DoHallOfFameScreen, 200);
        ASSERT_GT(sHof.ended, 0);
        std::vector<u8> record = orvane_test::LoadHofRecord();
        ASSERT_EQ(record.size(), (size_t)HOF_SECTION_SIZE);
        EXPECT_EQ(StoredSpecies(record, c.index, 0), 4);
        EXPECT_EQ(StoredSpecies(record, c.index, 1), 5);
        EXPECT_EQ(StoredSpecies(record, 0, 0), c.firstSpecies);
        if (c.index < HALL_OF_FAME_MAX_TEAMS - 1)
        {
            // In the first case this also shows that the old teams were cleared and not just
            // overwritten at index 0. The last index has no following team to look at.
            EXPECT_EQ(StoredSpecies(record, c.index + 1, 0), 0) << "nothing after the new team";
        }
        if (c.stored == 50)
        {
            // Teams 1-49 moved down by one.
            HallofFameTeam t;
            HofReadTeam(record.data(), 48, &t);
            EXPECT_EQ(t.critter[0].lvl, 50);
        }
        EXPECT_EQ(GetGameStat(HOF_GAME_STAT_ENTERED), entries + 1);
    }
}

// Entry numbers come from the game statistic, not from the team index: with 60 entries and a full
// record the newest team, index 49, is shown as 60. They count down with each older team and stop
// at 0, so one entry with three teams gives 1, 0, 0.
TEST_F(HallOfFameScreen, TheViewerShowsTheNewestFirstAndAGoesOlderUntilItLeaves)
{
    struct Case
    {
        const char *name;
        int teams;
        u32 entries;
        std::vector<int> shownTeams;
        std::vector<int> shownEntries;
    };
    const Case cases[] = {
        {"three teams", 3, 3, {2, 1, 0}, {3, 2, 1}},
        {"fewer entries than teams", 3, 1, {2, 1, 0}, {1, 0, 0}},
        {"a full record", 50, 60, {49, 48}, {60, 59}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        orvane_test::SaveHofRecord(c.teams);
        SetGameStat(HOF_GAME_STAT_ENTERED, c.entries);
        // A every 40 frames once the screen is up.
        for (int k = 0; k < 60; k++)
            sHof.presses.push_back({100 + 40 * k, A_BUTTON});
        // One stretch of 40 frames for each expected team, then 120 more, enough for the press
        // that leaves from the oldest team.
        RunHof(CB2_InitHofPC, 100 + 40 * (int)c.shownTeams.size() + 120);
        std::vector<int> teams, entries;
        // Frames without creature sprites are passed over, and a team is noted only when it
        // differs from the last one, so each team appears once with the entry number of its first
        // visible frame.
        for (size_t f = 0; f < sHof.team.size(); f++)
            if (sHof.sprites[f] > 0 && (teams.empty() || teams.back() != sHof.team[f]))
            {
                teams.push_back(sHof.team[f]);
                entries.push_back(sHof.entry[f]);
            }
        // The presses go on past the two teams of interest, so the older ones seen after them are
        // cut off.
        if (c.teams == 50)
        {
            teams.resize(2);
            entries.resize(2);
        }
        EXPECT_EQ(teams, c.shownTeams);
        EXPECT_EQ(entries, c.shownEntries);
        if (c.teams == 3)
        {
            EXPECT_GT(sHof.left, 0) << "A on the oldest team leaves";
        }
    }
}

TEST_F(HallOfFameScreen, TheViewerLeavesOnAWhenTheRecordIsDamagedOrEmpty)
{
    struct Case
    {
        const char *name;
        bool damaged;
    };
    const Case cases[] = {{"damaged", true}, {"no team", false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        orvane_test::SaveHofRecord(1);
        if (c.damaged)
        {
            // XOR with a nonzero value changes the byte whatever it held, so every sector in this
            // range no longer matches what was saved.
            for (int s = SECTOR_ID_HOF_1; s <= SECTOR_ID_HOF_2; s++)
                gPcFlash[s * 0x1000 + 16] ^= 0x5A;
        }
        else
        {
            // Unlike the damaged record this one loads, but it has no team: the viewer shows team
            // 0 with a count of 0.
            memset(gDecompressionBuffer, 0, HOF_SECTION_SIZE);
            TrySavingData(SAVE_HALL_OF_FAME);
        }
        sHof.presses.push_back({120, A_BUTTON});
        RunHof(CB2_InitHofPC, 200);
        // A is pressed in frame 120 only, so leaving later than that shows the viewer waited for
        // the key and did not close by itself.
        EXPECT_GT(sHof.left, 120) << "A leaves";
        for (int n : sHof.sprites)
            EXPECT_EQ(n, 0);
        if (!c.damaged)
        {
            ASSERT_FALSE(sHof.team.empty());
            EXPECT_EQ(sHof.team.back(), 0);
            EXPECT_EQ(sHof.count.back(), 0);
        }
    }
}

// Stores one team of three creatures, so the selection can run from 0 to 2 only. The first Up and
// the third Down go against those ends and change nothing.
TEST_F(HallOfFameScreen, TheViewersUpAndDownStayWithinTheTeamAndBLeaves)
{
    orvane_test::SaveHofRecord(0);
    memset(gDecompressionBuffer, 0, HOF_SECTION_SIZE);
    HallofFameTeam team = {};
    for (int i = 0; i < 6; i++)
    {
        team.critter[i].nick[0] = EOS;
        if (i < 3)
            team.critter[i].species = (u16)(i + 1);
    }
    HofWriteTeam(gDecompressionBuffer, 0, &team);
    TrySavingData(SAVE_HALL_OF_FAME);
    sHof.presses = {{100, DPAD_UP}, {110, DPAD_DOWN}, {120, DPAD_DOWN}, {130, DPAD_DOWN}, {140, DPAD_UP}, {150, B_BUTTON}};
    RunHof(CB2_InitHofPC, 220);
    std::vector<int> seen;
    // Repeats are folded together, which leaves just the changes: 0 at the start, 1 and 2 by Down,
    // then 1 by Up.
    for (int s : sHof.selected)
        if (seen.empty() || seen.back() != s)
            seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 1}));
    // The creature shown first cries too, and each change of selection brings the cry of the one
    // now selected, species being the selection plus one.
    EXPECT_EQ(sHof.cries, (std::vector<u16>{1, 2, 3, 2}));
    EXPECT_GT(sHof.left, 150) << "B leaves";
}

}   // namespace

namespace {

// Calls HofBuildCritterTexts directly and compares each text up to its end byte. Species 3 and 4
// print the same three 0xAC characters for different reasons: 200 is beyond the index, and species
// 4 has no number at all.
TEST(HallOfFameTexts, NumbersGenderCharactersLevelAndIdAsPrinted)
{
    critter_world::Install();
    orvane_test::InstallHofData();
    // Zeroing the table first is what leaves species 4 without a number. The table starts at
    // species 1, hence the - 1 in each index below.
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    sSpeciesToNationalCritterdexNum[1 - 1] = 1;
    sSpeciesToNationalCritterdexNum[2 - 1] = 25;
    sSpeciesToNationalCritterdexNum[3 - 1] = 200;   // beyond the regional index, which is all there is
    sSpeciesToNationalCritterdexNum[29 - 1] = 29;
    sSpeciesToNationalCritterdexNum[32 - 1] = 32;
    gSpeciesInfo[4].genderRatio = CRITTER_GENDERLESS;
    for (u16 s : {1, 2, 3, 4, 29, 32})
        orvane_test::SetText(gSpeciesNames[s], orvane_test::Text("SP"));
    using orvane_test::GameChar;
    auto d = [](int n) { return (u8)(CHAR_0 + n); };
    const u8 S = GameChar('S'), P = GameChar('P');
    struct Case
    {
        const char *name;
        u16 species;
        u32 personality;
        std::vector<u8> number;   // after "No"
        u8 gender;
    };
    const Case cases[] = {
        {"female", 1, 0x00, {d(0), d(0), d(1)}, 0xB6},
        {"male", 1, 0xC8, {d(0), d(0), d(1)}, 0xB5},
        {"two digits", 2, 0xC8, {d(0), d(2), d(5)}, 0xB5},
        {"no index number", 3, 0xC8, {0xAC, 0xAC, 0xAC}, 0xB5},
        {"genderless", 4, 0x00, {0xAC, 0xAC, 0xAC}, CHAR_SPACE},
        {"29 is always blank", 29, 0x00, {d(0), d(2), d(9)}, CHAR_SPACE},
        {"32 is always blank", 32, 0x00, {d(0), d(3), d(2)}, CHAR_SPACE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        HallofFameCritter critter = Critter(c.species, 7, 0x12345678, c.personality);
        HofCritterTexts texts;
        // With every byte preset to 0xEE, an end byte found later must have been written by the
        // function.
        memset(&texts, 0xEE, sizeof(texts));
        HofBuildCritterTexts(&critter, &texts);
        std::vector<u8> number = orvane_test::Text("No");
        // Text() adds an end byte, which has to go before the digits can be appended; the level
        // and id below are built the same way.
        number.pop_back();
        number.insert(number.end(), c.number.begin(), c.number.end());
        number.push_back(EOS);
        EXPECT_EQ(orvane_test::UpToEos(texts.number), number);
        EXPECT_EQ(orvane_test::UpToEos(texts.species), (std::vector<u8>{0xBA, S, P, c.gender, EOS}));
        std::vector<u8> level = orvane_test::Text("Lv");
        level.pop_back();
        level.insert(level.end(), {d(7), EOS});
        EXPECT_EQ(orvane_test::UpToEos(texts.level), level);
        // The low half of the trainer id: 0x5678 = 22136.
        std::vector<u8> id = orvane_test::Text("ID");
        id.pop_back();
        id.insert(id.end(), {d(2), d(2), d(1), d(3), d(6), EOS});
        EXPECT_EQ(orvane_test::UpToEos(texts.id), id);
    }
    // A ten-letter nickname has no end byte of its own: the copy has one.
    HallofFameCritter full = Critter(1, 7);
    memset(full.nick, GameChar('A'), sizeof(full.nick));
    HofCritterTexts texts;
    HofBuildCritterTexts(&full, &texts);
    EXPECT_EQ(orvane_test::UpToEos(texts.nick).size(), 11u);
    EXPECT_EQ(texts.nick[10], EOS);
}

}   // namespace
