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

WarpArrowRecord gWarpArrowForTest;

void ShowWarpArrowSprite(u8 spriteId, u8 direction, s16 x, s16 y)
{
    (void)spriteId;
    gWarpArrowForTest.shown = TRUE;
    gWarpArrowForTest.direction = direction;
    gWarpArrowForTest.x = x;
    gWarpArrowForTest.y = y;
    gWarpArrowForTest.shows++;
}

void SetSpriteInvisible(u8 spriteId)
{
    (void)spriteId;
    gWarpArrowForTest.shown = FALSE;
    gWarpArrowForTest.hides++;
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
