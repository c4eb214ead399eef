// The quest log's event recorders: the command each reported event writes
// at the recording cursor, with its repeats folded into one command.
#include "quest_log_events_internal.h"

// --- Recording ---

// Writes (or rewrites) the header of an event command at the recording
// cursor and answers where its payload goes, or null when it does not fit.
static u8 *RecordEventHeader(u16 eventId, u16 *cursor)
{
    // The size is checked only when a fresh command is started, so its table entry has to cover
    // the 4 header bytes plus one payload. A fold adds only a payload, and is checked against that
    // alone.
    u16 size = sQuestLogEventCmdSizes[eventId];
    u16 payload = QL_PayloadBytes(eventId);
    // A repeat count of n means n earlier reports of this event are expected behind the cursor.
    // The count is only read or zeroed here; this function never raises it.
    u8 n = gQuestLogRepeatEventTracker.numRepeats;
    u8 *at = reinterpret_cast<u8 *>(cursor);
    if (n != 0)
    {
        // The folded command must be the one right behind the cursor; a
        // command written in between makes this a fresh one.
        u8 stored = n < 5 ? (u8)(n - 1) : 4;
        // A command is one 4-byte header followed by its payloads, oldest first, and the header
        // holds the number of payloads minus one. With n = 3 and a 4-byte payload, stored is 2 and
        // the header is sought 16 bytes back (4 + 3 * 4). From n = 5 on, stored stays at 4 because
        // a command holds at most five payloads.
        u8 *header = at - 4 - payload * (stored + 1);
        // The range test has to come first: the computed address may lie before the scene, and the
        // short circuit then skips the read. The comparison covers both the event id and the
        // stored count, so a command of the same event with a different number of payloads is not
        // extended.
        if (!QL_FitsInScene(header, 4) ||
            QL_Get16(header) != (u16)(eventId | (stored << QL_CMD_REPEAT_SHIFT)))
        {
            // The shared tracker is reset along with the local copy, so the count restarts from
            // the fresh command. This reset stays in place even if the fresh command then turns
            // out not to fit and null is returned.
            gQuestLogRepeatEventTracker.numRepeats = 0;
            n = 0;
        }
    }
    if (n == 0)
    {
        // Nothing has been written yet at this point, so a null return leaves the scene's bytes as
        // they were.
        if (!QL_FitsInScene(cursor, size))
            return nullptr;
        QL_Put16(at, eventId);
        QL_Put16(at + 2, gQuestLogCurActionIdx);
        return at + 4;
    }
    // The check precedes any change to the old header. If it came later, a failed fold could leave
    // a header that announces a payload which was never written.
    if (!QL_FitsInScene(cursor, payload))
        return nullptr;
    if (n < 5)
    {
        // The new payload goes right at the cursor, behind the n payloads already there, and the
        // header's count goes up from n - 1 to n. The action index is replaced too, so a folded
        // command carries the index of its latest report, not its first.
        u8 *header = at - 4 - payload * n;
        QL_Put16(header, (u16)(eventId | (n << QL_CMD_REPEAT_SHIFT)));
        QL_Put16(header + 2, gQuestLogCurActionIdx);
        return at;
    }
    // The command is full with five payloads, so the oldest one is dropped and the new one takes
    // the last slot. With a 6-byte payload the header is 34 bytes back, 24 bytes slide down by 6,
    // and the caller writes at cursor - 6. The end it then returns equals the old cursor, so the
    // command no longer grows.
    u8 *header = at - 4 - payload * 5;
    // Source and destination overlap by three payloads, which is why this is memmove and not
    // memcpy.
    std::memmove(header + 4, header + 4 + payload, payload * 4);
    QL_Put16(header, (u16)(eventId | (4 << QL_CMD_REPEAT_SHIFT)));
    QL_Put16(header + 2, gQuestLogCurActionIdx);
    return at - payload;
}

