// The summary screen's strings (index number, names and gender symbol,
// level, item, stats by list, experience to the next level, moves and PP,
// ability, status), the memo choice and its placeholders, egg origins, the
// PP colour sets and the page indicator tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_main.h"
#include "critter/critter.h"
#include "critter_world.h"
#include "gfx/bg.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "link/trade.h"
#include "party/critter_summary_screen.h"
#include "party/summary_pages.h"
#include "summary_support.h"
#include "system/heap.h"
#include "window_support.h"

using critter_world::Set;
using orvane_test::Text;
using orvane_test::UpToEos;

namespace {

constexpr u32 kMultiBattleFlags = 0x4B;
// The gender rows depend on the low byte of the personality: 0xFF gives a male of the plain
// species, while 0x100, whose low byte is 0, gives a female.
constexpr u32 kMalePersonality = 0xFF;   // above the plain species' ratio
constexpr u32 kBoldPersonality = 5;      // nature 5
constexpr u16 kSexedSpecies = 29;

void CB2_ReturnForTest() {}

// The result includes the end mark, as Text's does, so whole strings compare equal only if they
// also end at the same place. Tests that need the number of letters subtract one from the size.
std::vector<u8> Str(const u8 *buffer)
{
    return UpToEos(buffer, 64);
}

class SummaryPages : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetDisplayEngine();
        summary_world::Install();
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBgTempaltes, 4);
        sCritterSummaryScreen = nullptr;
        sCritterSkillsPrinterXpos = nullptr;
        // Both link values decide whether a slot belongs to a multi-battle partner. They are
        // global, so a memo test that set them must not affect the next test.
        gBattleTypeFlags = 0;
        gReceivedRemoteLinkPlayers = 0;
    }
    void TearDown() override
    {
        // The windows go first, while the screen they were made for still exists. Without an open
        // screen there are none to free.
        if (sCritterSummaryScreen != nullptr)
            FreeAllWindowBuffers();
        summary_world::CloseRecords();
    }

    // Opens the screen (without running it) on list entry `cursor` holding c.
    CritterSummaryScreenData *Open(const Critter &c, u8 mode = CRSS_MODE_NORMAL, Critter *list = gPlayerParty,
                                   u8 cursor = 0, MainCallback back = CB2_ReturnForTest)
    {
        // A test may open the screen many times, so the previous windows and records are released
        // first, in the same order as in TearDown.
        if (sCritterSummaryScreen != nullptr)
            FreeAllWindowBuffers();
        summary_world::CloseRecords();
        // The record is copied into the list, so a test must finish changing its critter before it
        // calls Open.
        list[cursor] = c;
        ShowCritterSummaryScreen(list, cursor, 5, back, mode);
        CritterSummaryScreenData *s = sCritterSummaryScreen;
        // Opening can leave no screen, and then no windows are made. The tests assert on the
        // returned pointer before they use the record.
        if (s != nullptr)
        {
            // The tests do not run the screen's own setup, so its layer 3 map is attached by hand.
            // The buffer lies inside the screen record, so each newly opened screen needs it
            // attached again.
            SetBgTilemapBuffer(3, s->bg3TilemapBuffer);
            CritterSum_CreateWindows();
        }
        return s;
    }
};

// --- Strings ---

