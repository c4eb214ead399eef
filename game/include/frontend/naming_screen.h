// The naming screen: the on-screen keyboard of four rows on two swapping
// layers, the entry cells, the page, back and OK buttons, and the hand-back
// of the typed text to the caller.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

// Template numbers the callers pass.
#define NAMING_SCREEN_PLAYER 0
#define NAMING_SCREEN_BOX 1
#define NAMING_SCREEN_CAUGHT_CRITTER 2
#define NAMING_SCREEN_CRITTER 3
#define NAMING_SCREEN_RIVAL 4
#define NAMING_SCREEN_GUILD 5
#define NAMING_SCREEN_TEMPLATE_COUNT 6
#define NAMING_SCREEN_NAME_LENGTH 10   // the longest name it writes, without the end

#define KBPAGE_SYMBOLS 0
#define KBPAGE_LETTERS_UPPER 1
#define KBPAGE_LETTERS_LOWER 2
#define KBPAGE_COUNT 3

#define KEYBOARD_LETTERS_LOWER 0
#define KEYBOARD_LETTERS_UPPER 1
#define KEYBOARD_SYMBOLS 2
#define KEYBOARD_COUNT 3
#define KBROW_COUNT 4
#define KBCOL_COUNT 8

#define BUTTON_PAGE 0
#define BUTTON_BACK 1
#define BUTTON_OK 2
#define BUTTON_COUNT 3

#define KEY_ROLE_CHAR 0
#define KEY_ROLE_PAGE 1
#define KEY_ROLE_BACKSPACE 2
#define KEY_ROLE_OK 3

#define INPUT_NONE 0
#define INPUT_DPAD_UP 1
#define INPUT_DPAD_DOWN 2
#define INPUT_DPAD_LEFT 3
#define INPUT_DPAD_RIGHT 4
#define INPUT_A_BUTTON 5
#define INPUT_B_BUTTON 6
#define INPUT_LR_BUTTON 7
#define INPUT_SELECT 8
#define INPUT_START 9

#define INPUT_STATE_DISABLED 0
#define INPUT_STATE_ENABLED 1

// Main states of the screen's task.
#define STATE_FADE_IN 0
#define STATE_WAIT_FADE_IN 1
#define STATE_HANDLE_INPUT 2
#define STATE_MOVE_TO_OK_BUTTON 3
#define STATE_START_PAGE_SWAP 4
#define STATE_WAIT_PAGE_SWAP 5
#define STATE_PRESSED_OK 6
#define STATE_WAIT_SENT_TO_PC_MESSAGE 7
#define STATE_FADE_OUT 8
#define STATE_EXIT 9

#define WIN_KB_PAGE_1 0
#define WIN_KB_PAGE_2 1
#define WIN_TEXT_ENTRY 2
#define WIN_TEXT_ENTRY_BOX 3
#define WIN_BANNER 4
#define WIN_COUNT 5

#define PAGE_SWAP_UPPER 0
#define PAGE_SWAP_OTHERS 1
#define PAGE_SWAP_LOWER 2

#define GFXTAG_BACK_BUTTON 0
#define GFXTAG_OK_BUTTON 1
#define GFXTAG_PAGE_SWAP_FRAME 2
#define GFXTAG_PAGE_SWAP_BUTTON 3
#define GFXTAG_PAGE_SWAP_UPPER 4
#define GFXTAG_PAGE_SWAP_LOWER 5
#define GFXTAG_PAGE_SWAP_OTHERS 6
#define GFXTAG_CURSOR 7
#define GFXTAG_CURSOR_SQUISHED 8
#define GFXTAG_CURSOR_FILLED 9
#define GFXTAG_INPUT_ARROW 10
#define GFXTAG_UNDERSCORE 11
#define GFXTAG_COUNT 12
#define GFXTAG_RIVAL 255

