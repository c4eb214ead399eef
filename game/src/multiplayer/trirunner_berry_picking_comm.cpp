// The berry-picking minigame's wireless packets, packed bit by bit, and the
// per-frame traffic of the leader and the members.
#include "multiplayer/trirunner_berry_picking_comm.h"

#include <cstdio>
#include <cstring>

#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/trirunner_berry_picking_board.h"

#define PACKET_COMMAND 0x2F00

// --- Bit access: bit n is bit n mod 8 of byte n / 8 ---

static void PutBits(u8 *packet, u32 bit, u32 width, u32 value)
{
    for (u32 i = 0; i < width; i++, bit++)
    {
        u8 mask = (u8)(1u << (bit % 8));
        if (value & (1u << i))
            packet[bit / 8] |= mask;
        else
            packet[bit / 8] &= (u8)~mask;
    }
}

static u32 GetBits(const u8 *packet, u32 bit, u32 width)
{
    u32 value = 0;
    for (u32 i = 0; i < width; i++, bit++)
        if (packet[bit / 8] & (1u << (bit % 8)))
            value |= 1u << i;
    return value;
}

// --- Received packets ---

// The payload of a player's received command, when a packet of that id lies
// there. The player's own entry must hold a packet command: the leader sends
// nothing while it waits for the start, so its entry cannot vouch for the
// members' rows, and another command's words are no packet.
static bool8 ReadPacket(u8 playerId, u8 id, u8 *payload)
{
    if (playerId >= LINK_PLAYER_RECORDS || (gRecvCmds[playerId][0] & 0xFF00) != PACKET_COMMAND)
        return FALSE;
    for (u8 i = 0; i < BERRY_PICK_PACKET_SIZE / 2; i++)
    {
        payload[i * 2] = (u8)gRecvCmds[playerId][i + 1];
        payload[i * 2 + 1] = (u8)(gRecvCmds[playerId][i + 1] >> 8);
    }
    return payload[0] == id;
}

static void SendPayload(const u8 *payload)
{
    Wlx_SendPacket(payload);
}

void SendPacket_ReadyToStart(bool8 ready)
{
    u8 p[BERRY_PICK_PACKET_SIZE] = {};
    p[0] = PACKET_READY_START;
    p[4] = ready;
    SendPayload(p);
}

void SendPacket_PickState(u8 pickState)
{
    u8 p[BERRY_PICK_PACKET_SIZE] = {};
    p[0] = PACKET_PICK_STATE;
    p[4] = pickState;
    SendPayload(p);
}

void SendPacket_ReadyToEnd(bool32 ready)
{
    u8 p[BERRY_PICK_PACKET_SIZE] = {};
    p[0] = PACKET_READY_END;
    for (u8 i = 0; i < 4; i++)
        p[4 + i] = (u8)((u32)ready >> (8 * i));
    SendPayload(p);
}

void PackGameStatePacket(u8 *p, const TrirunnerGame_Player *player, const TrirunnerGame_PlayerCommData *comm,
                         u8 numGraySquares, bool32 berriesFalling, bool32 allReadyToEnd)
{
    memset(p, 0, BERRY_PICK_PACKET_SIZE);
    PutBits(p, 0, 8, PACKET_GAME_STATE);
    for (u8 c = 0; c < BERRY_PICK_PACKET_COLUMNS; c++)
    {
        PutBits(p, 8 + 4 * c, 4, player->berries.fallDist[c]);
        PutBits(p, 48 + 2 * c, 2, player->berries.ids[c]);
    }
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        PutBits(p, 68 + 2 * i, 2, comm[i].pickState);
        PutBits(p, 78 + i, 1, comm[i].ateBerry != 0);
        PutBits(p, 90 + i, 1, comm[i].missedBerry != 0);
    }
    PutBits(p, 83, 5, numGraySquares);
    PutBits(p, 88, 1, allReadyToEnd != 0);
    PutBits(p, 89, 1, berriesFalling != 0);
}

