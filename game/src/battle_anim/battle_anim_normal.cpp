// The common effects of the animation scripts: hit splats, the confusion
// ducks, the circling sparkle, palette blends, colour cycles and flashes,
// inverted and tinted palettes, and shakes of the battle background or of
// the battlers' pictures. The sequences of the ducks, the sparkle and the
// splats come from the game data; the templates are built here over them.
#include "battle_anim/battle_anim_normal.h"

#include <cstdio>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_interface.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/random.h"
#include "system/trig.h"

// Every effect here starts by reading its parameters from the shared gBattleAnimArgs and copying
// what it needs later into the data fields of its own sprite or task, since other effects use the
// same array. The first callback or task function does this setup and then hands over to a step
// function or a stored end callback that runs once per frame until the effect destroys itself.
// Palette effects turn a selector, a sprite tag or battler numbers into a 32-bit mask, with
// background palettes in the low 16 bits and sprite palettes in the high 16. Many of them also
// wait on the one global gPaletteFade, so a fade started elsewhere holds them up too. The shakes
// write directly to the background scroll or to the global sprite offset and put a resting value
// back at the end.
#define NO_PICTURE 0xFF
#define NO_PALETTE 0xFF

// Bits 0 to 6 of the selector become the seven flags in order, so selector 5 (binary 101) sets the
// first and the third. Higher bits are ignored.
u32 UnpackSelectedBattlePalettes(s16 selector)
{
    return GetBattlePalettesMask(selector & 1, (selector >> 1) & 1, (selector >> 2) & 1, (selector >> 3) & 1,
                                 (selector >> 4) & 1, (selector >> 5) & 1, (selector >> 6) & 1);
}

// The sprite palette of a tag as a mask; 0 when the tag is not loaded.
static u32 TagPaletteMask(u16 tag)
{
    // The range test also keeps the shift below 32. A tag at index 3 gives 1 << 19, or 0x80000.
    u8 index = IndexOfSpritePaletteTag(tag);
    return index < 16 ? 1u << (16 + index) : 0;
}

// --- Hit splats ---

static void PlaceAtAttackerOrTarget(Sprite *sprite, s16 selector, bool8 respectPicOffsets)
{
    // Only 0 picks the attacker; any other selector means the target.
    if (selector == 0)
        InitSpritePosToAnimAttacker(sprite, respectPicOffsets);
    else
        InitSpritePosToAnimTarget(sprite, respectPicOffsets);
}

// Args 2 choose the battler and args 3 the affine sequence. The splat lives as long as that
// sequence, and DestroyAnimSprite is stored to run when it ends.
void AnimHitSplatBasic(Sprite *sprite)
{
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[3]);
    PlaceAtAttackerOrTarget(sprite, gBattleAnimArgs[2], TRUE);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Starts like AnimHitSplatBasic, but args 4 is kept in data[0] for the timed ending, so the splat
// can outlast its affine animation.
void AnimHitSplatPersistent(Sprite *sprite)
{
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[3]);
    PlaceAtAttackerOrTarget(sprite, gBattleAnimArgs[2], TRUE);
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSpriteAfterTimer);
}

void AnimHitSplatHandleInvert(Sprite *sprite)
{
    // The argument is negated in place and must be changed before AnimHitSplatBasic runs, because
    // the sprite is positioned there. Contests keep the sign as given.
    if (GetBattlerSide(gBattleAnimAttacker) != B_SIDE_PLAYER && !IsContest())
        gBattleAnimArgs[1] = (s16)-gBattleAnimArgs[1];
    AnimHitSplatBasic(sprite);
}

// The argument layout differs from the other splats: args 0 choose the battler and args 1 the
// affine sequence.
void AnimHitSplatRandom(Sprite *sprite)
{
    // -1 asks for a random sequence. The mask gives 0 to 3, matching the four hit splat sequences,
    // and the result is written back so that the line below can use it.
    if (gBattleAnimArgs[1] == -1)
        gBattleAnimArgs[1] = (s16)(Random() & 3);
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[1]);
    PlaceAtAttackerOrTarget(sprite, gBattleAnimArgs[0], FALSE);
    // The scatter is added to any offset already set: -24 to 23 pixels across and -12 to 11 down.
    sprite->x2 = (s16)(sprite->x2 + Random() % 48 - 24);
    sprite->y2 = (s16)(sprite->y2 + Random() % 24 - 12);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

