// The quest log's event playback: the one-line description the recap builds
// from each event command, and its walk through a command's repeats.
#include "quest_log_events_internal.h"

// --- Descriptions ---

static const u8 *const sDefeatedOpponentFlavorTexts[3] = {
    gText_QuestLog_Handily,
    gText_QuestLog_Tenaciously,
    gText_QuestLog_Somehow,
};
// The order differs from the table above: the champion's last line has its own wording for the
// same three hit point classes.
static const u8 *const sDefeatedChampionFlavorTexts[3] = {
    gText_QuestLog_Coolly,
    gText_QuestLog_Somehow,
    gText_QuestLog_Barely,
};
static const u8 *const sBattleOutcomeTexts[3] = {
    gText_QuestLog_Win,
    gText_QuestLog_Loss,
    gText_QuestLog_Draw,
};
// Indexed by the field move number stored in the event, so the order has to follow those numbers.
static const u8 *const sUsedFieldMoveTexts[QL_FIELD_MOVE_COUNT] = {
    gText_QuestLog_UsedFlash,
    gText_QuestLog_UsedCut,
    gText_QuestLog_UsedFly,
    gText_QuestLog_UsedStrength,
    gText_QuestLog_UsedSurf,
    gText_QuestLog_UsedRockSmash,
    gText_QuestLog_UsedWaterfall,
    gText_QuestLog_UsedTeleportToLocation,
    gText_QuestLog_UsedDigInLocation,
    gText_QuestLog_UsedMilkDrink,
    gText_QuestLog_UsedSoftboiled,
    gText_QuestLog_UsedSweetScent,
};
static const u8 *const sDepartedLocationTexts[QL_DEPARTED_TEXT_COUNT] = {
    gText_QuestLog_DepartedPlaceInTownForNextDestination,
    gText_QuestLog_LeftTownsLocationForNextDestination,
    gText_QuestLog_PlayedGamesAtGameCorner,
    gText_QuestLog_RestedAtHome,
    gText_QuestLog_LeftEldersLab,
    gText_QuestLog_GymWasFullOfToughTrainers,
    gText_QuestLog_HadGreatTimeInSafariZone,
    gText_QuestLog_ManagedToGetOutOfLocation,
    gText_QuestLog_DepartedTheLocationForNextDestination,
    gText_QuestLog_DepartedFromLocationToNextDestination,
};
// A gym's position here is also its badge's offset from FLAG_BADGE01_ID; reordering the list would
// test the wrong badges.
static const u8 sGymCityMapSecs[8] = {90, 91, 93, 94, 95, 98, 96, 89};

#define DEPARTED_TEXT_GYM 5
#define MAPSEC_HOME_TOWN 88

// Copies a text into a buffer of `size` bytes, always ended.
template <size_t N>
static void CopyText(u8 (&dest)[N], const u8 *src)
{
    StringCopyN(dest, src, (u8)(N - 1));
    dest[N - 1] = EOS;
}

static bool8 QuestLog_GetSpeciesName(u8 *dest, u16 species)
{
    // The egg is handled before the range check because it takes its text from elsewhere than the
    // species names. On FALSE dest is not written.
    if (species == SPECIES_EGG)
    {
        StringCopyN(dest, gText_EggNickname, CRITTER_NAME_LENGTH);
        dest[CRITTER_NAME_LENGTH] = EOS;
        return TRUE;
    }
    if (species >= NUM_SPECIES_INFO)
        return FALSE;
    GetSpeciesName(dest, species);
    return TRUE;
}

static bool8 ItemName(u8 *dest, u16 itemId)
{
    if (itemId >= ITEMS_COUNT)
        return FALSE;
    CopyItemName(itemId, dest);
    return TRUE;
}

static bool8 MapName(u8 *dest, u16 mapSec)
{
    if (mapSec >= MAPSEC_NAMES_COUNT)
        return FALSE;
    GetMapNameGeneric(dest, mapSec);
    return TRUE;
}

// Buffers for the numbered placeholders.
static u8 sNames[6][32];

static void Expand(const u8 *text)
{
    DynamicPlaceholderTextUtil_ExpandPlaceholders(gStringVar4, text);
}

// A command starts with two 16-bit words, its id with the repeat count and its action index,
// followed by one payload per occurrence. With 8-byte payloads, counter 2 reads at 4 + 16 = 20
// bytes. The champion event has a single payload that serves its three lines, so its counter must
// not move the position.
static const u8 *LoadPayload(u16 eventId, const u16 *cursor)
{
    u16 counter = eventId == QL_EVENT_DEFEATED_CHAMPION ? 0 : gQuestLogRepeatEventTracker.counter;
    return reinterpret_cast<const u8 *>(cursor) + 4 + QL_PayloadBytes(eventId) * counter;
}

