// The mystery gift records kept in the save: wonder news, the wonder card
// with its statistics and stamps, the questionnaire words and the recent
// link partners; and the game data a receiving game sends to a gift server.
#pragma once
#include <cstddef>

#include "multiplayer/wonder_news.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define WONDER_NEWS_SIZE 444
#define WONDER_CARD_SIZE 332
#define WONDER_TEXT_LENGTH 40
#define WONDER_NEWS_BODY_LINES 10
#define WONDER_CARD_BODY_LINES 4
#define MAX_STAMP_CARD_STAMPS 7
#define NUM_QUESTIONNAIRE_WORDS 4
#define NUM_TRAINER_ID_ROWS 2
#define NUM_RECENT_TRAINER_IDS 5
#define MAX_WONDER_CARD_STAT 999
#define NUM_RECEIVED_GIFT_FLAGS 20
#define CARD_FLAG_ID_FIRST 1000
#define CARD_FLAG_ID_LAST (CARD_FLAG_ID_FIRST + NUM_RECEIVED_GIFT_FLAGS - 1)
#define NUM_STAMP_SPECIES_MAX 411

#define CARD_TYPE_GIFT 0
#define CARD_TYPE_STAMP 1
#define CARD_TYPE_LINK_STAT 2
#define CARD_TYPE_INVALID 3
#define SEND_TYPE_DISALLOWED 0
#define SEND_TYPE_ALLOWED 1
#define SEND_TYPE_ALLOWED_ALWAYS 2
#define SEND_TYPE_INVALID 3
#define CARD_BG_TYPE_MAX 7

#define CARD_STAT_BATTLES_WON 0
#define CARD_STAT_BATTLES_LOST 1
#define CARD_STAT_NUM_TRADES 2
#define CARD_STAT_NUM_STAMPS 3
#define CARD_STAT_MAX_STAMPS 4

struct WonderNews
{
    u16 id;
    u8 sendType;
    u8 bgType;
    u8 titleText[WONDER_TEXT_LENGTH];
    u8 bodyText[WONDER_NEWS_BODY_LINES][WONDER_TEXT_LENGTH];
};
static_assert(sizeof(WonderNews) == WONDER_NEWS_SIZE);
static_assert(offsetof(WonderNews, bodyText) == 44);

struct WonderCard
{
    u16 flagId;
    u16 iconSpecies;
    u32 idNumber;
    u8 type : 2;
    u8 bgType : 4;
    u8 sendType : 2;
    u8 maxStamps;
    u8 titleText[WONDER_TEXT_LENGTH];
    u8 subtitleText[WONDER_TEXT_LENGTH];
    u8 bodyText[WONDER_CARD_BODY_LINES][WONDER_TEXT_LENGTH];
    u8 footerLine1Text[WONDER_TEXT_LENGTH];
    u8 footerLine2Text[WONDER_TEXT_LENGTH];
    u8 padding[2];
};
static_assert(sizeof(WonderCard) == WONDER_CARD_SIZE);
static_assert(offsetof(WonderCard, maxStamps) == 9);
static_assert(offsetof(WonderCard, bodyText) == 90);
static_assert(offsetof(WonderCard, footerLine2Text) == 290);

#define STAMP_SPECIES 0
#define STAMP_ID 1

struct WonderCardMetadata
{
    u16 battlesWon;
    u16 battlesLost;
    u16 numTrades;
    u16 iconSpecies;
    u16 stampData[2][MAX_STAMP_CARD_STAMPS];   // [STAMP_SPECIES] and [STAMP_ID]
};
static_assert(sizeof(WonderCardMetadata) == 36);
static_assert(offsetof(WonderCardMetadata, stampData) == 8);

// A stamp as it travels: species, then id.
struct WonderCardStamp
{
    u16 species;
    u16 id;
};
static_assert(sizeof(WonderCardStamp) == 4);

