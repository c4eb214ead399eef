// Object effect sprites: reflections, shadows, ground effects and the warp
// arrow.
#pragma once
#include "gfx/sprite.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// The wavy distortion sprite of water reflections.
extern const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion;
// The player's warp arrow sprite; SPRITE_NONE when none could be made.
u8 CreateWarpArrowSprite(void);
// Shows the warp arrow pointing `direction` on map cell (x, y); hides a
// sprite. Not built yet: both only remember what they were asked (a sprite
// id past the sprites is left alone).
void ShowWarpArrowSprite(u8 spriteId, u8 direction, s16 x, s16 y);
void SetSpriteInvisible(u8 spriteId);
struct WarpArrowRecord
{
    bool8 shown;
    u8 direction;
    s16 x, y;
    u32 shows, hides;
};
extern WarpArrowRecord gWarpArrowForTest;

// Not built yet: the reflection of an object's sprite (water, or ice when
// stillReflection) is only recorded as a call.
void SetUpReflection(ObjectEvent *objectEvent, Sprite *sprite, bool8 stillReflection);
// The tall-grass effect sprite of that object at that map position, 64 for
// none. Not built yet: answers what the tests set, 64 at first.
u8 FindTallGrassFieldEffectSpriteId(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y);
void SetTallGrassFieldEffectSpriteIdForTest(u8 spriteId);
// The disguise cover of a hiding trainer. Not built yet: the cover comes off
// on the n-th update after a start, n set by the tests (1 at first).
void StartRevealDisguise(ObjectEvent *objectEvent);
bool8 UpdateRevealDisguise(ObjectEvent *objectEvent);
void SetRevealDisguiseUpdatesForTest(u8 updates);
