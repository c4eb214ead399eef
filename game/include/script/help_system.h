// The help screen overlay: the help context every screen announces, the
// screen that opens over the game on L or R with topics and questions chosen
// for the context, its list controller and text drawing; and the utilities
// that store and restore the screen an overlay covers (callbacks, display
// registers, the tiles at video offset 0xC000, text colours) and render game
// text into 4-bit tiles.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define HELP_MAP_TILES_OFFSET 0xC000
#define HELP_MAP_TILES_SIZE 0x4000

// Contexts the tables hold rows for (screens use ids up to this).
#define HELP_CONTEXT_CAPACITY 64
#define HELPCONTEXT_BEDROOM 14
#define HELPCONTEXT_PLAYERS_HOUSE 15
#define HELPCONTEXT_CRITTER_CENTER 16
#define HELPCONTEXT_MART 17
#define HELPCONTEXT_GYM 18
#define HELPCONTEXT_INDOORS 19
#define HELPCONTEXT_OVERWORLD 20
#define HELPCONTEXT_DUNGEON 21
#define HELPCONTEXT_SURFING 22
#define HELPCONTEXT_WILD_BATTLE 23
#define HELPCONTEXT_TRAINER_BATTLE_SINGLE 24
#define HELPCONTEXT_TRAINER_BATTLE_DOUBLE 25
#define HELPCONTEXT_SAFARI_BATTLE 26

enum HelpSystemTopics
{
    TOPIC_WHAT_TO_DO,
    TOPIC_HOW_TO_DO,
    TOPIC_TERMS,
    TOPIC_ABOUT_GAME,
    TOPIC_TYPE_MATCHUP,
    TOPIC_EXIT,
    TOPIC_COUNT
};
#define TOPIC_LISTS 5

#define HELP_TEXT_CAPACITY 40
#define HELP_ITEM_TEXT_CAPACITIES \
    {                             \
        45, 49, 64, 16, 16        \
    }
#define HELP_TERMS_BASIC_CAPACITY 16
#define HELP_MAP_LIST_CAPACITY 32
#define HELP_DUNGEON_COUNT 16
#define HELP_LIST_ITEMS_CAPACITY 52
#define HELP_LIST_MAX_SHOWED 7
#define HELP_TILES_SIZE 288
#define HELP_LIST_END 0xFF
#define HELP_MAP_LIST_END 0xFFFF
#define HELP_ITEM_EXIT (-2)

// Sound effects of the screen.
#define SE_HELP_OPEN 250
#define SE_HELP_CLOSE 251
#define SE_HELP_ERROR 252
#define HELP_BACKDROP_COLOR 0x61E0

struct HelpSystemState
{
    u8 level;   // 0 topic list, 1 item list, 2 an item shown
    u8 topic;
    u8 scrollMain;
    u8 scrollSub;
};

struct ListMenuItem;
struct HelpSystemListMenuItem
{
    const u8 *label;
    s32 index;
};

struct HelpSystemListMenu_sub
{
    const HelpSystemListMenuItem *items;
    u16 totalItems;
    u16 maxShowed;
    u8 left;
    u8 top;
};

struct HelpSystemListMenu
{
    HelpSystemListMenu_sub sub;
    u8 itemsAbove;
    u8 cursorPos;
    u8 state;
};

struct DungeonMapRange
{
    u8 mapGroup;
    u8 mapNum;
    u8 count;
};

