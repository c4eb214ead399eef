// The dark and steel effects: the attacker fading out of and into view, the
// memento shadows (a battler's picture on a background layer stretched line
// by line by a scanline effect inside a closing window), the metallic shine
// swept across the attacker, bites, tears, claw slashes, greying a palette,
// and the query whether a delayed move lands this turn.
#include "battle_anim/battle_anim_dark.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_scene/battle_intro.h"
#include "critter/critter.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Asset data ---

PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_TearDrop, 2 * DARK_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_ClawSlash, 2 * DARK_ANIM_CMDS);
PC_ASSET_DATA(u32, gMetalShineGfx, METAL_SHINE_GFX_WORDS);
PC_ASSET_DATA(u32, gMetalShineTilemap, METAL_SHINE_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gMetalShinePalette, METAL_SHINE_PAL_WORDS);

// Sequence n is the slice of DARK_ANIM_CMDS commands starting at n * DARK_ANIM_CMDS in one flat
// array, so a program must fit that fixed length and the array must hold every slice named here.
#define SEQ(cmds, n) AnimSeq(&(cmds)[(n)*DARK_ANIM_CMDS], DARK_ANIM_CMDS)
#define AFFINE_SEQ(cmds, n) AffineAnimSeq(&(cmds)[(n)*DARK_ANIM_CMDS], DARK_ANIM_CMDS)

// Sequence 1 is started for drops that leave the left side of the picture, see AnimTearDrop;
// sequence 0 is the default for the right side.
static const AffineAnimSeq sAffineAnims_TearDrop[] = {AFFINE_SEQ(sAffineAnimCmds_TearDrop, 0),
                                                      AFFINE_SEQ(sAffineAnimCmds_TearDrop, 1)};
static const AnimSeq sAnims_ClawSlash[] = {SEQ(sAnimCmds_ClawSlash, 0), SEQ(sAnimCmds_ClawSlash, 1)};

#undef SEQ
#undef AFFINE_SEQ

// The one tag fills both of the template's first two fields, so a sprite's tiles and palette are
// looked up under the same number.
#define TEMPLATE(name, tag, oam, anims, affineAnims, callback)                                       \
    const SpriteTemplate name = {(tag), (tag), &(oam), (anims), nullptr, (affineAnims), (callback)}; \
    PC_GAME_RECORD(name)

TEMPLATE(sUnusedBagStealSpriteTemplate, 10015, gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimUnusedBagSteal);
TEMPLATE(gSharpTeethSpriteTemplate, 10139, gOamData_AffineNormal_ObjBlend_64x64, gDummySpriteAnimTable,
         gAffineAnims_Bite.seqs, AnimBite);
TEMPLATE(gClampJawSpriteTemplate, 10145, gOamData_AffineNormal_ObjBlend_64x64, gDummySpriteAnimTable,
         gAffineAnims_Bite.seqs, AnimBite);
TEMPLATE(gTearDropSpriteTemplate, 10155, gOamData_AffineNormal_ObjNormal_16x16, gDummySpriteAnimTable,
         sAffineAnims_TearDrop, AnimTearDrop);
TEMPLATE(gClawSlashSpriteTemplate, 10039, gOamData_AffineOff_ObjNormal_32x32, sAnims_ClawSlash,
         gDummySpriteAffineAnimTable, AnimClawSlash);

#undef TEMPLATE

// In BLDCNT the low six bits pick the first blend target, bit 6 selects alpha blending and bits
// 8-13 pick the second target. 0x3F42 therefore blends BG1 over every layer, and 0x3F44 does the
// same for BG2.
#define BLDCNT_BG1_ALPHA 0x3F42
#define BLDCNT_BG2_ALPHA 0x3F44
#define WIN_ALL 0x3F3F
// WINOUT's low byte rules the area outside all windows and its high byte the object window. 0x3F3D
// clears only bit 1 of the low byte, so BG1 vanishes outside the windows but stays visible in the
// object window; 0x3F3B does so for BG2 with bit 2.
#define WINOUT_NO_BG1 0x3F3D
#define WINOUT_NO_BG2 0x3F3B
#define DISPCNT_OBJWIN 0x8000
#define SHADOW_LINES 112
#define SCREEN_LINES 160

// --- Helpers ---

