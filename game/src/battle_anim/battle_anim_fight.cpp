// The fighting effects: hands and feet that slide, chop, stomp, spin or
// land at random spots with a hit splat, the sliding kick, the dizzy ducks,
// the brick wall and shards, the superpower orb, rocks and fireball, arm
// thrusts, scratches, the focus fist and the uppercut's scrolling layer.
#include "battle_anim/battle_anim_fight.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_normal.h"
#include "gfx/gpu_regs.h"
#include "system/random.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---

BATTLE_ANIM_FIGHT_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_FIGHT_AFFINES(EFFECT_AFFINE_TABLE)

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable
#define HANDS sAnims_HandsAndFeet.seqs
#define FROM_FOOT_WIDE AnimTable(sAnims_HandsAndFeet.seqs + 1, 4)
#define FROM_HAND_LEFT AnimTable(sAnims_HandsAndFeet.seqs + 3, 2)
#define TAG_HANDS_AND_FEET 10143

// A template registered for scripts; tile tag and palette tag are equal.
#define FIGHT_TEMPLATE(name, tag, oam, anims, affines, callback)                       \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

FIGHT_TEMPLATE(sUnusedHumanoidFootSpriteTemplate, 10050, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
               DUMMY_AFFINES, AnimUnusedHumanoidFoot);
FIGHT_TEMPLATE(gKarateChopSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, HANDS, DUMMY_AFFINES,
               AnimSlideHandOrFootToTarget);
FIGHT_TEMPLATE(gJumpKickSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, HANDS, DUMMY_AFFINES,
               AnimJumpKick);
FIGHT_TEMPLATE(gFistFootSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, HANDS, DUMMY_AFFINES,
               AnimBasicFistOrFoot);
FIGHT_TEMPLATE(gFistFootRandomPosSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, HANDS,
               DUMMY_AFFINES, AnimFistOrFootRandomPos);
// Animation numbers on this sprite count from the fourth hand and foot sequence, and just two
// exist. The foot templates cut the same table at its second sequence, so a number that fits one
// of these sprites can mean another picture, or none, on the next.
FIGHT_TEMPLATE(gCrossChopHandSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, FROM_HAND_LEFT,
               DUMMY_AFFINES, AnimCrossChopHand);
FIGHT_TEMPLATE(gSlidingKickSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, FROM_FOOT_WIDE,
               DUMMY_AFFINES, AnimSlidingKick);
// The double-size affine shape gives the picture room to turn and grow without its corners being
// cut off at the 32x32 edge.
FIGHT_TEMPLATE(gSpinningHandOrFootSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineDouble_ObjNormal_32x32, HANDS,
               sAffineAnims_SpinningHandOrFoot.seqs, AnimSpinningKickOrPunch);
FIGHT_TEMPLATE(gMegaPunchKickSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineDouble_ObjNormal_32x32, HANDS,
               sAffineAnims_MegaPunchKick.seqs, AnimSpinningKickOrPunch);
FIGHT_TEMPLATE(gStompFootSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, FROM_FOOT_WIDE,
               DUMMY_AFFINES, AnimStompFoot);
FIGHT_TEMPLATE(gDizzyPunchDuckSpriteTemplate, 10073, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, DUMMY_AFFINES,
               AnimDizzyPunchDuck);
FIGHT_TEMPLATE(gBrickBreakWallSpriteTemplate, 10167, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS, DUMMY_AFFINES,
               AnimBrickBreakWall);
FIGHT_TEMPLATE(gBrickBreakWallShardSpriteTemplate, 10208, gOamData_AffineOff_ObjNormal_32x32, DUMMY_ANIMS,
               DUMMY_AFFINES, AnimBrickBreakWallShard);
FIGHT_TEMPLATE(gSuperpowerOrbSpriteTemplate, 10212, gOamData_AffineDouble_ObjBlend_64x64, DUMMY_ANIMS,
               sAffineAnims_SuperpowerOrb.seqs, AnimSuperpowerOrb);
