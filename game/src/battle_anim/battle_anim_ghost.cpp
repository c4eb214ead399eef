// The ghost effects: sprites that drive the blend unit themselves and clear
// it when they end, and the tasks that blend, clone, wave and window the
// battlers and the screen, each restoring what it touched.
#include "battle_anim/battle_anim_ghost.h"

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// Runs ghost move animations as small state machines: a setup function reads gBattleAnimArgs,
// fills the data words of its sprite or task and hands over to a step function that runs once a
// frame. What a data word means is local to its effect. BLDCNT, BLDALPHA, window 0 and the
// scanline effect are shared by the whole screen, so an effect that sets them clears or stops them
// as it ends. Some sprites work alone. Others belong to a task: the grudge flames read their
// task's words and count themselves out, while the white shadows are destroyed by theirs.
#define SE_CONFUSE_RAY_HUM 189
#define TAG_SPITE_SHADOW_PAL TAG_ATTACKER_TRACE_PAL
// Alpha mode (bit 6) with all six layers as second target and no first target. Sprites in blend
// mode act as first target by themselves, so under this value nothing but those sprites is mixed
// with what lies behind them.
#define BLDCNT_ALL_BEHIND_SPRITES 0x3F40
#define DISPCNT_BG1 0x200
#define DISPCNT_BG2 0x400

// --- Asset data ---

PC_ASSET_DATA(u32, gBattleAnim_ScaryFaceGfx, SCARY_FACE_GFX_WORDS);
PC_ASSET_DATA(u32, gBattleAnim_ScaryFacePal, SCARY_FACE_PAL_WORDS);
PC_ASSET_DATA(u32, gBattleAnimBgTilemap_ScaryFacePlayer, SCARY_FACE_TILEMAP_WORDS);
// Weight change per frame while the face fades out: the first entry is added to the face's own
// weight, the second to the weight of what is behind it.
PC_ASSET_DATA(s16, sGhostGetOutFadeSteps, 2);

PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_ConfuseRayBallBounce, GHOST_ANIM_CMDS);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnimCmds_ShadowBall, GHOST_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_Lick, GHOST_ANIM_CMDS);
PC_ASSET_DATA(AnimCmd, sAnimCmds_GrudgeFlame, GHOST_ANIM_CMDS);

static const AffineAnimSeq sAffineAnims_ConfuseRayBallBounce[] = {
    AffineAnimSeq(sAffineAnimCmds_ConfuseRayBallBounce, GHOST_ANIM_CMDS)};
static const AffineAnimSeq sAffineAnims_ShadowBall[] = {AffineAnimSeq(sAffineAnimCmds_ShadowBall, GHOST_ANIM_CMDS)};
static const AnimSeq sAnims_Lick[] = {AnimSeq(sAnimCmds_Lick, GHOST_ANIM_CMDS)};
static const AnimSeq sAnims_GrudgeFlame[] = {AnimSeq(sAnimCmds_GrudgeFlame, GHOST_ANIM_CMDS)};

// --- Templates ---

#define TEMPLATE(name, tag, oam, anims, affineAnims, callback) \
    const SpriteTemplate name = {(tag), (tag), &(oam), (anims), nullptr, (affineAnims), (callback)}; \
    PC_GAME_RECORD(name)

// The macro passes its tag twice, so the tiles and the palette of each template go by the same
// tag.
TEMPLATE(gConfuseRayBallBounceSpriteTemplate, 10013, gOamData_AffineDouble_ObjNormal_16x16, gDummySpriteAnimTable,
         sAffineAnims_ConfuseRayBallBounce, AnimConfuseRayBallBounce);
TEMPLATE(gConfuseRayBallSpiralSpriteTemplate, 10013, gOamData_AffineOff_ObjBlend_16x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimConfuseRayBallSpiral);
TEMPLATE(gShadowBallSpriteTemplate, 10176, gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable,
         sAffineAnims_ShadowBall, AnimShadowBall);
TEMPLATE(gLickSpriteTemplate, 10177, gOamData_AffineOff_ObjNormal_16x32, sAnims_Lick, gDummySpriteAffineAnimTable,
         AnimLick);
TEMPLATE(gDestinyBondWhiteShadowSpriteTemplate, 10188, gOamData_AffineOff_ObjBlend_64x32, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimDestinyBondWhiteShadow);
TEMPLATE(gCurseNailSpriteTemplate, 10199, gOamData_AffineOff_ObjBlend_32x16, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimCurseNail);
// This template and the next share one callback, so a change to its motion or timing shows in both
// figures.
TEMPLATE(gCurseGhostSpriteTemplate, 10200, gOamData_AffineOff_ObjBlend_32x32, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimGhostStatusSprite);
TEMPLATE(gNightmareDevilSpriteTemplate, 10221, gOamData_AffineOff_ObjBlend_32x32, gDummySpriteAnimTable,
         gDummySpriteAffineAnimTable, AnimGhostStatusSprite);
TEMPLATE(gGrudgeFlameSpriteTemplate, 10253, gOamData_AffineOff_ObjBlend_16x32, sAnims_GrudgeFlame,
         gDummySpriteAffineAnimTable, AnimGrudgeFlame);

#undef TEMPLATE

// A carrier without a picture: it gives AnimCritterMoveCircular a callback each frame, which moves
// the attacker's sprite instead of this one.
const SpriteTemplate sCritterMoveCircularSpriteTemplate = {
    0, 0, gDummyOamData, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, AnimCritterMoveCircular};
PC_GAME_RECORD(sCritterMoveCircularSpriteTemplate);

// --- Helpers ---

static s16 WrapAngle(s32 angle)
{
    // Angles count 256 to a turn. The mask also brings negative results back into range: 0 - 2
    // becomes 254, which the flames that turn backwards need.
    return (s16)(angle & 0xFF);
}

// A script argument used as a divisor: 0 gives 0.
static s16 DivideOrZero(s32 value, s32 divisor)
{
    return divisor == 0 ? 0 : (s16)(value / divisor);
}

// eva is the weight of the blended picture, evb that of what lies behind it. Both must be 0 to 16:
// a negative eva would spread its sign bits over evb's byte. For example 15 and 2 give 0x020F.
static void SetBlendAlpha(s16 eva, s16 evb)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(evb << 8 | eva));
}

// The layer a battler's picture is drawn on during an animation: its
// DISPCNT enable bit and its horizontal scroll register offset.
static bool8 OnBg1(u8 battler)
{
    return GetBattlerSpriteBGPriorityRank(battler) == 1;
}

static u16 LayerBit(u8 battler)
{
    return OnBg1(battler) ? DISPCNT_BG1 : DISPCNT_BG2;
}

// The result counts in bytes from BG0HOFS: BG1HOFS lies 4 above it and BG2HOFS 8.
static u8 LayerScrollReg(u8 battler)
{
    return OnBg1(battler) ? 4 : 8;
}

// The top line of a 64-line wave over a battler's picture.
static u8 WaveTop(const Sprite *sprite)
{
    s32 top = sprite->y + sprite->y2 - 32;
    return (u8)(top < 0 ? 0 : top > 255 ? 255 : top);
}

// --- The bouncing orb ---

