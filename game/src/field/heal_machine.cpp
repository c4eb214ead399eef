// The healing machine and record machine effects, and the trainer and
// creature picture sprites of the field with the palette brightening.
#include "field/heal_machine.h"

#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "party/pic_sprites.h"
#include "system/decompress.h"
#include "system/sound.h"

// --- Game data ---

PC_ASSET_DATA(u8, gHealMachinePics, HEAL_MACHINE_PICS_SIZE);
// Offset of each ball from the effect's position, indexed by the number of balls placed so far.
PC_ASSET_DATA(HealMachineOffset, sCritterBallCoordOffsets, PARTY_SIZE);
// This table and the two below give the brightening of each colour channel in sixteenths, one
// entry for each of the four glow phases.
PC_ASSET_DATA(u8, sCritterBallGlowReds, 4);
PC_ASSET_DATA(u8, sCritterBallGlowGreens, 4);
PC_ASSET_DATA(u8, sCritterBallGlowBlues, 4);

#define OAM(shape_, size_, priority_)                                                                          \
    {                                                                                                          \
        .y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = shape_, .x = 0, .matrixNum = 0, \
        .size = size_, .tileNum = 0, .priority = priority_, .paletteNum = 0, .affineParam = 0                  \
    }
// Shape and size must match the frame bytes below at 32 bytes per 8 x 8 tile: the ball is 8 x 8
// (32 bytes), the centre monitor 32 x 16 (256) and the record monitor 16 x 16 (128).
static const OamData sOam_Ball = OAM(OAM_SQUARE, 0, 2);
static const OamData sOam_Monitor = OAM(OAM_WIDE, 2, 2);
static const OamData sOam_HofMonitor = OAM(OAM_SQUARE, 1, 2);
static const OamData sOam_TrainerPic = OAM(OAM_SQUARE, 3, 0);
#undef OAM

// Frames: the ball (2 x 32 bytes), the centre monitor (4 x 256), the
// record monitor (4 x 128).
#define PICS_BALL 0x000
// Each start is the end of the block before it: two balls take 0x40 bytes, and four monitor frames
// of 256 add 0x400. The assertion checks that the last block, ending at 0x640, still fits the
// asset.
#define PICS_MONITOR 0x040
#define PICS_HOF_MONITOR 0x440
static_assert(PICS_HOF_MONITOR + 4 * 128 <= HEAL_MACHINE_PICS_SIZE);
static const SpriteFrameImage sImages_Ball[] = {{&gHealMachinePics[PICS_BALL], 32},
                                                {&gHealMachinePics[PICS_BALL + 32], 32}};
static const SpriteFrameImage sImages_Monitor[] = {
    {&gHealMachinePics[PICS_MONITOR], 256},
    {&gHealMachinePics[PICS_MONITOR + 256], 256},
    {&gHealMachinePics[PICS_MONITOR + 512], 256},
    {&gHealMachinePics[PICS_MONITOR + 768], 256},
};
static const SpriteFrameImage sImages_HofMonitor[] = {
    {&gHealMachinePics[PICS_HOF_MONITOR], 128},
    {&gHealMachinePics[PICS_HOF_MONITOR + 128], 128},
    {&gHealMachinePics[PICS_HOF_MONITOR + 256], 128},
    {&gHealMachinePics[PICS_HOF_MONITOR + 384], 128},
};

static const AnimCmd sAnim_Still[] = {ANIM_FRAME(0, 1), ANIM_END};
static const AnimCmd sAnim_BallFlicker[] = {ANIM_FRAME(0, 4), ANIM_FRAME(1, 4), ANIM_JUMP(0)};
static const AnimSeq sAnims_Ball[] = {sAnim_Still, sAnim_BallFlicker};
// Frame 0 between the others makes the flicker, 30 ticks a pass. The sequence has to end, because
// SpriteCB_CrittercenterMonitor removes the sprite on animEnded.
static const AnimCmd sAnim_MonitorFlicker[] = {ANIM_FRAME(1, 5), ANIM_FRAME(0, 5), ANIM_FRAME(2, 5),
                                               ANIM_FRAME(0, 5), ANIM_FRAME(3, 5), ANIM_FRAME(0, 5),
                                               ANIM_LOOP(3), ANIM_END};
