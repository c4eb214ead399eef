// The fire effects: spirals, spreads, plumes and large flames, the sunlight
// ray, embers and burns, the fire blast ring and cross, the eruption with its
// launched and falling rocks, the will-o-wisp orbs and flames, and the heat
// wave, background blend and pattern shake tasks.
#include "battle_anim/battle_anim_fire.h"

#include <cstdlib>

#include "gfx/palette.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---

BATTLE_ANIM_FIRE_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_FIRE_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(s16, sEruptionLaunchRockSpeeds, ERUPTION_LAUNCH_ROCKS * 2);
// The two shake patterns hold signed factors, not pixel offsets. AnimTask_ShakeTargetInPattern
// picks an entry by its frame count modulo SHAKE_PATTERN_LENGTH and multiplies it by a script
// argument.
PC_ASSET_DATA(s8, sShakeDirsPattern0, SHAKE_PATTERN_LENGTH);
PC_ASSET_DATA(s8, sShakeDirsPattern1, SHAKE_PATTERN_LENGTH);
PC_ASSET_DATA(u16, gEruptionFallingRockTag, 1);

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define TAG_SMALL_EMBER 10029
#define OBJ_MODE_NORMAL 0

// A template registered for scripts; tile tag and palette tag are equal.
#define FIRE_TEMPLATE(name, tag, oam, anims, affines, callback)                        \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

// The templates with a TAG_SMALL_EMBER tag share one sheet and palette, so they differ only in
// frame sequence and callback.
FIRE_TEMPLATE(gFireSpiralInwardSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              sAnims_FireSpiralSpread.seqs, DUMMY_AFFINES, AnimFireSpiralInward);
FIRE_TEMPLATE(gFireSpreadSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              sAnims_FireSpiralSpread.seqs, DUMMY_AFFINES, AnimFireSpread);
FIRE_TEMPLATE(gLargeFlameSpriteTemplate, 10033, gOamData_AffineNormal_ObjNormal_32x32, sAnims_LargeFlame.seqs,
              sAffineAnims_LargeFlame.seqs, AnimLargeFlame);
// Same sheet, frames and callback as the large flame above, but without affine scaling. That
// shared callback is why AnimLargeFlame_Step ends with DestroySpriteAndMatrix: it has to serve a
// template that uses a matrix as well.
FIRE_TEMPLATE(gLargeFlameScatterSpriteTemplate, 10033, gOamData_AffineOff_ObjNormal_32x32, sAnims_LargeFlame.seqs,
              DUMMY_AFFINES, AnimLargeFlame);
FIRE_TEMPLATE(gFirePlumeSpriteTemplate, 10035, gOamData_AffineOff_ObjNormal_32x32, sAnims_FirePlume.seqs,
              DUMMY_AFFINES, AnimFirePlume);
FIRE_TEMPLATE(sUnusedEmberFirePlumeSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              sAnims_FirePlume.seqs, DUMMY_AFFINES, AnimFirePlume);
FIRE_TEMPLATE(sUnusedSmallEmberSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              sAnims_UnusedSmallEmber.seqs, DUMMY_AFFINES, AnimUnusedSmallEmber);
FIRE_TEMPLATE(gSunlightRaySpriteTemplate, 10157, gOamData_AffineNormal_ObjBlend_32x32, DUMMY_ANIMS,
              sAffineAnims_SunlightRay.seqs, AnimSunlight);
FIRE_TEMPLATE(gEmberSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, DUMMY_AFFINES,
              TranslateAnimSpriteToTargetCritterLocation);
FIRE_TEMPLATE(gEmberFlareSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32, gAnims_BasicFire.seqs,
              DUMMY_AFFINES, AnimEmberFlare);
FIRE_TEMPLATE(gBurnFlameSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32, gAnims_BasicFire.seqs,
              DUMMY_AFFINES, AnimBurnFlame);
FIRE_TEMPLATE(gFireBlastRingSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              gAnims_BasicFire.seqs, DUMMY_AFFINES, AnimFireRing);
FIRE_TEMPLATE(gFireBlastCrossSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              sAnims_FireBlastCross.seqs, DUMMY_AFFINES, AnimFireCross);
FIRE_TEMPLATE(gFireSpiralOutwardSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              gAnims_BasicFire.seqs, DUMMY_AFFINES, AnimFireSpiralOutward);
FIRE_TEMPLATE(gWeatherBallFireDownSpriteTemplate, TAG_SMALL_EMBER, gOamData_AffineOff_ObjNormal_32x32,
              gAnims_BasicFire.seqs, DUMMY_AFFINES, AnimWeatherBallDown);