static void ConfuseRayWobble(Sprite *sprite, bool8 panned)
{
    // The swing is added to what x2 and y2 already hold, so this has to run after
    // AnimTranslateLinear in the same frame. At 5 units a frame one turn takes about 51 frames.
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[5], 10));
    sprite->y2 = (s16)(sprite->y2 + Cos(sprite->data[5], 15));
    s16 old = sprite->data[5];
    sprite->data[5] = WrapAngle(sprite->data[5] + 5);
    // The hum is requested on the step away from angle 0 and on steps that start above 196. In the
    // first turn that means 0, then 200, 205 and so on up to 255, twelve in a row, the last of
    // which wraps to 4.
    if ((old == 0 || old > 196) && sprite->data[5] != 0)
    {
        if (panned)
            PlaySE12WithPanning(SE_CONFUSE_RAY_HUM, (s8)gAnimCustomPanning);
        else
            PlaySE(SE_CONFUSE_RAY_HUM);
    }
}

// data[6] is the weight, 0 to 16, and bit 0x100 of data[7] the direction, set meaning up. Above
// 0xFF, data[6] is a pause counter instead. The bounce starts at weight 16 with the bit clear; a
// start at 0 with the bit clear would count below zero.
void UpdateConfuseRayBallBlend(Sprite *sprite)
{
    if (sprite->data[6] > 0xFF)
    {
        // A pause at no weight before the orb fades back in.
        if (++sprite->data[6] == 268)
            sprite->data[6] = 0;
        return;
    }
    if (sprite->data[7] & 0x100)
        sprite->data[6]++;
    else
        sprite->data[6]--;
    SetBlendAlpha(sprite->data[6], (s16)(16 - sprite->data[6]));
    // The direction turns at both ends. Reaching 0 also parks data[6] at 256, so twelve more calls
    // pass (257 to 268) before it reads 0 again and the rise begins.
    if (sprite->data[6] == 0 || sprite->data[6] == 16)
        sprite->data[7] ^= 0x100;
    if (sprite->data[6] == 0)
        sprite->data[6] = 256;
}

static void AnimConfuseRayBallBounce_Step2(Sprite *sprite)
{
    // Refilled each frame so that the translation does not run out: the orb drifts on past the
    // target while its fade finishes.
    sprite->data[0] = 1;
    AnimTranslateLinear(sprite);
    ConfuseRayWobble(sprite, FALSE);
    // The fall to 0 is stored as 256, so a 0 seen here means that the pause is over too. The orb
    // is removed at that point and not in the middle of a fade.
    if (sprite->data[6] == 0)
    {
        sprite->invisible = TRUE;
        sprite->callback = DestroyAnimSpriteAndDisableBlend;
    }
    else
    {
        UpdateConfuseRayBallBlend(sprite);
    }
}

static void AnimConfuseRayBallBounce_Step1(Sprite *sprite)
{
    // The blend goes first so that its cycle also advances on the arrival frame, when the return
    // below skips the wobble.
    UpdateConfuseRayBallBlend(sprite);
    if (AnimTranslateLinear(sprite))
    {
        sprite->callback = AnimConfuseRayBallBounce_Step2;
        return;
    }
    ConfuseRayWobble(sprite, TRUE);
}

void AnimConfuseRayBallBounce(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // data[0] to data[4] are the input of InitAnimLinearTranslationWithSpeed: speed, start x, end
    // x, start y, end y. The wobble and the blend cycle keep to data[5] to data[7] for that
    // reason.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = sprite->x;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[3] = sprite->y;
    sprite->data[4] = CentreY(gBattleAnimTarget);
    InitAnimLinearTranslationWithSpeed(sprite);
    sprite->data[5] = 0;
    sprite->data[6] = 16;
    sprite->data[7] = 0;
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    // Weight 16 for the orb and 0 behind it, which matches the start values of data[6] and data[7]
    // above.
    SetGpuReg(REG_OFFSET_BLDALPHA, 16);
    sprite->callback = AnimConfuseRayBallBounce_Step1;
}

// --- The orb that spirals round the target ---

#define SPIRAL_FRAMES 61

static void AnimConfuseRayBallSpiral_Step(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[0], 32);
    // From 65 to 195 the orb is on the upper, far part of its ellipse, and priority 2 puts it
    // behind layers of priority 1.
    sprite->oam.priority = sprite->data[0] >= 65 && sprite->data[0] <= 195 ? 2 : 1;
    // A slow sink in 1/256 pixels: 80 a frame adds up to 4880 over the 61 runs, which shifts down
    // to 19 pixels.
    sprite->data[2] = (s16)(sprite->data[2] + 80);
    sprite->y2 = (s16)(Cos(sprite->data[0], 8) + ((u16)sprite->data[2] >> 8));
    sprite->data[0] = WrapAngle(sprite->data[0] + 19);
    if (++sprite->data[1] == SPIRAL_FRAMES)
        DestroyAnimSprite(sprite);
}

void AnimConfuseRayBallSpiral(Sprite *sprite)
{
    // data[0] to data[2] are not set here, so the sprite has to arrive with zeros in them. The
    // direct call below is the first of the 61 runs and puts the orb on its path without a frame's
    // delay.
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->callback = AnimConfuseRayBallSpiral_Step;
    AnimConfuseRayBallSpiral_Step(sprite);
}

// --- The shadow ball: gathers half way, holds, flies ---

static void ShadowBallMove(Sprite *sprite)
{
    // data[4] and data[5] hold the position in 1/16 pixels, data[6] and data[7] the speed in the
    // same unit, so slow movement keeps its fraction between frames.
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[6]);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[7]);
    sprite->x = (s16)(sprite->data[4] >> 4);
    sprite->y = (s16)(sprite->data[5] >> 4);
}

// State 0 moves for data[1] frames, state 1 holds for data[2], state 2 flies for data[3], and
// state 3 destroys the sprite one frame after it was put on the target.
static void AnimShadowBall_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        ShadowBallMove(sprite);
        if (--sprite->data[1] <= 0)
            sprite->data[0]++;
        break;
    case 1:
        if (sprite->data[2] > 0)
        {
            sprite->data[2]--;
            break;
        }
        // The second leg is worked out from where the ball really is, so rounding in the first leg
        // does not carry over. With data[3] at 0 there is no speed, and state 2 goes straight to
        // the target.
        sprite->data[4] = (s16)(sprite->x * 16);
        sprite->data[5] = (s16)(sprite->y * 16);
        sprite->data[6] = DivideOrZero((CentreX(gBattleAnimTarget) - sprite->x) * 16, sprite->data[3]);
        sprite->data[7] = DivideOrZero((CentreY(gBattleAnimTarget) - sprite->y) * 16, sprite->data[3]);
        sprite->data[0]++;
        break;
    case 2:
        if (sprite->data[3] > 0)
        {
            sprite->data[3]--;
            ShadowBallMove(sprite);
            break;
        }
        // Makes up for the fraction DivideOrZero drops. For 30 pixels in 7 frames the speed is 480
        // / 7 = 68 sixteenths, and seven steps give 476, 4 short of the target.
        sprite->x = CentreX(gBattleAnimTarget);
        sprite->y = CentreY(gBattleAnimTarget);
        sprite->data[0]++;
        break;
    case 3:
        DestroySpriteAndMatrix(sprite);
        break;
    }
}

