// Tests of the item, money, coin, creature, battle and shop commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle_start_probe.h"
#include "constants/flags.h"
#include "field/event_objects.h"
#include "gfx/task.h"
#include "item/coins.h"
#include "item/item.h"
#include "item/money.h"
#include "item/shop.h"
#include "overworld/field_input.h"
#include "script/quest_log.h"
#include "script/slot_machine.h"
#include "specials_support.h"
#include "system/heap.h"
#include "system/main.h"

using namespace orvane_test;
using namespace critter_world;

namespace {

// Drives the script commands for bag, money, coins, party, battles and shops, and checks the
// variables and game state they leave behind. Most tests assemble a script at label "start", let
// Run carry it for four frames and then compare; table tests call SetUp again for every row so
// that no state carries over. The field's trainer battle scripts are replaced by short recorders
// that put an id in 0x8000, which shows where trainerbattle continued. Battles are not fought: a
// probe takes the requested start, and the test sets the outcome, calls the end callback and
// enables the script by hand.
constexpr u16 kPotion = 13;
constexpr u16 kBall = 4;
// Counts go through this variable instead of standing in the script, so the commands must resolve
// a variable operand as well.
constexpr u16 kCountVar = 0x8001;
constexpr u16 kMoveKnown = kMoveEmber;

// Where each trainer battle script says it ran (gSpecialVar_0x8000).
enum
{
    // Starts at 1 so that 0 in the variable still means that no battle script ran.
    kRanNormal = 1,
    kRanNoIntro,
    kRanDouble,
    kRanRematch,
    kRanDoubleRematch,
    kRanSignpost,
};

class ScrCmdGameTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        // The bag and checkitemtype go by the item's pocket, so the two items are given different
        // ones.
        gItems[kPotion].pocket = POCKET_ITEMS;
        gItems[kBall].pocket = POCKET_CRITTER_BALLS;
        // Set before the bag, money and coins are reset, so that amounts are written and read back
        // under the same key.
        gSaveBlock2Ptr->encryptionKey = 0x5A5A1234;
        // The pocket table has to point at the save's slots before ClearBag goes through it.
        SetBagPocketsPointers();
        ClearBag();
        SetMoney(&gSaveBlock1Ptr->money, 0);
        SetCoins(0);
        ResetTasks();
        // Starts empty so that a callback found here later was put there by the command under
        // test.
        gMain.callback2 = nullptr;
        InstallBattleScript(EventScript_TryDoNormalTrainerBattle, kRanNormal);
        InstallBattleScript(EventScript_DoNoIntroTrainerBattle, kRanNoIntro);
        InstallBattleScript(EventScript_TryDoDoubleTrainerBattle, kRanDouble);
        InstallBattleScript(EventScript_TryDoRematchBattle, kRanRematch);
        InstallBattleScript(EventScript_TryDoDoubleRematchBattle, kRanDoubleRematch);
        InstallBattleScript(EventScript_TestSignpostMsg, kRanSignpost);
    }
    void TearDown() override
    {
        // These buffers are globals, so the recorders are wiped rather than left for tests of
        // other fixtures to run into.
        for (u8 *script : {EventScript_TryDoNormalTrainerBattle, EventScript_DoNoIntroTrainerBattle,
                           EventScript_TryDoDoubleTrainerBattle, EventScript_TryDoRematchBattle,
                           EventScript_TryDoDoubleRematchBattle, EventScript_TestSignpostMsg})
            memset(script, 0, TRAINER_BATTLE_SCRIPT_CAPACITY);
        SpecialsTest::TearDown();
    }

    // A battle script that records which one ran and ends.
    static void InstallBattleScript(u8 *storage, u16 id)
    {
        // An assembler of its own, so that installing a recorder leaves the script a test is
        // building with Begin alone.
        ScriptAsm b;
        ScriptAsmBegin(&b, storage, TRAINER_BATTLE_SCRIPT_CAPACITY, "battle script");
        SA_setvar(&b, 0x8000, id);
        SA_end(&b);
        ScriptAsmFinish(&b);
    }

    // Runs the script assembled from `start` until it ends or waits.
    void Run()
    {
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        // Returns after four frames in either case. A script that waits is still waiting then, and
        // the test decides when to enable it.
        StepFrames(4);
    }
};

// --- Items, money and coins ---

