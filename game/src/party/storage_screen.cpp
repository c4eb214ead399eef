// The storage screen's frame: the working record, the callbacks, the set-up
// task, the main task with its dispatch of input results, the hand-overs to
// the summary screen, the naming screen and the bag, the closing questions
// and the message window.
#include "party/storage_screen.h"

#include <cstring>

#include "constants/characters.h"
#include "frontend/naming_screen.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/pc_screen_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/tilemap_util.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/mail_data.h"
#include "party/critter_storage.h"
#include "party/critter_summary_screen.h"
#include "party/storage_actions.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "party/storage_input.h"
#include "party/critter_markings.h"
#include "party/storage_multi_move.h"
#include "party/storage_panels.h"
#include "party/storage_pc_menu.h"
#include "script/event_data.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(u8, gText_ExitFromBox, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhatDoYouWantToDo, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PleasePickATheme, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PickTheWallpaper, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrIsSelected, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_JumpToWhichBox, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_DepositInWhichBox, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrWasDeposited, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BoxIsFull2, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ReleaseThisCritter, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrWasReleased, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ByeByeCrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MarkYourCrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThatsYourLastCrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_YourPartysFull, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_YoureHoldingACrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhichOneWillYouTake, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_YouCantReleaseAnEgg, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ContinueBoxOperations, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrCameBack, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WasItWorriedAboutYou, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FourEllipsesExclamation, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PleaseRemoveTheMail, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_GiveToACrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PlacedItemInBag, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BagIsFull2, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_PutItemInBag, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemIsNowHeld, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ChangedToNewItem, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MailCantBeStored, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sCantStoreMailFormat, 1);
PC_ASSET_DATA(WindowTemplate, sCritterStorageWindowTemplates, STORAGE_WIN_COUNT);
PC_ASSET_DATA(WindowTemplate, sCritterStorageYesNoWindowTemplate, 1);
PC_ASSET_DATA(u16, sCritterStorageMiscPal, 16);
PC_ASSET_DATA(u16, sCrtrData_Tilemap, 8 * 4);
PC_ASSET_DATA(u32, sScrollingBg_Gfx, 0x200);       // compressed; 2 KiB of room
PC_ASSET_DATA(u32, sScrollingBg_Tilemap, 0x200);   // compressed; 2 KiB of room

// A message and the kind of name it needs. PrintStorageMessage uses format to choose what fills
// placeholder 0.
struct StorageMessage
{
    const u8 *text;
    u8 format;
};

// Indexed by message id, so the rows must stay in the order of the MSG_ constants.
// gText_CrtrIsSelected appears twice on purpose: one row fills it with the creature's nickname,
// the other with an item name.
static const StorageMessage sMessages[MSG_COUNT] = {
    {gText_ExitFromBox, MSG_FMT_NONE},
    {gText_WhatDoYouWantToDo, MSG_FMT_NONE},
    {gText_PleasePickATheme, MSG_FMT_NONE},
    {gText_PickTheWallpaper, MSG_FMT_NONE},
    {gText_CrtrIsSelected, MSG_FMT_CRITTER_NAME_1},
    {gText_JumpToWhichBox, MSG_FMT_NONE},
    {gText_DepositInWhichBox, MSG_FMT_NONE},
    {gText_CrtrWasDeposited, MSG_FMT_CRITTER_NAME_1},
    {gText_BoxIsFull2, MSG_FMT_NONE},
    {gText_ReleaseThisCritter, MSG_FMT_NONE},
    {gText_CrtrWasReleased, MSG_FMT_RELEASE_CRITTER_1},
    {gText_ByeByeCrtr, MSG_FMT_RELEASE_CRITTER_3},
    {gText_MarkYourCrtr, MSG_FMT_NONE},
    {gText_ThatsYourLastCrtr, MSG_FMT_NONE},
    {gText_YourPartysFull, MSG_FMT_NONE},
    {gText_YoureHoldingACrtr, MSG_FMT_NONE},
    {gText_WhichOneWillYouTake, MSG_FMT_NONE},
    {gText_YouCantReleaseAnEgg, MSG_FMT_NONE},
    {gText_ContinueBoxOperations, MSG_FMT_NONE},
    {gText_CrtrCameBack, MSG_FMT_CRITTER_NAME_1},
    {gText_WasItWorriedAboutYou, MSG_FMT_NONE},
    {gText_FourEllipsesExclamation, MSG_FMT_NONE},
    {gText_PleaseRemoveTheMail, MSG_FMT_NONE},
    {gText_CrtrIsSelected, MSG_FMT_ITEM_NAME},
    {gText_GiveToACrtr, MSG_FMT_NONE},
    {gText_PlacedItemInBag, MSG_FMT_ITEM_NAME},
    {gText_BagIsFull2, MSG_FMT_NONE},
    {gText_PutItemInBag, MSG_FMT_NONE},
    {gText_ItemIsNowHeld, MSG_FMT_ITEM_NAME},
    {gText_ChangedToNewItem, MSG_FMT_ITEM_NAME},
    {gText_MailCantBeStored, MSG_FMT_NONE},   // its kind is game data (sCantStoreMailFormat)
};

