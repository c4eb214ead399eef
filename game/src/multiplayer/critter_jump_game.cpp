// The jumping minigame's game flow: the leader's and members' game functions,
// their sub-routines (intro, hit effect, prize, play-again prompt, save, link
// close), the per-frame update and the start-up.
#include "critter_jump_internal.h"

// --- Game flow ---

#define MUS_CRITTER_JUMP 326
// Equals the lowest score in sPrizeQuantityData, and the two must stay in step: a lower value here
// would lead to prizes of quantity 0.
#define NUM_PRIZE_SCORE 5000
// A run of this length is saved even when the score wins no prize.
#define SAVE_RUN 200
// The answer is 0 until the player has chosen, so neither choice may use that value.
#define PLAY_AGAIN_NO 1
#define PLAY_AGAIN_YES 2
#define LINK_PERIOD_STOP 0
// The periods are arguments for SetLinkTimeInterval, not frame counts: 3, 4 and 5 mean every 4, 8
// and 16 frames.
#define LINK_PERIOD_EVERY_4TH 3
#define LINK_PERIOD_EVERY_8TH 4
#define LINK_PERIOD_EVERY_16TH 5
// Must equal the limit that SetLinkTimeInterval stores for 0, or the stopped timer would begin to
// count.
#define LINK_LIMIT_STOPPED 0x1111

// The count used for loops over the player arrays, capped so that it cannot run past their end.
static u8 PlayerCount(void)
{
    u8 n = sCritterJump->numPlayers;
    return n > CRITTER_JUMP_MAX_PLAYERS ? CRITTER_JUMP_MAX_PLAYERS : n;
}

u8 GetNumCritterJumpPlayers(void)
{
    return GetLinkPlayerCount();
}

u8 GetCritterJumpMultiplayerId(void)
{
    return sCritterJump->multiplayerId;
}

CritterJump_CritterInfo *GetCritterInfoByMultiplayerId(u8 multiplayerId)
{
    // An id out of range gives player 0's entry, so callers always receive a pointer into the
    // array.
    return &sCritterJump->critterInfo[multiplayerId < CRITTER_JUMP_MAX_PLAYERS ? multiplayerId : 0];
}

u8 *GetCritterJumpPlayerName(u8 multiplayerId)
{
    return sCritterJump->players[multiplayerId < CRITTER_JUMP_MAX_PLAYERS ? multiplayerId : 0].name;
}

bool32 IsGameOver(void)
{
    return sCritterJump->gameOver;
}

static bool8 WlxQueuesEmpty(void)
{
    return GetWlxSendQueueLength() == 0 && GetWlxRecvQueueLength() == 0;
}

static bool8 NewlyPressed(u16 keys)
{
    return (gMain.newKeys & keys) != 0;
}

// --- Sub-routines (TRUE while they run) ---

static bool32 DoGameIntro(void)
{
    CritterJump *g = sCritterJump;
    switch (g->helperState)
    {
    case 0:
        SetUpCritterJumpGfxFuncById(GFXFUNC_SHOW_NAMES_HIGHLIGHT);
        ResetCritterSpriteSubpriorities();
        g->helperState++;
        break;
    case 1:
        if (!IsCritterJumpGfxFuncFinished())
        {
            StartCritterIntroBounce(g->multiplayerId);
            g->timer = 0;
            g->helperState++;
        }
        break;
    case 2:
        // The names stay up until the counter passes 120, which is 121 frames.
        if (++g->timer > 120)
        {
            SetUpCritterJumpGfxFuncById(GFXFUNC_ERASE_NAMES);
            g->helperState++;
        }
        break;
    case 3:
        if (!IsCritterJumpGfxFuncFinished() && !IsCritterIntroBounceRunning())
            g->helperState++;
        break;
    case 4:
        SetUpCritterJumpGfxFuncById(GFXFUNC_COUNTDOWN);
        g->helperState++;
        break;
    case 5:
        if (!IsCritterJumpGfxFuncFinished())
        {
            // The vine is held still while it is being put back. ResetVineState, called once that
            // is done, turns the updates on again.
            g->allowVineUpdates = FALSE;
            SetUpResetVineGfx();
            g->helperState++;
        }
        break;
    default:
        if (!ResetVineGfx())
        {
            ResetVineState();
            return FALSE;
        }
        break;
    }
    return TRUE;
}

