// The rock effects: rocks that fall and hop aside, fragments, raised and
// scattered rocks, rock tombs, vortex particles, the sandstorm background
// and the flying sand, the rolling attacker throwing dirt or rocks, and the
// throwing move's damage query and terrain motions.
#include "battle_anim/battle_anim_rock.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_fire.h"
#include "battle_anim/battle_anim_water.h"
#include "battle_scene/battle_intro.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_ROCK_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_ROCK_AFFINES(EFFECT_AFFINE_TABLE)

PC_ASSET_DATA(u32, gBattleAnimBgImage_Sandstorm, SANDSTORM_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_Sandstorm, SANDSTORM_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gBattleAnimSpritePal_FlyingDirt, FLYING_DIRT_PAL_WORDS);
PC_ASSET_DATA(Subsprite, sFlyingSandSubsprites, FLYING_SAND_SUBSPRITES);

// One entry: the flying sand sprite is drawn as a fixed group of pieces. AnimFlyingSandCrescent
// attaches this table when it sets the sprite up.
static const SubspriteTable sFlyingSandSubspriteTable[] = {{FLYING_SAND_SUBSPRITES, sFlyingSandSubsprites}};

// The fire effects' flame sequence, seen from here.
static const EffectSeqTable<AnimSeq, 1> sFireAnims =
    EffectSeqsOf<AnimSeq>(gAnims_BasicFireCmds, EFFECT_ANIM_CMDS, std::make_index_sequence<1>());

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_ROCKS 10058
#define TAG_MUD_SAND 10074
#define ROCKS sAnims_BasicRock.seqs
#define ROCK_SPINS sAffineAnims_BasicRock.seqs

// A template registered for scripts; tile tag and palette tag are equal.
#define ROCK_TEMPLATE(name, tag, oam, anims, affines, callback)                      \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

ROCK_TEMPLATE(gFallingRockSpriteTemplate, TAG_ROCKS, gOamData_AffineOff_ObjNormal_32x32, sAnims_FlyingRock.seqs,
              DUMMY_AFFINES, AnimFallingRock);
ROCK_TEMPLATE(gRockFragmentSpriteTemplate, TAG_ROCKS, gOamData_AffineOff_ObjNormal_32x32, sAnims_FlyingRock.seqs,
              DUMMY_AFFINES, AnimRockFragment);
ROCK_TEMPLATE(gSwirlingDirtSpriteTemplate, TAG_MUD_SAND, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, DUMMY_AFFINES,
              AnimParticleInVortex);
ROCK_TEMPLATE(gWhirlpoolSpriteTemplate, 10149, gOamData_AffineNormal_ObjBlend_16x16, gAnims_WaterMudOrb.seqs,
              sAffineAnims_Whirlpool.seqs, AnimParticleInVortex);
ROCK_TEMPLATE(gFireSpinSpriteTemplate, 10029, gOamData_AffineOff_ObjNormal_32x32, sFireAnims.seqs, DUMMY_AFFINES,
              AnimParticleInVortex);
ROCK_TEMPLATE(gFlyingSandCrescentSpriteTemplate, 10261, gOamData_AffineOff_ObjNormal_32x16, DUMMY_ANIMS,
              DUMMY_AFFINES, AnimFlyingSandCrescent);
ROCK_TEMPLATE(gAncientPowerRockSpriteTemplate, TAG_ROCKS, gOamData_AffineOff_ObjNormal_32x32, ROCKS, DUMMY_AFFINES,
              AnimRaiseSprite);
ROCK_TEMPLATE(gRolloutMudSpriteTemplate, TAG_MUD_SAND, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, DUMMY_AFFINES,
              AnimRolloutParticle);
ROCK_TEMPLATE(gRolloutRockSpriteTemplate, TAG_ROCKS, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
              AnimRolloutParticle);
ROCK_TEMPLATE(gRockTombRockSpriteTemplate, TAG_ROCKS, gOamData_AffineOff_ObjNormal_32x32, ROCKS, DUMMY_AFFINES,
              AnimRockTomb);