// The payloads written in these recorders have even lengths, padded with a zero byte where needed,
// so a cursor that starts on a u16 boundary stays on one.
static u16 *EndOf(u8 *p)
{
    return reinterpret_cast<u16 *>(p);
}

static u16 *RecordEvent_SwitchedPartyOrder(u16 *cursor, const u16 *data)
{
    // The untyped data is read as the struct belonging to this event, with no check, so the
    // reporter has to pass the struct that matches the event id. The same holds for the other
    // recorders that cast it.
    const auto *r = reinterpret_cast<const QuestLogEvent_SwitchedPartyOrder *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_SWITCHED_PARTY_ORDER, cursor);
    // A null header means the command did not fit. It is passed on as a null cursor, before any
    // payload byte or recording mode is touched.
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->species1);
    QL_Put16(p + 2, r->species2);
    return EndOf(p + 4);
}

static u16 *RecordEvent_UsedItem(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Item *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_USED_ITEM, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->itemId);
    QL_Put16(p + 2, r->species);
    QL_Put16(p + 4, r->itemParam);
    // The mode changes only once the command has been stored; an item use that did not fit leaves
    // it alone.
    if (r->itemId == ITEM_ESCAPE_ROPE_ID)
        sStepRecordingMode = 2;
    return EndOf(p + 6);
}

// Events 5-8: item and species.
static u16 *RecordItemAndSpecies(u16 eventId, u16 *cursor, const u16 *data)
{
    // This reads the same struct as a used item but leaves out itemParam, so the payload is 4
    // bytes instead of 6.
    const auto *r = reinterpret_cast<const QuestLogEvent_Item *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->itemId);
    QL_Put16(p + 2, r->species);
    return EndOf(p + 4);
}

static u16 *RecordEvent_GaveHeldItemFromPartyMenu(u16 *c, const u16 *d)
{
    return RecordItemAndSpecies(QL_EVENT_GAVE_HELD_ITEM, c, d);
}
static u16 *RecordEvent_GaveHeldItemFromBagMenu(u16 *c, const u16 *d)
{
    return RecordItemAndSpecies(QL_EVENT_GAVE_HELD_ITEM_BAG, c, d);
}
static u16 *RecordEvent_GaveHeldItemFromPC(u16 *c, const u16 *d)
{
    return RecordItemAndSpecies(QL_EVENT_GAVE_HELD_ITEM_PC, c, d);
}
static u16 *RecordEvent_TookHeldItem(u16 *c, const u16 *d)
{
    return RecordItemAndSpecies(QL_EVENT_TOOK_HELD_ITEM, c, d);
}

static u16 *RecordSwapped(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_SwappedHeldItem *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    // The item taken off comes first and the item given second; the order in the payload is fixed,
    // whichever of the two events is recorded.
    QL_Put16(p, r->takenItemId);
    QL_Put16(p + 2, r->givenItemId);
    QL_Put16(p + 4, r->species);
    return EndOf(p + 6);
}
static u16 *RecordEvent_SwappedHeldItemFromBag(u16 *c, const u16 *d)
{
    return RecordSwapped(QL_EVENT_SWAPPED_HELD_ITEM, c, d);
}
static u16 *RecordEvent_SwappedHeldItemFromPC(u16 *c, const u16 *d)
{
    return RecordSwapped(QL_EVENT_SWAPPED_HELD_ITEM_PC, c, d);
}

static u16 *RecordEvent_UsedCrtrCenter(u16 *cursor, const u16 *data)
{
    (void)data;
    // A repeat has no payload to add, so it is dropped: the unchanged cursor is returned, which is
    // not null and so does not read as a failure. Unlike RecordEventHeader, this trusts the
    // tracker alone and does not look at the command behind the cursor.
    if (gQuestLogRepeatEventTracker.id == QL_EVENT_USED_CRTR_CENTER && gQuestLogRepeatEventTracker.numRepeats != 0)
        return cursor;
    if (!QL_FitsInScene(cursor, 4))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(cursor);
    QL_Put16(p, QL_EVENT_USED_CRTR_CENTER);
    QL_Put16(p + 2, gQuestLogCurActionIdx);
    return EndOf(p + 4);
}

