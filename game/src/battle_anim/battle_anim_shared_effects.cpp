// What the battle animation effects share: palette masks and the animation
// backgrounds, the shared effect sprites and visual tasks, sprite copies,
// the punch with after-images and the extra creature pictures.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter_stats.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "party/critter_icons.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/util.h"
#include "system/trig.h"
#include "vnt/affine.h"

#include "battle_anim_critters_internal.h"

// --- Palette masks and animation backgrounds ---

static u32 SpritePaletteBit(u8 battler)
{
    // Sprite palettes sit in the upper half of the 32-bit mask, one bit per battler, so battler 2
    // gives bit 18 (0x40000). A battler index out of range gives 0, which adds nothing when it is
    // ORed in.
    return battler < MAX_BATTLERS_COUNT ? 1u << (16 + battler) : 0;
}

// Builds a 32-bit palette selection, bit n standing for palette n. The flags are independent and
// their bits are ORed, so asking for the same battler twice, as when attacker and target are
// equal, does no harm.
u32 GetBattlePalettesMask(bool8 battleBackground, bool8 attacker, bool8 target, bool8 attackerPartner,
                          bool8 targetPartner, bool8 anim1, bool8 anim2)
{
    u32 mask = 0;
    if (battleBackground)
        mask |= ANIM_BATTLE_BG_PALETTES_MASK;
    // Attacker and target are added without a visibility test; the two partner cases below do test
    // it, because a partner may not be on the field.
    if (attacker)
        mask |= SpritePaletteBit(gBattleAnimAttacker);
    if (target)
        mask |= SpritePaletteBit(gBattleAnimTarget);
    // Flipping BIT_FLANK turns a battler index into that of its partner on the same side.
    if (attackerPartner && IsBattlerSpriteVisible((u8)(gBattleAnimAttacker ^ BIT_FLANK)))
        mask |= SpritePaletteBit((u8)(gBattleAnimAttacker ^ BIT_FLANK));
    if (targetPartner && IsBattlerSpriteVisible((u8)(gBattleAnimTarget ^ BIT_FLANK)))
        mask |= SpritePaletteBit((u8)(gBattleAnimTarget ^ BIT_FLANK));
    if (anim1)
        mask |= 1u << ANIM_BG1_PALETTE;
    if (anim2)
        mask |= 1u << ANIM_BG2_PALETTE;
    return mask;
}

// Selects sprite palettes by field position instead of by role. Each position is first turned into
// a battler index, since the mask bits are numbered by battler. A position whose sprite is not
// visible is left out even if it was asked for.
u32 GetBattleCritterSpritePalettesMask(bool8 playerLeft, bool8 playerRight, bool8 foeLeft, bool8 foeRight)
{
    // Same order as the parameters and as wanted[] below; the loop pairs the two arrays by index,
    // so they must be changed together.
    static const u8 kPositions[4] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT, B_POSITION_OPPONENT_LEFT,
                                     B_POSITION_OPPONENT_RIGHT};
    const bool8 wanted[4] = {playerLeft, playerRight, foeLeft, foeRight};
    u32 mask = 0;
    for (u32 i = 0; i < 4; i++)
    {
        if (!wanted[i])
            continue;
        u8 battler = GetBattlerAtPosition(kPositions[i]);
        if (IsBattlerSpriteVisible(battler))
            mask |= SpritePaletteBit(battler);
    }
    return mask;
}

#define PALETTE_COLOURS 16

// Works on one 16-colour palette, 0 to 31, background and sprite palettes alike; a higher number
// is ignored. Colours are read from the unfaded buffer and written to the faded one, so repeated
// calls give the same result and the original colours are kept for the restore.
void SetGreyscaleOrOriginalPalette(u16 paletteNum, bool8 restoreOriginalColor)
{
    if (paletteNum >= 32)
        return;
    u32 offset = paletteNum * PALETTE_COLOURS;
    for (u32 i = 0; i < PALETTE_COLOURS; i++)
    {
        u16 colour = gPlttBufferUnfaded[offset + i];
        // Restoring copies the whole unfaded entry, top bit included, and so also drops any fade
        // or blend the palette was showing.
        if (restoreOriginalColor)
        {
            gPlttBufferFaded[offset + i] = colour;
            continue;
        }
        // The plain average of the three 5-bit channels, rounded down. Red 31, green 16 and blue 4
        // add up to 51, giving grey 17, which is stored in all three channels as 0x4631.
        u32 grey = ((colour & 0x1F) + ((colour >> 5) & 0x1F) + ((colour >> 10) & 0x1F)) / 3;
        // Bit 15 is not part of the colour, so it is carried over from the faded buffer.
        gPlttBufferFaded[offset + i] = (u16)((gPlttBufferFaded[offset + i] & 0x8000) | grey << 10 | grey << 5 | grey);
    }
}

// The tile and tilemap pointers lead to the global animation buffers and are not copies. They can
// be null when those buffers are not allocated, so a caller has to check before writing through
// them.
void GetBattleAnimBg1Data(BattleAnimBgData *out)
{
    out->bgTiles = gBattleAnimBgTileBuffer;
    out->bgTilemap = reinterpret_cast<u16 *>(gBattleAnimBgTilemapBuffer);
    out->paletteId = ANIM_BG1_PALETTE;
    out->bgId = 1;
    out->tilesOffset = ANIM_BG1_TILES_OFFSET;
}

// Starts from the background 1 values, because both backgrounds use the same two buffers, then
// replaces the palette, id and tile offset. A bgId other than 1 is treated as 2. Since the buffers
// are shared, graphics prepared for one background overwrite those prepared for the other.
void GetBattleAnimBgData(BattleAnimBgData *out, u32 bgId)
{
    GetBattleAnimBg1Data(out);
    if (bgId == 1)
        return;
    out->paletteId = ANIM_BG2_PALETTE;
    out->bgId = 2;
    out->tilesOffset = ANIM_BG2_TILES_OFFSET;
}

