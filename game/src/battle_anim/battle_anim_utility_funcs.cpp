// The utility tasks animation scripts share: colour blends of chosen
// palettes, the hardware fade and the white flash, blended battler traces,
// a picture scrolling inside a battler's outline, the falling lines over
// the attacker, the sliding battle background, visibility and re-targeting,
// the query tasks answering in an argument word, the sine timer, the
// attacker's hit-point quarter and the backup palette buffer.
#include "battle_anim/battle_anim_utility_funcs.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_normal.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

#define PALETTE_COLOURS 16
#define PALETTE_COUNT 32
// Palette masks have 32 bits: background palettes in bits 0-15 and sprite palettes in bits 16-31.
// Sprite palette 2 is bit 18.
#define SPRITE_PALETTE_BIT(i) (1u << (16 + (i)))
#define DISPCNT_SPRITE_WINDOW 0x8000
#define WIN_ALL 0x3F3F
// Leaves BG1, bit 1, out of the low byte for the area outside the windows but keeps it in the high
// byte for the sprite window, so BG1 is confined to a battler's outline.
#define WIN_OUT_SPRITE_WINDOW 0x3F3D
#define BLDCNT_BG1_ALPHA_ALL 0x3F42
// Index of the argument word that queries answer in. The sine timer counts in the same word, and
// the sliding background and the hidden attacker watch it for their signals, so a script cannot
// use these independently at the same time.
#define ANSWER 7

// --- Colour blends ---

#define tPalLo data[0]
// Task data words are 16 bits wide, so the 32-bit palette mask is kept in two halves.
#define tPalHi data[1]
#define tDelay data[2]
#define tStartCoeff data[3]
#define tEndCoeff data[4]
#define tColour data[5]
#define tFrames data[9]
#define tCoeff data[10]

// Common start of the colour blends. The caller has already used args[0] to choose palettes;
// args[1] to args[4] are delay, first coefficient, last coefficient and colour. The first step
// runs at once, so a delay of 0 blends in the launching run.
void StartBlendAnimSpriteColor(u8 taskId, u32 selectedPalettes)
{
    Task *task = &gTasks[taskId];
    task->tPalLo = (s16)(u16)selectedPalettes;
    task->tPalHi = (s16)(u16)(selectedPalettes >> 16);
    task->tDelay = gBattleAnimArgs[1];
    task->tStartCoeff = gBattleAnimArgs[2];
    task->tEndCoeff = gBattleAnimArgs[3];
    task->tColour = gBattleAnimArgs[4];
    task->tCoeff = gBattleAnimArgs[2];
    task->tFrames = 0;
    task->func = AnimTask_BlendSpriteColor_Step2;
    AnimTask_BlendSpriteColor_Step2(taskId);
}

// Bit i of the mask selects the 16 colours starting at i * 16.
static void BlendSelected(u32 palettes, u8 coeff, u16 colour)
{
    for (u32 i = 0; i < PALETTE_COUNT; i++)
        if (palettes & (1u << i))
            BlendPalette((u16)(i * PALETTE_COLOURS), PALETTE_COLOURS, coeff, colour);
}

// Blends once every delay + 1 runs and moves the coefficient one towards the end value, up or
// down. From 0 to 2 with delay 1 it blends 0, 1 and 2 on runs 2, 4 and 6, counting the launch as
// run 1, and ends on run 6.
void AnimTask_BlendSpriteColor_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames != task->tDelay)
    {
        task->tFrames++;
        return;
    }
    task->tFrames = 0;
    // The casts to u16 stop sign extension: a low half of 0x8000 would otherwise set all the upper
    // bits too.
    u32 palettes = (u16)task->tPalLo | (u32)(u16)task->tPalHi << 16;
    BlendSelected(palettes, (u8)task->tCoeff, (u16)task->tColour);
    // Compared after blending, so the end coefficient itself is applied before the task ends, and
    // equal start and end values give exactly one blend.
    if (task->tCoeff < task->tEndCoeff)
        task->tCoeff++;
    else if (task->tCoeff > task->tEndCoeff)
        task->tCoeff--;
    else
        DestroyAnimVisualTask(taskId);
}

#undef tPalLo
#undef tPalHi
#undef tDelay
#undef tStartCoeff
#undef tEndCoeff
#undef tColour
#undef tFrames
#undef tCoeff

// The selector goes whole to UnpackSelectedBattlePalettes, and its bits 7 to 10 are passed as the
// four flags of the battler sprite mask. 0x80 sets the first flag only, 0x180 the first two.
void AnimTask_BlendBattleAnimPal(u8 taskId)
{
    s16 selector = gBattleAnimArgs[0];
    u32 palettes = UnpackSelectedBattlePalettes(selector);
    palettes |= GetBattleCritterSpritePalettesMask((selector >> 7) & 1, (selector >> 8) & 1, (selector >> 9) & 1,
                                                   (selector >> 10) & 1);
    StartBlendAnimSpriteColor(taskId, palettes);
}

// Flips the flank bit, so applying it twice returns the same battler. It does not tell whether the
// partner is present.
static u8 PartnerOf(u8 battler)
{
    return (u8)(battler ^ BIT_FLANK);
}

