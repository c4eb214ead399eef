// The creature summary screen: the entry functions and modes, the working
// record, the set-up one step per frame, the main input task of the info,
// skills and moves pages, and the exit that frees everything and returns to
// the caller.
#include "party/critter_summary_screen.h"

#include <cstring>

#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "party/summary_move_select.h"
#include "party/summary_page_flip.h"
#include "party/summary_pages.h"
#include "party/summary_sprites.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Opens, runs and closes the creature summary screen around one heap record,
// sCritterSummaryScreen. ShowCritterSummaryScreen fills that record and installs CB2_SetUpCRSS,
// which builds the screen in numbered steps over several frames. The last step creates an input
// task and hands over to CB2_RunCritterSummaryScreen. From then on state3270 drives the info task:
// fade in, cry, input, page flips and fade out. Task_DestroyResourcesOnExit frees everything and
// returns to the caller's callback, so the record must exist from the first step until then.
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN1_ON 0x4000
#define WININ_SUMMARY 0x1F00    // window 1: the four layers and sprites
#define WINOUT_SUMMARY 0x000F   // outside: the four layers, no sprites
#define WIN1V_SUMMARY 0x2087    // rows 32-135
#define WIN1H_SUMMARY 0x02F0    // columns 2-240
#define SE_SELECT 5
#define HELP_SUMMARY_INFO 6
#define HELP_SUMMARY_MOVES 8

CritterSummaryScreenData *sCritterSummaryScreen;
SkillsPrinterXpos *sCritterSkillsPrinterXpos;
// This index lives outside the heap record, so GetLastViewedCritterIndex can still answer after
// the screen has closed.
u8 sLastViewedCritterIndex;
u8 sMoveSelectionCursorPos;
u8 sMoveSwapCursorPos;

// --- Entry ---

static bool8 IsMoveMode(u8 mode)
{
    return mode == CRSS_MODE_SELECT_MOVE || mode == CRSS_MODE_FORGET_MOVE;
}

void BufferSelectedCritterData(Critter *dest)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // A box list holds the shorter stored form, which has to be expanded into a full Critter; a
    // party record is simply copied. Either way dest is a separate copy of the list's entry.
    if (s->isBoxCritter)
        BoxCritterToCritter(&s->critterList.boxCritters[sLastViewedCritterIndex], dest);
    else
        *dest = s->critterList.critters[sLastViewedCritterIndex];
}

void UpdateCurrentCritterBufferFromPartyOrBox(Critter *dest)
{
    BufferSelectedCritterData(dest);
}

static void FreeSummaryRecords(void)
{
    if (sCritterSummaryScreen != nullptr)
    {
        Free(sCritterSummaryScreen);
        // The pointers are cleared as well as freed because the VBlank callback,
        // SetCritterSummaryScreenMode and ShowSelectMoveCritterSummaryScreen take null to mean
        // that no screen is open.
        sCritterSummaryScreen = nullptr;
    }
    if (sCritterSkillsPrinterXpos != nullptr)
    {
        Free(sCritterSkillsPrinterXpos);
        sCritterSkillsPrinterXpos = nullptr;
    }
}

