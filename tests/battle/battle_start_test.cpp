// The battle start: the start-up states frame by frame, the main callbacks
// of a running battle, the link start-up against partners on the test
// relay, the multi battle's exchange, the demo battle's early exit and the
// start-up helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/field.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "overworld/fieldmap.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "critter/critter_info.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using namespace battle_world;

namespace {

// Starts whole battles on the test machine and checks the path from the set-up frame to the
// running callbacks. A case fills in the setup, RunBattle plays it for a number of frames, and the
// returned report holds what was seen in each frame, while the globals show the state at the end.
// The default is a wild battle of two player creatures against one. An observer in the setup can
// look at or change the game between frames, and link cases also plug a partner into the setup.
class BattleStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // A pack without battle scripts, whatever an earlier case assembled.
        ClearBattleScripts();
        setup.playerParty = {MakeCritter(kSwift, 10), MakeCritter(kSlow, 8)};
        setup.enemyParty = {MakeCritter(kFlier, 7)};
        // A fixed seed, so that random draws do not differ from one run to the next.
        setup.seed = 0x1234;
        // Out in a town, so that the battle is on plain ground whatever map
        // an earlier case stood in.
        gMapHeader.mapType = MAP_TYPE_TOWN;
    }
    // The cable link, made on first use.
    LinkSeats &Link()
    {
        // Cases without a link never call this, so they run with no link seats at all. Later calls
        // return the same seats, which keeps the partner's queued blocks and the sent list in one
        // place.
        if (!link_)
            link_ = std::make_unique<LinkSeats>();
        return *link_;
    }
    BattleSetup setup;
    std::unique_ptr<LinkSeats> link_;
};

// The first frame a state was seen in.
int FirstFrame(const Report &report, u8 state)
{
    for (size_t i = 0; i < report.states.size(); i++)
        if (report.states[i] == state)
            return (int)i;
    // A state that was never seen gives -1, which the cases use to check that a state was skipped.
    return -1;
}

TEST_F(BattleStart, AWildBattleGoesThroughStatesZeroOneFifteenAndSixteenAndHandsOverToTheBattleCallbacks)
{
    // Twenty-four frames leave room after the four start states for the hand-over, which is read
    // from the report's last entry.
    Report report = RunBattle(setup, 24);
    // State after each frame: the set-up frame leaves 0, then 1, 15, 16 and
    // the battle's callbacks once the battle's sprites are made.
    ASSERT_GE(report.states.size(), 5u);
    EXPECT_EQ(report.states[0], 0);
    EXPECT_EQ(report.states[1], 1);
    EXPECT_EQ(report.states[2], 15);
    EXPECT_EQ(report.states[3], 16);
    // These states serve the link exchange, so a battle without a link must pass none of them.
    for (u8 state : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(FirstFrame(report, state), -1) << (int)state;
    // In the frame that leaves state 16 the start callback is still in place. The switch to the
    // battle's own callback comes in a later frame.
    EXPECT_EQ(report.callback2s[3], CB2_HandleStartBattle);
    EXPECT_EQ(report.callback2s.back(), BattleMainCB2);
    EXPECT_EQ(gMain.callback1, BattleMainCB1);
    // Without a link this machine is its own master. A battle without the master flag would get
    // the idle engine function and never begin its intro.
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER);
    EXPECT_FALSE(gBattleTypeFlags & BATTLE_TYPE_LINK_IN_BATTLE);
    // The master runs the engine: the intro, then the turns.
    EXPECT_NE(report.mainFunc, BeginBattleIntroDummy);
    EXPECT_NE(report.mainFunc, nullptr);
    EXPECT_TRUE(gMain.inBattle);
    EXPECT_EQ(gBattleTerrain, BATTLE_TERRAIN_PLAIN);
    // The battlers' first creatures and the controllers the set-up chose.
    EXPECT_EQ(gBattlersCount, 2);
    EXPECT_EQ(gBattlerPartyIndexes[0], 0);
    EXPECT_EQ(gBattlerPartyIndexes[1], 0);
    EXPECT_EQ(report.pendingBits, 0u);
    EXPECT_FALSE(report.handedBack);
}

TEST_F(BattleStart, EveryBattleFrameDrawsOneRandomNumber)
{
    // The engine stays idle, so that only the vertical blank draws.
    setup.observer = [](int) {
        // Only the intro function is replaced, so the start itself runs as usual. With the engine
        // left in, its own draws would add steps that the count below does not expect.
        if (gBattleMainFunc == BeginBattleIntro)
            gBattleMainFunc = BeginBattleIntroDummy;
    };
    Report report = RunBattle(setup, 20);
    ASSERT_EQ(report.rngValues.size(), 20u);
    // From the first frame of the battle's callbacks on, the battle's
    // vertical blank adds exactly one step to the interrupt's own.
    auto step = [](u32 value) { return value * 1103515245u + 24691u; };
    // The first frames belong to the start, so the comparison begins at frame 5. Each value is
    // compared with the next, which gives 14 pairs out of 20 frames.
    for (size_t i = 5; i + 1 < report.rngValues.size(); i++)
        EXPECT_EQ(report.rngValues[i + 1], step(step(report.rngValues[i]))) << i;
}

TEST_F(BattleStart, TheMainCallbackRunsTheEngineThenEachBattlersControllerInOrder)
{
    // The functions below are stored as plain function pointers, so the lambdas cannot capture. A
    // static list can be reached without a capture, but it keeps its content between runs and has
    // to be cleared first.
    static std::vector<int> sOrder;
    sOrder.clear();
    // The engine records -1, a number no battler has, so its place in the order can be told from
    // the controllers'.
    gBattleMainFunc = [] { sOrder.push_back(-1); };
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        gBattlerControllerFuncs[b] = [] { sOrder.push_back(gActiveBattler); };
    // All four controller slots are filled but only three battlers count. A loop over the whole
    // array would add a 3 to the list.
    gBattlersCount = 3;
    BattleMainCB1();
    EXPECT_EQ(sOrder, (std::vector<int>{-1, 0, 1, 2}));
}

