// Object effect sprites: reflections, shadows, grass, footprints and tyre
// tracks, splashes, ripples, ash, the surf blob, jump impacts, sand piles,
// bubbles, the small sparkle, the disguise covers and the warp arrow.
#include "field/effect_sprites.h"

#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "overworld/field_camera.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "system/sound.h"

// --- Templates ---

PC_ASSET_DATA(u8, gFieldEffectObjectPics, FLDEFF_OBJ_PICS_SIZE);
// Both shadow tables are indexed by the graphics' shadowSize. The first gives a template index
// from 0 to 3, the second the number of pixels by which the shadow is raised from the bottom of
// the picture.
PC_ASSET_DATA(u8, gShadowEffectTemplateIds, 4);
PC_ASSET_DATA(u8, gShadowVerticalOffsets, 4);

// Shared sprite attributes with priority 1 as the default. Many of the start functions replace the
// priority with one from their arguments or from the followed object.
#define OAM(shape_, size_)                                                                                     \
    {                                                                                                          \
        .y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = shape_, .x = 0, .matrixNum = 0, \
        .size = size_, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0                          \
    }
static const OamData sOam_8x8 = OAM(OAM_SQUARE, 0);
static const OamData sOam_16x8 = OAM(OAM_WIDE, 0);
static const OamData sOam_32x8 = OAM(OAM_WIDE, 1);
static const OamData sOam_64x32 = OAM(OAM_WIDE, 3);
static const OamData sOam_16x16 = OAM(OAM_SQUARE, 1);
static const OamData sOam_32x32 = OAM(OAM_SQUARE, 2);
static const OamData sOam_16x32 = OAM(OAM_TALL, 2);
static const OamData sOam_64x64 = OAM(OAM_SQUARE, 3);
#undef OAM

// Frame images: each template's frames lie one after another in the
// picture data, from the template's own offset.
#define IMG(base, size, i)                                     \
    {                                                          \
        &gFieldEffectObjectPics[(base) + (size) * (i)], (size) \
    }
#define IMAGES1(b, s) \
    {                 \
        IMG(b, s, 0)  \
    }
#define IMAGES2(b, s)              \
    {                              \
        IMG(b, s, 0), IMG(b, s, 1) \
    }
#define IMAGES3(b, s)                            \
    {                                            \
        IMG(b, s, 0), IMG(b, s, 1), IMG(b, s, 2) \
    }
#define IMAGES4(b, s)                                          \
    {                                                          \
        IMG(b, s, 0), IMG(b, s, 1), IMG(b, s, 2), IMG(b, s, 3) \
    }
#define IMAGES5(b, s)                                                        \
    {                                                                        \
        IMG(b, s, 0), IMG(b, s, 1), IMG(b, s, 2), IMG(b, s, 3), IMG(b, s, 4) \
    }
#define IMAGES8(b, s)                                                                                     \
    {                                                                                                     \
        IMG(b, s, 0), IMG(b, s, 1), IMG(b, s, 2), IMG(b, s, 3), IMG(b, s, 4), IMG(b, s, 5), IMG(b, s, 6), \
            IMG(b, s, 7)                                                                                  \
    }

// Offsets of each template's frames in the picture data.
#define PICS_SHADOW_S 0x0000       // 1 x 32
// Offsets are running totals: 0x0020 plus one frame of 64 bytes gives 0x0060 for the next entry.
// Changing a frame count or size moves every offset after it.
#define PICS_SHADOW_M 0x0020       // 1 x 64
#define PICS_SHADOW_L 0x0060       // 1 x 128
#define PICS_SHADOW_XL 0x00E0      // 1 x 1024
#define PICS_TALL_GRASS 0x04E0     // 5 x 128
#define PICS_RIPPLE 0x0760         // 5 x 128
#define PICS_ASH 0x09E0            // 5 x 128
#define PICS_SURF_BLOB 0x0C60      // 3 x 512
#define PICS_ARROW 0x1260          // 8 x 128
#define PICS_DUST 0x1660           // 3 x 64
#define PICS_JUMP_GRASS 0x1720     // 4 x 128
#define PICS_FOOTPRINTS 0x1920     // 2 x 128
#define PICS_BIG_SPLASH 0x1A20     // 4 x 128
#define PICS_SPLASH 0x1C20         // 2 x 128
#define PICS_SMALL_SPLASH 0x1D20   // 3 x 64
#define PICS_LONG_GRASS 0x1DE0     // 4 x 128
#define PICS_JUMP_LONG 0x1FE0      // 4 x 128
// Four templates share this run, each with 5 x 128 = 0x280 bytes, hence the steps of 0x280 in the
// image tables below.
#define PICS_UNUSED 0x21E0         // 4 templates x 5 x 128
#define PICS_DEEP_SAND 0x2BE0      // 2 x 128
#define PICS_TREE 0x2CE0           // 5 x 256
#define PICS_MOUNTAIN 0x31E0       // 5 x 256
#define PICS_BIRD 0x36E0           // 1 x 2048
#define PICS_TIRE_TRACKS 0x3EE0    // 4 x 128
#define PICS_SAND_PILE 0x40E0      // 3 x 64
#define PICS_SHORT_GRASS 0x41A0    // 2 x 64
#define PICS_HOT_SPRINGS 0x4220    // 1 x 64
#define PICS_ASH_PUFF 0x4260       // 5 x 128
#define PICS_ASH_LAUNCH 0x44E0     // 5 x 128
#define PICS_BUBBLES 0x4760        // 8 x 256
#define PICS_SPARKLE 0x4F60        // 4 x 128
// Sparkle is the last block, so this one check covers the end of the whole layout: 0x4F60 + 0x200
// = 0x5160 bytes.
static_assert(PICS_SPARKLE + 4 * 128 <= FLDEFF_OBJ_PICS_SIZE);

static const SpriteFrameImage sImages_ShadowSmall[] = IMAGES1(PICS_SHADOW_S, 32);
static const SpriteFrameImage sImages_ShadowMedium[] = IMAGES1(PICS_SHADOW_M, 64);
static const SpriteFrameImage sImages_ShadowLarge[] = IMAGES1(PICS_SHADOW_L, 128);
static const SpriteFrameImage sImages_ShadowExtraLarge[] = IMAGES1(PICS_SHADOW_XL, 1024);
static const SpriteFrameImage sImages_TallGrass[] = IMAGES5(PICS_TALL_GRASS, 128);
static const SpriteFrameImage sImages_Ripple[] = IMAGES5(PICS_RIPPLE, 128);
static const SpriteFrameImage sImages_Ash[] = IMAGES5(PICS_ASH, 128);
static const SpriteFrameImage sImages_SurfBlob[] = IMAGES3(PICS_SURF_BLOB, 512);
static const SpriteFrameImage sImages_Arrow[] = IMAGES8(PICS_ARROW, 128);
static const SpriteFrameImage sImages_Dust[] = IMAGES3(PICS_DUST, 64);
static const SpriteFrameImage sImages_JumpTallGrass[] = IMAGES4(PICS_JUMP_GRASS, 128);
static const SpriteFrameImage sImages_SandFootprints[] = IMAGES2(PICS_FOOTPRINTS, 128);
static const SpriteFrameImage sImages_JumpBigSplash[] = IMAGES4(PICS_BIG_SPLASH, 128);
static const SpriteFrameImage sImages_Splash[] = IMAGES2(PICS_SPLASH, 128);
static const SpriteFrameImage sImages_JumpSmallSplash[] = IMAGES3(PICS_SMALL_SPLASH, 64);
static const SpriteFrameImage sImages_LongGrass[] = IMAGES4(PICS_LONG_GRASS, 128);
static const SpriteFrameImage sImages_JumpLongGrass[] = IMAGES4(PICS_JUMP_LONG, 128);
static const SpriteFrameImage sImages_UnusedGrass[] = IMAGES5(PICS_UNUSED, 128);
static const SpriteFrameImage sImages_UnusedGrass2[] = IMAGES5(PICS_UNUSED + 0x280, 128);
static const SpriteFrameImage sImages_UnusedSand[] = IMAGES5(PICS_UNUSED + 0x500, 128);
static const SpriteFrameImage sImages_WaterSurfacing[] = IMAGES5(PICS_UNUSED + 0x780, 128);
static const SpriteFrameImage sImages_DeepSandFootprints[] = IMAGES2(PICS_DEEP_SAND, 128);
static const SpriteFrameImage sImages_TreeDisguise[] = IMAGES5(PICS_TREE, 256);
static const SpriteFrameImage sImages_MountainDisguise[] = IMAGES5(PICS_MOUNTAIN, 256);
static const SpriteFrameImage sImages_Bird[] = IMAGES1(PICS_BIRD, 2048);
static const SpriteFrameImage sImages_BikeTireTracks[] = IMAGES4(PICS_TIRE_TRACKS, 128);
static const SpriteFrameImage sImages_SandPile[] = IMAGES3(PICS_SAND_PILE, 64);
static const SpriteFrameImage sImages_ShortGrass[] = IMAGES2(PICS_SHORT_GRASS, 64);
static const SpriteFrameImage sImages_HotSpringsWater[] = IMAGES1(PICS_HOT_SPRINGS, 64);
static const SpriteFrameImage sImages_AshPuff[] = IMAGES5(PICS_ASH_PUFF, 128);
static const SpriteFrameImage sImages_AshLaunch[] = IMAGES5(PICS_ASH_LAUNCH, 128);
static const SpriteFrameImage sImages_Bubbles[] = IMAGES8(PICS_BUBBLES, 256);
static const SpriteFrameImage sImages_SmallSparkle[] = IMAGES4(PICS_SPARKLE, 128);

#undef IMG
#undef IMAGES1
#undef IMAGES2
#undef IMAGES3
#undef IMAGES4
#undef IMAGES5
#undef IMAGES8

