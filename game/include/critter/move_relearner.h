// The move relearner: a full-screen menu, opened from an event script, in
// which the player teaches a party creature a move it could have learned by
// level, forgetting one through the summary screen when four are known. The
// script passes the party slot in gSpecialVar_0x8004 and reads the outcome
// back from it (1 learned, 0 gave up).
#pragma once
#include "critter/critter_info.h"
#include "gfx/list_menu.h"
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MAX_RELEARNER_MOVES 25
#define RELEARNER_CANCEL_ID 0xFE
#define RELEARNER_LIST_ROWS 7

// Windows of the screen.
#define RELEARNER_WIN_TYPE 2
#define RELEARNER_WIN_POWER_ACC 3
#define RELEARNER_WIN_PP 4
#define RELEARNER_WIN_DESCRIPTION 5
#define RELEARNER_WIN_LIST 6
#define RELEARNER_WIN_MESSAGE 7

#define FANFARE_MOVE_LEARNED 257

struct LearnMoveGfxResources
{
    u8 state;
    u8 spriteIds[2];          // the scroll arrows, up and down
    u8 scrollPositionMaybe;   // the list's scroll offset
    u8 numLearnableMoves;
    u8 reserved[3];
    ListMenuItem listMenuItems[MAX_RELEARNER_MOVES];
    u16 learnableMoves[MAX_RELEARNER_MOVES];
    u8 listMenuStrbufs[MAX_RELEARNER_MOVES][MOVE_NAME_LENGTH + 1];
    bool8 scheduleMoveInfoUpdate;
    u8 selectedPartyMember;
    u8 selectedMoveSlot;
    u8 reserved2;
    u8 listMenuTaskId;
    u8 bg1TilemapBuffer[0x800];
    u8 textColor[3];
    u8 selectedIndex;   // the item id under the cursor
    u16 listMenuScrollPos;
    u16 listMenuScrollRow;
};

extern LearnMoveGfxResources *sMoveRelearner;

// Game data: the screen picture (LZ77 tiles and map, with capacities chosen
// for a full screen of distinct tiles), its colours, the scroll arrow's
// tiles (one 16 x 16 image, 4-bit) and colours, move names and descriptions,
// and the texts.
#define MOVE_RELEARNER_GFX_WORDS 0x800
#define MOVE_RELEARNER_TILEMAP_WORDS 0x240
#define RELEARNER_TEXT_CAPACITY 0x100
PC_ASSET_EXTERN(u32, gMoveRelearner_Gfx, MOVE_RELEARNER_GFX_WORDS);
PC_ASSET_EXTERN(u32, gMoveRelearner_Tilemap, MOVE_RELEARNER_TILEMAP_WORDS);
PC_ASSET_EXTERN(u16, gMoveRelearner_Pal, 16);
PC_ASSET_EXTERN(u8, gMoveRelearnerArrow_Gfx, 0x80);
PC_ASSET_EXTERN(u16, gMoveRelearnerArrow_Pal, 16);
PC_ASSET_EXTERN(PcAddr, gMoveDescriptionPointers, MOVES_COUNT);   // game texts
PC_ASSET_EXTERN(u8, gText_TeachWhichMoveToCritter, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TeachMoveQues, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_GiveUpTryingToTeachNewMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterLearnedMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterIsTryingToLearnMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhichMoveShouldBeForgotten, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_StopLearningMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_1_2_and_Poof, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterForgotOldMoveAndCritterLearnedNewMove, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThreeHyphens, RELEARNER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizText_Cancel, RELEARNER_TEXT_CAPACITY);

// Script special: locks the field controls, fades to black and opens the
// screen once the fade is over.
void TeachMoveRelearnerMove(void);
void Task_InitMoveRelearnerMenu(u8 taskId);
void CB2_MoveRelearner_Init(void);
void CB2_MoveRelearner_Resume(void);
void CB2_MoveRelearner(void);
void VBlankCB_MoveRelearner(void);
