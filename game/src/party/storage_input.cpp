// Storage screen input by cursor area: the box (normal, selecting a group,
// carrying a group), the party panel, the box title and the two buttons;
// the quick mode; and the selection menu with its entries by box option.
#include "party/storage_input.h"

#include "constants/characters.h"
#include "constants/songs.h"
#include "critter/critter_info.h"
#include "gfx/menu.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/font.h"
#include "gfx/window.h"
#include "item/mail_data.h"
#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "party/storage_multi_move.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(u8, gPCText_Cancel, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Store, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Withdraw, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Move, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Shift, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Place, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Summary, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Release, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Mark, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Jump, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Wallpaper, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Name, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Take, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Give, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Switch, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Bag, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Info, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Scenery1, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Scenery2, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Scenery3, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Etcetera, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Forest, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_City, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Desert, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Savanna, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Crag, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Volcano, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Snow, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Cave, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Beach, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Seafloor, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_River, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Sky, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_PolkaDot, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Crittercenter, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Machine, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gPCText_Simple, STORAGE_MENU_TEXT_CAPACITY);

// Indexed by text id, so the entries must stand in the order of the MENU_TEXT ids. An id without
// an entry would be null, and MenuTextLength would read through it. Give stands twice because two
// ids share the word, and QuickActionOfFirstEntry treats those ids differently.
static const u8 *const sMenuTexts[MENU_TEXT_COUNT] = {
    gPCText_Cancel,
    gPCText_Store,
    gPCText_Withdraw,
    gPCText_Move,
    gPCText_Shift,
    gPCText_Place,
    gPCText_Summary,
    gPCText_Release,
    gPCText_Mark,
    gPCText_Jump,
    gPCText_Wallpaper,
    gPCText_Name,
    gPCText_Take,
    gPCText_Give,
    gPCText_Give,
    gPCText_Switch,
    gPCText_Bag,
    gPCText_Info,
    gPCText_Scenery1,
    gPCText_Scenery2,
    gPCText_Scenery3,
    gPCText_Etcetera,
    gPCText_Forest,
    gPCText_City,
    gPCText_Desert,
    gPCText_Savanna,
    gPCText_Crag,
    gPCText_Volcano,
    gPCText_Snow,
    gPCText_Cave,
    gPCText_Beach,
    gPCText_Seafloor,
    gPCText_River,
    gPCText_Sky,
    gPCText_PolkaDot,
    gPCText_Crittercenter,
    gPCText_Machine,
    gPCText_Simple,
};

// --- Keys ---

#define NEW(keys) ((gMain.newKeys & (keys)) != 0)
// A mask of several keys matches when at least one of them is set, in NEW and HELD as well.
#define REPEAT(keys) ((gMain.newAndRepeatedKeys & (keys)) != 0)
#define HELD(keys) ((gMain.heldKeys & (keys)) != 0)

static bool8 InLRButtonMode(void)
{
    // The null test must come first; without a save block the answer is false and the L and R
    // tests in the handlers are skipped.
    return gSaveBlock2Ptr != nullptr && gSaveBlock2Ptr->optionsButtonMode == 1;
}

// Lets a handler move the cursor and report it in one return. Wrap and flip fields are set by the
// handler before this call.
static u8 MoveTo(u8 area, u8 position)
{
    SetCursorPosition(area, position);
    return INPUT_MOVE_CURSOR;
}

// Changes the mode but reports INPUT_NONE, so the caller of HandleInput sees no action for this
// key.
static u8 ToggleQuickMode(void)
{
    ToggleCursorMultiMoveMode();
    return INPUT_NONE;
}

// --- Selection menu ---

void InitMenu(void)
{
    // Count and width must be zeroed before entries are added, because SetMenuText appends at the
    // count and only ever widens the menu. The window id is left alone; RemoveMenu looks after it.
    gStorage->menuItemsCount = 0;
    gStorage->menuWidth = 0;
    gStorage->menuWindow.bg = 0;
    gStorage->menuWindow.paletteNum = 15;
    gStorage->menuWindow.baseBlock = STORAGE_MENU_BASE_TILE;
}

// Bytes before the terminator, within the text's capacity.
static u8 MenuTextLength(const u8 *text)
{
    // The bound is tested before the byte is read, so a text without a terminator yields the full
    // capacity instead of running on.
    u8 n = 0;
    while (n < STORAGE_MENU_TEXT_CAPACITY && text[n] != EOS)
        n++;
    return n;
}

