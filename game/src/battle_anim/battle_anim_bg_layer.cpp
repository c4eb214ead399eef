// Pictures on the animation background layer 1 blended over the battle:
// beams that fade in and out over a battler, fogs that drift and fade by
// their tables, and the wave that scrolls across with a per-line blend
// band. Each clears the layer and the blend when it ends.
#include "battle_anim/battle_anim_bg_layer.h"

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_scanline.h"
#include "battle_scene/battle_intro.h"
#include "field/field_weather.h"
#include "field/field_weather_effects.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Draws pictures on animation background 1 and mixes them with the battle scene through the blend
// registers. A task's entry function sets up the layer and installs a step function, which works
// as a small state machine kept in the task's data slots. SetUpLayer and CleanUpLayer bracket the
// beams and fogs, while the wave has its own two-pass ending and passes its blend weights to a
// second task, the band. The scroll variables, blend registers and layer 1 are global, so two of
// these effects running together would overwrite each other.
PC_ASSET_DATA(s8, sMorningSunLightBeamCoordsTable, 4);
PC_ASSET_DATA(s8, sDoomDesireLightBeamCoordTable, 4);
PC_ASSET_DATA(u8, sDoomDesireLightBeamDelayTable, 5);
PC_ASSET_DATA(u8, sHazeBlendAmounts, BG_LAYER_FOG_BLEND_ENTRIES);
PC_ASSET_DATA(u8, sMistBlendAmounts, BG_LAYER_FOG_BLEND_ENTRIES);
PC_ASSET_DATA(u32, gBattleAnim_MorningSunTilemap, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnim_MorningSunGfx, BG_LAYER_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnim_MorningSunPal, BG_LAYER_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleAnimFogTilemap, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgImage_Surf, BG_LAYER_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_SurfPlayer, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_SurfOpponent, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgPalette_Surf, BG_LAYER_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgPalette_MuddyWater, BG_LAYER_PAL_WORDS);

#define BG_ANIM_SCREEN_SIZE 0
#define BG_ANIM_CHAR_BASE 3
#define BG_ANIM_PRIORITY 4
// The low byte makes BG1 the first target with alpha blending on; the high byte accepts whatever
// lies behind it, sprites and backdrop included, as the second.
#define BLEND_BG1_OVER_ALL 0x3F42
#define SUN_SONG 221

// Packs weights that add up to 16, EVA for the layer in the low byte and EVB for the scene in the
// high one: 12 gives 0x040C. The input must stay within 0 to 16.
static void SetAlpha(s16 eva)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((16 - eva) << 8 | eva));
}

// The layer's attributes, its data, and the picture loaded into it.
static void SetUpLayer(BattleAnimBgData *bg, u16 alpha, u8 screenSize, const u32 *tilemap, const u32 *gfx,
                       const u32 *palette)
{
    SetGpuReg(REG_OFFSET_BLDCNT, BLEND_BG1_OVER_ALL);
    SetGpuReg(REG_OFFSET_BLDALPHA, alpha);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, screenSize);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE, 1);
    // Fills in the ids and offsets the loads below use, so it has to come first. A null picture
    // part is skipped; the fogs pass three nulls and load their own.
    GetBattleAnimBg1Data(bg);
    if (tilemap != nullptr)
        AnimLoadCompressedBgTilemap(bg->bgId, tilemap);
    if (gfx != nullptr)
        AnimLoadCompressedBgGfx(bg->bgId, gfx, bg->tilesOffset);
    // A palette slot is 16 colours of 2 bytes, hence the slot times 16 as offset and 32 as size.
    if (palette != nullptr)
        LoadCompressedPalette(palette, (u16)(bg->paletteId * 16), 32);
}

// The fogs ask for layer 2 to be reset as well, the beams do not. The task is destroyed last, so a
// caller must not use its data afterwards.
static void CleanUpLayer(u8 taskId, bool bothLayers)
{
    InitBattleAnimBg(1);
    if (bothLayers)
        InitBattleAnimBg(2);
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE, 0);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimVisualTask(taskId);
}

// --- The morning beams ---

