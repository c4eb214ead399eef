// The battle tower and the card-reader trainer: challenge state and streaks,
// the choice of the next opponent and its party, the party check with the
// ban list, the special battles, prizes, ribbons and the stored records.
#include "battle/battle_tower.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle_scene/battle_transition.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "critter/critterdex.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "item/easy_chat.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "script/event_data.h"
#include "script/script_critter_util.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_blocks.h"

PC_ASSET_DATA(BattleTowerTrainer, sBattleTowerTrainers, TOWER_BUILT_IN_TRAINERS);
// Both template tables are read through the same ranges in sTowerPools, so they have to keep the
// same count and the same grouping.
PC_ASSET_DATA(BattleTowerCritterTemplate, gBattleTowerLevel50Critters, TOWER_TEMPLATES_COUNT);
PC_ASSET_DATA(BattleTowerCritterTemplate, gBattleTowerLevel100Critters, TOWER_TEMPLATES_COUNT);
PC_ASSET_DATA(u16, sBattleTowerHeldItems, TOWER_HELD_ITEMS_COUNT);
PC_ASSET_DATA(u16, sShortStreakPrizes, TOWER_SHORT_PRIZES_COUNT);
PC_ASSET_DATA(u16, sLongStreakPrizes, TOWER_LONG_PRIZES_COUNT);
PC_ASSET_DATA(u8, gText_BattleTowerBan_Space, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleTowerBan_Newline1, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleTowerBan_Newline2, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleTowerBan_Is1, TOWER_BAN_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BattleTowerBan_Is2, TOWER_BAN_TEXT_CAPACITY);

#define VAR_TOWER_STATE 0x4000   // read by the tower's map script
#define VAR_OBJ_GFX_ID_0 0x4010
#define TOWER_TRAINER_GFX_ID 18
#define GAME_STAT_BATTLE_TOWER_BEST_STREAK 32
#define GAME_STAT_RECEIVED_RIBBONS 42
#define FACILITY_CLASS_OWN_MALE 134
#define FACILITY_CLASS_OWN_FEMALE 135
#define MOVE_FRUSTRATION_TRIGGER 218   // a creature knowing it fights better unfriendly
#define TOWER_LEVEL_50 50
#define TOWER_LEVEL_100 100
#define TOWER_MAX_STREAK 9999
// At 1430 challenges the first battle already gives 7 * 1430 + 1 - 8 = 10003, past the streak
// limit, so counting further would change nothing, and the product stays well inside 16 bits.
#define TOWER_MAX_CHALLENGES 1430
#define TOWER_LONG_STREAK_CHALLENGES 5
#define TOWER_RIBBON_STREAK 55
#define TOWER_TEMPLATE_DRAWS 1000   // draws for one slot before the pool is scanned in order
// Sizes in 32-bit words of the part a checksum covers. The checksum field has to lie outside it,
// or storing the sum would change the sum.
#define TOWER_RECORD_WORDS 40
#define CARDSCAN_TRAINER_WORDS 46
#define TOWER_MESSAGE_ROW_LENGTH 18

// Challenge statuses and the property numbers of the two property specials.
enum
{
    TOWER_PROP_STATUS,
    TOWER_PROP_LEVEL_TYPE,
    TOWER_PROP_BATTLE_NUM,
    TOWER_PROP_CHALLENGE_NUM,
    TOWER_PROP_TRAINER_ID,
    TOWER_PROP_PARTY,
    TOWER_PROP_BATTLE_WON,
    TOWER_PROP_CHALLENGE_DONE,
    TOWER_PROP_SAVED_FLAG,
    TOWER_PROP_STREAK,
    TOWER_PROP_BEST_STREAK_STAT,
    TOWER_PROP_RESET,
    TOWER_PROP_RESTORE_STATUS,
    TOWER_PROP_KEEP_STREAK,
    TOWER_PROP_KEEP_LEVEL_TYPE,
};
#define TOWER_STATUS_PAUSED 3
#define TOWER_STATUS_PRIZE_KEPT 6

// Values of gSpecialVar_0x8004 that StartSpecialBattle accepts.
enum
{
    SPECIAL_BATTLE_TOWER,
    SPECIAL_BATTLE_KEEP_ITEMS,
    SPECIAL_BATTLE_CARDSCAN,
};

// Taken when the battle starts, because CB2_FinishCardscanBattle needs the battle kind afterwards
// and the script variable may have been reused by then.
static u16 sSpecialVar_0x8004_Copy;
// The status SetBattleTowerProperty 0 keeps for property 12. It is mirrored
// into the battle state while one exists; outside a battle there is none to
// write into, so the module keeps its own copy.
static u8 sKeptChallengeStatus;

static BattleTowerData *Tower(void)
{
    return &gSaveBlock2Ptr->battleTower;
}

static u8 LevelType(void)
{
    return Tower()->battleTowerLevelType;
}

// A saved challenge number of 0 counts as the first challenge.
static u16 ChallengeNum(u8 levelType)
{
    u16 s = Tower()->curStreakChallengesNum[levelType & 1];
    return s != 0 ? s : 1;
}

static u16 RawStreak(u8 levelType)
{
    const BattleTowerData *bt = Tower();
    // Seven wins for each finished challenge plus the battles won in this one. Both numbers count
    // from 1, so challenge 3, battle 4 gives 21 + 4 - 8 = 17, and 1 and 1 give 0.
    return (u16)(7 * ChallengeNum(levelType) + bt->curChallengeBattleNum[levelType & 1] - 8);
}

// The opponent id, or 0 where the saved id names no opponent.
static u8 CurrentOpponentId(void)
{
    u8 id = Tower()->battleTowerTrainerId;
    // Every lookup of the current opponent goes through this test, so a bad saved id can't index
    // past the trainer table or the records.
    if (id < TOWER_RECORD_TRAINER_FIRST + TOWER_RECORDS_COUNT || id == TOWER_CARDSCAN_TRAINER_ID)
        return id;
    return 0;
}

static u8 FacilityClassOf(u8 facilityClass)
{
    return facilityClass < FACILITY_CLASSES_COUNT ? facilityClass : 0;
}

