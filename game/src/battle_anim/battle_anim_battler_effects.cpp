// The battle animations' effects on a battler: the level-up flash, the
// switch-out and the substitute, the shiny sparkles, the safari bait and
// rock, and the query tasks a script asks of the battle.
#include "battle_anim/battle_anim_special.h"

#include "battle/battle.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/task.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/sound_driver.h"
#include "system/trig.h"
#include "system/util.h"
#include "vnt/io_reg.h"

#include "online.h"

// --- Level-up flash ---

#define COLOR_LEVEL_UP_FLASH 0x7F74   // red 20, green 27, blue 31
#define DISPCNT_OBJWIN_ON 0x8000
#define ST_OAM_OBJ_WINDOW 2
#define DMA3_32BIT 1

// The battler's healthbox main sprite, its second half and its bar.
static void HealthboxParts(u8 battler, Sprite **main, Sprite **half, Sprite **bar)
{
    *main = BoundedSprite(gHealthboxSpriteIds[battler % MAX_BATTLERS_COUNT]);
    *half = BoundedSprite((u8)(*main)->oam.affineParam);
    *bar = BoundedSprite((u8)(*main)->data[5]);
}

// A private palette holding the colours of `from`'s current palette.
static u8 CopyHealthboxPalette(const Sprite *from, u16 tag)
{
    // A result of 16 or more means no palette slot was had. Nothing is loaded then, and the caller
    // tests the same bound before using the number.
    u8 own = AllocSpritePalette(tag);
    if (own < 16)
        LoadPalette(&gPlttBufferUnfaded[OBJ_PLTT_OFFSET + from->oam.paletteNum * 16], (u16)(OBJ_PLTT_OFFSET + own * 16),
                    PLTT_SIZE_4BPP);
    return own;
}

// Both halves of the box go onto one private palette and the bar onto another, so the flash
// recolours this battler's box and leaves the boxes on the shared palettes alone.
// DoFreeHealthboxPalsForLevelUp undoes it.
void DoLoadHealthboxPalsForLevelUp(u8 *paletteId1, u8 *paletteId2, u8 battler)
{
    Sprite *main, *half, *bar;
    HealthboxParts(battler, &main, &half, &bar);
    *paletteId1 = CopyHealthboxPalette(main, TAG_HEALTHBOX_LEVELUP_PAL);
    *paletteId2 = CopyHealthboxPalette(bar, TAG_HEALTHBAR_LEVELUP_PAL);
    // A palette that could not be had leaves that part on the shared one.
    if (*paletteId1 < 16)
        main->oam.paletteNum = half->oam.paletteNum = *paletteId1;
    if (*paletteId2 < 16)
        bar->oam.paletteNum = *paletteId2;
}

void DoFreeHealthboxPalsForLevelUp(u8 battler)
{
    Sprite *main, *half, *bar;
    HealthboxParts(battler, &main, &half, &bar);
    FreeSpritePaletteByTag(TAG_HEALTHBOX_LEVELUP_PAL);
    FreeSpritePaletteByTag(TAG_HEALTHBAR_LEVELUP_PAL);
    // The shared palettes are looked up by tag, as their slots are not remembered from the load. A
    // part whose shared palette is not loaded keeps its number.
    u8 box = IndexOfSpritePaletteTag(TAG_HEALTHBOX_PAL), barPal = IndexOfSpritePaletteTag(TAG_HEALTHBAR_PAL);
    if (box < 16)
        main->oam.paletteNum = half->oam.paletteNum = box;
    if (barPal < 16)
        bar->oam.paletteNum = barPal;
}

void AnimTask_LoadHealthboxPalsForLevelUp(u8 taskId)
{
    // The two numbers are dropped: the flash finds the private palette again by its tag.
    u8 box, bar;
    DoLoadHealthboxPalsForLevelUp(&box, &bar, gBattleAnimAttacker);
    DestroyAnimVisualTask(taskId);
}

void AnimTask_FreeHealthboxPalsForLevelUp(u8 taskId)
{
    DoFreeHealthboxPalsForLevelUp(gBattleAnimAttacker);
    DestroyAnimVisualTask(taskId);
}

