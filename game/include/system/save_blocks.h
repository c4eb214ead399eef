// The three persistent records: SaveBlock1, SaveBlock2 and the boxed
// storage. Their sizes and every field offset are part of the save format
// (the sector save writes them byte for byte), so each field sits at a fixed
// place; bytes no module uses yet are reserved ranges named after their
// offset and carried unchanged.
#pragma once
#include "battle/battle_tower.h"
#include "critter/critter.h"
#include "multiplayer/mystery_gift.h"
#include "party/critter_storage.h"
#include "pc_addr.h"
#include "vnt/types.h"

// At SECTOR_DATA_SIZE (3968) bytes a sector, the three records need 4, 1 and 9 sectors: 15528 of
// 15872 bytes, 3872 of 3968, and 33744 of 35712. That adds up to the 14 of NUM_SECTORS_PER_SLOT,
// so a record that outgrows its last sector no longer fits a slot.
#define SAVE_BLOCK1_SIZE 15528
#define SAVE_BLOCK2_SIZE 3872
#define CRITTER_STORAGE_SIZE 33744
// The largest offset a record may move by; one byte more and its end would leave the area. The
// records hold u32 fields, so an offset also has to be a multiple of 4.
#define SAVE_BLOCK_RESERVE 128   // room behind each record for the moving offset

#define OPTIONS_BUTTON_MODE_HELP 0
#define OPTIONS_BUTTON_MODE_LR 1
#define OPTIONS_BUTTON_MODE_L_EQUALS_A 2

// The name arrays built on this add one byte, so a stored player name takes 8 bytes. Changing it
// moves every field behind a name.
#define PLAYER_NAME_LENGTH 7
#define TRAINER_ID_LENGTH 4
// 52 bytes give room for 416 one-bit flags.
#define CRITTERDEX_FLAG_BYTES 52
#define BOX_NAME_LENGTH 8
#define NUM_GAME_STATS 64
// 288 bytes hold 2304 one-bit flags. SaveBlock1 and QuestLogScene both size their flags by this,
// so a change resizes the live array and all four recorded copies.
#define NUM_FLAG_BYTES 288
#define NUM_VARS 256
#define MAIL_COUNT 16
#define MAIL_WORDS_COUNT 9
#define OBJECT_EVENTS_COUNT 16
#define OBJECT_EVENT_TEMPLATES_COUNT 64
#define QUEST_LOG_SCENE_COUNT 4
#define TRAINER_TOWER_COUNT 4

// The pockets lie back to back in SaveBlock1, four bytes a slot: 42 item slots take 168 bytes,
// from offset 784 to the key items at 952. Changing one count moves everything after that pocket.
#define BAG_ITEMS_COUNT 42
#define BAG_KEYITEMS_COUNT 30
#define BAG_CRITTERBALLS_COUNT 13
#define BAG_TMHM_COUNT 58
#define BAG_BERRIES_COUNT 43
#define PC_ITEMS_COUNT 30

struct Coords16
{
    s16 x;
    s16 y;
};
static_assert(sizeof(Coords16) == 4);

// Group comes before number here and both are signed, while ObjectEvent stores the number first
// and both unsigned. Copy field by field; a stored -1 here does not compare equal to the 255 that
// the same byte reads as there.
struct WarpData
{
    s8 mapGroup;
    s8 mapNum;
    s8 warpId;
    u8 padding;
    s16 x;
    s16 y;
};
static_assert(sizeof(WarpData) == 8);

struct ItemSlot
{
    u16 itemId;
    u16 quantity;
};
static_assert(sizeof(ItemSlot) == 4);

struct Mail
{
    u16 words[MAIL_WORDS_COUNT];
    // The 18 bytes of words, 8 of name and 4 of id put species at offset 30. The id is a byte
    // array because a u32 could not start at 26 without a two-byte gap.
    u8 playerName[PLAYER_NAME_LENGTH + 1];
    u8 trainerId[TRAINER_ID_LENGTH];
    u16 species;
    u16 itemId;
};
static_assert(sizeof(Mail) == 34);
static_assert(offsetof(Mail, species) == 30);

