// The game corner's slot machines: three reels of 21 icons, a bet of one to
// three coins over up to five pay lines, a per-machine bias that steers the
// stops, payouts counted into the coin case, a help panel and an exit
// question.
#pragma once
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define NUM_SLOT_MACHINES 6
#define NUM_REELS 3
#define REEL_NUM_ICONS 21
#define REEL_NO_DEST 21
#define NUM_GRID_CELLS 9
#define NUM_PAY_LINES 5
#define NUM_PAIR_CHECKS 15
#define NUM_SETUP_TASK_SLOTS 8
#define NUM_PAYOUT_RANKS 7
#define MAX_BET 3
#define HBLANK_FIRST_LINE 43
#define HBLANK_LINES 84   // scan lines 43 to 126

// Reel icons; a grid cell of a reel still spinning holds no icon.
#define ICON_7 0
#define ICON_VEXOR 1
#define ICON_ZAPPET 2
#define ICON_SPLODGE 3
#define ICON_CHERRIES 4
#define ICON_COILBIT 5
#define ICON_CLAMPO 6
#define ICON_NONE 7

// Set-up task functions by number.
enum
{
    SLOTTASK_GFX_INIT,
    SLOTTASK_FADEOUT,
    SLOTTASK_UPDATE_LINE_STATES,
    SLOTTASK_MOONPIP_ON_REELS_START,
    SLOTTASK_START_WIN_EFFECTS,
    SLOTTASK_STOP_WIN_EFFECTS,
    SLOTTASK_MOONPIP_FAINTED,
    SLOTTASK_MOONPIP_NEUTRAL,
    SLOTTASK_UPDATE_COINS,
    SLOTTASK_MSG_OUT_OF_COINS,
    SLOTTASK_ASK_QUIT,
    SLOTTASK_DESTROY_YESNO,
    SLOTTASK_PRESS_BUTTON,
    SLOTTASK_RELEASE_BUTTONS,
    SLOTTASK_SHOW_HELP,
    SLOTTASK_HIDE_HELP,
    SLOTTASK_COUNT,
};

// Mascot animations.
#define MOONPIP_ANIM_NEUTRAL 0
#define MOONPIP_ANIM_SPINNING 1
#define MOONPIP_ANIM_PAYOUT 2
#define MOONPIP_ANIM_LOSE 3

struct SlotMachineState
{
    MainCallback savedCallback;
    u16 machineIdx;
    u16 currentReel;
    u16 machineBias;
    u16 slotRewardClass;
    u16 biasCooldown;
    u16 bet;
    u8 taskId;
    u8 spinReelsTaskId;
    bool32 reelIsSpinning[NUM_REELS];
    s16 reelPositions[NUM_REELS];
    s16 reelSubpixel[NUM_REELS];
    s16 destReelPos[NUM_REELS];
    s16 reelStopOrder[NUM_REELS];
    u32 reel2BiasInPlay;
    bool32 winFlags[NUM_PAY_LINES];
    u16 payout;
};

struct SlotMachineGfxManager
{
    u8 reelIconSprites[NUM_REELS][5];
    u8 creditDigitSprites[4];
    u8 payoutDigitSprites[4];
    u8 moonpipSprites[2];
    s16 *reelIconAffineParamPtr;
    u8 reelIconMatrix;
};

struct SlotMachineSetupTask
{
    u16 funcno;
    u8 state;
    u8 active;
};

struct SlotMachineSetupTaskData
{
    SlotMachineSetupTask tasks[NUM_SETUP_TASK_SLOTS];
    u8 reelButtonToPress;
    s32 bg1X;
    bool32 yesNoMenuActive;
    u16 buttonPressedTiles[NUM_REELS][4];
    u16 buttonReleasedTiles[NUM_REELS][4];
    u16 bg0TilemapBuffer[0x400];
    u16 bg1TilemapBuffer[0x400];
    u16 bg2TilemapBuffer[0x400];
    u16 bg3TilemapBuffer[0x400];
};

// A pay line: its three grid cells and the bet it needs.
struct SlotRowAttributes
{
    u8 cells[3];
    u8 minBet;
};

// The lamp tiles of a pay line on the machine's layer (tiles).
struct SlotLineLamps
{
    u8 x;
    u8 y;
    u8 width;
    u8 height;
};

typedef u8 SlotReelIcons[REEL_NUM_ICONS];
typedef u16 SlotBiasChances[7];
typedef u8 SlotCellPair[2];
typedef u8 SlotCellTriple[3];

// Game data.
PC_ASSET_EXTERN(SlotReelIcons, sReelIconAnimByReelAndPos, NUM_REELS);
PC_ASSET_EXTERN(SlotBiasChances, sReelBiasChances, NUM_SLOT_MACHINES);
PC_ASSET_EXTERN(SlotCellPair, sSecondReelBiasCheckIndices, NUM_PAIR_CHECKS);
PC_ASSET_EXTERN(SlotCellTriple, sThirdReelBiasCheckIndices, NUM_PAY_LINES);
PC_ASSET_EXTERN(SlotRowAttributes, sRowAttributes, NUM_PAY_LINES);
PC_ASSET_EXTERN(u16, sPayoutTable, NUM_PAYOUT_RANKS);
PC_ASSET_EXTERN(u16, sReelIconScaleByLine, HBLANK_LINES);
PC_ASSET_EXTERN(u16, sReelBrightnessByLine, HBLANK_LINES);
PC_ASSET_EXTERN(SlotLineLamps, sLineLamps, NUM_PAY_LINES);

extern SlotMachineState *sSlotMachineState;
extern SlotMachineGfxManager *sSlotMachineGfxManager;

// Opens the slot machine screen (machine numbers of 6 and above play
// machine 0); leaving it goes to returnCallback. When the screen's state
// cannot be allocated it goes there at once.
void PlaySlotMachine(u8 machineIdx, MainCallback returnCallback);
void CB2_InitSlotMachine(void);
void CB2_RunSlotMachine(void);

// --- Reels and payouts ---
void Task_SpinReels(u8 taskId);
void StartReels(void);
void StopCurrentReel(void);
bool32 IsReelSpinning(u8 reel);
// The icon at a reel position (wrapping); ICON_NONE past the reel's data.
u8 GetReelIcon(u8 reel, s16 position);
bool8 TestReelIconAttribute(u16 bias, u8 icon);
u8 ReelIconToPayoutRank(u8 icon);
void CalcSlotBias(void);
void ResetMachineBias(void);
// Fills the win flags and the payout from the final positions; the highest
// rank paid.
u16 CalcPayout(void);
u16 GetPayout(void);
u16 GetPlayerBet(void);
bool32 GetWinFlagByLine(u8 line);
bool8 TwoReelBiasCheck(u8 reelA, s16 posA, u8 reelB, s16 posB, u16 bias);
bool8 OneReelBiasCheck(u8 reel, s16 pos, u16 bias);

// --- Set-up tasks ---
void SetSlotMachineSetupTask(u16 funcno, u8 slot);
bool8 IsSlotMachineSetupTaskActive(u8 slot);
SlotMachineSetupTaskData *GetSlotMachineSetupTaskDataPtr(void);
