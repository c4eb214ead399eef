// A world for the daycare and breeding rules on top of the creature world:
// breeding species with egg groups, egg cycles and gender ratios, the
// evolution lines the egg rules look through, egg moves and machine moves,
// species names and index numbers, the daycare texts and the level menu's
// window; builders of creatures and of daycare slots (through
// gSaveBlock1Ptr).
#pragma once
#include <cstring>
#include <vector>

#include "critter/breeding.h"
#include "critter/critterdex.h"
#include "critter/daycare.h"
#include "critter_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "item/mail_data.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/script_menu.h"
#include "gfx/string_util.h"
#include "system/random.h"
#include "pc_asset.h"

namespace daycare_world {

using critter_world::kOtId;
constexpr u32 kOtherOtId = 0x12345678;

// Personalities: the low byte picks the gender of a 127 ratio.
constexpr u32 kFemale = 0x00000000;
constexpr u32 kMale = 0x000000FF;

// Species, all growth rate 0 (level^3 experience).
constexpr u16 kMaleOnly = 10;                             // ratio 0, groups 1/1
constexpr u16 kFemaleOnly = 11;                           // ratio 254, groups 1/1
constexpr u16 kMixed = 12;                                // ratio 127, groups 1/2
constexpr u16 kMixedOther = 13;                           // ratio 127, groups 2/3
constexpr u16 kNoOverlap = 14;                            // ratio 127, groups 4/4
constexpr u16 kGenderless = 15;                           // ratio 255, groups 1/1
constexpr u16 kNoEggs = 16;                               // ratio 127, groups 15/1
constexpr u16 kGroup13 = 17;                              // ratio 127, groups 13/13, not the universal partner
constexpr u16 kEggMover = 18;                             // ratio 127, groups 1/1; learnset, egg moves and a machine below
constexpr u16 kQuickHatch = 19;                           // ratio 127, groups 1/1, egg cycles 0
constexpr u16 kEvolvesFromMixed = 20;                     // kMixed's evolution
constexpr u16 kUniversal = SPECIES_UNIVERSAL_PARTNER;     // ratio 255, groups 13/13
constexpr u16 kSplitFemale = SPECIES_SPLIT_LINE_FEMALE;   // ratio 254
constexpr u16 kSplitMiddle = 30;                          // evolves from kSplitFemale, ratio 254
constexpr u16 kSplitMale = SPECIES_SPLIT_LINE_MALE;       // ratio 0
constexpr u16 kPairFirst = SPECIES_SPLIT_PAIR_FIRST;      // ratio 254
constexpr u16 kPairSecond = SPECIES_SPLIT_PAIR_SECOND;    // ratio 0
constexpr u16 kBabyA = SPECIES_INCENSE_BABY_A;
constexpr u16 kParentA = SPECIES_INCENSE_PARENT_A;
constexpr u16 kBabyB = SPECIES_INCENSE_BABY_B;
constexpr u16 kParentB = SPECIES_INCENSE_PARENT_B;

constexpr u8 kEggCycles = 20;

// kEggMover's moves: two at level 1 (the egg starts with them), 62 at 20,
// 63 at 30; egg moves 100-103; machine item 292 teaches 110, which it can
// learn.
constexpr u16 kEggMove1 = 100;
constexpr u16 kEggMove2 = 101;
constexpr u16 kEggMove3 = 102;
constexpr u16 kEggMove4 = 103;
constexpr u16 kMachineMove = 110;
constexpr u8 kMachine = 3;   // item ITEM_TM01 + 3
constexpr u16 kLevelUpMove = 62;

alignas(2) inline u16 sEggMoverLearnset[] = {(1 << 9) | 60, (1 << 9) | 61, (20 << 9) | 62, (30 << 9) | 63, 0xFFFF};
PC_GAME_RECORD(sEggMoverLearnset);

// The daycare texts, in the game's characters.
inline void SetText(u8 *dest, size_t size, const std::vector<u8> &text)
{
    memset(dest, EOS, size);
    memcpy(dest, text.data(), text.size() < size ? text.size() : size);
}

inline std::vector<u8> Name(const char *ascii)
{
    return orvane_test::Text(ascii);
}

inline void SetSpecies(u16 species, u8 ratio, u8 group0, u8 group1, u8 eggCycles = kEggCycles)
{
    SpeciesInfo &info = gSpeciesInfo[species];
    info = SpeciesInfo{};
    info.baseHP = 50;
    info.baseAttack = 50;
    info.baseDefense = 50;
    info.baseSpeed = 50;
    info.baseSpAttack = 50;
    info.baseSpDefense = 50;
    info.genderRatio = ratio;
    info.eggCycles = eggCycles;
    info.friendship = 70;
    info.eggGroups[0] = group0;
    info.eggGroups[1] = group1;
}

inline void Install()
{
    critter_world::Install();
    SetSpecies(kMaleOnly, CRITTER_MALE, 1, 1);
    SetSpecies(kFemaleOnly, CRITTER_FEMALE, 1, 1);
    SetSpecies(kMixed, 127, 1, 2);
    SetSpecies(kMixedOther, 127, 2, 3);
    SetSpecies(kNoOverlap, 127, 4, 4);
    SetSpecies(kGenderless, CRITTER_GENDERLESS, 1, 1);
    SetSpecies(kNoEggs, 127, EGG_GROUP_NO_EGGS, 1);
    SetSpecies(kGroup13, 127, EGG_GROUP_UNIVERSAL, EGG_GROUP_UNIVERSAL);
    SetSpecies(kEggMover, 127, 1, 1);
    SetSpecies(kQuickHatch, 127, 1, 1, 0);
    SetSpecies(kEvolvesFromMixed, 127, 1, 2);
    SetSpecies(kUniversal, CRITTER_GENDERLESS, EGG_GROUP_UNIVERSAL, EGG_GROUP_UNIVERSAL);
    SetSpecies(kSplitFemale, CRITTER_FEMALE, 1, 1);
    SetSpecies(kSplitMiddle, CRITTER_FEMALE, 1, 1);
    SetSpecies(kSplitMale, CRITTER_MALE, 1, 1);
    SetSpecies(kPairFirst, CRITTER_FEMALE, 1, 1);
    SetSpecies(kPairSecond, CRITTER_MALE, 1, 1);
    for (u16 species : {kBabyA, kParentA, kBabyB, kParentB})
        SetSpecies(species, 127, 1, 1);

    // Lines: mixed -> its evolution, split female -> middle, each baby ->
    // its parent species (the parents are what the pairs hold).
    gEvolutionTable[kMixed][0] = {EVO_LEVEL, 16, kEvolvesFromMixed};
    gEvolutionTable[kSplitFemale][0] = {EVO_LEVEL, 16, kSplitMiddle};
    gEvolutionTable[kBabyA][2] = {EVO_FRIENDSHIP, 0, kParentA};
    gEvolutionTable[kBabyB][0] = {EVO_FRIENDSHIP, 0, kParentB};

    gLevelUpLearnsets[kEggMover] = PcAddrOf(sEggMoverLearnset);
    memset(gEggMoves, 0, sizeof(gEggMoves));
    const u16 eggMoves[] = {EGG_MOVES_SPECIES_OFFSET + kMixed, 90,
                            EGG_MOVES_SPECIES_OFFSET + kEggMover, kEggMove1, kEggMove2, kEggMove3, kEggMove4,
                            0xFFFF};
    memcpy(gEggMoves, eggMoves, sizeof(eggMoves));
    memset(sTMHMMoves, 0, sizeof(sTMHMMoves));
    sTMHMMoves[kMachine] = kMachineMove;
    sTMHMLearnsets[kEggMover][0] = 1u << kMachine;

    for (u16 species = 0; species < NUM_SPECIES_NAMES; species++)
    {
        memset(gSpeciesNames[species], EOS, sizeof(gSpeciesNames[species]));
        gSpeciesNames[species][0] = orvane_test::GameChar('S');
        gSpeciesNames[species][1] = orvane_test::GameChar((char)('A' + species % 26));
    }
    for (u16 i = 0; i < 411; i++)
        sSpeciesToNationalCritterdexNum[i] = (u16)(i + 1);

    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    s32 power = 1;
    for (int i = 0; i < 10; i++)
    {
        sPowersOfTen[i] = power;
        if (i < 9)
            power *= 10;
    }
    SetText(gText_Lv, sizeof(gText_Lv), Name("Lv"));
    SetText(gText_MaleSymbol4, sizeof(gText_MaleSymbol4), {CHAR_MALE, EOS});
    SetText(gText_FemaleSymbol4, sizeof(gText_FemaleSymbol4), {CHAR_FEMALE, EOS});
    SetText(gText_GenderlessSymbol, sizeof(gText_GenderlessSymbol), Name("-"));
    SetText(gOtherText_Exit, sizeof(gOtherText_Exit), Name("EXIT"));
    SetText(sJapaneseEggNickname, sizeof(sJapaneseEggNickname), Name("EGG"));
    SetText(gDaycareText_GetAlongVeryWell, sizeof(gDaycareText_GetAlongVeryWell), Name("VERY WELL"));
    SetText(gDaycareText_GetAlong, sizeof(gDaycareText_GetAlong), Name("ALONG"));
    SetText(gDaycareText_DontLikeOther, sizeof(gDaycareText_DontLikeOther), Name("DISLIKE"));
    SetText(gDaycareText_PlayOther, sizeof(gDaycareText_PlayOther), Name("OTHERS"));
    // Eighteen tiles wide, so the level text's right end (132) fits; three
    // rows of 16 pixels.
    sDaycareLevelMenuWindowTemplate = {0, 1, 1, 18, 6, 15, 0x100};

    FlagClear(FLAG_PENDING_DAYCARE_EGG);
    gPartyMenu.slotId = 0;
    gSpecialVar_0x8004 = 0;
    gSpecialVar_0x8005 = 0;
    gSpecialVar_Result = 0;
}

// A valid party record of the species and level (experience at the
// level's threshold) with the personality, owner and nickname, no moves.
inline Critter MakeCritter(u16 species, u8 level, u32 personality = kFemale, u32 otId = kOtId,
                           const char *nickname = "ABC")
{
    Critter critter = critter_world::MakeCritter(species, level, personality);
    if (otId != kOtId)
    {
        // The owner is part of the cipher: rebuild the record around it.
        DecryptBoxCritter(&critter.box);
        critter.box.otId = otId;
        EncryptBoxCritter(&critter.box);
    }
    u8 name[CRITTER_NAME_LENGTH + 1];
    SetText(name, sizeof(name), Name(nickname));
    SetCritterData(&critter, CRITTER_FIELD_NICKNAME, name);
    return critter;
}

inline u32 Get(Critter *critter, s32 field)
{
    return GetCritterData3(critter, field, nullptr);
}

inline u32 GetBox(BoxCritter *boxCritter, s32 field)
{
    return GetBoxCritterData3(boxCritter, field, nullptr);
}

template <typename T>
inline void Set(Critter *critter, s32 field, T value)
{
    u32 wide = (u32)value;
    SetCritterData(critter, field, &wide);
}

template <typename T>
inline void SetBox(BoxCritter *boxCritter, s32 field, T value)
{
    u32 wide = (u32)value;
    SetBoxCritterData(boxCritter, field, &wide);
}

inline void SetMoves(Critter *critter, std::initializer_list<u16> moves)
{
    u8 slot = 0;
    for (u16 move : moves)
        SetCritterMoveSlot(critter, move, slot++);
}

inline DayCare &Daycare()
{
    return gSaveBlock1Ptr->daycare;
}

inline DaycareCritter &OneSlot()
{
    return gSaveBlock1Ptr->route5DayCareCritter;
}

// Puts a creature straight into a daycare slot, with no mail.
inline void Fill(DaycareCritter &slot, const Critter &critter, u32 steps = 0)
{
    slot.critter = critter.box;
    slot.steps = steps;
    ClearDaycareCritterMail(&slot.mail);
}

inline void FillPair(const Critter &first, const Critter &second)
{
    Fill(Daycare().critters[0], first);
    Fill(Daycare().critters[1], second);
}

// The party, from slot 0, recounted.
inline void SetParty(std::initializer_list<Critter> critters)
{
    ZeroPlayerPartyCritters();
    u8 slot = 0;
    for (const Critter &critter : critters)
        gPlayerParty[slot++] = critter;
    CalculatePlayerPartyCount();
}

inline u16 SpeciesIn(u8 partySlot)
{
    return (u16)Get(&gPlayerParty[partySlot], CRITTER_FIELD_SPECIES);
}

// The game text up to its end, for comparing with Name().
inline std::vector<u8> TextOf(const u8 *text)
{
    return orvane_test::UpToEos(text, 64);
}

// Random() as the generator answers it after seeding: the sequence the
// rules are checked against.
inline std::vector<u16> Draws(u16 seed, int count)
{
    u32 saved = gRngValue;
    SeedRng(seed);
    std::vector<u16> out;
    for (int i = 0; i < count; i++)
        out.push_back(Random());
    gRngValue = saved;
    return out;
}

}   // namespace daycare_world
