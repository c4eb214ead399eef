// The berry-crushing link minigame: the game record, the command machine, the berry choice,
// the results with their records and the play-again exchange.
#include "multiplayer/berry_crush.h"

#include <cstdio>
#include <cstring>

#include "frontend/save_dialog.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "vnt/io_reg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "multiplayer/minigame_countdown.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/berry_pouch.h"
#include "item/berry_powder.h"
#include "item/item.h"
#include "link/link.h"
#include "link/wireless.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/fixed_point.h"
#include "system/heap.h"
#include "system/map_music.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"

#define FIRST_BERRY_ITEM 133
#define LAST_BERRY_ITEM  176
#define MAX_BERRY_INDEX  43

#define MSG_FLAG_CLEAR  (1 << 0)
#define MSG_FLAG_EXPAND (1 << 1)

#define GAME_STAT_VEZEV_EZIDA 51
#define MUS_VEZEV_EZIDA       273
#define MUS_RETURN_TO_FIELD   303
#define SE_SELECT             5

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

static const u8 *const sMessages[NUM_VEZEV_EZIDA_MESSAGES] = {
    gText_VezevEzida_AreYouReady,         gText_VezevEzida_WaitForOthersToChooseBerry,
    gText_VezevEzida_GainedXUnitsOfPowder, gText_VezevEzida_RecordingGameResults,
    gText_VezevEzida_WantToPlayAgain,     gText_VezevEzida_NoBerries,
    gText_VezevEzida_MemberDroppedOut,    gText_VezevEzida_TimeUp,
    gText_VezevEzida_CommunicationStandby,
};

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
        memcpy(game->players[i].name, gLinkPlayers[i].name, 7);
        game->players[i].name[7] = EOS;
    }
    for (; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        memset(game->players[i].name, 1, 7);
        game->players[i].name[7] = EOS;
    }
    u8 speed = gSaveBlock2Ptr->optionsTextSpeed;
    game->textSpeed = speed < 3 ? kTextSpeeds[speed] : kTextSpeeds[1];
}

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
    u8 lowest = multiplayerId > 1 ? multiplayerId : 1;
    // A record without its main task belongs to no game (the heap it came
    // from was reset): it is forgotten, not freed.
    if (sGame != NULL && FindTaskIdByFunc(MainTask) == TASK_NONE)
        sGame = NULL;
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
    sGame->nextCmd = CMD_FADE;
    sGame->afterPalFadeCmd = CMD_READY_BEGIN;
    RunOrScheduleCommand(CMD_SHOW_GAME, SCHEDULE_CMD, NULL);
    SetMainCallback2(MainCB);
    sGame->mainTask = CreateTask(MainTask, 8);
}

u32 QuitVezevEzida(MainCallback callback)
{
    if (sGame == NULL)
        return 2;
    if (callback == NULL)
        callback = sGame->savedCallback;
    if (sGame->mainTask != TASK_NONE && gTasks[sGame->mainTask].isActive && gTasks[sGame->mainTask].func == MainTask)
        DestroyTask(sGame->mainTask);
    Free(sGame);
    sGame = NULL;
    SetMainCallback2(callback);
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
    gSpriteCoordOffsetY = game->depth + game->vibration;
    SetGpuReg(REG_OFFSET_BG1VOFS, (u16)-(game->depth + game->vibration));
}

static void MainTask(u8 taskId)
{
    (void)taskId;
    if (sGame == NULL)
        return;
    if (sGame->cmdCallback != NULL)
        sGame->cmdCallback(sGame, sGame->commandParams);
    if (sGame == NULL)
        return;
    UpdateGame(sGame);
    if (sGame->gameState == STATE_PLAYING)
        PrintTimer(&sGame->gfx, sGame->timer);
}

