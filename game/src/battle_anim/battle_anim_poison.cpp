// The poison effects: sludge and acid projectiles thrown on an arc, the
// sludge bomb's splash particles slowing evenly to a stop, acid droplets
// falling beside the target and bubbles that wobble upwards while their
// affine sequence runs.
#include "battle_anim/battle_anim_poison.h"

#include "battle_anim/battle_anim.h"
#include "constants/battle.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_POISON_ANIMS(EFFECT_ANIM_TABLE)

static const AffineAnimCmd sAffineAnim_PoisonProjectile[] = {
    AFFINE_ANIM_FRAME(352, 352, 0, 0),
    AFFINE_ANIM_FRAME(-10, -10, 0, 10),
    AFFINE_ANIM_FRAME(10, 10, 0, 10),
    AFFINE_ANIM_JUMP(0),
};
static const AffineAnimSeq sAffineAnims_PoisonProjectile[] = {AffineAnimSeq(sAffineAnim_PoisonProjectile)};

static const AffineAnimCmd sAffineAnim_SludgeBombHit[] = {AFFINE_ANIM_FRAME(236, 236, 0, 0), AFFINE_ANIM_END};
static const AffineAnimSeq sAffineAnims_SludgeBombHit[] = {AffineAnimSeq(sAffineAnim_SludgeBombHit)};

static const AffineAnimCmd sAffineAnim_Droplet[] = {
    AFFINE_ANIM_FRAME(-16, 16, 0, 6),
    AFFINE_ANIM_FRAME(16, -16, 0, 6),
    AFFINE_ANIM_JUMP(0),
};
const AffineAnimSeq gAffineAnims_Droplet[1] = {AffineAnimSeq(sAffineAnim_Droplet)};

static const AffineAnimCmd sAffineAnim_Bubble[] = {
    AFFINE_ANIM_FRAME(156, 156, 0, 0),
    AFFINE_ANIM_FRAME(5, 5, 0, 20),
    AFFINE_ANIM_END,
};
static const AffineAnimSeq sAffineAnims_Bubble[] = {AffineAnimSeq(sAffineAnim_Bubble)};

// --- Templates ---

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_POISON_BUBBLE 10150
#define TAG_TOXIC_BUBBLE 10151
#define TAG_WATER_BUBBLE 10155

// A template registered for scripts; tile tag and palette tag are equal.
#define POISON_TEMPLATE(name, tag, oam, anims, affines, callback)                    \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

POISON_TEMPLATE(gToxicBubbleSpriteTemplate, TAG_TOXIC_BUBBLE, gOamData_AffineOff_ObjNormal_16x32,
                sAnims_ToxicBubble.seqs, DUMMY_AFFINES, AnimSpriteOnCritterPos);
POISON_TEMPLATE(gSludgeProjectileSpriteTemplate, TAG_POISON_BUBBLE, gOamData_AffineDouble_ObjNormal_16x16,
                sAnims_PoisonProjectile.seqs, sAffineAnims_PoisonProjectile, AnimSludgeProjectile);
POISON_TEMPLATE(gAcidPoisonBubbleSpriteTemplate, TAG_POISON_BUBBLE, gOamData_AffineDouble_ObjNormal_16x16,
                sAnims_PoisonProjectile.seqs, sAffineAnims_PoisonProjectile, AnimAcidPoisonBubble);
POISON_TEMPLATE(gSludgeBombHitParticleSpriteTemplate, TAG_POISON_BUBBLE, gOamData_AffineNormal_ObjNormal_16x16,
                sAnims_SludgeBombHit.seqs, sAffineAnims_SludgeBombHit, AnimSludgeBombHitParticle);
POISON_TEMPLATE(gAcidPoisonDropletSpriteTemplate, TAG_POISON_BUBBLE, gOamData_AffineDouble_ObjNormal_16x16,
                sAnims_AcidPoisonDroplet.seqs, gAffineAnims_Droplet, AnimAcidPoisonDroplet);
POISON_TEMPLATE(gPoisonBubbleSpriteTemplate, TAG_POISON_BUBBLE, gOamData_AffineNormal_ObjNormal_16x16,
                sAnims_PoisonProjectile.seqs, sAffineAnims_Bubble, AnimBubbleEffect);
