// The help system: its enable flags, and the utilities that overlays use to
// store and restore the screen they cover and to render text. The help
// screen itself is not built yet: it never opens.
#include "script/help_system.h"

#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "system/main.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

bool8 gHelpSystemEnabled;
u8 gDisableHelpSystemVolumeReduce;

struct HelpSystemVideoState
{
    IntrCallback savedVblankCb;
    IntrCallback savedHblankCb;
    u16 savedDispCnt;
    u16 savedBg0Cnt;
    u16 savedBg0Hofs;
    u16 savedBg0Vofs;
    u16 savedBldCnt;
    u8 savedTextColor[3];
    u8 state;
};

static HelpSystemVideoState sVideoState;
static u8 sMapTilesBackup[HELP_MAP_TILES_SIZE];

void HelpSystem_Disable(void)
{
    gHelpSystemEnabled = FALSE;
}

void HelpSystem_Enable(void)
{
    gHelpSystemEnabled = TRUE;
}

bool8 RunHelpSystemCallback(void)
{
    return FALSE;
}

void SaveCallbacks(void)
{
    sVideoState.savedVblankCb = gMain.vblankCallback;
    sVideoState.savedHblankCb = gMain.hblankCallback;
    gMain.vblankCallback = nullptr;
    gMain.hblankCallback = nullptr;
}

void RestoreCallbacks(void)
{
    gMain.vblankCallback = sVideoState.savedVblankCb;
    gMain.hblankCallback = sVideoState.savedHblankCb;
}

void SaveMapGPURegs(void)
{
    sVideoState.savedDispCnt = GetGpuReg(REG_OFFSET_DISPCNT);
    sVideoState.savedBg0Cnt = GetGpuReg(REG_OFFSET_BG0CNT);
    sVideoState.savedBg0Hofs = GetGpuReg(REG_OFFSET_BG0HOFS);
    sVideoState.savedBg0Vofs = GetGpuReg(REG_OFFSET_BG0VOFS);
    sVideoState.savedBldCnt = GetGpuReg(REG_OFFSET_BLDCNT);
}

void RestoreGPURegs(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, sVideoState.savedBldCnt);
    SetGpuReg(REG_OFFSET_BG0HOFS, sVideoState.savedBg0Hofs);
    SetGpuReg(REG_OFFSET_BG0VOFS, sVideoState.savedBg0Vofs);
    SetGpuReg(REG_OFFSET_BG0CNT, sVideoState.savedBg0Cnt);
    SetGpuReg(REG_OFFSET_DISPCNT, sVideoState.savedDispCnt);
}

void SaveMapTiles(void)
{
    RequestDma3Copy(gPcVram + HELP_MAP_TILES_OFFSET, sMapTilesBackup, HELP_MAP_TILES_SIZE, 1);
}

void RestoreMapTiles(void)
{
    RequestDma3Copy(sMapTilesBackup, gPcVram + HELP_MAP_TILES_OFFSET, HELP_MAP_TILES_SIZE, 1);
}

void SaveMapTextColors(void)
{
    SaveTextColors(&sVideoState.savedTextColor[0], &sVideoState.savedTextColor[1], &sVideoState.savedTextColor[2]);
}

void RestoreMapTextColors(void)
{
    RestoreTextColors(&sVideoState.savedTextColor[0], &sVideoState.savedTextColor[1],
                      &sVideoState.savedTextColor[2]);
}

typedef void (*GlyphDecoder)(u16 glyphId, bool32 isJapanese);

static GlyphDecoder DecoderOf(u8 fontId)
{
    switch (fontId)
    {
    case FONT_SMALL: return DecompressGlyph_Small;
    case FONT_MALE: return DecompressGlyph_Male;
    case FONT_FEMALE: return DecompressGlyph_Female;
    default: return DecompressGlyph_Normal;
    }
}

void HelpSystemRenderText(u8 fontId, u8 *dest, const u8 *text, u8 x, u8 y, u8 width, u8 height)
{
    if (dest == nullptr || text == nullptr)
        return;
    GlyphDecoder decode = DecoderOf(fontId);
    u16 surfaceWidth = (u16)(width * 8);
    u16 surfaceHeight = (u16)(height * 8);
    u16 penX = x;
    u16 penY = y;
    u8 lineHeight = 0;
    TextReader in = ReadText(text);
    for (;;)
    {
        u8 c = NextTextByte(in);
        if (c == EOS)
            break;
        if (c == CHAR_NEWLINE)
        {
            penX = x;
            penY = (u16)(penY + (lineHeight != 0 ? lineHeight : 16));
            continue;
        }
        if (c == EXT_CTRL_CODE_BEGIN || c == PLACEHOLDER_BEGIN)
        {
            NextTextByte(in);
            continue;
        }
        decode(c, FALSE);
        if (penX < surfaceWidth && penY < surfaceHeight)
            CopyGlyphToWindow_Parameterized(dest, penX, penY, surfaceWidth, surfaceHeight);
        penX = (u16)(penX + gGlyphInfo.width);
        if (gGlyphInfo.height > lineHeight)
            lineHeight = gGlyphInfo.height;
    }
}