static void VBlankCB(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

void VezevEzida_SetVBlankCallback(void)
{
    SetVBlankCallback(VBlankCB);
}

void VezevEzida_InitVBlankCB(void)
{
    SetVBlankCallback(NULL);
}

static void MainCB(void)
{
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
}

// Starts a standby barrier on the first call, answers TRUE once every player reached it.
static bool8 StandbyBarrier(VezevEzidaGame *game, u8 waitStep)
{
    if (game->cmdState < waitStep)
    {
        Wlx_SetLinkStandbyCallback();
        game->cmdState = waitStep;
        return FALSE;
    }
    return IsLinkTaskFinished();
}

static void ShowMessage(VezevEzidaGame *game, u8 stringId, u8 flags, u16 waitKeys, u8 selfCmd, u8 followup)
{
    game->nextCmd = selfCmd;
    SetPrintMessageArgs(game->commandParams, stringId, flags, waitKeys, followup);
    game->cmdState = 0;
    RunOrScheduleCommand(CMD_PRINT_MSG, SCHEDULE_CMD, NULL);
}

static bool8 BlocksFromAll(VezevEzidaGame *game)
{
    u8 count = game->playerCount;
    if (count < 2 || count > VEZEV_EZIDA_MAX_PLAYERS)
        return FALSE;
    return GetBlockReceivedStatus() == sReceivedPlayerBitmasks[count - 2];
}

static u16 BlockWord(u8 player, u8 word)
{
    u16 value;
    memcpy(&value, &gBlockRecvBuffer[player][word * 2], 2);
    return value;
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
    args[0] = args[9];
    TransferPlttBuffer();
    BeginNormalPaletteFade(pals, delay, startY, targetY, colour);
    UpdatePaletteFade();
    game->nextCmd = CMD_WAIT_FADE;
    return 0;
}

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
        game->cmdState = waitKeys != 0 ? 2 : 3;
        break;
    case 2:
        if (gMain.newKeys & waitKeys)
            game->cmdState = 3;
        break;
    case 3:
        if (args[1] & MSG_FLAG_CLEAR)
            ClearDialogWindowAndFrame(0, TRUE);
        RunOrScheduleCommand(game->nextCmd, SCHEDULE_CMD, NULL);
        game->cmdState = args[4];
        break;
    }
    return 0;
}

static u32 Cmd_ShowGameDisplay(VezevEzidaGame *game, u8 *args)
{
    if (ShowGameDisplay() != 1)
        return 0;
    RunOrScheduleCommand(game->nextCmd, RUN_CMD, args);
    return 0;
}

static u32 Cmd_HideGameDisplay(VezevEzidaGame *game, u8 *args)
{
    if (HideGameDisplay() != 1)
        return 0;
    RunOrScheduleCommand(game->nextCmd, RUN_CMD, args);
    return 0;
}

static u32 Cmd_SignalReadyToBegin(VezevEzidaGame *game, u8 *args)
{
    (void)args;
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
        ResetGame(game);
        ShowMessage(game, MSG_PICK_BERRY, MSG_FLAG_CLEAR, 0, CMD_ASK_PICK_BERRY, 1);
        break;
    case 1:
        game->nextCmd = CMD_PICK_BERRY;
        RunOrScheduleCommand(CMD_HIDE_GAME, SCHEDULE_CMD, NULL);
        game->cmdState = 2;
        break;
    }
    return 0;
}

static u32 Cmd_GoToBerryPouch(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    game->cmdCallback = NULL;
    SetMainCallback2(ChooseBerry);
    return 0;
}

static void ChooseBerry(void)
{
    if (sGame == NULL)
        return;
    if (sGame->mainTask != TASK_NONE && gTasks[sGame->mainTask].isActive && gTasks[sGame->mainTask].func == MainTask)
        DestroyTask(sGame->mainTask);
    sGame->mainTask = TASK_NONE;
    InitBerryPouch(BERRYPOUCH_FROMVEZEVEZIDA, GetBerryFromBag, FALSE);
}

