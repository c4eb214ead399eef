// The title screen: set-up, the reveal (brightness sweep, colour pulses, the
// sliding window), the run scene with the slash sweep, the blinking prompt
// and the edition's effect (flames or leaves with streaks), and the exits to
// the main menu, the clear-save screen, the berry fix program or back to the
// copyright screen.
#include "frontend/title_screen.h"

#include <cstring>

#include "constants/display.h"
#include "frontend/copyright_screen.h"
#include "frontend/main_menu.h"
#include "frontend/new_game.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "script/berry_fix_program.h"
#include "script/help_system.h"
#include "system/clear_save_screen.h"
#include "system/decompress.h"
#include "system/edition.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Builds the title picture in a few frames, then lets a main task step through scenes by way of
// sSceneFuncs. The scene, its step and a shared counter sit in that task's data words, and
// SetTitleScreenScene moves on by changing them, so the new scene starts on the next run. Helper
// tasks slide the window, blink the prompt and spawn the effect sprites, while a timer task
// counted in the V-blank callback limits how long the run scene waits. Leaving needs an order: the
// slash sprite is told to stop and the blink task is signalled before the screen changes.
PC_ASSET_DATA(BgTemplate, sBgTemplates, 4);
PC_ASSET_DATA(u32, gGraphics_TitleScreen_GameTitleLogoTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_DATA(u32, gGraphics_TitleScreen_GameTitleLogoMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_DATA(u16, gGraphics_TitleScreen_GameTitleLogoPals, TITLE_LOGO_PALETTES * 16);
PC_ASSET_DATA(u32, gGraphics_TitleScreen_BoxArtCritterTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_DATA(u32, gGraphics_TitleScreen_BoxArtCritterMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_DATA(u16, gGraphics_TitleScreen_BoxArtCritterPals, 16);
PC_ASSET_DATA(u32, gGraphics_TitleScreen_CopyrightPressStartTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_DATA(u32, gGraphics_TitleScreen_CopyrightPressStartMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_DATA(u16, gGraphics_TitleScreen_BackgroundPals, 16);
PC_ASSET_DATA(u32, sBorderBgTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sBorderBgMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sFlames_Gfx, TITLE_LZ_WORDS(1280));
PC_ASSET_DATA(u32, sBlankFlames_Gfx, TITLE_LZ_WORDS(1280));
PC_ASSET_DATA(u32, sLeaves_Gfx, TITLE_LZ_WORDS(1408));
PC_ASSET_DATA(u32, sStreak_Gfx, TITLE_LZ_WORDS(256));
PC_ASSET_DATA(u32, gTitleScreen_BlankSprite_Tiles, TITLE_LZ_WORDS(1024));
PC_ASSET_DATA(u32, sSlash_Gfx, TITLE_LZ_WORDS(2048));
PC_ASSET_DATA(u16, sFlames_Pal, 16);
PC_ASSET_DATA(u16, sLeaves_Pal, 16);
PC_ASSET_DATA(u16, gTitleScreen_Slash_Pal, 16);
PC_ASSET_DATA(OamData, sTitleScreenOamData, 5);
PC_ASSET_DATA(TitleScreenAnim, sTitleScreenAnims, 5);
PC_ASSET_DATA(u8, sFlameXPositions, FLAME_X_POSITIONS);
PC_ASSET_DATA(s16, sStreakYPositions, STREAK_Y_POSITIONS);

// Four entries, as LoadSpriteGfxAndPals expects. The sheets of both editions share tags, so
// TILE_TAG_BLANK_OR_STREAK means blank flames here and streaks in the leaf set; a spawner must be
// paired with its own set.
const CompressedSpriteSheet gTitleScreenFlameSheets[4] = {
    {sFlames_Gfx, 1280, TILE_TAG_FLAME_OR_LEAF},
    {sBlankFlames_Gfx, 1280, TILE_TAG_BLANK_OR_STREAK},
    {gTitleScreen_BlankSprite_Tiles, 1024, TILE_TAG_BLANK},
    {sSlash_Gfx, 2048, TILE_TAG_SLASH},
};
const CompressedSpriteSheet gTitleScreenLeafSheets[4] = {
    {sLeaves_Gfx, 1408, TILE_TAG_FLAME_OR_LEAF},
    {sStreak_Gfx, 256, TILE_TAG_BLANK_OR_STREAK},
    {gTitleScreen_BlankSprite_Tiles, 1024, TILE_TAG_BLANK},
    {sSlash_Gfx, 2048, TILE_TAG_SLASH},
};
// The null entry ends the list, since LoadSpritePalettes is given no count.
const SpritePalette gTitleScreenFlamePals[3] = {
    {sFlames_Pal, PAL_TAG_DEFAULT},
    {gTitleScreen_Slash_Pal, PAL_TAG_SLASH},
    {nullptr, 0},
};
const SpritePalette gTitleScreenLeafPals[3] = {
    {sLeaves_Pal, PAL_TAG_DEFAULT},
    {gTitleScreen_Slash_Pal, PAL_TAG_SLASH},
    {nullptr, 0},
};

// Display and blend register bits.
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
#define DISPCNT_WIN1_ON 0x4000
#define DISPCNT_OBJWIN_ON 0x8000
#define BLDCNT_TGT1_BG0 0x0001
#define BLDCNT_TGT1_BG1 0x0002
#define BLDCNT_EFFECT_LIGHTEN 0x0080

// Rows of sTitleScreenOamData and sTitleScreenAnims.
enum
{
    TITLE_SPRITE_FLAME_OR_LEAF,
    TITLE_SPRITE_BLANK_FLAME,
    TITLE_SPRITE_STREAK,
    TITLE_SPRITE_BLANK,
    TITLE_SPRITE_SLASH,
};

static const AnimSeq sAnims_FlameOrLeaf[1] = {sTitleScreenAnims[TITLE_SPRITE_FLAME_OR_LEAF]};
static const AnimSeq sAnims_BlankFlame[1] = {sTitleScreenAnims[TITLE_SPRITE_BLANK_FLAME]};
static const AnimSeq sAnims_Streak[1] = {sTitleScreenAnims[TITLE_SPRITE_STREAK]};
static const AnimSeq sAnims_Blank[1] = {sTitleScreenAnims[TITLE_SPRITE_BLANK]};
static const AnimSeq sAnims_Slash[1] = {sTitleScreenAnims[TITLE_SPRITE_SLASH]};

static void SpriteCallback_TitleScreenFlame(Sprite *sprite);
static void SpriteCallback_TitleScreenLeaf(Sprite *sprite);
static void SpriteCallback_Streak(Sprite *sprite);
static void SpriteCallback_Slash(Sprite *sprite);

// Used for leaves too, with the flame callback as the default; CreateLeafSprite replaces it after
// creation.
static const SpriteTemplate sSpriteTemplate_FlameOrLeaf = {
    TILE_TAG_FLAME_OR_LEAF, PAL_TAG_DEFAULT, &sTitleScreenOamData[TITLE_SPRITE_FLAME_OR_LEAF], sAnims_FlameOrLeaf,
    nullptr, gDummySpriteAffineAnimTable, SpriteCallback_TitleScreenFlame};
static const SpriteTemplate sSpriteTemplate_BlankFlame = {
    TILE_TAG_BLANK_OR_STREAK, PAL_TAG_DEFAULT, &sTitleScreenOamData[TITLE_SPRITE_BLANK_FLAME], sAnims_BlankFlame,
    nullptr, gDummySpriteAffineAnimTable, SpriteCallback_TitleScreenFlame};
static const SpriteTemplate sSpriteTemplate_Streak = {
    TILE_TAG_BLANK_OR_STREAK, PAL_TAG_DEFAULT, &sTitleScreenOamData[TITLE_SPRITE_STREAK], sAnims_Streak,
    nullptr, gDummySpriteAffineAnimTable, SpriteCallback_Streak};
static const SpriteTemplate sSpriteTemplate_BlankSprite = {
    TILE_TAG_BLANK, PAL_TAG_SLASH, &sTitleScreenOamData[TITLE_SPRITE_BLANK], sAnims_Blank,
    nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSlashSpriteTemplate = {
    TILE_TAG_SLASH, PAL_TAG_SLASH, &sTitleScreenOamData[TITLE_SPRITE_SLASH], sAnims_Slash,
    nullptr, gDummySpriteAffineAnimTable, SpriteCallback_Slash};

// The scene record: the main task's data words.
#define tScene data[0]
#define tStep data[1]
#define tCounter data[2]
#define tBlankSpriteMade data[5]
#define tSlashSpriteId data[6]

#define PALETTE_LOGO_FIRST 0
#define PALETTE_CRITTER 13
#define PALETTE_BORDER 14
#define PALETTE_PROMPT 15
#define PALETTES_FADE_TO_WHITE 0x0FFFFFFF   // background palettes and sprite palettes 0-11
#define PULSE_COLOR RGB(30, 30, 31)         // 0x7FDE
#define GRADUAL_BLEND_ID 0
#define GRADUAL_BLEND_PRIORITY 0

#define BLANK_SPRITE_X 24
#define BLANK_SPRITE_Y 144
#define SLASH_START_X (-32)
#define SLASH_Y 27
#define SLASH_WAIT_FRAMES 540
#define CRY_WAIT_FRAMES 90
#define HELPCONTEXT_TITLE_SCREEN 1

// Lets VBlankCB find the timer's counter. It must be TASK_NONE whenever that task does not exist,
// or the callback would count in a slot that may belong to another task.
static u8 sTitleScreenTimerTaskId = TASK_NONE;

static void SetTitleScreenScene_Init(s16 *data);
static void SetTitleScreenScene_FlashSprite(s16 *data);
static void SetTitleScreenScene_FadeIn(s16 *data);
static void SetTitleScreenScene_Run(s16 *data);
static void SetTitleScreenScene_Restart(s16 *data);
static void SetTitleScreenScene_Cry(s16 *data);

// Indexed by tScene, so the order must match the TITLESCREENSCENE constants. Task_TitleScreenMain
// also relies on the reveal scenes coming first, because it tests for scenes up to
// TITLESCREENSCENE_FADEIN.
static void (*const sSceneFuncs[])(s16 *data) = {
    SetTitleScreenScene_Init,
    SetTitleScreenScene_FlashSprite,
    SetTitleScreenScene_FadeIn,
    SetTitleScreenScene_Run,
    SetTitleScreenScene_Restart,
    SetTitleScreenScene_Cry,
};

static void SetTitleScreenScene(s16 *data, s16 scene)
{
    // Only the step is reset. tCounter keeps its old value, so a scene that counts has to set it
    // first.
    tScene = scene;
    tStep = 0;
}

// --- Callbacks and set-up ---

static void VBlankCB(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    ScanlineEffect_InitHBlankDmaTransfer();
    // The count is kept here while Task_TitleScreenTimer merely compares it, so the limit is
    // measured in V-blanks.
    if (sTitleScreenTimerTaskId != TASK_NONE)
        gTasks[sTitleScreenTimerTaskId].data[0]++;
}

void CB2_TitleScreenRun(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

static void ResetGpuRegs(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    // Clears the eight scroll registers, which are 16 bits wide and therefore two bytes apart.
    for (u8 reg = REG_OFFSET_BG0HOFS; reg <= REG_OFFSET_BG3VOFS; reg += 2)
        SetGpuReg(reg, 0);
}

static void LoadTitleScreenPalettes(void)
{
    LoadPalette(gGraphics_TitleScreen_GameTitleLogoPals, PALETTE_LOGO_FIRST * 16,
                sizeof(gGraphics_TitleScreen_GameTitleLogoPals));
    LoadPalette(gGraphics_TitleScreen_BoxArtCritterPals, PALETTE_CRITTER * 16,
                sizeof(gGraphics_TitleScreen_BoxArtCritterPals));
    // The same colours go into two palettes so that border and prompt can be treated apart: the
    // sliding window restores them at different times, and the blinking changes palette 15 alone.
    LoadPalette(gGraphics_TitleScreen_BackgroundPals, PALETTE_PROMPT * 16, sizeof(gGraphics_TitleScreen_BackgroundPals));
    LoadPalette(gGraphics_TitleScreen_BackgroundPals, PALETTE_BORDER * 16, sizeof(gGraphics_TitleScreen_BackgroundPals));
}

static void LoadSpriteGfxAndPals(void)
{
    for (u8 i = 0; i < 4; i++)
        LoadCompressedSpriteSheet(&gEdition.titleSpriteSheets[i]);
    LoadSpritePalettes(gEdition.titleSpritePalettes);
}

void CB2_InitTitleScreen(void)
{
    // One stage runs per call, with gMain.state as the stage number. Any value other than 1 or 2
    // begins from the start.
    switch (gMain.state)
    {
    default:
        // The callback is removed before tasks, sprites and video memory are reset, so that no
        // V-blank works on half-cleared data.
        SetVBlankCallback(nullptr);
        StartTimer1();
        InitHeap(gHeap, gEdition.titleHeapSize);
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetPaletteFade();
        ResetTempTileDataBuffers();
        ResetGpuRegs();
        DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
        DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
        DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
        DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBgTemplates, 4);
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
        sTitleScreenTimerTaskId = TASK_NONE;
        gMain.state = 1;
        break;
    case 1:
        LoadTitleScreenPalettes();
        // A last argument of 0 goes with tiles and 1 with the tile map. The temporary buffers
        // behind these copies are released in the next stage.
        DecompressAndCopyTileDataToVram(0, gGraphics_TitleScreen_GameTitleLogoTiles, 0, 0, 0);
        DecompressAndCopyTileDataToVram(0, gGraphics_TitleScreen_GameTitleLogoMap, 0, 0, 1);
        DecompressAndCopyTileDataToVram(1, gGraphics_TitleScreen_BoxArtCritterTiles, 0, 0, 0);
        DecompressAndCopyTileDataToVram(1, gGraphics_TitleScreen_BoxArtCritterMap, 0, 0, 1);
        DecompressAndCopyTileDataToVram(2, gGraphics_TitleScreen_CopyrightPressStartTiles, 0, 0, 0);
        DecompressAndCopyTileDataToVram(2, gGraphics_TitleScreen_CopyrightPressStartMap, 0, 0, 1);
        DecompressAndCopyTileDataToVram(3, sBorderBgTiles, 0, 0, 0);
        DecompressAndCopyTileDataToVram(3, sBorderBgMap, 0, 0, 1);
        LoadSpriteGfxAndPals();
        gMain.state = 2;
        break;
    case 2:
        // TRUE means that the copies still need their buffers, so this stage is tried again on the
        // next call and the picture does not start before its data has arrived.
        if (FreeTempTileDataBuffersIfPossible())
            break;
        // Turns the faded background palettes fully black while the unfaded ones keep the real
        // colours. The reveal later brings them back piece by piece.
        BlendPalettes(PALETTES_BG, 16, RGB_BLACK);
        {
            u8 taskId = CreateTask(Task_TitleScreenMain, 4);
            // Task data starts at zero, which is a valid sprite id. Without this marker, stopping
            // a slash that was never created would write to sprite 0.
            if (taskId != TASK_NONE)
                gTasks[taskId].tSlashSpriteId = SPRITE_NONE;
        }
        sTitleScreenTimerTaskId = CreateTask(Task_TitleScreenTimer, 2);
        SetVBlankCallback(VBlankCB);
        SetMainCallback2(CB2_TitleScreenRun);
        sq4SongNumStart(TITLE_SONG);
        break;
    }
}

void Task_TitleScreenTimer(u8 taskId)
{
    // The end of this task is itself the signal: the run scene looks for it with FuncIsActiveTask.
    // Counting begins together with the main task, so the time spent on the reveal is included.
    if (gTasks[taskId].data[0] >= TITLE_SCREEN_IDLE_FRAMES)
    {
        sTitleScreenTimerTaskId = TASK_NONE;
        DestroyTask(taskId);
    }
}

// --- Main task ---

static void ScheduleStopScanlineEffect(void)
{
    // A stop is requested only if the effect is on; an idle effect stays off.
    if (gScanlineEffect.state != SCANLINE_EFFECT_OFF)
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
}

static void RestorePaletteUnblended(u8 palette)
{
    // Copies the 16 real colours over the faded ones, which shows a blacked-out palette at once
    // without a fade.
    memcpy(&gPlttBufferFaded[palette * 16], &gPlttBufferUnfaded[palette * 16], 16 * sizeof(u16));
}

static void LoadMainTitleScreenPalsAndResetBgs(void)
{
    // Brings the picture to its finished state from any point of the reveal. The window task must
    // go first, or it would keep moving BG2 and the window after they are reset. Both kinds of
    // fade are stopped before the palettes are loaded, so neither can write over the fresh
    // colours, and the load also replaces the grey version of palette 13.
    u8 taskId = FindTaskIdByFunc(Task_TitleScreen_SlideWin0);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
    DestroyBlendPalettesGraduallyTask();
    ResetPaletteFadeControl();
    LoadTitleScreenPalettes();
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON | DISPCNT_WIN1_ON | DISPCNT_OBJWIN_ON);
    ShowBg(1);
    ShowBg(2);
    ShowBg(0);
    ShowBg(3);
}

static void CreateBlankSprite(void)
{
    CreateSprite(&sSpriteTemplate_BlankSprite, BLANK_SPRITE_X, BLANK_SPRITE_Y, 0);
}

static void SetPalOnOrCreateBlankSprite(bool32 mode)
{
    // If the reveal was skipped before the blank sprite existed, it is created now. Otherwise it
    // is already there and its palette may be in the middle of a fade, so the colours are loaded
    // again.
    if (mode == 0)
    {
        CreateBlankSprite();
        return;
    }
    u8 palette = IndexOfSpritePaletteTag(PAL_TAG_SLASH);
    // Sprite palettes follow the 256 background colours: palette 2 starts at 0x100 + 32 = 0x120.
    // The range test leaves out a tag that has no palette.
    if (palette < 16)
        LoadPalette(gTitleScreen_Slash_Pal, 0x100 + palette * 16, sizeof(gTitleScreen_Slash_Pal));
}

void Task_TitleScreenMain(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // A press during the reveal jumps to the finished picture. Returning at once keeps the same
    // press from also being taken by the run scene as a wish to start.
    if ((gMain.newKeys & (A_BUTTON | B_BUTTON | START_BUTTON)) && tScene <= TITLESCREENSCENE_FADEIN)
    {
        ScheduleStopScanlineEffect();
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        LoadMainTitleScreenPalsAndResetBgs();
        SetPalOnOrCreateBlankSprite(tBlankSpriteMade);
        SetTitleScreenScene(data, TITLESCREENSCENE_RUN);
        return;
    }
    // The cast turns a negative scene into a large number, so one comparison covers both ends of
    // the table.
    if ((u16)tScene < sizeof(sSceneFuncs) / sizeof(sSceneFuncs[0]))
        sSceneFuncs[tScene](data);
}

// --- Reveal ---

void UpdateScanlineEffectRegBuffer(s16 y)
{
    u16 *buffer = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer];
    for (s16 line = 0; line < DISPLAY_HEIGHT; line++)
    {
        s16 distance = line > y ? line - y : y - line;
        buffer[line] = distance < 15 ? 15 - distance : 0;
    }
}

static void SetTitleScreenScene_Init(s16 *data)
{
    HideBg(0);
    ShowBg(1);
    ShowBg(2);
    ShowBg(3);
    // Both buffers are cleared before the effect is set up, so no leftover values reach the
    // brightness register on the first frames.
    memset(gScanlineEffectRegBuffers[0], 0, DISPLAY_HEIGHT * sizeof(u16));
    memset(gScanlineEffectRegBuffers[1], 0, DISPLAY_HEIGHT * sizeof(u16));
    // The effect writes one 16-bit value for each scanline into BLDY, which is how the brightness
    // can differ from line to line.
    ScanlineEffectParams params = {&gPcIo[REG_OFFSET_BLDY], SCANLINE_EFFECT_DMACNT_16BIT, 1, 0};
    ScanlineEffect_SetParams(params);
    SetTitleScreenScene(data, TITLESCREENSCENE_FLASHSPRITE);
}

static void SetTitleScreenScene_FlashSprite(s16 *data)
{
    switch (tStep)
    {
    case 0:
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_TGT1_BG1 | BLDCNT_EFFECT_LIGHTEN);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        tCounter = 128;
        UpdateScanlineEffectRegBuffer(tCounter);
        tStep = 1;
        break;
    case 1:
        // The band climbs four lines a run, from 128 down to 0. The 33rd subtraction gives -4, and
        // that ends the sweep.
        tCounter -= 4;
        if (tCounter < 0)
        {
            gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
            tStep = 2;
        }
        else
        {
            UpdateScanlineEffectRegBuffer(tCounter);
        }
        break;
    case 2:
        // The registers are cleared one run after the stop was requested, so that the effect no
        // longer writes BLDY when it is set to 0.
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDY, 0);
        SetTitleScreenScene(data, TITLESCREENSCENE_FADEIN);
        break;
    }
}

static u32 SlashPaletteMask(void)
{
    u8 palette = IndexOfSpritePaletteTag(PAL_TAG_SLASH);
    // Background palettes take bits 0 to 15 of a fade mask and sprite palettes the upper half, so
    // sprite palette 1 gives bit 17. A missing palette gives 0, which adds nothing to the mask.
    return palette < 16 ? 1u << (16 + palette) : 0;
}

static void SetTitleScreenScene_FadeIn(s16 *data)
{
    // First a grey version of the picture fades in from black, then it flashes in PULSE_COLOR, and
    // under the last flash the real colours are put back. Each wait tests the counter after
    // raising it, so a limit of 11 passes on the 11th run.
    switch (tStep)
    {
    case 0:
        tCounter = 0;
        tStep = 1;
        break;
    case 1:
        if (++tCounter < 11)
            break;
        // Changes the unfaded colours, which are the target of the fade that follows. The change
        // lasts until step 8 copies the real palette back.
        TintPalette_GrayScale2(&gPlttBufferUnfaded[PALETTE_CRITTER * 16], 16);
        BeginNormalPaletteFade(1u << PALETTE_CRITTER, 9, 16, 0, RGB_BLACK);
        tStep = 2;
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        tCounter = 0;
        tStep = 3;
        break;
    case 3:
        if (++tCounter < 37)
            break;
        // The window slides on its own while this scene goes on with the pulses.
        CreateTask(Task_TitleScreen_SlideWin0, 3);
        BlendPalettesGradually(1u << PALETTE_CRITTER, -4, 1, 16, PULSE_COLOR, GRADUAL_BLEND_PRIORITY, GRADUAL_BLEND_ID);
        tCounter = 0;
        tStep = 4;
        break;
    case 4:
    // Both pulses fall back in the same way. The increment leads from 4 to 5 or from 6 to 7, so
    // the two cases must keep a following wait step.
    case 6:
        if (IsBlendPalettesGraduallyTaskActive(GRADUAL_BLEND_ID))
            break;
        BlendPalettesGradually(1u << PALETTE_CRITTER, -4, 15, 0, PULSE_COLOR, GRADUAL_BLEND_PRIORITY, GRADUAL_BLEND_ID);
        tStep++;
        break;
    case 5:
        if (++tCounter < 21)
            break;
        tCounter = 0;
        BlendPalettesGradually(1u << PALETTE_CRITTER, -4, 1, 16, PULSE_COLOR, GRADUAL_BLEND_PRIORITY, GRADUAL_BLEND_ID);
        tStep = 6;
        break;
    case 7:
        if (++tCounter < 21)
            break;
        tCounter = 0;
        BlendPalettesGradually(1u << PALETTE_CRITTER, -3, 0, 16, PULSE_COLOR, GRADUAL_BLEND_PRIORITY, GRADUAL_BLEND_ID);
        tStep = 8;
        break;
    case 8:
    {
        if (IsBlendPalettesGraduallyTaskActive(GRADUAL_BLEND_ID))
            break;
        // Records that the sprite exists, so a skip from here on reloads its palette and does not
        // create a second one.
        tBlankSpriteMade = 1;
        CreateBlankSprite();
        u32 palettes = 0x1FFF | SlashPaletteMask();   // the logo's 13 palettes and the slash's
        // The logo is covered fully in the pulse colour before BG0 is shown, so it emerges out of
        // the flash instead of popping up.
        BlendPalettes(palettes, 16, PULSE_COLOR);
        BeginNormalPaletteFade(palettes, 1, 16, 0, PULSE_COLOR);
        ShowBg(0);
        // Swapped while the picture is at the peak of the pulse, so the change from grey to colour
        // cannot be seen.
        memcpy(&gPlttBufferUnfaded[PALETTE_CRITTER * 16], gGraphics_TitleScreen_BoxArtCritterPals,
               sizeof(gGraphics_TitleScreen_BoxArtCritterPals));
        BlendPalettesGradually(1u << PALETTE_CRITTER, 1, 15, 0, PULSE_COLOR, GRADUAL_BLEND_PRIORITY, GRADUAL_BLEND_ID);
        tStep = 9;
        break;
    }
    case 9:
        // Two separate fades are running, one for the picture and one for logo and slash, and both
        // must end before the run scene takes over.
        if (IsBlendPalettesGraduallyTaskActive(GRADUAL_BLEND_ID) || gPaletteFade.active)
            break;
        SetTitleScreenScene(data, TITLESCREENSCENE_RUN);
        break;
    }
}

// The window over the border and the prompt. Data words: state, position in
// 1/16 pixels, frame counter.
#define tWinState data[0]
#define tWinPos data[1]
#define tWinFrames data[3]
#define WIN_SLIDE_STEP 0x180
#define WIN_SLIDE_END 0xF00

void Task_TitleScreen_SlideWin0(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Uncovers the border from left to right, pauses for ten runs, then brings the prompt in from
    // the right. A layer that is left out of WINOUT shows only inside the window, so the window
    // edge decides how much of it is visible.
    switch (tWinState)
    {
    case 0:
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        SetGpuReg(REG_OFFSET_WININ, 0x3F);
        SetGpuReg(REG_OFFSET_WINOUT, 0x37);   // everything but BG3
        SetGpuReg(REG_OFFSET_WIN0V, DISPLAY_HEIGHT);
        SetGpuReg(REG_OFFSET_WIN0H, 0);
        // The real colours come back after the window has been set up empty with BG3 hidden
        // outside it. Doing this earlier would show the whole border at once.
        RestorePaletteUnblended(PALETTE_BORDER);
        tWinState = 1;
        break;
    case 1:
        // Each run adds 0x180 / 16 = 24 pixels. Nine runs move the right edge from 24 to 216, and
        // the tenth reaches 0xF00, which is 240 pixels, and opens the full width.
        tWinPos += WIN_SLIDE_STEP;
        if (tWinPos < WIN_SLIDE_END)
        {
            SetGpuReg(REG_OFFSET_WIN0H, (u16)(tWinPos / 16));
        }
        else
        {
            SetGpuReg(REG_OFFSET_WIN0H, DISPLAY_WIDTH);
            tWinState = 2;
        }
        break;
    case 2:
        if (++tWinFrames >= 10)
            tWinState = 3;
        break;
    case 3:
        SetGpuReg(REG_OFFSET_WINOUT, 0x3B);   // everything but BG2
        // Equal left and right edges make the window empty, and BG2 is moved a full screen width
        // to the right. Only then are the prompt's colours restored, so it stays out of sight
        // until it slides in.
        SetGpuReg(REG_OFFSET_WIN0H, (DISPLAY_WIDTH << 8) | DISPLAY_WIDTH);
        ChangeBgX(2, (u32)(-DISPLAY_WIDTH * 256), BG_COORD_SET);
        RestorePaletteUnblended(PALETTE_PROMPT);
        tWinPos = WIN_SLIDE_END;
        tWinState = 4;
        break;
    case 4:
    {
        tWinPos -= WIN_SLIDE_STEP;
        s16 edge = tWinPos / 16;
        if (edge >= 1)
        {
            // Layer and window edge move together: at edge 216 the prompt is shifted 216 pixels
            // right and is visible from column 216 on. After ten runs the edge is 0 and the layer
            // is at rest.
            ChangeBgX(2, (u32)(-edge * 256), BG_COORD_SET);
            SetGpuReg(REG_OFFSET_WIN0H, (u16)((edge << 8) | DISPLAY_WIDTH));
        }
        else
        {
            ChangeBgX(2, 0, BG_COORD_SET);
            tWinState = 5;
        }
        break;
    }
    case 5:
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        DestroyTask(taskId);
        break;
    }
}

// --- Run scene ---

static void SetGpuRegsForTitleScreenRun(void)
{
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
    // The low byte is for the area outside the windows and leaves colour effects off; the high
    // byte is for the object window and turns them on. The lightening of BG0 set below therefore
    // appears only where an object-window sprite lies over the logo.
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F1F);
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_TGT1_BG0 | BLDCNT_EFFECT_LIGHTEN);
    SetGpuReg(REG_OFFSET_BLDY, 13);
}

static void SignalEndTitleScreenPaletteSomethingTask(void)
{
    u8 taskId = FindTaskIdByFunc(Task_TitleScreen_BlinkPressStart);
    // This only asks the task to end. It goes once it has seen a fade begin and finish, so the
    // caller has to start a palette fade as well.
    if (taskId != TASK_NONE)
        gTasks[taskId].data[15] = TRUE;
}

static void SetTitleScreenScene_Run(s16 *data)
{
    // The set-up runs once and falls through to the key checks, so input already counts on the
    // first run of this scene.
    if (tStep == 0)
    {
        SetHelpContext(HELPCONTEXT_TITLE_SCREEN);
        CreateTask(Task_TitleScreen_BlinkPressStart, 0);
        CreateTask(gEdition.titleSpawner, 5);
        SetGpuRegsForTitleScreenRun();
        tSlashSpriteId = CreateSlashSprite();
        HelpSystem_Enable();
        tStep = 1;
    }
    u8 taskId = FindTaskIdByFunc(Task_TitleScreenMain);
    u16 held = gMain.heldKeys;
    // The three-key combination must be tested before the two-key one, which it contains. Held
    // keys are used here because the buttons need not go down in the same frame.
    if ((held & (B_BUTTON | SELECT_BUTTON | DPAD_UP)) == (B_BUTTON | SELECT_BUTTON | DPAD_UP))
    {
        DeactivateSlashSprite((u8)tSlashSpriteId);
        DestroyTask(taskId);
        SetMainCallback2(CB2_FadeOutTransitionToSaveClearScreen);
    }
    else if ((held & (B_BUTTON | SELECT_BUTTON)) == (B_BUTTON | SELECT_BUTTON))
    {
        DeactivateSlashSprite((u8)tSlashSpriteId);
        DestroyTask(taskId);
        SetMainCallback2(CB2_FadeOutTransitionToBerryFix);
    }
    else if (gMain.newKeys & (A_BUTTON | START_BUTTON))
    {
        SetTitleScreenScene(data, TITLESCREENSCENE_CRY);
    }
    else if (!FuncIsActiveTask(Task_TitleScreenTimer))
    {
        SetTitleScreenScene(data, TITLESCREENSCENE_RESTART);
    }
}

static void SetTitleScreenScene_Cry(s16 *data)
{
    switch (tStep)
    {
    case 0:
        if (gPaletteFade.active)
            break;
        PlayCry_Normal(gEdition.titleCrySpecies, 0);
        DeactivateSlashSprite((u8)tSlashSpriteId);
        tCounter = 0;
        tStep = 1;
        break;
    case 1:
        // Waits 90 runs after the cry has begun. A sweep already under way needs at most 34 more,
        // so the slash is usually finished by then; the test that follows makes sure of it.
        if (tCounter < CRY_WAIT_FRAMES)
        {
            tCounter++;
            break;
        }
        if (IsSlashSpriteDeactivated((u8)tSlashSpriteId))
            break;
        // The fade goes first and the blink task is signalled in the same run, so that task finds
        // the fade active and can follow it to the end.
        BeginNormalPaletteFade(PALETTES_FADE_TO_WHITE, 0, 0, 16, RGB_WHITE);
        SignalEndTitleScreenPaletteSomethingTask();
        FadeOutBGM(4);
        tStep = 2;
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        SeedRngAndSetTrainerId();
        // The pointers must be set before LoadGameSave fills the save blocks, and the sound option
        // is read only after they hold loaded or default data.
        SetSaveBlocksPointers();
        ResetMenuAndCritterGlobals();
        Save_ResetSaveCounters();
        LoadGameSave(0);
        // Masking out bit 1 lets both 0 and 2 pass the test. A status of 1 does not, and the
        // loaded data is kept.
        if ((gSaveFileStatus & ~2) == 0)   // no save, or both slots damaged
            Sav2_ClearSetDefault();
        SetCritterCryStereo(gSaveBlock2Ptr->optionsSound);
        InitHeap(gHeap, gEdition.titleHeapSize);
        SetMainCallback2(CB2_InitMainMenu);
        DestroyTask(FindTaskIdByFunc(Task_TitleScreenMain));
        break;
    }
}

static void SetTitleScreenScene_Restart(s16 *data)
{
    switch (tStep)
    {
    case 0:
        DeactivateSlashSprite((u8)tSlashSpriteId);
        tStep = 1;
        break;
    case 1:
        // IsSlashSpriteDeactivated returns TRUE while the sprite is still busy, so this waits
        // until the sweep has run out as well as for any fade.
        if (gPaletteFade.active || IsSlashSpriteDeactivated((u8)tSlashSpriteId))
            break;
        FadeOutMapMusic(10);
        BeginNormalPaletteFade(PALETTES_ALL, 3, 0, 16, RGB_BLACK);
        SignalEndTitleScreenPaletteSomethingTask();
        tStep = 2;
        break;
    case 2:
        // Music and picture fade at their own speeds, so both are checked before moving on.
        if (!IsNotWaitingForBGMStop() || gPaletteFade.active)
            break;
        DestroyTask(FindTaskIdByFunc(Task_TitleScreen_BlinkPressStart));
        tCounter = 0;
        tStep = 3;
        break;
    case 3:
        if (++tCounter >= 20)
            tStep = 4;
        break;
    case 4:
        HelpSystem_Disable();
        DestroyTask(FindTaskIdByFunc(Task_TitleScreenMain));
        SetMainCallback2(CB2_InitCopyrightScreenAfterTitleScreen);
        break;
    }
}

void CB2_FadeOutTransitionToSaveClearScreen(void)
{
    // Neither tasks nor sprites are run here, so the picture stands still until the palette fade
    // is no longer active.
    UpdatePaletteFade();
    if (!gPaletteFade.active)
        SetMainCallback2(CB2_SaveClearScreen_Init);
}

void CB2_FadeOutTransitionToBerryFix(void)
{
    UpdatePaletteFade();
    if (gPaletteFade.active)
        return;
    // The music is stopped only when the next program is about to start, so it plays on while a
    // fade is active.
    sq4MPlayAllStop();
    SetMainCallback2(CB2_InitBerryFixProgram);
}

// --- Press-start prompt ---

#define tBlinkFrames data[0]
#define tBlinkPhase data[1]
#define tBlinkLength data[2]
#define tBlinkFading data[14]
#define tBlinkStop data[15]
#define PROMPT_SHOWN_FRAMES 60
#define PROMPT_HIDDEN_FRAMES 30

static void SetPromptColors(bool8 hidden)
{
    for (u8 i = 1; i <= 5; i++)
    {
        // Entries 1 to 5 either get their own colours or all take the colour of entry 6, which
        // hides the prompt without touching its tiles. Both palette buffers are written, so a fade
        // neither shows nor brings back the old colours.
        u16 color = gGraphics_TitleScreen_BackgroundPals[hidden ? 6 : i];
        gPlttBufferUnfaded[PALETTE_PROMPT * 16 + i] = color;
        gPlttBufferFaded[PALETTE_PROMPT * 16 + i] = color;
    }
}

void Task_TitleScreen_BlinkPressStart(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The task must see the fade active before it may treat an inactive fade as the end. Without
    // this step it would stop at once if the signal came before the fade had begun.
    if (tBlinkStop && gPaletteFade.active)
        tBlinkFading = TRUE;
    if (tBlinkFading && !gPaletteFade.active)
    {
        DestroyTask(taskId);
        return;
    }
    // A length of zero marks the first run, which gives the prompt a full shown phase of 60 runs
    // before it is first hidden for 30.
    if (tBlinkLength == 0)
        tBlinkLength = PROMPT_SHOWN_FRAMES;
    if (++tBlinkFrames < tBlinkLength)
        return;
    tBlinkFrames = 0;
    tBlinkPhase ^= 1;
    SetPromptColors(tBlinkPhase);
    tBlinkLength = tBlinkPhase ? PROMPT_HIDDEN_FRAMES : PROMPT_SHOWN_FRAMES;
    // SetPromptColors has just written unfaded colours, which would flash up in the middle of a
    // fade. Blending them again by the present amount puts them back in line with the rest.
    if (tBlinkFading)
        BlendPalette(PALETTE_PROMPT * 16, 16, gPaletteFade.y, gPaletteFade.blendColor);
}

// --- Slash sprite ---

#define sSlashState data[0]
#define sSlashCountdown data[1]
#define sSlashStop data[2]
#define SLASH_WAITING 0
#define SLASH_SWEEPING 1
#define SLASH_FINISHED 2

u8 CreateSlashSprite(void)
{
    u8 spriteId = CreateSprite(&sSlashSpriteTemplate, SLASH_START_X, SLASH_Y, 1);
    if (spriteId != SPRITE_NONE)
    {
        gSprites[spriteId].invisible = TRUE;
        // The sprite waits out of sight for 540 callback runs, about nine seconds at 60 frames a
        // second, before its first sweep.
        gSprites[spriteId].sSlashCountdown = SLASH_WAIT_FRAMES;
    }
    return spriteId;
}

void DeactivateSlashSprite(u8 spriteId)
{
    // Only a request: a waiting slash finishes on its next callback, while a sweeping one first
    // completes its path across the screen.
    if (spriteId != SPRITE_NONE)
        gSprites[spriteId].sSlashStop = TRUE;
}

bool8 IsSlashSpriteDeactivated(u8 spriteId)
{
    // Without a sprite there is nothing to wait for, so the scenes that poll this function are not
    // held up.
    if (spriteId == SPRITE_NONE)
        return FALSE;
    // TRUE means not yet finished, despite the name; callers stay in their step as long as it is
    // returned.
    return gSprites[spriteId].sSlashState != SLASH_FINISHED;
}

static void SpriteCallback_Slash(Sprite *sprite)
{
    switch (sprite->sSlashState)
    {
    case SLASH_WAITING:
        if (sprite->sSlashStop)
        {
            sprite->invisible = TRUE;
            sprite->sSlashState = SLASH_FINISHED;
        }
        else if (--sprite->sSlashCountdown == 0)
        {
            sprite->invisible = FALSE;
            sprite->sSlashState = SLASH_SWEEPING;
        }
        break;
    case SLASH_SWEEPING:
        // The equality tests below work only with this step and this start. From -32, x reaches 67
        // after 11 steps and 148 after 20, so the slash runs at y 20 between those points and at
        // 27 elsewhere. After 34 steps x is 274 and the sweep ends. Another speed or start could
        // jump over those values.
        sprite->x += 9;
        if (sprite->x == 67)
            sprite->y -= 7;
        if (sprite->x == 148)
            sprite->y += 7;
        if (sprite->x > 272)
        {
            sprite->invisible = TRUE;
            if (sprite->sSlashStop)
            {
                sprite->sSlashState = SLASH_FINISHED;
            }
            else
            {
                sprite->sSlashState = SLASH_WAITING;
                sprite->sSlashCountdown = SLASH_WAIT_FRAMES;
                // Back to the exact start position, so that the next sweep hits the same x values
                // again.
                sprite->x = SLASH_START_X;
            }
        }
        break;
    }
}

// --- The editions' effects ---

#define tSpawnState data[0]
#define tSpawnCounter data[1]
#define tSpawnDelay data[2]
#define SPAWN_RNG_FIELD 3
#define tSpawnXOffset data[5]
#define SPAWN_SEED 0x7878

void TitleScreen_srand(u8 taskId, u8 field, u16 seed)
{
    // The generator state takes two data words, field and the one after it. The last allowed field
    // is 14, so the second word still fits in the 16.
    if (field >= 15)
        return;
    gTasks[taskId].data[field] = (s16)seed;
    gTasks[taskId].data[field + 1] = 0;
}

u16 TitleScreen_rand(u8 taskId, u8 field)
{
    if (field >= 15)
        return 0;
    s16 *data = gTasks[taskId].data;
    // The casts to u16 keep a negative low word from spreading its sign into the upper half when
    // the two are joined.
    u32 state = (u16)data[field] | ((u32)(u16)data[field + 1] << 16);
    state = state * 1103515245u + 24691u;
    data[field] = (s16)(state & 0xFFFF);
    data[field + 1] = (s16)(state >> 16);
    // Returns the high half of the new state. After the seed 0x7878 the first result is 51640. The
    // seed is constant, so each showing of the title screen gets the same sequence.
    return (u16)(state >> 16);
}

bool8 CreateFlameSprite(s16 x, s16 y, s16 xs, s16 ys, bool8 isFlame)
{
    u8 spriteId = CreateSprite(isFlame ? &sSpriteTemplate_FlameOrLeaf : &sSpriteTemplate_BlankFlame, x, y, 0);
    if (spriteId == SPRITE_NONE)
        return FALSE;
    Sprite *sprite = &gSprites[spriteId];
    // Positions are kept in sixteenths of a pixel: x = 100 is stored as 1600, which lets a flame
    // move by less than a pixel a frame.
    sprite->data[0] = (s16)((x & 0xFFF) << 4);
    sprite->data[1] = xs;
    sprite->data[2] = (s16)((y & 0xFFF) << 4);
    sprite->data[3] = ys;
    sprite->data[4] = 0;
    // A start delay made from the two speeds, so flames born together do not appear together. With
    // xs = -2 and ys = -9 the product is 18 and the delay is 2 callbacks, during which the flame
    // already moves.
    sprite->data[5] = (s16)((xs * ys) % 16);
    sprite->data[6] = isFlame;
    // A delayed flame shows once its delay has run down.
    if (sprite->data[5] != 0)
        sprite->invisible = TRUE;
    return TRUE;
}

// Moves a flame or leaf by its 4-bit fixed-point steps (x left by data[1],
// y by data[3]); FALSE when it went off the left edge and was destroyed.
static bool8 DriftTitleSprite(Sprite *sprite)
{
    sprite->data[0] -= sprite->data[1];
    sprite->x = sprite->data[0] >> 4;
    // After DestroySprite the sprite must not be used again, so callers have to return when this
    // function gives FALSE.
    if (sprite->x < -8)
    {
        DestroySprite(sprite);
        return FALSE;
    }
    sprite->data[2] += sprite->data[3];
    sprite->y = sprite->data[2] >> 4;
    return TRUE;
}

static void SpriteCallback_TitleScreenFlame(Sprite *sprite)
{
    if (!DriftTitleSprite(sprite))
        return;
    // A flame ends when its animation does, or earlier if it leaves the band from 16 to 200.
    if (sprite->y < 16 || sprite->y > 200 || sprite->animEnded)
    {
        DestroySprite(sprite);
        return;
    }
    if (sprite->data[5] != 0 && --sprite->data[5] == 0)
    {
        // The animation is started again when the flame becomes visible, so it plays from its
        // first frame.
        StartSpriteAnim(sprite, 0);
        sprite->invisible = FALSE;
    }
}

static s16 FlameSpeedX(u8 taskId)
{
    // Gives -2 to 1. DriftTitleSprite subtracts this value, so negative results drift to the
    // right, by up to an eighth of a pixel a frame.
    return (s16)((TitleScreen_rand(taskId, SPAWN_RNG_FIELD) & 3) - 2);
}

static s16 FlameSpeedY(u8 taskId)
{
    // Gives -16 to -9, so flames always rise, by 9/16 of a pixel up to one whole pixel a frame.
    return (s16)((TitleScreen_rand(taskId, SPAWN_RNG_FIELD) & 7) - 16);
}

void Task_FlameSpawner(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tSpawnState == 0)
    {
        TitleScreen_srand(taskId, SPAWN_RNG_FIELD, SPAWN_SEED);
        tSpawnState = 1;
        return;
    }
    // The delay is still zero on the first run after seeding, so the first group appears at once;
    // later groups follow every 18 runs.
    if (++tSpawnCounter < tSpawnDelay)
        return;
    tSpawnCounter = 0;
    // The result is thrown away, but the call moves the sequence on. Removing it would change all
    // values that follow.
    TitleScreen_rand(taskId, SPAWN_RNG_FIELD);
    tSpawnDelay = 18;
    s16 xs = FlameSpeedX(taskId);
    s16 ys = FlameSpeedY(taskId);
    s16 y = (s16)(TitleScreen_rand(taskId, SPAWN_RNG_FIELD) % 3 + 116);
    u16 x = TitleScreen_rand(taskId, SPAWN_RNG_FIELD);
    u16 flags = TitleScreen_rand(taskId, SPAWN_RNG_FIELD);
    // One extra flame at a random column; bit 3 of the last number chooses between the visible and
    // the blank sheet.
    CreateFlameSprite((s16)(x % 240), y, xs, ys, (flags & 8) != 0);
    for (u8 i = 0; i < FLAME_X_POSITIONS; i++)
    {
        // The first flame of the row shares its speeds with the extra one above, and each later
        // one gets the pair drawn at the end of the previous pass.
        CreateFlameSprite((s16)(tSpawnXOffset + sFlameXPositions[i]), y, xs, ys, TRUE);
        xs = FlameSpeedX(taskId);
        ys = FlameSpeedY(taskId);
    }
    // Moves the fixed columns by 0 to 3 pixels in turn, so successive groups do not rise from
    // exactly the same places.
    if (++tSpawnXOffset > 3)
        tSpawnXOffset = 0;
}

