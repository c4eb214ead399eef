// The field start menu: the entry set for where the player is, its drawing
// one step a frame, its input, and the actions that open other screens, the
// save dialog, the safari retire question or close it.
#include "frontend/start_menu.h"

#include "battle/safari_zone.h"
#include "constants/songs.h"
#include "critter/critterdex.h"
#include "critter/critterdex_screen.h"
#include "field/field_weather.h"
#include "field/script_movement.h"
#include "frontend/options_menu.h"
#include "frontend/save_dialog.h"
#include "frontend/trainer_card.h"
#include "gfx/font.h"
#include "gfx/field_message_box.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item_menu.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// Runs as one task that first draws the menu in small steps and then handles its input. Drawing
// fills sStartMenuOrder with entry ids; the cursor is a row in that list, and the id found there
// indexes both the action table and the description table. Input goes through sStartMenuCallback,
// which the task calls on each run: a press of A replaces it with the chosen entry's action, and a
// callback that returns TRUE ends the task. Draw state, list and cursor are file statics, so a
// single menu can exist at a time, and ResetStartMenuDrawState has to come before a new drawing.
PC_ASSET_DATA(u8, gText_MenuCritterdex, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuCritter, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuBag, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuPlayer, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuSave, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuOption, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuExit, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuRetire, START_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Critterdex, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Critter, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Bag, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Player, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Save, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Option, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Exit, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gStartMenuDesc_Retire, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(u8, gText_MenuSafariStats, START_MENU_DESC_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sSafariZoneStatsWindowTemplate, 1);

#define SE_SELECT 5
#define TEXT_SPEED_INSTANT 0xFF
#define FADE_TO_BLACK 1

// --- Module state ---

static StartMenuCallback sStartMenuCallback;
// A row in sStartMenuOrder, not an entry id. It keeps its value when the menu closes, so the next
// drawing starts from the same row.
static u8 sStartMenuCursorPos;
static u8 sNumStartMenuItems;
// Maps a row to an entry id; only the first sNumStartMenuItems slots are valid. In the safari set
// row 0 holds STARTMENU_RETIRE, so row and id differ.
static u8 sStartMenuOrder[MAX_STARTMENU_ITEMS];
// Word 0 is the step of DoDrawStartMenu, word 1 the next row for PrintStartMenuItems to print.
static s8 sDrawStartMenuState[2];
// Holds a valid id only between DrawSafariZoneStatsWindow and DestroySafariZoneStatsWindow.
static u8 sSafariZoneStatsWindowId;

static bool8 StartMenuCritterdexCallback(void);
static bool8 StartMenuCritterCallback(void);
static bool8 StartMenuBagCallback(void);
static bool8 StartMenuPlayerCallback(void);
static bool8 StartMenuSaveCallback(void);
static bool8 StartMenuOptionCallback(void);
static bool8 StartMenuExitCallback(void);
static bool8 StartMenuSafariZoneRetireCallback(void);
static bool8 StartMenuLinkPlayerCallback(void);

// The function is called again on each task run until it returns TRUE, which ends the menu task;
// FALSE means it is still waiting or has handed over to another callback.
struct StartMenuAction
{
    const u8 *text;
    StartMenuCallback func;
};

// Indexed by entry id, so the rows must stay in the order of the STARTMENU constants and in step
// with sStartMenuDescPointers. The player text appears twice because the link entry has its own
// action.
static const StartMenuAction sStartMenuActionTable[MAX_STARTMENU_ITEMS] = {
    {gText_MenuCritterdex, StartMenuCritterdexCallback},
    {gText_MenuCritter, StartMenuCritterCallback},
    {gText_MenuBag, StartMenuBagCallback},
    {gText_MenuPlayer, StartMenuPlayerCallback},
    {gText_MenuSave, StartMenuSaveCallback},
    {gText_MenuOption, StartMenuOptionCallback},
    {gText_MenuExit, StartMenuExitCallback},
    {gText_MenuRetire, StartMenuSafariZoneRetireCallback},
    {gText_MenuPlayer, StartMenuLinkPlayerCallback},
};

static const u8 *const sStartMenuDescPointers[MAX_STARTMENU_ITEMS] = {
    gStartMenuDesc_Critterdex,
    gStartMenuDesc_Critter,
    gStartMenuDesc_Bag,
    gStartMenuDesc_Player,
    gStartMenuDesc_Save,
    gStartMenuDesc_Option,
    gStartMenuDesc_Exit,
    gStartMenuDesc_Retire,
    gStartMenuDesc_Player,
};

void SetStartMenuCallback(StartMenuCallback callback)
{
    sStartMenuCallback = callback;
}

u8 GetStartMenuItemCount(void)
{
    return sNumStartMenuItems;
}

const u8 *GetStartMenuOrder(void)
{
    return sStartMenuOrder;
}

u8 GetStartMenuCursorPos(void)
{
    return sStartMenuCursorPos;
}

void SetStartMenuCursorPos(u8 pos)
{
    sStartMenuCursorPos = pos;
}

// --- Entry sets ---

void AppendToList(u8 *list, u8 *cursor, u8 newEntry)
{
    // There is no capacity check here; a caller has to make sure that the list has room, as
    // AppendToStartMenuItems does.
    list[*cursor] = newEntry;
    (*cursor)++;
}

static void AppendToStartMenuItems(u8 newEntry)
{
    // An entry beyond the capacity is dropped without notice, which keeps the write inside
    // sStartMenuOrder.
    if (sNumStartMenuItems < MAX_STARTMENU_ITEMS)
        AppendToList(sStartMenuOrder, &sNumStartMenuItems, newEntry);
}

static void SetUpStartMenu_Link(void)
{
    // STARTMENU_PLAYER2 stands in for STARTMENU_PLAYER here, so the trainer card opens through
    // ShowTrainerCardInLink. This set has no save entry.
    AppendToStartMenuItems(STARTMENU_CRITTER);
    AppendToStartMenuItems(STARTMENU_BAG);
    AppendToStartMenuItems(STARTMENU_PLAYER2);
    AppendToStartMenuItems(STARTMENU_OPTION);
    AppendToStartMenuItems(STARTMENU_EXIT);
}

static void SetUpStartMenu_UnionRoom(void)
{
    AppendToStartMenuItems(STARTMENU_CRITTER);
    AppendToStartMenuItems(STARTMENU_BAG);
    AppendToStartMenuItems(STARTMENU_PLAYER);
    AppendToStartMenuItems(STARTMENU_OPTION);
    AppendToStartMenuItems(STARTMENU_EXIT);
}

static void SetUpStartMenu_SafariZone(void)
{
    AppendToStartMenuItems(STARTMENU_RETIRE);
    AppendToStartMenuItems(STARTMENU_CRITTERDEX);
    AppendToStartMenuItems(STARTMENU_CRITTER);
    AppendToStartMenuItems(STARTMENU_BAG);
    AppendToStartMenuItems(STARTMENU_PLAYER);
    AppendToStartMenuItems(STARTMENU_OPTION);
    AppendToStartMenuItems(STARTMENU_EXIT);
}

static void SetUpStartMenu_NormalField(void)
{
    // The first two entries depend on story flags, so the list has five rows with neither flag set
    // and seven with both. Row numbers shift with them: the bag is row 0 in the first case and row
    // 2 in the second.
    if (FlagGet(FLAG_SYS_CRITTERDEX_GET) == TRUE)
        AppendToStartMenuItems(STARTMENU_CRITTERDEX);
    if (FlagGet(FLAG_SYS_CRITTER_GET) == TRUE)
        AppendToStartMenuItems(STARTMENU_CRITTER);
    AppendToStartMenuItems(STARTMENU_BAG);
    AppendToStartMenuItems(STARTMENU_PLAYER);
    AppendToStartMenuItems(STARTMENU_SAVE);
    AppendToStartMenuItems(STARTMENU_OPTION);
    AppendToStartMenuItems(STARTMENU_EXIT);
}

static void SetUpStartMenu(void)
{
    // The append helpers continue from this count, so without the reset a second opening would add
    // to the old list.
    sNumStartMenuItems = 0;
    // The order decides when several states hold at once: a link wins over the union room, and
    // that wins over the safari zone.
    if (IsUpdateLinkStateCBActive() == TRUE)
        SetUpStartMenu_Link();
    else if (InUnionRoom() == TRUE)
        SetUpStartMenu_UnionRoom();
    else if (GetSafariZoneFlag() == TRUE)
        SetUpStartMenu_SafariZone();
    else
        SetUpStartMenu_NormalField();
}

void SetHasCritterdexAndCritter(void)
{
    FlagSet(FLAG_SYS_CRITTERDEX_GET);
    FlagSet(FLAG_SYS_CRITTER_GET);
}

// --- Drawing ---

// The help window shows descriptions only outside links and the union room
// and in the help button mode.
static bool8 StartMenuShowsHelp(void)
{
    return !MenuHelpers_IsLinkActive() && InUnionRoom() != TRUE &&
           gSaveBlock2Ptr->optionsButtonMode == OPTIONS_BUTTON_MODE_HELP;
}

static void DrawSafariZoneStatsWindow(void)
{
    sSafariZoneStatsWindowId = AddWindow(&sSafariZoneStatsWindowTemplate[0]);
    PutWindowTilemap(sSafariZoneStatsWindowId);
    DrawStdWindowFrame(sSafariZoneStatsWindowId, FALSE);
    // The three string variables must be filled before StringExpandPlaceholders, which builds the
    // text from them. Fixed widths keep the columns in place: 42 steps prints with one leading
    // space in a field of three.
    ConvertIntToDecimalStringN(gStringVar1, gSafariZoneStepCounter, STR_CONV_MODE_RIGHT_ALIGN, 3);
    ConvertIntToDecimalStringN(gStringVar2, SAFARI_ZONE_STEP_LIMIT, STR_CONV_MODE_RIGHT_ALIGN, 3);
    ConvertIntToDecimalStringN(gStringVar3, gNumSafariBalls, STR_CONV_MODE_RIGHT_ALIGN, 2);
    StringExpandPlaceholders(gStringVar4, gText_MenuSafariStats);
    AddTextPrinterParameterized(sSafariZoneStatsWindowId, FONT_NORMAL, gStringVar4, 4, 3, TEXT_SPEED_INSTANT, nullptr);
    CopyWindowToVram(sSafariZoneStatsWindowId, COPYWIN_GFX);
}

void DestroySafariZoneStatsWindow(void)
{
    // Uses the same flag as the drawing step, so calling it outside the safari zone does nothing.
    // It has to run while the flag is still as it was when the menu was drawn, or the window would
    // be left behind.
    if (GetSafariZoneFlag())
    {
        ClearStdWindowAndFrameToTransparent(sSafariZoneStatsWindowId, FALSE);
        CopyWindowToVram(sSafariZoneStatsWindowId, COPYWIN_GFX);
        RemoveWindow(sSafariZoneStatsWindowId);
    }
}

// Prints up to `count` entries from the next one; TRUE once all are printed.
static bool8 PrintStartMenuItems(s8 *next, u8 count)
{
    // The position lives with the caller, so printing resumes where the last call stopped. Seven
    // entries with a count of 2 take four calls, leaving *next at 2, 4, 6 and 7, and the fourth
    // returns TRUE.
    for (u8 n = 0; n < count && *next < sNumStartMenuItems; n++, (*next)++)
    {
        u8 row = (u8)*next;
        u8 id = sStartMenuOrder[row];
        const u8 *text = sStartMenuActionTable[id].text;
        if (id == STARTMENU_PLAYER || id == STARTMENU_PLAYER2)
        {
            // Rows are 15 pixels apart, the same height that Menu_InitCursor gets in
            // DoDrawStartMenu; change both together or the cursor drifts off the text.
            Menu_PrintFormatIntlPlayerName(GetStartMenuWindowId(), text, 8, row * 15);
        }
        else
        {
            StringExpandPlaceholders(gStringVar4, text);
            AddTextPrinterParameterized(GetStartMenuWindowId(), FONT_NORMAL, gStringVar4, 8, row * 15,
                                        TEXT_SPEED_INSTANT, nullptr);
        }
    }
    return *next >= sNumStartMenuItems;
}

void ResetStartMenuDrawState(void)
{
    sDrawStartMenuState[0] = 0;
    sDrawStartMenuState[1] = 0;
}

bool8 DoDrawStartMenu(void)
{
    // Each call does one step and returns FALSE until the last. The list must be built before the
    // window, whose size depends on the count, and the window must exist before printing. A
    // seven-entry menu takes nine calls: four for steps 0 to 3, four for printing and one for the
    // cursor.
    switch (sDrawStartMenuState[0])
    {
    case 0:
        sDrawStartMenuState[0]++;
        break;
    case 1:
        SetUpStartMenu();
        sDrawStartMenuState[0]++;
        break;
    case 2:
        LoadStdWindowFrameGfx();
        DrawStdWindowFrame(CreateStartMenuWindow(sNumStartMenuItems), FALSE);
        sDrawStartMenuState[0]++;
        break;
    case 3:
        if (GetSafariZoneFlag())
            DrawSafariZoneStatsWindow();
        sDrawStartMenuState[0]++;
        break;
    case 4:
        if (PrintStartMenuItems(&sDrawStartMenuState[1], 2) == TRUE)
            sDrawStartMenuState[0]++;
        break;
    case 5:
        // The remembered row goes in, and the row that Menu_InitCursor settles on is kept, since
        // the list may differ from the last time. This must come before the description lookup,
        // which uses the new row.
        sStartMenuCursorPos = Menu_InitCursor(GetStartMenuWindowId(), FONT_NORMAL, 0, 0, 15, sNumStartMenuItems,
                                              sStartMenuCursorPos);
        if (StartMenuShowsHelp())
            DrawHelpMessageWindowWithText(sStartMenuDescPointers[sStartMenuOrder[sStartMenuCursorPos]]);
        CopyWindowToVram(GetStartMenuWindowId(), COPYWIN_MAP);
        return TRUE;
    }
    return FALSE;
}

void DrawStartMenuInOneGo(void)
{
    ResetStartMenuDrawState();
    while (!DoDrawStartMenu())
        ;
}

// --- Opening ---

void task50_startmenu(u8 taskId)
{
    // The task stays in drawing until the last step is done, then becomes the input handler under
    // the same task id.
    if (DoDrawStartMenu() == TRUE)
        SwitchTaskToFollowupFunc(taskId);
}

void OpenStartMenuWithFollowupFunc(TaskFunc followupFunc)
{
    ResetStartMenuDrawState();
    u8 taskId = CreateTask(task50_startmenu, START_MENU_TASK_PRIORITY);
    SetTaskFuncWithFollowupFunc(taskId, task50_startmenu, followupFunc);
}

void ShowStartMenu(void)
{
    // During a link the objects are not frozen and the player is not stopped; the field controls
    // are locked in both cases.
    if (!IsUpdateLinkStateCBActive())
    {
        FreezeObjectEvents();
        HandleEnforcedLookDirectionOnPlayerStopMoving();
        StopPlayerAvatar();
    }
    OpenStartMenuWithFollowupFunc(Task_StartMenuHandleInput);
    LockPlayerFieldControls();
}

// Draws the menu again once the field is back, one step a call.
static bool8 FieldCB2_DrawStartMenu(void)
{
    if (!DoDrawStartMenu())
        return FALSE;
    // The fade-in starts only after the last drawing step, so a half-drawn menu is never faded
    // into view.
    FadeTransition_FadeInOnReturnToStartMenu();
    return TRUE;
}

void SetUpReturnToStartMenu(void)
{
    // The last drawing left the state at its final step; without the reset the menu would not be
    // rebuilt after the return.
    ResetStartMenuDrawState();
    gFieldCallback2 = FieldCB2_DrawStartMenu;
}

void Task_StartMenuHandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        if (InUnionRoom() == TRUE)
            SetUsingUnionRoomStartMenu();
        // The handler is installed on the first run and called from the next one, so the run that
        // sets it up reads no keys.
        sStartMenuCallback = StartCB_HandleInput;
        data[0]++;
        break;
    case 1:
        // The callback may replace sStartMenuCallback and return FALSE; the replacement then gets
        // its first call on the next run.
        if (sStartMenuCallback() == TRUE)
            DestroyTask(taskId);
        break;
    }
}

