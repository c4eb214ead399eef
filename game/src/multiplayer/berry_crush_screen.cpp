// The berry-crushing minigame's screen: display set-up and tear-down, name plates, the crusher's
// sprites and falling berries, the press effects, the timer, the three results pages and the
// rankings window.
#include "multiplayer/berry_crush.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/digit_obj_util.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/text_boxes.h"
#include "item/berry.h"
#include "item/item_menu_icons.h"
#include "link/wireless.h"
#include "system/decompress.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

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

// VezevEzida_FractionHundredths reads entry 0 for the top fraction bit, entry 1 for the next, and
// so on down, so one table serves fractions of any width up to eight bits.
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
// The rows belong to press positions 1 to 3; UpdateInputEffects subtracts one from the position
// before it looks here.
PC_ASSET_DATA(CoordPair, sImpactCoords, 3);
// These pairs do double duty: they place the sparkles around (120, 136) and also set how far each
// one drifts while it falls.
PC_ASSET_DATA(CoordPair, sSparkleCoords, VEZEV_EZIDA_NUM_SPARKLES);

// --- Timer and fractions ---

u32 VezevEzida_FractionHundredths(u32 value, u8 bits)
{
    // The bits are read from the top down, so the same half, quarter, eighth order holds for a
    // 4-bit and an 8-bit value. For 13 in 4 bits, 1/2 + 1/4 + 1/16 is .8125, which gives 81.
    u32 sum = 0;
    for (u8 b = 0; b < bits && b < 8; b++)
    {
        // Bit bits-1 is one half, the lowest of an 8-bit fraction 1/256.
        if (value & (1u << (bits - 1 - b)))
            sum += sPressingSpeedConversionTable[b];
    }
    // The division comes after the sum, so the digits below a hundredth are cut off once and not
    // for every bit.
    return sum / 1000000;
}

// Splits a frame count at 60 frames a second and leaves the parts in gfx, where PrintTimer and
// printCrushingResults pick them up. 3725 frames give 1 minute, 2 seconds and 5 frames over.
void FramesToMinSec(VezevEzidaGame_Gfx *gfx, u16 frames)
{
    gfx->minutes = frames / 3600;
    gfx->secondsInt = (frames % 3600) / 60;
    // Each frame left over counts as 4/256 of a second. 5 frames make 20/256, shown as 07, and the
    // largest rest, 59, makes 236/256, shown as 92, so the value stays within two digits.
    s16 fraction = Q_8_8_mul((s16)((frames % 60) << 8), 4);
    gfx->secondsFrac = (s16)VezevEzida_FractionHundredths((u16)fraction & 0xFF, 8);
}

// Appends src (up to its end mark) at dest[at], keeping an end mark inside size; the new length.
static u32 AppendText(u8 *dest, u32 at, u32 size, const u8 *src, u32 srcSize)
{
    // The test on at + 1 keeps one byte free for the end mark, so text that is too long is cut
    // short. The length returned can be passed as the next call's at, which is how pieces are
    // chained.
    for (u32 i = 0; i < srcSize && src[i] != EOS && at + 1 < size; i++)
        dest[at++] = src[i];
    // With at already at or past size nothing is written and at comes back unchanged.
    if (at < size)
        dest[at] = EOS;
    return at;
}