// Chooses the background by where the attacker stands: player left and opponent right give
// background 2, the other positions give background 1.
void GetBattleAnimBgDataByPriorityRank(BattleAnimBgData *out, u8 unused)
{
    (void)unused;
    u8 position = GetBattlerPosition(gBattleAnimAttacker);
    GetBattleAnimBgData(out, position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT ? 2 : 1);
}

#define ANIM_BG_FILL_PALETTE 17

// Does not test the buffer for null; both callers do so before they get here.
static void ClearAnimTileBuffer(void)
{
    CpuFill32(0, gBattleAnimBgTileBuffer, ANIM_BG_TILES_BYTES);
}

// Blanks one animation background, tiles as well as tilemap. If either buffer is missing nothing
// is touched, so the tiles and the map are not left half reset.
void InitBattleAnimBg(u32 bgId)
{
    if (gBattleAnimBgTileBuffer == nullptr || gBattleAnimBgTilemapBuffer == nullptr)
        return;
    ClearAnimTileBuffer();
    LoadBgTiles((u8)bgId, gBattleAnimBgTileBuffer, ANIM_BG_TILES_BYTES,
                bgId == 1 ? ANIM_BG1_TILES_OFFSET : ANIM_BG2_TILES_OFFSET);
    // Resets 32 by 64 map entries, an area of 256 by 512 pixels, to tile 0. This changes the
    // buffer; the copy to video memory on the next line makes it show.
    FillBgTilemapBufferRect((u8)bgId, 0, 0, 0, 32, 64, ANIM_BG_FILL_PALETTE);
    CopyBgTilemapBufferToVram((u8)bgId);
}

// Replaces the tiles of one background. The unpacked data must fit the shared tile buffer, as no
// size is passed to the unpacker. With a null src the background simply gets blank tiles.
void AnimLoadCompressedBgGfx(u32 bgId, const u32 *src, u32 tilesOffset)
{
    if (gBattleAnimBgTileBuffer == nullptr)
        return;
    // Cleared before unpacking because the whole buffer is uploaded afterwards: a picture shorter
    // than the buffer would otherwise carry leftovers of the previous one along.
    ClearAnimTileBuffer();
    if (src != nullptr)
        LZDecompressWram(src, gBattleAnimBgTileBuffer);
    LoadBgTiles((u8)bgId, gBattleAnimBgTileBuffer, ANIM_BG_TILES_BYTES, (u16)tilesOffset);
}

// Prepares the tilemap in memory without uploading it, so a caller can still change entries before
// copying it to video memory. The blank fill comes first so that entries the source does not cover
// hold no old map data; a null src leaves the map blank.
void InitAnimBgTilemapBuffer(u32 bgId, const void *src)
{
    if (gBattleAnimBgTilemapBuffer == nullptr)
        return;
    FillBgTilemapBufferRect((u8)bgId, 0, 0, 0, 32, 64, ANIM_BG_FILL_PALETTE);
    if (src != nullptr)
        CopyToBgTilemapBuffer((u8)bgId, src, 0, 0);
}

// The same preparation followed at once by the upload. A null src therefore blanks the map on
// screen.
void AnimLoadCompressedBgTilemap(u32 bgId, const u32 *src)
{
    if (gBattleAnimBgTilemapBuffer == nullptr)
        return;
    InitAnimBgTilemapBuffer(bgId, src);
    CopyBgTilemapBufferToVram((u8)bgId);
}

u8 GetBattleBgPaletteNum(void)
{
    return ANIM_BATTLE_BG_PALETTE;
}

// The two attributes are switched in opposite directions: the large screen sets size 1 with
// overflow mode 0, the normal one size 0 with overflow mode 1. They should be changed as a pair.
void ToggleBg3Mode(bool8 largeScreenSize)
{
    SetAnimBgAttribute(3, BG_ANIM_SCREEN_SIZE, largeScreenSize ? 1 : 0);
    SetAnimBgAttribute(3, BG_ANIM_AREA_OVERFLOW_MODE, largeScreenSize ? 0 : 1);
}

// --- Shared effect sprites ---

#define ANIM_OAM(affine, objMode, shape, size) {0, affine, objMode, 0, 0, shape, 0, 0, size, 0, 2, 0, 0}

