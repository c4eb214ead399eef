// Movement types driving 16 objects on the movement world: the player and
// 15 objects of mixed types (wanderers, lookers, a rotator, back and forth,
// walking loops, copiers, in-place, disguise and buried) run through the
// per-frame driver; one iteration is one frame of all their sprites, and the
// world is entered afresh every 600 frames.
#include <benchmark/benchmark.h>

#include <cstring>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/movement_types.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "movement_world.h"
#include "overworld/player_avatar.h"
#include "system/random.h"
#include "system/save_blocks.h"

namespace {

using namespace movement_world;

constexpr int kFramesPerRun = 600;

struct Placed
{
    u8 type;
    s16 x, y;
};
// Grid positions on open ground, each with a range of 2 around it.
constexpr Placed kMovers[15] = {
    {2, 10, 13},
    {80, 15, 13},
    {3, 20, 13},
    {5, 24, 13},
    {1, 10, 18},
    {19, 13, 18},
    {24, 16, 18},
    {25, 19, 18},
    {29, 22, 18},
    {44, 10, 21},
    {53, 14, 21},
    {59, 18, 21},
    {64, 21, 21},
    {57, 24, 21},
    {63, 25, 16},
};

ObjectEvent *gPlayer;

void Enter()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallMovementWorld();
    EnterMovementMap();
    SeedRng(7);
    gPlayer = &SpawnPlayer(17, 15);
    for (u8 i = 0; i < 15; i++)
        SpawnMover({(u8)(i + 1), kMovers[i].type, kMovers[i].x, kMovers[i].y, 2, 2, 1, 3});
}

// The player's part: every 16 frames it turns to a new direction and runs
// now and then, so copiers copy and trainers turn.
void DrivePlayer(int frame)
{
    if (frame % 16 == 0)
    {
        u8 direction = (u8)(1 + (frame / 16) % 4);
        gPlayer->movementActionId = GetWalkNormalMovementAction(direction);
        gPlayer->movementDirection = direction;
        gPlayer->playerCopyableMovement = (u8)(1 + (frame / 16) % 8);
        gPlayerAvatar.tileTransitionState = T_TILE_TRANSITION;
        gPlayerAvatar.flags = (frame / 64) % 2 ? PLAYER_AVATAR_FLAG_DASH : 0;
    }
    else if (frame % 16 == 15)
    {
        gPlayer->movementActionId = MOVEMENT_ACTION_NONE;
        gPlayerAvatar.tileTransitionState = T_TILE_CENTER;
    }
}

void BM_MovementTypesPerFrame(benchmark::State &state)
{
    int frame = 0;
    u32 moved = 0;
    Enter();
    for (auto _ : state)
    {
        if (frame == kFramesPerRun)
        {
            state.PauseTiming();
            for (const ObjectEvent &o : gObjectEvents)
                moved += o.active && (o.currentCoords.x != o.initialCoords.x || o.currentCoords.y != o.initialCoords.y);
            Enter();
            frame = 0;
            state.ResumeTiming();
        }
        DrivePlayer(frame++);
        RunFrames(1);
        benchmark::DoNotOptimize(gObjectEvents[1].currentCoords);
    }
    if (state.iterations() > kFramesPerRun && moved == 0)
        state.SkipWithError("no object moved");
}
BENCHMARK(BM_MovementTypesPerFrame)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