// Formats a speed with 8 fraction bits, so 0x0380 reads 3 and 50 hundredths. It overwrites
// gStringVar1, gStringVar2 and gStringVar4, so a caller must not keep text of its own there across
// the call.
void VezevEzida_FormatPressingSpeed(u8 *dest, u32 destSize, u16 record)
{
    if (destSize == 0)
        return;
    // This array has no end mark; the source size handed to AppendText is what stops the copy
    // after its one character.
    static const u8 kBlank[1] = {0};
    ConvertIntToDecimalStringN(gStringVar1, record >> 8, STR_CONV_MODE_RIGHT_ALIGN, 3);
    ConvertIntToDecimalStringN(gStringVar2, (s32)VezevEzida_FractionHundredths(record & 0xFF, 8),
                               STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholders(gStringVar4, gText_XDotY3);
    u32 len = AppendText(dest, 0, destSize, gStringVar4, STRING_VAR_4_SIZE);
    len = AppendText(dest, len, destSize, kBlank, sizeof(kBlank));
    AppendText(dest, len, destSize, gText_TimesPerSec, sizeof(gText_TimesPerSec));
}

// The centre is given in units of 4 pixels, so 22 means pixel 88, and the text goes on the
// window's top line. PrintCenteredAt takes its centre in pixels instead.
void PrintTextCentered(u8 windowId, u8 center, u8 colorId, const u8 *string)
{
    s32 x = center * 4 - GetStringWidth(2, string, 0) / 2;
    // A text wider than twice the centre would give a negative x, which the cast to u8 would turn
    // into a position far to the right, hence the clamp to 0. The remainder keeps the colour
    // within the table's six rows.
    AddTextPrinterParameterized3(windowId, 2, (u8)(x < 0 ? 0 : x), 0, sVezevEzidaTextColorTable[colorId % 6], 0,
                                 string);
}

// --- Press effects ---

#define SPARKLE_GROUND 168

// Hiding the sprite when its animation ends also marks it as finished: AreEffectsFinished waits
// for the invisible flag, and UpdateInputEffects clears it to show the next press.
void SpriteCB_Impact(Sprite *sprite)
{
    if (sprite->animEnded)
    {
        sprite->invisible = TRUE;
        sprite->animPaused = TRUE;
    }
}

// A falling sprite's words: the ground, the drift flag, the vertical speed and gravity (8 fraction
// bits), the horizontal position, drift and wobble step (7 fraction bits), the wobble amplitude and angle.
#define sGround    data[0]
// These names expand to data[n], so they work after sprite-> and also on their own wherever a
// local pointer called data is in scope, as in SetUpFall and FallStep.
#define sDrifting  data[1]
#define sSpeed     data[2]
#define sGravity   data[3]
#define sXPos      data[4]
#define sDrift     data[5]
#define sAngleStep data[6]
#define sAmplitude data[7]
#define sAngle     data[8]

// Sets up the drift towards dx pixels away over a fall of fallQ7 frames (7 fraction bits).
static void SetUpFall(Sprite *sprite, s16 ground, s16 speed, s16 gravity, s32 dx, s32 fallQ7)
{
    // sprite->x must hold the starting column before this runs, since the fixed-point position is
    // taken from it. The vertical speed and gravity are stored as given; fallQ7 shapes just the
    // sideways movement.
    s16 *data = sprite->data;
    if (fallQ7 < 1)
        fallQ7 = 1;
    // The wobble runs half a turn (127 steps of 128) in 85/128 of the fall.
    s32 wobbleQ7 = fallQ7 * 85 / 128;
    // The smallest fall of 1 gives 85 / 128 = 0 here, which would make the angle step below divide
    // by zero.
    if (wobbleQ7 < 1)
        wobbleQ7 = 1;
    sGround = ground;
    sDrifting = TRUE;
    sSpeed = speed;
    sGravity = gravity;
    // With 7 fraction bits an s16 holds columns up to 255.
    sXPos = (s16)(sprite->x * 128);
    // Shifting by 14 supplies 7 bits for the result and 7 to cancel those in fallQ7. With dx 16
    // and fallQ7 7649 the drift is 34, about a quarter of a pixel a frame.
    sDrift = (s16)((dx << 14) / fallQ7);
    // With fallQ7 7649 the wobble lasts 5079 / 128, about 40 frames, and the step is 409, or
    // roughly 3.2 table steps a frame.
    sAngleStep = (s16)((127 << 14) / wobbleQ7);
    // The amplitude takes the sign of dx, so the sprite sways out towards the side it is drifting
    // to.
    sAmplitude = (s16)(dx / 4);
    sAngle = 0;
}

// One frame of the fall; the sprite's bottom offset against the ground is the caller's.
static void FallStep(Sprite *sprite)
{
    // The fall gathers in y2 while y keeps the starting height, so callers compare y + y2 with the
    // ground. Gravity is added before the move, so the first frame already uses the raised speed.
    s16 *data = sprite->data;
    sSpeed += sGravity;
    sprite->y2 += sSpeed / 256;
    if (sDrifting)
    {
        sXPos += sDrift;
        sAngle += sAngleStep;
        // The angle has 7 fraction bits and 256 whole steps make a full turn. The wobble stays in
        // the first half turn, where the sine does not change sign, so it swings out once and
        // comes back.
        sprite->x2 = Sin(sAngle / 128, sAmplitude);
        // 16256 is 127 whole steps, the end of the half turn. Sway and drift both stop here, and
        // from then on the sprite drops straight down at the column it has reached.
        if (sAngle > 16255)
        {
            sDrifting = FALSE;
            sprite->x2 = 0;
        }
    }
    // The column is rewritten from sXPos on every frame, so moving a falling sprite by setting x
    // alone has no lasting effect.
    sprite->x = sXPos / 128;
}

// First callback of a launched sparkle. UpdateInputEffects leaves the drift distance in x2 as an
// argument, so SetUpFall has to read it before the offsets are cleared.
void SpriteCB_Sparkle_Init(Sprite *sprite)
{
    // 2.625 pixels a frame down to the ground, in 7 fraction bits.
    s32 fallQ7 = ((SPARKLE_GROUND - sprite->y) << 14) / 336;
    SetUpFall(sprite, SPARKLE_GROUND, 640, 32, sprite->x2, fallQ7);
    sprite->x2 = 0;
    sprite->y2 = 0;
    // The sparkle shows from here on, once its offsets are back at zero; until then x2 and y2 hold
    // launch values and not a place on the screen.
    sprite->invisible = FALSE;
    sprite->animPaused = FALSE;
    sprite->callback = SpriteCB_Sparkle;
}

// The landing frame just switches the callback; the sparkle is hidden when SpriteCB_Sparkle_End
// runs in its place.
void SpriteCB_Sparkle(Sprite *sprite)
{
    FallStep(sprite);
    if (sprite->y + sprite->y2 > sprite->sGround)
        sprite->callback = SpriteCB_Sparkle_End;
}

// Puts the sparkle back into its idle state. Being invisible is what lets UpdateInputEffects
// launch it again, and the cleared words keep one fall's values out of the next.
void SpriteCB_Sparkle_End(Sprite *sprite)
{
    sprite->invisible = TRUE;
    sprite->animPaused = TRUE;
    sprite->x2 = 0;
    sprite->y2 = 0;
    memset(sprite->data, 0, sizeof(sprite->data));
    sprite->callback = SpriteCallbackDummy;
}

// Turns the state received for this frame into visible and audible effects: one impact per
// pressing player, a burst of sparkles shared by them, and one sound.
void UpdateInputEffects(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    VezevEzidaGame_LocalState packet;
    // The state begins at the second entry of recvCmd. It is copied out so that its fields can be
    // read through their own type, whatever the buffer's alignment.
    memcpy(&packet, &game->recvCmd[1], sizeof(packet));
    bool8 pressed = FALSE;
    u8 pressers = 0;
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        // Each player owns three bits: the low two name the press position, 1 to 3, and the third
        // marks a synchronised press. With inputFlags 0x29, player 0 has 1 (position 1, small
        // impact) and player 1 has 5 (position 1, big impact).
        u8 v = (packet.inputFlags >> (3 * i)) & 7;
        if (v == 0)
            continue;
        pressed = TRUE;
        pressers++;
        Sprite *impact = gfx->impactSprites[i];
        // The sync bit alone names no press position: no impact shows.
        if (impact == NULL || (v & 3) == 0)
            continue;
        // The animation is restarted even if the last impact is still showing, so quick presses
        // cut it short and begin again.
        StartSpriteAnim(impact, (v & 4) ? 1 : 0);
        impact->invisible = FALSE;
        impact->animPaused = FALSE;
        impact->x2 = sImpactCoords[(v & 3) - 1][0];
        impact->y2 = sImpactCoords[(v & 3) - 1][1];
    }
    if (pressed)
    {
        // The phase cycles through 0, 1, 2 from sparkle to sparkle and raises the start by 0, 4 or
        // 8 pixels. Starting it from the timer shifts the pattern between frames.
        u8 phase = game->timer % 3;
        // An amount of 0 gives 3 sparkles and 2 gives 7; the limit below keeps larger amounts
        // inside sparkleSprites and sSparkleCoords.
        u8 count = (u8)(2 * packet.sparkleAmount + 3);
        if (count > VEZEV_EZIDA_NUM_SPARKLES)
            count = VEZEV_EZIDA_NUM_SPARKLES;
        for (u8 j = 0; j < count; j++)
        {
            Sprite *sparkle = gfx->sparkleSprites[j];
            // A visible sparkle is still falling and is left alone. Its slot still counts towards
            // the total, so a burst soon after another shows fewer new sparkles.
            if (sparkle == NULL || !sparkle->invisible)
                continue;
            s16 cx = sSparkleCoords[j][0], cy = sSparkleCoords[j][1];
            // The divisor is 0, 4 or 8 and is the same for the whole burst. A cx of 16 then drifts
            // 16, 20 or 18 pixels; the zero case is handled apart to avoid a division by zero.
            u8 divisor = (u8)(4 * (game->timer % 3));
            sparkle->callback = SpriteCB_Sparkle_Init;
            sparkle->x = cx + 120;
            sparkle->y = cy - 4 * phase + 136;
            sparkle->y2 = cy;
            // x2 and y2 only carry values to SpriteCB_Sparkle_Init, which turns x2 into the drift
            // and sets both to zero before the sparkle is shown.
            sparkle->x2 = divisor != 0 ? cx + cx / divisor : cx;
            StartSpriteAnim(sparkle, packet.bigSparkle ? 1 : 0);
            if (++phase > 2)
                phase = 0;
        }
    }
    // When presses arrive on consecutive calls the flag flips each time, so the sound starts on
    // every second call. A call without presses clears the flag, and the next press is heard at
    // once.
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

// Meant to be polled: it returns FALSE while an impact or sparkle is still visible. A sprite that
// could not be created is NULL and counts as finished, so a full sprite table cannot hold up the
// wait.
bool8 AreEffectsFinished(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        if (gfx->impactSprites[i] != NULL && !gfx->impactSprites[i]->invisible)
            return FALSE;
    for (u8 j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
        if (gfx->sparkleSprites[j] != NULL && !gfx->sparkleSprites[j]->invisible)
            return FALSE;
    // The vibration is cleared on the call that reports the end, not while effects are still
    // showing.
    if (game->vibration != 0)
        game->vibration = 0;
    return TRUE;
}

// --- Rankings window ---

static u8 sRankingsRow[64];

// Here the centre is in pixels and the colour is used as it comes, so it must be one of the
// table's six rows.
static void PrintCenteredAt(u8 windowId, u8 center, u8 y, u8 colorId, const u8 *string)
{
    s32 x = center - GetStringWidth(2, string, 0) / 2;
    AddTextPrinterParameterized3(windowId, 2, (u8)(x < 0 ? 0 : x), y, sVezevEzidaTextColorTable[colorId], 0, string);
}

// Works one step per call. data[0] is the step, data[1] the window, and data[2] to data[5] are the
// records for 2 to 5 players, which must be filled in before the first step needs them.
void Task_ShowVezevEzidaRankings(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // On the first step this is not yet a window; step 0 replaces it with the new one and stores
    // it for later calls.
    u8 windowId = (u8)data[1];
    switch (data[0])
    {
    case 0:
        data[1] = windowId = (u8)AddWindow(&sWindowTemplate_VezevEzidaRankings[0]);
        PutWindowTilemap(windowId);
        FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
        // The loader takes the palette's place in colours, 16 to a palette, while the frame
        // drawing below takes the palette's number.
        LoadStdWindowGfx(windowId, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
        DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
        break;
    case 1:
        PrintCenteredAt(windowId, 96, 2, COLORID_BLUE, gText_VezevEzida2);
        PrintCenteredAt(windowId, 96, 18, COLORID_BLUE, gText_PressingSpeedRankings);
        for (u8 i = 0; i < 4; i++)
        {
            // The four rows lie at y 42, 56, 70 and 84, under the two title lines.
            u8 y = (u8)(42 + 14 * i);
            ConvertIntToDecimalStringN(gStringVar1, i + 2, STR_CONV_MODE_LEFT_ALIGN, 1);
            StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_Var1Players);
            AddTextPrinterParameterized3(windowId, 2, 4, y, sVezevEzidaTextColorTable[COLORID_GRAY], 0, gStringVar4);
            // The task's words are signed; the cast brings back a record of 128 or more presses a
            // second, 0x8000 and up, as the positive number it was.
            VezevEzida_FormatPressingSpeed(sRankingsRow, sizeof(sRankingsRow), (u16)data[2 + i]);
            // The row is measured in the font it is printed in, so that its right edge falls on
            // pixel 192.
            s32 x = 192 - GetStringWidth(3, sRankingsRow, 0);
            AddTextPrinterParameterized3(windowId, 3, (u8)(x < 0 ? 0 : x), y, sVezevEzidaTextColorTable[COLORID_GRAY],
                                         0, sRankingsRow);
        }
        CopyWindowToVram(windowId, COPYWIN_FULL);
        break;
    case 2:
        // Returning before the increment keeps the task on this step until A or B is newly
        // pressed.
        if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
            return;
        PlaySE(SE_SELECT);
        break;
    case 3:
        ClearStdWindowAndFrameToTransparent(windowId, FALSE);
        ClearWindowTilemap(windowId);
        RemoveWindow(windowId);
        // The window id was read into a local at the top, and the task's data is not touched after
        // this call: the step returns instead of reaching the increment below. The script and the
        // player's controls come back last, once the window is gone.
        DestroyTask(taskId);
        ScriptContext_Enable();
        UnlockPlayerFieldControls();
        return;
    }
    data[0]++;
}

// --- Layout, graphics and texts (asset data) ---

PC_ASSET_DATA(BgTemplate, sVezevEzidaBgTemplates, VEZEV_EZIDA_NUM_BGS);
// Chosen by the seat's playerId and not by the player's own number, so the window matches the
// place where the player sits.
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_PlayerNames, VEZEV_EZIDA_MAX_PLAYERS);
PC_ASSET_DATA(WindowTemplate, sVezevEzidaWindowTemplates_Results, 3);
// Row 0 serves the two ranking pages and row 1 the crushing page; the column is the player count
// less 2.
PC_ASSET_DATA(VezevEzidaHeightRow, sResultsWindowHeights, 2);
// One row for each group size from 2 to 5; within a row the player's number gives the seat, an
// index into sPlayerCoords.
PC_ASSET_DATA(VezevEzidaPosRow, sPlayerIdToPosId, 4);
PC_ASSET_DATA(VezevEzidaPlayerCoords, sPlayerCoords, VEZEV_EZIDA_MAX_PLAYERS);
// The tag serves both tiles and palette of that player's berry, so players who chose the same
// berry still load and free their own graphics.
PC_ASSET_DATA(u16, sPlayerBerrySpriteTags, VEZEV_EZIDA_MAX_PLAYERS);
// Entry 0 is the berry's first downward speed and entry 1 its gravity, both with 8 fraction bits,
// as CreateBerrySprites passes them to SetUpFall.
PC_ASSET_DATA(s16, sVezevEzidaBerryFall, 2);
PC_ASSET_DATA(u32, sCrusherTop_Tilemap, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TILEMAP_SIZE));
PC_ASSET_DATA(u32, sContainerCap_Tilemap, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TILEMAP_SIZE));
PC_ASSET_DATA(u32, sVezevEzidaBg_Tilemap, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TILEMAP_SIZE));
PC_ASSET_DATA(u32, gVezevEzida_TextWindows_Tilemap, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_PLATES_SIZE));
PC_ASSET_DATA(u32, gVezevEzida_Crusher_Gfx, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_CRUSHER_GFX_SIZE));
PC_ASSET_DATA(u16, gVezevEzida_Crusher_Pal, 192);
PC_ASSET_DATA(u32, sVezevEzidaCoreTiles, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_CORE_TILES_SIZE));
PC_ASSET_DATA(u32, sVezevEzidaImpactTiles, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_IMPACT_TILES_SIZE));
PC_ASSET_DATA(u32, sVezevEzidaPowderSparklesTiles, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_SPARKLE_TILES_SIZE));
PC_ASSET_DATA(u32, sVezevEzidaTimerTiles, VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TIMER_TILES_SIZE));
PC_ASSET_DATA(u16, sVezevEzidaCorePal, 16);
PC_ASSET_DATA(u16, sVezevEzidaImpactAndSparklesPal, 16);
PC_ASSET_DATA(u16, sVezevEzidaTimerPal, 16);
PC_ASSET_DATA(OamData, sOamData_VezevEzidaCore, 1);
PC_ASSET_DATA(OamData, sOamData_VezevEzidaImpact, 1);
PC_ASSET_DATA(OamData, sOamData_VezevEzidaSparkle, 1);
PC_ASSET_DATA(OamData, sOamData_VezevEzidaTimer, 1);
PC_ASSET_DATA(OamData, sOamData_PlayerBerry, 1);
PC_ASSET_DATA(VezevEzidaAnim, sAnim_Impact_Small, 1);
PC_ASSET_DATA(VezevEzidaAnim, sAnim_Impact_Big, 1);
PC_ASSET_DATA(VezevEzidaAnim, sAnim_Sparkle_Small, 1);
PC_ASSET_DATA(VezevEzidaAnim, sAnim_Sparkle_Big, 1);
// The two timer marks' images (after the eleven digits of the sheet).
PC_ASSET_DATA(VezevEzidaAnim, sAnim_VezevEzidaTimerMarks, 2);
PC_ASSET_DATA(VezevEzidaAffineAnim, sAffineAnim_PlayerBerry_0, 1);
PC_ASSET_DATA(VezevEzidaAffineAnim, sAffineAnim_PlayerBerry_1, 1);
PC_ASSET_DATA(u8, gText_PressesRankings, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_NeatnessRankings, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_CooperativeRankings, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_PressingPowerRankings, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_CrushingResults, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_SpaceTimes2, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_XDotY, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_StrVar1Berry, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_1_ClrBluShdwLtBlu_Dynamic0, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_1_Dynamic0, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_TimeColon, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_SpaceSec, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_XDotY2, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_SpaceMin, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_StrVar1, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_PressingSpeed, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_Silkiness, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_Var1Percent, VEZEV_EZIDA_TEXT_SIZE);