void AnimTask_BlendBattleAnimPalExclude(u8 taskId)
{
    // Per selector: the battler left out (or two), and the background.
    static const struct
    {
        u8 exclude1, exclude2;   // 0 attacker, 1 target, 2 attacker's partner, 3 target's partner, 4 none
        bool8 background;
    } kModes[8] = {{0, 4, TRUE}, {1, 4, TRUE}, {0, 4, FALSE}, {1, 4, FALSE},
                   {0, 1, TRUE}, {4, 4, TRUE}, {2, 4, FALSE}, {3, 4, FALSE}};
    u32 palettes = 0;
    // The cast turns a negative selector into a large one. Any selector from 8 up picks no
    // palettes, yet the blend task still runs its normal time.
    u16 mode = (u16)gBattleAnimArgs[0];
    if (mode < 8)
    {
        // The last entry matches no battler in the loop, which is how index 4 means "none". Mode 4
        // skips attacker and target and adds the background; mode 5 skips nobody.
        const u8 ids[5] = {gBattleAnimAttacker, gBattleAnimTarget, PartnerOf(gBattleAnimAttacker),
                           PartnerOf(gBattleAnimTarget), MAX_BATTLERS_COUNT};
        u8 first = ids[kModes[mode].exclude1], second = ids[kModes[mode].exclude2];
        for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
            if (battler != first && battler != second && IsBattlerSpriteVisible(battler))
                palettes |= SPRITE_PALETTE_BIT(battler);
        if (kModes[mode].background)
            palettes |= ANIM_BATTLE_BG_PALETTES_MASK;
    }
    StartBlendAnimSpriteColor(taskId, palettes);
}

// The camouflage colour of each battle terrain.
static const u16 kCamouflageColours[] = {0x0B0C, 0x09E0, 0x2F1E, 0x4800, 0x7ECB,
                                         0x7ECB, 0x2A16, 0x0D2E, 0x7FFF, 0x7FFF};

// Replaces the script's colour in args[4], the word StartBlendAnimSpriteColor reads, with the
// terrain's. It must therefore happen before that call; a terrain beyond the table keeps the
// script's colour.
void AnimTask_SetCamouflageBlend(u8 taskId)
{
    u32 palettes = UnpackSelectedBattlePalettes(gBattleAnimArgs[0]);
    if (gBattleTerrain < sizeof(kCamouflageColours) / sizeof(kCamouflageColours[0]))
        gBattleAnimArgs[4] = (s16)kCamouflageColours[gBattleTerrain];
    StartBlendAnimSpriteColor(taskId, palettes);
}

// args[0] is a sprite palette tag. If no palette is loaded under it the mask is 0: nothing changes
// colour, but the task lasts as long as it otherwise would.
void AnimTask_BlendParticle(u8 taskId)
{
    u8 paletteIndex = IndexOfSpritePaletteTag((u16)gBattleAnimArgs[0]);
    StartBlendAnimSpriteColor(taskId, paletteIndex < MAX_SPRITE_PALETTES ? SPRITE_PALETTE_BIT(paletteIndex) : 0);
}

void AnimTask_BlendNonAttackerPalettes(u8 taskId)
{
    // This script command has no selector, so its words start at args[0] and are moved up one
    // place to where StartBlendAnimSpriteColor expects them. Going from the top down keeps a word
    // from being overwritten before it is copied.
    for (int i = 4; i >= 0; i--)
        gBattleAnimArgs[i + 1] = gBattleAnimArgs[i];
    u32 palettes = 0;
    // Visibility is not checked here, unlike in AnimTask_BlendBattleAnimPalExclude.
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        if (battler != gBattleAnimAttacker)
            palettes |= SPRITE_PALETTE_BIT(battler);
    StartBlendAnimSpriteColor(taskId, palettes);
}

// Keeps the visual task alive until the fade reports that it is finished, so a script can wait for
// it.
static void AnimTask_HardwarePaletteFade_Step(u8 taskId)
{
    if (!gPaletteFade.active)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_HardwarePaletteFade(u8 taskId)
{
    BeginHardwarePaletteFade((u8)gBattleAnimArgs[0], (u8)gBattleAnimArgs[1], (u8)gBattleAnimArgs[2],
                             (u8)gBattleAnimArgs[3], (u8)gBattleAnimArgs[4]);
    gTasks[taskId].func = AnimTask_HardwarePaletteFade_Step;
}

// Writes to the faded buffer only; the unfaded one keeps the real colours to return to.
void SetPalettesToColor(u32 selectedPalettes, u16 color)
{
    for (u32 i = 0; i < PALETTE_COUNT; i++)
        if (selectedPalettes & (1u << i))
            for (u32 j = 0; j < PALETTE_COLOURS; j++)
                gPlttBufferFaded[i * PALETTE_COLOURS + j] = color;
}

// --- The flash ---

#define tWaits data[0]
// Coefficient for the next blend, counting down from 15 to 0.
#define tNextCoeff data[1]
#define tDone data[2]
#define tParity data[3]
#define tBattlerPalsLo data[4]
#define tBattlerPalsHi data[5]

#define FLASH_WAIT_RUNS 7
#define FLASH_FIRST_COEFF 15

// Holds the flash for seven runs, then blends every second run with coefficients 15 to 0. The
// sixteen blends fall on runs 8 to 38, and run 39 ends the task.
static void AnimTask_Flash_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tDone)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    if (task->tWaits < FLASH_WAIT_RUNS)
    {
        task->tWaits++;
        return;
    }
    if (task->tParity++ % 2 != 0)
        return;
    // Rebuilt from two halves, with casts that keep the sign of the low one out of the upper bits.
    u32 battlerPals = (u16)task->tBattlerPalsLo | (u32)(u16)task->tBattlerPalsHi << 16;
    BlendSelected(battlerPals, (u8)task->tNextCoeff, 0);
    BlendSelected(ANIM_BATTLE_BG_PALETTES_MASK, (u8)task->tNextCoeff, 0xFFFF);
    // Coefficient 0 has just been blended, which shows the plain colours again. The task ends on
    // the next run, after this result has been written.
    if (task->tNextCoeff == 0)
        task->tDone = TRUE;
    else
        task->tNextCoeff--;
}

