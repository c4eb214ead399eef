// The party menu's slot boxes: drawing a slot's box, showing a slot or
// button selected, the choose-several buttons and the box backgrounds.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define PARTY_FONT_COLOR_SETS 6

// Colour sets of the box texts (background, foreground, shadow), game data.
PC_ASSET_EXTERN(u8, sFontColorTable, PARTY_FONT_COLOR_SETS * 3);

// Not built yet: each records its call.
void RenderPartyMenuBox(u8 slot);
void AnimatePartySlot(u8 slot, u8 animNum);
void DrawCancelConfirmButtons(void);
void BlitBitmapToPartyWindow_LeftColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP);
void BlitBitmapToPartyWindow_RightColumn(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP);

// --- Box items other screens redraw (not built yet) ---
#define DRAW_TEXT_ONLY 0
#define DRAW_MENU_BOX_AND_TEXT 1
#define DRAW_MENU_BOX_ONLY 2
struct Critter;
struct PartyMenuBox;
// Not built yet: each records its call.
void DisplayPartyCritterData(u8 slot);
void DisplayPartyCritterDescriptionText(u8 stringId, PartyMenuBox *menuBox, u8 drawMode);
void DisplayPartyCritterHPCheck(Critter *critter, PartyMenuBox *menuBox, u8 drawMode);
void DisplayPartyCritterHPBarCheck(Critter *critter, PartyMenuBox *menuBox);