static u8 CurrentOpponentFacilityClass(void)
{
    u8 id = CurrentOpponentId();
    // Tested before the record range, so that the card-reader id is never turned into a record
    // index. The other lookups by opponent id keep the same order.
    if (id == TOWER_CARDSCAN_TRAINER_ID)
        return Tower()->cardscanTrainer.trainerClass;
    if (id >= TOWER_RECORD_TRAINER_FIRST)
        return Tower()->records[id - TOWER_RECORD_TRAINER_FIRST].trainerClass;
    return sBattleTowerTrainers[id].trainerClass;
}

// Templates hold an index into the item table, not an item id. An index past the table means no
// item.
static u16 TowerHeldItem(u8 index)
{
    return index < TOWER_HELD_ITEMS_COUNT ? sBattleTowerHeldItems[index] : 0;
}

// --- Streaks ---

u16 GetCurrentBattleTowerWinStreak(u8 levelType)
{
    u16 streak = RawStreak(levelType);
    return streak > TOWER_MAX_STREAK ? TOWER_MAX_STREAK : streak;
}

// Raises the record of the current level type if the streak beats it, then takes the better of the
// two records as the overall best. The record has to be updated first, or a new best would be
// reported one save late.
void SaveCurrentWinStreak(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    u16 streak = GetCurrentBattleTowerWinStreak(lt);
    if (bt->recordWinStreaks[lt] < streak)
        bt->recordWinStreaks[lt] = streak;
    u16 best = bt->recordWinStreaks[0] > bt->recordWinStreaks[1] ? bt->recordWinStreaks[0] : bt->recordWinStreaks[1];
    SetGameStat(GAME_STAT_BATTLE_TOWER_BEST_STREAK, best);
    bt->bestBattleTowerWinStreak = best > TOWER_MAX_STREAK ? TOWER_MAX_STREAK : best;
}

// Clears the status and puts both counters back to 1, which RawStreak reads as a streak of 0. The
// win records are left alone.
void ResetBattleTowerStreak(u8 levelType)
{
    BattleTowerData *bt = Tower();
    bt->var_4AE[levelType & 1] = 0;
    bt->curChallengeBattleNum[levelType & 1] = 1;
    bt->curStreakChallengesNum[levelType & 1] = 1;
}

// --- Records ---

static u32 SumWords(const void *record, u32 words)
{
    // The sum wraps at 32 bits. Words are copied out with memcpy, so the record needs no
    // particular alignment.
    u32 sum = 0;
    const u8 *bytes = static_cast<const u8 *>(record);
    for (u32 i = 0; i < words; i++)
    {
        u32 word;
        memcpy(&word, bytes + 4 * i, 4);
        sum += word;
    }
    return sum;
}

static bool8 AllZero(const void *record, u32 size)
{
    const u8 *bytes = static_cast<const u8 *>(record);
    for (u32 i = 0; i < size; i++)
        if (bytes[i] != 0)
            return FALSE;
    return TRUE;
}

u32 BattleTowerRecordSum(const BattleTowerRecord *record)
{
    return SumWords(record, TOWER_RECORD_WORDS);
}

u32 CardscanTrainerSum(const BattleTowerCardscanTrainer *trainer)
{
    return SumWords(trainer, CARDSCAN_TRAINER_WORDS);
}

// An all-zero record has a sum of 0 that matches its zero checksum, so emptiness has to be tested
// apart from the sum.
static bool8 IsRecordValid(const BattleTowerRecord *record)
{
    return !AllZero(record, 4 * TOWER_RECORD_WORDS) && record->checksum == BattleTowerRecordSum(record);
}

static bool8 IsCardscanTrainerValid(const BattleTowerCardscanTrainer *trainer)
{
    return !AllZero(trainer, 4 * CARDSCAN_TRAINER_WORDS) && trainer->checksum == CardscanTrainerSum(trainer);
}

void SetBattleTowerRecordChecksum(BattleTowerRecord *record)
{
    record->checksum = BattleTowerRecordSum(record);
}

void SetCardscanTrainerChecksum(BattleTowerCardscanTrainer *trainer)
{
    trainer->checksum = CardscanTrainerSum(trainer);
}

void ClearBattleTowerRecord(BattleTowerRecord *record)
{
    if (record != nullptr)
        memset(record, 0, sizeof(*record));
}

void ClearCardscanTrainer(BattleTowerCardscanTrainer *trainer)
{
    if (trainer != nullptr)
        memset(trainer, 0, sizeof(*trainer));
}

// Empty records pass here, since 0 equals 0, and simply stay empty. Only a record whose contents
// disagree with its checksum is wiped.
void ValidateBattleTowerRecordChecksums(void)
{
    BattleTowerData *bt = Tower();
    if (bt->playerRecord.checksum != BattleTowerRecordSum(&bt->playerRecord))
        ClearBattleTowerRecord(&bt->playerRecord);
    for (BattleTowerRecord &record : bt->records)
        if (record.checksum != BattleTowerRecordSum(&record))
            ClearBattleTowerRecord(&record);
}

// Leaves 0 in gSpecialVar_Result for a usable trainer and 1 for an empty or damaged one, and wipes
// the damaged one. ShouldBattleCardscanTrainer reads the answer from that variable.
u16 ValidateCardscanTrainer(void)
{
    BattleTowerCardscanTrainer *trainer = &Tower()->cardscanTrainer;
    if (IsCardscanTrainerValid(trainer))
    {
        gSpecialVar_Result = 0;
    }
    else
    {
        gSpecialVar_Result = 1;
        if (!AllZero(trainer, 4 * CARDSCAN_TRAINER_WORDS))
            ClearCardscanTrainer(trainer);
    }
    return gSpecialVar_Result;
}

// Finds a slot in three steps, each tried only if the one before found nothing: the same trainer's
// old record, a slot with no streak, then a random one among the lowest streaks. A record from the
// same trainer is replaced even if the new streak is lower.
void UpdateOrInsertReceivedBattleTowerRecord(const BattleTowerRecord *record)
{
    if (record == nullptr || !IsRecordValid(record))
        return;
    BattleTowerRecord *records = Tower()->records;
    int slot = -1;
    for (int i = 0; i < TOWER_RECORDS_COUNT && slot < 0; i++)
        if (memcmp(records[i].trainerId, record->trainerId, 4) == 0 && records[i].name[4] == record->name[4])
            slot = i;
    for (int i = 0; i < TOWER_RECORDS_COUNT && slot < 0; i++)
        if (records[i].winStreak == 0)
            slot = i;
    // With streaks 12, 5, 9 and 5 the lowest is 5 and slots 1 and 3 are the candidates. At least
    // one slot holds the lowest value, so count is never 0 in the modulo.
    if (slot < 0)
    {
        u16 lowest = records[0].winStreak;
        for (int i = 1; i < TOWER_RECORDS_COUNT; i++)
            if (records[i].winStreak < lowest)
                lowest = records[i].winStreak;
        u8 candidates[TOWER_RECORDS_COUNT];
        u8 count = 0;
        for (int i = 0; i < TOWER_RECORDS_COUNT; i++)
            if (records[i].winStreak == lowest)
                candidates[count++] = (u8)i;
        slot = candidates[Random() % count];
    }
    records[slot] = *record;
}