static bool32 DoVineHitEffect(void)
{
    CritterJump *g = sCritterJump;
    switch (g->helperState)
    {
    case 0:
        // The flash may start only after the shake of every hit creature has ended.
        if (!IsCritterHitShakeRunning())
            g->helperState++;
        break;
    case 1:
        for (u8 i = 0; i < PlayerCount(); i++)
            if (g->players[i].critterState == CRITTERSTATE_HIT)
                StartCritterHitFlash(i);
        SetUpCritterJumpGfxFuncById(GFXFUNC_SHOW_NAMES);
        g->timer = 0;
        g->helperState++;
        break;
    case 2:
        if (++g->timer > 100)
        {
            SetUpCritterJumpGfxFuncById(GFXFUNC_ERASE_NAMES);
            g->helperState++;
        }
        break;
    default:
        if (!IsCritterJumpGfxFuncFinished())
        {
            StopCritterHitFlash();
            g->comm.receivedBonusFlags = 0;
            // Takes the local player out of the hit state, without which the next round would end
            // in its first frame. The members' and the leader's packets spread the change.
            g->player->critterState = CRITTERSTATE_NORMAL;
            g->player->prevCritterState = CRITTERSTATE_NORMAL;
            return FALSE;
        }
        break;
    }
    return TRUE;
}

// Takes the prize into the bag, lowered to what fits.
static void StorePrize(void)
{
    CritterJump *g = sCritterJump;
    u16 item = g->prizeItemId;
    // With 5 won and room for 3, the loop stops at 3. With no room at all it reaches 0 and the
    // branch for a full bag is taken.
    while (g->prizeItemQuantity != 0 && !CheckBagHasSpace(item, g->prizeItemQuantity))
        g->prizeItemQuantity--;
    if (g->prizeItemQuantity != 0 && AddBagItem(item, g->prizeItemQuantity))
    {
        // Asked again after adding: if not even one more fits, the player is told that the prize
        // filled the bag.
        if (!CheckBagHasSpace(item, 1))
        {
            PrintPrizeFilledBagMessage(item);
            // Step 4 shows the message just printed through the same steps as the prize message,
            // and step 6 finishes without one.
            g->helperState = 4;
        }
        else
        {
            g->helperState = 6;
        }
    }
    else
    {
        PrintNoRoomForPrizeMessage(item);
        g->helperState = 4;
    }
}

// Steps 1 and 2 show the prize, step 3 stores it, steps 4 and 5 show a bag message if there is
// one, and step 6 closes. The paired cases rely on helperState++ to stay in their own half.
static bool32 TryGivePrize(void)
{
    CritterJump *g = sCritterJump;
    switch (g->helperState)
    {
    case 0:
        if (!UnpackPrize(g->comm.data))
        {
            g->helperState = 6;   // a refused prize: nothing is given or shown
            break;
        }
        PrintPrizeMessage(g->prizeItemId, g->prizeItemQuantity);
        g->helperState++;
        break;
    case 1:
    case 4:
        if (!DoPrizeMessageAndFanfare())
        {
            g->timer = 0;
            g->helperState++;
        }
        break;
    case 2:
    case 5:
        if (NewlyPressed(A_BUTTON | B_BUTTON) || ++g->timer > 180)
        {
            ClearMessageWindow();
            g->helperState++;
        }
        break;
    case 3:
        // StorePrize may print a new message, so the old window has to be gone first.
        if (!RemoveMessageWindow())
            StorePrize();
        break;
    default:
        if (!RemoveMessageWindow())
            return FALSE;
        break;
    }
    return TRUE;
}

static bool32 DoPlayAgainPrompt(void)
{
    CritterJump *g = sCritterJump;
    switch (g->helperState)
    {
    case 0:
        SetUpCritterJumpGfxFuncById(GFXFUNC_MSG_PLAY_AGAIN);
        g->helperState++;
        break;
    case 1:
    case 3:
        if (!IsCritterJumpGfxFuncFinished())
            g->helperState++;
        break;
    case 2:
    {
        // Any other input leaves the step unchanged and the menu is asked again in the next frame.
        // B counts as a no.
        s8 input = Menu_ProcessInputNoWrapClearOnChoose();
        if (input == 0)
            g->playAgainState = PLAY_AGAIN_YES;
        else if (input == 1 || input == MENU_B_PRESSED)
            g->playAgainState = PLAY_AGAIN_NO;
        else
            break;
        SetUpCritterJumpGfxFuncById(GFXFUNC_ERASE_MSG);
        g->helperState++;
        break;
    }
    case 4:
        // This message stays up after the function has ended, while the other players are still
        // choosing.
        SetUpCritterJumpGfxFuncById(GFXFUNC_MSG_COMM_STANDBY);
        g->helperState++;
        break;
    default:
        if (!IsCritterJumpGfxFuncFinished())
            return FALSE;
        break;
    }
    return TRUE;
}

