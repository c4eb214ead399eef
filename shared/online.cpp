// Online play in the overworld: the per-frame presence update (the position
// report, the other players' avatars and name tags, the idle end of a link
// session, incoming requests), the upper-floor guide and its walks, the
// offline return position, the world state's hooks on wild encounters and
// shiny reports, the travel auto-join and the command-line test hooks, the
// online specials that are not about requests, and the presence scripts.
#include "online.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "constants/characters.h"
#include "constants/field.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "link/link.h"
#include "online_screen.h"
#include "online_script.h"
#include "market.h"
#include "tradepost.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "pc_chat.h"
#include "pc_clock.h"
#include "pc_net.h"
#include "pc_options.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "script/script_asm.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "travel.h"

#define AVATAR_COUNT 10
// Avatar slot i owns local id 224 + i, so the ten avatars use 224 to 233 and the guide's 223 lies
// just below them. Online_GetAvatarScript relies on these ranges not overlapping.
#define AVATAR_FIRST_LOCAL_ID 224
#define GUIDE_LOCAL_ID 223
#define GUIDE_GFX 55
#define GUIDE_MOVEMENT_TYPE 8
#define GUIDE_SETTLE_FRAMES 30
#define GUIDE_POST_X 11   // grid cell of the guide's post
#define GUIDE_POST_Y 12
// Size in bytes of each movement buffer. GuideSteps stops adding steps at 46, which leaves one
// byte for the face action and one for the 0xFE end.
#define GUIDE_MOVES_SIZE 48
#define GFX_ONLINE_MALE 152
#define GFX_SISTER_MALE 154
#define FLAG_GUIDE_MET 0x4A7
#define FLAG_ONLINE_JOINED_ONCE 0x4A8
// The timer is raised before it is compared with this value, so an unchanged position is reported
// again on the 60th frame.
#define POS_REPEAT_FRAMES 59
#define IDLE_SESSION_FRAMES 120
// The wait starts at 1 on the frame a request arrives, so a field that stays busy gets it answered
// with 0 on the 600th frame, counting the first.
#define INCOMING_WAIT_FRAMES 600
#define NAME_TAG_MAX 16
#define SE_PIN 21
#define MUS_OBTAIN 0x101
#define SPECIES_UNOWN 201
#define MAX_SPECIES 411
#define VAR_0x8004 0x8004
#define VAR_0x8006 0x8006
#define VAR_RESULT 0x800D

// The game's shared scripts the online scripts call.
PC_ASSET_DATA(u8, EventScript_AskSaveGame, ONLINE_SHARED_SCRIPT_SIZE);
PC_ASSET_DATA(u8, CableClub_EventScript_CheckPartyTradeRequirements, ONLINE_SHARED_SCRIPT_SIZE);

PC_SCRIPT_STORAGE(Online_EventScript_Attendant, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_Market, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_LostServer, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_JoinedMessage, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_Guide, ONLINE_EVENT_SCRIPT_SIZE);

// The player the request scripts act on. It is set just before such a script starts: by talking to
// an avatar, by an incoming request or by the command-line request hook.
u16 sTargetPlayerId;
u8 sTargetKind;

// --- Module state ---

struct PresencePos
{
    u8 group;
    u8 num;
    s16 x;
    s16 y;
    u8 facing;
    u8 flags;
};

// Each entry holds the player's index in the network list plus one, and 0 marks a free slot: list
// index 4 is stored as 5. This is an index and not the player's id; AvatarPlayer undoes the
// offset.
static s8 sAvatarSlot[AVATAR_COUNT];
// The map the current avatars were spawned on. RemoveAvatar needs it to name the object, since the
// player may already be on another map by then.
static u8 sAvatarMapGroup;
static u8 sAvatarMapNum;
static u16 sPosTimer;
// The last report that was sent, not the last one measured, so a change is judged against what the
// server was told.
static PresencePos sLastPos;
static u16 sIncomingFrom;
static u8 sIncomingKind;
// 0 means no request is waiting; otherwise it counts the frames of the wait, from 1.
static u16 sIncomingWait;
static u16 sIdleLinkFrames;
static u8 sGuideSettle;
// 0 waits for a server name from the travel code, 1 waits for the login, 2 waits for the join, and
// 3 is the end, after success and failure alike. Online_Shutdown puts it back to 0.
static u8 sTravelJoinStage;
static char sTravelJoinServer[32];
// Shared by the travel hook and the auto-join hook in DebugNetHooks: 0 is before the login, 1 is
// waiting for it, and 2, used by the auto-join, is waiting for the join.
static u8 sDebugStage;
// The auto-join's retries: after 1, 2, 4 ... up to 30 seconds, and each kind
// of failure said once.
static u64 sAutoJoinRetryAt;
static u8 sAutoJoinFailures;
// One bit for each AUTOJOIN_ kind. A connection does not clear it, so a kind of failure is printed
// once until Online_Shutdown.
static u8 sAutoJoinSaid;
static bool8 sAutoJoinRegistering;
// The movement scripts built for the guide and for the player: each a place
// of its own, so the movement reader never runs from one into the other.
PC_SCRIPT_STORAGE(sGuideMoves, GUIDE_MOVES_SIZE);
PC_SCRIPT_STORAGE(sGuidePlayerMoves, GUIDE_MOVES_SIZE);
// The grid column the guide stops at for desks 0, 1 and 2, indexed by gSpecialVar_0x8004. The stop
// itself is in row 4, and the player ends below it in row 5.
static const u8 sGuideDeskX[3] = {2, 6, 10};

// --- Small operations ---

static bool8 FieldIdle(void)
{
    return !ArePlayerFieldControlsLocked() && !ScriptContext_IsEnabled();
}

static bool8 InCableClubRoom(void)
{
    return gSaveBlock1Ptr->location.mapGroup == 0 && gSaveBlock1Ptr->location.mapNum <= 4;
}

static bool8 OnCritterCenter2F(void)
{
    return gMapHeader.mapLayoutId == 9 || gMapHeader.mapLayoutId == 316;
}

static u8 AvatarGfx(const PcNetPlayer *p)
{
    // Each edition group has two neighbouring graphics, so a nonzero gender adds one: 152 or 153
    // for the default pair, 154 or 155 for the sister editions.
    const u8 female = p->gender != 0;
    if (p->game == PC_NET_GAME_OSPREY || p->game == PC_NET_GAME_PLOVER || p->game == PC_NET_GAME_MERLIN)
        return (u8)(GFX_SISTER_MALE + female);
    // Editions 0 and 1, and any edition this game does not know.
    return (u8)(GFX_ONLINE_MALE + female);
}

const PcNetPlayer *Online_FindPlayer(u16 id)
{
    for (int i = 0; i < kPcNetMaxPlayers; i++)
    {
        const PcNetPlayer *p = PcNetGetPlayer(i);
        if (p != nullptr && p->id == id)
            return p;
    }
    return nullptr;
}