void AnimShadowBall(Sprite *sprite)
{
    // The place the sprite was created at only sets the direction and length of the first leg; the
    // ball itself starts on the attacker.
    s16 ox = sprite->x;
    s16 oy = sprite->y;
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    sprite->data[0] = 0;
    sprite->data[1] = gBattleAnimArgs[0];
    sprite->data[2] = gBattleAnimArgs[1];
    sprite->data[3] = gBattleAnimArgs[2];
    sprite->data[4] = (s16)(sprite->x * 16);
    sprite->data[5] = (s16)(sprite->y * 16);
    // Twice the frame count in the divisor makes the first leg cover half the way. With 112 pixels
    // and 16 frames the speed is 1792 / 32 = 56 sixteenths, and 16 frames of it make 56 pixels.
    sprite->data[6] = DivideOrZero((ox - sprite->x) * 16, 2 * gBattleAnimArgs[0]);
    sprite->data[7] = DivideOrZero((oy - sprite->y) * 16, 2 * gBattleAnimArgs[0]);
    sprite->callback = AnimShadowBall_Step;
}

// --- The lick ---

static void AnimLick_Step(Sprite *sprite)
{
    static const u8 kPeriods[2] = {3, 5};
    u8 phase = (u8)sprite->data[0];
    // Phase 0 flips the visibility every 3 frames and phase 1 every 5, five flips each, so the
    // sprite lives for 15 + 25 = 40 frames. The test on phase also keeps the index inside
    // kPeriods.
    if (phase < 2 && ++sprite->data[1] >= kPeriods[phase])
    {
        sprite->data[1] = 0;
        sprite->invisible ^= 1;
        if (++sprite->data[2] == 5)
        {
            sprite->data[2] = 0;
            if (++sprite->data[0] == 2)
            {
                // Leaving at once keeps the test at the end from touching a destroyed sprite.
                DestroyAnimSprite(sprite);
                return;
            }
        }
    }
    // This comes after the blink, so once the frame animation is over the sprite stays hidden
    // whatever the toggle did.
    if (SpriteAnimDone(sprite))
        sprite->invisible = TRUE;
}

void AnimLick(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->callback = AnimLick_Step;
}

// --- White shadows of the destiny-bond task ---

void AnimDestinyBondWhiteShadow_Step(Sprite *sprite)
{
    // At 0 the shadow rests where it is and does not remove itself. The shadows of
    // AnimTask_DestinyBondWhiteShadow are destroyed by that task after their fade.
    if (sprite->data[4] == 0)
        return;
    sprite->data[4]--;
    sprite->data[0] = (s16)(sprite->data[0] + sprite->data[2]);
    sprite->data[1] = (s16)(sprite->data[1] + sprite->data[3]);
    sprite->x = (s16)(sprite->data[0] >> 4);
    sprite->y = (s16)(sprite->data[1] >> 4);
    if (sprite->data[4] == 0)
        sprite->data[0] = 0;
}

// Setup for a shadow started straight from the template: argument 0 picks attacker to target (0)
// or the way back, argument 1 the flight time in frames. The task's shadows get their path from
// MakeWhiteShadow, which replaces this callback.
void AnimDestinyBondWhiteShadow(Sprite *sprite)
{
    u8 from = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    u8 to = gBattleAnimArgs[0] == 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    s16 startX = GetBattlerSpriteCoord(from, BATTLER_COORD_X);
    s16 startY = (s16)(GetBattlerSpriteCoord(from, BATTLER_COORD_Y) + 28);
    s16 endX = GetBattlerSpriteCoord(to, BATTLER_COORD_X);
    s16 endY = (s16)(GetBattlerSpriteCoord(to, BATTLER_COORD_Y) + 28);
    sprite->x = startX;
    sprite->y = startY;
    sprite->invisible = TRUE;
    sprite->oam.priority = 2;
    sprite->data[0] = (s16)(startX * 16);
    sprite->data[1] = (s16)(startY * 16);
    sprite->data[2] = DivideOrZero((endX - startX) * 16, gBattleAnimArgs[1]);
    sprite->data[3] = DivideOrZero((endY - startY) * 16, gBattleAnimArgs[1]);
    sprite->data[4] = gBattleAnimArgs[1];
    sprite->data[5] = endX;
    sprite->data[6] = endY;
    sprite->data[7] = (s16)(gBattleAnimArgs[1] / 2);
    sprite->callback = AnimDestinyBondWhiteShadow_Step;
}

// --- The curse nail ---

static void AnimCurseNail_End(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    // Window 0 is cleared as well as the blend; it is the window that the black rectangle task
    // opens.
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    DestroyAnimSprite(sprite);
}

static void AnimCurseNail_Step2(Sprite *sprite)
{
    // Step1 clears data[3] before the handover, so the first run does nothing but set the
    // registers and the fade counters.
    if (sprite->data[3] == 0)
    {
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
        SetGpuReg(REG_OFFSET_BLDALPHA, 16);
        sprite->data[2] = 0;
        sprite->data[3] = 1;
        sprite->data[4] = 0;
        return;
    }
    // One weight step in three frames and 16 steps make a fade of 48 frames. The nail is hidden
    // one frame before AnimCurseNail_End clears the registers, so it is not drawn unblended.
    if (++sprite->data[4] < 3)
        return;
    sprite->data[4] = 0;
    sprite->data[2]++;
    SetBlendAlpha((s16)(16 - sprite->data[2]), sprite->data[2]);
    if (sprite->data[2] == 16)
    {
        sprite->invisible = TRUE;
        sprite->callback = AnimCurseNail_End;
    }
}

static void AnimCurseNail_Step1(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    // After the wait the nail slides 2 pixels a frame. Offsets 2, 4 and 6 stay inside the range
    // below and 8 leaves it, so one drive takes four frames and moves 8 pixels.
    sprite->x2 = (s16)(sprite->x2 + sprite->data[1]);
    if (sprite->x2 >= -7 && sprite->x2 <= 7)
        return;
    // The offset is folded into x so that the next drive measures from 0 again.
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->x2 = 0;
    // Eight tiles on; the animation's frames count from the sheet start.
    sprite->sheetTileStart = (u16)((sprite->sheetTileStart + 8) & 0x3FF);
    sprite->oam.tileNum = (sprite->oam.tileNum + 8) & 0x3FF;
    if (++sprite->data[2] == 3)
    {
        // After the third drive WaitAnimForDuration holds the nail for 30 frames and then switches
        // to the stored Step2. The callback is stored in data[6], so the fade has to keep its
        // counters out of there.
        sprite->data[0] = 30;
        sprite->data[3] = 0;
        StoreSpriteCallbackInData6(sprite, AnimCurseNail_Step2);
        sprite->callback = WaitAnimForDuration;
    }
    else
    {
        sprite->data[0] = 40;
    }
}

void AnimCurseNail(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (!AttackerOnOpponentSide())
    {
        // With affine off, the hardware takes the flip from bits of the matrix number, so it is
        // set there as well as in the sprite's own field.
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
        sprite->hFlip = TRUE;
        // The nail starts 24 pixels away from the position the script gave, and three drives of 8
        // pixels bring it back to exactly that position.
        sprite->x = (s16)(sprite->x + 24);
        sprite->data[1] = -2;
    }
    else
    {
        sprite->x = (s16)(sprite->x - 24);
        sprite->data[1] = 2;
    }
    sprite->data[0] = 60;
    sprite->data[2] = 0;
    sprite->callback = AnimCurseNail_Step1;
}

// --- Ghost and devil figures rising over a battler ---