static Sprite *PictureOf(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

// Null for a battler number out of range and for one whose sprite id is MAX_SPRITES or more, so
// callers test a single pointer instead of two ranges.
static Sprite *BattlerPicture(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? PictureOf(gBattlerSpriteIds[battler]) : nullptr;
}

// Flipping bit 1 pairs 0 with 2 and 1 with 3.
static u8 PartnerOf(u8 battler)
{
    return battler ^ 2;
}

// Packs the left edge into the high byte and the right edge into the low byte, as WIN0H expects.
// Edges 40 and 104 give 0x2868. Each edge is cut to eight bits, so a negative one wraps: -4
// becomes 252.
static u16 WindowSpan(s16 first, s16 last)
{
    return (u16)(((first & 0xFF) << 8) | (last & 0xFF));
}

// Rank 1 means the battler belongs with BG1 and any other rank means BG2; the memento and shine
// code choose registers by the same rule.
static void SetBlendForRank(u8 battler)
{
    SetGpuReg(REG_OFFSET_BLDCNT,
              GetBattlerSpriteBGPriorityRank(battler) == 1 ? BLDCNT_BG1_ALPHA : BLDCNT_BG2_ALPHA);
}

// Has the scanline effect feed one 16-bit value per line into the vertical offset of the chosen
// background. The line buffers must already hold sensible offsets when this is called, which is
// why both callers fill them first.
static void StartShadowScanline(bool8 bg1)
{
    ScanlineEffectParams params;
    params.dmaDest = bg1 ? &PC_REG16(REG_OFFSET_BG1VOFS) : &PC_REG16(REG_OFFSET_BG2VOFS);
    params.dmaControl = SCANLINE_EFFECT_DMACNT_16BIT;
    params.initState = 1;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
}

// Blackens one 16-colour palette (32 bytes), which turns the picture on the background into a
// silhouette. BG1's palette number comes from the animation background data; BG2's is fixed at
// entry 144, the start of palette 9.
static void FillShadowPalette(bool8 bg1)
{
    if (bg1)
    {
        BattleAnimBgData bg;
        GetBattleAnimBg1Data(&bg);
        FillPalette(0, (u16)(bg.paletteId * 16), 32);
    }
    else
    {
        FillPalette(0, 144, 32);
    }
}

static void SetLine(u16 *buffer, s32 line, s32 value)
{
    if (line >= 0 && line < SCREEN_LINES)
        buffer[line] = (u16)value;
}

// The priority field has two bits, hence the mask. The memento tasks pass 3, the rearmost
// priority, for all battlers; battlers without a sprite are skipped.
void SetAllBattlersSpritePriority(u8 priority)
{
    for (u8 i = 0; i < MAX_BATTLERS_COUNT; i++)
    {
        Sprite *pic = PictureOf(GetAnimBattlerSpriteId(i));
        if (pic != nullptr)
            pic->oam.priority = priority & 3;
    }
}

// --- Fading the attacker ---

static void AnimTask_AttackerFadeToInvisible_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The counter is compared before it is raised, so the blend changes once every data[0] + 1
    // calls; a delay of 0 changes it on every call.
    if (task->data[2]++ < task->data[0])
        return;
    task->data[2] = 0;
    // data[1] mirrors BLDALPHA, with the first target's weight in the low byte and the second's in
    // the high byte. It runs from 0x0010 through 0x010F and 0x020E to 0x1000, sixteen changes in
    // all, and the two weights always add up to 16.
    u8 eva = (u8)(task->data[1] & 0xFF), evb = (u8)((u16)task->data[1] >> 8);
    eva--;
    evb++;
    task->data[1] = (s16)((evb << 8) | eva);
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)task->data[1]);
    if (evb == 16)
    {
        // The sprite is hidden only once its weight has reached 0, so the switch can't be seen.
        // The blend registers keep their last values when the task ends.
        Sprite *pic = BattlerPicture(gBattleAnimAttacker);
        if (pic != nullptr)
            pic->invisible = TRUE;
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_AttackerFadeToInvisible(u8 taskId)
{
    // Without a picture the task ends before any blend register is touched.
    if (BattlerPicture(gBattleAnimAttacker) == nullptr)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[0];
    task->data[1] = 0x0010;
    task->data[2] = 0;
    SetBlendForRank(gBattleAnimAttacker);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x0010);
    task->func = AnimTask_AttackerFadeToInvisible_Step;
}

static void AnimTask_AttackerFadeFromInvisible_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[2]++ < task->data[0])
        return;
    task->data[2] = 0;
    u8 eva = (u8)(task->data[1] & 0xFF), evb = (u8)((u16)task->data[1] >> 8);
    eva++;
    evb--;
    task->data[1] = (s16)((evb << 8) | eva);
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)task->data[1]);
    if (evb == 0)
    {
        // With the attacker fully opaque again blending is no longer needed, so both registers are
        // cleared here, unlike at the end of the fade to invisible.
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
    }
}