TEST_F(ScrCmdGameTest, ItemCommandsAnswerInTheResultAndCutBagCountsTo8Bits)
{
    struct Case
    {
        const char *what;
        u8 op;
        u16 item, count;
        u16 held;     // of the item in the bag before
        u16 result;   // in gSpecialVar_Result
        u16 after;    // of the item in the bag after
    };
    // The count is taken modulo 256 for the bag: 259 adds 3 and 266 asks for 10. A stack holds
    // 999, so 995 + 5 is refused whole, with nothing added. For the space check 744 + 255 is
    // exactly 999 and fits, while 745 + 255 is 1000 and does not.
    const Case cases[] = {
        {"additem 3", SCR_OP_additem, kPotion, 3, 0, TRUE, 3},
        {"additem 256 adds as 0", SCR_OP_additem, kPotion, 256, 10, TRUE, 10},
        {"additem 0", SCR_OP_additem, kPotion, 0, 10, TRUE, 10},
        {"additem 259 adds 3", SCR_OP_additem, kPotion, 259, 10, TRUE, 13},
        {"additem past 999", SCR_OP_additem, kPotion, 5, 995, FALSE, 995},
        {"removeitem", SCR_OP_removeitem, kPotion, 4, 10, TRUE, 6},
        {"removeitem too many", SCR_OP_removeitem, kPotion, 11, 10, FALSE, 10},
        {"checkitem 266 asks for 10", SCR_OP_checkitem, kPotion, 266, 10, TRUE, 10},
        {"checkitem 11", SCR_OP_checkitem, kPotion, 11, 10, FALSE, 10},
        {"checkitemspace", SCR_OP_checkitemspace, kPotion, 255, 744, TRUE, 744},
        {"checkitemspace full", SCR_OP_checkitemspace, kPotion, 255, 745, FALSE, 745},
    };
    for (const Case &c : cases)
    {
        SetUp();
        if (c.held != 0)
        {
            // Called directly, AddBagItem takes the full 16-bit count, so stacks such as 995 can
            // be prepared without the cut that the command makes.
            ASSERT_TRUE(AddBagItem(kPotion, c.held));
        }
        // Neither TRUE nor FALSE, so a command that fails to answer is noticed.
        gSpecialVar_Result = 0xAAAA;
        VarSet(kCountVar, c.count);
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        ScriptAsmCommand(a, c.op, {c.item, kCountVar});
        SA_end(a);
        Run();
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.what;
        ItemSlot *slot = &gBagPockets[POCKET_ITEMS - 1].itemSlots[0];
        // Reads the slot itself rather than asking the bag, through the getter because the stored
        // quantity is encoded. If another item or none is in the first slot, the count is taken as
        // 0.
        EXPECT_EQ(slot->itemId == kPotion ? GetBagItemQuantity(&slot->quantity) : 0, c.after) << c.what;
    }
}

TEST_F(ScrCmdGameTest, PocketAndPcItemCommands)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_checkitemtype(a, kBall);
    // 0x800D is the result variable. The next command overwrites it, so each answer is copied away
    // first.
    SA_copyvar(a, 0x8002, 0x800D);
    // Cut to 8 bits, 300 would become 44, and the check for 300 below would fail.
    SA_addpcitem(a, kPotion, 300);
    SA_copyvar(a, 0x8003, 0x800D);
    SA_addpcitem(a, kPotion, 700);
    SA_copyvar(a, 0x8004, 0x800D);
    // Having 300 but not 301 also shows that the refused 700 left nothing behind, not even a part
    // that would have fitted.
    SA_checkpcitem(a, kPotion, 300);
    SA_copyvar(a, 0x8005, 0x800D);
    SA_checkpcitem(a, kPotion, 301);
    SA_end(a);
    Run();
    EXPECT_EQ(gSpecialVar_0x8002, POCKET_CRITTER_BALLS);
    EXPECT_EQ(gSpecialVar_0x8003, TRUE) << "PC counts are 16 bits";
    EXPECT_EQ(gSpecialVar_0x8004, FALSE) << "300 + 700 is past 999";
    EXPECT_EQ(gSpecialVar_0x8005, TRUE);
    EXPECT_EQ(gSpecialVar_Result, FALSE);
}

TEST_F(ScrCmdGameTest, MoneyCommandsWithAnIgnoreByteDoNothing)
{
    struct Case
    {
        const char *what;
        u8 op;
        u32 amount;
        u8 ignore;
        u32 after;
        u16 result;
    };
    // Adding stops at 999999 and removing stops at 0, so 1000 - 5000 gives 0 instead of wrapping.
    // Any nonzero ignore byte skips the command, tried with 1 and 2. The rows that keep 0xAAAA
    // show that adding, removing and an ignored check leave the result variable alone.
    const Case cases[] = {
        {"addmoney", SCR_OP_addmoney, 250, 0, 1250, 0xAAAA},
        {"addmoney ignored", SCR_OP_addmoney, 250, 1, 1000, 0xAAAA},
        {"addmoney past the limit", SCR_OP_addmoney, 999999, 0, 999999, 0xAAAA},
        {"removemoney", SCR_OP_removemoney, 250, 0, 750, 0xAAAA},
        {"removemoney ignored", SCR_OP_removemoney, 250, 2, 1000, 0xAAAA},
        {"removemoney past 0", SCR_OP_removemoney, 5000, 0, 0, 0xAAAA},
        {"checkmoney enough", SCR_OP_checkmoney, 1000, 0, 1000, TRUE},
        {"checkmoney short", SCR_OP_checkmoney, 1001, 0, 1000, FALSE},
        {"checkmoney ignored", SCR_OP_checkmoney, 1, 1, 1000, 0xAAAA},
    };
    for (const Case &c : cases)
    {
        SetUp();
        SetMoney(&gSaveBlock1Ptr->money, 1000);
        gSpecialVar_Result = 0xAAAA;
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        ScriptAsmCommand(a, c.op, {c.amount, c.ignore});
        SA_end(a);
        Run();
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), c.after) << c.what;
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.what;
    }
}