// Appends one entry and keeps the width at the longest text so far. A full menu or an id beyond
// the table is ignored without a report. The order of the calls is the order on screen, and the
// first call also decides the quick action.
void SetMenuText(u8 textId)
{
    if (gStorage->menuItemsCount >= STORAGE_MENU_ITEMS_MAX || textId >= MENU_TEXT_COUNT)
        return;
    StorageMenu *item = &gStorage->menuItems[gStorage->menuItemsCount++];
    item->text = sMenuTexts[textId];
    item->textId = textId;
    u8 length = MenuTextLength(item->text);
    if (length > gStorage->menuWidth)
        gStorage->menuWidth = length;
}

static s8 GetMenuItemTextId(u8 i)
{
    // A row past the last entry, or an empty menu, gives -1, which is no valid text id.
    return i < gStorage->menuItemsCount ? (s8)gStorage->menuItems[i].textId : -1;
}

// The menu sits at the lower right, its right edge on column 29 and its
// bottom on row 15; one too wide for the screen starts at column 0.
void AddMenu(void)
{
    WindowTemplate *w = &gStorage->menuWindow;
    // Two columns are added to the longest text. With a longest text of 7 bytes the width is 9 and
    // the left edge 29 - 9 = 20. The cap at 29 keeps the subtraction below from going under zero.
    u32 width = gStorage->menuWidth + 2u;
    if (width > 29)
        width = 29;
    w->width = (u8)width;
    w->tilemapLeft = (u8)(29 - width);
    // Each entry takes two rows: six entries give a height of 12 and a top row of 15 - 12 = 3.
    w->height = (u8)(gStorage->menuItemsCount * 2);
    w->tilemapTop = (u8)(15 - w->height);
    u16 windowId = AddWindow(w);
    // Stored before the test, so that after a failed AddWindow the id is WINDOW_NONE and
    // RemoveMenu does nothing.
    gStorage->menuWindowId = windowId;
    if (windowId == WINDOW_NONE)
        return;
    DrawStdFrameWithCustomTileAndPalette((u8)windowId, FALSE, 11, 14);
    // Lines are 16 pixels apart from an offset of 2, so the third entry is drawn at y = 34.
    // Menu_InitCursor below gets the same 2 and 16; change them together or the cursor no longer
    // lines up with the texts.
    for (u8 i = 0; i < gStorage->menuItemsCount; i++)
        AddTextPrinterParameterized((u8)windowId, FONT_NORMAL_COPY_1, gStorage->menuItems[i].text, 8,
                                    (u8)(2 + 16 * i), 0xFF, nullptr);
    Menu_InitCursor((u8)windowId, FONT_NORMAL_COPY_1, 0, 2, 16, gStorage->menuItemsCount, 0);
    ScheduleBgCopyTilemapToVram(0);
}

// Constant, so a caller that waits on it goes on at once.
bool8 IsMenuLoading(void)
{
    return FALSE;
}

// Returns the text id of the chosen entry, not its row, so callers need not know which entries the
// menu was built with. A and B close the menu here; moving the cursor still reports
// MENU_NOTHING_CHOSEN.
s16 HandleMenuInput(void)
{
    if (NEW(A_BUTTON))
    {
        // The cursor row is read while the menu is still open, before RemoveMenu takes the window
        // away.
        s16 textId = GetMenuItemTextId(Menu_GetCursorPos());
        RemoveMenu();
        return textId;
    }
    if (NEW(B_BUTTON))
    {
        PlaySE(SE_SELECT);
        RemoveMenu();
        return MENU_B_PRESSED;
    }
    if (NEW(DPAD_UP))
    {
        PlaySE(SE_SELECT);
        Menu_MoveCursor(-1);
    }
    else if (NEW(DPAD_DOWN))
    {
        PlaySE(SE_SELECT);
        Menu_MoveCursor(1);
    }
    return MENU_NOTHING_CHOSEN;
}

// May be called repeatedly: the id is reset at the end, so a second call returns early and cannot
// remove a window that has since been given the same id. The frame is cleared first, while the
// window still exists.
void RemoveMenu(void)
{
    if (gStorage->menuWindowId == WINDOW_NONE)
        return;
    ClearStdWindowAndFrameToTransparent((u8)gStorage->menuWindowId, TRUE);
    RemoveWindow((u8)gStorage->menuWindowId);
    gStorage->menuWindowId = WINDOW_NONE;
}