// Runs the weights back from 0x1000 to 0x0010. It sets only BLDALPHA and relies on BLDCNT having
// been set before, which AnimTask_InitAttackerFadeFromInvisible does. Neither this task nor its
// step clears the picture's invisible flag.
void AnimTask_AttackerFadeFromInvisible(u8 taskId)
{
    if (BattlerPicture(gBattleAnimAttacker) == nullptr)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = gBattleAnimArgs[0];
    task->data[1] = 0x1000;
    task->data[2] = 0;
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    task->func = AnimTask_AttackerFadeFromInvisible_Step;
}

void AnimTask_InitAttackerFadeFromInvisible(u8 taskId)
{
    // The weights go in before the blend mode, so that blending starts with the attacker already
    // at weight 0 and no frame shows it with older weights.
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    SetBlendForRank(gBattleAnimAttacker);
    DestroyAnimVisualTask(taskId);
}

// --- Memento shadows ---

void DoMementoShadowEffect(Task *task)
{
    // A line shows background row line + offset. Writing base + 159 - line therefore makes each
    // line show the same row, base + 159, which serves as the filler around the picture. data[10]
    // is the background's own vertical offset.
    const s32 base = task->data[10];
    // Equal edges mean a picture of no height. This case fills both buffers with the filler row
    // and also keeps the division below from dividing by zero.
    if (task->data[4] == task->data[5])
    {
        for (s32 line = 0; line < SHADOW_LINES; line++)
        {
            gScanlineEffectRegBuffers[0][line] = (u16)(base + 159 - line);
            gScanlineEffectRegBuffers[1][line] = (u16)(base + 159 - line);
        }
        return;
    }
    // The mask keeps the index within the two line buffers.
    u16 *buffer = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
    s32 line = 0;
    for (; line < task->data[4]; line++)
        SetLine(buffer, line, base + 159 - line);
    // The picture's source rows stretched over the lines data[4]-data[5].
    s32 acc = task->data[6] << 8;
    s32 step = task->data[13] / (task->data[5] - task->data[4]);
    for (line = task->data[4]; line <= task->data[5]; line++)
    {
        SetLine(buffer, line, base - line + (acc >> 8));
        acc += step;
    }
    for (line = task->data[5] + 1; line < task->data[7]; line++)
        SetLine(buffer, line, base + 159 - line);
}

// Changes one weight on every second call, taking turns: the shadow's weight climbs from 0 to 12
// and the weight behind it falls from 16 to 8. The shadow's goes first and needs twelve turns, so
// the fade ends at the 23rd change, after 46 calls, and moves the task to its next state.
static void FadeShadowIn(Task *task)
{
    if (++task->data[1] < 2)
        return;
    task->data[1] = 0;
    if (task->data[2]++ & 1)
    {
        if (task->data[12] > 8)
            task->data[12]--;
    }
    else if (task->data[11] < 12)
    {
        task->data[11]++;
    }
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((task->data[12] << 8) | task->data[11]));
    if (task->data[11] == 12 && task->data[12] == 8)
        task->data[0]++;
}

// Mirrors FadeShadowIn from 12 and 8 back to 0 and 16, again in 46 calls. data[1] and data[2] must
// be 0 on entry for that timing.
static void FadeShadowOut(Task *task)
{
    if (++task->data[1] < 2)
        return;
    task->data[1] = 0;
    if (task->data[2]++ & 1)
    {
        if (task->data[12] < 16)
            task->data[12]++;
    }
    else if (task->data[11] > 0)
    {
        task->data[11]--;
    }
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((task->data[12] << 8) | task->data[11]));
    if (task->data[11] == 0 && task->data[12] == 16)
        task->data[0]++;
}

static void AnimTask_MoveAttackerMementoShadow_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        FadeShadowIn(task);
        break;
    case 1:
        // The upper edge climbs 8 lines a frame while the lower edge stays at the feet, so the
        // shadow grows upward until its top has passed data[8], above the screen.
        task->data[4] = (s16)(task->data[4] - 8);
        DoMementoShadowEffect(task);
        if (task->data[4] < task->data[8])
            task->data[0]++;
        break;
    case 2:
        task->data[4] = (s16)(task->data[4] - 8);
        DoMementoShadowEffect(task);
        // The window closes from both sides by 4 pixels a frame while the shadow goes on
        // stretching. From 64 pixels wide it takes eight frames: after seven the left edge is 4
        // short of the centre, and on the eighth the edges would meet, so the left one is set
        // equal to the right.
        task->data[15] = (s16)(task->data[15] - 4);
        if (task->data[14] + 4 < task->data[15])
        {
            task->data[14] = (s16)(task->data[14] + 4);
        }
        else
        {
            task->data[14] = task->data[15];
            task->data[0]++;
        }
        gBattle_WIN0H = WindowSpan(task->data[14], task->data[15]);
        break;
    case 3:
        // The stop is only requested here; the task stays alive one more frame before it ends.
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
        task->data[0]++;
        break;
    case 4:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Task words: data[4] and data[5] are the shadow's upper and lower screen lines, data[6] and