// --- Input ---

// TRUE when A on the creature index must do nothing: no creature seen yet.
static bool8 StartMenuCritterdexSanityCheck(void)
{
    // FALSE makes the caller ignore the press. The row is matched by its function, not by number,
    // because the position of the entry depends on the set.
    if (sStartMenuActionTable[sStartMenuOrder[sStartMenuCursorPos]].func == StartMenuCritterdexCallback &&
        GetNationalCritterdexCount(FLAG_GET_SEEN) == 0)
        return FALSE;
    return TRUE;
}

static void StartMenu_FadeScreenIfLeavingOverworld(void)
{
    // Compares the callback just chosen, so it must be called after the assignment in
    // StartCB_HandleInput. The three actions named here stay on the field; the others wait on
    // gPaletteFade, and a new action that stays on the field has to be added to this test.
    if (sStartMenuCallback != StartMenuSaveCallback && sStartMenuCallback != StartMenuExitCallback &&
        sStartMenuCallback != StartMenuSafariZoneRetireCallback)
    {
        StopCritterLeagueLightingEffectTask();
        FadeScreen(FADE_TO_BLACK, 0);
    }
}

static void StartMenuMoveCursor(s8 delta)
{
    PlaySE(SE_SELECT);
    sStartMenuCursorPos = Menu_MoveCursor(delta);
    if (StartMenuShowsHelp())
        PrintTextOnHelpMessageWindow(sStartMenuDescPointers[sStartMenuOrder[sStartMenuCursorPos]], 2);
}