FIRE_TEMPLATE(gEruptionLaunchRockSpriteTemplate, 10201, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS,
              DUMMY_AFFINES, AnimEruptionLaunchRock);
// This template is not const and starts with tags of 0, because its tag comes from asset data.
// SetFireTemplateTags has to fill it in before a rock is created from it.
SpriteTemplate gEruptionFallingRockSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS, nullptr, DUMMY_AFFINES, AnimEruptionFallingRock};
PC_GAME_RECORD(gEruptionFallingRockSpriteTemplate);
FIRE_TEMPLATE(gWillOWispOrbSpriteTemplate, 10231, gOamData_AffineOff_ObjNormal_16x16, sAnims_WillOWispOrb.seqs,
              DUMMY_AFFINES, AnimWillOWispOrb);
FIRE_TEMPLATE(gWillOWispFireSpriteTemplate, 10232, gOamData_AffineOff_ObjNormal_32x32, sAnims_WillOWispFire.seqs,
              DUMMY_AFFINES, AnimWillOWispFire);

#undef FIRE_TEMPLATE

// Needs gEruptionFallingRockTag to hold its value already. Tile and palette tag get the same
// number, as in the other templates here.
void SetFireTemplateTags(void)
{
    gEruptionFallingRockSpriteTemplate.tileTag = gEruptionFallingRockTag[0];
    gEruptionFallingRockSpriteTemplate.paletteTag = gEruptionFallingRockTag[0];
}

// --- Helpers ---

static s16 WrapAngle(s32 angle)
{
    // A full turn is 256 units, so the mask keeps an angle in 0 to 255. It works in both
    // directions: 250 + 20 = 270 becomes 14, and -10 becomes 246.
    return (s16)(angle & 0xFF);
}

// --- Spirals, spreads and flames ---

void AnimFireSpiralInward(Sprite *sprite)
{
    sprite->data[0] = gBattleAnimArgs[0];
    sprite->data[1] = 60;
    sprite->data[2] = 9;
    sprite->data[3] = 30;
    sprite->data[4] = -512;
    // The end callback is stored before the movement callback runs, since that one is called right
    // here.
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = TranslateSpriteInGrowingCircle;
    // Running the movement at once puts the sprite on its path in its first frame instead of
    // showing it at its starting point.
    sprite->callback(sprite);
}

void AnimFireSpread(Sprite *sprite)
{
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y += gBattleAnimArgs[1];
    // Slot 0 takes the last of the arguments used here, while AnimFireCross fills the same slot
    // from argument 2. The argument order differs between the two effects, so script values cannot
    // be swapped between them.
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[2] = gBattleAnimArgs[3];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = TranslateSpriteLinearFixedPoint;
}

// Shared tail of AnimFirePlume and AnimLargeFlame. The callers pass the x speed because they
// mirror it in opposite ways; the remaining values come straight from the arguments. data[0] is
// not set, so the step's frame count relies on it being 0 here.
static void StartFlame(Sprite *sprite, s16 xSpeed)
{
    sprite->y += gBattleAnimArgs[1];
    sprite->data[1] = gBattleAnimArgs[2];
    sprite->data[2] = xSpeed;
    sprite->data[3] = gBattleAnimArgs[5];
    sprite->data[4] = gBattleAnimArgs[3];
    sprite->callback = AnimLargeFlame_Step;
}

// Starts from the attacker's coordinates, unlike AnimLargeFlame, which offsets the position the
// sprite already has. Start offset and x speed are negated together for an opposing attacker, so a
// positive speed carries the plume further out in the direction of its offset.
void AnimFirePlume(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x -= gBattleAnimArgs[0];
        StartFlame(sprite, (s16)-gBattleAnimArgs[4]);
    }
    else
    {
        sprite->x += gBattleAnimArgs[0];
        StartFlame(sprite, gBattleAnimArgs[4]);
    }
}

// The speed has the opposite sign to the one in AnimFirePlume. With argument 0 = 10 and argument 4
// = 2 on the player's side, the flame starts 10 pixels to the right and drifts left by 2 a frame;
// an opposing attacker gets the mirror image.
void AnimLargeFlame(Sprite *sprite)
{
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x -= gBattleAnimArgs[0];
        StartFlame(sprite, gBattleAnimArgs[4]);
    }
    else
    {
        sprite->x += gBattleAnimArgs[0];
        StartFlame(sprite, (s16)-gBattleAnimArgs[4]);
    }
}

