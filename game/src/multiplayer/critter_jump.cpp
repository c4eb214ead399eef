// The jumping minigame: game data, the vine's swing and speed, jumps, hit
// judging, scoring, prizes, the state packets and the lasting records.
#include "multiplayer/critter_jump.h"

#include <cstdio>
#include <cstring>

#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/digit_obj_util.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "item/item.h"
#include "pc_addr.h"
#include "system/heap.h"
#include "system/map_music.h"
#include "system/save.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/script.h"
#include "system/main.h"
#include "vnt/io_reg.h"
#include "critter/critter_info.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "system/random.h"
#include "system/sound.h"

PC_ASSET_DATA(CritterJumpCritters, sCritterJumpCritters, CRITTER_JUMP_NUM_CRITTERS);
PC_ASSET_DATA(u16, sPrizeItems, CRITTER_JUMP_NUM_PRIZES);
PC_ASSET_DATA(u16, sVineBaseSpeeds, 8);
PC_ASSET_DATA(u16, sVineSpeedDelays, 4);
typedef s8 JumpOffsetRow[CRITTER_JUMP_OFFSETS];
PC_ASSET_DATA(JumpOffsetRow, sJumpOffsets, 3);
PC_ASSET_DATA(u32, sScoreBonuses, 6);
PC_ASSET_DATA(u16, sSoundEffects, 4);

PC_ASSET_DATA(u8, gText_CrtrJumpRecords, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_JumpsInARow, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BestScore2, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ExcellentsInARow, CRITTER_JUMP_TEXT_CAPACITY);

CritterJump *sCritterJump;

// Score from which a quantity of berries is won, best first.
static const u16 sPrizeQuantityData[][2] = {
    {20000, 5}, {16000, 4}, {12000, 3}, {8000, 2}, {5000, 1},
};

#define SE_JUMP 10
#define SE_HIT 255

// --- Creatures allowed ---

static s32 FindCritterJumpCritter(u16 species)
{
    if (species == 0)
        return -1;
    for (s32 i = 0; i < CRITTER_JUMP_NUM_CRITTERS; i++)
        if (sCritterJumpCritters[i].species == species)
            return i;
    return -1;
}

bool8 IsSpeciesAllowedInCritterJump(u16 species)
{
    return FindCritterJumpCritter(species) >= 0;
}

u16 GetCritterJumpType(u16 species)
{
    s32 i = FindCritterJumpCritter(species);
    if (i < 0 || sCritterJumpCritters[i].jumpType > JUMP_TYPE_SLOW)
        return JUMP_TYPE_NORMAL;
    return sCritterJumpCritters[i].jumpType;
}

u16 IsCritterJumpSpeciesInParty(void)
{
    gSpecialVar_Result = FALSE;
    for (int i = 0; i < PARTY_SIZE; i++)
    {
        if (!GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr))
            continue;
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (IsSpeciesAllowedInCritterJump(species))
        {
            gSpecialVar_Result = TRUE;
            break;
        }
    }
    return 0;
}

// --- Vine ---

u16 CritterJumpRandom(void)
{
    sCritterJump->rngSeed = sCritterJump->rngSeed * 1103515245u + 24691u;
    return (u16)(sCritterJump->rngSeed >> 16);
}

void SetLinkTimeInterval(u8 n)
{
    if (n == 0)
    {
        sCritterJump->linkTimerLimit = 0x1111;
        sCritterJump->linkTimer = 1;
    }
    else
    {
        sCritterJump->linkTimerLimit = (1u << (n - 1)) - 1;
        sCritterJump->linkTimer = 0;
    }
}

void ResetForNewGame(void)
{
    CritterJump *g = sCritterJump;
    g->vineState = g->prevVineState = VINE_UPSWING_LOWER;
    g->vineTimer = 0;
    g->vineSpeed = 0;
    g->mainState = g->helperState = 0;
    g->excellentsInRow = g->excellentsInRowRecord = 0;
    g->comm.jumpsInRow = 0;
    g->comm.jumpScore = 0;
    g->comm.receivedBonusFlags = 0;
    g->updateScore = g->initScoreUpdate = FALSE;
    g->allowVineUpdates = g->allPlayersReady = g->showBonus = FALSE;
    g->giveBonus = FALSE;
    g->numPlayersAtPeak = 0;
    g->isLeader = g->multiplayerId == 0;
    g->funcActive = TRUE;
    g->linkTimer = 0;
    g->linkTimerLimit = 0;
    for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        CritterJump_Player *p = &g->players[i];
        p->jumpOffset = 0;
        p->jumpOffsetIdx = JUMP_RESTART_MARK;
        p->jumpTimeStart = 0;
        p->critterState = p->prevCritterState = CRITTERSTATE_NORMAL;
        p->jumpState = JUMPSTATE_NONE;
        g->memberFuncIds[i] = FUNC_NONE;
        g->atJumpPeak[i] = FALSE;
        g->jumpTimeStarts[i] = 0;
    }
}