#define TAG_CORE    1
#define TAG_IMPACT  2
#define TAG_SPARKLE 3
#define TAG_TIMER   4

#define DISPCNT_SPRITES 0x1040   // sprites on, one-dimensional tile mapping

// Entry 0 is the small picture and entry 1 the big one, here and for the sparkles;
// UpdateInputEffects picks between them by number.
static const AnimSeq sAnims_Impact[2] = {sAnim_Impact_Small[0], sAnim_Impact_Big[0]};
static const AnimSeq sAnims_Sparkle[2] = {sAnim_Sparkle_Small[0], sAnim_Sparkle_Big[0]};
static const AnimSeq sAnims_TimerMarks[2] = {sAnim_VezevEzidaTimerMarks[0], sAnim_VezevEzidaTimerMarks[1]};
// Entry 1 is for berries that start left of the centre; CreateBerrySprites chooses it by the sign
// of berryXOffset.
static const AffineAnimSeq sAffineAnims_PlayerBerry[2] = {sAffineAnim_PlayerBerry_0[0], sAffineAnim_PlayerBerry_1[0]};

static const SpriteTemplate sSpriteTemplate_VezevEzidaCore = {
    TAG_CORE, TAG_CORE, sOamData_VezevEzidaCore, gDummySpriteAnimTable, {}, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_VezevEzidaImpact = {
    TAG_IMPACT, TAG_IMPACT, sOamData_VezevEzidaImpact, sAnims_Impact, {}, gDummySpriteAffineAnimTable,
    SpriteCB_Impact};
// Sparkles have tiles of their own but share the impact's palette, so that palette has to stay
// loaded as long as either kind is in use.
static const SpriteTemplate sSpriteTemplate_VezevEzidaPowderSparkles = {
    TAG_SPARKLE, TAG_IMPACT, sOamData_VezevEzidaSparkle, sAnims_Sparkle, {}, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_VezevEzidaTimer = {
    TAG_TIMER, TAG_TIMER, sOamData_VezevEzidaTimer, sAnims_TimerMarks, {}, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
// The tags are left empty because CreateBerrySprites supplies a pair for each player. With the
// dummy callback the berry waits in place until its callback is switched to
// SpriteCB_DropBerryIntoCrusher.
static const SpriteTemplate sSpriteTemplate_PlayerBerry = {
    SPRITE_TAG_NONE, SPRITE_TAG_NONE, sOamData_PlayerBerry, gDummySpriteAnimTable, {}, sAffineAnims_PlayerBerry,
    SpriteCallbackDummy};

static const SpritePalette sTimerPalette = {sVezevEzidaTimerPal, TAG_TIMER};
// The digit printers read the timer sheet under its tag (loaded with the game sprites).
static const CompressedSpriteSheet sTimerDigitSheet = {sVezevEzidaTimerTiles, 0, TAG_TIMER};
// Minutes, seconds and hundredths start at x 156, 180 and 204. The two marks in CreateGameSprites,
// at 176 and 200, sit between them, so the two sets have to be moved together. Leading zeros make
// 7 hundredths show as 07.
static const DigitObjUtilTemplate sDigitObjTemplates[3] = {
    {DIGIT_MODE_MINUS_IN_FRONT, 2, 0, 0, 2, 8, 156, 0, &sTimerDigitSheet, &sTimerPalette},
    {DIGIT_MODE_LEADING_ZEROS, 2, 0, 0, 2, 8, 180, 0, &sTimerDigitSheet, &sTimerPalette},
    {DIGIT_MODE_LEADING_ZEROS, 2, 0, 0, 2, 8, 204, 0, &sTimerDigitSheet, &sTimerPalette},
};

// The random page's titles follow the three page titles.
static const u8 *const sBCRankingHeaders[6] = {
    gText_PressesRankings,   gText_PressesRankings,     gText_CrushingResults,
    gText_NeatnessRankings,  gText_CooperativeRankings, gText_PressingPowerRankings,
};

// CreateSprite answers MAX_SPRITES when no slot is free. Turning that into NULL lets the rest of
// the screen test a pointer instead of indexing past gSprites.
static Sprite *SpriteOrNull(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : NULL;
}

// --- Display set-up and tear-down ---

s32 ShowGameDisplay(void)
{
    // Called again and again: 0 means more steps remain, 1 that the screen is ready, -1 that there
    // is no game. cmdState must be 0 on the first call and is 0 again at the end, ready for the
    // next command.
    VezevEzidaGame *game = GetVezevEzidaGame();
    if (game == NULL)
        return -1;
    VezevEzidaGame_Gfx *gfx = &game->gfx;
    switch (game->cmdState)
    {
    case 0:
        // The callbacks and the display go off first, so nothing is drawn or transferred from
        // memory that the following steps reset.
        SetVBlankCallback(NULL);
        SetHBlankCallback(NULL);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        ScanlineEffect_Stop();
        ResetTempTileDataBuffers();
        break;
    case 1:
        DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
        gReservedSpritePaletteCount = 0;
        DigitObjUtil_Init(3);
        break;
    case 2:
        ResetPaletteFade();
        ResetSpriteData();
        FreeAllSpritePalettes();
        break;
    case 3:
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sVezevEzidaBgTemplates, VEZEV_EZIDA_NUM_BGS);
        // The tilemaps live inside the game's own state, so the game must not be freed before
        // HideGameDisplay has detached them.
        SetBgTilemapBuffer(1, gfx->bgBuffers[0]);
        SetBgTilemapBuffer(2, gfx->bgBuffers[2]);
        SetBgTilemapBuffer(3, gfx->bgBuffers[3]);
        ChangeBgY(0, 0, BG_COORD_SET);
        ChangeBgY(2, 0, BG_COORD_SET);
        ChangeBgY(3, 0, BG_COORD_SET);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        break;
    case 4:
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
        // Background 1 is cleared over 64 rows, twice the height of the others.
        FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 32, 64);
        FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 32, 32);
        FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 32, 32);
        break;
    case 5:
        for (u8 bg = 0; bg < VEZEV_EZIDA_NUM_BGS; bg++)
            CopyBgTilemapBufferToVram(bg);
        DecompressAndCopyTileDataToVram(1, gVezevEzida_Crusher_Gfx, 0, 0, 0);
        break;
    case 6:
        // The crusher's tiles from the last step may still be on their way to video memory;
        // cmdState stays put and this step is tried again until the temporary buffers are
        // released.
        if (FreeTempTileDataBuffersIfPossible())
            return 0;
        InitStandardTextBoxWindows();
        InitTextBoxGfxAndPrinters();
        CreatePlayerNameWindows(game);
        DrawPlayerNameWindows(game);
        // Keeps the palettes loaded in the next step from reaching the screen until step 9 has
        // blended them to black; otherwise the half-built picture could flash up in full colour.
        gPaletteFade.bufferTransferDisabled = TRUE;
        break;
    case 7:
        LoadPalette(gVezevEzida_Crusher_Pal, 0, sizeof(gVezevEzida_Crusher_Pal));
        CopyToBgTilemapBuffer(1, sCrusherTop_Tilemap, 0, 0);
        CopyToBgTilemapBuffer(2, sContainerCap_Tilemap, 0, 0);
        CopyToBgTilemapBuffer(3, sVezevEzidaBg_Tilemap, 0, 0);
        // The plates are written over part of background 3, so this has to follow the copy of the
        // whole tilemap. It also needs the playerCoords set by CreatePlayerNameWindows in step 6.
        CopyPlayerNameWindowGfxToBg(game);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(3);
        break;
    case 8:
        LoadWirelessStatusIndicatorSpriteGfx();
        CreateWirelessStatusIndicatorSprite(0, 0);
        CreateGameSprites(game);
        // CreateGameSprites has just set the sprite offset to the raised lid. The background takes
        // the negated value because a larger scroll moves the picture up, while a larger sprite
        // offset moves sprites down.
        SetGpuReg(REG_OFFSET_BG1VOFS, (u16)-gSpriteCoordOffsetY);
        ChangeBgX(1, 0, BG_COORD_SET);
        ChangeBgY(1, 0, BG_COORD_SET);
        break;
    case 9:
        gPaletteFade.bufferTransferDisabled = FALSE;
        // The colours are in place but shown fully black, so a later fade can bring the finished
        // screen in.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        for (u8 bg = 0; bg < VEZEV_EZIDA_NUM_BGS; bg++)
            ShowBg(bg);
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_SPRITES);
        VezevEzida_SetVBlankCallback();
        game->cmdState = 0;
        return 1;
    }
    game->cmdState++;
    return 0;
}

