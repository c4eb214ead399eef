// The in-battle party menu: its openings, the switch-in check with its
// refusals, the packed battle order with its operations, and the
// rearranging of the party records into battle order and back.
#include "party/party_menu_battle.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/reshow_battle_screen.h"
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "gfx/string_util.h"
#include "item/item.h"
#include "link/link.h"
#include "item/item_menu.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_input.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_scenes.h"
#include "script/event_data.h"
#include "system/main.h"

// Keeps one shared table, gBattlePartyCurrentOrder, whose nibbles name the party id standing at
// each menu position. Each opening starts the menu with InitPartyMenu and then moves the records
// of gPlayerParty into that order, so a menu slot indexes the party array directly.
// TrySwitchInCritter relies on this and exchanges the order entries together with the records.
// UpdatePartyToFieldOrder reads the same table to put the records back, so between the two
// rearrangements the table may change only in step with the records.
PC_ASSET_DATA(u8, gText_CantSwitchWithAlly, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrHasNoEnergy, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrAlreadyInBattle, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_EggCantBattle, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrAlreadySelected, PARTY_BATTLE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrCantSwitchOut, PARTY_BATTLE_TEXT_CAPACITY);

#define MSG_USE_ON_WHICH_CRITTER 5
// Two party ids share a byte, so six positions take three bytes.
#define BATTLE_ORDER_BYTES 3

// --- The packed order ---

static u8 ReadNibble(const u8 *order, u8 position)
{
    // An even position sits in the high nibble: in 0x03 0x12 0x45, position 1 reads 3 and position
    // 2 reads 1. The position is not checked here, so callers keep it below PARTY_SIZE.
    u8 byte = order[position / 2];
    return (position & 1) ? (byte & 0xF) : (byte >> 4);
}

// Replaces one position and keeps its neighbour in the same byte: writing 5 at position 2 turns
// 0x12 into 0x52. Only the low four bits of partyId are stored.
static void WriteNibble(u8 *order, u8 position, u8 partyId)
{
    u8 &byte = order[position / 2];
    if (position & 1)
        byte = (u8)((byte & 0xF0) | (partyId & 0xF));
    else
        byte = (u8)((byte & 0x0F) | ((partyId & 0xF) << 4));
}

// TRUE when the six positions hold each party id 0-5 once. Any other order
// (all zero before the engine buffers one, bytes from a peer) is not used
// to move records, so none is lost or doubled.
static bool8 IsPermutation(const u8 *order)
{
    // One bit for each id already met. Six ids in range without a repeat must cover 0 to 5, so a
    // missing id needs no test of its own. All-zero bytes fail at position 1, where id 0 comes up
    // again.
    u8 seen = 0;
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        u8 id = ReadNibble(order, p);
        if (id >= PARTY_SIZE || (seen & (1 << id)))
            return FALSE;
        seen |= (u8)(1 << id);
    }
    return TRUE;
}

// Expects six values below 16, since a larger one in an odd place would spill into its neighbour's
// nibble. The values 2, 0, 1, 3, 4, 5 pack to 0x20 0x13 0x45.
static void PackOrder(u8 *order, const u8 *values)
{
    for (u8 i = 0; i < BATTLE_ORDER_BYTES; i++)
        order[i] = (u8)((values[i * 2] << 4) | values[i * 2 + 1]);
}

// Fills the leads first (a lead outside 0-5 or given twice is skipped), then
// the other party ids in ascending order, so the result is always a
// permutation.
static void BuildOrder(u8 *order, const u16 *leads, u8 numLeads)
{
    // Leads 3 and 1 give the values 3, 1, 0, 2, 4, 5 and so the bytes 0x31 0x02 0x45.
    u8 values[PARTY_SIZE];
    u8 used = 0;
    u8 count = 0;
    for (u8 i = 0; i < numLeads; i++)
    {
        // The range test has to come first, because shifting by a large u16 value is undefined.
        if (leads[i] >= PARTY_SIZE || (used & (1 << leads[i])))
            continue;
        used |= (u8)(1 << leads[i]);
        values[count++] = (u8)leads[i];
    }
    // Each id not yet used is added once, which brings count to exactly PARTY_SIZE and leaves no
    // entry of values unset.
    for (u8 id = 0; id < PARTY_SIZE; id++)
    {
        if (!(used & (1 << id)))
            values[count++] = id;
    }
    PackOrder(order, values);
}

