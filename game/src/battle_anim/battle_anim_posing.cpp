// Battler posing: tasks and sprites that move, tilt, bow, shrink or copy a
// battler's own picture (the skull bash, the bow and tip, the shrinking copy,
// the double team) and hide or show its healthbox.
#include "battle_anim/battle_anim_posing.h"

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


#define DOUBLE_TEAM_PAL_TAG 10097
#define DISPCNT_BG1_ON 0x0200
#define DISPCNT_BG2_ON 0x0400

// A single tag word that SetPosingTemplateTags copies into the template, so it has to hold its
// value before that function runs.
PC_ASSET_DATA(u16, gBowCritterTag, 1);

// Not const, because both tags stay 0 until SetPosingTemplateTags fills them in. A sprite created
// from it before then would carry tag 0.
SpriteTemplate gBowCritterSpriteTemplate = {
    0, 0, &gDummyOamData[0], gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, AnimBowCritter};
PC_GAME_RECORD(gBowCritterSpriteTemplate);

// Call this before the first sprite is created from the template. Tiles and palette share the one
// tag.
void SetPosingTemplateTags(void)
{
    gBowCritterSpriteTemplate.tileTag = gBowCritterTag[0];
    gBowCritterSpriteTemplate.paletteTag = gBowCritterTag[0];
}
// Dummy graphics are enough here, since AnimTipCritter hides this sprite and uses it just to drive
// the attacker's picture.
EFFECT_TEMPLATE(sTipCritterSpriteTemplate, 0, gDummyOamData[0], gDummySpriteAnimTable, gDummySpriteAffineAnimTable,
                AnimTipCritter);

static bool8 OnPlayerSide(u8 battler)
{
    return !BattlerOnOpponentSide(battler);
}

// Scale 256 is 1.0, so the picture turns without changing size. A negative angle wraps in the cast
// to the same direction: -1536 becomes 64000 of 65536. The y offset call is given no angle, so it
// has to follow the call that sets one.
static void TiltPicture(u8 spriteId, s16 rotation)
{
    SetSpriteRotScale(spriteId, 256, 256, (u16)rotation);
    SetBattlerSpriteYOffsetFromRotation(spriteId);
}

