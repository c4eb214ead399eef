// The battle animations' ball helpers: the ball kind of a ball item. The
// ball-open particles and colour fades are not built yet.
#include "battle_anim/battle_anim_special.h"

#include "battle_anim/critterball.h"

#define FIRST_BALL_ITEM 1
#define BALL_ITEM_COUNT 12

// Items 1 to 12, in item order.
static const u8 sBallKindOfItem[BALL_ITEM_COUNT] = {
    BALL_MASTER,
    BALL_ULTRA,
    BALL_GREAT,
    BALL_CRITTER,
    BALL_SAFARI,
    BALL_NET,
    BALL_DIVE,
    BALL_NEST,
    BALL_REPEAT,
    BALL_TIMER,
    BALL_LUXURY,
    BALL_PREMIER,
};

u8 ItemIdToBallId(u16 itemId)
{
    if (itemId < FIRST_BALL_ITEM || itemId >= FIRST_BALL_ITEM + BALL_ITEM_COUNT)
        return BALL_CRITTER;
    return sBallKindOfItem[itemId - FIRST_BALL_ITEM];
}
