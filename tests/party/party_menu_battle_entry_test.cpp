// Choosing creatures for a battle, a minigame, a tutor and the trading board:
// eligibility by battle kind, the checks of a chosen group and the confirm
// handler in the running menu, the minigame mask and entry, the tutors' rules
// and openings with their teaching, and the zero pack.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle_entry_support.h"
#include "critter_jump_world.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "multiplayer/critter_jump.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_input.h"
#include "party/party_menu_learn_move.h"
#include "party/party_menu_messages.h"
#include "party_conversation_support.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "printed_texts.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/save_blocks.h"

namespace {

using critter_world::kEvolver;
using critter_world::kLearner;
using critter_world::kPlain;

// SetUp puts this species on the tower's banned list. The group check cases also use it in a tower
// group and still expect acceptance, so the ban concerns eligibility and not
// CheckBattleEntriesAndGetMessage.
constexpr u16 kBanned = kEvolver;
constexpr u16 kHeldA = critter_world::kItemPotion;
constexpr u16 kHeldB = critter_world::kItemFullHeal;

// Passes the address of a 16-bit local, so it suits only fields read as two bytes, such as
// species, held item, HP and moves. Level and the egg flag have byte-sized helpers of their own.
void SetField16(u8 slot, s32 field, u16 value)
{
    SetCritterData(&gPlayerParty[slot], field, &value);
}

void SetLevel(u8 slot, u8 level)
{
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_LEVEL, &level);
}

void MakeEgg(u8 slot)
{
    u8 egg = TRUE;
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_IS_EGG, &egg);
}

// The order array holds slot numbers plus one, and 0 marks a free place: SetOrder(2, 0, 0) means
// that slot 1 was chosen first and nothing after it.
void SetOrder(u8 first, u8 second, u8 third)
{
    gSelectedOrderFromParty[0] = first;
    gSelectedOrderFromParty[1] = second;
    gSelectedOrderFromParty[2] = third;
}

// Gives each test four plain level 10 creatures in slots 0 to 3, a banned list of one species and
// a cleared order. The table tests call SetUp again for each case without a TearDown in between,
// so whatever is added to it must bear being repeated.
class PartyBattleEntryTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_conversation::Install();
        for (u8 i = 0; i < 4; i++)
            CreateCritter(&gPlayerParty[i], kPlain, 10, 0, TRUE, 0x300u + i, OT_ID_PLAYER_ID, 0);
        // Has to follow the creation loop, since it counts the creatures that the loop has just
        // placed.
        CalculatePlayerPartyCount();
        memset(gSelectedOrderFromParty, 0, sizeof(gSelectedOrderFromParty));
        memset(gBattleTowerBannedSpecies, 0, sizeof(gBattleTowerBannedSpecies));
        gBattleTowerBannedSpecies[0] = kBanned;
        // The 0xFFFF entry ends the list, so just the one species before it is banned, although
        // the array has more entries.
        gBattleTowerBannedSpecies[1] = 0xFFFF;
        // Level type 0 is the tower's level 50 form; a case that wants the open level writes 1
        // after SetUp.
        gSaveBlock2Ptr->battleTower.battleTowerLevelType = 0;
        party_world::SetText(gText_CrtrCantParticipate, "NO PLAY");
        // With 0 no species is accepted by the jumping game until a test installs one.
        critter_jump_world::InstallOnlyJumper(0);
        // The exit counter is shared and keeps running, so its value is noted here and Exits()
        // reports the difference. In the table tests each case thereby counts from its own SetUp.
        sExitsBefore = party_windows::sExits;
    }

    // Lives as long as the fixture object and is not renewed by SetUp, so in a table test it spans
    // all the cases. The checks therefore look at what was shown last.
    orvane_test::PrintLog prints;
    void TearDown() override
    {
        // The jumper table is outside the fixture, and MinigameMask ends with the plain species
        // still installed; clearing it here keeps that from reaching later tests.
        critter_jump_world::InstallOnlyJumper(0);
        PartyTest::TearDown();
    }

    // The tests that expect an exit ask for at least one and not for exactly one, because scenes
    // go on for a fixed number of frames after the menu has closed.
    int Exits() const { return party_windows::sExits - sExitsBefore; }

    int sExitsBefore = 0;
};

// --- Eligibility ---