// Runs at full weight after the first: with the run createsprite makes, 30
// frames on screen.
#define GHOST_STATUS_FULL_FRAMES 30

static void AnimGhostStatusSprite_End(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimSprite(sprite);
}

static void AnimGhostStatusSprite_Step(Sprite *sprite)
{
    s16 sway = Sin(sprite->data[0], 12);
    // The sway is mirrored for an attacker on the opponent's side.
    sprite->x2 = AttackerOnOpponentSide() ? (s16)-sway : sway;
    sprite->data[0] = WrapAngle(sprite->data[0] + 6);
    // The height is kept in 1/256 pixels, so 0x100 a frame lifts the figure by one pixel a frame.
    // The unsigned casts keep the shift below from dragging a sign bit in.
    sprite->data[1] = (s16)(u16)((u16)sprite->data[1] + 0x100);
    sprite->y2 = (s16)-((u16)sprite->data[1] >> 8);
    if (sprite->data[2] == 0)
    {
        // The packed form BLDALPHA takes: 11 for the figure in the low byte, 5 for what is behind
        // it in the high byte.
        sprite->data[6] = 0x050B;
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)sprite->data[6]);
    }
    else if (sprite->data[2] > GHOST_STATUS_FULL_FRAMES)
    {
        // 11 down to 0 and 5 up to 16 both take 11 steps, so the two weights arrive in the same
        // frame and the fade ends there.
        s16 eva = sprite->data[6] & 0xFF;
        s16 evb = (s16)((u16)sprite->data[6] >> 8);
        if (eva > 0)
            eva--;
        if (evb < 16)
            evb++;
        sprite->data[6] = (s16)(evb << 8 | eva);
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)sprite->data[6]);
        if (eva == 0 && evb == 16)
        {
            sprite->invisible = TRUE;
            sprite->callback = AnimGhostStatusSprite_End;
        }
    }
    // The count stops at 31, which keeps the fade branch chosen until the end.
    if (sprite->data[2] <= GHOST_STATUS_FULL_FRAMES)
        sprite->data[2]++;
}

void AnimGhostStatusSprite(Sprite *sprite)
{
    sprite->data[0] = sprite->data[1] = sprite->data[2] = 0;
    sprite->callback = AnimGhostStatusSprite_Step;
    AnimGhostStatusSprite_Step(sprite);
}

// --- Grudge flames ---

void AnimGrudgeFlame(Sprite *sprite)
{
    // The flame's owner stores its own task id here. From that task the flame reads data[5], the
    // priority, and data[8], the stop signal, and it lowers data[7], the number of live flames. An
    // id outside the table ends the flame before gTasks is indexed.
    u8 taskId = (u8)sprite->data[0];
    if (taskId >= NUM_TASKS)
    {
        DestroySprite(sprite);
        return;
    }
    Task *task = &gTasks[taskId];
    if (sprite->data[1] != 0)
        sprite->data[2] = WrapAngle(sprite->data[2] - 2);
    else
        sprite->data[2] = WrapAngle(sprite->data[2] + 2);
    sprite->x2 = Sin(sprite->data[2], sprite->data[3]);
    // Behind the battler while on the far half of the circle.
    if (sprite->data[2] >= 65 && sprite->data[2] <= 191)
        sprite->oam.priority = (task->data[5] + 1) & 3;
    else
        sprite->oam.priority = task->data[5] & 3;
    // The bob runs on its own clock: 8 angle units a frame make a cycle of 32 frames. The task
    // starts the flames 6 frames apart so that they do not rise together.
    sprite->data[5]++;
    sprite->data[6] = (s16)((sprite->data[5] * 8) & 0xFF);
    sprite->y2 = Sin(sprite->data[6], 7);
    if (task->data[8] != 0)
    {
        // The task waits for this count to reach 0 before it ends. Without the decrement it would
        // wait for good; without the wait a flame could read a task slot that is no longer its
        // owner's.
        task->data[7]--;
        DestroySprite(sprite);
    }
}

// --- The attacker swung in a circle ---

static void AnimCritterMoveCircular_Step(Sprite *sprite)
{
    Sprite *attacker = &gSprites[(u8)sprite->data[5]];
    if (sprite->data[3] != 0)
    {
        sprite->data[3]--;
        attacker->x2 = Sin(sprite->data[0], sprite->data[1]);
        attacker->y2 = Cos(sprite->data[0], sprite->data[1]);
        sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
        return;
    }
    // Undoes the swing and the 8 pixels that AnimCritterMoveCircular added to y. The two amounts
    // must stay equal, or the attacker ends up displaced.
    attacker->x2 = 0;
    attacker->y2 = 0;
    attacker->y = (s16)(attacker->y - 8);
    DestroySpriteAndMatrix(sprite);
}

void AnimCritterMoveCircular(Sprite *sprite)
{
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId >= MAX_SPRITES)
    {
        DestroySpriteAndMatrix(sprite);
        return;
    }
    sprite->invisible = TRUE;
    // Angle 128 starts at the top of the circle, where Sin gives 0 and Cos -10. With y lowered by
    // 8 below, the first position is 2 pixels above the attacker's normal place.
    sprite->data[0] = 128;
    sprite->data[1] = 10;
    sprite->data[2] = gBattleAnimArgs[0];
    sprite->data[3] = gBattleAnimArgs[1];
    sprite->data[5] = spriteId;
    gSprites[spriteId].y = (s16)(gSprites[spriteId].y + 8);
    sprite->callback = AnimCritterMoveCircular_Step;
}

// --- The attacker twice its size, blended ---

static void AnimTask_NightShadeClone_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[4];
    if (task->data[1] > 0)
    {
        task->data[1]--;
        return;
    }
    // Scale values are inverse: 0x80 is double size and 0x100 normal size. Fifteen steps of 8 lead
    // from 128 to 248; the sixteenth gives 256, already normal size, so the scaling is dropped
    // instead of set.
    task->data[0] = (s16)(task->data[0] + 8);
    if (task->data[0] <= 0xFF)
    {
        SetSpriteRotScale(spriteId, task->data[0], task->data[0], 0);
        return;
    }
    ResetSpriteRotScale(spriteId);
    DestroyAnimVisualTask(taskId);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
}

static void AnimTask_NightShadeClone_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The weights move once in three frames, from 0 and 16 to 9 and 7, so the fade-in takes 27
    // frames.
    if (++task->data[5] < 3)
        return;
    task->data[5] = 0;
    task->data[2]++;
    task->data[3]--;
    SetBlendAlpha(task->data[2], task->data[3]);
    if (task->data[2] == 9)
        task->func = AnimTask_NightShadeClone_Step2;
}

void AnimTask_NightShadeClone(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    // The sprite gets weight 0 before it is doubled in size, so the jump in size is not seen.
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    PrepareBattlerSpriteForRotScale(spriteId, 1);
    SetSpriteRotScale(spriteId, 0x80, 0x80, 0);
    gSprites[spriteId].invisible = FALSE;
    task->data[0] = 0x80;
    task->data[1] = gBattleAnimArgs[0];
    task->data[2] = 0;
    task->data[3] = 16;
    task->data[4] = spriteId;
    task->data[5] = 0;
    task->func = AnimTask_NightShadeClone_Step1;
}

// --- A fading copy of the target drifts away ---

