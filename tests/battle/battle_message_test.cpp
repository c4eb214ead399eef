// Battle text: the placeholder codes and text-buffer kinds, the messages
// chosen by code for ids 0-5 and from the table, the used-move grammar, the
// battle windows' positions, speeds and flags, and the PP states and colours.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_message.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "game_reset.h"
#include "game_text.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/item.h"
#include "link/link.h"
#include "party/summary_pages.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/save_blocks.h"

namespace {

using orvane_test::Bytes;
using orvane_test::SetText;
using orvane_test::Text;
using orvane_test::UpToEos;

// Opens a two-byte placeholder code in the sources below, and as the first byte of a text buffer
// it marks what follows as typed entries rather than plain text.
constexpr u8 P = B_BUFF_PLACEHOLDER_BEGIN;

// The texts chosen by code each read as their own name.
void SetNamedTexts()
{
// The + 6 skips the "sText_" prefix, so sText_GoCrtr gets the text "GoCrtr" and an expected value
// can simply spell the name. Each name in the list needs a prefix of exactly six characters for
// this to hold.
#define SET_NAMED(name) SetText(name, Text(#name + 6));
    BATTLE_MESSAGE_TEXTS(SET_NAMED)
#undef SET_NAMED
    SetText(sText_FoeCrtrPrefix, Text("FOE "));
    // Only these two prefixes get short texts of their own, set after the list so that they win.
    // The numbered prefixes keep their names as text, which the prefix case relies on.
    SetText(sText_WildCrtrPrefix, Text("WILD "));
}

// Places texts into the pool and names them from the strings table.
u32 sPoolUsed;
// Appends the bytes at sPoolUsed and answers the address of the copy, so the vector passed in may
// be a temporary. The text has to bring its own EOS, because nothing is added between one text and
// the next.
PcAddr PoolText(const std::vector<u8> &text)
{
    memcpy(gBattleStringsPool + sPoolUsed, text.data(), text.size());
    PcAddr addr = PcAddrOf(gBattleStringsPool + sPoolUsed);
    sPoolUsed += (u32)text.size();
    return addr;
}

// The table has no entries for the ids below BATTLESTRINGS_TABLE_START, so the id is shifted down
// by that much. An id under the start would index before the table.
void SetBattleString(u16 id, const std::vector<u8> &text)
{
    gBattleStringsTable[id - BATTLESTRINGS_TABLE_START] = PoolText(text);
}

void SetNickname(Critter *critter, const char *name)
{
    u8 nick[CRITTER_NAME_LENGTH + 1];
    SetText(nick, Text(name));
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, nick);
}

// Expands a source through the real entry point and answers the result with its EOS included,
// which is why the expected values built with Text, also ended by EOS, compare equal. The buffer
// is filled with EOS before the copy, so a source shorter than the last one leaves none of the old
// bytes behind it. A source has to fit in 256 bytes.
std::vector<u8> Expanded(const std::vector<u8> &src)
{
    static u8 sSource[256];
    memset(sSource, EOS, sizeof(sSource));
    memcpy(sSource, src.data(), src.size());
    BattleStringExpandPlaceholdersToDisplayedString(sSource);
    return UpToEos(gDisplayedStringBattle, sizeof(gDisplayedStringBattle));
}

// Reads the result without expanding anything, for the cases that go through BufferStringBattle
// instead of Expanded.
std::vector<u8> Displayed()
{
    return UpToEos(gDisplayedStringBattle, sizeof(gDisplayedStringBattle));
}

// The print payload in the active battler's slot.
void SetPayload(const BattleMsgData &data)
{
    // The payload starts four bytes into the battler's slot. The slot is picked by gActiveBattler
    // at the time of the call, so a case has to set the active battler before it calls this.
    memcpy(&gBattleBufferA[gActiveBattler][4], &data, sizeof(data));
}

// Gives each case the same four battlers, parties and names. Nearly all of it is global state that
// the cases change freely, and SetUp puts it back before the next one.
class BattleText : public ::testing::Test
{
protected:
    // A four-player cable link with this game as player `multiplayerId`.
    void LinkAs(u8 multiplayerId)
    {
        // Drops the old link before the new one is built. Assigning alone would construct the new
        // LinkSeats first and destroy the old one afterwards, so the two would overlap.
        link_.reset();
        link_ = std::make_unique<battle_world::LinkSeats>();
        // A failed ASSERT leaves only this function. The calling case goes on and its own
        // expectations run without the link.
        ASSERT_TRUE(link_->Connect(multiplayerId, 4));
        ASSERT_EQ(GetMultiplayerId(), multiplayerId);
    }
    // Does nothing when no link is up, so a reset may call it before every case.
    void Unlink() { link_.reset(); }
    std::unique_ptr<battle_world::LinkSeats> link_;

