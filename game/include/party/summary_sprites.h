// The summary screen's sprites and the stepping from creature to creature.
// Until the sprites are built no sprite is made and the cry is only
// recorded.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define SUMMARY_HP_BAR_SPRITES 9
#define SUMMARY_EXP_BAR_SPRITES 11

// The HP gauge's sprites and their stored x positions (the flip slides
// them by the stored x).
struct HpBarObjs
{
    Sprite *sprites[10];   // nine used
    u16 xpos[10];
    u16 tileTag;
    u16 palTag;
};

struct ExpBarObjs
{
    Sprite *sprites[SUMMARY_EXP_BAR_SPRITES];
    u16 xpos[SUMMARY_EXP_BAR_SPRITES];
    u16 tileTag;
    u16 palTag;
};

// The gauges while the screen is open, else null.
extern HpBarObjs *sHpBarObjs;
extern ExpBarObjs *sExpBarObjs;

// Set-up's sprite creation: reports done.
bool8 CritterSum_HandleCreateSprites(void);
void CritterSum_DestroySprites(void);
void CritterSum_CreateSprites(void);
// Visibility of the sprites the set-up shows (TRUE hides).
void CritterSum_ShowOrHideCritterPicSprite(bool8 invisible);
void CritterSum_ShowOrHideCritterMarkingsSprite(bool8 invisible);
void ShowOrHideBallIconObj(bool8 invisible);
void ShowOrHideHpBarObjs(bool8 invisible);
void ShowOrHideExpBarObjs(bool8 invisible);
void CritterSum_ShowOrHideCritterIconSprite(bool8 invisible);
void ShoworHideMoveSelectionCursor(bool8 invisible);
void ShowOrHideStatusIcon(bool8 invisible);
void ShowCritterpoxIconObjIfHasOrHadCritterpox(void);
void ShowShinyStarObjIfCritterShiny(void);
// The critterpox mark and the shiny star by their own rules (TRUE hides).
void HideShowCritterpoxIcon(bool8 hide);
void HideShowShinyStar(bool8 hide);
// The linked multi battle's party order by display position (pack data).
PC_ASSET_EXTERN(u8, sMultiBattlePartyOrder, PARTY_SIZE);

// Steps to the previous (-1) or next (+1) creature that may be shown, and
// starts the switch task; the seeks answer the list index or -1.
void CritterSum_SeekToNextCritter(u8 taskId, s8 direction);
s8 SeekToNextCritterInSingleParty(s8 direction);
s8 SeekToNextCritterInMultiParty(s8 direction);
void CritterSum_DestroyCritterSprites(void);
void Task_CritterSum_SwitchDisplayedCritter(u8 taskId);
// Plays the shown creature's cry (not for an egg).
void CritterSum_TryPlayCritterCry(void);

// What the stand-in recorded: cries asked for and the last species.
u32 CritterSum_CryCountForTest(void);
u16 CritterSum_LastCrySpeciesForTest(void);
void CritterSum_ResetCriesForTest(void);