// Takes the display down in steps, with the same return values and the same use of cmdState as
// ShowGameDisplay.
s32 HideGameDisplay(void)
{
    VezevEzidaGame *game = GetVezevEzidaGame();
    if (game == NULL)
        return -1;
    switch (game->cmdState)
    {
    case 0:
        Wlx_SetLinkStandbyCallback();
        break;
    case 1:
        // The fade must not begin before the link has finished its standby, so this step repeats
        // until then.
        if (!IsLinkTaskFinished())
            return 0;
        break;
    case 2:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        UpdatePaletteFade();
        break;
    case 3:
        // Still fading; the backgrounds are wiped only after the screen has gone black.
        if (UpdatePaletteFade())
            return 0;
        break;
    case 4:
        for (u8 bg = 0; bg < VEZEV_EZIDA_NUM_BGS; bg++)
        {
            FillBgTilemapBufferRect_Palette0(bg, 0, 0, 0, 32, 32);
            CopyBgTilemapBufferToVram(bg);
        }
        break;
    case 5:
        // Windows are released while their backgrounds still have tilemaps; the loop then detaches
        // the buffers that belong to the game's state.
        FreeAllWindowBuffers();
        for (u8 bg = 0; bg < VEZEV_EZIDA_NUM_BGS; bg++)
        {
            HideBg(bg);
            UnsetBgTilemapBuffer(bg);
        }
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_SPRITES);
        break;
    case 6:
        DestroyWirelessStatusIndicatorSprite();
        // The digit printers are deleted in here, so this has to come before DigitObjUtil_Free
        // gives up their storage.
        DestroyGameSprites(game);
        DigitObjUtil_Free();
        break;
    case 7:
        game->cmdState = 0;
        return 1;
    }
    game->cmdState++;
    return 0;
}

