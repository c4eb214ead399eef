// What the object events' array and templates (event_objects.cpp) and their
// sprites (event_objects_sprites.cpp) share: the headers they read and the
// small look-ups both use.
#pragma once

#include "field/event_objects.h"

#include <cstring>

#include "field/effect_sprites.h"
#include "field/field_effect.h"
#include "field/movement_types.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "gfx/palette.h"
#include "overworld/cable_club.h"
#include "overworld/field_camera.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_bytes.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "travel.h"

// The current map's stored templates and how many of them count (at most
// the 64 SaveBlock1 holds).
static inline ObjectEventTemplate *CurrentMapTemplates(u8 *count)
{
    const MapEvents *events = PcMapEventsOf(&gMapHeader);
    u8 n = events != nullptr ? events->objectEventCount : 0;
    *count = n < OBJECT_EVENT_TEMPLATES_COUNT ? n : OBJECT_EVENT_TEMPLATES_COUNT;
    return gSaveBlock1Ptr->objectEventTemplates;
}