// Animations.
static const AnimCmd sAnim_Still[] = {ANIM_FRAME(0, 1), ANIM_END};
// One frame that ends at once; for sprites whose callback ends them for some reason other than the
// animation.
static const AnimSeq sAnims_Still[] = {sAnim_Still};
// Tall grass: the rustle, then the closed grass at command 4.
static const AnimCmd sAnim_TallGrass[] = {ANIM_FRAME(1, 10), ANIM_FRAME(2, 10), ANIM_FRAME(3, 10),
                                          ANIM_FRAME(4, 10), ANIM_FRAME(0, 10), ANIM_END};
static const AnimSeq sAnims_TallGrass[] = {sAnim_TallGrass};
// Long grass: the rustle, then the closed grass at command 6.
static const AnimCmd sAnim_LongGrass[] = {ANIM_FRAME(1, 3), ANIM_FRAME(2, 3), ANIM_FRAME(0, 4), ANIM_FRAME(3, 4),
                                          ANIM_FRAME(1, 4), ANIM_FRAME(2, 4), ANIM_FRAME(0, 4), ANIM_END};
static const AnimSeq sAnims_LongGrass[] = {sAnim_LongGrass};
static const AnimCmd sAnim_Run2[] = {ANIM_FRAME(0, 4), ANIM_FRAME(1, 4), ANIM_END};
static const AnimCmd sAnim_Run3[] = {ANIM_FRAME(0, 4), ANIM_FRAME(1, 4), ANIM_FRAME(2, 4), ANIM_END};
static const AnimCmd sAnim_Run4[] = {ANIM_FRAME(0, 4), ANIM_FRAME(1, 4), ANIM_FRAME(2, 4), ANIM_FRAME(3, 4), ANIM_END};
static const AnimCmd sAnim_Run5[] = {ANIM_FRAME(0, 4), ANIM_FRAME(1, 4), ANIM_FRAME(2, 4),
                                     ANIM_FRAME(3, 4), ANIM_FRAME(4, 4), ANIM_END};
static const AnimCmd sAnim_Run8[] = {ANIM_FRAME(0, 4), ANIM_FRAME(1, 4), ANIM_FRAME(2, 4), ANIM_FRAME(3, 4),
                                     ANIM_FRAME(4, 4), ANIM_FRAME(5, 4), ANIM_FRAME(6, 4), ANIM_FRAME(7, 4),
                                     ANIM_END};
static const AnimSeq sAnims_Run2[] = {sAnim_Run2};
static const AnimSeq sAnims_Run3[] = {sAnim_Run3};
static const AnimSeq sAnims_Run4[] = {sAnim_Run4};
static const AnimSeq sAnims_Run5[] = {sAnim_Run5};
static const AnimSeq sAnims_Run8[] = {sAnim_Run8};
// Sand piles start at command 2.
static const AnimSeq sAnims_SandPile[] = {sAnim_Run3};
// Footprints and tyre tracks: one still piece per animation number.
static const AnimCmd sAnim_Piece0[] = {ANIM_FRAME(0, 1), ANIM_END};
static const AnimCmd sAnim_Piece0H[] = {ANIM_FRAME(0, 1, TRUE, FALSE), ANIM_END};
static const AnimCmd sAnim_Piece1[] = {ANIM_FRAME(1, 1), ANIM_END};
static const AnimCmd sAnim_Piece1H[] = {ANIM_FRAME(1, 1, TRUE, FALSE), ANIM_END};
static const AnimCmd sAnim_Piece2[] = {ANIM_FRAME(2, 1), ANIM_END};
static const AnimCmd sAnim_Piece2V[] = {ANIM_FRAME(2, 1, FALSE, TRUE), ANIM_END};
static const AnimCmd sAnim_Piece3[] = {ANIM_FRAME(3, 1), ANIM_END};
static const AnimCmd sAnim_Piece3H[] = {ANIM_FRAME(3, 1, TRUE, FALSE), ANIM_END};
// Numbers 0 and 1 give the same piece, so an animation number of 0 is also valid. The caller picks
// the number through argument 4 of StartTrack.
static const AnimSeq sAnims_Footprints[] = {sAnim_Piece0, sAnim_Piece0, sAnim_Piece0H, sAnim_Piece1, sAnim_Piece1H};
static const AnimSeq sAnims_TireTracks[] = {sAnim_Piece0, sAnim_Piece0, sAnim_Piece1, sAnim_Piece1H, sAnim_Piece2,
                                            sAnim_Piece2V, sAnim_Piece3, sAnim_Piece3H, sAnim_Piece0H};
// Splash (0) and feet in flowing water (1).
static const AnimCmd sAnim_FeetInWater[] = {ANIM_FRAME(0, 8), ANIM_FRAME(1, 8), ANIM_JUMP(0)};
static const AnimSeq sAnims_Splash[] = {sAnim_Run2, sAnim_FeetInWater};
// Surf blob: south, north, west, east, each bobbing between two frames.
static const AnimCmd sAnim_BlobSouth[] = {ANIM_FRAME(0, 48), ANIM_FRAME(0, 48), ANIM_JUMP(0)};
// Both commands show the same picture, but the command index still changes every 48 frames.
// CreateBobbingEffect reads that index and lowers the rider by one pixel during the second
// command, so the pair cannot be merged into one.
static const AnimCmd sAnim_BlobNorth[] = {ANIM_FRAME(1, 48), ANIM_FRAME(1, 48), ANIM_JUMP(0)};
static const AnimCmd sAnim_BlobWest[] = {ANIM_FRAME(2, 48), ANIM_FRAME(2, 48), ANIM_JUMP(0)};
static const AnimCmd sAnim_BlobEast[] = {ANIM_FRAME(2, 48, TRUE, FALSE), ANIM_FRAME(2, 48, TRUE, FALSE), ANIM_JUMP(0)};
static const AnimSeq sAnims_SurfBlob[] = {sAnim_BlobSouth, sAnim_BlobNorth, sAnim_BlobWest, sAnim_BlobEast};
// Warp arrow: south, north, west, east, blinking between two frames.
static const AnimCmd sAnim_ArrowSouth[] = {ANIM_FRAME(0, 32), ANIM_FRAME(1, 32), ANIM_JUMP(0)};
// The picture data holds separate frames for all four directions, so unlike the blob's east
// animation none of these is flipped.
static const AnimCmd sAnim_ArrowNorth[] = {ANIM_FRAME(2, 32), ANIM_FRAME(3, 32), ANIM_JUMP(0)};
static const AnimCmd sAnim_ArrowWest[] = {ANIM_FRAME(4, 32), ANIM_FRAME(5, 32), ANIM_JUMP(0)};
static const AnimCmd sAnim_ArrowEast[] = {ANIM_FRAME(6, 32), ANIM_FRAME(7, 32), ANIM_JUMP(0)};
static const AnimSeq sAnims_Arrow[] = {sAnim_ArrowSouth, sAnim_ArrowNorth, sAnim_ArrowWest, sAnim_ArrowEast};
// Disguises: the cover (0) and the cover lifting (1).
static const AnimCmd sAnim_CoverLift[] = {ANIM_FRAME(1, 16), ANIM_FRAME(2, 16), ANIM_FRAME(3, 16),
                                          ANIM_FRAME(4, 16), ANIM_END};
