// The berry-crushing link minigame: the game record, the start and the end,
// the command machine with its table, the opening commands with the berry
// choice, the results with their records and the rankings. A round from the
// berries' drop to the play-again answer is in berry_crush_round.cpp.
#include "berry_crush_internal.h"

// Item numbers 133 to 176 are the berries, so a berry id is the item number less 133: item 133
// gives 0, and item 176 gives 43, which is MAX_BERRY_INDEX.
#define FIRST_BERRY_ITEM 133
#define LAST_BERRY_ITEM  176
#define MAX_BERRY_INDEX  43

#define GAME_STAT_VEZEV_EZIDA 51
#define MUS_VEZEV_EZIDA       273
#define MUS_RETURN_TO_FIELD   303

// --- Asset data ---

PC_ASSET_DATA(VezevEzidaStats, gVezevEzida_BerryData, VEZEV_EZIDA_NUM_BERRIES);
PC_ASSET_DATA(u8, sReceivedPlayerBitmasks, 4);
PC_ASSET_DATA(VezevEzidaFade, sVezevEzidaFirstFade, 1);
PC_ASSET_DATA(u8, sBitTable, 8);
PC_ASSET_DATA(u8, sSyncPressBonus, 5);
PC_ASSET_DATA(u8, sBigSparkleThresholds, 4);
typedef u8 SparkleRow[4];
typedef s8 IntroOutroShakeRow[7];
typedef u8 PlayShakeRow[4];
PC_ASSET_DATA(SparkleRow, sSparkleThresholds, 4);
PC_ASSET_DATA(IntroOutroShakeRow, sIntroOutroVibrationData, 5);
PC_ASSET_DATA(PlayShakeRow, sVibrationData, 5);
PC_ASSET_DATA(u8, gText_VezevEzida_AreYouReady, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_WaitForOthersToChooseBerry, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_GainedXUnitsOfPowder, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_RecordingGameResults, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_WantToPlayAgain, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_NoBerries, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_MemberDroppedOut, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_TimeUp, VEZEV_EZIDA_TEXT_SIZE);
PC_ASSET_DATA(u8, gText_VezevEzida_CommunicationStandby, VEZEV_EZIDA_TEXT_SIZE);

// Cmd_PrintMessage picks a text by its position here, so the entries must stay in the order of the
// message ids.
static const u8 *const sMessages[NUM_VEZEV_EZIDA_MESSAGES] = {
    gText_VezevEzida_AreYouReady,         gText_VezevEzida_WaitForOthersToChooseBerry,
    gText_VezevEzida_GainedXUnitsOfPowder, gText_VezevEzida_RecordingGameResults,
    gText_VezevEzida_WantToPlayAgain,     gText_VezevEzida_NoBerries,
    gText_VezevEzida_MemberDroppedOut,    gText_VezevEzida_TimeUp,
    gText_VezevEzida_CommunicationStandby,
};

// The one game record. StartVezevEzida allocates it and QuitVezevEzida frees it; NULL means no
// game, so callbacks test it before use.
static VezevEzidaGame *sGame;
static CmdFunc CommandAt(u16 cmd);

static void MainCB(void);
static void MainTask(u8 taskId);
static void ChooseBerry(void);
static void GetBerryFromBag(void);

// --- Record ---

VezevEzidaGame *GetVezevEzidaGame(void)
{
    return sGame;
}

// Packs the fade into ten bytes: 0-3 palettes, 4 delay, 5 start, 6 target, 7-8 colour, 9 link
// flag. Cmd_BeginNormalPaletteFade reads the same layout. The wider values go through memcpy
// because the colour starts at an odd offset.
void SetPaletteFadeArgs(u8 *args, bool8 communicateAfter, u32 selectedPals, s8 delay, u8 startY, u8 targetY,
                        u16 palette)
{
    memcpy(&args[0], &selectedPals, 4);
    args[4] = (u8)delay;
    args[5] = startY;
    args[6] = targetY;
    memcpy(&args[7], &palette, 2);
    args[9] = communicateAfter;
}