TEST_F(ScrCmdGameTest, CoinCommandsAnswerZeroOnSuccessAndOneOnFailure)
{
    struct Case
    {
        const char *what;
        u8 op;
        u16 start, count;
        u16 result, after;
    };
    // The answer is reversed from the item commands: 0 is success. Adding 50 to 9990 is cut to
    // 9999 and still succeeds; it fails when the purse is already full. Removing is all or
    // nothing, so 101 from 100 takes none.
    const Case cases[] = {
        {"addcoins fits", SCR_OP_addcoins, 100, 50, 0, 150},
        {"addcoins stops at 9999", SCR_OP_addcoins, 9990, 50, 0, 9999},
        {"addcoins at 9999", SCR_OP_addcoins, 9999, 1, 1, 9999},
        {"removecoins", SCR_OP_removecoins, 100, 100, 0, 0},
        {"removecoins too many", SCR_OP_removecoins, 100, 101, 1, 100},
    };
    for (const Case &c : cases)
    {
        SetUp();
        SetCoins(c.start);
        VarSet(kCountVar, c.count);
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        ScriptAsmCommand(a, c.op, {kCountVar});
        // The count goes to the named variable and not to the result, so the answer of the command
        // before it can still be checked after the script.
        SA_checkcoins(a, 0x8002);
        SA_end(a);
        Run();
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.what;
        EXPECT_EQ(GetCoins(), c.after) << c.what;
        EXPECT_EQ(gSpecialVar_0x8002, c.after) << c.what;
    }
}

// --- Creatures ---

TEST_F(ScrCmdGameTest, CheckpartymoveFindsTheFirstKnowerThatIsNoEgg)
{
    struct Case
    {
        const char *what;
        // Party of up to 6: 0 empty, 1 plain, 2 knower, 3 egg knower.
        u8 party[PARTY_SIZE];
        // The slot index of the creature found, or PARTY_SIZE when there is none.
        u16 result;
        u16 species;   // 0x8004 afterwards
    };
    // The third row puts an egg that knows the move in front, so the answer must be slot 2 and not
    // 0. In the fifth row a real knower sits behind a gap and must not be found, because the
    // search ends at the empty slot.
    const Case cases[] = {
        {"no knower", {1, 1, 1, 0, 0, 0}, PARTY_SIZE, 0xBEEF},
        {"second slot", {1, 2, 2, 0, 0, 0}, 1, kLearner},
        {"egg skipped", {3, 1, 2, 0, 0, 0}, 2, kLearner},
        {"only an egg knows it", {3, 0, 0, 0, 0, 0}, PARTY_SIZE, 0xBEEF},
        {"stops at the first empty slot", {1, 0, 2, 0, 0, 0}, PARTY_SIZE, 0xBEEF},
        {"last slot", {1, 1, 1, 1, 1, 2}, 5, kLearner},
    };
    for (const Case &c : cases)
    {
        SetUp();
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            if (c.party[slot] == 0)
                continue;
            u16 species = c.party[slot] == 1 ? kPlain : kLearner;
            CreateCritter(&gPlayerParty[slot], species, 10, 0, TRUE, 0x1000u + slot, OT_ID_PLAYER_ID, 0);
            // Replaces whatever moves the creature got at level 10, so that a plain one cannot
            // know the move by chance.
            for (s32 m = 0; m < MAX_CRITTER_MOVES; m++)
                SetField(slot, CRITTER_FIELD_MOVE1 + m, kMoveTackle);
            // Placed in the third move slot, so a search that looks just at the first move would
            // miss it.
            if (c.party[slot] != 1)
                SetField(slot, CRITTER_FIELD_MOVE1 + 2, kMoveKnown);
            if (c.party[slot] == 3)
                SetField(slot, CRITTER_FIELD_IS_EGG, (u8)1);
        }
        // A marker that must survive when nobody is found; 0x8004 is written with the species just
        // on success.
        gSpecialVar_0x8004 = 0xBEEF;
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_checkpartymove(a, kMoveKnown);
        SA_end(a);
        Run();
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.what;
        EXPECT_EQ(gSpecialVar_0x8004, c.species) << c.what;
    }
}