void ShowCritterSummaryScreen(void *critters, u8 cursor, u8 lastIndex, MainCallback returnCallback, u8 mode)
{
    // A list is six party records or a box's thirty stored ones; no list, or
    // a cursor outside it, opens nothing.
    u8 records = mode == CRSS_MODE_BOX ? SUMMARY_BOX_RECORDS : SUMMARY_PARTY_RECORDS;
    if (critters == nullptr || cursor >= records)
    {
        SetMainCallback2(returnCallback);
        return;
    }
    sCritterSummaryScreen = (CritterSummaryScreenData *)AllocZeroed(sizeof(CritterSummaryScreenData));
    sCritterSkillsPrinterXpos = (SkillsPrinterXpos *)AllocZeroed(sizeof(SkillsPrinterXpos));
    if (sCritterSummaryScreen == nullptr || sCritterSkillsPrinterXpos == nullptr)
    {
        // One of the two allocations may have worked, so both go through the shared release before
        // control returns to the caller.
        FreeSummaryRecords();
        SetMainCallback2(returnCallback);
        return;
    }
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    sLastViewedCritterIndex = cursor;
    sMoveSelectionCursorPos = 0;
    sMoveSwapCursorPos = 0;

    s->isEnemyParty = critters == gEnemyParty;
    s->savedCallback = returnCallback;
    // The list is not copied. In box mode the same pointer is read back through boxCritters, so
    // the caller's list has to stay in place while the screen is open.
    s->critterList.critters = (Critter *)critters;
    // Keeps the last index inside the list: in box mode, with thirty records, a lastIndex of 40
    // becomes 29.
    s->lastIndex = lastIndex < records ? lastIndex : (u8)(records - 1);
    s->mode = mode;
    switch (mode)
    {
    case CRSS_MODE_SELECT_MOVE:
    case CRSS_MODE_FORGET_MOVE:
        SetHelpContext(HELP_SUMMARY_MOVES);
        s->curPageIndex = CRSS_PAGE_MOVES_INFO;
        break;
    case CRSS_MODE_BOX:
        SetHelpContext(HELP_SUMMARY_INFO);
        s->curPageIndex = CRSS_PAGE_INFO;
        s->isBoxCritter = 1;
        break;
    default:
        SetHelpContext(HELP_SUMMARY_INFO);
        s->curPageIndex = CRSS_PAGE_INFO;
        break;
    }
    s->state3270 = CRSS_STATE3270_FADEIN;
    s->summarySetupStep = 0;
    s->loadBgGfxStep = 0;
    s->spriteCreationStep = 0;
    s->bufferStringsStep = 0;
    s->state3284 = 0;
    s->selectMoveInputHandlerState = 0;
    s->switchCritterTaskState = 0;
    s->whichBgLayerToTranslate = 0;
    s->skillsPageBgNum = 2;
    s->infoAndMovesPageBgNum = 1;
    s->flippingPages = 0;

    BufferSelectedCritterData(&s->currentCritter);
    s->isEgg = (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_EGG, nullptr);
    s->isBadEgg = (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_BAD_EGG, nullptr);
    // A bad egg is treated as an egg too, so later tests of isEgg alone, such as the one in
    // PutPageTilemaps, cover both.
    if (s->isBadEgg)
        s->isEgg = 1;
    // 0 and 1 are the two flip directions, so 0xFF marks that no further flip has been asked for.
    s->lastPageFlipDirection = 0xFF;
    SetMainCallback2(CB2_SetUpCRSS);
}

void ShowSelectMoveCritterSummaryScreen(Critter *party, u8 partyIndex, u8 lastPartyIndex,
                                        MainCallback returnCallback, u16 newMove)
{
    ShowCritterSummaryScreen(party, partyIndex, lastPartyIndex, returnCallback, CRSS_MODE_SELECT_MOVE);
    // The record is created and zeroed by the call above, so the new move can only be stored
    // afterwards, and only if the screen really opened. moveIds[4] is the fifth entry, behind the
    // creature's own four moves. The set-up steps have not run yet at this point, so they find it
    // in place.
    if (sCritterSummaryScreen != nullptr && gMain.callback2 == CB2_SetUpCRSS)
        sCritterSummaryScreen->moveIds[4] = newMove;
}

void ShowCritterSummaryScreen_NullParty(void)
{
    // A null list always takes the early way out, so this allocates nothing and goes straight to
    // CB2_ReturnToField.
    ShowCritterSummaryScreen(nullptr, 0, 0, CB2_ReturnToField, CRSS_MODE_NORMAL);
}

void SetCritterSummaryScreenMode(u8 mode)
{
    if (sCritterSummaryScreen != nullptr)
        sCritterSummaryScreen->mode = mode;
}

u8 GetLastViewedCritterIndex(void)
{
    return sLastViewedCritterIndex;
}

// --- Set-up ---