FIGHT_TEMPLATE(gSuperpowerRockSpriteTemplate, 10257, gOamData_AffineOff_ObjNormal_16x16, DUMMY_ANIMS, DUMMY_AFFINES,
               AnimSuperpowerRock);
FIGHT_TEMPLATE(gSuperpowerFireballSpriteTemplate, 10256, gOamData_AffineOff_ObjNormal_64x64, DUMMY_ANIMS,
               DUMMY_AFFINES, AnimSuperpowerFireball);
FIGHT_TEMPLATE(gArmThrustHandSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineOff_ObjNormal_32x32, HANDS,
               DUMMY_AFFINES, AnimArmThrustHit);
FIGHT_TEMPLATE(gRevengeSmallScratchSpriteTemplate, 10245, gOamData_AffineOff_ObjNormal_32x32,
               sAnims_RevengeSmallScratch.seqs, DUMMY_AFFINES, AnimRevengeScratch);
FIGHT_TEMPLATE(gRevengeBigScratchSpriteTemplate, 10246, gOamData_AffineOff_ObjNormal_64x64,
               sAnims_RevengeBigScratch.seqs, DUMMY_AFFINES, AnimRevengeScratch);
FIGHT_TEMPLATE(gFocusPunchFistSpriteTemplate, TAG_HANDS_AND_FEET, gOamData_AffineDouble_ObjNormal_32x32, HANDS,
               sAffineAnims_FocusPunchFist.seqs, AnimFocusPunchFist);

#undef FIGHT_TEMPLATE

// --- Helpers ---

static u8 ArgBattler(s16 arg)
{
    // Zero picks the attacker; any other value, negative ones included, picks the target.
    return arg != 0 ? gBattleAnimTarget : gBattleAnimAttacker;
}

// Moves the sprite's tiles and its sheet start together, so that the
// animation's frames keep the offset.
static void ShiftTiles(Sprite *sprite, s32 tiles)
{
    // Tile numbers have ten bits, so the sum wraps at 1024: a start of 1000 moved by 48 becomes
    // 24.
    sprite->sheetTileStart = (u16)((sprite->sheetTileStart + tiles) & 0x3FF);
    sprite->oam.tileNum = (sprite->oam.tileNum + tiles) & 0x3FF;
}

// Holds the sprite for the given frames and then hands it to next. The count goes into data[0] and
// next goes through StoreSpriteCallbackInData6, so callers must not keep their own values in those
// places across the wait.
static void WaitThen(Sprite *sprite, s16 frames, SpriteCallback next)
{
    sprite->data[0] = frames;
    StoreSpriteCallbackInData6(sprite, next);
    sprite->callback = WaitAnimForDuration;
}

// A line from where the sprite stands to (x, y) in the given frames.
static void LineTo(Sprite *sprite, s16 frames, s16 x, s16 y, SpriteCallback next)
{
    // data[0] to data[4] are the inputs of the translation: frames, start x, end x, start y, end
    // y. Whatever the caller kept there is lost, so it has to be read before this call.
    sprite->data[0] = frames;
    sprite->data[1] = sprite->x;
    sprite->data[2] = x;
    sprite->data[3] = sprite->y;
    sprite->data[4] = y;
    InitAnimLinearTranslation(sprite);
    StoreSpriteCallbackInData6(sprite, next);
    sprite->callback = AnimTranslateLinear_WithFollowup;
}

// --- Hands and feet ---

void AnimUnusedHumanoidFoot(Sprite *sprite)
{
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y += gBattleAnimArgs[1];
    WaitThen(sprite, 15, DestroyAnimSprite);
}

