// The party status summary: the tray and its six balls, their entry at
// battle start or with a switch-in, and the fade (and slide away) on hiding.
#include "battle_scene/party_status_summary.h"

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/healthbox.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Slides a tray bar and six party balls onto the screen for one side of the battle and later fades
// them out. CreatePartyStatusSummarySprites makes the sprites, stores their ids in an idle task
// and returns that task's id, while sprite callbacks do the moving. Hiding runs on the same task:
// Task_HidePartyStatusSummary reads the stored ids and the battle-start flag, then hands over
// either to a slow fade with a roll-out or to a quick fade in place. Both fades end in FinishFade,
// which destroys the sprites first and the task two steps later.
PC_ASSET_DATA(u32, gBattleInterface_PartySummaryBar_Gfx, PARTY_SUMMARY_BAR_GFX_WORDS);
PC_ASSET_DATA(OamData, sOamData_PartySummary, 2);
PC_ASSET_DATA(Subsprite, sStatusSummaryBar_Subsprites_Enter, PARTY_SUMMARY_SUBSPRITES);
PC_ASSET_DATA(Subsprite, sStatusSummaryBar_Subsprites_Exit, PARTY_SUMMARY_SUBSPRITES);
PC_ASSET_DATA(u8, sStatusSummaryBar_SubspriteCounts, 2);

#define SE_BALL_TRAY_ENTER 107
#define SE_BALL_TRAY_BALL 108
#define SE_BALL_TRAY_EXIT 109
#define HP_EMPTY_SLOT 0xFFFF
#define SUMMARY_TASK_PRIORITY 5
#define BALL_ACCEL 56
#define BLEND_SUMMARY 0x3F40
#define ST_OAM_OBJ_BLEND 1

// Task data words.
#define tBattler data[0]
#define tBarSpriteId data[1]
#define tBallSpriteId0 3
#define tIsBattleStart data[10]
#define tFrames data[11]
#define tBlend data[15]

// Ball data words.
#define sBar data[0]
#define sDelay data[1]
#define sIsOpponent data[2]
#define sSpeed data[3]
#define sIsEmpty data[7]

// Filled at each creation because the counts are read from asset data; static so that they outlive
// the call that hands them to the bar.
static SubspriteTable sStatusSummaryBar_SubspriteTable_Enter[1];
static SubspriteTable sStatusSummaryBar_SubspriteTable_Exit[1];

static u8 SubspriteCount(u8 which)
{
    // The count comes from data, so it is capped at the length of the subsprite arrays it will be
    // used to walk.
    u8 count = sStatusSummaryBar_SubspriteCounts[which];
    return count <= PARTY_SUMMARY_SUBSPRITES ? count : PARTY_SUMMARY_SUBSPRITES;
}