TEST_F(SummaryPages, InfoStringsByRecord)
{
    // Ten letters check that a long species name reaches the summary without being cut.
    orvane_test::SetText(gSpeciesNames[critter_world::kPlain], Text("ABCDEFGHIJ"));   // ten letters
    orvane_test::SetText(gSpeciesNames[kSexedSpecies], Text("SEXA"));
    orvane_test::SetText(gSpeciesNames[summary_world::kUnknownDexSpecies], Text("FAR"));
    gSpeciesInfo[kSexedSpecies].genderRatio = 254;   // always female
    struct Case
    {
        const char *name;
        u16 species;
        u32 personality;
        // The nickname decides whether the sexed species shows its symbol: with a nickname equal
        // to the species name the symbol string is empty, and with "BOB" the female sign appears.
        const char *nickname;   // null: the record's own
        std::vector<u8> dexNum;
        std::vector<u8> gender;
    } cases[] = {
        {"indexed, male", critter_world::kPlain, kMalePersonality, nullptr, Text("025"), Text({{CHAR_MALE}})},
        {"indexed, female", critter_world::kPlain, 0x100, nullptr, Text("025"), Text({{CHAR_FEMALE}})},
        {"no index number", summary_world::kUnknownDexSpecies, 0, nullptr, Text("???"), Text({{CHAR_MALE}})},
        {"sexed species named as its species", kSexedSpecies, 0, "SEXA", Text("029"), Text("")},
        {"sexed species nicknamed", kSexedSpecies, 0, "BOB", Text("029"), Text({{CHAR_FEMALE}})},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Critter record = critter_world::MakeCritter(c.species, 20, c.personality);
        if (c.nickname != nullptr)
        {
            u8 nickname[CRITTER_NAME_LENGTH + 1];
            orvane_test::SetText(nickname, Text(c.nickname));
            // The nickname must be in the record before Open copies it.
            SetCritterData(&record, CRITTER_FIELD_NICKNAME, nickname);
        }
        ASSERT_NE(Open(record), nullptr);
        BufferCritterInfo();
        const CritterSummary &sum = sCritterSummaryScreen->summary;
        EXPECT_EQ(Str(sum.dexNumStrBuf), c.dexNum);
        EXPECT_EQ(Str(sum.genderSymbolStrBuf), c.gender);
        EXPECT_EQ(Str(sum.levelStrBuf), Text("LV20"));
        EXPECT_EQ(Str(sum.unk306C), Text("65518"));   // the id's low 16 bits
        EXPECT_EQ(Str(sum.itemNameStrBuf), Text("NONE"));
        // The species name is compared for the plain species alone; the other rows are there for
        // the index number and the symbol.
        if (c.species == critter_world::kPlain)
        {
            EXPECT_EQ(Str(sum.speciesNameStrBuf), Text("ABCDEFGHIJ"));
        }
    }
}

TEST_F(SummaryPages, AnEggKeepsOnlyItsNameAndIndexNumber)
{
    ASSERT_NE(Open(summary_world::Egg()), nullptr);
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    EXPECT_EQ(s->isEgg, 1);
    EXPECT_TRUE(CritterSum_Setup_BufferStrings());   // done after the first step
    u8 eggName[CRITTER_TEXT_CAPACITY + 8];
    GetCritterData3(&s->currentCritter, CRITTER_FIELD_NICKNAME, eggName);
    // The search stops at CRITTER_NAME_LENGTH characters, so a name that fills the limit comes
    // back without its end mark. The mark is then added to match what Str returns.
    std::vector<u8> expected = UpToEos(eggName, CRITTER_NAME_LENGTH);
    if (expected.back() != EOS)
        expected.push_back(EOS);
    EXPECT_EQ(Str(s->summary.speciesNameStrBuf), expected);
    // An egg finishes after the first step, so the HP string is still zero. A prepared string
    // would begin with a digit.
    EXPECT_EQ(s->summary.curHpStrBuf[0], 0);   // skills never prepared
}

TEST_F(SummaryPages, ExperienceToTheNextLevelEndsAtLevelOneHundred)
{
    struct Case
    {
        u8 level;
        // The species needs level cubed in points. Level 20 has 8000 and level 21 needs 9261,
        // which leaves 1261; level 99 has 970299 and lacks 29701 to the million. Level 100 has no
        // next level and shows 0.
        std::vector<u8> exp, toNext;
    } cases[] = {{20, Text("8000"), Text("1261")}, {99, Text("970299"), Text("29701")}, {100, Text("1000000"), Text("0")}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.level);
        ASSERT_NE(Open(critter_world::MakeCritter(critter_world::kPlain, c.level)), nullptr);
        BufferCritterSkills();
        const CritterSummary &sum = sCritterSummaryScreen->summary;
        EXPECT_EQ(Str(sum.expPointsStrBuf), c.exp);
        EXPECT_EQ(Str(sum.expToNextLevelStrBuf), c.toNext);
        // The number is right-aligned at 63 with 6 pixels a digit. "1261" starts at 63 - 24 = 39
        // and "0" at 57. The size less one leaves out the end mark.
        EXPECT_EQ(sCritterSkillsPrinterXpos->toNextLevel, 63 - 6 * (c.toNext.size() - 1));
    }
}

