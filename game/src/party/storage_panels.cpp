// Storage screen layers, panels and box-choice popup (not built yet: the
// four layers are set up from the game data's templates, the panels draw
// nothing).
#include "party/storage_panels.h"

#include "gfx/bg.h"
#include "party/storage_screen.h"

PC_ASSET_DATA(BgTemplate, sCritterStorageBgTemplates, 4);

void LoadCritterStorageMenuGfx(void)
{
    ResetBgsAndClearDma3BusyFlags(0);
    InitBgsFromTemplates(0, sCritterStorageBgTemplates, 4);
}

void InitCritterStorageBg0(void) {}
void InitPalettesAndSprites(void) {}
void InitSupplementalTilemaps(void) {}
void StartDisplayCritterMosaic(void) {}
void StopFlashingCloseBoxButton(void)
{
    gStorage->closeBoxFlashing = FALSE;
}

void UpdateCloseBoxButtonFlash(void) {}

// --- Placeholders until the panels and the popup exist ---

#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "system/main.h"

bool8 DoShowPartyMenu(void)
{
    switch (gStorage->showPartyMenuState)
    {
    case 0:
        sInPartyMenu = TRUE;
        SetCursorInParty();
        gStorage->showPartyMenuState++;
        return TRUE;
    case 1:
        if (UpdateCursorPos())
            return TRUE;
        gStorage->showPartyMenuState++;
        return FALSE;
    default:
        return FALSE;
    }
}

bool8 HidePartyMenu(void)
{
    if (sInPartyMenu)
    {
        sInPartyMenu = FALSE;
        DestroyAllPartyCritterIcons();
        CompactPartySlots();
    }
    return FALSE;
}

void UpdatePartySlotColors(void) {}
void LoadDisplayCritterGfx(u16 species, u32 personality) { (void)species, (void)personality; }
void PrintDisplayCritterInfo(void) {}
void UpdateWaveformAnimation(void) {}

static ChooseBoxMenu *sChooseBoxMenu;

void LoadChooseBoxMenuGfx(ChooseBoxMenu *menu, u16 tileTag, u16 paletteTag, u8 subpriority, bool32 loadPal)
{
    menu->tileTag = tileTag;
    menu->paletteTag = paletteTag;
    menu->subpriority = subpriority;
    menu->loadedPalette = loadPal;
    sChooseBoxMenu = menu;
}

void CreateChooseBoxMenuSprites(u8 curBox) { sChooseBoxMenu->curBox = curBox; }
void DestroyChooseBoxMenuSprites(void) {}
void FreeBoxSelectionPopupSpriteGfx(void) {}

u8 HandleBoxChooseSelectionInput(void)
{
    if (gMain.newKeys & B_BUTTON)
        return CHOOSE_BOX_CANCELLED;
    if (gMain.newKeys & A_BUTTON)
        return sChooseBoxMenu->curBox;
    if (gMain.newKeys & DPAD_LEFT)
        sChooseBoxMenu->curBox = sChooseBoxMenu->curBox == 0 ? TOTAL_BOXES_COUNT - 1 : sChooseBoxMenu->curBox - 1;
    else if (gMain.newKeys & DPAD_RIGHT)
        sChooseBoxMenu->curBox = sChooseBoxMenu->curBox >= TOTAL_BOXES_COUNT - 1 ? 0 : sChooseBoxMenu->curBox + 1;
    return CHOOSE_BOX_NOTHING;
}
