// Drifting particles, roots and the leaf blade: powders, spores and leaves
// that drift down or swirl, the ingrain and frenzy plant roots, the flying
// particles of the aromatherapy and silver wind, the magical leaf's palette
// cycle and the leaf blade's arcs with their trail.
#include "battle_anim/battle_anim_particles.h"

#include "battle_anim/battle_anim_orbs.h"

#include "battle/battle.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/healthbox.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_PARTICLES_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_PARTICLES_AFFINES(EFFECT_AFFINE_TABLE)
// The aromatherapy's flowers are the petal dance's.
EFFECT_ANIM_VIEW(sPetalDanceBigFlowerAnimTable, 1)
EFFECT_ANIM_VIEW(sPetalDanceSmallFlowerAnimTable, 1)

#define RAZOR_LEAF_TAG 10063
#define RAZOR_LEAF_CUTTER_TAG 10160

PC_ASSET_DATA(u16, sMagicalLeafBlendColors, 7);


// The three powders share their animations and callback and differ in their graphics tag alone, so
// a change to AnimMovePowderParticle affects them all.
EFFECT_TEMPLATE(gSleepPowderParticleSpriteTemplate, 10067, gOamData_AffineOff_ObjNormal_8x16,
                sPowderParticlesAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMovePowderParticle);
EFFECT_TEMPLATE(gStunSporeParticleSpriteTemplate, 10068, gOamData_AffineOff_ObjNormal_8x16,
                sPowderParticlesAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMovePowderParticle);
EFFECT_TEMPLATE(gPoisonPowderParticleSpriteTemplate, 10065, gOamData_AffineOff_ObjNormal_8x16,
                sPowderParticlesAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMovePowderParticle);
EFFECT_TEMPLATE(gSporeParticleSpriteTemplate, 10158, gOamData_AffineOff_ObjNormal_16x16,
                sSporeParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimSporeParticle);
EFFECT_TEMPLATE(gRazorLeafParticleSpriteTemplate, RAZOR_LEAF_TAG, gOamData_AffineOff_ObjNormal_16x16,
                sRazorLeafParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimRazorLeafParticle);
EFFECT_TEMPLATE(gTwisterLeafSpriteTemplate, RAZOR_LEAF_TAG, gOamData_AffineOff_ObjNormal_16x16,
                sRazorLeafParticleAnimTable.seqs, gDummySpriteAffineAnimTable, AnimMoveTwisterParticle);
EFFECT_TEMPLATE(gIngrainRootSpriteTemplate, 10223, gOamData_AffineOff_ObjNormal_32x32, sIngrainRootAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimIngrainRoot);
// Same graphics and animations as the ingrain root. The callbacks differ in how they place the
// root, and both hand over to AnimRootFlickerOut.
EFFECT_TEMPLATE(gFrenzyPlantRootSpriteTemplate, 10223, gOamData_AffineOff_ObjNormal_32x32,
                sIngrainRootAnimTable.seqs, gDummySpriteAffineAnimTable, AnimFrenzyPlantRoot);
EFFECT_TEMPLATE(gIngrainOrbSpriteTemplate, ORB_TAG, gOamData_AffineOff_ObjNormal_8x8, sIngrainOrbAnimTable.seqs,
                gDummySpriteAffineAnimTable, AnimIngrainOrb);
EFFECT_TEMPLATE(gAromatherapySmallFlowerSpriteTemplate, 10159, gOamData_AffineOff_ObjNormal_8x8,
                sPetalDanceSmallFlowerAnimTable.seqs, gDummySpriteAffineAnimTable, AnimFlyingParticle);
EFFECT_TEMPLATE(gAromatherapyBigFlowerSpriteTemplate, 10159, gOamData_AffineNormal_ObjNormal_16x16,
                sPetalDanceBigFlowerAnimTable.seqs, sAromatherapyBigFlowerAffineAnimTable.seqs, AnimFlyingParticle);
