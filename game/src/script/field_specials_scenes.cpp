// The field specials that run a scene on the field: the screens they open,
// the PC animation, the camera object, the screen shake, the elevator with its
// floor menu, the script list menus and the story's map scenes (trash cans,
// the league lighting, the island puzzle, the braille cursor, the wing flaps).
#include "field_specials_internal.h"

// --- Screens ---

u16 ShowDiploma(void)
{
    // The quest log recording is cut while the field is still running, before the new main
    // callback takes over the screen.
    QuestLog_CutRecording();
    SetMainCallback2(CB2_ShowDiploma);
    LockPlayerFieldControls();
    return 0;
}

u16 ShowTownMap(void)
{
    QuestLog_CutRecording();
    // The exit callback returns to the field and continues the waiting script, so nothing here has
    // to resume it.
    InitRegionMapWithExitCB(REGIONMAP_TYPE_WALL, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    return 0;
}

#define MUS_CYCLING 282
#define HELPCONTEXT_SURFING 22

u16 ForcePlayerOntoBike(void)
{
    // A player who is already riding or surfing keeps that state, but the music below changes
    // either way.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ON_FOOT))
        SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_MACH_BIKE);
    // One call stores the song as the saved music and the other changes what is playing now;
    // dropping either leaves the two out of step.
    Overworld_SetSavedMusic(MUS_CYCLING);
    Overworld_ChangeMusicTo(MUS_CYCLING);
    return 0;
}

u16 ForcePlayerToStartSurfing(void)
{
    SetHelpContext(HELPCONTEXT_SURFING);
    // Unlike the bike special, this asks for the change whatever the player's present state is.
    SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_SURFING);
    return 0;
}

void ResetCyclingRoadChallengeData(void)
{
}

// --- PC animation ---

#define PC_ON_FRAMES 5
// The PC values include the collision bits 0x0C00: 0x0E8A is metatile 0x28A plus those bits. The
// PC therefore stays solid whether it is lit or dark.
#define METATILE_PC_BEDROOM_ON 0x0C63
#define METATILE_PC_BEDROOM_OFF 0x0C62
#define METATILE_PC_ON 0x0E8A
#define METATILE_PC_OFF 0x0E8F
#define METATILE_PC_NONE 0x0C00

// Gives the grid cell of the PC relative to the player. Facing north it is the cell straight
// ahead; facing west or east it is one column to that side and one row up. Any other direction
// leaves the player's own cell.
void GetPcCell(u8 facing, s16 *x, s16 *y)
{
    *x = (s16)(gSaveBlock1Ptr->pos.x + GRID_OFFSET);
    *y = (s16)(gSaveBlock1Ptr->pos.y + GRID_OFFSET);
    switch (facing)
    {
    case DIR_NORTH:
        (*y)--;
        break;
    case DIR_WEST:
        (*x)--;
        (*y)--;
        break;
    case DIR_EAST:
        (*x)++;
        (*y)--;
        break;
    default:
        break;
    }
}

static u16 PcMetatile(u16 kind, bool8 on)
{
    // Kind 0 has its own pair of drawings, while kinds 1 and 2 share one. Any other kind gives
    // metatile 0 with the collision bits set.
    if (kind == 0)
        return on ? METATILE_PC_BEDROOM_ON : METATILE_PC_BEDROOM_OFF;
    if (kind == 1 || kind == 2)
        return on ? METATILE_PC_ON : METATILE_PC_OFF;
    return METATILE_PC_NONE;
}

static void SetPcMetatile(bool8 on)
{
    s16 x, y;
    GetPcCell(GetPlayerFacingDirection(), &x, &y);
    // Cell and kind are worked out again for each drawing, so the player's position, facing and
    // gSpecialVar_0x8004 must not change during the animation, or later drawings land on another
    // cell.
    MapGridSetMetatileIdAt(x, y, PcMetatile(gSpecialVar_0x8004, on));
    // The line above changes the map data; the new metatile shows once the view is redrawn.
    DrawWholeMapView();
}

// data[0] frames to the next drawing (7 for the first, then 6), data[1]
// the drawings done.
static void Task_AnimatePcTurnOn(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (--data[0] > 0)
        return;
    // Drawings 0, 2 and 4 are lit and 1 and 3 dark. With five drawings the flicker ends lit, so
    // PC_ON_FRAMES has to stay odd. They fall on task runs 7, 13, 19, 25 and 31.
    SetPcMetatile((data[1] & 1) == 0);
    data[0] = 6;
    if (++data[1] == PC_ON_FRAMES)
        DestroyTask(taskId);
}

u16 AnimatePcTurnOn(void)
{
    // A second request during the flicker is ignored, since two tasks would toggle the same cell
    // against each other.
    if (!FuncIsActiveTask(Task_AnimatePcTurnOn))
    {
        u8 taskId = CreateTask(Task_AnimatePcTurnOn, 8);
        if (taskId != TASK_NONE)
        {
            gTasks[taskId].data[0] = 7;
            gTasks[taskId].data[1] = 0;
        }
    }
    return 0;
}

u16 AnimatePcTurnOff(void)
{
    // Draws the dark PC at once and leaves any turn-on task alone, so call it after the flicker
    // has ended; a task still running would light the screen again.
    SetPcMetatile(FALSE);
    return 0;
}