void AnimHitSplatOnCritterEdge(Sprite *sprite)
{
    // The id is checked before it indexes gSprites, as a battler may have no picture.
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (spriteId == NO_PICTURE || spriteId >= MAX_SPRITES)
    {
        // No picture to sit on: the splat ends on its first frame.
        DestroySpriteAndMatrix(sprite);
        return;
    }
    sprite->data[0] = spriteId;
    const Sprite &picture = gSprites[spriteId];
    // The picture's base position and its current offset are summed once, so the splat starts
    // where the picture is drawn at that moment but doesn't follow it afterwards. Args 1 and 2
    // then shift the splat from that point through x2 and y2.
    sprite->x = (s16)(picture.x + picture.x2);
    sprite->y = (s16)(picture.y + picture.y2);
    sprite->x2 = gBattleAnimArgs[1];
    sprite->y2 = gBattleAnimArgs[2];
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[3]);
    sprite->callback = RunStoredCallbackWhenAffineAnimEnds;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
}

// This template has no affine animation to wait for, so the lifetime is a frame count from args 3,
// held in data[0].
void AnimCrossImpact(Sprite *sprite)
{
    PlaceAtAttackerOrTarget(sprite, gBattleAnimArgs[2], TRUE);
    sprite->data[0] = gBattleAnimArgs[3];
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

// Visibility flips on each call. The counter is compared before it is raised, so starting from 0
// the sprite is destroyed on the 14th call, when the old value is 13.
static void AnimFlashingHitSplat_Step(Sprite *sprite)
{
    sprite->invisible ^= 1;
    if (sprite->data[0]++ > 12)
        DestroyAnimSprite(sprite);
}

// The affine sequence plays alongside the flashing, but its end isn't awaited; the counter in
// data[0] alone decides the lifetime.
void AnimFlashingHitSplat(Sprite *sprite)
{
    StartSpriteAffineAnim(sprite, (u8)gBattleAnimArgs[3]);
    PlaceAtAttackerOrTarget(sprite, gBattleAnimArgs[2], TRUE);
    sprite->data[0] = 0;
    sprite->callback = AnimFlashingHitSplat_Step;
}

// --- Ducks and sparkle ---

static void AnimConfusionDuck_Step(Sprite *sprite)
{
    // A full turn is 256 angle steps, traced as a flat ellipse 30 pixels wide and 10 high to each
    // side of the centre. At angle 0 the duck is 30 to the right; at 64 it is 10 below the centre,
    // on the near half.
    sprite->x2 = Cos(sprite->data[0], 30);
    sprite->y2 = Sin(sprite->data[0], 10);
    // Behind the battler on the far half of the circle.
    sprite->oam.priority = sprite->data[0] < 128 ? 1 : 3;
    // The mask keeps the angle in 0 to 255 for either direction: 0 plus a speed of -4 becomes 252.
    sprite->data[0] = (s16)((sprite->data[0] + sprite->data[1]) & 0xFF);
    if (++sprite->data[2] == sprite->data[3])
        DestroyAnimSprite(sprite);
}

// Args 0 and 1 shift the centre, args 2 is the starting angle, args 3 the angle step per frame and
// args 4 the number of frames. Several ducks can share one circle by starting at different angles.
void AnimConfusionDuck(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = (s16)(gBattleAnimArgs[2] & 0xFF);
    // The side of the attacker decides the direction of travel, and the picture sequence is
    // switched along with it: sequence 1 for the player's side, the default one otherwise.
    if (GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER)
    {
        sprite->data[1] = gBattleAnimArgs[3];
        sprite->data[4] = 0;
        StartSpriteAnim(sprite, 1);
    }
    else
    {
        sprite->data[1] = (s16)-gBattleAnimArgs[3];
        sprite->data[4] = 1;
    }
    sprite->data[3] = gBattleAnimArgs[4];
    sprite->callback = AnimConfusionDuck_Step;
    // Running the step at once puts the duck on its ellipse in the starting frame instead of
    // showing it at the centre first.
    sprite->callback(sprite);
}

void AnimCirclingSparkle(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    // These fields are the inputs of TranslateSpriteInGrowingCircle, and the end callback is
    // stored too before the direct call below, so that the first movement already finds everything
    // in place.
    sprite->data[0] = 0;
    sprite->data[1] = 40;
    sprite->data[2] = 8;
    sprite->data[3] = 10;
    sprite->data[4] = 112;
    sprite->data[5] = 0;
    sprite->callback = TranslateSpriteInGrowingCircle;
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback(sprite);
}

// --- Palette sprites ---

static void AnimSimplePaletteBlend_Step(Sprite *sprite)
{
    // The sprite exists only to keep the effect alive until the fade is over.
    if (!gPaletteFade.active)
        DestroyAnimSprite(sprite);
}

// Args 0 is the palette selector, args 1 the fade delay, args 2 and 3 the starting and final blend
// strength, and args 4 the colour.
void AnimSimplePaletteBlend(Sprite *sprite)
{
    u32 mask = UnpackSelectedBattlePalettes(gBattleAnimArgs[0]);
    BeginNormalPaletteFade(mask, (s8)gBattleAnimArgs[1], (u8)gBattleAnimArgs[2], (u8)gBattleAnimArgs[3],
                           (u16)gBattleAnimArgs[4]);
    sprite->invisible = TRUE;
    sprite->callback = AnimSimplePaletteBlend_Step;
}

static void AnimComplexPaletteBlend_Step2(Sprite *sprite)
{
    // A blend of strength 0 shows the plain colours again. The selector comes from data[7], as the
    // shared arguments may have changed since the start.
    if (gPaletteFade.active)
        return;
    BlendPalettes(UnpackSelectedBattlePalettes(sprite->data[7]), 0, 0);
    DestroyAnimSprite(sprite);
}

// After each pause the step swaps between two colour and strength pairs. The low byte of data[1]
// is the pause length, while its bit 0x100 says which pair comes next: set for data[3] and
// data[4], clear for data[5] and data[6].
static void AnimComplexPaletteBlend_Step1(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    if (gPaletteFade.active)
        return;
    // The count is tested after the pause, so the last colour stays on screen as long as the
    // others before it is cleared.
    if (sprite->data[2] == 0)
    {
        sprite->callback = AnimComplexPaletteBlend_Step2;
        return;
    }
    u32 mask = UnpackSelectedBattlePalettes(sprite->data[7]);
    if (sprite->data[1] & 0x100)
        BlendPalettes(mask, (u8)sprite->data[4], (u16)sprite->data[3]);
    else
        BlendPalettes(mask, (u8)sprite->data[6], (u16)sprite->data[5]);
    sprite->data[1] ^= 0x100;
    // Only the low byte is reloaded; otherwise the toggle bit would add 256 frames to every second
    // pause.
    sprite->data[0] = (s16)(sprite->data[1] & 0xFF);
    sprite->data[2]--;
}

// The first pair is applied right here and isn't counted in args 2. With args 1 = 4 and args 2 = 3
// the colours run first, second, first, second, one change every five frames, and are then
// cleared.
void AnimComplexPaletteBlend(Sprite *sprite)
{
    sprite->data[0] = sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[2];
    for (u8 i = 3; i <= 6; i++)
        sprite->data[i] = gBattleAnimArgs[i];
    sprite->data[7] = gBattleAnimArgs[0];
    BlendPalettes(UnpackSelectedBattlePalettes(gBattleAnimArgs[0]), (u8)gBattleAnimArgs[4], (u16)gBattleAnimArgs[3]);
    sprite->invisible = TRUE;
    sprite->callback = AnimComplexPaletteBlend_Step1;
}

// --- Colour cycles ---

// The mask of a colour cycle task, split over data[13] (high half) and
// data[14] (low half) as the exclude variant keeps it.
static void SetCycleMask(Task *task, u32 mask)
{
    task->data[13] = (s16)(mask >> 16);
    task->data[14] = (s16)(mask & 0xFFFF);
}

static u32 CycleMask(const Task *task)
{
    // The casts to u16 stop sign extension. A low half of 0x8002 is negative as s16, and widened
    // directly it would set all of the upper 16 bits of the mask.
    return ((u32)(u16)task->data[13] << 16) | (u16)task->data[14];
}

// Starts one fade and does the bookkeeping for the next: data[2] holds the fades still to come,
// and data[8] flips the direction. The caller must make sure that no other fade is running.
static void BlendColorCycle(u8 taskId, u8 startCoeff, u8 endCoeff)
{
    Task *task = &gTasks[taskId];
    BeginNormalPaletteFade(CycleMask(task), (s8)task->data[1], startCoeff, endCoeff, (u16)task->data[5]);
    task->data[2]--;
    task->data[8] ^= 1;
}

static void AnimTask_BlendColorCycleLoop(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (gPaletteFade.active)
        return;
    // This point is reached only once the previous fade has finished, so the task doesn't end in
    // the middle of one.
    if (task->data[2] <= 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    u8 from, to;
    // Direction 0 goes from the strength in data[3] to that in data[4], direction 1 back again, so
    // each fade begins where the previous one stopped.
    if (task->data[8] == 0)
    {
        from = (u8)task->data[3];
        to = (u8)task->data[4];
    }
    else
    {
        from = (u8)task->data[4];
        to = (u8)task->data[3];
    }
    if (task->data[2] == 1)
        to = 0;   // the last fade ends at no blend
    BlendColorCycle(taskId, from, to);
}

// Shared start of the three colour cycles, which differ only in how they build the mask. The
// opening fade climbs from 0 rather than from args 3. With args 2 = 4, args 3 = 2 and args 4 = 10
// the strengths run 0 to 10, 10 to 2, 2 to 10 and 10 to 0.
static void StartColorCycle(u8 taskId, u32 mask)
{
    Task *task = &gTasks[taskId];
    // data[0] is copied along with the rest, but its meaning depends on the caller (selector, flag
    // or tag), so the loop relies on the stored mask instead.
    for (u8 i = 0; i <= 5; i++)
        task->data[i] = gBattleAnimArgs[i];
    task->data[8] = 0;
    SetCycleMask(task, mask);
    BlendColorCycle(taskId, 0, (u8)gBattleAnimArgs[4]);
    task->func = AnimTask_BlendColorCycleLoop;
}

void AnimTask_BlendColorCycle(u8 taskId)
{
    StartColorCycle(taskId, UnpackSelectedBattlePalettes(gBattleAnimArgs[0]));
}

void AnimTask_BlendColorCycleExclude(u8 taskId)
{
    // Collects the sprite palettes of the battlers that are neither attacker nor target. With four
    // battlers, attacker 0 and target 1, bits 18 and 19 are set, giving 0xC0000.
    u32 mask = 0;
    u8 count = gBattlersCount < MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
    for (u8 battler = 0; battler < count; battler++)
        if (battler != gBattleAnimAttacker && battler != gBattleAnimTarget)
            mask |= 1u << (16 + battler);
    // Adds background palettes 1 to 3, which turns the example above into 0xC000E.
    if (gBattleAnimArgs[0] == 1)
        mask |= 0xE;
    StartColorCycle(taskId, mask);
}

void AnimTask_BlendColorCycleByTag(u8 taskId)
{
    u32 mask = TagPaletteMask((u16)gBattleAnimArgs[0]);
    // With the tag not loaded there is nothing to blend, and the task must still be destroyed here
    // because no step function has been set to do it.
    if (mask == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    StartColorCycle(taskId, mask);
}

// --- Flashes ---

static void AnimTask_FlashAnimTagWithColor_Step2(u8 taskId)
{
    // A fade from 0 to 0 takes the last flash colour off the palette. It is started only after the
    // running fade is done, and the task doesn't wait for it.
    Task *task = &gTasks[taskId];
    if (gPaletteFade.active)
        return;
    BeginNormalPaletteFade(CycleMask(task), 0, 0, 0, 0);
    DestroyAnimVisualTask(taskId);
}

// Works like the steps of AnimComplexPaletteBlend, with the pause in the low byte of data[1] and
// the choice of pair in bit 0x100, but it goes through the fade system and uses the mask kept in
// data[13] and data[14].
static void AnimTask_FlashAnimTagWithColor_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] > 0)
    {
        task->data[0]--;
        return;
    }
    if (gPaletteFade.active)
        return;
    if (task->data[2] == 0)
    {
        task->func = AnimTask_FlashAnimTagWithColor_Step2;
        return;
    }
    u8 coeff;
    u16 colour;
    if (task->data[1] & 0x100)
    {
        coeff = (u8)task->data[4];
        colour = (u16)task->data[3];
    }
    else
    {
        coeff = (u8)task->data[6];
        colour = (u16)task->data[5];
    }
    // Equal start and end strengths make the colour appear at full strength at once instead of
    // ramping up.
    BeginNormalPaletteFade(CycleMask(task), 0, coeff, coeff, colour);
    task->data[1] ^= 0x100;
    task->data[0] = (s16)(task->data[1] & 0xFF);
    task->data[2]--;
}