    void SetUp() override
    {
        battle_world::Install();
        // No task an earlier case left (a battle transition's would run in
        // the link's frames), and the battle's records the texts read (the
        // link player, the secret base's trainer) of this case's own.
        orvane_test::ResetGamePools();
        // Paired with FreeBattleResources in TearDown. It runs after the pools are reset, and
        // before the cases write to gBattleStruct and gBattleResources.
        AllocateBattleResources();
        // Runs before any case sets a text of its own, since it would write over it.
        SetNamedTexts();
        memset(gBattleStringsPool, EOS, sizeof(gBattleStringsPool));
        memset(gBattleStringsTable, 0, sizeof(gBattleStringsTable));
        // Zeros are the separators between move groups in this table, so a cleared table holds no
        // move at all.
        memset(sGrammarMoveUsedTable, 0, sizeof(sGrammarMoveUsedTable));
        memset(gStatusConditionStringsTable, 0, sizeof(gStatusConditionStringsTable));
        // Goes back to the pool's start together with the pool's refill above; each case then
        // places its texts from offset 0.
        sPoolUsed = 0;
        s32 power = 1;
        // Fills 1, 10, 100 and so on up to 1000000000. The i++ runs first, so after the last entry
        // i is 10 and power is left as it is: one more multiplication would give 10^10, which
        // overflows an s32.
        for (s32 i = 0; i < 10; i++, power = i < 10 ? power * 10 : power)
            sPowersOfTen[i] = power;
        // The digit characters follow one another from CHAR_0 in the game's character set, so
        // digit 7 is CHAR_0 + 7.
        for (u8 d = 0; d < 10; d++)
            sDigits[d] = (u8)(CHAR_0 + d);
        gBattleTypeFlags = 0;
        gBattlersCount = 4;
        gTrainerBattleOpponent_A = 0;
        // The first letter gives the party and the second the slot, so "ED" in an expected text
        // can only be the enemy party's fourth critter.
        const char *players[PARTY_SIZE] = {"PA", "PB", "PC", "PD", "PE", "PF"};
        const char *enemies[PARTY_SIZE] = {"EA", "EB", "EC", "ED", "EE", "EF"};
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            gPlayerParty[i] = battle_world::MakeCritter(battle_world::kSwift, 10);
            gEnemyParty[i] = battle_world::MakeCritter(battle_world::kSlow, 10);
            SetNickname(&gPlayerParty[i], players[i]);
            SetNickname(&gEnemyParty[i], enemies[i]);
        }
        // Battler and party index are the same number. Even battlers are on the player's side and
        // odd ones on the opponent's, so battler 2 reads as "PC" and battler 3 as "ED".
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gBattlerPartyIndexes[b] = b;
        // The four roles go to four different battlers. A code that reads the wrong role then
        // gives a different nickname and fails.
        gBattlerAttacker = 0;
        gBattlerTarget = 1;
        gEffectBattler = 2;
        gActiveBattler = 0;
        gBattleScripting.battler = 3;
        memset(gBattleTextBuff1, EOS, sizeof(gBattleTextBuff1));
        memset(gBattleTextBuff2, EOS, sizeof(gBattleTextBuff2));
        memset(gBattleTextBuff3, EOS, sizeof(gBattleTextBuff3));
        SetText(gMoveNames[50], Text("TACKLE"));
        SetText(gMoveNames[60], Text("EMBER"));
        SetText(gMoveNames[80], Text("SURF"));
        SetText(gAbilityNames[21], Text("SWIFTNESS"));
        SetText(gAbilityNames[22], Text("SLOWNESS"));
        SetText(gTypeNames[2], Text("FLY"));
        SetText(gStatNamesTable[1], Text("ATTACK"));
        SetText(gTrainerClassNames[10], Text("HIKER"));
        SetText(gTrainerClassNames[0], Text("NONE"));
    }
    void TearDown() override
    {
        FreeBattleResources();
    }
};

// --- Placeholder codes ---

struct CodeCase
{
    // Printed when the case fails, since the expected bytes are in the game's character set and
    // hard to read.
    const char *name;
    // May be null. It runs after the reset and so decides the state the source is expanded in.
    std::function<void()> setUp;
    std::vector<u8> source;
    std::vector<u8> expected;
};

// Puts the shared state back before each case rather than after it, so the first case starts from
// the reset state too. Only what the given reset restores is undone; other changes carry over to
// the later cases.
void RunCodeCases(const std::vector<CodeCase> &cases, const std::function<void()> &reset)
{
    for (const CodeCase &c : cases)
    {
        reset();
        if (c.setUp)
            c.setUp();
        EXPECT_EQ(Expanded(c.source), c.expected) << c.name;
    }
}

TEST_F(BattleText, PlaceholderCodesInsertTheirTexts)
{
    // The player's name is made empty here, so the code that inserts it adds nothing unless a case
    // sets a name.
    auto reset = [this] {
        gBattleTypeFlags = 0;
        memset(gSaveBlock2Ptr->playerName, EOS, sizeof(gSaveBlock2Ptr->playerName));
        gBattlerAttacker = 0;
        gBattlerTarget = 1;
        Unlink();
    };
    // Builds the link first and writes the names and ids after it, so that these values are the
    // ones in place when the text is expanded.
    auto link = [this](u8 ownId, u8 multiplayerId) {
        LinkAs(multiplayerId);
        gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
        const char *names[MAX_LINK_PLAYERS] = {"LA", "LB", "LC", "LD"};
        for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        {
            SetText(gLinkPlayers[i].name, Text(names[i]));
            // Gives the entry of this player the id ownId and the other entries the remaining ids.
            // For link(2, 1) the ids of entries 0 to 3 are 3, 2, 1, 0: entry 1 is this player with
            // id 2, the partner has id 0 and sits in entry 3. That is why the names come out as
            // LB, LD, LA, LC, and not in entry order.
            gLinkPlayers[i].id = (u16)(i ^ ownId ^ multiplayerId);
        }
        // Kept equal to the link's own player number, as the ids above are worked out from it.
        gBattleStruct->multiplayerId = multiplayerId;
    };
    // The order matters in one place: the flag 0x834 set by "the named one's" is not cleared by
    // the reset, so "someone's" has to come before it.
    const std::vector<CodeCase> cases = {
        {"plain text", nullptr, Text("ABC"), Text("ABC")},
        {"empty", nullptr, Text(""), Text("")},
        {"attacker on the player side", nullptr, Text({"<", {P, 0x0F}, ">"}), Text("<PA>")},
        {"wild target", nullptr, Text({{P, 0x10}}), Text("WILD EB")},
        {"trainer's target", [] { gBattleTypeFlags = BATTLE_TYPE_TRAINER; }, Text({{P, 0x10}}), Text("FOE EB")},
        {"effect and active battler", nullptr, Text({{P, 0x11, P, 0x12}}), Text("PCPA")},
        {"scripting battler", nullptr, Text({{P, 0x13}}), Text("WILD ED")},
        {"positions", nullptr, Text({{P, 0x05, P, 0x06, P, 0x07, P, 0x08}}), Text("PAEBPCED")},
        {"first of the attacker's side", [] { gBattlerAttacker = 3; }, Text({{P, 0x0D}}), Text("WILD EB")},
        {"partner of the attacker's side", [] { gBattlerAttacker = 1; }, Text({{P, 0x0E}}), Text("ED")},
        {"ally and foe prefixes", [] { gBattlerTarget = 1; },
         Text({{P, 0x28, P, 0x29, P, 0x2A, P, 0x2B, P, 0x2C, P, 0x2D}}),
         Text("AllyCrtrPrefixFoeCrtrPrefix2AllyCrtrPrefix2FoeCrtrPrefix3AllyCrtrPrefix3FoeCrtrPrefix4")},
        {"someone's", nullptr, Text({{P, 0x27}}), Text("Someones")},
        {"the named one's", [] { FlagSet(0x834); }, Text({{P, 0x27}}), Text("Tobins")},
        {"player's name", [] { SetText(gSaveBlock2Ptr->playerName, Text("RED")); }, Text({{P, 0x23}}),
         Text("RED")},
        {"string vars", [] {
             SetText(gStringVar1, Text("V1"));
             SetText(gStringVar2, Text("V2"));
             SetText(gStringVar3, Text("V3"));
         },
         Text({{P, 0x02, P, 0x03, P, 0x04}}), Text("V1V2V3")},
        // Link names by link id: this player's id is 2.
        {"link nicknames", [&] { link(2, 1); }, Text({{P, 0x09, P, 0x0A, P, 0x0B, P, 0x0C}}), Text("PCEDPAEB")},
        {"link player names", [&] { link(2, 1); }, Text({{P, 0x1E, '-', P, 0x1F, P, 0x20, P, 0x21}}),
         Bytes({"LB", {'-'}, "LD", "LA", "LC", {EOS}})},
        {"scripting battler's player", [&] { link(0, 0); }, Text({{P, 0x22}}), Text("LD")},
        // The opponent's speech ends in the printer's key pause.
        {"other codes add nothing after", nullptr, Text({{P, 0x23}, "X"}), Text("X")},
        {"codes past the last insert nothing", nullptr, Text({"A", {P, 0x31, P, 0xFE}, "B"}), Text("AB")},
        {"a code cut by the end", nullptr, Text({"A", {P}}), Text("A")},
    };
    RunCodeCases(cases, reset);
}