// --- Camera object ---

#define OBJ_EVENT_GFX_CAMERA 18
#define MOVEMENT_TYPE_CAMERA 8
#define CAMERA_ELEVATION 3

u16 SpawnCameraObject(void)
{
    // The object starts on the player's own grid cell, so the view does not jump when the camera
    // moves over to it.
    u8 objectId = SpawnSpecialObjectEventParameterized(
        OBJ_EVENT_GFX_CAMERA, MOVEMENT_TYPE_CAMERA, LOCALID_CAMERA, (s16)(gSaveBlock1Ptr->pos.x + GRID_OFFSET),
        (s16)(gSaveBlock1Ptr->pos.y + GRID_OFFSET), CAMERA_ELEVATION);
    // When no object slot is free the camera keeps following what it followed before.
    if (objectId >= OBJECT_EVENTS_COUNT)
        return 0;
    gObjectEvents[objectId].invisible = TRUE;
    InitCameraUpdateCallback(gObjectEvents[objectId].spriteId);
    return 0;
}

u16 RemoveCameraObject(void)
{
    // The camera goes back to the player's sprite before the object is removed, so it does not
    // follow a sprite that is gone.
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
    RemoveObjectEventByLocalIdAndMap(LOCALID_CAMERA, CurrentMapNum(), CurrentMapGroup());
    return 0;
}

// --- Screen shake ---

#define SE_M_STRENGTH 207

// data[0] horizontal amount, data[1] vertical amount, data[2] shakes left,
// data[3] period, data[4] frames to the next shake.
static void Task_ShakeScreen(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (--data[4] != 0)
        return;
    data[4] = data[3];
    // The signs flip before the pan is set, so the first shake goes the opposite way from the
    // given amounts. Amounts 4 and 0 with period 5 pan to -4 on run 5, 4 on run 10, and so on.
    data[0] = (s16)-data[0];
    data[1] = (s16)-data[1];
    SetCameraPanning(data[0], data[1]);
    if (--data[2] == 0)
    {
        DestroyTask(taskId);
        ScriptContext_Enable();
        // Puts the normal panning callback back, which ShakeScreen removed for the duration of the
        // shake.
        InstallCameraPanAheadCallback();
    }
}

// A count or period of 0 takes 1, so the shake ends and the script resumes.
u16 ShakeScreen(void)
{
    // The usual callback is removed first, as it would otherwise overwrite the pan the task sets.
    SetCameraPanningCallback(nullptr);
    u8 taskId = CreateTask(Task_ShakeScreen, 9);
    if (taskId == TASK_NONE)
    {
        // The script is resumed by the task's last shake, so without a task it has to be resumed
        // here or it would wait forever.
        ScriptContext_Enable();
        return 0;
    }
    s16 *data = gTasks[taskId].data;
    data[0] = (s16)gSpecialVar_0x8005;
    data[1] = (s16)gSpecialVar_0x8004;
    data[2] = gSpecialVar_0x8006 != 0 ? (s16)gSpecialVar_0x8006 : 1;
    data[3] = gSpecialVar_0x8007 != 0 ? (s16)gSpecialVar_0x8007 : 1;
    // Values of 0x8000 and up turn negative as s16. They are held at 32767, because the task
    // counts down to exactly 0 from a positive number.
    if (data[2] <= 0)
        data[2] = 0x7FFF;
    if (data[3] <= 0)
        data[3] = 0x7FFF;
    data[4] = data[3];
    PlaySE(SE_M_STRENGTH);
    return 0;
}

// --- Elevator ---

#define SE_DING_DONG 66
#define SE_ELEVATOR 82

// The camera shakes and window frames of an elevator ride, by floors
// travelled (0-8).
static const u8 sElevatorAnimationDuration[ELEVATOR_MAX_FLOORS + 1] = {8, 16, 24, 32, 38, 46, 53, 56, 57};
// Each entry is a multiple of 3, so the three-picture cycle stops on its last picture.
static const u8 sElevatorWindowAnimDuration[ELEVATOR_MAX_FLOORS + 1] = {3, 6, 9, 12, 15, 18, 21, 24, 27};

u16 GetElevatorFloor(void)
{
    // Floor 4 is the answer for a map that none of the cases below match, including map 47 of
    // group 1.
    u16 floor = 4;
    s8 group = gSaveBlock1Ptr->dynamicWarp.mapGroup;
    s8 num = gSaveBlock1Ptr->dynamicWarp.mapNum;
    if (group == 1)
    {
        if (num == 42)
            floor = 3;
        else if (num == 43)
            floor = 2;
        else if (num == 45)
            floor = 0;
        else if (num >= 48 && num <= 57)
            floor = (u16)(num - 43);
    }
    else if (group == 10)
    {
        if (num >= 0 && num < 5)
            floor = (u16)(num + 4);
    }
    else if (group == 2)
    {
        // Nine maps share one floor number here, while the ranges above give each map its own:
        // group 1 map 51 becomes 51 - 43 = 8.
        if (num >= 1 && num <= 9)
            floor = 15;
        else if (num == 10)
            floor = 3;
    }
    // The floor is handed over in the variable; the return value is 0 whatever the floor.
    VarSet(VAR_ELEVATOR_FLOOR, floor);
    return 0;
}

