// Status animations: the launcher of a battler's condition script with its
// polling task, the stat-change pattern that scrolls through a battler's
// outline, and the frozen battler's glinting ice cube.
#include "battle_anim/battle_anim_status_effects.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "critter/critter.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// --- Game data ---

PC_ASSET_DATA(u32, gBattleStatMask1_Tilemap, STAT_MASK_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask2_Tilemap, STAT_MASK_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask_Gfx, STAT_MASK_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask1_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask2_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask3_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask4_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask5_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask6_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask7_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleStatMask8_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_DATA(Subsprite, sFrozenIceCubeSubsprites, ICE_CUBE_SUBSPRITES);
PC_ASSET_DATA(u8, sFrozenIceCubeSubspriteCount, 1);

// --- Launching ---

#define tBattler data[0]

// Also used by LaunchStatusAnimation alone. The polling task is a plain task, so it is ended with
// DestroyTask and not with DestroyAnimVisualTask.
#define STATUS_ANIM_TASK_PRIORITY 10

// Drives the running script once per run through gAnimScriptCallback and waits for
// gAnimScriptActive to drop. Only then is the battler's statusAnimActive cleared, so code waiting
// on that flag sees the whole animation finish.
static void Task_DoStatusAnimation(u8 taskId)
{
    // The callback goes first because it may be the call that ends the script. The test below then
    // notices the end in the same run instead of one run later.
    if (gAnimScriptCallback != nullptr)
        gAnimScriptCallback();
    if (gAnimScriptActive)
        return;
    u8 battler = (u8)gTasks[taskId].tBattler;
    if (gBattleSpritesDataPtr != nullptr && battler < MAX_BATTLERS_COUNT)
        gBattleSpritesDataPtr->healthBoxesData[battler].statusAnimActive = FALSE;
    DestroyTask(taskId);
}

// An id without a script (9 and up) launches an empty script: the polling
// task's first run ends it and clears statusAnimActive.
void LaunchStatusAnimation(u8 battler, u8 statusAnimId)
{
    // Attacker and target are the same battler here, so a script command aimed at either one lands
    // on the battler with the condition.
    gBattleAnimAttacker = battler;
    gBattleAnimTarget = battler;
    LaunchBattleAnimation(gBattleAnims_StatusConditions, statusAnimId, FALSE);
    u8 taskId = CreateTask(Task_DoStatusAnimation, STATUS_ANIM_TASK_PRIORITY);
    if (taskId != TASK_NONE)
        gTasks[taskId].tBattler = battler;
}

#undef tBattler

// --- Stat changes ---

struct AnimStatsChangeData
{
    u8 battler1;
    u8 battler2;
    // 1 after Step1 has lowered the partner's priority number. Step3 raises the number again only
    // when this is set, so the two changes stay paired.
    u8 higherPriority;
    // Snapshot of the first eight gBattleAnimArgs words, indexed by the SD_ constants.
    s16 data[8];
    u16 species;
    u8 taskId;   // the task the record belongs to
};

// The single record, null while no pattern has been started. Step3 frees it at its normal end; a
// record left by a task that died early is freed by the next InitStatsChangeAnimation.
static AnimStatsChangeData *sAnimStatsChangeData;

// The first four values each open a group of seven consecutive arguments: 15-21, 22-28, 39-45 and
// 46-52. The four MULTI values, 55-58, stand alone and use the shared colour.
#define STAT_ARG_RISE 15
#define STAT_ARG_FALL 22
#define STAT_ARG_SHARP_RISE 39
#define STAT_ARG_SHARP_FALL 46
#define STAT_ARG_MULTI_RISE 55
#define STAT_ARG_MULTI_SHARP_RISE 56
#define STAT_ARG_MULTI_FALL 57
#define STAT_ARG_MULTI_SHARP_FALL 58
#define STAT_ARGS_PER_GROUP 7
#define STAT_COLOUR_ALL 0xFF

// Translates animArg into the argument words InitStatsChangeAnimation reads. Argument 24 lies in
// the group from 22, so fall is 1, sharp is 0 and the colour is kColours[2], which is 3;
// PatternPalette turns that into gBattleStatMask4_Pal.
void AnimTask_StatsChange(u8 taskId)
{
    static const u8 kColours[STAT_ARGS_PER_GROUP] = {0, 1, 3, 5, 6, 2, 4};
    static const struct
    {
        u8 first;
        bool8 fall, sharp;
    } kGroups[] = {{STAT_ARG_RISE, FALSE, FALSE},
                   {STAT_ARG_FALL, TRUE, FALSE},
                   {STAT_ARG_SHARP_RISE, FALSE, TRUE},
                   {STAT_ARG_SHARP_FALL, TRUE, TRUE}};
    u16 arg = gBattleSpritesDataPtr != nullptr ? gBattleSpritesDataPtr->animationData->animArg : 0;
    // A fall of -1 marks an argument that matched nothing. Colour 0xFF has no case in
    // PatternPalette and so takes its default palette, which is what the MULTI arguments rely on.
    s16 fall = -1, sharp = 0, colour = STAT_COLOUR_ALL;
    for (const auto &g : kGroups)
    {
        if (arg >= g.first && arg < g.first + STAT_ARGS_PER_GROUP)
        {
            fall = g.fall;
            sharp = g.sharp;
            colour = kColours[arg - g.first];
        }
    }
    if (arg >= STAT_ARG_MULTI_RISE && arg <= STAT_ARG_MULTI_SHARP_FALL)
    {
        // 57 and 58 fall while 55 and 56 rise; 56 and 58 are the sharp ones of each pair.
        fall = arg >= STAT_ARG_MULTI_FALL;
        sharp = arg == STAT_ARG_MULTI_SHARP_RISE || arg == STAT_ARG_MULTI_SHARP_FALL;
    }
    if (fall < 0)
    {
        // The visual task must still be ended here, or a script waiting for its tasks would not
        // get past it.
        DestroyAnimVisualTask(taskId);
        return;
    }
    // The order has to match the SD_ indices. The two zeros choose the attacker rather than the
    // target, and no partner.
    gBattleAnimArgs[0] = fall;
    gBattleAnimArgs[1] = colour;
    gBattleAnimArgs[2] = 0;
    gBattleAnimArgs[3] = 0;
    gBattleAnimArgs[4] = sharp;
    InitStatsChangeAnimation(taskId);
}

// Indices into the record's data, in the same order as the gBattleAnimArgs words copied there.
#define SD_FALL 0
#define SD_COLOUR 1
#define SD_ON_TARGET 2
#define SD_WITH_PARTNER 3
#define SD_SHARP 4

#define tCopy1 data[0]
#define tCopy2 data[1]
#define tSpeed data[2]
#define tPeak data[3]
#define tHold data[4]
#define tPhase data[5]
#define tFrames data[6]
#define tEva data[7]
#define tWithPartner data[8]

static void StatsChangeAnimation_Step1(u8 taskId);
static void StatsChangeAnimation_Step2(u8 taskId);
static void StatsChangeAnimation_Step3(u8 taskId);

// The record alone does not prove that a pattern is running. Its task slot may be inactive or
// taken over by another task, so the function pointer must also be one of the three steps.
static bool8 StatsChangeRunning(void)
{
    if (sAnimStatsChangeData == nullptr)
        return FALSE;
    // The remainder keeps the index inside gTasks whatever the record holds.
    const Task &owner = gTasks[sAnimStatsChangeData->taskId % NUM_TASKS];
    return owner.isActive && (owner.func == StatsChangeAnimation_Step1 || owner.func == StatsChangeAnimation_Step2 ||
                              owner.func == StatsChangeAnimation_Step3);
}

void InitStatsChangeAnimation(u8 taskId)
{
    // There is one record: a second pattern while one runs is not shown.
    // A record whose task is gone (an animation cut short) is dropped.
    if (StatsChangeRunning())
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Free(sAnimStatsChangeData);
    sAnimStatsChangeData = static_cast<AnimStatsChangeData *>(AllocZeroed(sizeof(AnimStatsChangeData)));
    if (sAnimStatsChangeData == nullptr)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // The argument words are global and shared with other animation tasks, while Step1 and Step2
    // read them in later runs, so they are copied now.
    for (u32 i = 0; i < 8; i++)
        sAnimStatsChangeData->data[i] = gBattleAnimArgs[i];
    sAnimStatsChangeData->taskId = taskId;
    gTasks[taskId].func = StatsChangeAnimation_Step1;
}

// MAX_SPRITES stands for "no sprite"; callers compare against it before indexing gSprites.
static u8 SpriteIdOf(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? gBattlerSpriteIds[battler] : MAX_SPRITES;
}

// Looks the species up in the party of the battler's side. An out-of-range battler or party index
// gives 0 instead of a read past the party.
static u16 PartySpecies(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] >= PARTY_SIZE)
        return 0;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return (u16)GetCritterData3(&party[gBattlerPartyIndexes[battler]], CRITTER_FIELD_SPECIES, nullptr);
}