// Turns battlers black and the background white at once; the step then lets both return to their
// own colours.
void AnimTask_Flash(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u32 battlerPals = GetBattleCritterSpritePalettesMask(TRUE, TRUE, TRUE, TRUE);
    SetPalettesToColor(battlerPals, 0);
    SetPalettesToColor(ANIM_BATTLE_BG_PALETTES_MASK, 0xFFFF);
    task->tBattlerPalsLo = (s16)(u16)battlerPals;
    task->tBattlerPalsHi = (s16)(u16)(battlerPals >> 16);
    task->tNextCoeff = FLASH_FIRST_COEFF;
    task->func = AnimTask_Flash_Step;
}

#undef tWaits
#undef tNextCoeff
#undef tDone
#undef tParity
#undef tBattlerPalsLo
#undef tBattlerPalsHi

// --- Blended traces ---

#define tFrames data[0]
#define tInterval data[1]
#define tLife data[2]
#define tCount data[3]
#define tSelector data[4]
#define tLiveTraces data[5]
#define tMade data[6]

// Has to equal the data index behind tLiveTraces. The sprite callback knows the counter only by
// this number, so moving the one means changing the other.
#define TRACE_LIVE_WORD 5

// Sprite callback of a trace: data[0] is the remaining life, data[1] the owning task and data[2]
// the task word that counts live traces. With a life of 3 the trace goes on its fourth run.
void AnimCritterTrace(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    u8 taskId = (u8)sprite->data[1];
    u16 word = (u16)sprite->data[2];
    // The counter is touched only if the task is active and the word lies inside its data.
    if (taskId < NUM_TASKS && gTasks[taskId].isActive && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
    DestroySpriteWithActiveSheet(sprite);
}

// Makes tCount traces, one every tInterval + 1 runs, then waits for the last to vanish. With an
// interval of 2, traces come on runs 3, 6 and 9, the launch being run 1.
static void AnimTask_TraceCritterBlended_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tMade < task->tCount)
    {
        if (task->tFrames++ != task->tInterval)
            return;
        task->tFrames = 0;
        // Counts attempts, not successes. A clone that fails uses up its turn, so the task cannot
        // get stuck when sprites run out.
        task->tMade++;
        s16 id = CloneBattlerSpriteWithBlend((u8)task->tSelector);
        if (id < 0)
            return;
        Sprite *trace = &gSprites[id];
        trace->oam.priority = task->tSelector == 0 ? 2 : 1;
        trace->data[0] = task->tLife;
        trace->data[1] = taskId;
        trace->data[2] = TRACE_LIVE_WORD;
        trace->callback = AnimCritterTrace;
        // Raised only for a trace that exists, since only such a trace will lower it again.
        task->tLiveTraces++;
        return;
    }
    // The task outlives its traces because they write to its data by task id; ending earlier would
    // leave them counting in a freed or reused slot.
    if (task->tLiveTraces <= 0)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_TraceCritterBlended(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->tSelector = gBattleAnimArgs[0];
    task->tInterval = gBattleAnimArgs[1];
    task->tLife = gBattleAnimArgs[2];
    task->tCount = gBattleAnimArgs[3];
    task->tFrames = 0;
    task->tMade = 0;
    task->tLiveTraces = 0;
    task->func = AnimTask_TraceCritterBlended_Step;
    // The first step runs at once, so the launch counts as the first run of the interval.
    AnimTask_TraceCritterBlended_Step(taskId);
}

#undef tFrames
#undef tInterval
#undef tLife
#undef tCount
#undef tSelector
#undef tLiveTraces
#undef tMade

// --- Pictures inside a battler's outline ---

static u16 PartySpecies(u8 battler)
{
    // Checked before the party is indexed; 0 is returned for a battler or party slot out of range.
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] >= PARTY_SIZE)
        return 0;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return (u16)GetCritterData3(&party[gBattlerPartyIndexes[battler]], CRITTER_FIELD_SPECIES, nullptr);
}

static u8 BattlerSpriteId(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? gBattlerSpriteIds[battler] : MAX_SPRITES;
}

// The window, blend and BG1 set-up of the outline effects.
static void SetUpSpriteWindow(u16 blendAlpha)
{
    // Window 0 is shrunk to nothing, leaving the sprite window as the only area where BG1 can
    // appear.
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
    SetGpuReg(REG_OFFSET_WINOUT, WIN_OUT_SPRITE_WINDOW);
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_SPRITE_WINDOW);
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG1_ALPHA_ALL);
    SetGpuReg(REG_OFFSET_BLDALPHA, blendAlpha);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 0);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    SetAnimBgAttribute(1, BG_ANIM_AREA_OVERFLOW_MODE, 1);
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);
}

