// A round of the berry-crushing minigame: the play with its shakes, packets
// and input, the berries' drop into the crusher, the lid and the countdown,
// the finish or the time-up, the results shown, the save, the play-again
// exchange, and the stop with the link's close.
#include "berry_crush_internal.h"

// --- Play ---

#define SE_BERRY_DROP 54
#define SE_LID_LAND   207
#define SE_LID_DROP   37
#define SE_TIME_UP    26

// The three backgrounds move by the negated offset, so a positive vibration scrolls them by a
// negative amount. The u16 cast wraps that for the register: 3 is written as 0xFFFD.
static void SetShakeOffsets(s16 vibration)
{
    SetGpuReg(REG_OFFSET_BG0VOFS, (u16)-vibration);
    SetGpuReg(REG_OFFSET_BG2VOFS, (u16)-vibration);
    SetGpuReg(REG_OFFSET_BG3VOFS, (u16)-vibration);
}

// Besides ending a shake, this zeroes gfx.counter, which other commands reuse.
// DropBerriesIntoCrusher counts the falling berries with it, so it calls this before its first
// berry.
static void ClearShake(VezevEzidaGame *game)
{
    game->gfx.counter = 0;
    game->gfx.vibrationIdx = 0;
    game->gfx.numVibrations = 0;
    game->gfx.vibrating = FALSE;
}

// Arms the landing shake that StepIntroOutroShake plays from row 4 of the table down to row 0. The
// first row gets a fixed count of 6 frames; later rows bring their own count.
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
    // Guards the table lookup below: rows 0 to 4, entries 0 to 6. A counter or row outside that
    // range counts as a finished shake, so the waiting command moves on instead of hanging.
    if (g->vibrationIdx < 0 || g->vibrationIdx > 4 || g->counter < 0 || g->counter > 6)
        return TRUE;
    game->vibration = sIntroOutroVibrationData[g->vibrationIdx][g->counter];
    SetShakeOffsets(game->vibration);
    if (++g->counter < g->numVibrations)
        return FALSE;
    // Row 0 is the last one, so the shake ends here without touching the registers. The last
    // offset stays on screen until the caller calls SetShakeOffsets(0).
    if (g->vibrationIdx == 0)
        return TRUE;
    g->vibrationIdx--;
    g->counter = 0;
    // Entry 0 of a row holds its frame count. The clamp to 7 keeps the counter at 6 or below,
    // within the bounds tested at the top. Even a count of 0 still shows the row for one frame,
    // because the counter is compared only after the offset is applied.
    g->numVibrations = sIntroOutroVibrationData[g->vibrationIdx][0];
    if (g->numVibrations > 7)
        g->numVibrations = 7;
    return FALSE;
}

// Only the high byte of word 0 is compared, so the low byte may hold anything. Word 1 must carry
// the flag that HandlePlayerInput stores in sendFlag before sending.
static bool8 IsValidPacket(const u16 *cmd)
{
    return (cmd[0] & 0xFF00) == VEZEV_EZIDA_PACKET_CMD && cmd[1] == VEZEV_EZIDA_SEND_FLAG;
}

// The payload starts at word 1, behind the command word. Copying it with memcpy avoids reading the
// u16 buffer through a pointer of another type.
static VezevEzidaGame_LocalState PacketOf(const u16 *cmd)
{
    VezevEzidaGame_LocalState state;
    memcpy(&state, &cmd[1], sizeof(state));
    return state;
}

// Takes the shared state of the round from player 0's packet. The leader reads its own packet back
// in the same way, so depth, vibration, timer and the end of the round reach all players by one
// path.
void RecvLinkData(VezevEzidaGame *game)
{
    // Cleared before the packet test, so presses from an earlier frame can't be counted again when
    // no valid packet came.
    for (u8 i = 0; i < VEZEV_EZIDA_MAX_PLAYERS; i++)
        game->players[i].inputState = INPUT_STATE_NONE;
    if (!IsValidPacket(gRecvCmds[0]))
    {
        // Without a valid leader packet, depth, vibration and timer keep their last values.
        game->playedSound = FALSE;
        return;
    }
    memcpy(game->recvCmd, gRecvCmds[0], sizeof(game->recvCmd));
    VezevEzidaGame_LocalState state = PacketOf(gRecvCmds[0]);
    game->depth = state.depth > VEZEV_EZIDA_MAX_DEPTH ? VEZEV_EZIDA_MAX_DEPTH : state.depth;
    game->vibration = state.vibration;
    game->timer = state.timer;
    // Runs after recvCmd and the shared fields are filled in, so the effects are drawn from this
    // frame's data.
    UpdateInputEffects(game, &game->gfx);
    // The flag is only ever raised here, so a later packet without it can't undo the end of the
    // round.
    if (state.endGame)
        game->endGame = TRUE;
}