// A live object on the map (field/event_objects.h). The save copies the 16
// records whole, so this layout is stored: bit fields fill each byte from
// bit 0 up, little-endian.
struct ObjectEvent
{
    // byte 0
    u8 active : 1;
    u8 singleMovementActive : 1;
    u8 triggerGroundEffectsOnMove : 1;
    u8 triggerGroundEffectsOnStop : 1;
    u8 disableCoveringGroundEffects : 1;
    u8 landingJump : 1;
    u8 heldMovementActive : 1;
    u8 heldMovementFinished : 1;
    // byte 1
    u8 frozen : 1;
    u8 facingDirectionLocked : 1;
    u8 disableAnim : 1;
    u8 enableAnim : 1;
    u8 inanimate : 1;
    u8 invisible : 1;
    u8 offScreen : 1;
    u8 trackedByCamera : 1;
    // byte 2
    u8 isPlayer : 1;
    u8 hasReflection : 1;
    u8 inShortGrass : 1;
    u8 inShallowFlowingWater : 1;
    u8 inSandPile : 1;
    u8 inHotSprings : 1;
    u8 hasShadow : 1;
    u8 spriteAnimPausedBackup : 1;
    // byte 3
    u8 spriteAffineAnimPausedBackup : 1;
    u8 disableJumpLandingGroundEffect : 1;
    u8 fixedPriority : 1;
    u8 hideReflection : 1;
    // The spare bits have a name so that value-initialising the record zeroes them. Unnamed bits
    // would have no defined value, and the compile-time byte comparison below could not read them.
    u8 unused : 4;
    u8 spriteId;
    u8 graphicsId;
    u8 movementType;
    u8 trainerType;
    u8 localId;
    // Number before group, the reverse of WarpData and ObjectEventTemplate's neighbours in the
    // save such as QuestLogScene and RamScript.
    u8 mapNum;
    u8 mapGroup;
    // Both elevations share byte 11, this one in the low four bits. Each holds 0 to 15, and a
    // larger value loses its upper bits: 16 is stored as 0.
    u8 currentElevation : 4;
    u8 previousElevation : 4;
    Coords16 initialCoords;
    Coords16 currentCoords;
    Coords16 previousCoords;
    u8 facingDirection : 4;
    u8 movementDirection : 4;
    // Ranges are limited to 0 to 15 each, with X in the low half of byte 25 and Y in the high
    // half.
    u8 rangeX : 4;
    u8 rangeY : 4;
    u8 fieldEffectSpriteId;
    u8 warpArrowSpriteId;
    u8 movementActionId;
    u8 trainerRange_berryTreeId;
    u8 currentMetatileBehavior;
    u8 previousMetatileBehavior;
    u8 previousMovementDirection;
    u8 directionSequenceIndex;
    u8 playerCopyableMovement;
    // Rounds 35 bytes up to the 36 that the two-byte alignment of Coords16 calls for. Being a
    // named member, it is zeroed with the rest and can be compared in LandsOn.
    u8 padding;
};
static_assert(sizeof(ObjectEvent) == 36);
static_assert(offsetof(ObjectEvent, spriteId) == 4);
static_assert(offsetof(ObjectEvent, graphicsId) == 5);
static_assert(offsetof(ObjectEvent, movementType) == 6);
static_assert(offsetof(ObjectEvent, trainerType) == 7);
static_assert(offsetof(ObjectEvent, localId) == 8);
static_assert(offsetof(ObjectEvent, mapNum) == 9);
static_assert(offsetof(ObjectEvent, mapGroup) == 10);
static_assert(offsetof(ObjectEvent, initialCoords) == 12);
static_assert(offsetof(ObjectEvent, currentCoords) == 16);
static_assert(offsetof(ObjectEvent, previousCoords) == 20);
static_assert(offsetof(ObjectEvent, fieldEffectSpriteId) == 26);
static_assert(offsetof(ObjectEvent, warpArrowSpriteId) == 27);
static_assert(offsetof(ObjectEvent, movementActionId) == 28);
static_assert(offsetof(ObjectEvent, trainerRange_berryTreeId) == 29);
static_assert(offsetof(ObjectEvent, currentMetatileBehavior) == 30);
static_assert(offsetof(ObjectEvent, previousMetatileBehavior) == 31);
static_assert(offsetof(ObjectEvent, previousMovementDirection) == 32);
static_assert(offsetof(ObjectEvent, directionSequenceIndex) == 33);
static_assert(offsetof(ObjectEvent, playerCopyableMovement) == 34);
static_assert(offsetof(ObjectEvent, padding) == 35);