// Byte 0 is the message id, 1 the flags, 2-3 the keys to wait for. Byte 4 is not a command number:
// Cmd_PrintMessage stores it in cmdState when the message is done.
void SetPrintMessageArgs(u8 *args, u8 stringId, u8 flags, u16 waitKeys, u8 followupCmd)
{
    args[0] = stringId;
    args[1] = flags;
    memcpy(&args[2], &waitKeys, 2);
    args[4] = followupCmd;
}

void SetNamesAndTextSpeed(VezevEzidaGame *game)
{
    static const u8 kTextSpeeds[3] = {8, 4, 1};
    u8 i = 0;
    for (; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        // Seven bytes are copied and the eighth is set to EOS, so a name ends even when the link
        // name fills all seven.
        memcpy(game->players[i].name, gLinkPlayers[i].name, 7);
        game->players[i].name[7] = EOS;
    }
    for (; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        memset(game->players[i].name, 1, 7);
        game->players[i].name[7] = EOS;
    }
    // Settings 0, 1 and 2 give 8, 4 and 1; a setting outside that range gets the middle value, 4.
    u8 speed = gSaveBlock2Ptr->optionsTextSpeed;
    game->textSpeed = speed < 3 ? kTextSpeeds[speed] : kTextSpeeds[1];
}

// Clears one round's counters and leaves names, player count, local id and command fields alone.
// targetAPresses and powder must be zero before the berries are exchanged, because
// Cmd_WaitForOthersToPickBerries adds to them.
void ResetGame(VezevEzidaGame *game)
{
    IncrementGameStat(GAME_STAT_VEZEV_EZIDA);
    game->timer = 0;
    game->cmdTimer = 0;
    game->gameState = STATE_RESET;
    game->targetAPresses = 0;
    game->totalAPresses = 0;
    game->powder = 0;
    game->targetDepth = 0;
    game->newDepth = 0;
    game->noRoomForPowder = FALSE;
    game->newRecord = FALSE;
    game->playedSound = FALSE;
    game->endGame = FALSE;
    game->bigSparkle = FALSE;
    game->sparkleAmount = 0;
    game->leaderTimer = 0;
    game->playAgainState = 0;
    game->bigSparkleCounter = 0;
    game->numBigSparkles = 0;
    // VezevEzida_CalcResults divides by this count only when it is above zero, so -1 reads as no
    // checks made.
    game->numBigSparkleChecks = -1;
    game->sparkleCounter = 0;
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        VezevEzidaGame_Player *p = &game->players[i];
        p->berryId = p->inputTime = p->neatInputStreak = p->timeSincePrevInput = 0;
        p->maxNeatInputStreak = p->numAPresses = p->numSyncedAPresses = p->timePressingA = 0;
        p->inputFlags = p->inputState = 0;
    }
}

// --- Start and end ---

void StartVezevEzida(MainCallback exitCallback)
{
    u8 multiplayerId = GetMultiplayerId();
    u8 playerCount = GetLinkPlayerCount();
    // The count must exceed both 1 and the local id. Player 0 alone gives lowest 1 against count 1
    // and is refused; player 3 of 4 passes.
    u8 lowest = multiplayerId > 1 ? multiplayerId : 1;
    // A record without its main task belongs to no game (the heap it came
    // from was reset): it is forgotten, not freed.
    if (sGame != NULL && FindTaskIdByFunc(MainTask) == TASK_NONE)
        sGame = NULL;
    // Allocation comes last, so a refused start allocates nothing, and the test for an existing
    // record stops a second start from overwriting the pointer of a running game.
    if (!gReceivedRemoteLinkPlayers || gWirelessCommType == 0 || lowest >= playerCount
        || playerCount > VEZEV_EZIDA_MAX_PLAYERS || sGame != NULL
        || (sGame = (VezevEzidaGame *)AllocZeroed(sizeof(VezevEzidaGame))) == NULL)
    {
        SetMainCallback2(exitCallback);
        gWlx.errorParams[0] = 0;
        gWlx.errorState = 1;
        return;
    }
    sGame->localId = multiplayerId;
    sGame->playerCount = playerCount;
    sGame->savedCallback = exitCallback;
    sGame->gfx.resultsWindowId = WINDOW_NONE;
    SetNamesAndTextSpeed(sGame);
    sGame->depth = VEZEV_EZIDA_LID_RAISED;
    sGame->gameState = STATE_INIT;
    const VezevEzidaFade *fade = &sVezevEzidaFirstFade[0];
    SetPaletteFadeArgs(sGame->commandParams, TRUE, fade->selectedPals, fade->delay, fade->startY, fade->targetY,
                       fade->palette);
    // These fields must be set before CMD_SHOW_GAME runs: once the display is up it runs nextCmd
    // with commandParams, the fade hands over to CMD_WAIT_FADE, and that goes on to
    // afterPalFadeCmd.
    sGame->nextCmd = CMD_FADE;
    sGame->afterPalFadeCmd = CMD_READY_BEGIN;
    RunOrScheduleCommand(CMD_SHOW_GAME, SCHEDULE_CMD, NULL);
    SetMainCallback2(MainCB);
    sGame->mainTask = CreateTask(MainTask, 8);
}

