// The game's main function and main loop: start-up, key reading with
// auto-repeat, the per-frame callbacks, the soft-reset combination and the
// interrupt handlers.
#include "system/main.h"

#include "battle_scene/battle_controllers.h"
#include "gfx/bg.h"
#include "system/bios.h"
#include "frontend/copyright_screen.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "script/help_system.h"
#include "script/specials.h"
#include "system/launcher_modes.h"
#include "link/link.h"
#include "system/map_music.h"
#include "overworld/overworld.h"
#include "pc_flash.h"
#include "pc_host.h"
#include "system/play_time.h"
#include "script/quest_log.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_failed_screen.h"
#include "gfx/scanline_effect.h"
#include "system/sound_driver.h"
#include "gfx/sprite.h"
#include "gfx/text_boxes.h"
#include "vnt/dma.h"
#include "link/wireless.h"

// Boots the game, then runs one pass per frame: read keys, run the link and the main callbacks,
// update play time and music, and wait for the vertical blank. Screens take control by installing
// callbacks in gMain, which the loop and the interrupt handlers call when they are set. The
// handlers do the work tied to display timing and report back through gMain.intrCheck, which is
// what releases the waiting loop. Interrupt handlers and save block pointers must be in place
// before the first pass.
#define SOFT_RESET_KEYS (A_BUTTON | B_BUTTON | SELECT_BUTTON | START_BUTTON)
#define KEY_REPEAT_START_DELAY 40
#define KEY_REPEAT_CONTINUE_DELAY 5
#define FLASH_TIMER_NUM 2
#define FLASH_TIMER_SLOT 7
#define RGB_WHITE 0x7FFF

Main gMain;
u16 gKeyRepeatStartDelay;
u16 gKeyRepeatContinueDelay;
bool8 gSoftResetDisabled;
bool8 gLinkTransferringData;
bool8 gLinkVSyncDisabled;
u8 gPcmDmaCounter;
u16 gTrainerId;

IntrFunc gIntrTable[PC_INTR_COUNT];

// The order is fixed by slot number: RestoreSerialTimer3IntrHandlers writes slots 1 and 2, and
// InitFlashTimer hands out slot 7, a dummy until then.
const IntrFunc gIntrTableTemplate[PC_INTR_COUNT] = {
    VCountIntr,
    SerialIntr,
    Timer3Intr,
    HBlankIntr,
    VBlankIntr,
    IntrDummy,
    IntrDummy,
    IntrDummy,
    IntrDummy,
    IntrDummy,
    IntrDummy,
    IntrDummy,
    IntrDummy,
    IntrDummy,
};

// The interrupt vector points here; nothing on this host executes it.
alignas(4) u8 IntrMain_Buffer[0x800];
static const u32 intr_main[1] = {0};

void VntMain(void)
{
    RegisterRamReset(RESET_ALL);
    *(vu16 *)gPcPltt = RGB_WHITE;   // background colour 0
    InitGpuRegManager();
    gMain.heldKeysRaw = 0;
    gMain.newKeysRaw = 0;
    REG_WAITCNT = 0x4014;
    InitKeys();
    InitIntrHandlers();
    sq4SoundInit();
    EnableVCountIntrAtLine150();
    InitWLX();
    CheckForFlashMemory();
    InitMainCallbacks();
    InitMapMusic();
    ClearDma3Requests();
    ResetBgs();
    InitHeap(gHeap, HEAP_SIZE);
    InitAttendantScripts();
    SetDefaultFontsPointer();
    gSoftResetDisabled = FALSE;
    HelpSystem_Disable();
    SetNotInSaveFailedScreen();
    gLinkTransferringData = FALSE;
    // Runs last because a launcher mode sets gSoftResetDisabled, cleared above, and replaces the
    // callback2 chosen by InitMainCallbacks.
    PcLauncherBoot();

    for (;;)
    {
        ReadKeys();

        // All four keys must be down, and further held keys do not matter. The raw keys are
        // tested, so L standing in for A does not count.
        if (!gSoftResetDisabled && (gMain.heldKeysRaw & SOFT_RESET_KEYS) == SOFT_RESET_KEYS)
        {
            wlx_REQ_stopMode();
            wlx_waitREQComplete();
            DoSoftReset();
        }

        if (Overworld_SendKeysToLinkIsRunning() == TRUE)
        {
            gLinkTransferringData = TRUE;
            UpdateLinkAndCallCallbacks();
            gLinkTransferringData = FALSE;
        }
        else
        {
            gLinkTransferringData = FALSE;
            UpdateLinkAndCallCallbacks();
            if (Overworld_RecvKeysFromLinkIsRunning() == TRUE)
            {
                // The callbacks run a second time in this frame; clearing newKeys keeps them from
                // handling the same press twice.
                gMain.newKeys = 0;
                ClearSpriteCopyRequests();
                gLinkTransferringData = TRUE;
                UpdateLinkAndCallCallbacks();
                gLinkTransferringData = FALSE;
            }
        }

        // Stays outside the branches above, so time advances once per pass even when the callbacks
        // ran twice.
        PlayTimeCounter_Update();
        MapMusicMain();
        WaitForVBlank();
    }
}