TEST_F(ScrCmdGameTest, PartySlotCommandsIgnoreSlotsPastTheParty)
{
    // With a full party, slot 6 is the first one past the end, so ignoring it cannot be put down
    // to the slot being empty.
    FillParty();
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_setcrittermetlocation(a, 2, 0x42);
    // A different value from the valid write above, so that a stray write into another slot can be
    // told from it.
    SA_setcrittermetlocation(a, 6, 0x43);
    SA_setcrittermodernfatefulencounter(a, 3);
    SA_setcrittermodernfatefulencounter(a, 6);
    SA_checkcrittermodernfatefulencounter(a, 3);
    SA_copyvar(a, 0x8002, 0x800D);
    SA_checkcrittermodernfatefulencounter(a, 2);
    SA_copyvar(a, 0x8003, 0x800D);
    SA_setvar(a, 0x800D, 7);
    SA_checkcrittermodernfatefulencounter(a, 6);
    SA_getpartysize(a);
    SA_copyvar(a, 0x8004, 0x800D);
    SA_end(a);
    Run();
    EXPECT_EQ(Field(2, CRITTER_FIELD_MET_LOCATION), 0x42u);
    EXPECT_EQ(Field(3, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER), 1u);
    EXPECT_EQ(gSpecialVar_0x8002, 1);
    EXPECT_EQ(gSpecialVar_0x8003, 0);
    EXPECT_EQ(gSpecialVar_0x8004, PARTY_SIZE);
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        if (slot != 2)
        {
            EXPECT_NE(Field(slot, CRITTER_FIELD_MET_LOCATION), 0x43u) << slot;
        }
        // Slot 3 is the one that was marked. The flag in any other slot would mean that the write
        // for slot 6 had landed inside the party.
        if (slot != 3)
        {
            EXPECT_EQ(Field(slot, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER), 0u) << slot;
        }
    }
}

TEST_F(ScrCmdGameTest, CheckplayergenderAndGiftCommands)
{
    gSaveBlock2Ptr->playerGender = 1;
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_checkplayergender(a);
    SA_copyvar(a, 0x8002, 0x800D);
    SA_givecritter(a, kPlain, 12, 0, 0, 0, 0);
    SA_copyvar(a, 0x8003, 0x800D);
    // Party slot first, then the move's index counted from 0, so 3 is the last of the four moves.
    SA_setcrittermove(a, 0, 3, kMoveEmber);
    SA_end(a);
    Run();
    EXPECT_EQ(gSpecialVar_0x8002, 1);
    EXPECT_EQ(gSpecialVar_0x8003, 0) << "given into the party";
    EXPECT_EQ(Field(0, CRITTER_FIELD_SPECIES), kPlain);
    EXPECT_EQ(Field(0, CRITTER_FIELD_LEVEL), 12u);
    EXPECT_EQ(Field(0, CRITTER_FIELD_MOVE1 + 3), kMoveEmber);
}

// A command or special that builds a creature from outside values.
struct CreatureRequest
{
    const char *name;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer. An
    // emitter without an item operand ignores the last argument.
    void (*emit)(ScriptAsm *a, u16 species, u16 item);
    // takesItem skips the rows with a bad item for a request that has nowhere to put one. Without
    // answers, the result variable is not checked.
    bool takesItem, answers;   // answers: the result variable says whether it gave
};

const CreatureRequest kCreatureRequests[] = {
    {"givecritter",
     [](ScriptAsm *a, u16 species, u16 item) { SA_givecritter(a, species, 5, item, 0, 0, 0); },
     true,
     true},
    {"giveegg", [](ScriptAsm *a, u16 species, u16) { SA_giveegg(a, species); }, false, true},
    {"setwildbattle", [](ScriptAsm *a, u16 species, u16 item) { SA_setwildbattle(a, species, 5, item); }, true, false},
    {"the enemy event creature special",
     [](ScriptAsm *a, u16 species, u16 item) {
         // The special has no operands of its own. It reads species, level and held item from
         // 0x8004 to 0x8006, so these are set just before it.
         SA_setvar(a, 0x8004, species);
         SA_setvar(a, 0x8005, 5);
         SA_setvar(a, 0x8006, item);
         SA_special(a, 443);
     },
     true, false},
};

