// The creature record: the 80-byte stored form and the 100-byte party form,
// the protected blocks with their order, cipher and checksum, field access by
// id, creation and handing a new creature to the player.
#pragma once
#include "critter/critter_info.h"
#include "vnt/types.h"

#define PARTY_SIZE 6
// Exactly the size of otName in BoxCritter, so a seven-letter name fills the field and leaves no
// byte for an end code. The battle record holds the same name in 8 bytes.
#define CRITTER_OT_NAME_LENGTH 7
#define CRITTER_MAX_IV 31
// One above CRITTER_MAX_IV. The IV fields are 5 bits wide and hold 0-31, so 32 can never be a real
// value and can share the fixedIV argument with the real ones.
#define CRITTER_RANDOM_IVS 32
#define CRITTER_LANGUAGE_SHORT_NAME 1
#define CRITTER_MAIL_NONE 0xFF
#define CRITTER_STANDARD_BALL 4
#define MOVE_NONE 0
#define MOVE_LIST_END MOVES_COUNT
#define MAX_CRITTER_MOVES 4

#define OT_ID_PLAYER_ID 0
#define OT_ID_PRESET 1
#define OT_ID_RANDOM_NO_SHINY 2

// Zero is a success here, so compare the result of a hand-over with these names instead of testing
// it as a boolean.
#define CRITTER_GIVEN_TO_PARTY 0
#define CRITTER_GIVEN_TO_PC 1
#define CRITTER_CANT_GIVE 2

// Both codes sit at the top of the u16 range, away from move ids. Keep the result in a u16: stored
// in an s16, 0xFFFF becomes -1 and no longer compares equal to MOVE_GIVE_NO_ROOM.
#define MOVE_GIVE_ALREADY_KNOWN 0xFFFE
#define MOVE_GIVE_NO_ROOM 0xFFFF
#define LEVEL_UP_END 0xFFFF

// Block 0: growth.
struct CritterSubstruct0
{
    u16 species;
    u16 heldItem;
    u32 experience;
    // One byte serves all four moves, two bits per slot from the lowest up, so each slot counts
    // 0-3. For example 0x24 is 00 10 01 00 in binary: slot 0 has none, slot 1 has one, slot 2 has
    // two, slot 3 has none.
    u8 ppBonuses;
    u8 friendship;
    u16 filler;
};

// Block 1: attacks.
struct CritterSubstruct1
{
    // Moves and PP are parallel arrays: slot n of one belongs to slot n of the other and to bit
    // pair n of ppBonuses in block 0. Reordering moves means reordering all three.
    u16 moves[MAX_CRITTER_MOVES];
    u8 pp[MAX_CRITTER_MOVES];
};

// Block 2: effort and condition.
struct CritterSubstruct2
{
    // Speed comes fourth, before the two special stats. The IV bits, the field ids and the STAT_
    // indexes keep the same order, so code can step through them with one index.
    u8 hpEV;
    u8 attackEV;
    u8 defenseEV;
    u8 speedEV;
    u8 spAttackEV;
    u8 spDefenseEV;
    u8 cool;
    u8 beauty;
    u8 cute;
    u8 smart;
    u8 tough;
    u8 sheen;
};

// Block 3: misc.
struct CritterSubstruct3
{
    u8 critterpox;
    u8 metLocation;

    // These four fields fill one u16 (7 + 4 + 4 + 1 bits). The ball has 4 bits, 0-15, which is
    // enough for ball items 1-12.
    u16 metLevel : 7;
    u16 metGame : 4;
    u16 critterball : 4;
    u16 otGender : 1;

    // Six 5-bit values take 30 bits, and the egg and ability bits fill the word. BattleCritter
    // lays out its own IV word in the same way.
    u32 hpIV : 5;
    u32 attackIV : 5;
    u32 defenseIV : 5;
    u32 speedIV : 5;
    u32 spAttackIV : 5;
    u32 spDefenseIV : 5;
    u32 isEgg : 1;
    u32 abilityNum : 1;

