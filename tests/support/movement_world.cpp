// The ground world with stated movement type data, objects spawned from
// templates of any type, the player object and frames of the sprite system.
#include "movement_world.h"

#include <cstring>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/movement_types.h"
#include "gfx/sprite.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"

namespace movement_world {

// Fills the game's movement type tables with predictable values and puts objects and a player on
// map A. The two functions at the top compute a facing and a ranged flag from a type id, and the
// install step writes them for each type. Install first, then enter the map, then spawn: entering
// clears the avatar record that SpawnPlayer fills. After that, RunFrames advances the sprites.
u8 InitialFacing(u8 t)
{
    // First ids of the groups of four; type 27 lies in the group from 25, so it gets 1 + (27 - 25)
    // = 3, left.
    static const u8 kGroupStarts[] = {7, 25, 53, 59, 64, 68, 72};
    for (u8 start : kGroupStarts)
        if (t >= start && t < start + 4)
            return (u8)(1 + (t - start));
    if (t == 3 || t == 4)
        return (u8)(t - 2);
    // Same arithmetic as for 3 and 4, now giving 5 -> 3 (left) and 6 -> 4 (right).
    if (t == 5 || t == 6)
        return (u8)(t - 2);
    return 1;
}

bool IsRanged(u8 t)
{
    return (t >= 2 && t <= 6) || (t >= 25 && t <= 56) || (t >= 59 && t <= 62) || t == 80;
}

void InstallMovementWorld()
{
    ground_world::InstallGroundWorld();
    memcpy(gMovementDelaysShort, kShortDelays, sizeof(kShortDelays));
    memcpy(gMovementDelaysMedium, kMediumDelays, sizeof(kMediumDelays));
    memcpy(gStandardDirections, kStandardDirections, sizeof(kStandardDirections));
    for (u32 t = 0; t < MOVEMENT_TYPES_COUNT; t++)
    {
        gInitialMovementTypeFacingDirections[t] = InitialFacing((u8)t);
        gRangedMovementTypes[t] = IsRanged((u8)t);
    }
}

void EnterMovementMap()
{
    object_world::EnterMapA();
    memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
    // Zero would name the first object as the player, so the slot is set one past the last valid
    // index.
    gPlayerAvatar.objectEventId = OBJECT_EVENTS_COUNT;
}

u8 SpawnMover(const Mover &m)
{
    ObjectEventTemplate t{};
    t.localId = m.localId;
    t.graphicsId = OBJ_EVENT_GFX_LITTLE_BOY;
    t.kind = OBJ_KIND_NORMAL;
    // Movers are stated in grid coordinates, which include the map border; templates count from
    // the map's own corner.
    t.x = (s16)(m.x - MAP_OFFSET);
    t.y = (s16)(m.y - MAP_OFFSET);
    t.objUnion[0] = (u8)field_world::kElevation;
    t.objUnion[1] = m.movementType;
    // Both ranges share a byte, x in the low four bits and y in the high four: ranges 2 and 3 give
    // 0x32. A range above 15 loses its upper bits.
    t.objUnion[2] = (u8)((m.rangeX & 0xF) | (m.rangeY & 0xF) << 4);
    t.objUnion[4] = m.trainerType;
    t.objUnion[6] = m.sight;
    return SpawnSpecialObjectEvent(&t);
}

ObjectEvent &SpawnPlayer(s16 x, s16 y)
{
    u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_RED_NORMAL, MOVEMENT_TYPE_PLAYER, kPlayerLocalId, x,
                                                   y, (u8)field_world::kElevation);
    if (slot >= OBJECT_EVENTS_COUNT)
        slot = 0;
    gPlayerAvatar.objectEventId = slot;
    gPlayerAvatar.spriteId = gObjectEvents[slot].spriteId;
    return gObjectEvents[slot];
}

void RunFrames(int frames)
{
    for (int i = 0; i < frames; i++)
        AnimateSprites();
}

}   // namespace movement_world