static Sprite *SpriteAt(s16 spriteId)
{
    // The cast turns a negative id into a large one, so it fails the same test as MAX_SPRITES, the
    // id that stands for no sprite here. Callers must handle the null result.
    return (u16)spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

static u16 BlendAlpha(s16 level)
{
    // The two weights always add up to 16: level 16 gives 0x0010, level 15 gives 0x010F and level
    // 0 gives 0x1000. The level must stay within 0 to 16, since a negative one would spill its
    // sign bits into the upper byte.
    return (u16)(level | ((16 - level) << 8));
}

// --- Creation ---

u8 CreatePartyStatusSummarySprites(u8 battlerId, const HpAndStatus *partyInfo, bool8 isSwitchingCritters,
                                   bool8 isBattleStart)
{
    // The task holds the sprites' ids: without a free slot nothing is shown.
    u8 taskId = CreateTask(TaskDummy, SUMMARY_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    bool opponent = GetBattlerSide(battlerId) != B_SIDE_PLAYER;
    u8 side = opponent ? 1 : 0;
    s16 barX;
    s16 barY;
    s16 ballY;
    // The balls lie 4 pixels above the bar's y in all three layouts. The opposing tray moves up
    // from y 40 to 16 only for a switch in a double battle by a battler that is not in the
    // right-hand position.
    if (!opponent)
    {
        barX = 136, barY = 96, ballY = 92;
    }
    else if (isSwitchingCritters && (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) &&
             GetBattlerPosition(battlerId) != B_POSITION_OPPONENT_RIGHT)
    {
        barX = 104, barY = 16, ballY = 12;
    }
    else
    {
        barX = 104, barY = 40, ballY = 36;
    }

    // Used outside multi battles, where ball looks go by this count: with three filled slots,
    // indexes 3 to 5 are drawn empty. Multi battles test each slot by itself, so a gap can show
    // between filled ones.
    u8 validCount = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (partyInfo[i].hp != HP_EMPTY_SLOT)
            validCount++;

    // Tags are offset by side, which keeps the graphics and palettes of the two sides' trays apart
    // when both are loaded.
    CompressedSpriteSheet barSheet = {gBattleInterface_PartySummaryBar_Gfx, PARTY_SUMMARY_BAR_GFX_SIZE,
                                      (u16)(TAG_PARTY_SUMMARY_BAR_PLAYER_GFX + side)};
    // Data that would unpack to more than the size declared in the sheet is not loaded; the
    // sprites are still created.
    if (GetDecompressedDataSize(gBattleInterface_PartySummaryBar_Gfx) <= PARTY_SUMMARY_BAR_GFX_SIZE)
        LoadCompressedSpriteSheetUsingHeap(&barSheet);
    SpriteSheet ballSheet = {GetBattleInterfaceGfxPtr(PARTY_SUMMARY_BALL_ELEMENT), 4 * BATTLE_INTERFACE_TILE_SIZE,
                             (u16)(TAG_PARTY_SUMMARY_BALL_PLAYER_GFX + side)};
    LoadSpriteSheet(&ballSheet);
    SpritePalette barPal = {gBattleInterface_Healthbox_Pal, (u16)(TAG_PARTY_SUMMARY_BAR_PLAYER_PAL + side)};
    SpritePalette ballPal = {gBattleInterface_Healthbar_Pal, (u16)(TAG_PARTY_SUMMARY_BALL_PLAYER_PAL + side)};
    LoadSpritePalette(&barPal);
    LoadSpritePalette(&ballPal);

    static SpriteTemplate sBarTemplates[2];
    static SpriteTemplate sBallTemplates[2];
    sBarTemplates[side] = {(u16)(TAG_PARTY_SUMMARY_BAR_PLAYER_GFX + side),
                           (u16)(TAG_PARTY_SUMMARY_BAR_PLAYER_PAL + side),
                           &sOamData_PartySummary[0],
                           gDummySpriteAnimTable,
                           {},
                           gDummySpriteAffineAnimTable,
                           SpriteCB_PartySummaryBar};
    sBallTemplates[side] = {(u16)(TAG_PARTY_SUMMARY_BALL_PLAYER_GFX + side),
                            (u16)(TAG_PARTY_SUMMARY_BALL_PLAYER_PAL + side),
                            &sOamData_PartySummary[1],
                            gDummySpriteAnimTable,
                            {},
                            gDummySpriteAffineAnimTable,
                            SpriteCB_PartySummaryBall_OnBattleStart};
    sStatusSummaryBar_SubspriteTable_Enter[0] = {SubspriteCount(0), sStatusSummaryBar_Subsprites_Enter};
    sStatusSummaryBar_SubspriteTable_Exit[0] = {SubspriteCount(1), sStatusSummaryBar_Subsprites_Exit};

    u8 bar = CreateSprite(&sBarTemplates[side], barX, barY, 10);
    u8 balls[PARTY_SIZE];
    // Every entry starts as "no sprite", so if the bar cannot be created, the look loop below and
    // the hiding task find no balls and skip them.
    for (u8 i = 0; i < PARTY_SIZE; i++)
        balls[i] = MAX_SPRITES;
    if (bar < MAX_SPRITES)
    {
        Sprite *barSprite = &gSprites[bar];
        SetSubspriteTables(barSprite, sStatusSummaryBar_SubspriteTable_Enter);
        if (!opponent)
        {
            // The resting x becomes 136 + 96 = 232 and the bar starts 100 pixels to the right of
            // it. At -5 a call it arrives after 20 calls; the opposing bar mirrors this around x
            // 8.
            barSprite->x2 = 100;
            barSprite->data[0] = -5;
            barSprite->x = (s16)(barSprite->x + 96);
        }
        else
        {
            barSprite->x2 = -100;
            barSprite->data[0] = 5;
            barSprite->x = (s16)(barSprite->x - 96);
            barSprite->oam.matrixNum = OAM_MATRIX_HFLIP;
        }
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            balls[i] = CreateSpriteAtEnd(&sBallTemplates[side], barX, ballY, 9);
            Sprite *ball = SpriteAt(balls[i]);
            if (ball == nullptr)
                continue;
            // The template's default callback rolls each ball in after its own delay. On a switch
            // the balls copy the bar's offset instead, so the delays set below go unread.
            if (!isBattleStart)
                ball->callback = SpriteCB_PartySummaryBall_OnSwitchout;
            if (!opponent)
            {
                // Player balls rest at x 160 to 210 and start after 10 to 45 calls, left to right.
                // Opposing balls rest at x 30 to 80 and start from the right, ball 5 first after
                // 17 calls.
                ball->x = (s16)(ball->x + 10 * i + 24);
                ball->x2 = 120;
                ball->y2 = 0;
                ball->sDelay = (s16)(7 * i + 10);
            }
            else
            {
                ball->x = (s16)(ball->x - (10 * (5 - i) + 24));
                ball->x2 = -120;
                ball->sDelay = (s16)(7 * (6 - i) + 10);
            }
            ball->sBar = bar;
            ball->sIsOpponent = opponent;
        }
    }

    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        // Slot 0 belongs to the ball that starts first, at the inner end of the row: ball 0 for
        // the player and ball 5 for the opponent.
        Sprite *ball = SpriteAt(opponent ? balls[PARTY_SIZE - 1 - i] : balls[i]);
        if (ball == nullptr)
            continue;
        u8 look = 0;
        bool empty;
        if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
            empty = partyInfo[i].hp == HP_EMPTY_SLOT;
        else
            empty = i >= validCount;
        if (empty)
            look = PARTY_SUMMARY_BALL_LOOK_EMPTY;
        else if (partyInfo[i].hp == 0)
            look = PARTY_SUMMARY_BALL_LOOK_FAINTED;
        else if (partyInfo[i].status != 0)
            look = PARTY_SUMMARY_BALL_LOOK_STATUS;
        // The look is a tile offset into the ball sheet, so it is added to the sprite's base tile
        // and must be applied just once per ball.
        ball->oam.tileNum += look;
        if (empty)
            ball->sIsEmpty = 1;
    }

    // The hiding functions know the sprites only through these words, including ids that mean "no
    // sprite".
    gTasks[taskId].tBattler = battlerId;
    gTasks[taskId].tBarSpriteId = bar;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        gTasks[taskId].data[tBallSpriteId0 + i] = balls[i];
    gTasks[taskId].tIsBattleStart = isBattleStart;
    PlaySE12WithPanning(SE_BALL_TRAY_ENTER, 0);
    return taskId;
}