    // Five 3-bit counters, twelve single ribbons, 4 unused bits and the last flag add up to 15 +
    // 12 + 4 + 1 = 32 bits. A new ribbon has to come out of unusedRibbons, or the block outgrows
    // its 12 bytes.
    u32 coolRibbon : 3;
    u32 beautyRibbon : 3;
    u32 cuteRibbon : 3;
    u32 smartRibbon : 3;
    u32 toughRibbon : 3;
    u32 championRibbon : 1;
    u32 winningRibbon : 1;
    u32 victoryRibbon : 1;
    u32 artistRibbon : 1;
    u32 effortRibbon : 1;
    u32 marineRibbon : 1;
    u32 landRibbon : 1;
    u32 skyRibbon : 1;
    u32 countryRibbon : 1;
    u32 nationalRibbon : 1;
    u32 earthRibbon : 1;
    u32 worldRibbon : 1;
    u32 unusedRibbons : 4;
    u32 modernFatefulEncounter : 1;
};

// Every block must be the same size, because any of the four may occupy any place in the secure
// area.
static_assert(sizeof(CritterSubstruct0) == 12);
static_assert(sizeof(CritterSubstruct1) == 12);
static_assert(sizeof(CritterSubstruct2) == 12);
static_assert(sizeof(CritterSubstruct3) == 12);
static_assert(offsetof(CritterSubstruct0, experience) == 4);
static_assert(offsetof(CritterSubstruct0, ppBonuses) == 8);
static_assert(offsetof(CritterSubstruct1, pp) == 8);

union CritterSubstruct
{
    CritterSubstruct0 type0;
    CritterSubstruct1 type1;
    CritterSubstruct2 type2;
    CritterSubstruct3 type3;
    u16 raw[6];
};
static_assert(sizeof(CritterSubstruct) == 12);

// Four 12-byte blocks are 48 bytes, or 12 words of 32 bits. With the 32-byte header this gives the
// 80 bytes of the stored form.
#define CRITTER_SECURE_WORDS 12

struct BoxCritter
{
    // Stays outside the protected area because it is needed to find a block inside it.
    u32 personality;
    u32 otId;
    u8 nickname[CRITTER_NAME_LENGTH];
    u8 language;
    u8 isBadEgg : 1;
    u8 hasSpecies : 1;
    // Repeats the isEgg bit of block 3 in the header, where it can be read without touching the
    // protected blocks. The two have separate field ids, HEADER_IS_EGG and IS_EGG, so a change to
    // one has to be matched in the other.
    u8 isEgg : 1;
    u8 blockBoxPLM : 1;
    u8 unused : 4;
    u8 otName[CRITTER_OT_NAME_LENGTH];
    u8 markings;
    u16 checksum;
    u16 unknown;
    union
    {
        u32 raw[CRITTER_SECURE_WORDS];
        // The index is a place, not a block type: substructs[0] need not be the growth block. Go
        // through GetSubstruct to reach a given type.
        CritterSubstruct substructs[4];
    } secure;
};
static_assert(sizeof(BoxCritter) == 80);
static_assert(offsetof(BoxCritter, otId) == 4);
static_assert(offsetof(BoxCritter, nickname) == 8);
static_assert(offsetof(BoxCritter, language) == 18);
static_assert(offsetof(BoxCritter, otName) == 20);
static_assert(offsetof(BoxCritter, markings) == 27);
static_assert(offsetof(BoxCritter, checksum) == 28);
static_assert(offsetof(BoxCritter, unknown) == 30);
static_assert(offsetof(BoxCritter, secure) == 32);

struct Critter
{
    BoxCritter box;
    // From here on the fields exist only in the party form. A creature put into the 80-byte form
    // loses them.
    u32 status;
    u8 level;
    u8 mail;
    u16 hp;
    u16 maxHP;
    u16 attack;
    u16 defense;
    u16 speed;
    u16 spAttack;
    u16 spDefense;
};
static_assert(sizeof(Critter) == 100);
static_assert(offsetof(Critter, status) == 80);
static_assert(offsetof(Critter, level) == 84);
static_assert(offsetof(Critter, mail) == 85);
static_assert(offsetof(Critter, hp) == 86);
static_assert(offsetof(Critter, maxHP) == 88);
static_assert(offsetof(Critter, attack) == 90);
static_assert(offsetof(Critter, spDefense) == 98);