// The first colour, from args 3 and 4, is shown immediately; args 2 counts the changes that
// follow, starting with the pair in args 5 and 6. The tag is turned into a mask once, so later
// steps don't look it up again.
void AnimTask_FlashAnimTagWithColor(u8 taskId)
{
    u32 mask = TagPaletteMask((u16)gBattleAnimArgs[0]);
    if (mask == 0)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = task->data[1] = gBattleAnimArgs[1];
    for (u8 i = 2; i <= 6; i++)
        task->data[i] = gBattleAnimArgs[i];
    task->data[7] = gBattleAnimArgs[0];
    SetCycleMask(task, mask);
    BeginNormalPaletteFade(mask, 0, (u8)gBattleAnimArgs[4], (u8)gBattleAnimArgs[4], (u16)gBattleAnimArgs[3]);
    task->func = AnimTask_FlashAnimTagWithColor_Step1;
}

// --- Inverted and tinted palettes ---

void AnimTask_InvertScreenColor(u8 taskId)
{
    // Bit 0x100 of args 0, 1 and 2 selects the background, the attacker and the target in turn.
    // The whole effect is done in one call, and the modulo keeps the shifts within the battlers'
    // sprite palettes.
    u32 mask = 0;
    if (gBattleAnimArgs[0] & 0x100)
        mask |= GetBattlePalettesMask(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
    if (gBattleAnimArgs[1] & 0x100)
        mask |= 1u << (16 + gBattleAnimAttacker % MAX_BATTLERS_COUNT);
    if (gBattleAnimArgs[2] & 0x100)
        mask |= 1u << (16 + gBattleAnimTarget % MAX_BATTLERS_COUNT);
    InvertPlttBuffer(mask);
    DestroyAnimVisualTask(taskId);
}

// The attacker's healthbox palette as a mask; 0 when it has none loaded.
static u32 AttackerHealthboxPaletteMask(void)
{
    // The healthbox is checked for a valid id, for being in use and for having a template before
    // its palette tag is read. A result of 0 just adds nothing to the caller's mask.
    u8 box = gHealthboxSpriteIds[gBattleAnimAttacker % MAX_BATTLERS_COUNT];
    if (box >= MAX_SPRITES || !gSprites[box].inUse || gSprites[box].template_ == nullptr)
        return 0;
    return TagPaletteMask(gSprites[box].template_->paletteTag);
}

// The mask is rebuilt on each frame from the flags in data[2] to data[4], so it follows the
// current attacker, target and healthbox palette.
static void AnimTask_TintPalettes_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0]++;
    u32 mask = 0;
    // data[2] carries two separate flags: 0x100 takes all 16 background palettes, and bit 0 takes
    // the attacker's healthbox.
    if (task->data[2] & 0x100)
        mask |= 0xFFFF;
    if (task->data[2] & 1)
        mask |= AttackerHealthboxPaletteMask();
    if (task->data[3] & 0x100)
        mask |= 1u << (16 + gBattleAnimAttacker % MAX_BATTLERS_COUNT);
    if (task->data[4] & 0x100)
        mask |= 1u << (16 + gBattleAnimTarget % MAX_BATTLERS_COUNT);
    TintPlttBuffer(mask, (s8)task->data[5], (s8)task->data[6], (s8)task->data[7]);
    // data[0] was raised on entry, so the frame numbered args 3 is the last one, and there the
    // tint is undone over the same mask.
    if (task->data[0] == task->data[1])
    {
        UnfadePlttBuffer(mask);
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_TintPalettes(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = gBattleAnimArgs[3];
    task->data[2] = gBattleAnimArgs[0];
    task->data[3] = gBattleAnimArgs[1];
    task->data[4] = gBattleAnimArgs[2];
    task->data[5] = gBattleAnimArgs[4];
    task->data[6] = gBattleAnimArgs[5];
    task->data[7] = gBattleAnimArgs[6];
    task->func = AnimTask_TintPalettes_Step;
    // The first tint is applied in the starting frame, which counts as frame 1 of the duration.
    AnimTask_TintPalettes_Step(taskId);
}

// --- Shakes of the background and the pictures ---

enum
{
    // These values are compared with args 3 of the shake, so their order is part of what the
    // animation scripts pass in.
    SHAKE_BG_X,
    SHAKE_BG_Y,
    SHAKE_SPRITES_X,
    SHAKE_SPRITES_Y,
};

// The shaken value, through the address kept in data[6..7].
static u16 *ShakenValue(Sprite *sprite)
{
    // The address is held as a 32-bit word across two s16 fields, so a shaking sprite can't use
    // data[6] or data[7] for anything else. Callers must be ready for a null result.
    return static_cast<u16 *>(PcWritableAt(PcGetWords32(&sprite->data[6]), sizeof(u16)));
}

static void SetPicturesFollowOffset(u8 battler, bool8 enabled)
{
    // A battler without a valid picture is skipped, so callers needn't check for one.
    if (battler >= MAX_BATTLERS_COUNT || gBattlerSpriteIds[battler] >= MAX_SPRITES)
        return;
    gSprites[gBattlerSpriteIds[battler]].coordOffsetEnabled = enabled;
}

static void AnimShakeCritterOrBattleTerrain_UpdateCoordOffsetEnabled(Sprite *sprite)
{
    // Both pictures are released first, so that no earlier setting survives on the one not chosen.
    // Args 4 then picks the attacker for 0, both for 2 and the target for any other value. It is
    // read straight from the shared array, so this must run during the setup of the shake.
    SetPicturesFollowOffset(gBattleAnimAttacker, FALSE);
    SetPicturesFollowOffset(gBattleAnimTarget, FALSE);
    if (gBattleAnimArgs[4] == 0)
    {
        SetPicturesFollowOffset(gBattleAnimAttacker, TRUE);
    }
    else if (gBattleAnimArgs[4] == 2)
    {
        SetPicturesFollowOffset(gBattleAnimAttacker, TRUE);
        SetPicturesFollowOffset(gBattleAnimTarget, TRUE);
    }
    else
    {
        SetPicturesFollowOffset(gBattleAnimTarget, TRUE);
    }
    (void)sprite;
}

// data[3] counts the remaining frames and data[1] the pause until the next move, reloaded from
// data[2]. Each move adds data[0] and then reverses it, so the value swings between its start and
// one displaced position. With args 0 = 3 and no pause, a start of 10 gives 7, 10, 7, 10.
static void AnimShakeCritterOrBattleTerrain_Step(Sprite *sprite)
{
    u16 *value = ShakenValue(sprite);
    if (sprite->data[3] > 0)
    {
        sprite->data[3]--;
        if (sprite->data[1] > 0)
        {
            sprite->data[1]--;
        }
        else
        {
            sprite->data[1] = sprite->data[2];
            // Unsigned addition wraps, so a negative step works as a subtraction: adding -3 to 10
            // gives 7.
            if (value != nullptr)
                *value = (u16)(*value + sprite->data[0]);
            sprite->data[0] = (s16)-sprite->data[0];
        }
        return;
    }
    // The saved start value is written back, because an odd number of moves would leave the value
    // displaced.
    if (value != nullptr)
        *value = (u16)sprite->data[4];
    // All battlers are released rather than only the chosen ones, so the cleanup doesn't depend on
    // arguments or an attacker and target that may have changed meanwhile.
    if (sprite->data[5] == SHAKE_SPRITES_X || sprite->data[5] == SHAKE_SPRITES_Y)
    {
        u8 count = gBattlersCount < MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
        for (u8 battler = 0; battler < count; battler++)
            SetPicturesFollowOffset(battler, FALSE);
    }
    DestroyAnimSprite(sprite);
}

void AnimShakeCritterOrBattleTerrain(Sprite *sprite)
{
    sprite->invisible = TRUE;
    // The first move goes against the sign of args 0, as the step is stored negated.
    sprite->data[0] = (s16)-gBattleAnimArgs[0];
    sprite->data[1] = gBattleAnimArgs[1];
    sprite->data[2] = gBattleAnimArgs[1];
    sprite->data[3] = gBattleAnimArgs[2];
    u16 *value;
    switch (gBattleAnimArgs[3])
    {
    case SHAKE_BG_X:
        value = &gBattle_BG3_X;
        break;
    case SHAKE_BG_Y:
        value = &gBattle_BG3_Y;
        break;
    case SHAKE_SPRITES_X:
        value = reinterpret_cast<u16 *>(&gSpriteCoordOffsetX);
        break;
    // Any value without a case of its own shakes the vertical sprite offset, but the pictures are
    // made to follow only for the two named sprite modes below.
    default:
        value = reinterpret_cast<u16 *>(&gSpriteCoordOffsetY);
        break;
    }
    PcSetWords32(&sprite->data[6], PcAddrOf(value));
    // The start value must be saved before the first step moves it.
    sprite->data[4] = (s16)*value;
    sprite->data[5] = gBattleAnimArgs[3];
    if (sprite->data[5] == SHAKE_SPRITES_X || sprite->data[5] == SHAKE_SPRITES_Y)
        AnimShakeCritterOrBattleTerrain_UpdateCoordOffsetEnabled(sprite);
    sprite->callback = AnimShakeCritterOrBattleTerrain_Step;
}

static void AnimTask_ShakeBattleTerrain_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[3] > 0)
    {
        task->data[3]--;
        return;
    }
    // X jumps between plus and minus data[0], while Y alternates between minus data[1] and 0. With
    // 2 and 1 as arguments the positions run (2, 1), (-2, -1), (2, 0), (-2, -1).
    gBattle_BG3_X = gBattle_BG3_X == (u16)task->data[0] ? (u16)-task->data[0] : (u16)task->data[0];
    gBattle_BG3_Y = gBattle_BG3_Y == (u16)-task->data[1] ? 0 : (u16)-task->data[1];
    task->data[3] = task->data[8];
    // The last move is overwritten with 0 in the same call, so it isn't seen. The scroll ends at
    // 0, not at an earlier value, which suits a background that rests there. Args 2 must be at
    // least 1, as the count is lowered before the test.
    if (--task->data[2] == 0)
    {
        gBattle_BG3_X = 0;
        gBattle_BG3_Y = 0;
        DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_ShakeBattleTerrain(u8 taskId)
{
    Task *task = &gTasks[taskId];
    for (u8 i = 0; i <= 3; i++)
        task->data[i] = gBattleAnimArgs[i];
    // Args 3 is kept twice: data[3] is counted down, and data[8] refills it after each move.
    task->data[8] = gBattleAnimArgs[3];
    gBattle_BG3_X = (u16)gBattleAnimArgs[0];
    gBattle_BG3_Y = (u16)gBattleAnimArgs[1];
    task->func = AnimTask_ShakeBattleTerrain_Step;
    AnimTask_ShakeBattleTerrain_Step(taskId);
}

// --- Game data and templates ---

PC_ASSET_DATA(AnimCmd, sAnims_ConfusionDuckCmds, 2 * NORMAL_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(AnimCmd, sAnims_CirclingSparkleCmds, NORMAL_ANIM_CMD_CAPACITY);
// All the affine sequences lie in one array at a fixed stride of NORMAL_ANIM_CMD_CAPACITY
// commands; SPLAT_AFFINE(2) therefore starts at twice that index.
PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_HitSplatCmds, HIT_SPLAT_AFFINE_ANIMS *NORMAL_ANIM_CMD_CAPACITY);

// The stride here must match the size given to the asset array, or the second duck sequence would
// start at the wrong command.
#define DUCK_ANIM(n) AnimSeq(&sAnims_ConfusionDuckCmds[(n)*NORMAL_ANIM_CMD_CAPACITY], NORMAL_ANIM_CMD_CAPACITY)
#define SPLAT_AFFINE(n) \
    AffineAnimSeq(&sAffineAnims_HitSplatCmds[(n)*NORMAL_ANIM_CMD_CAPACITY], NORMAL_ANIM_CMD_CAPACITY)

static const AnimSeq sAnims_ConfusionDuck[2] = {DUCK_ANIM(0), DUCK_ANIM(1)};
static const AnimSeq sAnims_CirclingSparkle[1] = {AnimSeq(sAnims_CirclingSparkleCmds, NORMAL_ANIM_CMD_CAPACITY)};
// The position in this table is the number that scripts pass as the affine argument of a splat.
static const AffineAnimSeq sAffineAnims_HitSplat[HIT_SPLAT_AFFINE_ANIMS] = {SPLAT_AFFINE(0), SPLAT_AFFINE(1),
                                                                            SPLAT_AFFINE(2), SPLAT_AFFINE(3)};

// One tag serves as both the sheet tag and the palette tag, so the two must be loaded under the
// same number.
#define TAGGED_TEMPLATE(tag, oam, anims, affine, callback_) \
    {                                                       \
        tag, tag, &(oam), anims, nullptr, affine, callback_ \
    }
// Invisible: no sheet, no palette.
#define INVISIBLE_TEMPLATE(callback_)                                                                    \
    {                                                                                                    \
        0, SPRITE_TAG_NONE, &gDummyOamData[0], gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, \
            callback_                                                                                    \
    }

const SpriteTemplate gConfusionDuckSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_CONFUSION_DUCK, gOamData_AffineOff_ObjNormal_16x16, sAnims_ConfusionDuck,
                    gDummySpriteAffineAnimTable, AnimConfusionDuck);