static bool8 LoadEvent_SwitchedPartyOrder(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_SWITCHED_PARTY_ORDER, cursor);
    if (!QuestLog_GetSpeciesName(gStringVar1, QL_Get16(p)) || !QuestLog_GetSpeciesName(gStringVar2, QL_Get16(p + 2)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_SwitchCritter1WithCritter2);
    return TRUE;
}

#define ITEM_LAST_TM 338
#define POCKET_ITEMS 1
#define POCKET_KEY_ITEMS 2
#define POCKET_CRITTER_BALLS 3
#define POCKET_TM_HM 4
#define POCKET_BERRIES 5

static bool8 LoadEvent_UsedItem(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_USED_ITEM, cursor);
    // The third word depends on the item: its low byte is a map section for the escape rope, while
    // for a TM or HM it is the move that was replaced.
    u16 itemId = QL_Get16(p), species = QL_Get16(p + 2), param = QL_Get16(p + 4);
    // Checked before the pocket lookup, which takes the id as it is.
    if (itemId >= ITEMS_COUNT)
        return FALSE;
    switch (ItemId_GetPocket(itemId))
    {
    case POCKET_KEY_ITEMS:
        ItemName(gStringVar1, itemId);
        StringExpandPlaceholders(gStringVar4, gText_QuestLog_UsedTheKeyItem);
        return TRUE;
    case POCKET_ITEMS:
    case POCKET_CRITTER_BALLS:
    case POCKET_BERRIES:
        ItemName(gStringVar1, itemId);
        if (itemId == ITEM_ESCAPE_ROPE_ID)
        {
            if (!MapName(gStringVar2, param & 0xFF))
                return FALSE;
            StringExpandPlaceholders(gStringVar4, gText_QuestLog_UsedEscapeRope);
        }
        else if (species == 0xFFFF)
        {
            StringExpandPlaceholders(gStringVar4, gText_QuestLog_UsedTheItem);
        }
        else
        {
            if (!QuestLog_GetSpeciesName(gStringVar2, species))
                return FALSE;
            StringExpandPlaceholders(gStringVar4, gText_QuestLog_UsedItemOnCritterAtThisLocation);
        }
        return TRUE;
    case POCKET_TM_HM:
    {
        u16 move = ItemIdToBattleMoveId(itemId);
        if (!QuestLog_GetSpeciesName(gStringVar1, species) || move >= MOVES_COUNT)
            return FALSE;
        CopyText(gStringVar2, gMoveNames[move]);
        // 0xFFFF means the move went into a free slot and nothing was forgotten. Any other value
        // names the old move and has to pass the same range check as the new one.
        if (param == 0xFFFF)
        {
            // Item ids up to 338 take the TM wording and later ones in this pocket the HM wording.
            StringExpandPlaceholders(gStringVar4, itemId <= ITEM_LAST_TM ? gText_QuestLog_CritterLearnedMoveFromTM
                                                                         : gText_QuestLog_CritterLearnedMoveFromHM);
        }
        else
        {
            if (param >= MOVES_COUNT)
                return FALSE;
            CopyText(gStringVar3, gMoveNames[param]);
            StringExpandPlaceholders(gStringVar4, itemId <= ITEM_LAST_TM ? gText_QuestLog_CritterReplacedMoveWithTM
                                                                         : gText_QuestLog_CritterReplacedMoveWithHM);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Events 5-8: the species and item fill the two buffers in the text's order.
static bool8 LoadItemAndSpecies(u16 eventId, const u8 *text, bool8 itemFirst, const u16 *cursor)
{
    // The payload has the item first and the species second in all four events; only the order of
    // the placeholders differs between the texts, which itemFirst settles.
    const u8 *p = LoadPayload(eventId, cursor);
    u8 *itemDest = itemFirst ? gStringVar1 : gStringVar2;
    u8 *speciesDest = itemFirst ? gStringVar2 : gStringVar1;
    if (!ItemName(itemDest, QL_Get16(p)) || !QuestLog_GetSpeciesName(speciesDest, QL_Get16(p + 2)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, text);
    return TRUE;
}
static bool8 LoadEvent_GaveHeldItemFromPartyMenu(const u16 *c)
{
    return LoadItemAndSpecies(QL_EVENT_GAVE_HELD_ITEM, gText_QuestLog_GaveCritterHeldItem, FALSE, c);
}
static bool8 LoadEvent_GaveHeldItemFromBagMenu(const u16 *c)
{
    return LoadItemAndSpecies(QL_EVENT_GAVE_HELD_ITEM_BAG, gText_QuestLog_GaveCritterHeldItem2, FALSE, c);
}
static bool8 LoadEvent_GaveHeldItemFromPC(const u16 *c)
{
    return LoadItemAndSpecies(QL_EVENT_GAVE_HELD_ITEM_PC, gText_QuestLog_GaveCritterHeldItemFromPC, TRUE, c);
}
static bool8 LoadEvent_TookHeldItem(const u16 *c)
{
    return LoadItemAndSpecies(QL_EVENT_TOOK_HELD_ITEM, gText_QuestLog_TookHeldItemFromCritter, FALSE, c);
}

static bool8 LoadEvent_SwappedHeldItem(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_SWAPPED_HELD_ITEM, cursor);
    // The two items lie at offsets 0 and 2 and the species at 4. This text names the critter
    // first, while the PC version below starts with the item at offset 2 and puts the critter
    // second.
    if (!QuestLog_GetSpeciesName(gStringVar1, QL_Get16(p + 4)) || !ItemName(gStringVar2, QL_Get16(p)) ||
        !ItemName(gStringVar3, QL_Get16(p + 2)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_SwappedHeldItemsOnCritter);
    return TRUE;
}

static bool8 LoadEvent_SwappedHeldItemFromPC(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_SWAPPED_HELD_ITEM_PC, cursor);
    if (!ItemName(gStringVar1, QL_Get16(p + 2)) || !QuestLog_GetSpeciesName(gStringVar2, QL_Get16(p + 4)) ||
        !ItemName(gStringVar3, QL_Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_SwappedHeldItemFromPC);
    return TRUE;
}

static bool8 LoadEvent_UsedCrtrCenter(const u16 *cursor)
{
    (void)cursor;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_CrittersWereFullyRestoredAtCenter);
    return TRUE;
}

// A peer's name: 7 bytes into a 10-byte buffer (the name, a closing
// control code and the end mark fit even when the name opens one).
static void TranslateLinkPartnersName(u8 *dest, const u8 *name)
{
    // Filling with end marks first terminates a full seven-byte name, which carries none of its
    // own.
    std::memset(dest, EOS, 10);
    std::memcpy(dest, name, 7);
    if (dest[0] != EXT_CTRL_CODE_BEGIN || dest[1] != 0x15)
        return;
    // The closing code goes where the next control code begins, or after the seventh byte if there
    // is none. In that case it fills bytes 7 to 9, the last three of the buffer; a code found at
    // byte 4 is overwritten and the name ends there.
    u8 at = 7;
    for (u8 i = 2; i < 7; i++)
    {
        if (dest[i] == EXT_CTRL_CODE_BEGIN)
        {
            at = i;
            break;
        }
    }
    dest[at] = EXT_CTRL_CODE_BEGIN;
    dest[at + 1] = 0x16;
    dest[at + 2] = EOS;
}

static bool8 LoadTraded(u16 eventId, const u8 *text, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    // The name follows the two species words. The species from offset 2 goes to the second buffer
    // and the one from offset 0 to the third, so the payload order is the reverse of the text's.
    TranslateLinkPartnersName(gStringVar1, p + 4);
    if (!QuestLog_GetSpeciesName(gStringVar2, QL_Get16(p + 2)) || !QuestLog_GetSpeciesName(gStringVar3, QL_Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, text);
    return TRUE;
}
static bool8 LoadEvent_LinkTraded(const u16 *c)
{
    return LoadTraded(QL_EVENT_LINK_TRADED, gText_QuestLog_TradedCritter1ForPersonsCritter2, c);
}
static bool8 LoadEvent_LinkTradedUnionRoom(const u16 *c)
{
    return LoadTraded(QL_EVENT_LINK_TRADED_UNION, gText_QuestLog_TradedCritter1ForTrainersCritter2, c);
}

static bool8 LoadLinkBattle(u16 eventId, const u8 *text, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    // The first byte is the outcome that TrySetQuestLogLinkBattleEvent stored from zero. It
    // indexes sBattleOutcomeTexts, so a value above 2 has to be refused before it is used.
    if (p[0] > 2)
        return FALSE;
    TranslateLinkPartnersName(sNames[0], p + 1);
    // Without the reset, pointers set for the previous description could still fill placeholders
    // that this one leaves unset.
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sNames[0]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, sBattleOutcomeTexts[p[0]]);
    Expand(text);
    return TRUE;
}
static bool8 LoadEvent_LinkBattledSingle(const u16 *c)
{
    return LoadLinkBattle(QL_EVENT_LINK_BATTLED_SINGLE, gText_QuestLog_SingleBattleWithPersonResultedInOutcome, c);
}
static bool8 LoadEvent_LinkBattledDouble(const u16 *c)
{
    return LoadLinkBattle(QL_EVENT_LINK_BATTLED_DOUBLE, gText_QuestLog_DoubleBattleWithPersonResultedInOutcome, c);
}

static bool8 LoadEvent_LinkBattledMulti(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_LINK_BATTLED_MULTI, cursor);
    if (p[0] > 2)
        return FALSE;
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock2Ptr->playerName);
    for (u8 i = 0; i < 3; i++)
    {
        u8 name[8];
        // The names lie at offsets 1, 8 and 15, partner first and then the opponents, and go to
        // placeholders 1 to 3. Placeholder 0 is the player and 4 the outcome, so the loop counter
        // plus one gives both the row and the slot.
        std::memcpy(name, p + 1 + 7 * i, 7);
        name[7] = EOS;
        TranslateLinkPartnersName(sNames[i + 1], name);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr((u8)(i + 1), sNames[i + 1]);
    }
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(4, sBattleOutcomeTexts[p[0]]);
    Expand(gText_QuestLog_MultiBattleWithPeopleResultedInOutcome);
    return TRUE;
}

static bool8 LoadEvent_LinkBattledUnionRoom(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_LINK_BATTLED_UNION, cursor);
    if (p[0] > 2)
        return FALSE;
    TranslateLinkPartnersName(gStringVar1, p + 1);
    CopyText(gStringVar2, sBattleOutcomeTexts[p[0]]);
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_BattledTrainerEndedInOutcome);
    return TRUE;
}