static void DestroyCopy(s16 spriteId)
{
    if (spriteId >= 0 && spriteId < MAX_SPRITES && gSprites[spriteId].inUse)
        DestroySprite(&gSprites[spriteId]);
}

// Everything the set-up changed back, the copies gone.
static void TearDownSpriteWindow(s16 copy1, s16 copy2)
{
    // BG1 is cleared before WINOUT is opened; in the other order the rest of the pattern could
    // show outside the outline.
    ResetBattleAnimBg(FALSE);
    SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
    SetGpuReg(REG_OFFSET_WINOUT, WIN_ALL);
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_SPRITE_WINDOW);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyCopy(copy1);
    DestroyCopy(copy2);
}

static s16 SpriteWindowCopy(u8 battler, u16 species)
{
    // A failed creation becomes -1, which DestroyCopy passes over.
    u8 id = CreateInvisibleSpriteCopy(battler, BattlerSpriteId(battler), species);
    return id < MAX_SPRITES ? id : -1;
}

#define tCopy1 data[0]
#define tSpeed data[1]
#define tBoth data[2]
#define tCopy2 data[3]
#define tFadeSteps data[4]
#define tDuration data[5]
#define tFadeDelay data[6]
#define tState data[10]
#define tFrames data[11]
#define tEva data[12]
#define tFraction data[13]

// The weights add up to 16, so the fade step count handed to StartCritterScrollingBgMask must not
// exceed 16, or the second one would turn negative.
static void SetEva(s16 eva)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(eva | (16 - eva) << 8));
}

// Per-run step of the scrolling picture: moves BG1 by a speed in 1/256 pixel, then handles fade
// in, hold and fade out. The run that brings the weight to 0 also tears everything down.
static void UpdateCritterScrollingBgMask(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Working with the size of the speed keeps the fraction between 0 and 255; the sign only
    // decides whether whole pixels are added or taken away.
    u16 step = (u16)(task->tSpeed < 0 ? -task->tSpeed : task->tSpeed);
    // At speed 0x180 the first run gives 0x180, one pixel with 0x80 left over; the second gives
    // 0x200, two pixels with nothing left. That averages one and a half pixels a run.
    u32 position = (u16)task->tFraction + (u32)step;
    if (task->tSpeed < 0)
        gBattle_BG1_Y = (u16)(gBattle_BG1_Y - (position >> 8));
    else
        gBattle_BG1_Y = (u16)(gBattle_BG1_Y + (position >> 8));
    task->tFraction = (s16)(position & 0xFF);
    switch (task->tState)
    {
    case 0:
        // The weight changes once every tFadeDelay + 1 runs, in both fades.
        if (task->tFrames++ != task->tFadeDelay)
            break;
        task->tFrames = 0;
        SetEva(++task->tEva);
        if (task->tEva >= task->tFadeSteps)
            task->tState = 1;
        break;
    case 1:
        // Counted before the test, so a duration of 0 or 1 holds for one run.
        if (++task->tFrames < task->tDuration)
            break;
        task->tFrames = 0;
        task->tState = 2;
        break;
    case 2:
        if (task->tFrames++ != task->tFadeDelay)
            break;
        task->tFrames = 0;
        SetEva(--task->tEva);
        if (task->tEva > 0)
            break;
        TearDownSpriteWindow(task->tCopy1, task->tBoth ? task->tCopy2 : -1);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Prepares the window, the outline copies and BG1, then leaves the task to
// UpdateCritterScrollingBgMask. A partner is included only if asked for and visible.
void StartCritterScrollingBgMask(u8 taskId, s32 unused, u16 scrollSpeed, u8 battler1, bool8 includePartner,
                                 u8 numFadeSteps, u8 fadeStepDelay, u8 duration, const u32 *gfx, const u32 *tilemap,
                                 const u32 *palette)
{
    (void)unused;
    u8 partner = PartnerOf(battler1);
    bool8 both = includePartner && IsBattlerSpriteVisible(partner);
    SetUpSpriteWindow(0x1000);
    u16 species = PartySpecies(battler1);
    Task *task = &gTasks[taskId];
    task->tCopy1 = SpriteWindowCopy(battler1, species);
    task->tCopy2 = both ? SpriteWindowCopy(partner, species) : -1;
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, tilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gfx, bg.tilesOffset);
    // A null palette leaves BG1's colours as they are.
    if (palette != nullptr)
        LoadCompressedPalette(palette, (u16)(bg.paletteId * PALETTE_COLOURS), PLTT_SIZE_4BPP);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    // The unsigned parameter is read as signed: 0xFF00 becomes -256, one pixel a run in the
    // opposite direction.
    task->tSpeed = (s16)scrollSpeed;
    task->tBoth = both;
    task->tFadeSteps = numFadeSteps;
    task->tDuration = duration;
    task->tFadeDelay = fadeStepDelay;
    task->tState = 0;
    task->tFrames = 0;
    task->tEva = 0;
    task->tFraction = 0;
    task->func = UpdateCritterScrollingBgMask;
}

#undef tCopy1
#undef tSpeed
#undef tBoth
#undef tCopy2
#undef tFadeSteps
#undef tDuration
#undef tFadeDelay
#undef tState
#undef tFrames
#undef tEva
#undef tFraction

// --- Falling lines over the attacker ---

PC_ASSET_DATA(u32, gFile_graphics_battle_anims_masks_curse_tilemap, CURSE_MASK_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gFile_graphics_battle_anims_masks_curse_sheet, CURSE_MASK_SHEET_WORDS);

static const u16 sRgbWhite = 0x7FFF;

#define tCopy data[0]
#define tPartnerLowered data[6]
#define tFrames data[10]
#define tJumps data[11]

// Sixteen runs of 4 pixels make 64, just what LINES_JUMP puts back, so the offset repeats every 16
// runs and the lines appear to fall without end. Four jumps make the effect 64 runs long. Change
// these values together.
#define LINES_FALL 4
#define LINES_JUMP 64
#define LINES_JUMP_FRAMES 16
#define LINES_JUMPS 4

// In a double battle a battler at position 0 or 3 with a visible partner
// lets the partner's sprite move behind the layer; TRUE when it did.
static bool8 LowerPartnerForLayer(u8 battler)
{
    u8 partner = PartnerOf(battler);
    u8 position = GetBattlerPosition(battler);
    if (!IsDoubleBattle() || (position != B_POSITION_PLAYER_LEFT && position != B_POSITION_OPPONENT_RIGHT) ||
        !IsBattlerSpriteVisible(partner) || BattlerSpriteId(partner) >= MAX_SPRITES)
        return FALSE;
    // A lower number is drawn further forward. RaisePartnerAgain must follow once for each call
    // that returned TRUE, or the partner's layering stays altered.
    gSprites[BattlerSpriteId(partner)].oam.priority--;
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    return TRUE;
}

// To be called only after LowerPartnerForLayer returned TRUE for the same battler.
static void RaisePartnerAgain(u8 battler)
{
    u8 id = BattlerSpriteId(PartnerOf(battler));
    if (id < MAX_SPRITES)
        gSprites[id].oam.priority++;
}

// Lowering the vertical offset moves the picture down. After the fourth jump the window, the copy
// and the partner's priority are put back.
static void AnimTask_DrawFallingWhiteLinesOnAttacker_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    gBattle_BG1_Y = (u16)(gBattle_BG1_Y - LINES_FALL);
    if (++task->tFrames != LINES_JUMP_FRAMES)
        return;
    task->tFrames = 0;
    gBattle_BG1_Y = (u16)(gBattle_BG1_Y + LINES_JUMP);
    if (++task->tJumps != LINES_JUMPS)
        return;
    TearDownSpriteWindow(task->tCopy, -1);
    if (task->tPartnerLowered)
        RaisePartnerAgain(gBattleAnimAttacker);
    gBattle_BG1_Y = 0;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_DrawFallingWhiteLinesOnAttacker(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    SetUpSpriteWindow(0x0C08);
    // Comes after SetUpSpriteWindow, which sets BG1's priority to 0; the other way round, the 1
    // set here would be lost.
    task->tPartnerLowered = LowerPartnerForLayer(attacker);
    task->tCopy = SpriteWindowCopy(attacker, PartySpecies(attacker));
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, gFile_graphics_battle_anims_masks_curse_tilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gFile_graphics_battle_anims_masks_curse_sheet, bg.tilesOffset);
    // Only colour 1 of BG1's palette is loaded, so the lines take their white from that single
    // entry.
    LoadPalette(&sRgbWhite, (u16)(bg.paletteId * PALETTE_COLOURS + 1), sizeof(sRgbWhite));
    u8 id = BattlerSpriteId(attacker);
    if (id < MAX_SPRITES)
    {
        // Puts point 32, 32 of the tilemap at the sprite's position. With the sprite at x 72 the
        // offset is -40, which wraps as the scroll register expects.
        gBattle_BG1_X = (u16)(32 - gSprites[id].x);
        gBattle_BG1_Y = (u16)(32 - gSprites[id].y);
    }
    task->tFrames = 0;
    task->tJumps = 0;
    task->func = AnimTask_DrawFallingWhiteLinesOnAttacker_Step;
}