// Scroll plus cursor is the selected item. Both keep their values until the next
// InitElevatorFloorSelectMenuPos, and FieldSpecial_ListMenu reads them when it opens list 1, so
// that call has to come first.
static u16 sElevatorScroll;
static u16 sElevatorCursorPos;

u16 InitElevatorFloorSelectMenuPos(void)
{
    sElevatorScroll = 0;
    sElevatorCursorPos = 0;
    s8 group = gSaveBlock1Ptr->dynamicWarp.mapGroup;
    s8 num = gSaveBlock1Ptr->dynamicWarp.mapNum;
    if (group == 1)
    {
        switch (num)
        {
        case 43:
        case 56:
            sElevatorCursorPos = 1;
            break;
        case 45:
        case 55:
            sElevatorCursorPos = 2;
            break;
        case 54:
            sElevatorCursorPos = 3;
            break;
        case 53:
            sElevatorCursorPos = 4;
            break;
        // List 1 shows 7 of 12 items, so 5 is the furthest it can scroll. Scroll 5 with cursor 5
        // selects item 10, the last but one.
        case 47:
            sElevatorScroll = 5;
            sElevatorCursorPos = 5;
            break;
        case 48:
            sElevatorScroll = 5;
            sElevatorCursorPos = 4;
            break;
        case 49:
        case 50:
        case 51:
        case 52:
            // For maps 48 to 57 the item is 57 - num, split so the cursor rests on row 4 where the
            // list has to scroll. Map 50 gives scroll 3 and row 4, item 7.
            sElevatorScroll = (u16)(53 - num);
            sElevatorCursorPos = 4;
            break;
        default:
            break;
        }
    }
    else if (group == 10)
    {
        if (num >= 0 && num <= 3)
            sElevatorCursorPos = (u16)(4 - num);
    }
    else if (group == 2 && num == 10)
    {
        sElevatorCursorPos = 1;
    }
    return 0;
}

// data[0] frames to the next window frame (every 6), data[1] frames
// written, data[2] frames to write, data[3] going up.
static void Task_AnimateElevatorWindowView(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Tested before the countdown, so the task ends on the run after its last picture was drawn.
    if (data[1] == data[2])
    {
        DestroyTask(taskId);
        return;
    }
    if (--data[0] > 0)
        return;
    data[0] = 6;
    const u16 *frames = data[3] ? sElevatorWindowMetatilesGoingUp : sElevatorWindowMetatilesGoingDown;
    // Each picture is nine metatiles in rows of three and the set repeats after three: count 4
    // uses picture 1, which starts at entry 9.
    const u16 *frame = frames + (data[1] % 3) * 9;
    for (u8 row = 0; row < 3; row++)
        for (u8 col = 0; col < 3; col++)
            MapGridSetMetatileIdAt(8 + col, 7 + row, frame[row * 3 + col] | METATILE_COLLISION_MASK);
    DrawWholeMapView();
    data[1]++;
}

void AnimateElevatorWindowView(u16 floors, bool8 goingUp)
{
    // One ride owns the window at a time; a call during a ride leaves the running animation as it
    // is.
    if (FuncIsActiveTask(Task_AnimateElevatorWindowView))
        return;
    u8 taskId = CreateTask(Task_AnimateElevatorWindowView, 8);
    if (taskId == TASK_NONE)
        return;
    s16 *data = gTasks[taskId].data;
    data[0] = 6;
    data[1] = 0;
    // The index is clamped here as well as in AnimateElevator, since this function can be called
    // with a floor count of its own.
    data[2] = sElevatorWindowAnimDuration[floors <= ELEVATOR_MAX_FLOORS ? floors : ELEVATOR_MAX_FLOORS];
    data[3] = goingUp;
}

// data[0] frames to the next toggle, data[1] shakes done, data[2] shakes to
// do, data[4] the vertical pan.
static void Task_ElevatorShake(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++data[0] != 3)
        return;
    data[0] = 0;
    // The pan swings between -1 and 1 pixel, one change in three frames, beginning with -1.
    data[4] = (s16)-data[4];
    SetCameraPanning(0, data[4]);
    if (++data[1] == data[2])
    {
        PlaySE(SE_DING_DONG);
        DestroyTask(taskId);
        ScriptContext_Enable();
        InstallCameraPanAheadCallback();
    }
}