TEST_F(BattleText, NamesFromTheTablesAndTheirEnds)
{
    // Restores the globals but not the trainer's record. A case that changes the record leaves it
    // changed for the cases after it.
    auto reset = [] {
        gBattleTypeFlags = 0;
        gTrainerBattleOpponent_A = battle_world::kTrainerFormat0;
        gLastUsedAbility = 21;
        gLastUsedItem = 0;
    };
    // The case that reads the record's own class comes first for that reason: the next one sets
    // the class past the table, and a later one sets it to 81.
    const std::vector<CodeCase> cases = {
        {"last ability", nullptr, Text({{P, 0x17}}), Text("SWIFTNESS")},
        {"ability past the table", [] { gLastUsedAbility = 0xFF; }, Text({"A", {P, 0x17}}), Text("A")},
        {"class of the trainer record", nullptr, Text({{P, 0x1C}}), Text("HIKER")},
        {"class past the table",
         [] { gTrainers[battle_world::kTrainerFormat0].trainerClass = TRAINER_CLASSES_COUNT; },
         Text({"A", {P, 0x1C}}), Text("A")},
        {"tower class",
         [] {
             // With this flag the class comes through the facility class table and not from the
             // trainer's record, whose class is past the table by now and would give no text.
             gBattleTypeFlags = BATTLE_TYPE_BATTLE_TOWER;
             memset(gFacilityClassToTrainerClass, 0, FACILITY_CLASSES_COUNT);   // every facility class is class 0
         },
         Text({{P, 0x1C}}), Text("NONE")},
        {"trainer name",
         [] { SetText(gTrainers[battle_world::kTrainerFormat0].trainerName, Text("BOB")); },
         Text({{P, 0x1D}}), Text("BOB")},
        {"trainer name without its end stops at its field",
         [] { memset(gTrainers[battle_world::kTrainerFormat0].trainerName, 0xBB, TRAINER_NAME_LENGTH); }, Text({{P, 0x1D}}),
         Bytes({{0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB, EOS}})},
        {"rival by class",
         [] {
             // For this class the name is read from the save block, so the record's name, still
             // twelve bytes of 0xBB, must not appear.
             gTrainers[battle_world::kTrainerFormat0].trainerClass = 81;
             SetText(gSaveBlock1Ptr->rivalName, Text("GARY"));
         },
         Text({{P, 0x1D}}), Text("GARY")},
        {"secret base owner", [] {
             // This opponent number takes the name from the secret base's record and not from
             // gTrainers.
             gTrainerBattleOpponent_A = 1024;
             // Copies seven letters with no EOS. The "!" in the source has to follow the seventh
             // letter directly, which shows that the reader stops at the field's length.
             memcpy(gBattleResources->secretBase->trainerName, Bytes({"SEVENCH"}).data(), 7);
         },
         Text({{P, 0x1D}, "!"}), Text("SEVENCH!")},
        {"item", [] {
             gLastUsedItem = 1;
             SetText(gItems[1].name, Text("BALL"));
         },
         Text({{P, 0x16}}), Text("BALL")},
    };
    RunCodeCases(cases, reset);
}

// Item 175 in link battles: the saved berry when it is this player's
// battler's.
TEST_F(BattleText, TheLinkBerryIsNamedForItsOwnerOnly)
{
    memcpy(gEnigmaBerries[1].name, Bytes({"CUSTOM1"}).data(), 7);   // no end: its field ends it
    // Four bytes are the three letters and their EOS. The berry names are indexed by battler, so
    // this one belongs to battler 2 and the one above to battler 1.
    memcpy(gEnigmaBerries[2].name, Text("OWN").data(), 4);
    SetText(sText_BerrySuffix, Text(" BERRY"));
    SetText(sText_EnigmaBerry, Text("ENIGMA"));
    gLastUsedItem = 175;
    // Without the multi flag the berry is this player's when the battler's parity matches the
    // player number. With it, the id in this player's link entry has to equal the battler.
    struct Case
    {
        u32 flags;
        u8 multiplayerId;
        u8 battler;
        std::vector<u8> expected;
    } cases[] = {
        {BATTLE_TYPE_LINK, 0, 2, Text("OWN BERRY")},          // even battler, player 0
        {BATTLE_TYPE_LINK, 1, 1, Text("CUSTOM1 BERRY")},      // odd battler, player 1
        {BATTLE_TYPE_LINK, 1, 2, Text("ENIGMA")},
        {BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI, 3, 2, Text("OWN BERRY")},   // link entry 3 has id 2
        {BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI, 0, 2, Text("ENIGMA")},
    };
    for (const Case &c : cases)
    {
        LinkAs(c.multiplayerId);
        gBattleTypeFlags = c.flags;
        // Writes the ids 1, 0, 3, 2 to entries 0 to 3. In the multi cases player 3 therefore owns
        // battler 2, while player 0 has id 1 and gets the general name for the same battler.
        for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
            gLinkPlayers[i].id = (u16)(3 - i + 2) % 4;   // entry 3 has id 2
        gBattleStruct->multiplayerId = c.multiplayerId;
        gPotentialItemEffectBattler = c.battler;
        EXPECT_EQ(Expanded(Text({{P, 0x16}})), c.expected) << c.flags << " " << (int)c.multiplayerId;
    }
}

