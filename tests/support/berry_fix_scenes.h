// Test content of the berry fix screen: six scenes, each a compressed tile,
// a compressed tilemap and a palette whose colours tell the scene apart.
#pragma once
#include <cstring>

#include "lz77_support.h"
#include "pc_addr.h"
#include "script/berry_fix_program.h"

namespace orvane_test::berry_fix_scenes {

constexpr u32 kTileBytes = 32;
constexpr u32 kTilemapBytes = 16;

struct Scene
{
    u8 gfx[Lz77LiteralsSize(kTileBytes)];
    u8 tilemap[Lz77LiteralsSize(kTilemapBytes)];
    u16 palette[BERRY_FIX_PALETTE_COLORS];
};

inline Scene sScenes[BERRY_FIX_SCENE_COUNT];
PC_GAME_RECORD(sScenes);

// The first colour of scene n, and the byte its tile and tilemap repeat.
constexpr u16 ColorOf(int scene)
{
    return (u16)(0x1000 + scene);
}
constexpr u8 ByteOf(int scene)
{
    return (u8)(0xA0 + scene);
}

inline void Install()
{
    for (int n = 0; n < BERRY_FIX_SCENE_COUNT; n++)
    {
        Scene &scene = sScenes[n];
        u8 tile[kTileBytes];
        memset(tile, ByteOf(n), sizeof(tile));
        WriteLz77Literals(tile, sizeof(tile), scene.gfx, sizeof(scene.gfx));
        u8 map[kTilemapBytes];
        memset(map, ByteOf(n), sizeof(map));
        WriteLz77Literals(map, sizeof(map), scene.tilemap, sizeof(scene.tilemap));
        for (u16 c = 0; c < BERRY_FIX_PALETTE_COLORS; c++)
            scene.palette[c] = (u16)(ColorOf(n) + c * 0x10);
        sBerryFixGraphics[n] = {PcAddrOf(scene.gfx), PcAddrOf(scene.tilemap), PcAddrOf(scene.palette)};
    }
}

inline void Remove()
{
    memset(sBerryFixGraphics, 0, sizeof(sBerryFixGraphics));
}

}   // namespace orvane_test::berry_fix_scenes