// --- Showing ---

void SpriteCB_PartySummaryBar(Sprite *sprite)
{
    // The slide stops only on exactly zero, so the starting offset must be a multiple of the step,
    // as 100 is of 5. Otherwise the bar would pass its place and keep going.
    if (sprite->x2 != 0)
        sprite->x2 = (s16)(sprite->x2 + sprite->data[0]);
}

// One step of a ball's accelerating roll; the pixels to move.
static s16 RollStep(Sprite *sprite)
{
    // The speed is in sixteenths of a pixel, and its fraction is dropped after each step. From
    // rest it goes 56, 104, 152, which moves the ball 3, 6, then 9 pixels.
    sprite->sSpeed = (s16)(sprite->sSpeed + BALL_ACCEL);
    s16 step = (s16)(sprite->sSpeed >> 4);
    sprite->sSpeed = (s16)(sprite->sSpeed & ~0xF);
    return step;
}

void SpriteCB_PartySummaryBall_OnBattleStart(Sprite *sprite)
{
    if (sprite->sDelay > 0)
    {
        sprite->sDelay--;
        return;
    }
    s16 step = RollStep(sprite);
    bool arrived;
    // The sign of the offset tells which side the ball comes from. Steps of 3, 6, 9 and so on
    // cover 108 pixels in eight calls, so the ninth passes 120 and the offset is set back to zero
    // below.
    if (sprite->x2 > 0)
    {
        sprite->x2 = (s16)(sprite->x2 - step);
        arrived = sprite->x2 <= 0;
    }
    else
    {
        sprite->x2 = (s16)(sprite->x2 + step);
        arrived = sprite->x2 >= 0;
    }
    if (!arrived)
        return;
    sprite->x2 = 0;
    s8 pan = sprite->sIsOpponent ? -64 : 63;
    if (sprite->sIsEmpty)
        PlaySE2WithPanning(SE_BALL_TRAY_EXIT, pan);
    else
        PlaySE1WithPanning(SE_BALL_TRAY_BALL, pan);
    sprite->callback = SpriteCallbackDummy;
}

void SpriteCB_PartySummaryBall_OnSwitchout(Sprite *sprite)
{
    Sprite *bar = SpriteAt(sprite->sBar);
    if (bar == nullptr)
        return;
    // Both offsets are copied on every call, so the balls move with the bar as one piece and need
    // no arrival test.
    sprite->x2 = bar->x2;
    sprite->y2 = bar->y2;
}

// --- Hiding ---