TEST_F(SummaryPages, ThePartnersCreaturesShowStoredStatsAndTheOwnFormAwareOnes)
{
    Critter record = critter_world::MakeCritter(SPECIES_QUADRIX, 50);
    record.attack = 7;   // the stored value differs from the form's
    // If the form's attack were also 7, the rows below could not tell the two sources apart, so
    // the test stops here.
    ASSERT_NE(GetCritterData3(&record, CRITTER_FIELD_ATTACK, nullptr), 7u);
    std::vector<u8> formAware;
    // The expected text is built from the calculated stat, digit by digit in the game's character
    // set, so it holds for whatever value the form has.
    for (char ch : std::to_string(GetCritterData3(&record, CRITTER_FIELD_ATTACK, nullptr)))
        formAware.push_back(orvane_test::GameChar(ch));
    formAware.push_back(EOS);
    struct Case
    {
        const char *name;
        Critter *list;
        // The stored value is shown only when both conditions hold: the list is the enemy party
        // and the screen returns to the trade menu. All rows open in trade mode, so the mode is
        // not what decides.
        MainCallback back;
        std::vector<u8> attack;
    } cases[] = {
        {"the partner's party in the trade menu", gEnemyParty, CB2_ReturnToTradeMenuFromSummary, Text("7")},
        {"the player's party in the trade menu", gPlayerParty, CB2_ReturnToTradeMenuFromSummary, formAware},
        {"the enemy party elsewhere", gEnemyParty, CB2_ReturnForTest, formAware},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(record, CRSS_MODE_TRADE, c.list, 0, c.back), nullptr);
        BufferCritterSkills();
        const CritterSummary &sum = sCritterSummaryScreen->summary;
        EXPECT_EQ(Str(sum.statValueStrBufs[CRSS_STAT_ATK]), c.attack);
        EXPECT_EQ(sCritterSkillsPrinterXpos->atkStr, 27 - 6 * (c.attack.size() - 1));
    }
}

TEST_F(SummaryPages, MoveRowsWithAndWithoutMoves)
{
    // Accuracy 0 and power below 2 are shown as dashes. Tackle is given the one and Ember the
    // other, so that each case appears in a row that does hold a move.
    gBattleMoves[critter_world::kMoveTackle].accuracy = 0;
    gBattleMoves[critter_world::kMoveEmber].power = 1;
    Critter record = critter_world::MakeCritter(critter_world::kPlain, 20);
    SetCritterMoveSlot(&record, critter_world::kMoveTackle, 0);
    SetCritterMoveSlot(&record, critter_world::kMoveEmber, 2);
    u8 pp = 9;
    // The remaining PP is written after the move is placed, so the 9 is what stays in the slot.
    SetCritterData(&record, CRITTER_FIELD_PP1, &pp);
    ASSERT_NE(Open(record, CRSS_MODE_SELECT_MOVE), nullptr);
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // The fifth row is no part of the critter's record. The move to learn must be put in after
    // Open has made the screen and before BufferCritterMoves reads the rows.
    s->moveIds[4] = critter_world::kMoveHalveDefense;   // the move to learn
    BufferCritterMoves();
    const CritterSummary &sum = s->summary;
    const SkillsPrinterXpos &x = *sCritterSkillsPrinterXpos;
    // Row 0: 9 of 35, power 40, no accuracy.
    EXPECT_EQ(Str(sum.moveCurPpStrBufs[0]), Text("9"));
    EXPECT_EQ(Str(sum.moveMaxPpStrBufs[0]), Text("35"));
    // PP numbers are right-aligned at 12 with 6 pixels a digit, so "9" starts at 6 and "35" at 0.
    EXPECT_EQ(x.curPp[0], 12 - 6);
    EXPECT_EQ(x.maxPp[0], 12 - 12);
    EXPECT_EQ(Str(sum.movePowerStrBufs[0]), Text(" 40"));
    EXPECT_EQ(Str(sum.moveAccuracyStrBufs[0]), Text("---"));
    // Row 2: power below 2.
    EXPECT_EQ(Str(sum.movePowerStrBufs[2]), Text("---"));
    EXPECT_EQ(s->moveTypes[2], 10);
    // Rows 1 and 3: empty.
    for (u8 row : {1, 3})
    {
        EXPECT_EQ(s->moveIds[row], 0);
        EXPECT_EQ(Str(sum.moveNameStrBufs[row]), Text("-"));
        EXPECT_EQ(Str(sum.moveCurPpStrBufs[row]), Text("--"));
        EXPECT_EQ(Str(sum.moveMaxPpStrBufs[row]), Text(""));
        EXPECT_EQ(Str(sum.movePowerStrBufs[row]), Text("---"));
        // An empty row has no digits to align, so both positions hold 0xFF instead of a calculated
        // place.
        EXPECT_EQ(x.curPp[row], 0xFF);
        EXPECT_EQ(x.maxPp[row], 0xFF);
    }
    // Row 4 in select mode: the move's base PP twice.
    EXPECT_EQ(Str(sum.moveCurPpStrBufs[4]), Text("5"));
    EXPECT_EQ(Str(sum.moveMaxPpStrBufs[4]), Text("5"));
}