// Builds the record from the current level type, streak, player data and chosen party. It is
// cleared first so that an unused party place keeps nothing from an older record, and the checksum
// is set last because it has to cover all the other fields.
void SetPlayerBattleTowerRecord(void)
{
    BattleTowerData *bt = Tower();
    BattleTowerRecord *record = &bt->playerRecord;
    u8 lt = LevelType();
    ClearBattleTowerRecord(record);
    record->battleTowerLevelType = lt;
    record->trainerClass = gSaveBlock2Ptr->playerGender ? FACILITY_CLASS_OWN_FEMALE : FACILITY_CLASS_OWN_MALE;
    record->winStreak = GetCurrentBattleTowerWinStreak(lt);
    memcpy(record->name, gSaveBlock2Ptr->playerName, TOWER_TRAINER_NAME_LENGTH);
    record->name[TOWER_TRAINER_NAME_LENGTH] = EOS;
    memcpy(record->trainerId, gSaveBlock2Ptr->playerTrainerId, sizeof(record->trainerId));
    memcpy(record->greeting, gSaveBlock1Ptr->easyChatBattleStart, sizeof(record->greeting));
    for (u8 i = 0; i < TOWER_PARTY_SIZE; i++)
    {
        // Selected slots count from 1, and 0 means no choice, hence the slot - 1 below.
        u8 slot = bt->selectedPartyCritters[i];
        if (slot != 0 && slot <= PARTY_SIZE)
            ConvertCritterToBattleTowerCritter(&gPlayerParty[slot - 1], &record->party[i]);
    }
    SetBattleTowerRecordChecksum(record);
}

// --- Choosing the next opponent ---

static bool8 IsBannedSpecies(u16 species)
{
    // The list ends at its end mark, or at its capacity if no mark comes before that.
    for (u8 i = 0; i < BATTLE_TOWER_BANNED_CAPACITY && gBattleTowerBannedSpecies[i] != TOWER_BANNED_SPECIES_END; i++)
        if (gBattleTowerBannedSpecies[i] == species)
            return TRUE;
    return FALSE;
}

// Appends one creature to the lists if it may enter, and otherwise returns without changing them.
// The caller starts count at 0, gives both lists room for PARTY_SIZE entries, and reads the number
// of allowed creatures from count.
void CheckCritterBattleTowerBanlist(u16 species, u16 heldItem, u8 levelType, u8 level, u16 *speciesList,
                                    u16 *itemList, u8 *count)
{
    if (species == SPECIES_NONE || species == SPECIES_EGG || *count >= PARTY_SIZE)
        return;
    if (IsBannedSpecies(species))
        return;
    // Level type 0 admits levels up to and including 50. The other level type sets no limit here.
    if (levelType == 0 && level > TOWER_LEVEL_50)
        return;
    // Of two creatures with the same species or held item, the first keeps its place and the later
    // one isn't counted. Creatures without an item don't clash with each other.
    for (u8 i = 0; i < *count; i++)
    {
        if (speciesList[i] == species)
            return;
        if (heldItem != 0 && itemList[i] == heldItem)
            return;
    }
    speciesList[*count] = species;
    itemList[*count] = heldItem;
    (*count)++;
}

// The stored trainer is met only at the exact streak it carries, and only if its whole party is
// legal. Each creature needs the exact level of the level type, and a count equal to
// TOWER_PARTY_SIZE proves that none was dropped by the ban check.
bool8 ShouldBattleCardscanTrainer(u8 levelType, u16 streak)
{
    ValidateCardscanTrainer();
    const BattleTowerCardscanTrainer *trainer = &Tower()->cardscanTrainer;
    if (gSpecialVar_Result != 0 || trainer->winStreak != streak)
        return FALSE;
    u8 level = levelType == 0 ? TOWER_LEVEL_50 : TOWER_LEVEL_100;
    u16 species[PARTY_SIZE];
    u16 items[PARTY_SIZE];
    u8 count = 0;
    for (const BattleTowerCritter &critter : trainer->party)
    {
        if (critter.level != level)
            return FALSE;
        CheckCritterBattleTowerBanlist(critter.species, critter.heldItem, levelType, critter.level, species, items,
                                       &count);
    }
    return count == TOWER_PARTY_SIZE;
}

// Looks for an opponent that isn't built in: the card-reader trainer first, then a random valid
// record with exactly this streak and level type. On FALSE the saved opponent id is untouched, and
// ChooseNextBattleTowerTrainer draws one instead.
bool8 ChooseSpecialBattleTowerTrainer(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    u16 streak = GetCurrentBattleTowerWinStreak(lt);
    if (ShouldBattleCardscanTrainer(lt, streak))
    {
        bt->battleTowerTrainerId = TOWER_CARDSCAN_TRAINER_ID;
        return TRUE;
    }
    u8 candidates[TOWER_RECORDS_COUNT];
    u8 count = 0;
    for (u8 i = 0; i < TOWER_RECORDS_COUNT; i++)
    {
        const BattleTowerRecord &record = bt->records[i];
        if (record.winStreak == streak && record.battleTowerLevelType == lt && IsRecordValid(&record))
            candidates[count++] = i;
    }
    if (count == 0)
        return FALSE;
    bt->battleTowerTrainerId = (u8)(TOWER_RECORD_TRAINER_FIRST + candidates[Random() % count]);
    return TRUE;
}