void ResetVineState(void)
{
    CritterJump *g = sCritterJump;
    g->allowVineUpdates = TRUE;
    g->vineTimer = 0;
    g->vineStateTimer = 0x6FF;
    g->ignoreJumpInput = 0;
    g->vineSpeedAccel = 0;
    g->vineSpeedDelay = 0;
    g->vineBaseSpeedIdx = 0;
    g->vineSpeedStage = 0;
    g->atMaxSpeedStage = FALSE;
    g->gameOver = FALSE;
    g->vineState = VINE_UPSWING_LOW;
    UpdateVineSpeed();
}

void ResetVineAfterHit(void)
{
    CritterJump *g = sCritterJump;
    g->vineStateTimer = 0x5FF;
    g->allowVineUpdates = TRUE;
    g->gameOver = TRUE;
    g->vineState = VINE_UPSWING_LOWER;
}

void UpdateVineSpeed(void)
{
    CritterJump *g = sCritterJump;
    g->vineSpeedAccel = 0;
    if (g->vineSpeedDelay != 0)
    {
        g->vineSpeedDelay--;
        if (g->atMaxSpeedStage)
        {
            if ((CritterJumpRandom() & 3) != 0)
                g->vineSpeed = (s32)g->nextVineSpeed;
            else
                g->vineSpeed = g->nextVineSpeed < 55 ? 82 : 30;
        }
        return;
    }
    u32 stageBonus;
    if (g->vineBaseSpeedIdx < 8)
    {
        stageBonus = 7u * g->vineSpeedStage;
        g->nextVineSpeed = sVineBaseSpeeds[g->vineBaseSpeedIdx] + stageBonus;
        g->vineSpeedDelay = (u16)(sVineSpeedDelays[CritterJumpRandom() & 3] + 2);
        g->vineBaseSpeedIdx++;
    }
    else if (g->vineBaseSpeedIdx == 8)
    {
        if (g->vineSpeedStage < 3)
            g->vineSpeedStage++;
        else
            g->atMaxSpeedStage = TRUE;
        g->nextVineSpeed = sVineBaseSpeeds[7] + 7u * g->vineSpeedStage;
        g->vineBaseSpeedIdx = 9;
    }
    else
    {
        u8 k = g->vineBaseSpeedIdx > 15 ? 15 : g->vineBaseSpeedIdx;
        g->nextVineSpeed = sVineBaseSpeeds[15 - k] + 7u * g->vineSpeedStage;
        g->vineBaseSpeedIdx = (u8)(k + 1);
        if (g->vineBaseSpeedIdx > 15)
        {
            if ((CritterJumpRandom() & 3) == 0)
                g->nextVineSpeed -= 5;
            g->vineBaseSpeedIdx = 0;
        }
    }
    g->vineSpeed = (s32)g->nextVineSpeed;
}

static s32 GetVineSpeed(void)
{
    CritterJump *g = sCritterJump;
    if (g->gameOver)
        return 0;
    s32 speed = g->vineSpeed;
    if (g->vineStateTimer < 0x600)
    {
        g->vineSpeedAccel += 80;
        speed += (s32)(g->vineSpeedAccel >> 8);
    }
    return speed;
}

void UpdateVineState(void)
{
    CritterJump *g = sCritterJump;
    if (!g->allowVineUpdates)
        return;
    g->vineTimer++;
    u16 pos = (u16)(g->vineStateTimer + GetVineSpeed());
    if (pos >= 0x9FF)
        pos -= 0x9FF;
    g->vineStateTimer = pos;
    g->prevVineState = g->vineState;
    g->vineState = pos >> 8;
    if (g->vineState > VINE_UPSWING_LOWER && g->prevVineState < VINE_UPSWING_LOW)
    {
        g->ignoreJumpInput++;
        UpdateVineSpeed();
    }
}

// --- Jumps ---

static void SetShortLinkPeriod(void)
{
    SetLinkTimeInterval(3);
}