// A battle-facility opponent's creature.
struct BattleTowerCritter
{
    u16 species;
    u16 heldItem;
    u16 moves[MAX_CRITTER_MOVES];
    u8 level;
    u8 ppBonuses;
    u8 hpEV;
    u8 attackEV;
    u8 defenseEV;
    u8 speedEV;
    u8 spAttackEV;
    u8 spDefenseEV;
    u32 otId;
    u32 hpIV : 5;
    u32 attackIV : 5;
    u32 defenseIV : 5;
    u32 speedIV : 5;
    u32 spAttackIV : 5;
    u32 spDefenseIV : 5;
    // Holds the place that isEgg has in block 3, which keeps abilityNum at the top bit of the
    // word.
    u32 gap : 1;
    u32 abilityNum : 1;
    u32 personality;
    u8 nickname[CRITTER_NAME_LENGTH + 1];
    u8 friendship;
};
static_assert(sizeof(BattleTowerCritter) == 44);
static_assert(offsetof(BattleTowerCritter, otId) == 20);
static_assert(offsetof(BattleTowerCritter, personality) == 28);
static_assert(offsetof(BattleTowerCritter, nickname) == 32);

enum CritterField
{
    CRITTER_FIELD_PERSONALITY,
    CRITTER_FIELD_OT_ID,
    CRITTER_FIELD_NICKNAME,
    CRITTER_FIELD_LANGUAGE,
    CRITTER_FIELD_IS_BAD_EGG,
    CRITTER_FIELD_HAS_SPECIES,
    CRITTER_FIELD_HEADER_IS_EGG,
    CRITTER_FIELD_OT_NAME,
    CRITTER_FIELD_MARKINGS,
    CRITTER_FIELD_CHECKSUM,
    CRITTER_FIELD_UNKNOWN,
    CRITTER_FIELD_SPECIES,
    CRITTER_FIELD_HELD_ITEM,
    // The four move ids are consecutive, as are the four PP ids, so slot n is CRITTER_FIELD_MOVE1
    // + n and CRITTER_FIELD_PP1 + n. Keep each run unbroken.
    CRITTER_FIELD_MOVE1,
    CRITTER_FIELD_MOVE2,
    CRITTER_FIELD_MOVE3,
    CRITTER_FIELD_MOVE4,
    CRITTER_FIELD_PP1,
    CRITTER_FIELD_PP2,
    CRITTER_FIELD_PP3,
    CRITTER_FIELD_PP4,
    CRITTER_FIELD_PP_BONUSES,
    CRITTER_FIELD_COOL,
    CRITTER_FIELD_BEAUTY,
    CRITTER_FIELD_CUTE,
    CRITTER_FIELD_EXPERIENCE,
    CRITTER_FIELD_HP_EV,
    CRITTER_FIELD_ATTACK_EV,
    CRITTER_FIELD_DEFENSE_EV,
    CRITTER_FIELD_SPEED_EV,
    CRITTER_FIELD_SP_ATTACK_EV,
    CRITTER_FIELD_SP_DEFENSE_EV,
    CRITTER_FIELD_FRIENDSHIP,
    CRITTER_FIELD_SMART,
    CRITTER_FIELD_CRITTERPOX,
    CRITTER_FIELD_MET_LOCATION,
    CRITTER_FIELD_MET_LEVEL,
    CRITTER_FIELD_MET_GAME,
    CRITTER_FIELD_CRITTERBALL,
    CRITTER_FIELD_HP_IV,
    CRITTER_FIELD_ATTACK_IV,
    CRITTER_FIELD_DEFENSE_IV,
    CRITTER_FIELD_SPEED_IV,
    CRITTER_FIELD_SP_ATTACK_IV,
    CRITTER_FIELD_SP_DEFENSE_IV,
    CRITTER_FIELD_IS_EGG,
    CRITTER_FIELD_ABILITY_NUM,
    CRITTER_FIELD_TOUGH,
    CRITTER_FIELD_SHEEN,
    CRITTER_FIELD_OT_GENDER,
    CRITTER_FIELD_COOL_RIBBON,
    CRITTER_FIELD_BEAUTY_RIBBON,
    CRITTER_FIELD_CUTE_RIBBON,
    CRITTER_FIELD_SMART_RIBBON,
    CRITTER_FIELD_TOUGH_RIBBON,
    // This id and those up to CRITTER_FIELD_MAIL name the party-only fields, which a BoxCritter
    // has no storage for.
    CRITTER_FIELD_STATUS,
    CRITTER_FIELD_LEVEL,
    CRITTER_FIELD_HP,
    CRITTER_FIELD_MAX_HP,
    CRITTER_FIELD_ATTACK,
    CRITTER_FIELD_DEFENSE,
    CRITTER_FIELD_SPEED,
    CRITTER_FIELD_SP_ATTACK,
    CRITTER_FIELD_SP_DEFENSE,
    CRITTER_FIELD_MAIL,
    CRITTER_FIELD_SPECIES_OR_EGG,
    // All six IVs as one value: 6 x 5 = 30 bits, which fits the u32 that the getters return.
    CRITTER_FIELD_IVS,
    CRITTER_FIELD_CHAMPION_RIBBON,
    CRITTER_FIELD_WINNING_RIBBON,
    CRITTER_FIELD_VICTORY_RIBBON,
    CRITTER_FIELD_ARTIST_RIBBON,
    CRITTER_FIELD_EFFORT_RIBBON,
    CRITTER_FIELD_MARINE_RIBBON,
    CRITTER_FIELD_LAND_RIBBON,
    CRITTER_FIELD_SKY_RIBBON,
    CRITTER_FIELD_COUNTRY_RIBBON,
    CRITTER_FIELD_NATIONAL_RIBBON,
    CRITTER_FIELD_EARTH_RIBBON,
    CRITTER_FIELD_WORLD_RIBBON,
    CRITTER_FIELD_UNUSED_RIBBONS,
    CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER,
    CRITTER_FIELD_KNOWN_MOVES,
    CRITTER_FIELD_RIBBON_COUNT,
    CRITTER_FIELD_RIBBONS,
    CRITTER_FIELD_RAW_ATTACK,
    CRITTER_FIELD_RAW_DEFENSE,
    CRITTER_FIELD_RAW_SPEED,
    CRITTER_FIELD_RAW_SP_ATTACK,
    CRITTER_FIELD_RAW_SP_DEFENSE,
};
// Pins the last id, so adding or dropping an entry anywhere above stops the build. Two swapped
// entries would still pass.
static_assert(CRITTER_FIELD_RAW_SP_DEFENSE == 88);

