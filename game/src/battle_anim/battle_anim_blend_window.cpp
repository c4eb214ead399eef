// Blend, window and palette effects: sprites that fade through the blend
// weights, spotlights cut out with the object window, the magnifying
// glass's sweep, the recycle symbol, a battler palette cycling through
// colours and background palette rotations that end only when the script
// writes -1 into gBattleAnimArgs[7].
#include "battle_anim/battle_anim_blend_window.h"

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

// Runs sprite and task effects that work through the blend registers, the hardware windows and the
// palette buffers. An entry function sets the registers and starting data, then hands over to a
// step callback that counts frames and changes state in the sprite's or task's data slots. Several
// slots change meaning from one state to the next, so a step relies on the one before it to reset
// them. Blend and window registers are global, so effects that overlap in time share them, and the
// ending of one changes what the other shows.
BATTLE_ANIM_BLEND_WINDOW_AFFINES(EFFECT_AFFINE_TABLE)
PC_ASSET_DATA(u16, sFacadeBlendColors, FACADE_BLEND_COLORS);
PC_ASSET_DATA(u32, gCureBubblesGfx, 256);
PC_ASSET_DATA(u32, gCureBubblesTilemap, 512);

// No layer is named as first target, so only sprites in blend mode are mixed, with whatever lies
// behind them as second target.
#define BLEND_ALL_SECOND 0x3F40
#define OAM_OBJ_BLEND 1
#define OAM_OBJ_WINDOW 2
#define DISPCNT_OBJWIN_ON 0x8000
#define DISPCNT_WIN1_ON 0x4000

static void SetAlpha(s16 eva)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((16 - eva) << 8 | (eva & 0x1F)));
}

static void ClearBlend(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
}

// Has the shape of a sprite callback, so a fade can leave its clean-up to the next frame.
static void ClearBlendAndDestroy(Sprite *sprite)
{
    ClearBlend();
    DestroyAnimSprite(sprite);
}

// --- The halo ---

static void AnimWhiteHalo_Fade(Sprite *sprite)
{
    // The weight is written before it is lowered, so 7 down to 0 are shown over eight frames. The
    // pass that drops below 0 also hides the halo.
    SetAlpha(sprite->data[1]);
    if (--sprite->data[1] < 0)
    {
        sprite->invisible = TRUE;
        sprite->callback = ClearBlendAndDestroy;
    }
}

void AnimWhiteHalo(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, BLEND_ALL_SECOND);
    SetAlpha(7);
    // Data 0 is the length of the wait and data 1 the weight the later fade starts from. The
    // callback to run after the wait is kept from data 6 on, so leave that alone until then.
    sprite->data[0] = 90;
    sprite->data[1] = 7;
    sprite->callback = WaitAnimForDuration;
    StoreSpriteCallbackInData6(sprite, AnimWhiteHalo_Fade);
}

// --- The staring eye ---

static void MeanLookEye_Fade(Sprite *sprite)
{
    // A weight lasts three frames, so 16 reaches 0 after 48. The sprite is hidden there, weight 0
    // runs its own three frames, and the -1 that follows brings the clean-up.
    if (sprite->data[0] < 0)
    {
        ClearBlendAndDestroy(sprite);
        return;
    }
    SetAlpha(sprite->data[0]);
    if (++sprite->data[1] >= 3)
    {
        sprite->data[1] = 0;
        if (--sprite->data[0] == 0)
            sprite->invisible = TRUE;
    }
}