ROCK_TEMPLATE(gRockBlastRockSpriteTemplate, TAG_ROCKS, gOamData_AffineNormal_ObjNormal_32x32, ROCKS, ROCK_SPINS,
              AnimRockBlastRock);
ROCK_TEMPLATE(gRockScatterSpriteTemplate, TAG_ROCKS, gOamData_AffineNormal_ObjNormal_32x32, ROCKS, ROCK_SPINS,
              AnimRockScatter);
// The sequence list is a slice, so index 0 here is the fifth basic rock sequence and only two can
// be selected. A script value of 2 would run past the slice.
ROCK_TEMPLATE(gTwisterRockSpriteTemplate, TAG_ROCKS, gOamData_AffineOff_ObjNormal_32x32,
              AnimTable(sAnims_BasicRock.seqs + 4, 2), ROCK_SPINS, AnimMoveTwisterParticle);
// Another slice of the same list: index 0 is the third basic rock sequence, and four can be
// selected.
ROCK_TEMPLATE(gWeatherBallRockDownSpriteTemplate, TAG_ROCKS, gOamData_AffineNormal_ObjNormal_32x32,
              AnimTable(sAnims_BasicRock.seqs + 2, 4), ROCK_SPINS, AnimWeatherBallDown);

#undef ROCK_TEMPLATE

// --- Helpers ---

static void StartEllipse(Sprite *sprite, s16 angle, s16 xRadius, s16 step, s16 frames, s16 yRadius,
                         SpriteCallback next)
{
    // The ellipse mover takes its settings from data[0] to data[4] and the follow-up callback from
    // data[6]. data[5] is left alone here, so callers can keep a value in it across the move.
    sprite->data[0] = angle;
    sprite->data[1] = xRadius;
    sprite->data[2] = step;
    sprite->data[3] = frames;
    sprite->data[4] = yRadius;
    StoreSpriteCallbackInData6(sprite, next);
    sprite->callback = TranslateSpriteInEllipse;
    // Runs the first step at once, so the sprite is not drawn for a frame at its unmoved position.
    sprite->callback(sprite);
}

// --- Rocks ---

void AnimFallingRock(Sprite *sprite)
{
    // Arguments: [0] x offset, [1] animation, [2] sideways reach of the hop, [3] nonzero to start
    // from the average position of the target's side instead of the position the sprite was
    // created at.
    if (gBattleAnimArgs[3] != 0)
        SetAverageBattlerPositions(gBattleAnimTarget, FALSE, &sprite->x, &sprite->y);
    sprite->x += gBattleAnimArgs[0];
    sprite->y += 14;
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[1]);
    AnimateSprite(sprite);
    // Kept in data[5] because StartEllipse overwrites data[0] to data[4], and AnimFallingRock_Step
    // needs the value after the fall.
    sprite->data[5] = gBattleAnimArgs[2];
    // A zero x radius makes the fall purely vertical. Sixteen frames of 4 angle units cover 64
    // units, a quarter of the 256-unit circle.
    StartEllipse(sprite, 0, 0, 4, 16, -70, AnimFallingRock_Step);
}

void AnimFallingRock_Step(Sprite *sprite)
{
    // The centre moves by the same amount that is then used as the x radius, so a negative reach
    // makes the rock hop left and a positive one right. The hop runs 32 frames of 4 units from
    // angle 192, which is half a circle.
    sprite->x += sprite->data[5];
    StartEllipse(sprite, 192, sprite->data[5], 4, 32, -24, DestroySpriteAndMatrix);
}