static bool32 CloseCritterJumpLink(void)
{
    CritterJump *g = sCritterJump;
    switch (g->helperState)
    {
    case 0:
        ClearMessageWindow();
        g->helperState++;
        break;
    case 1:
        if (!RemoveMessageWindow())
        {
            SetUpCritterJumpGfxFuncById(GFXFUNC_MSG_PLAYER_DROPPED);
            g->helperState++;
        }
        break;
    case 2:
        if (!IsCritterJumpGfxFuncFinished())
        {
            g->timer = 0;
            g->helperState++;
        }
        break;
    case 3:
        if (++g->timer > 120)
        {
            BeginNormalPaletteFade(PALETTES_ALL, -1, 0, 16, RGB_BLACK);
            g->helperState++;
        }
        break;
    case 4:
        if (!gPaletteFade.active)
        {
            SetCloseLinkCallback();
            g->helperState++;
        }
        break;
    default:
        // The link counts as closed once this flag has dropped. Until then the game record must
        // stay, as the caller frees it right after.
        if (!gReceivedRemoteLinkPlayers)
            return FALSE;
        break;
    }
    return TRUE;
}

static bool32 CloseMessageAndResetScore(void)
{
    CritterJump *g = sCritterJump;
    switch (g->helperState)
    {
    case 0:
        ClearMessageWindow();
        // Only the number on the screen goes to 0 here. The score itself is cleared by
        // ResetForNewGame.
        PrintScore(0);
        g->helperState++;
        break;
    default:
        if (!RemoveMessageWindow())
            return FALSE;
        break;
    }
    return TRUE;
}

// --- Game functions (TRUE while they run) ---

static bool32 AllJumpStatesSet(void)
{
    for (u8 i = 0; i < PlayerCount(); i++)
        if (sCritterJump->players[i].jumpState == JUMPSTATE_NONE)
            return FALSE;
    return TRUE;
}

static void ClearJumpStates(void)
{
    for (CritterJump_Player &p : sCritterJump->players)
        p.jumpState = JUMPSTATE_NONE;
}

static bool32 GameIntro_Leader(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        // The packets carry the random seed during this function, so the leader keeps sending
        // while the members just listen.
        SetLinkTimeInterval(LINK_PERIOD_EVERY_4TH);
        g->mainState++;
    }
    if (!DoGameIntro())
    {
        g->nextFuncId = FUNC_WAIT_ROUND;
        // The leader's clock goes out in comm.data, and WaitRound_Member copies it. Jump starts
        // are vine times, so the sides need the same clock.
        g->comm.data = g->vineTimer;
        return FALSE;
    }
    return TRUE;
}

static bool32 GameIntro_Member(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        SetLinkTimeInterval(LINK_PERIOD_STOP);
        // The seed must be taken in the first step, because the leader reuses comm.data for the
        // vine time once its intro ends.
        g->rngSeed = g->comm.data;
        g->mainState++;
    }
    return DoGameIntro();
}

static bool32 WaitRound_Leader(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        // Results of the last round have to go, or the bonus and game-over checks would take them
        // for new ones.
        ClearJumpStates();
        SetLinkTimeInterval(LINK_PERIOD_EVERY_16TH);
        g->mainState++;
        return TRUE;
    }
    // Becomes TRUE when every member has reported this same function as finished.
    if (g->allPlayersReady)
    {
        g->nextFuncId = FUNC_GAME_ROUND;
        return FALSE;
    }
    return TRUE;
}

static bool32 WaitRound_Member(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        ClearJumpStates();
        g->vineTimer = g->comm.data;
        SetLinkTimeInterval(LINK_PERIOD_STOP);
        g->mainState++;
        return TRUE;
    }
    // The member reports itself finished only when no packets are left in its queues, so the round
    // does not begin with a backlog.
    return !WlxQueuesEmpty();
}

static bool32 GameRound_Leader(void)
{
    CritterJump *g = sCritterJump;
    // The swing is handled before the hits are judged. Once the vine has passed the bottom the
    // round is over, and that frame brings no hit check.
    if (!HandleSwingRound(NewlyPressed(A_BUTTON)))
    {
        g->nextFuncId = FUNC_WAIT_ROUND;
        g->comm.data = g->vineTimer;
        return FALSE;
    }
    if (!UpdateVineHitStates())
    {
        ResetVineAfterHit();
        g->nextFuncId = FUNC_GAME_OVER;
        return FALSE;
    }
    return TRUE;
}