EFFECT_TEMPLATE(gSilverWindBigSparkSpriteTemplate, 10271, gOamData_AffineNormal_ObjNormal_16x16,
                gDummySpriteAnimTable, sSilverWindBigSparkAffineAnimTable.seqs, AnimFlyingParticle);
EFFECT_TEMPLATE(gSilverWindMediumSparkSpriteTemplate, 10271, gOamData_AffineNormal_ObjNormal_16x16,
                gDummySpriteAnimTable, sSilverWindMediumSparkAffineAnimTable.seqs, AnimFlyingParticle);
EFFECT_TEMPLATE(gSilverWindSmallSparkSpriteTemplate, 10271, gOamData_AffineNormal_ObjNormal_16x16,
                gDummySpriteAnimTable, sSilverWindSmallSparkAffineAnimTable.seqs, AnimFlyingParticle);
// The dummy callback leaves the motion to AnimTask_LeafBlade. The trail copies use this template
// too and get their own callback after creation.
EFFECT_TEMPLATE(gLeafBladeSpriteTemplate, RAZOR_LEAF_TAG, gOamData_AffineOff_ObjNormal_16x16,
                sLeafBladeAnimTable.seqs, gDummySpriteAffineAnimTable, SpriteCallbackDummy);

void AnimMovePowderParticle(Sprite *sprite)
{
    // The offset is added to the position the sprite was created at; no battler is looked up.
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    // The sway's amplitude. A negative one starts the sway to the other side, which mirrors the
    // path for an attacker on the opponent's side.
    sprite->data[3] = BattlerOnOpponentSide(gBattleAnimAttacker) ? (s16)-gBattleAnimArgs[4] : gBattleAnimArgs[4];
    sprite->data[4] = gBattleAnimArgs[5];
    sprite->callback = AnimMovePowderParticle_Step;
}

void AnimMovePowderParticle_Step(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        // The fall is summed in 1/256 pixel and read before it is advanced, so the first frame is
        // not displaced. At a speed of 80, 16 frames give 1280 >> 8 = 5 pixels. The sum is an s16,
        // so speed times frames has to stay below 32768.
        sprite->y2 = (s16)(sprite->data[2] >> 8);
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
        sprite->x2 = Sin(sprite->data[5], sprite->data[3]);
        sprite->data[5] = (s16)((sprite->data[5] + sprite->data[4]) & 0xFF);
    }
    else
    {
        DestroyAnimSprite(sprite);
    }
}

void AnimSporeParticle(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    // Animation 1 is also the one drawn with blending; other values keep the object mode from the
    // template.
    if (gBattleAnimArgs[4] == 1)
        sprite->oam.objMode = OBJ_MODE_BLEND;
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->callback = AnimSporeParticle_Step;
    sprite->callback(sprite);
}

void AnimSporeParticle_Step(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[1], 32);
    // Falls 24/256 of a pixel a frame, roughly one pixel in 11 frames, while the sine and cosine
    // carry the spore round a flat ellipse 32 wide and 3 high to each side.
    sprite->data[2] = (s16)(sprite->data[2] + 24);
    sprite->y2 = (s16)(Cos(sprite->data[1], -3) + (sprite->data[2] >> 8));
    // On the upper half of the ellipse the spore goes one background layer back. The check for 3
    // matters because priority has two bits: 4 & 3 would be 0 and bring the spore to the very
    // front.
    u8 priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
    if ((sprite->data[1] < 64 || sprite->data[1] > 191) && priority < 3)
        priority++;
    sprite->oam.priority = priority & 3;
    sprite->data[1] = (s16)(sprite->data[1] + 2);
    if (sprite->data[0]-- == 0)
        DestroyAnimSprite(sprite);
}

void AnimRazorLeafParticle(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimAttacker);
    sprite->y = CentreY(gBattleAnimAttacker);
    // For the first stage these are the sideways speed, the vertical speed and the number of
    // frames, in whole pixels a frame.
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[2];
    sprite->callback = AnimRazorLeafParticle_Step1;
}

