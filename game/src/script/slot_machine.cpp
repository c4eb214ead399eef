// The game corner's slot machines: the screen and its set-up tasks, the game
// loop with betting, spinning, stopping and payouts, the per-machine bias
// that steers the stops, the help panel and the exit question.
#include "script/slot_machine.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/coins.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/quest_log.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

#define JOY_NEW(keys) ((gMain.newKeys & (keys)) != 0)
#define JOY_HELD(keys) ((gMain.heldKeys & (keys)) != 0)
#define DISPCNT_WIN0_ON (1 << 13)
#define OAM_AFFINE_NORMAL 1

#define GAME_STAT_SLOT_JACKPOTS 28
#define SE_HELP_SLIDE 6
#define SE_COIN 21
#define SE_REEL_STOP 24
#define SE_BET 88
#define FANFARE_BIG_WIN 0x10C
#define FANFARE_WIN 0x10D
#define BIAS_CHANCE_ZERO_RUN 11467
#define HELP_SLIDE_STEP 16
#define HELP_SLIDE_END 256
#define WIN_PAYOUT_DELAY 120
#define LOSE_DELAY 60
#define FLASH_TASK_PRIORITY 3

#define SLOT_TEXT_CAPACITY 128
#define SLOT_GFX_WORDS 0x1000                // chosen: room for the machine's compressed tiles
#define SLOT_TILEMAP_WORDS 0x400             // chosen: room for a compressed layer map
#define SLOT_ICON_GFX_BYTES (7 * 0x200)      // seven 32 x 32 icons
#define SLOT_DIGIT_GFX_BYTES (10 * 0x20)     // ten 8 x 8 digits
#define SLOT_MOONPIP_GFX_BYTES (4 * 0x200)   // four 32 x 32 frames

#define TAG_REEL_ICONS 0x2A00
#define TAG_DIGITS 0x2A01
#define TAG_MOONPIP 0x2A02

#define WIN_MESSAGE 0
#define WIN_CONTROLS 1
#define FRAME_TILE 0x200
#define FRAME_PALETTE 15
#define PAL_MACHINE 0
#define PAL_LINE_OFF 4
#define PAL_LINE_ON 5
#define PAL_LINE_WIN 6
#define PAL_PAYOUT_LIGHT 1
#define PAL_HELP 7
#define MACHINE_COLOR0 0x7FDE

// --- Game data ---

PC_ASSET_DATA(SlotReelIcons, sReelIconAnimByReelAndPos, NUM_REELS);
PC_ASSET_DATA(SlotBiasChances, sReelBiasChances, NUM_SLOT_MACHINES);
PC_ASSET_DATA(SlotCellPair, sSecondReelBiasCheckIndices, NUM_PAIR_CHECKS);
PC_ASSET_DATA(SlotCellTriple, sThirdReelBiasCheckIndices, NUM_PAY_LINES);
PC_ASSET_DATA(SlotRowAttributes, sRowAttributes, NUM_PAY_LINES);
PC_ASSET_DATA(u16, sPayoutTable, NUM_PAYOUT_RANKS);
PC_ASSET_DATA(u16, sReelIconScaleByLine, HBLANK_LINES);
PC_ASSET_DATA(u16, sReelBrightnessByLine, HBLANK_LINES);
PC_ASSET_DATA(SlotLineLamps, sLineLamps, NUM_PAY_LINES);
PC_ASSET_DATA(u32, sSlotMachine_Gfx, SLOT_GFX_WORDS);
PC_ASSET_DATA(u32, sSlotMachine_Tilemap, SLOT_TILEMAP_WORDS);
PC_ASSET_DATA(u32, sSlotMachineHelp_Gfx, SLOT_GFX_WORDS);
PC_ASSET_DATA(u32, sSlotMachineHelp_Tilemap, SLOT_TILEMAP_WORDS);
PC_ASSET_DATA(u16, sSlotMachine_Pal, 5 * 16);
PC_ASSET_DATA(u16, sSlotMachineLines_Pal, 16);
PC_ASSET_DATA(u16, sSlotMachineHelp_Pal, 3 * 16);
PC_ASSET_DATA(u8, sReelIcons_Gfx, SLOT_ICON_GFX_BYTES);
PC_ASSET_DATA(u16, sReelIcons_Pal, 16);
PC_ASSET_DATA(u8, sDigits_Gfx, SLOT_DIGIT_GFX_BYTES);
PC_ASSET_DATA(u8, sMoonpip_Gfx, SLOT_MOONPIP_GFX_BYTES);
PC_ASSET_DATA(u16, sMoonpip_Pal, 16);
PC_ASSET_DATA(u8, gString_SlotMachineControls, SLOT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_OutOfCoins, SLOT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_QuitPlaying, SLOT_TEXT_CAPACITY);

SlotMachineState *sSlotMachineState;
SlotMachineGfxManager *sSlotMachineGfxManager;

static void MainTask_SlotsGameLoop(u8 taskId);
static void MainTask_NoCoinsGameOver(u8 taskId);
static void MainTask_ShowHelp(u8 taskId);
static void MainTask_ConfirmExitGame(u8 taskId);
static void MainTask_DarnNoPayout(u8 taskId);
static void MainTask_WinHandlePayout(u8 taskId);
static void MainTask_ExitSlots(u8 taskId);
static void Task_SlotMachine(u8 taskId);
static void Task_FlashWinningLine(u8 taskId);
static bool8 CreateSlotMachine(void);
static void DestroySlotMachine(void);
static void UpdateReelIconSprites(void);
static void UpdateCoinsDisplay(void);
static void SetMoonpipSpriteAnim(u8 anim);
static void SetLineStatesByBet(u16 bet);
static void SetLineState(u8 line, u8 palette);

static SlotMachineState *State(void)
{
    return sSlotMachineState;
}

// --- Opening and closing ---

static void InitSlotMachineState(u8 machineIdx, MainCallback returnCallback)
{
    SlotMachineState *s = State();
    memset(s, 0, sizeof(*s));
    s->savedCallback = returnCallback;
    s->machineIdx = machineIdx;
    for (u8 i = 0; i < NUM_REELS; i++)
        s->destReelPos[i] = REEL_NO_DEST;
    SetMainCallback2(CB2_InitSlotMachine);
}

void PlaySlotMachine(u8 machineIdx, MainCallback returnCallback)
{
    ResetTasks();
    sSlotMachineState = static_cast<SlotMachineState *>(AllocZeroed(sizeof(SlotMachineState)));
    if (sSlotMachineState == nullptr)
    {
        SetMainCallback2(returnCallback);
        return;
    }
    InitSlotMachineState(machineIdx >= NUM_SLOT_MACHINES ? 0 : machineIdx, returnCallback);
}

static void CleanSupSlotMachineState(void)
{
    DestroySlotMachine();
    if (sSlotMachineState != nullptr)
    {
        Free(sSlotMachineState);
        sSlotMachineState = nullptr;
    }
}

// Frees what the screen holds and goes back to the saved callback.
static void LeaveSlotMachine(void)
{
    MainCallback back = State()->savedCallback;
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    CleanSupSlotMachineState();
    SetMainCallback2(back);
}