// --- Name plates ---

void CreatePlayerNameWindows(VezevEzidaGame *game)
{
    // Entries are reset for the full five places first, so players who are absent hold NULL and
    // WINDOW_NONE. The other methods skip on those two values, and a group outside 2 to 5 players
    // gets no plates at all.
    VezevEzidaGame_Gfx *gfx = &game->gfx;
    u8 count = game->playerCount;
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        gfx->playerCoords[i] = NULL;
        gfx->nameWindowIds[i] = WINDOW_NONE;
    }
    if (count < 2 || count > VEZEV_EZIDA_MAX_PLAYERS)
        return;
    for (u8 i = 0; i < count; i++)
    {
        // The row is the group size less 2, so three players read row 1.
        u8 seat = sPlayerIdToPosId[count - 2][i];
        if (seat >= VEZEV_EZIDA_MAX_PLAYERS)
            seat = 0;
        const VezevEzidaPlayerCoords *coords = &sPlayerCoords[seat];
        gfx->playerCoords[i] = coords;
        u8 windowId = (u8)AddWindow(&sWindowTemplates_PlayerNames[coords->playerId % VEZEV_EZIDA_MAX_PLAYERS]);
        gfx->nameWindowIds[i] = windowId;
        if (windowId == WINDOW_NONE)
            continue;
        PutWindowTilemap(windowId);
        FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
    }
}

void DrawPlayerNameWindows(VezevEzidaGame *game)
{
    // Also called by CloseResultsWindow to bring the names back, which is why it puts the window
    // tilemaps down again instead of relying on CreatePlayerNameWindows.
    VezevEzidaGame_Gfx *gfx = &game->gfx;
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        u8 windowId = gfx->nameWindowIds[i];
        if (windowId == WINDOW_NONE)
            continue;
        PutWindowTilemap(windowId);
        const u8 *name = game->players[i].name;
        // Centres the name on pixel 36 of the plate; one wider than 72 pixels starts at the left
        // edge.
        s32 x = 36 - GetStringWidth(2, name, 0) / 2;
        u8 color = i == game->localId ? COLORID_BLACK : COLORID_LIGHT_GRAY;
        AddTextPrinterParameterized3(windowId, 2, (u8)(x < 0 ? 0 : x), 1, sVezevEzidaTextColorTable[color], 0, name);
        CopyWindowToVram(windowId, COPYWIN_FULL);
    }
    // The tilemap goes out once, after the loop, with the changes of every plate in it.
    CopyBgTilemapBufferToVram(0);
}

void CopyPlayerNameWindowGfxToBg(VezevEzidaGame *game)
{
    static_assert(VEZEV_EZIDA_PLATES_SIZE <= DECOMPRESSION_BUFFER_SIZE);
    // The shared buffer may hold remains of other graphics; clearing it means a tilemap that
    // unpacks to less than the full size leaves blank plates and not stray tiles.
    memset(gDecompressionBuffer, 0, VEZEV_EZIDA_PLATES_SIZE);
    DecompressIntoBuffer(gVezevEzida_TextWindows_Tilemap, gDecompressionBuffer, VEZEV_EZIDA_PLATES_SIZE);
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        const VezevEzidaPlayerCoords *coords = game->gfx.playerCoords[i];
        if (coords == NULL)
            continue;
        // A plate is 10 by 2 tilemap entries of 2 bytes, 40 bytes in all, so the plate for
        // playerId 3 begins at byte 120.
        const u8 *plate = &gDecompressionBuffer[(coords->playerId % VEZEV_EZIDA_MAX_PLAYERS) * 40];
        CopyToBgTilemapBufferRect(3, plate, coords->windowGfxX, coords->windowGfxY, 10, 2);
    }
    CopyBgTilemapBufferToVram(3);
}