static bool32 GameRound_Member(void)
{
    if (!HandleSwingRound(NewlyPressed(A_BUTTON)))
        return FALSE;
    if (!UpdateVineHitStates())
    {
        // The member ends its round the same way but does not choose what follows, because the
        // next function id comes from the leader.
        ResetVineAfterHit();
        return FALSE;
    }
    return TRUE;
}

static bool32 GameOver_Leader(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        // Judging goes on after the hit, so that a local player still in the air gets a result on
        // landing. The hit effect waits until every player has one.
        UpdateVineHitStates();
        if (AllJumpStatesSet())
            g->mainState++;
        return TRUE;
    }
    if (DoVineHitEffect())
        return TRUE;
    if (g->comm.jumpScore >= NUM_PRIZE_SCORE)
    {
        // From here comm.data carries the packed prize, which each side unpacks for itself in
        // TryGivePrize.
        g->comm.data = GetPrizeData(g->comm.jumpScore);
        g->nextFuncId = FUNC_GIVE_PRIZE;
    }
    else
    {
        // In this case comm.data carries the longest run of excellents, which the members need for
        // their own records.
        g->comm.data = g->excellentsInRowRecord;
        g->nextFuncId = g->comm.jumpsInRow >= SAVE_RUN ? FUNC_SAVE : FUNC_ASK_PLAY_AGAIN;
    }
    return FALSE;
}

static bool32 GameOver_Member(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        if (!UpdateVineHitStates())
            ResetVineAfterHit();
        if (AllJumpStatesSet())
            g->mainState++;
        return TRUE;
    }
    return DoVineHitEffect();
}

static bool32 AskPlayAgain_Leader(void)
{
    CritterJump *g = sCritterJump;
    switch (g->mainState)
    {
    case 0:
        SetLinkTimeInterval(LINK_PERIOD_EVERY_8TH);
        g->mainState++;
        break;
    case 1:
        if (!DoPlayAgainPrompt())
        {
            // After a save the records have already been updated with the same results, and then
            // this call changes nothing.
            TryUpdateRecords(g->comm.jumpScore, g->comm.jumpsInRow, g->comm.data);
            g->mainState++;
        }
        break;
    default:
        if (g->allPlayersReady)
        {
            // A single no, from the leader or any member, ends the game for everybody.
            bool8 no = g->playAgainState == PLAY_AGAIN_NO;
            for (u8 i = 1; i < PlayerCount(); i++)
                if (g->playAgainStates[i] == PLAY_AGAIN_NO)
                    no = TRUE;
            g->nextFuncId = no ? FUNC_EXIT : FUNC_RESET_GAME;
            return FALSE;
        }
        break;
    }
    return TRUE;
}

static bool32 AskPlayAgain_Member(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        SetLinkTimeInterval(LINK_PERIOD_STOP);
        g->mainState++;
        return TRUE;
    }
    if (DoPlayAgainPrompt())
        return TRUE;
    TryUpdateRecords(g->comm.jumpScore, g->comm.jumpsInRow, g->comm.data);
    // The answer is put into the packet field just as the function ends, so the leader sees it
    // together with the finished flag.
    g->playAgainComm = g->playAgainState;
    return FALSE;
}

static bool32 ResetGame_Leader(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        if (!CloseMessageAndResetScore())
            g->mainState++;
        return TRUE;
    }
    if (!g->allPlayersReady)
        return TRUE;
    // Waits for the members first, because this call also clears their reported function ids and
    // the ready flag.
    ResetForNewGame();
    g->rngSeed = Random();
    // GameIntro_Member copies this as its own seed, which gives both sides the same order of vine
    // speeds.
    g->comm.data = (u16)g->rngSeed;
    g->nextFuncId = FUNC_GAME_INTRO;
    return FALSE;
}

static bool32 ResetGame_Member(void)
{
    if (CloseMessageAndResetScore())
        return TRUE;
    ResetForNewGame();
    return FALSE;
}

static void EndGame(void)
{
    CritterJump *g = sCritterJump;
    SetMainCallback2(g->exitCallback);
    FreeAllWindowBuffers();
    DigitObjUtil_Free();
    // The graphics task may have ended already and its number may belong to another task, so the
    // function is compared before destroying it.
    if (g->jumpGfx.taskId != TASK_NONE && gTasks[g->jumpGfx.taskId].func == Task_RunCritterJumpGfxFunc)
        DestroyTask(g->jumpGfx.taskId);
    if (g->taskId != TASK_NONE)
        DestroyTask(g->taskId);
    // Both pointers are cleared before the memory is freed. RunGameFunc and the tasks recognise
    // the end of the game by the null pointer.
    sCritterJumpGfx = nullptr;
    sCritterJump = nullptr;
    Free(g);
}

