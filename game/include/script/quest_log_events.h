// The quest log's events: the records callers report, the event ids and the
// texts the recap builds its descriptions from.
#pragma once
#include "pc_asset.h"
#include "script/quest_log.h"
#include "vnt/types.h"

// Event ids share one number range with the QL_CMD_ values of quest_log.h. This count sizes
// sQuestLogEventCmdSizes, so the highest usable id is 42. A new id above that needs a larger count
// and a longer size table, or a lookup by id would read past its end.
#define QL_EVENT_COUNT 43
#define QL_EVENT_SWITCHED_PARTY_ORDER 3
#define QL_EVENT_USED_ITEM 4
#define QL_EVENT_GAVE_HELD_ITEM 5
#define QL_EVENT_GAVE_HELD_ITEM_BAG 6
#define QL_EVENT_GAVE_HELD_ITEM_PC 7
#define QL_EVENT_TOOK_HELD_ITEM 8
#define QL_EVENT_SWAPPED_HELD_ITEM 9
#define QL_EVENT_SWAPPED_HELD_ITEM_PC 10
#define QL_EVENT_USED_CRTR_CENTER 11
#define QL_EVENT_LINK_TRADED 12
#define QL_EVENT_LINK_BATTLED_SINGLE 13
#define QL_EVENT_LINK_BATTLED_DOUBLE 14
#define QL_EVENT_LINK_BATTLED_MULTI 15
#define QL_EVENT_USED_UNION_ROOM 16
#define QL_EVENT_USED_UNION_ROOM_CHAT 17
#define QL_EVENT_LINK_TRADED_UNION 18
#define QL_EVENT_LINK_BATTLED_UNION 19
#define QL_EVENT_SWITCHED_CRITTERS_BETWEEN_BOXES 20
#define QL_EVENT_SWITCHED_CRITTERS_WITHIN_BOX 21
#define QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER 22
#define QL_EVENT_MOVED_CRITTER_BETWEEN_BOXES 23
#define QL_EVENT_MOVED_CRITTER_WITHIN_BOX 24
#define QL_EVENT_WITHDREW_CRITTER_PC 25
#define QL_EVENT_DEPOSITED_CRITTER_PC 26
#define QL_EVENT_SWITCHED_MULTIPLE_CRITTERS 27
#define QL_EVENT_DEPOSITED_ITEM_PC 28
#define QL_EVENT_WITHDREW_ITEM_PC 29
#define QL_EVENT_DEFEATED_GYM_LEADER 30
// QL_CMD_ID_MASK keeps the low twelve bits of a command word for the id, and QL_CMD_REPEAT_SHIFT
// puts the repeat count in the four bits above it. This event with two repeats is 0x2000 + 31 =
// 0x201F, and a count above 15 does not fit in the 16-bit word.
#define QL_EVENT_DEFEATED_WILD_CRITTER 31
#define QL_EVENT_DEFEATED_E4_MEMBER 32
#define QL_EVENT_DEFEATED_CHAMPION 33
#define QL_EVENT_DEFEATED_TRAINER 34
#define QL_EVENT_DEPARTED 35
#define QL_EVENT_USED_FIELD_MOVE 36
#define QL_EVENT_BOUGHT_ITEM 37
#define QL_EVENT_SOLD_ITEM 38
// The neighbours 39 and 41 are taken by QL_CMD_SCENE_END and QL_CMD_WAIT, just as 0 to 2 are taken
// by the input, graphics and movement commands. An event given one of those numbers could not be
// told apart from the action in a scene's stream.
#define QL_EVENT_OBTAINED_STORY_ITEM 40
#define QL_EVENT_ARRIVED 42

#define QL_LOCATION_GAME_CORNER 32
#define QL_LOCATION_SAFARI_ZONE 36
// Location ids run from 0 to 50 and index both sLocationToDepartedTextId and sLocationNameTexts,
// so a new location needs a row in each. Names lie 24 bytes apart: the name of location 32 starts
// at byte 32 * 24 = 768.
#define QL_LOCATION_COUNT 51
// Matches the twelve field move lines in QL_EVENT_TEXTS, from gText_QuestLog_UsedFlash to
// gText_QuestLog_UsedSweetScent.
#define QL_FIELD_MOVE_COUNT 12
// Matches the last ten entries of QL_EVENT_TEXTS, from
// gText_QuestLog_DepartedPlaceInTownForNextDestination on.
#define QL_DEPARTED_TEXT_COUNT 10
#define QL_WORLD_MAP_FLAG_COUNT 17
#define ITEM_ESCAPE_ROPE_ID 85
#define FLAG_SYS_GAME_CLEAR_ID 0x82C
#define FLAG_SYS_QL_HELD_ITEMS_ID 0x844
#define FLAG_BADGE01_ID 0x820
#define QL_BOX_PARTY 14