static const AnimSeq sAnims_Monitor[] = {sAnim_Still, sAnim_MonitorFlicker};
// Two passes of four 16-tick frames, 128 ticks in all. Its end is what makes
// SpriteCB_HallOfFameMonitor remove the sprite.
static const AnimCmd sAnim_HofMonitor[] = {ANIM_FRAME(0, 16), ANIM_FRAME(1, 16), ANIM_FRAME(2, 16), ANIM_FRAME(3, 16),
                                           ANIM_FRAME(0, 16), ANIM_FRAME(1, 16), ANIM_FRAME(2, 16), ANIM_FRAME(3, 16),
                                           ANIM_END};
static const AnimSeq sAnims_HofMonitor[] = {sAnim_HofMonitor};

static void SpriteCB_CritterBallGlow(Sprite *sprite);
static void SpriteCB_CrittercenterMonitor(Sprite *sprite);
static void SpriteCB_HallOfFameMonitor(Sprite *sprite);
static void SpriteCB_CritterBallGlowEffect(Sprite *sprite);

// With no tile tag the frames come from the image table. The palette tag is the one GlowBase looks
// up, so brightening that palette lights the balls.
static const SpriteTemplate sSpriteTemplate_CritterBallGlow = {SPRITE_TAG_NONE,
                                                               FLDEFF_PAL_TAG_CRITTER_BALL_GLOW,
                                                               &sOam_Ball,
                                                               sAnims_Ball,
                                                               sImages_Ball,
                                                               gDummySpriteAffineAnimTable,
                                                               SpriteCB_CritterBallGlow};
// Shares the balls' palette, so the glow phases also change its colours where it uses them.
static const SpriteTemplate sSpriteTemplate_CrittercenterMonitor = {SPRITE_TAG_NONE,
                                                                    FLDEFF_PAL_TAG_CRITTER_BALL_GLOW,
                                                                    &sOam_Monitor,
                                                                    sAnims_Monitor,
                                                                    sImages_Monitor,
                                                                    gDummySpriteAffineAnimTable,
                                                                    SpriteCB_CrittercenterMonitor};
// Has a palette tag of its own, so the glow does not touch this monitor.
static const SpriteTemplate sSpriteTemplate_HofMonitor = {SPRITE_TAG_NONE,
                                                          FLDEFF_PAL_TAG_HOF_MONITOR,
                                                          &sOam_HofMonitor,
                                                          sAnims_HofMonitor,
                                                          sImages_HofMonitor,
                                                          gDummySpriteAffineAnimTable,
                                                          SpriteCB_HallOfFameMonitor};

// --- The two machine tasks ---

static void Task_CrittercenterHeal(u8 taskId);
static void Task_HallOfFameRecord(u8 taskId);

// No task could be made: the id leaves the list so that no script waits.
static u32 NoMachine(u8 fieldEffectId)
{
    FieldEffectActiveListRemove(fieldEffectId);
    return 0;
}

// Starts the task and hands it its numbers: data[1] is the ball count, data[2] and data[3] the
// place of the balls, data[4] and data[5] that of the monitor. data[0] is the task's step, and
// data[6] and data[7] receive the sprite ids.
u32 FldEff_CrittercenterHeal(void)
{
    u8 taskId = CreateTask(Task_CrittercenterHeal, 0xFF);
    if (taskId >= NUM_TASKS)
        return NoMachine(FLDEFF_CRITTERCENTER_HEAL);
    s16 *data = gTasks[taskId].data;
    data[1] = CalculatePlayerPartyCount();
    data[2] = 93;
    data[3] = 36;
    data[4] = 128;
    data[5] = 24;
    return 0;
}