void AnimRockFragment(Sprite *sprite)
{
    // Arguments: [0] and [1] start offset, [2] and [3] travel in x and y, [4] duration, [5]
    // animation.
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[5]);
    AnimateSprite(sprite);
    // Only the start offset is mirrored for an attacker on the opponent side. The travel in [2] is
    // used with the same sign for both sides.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->x -= gBattleAnimArgs[0];
    else
        sprite->x += gBattleAnimArgs[0];
    sprite->y += gBattleAnimArgs[1];
    sprite->data[0] = gBattleAnimArgs[4];
    // data[1] to data[4] hold start x, end x, start y and end y. They are built from the already
    // shifted position and must be filled before InitSpriteDataForLinearTranslation reads them.
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(sprite->x + gBattleAnimArgs[2]);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(sprite->y + gBattleAnimArgs[3]);
    InitSpriteDataForLinearTranslation(sprite);
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteLinearFixedPoint;
}

void AnimRaiseSprite(Sprite *sprite)
{
    // Arguments used here: [2] vertical travel, [3] duration, [4] animation. A negative [2] moves
    // the rock up.
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    InitSpritePosToAnimAttacker(sprite, FALSE);
    sprite->data[0] = gBattleAnimArgs[3];
    // The end x is the current x, so the motion is straight up or down. It has to be read after
    // the sprite has been placed on the attacker.
    sprite->data[2] = sprite->x;
    sprite->data[4] = (s16)(sprite->y + gBattleAnimArgs[2]);
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    StartAnimLinearTranslation(sprite);
}

void AnimRockTomb(Sprite *sprite)
{
    // Arguments: [0] x offset, [1] resting y offset, [2] fall height, [3] frames to stay after the
    // fall, [4] animation.
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    // Hidden until the first step, because y2 is not set here and the rock would otherwise show
    // for a frame at the wrong height.
    sprite->invisible = TRUE;
    sprite->x2 = gBattleAnimArgs[0];
    sprite->data[2] = gBattleAnimArgs[1];
    // The height is stored negative, so it counts up towards zero as the rock comes down. data[0]
    // is the fall speed and starts at 3 pixels a frame.
    sprite->data[3] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = 3;
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->callback = AnimRockTomb_Step;
}

void AnimRockTomb_Step(Sprite *sprite)
{
    sprite->invisible = FALSE;
    if (sprite->data[3] != 0)
    {
        // The offset is applied before the height shrinks, and the speed grows by one each frame.
        // With a height of 10 the heights drawn are -10, -7 and -3; the next sum is 2, which is
        // clamped to 0 and ends the fall.
        sprite->y2 = (s16)(sprite->data[2] + sprite->data[3]);
        sprite->data[3] += sprite->data[0];
        sprite->data[0]++;
        // The next call tests for exactly zero to start the waiting time, so an overshoot has to
        // be clamped.
        if (sprite->data[3] > 0)
            sprite->data[3] = 0;
    }
    else if (--sprite->data[1] <= 0)
    {
        DestroyAnimSprite(sprite);
    }
}

void AnimRockBlastRock(Sprite *sprite)
{
    // Attackers on the opponent side throw the other way, so they use the second spin sequence.
    // The mover is then run at once so that no frame is lost.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        StartSpriteAffineAnim(sprite, 1);
    sprite->callback = TranslateAnimSpriteToTargetCritterLocation;
    sprite->callback(sprite);
}

void AnimRockScatter(Sprite *sprite)
{
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X) + gBattleAnimArgs[0]);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
    // The x offset doubles as the sideways acceleration: rocks placed left of the target fly left,
    // those on the right fly right, and an offset of 0 goes straight up.
    sprite->data[1] = gBattleAnimArgs[0];
    sprite->data[5] = gBattleAnimArgs[2];
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[3]);
    sprite->callback = AnimRockScatter_Step;
}

void AnimRockScatter_Step(Sprite *sprite)
{
    // The angle advances by 8, and each frame adds a sine to the height instead of setting it. The
    // rock climbs while the angle is below 128, then sinks a little at 136 and 144. 144 is the
    // first value above 140, so the rock lasts 18 frames.
    sprite->data[0] += 8;
    sprite->data[3] += sprite->data[1];
    // data[3] grows every frame, so the rock speeds up. With an offset of 20 it holds 20, 40, 60,
    // 80, which adds 0, 1, 1 and 2 pixels. Division rounds towards zero, so left and right behave
    // alike, which a right shift would not give.
    sprite->x2 += sprite->data[3] / 40;
    sprite->y2 -= Sin(sprite->data[0], sprite->data[5]);
    if (sprite->data[0] > 140)
        DestroyAnimSprite(sprite);
}