// Raises the blend towards the flash colour from 0 to 16 in steps of 2, then lowers it to 0 and
// ends: 8 due runs up and 8 down. A missing private palette skips the blending but not the
// counting, so the task still ends.
static void AnimTask_FlashHealthboxOnLevelUp_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The counter goes up twice a run, before and after the test. With data[11] at 5 the tests see
    // 1, 3 and 5, so every third run is due; with 0 or 1 every run is.
    task->data[0]++;
    bool8 due = task->data[0] >= task->data[11];
    task->data[0]++;
    if (!due)
        return;
    task->data[0] = 0;
    u8 palette = IndexOfSpritePaletteTag(TAG_HEALTHBOX_LEVELUP_PAL);
    // One colour of the palette is blended: entry 6 when the script's first argument was 0,
    // otherwise entry 2.
    u16 colour = task->data[10] == 0 ? 6 : 2;
    if (task->data[1] == 0)
    {
        task->data[2] = (s16)(task->data[2] + 2 > 16 ? 16 : task->data[2] + 2);
        if (palette < 16)
            BlendPalette((u16)(OBJ_PLTT_OFFSET + palette * 16 + colour), 1, (u8)task->data[2], COLOR_LEVEL_UP_FLASH);
        if (task->data[2] == 16)
            task->data[1]++;
    }
    else
    {
        task->data[2] = (s16)(task->data[2] - 2 < 0 ? 0 : task->data[2] - 2);
        if (palette < 16)
            BlendPalette((u16)(OBJ_PLTT_OFFSET + palette * 16 + colour), 1, (u8)task->data[2], COLOR_LEVEL_UP_FLASH);
        if (task->data[2] == 0)
            DestroyAnimVisualTask(taskId);
    }
}

void AnimTask_FlashHealthboxOnLevelUp(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The arguments are copied into the task because gBattleAnimArgs is shared and the script's
    // next commands may overwrite it while the flash runs.
    task->data[10] = gBattleAnimArgs[0];
    task->data[11] = gBattleAnimArgs[1];
    task->func = AnimTask_FlashHealthboxOnLevelUp_Step;
}

// The bubbles overlay: background 1 seen through an object window that
// copies of the healthbox cut.
PC_ASSET_DATA(u32, gUnusedLevelupAnimationTilemap, LEVEL_UP_OVERLAY_TILEMAP_WORDS);
PC_ASSET_DATA(u32, gUnusedLevelupAnimationGfx, LEVEL_UP_OVERLAY_GFX_WORDS);
PC_ASSET_DATA(u32, gCureBubblesPal, LEVEL_UP_OVERLAY_PAL_WORDS);

// The three parts move together, so that no part of the box ends up on another layer than the
// rest.
static void SetHealthboxPriority(u8 battler, u8 priority)
{
    Sprite *main, *half, *bar;
    HealthboxParts(battler, &main, &half, &bar);
    main->oam.priority = half->oam.priority = bar->oam.priority = priority;
}

// Scrolls the overlay on every run while data[15] leads through fade in, hold and fade out. The
// fades take 24 runs each and the hold 30.
static void AnimTask_UnusedLevelUpHealthBox_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // data[13] keeps the scroll in 256ths of a pixel. A speed of 640 is 2.5 pixels a run: the
    // first run moves 2 and keeps 128, the second reaches 768 and moves 3.
    task->data[13] = (s16)(task->data[13] + task->data[1]);
    gBattle_BG1_Y = (u16)(gBattle_BG1_Y + (task->data[13] >> 8));
    task->data[13] &= 0xFF;
    switch (task->data[15])
    {
    case 0:
        // The old value is tested, so the counter passes on 2 and the blend changes on every third
        // run.
        if (task->data[11]++ > 1)
        {
            task->data[11] = 0;
            task->data[12]++;
            // The low byte weighs the overlay and the high byte what lies behind it, together 16.
            // At data[12] = 8 the register holds 0x0808, half of each, and the fade in stops
            // there.
            SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - task->data[12]) << 8) | task->data[12]));
            if (task->data[12] == 8)
                task->data[15]++;
        }
        break;
    case 1:
        if (++task->data[10] == 30)
            task->data[15]++;
        break;
    case 2:
        if (task->data[11]++ > 1)
        {
            task->data[11] = 0;
            task->data[12]--;
            SetGpuReg(REG_OFFSET_BLDALPHA, (u16)(((16 - task->data[12]) << 8) | task->data[12]));
            // The overlay has no weight left here, so taking the background, the windows and the
            // blend down is not seen as a jump.
            if (task->data[12] == 0)
            {
                ResetBattleAnimBg(FALSE);
                gBattle_WIN0H = 0;
                gBattle_WIN0V = 0;
                SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
                SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
                if (!IsContest())
                    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
                ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
                SetGpuReg(REG_OFFSET_BLDCNT, 0);
                SetGpuReg(REG_OFFSET_BLDALPHA, 0);
                // The window copies were made outside the animation's count, so they go through
                // plain DestroySprite. Only the task is counted, and it is released last.
                DestroySprite(BoundedSprite((u8)task->data[0]));
                DestroySprite(BoundedSprite((u8)task->data[2]));
                SetAnimBgAttribute(1, BG_ANIM_AREA_OVERFLOW_MODE, 0);
                SetHealthboxPriority(gBattleAnimAttacker, 1);
                DestroyAnimVisualTask(taskId);
            }
        }
        break;
    }
}