// Shared sprite shapes, each starting at position 0, tile 0, palette 0 and priority 2. The name
// tells the macro arguments: ObjNormal is object mode 0 and ObjBlend is mode 1, the
// semi-transparent one. What a size index means depends on the shape; for squares 0 to 3 give 8,
// 16, 32 and 64 pixels.
const OamData gOamData_AffineOff_ObjNormal_8x8 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_8x8);
const OamData gOamData_AffineOff_ObjBlend_8x8 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_8x8);
const OamData gOamData_AffineNormal_ObjNormal_8x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_8x8);
const OamData gOamData_AffineNormal_ObjBlend_8x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_8x8);
// Double affine mode gives the sprite a drawing area twice as wide and high, so a rotated or
// enlarged picture is not cut off at its normal bounds.
const OamData gOamData_AffineDouble_ObjNormal_8x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_8x8);
const OamData gOamData_AffineDouble_ObjBlend_8x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_8x8);
const OamData gOamData_AffineOff_ObjNormal_16x16 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_16x16);
const OamData gOamData_AffineOff_ObjBlend_16x16 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_16x16);
const OamData gOamData_AffineNormal_ObjNormal_16x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_16x16);
const OamData gOamData_AffineNormal_ObjBlend_16x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_16x16);
const OamData gOamData_AffineDouble_ObjNormal_16x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_16x16);
const OamData gOamData_AffineDouble_ObjBlend_16x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_16x16);
const OamData gOamData_AffineOff_ObjNormal_32x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x32);
const OamData gOamData_AffineOff_ObjBlend_32x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x32);
const OamData gOamData_AffineNormal_ObjNormal_32x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x32);
const OamData gOamData_AffineNormal_ObjBlend_32x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x32);
const OamData gOamData_AffineDouble_ObjNormal_32x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x32);
const OamData gOamData_AffineDouble_ObjBlend_32x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x32);
const OamData gOamData_AffineOff_ObjNormal_64x64 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_64x64);
const OamData gOamData_AffineOff_ObjBlend_64x64 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_64x64);
const OamData gOamData_AffineNormal_ObjNormal_64x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_64x64);
const OamData gOamData_AffineNormal_ObjBlend_64x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_64x64);
const OamData gOamData_AffineDouble_ObjNormal_64x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_64x64);
const OamData gOamData_AffineDouble_ObjBlend_64x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_64x64);
// For wide shapes the size indexes 0 to 3 mean 16x8, 32x8, 32x16 and 64x32.
const OamData gOamData_AffineOff_ObjNormal_16x8 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_16x8);
const OamData gOamData_AffineOff_ObjBlend_16x8 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_16x8);
const OamData gOamData_AffineNormal_ObjNormal_16x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_16x8);
const OamData gOamData_AffineNormal_ObjBlend_16x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_16x8);
const OamData gOamData_AffineDouble_ObjNormal_16x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_16x8);
const OamData gOamData_AffineDouble_ObjBlend_16x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_16x8);
const OamData gOamData_AffineOff_ObjNormal_32x8 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x8);
const OamData gOamData_AffineOff_ObjBlend_32x8 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x8);
const OamData gOamData_AffineNormal_ObjNormal_32x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x8);
const OamData gOamData_AffineNormal_ObjBlend_32x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x8);
const OamData gOamData_AffineDouble_ObjNormal_32x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x8);
const OamData gOamData_AffineDouble_ObjBlend_32x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x8);
const OamData gOamData_AffineOff_ObjNormal_32x16 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x16);
const OamData gOamData_AffineOff_ObjBlend_32x16 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x16);
const OamData gOamData_AffineNormal_ObjNormal_32x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x16);
const OamData gOamData_AffineNormal_ObjBlend_32x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x16);
const OamData gOamData_AffineDouble_ObjNormal_32x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x16);
const OamData gOamData_AffineDouble_ObjBlend_32x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x16);
const OamData gOamData_AffineOff_ObjNormal_64x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_64x32);
const OamData gOamData_AffineOff_ObjBlend_64x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_64x32);
const OamData gOamData_AffineNormal_ObjNormal_64x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_64x32);
const OamData gOamData_AffineNormal_ObjBlend_64x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_64x32);
const OamData gOamData_AffineDouble_ObjNormal_64x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_64x32);
const OamData gOamData_AffineDouble_ObjBlend_64x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_64x32);
// Tall shapes mirror the wide ones: indexes 0 to 3 mean 8x16, 8x32, 16x32 and 32x64.
const OamData gOamData_AffineOff_ObjNormal_8x16 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_8x16);
const OamData gOamData_AffineOff_ObjBlend_8x16 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_8x16);
const OamData gOamData_AffineNormal_ObjNormal_8x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_8x16);
const OamData gOamData_AffineNormal_ObjBlend_8x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_8x16);
const OamData gOamData_AffineDouble_ObjNormal_8x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_8x16);
const OamData gOamData_AffineDouble_ObjBlend_8x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_8x16);
const OamData gOamData_AffineOff_ObjNormal_8x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_8x32);
const OamData gOamData_AffineOff_ObjBlend_8x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_8x32);
const OamData gOamData_AffineNormal_ObjNormal_8x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_8x32);
const OamData gOamData_AffineNormal_ObjBlend_8x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_8x32);
const OamData gOamData_AffineDouble_ObjNormal_8x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_8x32);
const OamData gOamData_AffineDouble_ObjBlend_8x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_8x32);
const OamData gOamData_AffineOff_ObjNormal_16x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_16x32);
const OamData gOamData_AffineOff_ObjBlend_16x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_16x32);
const OamData gOamData_AffineNormal_ObjNormal_16x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_16x32);
const OamData gOamData_AffineNormal_ObjBlend_16x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_16x32);
const OamData gOamData_AffineDouble_ObjNormal_16x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_16x32);
const OamData gOamData_AffineDouble_ObjBlend_16x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_16x32);
const OamData gOamData_AffineOff_ObjNormal_32x64 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x64);
const OamData gOamData_AffineOff_ObjBlend_32x64 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x64);
const OamData gOamData_AffineNormal_ObjNormal_32x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x64);
const OamData gOamData_AffineNormal_ObjBlend_32x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x64);
const OamData gOamData_AffineDouble_ObjNormal_32x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x64);
const OamData gOamData_AffineDouble_ObjBlend_32x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x64);

#undef ANIM_OAM