// Works by editing the script's arguments in place, because AnimTravelDiagonally reads the same
// global array afterwards. With argument 7 set to 1, an attacker on the opponent's side gets both
// horizontal offsets mirrored, so one script serves both directions.
void AnimSlideHandOrFootToTarget(Sprite *sprite)
{
    if (gBattleAnimArgs[7] == 1 && BattlerOnOpponentSide(gBattleAnimAttacker))
    {
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
    }
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[6]);
    // The animation number must be used before this and cleared before the hand-off, or
    // AnimTravelDiagonally would find it in argument 6.
    gBattleAnimArgs[6] = 0;
    AnimTravelDiagonally(sprite);
}

// The contest mirroring comes on top of the one in AnimSlideHandOrFootToTarget. If both apply they
// cancel: an offset of 16 becomes -16 here and 16 again there.
void AnimJumpKick(Sprite *sprite)
{
    if (IsContest())
    {
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
    }
    AnimSlideHandOrFootToTarget(sprite);
}

void AnimBasicFistOrFoot(Sprite *sprite)
{
    // Argument 4 is the animation, argument 3 chooses the attacker (0) or the target as the place,
    // and argument 2 is the stay in frames.
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[4]);
    if (gBattleAnimArgs[3] == 0)
        InitSpritePosToAnimAttacker(sprite, TRUE);
    else
        InitSpritePosToAnimTarget(sprite, TRUE);
    WaitThen(sprite, gBattleAnimArgs[2], DestroyAnimSprite);
}

// r % n, or 0 for a picture too small to give a range.
static s16 RandomWithin(u16 r, s16 n)
{
    // r is unsigned, so the result runs from 0 to n - 1 and the caller has to choose the sign
    // itself. The test also keeps a zero n away from the division.
    return n > 0 ? (s16)(r % n) : 0;
}

// Puts the hand or foot at a random spot around the battler's centre and a hit splat behind it.
// The two live and end together: this sprite owns the splat and AnimFistOrFootRandomPos_Step
// removes both.
void AnimFistOrFootRandomPos(Sprite *sprite)
{
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    // A negative animation number asks for a random one from 0 to 4.
    if (gBattleAnimArgs[2] < 0)
        gBattleAnimArgs[2] = (s16)(Random() % 5);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[2]);
    sprite->x = CentreX(battler);
    sprite->y = CentreY(battler);
    s16 halfWidth = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_WIDTH) / 2);
    s16 quarterHeight = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_HEIGHT) / 4);
    // For a 64 by 64 picture the limits are 32 and 16, so once the signs are drawn dx lies in -31
    // to 31 and dy in -15 to 15.
    s16 dx = RandomWithin(Random(), halfWidth);
    s16 dy = RandomWithin(Random(), quarterHeight);
    if (Random() & 1)
        dx = (s16)-dx;
    if (Random() & 1)
        dy = (s16)-dy;
    // Battlers in even positions get the spot 16 pixels higher, which in the 64-pixel case makes
    // dy run from -31 to -1.
    if ((gBattlerPositions[battler] & 1) == 0)
        dy -= 16;
    sprite->x += dx;
    sprite->y += dy;
    sprite->data[0] = gBattleAnimArgs[1];
    // Created only now because it copies the final position. The subpriority one higher puts it
    // behind the hand or foot.
    u8 splat = CreateSprite(&gBasicHitSplatSpriteTemplate, sprite->x, sprite->y, (u8)(sprite->subpriority + 1));
    sprite->data[7] = splat;
    // CreateSprite gives MAX_SPRITES when no slot is free; the hit then goes on without a splat,
    // and the index must not be used on gSprites.
    if (splat < MAX_SPRITES)
    {
        StartSpriteAffineAnim(&gSprites[splat], 0);
        // The splat's own callback is replaced so that it cannot end by itself; its life is tied
        // to the count in data[0].
        gSprites[splat].callback = SpriteCallbackDummy;
    }
    sprite->callback = AnimFistOrFootRandomPos_Step;
}

