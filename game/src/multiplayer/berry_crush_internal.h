// What the berry-crushing minigame's machine (berry_crush.cpp) and its round
// (berry_crush_round.cpp) share: the headers they read, the message flags,
// the small link and message helpers, and the round's commands the command
// table names.
#pragma once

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

// What a printed message does first: clear the window, expand placeholders.
#define MSG_FLAG_CLEAR  (1 << 0)
#define MSG_FLAG_EXPAND (1 << 1)

// --- The round's commands, for the command table ---

u32 VezevEzidaCmd_PlayGame_Leader(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_PlayGame_Member(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_DropLid(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_Countdown(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_FinishGame(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_HandleTimeUp(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_DropBerriesIntoCrusher(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_ShowResults(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_SaveGame(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_AskPlayAgain(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_CommunicatePlayAgainResponses(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_PlayAgain(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_StopGame(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_CloseLink(VezevEzidaGame *game, u8 *args);
u32 VezevEzidaCmd_Quit(VezevEzidaGame *game, u8 *args);

// --- Link and message helpers ---

// Starts a standby barrier on the first call, answers TRUE once every player reached it.
static inline bool8 StandbyBarrier(VezevEzidaGame *game, u8 waitStep)
{
    if (game->cmdState < waitStep)
    {
        Wlx_SetLinkStandbyCallback();
        game->cmdState = waitStep;
        return FALSE;
    }
    return IsLinkTaskFinished();
}

static inline void ShowMessage(VezevEzidaGame *game, u8 stringId, u8 flags, u16 waitKeys, u8 selfCmd, u8 followup)
{
    game->nextCmd = selfCmd;
    SetPrintMessageArgs(game->commandParams, stringId, flags, waitKeys, followup);
    game->cmdState = 0;
    RunOrScheduleCommand(CMD_PRINT_MSG, SCHEDULE_CMD, NULL);
}

static inline bool8 BlocksFromAll(VezevEzidaGame *game)
{
    u8 count = game->playerCount;
    if (count < 2 || count > VEZEV_EZIDA_MAX_PLAYERS)
        return FALSE;
    return GetBlockReceivedStatus() == sReceivedPlayerBitmasks[count - 2];
}

static inline u16 BlockWord(u8 player, u8 word)
{
    u16 value;
    memcpy(&value, &gBlockRecvBuffer[player][word * 2], 2);
    return value;
}
