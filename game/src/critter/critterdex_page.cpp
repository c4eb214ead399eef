// The creature index's creature page, for now a step that returns at once:
// a creature chosen in a numerical list or on a habitat page leads straight
// back to where it was chosen.
#include "critter/critterdex_page.h"

#include "constants/songs.h"
#include "critter/critterdex_lists.h"
#include "critter/critterdex_screen.h"
#include "gfx/bg.h"
#include "gfx/task.h"
#include "system/sound.h"

void Task_DexScreen_ShowCritterPage(u8 taskId)
{
    HideBg(2);
    HideBg(1);
    gTasks[taskId].func = Task_DexScreen_NumericalOrder;
    sCritterdexScreenData->state = 0;
}

void DexScreen_CategorySubmenuCritterPage(u8 taskId)
{
    (void)taskId;
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (dex->state == 12 && dex->categoryCursorPosInPage < DEX_PAGE_SPECIES_MAX)
    {
        dex->dexSpecies = dex->pageSpecies[dex->categoryCursorPosInPage];
        PlaySE(SE_SELECT);
    }
    dex->state = 4;
}
