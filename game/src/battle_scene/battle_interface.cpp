// The healthbox bars: the HP colour levels and the scaled HP fraction, and
// the HP and experience bars' step, filled pixels and tiles.
#include "battle_scene/battle_interface.h"

#include <string.h>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "critter/critter.h"
#include "gfx/sprite.h"

// Animates a change of HP or experience as a bar that moves a little on each call.
// SetBattleBarStruct records the change, then MoveBattleBar is called until it answers -1; each
// call steps currValue, turns it into filled pixels per tile and copies the matching tile graphics
// into sprite memory. A bar with fewer points than pixels keeps currValue in 256ths of a point, so
// it can move by less than a point. The HP colour levels use the same 48-pixel scale as the drawn
// bar.
PC_ASSET_DATA(u8, gBattleInterface_Gfx, BATTLE_INTERFACE_GFX_ELEMENTS *BATTLE_INTERFACE_TILE_SIZE);

const u8 *GetBattleInterfaceGfxPtr(u8 elementId)
{
    if (elementId >= BATTLE_INTERFACE_GFX_ELEMENTS)
        return nullptr;
    return gBattleInterface_Gfx + elementId * BATTLE_INTERFACE_TILE_SIZE;
}

// Division rounds down, but any HP above zero gives at least 1: 1 of 300 on a scale of 48 would be
// 0 and becomes 1. Only zero or negative input gives 0.
u8 GetScaledHPFraction(s16 hp, s16 maxhp, u8 scale)
{
    if (maxhp <= 0 || hp <= 0)
        return 0;
    if (hp > maxhp)
        hp = maxhp;
    u8 result = (u8)(hp * scale / maxhp);
    return result == 0 ? 1 : result;
}

u8 GetHPBarLevel(s16 hp, s16 maxhp)
{
    if (maxhp <= 0)
        return HP_BAR_EMPTY;
    if (hp >= maxhp)
        return HP_BAR_FULL;
    // The scale is the HP bar's width in pixels, and the limits 24 and 9 match those in
    // MoveBattleBarGraphically, so they have to change together. 21 of 100 HP gives 10, yellow; 20
    // gives 9, red.
    u8 fraction = GetScaledHPFraction(hp, maxhp, 48);
    if (fraction > 24)
        return HP_BAR_GREEN;
    if (fraction > 9)
        return HP_BAR_YELLOW;
    if (fraction > 0)
        return HP_BAR_RED;
    return HP_BAR_EMPTY;
}

// --- The bars ---

#define HP_BAR_TILES 6
#define EXP_BAR_TILES 8
#define TILE_PIXELS 8
// Sizes the pixel buffer, so it must not be smaller than either bar's tile count.
#define BAR_MAX_TILES 8
#define HEALTHBAR_FIRST_FILL_TILE 2
// The experience bar lies in two runs of four tiles, at offsets 36 to 39 and 96 to 99 from the
// healthbox's first tile.
#define HEALTHBOX_EXP_TILES_1 36
#define HEALTHBOX_EXP_TILES_2 96
#define HEALTHBOX_DATA_HEALTHBAR 5

// The received value is subtracted, so a loss is positive and a gain negative: from 50, 20 leads
// to 30 and -20 to 70. BAR_NOT_STARTED makes the first step load the old value.
void SetBattleBarStruct(u8 battlerId, u8 healthboxSpriteId, s32 maxVal, s32 oldVal, s32 receivedValue)
{
    if (gBattleSpritesDataPtr == nullptr || battlerId >= MAX_BATTLERS_COUNT)
        return;
    BattleBarInfo *bar = &gBattleSpritesDataPtr->battleBars[battlerId];
    bar->healthboxSpriteId = healthboxSpriteId;
    bar->maxValue = maxVal;
    bar->oldValue = oldVal;
    bar->receivedValue = receivedValue;
    bar->currValue = BAR_NOT_STARTED;
}

// Held between 0 and maxValue, so a hit larger than the HP left ends at an empty bar.
static s32 BarTarget(const BattleBarInfo *bar)
{
    s32 target = bar->oldValue - bar->receivedValue;
    if (target < 0)
        target = 0;
    if (target > bar->maxValue)
        target = bar->maxValue;
    return target;
}