// --- Vortex ---

void AnimParticleInVortex(Sprite *sprite)
{
    // Arguments used here: [2] rise speed in 1/256 pixel, [3] duration, [4] angle step, [5]
    // radius, [6] zero to start at the attacker, otherwise at the target.
    if (gBattleAnimArgs[6] == 0)
        InitSpritePosToAnimAttacker(sprite, FALSE);
    else
        InitSpritePosToAnimTarget(sprite, FALSE);
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[2] = gBattleAnimArgs[4];
    sprite->data[3] = gBattleAnimArgs[5];
    sprite->callback = AnimParticleInVortex_Step;
}

void AnimParticleInVortex_Step(Sprite *sprite)
{
    // data[4] collects the rise in 1/256 pixel, so a speed of 0x180 gives 1 pixel after one frame
    // and 3 after two. As a 16-bit value it can hold a rise of at most 127 pixels.
    sprite->data[4] += sprite->data[1];
    sprite->y2 = (s16) - (sprite->data[4] >> 8);
    sprite->x2 = Sin(sprite->data[5], sprite->data[3]);
    // Masking keeps the angle within the 256-unit circle however long the particle lives.
    sprite->data[5] = (s16)((sprite->data[5] + sprite->data[2]) & 0xFF);
    // The counter is tested after it drops below zero, so a duration of 0 still gives one step and
    // a duration of N gives N + 1.
    if (--sprite->data[0] < 0)
        DestroyAnimSprite(sprite);
}

// --- Sand ---

void AnimFlyingSandCrescent(Sprite *sprite)
{
    // data[6] marks whether setup has run. The first call only places the sprite and returns;
    // movement starts on the next call. Arguments: [0] y, [1] and [2] x and y speed in 1/256
    // pixel, [3] nonzero to mirror for an attacker on the opponent side.
    if (sprite->data[6] == 0)
    {
        if (gBattleAnimArgs[3] != 0 && BattlerOnOpponentSide(gBattleAnimAttacker))
        {
            sprite->x = 304;
            // The speed is negated in the shared argument array, so this must happen before it is
            // copied into data[1] below.
            gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
            sprite->data[5] = 1;
            // This template has affine mode off, and in that mode the matrix field of a GBA sprite
            // carries the flip bits.
            sprite->oam.matrixNum = OAM_MATRIX_HFLIP;
        }
        else
        {
            sprite->x = -64;
        }
        sprite->y = gBattleAnimArgs[0];
        SetSubspriteTables(sprite, sFlyingSandSubspriteTable);
        sprite->data[1] = gBattleAnimArgs[1];
        sprite->data[2] = gBattleAnimArgs[2];
        sprite->data[6]++;
        return;
    }
    sprite->data[3] += sprite->data[1];
    sprite->data[4] += sprite->data[2];
    // Whole pixels move into the offset and the fraction stays behind. The shift rounds down and
    // the mask leaves a positive remainder, so negative speeds stay exact: -0x180 moves -2 and
    // keeps 0x80, then moves -1 and keeps 0, which is 3 pixels in two frames.
    sprite->x2 += sprite->data[3] >> 8;
    sprite->y2 += sprite->data[4] >> 8;
    sprite->data[3] &= 0xFF;
    sprite->data[4] &= 0xFF;
    // data[5] records the direction, so only the far edge is tested. Both start positions, -64 and
    // 304, lie outside these limits, and a test of the wrong edge would remove the sprite at once.
    if ((sprite->data[5] == 0 && sprite->x + sprite->x2 > 272) ||
        (sprite->data[5] == 1 && sprite->x + sprite->x2 < -32))
        sprite->callback = DestroyAnimSprite;
}