static void AnimSpriteOnCritterPos_Step(Sprite *sprite)
{
    if (SpriteAnimOrAffineAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

// Places the sprite on the attacker when argument 2 is 0 and on the target otherwise, then leaves
// it there until its animation is done. Argument 3 works inverted: 0 turns on the flag handed to
// the positioning helper.
void AnimSpriteOnCritterPos(Sprite *sprite)
{
    bool8 respect = gBattleAnimArgs[3] == 0;
    if (gBattleAnimArgs[2] != 0)
        InitSpritePosToAnimTarget(sprite, respect);
    else
        InitSpritePosToAnimAttacker(sprite, respect);
    sprite->callback = AnimSpriteOnCritterPos_Step;
}

// A straight line of data[0] frames to (x, y), then the sprite ends.
static void StartLineThenEnd(Sprite *sprite, s16 frames, s16 x, s16 y)
{
    // The callers place the sprite before they come here, since the line leads from its current
    // position to the given end. The end is a screen position, not an offset.
    sprite->data[0] = frames;
    sprite->data[2] = x;
    sprite->data[4] = y;
    sprite->callback = StartAnimLinearTranslation;
    // DestroyAnimSprite is stored as the follow-up, so the sprite must not use data[6] for
    // anything else while it travels.
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Flies in a straight line from the attacker to the target. Argument 5 packs two switches: a high
// byte other than 0 turns the positioning flag off, and a low byte other than 0 aims at the plain
// Y coordinate instead of the picture-offset one. So 0x0100 clears the flag and still uses the
// picture offset.
void TranslateAnimSpriteToTargetCritterLocation(Sprite *sprite)
{
    bool8 respect = (gBattleAnimArgs[5] & 0xFF00) == 0;
    u8 yKind = (gBattleAnimArgs[5] & 0xFF) != 0 ? BATTLER_COORD_Y : BATTLER_COORD_Y_PIC_OFFSET;
    InitSpritePosToAnimAttacker(sprite, respect);
    // The X offset is mirrored for an attacker on the opponent side, so 16 becomes -16. It is
    // written back into the shared argument array, so whatever reads argument 2 afterwards sees
    // the mirrored value.
    if (AttackerOnOpponentSide())
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    StartLineThenEnd(sprite, gBattleAnimArgs[4],
                     (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[2]),
                     (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, yKind) + gBattleAnimArgs[3]));
}

static void AnimThrowProjectile_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

// Like the straight flight to the target, but along an arc, with argument 5 passed on in data[5]
// as a further setting of the arc. The end of the flight needs no stored callback: the step
// function asks the arc helper each frame and destroys the sprite once it reports the end.
void AnimThrowProjectile(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (AttackerOnOpponentSide())
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[3]);
    sprite->data[5] = gBattleAnimArgs[5];
    // Must come after data[0], data[2], data[4] and data[5] are filled, because the set-up works
    // from them and from the sprite's current position.
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimThrowProjectile_Step;
}

// The end of the line is measured from the attacker when argument 5 is 0 and from the target
// otherwise, with arguments 2 and 3 as offsets. Argument 6 steers two things at once: 0 turns on
// the positioning flag and selects the picture-offset Y, other values do the opposite.
void AnimTravelDiagonally(Sprite *sprite)
{
    bool8 respect = gBattleAnimArgs[6] == 0;
    u8 yKind = respect ? BATTLER_COORD_Y_PIC_OFFSET : BATTLER_COORD_Y;
    u8 battler;
    if (gBattleAnimArgs[5] == 0)
    {
        InitSpritePosToAnimAttacker(sprite, respect);
        battler = gBattleAnimAttacker;
    }
    else
    {
        InitSpritePosToAnimTarget(sprite, respect);
        battler = gBattleAnimTarget;
    }
    if (AttackerOnOpponentSide())
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    InitSpritePosToAnimTarget(sprite, respect);
    StartLineThenEnd(sprite, gBattleAnimArgs[4],
                     (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2) + gBattleAnimArgs[2]),
                     (s16)(GetBattlerSpriteCoord(battler, yKind) + gBattleAnimArgs[3]));
}

// Shared start of the two flickering effects below. It moves the sprite relative to where it
// already is, so the caller decides the base position. For an opponent-side attacker the X offset
// and argument 3 are mirrored; the vertical values are the same for both sides.
static void StartLinearAndFlicker(Sprite *sprite)
{
    if (AttackerOnOpponentSide())
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
    }
    else
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    }
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    sprite->data[5] = gBattleAnimArgs[5];
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteLinearAndFlicker;
}

// Keeps the position the sprite was created at as its base, and uses argument 6 to pick the
// animation.
void AnimTranslateLinearAndFlicker(Sprite *sprite)
{
    StartLinearAndFlicker(sprite);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[6]);
}

// Starts from the attacker, whatever position the sprite was created at, and flips the picture for
// the opponent side. It has to set the position before the shared start, which adds the offsets to
// it. Argument 6 is not read here.
void AnimTranslateLinearAndFlicker_Flipped(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    if (AttackerOnOpponentSide())
        sprite->hFlip = TRUE;
    StartLinearAndFlicker(sprite);
}

// Stands still beside the attacker until its animation ends, then is destroyed. The mirrored
// offset is kept in a local, so the shared arguments stay unchanged.
void AnimSpinningSparkle(Sprite *sprite)
{
    s16 dx = AttackerOnOpponentSide() ? (s16)-gBattleAnimArgs[0] : gBattleAnimArgs[0];
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + dx);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[1]);
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

#define WEATHER_BALL_TOP -32

// Speeds and distances are kept in tenths of a pixel, which allows half-pixel movement; data[2]
// and data[3] are the running totals and must be 0 when the effect starts. The vertical speed
// begins at -40, 4 pixels a frame, and eases by 1 a frame until it reaches -20. After 20 frames
// the total is -610, so the ball is 61 pixels up, and from then on it climbs 2 pixels a frame.
static void AnimWeatherBallUp_Step(Sprite *sprite)
{
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[0]);
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->x2 = (s16)(sprite->data[2] / 10);
    sprite->y2 = (s16)(sprite->data[3] / 10);
    if (sprite->data[1] < -20)
        sprite->data[1]++;
    // The test uses the real screen height, base plus offset, so the number of frames depends on
    // how low the attacker stands.
    if (sprite->y + sprite->y2 < WEATHER_BALL_TOP)
        DestroyAnimSprite(sprite);
}

// The sideways drift differs by side: 1 pixel a frame to the left for an opponent-side attacker,
// half a pixel to the right for the player side.
void AnimWeatherBallUp(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->data[0] = AttackerOnOpponentSide() ? -10 : 5;
    sprite->data[1] = -40;
    sprite->callback = AnimWeatherBallUp_Step;
}