// One step toward the target; -1 once there.
static s32 CalcNewBarValue(BattleBarInfo *bar, u8 tiles, s32 increment)
{
    s32 pixels = tiles * TILE_PIXELS;
    bool fixed = bar->maxValue < pixels;
    s32 target = BarTarget(bar);
    if (bar->currValue == BAR_NOT_STARTED)
        bar->currValue = fixed ? bar->oldValue * 256 : bar->oldValue;
    if (fixed)
    {
        // The fraction must be zero too, otherwise a bar still part of a point away would count as
        // arrived. The call that reaches the target still returns it; -1 comes on the next one.
        if (target == bar->currValue / 256 && (bar->currValue & 0xFF) == 0)
            return -1;
    }
    else if (target == bar->currValue)
    {
        return -1;
    }

    s32 result;
    if (fixed)
    {
        // About one pixel per call, whatever increment was passed. With 20 max HP on 48 pixels the
        // step is 5120 / 48 = 106, or 0.41 of a point.
        s32 step = bar->maxValue * 256 / pixels;
        if (bar->receivedValue < 0)
        {
            bar->currValue += step;
            result = bar->currValue / 256;
            if (result >= target)
            {
                bar->currValue = target * 256;
                result = target;
            }
        }
        else
        {
            bar->currValue -= step;
            result = bar->currValue / 256;
            // A loss is rounded up, so the number drops only after the whole point is gone: 5120 -
            // 106 = 5014 is 19.6 points and reads as 20.
            if (bar->currValue & 0xFF)
                result++;
            if (result <= target)
            {
                bar->currValue = target * 256;
                result = target;
            }
        }
    }
    else if (bar->receivedValue < 0)
    {
        bar->currValue += increment;
        // An increment above 1 can overshoot, and the arrival test above needs exact equality.
        if (bar->currValue > target)
            bar->currValue = target;
        result = bar->currValue;
    }
    else
    {
        bar->currValue -= increment;
        if (bar->currValue < target)
            bar->currValue = target;
        result = bar->currValue;
    }
    return result;
}

// The filled pixels of each tile; answers the total.
static u8 CalcBarFilledPixels(const BattleBarInfo *bar, u8 *pixelsArray, u8 tiles)
{
    s32 pixels = tiles * TILE_PIXELS;
    bool fixed = bar->maxValue < pixels;
    s32 target = BarTarget(bar);
    memset(pixelsArray, 0, tiles);
    if (bar->maxValue <= 0)
        return 0;
    // A bar that has not been stepped yet is drawn at its old value.
    s32 value = bar->currValue == BAR_NOT_STARTED ? (fixed ? bar->oldValue * 256 : bar->oldValue) : bar->currValue;
    if (value < 0)
        value = 0;
    s32 full = fixed ? bar->maxValue * 256 : bar->maxValue;
    if (value > full)
        value = full;
    // Continuing the 20 HP example, 5014 * 48 / 20 = 12033, and 12033 / 256 gives 47 pixels, one
    // less than full.
    s32 scaled = value * pixels / bar->maxValue;
    u8 total = (u8)(fixed ? scaled / 256 : scaled);
    // While the bar is heading for a value above zero, at least one pixel stays lit.
    if (total == 0 && target > 0)
    {
        pixelsArray[0] = 1;
        return 1;
    }
    u8 left = total;
    // Fills from the left: 20 pixels over six tiles become 8, 8, 4, 0, 0, 0.
    for (u8 i = 0; i < tiles; i++)
    {
        if (left >= TILE_PIXELS)
        {
            pixelsArray[i] = TILE_PIXELS;
            left -= TILE_PIXELS;
        }
        else
        {
            pixelsArray[i] = left;
            left = 0;
        }
    }
    return total;
}

static void CopyInterfaceTile(u8 element, u16 tileNum)
{
    const u8 *src = GetBattleInterfaceGfxPtr(element);
    u32 offset = (u32)tileNum * BATTLE_INTERFACE_TILE_SIZE;
    // Drops the copy if the element is unknown or the whole tile would not fit within 0x8000 bytes
    // of SPRITE_TILES.
    if (src == nullptr || offset + BATTLE_INTERFACE_TILE_SIZE > 0x8000)
        return;
    memcpy(SPRITE_TILES + offset, src, BATTLE_INTERFACE_TILE_SIZE);
}