static void MeanLookEye_Shake(Sprite *sprite)
{
    static const s8 kShake[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Halving the counter holds an offset for two frames, so right, left, down and up make an
    // eight-frame round. The 17 frames are two rounds and one more.
    sprite->x2 = kShake[(sprite->data[3] >> 1) & 3][0];
    sprite->y2 = kShake[(sprite->data[3] >> 1) & 3][1];
    sprite->data[3] = (s16)((sprite->data[3] + 1) & 7);
    if (++sprite->data[4] < 17)
        return;
    sprite->data[0] = 16;
    sprite->data[1] = 0;
    SetGpuReg(REG_OFFSET_BLDCNT, BLEND_ALL_SECOND);
    // A plain 16 is EVA 16 with EVB 0, the eye at full strength, so turning the blend back on
    // makes no visible jump.
    SetGpuReg(REG_OFFSET_BLDALPHA, 16);
    sprite->callback = MeanLookEye_Fade;
}

static void MeanLookEye_Show(Sprite *sprite)
{
    // The eye stays hidden with its affine animation paused for ten frames. Both are released
    // together, so the animation is seen from its start.
    if (sprite->data[2] < 10)
    {
        sprite->data[2]++;
        return;
    }
    sprite->invisible = FALSE;
    sprite->affineAnimPaused = FALSE;
    if (SpriteAffineAnimDone(sprite))
        sprite->callback = MeanLookEye_Shake;
}

static void MeanLookEye_Pulse(Sprite *sprite)
{
    SetAlpha(sprite->data[0]);
    // The weight swings between 4 and 15, and data 1 holds the direction. The turn is tested after
    // the move, so the starting 4 does not flip it.
    sprite->data[0] = (s16)(sprite->data[0] + (sprite->data[1] == 0 ? 1 : -1));
    if (sprite->data[0] == 15 || sprite->data[0] == 4)
        sprite->data[1] ^= 1;
    if (sprite->data[2]++ > 70)
    {
        // With no second target left, the eye is drawn solid when it returns, until the last fade
        // sets the blend again. Data 2 goes back to 0 because the next callback counts with it.
        ClearBlend();
        StartSpriteAffineAnim(sprite, 1);
        sprite->invisible = TRUE;
        sprite->affineAnimPaused = TRUE;
        sprite->data[2] = 0;
        sprite->callback = MeanLookEye_Show;
    }
}

void AnimMeanLookEye(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, BLEND_ALL_SECOND);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    sprite->data[0] = 4;
    sprite->callback = MeanLookEye_Pulse;
}

// --- The spotlights ---
// Sprite data 5 is the state.

static void OpenObjectWindow(Sprite *sprite)
{
    // The object window's half turns the colour effect off and the outside half keeps it on, so a
    // darkened scene shows its plain colours inside the spotlight.
    SetGpuReg(REG_OFFSET_WINOUT, 0x1F3F);
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
    // Window 0 outranks the object window where they overlap, so it is shrunk to nothing.
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    InitSpritePosToAnimTarget(sprite, FALSE);
    // In this mode the sprite's pixels are not drawn but mark out the window. It stays hidden
    // until the step's first frame.
    sprite->oam.objMode = OAM_OBJ_WINDOW;
    sprite->invisible = TRUE;
    sprite->data[5] = 0;
}

// The object window goes off by clearing its bit, whether or not another
// effect has cleared it already.
static void CloseObjectWindow(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
    DestroyAnimSprite(sprite);
}

// Data 1 is the offset in 256ths of a pixel: 117 a frame for 21 frames gives 2457, or 9 pixels.
// When the frames are used up it moves the state on itself, so the caller does not.
static void Spotlight_Sweep(Sprite *sprite, s16 step, s16 frames)
{
    sprite->data[1] = (s16)(sprite->data[1] + step);
    sprite->x2 = (s16)(sprite->data[1] >> 8);
    if (++sprite->data[2] >= frames)
    {
        sprite->data[2] = 0;
        sprite->data[5]++;
    }
}