// The created position plus arguments 4 and 5 is where the ball lands; the start is then worked
// out backwards from it. Created at (120, 60) with offsets 10 and 40, it lands at (130, 100).
// Against an opponent-side target it starts at (100, -40), against a player-side one at (160, 20).
void AnimWeatherBallDown(Sprite *sprite)
{
    // Both end coordinates must be taken before the branches below overwrite the sprite's
    // position.
    s16 endX = (s16)(sprite->x + gBattleAnimArgs[4]);
    s16 endY = (s16)(sprite->y + gBattleAnimArgs[5]);
    if (GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER)
    {
        sprite->x = (s16)(endX + 30);
        sprite->y = (s16)(gBattleAnimArgs[5] - 20);
    }
    else
    {
        sprite->x = (s16)(endX - 30);
        sprite->y = (s16)(gBattleAnimArgs[5] - 80);
    }
    StartLineThenEnd(sprite, gBattleAnimArgs[2], endX, endY);
}

// --- Shared visual tasks ---

#define tEva data[0]
#define tEvb data[1]
#define tEvaEnd data[2]
#define tEvbEnd data[3]
#define tDelay data[4]
#define tFrames data[5]
#define tSteps data[6]

// BLDALPHA holds the first blend weight in its low byte and the second in its high byte, so 12 and
// 8 are written as 0x080C.
static void SetAlphaFromTask(const Task *task)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((task->tEva & 0xFF) | (task->tEvb & 0xFF) << 8));
}

// Moves one unit up or down and stays put once the end is reached, so it cannot overshoot and the
// equality test that ends the fade is sure to come true.
static s16 StepToward(s16 value, s16 end)
{
    return value < end ? (s16)(value + 1) : value > end ? (s16)(value - 1) : value;
}

// The two weights take turns, the first on odd steps and the second on even ones. A weight that
// has arrived still uses up its turn, so the other one does not speed up.
static void AnimTask_AlphaFadeIn_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The counter is compared before it is raised, so a delay of d gives one step every d + 1
    // frames; a delay of 0 steps each frame.
    if (task->tFrames++ < task->tDelay)
        return;
    task->tFrames = 0;
    if (++task->tSteps & 1)
        task->tEva = StepToward(task->tEva, task->tEvaEnd);
    else
        task->tEvb = StepToward(task->tEvb, task->tEvbEnd);
    SetAlphaFromTask(task);
    if (task->tEva == task->tEvaEnd && task->tEvb == task->tEvbEnd)
        DestroyAnimVisualTask(taskId);
}

// Despite its name this fades in either direction, from arguments 0 and 1 to arguments 2 and 3.
// From 0 and 16 to 16 and 0 takes 32 steps, which is 64 frames with a delay of 1. It writes just
// the weights, so the layers to be blended must be selected in BLDCNT by other code.
void AnimTask_AlphaFadeIn(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->tEva = gBattleAnimArgs[0];
    task->tEvb = gBattleAnimArgs[1];
    task->tEvaEnd = gBattleAnimArgs[2];
    task->tEvbEnd = gBattleAnimArgs[3];
    task->tDelay = gBattleAnimArgs[4];
    task->tFrames = 0;
    task->tSteps = 0;
    // Written at once so that the first frames already show the starting weights instead of
    // whatever the register held.
    SetAlphaFromTask(task);
    task->func = AnimTask_AlphaFadeIn_Step;
}

#undef tEva
#undef tEvb
#undef tEvaEnd
#undef tEvbEnd
#undef tDelay
#undef tFrames
#undef tSteps

#define tPalStart data[0]
#define tColour data[1]
#define tPeak data[2]
#define tFramesPerStep data[3]
#define tPulses data[4]
#define tFrames data[5]
#define tCoeff data[6]
#define tFalling data[7]

// Blends the palette toward the colour and back, one coefficient step at a time. With a peak of 3
// the steps are 1, 2, 3, 2, 1, 0, so a pulse takes twice the peak; at 2 frames a step that is 12
// frames.
static void AnimTask_BlendInAndOut_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (++task->tFrames < task->tFramesPerStep)
        return;
    task->tFrames = 0;
    if (!task->tFalling)
    {
        task->tCoeff++;
        if (task->tCoeff >= task->tPeak)
            task->tFalling = TRUE;
    }
    else
    {
        task->tCoeff--;
        if (task->tCoeff <= 0)
        {
            task->tCoeff = 0;
            task->tFalling = FALSE;
            // A pulse is counted when the coefficient is back at 0. The blend below still runs in
            // that step, so the task ends with the original colours shown, provided the pulse
            // count was at least 1.
            task->tPulses--;
        }
    }
    // 15 colours, because tPalStart already points past colour 0 of the palette, which is
    // transparent in sprites.
    BlendPalette((u16)task->tPalStart, 15, (u8)task->tCoeff, (u16)task->tColour);
    if (task->tPulses <= 0)
        DestroyAnimVisualTask(taskId);
}

// Common second half of the two tasks below. The caller must have set tPalStart already; argument
// 0 is not read here because the callers use it differently, as a battler or as a palette tag. The
// blending starts when the task next runs.
void AnimTask_BlendCritterInAndOutSetup(Task *task)
{
    task->tColour = gBattleAnimArgs[1];
    task->tPeak = gBattleAnimArgs[2];
    task->tFramesPerStep = gBattleAnimArgs[3];
    task->tPulses = gBattleAnimArgs[4];
    task->tFrames = 0;
    task->tCoeff = 0;
    task->tFalling = FALSE;
    task->func = AnimTask_BlendInAndOut_Step;
}

void AnimTask_BlendCritterInAndOut(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    // A battler without a sprite has no palette to blend. The task then has to end itself, because
    // its step function is never installed.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // Sprite palette 2, for example, starts at OBJ_PLTT_OFFSET + 32, and the added 1 skips its
    // transparent colour.
    gTasks[taskId].tPalStart = (s16)(OBJ_PLTT_OFFSET + gSprites[spriteId].oam.paletteNum * 16 + 1);
    AnimTask_BlendCritterInAndOutSetup(&gTasks[taskId]);
}