// --- Game sprites ---

void CreateGameSprites(VezevEzidaGame *game)
{
    // Needs the playerCoords from CreatePlayerNameWindows and the three printers reserved by
    // DigitObjUtil_Init.
    VezevEzidaGame_Gfx *gfx = &game->gfx;
    gSpriteCoordOffsetX = 0;
    // The sprite offset and the game's depth start out equal, with the lid raised. Sprites with
    // coordOffsetEnabled, the core and the impacts, follow this offset; sparkles and timer stay
    // where they are on the screen.
    gSpriteCoordOffsetY = VEZEV_EZIDA_LID_RAISED;
    game->depth = VEZEV_EZIDA_LID_RAISED;
    game->vibration = 0;
    const CompressedSpriteSheet sheets[4] = {
        {sVezevEzidaCoreTiles, VEZEV_EZIDA_CORE_TILES_SIZE, TAG_CORE},
        {sVezevEzidaImpactTiles, VEZEV_EZIDA_IMPACT_TILES_SIZE, TAG_IMPACT},
        {sVezevEzidaPowderSparklesTiles, VEZEV_EZIDA_SPARKLE_TILES_SIZE, TAG_SPARKLE},
        {sVezevEzidaTimerTiles, VEZEV_EZIDA_TIMER_TILES_SIZE, TAG_TIMER},
    };
    for (const CompressedSpriteSheet &sheet : sheets)
        LoadCompressedSpriteSheet(&sheet);
    // The list has no length of its own; the entry with a NULL palette ends it. The sparkle tag is
    // missing because sparkles use the impact's palette.
    const SpritePalette palettes[4] = {
        {sVezevEzidaCorePal, TAG_CORE},
        {sVezevEzidaImpactAndSparklesPal, TAG_IMPACT},
        {sVezevEzidaTimerPal, TAG_TIMER},
        {NULL, 0},
    };
    LoadSpritePalettes(palettes);

    gfx->coreSprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_VezevEzidaCore, 120, 88, 5));
    if (gfx->coreSprite != NULL)
    {
        gfx->coreSprite->oam.priority = 3;
        gfx->coreSprite->coordOffsetEnabled = TRUE;
        gfx->coreSprite->animPaused = TRUE;
    }
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        // Written for all five places, so a slot without a player holds NULL and not an old
        // pointer.
        gfx->impactSprites[i] = NULL;
        const VezevEzidaPlayerCoords *coords = gfx->playerCoords[i];
        if (i >= game->playerCount || coords == NULL)
            continue;
        Sprite *impact = SpriteOrNull(CreateSprite(&sSpriteTemplate_VezevEzidaImpact,
                                                   (s16)(coords->impactXOffset + 120),
                                                   (s16)(coords->impactYOffset + 32), 0));
        gfx->impactSprites[i] = impact;
        if (impact == NULL)
            continue;
        impact->oam.priority = 1;
        impact->invisible = TRUE;
        impact->coordOffsetEnabled = TRUE;
        impact->animPaused = TRUE;
    }
    for (u8 j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
    {
        Sprite *sparkle = SpriteOrNull(CreateSprite(&sSpriteTemplate_VezevEzidaPowderSparkles,
                                                    (s16)(sSparkleCoords[j][0] + 120),
                                                    (s16)(sSparkleCoords[j][1] + 136), 6));
        gfx->sparkleSprites[j] = sparkle;
        if (sparkle == NULL)
            continue;
        sparkle->oam.priority = 3;
        // Created idle: UpdateInputEffects launches just those sparkles that are invisible.
        sparkle->invisible = TRUE;
        sparkle->animPaused = TRUE;
    }
    const s16 markX[2] = {176, 200};
    for (u8 m = 0; m < 2; m++)
    {
        Sprite *mark = SpriteOrNull(CreateSprite(&sSpriteTemplate_VezevEzidaTimer, markX[m], 8, 0));
        gfx->timerSprites[m] = mark;
        if (mark == NULL)
            continue;
        mark->oam.priority = 0;
        // The mark's number is also its animation, so the left mark shows picture 0 and the right
        // one picture 1.
        StartSpriteAnim(mark, m);
    }
    // The printers find the digits by the timer sheet's tag, so the sheets must be loaded before
    // this.
    for (u8 d = 0; d < 3; d++)
        DigitObjUtil_CreatePrinter(d, 0, &sDigitObjTemplates[d]);
    // In the opening state the timer stays hidden; if the screen is built in another state, it is
    // visible straight away.
    if (game->gameState == STATE_INIT)
        HideTimer(gfx);
}

// Clears the caller's pointer as well, so a second tear-down passes over it. The inUse test skips
// a sprite that has already been destroyed by other means.
static void DestroySpriteRef(Sprite **sprite)
{
    if (*sprite != NULL && (*sprite)->inUse)
        DestroySprite(*sprite);
    *sprite = NULL;
}

// Berries are not handled here: a dropped berry destroys itself on landing, and
// VezevEzidaFreeBerrySpriteGfx releases its graphics.
void DestroyGameSprites(VezevEzidaGame *game)
{
    VezevEzidaGame_Gfx *gfx = &game->gfx;
    FreeSpriteTilesByTag(TAG_TIMER);
    FreeSpriteTilesByTag(TAG_SPARKLE);
    FreeSpriteTilesByTag(TAG_IMPACT);
    FreeSpriteTilesByTag(TAG_CORE);
    FreeSpritePaletteByTag(TAG_TIMER);
    FreeSpritePaletteByTag(TAG_IMPACT);
    FreeSpritePaletteByTag(TAG_CORE);
    for (u8 m = 0; m < 2; m++)
        DestroySpriteRef(&gfx->timerSprites[m]);
    for (u8 d = 0; d < 3; d++)
        DigitObjUtil_DeletePrinter(d);
    for (u8 j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
        DestroySpriteRef(&gfx->sparkleSprites[j]);
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        DestroySpriteRef(&gfx->impactSprites[i]);
    DestroySpriteRef(&gfx->coreSprite);
}

// --- Berries ---

#define FIRST_BERRY_ITEM 133

void CreateBerrySprites(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    // The fall lasts 127 / 2.125 frames, in 7 fraction bits.
    s32 fallQ7 = ((s32)127 << 14) / 272;
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        gfx->berrySprites[i] = NULL;
        const VezevEzidaPlayerCoords *coords = gfx->playerCoords[i];
        if (i >= game->playerCount || coords == NULL)
            continue;
        // Berry ids count from 0 and the berry items from 133, so berry 0 takes item 133 as its
        // icon.
        u16 item = (u16)(game->players[i].berryId + FIRST_BERRY_ITEM);
        u16 tag = sPlayerBerrySpriteTags[i];
        Sprite *berry =
            SpriteOrNull(AddItemIconObjectWithCustomObjectTemplate(&sSpriteTemplate_PlayerBerry, tag, tag, item));
        gfx->berrySprites[i] = berry;
        if (berry == NULL)
            continue;
        berry->oam.priority = 3;
        // The turning is held back while the berry waits above the screen.
        berry->affineAnimPaused = TRUE;
        berry->x = (s16)(120 + coords->berryXOffset);
        berry->y = -16;
        // The column set above is read here, so the two must keep their order. The distance runs
        // from the berry's starting offset to its target offset, both measured from the screen's
        // centre.
        SetUpFall(berry, VEZEV_EZIDA_BERRY_GROUND, sVezevEzidaBerryFall[0], sVezevEzidaBerryFall[1],
                  coords->berryXDest - coords->berryXOffset, fallQ7);
        if (coords->berryXOffset < 0)
            StartSpriteAffineAnim(berry, 1);
    }
}

