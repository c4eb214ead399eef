// The storage screen's frame: its working record, callbacks, set-up, main
// task and dispatch of input results, hand-overs to other screens, closing
// and the message window.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "party/critter_markings.h"
#include "party/storage_panels.h"
#include "pc_asset.h"
#include "script/quest_log_events.h"
#include "vnt/types.h"

// Where Task_ChangeScreen goes.
#define SCREEN_CHANGE_EXIT_BOX 0
#define SCREEN_CHANGE_SUMMARY_SCREEN 1
#define SCREEN_CHANGE_NAME_BOX 2
#define SCREEN_CHANGE_ITEM_FROM_BAG 3

// The screen a rebuild comes back from (sWhichToReshow).
#define RESHOW_SUMMARY 0
#define RESHOW_NAMING 1
#define RESHOW_BAG 2

// Results of HandleInput.
#define INPUT_NONE 0
#define INPUT_MOVE_CURSOR 1
#define INPUT_2 2
#define INPUT_3 3
#define INPUT_CLOSE_BOX 4
#define INPUT_SHOW_PARTY 5
#define INPUT_HIDE_PARTY 6
#define INPUT_BOX_OPTIONS 7
#define INPUT_IN_MENU 8
#define INPUT_SCROLL_RIGHT 9
#define INPUT_SCROLL_LEFT 10
#define INPUT_DEPOSIT 11
#define INPUT_WITHDRAW 12
#define INPUT_MOVE_CRITTER 13
#define INPUT_SHIFT_CRITTER 14
#define INPUT_PLACE_CRITTER 15
#define INPUT_TAKE_ITEM 16
#define INPUT_GIVE_ITEM 17
#define INPUT_SWITCH_ITEMS 18
#define INPUT_PRESSED_B 19
#define INPUT_MULTIMOVE_START 20
#define INPUT_MULTIMOVE_CHANGE_SELECTION 21
#define INPUT_MULTIMOVE_SINGLE 22
#define INPUT_MULTIMOVE_GRAB_SELECTION 23
#define INPUT_MULTIMOVE_UNABLE 24
#define INPUT_MULTIMOVE_MOVE_CRITTERS 25
#define INPUT_MULTIMOVE_PLACE_CRITTERS 26

// Messages of PrintStorageMessage.
#define MSG_EXIT_BOX 0
#define MSG_WHAT_YOU_DO 1
#define MSG_PICK_A_THEME 2
#define MSG_PICK_A_WALLPAPER 3
#define MSG_IS_SELECTED 4
#define MSG_JUMP_TO_WHICH_BOX 5
#define MSG_DEPOSIT_IN_WHICH_BOX 6
#define MSG_WAS_DEPOSITED 7
#define MSG_BOX_IS_FULL 8
#define MSG_RELEASE_CRITTER 9
#define MSG_WAS_RELEASED 10
#define MSG_BYE_BYE 11
#define MSG_MARK_CRITTER 12
#define MSG_LAST_CRITTER 13
#define MSG_PARTY_FULL 14
#define MSG_HOLDING_CRITTER 15
#define MSG_WHICH_ONE_WILL_TAKE 16
#define MSG_CANT_RELEASE_EGG 17
#define MSG_CONTINUE_BOX 18
#define MSG_CAME_BACK 19
#define MSG_WORRIED 20
#define MSG_SURPRISE 21
#define MSG_PLEASE_REMOVE_MAIL 22
#define MSG_IS_SELECTED2 23
#define MSG_GIVE_TO_CRITTER 24
#define MSG_PLACED_IN_BAG 25
#define MSG_BAG_FULL 26
#define MSG_PUT_IN_BAG 27
#define MSG_ITEM_IS_HELD 28
#define MSG_CHANGED_TO_ITEM 29
#define MSG_CANT_STORE_MAIL 30
#define MSG_COUNT 31

// Placeholder kinds of the messages.
#define MSG_FMT_NONE 0
#define MSG_FMT_CRITTER_NAME_1 1
#define MSG_FMT_CRITTER_NAME_2 2
#define MSG_FMT_CRITTER_NAME_3 3
#define MSG_FMT_RELEASE_CRITTER_1 4
#define MSG_FMT_RELEASE_CRITTER_2 5
#define MSG_FMT_RELEASE_CRITTER_3 6
#define MSG_FMT_ITEM_NAME 7

// Modes of a box move.
#define MOVE_MODE_NORMAL 0
#define MOVE_MODE_MULTIPLE_SELECTING 1
#define MOVE_MODE_MULTIPLE_MOVING 2

#define STORAGE_WIN_DISPLAY_INFO 0
#define STORAGE_WIN_MESSAGE 1
#define STORAGE_WIN_COUNT 3   // with the item info panel's window (2)
#define STORAGE_MSG_TEXT_CAPACITY 64   // chosen: bytes of each message text in the game data
#define STORAGE_MENU_ITEMS_MAX 7
#define STORAGE_DISPLAY_LINE_SIZE 36
#define STORAGE_HELP_CONTEXT 28