// Opponents get harder with the challenge number. In challenge 1, battles 1 to 6 draw ids 0 to 19,
// since 255 * 5 >> 6 is 19, and battle 7 draws 20 to 29, just above them. From challenge 8 on,
// each battle draws from 70 to 99.
static u8 DrawTowerTrainerId(u16 challenge, u16 battle)
{
    u32 r = Random() & 0xFF;
    if (challenge > 7)
        return (u8)(70 + ((r * 30) >> 8));
    if (battle == 7)
        return (u8)(10 * challenge + 10 + ((r * 5) >> 7));
    return (u8)(10 * (challenge - 1) + ((r * 5) >> 6));
}

u16 ChooseNextBattleTowerTrainer(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    u16 battle = bt->curChallengeBattleNum[lt];
    u16 challenge = ChallengeNum(lt);
    if (!ChooseSpecialBattleTowerTrainer())
    {
        // The opponents of the battles before this one, at most the six kept.
        u16 met = battle >= 2 ? (u16)(battle - 1) : 0;
        if (met > sizeof(bt->battledTrainerIds))
            met = sizeof(bt->battledTrainerIds);
        u8 id;
        bool8 again;
        // Redraws until the id is new in this challenge. This ends because each range holds at
        // least ten ids, more than the list of earlier opponents can rule out.
        do
        {
            id = DrawTowerTrainerId(challenge, battle);
            again = FALSE;
            for (u16 i = 0; i < met; i++)
                if (bt->battledTrainerIds[i] == id)
                    again = TRUE;
        } while (again);
        bt->battleTowerTrainerId = id;
    }
    SetBattleTowerTrainerGfxId();
    // A record or card-reader opponent is noted too, so the list stays in step with the battle
    // number. The lower bound keeps battle - 1 from wrapping at 0, and the last battle needs no
    // entry because no later one checks it.
    if (battle >= 1 && battle <= sizeof(bt->battledTrainerIds))
        bt->battledTrainerIds[battle - 1] = bt->battleTowerTrainerId;
    return 0;
}

// --- The opponent's party ---

struct TowerPool
{
    u8 lastId;
    u16 start;
    u16 size;
    u8 iv;
};

// The rows must stay in rising order of lastId, as the first row that reaches the id is used. Most
// neighbouring pools overlap: ids 0 to 19 use templates 0 to 59 and ids 20 to 29 use 30 to 89.
static const TowerPool sTowerPools[] = {
    {19, 0, 60, 6},    {29, 30, 60, 9},   {39, 60, 60, 12},  {49, 90, 60, 15},
    {59, 120, 60, 18}, {69, 150, 60, 21}, {79, 180, 60, 31}, {99, 200, 100, 31},
};

// What has been picked for the party so far. Only the first count entries are filled, and they
// stay packed even when a party slot is left empty.
struct TowerPartyDraft
{
    u16 species[TOWER_PARTY_SIZE];
    u16 items[TOWER_PARTY_SIZE];
    u16 indexes[TOWER_PARTY_SIZE];
    u8 count;
};

static bool8 TemplateFitsDraft(const BattleTowerCritterTemplate &tmpl, u16 index, const TowerPartyDraft &draft)
{
    // Item ids are compared rather than table indexes, so two indexes that lead to the same item
    // still clash.
    u16 item = TowerHeldItem(tmpl.heldItem);
    for (u8 i = 0; i < draft.count; i++)
    {
        if (draft.species[i] == tmpl.species || (draft.items[i] != 0 && draft.items[i] == item) ||
            draft.indexes[i] == index)
            return FALSE;
    }
    return TRUE;
}

static bool8 TemplateHasFlags(const BattleTowerCritterTemplate &tmpl, u8 teamFlags)
{
    // All the wanted flags have to be present. With teamFlags 0 each template passes.
    return (tmpl.teamFlags & teamFlags) == teamFlags;
}

// A template index for the next slot, or -1 when none of the pool can go in.
static int ChooseTemplate(const BattleTowerCritterTemplate *table, const TowerPool &pool, u8 teamFlags,
                          const TowerPartyDraft &draft)
{
    // Random draws come first, up to TOWER_TEMPLATE_DRAWS of them, counting those of the inner
    // loop. The ordered scan after them finds a fitting template whenever the pool has one, so a
    // narrow set of flags can neither hang the game nor fail by bad luck.
    int draws = 0;
    while (draws < TOWER_TEMPLATE_DRAWS)
    {
        // Scales a byte to the pool: with size 60, 255 gives 15300 >> 8 = 59, the last template,
        // so the index stays inside the range.
        u16 index = (u16)(pool.start + (((Random() & 0xFF) * pool.size) >> 8));
        draws++;
        while (teamFlags != 0 && !TemplateHasFlags(table[index], teamFlags) && draws < TOWER_TEMPLATE_DRAWS)
        {
            index = (u16)(pool.start + (((Random() & 0xFF) * pool.size) >> 8));
            draws++;
        }
        if (TemplateHasFlags(table[index], teamFlags) && TemplateFitsDraft(table[index], index, draft))
            return index;
    }
    for (u16 index = pool.start; index < pool.start + pool.size; index++)
        if (TemplateHasFlags(table[index], teamFlags) && TemplateFitsDraft(table[index], index, draft))
            return index;
    return -1;
}

static void FillBuiltInTrainerParty(u8 id)
{
    const TowerPool *pool = &sTowerPools[0];
    // The walk has no end test of its own and relies on the id being no higher than the last row's
    // lastId, 99.
    while (id > pool->lastId)
        pool++;
    u8 lt = LevelType();
    u8 level = lt == 0 ? TOWER_LEVEL_50 : TOWER_LEVEL_100;
    const BattleTowerCritterTemplate *table = lt == 0 ? gBattleTowerLevel50Critters : gBattleTowerLevel100Critters;
    u8 teamFlags = sBattleTowerTrainers[id].teamFlags;
    TowerPartyDraft draft = {};
    u8 friendship = 255;
    for (u8 slot = 0; slot < TOWER_PARTY_SIZE; slot++)
    {
        int index = ChooseTemplate(table, *pool, teamFlags, draft);
        if (index < 0)
            continue;   // nothing in the pool can join: the slot stays empty
        const BattleTowerCritterTemplate &tmpl = table[index];
        u16 item = TowerHeldItem(tmpl.heldItem);
        Critter *critter = &gEnemyParty[slot];
        CreateCritterWithEVSpread(critter, tmpl.species, level, pool->iv, tmpl.evSpread);
        for (u8 move = 0; move < MAX_CRITTER_MOVES; move++)
        {
            SetCritterMoveSlot(critter, tmpl.moves[move], move);
            if (tmpl.moves[move] == MOVE_FRUSTRATION_TRIGGER)
                friendship = 0;
        }
        SetCritterData(critter, CRITTER_FIELD_FRIENDSHIP, &friendship);
        SetCritterData(critter, CRITTER_FIELD_HELD_ITEM, &item);
        // The draft must be updated before the next slot is chosen, as it is what keeps species,
        // items and templates from repeating.
        draft.species[draft.count] = tmpl.species;
        draft.items[draft.count] = item;
        draft.indexes[draft.count] = (u16)index;
        draft.count++;
    }
}