// Leader only: turns the players' packets into press counts, streaks, sparkle counters and the new
// depth. It needs game->timer from RecvLinkData, and its results go out through
// VezevEzida_BuildLocalState in the same frame.
void HandlePartnerInput(VezevEzidaGame *game)
{
    u8 pressers = 0;
    for (u8 i = 0; i < game->playerCount && i < VEZEV_EZIDA_MAX_PLAYERS; i++)
    {
        VezevEzidaGame_Player *p = &game->players[i];
        if (!IsValidPacket(gRecvCmds[i]))
            continue;
        // A valid packet need not mean a press: the leader sends one each frame to carry the
        // state, while members send only when they press.
        if (!PacketOf(gRecvCmds[i]).pushedAButton)
        {
            p->inputState = INPUT_STATE_NONE;
            continue;
        }
        game->localState.playerPressedAFlags |= sBitTable[i];
        p->inputState = INPUT_STATE_HIT;
        p->numAPresses++;
        // A press is neat when its gap from the previous press differs by at most one frame from
        // the gap before. With presses at 100, 120 and 141 the gaps are 20 and 21, so the streak
        // grows; a next press at 165 gives 24 and resets it. The old gap must be compared before
        // it is overwritten below.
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
        // Cycles through 0, 1 and 2, so that successive presses by one player send different
        // values.
        p->inputFlags = (u8)((p->inputFlags + 1) % 3);
        pressers++;
    }
    // Two or more presses handled in the same frame count as synchronised, and each presser gets
    // the credit. This needs a second pass, since the total is known only after all packets are
    // read.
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
    // Must come before the bonus lookup, whose index is pressers - 1.
    if (pressers == 0)
        return;
    // The big sparkle counter takes the plain number of pressers, while the small sparkles and the
    // progress towards the target also include the synchrony bonus.
    game->bigSparkleCounter += pressers;
    u8 k = (u8)(pressers + sSyncPressBonus[pressers - 1]);
    game->sparkleCounter += k;
    game->totalAPresses += k;
    // A targetDepth of zero or less never reaches the division; it ends the round at full depth,
    // just as reaching the press target does.
    if (game->totalAPresses < game->targetAPresses && game->targetDepth > 0)
    {
        // The press total is shifted into 24.8 fixed point for the division, and the fraction is
        // dropped afterwards, so the lid moves only in whole steps.
        game->newDepth = (u8)(Q_24_8_div(game->totalAPresses << 8, game->targetDepth) >> 8);
    }
    else
    {
        // Set in the outgoing packet, not in game->endGame. The leader stops only when
        // RecvLinkData reads this packet back, as the members do.
        game->localState.endGame = TRUE;
        game->newDepth = VEZEV_EZIDA_MAX_DEPTH;
    }
}