TEST_F(PartyBattleEntryTest, EligibilityByBattleKind)
{
    // Each row changes slot 0 only. The level rows sit on both sides of a limit: 50 passes and 51
    // fails for the tower at level type 0, 30 passes and 31 fails for the union room, while the
    // cable club takes level 90.
    struct Case
    {
        const char *name;
        u8 battleType;
        u8 towerLevelType;
        u8 level;
        u16 species;
        bool fainted;
        bool egg;
        bool eligible;
    };
    // The kinds differ on fainting: a creature without HP is refused by the cable club but
    // accepted by the tower. An egg is refused by all three, and a banned species by the tower at
    // either level type.
    const Case cases[] = {
        {"cable club", CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 0, 90, kPlain, false, false, true},
        {"cable club, fainted", CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 0, 10, kPlain, true, false, false},
        {"cable club, egg", CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 0, 10, kPlain, false, true, false},
        {"tower level 50 at 50", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 0, 50, kPlain, false, false, true},
        {"tower level 50 at 51", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 0, 51, kPlain, false, false, false},
        {"tower open level at 51", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 1, 51, kPlain, false, false, true},
        {"tower, banned", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 1, 51, kBanned, false, false, false},
        {"tower, banned at a low level", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 0, 10, kBanned, false, false, false},
        {"tower, fainted still counts", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 0, 10, kPlain, true, false, true},
        {"tower, egg", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 1, 10, kPlain, false, true, false},
        {"union room at 30", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, 0, 30, kPlain, false, false, true},
        {"union room at 31", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, 0, 31, kPlain, false, false, false},
        {"union room, egg", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, 0, 5, kPlain, false, true, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each row from fresh creatures; otherwise an egg flag, zero HP or changed species
        // from one row would decide the next.
        SetUp();
        gPartyMenu.chooseCrittersBattleType = c.battleType;
        gSaveBlock2Ptr->battleTower.battleTowerLevelType = c.towerLevelType;
        SetField16(0, CRITTER_FIELD_SPECIES, c.species);
        SetLevel(0, c.level);
        if (c.fainted)
            SetField16(0, CRITTER_FIELD_HP, 0);
        if (c.egg)
            MakeEgg(0);
        // The record is asked first, then the slot. The slot status could also be
        // ENTRY_STATUS_CHOSEN, but SetUp has cleared the order, so here both answers must agree.
        EXPECT_EQ(GetBattleEntryEligibility(&gPlayerParty[0]), c.eligible);
        EXPECT_EQ(GetPartySlotEntryStatus(0), c.eligible ? ENTRY_STATUS_ELIGIBLE : ENTRY_STATUS_NOT_ELIGIBLE);
    }
}

// Without its 0xFFFF end the banned list is read to its last entry only: a
// species there is still barred, one past it is not looked for.
TEST_F(PartyBattleEntryTest, BannedListWithoutItsEnd)
{
    gPartyMenu.chooseCrittersBattleType = CHOOSE_CRITTERS_FOR_BATTLE_TOWER;
    // Overwrites every entry, the 0xFFFF end included, with a species that neither tested creature
    // has. Only the last entry is then set to the banned one, so finding it takes a full scan.
    for (u16 &species : gBattleTowerBannedSpecies)
        species = kLearner;
    gBattleTowerBannedSpecies[BATTLE_TOWER_BANNED_CAPACITY - 1] = kBanned;
    SetField16(0, CRITTER_FIELD_SPECIES, kBanned);
    EXPECT_FALSE(GetBattleEntryEligibility(&gPlayerParty[0]));
    // Slot 1 is a plain level 10 creature, within the level limit and absent from the list, so it
    // passes only if the scan gives up at the capacity.
    EXPECT_TRUE(GetBattleEntryEligibility(&gPlayerParty[1]));
}

// Being chosen takes precedence in the slot's status. With the order {2, 0, 0}, slot 1 reports
// ENTRY_STATUS_CHOSEN, slot 0 stays eligible and the fainted slot 2 is not eligible.
TEST_F(PartyBattleEntryTest, SlotStatusAndChosenOrder)
{
    gPartyMenu.chooseCrittersBattleType = CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE;
    SetField16(2, CRITTER_FIELD_HP, 0);
    SetOrder(2, 0, 0);
    EXPECT_EQ(GetPartySlotEntryStatus(0), ENTRY_STATUS_ELIGIBLE);
    EXPECT_EQ(GetPartySlotEntryStatus(1), ENTRY_STATUS_CHOSEN);
    EXPECT_EQ(GetPartySlotEntryStatus(2), ENTRY_STATUS_NOT_ELIGIBLE);
    // Slot numbers just outside the party, on either side, must be answered as not eligible and
    // not be used as an index.
    EXPECT_EQ(GetPartySlotEntryStatus(PARTY_SIZE), ENTRY_STATUS_NOT_ELIGIBLE);
    EXPECT_EQ(GetPartySlotEntryStatus(-1), ENTRY_STATUS_NOT_ELIGIBLE);
    // This function takes the number as stored in the order, slot plus one: 2 is found because it
    // was stored for slot 1, and 1, which would be slot 0, is not.
    EXPECT_TRUE(HasPartySlotAlreadyBeenSelected(2));
    EXPECT_FALSE(HasPartySlotAlreadyBeenSelected(1));
    ClearSelectedPartyOrder();
    EXPECT_EQ(std::vector<u8>(gSelectedOrderFromParty, gSelectedOrderFromParty + 3), std::vector<u8>(3, 0));
}

// --- Checks of the chosen group ---

TEST_F(PartyBattleEntryTest, ChecksOfTheChosenGroup)
{
    // Each row gives a chosen order with the species and items of the first three slots, and the
    // message number expected for that group. 0xFF means that no message applies and the group is
    // accepted.
    struct Case
    {
        const char *name;
        u8 battleType;
        u8 order[3];
        u16 species[3];   // of slots 0-2
        u16 items[3];
        u8 message;
    };
    // Pairs are compared in order, species and item together. In the fourth row the first two
    // creatures share an item and the first and third share a species; the earlier pair decides,
    // so the answer is 20 and not 19. Holding nothing does not count as sharing an item, and the
    // union room accepts two of a species.
    const Case cases[] = {
        {"tower, third free", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {1, 2, 0}, {kPlain, kLearner, kEvolver}, {}, 17},
        {"tower, same species with other items", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {1, 2, 3}, {kPlain, kLearner, kPlain}, {kHeldA, 0, kHeldB}, 19},
        {"tower, same item", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {1, 2, 3}, {kPlain, kLearner, kEvolver}, {0, kHeldA, kHeldA}, 20},
        {"tower, an earlier pair's item before a later pair's species", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {1, 2, 3}, {kPlain, kLearner, kPlain}, {kHeldA, kHeldA, 0}, 20},
        {"tower, nothing held", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {3, 1, 2}, {kPlain, kLearner, kEvolver}, {}, 0xFF},
        {"union room, second free", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, {1, 0, 0}, {kPlain, kPlain, kPlain}, {}, 18},
        {"union room, two of a species", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, {1, 2, 0}, {kPlain, kPlain, kPlain}, {}, 0xFF},
        {"cable club, one", CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, {1, 0, 0}, {kPlain, kPlain, kPlain}, {}, 0xFF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gPartyMenu.chooseCrittersBattleType = c.battleType;
        SetOrder(c.order[0], c.order[1], c.order[2]);
        // Writes all three slots even when fewer are chosen. In the row with a free second place
        // all three are the same species, yet the answer is 18 for the missing creature.
        for (u8 i = 0; i < 3; i++)
        {
            SetField16(i, CRITTER_FIELD_SPECIES, c.species[i]);
            SetField16(i, CRITTER_FIELD_HELD_ITEM, c.items[i]);
        }
        EXPECT_EQ(CheckBattleEntriesAndGetMessage(), c.message);
    }
}

// --- The confirm handler in the running menu ---

u8 sBattleType;

// A main callback takes no arguments, so the battle type comes through sBattleType, which must be
// set before the scene starts. The saved callback is set first because the opening takes it over
// as the menu's exit callback.
void CB2_OpenChooseSeveral()
{
    gMain.savedCallback = party_windows::CB2_Exited;
    InitChooseCrittersForBattle(sBattleType);
}

// Runs a scene without any keys. The fonts are set from the first frame's hook and not before the
// run.
void RunWithFonts(MainCallback open, int frames)
{
    orvane_test::SceneOptions o;
    o.callback2 = open;
    o.frames = frames;
    o.onFrame = party_windows::SetFontsInFirstFrame;
    orvane_test::RunScene(o);
}

// Returns after 40 frames with the menu still in place, which the callers need to inspect its
// callback, its task and its internal state.
void OpenChooseSeveral(u8 battleType)
{
    sBattleType = battleType;
    RunWithFonts(CB2_OpenChooseSeveral, 40);
}

// A scene opened by a callback, with keys held at given frames and checks
// run at others (frames counted from 1).
struct Step
{
    int frame;
    std::function<void()> run;
};
// Kept at file level because the scene's callback is a plain function and cannot carry the steps
// itself.
std::vector<Step> sSteps;
int sStepFrame;

void CB1_RunSteps()
{
    // Counting up before the comparison makes the first call frame 1, so a step with frame 0 would
    // not run. Steps with the same frame run in the order of the list.
    sStepFrame++;
    for (const Step &s : sSteps)
        if (s.frame == sStepFrame)
            s.run();
}

// Each pair gives a frame and the keys held in it. The frame is used as an index, so it must be
// below the frame count. A key is held for that one entry and the others stay 0, which makes every
// pair a separate press.
void RunWithSteps(MainCallback open, int frames, std::vector<std::pair<int, u16>> keys, std::vector<Step> steps)
{
    sSteps = std::move(steps);
    sStepFrame = 0;
    orvane_test::SceneOptions o;
    o.callback1 = CB1_RunSteps;
    o.callback2 = open;
    o.frames = frames;
    o.onFrame = party_windows::SetFontsInFirstFrame;
    o.heldKeys.assign((size_t)frames, 0);
    for (const auto &k : keys)
        o.heldKeys[(size_t)k.first] = k.second;
    orvane_test::RunScene(o);
    // The steps hold references to the calling test's local variables, so they are dropped before
    // those go out of scope.
    sSteps.clear();
}

// The text box's last text as ASCII.
std::string LastMessage(const orvane_test::PrintLog &prints)
{
    // Converts at most 64 characters and stops at EOS. The size is tested before the character is
    // read, so an empty text or one without EOS gives a plain string without reading past the end.
    std::vector<u8> text = party_windows::TextBoxShown(prints);
    std::string s;
    for (u32 i = 0; i < text.size() && i < 64 && text[i] != EOS; i++)
        s += party_conversation::AsciiOf(text[i]);
    return s;
}

TEST_F(PartyBattleEntryTest, OpeningClearsTheOrderAndInstallsTheConfirmHandler)
{
    // A full order is put in beforehand so that the zeros expected after opening can only come
    // from the opening itself.
    SetOrder(1, 2, 3);
    OpenChooseSeveral(CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE);
    EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    EXPECT_EQ(gPartyMenu.menuType, PM_TYPE_PICK_FOR_BATTLE);
    EXPECT_EQ(gPartyMenu.chooseCrittersBattleType, CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE);
    EXPECT_EQ(gPartyMenu.task, Task_ValidateChosenCrittersForBattle);
    EXPECT_EQ(gPartyMenu.exitCallback, party_windows::CB2_Exited);
    EXPECT_EQ(std::vector<u8>(gSelectedOrderFromParty, gSelectedOrderFromParty + 3), std::vector<u8>(3, 0));
    // Stops the test here if the menu has no internal state, since the next line reads through the
    // pointer.
    ASSERT_NE(sPartyMenuInternal, nullptr);
    EXPECT_TRUE(sPartyMenuInternal->chooseMultiple);
}

// A refusal is shown as the prompt; A or B goes back to choosing with the
// first prompt.
TEST_F(PartyBattleEntryTest, RefusalsWaitForAKeyThenChoosingGoesOn)
{
    struct Case
    {
        const char *name;
        u8 battleType;
        u8 order[3];
        u32 message;
        u16 key;
    };
    // Message 14 is for an empty order. The cable club needs one creature, the union room two and
    // the tower three, so the other rows fall short by one place or, in the last, repeat the plain
    // species in slots 0 to 2.
    const Case cases[] = {
        {"nothing chosen", CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, {0, 0, 0}, 14, A_BUTTON},
        {"three needed", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {1, 2, 0}, 17, B_BUTTON},
        {"two needed", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, {1, 0, 0}, 18, A_BUTTON},
        {"same species", CHOOSE_CRITTERS_FOR_BATTLE_TOWER, {1, 2, 3}, 19, A_BUTTON},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        sBattleType = c.battleType;
        u8 task = TASK_NONE;
        std::vector<u8> refusal, afterKey;
        TaskFunc waiting = nullptr, after = nullptr;
        // The handler is called at frame 40, the waiting task is read at 44 before the key of
        // frame 45, and the task after the key at 50. Moving one of these numbers means keeping
        // that sequence.
        RunWithSteps(CB2_OpenChooseSeveral, 52, {{45, c.key}},
                     {{40,
                       [&] {
                           task = party_conversation::MenuTask();
                           // The order is set only once the menu is open, because opening clears
                           // it; set before the run, it would be lost.
                           SetOrder(c.order[0], c.order[1], c.order[2]);
                           if (task != TASK_NONE)
                               Task_ValidateChosenCrittersForBattle(task);
                           refusal = party_windows::PromptShown(prints);
                       }},
                      {44, [&] { waiting = task != TASK_NONE ? gTasks[task].func : nullptr; }},
                      {50,
                       [&] {
                           after = task != TASK_NONE ? gTasks[task].func : nullptr;
                           afterKey = party_windows::PromptShown(prints);
                       }}});
        // The steps guard against a missing task themselves, since they run inside the scene; this
        // turns such a run into a failure before the results are compared.
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(refusal, party_windows::PromptText(c.message));
        EXPECT_EQ(waiting, Task_ContinueChoosingCrittersForBattle);   // waits for a key
        EXPECT_EQ(after, Task_HandleChooseCritterInput);
        // The choosing prompt in its form for choosing several.
        EXPECT_EQ(afterKey, party_windows::PromptText(2));
        EXPECT_EQ(Exits(), 0);
    }
}

// One creature chosen for the cable club: the menu fades out and leaves
// through the saved callback with the order kept.
TEST_F(PartyBattleEntryTest, OneChosenClosesWithTheOrderKept)
{
    // The cable club accepts a single creature, so an order of {3, 0, 0}, meaning slot 2 alone,
    // passes the check and takes the closing path.
    sBattleType = CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE;
    bool fading = false;
    RunWithSteps(CB2_OpenChooseSeveral, 100, {},
                 {{40,
                   [&] {
                       u8 task = party_conversation::MenuTask();
                       SetOrder(3, 0, 0);
                       if (task != TASK_NONE)
                           Task_ValidateChosenCrittersForBattle(task);
                       // Read straight after the handler, since the fade is over by the time the
                       // scene ends. The 100 frames leave room for the fade and the exit callback.
                       fading = gPaletteFade.active;
                   }}});
    EXPECT_TRUE(fading);
    EXPECT_GE(Exits(), 1);
    // Leaving the menu must release its internal state and reset the pointer, while the chosen
    // order outlives the menu for whoever opened it.
    EXPECT_EQ(sPartyMenuInternal, nullptr);
    EXPECT_EQ(std::vector<u8>(gSelectedOrderFromParty, gSelectedOrderFromParty + 3), (std::vector<u8>{3, 0, 0}));
}

// --- Minigames ---

TEST_F(PartyBattleEntryTest, MinigameMask)
{
    // In the mask bit n stands for slot n. Berry picking finds species 85 in slots 1 and 2, but
    // slot 2 is an egg, so only 1 << 1, or 0x02, remains.
    struct Case
    {
        const char *name;
        u16 selector;      // special var 0x8005: 0 jumping, else berry picking
        u16 jumpSpecies;   // the species the jumping game accepts
        u8 mask;
    };
    // Slots: 0 plain, 1 species 85, 2 species 85 as an egg, 3 plain egg.
    const Case cases[] = {
        {"jumping accepts the plain species", 0, kPlain, 0x01},
        {"jumping accepts species 85", 0, 85, 0x02},
        {"jumping accepts none", 0, 0, 0x00},
        {"berry picking: species 85 only", 1, kPlain, 0x02},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        SetField16(1, CRITTER_FIELD_SPECIES, 85);
        SetField16(2, CRITTER_FIELD_SPECIES, 85);
        MakeEgg(2);
        MakeEgg(3);
        critter_jump_world::InstallOnlyJumper(c.jumpSpecies);
        gSpecialVar_0x8005 = c.selector;
        gPartyMenu.menuType = PM_TYPE_MINIGAME;
        // Starts with the bits of all six slots set, so a mask that was merely added to, and not
        // written afresh, would show.
        gPartyMenu.data[0] = 0x3F;
        SetPartyCrittersAllowedInMinigame();
        EXPECT_EQ(gPartyMenu.data[0], c.mask);
        // Runs one past the last slot on purpose: PARTY_SIZE must be answered with false whatever
        // the mask holds.
        for (u8 slot = 0; slot <= PARTY_SIZE; slot++)
            EXPECT_EQ(IsCritterAllowedInMinigame(slot), slot < PARTY_SIZE && ((c.mask >> slot) & 1)) << (int)slot;
    }
    // Other menus keep their first data word.
    gPartyMenu.menuType = PM_TYPE_FIELD;
    gPartyMenu.data[0] = 0x1234;
    SetPartyCrittersAllowedInMinigame();
    EXPECT_EQ(gPartyMenu.data[0], 0x1234);
}

u16 sSpecialAnswer;

// The exit callback is replaced after the entry has run, so that leaving the menu is counted by
// Exits() and does not return to the field.
void CB2_OpenMinigameMenu()
{
    sSpecialAnswer = ChooseCritterForWirelessMinigame();
    gPartyMenu.exitCallback = party_windows::CB2_Exited;
}

// Through the running menu: a refused slot prints the text and choosing goes
// on; an allowed one is the result in 0x8004 and the menu closes.
TEST_F(PartyBattleEntryTest, MinigameEntryInTheRunningMenu)
{
    SetField16(1, CRITTER_FIELD_SPECIES, 85);
    gSpecialVar_0x8005 = 1;
    // A value that is no slot number: finding it again after the refusal shows that a refused slot
    // is not reported to the script.
    gSpecialVar_0x8004 = 0xBEEF;
    u8 mask = 0, menuType = 0, action = 0;
    std::string refusal;
    u16 afterRefusal = 0;
    TaskFunc back = nullptr;
    // A on slot 0 (refused), later down to slot 1 and A (entered).
    RunWithSteps(CB2_OpenMinigameMenu, 200, {{41, A_BUTTON}, {120, DPAD_DOWN}, {125, A_BUTTON}},
                 {{40,
                   [&] {
                       // Read at frame 40, before the first key, so these are the values set by
                       // the opening and not by a choice.
                       mask = (u8)gPartyMenu.data[0];
                       menuType = gPartyMenu.menuType;
                       action = gPartyMenu.action;
                   }},
                  {44,
                   [&] {
                       refusal = LastMessage(prints);
                       afterRefusal = gSpecialVar_0x8004;
                   }},
                  {115,
                   [&] {
                       // By frame 115 the refusal has been dismissed and the choosing task is
                       // back; the next keys, at 120 and 125, rely on that.
                       u8 task = party_conversation::MenuTask();
                       back = task != TASK_NONE ? gTasks[task].func : nullptr;
                   }}});
    EXPECT_EQ(menuType, PM_TYPE_MINIGAME);
    EXPECT_EQ(action, PM_ACTION_MINIGAME);
    EXPECT_EQ(mask, 0x02);
    EXPECT_EQ(refusal, "NO PLAY");
    EXPECT_EQ(afterRefusal, 0xBEEF);
    EXPECT_EQ(back, Task_HandleChooseCritterInput);
    EXPECT_EQ(gSpecialVar_0x8004, 1);
    EXPECT_GE(Exits(), 1);
}

// --- Tutors ---

TEST_F(PartyBattleEntryTest, WhatATutorOrMachineCanTeach)
{
    using party_conversation::kTutorMove;
    struct Case
    {
        const char *name;
        u16 species;
        u16 item;
        u8 tutor;
        u16 knows;   // a move in the third slot
        bool egg;
        u8 answer;
    };
    // Tutors 15, 16 and 17 each go with one species, 3, 6 and 9, and 18 with none, while lower
    // ones look at a bit in the learnset table. The egg row uses a pair that could otherwise
    // learn, so the egg answer must come first. The last row shows that item numbers are compared
    // whole.
    const Case cases[] = {
        {"tutor 16 to species 6", 6, ITEM_NONE, 16, MOVE_NONE, false, CAN_LEARN_MOVE},
        {"tutor 16 to another species", 9, ITEM_NONE, 16, MOVE_NONE, false, CANNOT_LEARN_MOVE},
        {"tutor 16 to species 6 that knows 307", 6, ITEM_NONE, 16, 307, false, ALREADY_KNOWS_MOVE},
        {"tutor 15 to species 3", 3, ITEM_NONE, 15, MOVE_NONE, false, CAN_LEARN_MOVE},
        {"tutor 17 to species 9", 9, ITEM_NONE, 17, MOVE_NONE, false, CAN_LEARN_MOVE},
        {"tutor 18 teaches nobody", 6, ITEM_NONE, 18, MOVE_NONE, false, CANNOT_LEARN_MOVE},
        {"tutor 3 by its bit", kPlain, ITEM_NONE, 3, MOVE_NONE, false, CAN_LEARN_MOVE},
        {"tutor 3 knows", kPlain, ITEM_NONE, 3, kTutorMove, false, ALREADY_KNOWS_MOVE},
        {"tutor 3 without its bit", kLearner, ITEM_NONE, 3, MOVE_NONE, false, CANNOT_LEARN_MOVE},
        {"an egg", 6, ITEM_NONE, 16, MOVE_NONE, true, CANNOT_LEARN_MOVE_IS_EGG},
        {"a machine by its bit", kPlain, party_conversation::kTM, 0, MOVE_NONE, false, CAN_LEARN_MOVE},
        {"a machine without its bit", kLearner, party_conversation::kTM, 0, MOVE_NONE, false, CANNOT_LEARN_MOVE},
        {"a machine's move known", kPlain, party_conversation::kTM, 0, party_conversation::kTMMove, false,
         ALREADY_KNOWS_MOVE},
        {"an item past the machines", kPlain, ITEM_LAST_HM + 1, 0, MOVE_NONE, false, CANNOT_LEARN_MOVE},
        {"an item whose low byte names a machine", kPlain, ITEM_TM01 + 256, 0, MOVE_NONE, false,
         CANNOT_LEARN_MOVE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        memset(sTMHMLearnsets, 0, sizeof(sTMHMLearnsets));
        memset(sTutorLearnsets, 0, sizeof(sTutorLearnsets));
        // Both tables are cleared first, so only the plain species can learn, and only one thing
        // from each: 1 << 3 is the bit of tutor 3.
        sTutorLearnsets[kPlain] = 1 << 3;
        sTMHMLearnsets[kPlain][0] = 1;   // the first machine
        SetField16(0, CRITTER_FIELD_SPECIES, c.species);
        party_conversation::SetMoves(0, 2);
        // SetMoves fills the first two slots, then the third gets the row's move and the fourth
        // 99. When the third is MOVE_NONE there is a gap before a known move, and four known moves
        // do not change the answer either.
        SetField16(0, CRITTER_FIELD_MOVE3, c.knows);
        SetField16(0, CRITTER_FIELD_MOVE4, 99);
        if (c.egg)
            MakeEgg(0);
        EXPECT_EQ(CanCritterLearnTMTutor(&gPlayerParty[0], c.item, c.tutor), c.answer);
    }
}

// The export's rules answer as the menu's do, and read no table past its 15
// tutor entries or bit 15.
TEST_F(PartyBattleEntryTest, ExportRulesByTutorId)
{
    memset(sTutorMoves, 0, sizeof(sTutorMoves));
    sTutorMoves[14] = 222;
    // With all 16 bits set for every species, a refusal below cannot come from an empty mask. It
    // must come from the tutor's number or from the species.
    for (u16 &mask : sTutorLearnsets)
        mask = 0xFFFF;
    EXPECT_EQ(PcTutorMove(14), 222);
    EXPECT_EQ(PcTutorMove(16), 307);
    EXPECT_EQ(PcTutorMove(18), 0);
    EXPECT_TRUE(PcSpeciesCanLearnTutor(kPlain, 14));
    EXPECT_FALSE(PcSpeciesCanLearnTutor(kPlain, 15));   // bit 15 is not a tutor
    EXPECT_TRUE(PcSpeciesCanLearnTutor(3, 15));
    EXPECT_TRUE(PcSpeciesCanLearnTutor(6, 16));
    EXPECT_FALSE(PcSpeciesCanLearnTutor(6, 17));
    EXPECT_FALSE(PcSpeciesCanLearnTutor(9, 18));
    // The first number past the species table, then the largest 16-bit one: both must be refused
    // before the table is read.
    EXPECT_FALSE(PcSpeciesCanLearnTutor(NUM_SPECIES_INFO, 0));
    EXPECT_FALSE(PcSpeciesCanLearnTutor(0xFFFF, 3));
}

// Reads the tutor from 0x8005, and for a fixed tutor the slot from 0x8007, so the tests set these
// before the scene runs.
void CB2_OpenTutorMenu()
{
    sSpecialAnswer = ChooseCritterForMoveTutor();
    gPartyMenu.exitCallback = party_windows::CB2_Exited;
}

// A tutor below 15 opens the choosing menu with its prompt and clears the
// result while the boxes are drawn.
TEST_F(PartyBattleEntryTest, TableTutorOpensTheChoosingMenu)
{
    gSpecialVar_0x8005 = 3;
    // A value other than 0 or 1, so the 0 read later proves that the opening cleared the result.
    gSpecialVar_Result = 0xAA;
    RunWithFonts(CB2_OpenTutorMenu, 40);
    ASSERT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    EXPECT_EQ(gPartyMenu.menuType, PM_TYPE_FIELD);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_TUTOR);
    EXPECT_EQ(party_windows::PromptShown(prints), party_windows::PromptText(4));
    EXPECT_EQ(gSpecialVar_Result, 0);
    u8 task = party_conversation::MenuTask();
    ASSERT_NE(task, TASK_NONE);
    EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
}

// Tutor 16 on the slot in 0x8007: the attempt starts after the opening fade,
// teaches 307 only to species 6, and asks to replace when four moves are known;
// the result variable tells whether the move was learned.
TEST_F(PartyBattleEntryTest, FixedTutorTeachesTheScriptsChoice)
{
    using party_conversation::Conversation;
    struct Case
    {
        const char *name;
        u16 species;
        u8 moves;
        std::vector<u16> keys;
        std::vector<std::string> messages;
        u16 result;
        u16 slot3;
    };
    // The first row has three moves, so 307 goes into the free fourth slot. In the second that
    // slot stays empty. In the third the player declines to forget a move, then confirms giving
    // up, and the old fourth move stays with a result of 0.
    const Case cases[] = {
        {"species 6 learns", 6, 3, {A_BUTTON}, {"LEARNED FIXED"}, 1, 307},
        {"another species cannot", kPlain, 3, {A_BUTTON}, {"CANT FIXED"}, 0, MOVE_NONE},   // cleared by the boxes
        {"four moves: asked to replace, then gives up", 6, 4, {DPAD_DOWN, A_BUTTON, A_BUTTON}, {"NEEDS FIXED", "STOP FIXED", "NOT LEARNED FIXED"}, 0, party_conversation::kKnown[3]},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Not slot 0, where a cursor would start, so slotId equal to 2 shows that the script's
        // choice was used.
        const u8 slot = 2;
        SetField16(slot, CRITTER_FIELD_SPECIES, c.species);
        party_conversation::SetMoves(slot, c.moves);
        gSpecialVar_0x8005 = 16;
        gSpecialVar_0x8007 = slot;
        gSpecialVar_Result = 0xAA;
        Conversation run;
        run.keys = c.keys;
        party_conversation::RunConversationFrom(run, CB2_OpenTutorMenu);
        EXPECT_EQ(gPartyMenu.slotId, slot);
        EXPECT_EQ(run.messages, c.messages);
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(party_conversation::Move(slot, 3), c.slot3);
        EXPECT_GE(Exits(), 1);
    }
}

// --- Trading board ---

MainCallback sBoardExit;
// The type and exit callback reach the opening through these variables, because a main callback
// takes no arguments.
u8 sBoardType;

void CB2_OpenBoard()
{
    ChooseCritterForTradingBoard(sBoardType, sBoardExit);
}

TEST_F(PartyBattleEntryTest, TradingBoardOpensByTypeAndReportsTheChoice)
{
    for (u8 type : {PM_TYPE_BOARD_REGISTER, PM_TYPE_BOARD_TRADE})
    {
        SCOPED_TRACE((int)type);
        SetUp();
        sBoardType = type;
        sBoardExit = party_windows::CB2_Exited;
        u8 cursor = 0xFF;
        // One press down at frame 41 moves the cursor from slot 0 to slot 1, read at 46. Nothing
        // is confirmed, so the menu is still running when the scene ends at 48.
        RunWithSteps(CB2_OpenBoard, 48, {{41, DPAD_DOWN}}, {{46, [&] { cursor = GetCursorSelectionCritterId(); }}});
        ASSERT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
        EXPECT_EQ(GetPartyMenuType(), type);
        EXPECT_EQ(gPartyMenu.action, PM_ACTION_CHOOSE);
        EXPECT_EQ(gPartyMenu.exitCallback, party_windows::CB2_Exited);
        EXPECT_EQ(cursor, 1);
    }
}

// --- Zero pack ---

// Zero game data and an empty party: no one is eligible, the checks refuse,
// the minigame admits no one, and no tutor teaches.
TEST_F(PartyBattleEntryTest, ZeroPack)
{
    memset(gBattleTowerBannedSpecies, 0, sizeof(gBattleTowerBannedSpecies));
    memset(sTutorLearnsets, 0, sizeof(sTutorLearnsets));
    memset(sTutorMoves, 0, sizeof(sTutorMoves));
    memset(sTMHMLearnsets, 0, sizeof(sTMHMLearnsets));
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
    for (u8 type = 0; type < 3; type++)
    {
        gPartyMenu.chooseCrittersBattleType = type;
        // An empty record has level 0 and no HP. That is under the union room's limit of 30, and
        // so it passes there, while the other two kinds refuse it.
        EXPECT_EQ(GetBattleEntryEligibility(&gPlayerParty[0]), type == CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE);
    }
    gPartyMenu.chooseCrittersBattleType = CHOOSE_CRITTERS_FOR_BATTLE_TOWER;
    SetOrder(1, 2, 3);
    EXPECT_EQ(CheckBattleEntriesAndGetMessage(), 19);   // three empty records are one species
    gPartyMenu.menuType = PM_TYPE_MINIGAME;
    SetPartyCrittersAllowedInMinigame();
    EXPECT_EQ(gPartyMenu.data[0], 0);
    // Goes one past the last tutor to cover a number that belongs to none. Which refusal is given
    // does not matter here, only that none of them allows teaching.
    for (u8 tutor = 0; tutor <= TUTOR_ID_LAST + 1; tutor++)
        EXPECT_NE(CanCritterLearnTMTutor(&gPlayerParty[0], ITEM_NONE, tutor), CAN_LEARN_MOVE) << (int)tutor;
    // The openings run on the empty party and zero texts.
    party_world::ClearMenuData();
    ClearSelectedPartyOrder();
    OpenChooseSeveral(CHOOSE_CRITTERS_FOR_BATTLE_TOWER);
    u8 task = party_conversation::MenuTask();
    if (task != TASK_NONE)
    {
        // Opening has cleared the order set above, so the tower check finds its third place free
        // and shows message 17, not the 19 seen before.
        Task_ValidateChosenCrittersForBattle(task);
        EXPECT_EQ(party_windows::PromptShown(prints), party_windows::PromptText(17));
    }
    gSpecialVar_0x8005 = 16;
    gSpecialVar_0x8007 = 0xFFFF;   // no slot: the first is tried
    orvane_test::RunScene(CB2_OpenTutorMenu, 80);
    EXPECT_NE(gMain.callback2, nullptr);
}

}   // namespace