#define PALTAG_MENU 0
#define PALTAG_PAGE_SWAP_UPPER 1
#define PALTAG_PAGE_SWAP_LOWER 2
#define PALTAG_PAGE_SWAP_OTHERS 3
#define PALTAG_PAGE_SWAP 4
#define PALTAG_CURSOR 5
#define PALTAG_BACK_BUTTON 6
#define PALTAG_OK_BUTTON 7
#define PALTAG_COUNT 8
#define PALTAG_RIVAL 255

// Sizes of the screen's game data. Where the data gives no size these are
// capacities chosen for it.
#define NAMING_TEXT_CAPACITY 32       // titles, keyboard rows, the hint
#define NAMING_MESSAGE_CAPACITY 128   // the sent-to-PC messages
#define NAMING_GUILD_TITLE_SIZE 12
#define NAMING_MENU_GFX_SIZE 1536
#define NAMING_LZ_WORDS 640            // a compressed tilemap or tile set
#define NAMING_SPRITE_GFX_SIZE 0x200   // one sprite sheet
#define NAMING_CURSOR_GFX_SIZE 0x300   // the cursor's three images
#define NAMING_PC_ICON_GFX_SIZE 0x200
#define NAMING_RIVAL_GFX_SIZE 0x900
#define NAMING_OAM_COUNT 8
// Subsprite tables of the buttons and the PC icon, at most 8 pieces each.
#define NAMING_SUBSPRITES_PAGE_FRAME 0
#define NAMING_SUBSPRITES_PAGE_LABEL 1
#define NAMING_SUBSPRITES_PAGE_BUTTON 2
#define NAMING_SUBSPRITES_BACK_BUTTON 3
#define NAMING_SUBSPRITES_OK_BUTTON 4
#define NAMING_SUBSPRITES_PC_ICON 5
#define NAMING_SUBSPRITE_TABLES 6
#define NAMING_SUBSPRITE_CAPACITY 8

struct NamingScreenTemplate
{
    u8 copyExistingString;
    u8 maxChars;
    u8 iconFunction;
    u8 addGenderIcon;
    u8 initialPage;
    const u8 *title;
};

struct NamingScreenData
{
    u8 tilemapBuffer1[0x800];
    u8 tilemapBuffer2[0x800];
    u8 tilemapBuffer3[0x800];
    u8 textBuffer[16];
    u8 tileBuffer[NAMING_MENU_GFX_SIZE];
    u8 state;
    u8 windows[WIN_COUNT];
    u16 inputCharBaseXPos;
    u16 bg1vOffset;
    u16 bg2vOffset;
    u16 bg1Priority;
    u16 bg2Priority;
    u8 bgToReveal;
    u8 bgToHide;
    u8 currentPage;
    u8 cursorSpriteId;
    u8 swapBtnFrameSpriteId;
    u8 keyRepeatStartDelayCopy;
    const NamingScreenTemplate *template_;
    u8 templateNum;
    u8 *destBuffer;
    u16 critterSpecies;
    u16 critterGender;
    u32 critterPersonality;
    MainCallback returnCallback;
};

extern NamingScreenData *sNamingScreen;