// Link events are written whole at the start of their scene.
static u8 *RecordLinkHeader(u16 eventId, u16 *cursor)
{
    // The repeat tracker is not consulted, so link events are never folded and each one gets its
    // own header.
    if (!QL_FitsInScene(cursor, sQuestLogEventCmdSizes[eventId]))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(cursor);
    QL_Put16(p, eventId);
    QL_Put16(p + 2, gQuestLogCurActionIdx);
    return p + 4;
}

static u16 *RecordTraded(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Traded *>(data);
    u8 *p = RecordLinkHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->speciesSent);
    QL_Put16(p + 2, r->speciesReceived);
    // Exactly 7 name bytes are copied whatever they hold, filling bytes 4 to 10. The zero in byte
    // 11 rounds the payload up to 12 bytes.
    std::memcpy(p + 4, r->partnerName, 7);
    p[11] = 0;
    return EndOf(p + 12);
}
static u16 *RecordEvent_LinkTraded(u16 *c, const u16 *d)
{
    return RecordTraded(QL_EVENT_LINK_TRADED, c, d);
}
static u16 *RecordEvent_LinkTradedUnionRoom(u16 *c, const u16 *d)
{
    return RecordTraded(QL_EVENT_LINK_TRADED_UNION, c, d);
}

static u16 *RecordLinkBattle(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_LinkBattle *>(data);
    u8 *p = RecordLinkHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    p[0] = r->outcome;
    // The name count decides the payload length: one name gives 1 + 7 = 8 bytes, three give 1 + 21
    // = 22. The end is taken from QL_PayloadBytes, so the size table has to agree with these
    // figures.
    u8 names = eventId == QL_EVENT_LINK_BATTLED_MULTI ? 3 : 1;
    for (u8 i = 0; i < names; i++)
        std::memcpy(p + 1 + 7 * i, r->playerNames[i], 7);
    return EndOf(p + QL_PayloadBytes(eventId));
}
static u16 *RecordEvent_LinkBattledSingle(u16 *c, const u16 *d)
{
    return RecordLinkBattle(QL_EVENT_LINK_BATTLED_SINGLE, c, d);
}
static u16 *RecordEvent_LinkBattledDouble(u16 *c, const u16 *d)
{
    return RecordLinkBattle(QL_EVENT_LINK_BATTLED_DOUBLE, c, d);
}
static u16 *RecordEvent_LinkBattledMulti(u16 *c, const u16 *d)
{
    return RecordLinkBattle(QL_EVENT_LINK_BATTLED_MULTI, c, d);
}
static u16 *RecordEvent_LinkBattledUnionRoom(u16 *c, const u16 *d)
{
    return RecordLinkBattle(QL_EVENT_LINK_BATTLED_UNION, c, d);
}

static u16 *RecordEvent_UsedUnionRoom(u16 *c, const u16 *d)
{
    (void)d;
    u8 *p = RecordLinkHeader(QL_EVENT_USED_UNION_ROOM, c);
    // The command is a bare header, so the position after it is already the end.
    return p == nullptr ? nullptr : EndOf(p);
}
static u16 *RecordEvent_UsedUnionRoomChat(u16 *c, const u16 *d)
{
    (void)d;
    u8 *p = RecordLinkHeader(QL_EVENT_USED_UNION_ROOM_CHAT, c);
    return p == nullptr ? nullptr : EndOf(p);
}