TEST_F(SummaryPages, AbilityAndStatus)
{
    struct Case
    {
        const char *name;
        // An ability number past the table must give empty strings; it must not be used to read a
        // name beyond the table's end.
        u8 ability;   // the species' first ability
        u32 status;
        u16 hp;   // 0xFFFF keeps the record's
        std::vector<u8> abilityName, abilityDesc;
        // Ordinary and bad poisoning share number 1, and 0 means healthy. With no HP left the
        // result is 7 whatever the status says, so fainting is tested ahead of poison.
        u8 ailment;
    } cases[] = {
        {"healthy", summary_world::kAbility, 0, 0xFFFF, Text("BLAZE"), Text("HOT"), 0},
        {"an ability past the table", 200, 0, 0xFFFF, Text(""), Text(""), 0},
        {"an ability without a description", 12, 0, 0xFFFF, Text(""), Text(""), 0},
        {"poisoned", summary_world::kAbility, 0x08, 0xFFFF, Text("BLAZE"), Text("HOT"), 1},
        {"badly poisoned", summary_world::kAbility, 0x80, 0xFFFF, Text("BLAZE"), Text("HOT"), 1},
        {"paralysed", summary_world::kAbility, 0x40, 0xFFFF, Text("BLAZE"), Text("HOT"), 2},
        {"asleep", summary_world::kAbility, 0x03, 0xFFFF, Text("BLAZE"), Text("HOT"), 3},
        {"frozen", summary_world::kAbility, 0x20, 0xFFFF, Text("BLAZE"), Text("HOT"), 4},
        {"burnt", summary_world::kAbility, 0x10, 0xFFFF, Text("BLAZE"), Text("HOT"), 5},
        {"fainted and poisoned", summary_world::kAbility, 0x08, 0, Text("BLAZE"), Text("HOT"), 7},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The ability comes from the shared species table and not from the record, so every row
        // writes the table before it opens the screen.
        gSpeciesInfo[critter_world::kPlain].abilities[0] = c.ability;
        Critter record = critter_world::MakeCritter(critter_world::kPlain, 20);
        record.status = c.status;
        if (c.hp != 0xFFFF)
            record.hp = c.hp;
        ASSERT_NE(Open(record), nullptr);
        BufferCritterSkills();
        const CritterSummary &sum = sCritterSummaryScreen->summary;
        EXPECT_EQ(Str(sum.abilityNameStrBuf), c.abilityName);
        EXPECT_EQ(Str(sum.abilityDescStrBuf), c.abilityDesc);
        EXPECT_EQ(sCritterSummaryScreen->curCritterStatusAilment, c.ailment);
    }
}

// --- Memos ---

using summary_world::kOtherSection;
using summary_world::kRegionSection;
using summary_world::Met;
using summary_world::Traded;

// Takes and returns a copy, so these builders can be nested, as in Traded(Fateful(WithGame(...))),
// without changing the critter they were given.
Critter WithGame(Critter c, u8 game)
{
    Set(&c, CRITTER_FIELD_MET_GAME, game);
    return c;
}

Critter Fateful(Critter c)
{
    Set(&c, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, 1);
    return c;
}