void CB2_InitSlotMachine(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    switch (gMain.state)
    {
    case 0:
        // Without its set-up data the screen cannot start: go back at once.
        if (!CreateSlotMachine())
        {
            LeaveSlotMachine();
            return;
        }
        SetSlotMachineSetupTask(SLOTTASK_GFX_INIT, 0);
        gMain.state++;
        break;
    case 1:
        if (!IsSlotMachineSetupTaskActive(0))
        {
            State()->taskId = CreateTask(MainTask_SlotsGameLoop, 0);
            State()->spinReelsTaskId = CreateTask(Task_SpinReels, 1);
            SetMainCallback2(CB2_RunSlotMachine);
        }
        break;
    }
}

void CB2_RunSlotMachine(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

static void VBlankCB_SlotMachine(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

// The reel window's scale and brightness follow the scan line.
static void HBlankCB_SlotMachine(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    u16 line = GetGpuReg(REG_OFFSET_VCOUNT);
    bool8 inReels = line >= HBLANK_FIRST_LINE && line < HBLANK_FIRST_LINE + HBLANK_LINES;
    if (gfx != nullptr && gfx->reelIconAffineParamPtr != nullptr)
        *gfx->reelIconAffineParamPtr = (s16)(inReels ? sReelIconScaleByLine[line - HBLANK_FIRST_LINE] : 0x100);
    SetGpuReg(REG_OFFSET_BLDY, inReels ? sReelBrightnessByLine[line - HBLANK_FIRST_LINE] : 0);
}

// --- Main tasks ---

static void SetMainTask(TaskFunc func)
{
    gTasks[State()->taskId].func = func;
    gTasks[State()->taskId].data[0] = 0;
}

#define tState data[0]
#define tTimer data[1]

static void MainTask_SlotsGameLoop(u8 taskId)
{
    SlotMachineState *s = State();
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        if (GetCoins() == 0)
        {
            SetMainTask(MainTask_NoCoinsGameOver);
            break;
        }
        if (JOY_NEW(DPAD_DOWN) || JOY_NEW(R_BUTTON))
        {
            if (JOY_NEW(DPAD_DOWN))
            {
                RemoveCoins(1);
                s->bet++;
            }
            else if (GetCoins() < MAX_BET - s->bet)
            {
                s->bet += GetCoins();
                SetCoins(0);
            }
            else
            {
                RemoveCoins((u16)(MAX_BET - s->bet));
                s->bet = MAX_BET;
            }
            PlaySE(SE_BET);
            SetSlotMachineSetupTask(SLOTTASK_UPDATE_COINS, 0);
            SetSlotMachineSetupTask(SLOTTASK_UPDATE_LINE_STATES, 1);
            task->tState = 1;
        }
        else if (JOY_NEW(A_BUTTON) && s->bet != 0)
        {
            task->tState = 2;
        }
        else if (JOY_NEW(B_BUTTON))
        {
            SetMainTask(MainTask_ConfirmExitGame);
        }
        else if (JOY_NEW(DPAD_RIGHT))
        {
            SetMainTask(MainTask_ShowHelp);
        }
        break;
    case 1:
        if (!IsSlotMachineSetupTaskActive(0) && !IsSlotMachineSetupTaskActive(1))
            task->tState = (s->bet == MAX_BET || GetCoins() == 0) ? 2 : 0;
        break;
    case 2:
        SetQLPlayedTheSlots();
        CalcSlotBias();
        s->currentReel = 0;
        StartReels();
        SetSlotMachineSetupTask(SLOTTASK_MOONPIP_ON_REELS_START, 0);
        task->tState = 3;
        break;
    case 3:
        if (!IsSlotMachineSetupTaskActive(0) && JOY_NEW(A_BUTTON))
        {
            PlaySE(SE_REEL_STOP);
            StopCurrentReel();
            SetSlotMachineSetupTask(SLOTTASK_PRESS_BUTTON, 0);
            task->tState = 4;
        }
        break;
    case 4:
        if (IsReelSpinning((u8)s->currentReel) || IsSlotMachineSetupTaskActive(0))
            break;
        s->currentReel++;
        if (s->currentReel < NUM_REELS)
        {
            task->tState = 3;
            break;
        }
        s->slotRewardClass = CalcPayout();
        s->bet = 0;
        s->currentReel = 0;
        if (s->slotRewardClass != 0)
        {
            if (s->slotRewardClass == 6)
                IncrementGameStat(GAME_STAT_SLOT_JACKPOTS);
            ResetMachineBias();
            SetMainTask(MainTask_WinHandlePayout);
        }
        else
        {
            SetMainTask(MainTask_DarnNoPayout);
        }
        break;
    }
}

static void MainTask_NoCoinsGameOver(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        SetSlotMachineSetupTask(SLOTTASK_MSG_OUT_OF_COINS, 0);
        task->tState = 1;
        break;
    case 1:
        if (!IsSlotMachineSetupTaskActive(0) &&
            JOY_NEW(A_BUTTON | B_BUTTON | DPAD_UP | DPAD_DOWN | DPAD_LEFT | DPAD_RIGHT))
            SetMainTask(MainTask_ExitSlots);
        break;
    }
}

static void MainTask_ShowHelp(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        SetSlotMachineSetupTask(SLOTTASK_SHOW_HELP, 0);
        task->tState = 1;
        break;
    case 1:
        if (!IsSlotMachineSetupTaskActive(0) && JOY_NEW(DPAD_LEFT))
        {
            SetSlotMachineSetupTask(SLOTTASK_HIDE_HELP, 0);
            task->tState = 2;
        }
        break;
    case 2:
        if (!IsSlotMachineSetupTaskActive(0))
            SetMainTask(MainTask_SlotsGameLoop);
        break;
    }
}

static void MainTask_ConfirmExitGame(u8 taskId)
{
    SlotMachineState *s = State();
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        SetSlotMachineSetupTask(SLOTTASK_ASK_QUIT, 0);
        task->tState = 1;
        break;
    case 1:
    {
        if (IsSlotMachineSetupTaskActive(0))
            break;
        s8 input = Menu_ProcessInputNoWrapClearOnChoose();
        if (input == 0)
        {
            // The bet goes back a coin at a time; coins past a full case
            // are lost, so the refund always ends.
            for (; s->bet > 0; s->bet--)
                AddCoins(1);
            SetSlotMachineSetupTask(SLOTTASK_DESTROY_YESNO, 0);
            SetMainTask(MainTask_ExitSlots);
        }
        else if (input == 1 || input == MENU_B_PRESSED)
        {
            SetSlotMachineSetupTask(SLOTTASK_DESTROY_YESNO, 0);
            task->tState = 2;
        }
        break;
    }
    case 2:
        if (!IsSlotMachineSetupTaskActive(0))
            SetMainTask(MainTask_SlotsGameLoop);
        break;
    }
}

