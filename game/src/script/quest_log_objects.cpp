// The quest log's object snapshot: the 16 live object events saved into a
// scene when it starts and rebuilt from it when the scene plays back.
#include "script/quest_log.h"

#include <cstring>

#include "field/event_objects.h"
#include "overworld/fieldmap.h"
#include "system/save_blocks.h"

// The flag bits of the first word, lowest first.
#define QLOBJ_FACING_SHIFT 17
// The facing nibble sits in bits 17 to 20, directly above the 17 single-bit flags. Bits 21 to 23
// are left at zero, since the current elevation starts at bit 24.
#define QLOBJ_CUR_ELEVATION_SHIFT 24
#define QLOBJ_PREV_ELEVATION_SHIFT 28

// The position of each entry in the array is its bit number in the stored word, and UnpackFlags
// reads the same numbers back, so a flag moved here must move there too. An object with only
// active set and facing direction 2 packs to 1 | (2 << 17), which is 0x00040001.
static u32 PackFlags(const ObjectEvent *o)
{
    const u8 bits[17] = {
        o->active,
        o->triggerGroundEffectsOnStop,
        o->disableCoveringGroundEffects,
        o->landingJump,
        o->frozen,
        o->facingDirectionLocked,
        o->disableAnim,
        o->enableAnim,
        o->inanimate,
        o->invisible,
        o->offScreen,
        o->trackedByCamera,
        o->isPlayer,
        o->spriteAnimPausedBackup,
        o->spriteAffineAnimPausedBackup,
        o->disableJumpLandingGroundEffect,
        o->fixedPriority,
    };
    u32 word = 0;
    for (u32 i = 0; i < 17; i++)
        word |= (u32)(bits[i] & 1) << i;
    // The 0xF masks keep a value above 15 from running into the field beside it.
    word |= (u32)(o->facingDirection & 0xF) << QLOBJ_FACING_SHIFT;
    word |= (u32)(o->currentElevation & 0xF) << QLOBJ_CUR_ELEVATION_SHIFT;
    word |= (u32)(o->previousElevation & 0xF) << QLOBJ_PREV_ELEVATION_SHIFT;
    return word;
}

// Fills in only the fields the packed word holds; QL_LoadObjects has cleared the rest of the
// object before this runs.
static void UnpackFlags(u32 w, ObjectEvent *o)
{
    o->active = w & 1;
    o->triggerGroundEffectsOnStop = (w >> 1) & 1;
    o->disableCoveringGroundEffects = (w >> 2) & 1;
    o->landingJump = (w >> 3) & 1;
    o->frozen = (w >> 4) & 1;
    o->facingDirectionLocked = (w >> 5) & 1;
    o->disableAnim = (w >> 6) & 1;
    o->enableAnim = (w >> 7) & 1;
    o->inanimate = (w >> 8) & 1;
    o->invisible = (w >> 9) & 1;
    o->offScreen = (w >> 10) & 1;
    o->trackedByCamera = (w >> 11) & 1;
    o->isPlayer = (w >> 12) & 1;
    o->spriteAnimPausedBackup = (w >> 13) & 1;
    o->spriteAffineAnimPausedBackup = (w >> 14) & 1;
    o->disableJumpLandingGroundEffect = (w >> 15) & 1;
    o->fixedPriority = (w >> 16) & 1;
    o->facingDirection = (w >> QLOBJ_FACING_SHIFT) & 0xF;
    o->currentElevation = (w >> QLOBJ_CUR_ELEVATION_SHIFT) & 0xF;
    o->previousElevation = (w >> QLOBJ_PREV_ELEVATION_SHIFT) & 0xF;
}