TEST_F(BattleStart, VerticalBlankCopiesTheScrollAndWindowValues)
{
    // The three values differ, so a copy that lands in the wrong register shows.
    gBattle_BG1_X = 7;
    gBattle_BG3_Y = 9;
    gBattle_WIN1V = 0x1020;
    VBlankCB_Battle();
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG1HOFS), 7);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG3VOFS), 9);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1V), 0x1020);
}

TEST_F(BattleStart, HorizontalBlankSetsLayerZerosControlFromLine111)
{
    for (u16 line : {0, 110, 111, 159, 160})
    {
        SCOPED_TRACE(line);
        PcIoWrite16(REG_OFFSET_BG0CNT, 0x1234);
        REG_VCOUNT = line;
        HBlankCB_Battle();
        EXPECT_EQ(PcIoRead16(REG_OFFSET_BG0CNT), line >= 111 && line < 160 ? 0x9800 : 0x1234);
    }
}

TEST_F(BattleStart, TheStartSetsTheIntroSlideScrollsAndTheHelpContext)
{
    struct Case
    {
        u32 flags;
        u8 context;
    };
    // The double flag changes the trainer battle's context from 24 to 25, so the double check has
    // to come before the plain trainer one.
    const Case cases[] = {{0, 23},
                          {BATTLE_TYPE_TRAINER, 24},
                          {BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, 25},
                          {BATTLE_TYPE_SAFARI, 26}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        setup.battleType = c.flags;
        // A double battle needs a second enemy creature. The setup is shared by the loop, so the
        // creature stays for the safari case after it.
        if (c.flags & BATTLE_TYPE_DOUBLE)
            setup.enemyParty.push_back(MakeCritter(kDiver, 7));
        RunBattle(setup, 2);
        EXPECT_EQ(GetHelpContext(), c.context);
        EXPECT_EQ(gScanlineEffectRegBuffers[0][79], 0x00F0);
        EXPECT_EQ(gScanlineEffectRegBuffers[1][80], 0xFF10);
        // The high byte is the window's top and the low byte its bottom: 0x50 = 80 and 0x51 = 81,
        // a slit one line high in the middle of the screen.
        EXPECT_EQ(gBattle_WIN0V, 0x5051);
    }
}

// --- The controllers' set-up ---

struct SetUpCase
{
    const char *name;
    u32 flags;
    u8 battlersCount;
    // Indexed by battler. Entries from battlersCount on are left at zero and are not compared.
    u8 positions[4];
    void (*controllers[4])(void);
    bool intro;   // the engine starts its intro here
};

// The table also fixes which flag wins when two are set. A double battle with the safari or first
// battle flag gets the ordinary player and opponent controllers, while the demo flag keeps its own
// controllers even in a double battle. On a link, the machine that is not the master sees the
// sides swapped within each pair: positions 1, 0, 3, 2.
TEST_F(BattleStart, TheSetUpGivesEachBattleKindItsControllersAndPositions)
{
    const u32 link = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
    const SetUpCase cases[] = {
        {"single", 0, 2, {0, 1}, {SetControllerToPlayer, SetControllerToOpponent}, true},
        {"demo", BATTLE_TYPE_CRITTERDUDE, 2, {0, 1}, {SetControllerToCritterdude, SetControllerToCritterdude}, true},
        {"safari", BATTLE_TYPE_SAFARI, 2, {0, 1}, {SetControllerToSafari, SetControllerToOpponent}, true},
        {"first battle", BATTLE_TYPE_FIRST_BATTLE, 2, {0, 1}, {SetControllerToElderOrOldMan, SetControllerToOpponent},
         true},
        {"old man", BATTLE_TYPE_OLD_MAN_TUTORIAL, 2, {0, 1}, {SetControllerToElderOrOldMan, SetControllerToOpponent},
         true},
        {"double safari",
         BATTLE_TYPE_DOUBLE | BATTLE_TYPE_SAFARI,
         4,
         {0, 1, 2, 3},
         {SetControllerToPlayer, SetControllerToOpponent, SetControllerToPlayer, SetControllerToOpponent},
         true},
        {"double first battle",
         BATTLE_TYPE_DOUBLE | BATTLE_TYPE_FIRST_BATTLE,
         4,
         {0, 1, 2, 3},
         {SetControllerToPlayer, SetControllerToOpponent, SetControllerToPlayer, SetControllerToOpponent},
         true},
        {"double demo",
         BATTLE_TYPE_DOUBLE | BATTLE_TYPE_CRITTERDUDE,
         4,
         {0, 1, 2, 3},
         {SetControllerToCritterdude, SetControllerToCritterdude, SetControllerToCritterdude,
          SetControllerToCritterdude},
         true},
        {"link master", link | BATTLE_TYPE_IS_MASTER, 2, {0, 1}, {SetControllerToPlayer, SetControllerToLinkOpponent},
         true},
        {"link other", link, 2, {1, 0}, {SetControllerToLinkOpponent, SetControllerToPlayer}, false},
        {"link double master",
         link | BATTLE_TYPE_DOUBLE | BATTLE_TYPE_IS_MASTER,
         4,
         {0, 1, 2, 3},
         {SetControllerToPlayer, SetControllerToLinkOpponent, SetControllerToPlayer, SetControllerToLinkOpponent},
         true},
        {"link double other",
         link | BATTLE_TYPE_DOUBLE,
         4,
         {1, 0, 3, 2},
         {SetControllerToLinkOpponent, SetControllerToPlayer, SetControllerToLinkOpponent, SetControllerToPlayer},
         false},
    };
    for (const SetUpCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The records are installed anew for each row, so that a row does not start from what the
        // one before it left.
        critter_world::InstallBattleRecords();
        // The flags come first because the controllers' set-up picks the battler count, the
        // positions and the engine function by them.
        gBattleTypeFlags = c.flags;
        SetUpBattleVars();
        InitBattleControllers();
        EXPECT_EQ(gBattlersCount, c.battlersCount);
        for (u8 b = 0; b < c.battlersCount; b++)
        {
            EXPECT_EQ(gBattlerPositions[b], c.positions[b]) << (int)b;
            EXPECT_EQ(gBattlerControllerFuncs[b], c.controllers[b]) << (int)b;
        }
        // Rows with two battlers follow rows with four, so a position left over from battlers 2
        // and 3 would be seen here.
        for (u8 b = c.battlersCount; b < MAX_BATTLERS_COUNT; b++)
            EXPECT_EQ(gBattlerPositions[b], B_POSITION_NONE);
        EXPECT_EQ(gBattleMainFunc, c.intro ? BeginBattleIntro : BeginBattleIntroDummy);
    }
}

