// The quest log's events: which reported events are recorded, deferred,
// folded into repeats or end a scene; their commands in the stream; and the
// one-line descriptions the recap builds from them.
#include "script/quest_log_events.h"

#include <cstring>

#include "battle/battle.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "frontend/region_map.h"
#include "gfx/menu_helpers.h"
#include "gfx/string_util.h"
#include "item/item.h"
#include "multiplayer/union_room.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/save_blocks.h"

// --- State ---

QuestLogRepeatEventTracker gQuestLogRepeatEventTracker;
static u16 sDeferredEvent[16];   // event id, then up to 28 bytes of its record
static u8 sStepRecordingMode;
static bool8 sNewlyEnteredMap;
static u8 sLastDepartedLocation;
static bool8 sPlayedTheSlots;

// The stored sizes of the event commands; the action ids have none here.
const u8 sQuestLogEventCmdSizes[QL_EVENT_COUNT] = {
    0,
    0,
    0,
    8,
    10,
    8,
    8,
    8,
    8,
    10,
    10,
    4,
    16,
    12,
    12,
    26,
    4,
    4,
    16,
    12,
    10,
    10,
    10,
    8,
    8,
    8,
    8,
    6,
    6,
    6,
    12,
    12,
    12,
    10,
    12,
    6,
    8,
    14,
    14,
    0,
    8,
    0,
    6,
};

PC_ASSET_DATA(u8, sLocationToDepartedTextId, QL_LOCATION_COUNT);
PC_ASSET_DATA(u16, sWorldMapFlags, QL_WORLD_MAP_FLAG_COUNT);
#define QL_DEFINE_TEXT(name) PC_ASSET_DATA(u8, name, QL_TEXT_CAPACITY);
QL_EVENT_TEXTS(QL_DEFINE_TEXT)
#undef QL_DEFINE_TEXT
PC_ASSET_DATA(u8, sLocationNameTexts, QL_LOCATION_COUNT *QL_LOCATION_NAME_CAPACITY);

static const u8 *const sDefeatedOpponentFlavorTexts[3] = {
    gText_QuestLog_Handily,
    gText_QuestLog_Tenaciously,
    gText_QuestLog_Somehow,
};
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
static const u8 sGymCityMapSecs[8] = {90, 91, 93, 94, 95, 98, 96, 89};

#define DEPARTED_TEXT_GYM 5
#define MAPSEC_HOME_TOWN 88
#define FIELD_MOVE_TELEPORT 7
#define FIELD_MOVE_DIG 8

// --- Stream bytes ---

static void Put16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

static u16 Get16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

static u16 PayloadBytes(u16 eventId)
{
    return (u16)(sQuestLogEventCmdSizes[eventId] - 4);
}

static bool8 IsEventId(u16 id)
{
    return id >= 3 && id <= 42 && sQuestLogEventCmdSizes[id] >= 4;
}

// --- Recording ---

// Writes (or rewrites) the header of an event command at the recording
// cursor and answers where its payload goes, or null when it does not fit.
static u8 *RecordEventHeader(u16 eventId, u16 *cursor)
{
    u16 size = sQuestLogEventCmdSizes[eventId];
    u16 payload = PayloadBytes(eventId);
    u8 n = gQuestLogRepeatEventTracker.numRepeats;
    u8 *at = reinterpret_cast<u8 *>(cursor);
    if (n != 0)
    {
        // The folded command must be the one right behind the cursor; a
        // command written in between makes this a fresh one.
        u8 stored = n < 5 ? (u8)(n - 1) : 4;
        u8 *header = at - 4 - payload * (stored + 1);
        if (!QL_FitsInScene(header, 4) ||
            Get16(header) != (u16)(eventId | (stored << QL_CMD_REPEAT_SHIFT)))
        {
            gQuestLogRepeatEventTracker.numRepeats = 0;
            n = 0;
        }
    }
    if (n == 0)
    {
        if (!QL_FitsInScene(cursor, size))
            return nullptr;
        Put16(at, eventId);
        Put16(at + 2, gQuestLogCurActionIdx);
        return at + 4;
    }
    if (!QL_FitsInScene(cursor, payload))
        return nullptr;
    if (n < 5)
    {
        u8 *header = at - 4 - payload * n;
        Put16(header, (u16)(eventId | (n << QL_CMD_REPEAT_SHIFT)));
        Put16(header + 2, gQuestLogCurActionIdx);
        return at;
    }
    u8 *header = at - 4 - payload * 5;
    std::memmove(header + 4, header + 4 + payload, payload * 4);
    Put16(header, (u16)(eventId | (4 << QL_CMD_REPEAT_SHIFT)));
    Put16(header + 2, gQuestLogCurActionIdx);
    return at - payload;
}