static bool32 ExitGame(void)
{
    CritterJump *g = sCritterJump;
    switch (g->mainState)
    {
    case 0:
        // The first frame only lets a packet go out. Without it the leader would stop sending
        // before the members had heard that the game is ending.
        g->mainState++;
        break;
    case 1:
        SetLinkTimeInterval(LINK_PERIOD_STOP);
        g->mainState++;
        break;
    default:
        if (!CloseCritterJumpLink())
        {
            // After this call g points to freed memory, so nothing may use it on the way out.
            EndGame();
            return FALSE;
        }
        break;
    }
    return TRUE;
}

static bool32 GivePrize_Leader(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        SetLinkTimeInterval(LINK_PERIOD_EVERY_8TH);
        g->mainState++;
        return TRUE;
    }
    if (TryGivePrize())
        return TRUE;
    g->nextFuncId = FUNC_SAVE;
    // Replaces the prize in comm.data, since the save that follows reads the excellents record
    // from there.
    g->comm.data = g->excellentsInRowRecord;
    return FALSE;
}

static bool32 GivePrize_Member(void)
{
    CritterJump *g = sCritterJump;
    if (g->mainState == 0)
    {
        SetLinkTimeInterval(LINK_PERIOD_STOP);
        g->mainState++;
    }
    return TryGivePrize();
}

static bool32 SaveCritterJump(void)
{
    CritterJump *g = sCritterJump;
    switch (g->mainState)
    {
    case 0:
        // The records are updated before the save task starts, so that the save includes them.
        TryUpdateRecords(g->comm.jumpScore, g->comm.jumpsInRow, g->comm.data);
        SetUpCritterJumpGfxFuncById(GFXFUNC_MSG_SAVING);
        g->mainState++;
        break;
    case 1:
        if (!IsCritterJumpGfxFuncFinished())
        {
            // Sending stops first, and the next step waits for the queues to empty, so no state
            // packets are under way when the save begins.
            SetLinkTimeInterval(LINK_PERIOD_STOP);
            g->mainState++;
        }
        break;
    case 2:
        // A full task list leaves the save for the next frame.
        if (WlxQueuesEmpty() && CreateTask(Task_LinkFullSave, 6) != TASK_NONE)
            g->mainState++;
        break;
    case 3:
        if (!FuncIsActiveTask(Task_LinkFullSave))
        {
            ClearMessageWindow();
            g->mainState++;
        }
        break;
    default:
        if (!RemoveMessageWindow())
        {
            g->nextFuncId = FUNC_ASK_PLAY_AGAIN;
            return FALSE;
        }
        break;
    }
    return TRUE;
}

typedef bool32 (*CritterJumpFunc)(void);

// The position in the table is the function id, and the order must match in both tables. The
// assertions below check the number of entries, not their order.
static const CritterJumpFunc sCritterJumpLeaderFuncs[] = {
    GameIntro_Leader, WaitRound_Leader, GameRound_Leader, GameOver_Leader, AskPlayAgain_Leader,
    ResetGame_Leader, ExitGame,         GivePrize_Leader, SaveCritterJump,
};

static const CritterJumpFunc sCritterJumpMemberFuncs[] = {
    GameIntro_Member, WaitRound_Member, GameRound_Member, GameOver_Member, AskPlayAgain_Member,
    ResetGame_Member, ExitGame,         GivePrize_Member, SaveCritterJump,
};

static_assert(sizeof(sCritterJumpLeaderFuncs) / sizeof(sCritterJumpLeaderFuncs[0]) == FUNC_NONE);
static_assert(sizeof(sCritterJumpMemberFuncs) / sizeof(sCritterJumpMemberFuncs[0]) == FUNC_NONE);

// Runs the current function; FALSE when the game has ended inside it (the
// record is gone).
static bool8 RunGameFunc(const CritterJumpFunc *funcs)
{
    CritterJump *g = sCritterJump;
    if (g->comm.funcId >= FUNC_NONE)
        return TRUE;
    // The function may end the game and free the record, so the global pointer is checked before g
    // is used again.
    bool32 running = funcs[g->comm.funcId]();
    if (sCritterJump == nullptr)
        return FALSE;
    if (!running)
    {
        g->funcActive = FALSE;
        g->player->funcFinished = TRUE;
        // Many member functions switch sending off. It has to come back on here, or the leader
        // would never learn that this member is finished.
        if (!g->isLeader)
            SetLinkTimeInterval(LINK_PERIOD_EVERY_4TH);
    }
    return TRUE;
}

