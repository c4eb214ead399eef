// The summary screen's pages: background graphics, the seven text windows,
// the strings prepared from the shown creature, every print with its place,
// font and colours, the trainer memo and egg origin, the type icons and the
// page indicator.
#pragma once
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define SUMMARY_TEXT_CAPACITY 64         // chosen: room for a header, label or short text
#define SUMMARY_MEMO_CAPACITY 256        // chosen: room for a memo template or an egg text
#define SUMMARY_GFX_CAPACITY 0x6000      // chosen: the compressed tiles of layer 2
#define SUMMARY_TILEMAP_CAPACITY 0x900   // chosen: one compressed 32 x 32 map
#define SUMMARY_BG_PALETTES 7
#define ABILITIES_COUNT 78   // chosen: room for every ability id
#define ABILITY_NAME_LENGTH 12
#define ABILITY_DESC_LENGTH 51
#define SUMMARY_EGG_HATCH_TEXTS 4
#define SUMMARY_EGG_ORIGIN_TEXTS 7
#define MAPSEC_REGION_FIRST 88
#define MAPSEC_REGION_LAST 196
#define METLOC_FATEFUL_ENCOUNTER 0xFF
#define METLOC_SPECIAL_EGG 253

typedef u8 SummaryTextColors[3];
typedef u8 AbilityName[ABILITY_NAME_LENGTH + 1];

// Layer templates, window templates (three header windows per page layer,
// four page windows per page set, and the terminator) and colour sets.
PC_ASSET_EXTERN(BgTemplate, sBgTempaltes, 4);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Permanent_Bg1, 3);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Permanent_Bg2, 3);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Info, 4);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Skills, 4);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Moves, 4);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Dummy, 1);
PC_ASSET_EXTERN(SummaryTextColors, sLevelNickTextColors, 4);
PC_ASSET_EXTERN(SummaryTextColors, sPrintMoveTextColors, 4);

// Graphics: five background palettes plus the shiny pair (6 and 5), the
// header and move text palettes, layer 2's tiles, and the page tilemaps.
PC_ASSET_EXTERN(u16, gSummaryScreen_Bg_Pal, SUMMARY_BG_PALETTES * 16);
PC_ASSET_EXTERN(u16, sTextHeaderPalette, 16);
PC_ASSET_EXTERN(u16, sTextMovesPalette, 16);
PC_ASSET_EXTERN(u32, gSummaryScreen_Bg_Gfx, SUMMARY_GFX_CAPACITY / 4);
PC_ASSET_EXTERN(u32, sBgTilemap_MovesPage, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_EXTERN(u32, sBgTilemap_MovesInfoPage, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_EXTERN(u32, gSummaryScreen_PageEgg_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_EXTERN(u32, gSummaryScreen_PageMoves_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_EXTERN(u32, gSummaryScreen_PageMovesInfo_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_EXTERN(u32, gSummaryScreen_PageInfo_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);
PC_ASSET_EXTERN(u32, gSummaryScreen_PageSkills_Tilemap, SUMMARY_TILEMAP_CAPACITY / 4);

// Ability names and descriptions, nature names (addresses of game texts).
PC_ASSET_EXTERN(AbilityName, gAbilityNames, ABILITIES_COUNT);
PC_ASSET_EXTERN(PcAddr, gAbilityDescriptionPointers, ABILITIES_COUNT);
PC_ASSET_EXTERN(PcAddr, gNatureNamePointers, 25);

// Texts.
PC_ASSET_EXTERN(u8, gText_CritterSum_DexNoUnknown, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Item_None, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MaleSymbol, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FemaleSymbol, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Slash, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_OneHyphen, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_TwoHyphens, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_PP, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_ExpPoints, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_NextLv, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_PageName_CritterInfo, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_PageName_CritterSkills, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_PageName_KnownMoves, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_Cancel, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_PageCancel, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_Page, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_PageDetail, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_Pick, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_PickSwitch, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Controls_PickDelete, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Somewhere, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_ATrade, SUMMARY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggHatch_LongTime, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggHatch_SomeTime, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggHatch_Soon, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggHatch_AlmostReady, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggOrigin_DayCare, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggOrigin_Trade, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggOrigin_TravelingMan, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggOrigin_NicePlace, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_EggOrigin_Spa, SUMMARY_MEMO_CAPACITY);
// The memo templates and their twins for a bold or gentle nature.
PC_ASSET_EXTERN(u8, gText_CritterSum_Met, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Met_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_FatefulEncounterMet, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_FatefulEncounterMet_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Hatched, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_Hatched_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_FatefulEncounterHatched, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_FatefulEncounterHatched_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_ApparentlyMet, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_ApparentlyMet_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_ApparentlyFatefulEncounterHatched, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_ApparentlyFatefulEncounterHatched_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_MetInATrade, SUMMARY_MEMO_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterSum_MetInATrade_BoldGentleGrammar, SUMMARY_MEMO_CAPACITY);

extern const u8 *const sEggHatchTimeTexts[SUMMARY_EGG_HATCH_TEXTS];
extern const u8 *const sEggOriginTexts[SUMMARY_EGG_ORIGIN_TEXTS];

bool8 CritterSum_HandleLoadBgGfx(void);
// Background palettes 0 and 1 by the shiny rule (a shiny non-egg gets
// palettes 6 and 5).
void CritterSum_LoadShinyOrNormalBgPalettes(void);
void CritterSum_CreateWindows(void);
void CritterSum_AddWindows(u8 page);
void CritterSum_RemoveWindows(u8 page);
bool8 CritterSum_Setup_BufferStrings(void);
void BufferCritterInfo(void);
void BufferCritterSkills(void);
void BufferCritterMoveI(u8 row);
void BufferCritterMoves(void);
void CritterSum_PrintRightPaneText(void);
void CritterSum_PrintBottomPaneText(void);
void CritterSum_PrintAbilityNameAndDesc(void);
void CritterSum_DrawMoveTypeIcons(void);
void CritterSum_PrintCritterTypeIcons(void);
void CritterSum_PrintPageHeaderText(u8 page);
void CritterSum_DrawPageProgressTiles(void);
void CritterSum_PrintAbilityDataOrMoveTypes(void);
void CritterSum_PrintSelectedMoveStats(void);
void CritterSum_PrintTrainerMemo(void);
void CritterSum_PrintTrainerMemo_Critter(void);
u16 GetCritterMoveBySlotId(Critter *critter, u8 slot);
u16 GetCritterPpByMoveSlot(Critter *critter, u8 slot);
u8 StatusToAilment(u32 status);
bool8 CritterSum_BufferOtName_IsEqualToCurrentOwner(Critter *critter);
bool8 CritterSum_IsCritterBoldOrGentle(u8 nature);
bool8 CurrentCritterIsFromVNT(void);
bool8 MapSecIsInVardaOrQuenby(u8 mapSec);
bool8 IsMultiBattlePartner(void);
// The colour set (0-3) of a move row's PP.
u8 CritterSum_PpColorSet(u8 row);
// The egg-origin text index of the shown egg (0 for a bad egg).
u8 CritterSum_EggOriginIndex(void);
// The memo template of the shown creature (not an egg).
const u8 *CritterSum_MemoTemplate(void);