static u16 *EndOf(u8 *p)
{
    return reinterpret_cast<u16 *>(p);
}

static u16 *RecordEvent_SwitchedPartyOrder(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_SwitchedPartyOrder *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_SWITCHED_PARTY_ORDER, cursor);
    if (p == nullptr)
        return nullptr;
    Put16(p, r->species1);
    Put16(p + 2, r->species2);
    return EndOf(p + 4);
}

static u16 *RecordEvent_UsedItem(u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Item *>(data);
    u8 *p = RecordEventHeader(QL_EVENT_USED_ITEM, cursor);
    if (p == nullptr)
        return nullptr;
    Put16(p, r->itemId);
    Put16(p + 2, r->species);
    Put16(p + 4, r->itemParam);
    if (r->itemId == ITEM_ESCAPE_ROPE_ID)
        sStepRecordingMode = 2;
    return EndOf(p + 6);
}

// Events 5-8: item and species.
static u16 *RecordItemAndSpecies(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Item *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    Put16(p, r->itemId);
    Put16(p + 2, r->species);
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
    Put16(p, r->takenItemId);
    Put16(p + 2, r->givenItemId);
    Put16(p + 4, r->species);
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
    if (gQuestLogRepeatEventTracker.id == QL_EVENT_USED_CRTR_CENTER && gQuestLogRepeatEventTracker.numRepeats != 0)
        return cursor;
    if (!QL_FitsInScene(cursor, 4))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(cursor);
    Put16(p, QL_EVENT_USED_CRTR_CENTER);
    Put16(p + 2, gQuestLogCurActionIdx);
    return EndOf(p + 4);
}

// Link events are written whole at the start of their scene.
static u8 *RecordLinkHeader(u16 eventId, u16 *cursor)
{
    if (!QL_FitsInScene(cursor, sQuestLogEventCmdSizes[eventId]))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(cursor);
    Put16(p, eventId);
    Put16(p + 2, gQuestLogCurActionIdx);
    return p + 4;
}

static u16 *RecordTraded(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Traded *>(data);
    u8 *p = RecordLinkHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    Put16(p, r->speciesSent);
    Put16(p + 2, r->speciesReceived);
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
    u8 names = eventId == QL_EVENT_LINK_BATTLED_MULTI ? 3 : 1;
    for (u8 i = 0; i < names; i++)
        std::memcpy(p + 1 + 7 * i, r->playerNames[i], 7);
    return EndOf(p + PayloadBytes(eventId));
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
    switch (eventId)
    {
    case QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES:
        Put16(p, r->species1), Put16(p + 2, r->species2), p[4] = r->box1, p[5] = r->box2;
        break;
    case QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX:
        Put16(p, r->species1), Put16(p + 2, r->species2), p[4] = r->box1, p[5] = 0;
        break;
    case QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER:
        if (r->box1 == QL_BOX_PARTY)
            Put16(p, r->species2), Put16(p + 2, r->species1), p[4] = r->box2;
        else
            Put16(p, r->species1), Put16(p + 2, r->species2), p[4] = r->box1;
        p[5] = 0;
        break;
    case QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES:
        Put16(p, r->species1), p[2] = r->box1, p[3] = r->box2;
        break;
    case QL_EVENT_SWITCHED_MULTIPLE_CRITTERS:
        p[0] = r->box1, p[1] = r->box2;
        break;
    default:   // 24-26: species and box
        Put16(p, r->species1), p[2] = r->box1, p[3] = 0;
        break;
    }
    return EndOf(p + PayloadBytes(eventId));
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
    Put16(p, data[0]);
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
    Put16(p, r->speciesOpponent);
    Put16(p + 2, r->speciesPlayer);
    Put16(p + 4, r->trainerId);
    p[6] = r->mapSec;
    p[7] = r->hpFractionId;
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
    if (!QL_FitsInScene(cursor, 10))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(cursor);
    Put16(p, QL_EVENT_DEFEATED_CHAMPION | (2 << QL_CMD_REPEAT_SHIFT));
    Put16(p + 2, gQuestLogCurActionIdx);
    Put16(p + 4, r->speciesOpponent);
    Put16(p + 6, r->speciesPlayer);
    p[8] = r->hpFractionId;
    p[9] = 0;
    sStepRecordingMode = 1;
    return EndOf(p + 10);
}