// Mode 0 in args 0 pulls the picture back, tilts it and lunges; mode 1 takes the tilt off again.
// Both share one layout: data 0 sprite id, data 1 side, data 2 phase, data 3 frames left, data 4
// current value, data 5 change per frame. Mode 0 ends with the picture still tilted, so mode 1 has
// to follow it.
void AnimTask_SkullBashPosition(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->data[0] = gBattlerSpriteIds[gBattleAnimAttacker];
    task->data[1] = GetBattlerSide(gBattleAnimAttacker);
    task->data[2] = 0;
    // A battler without a picture has nothing to move.
    if ((u8)task->data[0] >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    bool8 player = task->data[1] == B_SIDE_PLAYER;
    switch (gBattleAnimArgs[0])
    {
    case 0:
        task->data[3] = 8;
        task->data[4] = 0;
        task->data[5] = player ? -3 : 3;
        task->func = AnimTask_SkullBashPositionSet;
        break;
    case 1:
        task->data[3] = 8;
        // The tilt that mode 0 leaves behind: 8 frames of 192 make 1536. Changing the count or the
        // step in one mode means changing the other too.
        task->data[4] = player ? -1536 : 1536;
        task->data[5] = player ? -192 : 192;
        task->func = AnimTask_SkullBashPositionReset;
        break;
    default:
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Phases: slide back, tilt, shake, hold, lunge. When data 3 reaches 0, a phase spends one more
// frame loading the counters of the next, so those frames add to the total length.
void AnimTask_SkullBashPositionSet(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[0];
    Sprite *picture = &gSprites[spriteId];
    bool8 player = task->data[1] == B_SIDE_PLAYER;
    switch (task->data[2])
    {
    case 0:
        if (task->data[3] > 0)
        {
            // On the player's side 8 frames of -3 leave x2 at -24, which the lunge later cancels.
            task->data[4] = (s16)(task->data[4] + task->data[5]);
            picture->x2 = task->data[4];
            task->data[3]--;
            break;
        }
        task->data[3] = 8;
        task->data[4] = 0;
        task->data[5] = player ? -192 : 192;
        // Has to happen before the tilt phase, whose TiltPicture calls set the rotation.
        PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
        task->data[2]++;
        break;
    case 1:
        if (task->data[3] > 0)
        {
            task->data[4] = (s16)(task->data[4] + task->data[5]);
            TiltPicture(spriteId, task->data[4]);
            task->data[3]--;
            break;
        }
        task->data[3] = 8;
        // The resting offset, kept so that the shake swings around it and can return to it
        // exactly.
        task->data[4] = picture->x2;
        task->data[5] = player ? 2 : -2;
        task->data[6] = 1;
        task->data[2]++;
        break;
    case 2:
        if (task->data[3] > 0)
        {
            // Data 6 inserts an idle frame before each swing, so the 8 swings take 16 frames.
            if (task->data[6] > 0)
            {
                task->data[6]--;
                break;
            }
            // The parity of the countdown picks the side. For the player, with a rest of -24 and a
            // step of 2, count 8 gives -26 and count 7 gives -22.
            picture->x2 = (s16)((task->data[3] & 1) ? task->data[4] + task->data[5] : task->data[4] - task->data[5]);
            task->data[6] = 1;
            task->data[3]--;
            break;
        }
        picture->x2 = task->data[4];
        task->data[3] = 12;
        task->data[2]++;
        break;
    case 3:
        if (task->data[3] > 0)
        {
            task->data[3]--;
            break;
        }
        task->data[3] = 3;
        task->data[4] = picture->x2;
        // Three frames of 8 make 24, the distance of the first slide, so x2 ends at 0 again.
        task->data[5] = player ? 8 : -8;
        task->data[2]++;
        break;
    case 4:
        if (task->data[3] > 0)
        {
            task->data[4] = (s16)(task->data[4] + task->data[5]);
            picture->x2 = task->data[4];
            task->data[3]--;
            break;
        }
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Runs the tilt back by subtracting the step: -1536, -1344 and so on, reaching 0 after 8 frames.
// The rotation is released only then, so the picture does not jump upright.
void AnimTask_SkullBashPositionReset(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[0];
    if (task->data[3] > 0)
    {
        task->data[4] = (s16)(task->data[4] - task->data[5]);
        TiltPicture(spriteId, task->data[4]);
        task->data[3]--;
        return;
    }
    ResetSpriteRotScale(spriteId);
    DestroyAnimVisualTask(taskId);
}

// The sprite is an unseen driver for the attacker's picture. Modes 0, 1 and 2 are parts of one
// movement and rely on being run in that order: 0 slides 12 pixels one way and tilts by 3072, 1
// slides the 12 pixels back, 2 removes the tilt. Other values end the sprite without moving
// anything.
void AnimBowCritter(Sprite *sprite)
{
    sprite->data[0] = 0;
    sprite->invisible = TRUE;
    switch (gBattleAnimArgs[0])
    {
    case 0: sprite->callback = AnimBowCritter_Step1; break;
    case 1: sprite->callback = AnimBowCritter_Step2; break;
    case 2: sprite->callback = AnimBowCritter_Step3; break;
    default: sprite->callback = AnimBowCritter_Step4; break;
    }
}

// The attacker's picture; MAX_SPRITES when it has none, and the bow ends.
static bool8 BowPicture(Sprite *sprite)
{
    sprite->data[3] = gBattlerSpriteIds[gBattleAnimAttacker];
    if ((u8)sprite->data[3] < MAX_SPRITES)
        return TRUE;
    // The sprite is already destroyed when FALSE comes back, so callers have to return without
    // touching it.
    DestroyAnimSprite(sprite);
    return FALSE;
}

void AnimBowCritter_Step1(Sprite *sprite)
{
    if (!BowPicture(sprite))
        return;
    // 6 frames of 2 pixels; mode 1 undoes them with 4 frames of 3.
    sprite->data[0] = 6;
    sprite->data[1] = OnPlayerSide(gBattleAnimAttacker) ? -2 : 2;
    sprite->data[2] = 0;
    StoreSpriteCallbackInData6(sprite, AnimBowCritter_Step1_Callback);
    sprite->callback = TranslateSpriteLinearById;
}

// Expects data 0 to have run down to 0 in the slide, and reuses it as its own counter: one call
// prepares the rotation, four calls add 768 each up to 3072, and the next one ends. The tilt is
// left on for mode 2 to remove.
void AnimBowCritter_Step1_Callback(Sprite *sprite)
{
    u8 spriteId = (u8)sprite->data[3];
    if (sprite->data[0] == 0)
    {
        PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_NORMAL);
        sprite->data[4] = OnPlayerSide(gBattleAnimAttacker) ? -768 : 768;
        sprite->data[5] = 0;
        sprite->data[0]++;
    }
    else if (sprite->data[0] <= 4)
    {
        sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
        TiltPicture(spriteId, sprite->data[5]);
        sprite->data[0]++;
    }
    else
    {
        sprite->callback = AnimBowCritter_Step4;
    }
}

void AnimBowCritter_Step2(Sprite *sprite)
{
    if (!BowPicture(sprite))
        return;
    sprite->data[0] = 4;
    sprite->data[1] = OnPlayerSide(gBattleAnimAttacker) ? 3 : -3;
    sprite->data[2] = 0;
    StoreSpriteCallbackInData6(sprite, AnimBowCritter_Step4);
    sprite->callback = TranslateSpriteLinearById;
}

// Waits nine calls, then clears the counter because the callback recognises its first call by data
// 0 being 0.
void AnimBowCritter_Step3(Sprite *sprite)
{
    if (++sprite->data[0] > 8)
    {
        sprite->data[0] = 0;
        sprite->callback = AnimBowCritter_Step3_Callback;
    }
}

void AnimBowCritter_Step3_Callback(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        if (!BowPicture(sprite))
            return;
        bool8 player = OnPlayerSide(gBattleAnimAttacker);
        // Starts from the tilt mode 0 left and removes it in three calls. For the player: -3072,
        // -2048, -1024, 0.
        sprite->data[4] = player ? 1024 : -1024;
        sprite->data[5] = player ? -3072 : 3072;
    }
    u8 spriteId = (u8)sprite->data[3];
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
    TiltPicture(spriteId, sprite->data[5]);
    if (++sprite->data[0] == 3)
    {
        ResetSpriteRotScale(spriteId);
        sprite->callback = AnimBowCritter_Step4;
    }
}

void AnimBowCritter_Step4(Sprite *sprite)
{
    DestroyAnimSprite(sprite);
}

// Tilts the attacker's picture one way and back again, and unlike the bow it cleans up after
// itself within one sprite.
void AnimTipCritter(Sprite *sprite)
{
    sprite->invisible = TRUE;
    if (!BowPicture(sprite))
        return;
    PrepareBattlerSpriteForRotScale((u8)sprite->data[3], OBJ_MODE_NORMAL);
    sprite->data[0] = 0;
    sprite->data[1] = OnPlayerSide(gBattleAnimAttacker) ? -512 : 512;
    sprite->data[2] = 0;
    sprite->callback = AnimTipCritter_Step;
}

// Four calls add the step and four subtract it. The player's tilt goes from 0 to -2048 and back to
// 0, so the reset on the ninth call causes no visible jump.
void AnimTipCritter_Step(Sprite *sprite)
{
    u8 spriteId = (u8)sprite->data[3];
    if (sprite->data[0] < 4)
    {
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
    }
    else if (sprite->data[0] < 8)
    {
        sprite->data[2] = (s16)(sprite->data[2] - sprite->data[1]);
    }
    else
    {
        ResetSpriteRotScale(spriteId);
        DestroyAnimSprite(sprite);
        return;
    }
    TiltPicture(spriteId, sprite->data[2]);
    sprite->data[0]++;
}

// Args 0 is the sideways speed in 8.8 and args 1 the number of frames. A target that has no
// picture or is hidden ends the task at once. Data 11 starts at 256, full size, and data 12 holds
// the sprite id for both steps.
void AnimTask_ShrinkTargetCopy(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = gBattlerSpriteIds[gBattleAnimTarget];
    if (spriteId >= MAX_SPRITES || gSprites[spriteId].invisible)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    PrepareBattlerSpriteForRotScale(spriteId, OBJ_MODE_BLEND);
    task->data[0] = gBattleAnimArgs[0];
    task->data[1] = gBattleAnimArgs[1];
    task->data[11] = 256;
    task->data[12] = spriteId;
    task->func = AnimTask_DuplicateAndShrinkToPos_Step1;
}

void AnimTask_DuplicateAndShrinkToPos_Step1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[12];
    // Summed in 8.8 so that fractions of a pixel are not lost: a speed of 128 moves one pixel
    // every two frames. The result is mirrored for a target on the opponent's side.
    task->data[10] = (s16)(task->data[10] + task->data[0]);
    s16 x2 = (s16)(task->data[10] >> 8);
    gSprites[spriteId].x2 = BattlerOnOpponentSide(gBattleAnimTarget) ? (s16)-x2 : x2;
    // A larger scale value draws a smaller picture. After 16 frames it is 512, which is half size.
    task->data[11] = (s16)(task->data[11] + 16);
    SetSpriteRotScale(spriteId, task->data[11], task->data[11], 0);
    SetBattlerSpriteYOffsetFromYScale(spriteId);
    // A count of 0 or less stops after one frame instead of shrinking on
    // until the scale overflows.
    if (--task->data[1] <= 0)
    {
        // Data 0 held the speed until now; from here it is the phase of the next step, which has
        // to begin at 0.
        task->data[0] = 0;
        task->func = AnimTask_DuplicateAndShrinkToPos_Step2;
    }
}

// Leaves the picture shrunk until the script writes -1 to args 7. It then restores rotation, scale
// and offsets and ends two calls later.
void AnimTask_DuplicateAndShrinkToPos_Step2(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = (u8)task->data[12];
    if (task->data[0] == 0)
    {
        if (gBattleAnimArgs[7] != -1)
            return;
        ResetSpriteRotScale(spriteId);
        gSprites[spriteId].x2 = 0;
        gSprites[spriteId].y2 = 0;
        task->data[0] = 1;
    }
    else if (++task->data[0] > 2)
    {
        DestroyAnimVisualTask(taskId);
    }
}

// Data 1 is the palette slot, data 3 the number of living clones and data 4 the background bit
// switched off for the duration. The clones count themselves out of data 3, and the step function
// ends the task once it is 0, at once if no clone was made.
void AnimTask_DoubleTeam(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker];
    task->data[0] = spriteId;
    u8 slot = AllocSpritePalette(DOUBLE_TEAM_PAL_TAG);
    task->data[1] = slot;
    task->data[3] = 0;
    // Without a palette slot (or a picture) there are no clones to colour.
    if (slot < 16 && spriteId < MAX_SPRITES)
    {
        // Sprite palettes start at entry 0x100, 16 entries apart: slot 3 starts at 304. The copy
        // begins at colour 1, as colour 0 is transparent.
        u16 to = (u16)(0x100 + slot * 16);
        u16 from = (u16)(0x100 + gSprites[spriteId].oam.paletteNum * 16);
        for (u8 i = 1; i < 16; i++)
            gPlttBufferUnfaded[to + i] = gPlttBufferUnfaded[from + i];
        BlendPalette(to, 16, 11, RGB_BLACK);
        for (u8 i = 0; i < 2; i++)
        {
            s16 clone = CloneBattlerSpriteWithBlend(0);
            if (clone < 0)
                break;
            Sprite *copy = &gSprites[clone];
            copy->oam.paletteNum = slot;
            copy->data[0] = 0;
            // Half of the 256-step circle apart, so the two clones swing to opposite sides.
            copy->data[1] = i == 0 ? 0 : 128;
            copy->data[2] = taskId;
            copy->callback = AnimDoubleTeam;
            task->data[3]++;
        }
    }
    task->data[4] = GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker) == 1 ? DISPCNT_BG1_ON : DISPCNT_BG2_ON;
    ClearGpuRegBits(REG_OFFSET_DISPCNT, (u16)task->data[4]);
    task->func = AnimTask_DoubleTeam_Step;
}