void AnimRazorLeafParticle_Step1(Sprite *sprite)
{
    if (sprite->data[2] > 0)
    {
        sprite->data[2]--;
        sprite->x = (s16)(sprite->x + sprite->data[0]);
        sprite->y = (s16)(sprite->y + sprite->data[1]);
        return;
    }
    s16 ySpeed = sprite->data[1];
    // Picks the first swing from the parity of the vertical speed: -2 * 128 & 0xFF is 0 and -3 *
    // 128 & 0xFF is 128, half a turn apart, so leaves with odd and even speeds sway in opposite
    // directions. It has to be read before data[1] is cleared for use as the age.
    sprite->data[0] = (s16)((ySpeed * 128) & 0xFF);
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->callback = AnimRazorLeafParticle_Step2;
}

void AnimRazorLeafParticle_Step2(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[0], 25);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        sprite->x2 = (s16)-sprite->x2;
    sprite->data[0] = (s16)((sprite->data[0] + 2) & 0xFF);
    // Drops one pixel every second frame. The leaf lives 81 frames in this stage, so it falls 40
    // pixels while it sways 25 to each side.
    if (sprite->data[1] & 1)
        sprite->y2++;
    sprite->data[1]++;
    if (sprite->data[1] > 80)
        DestroyAnimSprite(sprite);
}

void AnimMoveTwisterParticle(Sprite *sprite)
{
    // In a double battle the swirl is centred between the targets; otherwise the position given at
    // creation stands.
    if (!IsContest() && IsDoubleBattle())
        SetAverageBattlerPositions(gBattleAnimTarget, TRUE, &sprite->x, &sprite->y);
    sprite->y = (s16)(sprite->y + 32);
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[2];
    sprite->data[3] = gBattleAnimArgs[3];
    sprite->data[4] = gBattleAnimArgs[4];
    sprite->callback = AnimMoveTwisterParticle_Step;
}

void AnimMoveTwisterParticle_Step(Sprite *sprite)
{
    // data[1] is the height left to climb, used up 2 pixels a frame, so 40 lasts 20 frames. The
    // value 0xFF is not counted down and makes the particle climb for its whole life.
    if (sprite->data[1] == 0xFF)
    {
        sprite->y = (s16)(sprite->y - 2);
    }
    else if (sprite->data[1] > 0)
    {
        sprite->y = (s16)(sprite->y - 2);
        sprite->data[1] = (s16)(sprite->data[1] - 2);
    }
    // Once fewer than data[4] frames are left, the particle circles at twice its speed.
    s16 step = sprite->data[0] < sprite->data[4] ? (s16)(sprite->data[2] * 2) : sprite->data[2];
    sprite->data[5] = (s16)((sprite->data[5] + step) & 0xFF);
    sprite->x2 = Cos(sprite->data[5], sprite->data[3]);
    sprite->y2 = Sin(sprite->data[5], 5);
    u8 priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
    // Phases above 127 have a negative sine, which puts the particle on the upper, far side of its
    // circle, so it takes the layer behind the battler there and the one in front on the near
    // side.
    sprite->oam.priority = (sprite->data[5] > 127 ? priority + 1 : priority - 1) & 3;
    // Counted down before the test, so args[0] must be at least 1; a 0 would go to -1 and miss the
    // end.
    if (--sprite->data[0] == 0)
        DestroyAnimSprite(sprite);
}