static void FillPartyFromRecord(const BattleTowerCritter *party)
{
    for (u8 i = 0; i < TOWER_PARTY_SIZE; i++)
        CreateBattleTowerCritter(&gEnemyParty[i], &party[i]);
}

// Rebuilds the enemy party for the saved opponent id, so the opponent must have been chosen
// before. The party is emptied first, which is why a slot that FillBuiltInTrainerParty skips ends
// up blank.
void FillBattleTowerTrainerParty(void)
{
    ZeroEnemyPartyCritters();
    u8 id = CurrentOpponentId();
    if (id == TOWER_CARDSCAN_TRAINER_ID)
        FillPartyFromRecord(Tower()->cardscanTrainer.party);
    else if (id >= TOWER_RECORD_TRAINER_FIRST)
        FillPartyFromRecord(Tower()->records[id - TOWER_RECORD_TRAINER_FIRST].party);
    else
        FillBuiltInTrainerParty(id);
}

// --- The party check ---

static u32 BoundedLength(const u8 *text, u32 max)
{
    u32 n = 0;
    while (n < max && text[n] != EOS)
        n++;
    return n;
}

static void AppendBattleTowerBannedSpeciesName(u16 species, u8 *buf, u32 *len, u8 *written, u32 cap)
{
    const u8 *name = gSpeciesNames[species < NUM_SPECIES_NAMES ? species : 0];
    const u8 *after;
    // The separator depends on how many names are already written. A line break follows the 2nd,
    // 5th, 8th and 11th names, so the first row holds two names and the following ones three.
    if (*written == 0)
        after = gText_BattleTowerBan_Space;
    else if (*written == 1)
        after = gText_BattleTowerBan_Newline2;
    else if (*written == 4 || *written == 7 || *written == 10)
        after = gText_BattleTowerBan_Newline1;
    else
        after = gText_BattleTowerBan_Space;
    // Name and separators are measured together before anything is appended, so a name is never
    // cut in the middle. A skipped name doesn't raise written, which keeps the row breaks in step
    // with the names shown.
    u32 need = BoundedLength(name, CRITTER_NAME_LENGTH + 1) + BoundedLength(after, TOWER_BAN_TEXT_CAPACITY);
    if (*written == 0)
        need += BoundedLength(gText_BattleTowerBan_Space, TOWER_BAN_TEXT_CAPACITY);
    if (*len + need > cap)
        return;   // the name does not fit: left out
    if (*written == 0)
        *len = StringAppendBounded(buf, *len, cap, gText_BattleTowerBan_Space, TOWER_BAN_TEXT_CAPACITY);
    *len = StringAppendBounded(buf, *len, cap, name, CRITTER_NAME_LENGTH + 1);
    *len = StringAppendBounded(buf, *len, cap, after, TOWER_BAN_TEXT_CAPACITY);
    (*written)++;
}

// gStringVar1 names the banned species the player has caught, then tells
// that they cannot enter.
static void BufferBattleTowerBanText(void)
{
    u8 *buf = gStringVar1;
    u32 ending = BoundedLength(gText_BattleTowerBan_Is1, TOWER_BAN_TEXT_CAPACITY);
    u32 ending2 = BoundedLength(gText_BattleTowerBan_Is2, TOWER_BAN_TEXT_CAPACITY);
    // Which ending is used is known only once the names are counted, so room is kept for the
    // longer of the two.
    if (ending2 > ending)
        ending = ending2;
    u32 cap = STRING_VAR_1_SIZE - 1;   // room for the end mark
    u32 namesCap = cap > ending ? cap - ending : 0;
    u32 len = 0;
    u8 written = 0;
    for (u8 i = 0; i < BATTLE_TOWER_BANNED_CAPACITY && gBattleTowerBannedSpecies[i] != TOWER_BANNED_SPECIES_END; i++)
    {
        u16 species = gBattleTowerBannedSpecies[i];
        // Banned species the player hasn't caught are passed over, so the message doesn't reveal
        // them.
        if (GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_GET_CAUGHT))
            AppendBattleTowerBannedSpeciesName(species, buf, &len, &written, namesCap);
    }
    if (written != 0 && len != 0)
        len--;   // the trailing separator goes
    len = StringAppendBounded(buf, len, cap, written <= 2 ? gText_BattleTowerBan_Is1 : gText_BattleTowerBan_Is2,
                        TOWER_BAN_TEXT_CAPACITY);
    buf[len] = EOS;
}

// Takes the level type from gSpecialVar_Result and answers in gSpecialVar_0x8004: 0 if enough
// party members may enter, 1 if not. The level type is saved only on success, and the ban text is
// built only on failure.
u16 CheckPartyBattleTowerBanlist(void)
{
    u16 species[PARTY_SIZE];
    u16 items[PARTY_SIZE];
    u8 count = 0;
    u8 lt = gSpecialVar_Result == 0 ? 0 : 1;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u16 s = (u16)GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u16 item = (u16)GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_HELD_ITEM, nullptr);
        u8 level = (u8)GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_LEVEL, nullptr);
        CheckCritterBattleTowerBanlist(s, item, lt, level, species, items, &count);
    }
    if (count >= TOWER_PARTY_SIZE)
    {
        gSpecialVar_0x8004 = 0;
        Tower()->battleTowerLevelType = gSpecialVar_Result & 1;
    }
    else
    {
        gSpecialVar_0x8004 = 1;
        BufferBattleTowerBanText();
    }
    return 0;
}

// --- Messages ---

