// The markings menu and the markings combination sprites (not built yet:
// nothing is drawn and the menu closes at once).
#include "party/critter_markings.h"

#include <cstddef>

// --- Game data ---
PC_ASSET_DATA(u8, gCritterMarkingsMenu_Gfx, MARKINGS_MENU_GFX_SIZE);
PC_ASSET_DATA(u16, gCritterMarkingsMenu_Pal, 16);
PC_ASSET_DATA(u8, sCritterMarkings_Gfx, MARKING_COMBO_COUNT *MARKING_COMBO_IMAGE_SIZE);
PC_ASSET_DATA(u16, sCritterMarkings_Pal, 16);

static CritterMarkingsMenu *sMenu;

void InitCritterMarkingsMenu(CritterMarkingsMenu *menu)
{
    sMenu = menu;
}

void BufferCritterMarkingsMenuTiles(void)
{
}

void OpenCritterMarkingsMenu(u8 markings, s16 x, s16 y)
{
    (void)x;
    (void)y;
    if (sMenu != nullptr)
    {
        sMenu->cursorPos = 0;
        sMenu->markings = markings;
    }
}

bool8 HandleCritterMarkingsMenuInput(void)
{
    return FALSE;
}

void FreeCritterMarkingsMenu(void)
{
}

Sprite *CreateCritterMarkingAllCombosSprite(u16 tileTag, u16 paletteTag, const u16 *palette)
{
    (void)tileTag;
    (void)paletteTag;
    (void)palette;
    return nullptr;
}

Sprite *CreateCritterMarkingComboSprite(u16 tileTag, u16 paletteTag, const u16 *palette)
{
    (void)tileTag;
    (void)paletteTag;
    (void)palette;
    return nullptr;
}

void UpdateCritterMarkingTiles(u8 markings, void *dest)
{
    (void)markings;
    (void)dest;
}