bool8 StartCB_HandleInput(void)
{
    // Movement is handled before A, so when both arrive in one frame the press applies to the row
    // just moved to.
    if (gMain.newKeys & DPAD_UP)
        StartMenuMoveCursor(-1);
    if (gMain.newKeys & DPAD_DOWN)
        StartMenuMoveCursor(1);
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        if (!StartMenuCritterdexSanityCheck())
            return FALSE;
        sStartMenuCallback = sStartMenuActionTable[sStartMenuOrder[sStartMenuCursorPos]].func;
        StartMenu_FadeScreenIfLeavingOverworld();
        // FALSE keeps the task alive so that the chosen action can run, starting with the next
        // call.
        return FALSE;
    }
    if (gMain.newKeys & (B_BUTTON | START_BUTTON))
    {
        DestroySafariZoneStatsWindow();
        DestroyHelpMessageWindow_();
        CloseStartMenu();
        return TRUE;
    }
    return FALSE;
}

void CloseStartMenu(void)
{
    PlaySE(SE_SELECT);
    // The window has to be cleared while its id is still valid, so this comes before
    // RemoveStartMenuWindow. The last two calls release what ShowStartMenu froze and locked.
    ClearStdWindowAndFrame(GetStartMenuWindowId(), TRUE);
    RemoveStartMenuWindow();
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
}

