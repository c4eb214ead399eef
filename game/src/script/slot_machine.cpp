// The game corner's slot machines: the screen's opening and closing, the
// game loop with betting, spinning, stopping and payouts, the per-machine
// bias that steers the stops, and the set-up task list. The graphics and
// the set-up tasks' functions (help panel, exit question) are in
// slot_machine_graphics.cpp.
#include "slot_machine_internal.h"

#define JOY_NEW(keys) ((gMain.newKeys & (keys)) != 0)
#define JOY_HELD(keys) ((gMain.heldKeys & (keys)) != 0)

#define GAME_STAT_SLOT_JACKPOTS 28
#define SE_COIN 21
#define SE_REEL_STOP 24
#define SE_BET 88
#define FANFARE_BIG_WIN 0x10C
#define FANFARE_WIN 0x10D
// Measured against a 14-bit draw, 0 to 16383. The test is "draw <= 11467", so 11468 of 16384 draws
// pass, about 70 percent.
#define BIAS_CHANCE_ZERO_RUN 11467
#define WIN_PAYOUT_DELAY 120
#define LOSE_DELAY 60

#define PAL_MACHINE 0

// --- Game data ---

PC_ASSET_DATA(SlotReelIcons, sReelIconAnimByReelAndPos, NUM_REELS);
// Seven entries of each row are read by CalcSlotBias: 0 to 5 are thresholds for picking a bias,
// and 6 is the threshold for starting a cooldown.
PC_ASSET_DATA(SlotBiasChances, sReelBiasChances, NUM_SLOT_MACHINES);
// The order of the pairs matters: for bias 1, TwoReelBiasCheck looks only at entries 0, 3, 6 and
// so on.
PC_ASSET_DATA(SlotCellPair, sSecondReelBiasCheckIndices, NUM_PAIR_CHECKS);
PC_ASSET_DATA(SlotCellTriple, sThirdReelBiasCheckIndices, NUM_PAY_LINES);
PC_ASSET_DATA(SlotRowAttributes, sRowAttributes, NUM_PAY_LINES);
PC_ASSET_DATA(u16, sPayoutTable, NUM_PAYOUT_RANKS);
PC_ASSET_DATA(u16, sReelIconScaleByLine, HBLANK_LINES);
PC_ASSET_DATA(u16, sReelBrightnessByLine, HBLANK_LINES);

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
static bool8 CreateSlotMachine(void);
static void DestroySlotMachine(void);

// Null before PlaySlotMachine and after CleanSupSlotMachineState. Most callers use the result
// without a test, so tasks that call this must be gone before the state is freed.
SlotMachineState *State(void)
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
    // Position 0 is a real stop, so the zeroes left by memset would make a reel standing at 0 stop
    // again as soon as it was started.
    for (u8 i = 0; i < NUM_REELS; i++)
        s->destReelPos[i] = REEL_NO_DEST;
    SetMainCallback2(CB2_InitSlotMachine);
}

// All running tasks are dropped first. If the state cannot be allocated, control goes straight
// back to the caller's callback. A machine number past the last one plays as machine 0.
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
    // Must come before the state is freed: it finds the set-up task, frees that task's data and
    // takes down the graphics.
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
    // Copied out first, because the state that holds it is freed before the callback is set.
    MainCallback back = State()->savedCallback;
    SetVBlankCallback(nullptr);
    // HBlankCB_SlotMachine writes through a pointer held by the graphics manager, so it is
    // unhooked before that manager is destroyed.
    SetHBlankCallback(nullptr);
    CleanSupSlotMachineState();
    SetMainCallback2(back);
}

// Runs in two steps counted by gMain.state. Step 0 creates the set-up task and starts the graphics
// loading in slot 0; step 1 waits for that slot to finish. The game loop and reel tasks are
// created only then, so no key is acted on while the screen is still being built.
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