// The records callers hand to SetQuestLogEvent.
struct QuestLogEvent_SwitchedPartyOrder
{
    // SetQuestLogEvent takes its data as a pointer to u16, so the member order of these records is
    // also the word order seen through that pointer. Here species1 is word 0 and species2 is word
    // 1.
    u16 species1, species2;
};
struct QuestLogEvent_Item
{
    // The unused word holds a place: it keeps species at word 2 and itemParam at word 3. Removing
    // it would shift both for code that reads the record by word index.
    u16 itemId, unused, species, itemParam;
};
struct QuestLogEvent_SwappedHeldItem
{
    u16 takenItemId, givenItemId, species;
};
struct QuestLogEvent_Traded
{
    u16 speciesSent, speciesReceived;
    // A name that fills all seven bytes leaves no room for an end mark, so a reader must stop
    // after seven bytes by itself.
    u8 partnerName[7];
};
struct QuestLogEvent_LinkBattle
{
    u8 outcome;   // 0 win, 1 loss, 2 draw
    // Three names cover everyone but the player in a four-player battle. Each row has the same
    // seven-byte limit as partnerName, and row n starts at byte 1 + 7 * n of the record.
    u8 playerNames[3][7];
};
struct QuestLogEvent_MovedBoxCritter
{
    u16 species1, species2;
    u8 box1, box2;
};
struct QuestLogEvent_TrainerBattle
{
    u16 trainerId, speciesOpponent, speciesPlayer;
    u8 hpFractionId, mapSec;
};
struct QuestLogEvent_WildBattle
{
    // Both species sit in one record because a single recap line can tell of defeats and catches
    // together. With none, one or several of each there are 3 * 3 - 1 = 8 cases, and
    // QL_EVENT_TEXTS has one wild critter text for each.
    u16 defeatedSpecies, caughtSpecies;
    u8 mapSec;
};
struct QuestLogEvent_Departed
{
    // The two bytes fill exactly one 16-bit word; on a little-endian machine mapSec is its low
    // half. They are separate numberings: only locationId is bounded by QL_LOCATION_COUNT.
    u8 mapSec, locationId;
};
struct QuestLogEvent_FieldMove
{
    u16 species;
    u8 fieldMove, mapSec;
};
struct QuestLogEvent_Shop
{
    // The only 32-bit member in these records. It gives the struct four-byte alignment and spans
    // two words when the record is viewed as u16 data, the low half first on a little-endian
    // machine.
    u32 totalMoney;
    u16 lastItemId, itemQuantity;
    u8 mapSec;
    bool8 hasMultipleTransactions;
    // One byte is enough for an event id, since the highest is 42. It also brings the members to
    // 11 bytes, which alignment pads to 12.
    u8 logEventId;
};
struct QuestLogEvent_StoryItem
{
    u16 itemId;
    u8 mapSec;
};
// These checks pin the layout, so a changed member stops the build instead of silently moving
// data. Here 2 + 2 + 7 = 11 bytes are rounded up to 12 by the two-byte alignment of the species.
static_assert(sizeof(QuestLogEvent_Traded) == 12);
// 1 + 3 * 7 = 22; all members are bytes, so no padding is added.
static_assert(sizeof(QuestLogEvent_LinkBattle) == 22);
static_assert(sizeof(QuestLogEvent_TrainerBattle) == 8);
// 2 + 2 + 1 = 5 bytes, plus one byte of padding at the end that holds no data.
static_assert(sizeof(QuestLogEvent_WildBattle) == 6);