static void StartGameFunc(u8 funcId)
{
    CritterJump *g = sCritterJump;
    g->comm.funcId = funcId;
    // Both step counters go back to 0, on which the first step of every game function depends.
    g->mainState = 0;
    g->helperState = 0;
    g->funcActive = TRUE;
    g->player->funcFinished = FALSE;
}

static void SendStatePacket(void)
{
    CritterJump *g = sCritterJump;
    if (g->linkTimer == 0)
    {
        u8 bytes[12];
        if (g->isLeader)
            PackLeaderStatePacket(bytes);
        else
            PackMemberStatePacket(bytes);
        Wlx_SendPacket(bytes);
    }
    // The limit is a power of two minus one, so the mask brings the timer back to 0 after that
    // many frames.
    if (g->linkTimerLimit != LINK_LIMIT_STOPPED)
        g->linkTimer = (s32)((u32)(g->linkTimer + 1) & g->linkTimerLimit);
}

// Members read each other's packets too, in order to draw the other jumpers, while the readiness
// count is for the leader.
static void RecvMemberPackets(void)
{
    CritterJump *g = sCritterJump;
    for (u8 i = 1; i < PlayerCount(); i++)
    {
        if (i == g->multiplayerId)
            continue;
        CritterJumpStatePacket p;
        if (RecvStatePacket(i, PACKET_MEMBER_STATE, &p))
            ApplyMemberStatePacket(i, &p);
        if (g->linkFailed)
            return;
    }
    if (!g->isLeader)
        return;
    u8 ready = 0;
    // The finished flag alone is not enough: a packet sent before a member changed function would
    // still carry the flag of the old one.
    for (u8 i = 1; i < PlayerCount(); i++)
        if (g->players[i].funcFinished && g->memberFuncIds[i] == g->comm.funcId)
            ready++;
    // With 3 players both members must be ready. The flag stays set until the next function
    // starts.
    if (ready == PlayerCount() - 1)
        g->allPlayersReady = TRUE;
}

// Order within a frame matters: packets come in, the score is updated, the function runs, the
// screen follows, and the result is sent last.
void Task_CritterJump_Leader(u8 taskId)
{
    (void)taskId;
    CritterJump *g = sCritterJump;
    if (g == nullptr || g->linkFailed)
        return;
    RecvMemberPackets();
    if (g->linkFailed)
        return;
    TryUpdateScore();
    if (g->funcActive)
    {
        if (!RunGameFunc(sCritterJumpLeaderFuncs))
            return;
    }
    else if (g->allPlayersReady)
    {
        // The next function starts only when every member has finished the last one, and it runs
        // in this same frame, so the packet below already announces it.
        StartGameFunc(g->nextFuncId);
        g->allPlayersReady = FALSE;
        // The old finished flags are removed so that they cannot count for the new function.
        for (u8 i = 1; i < CRITTER_JUMP_MAX_PLAYERS; i++)
            g->players[i].funcFinished = FALSE;
        SetLinkTimeInterval(LINK_PERIOD_EVERY_4TH);
        if (!RunGameFunc(sCritterJumpLeaderFuncs))
            return;
    }
    UpdateGame();
    SendStatePacket();
}

void Task_CritterJump_Member(u8 taskId)
{
    (void)taskId;
    CritterJump *g = sCritterJump;
    if (g == nullptr || g->linkFailed)
        return;
    CritterJumpStatePacket p;
    if (RecvStatePacket(0, PACKET_LEADER_STATE, &p))
    {
        ApplyLeaderStatePacket(&p);
        // A member changes function when it has finished its own and the leader names a different
        // one. A slow member misses nothing, because the leader repeats its packets and waits.
        if (g->player->funcFinished && p.funcId != g->comm.funcId)
            StartGameFunc(p.funcId);
    }
    if (g->linkFailed)
        return;
    RecvMemberPackets();
    if (g->linkFailed)
        return;
    if (g->funcActive && !RunGameFunc(sCritterJumpMemberFuncs))
        return;
    UpdateGame();
    SendStatePacket();
}