// The working record, which exists from OpenCritterStorage to FreeCritterStorageData and is null
// otherwise. The two frame callbacks test it, because they can still run once after it has been
// freed.
CritterStorageSystemData *gStorage;
// This and the variables below live outside the record, so they survive its release while the
// summary, naming or bag screen is open.
bool8 sInPartyMenu;
u8 sCurrentBoxOption;
u8 sDepositBoxId;
// Tells the set-up which screen is being returned from. It is read only on a reopening, so it must
// be set before leaving for one of those screens.
u8 sWhichToReshow;
u8 sLastUsedBox;
// The item in the hand, carried across a change of screen; 0 means none.
u16 sMovingItemId;

#define JOY_NEW(keys) ((gMain.newKeys & (keys)) != 0)
// The keys that dismiss a message. Start, Select and the shoulder buttons are not among them.
#define KEYS_ANY_PRESS (A_BUTTON | B_BUTTON | DPAD_UP | DPAD_DOWN | DPAD_LEFT | DPAD_RIGHT)

#define SE_SELECT 5
#define SE_FAILURE 26
#define SE_PC_OFF 3
#define SE_PC_LOGIN 2
#define FLAG_SYS_CHANGED_BOX_TO_STORE_MON 0x843
#define VAR_PC_BOX_TO_SEND_MON 0x4037
#define RESERVED_ICON_TILES 640
#define STORAGE_KEY_REPEAT_DELAY 20
#define MOVABLE_TILEMAPS 3
#define TEXT_SPEED_NO_COPY 0xFF
#define YESNO_FRAME_TILE 11
#define YESNO_FRAME_PALETTE 14
#define MESSAGE_FRAME_TILE 2
#define MESSAGE_FRAME_PALETTE 13
#define BOX_NAMING_TEMPLATE 1
#define BAG_POCKET_FIRST 0

// --- Callbacks ---

void CB2_CritterStorage(void)
{
    RunTasks();
    // The task has just freed the record and handed over.
    if (gStorage == nullptr)
        return;
    DoScheduledBgTilemapCopiesToVram();
    // Background positions count in 1/256 of a pixel, so 128 is half a pixel. The backdrop thus
    // drifts diagonally by one pixel every two frames.
    ChangeBgX(3, 128, BG_COORD_ADD);
    ChangeBgY(3, 128, BG_COORD_SUB);
    UpdateCloseBoxButtonFlash();
    AnimateSprites();
    BuildOamBuffer();
}

void VBlankCB_CritterStorage(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    // The interrupt can come after the record is freed but before the next screen installs its own
    // callback, hence the test.
    if (gStorage != nullptr)
        SetGpuReg(REG_OFFSET_BG2HOFS, gStorage->bg2_X);
}

// Swaps the function of the one storage task instead of making a new task, and restarts its steps
// at 0. The steps are counted in the record, not in task data, so code that calls this must not
// change state afterwards, or the next function would start in the middle.
void SetCritterStorageTask(TaskFunc func)
{
    gTasks[gStorage->taskId].func = func;
    gStorage->state = 0;
}

// --- Set-up ---

static void ResetForCritterStorage(void)
{
    ResetPaletteFade();
    ResetSpriteData();
    FreeSpriteTileRanges();
    FreeAllSpritePalettes();
    ClearDma3Requests();
    // Keeps this many sprite tiles out of the automatic allocator, so that tiles placed there by
    // hand aren't overwritten.
    gReservedSpriteTileCount = RESERVED_ICON_TILES;
    gKeyRepeatStartDelay = STORAGE_KEY_REPEAT_DELAY;
    ClearScheduledBgCopiesToVram();
    TilemapUtil_Init(MOVABLE_TILEMAPS);
    // The size of 8 by 4 must agree with the 8 * 4 entries declared for sCrtrData_Tilemap.
    TilemapUtil_SetTilemap(0, 1, sCrtrData_Tilemap, 8, 4);
    TilemapUtil_SetPos(0, 1, 0);
    StopFlashingCloseBoxButton();
}

