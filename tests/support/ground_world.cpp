// The object world with a row of grass, puddle, water, sand, shallow water,
// bridge and elevation cells, and the game data of movement actions and
// ground effects, written into the game's data objects by one setter.
#include "ground_world.h"

#include <cmath>
#include <cstring>

#include "constants/metatile_behaviors.h"
#include "field/movement_actions.h"
#include "field/object_ground_effects.h"
#include "overworld/fieldmap.h"
#include "sprite_support.h"
#include "system/trig.h"

namespace ground_world {

using namespace field_world;

// Builds the ground test world by writing straight into the game's global data objects.
// InstallGroundWorld is the entry point: the object world and sprite data go in first, then map
// A's cells, the movement and ground-effect tables and one graphics record are written over them.
// The last step copies a record from the object data, so it depends on that earlier setup.
constexpr u16 kPlainMetatile = 0;
constexpr u16 kGrassMetatile = 1;
constexpr u16 kPondMetatile = 2;
constexpr u16 kSpringsMetatile = 4;
constexpr u16 kPuddleMetatile = 11;
constexpr u16 kSandMetatile = 12;
constexpr u16 kShallowMetatile = 13;
constexpr u16 kIceMetatile = 14;
constexpr u16 kSeaweedMetatile = 15;

// Replaces only the low nine bits of the attribute entry, so anything stored above them survives.
static void SetBehavior(u16 metatile, u8 behavior)
{
    gTilesetMetatileAttributes[metatile] = (gTilesetMetatileAttributes[metatile] & ~0x1FFu) | behavior;
}

// Grid (x, y) of map A to the metatile at the elevation.
static void SetCell(s16 x, s16 y, u16 metatile, u16 elevation = kElevation)
{
    // With a map offset of 7, grid (9, 9) is template (2, 2), stored at kCellsA + 2 + 2 * kWidthA.
    // Callers must stay inside map A, or the index lands on another cell.
    s32 tx = x - MAP_OFFSET, ty = y - MAP_OFFSET;
    gMapCells[kCellsA + tx + ty * kWidthA] = (u16)(metatile | elevation << MAPGRID_ELEVATION_SHIFT);
}

static void InstallCells()
{
    SetBehavior(kSpringsMetatile, MB_HOT_SPRINGS);
    SetBehavior(kPuddleMetatile, MB_PUDDLE);
    SetBehavior(kSandMetatile, MB_SAND);
    SetBehavior(kShallowMetatile, MB_SHALLOW_WATER);
    SetBehavior(kIceMetatile, MB_ICE);
    SetBehavior(kSeaweedMetatile, MB_SEAWEED);
    // The reset to plain ground has to precede the placements below, which it would otherwise
    // wipe.
    for (s32 i = 0; i < kWidthA * kHeightA; i++)
        gMapCells[kCellsA + i] = (u16)(kPlainMetatile | kElevation << MAPGRID_ELEVATION_SHIFT);
    SetCell(kGrassX, kRow, kGrassMetatile);
    SetCell(kGrassX + 1, kRow, kGrassMetatile);
    SetCell(kPuddleX, kRow, kPuddleMetatile);
    SetCell(kPuddleX + 1, kRow, kPuddleMetatile);
    SetCell(kWaterX, kRow, kPondMetatile);
    SetCell(kSandX, kRow, kSandMetatile);
    SetCell(kSandX + 1, kRow, kSandMetatile);
    SetCell(kShallowX, kRow, kShallowMetatile);
    SetCell(kShallowX + 1, kRow, kShallowMetatile);
    SetCell(kBridgeX, kRow, kPlainMetatile, 15);
    SetCell(kHighX, kRow, kPlainMetatile, kHighElevation);
    SetCell(kZeroX, kRow, kPlainMetatile, 0);
    SetCell(kSeaweedX, kRow, kSeaweedMetatile);
    SetCell(kSpringsX, kRow, kSpringsMetatile);
    SetCell(kSpringsX + 1, kRow, kSpringsMetatile);
    SetCell(kIceX, kRow + 1, kIceMetatile);
    SetCell(kPondBelowX, kRow + 2, kPondMetatile);
}

static void InstallTables()
{
    memcpy(sJumpInitDisplacements, kJumpInit, sizeof(kJumpInit));
    memcpy(sJumpDisplacements, kJumpMiddle, sizeof(kJumpMiddle));
    memcpy(sElevationToPriority, kPriority, sizeof(kPriority));
    memcpy(sElevationToSubpriority, kSubpriority, sizeof(kSubpriority));
    memcpy(sElevationToSubspriteTableNum, kSubspriteTable, sizeof(kSubspriteTable));
    memcpy(sJumpLandingGroundEffectFlags, kLandingFlags, sizeof(kLandingFlags));
    memcpy(sFootprintsArgs, kFootprintWords, sizeof(kFootprintWords));
    // Directions run from 1 to 4 but the table is indexed from 0, so [0][0] holds TirePiece(1, 1)
    // = 5 and [3][3] holds 20.
    for (u32 a = 0; a < 4; a++)
        for (u32 b = 0; b < 4; b++)
            bikeTireTracks_Transitions[a][b] = TirePiece(a + 1, b + 1);
    // A full turn is 256 steps, so entry 64 is the peak, 256. The last 64 entries repeat the first
    // quarter, which lets a cosine be read at index + 64 without wrapping.
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

// Free places in the object data arrays the object world leaves alone.
constexpr u32 kPoserCmdsAt = 256, kPoserTableAt = 64, kPoserRecord = 3, kBoyRecord = 1;

static void InstallPoser()
{
    for (u32 i = 0; i < kPoserAnims; i++)
    {
        // Each animation takes two commands, so number 9 starts at kPoserCmdsAt + 18 and shows
        // frame 1.
        AnimCmd *cmds = &gObjectEventAnimCmds[kPoserCmdsAt + 2 * i];
        cmds[0].word = AnimCmdFrameWord(i % 8, kPoseFrames);
        cmds[1].word = 0xFFFF;
        gObjectEventAnimTables[kPoserTableAt + i] = PcAddrOf(cmds);
    }
    ObjectEventGraphicsInfo &poser = gObjectEventGraphicsInfos[kPoserRecord];
    // Copy first, then replace anims; the other order would bring the boy's own animation table
    // back.
    poser = gObjectEventGraphicsInfos[kBoyRecord];
    poser.anims = PcAddrOf(&gObjectEventAnimTables[kPoserTableAt]);
    gObjectEventGraphicsInfoPointers[kPoserGraphicsId] = PcAddrOf(&poser);
}

void InstallGroundWorld()
{
    object_world::InstallObjectWorld();
    orvane_test::FillSpriteGameData();
    InstallCells();
    InstallTables();
    InstallPoser();
}

}   // namespace ground_world
