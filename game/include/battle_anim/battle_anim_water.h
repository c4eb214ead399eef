// The water effects of the battle animations.
#pragma once
#include "gfx/task.h"

// Throws the Water Spout droplets for the launch task: its power is in
// data 1, and it counts the droplets still flying in data 2.
void CreateWaterSpoutLaunchDroplets(struct Task *task, u8 taskId);