// Gives the player-list index shown in a slot, or -1 when the slot is free or out of range, so
// callers can pass a slot number unchecked.
int AvatarPlayer(int slot)
{
    if (slot < 0 || slot >= AVATAR_COUNT || sAvatarSlot[slot] == 0)
        return -1;
    return sAvatarSlot[slot] - 1;
}

// Can be null for a slot still in use: the player may have left the list since the avatar was
// spawned. UpdateAvatars takes that as the sign to remove the object.
static const PcNetPlayer *AvatarListedPlayer(int slot)
{
    const int index = AvatarPlayer(slot);
    return index < 0 ? nullptr : PcNetGetPlayer(index);
}

static void RemoveAvatar(int slot)
{
    RemoveObjectEventByLocalIdAndMap((u8)(AVATAR_FIRST_LOCAL_ID + slot), sAvatarMapNum, sAvatarMapGroup);
    sAvatarSlot[slot] = 0;
}

static void RemoveAllAvatars(void)
{
    for (int i = 0; i < AVATAR_COUNT; i++)
        if (sAvatarSlot[i] != 0)
            RemoveAvatar(i);
}

static ObjectEvent *ObjectByLocalId(u8 localId)
{
    u8 id;
    // The lookup returns true when it finds nothing, hence null on the true branch. It searches
    // the current map, unlike RemoveAvatar, which uses the avatars' own map.
    if (TryGetObjectEventIdByLocalIdAndMap(localId, (u8)gSaveBlock1Ptr->location.mapNum,
                                           (u8)gSaveBlock1Ptr->location.mapGroup, &id))
        return nullptr;
    return &gObjectEvents[id];
}

static ObjectEvent *GuideObject(void)
{
    return ObjectByLocalId(GUIDE_LOCAL_ID);
}

void BufferPlayerName(u8 *buffer, u16 playerId)
{
    const PcNetPlayer *p = Online_FindPlayer(playerId);
    // An unknown player gives an empty string, so a script that prints the buffer does not show an
    // earlier name.
    if (p == nullptr)
        buffer[0] = EOS;
    else
        CopyNameWithTag(buffer, p->name, p->tag);
}

// Whether a reported position lies on the current map's layout.
static bool8 OnCurrentLayout(s16 x, s16 y)
{
    const MapLayout *layout = PcMapLayoutAt(gMapHeader.mapLayout);
    return layout != nullptr && x >= 0 && y >= 0 && x < layout->width && y < layout->height;
}

static bool8 OnCurrentMap(const PcNetPlayer *p)
{
    return p->mapGroup == (u8)gSaveBlock1Ptr->location.mapGroup && p->mapNum == (u8)gSaveBlock1Ptr->location.mapNum;
}

// Appends one tag to the parallel arrays and raises the count. Nothing is written when the arrays
// are full or when the object or its sprite is inactive or hidden, so the entries below the count
// are complete.
static bool8 AddNameTag(int *count, s16 *xs, s16 *ys, u8 (*names)[8], u8 *self, const ObjectEvent *obj,
                        const u8 *name, u8 isSelf)
{
    if (*count >= NAME_TAG_MAX || !obj->active || obj->invisible || obj->spriteId >= MAX_SPRITES)
        return FALSE;
    const Sprite *sprite = &gSprites[obj->spriteId];
    if (sprite->invisible)
        return FALSE;
    // The hardware x is a 9-bit value that wraps, so values above 255 lie left of the screen: 508
    // becomes -4. Taking away the corner offset then moves from the sprite's left edge to its
    // centre.
    s16 x = (s16)sprite->oam.x;
    if (x > 255)
        x = (s16)(x - 512);
    const s16 y = (s16)sprite->oam.y;
    xs[*count] = (s16)(x - sprite->centerToCornerVecX);
    // The 8-bit y wraps as well: above 191 it is taken as y - 256, and 9 is added in both cases to
    // place the tag below the sprite's top. So 100 gives 109, and 250 gives 3.
    ys[*count] = y > 191 ? (s16)(y - 247) : (s16)(y + 9);
    int n = 0;
    // At most seven characters are copied and the rest of the eight bytes is filled with EOS, so a
    // name without an end mark in its first seven characters is still terminated.
    for (; n < 7 && name[n] != EOS; n++)
        names[*count][n] = name[n];
    for (; n < 8; n++)
        names[*count][n] = EOS;
    self[*count] = isSelf;
    (*count)++;
    return TRUE;
}

// --- Presence ---

static u8 PresenceFlags(void)
{
    // Bits 2 and 4 exclude each other: 2 is set while the field controls are locked, 4 while they
    // are free and the player is outside the cable club rooms. Bit 1 is independent of both;
    // StepAvatar reads it in another player's report as the fast walk.
    u8 flags = 0;
    if (gPlayerAvatar.flags & 0x80)
        flags |= 1;
    if (ArePlayerFieldControlsLocked())
        flags |= 2;
    else if ((gPlayerAvatar.flags & 1) && !InCableClubRoom())
        flags |= 4;
    return flags;
}

static void SendPresence(void)
{
    const ObjectEvent *player = &gObjectEvents[gPlayerAvatar.objectEventId];
    PresencePos now;
    now.group = (u8)gSaveBlock1Ptr->location.mapGroup;
    now.num = (u8)gSaveBlock1Ptr->location.mapNum;
    // Object coordinates include the map border, while reports use plain grid cells. StepAvatar
    // and the spawn in UpdateAvatars add MAP_OFFSET back.
    now.x = (s16)(player->currentCoords.x - MAP_OFFSET);
    now.y = (s16)(player->currentCoords.y - MAP_OFFSET);
    now.facing = player->facingDirection;
    now.flags = PresenceFlags();
    sPosTimer++;
    // Facing and flags count as changes too, so turning on the spot or opening a menu that locks
    // the controls is reported at once instead of at the next repeat.
    const bool changed = now.group != sLastPos.group || now.num != sLastPos.num || now.x != sLastPos.x ||
                         now.y != sLastPos.y || now.facing != sLastPos.facing || now.flags != sLastPos.flags;
    if (sPosTimer > POS_REPEAT_FRAMES || changed)
    {
        sLastPos = now;
        sPosTimer = 0;
        PcNetSendPos(now.group, now.num, now.x, now.y, now.facing, now.flags);
    }
}

