// The sprite manager: slots, templates and copy requests.
// Placeholder until the sprite manager lands: slots can be taken, nothing is
// animated or drawn.
#pragma once
#include "vnt/oam.h"
#include "vnt/types.h"

#define MAX_SPRITES 64
#define SPRITE_NONE MAX_SPRITES

struct Sprite;
union AnimCmd;
union AffineAnimCmd;
struct SpriteFrameImage;
struct SubspriteTable;

typedef void (*SpriteCallback)(struct Sprite *);

struct SpriteTemplate
{
    u16 tileTag;
    u16 paletteTag;
    const OamData *oam;
    const union AnimCmd *const *anims;
    const SpriteFrameImage *images;
    const union AffineAnimCmd *const *affineAnims;
    SpriteCallback callback;
};

struct Sprite
{
    OamData oam;
    const union AnimCmd *const *anims;
    const SpriteFrameImage *images;
    const union AffineAnimCmd *const *affineAnims;
    const SpriteTemplate *template_;
    const SubspriteTable *subspriteTables;
    SpriteCallback callback;
    s16 x, y;
    s16 x2, y2;
    s8 centerToCornerVecX;
    s8 centerToCornerVecY;
    u8 animNum;
    u8 animCmdIndex;
    u8 animDelayCounter : 6;
    u8 animPaused : 1;
    u8 affineAnimPaused : 1;
    u8 animLoopCounter;
    s16 data[8];
    u16 inUse : 1;
    u16 coordOffsetEnabled : 1;
    u16 invisible : 1;
    u16 flags_3 : 1;
    u16 flags_4 : 1;
    u16 flags_5 : 1;
    u16 flags_6 : 1;
    u16 flags_7 : 1;
    u16 hFlip : 1;
    u16 vFlip : 1;
    u16 animBeginning : 1;
    u16 affineAnimBeginning : 1;
    u16 animEnded : 1;
    u16 affineAnimEnded : 1;
    u16 usingSheet : 1;
    u16 anchored : 1;
    u16 sheetTileStart;
    u8 subspriteTableNum : 6;
    u8 subspriteMode : 2;
    u8 subpriority;
};

// Slots 0-63 and the slot that absorbs writes through the id SPRITE_NONE.
extern Sprite gSprites[MAX_SPRITES + 1];

u8 CreateSprite(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority);
void SpriteCallbackDummy(Sprite *sprite);
void ClearSpriteCopyRequests(void);
