// The map name pop-up: its task slides a framed name box in over 12 frames,
// holds it 121 frames and slides it out over 12; a second show while it runs
// slides it out, changes the text and slides it in again.
#include "frontend/map_name_popup.h"

#include <cstring>

#include "constants/characters.h"
#include "frontend/region_map.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/fieldmap.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "vnt/io_reg.h"

// Shows the name of the current map in a box that slides over the field, driven by one task whose
// step word acts as a state machine. ShowMapNamePopup and DismissMapNamePopup only create the task
// or change its step; the task alone creates, moves and removes the window. Movement is the
// vertical scroll of BG0, written from the position word after each step. Removal is spread over
// several steps so that queued copies finish before the window goes.
PC_ASSET_DATA(u8, gText_Rooftop2, MAP_NAME_POPUP_TEXT_CAPACITY);

// Task data words.
#define tStep data[0]
#define tTimer data[1]
#define tPos data[2]
// Asks step 4 to print the current name and slide back in instead of finishing.
#define tReshow data[3]
#define tWindowId data[4]
// FALSE when no window could be added; the steps then run without touching one.
#define tWindowExists data[5]
#define tWindowCleared data[6]
#define tWindowRemoved data[7]
#define tPalIntoFadedBuffer data[8]

#define POPUP_PALETTE 13
// Scroll offset of the fully shown box: twelve moves of two pixels from 0.
#define POPUP_SHOWN_POS (-24)
// Step 3 leaves once the counter exceeds this, which is on its 121st frame.
#define POPUP_HOLD_FRAMES 120

// --- Showing and dismissing ---

void ShowMapNamePopup(bool32 palIntoFadedBuffer)
{
    if (FlagGet(FLAG_HIDE_MAP_NAME_POPUP) || gQuestLogState == QL_STATE_PLAYBACK ||
        gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return;
    u8 taskId = FindTaskIdByFunc(Task_MapNamePopup);
    if (taskId == TASK_NONE)
    {
        taskId = CreateTask(Task_MapNamePopup, 90);
        if (taskId == TASK_NONE)
            return;
        ChangeBgX(0, 0, BG_COORD_SET);
        // Scroll positions are in 1/256 pixel, so this is about 16.5 pixels above zero; the task
        // then writes its own position to the register.
        ChangeBgY(0, (u32)-0x1081, BG_COORD_SET);
        gTasks[taskId].tStep = 0;
        gTasks[taskId].tPos = 0;
        gTasks[taskId].tPalIntoFadedBuffer = palIntoFadedBuffer ? 1 : 0;
        return;
    }
    // Step 4 starts from the current position, so a box that is only half in turns back from where
    // it is. The new name is not printed until the box is out of view.
    if (gTasks[taskId].tStep != 4)
        gTasks[taskId].tStep = 4;
    gTasks[taskId].tReshow = TRUE;
}

// Jumps to the clearing step without sliding out. Steps from 6 on are already removing the box and
// are left alone.
void DismissMapNamePopup(void)
{
    u8 taskId = FindTaskIdByFunc(Task_MapNamePopup);
    if (taskId != TASK_NONE && gTasks[taskId].tStep <= 5)
        gTasks[taskId].tStep = 6;
}

bool8 IsMapNamePopupTaskActive(void)
{
    return FindTaskIdByFunc(Task_MapNamePopup) != TASK_NONE;
}

// --- Task ---

void Task_MapNamePopup(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tStep)
    {
    case 0:
        task->tWindowId = (s16)MapNamePopupCreateWindow(task->tPalIntoFadedBuffer);
        task->tWindowExists = task->tWindowId != WINDOW_NONE;
        task->tStep = 1;
        break;
    case 1:
        // Waits until the box's tiles and map have been copied, then makes the first move in the
        // same frame by falling into step 2.
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        [[fallthrough]];
    case 2:
        task->tPos -= 2;
        if (task->tPos <= POPUP_SHOWN_POS)
        {
            task->tStep = 3;
            task->tTimer = 0;
        }
        else
        {
            task->tStep = 2;
        }
        break;
    case 3:
        task->tTimer++;
        if (task->tTimer > POPUP_HOLD_FRAMES)
        {
            task->tTimer = 0;
            task->tStep = 4;
        }
        break;
    case 4:
        task->tPos += 2;
        if (task->tPos >= 0)
        {
            if (task->tReshow)
            {
                if (task->tWindowExists)
                {
                    // Only the pixels are copied, because the map entries of the box stay as they
                    // were. Step 1 then waits for this copy before sliding in.
                    MapNamePopupPrintMapNameOnWindow((u16)task->tWindowId);
                    CopyWindowToVram((u8)task->tWindowId, COPYWIN_GFX);
                }
                task->tReshow = FALSE;
                task->tStep = 1;
            }
            else
            {
                task->tStep = 6;
            }
        }
        break;
    // Holds the box in place until a show or a dismissal changes the step.
    case 5:
        break;
    case 6:
        if (task->tWindowExists && !task->tWindowCleared)
        {
            u8 win = (u8)task->tWindowId;
            const Window &w = gWindows[win];
            // The box and its one-tile frame.
            FillBgTilemapBufferRect(0, 0, (u8)(w.window.tilemapLeft - 1), (u8)(w.window.tilemapTop - 1),
                                    (u8)(w.window.width + 2), (u8)(w.window.height + 2), POPUP_PALETTE);
            CopyWindowToVram(win, COPYWIN_MAP);
            task->tWindowCleared = TRUE;
        }
        task->tStep = 7;
        break;
    case 7:
        // A dismissal can come while the window's pixels are still queued, so the window is
        // removed only when the copies are done.
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        if (task->tWindowExists)
        {
            RemoveWindow((u8)task->tWindowId);
            task->tWindowExists = FALSE;
        }
        task->tWindowRemoved = TRUE;
        task->tStep = 8;
        task->tPos = 0;
        ChangeBgY(0, 0, BG_COORD_SET);
        break;
    case 8:
    default:
        DestroyTask(taskId);
        // Returns before the register write below, since the task no longer exists.
        return;
    }
    // With offset -24, map row 29 at pixel 232 appears at 232 + 24 = 256, which wraps to the top
    // of the screen. At offset 0 it lies below the 160 visible lines.
    SetGpuReg(REG_OFFSET_BG0VOFS, (u16)task->tPos);
}