// --- Game data (texts are per-text objects; lists are addresses of
// byte lists ended by 0xFF, or map lists ended by 0xFFFF) ---
extern const u8 *const sHelpSystemTopicPtrs[TOPIC_COUNT];
extern const u8 *const sHelpSystemTopicMouseoverDescriptionPtrs[TOPIC_COUNT];
PC_ASSET_EXTERN(u8, sHelpSystemContextTopicOrder, TOPIC_COUNT);
PC_ASSET_EXTERN(u8, sHelpSystemContextTopicFlags, HELP_CONTEXT_CAPACITY *TOPIC_COUNT);
PC_ASSET_EXTERN(PcAddr, sHelpSystemSubmenuItemLists, HELP_CONTEXT_CAPACITY *TOPIC_LISTS);
// Per topic, the item labels (questions) and the item texts (answers).
PC_ASSET_EXTERN(PcAddr, sHelpSystemSpecializedQuestionTextPtrs, 45);
PC_ASSET_EXTERN(PcAddr, sHelpSystemSpecializedAnswerTextPtrs, 45);
PC_ASSET_EXTERN(PcAddr, sHelpSystemMenuTopicTextPtrs, 49);
PC_ASSET_EXTERN(PcAddr, sHelpSystemHowToUseMenuTextPtrs, 49);
PC_ASSET_EXTERN(PcAddr, sHelpSystemTermTextPtrs, 64);
PC_ASSET_EXTERN(PcAddr, sHelpSystemTermDefinitionsTextPtrs, 64);
PC_ASSET_EXTERN(PcAddr, sHelpSystemGeneralTopicTextPtrs, 16);
PC_ASSET_EXTERN(PcAddr, sHelpSystemGeneralTopicDescriptionTextPtrs, 16);
PC_ASSET_EXTERN(PcAddr, sHelpSystemTypeMatchupTextPtrs, 16);
PC_ASSET_EXTERN(PcAddr, sHelpSystemTypeMatchupDescriptionTextPtrs, 16);
PC_ASSET_EXTERN(u8, sTerms_Basic, HELP_TERMS_BASIC_CAPACITY);
PC_ASSET_EXTERN(u16, sMartMaps, HELP_MAP_LIST_CAPACITY);
PC_ASSET_EXTERN(u16, sGymMaps, HELP_MAP_LIST_CAPACITY);
PC_ASSET_EXTERN(DungeonMapRange, sDungeonMaps, HELP_DUNGEON_COUNT);
PC_ASSET_EXTERN(u8, sTiles, HELP_TILES_SIZE);
PC_ASSET_EXTERN(u16, sPals, 16);
PC_ASSET_EXTERN(u8, gText_Help, HELP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HelpWelcome, 512);
PC_ASSET_EXTERN(u8, gText_HelpExit, HELP_TEXT_CAPACITY);
// The storage PC owner's name in help texts.
#define HELP_NAME_CAPACITY 16
PC_ASSET_EXTERN(u8, gText_HelpTobin, HELP_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HelpSomeone, HELP_NAME_CAPACITY);

// --- State ---
extern bool8 gHelpSystemEnabled;
extern bool8 gHelpSystemToggleWithRButtonDisabled;
// While 0 the help screen lowers the music to half volume while it is open.
extern u8 gDisableHelpSystemVolumeReduce;
extern u16 gHelpContextIdBackup;
extern HelpSystemState gHelpSystemState;
extern HelpSystemListMenu gHelpSystemListMenu;
extern HelpSystemListMenuItem gHelpSystemListMenuItems[HELP_LIST_ITEMS_CAPACITY];
extern u8 sDelayTimer;

// --- Contexts ---
void SetHelpContext(u8 id);
void SetHelpContextDontCheckBattle(u8 id);
u16 GetHelpContext(void);
void Script_SetHelpContext(void);
void BackupHelpContext(void);
void RestoreHelpContext(void);
void SetHelpContextForMap(void);
bool8 IsInDungeonMap(void);
// TRUE when the current map is in a 0xFFFF-ended list of group * 256 + number.
bool8 IsCurrentMapInArray(const u16 *maps);

// --- Enable ---
void HelpSystem_Disable(void);
void HelpSystem_Enable(void);
void HelpSystem_EnableToggleWithRButton(void);
void HelpSystem_DisableToggleWithRButton(void);
bool8 HelpSystem_IsSinglePlayer(void);
bool8 HelpSystem_UpdateHasntSeenIntro(void);
// Forgets that the intro was seen (a new start-up).
void HelpSystem_ResetSeenIntro(void);

// --- The screen ---
// True when the help screen took this frame.
bool8 RunHelpSystemCallback(void);
u8 GetHelpSystemMenuLevel(void);
bool8 IsHelpSystemSubmenuEnabled(u8 id);
// The menu's frame: FALSE closes the screen.
bool8 RunHelpMenuSubroutine(HelpSystemListMenu *menu, HelpSystemListMenuItem *items);