// Events 20-27: creatures moved in the storage system.
static u16 *RecordBoxEvent(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_MovedBoxCritter *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    // Each case has to fill exactly the bytes QL_PayloadBytes reports for its event, since the
    // returned end is computed from that and not from what was written. A layout change here needs
    // the matching size change.
    switch (eventId)
    {
    case QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES:
        QL_Put16(p, r->species1), QL_Put16(p + 2, r->species2), p[4] = r->box1, p[5] = r->box2;
        break;
    case QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX:
        QL_Put16(p, r->species1), QL_Put16(p + 2, r->species2), p[4] = r->box1, p[5] = 0;
        break;
    case QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER:
        // The two sides are put in a fixed order: the species from the box first, then the one
        // from the party, then the box number. Species 10 in the party as side 1 and species 20 in
        // box 3 as side 2 are stored as 20, 10, 3, the same as when the sides are reported the
        // other way round.
        if (r->box1 == QL_BOX_PARTY)
            QL_Put16(p, r->species2), QL_Put16(p + 2, r->species1), p[4] = r->box2;
        else
            QL_Put16(p, r->species1), QL_Put16(p + 2, r->species2), p[4] = r->box1;
        p[5] = 0;
        break;
    case QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES:
        QL_Put16(p, r->species1), p[2] = r->box1, p[3] = r->box2;
        break;
    case QL_EVENT_SWITCHED_MULTIPLE_CRITTERS:
        // Only the two box numbers are kept; no species is recorded for a group move.
        p[0] = r->box1, p[1] = r->box2;
        break;
    default:   // 24-26: species and box
        QL_Put16(p, r->species1), p[2] = r->box1, p[3] = 0;
        break;
    }
    return EndOf(p + QL_PayloadBytes(eventId));
}
static u16 *RecordEvent_SwitchedCrittersBetweenBoxes(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES, c, d);
}
static u16 *RecordEvent_SwitchedCrittersWithinBox(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX, c, d);
}
static u16 *RecordEvent_SwitchedPartyCritterForPCCritter(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER, c, d);
}
static u16 *RecordEvent_MovedCritterBetweenBoxes(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES, c, d);
}
static u16 *RecordEvent_MovedCritterWithinBox(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_MOVED_CRITTER_WITHIN_BOX, c, d);
}
static u16 *RecordEvent_WithdrewCritterFromPC(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_WITHDREW_CRITTER_PC, c, d);
}
static u16 *RecordEvent_DepositedCritterInPC(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_DEPOSITED_CRITTER_PC, c, d);
}
static u16 *RecordEvent_SwitchedMultipleCritters(u16 *c, const u16 *d)
{
    return RecordBoxEvent(QL_EVENT_SWITCHED_MULTIPLE_CRITTERS, c, d);
}

static u16 *RecordItemId(u16 eventId, u16 *cursor, const u16 *data)
{
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    // These events pass no struct: the first halfword of the data is the item id itself.
    QL_Put16(p, data[0]);
    return EndOf(p + 2);
}
static u16 *RecordEvent_DepositedItemInPC(u16 *c, const u16 *d)
{
    return RecordItemId(QL_EVENT_DEPOSITED_ITEM_PC, c, d);
}
static u16 *RecordEvent_WithdrewItemFromPC(u16 *c, const u16 *d)
{
    return RecordItemId(QL_EVENT_WITHDREW_ITEM_PC, c, d);
}

static u16 *RecordTrainer(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_TrainerBattle *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->speciesOpponent);
    QL_Put16(p + 2, r->speciesPlayer);
    QL_Put16(p + 4, r->trainerId);
    p[6] = r->mapSec;
    p[7] = r->hpFractionId;
    // Set after the payload, so it takes effect only for battles that were really recorded.
    sStepRecordingMode = 1;
    return EndOf(p + 8);
}
static u16 *RecordEvent_DefeatedGymLeader(u16 *c, const u16 *d)
{
    return RecordTrainer(QL_EVENT_DEFEATED_GYM_LEADER, c, d);
}
static u16 *RecordEvent_DefeatedEliteFourMember(u16 *c, const u16 *d)
{
    return RecordTrainer(QL_EVENT_DEFEATED_E4_MEMBER, c, d);
}
static u16 *RecordEvent_DefeatedNormalTrainer(u16 *c, const u16 *d)
{
    return RecordTrainer(QL_EVENT_DEFEATED_TRAINER, c, d);
}