void CritterSum_Setup_ResetCallbacks(void)
{
    // With no blank callbacks installed, nothing copies sprites or palettes to the hardware while
    // the following steps clear and rebuild them.
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

void CritterSum_Setup_SpritesReset(void)
{
    ResetSpriteData();
    ResetPaletteFade();
    FreeAllSpritePalettes();
    ScanlineEffect_Stop();
}

void CritterSum_Setup_SetVBlankCallback(void)
{
    SetVBlankCallback(VBlankCB_CritterSummaryScreen);
}

static void CritterSum_Setup_InitGpu(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTempaltes, 4);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    DeactivateAllTextPrinters();
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP | DISPCNT_WIN1_ON);
    CritterSum_UpdateWin1ActiveFlag(s->curPageIndex);
    SetGpuReg(REG_OFFSET_WININ, WININ_SUMMARY);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_SUMMARY);
    SetGpuReg(REG_OFFSET_WIN1V, WIN1V_SUMMARY);
    SetGpuReg(REG_OFFSET_WIN1H, WIN1H_SUMMARY);
    // These three tilemap buffers are part of the heap record, so the backgrounds must not use
    // them once FreeSummaryRecords has run. Background 0 is given no buffer here.
    SetBgTilemapBuffer(1, s->bg1TilemapBuffer);
    SetBgTilemapBuffer(2, s->bg2TilemapBuffer);
    SetBgTilemapBuffer(3, s->bg3TilemapBuffer);
    for (u8 bg = 0; bg < 4; bg++)
        ShowBg(bg);
}

static void CopyWindowsToVram(void)
{
    static const u8 kOrder[SUMMARY_WINDOW_COUNT] = {0, 1, 2, 6, 3, 4, 5};
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    for (u8 win : kOrder)
    {
        if (s->windowIds[win] != WINDOW_NONE)
            CopyWindowToVram(s->windowIds[win], COPYWIN_FULL);
    }
}

static void PutPageTilemaps(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // The egg test comes before the mode test, so an egg gets the single egg page even in a move
    // mode, and the other page layer gets no tilemap here.
    if (s->isEgg)
    {
        CopyToBgTilemapBuffer(s->skillsPageBgNum, gSummaryScreen_PageEgg_Tilemap, 0, 0);
    }
    else if (IsMoveMode(s->mode))
    {
        CopyToBgTilemapBuffer(s->skillsPageBgNum, gSummaryScreen_PageMoves_Tilemap, 0, 0);
        CopyToBgTilemapBuffer(s->infoAndMovesPageBgNum, gSummaryScreen_PageMovesInfo_Tilemap, 0, 0);
    }
    else
    {
        CopyToBgTilemapBuffer(s->skillsPageBgNum, gSummaryScreen_PageInfo_Tilemap, 0, 0);
        CopyToBgTilemapBuffer(s->infoAndMovesPageBgNum, gSummaryScreen_PageSkills_Tilemap, 0, 0);
    }
}

static void ShowSetupSprites(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (!IsMoveMode(s->mode))
    {
        CritterSum_ShowOrHideCritterPicSprite(FALSE);
        if (GetCritterData3(&s->currentCritter, CRITTER_FIELD_MARKINGS, nullptr) != 0)
            CritterSum_ShowOrHideCritterMarkingsSprite(FALSE);
        ShowOrHideBallIconObj(FALSE);
        ShowOrHideHpBarObjs(FALSE);
        ShowOrHideExpBarObjs(FALSE);
    }
    else
    {
        CritterSum_ShowOrHideCritterIconSprite(FALSE);
        ShoworHideMoveSelectionCursor(FALSE);
    }
    ShowOrHideStatusIcon(s->curCritterStatusAilment == 0);
    ShowCritterpoxIconObjIfHasOrHadCritterpox();
    ShowShinyStarObjIfCritterShiny();
}