// Sets up the window, the blend and background 1, makes the two window copies, loads the overlay
// and hands over to the step. The overlay starts with weight 0, so it can be loaded without
// showing.
void AnimTask_LevelUpHealthBox(u8 taskId)
{
    gBattle_WIN0H = 0;
    gBattle_WIN0V = 0;
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    // Outside the object window background 1 is switched off, inside it every layer is on. This is
    // what confines the overlay to the shape of the box and bar.
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3D);
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F42);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0x1000);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 0);
    SetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE, 0);
    SetAnimBgAttribute(1, BG_ANIM_AREA_OVERFLOW_MODE, 1);
    SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 1);

    Sprite *main, *half, *bar;
    HealthboxParts(gBattleAnimAttacker, &main, &half, &bar);
    SetHealthboxPriority(gBattleAnimAttacker, 1);
    u8 boxCopy = CreateInvisibleSpriteWithCallback(SpriteCallbackDummy);
    u8 barCopy = CreateInvisibleSpriteWithCallback(SpriteCallbackDummy);
    // Both copies are needed. When one is missing, the other is destroyed, the window and blend
    // registers are put back, and the task ends at once so that the script does not wait for it.
    if (boxCopy >= MAX_SPRITES || barCopy >= MAX_SPRITES)
    {
        // No sprites for the window's copies: nothing to show.
        if (boxCopy < MAX_SPRITES)
            DestroySprite(&gSprites[boxCopy]);
        if (barCopy < MAX_SPRITES)
            DestroySprite(&gSprites[barCopy]);
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_OBJWIN_ON);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyAnimVisualTask(taskId);
        return;
    }
    // The whole sprite is copied, callback and object mode included. The mode and the callback
    // must therefore be set after the copy, or the copies would be drawn as a second box and run
    // the healthbox's own callback.
    gSprites[boxCopy] = *main;
    gSprites[barCopy] = *bar;
    gSprites[boxCopy].oam.objMode = ST_OAM_OBJ_WINDOW;
    gSprites[barCopy].oam.objMode = ST_OAM_OBJ_WINDOW;
    gSprites[boxCopy].callback = SpriteCallbackDummy;
    gSprites[barCopy].callback = SpriteCallbackDummy;

    BattleAnimBgData bg;
    GetBattleAnimBg1Data(&bg);
    AnimLoadCompressedBgTilemap(bg.bgId, gUnusedLevelupAnimationTilemap);
    AnimLoadCompressedBgGfx(bg.bgId, gUnusedLevelupAnimationGfx, bg.tilesOffset);
    LoadCompressedPalette(gCureBubblesPal, (u16)(bg.paletteId * 16), PLTT_SIZE_4BPP);
    // The scroll places background column 32 on the box's x: with the box at 44 the scroll is -12,
    // and column 32 appears at 32 + 12 = 44. Both scrolls wrap as unsigned values.
    gBattle_BG1_X = (u16)(32 - gSprites[boxCopy].x);
    gBattle_BG1_Y = (u16)(-32 - gSprites[boxCopy].y);

    Task *task = &gTasks[taskId];
    task->data[0] = boxCopy;
    task->data[2] = barCopy;
    // The speed in 256ths of a pixel a run. The counters and the phase below must be 0 before the
    // step first runs.
    task->data[1] = 640;
    task->data[10] = task->data[11] = task->data[12] = task->data[13] = task->data[15] = 0;
    task->func = AnimTask_UnusedLevelUpHealthBox_Step;
}

// --- Switch-out and substitute ---

static Sprite *AttackerPicture(void)
{
    // Both indexes are wrapped, so the result is never null and callers do not test it. An id of
    // MAX_SPRITES, which stands for no sprite, is kept and gives the entry after the usable ones.
    return &gSprites[gBattlerSpriteIds[gBattleAnimAttacker % MAX_BATTLERS_COUNT] % (MAX_SPRITES + 1)];
}