static void MainTask_DarnNoPayout(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        SetSlotMachineSetupTask(SLOTTASK_MOONPIP_FAINTED, 0);
        task->tTimer = 0;
        task->tState = 1;
        break;
    case 1:
        if (++task->tTimer < LOSE_DELAY)
            break;
        SetSlotMachineSetupTask(SLOTTASK_MOONPIP_NEUTRAL, 0);
        SetSlotMachineSetupTask(SLOTTASK_UPDATE_LINE_STATES, 1);
        SetSlotMachineSetupTask(SLOTTASK_RELEASE_BUTTONS, 2);
        task->tState = 2;
        break;
    case 2:
        if (!IsSlotMachineSetupTaskActive(0) && !IsSlotMachineSetupTaskActive(1) && !IsSlotMachineSetupTaskActive(2))
            SetMainTask(MainTask_SlotsGameLoop);
        break;
    }
}

static void MainTask_WinHandlePayout(u8 taskId)
{
    SlotMachineState *s = State();
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        PlayFanfare(s->slotRewardClass >= 5 ? FANFARE_BIG_WIN : FANFARE_WIN);
        SetSlotMachineSetupTask(SLOTTASK_START_WIN_EFFECTS, 0);
        task->tTimer = 0;
        task->tState = 1;
        break;
    case 1:
        if (++task->tTimer >= WIN_PAYOUT_DELAY)
        {
            task->tTimer = 0;
            task->tState = 2;
        }
        break;
    case 2:
        if (s->payout == 0)
        {
            task->tState = 3;
            break;
        }
        // Coins past a full case are lost: the payout still counts down.
        if (IsFanfareTaskInactive() && JOY_NEW(START_BUTTON))
        {
            AddCoins(s->payout);
            s->payout = 0;
        }
        else if (++task->tTimer >= (JOY_HELD(A_BUTTON) ? 2 : 8))
        {
            task->tTimer = 0;
            AddCoins(1);
            s->payout--;
            if (IsFanfareTaskInactive())
                PlaySE(SE_COIN);
        }
        UpdateCoinsDisplay();
        break;
    case 3:
        if (IsFanfareTaskInactive())
        {
            SetSlotMachineSetupTask(SLOTTASK_STOP_WIN_EFFECTS, 0);
            task->tState = 4;
        }
        break;
    case 4:
        if (IsSlotMachineSetupTaskActive(0))
            break;
        SetSlotMachineSetupTask(SLOTTASK_UPDATE_LINE_STATES, 1);
        SetSlotMachineSetupTask(SLOTTASK_RELEASE_BUTTONS, 2);
        task->tState = 5;
        break;
    case 5:
        if (!IsSlotMachineSetupTaskActive(1) && !IsSlotMachineSetupTaskActive(2))
            SetMainTask(MainTask_SlotsGameLoop);
        break;
    }
}

static void MainTask_ExitSlots(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        task->tState = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
        {
            DestroyTask(State()->spinReelsTaskId);
            DestroyTask(taskId);
            LeaveSlotMachine();
        }
        break;
    }
}

#undef tState
#undef tTimer

// --- Reels ---

static s16 WrapPosition(s32 position)
{
    s32 wrapped = position % REEL_NUM_ICONS;
    return (s16)(wrapped < 0 ? wrapped + REEL_NUM_ICONS : wrapped);
}

u8 GetReelIcon(u8 reel, s16 position)
{
    if (reel >= NUM_REELS)
        return ICON_NONE;
    return sReelIconAnimByReelAndPos[reel][WrapPosition(position)];
}

void StartReels(void)
{
    for (u8 i = 0; i < NUM_REELS; i++)
        State()->reelIsSpinning[i] = TRUE;
}

bool32 IsReelSpinning(u8 reel)
{
    return reel < NUM_REELS && State()->reelIsSpinning[reel];
}

static void StopWhenAtDestination(u8 reel)
{
    SlotMachineState *s = State();
    if (s->reelSubpixel[reel] == 0 && s->reelPositions[reel] == s->destReelPos[reel])
    {
        s->destReelPos[reel] = REEL_NO_DEST;
        s->reelIsSpinning[reel] = FALSE;
    }
}

void Task_SpinReels(u8 taskId)
{
    (void)taskId;
    SlotMachineState *s = State();
    for (u8 i = 0; i < NUM_REELS; i++)
    {
        if (!s->reelIsSpinning[i])
            continue;
        if (s->reelSubpixel[i] == 0 && s->reelPositions[i] == s->destReelPos[i])
        {
            StopWhenAtDestination(i);
            continue;
        }
        if (++s->reelSubpixel[i] >= 3)
        {
            s->reelSubpixel[i] = 0;
            s->reelPositions[i] = WrapPosition(s->reelPositions[i] - 1);
        }
        StopWhenAtDestination(i);
    }
    UpdateReelIconSprites();
}

// Where a reel's run-on counts from: a reel mid-step finishes the step.
static s16 ReelStopBase(u8 reel)
{
    SlotMachineState *s = State();
    return s->reelSubpixel[reel] != 0 ? WrapPosition(s->reelPositions[reel] - 1) : s->reelPositions[reel];
}

static void SetReelDestination(u8 reel, s16 offset)
{
    State()->destReelPos[reel] = WrapPosition(ReelStopBase(reel) - offset);
}

bool8 TestReelIconAttribute(u16 bias, u8 icon)
{
    switch (bias)
    {
    case 0:
        return icon != ICON_CHERRIES;
    case 1:
    case 2:
        return icon == ICON_CHERRIES;
    case 3:
        return icon == ICON_COILBIT || icon == ICON_CLAMPO;
    case 4:
        return icon == ICON_ZAPPET || icon == ICON_SPLODGE;
    case 5:
        return icon == ICON_VEXOR;
    case 6:
        return icon == ICON_7;
    default:
        return FALSE;
    }
}

u8 ReelIconToPayoutRank(u8 icon)
{
    switch (icon)
    {
    case ICON_7:
        return 6;
    case ICON_VEXOR:
        return 5;
    case ICON_ZAPPET:
    case ICON_SPLODGE:
        return 4;
    case ICON_COILBIT:
    case ICON_CLAMPO:
        return 3;
    default:   // cherries and any other value
        return 1;
    }
}

// The first reel: offsets whose rows suit the bias, one chosen at random.
static void StopReel1(void)
{
    SlotMachineState *s = State();
    s16 cur = ReelStopBase(0);
    u16 bias = s->machineBias;
    s16 candidates[5];
    u8 count = 0;
    for (s16 offset = 0; offset < 5; offset++)
    {
        bool8 candidate = FALSE;
        if (bias == 0)
        {
            candidate = TRUE;
            for (s16 row = 0; row < 3; row++)
                if (GetReelIcon(0, (s16)(cur + 1 - offset + row)) == ICON_CHERRIES)
                    candidate = FALSE;
        }
        else if (offset == 0)
        {
            for (s16 row = 1; row <= 3; row++)
                if (TestReelIconAttribute(bias, GetReelIcon(0, (s16)(cur + row))))
                    candidate = TRUE;
        }
        else
        {
            candidate = TestReelIconAttribute(bias, GetReelIcon(0, (s16)(cur + 1 - offset)));
        }
        if (candidate)
            candidates[count++] = offset;
    }
    s16 offset = count != 0 ? candidates[Random() % count] : (s16)(Random() % 5);
    SetReelDestination(0, offset);
    s->reelStopOrder[0] = 0;
}