// UpdateDisguiseFieldEffect starts number 1 when the reveal begins. The lift takes 4 x 16 = 64
// frames and then ends, which is the signal that the reveal waits for.
static const AnimSeq sAnims_Disguise[] = {sAnim_Still, sAnim_CoverLift};
// The reflection distortion's two matrices.
static const AffineAnimCmd sAffineAnim_Distort0[] = {AFFINE_ANIM_FRAME(-256, 256, 0, 0), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_Distort1[] = {AFFINE_ANIM_FRAME(256, 256, 0, 0), AFFINE_ANIM_END};
static const AffineAnimSeq sAffineAnims_Distortion[] = {sAffineAnim_Distort0, sAffineAnim_Distort1};

// The tile tag is SPRITE_TAG_NONE, so frames come from the images table and not from a loaded
// sheet. A palette tag of SPRITE_TAG_NONE leaves the palette number to the code that creates or
// updates the sprite.
#define TPL(name, oam, pal, anims, images, cb) \
    const SpriteTemplate name = {SPRITE_TAG_NONE, pal, &oam, anims, images, gDummySpriteAffineAnimTable, cb}
TPL(gFieldEffectObjectTemplate_ShadowSmall, sOam_8x8, SPRITE_TAG_NONE, sAnims_Still, sImages_ShadowSmall,
    UpdateShadowFieldEffect);
TPL(gFieldEffectObjectTemplate_ShadowMedium, sOam_16x8, SPRITE_TAG_NONE, sAnims_Still, sImages_ShadowMedium,
    UpdateShadowFieldEffect);
TPL(gFieldEffectObjectTemplate_ShadowLarge, sOam_32x8, SPRITE_TAG_NONE, sAnims_Still, sImages_ShadowLarge,
    UpdateShadowFieldEffect);
TPL(gFieldEffectObjectTemplate_ShadowExtraLarge, sOam_64x32, SPRITE_TAG_NONE, sAnims_Still,
    sImages_ShadowExtraLarge, UpdateShadowFieldEffect);
TPL(gFieldEffectObjectTemplate_TallGrass, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_TallGrass, sImages_TallGrass,
    UpdateTallGrassFieldEffect);
TPL(gFieldEffectObjectTemplate_Ripple, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run5, sImages_Ripple,
    WaitFieldEffectSpriteAnim);
TPL(gFieldEffectObjectTemplate_Ash, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run5, sImages_Ash,
    UpdateAshFieldEffect);
TPL(gFieldEffectObjectTemplate_SurfBlob, sOam_32x32, SPRITE_TAG_NONE, sAnims_SurfBlob, sImages_SurfBlob,
    UpdateSurfBlobFieldEffect);
TPL(gFieldEffectObjectTemplate_Arrow, sOam_16x16, SPRITE_TAG_NONE, sAnims_Arrow, sImages_Arrow, SpriteCallbackDummy);
TPL(gFieldEffectObjectTemplate_GroundImpactDust, sOam_16x8, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Run3, sImages_Dust,
    UpdateJumpImpactEffect);
TPL(gFieldEffectObjectTemplate_JumpTallGrass, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run4,
    sImages_JumpTallGrass, UpdateJumpImpactEffect);
TPL(gFieldEffectObjectTemplate_SandFootprints, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Footprints,
    sImages_SandFootprints, UpdateFootprintsTireTracksFieldEffect);
TPL(gFieldEffectObjectTemplate_JumpBigSplash, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Run4,
    sImages_JumpBigSplash, UpdateJumpImpactEffect);
TPL(gFieldEffectObjectTemplate_Splash, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Splash, sImages_Splash,
    UpdateSplashFieldEffect);
TPL(gFieldEffectObjectTemplate_JumpSmallSplash, sOam_16x8, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Run3,
    sImages_JumpSmallSplash, UpdateJumpImpactEffect);
TPL(gFieldEffectObjectTemplate_LongGrass, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_LongGrass, sImages_LongGrass,
    UpdateLongGrassFieldEffect);
TPL(gFieldEffectObjectTemplate_JumpLongGrass, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run4,
    sImages_JumpLongGrass, UpdateJumpImpactEffect);
TPL(gFieldEffectObjectTemplate_UnusedGrass, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run5, sImages_UnusedGrass,
    WaitFieldEffectSpriteAnim);
TPL(gFieldEffectObjectTemplate_UnusedGrass2, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run5, sImages_UnusedGrass2,
    WaitFieldEffectSpriteAnim);
TPL(gFieldEffectObjectTemplate_UnusedSand, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Run5, sImages_UnusedSand,
    WaitFieldEffectSpriteAnim);
TPL(gFieldEffectObjectTemplate_WaterSurfacing, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Run5,
    sImages_WaterSurfacing, WaitFieldEffectSpriteAnim);
// Has no frame images and a plain tile tag of 0; what it contributes is its two affine animations.
// It is written out because TPL would give it the dummy affine table.
const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion = {
    0, SPRITE_TAG_NONE, &sOam_8x8, gDummySpriteAnimTable, nullptr, sAffineAnims_Distortion, SpriteCallbackDummy};
TPL(gFieldEffectObjectTemplate_DeepSandFootprints, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Footprints,
    sImages_DeepSandFootprints, UpdateFootprintsTireTracksFieldEffect);
TPL(gFieldEffectObjectTemplate_TreeDisguise, sOam_16x32, SPRITE_TAG_NONE, sAnims_Disguise, sImages_TreeDisguise,
    UpdateDisguiseFieldEffect);
TPL(gFieldEffectObjectTemplate_MountainDisguise, sOam_16x32, SPRITE_TAG_NONE, sAnims_Disguise,
    sImages_MountainDisguise, UpdateDisguiseFieldEffect);
TPL(gFieldEffectObjectTemplate_Bird, sOam_64x64, SPRITE_TAG_NONE, sAnims_Still, sImages_Bird, SpriteCallbackDummy);
TPL(gFieldEffectObjectTemplate_BikeTireTracks, sOam_16x16, FLDEFF_PAL_TAG_GENERAL_0, sAnims_TireTracks,
    sImages_BikeTireTracks, UpdateFootprintsTireTracksFieldEffect);
// Borrows the tree's pictures, so this disguise differs from the tree only in the palette slot and
// effect id given to it.
TPL(gFieldEffectObjectTemplate_SandDisguisePlaceholder, sOam_16x32, SPRITE_TAG_NONE, sAnims_Disguise,
    sImages_TreeDisguise, UpdateDisguiseFieldEffect);
TPL(gFieldEffectObjectTemplate_SandPile, sOam_16x8, FLDEFF_PAL_TAG_GENERAL_0, sAnims_SandPile, sImages_SandPile,
    UpdateSandPileFieldEffect);
TPL(gFieldEffectObjectTemplate_ShortGrass, sOam_16x8, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Run2, sImages_ShortGrass,
    UpdateShortGrassFieldEffect);
TPL(gFieldEffectObjectTemplate_HotSpringsWater, sOam_16x8, FLDEFF_PAL_TAG_GENERAL_1, sAnims_Still,
    sImages_HotSpringsWater, UpdateHotSpringsWaterFieldEffect);
TPL(gFieldEffectObjectTemplate_AshPuff, sOam_16x16, FLDEFF_PAL_TAG_ASH, sAnims_Run5, sImages_AshPuff,
    SpriteCB_PopOutOfAsh);
TPL(gFieldEffectObjectTemplate_AshLaunch, sOam_16x16, FLDEFF_PAL_TAG_ASH, sAnims_Run5, sImages_AshLaunch,
    SpriteCB_AshLaunch);
TPL(gFieldEffectObjectTemplate_Bubbles, sOam_16x32, FLDEFF_PAL_TAG_GENERAL_0, sAnims_Run8, sImages_Bubbles,
    UpdateBubblesFieldEffect);
TPL(gFieldEffectObjectTemplate_SmallSparkle, sOam_16x16, FLDEFF_PAL_TAG_SMALL_SPARKLE, sAnims_Run4,
    sImages_SmallSparkle, UpdateSparkleFieldEffect);
#undef TPL

// The start functions pick templates by their literal position here, for example 4 for tall grass,
// 13 for the splash and 35 for the sparkle. Inserting or removing an entry shifts these numbers,
// and for that reason the empty entry 22 has to stay.
const SpriteTemplate *const gFieldEffectObjectTemplatePointers[FLDEFF_OBJ_TEMPLATE_COUNT] = {
    &gFieldEffectObjectTemplate_ShadowSmall,
    &gFieldEffectObjectTemplate_ShadowMedium,
    &gFieldEffectObjectTemplate_ShadowLarge,
    &gFieldEffectObjectTemplate_ShadowExtraLarge,
    &gFieldEffectObjectTemplate_TallGrass,
    &gFieldEffectObjectTemplate_Ripple,
    &gFieldEffectObjectTemplate_Ash,
    &gFieldEffectObjectTemplate_SurfBlob,
    &gFieldEffectObjectTemplate_Arrow,
    &gFieldEffectObjectTemplate_GroundImpactDust,
    &gFieldEffectObjectTemplate_JumpTallGrass,
    &gFieldEffectObjectTemplate_SandFootprints,
    &gFieldEffectObjectTemplate_JumpBigSplash,
    &gFieldEffectObjectTemplate_Splash,
    &gFieldEffectObjectTemplate_JumpSmallSplash,
    &gFieldEffectObjectTemplate_LongGrass,
    &gFieldEffectObjectTemplate_JumpLongGrass,
    &gFieldEffectObjectTemplate_UnusedGrass,
    &gFieldEffectObjectTemplate_UnusedGrass2,
    &gFieldEffectObjectTemplate_UnusedSand,
    &gFieldEffectObjectTemplate_WaterSurfacing,
    &gFieldEffectObjectTemplate_ReflectionDistortion,
    nullptr,
    &gFieldEffectObjectTemplate_DeepSandFootprints,
    &gFieldEffectObjectTemplate_TreeDisguise,
    &gFieldEffectObjectTemplate_MountainDisguise,
    &gFieldEffectObjectTemplate_Bird,
    &gFieldEffectObjectTemplate_BikeTireTracks,
    &gFieldEffectObjectTemplate_SandDisguisePlaceholder,
    &gFieldEffectObjectTemplate_SandPile,
    &gFieldEffectObjectTemplate_ShortGrass,
    &gFieldEffectObjectTemplate_HotSpringsWater,
    &gFieldEffectObjectTemplate_AshPuff,
    &gFieldEffectObjectTemplate_AshLaunch,
    &gFieldEffectObjectTemplate_Bubbles,
    &gFieldEffectObjectTemplate_SmallSparkle,
};

// The three pond bridge types' extra reflection offsets.
static const s16 sReflectionVerticalOffsets[] = {12, 28, 44};

// --- Shared helpers ---

// The object a following effect rides on (data[0..2]: local id, map
// number, map group); null when it is gone.
static ObjectEvent *FollowedObject(const Sprite *sprite)
{
    u8 id;
    // The lookup returns TRUE when it finds nothing, so a true result is the failure case and id
    // is not to be used then.
    if (TryGetObjectEventIdByLocalIdAndMap((u8)sprite->data[0], (u8)sprite->data[1], (u8)sprite->data[2], &id))
        return nullptr;
    return &gObjectEvents[id];
}

// Unknown graphics count as height 0, which leaves callers with just their fixed offset instead of
// a null read.
static s16 GraphicsHeight(const ObjectEvent *objectEvent)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId);
    return info != nullptr ? info->height : 0;
}

// A tile effect: the map position of arguments 0 and 1 made a screen
// position with the offset, written back; the sprite at it, or null.
static Sprite *CreateTileEffect(u8 templateIndex, s16 dy, u8 subpriority, bool8 keepMapPos)
{
    // The map position is narrowed to 16 bits and turned into a screen position. It is written
    // back through s32 so that a negative coordinate keeps its sign in the unsigned argument.
    s16 x = (s16)gFieldEffectArguments[0];
    s16 y = (s16)gFieldEffectArguments[1];
    SetSpritePosToOffsetMapCoords(&x, &y, 8, dy);
    // Grass and ash pass TRUE, because they still need the map position afterwards to look up or
    // change the tile.
    if (!keepMapPos)
    {
        gFieldEffectArguments[0] = (u32)(s32)x;
        gFieldEffectArguments[1] = (u32)(s32)y;
    }
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[templateIndex], x, y, subpriority);
    if (spriteId == MAX_SPRITES)
        return nullptr;
    Sprite *sprite = &gSprites[spriteId];
    // With this flag the sprite follows the camera offset, so it stays on its tile while the map
    // scrolls.
    sprite->coordOffsetEnabled = TRUE;
    return sprite;
}

