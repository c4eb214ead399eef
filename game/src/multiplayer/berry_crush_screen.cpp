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
#include "system/trig.h"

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
typedef s8 CoordPair[2];
PC_ASSET_DATA(CoordPair, sImpactCoords, 3);
PC_ASSET_DATA(CoordPair, sSparkleCoords, VEZEV_EZIDA_NUM_SPARKLES);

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

// --- Press effects ---

#define SPARKLE_GROUND 168

void SpriteCB_Impact(Sprite *sprite)
{
    if (sprite->animEnded)
    {
        sprite->invisible = TRUE;
        sprite->animPaused = TRUE;
    }
}

void SpriteCB_Sparkle_Init(Sprite *sprite)
{
    s16 *data = sprite->data;
    s32 frames = (SPARKLE_GROUND - sprite->y) * 8 / 21;   // the fall over 2.625 pixels a frame
    if (frames < 1)
        frames = 1;
    s32 stepDivisor = frames * 85 / 128;
    data[0] = SPARKLE_GROUND;
    data[1] = TRUE;   // drifting
    data[2] = 640;    // speed, 8 fraction bits
    data[3] = 32;     // gravity
    data[4] = (s16)(sprite->x * 128);
    data[5] = (s16)(sprite->x2 * 128 / frames);
    data[6] = (s16)(127 / (stepDivisor < 1 ? 1 : stepDivisor));
    data[7] = (s16)(sprite->x2 / 4);
    data[8] = 0;   // angle
    sprite->x2 = 0;
    sprite->y2 = 0;
    sprite->invisible = FALSE;
    sprite->animPaused = FALSE;
    sprite->callback = SpriteCB_Sparkle;
}

void SpriteCB_Sparkle(Sprite *sprite)
{
    s16 *data = sprite->data;
    data[2] += data[3];
    sprite->y2 += data[2] / 256;
    if (data[1])
    {
        data[4] += data[5];
        data[8] += data[6];
        sprite->x2 = Sin(data[8] / 128, data[7]);
        if (data[8] > 16255)
        {
            data[1] = FALSE;
            sprite->x2 = 0;
        }
    }
    sprite->x = data[4] / 128;
    if (sprite->y + sprite->y2 > data[0])
        sprite->callback = SpriteCB_Sparkle_End;
}

void SpriteCB_Sparkle_End(Sprite *sprite)
{
    sprite->invisible = TRUE;
    sprite->animPaused = TRUE;
    sprite->x2 = 0;
    sprite->y2 = 0;
    memset(sprite->data, 0, sizeof(sprite->data));
    sprite->callback = SpriteCallbackDummy;
}

void UpdateInputEffects(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    VezevEzidaGame_LocalState packet;
    memcpy(&packet, &game->recvCmd[1], sizeof(packet));
    bool8 pressed = FALSE;
    u8 pressers = 0;
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        u8 v = (packet.inputFlags >> (3 * i)) & 7;
        if (v == 0)
            continue;
        pressed = TRUE;
        pressers++;
        Sprite *impact = gfx->impactSprites[i];
        // The sync bit alone names no press position: no impact shows.
        if (impact == NULL || (v & 3) == 0)
            continue;
        StartSpriteAnim(impact, (v & 4) ? 1 : 0);
        impact->invisible = FALSE;
        impact->animPaused = FALSE;
        impact->x2 = sImpactCoords[(v & 3) - 1][0];
        impact->y2 = sImpactCoords[(v & 3) - 1][1];
    }
    if (pressed)
    {
        u8 phase = game->timer % 3;
        u8 count = (u8)(2 * packet.sparkleAmount + 3);
        if (count > VEZEV_EZIDA_NUM_SPARKLES)
            count = VEZEV_EZIDA_NUM_SPARKLES;
        for (u8 j = 0; j < count; j++)
        {
            Sprite *sparkle = gfx->sparkleSprites[j];
            if (sparkle == NULL || !sparkle->invisible)
                continue;
            s16 cx = sSparkleCoords[j][0], cy = sSparkleCoords[j][1];
            u8 divisor = (u8)(4 * (game->timer % 3));
            sparkle->callback = SpriteCB_Sparkle_Init;
            sparkle->x = cx + 120;
            sparkle->y = cy - 4 * phase + 136;
            sparkle->y2 = cy;
            sparkle->x2 = divisor != 0 ? cx + cx / divisor : cx;
            StartSpriteAnim(sparkle, packet.bigSparkle ? 1 : 0);
            if (++phase > 2)
                phase = 0;
        }
    }
    if (pressed && !game->playedSound)
    {
        PlaySE(pressers == 1 ? SE_PRESS_ONE : SE_PRESS_SEVERAL);
        game->playedSound = TRUE;
    }
    else
    {
        game->playedSound = FALSE;
    }
}

bool8 AreEffectsFinished(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        if (gfx->impactSprites[i] != NULL && !gfx->impactSprites[i]->invisible)
            return FALSE;
    for (u8 j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
        if (gfx->sparkleSprites[j] != NULL && !gfx->sparkleSprites[j]->invisible)
            return FALSE;
    if (game->vibration != 0)
        game->vibration = 0;
    return TRUE;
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