// The offset of the first passing check, else 4 for a long-run bias and 0.
static s16 FallbackOffset(u16 bias)
{
    return (bias == 5 || bias == 6) ? 4 : 0;
}

static void StopReel2(void)
{
    SlotMachineState *s = State();
    s16 cur = ReelStopBase(1);
    s16 chosen = -1;
    for (s16 offset = 0; offset < 5 && chosen < 0; offset++)
        if (TwoReelBiasCheck(0, (s16)(s->reelPositions[0] + 1), 1, (s16)(cur + 1 - offset), s->machineBias))
            chosen = offset;
    s->reel2BiasInPlay = chosen >= 0;
    SetReelDestination(1, chosen >= 0 ? chosen : FallbackOffset(s->machineBias));
    s->reelStopOrder[1] = 1;
}

static void StopReel3(void)
{
    SlotMachineState *s = State();
    s16 cur = ReelStopBase(2);
    s16 chosen = -1;
    for (s16 offset = 0; offset < 5 && chosen < 0; offset++)
        if (OneReelBiasCheck(2, (s16)(cur - offset), s->machineBias))
            chosen = offset;
    SetReelDestination(2, chosen >= 0 ? chosen : FallbackOffset(s->machineBias));
    s->reelStopOrder[2] = 2;
}

void StopCurrentReel(void)
{
    switch (State()->currentReel)
    {
    case 0:
        StopReel1();
        break;
    case 1:
        StopReel2();
        break;
    case 2:
        StopReel3();
        break;
    }
}

// --- Bias ---

static u16 Draw14(void)
{
    return (u16)(Random() >> 2);
}

void CalcSlotBias(void)
{
    SlotMachineState *s = State();
    const u16 *chances = sReelBiasChances[s->machineIdx < NUM_SLOT_MACHINES ? s->machineIdx : 0];
    u16 draw = Draw14();
    u16 candidate = 0;
    while (candidate < 6 && draw >= chances[candidate])
        candidate++;
    if (s->machineBias == 5 || s->machineBias == 6)
        return;
    if (s->biasCooldown == 0)
    {
        if (Draw14() >= chances[6])
        {
            s->machineBias = candidate;
            return;
        }
        s->biasCooldown = (Random() & 1) ? 5 : 60;
    }
    if (candidate == 0 && Draw14() <= BIAS_CHANCE_ZERO_RUN)
        s->biasCooldown = (Random() & 1) ? 4 : 59;
    else
        s->biasCooldown--;
    s->machineBias = candidate;
}

void ResetMachineBias(void)
{
    State()->machineBias = 0;
}

// --- Grid checks ---

static bool8 CellInGrid(u8 cell)
{
    return cell < NUM_GRID_CELLS;
}

static void ClearGrid(u8 *grid)
{
    memset(grid, ICON_NONE, NUM_GRID_CELLS);
}

static void FillGridColumn(u8 *grid, u8 reel, s16 top)
{
    for (u8 row = 0; row < 3; row++)
        grid[reel * 3 + row] = GetReelIcon(reel, (s16)(top + row));
}

static bool8 ColumnZeroHasCherries(const u8 *grid)
{
    return grid[0] == ICON_CHERRIES || grid[1] == ICON_CHERRIES || grid[2] == ICON_CHERRIES;
}

// The icon two cells share, or ICON_NONE when they differ (or name no cell).
static u8 PairIcon(const u8 *grid, const u8 *cells)
{
    if (!CellInGrid(cells[0]) || !CellInGrid(cells[1]) || grid[cells[0]] != grid[cells[1]])
        return ICON_NONE;
    return grid[cells[0]];
}

static u8 LineIcon(const u8 *grid, const u8 *cells)
{
    u8 icon = PairIcon(grid, cells);
    if (icon == ICON_NONE || !CellInGrid(cells[2]) || grid[cells[2]] != icon)
        return ICON_NONE;
    return icon;
}

bool8 TwoReelBiasCheck(u8 reelA, s16 posA, u8 reelB, s16 posB, u16 bias)
{
    u8 grid[NUM_GRID_CELLS];
    ClearGrid(grid);
    if (reelA < NUM_REELS)
        FillGridColumn(grid, reelA, posA);
    if (reelB < NUM_REELS)
        FillGridColumn(grid, reelB, posB);
    if (bias == 0)
    {
        if (ColumnZeroHasCherries(grid))
            return FALSE;
        for (u8 i = 0; i < NUM_PAIR_CHECKS; i++)
            if (PairIcon(grid, sSecondReelBiasCheckIndices[i]) != ICON_NONE)
                return TRUE;
        return FALSE;
    }
    if (bias == 1)
    {
        for (u8 i = 0; i < NUM_PAIR_CHECKS; i += 3)
            if (PairIcon(grid, sSecondReelBiasCheckIndices[i]) != ICON_NONE)
                return FALSE;
        return ColumnZeroHasCherries(grid);
    }
    for (u8 i = 0; i < NUM_PAIR_CHECKS; i++)
    {
        u8 icon = PairIcon(grid, sSecondReelBiasCheckIndices[i]);
        if (icon != ICON_NONE && TestReelIconAttribute(bias, icon))
            return TRUE;
    }
    return FALSE;
}

static bool8 LineStartsWithTwoCherries(const u8 *grid, const u8 *cells)
{
    return PairIcon(grid, cells) == ICON_CHERRIES;
}

bool8 OneReelBiasCheck(u8 reel, s16 pos, u16 bias)
{
    SlotMachineState *s = State();
    u8 grid[NUM_GRID_CELLS];
    ClearGrid(grid);
    for (u8 k = 0; k < 2; k++)
    {
        u8 stopped = (u8)s->reelStopOrder[k];
        if (stopped < NUM_REELS)
            FillGridColumn(grid, stopped, (s16)(s->reelPositions[stopped] + 1));
    }
    if (reel < NUM_REELS)
        FillGridColumn(grid, reel, (s16)(pos + 1));
    switch (bias)
    {
    case 0:
        if (ColumnZeroHasCherries(grid))
            return FALSE;
        for (u8 i = 0; i < NUM_PAY_LINES; i++)
            if (LineIcon(grid, sThirdReelBiasCheckIndices[i]) != ICON_NONE)
                return FALSE;
        return TRUE;
    case 1:
        for (u8 i = 0; i < NUM_PAY_LINES; i++)
            if (LineStartsWithTwoCherries(grid, sThirdReelBiasCheckIndices[i]))
                return FALSE;
        return ColumnZeroHasCherries(grid);
    case 2:
        for (u8 i = 0; i < NUM_PAY_LINES; i++)
            if (LineStartsWithTwoCherries(grid, sThirdReelBiasCheckIndices[i]))
                return TRUE;
        return FALSE;
    default:
        for (u8 i = 0; i < NUM_PAY_LINES; i++)
        {
            u8 icon = LineIcon(grid, sThirdReelBiasCheckIndices[i]);
            if (icon != ICON_NONE && TestReelIconAttribute(bias, icon))
                return TRUE;
        }
        return FALSE;
    }
}