// The language of records made by this game.
extern const u8 gGameLanguage;
// The version byte of records made by this library (4 or 5 by edition).
u8 GetGameVersion(void);

extern Critter gPlayerParty[PARTY_SIZE];
// Kept apart from the array, so code that adds or removes a party member has to keep the two in
// step.
extern u8 gPlayerPartyCount;
extern Critter gEnemyParty[PARTY_SIZE];
extern u8 gEnemyPartyCount;

// Game text of the bad egg's and the egg's names.
#define CRITTER_TEXT_CAPACITY 16   // chosen: both names are short
PC_ASSET_EXTERN(u8, gText_BadEgg, CRITTER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EggNickname, CRITTER_TEXT_CAPACITY);
// A buffer that receives a nickname: an egg's name comes from that text and
// may be longer than a nickname.
#define CRITTER_NICKNAME_BUFFER_SIZE \
    (CRITTER_TEXT_CAPACITY > CRITTER_NAME_LENGTH + 1 ? CRITTER_TEXT_CAPACITY : CRITTER_NAME_LENGTH + 1)

// The record itself.
void EncryptBoxCritter(BoxCritter *boxCritter);
void DecryptBoxCritter(BoxCritter *boxCritter);
// Takes the personality as well as the type because the order of the blocks depends on it. A
// record whose personality changes needs its blocks rearranged to match.
CritterSubstruct *GetSubstruct(BoxCritter *boxCritter, u32 personality, u8 substructType);
u16 CalculateBoxCritterChecksum(BoxCritter *boxCritter);
void ZeroBoxCritterData(BoxCritter *boxCritter);
void ZeroCritterData(Critter *critter);
void ZeroPlayerPartyCritters(void);
void ZeroEnemyPartyCritters(void);
// The pointers are untyped, so the size alone decides how much is copied: 80 bytes for a
// BoxCritter, 100 for a Critter.
void CopyCritter(void *dest, const void *src, size_t size);
// The source has no level, HP or stats, so the last 20 bytes of dest cannot be plain copies and
// have to be worked out or reset.
void BoxCritterToCritter(const BoxCritter *src, Critter *dest);
u8 CalculatePlayerPartyCount(void);
u8 CalculateEnemyPartyCount(void);

// Field access. `data` is the text buffer of fields 2 and 7, the move list
// of field 81, otherwise unused by the getters; for the setters it points to
// a value of the field's width.
u32 GetBoxCritterData3(BoxCritter *boxCritter, s32 field, void *data);
void SetBoxCritterData(BoxCritter *boxCritter, s32 field, const void *data);
u32 GetCritterData3(Critter *critter, s32 field, void *data);
// Copies the creature's name as texts show it (at most a nickname's length).
u8 *CopyCritterNickname(u8 *dest, Critter *critter);
void SetCritterData(Critter *critter, s32 field, const void *data);
u32 GetCritterData2(Critter *critter, s32 field, void *data);
u32 GetBoxCritterData2(BoxCritter *boxCritter, s32 field, void *data);
// A record received from outside (another game, a file): its checksum holds,
// its species is 1-411 or the egg and its level is 1-100.
bool8 IsReceivedCritterValid(const Critter *critter);

