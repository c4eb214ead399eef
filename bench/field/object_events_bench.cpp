// Object events in a field frame: AnimateSprites with 16 objects walking
// and wandering on the test world, the camera stepping a column every 16
// frames so that objects leave and spawn at the window's edge.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field_world.h"
#include "gfx/sprite.h"
#include "object_world.h"
#include "overworld/field_camera.h"
#include "system/save_blocks.h"

namespace {

using namespace object_world;

// Map A with its templates spawned and special boys up to 16 objects.
void Enter()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallObjectWorld();
    EnterMapA();
    TrySpawnObjectEvents(0, 0);
    for (u8 i = 0; GetFirstInactiveObjectEventId() != OBJECT_EVENT_NONE; i++)
        SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, (u8)(100 + i), (s16)(9 + 2 * (i % 6)),
                                             (s16)(9 + 2 * (i / 6)), 3);
}

// Walkers go round a square; wanderers pick a direction from a small
// generator and walk when nothing blocks it.
void GiveSteps(u32 frame, u32 *seed)
{
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        ObjectEvent *o = &gObjectEvents[i];
        if (!o->active || o->spriteId >= MAX_SPRITES || ObjectEventClearHeldMovementIfFinished(o) == 0)
            continue;
        u8 direction;
        if (i % 2 == 0)
        {
            direction = (u8)(DIR_SOUTH + (frame / 32 + i) % 4);
        }
        else
        {
            *seed = *seed * 1103515245 + 12345;
            direction = (u8)(DIR_SOUTH + (*seed >> 16) % 4);
            if (GetCollisionInDirection(o, direction) != COLLISION_NONE)
                direction = DIR_NONE;
        }
        if (direction != DIR_NONE)
            ObjectEventSetHeldMovement(o, GetWalkNormalMovementAction(direction));
    }
}

void BM_AnimateSpritesWithObjects(benchmark::State &state)
{
    Enter();
    u32 frame = 0;
    u32 seed = 1;
    s16 cameraStep = -1;
    u32 removals = 0;
    for (auto _ : state)
    {
        GiveSteps(frame, &seed);
        AnimateSprites();
        if (++frame % 16 == 0)
        {
            gSaveBlock1Ptr->pos.x = (s16)(gSaveBlock1Ptr->pos.x + cameraStep);
            u8 before = GetFirstInactiveObjectEventId();
            UpdateObjectEventsForCameraUpdate(cameraStep, 0);
            removals += GetFirstInactiveObjectEventId() != before;
            cameraStep = (s16)-cameraStep;
        }
        benchmark::DoNotOptimize(gSprites[0].x);
    }
    u32 active = 0;
    for (const ObjectEvent &o : gObjectEvents)
        active += o.active;
    if (active < OBJECT_EVENTS_COUNT - 1)
        state.SkipWithError("objects went missing");
    if (frame >= 32 && removals == 0)
        state.SkipWithError("no object left or came back with the camera");
}
BENCHMARK(BM_AnimateSpritesWithObjects)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
