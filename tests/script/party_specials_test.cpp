// The field specials a script asks about the party and the player, run
// through `specialvar` and `special`: grass types, eggs and bad eggs, room in
// the boxes, the virus, efforts and the effort ribbon, nicknames and
// original trainers, species owned, coins, the trainer id's digit, machine
// move names, the player's position, the hidden-item and seen flags, the
// gendered words and the battle outcome; party slots from variables are
// bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "constants/battle.h"
#include "constants/move_types.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "game_text.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/field_specials.h"
#include "specials_support.h"

namespace {

using namespace orvane_test;
using critter_world::kLearner;
using critter_world::kPlain;

constexpr u16 kSpecialRenamedLead = 69;
constexpr u16 kSpecialNicknameChanged = 123;
constexpr u16 kSpecialPlayerXY = 143;
constexpr u16 kSpecialIdOnesDigit = 147;
constexpr u16 kSpecialBigGuyOrGirl = 148;
constexpr u16 kSpecialSonOrDaughter = 149;
constexpr u16 kSpecialHiddenItemFlag = 150;
constexpr u16 kSpecialBattleOutcome = 180;
constexpr u16 kSpecialHasEffortRibbon = 292;
constexpr u16 kSpecialGiveEffortRibbon = 293;
constexpr u16 kSpecialEffortsMaxed = 294;
constexpr u16 kSpecialGrassInParty = 299;
constexpr u16 kSpecialRoomInBoxes = 304;
constexpr u16 kSpecialVirusInParty = 308;
constexpr u16 kSpecialOtNameNotPlayers = 336;
constexpr u16 kSpecialCanAddCoins = 350;
constexpr u16 kSpecialSetSeen = 355;
constexpr u16 kSpecialHasSpecies = 380;
constexpr u16 kSpecialMachineMoveName = 406;
constexpr u16 kSpecialBadEggInParty = 430;
constexpr u16 kSpecialHasOwnSpecies = 436;

constexpr u16 kFlagEffortRibbonGiven = 0x83B;
constexpr u8 kStatReceivedRibbons = 42;
constexpr u16 kResultVar = 0x8000;   // the answer, so that VAR_RESULT can be an input

// Bytes of a game object kept while it lives, put back when it ends.
class Keep
{
public:
    Keep(void *object, size_t size) : object_(object), saved_((u8 *)object, (u8 *)object + size) {}
    ~Keep() { memcpy(object_, saved_.data(), saved_.size()); }
    Keep(const Keep &) = delete;
    Keep &operator=(const Keep &) = delete;

private:
    void *object_;
    std::vector<u8> saved_;
};

class PartySpecialsTest : public SpecialsTest
{
public:
    // For the arrangements of the case tables.
    u8 Add(u16 species) { return AddToParty(species); }
    void Fill() { FillBoxes(); }

protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ResetCritterStorageSystem();
        const u8 id[4] = {0x45, 0x23, 0x01, 0x00};   // 0x12345
        memcpy(gSaveBlock2Ptr->playerTrainerId, id, 4);
    }

    u16 Ask(u16 special) { return RunSpecialVar(special, kResultVar); }

    // Slot's nickname set to the ASCII text.
    static void Rename(u8 slot, const char *name)
    {
        u8 text[CRITTER_NAME_LENGTH + 1];
        memset(text, EOS, sizeof(text));
        std::vector<u8> bytes = Text(name);
        memcpy(text, bytes.data(), bytes.size() < sizeof(text) ? bytes.size() : sizeof(text));
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_NICKNAME, text);
    }
};

// --- Yes-or-no questions about the party ---