// The opponents' speeches end in the printer's pause for a key; no other
// code adds it.
TEST_F(BattleText, SpeechCodesEndInTheKeyPause)
{
    // The size is compared first, because for a text shorter than the tail end() - tail.size()
    // would point before its beginning.
    auto endsWith = [](const std::vector<u8> &text, const std::vector<u8> &tail) {
        return text.size() >= tail.size() && std::equal(tail.begin(), tail.end(), text.end() - tail.size());
    };
    // The letter after each code fixes the place of the pause: its two bytes have to stand right
    // before the B, with nothing between them.
    const u8 B = orvane_test::GameChar('B');
    for (u8 code : {0x24, 0x25})
        EXPECT_TRUE(endsWith(Expanded(Text({{P, code}, "B"})), {0xFC, 0x09, B, EOS})) << (int)code;
    // Two more speech codes are checked under this flag. It stays set for the loop below, so the
    // codes without a pause are tried in the same kind of battle.
    gBattleTypeFlags = BATTLE_TYPE_TRAINER_TOWER;
    for (u8 code : {0x24, 0x25, 0x2E, 0x2F})
        EXPECT_TRUE(endsWith(Expanded(Text({{P, code}, "B"})), {0xFC, 0x09, B, EOS})) << (int)code;
    for (u8 code : {0x1C, 0x1D, 0x23, 0x26, 0x27, 0x30})
        EXPECT_FALSE(endsWith(Expanded(Text({{P, code}, "B"})), {0xFC, 0x09, B, EOS})) << (int)code;
}

// --- Text buffers ---

TEST_F(BattleText, TextBufferEntriesInsertByKind)
{
    SetText(sText_FoeCrtrPrefix, Text("FOE "));
    static const u8 kFlavor[] = {0x20, 0x21, EOS};
    // The vector is built with the EOS as its third byte, since the pool text needs its own end.
    gCritterblockWasTooXStringTable[2] = PoolText(std::vector<u8>(kFlavor, kFlavor + 3));
    SetBattleString(20, Text("STR"));
    SetText(gItems[3].name, Text("POTION"));
    struct Case
    {
        const char *name;
        // P, then entries of a kind byte and its operands, then EOS. Two-byte operands are low
        // byte first. A number has its size in bytes, its digit count and its value: 1, 2, 5,
        // 0x39, 0x30 is a two-byte number of up to five digits, 0x3039, or 12345. In the
        // out-of-range cases a valid type entry follows the bad one, so "FLY" shows that the bad
        // entry's operands were still stepped over.
        std::vector<u8> buffer;
        std::vector<u8> expected;
    } cases[] = {
        {"string", {P, 0, 20, 0, EOS}, Text("STR")},
        {"number", {P, 1, 2, 5, 0x39, 0x30, EOS}, Text("12345")},
        {"number then string keeps the number", {P, 1, 1, 3, 42, 0, 20, 0, EOS}, Text("42STR")},
        {"string then number loses the string", {P, 0, 20, 0, 1, 1, 3, 42, EOS}, Text("42")},
        {"number of another size prints the last", {P, 1, 1, 3, 7, 1, 3, 2, EOS}, Text("7")},
        {"move", {P, 2, 50, 0, EOS}, Text("TACKLE")},
        {"type", {P, 3, 2, EOS}, Text("FLY")},
        {"nickname with the foe prefix", {P, 4, 1, 3, EOS}, Text("WILD ED")},
        {"player nickname", {P, 4, 2, 5, EOS}, Text("PF")},
        {"stat", {P, 5, 1, EOS}, Text("ATTACK")},
        {"ability", {P, 9, 22, EOS}, Text("SLOWNESS")},
        {"flavour", {P, 8, 2, EOS}, std::vector<u8>(kFlavor, kFlavor + 3)},
        {"item", {P, 10, 3, 0, EOS}, Text("POTION")},
        {"nickname replaces what came before", {P, 3, 2, 7, 1, 0, EOS}, Text("EA")},
        // Out-of-range operands insert nothing.
        {"battler above 3", {P, 4, 4, 0, 3, 2, EOS}, Text("FLY")},
        {"party index above 5", {P, 4, 0, 6, 3, 2, EOS}, Text("FLY")},
        {"move past the table", {P, 2, 0x63, 0x01, 3, 2, EOS}, Text("FLY")},
        {"type past the table", {P, 3, 18, 3, 2, EOS}, Text("FLY")},
        {"stat past the table", {P, 5, 8, 3, 2, EOS}, Text("FLY")},
        {"flavour past the table", {P, 8, 5, 3, 2, EOS}, Text("FLY")},
        {"ability past the table", {P, 9, 0xFF, 3, 2, EOS}, Text("FLY")},
        {"string id past the table", {P, 0, 0x82, 0x01, 3, 2, EOS}, Text("FLY")},
        {"unknown kind ends the buffer", {P, 3, 2, 11, 3, 2, EOS}, Text("FLY")},
    };
    for (const Case &c : cases)
    {
        // Some buffers are shorter than the one before, so the old bytes are cleared first. A
        // buffer has to fit in the 16 bytes.
        memset(gBattleTextBuff1, EOS, sizeof(gBattleTextBuff1));
        memcpy(gBattleTextBuff1, c.buffer.data(), c.buffer.size());
        std::vector<u8> expected = Bytes({"<"});
        // Leaves out the EOS of the expected text so that the closing bracket can follow. The
        // brackets show that text on both sides of the code survives, even when an entry replaces
        // what the buffer had produced so far.
        expected.insert(expected.end(), c.expected.begin(), c.expected.end() - 1);
        std::vector<u8> close = Text(">");
        expected.insert(expected.end(), close.begin(), close.end());
        EXPECT_EQ(Expanded(Text({"<", {P, 0x00}, ">"})), expected)
            << c.name;
    }
}