static void MoveBattleBarGraphically(u8 battlerId, u8 whichBar)
{
    BattleBarInfo *bar = &gBattleSpritesDataPtr->battleBars[battlerId];
    u8 pixels[BAR_MAX_TILES];
    u8 healthbox = bar->healthboxSpriteId;
    if (healthbox >= MAX_SPRITES)
        return;
    if (whichBar == HEALTH_BAR)
    {
        u8 total = CalcBarFilledPixels(bar, pixels, HP_BAR_TILES);
        // Chosen from the pixels drawn now and not from the target, so the colour changes as the
        // bar passes each limit. The value is the element of an empty tile; adding 0 to 8 picks
        // the tile with that many pixels filled.
        u8 colour = total > 24 ? HEALTHBOX_GFX_HP_BAR_GREEN
                    : total > 9 ? HEALTHBOX_GFX_HP_BAR_YELLOW
                                : HEALTHBOX_GFX_HP_BAR_RED;
        u16 healthbar = (u16)gSprites[healthbox].data[HEALTHBOX_DATA_HEALTHBAR];
        if (healthbar >= MAX_SPRITES)
            return;
        for (u8 i = 0; i < HP_BAR_TILES; i++)
            CopyInterfaceTile((u8)(colour + pixels[i]),
                              (u16)(gSprites[healthbar].oam.tileNum + HEALTHBAR_FIRST_FILL_TILE + i));
        return;
    }
    CalcBarFilledPixels(bar, pixels, EXP_BAR_TILES);
    u8 level = (u8)GetCritterData3(&gPlayerParty[gBattlerPartyIndexes[battlerId] % PARTY_SIZE], CRITTER_FIELD_LEVEL,
                                   nullptr);
    // At the top level the experience bar is shown empty whatever its value.
    if (level == MAX_LEVEL)
        memset(pixels, 0, sizeof(pixels));
    u16 base = gSprites[healthbox].oam.tileNum;
    for (u8 i = 0; i < EXP_BAR_TILES; i++)
    {
        u16 tile = i < 4 ? (u16)(base + HEALTHBOX_EXP_TILES_1 + i) : (u16)(base + HEALTHBOX_EXP_TILES_2 + i - 4);
        CopyInterfaceTile((u8)(HEALTHBOX_GFX_EXP_BAR + pixels[i]), tile);
    }
}

// The value returned is the one to show at this step, or -1 when the bar has arrived. Each change
// needs SetBattleBarStruct first.
s32 MoveBattleBar(u8 battlerId, u8 healthboxSpriteId, u8 whichBar, u8 unused)
{
    (void)unused;
    if (gBattleSpritesDataPtr == nullptr || battlerId >= MAX_BATTLERS_COUNT)
        return -1;
    BattleBarInfo *bar = &gBattleSpritesDataPtr->battleBars[battlerId];
    bar->healthboxSpriteId = healthboxSpriteId;
    s32 value;
    if (bar->maxValue <= 0)
    {
        // No full value to scale by: an empty bar, done at once.
        bar->currValue = 0;
        MoveBattleBarGraphically(battlerId, whichBar);
        bar->currValue = 0;
        return -1;
    }
    if (whichBar == HEALTH_BAR)
    {
        value = CalcNewBarValue(bar, HP_BAR_TILES, 1);
        // With hpNumbersNoBars set the value still advances, so the caller gets its numbers, but
        // no tiles are drawn.
        if (!gBattleSpritesDataPtr->battlerData[battlerId].hpNumbersNoBars)
            MoveBattleBarGraphically(battlerId, whichBar);
    }
    else
    {
        s32 target = BarTarget(bar);
        // The bar is 64 pixels wide, and the change is divided by the pixels to cross so each call
        // moves about one. With 1000 points to a level, going from 100 to 600 means pixel 6 to 38,
        // so 500 / 32 gives steps of 15.
        u8 newPixels = (u8)(target * 64 / bar->maxValue);
        u8 oldPixels = (u8)(bar->oldValue * 64 / bar->maxValue);
        s32 difference = newPixels > oldPixels ? newPixels - oldPixels : oldPixels - newPixels;
        s32 increment = difference != 0 ? bar->receivedValue / difference : bar->receivedValue;
        if (increment < 0)
            increment = -increment;
        if (increment == 0)
            increment = 1;   // a gain smaller than its pixel distance still arrives
        value = CalcNewBarValue(bar, EXP_BAR_TILES, increment);
        MoveBattleBarGraphically(battlerId, whichBar);
    }
    // Left at 0 and not at BAR_NOT_STARTED, so another call without a new SetBattleBarStruct would
    // start from 0.
    if (value == -1)
        bar->currValue = 0;
    return value;
}

// --- Healthbox priorities ---

#include "battle/battle.h"
#include "gfx/sprite.h"

// A healthbox consists of three sprites that have to share a priority to stay on the same layer:
// itself, its second half, whose id is kept in affineParam, and the bar, whose id is in data[5].
// The mask keeps the value to the two bits OAM has for it.
void UpdateOamPriorityInAllHealthboxes(u8 priority)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        Sprite *healthbox = BoundedSprite(gHealthboxSpriteIds[battler]);
        u8 secondHalf = (u8)healthbox->oam.affineParam;
        u8 bar = (u8)healthbox->data[5];
        healthbox->oam.priority = priority & 3;
        BoundedSprite(secondHalf)->oam.priority = priority & 3;
        BoundedSprite(bar)->oam.priority = priority & 3;
    }
}
