// The blend-driven glows: the protect wall that fades in, shimmers and fades
// out, the swinging milk bottle, the conversion tiles and their fade tasks,
// and the moon and sparkles with the task that washes the scene pale and back.
#include "battle_anim/battle_anim_glows.h"

#include <cstdlib>

#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "vnt/io_reg.h"

// The protect wall and the milk bottle write this to BLDCNT as they start. The two conversion
// tasks change nothing but the weights in BLDALPHA, so the blend targets must already be set up
// when those tasks run.
#define BLDCNT_ALL_BEHIND_SPRITES 0x3F40

// --- Game data ---

BATTLE_ANIM_GLOWS_ANIMS(EFFECT_ANIM_TABLE)
BATTLE_ANIM_GLOWS_AFFINES(EFFECT_AFFINE_TABLE)

#define DUMMY_ANIMS gDummySpriteAnimTable
#define DUMMY_AFFINES gDummySpriteAffineAnimTable

// A template registered for scripts; tile tag and palette tag are equal.
#define GLOW_TEMPLATE(name, tag, oam, anims, affines, callback)                        \
    const SpriteTemplate name = {tag, tag, &oam, anims, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

GLOW_TEMPLATE(gProtectSpriteTemplate, TAG_PROTECT, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS, DUMMY_AFFINES,
              AnimProtect);
GLOW_TEMPLATE(gMilkBottleSpriteTemplate, 10099, gOamData_AffineNormal_ObjBlend_32x32, DUMMY_ANIMS,
              sMilkBottleAffineAnimTable.seqs, AnimMilkBottle);
GLOW_TEMPLATE(gConversionSpriteTemplate, 10018, gOamData_AffineDouble_ObjBlend_8x8, sConversionAnimTable.seqs,
              sConversionAffineAnimTable.seqs, AnimConversion);
GLOW_TEMPLATE(gConversion2SpriteTemplate, 10018, gOamData_AffineDouble_ObjBlend_8x8, sConversion2AnimTable.seqs,
              sConversionAffineAnimTable.seqs, AnimConversion2);
// AnimTask_MoonlightEndFade_Step finds its sprites by comparing template pointers with this record
// and the sparkle's. A moon made from a copy of the template would not be found and would stay on
// screen.
GLOW_TEMPLATE(gMoonSpriteTemplate, TAG_MOON, gOamData_AffineOff_ObjBlend_64x64, DUMMY_ANIMS, DUMMY_AFFINES, AnimMoon);
GLOW_TEMPLATE(gMoonlightSparkleSpriteTemplate, TAG_MOONLIGHT_SPARKLE, gOamData_AffineOff_ObjNormal_16x16,
              sMoonlightSparkleAnimTable.seqs, DUMMY_AFFINES, AnimMoonlightSparkle);

#undef GLOW_TEMPLATE

// --- Helpers ---

static void SetBlendAlpha(s16 eva, s16 evb)
{
    // The sprite's weight goes in the low byte and the weight of what lies behind it in the high
    // byte: eva 6 and evb 10 give 0x0A06. Callers keep both within 0 to 16, so neither spills into
    // the other byte.
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(evb << 8 | eva));
}

// --- The protect wall ---