// The main callback only fills buffers; they are copied to palette and sprite memory here, during
// vertical blank, so that a half-drawn frame never sees them change.
void VBlankCB_SlotMachine(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

// The reel window's scale and brightness follow the scan line.
void HBlankCB_SlotMachine(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    u16 line = GetGpuReg(REG_OFFSET_VCOUNT);
    // This range test also keeps both table indexes between 0 and HBLANK_LINES - 1.
    bool8 inReels = line >= HBLANK_FIRST_LINE && line < HBLANK_FIRST_LINE + HBLANK_LINES;
    // 0x100 is 1.0 in the hardware's 8.8 fixed point, so lines outside the reel window are drawn
    // unscaled.
    if (gfx != nullptr && gfx->reelIconAffineParamPtr != nullptr)
        *gfx->reelIconAffineParamPtr = (s16)(inReels ? sReelIconScaleByLine[line - HBLANK_FIRST_LINE] : 0x100);
    SetGpuReg(REG_OFFSET_BLDY, inReels ? sReelBrightnessByLine[line - HBLANK_FIRST_LINE] : 0);
}

// --- Main tasks ---

static void SetMainTask(TaskFunc func)
{
    // Takes effect on the task's next run, which begins at state 0. Only data[0] is cleared; tasks
    // that use tTimer must zero it themselves.
    gTasks[State()->taskId].func = func;
    gTasks[State()->taskId].data[0] = 0;
}

#define tState data[0]
#define tTimer data[1]

// One round goes through the states in order: 0 takes bets and menu keys, 1 waits for the coin and
// line displays, 2 picks the bias and starts the reels, 3 waits for A, 4 waits for the reel to
// stand still. States 3 and 4 repeat for each reel, then the round passes to the win or the lose
// task, and both come back here at state 0.
static void MainTask_SlotsGameLoop(u8 taskId)
{
    SlotMachineState *s = State();
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        // The bet is zero here as well: when a bet uses up the last coin, state 1 goes on to spin
        // instead of returning to this state.
        if (GetCoins() == 0)
        {
            SetMainTask(MainTask_NoCoinsGameOver);
            break;
        }
        // The bet is below MAX_BET on entry, because state 1 sends a full bet on to the spin. So
        // adding one coin cannot pass the limit. When both keys are pressed together, DPAD_DOWN
        // wins.
        if (JOY_NEW(DPAD_DOWN) || JOY_NEW(R_BUTTON))
        {
            if (JOY_NEW(DPAD_DOWN))
            {
                RemoveCoins(1);
                s->bet++;
            }
            else if (GetCoins() < MAX_BET - s->bet)
            {
                // Fewer coins are left than the bet has room for, so all of them are staked. The
                // count must be read before it is set to 0.
                s->bet += GetCoins();
                SetCoins(0);
            }
            else
            {
                RemoveCoins((u16)(MAX_BET - s->bet));
                s->bet = MAX_BET;
            }
            PlaySE(SE_BET);
            // The two displays use separate slots so that they can run side by side; putting both
            // in slot 0 would make the second replace the first.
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
        // A full bet, or one that took the last coin, starts the spin without waiting for A.
        if (!IsSlotMachineSetupTaskActive(0) && !IsSlotMachineSetupTaskActive(1))
            task->tState = (s->bet == MAX_BET || GetCoins() == 0) ? 2 : 0;
        break;
    case 2:
        SetQLPlayedTheSlots();
        // Drawn once per spin, before the first stop, so that all three reels are steered towards
        // the same result.
        CalcSlotBias();
        s->currentReel = 0;
        StartReels();
        SetSlotMachineSetupTask(SLOTTASK_MOONPIP_ON_REELS_START, 0);
        task->tState = 3;
        break;
    case 3:
        // Slot 0 must be free first: starting the button task would otherwise overwrite the
        // reel-start task that is still running there.
        if (!IsSlotMachineSetupTaskActive(0) && JOY_NEW(A_BUTTON))
        {
            PlaySE(SE_REEL_STOP);
            // Only sets a destination. The reel keeps turning under Task_SpinReels until it gets
            // there, which is what state 4 waits for.
            StopCurrentReel();
            SetSlotMachineSetupTask(SLOTTASK_PRESS_BUTTON, 0);
            task->tState = 4;
        }
        break;
    case 4:
        // The next reel is not offered until this one stands still, because the later stops read
        // the final positions of the earlier reels.
        if (IsReelSpinning((u8)s->currentReel) || IsSlotMachineSetupTaskActive(0))
            break;
        s->currentReel++;
        if (s->currentReel < NUM_REELS)
        {
            task->tState = 3;
            break;
        }
        // Must run before the bet is cleared: the bet decides which lines count.
        s->slotRewardClass = CalcPayout();
        s->bet = 0;
        s->currentReel = 0;
        if (s->slotRewardClass != 0)
        {
            if (s->slotRewardClass == 6)
                IncrementGameStat(GAME_STAT_SLOT_JACKPOTS);
            // Biases 5 and 6 are kept from spin to spin by CalcSlotBias, and this is what ends
            // them. Any win does so, even a single cherry.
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
        // The menu is read only once the task that asks the question has finished. Any result
        // other than 0, 1 or MENU_B_PRESSED leaves this state waiting.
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
            // The bet is left as it was, so a player who stays can go on adding to it or spin.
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
        // The timer is raised before the test, so the 60th call is the one that goes on.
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
        // Classes 5 and 6 are three ICON_VEXOR or three ICON_7 on a line.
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
        // Tested before a coin is paid, so a payout of 0 moves on without touching the coin count.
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
        // The win effects must have stopped before the line states are redrawn and the buttons
        // released.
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
            // Both tasks read the state through State(), so they are destroyed before
            // LeaveSlotMachine frees it. The task number is itself read from that state.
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
    // In C++ the remainder of a negative number is negative: -1 gives -1, which becomes
    // REEL_NUM_ICONS - 1, the last icon.
    s32 wrapped = position % REEL_NUM_ICONS;
    return (s16)(wrapped < 0 ? wrapped + REEL_NUM_ICONS : wrapped);
}

// Any position is accepted, since it is wrapped here; callers can add rows or subtract offsets
// freely. An unknown reel gives ICON_NONE.
u8 GetReelIcon(u8 reel, s16 position)
{
    if (reel >= NUM_REELS)
        return ICON_NONE;
    return sReelIconAnimByReelAndPos[reel][WrapPosition(position)];
}

void StartReels(void)
{
    // With no destination set, a reel turns until StopCurrentReel gives it one.
    for (u8 i = 0; i < NUM_REELS; i++)
        State()->reelIsSpinning[i] = TRUE;
}

bool32 IsReelSpinning(u8 reel)
{
    return reel < NUM_REELS && State()->reelIsSpinning[reel];
}

// Stops a reel only on a whole step, with subpixel 0. The destination is cleared too; left in
// place, it would stop the reel on the spot at the next start.
static void StopWhenAtDestination(u8 reel)
{
    SlotMachineState *s = State();
    if (s->reelSubpixel[reel] == 0 && s->reelPositions[reel] == s->destReelPos[reel])
    {
        s->destReelPos[reel] = REEL_NO_DEST;
        s->reelIsSpinning[reel] = FALSE;
    }
}

// Positions count down as the reels turn, one icon every three calls. From position 5, subpixel 0,
// the calls give subpixel 1, then 2, then position 4 with subpixel 0.
void Task_SpinReels(u8 taskId)
{
    (void)taskId;
    SlotMachineState *s = State();
    for (u8 i = 0; i < NUM_REELS; i++)
    {
        if (!s->reelIsSpinning[i])
            continue;
        // Catches a destination equal to the present position, as with offset 0 on a reel that is
        // between steps. Moving first would carry the reel a full turn before it matched again.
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
    // For example, position 8 with subpixel 1 counts from 7, while position 8 with subpixel 0
    // counts from 8.
    SlotMachineState *s = State();
    return s->reelSubpixel[reel] != 0 ? WrapPosition(s->reelPositions[reel] - 1) : s->reelPositions[reel];
}

static void SetReelDestination(u8 reel, s16 offset)
{
    // Subtracted because positions fall as the reel turns: base 7 with offset 2 stops at 5.
    // Offsets run from 0 to 4, so a reel passes at most four icons beyond its base.
    State()->destReelPos[reel] = WrapPosition(ReelStopBase(reel) - offset);
}

// Tells which icons serve a bias. Biases 1 and 2 both mean cherries and are told apart by the grid
// checks. From 3 up the numbers agree with ReelIconToPayoutRank, so a bias aims at the rank of the
// same number.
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

// Gives no icon rank 2: that rank stands for two cherries on a line, and CalcPayout sets it
// directly.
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
            // With no win wanted, an offset counts only if all three visible rows are free of
            // cherries, since one cherry at the start of a line already pays.
            candidate = TRUE;
            for (s16 row = 0; row < 3; row++)
                if (GetReelIcon(0, (s16)(cur + 1 - offset + row)) == ICON_CHERRIES)
                    candidate = FALSE;
        }
        else if (offset == 0)
        {
            // Offset 0 is tested on all three visible rows, and each later offset only on the icon
            // it brings in at the top. With a base of 10, offset 0 looks at icons 11 to 13 and
            // offset 2 looks at icon 9.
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
    // If no offset suits the bias, the reel stops at random within its reach, so the bias is a
    // push and not a promise.
    s16 offset = count != 0 ? candidates[Random() % count] : (s16)(Random() % 5);
    SetReelDestination(0, offset);
    // OneReelBiasCheck reads the first two entries of this order to know which columns are already
    // fixed.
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
    // Takes the smallest offset that passes. Both positions handed over are those of the top
    // visible row, one past the reel's own position.
    for (s16 offset = 0; offset < 5 && chosen < 0; offset++)
        if (TwoReelBiasCheck(0, (s16)(s->reelPositions[0] + 1), 1, (s16)(cur + 1 - offset), s->machineBias))
            chosen = offset;
    // True only when a check passed, not when the fallback offset was used.
    s->reel2BiasInPlay = chosen >= 0;
    SetReelDestination(1, chosen >= 0 ? chosen : FallbackOffset(s->machineBias));
    s->reelStopOrder[1] = 1;
}

static void StopReel3(void)
{
    SlotMachineState *s = State();
    s16 cur = ReelStopBase(2);
    s16 chosen = -1;
    // Unlike TwoReelBiasCheck, this check adds the 1 for the top row itself, so the plain reel
    // position is passed.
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

// Picks the bias for the coming spin. The candidate is the first of six entries greater than the
// draw, or 6 if none is. Were the first entries 100 and 300, a draw of 250 would pass entry 0,
// stop at entry 1 and give bias 1.
void CalcSlotBias(void)
{
    SlotMachineState *s = State();
    const u16 *chances = sReelBiasChances[s->machineIdx < NUM_SLOT_MACHINES ? s->machineIdx : 0];
    u16 draw = Draw14();
    u16 candidate = 0;
    while (candidate < 6 && draw >= chances[candidate])
        candidate++;
    // Biases 5 and 6 stay until a win resets them; the candidate is thrown away and the cooldown
    // stands still.
    if (s->machineBias == 5 || s->machineBias == 6)
        return;
    if (s->biasCooldown == 0)
    {
        // No cooldown starts: the candidate is used, and this draw is made again on the next spin.
        if (Draw14() >= chances[6])
        {
            s->machineBias = candidate;
            return;
        }
        // Falls through to the step below, which either replaces the new count with 4 or 59 or
        // lowers it by one, so the spin ends with 4 or 59 either way.
        s->biasCooldown = (Random() & 1) ? 5 : 60;
    }
    // The second draw is made only for candidate 0. It can renew a cooldown that is already
    // running. The count is never 0 here, so the decrement cannot wrap.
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
    // The grid is stored by columns: reel 0 fills cells 0 to 2, reel 1 cells 3 to 5 and reel 2
    // cells 6 to 8, each from the top down.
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
    // Two empty cells also give ICON_NONE, so a column that has not been filled never counts as a
    // match.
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

// Asks whether two columns, given by their top rows, still lead towards the bias. Cells of the
// third reel stay ICON_NONE and match nothing.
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
        // Bias 0 wants a near miss: no cherries on the first reel, but two alike in some pair. The
        // third reel's check then refuses any full line.
        if (ColumnZeroHasCherries(grid))
            return FALSE;
        for (u8 i = 0; i < NUM_PAIR_CHECKS; i++)
            if (PairIcon(grid, sSecondReelBiasCheckIndices[i]) != ICON_NONE)
                return TRUE;
        return FALSE;
    }
    if (bias == 1)
    {
        // For bias 1 any shared icon in these pairs refuses the stop, not just cherries; the first
        // reel must also show a cherry.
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

// Judges the last reel at a trial position against the two that have stopped. Nothing in the state
// is changed, so StopReel3 can try one offset after another.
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
        // The first reel is already fixed, so a cherry there fails every offset alike, and
        // StopReel3 falls back to offset 0.
        if (ColumnZeroHasCherries(grid))
            return FALSE;
        for (u8 i = 0; i < NUM_PAY_LINES; i++)
            if (LineIcon(grid, sThirdReelBiasCheckIndices[i]) != ICON_NONE)
                return FALSE;
        return TRUE;
    case 1:
        // Bias 1 is a win on a single cherry, so a line that opens with two would pay too much.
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
        // The remaining biases need a full line of an icon that suits them; a line of another kind
        // does not pass.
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
        // Cleared before any test can skip the line, so no flag from the last spin is left
        // standing.
        s->winFlags[line] = FALSE;
        const SlotRowAttributes *row = &sRowAttributes[line];
        if (s->bet < row->minBet || !CellInGrid(row->cells[0]) || !CellInGrid(row->cells[1]) ||
            !CellInGrid(row->cells[2]))
            continue;
        u8 first = grid[row->cells[0]];
        u16 rank = 0;
        u16 coins = 0;
        // Cherries pay from the start of the line whatever follows: one gives 2 coins, two give 6,
        // and the third cell is not looked at.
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

// Falls while the win is paid out, since MainTask_WinHandlePayout counts the same field down to 0.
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

// Indexed by the SLOTTASK_ numbers, so the order here must match theirs. Each function keeps its
// step in *state and returns TRUE for as long as it wants to be called again.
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

// The set-up task owns the block allocated here and holds its pointer in its data words. If no
// task can be created, the block is freed at once, and DestroySlotMachine later finds no task and
// frees nothing twice.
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

static void DestroySlotMachine(void)
{
    u8 taskId = FindTaskIdByFunc(Task_SlotMachine);
    if (taskId != TASK_NONE)
    {
        // The pointer lives in the task's data, so it is read and freed before the task is
        // destroyed.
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
    // Runs each active slot one step, in slot order. A function that returns FALSE frees its slot.
    for (SlotMachineSetupTask &task : data->tasks)
        if (task.active && task.funcno < SLOTTASK_COUNT)
            task.active = sSlotMachineSetupTasks[task.funcno](&task.state, data);
}

// Replaces whatever the slot was running and makes the first call at once, so a one-step task is
// already finished on return. A bad slot or function number is ignored.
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
    // Also FALSE when the set-up data is gone or the slot does not exist, so a task waiting on it
    // moves on instead of hanging.
    return data != nullptr && slot < NUM_SETUP_TASK_SLOTS && data->tasks[slot].active;
}