static void GetBerryFromBag(void)
{
    if (sGame == NULL)
        return;
    u16 item = gSpecialVar_ItemId;
    if (item >= FIRST_BERRY_ITEM && item <= LAST_BERRY_ITEM && RemoveBagItem(item, 1))
    {
        sGame->players[sGame->localId].berryId = item - FIRST_BERRY_ITEM;
    }
    else
    {
        gSpecialVar_ItemId = FIRST_BERRY_ITEM;
        sGame->players[sGame->localId].berryId = 0;
    }
    SetPaletteFadeArgs(sGame->commandParams, FALSE, PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    sGame->nextCmd = CMD_FADE;
    sGame->afterPalFadeCmd = CMD_WAIT_BERRIES;
    sGame->cmdState = 0;
    RunOrScheduleCommand(CMD_SHOW_GAME, SCHEDULE_CMD, NULL);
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
            u16 berry = BlockWord(i, 0);
            if (berry > MAX_BERRY_INDEX)
                berry = 0;
            game->players[i].berryId = berry;
            game->targetAPresses += gVezevEzida_BerryData[berry].difficulty;
            game->powder += gVezevEzida_BerryData[berry].powder;
        }
        game->cmdTimer = 0;
        ResetBlockReceivedFlags();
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
    memset(r, 0, sizeof(*r));
    r->time = game->timer;
    u16 seconds = game->timer / 60;
    r->targetPressesPerSec = seconds != 0 ? (u16)(game->targetAPresses / seconds) : 0;

    s32 ratio = Q_24_8_mul(game->numBigSparkles << 8, 12800);
    ratio = game->numBigSparkleChecks > 0 ? Q_24_8_div(ratio, game->numBigSparkleChecks << 8) : 0;
    s32 silk = ((50 << 8) + ratio) >> 8;
    r->silkiness = silk & 0x7F;
    s32 factor = Q_24_8_div(silk << 8, 25600);
    s32 powder = Q_24_8_mul(((s32)game->playerCount * game->powder) << 8, factor) >> 8;
    r->powder = powder > 0 ? (u32)powder : 0;

    u8 page = random % 3;
    r->playerIdsRanked[0][7] = page;
    for (u8 i = 0; i < game->playerCount; i++)
    {
        const VezevEzidaGame_Player *p = &game->players[i];
        r->playerIdsRanked[0][i] = r->playerIdsRanked[1][i] = i;
        r->stats[0][i] = p->numAPresses;
        r->totalAPresses += p->numAPresses;
        s32 value = 0;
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
                if (p->timePressingA < game->timer)
                    value = Q_24_8_div(Q_24_8_mul(p->timePressingA << 8, 100 << 8), game->timer << 8);
                else
                    value = 100 << 8;
                break;
            }
        }
        r->stats[1][i] = (u16)(value >> 4);
    }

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
    s32 perSecond = Q_24_8_div(r->time << 8, 15360);
    game->pressingSpeed = perSecond != 0 ? (u16)Q_24_8_div(r->totalAPresses << 8, perSecond) : 0;
    u8 slot = game->playerCount - 2;
    if (slot < 4 && game->pressingSpeed > gSaveBlock2Ptr->vezevEzida.pressingSpeeds[slot])
    {
        game->newRecord = TRUE;
        gSaveBlock2Ptr->vezevEzida.pressingSpeeds[slot] = game->pressingSpeed;
    }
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
        VezevEzida_SaveResults(game);
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_SHOW_RESULTS, SCHEDULE_CMD, NULL);
        game->gameState = STATE_RESULTS_PRESSES;
        game->newDepth = 0;
        break;
    }
    return 0;
}

// --- Play ---

#define SE_BERRY_DROP 54
#define SE_LID_LAND   207
#define SE_LID_DROP   37
#define SE_TIME_UP    26

static void SetShakeOffsets(s16 vibration)
{
    SetGpuReg(REG_OFFSET_BG0VOFS, (u16)-vibration);
    SetGpuReg(REG_OFFSET_BG2VOFS, (u16)-vibration);
    SetGpuReg(REG_OFFSET_BG3VOFS, (u16)-vibration);
}

static void ClearShake(VezevEzidaGame *game)
{
    game->gfx.counter = 0;
    game->gfx.vibrationIdx = 0;
    game->gfx.numVibrations = 0;
    game->gfx.vibrating = FALSE;
}

static void StartIntroOutroShake(VezevEzidaGame *game)
{
    game->gfx.numVibrations = 6;
    game->gfx.counter = 0;
    game->gfx.vibrationIdx = 4;
}

// One step of the landing shake; TRUE when it is over.
static bool8 StepIntroOutroShake(VezevEzidaGame *game)
{
    VezevEzidaGame_Gfx *g = &game->gfx;
    if (g->vibrationIdx < 0 || g->vibrationIdx > 4 || g->counter < 0 || g->counter > 6)
        return TRUE;
    game->vibration = sIntroOutroVibrationData[g->vibrationIdx][g->counter];
    SetShakeOffsets(game->vibration);
    if (++g->counter < g->numVibrations)
        return FALSE;
    if (g->vibrationIdx == 0)
        return TRUE;
    g->vibrationIdx--;
    g->counter = 0;
    g->numVibrations = sIntroOutroVibrationData[g->vibrationIdx][0];
    if (g->numVibrations > 7)
        g->numVibrations = 7;
    return FALSE;
}