TEST_F(BattleStart, OnTheOtherMachineOfALinkSingleBattleBattlerOneStandsOnThePlayersLeft)
{
    critter_world::InstallBattleRecords();
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
    SetUpBattleVars();
    InitBattleControllers();
    // On this machine the player is battler 1 and battler 0 is the opponent. Code that takes
    // battler 0 for the player goes wrong here, so it has to look a battler up by position or
    // side.
    EXPECT_EQ(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT), 1);
    EXPECT_EQ(GetBattlerSide(0), B_SIDE_OPPONENT);
}

TEST_F(BattleStart, EachBattlerLeadsWithItsFirstCreatureThatCanFight)
{
    Critter egg = MakeCritter(kSwift, 5);
    u32 isEgg = 1;
    SetCritterData(&egg, CRITTER_FIELD_IS_EGG, &isEgg);
    Critter fainted = MakeCritter(kSwift, 5);
    SetHp(&fainted, 0);
    ZeroPlayerPartyCritters();
    // Slots 0 and 1 hold creatures that cannot fight, an egg and a fainted one, so the search has
    // to walk past both. Battler 0 gets slot 2, and battler 2 must then take slot 3.
    gPlayerParty[0] = egg;
    gPlayerParty[1] = fainted;
    gPlayerParty[2] = MakeCritter(kSlow, 5);
    gPlayerParty[3] = MakeCritter(kFlier, 5);
    ZeroEnemyPartyCritters();
    gEnemyParty[0] = MakeCritter(kDiver, 5);
    critter_world::InstallBattleRecords();
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    SetUpBattleVars();
    // Set between the two calls, so that the controllers' set-up is the only step that could still
    // change it. No search can give 4 here, as the enemy's only creature is in slot 0.
    gBattlerPartyIndexes[3] = 4;   // battler 3 finds none besides battler 1's and keeps its index
    InitBattleControllers();
    EXPECT_EQ(gBattlerPartyIndexes[0], 2);
    EXPECT_EQ(gBattlerPartyIndexes[1], 0);
    EXPECT_EQ(gBattlerPartyIndexes[2], 3);   // battler 0's slot skipped
    EXPECT_EQ(gBattlerPartyIndexes[3], 4);
}

// --- Link start-up ---

TEST(BattleLinkFlags, TheMasterFollowsTheSignaturesOfThePlayers)
{
    // One row is one machine's view: the signatures received by slot, the number of players and
    // the machine's own slot. Signatures that are not given are zero and lie past the player
    // count.
    struct Case
    {
        const char *name;
        u16 signatures[4];
        u8 players;
        u8 own;
        bool master;
    };
    // When all signatures are equal, or slot 0 has 0x0100, slot 0 is the master. In a mixed link a
    // machine loses the role if another one's signature is above 0x0201, or if a lower slot holds
    // 0x0201. In the last row own slot 1 is master although slot 2 has 0x0201, because slot 2 is
    // higher.
    const Case cases[] = {
        {"all equal, slot 0", {0x0201, 0x0201}, 2, 0, true},
        {"all equal, slot 1", {0x0201, 0x0201}, 2, 1, false},
        {"player 0 old, slot 0", {0x0100, 0x0201}, 2, 0, true},
        {"player 0 old, slot 1", {0x0100, 0x0201}, 2, 1, false},
        {"mixed, a newer peer", {0x0201, 0x0300}, 2, 0, false},
        {"mixed, the newer one itself", {0x0201, 0x0300}, 2, 1, false},   // 0x0201 in a lower slot
        {"mixed, newer in slot 0", {0x0300, 0x0201}, 2, 0, true},
        {"mixed, older in slot 0", {0x0200, 0x0201}, 2, 1, true},
        {"mixed four, 0x0201 below", {0x0200, 0x0201, 0x0200, 0x0200}, 4, 3, false},
        {"mixed four, no 0x0201 below", {0x0200, 0x0200, 0x0201, 0x0200}, 4, 1, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (u8 p = 0; p < 4; p++)
        {
            // The signature is stored low byte first, so 0x0201 becomes the bytes 1 and 2, as at
            // the start of a received header.
            gBlockRecvBuffer[p][0] = (u8)c.signatures[p];
            gBlockRecvBuffer[p][1] = (u8)(c.signatures[p] >> 8);
        }
        // The flags are set afresh for each row, or a master flag from one row would still be set
        // in the next.
        gBattleTypeFlags = BATTLE_TYPE_LINK;
        LinkBattleComputeBattleTypeFlags(c.players, c.own);
        EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_TRAINER);
        // The masked flag is compared with 0 first, as its bit value would not equal true.
        EXPECT_EQ((gBattleTypeFlags & BATTLE_TYPE_IS_MASTER) != 0, c.master);
    }
}

TEST(BattleBerries, WithoutASavedBerryThePlayersBattlersTakeTheLastBerrysNameAndNoEffect)
{
    Install();
    critter_world::InstallBattleRecords();
    gBattleTypeFlags = 0;
    // The pattern marks every byte as not yet written, so the checks can tell a berry that was
    // filled in from one that was left alone.
    memset(gEnigmaBerries, 0x5A, sizeof(gEnigmaBerries));
    SetAllPlayersBerryData();
    std::vector<u8> name = orvane_test::Text("LASTB");
    for (u8 b : {0, 2})
    {
        EXPECT_EQ(0, memcmp(gEnigmaBerries[b].name, name.data(), 6)) << (int)b;
        EXPECT_EQ(gEnigmaBerries[b].name[6], EOS);
        EXPECT_EQ(gEnigmaBerries[b].holdEffect, 0);
        EXPECT_EQ(gEnigmaBerries[b].itemEffect[17], 0);
    }
    EXPECT_EQ(gEnigmaBerries[1].holdEffect, 0x5A);   // the opponents' keep theirs
    EXPECT_EQ(gEnigmaBerries[3].name[0], 0x5A);
}