// A following effect on the object named by arguments 0-2, at (0, 0).
static Sprite *CreateFollowingEffect(u8 templateIndex, ObjectEvent **objectEvent)
{
    // The object is looked up before a sprite is made, so a missing object costs no sprite slot.
    // The out pointer is written on success only, and callers therefore test the returned sprite
    // before they use the object.
    u8 id = GetObjectEventIdByLocalIdAndMap((u8)gFieldEffectArguments[0], (u8)gFieldEffectArguments[1],
                                            (u8)gFieldEffectArguments[2]);
    if (id >= OBJECT_EVENTS_COUNT)
        return nullptr;
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[templateIndex], 0, 0, 0);
    if (spriteId == MAX_SPRITES)
        return nullptr;
    Sprite *sprite = &gSprites[spriteId];
    sprite->coordOffsetEnabled = TRUE;
    // FollowedObject reads these three on every update to find the object again, so a following
    // effect must not reuse data[0] to data[2].
    sprite->data[0] = (s16)gFieldEffectArguments[0];
    sprite->data[1] = (s16)gFieldEffectArguments[1];
    sprite->data[2] = (s16)gFieldEffectArguments[2];
    *objectEvent = &gObjectEvents[id];
    return sprite;
}

// The effect ends without a sprite: the id leaves the active list so that
// nothing waits for it.
static u32 NoSprite(u8 fieldEffectId, u32 result)
{
    FieldEffectActiveListRemove(fieldEffectId);
    return result;
}

// Plays the animation once and then ends the effect. It expects the effect id in data[0], unlike
// UpdateJumpImpactEffect, which keeps it in data[1].
void WaitFieldEffectSpriteAnim(Sprite *sprite)
{
    if (sprite->animEnded)
        FieldEffectStop(sprite, (u8)sprite->data[0]);
    else
        UpdateObjectEventSpriteInvisibility(sprite, FALSE);
}

void UpdateJumpImpactEffect(Sprite *sprite)
{
    if (sprite->animEnded)
    {
        FieldEffectStop(sprite, (u8)sprite->data[1]);
        return;
    }
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
    // The elevation in data[0] is applied again on each update, because the drawing order depends
    // on where the sprite is on screen.
    SetObjectSubpriorityByElevation((u8)sprite->data[0], sprite, 0);
}

// --- Shadow ---

u32 FldEff_Shadow(void)
{
    // Returns 0 on success and on failure, so the caller cannot learn the sprite id from it. Each
    // early exit goes through NoSprite, or the shadow would remain on the active list without a
    // sprite to end it.
    u8 id = GetObjectEventIdByLocalIdAndMap((u8)gFieldEffectArguments[0], (u8)gFieldEffectArguments[1],
                                            (u8)gFieldEffectArguments[2]);
    if (id >= OBJECT_EVENTS_COUNT)
        return NoSprite(FLDEFF_SHADOW, 0);
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(gObjectEvents[id].graphicsId);
    if (info == nullptr)
        return NoSprite(FLDEFF_SHADOW, 0);
    u8 templateIndex = gShadowEffectTemplateIds[info->shadowSize];
    // Only the first four templates are shadows; a larger number from the table would create some
    // other effect with the wrong callback data.
    if (templateIndex > 3)
        return NoSprite(FLDEFF_SHADOW, 0);
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[templateIndex], 0, 0, 148);
    if (spriteId == MAX_SPRITES)
        return NoSprite(FLDEFF_SHADOW, 0);
    Sprite *sprite = &gSprites[spriteId];
    sprite->coordOffsetEnabled = TRUE;
    sprite->data[0] = (s16)gFieldEffectArguments[0];
    sprite->data[1] = (s16)gFieldEffectArguments[1];
    sprite->data[2] = (s16)gFieldEffectArguments[2];
    // Distance from the object's centre to the shadow's centre. A 32-pixel-high object with a
    // table value of 4 gives 16 - 4 = 12. It is worked out once, so a later change of graphics
    // does not alter it.
    sprite->data[3] = (s16)((info->height >> 1) - gShadowVerticalOffsets[info->shadowSize]);
    return 0;
}

void UpdateShadowFieldEffect(Sprite *sprite)
{
    ObjectEvent *o = FollowedObject(sprite);
    // The shadow ends itself as soon as the object is gone, loses hasShadow, or stands on grass,
    // water or a reflective tile. For water and reflective tiles the previous tile counts too,
    // which covers the step between two tiles.
    if (o == nullptr || !o->active || !o->hasShadow || MetatileBehavior_IsCritterGrass(o->currentMetatileBehavior) ||
        MetatileBehavior_IsSurfable(o->currentMetatileBehavior) ||
        MetatileBehavior_IsSurfable(o->previousMetatileBehavior) ||
        MetatileBehavior_IsReflective(o->currentMetatileBehavior) ||
        MetatileBehavior_IsReflective(o->previousMetatileBehavior))
    {
        FieldEffectStop(sprite, FLDEFF_SHADOW);
        return;
    }
    const Sprite *linked = &gSprites[o->spriteId];
    sprite->oam.priority = linked->oam.priority;
    sprite->x = linked->x;
    // Only the object's y is used and not its y2, so a lift made through y2 leaves the shadow on
    // the ground.
    sprite->y = (s16)(linked->y + sprite->data[3]);
}

// --- Tall and long grass ---

static u32 StartGrass(u8 fieldEffectId, u8 templateIndex, u8 priority, u8 skipFrame)
{
    // Keeps the map position in arguments 0 and 1, which go to data[1] and data[2] for
    // UpdateGrass. data[0] is the elevation, data[3] holds the local id in its high byte and the
    // map number in its low byte, data[4] the map group, and data[5] the map the position belongs
    // to.
    Sprite *sprite = CreateTileEffect(templateIndex, 8, 0, TRUE);
    if (sprite == nullptr)
        return NoSprite(fieldEffectId, 0);
    sprite->oam.priority = priority;
    sprite->data[0] = (s16)gFieldEffectArguments[2];
    sprite->data[1] = (s16)gFieldEffectArguments[0];
    sprite->data[2] = (s16)gFieldEffectArguments[1];
    sprite->data[3] = (s16)gFieldEffectArguments[4];
    sprite->data[4] = (s16)gFieldEffectArguments[5];
    sprite->data[5] = (s16)gFieldEffectArguments[6];
    // A nonzero argument 7 skips the rustle and shows the closed grass at once. The command number
    // differs between the two kinds because their animations have different lengths.
    if (gFieldEffectArguments[7])
        SeekSpriteAnim(sprite, skipFrame);
    return 0;
}

u32 FldEff_TallGrass(void)
{
    return StartGrass(FLDEFF_TALL_GRASS, 4, (u8)gFieldEffectArguments[3], 4);
}

u32 FldEff_LongGrass(void)
{
    // Long grass works out its sprite priority from the elevation in argument 2, whereas tall
    // grass takes it ready-made from argument 3.
    return StartGrass(FLDEFF_LONG_GRASS, 15, ElevationToPriority((u8)gFieldEffectArguments[2]), 6);
}

static void UpdateGrass(Sprite *sprite, u8 fieldEffectId, bool8 (*isGrass)(u8), bool8 tall)
{
    s16 mapNum = gSaveBlock1Ptr->location.mapNum;
    s16 mapGroup = gSaveBlock1Ptr->location.mapGroup;
    s16 currentMap = (s16)((mapNum << 8) | (u8)mapGroup);
    // When the player crosses into a connected map, tile coordinates are counted from a new
    // origin. The stored position is shifted once by the camera's movement, and data[5] then takes
    // the new map so that the shift is not repeated.
    if (gCamera.active && sprite->data[5] != currentMap)
    {
        sprite->data[1] = (s16)(sprite->data[1] - gCamera.x);
        sprite->data[2] = (s16)(sprite->data[2] - gCamera.y);
        sprite->data[5] = currentMap;
    }
    u8 localId = (u8)((u16)sprite->data[3] >> 8);
    u8 objMapNum = (u8)sprite->data[3];
    u8 objMapGroup = (u8)sprite->data[4];
    u8 behavior = (u8)MapGridGetMetatileBehaviorAt(sprite->data[1], sprite->data[2]);
    u8 id;
    // The effect ends if its object is gone, if the tile is no longer grass, or if the object has
    // left and the animation is over. The lookup comes first, and id is used only below this test.
    if (TryGetObjectEventIdByLocalIdAndMap(localId, objMapNum, objMapGroup, &id) || !isGrass(behavior) ||
        (sprite->data[7] && sprite->animEnded))
    {
        FieldEffectStop(sprite, fieldEffectId);
        return;
    }
    const ObjectEvent *o = &gObjectEvents[id];
    // An object that has just stepped off still has this tile as its previous position. With grass
    // at (10, 5), an object now at (11, 5) that came from (10, 5) keeps it; after the next step,
    // to (12, 5), data[7] is set. The flag stays set even if the object comes back.
    if ((o->currentCoords.x != sprite->data[1] || o->currentCoords.y != sprite->data[2]) &&
        (o->previousCoords.x != sprite->data[1] || o->previousCoords.y != sprite->data[2]))
        sprite->data[7] = TRUE;
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
    // During the first rustle frame of tall grass the subpriority is raised by 4, which puts the
    // grass further back for that moment.
    u8 offset = tall && sprite->animCmdIndex == 0 ? 4 : 0;
    UpdateGrassFieldEffectSubpriority(sprite, (u8)sprite->data[0], offset);
}

void UpdateTallGrassFieldEffect(Sprite *sprite)
{
    UpdateGrass(sprite, FLDEFF_TALL_GRASS, MetatileBehavior_IsTallGrass, TRUE);
}

void UpdateLongGrassFieldEffect(Sprite *sprite)
{
    UpdateGrass(sprite, FLDEFF_LONG_GRASS, MetatileBehavior_IsLongGrass, FALSE);
}

