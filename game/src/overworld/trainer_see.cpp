// Trainer sight and approach (not built yet).
#include "overworld/trainer_see.h"

#include "overworld/overworld.h"

u16 EndTrainerApproach(void)
{
    FieldPlaceholderCalled("EndTrainerApproach");
    return 0;
}