struct StorageMenu
{
    const u8 *text;
    int textId;
};

typedef bool8 (*CritterPlaceChangeFunc)(void);

// One of the three item icons of the move-items option.
struct CritterStorageItemIcon
{
    Sprite *sprite;
    u8 *tiles;   // its 16 tiles in video memory
    u16 palIndex;
    u8 cursorArea;   // 0 box, 1 party, 2 the hand
    u8 cursorPos;
    bool8 active;
};

// The working record, on the heap while the screen exists (gStorage).
struct CritterStorageSystemData
{
    u8 state;
    u8 boxOption;
    u8 screenChangeType;
    bool8 isReopening;
    u8 taskId;
    u16 partyMenuTilemapBuffer[12 * 22];
    u16 partyMenuY;
    u8 partyMenuMoveTimer;
    u8 showPartyMenuState;
    bool8 closeBoxFlashing;
    u8 closeBoxFlashTimer;
    bool8 closeBoxFlashState;
    s16 newCurrBoxId;
    u16 bg2_X;
    s16 wallpaperSetId;
    s16 wallpaperId;
    WindowTemplate menuWindow;
    StorageMenu menuItems[STORAGE_MENU_ITEMS_MAX];
    u8 menuItemsCount;
    u8 menuWidth;
    u16 menuWindowId;
    // The hand cursor.
    Sprite *cursorSprite;
    Sprite *cursorShadowSprite;
    s32 cursorNewX;
    s32 cursorNewY;
    s32 cursorSpeedX;
    s32 cursorSpeedY;
    s16 cursorTargetX;
    s16 cursorTargetY;
    u16 cursorMoveSteps;
    s8 cursorVerticalWrap;
    s8 cursorHorizontalWrap;
    u8 newCursorArea;
    u8 newCursorPosition;
    u8 cursorPrevPartyPos;
    u8 cursorFlipTimer;
    u8 cursorPalNums[2];
    // The displayed creature.
    const u32 *displayCritterPalette;
    u32 displayCritterPersonality;
    u16 displayCritterSpecies;
    u16 displayCritterItemId;
    bool8 setMosaic;
    u8 displayCritterMarkings;
    u8 displayCritterLevel;
    bool8 displayCritterIsEgg;
    u8 displayCritterNickname[CRITTER_NAME_LENGTH + 1];
    u8 displayCritterTexts[4][STORAGE_DISPLAY_LINE_SIZE];
    CritterPlaceChangeFunc critterPlaceChangeFunc;
    u8 critterPlaceChangeState;
    u8 shiftBoxId;
    Sprite *markingComboSprite;
    Sprite *waveformSprites[2];
    u8 *markingComboTilesPtr;
    Critter movingCritter;
    Critter tempCritter;
    // The release check.
    s8 releaseCritterStatus;
    bool8 releaseCritterStatusResolved;
    bool8 isSurfCritter;
    bool8 isDiveCritter;
    s8 releaseCheckBoxId;
    s8 releaseCheckBoxPos;
    s8 releaseBoxId;
    s8 releaseBoxPos;
    u16 releaseCheckState;
    u16 restrictedMoveList[3];
    u8 summaryLastIndex;
    u8 summaryCursorPos;
    u8 summaryScreenMode;
    void *summaryCritterPtr;
    u8 actionText[40];
    u8 boxTitleText[40];
    u8 releaseCritterName[CRITTER_NAME_LENGTH + 1];
    u8 itemName[20];
    u8 inBoxMovingMode;
    u16 multiMoveWindowId;
    u16 movingItemId;
    QuestLogEvent_MovedBoxCritter questLogData;
    u16 displayCritterPalOffset;
    u8 *displayCritterTilePtr;
    Sprite *displayCritterSprite;
    u16 displayCritterPalBuffer[32];
    u8 tileBuffer[2048];
    u8 itemIconBuffer[512];
    u8 wallpaperBgTilemapBuffer[4096];
    u8 menuTilemapBuffer[2048];
    // --- Box graphics: wallpapers, title, arrows and icons ---
    s16 scrollSpeed;
    u16 scrollTimer;
    u8 wallpaperOffset;
    // A sheet copied in words: the copy reads from the word its start lies
    // in, so the sheet starts on one.
    alignas(4) u8 boxTitleTiles[512];
    u8 boxTitleCycleId;
    u8 wallpaperLoadBoxId;
    s8 wallpaperLoadDir;
    u16 boxTitlePal[16];
    u16 boxTitlePalOffset;
    u16 boxTitleAltPalOffset;
    Sprite *curBoxTitleSprites[2];
    Sprite *nextBoxTitleSprites[2];
    Sprite *arrowSprites[2];
    u32 wallpaperPalBits;
    u16 wallpaperTilemap[360];
    u8 wallpaperChangeState;
    u8 scrollState;
    u8 scrollToBoxId;
    s8 scrollDirection;
    Sprite *movingCritterSprite;
    Sprite *partySprites[PARTY_SIZE];
    Sprite *boxCrittersSprites[30];
    Sprite **shiftCritterSpritePtr;
    Sprite **releaseCritterSpritePtr;
    u16 numIconsPerSpecies[40];
    u16 iconSpeciesList[40];
    u16 boxSpecies[30];
    u32 boxPersonalities[30];
    u8 incomingBoxId;
    u8 shiftTimer;
    u8 numPartySpritesToCompact;
    u16 iconScrollDistance;
    s16 iconScrollPos;
    s16 iconScrollSpeed;
    u16 iconScrollNumIncoming;
    u8 iconScrollCurColumn;
    s8 iconScrollDirection;
    u8 iconScrollState;
    u8 iconScrollToBoxId;
    // The markings menu.
    CritterMarkingsMenu markMenu;
    // --- Held-item moves ---
    CritterStorageItemIcon itemIcons[3];
    u16 itemInfoWindowOffset;
    // The box-choice popup of the deposit and the jump.
    ChooseBoxMenu chooseBoxMenu;
};