void SendPacket_GameState(const TrirunnerGame_Player *player, const TrirunnerGame_PlayerCommData *comm,
                          u8 numGraySquares, bool32 berriesFalling, bool32 allReadyToEnd)
{
    u8 p[BERRY_PICK_PACKET_SIZE];
    PackGameStatePacket(p, player, comm, numGraySquares, berriesFalling, allReadyToEnd);
    SendPayload(p);
}

bool8 RecvPacket_ReadyToStart(u8 playerId)
{
    u8 p[BERRY_PICK_PACKET_SIZE];
    if (!ReadPacket(playerId, PACKET_READY_START, p))
        return FALSE;
    return p[4] != 0;
}

bool8 RecvPacket_PickState(u8 playerId, u8 *pickState)
{
    u8 p[BERRY_PICK_PACKET_SIZE];
    if (!ReadPacket(playerId, PACKET_PICK_STATE, p))
        return FALSE;
    if (p[4] < PICK_RIGHT || p[4] > PICK_LEFT)
    {
        fprintf(stderr, "berry picking: player %u sent pick %u, taken as none\n", playerId, p[4]);
        return FALSE;
    }
    *pickState = p[4];
    return TRUE;
}

bool32 RecvPacket_ReadyToEnd(u8 playerId)
{
    u8 p[BERRY_PICK_PACKET_SIZE];
    if (!ReadPacket(playerId, PACKET_READY_END, p))
        return FALSE;
    return (p[4] | p[5] | p[6] | p[7]) != 0;
}

bool8 RecvPacket_GameState(u8 playerId, TrirunnerGame_Player *player, TrirunnerGame_PlayerCommData *comm0,
                           TrirunnerGame_PlayerCommData *comm1, TrirunnerGame_PlayerCommData *comm2,
                           TrirunnerGame_PlayerCommData *comm3, TrirunnerGame_PlayerCommData *comm4,
                           u8 *numGraySquares, bool32 *berriesFalling, bool32 *allReadyToEnd)
{
    u8 p[BERRY_PICK_PACKET_SIZE];
    if (!ReadPacket(playerId, PACKET_GAME_STATE, p))
        return FALSE;
    bool clamped = false;
    for (u8 c = 0; c < BERRY_PICK_PACKET_COLUMNS; c++)
    {
        u8 dist = (u8)GetBits(p, 8 + 4 * c, 4);
        if (dist > BERRY_PICK_MAX_FALL_DIST)
        {
            dist = BERRY_PICK_MAX_FALL_DIST;
            clamped = true;
        }
        player->berries.fallDist[c] = dist;
        player->berries.ids[c] = (u8)GetBits(p, 48 + 2 * c, 2);
    }
    player->berries.fallDist[NUM_BERRY_COLUMNS - 1] = player->berries.fallDist[0];
    player->berries.ids[NUM_BERRY_COLUMNS - 1] = player->berries.ids[0];
    TrirunnerGame_PlayerCommData *comms[MAX_BERRY_PICK_PLAYERS] = {comm0, comm1, comm2, comm3, comm4};
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        comms[i]->pickState = (u8)GetBits(p, 68 + 2 * i, 2);
        comms[i]->ateBerry = (bool8)GetBits(p, 78 + i, 1);
        comms[i]->missedBerry = (bool8)GetBits(p, 90 + i, 1);
    }
    u8 gray = (u8)GetBits(p, 83, 5);
    if (gray > NUM_STATUS_SQUARES)
    {
        gray = NUM_STATUS_SQUARES;
        clamped = true;
    }
    *numGraySquares = gray;
    *allReadyToEnd = GetBits(p, 88, 1);
    *berriesFalling = GetBits(p, 89, 1);
    if (clamped)
        fprintf(stderr, "berry picking: game state from player %u out of range, read as the ground\n", playerId);
    return TRUE;
}

