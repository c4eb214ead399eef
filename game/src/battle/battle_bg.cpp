// The battle backgrounds. Placeholder until the battle scene lands: the
// templates, as tests set them, and their fields; the layer and window
// set-up; the text box.
#include "battle/battle_bg.h"

#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "system/decompress.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(WindowTemplate, sStandardBattleWindowTemplates, BATTLE_WINDOW_TEMPLATE_COUNT);
PC_ASSET_DATA(u8, gBattleInterface_Textbox_Gfx, BATTLE_TEXTBOX_GFX_SIZE);
PC_ASSET_DATA(u8, gBattleInterface_Textbox_Tilemap, BATTLE_TEXTBOX_TILEMAP_SIZE);
PC_ASSET_DATA(u8, gBattleInterface_Textbox_Pal, BATTLE_TEXTBOX_PAL_SIZE);

BgTemplate gBattleBgTemplates[BATTLE_BG_TEMPLATE_COUNT];

u8 GetBattleBgTemplateData(u8 bg, u8 field)
{
    if (bg >= BATTLE_BG_TEMPLATE_COUNT)
        return 0;
    const BgTemplate &t = gBattleBgTemplates[bg];
    switch (field)
    {
    case BATTLE_BG_FIELD_BG:
        return t.bg;
    case BATTLE_BG_FIELD_CHAR_BASE:
        return t.charBaseIndex;
    case BATTLE_BG_FIELD_MAP_BASE:
        return t.mapBaseIndex;
    case BATTLE_BG_FIELD_SCREEN_SIZE:
        return t.screenSize;
    case BATTLE_BG_FIELD_PALETTE_MODE:
        return t.paletteMode;
    case BATTLE_BG_FIELD_PRIORITY:
        return t.priority;
    case BATTLE_BG_FIELD_BASE_TILE:
        return (u8)t.baseTile;
    }
    return 0;
}

// The windows as InitWindows reads them: the object's last entry always ends
// the list.
static const WindowTemplate *BattleWindowTemplates(void)
{
    sStandardBattleWindowTemplates[BATTLE_WINDOW_TEMPLATE_COUNT - 1] = DUMMY_WIN_TEMPLATE;
    return sStandardBattleWindowTemplates;
}

#define BATTLE_INTERRUPTS (INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT | INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL)
#define BATTLE_DISPCNT 0xB040   // one-dimensional sprite tiles, sprites, window 0, sprite window

void InitBattleBgsVideo(void)
{
    EnableInterrupts(BATTLE_INTERRUPTS);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, gBattleBgTemplates, BATTLE_BG_TEMPLATE_COUNT);
    InitWindows(BattleWindowTemplates());
    DeactivateAllTextPrinters();
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_DISPCNT, BATTLE_DISPCNT);
}

void LoadBattleTextboxAndBackground(void)
{
    LZDecompressVram(gBattleInterface_Textbox_Gfx, gPcVram);
    CopyToBgTilemapBuffer(0, gBattleInterface_Textbox_Tilemap, 0, 0);
    CopyBgTilemapBufferToVram(0);
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 64);
}

// --- Placeholders: the battle screen's set-up ---

void BattleInterfaceSetWindowPals(void)
{
}

void DrawBattleEntryBackground(void)
{
}

void InitLinkBattleVsScreen(u8 taskId)
{
    (void)taskId;
}

// --- Placeholder: the intro slide ---

#include "battle/battle.h"
#include "gfx/task.h"
#include "overworld/overworld.h"

#define INTRO_SLIDE_TASK_PRIORITY 0

// The slide ends in the task's first frame: the sliding sprites may move.
static void Task_IntroSlideDone(u8 taskId)
{
    gIntroSlideFlags &= ~1;
    DestroyTask(taskId);
}

void HandleIntroSlide(u8 terrain)
{
    (void)terrain;
    FieldPlaceholderCalled("HandleIntroSlide");
    CreateTask(Task_IntroSlideDone, INTRO_SLIDE_TASK_PRIORITY);
}