// data[7] the picture's own top and bottom, data[8] the line the top must pass, data[10] the
// background's vertical offset, data[11] and data[12] the blend weights, data[13] the height times
// 256, data[14] and data[15] the window's edges.
void AnimTask_MoveAttackerMementoShadow(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    task->data[7] = (s16)(GetBattlerSpriteCoord(attacker, BATTLER_COORD_Y) + 31);
    task->data[6] = (s16)(GetBattlerSpriteCoordAttr(attacker, BATTLER_COORD_ATTR_TOP) - 7);
    task->data[4] = task->data[6];
    task->data[5] = task->data[7];
    // The height is kept in 1/256 rows in a signed 16-bit word, so it has to stay below 128 rows.
    task->data[13] = (s16)((task->data[7] - task->data[6]) << 8);
    task->data[14] = (s16)(GetBattlerSpriteCoord(attacker, BATTLER_COORD_X) - 32);
    task->data[15] = (s16)(GetBattlerSpriteCoord(attacker, BATTLER_COORD_X) + 32);
    task->data[8] = GetBattlerSide(attacker) == B_SIDE_PLAYER ? -12 : -64;
    task->data[3] = GetBattlerSpriteBGPriorityRank(attacker);
    bool8 bg1 = task->data[3] == 1;
    if (bg1)
    {
        task->data[10] = (s16)gBattle_BG1_Y;
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG1_ALPHA);
        // Outside contests the background not used for the shadow is moved sideways by 240 pixels,
        // one screen width.
        if (!IsContest())
            gBattle_BG2_X = (u16)(gBattle_BG2_X + 240);
        SetGpuReg(REG_OFFSET_WINOUT, WINOUT_NO_BG1);
    }
    else
    {
        task->data[10] = (s16)gBattle_BG2_Y;
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG2_ALPHA);
        if (!IsContest())
            gBattle_BG1_X = (u16)(gBattle_BG1_X + 240);
        SetGpuReg(REG_OFFSET_WINOUT, WINOUT_NO_BG2);
    }
    FillShadowPalette(bg1);
    task->data[11] = 0;
    task->data[12] = 16;
    task->data[0] = task->data[1] = task->data[2] = 0;
    SetAllBattlersSpritePriority(3);
    // Both buffers start with the plain offset, so the silhouette has its normal shape while it
    // fades in; stretching begins in state 1. They must be filled before the scanline effect
    // starts to read them.
    for (s32 line = 0; line < SHADOW_LINES; line++)
    {
        gScanlineEffectRegBuffers[0][line] = (u16)task->data[10];
        gScanlineEffectRegBuffers[1][line] = (u16)task->data[10];
    }
    StartShadowScanline(bg1);
    SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
    gBattle_WIN0H = WindowSpan(task->data[14], task->data[15]);
    gBattle_WIN0V = SCREEN_LINES;
    task->func = AnimTask_MoveAttackerMementoShadow_Step;
}