static void BufferOrderForBattlers(u8 *order, bool8 flankId, u8 leftPosition, u8 rightPosition)
{
    if (IsMultiBattle())
    {
        // Flank 0 gives the ids 0, 3, 1, 2, 4, 5 and flank 1 gives 3, 0, 4, 5, 1, 2. In both, one
        // half of the party takes positions 0, 2 and 3 and the other half takes 1, 4 and 5, the
        // positions TrySwitchInCritter refuses as an ally's.
        static const u8 sFlankOrders[2][BATTLE_ORDER_BYTES] = {{0x03, 0x12, 0x45}, {0x30, 0x45, 0x12}};
        const u8 *fixed = sFlankOrders[flankId ? 1 : 0];
        for (u8 i = 0; i < BATTLE_ORDER_BYTES; i++)
            order[i] = fixed[i];
        return;
    }
    u16 leads[2];
    // The remainder keeps the index below MAX_BATTLERS_COUNT whatever battler id comes back.
    leads[0] = gBattlerPartyIndexes[GetBattlerAtPosition(leftPosition) % MAX_BATTLERS_COUNT];
    leads[1] = gBattlerPartyIndexes[GetBattlerAtPosition(rightPosition) % MAX_BATTLERS_COUNT];
    // The right lead is read in either case but counts only in a double battle.
    BuildOrder(order, leads, IsDoubleBattle() ? 2 : 1);
}

void BufferBattlePartyOrder(u8 *partyBattleOrder, bool8 flankId)
{
    BufferOrderForBattlers(partyBattleOrder, flankId, B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT);
}

// Rebuilds the shared order from the battlers now on the field and drops the exchanges made to it
// since. Calling it while the records stand in battle order can leave UpdatePartyToFieldOrder with
// a mapping that no longer fits them.
void BufferBattlePartyCurrentOrder(void)
{
    BufferBattlePartyOrder(gBattlePartyCurrentOrder, GetPlayerFlankId());
}

void BufferBattlePartyOrderBySide(u8 *partyBattleOrder, bool8 flankId, u8 battlerId)
{
    // The side matters only outside multi battles, where the fixed tables depend on the flank
    // alone.
    if (GetBattlerSide(battlerId) != B_SIDE_PLAYER)
        BufferOrderForBattlers(partyBattleOrder, flankId, B_POSITION_OPPONENT_LEFT, B_POSITION_OPPONENT_RIGHT);
    else
        BufferOrderForBattlers(partyBattleOrder, flankId, B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT);
}

void BufferBattlePartyCurrentOrderBySide(u8 battlerId, bool8 flankId)
{
    if (battlerId >= MAX_BATTLERS_COUNT)
        return;
    BufferBattlePartyOrderBySide(gBattleStruct->battlerPartyOrders[battlerId], flankId, battlerId);
}

// Brings partyId to the given position of one battler's stored order and sends the id found there
// to the old place of partyId, so a permutation stays one. In 0x03 0x12 0x45, moving id 2 to
// position 0 gives 0x23 0x10 0x45. An id that is not in the order changes nothing.
void SwitchPartyOrderLinkMulti(u8 battlerId, u8 partyId, u8 position)
{
    if (!IsMultiBattle() || battlerId >= MAX_BATTLERS_COUNT || position >= PARTY_SIZE)
        return;
    u8 *order = gBattleStruct->battlerPartyOrders[battlerId];
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        if (ReadNibble(order, p) == partyId)
        {
            // The displaced id is written first, while its position still holds it; the other way
            // round, partyId would end up in both places.
            WriteNibble(order, p, ReadNibble(order, position));
            WriteNibble(order, position, partyId);
            return;
        }
    }
}

