// The egg hatch scene through the scene harness, started from the field by
// special 194 with a scripted player at the nickname question: the record
// already hatched when the picture shows, the three answers, the shell
// shards and the help system around the scene.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "critter/egg_hatch.h"
#include "frontend/naming_screen.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "naming_keys.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "scene_world.h"
#include "script/script.h"
#include "sprite_support.h"
#include "script/specials.h"

namespace {

using critter_world::Get;
using critter_world::kPlain;
using critter_world::Set;

// Keys are fed only while CB2_state equals this number, so it has to follow the scene's own state
// numbering; with a wrong value no answer is ever pressed.
constexpr u8 kQuestionState = 10;
// Slot 1 rather than 0: an ordinary critter fills slot 0, so code that ignored the passed slot
// would touch the wrong record.
constexpr u8 kEggSlot = 1;

// What a run saw.
struct HatchRun
{
    std::vector<u16> keys;   // pressed, one a frame, at the question
    size_t nextKey = 0;
    bool pressedLastFrame = false;
    bool returned = false;
    bool helpOnDuringScene = false;
    bool helpOnAtReturn = false;
    bool pictureSeen = false;
    // Starts as true, the failing value, so the check that the egg is gone can pass only after a
    // real sample.
    bool eggAtPicture = true;
    std::vector<u8> nameAtPicture;
    bool caughtAtPicture = false;
    u32 maxHpAtPicture = 0;
    std::set<s16> shardVelocities;   // x velocities of the shards seen
    std::vector<s16> shardOrder;     // in the order first seen
    u8 maxShardId = 0;
    orvane_test::NamingScreenWatch naming;
    std::optional<orvane_test::NameTyper> typer;   // the player at the naming screen
};
// Callback 1 is a plain function without a context argument, so the fixture and the player share
// the run through this global. SetUp replaces it whole; keys given before SetUp are lost.
HatchRun sHatch;

// Starts of the return task that lets the halted script go on once the
// field has faded in (counted by callback 1 each frame).
u32 sContinueScriptCalls;
bool sContinueTaskWasActive;

// Counts rising edges, not frames: a task seen as inactive, active, active, inactive adds one.
void CountContinueScriptTask()
{
    bool active = FuncIsActiveTask(Task_ContinueScript);
    if (active && !sContinueTaskWasActive)
        sContinueScriptCalls++;
    sContinueTaskWasActive = active;
}

// Runs as callback 1. The task count, the naming watch and the typer come before the early returns
// because they must also work outside the hatch scene, at the naming screen and in the field.
void CB1_Player()
{
    CountContinueScriptTask();
    sHatch.naming.Frame();
    if (sHatch.typer.has_value())
        if (u16 keys = sHatch.typer->Keys())
            gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = keys;
    // The help flag is taken on the first field frame only; later frames keep that value and stop
    // here.
    if (gMain.callback2 == CB2_ReturnToField || gMain.callback2 == CB2_Overworld)
    {
        if (!sHatch.returned)
            sHatch.helpOnAtReturn = gHelpSystemEnabled;
        sHatch.returned = true;
        return;
    }
    // Or-ing makes this sticky: a single scene frame with help on marks the whole run.
    if (gMain.callback2 == CB2_EggHatch_0 || gMain.callback2 == CB2_EggHatch_1)
        sHatch.helpOnDuringScene |= gHelpSystemEnabled != 0;
    EggHatchData *d = sEggHatchData;
    // The scene data is read only while the scene's main callback runs and the pointer is set; the
    // tests expect it to be null again after the scene.
    if (d == nullptr || gMain.callback2 != CB2_EggHatch_1)
        return;
    // The highest index is kept while the scene runs, since the data that holds it is gone by the
    // time the test checks.
    if (d->eggShardVelocityID > sHatch.maxShardId)
        sHatch.maxShardId = d->eggShardVelocityID;
    // A shard lives for many frames, but insert reports true only for a velocity not yet in the
    // set, so each enters the order list once. This relies on all pairs having different x
    // velocities.
    for (const Sprite &s : gSprites)
        if (s.inUse && s.callback == SpriteCB_EggShard && sHatch.shardVelocities.insert(s.data[1]).second)
            sHatch.shardOrder.push_back(s.data[1]);
    const Sprite &critter = gSprites[d->critterSpriteID];
    // The record is sampled once, on the first frame the critter's sprite is visible, so a
    // nickname given later cannot alter what was seen.
    if (!sHatch.pictureSeen && critter.inUse && !critter.invisible)
    {
        sHatch.pictureSeen = true;
        Critter *c = &gPlayerParty[kEggSlot];
        sHatch.eggAtPicture = Get(c, CRITTER_FIELD_IS_EGG) != 0;
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetCritterData3(c, CRITTER_FIELD_NICKNAME, name);
        sHatch.nameAtPicture = orvane_test::UpToEos(name);
        sHatch.caughtAtPicture = scene_world::Caught(kPlain);
        sHatch.maxHpAtPicture = Get(c, CRITTER_FIELD_MAX_HP);
    }
    // Leaves one frame without a press between two keys: down on frame n, nothing on n + 1, A on n
    // + 2 at the earliest.
    if (sHatch.pressedLastFrame)
    {
        sHatch.pressedLastFrame = false;
        return;
    }
    // Waits for the printer to finish, so that a key is not spent on text still being printed.
    if (d->CB2_state == kQuestionState && sHatch.nextKey < sHatch.keys.size() && !IsTextPrinterActive(d->windowId))
    {
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = sHatch.keys[sHatch.nextKey++];
        sHatch.pressedLastFrame = true;
    }
}

// The field as the script leaves it: tasks and fades run until the scene's
// task installs it.
void CB2_FieldWaitingForFade()
{
    RunTasks();
    UpdatePaletteFade();
}

void CB2_FieldRunsSpecial()
{
    SetVBlankCallback(TransferPlttBuffer);
    gSpecialVar_0x8004 = kEggSlot;
    gSpecials[194]();
    // Replaces this callback after its first run; otherwise the special would be started again
    // every frame.
    SetMainCallback2(CB2_FieldWaitingForFade);
}

class EggHatchTest : public testing::Test
{
protected:
    void TearDown() override { gFieldCallTrace = nullptr; }