// The main action must be added first, since the quick mode runs entry 0 without showing the menu.
// Each FALSE is returned before an entry is added, so a refusal leaves the menu empty.
static bool8 SetMenuTextsForCritter(void)
{
    u16 species = GetSpeciesAtCursorPosition();
    switch (gStorage->boxOption)
    {
    case OPTION_WITHDRAW:
        if (species == SPECIES_NONE)
            return FALSE;
        SetMenuText(MENU_TEXT_WITHDRAW);
        break;
    case OPTION_DEPOSIT:
        if (species == SPECIES_NONE)
            return FALSE;
        SetMenuText(MENU_TEXT_STORE);
        break;
    case OPTION_MOVE_CRITTERS:
        // While carrying, an occupied slot offers Shift and an empty one Place, so an empty slot
        // still has a menu. With nothing carried, an empty slot has none.
        if (IsCritterBeingMoved())
        {
            SetMenuText(species != SPECIES_NONE ? MENU_TEXT_SHIFT : MENU_TEXT_PLACE);
        }
        else
        {
            if (species == SPECIES_NONE)
                return FALSE;
            SetMenuText(MENU_TEXT_MOVE);
        }
        break;
    default:
        return FALSE;
    }
    SetMenuText(MENU_TEXT_SUMMARY);
    // Moving creatures also offers the direct transfer to the other side: Withdraw from the box,
    // Store from the party.
    if (gStorage->boxOption == OPTION_MOVE_CRITTERS)
        SetMenuText(IsCursorInBox() ? MENU_TEXT_WITHDRAW : MENU_TEXT_STORE);
    SetMenuText(MENU_TEXT_MARK);
    SetMenuText(MENU_TEXT_RELEASE);
    SetMenuText(MENU_TEXT_CANCEL);
    return TRUE;
}

// Works from the displayed creature's species and item, not from the cursor position. As with the
// creature menu, FALSE comes before any entry is added.
static bool8 SetMenuTextsForItem(void)
{
    if (gStorage->displayCritterSpecies == SPECIES_EGG)
        return FALSE;
    u16 item = gStorage->displayCritterItemId;
    if (IsActiveItemMoving())
    {
        if (item != 0)
        {
            // Mail cannot be exchanged for the carried item, so there is no menu at all.
            if (ItemIsMail(item))
                return FALSE;
            SetMenuText(MENU_TEXT_SWITCH);
        }
        else
        {
            if (gStorage->displayCritterSpecies == SPECIES_NONE)
                return FALSE;
            SetMenuText(MENU_TEXT_GIVE);
        }
    }
    else
    {
        if (item != 0)
        {
            // Mail can be neither taken nor put in the bag, so its menu is just Info and Cancel.
            // Info then comes first, and it has no quick action.
            if (!ItemIsMail(item))
            {
                SetMenuText(MENU_TEXT_TAKE);
                SetMenuText(MENU_TEXT_BAG);
            }
            SetMenuText(MENU_TEXT_INFO);
        }
        else
        {
            if (gStorage->displayCritterSpecies == SPECIES_NONE)
                return FALSE;
            // A separate id from MENU_TEXT_GIVE, used when no item is carried. It has no quick
            // action, whereas MENU_TEXT_GIVE gives the carried item at once.
            SetMenuText(MENU_TEXT_GIVE2);
        }
    }
    SetMenuText(MENU_TEXT_CANCEL);
    return TRUE;
}

// Only fills in the entries; AddMenu opens the window. FALSE means there is nothing to offer here,
// and the entry count is then 0.
bool8 SetSelectionMenuTexts(void)
{
    InitMenu();
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
        return SetMenuTextsForItem();
    return SetMenuTextsForCritter();
}

// Fills in the entries for the box title without opening a window; that is left to AddMenu.
void AddBoxMenu(void)
{
    InitMenu();
    SetMenuText(MENU_TEXT_JUMP);
    SetMenuText(MENU_TEXT_WALLPAPER);
    SetMenuText(MENU_TEXT_NAME);
    SetMenuText(MENU_TEXT_CANCEL);
}

