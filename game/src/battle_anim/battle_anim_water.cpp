// The water effects of the battle animations.
#include "battle_anim/battle_anim_water.h"

// Makes no droplet yet: the launch task sees none flying and goes on.
void CreateWaterSpoutLaunchDroplets(struct Task *task, u8 taskId)
{
    (void)taskId;
    task->data[2] = 0;
}