static void AnimSpotlight_Step(Sprite *sprite)
{
    switch (sprite->data[5])
    {
    case 0:
        sprite->invisible = FALSE;
        if (SpriteAffineAnimDone(sprite))
            sprite->data[5] = 1;
        break;
    case 1:
    case 3:
        Spotlight_Sweep(sprite, 117, 21);
        break;
    case 2:
        // Moves of 21 frames right, 41 left and 21 right leave 117 in data 1, which shifts down to
        // 0, so the light closes where it opened.
        Spotlight_Sweep(sprite, -117, 41);
        break;
    case 4:
        ChangeSpriteAffineAnim(sprite, 1);
        sprite->data[5] = 5;
        break;
    case 5:
        if (SpriteAffineAnimDone(sprite))
        {
            sprite->invisible = TRUE;
            sprite->data[5] = 6;
        }
        break;
    default:
        CloseObjectWindow(sprite);
        break;
    }
}

void AnimSpotlight(Sprite *sprite)
{
    OpenObjectWindow(sprite);
    sprite->callback = AnimSpotlight_Step;
}

static void AnimFlatterSpotlight_Step(Sprite *sprite)
{
    switch (sprite->data[5])
    {
    case 0:
        sprite->invisible = FALSE;
        if (SpriteAffineAnimDone(sprite))
            sprite->data[5] = 1;
        break;
    case 1:
        // Holds the light open for the count from gBattleAnimArgs[2]; zero or less goes straight
        // to closing.
        if (sprite->data[0] > 0)
        {
            sprite->data[0]--;
            break;
        }
        ChangeSpriteAffineAnim(sprite, 1);
        sprite->data[5] = 2;
        break;
    case 2:
        if (SpriteAffineAnimDone(sprite))
        {
            sprite->invisible = TRUE;
            sprite->data[5] = 3;
        }
        break;
    default:
        CloseObjectWindow(sprite);
        break;
    }
}

void AnimFlatterSpotlight(Sprite *sprite)
{
    OpenObjectWindow(sprite);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->callback = AnimFlatterSpotlight_Step;
}

void AnimTask_CreateSpotlight(u8 taskId)
{
    SetGpuReg(REG_OFFSET_WININ, 0x1F3F);
    gBattle_WIN1H = 0x00F0;
    gBattle_WIN1V = 0x78A0;
    SetGpuReg(REG_OFFSET_WIN1H, 0x00F0);
    SetGpuReg(REG_OFFSET_WIN1V, gBattle_WIN1V);
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
    DestroyAnimVisualTask(taskId);
}

void AnimTask_RemoveSpotlight(u8 taskId)
{
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    gBattle_WIN1H = 0;
    gBattle_WIN1V = 0;
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
    DestroyAnimVisualTask(taskId);
}

// --- The magnifying glass ---
// Data 5 state, 6 waypoint, 7 battler.

static void FoldOffsets(Sprite *sprite)
{
    // The translation moves only x2 and y2. Folding them in leaves the glass where it is on screen
    // and makes that the start of the next leg.
    sprite->x += sprite->x2;
    sprite->y += sprite->y2;
    sprite->x2 = 0;
    sprite->y2 = 0;
}