TEST_F(BattleText, BuffersTwoAndThreeAndTheStatusKeys)
{
    gStatusConditionStringsTable[2].text = PoolText(Text("PARALYZED"));
    // The key field is eight bytes: three letters and five EOS.
    memcpy(gStatusConditionStringsTable[2].key, Bytes({"PAR", {EOS, EOS, EOS, EOS, EOS}}).data(), 8);
    SetText(gBattleTextBuff1, Text("PAR"));
    EXPECT_EQ(Expanded(Text({{P, 0x00}})), Text("PARALYZED"));
    SetText(gBattleTextBuff1, Text("PARX"));   // no key matches: the buffer itself
    EXPECT_EQ(Expanded(Text({{P, 0x00}})), Text("PARX"));
    SetText(gBattleTextBuff2, Text("PAR"));    // buffer 2 has no status keys
    EXPECT_EQ(Expanded(Text({{P, 0x01}})), Text("PAR"));
    const u8 typed[] = {P, 3, 2, EOS};
    memcpy(gBattleTextBuff3, typed, sizeof(typed));
    EXPECT_EQ(Expanded(Text({{P, 0x30}})), Text("FLY"));
    // The expansion of buffer 3 also leaves its text in gStringVar3, so whatever was there before
    // is lost.
    EXPECT_EQ(UpToEos(gStringVar3, sizeof(gStringVar3)), Text("FLY"));
    // A buffer without an end stops at its 16 bytes.
    memset(gBattleTextBuff2, 0xBB, sizeof(gBattleTextBuff2));
    // Sixteen bytes from the buffer and the EOS added after them make 17.
    EXPECT_EQ(Expanded(Text({{P, 0x01}})).size(), sizeof(gBattleTextBuff2) + 1);
}

TEST_F(BattleText, ExpansionAnswersTheBytesWrittenAndStopsAtTheRoom)
{
    static u8 sSource[] = {0x01, 0x02, EOS};
    // The count includes the EOS: two characters and the end make 3, and an empty source below
    // still gives 1.
    EXPECT_EQ(BattleStringExpandPlaceholders(sSource, gDisplayedStringBattle), 3u);
    static u8 sEmpty[] = {EOS};
    EXPECT_EQ(BattleStringExpandPlaceholders(sEmpty, gDisplayedStringBattle), 1u);
    // Long insertions end inside the 300 bytes.
    static u8 sLong[200];
    // Writes 99 codes into bytes 0 to 197, each inserting the whole of gStringVar1. The bound
    // keeps the last byte free for the EOS set below.
    for (u32 i = 0; i + 2 < sizeof(sLong); i += 2)
        sLong[i] = P, sLong[i + 1] = 0x02;
    sLong[sizeof(sLong) - 1] = EOS;
    // Fills the variable with its longest text that still has an end, so the insertions run well
    // past the room.
    memset(gStringVar1, 0x21, sizeof(gStringVar1) - 1);
    gStringVar1[sizeof(gStringVar1) - 1] = EOS;
    // The cut result counts as the full buffer, because its last byte holds the EOS.
    EXPECT_EQ(BattleStringExpandPlaceholders(sLong, gDisplayedStringBattle), (u32)DISPLAYED_STRING_BATTLE_SIZE);
    EXPECT_EQ(gDisplayedStringBattle[DISPLAYED_STRING_BATTLE_SIZE - 1], EOS);
}

// --- Messages chosen by code ---

struct IdCase
{
    // One message choice: everything the code looks at for these ids, and the text it should pick.
    u16 id;
    u32 flags;
    u16 opponent;
    // Used both as the active battler and as the payload's scrActive, so one value sets the side
    // for ids 1 and 2 and for id 3.
    u8 battler;
    u8 hpScale;
    const char *expected;   // a named text; "" for the empty text
};

TEST_F(BattleText, IdsZeroToThreeChooseByBattleTypeSideAndHpScale)
{
    // Short names so that the combinations below stay readable. A flag that is set can be
    // outranked: with opponent 3072 a link battle still gets the ordinary trainer's text.
    const u32 T = BATTLE_TYPE_TRAINER, L = BATTLE_TYPE_LINK, M = BATTLE_TYPE_MULTI, D = BATTLE_TYPE_DOUBLE;
    const IdCase cases[] = {
        {0, T, 1, 0, 0, "Trainer1WantsToBattle"},
        {0, T | L, 1, 0, 0, "LinkTrainerWantsToBattle"},
        {0, T | L | M, 1, 0, 0, "TwoLinkTrainersWantToBattle"},
        {0, T | L, 3072, 0, 0, "Trainer1WantsToBattle"},
        {0, BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY, 0, 0, 0, "TheGhostAppeared"},
        {0, BATTLE_TYPE_GHOST, 0, 0, 0, "GhostAppearedCantId"},
        {0, BATTLE_TYPE_LEGENDARY | D, 0, 0, 0, "WildCrtrAppeared2"},
        {0, D, 0, 0, 0, "TwoWildCrtrAppeared"},
        {0, BATTLE_TYPE_OLD_MAN_TUTORIAL, 0, 0, 0, "WildCrtrAppearedPause"},
        {0, 0, 0, 0, 0, "WildCrtrAppeared"},
        {1, T, 1, 0, 0, "GoCrtr"},
        {1, T | D, 1, 0, 0, "GoTwoCrtr"},
        {1, T | D | M, 1, 0, 0, "LinkPartnerSentOutCrtrGoCrtr"},
        {1, T | D | M, 1, 1, 0, "TwoLinkTrainersSentOutCrtr"},
        {1, T | D | L, 1, 1, 0, "LinkTrainerSentOutTwoCrtr"},
        {1, T | D, 1, 1, 0, "Trainer1SentOutTwoCrtr"},
        {1, T, 1, 1, 0, "Trainer1SentOutCrtr"},
        {1, T | L, 3072, 1, 0, "Trainer1SentOutCrtr"},
        {1, T | L, 1, 1, 0, "LinkTrainerSentOutCrtr"},
        {2, 0, 0, 0, 0, "CrtrThatsEnough"},
        {2, 0, 0, 0, 1, "CrtrComeBack"},
        {2, 0, 0, 0, 2, "CrtrOkComeBack"},
        {2, 0, 0, 0, 3, "CrtrGoodComeBack"},
        {2, D, 0, 0, 2, "CrtrComeBack"},
        {2, D, 0, 0, 3, "CrtrComeBack"},
        {2, T | L, 2048, 1, 0, "LinkTrainer1WithdrewCrtr"},
        {2, T | L | M, 2048, 1, 0, "LinkTrainer2WithdrewCrtr"},
        {2, T, 1, 1, 0, "Trainer1WithdrewCrtr"},
        // Id 3 goes by the scripting battler's side (the payload's scrActive).
        {3, 0, 0, 0, 0, "GoCrtr2"},
        {3, D, 0, 0, 3, "GoCrtr2"},
        {3, 0, 0, 0, 1, "DoItCrtr"},
        {3, 0, 0, 0, 2, "GoForItCrtr"},
        {3, 0, 0, 0, 3, "YourFoesWeakGetEmCrtr"},
        {3, T, 1, 1, 0, "Trainer1SentOutCrtr2"},
        {3, T | L | M, 1, 1, 0, "LinkTrainerMultiSentOutCrtr"},
        {3, T | L, 3072, 1, 0, "Trainer1SentOutCrtr2"},
        {3, T | L, 1, 1, 0, "LinkTrainerSentOutCrtr2"},
        // No such ids.
        {6, 0, 0, 0, 0, ""},
        {11, 0, 0, 0, 0, ""},
        {386, 0, 0, 0, 0, ""},
        {0xFFFF, 0, 0, 0, 0, ""},
    };
    for (const IdCase &c : cases)
    {
        gBattleTypeFlags = c.flags;
        gTrainerBattleOpponent_A = c.opponent;
        gActiveBattler = c.battler;
        // Zeroes every field, so nothing from the previous case's payload reaches this one.
        BattleMsgData data = {};
        data.hpScale = c.hpScale;
        data.scrActive = c.battler;
        SetPayload(data);
        // Fills the output with a byte that is not EOS. For the ids that give the empty text the
        // code then has to write an EOS itself, and a message left by the previous case cannot
        // pass.
        memset(gDisplayedStringBattle, 0x55, sizeof(gDisplayedStringBattle));
        BufferStringBattle(c.id);
        EXPECT_EQ(Displayed(), Text(c.expected)) << "id " << c.id << " flags " << c.flags << " battler "
                                                 << (int)c.battler << " scale " << (int)c.hpScale;
    }
}