// --- Game data ---
PC_ASSET_EXTERN(u8, sKeyboardChars, KEYBOARD_COUNT *KBROW_COUNT *KBCOL_COUNT);
PC_ASSET_EXTERN(u8, sPageColumnCounts, KEYBOARD_COUNT);
PC_ASSET_EXTERN(u8, sPageColumnXPos, KEYBOARD_COUNT *KBCOL_COUNT);
PC_ASSET_EXTERN(u8, gText_YourName, NAMING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BoxName, NAMING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrsNickname, NAMING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RivalsName, NAMING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_GuildName, NAMING_GUILD_TITLE_SIZE);
PC_ASSET_EXTERN(u8, gText_MoveOkBack, NAMING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NamingMaleSymbol, 4);
PC_ASSET_EXTERN(u8, gText_NamingFemaleSymbol, 4);
PC_ASSET_EXTERN(u8, gText_AlphabetUpperLower, 64);
PC_ASSET_EXTERN(u8, sNamingScreenKeyboardText, KEYBOARD_COUNT *KBROW_COUNT *NAMING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sTransferredToPCMessages, 4 * NAMING_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(BgTemplate, sNamingBgTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sNamingWindowTemplates, WIN_COUNT + 1);
PC_ASSET_EXTERN(u16, gNamingScreenMenu_Pal, 96);
PC_ASSET_EXTERN(u16, gNamingScreenKeyboard_Pal, 16);
PC_ASSET_EXTERN(u16, gNamingScreenRival_Pal, 16);
PC_ASSET_EXTERN(u16, sNamingSpritePals, PALTAG_COUNT * 16);
PC_ASSET_EXTERN(u32, gNamingScreenMenu_Gfx, NAMING_LZ_WORDS);
PC_ASSET_EXTERN(u32, gNamingScreenBackground_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_EXTERN(u32, gNamingScreenKeyboardUpper_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_EXTERN(u32, gNamingScreenKeyboardLower_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_EXTERN(u32, gNamingScreenKeyboardSymbols_Tilemap, NAMING_LZ_WORDS);
PC_ASSET_EXTERN(u8, sNamingSpriteGfx, GFXTAG_COUNT *NAMING_SPRITE_GFX_SIZE);
PC_ASSET_EXTERN(u8, sNamingCursorGfx, NAMING_CURSOR_GFX_SIZE);
PC_ASSET_EXTERN(u8, sPCIconOff_Gfx, NAMING_PC_ICON_GFX_SIZE);
PC_ASSET_EXTERN(u8, sPCIconOn_Gfx, NAMING_PC_ICON_GFX_SIZE);
PC_ASSET_EXTERN(u8, sRival_Gfx, NAMING_RIVAL_GFX_SIZE);
PC_ASSET_EXTERN(OamData, sNamingOamData, NAMING_OAM_COUNT);
// The pieces of each subsprite table, and how many each has (0: the sprite
// is drawn whole; above the capacity reads as the capacity).
PC_ASSET_EXTERN(Subsprite, sNamingSubsprites, NAMING_SUBSPRITE_TABLES *NAMING_SUBSPRITE_CAPACITY);
PC_ASSET_EXTERN(u8, sNamingSubspriteCounts, NAMING_SUBSPRITE_TABLES);
PC_ASSET_EXTERN(u8, sKeyboardTextColors, KEYBOARD_COUNT * 3);
PC_ASSET_EXTERN(u8, sFillValues, KEYBOARD_COUNT);
PC_ASSET_EXTERN(u8, sGenderColors, 2 * 3);

// --- Entry ---
// Opens the screen of the template; the name typed is written into the
// buffer and returnCallback is installed as main callback 2. With no heap
// for the screen, or a template number past the table, the callback is
// installed at once and the buffer is left as it is.
void DoNamingScreen(u8 templateNum, u8 *destBuffer, u16 species, u16 gender, u32 personality, MainCallback returnCallback);
void Debug_NamingScreenPlayer(void);
void Debug_NamingScreenBox(void);
void Debug_NamingScreenCaughtCritter(void);
void Debug_NamingScreenNickname(void);
void Debug_NamingScreenRival(void);

void CB2_LoadNamingScreen(void);
void CB2_NamingScreen(void);
void Task_NamingScreen(u8 taskId);
void Task_HandleInput(u8 taskId);
void Task_UpdateButtonFlash(u8 taskId);
void Task_HandlePageSwapAnim(u8 taskId);

// Small operations, also used by tests to read the screen.
u8 GetInputEvent(void);
void GetCursorPos(s16 *x, s16 *y);
u8 GetCurrentPageColumnCount(void);
u8 GetKeyRoleAtCursorPos(void);

