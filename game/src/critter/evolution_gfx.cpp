// Evolution graphics: sparkle sprites and their four waves, the picture
// cycling that shrinks one creature while growing the other, and the moving
// background with its colour cycling.
#include "critter/evolution_gfx.h"

#include <initializer_list>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Builds the evolution effects from tasks and sprites that run by themselves once started. Each
// EvolutionSparkles_ function creates a task whose first step sets the size matrices and plays a
// sound, then passes to a wave function that spawns sparkles by frame count; the sparkles move and
// destroy themselves. CycleEvolutionCritterSprite resizes two creature sprites until its own task
// ends. The moving background has one task for colours and one for scrolling, and the scrolling
// ends once the colour task is gone. StartBgAnimation allocates sBgAnimPal for the colour task,
// and RestoreBgAfterAnim frees it.
#define SE_EVO_SPIRAL 133
#define SE_EVO_ARC 176
#define SE_EVO_CIRCLE 95
#define SE_EVO_SPRAY 195

#define FIRST_SPARKLE_MATRIX 20
#define LAST_SPARKLE_MATRIX 31
// Matrices 30 and 31 also lie in the sparkle range. The cycling therefore writes them at its start
// and again on each frame of a phase.
#define PRE_EVO_MATRIX 30
#define POST_EVO_MATRIX 31
#define BG_ANIM_PALETTE 10
#define BG_ANIM_PALETTE_COLOUR (BG_ANIM_PALETTE * 16)

// Sprite data words of a sparkle.
#define sSpeed data[3]
#define sRadius data[5]
#define sAngle data[6]
#define sTimer data[7]

// Background task data words.
#define tDelay 0
#define tPalNum 1
#define tControlRow 2
#define tRepeats 3
#define tStartDelay 5
#define tPaused 6
// These indexes belong to Task_AnimateBg and overlap those of Task_UpdateBgPalette above. Each
// task has its own data array, so the two sets must not be mixed.
#define tAngle1 0
#define tAngle2 1
#define tIsLink 2

PC_ASSET_DATA(u32, sEvolutionSparklesTileData, EVO_SPARKLE_GFX_WORDS);
PC_ASSET_DATA(u16, sEvolutionSparklesPalData, 16);
PC_ASSET_DATA(OamData, sOamData_EvolutionSparkles, 1);
PC_ASSET_DATA(EvoSparkleAnim, sAnimCmds_EvolutionSparkles, 1);
PC_ASSET_DATA(u16, sEvolutionSparkleMatrixScales, 12);
PC_ASSET_DATA(u32, sMovingBackgroundTiles, EVO_BG_TILES_WORDS);
PC_ASSET_DATA(u32, sMovingBackgroundMap1, EVO_BG_MAP_WORDS);
PC_ASSET_DATA(u32, sMovingBackgroundMap2, EVO_BG_MAP_WORDS);
PC_ASSET_DATA(u16, sBlackPalette, 16);
PC_ASSET_DATA(u16, sBgAnim_Pal, EVO_BG_PAL_COLOURS);
PC_ASSET_DATA(EvoBgPalIndexRow, sBgAnim_PalIndexes, EVO_BG_PALETTES);
PC_ASSET_DATA(EvoBgControlRow, sBgAnim_PaletteControl, EVO_BG_CONTROL_ROWS);

static void SpriteCallbackDummy_EvoSparkles(Sprite *sprite)
{
    (void)sprite;
}

static void SpriteCallbackDummy_CritterSprites(Sprite *sprite)
{
    (void)sprite;
}

static const AnimSeq sSpriteAnimTable_EvolutionSparkles[] = {sAnimCmds_EvolutionSparkles[0]};
static const SpritePalette sSpritePalette_EvolutionSparkles[] = {{sEvolutionSparklesPalData, EVO_SPARKLE_TAG},
                                                                 {nullptr, 0}};
const SpriteTemplate sSpriteTemplate_EvolutionSparkles = {
    EVO_SPARKLE_TAG, EVO_SPARKLE_TAG, &sOamData_EvolutionSparkles[0], sSpriteAnimTable_EvolutionSparkles, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy_EvoSparkles};

// 50 palettes of 16 colours while the background animation runs.
static u16 *sBgAnimPal;

// --- Sparkles ---

