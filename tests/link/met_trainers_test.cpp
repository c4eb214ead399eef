// The met-trainer list: recording the linked players newest first (moving a
// known trainer to the front, dropping the oldest, skipping this player and
// players of language 1), the names as stored, and the lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "game_text.h"
#include "link/link.h"
#include "link/met_trainers.h"
#include "link/wireless.h"
#include "system/heap.h"
#include "system/save_blocks.h"

using namespace orvane_test;

namespace {

// One shape serves both as a saved record and as a linked player. Save ignores the language and
// Link copies it, so the default of 2 leaves cases to spell out just the 1 that is skipped.
struct Trainer
{
    u32 id;
    std::string name;
    u16 language = 2;
};

// Builds the eight-byte name field. Up to seven letters get an EOS and then zeros, so "AB" becomes
// A, B, EOS and five zeros; eight or more letters are cut to eight and carry no end mark.
std::vector<u8> Name8(const std::string &ascii)
{
    std::vector<u8> bytes = Bytes({TextPiece(ascii.c_str())});
    if (bytes.size() < 8)
        bytes.push_back(EOS);
    bytes.resize(8, 0);
    return bytes;
}

struct MetTrainersFixture : ::testing::Test
{
    u8 savedCommType = 0;
    WlxManager savedWlx;
    LinkPlayer savedPlayers[LINK_PLAYER_RECORDS];

    // The link globals are shared with other tests, so they are copied here for TearDown to put
    // back. The records are zeroed because Saved() reads up to the first empty name, and the
    // wireless type is 1 because nothing is recorded when it is 0.
    void SetUp() override
    {
        savedCommType = gWirelessCommType;
        savedWlx = gWlx;
        memcpy(savedPlayers, gLinkPlayers, sizeof(savedPlayers));
        InitHeap(gHeap, HEAP_SIZE);
        gSaveBlock1Ptr = &gSaveBlock1;
        memset(gSaveBlock1Ptr->trainerNameRecords, 0, sizeof(gSaveBlock1Ptr->trainerNameRecords));
        gWirelessCommType = 1;
    }

    void TearDown() override
    {
        gWirelessCommType = savedCommType;
        gWlx = savedWlx;
        memcpy(gLinkPlayers, savedPlayers, sizeof(savedPlayers));
    }

    // Fills slots from 0 and leaves the later ones as they were, so the caller zeroes the records
    // first. The list must fit the record array.
    static void Save(const std::vector<Trainer> &list)
    {
        for (size_t i = 0; i < list.size(); i++)
        {
            TrainerNameRecord &r = gSaveBlock1Ptr->trainerNameRecords[i];
            r.trainerId = list[i].id;
            std::vector<u8> name = Name8(list[i].name);
            memcpy(r.trainerName, name.data(), 8);
        }
    }

    // Links the players; this game is player `self`.
    static void Link(const std::vector<Trainer> &players, u8 self)
    {
        // Clearing all players first keeps a longer list from an earlier case from showing through
        // a shorter one.
        memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
        for (size_t i = 0; i < players.size(); i++)
        {
            gLinkPlayers[i].trainerId = players[i].id;
            gLinkPlayers[i].language = players[i].language;
            std::vector<u8> name = Name8(players[i].name);
            memcpy(gLinkPlayers[i].name, name.data(), 8);
        }
        gWlx.playerCount = (u8)players.size();
        gWlx.parentChild = self == 0 ? WLX_ROLE_PARENT : WLX_ROLE_CHILD;
        gWlx.multiplayerId = self;
    }