static void MagnifyingGlass_Step(Sprite *sprite)
{
    u8 battler = (u8)sprite->data[7];
    switch (sprite->data[5])
    {
    case 0:
    {
        // The waypoints run bottom right, top right, bottom left, top left, bottom right again,
        // then the battler's centre. An index outside 0 to 5 starts over.
        if (sprite->data[6] > 5 || sprite->data[6] < 0)
            sprite->data[6] = 0;
        s16 right = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_RIGHT) - 4);
        s16 left = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_LEFT) + 4);
        s16 top = GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_TOP);
        s16 bottom = (s16)(GetBattlerSpriteCoordAttr(battler, BATTLER_COORD_ATTR_BOTTOM) - 4);
        s16 x = right, y = bottom;
        switch (sprite->data[6])
        {
        case 1:
            y = (s16)(top + 4);
            break;
        case 2:
            x = left;
            break;
        case 3:
            x = left;
            y = (s16)(top - 4);
            break;
        case 5:
            x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
            y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET);
            break;
        default:
            break;
        }
        sprite->data[0] = sprite->data[6] == 4 ? 24 : sprite->data[6] == 5 ? 6
                                                                           : 12;
        // The translation takes its length from data 0 and the start and end of x and y from data
        // 1 to 4, so these are filled in afresh for each leg.
        sprite->data[1] = sprite->x;
        sprite->data[2] = x;
        sprite->data[3] = sprite->y;
        sprite->data[4] = y;
        InitAnimLinearTranslation(sprite);
        sprite->data[5] = 1;
        break;
    }
    case 1:
        if (!AnimTranslateLinear(sprite))
            break;
        // Waypoint 4 runs on to the centre without a pause, waypoint 5 begins the fade, and the
        // others rest four frames in state 2.
        if (sprite->data[6] == 4)
        {
            FoldOffsets(sprite);
            sprite->data[6] = 5;
            sprite->data[5] = 0;
        }
        else if (sprite->data[6] == 5)
        {
            // The translation is over, so data 0 becomes the frame counter, 1 the EVA and 2 the
            // EVB. The offsets stay unfolded because no leg follows.
            sprite->data[0] = 0;
            sprite->data[1] = 16;
            sprite->data[2] = 0;
            sprite->data[5] = 3;
        }
        else
        {
            FoldOffsets(sprite);
            sprite->data[0] = 0;
            sprite->data[6]++;
            sprite->data[5] = 2;
        }
        break;
    case 2:
        if (++sprite->data[0] >= 4)
            sprite->data[5] = 0;
        break;
    case 3:
        // Even frames lower EVA and odd ones raise EVB, so 32 frames go from 16 and 0 to 0 and 16.
        // This sprite does not set BLDCNT, so the fade relies on a second target being chosen
        // there already.
        if (sprite->data[0] & 1)
            sprite->data[2]++;
        else
            sprite->data[1]--;
        SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((sprite->data[2] & 0x1F) << 8 | (sprite->data[1] & 0x1F)));
        if (++sprite->data[0] >= 32)
        {
            sprite->invisible = TRUE;
            sprite->data[5] = 4;
        }
        break;
    default:
        DestroyAnimSprite(sprite);
        break;
    }
}

void AnimForesightMagnifyingGlass(Sprite *sprite)
{
    u8 battler = gBattleAnimTarget;
    if (gBattleAnimArgs[0] == 0)
    {
        InitSpritePosToAnimAttacker(sprite, TRUE);
        battler = gBattleAnimAttacker;
    }
    sprite->data[7] = battler;
    if (GetBattlerSide(battler) != B_SIDE_PLAYER)
        sprite->oam.matrixNum |= OAM_MATRIX_HFLIP;
    sprite->oam.priority = GetBattlerSpriteBGPriority(battler);
    sprite->oam.objMode = OAM_OBJ_BLEND;
    sprite->data[5] = 0;
    sprite->data[6] = 0;
    sprite->callback = MagnifyingGlass_Step;
}

// --- The recycle symbol ---
// Data 0 frame counter, 1 phase, 2 which weight moves next, 6 EVA, 7 EVB.

static void Recycle_WriteAlpha(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(sprite->data[7] << 8 | sprite->data[6]));
}

static void AnimRecycle_Step(Sprite *sprite)
{
    switch (sprite->data[1])
    {
    case 0:
        // One weight moves every second frame, EVB first. EVB reaches 0 on the 31st move, when EVA
        // has had 15, so the symbol peaks at EVA 15 after 62 frames.
        if (++sprite->data[0] < 2)
            break;
        sprite->data[0] = 0;
        if (sprite->data[2] == 0)
        {
            if (sprite->data[7] > 0)
                sprite->data[7]--;
        }
        else if (sprite->data[6] < 16)
        {
            sprite->data[6]++;
        }
        sprite->data[2] ^= 1;
        Recycle_WriteAlpha(sprite);
        if (sprite->data[7] == 0)
            sprite->data[1] = 1;
        break;
    case 1:
        if (++sprite->data[0] >= 10)
        {
            sprite->data[0] = 0;
            // The 31 flips left this at 1. Back at 0, EVB leads again and the way out mirrors the
            // way in: EVA is at 0 when EVB reaches 16.
            sprite->data[2] = 0;
            sprite->data[1] = 2;
        }
        break;
    default:
        if (++sprite->data[0] < 2)
            break;
        sprite->data[0] = 0;
        if (sprite->data[2] == 0)
        {
            if (sprite->data[7] < 16)
                sprite->data[7]++;
        }
        else if (sprite->data[6] > 0)
        {
            sprite->data[6]--;
        }
        sprite->data[2] ^= 1;
        Recycle_WriteAlpha(sprite);
        if (sprite->data[7] == 16)
            DestroySpriteAndMatrix(sprite);
        break;
    }
}