// While HandleLinkConnection returns nonzero, the frame's callbacks are skipped.
void UpdateLinkAndCallCallbacks(void)
{
    if (!HandleLinkConnection())
        CallCallbacks();
}

void InitMainCallbacks(void)
{
    gMain.vblankCounter1 = nullptr;
    gMain.vblankCounter2 = 0;
    gMain.callback1 = nullptr;
    SetMainCallback2(CB2_InitCopyrightScreenAfterBootup);
    // ReadKeys reads the button mode through gSaveBlock2Ptr on every pass, so these pointers must
    // be set before the loop starts.
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    gSaveBlock2Ptr->encryptionKey = 0;
    gQuestLogPlaybackState = 0;
}

// The save-failed screen comes first, then the help system; either one holds back both game
// callbacks while it reports that it is running. Otherwise callback1 runs before callback2, so a
// callback2 installed by callback1 already runs in the same frame.
void CallCallbacks(void)
{
    if (RunSaveFailedScreen())
        return;
    if (RunHelpSystemCallback())
        return;
    if (gMain.callback1 != nullptr)
        gMain.callback1();
    if (gMain.callback2 != nullptr)
        gMain.callback2();
}

// Resetting state lets the new callback start at its first step; writing gMain.callback2 directly
// leaves the old state behind.
void SetMainCallback2(MainCallback callback)
{
    gMain.callback2 = callback;
    gMain.state = 0;
}

void SetVBlankCallback(IntrCallback callback)
{
    gMain.vblankCallback = callback;
}

void SetHBlankCallback(IntrCallback callback)
{
    gMain.hblankCallback = callback;
}

void SetVCountCallback(IntrCallback callback)
{
    gMain.vcountCallback = callback;
}

void SetSerialCallback(IntrCallback callback)
{
    gMain.serialCallback = callback;
}

// The handler increments the caller's variable on every blank, so it must stay valid until
// DisableVBlankCounter1 or another pointer replaces it.
void SetVBlankCounter1Ptr(u32 *ptr)
{
    gMain.vblankCounter1 = ptr;
}

void DisableVBlankCounter1(void)
{
    gMain.vblankCounter1 = nullptr;
}

void InitKeys(void)
{
    gKeyRepeatContinueDelay = KEY_REPEAT_CONTINUE_DELAY;
    gKeyRepeatStartDelay = KEY_REPEAT_START_DELAY;
    gMain.heldKeys = 0;
    gMain.newKeys = 0;
    gMain.newAndRepeatedKeys = 0;
    gMain.heldKeysRaw = 0;
    gMain.newKeysRaw = 0;
}

void ReadKeys(void)
{
    // A pressed key reads as 0 in the register; the XOR turns pressed keys into 1 bits.
    u16 keyInput = REG_KEYINPUT ^ KEYS_MASK;
    // Keeps only keys that were up last time: with 0x0001 held before and 0x0003 now, the result
    // is 0x0002.
    gMain.newKeysRaw = keyInput & ~gMain.heldKeysRaw;
    gMain.newKeys = gMain.newKeysRaw;
    gMain.newAndRepeatedKeys = gMain.newKeysRaw;

    // A held key repeats first after the start delay, then at every
    // continue delay; any change of the held keys starts over.
    if (keyInput != 0 && gMain.heldKeys == keyInput)
    {
        // With the default delays, a press loads 40, the 40th unchanged read after it repeats the
        // key, and then every 5th read does.
        gMain.keyRepeatCounter--;
        if (gMain.keyRepeatCounter == 0)
        {
            gMain.newAndRepeatedKeys = keyInput;
            gMain.keyRepeatCounter = gKeyRepeatContinueDelay;
        }
    }
    else
    {
        gMain.keyRepeatCounter = gKeyRepeatStartDelay;
    }

    gMain.heldKeysRaw = keyInput;
    gMain.heldKeys = gMain.heldKeysRaw;

    // In the button mode where L acts as A, L counts as A, but its repeats do not.
    if (gSaveBlock2Ptr->optionsButtonMode == OPTIONS_BUTTON_MODE_L_EQUALS_A)
    {
        if (gMain.newKeys & L_BUTTON)
            gMain.newKeys |= A_BUTTON;
        if (gMain.heldKeys & L_BUTTON)
            gMain.heldKeys |= A_BUTTON;
    }

    // Tested after the L remapping, so an L press can satisfy a watch on A. The flag is only set
    // here; whoever watches must clear it.
    if (gMain.newKeys & gMain.watchedKeysMask)
        gMain.watchedKeysPressed = TRUE;
}