static void ResetAllBgsCoordinates(void)
{
    // The horizontal and vertical offset registers of the four layers alternate, two bytes apart,
    // so eight steps cover them; i = 5, for example, is the vertical offset of layer 2. The loop
    // below resets the positions the background library keeps itself, which would otherwise bring
    // old offsets back.
    for (u8 i = 0; i < 8; i++)
        SetGpuReg((u8)(REG_OFFSET_BG0HOFS + 2 * i), 0);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
}

static bool8 InitStorageWindows(void)
{
    // The game data's list (the display info, the message and the item info
    // windows), always ended here; an entry on no layer ends it early.
    WindowTemplate templates[STORAGE_WIN_COUNT + 1];
    memcpy(templates, sCritterStorageWindowTemplates, sizeof(WindowTemplate) * STORAGE_WIN_COUNT);
    templates[STORAGE_WIN_COUNT] = DUMMY_WIN_TEMPLATE;
    return InitWindows(templates);
}

// The way out when the set-up runs short of memory. It goes through Task_ChangeScreen like a
// normal exit, so the record is freed in one place. Callers return straight after it, which keeps
// the set-up from advancing the new task's state.
static void LeaveAtOnce(void)
{
    gStorage->screenChangeType = SCREEN_CHANGE_EXIT_BOX;
    SetCritterStorageTask(Task_ChangeScreen);
}

static const SpritePalette sMiscSpritePalette[] = {
    {sCritterStorageMiscPal, PALTAG_MISC_2},
    {nullptr, 0},
};

// Does one step per call, spreading the loading over several frames. A break moves on to the next
// step through the increment at the end, while a return either repeats the step or leaves the
// set-up.
void Task_InitCritterStorage(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        // The display and the vertical blank callback stay off until the last step, so half-loaded
        // graphics are neither shown nor transferred.
        SetVBlankCallback(nullptr);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        ResetForCritterStorage();
        // What the other screen left behind is taken over first, before the cursor and the sprites
        // are built from it: the selection after the summary, the creature in hand after naming,
        // or the item chosen in the bag.
        if (gStorage->isReopening)
        {
            switch (sWhichToReshow)
            {
            case RESHOW_SUMMARY:
                SetSelectionAfterSummaryScreen();
                break;
            case RESHOW_NAMING:
                LoadSavedMovingCritter();
                break;
            case RESHOW_BAG:
                GiveChosenBagItem();
                break;
            }
        }
        LoadCritterStorageMenuGfx();
        LoadSpritePalette(&sMiscSpritePalette[0]);
        break;
    case 1:
        if (!InitStorageWindows())
        {
            LeaveAtOnce();
            return;
        }
        DeactivateAllTextPrinters();
        break;
    case 2:
        PutWindowTilemap(STORAGE_WIN_DISPLAY_INFO);
        ClearWindowTilemap(STORAGE_WIN_MESSAGE);
        CpuFill32(0, gPcVram, 0x200);
        // This call takes a colour offset, not a palette number: palette 14 starts at colour 14 *
        // 16 = 224.
        LoadUserWindowGfx(STORAGE_WIN_MESSAGE, YESNO_FRAME_TILE, YESNO_FRAME_PALETTE * 16);
        break;
    case 3:
        ResetAllBgsCoordinates();
        // First opening only, since a reopening must come back to the same place. Depositing is
        // the one option that starts in the party.
        if (!gStorage->isReopening)
        {
            ClearSavedCursorPos();
            sDepositBoxId = 0;
            sInPartyMenu = gStorage->boxOption == OPTION_DEPOSIT;
        }
        break;
    case 4:
        InitCritterIconFields();
        if (gStorage->isReopening)
            InitCursorOnReopen();
        else
            InitCursor();
        break;
    case 5:
        if (!MultiMove_Init())
        {
            LeaveAtOnce();
            return;
        }
        // 0x1F0F gives the layer the lowest priority, 3, tiles from character block 3 and its map
        // from screen block 31. Those blocks begin at 3 * 0x4000 = 0xC000 and 31 * 0x800 = 0xF800,
        // the two addresses unpacked to below, so the three values must change together.
        SetGpuReg(REG_OFFSET_BG3CNT, 0x1F0F);
        LZ77UnCompVram(sScrollingBg_Gfx, &gPcVram[0xC000]);
        LZ77UnCompVram(sScrollingBg_Tilemap, &gPcVram[0xF800]);
        InitCritterStorageBg0();
        break;
    case 6:
        InitPalettesAndSprites();
        break;
    case 7:
        InitSupplementalTilemaps();
        break;
    case 8:
        CreateInitBoxTask(StorageGetCurrentBox());
        break;
    case 9:
        // The box is built by its own task. Returning without the increment repeats this step
        // until that task has finished.
        if (IsInitBoxActive())
            return;
        // The item mode needs item icons and the other modes need the markings menu, so just one
        // of the two is loaded. Code that uses markMenu must not run in the item mode.
        if (gStorage->boxOption == OPTION_MOVE_ITEMS)
        {
            CreateItemIconSprites();
            InitCursorItemIcon();
        }
        else
        {
            gStorage->markMenu.baseTileTag = GFXTAG_MARKING_MENU;
            gStorage->markMenu.basePaletteTag = PALTAG_MARKING_MENU;
            InitCritterMarkingsMenu(&gStorage->markMenu);
            BufferCritterMarkingsMenuTiles();
        }
        break;
    case 10:
        if (gStorage->boxOption == OPTION_MOVE_ITEMS)
        {
            // No general blend effect is chosen and every layer is a second target, so only
            // sprites marked as semi-transparent blend. They count for 7/16 and what lies behind
            // them for 11/16.
            SetGpuReg(REG_OFFSET_BLDCNT, 0x3F00);
            SetGpuReg(REG_OFFSET_BLDALPHA, 0x0B07);
        }
        // Mode 0 with the four backgrounds and the sprites switched on, and sprite tiles mapped in
        // one dimension.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1F40);
        // The palettes go fully black before the callback that transfers them is installed, so the
        // finished screen doesn't flash up ahead of its opening effect or fade.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        SetCritterStorageTask(gStorage->isReopening ? Task_ReshowCritterStorage : Task_ShowCritterStorage);
        SetVBlankCallback(VBlankCB_CritterStorage);
        // Leaves without the increment, because the state already belongs to the task just set.
        return;
    }
    gStorage->state++;
}