static bool8 IsValidPacket(const u16 *cmd)
{
    return (cmd[0] & 0xFF00) == VEZEV_EZIDA_PACKET_CMD && cmd[1] == VEZEV_EZIDA_SEND_FLAG;
}

static VezevEzidaGame_LocalState PacketOf(const u16 *cmd)
{
    VezevEzidaGame_LocalState state;
    memcpy(&state, &cmd[1], sizeof(state));
    return state;
}

void RecvLinkData(VezevEzidaGame *game)
{
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        game->players[i].inputState = INPUT_STATE_NONE;
    if (!IsValidPacket(gRecvCmds[0]))
    {
        game->playedSound = FALSE;
        return;
    }
    memcpy(game->recvCmd, gRecvCmds[0], sizeof(game->recvCmd));
    VezevEzidaGame_LocalState state = PacketOf(gRecvCmds[0]);
    game->depth = state.depth > VEZEV_EZIDA_MAX_DEPTH ? VEZEV_EZIDA_MAX_DEPTH : state.depth;
    game->vibration = state.vibration;
    game->timer = state.timer;
    UpdateInputEffects(game, &game->gfx);
    if (state.endGame)
        game->endGame = TRUE;
}

void HandlePartnerInput(VezevEzidaGame *game)
{
    u8 pressers = 0;
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        VezevEzidaGame_Player *p = &game->players[i];
        if (!IsValidPacket(gRecvCmds[i]))
            continue;
        if (!PacketOf(gRecvCmds[i]).pushedAButton)
        {
            p->inputState = INPUT_STATE_NONE;
            continue;
        }
        game->localState.playerPressedAFlags |= sBitTable[i];
        p->inputState = INPUT_STATE_HIT;
        p->numAPresses++;
        u16 d = (u16)(game->timer - p->inputTime);
        if (d < p->timeSincePrevInput - 1 || d > p->timeSincePrevInput + 1)
        {
            p->neatInputStreak = 0;
        }
        else
        {
            p->neatInputStreak++;
            if (p->neatInputStreak > p->maxNeatInputStreak)
                p->maxNeatInputStreak = p->neatInputStreak;
        }
        p->timeSincePrevInput = d;
        p->inputTime = game->timer;
        p->inputFlags = (u8)((p->inputFlags + 1) % 3);
        pressers++;
    }
    if (pressers >= 2)
    {
        for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        {
            if (game->players[i].inputState == INPUT_STATE_NONE)
                continue;
            game->players[i].numSyncedAPresses++;
            game->players[i].inputState |= INPUT_STATE_HIT_SYNC;
        }
    }
    if (pressers == 0)
        return;
    game->bigSparkleCounter += pressers;
    u8 k = (u8)(pressers + sSyncPressBonus[pressers - 1]);
    game->sparkleCounter += k;
    game->totalAPresses += k;
    if (game->totalAPresses < game->targetAPresses && game->targetDepth > 0)
    {
        game->newDepth = (u8)(Q_24_8_div(game->totalAPresses << 8, game->targetDepth) >> 8);
    }
    else
    {
        game->localState.endGame = TRUE;
        game->newDepth = VEZEV_EZIDA_MAX_DEPTH;
    }
}

void VezevEzida_BuildLocalState(VezevEzidaGame *game)
{
    u8 pressers = 0;
    VezevEzidaGame_LocalState *out = &game->localState;
    VezevEzidaGame_Gfx *g = &game->gfx;
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        const VezevEzidaGame_Player *p = &game->players[i];
        if (p->inputState == INPUT_STATE_NONE)
            continue;
        u16 value = (u16)(p->inputFlags + 1);
        if (p->inputState & INPUT_STATE_HIT_SYNC)
            value += 4;
        out->inputFlags |= (u16)((value & 7) << (3 * i));
        pressers++;
    }
    out->depth = game->newDepth;
    if (pressers != 0)
    {
        if (!g->vibrating)
        {
            g->counter = 0;
            g->vibrationIdx = pressers - 1;
            g->numVibrations = sVibrationData[pressers - 1][0];
            g->vibrating = TRUE;
        }
        else if (g->vibrationIdx == pressers)
        {
            g->counter++;
        }
        else
        {
            g->vibrationIdx = pressers - 1;
            g->numVibrations = sVibrationData[pressers - 1][0];
        }
    }
    else if (g->vibrating)
    {
        g->counter++;
    }
    else
    {
        out->vibration = 0;
    }
    if (g->vibrating)
    {
        // Entries 1 to 3 hold the offsets: a longer frame count from the data ends the shake there.
        if (g->counter < g->numVibrations && g->counter + 1 < 4 && g->vibrationIdx >= 0 && g->vibrationIdx < 5)
        {
            out->vibration = (s8)sVibrationData[g->vibrationIdx][g->counter + 1];
        }
        else
        {
            ClearShake(game);
            out->vibration = 0;
        }
    }
    out->timer = game->leaderTimer;
}