POISON_TEMPLATE(gWaterBubbleSpriteTemplate, TAG_WATER_BUBBLE, gOamData_AffineNormal_ObjBlend_16x16,
                gAnims_WaterBubble.seqs, sAffineAnims_Bubble, AnimBubbleEffect);

#undef POISON_TEMPLATE

// --- Helpers ---

// Negates an argument word in place, for this sprite and the later ones.
static void Mirror(u8 arg)
{
    gBattleAnimArgs[arg] = (s16)-gBattleAnimArgs[arg];
}

// Frame selector 0 asks for sequence 2; a table without it shows
// sequence 0.
static void StartProjectileFrames(Sprite *sprite)
{
    if (gBattleAnimArgs[3] == 0)
        StartSpriteAnim(sprite, sprite->anims.count > 2 ? 2 : 0);
}

// An arc of data 0 frames to (data 2, data 4) bowed by data 5.
static void StartArc(Sprite *sprite, SpriteCallback step)
{
    sprite->data[5] = -30;
    InitAnimArcTranslation(sprite);
    sprite->callback = step;
}

// --- Projectiles ---

void AnimSludgeProjectile(Sprite *sprite)
{
    StartProjectileFrames(sprite);
    InitSpritePosToAnimAttacker(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    StartArc(sprite, AnimSludgeProjectile_Step);
}

void AnimSludgeProjectile_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

void AnimAcidPoisonBubble(Sprite *sprite)
{
    StartProjectileFrames(sprite);
    InitSpritePosToAnimAttacker(sprite, TRUE);
    SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->data[2], &sprite->data[4]);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        Mirror(4);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = (s16)(sprite->data[2] + gBattleAnimArgs[4]);
    sprite->data[4] = (s16)(sprite->data[4] + gBattleAnimArgs[5]);
    StartArc(sprite, AnimAcidPoisonBubble_Step);
}

void AnimAcidPoisonBubble_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

// --- Splashes and droplets ---

// data 0 frames left, data 1-4 the 8.8 steps and offsets, data 5 and 6 what
// each step loses, so that the particle slows evenly.
void AnimSludgeBombHitParticle(Sprite *sprite)
{
    s16 frames = gBattleAnimArgs[2];
    sprite->data[0] = frames;
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->data[3] = sprite->y;
    sprite->data[4] = (s16)(sprite->y + gBattleAnimArgs[1]);
    InitSpriteDataForLinearTranslation(sprite);
    // No frames: no steps either, and the particle ends at its first step.
    sprite->data[5] = frames != 0 ? (s16)(sprite->data[1] / frames) : 0;
    sprite->data[6] = frames != 0 ? (s16)(sprite->data[2] / frames) : 0;
    sprite->callback = AnimSludgeBombHitParticle_Step;
}

void AnimSludgeBombHitParticle_Step(Sprite *sprite)
{
    if (sprite->data[0] <= 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    TranslateSpriteLinearFixedPoint(sprite);
    sprite->data[1] = (s16)(sprite->data[1] - sprite->data[5]);
    sprite->data[2] = (s16)(sprite->data[2] - sprite->data[6]);
    if (sprite->data[0] == 0)
        DestroyAnimSprite(sprite);
}

void AnimAcidPoisonDroplet(Sprite *sprite)
{
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        Mirror(0);
    SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->x, &sprite->y);
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(sprite->x + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(sprite->y + gBattleAnimArgs[4]);
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// --- Bubbles ---

// data 0 the wobble's angle, data 1 the rise in 8.8; ends with its affine
// sequence.
void AnimBubbleEffect(Sprite *sprite)
{
    if (gBattleAnimArgs[2] == 0)
    {
        InitSpritePosToAnimTarget(sprite, TRUE);
    }
    else
    {
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->x, &sprite->y);
        if (BattlerOnOpponentSide(gBattleAnimAttacker))
            Mirror(0);
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
        sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    }
    sprite->callback = AnimBubbleEffect_Step;
}

void AnimBubbleEffect_Step(Sprite *sprite)
{
    sprite->data[0] = (s16)((sprite->data[0] + 11) & 0xFF);
    sprite->x2 = Sin(sprite->data[0], 4);
    sprite->data[1] = (s16)(sprite->data[1] + 48);
    sprite->y2 = (s16)(-(sprite->data[1] >> 8));
    if (SpriteAffineAnimDone(sprite))
        DestroyAnimSprite(sprite);
}