// The wild-battle record counts every battle of its scene.
static u16 *RecordEvent_DefeatedWildCritter(u16 *record, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_WildBattle *>(data);
    if (!QL_FitsInScene(record, 12))
        return nullptr;
    u8 *p = reinterpret_cast<u8 *>(record);
    if (p[8] == 0 && p[9] == 0)
    {
        Put16(p, QL_EVENT_DEFEATED_WILD_CRITTER);
        Put16(p + 2, gQuestLogCurActionIdx);
    }
    if (r->defeatedSpecies != 0)
    {
        Put16(p + 4, r->defeatedSpecies);
        if (p[8] < 0xFF)
            p[8]++;
    }
    if (r->caughtSpecies != 0)
    {
        Put16(p + 6, r->caughtSpecies);
        if (p[9] < 0xFF)
            p[9]++;
    }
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
    Put16(p, r->species);
    p[2] = r->fieldMove;
    p[3] = r->mapSec;
    sStepRecordingMode = (r->fieldMove == FIELD_MOVE_TELEPORT || r->fieldMove == FIELD_MOVE_DIG) ? 2 : 1;
    return EndOf(p + 4);
}

static u16 *RecordShop(u16 eventId, u16 *cursor, const u16 *data)
{
    const auto *r = reinterpret_cast<const QuestLogEvent_Shop *>(data);
    u8 *p = RecordEventHeader(eventId, cursor);
    if (p == nullptr)
        return nullptr;
    Put16(p, r->lastItemId);
    Put16(p + 2, r->itemQuantity);
    Put16(p + 4, (u16)(r->totalMoney >> 16));
    Put16(p + 6, (u16)r->totalMoney);
    p[8] = r->mapSec;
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
    Put16(p, r->itemId);
    p[2] = r->mapSec;
    p[3] = 0;
    return EndOf(p + 4);
}

static u16 *RecordEvent_ArrivedInLocation(u16 *cursor, const u16 *data)
{
    u8 *p = RecordEventHeader(QL_EVENT_ARRIVED, cursor);
    if (p == nullptr)
        return nullptr;
    Put16(p, data[0]);
    return EndOf(p + 2);
}