void LoadEvoSparkleSpriteAndPal(void)
{
    // The sheet is as large as its data says.
    u32 size = GetDecompressedDataSize(sEvolutionSparklesTileData);
    // The sheet's size field has 16 bits, so a larger size is capped instead of wrapping to a
    // small number.
    CompressedSpriteSheet sheet = {sEvolutionSparklesTileData, (u16)(size > 0xFFFF ? 0xFFFF : size),
                                   EVO_SPARKLE_TAG};
    LoadCompressedSpriteSheetUsingHeap(&sheet);
    LoadSpritePalettes(sSpritePalette_EvolutionSparkles);
}

// Matrix 20 takes the first of the 12 scales and matrix 31 the last. Sparkles change size by
// switching matrix number, so this must run before a wave spawns any.
void SetEvoSparklesMatrices(void)
{
    for (u8 i = FIRST_SPARKLE_MATRIX; i <= LAST_SPARKLE_MATRIX; i++)
    {
        u16 s = sEvolutionSparkleMatrixScales[i - FIRST_SPARKLE_MATRIX];
        SetOamMatrix(i, s, 0, 0, s);
    }
}

static void SetSparkleMatrix(Sprite *sprite, s32 matrixNum)
{
    sprite->oam.affineMode = OAM_AFFINE_NORMAL;
    // The matrix number is a five-bit field, 0 to 31.
    sprite->oam.matrixNum = (u32)matrixNum & 0x1F;
}

static Sprite *CreateSparkle(s16 x, s16 y)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_EvolutionSparkles, x, y, 0);
    // With no free sprite the caller gets null and skips that sparkle, so a wave just has fewer of
    // them.
    if (spriteId == SPRITE_NONE)
        return nullptr;
    return &gSprites[spriteId];
}

// Rises in a narrowing spiral. y is 88 - t * t / 80, so the sparkle speeds up and reaches 8 at t =
// 80, where the next call destroys it. The radius loses one on each odd frame and shrinks from 48
// to 8 on the way.
static void SpriteCB_PreEvoSparkleSet1(Sprite *sprite)
{
    if (sprite->y <= 8)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->y = (s16)(88 - sprite->sTimer * sprite->sTimer / 80);
    // Dividing the vertical part by 4 flattens the circle, so it looks like a ring seen from the
    // side.
    sprite->y2 = (s16)(Sin((u8)sprite->sAngle, sprite->sRadius) / 4);
    sprite->x2 = Cos((u8)sprite->sAngle, sprite->sRadius);
    sprite->sAngle = (s16)((sprite->sAngle + 4) & 0xFF);
    if (sprite->sTimer & 1)
        sprite->sRadius--;
    sprite->sTimer++;
    // The lower half of the ring is the near side: subpriority 1 draws it in front, 20 puts the
    // far side behind.
    sprite->subpriority = sprite->y2 > 0 ? 1 : 20;
    s32 matrixNum = sprite->sRadius / 4 + FIRST_SPARKLE_MATRIX;
    // The size follows the radius. The starting radius of 48 gives 48 / 4 + 20 = 32, one past the
    // last matrix, so it is capped at 31; a radius of 8 gives 22.
    SetSparkleMatrix(sprite, matrixNum > LAST_SPARKLE_MATRIX ? LAST_SPARKLE_MATRIX : matrixNum);
}

static void CreatePreEvoSparkleSet1(u8 angle)
{
    Sprite *sprite = CreateSparkle(120, 88);
    if (sprite == nullptr)
        return;
    sprite->sRadius = 48;
    sprite->sAngle = angle;
    sprite->sTimer = 0;
    SetSparkleMatrix(sprite, LAST_SPARKLE_MATRIX);
    sprite->callback = SpriteCB_PreEvoSparkleSet1;
}

// Falls from y 8 by t * t / 5 and reaches 88 at t = 20. The angle stays fixed, while the radius
// swells from 8 to 48 at t = 16 and then starts to narrow.
static void SpriteCB_PreEvoSparkleSet2(Sprite *sprite)
{
    if (sprite->y >= 88)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->y = (s16)(8 + sprite->sTimer * sprite->sTimer / 5);
    sprite->y2 = (s16)(Sin((u8)sprite->sAngle, sprite->sRadius) / 4);
    sprite->x2 = Cos((u8)sprite->sAngle, sprite->sRadius);
    sprite->sRadius = (s16)(8 + Sin((sprite->sTimer * 4) & 0xFF, 40));
    sprite->sTimer++;
}