void BufferBattleTowerTrainerMessage(const u16 *words)
{
    if (EC_DoesEasyChatStringFitOnLine(words, 3, 2, TOWER_MESSAGE_ROW_LENGTH))
    {
        ConvertEasyChatWordsToString(gStringVar4, words, 2, 3);
        u8 breaks = 0;
        // Turns the second line break into a scroll prompt, so that a third row waits for the
        // player. The first break stays as it is, and the search is bounded by the end mark and
        // the buffer size.
        for (u32 i = 0; i < STRING_VAR_4_SIZE && gStringVar4[i] != EOS; i++)
        {
            if (gStringVar4[i] == CHAR_NEWLINE && ++breaks == 2)
            {
                gStringVar4[i] = CHAR_PROMPT_SCROLL;
                break;
            }
        }
    }
    else
    {
        ConvertEasyChatWordsToString(gStringVar4, words, 3, 2);
    }
}

u16 PrintBattleTowerTrainerGreeting(void)
{
    u8 id = CurrentOpponentId();
    if (id == TOWER_CARDSCAN_TRAINER_ID)
        BufferBattleTowerTrainerMessage(Tower()->cardscanTrainer.greeting);
    else if (id >= TOWER_RECORD_TRAINER_FIRST)
        BufferBattleTowerTrainerMessage(Tower()->records[id - TOWER_RECORD_TRAINER_FIRST].greeting);
    else
        BufferBattleTowerTrainerMessage(sBattleTowerTrainers[id].greeting);
    return 0;
}

u16 BufferCardscanTrainerGreeting(void)
{
    BufferBattleTowerTrainerMessage(Tower()->cardscanTrainer.greeting);
    return 0;
}

// A draw leaves the text empty. Each outcome other than a draw or a win uses the words for a lost
// battle.
void PrintCardscanTrainerFarewellMessage(void)
{
    if (gBattleOutcome == B_OUTCOME_DREW)
        gStringVar4[0] = EOS;
    else if (gBattleOutcome == B_OUTCOME_WON)
        BufferBattleTowerTrainerMessage(Tower()->cardscanTrainer.farewellPlayerWon);
    else
        BufferBattleTowerTrainerMessage(Tower()->cardscanTrainer.farewellPlayerLost);
}

// --- Special battles ---

void Task_WaitBT(u8 taskId)
{
    if (!IsBattleTransitionDone())
        return;
    gMain.savedCallback = CB2_FinishCardscanBattle;
    CleanupOverworldWindowsAndTilemaps();
    SetMainCallback2(CB2_InitBattle);
    DestroyTask(taskId);
}

void CB2_FinishCardscanBattle(void)
{
    switch (sSpecialVar_0x8004_Copy)
    {
    case SPECIAL_BATTLE_KEEP_ITEMS:
        // Puts back the items that StartSpecialBattle stored slot by slot, undoing changes the
        // battle made to held items. This relies on the party having the same order as at the
        // start.
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            u16 item = (u16)GetCritterData2(&gSaveBlock1Ptr->playerParty[i], CRITTER_FIELD_HELD_ITEM, nullptr);
            SetCritterData(&gPlayerParty[i], CRITTER_FIELD_HELD_ITEM, &item);
        }
        break;
    case SPECIAL_BATTLE_CARDSCAN:
        PrintCardscanTrainerFarewellMessage();
        break;
    }
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

// Prepares one of the three battle kinds and starts the transition, with Task_WaitBT waiting for
// its end. An unknown kind returns early and starts nothing.
u16 StartSpecialBattle(void)
{
    sSpecialVar_0x8004_Copy = gSpecialVar_0x8004;
    switch (gSpecialVar_0x8004)
    {
    case SPECIAL_BATTLE_TOWER:
        gBattleTypeFlags = BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_TRAINER;
        gTrainerBattleOpponent_A = 0;
        FillBattleTowerTrainerParty();
        break;
    // Only the held items are stored here. Battle type and enemy party are left as they are, so
    // they must be set up before this call.
    case SPECIAL_BATTLE_KEEP_ITEMS:
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            u16 item = (u16)GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_HELD_ITEM, nullptr);
            SetCritterData(&gSaveBlock1Ptr->playerParty[i], CRITTER_FIELD_HELD_ITEM, &item);
        }
        break;
    case SPECIAL_BATTLE_CARDSCAN:
        ZeroEnemyPartyCritters();
        FillPartyFromRecord(Tower()->cardscanTrainer.party);
        gBattleTypeFlags = BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_TRAINER;
        gTrainerBattleOpponent_A = 0;
        break;
    default:
        return 0;
    }
    CreateTask(Task_WaitBT, 1);
    PlayMapChosenOrBattleBGM(0);
    BattleTransition_StartOnField(BattleSetup_GetBattleTowerBattleTransition());
    return 0;
}

// --- Properties ---

static void BattleWon(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    // The card-reader trainer is wiped once beaten, so the same stored one isn't met again.
    if (bt->battleTowerTrainerId == TOWER_CARDSCAN_TRAINER_ID)
        ClearCardscanTrainer(&bt->cardscanTrainer);
    if (bt->totalBattleTowerWins < TOWER_MAX_STREAK)
        bt->totalBattleTowerWins++;
    // The battle number has to rise before the streak is saved, so that this win counts: in
    // challenge 2, going from battle 3 to 4 lifts the streak from 9 to 10.
    bt->curChallengeBattleNum[lt]++;
    SaveCurrentWinStreak();
    gSpecialVar_Result = bt->curChallengeBattleNum[lt];
    // Written as a single character, which holds for battle numbers up to 9; after the seventh win
    // it is 8.
    gStringVar1[0] = (u8)(CHAR_0 + bt->curChallengeBattleNum[lt]);
    gStringVar1[1] = EOS;
}

static void KeepChallengeStatus(u8 status)
{
    sKeptChallengeStatus = status;
    if (gBattleStruct != nullptr)
        gBattleStruct->field_DA = status;
}

// The properties both specials handle alike; FALSE for the others.
static bool8 CommonProperty(u16 property)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    switch (property)
    {
    case TOWER_PROP_BEST_STREAK_STAT:
        SetGameStat(GAME_STAT_BATTLE_TOWER_BEST_STREAK, bt->bestBattleTowerWinStreak);
        return TRUE;
    case TOWER_PROP_RESTORE_STATUS:
        // Brings back the status that setting property 0 replaced, in the slot of the level type
        // that is current now.
        bt->var_4AE[lt] = sKeptChallengeStatus;
        return TRUE;
    case TOWER_PROP_KEEP_STREAK:
        bt->currentWinStreaks[lt] = GetCurrentBattleTowerWinStreak(lt);
        return TRUE;
    case TOWER_PROP_KEEP_LEVEL_TYPE:
        bt->lastStreakLevelType = bt->battleTowerLevelType;
        return TRUE;
    }
    return FALSE;
}

