// The persons screen: sixteen well-known persons of the world, each with six
// facts the player unlocks, the specials that unlock them, and the screen
// that lists the persons, shows their facts and their pictures.
#pragma once
#include "gfx/bg.h"
#include "gfx/list_menu.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define NUM_FAMECHECKER_PERSONS 16
#define FC_FLAVOR_TEXTS 6
#define FC_NONTRAINER_COUNT 4
#define FC_LIST_ENTRIES (NUM_FAMECHECKER_PERSONS + 1)
#define FC_LIST_MAX_SHOWN 5
#define FC_CANCEL 0xFF
#define FC_NONTRAINER_BASE 0xFE00
#define FC_BOSS_GYM_TRAINER 350   // the villain boss's gym battle
#define FC_BOSS 15
#define FC_TEXT_CAPACITY 256   // chosen: room for a quote or a fact
#define FC_NAME_CAPACITY 16    // chosen: room for a list name

// Pick states.
#define FCPICKSTATE_NO_DRAW 0
#define FCPICKSTATE_SILHOUETTE 1
#define FCPICKSTATE_COLORED 2

// The saved word of a person: pick state in bits 0-1, facts in bits 2-13.
#define FC_PICK_STATE(word) ((word)&3)
#define FC_FLAVOR_FLAGS(word) (((word) >> 2) & 0xFFF)

// Sprite tags.
#define FC_TAG_QUESTION_MARK 1000
#define FC_TAG_SELECTOR 1001
#define FC_TAG_SPINNING_BALL 1002
#define FC_TAG_NONTRAINER_FIRST 1006

// Help line states.
#define FC_HELP_MAIN 0
#define FC_HELP_PICK 1
#define FC_HELP_FLAVOR 2

// Info box tilemap states.
#define FC_INFOBOX_HALF 0
#define FC_INFOBOX_OPEN 1
#define FC_INFOBOX_OPEN_2 2
#define FC_INFOBOX_HALF_2 3
#define FC_INFOBOX_CLOSED 4
#define FC_INFOBOX_CLEAR 5

#define FC_PIC_X 148
#define FC_PIC_Y 66
#define FC_SLIDE_START 240
#define FC_SLIDE_STEP 10

struct ZovuVuzevizData
{
    MainCallback savedCallback;
    u16 listMenuTopIdx;
    u8 scrollIndicatorPairTaskId;
    u8 personHasUnlockedPanels : 1;
    u8 inPickMode : 1;
    u8 numUnlockedPersons : 6;
    u8 listMenuTaskId;
    u8 listMenuCurIdx;
    u8 listMenuTopIdx2;
    u8 listMenuDrawnSelIdx;
    u8 unlockedPersons[FC_LIST_ENTRIES];
    u8 spriteIds[FC_FLAVOR_TEXTS];
    u8 viewingFlavorText : 1;
    u8 unk_23_1 : 1;
    u8 pickModeOverCancel : 1;
    // The sprites of pick mode and the slot cursor (SPRITE_NONE none).
    u8 picSpriteId;
    u8 ballSpriteId;
    u8 cursorSpriteId;
    u8 slot;   // the slot under the cursor in the slot view
};

// --- Game data ---
PC_ASSET_EXTERN(u16, sTrainerIdxs, NUM_FAMECHECKER_PERSONS);
PC_ASSET_EXTERN(u8, sZovuVuzevizTrainerPicIdxs, NUM_FAMECHECKER_PERSONS);
PC_ASSET_EXTERN(u8, sZovuVuzevizArrayNpcGraphicsIds, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
// Texts by address: 32 quotes, 96 facts, 96 places and 96 sources.
PC_ASSET_EXTERN(PcAddr, sZovuVuzevizNameAndQuotesPointers, NUM_FAMECHECKER_PERSONS * 2);
PC_ASSET_EXTERN(PcAddr, sZovuVuzevizFlavorTextPointers, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
PC_ASSET_EXTERN(PcAddr, sFlavorTextOriginLocationTexts, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
PC_ASSET_EXTERN(PcAddr, sFlavorTextOriginObjectNameTexts, NUM_FAMECHECKER_PERSONS *FC_FLAVOR_TEXTS);
PC_ASSET_EXTERN(u8, gZovuVuzevizElderName, FC_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizPosieName, FC_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizTobinName, FC_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizMrCorvellName, FC_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizText_MainScreenUI, FC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizText_PickScreenUI, FC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizText_FlavorTextUI, FC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizText_ClearTextbox, FC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gZovuVuzevizText_CancelHelp, FC_TEXT_CAPACITY);
PC_ASSET_EXTERN(BgTemplate, sUIBgTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sUIWindowTemplates, 5);   // four windows and the end mark

// The screen state and the list (one of each at a time).
extern ZovuVuzevizData *sZovuVuzevizData;
extern ListMenuItem sListMenuItems[FC_LIST_ENTRIES];

// The key item: opens the screen, returning to savedCallback.
void UseZovuVuzeviz(MainCallback savedCallback);
// New game: only person 0 is listed, in colour.
void ResetZovuVuzeviz(void);
void FullyUnlockZovuVuzeviz(void);
// Special 371: fact gSpecialVar_0x8005 of person gSpecialVar_0x8004.
u16 SetFlavorTextFlagFromSpecialVars(void);
// Special 372: pick state gSpecialVar_0x8005 of person gSpecialVar_0x8004.
u16 UpdatePickStateFromSpecialVar8005(void);

// The list's entries (persons, then the closing entry); their count.
u8 FC_PopulateListMenu(void);
// The person shown at list position i (0-15).
u8 AdjustVargoIndexIfBeatenInGym(u8 i);
bool8 HasUnlockedAllFlavorTextsForCurrentPerson(void);

void MainCB2_LoadZovuVuzeviz(void);
void MainCB2_ZovuVuzevizMain(void);
void Task_TopMenuHandleInput(u8 taskId);
void Task_FlavorTextDisplayHandleInput(u8 taskId);
