// The bug effects: the horn and needles that fly at the target, the thread
// that sways along its line, the blinking string wrap, the web that fades
// out, stingers and missiles turned along their flight (a missile is drawn
// one arc step ahead of its data), and the glowing orb.
#include "battle_anim/battle_anim_bug.h"

#include "battle_anim/battle_anim.h"
#include "constants/battle.h"
#include "gfx/gpu_regs.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_TailGlowOrbFirstCmd, 1);

static const AffineAnimCmd sAffineAnim_MegahornHorn_0[] = {AFFINE_ANIM_FRAME(256, 256, 30, 0), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_MegahornHorn_1[] = {AFFINE_ANIM_FRAME(256, 256, -99, 0), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_MegahornHorn_2[] = {AFFINE_ANIM_FRAME(256, 256, 94, 0), AFFINE_ANIM_END};
static const AffineAnimSeq sAffineAnims_MegahornHorn[] = {
    AffineAnimSeq(sAffineAnim_MegahornHorn_0),
    AffineAnimSeq(sAffineAnim_MegahornHorn_1),
    AffineAnimSeq(sAffineAnim_MegahornHorn_2),
};

static const AffineAnimCmd sAffineAnim_LeechLifeNeedle_0[] = {AFFINE_ANIM_FRAME(0, 0, -33, 1), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_LeechLifeNeedle_1[] = {AFFINE_ANIM_FRAME(0, 0, 96, 1), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_LeechLifeNeedle_2[] = {AFFINE_ANIM_FRAME(0, 0, -96, 1), AFFINE_ANIM_END};
static const AffineAnimSeq sAffineAnims_LeechLifeNeedle[] = {
    AffineAnimSeq(sAffineAnim_LeechLifeNeedle_0),
    AffineAnimSeq(sAffineAnim_LeechLifeNeedle_1),
    AffineAnimSeq(sAffineAnim_LeechLifeNeedle_2),
};

// Grows for as long as it lives.
static const AffineAnimCmd sAffineAnim_SpiderWeb[] = {
    AFFINE_ANIM_FRAME(16, 16, 0, 0),
    AFFINE_ANIM_FRAME(6, 6, 0, 1),
    AFFINE_ANIM_JUMP(1),
};
static const AffineAnimSeq sAffineAnims_SpiderWeb[] = {AffineAnimSeq(sAffineAnim_SpiderWeb)};

// Its first command is game data, copied in when an orb is made (before
// the sequence's first command is read).
static AffineAnimCmd sAffineAnim_TailGlowOrb[] = {
    AFFINE_ANIM_END,
    AFFINE_ANIM_FRAME(8, 8, 0, 18),
    AFFINE_ANIM_LOOP(0),
    AFFINE_ANIM_FRAME(-5, -5, 0, 8),
    AFFINE_ANIM_FRAME(5, 5, 0, 8),
    AFFINE_ANIM_LOOP(5),
    AFFINE_ANIM_END,
};
static const AffineAnimSeq sAffineAnims_TailGlowOrb[] = {AffineAnimSeq(sAffineAnim_TailGlowOrb)};

// --- Templates ---

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_HORN 10153
#define TAG_NEEDLE 10161
#define TAG_STRING 10179
#define TAG_WEB_THREAD 10180
#define TAG_SPIDER_WEB 10181
#define TAG_ORB 10212
#define TAG_ICICLE_SPEAR 10262

// A template registered for scripts; tile tag and palette tag are equal.
#define BUG_TEMPLATE(name, tag, oam, anims, affines, callback)                       \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

BUG_TEMPLATE(gMegahornHornSpriteTemplate, TAG_HORN, gOamData_AffineDouble_ObjNormal_32x16, DUMMY_ANIMS,
             sAffineAnims_MegahornHorn, AnimMegahornHorn);
BUG_TEMPLATE(gLeechLifeNeedleSpriteTemplate, TAG_NEEDLE, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
             sAffineAnims_LeechLifeNeedle, AnimLeechLifeNeedle);
BUG_TEMPLATE(gWebThreadSpriteTemplate, TAG_WEB_THREAD, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
             DUMMY_AFFINES, AnimTranslateWebThread);
BUG_TEMPLATE(gStringWrapSpriteTemplate, TAG_STRING, gOamData_AffineOff_ObjNormal_64x32, DUMMY_ANIMS, DUMMY_AFFINES,
             AnimStringWrap);
BUG_TEMPLATE(gSpiderWebSpriteTemplate, TAG_SPIDER_WEB, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
             sAffineAnims_SpiderWeb, AnimSpiderWeb);
BUG_TEMPLATE(gLinearStingerSpriteTemplate, TAG_NEEDLE, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
             DUMMY_AFFINES, AnimTranslateStinger);
BUG_TEMPLATE(gPinMissileSpriteTemplate, TAG_NEEDLE, gOamData_AffineNormal_ObjNormal_16x16, DUMMY_ANIMS,
             DUMMY_AFFINES, AnimMissileArc);
BUG_TEMPLATE(gIcicleSpearSpriteTemplate, TAG_ICICLE_SPEAR, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
             DUMMY_AFFINES, AnimMissileArc);
BUG_TEMPLATE(gTailGlowOrbSpriteTemplate, TAG_ORB, gOamData_AffineNormal_ObjBlend_64x64, DUMMY_ANIMS,
             sAffineAnims_TailGlowOrb, AnimTailGlowOrb);

#undef BUG_TEMPLATE

// --- Helpers ---

// Negates an argument word in place, for this sprite and the later ones.
static void Mirror(u8 arg)
{
    gBattleAnimArgs[arg] = (s16)-gBattleAnimArgs[arg];
}

// A straight line of the given frames to (x, y); then the sprite ends.
static void StartShot(Sprite *sprite, s16 frames, s16 x, s16 y)
{
    sprite->data[0] = frames;
    sprite->data[2] = x;
    sprite->data[4] = y;
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// The sprite turned so that its length points along (dx, dy).
static void TurnAlong(Sprite *sprite, s16 dx, s16 dy)
{
    u16 angle = (u16)(ArcTan2Neg(dx, dy) - 0x4000);
    TrySetSpriteRotScale(sprite, FALSE, 0x100, 0x100, angle);
}

// --- Horn and needles ---

void AnimMegahornHorn(Sprite *sprite)
{
    if (IsContest())
    {
        StartSpriteAffineAnim(sprite, 2);
        Mirror(2);
        Mirror(0);
    }
    else if (!BattlerOnOpponentSide(gBattleAnimTarget))
    {
        StartSpriteAffineAnim(sprite, 1);
        for (u8 i = 0; i < 4; i++)
            Mirror(i);
    }
    sprite->x = (s16)(GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[0]);
    sprite->y = (s16)(GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[1]);
    StartShot(sprite, gBattleAnimArgs[4], (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]),
              (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]));
}

void AnimLeechLifeNeedle(Sprite *sprite)
{
    if (IsContest())
    {
        Mirror(0);
        StartSpriteAffineAnim(sprite, 2);
    }
    else if (!BattlerOnOpponentSide(gBattleAnimTarget))
    {
        Mirror(1);
        Mirror(0);
    }
    sprite->x = (s16)(GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[0]);
    sprite->y = (s16)(GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[1]);
    StartShot(sprite, gBattleAnimArgs[2], CentreX(gBattleAnimTarget), CentreY(gBattleAnimTarget));
}

// --- Thread, string and web ---

// data 5 the sway's amplitude, data 6 its angle.
void AnimTranslateWebThread(Sprite *sprite)
{
    if (IsContest())
        gBattleAnimArgs[2] = (s16)(gBattleAnimArgs[2] / 2);
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    if (gBattleAnimArgs[4] != 0)
    {
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->data[2], &sprite->data[4]);
    }
    else
    {
        sprite->data[2] = CentreX(gBattleAnimTarget);
        sprite->data[4] = CentreY(gBattleAnimTarget);
    }
    InitAnimLinearTranslationWithSpeed(sprite);
    sprite->data[5] = gBattleAnimArgs[3];
    sprite->callback = AnimTranslateWebThread_Step;
}

void AnimTranslateWebThread_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->x2 = (s16)(sprite->x2 + Sin(sprite->data[6], sprite->data[5]));
    sprite->data[6] = (s16)((sprite->data[6] + 13) & 0xFF);
}

// data 0 counts to the next blink, data 1 the steps.
void AnimStringWrap(Sprite *sprite)
{
    SetAverageBattlerPositions(gBattleAnimTarget, FALSE, &sprite->x, &sprite->y);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
    else
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    if (!BattlerOnOpponentSide(gBattleAnimTarget))
        sprite->y = (s16)(sprite->y + 8);
    sprite->callback = AnimStringWrap_Step;
}

void AnimStringWrap_Step(Sprite *sprite)
{
    if (sprite->data[0] == 2)
    {
        sprite->data[0] = 0;
        sprite->invisible ^= 1;
    }
    else
    {
        sprite->data[0]++;
    }
    if (sprite->data[1]++ == 50)
        DestroyAnimSprite(sprite);
}

// data 0 the web's weight in the blend (16 down to 0), data 1 the fading
// steps, data 2 the frames shown whole.
void AnimSpiderWeb(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F40);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x0010);
    sprite->data[0] = 16;
    sprite->callback = AnimSpiderWeb_Step;
}