// The same pulse for a palette found by its tag. Everything drawn with that palette changes, not
// just one sprite, and if the tag is not loaded the task ends without any effect.
void AnimTask_BlendPalInAndOutByTag(u8 taskId)
{
    u8 palette = IndexOfSpritePaletteTag((u16)gBattleAnimArgs[0]);
    if (palette >= MAX_SPRITE_PALETTES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    gTasks[taskId].tPalStart = (s16)(OBJ_PLTT_OFFSET + palette * 16 + 1);
    AnimTask_BlendCritterInAndOutSetup(&gTasks[taskId]);
}

#undef tPalStart
#undef tColour
#undef tPeak
#undef tFramesPerStep
#undef tPulses
#undef tFrames
#undef tCoeff
#undef tFalling

// Returns its result to the animation through argument 7 and ends in the same call. The upper
// bounds are inclusive: 30 gives 0, 31 and 100 give 1, 101 and 200 give 2, and 201 or more gives
// 3.
void AnimTask_GetFrustrationPowerLevel(u8 taskId)
{
    u8 friendship = gAnimFriendship;
    gBattleAnimArgs[7] = friendship <= 30 ? 0 : friendship <= 100 ? 1 : friendship <= 200 ? 2 : 3;
    DestroyAnimVisualTask(taskId);
}

// --- Sprite copies ---

s16 CloneBattlerSpriteWithBlend(u8 animBattler)
{
    // Returns the slot of a semi-transparent copy of the battler's sprite, or -1 when the battler
    // has no sprite or no slot is free, so the result must be tested before it is used as an
    // index.
    u8 spriteId = GetAnimBattlerSpriteId(animBattler);
    if (spriteId >= MAX_SPRITES)
        return -1;
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        if (gSprites[i].inUse)
            continue;
        // The whole structure is copied, including the callback and the tile number. The copy
        // draws from the battler's own tiles, and the caller should give it a callback of its own,
        // or it will run the battler's.
        gSprites[i] = gSprites[spriteId];
        gSprites[i].oam.objMode = 1;
        gSprites[i].invisible = FALSE;
        return i;
    }
    return -1;
}

// Meant for copies that share tiles with another sprite: marking them as sheet tiles keeps
// DestroySprite from releasing tiles the original is still drawing.
void DestroySpriteWithActiveSheet(Sprite *sprite)
{
    sprite->usingSheet = TRUE;
    DestroySprite(sprite);
}

// Makes a copy in object mode 2, the object window: its pixels are not drawn but mark out a window
// region in the battler's shape. MAX_SPRITES is returned if the source is invalid or no slot is
// free.
u8 CreateInvisibleSpriteCopy(s32 battlerId, u8 spriteId, s32 species)
{
    (void)battlerId;
    (void)species;
    if (spriteId >= MAX_SPRITES)
        return MAX_SPRITES;
    u8 newId = CreateInvisibleSpriteWithCallback(SpriteCallbackDummy);
    if (newId >= MAX_SPRITES)
        return MAX_SPRITES;
    // Overwrites everything the creation call set up, so the fields that must differ from the
    // source, the callback among them, have to be set after this line.
    gSprites[newId] = gSprites[spriteId];
    gSprites[newId].usingSheet = TRUE;
    gSprites[newId].oam.priority = 0;
    gSprites[newId].oam.objMode = 2;
    gSprites[newId].oam.tileNum = gSprites[spriteId].oam.tileNum;
    gSprites[newId].callback = SpriteCallbackDummy;
    return newId;
}

void DestroySpriteAndFreeResources_(Sprite *sprite)
{
    DestroySpriteAndFreeResources(sprite);
}