// --- Payout ---

u16 CalcPayout(void)
{
    SlotMachineState *s = State();
    u8 grid[NUM_GRID_CELLS];
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        FillGridColumn(grid, reel, (s16)(s->reelPositions[reel] + 1));
    u16 best = 0;
    s->payout = 0;
    for (u8 line = 0; line < NUM_PAY_LINES; line++)
    {
        s->winFlags[line] = FALSE;
        const SlotRowAttributes *row = &sRowAttributes[line];
        if (s->bet < row->minBet || !CellInGrid(row->cells[0]) || !CellInGrid(row->cells[1]) ||
            !CellInGrid(row->cells[2]))
            continue;
        u8 first = grid[row->cells[0]];
        u16 rank = 0;
        u16 coins = 0;
        if (first == ICON_CHERRIES)
        {
            bool8 two = grid[row->cells[1]] == ICON_CHERRIES;
            rank = two ? 2 : 1;
            coins = two ? 6 : 2;
        }
        else if (first == grid[row->cells[1]] && first == grid[row->cells[2]])
        {
            // Icon values past the seven kinds (game data) pay as one cherry.
            rank = first > ICON_CLAMPO ? 1 : ReelIconToPayoutRank(first);
            coins = first > ICON_CLAMPO ? 2 : sPayoutTable[rank];
        }
        if (rank == 0)
            continue;
        s->winFlags[line] = TRUE;
        s->payout = (u16)(s->payout + coins);
        if (rank > best)
            best = rank;
    }
    return best;
}

u16 GetPayout(void)
{
    return State()->payout;
}

u16 GetPlayerBet(void)
{
    return State()->bet;
}

bool32 GetWinFlagByLine(u8 line)
{
    return line < NUM_PAY_LINES && State()->winFlags[line];
}

// --- Set-up tasks ---

typedef bool8 (*SlotSetupFunc)(u8 *state, SlotMachineSetupTaskData *data);