void AnimSpiderWeb_Step(Sprite *sprite)
{
    if (sprite->data[2] < 20)
    {
        sprite->data[2]++;
        return;
    }
    if ((sprite->data[1]++ & 1) == 0)
        return;
    sprite->data[0]--;
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((16 - sprite->data[0]) << 8 | sprite->data[0]));
    if (sprite->data[0] == 0)
    {
        sprite->invisible = TRUE;
        sprite->callback = AnimSpiderWeb_End;
    }
}

void AnimSpiderWeb_End(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimSprite(sprite);
}

// --- Stingers and missiles ---

void AnimTranslateStinger(Sprite *sprite)
{
    if (IsContest())
    {
        Mirror(2);
    }
    else
    {
        if (BattlerOnOpponentSide(gBattleAnimAttacker))
        {
            Mirror(1);
            Mirror(2);
            Mirror(3);
        }
        // Against a partner on the left the shot points the other way.
        if (GetBattlerSide(gBattleAnimAttacker) == GetBattlerSide(gBattleAnimTarget))
        {
            u8 position = GetBattlerPosition(gBattleAnimTarget);
            if (position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_LEFT)
            {
                Mirror(2);
                Mirror(0);
            }
        }
    }
    InitSpritePosToAnimAttacker(sprite, TRUE);
    s16 endX = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]);
    s16 endY = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    TurnAlong(sprite, (s16)(endX - sprite->x), (s16)(endY - sprite->y));
    StartShot(sprite, gBattleAnimArgs[4], endX, endY);
}