// Brings an avatar one action closer to the reported position. It runs again each frame but waits
// for the step in progress, so a path of several tiles is walked tile by tile towards the newest
// report.
static void StepAvatar(ObjectEvent *obj, const PcNetPlayer *p)
{
    if (obj->heldMovementActive && !obj->heldMovementFinished)
        return;
    // A position off the layout is not followed; the avatar stays.
    if (!OnCurrentLayout(p->x, p->y))
        return;
    const s16 dx = (s16)(p->x + MAP_OFFSET - obj->currentCoords.x);
    const s16 dy = (s16)(p->y + MAP_OFFSET - obj->currentCoords.y);
    if (dx == 0 && dy == 0)
    {
        // The reported facing is checked against the direction range before it is turned into an
        // action, because it comes from the network. Facing is matched only once the avatar stands
        // on the reported tile.
        if (p->facing >= DIR_SOUTH && p->facing <= DIR_EAST && p->facing != obj->facingDirection)
        {
            ObjectEventClearHeldMovementIfFinished(obj);
            ObjectEventSetHeldMovement(obj, GetFaceDirectionMovementAction(p->facing));
        }
        return;
    }
    // Up to three tiles off on either axis is walked; further than that the avatar is placed on
    // the spot. With dx = 4 it jumps, with dx = 3 it takes three steps.
    if (dx > 3 || dx < -3 || dy > 3 || dy < -3)
    {
        ObjectEventClearHeldMovementIfFinished(obj);
        MoveObjectEventToMapCoords(obj, (s16)(p->x + MAP_OFFSET), (s16)(p->y + MAP_OFFSET));
        return;
    }
    u8 dir;
    // The horizontal difference is used up before the vertical one: dx = 2, dy = 1 gives east,
    // east, south. The step does not check the tile it enters.
    if (dx > 0)
        dir = DIR_EAST;
    else if (dx < 0)
        dir = DIR_WEST;
    else if (dy > 0)
        dir = DIR_SOUTH;
    else
        dir = DIR_NORTH;
    ObjectEventClearHeldMovementIfFinished(obj);
    ObjectEventSetHeldMovement(obj, (p->flags & 1) ? GetWalkFastMovementAction(dir) : GetWalkNormalMovementAction(dir));
}

// Works in two passes. The first drops or steps the avatars already shown, the second spawns those
// that are missing, so a slot freed in the first pass can be filled in the same frame.
static void UpdateAvatars(void)
{
    const u8 group = (u8)gSaveBlock1Ptr->location.mapGroup;
    const u8 num = (u8)gSaveBlock1Ptr->location.mapNum;
    if (group != sAvatarMapGroup || num != sAvatarMapNum)
    {
        // The objects went with the old map.
        memset(sAvatarSlot, 0, sizeof(sAvatarSlot));
        sAvatarMapGroup = group;
        sAvatarMapNum = num;
    }
    for (int i = 0; i < AVATAR_COUNT; i++)
    {
        if (sAvatarSlot[i] == 0)
            continue;
        const PcNetPlayer *p = AvatarListedPlayer(i);
        if (p == nullptr || !OnCurrentMap(p))
        {
            RemoveAvatar(i);
            continue;
        }
        ObjectEvent *obj = ObjectByLocalId((u8)(AVATAR_FIRST_LOCAL_ID + i));
        // The object is gone although the slot was in use, so the slot is simply freed; the second
        // pass can then spawn the player again.
        if (obj == nullptr)
            sAvatarSlot[i] = 0;
        else
            StepAvatar(obj, p);
    }
    for (int index = 0; index < kPcNetMaxPlayers; index++)
    {
        const PcNetPlayer *p = PcNetGetPlayer(index);
        if (p == nullptr || !OnCurrentMap(p) || !OnCurrentLayout(p->x, p->y))
            continue;
        int slot = -1;
        bool shown = false;
        // The search goes on after a free slot is found, because the player may already be shown
        // in a later one. Stopping early would spawn a second avatar for the same player.
        for (int i = 0; i < AVATAR_COUNT; i++)
        {
            if (sAvatarSlot[i] == index + 1)
                shown = true;
            else if (sAvatarSlot[i] == 0 && slot < 0)
                slot = i;
        }
        // When the ten slots are taken, further players on this map stay without an avatar until
        // one is freed.
        if (shown || slot < 0)
            continue;
        const u8 objectId = SpawnSpecialObjectEventParameterized(AvatarGfx(p), 0, (u8)(AVATAR_FIRST_LOCAL_ID + slot),
                                                                 (s16)(p->x + MAP_OFFSET), (s16)(p->y + MAP_OFFSET),
                                                                 PlayerGetElevation());
        // Object ids run from 0 to 15, so a larger value means the spawn failed. The slot then
        // stays free and the spawn is tried again next frame.
        if (objectId <= 15)
            sAvatarSlot[slot] = (s8)(index + 1);
    }
}

static void UpdateNameTags(void)
{
    if (gPaletteFade.active || !FieldIdle())
        return;
    int count = 0;
    s16 xs[NAME_TAG_MAX], ys[NAME_TAG_MAX];
    u8 names[NAME_TAG_MAX][8];
    u8 self[NAME_TAG_MAX];
    // The player's own tag goes in first. With ten avatars at most, eleven tags are the maximum,
    // which fits NAME_TAG_MAX.
    AddNameTag(&count, xs, ys, names, self, &gObjectEvents[gPlayerAvatar.objectEventId], PcNetMyName(), 1);
    for (int i = 0; i < AVATAR_COUNT; i++)
    {
        const PcNetPlayer *p = AvatarListedPlayer(i);
        const ObjectEvent *obj = p != nullptr ? ObjectByLocalId((u8)(AVATAR_FIRST_LOCAL_ID + i)) : nullptr;
        if (obj != nullptr)
            AddNameTag(&count, xs, ys, names, self, obj, p->name, 0);
    }
    PcChatSetNameTags(count, xs, ys, names, self);
}

// --- Guide ---

static Coords16 GuideSteps(u8 *buffer, int *pos, int n, u8 action, Coords16 at)
{
    // Room is kept for the face action and the end.
    for (int i = 0; i < n && *pos < GUIDE_MOVES_SIZE - 2; i++)
    {
        // Writes one action byte for each tile and tracks where it leads: 0x10 is down, 0x11 up,
        // 0x12 left and 0x13 right, as the coordinate changes below show.
        buffer[(*pos)++] = action;
        switch (action)
        {
        case 0x10: at.y++; break;
        case 0x11: at.y--; break;
        case 0x12: at.x--; break;
        case 0x13: at.x++; break;
        }
    }
    return at;
}

// Equal rows take the second branch with zero steps and write nothing, so GuidePath can pass legs
// of no length. Horizontal works the same way.
static void Vertical(u8 *buffer, int *pos, s16 from, s16 to)
{
    Coords16 at = {0, from};
    if (to > from)
        GuideSteps(buffer, pos, to - from, 0x10, at);
    else
        GuideSteps(buffer, pos, from - to, 0x11, at);
}

static void Horizontal(u8 *buffer, int *pos, s16 from, s16 to)
{
    Coords16 at = {from, 0};
    if (to > from)
        GuideSteps(buffer, pos, to - from, 0x13, at);
    else
        GuideSteps(buffer, pos, from - to, 0x12, at);
}

// Writes the path and returns its length without the end.
static int GuidePath(u8 *buffer, int pos, s16 x, s16 y, s16 turnY, s16 targetX, s16 targetY, u8 face)
{
    // The path has three legs: along the column to turnY, along that row to targetX, then along
    // the column to targetY. From (12, 6) to (2, 4) by row 5 that is one step up, ten left and one
    // up, then the face action; the returned length is 13.
    Vertical(buffer, &pos, y, turnY);
    Horizontal(buffer, &pos, x, targetX);
    Vertical(buffer, &pos, turnY, targetY);
    buffer[pos++] = face;
    buffer[pos] = 0xFE;
    return pos;
}

