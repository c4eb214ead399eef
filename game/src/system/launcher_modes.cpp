// Launcher modes: booting straight into the storage system or the mystery
// gift screen over the existing save, and ending the run with an exit code
// and a message when that screen closes; and the save reload.
#include "system/launcher_modes.h"

#include <cstdio>
#include <cstring>

#include "critter/critter.h"
#include "frontend/new_game.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_menu.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/storage_pc_menu.h"
#include "pc_host.h"
#include "pc_options.h"
#include "pc_save_file.h"
#include "script/help_system.h"
#include "system/edition.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_placement.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

#define EXIT_OK 0
#define EXIT_NO_SAVE 2
#define EXIT_NOT_SAVED 3

#define DISPCNT_FORCED_BLANK_BIT 0x0080

// The save file's name as the messages give it: their own words for the
// default save file, the actual file otherwise.
static const char *SaveFileName(void)
{
    const char *path = PcSaveGetPath();
    if (path == nullptr || path[0] == 0)
        return PC_SAVE_DEFAULT_NAME;
    const char *slash = strrchr(path, '/');
    const char *name = slash != nullptr ? slash + 1 : path;
    return strcmp(name, PC_SAVE_DEFAULT_NAME) == 0 ? PC_SAVE_DEFAULT_NAME : path;
}

static void Finish(int code, const char *format, bool namesFileTwice)
{
    char message[PC_SAVE_PATH_MAX * 2 + 160];
    if (namesFileTwice)
        snprintf(message, sizeof(message), format, SaveFileName(), SaveFileName());
    else
        snprintf(message, sizeof(message), format, SaveFileName());
    PcLauncherFinish(code, message);
}

// The slot loaded (1) or an older slot after a damaged newer one (0xFF).
static bool LoadSucceeded(u8 status)
{
    return status == SAVE_STATUS_OK || status == SAVE_STATUS_ERROR;
}

void PcLauncherBoot(void)
{
    if (gPcLauncherMode == LAUNCHER_MODE_NONE)
        return;
    gSoftResetDisabled = TRUE;
    ResetMenuAndCritterGlobals();
    Save_ResetSaveCounters();
    if (!LoadSucceeded(LoadGameSave(SAVE_NORMAL)))
    {
        gMain.callback2 = nullptr;
        Finish(EXIT_NO_SAVE,
               "PC Boxes and Mystery Gift require a valid existing %s. Start or import a game and save first.",
               false);
        return;
    }
    SetBagPocketsPointers();
    SetCritterCryStereo(gSaveBlock2Ptr->optionsSound);
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    ResetTasks();
    ResetSpriteData();
    ResetPaletteFade();
    ResetTempTileDataBuffers();
    if (gPcLauncherMode == LAUNCHER_MODE_PC_BOXES)
    {
        EnterCritterStorage((u8)gPcLauncherBoxOption);
    }
    else if (gPcLauncherMode == LAUNCHER_MODE_MYSTERY_GIFT)
    {
        HelpSystem_Disable();
        SetMainCallback2(CB2_InitMysteryGift);
    }
}

bool8 PcLauncherExitBoxes(void)
{
    if (gPcLauncherMode != LAUNCHER_MODE_PC_BOXES)
        return FALSE;
    SetVBlankCallback(nullptr);
    gMain.callback2 = nullptr;
    if (!PcLauncherBackupSave())
    {
        Finish(EXIT_NOT_SAVED, "Could not back up %s. Box changes were not saved.", false);
        return TRUE;
    }
    bool saved = TrySavingData(SAVE_NORMAL) == SAVE_STATUS_OK;
    bool written = saved && PcSaveFlushChecked();
    if (written)
        PcLauncherFinish(EXIT_OK, "PC Box changes saved.");
    else
        Finish(EXIT_NOT_SAVED, "Could not save PC Box changes. The previous save is in %s.launcher.bak.", false);
    return TRUE;
}

bool8 PcLauncherExitMysteryGift(void)
{
    if (gPcLauncherMode != LAUNCHER_MODE_MYSTERY_GIFT)
        return FALSE;
    SetVBlankCallback(nullptr);
    gMain.callback2 = nullptr;
    int code = PcSaveFlushChecked() ? EXIT_OK : EXIT_NOT_SAVED;
    PcLauncherFinish(code, "Returned from Mystery Gift.");
    return TRUE;
}

void ReloadSave(void)
{
    u16 ime = REG_IME;
    REG_IME = 0;
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_FORCED_BLANK_BIT);
    gMain.inBattle = FALSE;
    REG_IME = ime;

    SetSaveBlocksPointers();
    // What a reset of the work memory would clear on the handheld: the save
    // records and both parties, so nothing of the running game survives
    // into the reloaded one.
    memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
    memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
    memset(gCritterStoragePtr, 0, sizeof(*gCritterStoragePtr));
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();

    ResetMenuAndCritterGlobals();
    Save_ResetSaveCounters();
    LoadGameSave(SAVE_NORMAL);
    if (gSaveFileStatus == SAVE_STATUS_EMPTY || gSaveFileStatus == SAVE_STATUS_CORRUPT)
        Sav2_ClearSetDefault();
    SetCritterCryStereo(gSaveBlock2Ptr->optionsSound);
    InitHeap(gHeap, gEdition.titleHeapSize);
    SetMainCallback2(CB2_ContinueSavedGame);
}