static void MorningSun_Step(u8 taskId)
{
    // Data 0 state, 1 beam weight, 2 beams finished, 3 gap counter, 4 fade-in divider, 10 base
    // scroll.
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        BattleAnimBgData bg;
        SetUpLayer(&bg, 0x1000, 0, gBattleAnim_MorningSunTilemap, gBattleAnim_MorningSunGfx,
                   gBattleAnim_MorningSunPal);
        task->data[10] = (s16)(GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER ? -135 : -10);
        gBattle_BG1_X = (u16)task->data[10];
        gBattle_BG1_Y = 0;
        PlaySE12WithPanning(SUN_SONG, BattleAnimAdjustPanning(-64));
        task->data[0] = 1;
        break;
    }
    case 1:
        // The weight climbs every second frame, so the rise to 12 takes 24 frames; the fall in
        // state 2 moves every frame and takes 12.
        if (++task->data[4] < 2)
            break;
        task->data[4] = 0;
        if (task->data[1] < 12)
            task->data[1]++;
        SetAlpha(task->data[1]);
        if (task->data[1] == 12)
            task->data[0] = 2;
        break;
    case 2:
        if (task->data[1] > 0)
            task->data[1]--;
        SetAlpha(task->data[1]);
        if (task->data[1] == 0)
        {
            u8 beam = (u8)task->data[2] & 3;
            // The layer moves only at weight 0, so the jump is not seen. Offsets count from the
            // base, not from the previous beam. The first beam stands at the base and entry 0
            // places the second. After the fourth fade, state 4 lands in the default case and
            // cleans up.
            gBattle_BG1_X = (u16)(task->data[10] + sMorningSunLightBeamCoordsTable[beam]);
            task->data[0] = ++task->data[2] >= 4 ? 4 : 3;
        }
        break;
    case 3:
        if (++task->data[3] >= 4)
        {
            task->data[3] = 0;
            task->data[0] = 1;
            PlaySE12WithPanning(SUN_SONG, BattleAnimAdjustPanning(-64));
        }
        break;
    default:
        CleanUpLayer(taskId, false);
        break;
    }
}

void AnimTask_MorningSunLightBeam(u8 taskId)
{
    // Calling the step directly does the set-up in this same call.
    gTasks[taskId].func = MorningSun_Step;
    MorningSun_Step(taskId);
}

// --- The falling beams ---

static s16 DoomDesireBase(void)
{
    u8 position = GetBattlerPosition(gBattleAnimTarget);
    if (IsDoubleBattle())
    {
        // Indexed by battler position. A position without a value here keeps the layer's current
        // scroll.
        static const s16 kDouble[4] = {14, -155, -20, -115};
        return position < 4 ? kDouble[position] : (s16)gBattle_BG1_X;
    }
    if (position == 1)
        return -135;
    if (position == 0)
        return -10;
    return (s16)gBattle_BG1_X;
}

static void DoomDesire_Step(u8 taskId)
{
    // EVA stays at 3 and only EVB, in data 1, moves: 5 while a beam stands, 13 between beams. Data
    // 2 counts beams started, data 3 the frames held.
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        BattleAnimBgData bg;
        SetUpLayer(&bg, 0x0D03, 0, gBattleAnim_MorningSunTilemap, gBattleAnim_MorningSunGfx,
                   gBattleAnim_MorningSunPal);
        task->data[10] = DoomDesireBase();
        gBattle_BG1_Y = 0;
        // From 0, the first pass of state 2 clamps straight to 5, so the first beam comes in at
        // once. Later beams start from 13 and take eight frames, 12 down to 5.
        task->data[1] = 0;
        task->data[0] = 1;
        break;
    }
    case 1:
    {
        task->data[3] = 0;
        if (task->data[2] >= 4)
        {
            task->data[0] = 5;
            break;
        }
        s16 t = sDoomDesireLightBeamCoordTable[task->data[2]];
        gBattle_BG1_X = (u16)(GetBattlerSide(gBattleAnimTarget) != B_SIDE_PLAYER ? task->data[10] + t
                                                                                 : task->data[10] - t);
        task->data[2]++;
        task->data[0] = 2;
        break;
    }
    case 2:
        if (--task->data[1] < 5)
            task->data[1] = 5;
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(task->data[1] << 8 | 3));
        if (task->data[1] == 5)
            task->data[0] = 3;
        break;
    case 3:
        // Data 2 was already raised in state 1, so the four beams read entries 1 to 4. The
        // comparison is strict: an entry of 0 still holds for one frame.
        if (++task->data[3] > sDoomDesireLightBeamDelayTable[task->data[2] < 5 ? task->data[2] : 0])
            task->data[0] = 4;
        break;
    case 4:
        if (++task->data[1] > 13)
            task->data[1] = 13;
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(task->data[1] << 8 | 3));
        if (task->data[1] == 13)
            task->data[0] = 1;
        break;
    default:
        CleanUpLayer(taskId, false);
        break;
    }
}