// Returns 2 when there is no game and 0 after ending one. A null callback means the one given at
// the start, which has to be read before the record is freed.
u32 QuitVezevEzida(MainCallback callback)
{
    if (sGame == NULL)
        return 2;
    if (callback == NULL)
        callback = sGame->savedCallback;
    // The slot may be empty or hold another task by now, so it is destroyed only if it is active
    // and still runs MainTask.
    if (sGame->mainTask != TASK_NONE && gTasks[sGame->mainTask].isActive && gTasks[sGame->mainTask].func == MainTask)
        DestroyTask(sGame->mainTask);
    Free(sGame);
    sGame = NULL;
    SetMainCallback2(callback);
    // Going straight back to the field also needs its music and its first main callback.
    if (callback == CB2_ReturnToField)
    {
        PlayNewMapMusic(MUS_RETURN_TO_FIELD);
        SetMainCallback1(CB1_Overworld);
    }
    return 0;
}

// --- Command machine ---

void RunOrScheduleCommand(u16 cmd, u8 mode, void *args)
{
    // SCHEDULE_CMD only sets what MainTask calls next and leaves nextCmd alone. RUN_CMD calls the
    // command at once, then queues whatever nextCmd holds afterwards, so a command run this way
    // picks its successor through nextCmd.
    VezevEzidaGame *game = sGame;
    if (game == NULL)
        return;
    switch (mode)
    {
    case SCHEDULE_CMD:
        game->cmdCallback = CommandAt(cmd);
        break;
    case RUN_CMD:
        if (CommandAt(cmd) != NULL)
            CommandAt(cmd)(game, (u8 *)args);
        // Quitting frees the record.
        if (sGame != game)
            return;
        // A number past the table parks the machine: with no callback, MainTask runs no command
        // until another is scheduled.
        if (game->nextCmd >= NUM_VEZEV_EZIDA_COMMANDS)
        {
            game->nextCmd = 0;
            game->cmdCallback = NULL;
        }
        else
        {
            game->cmdCallback = CommandAt(game->nextCmd);
        }
        break;
    }
}

static void UpdateGame(VezevEzidaGame *game)
{
    // The sprite offset and the background scroll take opposite signs because raising a scroll
    // register moves the picture up. With depth 10 and vibration 2, sprites shift by 12 and the
    // register gets -12, so both move down together.
    gSpriteCoordOffsetY = game->depth + game->vibration;
    SetGpuReg(REG_OFFSET_BG1VOFS, (u16)-(game->depth + game->vibration));
}

static void MainTask(u8 taskId)
{
    (void)taskId;
    if (sGame == NULL)
        return;
    // The callback stays set from frame to frame, so a waiting command is called again each frame
    // until it schedules another. The arguments live in the record and keep their values between
    // calls.
    if (sGame->cmdCallback != NULL)
        sGame->cmdCallback(sGame, sGame->commandParams);
    // The command may have quit the game and freed the record, so the pointer is read again before
    // the drawing below.
    if (sGame == NULL)
        return;
    UpdateGame(sGame);
    if (sGame->gameState == STATE_PLAYING)
        PrintTimer(&sGame->gfx, sGame->timer);
}

