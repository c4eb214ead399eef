// Object effect sprites. Not built yet: the reflection distortion sprite is
// a blank sprite, no warp arrow, reflection or grass sprite is made and a
// disguise comes off after a set number of updates.
#include "field/effect_sprites.h"

#include "overworld/overworld.h"

const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion = {
    0, SPRITE_TAG_NONE, nullptr, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

u8 CreateWarpArrowSprite(void)
{
    return SPRITE_NONE;
}

void SetUpReflection(ObjectEvent *objectEvent, Sprite *sprite, bool8 stillReflection)
{
    (void)objectEvent;
    (void)sprite;
    FieldPlaceholderCalled(stillReflection ? "SetUpReflection(ice)" : "SetUpReflection(water)");
}

static u8 sTallGrassSpriteId = MAX_SPRITES;

u8 FindTallGrassFieldEffectSpriteId(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y)
{
    (void)localId;
    (void)mapNum;
    (void)mapGroup;
    (void)x;
    (void)y;
    return sTallGrassSpriteId;
}

void SetTallGrassFieldEffectSpriteIdForTest(u8 spriteId)
{
    sTallGrassSpriteId = spriteId;
}

static u8 sRevealDisguiseUpdates = 1;
static u8 sRevealDisguiseLeft;

void StartRevealDisguise(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    FieldPlaceholderCalled("StartRevealDisguise");
    sRevealDisguiseLeft = sRevealDisguiseUpdates;
}

bool8 UpdateRevealDisguise(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    if (sRevealDisguiseLeft > 1)
    {
        sRevealDisguiseLeft--;
        return FALSE;
    }
    sRevealDisguiseLeft = 0;
    return TRUE;
}

void SetRevealDisguiseUpdatesForTest(u8 updates)
{
    sRevealDisguiseUpdates = updates;
}

#include "field/field_effect.h"

#define EFFECT(fn, id, result)           \
    u32 fn(void)                         \
    {                                    \
        FieldEffectActiveListRemove(id); \
        return result;                   \
    }
EFFECT(FldEff_Shadow, 3, 0)
EFFECT(FldEff_TallGrass, 4, 0)
EFFECT(FldEff_JumpTallGrass, 12, 0)
EFFECT(FldEff_LongGrass, 17, 0)
EFFECT(FldEff_JumpLongGrass, 18, 0)
EFFECT(FldEff_ShortGrass, 41, 0)
EFFECT(FldEff_SandFootprints, 13, 0)
EFFECT(FldEff_DeepSandFootprints, 24, 0)
EFFECT(FldEff_BikeTireTracks, 35, 0)
EFFECT(FldEff_Splash, 15, 0)
EFFECT(FldEff_JumpSmallSplash, 16, 0)
EFFECT(FldEff_JumpBigSplash, 14, 0)
EFFECT(FldEff_FeetInFlowingWater, 34, 0)
EFFECT(FldEff_Ripple, 5, 0)
EFFECT(FldEff_HotSpringsWater, 42, 0)
EFFECT(FldEff_UnusedGrass, 19, 0)
EFFECT(FldEff_UnusedGrass2, 20, 0)
EFFECT(FldEff_UnusedSand, 21, 0)
EFFECT(FldEff_UnusedWaterSurfacing, 22, 0)
EFFECT(FldEff_Ash, 7, 0)
EFFECT(FldEff_SurfBlob, 8, 64)
EFFECT(FldEff_Dust, 10, 0)
EFFECT(FldEff_SandPile, 39, 0)
EFFECT(FldEff_Bubbles, 53, 0)
EFFECT(FldEff_BerryTreeGrowthSparkle, 23, 0)
EFFECT(ShowTreeDisguiseFieldEffect, 28, 64)
EFFECT(ShowMountainDisguiseFieldEffect, 29, 64)
EFFECT(ShowSandDisguiseFieldEffect, 36, 64)
EFFECT(FldEff_Sparkle, 54, 0)