void AnimFistOrFootRandomPos_Step(Sprite *sprite)
{
    // A stay of 0 or less ends on the first count.
    if (--sprite->data[0] > 0)
        return;
    // The splat goes first, while data[7] of this sprite still holds its index. The range test
    // covers a splat that was never created, and inUse covers a slot that has already been
    // released.
    if (sprite->data[7] >= 0 && sprite->data[7] < MAX_SPRITES)
    {
        Sprite *splat = &gSprites[sprite->data[7]];
        if (splat->inUse)
        {
            // The matrix is released while the splat's OAM data still names it; destroying the
            // sprite first would lose that number.
            FreeSpriteOamMatrix(splat);
            DestroySprite(splat);
        }
    }
    DestroyAnimSprite(sprite);
}

// Moves one hand of the pair out from the target, 20 pixels sideways and 20 up in 30 frames, then
// lets AnimCrossChopHand_Step strike. A nonzero argument 2 gives the flipped hand on the right,
// zero the one on the left.
void AnimCrossChopHand(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    s16 x;
    if (gBattleAnimArgs[2] != 0)
    {
        sprite->hFlip = TRUE;
        x = (s16)(sprite->x + 20);
    }
    else
    {
        x = (s16)(sprite->x - 20);
    }
    sprite->data[0] = 30;
    sprite->data[2] = x;
    sprite->data[4] = (s16)(sprite->y - 20);
    // This is the step's pause counter and has to start at 0, since the step waits for it to equal
    // 11 exactly.
    sprite->data[5] = 0;
    StoreSpriteCallbackInData6(sprite, AnimCrossChopHand_Step);
    sprite->callback = StartAnimLinearTranslation;
}

void AnimCrossChopHand_Step(Sprite *sprite)
{
    if (++sprite->data[5] != 11)
        return;
    // Back through the start point to its mirror image.
    sprite->data[2] = (s16)(sprite->x - sprite->x2);
    // Both goals must be worked out before x and y absorb the offsets below. With x 100 and x2 20,
    // the goal is 80 and the hand then starts from 120; with y 60 and y2 -20, the goal is 80 and
    // the start is 40. The strike covers that in 8 frames.
    sprite->data[4] = (s16)(sprite->y - sprite->y2);
    sprite->data[0] = 8;
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = StartAnimLinearTranslation;
}

// Slides the foot level across the target while AnimSlidingKick_Step adds a sine wave to its
// height. Argument 2 is the distance, 3 the frames, 4 the speed of the wave and 5 its height.
void AnimSlidingKick(Sprite *sprite)
{
    // A target that is the attacker's own partner, in position 0 or 1, gets the x offset mirrored.
    // This must come before InitSpritePosToAnimTarget, which uses that argument.
    if (gBattleAnimTarget == (gBattleAnimAttacker ^ 2) && GetBattlerPosition(gBattleAnimTarget) < 2)
        gBattleAnimArgs[0] = (s16)-gBattleAnimArgs[0];
    InitSpritePosToAnimTarget(sprite, TRUE);
    if (BattlerOnOpponentSide(gBattleAnimAttacker))
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->data[1] = sprite->x;
    sprite->data[2] = (s16)(sprite->x + gBattleAnimArgs[2]);
    sprite->data[3] = sprite->y;
    sprite->data[4] = sprite->y;
    InitAnimLinearTranslation(sprite);
    sprite->data[5] = gBattleAnimArgs[5];
    sprite->data[6] = gBattleAnimArgs[4];
    sprite->data[7] = 0;
    sprite->callback = AnimSlidingKick_Step;
}

void AnimSlidingKick_Step(Sprite *sprite)
{
    // The translation runs first and the wave is added to the y2 it leaves. The call that reports
    // the end destroys the sprite without another wave step.
    if (AnimTranslateLinear(sprite))
    {
        DestroyAnimSprite(sprite);
        return;
    }
    // Sin reads a negative index modulo one turn.
    sprite->y2 += Sin((s16)(sprite->data[7] >> 8), sprite->data[5]);
    // The phase is in 1/256 units of the sine index. A speed of 512 moves the index by 2 a frame,
    // so a full turn of 256 takes 128 frames.
    sprite->data[7] += sprite->data[6];
}