bool32 HandleSwingRound(bool8 aPressed)
{
    CritterJump *g = sCritterJump;
    UpdateVineState();
    if (g->ignoreJumpInput)
    {
        g->ignoreJumpInput = 0;
        return FALSE;
    }
    CritterJump_Player *me = g->player;
    switch (g->helperState)
    {
    case 0:
        if (me->critterState != CRITTERSTATE_NORMAL)
            break;
        g->helperState = 1;
        [[fallthrough]];
    case 1:
        if (aPressed)
        {
            me->jumpTimeStart = g->vineTimer;
            me->prevCritterState = me->critterState;
            me->critterState = CRITTERSTATE_JUMP;
            SetShortLinkPeriod();
            g->helperState = 2;
        }
        break;
    case 2:
        if (me->critterState == CRITTERSTATE_JUMP)
            g->helperState = 3;
        break;
    case 3:
        if (me->critterState == CRITTERSTATE_NORMAL)
            g->helperState = 0;
        break;
    }
    return TRUE;
}

static void UpdateJump(int i)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *p = &g->players[i];
    if (p->jumpOffsetIdx == JUMP_RESTART_MARK)
    {
        u16 diff = (u16)(g->vineTimer - p->jumpTimeStart);
        if (diff >= 65000)
            p->jumpOffsetIdx = (s32)diff - 65000 + g->vineTimer;
        else
            p->jumpOffsetIdx = diff;
    }
    else
    {
        p->jumpOffsetIdx++;
    }
    if (p->jumpOffsetIdx < 4)
        return;
    s32 offset = 0;
    if (p->jumpOffsetIdx < 4 + CRITTER_JUMP_OFFSETS)
    {
        u16 type = p->critterJumpType > JUMP_TYPE_SLOW ? (u16)JUMP_TYPE_NORMAL : p->critterJumpType;
        offset = sJumpOffsets[type][p->jumpOffsetIdx - 4];
    }
    p->jumpOffset = offset;
    SetCritterSpriteY((u8)i, offset);
    if (offset == 0 && p == g->player)
    {
        p->prevCritterState = CRITTERSTATE_JUMP;
        p->critterState = CRITTERSTATE_NORMAL;
    }
}

void HandleCritterState(void)
{
    CritterJump *g = sCritterJump;
    bool8 jumped = FALSE, hit = FALSE;
    for (int i = 0; i < g->numPlayers && i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        CritterJump_Player *p = &g->players[i];
        switch (p->critterState)
        {
        case CRITTERSTATE_NORMAL:
            p->jumpOffset = 0;
            SetCritterSpriteY((u8)i, 0);
            break;
        case CRITTERSTATE_JUMP:
            if (p->prevCritterState != CRITTERSTATE_JUMP || p->jumpTimeStart != g->jumpTimeStarts[i])
            {
                if (p == g->player)
                    p->prevCritterState = CRITTERSTATE_JUMP;
                jumped = TRUE;
                p->jumpOffsetIdx = JUMP_RESTART_MARK;
                g->jumpTimeStarts[i] = p->jumpTimeStart;
            }
            UpdateJump(i);
            break;
        case CRITTERSTATE_HIT:
            if (p->prevCritterState != CRITTERSTATE_HIT)
            {
                if (p == g->player)
                    p->prevCritterState = CRITTERSTATE_HIT;
                hit = TRUE;
                StartCritterHitShake((u8)i);
            }
            break;
        }
    }
    if (hit)
        PlaySE(SE_HIT);
    else if (jumped)
        PlaySE(SE_JUMP);
}

bool32 UpdateVineHitStates(void)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *me = g->player;
    if (g->vineState == VINE_UPSWING_LOWER && me->jumpOffset == 0)
    {
        if (me->prevCritterState == CRITTERSTATE_JUMP && g->gameOver)
        {
            me->jumpState = JUMPSTATE_SUCCESS;
        }
        else
        {
            me->prevCritterState = me->critterState;
            me->critterState = CRITTERSTATE_HIT;
            me->jumpTimeStart = g->vineTimer;
            me->jumpState = JUMPSTATE_FAILURE;
            SetShortLinkPeriod();
        }
    }
    if (g->vineState == VINE_UPSWING_LOW && g->prevVineState == VINE_UPSWING_LOWER
        && me->critterState != CRITTERSTATE_HIT)
    {
        me->jumpState = JUMPSTATE_SUCCESS;
        SetShortLinkPeriod();
    }
    for (int i = 0; i < g->numPlayers && i < CRITTER_JUMP_MAX_PLAYERS; i++)
        if (g->players[i].critterState == CRITTERSTATE_HIT)
            return FALSE;
    return TRUE;
}