void Task_HidePartyStatusSummary(u8 taskId)
{
    Task *task = &gTasks[taskId];
    bool opponent = GetBattlerSide((u8)task->tBattler) != B_SIDE_PLAYER;
    SetGpuReg(REG_OFFSET_BLDCNT, BLEND_SUMMARY);
    // The fade starts at full weight for the summary, set before the sprites enter blend mode.
    SetGpuReg(REG_OFFSET_BLDALPHA, BlendAlpha(16));
    task->tBlend = 16;
    Sprite *bar = SpriteAt(task->tBarSpriteId);
    if (bar != nullptr)
        bar->oam.objMode = ST_OAM_OBJ_BLEND;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (Sprite *ball = SpriteAt(task->data[tBallSpriteId0 + i]))
            ball->oam.objMode = ST_OAM_OBJ_BLEND;
    // During battle the callbacks are left alone: the tray fades where it stands, and only a
    // battle-start tray rolls out.
    if (!task->tIsBattleStart)
    {
        task->func = Task_HidePartyStatusSummary_DuringBattle;
        return;
    }
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        Sprite *ball = SpriteAt(task->data[tBallSpriteId0 + (opponent ? PARTY_SIZE - 1 - i : i)]);
        if (ball == nullptr)
            continue;
        // Delays follow slot order, 7 calls apart. The speed is cleared as well, because it still
        // holds the value from the roll in.
        ball->sDelay = (s16)(7 * i);
        ball->data[3] = 0;
        ball->data[4] = 0;
        ball->callback = SpriteCB_PartySummaryBall_Exit;
    }
    if (bar != nullptr)
    {
        // Only the sign matters from here on, and halving keeps it: -5 becomes -2 and 5 becomes 2.
        // The next word becomes the exit's fraction counter.
        bar->data[0] = (s16)(bar->data[0] / 2);
        bar->data[1] = 0;
        bar->callback = SpriteCB_PartySummaryBar_Exit;
        SetSubspriteTables(bar, sStatusSummaryBar_SubspriteTable_Exit);
    }
    task->func = Task_HidePartyStatusSummary_BattleStart_1;
}

void Task_HidePartyStatusSummary_BattleStart_1(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The level drops on every second call, so going from 16 to 0 takes about twice as long as the
    // fade during battle.
    task->tFrames++;
    if (task->tFrames % 2 != 0)
        return;
    task->tBlend--;
    SetGpuReg(REG_OFFSET_BLDALPHA, BlendAlpha(task->tBlend));
    if (task->tBlend == 0)
        task->func = Task_HidePartyStatusSummary_BattleStart_2;
}

static void DestroySummarySprites(Task *task)
{
    if (Sprite *bar = SpriteAt(task->tBarSpriteId))
        DestroySpriteAndFreeResources(bar);
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        Sprite *ball = SpriteAt(task->data[tBallSpriteId0 + i]);
        if (ball == nullptr)
            continue;
        // The six balls share one sheet and one palette, so the resources are freed along with
        // ball 0 and the others are destroyed as sprites only.
        if (i == 0)
            DestroySpriteAndFreeResources(ball);
        else
            DestroySprite(ball);
    }
}

// The end of both fades: the sprites go at level -1, the blend at -3.
static void FinishFade(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tBlend == -1)
    {
        DestroySummarySprites(task);
    }
    else if (task->tBlend == -3)
    {
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        SetGpuReg(REG_OFFSET_BLDALPHA, 0);
        DestroyTask(taskId);
    }
}

void Task_HidePartyStatusSummary_BattleStart_2(u8 taskId)
{
    // Entered at level 0, so the first call reaches -1 and the third reaches -3, with the blend
    // weights left at their last value.
    gTasks[taskId].tBlend--;
    FinishFade(taskId);
}

void Task_HidePartyStatusSummary_DuringBattle(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->tBlend--;
    // Levels below zero only count calls for FinishFade and must not reach the register.
    if (task->tBlend >= 0)
        SetGpuReg(REG_OFFSET_BLDALPHA, BlendAlpha(task->tBlend));
    FinishFade(taskId);
}

void SpriteCB_PartySummaryBall_Exit(Sprite *sprite)
{
    if (sprite->sDelay > 0)
    {
        sprite->sDelay--;
        return;
    }
    s16 step = RollStep(sprite);
    sprite->x2 = (s16)(sprite->sIsOpponent ? sprite->x2 + step : sprite->x2 - step);
    // The 8-pixel margin and the unsigned cast check both edges at once: the ball is hidden once
    // its x is below -8 or above 248, since a negative sum wraps to a large value.
    if ((u16)(sprite->x + sprite->x2 + 8) > 256)
    {
        sprite->invisible = TRUE;
        sprite->callback = SpriteCallbackDummy;
    }
}

void SpriteCB_PartySummaryBar_Exit(Sprite *sprite)
{
    // Adding 32 sixteenths gives a steady 2 pixels a call. The player's bar, with its negative
    // word, leaves to the left and the opposing one to the right, each continuing the way it came
    // in.
    sprite->data[1] = (s16)(sprite->data[1] + 32);
    s16 step = (s16)(sprite->data[1] >> 4);
    if (sprite->data[0] > 0)
        sprite->x2 = (s16)(sprite->x2 + step);
    else
        sprite->x2 = (s16)(sprite->x2 - step);
    sprite->data[1] = (s16)(sprite->data[1] & 0xF);
}