#undef tCopy
#undef tPartnerLowered
#undef tFrames
#undef tJumps

// --- The sliding battle background ---

#define tSpeedX data[1]
#define tSpeedY data[2]
#define tStopValue data[3]
#define tSubX data[10]
#define tSubY data[11]

#define SLIDING_BG_TASK_PRIORITY 5

// Runs apart from the script as a plain task. Speeds are in 1/256 pixel: whole pixels go to BG3
// and the rest stays in tSubX and tSubY.
static void AnimTask_UpdateSlidingBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->tSubX = (s16)(task->tSubX + task->tSpeedX);
    task->tSubY = (s16)(task->tSubY + task->tSpeedY);
    // The shift rounds down and the mask keeps what is left, so negative speeds work too. At -0x80
    // the first run moves -1 and leaves 128, the second moves 0 and leaves 0: half a pixel a run.
    gBattle_BG3_X = (u16)(gBattle_BG3_X + (task->tSubX >> 8));
    gBattle_BG3_Y = (u16)(gBattle_BG3_Y + (task->tSubY >> 8));
    task->tSubX &= 0xFF;
    task->tSubY &= 0xFF;
    // The script stops the slide by writing the stop value to args[7]. Queries answer in the same
    // word, so the value must be one that none of them gives during the slide.
    if (gBattleAnimArgs[ANSWER] != task->tStopValue)
        return;
    gBattle_BG3_X = 0;
    gBattle_BG3_Y = 0;
    ToggleBg3Mode(TRUE);
    DestroyTask(taskId);
}

