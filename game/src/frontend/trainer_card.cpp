// The trainer card screen (not built yet: it hands back at once).
#include "frontend/trainer_card.h"

void ShowPlayerTrainerCard(MainCallback callback)
{
    SetMainCallback2(callback);
}

void ShowTrainerCardInLink(u8 linkPlayerId, MainCallback callback)
{
    (void)linkPlayerId;
    SetMainCallback2(callback);
}