void HandlePlayerInput(VezevEzidaGame *game)
{
    VezevEzidaGame_LocalState *out = &game->localState;
    VezevEzidaGame_Player *self = &game->players[game->localId];
    if (gMain.newKeys & A_BUTTON)
        out->pushedAButton = TRUE;
    if ((gMain.heldKeys & A_BUTTON) && self->timePressingA < game->timer)
        self->timePressingA++;
    if (game->localId != 0 && !out->pushedAButton)
        return;
    out->sendFlag = VEZEV_EZIDA_SEND_FLAG;
    u8 slot = game->playerCount - 2;
    if (slot > 3)
        slot = 0;
    if (game->timer % 30 == 0)
    {
        if (game->bigSparkleCounter > sBigSparkleThresholds[slot])
        {
            game->numBigSparkles++;
            game->bigSparkle = TRUE;
        }
        else
        {
            game->bigSparkle = FALSE;
        }
        game->numBigSparkleChecks++;
        game->bigSparkleCounter = 0;
    }
    if (game->timer % 15 == 0)
    {
        u8 amount = 0;
        while (amount < 4 && game->sparkleCounter >= sSparkleThresholds[slot][amount])
            amount++;
        game->sparkleAmount = amount;
        game->sparkleCounter = 0;
    }
    else
    {
        game->cmdTimer++;
        if (game->cmdTimer > 60 && (game->cmdTimer > 70 || out->playerPressedAFlags == 0))
        {
            ClearRecvCommands();
            game->cmdTimer = 0;
        }
    }
    if (game->timer > VEZEV_EZIDA_TIME_LIMIT - 1)
        out->endGame = TRUE;
    out->sparkleAmount = game->sparkleAmount;
    out->bigSparkle = game->bigSparkle;
    memcpy(game->sendCmd, out, sizeof(*out));
    Wlx_SendPacket(game->sendCmd);
}

static u32 PlayGameFrame(VezevEzidaGame *game, bool8 leader)
{
    memset(game->recvCmd, 0, sizeof(game->recvCmd));
    memset(&game->localState, 0, sizeof(game->localState));
    RecvLinkData(game);
    SetShakeOffsets(game->vibration);
    if (game->endGame)
    {
        if (game->timer > VEZEV_EZIDA_TIME_LIMIT - 1)
        {
            game->timer = VEZEV_EZIDA_TIME_LIMIT;
            RunOrScheduleCommand(CMD_TIMES_UP, SCHEDULE_CMD, NULL);
        }
        else
        {
            RunOrScheduleCommand(CMD_FINISH_GAME, SCHEDULE_CMD, NULL);
        }
        game->cmdState = 0;
        game->cmdTimer = 0;
        return 0;
    }
    if (leader)
    {
        game->leaderTimer++;
        HandlePartnerInput(game);
        VezevEzida_BuildLocalState(game);
    }
    HandlePlayerInput(game);
    return 0;
}

static u32 Cmd_PlayGame_Leader(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    return PlayGameFrame(game, TRUE);
}

static u32 Cmd_PlayGame_Member(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    return PlayGameFrame(game, FALSE);
}

static u32 Cmd_DropLid(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        if (game->depth + 4 < 0)
        {
            game->depth += 4;
            break;
        }
        game->depth = 0;
        StartIntroOutroShake(game);
        PlaySE(SE_LID_LAND);
        game->cmdState = 1;
        break;
    case 1:
        if (StepIntroOutroShake(game))
            game->cmdState = 2;
        break;
    case 2:
        game->vibration = 0;
        SetShakeOffsets(0);
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 3;
        break;
    case 3:
        if (!IsLinkTaskFinished())
            break;
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_COUNTDOWN, SCHEDULE_CMD, NULL);
        game->gameState = STATE_COUNTDOWN;
        break;
    }
    return 0;
}

