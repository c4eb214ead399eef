// Storage screen layers, panels and box-choice popup (not built yet: the
// layers are set up from the game data's templates, the rest draws
// nothing).
#pragma once
#include "gfx/bg.h"
#include "pc_asset.h"
#include "vnt/types.h"

PC_ASSET_EXTERN(BgTemplate, sCritterStorageBgTemplates, 4);

void LoadCritterStorageMenuGfx(void);
void InitCritterStorageBg0(void);
void InitPalettesAndSprites(void);
void InitSupplementalTilemaps(void);
void StartDisplayCritterMosaic(void);
void StopFlashingCloseBoxButton(void);
void UpdateCloseBoxButtonFlash(void);

// --- Placeholders until the panels and the popup exist ---
// The party panel's slides answer at once (the hand still glides into the
// panel and back), the displayed-creature panel draws nothing and the
// box-choice popup answers from the keys without sprites.
#include "gfx/sprite.h"

#define CHOOSE_BOX_NOTHING 200
#define CHOOSE_BOX_CANCELLED 201

struct ChooseBoxMenu
{
    Sprite *menuSprite;
    Sprite *menuCornerSprites[4];
    Sprite *arrowSprites[2];
    u8 strbuf[20];
    bool32 loadedPalette;
    u16 tileTag;
    u16 paletteTag;
    u8 curBox;
    u8 subpriority;
};

// TRUE while the party panel slides in (the hand glides to its slot).
bool8 DoShowPartyMenu(void);
// TRUE while the party panel slides out.
bool8 HidePartyMenu(void);
void UpdatePartySlotColors(void);
void LoadDisplayCritterGfx(u16 species, u32 personality);
void PrintDisplayCritterInfo(void);
void UpdateWaveformAnimation(void);
void LoadChooseBoxMenuGfx(ChooseBoxMenu *menu, u16 tileTag, u16 paletteTag, u8 subpriority, bool32 loadPal);
void CreateChooseBoxMenuSprites(u8 curBox);
void DestroyChooseBoxMenuSprites(void);
void FreeBoxSelectionPopupSpriteGfx(void);
// The chosen box, CHOOSE_BOX_NOTHING or CHOOSE_BOX_CANCELLED.
u8 HandleBoxChooseSelectionInput(void);