u16 AnimateElevator(void)
{
    // The subtraction is ordered so the unsigned result cannot wrap. Floors 3 and 7 give 4 either
    // way round, which means 38 shakes and 15 window frames.
    u16 floors = gSpecialVar_0x8006 > gSpecialVar_0x8005 ? (u16)(gSpecialVar_0x8006 - gSpecialVar_0x8005)
                                                         : (u16)(gSpecialVar_0x8005 - gSpecialVar_0x8006);
    // Distances beyond the tables use the longest entry, so this line must stay ahead of the
    // lookup.
    if (floors > ELEVATOR_MAX_FLOORS)
        floors = ELEVATOR_MAX_FLOORS;
    bool8 goingUp = gSpecialVar_0x8006 < gSpecialVar_0x8005;
    SetCameraPanningCallback(nullptr);
    u8 taskId = CreateTask(Task_ElevatorShake, 9);
    if (taskId == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    s16 *data = gTasks[taskId].data;
    data[0] = 0;
    data[1] = 0;
    data[2] = sElevatorAnimationDuration[floors];
    data[4] = 1;
    AnimateElevatorWindowView(floors, goingUp);
    PlaySE(SE_ELEVATOR);
    return 0;
}

#define ELEVATOR_WINDOW_TILE 0x21D
#define ELEVATOR_WINDOW_PALETTE 0xD0
#define FLOOR_NAME_RIGHT_EDGE 56
#define TEXT_PRINT_AT_ONCE 0xFF

static u8 sElevatorCurrentFloorWindowId = WINDOW_NONE;

u16 DrawElevatorCurrentFloorWindow(void)
{
    // When the quest log asks for no display nothing is drawn and the window id is left alone.
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return 0;
    sElevatorCurrentFloorWindowId = (u8)AddWindow(&sElevatorCurrentFloorWindowTemplate[0]);
    if (sElevatorCurrentFloorWindowId == WINDOW_NONE)
        return 0;
    LoadStdWindowGfx(sElevatorCurrentFloorWindowId, ELEVATOR_WINDOW_TILE, ELEVATOR_WINDOW_PALETTE);
    DrawStdWindowFrame(sElevatorCurrentFloorWindowId, FALSE);
    AddTextPrinterParameterized(sElevatorCurrentFloorWindowId, FONT_NORMAL, gText_NowOn, 0, 2, TEXT_PRINT_AT_ONCE,
                                nullptr);
    // An unknown floor number may have no name; the window then shows just the heading.
    if (const u8 *name = GetElevatorFloorName(gSpecialVar_0x8005))
    {
        s32 width = GetStringWidth(FONT_NORMAL, name, 0);
        // Right-aligns the name at pixel 56: a name 20 wide starts at 36. A name of 56 or more
        // starts at 0, which also keeps the subtraction from going negative.
        u8 x = width < FLOOR_NAME_RIGHT_EDGE ? (u8)(FLOOR_NAME_RIGHT_EDGE - width) : 0;
        AddTextPrinterParameterized(sElevatorCurrentFloorWindowId, FONT_NORMAL, name, x, 16, TEXT_PRINT_AT_ONCE,
                                    nullptr);
    }
    PutWindowTilemap(sElevatorCurrentFloorWindowId);
    CopyWindowToVram(sElevatorCurrentFloorWindowId, COPYWIN_FULL);
    return 0;
}

u16 CloseElevatorCurrentFloorWindow(void)
{
    if (sElevatorCurrentFloorWindowId == WINDOW_NONE)
        return 0;
    // The frame is cleared while the window still exists, because its position is read from the
    // window.
    ClearStdWindowAndFrame(sElevatorCurrentFloorWindowId, TRUE);
    RemoveWindow(sElevatorCurrentFloorWindowId);
    // Marks the window as gone, so a second close returns at the test above.
    sElevatorCurrentFloorWindowId = WINDOW_NONE;
    return 0;
}

// --- Script list menus ---

#define LIST_MENU_CANCEL_RESULT 127
#define LIST_MENU_WINDOW_PALETTE 15
#define LIST_MENU_WINDOW_BASE 56
#define LIST_MENU_SCREEN_COLUMNS 30

struct ListMenuSetting
{
    u8 shown, items, left, top, height;
    bool8 reselect;
};

// Indexed by the list number in gSpecialVar_0x8004, so the order matters and must match the label
// table. A reselect list stays open after a choice. The zero position in the last row is replaced
// when the menu opens.
static const ListMenuSetting sListMenuSettings[LIST_MENU_COUNT] = {
    {4, 9, 1, 1, 7, TRUE},
    {7, 12, 1, 1, 12, FALSE},
    {4, 4, 1, 1, 8, FALSE},
    {4, 6, 1, 1, 8, FALSE},
    {4, 4, 1, 1, 8, TRUE},
    {7, 12, 16, 1, 12, FALSE},
    {3, 3, 0, 0, 6, FALSE},
};

// The items live here, not on the heap: at most 12 a list.
static ListMenuItem sListMenuItems[LIST_MENU_ITEMS_MAX];
PC_GAME_RECORD_NAMED(sFieldSpecialsListMenuItems, sListMenuItems);
static ListMenuTemplate sFieldSpecialsListMenuTemplate;
static u16 sListMenuLastScrollPosition;
static u16 sFieldSpecialsListMenuScrollBuffer;

// Task data: 0 shown, 1 items, 2 left, 3 top, 4 width, 5 height, 6
// reselect, 7 list, 8 scroll, 9 row, 12 window, 13 list task, 14 arrows.
enum
{
    tShown = 0,
    tItems,
    tLeft,
    tTop,
    tWidth,
    tHeight,
    tReselect,
    tList,
    tScroll,
    tRow,
    tWindow = 12,
    tListTask,
    tArrows,
};

static void Task_ListMenuHandleInput(u8 taskId);
static void Task_SuspendListMenu(u8 taskId);
static void ScriptListMenuMoveCursorFunction(s32 itemIndex, bool8 onInit, ListMenu *list);
PC_GAME_FUNC(ScriptListMenuMoveCursorFunction);

static void ScriptListMenuMoveCursorFunction(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)itemIndex;
    // The first call comes while the menu is being built and stays silent; later cursor moves make
    // the sound.
    if (!onInit)
        PlaySE(SE_SELECT);
    sListMenuLastScrollPosition = list->cursorPos;
}

