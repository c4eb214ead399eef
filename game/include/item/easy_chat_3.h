// The easy-chat screen's graphics: the graphics record, the loading stages,
// the phrase, title and instruction box, the phrase and chooser frames with
// their animations, the group view, keyboard and word list on the scrolled
// layer, the sprites, and the screen commands run frame by frame.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define EC_PRINT_BUFFER_SIZE 193
#define EC_PADDED_WORD_BUFFER_SIZE 512
#define EC_TILEMAP_ENTRIES 1024

struct ECWork
{
    u16 state;
    u16 windowId;
    u16 id;
    u8 frameAnimIdx;
    u8 frameAnimTarget;
    s8 frameAnimDelta;
    u8 modeIconState;
    u8 ecPrintBuffer[EC_PRINT_BUFFER_SIZE];
    u8 ecPaddedWordBuffer[EC_PADDED_WORD_BUFFER_SIZE];
    u16 bg2ScrollRow;
    s32 tgtBgY;
    s32 deltaBgY;
    Sprite *selectDestFieldCursorSprite;
    Sprite *rectCursorSpriteRight;
    Sprite *rectCursorSpriteLeft;
    Sprite *selectWordCursorSprite;
    Sprite *selectGroupHelpSprite;
    Sprite *modeIconsSprite;
    Sprite *upTriangleCursorSprite;
    Sprite *downTriangleCursorSprite;
    Sprite *startPgUpButtonSprite;
    Sprite *selectPgDnButtonSprite;
    u16 bg1TilemapBuffer[EC_TILEMAP_ENTRIES];
    u16 bg3TilemapBuffer[EC_TILEMAP_ENTRIES];
    // The set-up stage while loading (not the command's state).
    u8 loadStage;
    u8 loadStageWaited;
    u16 modeIconWait;   // frames the mode icons have been waited for
};

struct EasyChatPhraseFrameDimensions
{
    u8 left;
    u8 top;
    u8 width;
    u8 height;
};
static_assert(sizeof(EasyChatPhraseFrameDimensions) == 4);

extern ECWork *sEasyChatGraphicsResources;

// Chosen capacities of the screen's pictures.
#define EC_WINDOW_GFX_CAPACITY 4096
#define EC_WINDOW_TILEMAP_BYTES 2048
#define EC_FRAME_GFX_CAPACITY 1024
#define EC_KEYBOARD_TEXT_CAPACITY 64
#define EC_UNDERSCORE_CAPACITY 4
#define EC_TRIANGLE_CURSOR_BYTES 128    // 16 x 16
#define EC_RECTANGLE_CURSOR_BYTES 4096  // 4 images of 64 x 32
#define EC_BUTTON_WINDOW_BYTES 2048     // 64 x 64
#define EC_MODE_WINDOW_BYTES 5120       // 5 images of 64 x 32
#define EC_SCROLL_INDICATOR_BYTES 128   // 16 x 16
#define EC_START_SELECT_BYTES 512       // 2 images of 32 x 16
#define EC_COMPRESSED_SHEET_CAPACITY 6144
#define EC_NUM_SPRITE_PALETTES 4
#define EC_ANIM_CMDS 8   // chosen: commands of one sprite animation

// Sprite tags.
#define EC_TAG_TRIANGLE_CURSOR 0
#define EC_TAG_RECTANGLE_CURSOR 1
#define EC_TAG_SCROLL_INDICATOR 2
#define EC_TAG_START_SELECT_BUTTONS 3
#define EC_TAG_MODE_WINDOW 4
#define EC_TAG_BUTTON_WINDOW 5
#define EC_PAL_TAG_TRIANGLE_CURSOR 0
#define EC_PAL_TAG_RECTANGLE_CURSOR 1
#define EC_PAL_TAG_MISC_UI 2
#define EC_PAL_TAG_UNUSED 3

PC_ASSET_EXTERN(u16, gEasyChatWindow_Pal, 16);
PC_ASSET_EXTERN(u16, sTextInputFrameOrange_Pal, 16);
PC_ASSET_EXTERN(u16, sTextInputFrameGreen_Pal, 16);
PC_ASSET_EXTERN(u16, sTitleText_Pal, 4);
PC_ASSET_EXTERN(u16, sText_Pal, 5);
PC_ASSET_EXTERN(u8, gEasyChatWindow_Gfx, EC_WINDOW_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gEasyChatWindow_Tilemap, EC_WINDOW_TILEMAP_BYTES);
PC_ASSET_EXTERN(u8, sTextInputFrame_Gfx, EC_FRAME_GFX_CAPACITY);
PC_ASSET_EXTERN(EasyChatPhraseFrameDimensions, sPhraseFrameDimensions, 4);
PC_ASSET_EXTERN(BgTemplate, sEasyChatBgTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sEasyChatWindowTemplates, 4);   // title, instructions, chooser, end
PC_ASSET_EXTERN(WindowTemplate, sEasyChatYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(u8, sAlphabetKeyboardColumnOffsets, 7);
PC_ASSET_EXTERN(u8, sEasyChatKeyboardAlphabet, 4 * EC_KEYBOARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_Underscore, EC_UNDERSCORE_CAPACITY);
PC_ASSET_EXTERN(u8, gEasyChatTriangleCursor_Gfx, EC_TRIANGLE_CURSOR_BYTES);
PC_ASSET_EXTERN(u8, gEasyChatRectangleCursor_Gfx, EC_RECTANGLE_CURSOR_BYTES);
PC_ASSET_EXTERN(u8, gEasyChatButtonWindow_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_EXTERN(u8, gEasyChatMode_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_EXTERN(u8, gEasyChatSelectGroupHelp_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_EXTERN(u8, gEasyChatScrollIndicator_Gfx, EC_COMPRESSED_SHEET_CAPACITY);
PC_ASSET_EXTERN(u16, sEasyChatSpritePaletteColors, EC_NUM_SPRITE_PALETTES * 16);
PC_ASSET_EXTERN(AnimCmd, sAnim_RectangleCursor_OnGroup, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_RectangleCursor_OnButton, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_RectangleCursor_OnOthers, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_RectangleCursor_OnLetter, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_ModeWindow_Hidden, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_ModeWindow_ToGroup, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_ModeWindow_ToAlphabet, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_ModeWindow_ToHidden, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_ModeWindow_Transition, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_Frame0, EC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_Frame1, EC_ANIM_CMDS);

bool8 InitEasyChatGraphicsWork(void);
// One loading stage per call; TRUE while stages remain.
bool8 LoadEasyChatGraphics(void);
// TRUE when the last call of LoadEasyChatGraphics waited without finishing
// its stage (the rest belongs to a later frame).
bool8 ECWorkStageWaits(void);
void DestroyEasyChatGraphicsResources(void);
void EasyChatInterfaceCommand_Setup(u16 id);
// One step of the stored command; FALSE once it has finished.
bool8 EasyChatInterfaceCommand_Run(void);

// The chooser frame for an animation step, and window 0 on its interior.
void RedrawFrameByIndex(u8 step);
// The rows of the word list: printed, or their band cleared.
void PrintECRowsWin2(u8 row, u8 count);
void ClearECRowsWin2(u8 row, u8 count);