void AnimProtect(Sprite *sprite)
{
    // The contest shift is added to the shared argument itself, so it has to come before the y
    // position is worked out from it.
    if (IsContest())
        gBattleAnimArgs[1] += 8;
    sprite->x = (s16)(GetBattlerSpriteCoord2(gBattleAnimAttacker, BATTLER_COORD_X) + gBattleAnimArgs[0]);
    sprite->y = (s16)(GetBattlerSpriteCoord2(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
    u8 priority = GetBattlerSpriteBGPriority(gBattleAnimAttacker);
    // A higher number is drawn further back, so this puts the wall one step behind: 1 becomes 2.
    // The mask keeps the result in the two-bit range, and 3 wraps round to 0.
    if (GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER || IsContest())
        priority = (u8)((priority + 1) & 3);
    sprite->oam.priority = priority;
    // Frames until the fade-out starts. The fade-in runs inside this time and does not add to it.
    sprite->data[0] = gBattleAnimArgs[2];
    // No palette of the wall's tag: no colour rotation.
    u8 slot = IndexOfSpritePaletteTag(TAG_PROTECT);
    // Sprite palettes follow the 16 background palettes of 16 colours, so slot 2 gives (2 + 16) *
    // 16 = 288 as the index of its first colour. The -1 makes RotateWallColours return at once.
    sprite->data[2] = slot != 0xFF ? (s16)((slot + 16) * 16) : -1;
    // data[7] is the weight of the scene behind the wall; the wall gets 16 minus that. Starting at
    // 16 makes the wall wholly transparent at first.
    sprite->data[7] = 16;
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    SetBlendAlpha((s16)(16 - sprite->data[7]), sprite->data[7]);
    sprite->callback = AnimProtect_Step;
}

static void RotateWallColours(s16 base)
{
    if (base < 0)
        return;
    // Colours 1 to 7 move down one place and the first goes to the end, so A B C D E F G becomes B
    // C D E F G A and seven calls restore the order. Colour 0 is left out because it is the
    // transparent one.
    u16 *colours = &gPlttBufferFaded[base];
    u16 first = colours[1];
    for (u32 i = 1; i < 7; i++)
        colours[i] = colours[i + 1];
    colours[7] = first;
}

void AnimProtect_Step(Sprite *sprite)
{
    // data[5] counts in 1/256 pixels. Eight frames add 768, which moves the wall 3 pixels to the
    // left.
    sprite->data[5] += 96;
    sprite->x2 = (s16)-(sprite->data[5] >> 8);
    if (++sprite->data[1] > 1)
    {
        sprite->data[1] = 0;
        RotateWallColours(sprite->data[2]);
    }
    // Every second frame the scene's weight drops by one until it reaches 6, so a full fade-in
    // takes 20 frames and leaves the wall at 10 against 6. The counter in data[6] goes up only
    // when both earlier tests hold, and the fade-out below uses the same counter.
    if (sprite->data[7] > 6 && sprite->data[0] > 0 && ++sprite->data[6] > 1)
    {
        sprite->data[6] = 0;
        sprite->data[7]--;
        SetBlendAlpha((s16)(16 - sprite->data[7]), sprite->data[7]);
    }
    // The hold count falls during the fade-in too. With a count of 10 only five steps are made, so
    // data[7] stands at 11 when the fade-out takes over from there.
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
    }
    else if (++sprite->data[6] > 1)
    {
        sprite->data[6] = 0;
        // A wall that never faded in is already at 16: it ends here.
        if (sprite->data[7] < 16)
            sprite->data[7]++;
        SetBlendAlpha((s16)(16 - sprite->data[7]), sprite->data[7]);
        if (sprite->data[7] >= 16)
        {
            // The callback is only swapped here and does its work on the next call, so the wall is
            // hidden for the frame in between.
            sprite->invisible = TRUE;
            sprite->callback = DestroyAnimSpriteAndDisableBlend;
        }
    }
}

// --- The milk bottle ---

void AnimMilkBottle(Sprite *sprite)
{
    sprite->x = CentreX(gBattleAnimTarget);
    sprite->y = (s16)(CentreY(gBattleAnimTarget) - 24);
    for (u32 i = 0; i < 5; i++)
        sprite->data[i] = 0;
    // data[6] is the bottle's own weight and data[7] that of the scene. At 0 and 16 the bottle
    // starts out unseen.
    sprite->data[6] = 0;
    sprite->data[7] = 16;
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_ALL_BEHIND_SPRITES);
    SetBlendAlpha(sprite->data[6], sprite->data[7]);
    sprite->callback = AnimMilkBottle_Step1;
}