void AnimTask_SwitchOutShrinkCritter(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker % MAX_BATTLERS_COUNT];
    switch (task->data[0])
    {
    case 0:
        PrepareBattlerSpriteForRotScale(spriteId, 0);
        // 256 is natural size, and a larger value draws a smaller picture.
        task->data[10] = 256;
        task->data[0]++;
        break;
    case 1:
        // Ten runs of 48 take the scale from 256 to 736, the first value above 719, which leaves
        // the picture at about a third of its size.
        task->data[10] = (s16)(task->data[10] + 48);
        SetSpriteRotScale(spriteId, task->data[10], task->data[10], 0);
        // The offset follows from the scale, so it is set after the scale on each run.
        SetBattlerSpriteYOffsetFromYScale(spriteId);
        if (task->data[10] > 719)
            task->data[0]++;
        break;
    case 2:
        // The scale is reset and the picture hidden in the same run, so it is not seen jumping
        // back to full size.
        ResetSpriteRotScale(spriteId);
        AttackerPicture()->invisible = TRUE;
        DestroyAnimVisualTask(taskId);
        break;
    }
}

// Starts the ball's particles and the fade of the battler, keeps their task ids in data[10] and
// data[11], and holds the script until both have ended.
void AnimTask_SwitchOutBallEffect(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 attacker = gBattleAnimAttacker;
    u8 kind = ItemIdToBallId(GetBattlerCritterBallItemId(attacker));
    switch (task->data[0])
    {
    case 0:
    {
        const Sprite *picture = AttackerPicture();
        task->data[10] = AnimateBallOpenParticles(GetBattlerSpriteCoord(attacker, BATTLER_COORD_X),
                                                  (u8)(GetBattlerSpriteCoord(attacker, BATTLER_COORD_Y) + 32),
                                                  picture->oam.priority, picture->subpriority, kind);
        task->data[11] = LaunchBallFadeCritterTask(FALSE, attacker,
                                                   GetBattlePalettesMask(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE),
                                                   kind);
        task->data[0]++;
        break;
    }
    case 1:
    {
        u8 burst = (u8)task->data[10], fade = (u8)task->data[11];
        // An id of NUM_TASKS or more counts as ended, so an effect that got no task cannot keep
        // the script waiting.
        bool8 burstRuns = burst < NUM_TASKS && gTasks[burst].isActive;
        bool8 fadeRuns = fade < NUM_TASKS && gTasks[fade].isActive;
        if (!burstRuns && !fadeRuns)
            DestroyAnimVisualTask(taskId);
        break;
    }
    }
}

// Slides the attacker's picture off its own side of the screen, changes the graphics while it is
// out of sight, and slides it back. The player's side leaves to the left, the opponent's to the
// right.
void AnimTask_SwapCritterSpriteToFromSubstitute(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = gBattlerSpriteIds[gBattleAnimAttacker % MAX_BATTLERS_COUNT];
    Sprite *sprite = AttackerPicture();
    bool8 playerSide = GetBattlerSide(gBattleAnimAttacker) == B_SIDE_PLAYER;
    switch (task->data[10])
    {
    case 0:
        // Argument 0 is read again on every run of the slide out, so the script must leave it
        // alone until the picture has gone.
        task->data[11] = gBattleAnimArgs[0];
        // 0x500 is 5 whole pixels in 256ths. The fraction is kept in the low byte for the next
        // run.
        task->data[0] = (s16)(task->data[0] + 0x500);
        sprite->x2 = (s16)(sprite->x2 + (playerSide ? -(task->data[0] >> 8) : (task->data[0] >> 8)));
        task->data[0] &= 0xFF;
        // The unsigned cast tests both edges at once. A position of 273 gives 305 and passes; -33
        // gives -1, which becomes 65535 and passes too.
        if ((u16)(sprite->x + sprite->x2 + 32) > 304)
            task->data[10]++;
        break;
    case 1:
        LoadBattleCritterGfxAndAnimate(gBattleAnimAttacker, (bool8)task->data[11], spriteId);
        task->data[10]++;
        break;
    case 2:
        task->data[0] = (s16)(task->data[0] + 0x500);
        sprite->x2 = (s16)(sprite->x2 + (playerSide ? (task->data[0] >> 8) : -(task->data[0] >> 8)));
        task->data[0] &= 0xFF;
        // The offset comes back from its own side towards 0. Reaching or passing 0 ends the slide,
        // and setting it to 0 drops an overshoot.
        if (playerSide ? sprite->x2 >= 0 : sprite->x2 <= 0)
        {
            sprite->x2 = 0;
            DestroyAnimVisualTask(taskId);
        }
        break;
    }
}