static void CreatePreEvoSparkleSet2(u8 angle)
{
    Sprite *sprite = CreateSparkle(120, 8);
    if (sprite == nullptr)
        return;
    sprite->sRadius = 8;
    sprite->sAngle = angle;
    sprite->sTimer = 0;
    SetSparkleMatrix(sprite, 25);
    sprite->subpriority = 1;
    sprite->callback = SpriteCB_PreEvoSparkleSet2;
}

// Closes in on its centre while turning, losing sSpeed from the radius on each frame, and goes at
// a radius of 8 or less. From 120 that takes 28 frames at speed 4 and 14 at speed 8.
static void SpriteCB_PostEvoSparkleSet1(Sprite *sprite)
{
    if (sprite->sRadius <= 8)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->y2 = Sin((u8)sprite->sAngle, sprite->sRadius);
    sprite->x2 = Cos((u8)sprite->sAngle, sprite->sRadius);
    sprite->sRadius = (s16)(sprite->sRadius - sprite->sSpeed);
    sprite->sAngle = (s16)((sprite->sAngle + 4) & 0xFF);
}

static void CreatePostEvoSparkleSet1(u8 angle, u8 speed)
{
    Sprite *sprite = CreateSparkle(120, 56);
    if (sprite == nullptr)
        return;
    sprite->sSpeed = speed;
    sprite->sRadius = 120;
    sprite->sAngle = angle;
    sprite->sTimer = 0;
    SetSparkleMatrix(sprite, LAST_SPARKLE_MATRIX);
    sprite->subpriority = 1;
    sprite->callback = SpriteCB_PostEvoSparkleSet1;
}

// Flies along an arc: the angle grows by one per frame from 0 to 128, half a turn, so the sparkle
// rises by up to its radius and comes down again. Meanwhile y sinks one pixel every four frames
// and x drifts by a third of sSpeed per frame.
static void SpriteCB_PostEvoSparkleSet2(Sprite *sprite)
{
    if (!(sprite->sTimer & 3))
        sprite->y++;
    if (sprite->sAngle >= 128)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->y2 = (s16)-Sin((u8)sprite->sAngle, sprite->sRadius);
    sprite->x = (s16)(120 + sprite->sSpeed * sprite->sTimer / 3);
    sprite->sAngle++;
    // Shrinks along the flight: angle 64 gives 31 - 6 = 25, and angle 128 gives 31 - 12 = 19,
    // which is raised to matrix 20.
    s32 matrixNum = LAST_SPARKLE_MATRIX - sprite->sAngle * 12 / 128;
    SetSparkleMatrix(sprite, matrixNum < FIRST_SPARKLE_MATRIX ? FIRST_SPARKLE_MATRIX : matrixNum);
    // The rise is drawn behind and the fall in front.
    if (sprite->sAngle > 64)
    {
        sprite->subpriority = 1;
    }
    else
    {
        sprite->invisible = FALSE;
        sprite->subpriority = 20;
    }
    sprite->sTimer++;
}

static void CreatePostEvoSparkleSet2(u8 unused)
{
    (void)unused;
    Sprite *sprite = CreateSparkle(120, 56);
    if (sprite == nullptr)
        return;
    // Gives a sideways speed from -3 to 3; the line below gives an arc height from 48 to 111.
    sprite->sSpeed = (s16)(3 - (Random() % 7));
    sprite->sRadius = (s16)(48 + (Random() & 0x3F));
    sprite->subpriority = 20;
    sprite->sTimer = 0;
    SetSparkleMatrix(sprite, LAST_SPARKLE_MATRIX);
    sprite->callback = SpriteCB_PostEvoSparkleSet2;
}

// --- Sparkle waves ---

static s16 *TaskData(u8 taskId)
{
    return gTasks[taskId].data;
}

// Keeps the wave's task alive while the last sparkles finish, so a caller that watches the task
// does not go on too soon.
static void Task_SpiralUpward_CountDown(u8 taskId)
{
    if (TaskData(taskId)[tEvoFrames] != 0)
        TaskData(taskId)[tEvoFrames]--;
    else
        DestroyTask(taskId);
}