static void AnimTask_NightmareClone_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[4])
    {
    case 0:
        // Each weight moves once in four frames, two frames apart: evb reaches 16 on frame 55 and
        // eva 0 on frame 57. The copy is still kept until frame 81, so that its 80 frames of
        // movement run out first.
        task->data[1]++;
        if ((task->data[1] & 3) == 1)
        {
            if (task->data[2] > 0)
                task->data[2]--;
        }
        else if ((task->data[1] & 3) == 3)
        {
            if (task->data[3] < 16)
                task->data[3]++;
        }
        SetBlendAlpha(task->data[2], task->data[3]);
        if (task->data[2] == 0 && task->data[3] == 16 && task->data[1] > 80)
        {
            DestroySpriteWithActiveSheet(&gSprites[(u8)task->data[0]]);
            task->data[4] = 1;
        }
        break;
    case 1:
        // The registers are cleared on the second frame after the copy was destroyed, when
        // blending is no longer needed for it.
        if (++task->data[5] > 1)
        {
            SetGpuReg(REG_OFFSET_BLDCNT, 0);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0);
            task->data[4] = 2;
        }
        break;
    case 2:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_NightmareClone(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s16 copy = CloneBattlerSpriteWithBlend(1);
    // A negative result means that no copy was made. No register has been changed yet, so ending
    // the task is enough.
    if (copy < 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[0] = copy;
    task->data[1] = 0;
    task->data[2] = 15;
    task->data[3] = 2;
    task->data[4] = 0;
    task->data[5] = 0;
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    SetBlendAlpha(task->data[2], task->data[3]);

    Sprite *sprite = &gSprites[copy];
    // The translation sums up its position in these words, so they have to start at 0. The loop
    // must also come before StoreSpriteCallbackInData6, whose words it would wipe.
    for (s16 &word : sprite->data)
        word = 0;
    sprite->data[0] = 80;
    if (GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER)
    {
        // Speeds are in 1/256 pixels: over 80 frames, 144 gives 45 pixels across and 112 gives 35
        // up or down. The copy of a target on the player's side drifts left and down, that of an
        // opponent right and up.
        sprite->data[1] = -144;
        sprite->data[2] = 112;
    }
    else
    {
        sprite->data[1] = 144;
        sprite->data[2] = -112;
    }
    StoreSpriteCallbackInData6(sprite, SpriteCallbackDummy);
    sprite->callback = TranslateSpriteLinearFixedPoint;
    task->func = AnimTask_NightmareClone_Step;
}

// --- The sine pulse of the blend weights the shadow and the face share ---

#define PULSE_FRAMES 128

// TRUE once the half period has passed.
static bool8 RunBlendPulse(Task *task)
{
    // data[1] counts the frames and must start at 0. The sine peaks at 256 on frame 64, so v / 18
    // tops out at 14 and the weights go from 0 and 16 to 14 and 2 and back. Odd frames set the
    // weight behind, even frames the weight in front.
    task->data[1]++;
    s16 v = gSineTable[task->data[1] & 0xFF];
    if (task->data[1] & 1)
        task->data[3] = (s16)(16 - v / 18);
    else
        task->data[2] = (s16)(v / 18);
    SetBlendAlpha(task->data[2], task->data[3]);
    return task->data[1] == PULSE_FRAMES;
}

// --- A purple shadow of the target ---

#define SPITE_TINT 0x3C0D

static void AnimTask_SpiteTargetShadow_Step3(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[15])
    {
    case 0:
        // State 3 stops the wave that Step1 started. The target's layer goes off in the same frame
        // and comes back once the colours are restored.
        gScanlineEffect.state = 3;
        task->data[14] = task->data[13];
        ClearGpuRegBits(REG_OFFSET_DISPCNT, LayerBit(gBattleAnimTarget));
        task->data[15]++;
        break;
    case 1:
        // Weight 0 writes the unfaded colours back, which removes the tint.
        BlendPalette((u16)task->data[4], 16, 0, SPITE_TINT);
        task->data[15]++;
        break;
    case 2:
        // The target's own sprite is left hidden, as its picture is shown by the layer switched on
        // again below. The copy goes before its palette is freed, so that no sprite uses a freed
        // slot.
        gSprites[(u8)task->data[14]].invisible = TRUE;
        DestroySpriteWithActiveSheet(&gSprites[(u8)task->data[0]]);
        FreeSpritePaletteByTag(TAG_SPITE_SHADOW_PAL);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        SetGpuRegBits(REG_OFFSET_DISPCNT, LayerBit(gBattleAnimTarget));
        DestroyAnimVisualTask(taskId);
        break;
    }
}

static void AnimTask_SpiteTargetShadow_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (RunBlendPulse(task))
    {
        // Calling Step3 directly stops the wave in the same frame in which the pulse ends.
        task->data[15] = 0;
        task->func = AnimTask_SpiteTargetShadow_Step3;
        AnimTask_SpiteTargetShadow_Step3(taskId);
    }
}

static void AnimTask_SpiteTargetShadow_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[15])
    {
    case 0:
    {
        // 0xFF means that no slot was free. The ways out of this state give back the slot if one
        // was taken; nothing else has been changed by then.
        task->data[14] = AllocSpritePalette(TAG_SPITE_SHADOW_PAL);
        if (task->data[14] == 0xFF || task->data[14] == 15)
        {
            // Slot 15 is not one to take: give it back.
            if (task->data[14] == 15)
                FreeSpritePaletteByTag(TAG_SPITE_SHADOW_PAL);
            DestroyAnimVisualTask(taskId);
            return;
        }
        s16 copy = CloneBattlerSpriteWithBlend(1);
        if (copy < 0)
        {
            FreeSpritePaletteByTag(TAG_SPITE_SHADOW_PAL);
            DestroyAnimVisualTask(taskId);
            return;
        }
        task->data[0] = copy;
        Sprite *sprite = &gSprites[copy];
        // The copy is a plain, unblended sprite with its own palette and the rearmost priority, so
        // it stays solid while the waving layer is mixed over it.
        sprite->oam.paletteNum = task->data[14] & 0xF;
        sprite->oam.priority = 3;
        sprite->oam.objMode = 0;
        sprite->invisible = gBattleSpritesDataPtr != nullptr && gBattleAnimTarget < MAX_BATTLERS_COUNT &&
                            gBattleSpritesDataPtr->battlerData[gBattleAnimTarget].invisible;
        task->data[1] = task->data[2] = 0;
        task->data[3] = 16;
        task->data[13] = GetAnimBattlerSpriteId(1);
        // An index into the palette buffers: 16 colours to a palette, with the sprite palettes
        // after the 16 background ones. Sprite palette 1 gives (1 + 16) * 16 = 272.
        task->data[4] = (s16)((gSprites[(u8)task->data[13]].oam.paletteNum + 16) * 16);
        ClearGpuRegBits(REG_OFFSET_DISPCNT, LayerBit(gBattleAnimTarget));
        task->data[15]++;
        break;
    }
    case 1:
        // From here on data[14] is a buffer index and no longer a slot number. The eight words
        // copied are 16 unfaded colours for the copy, so the tint below reaches the target's
        // palette and leaves the copy's alone.
        task->data[14] = (s16)((task->data[14] + 16) * 16);
        CpuSet(&gPlttBufferUnfaded[task->data[4]], &gPlttBufferFaded[task->data[14]], CPU_SET_32BIT | 8);
        BlendPalette((u16)task->data[4], 16, 10, SPITE_TINT);
        task->data[15]++;
        break;
    case 2:
    {
        // Both limits are passed as u8, so the end line is capped at 255; without the cap a top of
        // 200 would give an end of 8.
        u8 top = WaveTop(&gSprites[(u8)task->data[13]]);
        task->data[10] = ScanlineEffect_InitWave(top, (u8)(top + 64 > 255 ? 255 : top + 64), 2, 6, 0,
                                                 LayerScrollReg(gBattleAnimTarget), TRUE);
        task->data[15]++;
        break;
    }
    case 3:
        // Bit 1 or bit 2 makes BG1 or BG2 the first blend target. The layer gets weight 0 here and
        // is switched on one state later, so it does not flash up at full strength.
        SetGpuReg(REG_OFFSET_BLDCNT, OnBg1(gBattleAnimTarget) ? 0x3F42 : 0x3F44);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
        task->data[15]++;
        break;
    case 4:
        SetGpuRegBits(REG_OFFSET_DISPCNT, LayerBit(gBattleAnimTarget));
        task->func = AnimTask_SpiteTargetShadow_Step2;
        break;
    }
}

