// Ground effects of object steps: collecting the flags at the begin and the
// end of a step and starting the effects they call for, for 16 objects
// stepping to and fro on the ground world's mixed cells (grass, puddles,
// water, sand, flowing water, bridge, seaweed, hot springs); one iteration
// is one object's step.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_ground_effects.h"
#include "gfx/sprite.h"
#include "field_effect_watch.h"
#include "ground_world.h"
#include "system/save_blocks.h"

namespace {

using namespace ground_world;

// The 16 objects' home columns on the row: each steps between its column
// and the next one east.
constexpr s16 kHomes[OBJECT_EVENTS_COUNT] = {kPlainX, kGrassX, kGrassX + 1, kPuddleX, kPuddleX + 1, kWaterX,
                                             kSandX, kSandX + 1, kShallowX, kShallowX + 1, kBridgeX, kHighX,
                                             kZeroX, kSeaweedX, kSpringsX, kIceX};

void Enter()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallGroundWorld();
    object_world::EnterMapA();
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
        SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, (u8)(100 + i), kHomes[i], kRow, 3);
    field_effect_watch::Watch();
}

void BM_GroundEffectsPerObjectStep(benchmark::State &state)
{
    Enter();
    u32 step = 0;
    u32 started = 0;
    for (auto _ : state)
    {
        u8 i = (u8)(step % OBJECT_EVENTS_COUNT);
        ObjectEvent *o = &gObjectEvents[i];
        Sprite *sprite = &gSprites[o->spriteId];
        s16 to = o->currentCoords.x == kHomes[i] ? (s16)(kHomes[i] + 1) : kHomes[i];
        ShiftObjectEventCoords(o, to, kRow);
        o->triggerGroundEffectsOnMove = TRUE;
        o->disableCoveringGroundEffects = (step / OBJECT_EVENTS_COUNT) % 8 == 7;   // now and then a jump
        DoGroundEffects_OnBeginStep(o, sprite);
        ShiftStillObjectEventCoords(o);
        o->triggerGroundEffectsOnStop = TRUE;
        o->landingJump = (step / OBJECT_EVENTS_COUNT) % 8 == 7;
        DoGroundEffects_OnFinishStep(o, sprite);
        if (++step % 64 == 0)
        {
            started += (u32)field_effect_watch::Starts().size();
            field_effect_watch::Forget();
        }
        benchmark::DoNotOptimize(sprite->subpriority);
    }
    if (step >= 256 && started == 0)
        state.SkipWithError("no ground effect started");
}
BENCHMARK(BM_GroundEffectsPerObjectStep);

}   // namespace

BENCHMARK_MAIN();