// The quick action of the menu's first entry, INPUT_NONE for an entry that
// has none.
static u8 QuickActionOfFirstEntry(void)
{
    // Relies on SetSelectionMenuTexts having just filled the menu for the current cursor position.
    switch (GetMenuItemTextId(0))
    {
    case MENU_TEXT_STORE:
        return INPUT_DEPOSIT;
    case MENU_TEXT_WITHDRAW:
        return INPUT_WITHDRAW;
    case MENU_TEXT_MOVE:
        return INPUT_MOVE_CRITTER;
    case MENU_TEXT_SHIFT:
        return INPUT_SHIFT_CRITTER;
    case MENU_TEXT_PLACE:
        return INPUT_PLACE_CRITTER;
    case MENU_TEXT_TAKE:
        return INPUT_TAKE_ITEM;
    case MENU_TEXT_GIVE:
        return INPUT_GIVE_ITEM;
    case MENU_TEXT_SWITCH:
        return INPUT_SWITCH_ITEMS;
    // Info and MENU_TEXT_GIVE2 end up here, so A does nothing on them in the quick mode.
    default:
        return INPUT_NONE;
    }
}

// A on a creature: the menu, or in the quick mode its first entry (or a
// group selection in the box); INPUT_NONE lets the frame's other keys be
// tested.
static u8 OnAPressedOnCritter(bool8 groupsAllowed)
{
    if (!SetSelectionMenuTexts())
        return INPUT_NONE;
    if (!sInMultiMoveMode)
        return INPUT_IN_MENU;
    // Tested only after the menu texts were accepted, so a group selection cannot start on an
    // empty slot. The party passes FALSE, and there the quick mode picks up a single creature
    // instead.
    if (groupsAllowed && gStorage->boxOption == OPTION_MOVE_CRITTERS && !IsCritterBeingMoved())
    {
        // From the next call on, HandleInput_InBox passes the keys to the selecting handler.
        gStorage->inBoxMovingMode = MOVE_MODE_MULTIPLE_SELECTING;
        return INPUT_MULTIMOVE_START;
    }
    return QuickActionOfFirstEntry();
}

// --- Box area ---

static u8 HandleInput_InBox_Normal(void)
{
    s8 p = sCursorPosition;
    // One result per call: the keys are tested in a fixed order, so a direction wins over A or B
    // pressed in the same frame, and up wins over the other directions.
    if (REPEAT(DPAD_UP))
    {
        if (p >= IN_BOX_COLUMNS)
            return MoveTo(CURSOR_AREA_IN_BOX, (u8)(p - IN_BOX_COLUMNS));
        return MoveTo(CURSOR_AREA_BOX_TITLE, 0);
    }
    if (REPEAT(DPAD_DOWN))
    {
        if (p + IN_BOX_COLUMNS < IN_BOX_COUNT)
            return MoveTo(CURSOR_AREA_IN_BOX, (u8)(p + IN_BOX_COLUMNS));
        // The wrap field records the side on which the cursor leaves: 1 past the bottom here, -1
        // when HandleInput_OnButtons goes up into the box.
        gStorage->cursorVerticalWrap = 1;
        gStorage->cursorFlipTimer = 1;
        // Maps the bottom row, positions 24 to 29, to the two buttons: 26 / 3 - 8 = 0 for the left
        // half, 27 / 3 - 8 = 1 for the right half.
        return MoveTo(CURSOR_AREA_BUTTONS, (u8)(p / 3 - 8));
    }
    if (REPEAT(DPAD_LEFT))
    {
        if (p % IN_BOX_COLUMNS != 0)
            return MoveTo(CURSOR_AREA_IN_BOX, (u8)(p - 1));
        // Wraps within the same row: with six columns, left from 6 goes to 11, and right from 11
        // goes back to 6.
        gStorage->cursorHorizontalWrap = -1;
        return MoveTo(CURSOR_AREA_IN_BOX, (u8)(p + IN_BOX_COLUMNS - 1));
    }
    if (REPEAT(DPAD_RIGHT))
    {
        if ((p + 1) % IN_BOX_COLUMNS != 0)
            return MoveTo(CURSOR_AREA_IN_BOX, (u8)(p + 1));
        gStorage->cursorHorizontalWrap = 1;
        return MoveTo(CURSOR_AREA_IN_BOX, (u8)(p - (IN_BOX_COLUMNS - 1)));
    }
    if (NEW(START_BUTTON))
        return MoveTo(CURSOR_AREA_BOX_TITLE, 0);
    if (NEW(A_BUTTON))
    {
        u8 input = OnAPressedOnCritter(TRUE);
        if (input != INPUT_NONE)
            return input;
    }
    if (NEW(B_BUTTON))
        return INPUT_PRESSED_B;
    if (InLRButtonMode())
    {
        // Held, not newly pressed, so the scroll is reported on each call for as long as the
        // button stays down. L wins over R.
        if (HELD(L_BUTTON))
            return INPUT_SCROLL_LEFT;
        if (HELD(R_BUTTON))
            return INPUT_SCROLL_RIGHT;
    }
    if (NEW(SELECT_BUTTON))
        return ToggleQuickMode();
    return INPUT_NONE;
}