    // The tests also call this by hand between runs, so it has to reset everything a former run
    // may have changed, including the party and the counters.
    void SetUp() override
    {
        scene_world::Install();
        InstallEggData();
        sHatch = HatchRun{};
        // At the naming screen the player confirms the empty entry: the name is kept.
        orvane_test::InstallNamingKeyboard({});
        // The typer and the installed keyboard must be given the same characters; a test that
        // types a name replaces both.
        sHatch.typer.emplace(std::vector<u8>{});
        gFieldCallback = nullptr;
        sContinueScriptCalls = 0;
        sContinueTaskWasActive = false;
        UnlockPlayerFieldControls();
        gPlayerParty[0] = critter_world::MakeCritter(critter_world::kTarget, 20);
        gPlayerParty[kEggSlot] = MakeEgg();
        gPlayerPartyCount = 2;
    }

    static void InstallEggData()
    {
        const BgTemplate bgs[2] = {
            {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 24, .screenSize = 3, .paletteMode = 0, .priority = 0, .baseTile = 0},
            {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 8, .screenSize = 1, .paletteMode = 0, .priority = 1, .baseTile = 0},
        };
        memcpy(sBgTemplates_EggHatch, bgs, sizeof(bgs));
        // 26 x 4 tiles from 0x020 end at 0x087, clear of the yes/no window's tiles at 0x100.
        sWinTemplates_EggHatch[0] = {0, 2, 15, 26, 4, 0, 0x020};
        sYesNoWinTemplate[0] = {0, 21, 9, 5, 4, 15, 0x100};
        memset(sEggHatchTiles, 0x33, sizeof(sEggHatchTiles));
        memset(sEggShardTiles, 0x44, sizeof(sEggShardTiles));
        for (int i = 0; i < 16; i++)
            sEggPalette[i] = (u16)(0x5000 + i);
        sOamData_EggHatch[0] = OamData{};
        sOamData_EggHatch[0].size = 2;   // 32 x 32
        sOamData_EggShard[0] = OamData{};
        for (int i = 0; i < EGG_ANIM_COUNT; i++)
        {
            // A 32 x 32 frame takes 16 tiles, so frame 2 starts at tile 32; a shard frame is a
            // single tile and steps by one.
            sSpriteAnim_EggHatch[i][0].word = AnimCmdFrameWord((u16)(16 * i), 5);
            sSpriteAnim_EggHatch[i][1].word = 0xFFFF;
            sSpriteAnim_EggShard[i][0].word = AnimCmdFrameWord((u16)i, 5);
            sSpriteAnim_EggShard[i][1].word = 0xFFFF;
        }
        // Each pair tells itself by its x velocity.
        for (int i = 0; i < EGG_SHARD_VELOCITY_COUNT; i++)
        {
            // Signs alternate and sizes grow: -100, 120, -140, 160 and so on. No value repeats,
            // which the velocity set in CB1_Player needs.
            sEggShardVelocities[i][0] = (s16)(i % 2 ? 100 + 20 * i : -100 - 20 * i);
            sEggShardVelocities[i][1] = (s16)(-700 - 10 * i);
        }
        using orvane_test::SetText;
        using orvane_test::Text;
        SetText(gText_HatchedFromEgg, Text({"HATCHED ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
        SetText(gText_NickHatchPrompt, Text({"NAME ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
        gCritterFrontPicCoords[kPlain] = CritterCoords{64, 7};
    }

    // The fields are chosen so that hatching shows: friendship 0 must become 120 and the egg's own
    // nickname must give way to the species name, while personality and move 33 must survive.
    static Critter MakeEgg()
    {
        Critter egg = critter_world::MakeCritter(kPlain, 5, 0x00ABCDEF, 12);
        Set(&egg, CRITTER_FIELD_IS_EGG, 1);
        Set(&egg, CRITTER_FIELD_FRIENDSHIP, 0);
        SetCritterMoveSlot(&egg, 33, 0);
        static const u8 kEggName[CRITTER_NAME_LENGTH + 1] = {0x21, 0x22, 0x23, EOS};
        SetCritterData(&egg, CRITTER_FIELD_NICKNAME, kEggName);
        return egg;
    }

    // Returns whether the field was reached within the frame limit, so a scene that hangs fails
    // the caller's assertion. Set the keys after SetUp and before this call.
    bool Run(int frames = 1500)
    {
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_Player;
        scene.callback2 = CB2_FieldRunsSpecial;
        scene.frames = frames;
        orvane_test::RunScene(scene);
        return sHatch.returned;
    }

    // Cut at the terminator, so leftover bytes behind it do not enter the comparison.
    static std::vector<u8> Nickname()
    {
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetCritterData3(&gPlayerParty[kEggSlot], CRITTER_FIELD_NICKNAME, name);
        return orvane_test::UpToEos(name);
    }

    static std::vector<u8> SpeciesName()
    {
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetSpeciesName(name, kPlain);
        return orvane_test::UpToEos(name);
    }
};

TEST_F(EggHatchTest, TheRecordIsHatchedWhenThePictureShows)
{
    sHatch.keys = {B_BUTTON};
    ASSERT_TRUE(Run());
    // Without this the sampled fields below would only hold their defaults.
    ASSERT_TRUE(sHatch.pictureSeen);
    EXPECT_FALSE(sHatch.eggAtPicture);
    EXPECT_EQ(sHatch.nameAtPicture, SpeciesName());
    EXPECT_TRUE(sHatch.caughtAtPicture);
    EXPECT_GT(sHatch.maxHpAtPicture, 0u);
    EXPECT_EQ(Get(&gPlayerParty[kEggSlot], CRITTER_FIELD_PERSONALITY), 0x00ABCDEFu) << "the egg's personality stays";
    EXPECT_EQ(Get(&gPlayerParty[kEggSlot], CRITTER_FIELD_MOVE1), 33u);
    EXPECT_EQ(Get(&gPlayerParty[kEggSlot], CRITTER_FIELD_FRIENDSHIP), 120u);
    EXPECT_EQ(sContinueScriptCalls, 1u) << "the script goes on on return";
    EXPECT_EQ(sEggHatchData, nullptr);
}

TEST_F(EggHatchTest, TheAnswersToTheNicknameQuestion)
{
    struct Case
    {
        const char *name;
        std::vector<u16> keys;
        const char *typed;   // the naming screen's name; null: unchanged
        bool naming;
        std::vector<u8> expected;   // empty: the species name
    } cases[] = {
        {"no", {DPAD_DOWN, A_BUTTON}, nullptr, false, {}},
        {"B acts as no", {B_BUTTON}, nullptr, false, {}},
        {"yes, the name unchanged", {A_BUTTON}, nullptr, true, {}},
        {"yes, a new name", {A_BUTTON}, "NEWNAME", true, orvane_test::UpToEos(orvane_test::Text("NEWNAME").data())},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, not per case. It must precede the key
        // assignment because it clears the run.
        SetUp();
        sHatch.keys = c.keys;
        if (c.typed != nullptr)
        {
            const std::vector<u8> typed = orvane_test::NameChars(orvane_test::Text(c.typed).data());
            orvane_test::InstallNamingKeyboard(typed);
            sHatch.typer.emplace(typed);
        }
        ASSERT_TRUE(Run());
        // Every scripted key was used, so the question did not close before the last one.
        EXPECT_EQ(sHatch.nextKey, c.keys.size());
        EXPECT_EQ(sHatch.naming.openings, c.naming ? 1u : 0u);
        if (c.naming)
        {
            EXPECT_TRUE(sHatch.typer->Confirmed());   // through the screen's keyboard
            EXPECT_EQ(sHatch.naming.templateNum, NAMING_SCREEN_CRITTER);
            EXPECT_EQ(sHatch.naming.species, kPlain);
            EXPECT_EQ(sHatch.naming.personality, 0x00ABCDEFu);
        }
        EXPECT_EQ(Nickname(), c.expected.empty() ? SpeciesName() : c.expected);
        EXPECT_FALSE(sHatch.helpOnDuringScene);
        EXPECT_TRUE(sHatch.helpOnAtReturn);
        EXPECT_EQ(sEggHatchData, nullptr);
    }
}

TEST_F(EggHatchTest, NineteenShardsEachHatchFromTheFirstVelocity)
{
    // The second hatch shows that the velocity index starts again at the first pair and does not
    // carry on from the hatch before.
    for (int hatch = 0; hatch < 2; hatch++)
    {
        SCOPED_TRACE(hatch);
        SetUp();
        sHatch.keys = {B_BUTTON};
        ASSERT_TRUE(Run());
        // The index names the next pair to use, so after the last shard it equals the count, one
        // past the last valid index.
        EXPECT_EQ(sHatch.maxShardId, EGG_SHARD_VELOCITY_COUNT);
        EXPECT_EQ(sHatch.shardVelocities.size(), (size_t)EGG_SHARD_VELOCITY_COUNT);
        ASSERT_FALSE(sHatch.shardOrder.empty());
        EXPECT_EQ(sHatch.shardOrder[0], sEggShardVelocities[0][0]);
    }
}

// A shard rises, falls under gravity and is gone once it is more than 20
// pixels below its start while falling; the velocities run out after 19.
class EggShards : public testing::Test
{
protected:
    void SetUp() override
    {
        scene_world::Install();
        orvane_test::ResetSpritesForTest();
        // Static because sEggHatchData keeps pointing at it after SetUp returns; the assignment
        // below zeroes the velocity index for each test.
        static EggHatchData data;
        data = EggHatchData{};
        sEggHatchData = &data;
        for (int i = 0; i < EGG_SHARD_VELOCITY_COUNT; i++)
        {
            sEggShardVelocities[i][0] = (s16)(10 * i);
            sEggShardVelocities[i][1] = -512;
        }
    }
    void TearDown() override { sEggHatchData = nullptr; }

    static int Shards()
    {
        int n = 0;
        for (const Sprite &s : gSprites)
            n += s.inUse && s.callback == SpriteCB_EggShard;
        return n;
    }
};

TEST_F(EggShards, NoShardPastTheLastVelocity)
{
    // Three calls more than there are velocities; the extra ones must create nothing and leave the
    // index at the count.
    for (int i = 0; i < EGG_SHARD_VELOCITY_COUNT + 3; i++)
        CreateRandomEggShardSprite();
    EXPECT_EQ(Shards(), EGG_SHARD_VELOCITY_COUNT);
    EXPECT_EQ(sEggHatchData->eggShardVelocityID, EGG_SHARD_VELOCITY_COUNT);
}

TEST_F(EggShards, AShardFallsAndIsDestroyedBelowItsStart)
{
    // An upward speed of -512 that gains 100 a frame first turns positive at the sixth gain, at
    // 88, so the shard rises for several frames before it falls.
    CreateEggShardSprite(120, 60, -300, -512, 100, 1);
    ASSERT_EQ(Shards(), 1);
    const Sprite *shard = nullptr;
    for (const Sprite &s : gSprites)
        if (s.inUse && s.callback == SpriteCB_EggShard)
            shard = &s;
    ASSERT_NE(shard, nullptr);
    s16 lowest = 0;
    int frames = 0;
    // The limit turns a shard that is never destroyed into a failed check instead of an endless
    // loop.
    while (shard->inUse && frames < 200)
    {
        AnimateSprites();
        frames++;
        if (shard->inUse)
        {
            // y2 grows downward, so the smallest value is the highest point reached.
            lowest = shard->y2 < lowest ? shard->y2 : lowest;
            EXPECT_LE(shard->y2, 20);
        }
    }
    EXPECT_FALSE(shard->inUse);
    EXPECT_LT(lowest, 0) << "it rose first";
    // Position in 1/256 pixel: x after the first frame is -300 / 256, toward zero.
    CreateEggShardSprite(120, 60, -300, -512, 100, 0);
    // The first shard is already destroyed, so the loop below finds just the new one. -300 / 256
    // is about -1.17 and gives -1; an arithmetic shift would round down to -2.
    AnimateSprites();
    for (const Sprite &s : gSprites)
    {
        if (s.inUse && s.callback == SpriteCB_EggShard)
        {
            EXPECT_EQ(s.x2, -1);
        }
    }
}

}   // namespace