// Sets the usual subpriority for the elevation, then moves the grass behind an object that
// overlaps it and reaches lower on the screen. A larger subpriority is drawn further back.
void UpdateGrassFieldEffectSubpriority(Sprite *sprite, u8 elevation, u8 offset)
{
    SetObjectSubpriorityByElevation(elevation, sprite, offset);
    for (u32 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent *o = &gObjectEvents[i];
        if (!o->active || o->spriteId >= MAX_SPRITES)
            continue;
        const Sprite *linked = &gSprites[o->spriteId];
        // The corner vectors are negative half sizes, so subtracting one gives the bottom edge.
        // For 16 x 16 grass at y = 100 and an object 32 high, ylo is 108, yhi is 108 - 16 = 92 and
        // ymax is 108.
        s16 ylo = (s16)(sprite->y - sprite->centerToCornerVecY);
        s16 yhi = (s16)(ylo + linked->centerToCornerVecY);
        s16 ymax = ylo > yhi ? ylo : yhi;
        s16 xlo = (s16)(sprite->x + sprite->centerToCornerVecX);
        s16 xhi = (s16)(sprite->x - sprite->centerToCornerVecX);
        if (linked->x <= xlo || linked->x >= xhi)
            continue;
        // Matches an object whose top lies above the grass's bottom edge and whose own bottom edge
        // lies below it. With the numbers above, an object at y = 94 qualifies, since 78 < 108 and
        // 94 > 92.
        if (linked->y + linked->centerToCornerVecY < ymax && linked->y > yhi &&
            linked->subpriority >= sprite->subpriority)
        {
            // An object at subpriority 118 moves the grass to 120, just behind it. The search ends
            // at the first match, so an object later in the array has no say.
            sprite->subpriority = (u8)(linked->subpriority + 2);
            break;
        }
    }
}

// Finds the grass sprite that belongs to one object on one tile, or MAX_SPRITES if there is none.
// The callback is part of the test because other sprites use the same data fields for other
// things. The id and map number are packed as in StartGrass.
u8 FindTallGrassFieldEffectSpriteId(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        const Sprite *s = &gSprites[i];
        if (s->inUse && s->callback == UpdateTallGrassFieldEffect && s->data[1] == x && s->data[2] == y &&
            (u16)s->data[3] == (u16)((localId << 8) | mapNum) && s->data[4] == mapGroup)
            return i;
    }
    return MAX_SPRITES;
}

// --- Jump impacts and short-lived tile effects ---

static u32 StartJumpImpact(u8 fieldEffectId, u8 templateIndex, s16 dy)
{
    // Replaces the map position in the arguments with the screen position. data[0] takes the
    // elevation and data[1] the effect id, the layout that UpdateJumpImpactEffect reads.
    Sprite *sprite = CreateTileEffect(templateIndex, dy, 0, FALSE);
    if (sprite == nullptr)
        return NoSprite(fieldEffectId, 0);
    sprite->oam.priority = (u8)gFieldEffectArguments[3];
    sprite->data[0] = (s16)gFieldEffectArguments[2];
    sprite->data[1] = fieldEffectId;
    return 0;
}

u32 FldEff_JumpTallGrass(void)
{
    return StartJumpImpact(FLDEFF_JUMP_TALL_GRASS, 10, 12);
}

u32 FldEff_JumpLongGrass(void)
{
    return StartJumpImpact(FLDEFF_JUMP_LONG_GRASS, 16, 8);
}

u32 FldEff_Dust(void)
{
    // Dust is 8 pixels high, so a centre 12 pixels down the 16-pixel tile puts it on the tile's
    // lower half.
    return StartJumpImpact(FLDEFF_DUST, 9, 12);
}

u32 FldEff_JumpSmallSplash(void)
{
    return StartJumpImpact(FLDEFF_JUMP_SMALL_SPLASH, 14, 12);
}

u32 FldEff_JumpBigSplash(void)
{
    return StartJumpImpact(FLDEFF_JUMP_BIG_SPLASH, 12, 8);
}

static u32 StartWaitingTileEffect(u8 fieldEffectId, u8 templateIndex)
{
    Sprite *sprite = CreateTileEffect(templateIndex, 8, (u8)gFieldEffectArguments[2], FALSE);
    if (sprite == nullptr)
        return NoSprite(fieldEffectId, 0);
    sprite->oam.priority = (u8)gFieldEffectArguments[3];
    // WaitFieldEffectSpriteAnim ends the effect named here, so one callback can serve several
    // effects.
    sprite->data[0] = fieldEffectId;
    return 0;
}

u32 FldEff_UnusedGrass(void)
{
    // The first number is the field effect id and the second the template index; the next three
    // functions follow the same pattern.
    return StartWaitingTileEffect(19, 17);
}

u32 FldEff_UnusedGrass2(void)
{
    return StartWaitingTileEffect(20, 18);
}

u32 FldEff_UnusedSand(void)
{
    return StartWaitingTileEffect(21, 19);
}

u32 FldEff_UnusedWaterSurfacing(void)
{
    return StartWaitingTileEffect(22, 20);
}

u32 FldEff_Ripple(void)
{
    // Arguments 0 and 1 are screen coordinates here and not map coordinates, so CreateTileEffect
    // with its conversion is passed by.
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[5], (s16)gFieldEffectArguments[0],
                                    (s16)gFieldEffectArguments[1], (u8)gFieldEffectArguments[2]);
    if (spriteId == MAX_SPRITES)
        return NoSprite(FLDEFF_RIPPLE, 0);
    Sprite *sprite = &gSprites[spriteId];
    sprite->coordOffsetEnabled = TRUE;
    sprite->oam.priority = (u8)gFieldEffectArguments[3];
    sprite->data[0] = FLDEFF_RIPPLE;
    return 0;
}

// --- Footprints and tyre tracks ---

static u32 StartTrack(u8 fieldEffectId, u8 templateIndex)
{
    // Returns the sprite's index, or MAX_SPRITES when none could be made. The effect id goes to
    // data[7], because the update uses data[0] for its stage and data[1] for its frame count.
    Sprite *sprite = CreateTileEffect(templateIndex, 8, (u8)gFieldEffectArguments[2], FALSE);
    if (sprite == nullptr)
        return NoSprite(fieldEffectId, MAX_SPRITES);
    sprite->oam.priority = (u8)gFieldEffectArguments[3];
    sprite->data[7] = fieldEffectId;
    StartSpriteAnim(sprite, (u8)gFieldEffectArguments[4]);
    return (u32)(sprite - gSprites);
}

u32 FldEff_SandFootprints(void)
{
    // The sprite index is dropped, so this effect returns 0 where the other two tracks return the
    // index.
    StartTrack(FLDEFF_SAND_FOOTPRINTS, 11);
    return 0;
}

u32 FldEff_DeepSandFootprints(void)
{
    return StartTrack(FLDEFF_DEEP_SAND_FOOTPRINTS, 23);
}

u32 FldEff_BikeTireTracks(void)
{
    return StartTrack(FLDEFF_BIKE_TIRE_TRACKS, 27);
}

// Shows the track steadily for 41 updates, then flickers it and ends it when the count reaches 57.
// The count in data[1] runs on through both stages and is not reset between them.
void UpdateFootprintsTireTracksFieldEffect(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        if (++sprite->data[1] > 40)
            sprite->data[0] = 1;
        UpdateObjectEventSpriteInvisibility(sprite, FALSE);
        break;
    default:
        sprite->invisible ^= 1;
        if (++sprite->data[1] > 56)
        {
            FieldEffectStop(sprite, (u8)sprite->data[7]);
            return;
        }
        // The flicker state is passed in, so the visibility check cannot turn the sprite back on
        // during a hidden frame.
        UpdateObjectEventSpriteInvisibility(sprite, sprite->invisible);
        break;
    }
}

// --- Water ---

u32 FldEff_Splash(void)
{
    ObjectEvent *o = nullptr;
    // The sprite starts at (0, 0); UpdateSplashFieldEffect puts it on the object and ends it when
    // the two-frame animation is over.
    Sprite *sprite = CreateFollowingEffect(13, &o);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_SPLASH, 0);
    sprite->oam.priority = gSprites[o->spriteId].oam.priority;
    // Lowers the picture to the feet: a 32-pixel-high object gives 16 - 4 = 12. The offset is in
    // y2, so the update can copy x and y from the object without losing it.
    sprite->y2 = (s16)((GraphicsHeight(o) >> 1) - 4);
    PlaySE(63);
    return 0;
}

void UpdateSplashFieldEffect(Sprite *sprite)
{
    ObjectEvent *o = FollowedObject(sprite);
    if (sprite->animEnded || o == nullptr)
    {
        FieldEffectStop(sprite, FLDEFF_SPLASH);
        return;
    }
    sprite->x = gSprites[o->spriteId].x;
    sprite->y = gSprites[o->spriteId].y;
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
}

u32 FldEff_FeetInFlowingWater(void)
{
    ObjectEvent *o = nullptr;
    Sprite *sprite = CreateFollowingEffect(13, &o);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_FEET_IN_FLOWING_WATER, 0);
    // Uses the splash template but swaps the callback, and selects animation 1, which loops. The
    // animation therefore does not end this effect; the object's inShallowFlowingWater flag does.
    sprite->callback = UpdateFeetInFlowingWaterFieldEffect;
    sprite->oam.priority = gSprites[o->spriteId].oam.priority;
    // The position -1, -1 matches no ordinary tile, so the first update counts as a step and plays
    // the sound.
    sprite->data[3] = -1;
    sprite->data[4] = -1;
    sprite->y2 = (s16)((GraphicsHeight(o) >> 1) - 4);
    StartSpriteAnim(sprite, 1);
    return 0;
}

void UpdateFeetInFlowingWaterFieldEffect(Sprite *sprite)
{
    ObjectEvent *o = FollowedObject(sprite);
    if (o == nullptr || !o->inShallowFlowingWater)
    {
        FieldEffectStop(sprite, FLDEFF_FEET_IN_FLOWING_WATER);
        return;
    }
    const Sprite *linked = &gSprites[o->spriteId];
    sprite->x = linked->x;
    sprite->y = linked->y;
    sprite->subpriority = linked->subpriority;
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
    // Compares tile coordinates and not pixels, so the sound comes once per tile and not on each
    // frame of a step. The position is recorded even while the sprite is hidden, which keeps a
    // missed sound from playing late.
    if (o->currentCoords.x != sprite->data[3] || o->currentCoords.y != sprite->data[4])
    {
        sprite->data[3] = o->currentCoords.x;
        sprite->data[4] = o->currentCoords.y;
        if (!sprite->invisible)
            PlaySE(63);
    }
}