// Starts a separate slider task and ends itself at once, so a script waiting for visual tasks is
// not held up while the background moves.
void AnimTask_StartSlidingBg(u8 taskId)
{
    ToggleBg3Mode(FALSE);
    s16 speedX = gBattleAnimArgs[0], speedY = gBattleAnimArgs[1];
    // With args[2] set, the direction is mirrored for an attacker on the opponent's side.
    if (gBattleAnimArgs[2] && GetBattlerSide(gBattleAnimAttacker) == B_SIDE_OPPONENT)
    {
        speedX = (s16)-speedX;
        speedY = (s16)-speedY;
    }
    u8 slider = CreateTask(AnimTask_UpdateSlidingBg, SLIDING_BG_TASK_PRIORITY);
    // With no slider task nothing would later restore the BG3 mode, so it is restored here.
    if (slider == TASK_NONE)
        ToggleBg3Mode(TRUE);
    else
    {
        gTasks[slider].tSpeedX = speedX;
        gTasks[slider].tSpeedY = speedY;
        gTasks[slider].tStopValue = gBattleAnimArgs[3];
    }
    DestroyAnimVisualTask(taskId);
}

#undef tSpeedX
#undef tSpeedY
#undef tStopValue
#undef tSubX
#undef tSubY

// --- Visibility and re-targeting ---

void AnimTask_SetAllNonAttackersInvisiblity(u8 taskId)
{
    // Bit 0 of args[0] hides or shows; battlers not currently visible by IsBattlerSpriteVisible
    // are left alone.
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        u8 id = BattlerSpriteId(battler);
        if (battler != gBattleAnimAttacker && IsBattlerSpriteVisible(battler) && id < MAX_SPRITES)
            gSprites[id].invisible = gBattleAnimArgs[0] & 1;
    }
    DestroyAnimVisualTask(taskId);
}

#define tSavedInvisible data[0]
#define tBattler data[1]

#define SIGNAL_SHOW_ATTACKER 0x1000

// Ends with DestroyTask because the task was already taken off the visual task count when it was
// set up.
static void AnimTask_WaitAndRestoreVisibility(u8 taskId)
{
    if (gBattleAnimArgs[ANSWER] != SIGNAL_SHOW_ATTACKER)
        return;
    u8 battler = (u8)gTasks[taskId].tBattler;
    // Puts back the saved state instead of simply showing the battler, so one that was hidden
    // beforehand stays hidden. The battler comes from the task, as gBattleAnimAttacker may have
    // changed by now.
    if (gBattleSpritesDataPtr != nullptr && battler < MAX_BATTLERS_COUNT)
        gBattleSpritesDataPtr->battlerData[battler].invisible = gTasks[taskId].tSavedInvisible & 1;
    DestroyTask(taskId);
}