static bool8 LoadEvent_UsedUnionRoom(const u16 *c)
{
    (void)c;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_MingledInUnionRoom);
    return TRUE;
}
static bool8 LoadEvent_UsedUnionRoomChat(const u16 *c)
{
    (void)c;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_ChattedWithManyTrainers);
    return TRUE;
}

// Fills one placeholder from a box's current name, so a box renamed after the event shows its new
// name. The slot is both the row in sNames and the placeholder number, which keeps two names in
// one text from overwriting each other.
static bool8 BoxName(u8 slot, u8 box)
{
    const u8 *name = GetBoxNamePtr(box);
    if (name == nullptr)
        return FALSE;
    StringCopyN(sNames[slot], name, BOX_NAME_LENGTH);
    sNames[slot][BOX_NAME_LENGTH] = EOS;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(slot, sNames[slot]);
    return TRUE;
}

static bool8 Species(u8 slot, u16 species)
{
    if (!QuestLog_GetSpeciesName(sNames[slot], species))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(slot, sNames[slot]);
    return TRUE;
}

// Shared by the eight box events. Species words come first in the payload and box bytes after
// them: with two species the boxes are at offsets 4 and 5, with one species at 2 and 3. The
// wrappers below only supply the event id for the table.
static bool8 LoadBoxEvent(u16 eventId, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    DynamicPlaceholderTextUtil_Reset();
    switch (eventId)
    {
    case QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES:
        // The placeholders alternate box and species for each side, so slots 0 and 1 describe the
        // first critter and 2 and 3 the second.
        if (!BoxName(0, p[4]) || !Species(1, QL_Get16(p)) || !BoxName(2, p[5]) || !Species(3, QL_Get16(p + 2)))
            return FALSE;
        Expand(gText_QuestLog_SwitchedCrittersBetweenBoxes);
        return TRUE;
    case QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX:
    case QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER:
        if (!BoxName(0, p[4]) || !Species(1, QL_Get16(p)) || !Species(2, QL_Get16(p + 2)))
            return FALSE;
        Expand(eventId == QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX ? gText_QuestLog_SwitchedCrittersWithinBox
                                                                : gText_QuestLog_SwitchedPartyCritterForPCCritter);
        return TRUE;
    case QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES:
        if (!BoxName(0, p[2]) || !Species(1, QL_Get16(p)) || !BoxName(2, p[3]))
            return FALSE;
        Expand(gText_QuestLog_MovedCritterToNewBox);
        return TRUE;
    case QL_EVENT_DEPOSITED_CRITTER_PC:
        if (!Species(0, QL_Get16(p)) || !BoxName(1, p[2]))
            return FALSE;
        Expand(gText_QuestLog_DepositedCritterInPC);
        return TRUE;
    case QL_EVENT_SWITCHED_MULTIPLE_CRITTERS:
        // This payload is just two box numbers. When they are equal, naming the box twice would
        // say little, so the second placeholder gets a fixed phrase instead.
        if (!BoxName(0, p[0]))
            return FALSE;
        if (p[0] == p[1])
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, gText_QuestLog_ADifferentSpot);
        else if (!BoxName(1, p[1]))
            return FALSE;
        Expand(gText_QuestLog_SwitchedMultipleCritters);
        return TRUE;
    default:   // 24, 25: box, species
        if (!BoxName(0, p[2]) || !Species(1, QL_Get16(p)))
            return FALSE;
        Expand(eventId == QL_EVENT_MOVED_CRITTER_WITHIN_BOX ? gText_QuestLog_MovedCritterWithinBox
                                                            : gText_QuestLog_WithdrewCritterFromPC);
        return TRUE;
    }
}
static bool8 LoadEvent_SwitchedCrittersBetweenBoxes(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES, c);
}
static bool8 LoadEvent_SwitchedCrittersWithinBox(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX, c);
}
static bool8 LoadEvent_SwitchedPartyCritterForPCCritter(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER, c);
}
static bool8 LoadEvent_MovedCritterBetweenBoxes(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES, c);
}
static bool8 LoadEvent_MovedCritterWithinBox(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_MOVED_CRITTER_WITHIN_BOX, c);
}
static bool8 LoadEvent_WithdrewCritterFromPC(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_WITHDREW_CRITTER_PC, c);
}
static bool8 LoadEvent_DepositedCritterInPC(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_DEPOSITED_CRITTER_PC, c);
}
static bool8 LoadEvent_SwitchedMultipleCritters(const u16 *c)
{
    return LoadBoxEvent(QL_EVENT_SWITCHED_MULTIPLE_CRITTERS, c);
}