// While A is held the directions stretch the selection; letting go of A settles it. Unlike the
// normal mode, the cursor does not wrap: a step over the edge leaves it in place and returns
// INPUT_MULTIMOVE_UNABLE.
static u8 HandleInput_InBox_GrabbingMultiple(void)
{
    s8 p = sCursorPosition;
    if (HELD(A_BUTTON))
    {
        if (REPEAT(DPAD_UP))
        {
            if (p < IN_BOX_COLUMNS)
                return INPUT_MULTIMOVE_UNABLE;
            SetCursorPosition(CURSOR_AREA_IN_BOX, (u8)(p - IN_BOX_COLUMNS));
            return INPUT_MULTIMOVE_CHANGE_SELECTION;
        }
        if (REPEAT(DPAD_DOWN))
        {
            if (p + IN_BOX_COLUMNS >= IN_BOX_COUNT)
                return INPUT_MULTIMOVE_UNABLE;
            SetCursorPosition(CURSOR_AREA_IN_BOX, (u8)(p + IN_BOX_COLUMNS));
            return INPUT_MULTIMOVE_CHANGE_SELECTION;
        }
        if (REPEAT(DPAD_LEFT))
        {
            if (p % IN_BOX_COLUMNS == 0)
                return INPUT_MULTIMOVE_UNABLE;
            SetCursorPosition(CURSOR_AREA_IN_BOX, (u8)(p - 1));
            return INPUT_MULTIMOVE_CHANGE_SELECTION;
        }
        if (REPEAT(DPAD_RIGHT))
        {
            if ((p + 1) % IN_BOX_COLUMNS == 0)
                return INPUT_MULTIMOVE_UNABLE;
            SetCursorPosition(CURSOR_AREA_IN_BOX, (u8)(p + 1));
            return INPUT_MULTIMOVE_CHANGE_SELECTION;
        }
        // Other keys, B included, are ignored until A is released.
        return INPUT_NONE;
    }
    // Released on the slot where the selection began: this counts as a single creature, so the
    // mode returns to normal.
    if (p == MultiMove_GetOriginPosition())
    {
        gStorage->inBoxMovingMode = MOVE_MODE_NORMAL;
        if (gStorage->cursorShadowSprite != nullptr)
            gStorage->cursorShadowSprite->invisible = FALSE;
        return INPUT_MULTIMOVE_SINGLE;
    }
    gStorage->inBoxMovingMode = MOVE_MODE_MULTIPLE_MOVING;
    // The flag depends on the creature on display, so with none shown it stays false although the
    // group mode is on.
    sIsCritterBeingMoved = gStorage->displayCritterSpecies != SPECIES_NONE;
    // Recorded at the moment of the grab, because the moving mode can scroll to another box and
    // the current box would then no longer be the origin.
    sMovingCritterOrigBoxId = StorageGetCurrentBox();
    return INPUT_MULTIMOVE_GRAB_SELECTION;
}

// Directions of the group moves, in the order the group record takes them.
struct GroupStep
{
    u16 key;
    // Change of the cursor position within the box for one step of the group.
    s8 delta;
    u8 blocked;   // the result when the group cannot move
};

// The row index is passed to MultiMove_TryMoveGroup as the direction, so rows must not be
// reordered. A group blocked at the left or right scrolls to the neighbouring box, while one
// blocked above or below is refused.
static const GroupStep sGroupSteps[] = {
    {DPAD_UP, -IN_BOX_COLUMNS, INPUT_MULTIMOVE_UNABLE},
    {DPAD_DOWN, IN_BOX_COLUMNS, INPUT_MULTIMOVE_UNABLE},
    {DPAD_LEFT, -1, INPUT_SCROLL_LEFT},
    {DPAD_RIGHT, 1, INPUT_SCROLL_RIGHT},
};

