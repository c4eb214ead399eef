// The other players in the union room: their characters walking in and out,
// the group figures of players in an activity, the periodic refresh from the
// room's player list, the interaction test and the facing rules.
#include "multiplayer/union_room_player_avatar.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "multiplayer/union_room.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/save_blocks.h"

// Keeps two pictures of each union room position: an object event for a player standing alone, and
// virtual object figures for the leader and members of an activity. The refresh reads the room's
// player list, posts show or hide requests in sUnionObjWork and updates the figures at once. The
// animation task then picks the requests up and moves each entry through hidden, walking in, shown
// and walking out. Both pictures share a group number and coordinates, so one is taken away when
// the other is put up. InitUnionRoomPlayerObjects has to supply the work array before requests are
// posted.
PC_ASSET_DATA(UnionRoomCoords, sUnionRoomPlayerCoords, UR_GROUP_POSITIONS);
PC_ASSET_DATA(UnionRoomOffset, sUnionRoomGroupOffsets, UR_GROUP_FIGURES);
PC_ASSET_DATA(u8, sUnionRoomObjGfxIds, 2 * 10);
PC_ASSET_DATA(u8, sUnionRoomLocalIds, UR_GROUP_POSITIONS);

// Directions none, south, north, west, east turned around.
const u8 sOppositeFacingDirection[5] = {DIR_NONE, DIR_NORTH, DIR_SOUTH, DIR_EAST, DIR_WEST};
// Members 1-4 face west, south, east and north; entry 0 is the leader's.
const u8 sMemberFacingDirections[UR_GROUP_FIGURES] = {DIR_SOUTH, DIR_WEST, DIR_SOUTH, DIR_EAST, DIR_NORTH};

// Borrowed from the caller of InitUnionRoomPlayerObjects and indexed by group. It is null after
// DestroyUnionRoomPlayerObjects, which is why the task and the refresh test it.
UnionRoomObject *sUnionObjWork;
u32 sUnionObjRefreshTimer;

// Only the first byte is used, passed as a single held movement by
// SetUnionRoomPlayerEnterExitMovement.
static const u8 sMovement_WalkOut[] = {UR_MOVEMENT_WALK_OUT, 0xFE};
static const u8 sMovement_WalkIn[] = {UR_MOVEMENT_WALK_IN, 0xFE};

// --- Small accessors ---

static u8 LocalId(u32 group)
{
    return sUnionRoomLocalIds[group % UR_GROUP_POSITIONS];
}

// Numbers the figures in consecutive blocks, one block per group. With five figures to a group,
// group 2 member 3 gets the base plus 13. The member must stay below UR_GROUP_FIGURES, or the id
// belongs to the next group.
static u8 VirtualObjId(u32 group, u32 member)
{
    return (u8)(UR_VIRTUAL_OBJ_BASE + UR_GROUP_FIGURES * group + member);
}

u8 GetUnionRoomPlayerGraphicsId(u32 gender, u32 id)
{
    // Each gender has a row of ten entries, of which the mask reaches the first eight. Gender 1
    // with id 0x1235 gives 10 + 5 = entry 15, so a whole trainer id can be passed in.
    return sUnionRoomObjGfxIds[(gender & 1) * 10 + (id & 7)];
}

// Returns map grid coordinates, with the border included, as the player position and metatile
// calls in this code use them. CreateUnionRoomPlayerSprites works from the same tables but leaves
// the border out.
void GetUnionRoomPlayerCoords(u32 group, u32 member, s32 *x, s32 *y)
{
    const UnionRoomCoords &c = sUnionRoomPlayerCoords[group % UR_GROUP_POSITIONS];
    const UnionRoomOffset &o = sUnionRoomGroupOffsets[member % UR_GROUP_FIGURES];
    *x = c.x + o.dx + UR_MAP_BORDER;
    *y = c.y + o.dy + UR_MAP_BORDER;
}

bool32 IsUnionRoomPlayerAt(u32 group, u32 member, s32 x, s32 y)
{
    s32 px, py;
    GetUnionRoomPlayerCoords(group, member, &px, &py);
    return px == x && py == y;
}

