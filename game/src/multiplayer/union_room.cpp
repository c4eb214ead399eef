// The union room. Only the location check is here until the room lands.
#include "multiplayer/union_room.h"

#include "system/save_blocks.h"

bool8 InUnionRoom(void)
{
    const WarpData &location = gSaveBlock1Ptr->location;
    return location.mapGroup == MAP_GROUP_UNION_ROOM && location.mapNum == MAP_NUM_UNION_ROOM;
}