// The bit fields' places: the byte and bit a field set alone lands on. GCC
// evaluates a bit-field record's byte copy at compile time; clang (the fuzz
// build) does not yet, and the GCC builds check the same layout.
#if !defined(__clang__)
namespace object_event_layout {
// The array length must equal sizeof(ObjectEvent), since a bit cast between types of different
// sizes does not compile.
struct Bytes
{
    u8 b[36];
};
// Zeroes a record, lets set change one field, then compares all 36 bytes: the given byte must
// equal bits and the others must be 0. With previousElevation at 15, byte 11 must read 0xF0, so a
// field that spills into a neighbour fails as well as one that lands elsewhere.
template <typename F>
constexpr bool LandsOn(F set, u32 byte, u8 bits)
{
    ObjectEvent e{};
    set(e);
    Bytes out = __builtin_bit_cast(Bytes, e);
    for (u32 i = 0; i < 36; i++)
        if (out.b[i] != (i == byte ? bits : 0))
            return false;
    return true;
}
// Bytes 0 to 2 are pinned at bit 0 and bit 7, so adding, dropping or widening a field inside them
// breaks the build. The order of the fields in between rests on the declaration alone.
static_assert(LandsOn([](ObjectEvent &e) { e.active = 1; }, 0, 0x01));
static_assert(LandsOn([](ObjectEvent &e) { e.heldMovementFinished = 1; }, 0, 0x80));
static_assert(LandsOn([](ObjectEvent &e) { e.frozen = 1; }, 1, 0x01));
static_assert(LandsOn([](ObjectEvent &e) { e.trackedByCamera = 1; }, 1, 0x80));
static_assert(LandsOn([](ObjectEvent &e) { e.isPlayer = 1; }, 2, 0x01));
static_assert(LandsOn([](ObjectEvent &e) { e.spriteAnimPausedBackup = 1; }, 2, 0x80));
static_assert(LandsOn([](ObjectEvent &e) { e.spriteAffineAnimPausedBackup = 1; }, 3, 0x01));
static_assert(LandsOn([](ObjectEvent &e) { e.hideReflection = 1; }, 3, 0x08));
static_assert(LandsOn([](ObjectEvent &e) { e.currentElevation = 15; }, 11, 0x0F));
static_assert(LandsOn([](ObjectEvent &e) { e.previousElevation = 15; }, 11, 0xF0));
static_assert(LandsOn([](ObjectEvent &e) { e.facingDirection = 15; }, 24, 0x0F));
static_assert(LandsOn([](ObjectEvent &e) { e.movementDirection = 15; }, 24, 0xF0));
static_assert(LandsOn([](ObjectEvent &e) { e.rangeX = 15; }, 25, 0x0F));
static_assert(LandsOn([](ObjectEvent &e) { e.rangeY = 15; }, 25, 0xF0));
}   // namespace object_event_layout
#endif

// A map's description of an object event, as saved (field/event_objects.h
// reads objUnion).
struct ObjectEventTemplate
{
    u8 localId;
    u8 graphicsId;
    u8 kind;
    u8 padding;
    s16 x;
    s16 y;
    // Raw bytes whose meaning depends on the kind of template; their eight bytes must stay eight
    // to keep script at offset 16.
    u8 objUnion[8];
    // A PcAddr is a four-byte value, so the record is 16 + 4 + 2 + 2 = 24 bytes whatever the size
    // of a native pointer. A real pointer here would change the save format on a 64-bit build.
    PcAddr script;
    u16 flagId;
    u16 padding2;
};
static_assert(sizeof(ObjectEventTemplate) == 24);
static_assert(offsetof(ObjectEventTemplate, script) == 16);

// One recorded scene of the quest log; its contents belong to the quest log.
struct QuestLogScene
{
    u8 startType;
    u8 mapGroup;
    u8 mapNum;
    u8 warpId;
    s16 x;
    s16 y;
    // Each object event is reduced to 18 bytes, half of a full ObjectEvent, so records cannot be
    // copied across directly. The block takes 288 bytes and puts flags at 296.
    u8 objectEvents[16][18];
    u8 flags[NUM_FLAG_BYTES];
    u16 vars[NUM_VARS];
    // One 32-bit word stands for each 24-byte ObjectEventTemplate, 256 bytes instead of 1536. Like
    // the object events, they need converting in both directions.
    u32 objectEventTemplates[OBJECT_EVENT_TEMPLATES_COUNT];
    u16 script[128];
};
static_assert(sizeof(QuestLogScene) == 1608);
static_assert(offsetof(QuestLogScene, flags) == 296);
static_assert(offsetof(QuestLogScene, vars) == 584);
static_assert(offsetof(QuestLogScene, script) == 1352);