TEST_F(ScrCmdGameTest, CreatureCommandsRefuseSpeciesAndItemsOutsideTheirTables)
{
    struct Bad
    {
        u16 species, item;
    };
    // Species are tried at 0, at the first index past the table, at the egg and at the 16-bit
    // maximum. The last two rows pair a good species with a bad item, so that the item check is
    // reached and not hidden by the species check.
    const Bad bads[] = {
        {0, 0},
        {NUM_SPECIES_INFO, 0},
        {SPECIES_EGG, 0},
        {0xFFFF, 0},
        {kPlain, ITEMS_COUNT},
        {kPlain, 0xFFFF},
    };
    for (const CreatureRequest &r : kCreatureRequests)
        for (const Bad &b : bads)
        {
            if (!r.takesItem && b.item != 0)
                continue;
            SCOPED_TRACE(testing::Message() << r.name << " species " << b.species << " item " << b.item);
            SetUp();
            AddToParty(kPlain);
            // A known creature stands in the enemy slot, so a request that clears or half builds
            // the enemy before refusing is noticed too.
            CreateCritter(&gEnemyParty[0], kLearner, 7, 0, TRUE, 0, OT_ID_PLAYER_ID, 0);
            // Whole byte images of party, enemy and boxes are kept, so that a refusal that wrote
            // even one field is caught, wherever it landed.
            std::vector<u8> party((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty));
            std::vector<u8> enemy((u8 *)gEnemyParty, (u8 *)gEnemyParty + sizeof(gEnemyParty));
            std::vector<u8> boxes((u8 *)gCritterStoragePtr, (u8 *)gCritterStoragePtr + sizeof(CritterStorage));
            ScriptAsm *a = Begin();
            ScriptAsmLabel(a, "start");
            r.emit(a, b.species, b.item);
            SA_setvar(a, 0x8002, 1);
            SA_end(a);
            // Capturing starts after the setup and stops right after the run, so the line counted
            // below comes from the refusal alone.
            testing::internal::CaptureStderr();
            Run();
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(gSpecialVar_0x8002, 1) << "the script goes on";
            // One line for one refusal: silence would hide the bad script, and two would mean that
            // it was reported at two levels.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_EQ(gPlayerPartyCount, 1);
            // Compared inside EXPECT_TRUE, so a mismatch is reported without printing the whole
            // party byte by byte.
            EXPECT_TRUE(party == std::vector<u8>((u8 *)gPlayerParty, (u8 *)gPlayerParty + sizeof(gPlayerParty)));
            EXPECT_TRUE(enemy == std::vector<u8>((u8 *)gEnemyParty, (u8 *)gEnemyParty + sizeof(gEnemyParty)));
            EXPECT_TRUE(boxes ==
                        std::vector<u8>((u8 *)gCritterStoragePtr, (u8 *)gCritterStoragePtr + sizeof(CritterStorage)));
            if (r.answers)
            {
                EXPECT_EQ(gSpecialVar_Result, CRITTER_CANT_GIVE);
            }
        }
}

// --- Battles ---

