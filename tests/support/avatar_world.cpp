// The player avatar on the object world: floor, test cells, the avatar
// graphics table and the field scene with held keys.
#include "avatar_world.h"

#include <cstring>

#include "constants/field.h"
#include "field/movement_actions.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "scene_harness.h"
#include "script/script.h"
#include "system/main.h"
#include "wild_world.h"

namespace avatar_world {

using namespace object_world;

// The behaviour goes into the low nine bits of the metatile's attributes, not into the cell, so
// every cell using that slot shares it: a second call with the same slot and another behaviour
// also changes cells placed earlier. Slots run from 0 to 4. Slot 0 at elevation 3 gives the entry
// 11 | 0x3000 = 0x300B.
void SetCell(s16 x, s16 y, u8 slot, u8 behavior, u8 elevation)
{
    u16 metatile = (u16)(kFirstFreeMetatile + slot);
    gTilesetMetatileAttributes[metatile] = (gTilesetMetatileAttributes[metatile] & ~0x1FFu) | behavior;
    MapGridSetMetatileEntryAt(x, y, (u16)(metatile | (elevation << 12)));
}

void SetWall(s16 x, s16 y)
{
    // The 0x0C00 bits are the collision; metatile and elevation match the plain floor (0x3008
    // becomes 0x3C08), so only collision blocks the step.
    MapGridSetMetatileEntryAt(x, y, (u16)(kFloorMetatile | 0x0C00 | (3 << 12)));
}

void InstallAvatarWorld()
{
    InstallObjectWorld();
    // No wild creatures: a step starts no encounter and the map has no ambient cry.
    wild_world::ClearWildData();
    for (u32 kind = 0; kind < PLAYER_AVATAR_GFX_KINDS; kind++)
    {
        sPlayerAvatarGfxIds[kind][0] = OBJ_EVENT_GFX_RED_NORMAL;
        sPlayerAvatarGfxIds[kind][1] = OBJ_EVENT_GFX_GREEN_NORMAL;
    }
    for (u32 g = 0; g < 2; g++)
    {
        u8 id = g == 0 ? OBJ_EVENT_GFX_RED_NORMAL : OBJ_EVENT_GFX_GREEN_NORMAL;
        const u8 flags[3] = {PLAYER_AVATAR_FLAG_ON_FOOT, PLAYER_AVATAR_FLAG_MACH_BIKE, PLAYER_AVATAR_FLAG_SURFING};
        for (u32 i = 0; i < 3; i++)
        {
            // Only row 0 pairs the real graphics id with a flag; the bike and surfing rows get the
            // fillers 0xF1 and 0xF2, so the one id does not stand for three states.
            sPlayerAvatarGfxToStateFlag[g][i][0] = (u8)(i == 0 ? id : 0xF0 + i);
            sPlayerAvatarGfxToStateFlag[g][i][1] = flags[i];
        }
    }
    gTilesetMetatileAttributes[kFloorMetatile] &= ~0x1FFu;
    // Read by the same index, the two tables add up to displacements of 0, 1 and 2 cells.
    const s16 jumpInit[3] = {0, 1, 1}, jumpMiddle[3] = {0, 0, 1};
    memcpy(sJumpInitDisplacements, jumpInit, sizeof(jumpInit));
    memcpy(sJumpDisplacements, jumpMiddle, sizeof(jumpMiddle));
}

void EnterWithAvatar(Coords16 pos, u8 facing)
{
    // Grid coordinates count a border of 7 cells that map coordinates leave out: grid cell (12, 9)
    // is map position (5, 2).
    EnterMapA({(s16)(pos.x - 7), (s16)(pos.y - 7)});
    // This overwrites all of map A's own cells, so SetCell and SetWall must come after it, as
    // Walk's arrangement does.
    for (s16 y = 0; y < field_world::kHeightA; y++)
        for (s16 x = 0; x < field_world::kWidthA; x++)
            MapGridSetMetatileEntryAt(x + 7, y + 7, (u16)(kFloorMetatile | (3 << 12)));
    InitPlayerAvatar(pos.x, pos.y, facing, 0);
    UnlockPlayerFieldControls();
}

AvatarFrame Snapshot()
{
    // Zeroed first, so a missing avatar gives an all-zero frame and a missing sprite leaves its
    // position at 0.
    AvatarFrame f{};
    const ObjectEvent *o = PlayerAvatarObject();
    if (o == nullptr)
        return f;
    f.x = o->currentCoords.x;
    f.y = o->currentCoords.y;
    f.facing = o->facingDirection;
    f.moving = o->movementDirection;
    f.action = o->movementActionId;
    f.held = o->heldMovementActive;
    f.finished = o->heldMovementFinished;
    f.flags = gPlayerAvatar.flags;
    f.runningState = gPlayerAvatar.runningState;
    f.tileTransitionState = gPlayerAvatar.tileTransitionState;
    if (o->spriteId < MAX_SPRITES)
    {
        const Sprite &s = gSprites[o->spriteId];
        f.spriteX = (s16)(s.x + s.x2);
        f.spriteY = (s16)(s.y + s.y2);
    }
    f.locked = ArePlayerFieldControlsLocked();
    return f;
}

// Walk neither sets nor clears this, so it stays in force for later walks until the test resets
// it.
Arrange gAfterEachFrame;

static Coords16 sPos;
static u8 sFacing;
static Arrange sArrange;
static std::vector<AvatarFrame> *sFrames;
static bool sEntered;

static void SceneCB1(void)
{
    if (!sEntered)
    {
        sEntered = true;
        EnterWithAvatar(sPos, sFacing);
        if (sArrange != nullptr)
            sArrange();
        // The entry frame ends here, before any field input is handled.
        return;
    }
    DoCB1_Overworld(gMain.newKeys, gMain.heldKeys);
}

static void SceneCB2(void)
{
    RunTasks();
    AnimateSprites();
    if (sEntered && sFrames != nullptr)
    {
        sFrames->push_back(Snapshot());
        if (gAfterEachFrame != nullptr)
            gAfterEachFrame();
    }
}

std::vector<AvatarFrame> Walk(Coords16 pos, u8 facing, const std::vector<u16> &keys, int frames, Arrange arrange)
{
    std::vector<AvatarFrame> recorded;
    sPos = pos;
    sFacing = facing;
    sArrange = arrange;
    sFrames = &recorded;
    sEntered = false;
    orvane_test::SceneOptions scene;
    scene.callback1 = SceneCB1;
    scene.callback2 = SceneCB2;
    // One frame more than asked, for the entry; the leading 0 key keeps keys[0] on frame 1. With
    // 40 frames, 41 are recorded and the first is erased below.
    scene.frames = frames + 1;
    scene.heldKeys.push_back(0);
    scene.heldKeys.insert(scene.heldKeys.end(), keys.begin(), keys.end());
    orvane_test::RunScene(scene);
    // The vector is local to this call, so the callbacks must not keep a pointer to it.
    sFrames = nullptr;
    if (!recorded.empty())
        recorded.erase(recorded.begin());
    return recorded;
}

}   // namespace avatar_world