// The movement scripts are started from the static buffers, not from copies made here. The guide's
// script therefore waits for both walkers before it asks for the next walk, which rewrites the
// buffers.
static void StartGuideScripts(bool8 player)
{
    const u8 num = (u8)gSaveBlock1Ptr->location.mapNum, group = (u8)gSaveBlock1Ptr->location.mapGroup;
    ScriptMovement_StartObjectMovementScript(GUIDE_LOCAL_ID, num, group, sGuideMoves);
    if (player)
        ScriptMovement_StartObjectMovementScript(LOCALID_PLAYER, num, group, sGuidePlayerMoves);
}

// gSpecialVar_0x8004 picks the walk: 4 brings the guide to the player, 0 to 2 lead both to a desk,
// and other values send the guide off alone. The paths are computed from the current positions and
// do not test for obstacles. Without a guide object it does nothing.
u16 Online_GuideWalk(void)
{
    const ObjectEvent *guide = GuideObject();
    if (guide == nullptr)
        return 0;
    const ObjectEvent *player = &gObjectEvents[gPlayerAvatar.objectEventId];
    const s16 px = (s16)(player->currentCoords.x - MAP_OFFSET), py = (s16)(player->currentCoords.y - MAP_OFFSET);
    const s16 gx = (s16)(guide->currentCoords.x - MAP_OFFSET), gy = (s16)(guide->currentCoords.y - MAP_OFFSET);
    u8 *g = sGuideMoves;
    u8 *pl = sGuidePlayerMoves;
    // Filling both buffers with the end mark means that no action of an earlier, longer walk is
    // left behind the new one.
    memset(sGuideMoves, 0xFE, sizeof(sGuideMoves));
    memset(sGuidePlayerMoves, 0xFE, sizeof(sGuidePlayerMoves));
    switch (gSpecialVar_0x8004)
    {
    case 4:
    {
        // The guide stops beside the player: on the right up to column 11, on the left beyond it.
        // From (11, 12) to a player at (9, 7) the target is (10, 7): one step left, five up, then
        // face left.
        const s16 tx = px <= 11 ? (s16)(px + 1) : (s16)(px - 1);
        GuidePath(g, 0, gx, gy, gy, tx, py, tx > px ? 2 : 3);
        pl[0] = gx > px ? 3 : 2;
        pl[1] = 0xFE;
        StartGuideScripts(TRUE);
        return 0;
    }
    case 0:
    case 1:
    case 2:
    {
        const s16 tx = sGuideDeskX[gSpecialVar_0x8004];
        int len;
        // In row 4 the guide is at a desk, and the player it led there stands just below. Stepping
        // straight down would walk into the player, so the guide first goes one tile sideways in
        // the direction of the next desk.
        if (gy == 4)
        {
            const s16 side = gx >= tx ? -1 : 1;
            int pos = 0;
            s16 sx = gx, sy = 4;
            // If the player occupies that side tile instead, the tile below is free of the player
            // and the guide steps down first. sx and sy keep the position after this extra step,
            // from which GuidePath continues.
            if (py == 4 && px == gx + side)
            {
                g[pos++] = 0x10;
                sy = 5;
            }
            else
            {
                g[pos++] = side < 0 ? 0x12 : 0x13;
                sx = (s16)(gx + side);
            }
            len = GuidePath(g, pos, sx, sy, 5, tx, 4, 0);
        }
        else
        {
            len = GuidePath(g, 0, gx, gy, 5, tx, 4, 0);
        }
        int pos = 0;
        // A length of 1 is the face action alone: the guide is already at the desk, so the player
        // just turns as well.
        if (len > 1)
        {
            u8 toward;
            // The player's first step goes onto the tile the guide is leaving, which assumes the
            // two stand next to each other. From there the guide's own steps can be repeated one
            // tile behind it.
            if (gx > px)
                toward = 0x13;
            else if (gx < px)
                toward = 0x12;
            else
                toward = gy <= py ? 0x11 : 0x10;
            pl[pos++] = toward;
            // The guide's walk without its last step and its face action.
            for (int i = 0; i < len - 2 && pos < GUIDE_MOVES_SIZE - 2; i++)
                pl[pos++] = g[i];
        }
        // The guide ends facing down with action 0 and the player facing up with action 1, so they
        // look at each other.
        pl[pos++] = 1;
        pl[pos] = 0xFE;
        StartGuideScripts(TRUE);
        return 0;
    }
    default:
        // The last walk normally ends at (1, 6). If the player stands there, the guide goes to (4,
        // 5) instead; Online_GuideRemove then does not match its position and leaves it on the
        // map.
        if (px == 1 && py == 6)
        {
            GuidePath(g, 0, gx, gy, 5, 4, 5, 0);
        }
        else
        {
            int pos = 0;
            s16 sx;
            // The guide may still have the player directly below it after the last desk, so it
            // steps aside before going down. From (10, 4) it steps right to (11, 4), goes down
            // two, left ten and faces left. The player gets no movement here.
            if (gx > 11)
            {
                g[pos++] = 0x12;
                sx = (s16)(gx - 1);
            }
            else
            {
                g[pos++] = 0x13;
                sx = (s16)(gx + 1);
            }
            GuidePath(g, pos, sx, gy, 6, 1, 6, 2);
        }
        StartGuideScripts(FALSE);
        return 0;
    }
}

u16 Online_GuideRemove(void)
{
    const ObjectEvent *guide = GuideObject();
    // These are object coordinates with the border included: with an offset of 7 they are the grid
    // cell (1, 6), the end of the last walk. Anywhere else the guide is kept.
    if (guide != nullptr && guide->currentCoords.x == 8 && guide->currentCoords.y == 13)
        RemoveObjectEventByLocalIdAndMap(GUIDE_LOCAL_ID, (u8)gSaveBlock1Ptr->location.mapNum,
                                         (u8)gSaveBlock1Ptr->location.mapGroup);
    return 0;
}

static void UpdateGuide(void)
{
    if (!OnCritterCenter2F() || FlagGet(FLAG_GUIDE_MET))
    {
        sGuideSettle = 0;
        return;
    }
    // The guide is put back whenever it is missing, for as long as the player has not met it. Once
    // the flag is set, the early return above ends this.
    if (GuideObject() == nullptr)
        SpawnSpecialObjectEventParameterized(GUIDE_GFX, GUIDE_MOVEMENT_TYPE, GUIDE_LOCAL_ID, GUIDE_POST_X, GUIDE_POST_Y,
                                             PlayerGetElevation());
    if (!FieldIdle() || gPaletteFade.active || gQuestLogState != 0)
    {
        sGuideSettle = 0;
        return;
    }
    // Thirty idle frames in a row are needed, since a busy frame sets the count back to 0. This
    // keeps the greeting from starting in the middle of an arrival.
    if (++sGuideSettle < GUIDE_SETTLE_FRAMES)
        return;
    sGuideSettle = 0;
    // The flag is set before the script starts, so the greeting does not begin a second time.
    // Talking to the guide later still runs the same script through Online_GetAvatarScript.
    FlagSet(FLAG_GUIDE_MET);
    gSpecialVar_LastTalked = GUIDE_LOCAL_ID;
    ScriptContext_SetupScript(Online_EventScript_Guide);
}