// Each slot takes two bits, slot 0 lowest: 1 + 2 * 4 + 3 * 16 + 2 * 64 = 185. Slots 4 and 5 add
// nothing. A living egg shows as 2 like an ill creature, but an egg with 0 HP counts as an empty
// slot and not as a fainted one.
TEST(BattleVsScreen, HealthFlagsShowEachSlotsState)
{
    Install();
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = MakeCritter(kSwift, 5);   // healthy: 1
    gPlayerParty[1] = MakeCritter(kSwift, 5);   // poisoned: 2
    u32 status = STATUS1_POISON;
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_STATUS, &status);
    gPlayerParty[2] = MakeCritter(kSwift, 5);   // fainted: 3
    SetHp(&gPlayerParty[2], 0);
    u32 isEgg = 1;
    gPlayerParty[3] = MakeCritter(kSwift, 5);   // an egg: 2
    SetCritterData(&gPlayerParty[3], CRITTER_FIELD_IS_EGG, &isEgg);
    gPlayerParty[4] = MakeCritter(kSwift, 5);   // an egg with 0 HP: empty
    SetCritterData(&gPlayerParty[4], CRITTER_FIELD_IS_EGG, &isEgg);
    SetHp(&gPlayerParty[4], 0);
    // Slot 5 empty: 0.
    EXPECT_EQ(GetPartyVsScreenHealthFlags(), 1 | 2 << 2 | 3 << 4 | 2 << 6);
}

TEST(BattleHusker, TheLanguageIsFixedOnlyForTheSpeciesWithTheFixedName)
{
    struct Case
    {
        u16 species;
        const char *nickname;
        u32 language;
        u32 expected;
    };
    // Both conditions are needed. "HUSKY" begins with the fixed name, so a comparison of the first
    // four letters alone would change its language by mistake. The last row already has language 1
    // and keeps it.
    const Case cases[] = {{SPECIES_HUSKER, "HUSK", 2, 1},
                          {SPECIES_HUSKER, "HUSKY", 2, 2},
                          {critter_world::kPlain, "HUSK", 2, 2},
                          {SPECIES_HUSKER, "HUSK", 1, 1}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.nickname);
        Install();
        Critter critter = MakeCritter(c.species, 5);
        std::vector<u8> name = orvane_test::Text(c.nickname);
        // Padded with EOS to the full field, so that the setter gets a buffer as long as a whole
        // nickname.
        name.resize(CRITTER_NAME_LENGTH + 1, EOS);
        SetCritterData(&critter, CRITTER_FIELD_NICKNAME, name.data());
        SetCritterData(&critter, CRITTER_FIELD_LANGUAGE, &c.language);
        TryCorrectHuskerLanguage(&critter);
        EXPECT_EQ(GetCritterData3(&critter, CRITTER_FIELD_LANGUAGE, nullptr), c.expected);
    }
}

// Adds a link partner with a party of its own to the battle start. The enemy party of the setup is
// emptied, so whatever the enemy has after a run came over the link. The partner's creatures have
// levels 20 to 24 by slot, which shows whether each block landed in its place. The last slot holds
// a creature whose language needs correcting, so the case can see that the correction follows the
// exchange.
class LinkBattleStart : public BattleStart
{
protected:
    void SetUp() override
    {
        BattleStart::SetUp();
        setup.battleType = BATTLE_TYPE_LINK;
        setup.enemyParty.clear();
        Critter husker = MakeCritter(SPECIES_HUSKER, 9);
        std::vector<u8> name = orvane_test::Text("HUSK");
        name.resize(CRITTER_NAME_LENGTH + 1, EOS);
        SetCritterData(&husker, CRITTER_FIELD_NICKNAME, name.data());
        u32 language = 2;
        SetCritterData(&husker, CRITTER_FIELD_LANGUAGE, &language);
        for (u8 i = 0; i < PARTY_SIZE; i++)
            peerParty[i] = MakeCritter(kDiver, (u8)(20 + i));
        // Takes the place of the level 25 creature made by the loop, which is why the level checks
        // stop at slot 4.
        peerParty[5] = husker;
    }
    // The game is player `gameId` of two; the partner answers the game's
    // header and party blocks with its own unless told otherwise.
    void ConnectAs(u8 gameId, bool answer = true)
    {
        // A failed assertion here leaves only this helper, not the case that called it.
        ASSERT_TRUE(Link().Connect(gameId, 2));
        setup.peer = &Link().Peer();
        if (!answer)
            return;
        // With two players the exclusive or gives the other one: 0 becomes 1 and 1 becomes 0.
        u8 player = gameId ^ 1;
        LinkBattlerHeader header = PeerHeader(LINK_BATTLE_SIGNATURE, 0x0ABC, "PEERB", 7);
        // The queue has to follow the order of the exchange: the header first, then the party in
        // three blocks of two creatures, slots 0-1, 2-3 and 4-5.
        QueuePeerBlock(Link().Peer(), player, &header, sizeof(header));
        for (u8 i = 0; i < PARTY_SIZE; i += 2)
            QueuePeerBlock(Link().Peer(), player, &peerParty[i], 2 * sizeof(Critter));
    }
    Critter peerParty[PARTY_SIZE];
};