typedef u16 *(*RecordEventFunc)(u16 *cursor, const u16 *data);
static const RecordEventFunc sRecordEventFuncs[QL_EVENT_COUNT] = {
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

// --- Deciding what is recorded ---

static bool8 IsStoryTrainerClass(u8 trainerClass)
{
    return trainerClass == 0x51 || trainerClass == 0x53 || trainerClass == 0x59 || trainerClass == 0x5A;
}

static bool8 InQuestLogDisabledLocation(void)
{
    s8 group = gSaveBlock1Ptr->location.mapGroup;
    s8 num = gSaveBlock1Ptr->location.mapNum;
    return (group == 2 && num >= 1 && num <= 11) || (group == 14 && num == 9) ||
           (group == 31 && (num == 0 || num == 1)) || (group == 1 && (num == 46 || num == 58)) ||
           (group == 10 && num == 6);
}

static bool8 IsSpeciesFromSpecialEncounter(u16 species)
{
    switch (species)
    {
    case 143:
    case 144:
    case 145:
    case 146:
    case 150:
    case 249:
    case 250:
    case 410:
        return TRUE;
    default:
        return FALSE;
    }
}

static bool8 IsTrainerEvent(u16 eventId)
{
    return eventId == QL_EVENT_DEFEATED_GYM_LEADER || eventId == QL_EVENT_DEFEATED_E4_MEMBER ||
           eventId == QL_EVENT_DEFEATED_CHAMPION || eventId == QL_EVENT_DEFEATED_TRAINER;
}

// TRUE when the event opens no scene of its own.
static bool8 ShouldRegisterEvent_HandlePartyActions(u16 eventId, const u16 *data)
{
    if (eventId == QL_EVENT_USED_FIELD_MOVE || eventId == QL_EVENT_USED_CRTR_CENTER)
        return TRUE;
    if (!FlagGet(FLAG_SYS_GAME_CLEAR_ID))
    {
        if (eventId == QL_EVENT_SWITCHED_PARTY_ORDER || eventId == QL_EVENT_DEFEATED_WILD_CRITTER)
            return TRUE;
        if (eventId == QL_EVENT_DEFEATED_TRAINER)
        {
            const auto *r = reinterpret_cast<const QuestLogEvent_TrainerBattle *>(data);
            return !IsStoryTrainerClass(GetTrainerClassOf(r->trainerId));
        }
    }
    if (!FlagGet(FLAG_SYS_QL_HELD_ITEMS_ID))
    {
        if ((eventId >= QL_EVENT_USED_ITEM && eventId <= QL_EVENT_SWAPPED_HELD_ITEM_PC) ||
            eventId == QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER || eventId == QL_EVENT_WITHDREW_CRITTER_PC ||
            eventId == QL_EVENT_DEPOSITED_CRITTER_PC)
            return TRUE;
    }
    return FALSE;
}

static bool8 IsRepeatedDeparture(u16 eventId, const u16 *data)
{
    if (eventId != QL_EVENT_DEPARTED)
        return FALSE;
    const auto *r = reinterpret_cast<const QuestLogEvent_Departed *>(data);
    return r->locationId + 1 == sLastDepartedLocation;
}

static void NoteDeparture(u16 eventId, const u16 *data)
{
    if (eventId == QL_EVENT_DEPARTED)
        sLastDepartedLocation = (u8)(reinterpret_cast<const QuestLogEvent_Departed *>(data)->locationId + 1);
    else
        sLastDepartedLocation = 0;
}

static void UpdateRepeatEventCounter(u16 eventId)
{
    QuestLogRepeatEventTracker *t = &gQuestLogRepeatEventTracker;
    if (t->id == (u8)eventId && t->counter == gQuestLogCurActionIdx)
    {
        if (t->numRepeats < 5)
            t->numRepeats++;
    }
    else
    {
        *t = {(u8)eventId, 0, gQuestLogCurActionIdx};
    }
}

void QL_ResetRepeatEventTracker(void)
{
    gQuestLogRepeatEventTracker = {};
}

static u16 *ShouldRegisterEvent(u16 eventId, const u16 *data)
{
    if (ShouldRegisterEvent_HandlePartyActions(eventId, data) || IsRepeatedDeparture(eventId, data))
        return nullptr;
    NoteDeparture(eventId, data);
    QL_StartRecordingAction(eventId);
    UpdateRepeatEventCounter(eventId);
    gQuestLogDefeatedWildCritterRecord =
        eventId == QL_EVENT_DEFEATED_WILD_CRITTER ? gQuestLogRecordingPointer : nullptr;
    return sRecordEventFuncs[eventId](gQuestLogRecordingPointer, data);
}

static void TryDeferLinkEvent(u16 eventId, const u16 *data)
{
    std::memset(sDeferredEvent, 0, sizeof(sDeferredEvent));
    sDeferredEvent[0] = eventId;
    u8 bytes = 0;
    if (eventId == QL_EVENT_LINK_TRADED || eventId == QL_EVENT_LINK_TRADED_UNION)
        bytes = sizeof(QuestLogEvent_Traded);
    else if (eventId != QL_EVENT_USED_UNION_ROOM && eventId != QL_EVENT_USED_UNION_ROOM_CHAT)
        bytes = sizeof(QuestLogEvent_LinkBattle);
    if (bytes != 0 && data != nullptr)
        std::memcpy(&sDeferredEvent[1], data, bytes);
}

static void TryDeferTrainerBattleEvent(u16 eventId, const u16 *data)
{
    std::memset(sDeferredEvent, 0, sizeof(sDeferredEvent));
    const auto *r = reinterpret_cast<const QuestLogEvent_TrainerBattle *>(data);
    if (gQuestLogPlaybackState != QL_PLAYBACK_STATE_STOPPED || FlagGet(FLAG_SYS_GAME_CLEAR_ID) ||
        eventId != QL_EVENT_DEFEATED_TRAINER || IsStoryTrainerClass(GetTrainerClassOf(r->trainerId)))
    {
        sDeferredEvent[0] = eventId;
        std::memcpy(&sDeferredEvent[1], data, sizeof(QuestLogEvent_TrainerBattle));
    }
}

static void SetQuestLogEventCore(u16 eventId, const u16 *data)
{
    if (eventId >= QL_EVENT_LINK_TRADED && eventId <= QL_EVENT_LINK_BATTLED_UNION)
    {
        TryDeferLinkEvent(eventId, data);
        return;
    }
    if (data == nullptr || MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
        return;
    if (IsTrainerEvent(eventId))
    {
        TryDeferTrainerBattleEvent(eventId, data);
        return;
    }
    if (eventId == QL_EVENT_DEFEATED_WILD_CRITTER)
    {
        const auto *r = reinterpret_cast<const QuestLogEvent_WildBattle *>(data);
        if (IsSpeciesFromSpecialEncounter(r->defeatedSpecies) || IsSpeciesFromSpecialEncounter(r->caughtSpecies))
            return;
    }
    if (eventId == QL_EVENT_DEPARTED)
    {
        const auto *r = reinterpret_cast<const QuestLogEvent_Departed *>(data);
        if (r->locationId == QL_LOCATION_GAME_CORNER && !sPlayedTheSlots)
            return;
        sPlayedTheSlots = FALSE;
    }
    if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_STOPPED)
    {
        if (ShouldRegisterEvent_HandlePartyActions(eventId, data) || IsRepeatedDeparture(eventId, data))
            return;
        NoteDeparture(eventId, data);
        if (eventId == QL_EVENT_DEFEATED_WILD_CRITTER && gQuestLogDefeatedWildCritterRecord != nullptr)
        {
            UpdateRepeatEventCounter(eventId);
            RecordEvent_DefeatedWildCritter(gQuestLogDefeatedWildCritterRecord, data);
            return;
        }
        QL_StartRecordingAction(eventId);
    }
    else if (eventId == QL_EVENT_OBTAINED_STORY_ITEM)
    {
        return;
    }
    UpdateRepeatEventCounter(eventId);
    u16 *next;
    if (eventId == QL_EVENT_DEFEATED_WILD_CRITTER)
    {
        if (gQuestLogDefeatedWildCritterRecord != nullptr)
        {
            RecordEvent_DefeatedWildCritter(gQuestLogDefeatedWildCritterRecord, data);
            return;
        }
        next = RecordEvent_DefeatedWildCritter(gQuestLogRecordingPointer, data);
        if (next != nullptr)
            gQuestLogDefeatedWildCritterRecord = gQuestLogRecordingPointer;
    }
    else
    {
        gQuestLogDefeatedWildCritterRecord = nullptr;
        next = sRecordEventFuncs[eventId](gQuestLogRecordingPointer, data);
    }
    if (next == nullptr)
    {
        QL_FinishRecordingScene();
        next = ShouldRegisterEvent(eventId, data);
        if (next == nullptr)
            return;
    }
    gQuestLogRecordingPointer = next;
    if (sStepRecordingMode != 0)
        QL_FinishRecordingScene();
}

QuestLogEventReport gLastQuestLogEventForTest;

// The bytes of a caller's record that the report copies (at most 4).
static u8 ReportedRecordBytes(u16 eventId)
{
    switch (eventId)
    {
    case QL_EVENT_USED_CRTR_CENTER:
    case QL_EVENT_USED_UNION_ROOM:
    case QL_EVENT_USED_UNION_ROOM_CHAT:
        return 0;
    case QL_EVENT_DEPOSITED_ITEM_PC:
    case QL_EVENT_WITHDREW_ITEM_PC:
    case QL_EVENT_DEPARTED:
    case QL_EVENT_ARRIVED:
        return 2;
    default:
        return eventId < QL_EVENT_COUNT ? 4 : 0;
    }
}

void SetQuestLogEvent(u16 eventId, const u16 *data)
{
    gLastQuestLogEventForTest.count++;
    gLastQuestLogEventForTest.eventId = eventId;
    gLastQuestLogEventForTest.data[0] = gLastQuestLogEventForTest.data[1] = 0;
    if (data != nullptr)
        std::memcpy(gLastQuestLogEventForTest.data, data, ReportedRecordBytes(eventId));
    if (eventId == QL_EVENT_DEPARTED)
    {
        u8 mode = sStepRecordingMode;
        sStepRecordingMode = 0;
        if (mode == 2 || gQuestLogState == QL_STATE_PLAYBACK)
            return;
    }
    else
    {
        sStepRecordingMode = 0;
        if (gQuestLogState == QL_STATE_PLAYBACK || eventId >= QL_EVENT_COUNT || sRecordEventFuncs[eventId] == nullptr)
            return;
    }
    if (InQuestLogDisabledLocation())
        return;
    SetQuestLogEventCore(eventId, data);
}

// --- Deferred events ---

void ResetDeferredLinkEvent(void)
{
    std::memset(sDeferredEvent, 0, sizeof(sDeferredEvent));
}

static bool8 TakeDeferredEvent(u16 *eventId)
{
    *eventId = sDeferredEvent[0];
    return *eventId < QL_EVENT_COUNT && sRecordEventFuncs[*eventId] != nullptr;
}

void QuestLogEvents_HandleEndTrainerBattle(void)
{
    u16 eventId;
    if (!TakeDeferredEvent(&eventId))
        return;
    if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_STOPPED)
    {
        sLastDepartedLocation = 0;
        QL_StartRecordingAction(eventId);
    }
    UpdateRepeatEventCounter(eventId);
    gQuestLogRecordingPointer = sRecordEventFuncs[eventId](gQuestLogRecordingPointer, &sDeferredEvent[1]);
    QL_RecordWait(1);
    ResetDeferredLinkEvent();
    QL_FinishRecordingScene();
}