// The hide flag also tells DestroyUnionRoomPlayerObjects which groups to remove. The group is
// added to the base without wrapping, so it must be below UR_GROUP_POSITIONS.
bool32 IsUnionRoomPlayerHidden(u32 group)
{
    return FlagGet((u16)(UR_FLAG_HIDE_BASE + group));
}

void HideUnionRoomPlayer(u32 group)
{
    FlagSet((u16)(UR_FLAG_HIDE_BASE + group));
}

void ShowUnionRoomPlayer(u32 group)
{
    FlagClear((u16)(UR_FLAG_HIDE_BASE + group));
}

bool32 SetUnionRoomPlayerGfx(u32 group, u32 gfxId)
{
    u16 *var = GetVarPointer((u16)(UR_VAR_GFX_BASE + group));
    if (var == nullptr)
        return FALSE;
    *var = (u16)gfxId;
    return TRUE;
}

void CreateUnionRoomPlayerObjectEvent(u32 group)
{
    TrySpawnObjectEvent(LocalId(group), (u8)gSaveBlock1Ptr->location.mapNum, (u8)gSaveBlock1Ptr->location.mapGroup);
}

void RemoveUnionRoomPlayerObjectEvent(u32 group)
{
    RemoveObjectEventByLocalIdAndMap(LocalId(group), (u8)gSaveBlock1Ptr->location.mapNum,
                                     (u8)gSaveBlock1Ptr->location.mapGroup);
}

bool32 IsUnionRoomPlayerInvisible(u32 group, u32 member)
{
    return IsVirtualObjectInvisible(VirtualObjId(group, member));
}

// A player halfway between two tiles fails this test, which holds back both new walk-ins and
// interaction.
bool32 IsPlayerStandingStill(void)
{
    return gPlayerAvatar.tileTransitionState == T_NOT_MOVING || gPlayerAvatar.tileTransitionState == T_TILE_CENTER;
}

static ObjectEvent *GroupObjectEvent(u32 group)
{
    u8 id;
    // The lookup returns true when it fails, so a true result means there is no object and id must
    // not be used.
    if (TryGetObjectEventIdByLocalIdAndMap(LocalId(group), (u8)gSaveBlock1Ptr->location.mapNum,
                                           (u8)gSaveBlock1Ptr->location.mapGroup, &id))
        return nullptr;
    return &gObjectEvents[id];
}

// Whether the player stands on, or walks onto, the tile.
static bool32 IsPlayerOnTile(s32 x, s32 y)
{
    // The destination is tested first, so a tile the player is still walking towards already
    // counts as taken.
    s16 dx, dy;
    PlayerGetDestCoords(&dx, &dy);
    if (dx == x && dy == y)
        return TRUE;
    const ObjectEvent *player = PlayerAvatarObject();
    return player != nullptr && player->currentCoords.x == x && player->currentCoords.y == y;
}

// --- The animation task ---

static bool32 SetUnionRoomPlayerEnterExitMovement(u32 group, const u8 *movement)
{
    ObjectEvent *object = GroupObjectEvent(group);
    // A movement that is still running is not replaced. The caller sees FALSE and tries again on a
    // later run.
    if (object == nullptr || ObjectEventIsMovementOverridden(object))
        return FALSE;
    // The setter reports failure as true, hence the negation: TRUE here means the movement was
    // accepted.
    return !ObjectEventSetHeldMovement(object, movement[0]);
}

// Ends the held movement once it has finished. A missing object counts as released, so the
// animation can complete instead of waiting for it.
static bool32 TryReleaseUnionRoomPlayerObjectEvent(u32 group)
{
    ObjectEvent *object = GroupObjectEvent(group);
    if (object == nullptr)
        return TRUE;
    if (!ObjectEventClearHeldMovementIfFinished(object))
        return FALSE;
    // While the field controls are locked, for instance by a running script, the object is left
    // frozen like the rest of the field. Otherwise it is free to move again.
    if (ArePlayerFieldControlsLocked())
        FreezeObjectEvent(object);
    else
        UnfreezeObjectEvent(object);
    return TRUE;
}