// --- Per-frame traffic ---

bool32 AllPlayersReadyToStart(void)
{
    u8 ready = 1;
    for (u8 i = 1; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        if (!sGame->readyToStart[i])
            sGame->readyToStart[i] = RecvPacket_ReadyToStart(i);
        if (sGame->readyToStart[i])
            ready++;
    }
    return ready == sGame->numPlayers;
}

static void RecvGameState(void)
{
    TrirunnerGame_Player *p = sGame->players;
    RecvPacket_GameState(0, &sGame->players[sGame->multiplayerId % MAX_BERRY_PICK_PLAYERS], &p[0].comm, &p[1].comm,
                         &p[2].comm, &p[3].comm, &p[4].comm, &sGame->numGraySquares, &sGame->berriesFalling,
                         &sGame->allReadyToEnd);
}

static void FlushRecvCmds(void)
{
    sGame->clearRecvCmdTimer++;
    if (sGame->clearRecvCmdTimer > (sGame->clearRecvCmds ? 59 : 70))
    {
        ClearRecvCommands();
        sGame->clearRecvCmdTimer = 0;
    }
}

static void RecvLinkData_Gameplay(void)
{
    RecvGameState();
    sGame->clearRecvCmds = TRUE;
    for (u8 i = 1; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        if (sGame->inputState[i] != INPUTSTATE_NONE)
            continue;
        u8 pick;
        if (RecvPacket_PickState(i, &pick))
        {
            sGame->players[i].comm.pickState = pick;
        }
        else
        {
            sGame->players[i].comm.pickState = PICK_NONE;
            sGame->clearRecvCmds = FALSE;
        }
    }
    FlushRecvCmds();
    UpdatePlayerInputStates();
}

static void RecvLinkData_ReadyToEnd(void)
{
    RecvGameState();
    sGame->clearRecvCmds = TRUE;
    for (u8 i = 1; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        if (RecvPacket_ReadyToEnd(i))
        {
            sGame->readyToEnd[i] = TRUE;
            sGame->clearRecvCmds = FALSE;
        }
    }
    FlushRecvCmds();
}

void RecvLinkData_Leader(void)
{
    switch (sGame->funcId)
    {
    case FUNC_WAIT_START:
        if (AllPlayersReadyToStart())
        {
            memset(sGame->readyToStart, 0, sizeof(sGame->readyToStart));
            sGame->startGame = TRUE;
        }
        break;
    case FUNC_PLAY_GAME:
        RecvLinkData_Gameplay();
        break;
    case FUNC_WAIT_END_GAME:
        RecvLinkData_ReadyToEnd();
        break;
    }
}

void SendLinkData_Leader(void)
{
    if (sGame->funcId != FUNC_PLAY_GAME && sGame->funcId != FUNC_WAIT_END_GAME)
        return;
    TrirunnerGame_PlayerCommData comm[MAX_BERRY_PICK_PLAYERS];
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        comm[i] = sGame->players[i].comm;
    SendPacket_GameState(&sGame->player, comm, sGame->numGraySquares, sGame->berriesFalling, sGame->allReadyToEnd);
}

void RecvLinkData_Member(void)
{
    if (sGame->funcId == FUNC_PLAY_GAME || sGame->funcId == FUNC_WAIT_END_GAME)
        RecvGameState();
}

void SendLinkData_Member(void)
{
    switch (sGame->funcId)
    {
    case FUNC_WAIT_START:
        SendPacket_ReadyToStart(TRUE);
        sGame->startGame = TRUE;
        break;
    case FUNC_PLAY_GAME:
        if (sGame->player.comm.pickState != PICK_NONE)
            SendPacket_PickState(sGame->player.comm.pickState);
        break;
    case FUNC_WAIT_END_GAME:
        if (!sGame->berriesFalling && !sGame->allReadyToEnd)
            SendPacket_ReadyToEnd(TRUE);
        break;
    }
}