struct DayCareMail
{
    Mail message;
    u8 OT_name[PLAYER_NAME_LENGTH + 1];
    // The sizes 34 + 8 + 11 + 1 give the 54 bytes asserted below, so CRITTER_NAME_LENGTH is part
    // of the save format too.
    u8 critterName[CRITTER_NAME_LENGTH + 1];
    u8 gameLanguage : 4;
    u8 critterLanguage : 4;
};
static_assert(sizeof(DayCareMail) == 54);

struct DaycareCritter
{
    BoxCritter critter;
    DayCareMail mail;
    // The 80-byte critter and 54-byte mail end at 134; these two bytes bring the u32 step count to
    // 136.
    u8 padding[2];
    u32 steps;
};
static_assert(sizeof(DaycareCritter) == 140);
static_assert(offsetof(DaycareCritter, steps) == 136);

struct DayCare
{
    DaycareCritter critters[2];
    // Only 16 bits wide, unlike the 32-bit personality in Roamer, so a full personality does not
    // fit.
    u16 offspringPersonality;
    // An unsigned byte, so it goes from 255 back to 0; the long-running count is the u32 steps of
    // each DaycareCritter.
    u8 stepCounter;
    u8 padding;
};
static_assert(sizeof(DayCare) == 284);

struct Roamer
{
    u32 ivs;
    u32 personality;
    u16 species;
    u16 hp;
    u8 level;
    u8 status;
    u8 cool;
    u8 beauty;
    u8 cute;
    u8 smart;
    u8 tough;
    bool8 active;
    u8 filler[8];
};
static_assert(sizeof(Roamer) == 28);

struct Berry2
{
    // Seven bytes with no extra one, unlike the player name arrays, and not tied to
    // PLAYER_NAME_LENGTH. Together with firmness they fill the eight bytes before size.
    u8 name[7];
    u8 firmness;
    u16 size;
    u8 maxYield;
    u8 minYield;
    // Stored as PcAddr for the same reason as a template's script: two four-byte values at offsets
    // 12 and 16 keep the record at 28 bytes.
    PcAddr description1;
    PcAddr description2;
    u8 stageDuration;
    u8 spicy;
    u8 dry;
    u8 sweet;
    u8 bitter;
    u8 sour;
    u8 smoothness;
    u8 padding;
};
static_assert(sizeof(Berry2) == 28);

struct EnigmaBerry
{
    Berry2 berry;
    u8 itemEffect[18];
    u8 holdEffect;
    u8 holdEffectParam;
    u32 checksum;
};
static_assert(sizeof(EnigmaBerry) == 52);
static_assert(offsetof(EnigmaBerry, checksum) == 48);

// The saved wonder news and card. Their fields belong to the gift module.
struct MysteryGiftSave
{
    // Each checksum word stands directly before the record it is named after: news from 4, card
    // from 452, card metadata from 788. The questionnaire words, news metadata and trainer ids
    // have no such word. The records' sizes come from the gift module's header, so a change there
    // shows up in the offset checks below.
    u32 newsCrc;
    WonderNews news;
    u32 cardCrc;
    WonderCard card;
    u32 cardMetadataCrc;
    WonderCardMetadata cardMetadata;
    u16 questionnaireWords[4];
    WonderNewsMetadata newsMetadata;
    u8 padding[2];
    u32 trainerIds[2][5];
};
static_assert(sizeof(MysteryGiftSave) == 876);
static_assert(offsetof(MysteryGiftSave, card) == 452);
static_assert(offsetof(MysteryGiftSave, cardMetadata) == 788);
static_assert(offsetof(MysteryGiftSave, questionnaireWords) == 824);
static_assert(offsetof(MysteryGiftSave, newsMetadata) == 832);
static_assert(offsetof(MysteryGiftSave, trainerIds) == 836);

struct RamScript
{
    u32 checksum;
    u8 magic;
    u8 mapGroup;
    u8 mapNum;
    u8 objectId;
    // The 8 bytes of header and 995 of script come to 1003, and one padding byte completes the
    // 1004.
    u8 script[995];
    u8 padding;
};
static_assert(sizeof(RamScript) == 1004);

struct TrainerNameRecord
{
    u32 trainerId;
    u8 trainerName[PLAYER_NAME_LENGTH + 1];
};
static_assert(sizeof(TrainerNameRecord) == 12);

