// The third family of general effect sprites: clapping, waving and jabbing
// hands, the glare's dot pairs, the falling block mark, the circling fist,
// the spiralling orb, blinking exclamation marks and twinkling stars, and
// the wish star, meteor and smoke trails, spikes, the swallowed orb, the
// pawprint and the barrage ball; their templates and the sequences (game data) they show.
#include "battle_anim/battle_anim_effects_3.h"

#include <cstdlib>

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_hearts_notes.h"
#include "battle_anim/battle_anim_smokescreen.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_EFFECTS_3_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_EFFECTS_3_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(u16, gSmellingSaltExclamationTag, 1);
// One-element tag data. SetEffects3TemplateTags copies its value into both tags of
// gSwallowBlueOrbSpriteTemplate.
PC_ASSET_DATA(u16, gSwallowBlueOrbTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

// A template registered for scripts; tile tag and palette tag are equal.
#define EFFECTS_3_TEMPLATE(linkage, name, tag, oam, anims, affines, callback)           \
    linkage const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

EFFECTS_3_TEMPLATE(, gScratchSpriteTemplate, 10137, gOamData_AffineOff_ObjBlend_32x32, sScratchAnimTable.seqs,
                   DUMMY_AFFINES, AnimSpriteOnCritterPos);
EFFECTS_3_TEMPLATE(, gOpeningEyeSpriteTemplate, 10190, gOamData_AffineOff_ObjNormal_32x32,
                   sOpeningEyeAnimTable.seqs, DUMMY_AFFINES, AnimSpriteOnCritterPos);
EFFECTS_3_TEMPLATE(, gEclipsingOrbSpriteTemplate, 10234, gOamData_AffineOff_ObjNormal_32x32,
                   sEclipsingOrbAnimTable.seqs, DUMMY_AFFINES, AnimSpriteOnCritterPos);
EFFECTS_3_TEMPLATE(, gBlackBallSpriteTemplate, 10017, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, DUMMY_AFFINES,
                   AnimThrowProjectile);
EFFECTS_3_TEMPLATE(static, sUnusedStarBurstSpriteTemplate, ANIM_TAG_GOLD_STARS, gOamData_AffineOff_ObjNormal_16x16,
                   DUMMY_ANIMS, DUMMY_AFFINES, AnimParticleBurst);
EFFECTS_3_TEMPLATE(, gLeerSpriteTemplate, 10027, gOamData_AffineOff_ObjNormal_32x32, sLeerAnimTable.seqs,
                   DUMMY_AFFINES, AnimLeer);
EFFECTS_3_TEMPLATE(, gFangSpriteTemplate, 10192, gOamData_AffineDouble_ObjNormal_32x32, sFangAnimTable.seqs,
                   sFangAffineAnimTable.seqs, AnimFang);
EFFECTS_3_TEMPLATE(, gClappingHandSpriteTemplate, 10247, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimClappingHand);
EFFECTS_3_TEMPLATE(, gClappingHand2SpriteTemplate, 10247, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimClappingHand2);
EFFECTS_3_TEMPLATE(, gHelpingHandClapSpriteTemplate, 10247, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimHelpingHandClap);
EFFECTS_3_TEMPLATE(, gSmellingSaltsHandSpriteTemplate, 10247, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimSmellingSaltsHand);
// Not const, unlike the templates made by the macro, because both tags start at 0 and
// SetEffects3TemplateTags writes them at run time. That call has to come before a sprite is made
// from it.
SpriteTemplate gSmellingSaltExclamationSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimSmellingSaltExclamation};
PC_GAME_RECORD(gSmellingSaltExclamationSpriteTemplate);
EFFECTS_3_TEMPLATE(, gBlockXSpriteTemplate, 10250, gOamData_AffineOff_ObjNormal_64x64, DUMMY_ANIMS, DUMMY_AFFINES,
                   AnimBlockX);
EFFECTS_3_TEMPLATE(, gKnockOffStrikeSpriteTemplate, 10277, gOamData_AffineNormal_ObjNormal_64x64,
                   sKnockOffStrikeAnimTable.seqs, sKnockOffStrikeAffineAnimTable.seqs, AnimKnockOffStrike);
EFFECTS_3_TEMPLATE(, gReversalOrbSpriteTemplate, 10236, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimReversalOrb);
EFFECTS_3_TEMPLATE(, gSmokeBallEscapeCloudSpriteTemplate, 10242, gOamData_AffineDouble_ObjNormal_32x32,
                   DUMMY_ANIMS, sSmokeBallEscapeCloudAffineAnimTable.seqs, AnimSmokeBallEscapeCloud);
// Created by AnimTask_GlareEyeDots_Step, which fills the dot's data words right after creation.
// AnimGlareEyeDot relies on them.
EFFECTS_3_TEMPLATE(, gGlareEyeDotSpriteTemplate, 10248, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimGlareEyeDot);
EFFECTS_3_TEMPLATE(, gMiniTwinklingStarSpriteTemplate, ANIM_TAG_GOLD_STARS, gOamData_AffineOff_ObjNormal_8x8,
                   DUMMY_ANIMS, DUMMY_AFFINES, AnimMiniTwinklingStar);
EFFECTS_3_TEMPLATE(, gWishStarSpriteTemplate, ANIM_TAG_GOLD_STARS, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimWishStar);

EFFECTS_3_TEMPLATE(, gSpikesSpriteTemplate, 10152, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, DUMMY_AFFINES,
                   AnimSpikes);
EFFECTS_3_TEMPLATE(, gMeteorMashStarSpriteTemplate, ANIM_TAG_GOLD_STARS, gOamData_AffineOff_ObjNormal_16x16,
                   DUMMY_ANIMS, DUMMY_AFFINES, AnimMeteorMashStar);
EFFECTS_3_TEMPLATE(, gBlackSmokeSpriteTemplate, 10016, gOamData_AffineOff_ObjNormal_32x16, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimBlackSmoke);
EFFECTS_3_TEMPLATE(, gAssistPawprintSpriteTemplate, 10252, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimAssistPawprint);
// The dummy callback is deliberate: AnimTask_BarrageBall_Step moves, blinks and destroys this ball
// from the task, so the sprite does nothing by itself.
EFFECTS_3_TEMPLATE(, gBarrageBallSpriteTemplate, 10254, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
                   sBarrageBallAffineAnimTable.seqs, SpriteCallbackDummy);
SpriteTemplate gSwallowBlueOrbSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimSwallowBlueOrb};
PC_GAME_RECORD(gSwallowBlueOrbSpriteTemplate);

EFFECTS_3_TEMPLATE(, gTealAlertSpriteTemplate, 10189, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimTealAlert);
EFFECTS_3_TEMPLATE(, gLetterZSpriteTemplate, 10228, gOamData_AffineNormal_ObjNormal_32x32, sLetterZAnimTable.seqs,
                   sLetterZAffineAnimTable.seqs, AnimLetterZ);
EFFECTS_3_TEMPLATE(, gRapidSpinSpriteTemplate, 10229, gOamData_AffineOff_ObjNormal_32x16, sRapidSpinAnimTable.seqs,
                   DUMMY_AFFINES, AnimRapidSpin);
EFFECTS_3_TEMPLATE(, gTriAttackTriangleSpriteTemplate, 10230, gOamData_AffineDouble_ObjNormal_64x64,
                   sTriAttackTriangleAnimTable.seqs, sTriAttackTriangleAffineAnimTable.seqs, AnimTriAttackTriangle);
EFFECTS_3_TEMPLATE(, gWeakFrustrationAngerMarkSpriteTemplate, 10087, gOamData_AffineOff_ObjNormal_16x16,
                   DUMMY_ANIMS, DUMMY_AFFINES, AnimWeakFrustrationAngerMark);