// Releases tiles and palettes by tag and leaves the sprites alone, so it belongs after the berries
// have landed; one still falling would lose its graphics.
void VezevEzidaFreeBerrySpriteGfx(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    (void)gfx;
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        FreeSpriteTilesByTag(sPlayerBerrySpriteTags[i]);
        FreeSpritePaletteByTag(sPlayerBerrySpriteTags[i]);
    }
}

// Put in place as a berry's callback to let it fall. The matrix is released before the sprite that
// names it, and the sprite must not be touched after DestroySprite, since its slot may be given to
// another.
void SpriteCB_DropBerryIntoCrusher(Sprite *sprite)
{
    FallStep(sprite);
    if (sprite->y + sprite->y2 >= sprite->sGround)
    {
        sprite->callback = SpriteCallbackDummy;
        FreeSpriteOamMatrix(sprite);
        DestroySprite(sprite);
    }
}

// --- Timer ---

void PrintTimer(VezevEzidaGame_Gfx *gfx, u16 frames)
{
    // The split time stays in gfx after printing. The printer numbers follow the order of
    // sDigitObjTemplates.
    FramesToMinSec(gfx, frames);
    DigitObjUtil_PrintNumOn(0, gfx->minutes);
    DigitObjUtil_PrintNumOn(1, gfx->secondsInt);
    DigitObjUtil_PrintNumOn(2, gfx->secondsFrac);
}

// The marks are plain sprites, but the digits belong to the printers, so each kind is hidden in
// its own way. For the printers TRUE means hide.
void HideTimer(VezevEzidaGame_Gfx *gfx)
{
    for (u8 m = 0; m < 2; m++)
        if (gfx->timerSprites[m] != NULL)
            gfx->timerSprites[m]->invisible = TRUE;
    for (u8 d = 0; d < 3; d++)
        DigitObjUtil_HideOrShow(d, TRUE);
}

// --- Results pages ---

static void PrintAt(u8 windowId, u8 font, s32 x, s32 y, u8 colorId, const u8 *text)
{
    // Callers subtract text widths to align right, which can go below zero; the clamp stops the
    // cast from wrapping such a position to the far side. Positions above 255 are not caught.
    AddTextPrinterParameterized3(windowId, font, (u8)(x < 0 ? 0 : x), (u8)(y < 0 ? 0 : y),
                                 sVezevEzidaTextColorTable[colorId], 0, text);
}

static s32 Width(u8 font, const u8 *text)
{
    return GetStringWidth(font, text, 0);
}

// The player row's label: "1" (or the place's digit) and the player's name.
static void PrintPlaceAndName(VezevEzidaGame *game, u8 windowId, u8 player, u8 place, s32 y)
{
    // The label is copied to gStringVar3 because its first character is replaced by the place,
    // where 0 shows as 1. The name goes in through a placeholder, and gStringVar4 is overwritten,
    // so the caller must have printed its own text first.
    const u8 *label = player == game->localId ? gText_1_ClrBluShdwLtBlu_Dynamic0 : gText_1_Dynamic0;
    AppendText(gStringVar3, 0, STRING_VAR_3_SIZE, label, VEZEV_EZIDA_TEXT_SIZE);
    gStringVar3[0] = (u8)(CHAR_1 + place);
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, game->players[player].name);
    DynamicPlaceholderTextUtil_ExpandPlaceholders(gStringVar4, gStringVar3);
    PrintAt(windowId, 2, 4, y, COLORID_GRAY, gStringVar4);
}

// x is the right edge of the value column and y the first row; rows are 14 pixels apart. Pages 0
// and 1 go in ranking order, any other page lists the players by number with their berries.
void PrintResultsText(VezevEzidaGame *game, u8 page, u8 x, u8 y)
{
    const VezevEzidaGame_Results *r = &game->results;
    u8 windowId = game->gfx.resultsWindowId;
    u8 count = game->playerCount < VEZEV_EZIDA_MAX_PLAYERS ? game->playerCount : VEZEV_EZIDA_MAX_PLAYERS;
    u8 place = 0;
    s32 rowY = y;
    for (u8 j = 0; j < count; j++, rowY += 14)
    {
        u8 player = j;
        if (page < 2)
        {
            // The rankings are ordered by place: entry j names the player in place j, and
            // stats[page][j] is that player's value, not the value of player j.
            player = r->playerIdsRanked[page][j];
            if (player >= count)
                player = 0;
            u16 value = r->stats[page][j];
            // Equal values share a place and the next lower one skips ahead: 30, 30, 20 is shown
            // as 1, 1, 3. Entry 0 has nothing before it to compare with.
            if (j == 0 || value != r->stats[page][j - 1])
                place = j;
            if (page == 0)
            {
                ConvertIntToDecimalStringN(gStringVar1, value, STR_CONV_MODE_RIGHT_ALIGN, 4);
                s32 w = Width(2, gText_SpaceTimes2);
                // Unit and number are placed apart, the number starting 24 pixels left of the
                // unit, so the digits line up from row to row.
                PrintAt(windowId, 2, x - w - 4, rowY, COLORID_GRAY, gText_SpaceTimes2);
                PrintAt(windowId, 2, x - w - 28, rowY, COLORID_GRAY, gStringVar1);
            }
            else
            {
                // This page's values have 4 fraction bits: 205 is 12 and 13/16, shown as 12 and 81
                // hundredths.
                ConvertIntToDecimalStringN(gStringVar1, value / 16, STR_CONV_MODE_RIGHT_ALIGN, 3);
                ConvertIntToDecimalStringN(gStringVar2, (s32)VezevEzida_FractionHundredths(value & 15, 4),
                                           STR_CONV_MODE_LEADING_ZEROS, 2);
                StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_XDotY);
                PrintAt(windowId, 2, x - 4 - Width(2, gStringVar4), rowY, COLORID_GRAY, gStringVar4);
            }
        }
        else
        {
            // No ranking applies here, so the label is simply the player's number plus one.
            place = j;
            u16 berry = game->players[j].berryId;
            // Berry records hold a type each; an index past them names the first.
            const Berry *record = &gBerries[berry < BERRY_COUNT ? berry : 0];
            AppendText(gStringVar1, 0, STRING_VAR_1_SIZE, record->name, sizeof(record->name));
            StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_StrVar1Berry);
            PrintAt(windowId, 2, x - 4 - Width(2, gStringVar4), rowY, COLORID_GRAY, gStringVar4);
        }
        // Comes last in the row because it reuses gStringVar4, which held the value printed above.
        PrintPlaceAndName(game, windowId, player, place, rowY);
    }
}