// data[0] holds the state: fade in, wait, swing while sinking and fading out, hide, then clear the
// blend and end. data[1] is reused as a counter by the first three states, so each of them must
// leave it at 0 for the next.
void AnimMilkBottle_Step1(Sprite *sprite)
{
    switch (sprite->data[0])
    {
    case 0:
        // The two weights take turns: even counts raise the bottle's and odd counts lower the
        // scene's. From 0 and 16 it takes 32 calls to reach 16 and 0, and both ends must be
        // reached before the state changes.
        if (sprite->data[1]++ & 1)
        {
            if (sprite->data[7] > 0)
                sprite->data[7]--;
        }
        else if (sprite->data[6] < 16)
        {
            sprite->data[6]++;
        }
        SetBlendAlpha(sprite->data[6], sprite->data[7]);
        if (sprite->data[6] == 16 && sprite->data[7] == 0)
        {
            sprite->data[1] = 0;
            sprite->data[0]++;
        }
        break;
    case 1:
        if (++sprite->data[1] > 8)
        {
            sprite->data[1] = 0;
            // The second affine sequence starts on the call before the swing, so rotation and
            // swing run together.
            StartSpriteAffineAnim(sprite, 1);
            sprite->data[0]++;
        }
        break;
    case 2:
        AnimMilkBottle_Step2(sprite);
        // The bottle sinks one pixel on every third call, on top of the swing kept in x2 and y2.
        if (++sprite->data[1] > 2)
        {
            sprite->data[1] = 0;
            sprite->y++;
        }
        // The first 29 calls only swing. The 30th leaves data[2] at 30, which is even, so the
        // bottle's weight falls first; the weights then alternate for 32 calls and the state ends
        // on call 61.
        if (sprite->data[2]++ >= 29)
        {
            if (sprite->data[2] & 1)
            {
                if (sprite->data[7] < 16)
                    sprite->data[7]++;
            }
            else if (sprite->data[6] > 0)
            {
                sprite->data[6]--;
            }
            SetBlendAlpha(sprite->data[6], sprite->data[7]);
            if (sprite->data[6] == 0 && sprite->data[7] == 16)
            {
                sprite->data[1] = 0;
                sprite->data[2] = 0;
                sprite->data[0]++;
            }
        }
        break;
    case 3:
        // Hiding comes one call before the blend registers are cleared. A bottle still visible at
        // that moment would show up solid.
        sprite->invisible = TRUE;
        sprite->data[0]++;
        break;
    case 4:
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimSprite(sprite);
        break;
    }
}

// One swing takes 60 calls. data[4] climbs to 24 in calls 0 to 11, rests, falls to -24 in calls 18
// to 41, rests, and is back at 0 after call 59, so the cycle closes without drift. Changing one of
// the ranges alone would make the bottle wander.
void AnimMilkBottle_Step2(Sprite *sprite)
{
    s16 phase = sprite->data[3];
    if (phase < 12 || (phase >= 48 && phase < 60))
        sprite->data[4] += 2;
    else if (phase >= 18 && phase < 42)
        sprite->data[4] -= 2;
    // At the ends of the swing 24 / 9 gives 2 pixels to either side. The absolute value makes y2
    // dip by 24 / 14 = 1 at both ends, like a pendulum turned over.
    sprite->x2 = (s16)(sprite->data[4] / 9);
    sprite->y2 = (s16)(abs(sprite->data[4]) / 14);
    if (++sprite->data[3] > 59)
        sprite->data[3] = 0;
}

// --- Conversion ---

void AnimConversion(Sprite *sprite)
{
    // This callback stays in place for the tile's whole life, so data[0] makes sure the position
    // is taken from the arguments on the first call only.
    if (sprite->data[0] == 0)
    {
        sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X) + gBattleAnimArgs[0]);
        sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y) + gBattleAnimArgs[1]);
        if (IsContest())
            sprite->y += 10;
        sprite->data[0]++;
    }
    // AnimTask_ConversionAlphaBlend writes -1 here to end the tiles together. The test also runs
    // on a tile's first call, so the argument must not hold -1 when tiles are created.
    if (gBattleAnimArgs[7] == -1)
        DestroyAnimSprite(sprite);
}

