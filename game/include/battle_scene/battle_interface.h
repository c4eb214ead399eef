// The healthbox bars as other screens read them: the HP colour levels and
// the scaled HP fraction.
#pragma once
#include "vnt/types.h"

// HP colour levels.
#define HP_BAR_EMPTY 0
#define HP_BAR_RED 1
#define HP_BAR_YELLOW 2
#define HP_BAR_GREEN 3
#define HP_BAR_FULL 4

// hp x scale / maxhp, kept to 8 bits; at least 1 while hp is above 0. HP
// above the maximum counts as the maximum; a maximum of 0 or less gives 0.
u8 GetScaledHPFraction(s16 hp, s16 maxhp, u8 scale);
// HP_BAR_FULL at the maximum, else by 48ths of the maximum: green above 24,
// yellow above 9, red above 0, else empty. A maximum of 0 or less is empty.
u8 GetHPBarLevel(s16 hp, s16 maxhp);

// The party status summary's hiding task. Not built yet: records its call
// and ends the task.
void Task_HidePartyStatusSummary(u8 taskId);

// The hardware priority (0-3) of every battler's healthbox, its second half
// and its health bar.
void UpdateOamPriorityInAllHealthboxes(u8 priority);
