// The battle tower and the card-reader trainer: their saved records, the
// built-in trainers and creature templates, the script specials that run a
// challenge, and the opponent's name, class and picture for the battle.
#pragma once
#include <cstddef>

#include "critter/critter.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define TOWER_TRAINER_NAME_LENGTH 7
#define TOWER_PARTY_SIZE 3
#define TOWER_LEVEL_TYPE_COUNT 2

// Opponent ids kept in battleTowerTrainerId.
#define TOWER_BUILT_IN_TRAINERS 100
#define TOWER_RECORD_TRAINER_FIRST 100
#define TOWER_RECORDS_COUNT 5
#define TOWER_CARDSCAN_TRAINER_ID 200

// A tower record: the player's own one or one received from another player.
struct BattleTowerRecord
{
    u8 battleTowerLevelType;
    u8 trainerClass;   // facility class
    u16 winStreak;
    u8 name[TOWER_TRAINER_NAME_LENGTH + 1];
    u8 trainerId[4];
    u16 greeting[6];   // easy-chat words
    BattleTowerCritter party[TOWER_PARTY_SIZE];
    u32 checksum;   // the sum of the 40 words before it
};
static_assert(sizeof(BattleTowerRecord) == 164);
static_assert(offsetof(BattleTowerRecord, greeting) == 16);
static_assert(offsetof(BattleTowerRecord, party) == 28);
static_assert(offsetof(BattleTowerRecord, checksum) == 160);

// The trainer loaded from a scanned card.
struct BattleTowerCardscanTrainer
{
    u8 unk0;
    u8 trainerClass;   // facility class
    u16 winStreak;
    u8 name[TOWER_TRAINER_NAME_LENGTH + 1];
    u8 trainerId[4];
    u16 greeting[6];
    u16 farewellPlayerLost[6];
    u16 farewellPlayerWon[6];
    BattleTowerCritter party[TOWER_PARTY_SIZE];
    u32 checksum;   // the sum of the 46 words before it
};
static_assert(sizeof(BattleTowerCardscanTrainer) == 188);
static_assert(offsetof(BattleTowerCardscanTrainer, greeting) == 16);
static_assert(offsetof(BattleTowerCardscanTrainer, farewellPlayerLost) == 28);
static_assert(offsetof(BattleTowerCardscanTrainer, farewellPlayerWon) == 40);
static_assert(offsetof(BattleTowerCardscanTrainer, party) == 52);
static_assert(offsetof(BattleTowerCardscanTrainer, checksum) == 184);

#define CARDSCAN_TRAINER_SIZE 188

// A built-in tower trainer.
struct BattleTowerTrainer
{
    u8 trainerClass;   // facility class
    u8 name[3];
    u8 teamFlags;
    u8 padding;
    u16 greeting[6];
};
static_assert(sizeof(BattleTowerTrainer) == 18);
static_assert(offsetof(BattleTowerTrainer, greeting) == 6);

// A creature a built-in trainer's party is drawn from.
struct BattleTowerCritterTemplate
{
    u16 species;
    u8 heldItem;   // index into sBattleTowerHeldItems
    u8 teamFlags;
    u16 moves[MAX_CRITTER_MOVES];
    u8 evSpread;   // the stats that get effort values, bit 0 HP
    u8 nature;
};
static_assert(sizeof(BattleTowerCritterTemplate) == 14);
static_assert(offsetof(BattleTowerCritterTemplate, moves) == 4);
static_assert(offsetof(BattleTowerCritterTemplate, evSpread) == 12);

#define TOWER_TEMPLATES_COUNT 300
#define TOWER_HELD_ITEMS_COUNT 64
#define TOWER_BANNED_SPECIES_END 0xFFFF
#define TOWER_SHORT_PRIZES_COUNT 6
#define TOWER_LONG_PRIZES_COUNT 9
#define TOWER_BAN_TEXT_CAPACITY 16   // chosen: the ban list's separators and endings are a few characters

