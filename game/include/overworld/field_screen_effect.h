// Field screen effects: the flash circle of dark caves and its animated
// change, the barn-door wipe of a door arrival, the white-out recovery scene
// and the wait for the map music to fade.
#pragma once
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define NUM_FLASH_LEVELS 6
// The circle's radius in pixels for each flash level (game data); level 0 is
// full light.
PC_ASSET_EXTERN(u16, sFlashLevelToRadius, NUM_FLASH_LEVELS);
// The darkest flash level (game data).
PC_ASSET_EXTERN(s32, gMaxFlashLevel, 1);

// The flash window: 161 lines of (left << 8) | right around the centre.
void SetFlashScanlineEffectWindowBoundaries(u16 *dest, s32 centerX, s32 centerY, s32 radius);
// For a non-zero level (clamped to 0-5), the window of its radius into both
// register buffers of the scanline effect.
void WriteFlashScanlineEffectBuffer(u8 flashLevel);
void AnimateFlash(u8 newFlashLevel);
u8 StartUpdateFlashLevelEffect(s32 centerX, s32 centerY, s32 initialFlashRadius, s32 destFlashRadius,
                               bool8 clearScanlineEffect, u8 delta);
void StartWaitForFlashUpdate(void);
void UpdateFlashLevelEffect(u8 taskId);
void Task_WaitForFlashUpdate(u8 taskId);

// The barn-door wipe: the screen opens from the middle (outward) or closes
// towards it (inward).
void DoOutwardBarnDoorWipe(void);
void DoInwardBarnDoorFade(void);
void Task_BarnDoorWipe(u8 taskId);
void Task_BarnDoorWipeChild(u8 taskId);

// Special: fades the map music out and resumes the script once it stopped.
u16 Script_FadeOutMapMusic(void);
void Task_EnableScriptAfterMusicFade(u8 taskId);

// The white-out recovery's texts, window and colours, and the scripts that
// follow it (game data).
#define WHITEOUT_TEXT_CAPACITY 256
PC_ASSET_EXTERN(u8, gText_PlayerScurriedToCenter, WHITEOUT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PlayerScurriedBackHome, WHITEOUT_TEXT_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_WhiteoutText, 1);
PC_ASSET_EXTERN(u8, sWhiteoutTextColors, 3);
#define WHITEOUT_SCRIPT_CAPACITY 256
PC_ASSET_EXTERN(u8, EventScript_AfterWhiteOutHeal, WHITEOUT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, EventScript_AfterWhiteOutMomHeal, WHITEOUT_SCRIPT_CAPACITY);

// The field callback after a white-out: the recovery message, then the
// healing script of the centre or of home.
void FieldCB_RushInjuredCritterToCenter(void);
void Task_RushInjuredCritterToCenter(u8 taskId);