static void VBlankCB(void)
{
    // Palettes, sprite attributes and sprite tiles are copied during vertical blank, while the
    // screen is not being drawn, so a frame is not shown half changed.
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

void VezevEzida_SetVBlankCallback(void)
{
    SetVBlankCallback(VBlankCB);
}

// Removes the handler rather than installing one; VezevEzida_SetVBlankCallback puts it in place.
void VezevEzida_InitVBlankCB(void)
{
    SetVBlankCallback(NULL);
}

static void MainCB(void)
{
    // Tasks go first because MainTask moves the game. Sprites are animated next, and the sprite
    // buffer is built last so that it holds this frame's final positions for VBlankCB to load.
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
}

// --- Commands ---

static u32 Cmd_BeginNormalPaletteFade(VezevEzidaGame *game, u8 *args)
{
    (void)game;
    u32 pals;
    u16 colour;
    memcpy(&pals, &args[0], 4);
    memcpy(&colour, &args[7], 2);
    s8 delay = (s8)args[4];
    u8 startY = args[5], targetY = args[6];
    // Cmd_WaitPaletteFade looks for the link flag in args[0]. This overwrites part of the palette
    // mask, so the mask has to be read out first.
    args[0] = args[9];
    TransferPlttBuffer();
    BeginNormalPaletteFade(pals, delay, startY, targetY, colour);
    UpdatePaletteFade();
    // Only nextCmd is changed here, not the callback, so this command must be started with
    // RUN_CMD. Scheduled instead, it would be called again each frame and restart the fade.
    game->nextCmd = CMD_WAIT_FADE;
    return 0;
}

// Waits for the fade to end and, if args[0] is set, for a link standby as well. Leaving the switch
// means done: cmdState goes back to 0 so the next command starts at its first step.
static u32 Cmd_WaitPaletteFade(VezevEzidaGame *game, u8 *args)
{
    switch (game->cmdState)
    {
    case 0:
        if (UpdatePaletteFade())
            return 0;
        if (args[0] == 0)
        {
            game->cmdState = 3;
            break;
        }
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 1;
        return 0;
    case 1:
        if (!IsLinkTaskFinished())
            return 0;
        game->cmdState = 3;
        break;
    }
    game->cmdState = 0;
    RunOrScheduleCommand(game->afterPalFadeCmd, SCHEDULE_CMD, NULL);
    return 0;
}

static u32 Cmd_PrintMessage(VezevEzidaGame *game, u8 *args)
{
    u16 waitKeys;
    memcpy(&waitKeys, &args[2], 2);
    switch (game->cmdState)
    {
    case 0:
    {
        // An id past the table shows the standby message instead of reading beyond the array.
        u8 id = args[0] < NUM_VEZEV_EZIDA_MESSAGES ? args[0] : (u8)MSG_COMM_STANDBY;
        const u8 *text = sMessages[id];
        DrawDialogueFrame(0, FALSE);
        if (args[1] & MSG_FLAG_EXPAND)
        {
            StringExpandPlaceholders(gStringVar4, text);
            text = gStringVar4;
        }
        AddTextPrinterParameterized2(0, 2, text, game->textSpeed, NULL, 2, 1, 3);
        CopyWindowToVram(0, COPYWIN_FULL);
        game->cmdState = 1;
        break;
    }
    case 1:
        if (IsTextPrinterActive(0))
            break;
        // With no keys to wait for, the key step is skipped and the message finishes by itself
        // once printed.
        game->cmdState = waitKeys != 0 ? 2 : 3;
        break;
    case 2:
        if (gMain.newKeys & waitKeys)
            game->cmdState = 3;
        break;
    case 3:
        // Without MSG_FLAG_CLEAR the box stays on screen for the following command to remove, as
        // Cmd_WaitForOthersToPickBerries does in its last step.
        if (args[1] & MSG_FLAG_CLEAR)
            ClearDialogWindowAndFrame(0, TRUE);
        RunOrScheduleCommand(game->nextCmd, SCHEDULE_CMD, NULL);
        // The following command resumes at this state, not at 0. That is how Cmd_AskPickBerry
        // shows a message and then comes back to its own state 1.
        game->cmdState = args[4];
        break;
    }
    return 0;
}

static u32 Cmd_ShowGameDisplay(VezevEzidaGame *game, u8 *args)
{
    // ShowGameDisplay does its work over several calls and returns 1 when finished. Until then
    // this command stays scheduled; afterwards the command in nextCmd runs in the same frame with
    // the same arguments.
    if (ShowGameDisplay() != 1)
        return 0;
    RunOrScheduleCommand(game->nextCmd, RUN_CMD, args);
    return 0;
}

static u32 Cmd_HideGameDisplay(VezevEzidaGame *game, u8 *args)
{
    // Works like Cmd_ShowGameDisplay, so the caller must set nextCmd first; Cmd_AskPickBerry sets
    // CMD_PICK_BERRY.
    if (HideGameDisplay() != 1)
        return 0;
    RunOrScheduleCommand(game->nextCmd, RUN_CMD, args);
    return 0;
}

static u32 Cmd_SignalReadyToBegin(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    // The round does not open until the barrier lets this player through, so music and berry
    // choice wait for the link.
    if (!StandbyBarrier(game, 1))
        return 0;
    PlayNewMapMusic(MUS_VEZEV_EZIDA);
    game->gameState = STATE_PICK_BERRY;
    game->cmdState = 0;
    RunOrScheduleCommand(CMD_ASK_PICK_BERRY, SCHEDULE_CMD, NULL);
    return 0;
}

static u32 Cmd_AskPickBerry(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        // The reset comes before the choice, because GetBerryFromBag later stores the chosen id in
        // a player entry that ResetGame clears.
        ResetGame(game);
        ShowMessage(game, MSG_PICK_BERRY, MSG_FLAG_CLEAR, 0, CMD_ASK_PICK_BERRY, 1);
        break;
    case 1:
        game->nextCmd = CMD_PICK_BERRY;
        RunOrScheduleCommand(CMD_HIDE_GAME, SCHEDULE_CMD, NULL);
        // State 2 has no case here; GetBerryFromBag sets cmdState back to 0 when the pouch closes.
        game->cmdState = 2;
        break;
    }
    return 0;
}

