// The trainer card: the 96-byte card record every player builds and the link
// carries, the four link players' cards, and the card screen with its front,
// back and flip.
#pragma once
#include <cstddef>

#include "gfx/bg.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define TRAINER_CARD_COUNT 4   // one per link player
#define TRAINER_CARD_STICKERS 3
#define TRAINER_CARD_STICKER_TYPES 4
#define TRAINER_CARD_ICONS 6
#define TRAINER_CARD_PROFILE_WORDS 4
#define TRAINER_CARD_PROFILE_WORD_SIZE 13
#define TRAINER_CARD_NAME_LENGTH 8
#define TRAINER_CARD_BADGES 8
#define TRAINER_CARD_MAX_STARS 4

#define CARD_TYPE_VARDA 0    // this game's layout
#define CARD_TYPE_CORRAN 1   // the sister editions' layout

#define VERSION_CARD_FIRST 4   // this game's two editions
#define VERSION_CARD_SECOND 5

#define CARD_STAR_RULE_SISTER 0
#define CARD_STAR_RULE_OWN 1

#define TRAINER_CARD_STRING_NAME 0
#define TRAINER_CARD_STRING_HOF_TIME 1
#define TRAINER_CARD_STRING_LINK_RECORD 2
#define TRAINER_CARD_STRING_WIN_LOSS 3
#define TRAINER_CARD_STRING_LINK_WINS 4
#define TRAINER_CARD_STRING_LINK_LOSSES 5
#define TRAINER_CARD_STRING_TRADES 6
#define TRAINER_CARD_STRING_TRADE_COUNT 7
#define TRAINER_CARD_STRING_BERRY_CRUSH 8
#define TRAINER_CARD_STRING_BERRY_CRUSH_COUNT 9
#define TRAINER_CARD_STRING_UNION_ROOM 10
#define TRAINER_CARD_STRING_UNION_ROOM_NUM 11
#define TRAINER_CARD_STRING_COUNT 12
#define TRAINER_CARD_STRING_SIZE 70

#define TRAINER_CARD_HELP_FRONT 10
#define TRAINER_CARD_HELP_BACK 11
#define SE_CARD_FLIP 242
#define SE_CARD_FLIPPED 243
#define SE_CARD_OPEN 244

// Game statistics and variables the card reads.
#define CARD_GAME_STAT_HOF_DEBUT 1
#define CARD_GAME_STAT_ENTERED_HOF 10
#define CARD_GAME_STAT_TRADES 21
#define CARD_GAME_STAT_LINK_WINS 23
#define CARD_GAME_STAT_LINK_LOSSES 24
#define CARD_GAME_STAT_UNION_ROOM 50
#define CARD_GAME_STAT_VEZEV_EZIDA 51
#define CARD_FLAG_CRITTERDEX 0x829
#define CARD_FLAG_BADGE_FIRST 0x820
#define CARD_VAR_ICON_TINT 0x4042
#define CARD_VAR_ICON_SPECIES_FIRST 0x4043
#define CARD_VAR_STICKER_FIRST 0x4049

// The part of the card the older sister editions know.
struct TrainerCardPLMO
{
    u8 gender;
    u8 stars;
    u8 hasCritterdex;
    u8 caughtAllCorran;
    u8 hasAllPaintings;
    u8 padding5;
    u16 hofDebutHours;
    u16 hofDebutMinutes;
    u16 hofDebutSeconds;
    u16 caughtCrittersCount;
    u16 trainerId;
    u16 playTimeHours;
    u16 playTimeMinutes;
    u16 linkBattleWins;
    u16 linkBattleLosses;
    u16 battleTowerWins;
    u16 battleTowerStraightWins;
    u16 contestsWithFriends;
    u16 critterblocksWithFriends;
    u16 critterTrades;
    u16 padding34;
    u32 money;
    u16 easyChatProfile[TRAINER_CARD_PROFILE_WORDS];
    u8 playerName[TRAINER_CARD_NAME_LENGTH];
};
static_assert(sizeof(TrainerCardPLMO) == 56);
static_assert(offsetof(TrainerCardPLMO, gender) == 0);
static_assert(offsetof(TrainerCardPLMO, stars) == 1);
static_assert(offsetof(TrainerCardPLMO, hasCritterdex) == 2);
static_assert(offsetof(TrainerCardPLMO, caughtAllCorran) == 3);
static_assert(offsetof(TrainerCardPLMO, hasAllPaintings) == 4);
static_assert(offsetof(TrainerCardPLMO, hofDebutHours) == 6);
static_assert(offsetof(TrainerCardPLMO, hofDebutMinutes) == 8);
static_assert(offsetof(TrainerCardPLMO, hofDebutSeconds) == 10);
static_assert(offsetof(TrainerCardPLMO, caughtCrittersCount) == 12);
static_assert(offsetof(TrainerCardPLMO, trainerId) == 14);
static_assert(offsetof(TrainerCardPLMO, playTimeHours) == 16);
static_assert(offsetof(TrainerCardPLMO, playTimeMinutes) == 18);
static_assert(offsetof(TrainerCardPLMO, linkBattleWins) == 20);
static_assert(offsetof(TrainerCardPLMO, linkBattleLosses) == 22);
static_assert(offsetof(TrainerCardPLMO, battleTowerWins) == 24);
static_assert(offsetof(TrainerCardPLMO, battleTowerStraightWins) == 26);
static_assert(offsetof(TrainerCardPLMO, contestsWithFriends) == 28);
static_assert(offsetof(TrainerCardPLMO, critterblocksWithFriends) == 30);
static_assert(offsetof(TrainerCardPLMO, critterTrades) == 32);
static_assert(offsetof(TrainerCardPLMO, money) == 36);
static_assert(offsetof(TrainerCardPLMO, easyChatProfile) == 40);
static_assert(offsetof(TrainerCardPLMO, playerName) == 48);