// Runs one step per call. A plain break moves on to the next step, while a return leaves
// summarySetupStep alone so that the same step runs again next frame. Steps 3, 4 and 6 use this
// for helpers that need several frames and report when they are done.
void CB2_SetUpCRSS(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    switch (s->summarySetupStep)
    {
    case 0:
        CritterSum_Setup_ResetCallbacks();
        break;
    case 1:
        CritterSum_Setup_InitGpu();
        break;
    case 2:
        CritterSum_Setup_SpritesReset();
        break;
    case 3:
        if (!CritterSum_HandleLoadBgGfx())
            return;
        break;
    case 4:
        if (!CritterSum_HandleCreateSprites())
            return;
        break;
    case 5:
        CritterSum_CreateWindows();
        break;
    case 6:
        if (!CritterSum_Setup_BufferStrings())
            return;
        break;
    case 7:
        CritterSum_PrintRightPaneText();
        break;
    case 8:
        CritterSum_PrintBottomPaneText();
        break;
    case 9:
        CritterSum_PrintAbilityDataOrMoveTypes();
        CritterSum_PrintCritterTypeIcons();
        break;
    case 10:
        CopyToBgTilemapBuffer(3, IsMoveMode(s->mode) ? sBgTilemap_MovesPage : sBgTilemap_MovesInfoPage, 0, 0);
        CritterSum_DrawPageProgressTiles();
        break;
    case 11:
        PutPageTilemaps();
        break;
    case 12:
        // Blends every palette fully to black before the VBlank callback that transfers palettes
        // is installed, so the finished screen doesn't flash up in full colour ahead of the
        // fade-in.
        BlendPalettes(PALETTES_ALL, 16, 0);
        CritterSum_PrintPageHeaderText(s->curPageIndex);
        break;
    case 13:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, 0);
        CopyWindowsToVram();
        break;
    case 14:
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(3);
        break;
    case 15:
        ShowSetupSprites();
        break;
    default:
        // The VBlank callback goes in last, when sprites, palettes and tilemaps are all ready.
        // There is no step count after this, because CritterSum_FinishSetup replaces the main
        // callback.
        CritterSum_Setup_SetVBlankCallback();
        CritterSum_FinishSetup();
        return;
    }
    s->summarySetupStep++;
}

void CritterSum_FinishSetup(void)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    TaskFunc input = IsMoveMode(s->mode) ? Task_InputHandler_SelectOrForgetMove : Task_InputHandler_Info;
    s->inputHandlerTaskId = CreateTask(input, 0);
    SetMainCallback2(CB2_RunCritterSummaryScreen);
}

// --- Running ---

void CB2_RunCritterSummaryScreen(void)
{
    // Tasks run first so that sprites they move or hide are animated and put in the OAM buffer in
    // the same frame; the next VBlank then shows them.
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_CritterSummaryScreen(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    // The null test matters on the way out: the exit task frees the record but leaves this
    // callback installed.
    if (sCritterSummaryScreen != nullptr && sCritterSummaryScreen->flippingPages)
        CritterSum_FlipPages_VBlankStep();
}

static bool8 LinkIsBusy(void)
{
    return IsActiveOverworldLinkBusy() == TRUE || IsLinkRecvQueueAtOverworldMax() == TRUE;
}

static bool8 FlipTaskRuns(void)
{
    return FuncIsActiveTask(Task_CritterSum_FlipPages);
}

// Starts a flip to the page beside the current one.
static void BeginFlip(u8 direction)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    PlaySE(SE_SELECT);
    HideBg(0);
    s->pageFlipDirection = direction;
    // The windows to remove are those of the page being left, so this must come before
    // curPageIndex changes. The flip itself starts when the input task next sees the FLIPPAGES
    // state.
    CritterSum_RemoveWindows(s->curPageIndex);
    s->curPageIndex = (u8)(direction ? s->curPageIndex + 1 : s->curPageIndex - 1);
    s->state3270 = CRSS_STATE3270_FLIPPAGES;
}