// --- Travel auto-join and the command-line hooks ---

static void BeginLogin(void)
{
    // This only starts the operation. Callers move their stage on and poll PcNetOpStatus in later
    // frames for the outcome.
    if (PcNetHasAccount())
        PcNetBeginLogin();
    else
        PcNetBeginRegister(gSaveBlock2Ptr->playerName);
}

static void JoinedFromHook(void)
{
    // The flag must be read before it is set on the next line, or no join would count as the
    // first. The message itself waits until Online_OverworldUpdate finds the field idle.
    sFirstJoin = !FlagGet(FLAG_ONLINE_JOINED_ONCE);
    FlagSet(FLAG_ONLINE_JOINED_ONCE);
    sShowJoinedMessage = TRUE;
}

static void TravelJoinHook(void)
{
    switch (sTravelJoinStage)
    {
    case 0:
    {
        const char *server = PcTravelTakeJoin();
        if (server == nullptr)
            return;
        // The name is copied because it is needed again frames later, when the login has finished
        // and the server list can be searched for it.
        snprintf(sTravelJoinServer, sizeof(sTravelJoinServer), "%s", server);
        BeginLogin();
        sTravelJoinStage = 1;
        return;
    }
    case 1:
    {
        const int status = PcNetOpStatus();
        if (status == PC_NET_OP_PENDING)
            return;
        if (status != PC_NET_OP_OK)
        {
            // Any failure ends the hook at stage 3 without a retry or a message, unlike the
            // auto-join below.
            sTravelJoinStage = 3;
            return;
        }
        for (int i = 0; i < PcNetServerCount(); i++)
        {
            const char *name = PcNetServerName(i);
            if (name != nullptr && strcmp(name, sTravelJoinServer) == 0)
            {
                PcNetBeginJoin(i, gSaveBlock2Ptr->playerGender);
                sTravelJoinStage = 2;
                return;
            }
        }
        sTravelJoinStage = 3;
        return;
    }
    case 2:
    {
        const int status = PcNetOpStatus();
        if (status == PC_NET_OP_PENDING)
            return;
        if (status == PC_NET_OP_OK)
            JoinedFromHook();
        sTravelJoinStage = 3;
        return;
    }
    default:
        return;
    }
}

enum
{
    // These values index kWhat and number the bits of sAutoJoinSaid, so their order must match the
    // texts in AutoJoinFailed.
    AUTOJOIN_REGISTER,
    AUTOJOIN_LOGIN,
    AUTOJOIN_JOIN,
};

static void AutoJoinFailed(u8 kind)
{
    static const char *const kWhat[] = {"registering with", "logging in to", "joining a server of"};
    // Failures 0 to 4 give 1, 2, 4, 8 and 16 seconds. The count stops at 5, where the wait is a
    // fixed 30 instead of the 32 a further shift would give.
    const u32 seconds = sAutoJoinFailures < 5 ? 1u << sAutoJoinFailures : 30;
    if (sAutoJoinFailures < 5)
        sAutoJoinFailures++;
    sAutoJoinRetryAt = PcNowMs() + (u64)seconds * 1000;
    if (sAutoJoinSaid & (1u << kind))
        return;
    sAutoJoinSaid |= (u8)(1u << kind);
    fprintf(stderr, "Auto-join: %s the master server failed; it is tried again after 1, 2, 4 ... up to 30 s.\n",
            kWhat[kind]);
}

static void DebugNetHooks(void)
{
    if (gPcDebugNet.travel && FieldIdle())
    {
        if (sDebugStage == 0)
        {
            BeginLogin();
            sDebugStage = 1;
        }
        else if (PcNetOpStatus() == PC_NET_OP_FAILED)
        {
            sDebugStage = 0;
        }
        else if (PcNetOpStatus() == PC_NET_OP_OK)
        {
            // Cleared before the search, so the departure is tried once. It goes to the first
            // server whose region is not 0; if none is listed, nothing happens.
            gPcDebugNet.travel = 0;
            for (int i = 0; i < PcNetServerCount(); i++)
                if (PcNetServerRegion(i) != 0)
                {
                    PcTravelDepart(i);
                    break;
                }
        }
    }
    else if (gPcDebugNet.autojoin && !PcNetConnected())
    {
        const int status = PcNetOpStatus();
        switch (sDebugStage)
        {
        case 0:
            if (PcNowMs() < sAutoJoinRetryAt)
                break;
            // Noted before the login starts, so that a failure is reported under the operation
            // that was really begun, even if the account state changes meanwhile.
            sAutoJoinRegistering = !PcNetHasAccount();
            BeginLogin();
            sDebugStage = 1;
            break;
        case 1:
            if (status == PC_NET_OP_FAILED)
            {
                AutoJoinFailed(sAutoJoinRegistering ? AUTOJOIN_REGISTER : AUTOJOIN_LOGIN);
                sDebugStage = 0;
            }
            else if (status == PC_NET_OP_OK)
            {
                // The first server of region 0 is preferred; if there is none, entry 0 is joined.
                int server = 0;
                for (int i = 0; i < PcNetServerCount(); i++)
                    if (PcNetServerRegion(i) == 0)
                    {
                        server = i;
                        break;
                    }
                PcNetBeginJoin(server, gSaveBlock2Ptr->playerGender);
                sDebugStage = 2;
            }
            break;
        default:
            if (status == PC_NET_OP_FAILED)
            {
                AutoJoinFailed(AUTOJOIN_JOIN);
                sDebugStage = 0;
            }
            break;
        }
    }
    else if (gPcDebugNet.autojoin)
    {
        // A working connection resets the backoff, so a later failure waits one second again.
        sAutoJoinFailures = 0;
    }
    if (!FieldIdle())
        return;
    // The chat overlay opens only while connected: the line waits for the
    // join rather than being dropped on the first free frame.
    if (gPcDebugNet.chat[0] != '\0' && PcNetConnected())
    {
        PcChatOpen();
        PcChatTypeUtf8(gPcDebugNet.chat);
        PcChatSubmit();
        gPcDebugNet.chat[0] = '\0';
    }
    // The request goes to the first listed player on this map. While nobody is there the kind
    // stays set and the search is repeated on later idle frames; once found it is cleared, so one
    // request is made.
    if (gPcDebugNet.request_kind != 0)
    {
        for (int i = 0; i < kPcNetMaxPlayers; i++)
        {
            const PcNetPlayer *p = PcNetGetPlayer(i);
            if (p != nullptr && OnCurrentMap(p))
            {
                sTargetPlayerId = p->id;
                gSpecialVar_0x8004 = (u16)gPcDebugNet.request_kind;
                gPcDebugNet.request_kind = 0;
                ScriptContext_SetupScript(Online_EventScript_DebugRequest);
                break;
            }
        }
    }
}