static bool8 LoadItemPC(u16 eventId, const u8 *text, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    if (!ItemName(gStringVar1, QL_Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, text);
    return TRUE;
}
static bool8 LoadEvent_DepositedItemInPC(const u16 *c)
{
    return LoadItemPC(QL_EVENT_DEPOSITED_ITEM_PC, gText_QuestLog_StoredItemInPC, c);
}
static bool8 LoadEvent_WithdrewItemFromPC(const u16 *c)
{
    return LoadItemPC(QL_EVENT_WITHDREW_ITEM_PC, gText_QuestLog_WithdrewItemFromPC, c);
}

#define TRAINER_CLASS_RIVAL_EARLY 0x51
#define TRAINER_CLASS_RIVAL_LATE 0x59
#define TRAINER_CLASS_CHAMPION 0x5A

// The trainer's name: the record's name field, the 12 bytes after its four
// leading ones.
static bool8 TrainerName(u8 *dest, u16 trainerId, bool8 rivalClassesUseRival)
{
    if (trainerId >= TRAINERS_COUNT)
        return FALSE;
    u8 trainerClass = GetTrainerClassOf(trainerId);
    // Only ordinary trainer events ask for this substitution. It shows the name the player gave
    // the rival instead of the one in the trainer table.
    if (rivalClassesUseRival && (trainerClass == TRAINER_CLASS_RIVAL_EARLY || trainerClass == TRAINER_CLASS_RIVAL_LATE ||
                                 trainerClass == TRAINER_CLASS_CHAMPION))
    {
        StringCopyN(dest, GetExpandedPlaceholder(PLACEHOLDER_ID_RIVAL), 31);
        dest[31] = EOS;
        return TRUE;
    }
    // The field is copied by its full length and ended here, so nothing depends on an end mark
    // inside the table.
    std::memcpy(dest, gTrainers[trainerId].trainerName, TRAINER_NAME_LENGTH);
    dest[TRAINER_NAME_LENGTH] = EOS;
    return TRUE;
}

static bool8 LoadTrainer(u16 eventId, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    u16 speciesOpponent = QL_Get16(p), speciesPlayer = QL_Get16(p + 2), trainerId = QL_Get16(p + 4);
    u8 mapSec = p[6], hpFractionId = p[7];
    // Checked before anything is built, because the value later indexes the three flavor texts.
    if (hpFractionId > 2)
        return FALSE;
    DynamicPlaceholderTextUtil_Reset();
    u8 slot = 0;
    // The Elite Four text names no place, so its placeholders all move down by one: trainer,
    // opponent, own critter and flavor use slots 0 to 3, where the other events use 1 to 4 after
    // the map name.
    if (eventId != QL_EVENT_DEFEATED_E4_MEMBER)
    {
        if (!MapName(sNames[slot], mapSec))
            return FALSE;
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(slot, sNames[slot]);
        slot++;
    }
    if (!TrainerName(sNames[slot], trainerId, eventId == QL_EVENT_DEFEATED_TRAINER))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(slot, sNames[slot]);
    slot++;
    if (!Species(slot, speciesOpponent) || !Species((u8)(slot + 1), speciesPlayer))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr((u8)(slot + 2), sDefeatedOpponentFlavorTexts[hpFractionId]);
    switch (eventId)
    {
    case QL_EVENT_DEFEATED_GYM_LEADER:
        Expand(gText_QuestLog_TookOnGymLeadersCritterWithCritterAndWon);
        break;
    case QL_EVENT_DEFEATED_E4_MEMBER:
        Expand(gText_QuestLog_TookOnEliteFoursCritterWithCritterAndWon);
        break;
    default:
        Expand(gText_QuestLog_TookOnTrainersCritterWithCritterAndWon);
        break;
    }
    return TRUE;
}
static bool8 LoadEvent_DefeatedGymLeader(const u16 *c)
{
    return LoadTrainer(QL_EVENT_DEFEATED_GYM_LEADER, c);
}
static bool8 LoadEvent_DefeatedEliteFourMember(const u16 *c)
{
    return LoadTrainer(QL_EVENT_DEFEATED_E4_MEMBER, c);
}
static bool8 LoadEvent_DefeatedTrainer(const u16 *c)
{
    return LoadTrainer(QL_EVENT_DEFEATED_TRAINER, c);
}

static bool8 LoadEvent_DefeatedWildCritter(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_DEFEATED_WILD_CRITTER, cursor);
    // The two species words come first, then the counts of defeated and caught critters, then the
    // map section. One command can cover several battles, so both counts may be nonzero.
    u8 defeated = p[4], caught = p[5];
    DynamicPlaceholderTextUtil_Reset();
    if (!MapName(sNames[0], p[6]))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sNames[0]);
    // With a count of 0 there is no species to name, and a failed lookup must not discard the
    // whole text. The count decides, not the species value.
    if (defeated != 0 && !Species(1, QL_Get16(p)))
        return FALSE;
    // Three digits are enough for a count stored in one byte, at most 255.
    ConvertIntToDecimalStringN(sNames[2], defeated, STR_CONV_MODE_LEFT_ALIGN, 3);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, sNames[2]);
    if (caught != 0 && !Species(3, QL_Get16(p + 2)))
        return FALSE;
    ConvertIntToDecimalStringN(sNames[4], caught, STR_CONV_MODE_LEFT_ALIGN, 3);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(4, sNames[4]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(5, gSaveBlock2Ptr->playerName);
    const u8 *text;
    // The wording follows both counts: 3 defeated and 1 caught selects the text with a plural
    // defeat and a single catch, while 0 defeated selects one that mentions catches only.
    if (defeated == 0)
        text = caught == 1 ? gText_QuestLog_CaughtWildCritter : gText_QuestLog_CaughtWildCritters;
    else if (caught == 0)
        text = defeated == 1 ? gText_QuestLog_DefeatedWildCritter : gText_QuestLog_DefeatedWildCritters;
    else if (defeated == 1)
        text = caught == 1 ? gText_QuestLog_DefeatedWildCritterAndCaughtWildCritter
                           : gText_QuestLog_DefeatedWildCritterAndCaughtWildCritters;
    else
        text = caught == 1 ? gText_QuestLog_DefeatedWildCrittersAndCaughtWildCritter
                           : gText_QuestLog_DefeatedWildCrittersAndCaughtWildCritters;
    Expand(text);
    return TRUE;
}