// The card each player builds and the link exchanges.
struct TrainerCard
{
    TrainerCardPLMO plmo;
    u8 version;
    u8 padding57;
    u16 hasAllFrontierSymbols;
    u32 vezevEzidaPoints;
    u32 unionRoomNum;
    u32 berriesPicked;
    u32 jumpsInRow;
    u8 shouldDrawStickers;
    u8 hasAllCritters;
    u8 critterIconTint;
    u8 facilityClass;
    u8 stickers[TRAINER_CARD_STICKERS];
    u8 padding83;
    u16 critterSpecies[TRAINER_CARD_ICONS];
};
static_assert(sizeof(TrainerCard) == 96);
static_assert(offsetof(TrainerCard, plmo) == 0);
static_assert(offsetof(TrainerCard, version) == 56);
static_assert(offsetof(TrainerCard, hasAllFrontierSymbols) == 58);
static_assert(offsetof(TrainerCard, vezevEzidaPoints) == 60);
static_assert(offsetof(TrainerCard, unionRoomNum) == 64);
static_assert(offsetof(TrainerCard, berriesPicked) == 68);
static_assert(offsetof(TrainerCard, jumpsInRow) == 72);
static_assert(offsetof(TrainerCard, shouldDrawStickers) == 76);
static_assert(offsetof(TrainerCard, hasAllCritters) == 77);
static_assert(offsetof(TrainerCard, critterIconTint) == 78);
static_assert(offsetof(TrainerCard, facilityClass) == 79);
static_assert(offsetof(TrainerCard, stickers) == 80);
static_assert(offsetof(TrainerCard, critterSpecies) == 84);

// The card screen's record.
struct TrainerCardData
{
    u8 mainState;
    u8 printState;
    u8 gfxLoadState;
    u8 bgPalLoadState;
    u8 flipDrawState;
    bool8 isLink;
    u8 timeColonBlinkTimer;
    bool8 timeColonInvisible;
    bool8 onBack;
    bool8 allowDMACopy;
    bool8 hasCritterdex;
    bool8 hasHofResult;
    bool8 hasLinkResults;
    bool8 hasBattleTowerWins;
    bool8 unused_E;
    bool8 unused_F;
    bool8 hasTrades;
    bool8 hasBadge[TRAINER_CARD_BADGES];
    u8 easyChatProfile[TRAINER_CARD_PROFILE_WORDS][TRAINER_CARD_PROFILE_WORD_SIZE];
    u8 strings[TRAINER_CARD_STRING_COUNT][TRAINER_CARD_STRING_SIZE];
    u16 critterIconPals[96];
    s8 flipBlendY;
    u8 cardType;
    MainCallback callback2;
    TrainerCard trainerCard;
    u16 frontTilemap[600];
    u16 backTilemap[600];
    u16 bgTilemap[600];
    u8 badgeTiles[1024];
    u16 stickerTiles[256];
    u16 cardTiles[4480];
    u16 cardTilemapBuffer[4096];
    u16 bgTilemapBuffer[4096];
    u16 cardTop;
    bool8 timeColonNeedDraw;
    u8 language;
};

extern TrainerCard gTrainerCards[TRAINER_CARD_COUNT];
extern TrainerCardData *sTrainerCardDataPtr;

// --- Game data ---
#define TRAINER_CARD_TEXT_CAPACITY 48   // chosen: a label of the card
// Room for LZ77 data of that many bytes stored as plain blocks.
#define TRAINER_CARD_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
#define TRAINER_CARD_CARD_PALETTE_COLORS 48