// First of the three steps: picks the battlers and sets up windows, blending and BG1. The graphics
// follow in Step2 on the next run, while the pattern still has no weight on screen.
static void StatsChangeAnimation_Step1(u8 taskId)
{
    AnimStatsChangeData *d = sAnimStatsChangeData;
    d->battler1 = d->data[SD_ON_TARGET] ? gBattleAnimTarget : gBattleAnimAttacker;
    // Flipping the flank bit gives the other battler of the same side.
    d->battler2 = (u8)(d->battler1 ^ BIT_FLANK);
    bool8 withPartner = d->data[SD_WITH_PARTNER] && IsBattlerSpriteVisible(d->battler2);
    gTasks[taskId].tWithPartner = withPartner;
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    // Bit 1 is BG1. It is clear in the low byte, for the area outside the windows, and set in the
    // high byte, for the sprite window. BG1 therefore shows only where the invisible sprite copies
    // cut out the battler's outline.
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3D);
    SetGpuRegBits(REG_OFFSET_DISPCNT, 0x8000);
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F42);
    // Weight 0 for BG1 and 16 for what lies behind it, so the pattern starts out invisible and
    // SetEva fades it in.
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 0);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);
    u8 position = GetBattlerPosition(d->battler1);
    u8 partnerSprite = SpriteIdOf(d->battler2);
    if (IsDoubleBattle() && !withPartner &&
        (position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT) &&
        IsBattlerSpriteVisible(d->battler2) && partnerSprite < MAX_SPRITES)
    {
        // A lower priority number is drawn further forward. With the partner's number reduced and
        // BG1 moved from 0 to 1, the layering between the partner and the pattern changes for this
        // animation; higherPriority records that it must be undone.
        gSprites[partnerSprite].oam.priority--;
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
        d->higherPriority = 1;
    }
    d->species = PartySpecies(d->battler1);
    gTasks[taskId].func = StatsChangeAnimation_Step2;
}