// The recap screen's tables and texts (the screen's own windows).
PC_ASSET_EXTERN(WindowTemplate, sQuestLogWindowTemplates, 3);
PC_ASSET_EXTERN(u8, sQuestLogTextColors, 3);
// Three 4-bit tiles of 8 x 8 pixels, 32 bytes each, 96 bytes in all.
PC_ASSET_EXTERN(u8, sDescriptionWindow_Gfx, 3 * 32);
PC_ASSET_EXTERN(u8, sQuestLogTextLineYCoords, 5);
#define QL_TEXT_CAPACITY 128   // chosen: room for the longest line of the recap
// This text and the next are declared on their own and are not in QL_EVENT_TEXTS, so code that
// expands that list does not reach them.
PC_ASSET_EXTERN(u8, gText_QuestLog_PreviouslyOnYourQuest, QL_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_QuestLog_SavedGameAtLocation, QL_TEXT_CAPACITY);

// Bytes of each event command with no repeat (0 for the action ids).
extern const u8 sQuestLogEventCmdSizes[QL_EVENT_COUNT];
// One byte per location id, so several locations can share one departure text.
PC_ASSET_EXTERN(u8, sLocationToDepartedTextId, QL_LOCATION_COUNT);
PC_ASSET_EXTERN(u16, sWorldMapFlags, QL_WORLD_MAP_FLAG_COUNT);

