// Travel between editions. Placeholder until travel lands: no run is ever a
// visitor, so a save has nothing to copy.
#include "travel.h"

void PcTravelOnSave(void)
{
}

#include "overworld/overworld.h"

void PcTravelNewGame(void)
{
    FieldPlaceholderCalled("PcTravelNewGame");
}

const ObjectEventGraphicsInfo *PcTravelGraphicsInfo(int graphicsId, const ObjectEventGraphicsInfo *info)
{
    (void)graphicsId;
    return info;
}

PcAddr PcTravelBaseAnims(PcAddr anims)
{
    return anims;
}