// Advances a walk-in by at most one wait per call and returns TRUE on the call that finishes it.
// Step 0 places the character, step 1 starts the movement and step 2 waits for its end.
static bool32 AnimateUnionRoomPlayerSpawn(s8 *animState, u32 group, UnionRoomObject *object)
{
    switch (*animState)
    {
    case 0:
    {
        // Both waits leave animState at 0, so a character is not placed under the player or while
        // the player is between tiles.
        if (!IsPlayerStandingStill())
            return FALSE;
        s32 x, y;
        GetUnionRoomPlayerCoords(group, 0, &x, &y);
        if (IsPlayerOnTile(x, y))
            return FALSE;
        // The graphics variable is written before the object is created, so the new character's
        // look is already in place.
        SetUnionRoomPlayerGfx(group, object->gfxId);
        CreateUnionRoomPlayerObjectEvent(group);
        ShowUnionRoomPlayer(group);
        (*animState)++;
    }
        // The movement is tried in the same call. If it is refused, animState stays at 1 and the
        // next call repeats just the movement, not the creation.
        [[fallthrough]];
    case 1:
        if (!SetUnionRoomPlayerEnterExitMovement(group, sMovement_WalkIn))
            return FALSE;
        (*animState)++;
        break;
    case 2:
        if (!TryReleaseUnionRoomPlayerObjectEvent(group))
            return FALSE;
        *animState = 0;
        return TRUE;
    }
    return FALSE;
}

static bool32 AnimateUnionRoomPlayerDespawn(s8 *animState, u32 group)
{
    switch (*animState)
    {
    case 0:
        if (!SetUnionRoomPlayerEnterExitMovement(group, sMovement_WalkOut))
            return FALSE;
        // The flag is set as soon as the walk-out begins, though the object itself stays until its
        // movement has finished.
        HideUnionRoomPlayer(group);
        (*animState)++;
        break;
    case 1:
        if (!TryReleaseUnionRoomPlayerObjectEvent(group))
            return FALSE;
        RemoveUnionRoomPlayerObjectEvent(group);
        HideUnionRoomPlayer(group);
        *animState = 0;
        return TRUE;
    }
    return FALSE;
}

// Runs one step of a group's state machine. A new request changes the state first, so the first
// step of the walk-in or walk-out happens in the same call.
static void AnimateUnionRoomObject(u32 group, UnionRoomObject *object)
{
    if (object->state == UR_OBJ_HIDDEN && object->schedAnim == UR_OBJ_SCHED_SHOW)
    {
        object->state = UR_OBJ_WALKING_IN;
        object->animState = 0;
    }
    else if (object->state == UR_OBJ_SHOWN && object->schedAnim == UR_OBJ_SCHED_HIDE)
    {
        object->state = UR_OBJ_WALKING_OUT;
        object->animState = 0;
    }
    if (object->state == UR_OBJ_WALKING_IN)
    {
        // A hide request ends the walk-in at once, whether the player joined
        // a group (its leader figure now stands there) or left the room: the
        // request is dropped below, so waiting would keep a gone player's
        // character until the next refresh.
        if (object->schedAnim == UR_OBJ_SCHED_HIDE)
        {
            object->state = UR_OBJ_HIDDEN;
            object->animState = 0;
            RemoveUnionRoomPlayerObjectEvent(group);
            HideUnionRoomPlayer(group);
        }
        else if (AnimateUnionRoomPlayerSpawn(&object->animState, group, object))
        {
            object->state = UR_OBJ_SHOWN;
        }
    }
    else if (object->state == UR_OBJ_WALKING_OUT)
    {
        if (AnimateUnionRoomPlayerDespawn(&object->animState, group))
            object->state = UR_OBJ_HIDDEN;
    }
    // A request lasts for one run. A show request that arrives during a walk-out is dropped here,
    // and the next refresh posts it again if the player is still present.
    object->schedAnim = UR_OBJ_SCHED_NONE;
}

