// The summary screen's sprites and the stepping from creature to creature:
// the seeks through a party, a linked multi battle's order and a box, and
// the switch task. Until the sprites are built no sprite is made and the
// cry is only recorded.
#include "party/summary_sprites.h"

#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "party/critter_storage.h"
#include "party/critter_summary_screen.h"
#include "party/summary_pages.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "system/sound.h"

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

// The picture, menu icon and ball of the creature stepped away from.
void CritterSum_DestroyCritterSprites(void)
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

// --- Stepping ---

PC_ASSET_DATA(u8, sMultiBattlePartyOrder, PARTY_SIZE);

// A record that may be shown on the current page: any creature on the
// info page, only one that is no egg on the others.
static bool8 MayShowOnPage(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == 0)
        return FALSE;
    return sCritterSummaryScreen->curPageIndex == CRSS_PAGE_INFO ||
           !GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr);
}

s8 SeekToNextCritterInSingleParty(s8 direction)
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

// The shown slot's place in the linked multi battle's order (the player's
// slots 0, 2, 3, then the partner's 1, 4, 5).
static s8 MultiBattlePosition(u8 slot)
{
    static const s8 kPositions[PARTY_SIZE] = {0, 3, 1, 2, 4, 5};
    return slot < PARTY_SIZE ? kPositions[slot] : -1;
}

s8 SeekToNextCritterInMultiParty(s8 direction)
{
    s8 position = MultiBattlePosition(sLastViewedCritterIndex);
    if (position < 0)
    {
        if (direction < 0)
            return -1;
        position = 0;
    }
    for (s8 p = (s8)(position + direction); p >= 0 && p < PARTY_SIZE; p = (s8)(p + direction))
    {
        u8 slot = sMultiBattlePartyOrder[p];
        if (slot < PARTY_SIZE && MayShowOnPage(&gPlayerParty[slot]))
            return (s8)slot;
    }
    return -1;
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
    else if (!IsUpdateLinkStateCBActive() && gReceivedRemoteLinkPlayers && IsMultiBattle() == TRUE)
    {
        next = SeekToNextCritterInMultiParty(direction);
    }
    else
    {
        next = SeekToNextCritterInSingleParty(direction);
    }
    if (next < 0)
        return;
    sLastViewedCritterIndex = (u8)next;
    s->switchCritterTaskState = 0;
    CreateTask(Task_CritterSum_SwitchDisplayedCritter, 0);
}

// The shown creature replaced, one step a frame; the main input task
// ignores keys meanwhile.
void Task_CritterSum_SwitchDisplayedCritter(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    switch (s->switchCritterTaskState)
    {
    case 0:
        StopCryAndClearCrySongs();
        sMoveSelectionCursorPos = 0;
        sMoveSwapCursorPos = 0;
        break;
    case 1:
        CritterSum_DestroyCritterSprites();
        break;
    case 2:
        BufferSelectedCritterData(&s->currentCritter);
        s->isBadEgg = (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_BAD_EGG, nullptr);
        s->isEgg = s->isBadEgg ? 1 : (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_EGG, nullptr);
        break;
    case 3:
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
        CritterSum_LoadShinyOrNormalBgPalettes();
        break;
    case 4:
        if (s->curPageIndex == CRSS_PAGE_INFO)
        {
            CopyToBgTilemapBuffer(s->skillsPageBgNum,
                                  s->isEgg ? gSummaryScreen_PageEgg_Tilemap : gSummaryScreen_PageInfo_Tilemap, 0, 0);
            CopyToBgTilemapBuffer(s->infoAndMovesPageBgNum, gSummaryScreen_PageSkills_Tilemap, 0, 0);
        }
        break;
    case 5:
        BufferCritterInfo();
        break;
    case 6:
        if (!s->isEgg)
            BufferCritterSkills();
        break;
    case 7:
        if (!s->isEgg)
            BufferCritterMoves();
        break;
    case 8:
        CritterSum_PrintRightPaneText();
        CritterSum_PrintBottomPaneText();
        CritterSum_PrintAbilityDataOrMoveTypes();
        break;
    case 9:
        CritterSum_PrintCritterTypeIcons();
        CritterSum_DrawPageProgressTiles();
        CritterSum_PrintPageHeaderText(s->curPageIndex);
        break;
    case 10:
    {
        static const u8 kWindows[SUMMARY_WINDOW_COUNT] = {0, 1, 2, 6, 3, 4, 5};
        for (u8 win : kWindows)
        {
            if (s->windowIds[win] != WINDOW_NONE)
                CopyWindowToVram(s->windowIds[win], COPYWIN_FULL);
        }
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(3);
        break;
    }
    case 11:
        if (Overworld_LinkRecvQueueLengthMoreThan2() || IsLinkRecvQueueAtOverworldMax())
            return;
        CritterSum_CreateSprites();
        CritterSum_TryPlayCritterCry();
        break;
    default:
        s->switchCritterTaskState = 0;
        DestroyTask(taskId);
        return;
    }
    s->switchCritterTaskState++;
}