static const u8 *ListLabel(u8 list, u8 item)
{
    if (list >= LIST_MENU_COUNT || item >= LIST_MENU_ITEMS_MAX)
        return nullptr;
    // The labels form one flat table with LIST_MENU_ITEMS_MAX entries for each list, so short
    // lists leave unused entries at their end. Item 3 of list 2 is entry 2 * LIST_MENU_ITEMS_MAX +
    // 3.
    return ScriptTextAt(sListMenuLabels[list * LIST_MENU_ITEMS_MAX + item]);
}

// Takes down whatever was built, testing each id because a menu may close before its parts exist.
// The caller sets gSpecialVar_Result first, since the script resumes at the end.
static void CloseListMenu(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if ((u8)data[tArrows] != TASK_NONE)
        RemoveScrollIndicatorArrowPair((u8)data[tArrows]);
    if ((u8)data[tListTask] != TASK_NONE)
        DestroyListMenuTask((u8)data[tListTask], nullptr, nullptr);
    // Cleared after the list task is destroyed, as that task reads the items.
    memset(sListMenuItems, 0, sizeof(sListMenuItems));
    if ((u8)data[tWindow] != WINDOW_NONE)
    {
        ClearStdWindowAndFrame((u8)data[tWindow], TRUE);
        RemoveWindow((u8)data[tWindow]);
    }
    DestroyTask(taskId);
    ScriptContext_Enable();
}

static void Task_CreateScriptListMenu(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 count = (u8)data[tItems];
    // The ids get their "none" values before any early exit. A 0 would pass for a real id and make
    // CloseListMenu remove something that belongs to others.
    data[tWindow] = WINDOW_NONE;
    data[tListTask] = TASK_NONE;
    data[tArrows] = TASK_NONE;
    LockPlayerFieldControls();
    if (count == 0 || count > LIST_MENU_ITEMS_MAX)
    {
        // Nothing to choose from: answered as a cancel.
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
        CloseListMenu(taskId);
        return;
    }
    s32 widest = 0;
    for (u8 i = 0; i < count; i++)
    {
        const u8 *label = ListLabel((u8)data[tList], i);
        sListMenuItems[i].label = label != nullptr ? PcAddrOf(label) : 0;
        sListMenuItems[i].index = i;
        if (label != nullptr)
        {
            s32 w = GetStringWidth(FONT_NORMAL, label, 0);
            if (w > widest)
                widest = w;
        }
    }
    // Turns the widest label from pixels into tiles with some room to spare: 40 pixels give 49 / 8
    // + 1 = 7 tiles.
    s16 width = (s16)((widest + 9) / 8 + 1);
    if (width > LIST_MENU_SCREEN_COLUMNS - 2)
        width = LIST_MENU_SCREEN_COLUMNS - 2;
    // Shifts the menu left until the last screen column is free for the frame. List 5 starts at
    // column 16; with a width of 14 it moves to 15.
    if (data[tLeft] + width > LIST_MENU_SCREEN_COLUMNS - 1)
        data[tLeft] = (s16)(LIST_MENU_SCREEN_COLUMNS - 1 - width);
    data[tWidth] = width;
    WindowTemplate window = {0, (u8)data[tLeft], (u8)data[tTop], (u8)width, (u8)data[tHeight],
                             LIST_MENU_WINDOW_PALETTE, LIST_MENU_WINDOW_BASE};
    u16 windowId = AddWindow(&window);
    data[tWindow] = (s16)windowId;
    if (windowId != WINDOW_NONE)
        DrawStdWindowFrame((u8)windowId, FALSE);

    ListMenuTemplate &t = sFieldSpecialsListMenuTemplate;
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&ScriptListMenuMoveCursorFunction));
    t.totalItems = count;
    // A shown count of 0, or one at or above the number of items, means the whole list is visible.
    t.maxShowed = (u16)(data[tShown] != 0 && data[tShown] < count ? data[tShown] : count);
    t.windowId = (u8)windowId;
    t.item_X = 8;
    t.upText_Y = 1;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.fontId = FONT_NORMAL;

    u16 scroll = (u16)data[tScroll];
    u16 row = (u16)data[tRow];
    // Keeps the last page full: with 12 items and 7 shown, a scroll above 5 becomes 5. The row is
    // then held within the visible lines.
    if (scroll + t.maxShowed > count)
        scroll = (u16)(count - t.maxShowed);
    if (row >= t.maxShowed)
        row = (u16)(t.maxShowed - 1);
    data[tListTask] = ListMenuInit(&t, scroll, row);
    // Arrows are added just for lists that do not fit, centred on the window. For 12 items with 7
    // shown the scroll range is 5.
    if (t.maxShowed < count)
    {
        sFieldSpecialsListMenuScrollBuffer = scroll;
        data[tArrows] = AddScrollIndicatorArrowPairParameterized(
            SCROLL_ARROW_UP, data[tLeft] * 8 + width * 4, data[tTop] * 8, (data[tTop] + data[tHeight]) * 8,
            count - t.maxShowed, 2000, 100, &sFieldSpecialsListMenuScrollBuffer);
    }
    CopyWindowToVram((u8)windowId, COPYWIN_FULL);
    gTasks[taskId].func = Task_ListMenuHandleInput;
}