PC_ASSET_EXTERN(BattleTowerTrainer, sBattleTowerTrainers, TOWER_BUILT_IN_TRAINERS);
PC_ASSET_EXTERN(BattleTowerCritterTemplate, gBattleTowerLevel50Critters, TOWER_TEMPLATES_COUNT);
PC_ASSET_EXTERN(BattleTowerCritterTemplate, gBattleTowerLevel100Critters, TOWER_TEMPLATES_COUNT);
PC_ASSET_EXTERN(u16, sBattleTowerHeldItems, TOWER_HELD_ITEMS_COUNT);
PC_ASSET_EXTERN(u16, sShortStreakPrizes, TOWER_SHORT_PRIZES_COUNT);
PC_ASSET_EXTERN(u16, sLongStreakPrizes, TOWER_LONG_PRIZES_COUNT);
PC_ASSET_EXTERN(u8, gText_BattleTowerBan_Space, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleTowerBan_Newline1, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleTowerBan_Newline2, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleTowerBan_Is1, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleTowerBan_Is2, TOWER_BAN_TEXT_CAPACITY);

// --- Script specials ---
// Arguments come in gSpecialVar_0x8004 and gSpecialVar_0x8005; those that
// answer set gSpecialVar_Result and return it, the others return 0.
u16 BattleTowerMapScript2(void);
u16 ChooseNextBattleTowerTrainer(void);
u16 CheckPartyBattleTowerBanlist(void);
u16 PrintBattleTowerTrainerGreeting(void);
u16 BufferCardscanTrainerGreeting(void);
u16 StartSpecialBattle(void);
u16 SetBattleTowerProperty(void);
u16 BattleTowerUtil(void);
u16 SetBattleTowerParty(void);
u16 SaveBattleTowerProgress(void);
[[noreturn]] u16 BattleTower_SoftReset(void);
u16 DetermineBattleTowerPrize(void);
u16 GiveBattleTowerPrize(void);
u16 AwardBattleTowerRibbons(void);
u16 ValidateCardscanTrainer(void);
u16 SetCardscanTrainerGfxId(void);
u16 Dummy_TryEnableMarqueeTrainerBattleTower(void);

// --- Streaks and records ---

// 7 x challenge + battle - 8 of the level type, at most 9999.
u16 GetCurrentBattleTowerWinStreak(u8 levelType);
void SaveCurrentWinStreak(void);
void ResetBattleTowerStreak(u8 levelType);
u32 BattleTowerRecordSum(const BattleTowerRecord *record);
u32 CardscanTrainerSum(const BattleTowerCardscanTrainer *trainer);
void SetBattleTowerRecordChecksum(BattleTowerRecord *record);
void SetCardscanTrainerChecksum(BattleTowerCardscanTrainer *trainer);
void ClearBattleTowerRecord(BattleTowerRecord *record);
void ClearCardscanTrainer(BattleTowerCardscanTrainer *trainer);
// Zeroes the player's record and each received one whose checksum is wrong.
void ValidateBattleTowerRecordChecksums(void);
// Stores a received record over the same trainer's, an empty one or one of
// the lowest streak; a record that is not valid is not stored.
void UpdateOrInsertReceivedBattleTowerRecord(const BattleTowerRecord *record);
// Rebuilds the player's own record from the chosen three creatures.
void SetPlayerBattleTowerRecord(void);
void SetBattleTowerTrainerGfxId(void);

// --- The opponent ---

bool8 ChooseSpecialBattleTowerTrainer(void);
bool8 ShouldBattleCardscanTrainer(u8 levelType, u16 streak);
void FillBattleTowerTrainerParty(void);
// Adds a creature to the eligible lists (PARTY_SIZE entries each) and
// raises *count when it can enter.
void CheckCritterBattleTowerBanlist(u16 species, u16 heldItem, u8 levelType, u8 level, u16 *speciesList,
                                    u16 *itemList, u8 *count);
// Six easy-chat words into gStringVar4.
void BufferBattleTowerTrainerMessage(const u16 *words);
void PrintCardscanTrainerFarewellMessage(void);
void CB2_FinishCardscanBattle(void);
void Task_WaitBT(u8 taskId);

// The current opponent's class, name and picture for the battle texts and
// the opponent's controller; an id that names no opponent reads as 0.
u8 GetBattleTowerTrainerClassNameId(void);
void GetBattleTowerTrainerName(u8 *dest);
u8 GetBattleTowerTrainerFrontSpriteId(void);
u8 GetCardscanTrainerFrontSpriteId(void);
u8 GetCardscanTrainerClassId(void);
// The card-reader trainer's first five name characters and the end mark.
void CopyCardscanTrainerName5(u8 *dest);