u16 QuestLog_StartRecordingInputsAfterDeferredEvent(void)
{
    TraceFieldCall("QuestLog_StartRecordingInputsAfterDeferredEvent");
    u16 eventId;
    if (!TakeDeferredEvent(&eventId))
        return 0;
    sLastDepartedLocation = 0;
    QL_StartRecordingAction(eventId);
    gQuestLogRecordingPointer = sRecordEventFuncs[eventId](gQuestLogRecordingPointer, &sDeferredEvent[1]);
    ResetDeferredLinkEvent();
    return 0;
}

// --- Arrivals and places ---

void QuestLog_RecordEnteredMap(u16 worldMapFlag)
{
    TraceFieldCall("QuestLog_RecordEnteredMap");
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return;
    for (u16 flag : sWorldMapFlags)
    {
        if (flag == worldMapFlag)
        {
            if (!FlagGet(worldMapFlag))
                sNewlyEnteredMap = TRUE;
            break;
        }
    }
}

void SetQuestLogEvent_Arrived(void)
{
    TraceFieldCall("SetQuestLogEvent_Arrived");
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST || !sNewlyEnteredMap)
        return;
    sStepRecordingMode = 0;
    if (!InQuestLogDisabledLocation())
    {
        u16 mapSec = gMapHeader.regionMapSectionId;
        SetQuestLogEventCore(QL_EVENT_ARRIVED, &mapSec);
    }
    sNewlyEnteredMap = FALSE;
}