// --- Overlay utilities ---
// The vertical- and horizontal-blank callbacks: stored, then cleared.
void SaveCallbacks(void);
void RestoreCallbacks(void);
// DISPCNT, BG0CNT, BG0HOFS, BG0VOFS and BLDCNT through the register mirror.
void SaveMapGPURegs(void);
void RestoreGPURegs(void);
// 16 KiB of video memory from offset 0xC000, through the DMA queue.
void SaveMapTiles(void);
void RestoreMapTiles(void);
void SaveMapTextColors(void);
void RestoreMapTextColors(void);

// Renders text in a font (0 small, 4 male, 5 female, any other the normal
// font) at pixel (x, y) of a tile-ordered 4-bit surface `width` by `height`
// tiles, in the current text colours; glyphs are cut at the surface's edge.
// A new line starts a font's line lower at x; keypad icons are drawn from
// the icon sheet; the player-name placeholder gives the player's name and
// the first string variable's the storage PC owner's (gText_HelpTobin once
// flag 0x834 is set, else gText_HelpSomeone); other placeholders, prompts
// and control codes print nothing (a literal code prints its glyph).
void HelpSystemRenderText(u8 fontId, u8 *dest, const u8 *text, u8 x, u8 y, u8 width, u8 height);

// --- Drawing and the list controller (help_system_util) ---
// The staging buffer's text surface: 26 x 16 tiles at tile 16.
#define HELP_BITMAP_WIDTH 26
#define HELP_BITMAP_HEIGHT 16
#define HELP_BITMAP_TILE 16
#define HELP_HEADER_TILE 432
#define HELP_HEADER_WIDTH 8
#define HELP_HEADER_HEIGHT 2
#define HELP_TILEMAP_OFFSET 0x3800
#define HELP_BLANK_TILE 0x1FF
u8 *HelpSystemBitmap(void);
void HS_BufferFillMapWithTile1FF(void);
void HS_DrawBgTilemapRect(u16 tile, u8 left, u8 top, u8 width, u8 height, u16 increment);
void CommitTilemap(void);
void HS_ShowOrHideWordHELPinTopLeft(u8 show);
void HS_ShowOrHideControlsGuideInTopRight(u8 show);
void HS_ShowOrHideMainWindowText(u8 show);
void HS_SetMainWindowBgBrightness(u8 light);
void HS_ShowOrHideToplevelTooltipWindow(u8 show);
void HS_ShowOrHideHeaderAndFooterLines_Lighter(u8 show);
void HS_ShowOrHideHeaderAndFooterLines_Darker(u8 show);
void HS_ShowOrHideVerticalBlackBarsAlongSides(u8 show);
void HS_ShowOrHideHeaderLine_Darker_FooterStyle(u8 show);
void HS_ShowOrHideScrollArrows(u8 which, u8 show);
void HelpSystem_FillPanel1(void);
void HelpSystem_FillPanel2(void);
void HelpSystem_FillPanel3(void);
void HelpSystem_PrintTextAt(const u8 *text, u8 x, u8 y);
void HelpSystem_PrintTextInTopLeftCorner(const u8 *text);
void HelpSystem_PrintTextRightAlign_Row52(const u8 *text);
void HelpSystem_PrintQuestionAndAnswerPair(const u8 *question, const u8 *answer);
void HelpSystem_PrintTopicMouseoverDescription(const u8 *text);
void DecompressAndRenderGlyph(u8 fontId, u16 glyph, u8 *dest, u8 x, u8 y, u8 width, u8 height);
void HelpSystem_InitListMenuController(HelpSystemListMenu_sub *sub, u8 cursorPos, u8 itemsAbove);
void PrintListMenuItems(void);
void PlaceListMenuCursor(void);
void HS_RemoveSelectionCursorAt(u8 row);
// One step: 0 nothing moved, 1 the cursor row moved, 2 the list scrolled.
u8 TryMoveCursor1(u8 down);
bool8 MoveCursor(u8 steps, u8 down);
void HS_UpdateMenuScrollArrows(void);
void HelpSystem_SetInputDelay(u8 frames);
s32 HelpSystem_GetMenuInput(void);
// The selected item's id.
s32 HelpSystem_GetCursorItem(void);