struct TrainerTower
{
    u32 timer;
    u32 bestTime;   // combined with the save key
    u8 floorsCleared;
    u8 unk9;
    u8 receivedPrize : 1;
    u8 checkedFinalTime : 1;
    u8 spokeToOwner : 1;
    u8 hasLost : 1;
    u8 unkA_4 : 1;
    u8 validated : 1;
    // Unnamed bits that fill up the flag byte; code cannot reach them by name, so they suit no
    // stored data.
    u8 : 2;
    u8 padding;
};
static_assert(sizeof(TrainerTower) == 12);

// The fields are laid out so that natural alignment adds no hidden gaps, and reserved ranges carry
// their hexadecimal offset: reserved_0692 starts at 0x692 = 1682, right after the 100 rematch
// bytes from 1582, and its 14 bytes reach objectEvents at 1696. To use part of a reserved range,
// split it and keep the total, or the asserts below fail.
struct SaveBlock1
{
    Coords16 pos;
    WarpData location;
    WarpData continueGameWarp;
    WarpData dynamicWarp;
    WarpData lastHealLocation;
    WarpData escapeWarp;
    u16 savedMusic;
    u8 weather;
    u8 weatherCycleStage;
    u8 flashLevel;
    u8 reserved_0031;
    u16 mapLayoutId;
    u8 playerPartyCount;
    // Besides holding bytes 53 to 55, this brings the party to offset 56, a multiple of 4.
    u8 reserved_0035[3];
    Critter playerParty[PARTY_SIZE];
    u32 money;   // combined with the save key
    u16 coins;   // combined with the key's low half
    u16 registeredItem;
    ItemSlot pcItems[PC_ITEMS_COUNT];
    ItemSlot bagPocket_Items[BAG_ITEMS_COUNT];
    ItemSlot bagPocket_KeyItems[BAG_KEYITEMS_COUNT];
    ItemSlot bagPocket_CritterBalls[BAG_CRITTERBALLS_COUNT];
    ItemSlot bagPocket_TMHM[BAG_TMHM_COUNT];
    ItemSlot bagPocket_Berries[BAG_BERRIES_COUNT];
    // Separate storage from seen2 and from Critterdex::seen in SaveBlock2, all three 52 bytes
    // long. Writing one leaves the other two as they were.
    u8 seen1[CRITTERDEX_FLAG_BYTES];
    u16 trainerRematchStepCounter;
    u8 trainerRematches[100];
    u8 reserved_0692[14];
    ObjectEvent objectEvents[OBJECT_EVENTS_COUNT];
    ObjectEventTemplate objectEventTemplates[OBJECT_EVENT_TEMPLATES_COUNT];
    u8 flags[NUM_FLAG_BYTES];
    u16 vars[NUM_VARS];
    u32 gameStats[NUM_GAME_STATS];   // combined with the save key
    // Four scenes of 1608 bytes take 6432, more than two fifths of the whole record. One added
    // byte per scene would move everything from offset 11296 on.
    QuestLogScene questLog[QUEST_LOG_SCENE_COUNT];
    u16 easyChatProfile[6];
    u16 easyChatBattleStart[6];
    u16 easyChatBattleWon[6];
    u16 easyChatBattleLost[6];
    Mail mail[MAIL_COUNT];
    u8 additionalPhrases[5];
    u8 reserved_2E75[107];
    DayCare daycare;
    Roamer roamer;
    EnigmaBerry enigmaBerry;
    u8 rivalName[PLAYER_NAME_LENGTH + 1];
    u8 giftRibbons[11];
    u8 reserved_305F[33];
    MysteryGiftSave mysteryGift;
    u8 reserved_33EC[400];
    RamScript ramScript;
    u8 reserved_3968[16];
    u8 seen2[CRITTERDEX_FLAG_BYTES];
    u8 reserved_39AC[8];
    u16 zovuVuzeviz[16];
    u8 reserved_39D4[64];
    u8 registeredTexts[10][21];
    u8 reserved_3AE6[2];
    TrainerNameRecord trainerNameRecords[20];
    DaycareCritter route5DayCareCritter;
    u8 reserved_3C64[16];
    u32 towerChallengeId;
    TrainerTower trainerTower[TRAINER_TOWER_COUNT];
};
static_assert(sizeof(SaveBlock1) == SAVE_BLOCK1_SIZE);
static_assert(offsetof(SaveBlock1, location) == 4);
static_assert(offsetof(SaveBlock1, continueGameWarp) == 12);
static_assert(offsetof(SaveBlock1, dynamicWarp) == 20);
static_assert(offsetof(SaveBlock1, lastHealLocation) == 28);
static_assert(offsetof(SaveBlock1, escapeWarp) == 36);
static_assert(offsetof(SaveBlock1, savedMusic) == 44);
static_assert(offsetof(SaveBlock1, weather) == 46);
static_assert(offsetof(SaveBlock1, weatherCycleStage) == 47);
static_assert(offsetof(SaveBlock1, flashLevel) == 48);
static_assert(offsetof(SaveBlock1, mapLayoutId) == 50);
static_assert(offsetof(SaveBlock1, playerPartyCount) == 52);
static_assert(offsetof(SaveBlock1, playerParty) == 56);
static_assert(offsetof(SaveBlock1, money) == 656);
static_assert(offsetof(SaveBlock1, coins) == 660);
static_assert(offsetof(SaveBlock1, registeredItem) == 662);
static_assert(offsetof(SaveBlock1, pcItems) == 664);
static_assert(offsetof(SaveBlock1, bagPocket_Items) == 784);
static_assert(offsetof(SaveBlock1, bagPocket_KeyItems) == 952);
static_assert(offsetof(SaveBlock1, bagPocket_CritterBalls) == 1072);
static_assert(offsetof(SaveBlock1, bagPocket_TMHM) == 1124);
static_assert(offsetof(SaveBlock1, bagPocket_Berries) == 1356);
static_assert(offsetof(SaveBlock1, seen1) == 1528);
static_assert(offsetof(SaveBlock1, trainerRematchStepCounter) == 1580);
static_assert(offsetof(SaveBlock1, trainerRematches) == 1582);
static_assert(offsetof(SaveBlock1, objectEvents) == 1696);
static_assert(offsetof(SaveBlock1, objectEventTemplates) == 2272);
static_assert(offsetof(SaveBlock1, flags) == 3808);
static_assert(offsetof(SaveBlock1, vars) == 4096);
static_assert(offsetof(SaveBlock1, gameStats) == 4608);
static_assert(offsetof(SaveBlock1, questLog) == 4864);
static_assert(offsetof(SaveBlock1, easyChatProfile) == 11296);
static_assert(offsetof(SaveBlock1, mail) == 11344);
static_assert(offsetof(SaveBlock1, additionalPhrases) == 11888);
static_assert(offsetof(SaveBlock1, daycare) == 12000);
static_assert(offsetof(SaveBlock1, roamer) == 12284);
static_assert(offsetof(SaveBlock1, enigmaBerry) == 12312);
static_assert(offsetof(SaveBlock1, rivalName) == 12364);
static_assert(offsetof(SaveBlock1, giftRibbons) == 12372);
static_assert(offsetof(SaveBlock1, mysteryGift) == 12416);
static_assert(offsetof(SaveBlock1, ramScript) == 13692);
static_assert(offsetof(SaveBlock1, seen2) == 14712);
static_assert(offsetof(SaveBlock1, zovuVuzeviz) == 14772);
static_assert(offsetof(SaveBlock1, registeredTexts) == 14868);
static_assert(offsetof(SaveBlock1, trainerNameRecords) == 15080);
static_assert(offsetof(SaveBlock1, route5DayCareCritter) == 15320);
static_assert(offsetof(SaveBlock1, towerChallengeId) == 15476);
static_assert(offsetof(SaveBlock1, trainerTower) == 15480);

