// Travel between editions. Placeholder until travel lands: no run is ever a
// visitor, so a save has nothing to copy.
#include "travel.h"

void PcTravelOnSave(void)
{
}

#include <cstring>

#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"

// --- Travel legs ---

static PcTravelLeg sLeg;

void PcTravelSetLegForTest(const PcTravelLeg &leg)
{
    sLeg = leg;
}

bool8 PcTravelBoot(void)
{
    if (sLeg.kind == PC_TRAVEL_NO_LEG)
        return FALSE;
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    if (sLeg.kind == PC_TRAVEL_LEG_CONTINUE)
    {
        SetMainCallback2(CB2_ContinueSavedGame);
        return TRUE;
    }
    memcpy(gSaveBlock2Ptr->playerName, sLeg.name, sizeof(sLeg.name));
    gSaveBlock2Ptr->playerGender = sLeg.gender;
    memcpy(gSaveBlock1Ptr->rivalName, sLeg.rivalName, sizeof(sLeg.rivalName));
    SetMainCallback2(CB2_NewGame);
    return TRUE;
}

bool8 PcTravelNewGame(void)
{
    if (sLeg.kind != PC_TRAVEL_LEG_NEW_VISITOR)
        return FALSE;
    memcpy(gSaveBlock2Ptr->playerTrainerId, sLeg.trainerId, sizeof(sLeg.trainerId));
    SetWarpDestination(3, 0, -1, 6, 8);   // the visitors' arrival place
    WarpIntoMap();
    return TRUE;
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

u16 PcTravelCardPic(u16 picId)
{
    return picId;
}

u8 PcTravelGameVersion(u8 version)
{
    return version;
}
