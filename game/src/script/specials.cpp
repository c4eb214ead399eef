// The table of specials. Entries whose functions are built are bound; every
// other number does nothing and gives 0 until its module lands.
#include "script/specials.h"

#include "critter/egg_hatch.h"
#include "script/event_data.h"
#include "script/script.h"

#define SPECIAL_EGG_HATCH 194
#define SPECIAL_ENABLE_NATIONAL_INDEX 367
#define SPECIAL_SET_WALKING_INTO_SIGN_VARS 368
#define SPECIAL_DISABLE_MSG_BOX_WALKAWAY 369
#define SPECIAL_IS_NATIONAL_INDEX_ENABLED 403

u16 NullFieldSpecial(void)
{
    return 0;
}

static u16 Special_EggHatch(void)
{
    EggHatch();
    return 0;
}

static u16 Special_EnableNationalCritterdex(void)
{
    EnableNationalCritterdex();
    return 0;
}

static u16 Special_SetWalkingIntoSignVars(void)
{
    SetWalkingIntoSignVars();
    return 0;
}

static u16 Special_DisableMsgBoxWalkaway(void)
{
    DisableMsgBoxWalkaway();
    return 0;
}

static u16 Special_IsNationalCritterdexEnabled(void)
{
    return IsNationalCritterdexEnabled();
}

struct SpecialTable
{
    SpecialFunc entries[SPECIALS_COUNT];
};

static constexpr SpecialTable BuildSpecials(void)
{
    SpecialTable t{};
    for (SpecialFunc &entry : t.entries)
        entry = NullFieldSpecial;
    t.entries[SPECIAL_EGG_HATCH] = Special_EggHatch;
    t.entries[SPECIAL_ENABLE_NATIONAL_INDEX] = Special_EnableNationalCritterdex;
    t.entries[SPECIAL_SET_WALKING_INTO_SIGN_VARS] = Special_SetWalkingIntoSignVars;
    t.entries[SPECIAL_DISABLE_MSG_BOX_WALKAWAY] = Special_DisableMsgBoxWalkaway;
    t.entries[SPECIAL_IS_NATIONAL_INDEX_ENABLED] = Special_IsNationalCritterdexEnabled;
    return t;
}

static constexpr SpecialTable sSpecialTable = BuildSpecials();
const SpecialFunc *const gSpecials = sSpecialTable.entries;
const SpecialFunc *const gSpecialsEnd = sSpecialTable.entries + SPECIALS_COUNT;
