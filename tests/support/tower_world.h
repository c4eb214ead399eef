// The battle tower's content on the battle world: creature templates for
// both level types whose species, held items, team flags and moves follow
// the template index, held items, trainers with facility classes, names and
// greetings, the ban list with named species, prizes, the ban texts, and
// builders of valid received records and card-reader trainers.
#pragma once
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "battle/battle_tower.h"
#include "battle_world.h"
#include "critter/critter_gfx.h"
#include "critter/critterdex.h"
#include "easy_chat_world.h"
#include "game_text.h"
#include "party/party_menu_battle_entry.h"
#include "system/save_blocks.h"

namespace tower_world {

// Template i: species kTemplateSpecies[i % 6]; held item index i % 5, whose
// item is kHeldItems[i % 5] (index 4 is past the item table and reads 0);
// team flags i % 4; moves {1, 0, 0, 0}, with move 218 in slot 2 when
// i % 7 == 3; effort values in HP and attack.
constexpr u16 kTemplateSpecies[6] = {1, 2, 3, 4, 20, 21};
constexpr u16 kHeldItems[5] = {0, 90, 91, 92, 0};
constexpr u8 kPastTheItemTable = 70;
constexpr u16 kUnfriendlyMove = 218;

// Banned species with names, in list order; 12 after the list's end.
constexpr u16 kBanned[] = {151, 150, 152, 153, 154};
constexpr const char *kBannedNames[] = {"ALPHA", "BRAVO", "CHARL", "DELTA", "ECHOO"};
constexpr u16 kShortPrizes[6] = {300, 301, 302, 303, 304, 305};
constexpr u16 kLongPrizes[9] = {310, 311, 312, 313, 314, 315, 316, 317, 318};

// Facility class c shows picture 100 + c and has trainer class 50 + c.
constexpr u8 PicOf(u8 facilityClass)
{
    return (u8)(100 + facilityClass);
}
constexpr u8 ClassOf(u8 facilityClass)
{
    return (u8)(50 + facilityClass);
}
// Built-in trainer t: facility class t % 20 + 1, name "T" and two digits.
constexpr u8 TrainerClassOf(u8 id)
{
    return (u8)(id % 20 + 1);
}

inline void FillTemplates(BattleTowerCritterTemplate *table)
{
    for (u16 i = 0; i < TOWER_TEMPLATES_COUNT; i++)
    {
        BattleTowerCritterTemplate &t = table[i];
        t = BattleTowerCritterTemplate{};
        t.species = kTemplateSpecies[i % 6];
        t.heldItem = i % 5 == 4 ? kPastTheItemTable : (u8)(i % 5);
        t.teamFlags = (u8)(i % 4);
        t.moves[0] = 1;
        if (i % 7 == 3)
            t.moves[2] = kUnfriendlyMove;
        t.evSpread = 0x03;
    }
}

inline void SetGameText(u8 *dest, size_t capacity, const char *ascii)
{
    std::vector<u8> text = orvane_test::Text(ascii);
    memset(dest, EOS, capacity);
    memcpy(dest, text.data(), std::min(text.size(), capacity));
}

// The save cleared, the easy-chat vocabulary and the battle world installed,
// then the tower's tables.
inline void Install()
{
    easy_chat_world::Install();
    battle_world::Install();
    memset(&gSaveBlock2Ptr->battleTower, 0, sizeof(gSaveBlock2Ptr->battleTower));
    FillTemplates(gBattleTowerLevel50Critters);
    FillTemplates(gBattleTowerLevel100Critters);
    memset(sBattleTowerHeldItems, 0, sizeof(sBattleTowerHeldItems));
    for (u8 i = 0; i < 4; i++)
        sBattleTowerHeldItems[i] = kHeldItems[i];
    for (u8 id = 0; id < TOWER_BUILT_IN_TRAINERS; id++)
    {
        BattleTowerTrainer &t = sBattleTowerTrainers[id];
        t = BattleTowerTrainer{};
        t.trainerClass = TrainerClassOf(id);
        t.name[0] = orvane_test::GameChar('T');
        t.name[1] = (u8)(CHAR_0 + id / 10);
        t.name[2] = (u8)(CHAR_0 + id % 10);
        for (u16 &word : t.greeting)
            word = EC_WORD(2, 0);
    }
    for (u8 c = 0; c < FACILITY_CLASSES_COUNT; c++)
    {
        gFacilityClassToPicIndex[c] = PicOf(c);
        gFacilityClassToTrainerClass[c] = ClassOf(c);
    }
    memset(gBattleTowerBannedSpecies, 0, sizeof(u16) * BATTLE_TOWER_BANNED_CAPACITY);
    for (size_t i = 0; i < std::size(kBanned); i++)
    {
        gBattleTowerBannedSpecies[i] = kBanned[i];
        easy_chat_world::SetName(gSpeciesNames[kBanned[i]], kBannedNames[i]);
        sSpeciesToNationalCritterdexNum[kBanned[i] - 1] = kBanned[i];
    }
    gBattleTowerBannedSpecies[std::size(kBanned)] = 0xFFFF;
    memcpy(sShortStreakPrizes, kShortPrizes, sizeof(kShortPrizes));
    memcpy(sLongStreakPrizes, kLongPrizes, sizeof(kLongPrizes));
    SetGameText(gText_BattleTowerBan_Space, TOWER_BAN_TEXT_CAPACITY, " ");
    SetGameText(gText_BattleTowerBan_Newline1, TOWER_BAN_TEXT_CAPACITY, "-");
    SetGameText(gText_BattleTowerBan_Newline2, TOWER_BAN_TEXT_CAPACITY, "/");
    SetGameText(gText_BattleTowerBan_Is1, TOWER_BAN_TEXT_CAPACITY, " IS");
    SetGameText(gText_BattleTowerBan_Is2, TOWER_BAN_TEXT_CAPACITY, " ARE");
}

// A stored creature of a species at a level.
inline BattleTowerCritter StoredCritter(u16 species, u8 level, u16 heldItem = 0)
{
    BattleTowerCritter c = {};
    c.species = species;
    c.level = level;
    c.heldItem = heldItem;
    c.moves[0] = 1;
    c.otId = 0x1234;
    c.personality = 0x10u + species;
    c.friendship = 70;
    memset(c.nickname, EOS, sizeof(c.nickname));
    return c;
}

// A valid received record of a level type and streak.
inline BattleTowerRecord Record(u8 levelType, u16 streak, u8 facilityClass, u8 idByte, u8 level = 50)
{
    BattleTowerRecord r = {};
    r.battleTowerLevelType = levelType;
    r.trainerClass = facilityClass;
    r.winStreak = streak;
    SetGameText(r.name, sizeof(r.name), "RECORDS");
    r.trainerId[0] = idByte;
    for (u16 &word : r.greeting)
        word = EC_WORD(3, 0);
    r.party[0] = StoredCritter(1, level);
    r.party[1] = StoredCritter(2, level);
    r.party[2] = StoredCritter(3, level);
    SetBattleTowerRecordChecksum(&r);
    return r;
}

// A valid card-reader trainer whose creatures are at a level.
inline BattleTowerCardscanTrainer Cardscan(u16 streak, u8 level, u8 facilityClass = 7)
{
    BattleTowerCardscanTrainer t = {};
    t.trainerClass = facilityClass;
    t.winStreak = streak;
    SetGameText(t.name, sizeof(t.name), "SCANNER");
    for (u16 &word : t.greeting)
        word = EC_WORD(4, 0);
    for (u16 &word : t.farewellPlayerLost)
        word = EC_WORD(5, 0);
    for (u16 &word : t.farewellPlayerWon)
        word = EC_WORD(6, 0);
    t.party[0] = StoredCritter(2, level, 90);
    t.party[1] = StoredCritter(3, level, 91);
    t.party[2] = StoredCritter(4, level);
    SetCardscanTrainerChecksum(&t);
    return t;
}

}   // namespace tower_world
