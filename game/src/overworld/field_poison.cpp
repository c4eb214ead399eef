// Field poison: each step counter tick takes a hit point from every poisoned
// party creature; the fainting messages follow in party order, and the
// script learns whether the whole party has fainted.
#include "overworld/field_poison.h"

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "field/field_moves.h"
#include "gfx/field_message_box.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "party/party_menu.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/script.h"

// Splits poison damage from its consequences. DoPoisonFieldEffect lowers hit points and reports
// the worst outcome, but leaves the poison status in place. The task started by
// TryFieldPoisonWhiteOut later finds the fainted by that leftover status, cures each one as it is
// announced, and then hands the result to the waiting script.
#define FIELD_HAS_SPECIES CRITTER_FIELD_HAS_SPECIES
#define FIELD_NICKNAME CRITTER_FIELD_NICKNAME
#define FIELD_STATUS CRITTER_FIELD_STATUS
#define FIELD_HP CRITTER_FIELD_HP
#define FIELD_SPECIES_OR_EGG CRITTER_FIELD_SPECIES_OR_EGG
#define FRIENDSHIP_EVENT_FAINT_FIELD_PSN 8
#define AILMENT_PSN 1

PC_ASSET_DATA(u8, gText_CrtrFainted3, FIELD_POISON_TEXT_CAPACITY);

static bool8 IsPresentNotEgg(Critter *critter)
{
    return GetCritterData3(critter, FIELD_HAS_SPECIES, nullptr) &&
           GetCritterData3(critter, FIELD_SPECIES_OR_EGG, nullptr) != SPECIES_EGG;
}

static bool8 IsPoisoned(Critter *critter)
{
    return GetAilmentFromStatus(GetCritterData3(critter, FIELD_STATUS, nullptr)) == AILMENT_PSN;
}

static bool8 FaintedFromPoison(u8 partyIdx)
{
    Critter *critter = &gPlayerParty[partyIdx];
    // Zero hit points alone is not enough: a creature that fainted earlier has no poison status,
    // so it is not announced again.
    return IsPresentNotEgg(critter) && GetCritterData3(critter, FIELD_HP, nullptr) == 0 && IsPoisoned(critter);
}

static void FaintFromFieldPoison(u8 partyIdx)
{
    Critter *critter = &gPlayerParty[partyIdx];
    u32 status = 0;
    AdjustFriendship(critter, FRIENDSHIP_EVENT_FAINT_FIELD_PSN);
    // Clearing the status is what takes this slot out of FaintedFromPoison. Without it the task
    // would find the same slot after each message and never move on.
    SetCritterData(critter, FIELD_STATUS, &status);
    // The nickname goes into gStringVar1 before the caller shows the message.
    GetCritterData3(critter, FIELD_NICKNAME, gStringVar1);
    StringGet_Nickname(gStringVar1);
}

static bool8 AllCrittersFainted(void)
{
    for (u32 i = 0; i < PARTY_SIZE; i++)
        if (IsPresentNotEgg(&gPlayerParty[i]) && GetCritterData3(&gPlayerParty[i], FIELD_HP, nullptr) != 0)
            return FALSE;
    // Empty slots and eggs do not count as able, so a party made up only of those also gives TRUE.
    return TRUE;
}

// The fainting messages: word 0 the state, word 1 the party slot.
void Task_TryFieldPoisonWhiteOut(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        // The slot word is not reset here, so the scan resumes where the last message left it.
        for (; data[1] < PARTY_SIZE; data[1]++)
        {
            if (FaintedFromPoison((u8)data[1]))
            {
                FaintFromFieldPoison((u8)data[1]);
                ShowFieldMessage(gText_CrtrFainted3);
                data[0] = 1;
                return;
            }
        }
        data[0] = 2;
        break;
    case 1:
        // The same slot is checked again, now no longer poisoned.
        if (IsFieldMessageBoxHidden())
            data[0] = 0;
        break;
    case 2:
        // The result must be stored before the script is enabled, since the script may read it as
        // soon as it runs.
        gSpecialVar_Result = AllCrittersFainted();
        ScriptContext_Enable();
        DestroyTask(taskId);
        break;
    }
}

u16 TryFieldPoisonWhiteOut(void)
{
    CreateTask(Task_TryFieldPoisonWhiteOut, 80);
    // The script stays stopped until state 2 of the task enables it again.
    ScriptContext_Stop();
    return 0;
}

u8 DoPoisonFieldEffect(void)
{
    u32 numPoisoned = 0, numFainted = 0;
    for (u32 i = 0; i < PARTY_SIZE; i++)
    {
        Critter *critter = &gPlayerParty[i];
        if (!GetCritterData3(critter, FIELD_HAS_SPECIES, nullptr) || !IsPoisoned(critter))
            continue;
        u32 hp = GetCritterData3(critter, FIELD_HP, nullptr);
        // A creature at 1 hit point (or already at 0) faints; none goes
        // below 0.
        if (hp <= 1)
            numFainted++;
        // The test keeps the unsigned value from wrapping: 5 becomes 4, 1 becomes 0, and 0 stays
        // 0.
        if (hp != 0)
            hp--;
        // The setter takes a pointer to the value, so the count is narrowed into a 16-bit variable
        // first.
        u16 hp16 = (u16)hp;
        SetCritterData(critter, FIELD_HP, &hp16);
        numPoisoned++;
    }
    if (numPoisoned == 0 && numFainted == 0)
        return FLDPSN_NONE;
    FldEffPoison_Start();
    // One faint outweighs any number of creatures that are merely poisoned.
    return numFainted != 0 ? FLDPSN_FNT : FLDPSN_PSN;
}
