// Rebuilding the battle screen after a menu opened from a battle. Until the
// rebuild steps are built, the battle's main callback comes back at once.
#include "battle_scene/reshow_battle_screen.h"

#include "battle/battle_main.h"
#include "constants/battle.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "overworld/overworld.h"
#include "script/help_system.h"
#include "system/main.h"
#include "vnt/io_reg.h"


// Help contexts of the battle kinds.
#define HELP_CONTEXT_BATTLE_OTHER 23
#define HELP_CONTEXT_BATTLE_TRAINER_SINGLE 24
#define HELP_CONTEXT_BATTLE_TRAINER_DOUBLE 25
#define HELP_CONTEXT_BATTLE_SAFARI 26

static bool8 sReshowRecorded;

void ReshowBattleScreenDummy(void)
{
}

void ReshowBattleScreenAfterMenu(void)
{
    gPaletteFade.bufferTransferDisabled = TRUE;
    SetHBlankCallback(nullptr);
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        if ((gBattleTypeFlags & (BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE)) ==
            (BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE))
            SetHelpContext(HELP_CONTEXT_BATTLE_TRAINER_DOUBLE);
        else if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
            SetHelpContext(HELP_CONTEXT_BATTLE_TRAINER_SINGLE);
        else if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
            SetHelpContext(HELP_CONTEXT_BATTLE_SAFARI);
        else
            SetHelpContext(HELP_CONTEXT_BATTLE_OTHER);
    }
    sReshowRecorded = FALSE;
    SetMainCallback2(CB2_ReshowBattleScreenAfterMenu);
}

void SetCB2ToReshowScreenAfterMenu(void)
{
    SetMainCallback2(ReshowBattleScreenAfterMenu);
}

void SetCB2ToReshowScreenAfterMenu2(void)
{
    SetMainCallback2(ReshowBattleScreenAfterMenu);
}

void CB2_ReshowBattleScreenAfterMenu(void)
{
    if (sReshowRecorded)
    {
        // The battle screen's frame comes back: its vertical blank with the
        // palette transfer, and the fade in from the menu's black.
        gPaletteFade.bufferTransferDisabled = FALSE;
        SetVBlankCallback(VBlankCB_Battle);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetMainCallback2(BattleMainCB2);
        return;
    }
    sReshowRecorded = TRUE;
    FieldPlaceholderCalled("CB2_ReshowBattleScreenAfterMenu");
}