// --- Actions ---

// The steps every screen-leaving action takes once the fade is over.
static void StartMenuLeaveField(void)
{
    PlayRainStoppingSoundEffect();
    DestroySafariZoneStatsWindow();
    CleanupOverworldWindowsAndTilemaps();
}

static bool8 StartMenuCritterdexCallback(void)
{
    // Returns FALSE on each run until the fade started by StartMenu_FadeScreenIfLeavingOverworld
    // is over, so the windows are not torn down in view. The other screen-leaving actions wait in
    // the same way.
    if (gPaletteFade.active)
        return FALSE;
    IncrementGameStat(GAME_STAT_CHECKED_CRITTERDEX);
    StartMenuLeaveField();
    SetMainCallback2(CB2_OpenCritterdexFromStartMenu);
    return TRUE;
}

static bool8 StartMenuCritterCallback(void)
{
    if (gPaletteFade.active)
        return FALSE;
    StartMenuLeaveField();
    SetMainCallback2(CB2_PartyMenuFromStartMenu);
    return TRUE;
}

static bool8 StartMenuBagCallback(void)
{
    if (gPaletteFade.active)
        return FALSE;
    StartMenuLeaveField();
    SetMainCallback2(CB2_BagMenuFromStartMenu);
    return TRUE;
}

