// The party menu's sprites. Not built yet: the loaders and the slot sprites
// record their calls; a button's ball is an invisible sprite at its place.
#include "party/party_menu_sprites.h"

#include "gfx/sprite.h"
#include "overworld/overworld.h"

#define BUTTON_BALL_SUBPRIORITY 8
#define LARGE_BALL_PRIORITY 2

void LoadHeldItemIcons(void)
{
    FieldPlaceholderCalled("LoadHeldItemIcons");
}

void LoadPartyMenuCritterBallGfx(void)
{
    FieldPlaceholderCalled("LoadPartyMenuCritterBallGfx");
}

void LoadPartyMenuAilmentGfx(void)
{
    FieldPlaceholderCalled("LoadPartyMenuAilmentGfx");
}

void CreatePartyCritterSprites(u8 slot)
{
    (void)slot;
    FieldPlaceholderCalled("CreatePartyCritterSprites");
}

static u8 CreateButtonBall(u8 x, u8 y)
{
    u8 spriteId = CreateInvisibleSprite(SpriteCallbackDummy);
    if (spriteId < MAX_SPRITES)
    {
        gSprites[spriteId].x = x;
        gSprites[spriteId].y = y;
        gSprites[spriteId].subpriority = BUTTON_BALL_SUBPRIORITY;
    }
    return spriteId;
}

u8 CreateCritterBallButtonSprite(u8 x, u8 y)
{
    FieldPlaceholderCalled("CreateCritterBallButtonSprite");
    u8 spriteId = CreateButtonBall(x, y);
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].oam.priority = LARGE_BALL_PRIORITY;
    return spriteId;
}

u8 CreateSmallCritterBallButtonSprite(u8 x, u8 y)
{
    FieldPlaceholderCalled("CreateSmallCritterBallButtonSprite");
    return CreateButtonBall(x, y);
}