// Fades the layer of the attacker's picture out over 48 runs, then clears the picture's tiles and
// its substitute bit.
void AnimTask_SubstituteFadeToInvisible(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *sprite = AttackerPicture();
    switch (task->data[15])
    {
    case 0:
        // The first blend target must be the background that shows the picture: background 1 for
        // priority rank 1, background 2 otherwise.
        SetGpuReg(REG_OFFSET_BLDCNT, GetBattlerSpriteBGPriorityRank(gBattleAnimAttacker) == 1 ? 0x3F42 : 0x3F44);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0x0010);
        task->data[15]++;
        break;
    case 1:
        if (task->data[1]++ > 1)
        {
            task->data[1] = 0;
            task->data[0]++;
            // The picture's weight falls as the one behind it rises. At data[0] = 4 the register
            // holds 0x040C: 12 parts picture, 4 parts background.
            SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((task->data[0] << 8) | (16 - task->data[0])));
            if (task->data[0] == 16)
                task->data[15]++;
        }
        break;
    case 2:
    {
        // The substitute's tiles, kept inside sprite tile memory.
        u32 start = (u32)sprite->oam.tileNum * SPRITE_TILE_BYTES;
        // 0x800 bytes are 64 tiles of 32 bytes, one 64x64 picture. The fill is shortened when
        // fewer bytes remain: with 0x400 left before the end, it clears 0x400.
        u32 size = 0x800;
        if (start < SPRITE_TILES_SIZE)
        {
            if (start + size > SPRITE_TILES_SIZE)
                size = SPRITE_TILES_SIZE - start;
            RequestDma3Fill(0, SPRITE_TILES + start, (u16)size, DMA3_32BIT);
        }
        ClearBehindSubstituteBit(gBattleAnimAttacker);
        DestroyAnimVisualTask(taskId);
        break;
    }
    }
}

// --- Shiny sparkles ---

#define SE_SHINY 95
#define SHINY_SPARKLES 5
#define SHINY_WAIT_FRAMES 60
#define SPARKLE_RISE 5   // the second sparkles' rise a frame

static bool8 IsShiny(Critter *critter)
{
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    // The four halves are combined by exclusive or, and 8 of the 65536 results pass. An id of
    // 0x00010002 with a personality of 0x00030004 gives 1 ^ 2 ^ 3 ^ 4 = 4, which is shiny.
    return ((otId >> 16) ^ (otId & 0xFFFF) ^ (personality >> 16) ^ (personality & 0xFFFF)) < 8;
}

// Takes the sparkle off the count of the task that made it, which waits for 0. The sparkles are
// not in the animation script's count, hence plain DestroySprite.
static void SparkleEnded(Sprite *sprite)
{
    u8 taskId = (u8)sprite->data[0];
    if (taskId < NUM_TASKS && gTasks[taskId].isActive && gTasks[taskId].data[12] > 0)
        gTasks[taskId].data[12]--;
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

// One turn of a circle of radius 24, where 256 is a full turn. At 12 a run the angle reaches 264
// after 22 runs and the sparkle ends.
static void SpriteCB_ShinySparkles_1(Sprite *sprite)
{
    sprite->x2 = Sin(sprite->data[1], 24);
    sprite->y2 = Cos(sprite->data[1], 24);
    sprite->data[1] = (s16)(sprite->data[1] + 12);
    if (sprite->data[1] > 255)
        SparkleEnded(sprite);
}

// Stays hidden for 4 runs, then crosses the battler from lower left to upper right. From -32 at 5
// pixels a run, x2 passes 32 on the 13th move, at 33.
static void SpriteCB_ShinySparkles_2(Sprite *sprite)
{
    if (sprite->data[1]++ < 4)
        return;
    sprite->invisible = FALSE;
    sprite->x2 = (s16)(sprite->x2 + 5);
    sprite->y2 = (s16)(sprite->y2 - SPARKLE_RISE);
    if (sprite->x2 > 32)
        SparkleEnded(sprite);
}

// Holds the task until its last sparkle has ended. Only the second task, data[1] = 1, reports the
// finish.
static void AnimTask_ShinySparkles_WaitSparkles(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[12] != 0)
        return;
    u8 battler = (u8)(task->data[0] % MAX_BATTLERS_COUNT);
    if (task->data[1] == 1 && gBattleSpritesDataPtr != nullptr)
        gBattleSpritesDataPtr->healthBoxesData[battler].finishedShinyCritterAnim = TRUE;
    DestroyTask(taskId);
}