static void Task_SpiralUpward(u8 taskId)
{
    s16 *data = TaskData(taskId);
    if (data[tEvoFrames] < 64)
    {
        // Spawns on every eighth of the 64 frames, eight groups of four. Within a group the angles
        // are a quarter turn apart, and each group starts 16 further on: frame 8 gives 16, 80, 144
        // and 208.
        if (!(data[tEvoFrames] & 7))
            for (int i = 0; i < 4; i++)
                CreatePreEvoSparkleSet1((u8)(((data[tEvoFrames] & 0x78) * 2 + 64 * i) & 0xFF));
        data[tEvoFrames]++;
    }
    else
    {
        // The last group appears on frame 56 and lives for about 81 frames, so 96 more frames
        // cover it.
        data[tEvoFrames] = 96;
        gTasks[taskId].func = Task_SpiralUpward_CountDown;
    }
}

static void Task_SpiralUpward_Init(u8 taskId)
{
    u16 palNum = (u16)TaskData(taskId)[1];
    SetEvoSparklesMatrices();
    TaskData(taskId)[tEvoFrames] = 0;
    // The mask 3 << palNum fades two neighbouring palettes to white, palNum and the one after it.
    // From 31 up there is no pair left in the 32 bits, so the mask is 0.
    BeginNormalPaletteFade(palNum < 31 ? 3u << palNum : 0, 10, 0, 16, RGB_WHITE);
    gTasks[taskId].func = Task_SpiralUpward;
    PlaySE(SE_EVO_SPIRAL);
}

u8 EvolutionSparkles_SpiralUpward(u16 palNum)
{
    u8 taskId = CreateTask(Task_SpiralUpward_Init, 0);
    // The init function reads data[1] when the task first runs, so the palette number is stored
    // right after creation.
    if (taskId != TASK_NONE)
        TaskData(taskId)[1] = (s16)palNum;
    return taskId;
}

static void Task_ArcDown(u8 taskId)
{
    s16 *data = TaskData(taskId);
    if (data[tEvoFrames] < 96)
    {
        // Six frames with nine sparkles each, at angles 0 to 128 in steps of 16: half a ring, 54
        // sparkles in all.
        if (data[tEvoFrames] <= 5)
            for (int i = 0; i < 9; i++)
                CreatePreEvoSparkleSet2((u8)(i * 16));
        data[tEvoFrames]++;
    }
    else
    {
        DestroyTask(taskId);
    }
}

static void Task_ArcDown_Init(u8 taskId)
{
    SetEvoSparklesMatrices();
    TaskData(taskId)[tEvoFrames] = 0;
    gTasks[taskId].func = Task_ArcDown;
    PlaySE(SE_EVO_ARC);
}

u8 EvolutionSparkles_ArcDown(void)
{
    return CreateTask(Task_ArcDown_Init, 0);
}

static void Task_CircleInward(u8 taskId)
{
    s16 *data = TaskData(taskId);
    if (data[tEvoFrames] < 48)
    {
        // Two full rings of 16 sparkles. The second starts on frame 32 at double speed and closes
        // in 14 frames, which fits within the task's 48.
        if (data[tEvoFrames] == 0)
            for (int i = 0; i < 16; i++)
                CreatePostEvoSparkleSet1((u8)(i * 16), 4);
        if (data[tEvoFrames] == 32)
            for (int i = 0; i < 16; i++)
                CreatePostEvoSparkleSet1((u8)(i * 16), 8);
        data[tEvoFrames]++;
    }
    else
    {
        DestroyTask(taskId);
    }
}

static void Task_CircleInward_Init(u8 taskId)
{
    SetEvoSparklesMatrices();
    TaskData(taskId)[tEvoFrames] = 0;
    gTasks[taskId].func = Task_CircleInward;
    PlaySE(SE_EVO_CIRCLE);
}

u8 EvolutionSparkles_CircleInward(void)
{
    return CreateTask(Task_CircleInward_Init, 0);
}

// Bits 0 to 15 stand for background palettes and 16 to 31 for sprite palettes. The fade to white
// leaves out sprite palettes 1 and 2, while the fade back covers all sprite palettes. The trade
// masks also leave out background palettes 2 to 4.
#define SPRAY_FADE_OUT 0xFFF90F1C
#define SPRAY_FADE_IN 0xFFFF0F1C
#define SPRAY_TRADE_FADE_OUT 0xFFF90F00
#define SPRAY_TRADE_FADE_IN 0xFFFF0F00

