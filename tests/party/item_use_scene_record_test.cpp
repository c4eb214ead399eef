// What the item-use scene tells about the use it shows while it runs: the
// item, its kind of scene, the creature (a copy of the party slot) with its
// species, personality and nickname, and for a machine the move taught and
// the move forgotten; nothing once the scene has ended.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_text.h"
#include "item_use_support.h"
#include "party/item_use_scene.h"
#include "party/party_menu.h"

namespace {

using namespace item_use_world;

// Both are indexes into gMoveNames, where SetUp writes the names the test expects. The machine
// teaches kTaughtMove because SetUp puts it into sTMHMMoves.
constexpr u16 kTaughtMove = 9, kForgottenMove = 5;

// The names are copied into vectors, not kept as pointers, because the test looks at them after
// the scene has ended and its record is gone.
struct Sample
{
    bool taken = false;
    u16 item = 0, animType = 0, species = 0;
    u32 personality = 0;
    std::vector<u8> nickname, toTeach, forgotten;
    u16 copySpecies = 0;
    bool copyIsTheSlot = false;
};
Sample sSample;

// A name of the record, read no further than its place.
std::vector<u8> Bytes(const u8 *text, size_t room)
{
    // A null pointer gives an empty vector, which differs from the block of zeros Expected gives
    // for an unwritten name, so the test tells the two apart.
    return text != nullptr ? orvane_test::UpToEos(text, room) : std::vector<u8>{};
}

// A name the scene was given, or none: a place never written reads zero.
std::vector<u8> Expected(const char *name, size_t room)
{
    return name != nullptr ? orvane_test::Text(name) : std::vector<u8>(room, 0);
}

// Runs as the scene's first callback. CB1_Player still does its own work each frame; the sample is
// taken once, on the first frame where the record exists.
void CB1_Sample()
{
    CB1_Player();
    if (sSample.taken || Record() == nullptr)
        return;
    sSample.taken = true;
    sSample.item = CRSA_GetItemId();
    sSample.animType = CRSA_GetAnimType();
    sSample.species = CRSA_GetCritterSpecies();
    sSample.personality = CRSA_GetCritterPersonality();
    sSample.nickname = Bytes(CRSA_GetCritterNickname(), CRITTER_NAME_LENGTH + 1);
    sSample.toTeach = Bytes(CRSA_GetNameOfMoveToTeach(), MOVE_NAME_LENGTH + 1);
    sSample.forgotten = Bytes(CRSA_GetNameOfMoveForgotten(), MOVE_NAME_LENGTH + 1);
    Critter *copy = CRSA_GetCritter();
    // Compares addresses, not contents: a copy has the same species as the slot but must lie
    // elsewhere.
    sSample.copyIsTheSlot = copy == &gPlayerParty[kSlot];
    if (copy != nullptr)
        sSample.copySpecies = (u16)GetCritterData3(copy, CRITTER_FIELD_SPECIES, nullptr);
}

class ItemUseSceneRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(50);
        // The table is saved before the machine's entry is changed, so TearDown can put it back
        // for tests that run later in the same program.
        memcpy(mSavedMachines, sTMHMMoves, sizeof(mSavedMachines));
        sTMHMMoves[kMachine - ITEM_TM01] = kTaughtMove;
        orvane_test::SetText(gMoveNames[kTaughtMove], orvane_test::Text("SPLASH"));
        orvane_test::SetText(gMoveNames[kForgottenMove], orvane_test::Text("OLDMOVE"));
        // The setter gets no length, so the buffer has the field's full width and is filled with
        // end marks before the six bytes of "BUDDY" go in.
        u8 nickname[CRITTER_NAME_LENGTH + 1];
        memset(nickname, EOS, sizeof(nickname));
        std::vector<u8> name = orvane_test::Text("BUDDY");
        memcpy(nickname, name.data(), name.size());
        SetCritterData(&gPlayerParty[kSlot], CRITTER_FIELD_NICKNAME, nickname);
        sSample = Sample{};
    }
    void TearDown() override { memcpy(sTMHMMoves, mSavedMachines, sizeof(mSavedMachines)); }

    // sRun points at the caller's run just while the scene is running, and is cleared before
    // returning so that no later callback can reach a run that no longer exists.
    static Seen Run(ItemUseRun &run)
    {
        sRun = &run;
        orvane_test::SceneOptions options;
        options.callback1 = CB1_Sample;
        options.callback2 = CB2_Start;
        options.frames = run.frames;
        options.keepPixels = false;
        orvane_test::RunScene(options);
        sRun = nullptr;
        return run.seen;
    }

    u16 mSavedMachines[NUM_MACHINE_ITEMS];
};