bool8 Online_AcceptsEveryRequest(void)
{
    return gPcDebugNet.accept != 0;
}

// --- The frame ---

static void UpdateIdleSession(void)
{
    // Catches a link session that is open although no link players have been received, while the
    // player walks freely outside the cable club rooms. One frame that does not fit restarts the
    // count.
    if (PcNetLinkActive() && !gReceivedRemoteLinkPlayers && FieldIdle() && !InCableClubRoom())
    {
        // The count stops at 121, so it cannot wrap; from there on PcNetLinkEnd is called each
        // frame until the session is no longer active.
        if (sIdleLinkFrames <= IDLE_SESSION_FRAMES)
            sIdleLinkFrames++;
        if (sIdleLinkFrames > IDLE_SESSION_FRAMES)
            PcNetLinkEnd();
    }
    else
    {
        sIdleLinkFrames = 0;
    }
}

static void UpdateIncoming(void)
{
    u16 from;
    u8 kind;
    // There is room for one request: a newer one replaces the one still waiting and starts its
    // wait afresh.
    if (PcNetPollIncoming(&from, &kind))
    {
        sIncomingFrom = from;
        sIncomingKind = kind;
        sIncomingWait = 1;
    }
    if (sIncomingWait == 0)
        return;
    if (!FieldIdle())
    {
        if (sIncomingWait + 1 > INCOMING_WAIT_FRAMES)
        {
            PcNetRespond(sIncomingFrom, 0);
            sIncomingWait = 0;
        }
        else
        {
            sIncomingWait++;
        }
        return;
    }
    // The wait is cleared before the script starts, so the request is shown once. The sender may
    // have left the list by now, in which case the name is empty.
    sIncomingWait = 0;
    sTargetPlayerId = sIncomingFrom;
    sTargetKind = sIncomingKind;
    if (Online_FindPlayer(sIncomingFrom) != nullptr)
        BufferPlayerName(gStringVar1, sIncomingFrom);
    else
        gStringVar1[0] = EOS;
    gSpecialVar_0x8006 = sIncomingKind;
    ScriptContext_SetupScript(Online_AcceptsEveryRequest() ? Online_EventScript_DebugAccept
                                                           : Online_EventScript_IncomingRequest);
}

// Called once per overworld frame. The scripts are built first because the later steps start them.
// The guide is handled before the connection check since it also appears offline, while the
// presence steps need both a connection and the field on screen.
void Online_OverworldUpdate(void)
{
    InitOnlineScripts();
    PcTravelFieldUpdate();
    TravelJoinHook();
    DebugNetHooks();
    const bool8 field = PcFieldIsOnScreen();
    if (field)
        UpdateGuide();
    if (!PcNetConnected())
    {
        RemoveAllAvatars();
        // A valid offline position without a connection means the session was lost while online.
        // The script starts only on an idle, unfaded field and leads the player back to that
        // position.
        if (sOffline.valid && field && FieldIdle() && !gPaletteFade.active)
            ScriptContext_SetupScript(Online_EventScript_LostServer);
        return;
    }
    if (!field)
        return;
    UpdateIdleSession();
    SendPresence();
    UpdateAvatars();
    UpdateNameTags();
    if (sShowJoinedMessage && FieldIdle())
    {
        sShowJoinedMessage = FALSE;
        ScriptContext_SetupScript(Online_EventScript_JoinedMessage);
    }
    // Comes last and tests FieldIdle again itself, so a request can keep waiting when the joined
    // message has just been started.
    UpdateIncoming();
}

const u8 *Online_GetAvatarScript(u8 localId)
{
    InitOnlineScripts();
    if (localId == GUIDE_LOCAL_ID)
        return OnCritterCenter2F() ? Online_EventScript_Guide : nullptr;
    if (localId < AVATAR_FIRST_LOCAL_ID || localId >= AVATAR_FIRST_LOCAL_ID + AVATAR_COUNT)
        return nullptr;
    const PcNetPlayer *p = AvatarListedPlayer(localId - AVATAR_FIRST_LOCAL_ID);
    if (p == nullptr)
        return nullptr;
    // Besides returning the script this selects its target, so the lookup must belong to the
    // avatar the player is really talking to.
    sTargetPlayerId = p->id;
    return Online_EventScript_TalkToPlayer;
}

// --- World state ---

bool8 Online_OutbreakCritter(u16 *species, u8 *level)
{
    const PcNetWorld *w = PcNetWorldState();
    if (w == nullptr || w->eventKind != PC_NET_EVENT_OUTBREAK)
        return FALSE;
    if (w->mapGroup != (u8)gSaveBlock1Ptr->location.mapGroup || w->mapNum != (u8)gSaveBlock1Ptr->location.mapNum)
        return FALSE;
    if (w->species < 1 || w->species > MAX_SPECIES || w->species == SPECIES_UNOWN)
        return FALSE;
    // The level order is checked here because the modulus below depends on it: levels 5 to 7 give
    // Random() % 3, so 5, 6 or 7. The outputs are written only when TRUE is returned.
    if (w->minLevel == 0 || w->minLevel > w->maxLevel || w->maxLevel > MAX_LEVEL)
        return FALSE;
    // A percent of 30 lets the values 0 to 29 through; 0 never succeeds and 100 or more always
    // does.
    if (Random() % 100 >= w->percent)
        return FALSE;
    *species = w->species;
    *level = (u8)(w->minLevel + Random() % (w->maxLevel - w->minLevel + 1));
    return TRUE;
}

// Turns odds of one in n into rolls beyond the normal one, taking a single roll as one in 8192:
// 4096 gives 1 extra, 512 gives 15. The cap of 256 rolls keeps the result within a u8. The odds
// must not be 0, which the caller checks.
static int ExtraRolls(u16 odds)
{
    const int n = 8192 / odds;
    return (n < 256 ? n : 256) - 1;
}

u8 Online_ShinyRerolls(u16 species)
{
    const PcNetWorld *w = PcNetWorldState();
    if (w == nullptr || species > MAX_SPECIES)
        return 0;
    int n = w->baseShinyOdds >= 1 && w->baseShinyOdds <= 8191 ? ExtraRolls(w->baseShinyOdds) : 0;
    if (w->boostType <= 17 && w->shinyOdds != 0 && species < NUM_SPECIES_INFO &&
        (gSpeciesInfo[species].types[0] == w->boostType || gSpeciesInfo[species].types[1] == w->boostType))
    {
        // The larger of the two counts is used, not their sum: base odds of 4096 with a boost of
        // 512 give 15. Boost odds above 8192 come out as -1 and so leave the base count as it is.
        const int boost = ExtraRolls(w->shinyOdds);
        if (boost > n)
            n = boost;
    }
    return (u8)n;
}