void AnimLargeFlame_Step(Sprite *sprite)
{
    // Movement time and lifetime are separate. The count is raised before the test, so a movement
    // time of 5 gives 4 moves, after which the flame burns in place until data[1] is reached.
    if (++sprite->data[0] < sprite->data[4])
    {
        sprite->x2 += sprite->data[2];
        sprite->y2 += sprite->data[3];
    }
    // A lifetime of 0 or less ends on the first step.
    if (sprite->data[0] >= sprite->data[1])
        DestroySpriteAndMatrix(sprite);
}

void AnimUnusedSmallEmber(Sprite *sprite)
{
    SetSpriteCoordsToAnimAttackerCoords(sprite);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        sprite->x -= gBattleAnimArgs[0];
    }
    else
    {
        sprite->x += gBattleAnimArgs[0];
        // Only the player's side sets a subpriority here; an opposing attacker's ember keeps the
        // one it was created with until the step changes it.
        sprite->subpriority = 8;
    }
    sprite->y += gBattleAnimArgs[1];
    sprite->data[0] = WrapAngle(gBattleAnimArgs[2]);
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[4];
    sprite->data[3] = gBattleAnimArgs[5];
    sprite->data[4] = gBattleAnimArgs[6];
    sprite->data[5] = 0;
    sprite->callback = AnimUnusedSmallEmber_Step;
}

// Draws a circle whose radius is data[1] plus the whole part of data[5], which counts in 1/256
// pixel. A growth of 128 a frame widens the circle by one pixel every two frames. A duration of N
// shows N positions, and the next call destroys the sprite.
void AnimUnusedSmallEmber_Step(Sprite *sprite)
{
    if (sprite->data[3] <= 0)
    {
        DestroySpriteAndMatrix(sprite);
        return;
    }
    // 10000 / 256 is about 39, so the ember changes its drawing order once the circle has widened
    // by some 39 pixels.
    if (sprite->data[5] > 10000)
        sprite->subpriority = 1;
    s16 r = (s16)((sprite->data[5] >> 8) + sprite->data[1]);
    sprite->x2 = Sin(sprite->data[0], r);
    sprite->y2 = Cos(sprite->data[0], r);
    sprite->data[5] += sprite->data[4];
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void AnimSunlight(Sprite *sprite)
{
    sprite->x = 0;
    sprite->y = 0;
    // The slots follow the layout spelled out in AnimFireRing_Step1: data[0] is the number of
    // frames, data[2] and data[4] are the destination x and y. The ray goes from the screen corner
    // to (140, 80).
    sprite->data[0] = 60;
    sprite->data[2] = 140;
    sprite->data[4] = 80;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = StartAnimLinearTranslation;
}

void AnimEmberFlare(Sprite *sprite)
{
    // Applies only when the attacker aims at its own side and stands at position 2 or 3. Argument
    // 2 is then negated in the shared array, where AnimTravelDiagonally finds it when called
    // below.
    if (GetBattlerSide(gBattleAnimAttacker) == GetBattlerSide(gBattleAnimTarget) &&
        (gBattleAnimAttacker == GetBattlerAtPosition(2) || gBattleAnimAttacker == GetBattlerAtPosition(3)))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->callback = AnimTravelDiagonally;
    sprite->callback(sprite);
}

void AnimBurnFlame(Sprite *sprite)
{
    // Arguments 0 and 2 are mirrored in the shared array itself, because AnimTravelDiagonally
    // receives nothing but the sprite.
    gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
    gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->callback = AnimTravelDiagonally;
}

// --- The fire blast ring and cross ---

void UpdateFireRingCircleOffset(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[7], 28);
    sprite->y2 = Cos(sprite->data[7], 28);
    sprite->data[7] = WrapAngle(sprite->data[7] + 20);
}

void AnimFireRing(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // data[7] keeps the angle through all three steps. It lies outside data[0] to data[4], which
    // the linear translation is set up with, so the ring turns on without a jump.
    sprite->data[7] = WrapAngle(gBattleAnimArgs[2]);
    sprite->data[0] = 0;
    sprite->callback = AnimFireRing_Step1;
}

void AnimFireRing_Step1(Sprite *sprite)
{
    UpdateFireRingCircleOffset(sprite);
    if (++sprite->data[0] == 18)
    {
        // data[0] changes meaning here, from the count of circling frames to the 25 frames of
        // travel. The path starts at x and y, the centre of the circle, and not at the offset
        // position on the ring, so the centre is what travels.
        sprite->data[0] = 25;
        sprite->data[1] = sprite->x;
        sprite->data[2] = CentreX(gBattleAnimTarget);
        sprite->data[3] = sprite->y;
        sprite->data[4] = CentreY(gBattleAnimTarget);
        InitAnimLinearTranslation(sprite);
        sprite->callback = AnimFireRing_Step2;
    }
}