u8 GetPartyIdFromBattleSlot(u8 position)
{
    // The answer 0 is also a valid party id, so a caller that must tell the two apart checks the
    // position itself.
    if (position >= PARTY_SIZE)
        return 0;
    if (!IsPermutation(gBattlePartyCurrentOrder))
        return position;   // the party stays in field order
    return ReadNibble(gBattlePartyCurrentOrder, position);
}

// A single write can double one id and lose another. Until a further write makes the order a
// permutation again, its readers treat the party as being in field order.
void SetPartyIdAtBattleSlot(u8 position, u8 partyId)
{
    if (position >= PARTY_SIZE)
        return;
    WriteNibble(gBattlePartyCurrentOrder, position, partyId);
}

void SwitchPartyCritterSlots(u8 position1, u8 position2)
{
    if (position1 >= PARTY_SIZE || position2 >= PARTY_SIZE)
        return;
    // An order that is no permutation stands for the field order the party
    // is in: it is written out first, so the exchange keeps the two in step.
    if (!IsPermutation(gBattlePartyCurrentOrder))
    {
        // A single lead of 0 makes BuildOrder write 0, 1, 2, 3, 4, 5.
        const u16 identity[1] = {0};
        BuildOrder(gBattlePartyCurrentOrder, identity, 1);
    }
    u8 first = ReadNibble(gBattlePartyCurrentOrder, position1);
    WriteNibble(gBattlePartyCurrentOrder, position1, ReadNibble(gBattlePartyCurrentOrder, position2));
    WriteNibble(gBattlePartyCurrentOrder, position2, first);
}

// The inverse of GetPartyIdFromBattleSlot: in 0x31 0x02 0x45, id 0 stands at position 2, so the
// result is 2. An id outside 0-5 gives 0.
u8 GetPartyIdFromBattlePartyId(u8 battlePartyId)
{
    if (!IsPermutation(gBattlePartyCurrentOrder))
        return battlePartyId < PARTY_SIZE ? battlePartyId : 0;
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        if (ReadNibble(gBattlePartyCurrentOrder, p) == battlePartyId)
            return p;
    }
    return 0;
}

// --- Reordering the party records ---

void UpdatePartyToBattleOrder(void)
{
    if (!IsPermutation(gBattlePartyCurrentOrder))
        return;
    // The records are read from a full copy, since moving them in place would overwrite some that
    // have yet to move. With 0x31 0x02 0x45, record 3 goes to place 0, record 1 stays and record 0
    // goes to place 2. A second call without UpdatePartyToFieldOrder in between would shuffle the
    // party again.
    Critter copy[PARTY_SIZE];
    for (u8 i = 0; i < PARTY_SIZE; i++)
        copy[i] = gPlayerParty[i];
    for (u8 id = 0; id < PARTY_SIZE; id++)
        gPlayerParty[GetPartyIdFromBattlePartyId(id)] = copy[id];
}

void UpdatePartyToFieldOrder(void)
{
    if (!IsPermutation(gBattlePartyCurrentOrder))
        return;
    Critter copy[PARTY_SIZE];
    for (u8 i = 0; i < PARTY_SIZE; i++)
        copy[i] = gPlayerParty[i];
    // The record at position p returns to the place its order entry names, which exactly undoes
    // the loop in UpdatePartyToBattleOrder.
    for (u8 p = 0; p < PARTY_SIZE; p++)
        gPlayerParty[ReadNibble(gBattlePartyCurrentOrder, p)] = copy[p];
}

void SwitchAliveCritterIntoLeadSlot(void)
{
    for (u8 p = 1; p < PARTY_SIZE; p++)
    {
        Critter *critter = &gPlayerParty[GetPartyIdFromBattleSlot(p)];
        if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_NONE &&
            GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0)
        {
            // Both records are looked up through the order as it stood during the search. If the
            // order entries were exchanged first, position 0 would already name the found record
            // and it would be swapped with itself.
            SwapPartyCritter(critter, &gPlayerParty[GetPartyIdFromBattleSlot(0)]);
            SwitchPartyCritterSlots(0, p);
            return;
        }
    }
}

// --- Openings ---