void AnimTask_LoadSandstormBackground(u8 taskId)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F42);
    // This is level 0 in the terms of SetSandAlpha: no sand and a full 16 parts of what lies
    // behind. The picture can therefore load without being seen, and the step function fades it
    // in.
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    // Outside contests the character base is changed for the effect, and the last state of the
    // step function sets it back under the same condition.
    if (!IsContest())
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);
    gBattle_BG1_X = 0;
    gBattle_BG1_Y = 0;
    SetGpuReg(REG_OFFSET_BG1HOFS, 0);
    SetGpuReg(REG_OFFSET_BG1VOFS, 0);
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, gBattleAnimBgTilemap_Sandstorm);
    AnimLoadCompressedBgGfx(bg.bgId, gBattleAnimBgImage_Sandstorm, bg.tilesOffset);
    LoadCompressedPalette(gBattleAnimSpritePal_FlyingDirt, (u16)(bg.paletteId * 16), 32);
    if (IsContest())
        RelocateBattleBgPal(bg.paletteId, bg.bgTilemap, 0, 0);
    // The scroll direction is 1 only when the script asks for mirroring and the attacker is on the
    // opponent side; otherwise it is 0.
    gTasks[taskId].data[0] = gBattleAnimArgs[0] != 0 && BattlerOnOpponentSide(gBattleAnimAttacker) ? 1 : 0;
    gTasks[taskId].func = AnimTask_LoadSandstormBackground_Step;
}

static void SetSandAlpha(s16 level)
{
    // The two blend weights add up to 16, so the overall brightness holds during the fade. Level 7
    // gives 0x0907. The level must stay within 0 to 16.
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - level) << 8) | level));
}

void AnimTask_LoadSandstormBackground_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Scrolling runs in every state, fades included. data[12] is the state, data[10] divides
    // frames by four, and data[11] is the blend level or, in state 1, the hold counter. The whole
    // run is 28 + 101 + 28 frames plus two for cleanup.
    if (task->data[0] == 0)
        gBattle_BG1_X -= 6;
    else
        gBattle_BG1_X += 6;
    gBattle_BG1_Y -= 1;
    switch (task->data[12])
    {
    case 0:
        if (++task->data[10] == 4)
        {
            task->data[10] = 0;
            task->data[11]++;
            SetSandAlpha(task->data[11]);
            if (task->data[11] == 7)
            {
                // The hold state counts in the same field, so the level is cleared here and put
                // back to 7 before the fade out. Change the peak in both places or the fade will
                // jump.
                task->data[11] = 0;
                task->data[12]++;
            }
        }
        break;
    case 1:
        if (++task->data[11] == 101)
        {
            task->data[11] = 7;
            task->data[12]++;
        }
        break;
    case 2:
        if (++task->data[10] == 4)
        {
            task->data[10] = 0;
            task->data[11]--;
            SetSandAlpha(task->data[11]);
            if (task->data[11] == 0)
                task->data[12]++;
        }
        break;
    case 3:
        // The background is reset while the sand has weight 0, and the blend registers are cleared
        // only a frame later.
        InitBattleAnimBg(1);
        task->data[12]++;
        break;
    case 4:
        if (!IsContest())
            SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
        // Must stay after the scrolling at the top of this function, which has already moved the
        // position this frame.
        gBattle_BG1_X = 0;
        gBattle_BG1_Y = 0;
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Rollout ---

u8 GetRolloutCounter(void)
{
    // The result is always 1 to 5, and the callers rely on that range for division and table
    // lookup. It is 1 when there is no data to read.
    if (gAnimDisableStructPtr == nullptr)
        return 1;
    // The subtraction is cut to 8 bits, so a timer above its start value wraps to a large number
    // and ends up as 1. A start of 5 with 3 left gives 2.
    u8 c = (u8)(gAnimDisableStructPtr->rolloutTimerStartValue - gAnimDisableStructPtr->rolloutTimer);
    return c >= 1 && c <= 5 ? c : 1;
}

void AnimTask_Rollout(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    s16 x0 = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    s16 y0 = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + 24);
    s16 x1 = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    s16 y1 = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 24);
    // When the target is the attacker's own partner the path is kept level, whatever the height
    // difference between the two sprites.
    if (gBattleAnimTarget == (gBattleAnimAttacker ^ BIT_FLANK))
        y1 = y0;
    u8 c = GetRolloutCounter();
    // Travel time in frames: 32, 32, 24, 16 and 8 for counters 1 to 5. It is never zero, so the
    // divisions below are valid.
    task->data[8] = c == 1 ? 32 : (s16)(48 - 8 * c);
    // Particle interval for the same counters: 3, 3, 2, 1 and 0 frames. Both 1 and 0 mean a
    // particle on every frame.
    task->data[10] = (s16)(task->data[8] / 8 - 1);
    task->data[0] = task->data[9] = task->data[11] = 0;
    task->data[12] = 1;
    // Position and speed are kept in eighths of a pixel, since whole pixels per frame would be too
    // coarse. A distance of 104 pixels in 32 frames gives a step of 26, or 3.25 pixels.
    task->data[2] = (s16)(8 * x0);
    task->data[3] = (s16)(8 * y0);
    task->data[4] = (s16)(8 * (x1 - x0) / task->data[8]);
    task->data[5] = (s16)(8 * (y1 - y0) / task->data[8]);
    task->data[6] = task->data[7] = 0;
    s8 pan1 = BattleAnimAdjustPanning(-64);
    s8 pan2 = BattleAnimAdjustPanning(63);
    task->data[13] = pan1;
    task->data[14] = (s16)((pan2 - pan1) / task->data[8]);
    task->data[1] = c;
    task->data[15] = spriteId;
    task->func = AnimTask_Rollout_Step;
}

