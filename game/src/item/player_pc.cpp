// The player PC and the bedroom PC (not built yet).
#include "item/player_pc.h"

#include "overworld/overworld.h"

u16 GetCritterdexCount(void)
{
    FieldPlaceholderCalled("GetCritterdexCount");
    return 0;
}

u16 GetProfEldersRatingMessage(void)
{
    FieldPlaceholderCalled("GetProfEldersRatingMessage");
    return 0;
}

u16 BedroomPC(void)
{
    FieldPlaceholderCalled("BedroomPC");
    return 0;
}

u16 PlayerPC(void)
{
    FieldPlaceholderCalled("PlayerPC");
    return 0;
}

u16 HallOfFamePCBeginFade(void)
{
    FieldPlaceholderCalled("HallOfFamePCBeginFade");
    return 0;
}