TEST_F(LinkBattleStart, ASingleLinkBattleExchangesTheHeaderAndThePartyInThreeBlocks)
{
    ConnectAs(0);
    // What the start had sent when the battle's callbacks took over, and the
    // VS screen task as it was made.
    size_t sentAtStart = 0;
    bool started = false;
    s16 vsData[6] = {};
    bool vsSeen = false;
    setup.observer = [&](int) {
        // The count is taken once, in the first frame of the running battle, because the battle
        // may send blocks of its own afterwards. The full list is therefore only required to hold
        // at least four.
        if (!started && gMain.callback2 == BattleMainCB2)
        {
            started = true;
            sentAtStart = Link().Sent().size();
        }
        u8 vs = FindTaskIdByFunc(InitLinkBattleVsScreen);
        // Copied when the task is first found, since its data may change or the task may be gone
        // by the end of the run. 0xFF means that no such task exists yet.
        if (!vsSeen && vs != 0xFF)
        {
            vsSeen = true;
            memcpy(vsData, gTasks[vs].data, sizeof(vsData));
        }
    };
    Report report = RunBattle(setup, 200);
    ASSERT_TRUE(started);
    EXPECT_EQ(sentAtStart, 4u);
    std::vector<orvane_test::LinkPeer::GameBlock> sent = Link().Sent();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0].size, sizeof(LinkBattlerHeader));
    // The high bit is set and the low bits give the player, so player 2 would show as 0x82.
    EXPECT_EQ(sent[0].sender, 0x80);   // from player 0
    // The two bytes are the game's own signature, 0x0201 with its low byte first.
    EXPECT_EQ(sent[0].data[0], 1);
    EXPECT_EQ(sent[0].data[1], 2);
    for (u8 i = 1; i < 4; i++)
    {
        // The compare reads that many bytes of the block.
        ASSERT_EQ(sent[i].size, 2 * sizeof(Critter));
        ASSERT_GE(sent[i].data.size(), 2 * sizeof(Critter));
        // Block i carries the slots from (i - 1) * 2 on, so block 3 holds slots 4 and 5. The
        // player has only two creatures, and the empty slots are sent all the same.
        EXPECT_EQ(0, memcmp(sent[i].data.data(), &gPlayerParty[(i - 1) * 2], 2 * sizeof(Critter)));
    }
    // The idle states advance by two.
    for (u8 state : {6, 10, 14})
        EXPECT_EQ(FirstFrame(report, state), -1) << (int)state;
    for (u8 state : {2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16})
        EXPECT_GE(FirstFrame(report, state), 0) << (int)state;
    // The levels rise with the slot, so two blocks in the wrong order would show.
    for (u8 i = 0; i < 5; i++)
        EXPECT_EQ(GetCritterData3(&gEnemyParty[i], CRITTER_FIELD_LEVEL, nullptr), 20u + i) << (int)i;
    // The partner sent this creature with language 2. The 1 shows that the correction ran on the
    // received party.
    EXPECT_EQ(GetCritterData3(&gEnemyParty[5], CRITTER_FIELD_LANGUAGE, nullptr), 1u);
    // Both slots' signatures are equal: slot 0 runs the engine.
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER);
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_TRAINER);
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_LINK_IN_BATTLE);
    EXPECT_EQ(gBattlerControllerFuncs[1] != nullptr, true);
    // The peer's berry serves battlers 1 and 3.
    for (u8 b : {1, 3})
    {
        EXPECT_EQ(gEnigmaBerries[b].holdEffect, 7);
        EXPECT_EQ(gEnigmaBerries[b].holdEffectParam, 9);
        EXPECT_EQ(gEnigmaBerries[b].name[6], EOS);
    }
    // The VS screen task carries both players' health flags.
    ASSERT_TRUE(vsSeen);
    EXPECT_EQ(vsData[1], 270);
    EXPECT_EQ(vsData[2], 90);
    // Word 3 holds this machine's flags, worked out from its own party. Word 4 holds the partner's
    // 0x0ABC, the value put into the header by ConnectAs.
    EXPECT_EQ((u16)vsData[3], GetPartyVsScreenHealthFlags());
    EXPECT_EQ(vsData[4], 0x0ABC);
}

TEST_F(LinkBattleStart, OnTheOtherMachineTheEngineIdlesAndTheMastersCreaturesAreTheEnemy)
{
    // The game is now player 1. The signatures are still equal, so slot 0, the partner, becomes
    // the master and this machine waits for its engine.
    ConnectAs(1);
    Report report = RunBattle(setup, 200);
    EXPECT_EQ(report.callback2, BattleMainCB2);
    EXPECT_FALSE(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER);
    EXPECT_EQ(report.mainFunc, BeginBattleIntroDummy);
    // The partner's creatures are the enemy on this machine as well. Only the battler numbers are
    // swapped: battler 0 stands on the opponent's side and battler 1 on the player's.
    EXPECT_EQ(gBattlerPositions[0], B_POSITION_OPPONENT_LEFT);
    EXPECT_EQ(gBattlerPositions[1], B_POSITION_PLAYER_LEFT);
    EXPECT_EQ(GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr), 20u);
    // Battlers 0 and 2 take the master's berry, this machine's goes to 1 and 3.
    EXPECT_EQ(gEnigmaBerries[0].holdEffect, 7);
    // This machine has no saved berry, so its battler has no effect, while the 7 above came in the
    // partner's header.
    EXPECT_EQ(gEnigmaBerries[1].holdEffect, 0);
}

TEST_F(LinkBattleStart, WithoutThePeersHeaderTheStartWaits)
{
    ConnectAs(0, false);   // the partner sends nothing
    Report report = RunBattle(setup, 40);
    // State 2 waits for both headers. The single sent block is the game's own header, so the party
    // is not sent until the partner has answered.
    EXPECT_EQ(report.states.back(), 2);
    EXPECT_EQ(Link().Sent().size(), 1u);
}

// --- The multi battle ---

class BattleMultiStart : public testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // These cases call the start callbacks by hand, one step at a time, so the battle records
        // have to be there before the first call.
        critter_world::InstallBattleRecords();
    }
    LinkSeats link;
};