void AnimIngrainRoot(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
        sprite->x2 = gBattleAnimArgs[0];
        // The offset stays in y2, but it counts towards the limit of 120 below. With y at 100 and
        // y2 at 30 the sum is 130, so y becomes 110 and the root is drawn at 140.
        sprite->y2 = gBattleAnimArgs[1];
        sprite->subpriority = (u8)(gBattleAnimArgs[2] + 30);
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[3]);
        // The lifetime that AnimRootFlickerOut compares with data[0]. The count already stands at
        // 1 when that callback takes over, while the frenzy plant root enters it at 0.
        sprite->data[2] = gBattleAnimArgs[4];
        sprite->data[0]++;
        // A base below the field line is pushed further down by its excess.
        if (sprite->y + sprite->y2 > 120)
            sprite->y = (s16)(sprite->y + sprite->y + sprite->y2 - 120);
    }
    sprite->callback = AnimRootFlickerOut;
}

void AnimFrenzyPlantRoot(Sprite *sprite)
{
    s16 px = CentreX(gBattleAnimAttacker), py = CentreY(gBattleAnimAttacker);
    s16 vx = (s16)(CentreX(gBattleAnimTarget) - px), vy = (s16)(CentreY(gBattleAnimTarget) - py);
    // args[0] is a percentage of the way from attacker to target. With centres at x 60 and 180, a
    // value of 25 gives 60 + 120 * 25 / 100 = 90. Multiplying first keeps the fraction that
    // dividing first would drop.
    sprite->x = (s16)(px + vx * gBattleAnimArgs[0] / 100);
    sprite->y = (s16)(py + vy * gBattleAnimArgs[0] / 100);
    sprite->x2 = gBattleAnimArgs[1];
    sprite->y2 = gBattleAnimArgs[2];
    sprite->subpriority = (u8)(gBattleAnimArgs[3] + 30);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    sprite->data[2] = gBattleAnimArgs[5];
    sprite->callback = AnimRootFlickerOut;
}

void AnimRootFlickerOut(Sprite *sprite)
{
    // The old count decides the blink and the new one the timing. With a lifetime of 50, the root
    // starts blinking when the count reaches 41, hidden on that frame since 40 is even, and is
    // destroyed at 51.
    s16 before = sprite->data[0]++;
    if (sprite->data[0] > sprite->data[2] - 10)
        sprite->invisible = (before & 1) == 0;
    if (sprite->data[0] > sprite->data[2])
        DestroyAnimSprite(sprite);
}

void AnimIngrainOrb(Sprite *sprite)
{
    // Set-up happens once, since the increment below takes data[0] past 0. The same call goes on
    // to the first move, so the orb is not shown standing still.
    if (sprite->data[0] == 0)
    {
        sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + gBattleAnimArgs[0]);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
        sprite->data[1] = gBattleAnimArgs[2];
        sprite->data[2] = gBattleAnimArgs[3];
        sprite->data[3] = gBattleAnimArgs[4];
    }
    s16 n = ++sprite->data[0];
    // Worked out from the age each time, not added up, so x2 is simply speed times frames.
    sprite->x2 = (s16)(sprite->data[1] * n);
    // n * 20 is a multiple of 4, so the mask does nothing but wrap the angle at 256: n = 13 gives
    // 260, which becomes 4.
    sprite->y2 = Sin((s16)((n * 20) & 0xFC), sprite->data[2]);
    if (n > sprite->data[3])
        DestroyAnimSprite(sprite);
}

void AnimFlyingParticle(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[6] != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
    // For a battler on the player's side the particle comes in from the right edge and flies left;
    // for the opponent's side it comes in from the left. data[4] remembers which edge ends the
    // flight.
    if (!BattlerOnOpponentSide(battler))
    {
        sprite->data[4] = 1;
        sprite->x = 256;
        sprite->data[2] = (s16)-gBattleAnimArgs[3];
    }
    else
    {
        sprite->data[4] = 0;
        sprite->x = -16;
        sprite->data[2] = gBattleAnimArgs[3];
    }
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[3] = gBattleAnimArgs[4];
    u8 priority = GetBattlerSpriteBGPriority(battler);
    // Cases 0 and 1 take args[0] as a height on the screen, 2 and 3 as an offset from a battler.
    // Case 3 uses the target even when args[6] picked the attacker. Cases 1 and 3 lie one layer
    // further back. Any other value leaves the height and layer as they were at creation.
    switch (gBattleAnimArgs[5])
    {
    case 0:
        sprite->y = gBattleAnimArgs[0];
        sprite->oam.priority = priority & 3;
        break;
    case 1:
        sprite->y = gBattleAnimArgs[0];
        sprite->oam.priority = (priority + 1) & 3;
        break;
    case 2:
        sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[0]);
        sprite->oam.priority = priority & 3;
        break;
    case 3:
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[0]);
        sprite->oam.priority = (GetBattlerSpriteBGPriority(gBattleAnimTarget) + 1) & 3;
        break;
    }
    sprite->callback = AnimFlyingParticle_Step;
}