void Task_AnimateUnionRoomPlayers(u8 taskId)
{
    (void)taskId;
    if (sUnionObjWork == nullptr)
        return;
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
        AnimateUnionRoomObject(g, &sUnionObjWork[g]);
}

void CreateTask_AnimateUnionRoomPlayers(void)
{
    // The test keeps a second copy from running, which would advance each animation twice per
    // frame.
    if (!FuncIsActiveTask(Task_AnimateUnionRoomPlayers))
        CreateTask(Task_AnimateUnionRoomPlayers, 5);
}

void DestroyTask_AnimateUnionRoomPlayers(void)
{
    u8 taskId = FindTaskIdByFunc(Task_AnimateUnionRoomPlayers);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
}

// Keeps the pointer without copying, so the array needs UR_GROUP_POSITIONS entries and must stay
// alive until DestroyUnionRoomPlayerObjects. Earlier contents are cleared.
void InitUnionRoomPlayerObjects(UnionRoomObject *objects)
{
    sUnionObjRefreshTimer = 0;
    sUnionObjWork = objects;
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
        objects[g] = UnionRoomObject{};
    CreateTask_AnimateUnionRoomPlayers();
}

void DestroyUnionRoomPlayerObjects(void)
{
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
        if (!IsUnionRoomPlayerHidden(g))
        {
            RemoveUnionRoomPlayerObjectEvent(g);
            HideUnionRoomPlayer(g);
        }
    sUnionObjWork = nullptr;
    DestroyTask_AnimateUnionRoomPlayers();
}

// --- Group figures ---

void CreateUnionRoomPlayerSprites(u8 *spriteIds, s32 group)
{
    // Creates the figures invisible; SpawnGroupMember reveals them later. Their sprite ids are
    // stored in group order, so group 2 member 3 lands in entry 13 and the array needs room for
    // each figure of each group.
    for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
    {
        const UnionRoomCoords &c = sUnionRoomPlayerCoords[(u32)group % UR_GROUP_POSITIONS];
        const UnionRoomOffset &o = sUnionRoomGroupOffsets[m];
        u8 id = VirtualObjId((u32)group, m);
        spriteIds[group * UR_GROUP_FIGURES + m] =
            CreateVirtualObject(UR_FIGURE_GFX, id, (s16)(c.x + o.dx), (s16)(c.y + o.dy), 3, DIR_SOUTH);
        SetVirtualObjectInvisibility(id, TRUE);
    }
}

void DestroyUnionRoomPlayerSprites(u8 *spriteIds)
{
    for (u32 i = 0; i < UR_GROUP_POSITIONS * UR_GROUP_FIGURES; i++)
        if (spriteIds[i] < MAX_SPRITES)
            DestroySprite(&gSprites[spriteIds[i]]);
}

// Clears the collision of each figure's tile. SpawnGroupMember blocks a tile again when a figure
// appears on it.
void MakeGroupAssemblyAreasPassable(void)
{
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
        for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
        {
            s32 x, y;
            GetUnionRoomPlayerCoords(g, m, &x, &y);
            MapGridSetMetatileImpassabilityAt(x, y, FALSE);
        }
}

static bool32 IsTileInsideMap(s32 x, s32 y)
{
    return x >= 0 && y >= 0 && x < VMap.Xsize && y < VMap.Ysize;
}

// Members take a fixed direction from the table. The leader faces south in a chat and east in
// other activities.
u8 GetNewFacingDirectionForUnionRoomPlayer(u32 member, u32 group, const WlxGameData *gameData)
{
    (void)group;
    if (member != 0)
        return sMemberFacingDirections[member % UR_GROUP_FIGURES];
    return WlxActivity(gameData) == (IN_UNION_ROOM | ACTIVITY_CHAT) ? DIR_SOUTH : DIR_EAST;
}

void SetUnionRoomObjectFacingDirection(s32 member, s32 group, u8 direction)
{
    TurnVirtualObject(VirtualObjId((u32)group, (u32)member), direction);
}