void AnimFireRing_Step2(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        // On arrival the target's centre becomes the base position and the travel offset is
        // cleared; otherwise the offset would be counted twice. data[0] returns to being a frame
        // count.
        sprite->data[0] = 0;
        sprite->x = CentreX(gBattleAnimTarget);
        sprite->y = CentreY(gBattleAnimTarget);
        sprite->x2 = 0;
        sprite->y2 = 0;
        sprite->callback = AnimFireRing_Step3;
        // Called at once because the offsets have just been zeroed: without it the sprite would
        // sit in the centre of the ring for one frame.
        sprite->callback(sprite);
        return;
    }
    // The circle offset is added to the travel offset that AnimTranslateLinear has just left in x2
    // and y2. UpdateFireRingCircleOffset cannot be used here, since it assigns the offsets and
    // would wipe out the travel.
    sprite->x2 += Sin(sprite->data[7], 28);
    sprite->y2 += Cos(sprite->data[7], 28);
    sprite->data[7] = WrapAngle(sprite->data[7] + 20);
}

void AnimFireRing_Step3(Sprite *sprite)
{
    UpdateFireRingCircleOffset(sprite);
    // The call from AnimFireRing_Step2 already counts as the first of the 31 frames around the
    // target.
    if (++sprite->data[0] == 31)
        DestroyAnimSprite(sprite);
}

void AnimFireCross(Sprite *sprite)
{
    sprite->x += gBattleAnimArgs[0];
    sprite->y += gBattleAnimArgs[1];
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[4];
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = TranslateSpriteLinear;
}

void AnimFireSpiralOutward(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    // The sprite stays hidden while WaitAnimForDuration counts down argument 3, so several can be
    // created together and appear one after another. AnimFireSpiralOutward_Step1 makes it visible
    // again.
    sprite->invisible = TRUE;
    sprite->data[0] = gBattleAnimArgs[3];
    StoreSpriteCallbackInData6(sprite, AnimFireSpiralOutward_Step1);
    sprite->callback = WaitAnimForDuration;
}

void AnimFireSpiralOutward_Step1(Sprite *sprite)
{
    sprite->invisible = FALSE;
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->callback = AnimFireSpiralOutward_Step2;
    sprite->callback(sprite);
}

void AnimFireSpiralOutward_Step2(Sprite *sprite)
{
    // The radius is kept in 1/256 pixel and grows by 208, about 0.8 pixel, a frame. The unsigned
    // cast matters after 158 frames, when the sum passes 32767 and the stored value turns
    // negative: the radius carries on to 128 and beyond instead of flipping to the other side.
    s16 r = (s16)((u16)sprite->data[2] >> 8);
    sprite->x2 = Sin(sprite->data[1], r);
    sprite->y2 = Cos(sprite->data[1], r);
    sprite->data[2] += 208;
    sprite->data[1] = WrapAngle(sprite->data[1] + 10);
    // A lifetime of 0 or less ends on the first step.
    if (sprite->data[0]-- <= 0)
        DestroyAnimSprite(sprite);
}

// --- The eruption ---

void AnimTask_EruptionLaunchRocks(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = GetAnimBattlerSpriteId(0);
    // No attacker picture: nothing to squash or launch from.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // The step function relies on zeroed words: data[0] is its state, data[1] to data[3] are
    // counters, and data[6] counts the rocks still in flight.
    for (u32 i = 0; i < 16; i++)
        task->data[i] = 0;
    task->data[15] = spriteId;
    // The resting y is saved because the steps move an opposing picture by different amounts down
    // and up; state 5 restores it from here.
    task->data[4] = gSprites[spriteId].y;
    task->data[5] = GetBattlerSide(gBattleAnimAttacker);
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
    task->func = AnimTask_EruptionLaunchRocks_Step;
}