// First opening: plays the PC's turn-on effect and hands over to the main task when it ends, so no
// input is read during it.
void Task_ShowCritterStorage(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        PlaySE(SE_PC_LOGIN);
        BeginPCScreenEffect_TurnOn(20, 0, 1);
        gStorage->state++;
        break;
    case 1:
        if (!IsPCScreenEffectRunning_TurnOn())
            SetCritterStorageTask(Task_CritterStorageMain);
        break;
    }
}

// Coming back from another screen, a plain fade from black replaces the turn-on effect and its
// sound. The fade is advanced here, by the call that also tells whether it is still running.
void Task_ReshowCritterStorage(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_BLACK);
        gStorage->state++;
        break;
    case 1:
        if (!UpdatePaletteFade())
            SetCritterStorageTask(Task_CritterStorageMain);
        break;
    }
}

// --- Main task ---

static bool8 DisplayedCritterHoldsMail(void)
{
    return ItemIsMail(gStorage->displayCritterItemId);
}

// Steps one box left or right with wrap-around. From box 0, a delta of -1 gives -1, which becomes
// TOTAL_BOXES_COUNT - 1; the signed type is needed for that test. In the item mode the icon at the
// cursor is hidden first, and state 10 starts the scroll once that animation is over.
static void ScrollBy(s16 delta)
{
    PlaySE(SE_SELECT);
    s16 box = (s16)(StorageGetCurrentBox() + delta);
    if (box >= TOTAL_BOXES_COUNT)
        box = 0;
    if (box < 0)
        box = TOTAL_BOXES_COUNT - 1;
    gStorage->newCurrBoxId = box;
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
    {
        TryHideItemAtCursor();
        gStorage->state = 10;
    }
    else
    {
        SetUpScrollToBox((u8)box);
        gStorage->state = 2;
    }
}

