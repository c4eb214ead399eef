// The healthbox bars as other screens read them: the HP colour levels and
// the scaled HP fraction. The healthboxes themselves are not built yet.
#include "battle_scene/battle_interface.h"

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
    u8 fraction = GetScaledHPFraction(hp, maxhp, 48);
    if (fraction > 24)
        return HP_BAR_GREEN;
    if (fraction > 9)
        return HP_BAR_YELLOW;
    if (fraction > 0)
        return HP_BAR_RED;
    return HP_BAR_EMPTY;
}

// --- Placeholder: the party status summary ---

#include "gfx/task.h"
#include "overworld/overworld.h"

void Task_HidePartyStatusSummary(u8 taskId)
{
    FieldPlaceholderCalled("Task_HidePartyStatusSummary");
    DestroyTask(taskId);
}

// --- Healthbox priorities ---

#include "battle/battle.h"
#include "gfx/sprite.h"

static Sprite *HealthboxPart(u8 spriteId)
{
    return &gSprites[spriteId < MAX_SPRITES ? spriteId : MAX_SPRITES];
}

void UpdateOamPriorityInAllHealthboxes(u8 priority)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        Sprite *healthbox = HealthboxPart(gHealthboxSpriteIds[battler]);
        u8 secondHalf = (u8)healthbox->oam.affineParam;
        u8 bar = (u8)healthbox->data[5];
        healthbox->oam.priority = priority & 3;
        HealthboxPart(secondHalf)->oam.priority = priority & 3;
        HealthboxPart(bar)->oam.priority = priority & 3;
    }
}