TEST_F(SummaryPages, TheMemoFollowsOwnerPlaceLevelGameAndFate)
{
    struct Case
    {
        const char *name;
        Critter record;
        bool partner;   // a multi-battle partner's slot
        // The memo is compared by address, which identifies the chosen template itself and not
        // merely a text that looks the same.
        const u8 *memo;
        // The own critter met outside the region still gets a place text, "A TRADE", and a
        // partner's gets "SOMEWHERE". In the rows where another's critter has a memo without a
        // place, placeholder 2 must stay unset.
        std::vector<u8> place;   // placeholder 2; empty: not set
    } cases[] = {
        {"own, met in the region", Met(kRegionSection, 10), false, gText_CritterSum_Met,
         UpToEos(summary_world::sMetPlaceName)},
        {"own, hatched in the region", Met(kRegionSection, 0), false, gText_CritterSum_Hatched,
         UpToEos(summary_world::sMetPlaceName)},
        {"own, hatched by fate", Fateful(Met(kRegionSection, 0)), false, gText_CritterSum_FatefulEncounterHatched,
         UpToEos(summary_world::sMetPlaceName)},
        {"own, met elsewhere", Met(kOtherSection, 10), false, gText_CritterSum_Met, Text("A TRADE")},
        {"own, met by fate", Met(0xFF, 10), false, gText_CritterSum_FatefulEncounterMet, Text("A TRADE")},
        {"own, hatched elsewhere", Met(kOtherSection, 0), false, gText_CritterSum_Hatched, Text("A TRADE")},
        {"own, a partner's, elsewhere", Met(kOtherSection, 10), true, gText_CritterSum_Met, Text("SOMEWHERE")},
        {"other's, met in the region", Traded(Met(kRegionSection, 10)), false, gText_CritterSum_ApparentlyMet,
         UpToEos(summary_world::sMetPlaceName)},
        {"other's, hatched in the region by fate", Traded(Fateful(WithGame(Met(kRegionSection, 0), 5))), false,
         gText_CritterSum_ApparentlyFatefulEncounterHatched, UpToEos(summary_world::sMetPlaceName)},
        {"other's, hatched in the region", Traded(Met(kRegionSection, 0)), false, gText_CritterSum_ApparentlyMet,
         UpToEos(summary_world::sMetPlaceName)},
        {"other's, region of another game", Traded(WithGame(Met(kRegionSection, 10), 7)), false, gText_CritterSum_MetInATrade, {}},
        {"other's, region of another game, a partner's", Traded(WithGame(Met(kRegionSection, 10), 7)), true,
         gText_CritterSum_Met, UpToEos(summary_world::sMetPlaceName)},
        {"other's, elsewhere", Traded(Met(kOtherSection, 10)), false, gText_CritterSum_MetInATrade, {}},
        {"other's, by fate", Traded(Met(0xFF, 10)), false, gText_CritterSum_FatefulEncounterMet, {}},
        {"other's, elsewhere, a partner's", Traded(Met(kOtherSection, 10)), true, gText_CritterSum_Met,
         Text("SOMEWHERE")},
        {"own, bold", Met(kRegionSection, 10, kBoldPersonality), false, gText_CritterSum_Met_BoldGentleGrammar,
         UpToEos(summary_world::sMetPlaceName)},
        {"other's, gentle, by fate", Traded(Met(0xFF, 10, 21)), false, gText_CritterSum_FatefulEncounterMet_BoldGentleGrammar, {}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The link values set here mark list entry 1, which Open is given below, as the partner's.
        // Every row uses the same entry, so only these values separate own from partner.
        gBattleTypeFlags = c.partner ? kMultiBattleFlags : 0;
        gReceivedRemoteLinkPlayers = c.partner ? 1 : 0;
        ASSERT_NE(Open(c.record, CRSS_MODE_NORMAL, gPlayerParty, 1), nullptr);
        // Placeholders outlast a row. Without the reset, a place set by an earlier row would hide
        // that this one set none.
        DynamicPlaceholderTextUtil_Reset();
        // This call also fills the placeholders, so it has to come before placeholder 2 is looked
        // at.
        EXPECT_EQ(CritterSum_MemoTemplate(), c.memo);
        const u8 *place = DynamicPlaceholderTextUtil_GetPlaceholderPtr(2);
        if (c.place.empty())
        {
            EXPECT_EQ(place, nullptr);
        }
        else
        {
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(UpToEos(place), c.place);
        }
    }
}

TEST_F(SummaryPages, TheMemoShowsNatureMetLevelAndPlaceWithLevelZeroAsFive)
{
    struct Case
    {
        // Met level 0 marks a hatched critter. The memo then uses the hatched wording and prints
        // level 5, while 37 is printed as it is.
        u8 metLevel;
        std::vector<u8> shown;
    } cases[] = {
        {0, Text({"HATCHED NG 5 ", {0xC0, 0xC9, 0xCC}})},
        {37, Text({"MET NG 37 ", {0xC0, 0xC9, 0xCC}})},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.metLevel);
        ASSERT_NE(Open(Met(kRegionSection, c.metLevel, 6)), nullptr);   // nature 6, named "NG"
        // The finished memo, with its placeholders filled in, is left in gStringVar4, where the
        // test reads it.
        CritterSum_PrintTrainerMemo_Critter();
        EXPECT_EQ(UpToEos(gStringVar4), c.shown);
    }
}