void AnimTask_SpiteTargetShadow(u8 taskId)
{
    gTasks[taskId].data[15] = 0;
    gTasks[taskId].func = AnimTask_SpiteTargetShadow_Step1;
    AnimTask_SpiteTargetShadow_Step1(taskId);
}

// --- White shadows fly to the other battlers ---

#define DESTINY_BOND_MAX_SHADOWS 3

// Task words: 0 is the state, 1 the frame timer, 5 the fade-out toggle, 6 set when the fade-in is
// done, 7 its step count, 8 and 9 the weights, 10 the remaining wait, 12 the number of shadows and
// 13 to 15 their sprite ids.
static void AnimTask_DestinyBondWhiteShadow_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        // One step in two frames: odd steps raise the shadows' weight, even steps lower the one
        // behind. After 24 steps, 48 frames, they stand at 12 and 4.
        if (task->data[6] == 0 && ++task->data[1] > 1)
        {
            task->data[1] = 0;
            task->data[7]++;
            if (task->data[7] & 1)
            {
                if (task->data[8] < 16)
                    task->data[8]++;
            }
            else if (task->data[9] > 0)
            {
                task->data[9]--;
            }
            SetBlendAlpha(task->data[8], task->data[9]);
            if (task->data[7] >= 24)
                task->data[6] = 1;
        }
        // The wait runs alongside the fade-in, so this state lasts as long as the longer of the
        // two.
        if (task->data[10] > 0)
            task->data[10]--;
        if (task->data[6] != 0 && task->data[10] == 0)
        {
            task->data[0] = 1;
            task->data[1] = 0;
            task->data[5] = 0;
        }
        break;
    case 1:
        if (++task->data[1] > 1)
        {
            task->data[1] = 0;
            // The way back has the same pace: 24 alternating steps lead from 12 and 4 to 0 and 16,
            // and the shadows are destroyed once they can no longer be seen.
            task->data[5] ^= 1;
            if (task->data[5])
            {
                if (task->data[8] > 0)
                    task->data[8]--;
            }
            else if (task->data[9] < 16)
            {
                task->data[9]++;
            }
            SetBlendAlpha(task->data[8], task->data[9]);
            if (task->data[8] == 0 && task->data[9] == 16)
            {
                for (s16 i = 0; i < task->data[12] && i < DESTINY_BOND_MAX_SHADOWS; i++)
                    DestroySprite(&gSprites[(u8)task->data[13 + i]]);
                task->data[0] = 2;
            }
        }
        break;
    case 2:
        task->data[0] = 3;
        break;
    case 3:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

static void MakeWhiteShadow(Task *task, s16 startX, s16 startY, s16 endX, s16 endY)
{
    // Sprite ids go into data[13] onwards and a task has 16 words, so a fourth id would be written
    // past the end.
    if (task->data[12] >= DESTINY_BOND_MAX_SHADOWS)
        return;
    u8 id = CreateSprite(&gDestinyBondWhiteShadowSpriteTemplate, startX, startY, 55);
    // A shadow that could not be made is not counted, so the fade-out destroys only sprites this
    // task owns.
    if (id >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[id];
    sprite->data[0] = (s16)(startX * 16);
    sprite->data[1] = (s16)(startY * 16);
    sprite->data[2] = DivideOrZero((endX - startX) * 16, gBattleAnimArgs[1]);
    sprite->data[3] = DivideOrZero((endY - startY) * 16, gBattleAnimArgs[1]);
    sprite->data[4] = gBattleAnimArgs[1];
    sprite->data[5] = endX;
    sprite->data[6] = endY;
    // Replaces the template's setup callback, which would hide the sprite and overwrite the path
    // set here.
    sprite->callback = AnimDestinyBondWhiteShadow_Step;
    task->data[13 + task->data[12]] = id;
    task->data[12]++;
}

void AnimTask_DestinyBondWhiteShadow(u8 taskId)
{
    Task *task = &gTasks[taskId];
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    // The state in data[0] and the timer in data[1] are left as they come, so the task has to
    // start with both at zero.
    for (s16 i = 5; i <= 8; i++)
        task->data[i] = 0;
    task->data[9] = 16;
    task->data[10] = gBattleAnimArgs[0];
    task->data[12] = 0;
    s16 startX = CentreX(gBattleAnimAttacker);
    s16 startY = GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_BOTTOM);
    if (IsContest())
    {
        MakeWhiteShadow(task, startX, startY, 48, 40);
    }
    else
    {
        for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        {
            // Flipping bit 1 of a battler number gives its partner: 0 and 2, 1 and 3. Shadows
            // therefore go to visible battlers of the other side, two at most.
            if (battler == gBattleAnimAttacker || battler == (gBattleAnimAttacker ^ 2) ||
                !IsBattlerSpriteVisible(battler))
                continue;
            MakeWhiteShadow(task, startX, startY, CentreX(battler),
                            GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_BOTTOM));
        }
    }
    task->func = AnimTask_DestinyBondWhiteShadow_Step;
}

// --- A black rectangle stretches over the field ---

#define CURSE_GROWTH_STEPS 16

static void AnimTask_CurseStretchingBlackBg_Step2(u8 taskId)
{
    // The window and the darkening may go only when the palette fade is over; before that the
    // background would light up again. This task does not fade the colours back.
    if (gPaletteFade.active)
        return;
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    DestroyAnimVisualTask(taskId);
}

static void AnimTask_CurseStretchingBlackBg_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    s32 k = task->data[0]++;
    // k runs from 0 to 15, so the growth stops one sixteenth short, and the 17th run sets the full
    // rectangle below.
    if (k < CURSE_GROWTH_STEPS)
    {
        // Each reach grows by k sixteenths, the fraction dropped.
        s32 left = task->data[5] - task->data[1] * k / CURSE_GROWTH_STEPS;
        s32 right = task->data[5] + task->data[2] * k / CURSE_GROWTH_STEPS;
        s32 top = task->data[6] - task->data[3] * k / CURSE_GROWTH_STEPS;
        s32 bottom = task->data[6] + task->data[4] * k / CURSE_GROWTH_STEPS;
        // At k = 8 with an attacker on the player's side: left 200 - 100 = 100, right 200 + 20 =
        // 220, top 40 - 20 = 20, bottom 40 + 36 = 76. That makes gBattle_WIN0H 0x64DC and
        // gBattle_WIN0V 0x144C.
        gBattle_WIN0H = (u16)((left & 0xFF) << 8 | (right & 0xFF));
        gBattle_WIN0V = (u16)((top & 0xFF) << 8 | (bottom & 0xFF));
        return;
    }
    // Start and end weight are both 16, so the palettes go to full black without a gradual fade,
    // behind a rectangle that is already black.
    BeginNormalPaletteFade(GetBattlePalettesMask(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE), 0, 16, 16, 0);
    gBattle_WIN0H = 0x00F0;
    gBattle_WIN0V = 0x0070;
    task->func = AnimTask_CurseStretchingBlackBg_Step2;
}