static void SetRolloutOffsets(Task *task)
{
    Sprite *sprite = &gSprites[task->data[15]];
    sprite->x2 = (s16)(task->data[6] >> 3);
    sprite->y2 = (s16)(task->data[7] >> 3);
}

void AnimTask_Rollout_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        // The attacker first backs away from the target for ten frames, at the same speed as the
        // later run.
        task->data[6] -= task->data[4];
        task->data[7] -= task->data[5];
        SetRolloutOffsets(task);
        if (++task->data[9] == 10)
        {
            // data[11] is the pause timer for now. It has counted down to 0 when state 1 ends,
            // which matters because from state 3 on it counts the live particles.
            task->data[11] = 20;
            task->data[0]++;
        }
        PlaySE12WithPanning(155, (s8)task->data[13]);
        break;
    case 1:
        if (--task->data[11] == 0)
            task->data[0]++;
        break;
    case 2:
        // data[9] comes in as 10, so the attacker moves forward nine times and is set exactly to
        // zero on the tenth frame. That also leaves data[9] at 0 for the particle interval in
        // state 3.
        if (--task->data[9] == 0)
        {
            task->data[6] = task->data[7] = 0;
            SetRolloutOffsets(task);
            task->data[0]++;
        }
        else
        {
            task->data[6] += task->data[4];
            task->data[7] += task->data[5];
            SetRolloutOffsets(task);
        }
        break;
    case 3:
        // This moves only the point where particles appear; the attacker's sprite offset is not
        // touched in this state.
        task->data[2] += task->data[4];
        task->data[3] += task->data[5];
        if (++task->data[9] >= task->data[10])
        {
            task->data[9] = 0;
            CreateRolloutDirtSprite(task);
            task->data[13] += task->data[14];
            PlaySE12WithPanning(168, (s8)task->data[13]);
        }
        if (--task->data[8] == 0)
            task->data[0]++;
        break;
    case 4:
        // The task has to wait for the last particle, because AnimRolloutParticle looks it up to
        // lower this count.
        if (task->data[11] == 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

void CreateRolloutDirtSprite(Task *task)
{
    // Tile offsets indexed by the counter. Entry 0 is never read, as counters outside 1 to 5
    // return first.
    static const u16 kTileOffsets[6] = {0, 0, 80, 80, 64, 48};
    s16 c = task->data[1];
    if (c < 1 || c > 5)
        return;
    const SpriteTemplate *tmpl = c == 1 ? &gRolloutMudSpriteTemplate : &gRolloutRockSpriteTemplate;
    // data[12] is 1 or -1 and puts particles on alternating sides of the path point.
    s16 x = (s16)((task->data[2] >> 3) + 4 * task->data[12]);
    s16 y = (s16)(task->data[3] >> 3);
    u8 spriteId = CreateSprite(tmpl, x, y, 35);
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        sprite->data[0] = 18;
        // With counter 3 and side 1 the particle starts 4 pixels right of the path point, lands 33
        // right of it (4 + 20 + 9), and has an arc value of -22.
        sprite->data[2] = (s16)(x + 20 * task->data[12] + 3 * c);
        sprite->data[4] = y;
        sprite->data[5] = (s16)(-16 - 2 * c);
        ShiftSpriteTiles(sprite, kTileOffsets[c]);
        InitAnimArcTranslation(sprite);
        // Counted only when the sprite was really created, otherwise the task would wait for a
        // particle that does not exist. The side flips in either case.
        task->data[11]++;
    }
    task->data[12] = (s16)-task->data[12];
}

