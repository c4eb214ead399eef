// The party menu: its request record, its one entry, the working records of
// an opening, the set-up and the closing paths, and what other subsystems
// read after it closes.
#pragma once
#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define ITEM_TM01 289
#define NUM_TECHNICAL_MACHINES 50
#define NUM_HIDDEN_MACHINES 8
#define NUM_MACHINE_ITEMS (NUM_TECHNICAL_MACHINES + NUM_HIDDEN_MACHINES)   // items 289-346

// Menu types.
#define PM_TYPE_FIELD 0
#define PM_TYPE_BATTLE 1
#define PM_TYPE_PICK_ONE 3
#define PM_TYPE_PICK_FOR_BATTLE 4
#define PM_TYPE_MULTI_SHOWCASE 5
#define PM_TYPE_DAYCARE 6
#define PM_TYPE_RELEARNER 7
#define PM_TYPE_BOARD_REGISTER 8
#define PM_TYPE_BOARD_TRADE 9
#define PM_TYPE_TRADE_EXIT 10
#define PM_TYPE_MINIGAME 11

// Slot box layouts; PM_LAYOUT_KEEP keeps the stored one.
#define PM_LAYOUT_SINGLE 0
#define PM_LAYOUT_DOUBLE 1
#define PM_LAYOUT_MULTI 2
#define PM_LAYOUT_SHOWCASE 3
#define PM_LAYOUT_COUNT 4
#define PM_LAYOUT_KEEP 0xFF

// Party actions: what choosing a creature does.
#define PM_ACTION_CHOOSE 0
#define PM_ACTION_MUST_SEND_OUT 1
#define PM_ACTION_TRAPPED 2
#define PM_ACTION_USE_ITEM 3
#define PM_ACTION_ABILITY_BLOCKS 4
#define PM_ACTION_GIVE_BAG_ITEM 5
#define PM_ACTION_GIVE_PC_ITEM 6
#define PM_ACTION_GIVE_MAILBOX_MAIL 7
#define PM_ACTION_SWITCH_TARGET 8
#define PM_ACTION_SWITCHING 9
#define PM_ACTION_SOFTBOILED_TARGET 10
#define PM_ACTION_PICK_AND_CLOSE 11
#define PM_ACTION_TUTOR 12
#define PM_ACTION_MINIGAME 13
#define PM_ACTION_DEMO_ITEM 14

// Kinds of battle of PM_TYPE_PICK_FOR_BATTLE.
#define CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE 0
#define CHOOSE_CRITTERS_FOR_BATTLE_TOWER 1
#define CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE 2

// Cursor positions past the party slots.
#define PARTY_SLOT_CONFIRM 6
#define PARTY_SLOT_CANCEL 7

// Prompt messages (ids of sActionStringTable); PM_MSG_NONE shows none.
#define PM_MSG_CHOOSE_CRITTER 0
#define PM_MSG_COUNT 27
#define PM_MSG_NONE 127

// Slot box columns of sPartyBoxInfoRects.
#define PARTY_BOX_LEFT_COLUMN 0
#define PARTY_BOX_RIGHT_COLUMN 1

#define PARTY_MENU_HELP_CONTEXT 5
#define PARTY_BG_TILEMAP_SIZE 0x800      // 32 x 32 entries of layer 1
#define PARTY_PAL_BUFFER_COLORS 176      // the first 11 background palettes
#define PARTY_SPRITE_COORDS_PER_SLOT 8   // icon, held item, status, ball: x and y each

// Capacities of the game data (chosen): the LZ77 background tiles, tilemap
// and palette, a text, a box's rectangles (24 bytes of data items, 4 of the
// description).
#define PARTY_BG_GFX_WORDS 0x1000
#define PARTY_BG_GFX_MAX_BYTES 0x8000   // a decompressed size above this loads nothing
#define PARTY_BG_TILEMAP_WORDS 0x300
#define PARTY_BG_PAL_WORDS 0x80
#define PARTY_TEXT_CAPACITY 64
#define PARTY_BOX_RECT_BYTES 28

typedef void (*PartyBoxBlitFunc)(u8 windowId, u8 x, u8 y, u8 width, u8 height, bool8 hideHP);
typedef void (*PartyItemUseFunc)(u8 taskId, TaskFunc task);

struct PartyMenu
{
    MainCallback exitCallback;
    TaskFunc task;
    u8 menuType : 4;
    u8 layout : 2;
    u8 chooseCrittersBattleType : 2;
    s8 slotId;
    s8 slotId2;
    u8 action;
    u16 bagItem;
    s16 data[2];
};

struct PartyMenuInternal
{
    TaskFunc task;
    MainCallback exitCallback;
    u32 chooseMultiple : 1;
    u32 lastSelectedSlot : 3;
    u32 spriteIdConfirmCritterBall : 7;
    u32 spriteIdCancelCritterBall : 7;
    u32 messageId : 14;
    u8 windowId[3];
    u8 actions[8];
    u8 numActions;
    u16 palBuffer[256];
    s16 data[16];
};