// Colours 0 and 1 map to masks 2 and 1, not in numeric order, and mask 5 is the default.
static const u32 *PatternPalette(s16 colour)
{
    switch (colour)
    {
    case 0:
        return gBattleStatMask2_Pal;
    case 1:
        return gBattleStatMask1_Pal;
    case 2:
        return gBattleStatMask3_Pal;
    case 3:
        return gBattleStatMask4_Pal;
    case 4:
        return gBattleStatMask6_Pal;
    case 5:
        return gBattleStatMask7_Pal;
    case 6:
        return gBattleStatMask8_Pal;
    default:
        return gBattleStatMask5_Pal;
    }
}

#define PALETTE_COLOURS 16

// Turns a failed creation into -1, a value DestroyCopy ignores.
static s16 SpriteWindowCopy(u8 battler, u16 species)
{
    u8 id = CreateInvisibleSpriteCopy(battler, SpriteIdOf(battler), species);
    return id < MAX_SPRITES ? id : -1;
}

// Creates the outline copies, loads the tilemap, tiles and palette into BG1, and stores the timing
// for Step3. Every task word Step3 uses apart from tWithPartner's choice is filled here.
static void StatsChangeAnimation_Step2(u8 taskId)
{
    AnimStatsChangeData *d = sAnimStatsChangeData;
    Task *task = &gTasks[taskId];
    bool8 fall = d->data[SD_FALL] != 0;
    task->tCopy1 = SpriteWindowCopy(d->battler1, d->species);
    task->tCopy2 = task->tWithPartner ? SpriteWindowCopy(d->battler2, d->species) : -1;
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, fall ? gBattleStatMask2_Tilemap : gBattleStatMask1_Tilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gBattleStatMask_Gfx, bg.tilesOffset);
    // Bounded by the palette object, whatever its data says.
    u16 colours[PALETTE_COLOURS] = {};
    PcLZ77UnComp(PatternPalette(d->data[SD_COLOUR]), STAT_MASK_PAL_WORDS * 4, colours, sizeof(colours));
    LoadPalette(colours, (u16)(bg.paletteId * PALETTE_COLOURS), sizeof(colours));
    gBattle_BG1_X = fall ? 64 : 0;
    gBattle_BG1_Y = 0;
    // Raising a background's vertical offset moves its picture up, so +3 makes the pattern climb
    // and -3 makes it sink.
    task->tSpeed = fall ? -3 : 3;
    bool8 sharp = d->data[SD_SHARP] != 0;
    // A normal change fades in over 19 runs, holds for 20 and fades out over 19, with one more run
    // to clean up: 59 in all. A sharp one takes 25, 30, 25 and 1, which is 81.
    task->tPeak = sharp ? 13 : 10;
    task->tHold = sharp ? 30 : 20;
    task->tPhase = 0;
    task->tFrames = 0;
    task->tEva = 0;
    PlaySE12WithPanning(fall ? STAT_FALL_SONG : STAT_RISE_SONG, BattleAnimAdjustPanning2(SOUND_PAN_ATTACKER));
    task->func = StatsChangeAnimation_Step3;
}