static bool8 StartMenuPlayerCallback(void)
{
    if (gPaletteFade.active)
        return FALSE;
    StartMenuLeaveField();
    ShowPlayerTrainerCard(CB2_ReturnToFieldWithOpenMenu);
    return TRUE;
}

static bool8 StartMenuSaveCallback(void)
{
    // Hands the task over to the save dialog's first step without closing any window here.
    sStartMenuCallback = StartCB_Save1;
    return FALSE;
}

static bool8 StartMenuOptionCallback(void)
{
    if (gPaletteFade.active)
        return FALSE;
    StartMenuLeaveField();
    SetMainCallback2(CB2_OptionsMenuFromStartMenu);
    // The options screen gets its way back through this field, whereas the trainer card receives
    // the same callback as an argument.
    gMain.savedCallback = CB2_ReturnToFieldWithOpenMenu;
    return TRUE;
}

static bool8 StartMenuExitCallback(void)
{
    DestroySafariZoneStatsWindow();
    DestroyHelpMessageWindow_();
    CloseStartMenu();
    return TRUE;
}

static bool8 StartMenuSafariZoneRetireCallback(void)
{
    DestroySafariZoneStatsWindow();
    DestroyHelpMessageWindow_();
    // The menu is closed before the question is put up, because CloseStartMenu unlocks the field
    // controls and would otherwise do so after the prompt had begun.
    CloseStartMenu();
    SafariZoneRetirePrompt();
    return TRUE;
}

static bool8 StartMenuLinkPlayerCallback(void)
{
    if (gPaletteFade.active)
        return FALSE;
    PlayRainStoppingSoundEffect();
    CleanupOverworldWindowsAndTilemaps();
    ShowTrainerCardInLink(gLocalLinkPlayerId, CB2_ReturnToFieldWithOpenMenu);
    return TRUE;
}