// Turns an input result into either a state of the main task, for short steps, or another task
// function, for longer ones. A value without a case changes nothing, so the main task stays in
// state 0 and reads input again.
static void DispatchInput(u8 input)
{
    switch (input)
    {
    case INPUT_MOVE_CURSOR:
        PlaySE(SE_SELECT);
        gStorage->state = 1;
        break;
    case INPUT_CLOSE_BOX:
        SetCritterStorageTask(Task_OnCloseBoxPressed);
        break;
    case INPUT_SHOW_PARTY:
        // The two move modes can bring up the party beside the box. The others just print a hint,
        // which state 3 keeps up until a key is pressed.
        if (gStorage->boxOption == OPTION_MOVE_CRITTERS || gStorage->boxOption == OPTION_MOVE_ITEMS)
        {
            ClearSavedCursorPos();
            SetCritterStorageTask(Task_ShowPartyCritter);
        }
        else
        {
            PrintStorageMessage(MSG_WHICH_ONE_WILL_TAKE);
            gStorage->state = 3;
        }
        break;
    case INPUT_HIDE_PARTY:
        if (gStorage->boxOption == OPTION_MOVE_CRITTERS)
        {
            // A creature holding mail can't be carried from the party to a box, so state 5 asks
            // for the mail to be removed.
            if (IsCritterBeingMoved() && DisplayedCritterHoldsMail())
                gStorage->state = 5;
            else
                SetCritterStorageTask(Task_HidePartyCritter);
        }
        else if (gStorage->boxOption == OPTION_MOVE_ITEMS)
        {
            SetCritterStorageTask(Task_HidePartyCritter);
        }
        break;
    case INPUT_BOX_OPTIONS:
        PlaySE(SE_SELECT);
        SetCritterStorageTask(Task_HandleBoxOptions);
        break;
    case INPUT_IN_MENU:
        SetCritterStorageTask(Task_OnSelectedCritter);
        break;
    case INPUT_SCROLL_RIGHT:
        ScrollBy(1);
        break;
    case INPUT_SCROLL_LEFT:
        ScrollBy(-1);
        break;
    case INPUT_DEPOSIT:
        // Despite its name, a true result is the refusal here: state 4 prints the last-creature
        // message. CanShiftCritter below has the opposite sense.
        if (CanMovePartyCritter())
            gStorage->state = 4;
        else if (DisplayedCritterHoldsMail())
            gStorage->state = 5;
        else
        {
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_DepositMenu);
        }
        break;
    case INPUT_WITHDRAW:
        PlaySE(SE_SELECT);
        SetCritterStorageTask(Task_WithdrawCritter);
        break;
    case INPUT_MOVE_CRITTER:
        if (CanMovePartyCritter())
            gStorage->state = 4;
        else
        {
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_MoveCritter);
        }
        break;
    case INPUT_SHIFT_CRITTER:
        if (!CanShiftCritter())
            gStorage->state = 4;
        else
        {
            PlaySE(SE_SELECT);
            SetCritterStorageTask(Task_ShiftCritter);
        }
        break;
    case INPUT_PLACE_CRITTER:
        PlaySE(SE_SELECT);
        SetCritterStorageTask(Task_PlaceCritter);
        break;
    case INPUT_TAKE_ITEM:
        PlaySE(SE_SELECT);
        SetCritterStorageTask(Task_TakeItemForMoving);
        break;
    case INPUT_GIVE_ITEM:
        PlaySE(SE_SELECT);
        SetCritterStorageTask(Task_GiveMovingItemToCritter);
        break;
    case INPUT_SWITCH_ITEMS:
        PlaySE(SE_SELECT);
        SetCritterStorageTask(Task_SwitchSelectedItem);
        break;
    case INPUT_PRESSED_B:
        SetCritterStorageTask(Task_OnBPressed);
        break;
    case INPUT_MULTIMOVE_START:
        PlaySE(SE_SELECT);
        MultiMove_SetFunction(MULTIMOVE_START);
        // The three waiting states differ in how they end: 7 returns to input, 8 goes on to
        // Task_MoveCritter, and 9 also refreshes the displayed creature if the cursor step asked
        // for it.
        gStorage->state = 7;
        break;
    case INPUT_MULTIMOVE_CHANGE_SELECTION:
        PlaySE(SE_SELECT);
        MultiMove_SetFunction(MULTIMOVE_CHANGE_SELECTION);
        gStorage->state = 9;
        break;
    case INPUT_MULTIMOVE_SINGLE:
        MultiMove_SetFunction(MULTIMOVE_SINGLE);
        gStorage->state = 8;
        break;
    case INPUT_MULTIMOVE_GRAB_SELECTION:
        MultiMove_SetFunction(MULTIMOVE_GRAB_SELECTION);
        gStorage->state = 7;
        break;
    case INPUT_MULTIMOVE_UNABLE:
        PlaySE(SE_FAILURE);
        break;
    case INPUT_MULTIMOVE_MOVE_CRITTERS:
        PlaySE(SE_SELECT);
        MultiMove_SetFunction(MULTIMOVE_MOVE_CRITTERS);
        gStorage->state = 9;
        break;
    case INPUT_MULTIMOVE_PLACE_CRITTERS:
        PlaySE(SE_SELECT);
        SetCritterStorageQuestLogEvent(3);
        MultiMove_SetFunction(MULTIMOVE_PLACE_CRITTERS);
        gStorage->state = 7;
        break;
    }
}