const SpriteTemplate gSimplePaletteBlendSpriteTemplate = INVISIBLE_TEMPLATE(AnimSimplePaletteBlend);
const SpriteTemplate gComplexPaletteBlendSpriteTemplate = INVISIBLE_TEMPLATE(AnimComplexPaletteBlend);
const SpriteTemplate sCirclingSparkleSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_SPARKLE_4, gOamData_AffineOff_ObjNormal_32x32, sAnims_CirclingSparkle,
                    gDummySpriteAffineAnimTable, AnimCirclingSparkle);
const SpriteTemplate gShakeCritterOrTerrainSpriteTemplate = INVISIBLE_TEMPLATE(AnimShakeCritterOrBattleTerrain);
const SpriteTemplate gBasicHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_IMPACT, gOamData_AffineNormal_ObjBlend_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimHitSplatBasic);
const SpriteTemplate gHandleInvertHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_IMPACT, gOamData_AffineNormal_ObjBlend_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimHitSplatHandleInvert);
// Shares its behaviour and affine sequences with the basic splat; only the tag of the graphics
// differs.
const SpriteTemplate gWaterHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_WATER_IMPACT, gOamData_AffineNormal_ObjBlend_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimHitSplatBasic);
const SpriteTemplate gRandomPosHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_IMPACT, gOamData_AffineNormal_ObjBlend_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimHitSplatRandom);
const SpriteTemplate gCritterEdgeHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_IMPACT, gOamData_AffineNormal_ObjBlend_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimHitSplatOnCritterEdge);
// Uses an OAM entry without affine mode, which is why AnimCrossImpact starts no affine sequence
// and works by duration.
const SpriteTemplate gCrossImpactSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_CROSS_IMPACT, gOamData_AffineOff_ObjBlend_32x32, gDummySpriteAnimTable,
                    gDummySpriteAffineAnimTable, AnimCrossImpact);