// The template's affine sequence does the spinning or scaling by itself; this callback only places
// the sprite, picks the picture and waits argument 3 frames before the finish.
void AnimSpinningKickOrPunch(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[2]);
    WaitThen(sprite, gBattleAnimArgs[3], AnimSpinningKickOrPunchFinish);
}

void AnimSpinningKickOrPunchFinish(Sprite *sprite)
{
    // Restarting sequence 0 and pausing it at once holds the hand or foot at the opening of its
    // affine sequence for the last 20 frames.
    StartSpriteAffineAnim(sprite, 0);
    sprite->affineAnimPaused = TRUE;
    WaitThen(sprite, 20, DestroyAnimSprite);
}

// The foot hangs at its offset for argument 2 frames, drops onto the target's centre in 6, and
// rests there for 15. Each stage hands over to the next through the callback.
void AnimStompFoot(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, TRUE);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->callback = AnimStompFootStep;
}

void AnimStompFootStep(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    // data[0] has served as the delay and now becomes the duration of the drop, so it may only be
    // set once the delay has run out.
    sprite->data[0] = 6;
    sprite->data[2] = CentreX(gBattleAnimTarget);
    sprite->data[4] = CentreY(gBattleAnimTarget);
    StoreSpriteCallbackInData6(sprite, AnimStompFootEnd);
    sprite->callback = StartAnimLinearTranslation;
}

void AnimStompFootEnd(Sprite *sprite)
{
    WaitThen(sprite, 15, DestroyAnimSprite);
}

// The first call only sets up, which relies on the data fields being 0 in a new sprite. Each later
// call drifts the duck sideways and moves it along a sine arc, with data[3] as both the phase and
// the clock.
void AnimDizzyPunchDuck(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        InitSpritePosToAnimTarget(sprite, TRUE);
        sprite->data[1] = gBattleAnimArgs[2];
        sprite->data[2] = gBattleAnimArgs[3];
        sprite->data[0]++;
        return;
    }
    // Horizontal travel is summed in 1/256 pixels, so a speed of 256 is one pixel a frame. The sum
    // is 16 bits wide; over the 41 moving frames, speeds up to 799 either way stay within it.
    sprite->data[4] += sprite->data[1];
    sprite->x2 = (s16)(sprite->data[4] >> 8);
    sprite->y2 = Sin(sprite->data[3], sprite->data[2]);
    // Steps of 3 flip the phase between odd and even, so the test on the remainder below blinks
    // the duck every other frame: shown at 102, hidden at 105. At 123 it is destroyed, just short
    // of half a sine turn.
    sprite->data[3] = (s16)((sprite->data[3] + 3) & 0xFF);
    if (sprite->data[3] > 100)
        sprite->invisible = sprite->data[3] % 2;
    if (sprite->data[3] > 120)
        DestroyAnimSprite(sprite);
}

// --- The brick wall ---

void AnimBrickBreakWall(Sprite *sprite)
{
    // The wall stands still for argument 3 frames and then shakes for argument 4 frames. data[0]
    // tells the step which of the two stages is running.
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) + gBattleAnimArgs[1]);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + gBattleAnimArgs[2]);
    sprite->data[0] = 0;
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[4];
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = AnimBrickBreakWall_Step;
}