void AnimFlyingParticle_Step(Sprite *sprite)
{
    // The age before the increment, so the first frame stands at the screen edge with x2 at 0.
    s16 age = sprite->data[7]++;
    // Sin reads the table within its bounds even for a first angle outside a turn.
    sprite->y2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->x2 = (s16)(age * sprite->data[2]);
    // The angle is worked out again from the age for the next frame, so the one from args[2]
    // shapes the first frame alone. With a step of 10, the frames use the given angle, then 0, 10,
    // 20 and so on.
    sprite->data[0] = (s16)((age * sprite->data[3]) & 0xFF);
    s16 x = (s16)(sprite->x + sprite->x2);
    if (sprite->data[4] != 0 ? x < -15 : x > 247)
        DestroySpriteAndMatrix(sprite);
}

void AnimTask_SporeDoubleBattle(u8 taskId)
{
    if (!IsContest() && IsDoubleBattle())
    {
        // Which background is moved depends on the target's rank: BG2 goes to priority 3 for rank
        // 1, otherwise BG1 goes to 1. The task does this once and ends in the same call, as it
        // does outside double battles.
        if (GetBattlerSpriteBGPriorityRank(gBattleAnimTarget) == 1)
            SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 3);
        else
            SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
    }
    DestroyAnimVisualTask(taskId);
}

// A palette's offset in the palette buffer, or -1 when its tag is not loaded.
static s16 SpritePaletteOffset(u16 tag)
{
    u8 slot = IndexOfSpritePaletteTag(tag);
    // Sprite palettes follow the 16 background palettes in the buffer, with 16 colours each: slot
    // 3 starts at (3 + 16) * 16 = 304. A slot of 16 or more means the tag was not found.
    return slot < 16 ? (s16)((slot + 16) * 16) : (s16)-1;
}

void AnimTask_CycleMagicalLeafPal(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        // The first call does nothing but look up the two palettes. Either may be missing, so each
        // offset is checked for -1 before its blend.
        task->data[8] = SpritePaletteOffset(RAZOR_LEAF_TAG);
        task->data[12] = SpritePaletteOffset(RAZOR_LEAF_CUTTER_TAG);
        task->data[0]++;
    }
    else
    {
        u16 colour = sMagicalLeafBlendColors[(u16)task->data[11] % 7];
        if (task->data[8] >= 0)
            BlendPalette((u16)task->data[8], 16, (u8)task->data[10], colour);
        if (task->data[12] >= 0)
            BlendPalette((u16)task->data[12], 16, (u8)task->data[10], colour);
        // The compare uses the old value, so strength 16, the full colour, is shown before the
        // reset. Each colour takes 17 frames from 0 to 16, and all seven take 119 before the cycle
        // repeats.
        if (task->data[10]++ == 16)
        {
            task->data[10] = 0;
            task->data[11] = (s16)((task->data[11] + 1) % 7);
        }
    }
    // The cycle has no end of its own; it runs until -1 is put into args[7].
    if (gBattleAnimArgs[7] == -1)
        DestroyAnimVisualTask(taskId);
}

s16 LeafBladeGetPosFactor(Sprite *sprite)
{
    // An arc with a goal above the leaf bends by -8, and one that is level or goes down by 8.
    return sprite->data[4] < sprite->y ? -8 : 8;
}

