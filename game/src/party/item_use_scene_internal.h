// What the item-use scene's modules share: the headers they use, its
// constants, the running record and task, and the steps the scene scripts
// run (each a set-up and a running check).
#pragma once

#include "party/item_use_scene.h"

#include <cstring>

#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/item_menu_icons.h"
#include "item/item_use.h"
#include "party/party_menu.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

#define SE_POOF 225
#define SONG_MACHINE_LEARNED 257
#define STREAK_COUNT 18
#define TEXT_SKIP_DRAW 0xFF
#define MSG_WINDOW 0
// Bits 8 to 13 make the four backgrounds, the sprites and the backdrop second blend targets. The
// first-target and effect bits stay zero, so only sprites flagged semi-transparent blend with what
// lies behind them.
#define STREAK_BLDCNT 0x3F00
// The low byte weighs the front sprite at 12/16, the high byte what is behind at 6/16. The sum
// exceeds 16/16, so bright overlaps saturate: 31 over 31 gives about 34, which the hardware caps
// at 31.
#define STREAK_BLDALPHA 0x060C

// Despite the s prefix this is not file-local: every module including this header reads and writes
// the same variable.
extern u8 sCRSATaskId;
extern bool8 sCancelDisabled;
CritterSpecialAnim *GetRecord(void);
// Takes no buffer size, so the caller must provide room for the whole name and its terminator.
void CopyMoveName(u8 *dest, u16 moveId);
CritterSpecialAnim *AllocCRSA(u8 slotId, u16 itemId, MainCallback callback);
void FreeRecord(CritterSpecialAnim *rec);
void CB2_CRSA(void);
void VBlankCB_CRSA(void);
void InitCritterSpecialAnimScene(CritterSpecialAnimScene *scene, u16 animType);
bool8 CritterSpecialAnimSceneInitIsNotFinished(void);
void CRSA_ShowMessageWindow(void);
void CRSA_HideMessageWindow(void);
bool8 CRSA_IsMessagePrintTaskActive(void);
void CRSA_PrintMessage(u8 messageId);
void CRSA_CreateCritterSpriteAtCloseness(u16 closeness);
void Task_ZoomAnim(u8 taskId);
// Returns no handle, and its check takes none, so a caller cannot ask about one particular run.
void CRSA_SetUpZoomAnim(u16 closeness);
bool8 CRSA_IsZoomAnimActive(void);
Sprite *CreateItemIconSpriteAtMaxCloseness(u16 itemId);
u8 CountSpritesWithCallback(SpriteCallback callback);
void Task_ItemUseOnCritterAnim(u8 taskId);
void CRSA_SetUpItemUseOnCritterAnim(u16 itemId, u16 closeness, bool8 destroyIcon);
bool8 CRSA_IsItemUseOnCritterAnimActive(void);
void CRSA_UseItem_CleanUpForCancel(void);
void Task_UseItem_OutwardSpiralDots(u8 taskId);
void CRSA_UseTM_CleanUpForCancel(void);
void CRSA_UseTM_SetUpMachineSetWobble(void);
bool8 CRSA_UseTM_RunMachineSetWobble(void);
void CRSA_UseTM_SetUpZoomOutAnim(void);
bool8 CRSA_UseTM_RunZoomOutAnim(void);
void CRSA_DarkenCritterSprite(void);
bool8 CRSA_RunPoofAnim(void);
// Has external linkage so that other modules can use its address as a sprite callback.
void SpriteCB_LevelUpVertical(Sprite *sprite);