static u32 Cmd_GoToBerryPouch(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    game->cmdCallback = NULL;
    // With MainCB replaced, tasks are not run again before ChooseBerry destroys MainTask, so no
    // further command runs meanwhile.
    SetMainCallback2(ChooseBerry);
    return 0;
}

// Runs as the main callback. It ends MainTask but keeps the record, then opens the pouch, which is
// given GetBerryFromBag to come back through.
static void ChooseBerry(void)
{
    if (sGame == NULL)
        return;
    if (sGame->mainTask != TASK_NONE && gTasks[sGame->mainTask].isActive && gTasks[sGame->mainTask].func == MainTask)
        DestroyTask(sGame->mainTask);
    // Marks that no task exists, so quitting from here does not touch someone else's slot.
    sGame->mainTask = TASK_NONE;
    InitBerryPouch(BERRYPOUCH_FROMVEZEVEZIDA, GetBerryFromBag, FALSE);
}

static void GetBerryFromBag(void)
{
    if (sGame == NULL)
        return;
    u16 item = gSpecialVar_ItemId;
    // The range is tested before RemoveBagItem, so an item that is not a berry is not taken from
    // the bag. Item 140 becomes id 7; a bad choice or a failed removal falls back to id 0.
    if (item >= FIRST_BERRY_ITEM && item <= LAST_BERRY_ITEM && RemoveBagItem(item, 1))
    {
        sGame->players[sGame->localId].berryId = item - FIRST_BERRY_ITEM;
    }
    else
    {
        gSpecialVar_ItemId = FIRST_BERRY_ITEM;
        sGame->players[sGame->localId].berryId = 0;
    }
    // Fades from full black, 16, to clear, 0, with no link wait. The order is then display, fade,
    // CMD_WAIT_BERRIES.
    SetPaletteFadeArgs(sGame->commandParams, FALSE, PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    sGame->nextCmd = CMD_FADE;
    sGame->afterPalFadeCmd = CMD_WAIT_BERRIES;
    sGame->cmdState = 0;
    RunOrScheduleCommand(CMD_SHOW_GAME, SCHEDULE_CMD, NULL);
    // ChooseBerry destroyed the earlier task, so the command machine needs a new one.
    sGame->mainTask = CreateTask(MainTask, 8);
    SetMainCallback2(MainCB);
}

static u32 Cmd_WaitForOthersToPickBerries(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        ShowMessage(game, MSG_WAIT_PICK, 0, 0, CMD_WAIT_BERRIES, 1);
        break;
    case 1:
    case 2:
        if (!StandbyBarrier(game, 2))
            break;
        // One 16-bit word, the berry id, is sent; the rest of the buffer is cleared so no older
        // command data stays in it.
        memset(game->sendCmd, 0, sizeof(game->sendCmd));
        game->sendCmd[0] = game->players[game->localId].berryId;
        SendBlock(0, game->sendCmd, 2);
        game->cmdState = 3;
        break;
    case 3:
        if (!IsLinkTaskFinished())
            break;
        game->cmdTimer = 0;
        game->cmdState = 4;
        break;
    case 4:
        if (!BlocksFromAll(game))
            break;
        for (u8 i = 0; i < game->playerCount; i++)
        {
            // The received number indexes gVezevEzida_BerryData, so anything above 43 is replaced
            // by berry 0. The local player's berry is read from the blocks as well, so the sums
            // come from the exchanged words.
            u16 berry = BlockWord(i, 0);
            if (berry > MAX_BERRY_INDEX)
                berry = 0;
            game->players[i].berryId = berry;
            game->targetAPresses += gVezevEzida_BerryData[berry].difficulty;
            game->powder += gVezevEzida_BerryData[berry].powder;
        }
        game->cmdTimer = 0;
        // Cleared only after the words have been read, so that the next exchange does not take
        // these blocks for its own.
        ResetBlockReceivedFlags();
        // One unit of depth per 32 presses, in 24.8 fixed point: 320 presses give 10.0, stored as
        // 2560.
        game->targetDepth = Q_24_8_div(game->targetAPresses << 8, 32 << 8);
        game->cmdState = 5;
        break;
    case 5:
        ClearDialogWindowAndFrame(0, TRUE);
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_DROP_BERRIES, SCHEDULE_CMD, NULL);
        game->gameState = STATE_DROP_BERRIES;
        break;
    }
    return 0;
}