// --- Scoring ---

void AddJumpScore(u32 points)
{
    CritterJump *g = sCritterJump;
    u32 score = g->comm.jumpScore + points;
    g->comm.jumpScore = score > CRITTER_JUMP_MAX_SCORE ? CRITTER_JUMP_MAX_SCORE : score;
    g->updateScore = TRUE;
}

void TryUpdateScore(void)
{
    CritterJump *g = sCritterJump;
    int n = g->numPlayers > CRITTER_JUMP_MAX_PLAYERS ? CRITTER_JUMP_MAX_PLAYERS : g->numPlayers;
    if (g->vineState == VINE_UPSWING_HIGH && g->prevVineState == VINE_UPSWING_LOW)
    {
        if (g->initScoreUpdate)
        {
            if (g->numPlayersAtPeak == CRITTER_JUMP_MAX_PLAYERS)
            {
                g->excellentsInRow++;
                if (g->excellentsInRow > g->excellentsInRowRecord)
                    g->excellentsInRowRecord = g->excellentsInRow;
            }
            else
            {
                g->excellentsInRow = 0;
            }
            if (g->numPlayersAtPeak > 1)
            {
                g->giveBonus = TRUE;
                memcpy(g->atJumpPeak3, g->atJumpPeak2, sizeof(g->atJumpPeak3));
            }
            g->numPlayersAtPeak = 0;
            g->comm.receivedBonusFlags = 0;
            if (g->comm.jumpsInRow < CRITTER_JUMP_MAX_RUN)
                g->comm.jumpsInRow++;
            AddJumpScore(10);
            SetShortLinkPeriod();
        }
        else
        {
            g->numPlayersAtPeak = 0;
            g->initScoreUpdate = TRUE;
            g->comm.receivedBonusFlags = 0;
        }
    }
    if (g->giveBonus)
    {
        bool8 allSucceeded = TRUE;
        for (int i = 0; i < n; i++)
            if (g->players[i].jumpState != JUMPSTATE_SUCCESS)
                allSucceeded = FALSE;
        if (allSucceeded || g->vineState == VINE_HIGHEST)
        {
            u8 flags = 0;
            int count = 0;
            for (int i = 0; i < n; i++)
            {
                if (g->atJumpPeak3[i])
                {
                    flags |= (u8)(1 << i);
                    count++;
                }
            }
            g->comm.receivedBonusFlags = flags;
            if (flags)
                g->showBonus = TRUE;
            AddJumpScore(sScoreBonuses[count]);
            SetShortLinkPeriod();
            g->giveBonus = FALSE;
        }
    }
    if (g->initScoreUpdate)
    {
        int count = 0;
        for (int i = 0; i < n; i++)
        {
            g->atJumpPeak[i] = g->players[i].jumpOffset == JUMP_PEAK;
            count += g->atJumpPeak[i];
        }
        if (count > g->numPlayersAtPeak)
        {
            g->numPlayersAtPeak = count;
            memcpy(g->atJumpPeak2, g->atJumpPeak, sizeof(g->atJumpPeak2));
        }
    }
}

// --- Prizes ---

u16 GetPrizeData(u32 jumpScore)
{
    u16 itemId = sPrizeItems[Random() % CRITTER_JUMP_NUM_PRIZES];
    u16 quantity = 0;
    for (const auto &row : sPrizeQuantityData)
    {
        if (jumpScore >= row[0])
        {
            quantity = row[1];
            break;
        }
    }
    return (u16)((quantity << 12) | (itemId & 0xFFF));
}

bool8 UnpackPrize(u16 data)
{
    CritterJump *g = sCritterJump;
    u16 itemId = data & 0xFFF;
    u16 quantity = data >> 12;
    bool8 known = FALSE;
    for (int i = 0; i < CRITTER_JUMP_NUM_PRIZES; i++)
        if (itemId != 0 && (sPrizeItems[i] & 0xFFF) == itemId)
            known = TRUE;
    if (!known || quantity > 5)
    {
        fprintf(stderr, "jump minigame: refused prize item %u x%u\n", itemId, quantity);
        g->prizeItemId = 0;
        g->prizeItemQuantity = 0;
        return FALSE;
    }
    g->prizeItemId = itemId;
    g->prizeItemQuantity = quantity;
    return TRUE;
}