static u32 Cmd_Countdown(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 1;
        break;
    case 1:
        if (!IsLinkTaskFinished())
            break;
        StartMinigameCountdown(0x1000, 0x1000, 120, 80, 0);
        game->cmdState = 2;
        break;
    case 2:
        if (IsMinigameCountdownRunning())
            break;
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 3;
        break;
    case 3:
        if (!IsLinkTaskFinished())
            break;
        ClearShake(game);
        game->cmdTimer = 0;
        game->cmdState = 0;
        RunOrScheduleCommand(game->localId == 0 ? CMD_PLAY_GAME_LEADER : CMD_PLAY_GAME_MEMBER, SCHEDULE_CMD, NULL);
        game->gameState = STATE_PLAYING;
        break;
    }
    return 0;
}

static u32 Cmd_FinishGame(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        game->gameState = STATE_FINISHED;
        PlaySE(SE_LID_LAND);
        BlendPalettes(PALETTES_ALL, 8, 0x03FF);
        game->gfx.counter = 2;
        game->cmdState = 1;
        break;
    case 1:
        if (--game->gfx.counter > 0)
            break;
        BlendPalettes(PALETTES_ALL, 0, 0);
        StartIntroOutroShake(game);
        game->cmdState = 2;
        break;
    case 2:
        if (StepIntroOutroShake(game))
            game->cmdState = 3;
        break;
    case 3:
        game->vibration = 0;
        SetShakeOffsets(0);
        game->cmdState = 4;
        break;
    case 4:
        if (!AreEffectsFinished(game, &game->gfx))
            break;
        Wlx_SetLinkStandbyCallback();
        game->cmdTimer = 0;
        game->cmdState = 5;
        break;
    case 5:
        if (!IsLinkTaskFinished())
            break;
        game->cmdState = 0;
        game->cmdTimer = 0;
        RunOrScheduleCommand(CMD_CALC_RESULTS, SCHEDULE_CMD, NULL);
        break;
    }
    return 0;
}

static u32 Cmd_HandleTimeUp(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        game->gameState = STATE_TIMES_UP;
        PlaySE(SE_TIME_UP);
        BlendPalettes(PALETTES_ALL, 8, 0x001F);
        game->gfx.counter = 4;
        game->cmdState = 1;
        break;
    case 1:
        if (--game->gfx.counter > 0)
            break;
        BlendPalettes(PALETTES_ALL, 0, 0);
        game->gfx.counter = 0;
        game->cmdState = 2;
        break;
    case 2:
        if (!AreEffectsFinished(game, &game->gfx))
            break;
        Wlx_SetLinkStandbyCallback();
        game->cmdTimer = 0;
        SetShakeOffsets(0);
        game->cmdState = 3;
        break;
    case 3:
        if (!IsLinkTaskFinished())
            break;
        ConvertIntToDecimalStringN(gStringVar1, game->powder, STR_CONV_MODE_LEFT_ALIGN, 6);
        ShowMessage(game, MSG_TIMES_UP, MSG_FLAG_CLEAR, 0, CMD_SAVE, 0);
        break;
    }
    return 0;
}