// A box's rectangles: the data items (nickname, level, gender, HP, max HP:
// x, y, width, height; the HP bar: x, y, width) and the description text.
struct PartyMenuBoxInfoRects
{
    PartyBoxBlitFunc blitFunc;
    const u8 *dimensions;   // 24 bytes
    u8 descTextLeft;
    u8 descTextTop;
    u8 descTextWidth;
    u8 descTextHeight;
};

struct PartyMenuBox
{
    const PartyMenuBoxInfoRects *infoRects;
    const u8 *spriteCoords;   // the slot's 8 coordinates
    u8 windowId;
    u8 critterSpriteId;
    u8 itemSpriteId;
    u8 critterballSpriteId;
    u8 statusSpriteId;
};

// --- Game data ---
PC_ASSET_EXTERN(u16, sTMHMMoves, NUM_MACHINE_ITEMS);   // the move each machine teaches
PC_ASSET_EXTERN(u32, gPartyMenuBg_Gfx, PARTY_BG_GFX_WORDS);
PC_ASSET_EXTERN(u32, gPartyMenuBg_Tilemap, PARTY_BG_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gPartyMenuBg_Pal, PARTY_BG_PAL_WORDS);
PC_ASSET_EXTERN(u8, sPartyMenuSpriteCoords, PM_LAYOUT_COUNT *PARTY_SIZE *PARTY_SPRITE_COORDS_PER_SLOT);
PC_ASSET_EXTERN(u8, sPartyBoxInfoRectsData, 2 * PARTY_BOX_RECT_BYTES);
PC_ASSET_EXTERN(u8, gText_PartyMenu_OK, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(BgTemplate, sPartyMenuBgTemplates, 3);
PC_ASSET_EXTERN(WindowTemplate, sConfirmButtonWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sMultiCancelButtonWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sCancelButtonWindowTemplate, 1);

// The two box records, built over the rectangles of the game data when the
// boxes are set up.
extern PartyMenuBoxInfoRects sPartyBoxInfoRects[2];
// The prompt texts by message id (0-26).
extern const u8 *const sActionStringTable[PM_MSG_COUNT];

// --- State ---
extern PartyMenu gPartyMenu;
extern PartyMenuInternal *sPartyMenuInternal;
extern PartyMenuBox *sPartyMenuBoxes;
extern u8 *sPartyBgGfxTilemap;
extern u8 *sPartyBgTilemapBuffer;
extern bool8 gPartyMenuUseExitCallback;   // a creature was chosen to switch in
extern u8 gSelectedCritterPartyId;
#define SELECTED_ORDER_COUNT 3
extern u8 gSelectedOrderFromParty[SELECTED_ORDER_COUNT];   // 1-based slots chosen for a battle, 0 none
extern u8 gBattlePartyCurrentOrder[SELECTED_ORDER_COUNT];
extern PartyItemUseFunc gItemUseCB;

// --- Entry and exit ---
// Opens the menu from the next frame; when the working record cannot be
// allocated the exit callback is installed at once.
void InitPartyMenu(u8 menuType, u8 layout, u8 partyAction, bool8 keepCursorPos, u8 messageId, TaskFunc task,
                   MainCallback exitCallback);
void CB2_InitPartyMenu(void);
void CB2_UpdatePartyMenu(void);
void VBlankCB_PartyMenu(void);
// The start menu's party menu.
void CB2_PartyMenuFromStartMenu(void);
// Fades out and closes through the exit callback (the working one when set).
void Task_ClosePartyMenu(u8 taskId);
void Task_ClosePartyMenuAndSetCB2(u8 taskId);
// Aborts the screen: fades out and closes through gPartyMenu's exit callback.
void ExitPartyMenu(void);
void Task_ExitPartyMenu(u8 taskId);
// Frees the working memory that is set, and clears each pointer it frees.
void FreePartyPointers(void);
void ResetPartyMenu(void);
// Copies background palette 3 into palette n & 0xF (unfaded and faded).
void PartyPaletteBufferCopy(u8 palNum);

// --- Accessors ---
u8 GetCursorSelectionCritterId(void);
// The ailment of a status word: 1 poison (either kind), 2 paralysis, 3 sleep,
// 4 freeze, 5 burn, 0 none.
u8 GetAilmentFromStatus(u32 status);
u8 GetPartyMenuType(void);
bool8 IsMultiBattle(void);
void SwapPartyCritter(Critter *a, Critter *b);
void GetCritterNickname(Critter *critter, u8 *dest);

// The party index, in the party menu's order, of a battle party index.
u8 GetPartyIdFromBattlePartyId(u8 battlePartyId);

// --- Moves ---
// TRUE when one of the creature's four move slots holds the move.
struct Critter;
bool8 CritterKnowsMove(Critter *critter, u16 move);
// The move a machine item teaches; 0 for any other item.
u16 ItemIdToBattleMoveId(u16 item);