void AnimBrickBreakWall_Step(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        // A still time of 0 or less ends on the first call. Without any shaking time the wall is
        // removed right here.
        if (--sprite->data[1] > 0)
            return;
        if (sprite->data[2] <= 0)
            DestroyAnimSprite(sprite);
        else
            sprite->data[0] = 1;
        return;
    }
    // The offset changes every second frame, first to 2 and then to -2. With a shaking time of 6
    // it is set on frames 2, 4 and 6, and the wall goes on the sixth.
    if (++sprite->data[3] > 1)
    {
        sprite->data[3] = 0;
        sprite->x2 = (sprite->data[4]++ & 1) ? -2 : 2;
    }
    if (--sprite->data[2] <= 0)
        DestroyAnimSprite(sprite);
}

void AnimBrickBreakWallShard(Sprite *sprite)
{
    static const s8 kDirs[4][2] = {{-3, -3}, {3, -3}, {-3, 3}, {3, 3}};
    u8 battler = ArgBattler(gBattleAnimArgs[0]);
    s16 shard = gBattleAnimArgs[1];
    // The shard number indexes kDirs and selects the tiles, so anything outside 0 to 3 must stop
    // here.
    if (shard < 0 || shard > 3)
    {
        DestroyAnimSprite(sprite);
        return;
    }
    sprite->x = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X) + gBattleAnimArgs[2]);
    sprite->y = (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + gBattleAnimArgs[3]);
    // A 32x32 picture takes 16 tiles, so shard 2 starts 32 tiles into the sheet.
    ShiftTiles(sprite, shard * 16);
    sprite->data[5] = 0;
    sprite->data[6] = kDirs[shard][0];
    sprite->data[7] = kDirs[shard][1];
    sprite->callback = AnimBrickBreakWallShard_Step;
}

void AnimBrickBreakWallShard_Step(Sprite *sprite)
{
    sprite->x += sprite->data[6];
    sprite->y += sprite->data[7];
    // The shard is destroyed on its 41st step, after moving 123 pixels along each axis.
    if (++sprite->data[5] > 40)
        DestroyAnimSprite(sprite);
}

// --- Superpower ---

void AnimSuperpowerOrb(Sprite *sprite)
{
    // With argument 0 at 0 the orb is placed on the attacker and will fly to the target. Otherwise
    // it stays where it was created and will fly to the attacker. data[7] keeps the battler it
    // flies to until the wait is over.
    if (gBattleAnimArgs[0] == 0)
    {
        sprite->x = CentreX(gBattlerAttacker);
        sprite->y = CentreY(gBattlerAttacker);
        sprite->oam.priority = GetBattlerSpriteBGPriority(gBattleAnimAttacker);
        sprite->data[7] = gBattleAnimTarget;
    }
    else
    {
        sprite->oam.priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
        sprite->data[7] = gBattleAnimAttacker;
    }
    sprite->data[0] = 0;
    sprite->callback = AnimSuperpowerOrb_Step;
}

void AnimSuperpowerOrb_Step(Sprite *sprite)
{
    if (++sprite->data[0] != 180)
        return;
    // Clearing the register leaves no blend target, so the orb is drawn solid during its flight.
    // The register is shared by the whole screen, so any other blending stops too.
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    u8 battler = (u8)sprite->data[7];
    // The orb uses an affine matrix, so its followup has to release that as well as the sprite.
    LineTo(sprite, 16, CentreX(battler), CentreY(battler), DestroySpriteAndMatrix);
}

static u32 RockY(const Sprite *sprite)
{
    // The height is a 32-bit number in 1/256 pixels split over two 16-bit fields. Both halves pass
    // through u16 first, or a negative low half would spread its sign over the upper bits. A
    // height of -8 pixels is -2048, stored as -2048 in data[4] and -1 in data[5].
    return (u16)sprite->data[4] | ((u32)(u16)sprite->data[5] << 16);
}

static void SetRockY(Sprite *sprite, u32 y)
{
    sprite->data[4] = (s16)(y & 0xFFFF);
    sprite->data[5] = (s16)(y >> 16);
}