// Makes five sparkles, one on every fourth run, after its wait and once the ball's particles are
// gone. data[0] is the battler, data[1] the pattern, data[11] the sparkles tried and data[12]
// those still alive.
static void AnimTask_ShinySparkles(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[13] < SHINY_WAIT_FRAMES)
    {
        task->data[13]++;
        return;
    }
    if (gBattleSpritesDataPtr == nullptr || gBattleSpritesDataPtr->animationData->numBallParticles != 0)
        return;
    // The old value is tested, so sparkles come at counts 0, 4, 8, 12 and 16.
    if (task->data[10]++ & 3)
        return;
    u8 battler = (u8)(task->data[0] % MAX_BATTLERS_COUNT);
    s16 x = GetBattlerSpriteCoord(battler, BATTLER_COORD_X), y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    s16 n = task->data[11];
    u8 spriteId;
    if (n == 0)
    {
        spriteId = CreateSprite(&gWishStarSpriteTemplate, x, y, 5);
    }
    else
    {
        spriteId = CreateSprite(&gMiniTwinklingStarSpriteTemplate, x, y, 5);
        // The small stars share one sheet: sparkles 1 to 3 use the tiles 4 further on, sparkle 4
        // those 5 further on.
        if (spriteId < MAX_SPRITES)
            ShiftSpriteTiles(&gSprites[spriteId], n < 4 ? 4 : 5);
    }
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sparkle = &gSprites[spriteId];
        if (task->data[1] == 0)
        {
            sparkle->callback = SpriteCB_ShinySparkles_1;
        }
        else
        {
            // The crossing starts at the lower left and hidden; its callback shows it when it
            // begins to move.
            sparkle->x2 = -32;
            sparkle->y2 = 32;
            sparkle->invisible = TRUE;
            sparkle->callback = SpriteCB_ShinySparkles_2;
            if (n == 0)
                PlaySE12WithPanning(SE_SHINY, GetBattlerSide(battler) == B_SIDE_PLAYER ? -64 : 63);
        }
        // The callbacks use data[1] as their counter, so the owner's id goes into data[0], where
        // SparkleEnded looks for it.
        sparkle->data[0] = taskId;
        task->data[12]++;
    }
    else if (task->data[1] == 1 && n == 0)
    {
        // Without a sprite for the first star the sound still plays.
        PlaySE12WithPanning(SE_SHINY, GetBattlerSide(battler) == B_SIDE_PLAYER ? -64 : 63);
    }
    // A sparkle that could not be made is counted as tried too, so the task gets to its end even
    // with no sprites free.
    if (++task->data[11] == SHINY_SPARKLES)
        task->func = AnimTask_ShinySparkles_WaitSparkles;
}