// A state machine on data[0]: squash the attacker while it trembles, pause, stretch it, launch the
// rocks, shake, return to normal size, then wait for the rocks. Each squash run starts from the
// pair of scales where the previous one ended, (224, 512), then (384, 240 or 192), so the picture
// does not jump between states. Change those values in pairs.
void AnimTask_EruptionLaunchRocks_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *pic = &gSprites[(u8)task->data[15]];
    bool8 foe = task->data[5] != B_SIDE_PLAYER;
    switch (task->data[0])
    {
    case 0:
        BattleAnimHelper_SetSpriteSquashParams(task, (u8)task->data[15], 256, 256, 224, 512, 32);
        task->data[0]++;
        break;
    case 1:
        if (++task->data[1] > 1)
        {
            task->data[1] = 0;
            task->data[2]++;
            // The tremble swaps between 3 pixels right and 3 pixels left every second frame; x2 is
            // cleared when the squash ends.
            pic->x2 = (task->data[2] & 1) ? 3 : -3;
        }
        // Only an opposing picture sinks, by one pixel every five frames, while it is squashed.
        if (foe && ++task->data[3] > 4)
        {
            task->data[3] = 0;
            pic->y++;
        }
        if (!BattleAnimHelper_RunSpriteSquash(task))
        {
            SetBattlerSpriteYOffsetFromYScale((u8)task->data[15]);
            pic->x2 = 0;
            task->data[1] = 0;
            task->data[2] = 0;
            task->data[3] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        if (++task->data[1] > 4)
        {
            BattleAnimHelper_SetSpriteSquashParams(task, (u8)task->data[15], 224, 512, 384, foe ? 240 : 192, 6);
            task->data[1] = 0;
            task->data[0]++;
        }
        break;
    case 3:
        if (!BattleAnimHelper_RunSpriteSquash(task))
        {
            // The 6 is the index of the task word that counts the rocks. It must match the word
            // tested in state 6.
            CreateEruptionLaunchRocks((u8)task->data[15], taskId, 6);
            task->data[0]++;
        }
        break;
    case 4:
        if (++task->data[1] > 1)
        {
            task->data[1] = 0;
            // These moves are relative, so they keep the y offset the picture already has. An even
            // count adds 3 and an odd one takes it away again.
            pic->y2 += (task->data[2]++ & 1) ? -3 : 3;
        }
        if (++task->data[3] > 24)
        {
            BattleAnimHelper_SetSpriteSquashParams(task, (u8)task->data[15], 384, foe ? 240 : 192, 256, 256, 8);
            // An odd count means the last move was downwards and has not been undone. With the
            // present 25 frames there are 12 moves and nothing to undo, but the test keeps the
            // picture level if the timing changes.
            if (task->data[2] & 1)
                pic->y2 -= 3;
            task->data[1] = 0;
            task->data[2] = 0;
            task->data[3] = 0;
            task->data[0]++;
        }
        break;
    case 5:
        if (foe)
            pic->y--;
        if (!BattleAnimHelper_RunSpriteSquash(task))
        {
            pic->y = task->data[4];
            // Pairs with PrepareBattlerSpriteForRotScale in the starting task, and runs only after
            // the last squash has ended.
            ResetSpriteRotScale((u8)task->data[15]);
            task->data[2] = 0;
            task->data[0]++;
        }
        break;
    case 6:
        // The task has to outlive its rocks, because each one lowers data[6] through the stored
        // task number. If the task ended earlier and its slot were taken by another, the rocks
        // would change that task's data. With no rocks created the count is 0 and the task ends at
        // once.
        if (task->data[6] <= 0)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

// The launch height is measured from the top edge of the picture, including its current y offset,
// and lies 74 pixels below it on the player's side and 44 on the other. The result may be
// negative, so the caller casts it back to s16.
u16 GetEruptionLaunchRockInitialYPos(u8 spriteId)
{
    const Sprite *pic = &gSprites[spriteId];
    s16 y = (s16)(pic->y + pic->y2 + pic->centerToCornerVecY);
    if (GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER)
        y += 74;
    else
        y += 44;
    return (u16)y;
}

// Positions and speeds are kept in 1/8 pixel. A rock at x = 100 with speed 3 starts at 800 and
// gains 24 a frame, which is 3 pixels.
void InitEruptionLaunchRockCoordData(Sprite *sprite, s16 speedX, s16 speedY)
{
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->data[2] = (s16)(sprite->x << 3);
    sprite->data[3] = (s16)(sprite->y << 3);
    sprite->data[4] = (s16)(speedX << 3);
    sprite->data[5] = (s16)(speedY << 3);
}

void CreateEruptionLaunchRocks(u8 spriteId, u8 taskId, u8 activeSpritesIdx)
{
    s16 y = (s16)GetEruptionLaunchRockInitialYPos(spriteId);
    bool8 foe = GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER;
    s16 x = (s16)(foe ? gSprites[spriteId].x + 16 : gSprites[spriteId].x - 12);
    u32 shape = 0;
    for (u32 i = 0; i < ERUPTION_LAUNCH_ROCKS; i++)
    {
        u8 id = CreateSprite(&gEruptionLaunchRockSpriteTemplate, x, y, 2);
        // A rock that gets no sprite is skipped without being counted, so the task never waits for
        // one that does not exist.
        if (id >= MAX_SPRITES)
            continue;
        Sprite *rock = &gSprites[id];
        // The five rock shapes follow each other in the sheet at four tiles each, as a 16x16
        // sprite needs. Successive rocks use offsets 64, 68, 72, 76 and 80, then 64 again.
        ShiftSpriteTiles(rock, (s32)(64 + 4 * shape));
        shape = (shape + 1) % 5;
        s16 speedX = sEruptionLaunchRockSpeeds[i * 2];
        // The speed table holds x and y pairs for the player's side; only x is mirrored for an
        // opposing attacker.
        InitEruptionLaunchRockCoordData(rock, foe ? (s16)-speedX : speedX, sEruptionLaunchRockSpeeds[i * 2 + 1]);
        rock->data[6] = taskId;
        rock->data[7] = activeSpritesIdx;
        gTasks[taskId].data[activeSpritesIdx]++;
    }
}

// Every third frame the rock drops by an extra square of a growing count: 1, 4, 9 and so on in 1/8
// pixel, so 14/8 of a pixel after nine frames. This bends the straight launch into a fall. Leaving
// the area of -8 to 248 by -8 to 120 sets invisible, which AnimEruptionLaunchRock takes as the end
// of the flight.
void UpdateEruptionLaunchRockPos(Sprite *sprite)
{
    if (++sprite->data[0] > 2)
    {
        sprite->data[0] = 0;
        sprite->data[1]++;
        sprite->data[3] += (s16)(sprite->data[1] * sprite->data[1]);
    }
    sprite->data[2] += sprite->data[4];
    sprite->x = (s16)(sprite->data[2] >> 3);
    sprite->data[3] += sprite->data[5];
    sprite->y = (s16)(sprite->data[3] >> 3);
    if (sprite->x < -8 || sprite->x > 248 || sprite->y < -8 || sprite->y > 120)
        sprite->invisible = TRUE;
}

void AnimEruptionLaunchRock(Sprite *sprite)
{
    UpdateEruptionLaunchRockPos(sprite);
    if (!sprite->invisible)
        return;
    // The rock's counter: a word of its task, both from the rock's data.
    s16 task = sprite->data[6], word = sprite->data[7];
    // Both numbers are checked before they index the task array, as they come from plain sprite
    // data.
    if (task >= 0 && task < NUM_TASKS && word >= 0 && word < NUM_TASK_DATA)
        gTasks[task].data[word]--;
    // The rocks are made directly with CreateSprite and counted in the task, so they end with
    // DestroySprite instead of the DestroyAnimSprite used by the falling rocks.
    DestroySprite(sprite);
}

void AnimEruptionFallingRock(Sprite *sprite)
{
    sprite->x = gBattleAnimArgs[0];
    sprite->y = gBattleAnimArgs[1];
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->data[2] = 0;
    sprite->data[3] = 0;
    sprite->data[6] = gBattleAnimArgs[2];
    sprite->data[7] = gBattleAnimArgs[3];
    // A 32x32 picture takes 16 tiles, so argument 4 selects the rock shape by number.
    ShiftSpriteTiles(sprite, gBattleAnimArgs[4] * 16);
    sprite->callback = AnimEruptionFallingRock_Step;
}

// Waits data[6] frames, falls 8 pixels a frame to the ground line in data[7], then shakes and
// ends. The wait falls through, so a delay of 0 moves the rock on the first call.
void AnimEruptionFallingRock_Step(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        if (sprite->data[6] > 0)
        {
            sprite->data[6]--;
            break;
        }
        sprite->data[0] = 1;
        [[fallthrough]];
    case 1:
        sprite->y += 8;
        if (sprite->y >= sprite->data[7])
        {
            // The fall is clamped to the ground line. From y = 0 to a line at 60 the eighth move
            // gives 64, which is set back to 60.
            sprite->y = sprite->data[7];
            sprite->data[0] = 2;
        }
        break;
    case 2:
        if (++sprite->data[1] > 1)
        {
            sprite->data[1] = 0;
            // The shake sets y2 and leaves y on the ground line. It flips every second frame,
            // upwards first, and the rock is destroyed on the 17th frame.
            sprite->y2 = (sprite->data[2]++ & 1) ? 3 : -3;
        }
        if (++sprite->data[3] > 16)
            DestroyAnimSprite(sprite);
        break;
    }
}

// --- Will-o-wisp ---

void AnimWillOWispOrb(Sprite *sprite)
{
    bool8 foe = BattlerOnOpponentSide(gBattleAnimAttacker);
    switch (sprite->data[0])
    {
    case 0:
        InitSpritePosToAnimAttacker(sprite, FALSE);
        StartSpriteAnim(sprite, (u8)gBattleAnimArgs[2]);
        // Argument 2 is both the animation number and, in AnimWillOWispOrb_Step, the choice of who
        // makes a sound: only orbs with 0 play it.
        sprite->data[7] = gBattleAnimArgs[2];
        sprite->data[4] = foe ? 4 : -4;
        sprite->oam.priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
        sprite->data[0]++;
        break;
    case 1:
        sprite->data[1] += 192;
        sprite->y2 = (s16)(foe ? -(sprite->data[1] >> 8) : (sprite->data[1] >> 8));
        sprite->x2 = Sin(sprite->data[2], sprite->data[4]);
        sprite->data[2] = WrapAngle(sprite->data[2] + 4);
        sprite->data[0]++;
        break;
    case 2:
        sprite->x2 = Sin(sprite->data[2], sprite->data[4]);
        sprite->data[2] = WrapAngle(sprite->data[2] + 4);
        if (++sprite->data[3] == 31)
        {
            // The offsets are folded into x and y first, so the flight begins exactly where the
            // orb is seen.
            sprite->x += sprite->x2;
            sprite->y += sprite->y2;
            sprite->x2 = 0;
            sprite->y2 = 0;
            // The data words change meaning here: data[0] was the state and becomes the input for
            // the speed-based translation, and data[1] to data[4] become start and end points. The
            // switch above no longer sees data[0], because the callback is replaced in the same
            // call.
            sprite->data[0] = 256;
            sprite->data[1] = sprite->x;
            sprite->data[2] = CentreX(gBattleAnimTarget);
            sprite->data[3] = sprite->y;
            sprite->data[4] = CentreY(gBattleAnimTarget);
            InitAnimLinearTranslationWithSpeed(sprite);
            sprite->data[5] = 0;
            sprite->callback = AnimWillOWispOrb_Step;
        }
        break;
    }
}

void AnimWillOWispOrb_Step(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    s16 old = sprite->data[5];
    sprite->x2 += Sin(sprite->data[5], 16);
    sprite->data[5] = WrapAngle(sprite->data[5] + 4);
    // The angle moves in steps of 4, so the sound is requested when the old angle is 0 and for
    // each one from 200 to 248. The step from 252 to 0 is left out by the test on the new angle.
    if ((old == 0 || old > 196) && sprite->data[5] != 0 && sprite->data[7] == 0)
        PlaySE12WithPanning(SE_WILL_O_WISP_ORB, (s8)gAnimCustomPanning);
}

void AnimWillOWispFire(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[1] = WrapAngle(gBattleAnimArgs[0]);
        sprite->data[0]++;
    }
    // The two radii grow at different rates, 1.5 and 0.625 pixels a frame, giving a flat ellipse.
    // By frame 30 they have reached 45 and 18 pixels.
    sprite->data[3] += 384;
    sprite->data[4] += 160;
    sprite->x2 = Sin(sprite->data[1], (s16)(sprite->data[3] >> 8));
    sprite->y2 = Cos(sprite->data[1], (s16)(sprite->data[4] >> 8));
    sprite->data[1] = WrapAngle(sprite->data[1] + 7);
    u8 priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
    // These angles cover the upper half of the ellipse, where the cosine is negative. A higher
    // priority number is drawn further back, so the flame passes behind there and in front on the
    // lower half. The mask keeps the value within the two bits of the field.
    if (sprite->data[1] >= 64 && sprite->data[1] <= 195)
        priority = (u8)((priority + 1) & 3);
    sprite->oam.priority = priority;
    // From frame 21 the flame flickers by switching visibility every frame, until it is destroyed
    // on frame 30.
    if (++sprite->data[2] > 20)
        sprite->invisible ^= 1;
    if (sprite->data[2] == 30)
        DestroyAnimSprite(sprite);
}