TEST_F(PartySpecialsTest, PartyQuestionsAnswerFromThePartyAsItIs)
{
    Keep types(gSpeciesInfo[kLearner].types, sizeof(gSpeciesInfo[kLearner].types));
    gSpeciesInfo[kLearner].types[1] = TYPE_GRASS;
    struct Case
    {
        const char *name;
        u16 special;
        std::function<void(PartySpecialsTest &)> arrange;
        u16 answer;
    } const cases[] = {
        {"NoGrassType", kSpecialGrassInParty, [](PartySpecialsTest &t) { t.Add(kPlain); }, 0},
        {"AGrassType", kSpecialGrassInParty,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             t.Add(kLearner);
         },
         1},
        {"AGrassTypeStillInItsEgg", kSpecialGrassInParty,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             SetField<u8>(t.Add(kLearner), CRITTER_FIELD_IS_EGG, TRUE);
         },
         0},
        {"NoBadEgg", kSpecialBadEggInParty, [](PartySpecialsTest &t) { t.Add(kPlain); }, 0},
        {"ABadEgg", kSpecialBadEggInParty,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             SetField<u8>(t.Add(kPlain), CRITTER_FIELD_IS_BAD_EGG, TRUE);
         },
         1},
        {"RoomInEmptyBoxes", kSpecialRoomInBoxes, [](PartySpecialsTest &) {}, 1},
        {"NoRoomInFullBoxes", kSpecialRoomInBoxes, [](PartySpecialsTest &t) { t.Fill(); }, 0},
        {"NoVirus", kSpecialVirusInParty, [](PartySpecialsTest &t) { t.Add(kPlain); }, 0},
        {"TheVirusInSlotTwo", kSpecialVirusInParty,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             SetField<u8>(t.Add(kPlain), CRITTER_FIELD_CRITTERPOX, 0x21);
         },
         1},
        {"EffortsShort", kSpecialEffortsMaxed,
         [](PartySpecialsTest &t) {
             SetField<u8>(t.Add(kPlain), CRITTER_FIELD_HP_EV, 255);
         },
         0},
        {"EffortsAtTheMost", kSpecialEffortsMaxed,
         [](PartySpecialsTest &t) {
             u8 slot = t.Add(kPlain);
             SetField<u8>(slot, CRITTER_FIELD_HP_EV, 255);
             SetField<u8>(slot, CRITTER_FIELD_ATTACK_EV, 255);
         },
         1},
        {"SpeciesOwned", kSpecialHasSpecies,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             t.Add(kLearner);
             gSpecialVar_0x8004 = kLearner;
         },
         1},
        {"SpeciesNotOwned", kSpecialHasSpecies,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             gSpecialVar_0x8004 = kLearner;
         },
         0},
        {"SpeciesOfAnotherTrainer", kSpecialHasOwnSpecies,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             CreateCritter(&gPlayerParty[1], kLearner, 10, 0, TRUE, 0x77, OT_ID_PRESET, 0x99999);
             CalculatePlayerPartyCount();
             gSpecialVar_0x8004 = kLearner;
         },
         0},
        {"SpeciesOfThePlayer", kSpecialHasOwnSpecies,
         [](PartySpecialsTest &t) {
             t.Add(kPlain);
             CreateCritter(&gPlayerParty[1], kLearner, 10, 0, TRUE, 0x77, OT_ID_PRESET, 0x12345);
             CalculatePlayerPartyCount();
             gSpecialVar_0x8004 = kLearner;
         },
         1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
        ResetCritterStorageSystem();
        c.arrange(*this);
        EXPECT_EQ(Ask(c.special), c.answer);
    }
}

// The effort ribbon: none at first; giving it marks the lead creature, sets
// the flag and counts a ribbon received.
TEST_F(PartySpecialsTest, TheEffortRibbonGoesToTheLeadCreature)
{
    SetField<u8>(AddToParty(kPlain), CRITTER_FIELD_IS_EGG, TRUE);   // an egg does not lead
    AddToParty(kPlain);
    FlagClear(kFlagEffortRibbonGiven);
    u32 ribbons = GetGameStat(kStatReceivedRibbons);
    EXPECT_EQ(Ask(kSpecialHasEffortRibbon), 0);
    RunSpecial(kSpecialGiveEffortRibbon);
    EXPECT_EQ(Ask(kSpecialHasEffortRibbon), 1);
    EXPECT_EQ(Field(1, CRITTER_FIELD_EFFORT_RIBBON), 1u);
    EXPECT_EQ(Field(0, CRITTER_FIELD_EFFORT_RIBBON), 0u);
    EXPECT_TRUE(FlagGet(kFlagEffortRibbonGiven));
    EXPECT_EQ(GetGameStat(kStatReceivedRibbons), ribbons + 1);
}

// --- Names ---

// A nickname other than the species name counts as renamed, and the
// nickname is buffered; the name rater compares with the name it kept; a
// slot from a variable past the party answers no with an empty buffer.
TEST_F(PartySpecialsTest, NicknamesAndOriginalTrainers)
{
    AddToParty(kPlain);
    EXPECT_EQ(Ask(kSpecialRenamedLead), 0);

    Rename(0, "FLUFF");
    EXPECT_EQ(Ask(kSpecialRenamedLead), 1);
    EXPECT_EQ(UpToEos(gStringVar1), Text("FLUFF"));

    // The name rater kept the old name in gStringVar3.
    gSpecialVar_0x8004 = 0;
    SetText(gStringVar3, Text("FLUFF"));
    EXPECT_EQ(Ask(kSpecialNicknameChanged), 0);
    Rename(0, "PUFF");
    EXPECT_EQ(Ask(kSpecialNicknameChanged), 1);
    EXPECT_EQ(UpToEos(gStringVar1), Text("PUFF"));

    // The original trainer's name against the player's.
    SetText(gSaveBlock2Ptr->playerName, Text("ROWAN"));
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_OT_NAME, gSaveBlock2Ptr->playerName);
    EXPECT_EQ(Ask(kSpecialOtNameNotPlayers), 0);
    u8 other[PLAYER_NAME_LENGTH + 1];
    memset(other, EOS, sizeof(other));
    memcpy(other, "\xC5\xC6", 2);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_OT_NAME, other);
    EXPECT_EQ(Ask(kSpecialOtNameNotPlayers), 1);

    for (u16 slot : {(u16)1, (u16)PARTY_SIZE, (u16)0xFFFF})
    {
        SCOPED_TRACE(slot);
        gSpecialVar_0x8004 = slot;
        SetText(gStringVar1, Text("OLD"));
        EXPECT_EQ(Ask(kSpecialNicknameChanged), 0);
        EXPECT_EQ(gStringVar1[0], EOS);
        SetText(gStringVar1, Text("OLD"));
        EXPECT_EQ(Ask(kSpecialOtNameNotPlayers), 0);
        EXPECT_EQ(gStringVar1[0], EOS);
    }
}