void AnimTask_SetAttackerInvisibleWaitForSignal(u8 taskId)
{
    u8 battler = gBattleAnimAttacker;
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->tSavedInvisible = gBattleSpritesDataPtr->battlerData[battler].invisible;
    task->tBattler = battler;
    gBattleSpritesDataPtr->battlerData[battler].invisible = TRUE;
    task->func = AnimTask_WaitAndRestoreVisibility;
    // Taken off the count early so that a script can wait for its other visual tasks while this
    // one is still waiting for the signal.
    if (gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
}

#undef tSavedInvisible
#undef tBattler

// Re-aims the script at the effect battler with the move's target as its source; the Atk variant
// below uses the move's attacker instead.
void AnimTask_SetAnimAttackerAndTargetForEffectTgt(u8 taskId)
{
    gBattleAnimAttacker = gBattlerTarget;
    gBattleAnimTarget = gEffectBattler;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_SetAnimAttackerAndTargetForEffectAtk(u8 taskId)
{
    gBattleAnimAttacker = gBattlerAttacker;
    gBattleAnimTarget = gEffectBattler;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_SetAnimTargetToBattlerTarget(u8 taskId)
{
    gBattleAnimTarget = gBattlerTarget;
    DestroyAnimVisualTask(taskId);
}

// --- Queries ---

static void Answer(u8 taskId, s16 value)
{
    // Ends the task in the same run, so the answer is ready as soon as the launch returns.
    gBattleAnimArgs[ANSWER] = value;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_GetAttackerSide(u8 taskId)
{
    Answer(taskId, GetBattlerSide(gBattleAnimAttacker));
}

void AnimTask_GetTargetSide(u8 taskId)
{
    Answer(taskId, GetBattlerSide(gBattleAnimTarget));
}

void AnimTask_GetTargetIsAttackerPartner(u8 taskId)
{
    Answer(taskId, gBattleAnimTarget == PartnerOf(gBattleAnimAttacker));
}

void AnimTask_IsTargetSameSide(u8 taskId)
{
    Answer(taskId, GetBattlerSide(gBattleAnimAttacker) == GetBattlerSide(gBattleAnimTarget));
}

void AnimTask_IsContest(u8 taskId)
{
    Answer(taskId, 0);
}

// Unlike the other queries, this one answers in args[0] and leaves args[7] alone.
void AnimTask_GetBattleTerrain(u8 taskId)
{
    gBattleAnimArgs[0] = gBattleTerrain;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_IsTargetPlayerSide(u8 taskId)
{
    Answer(taskId, GetBattlerSide(gBattleAnimTarget) != B_SIDE_OPPONENT);
}

void AnimTask_IsHealingMove(u8 taskId)
{
    // Zero counts as healing too, so a move without damage also answers 1.
    Answer(taskId, gAnimMoveDmg <= 0);
}

void AnimTask_IsCritterInvisible(u8 taskId)
{
    u8 id = BattlerSpriteId(gBattleAnimAttacker);
    // An attacker without a valid sprite is reported as not invisible.
    Answer(taskId, id < MAX_SPRITES ? gSprites[id].invisible : 0);
}

void AnimTask_GetReturnPowerLevel(u8 taskId)
{
    u8 f = gAnimFriendship;
    // The bounds are inclusive: 0-60 gives 0, 61-91 gives 1, 92-200 gives 2 and anything higher
    // gives 3.
    Answer(taskId, f <= 60 ? 0 : f <= 91 ? 1 : f <= 200 ? 2 : 3);
}

#define WEATHER_RAIN_ANY 0x07
#define WEATHER_SANDSTORM_ANY 0x18
#define WEATHER_SUN_ANY 0x60
#define WEATHER_HAIL 0x80

// The tests run in a fixed order, so with several bits set the first match wins: 0x21 has a sun
// and a rain bit and answers 1. No bits give 0.
void AnimTask_GetWeather(u8 taskId)
{
    u16 w = gWeatherMoveAnim;
    Answer(taskId, (w & WEATHER_SUN_ANY)         ? 1
                   : (w & WEATHER_RAIN_ANY)      ? 2
                   : (w & WEATHER_SANDSTORM_ANY) ? 3
                   : (w & WEATHER_HAIL)          ? 4
                                                 : 0);
}

// args[0] names the word that receives the result, and may name itself; an index outside the
// argument words writes nothing. A start value of 5 and a timer of 4 give 0, and a null
// gAnimDisableStructPtr gives -1.
void AnimTask_GetRolloutCounter(u8 taskId)
{
    u16 slot = (u16)gBattleAnimArgs[0];
    if (slot < ANIM_ARGS_COUNT)
    {
        s32 start = gAnimDisableStructPtr != nullptr ? gAnimDisableStructPtr->rolloutTimerStartValue : 0;
        s32 timer = gAnimDisableStructPtr != nullptr ? gAnimDisableStructPtr->rolloutTimer : 0;
        gBattleAnimArgs[slot] = (s16)(start - timer - 1);
    }
    DestroyAnimVisualTask(taskId);
}

#define tFramesLeft data[0]

// Advances args[7] by 3 a run and wraps it at 256, so other tasks can read it as a running angle:
// 255 is followed by 2. A length of 0 or less still gives one run.
static void AnimTask_RunSinAnimTimer(u8 taskId)
{
    gBattleAnimArgs[ANSWER] = (s16)((gBattleAnimArgs[ANSWER] + 3) & 0xFF);
    if (--gTasks[taskId].tFramesLeft <= 0)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_StartSinAnimTimer(u8 taskId)
{
    gTasks[taskId].tFramesLeft = gBattleAnimArgs[0];
    // Cleared here so the count starts at 0, whatever a query left in the word.
    gBattleAnimArgs[ANSWER] = 0;
    gTasks[taskId].func = AnimTask_RunSinAnimTimer;
}

#undef tFramesLeft

// Compares hit points with multiples of a rounded-down quarter. With a maximum of 100, 24 gives 0,
// 25 gives 1, 50 gives 2 and 75 gives 3. A maximum below 4 makes the quarter 0, and the result is
// then 3.
u8 GetWaterSpoutPowerForAnim(void)
{
    u8 attacker = gBattleAnimAttacker;
    if (attacker >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[attacker] >= PARTY_SIZE)
        return 0;
    Critter *party = GetBattlerSide(attacker) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    Critter *critter = &party[gBattlerPartyIndexes[attacker]];
    u32 maxHp = GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    u32 hp = GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
    u32 quarter = maxHp / 4;
    return hp < quarter ? 0 : hp < 2 * quarter ? 1 : hp < 3 * quarter ? 2 : 3;
}

// --- Backup palettes ---

void AnimTask_AllocBackupPalBuffer(u8 taskId)
{
    // An existing buffer is kept along with its contents, so running this twice neither leaks nor
    // clears saved palettes.
    if (gCritterSpritesGfxPtr != nullptr && gCritterSpritesGfxPtr->multiUseBuffer == nullptr)
        gCritterSpritesGfxPtr->multiUseBuffer = static_cast<u16 *>(AllocZeroed(BACKUP_PAL_BUFFER_SIZE));
    DestroyAnimVisualTask(taskId);
}

void AnimTask_FreeBackupPalBuffer(u8 taskId)
{
    if (gCritterSpritesGfxPtr != nullptr && gCritterSpritesGfxPtr->multiUseBuffer != nullptr)
    {
        Free(gCritterSpritesGfxPtr->multiUseBuffer);
        // Null tells the copy tasks that there is nothing to use and lets the next allocation go
        // ahead.
        gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    }
    DestroyAnimVisualTask(taskId);
}

// The first colour of the palette a copy task names.
static u16 SelectedPaletteOffset(s16 which)
{
    // 0 means background palette 1, 1 the attacker's sprite palette and 2 the target's; any other
    // value means background palette 0.
    switch (which)
    {
    case 0:
        return PALETTE_COLOURS;
    case 1:
        return (u16)(OBJ_PLTT_OFFSET + GetSpritePalIdxByBattler(gBattleAnimAttacker) * PALETTE_COLOURS);
    case 2:
        return (u16)(OBJ_PLTT_OFFSET + GetSpritePalIdxByBattler(gBattleAnimTarget) * PALETTE_COLOURS);
    default:
        return 0;
    }
}

// The slot args[1] of the buffer; null without a buffer or for a slot
// outside 0-255.
static u16 *BackupSlot(void)
{
    // The cast makes a negative slot large, so the one upper bound rejects it too. Slot 2 starts
    // 32 colours into the buffer.
    u16 slot = (u16)gBattleAnimArgs[1];
    if (gCritterSpritesGfxPtr == nullptr || gCritterSpritesGfxPtr->multiUseBuffer == nullptr ||
        slot >= BACKUP_PAL_SLOTS)
        return nullptr;
    return gCritterSpritesGfxPtr->multiUseBuffer + slot * PALETTE_COLOURS;
}

// The sum is computed as an int, so a large u16 offset cannot wrap round and pass.
static bool8 PaletteFits(u16 offset)
{
    return offset + PALETTE_COLOURS <= PLTT_BUFFER_SIZE;
}

// Saves one palette of 16 colours in the slot args[1]. Without a buffer or with a bad slot it does
// nothing but end the task.
void AnimTask_CopyPalUnfadedToBackup(u8 taskId)
{
    u16 offset = SelectedPaletteOffset(gBattleAnimArgs[0]);
    u16 *slot = BackupSlot();
    if (slot != nullptr && PaletteFits(offset))
        memcpy(slot, &gPlttBufferUnfaded[offset], BACKUP_PAL_SLOT_BYTES);
    DestroyAnimVisualTask(taskId);
}

// Counterpart of the copy above, with the same arguments. The faded buffer is left alone, so this
// call by itself does not change the colours held there.
void AnimTask_CopyPalUnfadedFromBackup(u8 taskId)
{
    u16 offset = SelectedPaletteOffset(gBattleAnimArgs[0]);
    u16 *slot = BackupSlot();
    if (slot != nullptr && PaletteFits(offset))
        memcpy(&gPlttBufferUnfaded[offset], slot, BACKUP_PAL_SLOT_BYTES);
    DestroyAnimVisualTask(taskId);
}

// Makes the colours as currently blended the new base, so later blends start from them. No backup
// buffer is needed; to return to the old base, save it first with AnimTask_CopyPalUnfadedToBackup.
void AnimTask_CopyPalFadedToUnfaded(u8 taskId)
{
    u16 offset = SelectedPaletteOffset(gBattleAnimArgs[0]);
    if (PaletteFits(offset))
        memcpy(&gPlttBufferUnfaded[offset], &gPlttBufferFaded[offset], BACKUP_PAL_SLOT_BYTES);
    DestroyAnimVisualTask(taskId);
}

// --- Registered for scripts ---

PC_GAME_FUNC(AnimTask_BlendBattleAnimPal);
PC_GAME_FUNC(AnimTask_BlendBattleAnimPalExclude);
PC_GAME_FUNC(AnimTask_SetCamouflageBlend);
PC_GAME_FUNC(AnimTask_BlendParticle);
PC_GAME_FUNC(AnimTask_BlendNonAttackerPalettes);
PC_GAME_FUNC(AnimTask_HardwarePaletteFade);
PC_GAME_FUNC(AnimTask_Flash);
PC_GAME_FUNC(AnimTask_TraceCritterBlended);
PC_GAME_FUNC(AnimTask_DrawFallingWhiteLinesOnAttacker);
PC_GAME_FUNC(AnimTask_StartSlidingBg);
PC_GAME_FUNC(AnimTask_SetAllNonAttackersInvisiblity);
PC_GAME_FUNC(AnimTask_SetAttackerInvisibleWaitForSignal);
PC_GAME_FUNC(AnimTask_SetAnimAttackerAndTargetForEffectTgt);
PC_GAME_FUNC(AnimTask_SetAnimAttackerAndTargetForEffectAtk);
PC_GAME_FUNC(AnimTask_SetAnimTargetToBattlerTarget);
PC_GAME_FUNC(AnimTask_GetAttackerSide);
PC_GAME_FUNC(AnimTask_GetTargetSide);
PC_GAME_FUNC(AnimTask_GetTargetIsAttackerPartner);
PC_GAME_FUNC(AnimTask_IsTargetSameSide);
PC_GAME_FUNC(AnimTask_IsContest);
PC_GAME_FUNC(AnimTask_GetBattleTerrain);
PC_GAME_FUNC(AnimTask_IsTargetPlayerSide);
PC_GAME_FUNC(AnimTask_IsHealingMove);
PC_GAME_FUNC(AnimTask_IsCritterInvisible);
PC_GAME_FUNC(AnimTask_GetReturnPowerLevel);
PC_GAME_FUNC(AnimTask_GetWeather);
PC_GAME_FUNC(AnimTask_GetRolloutCounter);
PC_GAME_FUNC(AnimTask_StartSinAnimTimer);
PC_GAME_FUNC(AnimTask_AllocBackupPalBuffer);
PC_GAME_FUNC(AnimTask_FreeBackupPalBuffer);
PC_GAME_FUNC(AnimTask_CopyPalUnfadedToBackup);
PC_GAME_FUNC(AnimTask_CopyPalUnfadedFromBackup);
PC_GAME_FUNC(AnimTask_CopyPalFadedToUnfaded);