static u8 HandleInput_InBox_MovingMultiple(void)
{
    // The bound must match the number of rows in sGroupSteps. The first row whose key is active
    // decides, so one call moves the group by one step at most.
    for (u8 dir = 0; dir < 4; dir++)
    {
        const GroupStep &step = sGroupSteps[dir];
        if (!REPEAT(step.key))
            continue;
        // The group is tried first and the cursor follows only on success; otherwise the two would
        // drift apart.
        if (!MultiMove_TryMoveGroup(dir))
            return step.blocked;
        SetCursorPosition(CURSOR_AREA_IN_BOX, (u8)(sCursorPosition + step.delta));
        return INPUT_MULTIMOVE_MOVE_CRITTERS;
    }
    if (NEW(A_BUTTON))
    {
        // A refused placement changes nothing: the group is still carried and the mode stays.
        if (!MultiMove_CanPlaceSelection())
            return INPUT_MULTIMOVE_UNABLE;
        sIsCritterBeingMoved = FALSE;
        gStorage->inBoxMovingMode = MOVE_MODE_NORMAL;
        return INPUT_MULTIMOVE_PLACE_CRITTERS;
    }
    // B does not drop the group. In this handler, placing it with A is the one way back to the
    // normal mode.
    if (NEW(B_BUTTON))
        return INPUT_MULTIMOVE_UNABLE;
    if (InLRButtonMode())
    {
        if (HELD(L_BUTTON))
            return INPUT_SCROLL_LEFT;
        if (HELD(R_BUTTON))
            return INPUT_SCROLL_RIGHT;
    }
    return INPUT_NONE;
}

// The mode is read afresh on each call, so a change made by one handler takes effect with the next
// call.
static u8 HandleInput_InBox(void)
{
    switch (gStorage->inBoxMovingMode)
    {
    case MOVE_MODE_MULTIPLE_SELECTING:
        return HandleInput_InBox_GrabbingMultiple();
    case MOVE_MODE_MULTIPLE_MOVING:
        return HandleInput_InBox_MovingMultiple();
    default:
        return HandleInput_InBox_Normal();
    }
}

// --- Party area ---

static u8 HandleInput_InParty(void)
{
    s8 p = sCursorPosition;
    // The close button is the last position of the ring: up from 0 lands on it, and down from it
    // returns to 0.
    if (REPEAT(DPAD_UP))
        return MoveTo(CURSOR_AREA_IN_PARTY, (u8)(p - 1 < 0 ? PARTY_CLOSE_BUTTON : p - 1));
    if (REPEAT(DPAD_DOWN))
        return MoveTo(CURSOR_AREA_IN_PARTY, (u8)(p + 1 > PARTY_CLOSE_BUTTON ? 0 : p + 1));
    // Remembers the slot so that right can return to it: left from 3 stores 3 and goes to 0, right
    // from 0 goes back to 3. At 0 the key is passed over and the later ones are still tested.
    if (REPEAT(DPAD_LEFT) && p != 0)
    {
        gStorage->cursorPrevPartyPos = (u8)p;
        return MoveTo(CURSOR_AREA_IN_PARTY, 0);
    }
    if (REPEAT(DPAD_RIGHT))
    {
        if (p == 0)
            return MoveTo(CURSOR_AREA_IN_PARTY, gStorage->cursorPrevPartyPos);
        return INPUT_HIDE_PARTY;
    }
    if (NEW(A_BUTTON))
    {
        // When depositing, the party panel is not hidden: the close button leaves the box and B is
        // reported as such. In the other options both just hide the panel.
        if (p == PARTY_CLOSE_BUTTON)
            return gStorage->boxOption == OPTION_DEPOSIT ? INPUT_CLOSE_BOX : INPUT_HIDE_PARTY;
        u8 input = OnAPressedOnCritter(FALSE);
        if (input != INPUT_NONE)
            return input;
    }
    if (NEW(B_BUTTON))
        return gStorage->boxOption == OPTION_DEPOSIT ? INPUT_PRESSED_B : INPUT_HIDE_PARTY;
    if (NEW(SELECT_BUTTON))
        return ToggleQuickMode();
    return INPUT_NONE;
}