u8 GetPartyLayoutFromBattleType(void)
{
    // The double battle test comes first, so a multi battle gets its own layout only if it also
    // counts as a double battle.
    if (!IsDoubleBattle())
        return PM_LAYOUT_SINGLE;
    if (!IsMultiBattle())
        return PM_LAYOUT_DOUBLE;
    return PM_LAYOUT_MULTI;
}

static bool8 ShowsFirstBattleHint(void)
{
    return !BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_PARTY_HINT_FLAG) &&
           (gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE);
}

static void FinishBattleOpening(void)
{
    // Runs after InitPartyMenu in each opening. Menu slots index gPlayerParty directly, so the
    // records must be in battle order before they are shown.
    ReshowBattleScreenDummy();
    UpdatePartyToBattleOrder();
}

void OpenPartyMenuInTutorialBattle(u8 partyAction)
{
    if (ShowsFirstBattleHint())
    {
        InitPartyMenu(PM_TYPE_BATTLE, GetPartyLayoutFromBattleType(), partyAction, FALSE, PM_MSG_NONE,
                      Task_FirstBattleEnterParty_WaitFadeIn, SetCB2ToReshowScreenAfterMenu);
        // Once this flag is set, ShowsFirstBattleHint fails and the next opening goes straight to
        // choosing.
        BtlCtrl_ElderOldMan_SetState2Flag(FIRST_BATTLE_PARTY_HINT_FLAG);
    }
    else
    {
        InitPartyMenu(PM_TYPE_BATTLE, GetPartyLayoutFromBattleType(), partyAction, FALSE, PM_MSG_CHOOSE_CRITTER,
                      Task_HandleChooseCritterInput, SetCB2ToReshowScreenAfterMenu);
    }
    FinishBattleOpening();
}

void EnterPartyFromItemMenuInBattle(void)
{
    if (ShowsFirstBattleHint())
    {
        InitPartyMenu(PM_TYPE_BATTLE, GetPartyLayoutFromBattleType(), PM_ACTION_USE_ITEM, FALSE, PM_MSG_NONE,
                      Task_FirstBattleEnterParty_WaitFadeIn, CB2_BagMenuFromBattle);
    }
    else
    {
        MainCallback callback = CB2_BagMenuFromBattle;
        if (GetPocketByItemId(gSpecialVar_ItemId) == POCKET_BERRY_POUCH)
            callback = CB2_ReturnToBerryPouchMenu;
        InitPartyMenu(PM_TYPE_BATTLE, GetPartyLayoutFromBattleType(), PM_ACTION_USE_ITEM, FALSE,
                      MSG_USE_ON_WHICH_CRITTER, Task_HandleChooseCritterInput, callback);
    }
    FinishBattleOpening();
}

void Critterdude_OpenPartyMenuInBattle(void)
{
    InitPartyMenu(PM_TYPE_BATTLE, GetPartyLayoutFromBattleType(), PM_ACTION_CHOOSE, FALSE, PM_MSG_CHOOSE_CRITTER,
                  Task_PartyMenu_Critterdude, SetCB2ToReshowScreenAfterMenu);
    FinishBattleOpening();
}

void Critterdude_ChooseCritterForInBattleItem(void)
{
    InitPartyMenu(PM_TYPE_BATTLE, GetPartyLayoutFromBattleType(), PM_ACTION_DEMO_ITEM, FALSE,
                  MSG_USE_ON_WHICH_CRITTER, Task_PartyMenuFromBag_Critterdude, CB2_BagMenuFromBattle);
    FinishBattleOpening();
}

