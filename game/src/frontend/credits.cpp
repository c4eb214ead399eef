// The credits (not built yet).
#include "frontend/credits.h"

#include "overworld/overworld.h"

u16 DoCredits(void)
{
    FieldPlaceholderCalled("DoCredits");
    return 0;
}