// Leader only: fills the packet with the input flags, depth, vibration and timer. It must run
// after HandlePartnerInput, which sets the input states and newDepth, and before
// HandlePlayerInput, which sends the packet.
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
        // Each player gets three bits: 1 to 3 for the press cycle, plus 4 if synchronised; 0 means
        // no press. Player 2 with inputFlags 1 and a synchronised hit gives 2 + 4 = 6, shifted
        // left by 6 to 384. The OR relies on PlayGameFrame having zeroed localState.
        u16 value = (u16)(p->inputFlags + 1);
        if (p->inputState & INPUT_STATE_HIT_SYNC)
            value += 4;
        out->inputFlags |= (u16)((value & 7) << (3 * i));
        pressers++;
    }
    // newDepth is kept between frames, so a frame without presses repeats the last depth instead
    // of sending 0.
    out->depth = game->newDepth;
    if (pressers != 0)
    {
        // A fresh shake uses the row for the number of pressers: one presser takes row 0, three
        // take row 2. Entry 0 of the row is its frame count.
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
            // The + 1 skips the frame count in entry 0: counter 0 reads entry 1 and counter 2
            // reads entry 3.
            out->vibration = (s8)sVibrationData[g->vibrationIdx][g->counter + 1];
        }
        else
        {
            ClearShake(game);
            out->vibration = 0;
        }
    }
    // Source of game->timer on all machines, including the leader's own, which gets it back
    // through RecvLinkData.
    out->timer = game->leaderTimer;
}

// Reads the local A button, updates the sparkle state and sends the packet. PlayGameFrame calls it
// last, because the leader's packet must already hold the results of the two steps before it.
void HandlePlayerInput(VezevEzidaGame *game)
{
    VezevEzidaGame_LocalState *out = &game->localState;
    VezevEzidaGame_Player *self = &game->players[game->localId];
    if (gMain.newKeys & A_BUTTON)
        out->pushedAButton = TRUE;
    // The cap at game->timer keeps the held time from exceeding the round's elapsed time.
    if ((gMain.heldKeys & A_BUTTON) && self->timePressingA < game->timer)
        self->timePressingA++;
    // Members send only on the frame of a new press. The leader goes on in any case, because its
    // packet carries the timer and state the others depend on.
    if (game->localId != 0 && !out->pushedAButton)
        return;
    out->sendFlag = VEZEV_EZIDA_SEND_FLAG;
    // Picks the threshold row by group size: 2 players use row 0, 5 use row 3. Any other count
    // falls back to row 0; a count of 1 wraps to 255 in the u8 and is caught by the same test.
    u8 slot = game->playerCount - 2;
    if (slot > 3)
        slot = 0;
    // Every 30 timer ticks the presses gathered since the last check decide the big sparkle. The
    // check count goes up whether or not it succeeds, and the counter restarts for the next
    // window.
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
        // Counts how many thresholds in a row are met, from 0 to 4, stopping at the first one
        // missed.
        while (amount < 4 && game->sparkleCounter >= sSparkleThresholds[slot][amount])
            amount++;
        game->sparkleAmount = amount;
        game->sparkleCounter = 0;
    }
    else
    {
        game->cmdTimer++;
        // Clears the receive buffer from time to time, preferably on a frame without presses: from
        // 61 on it waits for a quiet frame, and at 71 it clears regardless.
        if (game->cmdTimer > 60 && (game->cmdTimer > 70 || out->playerPressedAFlags == 0))
        {
            ClearRecvCommands();
            game->cmdTimer = 0;
        }
    }
    if (game->timer > VEZEV_EZIDA_TIME_LIMIT - 1)
        out->endGame = TRUE;
    // localState is wiped each frame, so the sparkle values kept in game are copied in again to
    // last until the next check.
    out->sparkleAmount = game->sparkleAmount;
    out->bigSparkle = game->bigSparkle;
    memcpy(game->sendCmd, out, sizeof(*out));
    Wlx_SendPacket(game->sendCmd);
}