void UpdateGame(void)
{
    CritterJump *g = sCritterJump;
    if (g->updateScore)
    {
        // Score and bonus are shown together, so a bonus raised without a score change would wait
        // for the next one.
        PrintScore((s32)g->comm.jumpScore);
        g->updateScore = FALSE;
        if (g->showBonus)
        {
            s32 n = DoSameJumpTimeBonus(g->comm.receivedBonusFlags);
            // Two bonus players give sound 0 and five give sound 3. Other counts have no entry and
            // stay silent.
            if (n >= 2 && n <= CRITTER_JUMP_MAX_PLAYERS)
                PlaySE(sSoundEffects[n - 2]);
            g->showBonus = FALSE;
        }
    }
    PrintJumpsInRow(g->comm.jumpsInRow);
    HandleCritterState();
    // Runs after the game function has moved the vine, so the picture shows this frame's state.
    if (g->allowVineUpdates)
        UpdateVineSwing(g->vineState);
}

// --- Start-up ---

static void Task_CommunicateCritterInfo(u8 taskId);

// Needs multiplayerId and the local creature's data to be in place, because it keeps that one
// entry and derives the roles from the id.
static void InitGame(void)
{
    CritterJump *g = sCritterJump;
    g->numPlayers = GetLinkPlayerCount();
    // The game opens with the reset function on both sides, so a first game and a replay reach the
    // intro by the same path.
    g->comm.funcId = FUNC_RESET_GAME;
    g->comm.data = 0;
    g->linkFailed = FALSE;
    g->startDelayTimer = 0;
    g->timer = 0;
    g->nextFuncId = FUNC_RESET_GAME;
    g->playAgainState = 0;
    g->playAgainComm = 0;
    g->prizeItemId = g->prizeItemQuantity = 0;
    g->vineStateTimer = 0;
    g->ignoreJumpInput = 0;
    g->vineSpeedAccel = g->vineSpeedDelay = 0;
    g->vineBaseSpeedIdx = g->vineSpeedStage = 0;
    g->atMaxSpeedStage = FALSE;
    g->gameOver = FALSE;
    g->rngSeed = g->nextVineSpeed = 0;
    g->pendingSound = 0;
    // Marks that no graphics task exists yet, so EndGame would not touch someone else's.
    g->jumpGfx.taskId = TASK_NONE;
    g->jumpGfx.funcFinished = TRUE;
    for (u8 i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        if (i != g->multiplayerId)
            g->critterInfo[i] = CritterJump_CritterInfo{};
        g->players[i].name[0] = EOS;
        g->players[i].funcFinished = FALSE;
        // A first value for every player, worked out again when the exchange of creatures is
        // complete.
        g->players[i].critterJumpType = GetCritterJumpType(g->critterInfo[i].species);
        g->playAgainStates[i] = 0;
        g->atJumpPeak2[i] = g->atJumpPeak3[i] = FALSE;
    }
    g->player = &g->players[g->multiplayerId];
    ResetForNewGame();
    if (g->numPlayers == CRITTER_JUMP_MAX_PLAYERS)
        IncrementGamesWithMaxPlayers();
}

void StartCritterJump(u8 partyId, MainCallback exitCallback)
{
    // A link of more players than the game has room for, or a slot outside
    // the party, is treated as no link.
    u8 count = GetLinkPlayerCount();
    u8 multiplayerId = GetMultiplayerId();
    // The order of the tests counts: allocation comes last, after the check that no game is
    // running, so an existing record is never replaced.
    if (!gReceivedRemoteLinkPlayers || partyId >= PARTY_SIZE || count > CRITTER_JUMP_MAX_PLAYERS
        || multiplayerId >= CRITTER_JUMP_MAX_PLAYERS || sCritterJump != nullptr
        || (sCritterJump = static_cast<CritterJump *>(Alloc(sizeof(CritterJump)))) == nullptr)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    CritterJump *g = sCritterJump;
    // This empties the task list, so it has to come before the start-up task is created.
    ResetTasks();
    u8 taskId = CreateTask(Task_StartCritterJump, 1);
    g->exitCallback = exitCallback;
    g->taskId = taskId;
    g->mainState = 0;
    g->multiplayerId = multiplayerId;
    CritterJump_CritterInfo *me = &g->critterInfo[multiplayerId];
    me->species = (u16)GetCritterData3(&gPlayerParty[partyId], CRITTER_FIELD_SPECIES, nullptr);
    me->otId = GetCritterData3(&gPlayerParty[partyId], CRITTER_FIELD_OT_ID, nullptr);
    me->personality = GetCritterData3(&gPlayerParty[partyId], CRITTER_FIELD_PERSONALITY, nullptr);
    InitGame();
    // The start-up task finds the record through its own data words, which it reads back with
    // PcGetWordsPtr.
    PcSetWordsPtr(&gTasks[taskId].data[2], g);
    SetMainCallback2(CB2_CritterJump);
}