u32 FldEff_HotSpringsWater(void)
{
    ObjectEvent *o = nullptr;
    Sprite *sprite = CreateFollowingEffect(31, &o);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_HOT_SPRINGS_WATER, 0);
    sprite->oam.priority = gSprites[o->spriteId].oam.priority;
    sprite->data[3] = gSprites[o->spriteId].x;
    sprite->data[4] = gSprites[o->spriteId].y;
    return 0;
}

void UpdateHotSpringsWaterFieldEffect(Sprite *sprite)
{
    ObjectEvent *o = FollowedObject(sprite);
    if (o == nullptr || !o->inHotSprings)
    {
        FieldEffectStop(sprite, FLDEFF_HOT_SPRINGS_WATER);
        return;
    }
    const Sprite *linked = &gSprites[o->spriteId];
    sprite->x = linked->x;
    // Places the water on the lower body. For a 32-pixel-high object the centre is 16 - 8 = 8
    // below the object's centre, so the 8-pixel-high picture covers 4 to 12.
    sprite->y = (s16)(linked->y + (GraphicsHeight(o) >> 1) - 8);
    // One less than the object's subpriority draws the water in front of it.
    sprite->subpriority = (u8)(linked->subpriority - 1);
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
}

u32 FldEff_Bubbles(void)
{
    Sprite *sprite = CreateTileEffect(34, 0, 82, FALSE);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_BUBBLES, 0);
    sprite->oam.priority = 1;
    return 0;
}

void UpdateBubblesFieldEffect(Sprite *sprite)
{
    // The sprite counts as finished once it is hidden, even if its animation has frames left.
    if (sprite->invisible || sprite->animEnded)
        FieldEffectStop(sprite, FLDEFF_BUBBLES);
}

// --- Short grass and sand piles ---

u32 FldEff_ShortGrass(void)
{
    ObjectEvent *o = nullptr;
    Sprite *sprite = CreateFollowingEffect(30, &o);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_SHORT_GRASS, 0);
    sprite->oam.priority = gSprites[o->spriteId].oam.priority;
    // The object's pixel position is remembered so that RestartOnMove can tell whether it has
    // moved since the last update.
    sprite->data[3] = gSprites[o->spriteId].x;
    sprite->data[4] = gSprites[o->spriteId].y;
    return 0;
}

// Restarts the animation when the object sprite moved and it had ended.
static void RestartOnMove(Sprite *sprite, const Sprite *linked)
{
    // An animation still running is left alone, so steady walking plays it in full over and over
    // instead of holding it at its first frame. The new position is stored either way.
    if (linked->x != sprite->data[3] || linked->y != sprite->data[4])
    {
        sprite->data[3] = linked->x;
        sprite->data[4] = linked->y;
        if (sprite->animEnded)
            StartSpriteAnim(sprite, 0);
    }
}

void UpdateShortGrassFieldEffect(Sprite *sprite)
{
    ObjectEvent *o = FollowedObject(sprite);
    if (o == nullptr || !o->inShortGrass)
    {
        FieldEffectStop(sprite, FLDEFF_SHORT_GRASS);
        return;
    }
    const Sprite *linked = &gSprites[o->spriteId];
    // Runs before x and y are copied, but compares with data[3] and data[4], so the order of these
    // steps does not affect the test.
    RestartOnMove(sprite, linked);
    sprite->x = linked->x;
    sprite->y = linked->y;
    // Worked out on every update, so the grass follows a change of graphics, unlike the splash and
    // the sand pile, which set y2 once.
    sprite->y2 = (s16)((GraphicsHeight(o) >> 1) - 8);
    sprite->subpriority = (u8)(linked->subpriority - 1);
    sprite->oam.priority = linked->oam.priority;
    UpdateObjectEventSpriteInvisibility(sprite, linked->invisible);
}

u32 FldEff_SandPile(void)
{
    ObjectEvent *o = nullptr;
    Sprite *sprite = CreateFollowingEffect(29, &o);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_SAND_PILE, 0);
    const Sprite *linked = &gSprites[o->spriteId];
    sprite->oam.priority = linked->oam.priority;
    sprite->data[3] = linked->x;
    sprite->data[4] = linked->y;
    sprite->y2 = (s16)((GraphicsHeight(o) >> 1) - 2);
    // Starts at the last frame, so an object that appears in sand already has its pile. The full
    // animation plays from its beginning after the object moves.
    SeekSpriteAnim(sprite, 2);
    return 0;
}

void UpdateSandPileFieldEffect(Sprite *sprite)
{
    ObjectEvent *o = FollowedObject(sprite);
    if (o == nullptr || !o->inSandPile)
    {
        FieldEffectStop(sprite, FLDEFF_SAND_PILE);
        return;
    }
    const Sprite *linked = &gSprites[o->spriteId];
    RestartOnMove(sprite, linked);
    sprite->x = linked->x;
    sprite->y = linked->y;
    // Shares the object's subpriority, while short grass and hot spring water take one less to
    // come out in front.
    sprite->subpriority = linked->subpriority;
    UpdateObjectEventSpriteInvisibility(sprite, FALSE);
}

// --- Ash ---

void StartAshFieldEffect(s16 x, s16 y, u16 metatileId, s16 delay)
{
    // Packs the parameters in the order FldEff_Ash reads them. The array is shared by all field
    // effects, so it is filled right before the start call. The metatile id is the tile that will
    // replace the ash.
    gFieldEffectArguments[0] = (u32)(s32)x;
    gFieldEffectArguments[1] = (u32)(s32)y;
    gFieldEffectArguments[2] = 82;
    gFieldEffectArguments[3] = 1;
    gFieldEffectArguments[4] = metatileId;
    gFieldEffectArguments[5] = (u32)(s32)delay;
    FieldEffectStart(FLDEFF_ASH);
}

u32 FldEff_Ash(void)
{
    Sprite *sprite = CreateTileEffect(6, 8, (u8)gFieldEffectArguments[2], TRUE);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_ASH, 0);
    sprite->oam.priority = (u8)gFieldEffectArguments[3];
    // These hold map coordinates, kept by passing TRUE above, because the update needs them to
    // change the map tile.
    sprite->data[1] = (s16)gFieldEffectArguments[0];
    sprite->data[2] = (s16)gFieldEffectArguments[1];
    sprite->data[3] = (s16)gFieldEffectArguments[4];
    sprite->data[4] = (s16)gFieldEffectArguments[5];
    return 0;
}

void UpdateAshFieldEffect(Sprite *sprite)
{
    // Stage 0 waits, stage 1 changes the map tile, and stage 2 plays out the animation. A freshly
    // created ash sprite begins at stage 0.
    switch (sprite->data[0])
    {
    case 0:
        // Hidden and paused on each waiting update, so no frame of the animation is used up. With
        // a delay of 10 the tenth update moves to stage 1; a delay of 0 or less moves on at the
        // first.
        sprite->invisible = TRUE;
        sprite->animPaused = TRUE;
        if (--sprite->data[4] <= 0)
            sprite->data[0] = 1;
        break;
    case 1:
        sprite->invisible = FALSE;
        sprite->animPaused = FALSE;
        // The map data is changed before the tile is drawn, since the draw call takes only the
        // position. This happens as the sprite appears, so the puff covers the change.
        MapGridSetMetatileIdAt(sprite->data[1], sprite->data[2], (u16)sprite->data[3]);
        CurrentMapDrawMetatileAt(sprite->data[1], sprite->data[2]);
        // Asks for the player's ground effects to be worked out again, as the tile underfoot may
        // have changed.
        if (gPlayerAvatar.objectEventId < OBJECT_EVENTS_COUNT)
            gObjectEvents[gPlayerAvatar.objectEventId].triggerGroundEffectsOnMove = TRUE;
        sprite->data[0] = 2;
        break;
    default:
        UpdateObjectEventSpriteInvisibility(sprite, FALSE);
        if (sprite->animEnded)
            FieldEffectStop(sprite, FLDEFF_ASH);
        break;
    }
}

// --- Surf blob ---

#define BLOB_BOB_STATE(s) ((u16)(s)->data[0] & 0xF)
// data[0] packs three 4-bit fields: bits 0 to 3 the bob state, bits 4 to 7 the switch that stops
// the facing from being copied, and bits 8 to 11 whether data[1] holds an offset for the player.
#define BLOB_NO_SYNC(s) (((u16)(s)->data[0] >> 4) & 0xF)
#define BLOB_HAS_OFFSET(s) (((u16)(s)->data[0] >> 8) & 0xF)

u32 FldEff_SurfBlob(void)
{
    Sprite *sprite = CreateTileEffect(7, 8, 150, FALSE);
    // Taken off the active list at once, on success as well, because the blob outlives its start
    // and nothing should wait for it. The sprite index is returned so that the caller can control
    // it through the setters below.
    FieldEffectActiveListRemove(FLDEFF_SURF_BLOB);
    if (sprite == nullptr)
        return MAX_SPRITES;
    sprite->oam.paletteNum = 0;
    sprite->data[2] = (s16)gFieldEffectArguments[2];
    sprite->data[3] = 0;
    // No tile is recorded yet, so the first position check goes ahead.
    sprite->data[6] = -1;
    sprite->data[7] = -1;
    return (u32)(sprite - gSprites);
}

// Replaces one 4-bit field and keeps the others. With data[0] = 0x0011, shift 8 and value 1, the
// result is 0x0111. A value over 15 loses its upper bits, and an id of MAX_SPRITES is ignored, so
// a failed start needs no special handling.
static void SetBlobField(u8 spriteId, u32 shift, u32 value)
{
    if (spriteId >= MAX_SPRITES)
        return;
    u16 d = (u16)gSprites[spriteId].data[0];
    d = (u16)((d & ~(0xF << shift)) | ((value & 0xF) << shift));
    gSprites[spriteId].data[0] = (s16)d;
}