bool8 QuestLog_ShouldEndSceneOnMapChange(void)
{
    TraceFieldCall("QuestLog_ShouldEndSceneOnMapChange");
    if (!InQuestLogDisabledLocation())
        return FALSE;
    if (gQuestLogState == QL_STATE_PLAYBACK)
        return TRUE;
    if (gQuestLogState == QL_STATE_RECORDING)
        QuestLog_CutRecording();
    return FALSE;
}

void SetQLPlayedTheSlots(void)
{
    sPlayedTheSlots = TRUE;
}

void QL_EnableRecordingSteps(void)
{
    sStepRecordingMode = 0;
}

void QL_ResetEventStates(void)
{
    sNewlyEnteredMap = FALSE;
    sLastDepartedLocation = 0;
    sPlayedTheSlots = FALSE;
}

// --- Reading commands back ---

u16 QL_EventCommandBytes(const u16 *cmd)
{
    if (!QL_FitsInScene(cmd, 4))
        return 0;
    u16 id = cmd[0] & QL_CMD_ID_MASK;
    if (!IsEventId(id))
        return 0;
    u16 repeats = cmd[0] >> QL_CMD_REPEAT_SHIFT;
    if (id == QL_EVENT_DEFEATED_CHAMPION)
        repeats = 0;
    else if (repeats > 4)
        return 0;   // never written: a damaged command
    u16 bytes = (u16)(sQuestLogEventCmdSizes[id] + PayloadBytes(id) * repeats);
    return QL_FitsInScene(cmd, bytes) ? bytes : 0;
}

u16 *QL_SkipCommand(u16 *cursor, u16 **eventData)
{
    u16 bytes = QL_EventCommandBytes(cursor);
    if (bytes == 0)
        return nullptr;
    *eventData = cursor;
    return cursor + bytes / 2;
}

void QL_UpdateLastDepartedLocation(const u16 *cmd)
{
    if (QL_EventCommandBytes(cmd) != 0 && (cmd[0] & QL_CMD_ID_MASK) == QL_EVENT_DEPARTED)
        sLastDepartedLocation = (u8)(reinterpret_cast<const u8 *>(cmd)[5] + 1);
    else
        sLastDepartedLocation = 0;
}

// --- Descriptions ---

// Copies a text into a buffer of `size` bytes, always ended.
template <size_t N>
static void CopyText(u8 (&dest)[N], const u8 *src)
{
    StringCopyN(dest, src, (u8)(N - 1));
    dest[N - 1] = EOS;
}

