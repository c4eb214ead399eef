// Script creature helpers: healing the party, gifts of creatures and eggs,
// the scripted wild creature, moves and held items, and the party choices
// of half-party and facility battles.
#include "script/script_critter_util.h"

#include <cstdio>

#include "constants/hold_effects.h"
#include "critter/battle_critter.h"
#include "critter/breeding.h"
#include "critter/critter.h"
#include "critter/critterdex.h"
#include "gfx/string_util.h"
#include "item/berry.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_placement.h"

// Gives scripts their actions on the player's party and the enemy party: healing, gifts, a
// prepared wild opponent, move and item access, and choosing who fights. Gifts are built in a
// local record and handed to GiveCritterToPlayer after a shared check of species and item. The
// party choices run across screens: a Choose function stores a return callback and opens the
// selection, and the callback turns gSelectedOrderFromParty into gSpecialVar_Result before the
// field script continues.
#define CHOOSE_HALF_PARTY 0
#define CHOOSE_FACILITY_PARTY 1

// The party count as an index bound: a stray count never reaches past the
// party.
static u8 PartyCountBound(void)
{
    return gPlayerPartyCount < PARTY_SIZE ? gPlayerPartyCount : PARTY_SIZE;
}

// HP is copied from the stored maximum, PP is worked out again from each move and its bonuses, and
// the status word is cleared. The setter takes a pointer to the value, hence the locals.
void HealPlayerParty(void)
{
    for (u8 i = 0; i < PartyCountBound(); i++)
    {
        Critter *critter = &gPlayerParty[i];
        u16 maxHP = (u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
        SetCritterData(critter, CRITTER_FIELD_HP, &maxHP);
        u8 ppBonuses = (u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
        for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        {
            u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
            u8 pp = CalculatePPWithBonus(move, ppBonuses, slot);
            SetCritterData(critter, CRITTER_FIELD_PP1 + slot, &pp);
        }
        u32 status = 0;
        SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    }
}

// --- Gifts ---

bool8 ScriptCritterRequestFits(const char *command, u16 species, u16 item)
{
    // The species must be a real one inside the species table. ITEM_NONE has to pass the item
    // test, since ScriptGiveEgg sends it.
    if (species != SPECIES_NONE && species < NUM_SPECIES_INFO && item < ITEMS_COUNT)
        return TRUE;
    fprintf(stderr, "%s refused: species %u, item %u\n", command, (unsigned)species, (unsigned)item);
    return FALSE;
}

// The new creature is built in a local record: nothing to allocate, so
// nothing can fail.
u8 ScriptGiveCritter(u16 species, u8 level, u16 item, u32 unused1, u32 unused2, u8 unused3)
{
    (void)unused1;
    (void)unused2;
    (void)unused3;
    if (!ScriptCritterRequestFits("givecritter", species, item))
        return CRITTER_CANT_GIVE;
    Critter critter;
    ZeroCritterData(&critter);
    CreateCritter(&critter, species, level, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_PLAYER_ID, 0);
    SetCritterData(&critter, CRITTER_FIELD_HELD_ITEM, &item);
    u8 result = GiveCritterToPlayer(&critter);
    // Other results leave the dex flags untouched, so a creature that did not arrive is not
    // recorded as caught.
    if (result == CRITTER_GIVEN_TO_PARTY || result == CRITTER_GIVEN_TO_PC)
    {
        u16 nationalNum = SpeciesToNationalCritterdexNum(species);
        GetSetCritterdexFlag(nationalNum, FLAG_SET_SEEN);
        GetSetCritterdexFlag(nationalNum, FLAG_SET_CAUGHT);
    }
    return result;
}

u8 ScriptGiveEgg(u16 species)
{
    if (!ScriptCritterRequestFits("giveegg", species, ITEM_NONE))
        return CRITTER_CANT_GIVE;
    Critter critter;
    ZeroCritterData(&critter);
    CreateEgg(&critter, species, TRUE);
    u8 isEgg = TRUE;
    SetCritterData(&critter, CRITTER_FIELD_IS_EGG, &isEgg);
    // Unlike ScriptGiveCritter, this path sets no dex flags for the species.
    return GiveCritterToPlayer(&critter);
}

void CreateScriptedWildCritter(u16 species, u8 level, u16 item)
{
    // Checked before the enemy party is cleared, so a refused request leaves that party as it was.
    if (!ScriptCritterRequestFits("setwildbattle", species, item))
        return;
    ZeroEnemyPartyCritters();
    CreateCritter(&gEnemyParty[0], species, level, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_PLAYER_ID, 0);
    if (item != 0)
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM, &item);
}

// --- Moves and held items ---

void ScriptSetCritterMoveSlot(u8 slot, u16 move, u8 moveSlot)
{
    u8 count = PartyCountBound();
    if (count == 0)
        return;
    // A slot number past the party means its last creature: with four in the party, slot 6 becomes
    // 3.
    if (slot >= PARTY_SIZE)
        slot = (u8)(count - 1);
    SetCritterMoveSlot(&gPlayerParty[slot], move, moveSlot);
}

bool8 CheckPartyCritterHasHeldItem(u16 item)
{
    for (Critter &critter : gPlayerParty)
    {
        // This field reports an egg as SPECIES_EGG, so one read is enough to skip both eggs and
        // empty slots.
        u16 species = (u16)GetCritterData3(&critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species != 0 && species != SPECIES_EGG &&
            GetCritterData3(&critter, CRITTER_FIELD_HELD_ITEM, nullptr) == item)
            return TRUE;
    }
    return FALSE;
}

bool8 DoesPartyHaveEnigmaBerry(void)
{
    bool8 hasBerry = CheckPartyCritterHasHeldItem(ITEM_EVENT_BERRY);
    // gStringVar1 is filled only on success; otherwise it keeps its previous text.
    if (hasBerry == TRUE)
        GetBerryNameByBerryType(ItemIdToBerryType(ITEM_EVENT_BERRY), gStringVar1);
    return hasBerry;
}

// --- Party choices ---

void HasEnoughCrittersForDoubleBattle(void)
{
    gSpecialVar_Result = GetCrittersStateToDoubles();
}

static void CB2_ReturnFromChooseHalfParty(void)
{
    // Choices are numbered from 1, so 0 in the first place means nothing was chosen.
    gSpecialVar_Result = gSelectedOrderFromParty[0] != 0 ? TRUE : FALSE;
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

void ChooseHalfPartyForBattle(void)
{
    gMain.savedCallback = CB2_ReturnFromChooseHalfParty;
    InitChooseCrittersForBattle(CHOOSE_HALF_PARTY);
}

static void CB2_ReturnFromChooseBattleTowerParty(void)
{
    if (gSelectedOrderFromParty[0] != 0)
    {
        ReducePlayerPartyToThree();
        gSpecialVar_Result = TRUE;
    }
    else
    {
        // Backing out goes through LoadPlayerParty instead of cutting the party down.
        LoadPlayerParty();
        gSpecialVar_Result = FALSE;
    }
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

void ChooseBattleTowerPlayerParty(void)
{
    gMain.savedCallback = CB2_ReturnFromChooseBattleTowerParty;
    InitChooseCrittersForBattle(CHOOSE_FACILITY_PARTY);
}

// The kept creatures wait in a local buffer while the party is cleared.
// A choice above the party's six slots counts as none.
void ReducePlayerPartyToThree(void)
{
    // The copies are made before the party is cleared and follow the order of choice: choices 5,
    // 2, 0 put the fifth creature first, the second next, and leave the third slot empty.
    Critter kept[SELECTED_ORDER_COUNT];
    for (Critter &critter : kept)
        ZeroCritterData(&critter);
    for (u8 i = 0; i < SELECTED_ORDER_COUNT; i++)
    {
        u8 choice = gSelectedOrderFromParty[i];
        if (choice != 0 && choice <= PARTY_SIZE)
            kept[i] = gPlayerParty[choice - 1];
    }
    ZeroPlayerPartyCritters();
    for (u8 i = 0; i < SELECTED_ORDER_COUNT; i++)
        gPlayerParty[i] = kept[i];
    // The slots were rewritten directly, so the stored count has to be worked out again.
    CalculatePlayerPartyCount();
}