// Works out the usual direction from the current list entry, which undoes the turn towards the
// player made by TryInteractWithUnionRoomMember.
void UpdateUnionRoomMemberFacing(u32 member, u32 group, WlxPlayerList *list)
{
    SetUnionRoomObjectFacingDirection((s32)member, (s32)group,
                                      GetNewFacingDirectionForUnionRoomPlayer(member, group,
                                                                              &list->players[group % UR_GROUP_POSITIONS].wlx.data));
}

void SpawnGroupMember(u32 group, u32 member, u8 gfxId, const WlxGameData *gameData)
{
    u8 id = VirtualObjId(group, member);
    // Animation 1 starts only for a figure that was invisible. Refreshing a visible one updates
    // its graphics and direction without replaying its appearance.
    if (IsVirtualObjectInvisible(id))
    {
        SetVirtualObjectInvisibility(id, FALSE);
        SetVirtualObjectSpriteAnim(id, 1);
    }
    SetVirtualObjectGraphics(id, gfxId);
    TurnVirtualObject(id, GetNewFacingDirectionForUnionRoomPlayer(member, group, gameData));
    s32 x, y;
    GetUnionRoomPlayerCoords(group, member, &x, &y);
    if (IsTileInsideMap(x, y))
        MapGridSetMetatileImpassabilityAt(x, y, TRUE);
}

// Starts animation 2 and opens the tile at once, without waiting for the animation to end.
void DespawnGroupMember(u32 group, u32 member)
{
    SetVirtualObjectSpriteAnim(VirtualObjId(group, member), 2);
    s32 x, y;
    GetUnionRoomPlayerCoords(group, member, &x, &y);
    MapGridSetMetatileImpassabilityAt(x, y, FALSE);
}

void AssembleGroup(u32 group, const WlxGameData *gameData)
{
    s32 x, y;
    GetUnionRoomPlayerCoords(group, 0, &x, &y);
    // A figure is not put on the player's tile, since that would block the tile beneath them. A
    // later refresh tries again.
    if (!IsPlayerOnTile(x, y))
        SpawnGroupMember(group, 0, GetUnionRoomPlayerGraphicsId(WlxPlayerGender(gameData), WlxTrainerId16(gameData)),
                         gameData);
    for (u32 m = 1; m < UR_GROUP_FIGURES; m++)
    {
        // Members 1 to 4 read partner slots 0 to 3, and a zero byte means an empty slot. Otherwise
        // bit 3 is the gender and the low three bits the id: 0x8D gives gender 1 and id 5,
        // graphics entry 15. A byte of 0x80 still counts as a partner, with both parts zero.
        u8 info = gameData->partnerInfo[m - 1];
        if (info == 0)
        {
            DespawnGroupMember(group, m);
            continue;
        }
        GetUnionRoomPlayerCoords(group, m, &x, &y);
        if (!IsPlayerOnTile(x, y))
            SpawnGroupMember(group, m, GetUnionRoomPlayerGraphicsId((info >> 3) & 1, info & 7), gameData);
    }
}

// Only posts the request; the task does the work. The result is TRUE if the entry is hidden and
// can start walking in. sUnionObjWork must not be null.
bool32 SpawnGroupLeader(u32 group, u32 gender, u32 trainerId)
{
    UnionRoomObject *object = &sUnionObjWork[group % UR_GROUP_POSITIONS];
    object->schedAnim = UR_OBJ_SCHED_SHOW;
    object->gfxId = GetUnionRoomPlayerGraphicsId(gender, trainerId);
    return object->state == UR_OBJ_HIDDEN;
}

// Returns TRUE only for a fully shown character. One that is still walking in is also removed by
// the request, but the result is FALSE.
bool32 DespawnGroupLeader(u32 group)
{
    UnionRoomObject *object = &sUnionObjWork[group % UR_GROUP_POSITIONS];
    object->schedAnim = UR_OBJ_SCHED_HIDE;
    return object->state == UR_OBJ_SHOWN;
}