// For the opponent's side, outcomes 1 and 2 change places and 3 stays. With the run bit set, 0x81
// for battler 1 loses the bit, turns from 1 to 2, and picks "GotAwaySafely". The turn is an XOR
// with 3, which is how the odd outcome 7 is stored as 4.
TEST_F(BattleText, TheLinkBattleEndTurnsToTheOpponentSidesView)
{
    const u32 L = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER, M = BATTLE_TYPE_MULTI;
    struct Case
    {
        u32 flags;
        u16 opponent;
        u8 battler;
        u8 outcome;
        const char *expected;
        u8 stored;   // the outcome byte left in text buffer 1
    } cases[] = {
        {L, 2048, 0, 1, "PlayerDefeatedLinkTrainer", 1},
        {L, 2048, 0, 2, "PlayerLostAgainstLinkTrainer", 2},
        {L, 2048, 0, 3, "PlayerBattledToDrawLinkTrainer", 3},
        {L, 2048, 1, 1, "PlayerLostAgainstLinkTrainer", 2},
        {L, 2048, 1, 2, "PlayerDefeatedLinkTrainer", 1},
        {L, 2048, 1, 3, "PlayerBattledToDrawLinkTrainer", 3},
        {L | M, 2048, 0, 1, "TwoLinkTrainersDefeated", 1},
        {L | M, 2048, 1, 1, "PlayerLostToTwo", 2},
        {L | M, 2048, 0, 3, "PlayerBattledToDrawVsTwo", 3},
        {L, 3072, 0, 1, "PlayerDefeatedLinkTrainerTrainer1", 1},
        {L, 3072, 0, 2, "PlayerLostAgainstTrainer1", 2},
        {L, 3072, 1, 3, "PlayerBattledToDrawTrainer1", 3},
        // Ran away: the run bit goes, the outcome turns for the opponent side.
        {L, 2048, 0, 0x81, "WildFled", 1},
        {L, 2048, 1, 0x81, "GotAwaySafely", 2},
        {L, 2048, 0, 0x82, "GotAwaySafely", 2},
        {L, 2048, 1, 0x82, "WildFled", 1},
        {L, 2048, 1, 0x83, "GotAwaySafely", 3},
        {L | M, 2048, 0, 0x81, "TwoWildFled", 1},
        {L, 3072, 0, 0x81, "Trainer1Fled", 1},
        // Outcomes other than 1-3: nothing.
        {L, 2048, 0, 0, "", 0},
        {L, 2048, 0, 4, "", 4},
        {L, 2048, 1, 7, "", 4},
    };
    for (const Case &c : cases)
    {
        gBattleTypeFlags = c.flags;
        gTrainerBattleOpponent_A = c.opponent;
        gActiveBattler = c.battler;
        BattleMsgData data = {};
        // The outcome travels as the first byte of the payload's first text buffer.
        // BufferStringBattle copies it to gBattleTextBuff1 and changes it there, which the second
        // expectation checks.
        data.textBuffs[0][0] = c.outcome;
        data.textBuffs[0][1] = EOS;
        SetPayload(data);
        BufferStringBattle(5);
        EXPECT_EQ(Displayed(), Text(c.expected)) << (int)c.outcome << " battler " << (int)c.battler;
        EXPECT_EQ(gBattleTextBuff1[0], c.stored) << (int)c.outcome << " battler " << (int)c.battler;
    }
}

TEST_F(BattleText, TheUsedMoveTextTakesItsGrammarFromTheMoveGroups)
{
    // Four groups of one move each, closed by zeros. A move's group is the number of zeros passed
    // before it: 50 is in group 0, 60 in group 1, 80 in group 3. The first two groups take " IS "
    // and the others "S ", and the exclamation mark follows the group as well.
    const u16 groups[] = {50, 0, 60, 0, 70, 0, 80, 0};
    memcpy(sGrammarMoveUsedTable, groups, sizeof(groups));
    SetText(gMoveNames[99], Text("CUT"));
    // The attacker's name and then text buffers 1 and 2, which between them carry the joining
    // word, the move's name and the mark. For move 80 this gives "PA", "S ", "SURF", "!4".
    SetText(sText_AttackerUsedX, Text({{P, 0x0F, P, 0x00, P, 0x01}}));
    SetText(sText_SpaceIs, Text(" IS "));
    SetText(sText_ApostropheS, Text("S "));
    SetText(sText_ExclamationMark, Text("!1"));
    SetText(sText_ExclamationMark2, Text("!2"));
    SetText(sText_ExclamationMark4, Text("!4"));
    SetText(sText_ExclamationMark5, Text("!5"));
    // Only type 7 gets a phrase. Type 8 keeps an entry that names no text, so its case shows the
    // joining word and the mark with nothing between them.
    sATypeMove_Table[7] = PoolText(Text("A GHOST MOVE"));
    struct Case
    {
        u16 move;
        u8 moveType;
        const char *expected;
    } cases[] = {
        {50, 0, "PA IS TACKLE!1"},
        {60, 0, "PA IS EMBER!2"},
        {80, 0, "PAS SURF!4"},
        {99, 0, "PAS CUT!5"},               // in no group
        {355, 7, "PAS A GHOST MOVE!5"},     // past the named moves: the type's phrase
        {400, 8, "PAS !5"},                 // a type without a phrase
    };
    for (const Case &c : cases)
    {
        BattleMsgData data = {};
        data.currentMove = c.move;
        data.moveType = c.moveType;
        SetPayload(data);
        BufferStringBattle(4);
        EXPECT_EQ(Displayed(), Text(c.expected)) << c.move;
    }
    // The walk stops at the table's end when it holds no zeros.
    for (u32 i = 0; i < GRAMMAR_MOVE_USED_TABLE_SIZE; i++)
        sGrammarMoveUsedTable[i] = 1;
    BattleMsgData data = {};
    data.currentMove = 50;
    SetPayload(data);
    BufferStringBattle(4);
    // No zero was passed on the way, so the move counts as one of the first group and gets that
    // group's wording.
    EXPECT_EQ(Displayed(), Text("PA IS TACKLE!1"));
}