static u16 *RecordEvent_DefeatedChampion(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_TrainerBattle *>(data);
    // The 10 bytes are the 4-byte header and a 6-byte payload, checked here directly because
    // neither header helper is used.
    if (!QL_FitsInScene(cursor, 10))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(cursor);
    // The repeat field is a fixed 2 and does not come from the tracker, so this command is never
    // folded with an earlier one. Code that walks commands must not take the field as a count of
    // champion battles.
    QL_Put16(p, QL_EVENT_DEFEATED_CHAMPION | (2 << QL_CMD_REPEAT_SHIFT));
    QL_Put16(p + 2, gQuestLogCurActionIdx);
    QL_Put16(p + 4, r->speciesOpponent);
    QL_Put16(p + 6, r->speciesPlayer);
    p[8] = r->hpFractionId;
    p[9] = 0;
    sStepRecordingMode = 1;
    return EndOf(p + 10);
}

// The wild-battle record counts every battle of its scene.
u16 *RecordEvent_DefeatedWildCritter(u16 *record, const u16 *data)
{
    // The record is updated in place over several calls, so the caller passes the same address for
    // each battle of the scene. Its bytes 8 and 9 have to be zero before the first call, or the
    // header is never written.
    const auto *r = reinterpret_cast<const QuestLogEvent_WildBattle *>(data);
    if (!QL_FitsInScene(record, 12))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(record);
    // Both counters at zero means no battle has been counted yet. Once one has, the header is left
    // alone, so the action index stays that of the first counted battle.
    if (p[8] == 0 && p[9] == 0)
    {
        QL_Put16(p, QL_EVENT_DEFEATED_WILD_CRITTER);
        QL_Put16(p + 2, gQuestLogCurActionIdx);
    }
    // Species 0 means there was nothing to count on this side. The stored species is the latest
    // one, while the counter adds up all of them: two defeats and then a catch leave p[8] = 2 and
    // p[9] = 1.
    if (r->defeatedSpecies != 0)
    {
        QL_Put16(p + 4, r->defeatedSpecies);
        // The counter stops at 255. Wrapping to 0 could make a used record look empty and get its
        // header rewritten.
        if (p[8] < 0xFF)
            p[8]++;
    }
    if (r->caughtSpecies != 0)
    {
        QL_Put16(p + 6, r->caughtSpecies);
        if (p[9] < 0xFF)
            p[9]++;
    }
    // The map section is overwritten on each call, so the record keeps that of the last battle.
    p[10] = r->mapSec;
    p[11] = 0;
    return EndOf(p + 12);
}

static u16 *RecordEvent_DepartedLocation(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Departed *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_DEPARTED, cursor);
    if (p == nullptr)
        return nullptr;
    p[0] = r->mapSec;
    p[1] = r->locationId;
    // Other locations leave the recording mode as it was.
    if (r->locationId == QL_LOCATION_SAFARI_ZONE)
        sStepRecordingMode = 1;
    return EndOf(p + 2);
}

static u16 *RecordEvent_UsedFieldMove(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_FieldMove *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_USED_FIELD_MOVE, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->species);
    p[2] = r->fieldMove;
    p[3] = r->mapSec;
    // Each stored field move sets the mode, to 2 for teleport and dig and to 1 for the rest, so a
    // mode left by an earlier event does not survive it.
    sStepRecordingMode = (r->fieldMove == FIELD_MOVE_TELEPORT || r->fieldMove == FIELD_MOVE_DIG) ? 2 : 1;
    return EndOf(p + 4);
}