TEST_F(SummaryPages, EggOriginsByPlaceGameOwnerAndList)
{
    struct Case
    {
        const char *name;
        u8 location;
        u8 game;
        // A bad egg gives 0 even with the fateful place, the fateful bit and a foreign owner, so
        // that test outranks the others. In the player's list a fateful egg gives 4, and an egg
        // from game 2 counts as traded even with the player as owner. In the partner's list game 2
        // alone does not make it traded.
        bool fateful, traded, enemy, badEgg;
        u8 index;
    } cases[] = {
        {"fateful place", 0xFF, 4, false, false, false, false, 4},
        {"fateful bit", 10, 4, true, false, false, false, 4},
        {"day care", 10, 4, false, false, false, false, 0},
        {"traded, game 5", 10, 5, false, true, false, false, 1},
        {"travelling man's gift", 253, 4, false, false, false, false, 2},
        {"travelling man's gift, traded", 253, 5, false, true, false, false, 3},
        {"another game, own list", 10, 2, false, false, false, false, 1},
        {"partner's day-care egg", 10, 2, false, false, true, false, 0},
        {"partner's traded egg", 10, 2, false, true, true, false, 1},
        {"partner's spa egg", 253, 2, false, false, true, false, 5},
        {"partner's traded spa egg", 253, 2, false, true, true, false, 6},
        {"a bad egg", 0xFF, 2, true, true, false, true, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Critter egg = summary_world::Egg();
        Set(&egg, CRITTER_FIELD_MET_LOCATION, c.location);
        Set(&egg, CRITTER_FIELD_MET_GAME, c.game);
        // The changes are made to a local egg, which Open copies afterwards. The bad-egg mark is
        // set last, on top of whatever the row asked for.
        if (c.fateful)
            egg = Fateful(egg);
        if (c.traded)
            egg = Traded(egg);
        if (c.badEgg)
            Set(&egg, CRITTER_FIELD_IS_BAD_EGG, 1);
        // The partner's own name and id make its eggs "own" in its list.
        gLinkPlayers[GetMultiplayerId() ^ 1].trainerId = critter_world::kOtId;
        // Number ^ 1 is the other player of a linked pair. Giving that player the same name and id
        // lets an untraded egg count as the partner's own.
        memcpy(gLinkPlayers[GetMultiplayerId() ^ 1].name, gSaveBlock2.playerName, 8);
        ASSERT_NE(Open(egg, CRSS_MODE_TRADE, c.enemy ? gEnemyParty : gPlayerParty), nullptr);
        EXPECT_EQ(CritterSum_EggOriginIndex(), c.index);
    }
}

// --- Colours and tiles ---

TEST_F(SummaryPages, PpColourSetsByWhatIsLeft)
{
    // A move number borrowed for this test: every row rewrites its base PP in the shared move
    // table.
    constexpr u16 kMove = 60;
    struct Case
    {
        // With 40 PP, set 0 covers 21 and up, set 1 runs from 20 down to 11, and set 2 starts at
        // 10, so half and a quarter belong to the lower set. Set 3 means none left.
        u8 basePp, left, set;
    } cases[] = {
        {3, 3, 0},
        {3, 2, 2},
        {3, 1, 1},
        {3, 0, 3},
        {2, 1, 1},
        {2, 2, 0},
        {1, 0, 3},
        {40, 10, 2},
        {40, 11, 1},
        {40, 20, 1},
        {40, 21, 0},
        {40, 39, 0},
        {40, 40, 0},
        {40, 0, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.left << " of " << (int)c.basePp);
        gBattleMoves[kMove].pp = c.basePp;
        Critter record = critter_world::MakeCritter(critter_world::kPlain, 20);
        SetCritterMoveSlot(&record, kMove, 1);
        u8 left = c.left;
        // Slots count from 0 and the PP fields from 1, so slot 1 goes with CRITTER_FIELD_PP2.
        SetCritterData(&record, CRITTER_FIELD_PP2, &left);
        ASSERT_NE(Open(record), nullptr);
        // The move rows have to be buffered before a colour set is asked for. Rows 0 and 4 hold no
        // move in normal mode and give set 0, not the set for used-up PP.
        BufferCritterMoves();
        EXPECT_EQ(CritterSum_PpColorSet(1), c.set);
        EXPECT_EQ(CritterSum_PpColorSet(0), 0);   // no move
        EXPECT_EQ(CritterSum_PpColorSet(4), 0);
    }
}

TEST_F(SummaryPages, PageIndicatorTilesPerPage)
{
    struct Case
    {
        const char *name;
        u8 page;
        bool egg;
        u8 mode;
        // Each page has two columns, and the pair 362, 361 stands under the open page: columns 0-1
        // for info, 2-3 for skills. A lower tile is the upper one plus 16, as 362 and 378, except
        // that 346 goes with 364 and 347 is used in both rows.
        u16 row0[6], row1[6];
    } cases[] = {
        {"info", 0, false, 0, {362, 361, 363, 365, 363, 366}, {378, 377, 379, 381, 379, 382}},
        {"info, egg", 0, true, 0, {362, 393, 347, 347, 347, 347}, {378, 409, 347, 347, 347, 347}},
        {"skills", 1, false, 0, {394, 346, 362, 361, 363, 366}, {410, 364, 378, 377, 379, 382}},
        {"moves", 2, false, 0, {394, 346, 394, 346, 362, 393}, {410, 364, 410, 364, 378, 409}},
        {"move detail", 3, false, 3, {394, 346, 394, 346, 395, 393}, {410, 364, 410, 364, 411, 409}},
        {"move detail, selecting", 3, false, 2, {346, 346, 346, 346, 395, 393}, {364, 364, 364, 364, 411, 409}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.egg ? summary_world::Egg() : gPlayerParty[1], c.mode), nullptr);
        CritterSummaryScreenData *s = sCritterSummaryScreen;
        // The page is set by hand after opening, as the screen is never run and no flip takes
        // place.
        s->curPageIndex = c.page;
        memset(s->bg3TilemapBuffer, 0, sizeof(s->bg3TilemapBuffer));
        CritterSum_DrawPageProgressTiles();
        for (u8 col = 0; col < 6; col++)
        {
            // The map has 32 entries a row, so adding 32 reaches the tile directly below. The
            // indicator fills columns 13 to 18.
            EXPECT_EQ(s->bg3TilemapBuffer[13 + col], c.row0[col]) << (int)col;
            EXPECT_EQ(s->bg3TilemapBuffer[32 + 13 + col], c.row1[col]) << (int)col;
        }
        // The buffer was cleared beforehand, so zeros at columns 12 and 19 show that nothing was
        // drawn on either side of the indicator.
        EXPECT_EQ(s->bg3TilemapBuffer[12], 0);
        EXPECT_EQ(s->bg3TilemapBuffer[19], 0);
    }
    ASSERT_NE(Open(gPlayerParty[1]), nullptr);
    sCritterSummaryScreen->curPageIndex = CRSS_PAGE_UNK4;
    memset(sCritterSummaryScreen->bg3TilemapBuffer, 0, sizeof(sCritterSummaryScreen->bg3TilemapBuffer));
    CritterSum_DrawPageProgressTiles();
    // This page has no indicator of its own, and the cleared map must stay empty where the first
    // tile would go.
    EXPECT_EQ(sCritterSummaryScreen->bg3TilemapBuffer[13], 0);
}

}   // namespace