void AnimRecycle(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    s16 top = GetBattlerSpriteCoordAttr(gBattleAnimAttacker, BATTLER_COORD_ATTR_TOP);
    // Keeps the symbol from sitting too high: a top of 5 becomes 16.
    sprite->y = top < 16 ? 16 : top;
    sprite->data[6] = 0;
    sprite->data[7] = 16;
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    sprite->callback = AnimRecycle_Step;
}

// --- The colour cycle ---

static void FacadeColorBlend_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[1] > 0)
    {
        // A weight of 8 out of 16 mixes the palette half and half with the colour. The next frame
        // takes the next colour, wrapping to entry 0 after the last.
        BlendPalette((u16)task->data[2], 16, 8, sFacadeBlendColors[task->data[0]]);
        if (++task->data[0] >= FACADE_BLEND_COLORS)
            task->data[0] = 0;
        task->data[1]--;
        return;
    }
    BlendPalette((u16)task->data[2], 16, 0, 0);
    DestroyAnimVisualTask(taskId);
}

void AnimTask_FacadeColorBlend(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    // No usable sprite for this battler: ending here keeps gSprites from being read past its end.
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Task *task = &gTasks[taskId];
    task->data[0] = 0;
    task->data[1] = gBattleAnimArgs[1];
    // Sprite palettes follow the 256 background colours, so palette 2 starts at 0x120.
    task->data[2] = (s16)(0x100 + gSprites[spriteId].oam.paletteNum * 16);
    task->func = FacadeColorBlend_Step;
    // No frames: the palette comes back at once.
    if (task->data[1] <= 0)
        FacadeColorBlend_Step(taskId);
}

// --- Cleared status ---

void AnimTask_StatusClearedEffect(u8 taskId)
{
    // The task id is handed over with the pictures; nothing here sets a step function or ends the
    // task.
    StartCritterScrollingBgMask(taskId, 0, 0x1A0, gBattleAnimAttacker, (bool8)gBattleAnimArgs[0], 10, 2, 30,
                                gCureBubblesGfx, gCureBubblesTilemap, gCureBubblesPal);
}

// --- Background palette rotations ---

// Colours 1-11 of the background palette one place up, 11 into 1.
static void RotateBgColours(u16 *buffer)
{
    u16 *colours = buffer + GetBattleBgPaletteNum() * 16;
    u16 last = colours[11];
    // Runs downwards so that a colour is copied before it is overwritten. Colours 0 and 12 to 15
    // keep their places.
    for (int i = 11; i > 1; i--)
        colours[i] = colours[i - 1];
    colours[1] = last;
}

// Ends, without touching the visual count, in the first frame that sees
// -1 in gBattleAnimArgs[7]; else whether this frame rotates.
static bool RotationFrame(u8 taskId)
{
    if (gBattleAnimArgs[7] == -1)
    {
        // LeaveVisualCount has already taken this task off the count, so the plain DestroyTask is
        // needed; counting it off twice could let the script go on too early.
        DestroyTask(taskId);
        return false;
    }
    if (++gTasks[taskId].data[5] < 4)
        return false;
    gTasks[taskId].data[5] = 0;
    return true;
}