void CreateLeafSprite(s16 y, s16 speed, s16 ys)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_FlameOrLeaf, DISPLAY_WIDTH, y, 0);
    if (spriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    // 0xF00 is 240 in sixteenths of a pixel, the right edge where the sprite was created. The two
    // must agree, or the leaf jumps on its first move.
    sprite->data[0] = 0xF00;
    sprite->data[1] = speed;
    sprite->data[2] = (s16)(y << 4);
    sprite->data[3] = ys;
    // The shared template brings the flame callback, which would destroy the leaf as soon as its
    // animation ended.
    sprite->callback = SpriteCallback_TitleScreenLeaf;
}

static void SpriteCallback_TitleScreenLeaf(Sprite *sprite)
{
    if (!DriftTitleSprite(sprite))
        return;
    if (sprite->y < 16 || sprite->y > 200)
        DestroySprite(sprite);
}

void CreateStreakSprites(void)
{
    for (u8 i = 0; i < 4; i++)
    {
        // The four streaks start beyond the right edge at x 256, 296, 336 and 376, so they enter
        // one after another. Each remembers its place in the table of heights in data[7].
        u8 spriteId = CreateSprite(&sSpriteTemplate_Streak, (s16)(256 + 40 * i), sStreakYPositions[i], 255);
        if (spriteId != SPRITE_NONE)
            gSprites[spriteId].data[7] = i;
    }
}