void SetSurfBlob_BobState(u8 spriteId, u8 state)
{
    SetBlobField(spriteId, 0, state);
}

void SetSurfBlob_DontSyncAnim(u8 spriteId, bool8 value)
{
    SetBlobField(spriteId, 4, value);
}

// The flag and the offset are separate: clearing the flag stops the offset from being added even
// if data[1] keeps a value.
void SetSurfBlob_PlayerOffset(u8 spriteId, bool8 hasOffset, s16 offset)
{
    SetBlobField(spriteId, 8, hasOffset);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].data[1] = offset;
}

u8 GetSurfBlob_BobState(const Sprite *sprite)
{
    return (u8)BLOB_BOB_STATE(sprite);
}

u8 GetSurfBlob_DontSyncAnim(const Sprite *sprite)
{
    return (u8)BLOB_NO_SYNC(sprite);
}

u8 GetSurfBlob_HasPlayerOffset(const Sprite *sprite)
{
    return (u8)BLOB_HAS_OFFSET(sprite);
}

void SynchroniseSurfAnim(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Maps a movement direction to a blob animation. Directions 0 and 1 both give the south
    // picture, and a value past the table falls back to it as well.
    static const u8 sAnimByDirection[] = {0, 0, 1, 2, 3};
    if (BLOB_NO_SYNC(sprite))
        return;
    u8 dir = objectEvent->movementDirection;
    StartSpriteAnimIfDifferent(sprite, dir < ARRAY_COUNT(sAnimByDirection) ? sAnimByDirection[dir] : 0);
}

static void SynchroniseSurfPosition(const ObjectEvent *player, Sprite *sprite)
{
    s16 x = player->currentCoords.x;
    s16 y = player->currentCoords.y;
    // The interval is chosen only when y2 is 0 and the player has reached a new tile, so it does
    // not change in the middle of a swing.
    if (sprite->y2 != 0 || (x == sprite->data[6] && y == sprite->data[7]))
        return;
    sprite->data[6] = x;
    sprite->data[7] = y;
    sprite->data[5] = 0;
    for (u8 dir = DIR_SOUTH; dir <= DIR_EAST; dir++)
    {
        s16 nx = x, ny = y;
        MoveCoords(dir, &nx, &ny);
        // One neighbouring tile at elevation 3 is enough to select the second, longer interval, so
        // the loop can stop at the first.
        if (MapGridGetElevationAt(nx, ny) == 3)
        {
            sprite->data[5] = 1;
            break;
        }
    }
}

static void CreateBobbingEffect(const ObjectEvent *player, Sprite *linked, Sprite *sprite)
{
    (void)player;
    // These are masks and not counts: 7 lets through every 8th tick and 15 every 16th.
    static const u16 sIntervals[] = {7, 15};
    u8 state = (u8)BLOB_BOB_STATE(sprite);
    if (state == 0)
        return;
    sprite->data[4]++;
    if ((sprite->data[4] & sIntervals[sprite->data[5] & 1]) == 0)
        sprite->y2 = (s16)(sprite->y2 + sprite->data[3]);
    if ((sprite->data[4] & 31) == 0)
        sprite->data[3] = (s16)-sprite->data[3];
    // State 2 updates the blob's own offset but leaves both the rider and the blob's position
    // alone, so other code can move them independently. State 0 does nothing at all.
    if (state == 2)
        return;
    // The rider takes over the blob's y2, which discards its earlier one; the extra offset and the
    // one-pixel dip are added afresh each time and so do not build up.
    linked->y2 = sprite->y2;
    if (BLOB_HAS_OFFSET(sprite))
        linked->y2 = (s16)(linked->y2 + sprite->data[1]);
    if (sprite->animCmdIndex != 0)
        linked->y2 = (s16)(linked->y2 + 1);
    sprite->x = linked->x;
    sprite->y = (s16)(linked->y + 8);
}

void UpdateSurfBlobFieldEffect(Sprite *sprite)
{
    // The cast turns a negative id into a large number, so one comparison rejects both ends of the
    // range.
    if ((u16)sprite->data[2] >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent *player = &gObjectEvents[sprite->data[2]];
    if (player->spriteId >= MAX_SPRITES)
        return;
    Sprite *linked = &gSprites[player->spriteId];
    // The order matters: the position check picks the interval that the bobbing step then uses,
    // and the priority is copied last from the player's sprite.
    SynchroniseSurfAnim(player, sprite);
    SynchroniseSurfPosition(player, sprite);
    CreateBobbingEffect(player, linked, sprite);
    sprite->oam.priority = linked->oam.priority;
}

static void SpriteCB_UnderwaterSurfBlob(Sprite *sprite)
{
    // Every fourth call moves the target by one pixel, and the direction turns every 16 calls.
    // That makes four steps one way and four back, so the target returns to its start after 32
    // calls.
    if ((u16)sprite->data[0] < MAX_SPRITES && (sprite->data[2] & 3) == 0)
        gSprites[sprite->data[0]].y2 = (s16)(gSprites[sprite->data[0]].y2 + sprite->data[1]);
    sprite->data[2]++;
    if ((sprite->data[2] & 15) == 0)
        sprite->data[1] = (s16)-sprite->data[1];
}

void StartUnderwaterSurfBlobBobbing(u8 spriteId)
{
    // The work is done by a separate invisible sprite, which keeps the blob's own data fields and
    // callback free. Nothing in the callback ends this driver.
    u8 driver = CreateInvisibleSprite(SpriteCB_UnderwaterSurfBlob);
    if (driver == MAX_SPRITES)
        return;
    gSprites[driver].subpriority = 255;
    gSprites[driver].data[0] = spriteId;
    gSprites[driver].data[1] = 1;
}

// --- Sparkle and the berry tree's sparkle ---

u32 FldEff_BerryTreeGrowthSparkle(void)
{
    return 0;
}

u32 FldEff_Sparkle(void)
{
    // The shared arguments are changed in place before the conversion, and CreateTileEffect then
    // overwrites them with the screen position.
    gFieldEffectArguments[0] += 7;
    gFieldEffectArguments[1] += 7;
    Sprite *sprite = CreateTileEffect(35, 8, 82, FALSE);
    if (sprite == nullptr)
        return NoSprite(FLDEFF_SPARKLE, 0);
    sprite->oam.priority = (u8)gFieldEffectArguments[2];
    return 0;
}

void UpdateSparkleFieldEffect(Sprite *sprite)
{
    if (!sprite->animEnded)
        return;
    sprite->invisible = TRUE;
    // After the animation the sprite stays hidden for a while and ends on the 35th such update.
    // Until then the effect remains active, so anything that waits for it pauses that long too.
    if (++sprite->data[1] > 34)
        FieldEffectStop(sprite, FLDEFF_SPARKLE);
}

// --- Disguises ---

static u32 ShowDisguiseFieldEffect(u8 fieldEffectId, u8 templateIndex, u8 paletteSlot)
{
    u8 id;
    // The object's identity goes to data[2] to data[4], because data[0] is the reveal stage and
    // data[1] the effect id. FollowedObject expects other fields and cannot be used with this
    // sprite.
    if (TryGetObjectEventIdByLocalIdAndMap((u8)gFieldEffectArguments[0], (u8)gFieldEffectArguments[1],
                                           (u8)gFieldEffectArguments[2], &id))
        return NoSprite(fieldEffectId, MAX_SPRITES);
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[templateIndex], 0, 0, 0);
    if (spriteId == MAX_SPRITES)
        return NoSprite(fieldEffectId, MAX_SPRITES);
    Sprite *sprite = &gSprites[spriteId];
    sprite->coordOffsetEnabled = TRUE;
    // The disguise templates have no palette tag, so the palette slot is set by hand here.
    sprite->oam.paletteNum = paletteSlot;
    sprite->data[1] = fieldEffectId;
    sprite->data[2] = (s16)gFieldEffectArguments[0];
    sprite->data[3] = (s16)gFieldEffectArguments[1];
    sprite->data[4] = (s16)gFieldEffectArguments[2];
    return spriteId;
}

u32 ShowTreeDisguiseFieldEffect(void)
{
    return ShowDisguiseFieldEffect(FLDEFF_TREE_DISGUISE, 24, 4);
}

u32 ShowMountainDisguiseFieldEffect(void)
{
    return ShowDisguiseFieldEffect(FLDEFF_MOUNTAIN_DISGUISE, 25, 3);
}

u32 ShowSandDisguiseFieldEffect(void)
{
    return ShowDisguiseFieldEffect(FLDEFF_SAND_DISGUISE, 28, 2);
}

void UpdateDisguiseFieldEffect(Sprite *sprite)
{
    u8 id;
    if (TryGetObjectEventIdByLocalIdAndMap((u8)sprite->data[2], (u8)sprite->data[3], (u8)sprite->data[4], &id))
    {
        FieldEffectStop(sprite, (u8)sprite->data[1]);
        return;
    }
    const ObjectEvent *o = &gObjectEvents[id];
    const Sprite *linked = &gSprites[o->spriteId];
    sprite->invisible = linked->invisible;
    sprite->x = linked->x;
    // The cover is 32 pixels high, so subtracting its half height of 16 lines up its bottom edge
    // with the object's, whatever the object's height.
    sprite->y = (s16)(linked->y + (GraphicsHeight(o) >> 1) - 16);
    sprite->subpriority = (u8)(linked->subpriority - 1);
    // Stage 0 keeps the cover in place. StartRevealDisguise raises it to 1, this switch starts the
    // lift and goes to 2, data[7] reports the end of the lift, and UpdateRevealDisguise raises it
    // to 3, which removes the sprite.
    switch (sprite->data[0])
    {
    case 1:
        sprite->data[0] = 2;
        StartSpriteAnim(sprite, 1);
        break;
    case 2:
        if (sprite->animEnded)
            sprite->data[7] = 1;
        break;
    case 3:
        FieldEffectStop(sprite, (u8)sprite->data[1]);
        break;
    }
}