void AnimTask_CurseStretchingBlackBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    gBattle_WIN0V = 0;
    gBattle_WIN0H = 0;
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    // Bit 5 of each byte allows colour effects. It is set for the inside of window 0 and clear in
    // the low byte here, so the darkening shows in the rectangle and not around it.
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F1F);
    // Darken mode with BG3 as the only target; the weight of 16 in BLDY turns it fully black.
    SetGpuReg(REG_OFFSET_BLDCNT, 0xC8);
    SetGpuReg(REG_OFFSET_BLDY, 16);
    task->data[0] = 0;
    task->data[3] = 40;
    task->data[4] = 72;
    task->data[6] = 40;
    gBattle_WIN0V = 0x2828;
    if (AttackerOnOpponentSide() || IsContest())
    {
        task->data[1] = 40;
        task->data[2] = 200;
        task->data[5] = 40;
        gBattle_WIN0H = 0x2828;
    }
    else
    {
        task->data[1] = 200;
        task->data[2] = 40;
        task->data[5] = 200;
        gBattle_WIN0H = 0xC8C8;
    }
    task->func = AnimTask_CurseStretchingBlackBg_Step1;
}

// --- Six flames circle the attacker ---

#define GRUDGE_FLAMES 6

static void AnimTask_GrudgeFlames_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        for (u8 n = 0; n < GRUDGE_FLAMES; n++)
        {
            u8 id = CreateSprite(&gGrudgeFlameSpriteTemplate, task->data[9], task->data[10], (u8)task->data[6]);
            // A flame that could not be made is skipped and not counted, so the wait in state 4
            // still comes to an end.
            if (id >= MAX_SPRITES)
                continue;
            Sprite *flame = &gSprites[id];
            flame->data[0] = taskId;
            flame->data[1] = AttackerOnOpponentSide() ? 0 : 1;
            // Six flames 42 units apart leave a last gap of 46, close to an even spread over the
            // 256 units of the circle.
            flame->data[2] = (s16)(42 * n);
            flame->data[3] = task->data[11];
            flame->data[5] = (s16)(6 * n);
            task->data[7]++;
        }
        task->data[0]++;
        break;
    case 1:
        task->data[1]++;
        // The weights take turns, 14 steps up for the flames and 12 down for what is behind. The
        // limits hold the one that is done first, and the fade takes 27 frames.
        if (task->data[1] & 1)
        {
            if (task->data[3] < 14)
                task->data[3]++;
        }
        else if (task->data[4] > 4)
        {
            task->data[4]--;
        }
        SetBlendAlpha(task->data[3], task->data[4]);
        if (task->data[3] == 14 && task->data[4] == 4)
            task->data[0]++;
        break;
    case 2:
        if (++task->data[1] > 30)
        {
            task->data[1] = 0;
            task->data[0]++;
        }
        break;
    case 3:
        task->data[1]++;
        if (task->data[1] & 1)
        {
            if (task->data[3] > 0)
                task->data[3]--;
        }
        else if (task->data[4] < 16)
        {
            task->data[4]++;
        }
        SetBlendAlpha(task->data[3], task->data[4]);
        if (task->data[3] == 0 && task->data[4] == 16)
        {
            // Tells the flames to leave, at a moment when their weight is already 0.
            task->data[8] = 1;
            task->data[0]++;
        }
        break;
    case 4:
        if (task->data[7] <= 0)
            task->data[0]++;
        break;
    case 5:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_GrudgeFlames(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = 16;
    task->data[9] = CentreX(gBattleAnimAttacker);
    task->data[10] = GetBattlerYCoordWithElevation(gBattleAnimAttacker);
    // The radius is half the picture's width plus 8 pixels: a width of 64 gives 40.
    task->data[11] = (s16)(GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_WIDTH) / 2 + 8);
    task->data[7] = 0;
    task->data[5] = GetBattlerSpriteBGPriority(gBattleAnimAttacker);
    // A lower subpriority is drawn in front, so at equal priority the flames cover the attacker.
    task->data[6] = (s16)(GetBattlerSpriteSubpriority(gBattleAnimAttacker) - 2);
    task->data[3] = 0;
    task->data[4] = 16;
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    task->data[8] = 0;
    task->func = AnimTask_GrudgeFlames_Step;
}

// --- A face rises behind the attacker ---

#define GET_OUT_TINT 0x66E0
#define GET_OUT_GLOW 0x77FF
#define ANIM_BG_PALETTE_OFFSET(n) ((n)*16)

// The face's tilemap into anim BG2. The copy needs the battlers' picture
// record and its work buffer free; without them, or without heap room, the
// face shows without its tilemap and the buffer stays with its owner.
static void LoadScaryFaceTilemap(void)
{
    if (gCritterSpritesGfxPtr == nullptr || gCritterSpritesGfxPtr->multiUseBuffer != nullptr)
        return;
    u16 *buffer = (u16 *)AllocZeroed(GHOST_GET_OUT_BUFFER_SIZE);
    if (buffer == nullptr)
        return;
    // A non-null pointer marks the work buffer as taken, so the field is filled while the tilemap
    // is unpacked.
    gCritterSpritesGfxPtr->multiUseBuffer = buffer;
    BattleAnimBgData bg;
    GetBattleAnimBgData(&bg, 2);
    LZDecompressWram(gBattleAnimBgTilemap_ScaryFacePlayer, buffer);
    RelocateBattleBgPal(bg.paletteId, buffer, 256, FALSE);
    CopyToBgTilemapBufferRect_ChangePalette(bg.bgId, buffer, 0, 0, 32, 32, 17);
    CopyBgTilemapBufferToVram(2);
    Free(gCritterSpritesGfxPtr->multiUseBuffer);
    // Back to null after Free, or the field would keep a dead pointer and the check at the top
    // would turn the next call away.
    gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
}