static void HandleInput(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (LinkIsBusy() || FuncIsActiveTask(Task_CritterSum_SwitchDisplayedCritter))
        return;
    if (s->curPageIndex != CRSS_PAGE_MOVES_INFO)
    {
        if (IsPageFlipInput(1) == TRUE)
        {
            // While a flip is still running, a new page key is only noted in
            // lastPageFlipDirection; page number and windows stay untouched.
            if (FlipTaskRuns())
                s->lastPageFlipDirection = 1;
            else if (s->curPageIndex < CRSS_PAGE_MOVES)
                BeginFlip(1);
            // A page key uses up the frame even on the outermost page, where no flip starts, so a
            // direction or button pressed with it is ignored.
            return;
        }
        if (IsPageFlipInput(0) == TRUE)
        {
            if (FlipTaskRuns())
                s->lastPageFlipDirection = 0;
            else if (s->curPageIndex > CRSS_PAGE_INFO)
                BeginFlip(0);
            return;
        }
    }
    if (FlipTaskRuns())
        return;
    if (gMain.newKeys & DPAD_UP)
    {
        CritterSum_SeekToNextCritter(taskId, -1);
    }
    else if (gMain.newKeys & DPAD_DOWN)
    {
        CritterSum_SeekToNextCritter(taskId, 1);
    }
    else if (gMain.newKeys & A_BUTTON)
    {
        // A leaves the screen from the info page and opens the move details from the moves page;
        // on the skills page it does nothing.
        if (s->curPageIndex == CRSS_PAGE_INFO)
        {
            PlaySE(SE_SELECT);
            s->state3270 = CRSS_STATE3270_ATEXIT_FADEOUT;
        }
        else if (s->curPageIndex == CRSS_PAGE_MOVES)
        {
            PlaySE(SE_SELECT);
            s->pageFlipDirection = 1;
            CritterSum_RemoveWindows(s->curPageIndex);
            s->curPageIndex = CRSS_PAGE_MOVES_INFO;
            s->state3270 = CRSS_STATE3270_FLIPPAGES;
        }
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        s->state3270 = CRSS_STATE3270_ATEXIT_FADEOUT;
    }
}

void Task_InputHandler_Info(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // The steps using state3270++ rely on the order of the constants: fade-in, cry and input
    // follow each other, and so do fade-out, link wait and the closing default case.
    switch (s->state3270)
    {
    case CRSS_STATE3270_FADEIN:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, 0);
        s->state3270++;
        break;
    case CRSS_STATE3270_PLAYCRY:
        if (gPaletteFade.active)
            return;
        CritterSum_TryPlayCritterCry();
        s->state3270++;
        break;
    case CRSS_STATE3270_HANDLEINPUT:
        HandleInput(taskId);
        break;
    case CRSS_STATE3270_FLIPPAGES:
        // For the move details this task itself becomes the flip task, so normal input stops. For
        // the other pages a second task does the flip while this one goes on reading input, which
        // is how a further page key can be noted.
        if (s->curPageIndex == CRSS_PAGE_MOVES_INFO)
            gTasks[taskId].func = Task_FlipPages_FromInfo;
        else
            CreateTask(Task_CritterSum_FlipPages, 0);
        s->state3270 = CRSS_STATE3270_HANDLEINPUT;
        break;
    case CRSS_STATE3270_ATEXIT_FADEOUT:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, 0);
        s->state3270++;
        break;
    case CRSS_STATE3270_ATEXIT_WAITLINKDELAY:
        if (Overworld_LinkRecvQueueLengthMoreThan2() == TRUE || IsLinkRecvQueueAtOverworldMax() == TRUE)
            return;
        s->state3270++;
        break;
    default:
        if (!gPaletteFade.active)
            Task_DestroyResourcesOnExit(taskId);
        break;
    }
}

// --- Exit ---

void Task_DestroyResourcesOnExit(u8 taskId)
{
    CritterSum_DestroySprites();
    FreeAllSpritePalettes();
    if (IsCryPlayingOrClearCrySongs())
        StopCryAndClearCrySongs();
    // Both the page index and the saved callback are read from the record, so the record may be
    // freed only at the very end.
    CritterSum_RemoveWindows(sCritterSummaryScreen->curPageIndex);
    FreeAllWindowBuffers();
    DestroyTask(taskId);
    SetMainCallback2(sCritterSummaryScreen->savedCallback);
    FreeSummaryRecords();
}