extern CritterStorageSystemData *gStorage;

// File-level state kept across rebuilds.
extern bool8 sInPartyMenu;
extern u8 sCurrentBoxOption;
extern u8 sDepositBoxId;
extern u8 sWhichToReshow;
extern u8 sLastUsedBox;
extern u16 sMovingItemId;

// Game data: the message texts, the two windows (with room for the end
// entry), the yes/no window and the small sprites' palette.
PC_ASSET_EXTERN(u8, gText_ExitFromBox, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhatDoYouWantToDo, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PleasePickATheme, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PickTheWallpaper, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrIsSelected, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_JumpToWhichBox, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DepositInWhichBox, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrWasDeposited, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BoxIsFull2, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ReleaseThisCritter, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrWasReleased, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ByeByeCrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MarkYourCrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThatsYourLastCrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_YourPartysFull, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_YoureHoldingACrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhichOneWillYouTake, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_YouCantReleaseAnEgg, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ContinueBoxOperations, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrCameBack, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WasItWorriedAboutYou, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FourEllipsesExclamation, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PleaseRemoveTheMail, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_GiveToACrtr, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PlacedItemInBag, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BagIsFull2, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PutItemInBag, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemIsNowHeld, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ChangedToNewItem, STORAGE_MSG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MailCantBeStored, STORAGE_MSG_TEXT_CAPACITY);
// The placeholder kind of the last message (the others' kinds are fixed).
PC_ASSET_EXTERN(u8, sCantStoreMailFormat, 1);
PC_ASSET_EXTERN(WindowTemplate, sCritterStorageWindowTemplates, STORAGE_WIN_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sCritterStorageYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(u16, sCritterStorageMiscPal, 16);
PC_ASSET_EXTERN(u32, sScrollingBg_Gfx, 0x200);
PC_ASSET_EXTERN(u32, sScrollingBg_Tilemap, 0x200);

// --- Callbacks and tasks ---
void CB2_CritterStorage(void);
void VBlankCB_CritterStorage(void);
void Task_InitCritterStorage(u8 taskId);
void Task_ShowCritterStorage(u8 taskId);
void Task_ReshowCritterStorage(u8 taskId);
void Task_CritterStorageMain(u8 taskId);
void Task_ChangeScreen(u8 taskId);
void Task_OnCloseBoxPressed(u8 taskId);
void Task_OnBPressed(u8 taskId);
// The screen task's function becomes func, with state 0.
void SetCritterStorageTask(TaskFunc func);
void FreeCritterStorageData(void);

// --- Messages and questions ---
// Prints the message in window 1; a message id past the table prints nothing.
void PrintStorageMessage(u8 id);
void ClearBottomWindow(void);
// A yes/no question with the cursor on no; cursorDelta 0 for the closing
// questions, 1 for the release question.
void ShowYesNoWindow(s8 cursorDelta);
// The box that receives creatures sent to the PC restarts from the current
// box when the player leaves another box open.
void UpdateBoxToSendCritters(void);

// --- Text into sprite tiles ---
// The text drawn in font 1 in a 24 x 2-tile window filled with colour b,
// then copied as min(blocks, 6) 32 x 16 frames of 256 bytes to dest; blocks
// beyond 6 are filled with colour b.
void DrawTextWindowAndBufferTiles(const u8 *text, void *dest, u8 colorA, u8 colorB, s32 blocks);