EFFECTS_3_TEMPLATE(, gSweetScentPetalSpriteTemplate, 10238, gOamData_AffineOff_ObjNormal_8x8,
                   sSweetScentPetalAnimCmdTable.seqs, DUMMY_AFFINES, AnimSweetScentPetal);
EFFECTS_3_TEMPLATE(, gPainSplitProjectileSpriteTemplate, 10239, gOamData_AffineOff_ObjNormal_16x16,
                   sPainSplitAnimCmdTable.seqs, DUMMY_AFFINES, AnimPainSplitProjectile);
EFFECTS_3_TEMPLATE(, gFlatterConfettiSpriteTemplate, 10240, gOamData_AffineOff_ObjNormal_8x8, DUMMY_ANIMS,
                   DUMMY_AFFINES, AnimFlatterConfetti);
EFFECTS_3_TEMPLATE(, gYawnCloudSpriteTemplate, 10242, gOamData_AffineNormal_ObjNormal_32x32, DUMMY_ANIMS,
                   sYawnCloudAffineAnimTable.seqs, AnimYawnCloud);
EFFECTS_3_TEMPLATE(, gRoarNoiseLineSpriteTemplate, 10053, gOamData_AffineOff_ObjNormal_32x32,
                   sRoarNoiseLineAnimTable.seqs, DUMMY_AFFINES, AnimRoarNoiseLine);

EFFECTS_3_TEMPLATE(, gGreenStarSpriteTemplate, 10241, gOamData_AffineOff_ObjNormal_16x16, sGreenStarAnimTable.seqs,
                   DUMMY_AFFINES, AnimGreenStar);

PC_GAME_FUNC(AnimTask_GlareEyeDots);
PC_GAME_FUNC(AnimTask_BarrageBall);
PC_GAME_FUNC(AnimTask_SmokescreenImpact);

// Writes the same loaded value to the tile and palette tag of each template, the rule
// EFFECTS_3_TEMPLATE builds in for the others. Run it once the tag data is loaded and before
// either effect is shown.
void SetEffects3TemplateTags(void)
{
    gSmellingSaltExclamationSpriteTemplate.tileTag = gSmellingSaltExclamationTag[0];
    gSmellingSaltExclamationSpriteTemplate.paletteTag = gSmellingSaltExclamationTag[0];
    gSwallowBlueOrbSpriteTemplate.tileTag = gSwallowBlueOrbTag[0];
    gSwallowBlueOrbSpriteTemplate.paletteTag = gSwallowBlueOrbTag[0];
}

// --- Helpers ---

#define SOUND_CLAP 215
#define SOUND_BLOCK_LAND 198
#define SOUND_BLOCK_SETTLE 185
// The index of the last pair, not the number of pairs: the task counts from 0 up to and including
// 12, so 13 pairs appear.
#define GLARE_PAIRS 12
#define GLARE_DOT_FRAMES 37
// Index of the task data word that counts live dots. The task raises it for each dot it makes, and
// each dot lowers it through the index it carries in its own data 2.
#define GLARE_COUNT_WORD 10

static void ShiftTiles(Sprite *sprite, u16 tiles)
{
    // The shift is relative, so a second call moves on again. The mask keeps the sum within the
    // 10-bit tile number: 0x3F8 plus 16 gives 0x408, which wraps to 8.
    sprite->oam.tileNum = (u16)((sprite->oam.tileNum + tiles) & 0x3FF);
}

// Ends with DestroyAnimSprite once its animation has run out.
static void DestroyWhenAnimEnds(Sprite *sprite)
{
    // The closing callback is stored first, because the waiting callback installed on the next
    // line runs whatever was stored once the animation ends.
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

// --- Markers ---

void AnimLeer(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y += gBattleAnimArgs[1];
    DestroyWhenAnimEnds(sprite);
}

// Keeps the position the sprite was created with and reads no arguments; the animation alone
// decides how long it lasts.
void AnimFang(Sprite *sprite)
{
    DestroyWhenAnimEnds(sprite);
}

// data 0 frames per change, data 1 hidings to go, data 2 frame counter,
// data 3 hidings so far.
static void AnimSmellingSaltExclamation_Step(Sprite *sprite)
{
    // A period of 0 or 1 both give a change on every frame, since the counter is raised before it
    // is compared.
    if (++sprite->data[2] < sprite->data[0])
        return;
    sprite->data[2] = 0;
    sprite->invisible ^= 1;
    // Only changes to hidden are counted, so the mark ends while hidden. With 5 frames per change
    // and 2 hidings it hides on frame 5, returns on frame 10, and hides and ends on frame 15.
    if (sprite->invisible && ++sprite->data[3] >= sprite->data[1])
        DestroyAnimSprite(sprite);
}

void AnimSmellingSaltExclamation(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    sprite->x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_TOP);
    // Keeps the mark from sliding off the top edge above a tall or high-placed battler.
    if (sprite->y < 8)
        sprite->y = 8;
    sprite->data[0] = gBattleAnimArgs[1];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->callback = AnimSmellingSaltExclamation_Step;
}

// data 0 state, data 1 frame counter, data 2 changes of the blinking.
static void AnimBlockX_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        // The drop ends on the first frame that reaches or passes 0, and the overshoot is cut off.
        // From -96 that takes 10 frames (the last sum is 4), from -144 it takes 15 (the last sum
        // is 6).
        sprite->y2 += 10;
        if (sprite->y2 >= 0)
        {
            sprite->y2 = 0;
            PlaySE12WithPanning(SOUND_BLOCK_LAND, BattleAnimAdjustPanning(63));
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 1:
    case 2:
    {
        // Both bounces share this code. The angle runs through half a wave, 0 to 127, so the sine
        // is never negative and the block never dips below its resting place. The first bounce
        // takes 32 frames and rises 256 / 8 = 32 pixels; the second takes 22 frames and rises
        // about half as high.
        bool8 big = sprite->data[0] == 1;
        sprite->data[1] += big ? 4 : 6;
        if (sprite->data[1] >= 128)
        {
            sprite->y2 = 0;
            sprite->data[1] = 0;
            // Only the first bounce ends with the landing sound. After the second, state 3 waits
            // nine frames and then plays the settling sound.
            if (big)
                PlaySE12WithPanning(SOUND_BLOCK_LAND, BattleAnimAdjustPanning(63));
            sprite->data[0]++;
            break;
        }
        sprite->y2 = (s16)(-(gSineTable[sprite->data[1]] / (big ? 8 : 16)));
        break;
    }
    case 3:
        if (++sprite->data[1] >= 9)
        {
            PlaySE12WithPanning(SOUND_BLOCK_SETTLE, BattleAnimAdjustPanning(63));
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    default:
        // Visibility changes every 9 frames. Starting visible, the seventh change leaves the block
        // hidden, and it is destroyed there, 63 frames after the blinking began.
        if (++sprite->data[1] >= 9)
        {
            sprite->data[1] = 0;
            sprite->invisible ^= 1;
            if (++sprite->data[2] >= 7)
                DestroyAnimSprite(sprite);
        }
        break;
    }
}

// The block starts above its resting place through y2, so y already holds the final position. A
// target on the opponent side gets a higher subpriority, which draws the block behind it; on the
// other side the block is drawn in front and falls from further up.
void AnimBlockX(Sprite *sprite)
{
    u8 target = gBattleAnimTarget;
    s16 subpriority = GetBattlerSpriteSubpriority(target);
    if (BattlerOnOpponentSide(target))
    {
        sprite->subpriority = (u8)(subpriority + 2);
        sprite->y2 = -96;
    }
    else
    {
        sprite->subpriority = (u8)(subpriority - 2);
        sprite->y2 = -144;
    }
    sprite->y = GetBattlerSpriteCoord(target, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->callback = AnimBlockX_Step;
}

// data 0 frames before it ends.
void AnimSmokeBallEscapeCloud(Sprite *sprite)
{
    sprite->data[0] = gBattleAnimArgs[3];
    // The mirrored offset is written back to gBattleAnimArgs, so it is the negated value that is
    // added to x below and that stays in the shared arguments afterwards.
    if (BattlerOnOpponentSide(gBattleAnimTarget))
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    u8 affine = (u8)gBattleAnimArgs[0];
    // The cast to u8 turns a negative argument into a large number, so one comparison sends values
    // below 0 and above 3 to animation 0.
    StartSpriteAffineAnim(sprite, affine < 4 ? affine : 0);
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + gBattleAnimArgs[1]);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[2]);
    sprite->callback = DestroyAnimSpriteAfterTimer;
}