// Waits for the last clone to go before freeing the palette, since the clones draw with it until
// then. The same background bit is switched back on.
void AnimTask_DoubleTeam_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[3] != 0)
        return;
    SetGpuRegBits(REG_OFFSET_DISPCNT, (u16)task->data[4]);
    if ((u8)task->data[1] < 16)
        FreeSpritePaletteByTag(DOUBLE_TEAM_PAL_TAG);
    DestroyAnimVisualTask(taskId);
}

// Data 0 advances every second call, so a clone lives 130 calls. The sine entry at data 0 sets
// both width and speed of the swing: an entry of 256 gives a width of 42 pixels and an angle step
// of 19.
void AnimDoubleTeam(Sprite *sprite)
{
    if (++sprite->data[3] > 1)
    {
        sprite->data[3] = 0;
        sprite->data[0]++;
    }
    if (sprite->data[0] > 64)
    {
        u8 taskId = (u8)sprite->data[2];
        // Without this decrement the task would wait forever. It has to precede the destroy call,
        // while the clone is still a live sprite.
        if (taskId < NUM_TASKS)
            gTasks[taskId].data[3]--;
        DestroySpriteWithActiveSheet(sprite);
        return;
    }
    s16 s = gSineTable[sprite->data[0]];
    sprite->data[4] = (s16)(s / 6);
    sprite->data[5] = (s16)(s / 13);
    sprite->data[1] = (s16)((sprite->data[1] + sprite->data[5]) & 0xFF);
    sprite->x2 = Sin(sprite->data[1], sprite->data[4]);
}

// Args 0 set to 1 hides the player's side and args 1 set to 1 the opponent's; both may be set
// together.
void AnimTask_HideBattlersHealthbox(u8 taskId)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        u8 side = GetBattlerSide(battler);
        if ((gBattleAnimArgs[0] == 1 && side == B_SIDE_PLAYER) || (gBattleAnimArgs[1] == 1 && side == B_SIDE_OPPONENT))
            SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
    }
    DestroyAnimVisualTask(taskId);
}

// Ignores the args and shows the healthboxes of both sides, whichever were hidden.
void AnimTask_ShowBattlersHealthbox(u8 taskId)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
        SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
    DestroyAnimVisualTask(taskId);
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_SkullBashPosition);
PC_GAME_FUNC(AnimTask_ShrinkTargetCopy);
PC_GAME_FUNC(AnimTask_DoubleTeam);
PC_GAME_FUNC(AnimTask_HideBattlersHealthbox);
PC_GAME_FUNC(AnimTask_ShowBattlersHealthbox);