// Uses the same data layout as the healing task, so both can share MachineWait. The monitor's
// position is not stored, as Task_HallOfFameRecord passes it directly.
u32 FldEff_HallOfFameRecord(void)
{
    u8 taskId = CreateTask(Task_HallOfFameRecord, 0xFF);
    if (taskId >= NUM_TASKS)
        return NoMachine(FLDEFF_HALL_OF_FAME_RECORD);
    s16 *data = gTasks[taskId].data;
    data[1] = CalculatePlayerPartyCount();
    data[2] = 117;
    data[3] = 60;
    return 0;
}

// The glow sprite's state, or 7 (done) when it is gone.
static s16 GlowState(s16 spriteId)
{
    // The cast turns a negative id into a large one, so one comparison rejects both ends. The
    // callback is compared because the slot may have been taken by another sprite. Since 7 is
    // above every threshold the callers test, a lost effect lets them go on instead of waiting
    // forever.
    if ((u16)spriteId >= MAX_SPRITES || !gSprites[spriteId].inUse ||
        gSprites[spriteId].callback != SpriteCB_CritterBallGlowEffect)
        return 7;
    return gSprites[spriteId].data[0];
}

// Steps 1-3 of both tasks; answers TRUE when the task ended.
static bool8 MachineWait(u8 taskId, u8 fieldEffectId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 2:
        // State 5 comes after the flashing and its pause. The balls test the same threshold and
        // remove themselves then.
        if (GlowState(data[6]) > 4)
            data[0]++;
        break;
    case 3:
        // State 7 is the idle state, reached once the fanfare is over.
        if (GlowState(data[6]) > 6)
        {
            if ((u16)data[6] < MAX_SPRITES && gSprites[data[6]].inUse)
                DestroySprite(&gSprites[data[6]]);
            // Leaving the active list is what releases a waiting script. The task's data must not
            // be used after DestroyTask.
            FieldEffectActiveListRemove(fieldEffectId);
            DestroyTask(taskId);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// Step 0 creates the effect and a hidden monitor, step 1 starts the monitor when the flashing
// begins, and MachineWait does the rest. If the effect sprite could not be made, GlowState answers
// 7 and the task ends on its fourth call.
static void Task_CrittercenterHeal(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        data[0]++;
        data[6] = CreateGlowingCritterBallsEffect((u8)data[1], data[2], data[3], TRUE);
        data[7] = CreateCrittercenterMonitorSprite(data[4], data[5]);
        break;
    case 1:
        // State 2 is reached when the balls are placed and the pause after them has run out.
        if (GlowState(data[6]) > 1)
        {
            // A nonzero data[0] tells SpriteCB_CrittercenterMonitor to show itself and flicker.
            // The range test skips a monitor that was not created.
            if ((u16)data[7] < MAX_SPRITES)
                gSprites[data[7]].data[0]++;
            data[0]++;
        }
        break;
    default:
        MachineWait(taskId, FLDEFF_CRITTERCENTER_HEAL);
        break;
    }
}

// Differs from the healing task in playing no fanfare and in creating its monitor only when the
// flashing starts.
static void Task_HallOfFameRecord(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        data[0]++;
        data[6] = CreateGlowingCritterBallsEffect((u8)data[1], data[2], data[3], FALSE);
        break;
    case 1:
        if (GlowState(data[6]) > 1)
        {
            // The id is not kept, because the monitor animates from its creation and destroys
            // itself at the end.
            CreateHofMonitorSprite(120, 25);
            data[15]++;
            data[0]++;
        }
        break;
    default:
        MachineWait(taskId, FLDEFF_HALL_OF_FAME_RECORD);
        break;
    }
}

// --- Glow effect ---

u8 CreateGlowingCritterBallsEffect(u8 numCritters, s16 x, s16 y, bool8 playHealSe)
{
    u8 spriteId = CreateInvisibleSprite(SpriteCB_CritterBallGlowEffect);
    if (spriteId == MAX_SPRITES)
        return MAX_SPRITES;
    Sprite *sprite = &gSprites[spriteId];
    // The sprite is not drawn, so x2 and y2 simply hold the point that the ball offsets are added
    // to.
    sprite->x2 = x;
    sprite->y2 = y;
    sprite->subpriority = 255;
    sprite->data[5] = playHealSe;
    sprite->data[6] = numCritters;
    // Its own id is kept so that each ball can be told which effect to watch.
    sprite->data[7] = spriteId;
    return spriteId;
}

