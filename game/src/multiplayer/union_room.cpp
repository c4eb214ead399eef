// The union room. Only the location check is here until the room lands.
#include "multiplayer/union_room.h"

#include "overworld/overworld.h"
#include "system/save_blocks.h"

bool8 InUnionRoom(void)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    return location.mapGroup == MAP_GROUP_UNION_ROOM && location.mapNum == MAP_NUM_UNION_ROOM;
}

// --- Specials not built yet ---

u16 TryBecomeLinkLeader(void)
{
    FieldPlaceholderCalled("TryBecomeLinkLeader");
    return 0;
}

u16 TryJoinLinkGroup(void)
{
    FieldPlaceholderCalled("TryJoinLinkGroup");
    return 0;
}

u16 RunUnionRoom(void)
{
    FieldPlaceholderCalled("RunUnionRoom");
    return 0;
}

u16 InitUnionRoom(void)
{
    FieldPlaceholderCalled("InitUnionRoom");
    return 0;
}

u16 BufferUnionRoomPlayerName(void)
{
    FieldPlaceholderCalled("BufferUnionRoomPlayerName");
    return 0;
}

u16 Script_ResetUnionRoomTrade(void)
{
    FieldPlaceholderCalled("Script_ResetUnionRoomTrade");
    return 0;
}