void AnimTask_DoomDesireLightBeam(u8 taskId)
{
    gTasks[taskId].func = DoomDesire_Step;
    DoomDesire_Step(taskId);
}

// --- The fogs ---
// Data 9 table index, 10 divider, 11 blend amount, 12 state, 13 the level
// the fade-in stops at, 14 the EVB base, 15 the drift per frame.

static void SetUpFog(u8 taskId)
{
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    BattleAnimBgData bg;
    SetUpLayer(&bg, 0x1000, 0, nullptr, nullptr, nullptr);
    LoadBgTiles(bg.bgId, gWeatherFogHorizontalTiles, WEATHER_FOG_SHEET_SIZE, bg.tilesOffset);
    AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimFogTilemap);
    LoadPalette(gDefaultWeatherSpritePalette, (u16)(bg.paletteId * 16), 32);
    gTasks[taskId].data[12] = 0;
}

// With a base of 16 the weights add up to 16. Mist Ball's 17 leaves one extra: level 5 writes EVB
// 12 with EVA 5, a slightly brighter mix.
static void Fog_Alpha(Task *task)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((task->data[14] - task->data[11]) << 8 | task->data[11]));
}

// A table that never reaches its level ends the fade-in at its end.
static void Fog_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Done before the state is looked at, so the fog keeps drifting while it holds and fades.
    gBattle_BG1_X = (u16)(gBattle_BG1_X + task->data[15]);
    switch (task->data[12])
    {
    case 0:
        // With data 8 at 0 the test stops early and the counter stays still, so the table advances
        // every frame.
        if (task->data[8] != 0 && ++task->data[10] < 4)
            break;
        task->data[10] = 0;
        if (task->data[9] + 1 >= BG_LAYER_FOG_BLEND_ENTRIES)
        {
            task->data[11] = 0;
            task->data[12] = 1;
            break;
        }
        // The index moves before the read, so the first level used is entry 1.
        task->data[9]++;
        task->data[11] = task->data[7] ? sMistBlendAmounts[task->data[9]] : sHazeBlendAmounts[task->data[9]];
        Fog_Alpha(task);
        if (task->data[11] == task->data[13])
        {
            task->data[11] = 0;
            task->data[12] = 1;
        }
        break;
    case 1:
        // Data 11 is borrowed as the hold counter without writing the register, so the blend
        // stands for 81 frames. It is then reloaded with the level to fade from.
        if (++task->data[11] > 80)
        {
            task->data[11] = task->data[13];
            task->data[12] = 2;
        }
        break;
    case 2:
        if (++task->data[10] < 4)
            break;
        task->data[10] = 0;
        // One level every four frames: Haze goes from 9 to 0 in 36 frames, Mist Ball from 5 in 20.
        task->data[11]--;
        Fog_Alpha(task);
        if (task->data[11] <= 0)
            task->data[12] = 3;
        break;
    default:
        CleanUpLayer(taskId, true);
        break;
    }
}

void AnimTask_HazeScrollingFog(u8 taskId)
{
    SetUpFog(taskId);
    Task *task = &gTasks[taskId];
    task->data[7] = 0;   // Haze's table
    task->data[8] = 1;   // every fourth frame
    task->data[13] = 9;
    task->data[14] = 16;
    task->data[15] = -1;
    task->func = Fog_Step;
}

void AnimTask_MistBallFog(u8 taskId)
{
    SetUpFog(taskId);
    Task *task = &gTasks[taskId];
    task->data[7] = 1;   // Mist's table
    task->data[8] = 0;   // every frame
    task->data[13] = 5;
    task->data[14] = 17;
    task->data[15] = -1;
    task->func = Fog_Step;
}

// --- The wave ---

static void RotateWaveColours(u8 paletteId)
{
    u16 *colours = gPlttBufferFaded + paletteId * 16;
    u16 last = colours[7];
    // Runs downwards so that a colour is copied before it is overwritten. Colour 0 and colours 8
    // to 15 stay put, and the unfaded buffer is not touched.
    for (int i = 7; i > 1; i--)
        colours[i] = colours[i - 1];
    colours[1] = last;
}

// Looks the band up afresh on each call. Null is an expected result, and callers carry on without
// a band.
static Task *BandTask(Task *task)
{
    u8 id = (u8)task->data[15];
    return id < NUM_TASKS && gTasks[id].isActive ? &gTasks[id] : nullptr;
}