TEST_F(ScrCmdGameTest, TrainerbattleOfEachModeContinuesAtItsScriptWithItsParameters)
{
    struct Case
    {
        u8 mode;
        u16 ran;
        // Which of the optional pointers the mode carries. Those it lacks must read as 0
        // afterwards.
        bool intro, cannot, after, victory;
        // Whether the mode makes its object the one last talked to. Modes 3 and 9 leave
        // gSpecialVar_LastTalked as it was.
        bool selectsObject;
    };
    // Mode 12 is outside the numbered layouts and must behave like mode 0. Modes 4, 6 and 8 share
    // the double battle script, and 6 and 8 add a script for afterwards.
    const Case cases[] = {
        {0, kRanNormal, true, false, false, false, true},
        {1, kRanNormal, true, false, true, false, true},
        {2, kRanNormal, true, false, true, false, true},
        {3, kRanNoIntro, false, false, false, false, false},
        {4, kRanDouble, true, true, false, false, true},
        {5, kRanRematch, true, false, false, false, true},
        {6, kRanDouble, true, true, true, false, true},
        {7, kRanDoubleRematch, true, true, false, false, true},
        {8, kRanDouble, true, true, true, false, true},
        {9, kRanNoIntro, false, false, false, true, false},
        {12, kRanNormal, true, false, false, false, true},
    };
    for (const Case &c : cases)
    {
        SetUp();
        // A marker different from the third operand, so that modes which select no object can be
        // recognised.
        gSpecialVar_LastTalked = 0x77;
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        const u16 opponent = 0x123;
        // Uses both bytes, as the opponent does, so a value cut to 8 bits would show. In mode 9 it
        // is stored as the rival flags, in the others as the trainer's local id.
        const u16 third = 0x0305;
        // The pointers follow the order in which the command reads them for that mode; an order
        // mixed up here would put one text in the place of another.
        switch (c.mode)
        {
        case 1:
        case 2:
            SA_trainerbattle(a, c.mode, opponent, third, ScrLabel("intro"), ScrLabel("defeat"), ScrLabel("after"));
            break;
        case 3:
            SA_trainerbattle(a, c.mode, opponent, third, ScrLabel("defeat"));
            break;
        case 4:
        case 7:
            SA_trainerbattle(a, c.mode, opponent, third, ScrLabel("intro"), ScrLabel("defeat"), ScrLabel("cannot"));
            break;
        case 6:
        case 8:
            SA_trainerbattle(a, c.mode, opponent, third, ScrLabel("intro"), ScrLabel("defeat"), ScrLabel("cannot"),
                             ScrLabel("after"));
            break;
        case 9:
            SA_trainerbattle(a, c.mode, opponent, third, ScrLabel("defeat"), ScrLabel("victory"));
            break;
        default:
            SA_trainerbattle(a, c.mode, opponent, third, ScrLabel("intro"), ScrLabel("defeat"));
            break;
        }
        // Stands directly after the operands. The stored end script matches it just when the
        // command has read exactly as many bytes as its mode has.
        ScriptAsmLabel(a, "behind");
        SA_end(a);
        ScriptAsmLabel(a, "after");
        SA_end(a);
        for (const char *text : {"intro", "defeat", "cannot", "victory"})
        {
            ScriptAsmLabel(a, text);
            ScriptAsmText(a, text);
        }
        // A scene being recorded: the rematch modes finish it first.
        gQuestLogState = QL_STATE_RECORDING;
        Run();
        const char *what = "mode";
        SCOPED_TRACE(testing::Message() << what << " " << (int)c.mode);
        EXPECT_EQ(gQuestLogState, c.mode == 5 || c.mode == 7 ? QL_STATE_OFF : QL_STATE_RECORDING);
        // Put back before the checks below, so that the recording state does not outlast this row.
        gQuestLogState = QL_STATE_OFF;
        EXPECT_EQ(gSpecialVar_0x8000, c.ran);
        EXPECT_EQ(sTrainerBattleMode, c.mode);
        // The rematch modes take the rematch of the trainer; with no rematch row there is none.
        EXPECT_EQ(gTrainerBattleOpponent_A, c.mode == 5 || c.mode == 7 ? 0 : opponent);
        // Pointers are compared as script addresses. An absent one must be 0 and not a value kept
        // from an earlier trainer.
        EXPECT_EQ(sTrainerAIntroSpeech, c.intro ? At("intro") : 0u);
        EXPECT_EQ(sTrainerADefeatSpeech, At("defeat"));
        EXPECT_EQ(sTrainerCannotBattleSpeech, c.cannot ? At("cannot") : 0u);
        EXPECT_EQ(sTrainerVictorySpeech, c.victory ? At("victory") : 0u);
        EXPECT_EQ(sTrainerABattleScriptRetAddr, c.after ? At("after") : 0u);
        EXPECT_EQ(sTrainerBattleEndScript, At("behind"));
        EXPECT_EQ(sRivalBattleFlags, c.mode == 9 ? third : 0);
        EXPECT_EQ(sTrainerObjectEventLocalId, c.mode == 9 ? 0 : third);
        EXPECT_EQ(gSpecialVar_LastTalked, c.selectsObject ? third : 0x77);
        // Without an intro the getter falls back to the dummy string, so its caller still has a
        // text to show.
        EXPECT_EQ(GetIntroSpeechOfApproachingTrainer(), c.intro ? ScriptTextAt(At("intro")) : gString_Dummy);
        EXPECT_EQ(BattleSetup_GetScriptAddrAfterBattle(), At("behind"));
        // With no script of its own for afterwards, the trainer falls back to the signpost script.
        EXPECT_EQ(BattleSetup_GetTrainerPostBattleScript(),
                  c.after ? At("after") : PcAddrOf(EventScript_TestSignpostMsg));
    }
}

TEST_F(ScrCmdGameTest, TheAssemblerEmitsEachModesOperandRun)
{
    // The mode byte is counted and the opcode is not. Mode 0 is 1 + 2 + 2 + 4 + 4 = 13: mode,
    // opponent, third operand and two pointers. Mode 3 drops one pointer for 9, and modes 6 and 8
    // carry four pointers for 21.
    const u32 lengths[10] = {13, 17, 17, 9, 17, 13, 21, 17, 21, 13};
    for (u8 mode = 0; mode < 10; mode++)
    {
        u8 widths[TRAINER_BATTLE_MAX_OPERANDS];
        u8 count = TrainerBattleOperandWidths(mode, widths);
        u32 length = 0;
        for (u8 i = 0; i < count; i++)
            length += widths[i];
        EXPECT_EQ(length, lengths[mode]) << (int)mode;
    }
}