// Tells the champion battle in three lines, one per counter value, all from the same payload: the
// two names, then the critters sent out, then how the match was won.
static bool8 LoadEvent_DefeatedChampion(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_DEFEATED_CHAMPION, cursor);
    DynamicPlaceholderTextUtil_Reset();
    switch (gQuestLogRepeatEventTracker.counter)
    {
    case 0:
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock2Ptr->playerName);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, gSaveBlock1Ptr->rivalName);
        Expand(gText_QuestLog_PlayerBattledChampionRival);
        return TRUE;
    case 1:
        // Each critter's slot follows its owner's: the rival in slot 0 with the species from
        // offset 0 in slot 1, the player in slot 2 with the species from offset 2 in slot 3.
        if (!Species(1, QL_Get16(p)) || !Species(3, QL_Get16(p + 2)))
            return FALSE;
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock1Ptr->rivalName);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, gSaveBlock2Ptr->playerName);
        Expand(gText_QuestLog_PlayerSentOutCritter1RivalSentOutCritter2);
        return TRUE;
    case 2:
        if (p[4] > 2)
            return FALSE;
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sDefeatedChampionFlavorTexts[p[4]]);
        Expand(gText_QuestLog_WonTheMatchAsAResult);
        return TRUE;
    default:
        return FALSE;
    }
}

