// The table of specials. Entries whose functions are built are bound; every
// other number does nothing and gives 0 until its module lands.
#include "script/specials.h"

#include "critter/breeding.h"
#include "critter/daycare.h"
#include "critter/egg_hatch.h"
#include "script/event_data.h"
#include "script/script.h"

#define SPECIAL_ENABLE_NATIONAL_INDEX 367
#define SPECIAL_SET_WALKING_INTO_SIGN_VARS 368
#define SPECIAL_DISABLE_MSG_BOX_WALKAWAY 369
#define SPECIAL_IS_NATIONAL_INDEX_ENABLED 403

// The daycare and breeding specials.
#define SPECIAL_GET_DAYCARE_NICKNAMES 181
#define SPECIAL_GET_DAYCARE_STATE 182
#define SPECIAL_REJECT_DAYCARE_EGG 183
#define SPECIAL_GIVE_DAYCARE_EGG 184
#define SPECIAL_SET_DAYCARE_COMPATIBILITY_STRING 185
#define SPECIAL_GET_SELECTED_NICKNAME_AND_SPECIES 186
#define SPECIAL_STORE_SELECTED_IN_DAYCARE 187
#define SPECIAL_CHOOSE_SEND_DAYCARE 188
#define SPECIAL_SHOW_DAYCARE_LEVEL_MENU 189
#define SPECIAL_GET_DAYCARE_LEVELS_GAINED 190
#define SPECIAL_GET_DAYCARE_COST 191
#define SPECIAL_TAKE_FROM_DAYCARE 192
#define SPECIAL_SCRIPT_HATCH 193
#define SPECIAL_EGG_HATCH 194
#define SPECIAL_DAYCARE_RECEIVED_MAIL 195
#define SPECIAL_GET_DAYCARE_COUNT 351
#define SPECIAL_PUT_IN_ONE_SLOT_DAYCARE 374
#define SPECIAL_GET_ONE_SLOT_DAYCARE_COST 375
#define SPECIAL_IS_ONE_SLOT_DAYCARE_FILLED 376
#define SPECIAL_GET_ONE_SLOT_DAYCARE_LEVELS_GAINED 377
#define SPECIAL_TAKE_FROM_ONE_SLOT_DAYCARE 378

u16 NullFieldSpecial(void)
{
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

// Specials without a result give 0; the others pass theirs on.
template <void (*fn)(void)>
static u16 Special_NoResult(void)
{
    fn();
    return 0;
}

template <typename R, R (*fn)(void)>
static u16 Special_Result(void)
{
    return (u16)fn();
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
    t.entries[SPECIAL_ENABLE_NATIONAL_INDEX] = Special_EnableNationalCritterdex;
    t.entries[SPECIAL_SET_WALKING_INTO_SIGN_VARS] = Special_SetWalkingIntoSignVars;
    t.entries[SPECIAL_DISABLE_MSG_BOX_WALKAWAY] = Special_DisableMsgBoxWalkaway;
    t.entries[SPECIAL_IS_NATIONAL_INDEX_ENABLED] = Special_IsNationalCritterdexEnabled;
    t.entries[SPECIAL_GET_DAYCARE_NICKNAMES] = Special_NoResult<GetDaycareCritterNicknames>;
    t.entries[SPECIAL_GET_DAYCARE_STATE] = Special_Result<u8, GetDaycareState>;
    t.entries[SPECIAL_REJECT_DAYCARE_EGG] = Special_NoResult<RejectEggFromDayCare>;
    t.entries[SPECIAL_GIVE_DAYCARE_EGG] = Special_NoResult<GiveEggFromDaycare>;
    t.entries[SPECIAL_SET_DAYCARE_COMPATIBILITY_STRING] = Special_NoResult<SetDaycareCompatibilityString>;
    t.entries[SPECIAL_GET_SELECTED_NICKNAME_AND_SPECIES] = Special_Result<u16, GetSelectedCritterNicknameAndSpecies>;
    t.entries[SPECIAL_STORE_SELECTED_IN_DAYCARE] = Special_NoResult<StoreSelectedCritterInDaycare>;
    t.entries[SPECIAL_CHOOSE_SEND_DAYCARE] = Special_NoResult<ChooseSendDaycareCritter>;
    t.entries[SPECIAL_SHOW_DAYCARE_LEVEL_MENU] = Special_NoResult<ShowDaycareLevelMenu>;
    t.entries[SPECIAL_GET_DAYCARE_LEVELS_GAINED] = Special_Result<u8, GetNumLevelsGainedFromDaycare>;
    t.entries[SPECIAL_GET_DAYCARE_COST] = Special_NoResult<GetDaycareCost>;
    t.entries[SPECIAL_TAKE_FROM_DAYCARE] = Special_Result<u16, TakeCritterFromDaycare>;
    t.entries[SPECIAL_SCRIPT_HATCH] = Special_NoResult<ScriptHatchCritter>;
    t.entries[SPECIAL_EGG_HATCH] = Special_NoResult<EggHatch>;
    t.entries[SPECIAL_DAYCARE_RECEIVED_MAIL] = Special_Result<bool8, DaycareCritterReceivedMail>;
    t.entries[SPECIAL_GET_DAYCARE_COUNT] = Special_Result<u8, GetDaycareCritterCount>;
    t.entries[SPECIAL_PUT_IN_ONE_SLOT_DAYCARE] = Special_NoResult<PutCritterInRoute5Daycare>;
    t.entries[SPECIAL_GET_ONE_SLOT_DAYCARE_COST] = Special_NoResult<GetCostToWithdrawRoute5DaycareCritter>;
    t.entries[SPECIAL_IS_ONE_SLOT_DAYCARE_FILLED] = Special_Result<bool8, IsThereCritterInRoute5Daycare>;
    t.entries[SPECIAL_GET_ONE_SLOT_DAYCARE_LEVELS_GAINED] = Special_Result<u8, GetNumLevelsGainedForRoute5DaycareCritter>;
    t.entries[SPECIAL_TAKE_FROM_ONE_SLOT_DAYCARE] = Special_Result<u16, TakeCritterFromRoute5Daycare>;
    return t;
}

static constexpr SpecialTable sSpecialTable = BuildSpecials();
const SpecialFunc *const gSpecials = sSpecialTable.entries;
const SpecialFunc *const gSpecialsEnd = sSpecialTable.entries + SPECIALS_COUNT;