void Online_ShinyEvent(u8 battler, const Critter *critter, bool8 caught)
{
    if (!PcNetConnected() || critter == nullptr)
        return;
    if (gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER))
        return;
    // A shiny that was not caught is reported only for side 1, the opposing side, so the player's
    // own shiny critters are not announced when they appear.
    if (!caught && GetBattlerSide(battler) != 1)
        return;
    // The accessors take a pointer that is not const, so they work on a copy and the caller's
    // critter stays unchanged.
    Critter copy = *critter;
    if (!IsCritterShiny(&copy))
        return;
    const u16 species = (u16)GetCritterData3(&copy, CRITTER_FIELD_SPECIES, nullptr);
    u8 name[32];
    GetSpeciesName(name, species);
    name[10] = EOS;
    PcNetSendShiny(caught ? 1 : 0, species, name);
}

// --- Offline return ---

void PcOnlineOnSave(void)
{
    // While online, the save gets a continue warp to the place where the player went online, so
    // loading it starts there and not on an online map.
    if (sOffline.valid)
    {
        WarpData &warp = gSaveBlock1Ptr->continueGameWarp;
        warp.mapGroup = (s8)sOffline.group;
        warp.mapNum = (s8)sOffline.num;
        warp.warpId = -1;
        warp.x = sOffline.x;
        warp.y = sOffline.y;
        SetContinueGameWarpStatus();
        sOffline.continueWarpSet = TRUE;
    }
    else if (sOffline.continueWarpSet)
    {
        ClearContinueGameWarpStatus();
        sOffline.continueWarpSet = FALSE;
    }
}

u16 Online_ReturnOffline(void)
{
    if (sOffline.valid)
    {
        SetOfflineWarp();
        DoWarp();
        ResetInitialPlayerAvatarState();
    }
    return 0;
}

// --- Specials ---

u16 Online_IsConnected(void)
{
    gSpecialVar_Result = PcNetConnected() ? 1 : 0;
    return gSpecialVar_Result;
}

u16 Online_BufferServerName(void)
{
    const char *name = PcNetConnectedServerName();
    AsciiToGame(gStringVar1, name != nullptr ? name : "", 20);
    // Two results at once: the server's name goes to the first string buffer, and the return value
    // tells whether this was the first join, which chooses between the two welcome texts.
    gSpecialVar_Result = sFirstJoin ? 1 : 0;
    return gSpecialVar_Result;
}

u16 Online_HasAccount(void)
{
    gSpecialVar_Result = PcNetHasAccount() ? 1 : 0;
    return gSpecialVar_Result;
}

// The trade station's and the market's specials.

u16 Online_OpenTradepost(void)
{
    return Tradepost_Open();
}

u16 Online_TradepostCheckOffer(void)
{
    return Tradepost_CheckOffer();
}

u16 Online_TradepostDeposit(void)
{
    return Tradepost_Deposit();
}

u16 Online_TradepostOffer(void)
{
    return Tradepost_Offer();
}

u16 Online_TradepostWithdraw(void)
{
    return Tradepost_Withdraw();
}

u16 Online_OpenMarket(void)
{
    return Market_Open();
}

// --- Scripts ---

// A text of the online scripts: '\n' a new line, '\f' a new box after a
// button, '@' the first buffered string.
void OnlineScriptText(ScriptAsm *a, const char *ascii)
{
    for (const char *p = ascii; *p != '\0'; p++)
    {
        // Most characters give one byte, '@' gives two: "to @!" becomes six bytes and the end
        // mark. Count this against the script's buffer size when changing a text.
        if (*p == '\n')
            ScriptAsmByte(a, CHAR_NEWLINE);
        else if (*p == '\f')
            ScriptAsmByte(a, CHAR_PROMPT_CLEAR);
        else if (*p == '@')
        {
            ScriptAsmByte(a, PLACEHOLDER_BEGIN);
            ScriptAsmByte(a, PLACEHOLDER_ID_STRING_VAR_1);
        }
        else
            ScriptAsmByte(a, ScriptAsmGameChar(*p));
    }
    ScriptAsmByte(a, EOS);
}

// A message shown and waited for; its text goes after the script's end.
void OnlineScriptSay(ScriptAsm *a, const char *label)
{
    SA_message(a, ScrLabel(label));
    SA_waitmessage(a);
    SA_waitbuttonpress(a);
}

void OnlineScriptSayThenGo(ScriptAsm *a, const char *label, const char *target)
{
    OnlineScriptSay(a, label);
    SA_goto(a, ScrLabel(target));
}

void OnlineScriptReceived(ScriptAsm *a, const char *label)
{
    SA_playfanfare(a, MUS_OBTAIN);
    SA_message(a, ScrLabel(label));
    SA_waitmessage(a);
    SA_waitfanfare(a);
    SA_waitbuttonpress(a);
}

void OnlineScriptTextAt(ScriptAsm *a, const char *label, const char *ascii)
{
    ScriptAsmLabel(a, label);
    OnlineScriptText(a, ascii);
}

void OnlineScriptIfResult(ScriptAsm *a, u16 value, const char *label)
{
    // Condition 1 is "equal", so the script jumps when the result matches and otherwise runs on
    // into the next command.
    SA_compare_var_to_value(a, VAR_RESULT, value);
    SA_goto_if(a, 1, ScrLabel(label));
}

// One assembler shared by the builders here, so each script must be finished before the next is
// begun.
static ScriptAsm sAsm;

static void BuildLostServer(void)
{
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, Online_EventScript_LostServer, ONLINE_EVENT_SCRIPT_SIZE, "online lost server");
    SA_lockall(a);
    OnlineScriptSay(a, "lost");
    SA_closemessage(a);
    SA_special(a, 466);
    SA_waitstate(a);
    SA_releaseall(a);
    SA_end(a);
    // Texts stand behind the end command, so the script reader does not run into them as commands.
    // The labels used above are resolved although they are defined later.
    OnlineScriptTextAt(a, "lost",
                       "The connection to the server\nwas lost.\fYou will be taken back to\nwhere you went online.");
    ScriptAsmFinish(a);
}

static void BuildJoinedMessage(void)
{
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, Online_EventScript_JoinedMessage, ONLINE_EVENT_SCRIPT_SIZE, "online joined message");
    SA_lockall(a);
    SA_special(a, 446);
    OnlineScriptIfResult(a, 1, "first");
    OnlineScriptSayThenGo(a, "welcome", "done");
    ScriptAsmLabel(a, "first");
    OnlineScriptSay(a, "firstWelcome");
    ScriptAsmLabel(a, "done");
    SA_closemessage(a);
    SA_releaseall(a);
    SA_end(a);
    OnlineScriptTextAt(a, "welcome", "Welcome back to @!");
    OnlineScriptTextAt(a, "firstWelcome",
                       "Welcome to @!\fOther players here can see you.\nTalk to them to battle or trade.");
    ScriptAsmFinish(a);
}