// Creation.
void CreateBoxCritter(BoxCritter *boxCritter, u16 species, u8 level, u8 fixedIV, u8 hasFixedPersonality,
                      u32 fixedPersonality, u8 otIdType, u32 fixedOtId);
// The flag goes with fixedPersonality because every 32-bit number, zero included, is a possible
// personality and none is left over to mean "not given".
void CreateCritter(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 hasFixedPersonality,
                   u32 fixedPersonality, u8 otIdType, u32 fixedOtId);
// Nature is not stored but read from the personality, so a wanted nature is obtained through the
// choice of personality. That is why no fixed personality can be passed here.
void CreateCritterWithNature(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 nature);
void CreateCritterWithGenderNatureLetter(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 gender,
                                         u8 nature, u8 letter);
void CreateMaleCritter(Critter *critter, u16 species, u8 level);
void CreateCritterWithIVsPersonality(Critter *critter, u16 species, u8 level, u32 ivs, u32 personality);
void CreateCritterWithEVSpread(Critter *critter, u16 species, u8 level, u8 fixedIV, u8 evSpread);
void CreateBattleTowerCritter(Critter *critter, const BattleTowerCritter *src);
// The target has no room for experience, current HP, status, met data or ribbons, so a creature
// rebuilt from it does not get these back.
void ConvertCritterToBattleTowerCritter(Critter *critter, BattleTowerCritter *dest);
void CreateEnemyEventCritter(void);

// Handing over: CRITTER_GIVEN_TO_PARTY, CRITTER_GIVEN_TO_PC or CRITTER_CANT_GIVE.
u8 GiveCritterToPlayer(Critter *critter);
u8 PcGiveTradedCritter(Critter *critter);
u8 SendCritterToPC(Critter *critter);
bool8 IsCritterStorageFull(void);
bool8 IsPlayerPartyAndCritterStorageFull(void);

void SetWildCritterHeldItem(void);
bool8 IsShinyOtIdPersonality(u32 otId, u32 personality);
bool8 IsCritterShiny(Critter *critter);
// Copies the species' name into an 11-byte buffer, ended by 0xFF.
u8 *GetSpeciesName(u8 *name, u16 species);

// Nature and gender of a personality (its letter form is the overworld's
// GetGlyphetLetterByPersonalityLoByte).
u8 GetNatureFromPersonality(u32 personality);
// The species is needed too: the same personality can give different genders in different species.
u8 GetGenderFromSpeciesAndPersonality(u16 species, u32 personality);

// Stats and levels.
u8 GetLevelFromCritterExp(Critter *critter);
// The stored form keeps experience but no level, so this is how a boxed creature's level is found.
u8 GetLevelFromBoxCritterExp(BoxCritter *boxCritter);
// Stats in the party form are stored numbers, not worked out on reading. This is the step that
// brings them up to date after a change to experience, IVs or EVs.
void CalculateCritterStats(Critter *critter);
u16 ModifyStatByNature(u8 nature, u16 stat, u8 statIndex);
u16 GetQuadrixStat(Critter *critter, u8 stat);

// Moves.
u16 GiveMoveToBoxCritter(BoxCritter *boxCritter, u16 move);
u16 GiveMoveToCritter(Critter *critter, u16 move);
void SetCritterMoveSlot(Critter *critter, u16 move, u8 slot);
void DeleteFirstMoveAndGiveMoveToBoxCritter(BoxCritter *boxCritter, u16 move);
void DeleteFirstMoveAndGiveMoveToCritter(Critter *critter, u16 move);
// With no level in the stored form, species and experience must be set before the moves can be
// chosen.
void GiveBoxCritterInitialMoveset(BoxCritter *boxCritter);
void GiveCritterInitialMoveset(Critter *critter);
// The slot picks the bit pair of ppBonuses that belongs to this move.
u8 CalculatePPWithBonus(u16 move, u8 ppBonuses, u8 slot);
void BoxCritterRestorePP(BoxCritter *boxCritter);
void CritterRestorePP(Critter *critter);