static bool8 LoadEvent_DepartedLocation(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_DEPARTED, cursor);
    u8 mapSec = p[0], locationId = p[1];
    if (locationId >= QL_LOCATION_COUNT || !MapName(gStringVar1, mapSec))
        return FALSE;
    // The names sit in one flat array with a fixed width per location, so the id times the width
    // finds the start. The range check on locationId above protects this and the text id lookup
    // below.
    CopyText(gStringVar2, &sLocationNameTexts[locationId * QL_LOCATION_NAME_CAPACITY]);
    u8 t = sLocationToDepartedTextId[locationId];
    if (t >= QL_DEPARTED_TEXT_COUNT)
        return FALSE;
    const u8 *text = sDepartedLocationTexts[t];
    if (t == DEPARTED_TEXT_GYM)
    {
        // The map section finds the gym: section 93 is entry 2, so the flag tested is
        // FLAG_BADGE01_ID + 2. This reads the flag as it is now, and a section missing from the
        // list keeps the text from the table.
        for (u8 i = 0; i < 8; i++)
        {
            if (sGymCityMapSecs[i] == mapSec)
            {
                text = FlagGet((u16)(FLAG_BADGE01_ID + i)) ? gText_QuestLog_DepartedGym
                                                           : gText_QuestLog_GymWasFullOfToughTrainers;
                break;
            }
        }
    }
    StringExpandPlaceholders(gStringVar4, text);
    return TRUE;
}