// --- Tasks on the battlers and the background ---

void AnimTask_MoveHeatWaveTargets(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 target = GetAnimBattlerSpriteId(1);
    // No target picture: nothing to move.
    if (target >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    // The sign of the push: to the right for an attacker on the player's side, to the left for an
    // opposing one.
    task->data[12] = BattlerOnOpponentSide(gBattleAnimAttacker) ? -1 : 1;
    task->data[13] = 1;
    task->data[14] = target;
    u8 partner = GetAnimBattlerSpriteId(3);
    // Flipping bit 1 of the battler number gives the partner, 0 with 2 and 1 with 3. data[13] is
    // the number of pictures to move, and their sprite numbers lie side by side from data[14], so
    // the step can loop over them.
    if (IsBattlerSpriteVisible((u8)(gBattleAnimTarget ^ 2)) && partner < MAX_SPRITES)
    {
        task->data[13] = 2;
        task->data[15] = partner;
    }
    task->func = AnimTask_MoveHeatWaveTargets_Step;
}

// Flips the jitter in data[11] between 2 and -2 each time the given number of frames has passed,
// starting with 2.
static void HeatWaveJitter(Task *task, s16 every)
{
    if (++task->data[1] >= every)
    {
        task->data[1] = 0;
        task->data[11] = (++task->data[2] & 1) ? 2 : -2;
    }
}

// Pushes the pictures 2 pixels a frame for 16 frames, holds them at 32 for 96 frames with a slower
// jitter, and brings them back over 16. The offset is rebuilt each frame as slide plus jitter, so
// during the hold it swaps between 34 and 30, or -30 and -34 when pushed left.
void AnimTask_MoveHeatWaveTargets_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
        task->data[10] += (s16)(2 * task->data[12]);
        HeatWaveJitter(task, 2);
        if (++task->data[3] >= 16)
        {
            task->data[3] = 0;
            task->data[0]++;
        }
        break;
    case 1:
        HeatWaveJitter(task, 5);
        if (++task->data[3] >= 96)
        {
            task->data[3] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        task->data[10] -= (s16)(2 * task->data[12]);
        HeatWaveJitter(task, 2);
        if (++task->data[3] >= 16)
        {
            task->data[3] = 0;
            task->data[0]++;
        }
        break;
    case 3:
        // The slide is back at 0 by now, but the last jitter of 2 pixels is still in x2 and has to
        // be cleared.
        for (s16 i = 0; i < task->data[13]; i++)
            gSprites[(u8)task->data[14 + i]].x2 = 0;
        DestroyAnimVisualTask(taskId);
        // Returning here keeps the loop below from writing the jitter back.
        return;
    }
    for (s16 i = 0; i < task->data[13]; i++)
        gSprites[(u8)task->data[14 + i]].x2 = (s16)(task->data[10] + task->data[11]);
}