// data 0 frame counter; shown in changes, then for one frame in four.
static void AnimMiniTwinklingStar_Step(Sprite *sprite)
{
    sprite->data[0]++;
    // Up to frame 29 the star changes on every even frame, two frames shown and two hidden. From
    // frame 30 on it shows only on multiples of 4, that is 32, 36 and so on to 56, so it seems to
    // fade before it goes at 60.
    if (sprite->data[0] < 30)
    {
        if ((sprite->data[0] & 1) == 0)
            sprite->invisible ^= 1;
    }
    else
    {
        sprite->invisible = (sprite->data[0] & 3) != 0;
    }
    // The wish star and meteor steps make this sprite themselves, so it ends with plain
    // DestroySprite, while those two sprites end with DestroyAnimSprite.
    if (sprite->data[0] >= 60)
        DestroySprite(sprite);
}

void AnimMiniTwinklingStar(Sprite *sprite)
{
    // One star in four uses the tile at offset 4, the rest the one at offset 5.
    ShiftTiles(sprite, (Random() & 3) == 0 ? 4 : 5);
    u16 r = Random();
    s16 lift = (s16)(r & 7);
    // Bit 2 picks the sign and is also part of the distance, so the result is 0 to 3 downwards or
    // 4 to 7 upwards. A value of 3 gives 3, while 5 gives -5.
    sprite->y2 = (r & 4) ? (s16)-lift : lift;
    sprite->data[0] = 0;
    sprite->callback = AnimMiniTwinklingStar_Step;
}

// --- Glare ---

void GetGlareEyeDotCoords(s16 startX, s16 startY, s16 endX, s16 endY, u8 count, u8 n, s16 *x, s16 *y)
{
    // This return and the next one also guard the division: past both, n is at least 1 and less
    // than count, so count is at least 2 and steps cannot be 0.
    if (n == 0)
    {
        *x = startX;
        *y = startY;
        return;
    }
    if (n >= count)
    {
        *x = endX;
        *y = endY;
        return;
    }
    s32 steps = count - 1;
    // The step per dot is held in 1/256 pixels so that short distances still spread evenly. From
    // 50 to 160 with a count of 12 there are 11 steps of 2560, or 10 pixels each, so n = 3 gives
    // 50 + 30 = 80.
    s32 qx = ((s32)(endX - startX) * 256) / steps;
    s32 qy = ((s32)(endY - startY) * 256) / steps;
    *x = (s16)(((s32)startX * 256 + n * qx) >> 8);
    *y = (s16)(((s32)startY * 256 + n * qy) >> 8);
}

// data 0 frames alive, data 1 the task, data 2 the task word it counts in.
void AnimGlareEyeDot(Sprite *sprite)
{
    // A dot stays put for its whole life and is removed on its 37th frame.
    if (++sprite->data[0] < GLARE_DOT_FRAMES)
        return;
    u8 taskId = (u8)sprite->data[1];
    u8 word = (u8)sprite->data[2];
    // Lowering the count is what lets the glare task finish, since it waits for this word to reach
    // 0. The ids are checked before use because they are plain numbers read back from the sprite's
    // data.
    if (taskId < NUM_TASKS && gTasks[taskId].isActive && word < NUM_TASK_DATA)
        gTasks[taskId].data[word]--;
    DestroySprite(sprite);
}

// data 0 state, data 1 frame counter, data 2 next pair, data 5 last pair,
// data 6 frames between pairs less one, data 7 orientation, data 10 live
// dots, data 11-14 the start and end points.
static void AnimTask_GlareEyeDots_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // All pairs are out. The task stays alive until the last dot has lowered the count, so the
    // effect does not end with dots still on screen.
    if (task->data[0] != 0)
    {
        if (task->data[GLARE_COUNT_WORD] <= 0)
            DestroyAnimVisualTask(taskId);
        return;
    }
    // The counter is tested before it is raised, so the first pair appears on the first call. With
    // data 6 at 3 a pair follows every fourth frame, at counts 0, 4, 8 and up to 48.
    if (task->data[1]++ % (task->data[6] + 1) != 0)
        return;
    s16 x, y;
    GetGlareEyeDotCoords(task->data[11], task->data[12], task->data[13], task->data[14], (u8)task->data[5],
                         (u8)task->data[2], &x, &y);
    for (s16 i = 0; i < 2; i++)
    {
        u8 spriteId = CreateSprite(&gGlareEyeDotSpriteTemplate, x, y, 35);
        // A dot that could not be created is skipped without being counted. Counting it would
        // leave the task waiting for a sprite that never lowers the number.
        if (spriteId >= MAX_SPRITES)
            continue;
        Sprite *dot = &gSprites[spriteId];
        dot->x2 = dot->y2 = (s16)(i == 0 ? -3 : 3);
        dot->data[0] = 0;
        dot->data[1] = taskId;
        dot->data[2] = GLARE_COUNT_WORD;
        task->data[GLARE_COUNT_WORD]++;
    }
    // The pair number is compared before it is raised, so pair 12 is still drawn. Pairs 0 to 10
    // lie on the way, and 11 and 12 both fall at the end point, give or take rounding.
    if (task->data[2]++ >= task->data[5])
        task->data[0] = 1;
}

// The line of dots starts a quarter of the attacker's height above its centre and equally far to
// one side: left for a battler on the opponent side, right otherwise. A height of 64 puts the
// start 16 pixels away on both axes. It ends at the target's centre.
void AnimTask_GlareEyeDots(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    s16 quarter = (s16)(GetBattlerSpriteCoordAttr(attacker, BATTLER_COORD_ATTR_HEIGHT) / 4);
    s16 x = GetBattlerSpriteCoord(attacker, BATTLER_COORD_X_2);
    task->data[0] = 0;
    task->data[1] = 0;
    task->data[2] = 0;
    task->data[5] = GLARE_PAIRS;
    task->data[6] = 3;
    task->data[7] = 0;
    task->data[10] = 0;
    task->data[11] = (s16)(BattlerOnOpponentSide(attacker) ? x - quarter : x + quarter);
    task->data[12] = (s16)(GetBattlerSpriteCoord(attacker, BATTLER_COORD_Y_PIC_OFFSET) - quarter);
    task->data[13] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    task->data[14] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    task->func = AnimTask_GlareEyeDots_Step;
}

// --- Hands ---

// data 0 claps to go, data 1 step, data 2 0 inward, 1 outward, data 3 0
// when the hand sounds.
static void AnimClappingHand_Step(Sprite *sprite)
{
    if (sprite->data[2] == 0)
    {
        sprite->x2 += sprite->data[1];
        // The test needs x2 to land exactly on 0, and later on 12. That holds because the hand
        // starts at 12 or -12 and moves in steps of 2; a step that does not divide 12 would run
        // past both. One clap is six frames in and six frames out.
        if (sprite->x2 == 0)
        {
            sprite->data[2] = 1;
            // Only the hand whose data 3 is 0 plays the sound, so a pair of hands claps once and
            // not twice.
            if (sprite->data[3] == 0)
                PlaySE12WithPanning(SOUND_CLAP, BattleAnimAdjustPanning(-64));
        }
    }
    else
    {
        sprite->x2 -= sprite->data[1];
        if (abs(sprite->x2) == 12)
        {
            sprite->data[0]--;
            sprite->data[2] = 0;
        }
    }
    // A hand asked for no claps ends at once instead of never.
    if (sprite->data[0] <= 0)
        DestroyAnimSprite(sprite);
}