// Aims the leaf from where it stands at (x, y) on a 10-frame arc.
static void StartLeafArc(Sprite *leaf, s16 x, s16 y)
{
    leaf->data[0] = 10;
    leaf->data[1] = leaf->x;
    leaf->data[2] = x;
    leaf->data[3] = leaf->y;
    leaf->data[4] = y;
    // Has to come after data[4] is set, since the bend depends on the goal's height, and before
    // InitAnimArcTranslation, which needs the bend ready.
    leaf->data[5] = LeafBladeGetPosFactor(leaf);
    InitAnimArcTranslation(leaf);
}

void AnimTask_LeafBlade(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[4] = (s16)(GetBattlerSpriteSubpriority(gBattleAnimTarget) - 1);
    task->data[6] = CentreX(gBattleAnimTarget);
    task->data[7] = CentreY(gBattleAnimTarget);
    task->data[10] = GetBattlerSpriteCoordAttr(gBattleAnimTarget, BATTLER_COORD_ATTR_WIDTH);
    task->data[11] = GetBattlerSpriteCoordAttr(gBattleAnimTarget, BATTLER_COORD_ATTR_HEIGHT);
    // s turns the whole path round: the points below are written for the opponent's side, and -1
    // mirrors them through the target's centre for the player's.
    s16 s = BattlerOnOpponentSide(gBattleAnimTarget) ? 1 : -1;
    s16 y0 = s == 1 ? -8 : 120;
    task->data[5] = s;
    task->data[9] = y0;
    // Puts the start on the 45 degree diagonal through the target. With the centre at (176, 40)
    // and y0 at -8, x is 224: 48 to the right and 48 up. State 11 flies back to this same point.
    task->data[8] = (s16)(task->data[6] + task->data[7] - y0);
    u8 spriteId = CreateSprite(&gLeafBladeSpriteTemplate, task->data[8], y0, (u8)task->data[4]);
    if (spriteId == MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    task->data[2] = spriteId;
    // Half the target's size plus 10 pixels, so the turning points lie clear of its picture: a
    // width of 64 gives 42. The step function works out the same values again, so change both
    // together.
    s16 w = (s16)(task->data[10] / 2 + 10), h = (s16)(task->data[11] / 2 + 10);
    StartLeafArc(&gSprites[spriteId], (s16)(task->data[6] - s * w), (s16)(task->data[7] + s * h));
    task->func = AnimTask_LeafBlade_Step;
}

void AnimTask_LeafBlade_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *leaf = &gSprites[(u8)task->data[2] % MAX_SPRITES];
    s16 s = task->data[5];
    s16 w = (s16)(task->data[10] / 2 + 10), h = (s16)(task->data[11] / 2 + 10);
    s16 cx = task->data[6], cy = task->data[7];
    s16 ex = cx, ey = cy, subChange = 0;
    switch (task->data[0])
    {
    case 0:
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
        // In the even states the leaf is in flight. A trail copy is left at its current place
        // before the arc moves it on.
        AnimTask_LeafBlade_Step2(task, taskId);
        if (TranslateAnimHorizontalArc(leaf))
        {
            if (task->data[0] == 12)
            {
                DestroySprite(leaf);
                task->data[0] = 13;
            }
            else
            {
                // Between arcs the task rests in state 255, with the odd state that sets up the
                // next arc kept in data[15].
                task->data[15] = (s16)(task->data[0] + 1);
                task->data[0] = 255;
            }
        }
        return;
    case 255:
        // A rest of 6 frames. The counter is cleared for the next one.
        if (++task->data[1] > 5)
        {
            task->data[1] = 0;
            task->data[0] = task->data[15];
        }
        return;
    case 13:
        // data[12] counts the trail copies still alive. They lower it through the task id, so the
        // task has to outlast them; otherwise they would write into a task slot that may have been
        // given to another task.
        if (task->data[12] == 0)
            DestroyAnimVisualTask(taskId);
        return;
    // States 1 and 7 keep the default goal, the target's centre. The layer starts one in front of
    // the target, goes behind it at state 1, returns to the front at 5, goes behind again at 7 and
    // comes to the front at 11.
    case 1: subChange = 2; break;
    case 3: ex = (s16)(cx - s * w), ey = (s16)(cy - s * h); break;
    case 5: ex = (s16)(cx + s * w), ey = (s16)(cy + s * h), subChange = -2; break;
    case 7: subChange = 2; break;
    case 9: ex = (s16)(cx - s * w), ey = (s16)(cy + s * h); break;
    case 11: ex = task->data[8], ey = task->data[9], subChange = -2; break;
    default: return;
    }
    // An arc set-up state: fold the offsets and aim at the next point.
    leaf->x = (s16)(leaf->x + leaf->x2);
    // The arc left the movement in x2 and y2, and StartLeafArc takes its start from x and y. Both
    // offsets are folded in and cleared first, or the leaf would jump.
    leaf->y = (s16)(leaf->y + leaf->y2);
    leaf->x2 = 0;
    leaf->y2 = 0;
    StartLeafArc(leaf, ex, ey);
    // Each set-up state has its own picture: state 1 gives 1, state 3 gives 2, and so on up to 6
    // at state 11. The trail copies use the same index.
    task->data[3] = (s16)((task->data[0] + 1) / 2);
    task->data[4] = (s16)(task->data[4] + subChange);
    leaf->subpriority = (u8)task->data[4];
    StartSpriteAnim(leaf, (u8)task->data[3]);
    task->data[0]++;
}

