// The berry-picking minigame's wireless packets: ready to start, the pick,
// ready to end and the leader's game state, and their per-frame traffic.
#pragma once
#include "multiplayer/trirunner_berry_picking.h"

#define PACKET_READY_START 1
#define PACKET_GAME_STATE 2
#define PACKET_PICK_STATE 3
#define PACKET_READY_END 4

#define BERRY_PICK_PACKET_SIZE 12
#define BERRY_PICK_MAX_FALL_DIST 10
#define BERRY_PICK_PACKET_COLUMNS 10

// The game-state packet's twelve bytes for a board and its flags.
void PackGameStatePacket(u8 *packet, const TrirunnerGame_Player *player, const TrirunnerGame_PlayerCommData *comm,
                         u8 numGraySquares, bool32 berriesFalling, bool32 allReadyToEnd);

void SendPacket_ReadyToStart(bool8 ready);
void SendPacket_PickState(u8 pickState);
void SendPacket_ReadyToEnd(bool32 ready);
void SendPacket_GameState(const TrirunnerGame_Player *player, const TrirunnerGame_PlayerCommData *comm,
                          u8 numGraySquares, bool32 berriesFalling, bool32 allReadyToEnd);

bool8 RecvPacket_ReadyToStart(u8 playerId);
bool8 RecvPacket_PickState(u8 playerId, u8 *pickState);
bool32 RecvPacket_ReadyToEnd(u8 playerId);
bool8 RecvPacket_GameState(u8 playerId, TrirunnerGame_Player *player, TrirunnerGame_PlayerCommData *comm0,
                           TrirunnerGame_PlayerCommData *comm1, TrirunnerGame_PlayerCommData *comm2,
                           TrirunnerGame_PlayerCommData *comm3, TrirunnerGame_PlayerCommData *comm4,
                           u8 *numGraySquares, bool32 *berriesFalling, bool32 *allReadyToEnd);

// The per-frame traffic of the game tasks.
bool32 AllPlayersReadyToStart(void);
void RecvLinkData_Leader(void);
void SendLinkData_Leader(void);
void RecvLinkData_Member(void);
void SendLinkData_Member(void);
