// The level candy and evolution items through the whole detour: a candy at
// level 99 with the fanfare, both level-up pages, two new moves and the
// evolution after them; a candy at level 100 refused; the status icon or the
// level after the level change; stones that evolve, that do nothing, and
// that the national-index gate stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/task.h"
#include "party_item_use_support.h"
#include "party/party_menu_learn_move.h"
#include "party/party_menu_sprites.h"
#include "pc_asset.h"

namespace {

using namespace item_use;
using critter_world::kEvolver;
using critter_world::kHighTarget;
using critter_world::kTarget;

constexpr u16 kLearnedFanfareSong = 257;
constexpr u16 kNewMoveA = 20;
constexpr u16 kNewMoveB = 21;

// Two moves at level 100.
alignas(2) u16 sLearnsetAtHundred[] = {(100 << 9) | kNewMoveA, (100 << 9) | kNewMoveB, 0xFFFF};
PC_GAME_RECORD(sLearnsetAtHundred);

// What the evolution scene was started with; the run stops there.
struct EvolutionStart
{
    bool started = false;
    u16 target = 0;
    s16 canStop = -1;
    s16 partyId = -1;
    MainCallback after = nullptr;
};
EvolutionStart sEvolution;

// The level-up road's tasks, each the first frame it ran and the keys held.
struct Step
{
    TaskFunc task;
    int frame;
};
std::vector<Step> sSteps;

void CB2_Stopped() {}

void CB1_WatchLevelUp()
{
    CB1_Watch();
    for (TaskFunc task : {Task_DisplayLevelUpStatsPg1, Task_DisplayLevelUpStatsPg2, Task_TryLearnNewMoves})
    {
        bool seen = std::any_of(sSteps.begin(), sSteps.end(), [&](const Step &s) { return s.task == task; });
        if (!seen && FuncIsActiveTask(task))
            sSteps.push_back({task, sFrame});
    }
    if (!sEvolution.started && gMain.callback2 == CB2_BeginEvolutionScene)
    {
        u8 task = FindTaskIdByFunc(Task_BeginEvolutionScene);
        sEvolution.started = true;
        sEvolution.after = gCB2_AfterEvolution;
        if (task != TASK_NONE)
        {
            sEvolution.target = (u16)gTasks[task].data[tPostEvoSpecies];
            sEvolution.canStop = gTasks[task].data[tCanStop];
            sEvolution.partyId = gTasks[task].data[tPartyId];
            DestroyTask(task);
        }
        SetMainCallback2(CB2_Stopped);
    }
}

class LevelUpTest : public ItemUseTest
{
protected:
    void SetUp() override
    {
        ItemUseTest::SetUp();
        sEvolution = EvolutionStart{};
        sSteps.clear();
        gLevelUpLearnsets[kEvolver] = PcAddrOf(sLearnsetAtHundred);
        memset(gEvolutionTable[kEvolver], 0, sizeof(gEvolutionTable[kEvolver]));
        gEvolutionTable[kEvolver][0] = {EVO_LEVEL, 100, kTarget};
        gEvolutionTable[kEvolver][1] = {EVO_ITEM, kItemStone, kTarget};
        memset(gEvolutionTable[kTarget], 0, sizeof(gEvolutionTable[kTarget]));
        gEvolutionTable[kTarget][0] = {EVO_ITEM, kItemStone, kHighTarget};
        // The learned-move fanfare next to the level-up one.
        gSongTable[kLearnedFanfareSong] = gSongTable[kLevelUpFanfareSong];
        sFanfares[1] = {kLearnedFanfareSong, kFanfareFrames};
        orvane_test::SetText(gText_CrtrLearnedMove3,
                             orvane_test::Text({"LEARNED ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}}));
        orvane_test::SetText(gMoveNames[kNewMoveA], orvane_test::Text("MA"));
        orvane_test::SetText(gMoveNames[kNewMoveB], orvane_test::Text("MB"));
        DisableNationalCritterdex();
    }

    static void Put(u8 slot, u16 species, u8 level)
    {
        CreateCritter(&gPlayerParty[slot], species, level, 0, TRUE, 0x300u + slot, OT_ID_PLAYER_ID, 0);
        CalculatePlayerPartyCount();
    }
    static u32 Level(u8 slot) { return GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_LEVEL, nullptr); }

    static void Run(u16 item, PartyItemUseFunc callback, u8 slot, int frames, std::vector<u16> keys)
    {
        gSpecialVar_ItemId = item;
        gItemUseCB = callback;
        gPartyMenu.slotId = (s8)slot;
        sWatchedSlot = slot;
        sFrame = -1;
        orvane_test::SceneOptions o;
        o.callback1 = CB1_WatchLevelUp;
        o.callback2 = CB2_OpenForItem;
        o.frames = frames;
        o.heldKeys = std::move(keys);
        o.onFrame = StartRun;
        orvane_test::RunScene(o);
    }
};

// --- Level candy ---

TEST_F(LevelUpTest, CandyAtNinetyNineLevelsUpLearnsTwoMovesThenEvolves)
{
    Put(0, kEvolver, 99);
    const int frames = 700;
    std::vector<u16> keys = Keys(frames, 20, 4);
    Run(kItemCandy, ItemUseCB_RareCandy, 0, frames, keys);

    EXPECT_EQ(Level(0), 100u);
    EXPECT_TRUE(sSeen.levelUpFanfare);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "LEVEL "), 1);
    EXPECT_EQ(BagCount(kItemCandy), kBagCount - 1);
    // Page 1, page 2, then the moves: each after a press.
    ASSERT_EQ(sSteps.size(), 3u);
    EXPECT_EQ(sSteps[0].task, Task_DisplayLevelUpStatsPg1);
    EXPECT_EQ(sSteps[1].task, Task_DisplayLevelUpStatsPg2);
    EXPECT_EQ(sSteps[2].task, Task_TryLearnNewMoves);
    for (size_t i = 1; i < sSteps.size(); i++)
        EXPECT_EQ(keys[(size_t)sSteps[i].frame - 1] & A_BUTTON, A_BUTTON) << i;
    // Both moves, in order, then the evolution.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MOVE1, nullptr), kNewMoveA);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MOVE2, nullptr), kNewMoveB);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "LEARNED "), 2);
    ASSERT_TRUE(sEvolution.started);
    EXPECT_EQ(sEvolution.target, kTarget);
    EXPECT_EQ(sEvolution.canStop, TRUE);
    EXPECT_EQ(sEvolution.partyId, 0);
    EXPECT_EQ(sEvolution.after, CB2_ReturnToBagMenu);   // the item screen
    // The menu's memory went before the scene.
    EXPECT_EQ(sPartyMenuInternal, nullptr);
}

TEST_F(LevelUpTest, PageOneWaitsForTheFanfareAndAKey)
{
    Put(0, kEvolver, 50);
    const int frames = 200;
    // A held in every frame from the choice on: page 1 opens only once the
    // fanfare has finished.
    std::vector<u16> keys(frames, 0);
    for (int f = 20; f < frames; f += 2)
        keys[(size_t)f] = A_BUTTON;
    Run(kItemCandy, ItemUseCB_RareCandy, 0, frames, keys);
    ASSERT_GE(sSteps.size(), 2u);
    // The fanfare took its frames after the step began.
    EXPECT_GE(sSteps[1].frame - sSteps[0].frame, kFanfareFrames);
    EXPECT_EQ(Level(0), 51u);
}

TEST_F(LevelUpTest, CandyAtLevelHundredHasNoEffect)
{
    Put(0, kEvolver, 100);
    Run(kItemCandy, ItemUseCB_RareCandy, 0, 120, Keys(120));
    EXPECT_EQ(Level(0), 100u);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
    EXPECT_EQ(BagCount(kItemCandy), kBagCount);
    EXPECT_FALSE(gPartyMenuUseExitCallback);
    EXPECT_TRUE(sSteps.empty());
    EXPECT_GE(sSeen.itemScreenFrame, 0);
}

// The status icon, or the level in its place, after the level change.
bool sStatusShown;
bool sWatchedIcon;

void CB1_WatchIcon()
{
    CB1_WatchLevelUp();
    if (!sWatchedIcon && FuncIsActiveTask(Task_DisplayLevelUpStatsPg1) && sPartyMenuBoxes != nullptr)
    {
        u8 sprite = sPartyMenuBoxes[0].statusSpriteId;
        sStatusShown = sprite < MAX_SPRITES && !gSprites[sprite].invisible;
        sWatchedIcon = true;
    }
}

TEST_F(LevelUpTest, TheStatusIconStaysAfterTheLevelChange)
{
    struct Case
    {
        u32 status;
        bool shown;
    };
    for (Case c : {Case{STATUS1_POISON, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.status);
        Put(0, kEvolver, 50);
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_STATUS, &c.status);
        sWatchedIcon = false;
        sSteps.clear();
        gSpecialVar_ItemId = kItemCandy;
        gItemUseCB = ItemUseCB_RareCandy;
        gPartyMenu.slotId = 0;
        sFrame = -1;
        orvane_test::SceneOptions o;
        o.callback1 = CB1_WatchIcon;
        o.callback2 = CB2_OpenForItem;
        o.frames = 200;
        o.heldKeys = Keys(200);
        orvane_test::RunScene(o);
        ASSERT_TRUE(sWatchedIcon);
        EXPECT_EQ(sStatusShown, c.shown);
    }
}

// --- Evolution items ---

TEST_F(LevelUpTest, StonesByTheNationalIndexGate)
{
    struct Case
    {
        u16 species;
        bool national;
        bool evolves;
        u16 target;
    };
    const Case cases[] = {
        {kEvolver, false, true, kTarget},       // a regional target
        {kTarget, false, false, kHighTarget},   // beyond the regional index: refused
        {kTarget, true, true, kHighTarget},     // allowed with the national index
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.species << " " << c.national);
        sEvolution = EvolutionStart{};
        sSeen = Seen{};
        ClearBag();
        Stock(kItemStone);
        Put(0, c.species, 20);
        if (c.national)
            EnableNationalCritterdex();
        else
            DisableNationalCritterdex();
        Run(kItemStone, ItemUseCB_EvolutionStone, 0, 250, Keys(250));
        EXPECT_EQ(sEvolution.started, c.evolves);
        EXPECT_EQ(BagCount(kItemStone), c.evolves ? kBagCount - 1 : kBagCount);
        if (c.evolves)
        {
            EXPECT_EQ(sEvolution.target, c.target);
            EXPECT_EQ(sEvolution.canStop, FALSE);
            EXPECT_EQ(sEvolution.after, CB2_ReturnToBagMenu);   // the item screen
        }
        else
        {
            EXPECT_GE(sSeen.itemScreenFrame, 0);
            EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), c.species);
        }
    }
}

TEST_F(LevelUpTest, AStoneThatDoesNothingIsKept)
{
    Put(0, critter_world::kPlain, 20);
    Run(kItemStone, ItemUseCB_EvolutionStone, 0, 120, Keys(120));
    EXPECT_FALSE(sEvolution.started);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
    EXPECT_EQ(BagCount(kItemStone), kBagCount);
    EXPECT_FALSE(gPartyMenuUseExitCallback);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
}

}   // namespace