// Each entry takes 18 bytes, written one by one in a fixed order, so the stored form does not
// depend on the layout of ObjectEvent. Inactive slots are saved as well, which keeps each object
// at the same index on loading.
void QL_RecordObjects(QuestLogScene *scene)
{
    for (u32 i = 0; i < OBJECT_EVENTS_COUNT && i < 16; i++)
    {
        const ObjectEvent *o = &gObjectEvents[i];
        u8 *r = scene->objectEvents[i];
        u32 w = PackFlags(o);
        r[0] = (u8)w, r[1] = (u8)(w >> 8), r[2] = (u8)(w >> 16), r[3] = (u8)(w >> 24);
        r[4] = o->graphicsId;
        r[5] = o->movementType;
        r[6] = o->trainerType;
        r[7] = o->localId;
        r[8] = o->mapNum;
        r[9] = o->mapGroup;
        // Coordinates are stored low byte first, and the sign survives the round trip: -2 is
        // written as FE FF, read back as 0xFFFE and cast to s16, giving -2 again.
        r[10] = (u8)o->currentCoords.x, r[11] = (u8)((u16)o->currentCoords.x >> 8);
        r[12] = (u8)o->currentCoords.y, r[13] = (u8)((u16)o->currentCoords.y >> 8);
        r[14] = o->trainerRange_berryTreeId;
        r[15] = o->previousMetatileBehavior;
        r[16] = o->directionSequenceIndex;
        r[17] = o->playerCopyableMovement;
    }
}

// Fields without a byte in the snapshot are rebuilt from other sources: the start position and
// movement range from the map's templates, the current metatile behavior from the map grid, and
// the previous position by a search of the tiles around the object. The grid must therefore
// already describe the scene's map.
void QL_LoadObjects(QuestLogScene *scene, ObjectEventTemplate *templates)
{
    std::memset(gObjectEvents, 0, sizeof(ObjectEvent) * OBJECT_EVENTS_COUNT);
    for (u32 i = 0; i < OBJECT_EVENTS_COUNT && i < 16; i++)
    {
        ObjectEvent *o = &gObjectEvents[i];
        const u8 *r = scene->objectEvents[i];
        UnpackFlags((u32)r[0] | ((u32)r[1] << 8) | ((u32)r[2] << 16) | ((u32)r[3] << 24), o);
        o->graphicsId = r[4];
        o->movementType = r[5];
        o->trainerType = r[6];
        o->localId = r[7];
        o->mapNum = r[8];
        o->mapGroup = r[9];
        o->currentCoords.x = (s16)(r[10] | (r[11] << 8));
        o->currentCoords.y = (s16)(r[12] | (r[13] << 8));
        o->trainerRange_berryTreeId = r[14];
        o->previousMetatileBehavior = r[15];
        o->directionSequenceIndex = r[16];
        o->playerCopyableMovement = r[17];

        // Templates are matched by local id. The search runs to the end, so the last match counts,
        // and an object without a match keeps a zero start position and range.
        for (u32 t = 0; t < OBJECT_EVENT_TEMPLATES_COUNT; t++)
        {
            if (templates[t].localId != o->localId)
                continue;
            // Object coordinates are 7 greater than template coordinates on both axes: a template
            // at x 3 gives an object x of 10.
            o->initialCoords.x = (s16)(templates[t].x + 7);
            o->initialCoords.y = (s16)(templates[t].y + 7);
            // One byte holds both ranges, x in the low nibble and y in the high one: 0x21 gives
            // rangeX 1 and rangeY 2.
            o->rangeX = templates[t].objUnion[2] & 0xF;
            o->rangeY = templates[t].objUnion[2] >> 4;
        }

        s16 x = o->currentCoords.x, y = o->currentCoords.y;
        o->currentMetatileBehavior = (u8)MapGridGetMetatileBehaviorAt(x, y);
        // The previous position is not stored, only the behavior of the tile there. When that
        // equals the behavior underfoot, the object is taken to have been standing still.
        if (o->currentMetatileBehavior == o->previousMetatileBehavior)
        {
            o->previousCoords = o->currentCoords;
            continue;
        }
        static const s8 sNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        // Looks left, right, up and then down for a tile with the remembered behavior, and takes
        // the first that fits. With no match the previous position stays at the zero set by the
        // memset.
        for (const auto &d : sNeighbours)
        {
            if (MapGridGetMetatileBehaviorAt((s16)(x + d[0]), (s16)(y + d[1])) == o->previousMetatileBehavior)
            {
                o->previousCoords.x = (s16)(x + d[0]);
                o->previousCoords.y = (s16)(y + d[1]);
                break;
            }
        }
    }
    // Runs after the loop so that the save block's copy also receives the derived fields.
    std::memcpy(gSaveBlock1Ptr->objectEvents, gObjectEvents, sizeof(gSaveBlock1Ptr->objectEvents));
}