static void AnimTask_MoveTargetMementoShadow_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        // The lower edge drops 8 lines a frame from above the screen while the upper edge stays
        // there, so the shadow pours down. On the first frame the whole picture is squeezed into 8
        // lines. The clamp makes the edge land exactly on data[7], which the equality test below
        // needs.
        task->data[5] = (s16)(task->data[5] + 8);
        if (task->data[5] >= task->data[7])
            task->data[5] = task->data[7];
        DoMementoShadowEffect(task);
        if (task->data[5] == task->data[7])
            task->data[0]++;
        break;
    case 1:
        // The window opens by 8 pixels a frame from 8 to 64 wide, seven frames, and on the next
        // frame data[1] records that it is done. Meanwhile the upper edge sinks to the picture's
        // top; the state ends only when both have finished.
        if (task->data[15] - task->data[14] < 64)
        {
            task->data[14] = (s16)(task->data[14] - 4);
            task->data[15] = (s16)(task->data[15] + 4);
        }
        else
        {
            task->data[1] = 1;
        }
        gBattle_WIN0H = WindowSpan(task->data[14], task->data[15]);
        task->data[4] = (s16)(task->data[4] + 8);
        if (task->data[4] >= task->data[6])
            task->data[4] = task->data[6];
        DoMementoShadowEffect(task);
        if (task->data[4] == task->data[6] && task->data[1] != 0)
        {
            // data[1] served as the window's done flag and is FadeShadowOut's frame counter in the
            // next state, so it must go back to 0 here.
            task->data[1] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        FadeShadowOut(task);
        break;
    case 3:
        gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
        task->data[0]++;
        break;
    case 4:
        // This side closes the window and lets all layers show again inside and outside it, which
        // the attacker's shadow task does not do at its end.
        gBattle_WIN0H = 0;
        gBattle_WIN0V = 0;
        SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
        SetGpuReg(REG_OFFSET_WINOUT, WIN_ALL);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Sets up over five calls, one state each, and then hands over to the step function. The shadow's
// words have the same meaning as in AnimTask_MoveAttackerMementoShadow.
void AnimTask_MoveTargetMementoShadow(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = gBattleAnimTarget;
    // Valid from state 1 on only: state 0 is what stores the rank in data[3], so that state tests
    // data[3] itself.
    bool8 bg1 = task->data[3] == 1;
    switch (task->data[0])
    {
    case 0:
        // Contests get no target shadow, just the window reset.
        if (IsContest())
        {
            gBattle_WIN0H = 0;
            gBattle_WIN0V = 0;
            SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
            SetGpuReg(REG_OFFSET_WINOUT, WIN_ALL);
            DestroyAnimVisualTask(taskId);
            return;
        }
        task->data[3] = GetBattlerSpriteBGPriorityRank(target);
        if (task->data[3] == 1)
        {
            SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG1_ALPHA);
            gBattle_BG2_X = (u16)(gBattle_BG2_X + 240);
        }
        else
        {
            SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG2_ALPHA);
            gBattle_BG1_X = (u16)(gBattle_BG1_X + 240);
        }
        task->data[0]++;
        break;
    case 1:
        task->data[10] = (s16)(bg1 ? gBattle_BG1_Y : gBattle_BG2_Y);
        FillShadowPalette(bg1);
        SetAllBattlersSpritePriority(3);
        task->data[0]++;
        break;
    case 2:
        task->data[7] = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_Y) + 31);
        task->data[6] = (s16)(GetBattlerSpriteCoordAttr(target, BATTLER_COORD_ATTR_TOP) - 7);
        task->data[13] = (s16)((task->data[7] - task->data[6]) << 8);
        task->data[14] = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_X) - 4);
        task->data[15] = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_X) + 4);
        task->data[11] = 12;
        task->data[12] = 8;
        task->data[8] = GetBattlerSide(target) == B_SIDE_PLAYER ? -12 : -64;
        // Both edges start on the same line above the screen, a shadow of no height, which fits
        // the buffers that state 3 fills with the filler row alone.
        task->data[4] = task->data[8];
        task->data[5] = task->data[8];
        task->data[0]++;
        break;
    case 3:
        for (s32 line = 0; line < SHADOW_LINES; line++)
        {
            gScanlineEffectRegBuffers[0][line] = (u16)(task->data[10] + 159 - line);
            gScanlineEffectRegBuffers[1][line] = (u16)(task->data[10] + 159 - line);
        }
        StartShadowScanline(bg1);
        task->data[0]++;
        break;
    case 4:
        SetGpuReg(REG_OFFSET_WINOUT, bg1 ? WINOUT_NO_BG1 : WINOUT_NO_BG2);
        SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
        gBattle_WIN0H = WindowSpan(task->data[14], task->data[15]);
        gBattle_WIN0V = SCREEN_LINES;
        // 0x080C is weight 12 for the shadow and 8 for what lies behind it, the same values as in
        // data[11] and data[12], so FadeShadowOut continues without a jump.
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x080C);
        // The setup's state number is cleared because the step function counts its own states in
        // the same word.
        task->data[0] = 0;
        task->data[1] = 0;
        task->data[2] = 0;
        task->func = AnimTask_MoveTargetMementoShadow_Step;
        break;
    }
}

void AnimTask_InitMementoShadow(u8 taskId)
{
    // The attacker goes to the background its rank calls for and a visible partner to the other
    // one, so the two pictures don't share a background. The sprites are made visible as well,
    // next to their background copies.
    bool8 toBG2 = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker) != 1;
    MoveBattlerSpriteToBG(gBattleAnimAttacker, toBG2);
    Sprite *pic = BattlerPicture(gBattleAnimAttacker);
    if (pic != nullptr)
        pic->invisible = FALSE;
    u8 partner = PartnerOf(gBattleAnimAttacker);
    if (IsBattlerSpriteVisible(partner))
    {
        MoveBattlerSpriteToBG(partner, !toBG2);
        Sprite *partnerPic = BattlerPicture(partner);
        if (partnerPic != nullptr)
            partnerPic->invisible = FALSE;
    }
    DestroyAnimVisualTask(taskId);
}

