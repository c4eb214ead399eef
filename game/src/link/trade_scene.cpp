// The trade scene. Placeholder until the trade scene lands: the graphics,
// layer set-up and text window that the trade evolution scene draws over.
#include "link/trade_scene.h"

#include <initializer_list>

#include "battle/battle_bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "system/heap.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u8, gTradeVnt_Gfx, TRADE_VNT_GFX_SIZE);
PC_ASSET_DATA(u16, gTradeVnt2_Pal, TRADE_VNT_PAL_COLOURS);
PC_ASSET_DATA(u8, gTradeOrHatchCritterShadowTilemap, TRADE_SHADOW_TILEMAP_SIZE);
PC_ASSET_DATA(WindowTemplate, gTradeEvolutionSceneYesNoWindowTemplate, 1);
PC_ASSET_DATA(BgTemplate, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
PC_ASSET_DATA(WindowTemplate, sTradeMessageWindowTemplates, TRADE_MESSAGE_WINDOW_COUNT);

#define TRADE_TILEMAP_SIZE 0x800

void DrawTextOnTradeWindow(u8 windowId, const u8 *text, s8 speed)
{
    static const u8 sTextColor[3] = {1, 15, 6};   // background, foreground, shadow
    FillWindowPixelBuffer(windowId, PIXEL_FILL(15));
    AddTextPrinterParameterized4(windowId, 2, 0, 2, 0, 2, sTextColor, speed, text);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

static void LoadTextbox(void)
{
    DecompressAndLoadBgGfxUsingHeap(0, gBattleInterface_Textbox_Gfx, 0, 0, 0);
    CopyToBgTilemapBuffer(0, gBattleInterface_Textbox_Tilemap, 0, 0);
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 32);
}

void LoadTradeAnimGfx(void)
{
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    for (u8 bg : {0, 1, 3})
        SetBgTilemapBuffer(bg, AllocZeroed(TRADE_TILEMAP_SIZE));
    DeactivateAllTextPrinters();
    LoadTextbox();
    sTradeMessageWindowTemplates[TRADE_MESSAGE_WINDOW_COUNT - 1] = DUMMY_WIN_TEMPLATE;
    InitWindows(sTradeMessageWindowTemplates);
    LoadTextbox();
}

void LinkTradeDrawWindow(void)
{
    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
}

void InitTradeSequenceBgGpuRegs(void)
{
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    SetGpuReg(REG_OFFSET_BG2VOFS, 0);
    SetGpuReg(REG_OFFSET_BG2HOFS, 180);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1540);   // layers 0, 2 and sprites; one-dimensional sprite tiles
    SetGpuReg(REG_OFFSET_BG2CNT, 0x5206);
    LoadPalette(gTradeVnt2_Pal, 0x10, 96);
    DmaCopy16(3, gTradeVnt_Gfx, gPcVram + 0x4000, TRADE_VNT_GFX_SIZE);
    DmaCopy16(3, gTradeOrHatchCritterShadowTilemap, gPcVram + 0x9000, TRADE_SHADOW_TILEMAP_SIZE);
}
