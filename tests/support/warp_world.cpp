// Warp test content: door rows, sheets and frame lists, cells, heal
// locations and the field frame of the warp tests.
#include "warp_world.h"

#include <cmath>
#include <cstring>

#include "constants/metatile_behaviors.h"
#include "field/field_moves.h"
#include "field/field_weather.h"
#include "frontend/map_preview_screen.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/heal_location.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/trig.h"

namespace warp_world {

// Builds the doors, heal locations and fade settings that warp tests run against, on top of the
// avatar world. InstallWarpWorld fills the tables, EnterAt enters the map and gives the field
// empty tile maps, PutDoor places doors, and FieldFrame advances the field by one step.
// CellEntries then reads what was drawn from the same tile maps. Sheets, palettes and layers are
// static because the door rows and the field's buffer pointers keep their addresses.
static u8 sSmallSheet[3 * DOOR_TILE_BYTES];
PC_GAME_RECORD(sSmallSheet);
static u8 sTallSheet[2 * DOOR_TILE_BYTES];
PC_GAME_RECORD(sTallSheet);
static u8 sSmallPalettes[8];
PC_GAME_RECORD(sSmallPalettes);
static u8 sTallPalettes[12];
PC_GAME_RECORD(sTallPalettes);
static u16 sLayer1[2048], sLayer2[2048], sLayer3[2048];

void InstallWarpWorld()
{
    avatar_world::InstallAvatarWorld();
    // The escalator slides and the spins follow the sine table.
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    // The frames are filled with 0x11, 0x22 and 0x33, and the tall sheet below with 0x11 and 0x22.
    for (u32 f = 0; f < 3; f++)
        memset(&sSmallSheet[f * DOOR_TILE_BYTES], kSheetByte(f), DOOR_TILE_BYTES);
    for (u32 f = 0; f < 2; f++)
        memset(&sTallSheet[f * DOOR_TILE_BYTES], kSheetByte(f), DOOR_TILE_BYTES);
    memcpy(sSmallPalettes, kSmallPalettes, sizeof sSmallPalettes);
    memcpy(sTallPalettes, kTallPalettes, sizeof sTallPalettes);
    // Rows after the two filled below stay zero, which leaves kRowlessDoor without a row.
    memset(sDoorGraphics, 0, sizeof sDoorGraphics);
    sDoorGraphics[0] = DoorGraphics{kSmallDoor, DOOR_SOUND_NORMAL, DOOR_SIZE_1x1, PcAddrOf(sSmallSheet),
                                    PcAddrOf(sSmallPalettes)};
    sDoorGraphics[1] = DoorGraphics{kTallDoor, DOOR_SOUND_SLIDING, DOOR_SIZE_1x2, PcAddrOf(sTallSheet),
                                    PcAddrOf(sTallPalettes)};
    // The opening steps last 1, 2 and 3, six in all, so each step can be told from the others by
    // its length.
    const DoorAnimFrame openSmall[5] = {{1, 0}, {2, 256}, {3, 512}, {0, 0}, {0, 0}};
    const DoorAnimFrame closeSmall[5] = {{1, 512}, {1, 256}, {1, 0xFFFF}, {0, 0}, {0, 0}};
    const DoorAnimFrame openLarge[5] = {{2, 0}, {2, 256}, {0, 0}, {0, 0}, {0, 0}};
    const DoorAnimFrame closeLarge[5] = {{1, 256}, {1, 0xFFFF}, {0, 0}, {0, 0}, {0, 0}};
    memcpy(sDoorAnimFrames_OpenSmall, openSmall, sizeof openSmall);
    memcpy(sDoorAnimFrames_CloseSmall, closeSmall, sizeof closeSmall);
    memcpy(sDoorAnimFrames_OpenLarge, openLarge, sizeof openLarge);
    memcpy(sDoorAnimFrames_CloseLarge, closeLarge, sizeof closeLarge);

    // Both arrays are indexed by the same fade mode: modes 0 and 1 are black, 2 and 3 white, and
    // the odd modes fade out.
    const u16 colors[FADE_MODE_COUNT] = {RGB_BLACK, RGB_BLACK, RGB_WHITE, RGB_WHITE};
    const u8 out[FADE_MODE_COUNT] = {FALSE, TRUE, FALSE, TRUE};
    memcpy(sFadeScreenModeColors, colors, sizeof colors);
    memcpy(sFadeScreenModeFadesOut, out, sizeof out);

    const HealLocation heals[4] = {{0, 0, 4, 8}, {1, 3, 5, 5}, {1, 4, 6, 6}, {1, 5, 7, 7}};
    const HealCenterMap centers[4] = {{4, 0}, {13, 0}, {2, 10}, {5, 5}};
    // Rows past the four test locations keep 0x7F bytes, values that none of the four uses.
    memset(sHealLocations, 0x7F, sizeof sHealLocations);
    memset(sWhiteoutRespawnHealCenterMapIdxs, 0, sizeof sWhiteoutRespawnHealCenterMapIdxs);
    memcpy(sHealLocations, heals, sizeof heals);
    memcpy(sWhiteoutRespawnHealCenterMapIdxs, centers, sizeof centers);
    // Entry 0 belongs to heal location 1, so the ids start at 11 there.
    for (u32 i = 0; i < NUM_HEAL_LOCATIONS; i++)
        sWhiteoutRespawnHealerNpcIds[i] = (u8)(11 + i);

    sMapPreviewRow0Mapsec[0] = 0xFF;   // no section of the world has a preview
}

void EnterAt(Coords16 pos, u8 facing)
{
    avatar_world::EnterWithAvatar(pos, facing);
    memset(sLayer1, 0, sizeof sLayer1);
    memset(sLayer2, 0, sizeof sLayer2);
    memset(sLayer3, 0, sizeof sLayer3);
    // The numbers do not match here: gBGTilemapBuffers1 gets sLayer2 and gBGTilemapBuffers2 gets
    // sLayer1. CellEntries relies on this pairing.
    gBGTilemapBuffers2 = sLayer1;
    gBGTilemapBuffers1 = sLayer2;
    gBGTilemapBuffers3 = sLayer3;
    // The resets follow the entry, so tasks or a fade left over from it are dropped too.
    ResetTasks();
    ResetPaletteFade();
    WeatherProcessingIdle();
    gFieldCallback = nullptr;
    gExitStairsMovementDisabled = FALSE;
}

void PutDoor(s16 x, s16 y, u16 metatile)
{
    // SetCell takes a slot counted from the first free metatile, so kTallDoor becomes 1.
    // `metatile` must therefore not be below kFirstFreeMetatile.
    avatar_world::SetCell(x, y, (u8)(metatile - avatar_world::kFirstFreeMetatile), MB_WARP_DOOR);
}

void FieldFrame()
{
    UpdatePlayerAvatarTransitionState();
    RunTasks();
    AnimateSprites();
    UpdatePaletteFade();
}

std::array<u16, 8> CellEntries(s16 x, s16 y)
{
    std::array<u16, 8> e{};
    s32 offset = MapPosToBgTilemapOffset(GetFieldCameraOffset(), x, y);
    // A cell without a place in the tile map yields eight zero entries.
    if (offset < 0)
        return e;
    // A cell covers two by two entries of a map 32 entries wide: offset 64 reads 64 and 65, then
    // 96 and 97 in the row below.
    const u16 at[4] = {0, 1, 32, 33};
    for (u32 i = 0; i < 4; i++)
    {
        e[i] = sLayer3[offset + at[i]];
        e[4 + i] = sLayer2[offset + at[i]];
    }
    return e;
}

}   // namespace warp_world