void AnimTask_MementoHandleBg(u8 taskId)
{
    // Uses the same rank and partner tests as AnimTask_InitMementoShadow, so it resets the
    // backgrounds that task filled, provided the partner's visibility has not changed in between.
    bool8 toBG2 = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker) != 1;
    ResetBattleAnimBg(toBG2);
    if (IsBattlerSpriteVisible(PartnerOf(gBattleAnimAttacker)))
        ResetBattleAnimBg(!toBG2);
    DestroyAnimVisualTask(taskId);
}

// --- The metallic shine ---

// Task words: data[0] the invisible copy, data[1]-data[3] args[0]-[2],
// data[4] and data[5] background 1's priority and screen size before,
// data[6] the partner's priority was lowered, data[10] the sweep's
// progress, data[11] the sweeps done.

static void AnimTask_MetallicShine_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // A sweep is 32 frames of 4 pixels. The equality test with 128 works because the count starts
    // at 0 and moves in fours. Lowering the horizontal offset slides the shine to the right, and
    // adding 128 afterwards puts it back at its start.
    task->data[10] = (s16)(task->data[10] + 4);
    gBattle_BG1_X = (u16)(gBattle_BG1_X - 4);
    if (task->data[10] != 128)
        return;
    task->data[10] = 0;
    gBattle_BG1_X = (u16)(gBattle_BG1_X + 128);
    task->data[11]++;
    // After the second sweep the picture's palette, the copy and the background are undone; the
    // third pass shows nothing new and only delays the register reset by another 32 frames. The
    // whole task thus steps 96 times.
    if (task->data[11] == 2)
    {
        Sprite *pic = BattlerPicture(gBattleAnimAttacker);
        // Only greyed colours are put back here. When args[1] asked for a blend instead, the
        // palette keeps it.
        if (task->data[2] == 0 && pic != nullptr)
            SetGreyscaleOrOriginalPalette((u16)(pic->oam.paletteNum + 16), TRUE);
        Sprite *copy = PictureOf((u8)task->data[0]);
        if (copy != nullptr)
            DestroySprite(copy);
        task->data[0] = MAX_SPRITES;
        BattleAnimBgData bg;
        GetBattleAnimBg1Data(&bg);
        InitBattleAnimBg(bg.bgId);
        // Reverses the partner's lowered priority, and only if the setup really lowered it.
        if (task->data[6] == 1)
        {
            Sprite *partner = BattlerPicture(PartnerOf(gBattleAnimAttacker));
            if (partner != nullptr)
                partner->oam.priority = (partner->oam.priority + 1) & 3;
        }
    }
    else if (task->data[11] == 3)
    {
        gBattle_WIN0H = 0;
        gBattle_WIN0V = 0;
        SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
        SetGpuReg(REG_OFFSET_WINOUT, WIN_ALL);
        if (!IsContest())
            SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, (u8)task->data[4]);
        SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, (u8)task->data[5]);
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
    }
}

// Lets BG1 show only through windows, with window 0 closed and the object window enabled, and
// blends it at weight 8 over weight 12. An invisible sprite copy of the attacker is made and a
// shine pattern slides across on BG1.
void AnimTask_MetallicShine(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    Sprite *pic = BattlerPicture(attacker);
    if (pic == nullptr)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetGpuReg(REG_OFFSET_WININ, WIN_ALL);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_NO_BG1);
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN);
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG1_ALPHA);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x0C08);

    // The old values must be read before the next lines overwrite them; the step restores them at
    // the end.
    task->data[4] = (s16)GetAnimBgAttribute(1, BG_ANIM_PRIORITY);
    task->data[5] = (s16)GetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 0);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    if (!IsContest())
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);

    task->data[6] = 0;
    u8 partner = PartnerOf(attacker);
    u8 position = GetBattlerPosition(attacker);
    // A smaller priority number is drawn further in front, and a sprite beats a background of
    // equal priority. A partner at 2 moves to 1 and BG1 is set to 1, so the partner stays in front
    // of the shine while an attacker at 2 lies behind it.
    if (IsDoubleBattle() && !IsContest() && (position == 3 || position == 0) && IsBattlerSpriteVisible(partner))
    {
        Sprite *partnerPic = BattlerPicture(partner);
        if (partnerPic != nullptr)
        {
            partnerPic->oam.priority = (partnerPic->oam.priority - 1) & 3;
            SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
            task->data[6] = 1;
        }
    }

    Critter *party = GetBattlerSide(attacker) != B_SIDE_PLAYER ? gEnemyParty : gPlayerParty;
    u16 index = gBattlerPartyIndexes[attacker];
    // A party index out of range gives species 0 instead of a read past the party.
    u16 species = index < PARTY_SIZE ? (u16)GetCritterData3(&party[index], CRITTER_FIELD_SPECIES, nullptr) : 0;
    task->data[0] = CreateInvisibleSpriteCopy(attacker, gBattlerSpriteIds[attacker], species);

    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, gMetalShineTilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gMetalShineGfx, bg.tilesOffset);
    LoadCompressedPalette(gMetalShinePalette, (u16)(bg.paletteId * 16), 32);
    // Puts background column 96 and row 32 at the picture's position. With the picture at x 72 the
    // offset is 24, and 72 + 24 = 96.
    gBattle_BG1_X = (u16)(96 - pic->x);
    gBattle_BG1_Y = (u16)(32 - pic->y);

    // Sprite palettes follow the 16 background palettes, hence the + 16. A nonzero args[1] tints
    // the attacker 11/16 of the way to the colour in args[2]; zero greys it.
    u16 palette = (u16)(pic->oam.paletteNum + 16);
    if (gBattleAnimArgs[1] != 0)
        BlendPalette((u16)(palette * 16), 16, 11, (u16)gBattleAnimArgs[2]);
    else
        SetGreyscaleOrOriginalPalette(palette, FALSE);

    task->data[1] = gBattleAnimArgs[0];
    task->data[2] = gBattleAnimArgs[1];
    task->data[3] = gBattleAnimArgs[2];
    task->data[10] = 0;
    task->data[11] = 0;
    task->func = AnimTask_MetallicShine_Step;
}