u8 CreateCrittercenterMonitorSprite(s16 x, s16 y)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_CrittercenterMonitor, x, y, 0);
    if (spriteId == MAX_SPRITES)
        return MAX_SPRITES;
    gSprites[spriteId].oam.priority = 2;
    // Hidden until the healing task signals it through data[0].
    gSprites[spriteId].invisible = TRUE;
    return spriteId;
}

u8 CreateHofMonitorSprite(s16 x, s16 y)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_HofMonitor, x, y, 0);
    if (spriteId != MAX_SPRITES)
        gSprites[spriteId].oam.priority = 2;
    return spriteId;
}

static void CritterBallGlowEffect_PlaceBalls(Sprite *sprite)
{
    // data[1] is 0 at first, so the first ball comes at once and the others 25 calls apart. A
    // party of three gets its balls on calls 1, 26 and 51.
    if (sprite->data[1] == 0 || --sprite->data[1] == 0)
    {
        sprite->data[1] = 25;
        // An empty party places nothing and goes on.
        if (sprite->data[6] > 0 && sprite->data[2] < PARTY_SIZE)
        {
            // data[2] counts the balls placed; the test above keeps it within the offset table.
            const HealMachineOffset &off = sCritterBallCoordOffsets[sprite->data[2]];
            u8 ball = CreateSpriteAtEnd(&sSpriteTemplate_CritterBallGlow, (s16)(sprite->x2 + off.x),
                                        (s16)(sprite->y2 + off.y), 0xFF);
            if (ball != MAX_SPRITES)
            {
                gSprites[ball].oam.priority = 2;
                // The ball gets the effect's id, not a state of its own, and asks GlowState when
                // to go.
                gSprites[ball].data[0] = sprite->data[7];
            }
            // The counts move on even when the ball got no sprite, so the length of the sequence
            // does not depend on free slots.
            sprite->data[2]++;
            sprite->data[6]--;
            PlaySE(23);
        }
        if (sprite->data[6] <= 0)
        {
            // Reached in the same call as the last ball, or on the first call with an empty party.
            // The next state waits 32 calls.
            sprite->data[0] = 1;
            sprite->data[1] = 32;
        }
    }
}

// Waits out the pause, then sets up the flashing. data[1] becomes the phase timer, data[2] changes
// from ball index to phase, and data[3] will count full rounds, so the old values must be cleared
// here.
static void CritterBallGlowEffect_TryPlaySe(Sprite *sprite)
{
    if (--sprite->data[1] == 0)
    {
        sprite->data[0]++;
        sprite->data[1] = 8;
        sprite->data[2] = 0;
        sprite->data[3] = 0;
        if (sprite->data[5])
            PlayFanfare(256);
    }
}

// The colours of the glow palette brightened by phase; nothing while the
// palette is not loaded.
static void GlowColour(u16 base, u8 colour, s16 phase)
{
    // Wraps the phase, so callers may add to it freely: phase 2 plus 3 gives 5, which becomes 1.
    phase &= 3;
    MultiplyInvertedPaletteRGBComponents((u16)(base + colour), sCritterBallGlowReds[phase],
                                         sCritterBallGlowGreens[phase], sCritterBallGlowBlues[phase]);
}

static bool8 GlowBase(u16 *base)
{
    // A slot of 16 or more means that the tag has no palette loaded. The base is then left unset,
    // and callers must test the answer before using it.
    u8 slot = IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_CRITTER_BALL_GLOW);
    if (slot >= 16)
        return FALSE;
    *base = (u16)(OBJ_PLTT_OFFSET + slot * 16);
    return TRUE;
}