PC_ASSET_EXTERN(BgTemplate, sTrainerCardBgTemplates, 4);
// Window 0 message, 1 text, 2 picture, and the closing dummy template.
PC_ASSET_EXTERN(WindowTemplate, sTrainerCardWindowTemplates, 4);
PC_ASSET_EXTERN(u32, sVardaTrainerCardFront_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sCorranTrainerCardFront_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sVardaTrainerCardFrontLink_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sCorranTrainerCardFrontLink_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sVardaTrainerCardBack_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sCorranTrainerCardBack_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sVardaTrainerCardBg_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, sCorranTrainerCardBg_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_EXTERN(u32, gVardaTrainerCard_Gfx, TRAINER_CARD_LZ_WORDS(8960));
PC_ASSET_EXTERN(u32, gCorranTrainerCard_Gfx, TRAINER_CARD_LZ_WORDS(8960));
PC_ASSET_EXTERN(u32, sVardaTrainerCardBadges_Gfx, TRAINER_CARD_LZ_WORDS(1024));
PC_ASSET_EXTERN(u32, sTrainerCardStickers_Gfx, TRAINER_CARD_LZ_WORDS(512));
PC_ASSET_EXTERN(u16, gVardaTrainerCardBlue_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sVardaTrainerCardGreen_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sVardaTrainerCardBronze_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sVardaTrainerCardSilver_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sVardaTrainerCardGold_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, gCorranTrainerCardGreen_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sCorranTrainerCardBronze_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sCorranTrainerCardCopper_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sCorranTrainerCardSilver_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sCorranTrainerCardGold_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_EXTERN(u16, sVardaTrainerCardBadges_Pal, 16);
PC_ASSET_EXTERN(u16, sCorranTrainerCardBadges_Pal, 16);
PC_ASSET_EXTERN(u16, sVardaTrainerCardFemaleBg_Pal, 16);
PC_ASSET_EXTERN(u16, sCorranTrainerCardFemaleBg_Pal, 16);
PC_ASSET_EXTERN(u16, sTrainerCardStar_Pal, 16);
// Sticker palettes 1-4, one after the other.
PC_ASSET_EXTERN(u16, sTrainerCardStickerPals, TRAINER_CARD_STICKER_TYPES * 16);
// [card type][gender]: x, y in tiles of the picture window.
PC_ASSET_EXTERN(u8, sTrainerPicOffsets, 2 * 2 * 2);
// [card type][gender].
PC_ASSET_EXTERN(u8, sTrainerPicFacilityClasses, 2 * 2);
// [gender][trainer id & 7].
PC_ASSET_EXTERN(u8, sLinkTrainerPicFacilityClasses, 2 * 8);
PC_ASSET_EXTERN(u8, sStarYOffsets, 2);
PC_ASSET_EXTERN(u8, sTrainerCardTextColors, 3);
PC_ASSET_EXTERN(u8, sTrainerCardStatColors, 3);
PC_ASSET_EXTERN(u8, sTimeColonInvisibleTextColors, 3);
extern TrainerCard sLinkPlayerTrainerCardTemplate1;
extern TrainerCard sLinkPlayerTrainerCardTemplate2;

PC_ASSET_EXTERN(u8, gText_TrainerCardName, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TrainerCardIDNo, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TrainerCardMoney, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TrainerCardYen, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TrainerCardCritterdex, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TrainerCardNull, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TrainerCardTime, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Colon2, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Var1sTrainerCard, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HallOfFameDebut, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LinkBattles, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LinkCableBattles, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WinLossRatio, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterTrades, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_VezevEzidaes, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_UnionRoomTradesBattles, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WaitingTrainerFinishReading, TRAINER_CARD_TEXT_CAPACITY);

// --- Cards ---

// Fills the fields every card has; rule CARD_STAR_RULE_* counts the stars.
void SetPlayerCardData(TrainerCard *card, u8 starRule);
// A card for sending over the link, with this game's extras.
void TrainerCard_GenerateCardForLinkPlayer(TrainerCard *card);
// The stars of a link player's card; 0 for an id of 4 or more.
u8 GetTrainerCardStars(u8 cardId);
u32 GetCappedGameStat(u8 stat, u32 max);
u16 GetCaughtCrittersCount(void);
// The sister editions' star rule.
u8 GetTrainerStarCount(const TrainerCard *card);
// The layout of the card shown; 0 when no card screen is open.
u8 GetCardType(void);

// --- Screen ---

// Shows the player's own card; installs the callback when it closes.
void ShowPlayerTrainerCard(MainCallback callback);
// Shows the card a link player sent; an id of 4 or more installs the
// callback at once.
void ShowTrainerCardInLink(u8 cardId, MainCallback callback);
void Unref_InitTrainerCard(MainCallback callback);
void Unref_InitTrainerCardLink(MainCallback callback);
void Unref_InitTrainerCardLink2(MainCallback callback);
void CB2_InitTrainerCard(void);
void CB2_TrainerCard(void);
void VBlankCB_TrainerCard(void);
void HBlankCB_TrainerCard(void);
void Task_TrainerCard(u8 taskId);
void Task_DoCardFlipTask(u8 taskId);
void FlipTrainerCard(void);
// TRUE when no flip runs.
bool8 IsCardFlipTaskActive(void);
void BlinkTimeColon(void);
void TrainerCardNull(void);

// The flip's line offsets for a top line t (0-77) into 160 entries: the
// turn towards the back (down) or back again (up).
void BuildCardFlipOffsets(u16 *offsets, u16 t, bool8 down);