// A sprite callback that counts data[0] down. The value is tested before it is lowered, so 3 lets
// three calls pass and the fourth destroys the sprite, while 0 destroys it on the first call.
void DestroyAnimSpriteAfterTimer(Sprite *sprite)
{
    if (sprite->data[0]-- > 0)
        return;
    // The bit test matches the normal and the double affine mode alike, as both have this bit set.
    // The mode is switched off once the matrix is given back, so the sprite no longer claims a
    // matrix that another one may receive.
    if (sprite->oam.affineMode & OAM_AFFINE_NORMAL)
    {
        FreeOamMatrix(sprite->oam.matrixNum);
        sprite->oam.affineMode = OAM_AFFINE_OFF;
    }
    DestroySprite(sprite);
    // A sprite using this callback counts as a visual task, not as an animation sprite. The test
    // keeps the counter from going below zero.
    if (gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
}

// --- The punch with after-images ---

#define tPunchSprite data[0]
#define tPunchSpeed data[1]
#define tPunchState data[2]
#define tPunchCounter data[3]
#define tTracePalette data[4]
#define tLiveTraces data[5]
#define tTracePriority data[6]

// Calls of the trace's callback until it disappears, counting the one that removes it.
#define TRACE_LIFE 8

// A trace stays where it was made and reports its end to the punch task. That task waits for its
// live count to reach 0 before it ends, so the stored task id still belongs to it here.
static void AnimBattlerTrace(Sprite *sprite)
{
    if (--sprite->data[0] != 0)
        return;
    u8 taskId = (u8)sprite->data[1];
    if (taskId < NUM_TASKS)
        gTasks[taskId].tLiveTraces--;
    DestroySpriteWithActiveSheet(sprite);
}

// Leaves one after-image at the attacker's current place. Failing is harmless: without a palette
// or a free sprite slot nothing is made and the live count is not raised, so the task does not
// wait for a trace that does not exist.
static void CreateBattlerTrace(Task *task, u8 taskId)
{
    if (task->tTracePalette >= MAX_SPRITE_PALETTES)
        return;
    s16 id = CloneBattlerSpriteWithBlend(0);
    if (id < 0)
        return;
    Sprite &trace = gSprites[id];
    trace.oam.priority = (u8)task->tTracePriority;
    // The copy arrives with the battler's palette number; switching it to the tinted palette
    // colours the trace without changing the battler itself.
    trace.oam.paletteNum = (u8)task->tTracePalette;
    trace.data[0] = TRACE_LIFE;
    trace.data[1] = taskId;
    trace.data[2] = id;
    trace.x2 = gSprites[task->tPunchSprite].x2;
    trace.callback = AnimBattlerTrace;
    task->tLiveTraces++;
}

// State 0 swings out, state 1 swings back and the last state waits for the traces. With speed 8
// the set-up has already moved the attacker to 8; five calls take it to 48, and four more bring it
// back. Up to nine traces are made, one on each of these calls.
static void AnimTask_AttackerPunchWithTrace_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite &attacker = gSprites[task->tPunchSprite];
    switch (task->tPunchState)
    {
    case 0:
        // Made before the attacker moves, so the trace marks the place it is just leaving.
        CreateBattlerTrace(task, taskId);
        attacker.x2 = (s16)(attacker.x2 + task->tPunchSpeed);
        // The counter stops at 4 and is not reset, because state 1 counts the same value down to
        // time the way back.
        if (task->tPunchCounter == 4)
            task->tPunchState = 1;
        else
            task->tPunchCounter++;
        break;
    case 1:
        CreateBattlerTrace(task, taskId);
        attacker.x2 = (s16)(attacker.x2 - task->tPunchSpeed);
        if (--task->tPunchCounter == 0)
        {
            // Set directly instead of relying on the steps to add up: the way back has fewer steps
            // than the way out, so subtracting alone would leave the attacker off its place.
            attacker.x2 = 0;
            task->tPunchState = 2;
        }
        break;
    default:
        // The tinted palette may be freed only after the last trace is gone, since the traces draw
        // with it until then.
        if (task->tLiveTraces == 0)
        {
            if (task->tTracePalette < MAX_SPRITE_PALETTES)
                FreeSpritePaletteByTag(TAG_ATTACKER_TRACE_PAL);
            DestroyAnimVisualTask(taskId);
        }
        break;
    }
}

// Argument 0 is the tint colour and argument 1 its strength. The battler's palette is copied to a
// newly allocated slot and tinted there, so the attacker keeps its own colours during the swing.
void AnimTask_AttackerPunchWithTrace(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite &attacker = gSprites[spriteId];
    task->tPunchSprite = spriteId;
    // Positive X is to the right, so an opponent-side attacker swings left and a player-side one
    // swings right.
    task->tPunchSpeed = AttackerOnOpponentSide() ? -8 : 8;
    task->tPunchState = 0;
    task->tPunchCounter = 0;
    task->tLiveTraces = 0;
    task->tTracePriority = (attacker.subpriority == 20 || attacker.subpriority == 40) ? 2 : 3;
    // Without a free palette no traces are made; the swing still runs.
    u8 palette = AllocSpritePalette(TAG_ATTACKER_TRACE_PAL);
    // 0xFF lies outside the valid slots, so the later comparisons with MAX_SPRITE_PALETTES both
    // skip the traces and avoid freeing a palette that was not obtained.
    task->tTracePalette = palette < MAX_SPRITE_PALETTES ? palette : 0xFF;
    if (palette < MAX_SPRITE_PALETTES)
    {
        u16 from = (u16)(OBJ_PLTT_OFFSET + attacker.oam.paletteNum * 16), to = (u16)(OBJ_PLTT_OFFSET + palette * 16);
        // Both buffers: the blend reads the unfaded colours of the slot.
        memcpy(&gPlttBufferUnfaded[to], &gPlttBufferUnfaded[from], PLTT_SIZE_4BPP);
        // Taken from the unfaded colours too, so a fade running on the battler at this moment is
        // not carried into the tint.
        memcpy(&gPlttBufferFaded[to], &gPlttBufferUnfaded[from], PLTT_SIZE_4BPP);
        BlendPalette(to, 16, (u8)gBattleAnimArgs[1], (u16)gBattleAnimArgs[0]);
    }
    // The first shift: one step of the swing toward the foe.
    attacker.x2 = (s16)(attacker.x2 + task->tPunchSpeed);
    task->func = AnimTask_AttackerPunchWithTrace_Step;
}

#undef tPunchSprite
#undef tPunchSpeed
#undef tPunchState
#undef tPunchCounter
#undef tTracePalette
#undef tLiveTraces
#undef tTracePriority

// These are the tasks started by task id. The step functions are not listed, as they are reached
// through the task's func field.
PC_GAME_FUNC(AnimTask_AlphaFadeIn);
PC_GAME_FUNC(AnimTask_BlendCritterInAndOut);
PC_GAME_FUNC(AnimTask_BlendPalInAndOutByTag);
PC_GAME_FUNC(AnimTask_GetFrustrationPowerLevel);
PC_GAME_FUNC(AnimTask_AttackerPunchWithTrace);

// --- Extra creature pictures ---

PC_ASSET_DATA(u8, sMoveEffectCritterSheetGfx, MOVE_EFFECT_CRITTER_TEMPLATES *MOVE_EFFECT_CRITTER_SHEET_SIZE);
// Tile tag first, palette tag second; used by template 0 alone.
PC_ASSET_DATA(u16, sMoveEffectCritterTemplate0Tags, 2);