// Advances the phase timer; answers TRUE when the phase wrapped to 0.
static bool8 StepGlowPhase(Sprite *sprite)
{
    // A phase lasts eight calls and a round of four phases 32. data[1] must be above 0 on entry,
    // or the countdown runs past zero.
    if (--sprite->data[1] != 0)
        return FALSE;
    sprite->data[1] = 8;
    sprite->data[2] = (s16)((sprite->data[2] + 1) & 3);
    return sprite->data[2] == 0;
}

// Runs three rounds, 96 calls, counted by data[3]. The phase still advances when the palette is
// missing, so the timing stays the same without the visible effect.
static void CritterBallGlowEffect_FlashFirstThree(Sprite *sprite)
{
    if (StepGlowPhase(sprite))
        sprite->data[3]++;
    u16 base;
    if (GlowBase(&base))
    {
        s16 c = sprite->data[2];
        // The colours run at shifted phases, which makes the light travel: at phase 0, colour 8
        // shows phase 3, colour 6 phase 2, colour 2 phase 1, and colours 5 and 3 phase 0.
        GlowColour(base, 8, (s16)(c + 3));
        GlowColour(base, 6, (s16)(c + 2));
        GlowColour(base, 2, (s16)(c + 1));
        GlowColour(base, 5, c);
        GlowColour(base, 3, c);
    }
    if (sprite->data[3] > 2)
    {
        sprite->data[0]++;
        sprite->data[1] = 8;
        sprite->data[2] = 0;
    }
}

// Here all five colours share one phase and brighten together. Phase 3 is reached on the 24th
// call, and it is painted before the state changes, so its strength stays in place during the
// pause that follows.
static void CritterBallGlowEffect_FlashLast(Sprite *sprite)
{
    StepGlowPhase(sprite);
    u16 base;
    if (GlowBase(&base))
    {
        s16 c = sprite->data[2];
        GlowColour(base, 8, c);
        GlowColour(base, 6, c);
        GlowColour(base, 2, c);
        GlowColour(base, 5, c);
        GlowColour(base, 3, c);
    }
    if (sprite->data[2] == 3)
    {
        sprite->data[0]++;
        sprite->data[1] = 30;
    }
}

static void CritterBallGlowEffect_WaitAfterFlash(Sprite *sprite)
{
    // After 30 calls this moves to state 5, the first value above the 4 that the balls and
    // MachineWait test for.
    if (--sprite->data[1] == 0)
        sprite->data[0]++;
}

// Holds state 5 for a single call. Removing it would shift the later states against the thresholds
// tested through GlowState.
static void CritterBallGlowEffect_Dummy(Sprite *sprite)
{
    sprite->data[0]++;
}

static void CritterBallGlowEffect_WaitForSound(Sprite *sprite)
{
    // Without a fanfare there is nothing to wait for, so the record machine passes at once.
    if (!sprite->data[5] || IsFanfareTaskInactive())
        sprite->data[0]++;
}

// The effect stays here, in state 7, until MachineWait destroys it.
static void CritterBallGlowEffect_Idle(Sprite *sprite)
{
    (void)sprite;
}

// The position in this table is the state number in data[0]. The comparisons with 1, 4 and 6
// elsewhere depend on this order.
static void (*const sCritterBallGlowEffectFuncs[])(Sprite *) = {
    CritterBallGlowEffect_PlaceBalls,
    CritterBallGlowEffect_TryPlaySe,
    CritterBallGlowEffect_FlashFirstThree,
    CritterBallGlowEffect_FlashLast,
    CritterBallGlowEffect_WaitAfterFlash,
    CritterBallGlowEffect_Dummy,
    CritterBallGlowEffect_WaitForSound,
    CritterBallGlowEffect_Idle,
};

static void SpriteCB_CritterBallGlowEffect(Sprite *sprite)
{
    // The cast makes a negative state large, so the bounds test below rejects it too.
    u16 state = (u16)sprite->data[0];
    if (state < ARRAY_COUNT(sCritterBallGlowEffectFuncs))
        sCritterBallGlowEffectFuncs[state](sprite);
}