void AnimTask_BlendBackground(u8 taskId)
{
    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    // A palette has 16 colours, so palette 3 starts at colour 48. Argument 0 is the blend strength
    // and argument 1 the colour; the task does its work in one call.
    BlendPalette((u16)((bg.paletteId & 0xF) * 16), 16, (u8)gBattleAnimArgs[0], (u16)gBattleAnimArgs[1]);
    DestroyAnimVisualTask(taskId);
}

void AnimTask_ShakeTargetInPattern(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // data[0] is both the frame count and the mark of the first call. It is raised on every call
    // that goes on, so the arguments are copied once.
    if (task->data[0] == 0)
    {
        task->data[1] = gBattleAnimArgs[0];
        task->data[2] = gBattleAnimArgs[1];
        task->data[3] = gBattleAnimArgs[2];
        task->data[4] = gBattleAnimArgs[3];
    }
    u8 spriteId = GetAnimBattlerSpriteId(1);
    // No target picture: nothing to shake.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite *pic = &gSprites[spriteId];
    // Counting starts at 1, so a length of 5 shakes for 4 frames and resets the picture on the
    // fifth.
    s16 n = ++task->data[0];
    // The last frame, or a shake of no frames: the offsets go back to 0.
    if (n >= task->data[1])
    {
        pic->x2 = 0;
        pic->y2 = 0;
        DestroyAnimVisualTask(taskId);
        return;
    }
    const s8 *pattern = task->data[4] != 0 ? sShakeDirsPattern1 : sShakeDirsPattern0;
    s16 offset = (s16)(pattern[n % SHAKE_PATTERN_LENGTH] * gBattleAnimArgs[1]);
    if (task->data[3] == 1)
        pic->y2 = (s16)abs(offset);
    else
        pic->x2 = offset;
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_EruptionLaunchRocks);
// The _Step functions are not registered, because the starting tasks install them through
// task->func.
PC_GAME_FUNC(AnimTask_MoveHeatWaveTargets);
PC_GAME_FUNC(AnimTask_BlendBackground);
PC_GAME_FUNC(AnimTask_ShakeTargetInPattern);