struct MysteryGiftLinkGameData
{
    u32 unk_00;
    u16 unk_04;
    u8 padding_06[2];
    u32 unk_08;
    u16 unk_0C;
    u8 padding_0E[2];
    u32 unk_10;
    u16 flagId;
    u16 questionnaireWords[NUM_QUESTIONNAIRE_WORDS];
    WonderCardMetadata cardMetadata;
    u8 maxStamps;
    u8 playerName[7];
    u8 playerTrainerId[4];
    u16 easyChatProfile[6];
    u8 gameCode[4];
    u8 version;
    u8 padding_5F;
};
static_assert(sizeof(MysteryGiftLinkGameData) == 96);
static_assert(offsetof(MysteryGiftLinkGameData, flagId) == 20);
static_assert(offsetof(MysteryGiftLinkGameData, cardMetadata) == 30);
static_assert(offsetof(MysteryGiftLinkGameData, maxStamps) == 66);
static_assert(offsetof(MysteryGiftLinkGameData, playerName) == 67);
static_assert(offsetof(MysteryGiftLinkGameData, playerTrainerId) == 74);
static_assert(offsetof(MysteryGiftLinkGameData, easyChatProfile) == 78);
static_assert(offsetof(MysteryGiftLinkGameData, gameCode) == 90);
static_assert(offsetof(MysteryGiftLinkGameData, version) == 94);

// For card flag ids 1000-1019, the event flag its gift script sets once the
// gift was collected.
PC_ASSET_EXTERN(u16, sReceivedGiftFlags, NUM_RECEIVED_GIFT_FLAGS);

// --- Accessors (into the live save) ---
WonderNews *GetSavedWonderNews(void);
WonderCard *GetSavedWonderCard(void);
WonderCardMetadata *GetSavedWonderCardMetadata(void);
WonderNewsMetadata *GetSavedWonderNewsMetadata(void);
u16 *GetQuestionnaireWordsPtr(void);

// --- Wonder news ---
bool32 ValidateWonderNews(const WonderNews *news);
bool32 ValidateSavedWonderNews(void);
bool32 SaveWonderNews(const WonderNews *news);
bool32 IsWonderNewsSameAsSaved(const WonderNews *news);
bool32 IsSendingSavedWonderNewsAllowed(void);
void ClearSavedWonderNews(void);
void ClearSavedWonderNewsAndRelated(void);
void ClearSavedWonderNewsMetadata(void);

// --- Wonder card ---
bool32 ValidateWonderCard(const WonderCard *card);
// The saved card's checks: its CRC matches, its fields are valid and a valid
// map-independent RAM script is saved with it.
bool8 ValidateSavedWonderCard(void);
bool32 SaveWonderCard(const WonderCard *card);
void ClearSavedWonderCardAndRelated(void);
void ClearSavedWonderCard(void);
void ClearSavedWonderCardMetadata(void);
void ClearSavedTrainerIds(void);
bool32 IsSendingSavedWonderCardAllowed(void);
void DisableWonderCardSending(WonderCard *card);
u16 GetWonderCardFlagId(void);
bool32 IsWonderCardFlagIDInValidRange(u16 flagId);
bool32 IsSavedWonderCardGiftNotReceived(void);

// --- Stamps ---
bool32 ValidateStamp(const u16 *stamp);
bool32 IsStampInMetadata(const WonderCardMetadata *data, const u16 *stamp, int maxStamps);
int GetNumStampsInMetadata(const WonderCardMetadata *data, int count);
u16 GetNumStampsInSavedCard(void);
bool32 MysteryGift_TrySaveStamp(const u16 *stamp);

// --- Statistics ---
// A statistic of the saved card (0 battles won, 1 lost, 2 trades, 3 stamps,
// 4 most stamps); 0 where the card's type has none.
u16 MysteryGift_GetCardStat(u32 stat);
void MysteryGift_DisableStats(void);
bool32 MysteryGift_TryEnableStatsByFlagId(u16 flagId);
void MysteryGift_TryIncrementStat(u32 stat, u32 trainerId);
void IncrementCardStat(u32 stat);
bool32 RecordTrainerId(u32 trainerId, u32 *ids, int count);
void IncrementCardStatForNewTrainer(u32 stat, u32 trainerId, u32 *ids, int count);

// --- Link game data ---
void MysteryGift_LoadLinkGameData(MysteryGiftLinkGameData *data);
bool32 MysteryGift_ValidateLinkGameData(const MysteryGiftLinkGameData *data);
u32 MysteryGift_CompareCardFlags(const u16 *flagId, const MysteryGiftLinkGameData *data);
u32 MysteryGift_CheckStamps(const u16 *stamp, const MysteryGiftLinkGameData *data);
bool32 MysteryGift_DoesQuestionnaireMatch(const MysteryGiftLinkGameData *data, const u16 *words);
u16 GetNumStampsInLinkData(const MysteryGiftLinkGameData *data);
u16 MysteryGift_GetCardStatFromLinkData(const MysteryGiftLinkGameData *data, u32 stat);

// --- New game ---
// Clears every gift record, resets the news reward and sets the default
// questionnaire words.
void ClearMysteryGift(void);