// Destroys a sprite and frees its graphics when nothing else uses them.
static void DestroyAndFreeIfUnused(Sprite *sprite)
{
    // Both values are read before DestroySprite, while the sprite still holds them. The checks for
    // other users come after it, so that this sprite no longer counts as one.
    u16 tileStart = sprite->sheetTileStart;
    u8 paletteSlot = sprite->oam.paletteNum;
    DestroySprite(sprite);
    FieldEffectFreeTilesIfUnused(tileStart);
    FieldEffectFreePaletteIfUnused(paletteSlot);
}

static void SpriteCB_CritterBallGlow(Sprite *sprite)
{
    // Also true when the effect sprite is gone, since GlowState then answers 7, so no ball is left
    // behind.
    if (GlowState(sprite->data[0]) > 4)
        DestroyAndFreeIfUnused(sprite);
}

static void SpriteCB_CrittercenterMonitor(Sprite *sprite)
{
    if (sprite->data[0] != 0)
    {
        // Clearing the signal makes the start happen once; otherwise each call would restart the
        // animation.
        sprite->data[0] = 0;
        sprite->invisible = FALSE;
        StartSpriteAnim(sprite, 1);
    }
    else if (sprite->animNum == 1 && sprite->animEnded)
    {
        DestroyAndFreeIfUnused(sprite);
    }
}

static void SpriteCB_HallOfFameMonitor(Sprite *sprite)
{
    if (sprite->animEnded)
        DestroyAndFreeIfUnused(sprite);
}

// --- Palette brightening ---

void MultiplyInvertedPaletteRGBComponents(u16 index, u8 r, u8 g, u8 b)
{
    if (index >= PLTT_BUFFER_SIZE)
        return;
    // Reads the unfaded colour and writes the faded one, so repeated calls start from the same
    // base and do not add up.
    u16 c = gPlttBufferUnfaded[index];
    s32 cr = c & 0x1F, cg = (c >> 5) & 0x1F, cb = (c >> 10) & 0x1F;
    // Moves the channel by r sixteenths of its distance to 31: 15 with r at 8 gains (16 * 8) >> 4
    // = 8 and becomes 23. Strengths must be 0 to 16, as a larger one can pass 31 and spill into
    // the next channel.
    cr += ((31 - cr) * r) >> 4;
    cg += ((31 - cg) * g) >> 4;
    cb += ((31 - cb) * b) >> 4;
    gPlttBufferFaded[index] = (u16)(cr | (cg << 5) | (cb << 10));
}

// The darkening counterpart: it takes away sixteenths of the channel itself, so 20 with a strength
// of 8 becomes 10 and a strength of 16 gives 0. Above 16 the result can turn negative and damage
// the packed colour.
void MultiplyPaletteRGBComponents(u16 index, u8 r, u8 g, u8 b)
{
    if (index >= PLTT_BUFFER_SIZE)
        return;
    u16 c = gPlttBufferUnfaded[index];
    s32 cr = c & 0x1F, cg = (c >> 5) & 0x1F, cb = (c >> 10) & 0x1F;
    cr -= (cr * r) >> 4;
    cg -= (cg * g) >> 4;
    cb -= (cb * b) >> 4;
    gPlttBufferFaded[index] = (u16)(cr | (cg << 5) | (cb << 10));
}

// --- Picture sprites ---