// The rock starts at y 120 and rises for argument 3 frames at argument 1 speed, then
// AnimSuperpowerRock_Step2 throws it in the direction from attacker to target.
void AnimSuperpowerRock(Sprite *sprite)
{
    sprite->x = gBattleAnimArgs[0];
    sprite->y = 120;
    sprite->data[0] = gBattleAnimArgs[3];
    SetRockY(sprite, 120u * 256);
    sprite->data[6] = gBattleAnimArgs[1];
    // A 16x16 picture takes 4 tiles, so argument 2 counts whole rocks in the sheet.
    ShiftTiles(sprite, gBattleAnimArgs[2] * 4);
    sprite->callback = AnimSuperpowerRock_Step1;
}

void AnimSuperpowerRock_Step1(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        // A speed of 512 lifts the rock 2 pixels a frame. The signed value is needed so that the
        // shift below gives a negative y above the screen edge.
        s32 y = (s32)RockY(sprite) - sprite->data[6];
        SetRockY(sprite, (u32)y);
        sprite->y = (s16)(y >> 8);
        if (sprite->y < -8)
        {
            DestroyAnimSprite(sprite);
            return;
        }
        sprite->data[0]--;
        return;
    }
    // From here data[0] to data[3] change meaning: the first two are the speed and the last two
    // the position, all in 1/16 pixels. A distance of 96 between the centres gives 6 pixels a
    // frame, so the rock covers that distance in 16 frames, but from its own position.
    sprite->data[0] = (s16)(CentreX(gBattleAnimTarget) - CentreX(gBattleAnimAttacker));
    sprite->data[1] = (s16)(CentreY(gBattleAnimTarget) - CentreY(gBattleAnimAttacker));
    sprite->data[2] = (s16)(sprite->x << 4);
    sprite->data[3] = (s16)(sprite->y << 4);
    sprite->callback = AnimSuperpowerRock_Step2;
}

void AnimSuperpowerRock_Step2(Sprite *sprite)
{
    sprite->data[2] += sprite->data[0];
    sprite->data[3] += sprite->data[1];
    sprite->x = (s16)(sprite->data[2] >> 4);
    sprite->y = (s16)(sprite->data[3] >> 4);
    // There is no goal to arrive at; the rock flies on until it leaves this area.
    if (sprite->x < -8 || sprite->x > 248 || sprite->y < -8 || sprite->y > 120)
        DestroyAnimSprite(sprite);
}

// Chooses its two ends as the orb does, but sets off at once and arrives in 16 frames.
void AnimSuperpowerFireball(Sprite *sprite)
{
    u8 battler;
    if (gBattleAnimArgs[0] == 0)
    {
        sprite->x = CentreX(gBattlerAttacker);
        sprite->y = CentreY(gBattlerAttacker);
        battler = gBattleAnimTarget;
        sprite->oam.priority = GetBattlerSpriteBGPriority(gBattleAnimAttacker);
    }
    else
    {
        battler = gBattleAnimAttacker;
        sprite->oam.priority = GetBattlerSpriteBGPriority(gBattleAnimTarget);
    }
    // Contests need only the horizontal flip. In battle the picture is turned both ways when it
    // flies toward the player's side, and left as drawn toward the opponent's.
    if (IsContest())
    {
        sprite->hFlip = TRUE;
    }
    else if (!BattlerOnOpponentSide(battler))
    {
        sprite->hFlip = TRUE;
        sprite->vFlip = TRUE;
    }
    LineTo(sprite, 16, CentreX(battler), CentreY(battler), DestroyAnimSprite);
}

// --- Arm thrust, scratches and the focus fist ---