static void SpriteCallback_Streak(Sprite *sprite)
{
    // Moves 7 pixels a frame as long as the result stays at -16 or above. From 256 a streak makes
    // 38 moves to -10, and the next call sends it back to the right edge at a new height. Streaks
    // are reused in this way and never destroyed.
    if (sprite->x - 7 >= -16)
    {
        sprite->x -= 7;
        return;
    }
    sprite->x = 256;
    if (++sprite->data[7] < STREAK_Y_POSITIONS)
    {
        sprite->y = sStreakYPositions[sprite->data[7]];
    }
    else
    {
        sprite->data[7] = 0;
        sprite->y = 40;
    }
}

void Task_LeafSpawner(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tSpawnState == 0)
    {
        // Done once during set-up, because the streaks recycle themselves while the leaves are
        // spawned anew.
        CreateStreakSprites();
        TitleScreen_srand(taskId, SPAWN_RNG_FIELD, SPAWN_SEED);
        tSpawnState = 1;
        return;
    }
    if (++tSpawnCounter < tSpawnDelay)
        return;
    tSpawnCounter = 0;
    // Six to eleven runs pass between leaves. The first number after seeding is 51640, which gives
    // 4 + 6 = 10.
    tSpawnDelay = (s16)(TitleScreen_rand(taskId, SPAWN_RNG_FIELD) % 6 + 6);
    u16 v = TitleScreen_rand(taskId, SPAWN_RNG_FIELD) % 30;
    // Of the 30 possible values, 6 give one pixel a frame, 6 give one and a half and 18 give
    // three, so most leaves are fast. At 48 a leaf needs 83 frames to pass the left edge.
    s16 speed = v < 6 ? 16 : v < 12 ? 24
                                    : 48;
    s16 ys = (s16)((TitleScreen_rand(taskId, SPAWN_RNG_FIELD) & 3) - 2);
    s16 y = (s16)(TitleScreen_rand(taskId, SPAWN_RNG_FIELD) % 88 + 32);
    CreateLeafSprite(y, speed, ys);
}