// --- Packets ---

static void Put16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

static void Put32(u8 *p, u32 v)
{
    Put16(p, (u16)v);
    Put16(p + 2, (u16)(v >> 16));
}

static u16 Get16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

static u32 Get32(const u8 *p)
{
    return Get16(p) | ((u32)Get16(p + 2) << 16);
}

void PackLeaderStatePacket(u8 *out)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *me = &g->players[0];
    memset(out, 0, 12);
    out[0] = PACKET_LEADER_STATE;
    out[1] = g->comm.funcId;
    out[2] = (u8)me->critterState;
    out[3] = (u8)((g->comm.receivedBonusFlags & 0x1F) | ((me->jumpState & 7) << 5));
    Put16(out + 4, me->jumpTimeStart);
    Put16(out + 6, g->comm.data);
    Put32(out + 8, (g->comm.jumpsInRow & 0x7FFFu) | (g->comm.jumpScore << 15));
}

void PackMemberStatePacket(u8 *out)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *me = g->player;
    memset(out, 0, 12);
    out[0] = PACKET_MEMBER_STATE;
    out[1] = (u8)me->critterState;
    out[2] = (u8)me->jumpState;
    out[3] = me->funcFinished ? 1 : 0;
    Put16(out + 4, me->jumpTimeStart);
    out[6] = g->comm.funcId;
    Put16(out + 8, g->playAgainComm);
}

bool8 DecodeStatePacket(const u8 *in, u8 id, CritterJumpStatePacket *out)
{
    if (in[0] != id)
        return FALSE;
    memset(out, 0, sizeof(*out));
    if (id == PACKET_LEADER_STATE)
    {
        out->funcId = in[1];
        out->critterState = in[2];
        out->receivedBonusFlags = in[3] & 0x1F;
        out->jumpState = in[3] >> 5;
        out->jumpTimeStart = Get16(in + 4);
        out->data = Get16(in + 6);
        u32 w = Get32(in + 8);
        out->jumpsInRow = (u16)(w & 0x7FFF);
        out->jumpScore = w >> 15;
        if (out->jumpsInRow > CRITTER_JUMP_MAX_RUN)
            out->jumpsInRow = CRITTER_JUMP_MAX_RUN;
        if (out->jumpScore > CRITTER_JUMP_MAX_SCORE)
            out->jumpScore = CRITTER_JUMP_MAX_SCORE;
    }
    else if (id == PACKET_MEMBER_STATE)
    {
        out->critterState = in[1];
        out->jumpState = in[2];
        out->funcFinished = in[3] != 0;
        out->jumpTimeStart = Get16(in + 4);
        out->funcId = in[6];
        out->playAgainState = Get16(in + 8);
    }
    else
    {
        return FALSE;
    }
    if (out->funcId > FUNC_SAVE || out->critterState > CRITTERSTATE_HIT || out->jumpState > JUMPSTATE_FAILURE)
    {
        fprintf(stderr, "jump minigame: refused packet %u (function %u, state %u, result %u)\n", id,
                out->funcId, out->critterState, out->jumpState);
        return FALSE;
    }
    return TRUE;
}

void ApplyMemberStatePacket(u8 i, const CritterJumpStatePacket *p)
{
    CritterJump *g = sCritterJump;
    if (i >= CRITTER_JUMP_MAX_PLAYERS)
        return;
    CritterJump_Player *pl = &g->players[i];
    pl->jumpState = p->jumpState;
    pl->funcFinished = p->funcFinished;
    pl->prevCritterState = pl->critterState;
    pl->critterState = p->critterState;
    pl->jumpTimeStart = p->jumpTimeStart;
    if (g->isLeader)
    {
        g->memberFuncIds[i] = p->funcId;
        g->playAgainStates[i] = p->playAgainState;
    }
}

void ApplyLeaderStatePacket(const CritterJumpStatePacket *p)
{
    CritterJump *g = sCritterJump;
    CritterJump_Player *leader = &g->players[0];
    leader->jumpState = p->jumpState;
    leader->prevCritterState = leader->critterState;
    leader->critterState = p->critterState;
    leader->jumpTimeStart = p->jumpTimeStart;
    if (p->jumpScore != g->comm.jumpScore)
    {
        u8 present = (u8)((1u << (g->numPlayers > 5 ? 5 : g->numPlayers)) - 1);
        g->comm.jumpScore = p->jumpScore;
        g->comm.receivedBonusFlags = p->receivedBonusFlags & present;
        g->updateScore = TRUE;
        if (g->comm.receivedBonusFlags)
            g->showBonus = TRUE;
    }
    g->comm.data = p->data;
    g->comm.jumpsInRow = p->jumpsInRow;
}