// --- Results ---

void VezevEzida_CalcResults(VezevEzidaGame *game, u16 random)
{
    VezevEzidaGame_Results *r = &game->results;
    // The press total is added up below and the whole struct is sent over the link, so it must
    // start from zero, unused seats included.
    memset(r, 0, sizeof(*r));
    r->time = game->timer;
    // The timer counts 60 per second. Rounds shorter than a second give 0 seconds, and the
    // division is then skipped.
    u16 seconds = game->timer / 60;
    r->targetPressesPerSec = seconds != 0 ? (u16)(game->targetAPresses / seconds) : 0;

    // 12800 is 50.0 in 24.8, so silkiness runs from 50 upward by the share of big sparkles. With
    // 15 out of 20 checks, 15 * 50 / 20 is 37.5, and 50 + 37.5 is cut to 87.
    s32 ratio = Q_24_8_mul(game->numBigSparkles << 8, 12800);
    ratio = game->numBigSparkleChecks > 0 ? Q_24_8_div(ratio, game->numBigSparkleChecks << 8) : 0;
    s32 silk = ((50 << 8) + ratio) >> 8;
    r->silkiness = silk & 0x7F;
    // 25600 is 100.0, so silkiness acts as a percentage. At 87, three players with a berry sum of
    // 100 get 300 * 0.87, which comes to 260 after rounding down.
    s32 factor = Q_24_8_div(silk << 8, 25600);
    s32 powder = Q_24_8_mul(((s32)game->playerCount * game->powder) << 8, factor) >> 8;
    r->powder = powder > 0 ? (u32)powder : 0;

    // Chooses which of three measures fills the second ranking. It is kept in element 7 of the
    // first id row, so it reaches the other players inside the results block.
    u8 page = random % 3;
    r->playerIdsRanked[0][7] = page;
    for (u8 i = 0; i < game->playerCount; i++)
    {
        const VezevEzidaGame_Player *p = &game->players[i];
        r->playerIdsRanked[0][i] = r->playerIdsRanked[1][i] = i;
        r->stats[0][i] = p->numAPresses;
        r->totalAPresses += p->numAPresses;
        s32 value = 0;
        // A player with no presses scores 0, which also avoids dividing by zero.
        if (p->numAPresses != 0)
        {
            switch (page)
            {
            case 0:
                value = Q_24_8_div(Q_24_8_mul(p->maxNeatInputStreak << 8, 100 << 8), p->numAPresses << 8);
                break;
            case 1:
                value = Q_24_8_div(Q_24_8_mul(p->numSyncedAPresses << 8, 100 << 8), p->numAPresses << 8);
                break;
            default:
                // Time at or above the timer counts as 100 percent without dividing, which also
                // covers a timer of 0.
                if (p->timePressingA < game->timer)
                    value = Q_24_8_div(Q_24_8_mul(p->timePressingA << 8, 100 << 8), game->timer << 8);
                else
                    value = 100 << 8;
                break;
            }
        }
        // Dropping four of the eight fraction bits leaves sixteenths, which fit 16 bits: 25
        // percent is stored as 400 and 100 percent as 1600.
        r->stats[1][i] = (u16)(value >> 4);
    }

    // Sorts each row from highest to lowest, moving the ids along with the values. Only a strictly
    // greater value moves up, so ties stay in seat order: 30, 50, 50 ranks players 1, 2, 0.
    for (u8 row = 0; row < 2; row++)
    {
        for (u8 i = 0; i + 1 < game->playerCount; i++)
        {
            for (u8 j = game->playerCount - 1; j > i; j--)
            {
                if (r->stats[row][j] > r->stats[row][j - 1])
                {
                    u16 v = r->stats[row][j];
                    r->stats[row][j] = r->stats[row][j - 1];
                    r->stats[row][j - 1] = v;
                    u8 id = r->playerIdsRanked[row][j];
                    r->playerIdsRanked[row][j] = r->playerIdsRanked[row][j - 1];
                    r->playerIdsRanked[row][j - 1] = id;
                }
            }
        }
    }
}

