// The game's main function, the main-loop record with its callbacks, key
// reading and the interrupt handlers.
#pragma once
#include "vnt/hardware.h"
#include "vnt/oam.h"
#include "vnt/types.h"

typedef void (*MainCallback)(void);
typedef void (*IntrCallback)(void);

// intrCheck bits: the handlers' done flags.
#define INTR_CHECK_VBLANK 0x0001
#define INTR_CHECK_HBLANK 0x0002
#define INTR_CHECK_VCOUNT 0x0004
#define INTR_CHECK_SERIAL 0x0080

struct Main
{
    MainCallback callback1;
    MainCallback callback2;
    MainCallback savedCallback;
    IntrCallback vblankCallback;
    IntrCallback hblankCallback;
    IntrCallback vcountCallback;
    IntrCallback serialCallback;
    vu16 intrCheck;
    u32 *vblankCounter1;
    u32 vblankCounter2;
    u16 heldKeysRaw;   // held keys, active high
    u16 newKeysRaw;    // newly pressed keys
    u16 heldKeys;      // with the L-as-A button mode applied
    u16 newKeys;
    u16 newAndRepeatedKeys;   // new presses and the auto-repeat ticks
    u16 keyRepeatCounter;
    bool16 watchedKeysPressed;
    u16 watchedKeysMask;
    OamData oamBuffer[128];
    u8 state;
    u8 oamLoadDisabled : 1;
    u8 inBattle : 1;
    u8 field_439_x4 : 1;
};

extern Main gMain;
extern u16 gKeyRepeatStartDelay;
extern u16 gKeyRepeatContinueDelay;
extern bool8 gSoftResetDisabled;
extern bool8 gLinkTransferringData;
extern bool8 gLinkVSyncDisabled;
extern u8 gPcmDmaCounter;
extern u16 gTrainerId;
extern const IntrFunc gIntrTableTemplate[PC_INTR_COUNT];
extern u8 IntrMain_Buffer[0x800];

// The game's own main function, run on the game fiber. Never returns.
void VntMain(void);

void InitMainCallbacks(void);
void CallCallbacks(void);
void UpdateLinkAndCallCallbacks(void);
void SetMainCallback2(MainCallback callback);
void SetVBlankCallback(IntrCallback callback);
void SetHBlankCallback(IntrCallback callback);
void SetVCountCallback(IntrCallback callback);
void SetSerialCallback(IntrCallback callback);
void SetVBlankCounter1Ptr(u32 *ptr);
void DisableVBlankCounter1(void);
void InitKeys(void);
void ReadKeys(void);
void InitIntrHandlers(void);
void EnableVCountIntrAtLine150(void);
void InitFlashTimer(void);
void RestoreSerialTimer3IntrHandlers(void);
void WaitForVBlank(void);
void StartTimer1(void);
void SeedRngAndSetTrainerId(void);
u16 GetGeneratedTrainerIdLower(void);
[[noreturn]] void DoSoftReset(void);
void ClearCritterCrySongs(void);

// The interrupt handlers of the table.
void VBlankIntr(void);
void HBlankIntr(void);
void VCountIntr(void);
void SerialIntr(void);
void IntrDummy(void);
