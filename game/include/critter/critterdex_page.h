// The creature index's creature page: a creature's picture, number, name,
// category, height, weight, footprint and description, the zoom of its
// frame from a habitat page, stepping to the previous or next seen
// creature of a numerical list, and the registration of a caught creature.
#pragma once
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define FOOTPRINT_SPECIES_COUNT 413   // species 0-411 and the egg
#define FOOTPRINT_BYTES 32            // four 8 x 8 tiles, 1 bit a pixel
#define DEX_PAGE_TEXT_CAPACITY 0x50   // chosen: each text of the page is shorter
// The height and weight texts with their control codes.
#define DEX_SIZE_TEXT_MAX (DEX_PAGE_TEXT_CAPACITY + 16)

// Chosen: room for every description the entries name.
#define DEX_DESCRIPTION_TEXT_CAPACITY 0x10000

typedef u8 CritterFootprint[FOOTPRINT_BYTES];
PC_ASSET_EXTERN(CritterFootprint, gCritterFootprintTable, FOOTPRINT_SPECIES_COUNT);
// The description texts the entries name.
PC_ASSET_EXTERN(u8, gCritterdexDescriptionText, DEX_DESCRIPTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_DexEntry_CritterPic, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_DexEntry_SpeciesStats, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_DexEntry_FlavorText, 1);
PC_ASSET_EXTERN(u8, gText_Next, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Cry, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NextDataCancel, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterdexCritter, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HT, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WT, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Lbs, DEX_PAGE_TEXT_CAPACITY);

// --- Drawing ---

// Draws the page of dexSpecies; TRUE.
u8 DexScreen_DrawCritterDexPage(bool8 justRegistered);
// Removes the three page windows that exist; FALSE.
u8 RemoveDexPageWindows(void);
void DexScreen_PrintCritterCategory(u8 windowId, u16 species, u8 x, u8 y);
void DexScreen_PrintCritterHeight(u8 windowId, u16 species, u8 x, u8 y);
void DexScreen_PrintCritterWeight(u8 windowId, u16 species, u8 x, u8 y);
void DexScreen_PrintCritterFlavorText(u8 windowId, u16 species, u8 x, u8 y);
void DexScreen_DrawCritterFootprint(u8 windowId, u16 species, u8 x, u8 y);
// The page frame at scale 0-6 (6 the whole page) in tiles of the layer,
// around the highlighted habitat slot.
void DexScreen_DexPageZoomEffectFrame(u8 bg, u8 scale);

// The value texts (control codes, digits, marks, the end) of a height in
// tenths of a metre and a weight in tenths of a kilogram, in feet and
// inches and in pounds; unknown characters when not caught. Values past
// what the digits hold show the largest that fit (99'11", 9999.9).
void DexScreen_GetHeightText(u8 *dest, u16 height, bool8 caught);
void DexScreen_GetWeightText(u8 *dest, u16 weight, bool8 caught);

// --- Steps ---

// The screen step of a creature chosen in a numerical list; it switches the
// task back to Task_DexScreen_NumericalOrder (state 0) when it ends.
void Task_DexScreen_ShowCritterPage(u8 taskId);
// States 12-26 of Task_DexScreen_CategorySubmenu: the creature highlighted
// on a habitat page (state 12 enters); they end in state 4, back to
// browsing the page.
void DexScreen_CategorySubmenuCritterPage(u8 taskId);
// Direction 1 the previous seen creature of the current list, 0 the next;
// when found, the list's kept position selects it: TRUE.
bool32 DexScreen_TryScrollCrittersVertical(u8 direction);
void DexScreen_InputHandler_StartToCry(void);

// --- Registration ---

// Sets the species' seen and caught flags and shows its page; the caller
// frees its window buffers first and waits until the returned task ended.
u8 DexScreen_RegisterCritterToCritterdex(u16 species);
void Task_DexScreen_RegisterCritterToCritterdex(u8 taskId);
void Task_DexScreen_RegisterNonVardaCritterBeforeNationalDex(u8 taskId);