// Spawns eight sparkles at once, then one per frame up to frame 49. Frame 32 begins the fade back
// from white instead of spawning.
static void SprayWaveStep(u8 taskId, u32 fadeInMask)
{
    s16 *data = TaskData(taskId);
    if (data[tEvoFrames] < 128)
    {
        if (data[tEvoFrames] == 0)
        {
            for (int i = 0; i < 8; i++)
                CreatePostEvoSparkleSet2((u8)i);
        }
        else if (data[tEvoFrames] == 32)
        {
            BeginNormalPaletteFade(fadeInMask, 16, 16, 0, RGB_WHITE);
        }
        else if (data[tEvoFrames] < 50)
        {
            CreatePostEvoSparkleSet2((u8)data[tEvoFrames]);
        }
        data[tEvoFrames]++;
    }
    else if (!gPaletteFade.active)
    {
        DestroyTask(taskId);
    }
}

static void Task_SprayAndFlash(u8 taskId)
{
    SprayWaveStep(taskId, SPRAY_FADE_IN);
}

static void Task_SprayAndFlash_Trade(u8 taskId)
{
    SprayWaveStep(taskId, SPRAY_TRADE_FADE_IN);
}

static void SprayWaveInit(u8 taskId, u32 fadeOutMask, TaskFunc next)
{
    SetEvoSparklesMatrices();
    TaskData(taskId)[tEvoFrames] = 0;
    // Despite its name, this call pauses the background's colour task and blackens its palette.
    // Without the pause that task could load new colours in the middle of the fade.
    IsMovingBackgroundTaskRunning();
    // Copies background palettes 2 to 4 to the visible buffer, so they show their unfaded colours
    // when the fade begins.
    CpuCopy16(&gPlttBufferUnfaded[32], &gPlttBufferFaded[32], 48 * sizeof(u16));
    BeginNormalPaletteFade(fadeOutMask, 0, 0, 16, RGB_WHITE);
    gTasks[taskId].func = next;
    PlaySE(SE_EVO_SPRAY);
}

static void Task_SprayAndFlash_Init(u8 taskId)
{
    SprayWaveInit(taskId, SPRAY_FADE_OUT, Task_SprayAndFlash);
}

static void Task_SprayAndFlash_Trade_Init(u8 taskId)
{
    SprayWaveInit(taskId, SPRAY_TRADE_FADE_OUT, Task_SprayAndFlash_Trade);
}

u8 EvolutionSparkles_SprayAndFlash(u16 species)
{
    u8 taskId = CreateTask(Task_SprayAndFlash_Init, 0);
    if (taskId != TASK_NONE)
        TaskData(taskId)[2] = (s16)species;
    return taskId;
}

u8 EvolutionSparkles_SprayAndFlash_Trade(u16 species)
{
    u8 taskId = CreateTask(Task_SprayAndFlash_Trade_Init, 0);
    if (taskId != TASK_NONE)
        TaskData(taskId)[2] = (s16)species;
    return taskId;
}

// --- Picture cycling ---

#define CYCLE_LAST_STEP 128
#define SCALE_FULL 256
#define SCALE_SMALLEST 16

// A sprite matrix holds the inverse of the size, with 256 meaning 1. Scale 256 gives 65536 / 256 =
// 256, full size; scale 16 gives 4096, one sixteenth. The phases keep both scales between 16 and
// 256, so the division never meets zero.
static void SetCycleMatrices(const s16 *data)
{
    u16 pre = (u16)(65536 / data[tEvoPreScale]);
    u16 post = (u16)(65536 / data[tEvoPostScale]);
    SetOamMatrix(PRE_EVO_MATRIX, pre, 0, 0, pre);
    SetOamMatrix(POST_EVO_MATRIX, post, 0, 0, post);
}

// Returns both sprites to plain drawing without a matrix and leaves just one of them visible, then
// ends the task.
static void EndCycle(u8 taskId, bool showPost)
{
    s16 *data = TaskData(taskId);
    Sprite *pre = BoundedSprite((u16)data[tEvoPreSprite]);
    Sprite *post = BoundedSprite((u16)data[tEvoPostSprite]);
    for (Sprite *sprite : {pre, post})
    {
        sprite->oam.affineMode = OAM_AFFINE_OFF;
        sprite->oam.matrixNum = 0;
    }
    pre->invisible = showPost;
    post->invisible = !showPost;
    DestroyTask(taskId);
}