// State 0 reads input and the others wait for something it started: 1 the cursor, 2 a box scroll,
// 3 and 6 a key press, 7 to 9 a multi-move function, 10 and 11 an item icon. States 4 and 5 print
// a refusal and pass to 6.
void Task_CritterStorageMain(u8 taskId)
{
    (void)taskId;
    switch (gStorage->state)
    {
    case 0:
        DispatchInput(HandleInput());
        break;
    case 1:
        if (UpdateCursorPos())
            return;
        if (IsCursorOnCloseBox())
        {
            gStorage->closeBoxFlashing = TRUE;
            gStorage->closeBoxFlashTimer = 30;
            gStorage->closeBoxFlashState = TRUE;
        }
        else
        {
            StopFlashingCloseBoxButton();
        }
        if (gStorage->setMosaic)
            StartDisplayCritterMosaic();
        gStorage->state = 0;
        break;
    case 2:
        if (ScrollToBox())
            return;
        // The new box becomes current before the display data is read, or the panel would show a
        // creature from the old box. With the cursor in the party or a creature in hand the panel
        // is left alone, since the box under it doesn't matter then.
        SetCurrentBox((u8)gStorage->newCurrBoxId);
        if (!sInPartyMenu && !IsCritterBeingMoved())
        {
            DoTrySetDisplayCritterData();
            StartDisplayCritterMosaic();
        }
        if (gStorage->boxOption == OPTION_MOVE_ITEMS)
        {
            TryShowItemAtCursor();
            gStorage->state = 11;
        }
        else
        {
            gStorage->state = 0;
        }
        break;
    case 3:
        if (JOY_NEW(KEYS_ANY_PRESS))
        {
            ClearBottomWindow();
            gStorage->state = 0;
        }
        break;
    case 4:
        PlaySE(SE_FAILURE);
        PrintStorageMessage(MSG_LAST_CRITTER);
        gStorage->state = 6;
        break;
    case 5:
        PlaySE(SE_FAILURE);
        PrintStorageMessage(MSG_PLEASE_REMOVE_MAIL);
        gStorage->state = 6;
        break;
    case 6:
        if (JOY_NEW(KEYS_ANY_PRESS))
        {
            ClearBottomWindow();
            SetCritterStorageTask(Task_CritterStorageMain);
        }
        break;
    case 7:
        if (!MultiMove_RunFunction())
            gStorage->state = 0;
        break;
    case 8:
        if (!MultiMove_RunFunction())
            SetCritterStorageTask(Task_MoveCritter);
        break;
    case 9:
        if (!MultiMove_RunFunction())
        {
            if (gStorage->setMosaic)
                StartDisplayCritterMosaic();
            gStorage->state = 0;
        }
        break;
    case 10:
        if (!IsItemIconAnimActive())
        {
            SetUpScrollToBox((u8)gStorage->newCurrBoxId);
            gStorage->state = 2;
        }
        break;
    case 11:
        if (!IsItemIconAnimActive())
            gStorage->state = 0;
        break;
    }
}

// --- Screen change ---

void FreeCritterStorageData(void)
{
    // The helpers are released before the record, and the pointer is cleared right after it so
    // that the callbacks' null tests work.
    TilemapUtil_Free();
    MultiMove_Free();
    Free(gStorage);
    gStorage = nullptr;
    FreeAllWindowBuffers();
}