// Marks the check as tried and starts two sparkle tasks for a shiny critter. The finished mark is
// set on every path once the battler is accepted: at once when there is nothing to show, otherwise
// when the second task ends.
void TryShinyAnimation(u8 battler, Critter *critter)
{
    if (gBattleSpritesDataPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return;
    BattleHealthboxInfo &box = gBattleSpritesDataPtr->healthBoxesData[battler];
    box.triedShinyCritterAnim = TRUE;
    // The null test comes first, because IsShiny reads from the critter.
    if (critter == nullptr || !IsBattlerSpriteVisible(battler) || !IsShiny(critter))
    {
        box.finishedShinyCritterAnim = TRUE;
        return;
    }
    Online_ShinyEvent(battler, critter, FALSE);
    // The star graphics are loaded only when their tag is absent, so a second shiny battler uses
    // the tiles already there.
    if (GetSpriteTileStartByTag(ANIM_TAG_GOLD_STARS) == SPRITE_TAG_NONE)
        LoadAnimGfxByIndex(ANIM_TAG_GOLD_STARS - ANIM_GFX_TAG_BASE);
    for (u8 which = 0; which < 2; which++)
    {
        u8 taskId = CreateTask(AnimTask_ShinySparkles, 10);
        if (taskId == TASK_NONE)
        {
            // The second task marks the end: without it the check ends now.
            if (which == 1)
                box.finishedShinyCritterAnim = TRUE;
            continue;
        }
        gTasks[taskId].data[0] = battler;
        // 0 gives the circling stars, 1 the crossing ones, which also carry the sound and the
        // finished mark.
        gTasks[taskId].data[1] = which;
    }
}

// --- Safari bait and rock ---

PC_ASSET_DATA(u16, gSafariBaitTags, 2);
PC_ASSET_DATA(AnimCmd, sSpriteAnim_SafariRock_0Cmds, 2);

// The hidden bait or rock lives on until the trainer's throw has played out. As a counted sprite
// it keeps a script that waits for visuals from going on before the trainer is back on animation
// 0.
static void SpriteCB_SafariBaitOrRock_Finish(Sprite *sprite)
{
    Sprite *trainer = AttackerPicture();
    if (!SpriteAnimDone(trainer))
        return;
    StartSpriteAnim(trainer, 0);
    DestroyAnimSprite(sprite);
}

// At the end of the arc the sprite is hidden rather than destroyed, because the finish still has
// to watch the trainer.
static void SpriteCB_SafariBaitOrRock_ArcFlight(Sprite *sprite)
{
    if (!TranslateAnimHorizontalArc(sprite))
        return;
    sprite->invisible = TRUE;
    sprite->data[0] = 0;
    sprite->callback = SpriteCB_SafariBaitOrRock_Finish;
}

// The flight starts when the trainer's animation stands at command 1, so the object leaves in step
// with the throwing pose.
static void SpriteCB_SafariBaitOrRock_WaitPlayerThrow(Sprite *sprite)
{
    if (AttackerPicture()->animCmdIndex == 1)
        sprite->callback = SpriteCB_SafariBaitOrRock_ArcFlight;
}

// Starts the trainer's throw and prepares the object's flight to the left opponent, then waits for
// the throw. The attacker must already be the trainer's battler, as
// AnimTask_SafariOrGhost_DecideAnimSides sets it for argument 0.
static void SpriteCB_SafariBaitOrRock_Init(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, FALSE);
    u8 foe = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    // The flight lasts 30 frames, ends at data[2], data[4] and has an arc of -32.
    // InitAnimArcTranslation works from these fields, so they are filled in before it is called.
    sprite->data[0] = 30;
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(foe, BATTLER_COORD_X) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(foe, BATTLER_COORD_Y) + gBattleAnimArgs[3]);
    sprite->data[5] = -32;
    InitAnimArcTranslation(sprite);
    AttackerPicture()->callback = SpriteCB_PlayerThrowInit;
    sprite->callback = SpriteCB_SafariBaitOrRock_WaitPlayerThrow;
}

static const AnimSeq sSpriteAnimTable_SafariRock[1] = {AnimSeq(sSpriteAnim_SafariRock_0Cmds, 2)};

// Not const: its two tags are 0 until SetSafariBaitTemplateTags fills them in, which
// LaunchBattleAnimation does before a script runs.
SpriteTemplate gSafariBaitSpriteTemplate = {
    0, 0, &gOamData_AffineOff_ObjNormal_16x16, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable,
    SpriteCB_SafariBaitOrRock_Init,
};
const SpriteTemplate gSafariRockTemplate = {
    ANIM_TAG_ROCKS,
    ANIM_TAG_ROCKS,
    &gOamData_AffineOff_ObjNormal_32x32,
    sSpriteAnimTable_SafariRock,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCB_SafariBaitOrRock_Init,
};

// The bait's tags come from the game data.
void SetSafariBaitTemplateTags(void)
{
    gSafariBaitSpriteTemplate.tileTag = gSafariBaitTags[0];
    gSafariBaitSpriteTemplate.paletteTag = gSafariBaitTags[1];
}

// This load is not entered in the script's graphics slots, so the ending rule does not free it. A
// script that uses it has to run AnimTask_FreeBaitGfx as well.
void AnimTask_LoadBaitGfx(u8 taskId)
{
    LoadAnimGfxByIndex(ANIM_TAG_SAFARI_BAIT - ANIM_GFX_TAG_BASE);
    DestroyAnimVisualTask(taskId);
}

void AnimTask_FreeBaitGfx(u8 taskId)
{
    FreeSpriteTilesByTag(ANIM_TAG_SAFARI_BAIT);
    FreeSpritePaletteByTag(ANIM_TAG_SAFARI_BAIT);
    DestroyAnimVisualTask(taskId);
}

// --- Query tasks ---