TEST_F(BattleText, TableIdsExpandWithThePayloadsContext)
{
    // The abilities of the attacker, the target, the scripting battler and the effect battler, in
    // that order. The roles are battlers 0, 1, 3 and 2, so the last code reads the entry past the
    // table and the text ends at the third slash.
    SetBattleString(12, Text({{P, 0x18}, "/", {P, 0x19}, "/", {P, 0x1A}, "/", {P, 0x1B}}));
    SetBattleString(385, Text({{P, 0x26}, "-", {P, 0x14}, "-", {P, 0x15}}));
    // Set before the payload is written, so the payload lands in the slot of battler 1, where
    // BufferStringBattle looks for it.
    gActiveBattler = 1;
    BattleMsgData data = {};
    data.abilities[0] = 21;
    data.abilities[1] = 22;
    data.abilities[3] = 21;
    data.abilities[2] = 0xFF;   // past the table
    data.scrActive = 3;
    data.bakScriptPartyIdx = 5;
    data.currentMove = 60;
    data.originallyUsedMove = 80;
    data.lastItem = 7;
    data.itemEffectBattler = 2;
    SetPayload(data);
    gEffectBattler = 2;
    BufferStringBattle(12);
    EXPECT_EQ(Displayed(), Text("SWIFTNESS/SLOWNESS/SWIFTNESS/"));
    // Buffering a message also copies these payload fields to the globals, where the codes find
    // them. A caller has to expect the old values to be overwritten.
    EXPECT_EQ(gLastUsedItem, 7);
    EXPECT_EQ(gPotentialItemEffectBattler, 2);
    EXPECT_EQ(gBattleScripting.battler, 3);
    BufferStringBattle(385);
    // The party index 5 from the payload picks the nickname, so it reads "EF" although battler 3
    // stands for index 3.
    EXPECT_EQ(Displayed(), Text("WILD EF-EMBER-SURF"));
    // A table entry that names no text gives the empty text: an address in
    // no object, and a text with no end mark in its object.
    gBattleStringsTable[13 - BATTLESTRINGS_TABLE_START] = 4;
    BufferStringBattle(13);
    EXPECT_EQ(Displayed(), Text(""));
    u8 *unended = gBattleStringsPool + sPoolUsed;
    // Fills the pool from the first unused byte to its very end, so that no EOS is left for the
    // reader to find inside the object.
    memset(unended, 0xBB, sizeof(gBattleStringsPool) - sPoolUsed);
    gBattleStringsTable[14 - BATTLESTRINGS_TABLE_START] = PcAddrOf(unended);
    BufferStringBattle(14);
    EXPECT_EQ(Displayed(), Text(""));
}

// --- Windows ---

struct PrintedText
{
    // Counts the printers since SetUp. The case for windows past the last one uses it to show that
    // nothing was printed.
    int count = 0;
    u8 x = 0, y = 0, font = 0, speed = 0, fg = 0;
};
// A global because the observer is a plain function and cannot carry a pointer to the fixture.
PrintedText sPrinted;

// Copies the values out of the template and does not keep the pointer, so the expectations can
// read them after the print call has returned.
void RecordPrinter(const TextPrinterTemplate *printer, u8 speed)
{
    sPrinted.count++;
    sPrinted.x = printer->x;
    sPrinted.y = printer->y;
    sPrinted.font = printer->fontId;
    sPrinted.speed = speed;
    sPrinted.fg = printer->fgColor;
}

class BattleWindows : public BattleText
{
protected:
    void SetUp() override
    {
        BattleText::SetUp();
        // Every glyph is six pixels wide, which makes the width of a text six times its letters.
        memset(sFontNormalLatinGlyphWidths, 6, NUM_GLYPHS);
        gBattleTextPrinterObserver = RecordPrinter;
        sPrinted = PrintedText{};
        // Fixed so that the speed read by GetTextSpeedSetting does not depend on an earlier case.
        gSaveBlock2Ptr->optionsTextSpeed = 0;
    }
    void TearDown() override
    {
        // Taken away before the base fixture is torn down, so later cases outside this fixture do
        // not record their printers.
        gBattleTextPrinterObserver = nullptr;
        BattleText::TearDown();
    }
    void Print(const std::vector<u8> &text, u8 windowId)
    {
        // Static, so the pointer given to the window stays valid after this returns. The flag is
        // joined to the window number, which callers may already have joined to others.
        static u8 sText[64];
        memset(sText, EOS, sizeof(sText));
        memcpy(sText, text.data(), text.size());
        BattlePutTextOnWindow(sText, windowId | B_WIN_NO_CLEAR_AND_COPY);
    }
};

TEST_F(BattleWindows, NarrowWindowsCentreTheirText)
{
    // Four letters make 24 pixels: x 12 centres them in 48 and x 20 in 64. The eleven letters
    // below make 66, wider than either, and x then stays at 0 instead of going below it.
    std::vector<u8> four = Text("ABCD");   // 24 pixels
    std::vector<u8> wide = Text("ABCDEFGHIJK");
    struct Case
    {
        u8 window;
        const std::vector<u8> &text;
        u8 x;
    } cases[] = {
        {15, four, 12}, {20, four, 12}, {21, four, 20}, {23, four, 20},
        {15, wide, 0},  {21, wide, 0},  {14, four, 0},  {9, four, 10}, {13, four, 32},
    };
    for (const Case &c : cases)
    {
        Print(c.text, c.window);
        EXPECT_EQ(sPrinted.x, c.x) << (int)c.window;
    }
}

