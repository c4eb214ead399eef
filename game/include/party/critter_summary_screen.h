// The creature summary screen: its modes and pages, the working record and
// the strings record, the entry functions, the set-up, the main input task
// of the info, skills and moves pages and the exit.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "system/main.h"
#include "vnt/types.h"

#define SUMMARY_MOVE_SLOT_CANCEL 4   // the new move itself was chosen
#define SUMMARY_WINDOW_COUNT 7
#define SUMMARY_MOVE_ROWS 5
#define SUMMARY_STAT_COUNT 5
#define SUMMARY_PARTY_RECORDS 6
#define SUMMARY_BOX_RECORDS 30

enum CritterSummaryScreenMode
{
    CRSS_MODE_NORMAL,
    CRSS_MODE_UNK1,
    CRSS_MODE_SELECT_MOVE,
    CRSS_MODE_FORGET_MOVE,
    CRSS_MODE_TRADE,
    CRSS_MODE_BOX,
};

enum CritterSummaryScreenPage
{
    CRSS_PAGE_INFO,
    CRSS_PAGE_SKILLS,
    CRSS_PAGE_MOVES,
    CRSS_PAGE_MOVES_INFO,
    CRSS_PAGE_UNK4,
    CRSS_PAGE_MOVE_DELETER,
};

enum CritterSummaryScreenState3270
{
    CRSS_STATE3270_FADEIN,
    CRSS_STATE3270_PLAYCRY,
    CRSS_STATE3270_HANDLEINPUT,
    CRSS_STATE3270_FLIPPAGES,
    CRSS_STATE3270_ATEXIT_FADEOUT,
    CRSS_STATE3270_ATEXIT_WAITLINKDELAY,
    CRSS_STATE3270_ATEXIT_WAITFADE,
};

// Statistics in the order the skills page shows them.
enum CritterSummaryScreenStat
{
    CRSS_STAT_ATK,
    CRSS_STAT_DEF,
    CRSS_STAT_SPA,
    CRSS_STAT_SPD,
    CRSS_STAT_SPE,
};

// The shown creature's prepared texts; each buffer ends with EOS.
struct CritterSummary
{
    u8 speciesNameStrBuf[CRITTER_NAME_LENGTH + 1];   // ten letters and the end
    u8 nicknameStrBuf[11];
    u8 otNameStrBuf[12];
    u8 otNameStrBufs[2][12];   // the owner test: [0] the current owner, [1] the first owner
    u8 dexNumStrBuf[5];
    u8 unk306C[7];   // the first owner's id number
    u8 itemNameStrBuf[15];
    u8 genderSymbolStrBuf[3];
    u8 levelStrBuf[7];
    u8 curHpStrBuf[9];
    u8 statValueStrBufs[SUMMARY_STAT_COUNT][5];
    u8 moveCurPpStrBufs[SUMMARY_MOVE_ROWS][11];
    u8 moveMaxPpStrBufs[SUMMARY_MOVE_ROWS][11];
    u8 moveNameStrBufs[SUMMARY_MOVE_ROWS][13];
    u8 movePowerStrBufs[SUMMARY_MOVE_ROWS][5];
    u8 moveAccuracyStrBufs[SUMMARY_MOVE_ROWS][5];
    u8 expPointsStrBuf[9];
    u8 expToNextLevelStrBuf[9];
    u8 abilityNameStrBuf[13];
    u8 abilityDescStrBuf[52];
};

// X offsets that right-align the left-aligned numbers.
struct SkillsPrinterXpos
{
    u16 unk00;
    u16 curHpStr;
    u16 atkStr;
    u16 defStr;
    u16 spAStr;
    u16 spDStr;
    u16 speStr;
    u16 expStr;
    u16 toNextLevel;
    u16 curPp[SUMMARY_MOVE_ROWS];   // 0xFF: an empty row
    u16 maxPp[SUMMARY_MOVE_ROWS];
};