static u16 *RecordShop(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Shop *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->lastItemId);
    QL_Put16(p + 2, r->itemQuantity);
    // The 32-bit total is split with its high half first. For example, 70000 is stored as 1 and
    // then 4464, and a reader has to join the halves in that order.
    QL_Put16(p + 4, (u16)(r->totalMoney >> 16));
    QL_Put16(p + 6, (u16)r->totalMoney);
    p[8] = r->mapSec;
    // A purchase always stores 1 here; only a sale takes the flag from the reported data.
    p[9] = eventId == QL_EVENT_BOUGHT_ITEM ? 1 : r->hasMultipleTransactions;
    return EndOf(p + 10);
}
static u16 *RecordEvent_BoughtItem(u16 *c, const u16 *d)
{
    return RecordShop(QL_EVENT_BOUGHT_ITEM, c, d);
}
static u16 *RecordEvent_SoldItem(u16 *c, const u16 *d)
{
    return RecordShop(QL_EVENT_SOLD_ITEM, c, d);
}

static u16 *RecordEvent_ObtainedStoryItem(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_StoryItem *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_OBTAINED_STORY_ITEM, cursor);
    if (p == nullptr)
        return nullptr;
    QL_Put16(p, r->itemId);
    p[2] = r->mapSec;
    // Padding that brings the 3 bytes of data to an even 4.
    p[3] = 0;
    return EndOf(p + 4);
}

static u16 *RecordEvent_ArrivedInLocation(u16 *cursor, const u16 *data)
{
    u8 *p = RecordEventHeader(QL_EVENT_ARRIVED, cursor);
    if (p == nullptr)
        return nullptr;
    // As with the stored PC items, the data is a single halfword and not a struct.
    QL_Put16(p, data[0]);
    return EndOf(p + 2);
}

// Indexed by event id, so the entries have to stay in the order of the ids; inserting or moving
// one shifts every later event to the wrong recorder. Ids 0 to 2, 39 and 41 have no recorder, and
// a caller has to test for null before calling through the table. The entry at 31 expects the
// scene's wild-battle record instead of the plain cursor.
const RecordEventFunc sRecordEventFuncs[QL_EVENT_COUNT] = {
    nullptr,
    nullptr,
    nullptr,
    RecordEvent_SwitchedPartyOrder,
    RecordEvent_UsedItem,
    RecordEvent_GaveHeldItemFromPartyMenu,
    RecordEvent_GaveHeldItemFromBagMenu,
    RecordEvent_GaveHeldItemFromPC,
    RecordEvent_TookHeldItem,
    RecordEvent_SwappedHeldItemFromBag,
    RecordEvent_SwappedHeldItemFromPC,
    RecordEvent_UsedCrtrCenter,
    RecordEvent_LinkTraded,
    RecordEvent_LinkBattledSingle,
    RecordEvent_LinkBattledDouble,
    RecordEvent_LinkBattledMulti,
    RecordEvent_UsedUnionRoom,
    RecordEvent_UsedUnionRoomChat,
    RecordEvent_LinkTradedUnionRoom,
    RecordEvent_LinkBattledUnionRoom,
    RecordEvent_SwitchedCrittersBetweenBoxes,
    RecordEvent_SwitchedCrittersWithinBox,
    RecordEvent_SwitchedPartyCritterForPCCritter,
    RecordEvent_MovedCritterBetweenBoxes,
    RecordEvent_MovedCritterWithinBox,
    RecordEvent_WithdrewCritterFromPC,
    RecordEvent_DepositedCritterInPC,
    RecordEvent_SwitchedMultipleCritters,
    RecordEvent_DepositedItemInPC,
    RecordEvent_WithdrewItemFromPC,
    RecordEvent_DefeatedGymLeader,
    RecordEvent_DefeatedWildCritter,
    RecordEvent_DefeatedEliteFourMember,
    RecordEvent_DefeatedChampion,
    RecordEvent_DefeatedNormalTrainer,
    RecordEvent_DepartedLocation,
    RecordEvent_UsedFieldMove,
    RecordEvent_BoughtItem,
    RecordEvent_SoldItem,
    nullptr,
    RecordEvent_ObtainedStoryItem,
    nullptr,
    RecordEvent_ArrivedInLocation,
};