TEST_F(ItemUseSceneRecord, TheSceneTellsTheUseItShows)
{
    struct Case
    {
        const char *name;
        Entry entry;
        u16 item;
        u16 animType;
        const char *toTeach;     // null: no move taught
        const char *forgotten;   // null: none forgotten
    } const cases[] = {
        {"potion", kEntryNormal, kPotion, CRSA_ITEM_ANIM_TYPE_DEFAULT, nullptr, nullptr},
        {"stone", kEntryCantEvolve, kStone, CRSA_ITEM_ANIM_TYPE_DEFAULT, nullptr, nullptr},
        {"machine", kEntryNormal, kMachine, CRSA_ITEM_ANIM_TYPE_TMHM, "SPLASH", nullptr},
        {"machine after forgetting", kEntryForget, kMachine, CRSA_ITEM_ANIM_TYPE_TMHM, "SPLASH", "OLDMOVE"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // taken must go back to false for each case, or CB1_Sample would skip it and the checks
        // would read the case before.
        sSample = Sample{};
        ItemUseRun run;
        run.entry = c.entry;
        run.item = c.item;
        // Set for all four cases, yet the plain machine case expects no forgotten name: the name
        // must come from the entry point used, not from this value being there.
        run.forgottenMove = kForgottenMove;
        run.frames = 900;
        Seen seen = Run(run);
        ASSERT_TRUE(sSample.taken);
        // The scene must have returned within the 900 frames, or the checks for an ended scene
        // below would look at one still running.
        EXPECT_GE(seen.returnedAt, 0);
        EXPECT_EQ(sSample.item, c.item);
        EXPECT_EQ(sSample.animType, c.animType);
        EXPECT_EQ(sSample.species, critter_world::kPlain);
        EXPECT_EQ(sSample.personality, 0x1234u);
        EXPECT_EQ(sSample.nickname, orvane_test::Text("BUDDY"));
        EXPECT_EQ(sSample.toTeach, Expected(c.toTeach, MOVE_NAME_LENGTH + 1));
        EXPECT_EQ(sSample.forgotten, Expected(c.forgotten, MOVE_NAME_LENGTH + 1));
        EXPECT_EQ(sSample.copySpecies, critter_world::kPlain);
        EXPECT_FALSE(sSample.copyIsTheSlot) << "the scene works on a copy of the creature";

        // Ended: nothing to tell.
        EXPECT_EQ(CRSA_GetItemId(), 0);
        EXPECT_EQ(CRSA_GetCritterSpecies(), 0);
        EXPECT_EQ(CRSA_GetCritterPersonality(), 0u);
        EXPECT_EQ(CRSA_GetCritterNickname(), nullptr);
        EXPECT_EQ(CRSA_GetNameOfMoveToTeach(), nullptr);
        EXPECT_EQ(CRSA_GetNameOfMoveForgotten(), nullptr);
        // After a machine scene too, the kind falls back to the default, so a caller can't tell an
        // ended scene from a running potion scene by this value alone.
        EXPECT_EQ(CRSA_GetAnimType(), CRSA_ITEM_ANIM_TYPE_DEFAULT);
        EXPECT_EQ(CRSA_GetCritter(), nullptr);
    }
}

}   // namespace