void AnimTask_LeafBlade_Step2(Task *task, u8 taskId)
{
    if (task->data[14] < 0)
        return;
    Sprite *leaf = &gSprites[(u8)task->data[2] % MAX_SPRITES];
    u8 spriteId = CreateSprite(&gLeafBladeSpriteTemplate, (s16)(leaf->x + leaf->x2), (s16)(leaf->y + leaf->y2),
                               (u8)task->data[4]);
    // With no sprite slot left, this frame goes without a copy. Returning before data[12] is
    // raised keeps the count equal to the copies that will lower it.
    if (spriteId == MAX_SPRITES)
        return;
    Sprite *trail = &gSprites[spriteId];
    // The copy carries the task's id and the index of the word to lower, which must match the
    // data[12] raised here and awaited in state 13.
    trail->data[6] = taskId;
    trail->data[7] = 12;
    task->data[12]++;
    // Copies start their blink counter at 0 and 1 in turn, so neighbours in the trail change
    // visibility on different frames.
    trail->data[0] = (s16)(task->data[13] & 1);
    task->data[13]++;
    StartSpriteAnim(trail, (u8)task->data[3]);
    trail->callback = AnimTask_LeafBlade_Step2_Callback;
}

void AnimTask_LeafBlade_Step2_Callback(Sprite *sprite)
{
    // Visibility toggles every second frame and the ninth toggle ends the copy, after 18 frames
    // from a counter of 0 or 17 from 1.
    if (++sprite->data[0] > 1)
    {
        sprite->data[0] = 0;
        sprite->invisible ^= 1;
        if (++sprite->data[1] > 8)
        {
            u8 taskId = (u8)sprite->data[6];
            u8 word = (u8)sprite->data[7];
            // The bounds are checked because both values come from sprite data and index straight
            // into the task table. The count is given back exactly once, just before the copy is
            // destroyed.
            if (taskId < NUM_TASKS && word < 16)
                gTasks[taskId].data[word]--;
            DestroySprite(sprite);
        }
    }
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_SporeDoubleBattle);
PC_GAME_FUNC(AnimTask_CycleMagicalLeafPal);
PC_GAME_FUNC(AnimTask_LeafBlade);