static bool8 SlotsTask_GraphicsInit(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_FadeOut(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_UpdateLineStates(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_MoonpipUpdateOnReelsStart(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_StartMoonpipDanceAndWinningLineFlash(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_StopWinningLineFlashTask(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_MoonpipFainted(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_MoonpipNeutral(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_UpdateCoinsDisplay(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_MessageOutOfCoins(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_AskQuitPlaying(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_DestroyYesNoMenu(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_PressReelButton(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_ReleaseReelButtons(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_ShowHelp(u8 *state, SlotMachineSetupTaskData *data);
static bool8 SlotsTask_HideHelp(u8 *state, SlotMachineSetupTaskData *data);

static const SlotSetupFunc sSlotMachineSetupTasks[SLOTTASK_COUNT] = {
    SlotsTask_GraphicsInit,
    SlotsTask_FadeOut,
    SlotsTask_UpdateLineStates,
    SlotsTask_MoonpipUpdateOnReelsStart,
    SlotsTask_StartMoonpipDanceAndWinningLineFlash,
    SlotsTask_StopWinningLineFlashTask,
    SlotsTask_MoonpipFainted,
    SlotsTask_MoonpipNeutral,
    SlotsTask_UpdateCoinsDisplay,
    SlotsTask_MessageOutOfCoins,
    SlotsTask_AskQuitPlaying,
    SlotsTask_DestroyYesNoMenu,
    SlotsTask_PressReelButton,
    SlotsTask_ReleaseReelButtons,
    SlotsTask_ShowHelp,
    SlotsTask_HideHelp,
};

static bool8 CreateSlotMachine(void)
{
    SlotMachineSetupTaskData *data =
        static_cast<SlotMachineSetupTaskData *>(AllocZeroed(sizeof(SlotMachineSetupTaskData)));
    if (data == nullptr)
        return FALSE;
    u8 taskId = CreateTask(Task_SlotMachine, 2);
    if (taskId == TASK_NONE)
    {
        Free(data);
        return FALSE;
    }
    for (SlotMachineSetupTask &task : data->tasks)
        task.active = FALSE;
    data->yesNoMenuActive = FALSE;
    PcSetWordsPtr(gTasks[taskId].data, data);
    return TRUE;
}

static void DestroyGfxManager(void);

static void DestroySlotMachine(void)
{
    u8 taskId = FindTaskIdByFunc(Task_SlotMachine);
    if (taskId != TASK_NONE)
    {
        Free(PcGetWordsPtr(gTasks[taskId].data));
        DestroyTask(taskId);
    }
    DestroyGfxManager();
    FreeAllWindowBuffers();
}

SlotMachineSetupTaskData *GetSlotMachineSetupTaskDataPtr(void)
{
    u8 taskId = FindTaskIdByFunc(Task_SlotMachine);
    if (taskId == TASK_NONE)
        return nullptr;
    return static_cast<SlotMachineSetupTaskData *>(PcGetWordsPtr(gTasks[taskId].data));
}

static void Task_SlotMachine(u8 taskId)
{
    SlotMachineSetupTaskData *data = static_cast<SlotMachineSetupTaskData *>(PcGetWordsPtr(gTasks[taskId].data));
    if (data == nullptr)
        return;
    for (SlotMachineSetupTask &task : data->tasks)
        if (task.active && task.funcno < SLOTTASK_COUNT)
            task.active = sSlotMachineSetupTasks[task.funcno](&task.state, data);
}

void SetSlotMachineSetupTask(u16 funcno, u8 slot)
{
    SlotMachineSetupTaskData *data = GetSlotMachineSetupTaskDataPtr();
    if (data == nullptr || slot >= NUM_SETUP_TASK_SLOTS || funcno >= SLOTTASK_COUNT)
        return;
    SlotMachineSetupTask *task = &data->tasks[slot];
    task->funcno = funcno;
    task->state = 0;
    task->active = sSlotMachineSetupTasks[funcno](&task->state, data);
}

bool8 IsSlotMachineSetupTaskActive(u8 slot)
{
    SlotMachineSetupTaskData *data = GetSlotMachineSetupTaskDataPtr();
    return data != nullptr && slot < NUM_SETUP_TASK_SLOTS && data->tasks[slot].active;
}

// --- Graphics ---

static const BgTemplate sBgTemplates[] = {
    {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
    {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0},
    {.bg = 2, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 2, .baseTile = 0},
    {.bg = 3, .charBaseIndex = 3, .mapBaseIndex = 28, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0},
};

// The message window along the bottom and the controls caption above it.
static const WindowTemplate sWindowTemplates[] = {
    {0, 2, 15, 24, 4, FRAME_PALETTE, 0x004},
    {0, 0, 0, 30, 2, FRAME_PALETTE, 0x064},
    DUMMY_WIN_TEMPLATE,
};

static const WindowTemplate sYesNoWindowTemplate = {0, 19, 9, 6, 4, FRAME_PALETTE, 0x0A0};

static const OamData sOam_32x32 = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 2, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};
static const OamData sOam_8x8 = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 0, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};

static const AnimCmd sAnim_Frame0[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimCmd sAnim_Frame1[] = {ANIM_FRAME(16, 0), ANIM_END};
static const AnimCmd sAnim_Frame2[] = {ANIM_FRAME(32, 0), ANIM_END};
static const AnimCmd sAnim_Frame3[] = {ANIM_FRAME(48, 0), ANIM_END};
static const AnimCmd sAnim_Frame4[] = {ANIM_FRAME(64, 0), ANIM_END};
static const AnimCmd sAnim_Frame5[] = {ANIM_FRAME(80, 0), ANIM_END};
static const AnimCmd sAnim_Frame6[] = {ANIM_FRAME(96, 0), ANIM_END};
static const AnimSeq sReelIconAnims[] = {sAnim_Frame0, sAnim_Frame1, sAnim_Frame2, sAnim_Frame3,
                                         sAnim_Frame4, sAnim_Frame5, sAnim_Frame6};
static const AnimSeq sMoonpipAnims[] = {sAnim_Frame0, sAnim_Frame1, sAnim_Frame2, sAnim_Frame3};

#define DIGIT_ANIM(n) static const AnimCmd sAnim_Digit##n[] = {ANIM_FRAME(n, 0), ANIM_END};
DIGIT_ANIM(0)
DIGIT_ANIM(1)
DIGIT_ANIM(2)
DIGIT_ANIM(3)
DIGIT_ANIM(4)
DIGIT_ANIM(5)
DIGIT_ANIM(6)
DIGIT_ANIM(7)
DIGIT_ANIM(8)
DIGIT_ANIM(9)
static const AnimSeq sDigitAnims[] = {sAnim_Digit0, sAnim_Digit1, sAnim_Digit2, sAnim_Digit3, sAnim_Digit4,
                                      sAnim_Digit5, sAnim_Digit6, sAnim_Digit7, sAnim_Digit8, sAnim_Digit9};

static const SpriteTemplate sSpriteTemplate_ReelIcon = {
    TAG_REEL_ICONS, TAG_REEL_ICONS, &sOam_32x32, sReelIconAnims, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Digit = {
    TAG_DIGITS, TAG_REEL_ICONS, &sOam_8x8, sDigitAnims, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Moonpip = {
    TAG_MOONPIP, TAG_MOONPIP, &sOam_32x32, sMoonpipAnims, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

#define REEL_ICON_X(reel) (80 + 40 * (reel))
#define REEL_ICON_Y(row) (44 + 24 * (row))
#define CREDIT_DIGIT_X(i) (85 + 7 * (i))
#define PAYOUT_DIGIT_X(i) (133 + 7 * (i))
#define DIGIT_Y 30

static bool8 InitGfxManager(void)
{
    sSlotMachineGfxManager = static_cast<SlotMachineGfxManager *>(AllocZeroed(sizeof(SlotMachineGfxManager)));
    if (sSlotMachineGfxManager == nullptr)
        return FALSE;
    memset(sSlotMachineGfxManager, SPRITE_NONE, sizeof(*sSlotMachineGfxManager));
    sSlotMachineGfxManager->reelIconAffineParamPtr = nullptr;
    sSlotMachineGfxManager->reelIconMatrix = OAM_MATRIX_NONE;
    return TRUE;
}

static void DestroyGfxManager(void)
{
    if (sSlotMachineGfxManager == nullptr)
        return;
    if (sSlotMachineGfxManager->reelIconMatrix != OAM_MATRIX_NONE)
        FreeOamMatrix(sSlotMachineGfxManager->reelIconMatrix);
    Free(sSlotMachineGfxManager);
    sSlotMachineGfxManager = nullptr;
}

static bool8 LoadSpriteGraphicsAndAllocateManager(void)
{
    const SpriteSheet sheets[] = {
        {sReelIcons_Gfx, sizeof(sReelIcons_Gfx), TAG_REEL_ICONS},
        {sDigits_Gfx, sizeof(sDigits_Gfx), TAG_DIGITS},
        {sMoonpip_Gfx, sizeof(sMoonpip_Gfx), TAG_MOONPIP},
    };
    for (const SpriteSheet &sheet : sheets)
        LoadSpriteSheet(&sheet);
    const SpritePalette palettes[] = {{sReelIcons_Pal, TAG_REEL_ICONS}, {sMoonpip_Pal, TAG_MOONPIP}};
    for (const SpritePalette &palette : palettes)
        LoadSpritePalette(&palette);
    return InitGfxManager();
}

static void CreateReelIconSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    gfx->reelIconMatrix = AllocOamMatrix();
    if (gfx->reelIconMatrix != OAM_MATRIX_NONE)
    {
        SetOamMatrix(gfx->reelIconMatrix, 0x100, 0, 0, 0x100);
        gfx->reelIconAffineParamPtr = &gOamMatrices[gfx->reelIconMatrix].d;
    }
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        for (u8 row = 0; row < 5; row++)
        {
            u8 id = CreateSprite(&sSpriteTemplate_ReelIcon, REEL_ICON_X(reel), REEL_ICON_Y(row), 2);
            gfx->reelIconSprites[reel][row] = id;
            if (id != SPRITE_NONE && gfx->reelIconMatrix != OAM_MATRIX_NONE)
            {
                gSprites[id].oam.affineMode = OAM_AFFINE_NORMAL;
                gSprites[id].oam.matrixNum = gfx->reelIconMatrix;
            }
        }
    }
    UpdateReelIconSprites();
}

// Each reel's five sprites show the icons from its position on, moved down
// by the reel's step; icons past the seven kinds are not drawn.
static void UpdateReelIconSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    SlotMachineState *s = State();
    if (gfx == nullptr || s == nullptr)
        return;
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        for (u8 row = 0; row < 5; row++)
        {
            u8 id = gfx->reelIconSprites[reel][row];
            if (id >= MAX_SPRITES)
                continue;
            Sprite *sprite = &gSprites[id];
            u8 icon = GetReelIcon(reel, (s16)(s->reelPositions[reel] + row));
            sprite->invisible = icon > ICON_CLAMPO;
            if (icon <= ICON_CLAMPO)
                StartSpriteAnimIfDifferent(sprite, icon);
            sprite->y2 = (s16)(s->reelSubpixel[reel] * 8);
        }
    }
}

static void CreateScoreDigitSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    for (u8 i = 0; i < 4; i++)
    {
        gfx->creditDigitSprites[i] = CreateSprite(&sSpriteTemplate_Digit, CREDIT_DIGIT_X(i), DIGIT_Y, 1);
        gfx->payoutDigitSprites[i] = CreateSprite(&sSpriteTemplate_Digit, PAYOUT_DIGIT_X(i), DIGIT_Y, 1);
    }
    UpdateCoinsDisplay();
}

static void ShowDigits(const u8 *sprites, u16 value)
{
    u16 divisor = 1000;
    for (u8 i = 0; i < 4; i++, divisor /= 10)
        if (sprites[i] < MAX_SPRITES)
            StartSpriteAnimIfDifferent(&gSprites[sprites[i]], (u8)((value / divisor) % 10));
}

static void UpdateCoinsDisplay(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr || State() == nullptr)
        return;
    ShowDigits(gfx->creditDigitSprites, GetCoins());
    ShowDigits(gfx->payoutDigitSprites, State()->payout);
}

static void CreateMoonpipSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    gfx->moonpipSprites[0] = CreateSprite(&sSpriteTemplate_Moonpip, 16, 136, 1);
    gfx->moonpipSprites[1] = CreateSprite(&sSpriteTemplate_Moonpip, 224, 136, 1);
    if (gfx->moonpipSprites[1] < MAX_SPRITES)
        gSprites[gfx->moonpipSprites[1]].hFlip = TRUE;
}

static void SetMoonpipSpriteAnim(u8 anim)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    for (u8 id : gfx->moonpipSprites)
        if (id < MAX_SPRITES)
            StartSpriteAnim(&gSprites[id], anim);
}

// A pay line's light: its lamp tiles on the machine's layer take the
// palette (4 off, 5 on, 6 flashing after a win).
static void SetLineState(u8 line, u8 palette)
{
    SlotMachineSetupTaskData *data = GetSlotMachineSetupTaskDataPtr();
    if (data == nullptr || line >= NUM_PAY_LINES)
        return;
    const SlotLineLamps *lamps = &sLineLamps[line];
    for (u32 y = lamps->y; y < (u32)lamps->y + lamps->height && y < 32; y++)
    {
        for (u32 x = lamps->x; x < (u32)lamps->x + lamps->width && x < 32; x++)
        {
            u16 *entry = &data->bg2TilemapBuffer[y * 32 + x];
            *entry = (u16)((*entry & 0x0FFF) | (palette << 12));
        }
    }
    CopyBgTilemapBufferToVram(2);
}

static void SetLineStatesByBet(u16 bet)
{
    // Lines in order: middle row, top and bottom rows, then both diagonals.
    static const u8 sLitByBet[MAX_BET + 1] = {0, 1, 3, 5};
    u8 lit = sLitByBet[bet <= MAX_BET ? bet : MAX_BET];
    for (u8 line = 0; line < NUM_PAY_LINES; line++)
        SetLineState(line, line < lit ? PAL_LINE_ON : PAL_LINE_OFF);
}

#define tFlashPhase data[0]
#define tLightTimer data[1]
#define tLightPhase data[2]
#define tStop data[3]

// Winning lines pulse toward black; the payout light changes every 9 frames.
static void Task_FlashWinningLine(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tStop)
    {
        SetLineStatesByBet(0);
        DestroyTask(taskId);
        return;
    }
    s16 sine = gSineTable[task->tFlashPhase];
    BlendPalette((u16)(PAL_LINE_WIN * 16), 16, (u8)(sine > 0 ? sine / 32 : 0), RGB_BLACK);
    task->tFlashPhase = (s16)((task->tFlashPhase + 8) % 128);
    if (++task->tLightTimer >= 9)
    {
        task->tLightTimer = 0;
        task->tLightPhase = (s16)((task->tLightPhase + 32) % 128);
        s16 light = gSineTable[task->tLightPhase];
        BlendPalette((u16)(PAL_PAYOUT_LIGHT * 16), 16, (u8)(light > 0 ? light / 32 : 0), RGB_BLACK);
    }
}

static void SignalStopWinningLineFlashTask(void)
{
    u8 taskId = FindTaskIdByFunc(Task_FlashWinningLine);
    if (taskId != TASK_NONE)
        gTasks[taskId].tStop = TRUE;
}

#undef tFlashPhase
#undef tLightTimer
#undef tLightPhase
#undef tStop

static void Slot_PrintOnWindow0(const u8 *text)
{
    FillWindowPixelBuffer(WIN_MESSAGE, PIXEL_FILL(1));
    PutWindowTilemap(WIN_MESSAGE);
    DrawStdWindowFrame(WIN_MESSAGE, FALSE);
    AddTextPrinterParameterized(WIN_MESSAGE, FONT_NORMAL, text, 0, 1, 0, nullptr);
    CopyWindowToVram(WIN_MESSAGE, COPYWIN_FULL);
}

static void Slot_ClearWindow0(void)
{
    ClearStdWindowAndFrame(WIN_MESSAGE, TRUE);
}

static void Slot_CreateYesNoMenu(SlotMachineSetupTaskData *data)
{
    CreateYesNoMenu(&sYesNoWindowTemplate, FONT_NORMAL, 0, 2, FRAME_TILE, FRAME_PALETTE, 0);
    data->yesNoMenuActive = TRUE;
}

static void Slot_DestroyYesNoMenu(SlotMachineSetupTaskData *data)
{
    if (data->yesNoMenuActive)
    {
        DestroyYesNoMenu();
        data->yesNoMenuActive = FALSE;
    }
}

// The reel buttons: four tiles each along the machine's lower edge.
#define BUTTON_TILE_X(reel) (10 + 5 * (reel))
#define BUTTON_TILE_Y 14

static void InitReelButtonTileMem(SlotMachineSetupTaskData *data)
{
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        for (u8 i = 0; i < 4; i++)
        {
            u16 tile = data->bg2TilemapBuffer[(BUTTON_TILE_Y + i / 2) * 32 + BUTTON_TILE_X(reel) + i % 2];
            data->buttonReleasedTiles[reel][i] = tile;
            data->buttonPressedTiles[reel][i] = (u16)(tile + 2);
        }
    }
}

static void SetReelButtonTiles(SlotMachineSetupTaskData *data, u8 reel, const u16 *tiles)
{
    for (u8 i = 0; i < 4; i++)
        data->bg2TilemapBuffer[(BUTTON_TILE_Y + i / 2) * 32 + BUTTON_TILE_X(reel) + i % 2] = tiles[i];
    CopyBgTilemapBufferToVram(2);
}

static void PressReelButton(SlotMachineSetupTaskData *data, u8 reel)
{
    if (reel < NUM_REELS)
        SetReelButtonTiles(data, reel, data->buttonPressedTiles[reel]);
}

static void ReleaseReelButtons(SlotMachineSetupTaskData *data)
{
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        SetReelButtonTiles(data, reel, data->buttonReleasedTiles[reel]);
}

// --- Set-up task functions ---

static bool8 SlotsTask_GraphicsInit(u8 *state, SlotMachineSetupTaskData *data)
{
    switch (*state)
    {
    case 0:
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        SetVBlankCallback(nullptr);
        SetHBlankCallback(nullptr);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        ResetVramOamAndBgCntRegs();
        ResetSpriteData();
        FreeAllSpritePalettes();
        FillPalette(0, 0, 0x400);
        break;
    case 1:
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBgTemplates, 4);
        SetBgTilemapBuffer(0, data->bg0TilemapBuffer);
        SetBgTilemapBuffer(1, data->bg1TilemapBuffer);
        SetBgTilemapBuffer(2, data->bg2TilemapBuffer);
        SetBgTilemapBuffer(3, data->bg3TilemapBuffer);
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, 0);
            ChangeBgY(bg, 0, 0);
        }
        InitWindows(sWindowTemplates);
        DeactivateAllTextPrinters();
        ResetTempTileDataBuffers();
        break;
    case 2:
        FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 32, 32);
        DecompressAndCopyTileDataToVram(2, sSlotMachine_Gfx, 0, 0, 0);
        DecompressIntoBuffer(sSlotMachine_Tilemap, data->bg2TilemapBuffer, sizeof(data->bg2TilemapBuffer));
        DecompressAndCopyTileDataToVram(1, sSlotMachineHelp_Gfx, 0, 0, 0);
        DecompressIntoBuffer(sSlotMachineHelp_Tilemap, data->bg1TilemapBuffer, sizeof(data->bg1TilemapBuffer));
        LoadStdWindowGfx(WIN_MESSAGE, FRAME_TILE, FRAME_PALETTE * 16);
        break;
    case 3:
        LoadPalette(sSlotMachine_Pal, 0, sizeof(sSlotMachine_Pal));
        LoadPalette(sSlotMachineLines_Pal, PAL_LINE_ON * 16, sizeof(sSlotMachineLines_Pal));
        LoadPalette(sSlotMachineLines_Pal, PAL_LINE_WIN * 16, sizeof(sSlotMachineLines_Pal));
        LoadPalette(sSlotMachineHelp_Pal, PAL_HELP * 16, sizeof(sSlotMachineHelp_Pal));
        FillPalette(MACHINE_COLOR0, 0, 1);
        FillWindowPixelBuffer(WIN_CONTROLS, PIXEL_FILL(0));
        PutWindowTilemap(WIN_CONTROLS);
        AddTextPrinterParameterized(
            WIN_CONTROLS, FONT_SMALL, gString_SlotMachineControls,
            (u8)(236 - GetStringWidth(FONT_SMALL, gString_SlotMachineControls, 0)), 0, 0, nullptr);
        CopyWindowToVram(WIN_CONTROLS, COPYWIN_FULL);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1060);
        SetGpuReg(REG_OFFSET_BLDCNT, 248);
        break;
    case 4:
        LoadSpriteGraphicsAndAllocateManager();
        CreateReelIconSprites();
        CreateScoreDigitSprites();
        CreateMoonpipSprites();
        SetLineStatesByBet(0);
        SetVBlankCallback(VBlankCB_SlotMachine);
        SetHBlankCallback(HBlankCB_SlotMachine);
        break;
    case 5:
        if (FreeTempTileDataBuffersIfPossible())
            return TRUE;
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(3);
        ShowBg(0);
        ShowBg(3);
        ShowBg(2);
        HideBg(1);
        InitReelButtonTileMem(data);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
        break;
    case 6:
        UpdatePaletteFade();
        return gPaletteFade.active;
    }
    (*state)++;
    return TRUE;
}

static bool8 SlotsTask_FadeOut(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)data;
    if (*state == 0)
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        (*state)++;
        return TRUE;
    }
    return gPaletteFade.active;
}