static void AnimTask_GhostGetOut_Step3(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[15])
    {
    case 0:
        gScanlineEffect.state = 3;
        // Takes palette 8 from the glow back to the tint at 12, the strength both palettes had at
        // the end of Step1's tinting, so that state 4 can fade them together.
        BlendPalette((u16)task->data[7], 16, 12, GET_OUT_TINT);
        task->data[15]++;
        break;
    case 1:
        SetGpuReg(REG_OFFSET_BLDCNT, 0x3F44);
        SetGpuReg(REG_OFFSET_BLDALPHA, 16);
        task->data[2] = 16;
        task->data[3] = 0;
        task->data[15]++;
        break;
    case 2:
    {
        s16 face = sGhostGetOutFadeSteps[0];
        s16 back = sGhostGetOutFadeSteps[1];
        // This state ends when the weight behind passes 15, so a step of 0 or less would keep it
        // here for good. The fallback of -1 and 1 ends it after 16 frames.
        if (back <= 0)
        {
            face = -1;
            back = 1;
        }
        task->data[2] = (s16)(task->data[2] + face);
        task->data[3] = (s16)(task->data[3] + back);
        SetBlendAlpha(task->data[2], task->data[3]);
        if (task->data[3] > 15)
        {
            SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 2);
            SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 2);
            task->data[15]++;
        }
        break;
    }
    case 3:
        InitBattleAnimBg(2);
        FillPalette(0, 144, 32);
        // Takes back the character base of 1 that Step1 set for the face's tiles.
        SetAnimBgAttribute(2, BG_ANIM_CHAR_BASE_BLOCK, 0);
        task->data[1] = 12;
        task->data[15]++;
        break;
    case 4:
        // The tint goes from 12 to 0, one step a frame. The call with 0 is made before the state
        // moves on, and that one restores the original colours.
        BlendPalette((u16)task->data[6], 16, (u8)task->data[1], GET_OUT_TINT);
        BlendPalette((u16)task->data[7], 16, (u8)task->data[1], GET_OUT_TINT);
        if (task->data[1] > 0)
        {
            task->data[1]--;
            break;
        }
        SetGpuReg(REG_OFFSET_BLDCNT, 0x3F44);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
        task->data[15]++;
        break;
    case 5:
    {
        Sprite *attacker = &gSprites[(u8)task->data[4]];
        // Gives back the priority saved in Step1; the mask fits the two bits OAM has for it.
        attacker->oam.priority = task->data[5] & 3;
        attacker->oam.objMode = 0;
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
        SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 1);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
        break;
    }
    }
}

static void AnimTask_GhostGetOut_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (RunBlendPulse(task))
    {
        task->data[15] = 0;
        task->func = AnimTask_GhostGetOut_Step3;
        AnimTask_GhostGetOut_Step3(taskId);
    }
}

// data[15] is the state, data[1] a frame timer, data[2] and data[3] the weights, data[4] the
// attacker's sprite, data[5] its saved priority, and data[6] and data[7] the palette indices to
// tint.
static void AnimTask_GhostGetOut_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[15])
    {
    case 0:
    {
        u8 spriteId = GetAnimBattlerSpriteId(0);
        if (spriteId >= MAX_SPRITES)
        {
            DestroyAnimVisualTask(taskId);
            return;
        }
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 2);
        SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 1);
        task->data[1] = task->data[2] = 0;
        task->data[3] = 16;
        task->data[4] = spriteId;
        task->data[5] = gSprites[spriteId].oam.priority;
        task->data[6] = (s16)((gSprites[spriteId].oam.paletteNum + 16) * 16);
        gSprites[spriteId].oam.priority = 3;
        gSprites[spriteId].oam.objMode = 1;
        task->data[7] = ANIM_BG_PALETTE_OFFSET(8);
        task->data[15]++;
        break;
    }
    case 1:
        // One tint step in two frames, from 0 to 12, takes 26 frames. data[2] is the tint strength
        // in this state and is reset because later states use it as a blend weight.
        if (++task->data[1] < 2)
            break;
        task->data[1] = 0;
        BlendPalette((u16)task->data[6], 16, (u8)task->data[2], GET_OUT_TINT);
        BlendPalette((u16)task->data[7], 16, (u8)task->data[2], GET_OUT_TINT);
        if (task->data[2] > 11)
        {
            task->data[1] = task->data[2] = 0;
            SetGpuReg(REG_OFFSET_BLDCNT, 0x3F44);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
            task->data[15]++;
        }
        else
        {
            task->data[2]++;
        }
        break;
    case 2:
    {
        // The face's layer has had weight 0 since the end of the last state, so its tiles, palette
        // and tilemap can be loaded without being seen.
        SetAnimBgAttribute(2, BG_ANIM_CHAR_BASE_BLOCK, 1);
        SetAnimBgAttribute(2, BG_ANIM_SCREEN_SIZE, 0);
        gBattle_BG2_X = 0;
        gBattle_BG2_Y = 0;
        SetGpuReg(REG_OFFSET_BG2HOFS, 0);
        SetGpuReg(REG_OFFSET_BG2VOFS, 0);
        BattleAnimBgData bg;
        GetBattleAnimBgData(&bg, 2);
        AnimLoadCompressedBgGfx(bg.bgId, gBattleAnim_ScaryFaceGfx, bg.tilesOffset);
        LoadCompressedPalette(gBattleAnim_ScaryFacePal, (u16)(bg.paletteId * 16), 32);
        task->data[15]++;
        break;
    }
    case 3:
        LoadScaryFaceTilemap();
        task->data[15]++;
        break;
    case 4:
        // Sixteen steps of two frames bring the face from weight 0 to full weight.
        if (++task->data[1] < 2)
            break;
        task->data[1] = 0;
        task->data[2]++;
        task->data[3]--;
        SetBlendAlpha(task->data[2], task->data[3]);
        if (task->data[3] == 0)
        {
            // RunBlendPulse needs frame 0 and weights 0 and 16. The first blend target moves from
            // BG2 to BG1 at the same time, and BG1 now lies in front.
            task->data[1] = task->data[2] = 0;
            task->data[3] = 16;
            SetGpuReg(REG_OFFSET_BLDCNT, 0x3F42);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
            SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
            SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 2);
            task->data[15]++;
        }
        break;
    case 5:
        // The attacker's layer is off while the wave is set up and returns in state 7 at weight 0,
        // for the pulse to bring it in.
        ClearGpuRegBits(REG_OFFSET_DISPCNT, LayerBit(gBattleAnimAttacker));
        task->data[15]++;
        break;
    case 6:
    {
        u8 top = WaveTop(&gSprites[(u8)task->data[4]]);
        task->data[10] = ScanlineEffect_InitWave(top, (u8)(top + 64 > 255 ? 255 : top + 64), 4, 8, 0,
                                                 LayerScrollReg(gBattleAnimAttacker), TRUE);
        task->data[15]++;
        break;
    }
    case 7:
        BlendPalette((u16)task->data[7], 16, 12, GET_OUT_GLOW);
        SetGpuRegBits(REG_OFFSET_DISPCNT, LayerBit(gBattleAnimAttacker));
        task->func = AnimTask_GhostGetOut_Step2;
        break;
    }
}

void AnimTask_GhostGetOut(u8 taskId)
{
    // The state has to be 0 before the direct call, which runs the first state in this same frame.
    gTasks[taskId].data[15] = 0;
    gTasks[taskId].func = AnimTask_GhostGetOut_Step1;
    AnimTask_GhostGetOut_Step1(taskId);
}

// Only the entry points of the tasks are listed; their step functions are static and are reached
// through task->func or a direct call.
PC_GAME_FUNC(AnimTask_NightShadeClone);
PC_GAME_FUNC(AnimTask_NightmareClone);
PC_GAME_FUNC(AnimTask_SpiteTargetShadow);
PC_GAME_FUNC(AnimTask_DestinyBondWhiteShadow);
PC_GAME_FUNC(AnimTask_CurseStretchingBlackBg);
PC_GAME_FUNC(AnimTask_GrudgeFlames);
PC_GAME_FUNC(AnimTask_GhostGetOut);