// --- Palettes and the query ---

void AnimTask_SetGrayscaleOrOriginalPal(u8 taskId)
{
    static const u8 kPositions[4] = {0, 2, 1, 3};
    // Starts as an invalid id, so an argument outside 0-7 or a hidden battler ends in a null
    // picture and changes no palette.
    u8 spriteId = MAX_SPRITES;
    s16 which = gBattleAnimArgs[0];
    if (which >= 0 && which < 4)
    {
        spriteId = GetAnimBattlerSpriteId((u8)which);
    }
    else if (which >= 4 && which < 8)
    {
        // Arguments 4 to 7 name board positions in the table's order: 5, for example, gives
        // position 2 and 6 gives position 1.
        u8 battler = GetBattlerAtPosition(kPositions[which - 4]);
        if (battler < MAX_BATTLERS_COUNT && IsBattlerSpriteVisible(battler))
            spriteId = gBattlerSpriteIds[battler];
    }
    Sprite *pic = PictureOf(spriteId);
    if (pic != nullptr)
        SetGreyscaleOrOriginalPalette((u16)(pic->oam.paletteNum + 16), gBattleAnimArgs[1] != 0);
    DestroyAnimVisualTask(taskId);
}

void GetIsDoomDesireHitTurn(u8 taskId)
{
    // Turns 0 and 1 answer 0 and turn 2 answers 1; on a later turn args[7] keeps what it held.
    if (gAnimMoveTurn < 2)
        gBattleAnimArgs[7] = 0;
    else if (gAnimMoveTurn == 2)
        gBattleAnimArgs[7] = 1;
    DestroyAnimVisualTask(taskId);
}

// --- Sprites ---

static void AnimUnusedBagSteal_Step(Sprite *sprite)
{
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    sprite->x2 = (s16)(sprite->data[3] >> 8);
    sprite->y2 = (s16)(sprite->data[4] >> 8);
    // During the first arc each frame takes a second step and counts it, so the sprite travels at
    // double speed. The angle grows by 3 and passes 128 on the 43rd frame, which uses 86 of the
    // 126 steps; the remaining 40 take one frame each, 83 frames in all.
    if (sprite->data[7] == 0)
    {
        sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
        sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
        sprite->x2 = (s16)(sprite->data[3] >> 8);
        sprite->y2 = (s16)(sprite->data[4] >> 8);
        sprite->data[0]--;
    }
    sprite->y2 = (s16)(sprite->y2 + Sin(sprite->data[5], sprite->data[6]));
    sprite->data[5] = (s16)((sprite->data[5] + 3) & 0xFF);
    if (sprite->data[5] >= 128)
    {
        sprite->data[5] = 0;
        // A half circle is done, so the next arc begins with its height cut from -40 to -20.
        sprite->data[6] = (s16)(sprite->data[6] + 20);
        sprite->data[7]++;
    }
    if (--sprite->data[0] <= 0)
        DestroyAnimSprite(sprite);
}

