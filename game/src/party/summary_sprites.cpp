// The summary screen's sprites and the stepping from creature to creature.
// Until they are built: no sprite is made, the cry is only recorded, and a
// step switches the shown creature at once.
#include "party/summary_sprites.h"

#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "party/critter_storage.h"
#include "party/critter_summary_screen.h"
#include "party/summary_pages.h"

HpBarObjs *sHpBarObjs;
ExpBarObjs *sExpBarObjs;

// --- Placeholders until the summary sprites are built ---

void HideShowCritterpoxIcon(bool8 hide)
{
    (void)hide;
}

void HideShowShinyStar(bool8 hide)
{
    (void)hide;
}

static u32 sCryCount;
static u16 sLastCrySpecies;

bool8 CritterSum_HandleCreateSprites(void)
{
    return TRUE;
}

void CritterSum_DestroySprites(void)
{
    ResetSpriteData();
}

void CritterSum_CreateSprites(void)
{
}

void CritterSum_ShowOrHideCritterPicSprite(bool8 invisible)
{
    (void)invisible;
}

void CritterSum_ShowOrHideCritterMarkingsSprite(bool8 invisible)
{
    (void)invisible;
}

void ShowOrHideBallIconObj(bool8 invisible)
{
    (void)invisible;
}

void ShowOrHideHpBarObjs(bool8 invisible)
{
    (void)invisible;
}

void ShowOrHideExpBarObjs(bool8 invisible)
{
    (void)invisible;
}

void CritterSum_ShowOrHideCritterIconSprite(bool8 invisible)
{
    (void)invisible;
}

void ShoworHideMoveSelectionCursor(bool8 invisible)
{
    (void)invisible;
}

void ShowOrHideStatusIcon(bool8 invisible)
{
    (void)invisible;
}

void ShowCritterpoxIconObjIfHasOrHadCritterpox(void)
{
}

void ShowShinyStarObjIfCritterShiny(void)
{
}

void CritterSum_TryPlayCritterCry(void)
{
    Critter *critter = &sCritterSummaryScreen->currentCritter;
    if (sCritterSummaryScreen->isEgg)
        return;
    sCryCount++;
    sLastCrySpecies = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
}

u32 CritterSum_CryCountForTest(void)
{
    return sCryCount;
}

u16 CritterSum_LastCrySpeciesForTest(void)
{
    return sLastCrySpecies;
}

void CritterSum_ResetCriesForTest(void)
{
    sCryCount = 0;
    sLastCrySpecies = 0;
}

static s8 SeekInSingleParty(s8 direction)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    s8 index = (s8)sLastViewedCritterIndex;
    if (s->curPageIndex == CRSS_PAGE_INFO)
    {
        if (direction < 0)
            return index > 0 ? (s8)(index - 1) : -1;
        return index < s->lastIndex ? (s8)(index + 1) : -1;
    }
    for (s32 i = index + direction; i >= 0 && i <= s->lastIndex; i += direction)
    {
        if (!GetCritterData3(&s->critterList.critters[i], CRITTER_FIELD_IS_EGG, nullptr))
            return (s8)i;
    }
    return -1;
}

void Task_CritterSum_SwitchDisplayedCritter(u8 taskId)
{
    DestroyTask(taskId);
}

// The new creature's data, strings and pages, all at once.
static void SwitchDisplayedCritterAtOnce(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    sMoveSelectionCursorPos = 0;
    sMoveSwapCursorPos = 0;
    BufferSelectedCritterData(&s->currentCritter);
    s->isBadEgg = (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_BAD_EGG, nullptr);
    s->isEgg = s->isBadEgg ? 1 : (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_EGG, nullptr);
    CritterSum_LoadShinyOrNormalBgPalettes();
    while (!CritterSum_Setup_BufferStrings())
    {
    }
    CritterSum_PrintRightPaneText();
    CritterSum_PrintBottomPaneText();
    CritterSum_PrintAbilityDataOrMoveTypes();
    CritterSum_PrintCritterTypeIcons();
    CritterSum_DrawPageProgressTiles();
    CritterSum_PrintPageHeaderText(s->curPageIndex);
    for (u8 i = 0; i < SUMMARY_WINDOW_COUNT; i++)
    {
        if (s->windowIds[i] != WINDOW_NONE)
            CopyWindowToVram(s->windowIds[i], COPYWIN_FULL);
    }
    CopyBgTilemapBufferToVram(0);
    CopyBgTilemapBufferToVram(2);
    CopyBgTilemapBufferToVram(3);
    CritterSum_TryPlayCritterCry();
}

void CritterSum_SeekToNextCritter(u8 taskId, s8 direction)
{
    (void)taskId;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    s16 next;
    if (s->isBoxCritter)
    {
        u8 mode = (u8)((direction < 0 ? 2 : 0) | (s->curPageIndex == CRSS_PAGE_INFO ? 1 : 0));
        next = SeekToNextCritterInBox(s->critterList.boxCritters, (s8)sLastViewedCritterIndex, s->lastIndex, mode);
    }
    else
    {
        next = SeekInSingleParty(direction);
    }
    if (next < 0)
        return;
    sLastViewedCritterIndex = (u8)next;
    SwitchDisplayedCritterAtOnce();
}