static bool8 SlotsTask_UpdateLineStates(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetLineStatesByBet(GetPlayerBet());
    return FALSE;
}

static bool8 SlotsTask_MoonpipUpdateOnReelsStart(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_SPINNING);
    return FALSE;
}

static bool8 SlotsTask_StartMoonpipDanceAndWinningLineFlash(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_PAYOUT);
    CreateTask(Task_FlashWinningLine, FLASH_TASK_PRIORITY);
    for (u8 line = 0; line < NUM_PAY_LINES; line++)
        if (GetWinFlagByLine(line))
            SetLineState(line, PAL_LINE_WIN);
    return FALSE;
}

static bool8 SlotsTask_StopWinningLineFlashTask(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)data;
    if (*state == 0)
    {
        SignalStopWinningLineFlashTask();
        (*state)++;
        return TRUE;
    }
    if (FindTaskIdByFunc(Task_FlashWinningLine) != TASK_NONE)
        return TRUE;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_NEUTRAL);
    return FALSE;
}

static bool8 SlotsTask_MoonpipFainted(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_LOSE);
    return FALSE;
}

static bool8 SlotsTask_MoonpipNeutral(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_NEUTRAL);
    return FALSE;
}

static bool8 SlotsTask_UpdateCoinsDisplay(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    UpdateCoinsDisplay();
    return FALSE;
}