// One frame of play for either role: receive, show, test for the end, then compute and send.
// Because the state shown comes from a received packet, the leader sees its own changes only after
// they have gone over the link.
static u32 PlayGameFrame(VezevEzidaGame *game, bool8 leader)
{
    // The packet fields are built up with ORs and conditional sets, so leftovers from the last
    // frame would be sent as new presses.
    memset(game->recvCmd, 0, sizeof(game->recvCmd));
    memset(&game->localState, 0, sizeof(game->localState));
    RecvLinkData(game);
    SetShakeOffsets(game->vibration);
    if (game->endGame)
    {
        // Both kinds of end arrive as the same flag, and the timer tells them apart. If the target
        // is reached just as time runs out, the time-up wins. The timer is set to the limit, which
        // SaveGame later tests to hide the clock.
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

u32 VezevEzidaCmd_PlayGame_Leader(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    return PlayGameFrame(game, TRUE);
}

u32 VezevEzidaCmd_PlayGame_Member(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    return PlayGameFrame(game, FALSE);
}

// --- The berries' drop ---

// The berries fall one after another in player id order, each after every player saw the one before land.
u32 VezevEzidaCmd_DropBerriesIntoCrusher(VezevEzidaGame *game, u8 *args)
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
        // Sets gfx->counter to 0, the index of the first berry to fall.
        ClearShake(game);
        game->cmdState = 2;
        break;
    case 2:
    {
        Sprite *berry = gfx->counter < VEZEV_EZIDA_MAX_PLAYERS ? gfx->berrySprites[gfx->counter] : NULL;
        if (berry != NULL)
        {
            // The callback doubles as the landing signal: step 3 waits while the sprite still has
            // it.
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
        // The sprite is done with, so the pointer is dropped to keep later code from using it.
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
        // With three players, steps 2 to 4 run for counters 0, 1 and 2; at 3 the loop ends.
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

// --- Lid and countdown ---

u32 VezevEzidaCmd_DropLid(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        // The lid starts at a negative depth and falls 4 per frame, snapping to 0 when the next
        // step would reach or pass it: -10, -6, -2, 0.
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
        // The shake may leave the backgrounds displaced, so both the stored value and the
        // registers return to rest before the countdown.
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

// The barrier before the countdown makes the players start it together, and the one after it holds
// back play until all have finished it.
u32 VezevEzidaCmd_Countdown(VezevEzidaGame *game, u8 *args)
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
        // BuildLocalState expects no shake to be running when play begins, and the lid's shake
        // left its row and counters behind.
        ClearShake(game);
        game->cmdTimer = 0;
        game->cmdState = 0;
        // Player 0 becomes the leader; the others only follow its packets.
        RunOrScheduleCommand(game->localId == 0 ? CMD_PLAY_GAME_LEADER : CMD_PLAY_GAME_MEMBER, SCHEDULE_CMD, NULL);
        game->gameState = STATE_PLAYING;
        break;
    }
    return 0;
}

// --- Finish and time up ---

u32 VezevEzidaCmd_FinishGame(VezevEzidaGame *game, u8 *args)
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
        // Starting from 2, the tint is removed on the second frame of this step.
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
        // Sprites and effects from play may still be running, so the barrier and the results wait
        // for them.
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

// The losing end: no landing shake and no results pages, only a flash, the message and then the
// save.
u32 VezevEzidaCmd_HandleTimeUp(VezevEzidaGame *game, u8 *args)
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
        // Play can stop in the middle of a shake, so the backgrounds are put back here.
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

// --- The end of a round ---

#define SE_SELECT 5

// Shows the results pages one at a time, then the powder message. Steps 0 to 3 repeat for each
// page, with gameState choosing the page.
u32 VezevEzidaCmd_ShowResults(VezevEzidaGame *game, u8 *args)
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
        // A is ignored for 30 frames, so a player still tapping from the round doesn't skip the
        // page.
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
        // Advancing from STATE_RESULTS_RANDOM still opens one more page, the state right after it;
        // only once that page is closed does the test fail and the powder message follow.
        if (game->gameState <= STATE_RESULTS_RANDOM)
        {
            game->gameState++;
            game->cmdState = 0;
            break;
        }
        game->cmdState = 4;
        break;
    case 4:
        // The message needs its numbers beforehand: the powder from this round in gStringVar1 and
        // the player's total in gStringVar2.
        ConvertIntToDecimalStringN(gStringVar1, game->powder, STR_CONV_MODE_LEFT_ALIGN, 6);
        ConvertIntToDecimalStringN(gStringVar2, (s32)GetBerryPowder(), STR_CONV_MODE_LEFT_ALIGN, 6);
        ShowMessage(game, MSG_POWDER, MSG_FLAG_CLEAR | MSG_FLAG_EXPAND, 0, CMD_SAVE, 0);
        break;
    }
    return 0;
}

// A speed of 0 prints the whole text at once, as SaveGame relies on. StopGame passes the player's
// text speed and therefore has to wait for the printer.
static void DrawTextAtOnce(VezevEzidaGame *game, const u8 *text, u8 speed)
{
    (void)game;
    DrawDialogueFrame(0, FALSE);
    AddTextPrinterParameterized2(0, 2, text, speed, NULL, 2, 1, 3);
    CopyWindowToVram(0, COPYWIN_FULL);
}

u32 VezevEzidaCmd_SaveGame(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        // After a time-up the clock is still on screen, because that path comes here without
        // ShowResults.
        if (game->timer >= VEZEV_EZIDA_TIME_LIMIT)
            HideTimer(&game->gfx);
        // The last argument is the step at which this command resumes after the message, so step 0
        // isn't run twice.
        ShowMessage(game, MSG_COMM_STANDBY, 0, 0, CMD_SAVE, 1);
        break;
    case 1:
    case 2:
        // Step 1 starts the barrier and step 2 polls it, so no player begins the link save before
        // the others are ready.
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

u32 VezevEzidaCmd_AskPlayAgain(VezevEzidaGame *game, u8 *args)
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
        // The buffer still holds the last play packet, and the answer will go into its first word.
        memset(game->sendCmd, 0, sizeof(game->sendCmd));
        if (answer == 0)
        {
            // Leaves its answer in gSpecialVar_Result. State 0 means yes with a berry to use, 3
            // means yes without one, and 1 covers No as well as cancelling.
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

// Swaps the answers so that all players reach the same decision from the same data.
u32 VezevEzidaCmd_CommunicatePlayAgainResponses(VezevEzidaGame *game, u8 *args)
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
        // Yes is 0 and the other answers are positive, so the sum is 0 only if all agree: answers
        // of 0, 0 and 3 give 3 and end the game.
        u32 sum = 0;
        for (u8 i = 0; i < game->playerCount; i++)
            sum += BlockWord(i, 0);
        game->cmdState = 0;
        RunOrScheduleCommand(sum == 0 ? CMD_PLAY_AGAIN_YES : CMD_PLAY_AGAIN_NO, SCHEDULE_CMD, NULL);
        // Done after the answers are read, so that a later block exchange doesn't mistake these
        // blocks for its own.
        ResetBlockReceivedFlags();
        memset(game->sendCmd, 0, sizeof(game->sendCmd));
        memset(game->recvCmd, 0, sizeof(game->recvCmd));
        game->cmdTimer = 0;
        break;
    }
    }
    return 0;
}