static void PreEvoInvisible_PostEvoVisible_KillTask(u8 taskId)
{
    EndCycle(taskId, true);
}

static void PreEvoVisible_PostEvoInvisible_KillTask(u8 taskId)
{
    EndCycle(taskId, false);
}

static void Task_CycleEvoSprites_Phase(u8 taskId);

static void Task_CycleEvoSprites_Choose(u8 taskId)
{
    s16 *data = TaskData(taskId);
    // A stop request ends with the first creature showing. Running to the last step ends with the
    // second.
    if (data[tEvoStop])
    {
        PreEvoVisible_PostEvoInvisible_KillTask(taskId);
        return;
    }
    if (data[tEvoStep] == CYCLE_LAST_STEP)
    {
        PreEvoInvisible_PostEvoVisible_KillTask(taskId);
        return;
    }
    // Each phase swaps the roles and runs faster. The step starts from 8, so the phases use 10, 12
    // and so on up to 128, which makes 60 phases.
    data[tEvoStep] += 2;
    // The direction starts at 0 and flips before the first phase, so that phase grows the second
    // sprite, which was set up at the smallest scale.
    data[tEvoDirection] ^= 1;
    gTasks[taskId].func = Task_CycleEvoSprites_Phase;
}

static void Task_CycleEvoSprites_Phase(u8 taskId)
{
    s16 *data = TaskData(taskId);
    if (data[tEvoStop])
    {
        // The sprites are put back on the task's next run, not in this one.
        gTasks[taskId].func = PreEvoVisible_PostEvoInvisible_KillTask;
        return;
    }
    s16 step = data[tEvoStep];
    // References into the task data, so the new scales are kept for the next frame. Direction 0
    // grows the first sprite, 1 the second.
    s16 &grow = data[tEvoDirection] == 0 ? data[tEvoPreScale] : data[tEvoPostScale];
    s16 &shrink = data[tEvoDirection] == 0 ? data[tEvoPostScale] : data[tEvoPreScale];
    bool grown = false, shrunk = false;
    // Both scales stop exactly at their limits. In the first phase, with step 10, one goes from 16
    // to 256 and the other from 256 to 16 in 24 frames; with step 128 it takes two. The next phase
    // relies on starting from these end values.
    if (grow + step < SCALE_FULL)
    {
        grow = (s16)(grow + step);
    }
    else
    {
        grow = SCALE_FULL;
        grown = true;
    }
    if (shrink > step + SCALE_SMALLEST)
    {
        shrink = (s16)(shrink - step);
    }
    else
    {
        shrink = SCALE_SMALLEST;
        shrunk = true;
    }
    SetCycleMatrices(data);
    if (grown && shrunk)
        gTasks[taskId].func = Task_CycleEvoSprites_Choose;
}

static void Task_CycleEvoSprites_Init(u8 taskId)
{
    TaskData(taskId)[tEvoDirection] = 0;
    TaskData(taskId)[tEvoStep] = 8;
    gTasks[taskId].func = Task_CycleEvoSprites_Choose;
}

u8 CycleEvolutionCritterSprite(u8 preEvoSpriteId, u8 postEvoSpriteId)
{
    u8 taskId = CreateTask(Task_CycleEvoSprites_Init, 0);
    // With no free task the sprites are left untouched.
    if (taskId == TASK_NONE)
        return TASK_NONE;
    s16 *data = TaskData(taskId);
    data[tEvoPreSprite] = preEvoSpriteId;
    data[tEvoPostSprite] = postEvoSpriteId;
    data[tEvoPreScale] = SCALE_FULL;
    data[tEvoPostScale] = SCALE_SMALLEST;
    data[tEvoStop] = FALSE;
    // Same values that SetCycleMatrices gives for the starting scales, written now because the
    // first phase runs only some frames later.
    SetOamMatrix(PRE_EVO_MATRIX, SCALE_FULL, 0, 0, SCALE_FULL);
    SetOamMatrix(POST_EVO_MATRIX, 65536 / SCALE_SMALLEST, 0, 0, 65536 / SCALE_SMALLEST);

    const u8 ids[2] = {preEvoSpriteId, postEvoSpriteId};
    for (int i = 0; i < 2; i++)
    {
        Sprite *sprite = BoundedSprite(ids[i]);
        sprite->callback = SpriteCallbackDummy_CritterSprites;
        sprite->oam.affineMode = OAM_AFFINE_NORMAL;
        sprite->oam.matrixNum = i == 0 ? PRE_EVO_MATRIX : POST_EVO_MATRIX;
        sprite->invisible = FALSE;
        u16 first = OBJ_PLTT_OFFSET + sprite->oam.paletteNum * 16;
        for (int c = 0; c < 16; c++)
            gPlttBufferFaded[first + c] = RGB_WHITE;
    }
    return taskId;
}

