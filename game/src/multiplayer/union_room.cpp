// The union room. Only the location check is here until the room lands.
#include "multiplayer/union_room.h"
#include <cstring>

#include "overworld/overworld.h"
#include "script/event_data.h"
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

// --- Mystery gift partner search (not built yet) ---

// No partner is ever found: the search fails at once.
static void FailGiftPartnerSearch(const char *name)
{
    FieldPlaceholderCalled(name);
    gSpecialVar_Result = LINKUP_FAILED;
}

void CreateTask_LinkMysteryGiftWithFriend(u32 activity)
{
    (void)activity;
    FailGiftPartnerSearch("CreateTask_LinkMysteryGiftWithFriend");
}

void CreateTask_LinkMysteryGiftOverWireless(u32 activity)
{
    (void)activity;
    FailGiftPartnerSearch("CreateTask_LinkMysteryGiftOverWireless");
}

void CreateTask_SendMysteryGift(u32 activity)
{
    (void)activity;
    FailGiftPartnerSearch("CreateTask_SendMysteryGift");
}

// --- Registered chat texts ---

PC_ASSET_DATA(u8, gUnionRoomDefaultRegisteredTexts, UNION_ROOM_REGISTERED_TEXTS *UNION_ROOM_REGISTERED_TEXT_SIZE);

void UnionRoomChat_InitializeRegisteredTexts(void)
{
    static_assert(sizeof(gSaveBlock1Ptr->registeredTexts) == sizeof(gUnionRoomDefaultRegisteredTexts));
    memcpy(gSaveBlock1Ptr->registeredTexts, gUnionRoomDefaultRegisteredTexts, sizeof(gUnionRoomDefaultRegisteredTexts));
}

void SetUsingUnionRoomStartMenu(void)
{
    FieldPlaceholderCalled("SetUsingUnionRoomStartMenu");
}

// --- Union room trade state (not built yet) ---

u32 gWlxPartnerCompatibilityData;
u16 gUnionRoomOfferedSpecies;
u8 gUnionRoomRequestedCritterType;