static bool8 LoadEvent_UsedFieldMove(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_USED_FIELD_MOVE, cursor);
    u8 fieldMove = p[2], mapSec = p[3];
    if (fieldMove >= QL_FIELD_MOVE_COUNT || !QuestLog_GetSpeciesName(gStringVar1, QL_Get16(p)))
        return FALSE;
    // 0xFF means that no place was stored. The move's text is then expanded without a new place
    // name in gStringVar2; any other value has to name a map.
    if (mapSec != 0xFF && !MapName(gStringVar2, mapSec))
        return FALSE;
    // Teleport alone needs a third buffer: the destination reads as home for the home town and as
    // a critter center elsewhere.
    if (fieldMove == FIELD_MOVE_TELEPORT)
        CopyText(gStringVar3, mapSec == MAPSEC_HOME_TOWN ? gText_QuestLog_Home : gText_CritterCenter);
    StringExpandPlaceholders(gStringVar4, sUsedFieldMoveTexts[fieldMove]);
    return TRUE;
}

static bool8 LoadEvent_BoughtItem(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_BOUGHT_ITEM, cursor);
    u16 quantity = QL_Get16(p + 2);
    // The amount is stored as two words, high half first: 1 and 0x86A0 give 65536 + 34464 =
    // 100000. The sale event uses the same layout.
    u32 money = ((u32)QL_Get16(p + 4) << 16) | QL_Get16(p + 6);
    DynamicPlaceholderTextUtil_Reset();
    if (!MapName(sNames[0], p[8]) || !ItemName(sNames[1], QL_Get16(p)))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sNames[0]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, sNames[1]);
    // A single item is described without the sum; from two upward the text names one item and the
    // total spent, at up to six digits.
    if (quantity < 2)
    {
        Expand(gText_QuestLog_BoughtItem);
        return TRUE;
    }
    ConvertIntToDecimalStringN(sNames[2], (s32)money, STR_CONV_MODE_LEFT_ALIGN, 6);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, sNames[2]);
    Expand(gText_QuestLog_BoughtItemsIncludingItem);
    return TRUE;
}

static bool8 LoadEvent_SoldItem(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_SOLD_ITEM, cursor);
    u16 quantity = QL_Get16(p + 2);
    u32 money = ((u32)QL_Get16(p + 4) << 16) | QL_Get16(p + 6);
    DynamicPlaceholderTextUtil_Reset();
    // Byte 9 selects the form. At 0 the text says how many of one item were sold; otherwise it
    // names one item among several and the total earned.
    if (p[9] == 0)
    {
        // Here the player takes placeholder 0, so place and item start at slot 1; in the other
        // form they start at slot 0.
        if (!MapName(sNames[1], p[8]) || !ItemName(sNames[2], QL_Get16(p)))
            return FALSE;
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gSaveBlock2Ptr->playerName);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, sNames[1]);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, sNames[2]);
        if (quantity == 1)
        {
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(3, gText_QuestLog_JustOne);
        }
        else
        {
            // The quantity phrase is itself a text with a placeholder, so it is expanded in two
            // steps. The number goes into slot 4, the phrase is built in row 3, and only then is
            // row 3 registered as slot 3 for the final sentence. Expanding the sentence earlier
            // would leave that slot without its phrase.
            ConvertIntToDecimalStringN(sNames[4], quantity, STR_CONV_MODE_LEFT_ALIGN, 3);
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(4, sNames[4]);
            DynamicPlaceholderTextUtil_ExpandPlaceholders(sNames[3], gText_QuestLog_Num);
            sNames[3][sizeof(sNames[3]) - 1] = EOS;
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(3, sNames[3]);
        }
        Expand(gText_QuestLog_SoldNumOfItem);
        return TRUE;
    }
    if (!MapName(sNames[0], p[8]) || !ItemName(sNames[1], QL_Get16(p)))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sNames[0]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, sNames[1]);
    ConvertIntToDecimalStringN(sNames[2], (s32)money, STR_CONV_MODE_LEFT_ALIGN, 6);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, sNames[2]);
    Expand(gText_QuestLog_SoldItemsIncludingItem);
    return TRUE;
}

static bool8 LoadEvent_ObtainedStoryItem(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_OBTAINED_STORY_ITEM, cursor);
    if (!MapName(gStringVar1, p[2]) || !ItemName(gStringVar2, QL_Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_ObtainedItemInLocation);
    return TRUE;
}

static bool8 LoadEvent_ArrivedInLocation(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_ARRIVED, cursor);
    // The map section is a full word here, matching the single value SetQuestLogEvent_Arrived
    // passes, whereas the other events keep it in one byte.
    if (!MapName(gStringVar1, QL_Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_ArrivedInLocation);
    return TRUE;
}