static void Task_ListMenuHandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s32 input = ListMenu_ProcessInput((u8)data[tListTask]);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    if (input == LIST_CANCEL)
    {
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
        CloseListMenu(taskId);
        return;
    }
    gSpecialVar_Result = (u16)input;
    // In a reselect list the last item closes the menu like an ordinary choice. List 0 has nine
    // items: 0 to 7 suspend it and 8 closes it.
    if (data[tReselect] && input != data[tItems] - 1)
    {
        gTasks[taskId].func = Task_SuspendListMenu;
        ScriptContext_Enable();
        return;
    }
    CloseListMenu(taskId);
}

// Does nothing on purpose: the window and the task data stay alive while the script handles the
// choice, and ReturnToListMenu finds the task by this function.
static void Task_SuspendListMenu(u8 taskId)
{
    (void)taskId;
}

u16 FieldSpecial_ListMenu(void)
{
    u16 list = gSpecialVar_0x8004;
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return 0;
    ListMenuSetting setting{};
    if (list < LIST_MENU_COUNT)
    {
        setting = sListMenuSettings[list];
        // List 6 takes its position from separate data in place of the table's zeros.
        if (list == 6)
        {
            setting.left = sListMenu6Position[0];
            setting.top = sListMenu6Position[1];
        }
    }
    else
    {
        // The test list and unknown numbers start the task with every
        // setting 0: it shows no menu, answers a cancel and resumes the
        // script waiting on it.
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
    }
    u8 taskId = CreateTask(Task_CreateScriptListMenu, 8);
    if (taskId == TASK_NONE)
    {
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
        return 0;
    }
    s16 *data = gTasks[taskId].data;
    data[tShown] = setting.shown;
    data[tItems] = setting.items;
    data[tLeft] = setting.left;
    data[tTop] = setting.top;
    data[tHeight] = setting.height;
    data[tReselect] = setting.reselect;
    data[tList] = (s16)list;
    // List 1 opens on the floor chosen by InitElevatorFloorSelectMenuPos; the others open at the
    // top.
    data[tScroll] = list == 1 ? (s16)sElevatorScroll : 0;
    data[tRow] = list == 1 ? (s16)sElevatorCursorPos : 0;
    return 0;
}

u16 ReturnToListMenu(void)
{
    u8 taskId = FindTaskIdByFunc(Task_SuspendListMenu);
    // With no suspended menu there is no input to wait for, so the script goes straight on.
    if (taskId == TASK_NONE)
        ScriptContext_Enable();
    else
        gTasks[taskId].func = Task_ListMenuHandleInput;
    return 0;
}

// --- Story helpers ---

#define TRASH_CANS 15
#define TRASH_CAN_COLUMNS 5

// Cans 1-15, three rows of five.
u16 SetPortvaleTrashCans(void)
{
    // Picks the first can, then a second that touches it in the same row or column. Can 7 is
    // column 1, row 1, so its candidates are 6, 8, 2 and 12.
    u16 first = (u16)(Random() % TRASH_CANS + 1);
    u16 column = (u16)((first - 1) % TRASH_CAN_COLUMNS);
    u16 row = (u16)((first - 1) / TRASH_CAN_COLUMNS);
    u16 neighbours[4];
    u8 n = 0;
    // The edge tests stop a pick from leaving the grid or jumping rows: can 5 does not pair with
    // can 6. Corners have two neighbours, other edge cans three and inner cans four.
    if (column > 0)
        neighbours[n++] = (u16)(first - 1);
    if (column < TRASH_CAN_COLUMNS - 1)
        neighbours[n++] = (u16)(first + 1);
    if (row > 0)
        neighbours[n++] = (u16)(first - TRASH_CAN_COLUMNS);
    if (row < 2)
        neighbours[n++] = (u16)(first + TRASH_CAN_COLUMNS);
    u16 pick;
    // Each branch draws over exactly the neighbours found, so none of the unset array entries can
    // be picked.
    if (n == 2)
        pick = (u16)(Random() & 1);
    else if (n == 3)
        pick = (u16)(Random() % 3);
    else
        pick = (u16)(Random() & 3);
    u16 second = neighbours[pick];
    if (second >= 16)
        second = first % TRASH_CAN_COLUMNS == 0 ? (u16)(first - 1) : (u16)(first + 1);
    gSpecialVar_0x8004 = first;
    gSpecialVar_0x8005 = second;
    return 0;
}

#define CHAMPION_ROOM_GROUP 1
#define CHAMPION_ROOM_NUM 79
// Background palette 7, colours 112 to 127. BlendPalettes names the same palette as bit 7 further
// down.
#define LEAGUE_LIGHTING_PALETTE (7 * 16)

// data[0] the step, data[1] the timer, data[2] the step count, data[3] the
// champion's room.
static void LoadLeagueLightingPalette(bool8 champion, u16 step)
{
    const u16 *set = champion ? sChampionRoomLightingPalettes : sEliteFourLightingPalettes;
    LoadPalette(set + step * 16, LEAGUE_LIGHTING_PALETTE, 16 * sizeof(u16));
    // The tint comes after the load, because freshly loaded colours do not have it.
    ApplyGlobalTintToPaletteEntries(LEAGUE_LIGHTING_PALETTE, 16);
}

static void Task_RunCritterLeagueLightingEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // These conditions hold the timer where it is, so the cycle later continues from the same
    // step.
    if (gPaletteFade.active || !FlagGet(FLAG_LEAGUE_LIGHTING_RUNS) || FlagGet(FLAG_LEAGUE_LIGHTING_PAUSE) ||
        gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return;
    if (--data[1] > 0)
        return;
    // Moves to the next step and wraps from the last to 0. That step's own timer is loaded below,
    // so steps can last for different times.
    data[0] = (s16)((data[0] + 1) % data[2]);
    LoadLeagueLightingPalette(data[3], (u16)data[0]);
    const u8 *timers = data[3] ? sChampionRoomLightingTimers : sEliteFourLightingTimers;
    data[1] = timers[data[0]];
}

static void Task_CancelCritterLeagueLightingEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Waits without changing anything until the finish flag is set, then leaves the last step's
    // colours in place.
    if (!FlagGet(FLAG_LEAGUE_LIGHTING_FINISH))
        return;
    LoadLeagueLightingPalette(data[3], (u16)(data[2] - 1));
    // Colours loaded during a fade would stand out at full strength, so the palette is blended all
    // the way to black, 16 being full cover.
    if (gPaletteFade.active)
        BlendPalettes(1 << 7, 16, RGB_BLACK);
    DestroyTask(taskId);
}

u16 DoCritterLeagueLightingEffect(void)
{
    bool8 champion = PlayerIsOnMap(CHAMPION_ROOM_GROUP, CHAMPION_ROOM_NUM);
    // The flag is read once, at the start, so it must be set before the call to get the cancelling
    // task; setting it later does not turn a running cycle into one.
    u8 taskId = CreateTask(FlagGet(FLAG_LEAGUE_LIGHTING_CANCEL) ? Task_CancelCritterLeagueLightingEffect
                                                                : Task_RunCritterLeagueLightingEffect,
                           8);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    data[0] = 0;
    data[2] = champion ? CHAMPION_LIGHTING_STEPS : ELITE_FOUR_LIGHTING_STEPS;
    data[3] = champion;
    if (!FlagGet(FLAG_LEAGUE_LIGHTING_CANCEL))
    {
        LoadLeagueLightingPalette(champion, 0);
        // The first step has its own starting time here; the timer tables apply from the next step
        // on.
        data[1] = champion ? 20 : 40;
    }
    return 0;
}

void StopCritterLeagueLightingEffectTask(void)
{
    // Finds the cycling task by its function, so a cancelling task is left to end by its flag.
    u8 taskId = FindTaskIdByFunc(Task_RunCritterLeagueLightingEffect);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
}

#define SE_BANG 20
#define METATILE_COBBLEDEN_DOOR_OPEN 856

bool8 CutMoveGloamdellCheck(void)
{
    // Holds on one cell and facing of one map, and stops holding once the door is open.
    return !FlagGet(FLAG_COBBLEDEN_DOOR_OPEN) && PlayerIsOnMap(3, 61) && gSaveBlock1Ptr->pos.x == 24 &&
           gSaveBlock1Ptr->pos.y == 25 && GetPlayerFacingDirection() == DIR_NORTH;
}

void CutMoveOpenCobbledenDoor(void)
{
    // These are grid coordinates: the check's cell 24, 25 is 31, 32 on the grid, so this is the
    // cell directly north of the player. The metatile is written without the collision bits, so
    // the way is clear.
    MapGridSetMetatileIdAt(31, 31, METATILE_COBBLEDEN_DOOR_OPEN);
    DrawWholeMapView();
    PlaySE(SE_BANG);
    FlagSet(FLAG_COBBLEDEN_DOOR_OPEN);
    UnlockPlayerFieldControls();
}

// A saved puzzle step above the last counts as step 0.
static u16 QuadrixStep(void)
{
    u16 step = VarGet(VAR_QUADRIX_STEP);
    return step < QUADRIX_STEPS_COUNT ? step : 0;
}

static void Task_DoQuadrixTriangleInteraction(u8 taskId)
{
    // Each touch is judged in a single run, so the task removes itself first.
    DestroyTask(taskId);
    if (FlagGet(FLAG_QUADRIX_SOLVED))
    {
        gSpecialVar_Result = 3;
        ScriptContext_Enable();
        return;
    }
    u16 step = QuadrixStep();
    u16 taken = VarGet(VAR_MARROWCAY_ROCK_STEP_COUNTER);
    // Reset after the count was copied, so both a success and a failure start the next stretch
    // from 0.
    VarSet(VAR_MARROWCAY_ROCK_STEP_COUNTER, 0);
    // Taking exactly the cap still passes; one step more sends the puzzle back to 0. Step 0 has no
    // limit. gSpecialVar_Result is 0 for a reset, 1 for progress, 2 for solved and 3 if it was
    // solved before.
    if (step != 0 && taken > sQuadrixStepCaps[step])
    {
        VarSet(VAR_QUADRIX_STEP, 0);
        gSpecialVar_Result = 0;
    }
    else if (step == QUADRIX_STEPS_COUNT - 1)
    {
        FlagSet(FLAG_QUADRIX_SOLVED);
        gSpecialVar_Result = 2;
        ScriptContext_Enable();
    }
    else
    {
        VarSet(VAR_QUADRIX_STEP, (u16)(step + 1));
        gSpecialVar_Result = 1;
    }
}