static void BuildGuide(void)
{
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, Online_EventScript_Guide, ONLINE_EVENT_SCRIPT_SIZE, "online guide");
    SA_lockall(a);
    SA_playse(a, SE_PIN);
    SA_applymovement(a, GUIDE_LOCAL_ID, ScrLabel("greet"));
    SA_waitmovement(a, 0);
    static const struct
    {
        u16 walk;
        const char *text;
    } kWalks[] = {{4, "hello"}, {0, "desk0"}, {1, "desk1"}, {2, "desk2"}};
    // Unrolled while building: the script holds the four walks one after another. Both movements
    // are waited for before the text, as the next walk overwrites the buffers they are read from.
    for (const auto &w : kWalks)
    {
        SA_setvar(a, VAR_0x8004, w.walk);
        SA_special(a, 464);
        SA_waitmovement(a, GUIDE_LOCAL_ID);
        SA_waitmovement(a, LOCALID_PLAYER);
        OnlineScriptSay(a, w.text);
    }
    OnlineScriptSay(a, "enjoy");
    SA_closemessage(a);
    // 3 has no case of its own in Online_GuideWalk and takes the default branch, the guide's exit.
    // The removal must follow the wait, as it checks where the guide stands.
    SA_setvar(a, VAR_0x8004, 3);
    SA_special(a, 464);
    SA_waitmovement(a, GUIDE_LOCAL_ID);
    SA_special(a, 465);
    SA_releaseall(a);
    SA_end(a);
    ScriptAsmLabel(a, "greet");
    ScriptAsmByte(a, 0x62);
    ScriptAsmByte(a, 0x1C);
    ScriptAsmByte(a, 0xFE);
    OnlineScriptTextAt(a, "hello", "Hello! You are new to the\nonline floor, aren't you?\fLet me show you around.");
    OnlineScriptTextAt(a, "desk0", "At this desk you can go online\nand look for a server to join.");
    OnlineScriptTextAt(a, "desk1", "This desk is for trades: a random\ntrade, the trade station and\fthe mailbox.");
    OnlineScriptTextAt(a, "desk2", "And here is the market, where\nplayers buy and sell items.");
    OnlineScriptTextAt(a, "enjoy", "On a server you can talk to other\nplayers to battle or trade.\fHave fun online!");
    ScriptAsmFinish(a);
}

static void BuildAttendant(void)
{
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, Online_EventScript_Attendant, ONLINE_EVENT_SCRIPT_SIZE, "online attendant");
    SA_lock(a);
    SA_faceplayer(a);
    OnlineScriptSay(a, "hello");
    SA_closemessage(a);
    SA_special(a, 444);
    SA_waitstate(a);
    SA_release(a);
    SA_end(a);
    OnlineScriptTextAt(a, "hello", "Welcome to the ONLINE CLUB.\nHere you can join a server.");
    ScriptAsmFinish(a);
}

static void BuildMarket(void)
{
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, Online_EventScript_Market, ONLINE_EVENT_SCRIPT_SIZE, "online market");
    SA_lock(a);
    SA_faceplayer(a);
    OnlineScriptSay(a, "hello");
    SA_closemessage(a);
    SA_special(a, 463);
    SA_release(a);
    SA_end(a);
    OnlineScriptTextAt(a, "hello", "Welcome to the MARKET.");
    ScriptAsmFinish(a);
}

// The items of the online multiple-choice lists (talking to a player, the
// global-trade menu). The cartridge has no such lists, so a pack leaves their
// texts unset (no end mark): those get their English wording.
extern u8 sMultichoiceText_OnlinePlayer_0[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_OnlinePlayer_1[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_OnlinePlayer_2[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_OnlinePlayer_3[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_GlobalTrade_0[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_GlobalTrade_1[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_GlobalTrade_2[MULTICHOICE_TEXT_CAPACITY];
extern u8 sMultichoiceText_GlobalTrade_3[MULTICHOICE_TEXT_CAPACITY];

static void FillMenuText(u8 *text, const char *ascii)
{
    // An end mark anywhere in the buffer means the text is already set and is left alone. This
    // also makes repeated calls cheap, since the fill below adds one.
    if (memchr(text, EOS, MULTICHOICE_TEXT_CAPACITY) != nullptr)
        return;
    size_t n = 0;
    // The loop leaves at least one byte, so the fill after it always writes an end mark; a text
    // that is too long is cut.
    for (; ascii[n] != '\0' && n + 1 < MULTICHOICE_TEXT_CAPACITY; n++)
        text[n] = ScriptAsmGameChar(ascii[n]);
    memset(text + n, EOS, MULTICHOICE_TEXT_CAPACITY - n);
}

static void FillMenuTexts(void)
{
    FillMenuText(sMultichoiceText_OnlinePlayer_0, "BATTLE");
    FillMenuText(sMultichoiceText_OnlinePlayer_1, "TRADE");
    FillMenuText(sMultichoiceText_OnlinePlayer_2, "ADD FRIEND");
    FillMenuText(sMultichoiceText_OnlinePlayer_3, "CANCEL");
    FillMenuText(sMultichoiceText_GlobalTrade_0, "RANDOM TRADE");
    FillMenuText(sMultichoiceText_GlobalTrade_1, "TRADE STATION");
    FillMenuText(sMultichoiceText_GlobalTrade_2, "MAILBOX");
    FillMenuText(sMultichoiceText_GlobalTrade_3, "EXIT");
}

void InitOnlineScripts(void)
{
    // Checked on every call: a pack loaded again clears the texts.
    FillMenuTexts();
    // The scripts live in static storage and are built once. Online_Shutdown does not reset this,
    // so they carry over to the next run.
    static bool8 sBuilt;
    if (sBuilt)
        return;
    sBuilt = TRUE;
    BuildLostServer();
    BuildJoinedMessage();
    BuildGuide();
    BuildAttendant();
    BuildMarket();
    // The trade station's script first: the global trade's script goes to it.
    InitTradepostScript();
    InitOnlineRequestScripts();
}

// --- End of a run ---

void Online_Shutdown(void)
{
    // Clears only the module's own records: the objects are not removed and nothing is sent. The
    // slots must be emptied here so that the next run does not take old list indices for avatars
    // that exist.
    memset(sAvatarSlot, 0, sizeof(sAvatarSlot));
    sAvatarMapGroup = 0;
    sAvatarMapNum = 0;
    sTargetPlayerId = 0;
    sTargetKind = 0;
    sPosTimer = 0;
    sLastPos = {};
    sIncomingFrom = 0;
    sIncomingKind = 0;
    sIncomingWait = 0;
    sIdleLinkFrames = 0;
    sGuideSettle = 0;
    sTravelJoinStage = 0;
    sTravelJoinServer[0] = '\0';
    sDebugStage = 0;
    sAutoJoinRetryAt = 0;
    sAutoJoinFailures = 0;
    sAutoJoinSaid = 0;
    sAutoJoinRegistering = FALSE;
}