typedef bool8 (*LoadEventFunc)(const u16 *cursor);
// Indexed by event id, so the order must match the QL_EVENT numbering and a new event needs its
// entry at its own position. The null entries at 0 to 2, 39 and 41 have no description, and
// RunLoadFunc gives them an empty text.
static const LoadEventFunc sLoadEventFuncs[QL_EVENT_COUNT] = {
    nullptr,
    nullptr,
    nullptr,
    LoadEvent_SwitchedPartyOrder,
    LoadEvent_UsedItem,
    LoadEvent_GaveHeldItemFromPartyMenu,
    LoadEvent_GaveHeldItemFromBagMenu,
    LoadEvent_GaveHeldItemFromPC,
    LoadEvent_TookHeldItem,
    LoadEvent_SwappedHeldItem,
    LoadEvent_SwappedHeldItemFromPC,
    LoadEvent_UsedCrtrCenter,
    LoadEvent_LinkTraded,
    LoadEvent_LinkBattledSingle,
    LoadEvent_LinkBattledDouble,
    LoadEvent_LinkBattledMulti,
    LoadEvent_UsedUnionRoom,
    LoadEvent_UsedUnionRoomChat,
    LoadEvent_LinkTradedUnionRoom,
    LoadEvent_LinkBattledUnionRoom,
    LoadEvent_SwitchedCrittersBetweenBoxes,
    LoadEvent_SwitchedCrittersWithinBox,
    LoadEvent_SwitchedPartyCritterForPCCritter,
    LoadEvent_MovedCritterBetweenBoxes,
    LoadEvent_MovedCritterWithinBox,
    LoadEvent_WithdrewCritterFromPC,
    LoadEvent_DepositedCritterInPC,
    LoadEvent_SwitchedMultipleCritters,
    LoadEvent_DepositedItemInPC,
    LoadEvent_WithdrewItemFromPC,
    LoadEvent_DefeatedGymLeader,
    LoadEvent_DefeatedWildCritter,
    LoadEvent_DefeatedEliteFourMember,
    LoadEvent_DefeatedChampion,
    LoadEvent_DefeatedTrainer,
    LoadEvent_DepartedLocation,
    LoadEvent_UsedFieldMove,
    LoadEvent_BoughtItem,
    LoadEvent_SoldItem,
    nullptr,
    LoadEvent_ObtainedStoryItem,
    nullptr,
    LoadEvent_ArrivedInLocation,
};

// Builds the description; a payload naming nothing leaves it empty, so the
// recap shows no text and goes on.
static void RunLoadFunc(u16 eventId, const u16 *cursor)
{
    // A loader can fail after filling some of its buffers, so the result in gStringVar4 is emptied
    // here; otherwise the previous event's description would still be in it.
    if (sLoadEventFuncs[eventId] == nullptr || !sLoadEventFuncs[eventId](cursor))
        gStringVar4[0] = EOS;
}

// Starts an event command once playback has reached its action index, and returns FALSE before
// that or when the cursor holds no command. It builds the first description itself and leaves the
// tracker ready for QL_TryRepeatEvent to show the others.
bool8 QL_LoadEvent(const u16 *cursor)
{
    if (cursor == nullptr || QL_EventCommandBytes(cursor) == 0 || gQuestLogCurActionIdx < cursor[1])
        return FALSE;
    u16 eventId = cursor[0] & QL_CMD_ID_MASK;
    u8 repeats = (u8)(cursor[0] >> QL_CMD_REPEAT_SHIFT);
    // The champion's extra lines are counted as repeats, and the loader knows counters 0 to 2
    // only.
    if (eventId == QL_EVENT_DEFEATED_CHAMPION && repeats > 2)
        repeats = 2;
    // The counter has to be 0 while the loader runs, since LoadPayload uses it to pick the
    // payload. Only afterwards is it set to 1, and only if there are repeats; 0 tells
    // QL_TryRepeatEvent that nothing is pending.
    gQuestLogRepeatEventTracker = {(u8)eventId, 0, 0};
    RunLoadFunc(eventId, cursor);
    gQuestLogRepeatEventTracker = {(u8)eventId, repeats, (u16)(repeats != 0 ? 1 : 0)};
    return TRUE;
}

// Shows the next occurrence of the command that QL_LoadEvent began. The caller has to pass the
// same command again, as the payload is found from its start. TRUE means that a description was
// built, even an empty one.
bool8 QL_TryRepeatEvent(const u16 *cursor)
{
    if (gQuestLogRepeatEventTracker.counter == 0)
        return FALSE;
    // If the cursor no longer points at a command with the tracked id, the remaining repeats are
    // dropped, because the counter would otherwise select a payload inside a different event.
    if (cursor == nullptr || QL_EventCommandBytes(cursor) == 0 ||
        (cursor[0] & QL_CMD_ID_MASK) != gQuestLogRepeatEventTracker.id)
    {
        gQuestLogRepeatEventTracker = {};
        return FALSE;
    }
    RunLoadFunc(gQuestLogRepeatEventTracker.id, cursor);
    gQuestLogRepeatEventTracker.counter++;
    // With 3 repeats the counter runs through 1, 2 and 3 and the tracker is cleared when it
    // reaches 4, which makes four descriptions in all with the first one. The next call then
    // returns FALSE.
    if (gQuestLogRepeatEventTracker.counter > gQuestLogRepeatEventTracker.numRepeats)
        gQuestLogRepeatEventTracker = {};
    return TRUE;
}