u8 GetPartyMenuActionsTypeInBattle(Critter *critter)
{
    // An empty second record leaves nobody to change places with, and an egg cannot battle. This
    // comes before the action test, so it holds even when a creature must be sent out.
    if (GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE ||
        GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return ACTIONS_SUMMARY_ONLY;
    if (gPartyMenu.action == PM_ACTION_MUST_SEND_OUT)
        return ACTIONS_SEND_OUT;
    return ACTIONS_SHIFT;
}

// --- Switching in ---

static bool8 Refuse(const u8 *text)
{
    // The refusal text is left in gStringVar4 for the caller. Placeholders are expanded here, so a
    // name the text needs must already be in gStringVar1.
    StringExpandPlaceholders(gStringVar4, text);
    return FALSE;
}

bool8 TrySwitchInCritter(void)
{
    if (gPartyMenu.slotId < 0 || gPartyMenu.slotId >= PARTY_SIZE)
        return FALSE;
    u8 slot = (u8)gPartyMenu.slotId;
    u8 partyId = GetPartyIdFromBattleSlot(slot);
    // The record is found by slot because the party is in battle order, while partyId names the
    // same creature in the numbering that gBattlerPartyIndexes uses.
    Critter *critter = &gPlayerParty[slot];

    if (IsMultiBattle() && (slot == 1 || slot == 4 || slot == 5))
    {
        // A peer's name need not hold its end mark: read no more than its record.
        const u8 *name = GetTrainerPartnerName();
        u8 length = 0;
        while (length < sizeof(gLinkPlayers[0].name) && name[length] != EOS)
            length++;
        memcpy(gStringVar1, name, length);
        gStringVar1[length] = EOS;
        return Refuse(gText_CantSwitchWithAlly);
    }
    // The order of the tests decides which refusal is given: a creature with no HP that still
    // stands on the field is reported as having no energy, not as already in battle.
    if (GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) == 0)
    {
        GetCritterNickname(critter, gStringVar1);
        return Refuse(gText_CrtrHasNoEnergy);
    }
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        if (GetBattlerSide(battler) == B_SIDE_PLAYER && gBattlerPartyIndexes[battler] == partyId)
        {
            GetCritterNickname(critter, gStringVar1);
            return Refuse(gText_CrtrAlreadyInBattle);
        }
    }
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return Refuse(gText_EggCantBattle);
    if (partyId == gBattleStruct->playerPartyIdx)
    {
        GetCritterNickname(critter, gStringVar1);
        return Refuse(gText_CrtrAlreadySelected);
    }
    // The two refusals that depend on the action come after the tests of the chosen creature, so
    // they are reached only with a choice that is acceptable in itself.
    if (gPartyMenu.action == PM_ACTION_ABILITY_BLOCKS)
    {
        SetCritterPreventsSwitchingString();
        return FALSE;
    }
    u16 active = gBattlerPartyIndexes[gBattlerInMenuId % MAX_BATTLERS_COUNT];
    u8 activePosition = 0;
    // Looks for the position of the creature being replaced; if its id is not found, position 0 is
    // used.
    for (u8 p = 0; p < PARTY_SIZE; p++)
    {
        if (GetPartyIdFromBattleSlot(p) == active)
        {
            activePosition = p;
            break;
        }
    }
    if (gPartyMenu.action == PM_ACTION_TRAPPED)
    {
        // This names the creature that cannot leave, not the one chosen to replace it.
        GetCritterNickname(&gPlayerParty[activePosition], gStringVar1);
        return Refuse(gText_CrtrCantSwitchOut);
    }
    // The id was read before the exchange; afterwards the same slot would name the outgoing
    // creature.
    gSelectedCritterPartyId = partyId;
    gPartyMenuUseExitCallback = TRUE;
    // Order and records must change together, or UpdatePartyToFieldOrder would later put records
    // in the wrong places. With 0x01 0x23 0x45, active position 0 and slot 2, the order becomes
    // 0x21 0x03 0x45 and records 0 and 2 trade places.
    SwitchPartyCritterSlots(activePosition, slot);
    SwapPartyCritter(&gPlayerParty[activePosition], &gPlayerParty[slot]);
    return TRUE;
}

// --- The way back to the battle screen ---

// The exit after an item was used in battle: the battle bag is closed and the
// battle screen rebuilt.
void CB2_SetUpExitToBattleScreen(void)
{
    CB2_SetUpReshowBattleScreenAfterMenu();
    // Set after the set-up call, so this is the callback that stands on return.
    SetMainCallback2(SetCB2ToReshowScreenAfterMenu);
}