// The 12 packet bytes behind a slot's activity command; FALSE when the slot
// holds another command.
static bool8 ReadActivityPacket(u8 slot, u8 *bytes)
{
    if (slot >= LINK_PLAYER_RECORDS || (gRecvCmds[slot][0] & 0xFF00) != 0x2F00)
        return FALSE;
    for (int i = 0; i < 6; i++)
        Put16(bytes + 2 * i, gRecvCmds[slot][1 + i]);
    return TRUE;
}

bool8 RecvStatePacket(u8 slot, u8 id, CritterJumpStatePacket *out)
{
    u8 bytes[12];
    if (!ReadActivityPacket(slot, bytes) || bytes[0] != id)
        return FALSE;
    if (!DecodeStatePacket(bytes, id, out))
    {
        if (sCritterJump != nullptr)
            sCritterJump->linkFailed = TRUE;
        LinkWlx_FatalError();
        return FALSE;
    }
    return TRUE;
}

void SendCritterInfoPacket(const CritterJump_CritterInfo *info)
{
    u8 bytes[12] = {PACKET_CRITTER_INFO};
    Put16(bytes + 2, info->species);
    Put32(bytes + 4, info->personality);
    Put32(bytes + 8, info->otId);
    Wlx_SendPacket(bytes);
}

bool8 RecvCritterInfoPacket(u8 slot, CritterJump_CritterInfo *info)
{
    u8 bytes[12];
    if (!ReadActivityPacket(slot, bytes) || bytes[0] != PACKET_CRITTER_INFO)
        return FALSE;
    info->species = Get16(bytes + 2);
    if (info->species >= NUM_SPECIES_INFO)
        info->species = 0;
    info->personality = Get32(bytes + 4);
    info->otId = Get32(bytes + 8);
    return TRUE;
}

// --- Records ---

CritterJumpRecords *GetCritterJumpRecords(void)
{
    return &gSaveBlock2Ptr->critterJump;
}

void ResetCritterJumpRecords(void)
{
    memset(&gSaveBlock2Ptr->critterJump, 0, sizeof(gSaveBlock2Ptr->critterJump));
}

bool32 TryUpdateRecords(u32 jumpScore, u16 jumpsInRow, u16 excellentsInRow)
{
    CritterJumpRecords *r = GetCritterJumpRecords();
    bool32 changed = FALSE;
    if (r->bestJumpScore < jumpScore && jumpScore <= CRITTER_JUMP_MAX_SCORE)
    {
        r->bestJumpScore = jumpScore;
        changed = TRUE;
    }
    if (r->jumpsInRow < jumpsInRow && jumpsInRow <= CRITTER_JUMP_MAX_RUN)
    {
        r->jumpsInRow = jumpsInRow;
        changed = TRUE;
    }
    if (r->excellentsInRow < excellentsInRow && excellentsInRow <= CRITTER_JUMP_MAX_RUN)
    {
        r->excellentsInRow = excellentsInRow;
        changed = TRUE;
    }
    return changed;
}

void IncrementGamesWithMaxPlayers(void)
{
    CritterJumpRecords *r = GetCritterJumpRecords();
    if (r->gamesWithMaxPlayers < CRITTER_JUMP_MAX_RUN)
        r->gamesWithMaxPlayers++;
}

// --- Records window ---

#define RECORDS_FRAME_TILE 0x21D
#define RECORDS_FRAME_PALETTE 13
#define RECORDS_TEXT_NO_DELAY 0

static const WindowTemplate sWindowTemplate_Records = {0, 1, 1, 28, 9, 15, 1};
static const u8 *const sRecordsTexts[] = {gText_JumpsInARow, gText_BestScore2, gText_ExcellentsInARow};

// Ends the text at its first space.
static void TruncateToFirstWordOnly(u8 *str)
{
    for (; *str != EOS; str++)
    {
        if (*str == 0x00)
        {
            *str = EOS;
            break;
        }
    }
}