void InitIntrHandlers(void)
{
    for (int i = 0; i < PC_INTR_COUNT; i++)
        gIntrTable[i] = gIntrTableTemplate[i];
    DmaCopy32(3, intr_main, IntrMain_Buffer, sizeof(intr_main));
    gPcIntrVector = IntrMain_Buffer;
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    SetSerialCallback(nullptr);
    // Interrupts are switched on only after the table is filled and the old callbacks are dropped.
    REG_IME = 1;
    EnableInterrupts(INTR_FLAG_VBLANK);
}

void EnableVCountIntrAtLine150(void)
{
    // Keeps the low byte of DISPSTAT and replaces the line number in the high byte: 150 << 8 is
    // 0x9600.
    u16 gpuReg = (GetGpuReg(REG_OFFSET_DISPSTAT) & 0xFF) | (150 << 8);
    SetGpuReg(REG_OFFSET_DISPSTAT, gpuReg | DISPSTAT_VCOUNT_INTR);
    EnableInterrupts(INTR_FLAG_VCOUNT);
}

void InitFlashTimer(void)
{
    SetFlashTimerIntr(FLASH_TIMER_NUM, &gIntrTable[FLASH_TIMER_SLOT]);
}

void RestoreSerialTimer3IntrHandlers(void)
{
    gIntrTable[1] = SerialIntr;
    gIntrTable[2] = Timer3Intr;
}

void WaitForVBlank(void)
{
    // Clearing the flag first forces a wait for a fresh blank; one that passed during a slow frame
    // does not count.
    gMain.intrCheck &= ~INTR_CHECK_VBLANK;
    while (!(gMain.intrCheck & INTR_CHECK_VBLANK))
        PcWaitForInterrupt(INTR_FLAG_VBLANK);
}

void StartTimer1(void)
{
    REG_TMCNT_H(1) = TIMER_ENABLE;
}

void SeedRngAndSetTrainerId(void)
{
    // The count depends on how long timer 1 has run since StartTimer1, which must come earlier.
    // The same value becomes both the random seed and the trainer ID, and is read before the timer
    // stops.
    u16 val = REG_TMCNT_L(1);
    SeedRng(val);
    REG_TMCNT_H(1) = 0;
    gTrainerId = val;
}

u16 GetGeneratedTrainerIdLower(void)
{
    return gTrainerId;
}

void DoSoftReset(void)
{
    // Interrupts go off first so that no handler restarts sound or transfers while they are being
    // stopped.
    REG_IME = 0;
    sq4SoundVSyncOff();
    ScanlineEffect_Stop();
    DmaStop(1);
    DmaStop(2);
    DmaStop(3);
    // The serial registers are left out of the reset.
    SoftReset(RESET_ALL & ~RESET_SIO_REGS);
}

void ClearCritterCrySongs(void)
{
    CpuFill16(0, gCritterCrySongs, sizeof(gCritterCrySongs));
}

// --- Interrupt handlers ---

static void SetDone(u16 flag)
{
    gPcIntrCheck |= flag;
    gMain.intrCheck |= flag;
}

// Runs the link sync, the screen's callback, the buffered register and DMA copies and then sound.
// The callback comes before the copies so that what it queues can still go out in this blank.
void VBlankIntr(void)
{
    if (gWirelessCommType != 0)
        WlxVSync();
    else if (!gLinkVSyncDisabled)
        LinkVSync();

    if (gMain.vblankCounter1 != nullptr)
        (*gMain.vblankCounter1)++;
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
    gMain.vblankCounter2++;

    CopyBufferedValuesToGpuRegs();
    ProcessDma3Requests();

    // Taken before sq4SoundMain, so it holds the counter as it stood before this frame's sound
    // work.
    gPcmDmaCounter = gSoundInfo.pcmDmaCounter;
    sq4SoundMain();

    TryReceiveLinkBattleData();
    // The generator advances every frame.
    Random();
    UpdateWirelessStatusIndicatorSprite();

    // Set last, so WaitForVBlank releases the main loop only after all the work above is finished.
    SetDone(INTR_CHECK_VBLANK);
}

void HBlankIntr(void)
{
    if (gMain.hblankCallback != nullptr)
        gMain.hblankCallback();
    SetDone(INTR_CHECK_HBLANK);
}

void VCountIntr(void)
{
    sq4SoundVSync();
    SetDone(INTR_CHECK_VCOUNT);
}

void SerialIntr(void)
{
    if (gMain.serialCallback != nullptr)
        gMain.serialCallback();
    SetDone(INTR_CHECK_SERIAL);
}

void IntrDummy(void)
{
}
