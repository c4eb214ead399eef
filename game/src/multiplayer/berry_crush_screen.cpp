// The berry-crushing minigame's screen: the timer and fraction display and the rankings window.
#include "multiplayer/berry_crush.h"

#include <cstring>

#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "script/script.h"
#include "system/fixed_point.h"
#include "system/main.h"
#include "system/sound.h"

#define SE_SELECT          5
#define STD_FRAME_TILE     541
#define STD_FRAME_PALETTE  13

PC_ASSET_DATA(u32, sPressingSpeedConversionTable, 8);
typedef u8 TextColorRow[3];
PC_ASSET_DATA(TextColorRow, sVezevEzidaTextColorTable, 6);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_VezevEzidaRankings, 1);
PC_ASSET_DATA(u8, gText_VezevEzida2, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_PressingSpeedRankings, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_Var1Players, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_XDotY3, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_TimesPerSec, VEZEV_EZIDA_TEXT_SIZE);

// --- Timer and fractions ---

u32 VezevEzida_FractionHundredths(u32 value, u8 bits)
{
    u32 sum = 0;
    for (u8 b = 0; b < bits && b < 8; b++)
    {
        // Bit bits-1 is one half, the lowest of an 8-bit fraction 1/256.
        if (value & (1u << (bits - 1 - b)))
            sum += sPressingSpeedConversionTable[b];
    }
    return sum / 1000000;
}

void FramesToMinSec(VezevEzidaGame_Gfx *gfx, u16 frames)
{
    gfx->minutes = frames / 3600;
    gfx->secondsInt = (frames % 3600) / 60;
    s16 fraction = Q_8_8_mul((s16)((frames % 60) << 8), 4);
    gfx->secondsFrac = (s16)VezevEzida_FractionHundredths((u16)fraction & 0xFF, 8);
}

// Appends src (up to its end mark) at dest[at], keeping an end mark inside size; the new length.
static u32 AppendText(u8 *dest, u32 at, u32 size, const u8 *src, u32 srcSize)
{
    for (u32 i = 0; i < srcSize && src[i] != EOS && at + 1 < size; i++)
        dest[at++] = src[i];
    if (at < size)
        dest[at] = EOS;
    return at;
}

void VezevEzida_FormatPressingSpeed(u8 *dest, u32 destSize, u16 record)
{
    if (destSize == 0)
        return;
    static const u8 kBlank[1] = {0};
    ConvertIntToDecimalStringN(gStringVar1, record >> 8, STR_CONV_MODE_RIGHT_ALIGN, 3);
    ConvertIntToDecimalStringN(gStringVar2, (s32)VezevEzida_FractionHundredths(record & 0xFF, 8),
                               STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholders(gStringVar4, gText_XDotY3);
    u32 len = AppendText(dest, 0, destSize, gStringVar4, STRING_VAR_4_SIZE);
    len = AppendText(dest, len, destSize, kBlank, sizeof(kBlank));
    AppendText(dest, len, destSize, gText_TimesPerSec, sizeof(gText_TimesPerSec));
}

void PrintTextCentered(u8 windowId, u8 center, u8 colorId, const u8 *string)
{
    s32 x = center * 4 - GetStringWidth(2, string, 0) / 2;
    AddTextPrinterParameterized3(windowId, 2, (u8)(x < 0 ? 0 : x), 0, sVezevEzidaTextColorTable[colorId % 6], 0,
                                 string);
}

// --- Rankings window ---

static u8 sRankingsRow[64];

static void PrintCenteredAt(u8 windowId, u8 center, u8 y, u8 colorId, const u8 *string)
{
    s32 x = center - GetStringWidth(2, string, 0) / 2;
    AddTextPrinterParameterized3(windowId, 2, (u8)(x < 0 ? 0 : x), y, sVezevEzidaTextColorTable[colorId], 0, string);
}

void Task_ShowVezevEzidaRankings(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 windowId = (u8)data[1];
    switch (data[0])
    {
    case 0:
        data[1] = windowId = (u8)AddWindow(&sWindowTemplate_VezevEzidaRankings[0]);
        PutWindowTilemap(windowId);
        FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
        LoadStdWindowGfx(windowId, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
        DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
        break;
    case 1:
        PrintCenteredAt(windowId, 96, 2, COLORID_BLUE, gText_VezevEzida2);
        PrintCenteredAt(windowId, 96, 18, COLORID_BLUE, gText_PressingSpeedRankings);
        for (u8 i = 0; i < 4; i++)
        {
            u8 y = (u8)(42 + 14 * i);
            ConvertIntToDecimalStringN(gStringVar1, i + 2, STR_CONV_MODE_LEFT_ALIGN, 1);
            StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_Var1Players);
            AddTextPrinterParameterized3(windowId, 2, 4, y, sVezevEzidaTextColorTable[COLORID_GRAY], 0, gStringVar4);
            VezevEzida_FormatPressingSpeed(sRankingsRow, sizeof(sRankingsRow), (u16)data[2 + i]);
            s32 x = 192 - GetStringWidth(3, sRankingsRow, 0);
            AddTextPrinterParameterized3(windowId, 3, (u8)(x < 0 ? 0 : x), y, sVezevEzidaTextColorTable[COLORID_GRAY],
                                         0, sRankingsRow);
        }
        CopyWindowToVram(windowId, COPYWIN_FULL);
        break;
    case 2:
        if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
            return;
        PlaySE(SE_SELECT);
        break;
    case 3:
        ClearStdWindowAndFrameToTransparent(windowId, FALSE);
        ClearWindowTilemap(windowId);
        RemoveWindow(windowId);
        DestroyTask(taskId);
        ScriptContext_Enable();
        UnlockPlayerFieldControls();
        return;
    }
    data[0]++;
}