void CB2_CritterJump(void)
{
    RunTasks();
    AnimateSprites();
    // The object buffer is built after the sprites have moved, and VBlankCB_CritterJump then
    // copies it out during the blanking period.
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_CritterJump(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

// Sends the local creature in every frame until one has been received for each player, the local
// one included. data[1] counts them, the flags start at data[2], and the record's pointer lies
// clear of them at data[14].
static void Task_CommunicateCritterInfo(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    CritterJump *g = static_cast<CritterJump *>(PcGetWordsPtr(&data[14]));
    if (g == nullptr)
        return;
    SendCritterInfoPacket(&g->critterInfo[g->multiplayerId]);
    // Only the players of this game count; a slot beyond them is not one.
    for (u8 i = 0; i < PlayerCount(); i++)
    {
        CritterJump_CritterInfo info;
        // A player's repeated packets are skipped by the flag, so nobody is counted twice.
        if (data[2 + i] || !RecvCritterInfoPacket(i, &info))
            continue;
        g->critterInfo[i] = info;
        memcpy(g->players[i].name, gLinkPlayers[i].name, sizeof(gLinkPlayers[i].name));
        // The link name is copied without relying on an end mark, and one is set right behind it.
        g->players[i].name[sizeof(gLinkPlayers[i].name)] = EOS;
        data[2 + i] = TRUE;
        data[1]++;
    }
    if (data[1] >= g->numPlayers)
    {
        for (u8 i = 0; i < PlayerCount(); i++)
            g->players[i].critterJumpType = GetCritterJumpType(g->critterInfo[i].species);
        g->player = &g->players[g->multiplayerId];
        // The end of this task is the signal: Task_StartCritterJump waits for it to disappear.
        DestroyTask(taskId);
    }
}

void Task_StartCritterJump(u8 taskId)
{
    CritterJump *g = static_cast<CritterJump *>(PcGetWordsPtr(&gTasks[taskId].data[2]));
    if (g == nullptr)
        return;
    switch (g->mainState)
    {
    case 0:
    {
        SetVBlankCallback(nullptr);
        ResetSpriteData();
        FreeAllSpritePalettes();
        u8 infoTask = CreateTask(Task_CommunicateCritterInfo, 5);
        // mainState has not moved, so the whole step is tried again in the next frame.
        if (infoTask == TASK_NONE)
            break;
        PcSetWordsPtr(&gTasks[infoTask].data[14], g);
        FadeOutMapMusic(4);
        g->mainState++;
        break;
    }
    case 1:
        if (!FuncIsActiveTask(Task_CommunicateCritterInfo))
        {
            StartCritterJumpGfx(&g->jumpGfx);
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
            g->mainState++;
        }
        break;
    case 2:
        if (!IsCritterJumpGfxFuncFinished() && IsNotWaitingForBGMStop())
        {
            FadeOutAndPlayNewMapMusic(MUS_CRITTER_JUMP, 8);
            g->mainState++;
        }
        break;
    case 3:
        if (IsLinkTaskFinished())
        {
            // The palettes are made black before the display callback is set, so the finished
            // screen does not flash up ahead of the fade.
            BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
            BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_BLACK);
            SetVBlankCallback(VBlankCB_CritterJump);
            g->mainState++;
        }
        break;
    case 4:
        if (!gPaletteFade.active)
        {
            g->startDelayTimer = 0;
            g->mainState++;
        }
        break;
    default:
        if (++g->startDelayTimer < 20)
            break;
        {
            u8 gameTask = CreateTask(g->isLeader ? Task_CritterJump_Leader : Task_CritterJump_Member, 1);
            // The delay has already run out, so the creation is tried again in every frame until a
            // task is free.
            if (gameTask == TASK_NONE)
                break;
            PcSetWordsPtr(&gTasks[gameTask].data[2], g);
            // EndGame destroys the task named here. It must be the game task, since the start-up
            // task ends itself below.
            g->taskId = gameTask;
        }
        // The start-up used mainState as its own step counter. The game functions expect 0, so it
        // is cleared before the new task first runs.
        g->mainState = 0;
        g->vineTimer = 0;
        g->vineSpeed = 0;
        g->vineStateTimer = 0;
        g->ignoreJumpInput = 0;
        g->gameOver = FALSE;
        g->vineState = VINE_UPSWING_LOWER;
        DestroyTask(taskId);
        break;
    }
}