u16 DoQuadrixTriangleInteraction(void)
{
    CreateTask(Task_DoQuadrixTriangleInteraction, 8);
    return 0;
}

#define QUADRIX_SPRITE_SLOT 10
// Object palettes follow the 256 background colours, so slot 10 starts at colour 256 + 160 = 416.
#define QUADRIX_SPRITE_PALETTE (16 * 16 + QUADRIX_SPRITE_SLOT * 16)
#define SE_M_TELEPORT 253
#define SE_M_CONFUSE_RAY 189
#define LOCALID_QUADRIX 1

static void LoadQuadrixPalette(u16 step)
{
    LoadPalette(sQuadrixObjectPals + step * QUADRIX_PAL_COLORS, QUADRIX_SPRITE_PALETTE, QUADRIX_PAL_COLORS * sizeof(u16));
    ApplyGlobalFieldPaletteTint(QUADRIX_SPRITE_SLOT);
}

static void Task_WaitQuadrixObjectEffect(u8 taskId)
{
    // The script stays paused until the move effect has left the active list.
    if (FieldEffectActiveListContains(FLDEFF_MOVE_QUADRIX_OBJECT))
        return;
    DestroyTask(taskId);
    ScriptContext_Enable();
}

void MoveQuadrixObject(u16 step)
{
    // An unknown step is treated as the start, which keeps the coordinate and palette lookups
    // inside their tables.
    if (step >= QUADRIX_STEPS_COUNT)
        step = 0;
    LoadQuadrixPalette(step);
    PlaySE(step == 0 ? SE_M_CONFUSE_RAY : SE_M_TELEPORT);
    s16 x = sQuadrixCoords[step].x;
    s16 y = sQuadrixCoords[step].y;
    // The arguments go in before FieldEffectStart, because the effect reads them from this shared
    // array.
    gFieldEffectArguments[0] = 1;
    gFieldEffectArguments[1] = 56;
    gFieldEffectArguments[2] = 2;
    gFieldEffectArguments[3] = (u32)(s32)(step == 0 ? 15 : x);
    gFieldEffectArguments[4] = (u32)(s32)(step == 0 ? 12 : y);
    gFieldEffectArguments[5] = step == 0 ? 60 : 5;
    FieldEffectStart(FLDEFF_MOVE_QUADRIX_OBJECT);
    CreateTask(Task_WaitQuadrixObjectEffect, 8);
    // The template is moved along with the object, so it appears at the new place when the map's
    // objects are spawned again.
    SetObjEventTemplateCoords(LOCALID_QUADRIX, x, y);
}

u16 SetQuadrixTrianglePalette(void)
{
    LoadQuadrixPalette(QuadrixStep());
    return 0;
}

u16 BrailleCursorToggle(void)
{
    // Kept between calls, since showing and hiding the cursor are separate calls from the script.
    static u8 sBrailleCursorSpriteId = SPRITE_NONE;
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return 0;
    if (gSpecialVar_0x8006 != 0)
    {
        // Hiding a cursor that is not shown does nothing, thanks to the reset below.
        if (sBrailleCursorSpriteId != SPRITE_NONE)
            DestroyTextCursorSprite(sBrailleCursorSpriteId);
        sBrailleCursorSpriteId = SPRITE_NONE;
    }
    else
    {
        sBrailleCursorSpriteId = CreateTextCursorSprite(0, (u16)(gSpecialVar_0x8004 + 27), gSpecialVar_0x8005, 0, 0);
    }
    return 0;
}

#define SE_M_WING_ATTACK 150

// data[0] sounds left, data[1] the period, data[2] frames to the next.
static void Task_LoopWingFlapSound(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (--data[2] > 0)
        return;
    PlaySE(SE_M_WING_ATTACK);
    data[2] = data[1];
    if (--data[0] <= 0)
        DestroyTask(taskId);
}

u16 LoopWingFlapSound(void)
{
    // The first sound plays at once and the task plays the rest. A count of 3 with period 20 gives
    // sounds at frames 0, 20 and 40; counts of 0 and 1 need no task.
    if (gSpecialVar_0x8004 == 0)
        return 0;
    PlaySE(SE_M_WING_ATTACK);
    if (gSpecialVar_0x8004 == 1)
        return 0;
    u8 taskId = CreateTask(Task_LoopWingFlapSound, 8);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    data[0] = (s16)(gSpecialVar_0x8004 - 1);
    // A period of 0 becomes 1, one sound for each run of the task.
    data[1] = gSpecialVar_0x8005 != 0 ? (s16)gSpecialVar_0x8005 : 1;
    data[2] = data[1];
    return 0;
}

u16 DoPicboxCancel(void)
{
    // Holds just the end marker, so the printer call adds no characters to window 0 before the
    // picture box is closed.
    static const u8 kEmptyText[] = {EOS};
    AddTextPrinterParameterized(0, FONT_NORMAL, kEmptyText, 0, 1, 0, nullptr);
    PicboxCancel();
    return 0;
}