u32 VezevEzidaCmd_PlayAgain(VezevEzidaGame *game, u8 *args)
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
        // Lid, shake and sprite offsets are reset while the screen is black, so the jump isn't
        // seen. DropLid needs this raised depth to have something to drop from.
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

u32 VezevEzidaCmd_StopGame(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
        // Only a player without berries sees the berry text; the rest, including one who answered
        // No, see that a member dropped out.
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
        // Keeps the finished text up until the 120th frame before closing the link.
        if (++game->cmdTimer < 120)
            break;
        game->cmdTimer = 0;
        game->cmdState = 0;
        RunOrScheduleCommand(CMD_CLOSE_LINK, SCHEDULE_CMD, NULL);
        break;
    }
    return 0;
}

u32 VezevEzidaCmd_CloseLink(VezevEzidaGame *game, u8 *args)
{
    (void)args;
    switch (game->cmdState)
    {
    case 0:
    case 1:
        // All players meet here before the link goes down, so none is cut off while still
        // exchanging data.
        if (!StandbyBarrier(game, 1))
            break;
        SetCloseLinkCallback();
        game->cmdState = 2;
        break;
    case 2:
        // Stays set while the link is up, so this waits for the close to finish.
        if (gReceivedRemoteLinkPlayers)
            break;
        // Hiding the game comes first; nextCmd names the quit command to follow it.
        game->nextCmd = CMD_QUIT;
        RunOrScheduleCommand(CMD_HIDE_GAME, SCHEDULE_CMD, NULL);
        game->cmdState = 2;
        break;
    }
    return 0;
}

u32 VezevEzidaCmd_Quit(VezevEzidaGame *game, u8 *args)
{
    (void)game;
    (void)args;
    QuitVezevEzida(NULL);
    return 0;
}