void AnimClappingHand(Sprite *sprite)
{
    // With argument 3 set, the offsets are added to the position the sprite was created at instead
    // of the attacker's.
    if (gBattleAnimArgs[3] == 0)
    {
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y);
    }
    sprite->x += gBattleAnimArgs[0];
    sprite->y += gBattleAnimArgs[1];
    // A 32x32 picture takes 16 tiles, so this selects the second picture of the sheet.
    ShiftTiles(sprite, 16);
    if (gBattleAnimArgs[2] == 0)
    {
        // These sprites do not use an affine matrix, so the bits of matrixNum act as flip flags.
        // The left hand is the mirrored one and moves right towards the middle; the other does the
        // opposite.
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
        sprite->x2 = -12;
        sprite->data[1] = 2;
    }
    else
    {
        sprite->x2 = 12;
        sprite->data[1] = -2;
    }
    sprite->data[0] = gBattleAnimArgs[4];
    // The 255 put there by AnimClappingHand2 has to survive. Overwriting it with argument 2 could
    // make it 0 and turn the sound on for the window hand.
    if (sprite->data[3] != 255)
        sprite->data[3] = gBattleAnimArgs[2];
    sprite->data[2] = 0;
    sprite->callback = AnimClappingHand_Step;
}

void AnimClappingHand2(Sprite *sprite)
{
    sprite->oam.objMode = 2;   // the hand shapes the object window
    // Must be set before the call below, which checks for 255 and otherwise replaces the value. As
    // it is not 0, this hand moves in step with the visible one but stays silent.
    sprite->data[3] = 255;
    AnimClappingHand(sprite);
}

// data 0 state, data 1 frame counter, data 2 direction.
static void AnimHelpingHandClap_Step(Sprite *sprite)
{
    // Each movement is multiplied by d, so the two hands mirror each other from one script of
    // steps, vertically as well as sideways.
    s16 d = sprite->data[2];
    Sprite *s = sprite;
    switch (s->data[0])
    {
    case 0:
        s->y -= 2 * d;
        // The sideways step is taken on odd counts only. In the nine frames the hand moves 18
        // pixels vertically but just 8 horizontally.
        if (s->data[1] & 1)
            s->x -= 2 * d;
        if (++s->data[1] >= 9)
        {
            s->data[1] = 0;
            s->data[0]++;
        }
        break;
    case 1:
    case 3:
        if (++s->data[1] >= (s->data[0] == 1 ? 4 : 2))
        {
            s->data[1] = 0;
            s->data[0]++;
        }
        break;
    case 2:
    // The three swings share a sine curve for x2, which bulges by up to about 32 pixels. Their y
    // moves are 36, -36 and 18 times d; with the -18 of state 0 they add up to 0, so the hands
    // meet at their starting height.
    case 4:
    case 5:
        s->data[1]++;
        s->y += (s->data[0] == 4 ? -3 : 3) * d;
        s->x2 = (s16)((gSineTable[10 * s->data[1]] / 8) * d);
        // Halfway through the last swing the sprite changes to its next picture, 16 tiles on.
        if (s->data[0] == 5 && s->data[1] == 15)
            ShiftTiles(s, 16);
        if (s->data[1] >= (s->data[0] == 5 ? 18 : 12))
        {
            // State 4 leaves the counter at 12 so that state 5 goes on from there to 18. Its
            // angles are then 130 to 180, the negative half of the wave, and x2 carries on
            // smoothly to the other side. A reset here would make the hand jump.
            if (s->data[0] != 4)
                s->data[1] = 0;
            s->data[0]++;
        }
        break;
    case 6:
        // The closing clap. x2 still holds the roughly -30 times d left by state 5. Together with
        // the earlier -8, this 54 and the 2 from state 7, each hand ends about 18 pixels inwards:
        // from 100 to 118 and from 140 to 122.
        s->x += 6 * d;
        if (++s->data[1] >= 9)
        {
            s->data[1] = 0;
            s->data[0]++;
        }
        break;
    case 7:
        s->x += 2 * d;
        s->data[1] = 0;
        s->data[0]++;
        break;
    default:
        s->x -= 3 * d;
        if (++s->data[1] >= 5)
            DestroyAnimSprite(s);
        break;
    }
}

// Uses fixed screen positions, so the hands appear at the same place whoever is attacking.
// Argument 0 only chooses which hand of the pair this sprite is.
void AnimHelpingHandClap(Sprite *sprite)
{
    if (gBattleAnimArgs[0] == 0)
    {
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
        sprite->data[2] = 1;
        sprite->x = 100;
    }
    else
    {
        sprite->data[2] = -1;
        sprite->x = 140;
    }
    sprite->y = 56;
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->callback = AnimHelpingHandClap_Step;
}

// data 0 state, data 1 frame counter, data 2 nudges, data 6 jabs to go,
// data 7 direction.
static void AnimSmellingSaltsHand_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        // Moves one pixel on every second frame, away from the battler. Twelve nudges take 24
        // frames and leave the hand 12 pixels further out, where the jabs begin.
        if ((++sprite->data[1] & 1) == 0)
        {
            sprite->x2 += sprite->data[7];
            if (++sprite->data[2] >= 12)
            {
                sprite->data[1] = 0;
                sprite->data[0]++;
            }
        }
        break;
    case 1:
        if (++sprite->data[1] >= 8)
        {
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 2:
        // A jab goes 6 times 4 = 24 pixels in, and the next state brings the hand 8 times 3 = 24
        // back out. The distances must stay equal, or repeated jabs would drift.
        sprite->x2 -= 4 * sprite->data[7];
        if (++sprite->data[1] >= 6)
        {
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    default:
        sprite->x2 += 3 * sprite->data[7];
        if (++sprite->data[1] >= 8)
        {
            sprite->data[1] = 0;
            // The count is lowered before the test, so a request for 0 jabs still performs one.
            // Further jabs go back to state 2, without the slow pull-back and the pause.
            if (--sprite->data[6] <= 0)
                DestroyAnimSprite(sprite);
            else
                sprite->data[0] = 2;
        }
        break;
    }
}

void AnimSmellingSaltsHand(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    ShiftTiles(sprite, 16);
    sprite->data[6] = gBattleAnimArgs[2];
    // Points away from the battler: 1 for the hand on its right, -1 for the one on its left. The
    // step function reverses it for the jab itself.
    sprite->data[7] = gBattleAnimArgs[1] != 0 ? 1 : -1;
    sprite->y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET);
    if (gBattleAnimArgs[1] != 0)
    {
        sprite->x = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_RIGHT) + 8);
    }
    else
    {
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
        sprite->x = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_LEFT) - 8);
    }
    sprite->data[0] = sprite->data[1] = sprite->data[2] = 0;
    sprite->callback = AnimSmellingSaltsHand_Step;
}

// --- Circling ---