TEST_F(BattleMultiStart, TheMultiBattlePlacesEachPlayersCreaturesByItsLinkId)
{
    ASSERT_TRUE(link.Connect(1, 4));
    // Link ids: player 0 is battler 0, 1 is 2 (this machine's partner is 0),
    // 2 is 1 and 3 is 3; a fifth record names nobody.
    const u16 ids[4] = {0, 2, 1, 3};
    // The ids differ from the slots on purpose, so that code using the player's slot in place of
    // the link id gives a wrong party or flank.
    for (u8 p = 0; p < 4; p++)
        gLinkPlayers[p].id = ids[p];
    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK;
    Critter blocks[4][2];
    // The level names the owner and the place: 10 * (player + 1) + index, so player 2 sends levels
    // 30 and 31.
    for (u8 p = 0; p < 4; p++)
        for (u8 i = 0; i < 2; i++)
            blocks[p][i] = MakeCritter(kSwift, (u8)(10 * (p + 1) + i));
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    // Every other player answers this machine's block with its own.
    for (u8 p : {0, 2, 3})
        link.Peer().ReplyBlock(p, blocks[p], sizeof(blocks[p]));
    SendBlock(0xF, blocks[1], sizeof(blocks[1]));
    // The mask has one bit per player, and 0xF waits for all four blocks, this machine's own among
    // them. The step below reads all of them.
    ASSERT_TRUE(link.UntilBlocks(0xF));
    // Starts at the step that places the received creatures. A move on to 5 shows that it took the
    // blocks and did not go on waiting.
    gBattleCommunication[0] = 4;
    CB2_HandleStartMultiBattle();
    EXPECT_EQ(gBattleCommunication[0], 5);
    auto level = [](Critter *party, u8 slot) { return GetCritterData3(&party[slot], CRITTER_FIELD_LEVEL, nullptr); };
    // This machine (link id 2) and its partner (id 0) fill the player's
    // party: id 0 from slot 0, id 2 (right flank) from slot 3.
    EXPECT_EQ(level(gPlayerParty, 0), 10u);
    EXPECT_EQ(level(gPlayerParty, 3), 20u);
    // The other side: id 3 (left flank) from slot 0, id 1 (right) from 3.
    EXPECT_EQ(level(gEnemyParty, 0), 40u);
    // Player 2 has link id 1 and its creatures begin at slot 3, so its second one, level 31, is in
    // slot 4.
    EXPECT_EQ(level(gEnemyParty, 4), 31u);
}

TEST_F(BattleMultiStart, TheHeadersGiveTheVsScreenEachPlayersSixSlotsByItsLinkId)
{
    ASSERT_TRUE(link.Connect(0, 4));
    const u16 ids[4] = {0, 3, 1, 2};
    // Player 0's value also has bits 6 to 11 set. Without the mask they would spill into the
    // second player's half of the word.
    const u16 health[4] = {0x0FC1, 0x0002, 0x0003, 0x0004};   // only the low six bits count
    for (u8 p = 0; p < 4; p++)
        gLinkPlayers[p].id = ids[p];
    LinkBattlerHeader headers[4];
    for (u8 p = 0; p < 4; p++)
        headers[p] = PeerHeader(LINK_BATTLE_SIGNATURE, health[p], "B", 1);
    for (u8 p = 1; p < 4; p++)
        link.Peer().ReplyBlock(p, &headers[p], sizeof(headers[p]));
    SendBlock(0xE, &headers[0], sizeof(headers[0]));
    ASSERT_TRUE(link.UntilBlocks(0xF));
    // Done before the step, so that the task found afterwards is the one the step made.
    ResetTasks();
    // Level 33 marks the creature, so that it can be recognised in the buffer where the party is
    // kept aside.
    gPlayerParty[0] = MakeCritter(kSwift, 33);
    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK;
    gBattleCommunication[0] = 2;
    CB2_HandleStartMultiBattle();
    EXPECT_EQ(gBattleCommunication[0], 3);
    u8 task = FindTaskIdByFunc(InitLinkBattleVsScreen);
    ASSERT_NE(task, 0xFF);
    // Ids 0 and 2 share data word 3, ids 1 and 3 word 4; the right flank's
    // in bits 6-11.
    EXPECT_EQ(gTasks[task].data[3], 0x01 | 0x04 << 6);
    EXPECT_EQ(gTasks[task].data[4], 0x03 | 0x02 << 6);
    EXPECT_EQ(gTasks[task].data[5], 0);
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER);
    // The player's first three creatures are kept aside and both parties
    // cleared for the exchange.
    EXPECT_EQ(GetCritterData3((Critter *)gDecompressionBuffer, CRITTER_FIELD_LEVEL, nullptr), 33u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), 0u);
}

TEST_F(BattleMultiStart, ALinkIdPastTheBattlersPlacesNothing)
{
    ASSERT_TRUE(link.Connect(0, 4));
    // Player 1 claims id 9, though battlers only go up to 3. Used as an index it would reach past
    // the battler arrays, so the start has to drop this player and still place the other three.
    const u16 ids[4] = {0, 9, 1, 3};
    for (u8 p = 0; p < 4; p++)
        gLinkPlayers[p].id = ids[p];
    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK;
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    Critter block[2] = {MakeCritter(kSwift, 50), MakeCritter(kSwift, 51)};
    for (u8 p = 1; p < 4; p++)
        link.Peer().ReplyBlock(p, block, sizeof(block));
    SendBlock(0xE, block, sizeof(block));
    ASSERT_TRUE(link.UntilBlocks(0xF));
    gBattleCommunication[0] = 4;
    // The message about the bad id goes to the error output and is caught here, which also shows
    // that the player was dropped with a notice.
    testing::internal::CaptureStderr();
    CB2_HandleStartMultiBattle();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("battler 9"), std::string::npos);
    // Players with ids 0 (own), 1 and 3 placed; nothing went to slot 3 of
    // the player's party, where id 2 would have gone.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_LEVEL, nullptr), 50u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[3], CRITTER_FIELD_SPECIES, nullptr), 0u);
    // The berry of that player goes nowhere either.
    memset(gEnigmaBerries, 0, sizeof(gEnigmaBerries));
    // The headers are written straight into the receive buffers, and the hold effect is the player
    // number plus 1. Ids 0, 1 and 3 belong to players 0, 2 and 3, so battlers 0, 1 and 3 get 1, 3
    // and 4. Player 1's 2 goes nowhere and battler 2 keeps 0.
    for (u8 p = 0; p < 4; p++)
        *(LinkBattlerHeader *)gBlockRecvBuffer[p] = PeerHeader(LINK_BATTLE_SIGNATURE, 0, "B", (u8)(p + 1));
    testing::internal::CaptureStderr();
    SetAllPlayersBerryData();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(gEnigmaBerries[0].holdEffect, 1);
    EXPECT_EQ(gEnigmaBerries[1].holdEffect, 3);
    EXPECT_EQ(gEnigmaBerries[2].holdEffect, 0);
    EXPECT_EQ(gEnigmaBerries[3].holdEffect, 4);
}