// Unlike the other splats this one uses a normal rather than a blended object, and gets its
// flicker from toggling visibility.
const SpriteTemplate gFlashingHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_IMPACT, gOamData_AffineNormal_ObjNormal_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimFlashingHitSplat);
const SpriteTemplate gPersistHitSplatSpriteTemplate =
    TAGGED_TEMPLATE(ANIM_TAG_IMPACT, gOamData_AffineNormal_ObjBlend_32x32, gDummySpriteAnimTable,
                    sAffineAnims_HitSplat, AnimHitSplatPersistent);

PC_GAME_RECORD(gConfusionDuckSpriteTemplate);
PC_GAME_RECORD(gSimplePaletteBlendSpriteTemplate);
PC_GAME_RECORD(gComplexPaletteBlendSpriteTemplate);
PC_GAME_RECORD(sCirclingSparkleSpriteTemplate);
PC_GAME_RECORD(gShakeCritterOrTerrainSpriteTemplate);
PC_GAME_RECORD(gBasicHitSplatSpriteTemplate);
PC_GAME_RECORD(gHandleInvertHitSplatSpriteTemplate);
PC_GAME_RECORD(gWaterHitSplatSpriteTemplate);
PC_GAME_RECORD(gRandomPosHitSplatSpriteTemplate);
PC_GAME_RECORD(gCritterEdgeHitSplatSpriteTemplate);
PC_GAME_RECORD(gCrossImpactSpriteTemplate);
PC_GAME_RECORD(gFlashingHitSplatSpriteTemplate);
PC_GAME_RECORD(gPersistHitSplatSpriteTemplate);

// Tasks have no template to carry their function, so they are listed by name; the sprite callbacks
// are reached through the templates above.
PC_GAME_FUNC(AnimTask_BlendColorCycle);
PC_GAME_FUNC(AnimTask_BlendColorCycleExclude);
PC_GAME_FUNC(AnimTask_BlendColorCycleByTag);
PC_GAME_FUNC(AnimTask_FlashAnimTagWithColor);
PC_GAME_FUNC(AnimTask_InvertScreenColor);
PC_GAME_FUNC(AnimTask_TintPalettes);
PC_GAME_FUNC(AnimTask_ShakeBattleTerrain);