// The tiles lose one sixteenth of their weight every fourth call, so the fade takes 64 calls.
// data[2] then steps through two more calls: one raises the signal the tiles wait for, and the
// next ends the task.
void AnimTask_ConversionAlphaBlend(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[2] == 1)
    {
        gBattleAnimArgs[7] = -1;
        task->data[2]++;
    }
    else if (task->data[2] == 2)
    {
        DestroyAnimVisualTask(taskId);
    }
    else if (++task->data[0] == 4)
    {
        task->data[0] = 0;
        task->data[1]++;
        SetBlendAlpha((s16)(16 - task->data[1]), task->data[1]);
        if (task->data[1] == 16)
            task->data[2]++;
    }
}

void AnimConversion2(Sprite *sprite)
{
    InitSpritePosToAnimTarget(sprite, FALSE);
    // The tile stands still on its first picture until the delay in data[0] has run out.
    sprite->animPaused = TRUE;
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->callback = AnimConversion2_Step;
}

void AnimConversion2_Step(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        return;
    }
    // Once the delay is over data[0] gets a new meaning, the 30 frames of the flight to the
    // attacker. The target and the closing callback must be stored before the translation starts,
    // since it begins from these fields.
    sprite->animPaused = FALSE;
    sprite->data[0] = 30;
    sprite->data[2] = CentreX(gBattleAnimAttacker);
    sprite->data[4] = CentreY(gBattleAnimAttacker);
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = StartAnimLinearTranslation;
}

void AnimTask_Conversion2AlphaBlend(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The reverse of the other conversion fade: here the tiles grow from 1 to 16 while the scene
    // fades behind them. No signal is sent, as these tiles end by themselves after their flight.
    if (++task->data[0] == 4)
    {
        task->data[0] = 0;
        task->data[1]++;
        SetBlendAlpha(task->data[1], (s16)(16 - task->data[1]));
        if (task->data[1] == 16)
            DestroyAnimVisualTask(taskId);
    }
}

// --- Moonlight ---

void AnimMoon(Sprite *sprite)
{
    if (IsContest())
    {
        sprite->x = 48;
        sprite->y = 40;
    }
    else
    {
        sprite->x = gBattleAnimArgs[0];
        sprite->y = gBattleAnimArgs[1];
    }
    sprite->oam.shape = OAM_SQUARE;
    sprite->oam.size = 3;
    // data[0] is a stop flag. The end-fade step sets it to 1 and the sprite then destroys itself
    // on its own next callback; the sparkles follow the same rule.
    sprite->data[0] = 0;
    sprite->callback = AnimMoon_Step;
}

void AnimMoon_Step(Sprite *sprite)
{
    if (sprite->data[0] != 0)
        DestroyAnimSprite(sprite);
}

void AnimMoonlightSparkle(Sprite *sprite)
{
    sprite->x = (s16)(CentreX(gBattleAnimAttacker) + gBattleAnimArgs[0]);
    // Unlike x, which is relative to the attacker, y is a plain screen position.
    sprite->y = gBattleAnimArgs[1];
    for (u32 i = 0; i < 4; i++)
        sprite->data[i] = 0;
    sprite->data[4] = 1;
    sprite->callback = AnimMoonlightSparkle_Step;
}

void AnimMoonlightSparkle_Step(Sprite *sprite)
{
    // A sparkle falls one pixel every second call and stops after 120 pixels, or 240 calls. It
    // then hangs there until the stop flag is set.
    if (++sprite->data[1] > 1)
    {
        sprite->data[1] = 0;
        if (sprite->data[2] < 120)
        {
            sprite->y++;
            sprite->data[2]++;
        }
    }
    if (sprite->data[0] != 0)
        DestroyAnimSprite(sprite);
}

// The sprite palettes of a tag as a mask bit, 0 when it is not loaded.
static u32 SpritePaletteBit(u16 tag)
{
    u8 slot = IndexOfSpritePaletteTag(tag);
    // The high half of a fade mask stands for the sprite palettes, so slot 2 gives bit 18. A tag
    // that is not loaded yields 0 and adds nothing when combined with other bits.
    return slot < 16 ? 1u << (16 + slot) : 0;
}