void Task_ChangeScreen(u8 taskId)
{
    // Everything the next screen needs is read before the record goes.
    sMovingItemId = gStorage->boxOption == OPTION_MOVE_ITEMS && IsActiveItemMoving() ? GetMovingItem() : 0;
    u8 screenChangeType = gStorage->screenChangeType;
    void *critters = gStorage->summaryCritterPtr;
    u8 cursorPos = gStorage->summaryCursorPos;
    u8 lastIndex = gStorage->summaryLastIndex;
    u8 mode = gStorage->summaryScreenMode;
    FreeCritterStorageData();
    // From here on gStorage is null, so only the copies above may be used.
    switch (screenChangeType)
    {
    case SCREEN_CHANGE_SUMMARY_SCREEN:
        ShowCritterSummaryScreen(critters, cursorPos, lastIndex, CB2_ReturnToCritterStorage, mode);
        break;
    case SCREEN_CHANGE_NAME_BOX:
        DoNamingScreen(BOX_NAMING_TEMPLATE, GetBoxNamePtr(StorageGetCurrentBox()), 0, 0, 0,
                       CB2_ReturnToCritterStorage);
        break;
    case SCREEN_CHANGE_ITEM_FROM_BAG:
        GoToBagMenu(ITEMMENULOCATION_CRITTER_STORAGE, BAG_POCKET_FIRST, CB2_ReturnToCritterStorage);
        break;
    // Also catches SCREEN_CHANGE_EXIT_BOX, so an unknown value closes the storage screen.
    default:
        SetMainCallback2(CB2_ExitCritterStorage);
        break;
    }
    // Uses the parameter, because the id kept in the record went with it.
    DestroyTask(taskId);
}

// --- Closing ---

// The close-box button leaves on yes; B leaves on no (or B) to the question
// whether to go on.
static void CloseTask(bool8 fromButton)
{
    // States: 0 refuses or asks, 1 waits for a key after the refusal, 2 reads the answer, 3 starts
    // the turn-off effect and 4 finishes once it has ended. A creature in hand blocks closing,
    // while an item in hand gets its own task.
    switch (gStorage->state)
    {
    case 0:
        if (IsCritterBeingMoved())
        {
            PlaySE(SE_FAILURE);
            PrintStorageMessage(MSG_HOLDING_CRITTER);
            gStorage->state = 1;
        }
        else if (IsActiveItemMoving())
        {
            SetCritterStorageTask(Task_CloseBoxWhileHoldingItem);
        }
        else
        {
            PlaySE(SE_SELECT);
            PrintStorageMessage(fromButton ? MSG_EXIT_BOX : MSG_CONTINUE_BOX);
            ShowYesNoWindow(0);
            gStorage->state = 2;
        }
        break;
    case 1:
        if (JOY_NEW(KEYS_ANY_PRESS))
        {
            ClearBottomWindow();
            SetCritterStorageTask(Task_CritterStorageMain);
        }
        break;
    case 2:
    {
        s8 answer = Menu_ProcessInputNoWrapClearOnChoose();
        if (answer == MENU_NOTHING_CHOSEN)
            break;
        // The two questions are opposites, so the same answer means different things. Yes is 0: it
        // leaves after the button and stays after B. No, or B on the question itself, is not 0: it
        // stays after the button and leaves after B.
        bool8 leave = fromButton ? answer == 0 : answer != 0;
        ClearBottomWindow();
        if (!leave)
        {
            SetCritterStorageTask(Task_CritterStorageMain);
            break;
        }
        PlaySE(SE_PC_OFF);
        gStorage->state = 3;
        break;
    }
    case 3:
        BeginPCScreenEffect_TurnOff(20, 0, fromButton ? 1 : 0);
        gStorage->state = 4;
        break;
    case 4:
        if (!IsPCScreenEffectRunning_TurnOff())
        {
            // Both updates happen before the exit is handed over, and the party is recounted
            // because moves on this screen may have changed it.
            UpdateBoxToSendCritters();
            gPlayerPartyCount = CalculatePlayerPartyCount();
            gStorage->screenChangeType = SCREEN_CHANGE_EXIT_BOX;
            SetCritterStorageTask(Task_ChangeScreen);
        }
        break;
    }
}

void Task_OnCloseBoxPressed(u8 taskId)
{
    (void)taskId;
    CloseTask(TRUE);
}

void Task_OnBPressed(u8 taskId)
{
    (void)taskId;
    CloseTask(FALSE);
}

// Compares the box at the first opening with the one at closing, not the path between them.
// Opening on box 3, looking at box 5 and closing on 3 changes nothing; closing on 5 clears the
// flag and stores 5.
void UpdateBoxToSendCritters(void)
{
    if (sLastUsedBox != StorageGetCurrentBox())
    {
        FlagClear(FLAG_SYS_CHANGED_BOX_TO_STORE_MON);
        VarSet(VAR_PC_BOX_TO_SEND_MON, StorageGetCurrentBox());
    }
}

// --- Messages ---