// The recap's texts.
#define QL_EVENT_TEXTS(X)                                       \
    X(gText_QuestLog_SwitchCritter1WithCritter2)                \
    X(gText_QuestLog_UsedTheKeyItem)                            \
    X(gText_QuestLog_UsedEscapeRope)                            \
    X(gText_QuestLog_UsedTheItem)                               \
    X(gText_QuestLog_UsedItemOnCritterAtThisLocation)           \
    X(gText_QuestLog_CritterLearnedMoveFromTM)                  \
    X(gText_QuestLog_CritterLearnedMoveFromHM)                  \
    X(gText_QuestLog_CritterReplacedMoveWithTM)                 \
    X(gText_QuestLog_CritterReplacedMoveWithHM)                 \
    X(gText_QuestLog_GaveCritterHeldItem)                       \
    X(gText_QuestLog_GaveCritterHeldItem2)                      \
    X(gText_QuestLog_GaveCritterHeldItemFromPC)                 \
    X(gText_QuestLog_TookHeldItemFromCritter)                   \
    X(gText_QuestLog_SwappedHeldItemsOnCritter)                 \
    X(gText_QuestLog_SwappedHeldItemFromPC)                     \
    X(gText_QuestLog_CrittersWereFullyRestoredAtCenter)         \
    X(gText_QuestLog_TradedCritter1ForPersonsCritter2)          \
    X(gText_QuestLog_SingleBattleWithPersonResultedInOutcome)   \
    X(gText_QuestLog_DoubleBattleWithPersonResultedInOutcome)   \
    X(gText_QuestLog_MultiBattleWithPeopleResultedInOutcome)    \
    X(gText_QuestLog_MingledInUnionRoom)                        \
    X(gText_QuestLog_ChattedWithManyTrainers)                   \
    X(gText_QuestLog_TradedCritter1ForTrainersCritter2)         \
    X(gText_QuestLog_BattledTrainerEndedInOutcome)              \
    X(gText_QuestLog_SwitchedCrittersBetweenBoxes)              \
    X(gText_QuestLog_SwitchedCrittersWithinBox)                 \
    X(gText_QuestLog_SwitchedPartyCritterForPCCritter)          \
    X(gText_QuestLog_MovedCritterToNewBox)                      \
    X(gText_QuestLog_MovedCritterWithinBox)                     \
    X(gText_QuestLog_WithdrewCritterFromPC)                     \
    X(gText_QuestLog_DepositedCritterInPC)                      \
    X(gText_QuestLog_SwitchedMultipleCritters)                  \
    X(gText_QuestLog_ADifferentSpot)                            \
    X(gText_QuestLog_StoredItemInPC)                            \
    X(gText_QuestLog_WithdrewItemFromPC)                        \
    X(gText_QuestLog_TookOnGymLeadersCritterWithCritterAndWon)  \
    X(gText_QuestLog_TookOnEliteFoursCritterWithCritterAndWon)  \
    X(gText_QuestLog_TookOnTrainersCritterWithCritterAndWon)    \
    X(gText_QuestLog_CaughtWildCritter)                         \
    X(gText_QuestLog_CaughtWildCritters)                        \
    X(gText_QuestLog_DefeatedWildCritter)                       \
    X(gText_QuestLog_DefeatedWildCritters)                      \
    X(gText_QuestLog_DefeatedWildCritterAndCaughtWildCritter)   \
    X(gText_QuestLog_DefeatedWildCritterAndCaughtWildCritters)  \
    X(gText_QuestLog_DefeatedWildCrittersAndCaughtWildCritter)  \
    X(gText_QuestLog_DefeatedWildCrittersAndCaughtWildCritters) \
    X(gText_QuestLog_PlayerBattledChampionRival)                \
    X(gText_QuestLog_PlayerSentOutCritter1RivalSentOutCritter2) \
    X(gText_QuestLog_WonTheMatchAsAResult)                      \
    X(gText_QuestLog_DepartedGym)                               \
    X(gText_QuestLog_Home)                                      \
    X(gText_CritterCenter)                                      \
    X(gText_QuestLog_BoughtItem)                                \
    X(gText_QuestLog_BoughtItemsIncludingItem)                  \
    X(gText_QuestLog_SoldNumOfItem)                             \
    X(gText_QuestLog_SoldItemsIncludingItem)                    \
    X(gText_QuestLog_JustOne)                                   \
    X(gText_QuestLog_Num)                                       \
    X(gText_QuestLog_ObtainedItemInLocation)                    \
    X(gText_QuestLog_ArrivedInLocation)                         \
    X(gText_QuestLog_Handily)                                   \
    X(gText_QuestLog_Tenaciously)                               \
    X(gText_QuestLog_Somehow)                                   \
    X(gText_QuestLog_Coolly)                                    \
    X(gText_QuestLog_Barely)                                    \
    X(gText_QuestLog_Win)                                       \
    X(gText_QuestLog_Loss)                                      \
    X(gText_QuestLog_Draw)                                      \
    X(gText_QuestLog_UsedFlash)                                 \
    X(gText_QuestLog_UsedCut)                                   \
    X(gText_QuestLog_UsedFly)                                   \
    X(gText_QuestLog_UsedStrength)                              \
    X(gText_QuestLog_UsedSurf)                                  \
    X(gText_QuestLog_UsedRockSmash)                             \
    X(gText_QuestLog_UsedWaterfall)                             \
    X(gText_QuestLog_UsedTeleportToLocation)                    \
    X(gText_QuestLog_UsedDigInLocation)                         \
    X(gText_QuestLog_UsedMilkDrink)                             \
    X(gText_QuestLog_UsedSoftboiled)                            \
    X(gText_QuestLog_UsedSweetScent)                            \
    X(gText_QuestLog_DepartedPlaceInTownForNextDestination)     \
    X(gText_QuestLog_LeftTownsLocationForNextDestination)       \
    X(gText_QuestLog_PlayedGamesAtGameCorner)                   \
    X(gText_QuestLog_RestedAtHome)                              \
    X(gText_QuestLog_LeftEldersLab)                             \
    X(gText_QuestLog_GymWasFullOfToughTrainers)                 \
    X(gText_QuestLog_HadGreatTimeInSafariZone)                  \
    X(gText_QuestLog_ManagedToGetOutOfLocation)                 \
    X(gText_QuestLog_DepartedTheLocationForNextDestination)     \
    X(gText_QuestLog_DepartedFromLocationToNextDestination)
// The semicolon belongs to the macro because the rows of QL_EVENT_TEXTS have no separators.
// X(gText_QuestLog_Win) becomes PC_ASSET_EXTERN(u8, gText_QuestLog_Win, 128); and likewise for
// every other row.
#define QL_DECLARE_TEXT(name) PC_ASSET_EXTERN(u8, name, QL_TEXT_CAPACITY);
// Declares every text of the list at once. A new text needs only a new row, and each row except
// the last must end in a backslash or the list is cut short there.
QL_EVENT_TEXTS(QL_DECLARE_TEXT)
#undef QL_DECLARE_TEXT
#define QL_LOCATION_NAME_CAPACITY 24   // chosen: the longest place name
PC_ASSET_EXTERN(u8, sLocationNameTexts, QL_LOCATION_COUNT *QL_LOCATION_NAME_CAPACITY);

// The stored size of a command starting at `cmd`, or 0 when it is no
// readable event command.
u16 QL_EventCommandBytes(const u16 *cmd);