// --- Box title ---

static u8 HandleInput_BoxTitle(void)
{
    if (REPEAT(DPAD_UP))
    {
        // The arrows are stopped on each way off the title: up, down, and A below.
        AnimateBoxScrollArrows(FALSE);
        gStorage->cursorFlipTimer = 1;
        return MoveTo(CURSOR_AREA_BUTTONS, 0);
    }
    if (REPEAT(DPAD_DOWN))
    {
        AnimateBoxScrollArrows(FALSE);
        return MoveTo(CURSOR_AREA_IN_BOX, 2);
    }
    // Held like L and R, so the box keeps scrolling while the key is down; the cursor itself stays
    // on the title.
    if (HELD(DPAD_LEFT))
        return INPUT_SCROLL_LEFT;
    if (HELD(DPAD_RIGHT))
        return INPUT_SCROLL_RIGHT;
    if (InLRButtonMode())
    {
        if (HELD(L_BUTTON))
            return INPUT_SCROLL_LEFT;
        if (HELD(R_BUTTON))
            return INPUT_SCROLL_RIGHT;
    }
    if (NEW(A_BUTTON))
    {
        AnimateBoxScrollArrows(FALSE);
        // The entries are filled in before INPUT_BOX_OPTIONS is returned, so the caller only has
        // to open the menu.
        AddBoxMenu();
        return INPUT_BOX_OPTIONS;
    }
    if (NEW(B_BUTTON))
        return INPUT_PRESSED_B;
    if (NEW(SELECT_BUTTON))
        return ToggleQuickMode();
    return INPUT_NONE;
}

// --- Buttons ---

static u8 HandleInput_OnButtons(void)
{
    s8 p = sCursorPosition;
    if (REPEAT(DPAD_UP))
    {
        gStorage->cursorVerticalWrap = -1;
        gStorage->cursorFlipTimer = 1;
        // Enters at the outer corner on the button's side, not at the column the cursor came from:
        // down from 25 reaches button 0, and up from there leads to 24.
        return MoveTo(CURSOR_AREA_IN_BOX, p == 0 ? 24 : 29);
    }
    // Either key is enough, since the mask matches on one of them.
    if (REPEAT(DPAD_DOWN | START_BUTTON))
    {
        gStorage->cursorFlipTimer = 1;
        return MoveTo(CURSOR_AREA_BOX_TITLE, 0);
    }
    // With two buttons, left and right both lead to the other one: 0 - 1 wraps to 1, and 1 + 1
    // wraps to 0.
    if (REPEAT(DPAD_LEFT))
        return MoveTo(CURSOR_AREA_BUTTONS, p - 1 < 0 ? 1 : (u8)(p - 1));
    if (REPEAT(DPAD_RIGHT))
        return MoveTo(CURSOR_AREA_BUTTONS, p + 1 > 1 ? 0 : (u8)(p + 1));
    if (NEW(A_BUTTON))
        return p == 0 ? INPUT_SHOW_PARTY : INPUT_CLOSE_BOX;
    if (NEW(B_BUTTON))
        return INPUT_PRESSED_B;
    if (NEW(SELECT_BUTTON))
        return ToggleQuickMode();
    return INPUT_NONE;
}

// --- Dispatch by area ---

struct InputFunc
{
    u8 (*func)(void);
    s8 area;
};

// Searched by area, so the order of the rows does not matter. The null function in the last row
// ends the loop in HandleInput and must stay last.
static const InputFunc sInputFuncs[] = {
    {HandleInput_InBox, CURSOR_AREA_IN_BOX},
    {HandleInput_InParty, CURSOR_AREA_IN_PARTY},
    {HandleInput_BoxTitle, CURSOR_AREA_BOX_TITLE},
    {HandleInput_OnButtons, CURSOR_AREA_BUTTONS},
    {nullptr, 0},
};

// Runs the handler of the cursor's current area and passes on its result. A handler may already
// have moved the cursor, changed the mode or filled in menu entries by then, so one call stands
// for one frame of input.
u8 HandleInput(void)
{
    for (const InputFunc *f = sInputFuncs; f->func != nullptr; f++)
        if (f->area == sCursorArea)
            return f->func();
    // Reached when the cursor's area has no row in the table; the keys are then ignored.
    return INPUT_NONE;
}