// Packs the two weights so that they add up to 16: eva 10 gives 10 in the low byte and 6 in the
// high byte, 0x060A.
static void SetEva(s16 eva)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(eva | (16 - eva) << 8));
}

// Accepts -1 for a copy that was never made, and skips a slot that is no longer in use so it is
// not destroyed twice.
static void DestroyCopy(s16 spriteId)
{
    if (spriteId >= 0 && spriteId < MAX_SPRITES && gSprites[spriteId].inUse)
        DestroySprite(&gSprites[spriteId]);
}

// Scrolls BG1 on every run and walks through four phases: fade in, hold, fade out, clean up.
static void StatsChangeAnimation_Step3(u8 taskId)
{
    Task *task = &gTasks[taskId];
    gBattle_BG1_Y = (u16)(gBattle_BG1_Y + task->tSpeed);
    switch (task->tPhase)
    {
    case 0:
        // Post-increment lets the first run through, so the weight changes on runs 1, 3, 5 and so
        // on.
        if (task->tFrames++ % 2 != 0)
            break;
        SetEva(++task->tEva);
        if (task->tEva >= task->tPeak)
        {
            task->tFrames = 0;
            task->tPhase = 1;
        }
        break;
    case 1:
        if (++task->tFrames < task->tHold)
            break;
        task->tFrames = 0;
        task->tPhase = 2;
        break;
    case 2:
        if (task->tFrames++ % 2 != 0)
            break;
        SetEva(--task->tEva);
        if (task->tEva > 0)
            break;
        // The weight has reached 0, so BG1 can be reset without a visible jump. Registers and
        // sprites follow one run later in phase 3.
        ResetBattleAnimBg(FALSE);
        task->tPhase = 3;
        break;
    case 3:
    {
        gBattle_WIN0H = 0;
        gBattle_WIN0V = 0;
        SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
        ClearGpuRegBits(REG_OFFSET_DISPCNT, 0x8000);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyCopy(task->tCopy1);
        DestroyCopy(task->tCopy2);
        // The record is still needed for the partner's priority, so this has to come before the
        // Free below.
        AnimStatsChangeData *d = sAnimStatsChangeData;
        u8 partnerSprite = SpriteIdOf(d->battler2);
        if (d->higherPriority && partnerSprite < MAX_SPRITES)
            gSprites[partnerSprite].oam.priority++;
        Free(sAnimStatsChangeData);
        // Clearing the pointer keeps StatsChangeRunning and the Free in the next launch away from
        // released memory.
        sAnimStatsChangeData = nullptr;
        DestroyAnimVisualTask(taskId);
        break;
    }
    }
}

#undef tCopy1
#undef tCopy2
#undef tSpeed
#undef tPeak
#undef tHold
#undef tPhase
#undef tFrames
#undef tEva
#undef tWithPartner

// --- The ice cube ---

static const SpriteTemplate sFrozenIceCubeSpriteTemplate = {
    TAG_ICE_CUBE,          TAG_ICE_CUBE, &gOamData_AffineNormal_ObjBlend_64x64, gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy,
};

// Filled in on launch, because its subsprite count is read from asset data.
static SubspriteTable sFrozenIceCubeSubspriteTable;

#define tFrames data[1]
#define tGlints data[2]
#define tRuns data[3]
#define tGlintFrames data[4]
#define tSprite data[15]

// Each constant counts task runs, except ICE_GLINTS, which counts colour shifts, and
// ICE_GLINT_RUNS, which counts rounds of them.
#define ICE_FADE_FRAMES 9
#define ICE_GLINT_WAIT 14
#define ICE_GLINTS 3
#define ICE_GLINT_RUNS 2
#define ICE_DESTROY_FRAME 37
#define ICE_END_FRAME 39

// Keeps both weights adding up to 16; the strongest value used, 9, gives 0x0709.
static void SetIceBlend(s16 eva)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(eva | (16 - eva) << 8));
}