// The cover sprite of a hiding trainer, or null.
static Sprite *DisguiseCover(const ObjectEvent *objectEvent)
{
    u8 id = objectEvent->fieldEffectSpriteId;
    // The stored id may refer to a slot that has since been given to another sprite, so the
    // callback is checked as well as inUse.
    if (id >= MAX_SPRITES || !gSprites[id].inUse || gSprites[id].callback != UpdateDisguiseFieldEffect)
        return nullptr;
    return &gSprites[id];
}

void StartRevealDisguise(ObjectEvent *objectEvent)
{
    Sprite *cover = DisguiseCover(objectEvent);
    // Only a directionSequenceIndex of 1 has a cover to lift. Call this once per reveal: two calls
    // before the next sprite update would take the stage from 0 to 2 and skip the start of the
    // lift.
    if (objectEvent->directionSequenceIndex == 1 && cover != nullptr)
        cover->data[0]++;
}

bool8 UpdateRevealDisguise(ObjectEvent *objectEvent)
{
    // Returns TRUE when there is nothing to wait for: the object has no disguise (0) or it is
    // already lifted (2). With 1 it is meant to be polled until the cover reports its end through
    // data[7].
    if (objectEvent->directionSequenceIndex == 0 || objectEvent->directionSequenceIndex == 2)
        return TRUE;
    Sprite *cover = DisguiseCover(objectEvent);
    // A cover that is gone has nothing left to lift.
    if (cover != nullptr && !cover->data[7])
        return FALSE;
    objectEvent->directionSequenceIndex = 2;
    if (cover != nullptr)
        cover->data[0]++;
    return TRUE;
}

// --- Reflections ---

static void LoadObjectRegularReflectionPalette(ObjectEvent *objectEvent, u8 paletteNum)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId);
    if (info == nullptr || info->reflectionPaletteTag == OBJ_EVENT_PAL_TAG_NONE)
        return;
    // The player and special slots have their own loaders. For the rest, the palette already
    // assigned to the reflection's slot is loaded again under its own tag, and the weather tint is
    // applied afterwards to the fresh colours.
    if (info->paletteSlot == PALSLOT_PLAYER)
        LoadPlayerObjectReflectionPalette(info->paletteTag, paletteNum);
    else if (info->paletteSlot == PALSLOT_SPECIAL)
        LoadSpecialObjectReflectionPalette(info->paletteTag, paletteNum);
    else
        PatchObjectPalette(GetObjectPaletteTag(paletteNum), paletteNum);
    UpdateSpritePaletteWithWeather(paletteNum);
}

static void LoadObjectHighBridgeReflectionPalette(ObjectEvent *objectEvent, u8 paletteNum)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId);
    if (info == nullptr || info->reflectionPaletteTag == OBJ_EVENT_PAL_TAG_NONE)
        return;
    PatchObjectPalette(info->reflectionPaletteTag, paletteNum);
    UpdateSpritePaletteWithWeather(paletteNum);
}

static void LoadObjectReflectionPalette(ObjectEvent *objectEvent, Sprite *reflectionSprite)
{
    // data[2] is the extra distance below the object, and it stays 0 unless a bridge is found. The
    // previous tile is asked first, so the object keeps its bridge reflection while stepping off.
    reflectionSprite->data[2] = 0;
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId);
    if (info != nullptr && !info->disableReflectionPaletteLoad)
    {
        u8 bridge = MetatileBehavior_GetBridgeType(objectEvent->previousMetatileBehavior);
        if (bridge == 0)
            bridge = MetatileBehavior_GetBridgeType(objectEvent->currentMetatileBehavior);
        if (bridge >= 1 && bridge <= 3)
        {
            // Bridge types 1 to 3 index the table from 0, so type 2 adds 28 pixels. The same types
            // use the graphics' reflection palette tag in place of the regular one.
            reflectionSprite->data[2] = sReflectionVerticalOffsets[bridge - 1];
            LoadObjectHighBridgeReflectionPalette(objectEvent, reflectionSprite->oam.paletteNum);
            return;
        }
    }
    LoadObjectRegularReflectionPalette(objectEvent, reflectionSprite->oam.paletteNum);
}

s16 GetReflectionVerticalOffset(ObjectEvent *objectEvent)
{
    // The mirrored picture starts two pixels short of the full height, so a 32-pixel-high object
    // is reflected 30 pixels lower and the two pictures overlap slightly at the feet.
    return (s16)(GraphicsHeight(objectEvent) - 2);
}

static void UpdateObjectReflectionSprite(Sprite *reflectionSprite)
{
    u16 id = (u16)reflectionSprite->data[0];
    ObjectEvent *o = id < OBJECT_EVENTS_COUNT ? &gObjectEvents[id] : nullptr;
    // The local id is compared because the object slot may have been given to another object since
    // the reflection was made.
    if (o == nullptr || !o->active || !o->hasReflection || o->localId != (u8)reflectionSprite->data[1] ||
        o->spriteId >= MAX_SPRITES)
    {
        // Only the sprite slot is released. The tiles belong to the main sprite, whose tile number
        // is copied below, and must not be freed with the reflection.
        reflectionSprite->inUse = FALSE;
        return;
    }
    const Sprite *main = &gSprites[o->spriteId];
    reflectionSprite->oam.paletteNum = gReflectionEffectPaletteMap[main->oam.paletteNum & 0xF];
    reflectionSprite->oam.shape = main->oam.shape;
    reflectionSprite->oam.size = main->oam.size;
    // For a sprite without affine mode, the matrix field holds the flip bits, so this turns the
    // copy upside down and keeps any horizontal flip of the main sprite.
    reflectionSprite->oam.matrixNum = main->oam.matrixNum | OAM_MATRIX_VFLIP;
    reflectionSprite->oam.tileNum = main->oam.tileNum;
    reflectionSprite->subspriteTables = main->subspriteTables;
    reflectionSprite->subspriteTableNum = main->subspriteTableNum;
    reflectionSprite->invisible = main->invisible;
    reflectionSprite->x = main->x;
    reflectionSprite->y = (s16)(main->y + GetReflectionVerticalOffset(o) + reflectionSprite->data[2]);
    reflectionSprite->centerToCornerVecX = main->centerToCornerVecX;
    reflectionSprite->centerToCornerVecY = main->centerToCornerVecY;
    reflectionSprite->x2 = main->x2;
    // Negated so that the reflection sinks as the object rises.
    reflectionSprite->y2 = (s16)-main->y2;
    reflectionSprite->coordOffsetEnabled = main->coordOffsetEnabled;
    // A moving reflection is drawn in affine mode, where the same field is a matrix number. The
    // flipped value set above is therefore replaced by matrix 1 when the main sprite is flipped
    // sideways and matrix 0 otherwise.
    if (reflectionSprite->data[7] == FALSE)
        reflectionSprite->oam.matrixNum = main->oam.matrixNum & OAM_MATRIX_HFLIP ? 1 : 0;
}

void SetUpReflection(ObjectEvent *objectEvent, Sprite *sprite, bool8 stillReflection)
{
    u8 id = CreateCopySpriteAt(sprite, sprite->x, sprite->y, 152);
    if (id == MAX_SPRITES)
        return;
    Sprite *reflection = &gSprites[id];
    reflection->callback = UpdateObjectReflectionSprite;
    reflection->oam.priority = 3;
    // The mapped palette number must be set before LoadObjectReflectionPalette, which loads its
    // colours into whatever slot the reflection has at that point.
    reflection->oam.paletteNum = gReflectionEffectPaletteMap[reflection->oam.paletteNum & 0xF];
    reflection->usingSheet = TRUE;
    // The dummy animations keep the copy from choosing frames itself; the update takes over the
    // main sprite's tile number instead.
    reflection->anims = gDummySpriteAnimTable;
    StartSpriteAnim(reflection, 0);
    reflection->affineAnims = gDummySpriteAffineAnimTable;
    reflection->affineAnimBeginning = TRUE;
    reflection->subspriteMode = 0;
    // The main sprite's data[0] is its object index, which the update uses to find the object
    // again.
    reflection->data[0] = sprite->data[0];
    reflection->data[1] = objectEvent->localId;
    reflection->data[7] = stillReflection;
    LoadObjectReflectionPalette(objectEvent, reflection);
    // A still reflection stays out of affine mode and is simply flipped, so it does not take part
    // in the distortion.
    if (!stillReflection)
        reflection->oam.affineMode = OAM_AFFINE_NORMAL;
}

// --- Warp arrow ---

u8 CreateWarpArrowSprite(void)
{
    // Made hidden and kept for reuse; ShowWarpArrowSprite and SetSpriteInvisible turn it on and
    // off instead of creating it each time.
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[8], 0, 0, 82);
    if (spriteId == MAX_SPRITES)
        return MAX_SPRITES;
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.priority = 1;
    sprite->coordOffsetEnabled = TRUE;
    sprite->invisible = TRUE;
    return spriteId;
}

void SetSpriteInvisible(u8 spriteId)
{
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].invisible = TRUE;
}

void ShowWarpArrowSprite(u8 spriteId, u8 direction, s16 x, s16 y)
{
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    // An arrow already visible on this tile is left alone. Without this, repeated calls would
    // restart the animation each time and the arrow would not blink.
    if (!sprite->invisible && sprite->data[0] == x && sprite->data[1] == y)
        return;
    s16 sx, sy;
    SetSpritePosToMapCoords(x, y, &sx, &sy);
    sprite->x = (s16)(sx + 8);
    sprite->y = (s16)(sy + 8);
    sprite->invisible = FALSE;
    sprite->data[0] = x;
    sprite->data[1] = y;
    // Directions count from 1 and animations from 0, so south (1) picks animation 0 and east (4)
    // picks 3. A direction of 0 must not be passed.
    StartSpriteAnim(sprite, (u8)(direction - 1));
}
