// Field poison. Not built yet: the effect only records its call.
#include "overworld/field_poison.h"

#include "overworld/overworld.h"

static u8 sPoisonAnswer = FLDPSN_NONE;

u8 DoPoisonFieldEffect(void)
{
    FieldPlaceholderCalled("DoPoisonFieldEffect");
    return sPoisonAnswer;
}

void SetPoisonFieldEffectAnswerForTest(u8 answer)
{
    sPoisonAnswer = answer;
}