static bool8 QuestLog_GetSpeciesName(u8 *dest, u16 species)
{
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

static const u8 *LoadPayload(u16 eventId, const u16 *cursor)
{
    u16 counter = eventId == QL_EVENT_DEFEATED_CHAMPION ? 0 : gQuestLogRepeatEventTracker.counter;
    return reinterpret_cast<const u8 *>(cursor) + 4 + PayloadBytes(eventId) * counter;
}

static bool8 LoadEvent_SwitchedPartyOrder(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_SWITCHED_PARTY_ORDER, cursor);
    if (!QuestLog_GetSpeciesName(gStringVar1, Get16(p)) || !QuestLog_GetSpeciesName(gStringVar2, Get16(p + 2)))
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
    u16 itemId = Get16(p), species = Get16(p + 2), param = Get16(p + 4);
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
        if (param == 0xFFFF)
        {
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
    const u8 *p = LoadPayload(eventId, cursor);
    u8 *itemDest = itemFirst ? gStringVar1 : gStringVar2;
    u8 *speciesDest = itemFirst ? gStringVar2 : gStringVar1;
    if (!ItemName(itemDest, Get16(p)) || !QuestLog_GetSpeciesName(speciesDest, Get16(p + 2)))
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
    if (!QuestLog_GetSpeciesName(gStringVar1, Get16(p + 4)) || !ItemName(gStringVar2, Get16(p)) ||
        !ItemName(gStringVar3, Get16(p + 2)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_SwappedHeldItemsOnCritter);
    return TRUE;
}

static bool8 LoadEvent_SwappedHeldItemFromPC(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_SWAPPED_HELD_ITEM_PC, cursor);
    if (!ItemName(gStringVar1, Get16(p + 2)) || !QuestLog_GetSpeciesName(gStringVar2, Get16(p + 4)) ||
        !ItemName(gStringVar3, Get16(p)))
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
    std::memset(dest, EOS, 10);
    std::memcpy(dest, name, 7);
    if (dest[0] != EXT_CTRL_CODE_BEGIN || dest[1] != 0x15)
        return;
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
    TranslateLinkPartnersName(gStringVar1, p + 4);
    if (!QuestLog_GetSpeciesName(gStringVar2, Get16(p + 2)) || !QuestLog_GetSpeciesName(gStringVar3, Get16(p)))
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
    if (p[0] > 2)
        return FALSE;
    TranslateLinkPartnersName(sNames[0], p + 1);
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

static bool8 LoadBoxEvent(u16 eventId, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    DynamicPlaceholderTextUtil_Reset();
    switch (eventId)
    {
    case QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES:
        if (!BoxName(0, p[4]) || !Species(1, Get16(p)) || !BoxName(2, p[5]) || !Species(3, Get16(p + 2)))
            return FALSE;
        Expand(gText_QuestLog_SwitchedCrittersBetweenBoxes);
        return TRUE;
    case QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX:
    case QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER:
        if (!BoxName(0, p[4]) || !Species(1, Get16(p)) || !Species(2, Get16(p + 2)))
            return FALSE;
        Expand(eventId == QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX ? gText_QuestLog_SwitchedCrittersWithinBox
                                                                : gText_QuestLog_SwitchedPartyCritterForPCCritter);
        return TRUE;
    case QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES:
        if (!BoxName(0, p[2]) || !Species(1, Get16(p)) || !BoxName(2, p[3]))
            return FALSE;
        Expand(gText_QuestLog_MovedCritterToNewBox);
        return TRUE;
    case QL_EVENT_DEPOSITED_CRITTER_PC:
        if (!Species(0, Get16(p)) || !BoxName(1, p[2]))
            return FALSE;
        Expand(gText_QuestLog_DepositedCritterInPC);
        return TRUE;
    case QL_EVENT_SWITCHED_MULTIPLE_CRITTERS:
        if (!BoxName(0, p[0]))
            return FALSE;
        if (p[0] == p[1])
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, gText_QuestLog_ADifferentSpot);
        else if (!BoxName(1, p[1]))
            return FALSE;
        Expand(gText_QuestLog_SwitchedMultipleCritters);
        return TRUE;
    default:   // 24, 25: box, species
        if (!BoxName(0, p[2]) || !Species(1, Get16(p)))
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
    if (!ItemName(gStringVar1, Get16(p)))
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
    if (rivalClassesUseRival && (trainerClass == TRAINER_CLASS_RIVAL_EARLY || trainerClass == TRAINER_CLASS_RIVAL_LATE ||
                                 trainerClass == TRAINER_CLASS_CHAMPION))
    {
        StringCopyN(dest, GetExpandedPlaceholder(PLACEHOLDER_ID_RIVAL), 31);
        dest[31] = EOS;
        return TRUE;
    }
    std::memcpy(dest, gTrainers[trainerId].trainerName, TRAINER_NAME_LENGTH);
    dest[TRAINER_NAME_LENGTH] = EOS;
    return TRUE;
}

static bool8 LoadTrainer(u16 eventId, const u16 *cursor)
{
    const u8 *p = LoadPayload(eventId, cursor);
    u16 speciesOpponent = Get16(p), speciesPlayer = Get16(p + 2), trainerId = Get16(p + 4);
    u8 mapSec = p[6], hpFractionId = p[7];
    if (hpFractionId > 2)
        return FALSE;
    DynamicPlaceholderTextUtil_Reset();
    u8 slot = 0;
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
    u8 defeated = p[4], caught = p[5];
    DynamicPlaceholderTextUtil_Reset();
    if (!MapName(sNames[0], p[6]))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sNames[0]);
    if (defeated != 0 && !Species(1, Get16(p)))
        return FALSE;
    ConvertIntToDecimalStringN(sNames[2], defeated, STR_CONV_MODE_LEFT_ALIGN, 3);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(2, sNames[2]);
    if (caught != 0 && !Species(3, Get16(p + 2)))
        return FALSE;
    ConvertIntToDecimalStringN(sNames[4], caught, STR_CONV_MODE_LEFT_ALIGN, 3);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(4, sNames[4]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(5, gSaveBlock2Ptr->playerName);
    const u8 *text;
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
        if (!Species(1, Get16(p)) || !Species(3, Get16(p + 2)))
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
    CopyText(gStringVar2, &sLocationNameTexts[locationId * QL_LOCATION_NAME_CAPACITY]);
    u8 t = sLocationToDepartedTextId[locationId];
    if (t >= QL_DEPARTED_TEXT_COUNT)
        return FALSE;
    const u8 *text = sDepartedLocationTexts[t];
    if (t == DEPARTED_TEXT_GYM)
    {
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
    if (fieldMove >= QL_FIELD_MOVE_COUNT || !QuestLog_GetSpeciesName(gStringVar1, Get16(p)))
        return FALSE;
    if (mapSec != 0xFF && !MapName(gStringVar2, mapSec))
        return FALSE;
    if (fieldMove == FIELD_MOVE_TELEPORT)
        CopyText(gStringVar3, mapSec == MAPSEC_HOME_TOWN ? gText_QuestLog_Home : gText_CritterCenter);
    StringExpandPlaceholders(gStringVar4, sUsedFieldMoveTexts[fieldMove]);
    return TRUE;
}

static bool8 LoadEvent_BoughtItem(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_BOUGHT_ITEM, cursor);
    u16 quantity = Get16(p + 2);
    u32 money = ((u32)Get16(p + 4) << 16) | Get16(p + 6);
    DynamicPlaceholderTextUtil_Reset();
    if (!MapName(sNames[0], p[8]) || !ItemName(sNames[1], Get16(p)))
        return FALSE;
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, sNames[0]);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, sNames[1]);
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
    u16 quantity = Get16(p + 2);
    u32 money = ((u32)Get16(p + 4) << 16) | Get16(p + 6);
    DynamicPlaceholderTextUtil_Reset();
    if (p[9] == 0)
    {
        if (!MapName(sNames[1], p[8]) || !ItemName(sNames[2], Get16(p)))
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
            ConvertIntToDecimalStringN(sNames[4], quantity, STR_CONV_MODE_LEFT_ALIGN, 3);
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(4, sNames[4]);
            DynamicPlaceholderTextUtil_ExpandPlaceholders(sNames[3], gText_QuestLog_Num);
            sNames[3][sizeof(sNames[3]) - 1] = EOS;
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(3, sNames[3]);
        }
        Expand(gText_QuestLog_SoldNumOfItem);
        return TRUE;
    }
    if (!MapName(sNames[0], p[8]) || !ItemName(sNames[1], Get16(p)))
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
    if (!MapName(gStringVar1, p[2]) || !ItemName(gStringVar2, Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_ObtainedItemInLocation);
    return TRUE;
}