// data 0-7 the arc; the missile is hidden until its first step.
void AnimMissileArc(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        Mirror(2);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(CentreX(gBattleAnimTarget) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(CentreY(gBattleAnimTarget) + gBattleAnimArgs[3]);
    sprite->data[5] = gBattleAnimArgs[5];
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimMissileArc_Step;
    sprite->invisible = TRUE;
}

// One arc step, then a second as a look-ahead for the heading: its offset
// is kept, so the missile is drawn one step ahead, while its data words go
// back to the first step's.
void AnimMissileArc_Step(Sprite *sprite)
{
    sprite->invisible = FALSE;
    if (TranslateAnimHorizontalArc(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    s16 saved[8];
    for (u8 i = 0; i < 8; i++)
        saved[i] = sprite->data[i];
    s16 x2 = sprite->x2, y2 = sprite->y2;
    if (TranslateAnimHorizontalArc(sprite))
        return;
    TurnAlong(sprite, (s16)(sprite->x2 - x2), (s16)(sprite->y2 - y2));
    for (u8 i = 0; i < 8; i++)
        sprite->data[i] = saved[i];
}

// --- Glowing orb ---

void AnimTailGlowOrb(Sprite *sprite)
{
    sAffineAnim_TailGlowOrb[0] = sAffineAnims_TailGlowOrbFirstCmd[0];
    u8 battler = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    sprite->x = CentreX(battler);
    sprite->y = (s16)(CentreY(battler) + 18);
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
}