// Takes two passes, told apart by data 7: the first resets both layers, the second clears scroll,
// blend and task. The band is not destroyed here but gets -1 in its data 15.
static void SurfWave_End(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[7] == 0)
    {
        InitBattleAnimBg(1);
        InitBattleAnimBg(2);
        task->data[7] = 1;
        return;
    }
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE, 0);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    Task *band = BandTask(task);
    if (band != nullptr)
        band->data[15] = -1;
    DestroyAnimVisualTask(taskId);
}

static void SurfWave_Step(u8 taskId)
{
    // Data 0 and 1 are the scroll speeds, 3 the weight steps taken, 4 the wave's weight, 5 the
    // colour timer, 6 the every-other-frame toggle.
    Task *task = &gTasks[taskId];
    gBattle_BG1_X = (u16)(gBattle_BG1_X + task->data[0]);
    gBattle_BG1_Y = (u16)(gBattle_BG1_Y + task->data[1]);
    if (++task->data[5] >= 4)
    {
        task->data[5] = 0;
        RotateWaveColours((u8)task->data[8]);
    }
    Task *band = BandTask(task);
    task->data[6] ^= 1;
    if (task->data[6] == 0)
    {
        // Steps 1 to 13 raise the weight to 13, steps 14 to 54 hold it, and from 55 it falls,
        // reaching 0 at step 67, the 133rd frame. At step 5 the band gets 0x0B05.
        task->data[3]++;
        if (task->data[3] <= 13)
        {
            task->data[4]++;
            if (band != nullptr)
                band->data[1] = (s16)((16 - task->data[3]) << 8 | task->data[3]);
        }
        else if (task->data[3] > 54)
        {
            task->data[4]--;
            if (band != nullptr)
                band->data[1] = (s16)((16 - task->data[4]) << 8 | (task->data[4] & 0x1F));
        }
    }
    // Without a band the wave ends once its own weight is back to 0.
    s16 eva = band != nullptr ? (s16)(band->data[1] & 0x1F) : (s16)(task->data[3] > 54 ? task->data[4] : 1);
    if (eva == 0 || task->data[4] < 0)
    {
        task->data[7] = 0;
        task->func = SurfWave_End;
    }
}

void AnimTask_CreateSurfWave(u8 taskId)
{
    Task *task = &gTasks[taskId];
    bool opponent = GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER;
    BattleAnimBgData bg;
    SetUpLayer(&bg, 0x1000, 1, opponent ? gBattleAnimBgTilemap_SurfOpponent : gBattleAnimBgTilemap_SurfPlayer,
               gBattleAnimBgImage_Surf,
               gBattleAnimArgs[0] == 0 ? gBattleAnimBgPalette_Surf : gBattleAnimBgPalette_MuddyWater);
    task->data[8] = bg.paletteId;
    u8 bandId = CreateTask(AnimTask_SurfWaveScanlineEffect, (u8)(task->priority + 1));
    task->data[15] = bandId;
    Task *band = bandId < NUM_TASKS ? &gTasks[bandId] : nullptr;
    if (band != nullptr)
    {
        band->data[0] = 0;
        band->data[1] = 0x1000;
        band->data[2] = 0x1000;
    }
    if (opponent)
    {
        // The two sides scroll along the same diagonal in opposite directions, each from its own
        // starting point.
        gBattle_BG1_X = (u16)-224;
        gBattle_BG1_Y = 256;
        task->data[0] = 2;
        task->data[1] = -1;
        if (band != nullptr)
        {
            band->data[3] = 1;
            band->data[4] = 0;
            band->data[5] = 0;
        }
    }
    else
    {
        gBattle_BG1_X = 0;
        gBattle_BG1_Y = (u16)-48;
        task->data[0] = -2;
        task->data[1] = 1;
        if (band != nullptr)
        {
            band->data[3] = 0;
            band->data[4] = 48;
            band->data[5] = 112;
        }
    }
    SetGpuReg(REG_OFFSET_BG1HOFS, gBattle_BG1_X);
    SetGpuReg(REG_OFFSET_BG1VOFS, gBattle_BG1_Y);
    task->data[3] = 0;
    task->data[4] = 0;
    task->data[5] = 0;
    // The first toggle then gives 0, so the weight is already 1 when the end test looks at it.
    // Starting from 0 would leave the band's EVA at 0 and end the wave in its first frame.
    task->data[6] = 1;
    task->func = SurfWave_Step;
}

PC_GAME_FUNC(AnimTask_MorningSunLightBeam);
PC_GAME_FUNC(AnimTask_DoomDesireLightBeam);
PC_GAME_FUNC(AnimTask_HazeScrollingFog);
PC_GAME_FUNC(AnimTask_MistBallFog);
PC_GAME_FUNC(AnimTask_CreateSurfWave);