// data 0 angle step, data 1 angle.
static void AnimKnockOffStrike_Step(Sprite *sprite)
{
    // The mask keeps the angle within 0 to 255 in both directions: with a step of -11, an angle of
    // 5 becomes -6 and wraps to 250.
    sprite->data[1] = (s16)((sprite->data[1] + sprite->data[0]) & 0xFF);
    sprite->x2 = Cos(sprite->data[1], 20);
    sprite->y2 = Sin(sprite->data[1], 20);
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimKnockOffStrike(Sprite *sprite)
{
    if (BattlerOnOpponentSide(gBattleAnimTarget))
    {
        sprite->x += gBattleAnimArgs[0];
        sprite->y += gBattleAnimArgs[1];
        sprite->data[0] = 11;
    }
    else
    {
        // For a target on the player's side the x offset, the turning direction and the affine
        // animation are mirrored, while the y offset keeps its sign.
        sprite->x -= gBattleAnimArgs[0];
        sprite->y += gBattleAnimArgs[1];
        sprite->data[0] = -11;
        StartSpriteAffineAnim(sprite, 1);
    }
    // Angle 192 is three quarters of a turn, where the cosine is 0 and the sine is -1, so the
    // strike starts from the top of its circle of radius 20.
    sprite->data[1] = 192;
    sprite->callback = AnimKnockOffStrike_Step;
}

// data 0 frames per phase, data 1 angle, data 2 and 3 the radii (high
// bytes), data 4 phase, data 5 frame counter.
static void AnimReversalOrb_Step(Sprite *sprite)
{
    // The high bytes are read as signed, which limits the number of frames per phase. The x radius
    // grows by 4 a frame, so 31 frames reach 124, while 32 would give 128, which reads as -128 and
    // throws the orb to the other side.
    sprite->x2 = Sin(sprite->data[1], (s8)((u16)sprite->data[2] >> 8));
    sprite->y2 = Cos(sprite->data[1], (s8)((u16)sprite->data[3] >> 8));
    sprite->data[1] = (s16)((sprite->data[1] + 9) & 0xFF);
    u8 subpriority = GetBattlerSpriteSubpriority(gBattleAnimAttacker);
    // True for angles 64 to 195, about the half of the orbit where the cosine is negative and the
    // orb is above the centre. There it is drawn behind the attacker, and in the lower half in
    // front, which makes the flat ellipse look like a ring seen at a slant.
    if ((sprite->data[1] & 0xC0) != 0 && sprite->data[1] <= 195)
        sprite->subpriority = (u8)(subpriority + 1);
    else
        sprite->subpriority = (u8)(subpriority - 1);
    // Phase 0 widens the orbit and phase 1 narrows it by the same steps over as many frames, so
    // both radii are back at 0 when the orb is destroyed.
    s16 sign = sprite->data[4] == 0 ? 1 : -1;
    sprite->data[2] = (s16)(sprite->data[2] + sign * 0x400);
    sprite->data[3] = (s16)(sprite->data[3] + sign * 0x100);
    if (++sprite->data[5] < sprite->data[0])
        return;
    sprite->data[5] = 0;
    if (sprite->data[4]++ != 0)
        DestroyAnimSprite(sprite);
}

void AnimReversalOrb(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = (s16)(gBattleAnimArgs[1] & 0xFF);
    sprite->data[2] = sprite->data[3] = sprite->data[4] = sprite->data[5] = 0;
    sprite->callback = AnimReversalOrb_Step;
    // Runs the first step at once, so that the subpriority is already right when the orb is first
    // drawn. This uses up one frame of the first phase.
    AnimReversalOrb_Step(sprite);
}

// --- Flying and falling ---

// data 0 and 1 the x and y accumulators, data 2 frame counter.
static void AnimWishStar_Step(Sprite *sprite)
{
    bool8 fromLeft = BattlerOnOpponentSide(gBattleAnimAttacker);
    // Adds 4.5 pixels a frame in sixteenths, so the half pixels are not lost.
    sprite->data[0] += 72;
    sprite->x2 = (s16)(fromLeft ? sprite->data[0] / 16 : -(sprite->data[0] / 16));
    sprite->data[1] += 16;
    // Here the accumulator is a speed. It gains 16 a frame and the division drops the fraction, so
    // the star flies level for 15 frames, then falls 1 pixel a frame from frame 16 and 2 from
    // frame 32.
    sprite->y2 += sprite->data[1] / 256;
    s16 x = (s16)(sprite->x + sprite->x2), y = (s16)(sprite->y + sprite->y2);
    // Both directions cover the same 288 pixels, from -16 to 272 or from 256 to -32, and pass the
    // limit on frame 65.
    if (x < -32 || x > 272)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // Leaves a twinkling star at the current place on every third frame, with a higher subpriority
    // so that it lies behind the wish star. These stars stay where they are and remove themselves.
    if (++sprite->data[2] % 3 == 0)
        CreateSpriteAndAnimate(&gMiniTwinklingStarSpriteTemplate, x, y, (u8)(sprite->subpriority + 1));
}

void AnimWishStar(Sprite *sprite)
{
    sprite->x = BattlerOnOpponentSide(gBattleAnimAttacker) ? -16 : 256;
    sprite->y = 0;
    sprite->data[0] = sprite->data[1] = sprite->data[2] = 0;
    sprite->callback = AnimWishStar_Step;
}

// data 0 frame counter, data 1 and 2 the accumulators (high bytes shown).
static void AnimWeakFrustrationAngerMark_Step(Sprite *sprite)
{
    // The mark hangs still for 20 frames before it starts to drop.
    if (sprite->data[0]++ < 20)
        return;
    sprite->data[1] = (s16)(sprite->data[1] + 0xA0);
    sprite->data[2] = (s16)(sprite->data[2] + 0x80);
    s16 x2 = (s8)((u16)sprite->data[1] >> 8);
    // The x accumulator is a position, while the y one is a speed that is added to y2 each time.
    // The mark thus drifts sideways evenly at 0.625 pixels a frame but falls faster and faster,
    // and goes below 64 on its 17th moving frame.
    sprite->x2 = BattlerOnOpponentSide(gBattleAnimAttacker) ? (s16)-x2 : x2;
    sprite->y2 += (s8)((u16)sprite->data[2] >> 8);
    if (sprite->y2 > 64)
        DestroyAnimSprite(sprite);
}

void AnimWeakFrustrationAngerMark(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    sprite->data[0] = sprite->data[1] = sprite->data[2] = 0;
    sprite->callback = AnimWeakFrustrationAngerMark_Step;
}

// data 0 wave angle.
static void AnimSweetScentPetal_Step(Sprite *sprite)
{
    sprite->data[0] += 3;
    // The two sides are mirror paths. From the opponent side petals cross leftwards while sinking,
    // from the other side rightwards while rising, one pixel up or down for every five across.
    // Either way it takes 49 frames to leave the 240 pixel width.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x -= 5;
        sprite->y += 1;
        sprite->y2 = Cos((s16)(sprite->data[0] & 0xFF), 16);
        if (sprite->x < 0)
            DestroyAnimSprite(sprite);
    }
    else
    {
        sprite->x += 5;
        sprite->y -= 1;
        sprite->y2 = Sin((s16)(sprite->data[0] & 0xFF), 16);
        if (sprite->x > 240)
            DestroyAnimSprite(sprite);
    }
}

void AnimSweetScentPetal(Sprite *sprite)
{
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x = 240;
        sprite->y = (s16)(gBattleAnimArgs[0] - 30);
    }
    else
    {
        sprite->x = 0;
        sprite->y = gBattleAnimArgs[0];
    }
    u8 anim = (u8)gBattleAnimArgs[1];
    // A number outside 0 to 2, including a negative one after the cast, falls back to animation 0.
    StartSpriteAnim(sprite, anim < 3 ? anim : 0);
    sprite->data[0] = 0;
    sprite->data[2] = gBattleAnimArgs[2];
    sprite->callback = AnimSweetScentPetal_Step;
}

