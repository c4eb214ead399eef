// Field moves and the map change screen's transitions. Not built yet: the
// map-type transition table answers what tests set, and the poison flash
// only plays its sound.
#include "field/field_moves.h"

#include "overworld/overworld.h"
#include "system/sound.h"

struct MapTransitionForTest
{
    u8 fromType;
    u8 toType;
    bool8 isEnter;
    bool8 isExit;
};

#define MAX_TEST_TRANSITIONS 16
static MapTransitionForTest sTransitions[MAX_TEST_TRANSITIONS];
static u32 sTransitionCount;

void ClearMapTransitionsForTest(void)
{
    sTransitionCount = 0;
}

void SetMapTransitionForTest(u8 fromType, u8 toType, bool8 isEnter, bool8 isExit)
{
    if (sTransitionCount < MAX_TEST_TRANSITIONS)
        sTransitions[sTransitionCount++] = MapTransitionForTest{fromType, toType, isEnter, isExit};
}

static const MapTransitionForTest *FindTransition(u8 fromType, u8 toType)
{
    for (u32 i = 0; i < sTransitionCount; i++)
        if (sTransitions[i].fromType == fromType && sTransitions[i].toType == toType)
            return &sTransitions[i];
    return nullptr;
}

bool8 MapTransitionIsEnter(u8 fromType, u8 toType)
{
    const MapTransitionForTest *t = FindTransition(fromType, toType);
    return t != nullptr && t->isEnter;
}

bool8 MapTransitionIsExit(u8 fromType, u8 toType)
{
    const MapTransitionForTest *t = FindTransition(fromType, toType);
    return t != nullptr && t->isExit;
}

void FldEffPoison_Start(void)
{
    FieldPlaceholderCalled("FldEffPoison_Start");
    PlaySE(72);
}

bool8 FldEffPoison_IsActive(void)
{
    return FALSE;
}