void AnimTask_IsAttackerBehindSubstitute(u8 taskId)
{
    // The answer goes into argument 7, where the script can branch on it with jumpargeq. A later
    // command with eight arguments would overwrite it.
    gBattleAnimArgs[7] = gBattleSpritesDataPtr != nullptr
                             ? gBattleSpritesDataPtr->battlerData[gBattleAnimAttacker % MAX_BATTLERS_COUNT].behindSubstitute
                             : 0;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_SetTargetToEffectBattler(u8 taskId)
{
    gBattleAnimTarget = gEffectBattler;
    DestroyAnimVisualTask(taskId);
}

// Argument 0 picks who acts: 0 the player's side, 1 the opponent's. Another value leaves both
// battlers as they were.
void AnimTask_SafariOrGhost_DecideAnimSides(u8 taskId)
{
    if (gBattleAnimArgs[0] == 0)
    {
        gBattleAnimAttacker = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
        gBattleAnimTarget = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    }
    else if (gBattleAnimArgs[0] == 1)
    {
        gBattleAnimAttacker = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        gBattleAnimTarget = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    }
    DestroyAnimVisualTask(taskId);
}

void AnimTask_SafariGetReaction(u8 taskId)
{
    // Only the values 0 to 2 are passed on to the script; anything larger is given as 0.
    gBattleAnimArgs[7] = gBattleCommunication[5] < 3 ? gBattleCommunication[5] : 0;
    DestroyAnimVisualTask(taskId);
}

void AnimTask_GetTrappedMoveAnimId(u8 taskId)
{
    u16 move = gBattleSpritesDataPtr != nullptr ? gBattleSpritesDataPtr->animationData->animArg : 0;
    // The move becomes a small number the script can branch on, 0 for any move not listed. The
    // answer is in argument 0 here, not 7.
    switch (move)
    {
    case 83:
        gBattleAnimArgs[0] = 1;
        break;
    case 250:
        gBattleAnimArgs[0] = 2;
        break;
    case 128:
        gBattleAnimArgs[0] = 3;
        break;
    case 328:
        gBattleAnimArgs[0] = 4;
        break;
    default:
        gBattleAnimArgs[0] = 0;
        break;
    }
    DestroyAnimVisualTask(taskId);
}

void AnimTask_GetBattlersFromArg(u8 taskId)
{
    u16 arg = gBattleSpritesDataPtr != nullptr ? gBattleSpritesDataPtr->animationData->animArg : 0;
    // A byte above 3 (it may come from a link peer) names no battler.
    if ((arg & 0xFF) < MAX_BATTLERS_COUNT && (arg >> 8) < MAX_BATTLERS_COUNT)
    {
        // The low byte is the attacker and the high byte the target: 0x0102 makes battler 2 attack
        // battler 1. Both are taken or neither.
        gBattleAnimAttacker = (u8)(arg & 0xFF);
        gBattleAnimTarget = (u8)(arg >> 8);
    }
    DestroyAnimVisualTask(taskId);
}

// Scripts name templates by address, and createsprite ends the script at one that is not
// registered.
PC_GAME_RECORD(gSafariBaitSpriteTemplate);
PC_GAME_RECORD(gSafariRockTemplate);

// The same holds for task functions: a new task that a script starts needs its line here, or
// createvisualtask ends the script. The step functions are set from code and need none.
PC_GAME_FUNC(AnimTask_LoadHealthboxPalsForLevelUp);
PC_GAME_FUNC(AnimTask_FreeHealthboxPalsForLevelUp);
PC_GAME_FUNC(AnimTask_FlashHealthboxOnLevelUp);
PC_GAME_FUNC(AnimTask_LevelUpHealthBox);
PC_GAME_FUNC(AnimTask_SwitchOutShrinkCritter);
PC_GAME_FUNC(AnimTask_SwitchOutBallEffect);
PC_GAME_FUNC(AnimTask_SwapCritterSpriteToFromSubstitute);
PC_GAME_FUNC(AnimTask_SubstituteFadeToInvisible);
PC_GAME_FUNC(AnimTask_IsAttackerBehindSubstitute);
PC_GAME_FUNC(AnimTask_SetTargetToEffectBattler);
PC_GAME_FUNC(AnimTask_LoadBaitGfx);
PC_GAME_FUNC(AnimTask_FreeBaitGfx);
PC_GAME_FUNC(AnimTask_SafariOrGhost_DecideAnimSides);
PC_GAME_FUNC(AnimTask_SafariGetReaction);
PC_GAME_FUNC(AnimTask_GetTrappedMoveAnimId);
PC_GAME_FUNC(AnimTask_GetBattlersFromArg);