// data 1 x speed and data 2 y speed (8.8), data 3 the bounce floor, data 4
// set once bounced.
static void AnimPainSplitProjectile_Step(Sprite *sprite)
{
    // x2 is set and not added to, so data 1 works as the distance covered: it grows by 192 a
    // frame, which is 0.75 pixels, at a steady rate. Data 2 on the next line is a true speed that
    // gravity raises.
    sprite->x2 = (s16)(sprite->data[1] / 256);
    sprite->y2 += sprite->data[2] / 256;
    // The floor is the height the sprite had before argument 1 was added, since -data 3 undoes
    // that offset. With argument 1 at -8, y2 runs 3, 6, 10; 10 is past 8, and the speed 1024 turns
    // into 341 times -2 = -682. Data 4 allows this once, so later the orb falls freely through the
    // floor.
    if (sprite->data[4] == 0 && sprite->y2 > -sprite->data[3])
    {
        sprite->data[2] = (s16)(sprite->data[2] / 3 * -2);
        sprite->data[4] = 1;
    }
    sprite->data[1] += 192;
    sprite->data[2] += 128;
    if (SpriteAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimPainSplitProjectile(Sprite *sprite)
{
    if (gBattleAnimArgs[2] == 0)
    {
        sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
        sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    }
    sprite->x += gBattleAnimArgs[0];
    sprite->y += gBattleAnimArgs[1];
    sprite->data[1] = 0x80;
    sprite->data[2] = 0x300;
    sprite->data[3] = gBattleAnimArgs[1];
    sprite->data[4] = 0;
    sprite->callback = AnimPainSplitProjectile_Step;
}

// data 0 x speed and data 1 y speed (8.8), data 2 non-zero moving left,
// data 3 frame counter.
static void AnimFlatterConfetti_Step(Sprite *sprite)
{
    // Rises while data 1 is positive. Starting near 4.5 pixels a frame and losing 48 of 256 each
    // time, a typical piece turns to fall after about 24 of its 31 frames.
    sprite->y2 -= sprite->data[1] / 256;
    s16 dx = (s16)(sprite->data[0] / 256);
    sprite->x2 += sprite->data[2] != 0 ? (s16)-dx : dx;
    sprite->data[1] -= 48;
    // Stops the slowing at 0, because a negative speed would send the piece back the way it came.
    sprite->data[0] = (s16)(sprite->data[0] > 22 ? sprite->data[0] - 22 : 0);
    if (++sprite->data[3] >= 31)
        DestroyAnimSprite(sprite);
}

void AnimFlatterConfetti(Sprite *sprite)
{
    // An 8x8 sprite is a single tile, so this picks one of twelve pieces at random.
    ShiftTiles(sprite, (u16)(Random() % 12));
    s16 dx = (s16)(Random() & 0x1FF);
    // Spreads the starting speeds so that pieces made together fan out: 993 to 2015 sideways and,
    // below, 897 to 1407 upwards. Each sign takes a separate draw from the one for the amount.
    sprite->data[0] = (s16)((Random() & 1) ? 1504 - dx : 1504 + dx);
    s16 dy = (s16)(Random() & 0xFF);
    sprite->data[1] = (s16)((Random() & 1) ? 1152 - dy : 1152 + dy);
    sprite->data[2] = gBattleAnimArgs[0];
    sprite->data[3] = 0;
    sprite->x = gBattleAnimArgs[0] != 0 ? 248 : -8;
    sprite->y = 104;
    sprite->callback = AnimFlatterConfetti_Step;
}

// data 0 and 1 the speeds (8.8), data 5 frame counter, data 6 and 7 the
// accumulators.
static void AnimRoarNoiseLine_Step(Sprite *sprite)
{
    sprite->data[6] = (s16)(sprite->data[6] + sprite->data[0]);
    sprite->data[7] = (s16)(sprite->data[7] + sprite->data[1]);
    // Taken from the whole accumulator each time, so no fraction is lost. At 0x280, or 2.5 pixels
    // a frame, the line travels 35 pixels in its 14 frames.
    sprite->x2 = (s16)(sprite->data[6] >> 8);
    sprite->y2 = (s16)(sprite->data[7] >> 8);
    if (++sprite->data[5] >= 14)
        DestroyAnimSprite(sprite);
}

void AnimRoarNoiseLine(Sprite *sprite)
{
    // The negated offset is stored back in the shared arguments. Argument 1 is vertical and needs
    // no mirroring.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X) + gBattleAnimArgs[0]);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
    sprite->data[0] = 0x280;
    // Argument 2 picks the direction: 0 slants upwards, 1 reuses the same picture flipped for the
    // downward slant, and anything else takes animation 1 and moves level.
    if (gBattleAnimArgs[2] == 0)
    {
        sprite->data[1] = -0x280;
    }
    else if (gBattleAnimArgs[2] == 1)
    {
        sprite->oam.matrixNum |= OAM_MATRIX_VFLIP;
        sprite->data[1] = 0x280;
    }
    else
    {
        StartSpriteAnim(sprite, 1);
        sprite->data[1] = 0;
    }
    // Mirroring comes last, so it applies to all three directions alike; only the x speed and the
    // horizontal flip change.
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->data[0] = (s16)-sprite->data[0];
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
    }
    sprite->data[5] = sprite->data[6] = sprite->data[7] = 0;
    sprite->callback = AnimRoarNoiseLine_Step;
}

// data 0 1 when rising, data 1 angle, data 2 angle step, data 3 y2 step,
// data 4 the end y2.
static void AnimRapidSpin_Step(Sprite *sprite)
{
    sprite->data[1] = (s16)((sprite->data[1] + sprite->data[2]) & 0xFF);
    sprite->x2 = (s16)(gSineTable[sprite->data[1]] / 16);
    sprite->y2 += sprite->data[3];
    // A y step of 0 or one pointing away from the end would never pass it.
    bool8 towards = sprite->data[0] != 0 ? sprite->data[3] < 0 : sprite->data[3] > 0;
    // Ends once y2 has passed the end and not when it is equal. From 32 to -32 with a step of -4,
    // frame 16 gives exactly -32 and the sprite lives on; frame 17 gives -36 and ends it.
    if (!towards || (sprite->data[0] != 0 ? sprite->y2 < sprite->data[4] : sprite->y2 > sprite->data[4]))
        DestroyAnimSprite(sprite);
}

void AnimRapidSpin(Sprite *sprite)
{
    u8 battler = gBattleAnimArgs[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) + gBattleAnimArgs[1]);
    sprite->y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    sprite->y2 = gBattleAnimArgs[2];
    // Remembers which side of the end the sprite starts on, since the step function needs that to
    // know which comparison means it has arrived. Equal start and end count as falling.
    sprite->data[0] = gBattleAnimArgs[3] < gBattleAnimArgs[2];
    sprite->data[1] = 0;
    sprite->data[2] = gBattleAnimArgs[4];
    sprite->data[3] = gBattleAnimArgs[5];
    sprite->data[4] = gBattleAnimArgs[3];
    sprite->callback = AnimRapidSpin_Step;
}

// data 0 frame counter, data 1 and 2 the speeds, data 3 and 4 the
// accumulators.
static void AnimLetterZ_Step(Sprite *sprite)
{
    sprite->data[0]++;
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    // Speeds are in half pixels, so an argument of 1 moves the letter one pixel every two frames.
    sprite->x2 = (s16)(sprite->data[3] / 2);
    sprite->y2 = (s16)(Sin((s16)((sprite->data[0] * 20) & 0xFF), 5) + sprite->data[4] / 2);
    // The cast makes one test cover both edges: an x of -1 becomes 65535, which is above 240 as
    // well. Only x is looked at, so the sideways speed is what brings the letter to its end.
    if ((u16)(sprite->x + sprite->x2) > 240)
        DestroyAnimSprite(sprite);
}

void AnimLetterZ(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    s16 sign = BattlerOnOpponentSide(gBattleAnimAttacker) ? -1 : 1;
    sprite->data[1] = (s16)(sign * gBattleAnimArgs[2]);
    sprite->data[2] = (s16)(sign * gBattleAnimArgs[3]);
    sprite->data[0] = sprite->data[3] = sprite->data[4] = 0;
    sprite->callback = AnimLetterZ_Step;
}