void AnimArmThrustHit(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimTarget);
    sprite->y = CentreY(gBattleAnimTarget);
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[2] = gBattleAnimArgs[0];
    sprite->data[3] = gBattleAnimArgs[1];
    sprite->data[4] = gBattleAnimArgs[2];
    bool8 targetOnPlayerSide = !BattlerOnOpponentSide(gBattleAnimTarget);
    // Successive hits alternate sides. Against a target on the player's side the even turns are
    // mirrored, against one on the opponent's side the odd ones. Mirroring negates the x offset
    // and takes the next animation, so animation 2 with offset 8 becomes 3 with -8.
    if (targetOnPlayerSide != (bool8)(gAnimMoveTurn & 1))
    {
        sprite->data[2] = (s16)-sprite->data[2];
        sprite->data[1]++;
    }
    StartSpriteAnim(sprite, (u8)sprite->data[1]);
    sprite->x2 = sprite->data[2];
    sprite->y2 = sprite->data[3];
    sprite->callback = AnimArmThrustHit_Step;
}

void AnimArmThrustHit_Step(Sprite *sprite)
{
    // A stay of 0 or less ends on the first count.
    if (++sprite->data[0] >= sprite->data[4])
        DestroyAnimSprite(sprite);
}

void AnimRevengeScratch(Sprite *sprite)
{
    if (gBattleAnimArgs[2] == 0)
        InitSpritePosToAnimAttacker(sprite, FALSE);
    else
        InitSpritePosToAnimTarget(sprite, FALSE);
    // The contest test comes first because it overrides the side. An attacker on the player's side
    // keeps the animation the sprite was created with.
    if (IsContest())
        StartSpriteAnim(sprite, 2);
    else if (BattlerOnOpponentSide(gBattleAnimAttacker))
        StartSpriteAnim(sprite, 1);
    // The scratch lives exactly as long as its animation, so a looping sequence here would never
    // be removed.
    sprite->callback = RunStoredCallbackWhenAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void AnimFocusPunchFist(Sprite *sprite)
{
    // Nothing moves until the affine sequence has finished. The counters below rely on starting at
    // 0 in a new sprite.
    if (!SpriteAffineAnimDone(sprite))
        return;
    // The fist then trembles up to 2 pixels either way; at 40 of 256 a frame, one swing takes
    // about six and a half frames. It ends on the 41st.
    sprite->data[1] = (s16)((sprite->data[1] + 40) & 0xFF);
    sprite->x2 = Sin(sprite->data[1], 2);
    if (++sprite->data[0] > 40)
        DestroyAnimSprite(sprite);
}

// --- The uppercut's layer ---

void AnimTask_MoveSkyUppercutBg(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // Setup happens once, on the task's first run, and that run goes on to scroll as well.
    if (task->data[0] == 0)
    {
        ToggleBg3Mode(FALSE);
        task->data[8] = gBattleAnimArgs[0];
        task->data[0]++;
    }
    // Speeds are in 1/256 pixels: 2816 is 11 pixels a frame down the layer and 1280 is 5 across.
    // The sideways part starts only after argument 0 frames.
    task->data[10] += 2816;
    if (task->data[8] > 0)
        task->data[8]--;
    else
        task->data[9] += 1280;
    s16 dx = (s16)(task->data[9] >> 8);
    if (BattlerOnOpponentSide(gBattleAnimTarget))
        gBattle_BG3_X = (u16)(gBattle_BG3_X - dx);
    else
        gBattle_BG3_X = (u16)(gBattle_BG3_X + dx);
    gBattle_BG3_Y = (u16)(gBattle_BG3_Y + (task->data[10] >> 8));
    // Only the fractions carry to the next frame.
    task->data[9] &= 0xFF;
    // Without this the whole pixels already applied would be added again next frame and the
    // scrolling would speed up.
    task->data[10] &= 0xFF;
    // The task has no end of its own; it reads argument 7 each frame and runs until that becomes
    // -1. Then the scroll goes back to 0 and the background mode changed in the setup is switched
    // back.
    if (gBattleAnimArgs[7] == -1)
    {
        gBattle_BG3_X = 0;
        gBattle_BG3_Y = 0;
        ToggleBg3Mode(TRUE);
        DestroyAnimVisualTask(taskId);
    }
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_MoveSkyUppercutBg);