TEST_F(BattleMultiStart, BeforeTheShowcaseEachPlayerSendsThreeCreaturesAndThePartnersAreKept)
{
    ResetTasks();
    ASSERT_TRUE(link.Connect(2, 4));
    const u16 ids[4] = {1, 3, 0, 2};   // this machine is id 0; its partner, player 3, id 2
    for (u8 p = 0; p < 4; p++)
        gLinkPlayers[p].id = ids[p];
    MultiBattleCritterTx blocks[4][MULTI_PARTNER_PARTY_SIZE] = {};
    for (u8 p = 0; p < 4; p++)
    {
        // The species gives the sender: 100 plus the player. The partner is player 3, so 103 is
        // expected, while 101 would be an opponent's.
        blocks[p][0].species = (u16)(100 + p);
        // This machine is player 2, and its own block is built from its party, so it gets no
        // prepared answer.
        if (p != 2)
            link.Peer().ReplyBlock(p, blocks[p], sizeof(blocks[p]));
    }
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = MakeCritter(kSwift, 12);
    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK | BATTLE_TYPE_SCRIPTED_WILD;
    gMain.savedCallback = CB2_BattleEnded;
    gBattleCommunication[0] = 0;
    // The first call sends this machine's creatures and moves to step 1. The second call may only
    // come once all four blocks are in, because it picks out the partner's and saves the flags and
    // the callback.
    CB2_PreInitMultiBattle();
    ASSERT_EQ(gBattleCommunication[0], 1);
    ASSERT_TRUE(link.UntilBlocks(0xF));
    std::vector<orvane_test::LinkPeer::GameBlock> sent = link.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 3 * sizeof(MultiBattleCritterTx));
    EXPECT_EQ(sent[0].sender, 0x82);
    EXPECT_EQ(((const MultiBattleCritterTx *)sent[0].data.data())->level, 12);
    CB2_PreInitMultiBattle();
    EXPECT_EQ(gBattleCommunication[0], 2);
    EXPECT_EQ(gMultiPartnerParty[0].species, 103);   // the partner's, not the opponents'
    // The saved copy has 16 bits, so the scripted wild flag, which lies above them, is already
    // lost here.
    EXPECT_EQ(gBattleStruct->savedBattleTypeFlags, (u16)(BATTLE_TYPE_MULTI_LINK | BATTLE_TYPE_SCRIPTED_WILD));
    EXPECT_EQ(gBattleStruct->savedCallback, PcAddrOf(reinterpret_cast<const void *>(&CB2_BattleEnded)));
    // The saved callback now leads back here, so that the showcase returns to this start. The
    // caller's real one is kept in the battle struct until then.
    EXPECT_EQ(gMain.savedCallback, CB2_PreInitMultiBattle);
}

TEST_F(BattleMultiStart, TheShowcaseKeepsOnlyTheLowSixteenFlagBitsAndTheSavedCallback)
{
    gReceivedRemoteLinkPlayers = 0;   // the showcase's close barrier closed the link
    gBattleTypeFlags = BATTLE_TYPE_MULTI_LINK | BATTLE_TYPE_SCRIPTED_WILD;
    gMain.savedCallback = CB2_BattleEnded;
    // Back from the showcase: the saved copies are in place.
    gBattleStruct->savedBattleTypeFlags = (u16)gBattleTypeFlags;
    gBattleStruct->savedCallback = PcAddrOf(reinterpret_cast<const void *>(&CB2_BattleEnded));
    gMain.savedCallback = CB2_PreInitMultiBattle;
    // Step 3 comes after the showcase. It puts the saved flags and callback back and hands over to
    // the battle's own start.
    gBattleCommunication[0] = 3;
    CB2_PreInitMultiBattle();
    // The multi link flag lies in the low 16 bits and survives the 16-bit copy.
    EXPECT_EQ(gBattleTypeFlags, (u32)BATTLE_TYPE_MULTI_LINK);
    EXPECT_EQ(gMain.savedCallback, CB2_BattleEnded);
    EXPECT_EQ(gMain.callback2, CB2_InitBattleInternal);
}

TEST_F(BattleMultiStart, ThePartnerBufferPadsForeignNicknamesToSixCharacters)
{
    ZeroPlayerPartyCritters();
    for (u8 i = 0; i < 3; i++)
        gPlayerParty[i] = MakeCritter(kSwift, (u8)(5 + i));
    std::vector<u8> name = orvane_test::Text("AB");
    name.resize(CRITTER_NAME_LENGTH + 1, EOS);
    // Slots 0 and 1 get the same name and differ only in language, so a difference between the two
    // results comes from the language alone.
    u32 language = 2;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_NICKNAME, name.data());
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_LANGUAGE, &language);
    language = LANGUAGE_JAPANESE;
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_NICKNAME, name.data());
    SetCritterData(&gPlayerParty[1], CRITTER_FIELD_LANGUAGE, &language);
    // The pattern shows which fields the function leaves unwritten.
    memset(gMultiPartnerParty, 0xEE, sizeof(gMultiPartnerParty));
    PrepareOwnMultiPartnerBuffer();
    const MultiBattleCritterTx &foreign = gMultiPartnerParty[0];
    std::vector<u8> ab = orvane_test::Text("AB");
    EXPECT_EQ(foreign.nickname[0], ab[0]);
    EXPECT_EQ(foreign.nickname[1], ab[1]);
    // The two letters are followed by four zeros and then EOS in place 6, so the name fills six
    // characters.
    for (u8 i = 2; i < 6; i++)
        EXPECT_EQ(foreign.nickname[i], 0) << (int)i;
    EXPECT_EQ(foreign.nickname[6], EOS);
    EXPECT_EQ(gMultiPartnerParty[1].nickname[2], EOS);   // a language-1 name is left as it is
    EXPECT_EQ(foreign.level, 5);
    EXPECT_EQ(foreign.language, 0xEE);   // not filled in
    // The copy in the battle struct is the same byte for byte, unwritten fields included.
    EXPECT_EQ(0, memcmp(gBattleStruct->multiBuffer.multiBattleCritters, gMultiPartnerParty,
                        sizeof(gMultiPartnerParty)));
}