void AnimTealAlert(Sprite *sprite)
{
    s16 tx = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    s16 ty = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    InitSpritePosToAnimTarget(sprite, TRUE);
    // Must follow the positioning above, as it measures the direction between the sprite's
    // starting place and the target. A full turn is 0x10000, so the two constants turn the picture
    // back by 0xA000, or 225 degrees, and the cast to u16 takes care of the wrap.
    u16 angle = (u16)(ArcTan2Neg((s16)(sprite->x - tx), (s16)(sprite->y - ty)) - 0x4000 - 0x6000);
    TrySetSpriteRotScale(sprite, FALSE, 0x100, 0x100, angle);
    // Data 0, 2 and 4 are the duration and the end point that StartAnimLinearTranslation expects;
    // it begins from the current x and y.
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[2] = tx;
    sprite->data[4] = ty;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = StartAnimLinearTranslation;
}

// data 7 frame counter.
static void AnimTriAttackTriangle_Step(Sprite *sprite)
{
    s16 n = ++sprite->data[7];
    // Flickers on odd frames up to 30, then stays visible until frame 60 while it waits.
    sprite->invisible = n <= 30 && (n & 1) != 0;
    if (n <= 60)
        return;
    // Folds the offset into the base position before the flight, because the translation starts
    // from x and y and then drives x2 and y2 itself. Without this the triangle would jump.
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = sprite->y2 = 0;
    sprite->data[0] = 20;
    // The target's position is read now, after the wait, and the flight to it takes 20 frames.
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = StartAnimLinearTranslation;
}

void AnimTriAttackTriangle(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    sprite->data[7] = 0;
    sprite->callback = AnimTriAttackTriangle_Step;
}

// data 0 frame counter, data 1 blink changes, data 4 and 5 the position
// times 16, data 6 and 7 its steps.
static void AnimYawnCloud_Step(Sprite *sprite)
{
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[6]);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[7]);
    sprite->x = (s16)(sprite->data[4] / 16);
    sprite->y = (s16)(sprite->data[5] / 16);
    sprite->y2 = Sin((s16)((sprite->data[0] * 8) & 0xF8), 8);
    // The changes fall on frames 59, 61, 63 and 65, and the fourth one ends the cloud. That
    // matches the 64 frames the drift is planned for, so it fades out as it arrives.
    if (++sprite->data[0] >= 59 && (sprite->data[0] & 1) != 0)
    {
        sprite->invisible ^= 1;
        if (++sprite->data[1] >= 4)
            DestroySpriteAndMatrix(sprite);
    }
}

void AnimYawnCloud(Sprite *sprite)
{
    // The position given at creation is the destination. It has to be saved first, because the
    // next call overwrites it with the attacker's.
    s16 destX = sprite->x, destY = sprite->y;
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    u8 affine = (u8)gBattleAnimArgs[0];
    StartSpriteAffineAnim(sprite, affine < 3 ? affine : 0);
    sprite->data[4] = (s16)(sprite->x * 16);
    sprite->data[5] = (s16)(sprite->y * 16);
    // One sixty-fourth of the way, in sixteenths of a pixel. A distance of 100 gives 25 a frame,
    // and 64 frames of that make 1600 sixteenths, or 100 pixels.
    sprite->data[6] = (s16)((destX - sprite->x) * 16 / 64);
    sprite->data[7] = (s16)((destY - sprite->y) * 16 / 64);
    sprite->data[0] = sprite->data[1] = 0;
    sprite->callback = AnimYawnCloud_Step;
}

// Rises by data 2 (8.8) a frame through accumulator data 3; TRUE once its
// data 1 frames are used up.
static bool8 GreenStarRise(Sprite *sprite)
{
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[2]);
    sprite->y2 -= sprite->data[3] / 256;
    // Keeps only the fraction for the next frame. At a speed of 0x180 the star moves 1 pixel and
    // keeps 0x80, then moves 2 and keeps 0, which averages 1.5.
    sprite->data[3] &= 0xFF;
    return --sprite->data[1] <= 0;
}

// A trailer rises once the main star has shown it, then hides and waits.
static void AnimGreenStar_Callback(Sprite *sprite)
{
    // Hidden with this callback means not yet started; hidden with SpriteCallbackDummy means
    // finished. The main star tells the two apart by the callback.
    if (sprite->invisible)
        return;
    if (GreenStarRise(sprite))
    {
        sprite->invisible = TRUE;
        sprite->callback = SpriteCallbackDummy;
    }
}

static Sprite *GreenStarTrailer(Sprite *sprite, u8 slot)
{
    u8 id = (u8)sprite->data[slot];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// data 1 frames, data 2 speed, data 3 accumulator, data 4 0 rising, 1
// waiting for the trailers, data 6 and 7 the trailers (MAX_SPRITES: none).
static void AnimGreenStar_Step(Sprite *sprite)
{
    Sprite *first = GreenStarTrailer(sprite, 6), *second = GreenStarTrailer(sprite, 7);
    if (sprite->data[4] == 0)
    {
        bool8 done = GreenStarRise(sprite);
        // Starts a trailer once the star is more than 8, or below more than 16, pixels up. The
        // callback test keeps a trailer that has already finished from being shown again.
        if (sprite->y2 < -8 && first != nullptr && first->callback != SpriteCallbackDummy)
            first->invisible = FALSE;
        if (sprite->y2 < -16 && second != nullptr && second->callback != SpriteCallbackDummy)
            second->invisible = FALSE;
        if (!done)
            return;
        sprite->invisible = TRUE;
        sprite->data[4] = 1;
        // A trailer the star never reached can no longer be shown.
        for (Sprite *t : {first, second})
            if (t != nullptr && t->invisible)
                t->callback = SpriteCallbackDummy;
        return;
    }
    // The main star owns its trailers: it waits until each existing one has finished, frees them,
    // and only then ends itself. Going first would leave them without anyone to remove them.
    if ((first != nullptr && first->callback != SpriteCallbackDummy) ||
        (second != nullptr && second->callback != SpriteCallbackDummy))
        return;
    if (first != nullptr)
        DestroySprite(first);
    if (second != nullptr)
        DestroySprite(second);
    DestroyAnimSprite(sprite);
}

void AnimGreenStar(Sprite *sprite)
{
    u16 v = Random();
    s16 r = (s16)(v & 63);
    // Bit 5 doubles as the sign, which spreads the result over -31 to 31. A draw of 20 stays 20,
    // while 40 becomes 32 - 40 = -8.
    if (v & 0x20)
        r = (s16)(32 - r);
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X) + r);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + 32);
    sprite->data[1] = gBattleAnimArgs[0];
    sprite->data[2] = gBattleAnimArgs[1];
    sprite->data[3] = sprite->data[4] = 0;
    for (u8 i = 0; i < 2; i++)
    {
        u8 id = CreateSprite(&gGreenStarSpriteTemplate, sprite->x, sprite->y, (u8)(sprite->subpriority + 1));
        // Stored even when creation failed, since an id of MAX_SPRITES or more is how
        // GreenStarTrailer recognises a missing trailer.
        sprite->data[6 + i] = id;
        if (id >= MAX_SPRITES)
            continue;
        Sprite *t = &gSprites[id];
        StartSpriteAnim(t, (u8)(i + 1));
        t->invisible = TRUE;
        t->data[1] = gBattleAnimArgs[0];
        t->data[2] = gBattleAnimArgs[1];
        t->data[3] = 0;
        // Replaces the template's own callback, AnimGreenStar, before it can run. Otherwise each
        // trailer would place itself anew and create two more trailers.
        t->callback = AnimGreenStar_Callback;
    }
    sprite->callback = AnimGreenStar_Step;
}