// gSpecialVar_0x8004 names the property and gSpecialVar_0x8005 holds the value. The level type is
// read before the switch, so changing it affects later calls only. gSpecialVar_Result changes only
// when a battle or a challenge is counted.
u16 SetBattleTowerProperty(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    u16 value = gSpecialVar_0x8005;
    switch (gSpecialVar_0x8004)
    {
    case TOWER_PROP_STATUS:
        // The old status is kept before it is overwritten, as TOWER_PROP_RESTORE_STATUS needs it.
        KeepChallengeStatus(bt->var_4AE[lt]);
        bt->var_4AE[lt] = (u8)value;
        break;
    case TOWER_PROP_LEVEL_TYPE:
        bt->battleTowerLevelType = value & 1;
        break;
    case TOWER_PROP_BATTLE_NUM:
        bt->curChallengeBattleNum[lt] = value;
        break;
    case TOWER_PROP_CHALLENGE_NUM:
        bt->curStreakChallengesNum[lt] = value;
        break;
    case TOWER_PROP_TRAINER_ID:
        bt->battleTowerTrainerId = (u8)value;
        break;
    case TOWER_PROP_PARTY:
        for (u8 i = 0; i < TOWER_PARTY_SIZE; i++)
            bt->selectedPartyCritters[i] = gSelectedOrderFromParty[i];
        break;
    case TOWER_PROP_BATTLE_WON:
        BattleWon();
        break;
    case TOWER_PROP_CHALLENGE_DONE:
        if (bt->curStreakChallengesNum[lt] < TOWER_MAX_CHALLENGES)
            bt->curStreakChallengesNum[lt]++;
        SaveCurrentWinStreak();
        gSpecialVar_Result = bt->curStreakChallengesNum[lt];
        break;
    case TOWER_PROP_SAVED_FLAG:
        bt->unk_554 = value & 1;
        break;
    case TOWER_PROP_RESET:
        // A paused challenge keeps its streak here, while the same property in BattleTowerUtil
        // resets it in any case.
        if (bt->var_4AE[lt] != TOWER_STATUS_PAUSED)
            ResetBattleTowerStreak(lt);
        break;
    default:
        CommonProperty(gSpecialVar_0x8004);
        break;
    }
    return gSpecialVar_Result;
}

// The reading side of SetBattleTowerProperty, with the answer in gSpecialVar_Result. A property
// with nothing to read, such as TOWER_PROP_PARTY, leaves that variable as it was.
u16 BattleTowerUtil(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    switch (gSpecialVar_0x8004)
    {
    case TOWER_PROP_STATUS:
        gSpecialVar_Result = bt->var_4AE[lt];
        break;
    case TOWER_PROP_LEVEL_TYPE:
        gSpecialVar_Result = bt->battleTowerLevelType;
        break;
    case TOWER_PROP_BATTLE_NUM:
        gSpecialVar_Result = bt->curChallengeBattleNum[lt];
        break;
    case TOWER_PROP_CHALLENGE_NUM:
        gSpecialVar_Result = bt->curStreakChallengesNum[lt];
        break;
    case TOWER_PROP_TRAINER_ID:
        gSpecialVar_Result = bt->battleTowerTrainerId;
        break;
    case TOWER_PROP_SAVED_FLAG:
        gSpecialVar_Result = bt->unk_554;
        break;
    case TOWER_PROP_STREAK:
        gSpecialVar_Result = GetCurrentBattleTowerWinStreak(lt);
        break;
    case TOWER_PROP_RESET:
        ResetBattleTowerStreak(lt);
        break;
    default:
        CommonProperty(gSpecialVar_0x8004);
        break;
    }
    return gSpecialVar_Result;
}

// --- Entering, saving and the prize ---

u16 BattleTowerMapScript2(void)
{
    BattleTowerData *bt = Tower();
    // Both level types write the same variable, so the later report wins. State 5 is written only
    // while nothing has been reported: statuses 0 and 4 first give 5 and then 2, while 4 and 0
    // give 2 and keep it.
    u8 reported = 0;
    for (u8 lt = 0; lt < TOWER_LEVEL_TYPE_COUNT; lt++)
    {
        switch (bt->var_4AE[lt])
        {
        case 1:
            // Resetting also sets this status to 0, so it is reported just once.
            ResetBattleTowerStreak(lt);
            VarSet(VAR_TOWER_STATE, 1);
            reported++;
            break;
        case 2:
            VarSet(VAR_TOWER_STATE, 4);
            reported++;
            break;
        case TOWER_STATUS_PAUSED:
        case TOWER_STATUS_PRIZE_KEPT:
            break;
        case 4:
            VarSet(VAR_TOWER_STATE, 2);
            reported++;
            break;
        case 5:
            VarSet(VAR_TOWER_STATE, 3);
            reported++;
            break;
        default:   // 0, or a status past the known ones
            ResetBattleTowerStreak(lt);
            if (reported == 0)
                VarSet(VAR_TOWER_STATE, 5);
            break;
        }
    }
    if (bt->var_4AE[0] == TOWER_STATUS_PAUSED && bt->var_4AE[1] == TOWER_STATUS_PAUSED)
        VarSet(VAR_TOWER_STATE, 5);
    ValidateBattleTowerRecordChecksums();
    return 0;
}

// Copies the saved choice back into the selection before the party is cut down, because the
// reduction works from that selection.
u16 SetBattleTowerParty(void)
{
    for (u8 i = 0; i < TOWER_PARTY_SIZE; i++)
        gSelectedOrderFromParty[i] = Tower()->selectedPartyCritters[i];
    ReducePlayerPartyToThree();
    return 0;
}

// Reads battlers 0 and 1 from battle memory, so it has to run before another battle replaces them.
// The opponent's name comes from the saved opponent id, which must still be the one just fought.
static void PopulateMarqueeTrainerBattleTowerLostData(void)
{
    BattleTowerData *bt = Tower();
    GetBattleTowerTrainerName(bt->defeatedByTrainerName);
    bt->firstCritterSpecies = gBattleCritters[0].species;
    bt->defeatedBySpecies = gBattleCritters[1].species;
    memcpy(bt->firstCritterNickname, gBattleCritters[0].nickname, sizeof(bt->firstCritterNickname));
}

