// A small world for the legality export: three species (the second without
// a learnset), egg moves for the first, an evolution of the first after a
// method-0 entry, two wild headers (one without land encounters), named
// items and type names. Every other table entry is zero.
#pragma once
#include <cstring>

#include "constants/characters.h"
#include "pc_asset.h"
#include "critter/breeding.h"
#include "critter/critter_info.h"
#include "critter/critter_moves.h"
#include "critter/critter_traits.h"
#include "item/item.h"
#include "overworld/wild_encounter.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_learn_move.h"
#include "pc_addr.h"

namespace legality_world {

// Each entry holds the level above bit 9 and the move in the low nine bits: level 7 with move 45
// is 7 * 512 + 45 = 3629. The entry after 0xFFFF is there to be ignored; a reader that runs past
// the end would report move 99 at level 9.
alignas(2) inline u16 sLearnsetOne[] = {(1 << 9) | 33, (7 << 9) | 45, 0xFFFF, (9 << 9) | 99};
alignas(2) inline u16 sLearnsetThree[] = {(100 << 9) | 354, 0xFFFF};
PC_GAME_RECORD(sLearnsetOne);
PC_GAME_RECORD(sLearnsetThree);

// "Ab-1" in game text.
inline void PutText(u8 *dest, size_t size, const char *ascii)
{
    // Filling with EOS first both ends and pads the name. The loop stops one short of size, so the
    // last byte stays EOS even when the text is too long: a 5-byte field keeps four characters.
    memset(dest, EOS, size);
    for (size_t i = 0; ascii[i] != 0 && i + 1 < size; i++)
    {
        char c = ascii[i];
        u8 code = 0xF6;   // a glyph without a mapping: left out
        if (c >= 'A' && c <= 'Z')
            code = (u8)(CHAR_A + (c - 'A'));
        else if (c >= 'a' && c <= 'z')
            code = (u8)(CHAR_a + (c - 'a'));
        else if (c >= '0' && c <= '9')
            code = (u8)(CHAR_0 + (c - '0'));
        else if (c == '-')
            code = CHAR_HYPHEN;
        else if (c == ' ')
            code = CHAR_SPACE;
        else if (c == '"')
            code = CHAR_DBL_QUOTE_LEFT;
        else if (c == '*')
            code = CHAR_MALE;
        else if (c == '&')
            code = CHAR_e_ACUTE;
        dest[i] = code;
    }
}

// Clears every table it touches before filling in a few entries, so repeated calls give the same
// world and nothing set earlier shows through. The clearing has to stay ahead of the assignments
// below.
inline void Install()
{
    memset(gSpeciesInfo, 0, sizeof(gSpeciesInfo));
    memset(gSpeciesNames, 0, sizeof(gSpeciesNames));
    memset(gTypeNames, 0, sizeof(gTypeNames));
    memset(gLevelUpLearnsets, 0, sizeof(gLevelUpLearnsets));
    memset(sTMHMLearnsets, 0, sizeof(sTMHMLearnsets));
    memset(sTutorLearnsets, 0, sizeof(sTutorLearnsets));
    memset(sTutorMoves, 0, sizeof(sTutorMoves));
    memset(sTMHMMoves, 0, sizeof(sTMHMMoves));
    memset(gEggMoves, 0, sizeof(gEggMoves));
    memset(gEvolutionTable, 0, sizeof(gEvolutionTable));
    memset(gExperienceTables, 0, sizeof(gExperienceTables));
    memset(gWildCritterHeaders, 0, sizeof(gWildCritterHeaders));
    memset(gWildCritterInfos, 0, sizeof(gWildCritterInfos));
    memset(gWildCritterSlots, 0, sizeof(gWildCritterSlots));
    memset(gItems, 0, sizeof(gItems));

    gSpeciesInfo[1] = SpeciesInfo{};
    gSpeciesInfo[1].baseHP = 45;
    gSpeciesInfo[1].baseAttack = 49;
    gSpeciesInfo[1].baseDefense = 50;
    gSpeciesInfo[1].baseSpeed = 51;
    gSpeciesInfo[1].baseSpAttack = 65;
    gSpeciesInfo[1].baseSpDefense = 66;
    gSpeciesInfo[1].types[0] = 12;
    gSpeciesInfo[1].types[1] = 3;
    gSpeciesInfo[1].growthRate = 3;
    gSpeciesInfo[1].abilities[0] = 65;
    gSpeciesInfo[1].genderRatio = 31;
    // The second species is nearly empty on purpose of the data: no learnset address is set for it
    // below, and its types and abilities stay zero.
    gSpeciesInfo[2].baseHP = 1;
    gSpeciesInfo[2].genderRatio = 0xFF;
    gSpeciesInfo[3].types[0] = 17;
    gSpeciesInfo[3].types[1] = 17;
    gSpeciesInfo[3].abilities[1] = 2;
    PutText(gSpeciesNames[1], sizeof(gSpeciesNames[1]), "Ab-1");
    // The quote, asterisk and ampersand stand for an opening quotation mark, the male sign and an
    // accented e, so this name covers characters beyond letters and digits.
    PutText(gSpeciesNames[2], sizeof(gSpeciesNames[2]), "Q\"*&");
    PutText(gSpeciesNames[3], sizeof(gSpeciesNames[3]), "Z z");
    PutText(gTypeNames[0], sizeof(gTypeNames[0]), "NORMAL");
    PutText(gTypeNames[17], sizeof(gTypeNames[17]), "DARK");

    gLevelUpLearnsets[1] = PcAddrOf(sLearnsetOne);
    gLevelUpLearnsets[3] = PcAddrOf(sLearnsetThree);
    sTMHMLearnsets[1][0] = 0x5;          // TMs 0 and 2
    // Bits run on across the 32-bit words: word 1, bit 25 is 32 + 25 = 57, which is the slot
    // filled in sTMHMMoves below.
    sTMHMLearnsets[3][1] = 1u << 25;     // index 57, the last HM
    sTMHMMoves[0] = 15;
    sTMHMMoves[2] = 16;
    sTMHMMoves[57] = 17;
    // Bits 0 and 14 select the two tutor moves set next, 200 and 214.
    sTutorLearnsets[3] = (1u << 0) | (1u << 14);
    sTutorMoves[0] = 200;
    sTutorMoves[14] = 214;

    // One flat list in which a species marker is followed by its moves up to the next marker, so
    // 20001 owns 7 and 8. It sits between two other sections, so a reader has to search for it.
    // The second 20001 lies past the 0xFFFF end, and move 77 must not turn up.
    const u16 egg[] = {20002, 5, 20001, 7, 8, 20003, 9, 0xFFFF, 20001, 77};
    memcpy(gEggMoves, egg, sizeof(egg));

    gEvolutionTable[1][0] = {4, 16, 2};
    gEvolutionTable[1][1] = {0, 0, 0};
    gEvolutionTable[1][2] = {7, 1, 3};   // after a method-0 entry: still exported

    // Only row 5 gets a curve, with level 50 at 50000; the other rows stay zero. The bound is
    // inclusive, so level MAX_LEVEL has its entry too.
    for (int level = 0; level <= MAX_LEVEL; level++)
        gExperienceTables[5][level] = (u32)level * 1000;

    gWildCritterInfos[0].encounterRate = 20;
    gWildCritterInfos[0].wildCritter = PcAddrOf(&gWildCritterSlots[0]);
    // The level pair climbs by one per slot while the species cycles through 1, 2, 3: slot 0 is
    // levels 2 to 3 of species 1, slot 4 is levels 6 to 7 of species 2.
    for (u32 s = 0; s < LAND_WILD_COUNT; s++)
        gWildCritterSlots[s] = WildCritter{(u8)(2 + s), (u8)(3 + s), (u16)(1 + s % 3)};
    gWildCritterHeaders[0].mapGroup = 3;
    gWildCritterHeaders[0].mapNum = 1;
    gWildCritterHeaders[0].landCrittersInfo = PcAddrOf(&gWildCritterInfos[0]);
    gWildCritterHeaders[1].mapGroup = 4;
    gWildCritterHeaders[1].mapNum = 0;
    gWildCritterHeaders[1].waterCrittersInfo = PcAddrOf(&gWildCritterInfos[0]);   // water: not exported
    // Ends the header list. The cleared entries beyond have mapGroup 0, which does not mark an
    // end.
    gWildCritterHeaders[2].mapGroup = 0xFF;

    PutText(gItems[1].name, sizeof(gItems[1].name), "Ball");
    gItems[1].pocket = 3;
    gItems[1].price = 1200;
    gItems[1].importance = 0;
    PutText(gItems[374].name, sizeof(gItems[374].name), "Key");
    gItems[374].pocket = 2;
    gItems[374].importance = 1;
}

}   // namespace legality_world