// Checks the page and ranked ids of a received block, so that later lookups by them stay within
// the three pages and the seated players.
bool8 VezevEzida_ResultsBlockValid(const VezevEzidaGame_Results *results, u8 playerCount)
{
    if (results->playerIdsRanked[0][7] > 2)
        return FALSE;
    for (u8 row = 0; row < 2; row++)
        for (u8 i = 0; i < playerCount; i++)
            if (results->playerIdsRanked[row][i] >= playerCount)
                return FALSE;
    return TRUE;
}

void VezevEzida_SaveResults(VezevEzidaGame *game)
{
    const VezevEzidaGame_Results *r = &game->results;
    // 15360 is 60.0 in 24.8, so this is the round's length in seconds with its fraction. A timer
    // of 1800 gives 30.0, and 450 presses then give a speed of 15.0, stored as 3840.
    s32 perSecond = Q_24_8_div(r->time << 8, 15360);
    game->pressingSpeed = perSecond != 0 ? (u16)Q_24_8_div(r->totalAPresses << 8, perSecond) : 0;
    // Records are kept per player count: two players use slot 0, five use slot 3. The test below
    // rejects other counts, and an equal speed is not a new record.
    u8 slot = game->playerCount - 2;
    if (slot < 4 && game->pressingSpeed > gSaveBlock2Ptr->vezevEzida.pressingSpeeds[slot])
    {
        game->newRecord = TRUE;
        gSaveBlock2Ptr->vezevEzida.pressingSpeeds[slot] = game->pressingSpeed;
    }
    // Until now powder held the sum over the berries; from here it holds the amount earned.
    game->powder = (s32)r->powder;
    if (!GiveBerryPowder(r->powder))
        game->noRoomForPowder = TRUE;
}