TEST_F(BattleWindows, SpeedsAndFlagsByBattleType)
{
    std::vector<u8> text = Text("A");
    // Read once with the option fixed by SetUp. Windows 0 and 24 print at this speed except in a
    // link battle, which uses 1.
    const u8 playerSpeed = GetTextSpeedSetting();
    struct Case
    {
        u8 window;
        u32 flags;
        u8 speed;
        bool autoScroll;
        bool abSpeedUp;
        // True for every window here but 24. The flags are set anew on each print, so a false
        // expected after a true case shows that the old value did not stay.
        bool altArrow;
    } cases[] = {
        {0, 0, playerSpeed, false, true, true},
        {0, BATTLE_TYPE_LINK, 1, true, true, true},
        {0, BATTLE_TYPE_CRITTERDUDE, playerSpeed, true, true, true},
        {1, 0, 0, false, false, true},
        {1, BATTLE_TYPE_LINK, 0, true, false, true},
        {14, BATTLE_TYPE_CRITTERDUDE, 0, true, false, true},
        {24, 0, playerSpeed, false, true, false},
        {24, BATTLE_TYPE_LINK, 1, true, true, false},
        {24, BATTLE_TYPE_CRITTERDUDE, playerSpeed, false, true, false},
    };
    for (const Case &c : cases)
    {
        gBattleTypeFlags = c.flags;
        Print(text, c.window);
        EXPECT_EQ(sPrinted.speed, c.speed) << (int)c.window << " " << c.flags;
        EXPECT_EQ((bool)gTextFlags.autoScroll, c.autoScroll) << (int)c.window << " " << c.flags;
        EXPECT_EQ((bool)gTextFlags.canABSpeedUpPrint, c.abSpeedUp) << (int)c.window << " " << c.flags;
        EXPECT_EQ((bool)gTextFlags.useAlternateDownArrow, c.altArrow) << (int)c.window << " " << c.flags;
    }
}

TEST_F(BattleWindows, PackStylesSpeakersFontAndWindowsPastTheLast)
{
    sTextOnWindowsInfo_Pack[0] = BattleWindowText{0x11, 1, 5, 6, 0, 0, 3, 7, 8, 9};
    // Window 13 takes only the fill value from this entry. The 99s and 9s are there to be noticed:
    // x has to stay 32 and the text colour 1.
    sTextOnWindowsInfo_Pack[1] = BattleWindowText{0x22, 0, 99, 99, 9, 9, 9, 9, 9, 9};
    // Used for window 24, as entry 0 is for window 12.
    sTextOnWindowsInfo_Pack[2] = BattleWindowText{0x33, 2, 4, 1, 0, 0, 0, 5, 0, 0};
    Print(Text("A"), 12);
    EXPECT_EQ(sPrinted.x, 5);
    EXPECT_EQ(sPrinted.speed, 3);
    EXPECT_EQ(sPrinted.fg, 7);
    BattleWindowText thirteen = GetBattleWindowText(13);
    EXPECT_EQ(thirteen.fillValue, 0x22);
    EXPECT_EQ(thirteen.x, 32);
    EXPECT_EQ(thirteen.fgColor, 1);
    Print(Text("A"), 24);
    EXPECT_EQ(sPrinted.x, 4);
    EXPECT_EQ(sPrinted.fg, 5);

    // With the font flag on the window number, the chosen speaker picks the font through this
    // table in place of the window's own.
    sNpcTextColorToFont[1] = FONT_MALE;
    gSpecialVar_TextColor = 1;   // the speaker the script chose
    Print(Text("A"), 0 | B_WIN_NPC_FONT);
    EXPECT_EQ(sPrinted.font, FONT_MALE);

    // Window 24 is the last. Both 25 and 0x3F have to return before a printer is made, so the
    // count stays the same.
    int before = sPrinted.count;
    Print(Text("A"), 25);
    Print(Text("A"), 0x3F);
    EXPECT_EQ(sPrinted.count, before);
}

TEST_F(BattleWindows, ColouredStringIds)
{
    // Runs on past the last string id, 385, so ids without a text are shown to be uncoloured too.
    for (u16 id = 0; id < 400; id++)
        EXPECT_EQ(BattleStringShouldBeColored(id), id == 12 || id == 375 || id == 376 || id == 383) << id;
}

// --- PP ---

TEST_F(BattleText, PpStatesAndTheirColours)
{
    // State 3 is the ordinary one, 0 means at most half is left, 1 at most a quarter, and 2 none.
    // Of 10, 6 gives 3, 3 gives 0 and 2 gives 1. Small maximums have their own steps: 1 of 2 is
    // state 1, although 20 of 40, also a half, is state 0. A maximum of 0 or a current value above
    // the maximum gives 3.
    struct Case
    {
        u8 current, max, state;
    } cases[] = {
        {0, 0, 3},  {1, 5, 1},  {2, 10, 1}, {3, 10, 0}, {6, 10, 3}, {10, 10, 3}, {0, 10, 2},
        {0, 1, 2},  {1, 2, 1},  {2, 1, 3},  {0, 5, 2},  {3, 5, 3},  {5, 40, 1},  {20, 40, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCurrentPpToMaxPpState(c.current, c.max), c.state) << (int)c.current << "/" << (int)c.max;

    // Eight different values, two for each of the four states, so the colours found in the palette
    // tell which pair was taken.
    for (u16 i = 0; i < 8; i++)
        gPPTextPalette[i] = (u16)(0x100 + i);
    gActiveBattler = 1;
    // The cursor of the active battler picks the move, here the third, whose PP are filled in
    // below. The other moves stay at 0 of 0.
    gMoveSelectionCursor[1] = 2;
    ChooseMoveStruct moves = {};
    moves.currentPp[2] = 2;
    moves.maxPp[2] = 10;   // state 1
    memcpy(&gBattleBufferA[1][4], &moves, sizeof(moves));
    SetPpNumbersPaletteInMoveSelection();
    // State 1 takes the pair starting at 1 * 2, so entries 2 and 3. The first goes to colour 92
    // and the second to 91, in the unfaded and the faded buffer alike.
    EXPECT_EQ(gPlttBufferUnfaded[92], 0x102);
    EXPECT_EQ(gPlttBufferUnfaded[91], 0x103);
    EXPECT_EQ(gPlttBufferFaded[92], 0x102);
    EXPECT_EQ(gPlttBufferFaded[91], 0x103);
}

}   // namespace