static void PrintRecordsText(u8 windowId)
{
    const CritterJumpRecords *r = GetCritterJumpRecords();
    const u32 values[] = {r->jumpsInRow, r->bestJumpScore, r->excellentsInRow};
    LoadStdWindowGfx(windowId, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE * 16);
    DrawTextBorderOuter(windowId, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE);
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    AddTextPrinterParameterized5(windowId, FONT_NORMAL, gText_CrtrJumpRecords, 0, 0, RECORDS_TEXT_NO_DELAY, nullptr,
                                 1, 0);
    for (int i = 0; i < 3; i++)
    {
        u8 y = (u8)(20 + 14 * i);
        AddTextPrinterParameterized5(windowId, FONT_NORMAL, sRecordsTexts[i], 0, y, RECORDS_TEXT_NO_DELAY, nullptr, 1,
                                     0);
        u8 digits[8];
        ConvertIntToDecimalStringN(digits, (s32)values[i], STR_CONV_MODE_LEFT_ALIGN, 5);
        TruncateToFirstWordOnly(digits);
        s32 x = 222 - GetStringWidth(FONT_NORMAL, digits, 0);
        AddTextPrinterParameterized5(windowId, FONT_NORMAL, digits, (u8)(x < 0 ? 0 : x), y, RECORDS_TEXT_NO_DELAY,
                                     nullptr, 0, 0);
    }
    PutWindowTilemap(windowId);
}

static void Task_ShowCritterJumpRecords(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        data[1] = (s16)AddWindow(&sWindowTemplate_Records);
        PrintRecordsText((u8)data[1]);
        CopyWindowToVram((u8)data[1], COPYWIN_FULL);
        data[0]++;
        break;
    case 1:
        if (!IsDma3ManagerBusyWithBgCopy())
            data[0]++;
        break;
    case 2:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            rbox_fill_rectangle((u8)data[1]);
            CopyWindowToVram((u8)data[1], COPYWIN_MAP);
            data[0]++;
        }
        break;
    case 3:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            RemoveWindow((u8)data[1]);
            DestroyTask(taskId);
            ScriptContext_Enable();
        }
        break;
    }
}

u16 ShowCritterJumpRecords(void)
{
    u8 taskId = CreateTask(Task_ShowCritterJumpRecords, 0);
    if (taskId == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    Task_ShowCritterJumpRecords(taskId);
    return 0;
}

// --- Game flow ---

#define MUS_CRITTER_JUMP 326
#define NUM_PRIZE_SCORE 5000
#define SAVE_RUN 200
#define PLAY_AGAIN_NO 1
#define PLAY_AGAIN_YES 2
#define LINK_PERIOD_STOP 0
#define LINK_PERIOD_EVERY_4TH 3
#define LINK_PERIOD_EVERY_8TH 4
#define LINK_PERIOD_EVERY_16TH 5
#define LINK_LIMIT_STOPPED 0x1111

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
    while (g->prizeItemQuantity != 0 && !CheckBagHasSpace(item, g->prizeItemQuantity))
        g->prizeItemQuantity--;
    if (g->prizeItemQuantity != 0 && AddBagItem(item, g->prizeItemQuantity))
    {
        if (!CheckBagHasSpace(item, 1))
        {
            PrintPrizeFilledBagMessage(item);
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
        SetLinkTimeInterval(LINK_PERIOD_EVERY_4TH);
        g->mainState++;
    }
    if (!DoGameIntro())
    {
        g->nextFuncId = FUNC_WAIT_ROUND;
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
        ClearJumpStates();
        SetLinkTimeInterval(LINK_PERIOD_EVERY_16TH);
        g->mainState++;
        return TRUE;
    }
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
    return !WlxQueuesEmpty();
}

static bool32 GameRound_Leader(void)
{
    CritterJump *g = sCritterJump;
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
        UpdateVineHitStates();
        if (AllJumpStatesSet())
            g->mainState++;
        return TRUE;
    }
    if (DoVineHitEffect())
        return TRUE;
    if (g->comm.jumpScore >= NUM_PRIZE_SCORE)
    {
        g->comm.data = GetPrizeData(g->comm.jumpScore);
        g->nextFuncId = FUNC_GIVE_PRIZE;
    }
    else
    {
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
            TryUpdateRecords(g->comm.jumpScore, g->comm.jumpsInRow, g->comm.data);
            g->mainState++;
        }
        break;
    default:
        if (g->allPlayersReady)
        {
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
    ResetForNewGame();
    g->rngSeed = Random();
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
    if (g->jumpGfx.taskId != TASK_NONE && gTasks[g->jumpGfx.taskId].func == Task_RunCritterJumpGfxFunc)
        DestroyTask(g->jumpGfx.taskId);
    if (g->taskId != TASK_NONE)
        DestroyTask(g->taskId);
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
        g->mainState++;
        break;
    case 1:
        SetLinkTimeInterval(LINK_PERIOD_STOP);
        g->mainState++;
        break;
    default:
        if (!CloseCritterJumpLink())
        {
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
        TryUpdateRecords(g->comm.jumpScore, g->comm.jumpsInRow, g->comm.data);
        SetUpCritterJumpGfxFuncById(GFXFUNC_MSG_SAVING);
        g->mainState++;
        break;
    case 1:
        if (!IsCritterJumpGfxFuncFinished())
        {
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
    bool32 running = funcs[g->comm.funcId]();
    if (sCritterJump == nullptr)
        return FALSE;
    if (!running)
    {
        g->funcActive = FALSE;
        g->player->funcFinished = TRUE;
        if (!g->isLeader)
            SetLinkTimeInterval(LINK_PERIOD_EVERY_4TH);
    }
    return TRUE;
}

static void StartGameFunc(u8 funcId)
{
    CritterJump *g = sCritterJump;
    g->comm.funcId = funcId;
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
    if (g->linkTimerLimit != LINK_LIMIT_STOPPED)
        g->linkTimer = (s32)((u32)(g->linkTimer + 1) & g->linkTimerLimit);
}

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
    for (u8 i = 1; i < PlayerCount(); i++)
        if (g->players[i].funcFinished && g->memberFuncIds[i] == g->comm.funcId)
            ready++;
    if (ready == PlayerCount() - 1)
        g->allPlayersReady = TRUE;
}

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
        StartGameFunc(g->nextFuncId);
        g->allPlayersReady = FALSE;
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
        PrintScore((s32)g->comm.jumpScore);
        g->updateScore = FALSE;
        if (g->showBonus)
        {
            s32 n = DoSameJumpTimeBonus(g->comm.receivedBonusFlags);
            if (n >= 2 && n <= CRITTER_JUMP_MAX_PLAYERS)
                PlaySE(sSoundEffects[n - 2]);
            g->showBonus = FALSE;
        }
    }
    PrintJumpsInRow(g->comm.jumpsInRow);
    HandleCritterState();
    if (g->allowVineUpdates)
        UpdateVineSwing(g->vineState);
}