struct Critterdex
{
    u8 order;
    u8 mode;
    u8 unused;
    u8 nationalMagic;
    u32 glyphetPersonality;
    u32 dizzpawPersonality;
    u32 unknown3;
    // The 16 bytes in front place owned at 16 and seen at 68; both use the same flag count as the
    // seen arrays in SaveBlock1.
    u8 owned[CRITTERDEX_FLAG_BYTES];
    u8 seen[CRITTERDEX_FLAG_BYTES];
};
static_assert(sizeof(Critterdex) == 120);
static_assert(offsetof(Critterdex, owned) == 16);
static_assert(offsetof(Critterdex, seen) == 68);

// The battle facility's saved records. Their fields belong to the battle
// facility module.
struct BattleTowerData
{
    BattleTowerRecord playerRecord;
    // Each record is 164 bytes, the same type as the player's own, and the five of them end at
    // 984.
    BattleTowerRecord records[TOWER_RECORDS_COUNT];
    u16 firstCritterSpecies;
    u16 defeatedBySpecies;
    u8 defeatedByTrainerName[8];
    u8 firstCritterNickname[10];
    u8 padding[2];
    BattleTowerCardscanTrainer cardscanTrainer;
    // A one-bit field stores just 0 or 1; assigning 2 leaves 0.
    u8 battleTowerLevelType : 1;
    u8 unk_554 : 1;
    u8 : 6;
    u8 battleOutcome;
    u8 var_4AE[2];
    u16 curChallengeBattleNum[2];
    u16 curStreakChallengesNum[2];
    u16 recordWinStreaks[2];
    u8 battleTowerTrainerId;
    u8 selectedPartyCritters[3];
    u16 prizeItem;
    u8 battledTrainerIds[6];
    u16 totalBattleTowerWins;
    u16 bestBattleTowerWinStreak;
    u16 currentWinStreaks[2];
    u8 lastStreakLevelType;
    // Fills the record from 1233 (0x4D1) to 2024. The offset in the name counts from the start of
    // BattleTowerData, not from SaveBlock2, where this record begins at 152.
    u8 filler_4D1[791];
};
static_assert(sizeof(BattleTowerData) == 2024);
static_assert(offsetof(BattleTowerData, records) == 164);
static_assert(offsetof(BattleTowerData, firstCritterSpecies) == 984);
static_assert(offsetof(BattleTowerData, defeatedByTrainerName) == 988);
static_assert(offsetof(BattleTowerData, cardscanTrainer) == 1008);
static_assert(offsetof(BattleTowerData, var_4AE) == 1198);
static_assert(offsetof(BattleTowerData, battleTowerTrainerId) == 1212);
static_assert(offsetof(BattleTowerData, battledTrainerIds) == 1218);
static_assert(offsetof(BattleTowerData, battleOutcome) == 1197);
static_assert(offsetof(BattleTowerData, lastStreakLevelType) == 1232);

