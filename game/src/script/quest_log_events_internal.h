// What the quest log's event modules share: the headers they read, the
// stream's byte helpers, the step-recording mode and last departure the
// filters and recorders keep, and the table of event recorders.
#pragma once
#include <cstring>

#include "script/quest_log_events.h"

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

#define FIELD_MOVE_TELEPORT 7
#define FIELD_MOVE_DIG 8

// Set by a recorder: 1 its event ends the scene; 2 it does, and the departure
// reported next is not recorded (the player left by a warp of their own).
extern u8 sStepRecordingMode;
// The location id + 1 of the last departure recorded, 0 after any other event.
extern u8 sLastDepartedLocation;

// Little-endian words of the stream's byte-aligned payloads.
void QL_Put16(u8 *p, u16 v);
u16 QL_Get16(const u8 *p);
// Bytes of one payload of an event command (its size less the header).
u16 QL_PayloadBytes(u16 eventId);

// Counts a wild battle into the scene's one wild-battle record at `record`.
u16 *RecordEvent_DefeatedWildCritter(u16 *record, const u16 *data);
// The recorder of each event id (null: the id records nothing); each answers
// the address after its command, or null when it does not fit.
typedef u16 *(*RecordEventFunc)(u16 *cursor, const u16 *data);
extern const RecordEventFunc sRecordEventFuncs[QL_EVENT_COUNT];