static void SetPsychicBackground_Step(u8 taskId)
{
    // Only the faded buffer turns, so the unfaded colours keep their original order.
    if (RotationFrame(taskId))
        RotateBgColours(gPlttBufferFaded);
}

static void FadeScreenToWhite_Step(u8 taskId)
{
    if (!RotationFrame(taskId))
        return;
    // Turning both buffers keeps them in step, so a fade worked out from the unfaded colours does
    // not undo the rotation.
    RotateBgColours(gPlttBufferFaded);
    RotateBgColours(gPlttBufferUnfaded);
}

// The rotations leave the visual count at once, so the script does not
// wait for them.
static void LeaveVisualCount(u8 taskId, TaskFunc step)
{
    // The test keeps the count from dropping below zero.
    if (gAnimVisualTaskCount > 0)
        gAnimVisualTaskCount--;
    gTasks[taskId].data[5] = 0;
    gTasks[taskId].func = step;
}

void AnimTask_SetPsychicBackground(u8 taskId)
{
    LeaveVisualCount(taskId, SetPsychicBackground_Step);
}

void AnimTask_FadeScreenToWhite(u8 taskId)
{
    LeaveVisualCount(taskId, FadeScreenToWhite_Step);
}

// --- Templates and the scripts' names ---

#define BLEND_TEMPLATE(name, tag, oam, affines, callback)                                            \
    const SpriteTemplate name = {tag, tag, &oam, gDummySpriteAnimTable, nullptr, affines, callback}; \
    PC_GAME_RECORD(name)

// The number serves as both the tile tag and the palette tag.
BLEND_TEMPLATE(gWhiteHaloSpriteTemplate, 10191, gOamData_AffineOff_ObjBlend_64x64, gDummySpriteAffineAnimTable,
               AnimWhiteHalo);
BLEND_TEMPLATE(gMeanLookEyeSpriteTemplate, 10187, gOamData_AffineDouble_ObjBlend_64x64,
               sMeanLookEyeAffineAnimTable.seqs, AnimMeanLookEye);
BLEND_TEMPLATE(gSpotlightSpriteTemplate, 10227, gOamData_AffineDouble_ObjNormal_64x64, sSpotlightAffineAnimTable.seqs,
               AnimSpotlight);
// Shares its tag and affine animations with the spotlight above; the callback is what differs.
// Both start as normal sprites and become window sprites in OpenObjectWindow.
BLEND_TEMPLATE(gFlatterSpotlightSpriteTemplate, 10227, gOamData_AffineDouble_ObjNormal_64x64,
               sSpotlightAffineAnimTable.seqs, AnimFlatterSpotlight);
BLEND_TEMPLATE(gForesightMagnifyingGlassSpriteTemplate, 10258, gOamData_AffineOff_ObjBlend_32x32,
               gDummySpriteAffineAnimTable, AnimForesightMagnifyingGlass);
BLEND_TEMPLATE(gRecycleSpriteTemplate, 10278, gOamData_AffineNormal_ObjBlend_64x64, sRecycleSpriteAffineAnimTable.seqs,
               AnimRecycle);

PC_GAME_FUNC(AnimWhiteHalo);
PC_GAME_FUNC(AnimMeanLookEye);
PC_GAME_FUNC(AnimSpotlight);
PC_GAME_FUNC(AnimFlatterSpotlight);
PC_GAME_FUNC(AnimForesightMagnifyingGlass);
PC_GAME_FUNC(AnimRecycle);
PC_GAME_FUNC(AnimTask_CreateSpotlight);
PC_GAME_FUNC(AnimTask_RemoveSpotlight);
PC_GAME_FUNC(AnimTask_FacadeColorBlend);
PC_GAME_FUNC(AnimTask_StatusClearedEffect);
PC_GAME_FUNC(AnimTask_SetPsychicBackground);
PC_GAME_FUNC(AnimTask_FadeScreenToWhite);