// The berries fall one after another in player id order, each after every player saw the one before land.
static u32 Cmd_DropBerriesIntoCrusher(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    VezevEzidaGame_Gfx *gfx = &game->gfx;
    switch (game->cmdState)
    {
    case 0:
        CreateBerrySprites(game, gfx);
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 1;
        break;
    case 1:
        if (!IsLinkTaskFinished())
            break;
        ClearShake(game);
        game->cmdState = 2;
        break;
    case 2:
    {
        Sprite *berry = gfx->counter < VEZEV_EZIDA_MAX_PLAYERS ? gfx->berrySprites[gfx->counter] : NULL;
        if (berry != NULL)
        {
            berry->callback = SpriteCB_DropBerryIntoCrusher;
            berry->affineAnimPaused = FALSE;
        }
        PlaySE(SE_BERRY_DROP);
        game->cmdState = 3;
        break;
    }
    case 3:
    {
        Sprite **berry = gfx->counter < VEZEV_EZIDA_MAX_PLAYERS ? &gfx->berrySprites[gfx->counter] : NULL;
        // A berry without a sprite lands at once.
        if (berry != NULL && *berry != NULL && (*berry)->callback == SpriteCB_DropBerryIntoCrusher)
            break;
        if (berry != NULL)
            *berry = NULL;
        gfx->counter++;
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 4;
        break;
    }
    case 4:
        if (!IsLinkTaskFinished())
            break;
        if (gfx->counter < game->playerCount)
        {
            game->cmdState = 2;
            break;
        }
        gfx->counter = 0;
        game->cmdState = 5;
        break;
    case 5:
        VezevEzidaFreeBerrySpriteGfx(game, gfx);
        Wlx_SetLinkStandbyCallback();
        game->cmdState = 6;
        break;
    case 6:
        if (!IsLinkTaskFinished())
            break;
        PlaySE(SE_LID_DROP);
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_DROP_LID, SCHEDULE_CMD, NULL);
        game->gameState = STATE_DROP_LID;
        break;
    }
    return 0;
}

static u32 Cmd_ShowResults(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        if (!OpenResultsWindow(game, &game->gfx))
            break;
        game->cmdState = 1;
        break;
    case 1:
        CopyBgTilemapBufferToVram(0);
        game->gfx.counter = 30;
        game->cmdState = 2;
        break;
    case 2:
        if (game->gfx.counter > 0)
        {
            game->gfx.counter--;
            break;
        }
        if (!(gMain.newKeys & A_BUTTON))
            break;
        PlaySE(SE_SELECT);
        CloseResultsWindow(game);
        game->cmdState = 3;
        break;
    case 3:
        if (game->gameState <= STATE_RESULTS_RANDOM)
        {
            game->gameState++;
            game->cmdState = 0;
            break;
        }
        game->cmdState = 4;
        break;
    case 4:
        ConvertIntToDecimalStringN(gStringVar1, game->powder, STR_CONV_MODE_LEFT_ALIGN, 6);
        ConvertIntToDecimalStringN(gStringVar2, (s32)GetBerryPowder(), STR_CONV_MODE_LEFT_ALIGN, 6);
        ShowMessage(game, MSG_POWDER, MSG_FLAG_CLEAR | MSG_FLAG_EXPAND, 0, CMD_SAVE, 0);
        break;
    }
    return 0;
}

static void DrawTextAtOnce(VezevEzidaGame *game, const u8 *text, u8 speed)
{
    (void)game;
    DrawDialogueFrame(0, FALSE);
    AddTextPrinterParameterized2(0, 2, text, speed, NULL, 2, 1, 3);
    CopyWindowToVram(0, COPYWIN_FULL);
}

static u32 Cmd_SaveGame(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        if (game->timer >= VEZEV_EZIDA_TIME_LIMIT)
            HideTimer(&game->gfx);
        ShowMessage(game, MSG_COMM_STANDBY, 0, 0, CMD_SAVE, 1);
        break;
    case 1:
    case 2:
        if (!StandbyBarrier(game, 2))
            break;
        DrawTextAtOnce(game, gText_SavingDontTurnOffThePower2, 0);
        CreateTask(Task_LinkFullSave, 0);
        game->cmdState = 3;
        break;
    case 3:
        if (FuncIsActiveTask(Task_LinkFullSave))
            break;
        game->cmdState = 4;
        break;
    case 4:
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_ASK_PLAY_AGAIN, SCHEDULE_CMD, NULL);
        game->gameState = STATE_PLAY_AGAIN;
        break;
    }
    return 0;
}

static u32 Cmd_AskPlayAgain(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        ShowMessage(game, MSG_PLAY_AGAIN, 0, 0, CMD_ASK_PLAY_AGAIN, 1);
        break;
    case 1:
        DisplayYesNoMenuDefaultYes();
        game->cmdState = 2;
        break;
    case 2:
    {
        s8 answer = Menu_ProcessInputNoWrapClearOnChoose();
        if (answer == MENU_NOTHING_CHOSEN)
            break;
        memset(game->sendCmd, 0, sizeof(game->sendCmd));
        if (answer == 0)
        {
            HasAtLeastOneBerry();
            game->playAgainState = gSpecialVar_Result ? 0 : 3;
        }
        else
        {
            game->playAgainState = 1;
        }
        ClearDialogWindowAndFrame(0, TRUE);
        ShowMessage(game, MSG_COMM_STANDBY, 0, 0, CMD_COMM_PLAY_AGAIN, 0);
        break;
    }
    }
    return 0;
}