// Template 0 takes its tags from the loaded asset data, so the template is built at run time and
// not as a constant. The image pointer is null because the tiles are found through the tile tag.
static SpriteTemplate MoveEffectCritterTemplate(u8 templateId)
{
    u16 tileTag = TAG_MOVE_EFFECT_CRITTER_2, paletteTag = TAG_MOVE_EFFECT_CRITTER_2;
    if (templateId == 0)
    {
        tileTag = sMoveEffectCritterTemplate0Tags[0];
        paletteTag = sMoveEffectCritterTemplate0Tags[1];
    }
    return SpriteTemplate{tileTag,           paletteTag, &gOamData_AffineNormal_ObjNormal_64x64, gDummySpriteAnimTable,
                          nullptr,           gDummySpriteAffineAnimTable, SpriteCallbackDummy};
}

// Creates a sprite showing any species, independent of the battlers' own sprites. It reserves
// tiles by loading a sheet, unpacks the picture into a work buffer, copies it over the reserved
// tiles and then creates the sprite. MAX_SPRITES means that no sprite was made.
u8 CreateAdditionalCritterSpriteForMoveAnim(u16 species, bool8 isBackpic, u8 templateId, s16 x, s16 y,
                                            u8 subpriority, u32 personality, u32 trainerId, u32 battlerId,
                                            bool32 ignoreQuadrix)
{
    if (templateId >= MOVE_EFFECT_CRITTER_TEMPLATES || gCritterSpritesGfxPtr == nullptr)
        return MAX_SPRITES;
    // A species whose palette the pack leaves empty gets no picture: the
    // effect that asked for it goes on without one.
    const u32 *critterPalette = GetCritterSpritePalFromSpeciesAndPersonality(species, trainerId, personality);
    if (critterPalette == nullptr)
        return MAX_SPRITES;
    // Static so that the template's address stays valid after this function returns, with one
    // entry per template id so that two pictures can exist side by side. A second call with the
    // same id rewrites that entry.
    static SpriteTemplate sTemplates[MOVE_EFFECT_CRITTER_TEMPLATES];
    sTemplates[templateId] = MoveEffectCritterTemplate(templateId);
    const SpriteTemplate *template_ = &sTemplates[templateId];
    // For template 0 the sheet is registered under this constant while the template carries the
    // tag from the asset data; the two must agree for the sprite to find its tiles.
    const u16 sheetTag = templateId == 0 ? TAG_MOVE_EFFECT_CRITTER_1 : TAG_MOVE_EFFECT_CRITTER_2;

    bool8 ownBuffer = FALSE;
    // A work buffer that already exists is borrowed, and its contents are overwritten. One
    // allocated here is noted in ownBuffer, so that the end of the function frees what it made
    // itself and nothing else.
    if (gCritterSpritesGfxPtr->multiUseBuffer == nullptr)
    {
        gCritterSpritesGfxPtr->multiUseBuffer = (u16 *)AllocZeroed(MOVE_EFFECT_CRITTER_BUFFER_SIZE);
        if (gCritterSpritesGfxPtr->multiUseBuffer == nullptr)
            return MAX_SPRITES;
        ownBuffer = TRUE;
    }
    // Loading this sheet serves to reserve a tile range under the tag; the creature's picture
    // replaces its contents further down.
    SpriteSheet sheet = {sMoveEffectCritterSheetGfx + templateId * MOVE_EFFECT_CRITTER_SHEET_SIZE,
                         MOVE_EFFECT_CRITTER_SHEET_SIZE, sheetTag};
    LoadSpriteSheet(&sheet);
    u8 palette = AllocSpritePalette(template_->paletteTag);
    if (palette < MAX_SPRITE_PALETTES)
        LoadCompressedPalette(critterPalette, (u16)(OBJ_PLTT_OFFSET + palette * 16), PLTT_SIZE_4BPP);

    void *buffer = gCritterSpritesGfxPtr->multiUseBuffer;
    // A species number beyond the table falls back to entry 0, so the table is not read out of
    // bounds.
    const StoredSpriteSheet *pic = isBackpic ? &gCritterBackPicTable[species < NUM_CRITTER_PIC_ENTRIES ? species : 0]
                                             : &gCritterFrontPicTable[species < NUM_CRITTER_PIC_ENTRIES ? species : 0];
    u8 battler = (u8)(battlerId < MAX_BATTLERS_COUNT ? battlerId : 0);
    // The form handling is skipped if the caller asks for it, if the battler's form is to be
    // ignored, or if the battler is transformed. An out-of-range battler id has been replaced by 0
    // by now, so these lookups stay within range.
    if (ignoreQuadrix || ShouldIgnoreQuadrixForm(5, battler) || TransformSpecies(battler) != 0)
        LoadSpecialCritterPic_DontHandleQuadrix(pic, buffer, species, personality, !isBackpic);
    else
        LoadSpecialCritterPic(pic, buffer, species, personality, !isBackpic);
    // Copied now rather than queued: the buffer may be freed right after.
    u16 tileStart = GetSpriteTileStartByTag(sheetTag);
    // The start is counted in tiles and so is scaled to bytes. The copy is skipped when the tag
    // has no tiles, or when the picture would run past the end of sprite tile memory.
    if (tileStart != SPRITE_TAG_NONE && tileStart * SPRITE_TILE_BYTES + MOVE_EFFECT_CRITTER_SHEET_SIZE <= SPRITE_TILES_SIZE)
        memcpy(SPRITE_TILES + tileStart * SPRITE_TILE_BYTES, buffer, MOVE_EFFECT_CRITTER_SHEET_SIZE);
    if (ownBuffer)
    {
        Free(gCritterSpritesGfxPtr->multiUseBuffer);
        // Reset to null so that later code does not use the freed buffer, and so that the next
        // call allocates a new one.
        gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    }
    const CritterCoords *coords = isBackpic ? gCritterBackPicCoords : gCritterFrontPicCoords;
    // Moves the picture down by the amount listed for this species and view; an unknown species is
    // not moved.
    u8 yOffset = species < NUM_CRITTER_PIC_ENTRIES ? coords[species].y_offset : 0;
    return CreateSprite(template_, x, (s16)(y + yOffset), subpriority);
}
