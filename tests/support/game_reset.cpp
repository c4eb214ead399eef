// The reset every case starts from: the engine's pools and the records in the heap as the boot leaves them.
#include "game_reset.h"

#include <cstring>

#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "gfx/bg.h"
#include "gfx/digit_obj_util.h"
#include "gfx/dma3_manager.h"
#include "gfx/list_menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/easy_chat_3.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_failed_screen.h"

namespace orvane_test {

void EndSaveFailedScreen()
{
    Main main;
    memcpy(&main, (const void *)&gMain, sizeof(main));
    u32 damaged = gDamagedSaveSectors;
    gDamagedSaveSectors = 0;
    SetNotInSaveFailedScreen();
    for (int i = 0; i < 16 && RunSaveFailedScreen(); i++)
        gMain.newKeys = A_BUTTON;
    ClearDma3Requests();
    memcpy((void *)&gMain, &main, sizeof(main));
    gDamagedSaveSectors = damaged;
}

void ResetGamePools()
{
    EndSaveFailedScreen();
    ClearDma3Requests();
    // The busy marks too: a mark left on a cleared slot would make a later
    // copy in that slot look like a background load still pending.
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitHeap(gHeap, HEAP_SIZE);
    // What pointed into the old heap.
    gBattleSpritesDataPtr = nullptr;
    gCritterSpritesGfxPtr = nullptr;
    sOamWork = nullptr;
    sEasyChatGraphicsResources = nullptr;
    memset(gWindows, 0, sizeof(gWindows));
    memset(gWindowBgTilemapBuffers, 0, sizeof(gWindowBgTilemapBuffers));
    DeactivateAllTextPrinters();
    // A menu or a battle controller an earlier case left running.
    for (auto &completion : gBattlerSharedCompletion)
        completion = nullptr;
    memset(&sMysteryGiftLinkMenu, 0, sizeof(sMysteryGiftLinkMenu));
    ResetTasks();
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    memset(gPlttBufferFaded, 0, sizeof(gPlttBufferFaded));
    ResetPaletteFade();
    // A fade step an earlier case left untransferred would hold every fade.
    TransferPlttBuffer();
    ScanlineEffect_Clear();
    ResetSpriteData();
    FreeAllSpritePalettes();
}

}   // namespace orvane_test
