// The other players in the union room: one character per group position,
// walking in and out, or a group of up to five figures while that player is
// in an activity with others; the refresh from the room's player list, the
// interaction test and the facing rules.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

struct WlxPlayerList;
struct WlxPlayer;
struct WlxGameData;
struct WirelessLink_URoom;

#define UR_GROUP_FIGURES 5
#define UR_GROUP_POSITIONS 8

struct UnionRoomObject
{
    u8 state;       // 0 hidden, 1 shown, 2 walking in, 3 walking out
    u8 gfxId;       // graphics id of the single character
    s8 animState;   // step of the walk-in or walk-out
    u8 schedAnim;   // this frame's request: 0 none, 1 show, 2 hide
};

#define UR_OBJ_HIDDEN 0
#define UR_OBJ_SHOWN 1
#define UR_OBJ_WALKING_IN 2
#define UR_OBJ_WALKING_OUT 3
#define UR_OBJ_SCHED_NONE 0
#define UR_OBJ_SCHED_SHOW 1
#define UR_OBJ_SCHED_HIDE 2

// Frames between two refreshes of every figure.
#define UR_REFRESH_FRAMES 300
// The hide flag and graphics variable of position g's character.
#define UR_FLAG_HIDE_BASE 99
#define UR_VAR_GFX_BASE 0x4010
// Virtual object ids of the figures: 200 + 5 g + m.
#define UR_VIRTUAL_OBJ_BASE 200
// The graphics id the figures are made with.
#define UR_FIGURE_GFX 25
// Collision bits a shown figure sets on its tile.
#define UR_FIGURE_COLLISION 0x0C00
#define UR_MOVEMENT_WALK_OUT 0xA4
#define UR_MOVEMENT_WALK_IN 0xA5
#define UR_MAP_BORDER 7

struct UnionRoomCoords
{
    s16 x, y;
};
struct UnionRoomOffset
{
    s8 dx, dy;
};

// Game data: the positions (map coordinates without the border), the
// figures' offsets, the graphics ids by gender and trainer id, and the local
// ids of the single characters.
PC_ASSET_EXTERN(UnionRoomCoords, sUnionRoomPlayerCoords, UR_GROUP_POSITIONS);
PC_ASSET_EXTERN(UnionRoomOffset, sUnionRoomGroupOffsets, UR_GROUP_FIGURES);
PC_ASSET_EXTERN(u8, sUnionRoomObjGfxIds, 2 * 10);
PC_ASSET_EXTERN(u8, sUnionRoomLocalIds, UR_GROUP_POSITIONS);

extern const u8 sOppositeFacingDirection[5];
extern const u8 sMemberFacingDirections[UR_GROUP_FIGURES];
extern UnionRoomObject *sUnionObjWork;
extern u32 sUnionObjRefreshTimer;

u8 GetUnionRoomPlayerGraphicsId(u32 gender, u32 id);
void InitUnionRoomPlayerObjects(UnionRoomObject *objects);
void CreateTask_AnimateUnionRoomPlayers(void);
void DestroyTask_AnimateUnionRoomPlayers(void);
void Task_AnimateUnionRoomPlayers(u8 taskId);
void CreateUnionRoomPlayerSprites(u8 *spriteIds, s32 group);
void DestroyUnionRoomPlayerSprites(u8 *spriteIds);
void MakeGroupAssemblyAreasPassable(void);
void DestroyUnionRoomPlayerObjects(void);
void ScheduleUnionRoomPlayerRefresh(WirelessLink_URoom *uroom);
void HandleUnionRoomPlayerRefresh(WirelessLink_URoom *uroom);
void UpdateUnionRoomPlayerSprites(WirelessLink_URoom *uroom);
bool32 TryInteractWithUnionRoomMember(WlxPlayerList *list, s16 *member, s16 *group, u8 *spriteIds);
void UpdateUnionRoomMemberFacing(u32 member, u32 group, WlxPlayerList *list);
void SetUnionRoomObjectFacingDirection(s32 member, s32 group, u8 direction);
u8 GetNewFacingDirectionForUnionRoomPlayer(u32 member, u32 group, const WlxGameData *gameData);

void GetUnionRoomPlayerCoords(u32 group, u32 member, s32 *x, s32 *y);
bool32 IsUnionRoomPlayerAt(u32 group, u32 member, s32 x, s32 y);
bool32 IsUnionRoomPlayerHidden(u32 group);
void HideUnionRoomPlayer(u32 group);
void ShowUnionRoomPlayer(u32 group);
bool32 SetUnionRoomPlayerGfx(u32 group, u32 gfxId);
void CreateUnionRoomPlayerObjectEvent(u32 group);
void RemoveUnionRoomPlayerObjectEvent(u32 group);
bool32 IsUnionRoomPlayerInvisible(u32 group, u32 member);
bool32 IsPlayerStandingStill(void);
bool32 SpawnGroupLeader(u32 group, u32 gender, u32 trainerId);
bool32 DespawnGroupLeader(u32 group);
void SpawnGroupLeaderAndMembers(u32 group, WlxPlayer *player);
void SpawnGroupMember(u32 group, u32 member, u8 gfxId, const WlxGameData *gameData);
void DespawnGroupMember(u32 group, u32 member);
void AssembleGroup(u32 group, const WlxGameData *gameData);
void DespawnGroupLeaderAndMembers(u32 group);