struct LinkBattleRecord
{
    u8 name[PLAYER_NAME_LENGTH + 1];
    u16 trainerId;
    u16 wins;
    u16 losses;
    u16 draws;
};
static_assert(sizeof(LinkBattleRecord) == 16);

struct LinkBattleRecords
{
    LinkBattleRecord entries[5];
    // The 80 bytes of entries, 5 of languages and 1 of padding make 86, so in SaveBlock2 the
    // record ends at 2774, which is 0xAD6, where the next reserved range starts.
    u8 languages[5];
    u8 padding;
};
static_assert(sizeof(LinkBattleRecords) == 86);

struct CritterJumpRecords
{
    u16 jumpsInRow;
    u16 unused1;
    u16 excellentsInRow;
    u16 gamesWithMaxPlayers;
    u32 unused2;
    u32 bestJumpScore;
};
static_assert(sizeof(CritterJumpRecords) == 16);

struct BerryPickingResults
{
    u32 bestScore;
    u16 berriesPicked;
    u16 berriesPickedInRow;
    u8 field_8[8];
};
static_assert(sizeof(BerryPickingResults) == 16);

struct VezevEzida
{
    u16 pressingSpeeds[4];
    u32 berryPowderAmount;   // combined with the save key
    u32 unk;
};
static_assert(sizeof(VezevEzida) == 16);