// data 0-3 the start and end points, data 4 frames, data 5 frame number.
static void AnimMeteorMashStar_Step(Sprite *sprite)
{
    s16 k = sprite->data[5];
    // No frames asked: it ends where it starts.
    if (sprite->data[4] > 0)
    {
        // Worked out from the whole distance each time, so rounding does not add up. Going 60
        // pixels in 20 frames, frame 5 gives 60 * 5 / 20 = 15. Frame numbers run from 0 to data 4
        // inclusive, so the last one lands exactly on the end point.
        sprite->x2 = (s16)((sprite->data[2] - sprite->data[0]) * k / sprite->data[4]);
        sprite->y2 = (s16)((sprite->data[3] - sprite->data[1]) * k / sprite->data[4]);
    }
    // Drops a twinkling star on every even frame, starting with frame 0, to form the trail.
    if ((k & 1) == 0)
        CreateSprite(&gMiniTwinklingStarSpriteTemplate, (s16)(sprite->x + sprite->x2), (s16)(sprite->y + sprite->y2),
                     5);
    if (k >= sprite->data[4])
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[5]++;
}

void AnimMeteorMashStar(Sprite *sprite)
{
    // Both ends are offsets from the position the sprite was created at. Their x parts are
    // mirrored when the target is on the player's side.
    s16 sign = BattlerOnOpponentSide(gBattleAnimTarget) ? 1 : -1;
    s16 x = sprite->x, y = sprite->y;
    sprite->data[0] = (s16)(x + sign * gBattleAnimArgs[0]);
    sprite->data[1] = (s16)(y + gBattleAnimArgs[1]);
    sprite->data[2] = (s16)(x + sign * gBattleAnimArgs[2]);
    sprite->data[3] = (s16)(y + gBattleAnimArgs[3]);
    sprite->data[4] = gBattleAnimArgs[4];
    sprite->data[5] = 0;
    sprite->x = sprite->data[0];
    sprite->y = sprite->data[1];
    sprite->callback = AnimMeteorMashStar_Step;
}

// data 1 blink counter.
static void AnimSpikes_Blink(Sprite *sprite)
{
    // Changes on odd counts only, so each state lasts two frames, and ends at count 15.
    if (++sprite->data[1] & 1)
        sprite->invisible ^= 1;
    if (sprite->data[1] >= 15)
        DestroyAnimSprite(sprite);
}

static void AnimSpikes_Step(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    // The arc motion used these words, so they are set anew: 30 frames of lying still for
    // WaitAnimForDuration, then 0 as the start of the blink counter.
    sprite->data[0] = 30;
    sprite->data[1] = 0;
    StoreSpriteCallbackInData6(sprite, AnimSpikes_Blink);
    sprite->callback = WaitAnimForDuration;
}

void AnimSpikes(Sprite *sprite)
{
    s16 x, y;
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // The spikes land relative to the average position on the target's side, and the x offset is
    // mirrored to suit the attacker's side.
    SetAverageBattlerPositions(gBattleAnimTarget, FALSE, &x, &y);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(x + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(y + gBattleAnimArgs[3]);
    sprite->data[5] = -50;
    // Reads the duration, end point and arc height set above, so it has to come after them. The
    // height of -50 is negative because the arc goes up the screen.
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimSpikes_Step;
}

// data 1 rise speed (8.8), data 2 the lowest y.
static void AnimSwallowBlueOrb_Step(Sprite *sprite)
{
    sprite->y2 -= sprite->data[1] / 256;
    // Rises 9 pixels on the first frame and 8 on the second, and the speed reaches 0 after 24
    // frames. It then falls until it is below the attacker's centre, as if dropping into it.
    sprite->data[1] -= 96;
    if (sprite->y + sprite->y2 > sprite->data[2])
        DestroyAnimSprite(sprite);
}

void AnimSwallowBlueOrb(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    sprite->data[1] = 0x900;
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->callback = AnimSwallowBlueOrb_Step;
}

// data 0 speed (8.8), data 1 frames left, data 2 accumulator.
static void AnimBlackSmoke_Step(Sprite *sprite)
{
    // Tested before anything is drawn, so a duration of 0 or less ends the smoke on its first
    // call.
    if (sprite->data[1] <= 0)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->data[1]--;
    // Shown before the speed is added, so the first frame stays at the start. With a speed of
    // 0x180 the offsets run 0, 1, 3. The visibility changes on every frame, which makes the smoke
    // look half transparent.
    sprite->x2 = (s16)(sprite->data[2] >> 8);
    sprite->data[2] += sprite->data[0];
    sprite->invisible ^= 1;
}

void AnimBlackSmoke(Sprite *sprite)
{
    sprite->x += gBattleAnimArgs[0];
    sprite->y += gBattleAnimArgs[1];
    sprite->data[0] = gBattleAnimArgs[3] != 0 ? (s16)-gBattleAnimArgs[2] : gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[4];
    sprite->data[2] = 0;
    sprite->callback = AnimBlackSmoke_Step;
}

void AnimTask_SmokescreenImpact(u8 taskId)
{
    SmokescreenImpact((s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + 8),
                      (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + 8), FALSE);
    // The impact is started by the single call above, so the task has nothing to wait for and ends
    // at once.
    DestroyAnimVisualTask(taskId);
}

// Takes absolute screen positions for both start and end, not offsets from a battler. The end
// point and data 0 are handed over in the words the translation callback reads.
void AnimAssistPawprint(Sprite *sprite)
{
    sprite->x = gBattleAnimArgs[0];
    sprite->y = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[2];
    sprite->data[4] = gBattleAnimArgs[3];
    sprite->data[0] = gBattleAnimArgs[4];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = InitAndRunAnimFastLinearTranslation;
}

// data 0 state, data 1 frame counter, data 2 steps or changes, data 11-14
// the two points, data 15 the ball.
static void AnimTask_BarrageBall_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *ball = &gSprites[(u8)task->data[15]];
    switch (task->data[0])
    {
    case 0:
        // For the first eight arc steps the ball moves on every second frame only, so the throw
        // starts slowly. State 1 then takes one step a frame until the arc reports its end.
        if (++task->data[1] & 1)
            break;
        TranslateAnimHorizontalArc(ball);
        if (++task->data[2] >= 8)
        {
            task->data[1] = task->data[2] = 0;
            task->data[0]++;
        }
        break;
    case 1:
        if (TranslateAnimHorizontalArc(ball))
        {
            task->data[1] = task->data[2] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        if (++task->data[1] & 1)
            break;
        // Sixteen changes, one every second frame, so the ball blinks for 32 frames where it
        // landed.
        ball->invisible ^= 1;
        if (++task->data[2] >= 16)
        {
            // The matrix is freed while the ball is still a valid sprite, since it belongs to the
            // ball's affine animation. The task lives one call longer and ends itself in the
            // default state.
            FreeSpriteOamMatrix(ball);
            DestroySprite(ball);
            task->data[0]++;
        }
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

void AnimTask_BarrageBall(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = gBattleAnimTarget;
    task->data[11] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    task->data[12] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    task->data[13] = GetBattlerSpriteCoord(target, BATTLER_COORD_X_2);
    // Aims a quarter of the target's height below its centre.
    task->data[14] = (s16)(GetBattlerSpriteCoord(target, BATTLER_COORD_Y_PIC_OFFSET) +
                           GetBattlerSpriteCoordAttr(target, BATTLER_COORD_ATTR_HEIGHT) / 4);
    u8 spriteId = CreateSprite(&gBarrageBallSpriteTemplate, task->data[11], task->data[12],
                               (u8)(GetBattlerSpriteSubpriority(target) - 5));
    // Without a ball there is nothing to drive, and the step function would index past the sprite
    // array, so the task ends here.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite *ball = &gSprites[spriteId];
    // Sixteen arc steps: eight at half speed in state 0 and the rest at full speed in state 1.
    // These words must be set before InitAnimArcTranslation, which works out the path from them.
    ball->data[0] = 16;
    ball->data[2] = task->data[13];
    ball->data[4] = task->data[14];
    ball->data[5] = -32;
    InitAnimArcTranslation(ball);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        StartSpriteAffineAnim(ball, 1);
    task->data[15] = spriteId;
    task->data[0] = task->data[1] = task->data[2] = 0;
    task->func = AnimTask_BarrageBall_Step;
}