// Battlers, moon and sparkles are washed by the normal palette fade, while the step function
// colours the backgrounds by hand in the same frames. The closing mask leaves out the moon and
// sparkles, which are told to end before that fade begins.
void AnimTask_MoonlightEndFade(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u32 backgrounds = GetBattlePalettesMask(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE);
    u32 battlers = GetBattleCritterSpritePalettesMask(TRUE, TRUE, TRUE, TRUE);
    for (u32 i = 0; i < 16; i++)
        task->data[i] = 0;
    task->data[3] = (s16)(backgrounds & 0xFFFF);
    task->data[7] = 13;
    task->data[8] = 14;
    task->data[9] = 15;
    // The mask of the closing fade: a 32-bit value in two words.
    u32 mask = backgrounds | battlers;
    // A data entry holds 16 bits, so the mask is split here and put together again in the step's
    // third state.
    task->data[14] = (s16)(mask & 0xFFFF);
    task->data[15] = (s16)(mask >> 16);
    BeginNormalPaletteFade(battlers | SpritePaletteBit(TAG_MOON) | SpritePaletteBit(TAG_MOONLIGHT_SPARKLE), 0, 0, 16,
                           MOONLIGHT_WASH_COLOUR);
    task->func = AnimTask_MoonlightEndFade_Step;
    task->func(taskId);
}

static void WashBackgrounds(u16 mask, u16 colour)
{
    for (u32 p = 0; p < 16; p++)
    {
        if (!(mask & (1u << p)))
            continue;
        // Colour 0 of each palette is skipped.
        for (u32 c = 1; c < 16; c++)
            gPlttBufferFaded[p * 16 + c] = colour;
    }
}

void AnimTask_MoonlightEndFade_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->data[0])
    {
    case 0:
    {
        u16 colour;
        if (++task->data[2] <= 15)
        {
            // The three sums count in eighths of a colour level. The first call gives 13 >> 3, 14
            // >> 3 and 15 >> 3, all 1; after 15 calls they give 24, 26 and 28. All stay below 32,
            // so no channel runs into the next one.
            task->data[4] += task->data[7];
            task->data[5] += task->data[8];
            task->data[6] += task->data[9];
            colour = (u16)((task->data[4] >> 3) | ((task->data[5] >> 3) << 5) | ((task->data[6] >> 3) << 10));
        }
        else
        {
            // The 16th call sets the exact wash colour, which the ramp only approaches.
            colour = MOONLIGHT_WASH_COLOUR;
            task->data[0]++;
        }
        WashBackgrounds((u16)task->data[3], colour);
        break;
    }
    case 1:
        if (!gPaletteFade.active)
        {
            for (u32 i = 0; i < MAX_SPRITES; i++)
            {
                Sprite *sprite = &gSprites[i];
                // The flag is all that is set here; each sprite removes itself in its own
                // callback. This waits for the first fade to end, so the sprites go once they have
                // been washed in the scene's colour.
                if (sprite->inUse &&
                    (sprite->template_ == &gMoonSpriteTemplate || sprite->template_ == &gMoonlightSparkleSpriteTemplate))
                    sprite->data[0] = 1;
            }
            task->data[1] = 0;
            task->data[0]++;
        }
        break;
    case 2:
        if (++task->data[1] > 30)
        {
            // Both halves pass through u16 first. Without that, a low half with its top bit set,
            // such as 0x8000, would be sign-extended and select every sprite palette.
            u32 mask = (u16)task->data[14] | ((u32)(u16)task->data[15] << 16);
            // The same colour runs from 16 back to 0, which brings the backgrounds and battlers
            // back.
            BeginNormalPaletteFade(mask, 0, 16, 0, MOONLIGHT_WASH_COLOUR);
            task->data[0]++;
        }
        break;
    case 3:
        if (!gPaletteFade.active)
            DestroyAnimVisualTask(taskId);
        break;
    }
}

// --- Script registrations ---

PC_GAME_FUNC(AnimTask_ConversionAlphaBlend);
PC_GAME_FUNC(AnimTask_Conversion2AlphaBlend);
PC_GAME_FUNC(AnimTask_MoonlightEndFade);