    // The saved list as "id:name" up to the first empty entry.
    static std::vector<std::string> Saved()
    {
        std::vector<std::string> out;
        for (const TrainerNameRecord &r : gSaveBlock1Ptr->trainerNameRecords)
        {
            if (NameIsEmpty(r.trainerName))
                break;
            std::string name;
            for (int i = 0; i < 8 && r.trainerName[i] != EOS; i++)
            {
                char c = '?';
                // Reverses the character mapping by trying each ASCII character from space to z. A
                // byte that none of them maps to stays '?', so it remains visible in a failure
                // message.
                for (char a = ' '; a <= 'z'; a++)
                    if (GameChar(a) == r.trainerName[i] && GameChar(a) != EOS)
                        c = a;
                name += c;
            }
            out.push_back(std::to_string(r.trainerId) + ":" + name);
        }
        return out;
    }
};

// The digit and the letter together keep names unique past ten entries: index 12 with prefix "OLD"
// and first id 100 gives id 112 and "OLD2B", which still fits seven letters.
std::vector<Trainer> Numbered(const char *prefix, int n, u32 firstId)
{
    std::vector<Trainer> out;
    for (int i = 0; i < n; i++)
        out.push_back({firstId + i, std::string(prefix) + std::to_string(i % 10) + std::string(1, (char)('A' + i / 10))});
    return out;
}

// Writes the same "id:name" form as Saved(), so that an expected list can be taken from the input.
std::vector<std::string> Strings(const std::vector<Trainer> &list)
{
    std::vector<std::string> out;
    for (const Trainer &t : list)
        out.push_back(std::to_string(t.id) + ":" + t.name);
    return out;
}

TEST_F(MetTrainersFixture, SavingTheLinkedPlayers)
{
    struct Case
    {
        const char *what;
        std::vector<Trainer> saved;
        std::vector<Trainer> linked;
        u8 self;
        std::vector<std::string> expected;
    };
    std::vector<Trainer> twenty = Numbered("OLD", 20, 100);
    std::vector<std::string> twentyAfter = {"7:NEWA", "8:NEWB"};
    // With two newcomers in front, 18 of the twenty old entries remain: ids 100 to 117 stay, 118
    // and 119 drop out.
    for (int i = 0; i < 18; i++)
        twentyAfter.push_back(Strings(twenty)[i]);
    // Several newcomers keep their link order at the front, as NEWA before NEWB shows. In the last
    // case 0x12345678 is cut to 0x5678, which is 22136.
    const Case cases[] = {
        {"a known trainer moves to the front once",
         {{1, "ANN"}, {2, "BOB"}, {3, "CID"}},
         {{9, "ME"}, {2, "BOB"}},
         0,
         {"2:BOB", "1:ANN", "3:CID"}},
        {"the same name with another id is another trainer",
         {{1, "ANN"}},
         {{9, "ME"}, {5, "ANN"}},
         0,
         {"5:ANN", "1:ANN"}},
        {"twenty saved and two new: the oldest two fall off", twenty, {{9, "ME"}, {7, "NEWA"}, {8, "NEWB"}}, 0,
         twentyAfter},
        {"language 1 is never recorded, its old entry stays",
         {{1, "ANN"}, {4, "JON"}},
         {{9, "ME"}, {4, "JON", 1}, {6, "EVE"}},
         0,
         {"6:EVE", "1:ANN", "4:JON"}},
        {"this player is skipped as a child too",
         {},
         {{3, "LEAD"}, {9, "ME"}, {6, "EVE"}},
         1,
         {"3:LEAD", "6:EVE"}},
        {"the low 16 bits of the id are kept", {}, {{9, "ME"}, {0x12345678, "BIG"}}, 0, {"22136:BIG"}},
    };
    for (const Case &c : cases)
    {
        memset(gSaveBlock1Ptr->trainerNameRecords, 0, sizeof(gSaveBlock1Ptr->trainerNameRecords));
        Save(c.saved);
        Link(c.linked, c.self);
        SaveLinkTrainerNames();
        EXPECT_EQ(Saved(), c.expected) << c.what;
    }
}

TEST_F(MetTrainersFixture, CableLinkRecordsNothing)
{
    Save({{1, "ANN"}});
    Link({{9, "ME"}, {2, "BOB"}}, 0);
    // Link has set up a partner who would be recorded over wireless, so this value is the one
    // thing that holds the list at its single old entry.
    gWirelessCommType = 0;
    SaveLinkTrainerNames();
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1:ANN"}));
}

TEST_F(MetTrainersFixture, NamesAreStoredWithTheirEndMarkInsideTheField)
{
    struct Case
    {
        std::vector<u8> linkName;   // 8 bytes as the partner sent them
        std::vector<u8> stored;
    };
    const Case cases[] = {
        {Name8("AB"), Text("AB")},
        {Name8("ABCDEFG"), Text("ABCDEFG")},
        // Eight letters and no end mark: seven are kept.
        {Bytes({"ABCDEFGH"}), Text("ABCDEFG")},
    };
    for (const Case &c : cases)
    {
        memset(gSaveBlock1Ptr->trainerNameRecords, 0, sizeof(gSaveBlock1Ptr->trainerNameRecords));
        Link({{9, "ME"}, {2, ""}}, 0);
        // Replaces the empty name given to Link with the raw bytes of the case, so that a field
        // without an end mark can be tried.
        memcpy(gLinkPlayers[1].name, c.linkName.data(), 8);
        SaveLinkTrainerNames();
        std::vector<u8> expected = c.stored;
        // The whole field is compared, not just the text: after A, B, EOS the five remaining bytes
        // must be zero. Seven letters and their EOS already fill all eight.
        expected.resize(8, 0);
        EXPECT_EQ(std::vector<u8>(gSaveBlock1Ptr->trainerNameRecords[0].trainerName,
                                  gSaveBlock1Ptr->trainerNameRecords[0].trainerName + 8),
                  expected);
    }
}

TEST_F(MetTrainersFixture, LookingUpAMetTrainer)
{
    struct Case
    {
        const char *what;
        u16 id;
        std::vector<u8> name;
        bool met;
    };
    Save({{1, "ANN"}, {2, "BOBBYJO"}, {3, "CID"}});
    // An entry after a gap is never reached.
    TrainerNameRecord &late = gSaveBlock1Ptr->trainerNameRecords[5];
    // Slots 3 and 4 stay empty, so this entry in slot 5 lies behind a gap although its id and name
    // would match.
    late.trainerId = 4;
    memcpy(late.trainerName, Name8("DEE").data(), 8);
    const Case cases[] = {
        {"newest entry", 1, Text("ANN"), true},
        {"a later entry", 3, Text("CID"), true},
        {"the id must match too", 2, Text("ANN"), false},
        {"only seven letters are compared", 2, Bytes({"BOBBYJOX"}), true},
        {"a lookup stops at the first empty entry", 4, Text("DEE"), false},
        {"unknown", 9, Text("ZED"), false},
    };
    for (const Case &c : cases)
    {
        std::vector<u8> name = c.name;
        // Short names are padded to the eight bytes the lookup may read. "BOBBYJOX" already fills
        // them and has no end mark, yet matches on its first seven letters.
        name.resize(8, EOS);
        EXPECT_EQ(PlayerHasMetTrainerBefore(c.id, name.data()), c.met) << c.what;
    }
}

TEST(MetTrainerHelpers, RecordsAndEmptyNames)
{
    TrainerNameRecord r;
    // A non-zero fill makes sure the id and the end mark come from the copy and are not left over
    // from zeroed memory.
    memset(&r, 0xAA, sizeof(r));
    std::vector<u8> name = Text("AB");
    CopyTrainerRecord(&r, 42, name.data());
    EXPECT_EQ(r.trainerId, 42u);
    EXPECT_EQ(UpToEos(r.trainerName, 8), Text("AB"));
    EXPECT_FALSE(NameIsEmpty(r.trainerName));
    ZeroName(r.trainerName);
    EXPECT_TRUE(NameIsEmpty(r.trainerName));
}

}   // namespace
