// Object effect sprites: one frame of the effect callbacks for 16 objects
// standing in tall grass, each with a shadow (the grass runs its
// subpriority scan over the 16 objects); and the tall-grass look-up over a
// full pool of 64 sprites.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_ground_effects.h"
#include "gfx/sprite.h"
#include "ground_world.h"
#include "overworld/fieldmap.h"
#include "system/save_blocks.h"

namespace {

using namespace ground_world;

constexpr s16 kGrassRow = kRow + 3;

void Enter()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallGroundWorld();
    object_world::EnterMapA();
    FieldEffectActiveListClear();
    u16 grass = (u16)MapGridGetMetatileIdAt(kGrassX, kRow);
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        s16 x = (s16)(kPlainX + i);
        MapGridSetMetatileIdAt(x, kGrassRow, grass);
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, (u8)(100 + i), x, kGrassRow, 3);
        if (slot >= OBJECT_EVENTS_COUNT)
            continue;
        ObjectEvent &o = gObjectEvents[slot];
        o.hasShadow = TRUE;
        memset(gFieldEffectArguments, 0, sizeof(gFieldEffectArguments));
        gFieldEffectArguments[0] = o.localId;
        gFieldEffectArguments[1] = o.mapNum;
        gFieldEffectArguments[2] = o.mapGroup;
        FieldEffectStart(FLDEFF_SHADOW);
        gFieldEffectArguments[0] = (u32)x;
        gFieldEffectArguments[1] = (u32)kGrassRow;
        gFieldEffectArguments[2] = 3;
        gFieldEffectArguments[3] = 2;
        gFieldEffectArguments[4] = (u32)(o.localId << 8 | o.mapNum);
        gFieldEffectArguments[5] = o.mapGroup;
        gFieldEffectArguments[7] = 1;
        FieldEffectStart(FLDEFF_TALL_GRASS);
    }
}

// One frame of every effect sprite's callback (the objects' own sprites
// are left still).
void BM_EffectCallbacksPerFrame(benchmark::State &state)
{
    Enter();
    for (auto _ : state)
    {
        for (u8 i = 0; i < MAX_SPRITES; i++)
        {
            Sprite &s = gSprites[i];
            if (s.inUse && (s.callback == UpdateTallGrassFieldEffect || s.callback == UpdateShadowFieldEffect))
                s.callback(&s);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EffectCallbacksPerFrame)->Unit(benchmark::kMicrosecond);

// The look-up of a grass sprite that is not there, over 64 sprites in use.
void BM_FindTallGrassOverFullPool(benchmark::State &state)
{
    Enter();
    while (CreateInvisibleSprite(SpriteCallbackDummy) != MAX_SPRITES)
    {
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FindTallGrassFieldEffectSpriteId(200, 1, 1, 0, 0));
}
BENCHMARK(BM_FindTallGrassOverFullPool)->Unit(benchmark::kNanosecond);

}   // namespace

BENCHMARK_MAIN();