static u32 Cmd_CommunicatePlayAgainResponses(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
    case 1:
        if (!StandbyBarrier(game, 1))
            break;
        game->sendCmd[0] = game->playAgainState;
        game->recvCmd[0] = 0;
        SendBlock(0, game->sendCmd, 2);
        game->cmdState = 2;
        break;
    case 2:
        if (!IsLinkTaskFinished())
            break;
        game->cmdTimer = 0;
        game->cmdState = 3;
        break;
    case 3:
    {
        if (!BlocksFromAll(game))
            break;
        u32 sum = 0;
        for (u8 i = 0; i < game->playerCount; i++)
            sum += BlockWord(i, 0);
        game->cmdState = 0;
        RunOrScheduleCommand(sum == 0 ? CMD_PLAY_AGAIN_YES : CMD_PLAY_AGAIN_NO, SCHEDULE_CMD, NULL);
        ResetBlockReceivedFlags();
        memset(game->sendCmd, 0, sizeof(game->sendCmd));
        memset(game->recvCmd, 0, sizeof(game->recvCmd));
        game->cmdTimer = 0;
        break;
    }
    }
    return 0;
}

static u32 Cmd_PlayAgain(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 1, 0, 16, RGB_BLACK);
        game->cmdState = 1;
        break;
    case 1:
        if (UpdatePaletteFade())
            break;
        ClearDialogWindowAndFrame(0, TRUE);
        game->depth = VEZEV_EZIDA_LID_RAISED;
        game->vibration = 0;
        gSpriteCoordOffsetX = 0;
        gSpriteCoordOffsetY = VEZEV_EZIDA_LID_RAISED;
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        game->cmdState = 2;
        break;
    case 2:
        if (UpdatePaletteFade())
            break;
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_ASK_PICK_BERRY, SCHEDULE_CMD, NULL);
        game->gameState = STATE_PICK_BERRY;
        break;
    }
    return 0;
}

static u32 Cmd_StopGame(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        DrawTextAtOnce(game, game->playAgainState == 3 ? gText_VezevEzida_NoBerries : gText_VezevEzida_MemberDroppedOut,
                       game->textSpeed);
        game->cmdState = 1;
        break;
    case 1:
        if (IsTextPrinterActive(0))
            break;
        game->cmdTimer = 0;
        game->cmdState = 2;
        break;
    case 2:
        if (++game->cmdTimer < 120)
            break;
        game->cmdTimer = 0;
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_CLOSE_LINK, SCHEDULE_CMD, NULL);
        break;
    }
    return 0;
}

static u32 Cmd_CloseLink(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
    case 1:
        if (!StandbyBarrier(game, 1))
            break;
        SetCloseLinkCallback();
        game->cmdState = 2;
        break;
    case 2:
        if (gReceivedRemoteLinkPlayers)
            break;
        game->nextCmd = CMD_QUIT;
        RunOrScheduleCommand(CMD_HIDE_GAME, SCHEDULE_CMD, NULL);
        game->cmdState = 2;
        break;
    }
    return 0;
}

static u32 Cmd_Quit(VezevEzidaGame *game, u8 *args)
{
    (void)game;
    (void)args;
    QuitVezevEzida(NULL);
    return 0;
}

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
    Cmd_DropBerriesIntoCrusher,
    Cmd_DropLid,
    Cmd_Countdown,
    Cmd_PlayGame_Leader,
    Cmd_PlayGame_Member,
    Cmd_FinishGame,
    Cmd_HandleTimeUp,
    Cmd_TabulateResults,
    Cmd_ShowResults,
    Cmd_SaveGame,
    Cmd_AskPlayAgain,
    Cmd_CommunicatePlayAgainResponses,
    Cmd_PlayAgain,
    Cmd_StopGame,
    Cmd_CloseLink,
    Cmd_Quit,
};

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
        UnlockPlayerFieldControls();
        return 0;
    }
    for (u8 i = 0; i < 4; i++)
        gTasks[taskId].data[2 + i] = (s16)gSaveBlock2Ptr->vezevEzida.pressingSpeeds[i];
    return 0;
}