u16 SaveBattleTowerProgress(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    u16 status = gSpecialVar_0x8004;
    // A record is made only when the challenge stops or pauses after some progress. At challenge
    // 1, battle 1 there is no win to record.
    if ((status == 0 || status == TOWER_STATUS_PAUSED) &&
        (bt->curStreakChallengesNum[lt] > 1 || bt->curChallengeBattleNum[lt] > 1))
        SetPlayerBattleTowerRecord();
    PopulateMarqueeTrainerBattleTowerLostData();
    bt->battleOutcome = gBattleOutcome;
    // Pausing doesn't touch the stored status here; any other value replaces it.
    if (status != TOWER_STATUS_PAUSED)
        bt->var_4AE[lt] = (u8)status;
    VarSet(VAR_TOWER_STATE, 0);
    bt->unk_554 = 1;
    // Saving comes last so that the record, the outcome and the status set above all reach the
    // save.
    TrySavingData(SAVE_CARDSCAN);
    return 0;
}

u16 BattleTower_SoftReset(void)
{
    DoSoftReset();
}

u16 DetermineBattleTowerPrize(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    // The challenge number minus 1 is the count of finished challenges. Number 6 gives 5 and still
    // draws a short-streak prize, while 7 gives 6 and draws from the long-streak table.
    if (bt->curStreakChallengesNum[lt] - 1 > TOWER_LONG_STREAK_CHALLENGES)
        bt->prizeItem = sLongStreakPrizes[Random() % TOWER_LONG_PRIZES_COUNT];
    else
        bt->prizeItem = sShortStreakPrizes[Random() % TOWER_SHORT_PRIZES_COUNT];
    return 0;
}

u16 GiveBattleTowerPrize(void)
{
    BattleTowerData *bt = Tower();
    if (AddBagItem(bt->prizeItem, 1))
    {
        CopyItemName(bt->prizeItem, gStringVar1);
        gSpecialVar_Result = 1;
    }
    else
    {
        // With no room in the bag the item stays in prizeItem and this status marks it as owed.
        // BattleTowerMapScript2 leaves the status alone, so the prize isn't lost to a streak
        // reset.
        bt->var_4AE[LevelType()] = TOWER_STATUS_PRIZE_KEPT;
        gSpecialVar_Result = 0;
    }
    return gSpecialVar_Result;
}

// Gives the ribbon of the current level type to each selected creature that lacks it.
// gSpecialVar_Result tells whether at least one was given, and the game stat rises once for the
// whole call, not once for each ribbon.
u16 AwardBattleTowerRibbons(void)
{
    BattleTowerData *bt = Tower();
    u8 lt = LevelType();
    // Adding the level type only works while the two ribbon fields stay next to each other in this
    // order.
    s32 ribbonField = CRITTER_FIELD_WINNING_RIBBON + lt;
    gSpecialVar_Result = 0;
    // The first streak that qualifies is 56, eight full challenges: challenge 9, battle 1 gives 63
    // + 1 - 8.
    if (RawStreak(lt) > TOWER_RIBBON_STREAK)
    {
        for (u8 i = 0; i < TOWER_PARTY_SIZE; i++)
        {
            u8 slot = bt->selectedPartyCritters[i];
            if (slot == 0 || slot > PARTY_SIZE)
                continue;
            Critter *critter = &gPlayerParty[slot - 1];
            if (!GetCritterData2(critter, ribbonField, nullptr))
            {
                u8 one = 1;
                SetCritterData(critter, ribbonField, &one);
                gSpecialVar_Result = 1;
            }
        }
    }
    if (gSpecialVar_Result != 0)
        IncrementGameStat(GAME_STAT_RECEIVED_RIBBONS);
    return gSpecialVar_Result;
}

void SetBattleTowerTrainerGfxId(void)
{
    VarSet(VAR_OBJ_GFX_ID_0, TOWER_TRAINER_GFX_ID);
}

u16 SetCardscanTrainerGfxId(void)
{
    VarSet(VAR_OBJ_GFX_ID_0, TOWER_TRAINER_GFX_ID);
    return 0;
}

u16 Dummy_TryEnableMarqueeTrainerBattleTower(void)
{
    return 0;
}

// --- The opponent's name, class and picture ---

u8 GetBattleTowerTrainerFrontSpriteId(void)
{
    return gFacilityClassToPicIndex[FacilityClassOf(CurrentOpponentFacilityClass())];
}

u8 GetBattleTowerTrainerClassNameId(void)
{
    return gFacilityClassToTrainerClass[FacilityClassOf(CurrentOpponentFacilityClass())];
}

// The name length depends on where the opponent comes from, so dest needs room for the longer of
// the two plus the end mark. The copy is of fixed length; a shorter name is ended by the mark it
// already contains.
void GetBattleTowerTrainerName(u8 *dest)
{
    u8 id = CurrentOpponentId();
    const u8 *name;
    u8 length = TOWER_TRAINER_NAME_LENGTH;
    if (id == TOWER_CARDSCAN_TRAINER_ID)
        name = Tower()->cardscanTrainer.name;
    else if (id >= TOWER_RECORD_TRAINER_FIRST)
        name = Tower()->records[id - TOWER_RECORD_TRAINER_FIRST].name;
    else
    {
        name = sBattleTowerTrainers[id].name;
        length = sizeof(sBattleTowerTrainers[id].name);
    }
    memcpy(dest, name, length);
    dest[length] = EOS;
}

u8 GetCardscanTrainerFrontSpriteId(void)
{
    return gFacilityClassToPicIndex[FacilityClassOf(Tower()->cardscanTrainer.trainerClass)];
}

u8 GetCardscanTrainerClassId(void)
{
    return gFacilityClassToTrainerClass[FacilityClassOf(Tower()->cardscanTrainer.trainerClass)];
}

// Copies five characters and adds the end mark, so dest needs room for six bytes.
void CopyCardscanTrainerName5(u8 *dest)
{
    memcpy(dest, Tower()->cardscanTrainer.name, 5);
    dest[5] = EOS;
}
