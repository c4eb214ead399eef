// Fixture of the party screens' tests: the specials' fixture (script engine,
// creature world, party builder) with box and party helpers.
#pragma once
#include <cstring>
#include <vector>

#include "critter_world.h"
#include "game_text.h"
#include "party/critter_storage.h"
#include "specials_support.h"

namespace orvane_test {

class PartyTest : public SpecialsTest
{
protected:
    // A creature of the species at the box position; an egg when asked.
    static void PutInBox(u8 box, u8 position, u16 species, bool egg = false)
    {
        BoxCritter *record = GetBoxedCritterPtr(box, position);
        CreateBoxCritter(record, species, 5, 0, TRUE, 0x2000u + position, OT_ID_PLAYER_ID, 0);
        if (egg)
        {
            u8 isEgg = TRUE;
            SetBoxCritterData(record, CRITTER_FIELD_IS_EGG, &isEgg);
        }
    }

    // The game text of an ASCII string with its end mark, into a fixed object.
    static void SetGameText(u8 *dest, size_t size, const char *ascii)
    {
        std::vector<u8> text = Text(ascii);
        memset(dest, EOS, size);
        memcpy(dest, text.data(), text.size() < size ? text.size() : size);
    }
};

}   // namespace orvane_test