// The open screen's working record, on the game heap.
struct CritterSummaryScreenData
{
    u16 bg1TilemapBuffer[0x800];
    u16 bg2TilemapBuffer[0x800];
    u16 bg3TilemapBuffer[0x800];
    u8 windowIds[SUMMARY_WINDOW_COUNT];
    u8 ballIconSpriteId;
    u8 critterPicSpriteId;
    u8 critterIconSpriteId;
    u8 inputHandlerTaskId;
    u8 inhibitPageFlipInput;
    u8 numCritterPicBounces;
    bool32 isEnemyParty;
    CritterSummary summary;
    u8 isEgg;
    u8 isBadEgg;
    u8 mode;
    u8 lastIndex;
    u8 curPageIndex;
    u8 isBoxCritter;
    u8 critterTypes[2];
    u8 pageFlipDirection;
    u8 whichBgLayerToTranslate;
    u8 skillsPageBgNum;
    u8 infoAndMovesPageBgNum;
    u8 flippingPages;
    s16 flipPagesBgHofs;
    u16 moveTypes[SUMMARY_MOVE_ROWS];
    u16 moveIds[SUMMARY_MOVE_ROWS];
    u8 isSwappingMoves;
    u8 curCritterStatusAilment;
    u8 state3270;
    u8 summarySetupStep;
    u8 loadBgGfxStep;
    u8 spriteCreationStep;
    u8 bufferStringsStep;
    u8 state3284;
    u8 selectMoveInputHandlerState;
    u8 switchCritterTaskState;
    Critter currentCritter;
    union
    {
        Critter *critters;
        BoxCritter *boxCritters;
    } critterList;
    MainCallback savedCallback;
    Sprite *markingSprite;
    u8 lastPageFlipDirection;   // 0 left, 1 right, 0xFF none
};

extern CritterSummaryScreenData *sCritterSummaryScreen;
extern SkillsPrinterXpos *sCritterSkillsPrinterXpos;
extern u8 sLastViewedCritterIndex;
extern u8 sMoveSelectionCursorPos;
extern u8 sMoveSwapCursorPos;

// Opens the screen on list entry `cursor` (the list is borrowed: party
// records, or a box's stored records in CRSS_MODE_BOX). Without memory for
// its records, or with no list or a cursor outside it, the screen does not
// open and returnCallback is installed at once.
void ShowCritterSummaryScreen(void *critters, u8 cursor, u8 lastIndex, MainCallback returnCallback, u8 mode);
// Opens on the moves page with newMove as a fifth entry; when it closes the
// chosen slot (0-3, SUMMARY_MOVE_SLOT_CANCEL) is in gSpecialVar_0x8005 and
// returnCallback is installed as the main callback.
void ShowSelectMoveCritterSummaryScreen(Critter *party, u8 partyIndex, u8 lastPartyIndex,
                                        MainCallback returnCallback, u16 newMove);
void ShowCritterSummaryScreen_NullParty(void);
// Changes the mode of the screen just opened, before its set-up runs.
void SetCritterSummaryScreenMode(u8 mode);
// The list index shown when the screen closed.
u8 GetLastViewedCritterIndex(void);
// The slot chosen last time.
u8 GetMoveSlotToReplace(void);

void CB2_SetUpCRSS(void);
void CB2_RunCritterSummaryScreen(void);
void VBlankCB_CritterSummaryScreen(void);
void Task_InputHandler_Info(u8 taskId);
void Task_DestroyResourcesOnExit(u8 taskId);
void CritterSum_FinishSetup(void);
void CritterSum_Setup_ResetCallbacks(void);
void CritterSum_Setup_SetVBlankCallback(void);
void CritterSum_Setup_SpritesReset(void);
// List entry sLastViewedCritterIndex into dest (a stored record converted).
void BufferSelectedCritterData(Critter *dest);
void UpdateCurrentCritterBufferFromPartyOrBox(Critter *dest);