// The machine's move name for a machine item; anything else answers no
// and leaves the buffer.
TEST_F(PartySpecialsTest, TheMachineMoveNameOnlyForMachines)
{
    Keep moves(sTMHMMoves, sizeof(sTMHMMoves));
    Keep name(gMoveNames[critter_world::kMoveEmber], sizeof(gMoveNames[0]));
    sTMHMMoves[0] = critter_world::kMoveEmber;
    SetText(gMoveNames[critter_world::kMoveEmber], Text("EMBER"));
    gSpecialVar_0x8004 = ITEM_TM01;
    EXPECT_EQ(Ask(kSpecialMachineMoveName), 1);
    EXPECT_EQ(UpToEos(gStringVar1), Text("EMBER"));
    for (u16 item : {(u16)(ITEM_TM01 - 1), (u16)(ITEM_LAST_HM + 1), (u16)0})
    {
        SCOPED_TRACE(item);
        SetText(gStringVar1, Text("KEPT"));
        gSpecialVar_0x8004 = item;
        EXPECT_EQ(Ask(kSpecialMachineMoveName), 0);
        EXPECT_EQ(UpToEos(gStringVar1), Text("KEPT"));
    }
}

// The gendered words follow the player's gender.
TEST_F(PartySpecialsTest, GenderedWords)
{
    Keep guy(gText_BigGuy, sizeof(gText_BigGuy)), girl(gText_BigGirl, sizeof(gText_BigGirl));
    Keep son(gText_Son, sizeof(gText_Son)), daughter(gText_Daughter, sizeof(gText_Daughter));
    SetText(gText_BigGuy, Text("GUY"));
    SetText(gText_BigGirl, Text("GIRL"));
    SetText(gText_Son, Text("SON"));
    SetText(gText_Daughter, Text("DAUGHTER"));
    struct
    {
        u8 gender;
        u16 special;
        const char *word;
    } const cases[] = {
        {0, kSpecialBigGuyOrGirl, "GUY"},
        {1, kSpecialBigGuyOrGirl, "GIRL"},
        {0, kSpecialSonOrDaughter, "SON"},
        {1, kSpecialSonOrDaughter, "DAUGHTER"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.word);
        gSaveBlock2Ptr->playerGender = c.gender;
        RunSpecial(c.special);
        EXPECT_EQ(UpToEos(gStringVar1), Text(c.word));
    }
    gSaveBlock2Ptr->playerGender = 0;
}

// --- Numbers, position and flags ---

TEST_F(PartySpecialsTest, NumbersPositionAndFlags)
{
    // The last digit of the id's low half: 0x2345 = 9029.
    EXPECT_EQ(Ask(kSpecialIdOnesDigit), 9);

    // Coins fit while the sum stays below 10000.
    for (auto [held, added, fits] : {std::tuple{9000, 999, 1}, std::tuple{9000, 1000, 0}, std::tuple{0, 0, 1},
                                     std::tuple{0xFFFF, 0xFFFF, 0}})
    {
        SCOPED_TRACE(added);
        gSpecialVar_Result = (u16)held;
        gSpecialVar_0x8006 = (u16)added;
        EXPECT_EQ(Ask(kSpecialCanAddCoins), fits);
    }

    gSaveBlock1Ptr->pos.x = 17;
    gSaveBlock1Ptr->pos.y = 4;
    RunSpecial(kSpecialPlayerXY);
    EXPECT_EQ(gSpecialVar_0x8004, 17);
    EXPECT_EQ(gSpecialVar_0x8005, 4);

    gBattleOutcome = B_OUTCOME_LOST;
    EXPECT_EQ(Ask(kSpecialBattleOutcome), B_OUTCOME_LOST);
    gBattleOutcome = 0;

    constexpr u16 kHiddenItemFlag = 0x3E8;
    FlagClear(kHiddenItemFlag);
    gSpecialVar_0x8004 = kHiddenItemFlag;
    RunSpecial(kSpecialHiddenItemFlag);
    EXPECT_TRUE(FlagGet(kHiddenItemFlag));
    FlagClear(kHiddenItemFlag);

    Keep dex(sSpeciesToNationalCritterdexNum, sizeof(sSpeciesToNationalCritterdexNum));
    constexpr u16 number = 7;
    sSpeciesToNationalCritterdexNum[kLearner - 1] = number;
    EXPECT_FALSE(GetSetCritterdexFlag(number, FLAG_GET_SEEN));
    gSpecialVar_0x8004 = kLearner;
    RunSpecial(kSpecialSetSeen);
    EXPECT_TRUE(GetSetCritterdexFlag(number, FLAG_GET_SEEN));
    EXPECT_FALSE(GetSetCritterdexFlag(number, FLAG_GET_CAUGHT));
}

}   // namespace