static bool8 SlotsTask_MessageOutOfCoins(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    Slot_PrintOnWindow0(gString_OutOfCoins);
    return FALSE;
}

static bool8 SlotsTask_AskQuitPlaying(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    Slot_PrintOnWindow0(gString_QuitPlaying);
    Slot_CreateYesNoMenu(data);
    return FALSE;
}

static bool8 SlotsTask_DestroyYesNoMenu(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    Slot_DestroyYesNoMenu(data);
    Slot_ClearWindow0();
    return FALSE;
}

static bool8 SlotsTask_PressReelButton(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    data->reelButtonToPress = (u8)State()->currentReel;
    PressReelButton(data, data->reelButtonToPress);
    return FALSE;
}

static bool8 SlotsTask_ReleaseReelButtons(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    ReleaseReelButtons(data);
    return FALSE;
}

// The help panel slides in over the machine by 16 pixels a frame.
static void SetHelpPanelOffset(SlotMachineSetupTaskData *data)
{
    SetGpuReg(REG_OFFSET_BG1HOFS, (u16)(HELP_SLIDE_END - data->bg1X));
    SetGpuReg(REG_OFFSET_WIN0H, (u16)(data->bg1X >= 240 ? 240 : data->bg1X));
}

static bool8 SlotsTask_ShowHelp(u8 *state, SlotMachineSetupTaskData *data)
{
    if (*state == 0)
    {
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        SetGpuReg(REG_OFFSET_WININ, 63);
        SetGpuReg(REG_OFFSET_WINOUT, 61);
        SetGpuReg(REG_OFFSET_WIN0V, 160);
        data->bg1X = 0;
        SetHelpPanelOffset(data);
        ShowBg(1);
        PlaySE(SE_HELP_SLIDE);
        (*state)++;
        return TRUE;
    }
    data->bg1X += HELP_SLIDE_STEP;
    if (data->bg1X > HELP_SLIDE_END)
        data->bg1X = HELP_SLIDE_END;
    SetHelpPanelOffset(data);
    return data->bg1X < HELP_SLIDE_END;
}

static bool8 SlotsTask_HideHelp(u8 *state, SlotMachineSetupTaskData *data)
{
    if (*state == 0)
    {
        PlaySE(SE_HELP_SLIDE);
        (*state)++;
        return TRUE;
    }
    data->bg1X -= HELP_SLIDE_STEP;
    if (data->bg1X < 0)
        data->bg1X = 0;
    SetHelpPanelOffset(data);
    if (data->bg1X > 0)
        return TRUE;
    HideBg(1);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
    return FALSE;
}