TEST_F(BattleStart, AMultiBattleRunsFromTheShowcaseToTheBattleCallbacks)
{
    // Every record carries its slot as link id, so the ids are 0 to 3 again
    // when the link is opened anew after the showcase.
    ASSERT_TRUE(Link().Connect(0, 4));
    for (u8 p = 0; p < 4; p++)
        ASSERT_EQ(gLinkPlayers[p].id, p);
    // Without the partners' answers the close barrier at the showcase's end would never be passed,
    // and the run would stay in step 3.
    Link().Peer().answerBarriers = true;
    setup.peer = &Link().Peer();
    setup.battleType = BATTLE_TYPE_MULTI_LINK | BATTLE_TYPE_SCRIPTED_WILD;
    MultiBattleCritterTx partner[MULTI_PARTNER_PARTY_SIZE] = {};
    Critter creatures[3] = {MakeCritter(kDiver, 30), MakeCritter(kDiver, 31), MakeCritter(kDiver, 32)};
    // Each partner queues four blocks in the order of the whole run: the showcase's creatures, the
    // header, and three creatures as a block of two and a block of one.
    for (u8 p = 1; p < 4; p++)
    {
        partner[0].species = (u16)(kSwift + p);
        QueuePeerBlock(Link().Peer(), p, partner, sizeof(partner));
        LinkBattlerHeader header = PeerHeader(LINK_BATTLE_SIGNATURE, 0, "B", p);
        QueuePeerBlock(Link().Peer(), p, &header, sizeof(header));
        QueuePeerBlock(Link().Peer(), p, creatures, 2 * sizeof(Critter));
        QueuePeerBlock(Link().Peer(), p, &creatures[2], sizeof(Critter));
    }
    // The cable link closes at the showcase's end (every partner answers
    // the close barrier) and is opened again for the battle's start.
    bool closing = false, reopened = false;
    setup.observer = [&](int) {
        if (gMain.callback2 == CB2_PreInitMultiBattle && gBattleCommunication[0] == 3 && gReceivedRemoteLinkPlayers)
            closing = true;
        // The link is reopened once, when the battle's start is running and the old link is down.
        // Both flags are needed: closing skips the time before the showcase has ended, and
        // reopened keeps later frames from opening the link again.
        if (closing && !reopened && gMain.callback2 == CB2_HandleStartMultiBattle && !gReceivedRemoteLinkPlayers)
        {
            reopened = true;
            OpenLink();
        }
    };
    // The showcase, the second link and both exchanges fit into 900 frames. The last callback
    // shows that the run got through them.
    Report report = RunBattle(setup, 900);
    EXPECT_TRUE(closing);
    EXPECT_TRUE(reopened);
    EXPECT_EQ(report.callback2, BattleMainCB2);
    EXPECT_EQ(gBattleTypeFlags & BATTLE_TYPE_SCRIPTED_WILD, 0u);   // lost with the 16-bit copy
    EXPECT_TRUE(gBattleTypeFlags & BATTLE_TYPE_LINK_IN_BATTLE);
    EXPECT_EQ(gMultiPartnerParty[0].species, kSwift + 2);   // player 2 (id 2) is the partner
    EXPECT_EQ(gBattlersCount, 4);
    // The partner's creatures begin at slot 3 of the player's party, so battler 2 leads with that
    // slot, which holds the partner's level 30 creature.
    EXPECT_EQ(gBattlerPartyIndexes[2], 3);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[3], CRITTER_FIELD_LEVEL, nullptr), 30u);
    EXPECT_EQ(gMain.savedCallback, CB2_BattleEnded);
}

// --- The demo battle's early exit and long runs ---

TEST_F(BattleStart, HoldingBInTheDemoBattleDrawsItAfterTheFadeAndEmptiesTheHeap)
{
    setup.battleType = BATTLE_TYPE_CRITTERDUDE;
    // Frames 0 to 29 have no key and frames 30 to 39 hold B, so the battle is already running when
    // the key goes down.
    setup.heldKeys.assign(30, 0);
    setup.heldKeys.resize(40, B_BUTTON);
    Report report = RunBattle(setup, 120);
    ASSERT_TRUE(report.handedBack);
    EXPECT_GT(report.handBackFrame, 31);   // after the fade to black
    EXPECT_EQ(report.outcome, B_OUTCOME_DREW);
    EXPECT_EQ(gSpecialVar_Result, 3);
    EXPECT_EQ(gBattleResources, nullptr);
    EXPECT_EQ(gBattleSpritesDataPtr, nullptr);
    EXPECT_EQ(gCritterSpritesGfxPtr, nullptr);
    EXPECT_FALSE(gMain.inBattle);
    // All of the heap but 16 bytes is free again, so a battle buffer that was not released would
    // show here, even one whose pointer was cleared.
    EXPECT_EQ(report.heapLeft, HEAP_SIZE - 16u);
}

TEST_F(BattleStart, HoldingBInAnyOtherBattleChangesNothing)
{
    // B is held from the very first frame, so the start is covered as well as the running battle.
    setup.heldKeys.assign(60, B_BUTTON);
    Report report = RunBattle(setup, 60);
    EXPECT_FALSE(report.handedBack);
    EXPECT_EQ(report.outcome, 0);
    EXPECT_EQ(report.callback2, BattleMainCB2);
}

TEST_F(BattleStart, WithAZeroPackAWildBattleRunsFourHundredAndFiftyFrames)
{
    // The intro slide alone takes some 160 of them.
    Report report = RunBattle(setup, 450);
    // All 450 frames were played, so the run did not stop early.
    EXPECT_EQ(report.frames, 450);
    EXPECT_FALSE(report.handedBack);
    EXPECT_EQ(report.callback2, BattleMainCB2);
    // Absent move scripts finish every action: after the intro the turns go
    // on.
    EXPECT_GT(gBattleResults.battleTurnCounter, 5);
}

}   // namespace