static u32 Cmd_TabulateResults(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
    {
        VezevEzidaGame_Player *self = &game->players[game->localId];
        // Limits the local time to the length of the round before it is shared.
        if (self->timePressingA > game->timer)
            self->timePressingA = game->timer;
        game->sendCmd[0] = self->timePressingA;
        game->sendCmd[1] = 0;
        SendBlock(0, game->sendCmd, 2);
        game->cmdState = 1;
        break;
    }
    case 1:
        if (IsLinkTaskFinished())
            game->cmdState = 2;
        break;
    case 2:
        if (!BlocksFromAll(game))
            break;
        for (u8 i = 0; i < game->playerCount; i++)
            game->players[i].timePressingA = BlockWord(i, 0);
        game->cmdTimer = 0;
        game->sendCmd[0] = 0;
        ResetBlockReceivedFlags();
        // Only player 0 computes the results; the others go straight to waiting for them. The
        // flags were cleared just before, since state 6 needs the status to be exactly 1, player
        // 0's block alone.
        game->cmdState = game->localId == 0 ? 3 : 6;
        break;
    case 3:
        VezevEzida_CalcResults(game, Random());
        game->cmdState = 4;
        break;
    case 4:
        SendBlock(0, &game->results, sizeof(game->results));
        game->cmdState = 5;
        break;
    case 5:
        if (IsLinkTaskFinished())
            game->cmdState = 6;
        break;
    case 6:
    {
        if (GetBlockReceivedStatus() != 1)
            break;
        VezevEzidaGame_Results received;
        // Player 0 also takes this path after sending. The block is checked in a local copy first,
        // so a refused one does not replace the record's results; the link error is then raised
        // and the machine stops.
        memcpy(&received, gBlockRecvBuffer[0], sizeof(received));
        ResetBlockReceivedFlags();
        game->cmdTimer = 0;
        if (!VezevEzida_ResultsBlockValid(&received, game->playerCount))
        {
            fprintf(stderr, "berry crush: results block refused (bad ranked id or page)\n");
            LinkWlx_FatalError();
            game->cmdCallback = NULL;
            break;
        }
        game->results = received;
        game->cmdState = 7;
        break;
    }
    case 7:
        // Runs once per round, because this state immediately hands over to CMD_SHOW_RESULTS;
        // repeating it would give the powder again.
        VezevEzida_SaveResults(game);
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_SHOW_RESULTS, SCHEDULE_CMD, NULL);
        game->gameState = STATE_RESULTS_PRESSES;
        game->newDepth = 0;
        break;
    }
    return 0;
}

// --- Command table ---

static const CmdFunc sVezevEzidaCommands[NUM_VEZEV_EZIDA_COMMANDS] = {
    NULL,
    Cmd_BeginNormalPaletteFade,
    Cmd_WaitPaletteFade,
    Cmd_PrintMessage,
    Cmd_ShowGameDisplay,
    Cmd_HideGameDisplay,
    Cmd_SignalReadyToBegin,
    Cmd_AskPickBerry,
    Cmd_GoToBerryPouch,
    Cmd_WaitForOthersToPickBerries,
    VezevEzidaCmd_DropBerriesIntoCrusher,
    VezevEzidaCmd_DropLid,
    VezevEzidaCmd_Countdown,
    VezevEzidaCmd_PlayGame_Leader,
    VezevEzidaCmd_PlayGame_Member,
    VezevEzidaCmd_FinishGame,
    VezevEzidaCmd_HandleTimeUp,
    Cmd_TabulateResults,
    VezevEzidaCmd_ShowResults,
    VezevEzidaCmd_SaveGame,
    VezevEzidaCmd_AskPlayAgain,
    VezevEzidaCmd_CommunicatePlayAgainResponses,
    VezevEzidaCmd_PlayAgain,
    VezevEzidaCmd_StopGame,
    VezevEzidaCmd_CloseLink,
    VezevEzidaCmd_Quit,
};

// Table order must match the command numbers. Number 0 and anything past the end give NULL, which
// RunOrScheduleCommand and MainTask treat as nothing to run.
static CmdFunc CommandAt(u16 cmd)
{
    return cmd < NUM_VEZEV_EZIDA_COMMANDS ? sVezevEzidaCommands[cmd] : NULL;
}

// --- Rankings ---

u16 ShowVezevEzidaRankings(void)
{
    LockPlayerFieldControls();
    u8 taskId = CreateTask(Task_ShowVezevEzidaRankings, 0);
    if (taskId == TASK_NONE)
    {
        // No task exists to release the controls later, so they are released here or the player
        // would stay locked.
        UnlockPlayerFieldControls();
        return 0;
    }
    // Elements 2 to 5 of the task's data carry the speeds for two to five players. The cast keeps
    // all 16 bits, so a reader must convert back to unsigned.
    for (u8 i = 0; i < 4; i++)
        gTasks[taskId].data[2 + i] = (s16)gSaveBlock2Ptr->vezevEzida.pressingSpeeds[i];
    return 0;
}