void AnimUnusedBagSteal(Sprite *sprite)
{
    sprite->data[0] = 126;
    sprite->data[1] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->data[3] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    // Reads the start and end points from data[1]-data[4] and leaves the per-frame steps in
    // data[1] and data[2], so the running positions in data[3] and data[4] can only be set
    // afterwards.
    InitSpriteDataForLinearTranslation(sprite);
    // One step back, so the first step lands on the start.
    sprite->data[3] = (s16)-sprite->data[1];
    sprite->data[4] = (s16)-sprite->data[2];
    sprite->data[5] = 0;
    sprite->data[6] = -40;
    sprite->data[7] = 0;
    sprite->callback = AnimUnusedBagSteal_Step;
    sprite->callback(sprite);
}

// Walks back by the same step for as many frames as AnimBite_Step1 counted in data[3], so the jaw
// ends at offset 0, where it began.
static void AnimBite_Step2(Sprite *sprite)
{
    sprite->data[4] = (s16)(sprite->data[4] - sprite->data[0]);
    sprite->data[5] = (s16)(sprite->data[5] - sprite->data[1]);
    sprite->x2 = (s16)(sprite->data[4] >> 8);
    sprite->y2 = (s16)(sprite->data[5] >> 8);
    if (--sprite->data[3] <= 0)
        DestroySpriteAndMatrix(sprite);
}

static void AnimBite_Step1(Sprite *sprite)
{
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[0]);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[1]);
    sprite->x2 = (s16)(sprite->data[4] >> 8);
    sprite->y2 = (s16)(sprite->data[5] >> 8);
    if (++sprite->data[3] >= sprite->data[2])
        sprite->callback = AnimBite_Step2;
}

// args[3] and args[4] are the speed in 1/256 pixel per frame and args[5] the frames until the jaw
// turns back. A speed of 512 over 8 frames moves it 16 pixels in and 16 out. A count of 0 still
// gives one frame each way.
void AnimBite(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[2]);
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = gBattleAnimArgs[4];
    sprite->data[2] = gBattleAnimArgs[5];
    sprite->data[3] = sprite->data[4] = sprite->data[5] = 0;
    sprite->callback = AnimBite_Step1;
}

static void AnimTearDrop_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroySpriteAndMatrix(sprite);
}

void AnimTearDrop(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    // Four tiles on, the sheet start with them so animation frames keep it.
    ShiftSpriteTiles(sprite, 4);
    s16 left = GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_LEFT);
    s16 right = GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_RIGHT);
    s16 top = GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_TOP);
    // Drops from the right side fly 20 pixels right; cases 2 and 3 start at the left side, fly
    // left and use the other affine sequence. Any other args[1] leaves the sprite where it was
    // created.
    s16 dx = 20;
    switch (gBattleAnimArgs[1])
    {
    case 0:
        sprite->x = (s16)(right - 8);
        sprite->y = (s16)(top + 8);
        break;
    case 1:
        sprite->x = (s16)(right - 14);
        sprite->y = (s16)(top + 16);
        break;
    case 2:
        sprite->x = (s16)(left + 8);
        sprite->y = (s16)(top + 8);
        StartSpriteAffineAnim(sprite, 1);
        dx = -20;
        break;
    case 3:
        sprite->x = (s16)(left + 14);
        sprite->y = (s16)(top + 16);
        StartSpriteAffineAnim(sprite, 1);
        dx = -20;
        break;
    }
    // A 32-step flight ending 12 pixels lower, with an arc height of -12. With right 100 and top
    // 30, case 0 starts at 92, 38 and ends at 112, 50.
    sprite->data[0] = 32;
    sprite->data[2] = (s16)(sprite->x + dx);
    sprite->data[4] = (s16)(sprite->y + 12);
    sprite->data[5] = -12;
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimTearDrop_Step;
}

void AnimClawSlash(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[2]);
    // The sprite only waits for its animation to finish, then DestroyAnimSprite, stored here,
    // removes it.
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

PC_GAME_FUNC(AnimTask_AttackerFadeToInvisible);
PC_GAME_FUNC(AnimTask_AttackerFadeFromInvisible);
PC_GAME_FUNC(AnimTask_InitAttackerFadeFromInvisible);
PC_GAME_FUNC(AnimTask_MoveAttackerMementoShadow);
PC_GAME_FUNC(AnimTask_MoveTargetMementoShadow);
PC_GAME_FUNC(AnimTask_InitMementoShadow);
PC_GAME_FUNC(AnimTask_MementoHandleBg);
PC_GAME_FUNC(AnimTask_MetallicShine);
PC_GAME_FUNC(AnimTask_SetGrayscaleOrOriginalPal);
PC_GAME_FUNC(GetIsDoomDesireHitTurn);