void AnimRolloutParticle(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    // Runs once the arc is finished. The task is found through its step function, so that function
    // must stay the task's callback while particles are alive.
    u8 taskId = FindTaskIdByFunc(AnimTask_Rollout_Step);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[11]--;
    DestroySprite(sprite);
}

// --- The throwing move ---

void AnimTask_GetSeismicTossDamageLevel(u8 taskId)
{
    // The result goes to the script in argument 7: 0 for damage up to 32, 1 for 33 to 65, 2 for 66
    // and above.
    if (gAnimMoveDmg <= 32)
        gBattleAnimArgs[7] = 0;
    else if (gAnimMoveDmg <= 65)
        gBattleAnimArgs[7] = 1;
    else
        gBattleAnimArgs[7] = 2;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_MoveSeismicTossBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        ToggleBg3Mode(FALSE);
        // The scroll speed is in tenths of a pixel. It starts at 20 pixels a frame and loses 3
        // tenths each frame, so it passes zero after about 67 frames and the background then moves
        // back the other way, reaching -16 pixels on the last call.
        task->data[1] = 200;
    }
    gBattle_BG3_Y += task->data[1] / 10;
    task->data[1] -= 3;
    if (task->data[0] == 120)
    {
        // Pairs with the ToggleBg3Mode(FALSE) on the first frame. The scroll position is left
        // where it is.
        ToggleBg3Mode(TRUE);
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[0]++;
}

void AnimTask_SeismicTossBgAccelerateDownAtEnd(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        ToggleBg3Mode(FALSE);
        task->data[0] = 1;
        // The starting scroll is saved, and each frame's offset is added to this value rather than
        // to the current position, so the offsets do not pile up.
        task->data[2] = (s16)gBattle_BG3_Y;
    }
    // Wraps at 256, giving 80, 160, 240, 64 and so on.
    task->data[1] = (s16)((task->data[1] + 80) & 0xFF);
    gBattle_BG3_Y = (u16)(task->data[2] + Cos(4, task->data[1]));
    // The task has no timer. It runs until argument 7 holds 0xFFF, so that slot must not be used
    // for anything else meanwhile.
    if (gBattleAnimArgs[7] == 0xFFF)
    {
        gBattle_BG3_Y = 0;
        ToggleBg3Mode(TRUE);
        DestroyAnimVisualTask(taskId);
    }
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_LoadSandstormBackground);
PC_GAME_FUNC(AnimTask_Rollout);
PC_GAME_FUNC(AnimTask_GetSeismicTossDamageLevel);
PC_GAME_FUNC(AnimTask_MoveSeismicTossBg);
PC_GAME_FUNC(AnimTask_SeismicTossBgAccelerateDownAtEnd);
