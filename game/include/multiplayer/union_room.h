// The union room, as the other subsystems see it.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define MAP_GROUP_UNION_ROOM 0
#define MAP_NUM_UNION_ROOM 4

// TRUE when the player's saved location is the union room map.
bool8 InUnionRoom(void);

// Specials not built yet: each records its call and answers 0.
u16 TryBecomeLinkLeader(void);
u16 TryJoinLinkGroup(void);
u16 RunUnionRoom(void);
u16 InitUnionRoom(void);
u16 BufferUnionRoomPlayerName(void);
u16 Script_ResetUnionRoomTrade(void);

// Union room activities of a gift exchange.
#define ACTIVITY_WONDER_CARD 21
#define ACTIVITY_WONDER_NEWS 22
// gSpecialVar_Result of a partner search that found nobody.
#define LINKUP_FAILED 5

// Partner searches of the mystery gift screen (receiving from a friend or
// over wireless, sending). Not built yet: each records its call and fails at
// once (gSpecialVar_Result LINKUP_FAILED).
void CreateTask_LinkMysteryGiftWithFriend(u32 activity);
void CreateTask_LinkMysteryGiftOverWireless(u32 activity);
void CreateTask_SendMysteryGift(u32 activity);

// The ten registered chat texts of a new game (game data).
#define UNION_ROOM_REGISTERED_TEXTS 10
#define UNION_ROOM_REGISTERED_TEXT_SIZE 21
PC_ASSET_EXTERN(u8, gUnionRoomDefaultRegisteredTexts, UNION_ROOM_REGISTERED_TEXTS *UNION_ROOM_REGISTERED_TEXT_SIZE);

// Sets the registered chat texts of SaveBlock1 to the defaults.
void UnionRoomChat_InitializeRegisteredTexts(void);

// Marks that the start menu was opened in the union room. Not built yet:
// records its call.
void SetUsingUnionRoomStartMenu(void);

// --- Union room trade state (not built yet) ---
// The partner's compatibility word, the species offered and the kind of
// creature asked for in a union room trade.
extern u32 gWlxPartnerCompatibilityData;
extern u16 gUnionRoomOfferedSpecies;
extern u8 gUnionRoomRequestedCritterType;