// The item text for the item messages: the name of the item in the hand, else
// the displayed creature's item line, without its trailing fill characters.
static void BufferItemName(void)
{
    // The two sources differ in length, so srcRoom bounds the read for the chosen one while limit
    // keeps one place in itemName for the end mark. A null source gives an empty name.
    const u8 *src = IsActiveItemMoving() ? GetMovingItemName() : gStorage->displayCritterTexts[3];
    u8 *dest = gStorage->itemName;
    u32 len = 0;
    u32 limit = sizeof(gStorage->itemName) - 1;
    u32 srcRoom = IsActiveItemMoving() ? ITEM_NAME_LENGTH : sizeof(gStorage->displayCritterTexts[3]);
    while (src != nullptr && len < limit && len < srcRoom && src[len] != EOS)
    {
        dest[len] = src[len];
        len++;
    }
    // Trims from the end only, so spaces inside a name stay. Six letters followed by two spaces
    // end up with a length of 6, and a text of nothing but spaces becomes empty.
    while (len > 0 && dest[len - 1] == CHAR_SPACE)
        len--;
    dest[len] = EOS;
}

// Replaces whatever the message window shows. An id past the table is ignored and leaves the
// window as it was.
void PrintStorageMessage(u8 id)
{
    if (id >= MSG_COUNT)
        return;
    u8 format = id == MSG_CANT_STORE_MAIL ? sCantStoreMailFormat[0] : sMessages[id].format;
    // Drops the pointers of the previous message, so a text without a name of its own can't pick
    // up an old one.
    DynamicPlaceholderTextUtil_Reset();
    switch (format)
    {
    case MSG_FMT_CRITTER_NAME_1:
    case MSG_FMT_CRITTER_NAME_2:
    case MSG_FMT_CRITTER_NAME_3:
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gStorage->displayCritterNickname);
        break;
    case MSG_FMT_RELEASE_CRITTER_1:
    case MSG_FMT_RELEASE_CRITTER_2:
    case MSG_FMT_RELEASE_CRITTER_3:
        // A released creature's name has its own buffer, so these messages don't depend on the
        // nickname currently on display.
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gStorage->releaseCritterName);
        break;
    case MSG_FMT_ITEM_NAME:
        BufferItemName();
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gStorage->itemName);
        break;
    }
    // Expanded into the roomy shared buffer first, then cut to actionText.
    DynamicPlaceholderTextUtil_ExpandPlaceholders(gStringVar4, sMessages[id].text);
    u32 len = 0;
    while (len < sizeof(gStorage->actionText) - 1 && gStringVar4[len] != EOS)
    {
        gStorage->actionText[len] = gStringVar4[len];
        len++;
    }
    gStorage->actionText[len] = EOS;
    FillWindowPixelBuffer(STORAGE_WIN_MESSAGE, PIXEL_FILL(1));
    AddTextPrinterParameterized(STORAGE_WIN_MESSAGE, FONT_NORMAL_COPY_1, gStorage->actionText, 0, 2,
                                TEXT_SPEED_NO_COPY, nullptr);
    DrawTextBorderOuter(STORAGE_WIN_MESSAGE, MESSAGE_FRAME_TILE, MESSAGE_FRAME_PALETTE);
    PutWindowTilemap(STORAGE_WIN_MESSAGE);
    // Just the window's tiles are copied here. Its tilemap is scheduled below and goes out when
    // CB2_CritterStorage makes the scheduled copies, later in the same frame.
    CopyWindowToVram(STORAGE_WIN_MESSAGE, COPYWIN_GFX);
    ScheduleBgCopyTilemapToVram(0);
}

// The tilemap copy is scheduled here as well, so clearing and printing again within one frame
// shows just the final result.
void ClearBottomWindow(void)
{
    ClearStdWindowAndFrameToTransparent(STORAGE_WIN_MESSAGE, FALSE);
    ScheduleBgCopyTilemapToVram(0);
}

// cursorDelta is a step from the menu's starting line, not a line number: 0 leaves the cursor
// where CreateYesNoMenu put it, and a step past either end doesn't wrap.
void ShowYesNoWindow(s8 cursorDelta)
{
    CreateYesNoMenu(&sCritterStorageYesNoWindowTemplate[0], FONT_NORMAL_COPY_1, 0, 2, YESNO_FRAME_TILE,
                    YESNO_FRAME_PALETTE, 1);
    Menu_MoveCursorNoWrapAround(cursorDelta);
}