void printCrushingResults(VezevEzidaGame *game)
{
    const VezevEzidaGame_Results *r = &game->results;
    u8 windowId = game->gfx.resultsWindowId;
    // The three lines are measured up from the window's bottom edge, so they keep their place when
    // the height changes with the number of players.
    s32 h = (s32)GetWindowAttribute(windowId, WINDOW_HEIGHT) * 8;

    s32 y = h - 42;
    // A scratch copy of the display state, used for its three time fields; the live timer's values
    // in game->gfx stay untouched.
    VezevEzidaGame_Gfx time = {};
    FramesToMinSec(&time, r->time);
    PrintAt(windowId, 2, 2, y, COLORID_GRAY, gText_TimeColon);
    // The line is laid out from right to left from pixel 190: each part is moved left by the
    // widths of the units after it, so a unit of another width shifts the rest along.
    s32 w = Width(2, gText_SpaceSec);
    PrintAt(windowId, 2, 190 - w, y, COLORID_GRAY, gText_SpaceSec);
    ConvertIntToDecimalStringN(gStringVar1, time.secondsInt, STR_CONV_MODE_LEADING_ZEROS, 2);
    ConvertIntToDecimalStringN(gStringVar2, time.secondsFrac, STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_XDotY2);
    PrintAt(windowId, 2, 158 - w, y, COLORID_GRAY, gStringVar4);
    s32 m = Width(2, gText_SpaceMin);
    PrintAt(windowId, 2, 155 - w - m, y, COLORID_GRAY, gText_SpaceMin);
    ConvertIntToDecimalStringN(gStringVar1, time.minutes, STR_CONV_MODE_LEFT_ALIGN, 1);
    StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_StrVar1);
    PrintAt(windowId, 2, 146 - w - m, y, COLORID_GRAY, gStringVar4);

    y = h - 28;
    PrintAt(windowId, 2, 2, y, COLORID_GRAY, gText_PressingSpeed);
    // The unit is printed in font 3 and so measured in font 3; the number beside it uses font 2.
    s32 p = Width(3, gText_TimesPerSec);
    PrintAt(windowId, 3, 190 - p, y, COLORID_GRAY, gText_TimesPerSec);
    // The speed is read from the game and not from its results, and has 8 fraction bits; a new
    // record turns the number red below.
    ConvertIntToDecimalStringN(gStringVar1, game->pressingSpeed >> 8, STR_CONV_MODE_RIGHT_ALIGN, 3);
    ConvertIntToDecimalStringN(gStringVar2, (s32)VezevEzida_FractionHundredths(game->pressingSpeed & 0xFF, 8),
                               STR_CONV_MODE_LEADING_ZEROS, 2);
    StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_XDotY3);
    PrintAt(windowId, 2, 152 - p, y, game->newRecord ? COLORID_RED : COLORID_GRAY, gStringVar4);

    y = h - 14;
    PrintAt(windowId, 2, 2, y, COLORID_GRAY, gText_Silkiness);
    ConvertIntToDecimalStringN(gStringVar1, r->silkiness, STR_CONV_MODE_RIGHT_ALIGN, 3);
    StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, gText_Var1Percent);
    PrintAt(windowId, 2, 190 - Width(2, gStringVar4), y, COLORID_GRAY, gStringVar4);
}

// Called until it returns TRUE, which it also does at once if there is no page to show or no
// window could be had. A caller cannot tell these cases apart by the result.
bool8 OpenResultsWindow(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx)
{
    // The page is the distance from the first results state. A state before that wraps to a large
    // number, 255 for one just below, and is refused by the same test as one too far on.
    u8 page = (u8)(game->gameState - STATE_RESULTS_PRESSES);
    if (page > RESULTS_PAGE_CRUSHING || game->playerCount < 2 || game->playerCount > VEZEV_EZIDA_MAX_PLAYERS)
    {
        gfx->resultsState = 0;
        return TRUE;
    }
    // Stale during state 0, which creates the window and does not use this; later calls read the
    // stored id.
    u8 windowId = gfx->resultsWindowId;
    switch (gfx->resultsState)
    {
    case 0:
    {
        HideTimer(gfx);
        // A copy, because the height depends on the page and on the number of players, while the
        // asset is shared.
        WindowTemplate t = sVezevEzidaWindowTemplates_Results[page];
        t.height = sResultsWindowHeights[page == RESULTS_PAGE_CRUSHING ? 1 : 0][game->playerCount - 2];
        gfx->resultsWindowId = (u8)AddWindow(&t);
        if (gfx->resultsWindowId == WINDOW_NONE)
        {
            gfx->resultsState = 0;
            return TRUE;
        }
        break;
    }
    case 1:
        PutWindowTilemap(windowId);
        FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
        break;
    case 2:
        LoadStdWindowGfx(windowId, STD_FRAME_TILE, STD_FRAME_PALETTE * 16);
        DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, STD_FRAME_TILE, STD_FRAME_PALETTE);
        break;
    case 3:
    {
        s32 height = (s32)GetWindowAttribute(windowId, WINDOW_HEIGHT) * 8;
        // Places the rows flush with the bottom: five players take the last 70 pixels of the
        // window.
        u8 rowsY = (u8)(height - game->playerCount * 14);
        if (page == RESULTS_PAGE_PRESSES)
        {
            PrintTextCentered(windowId, 22, COLORID_BLUE, gText_PressesRankings);
            PrintResultsText(game, 0, 176, rowsY);
            // Jumps over state 4, which is for the crushing page, and returns before the
            // increment, so the next call shows the window.
            gfx->resultsState = 5;
            return FALSE;
        }
        if (page == RESULTS_PAGE_RANDOM)
        {
            // Entry 7 lies beyond the five possible players and carries a number used for choosing
            // the title. The values printed are stats[1] whichever title comes up, so whoever
            // fills them must go by the same remainder of 3.
            u8 random = game->results.playerIdsRanked[0][7] % 3;
            PrintTextCentered(windowId, 22, COLORID_GREEN, sBCRankingHeaders[random + 3]);
            PrintResultsText(game, 1, 176, rowsY);
            gfx->resultsState = 5;
            return FALSE;
        }
        PrintTextCentered(windowId, 24, COLORID_BLUE, gText_CrushingResults);
        // These rows start at the top, below the title, since printCrushingResults takes the
        // bottom 42 pixels in the next state.
        PrintResultsText(game, 2, 192, 16);
        break;
    }
    case 4:
        printCrushingResults(game);
        break;
    case 5:
        CopyWindowToVram(windowId, COPYWIN_FULL);
        gfx->resultsState = 0;
        return TRUE;
    }
    gfx->resultsState++;
    return FALSE;
}

// Safe to call without an open window: the id is set to WINDOW_NONE on closing, and a further call
// just redraws the plates.
void CloseResultsWindow(VezevEzidaGame *game)
{
    u8 windowId = game->gfx.resultsWindowId;
    if (windowId != WINDOW_NONE)
    {
        ClearStdWindowAndFrameToTransparent(windowId, TRUE);
        ClearWindowTilemap(windowId);
        RemoveWindow(windowId);
        game->gfx.resultsWindowId = WINDOW_NONE;
    }
    // The plates are drawn after the window is gone, so that their tilemap entries are not wiped
    // along with it.
    DrawPlayerNameWindows(game);
}