static bool8 LoadEvent_ArrivedInLocation(const u16 *cursor)
{
    const u8 *p = LoadPayload(QL_EVENT_ARRIVED, cursor);
    if (!MapName(gStringVar1, Get16(p)))
        return FALSE;
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_ArrivedInLocation);
    return TRUE;
}

typedef bool8 (*LoadEventFunc)(const u16 *cursor);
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
    if (sLoadEventFuncs[eventId] == nullptr || !sLoadEventFuncs[eventId](cursor))
        gStringVar4[0] = EOS;
}

bool8 QL_LoadEvent(const u16 *cursor)
{
    if (cursor == nullptr || QL_EventCommandBytes(cursor) == 0 || gQuestLogCurActionIdx < cursor[1])
        return FALSE;
    u16 eventId = cursor[0] & QL_CMD_ID_MASK;
    u8 repeats = (u8)(cursor[0] >> QL_CMD_REPEAT_SHIFT);
    if (eventId == QL_EVENT_DEFEATED_CHAMPION && repeats > 2)
        repeats = 2;
    gQuestLogRepeatEventTracker = {(u8)eventId, 0, 0};
    RunLoadFunc(eventId, cursor);
    gQuestLogRepeatEventTracker = {(u8)eventId, repeats, (u16)(repeats != 0 ? 1 : 0)};
    return TRUE;
}

bool8 QL_TryRepeatEvent(const u16 *cursor)
{
    if (gQuestLogRepeatEventTracker.counter == 0)
        return FALSE;
    if (cursor == nullptr || QL_EventCommandBytes(cursor) == 0 ||
        (cursor[0] & QL_CMD_ID_MASK) != gQuestLogRepeatEventTracker.id)
    {
        gQuestLogRepeatEventTracker = {};
        return FALSE;
    }
    RunLoadFunc(gQuestLogRepeatEventTracker.id, cursor);
    gQuestLogRepeatEventTracker.counter++;
    if (gQuestLogRepeatEventTracker.counter > gQuestLogRepeatEventTracker.numRepeats)
        gQuestLogRepeatEventTracker = {};
    return TRUE;
}
