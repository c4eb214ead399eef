// What the slot machine's modules share: the headers they use, its display,
// tag, window and palette constants, the state record, and the graphics
// steps the game loop and the set-up tasks call.
#pragma once

#include "script/slot_machine.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/coins.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/quest_log.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// Gives the slot machine's modules one set of numbers and declarations, so that tiles, palettes
// and tags chosen in one place agree with their use in another. The game loop and the set-up tasks
// reach the graphics through the functions at the end: direct ones that redraw lamps, digits or
// icons, and steps of one common type that are called until they return FALSE. The steps share the
// task data they are handed, while the direct functions work on the shared graphics manager or
// fetch the task data themselves.
#define SLOT_TEXT_CAPACITY 128
#define SLOT_GFX_WORDS 0x1000                // chosen: room for the machine's compressed tiles
#define SLOT_TILEMAP_WORDS 0x400             // chosen: room for a compressed layer map
// One icon is 16 tiles of 32 bytes, or 0x200.
#define SLOT_ICON_GFX_BYTES (7 * 0x200)      // seven 32 x 32 icons
#define SLOT_DIGIT_GFX_BYTES (10 * 0x20)     // ten 8 x 8 digits
#define SLOT_MOONPIP_GFX_BYTES (4 * 0x200)   // four 32 x 32 frames

#define DISPCNT_WIN0_ON (1 << 13)
#define OAM_AFFINE_NORMAL 1
#define SE_HELP_SLIDE 6
#define HELP_SLIDE_STEP 16
// 256 / 16 = 16 moves for a full slide. A step that does not divide 256 still ends exactly,
// because both slides clamp.
#define HELP_SLIDE_END 256
#define FLASH_TASK_PRIORITY 3
// The tags have to differ from one another, since they are how sprites find their sheets and
// palettes.
#define TAG_REEL_ICONS 0x2A00
#define TAG_DIGITS 0x2A01
#define TAG_MOONPIP 0x2A02
#define WIN_MESSAGE 0
#define WIN_CONTROLS 1
#define FRAME_TILE 0x200
#define FRAME_PALETTE 15
// Lamp palettes go into four bits of a map entry, so they must stay within 0 to 15.
#define PAL_LINE_OFF 4
#define PAL_LINE_ON 5
#define PAL_LINE_WIN 6
// One of the machine's own palettes, 0 to 4; the flash task darkens all 16 of its colours.
#define PAL_PAYOUT_LIGHT 1
// First of three palettes in a row; 8 and 9 are taken as well.
#define PAL_HELP 7
#define MACHINE_COLOR0 0x7FDE

// Can be null, so the drawing functions that may run without a game test the result.
SlotMachineState *State(void);
void VBlankCB_SlotMachine(void);
void HBlankCB_SlotMachine(void);
void DestroyGfxManager(void);
void UpdateReelIconSprites(void);
void UpdateCoinsDisplay(void);
void SetMoonpipSpriteAnim(u8 anim);
void SetLineState(u8 line, u8 palette);
void SetLineStatesByBet(u16 bet);
void Task_FlashWinningLine(u8 taskId);
// Returns TRUE while it wants another call. The counter behind state belongs to the caller, and
// the step advances it.
bool8 SlotsTask_GraphicsInit(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_FadeOut(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_UpdateLineStates(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_MoonpipUpdateOnReelsStart(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_StartMoonpipDanceAndWinningLineFlash(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_StopWinningLineFlashTask(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_MoonpipFainted(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_MoonpipNeutral(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_UpdateCoinsDisplay(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_MessageOutOfCoins(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_AskQuitPlaying(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_DestroyYesNoMenu(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_PressReelButton(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_ReleaseReelButtons(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_ShowHelp(u8 *state, SlotMachineSetupTaskData *data);
bool8 SlotsTask_HideHelp(u8 *state, SlotMachineSetupTaskData *data);