// --- Window and text ---

u16 MapNamePopupCreateWindow(bool32 palIntoFadedBuffer)
{
    // The frame tiles follow the window's own tiles, which start at 1: 14 * 2 + 1 = 29. The wider
    // boxes give 22 * 2 + 1 = 45 and 19 * 2 + 1 = 39. A change of width needs the matching
    // frameTile, or the two overlap.
    WindowTemplate tmpl = {0, 1, 29, 14, 2, POPUP_PALETTE, 1};
    u16 frameTile = 29;
    if (gMapHeader.floorNum != 0)
    {
        if (gMapHeader.floorNum == MAP_FLOOR_ROOFTOP)
        {
            tmpl.width = 22;
            frameTile = 45;
        }
        else
        {
            tmpl.width = 19;
            frameTile = 39;
        }
    }
    u16 windowId = AddWindow(&tmpl);
    if (windowId == WINDOW_NONE)
        return WINDOW_NONE;
    const u16 *pal = GetTextWindowPalette(3);
    if (pal != nullptr)
    {
        // Without the flag only the unfaded buffer gets the 16 colours, so they appear through a
        // later fade and not at once.
        if (palIntoFadedBuffer)
            LoadPalette(pal, POPUP_PALETTE * 16, 32);
        else
            memcpy(&gPlttBufferUnfaded[POPUP_PALETTE * 16], pal, 32);
    }
    LoadStdWindowTiles((u8)windowId, frameTile);
    DrawStdFrameWithCustomTileAndPalette((u8)windowId, FALSE, frameTile, POPUP_PALETTE);
    PutWindowTilemap((u8)windowId);
    MapNamePopupPrintMapNameOnWindow(windowId);
    CopyWindowToVram((u8)windowId, COPYWIN_FULL);
    return windowId;
}

void MapNamePopupPrintMapNameOnWindow(u16 windowId)
{
    // The last 8 bytes leave room for the space, the two marker bytes, two digits and the
    // terminator.
    u8 text[MAPSEC_NAME_LENGTH + 1 + MAP_NAME_POPUP_TEXT_CAPACITY + 8];
    u8 *end = GetMapName(text, gMapHeader.regionMapSectionId, 0);
    u32 width = 112;
    if (gMapHeader.floorNum != 0)
    {
        MapNamePopupAppendFloorNum(end, gMapHeader.floorNum);
        // Pixel widths of the three boxes: 14, 22 and 19 tiles of 8 pixels. They must match the
        // widths in MapNamePopupCreateWindow.
        width = gMapHeader.floorNum == MAP_FLOOR_ROOFTOP ? 176 : 152;
    }
    s32 textWidth = GetStringWidth(FONT_NORMAL, text, 0);
    // Centres the name: a 60-pixel text in 112 pixels starts at 26. A text wider than the box
    // starts at 0.
    s32 x = ((s32)width - textWidth) / 2;
    if (x < 0)
        x = 0;
    FillWindowPixelBuffer((u8)windowId, PIXEL_FILL(1));
    AddTextPrinterParameterized((u8)windowId, FONT_NORMAL, text, (u8)x, 2, 0xFF, nullptr);
}

// Writes at dest, the end of the name, and returns the new end. For floor 0 nothing is written, so
// the name's own terminator stays.
u8 *MapNamePopupAppendFloorNum(u8 *dest, s8 floorNum)
{
    if (floorNum == 0)
        return dest;
    *dest++ = CHAR_SPACE;
    if (floorNum == MAP_FLOOR_ROOFTOP)
    {
        // The rooftop text, bounded by its own object.
        u32 n = 0;
        while (n + 1 < MAP_NAME_POPUP_TEXT_CAPACITY && gText_Rooftop2[n] != EOS)
            *dest++ = gText_Rooftop2[n++];
        *dest = EOS;
        return dest;
    }
    // Widened first, so that negating -128 does not overflow. Floor -2 becomes a space, 0xBC, the
    // digit 2 and 0xC0.
    s32 value = floorNum;
    if (value < 0)
    {
        *dest++ = 0xBC;
        value = -value;
    }
    dest = ConvertIntToDecimalStringN(dest, value, STR_CONV_MODE_LEFT_ALIGN, 2);
    *dest++ = 0xC0;
    *dest = EOS;
    return dest;
}