// --- Moving background ---

void InitMovingBgPalette(u16 *palettes)
{
    for (int i = 0; i < EVO_BG_PALETTES; i++)
        for (int j = 0; j < 16; j++)
            palettes[i * 16 + j] = sBgAnim_Pal[sBgAnim_PalIndexes[i][j]];
}

void StartBgAnimation(bool8 isLink)
{
    // Both tasks must fit. This test and the allocation come first, so a refusal leaves the screen
    // as it was.
    if (GetTaskCount() + 2 > NUM_TASKS)
        return;
    u16 *palettes = (u16 *)AllocZeroed(EVO_BG_PALETTES * 16 * sizeof(u16));
    if (palettes == nullptr)
        return;
    sBgAnimPal = palettes;
    InitMovingBgPalette(sBgAnimPal);

    LoadPalette(sBlackPalette, BG_ANIM_PALETTE_COLOUR, PLTT_SIZE_4BPP);
    LZ77UnCompVram(sMovingBackgroundTiles, gPcVram + BG_CHAR_BLOCK_SIZE * GetBgAttribute(1, BG_ATTR_CHARBASEINDEX));
    CopyToBgTilemapBuffer(1, sMovingBackgroundMap1, 0, 0);
    if (!isLink)
    {
        CopyToBgTilemapBuffer(2, sMovingBackgroundMap2, 0, 0);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(2);
        // Blends background 1 over background 2, and 0x808 gives each of them half weight. The
        // link branch uses 0x842 to blend with background 3 instead.
        SetGpuReg(REG_OFFSET_BLDCNT, 0x442);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x808);
        // Shows backgrounds 0, 1 and 2 and the sprites. The link branch's 0x1B40 shows 3 in place
        // of 2.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1740);
        SetBgAttribute(1, BG_ATTR_PRIORITY, 2);
        SetBgAttribute(2, BG_ATTR_PRIORITY, 2);
        ShowBg(1);
        ShowBg(2);
    }
    else
    {
        CopyToBgTilemapBuffer(3, sMovingBackgroundMap2, 0, 0);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(3);
        SetGpuReg(REG_OFFSET_BLDCNT, 0x842);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x808);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1B40);
    }
    CreateTask(Task_UpdateBgPalette, 5);
    u8 taskId = CreateTask(Task_AnimateBg, 7);
    // Tells the scroll task which second layer to move: 3 for a link, 2 otherwise.
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[tIsLink] = isLink;
}

// Plays the control rows in turn. A row holds the first palette, the number at which the run
// stops, the count of runs and the delay. The stop number itself is not loaded: a row from 4 to 7
// shows palettes 4, 5 and 6.
void Task_UpdateBgPalette(u8 taskId)
{
    s16 *data = TaskData(taskId);
    if (data[tPaused])
        return;
    if (data[tStartDelay]++ < 20)
        return;
    if ((u16)data[tControlRow] >= EVO_BG_CONTROL_ROWS)
    {
        DestroyTask(taskId);
        return;
    }
    // tDelay is compared before it is raised and restarts from 0 after a load, so a delay of 3
    // loads a palette on every fifth frame.
    if (data[tDelay]++ > sBgAnim_PaletteControl[data[tControlRow]][3])
    {
        const u8 *row = sBgAnim_PaletteControl[data[tControlRow]];
        // The end of a run loads nothing and leaves tDelay alone, so the next run's first palette
        // comes one frame later.
        if (data[tPalNum] == row[1])
        {
            data[tRepeats]++;
            if (data[tRepeats] == row[2])
            {
                data[tControlRow]++;
                data[tRepeats] = 0;
            }
            // tControlRow may just have moved past the last row, so it is checked before it is
            // used as an index again.
            if ((u16)data[tControlRow] < EVO_BG_CONTROL_ROWS)
                data[tPalNum] = sBgAnim_PaletteControl[data[tControlRow]][0];
        }
        else
        {
            // A palette number past the 50 changes nothing.
            if ((u16)data[tPalNum] < EVO_BG_PALETTES && sBgAnimPal != nullptr)
                LoadPalette(&sBgAnimPal[data[tPalNum] * 16], BG_ANIM_PALETTE_COLOUR, PLTT_SIZE_4BPP);
            data[tDelay] = 0;
            data[tPalNum]++;
        }
    }
    if (data[tControlRow] == EVO_BG_CONTROL_ROWS)
        DestroyTask(taskId);
}

