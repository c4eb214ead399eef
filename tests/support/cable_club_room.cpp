// A cable-club room on the avatar world's map A: seats, an exit cell and the
// room scripts marked.
#include "cable_club_room.h"

#include <cstring>

#include "avatar_world.h"
#include "constants/metatile_behaviors.h"
#include "field/event_objects.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_asm.h"

namespace cable_club_room {

// Turns the avatar world into a link room and tells which room script ran. Installing replaces
// each script with one that sets its own flag; entering lays out the seats and exit, spawns the
// linked players and clears the flags, which RanRoomScript later reads. The table index is the
// flag offset, so the order here must match RoomScript.
static u8 *const kRoomScripts[ROOM_SCRIPT_COUNT] = {
    CableClub_EventScript_DoLinkRoomExit,
    CableClub_EventScript_TooBusyToNotice,
    CableClub_EventScript_ReadTrainerCard,
    CableClub_EventScript_ReadTrainerCardColored,
    TradeCenter_ConfirmLeaveRoom,
    TradeCenter_TerminateLink,
    TradeCenter_EventScript_Chair0,
    TradeCenter_EventScript_Chair1,
};

// Entries 240 and 241 hold the two seats and are overwritten on each entry to the room.
constexpr u32 kRoomCoordEventsAt = 240;

void InstallCableClubRoom()
{
    avatar_world::InstallAvatarWorld();
    for (int n = 0; n < ROOM_SCRIPT_COUNT; n++)
    {
        ScriptAsm a;
        ScriptAsmBegin(&a, kRoomScripts[n], EVENT_SCRIPT_CAPACITY, "room");
        // Script n marks itself with flag 0x320 + n: chair 0 is entry 6, so it sets 0x326.
        SA_setflag(&a, (u16)(kRoomScriptFlag + n));
        SA_end(&a);
        ScriptAsmFinish(&a);
    }
}

static CoordEvent Seat(Coords16 grid, const u8 *script)
{
    CoordEvent e{};
    // Event coordinates are 7 less than grid coordinates on both axes: chair 0 at grid (15, 12)
    // becomes event (8, 5).
    e.x = (u16)(grid.x - 7);
    e.y = (u16)(grid.y - 7);
    e.elevation = 0;
    e.trigger = 0x4000;
    e.index = 0;
    e.script = PcAddrOf(script);
    return e;
}

void EnterCableClubRoom(u8 players, u8 localId, const u8 *genders)
{
    avatar_world::EnterWithAvatar(kFocus, DIR_NORTH);
    // The room has no avatar of its own: the linked players are its objects.
    ResetObjectEvents();
    gMapCoordEvents[kRoomCoordEventsAt] = Seat(kChair0, TradeCenter_EventScript_Chair0);
    gMapCoordEvents[kRoomCoordEventsAt + 1] = Seat(kChair1, TradeCenter_EventScript_Chair1);
    gMapEvents[0].coordEvents = PcAddrOf(&gMapCoordEvents[kRoomCoordEventsAt]);
    gMapEvents[0].coordEventCount = 2;
    gMapEvents[0].warpCount = 0;
    gMapEvents[0].bgEventCount = 0;
    gMapHeader.events = PcAddrOf(&gMapEvents[0]);
    avatar_world::SetCell(kExit.x, kExit.y, 0, MB_SOUTH_ARROW_WARP);
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
    for (u8 i = 0; i < players; i++)
    {
        gLinkPlayers[i].version = 4;
        gLinkPlayers[i].gender = genders != nullptr ? genders[i] : 0;
    }
    gLocalLinkPlayerId = localId;
    gFieldLinkPlayerCount = players;
    // Each game's focus is offset by its link id, so all agree on the cells.
    SetCameraFocusCoords((u16)(kFocus.x + localId), (u16)kFocus.y);
    ResetAllMultiplayerState();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    // Takes no arguments, so the player count, local id and camera focus are set before it.
    SpawnLinkPlayers();
    // Drops marks left from before, which RanRoomScript would otherwise report as a new run.
    for (int n = 0; n < ROOM_SCRIPT_COUNT; n++)
        FlagClear((u16)(kRoomScriptFlag + n));
}

int RanRoomScript()
{
    for (int i = 0; i < 4; i++)
        ScriptContext_RunScript();
    int ran = ROOM_SCRIPT_COUNT;
    for (int n = 0; n < ROOM_SCRIPT_COUNT; n++)
    {
        // The lowest index wins when several flags are set; the loop still goes on, to clear them
        // all.
        if (FlagGet((u16)(kRoomScriptFlag + n)) && ran == ROOM_SCRIPT_COUNT)
            ran = n;
        FlagClear((u16)(kRoomScriptFlag + n));
    }
    return ran;
}

LinkPlayerView View(u8 linkPlayerId)
{
    LinkPlayerView v{};
    GetLinkPlayerCoords(linkPlayerId, &v.x, &v.y);
    v.direction = GetLinkPlayerFacingDirection(linkPlayerId);
    v.mode = gLinkPlayerObjectEvents[linkPlayerId].movementMode;
    v.state = sPlayerLinkStates[linkPlayerId];
    return v;
}

}   // namespace cable_club_room
