// Fuzz target for animation script byte code: the input is a script in a
// script storage object, run through the general table's first entry with a
// frame of palette fade, tasks and sprites after every poll. Every poll
// returns (its command budget), the script never changes itself, and a
// script that ends leaves no sprite or count behind, and no task once the
// background fades and clears it started have run out.
#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "gfx/palette.h"
#include "fuzz_common.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "system/heap.h"

#define FUZZ_SCRIPT_SIZE 1024
#define FUZZ_FRAMES 2000
// Frames after the end for the tasks that may outlive a script.
#define FUZZ_SETTLE_FRAMES 600
PC_SCRIPT_STORAGE(gBattleAnimFuzzScript, FUZZ_SCRIPT_SIZE);

static int CountSprites(void)
{
    int n = 0;
    for (u8 i = 0; i < MAX_SPRITES; i++)
        n += gSprites[i].inUse;
    return n;
}

static int CountTasks(void)
{
    int n = 0;
    for (u8 i = 0; i < NUM_TASKS; i++)
        n += gTasks[i].isActive;
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    InitHeap(gHeap, HEAP_SIZE);
    ResetSpriteData();
    ResetTasks();
    gBattlersCount = 0;
    ClearBattleAnimationVars();
    size_t n = size < FUZZ_SCRIPT_SIZE ? size : FUZZ_SCRIPT_SIZE;
    memset(gBattleAnimFuzzScript, 0, sizeof(gBattleAnimFuzzScript));
    memcpy(gBattleAnimFuzzScript, data, n);
    static u8 sBefore[FUZZ_SCRIPT_SIZE];
    memcpy(sBefore, gBattleAnimFuzzScript, sizeof(sBefore));
    gBattleAnims_General[0] = PcAddrOf(gBattleAnimFuzzScript);

    LaunchBattleAnimation(gBattleAnims_General, 0, FALSE);
    ResetPaletteFade();
    for (int frame = 0; frame < FUZZ_FRAMES && gAnimScriptActive; frame++)
    {
        gAnimScriptCallback();
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
        AnimateSprites();
    }
    for (int frame = 0; frame < FUZZ_SETTLE_FRAMES && !gAnimScriptActive && CountTasks() != 0; frame++)
    {
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
        AnimateSprites();
    }
    FuzzRequire(memcmp(sBefore, gBattleAnimFuzzScript, sizeof(sBefore)) == 0, "the script changed itself");
    if (!gAnimScriptActive)
    {
        FuzzRequire(CountSprites() == 0, "an ended script left a sprite");
        FuzzRequire(CountTasks() == 0, "an ended script left a task");
        FuzzRequire(gAnimVisualTaskCount == 0 && gAnimSoundTaskCount == 0, "an ended script left a count");
    }
    gBattleAnims_General[0] = 0;
    return 0;
}