// --- Start-up ---

static void Task_CommunicateCritterInfo(u8 taskId);

static void InitGame(void)
{
    CritterJump *g = sCritterJump;
    g->numPlayers = GetLinkPlayerCount();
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
    g->jumpGfx.taskId = TASK_NONE;
    g->jumpGfx.funcFinished = TRUE;
    for (u8 i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        if (i != g->multiplayerId)
            g->critterInfo[i] = CritterJump_CritterInfo{};
        g->players[i].name[0] = EOS;
        g->players[i].funcFinished = FALSE;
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
    if (!gReceivedRemoteLinkPlayers || partyId >= PARTY_SIZE || count > CRITTER_JUMP_MAX_PLAYERS
        || multiplayerId >= CRITTER_JUMP_MAX_PLAYERS || sCritterJump != nullptr
        || (sCritterJump = static_cast<CritterJump *>(Alloc(sizeof(CritterJump)))) == nullptr)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    CritterJump *g = sCritterJump;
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
    PcSetWordsPtr(&gTasks[taskId].data[2], g);
    SetMainCallback2(CB2_CritterJump);
}

void CB2_CritterJump(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_CritterJump(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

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
        if (data[2 + i] || !RecvCritterInfoPacket(i, &info))
            continue;
        g->critterInfo[i] = info;
        memcpy(g->players[i].name, gLinkPlayers[i].name, sizeof(gLinkPlayers[i].name));
        g->players[i].name[sizeof(gLinkPlayers[i].name)] = EOS;
        data[2 + i] = TRUE;
        data[1]++;
    }
    if (data[1] >= g->numPlayers)
    {
        for (u8 i = 0; i < PlayerCount(); i++)
            g->players[i].critterJumpType = GetCritterJumpType(g->critterInfo[i].species);
        g->player = &g->players[g->multiplayerId];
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
            if (gameTask == TASK_NONE)
                break;
            PcSetWordsPtr(&gTasks[gameTask].data[2], g);
            g->taskId = gameTask;
        }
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