TEST_F(ScrCmdGameTest, AnOperandOutsideGameDataStopsTheScript)
{
    struct Case
    {
        const char *what;
        // Used as the intro operand as it stands, without going through a label, so that it can
        // lie outside the game's data.
        u32 text;
        bool runCut;   // the operand run passes the end of the storage
    };
    const Case cases[] = {
        {"a text outside any place", 0xFFFFFFF0u, false},
        {"an operand run past its place", 0, true},
    };
    for (const Case &c : cases)
    {
        SetUp();
        ScriptAsm *a = Begin();
        if (c.runCut)
        {
            // The command sits at the storage's last bytes.
            while (a->pos < SCRIPT_TEST_STORAGE_SIZE - 5)
                ScriptAsmByte(a, 0);
            ScriptAsmLabel(a, "start");
            ScriptAsmByte(a, SCR_OP_trainerbattle);
            ScriptAsmByte(a, 0);
            ScriptAsmHalf(a, 1);
            ScriptAsmByte(a, 0);
        }
        else
        {
            ScriptAsmLabel(a, "start");
            SA_trainerbattle(a, 0, 1, 0, c.text, ScrLabel("defeat"));
            SA_end(a);
            ScriptAsmLabel(a, "defeat");
            ScriptAsmText(a, "X");
        }
        testing::internal::CaptureStderr();
        Run();
        std::string err = testing::internal::GetCapturedStderr();
        // No recorder ran: the command gave up before handing control to a battle script.
        EXPECT_EQ(gSpecialVar_0x8000, 0) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
        EXPECT_EQ(ScriptContext_Global()->mode, SCRIPT_MODE_STOPPED) << c.what;
    }
}

TEST_F(ScrCmdGameTest, DotrainerbattleStartsTheBattleAndTheScriptResumesAfterAWin)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    // Mode 1 names a script for afterwards, "beaten", which gotobeatenscript jumps to once the
    // battle is won.
    SA_trainerbattle(a, 1, 7, 0, ScrLabel("text"), ScrLabel("text"), ScrLabel("beaten"));
    // The address kept as the end script. gotopostbattlescript comes back here, which makes
    // dotrainerbattle the next command.
    ScriptAsmLabel(a, "behind");
    SA_dotrainerbattle(a);
    SA_setvar(a, 0x8002, 1);
    SA_gotobeatenscript(a);
    ScriptAsmLabel(a, "beaten");
    SA_setvar(a, 0x8003, 1);
    SA_gotopostbattlescript(a);
    ScriptAsmLabel(a, "text");
    ScriptAsmText(a, "HEY");
    Finish();
    // The normal battle script goes back to the command behind the operands.
    ScriptAsm b;
    // Replaces the recorder that SetUp installed. TearDown wipes the buffer either way.
    ScriptAsmBegin(&b, EventScript_TryDoNormalTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY, "normal");
    SA_gotopostbattlescript(&b);
    ScriptAsmFinish(&b);
    // The trainer starts as not yet beaten, so the flag checked after the win was set by the end
    // callback.
    ClearTrainerFlag(7);
    ScriptContext_SetupScriptAt(At("start"));
    // Enough frames to go from trainerbattle through the battle script and back to
    // dotrainerbattle, where the context stops. 0x8002 is still 0 because the command after it has
    // not been reached.
    StepFrames(3);
    EXPECT_FALSE(ScriptContext_IsEnabled());
    EXPECT_EQ(gSpecialVar_0x8002, 0);
    // The trainer battle starts and the script waits for it.
    battle_start_probe::BattleStartSeen seen = battle_start_probe::TakeBattleStart();
    EXPECT_TRUE(seen.started);
    EXPECT_EQ(seen.battleType, (u32)BATTLE_TYPE_TRAINER);
    EXPECT_EQ(seen.end, CB2_EndTrainerBattle);
    EXPECT_EQ(gTrainerBattleOpponent_A, 7);
    // Won: the end callback sets the trainer's flag and the field's
    // continue-script callback enables the script again.
    gBattleOutcome = B_OUTCOME_WON;
    // Called in place of a battle. The outcome has to be set first, because the callback decides
    // by it what to do.
    seen.end();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    EXPECT_TRUE(HasTrainerBeenFought(7));
    // The field callback checked above is not run here, so the test enables the context itself.
    ScriptContext_Enable();
    StepFrames(3);
    EXPECT_EQ(gSpecialVar_0x8002, 1);
    EXPECT_EQ(gSpecialVar_0x8003, 1);
    // The beaten script went on to the default script after the battle:
    // here the end script is the dotrainerbattle again, so it waits once more.
    EXPECT_FALSE(ScriptContext_IsEnabled());
}

TEST_F(ScrCmdGameTest, DowildbattleStopsTheContext)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    // Builds the enemy straight away. The battle command behind it takes no operands and uses what
    // is already in gEnemyParty.
    SA_setwildbattle(a, kPlain, 9, kPotion);
    SA_dowildbattle(a);
    SA_setvar(a, 0x8002, 1);
    SA_end(a);
    Run();
    EXPECT_FALSE(ScriptContext_IsEnabled());
    // Still 0 although four frames have passed, so the script is held at the battle and does not
    // run on.
    EXPECT_EQ(gSpecialVar_0x8002, 0);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), kPlain);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, nullptr), kPotion);
    battle_start_probe::BattleStartSeen seen = battle_start_probe::TakeBattleStart();
    EXPECT_TRUE(seen.started);
    EXPECT_EQ(seen.battleType, (u32)BATTLE_TYPE_SCRIPTED_WILD);
    EXPECT_EQ(seen.end, CB2_EndScriptedWildBattle);
    // A catch also has to lead back to the field and let the script go on, not just a win.
    gBattleOutcome = B_OUTCOME_CAUGHT;
    seen.end();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    ScriptContext_Enable();
    StepFrames(2);
    EXPECT_EQ(gSpecialVar_0x8002, 1);
}