u8 CreateTrainerSprite(u8 trainerPicId, s16 x, s16 y, u8 subpriority, u8 *buffer)
{
    if (trainerPicId >= TRAINER_PIC_COUNT || buffer == nullptr)
        return MAX_SPRITES;
    const StoredSpriteSheet &storedSheet = gTrainerFrontPicTable[trainerPicId];
    const StoredSpritePalette &storedPal = gTrainerFrontPicPaletteTable[trainerPicId];
    const u32 *sheetData = static_cast<const u32 *>(PcPtrAt(storedSheet.data));
    const u32 *palData = static_cast<const u32 *>(PcPtrAt(storedPal.data));
    // Both pointers are checked before anything is loaded, so a failure here leaves no half-loaded
    // graphics.
    if (sheetData == nullptr || palData == nullptr)
        return MAX_SPRITES;
    CompressedSpriteSheet sheet = {sheetData, storedSheet.size, storedSheet.tag};
    CompressedSpritePalette palette = {palData, storedPal.tag};
    // Both loads work through the caller's buffer, one after the other, so it must be large enough
    // for either and keeps nothing of use to the caller.
    LoadCompressedSpritePaletteOverrideBuffer(&palette, buffer);
    LoadCompressedSpriteSheetOverrideBuffer(&sheet, buffer);
    // A sprite keeps its template's address: the template outlives this call.
    static SpriteTemplate sTrainerPicTemplates[4];
    static SpriteTemplateStore sTrainerPicTemplateStore = {sTrainerPicTemplates, 4, 0};
    // The tags must be those of the sheet and palette just loaded, as the sprite finds its
    // graphics through them. t is local, so KeepSpriteTemplate supplies the lasting address.
    const SpriteTemplate t = {sheet.tag, palette.tag, &sOam_TrainerPic, gDummySpriteAnimTable, nullptr,
                              gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    return CreateSprite(KeepSpriteTemplate(&sTrainerPicTemplateStore, t), x, y, subpriority);
}

// Writes the picture to dest without making a sprite. Picture and palette are handled separately,
// so if one is missing the other is still loaded.
void LoadTrainerGfx_TrainerCard(u8 trainerPicId, u16 paletteOffset, u8 *dest)
{
    if (trainerPicId >= TRAINER_PIC_COUNT || dest == nullptr)
        return;
    const void *pic = PcPtrAt(gTrainerFrontPicTable[trainerPicId].data);
    const void *pal = PcPtrAtChecked(gTrainerFrontPicPaletteTable[trainerPicId].data, PLTT_SIZE_4BPP);
    if (pic != nullptr)
        LZDecompressVram(pic, dest);
    if (pal != nullptr)
        LoadPalette(pal, paletteOffset, PLTT_SIZE_4BPP);
}

// The picture's sprite id, or 64; its palette is kept out of the weather.
static u8 KeepPicPalette(u16 spriteId)
{
    if (spriteId == PIC_SPRITE_NONE || spriteId >= MAX_SPRITES)
        return MAX_SPRITES;
    // The 16 background palettes come before the sprite palettes, so sprite palette 3 is number 19
    // here.
    PreservePaletteInWeather((u8)(16 + gSprites[spriteId].oam.paletteNum));
    return (u8)spriteId;
}

u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y)
{
    // A species outside the table gets no palette tag instead of reading past the end.
    u16 tag = species < NUM_CRITTER_PIC_ENTRIES ? gCritterPaletteTable[species].tag : SPRITE_TAG_NONE;
    u16 spriteId = CreateCritterPicSprite_HandleQuadrix(species, 0, 0x8000, TRUE, x, y, 0, tag);
    return KeepPicPalette(spriteId);
}

// Takes the palette from the creature's own ids, where the picture box version uses fixed values.
// If no palette is found, the sprite is made without a tag.
u8 CreateCritterSprite_FieldMove(u16 species, u32 otId, u32 personality, s16 x, s16 y)
{
    const StoredSpritePalette *pal = GetCritterSpritePalStructFromOtIdPersonality(species, otId, personality);
    u16 tag = pal != nullptr ? pal->tag : SPRITE_TAG_NONE;
    u16 spriteId = CreateCritterPicSprite_HandleQuadrix(species, otId, personality, TRUE, x, y, 0, tag);
    return KeepPicPalette(spriteId);
}

// Both arguments must name the same sprite: the matrix is read from one and the other is
// destroyed. The matrix has to be freed first, while the sprite's fields are still valid.
void FreeResourcesAndDestroySprite(Sprite *sprite, u8 spriteId)
{
    ResetPreservedPalettesInWeather();
    if (sprite->oam.affineMode != OAM_AFFINE_OFF)
        FreeOamMatrix(sprite->oam.matrixNum);
    FreeAndDestroyCritterPicSprite(spriteId);
}