// Removes the cube on run 37 and resets blending on run 39, so the blend settings outlive the
// sprite that depends on them.
static void AnimTask_FrozenIceCube_Step4(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->tFrames++;
    if (task->tFrames == ICE_DESTROY_FRAME)
    {
        u8 id = (u8)task->tSprite;
        if (id < MAX_SPRITES && gSprites[id].inUse)
        {
            // The matrix is released while the sprite still holds its number, before the sprite
            // itself goes.
            FreeSpriteOamMatrix(&gSprites[id]);
            DestroySprite(&gSprites[id]);
        }
    }
    else if (task->tFrames == ICE_END_FRAME)
    {
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
    }
}

// Fades the cube out with weights 8 down to 0 over nine runs; the tenth run hands over to Step4
// with the counter back at 0.
static void AnimTask_FrozenIceCube_Step3(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames < ICE_FADE_FRAMES)
    {
        SetIceBlend((s16)(ICE_FADE_FRAMES - 1 - task->tFrames));
        task->tFrames++;
        return;
    }
    task->tFrames = 0;
    task->func = AnimTask_FrozenIceCube_Step4;
}

// Colours 13, 14 and 15 of the cube's palette move round by one.
static void RotateGlintColours(void)
{
    u8 paletteNum = IndexOfSpritePaletteTag(TAG_ICE_CUBE);
    if (paletteNum >= MAX_SPRITE_PALETTES)
        return;
    // Only the faded buffer is changed, so the unfaded palette keeps the original order.
    u16 *colours = &gPlttBufferFaded[OBJ_PLTT_OFFSET + paletteNum * PALETTE_COLOURS];
    u16 first = colours[13];
    colours[13] = colours[14];
    colours[14] = colours[15];
    colours[15] = first;
}

// Waits 14 runs, then shifts the colours when tGlintFrames is 0, 3 and 6. Three shifts of three
// colours bring them back to their starting order, so each round of 21 runs ends as it began;
// after the second round the fade-out starts.
static void AnimTask_FrozenIceCube_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames < ICE_GLINT_WAIT)
    {
        task->tFrames++;
        return;
    }
    if (task->tGlintFrames++ % 3 != 0)
        return;
    RotateGlintColours();
    if (++task->tGlints < ICE_GLINTS)
        return;
    task->tFrames = 0;
    task->tGlints = 0;
    task->tGlintFrames = 0;
    if (++task->tRuns == ICE_GLINT_RUNS)
        task->func = AnimTask_FrozenIceCube_Step3;
}

// The counter is raised before it is used as the weight, so the fade-in runs from 1 to 9, next to
// the 8 at which Step3 begins.
static void AnimTask_FrozenIceCube_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames < ICE_FADE_FRAMES)
    {
        task->tFrames++;
        SetIceBlend(task->tFrames);
        return;
    }
    task->tFrames = 0;
    task->func = AnimTask_FrozenIceCube_Step2;
}

void AnimTask_FrozenIceCube(u8 taskId)
{
    s16 x = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) - 32);
    s16 y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) - 36);
    // Blending is set before the sprite exists, with weight 0, so the cube does not flash up at
    // full strength.
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    u8 spriteId = CreateSprite(&sFrozenIceCubeSpriteTemplate, x, y, 4);
    if (spriteId >= MAX_SPRITES)
    {
        // Without a sprite, the blend registers just set are cleared again, since no later step
        // would do it.
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite *cube = &gSprites[spriteId];
    u8 count = sFrozenIceCubeSubspriteCount[0];
    // A count larger than the array becomes 0, so the table cannot lead past the subsprites.
    sFrozenIceCubeSubspriteTable = {count <= ICE_CUBE_SUBSPRITES ? count : (u8)0, sFrozenIceCubeSubsprites};
    SetSubspriteTables(cube, SubspriteTableList(&sFrozenIceCubeSubspriteTable, 1));
    // With no tiles loaded under the tag the cube is hidden rather than drawn from unrelated
    // tiles. The task still runs its full length, so script timing stays the same.
    if (GetSpriteTileStartByTag(TAG_ICE_CUBE) == SPRITE_TAG_NONE)
        cube->invisible = TRUE;
    Task *task = &gTasks[taskId];
    task->tSprite = spriteId;
    task->tFrames = 0;
    task->tGlints = 0;
    task->tRuns = 0;
    task->tGlintFrames = 0;
    task->func = AnimTask_FrozenIceCube_Step1;
}

#undef tFrames
#undef tGlints
#undef tRuns
#undef tGlintFrames
#undef tSprite

// --- Registered for scripts ---

PC_GAME_FUNC(AnimTask_StatsChange);
PC_GAME_FUNC(AnimTask_FrozenIceCube);