void DespawnGroupLeaderAndMembers(u32 group)
{
    // The figures are cleared even when there is no work array to take the leader's request.
    if (sUnionObjWork != nullptr)
        DespawnGroupLeader(group);
    for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
        DespawnGroupMember(group, m);
}

// Chooses between the two pictures by activity. A player who is free or talking gets a walking
// character and no figures; the listed activities swap that character for an assembled group. Any
// other activity leaves the position as it is.
void SpawnGroupLeaderAndMembers(u32 group, WlxPlayer *player)
{
    const WlxGameData *data = &player->wlx.data;
    switch (WlxActivity(data))
    {
    case IN_UNION_ROOM:
    case ACTIVITY_PLYRTALK:
        SpawnGroupLeader(group, WlxPlayerGender(data), WlxTrainerId16(data));
        for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
            DespawnGroupMember(group, m);
        break;
    case IN_UNION_ROOM | ACTIVITY_BATTLE_SINGLE:
    case IN_UNION_ROOM | ACTIVITY_TRADE:
    case IN_UNION_ROOM | ACTIVITY_CHAT:
    case IN_UNION_ROOM | ACTIVITY_CARD:
    case ACTIVITY_ACCEPT:
    case ACTIVITY_DECLINE:
    case ACTIVITY_NPCTALK:
        DespawnGroupLeader(group);
        AssembleGroup(group, data);
        break;
    }
}

// --- Refresh ---

void UpdateUnionRoomPlayerSprites(WirelessLink_URoom *uroom)
{
    // Reset before the early return too, so a refresh without a list waits a full interval before
    // the next try.
    sUnionObjRefreshTimer = 0;
    if (uroom->playerList == nullptr || sUnionObjWork == nullptr)
        return;
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
    {
        WlxPlayer *player = &uroom->playerList->players[g];
        if (WlxPlayerScheduledAnim(player) == WLX_PLAYER_PRESENT)
            SpawnGroupLeaderAndMembers(g, player);
        else if (WlxPlayerScheduledAnim(player) == WLX_PLAYER_LEAVING)
            DespawnGroupLeaderAndMembers(g);
    }
}

void ScheduleUnionRoomPlayerRefresh(WirelessLink_URoom *uroom)
{
    (void)uroom;
    // Filling the timer makes the next HandleUnionRoomPlayerRefresh go past the limit and refresh
    // at once.
    sUnionObjRefreshTimer = UR_REFRESH_FRAMES;
}

void HandleUnionRoomPlayerRefresh(WirelessLink_URoom *uroom)
{
    if (++sUnionObjRefreshTimer > UR_REFRESH_FRAMES)
        UpdateUnionRoomPlayerSprites(uroom);
}

// --- Interaction ---

bool32 TryInteractWithUnionRoomMember(WlxPlayerList *list, s16 *member, s16 *group, u8 *spriteIds)
{
    (void)spriteIds;
    if (!IsPlayerStandingStill())
        return FALSE;
    s16 x, y;
    GetXYCoordsOneStepInFrontOfPlayer(&x, &y);
    for (u32 g = 0; g < UR_GROUP_POSITIONS; g++)
        for (u32 m = 0; m < UR_GROUP_FIGURES; m++)
        {
            u8 id = VirtualObjId(g, m);
            if (!IsUnionRoomPlayerAt(g, m, x, y) || IsVirtualObjectInvisible(id) || IsVirtualObjectAnimating(id) ||
                WlxPlayerScheduledAnim(&list->players[g]) != WLX_PLAYER_PRESENT)
                continue;
            u8 facing = GetPlayerFacingDirection();
            // A figure turns to the opposite of the player's direction, so a player facing north
            // is met by one facing south. A direction outside the table falls back to entry 0.
            SetUnionRoomObjectFacingDirection((s32)m, (s32)g, sOppositeFacingDirection[facing < 5 ? facing : 0]);
            *member = (s16)m;
            *group = (s16)g;
            return TRUE;
        }
    return FALSE;
}
