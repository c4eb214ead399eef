// The sprite manager's work in one frame of a busy screen: AnimateSprites and
// BuildOamBuffer for 64 sprites that move, change frames and, a quarter of
// them, scale and turn; and the vertical blank's LoadOam.
#include <benchmark/benchmark.h>

#include "system/main.h"
#include "gfx/sprite.h"
#include "sprite_support.h"

namespace {

alignas(4) u8 sSheet[64 * SPRITE_TILE_BYTES];

// Frames start four tiles apart because a square sprite of size 1 is 16 by 16 pixels, which is
// four tiles.
const AnimCmd kWalk[] = {ANIM_FRAME(0, 3), ANIM_FRAME(4, 3), ANIM_FRAME(8, 3, TRUE),
                         ANIM_LOOP(2), ANIM_FRAME(12, 2), ANIM_JUMP(0)};
const AnimSeq kWalkAnims[] = {kWalk};
// The jump goes back to command 1, so the starting scale is set once. Each round adds 8 * 8 and
// takes it away again, while the turn of 2 adds up in both halves.
const AffineAnimCmd kPulse[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_FRAME(8, 8, 2, 8),
                                AFFINE_ANIM_FRAME(-8, -8, 2, 8), AFFINE_ANIM_JUMP(1)};
const AffineAnimSeq kPulseAnims[] = {kPulse};

OamData sPlainOam, sAffineOam;
SpriteTemplate sPlain, sAffine;

// Moves across the screen and back, so the draw order changes.
void Wander(Sprite *sprite)
{
    // data[0] counts calls and data[1] is the sprite's index, so each sprite follows its own path.
    // With data[0] = 10 and data[1] = 3, x2 is 40 - 100 = -60 and y2 is 51 - 60 = -9.
    sprite->data[0]++;
    sprite->x2 = (s16)((sprite->data[0] * (sprite->data[1] + 1)) % 200 - 100);
    sprite->y2 = (s16)((sprite->data[0] * 3 + sprite->data[1] * 7) % 120 - 60);
}

void SetUpSprites()
{
    orvane_test::FillSpriteGameData();
    ResetSpriteData();
    FreeAllSpritePalettes();
    // The sheet and the palette carry tag 1, the tag both templates name, so they are loaded
    // before any sprite is created.
    SpriteSheet sheet = {sSheet, sizeof(sSheet), 1};
    LoadSpriteSheet(&sheet);
    static const u16 colours[16] = {};
    SpritePalette palette = {colours, 1};
    LoadSpritePalette(&palette);
    sPlainOam = OamData{};
    sPlainOam.size = 1;
    // Copied after the size is set, so both kinds of sprite have the same size and differ only in
    // affine mode.
    sAffineOam = sPlainOam;
    sAffineOam.affineMode = OAM_AFFINE_DOUBLE;
    sPlain = SpriteTemplate{1, 1, &sPlainOam, kWalkAnims, nullptr, gDummySpriteAffineAnimTable, Wander};
    sAffine = SpriteTemplate{1, 1, &sAffineOam, kWalkAnims, nullptr, kPulseAnims, Wander};
    for (int i = 0; i < MAX_SPRITES; i++)
    {
        // Every fourth sprite is affine, on a grid of eight columns; the five subpriorities give
        // the sort both ties and differences.
        u8 id = CreateSprite(i % 4 == 0 ? &sAffine : &sPlain, (s16)(20 + (i % 8) * 25), (s16)(20 + (i / 8) * 16),
                             (u8)(i % 5));
        gSprites[id].data[1] = (s16)i;
        gSprites[id].animDelayCounter = (u8)(i % 3);
    }
}

void BM_AnimateAndBuild64Sprites(benchmark::State &state)
{
    SetUpSprites();
    for (auto _ : state)
    {
        AnimateSprites();
        BuildOamBuffer();
        benchmark::DoNotOptimize(gMain.oamBuffer);
    }
}
BENCHMARK(BM_AnimateAndBuild64Sprites)->Unit(benchmark::kMicrosecond);

void BM_LoadOam(benchmark::State &state)
{
    // Sprites are built into the buffer once, outside the loop, so only the load is timed.
    SetUpSprites();
    BuildOamBuffer();
    for (auto _ : state)
    {
        LoadOam();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadOam)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