TEST_F(ScrCmdGameTest, TrainerFlagsAreFlag0x500PlusTheId)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    VarSet(0x8002, 0x30);
    // The id comes from a variable here and as a plain number in the check below. Both must end at
    // trainer 0x30, which is flag 0x530.
    SA_settrainerflag(a, 0x8002);
    SA_checktrainerflag(a, 0x30);
    // The check leaves its answer for the conditional jump: 1 is taken when the flag is set, and
    // 0, used further down, when it is clear.
    SA_goto_if(a, 1, ScrLabel("beaten"));
    SA_end(a);
    ScriptAsmLabel(a, "beaten");
    SA_setvar(a, 0x8003, 1);
    SA_cleartrainerflag(a, 0x30);
    SA_checktrainerflag(a, 0x30);
    SA_goto_if(a, 0, ScrLabel("cleared"));
    SA_end(a);
    ScriptAsmLabel(a, "cleared");
    SA_setvar(a, 0x8004, 1);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    // Watch the flag between the two halves of the script.
    SetTrainerFlag(0x31);
    // 0x500 + 0x31 = 0x531. Trainer 0x31 is not touched by the script, which uses 0x30.
    EXPECT_TRUE(FlagGet(0x531));
    EXPECT_TRUE(HasTrainerBeenFought(0x31));
    StepFrames(2);
    EXPECT_EQ(gSpecialVar_0x8003, 1);
    EXPECT_EQ(gSpecialVar_0x8004, 1);
    EXPECT_FALSE(FlagGet(0x530));
    gTrainerBattleOpponent_A = 0x31;
    EXPECT_EQ(GetTrainerAFlag(), 0x531);
}

// --- Shops ---

TEST_F(ScrCmdGameTest, MartCommandsWaitUntilThePlayerQuitsTheShop)
{
    // The three commands take the same single operand, the address of the ware list, so one script
    // shape serves them all.
    for (u8 op : {SCR_OP_crittermart, SCR_OP_crittermartdecoration, SCR_OP_crittermartdecoration2})
    {
        SetUp();
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        ScriptAsmCommand(a, op, {ScrLabel("list")});
        SA_setvar(a, 0x8002, 1);
        SA_end(a);
        ScriptAsmLabel(a, "list");
        // The list is a row of halfwords closed by 0. With one ware before the 0 the shop must
        // count 1.
        ScriptAsmHalf(a, kPotion);
        ScriptAsmHalf(a, 0);
        Run();
        EXPECT_FALSE(ScriptContext_IsEnabled()) << (int)op;
        EXPECT_EQ(gSpecialVar_0x8002, 0) << (int)op;
        // The shop reads the ware list the command named.
        EXPECT_EQ(sShopData.itemCount, 1) << (int)op;
        EXPECT_EQ(ShopWareAt(0), kPotion) << (int)op;
        // A pass without any key: the menu must stay open and the script must stay stopped.
        RunTasks();   // the shop menu waits for the player
        EXPECT_FALSE(ScriptContext_IsEnabled()) << (int)op;
        gMain.newKeys = B_BUTTON;   // quit
        RunTasks();
        // Cleared at once, since newKeys would otherwise look like a fresh press in the frames
        // that follow.
        gMain.newKeys = 0;
        EXPECT_TRUE(ScriptContext_IsEnabled()) << (int)op;
        StepFrames(2);
        EXPECT_EQ(gSpecialVar_0x8002, 1) << (int)op;
    }
}

TEST_F(ScrCmdGameTest, PlayslotmachineOpensTheMachineOfTheLowByteAndWaits)
{
    // The machine's state is allocated when it opens, so the heap has to be ready before the
    // script runs.
    InitHeap(gHeap, HEAP_SIZE);
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    // The high byte is set on purpose: 0x0102 must open machine 2, its low byte.
    SA_playslotmachine(a, 0x0102);
    SA_setvar(a, 0x8002, 1);
    SA_end(a);
    Run();
    EXPECT_FALSE(ScriptContext_IsEnabled());
    EXPECT_EQ(gSpecialVar_0x8002, 0);
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(sSlotMachineState->machineIdx, 2);
    EXPECT_EQ(sSlotMachineState->savedCallback, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    EXPECT_EQ(gMain.callback2, CB2_InitSlotMachine);
    // The machine is never played to its end, so the test frees the state itself and clears the
    // pointer, leaving nothing that points into freed memory.
    Free(sSlotMachineState);
    sSlotMachineState = nullptr;
}

}   // namespace