struct SaveBlock2
{
    u8 playerName[PLAYER_NAME_LENGTH + 1];
    u8 playerGender;
    u8 specialSaveWarpFlags;
    // Starts at offset 10, which is not a multiple of 4, so the id has to be read byte by byte or
    // copied out rather than through a u32 pointer.
    u8 playerTrainerId[TRAINER_ID_LENGTH];
    u16 playTimeHours;
    u8 playTimeMinutes;
    u8 playTimeSeconds;
    // Counts frames below a second: 60 make one second of play time.
    u8 playTimeVBlanks;
    u8 optionsButtonMode;
    // This and the next six fields fill exactly one u16 (3 + 5 + 1 + 1 + 1 + 1 + 4 bits) at offset
    // 20. Text speed can hold 0 to 7 and the window frame 0 to 31; larger values are cut to those
    // bits.
    u16 optionsTextSpeed : 3;
    u16 optionsWindowFrameType : 5;
    u16 optionsSound : 1;
    u16 optionsBattleStyle : 1;
    u16 optionsBattleSceneOff : 1;
    u16 regionMapZoom : 1;
    u16 optionsUnused : 4;
    u8 reserved_0016[2];
    Critterdex critterdex;
    u32 tsrnLinkFlags;
    bool8 unkFlag1;
    bool8 unkFlag2;
    u8 reserved_0096[2];
    BattleTowerData battleTower;
    u16 mapView[256];
    LinkBattleRecords linkBattleRecords;
    u8 reserved_0AD6[38];
    CritterJumpRecords critterJump;
    BerryPickingResults berryPick;
    VezevEzida vezevEzida;
    u8 reserved_0B2C[1008];
    // Changing the key means converting, in the same step, everything stored in combination with
    // it: money, coins, the game stats, the berry powder amount and each tower's best time. A
    // value left under the old key reads back wrong.
    u32 encryptionKey;
};
static_assert(sizeof(SaveBlock2) == SAVE_BLOCK2_SIZE);
static_assert(offsetof(SaveBlock2, playerGender) == 8);
static_assert(offsetof(SaveBlock2, specialSaveWarpFlags) == 9);
static_assert(offsetof(SaveBlock2, playerTrainerId) == 10);
static_assert(offsetof(SaveBlock2, playTimeHours) == 14);
static_assert(offsetof(SaveBlock2, optionsButtonMode) == 19);
static_assert(offsetof(SaveBlock2, critterdex) == 24);
static_assert(offsetof(SaveBlock2, tsrnLinkFlags) == 144);
static_assert(offsetof(SaveBlock2, battleTower) == 152);
static_assert(offsetof(SaveBlock2, mapView) == 2176);
static_assert(offsetof(SaveBlock2, linkBattleRecords) == 2688);
static_assert(offsetof(SaveBlock2, critterJump) == 2812);
static_assert(offsetof(SaveBlock2, berryPick) == 2828);
static_assert(offsetof(SaveBlock2, vezevEzida) == 2844);
static_assert(offsetof(SaveBlock2, encryptionKey) == 3868);

struct CritterStorage
{
    u8 currentBox;
    // Keeps the boxes at offset 4, aligned for the 32-bit data of their records.
    u8 reserved_0001[3];
    // Fourteen boxes of 30 critters at 80 bytes each take 33600 bytes, which puts the names at
    // 33604. Names of 9 bytes then fill 126 and the wallpapers the final 14.
    BoxCritter boxes[TOTAL_BOXES_COUNT][IN_BOX_COUNT];
    u8 boxNames[TOTAL_BOXES_COUNT][BOX_NAME_LENGTH + 1];
    u8 boxWallpapers[TOTAL_BOXES_COUNT];
};
static_assert(sizeof(CritterStorage) == CRITTER_STORAGE_SIZE);
static_assert(offsetof(CritterStorage, boxes) == 4);
static_assert(offsetof(CritterStorage, boxNames) == 33604);
static_assert(offsetof(CritterStorage, boxWallpapers) == 33730);

// The records sit at an offset inside these areas, each the record followed
// by its reserve; the pointers below are the only way in.
struct SaveBlock2Area
{
    SaveBlock2 block;
    u8 reserve[SAVE_BLOCK_RESERVE];
};
struct SaveBlock1Area
{
    SaveBlock1 block;
    u8 reserve[SAVE_BLOCK_RESERVE];
};
struct CritterStorageArea
{
    CritterStorage block;
    u8 reserve[SAVE_BLOCK_RESERVE];
};
static_assert(sizeof(SaveBlock2Area) == 4000);
static_assert(sizeof(SaveBlock1Area) == 15656);

extern SaveBlock2Area gSaveBlock2Area;
extern SaveBlock1Area gSaveBlock1Area;
extern CritterStorageArea gCritterStorageArea;
// The records at offset 0 of their areas.
extern SaveBlock2 &gSaveBlock2;
// A fixed name for offset 0. Once the matching pointer has moved on, this no longer refers to the
// live record.
extern SaveBlock1 &gSaveBlock1;
extern CritterStorage &gCritterStorage;
// Read these pointers anew after anything that may move the records. An address taken earlier,
// such as the data pointer of a SaveSectorLocation, still shows the old place.
extern SaveBlock2 *gSaveBlock2Ptr;
extern SaveBlock1 *gSaveBlock1Ptr;
extern CritterStorage *gCritterStoragePtr;