void Task_AnimateBg(u8 taskId)
{
    s16 *data = TaskData(taskId);
    // The colour task decides how long the animation lasts. Once it is gone, this sets fixed
    // offsets, with the second layer moved 256 pixels sideways, and ends.
    if (!FuncIsActiveTask(Task_UpdateBgPalette))
    {
        if (data[tIsLink])
        {
            gBattle_BG3_X = 256;
            gBattle_BG3_Y = 0;
        }
        else
        {
            gBattle_BG2_X = 256;
            gBattle_BG2_Y = 0;
        }
        gBattle_BG1_X = 0;
        gBattle_BG1_Y = 0;
        DestroyTask(taskId);
        return;
    }
    data[tAngle1] = (s16)((data[tAngle1] + 5) & 0xFF);
    // The second layer stays half a turn behind, so the two circle on opposite sides of (8, 16)
    // with radius 4. At angle 0, background 1 is at (12, 16) and the other at (4, 16). A turn
    // takes about 51 frames.
    data[tAngle2] = (s16)((data[tAngle1] + 128) & 0xFF);
    gBattle_BG1_X = (u16)(Cos(data[tAngle1], 4) + 8);
    gBattle_BG1_Y = (u16)(Sin(data[tAngle1], 4) + 16);
    u16 x = (u16)(Cos(data[tAngle2], 4) + 8);
    u16 y = (u16)(Sin(data[tAngle2], 4) + 16);
    if (data[tIsLink])
    {
        gBattle_BG3_X = x;
        gBattle_BG3_Y = y;
    }
    else
    {
        gBattle_BG2_X = x;
        gBattle_BG2_Y = y;
    }
}

// Returns nothing: it pauses the colour task if there is one and blackens palette 10 either way.
// The paused task still exists, so Task_AnimateBg goes on scrolling.
void IsMovingBackgroundTaskRunning(void)
{
    u8 taskId = FindTaskIdByFunc(Task_UpdateBgPalette);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[tPaused] = TRUE;
    FillPalette(RGB_BLACK, BG_ANIM_PALETTE_COLOUR, PLTT_SIZE_4BPP);
}

// Destroying the scroll task here skips its own closing step, so RestoreBgAfterAnim has to reset
// the offsets.
void StopBgAnimation(void)
{
    u8 taskId = FindTaskIdByFunc(Task_UpdateBgPalette);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
    taskId = FindTaskIdByFunc(Task_AnimateBg);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
    FillPalette(RGB_BLACK, BG_ANIM_PALETTE_COLOUR, PLTT_SIZE_4BPP);
    RestoreBgAfterAnim();
}

void RestoreBgAfterAnim(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    gBattle_BG2_X = 0;
    SetBgAttribute(1, BG_ATTR_PRIORITY, GetBattleBgTemplateData(1, BATTLE_BG_FIELD_PRIORITY));
    SetBgAttribute(2, BG_ATTR_PRIORITY, GetBattleBgTemplateData(2, BATTLE_BG_FIELD_PRIORITY));
    // Shows backgrounds 0 and 3 and the sprites; 1 and 2 are switched off.
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1940);
    Free(sBgAnimPal);
    // Task_UpdateBgPalette tests this pointer for null before it loads a palette.
    sBgAnimPal = nullptr;
}

// Starts only the scrolling. If Task_UpdateBgPalette is not active, the new task sets the final
// offsets on its first run and ends.
void CreateBgAnimTask(bool8 isLink)
{
    u8 taskId = CreateTask(Task_AnimateBg, 7);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[tIsLink] = isLink;
}
