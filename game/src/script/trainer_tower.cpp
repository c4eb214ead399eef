// The trainer tower: the tower maps' special with its 21 functions (floors,
// battles, the clock, the prize and the best times), the opponent's names
// and texts for the battle engine, and the two time boards.
#include "script/trainer_tower.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle_scene/battle_transition.h"
#include "constants/characters.h"
#include "critter/battle_critter.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/easy_chat.h"
#include "item/item.h"
#include "multiplayer/ccardscan_tool.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/crc.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save_blocks.h"

// Runs the tower from map scripts through one entry point, CallTrainerTowerFunc, which builds the
// working state, calls the function numbered by gSpecialVar_0x8004 and drops the state again;
// answers come back in gSpecialVar_Result and the string buffers. The floors come from card data
// if it validates and loads, otherwise from the built-in tables. What must outlast a call sits in
// the save block's record for the current challenge, including the timer the frame counter runs
// on. For a battle, InitTrainerTowerBattleStruct copies the opponent into separate storage that
// the getters read until FreeTrainerTowerBattleStruct.
#define NO_FLOOR 0xFF
// The widest line, in pixels, at which a speech is still laid out in two rows.
#define SPEECH_MAX_WIDTH 196
#define SPEECH_FONT 2
#define BOARD_FONT 2
#define BOARD_SPEED 255   // all at once, tiles left for the window copy

// --- Game data ---

PC_ASSET_DATA(u16, sFloorLayouts, TRAINER_TOWER_FLOORS * 3);
PC_ASSET_DATA(u16, sPrizeList, TRAINER_TOWER_PRIZE_COUNT);
// Single and double battles use two entries per count of floors cleared and knockout uses three,
// one for each trainer on the floor.
PC_ASSET_DATA(u8, sSingleBattleChallengeCritterIdxs, TRAINER_TOWER_FLOORS * 2);
PC_ASSET_DATA(u8, sDoubleBattleChallengeCritterIdxs, TRAINER_TOWER_FLOORS * 2);
PC_ASSET_DATA(u8, sKnockoutChallengeCritterIdxs, TRAINER_TOWER_FLOORS * 3);
PC_ASSET_DATA(TrainerTowerSingleInfo, sSingleBattleTrainerInfo, TRAINER_TOWER_SINGLE_INFO_ROWS);
PC_ASSET_DATA(TrainerTowerDoubleInfo, sDoubleBattleTrainerInfo, TRAINER_TOWER_DOUBLE_INFO_ROWS);
// Rows are matched on a trainer class, not a facility class, whatever the field is called.
PC_ASSET_DATA(TrainerTowerMusicRow, sTrainerEncounterMusicLUT, TRAINER_TOWER_MUSIC_LUT_ROWS);
PC_ASSET_DATA(u16, sTrainerTowerEncounterMusic, TRAINER_TOWER_MUSIC_COUNT);
PC_ASSET_DATA(u8, gTrainerTowerChallengeTypeText_Single, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTrainerTowerChallengeTypeText_Double, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTrainerTowerChallengeTypeText_Knockout, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTrainerTowerChallengeTypeText_Mixed, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TimeBoard, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_XMinYZSec, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sTextColors, 3);
PC_ASSET_RECORD(WindowTemplate, sTimeBoardWindowTemplate);
PC_ASSET_RECORD(CardscanTrainerTowerSetSubstruct, gTrainerTowerLocalHeader);

PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_1);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_2);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_3);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_4);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_5);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_6);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_7);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Single_8);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_1);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_2);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_3);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_4);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_5);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_6);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_7);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Double_8);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_1);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_2);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_3);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_4);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_5);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_6);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_7);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Knockout_8);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Mixed_1);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Mixed_2);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Mixed_3);
PC_ASSET_RECORD(TrainerTowerFloor, sTrainerTowerFloor_Mixed_5);

// The built-in floors by challenge and floor. The mixed row borrows four floors from the double
// and knockout sets, so code must go by each floor's own challengeType and not by the row it came
// from.
const TrainerTowerFloor *const gTrainerTowerFloors[TRAINER_TOWER_KINDS][TRAINER_TOWER_FLOORS] = {
    {&sTrainerTowerFloor_Single_1, &sTrainerTowerFloor_Single_2, &sTrainerTowerFloor_Single_3,
     &sTrainerTowerFloor_Single_4, &sTrainerTowerFloor_Single_5, &sTrainerTowerFloor_Single_6,
     &sTrainerTowerFloor_Single_7, &sTrainerTowerFloor_Single_8},
    {&sTrainerTowerFloor_Double_1, &sTrainerTowerFloor_Double_2, &sTrainerTowerFloor_Double_3,
     &sTrainerTowerFloor_Double_4, &sTrainerTowerFloor_Double_5, &sTrainerTowerFloor_Double_6,
     &sTrainerTowerFloor_Double_7, &sTrainerTowerFloor_Double_8},
    {&sTrainerTowerFloor_Knockout_1, &sTrainerTowerFloor_Knockout_2, &sTrainerTowerFloor_Knockout_3,
     &sTrainerTowerFloor_Knockout_4, &sTrainerTowerFloor_Knockout_5, &sTrainerTowerFloor_Knockout_6,
     &sTrainerTowerFloor_Knockout_7, &sTrainerTowerFloor_Knockout_8},
    {&sTrainerTowerFloor_Mixed_1, &sTrainerTowerFloor_Mixed_2, &sTrainerTowerFloor_Mixed_3,
     &sTrainerTowerFloor_Double_8, &sTrainerTowerFloor_Mixed_5, &sTrainerTowerFloor_Knockout_8,
     &sTrainerTowerFloor_Double_3, &sTrainerTowerFloor_Knockout_2},
};

// In the same order as the challenge ids, since the boards use one index for both the name and the
// saved record.
const u8 *const gTrainerTowerChallengeTypeTexts[TRAINER_TOWER_KINDS] = {
    gTrainerTowerChallengeTypeText_Single,
    gTrainerTowerChallengeTypeText_Double,
    gTrainerTowerChallengeTypeText_Knockout,
    gTrainerTowerChallengeTypeText_Mixed,
};

// --- Working state ---

// One of each at a time: the state lives for one call, the opponent for one
// battle.
static TrainerTowerState sStateStorage;
static TrainerTowerOpponent sOpponentStorage;
// Set only between SetUpTrainerTowerDataStruct and FreeTrainerTowerDataStruct. No pointer into its
// floors may be kept after that, as the next set-up clears the same storage.
TrainerTowerState *sTrainerTowerState;
// Null outside a battle; the getters for the battle engine test it and fall back to class 0,
// picture 0 or an empty string.
TrainerTowerOpponent *sTrainerTowerOpponent;

// A saved kind of 4 or more counts as Singles.
static u32 ChallengeId(void)
{
    u32 id = gSaveBlock1Ptr->towerChallengeId;
    return id < TRAINER_TOWER_KINDS ? id : 0;
}

// Refers straight into the save block, so writes through it are saved state. It follows
// towerChallengeId, so a reference taken before that id changes still points at the old challenge.
static TrainerTower &CurrentRecord(void)
{
    return gSaveBlock1Ptr->trainerTower[ChallengeId()];
}

// The floor of the current map, or null in the lobby and on the roof.
static TrainerTowerFloor *CurrentFloor(void)
{
    if (sTrainerTowerState == nullptr || sTrainerTowerState->floorIdx >= TRAINER_TOWER_FLOORS)
        return nullptr;
    return &sTrainerTowerState->data.floors[sTrainerTowerState->floorIdx];
}

// Signed, so a layout below the lobby gives a negative number and not a huge floor. Callers read
// the result as a floor number counted from 1.
static s32 LayoutFromLobby(void)
{
    return (s32)gMapHeader.mapLayoutId - LAYOUT_TRAINER_TOWER_LOBBY;
}

// The row of the creature index tables: floors cleared, at most the last.
static u8 ClearedRow(void)
{
    // The count goes up without a limit of its own, so it is held to the last row here before it
    // indexes a table.
    u8 row = CurrentRecord().floorsCleared;
    return row < TRAINER_TOWER_FLOORS ? row : TRAINER_TOWER_FLOORS - 1;
}

// Best times are stored XORed with the save's encryption key, and the same XOR undoes it. A change
// of key must re-encode them; the running timer is stored plain.
u32 GetTrainerTowerRecordTime(const u32 *p)
{
    return *p ^ gSaveBlock2Ptr->encryptionKey;
}

void SetTrainerTowerRecordTime(u32 *p, u32 value)
{
    *p = value ^ gSaveBlock2Ptr->encryptionKey;
}

// Ties the current record to the floor set in use. When the set's id differs from the one
// recorded, the prize can be won again and the best time returns to the limit. Other challenges'
// records are untouched. The working state must be set up first.
static void ValidateOrResetCurTrainerTowerRecord(void)
{
    TrainerTower &record = CurrentRecord();
    if (record.unk9 != sTrainerTowerState->data.id)
    {
        record.unk9 = sTrainerTowerState->data.id;
        record.receivedPrize = FALSE;
        SetTrainerTowerRecordTime(&record.bestTime, TRAINER_TOWER_TIME_LIMIT);
    }
}

// Must run before anything that reads the floors. It starts from cleared storage each time, so
// changes made to the floor data last for one call only.
static void SetUpTrainerTowerDataStruct(void)
{
    memset(&sStateStorage, 0, sizeof(sStateStorage));
    sTrainerTowerState = &sStateStorage;
    // Layouts below the first floor wrap in the cast: the one just under it gives 255.
    // CurrentFloor then finds the index out of range and returns null.
    sTrainerTowerState->floorIdx = (u8)(gMapHeader.mapLayoutId - LAYOUT_TRAINER_TOWER_1F);
    // The load is tried only after validation passes. If it fails, the header and all the floors
    // below are written over whatever it left.
    if (ReadTrainerTowerAndValidate() && CCardscanTool_LoadTrainerTower(&sTrainerTowerState->data))
        return;
    CardscanTrainerTowerSet &data = sTrainerTowerState->data;
    memcpy(&data, &gTrainerTowerLocalHeader, sizeof(gTrainerTowerLocalHeader));
    for (int i = 0; i < TRAINER_TOWER_FLOORS; i++)
        data.floors[i] = *gTrainerTowerFloors[ChallengeId()][i];
    // Summed only now because it covers the floors just copied; the record check after it needs
    // the id that came with the header.
    data.checksum = CalcByteArraySum(reinterpret_cast<const u8 *>(data.floors), sizeof(data.floors));
    ValidateOrResetCurTrainerTowerRecord();
}

static void FreeTrainerTowerDataStruct(void)
{
    // The storage is static, so nothing is released; clearing the pointer makes CurrentFloor
    // return null from here on.
    sTrainerTowerState = nullptr;
}

// --- Looks and colours of the floor's trainers ---

static const TrainerTowerSingleInfo *FindSingleInfo(u8 facilityClass)
{
    for (const TrainerTowerSingleInfo &row : sSingleBattleTrainerInfo)
        if (row.facilityClass == facilityClass)
            return &row;
    return nullptr;
}

static const TrainerTowerDoubleInfo *FindDoubleInfo(u8 facilityClass)
{
    for (const TrainerTowerDoubleInfo &row : sDoubleBattleTrainerInfo)
        if (row.facilityClass == facilityClass)
            return &row;
    return nullptr;
}

static u8 SingleObjGfx(u8 facilityClass)
{
    const TrainerTowerSingleInfo *row = FindSingleInfo(facilityClass);
    return row != nullptr ? row->objGfx : TRAINER_TOWER_DEFAULT_OBJ_GFX;
}

// Puts the sprite ids of the floor's trainers into the map's graphics variables. Each battle type
// fills its own set and leaves the others as they were.
static void SetTrainerTowerNPCGraphics(const TrainerTowerFloor &floor)
{
    switch (floor.challengeType)
    {
    case CHALLENGE_TYPE_SINGLE:
        VarSet(VAR_TRAINER_TOWER_GFX_1, SingleObjGfx(floor.trainers[0].facilityClass));
        break;
    case CHALLENGE_TYPE_DOUBLE:
    {
        // One row describes a pair, so both sprites are looked up by the first trainer's class and
        // the second trainer's class is not used.
        const TrainerTowerDoubleInfo *row = FindDoubleInfo(floor.trainers[0].facilityClass);
        VarSet(VAR_TRAINER_TOWER_GFX_0, row != nullptr ? row->objGfx1 : TRAINER_TOWER_DEFAULT_OBJ_GFX);
        VarSet(VAR_TRAINER_TOWER_GFX_3, row != nullptr ? row->objGfx2 : TRAINER_TOWER_DEFAULT_OBJ_GFX);
        break;
    }
    case CHALLENGE_TYPE_KNOCKOUT:
        // The order is shifted on purpose to match the variables: trainers 0, 1 and 2 go to
        // graphics 2, 0 and 1.
        VarSet(VAR_TRAINER_TOWER_GFX_2, SingleObjGfx(floor.trainers[0].facilityClass));
        VarSet(VAR_TRAINER_TOWER_GFX_0, SingleObjGfx(floor.trainers[1].facilityClass));
        VarSet(VAR_TRAINER_TOWER_GFX_1, SingleObjGfx(floor.trainers[2].facilityClass));
        break;
    default:
        break;
    }
}

// Sets the text colour from the speaker's gender and keeps the former colour in
// gSpecialVar_PrevTextColor. An unknown class or battle type gives 0.
static void TrainerTowerGetOpponentTextColor(u8 kind, u8 facilityClass)
{
    u16 color = 0;
    if (kind == CHALLENGE_TYPE_DOUBLE)
    {
        // For a pair, VAR_TRAINER_TOWER_SPEAKER decides which of the two is talking, so it has to
        // be set before this call.
        if (const TrainerTowerDoubleInfo *row = FindDoubleInfo(facilityClass))
            color = VarGet(VAR_TRAINER_TOWER_SPEAKER) != 0 ? row->gender2 : row->gender1;
    }
    else if (kind == CHALLENGE_TYPE_SINGLE || kind == CHALLENGE_TYPE_KNOCKOUT)
    {
        if (const TrainerTowerSingleInfo *row = FindSingleInfo(facilityClass))
            color = row->gender;
    }
    gSpecialVar_PrevTextColor = gSpecialVar_TextColor;
    gSpecialVar_TextColor = color;
}

// Lays six words out as two rows of three and, if that is wider than 196 pixels, again as three
// rows of two. The second try overwrites the first in dest.
void TT_ConvertEasyChatMessageToString(const u16 *words, u8 *dest)
{
    ConvertEasyChatWordsToString(dest, words, 3, 2);
    if (GetStringWidth(SPEECH_FONT, dest, -1) <= SPEECH_MAX_WIDTH)
        return;
    ConvertEasyChatWordsToString(dest, words, 2, 3);
    u8 *p = dest;
    while (*p != EOS && *p != CHAR_NEWLINE)
        p++;
    if (*p == EOS)
        return;
    // The second line break waits for a key and scrolls; an empty second
    // row puts it right after the first.
    p++;
    while (*p != EOS && *p != CHAR_NEWLINE)
        p++;
    if (*p == CHAR_NEWLINE)
        *p = CHAR_PROMPT_SCROLL;
}

// --- The floor battle ---

static void CreateFloorCritter(u8 slot, TrainerTowerTrainer &trainer, u8 critterIdx, u8 level)
{
    // An index past the trainer's critters leaves the slot empty, as BuildEnemyParty has zeroed
    // the party beforehand.
    if (critterIdx >= TRAINER_TOWER_TRAINER_CRITTERS)
        return;
    BattleTowerCritter &record = trainer.critters[critterIdx];
    // The level is written into the working copy of the floor, not into the game data, which is
    // why the trainer is passed as non-const.
    record.level = level;
    CreateBattleTowerCritter(&gEnemyParty[slot], &record);
}

// Finds the highest level in the player's party, which every opponent critter is given. Empty
// slots and eggs are passed over, and a party with nothing else gives 0.
static u8 GetPartyMaxLevel(void)
{
    u8 level = 0;
    for (int i = 0; i < PARTY_SIZE; i++)
    {
        Critter *critter = &gPlayerParty[i];
        if (GetCritterData2(critter, CRITTER_FIELD_SPECIES, nullptr) != 0 && GetCritterData2(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) != SPECIES_EGG)
        {
            u8 l = (u8)GetCritterData2(critter, CRITTER_FIELD_LEVEL, nullptr);
            if (l > level)
                level = l;
        }
    }
    return level;
}

// Picks critters by battle type: two from one trainer for a single battle, one from each of the
// first two trainers for a double, and one from the current trainer for a knockout. Which ones
// depends on the floors cleared so far.
static void BuildEnemyParty(TrainerTowerFloor &floor)
{
    u16 t = VarGet(VAR_TRAINER_TOWER_TRAINER);
    u8 level = GetPartyMaxLevel();
    u8 row = ClearedRow();
    // Cleared first so that slots not filled below do not keep critters from an earlier battle.
    ZeroEnemyPartyCritters();
    switch (floor.challengeType)
    {
    case CHALLENGE_TYPE_SINGLE:
        if (t < TRAINER_TOWER_FLOOR_TRAINERS)
        {
            CreateFloorCritter(0, floor.trainers[t], sSingleBattleChallengeCritterIdxs[row * 2 + 0], level);
            CreateFloorCritter(1, floor.trainers[t], sSingleBattleChallengeCritterIdxs[row * 2 + 1], level);
        }
        break;
    case CHALLENGE_TYPE_DOUBLE:
        CreateFloorCritter(0, floor.trainers[0], sDoubleBattleChallengeCritterIdxs[row * 2 + 0], level);
        CreateFloorCritter(1, floor.trainers[1], sDoubleBattleChallengeCritterIdxs[row * 2 + 1], level);
        break;
    case CHALLENGE_TYPE_KNOCKOUT:
        // Three entries per row, one per trainer: with 2 floors cleared, trainer 1 uses entry 2 *
        // 3 + 1 = 7.
        if (t < TRAINER_TOWER_FLOOR_TRAINERS)
            CreateFloorCritter(0, floor.trainers[t], sKnockoutChallengeCritterIdxs[row * 3 + t], level);
        break;
    default:
        break;
    }
}

void CB2_EndTrainerTowerBattle(void)
{
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

// Runs until the transition is over, then hands the main loop to the battle and removes itself.
// The overworld windows stay in place until that moment.
void Task_DoTrainerTowerBattle(u8 taskId)
{
    if (!IsBattleTransitionDone())
        return;
    // Set before the battle starts, because this is the callback that leads back to the field
    // script and the map's music.
    gMain.savedCallback = CB2_EndTrainerTowerBattle;
    CleanupOverworldWindowsAndTilemaps();
    SetMainCallback2(CB2_InitBattle);
    DestroyTask(taskId);
}

// --- Times ---

struct TowerTime
{
    s32 minutes;
    s32 seconds;
    s32 hundredths;
};

static TowerTime SplitTime(u32 frames)
{
    // Times at or past the limit show as 59:59.99 and not as whatever the division would give.
    if (frames > TRAINER_TOWER_TIME_LIMIT - 1)
        return TowerTime{59, 59, 99};
    // Counts 60 frames to the second, with 168/100 turning leftover frames into hundredths. 5000
    // frames give 1 minute, 23 seconds and 20 * 168 / 100 = 33 hundredths; the highest leftover,
    // 59, gives 99.
    return TowerTime{(s32)(frames / 3600), (s32)((frames % 3600) / 60), (s32)(((frames % 60) * 168) / 100)};
}

static void BufferTime(const TowerTime &time)
{
    ConvertIntToDecimalStringN(gStringVar1, time.minutes, STR_CONV_MODE_RIGHT_ALIGN, 2);
    ConvertIntToDecimalStringN(gStringVar2, time.seconds, STR_CONV_MODE_RIGHT_ALIGN, 2);
    ConvertIntToDecimalStringN(gStringVar3, time.hundredths, STR_CONV_MODE_LEADING_ZEROS, 2);
}

// A best time into gStringVar4; a stored value past the limit shows as the
// limit.
static void BufferBestTime(u8 kind)
{
    // Overwrites gStringVar1 to gStringVar3 on the way, and the next call replaces gStringVar4, so
    // each time must be printed before another is buffered.
    BufferTime(SplitTime(GetTrainerTowerRecordTime(&gSaveBlock1Ptr->trainerTower[kind].bestTime)));
    StringExpandPlaceholders(gStringVar4, gText_XMinYZSec);
}

// --- The special's functions ---

static void InitTrainerTowerFloor(void)
{
    // Result 0 to 2 is the floor's battle type and tells the script there is a floor; 3 means
    // there is none to play here.
    TrainerTowerFloor *floor = CurrentFloor();
    if (floor == nullptr)
    {
        gSpecialVar_Result = 3;
        return;
    }
    // The set may have fewer floors than the building. With 4 floors, the map numbered 5 is turned
    // into the roof.
    if (LayoutFromLobby() > sTrainerTowerState->data.numFloors)
    {
        gSpecialVar_Result = 3;
        SetCurrentMapLayout(LAYOUT_TRAINER_TOWER_ROOF);
        return;
    }
    gSpecialVar_Result = floor->challengeType;
    // Each floor has one layout per battle type, so a type of 3 or more would read into the next
    // floor's row.
    if (floor->challengeType < 3)
        SetCurrentMapLayout(sFloorLayouts[sTrainerTowerState->floorIdx * 3 + floor->challengeType]);
    SetTrainerTowerNPCGraphics(*floor);
}

static void BufferTowerOpponentSpeech(void)
{
    // gSpecialVar_0x8006 picks the trainer and gSpecialVar_0x8005 the speech, 2 to 5. Any other
    // value returns with gStringVar4 and the text colour unchanged.
    TrainerTowerFloor *floor = CurrentFloor();
    u16 t = gSpecialVar_0x8006;
    if (floor == nullptr || t >= TRAINER_TOWER_FLOOR_TRAINERS)
        return;
    const TrainerTowerTrainer &trainer = floor->trainers[t];
    // The colour table for doubles has one row per pair, found under the first trainer's class
    // whichever of them speaks.
    u8 colorClass = floor->challengeType == CHALLENGE_TYPE_DOUBLE ? floor->trainers[0].facilityClass
                                                                  : trainer.facilityClass;
    const u16 *words;
    switch (gSpecialVar_0x8005)
    {
    case 2: words = trainer.speechBefore; break;
    case 3: words = trainer.speechWin; break;
    case 4: words = trainer.speechLose; break;
    case 5: words = trainer.speechAfter; break;
    default: return;
    }
    // The speech after the battle keeps the colour already in use.
    if (gSpecialVar_0x8005 != 5)
        TrainerTowerGetOpponentTextColor(floor->challengeType, colorClass);
    TT_ConvertEasyChatMessageToString(words, gStringVar4);
}

static void DoTrainerTowerBattle(void)
{
    TrainerTowerFloor *floor = CurrentFloor();
    if (floor == nullptr)
        return;
    gBattleTypeFlags = BATTLE_TYPE_TRAINER | BATTLE_TYPE_TRAINER_TOWER;
    if (floor->challengeType == CHALLENGE_TYPE_DOUBLE)
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
    gTrainerBattleOpponent_A = 0;
    // The party has to be built here, since the task runs after this call has ended and the floor
    // data is gone by then.
    BuildEnemyParty(*floor);
    CreateTask(Task_DoTrainerTowerBattle, 1);
    PlayMapChosenOrBattleBGM(0);
    BattleTransition_StartOnField(BattleSetup_GetBattleTowerBattleTransition());
}

static void TrainerTowerGetChallengeType(void)
{
    TrainerTowerFloor *floor = CurrentFloor();
    // With any other value in gSpecialVar_0x8005 the result is left as it was.
    if (floor != nullptr && gSpecialVar_0x8005 == 0)
        gSpecialVar_Result = floor->challengeType;
}

static void TrainerTowerAddFloorCleared(void)
{
    CurrentRecord().floorsCleared++;
}

static void GetFloorAlreadyCleared(void)
{
    TrainerTowerFloor *floor = CurrentFloor();
    if (floor == nullptr)
        return;
    s32 floorNumber = LayoutFromLobby();
    // FALSE only for the next floor in order. With 2 floors cleared, floor 3 gives FALSE if the
    // floor's floorIdx is at least 3; floors 2 and 4 both give TRUE.
    gSpecialVar_Result = !(floorNumber - 1 == CurrentRecord().floorsCleared && floorNumber <= floor->floorIdx);
}

static void StartTrainerTowerChallenge(void)
{
    // The id is set first because the two calls below find their record through it. An id out of
    // range starts Singles.
    gSaveBlock1Ptr->towerChallengeId = gSpecialVar_0x8005 < TRAINER_TOWER_KINDS ? gSpecialVar_0x8005 : 0;
    ValidateOrResetCurTrainerTowerRecord();
    TrainerTower &record = CurrentRecord();
    record.floorsCleared = 0;
    record.validated = !ReadTrainerTowerAndValidate();
    SetVBlankCounter1Ptr(&record.timer);
    record.checkedFinalTime = FALSE;
    record.spokeToOwner = FALSE;
    // The count starts from 0 whatever an earlier attempt left in the record.
    record.timer = 0;
}

static void GetOwnerState(void)
{
    TrainerTower &record = CurrentRecord();
    // Talking to the owner ends the run's clock, and the mark set at the end keeps
    // TrainerTowerResumeTimer from starting it again.
    DisableVBlankCounter1();
    // Read before it is set, so the first talk of a run reports 0 and later ones 1. One is added
    // once the prize has been received and the final time checked.
    gSpecialVar_Result = record.spokeToOwner;
    if (record.receivedPrize && record.checkedFinalTime)
        gSpecialVar_Result++;
    record.spokeToOwner = TRUE;
}

// Results are 0 for a prize given, 1 for none given and 2 for one already received.
static void GiveChallengePrize(void)
{
    TrainerTower &record = CurrentRecord();
    if (record.receivedPrize)
    {
        gSpecialVar_Result = 2;
        return;
    }
    // The prize is a property of the whole set, read from its first floor. A number past the list
    // counts as no item.
    u8 prize = sTrainerTowerState->data.floors[0].prize;
    u16 item = prize < TRAINER_TOWER_PRIZE_COUNT ? sPrizeList[prize] : 0;
    if (item != 0 && AddBagItem(item, 1))
    {
        CopyItemName(item, gStringVar2);
        // Marked only after the item is in the bag, so a player with a full bag can come back for
        // it.
        record.receivedPrize = TRUE;
        gSpecialVar_Result = 0;
    }
    else
    {
        gSpecialVar_Result = 1;
    }
}

// Results are 0 for a new best time, 1 for none and 2 if this run was already checked.
static void CheckFinalTime(void)
{
    TrainerTower &record = CurrentRecord();
    if (record.checkedFinalTime)
    {
        gSpecialVar_Result = 2;
        return;
    }
    // Strictly less, so equalling the best time is not a new record.
    if (record.timer < GetTrainerTowerRecordTime(&record.bestTime))
    {
        SetTrainerTowerRecordTime(&record.bestTime, record.timer);
        gSpecialVar_Result = 0;
    }
    else
    {
        gSpecialVar_Result = 1;
    }
    record.checkedFinalTime = TRUE;
}

// Points the frame counter back at the saved timer, unless the run has ended at the owner. A timer
// at the limit is held there and not started again.
static void TrainerTowerResumeTimer(void)
{
    TrainerTower &record = CurrentRecord();
    if (record.spokeToOwner)
        return;
    if (record.timer >= TRAINER_TOWER_TIME_LIMIT)
        record.timer = TRAINER_TOWER_TIME_LIMIT;
    else
        SetVBlankCounter1Ptr(&record.timer);
}

static void TrainerTowerSetPlayerLost(void)
{
    CurrentRecord().hasLost = TRUE;
}

// Reports 0 after a loss and 1 when the second mark is set, else 2. Each mark is cleared as it is
// read, so the script gets it once; a loss is reported before the other.
static void GetTrainerTowerChallengeStatus(void)
{
    TrainerTower &record = CurrentRecord();
    if (record.hasLost)
    {
        record.hasLost = FALSE;
        gSpecialVar_Result = 0;
    }
    else if (record.unkA_4)
    {
        record.unkA_4 = FALSE;
        gSpecialVar_Result = 1;
    }
    else
    {
        gSpecialVar_Result = 2;
    }
}

static void GetCurrentTime(void)
{
    TrainerTower &record = CurrentRecord();
    // The counter is stopped before the timer is set to the limit, so it cannot run on past it.
    if (record.timer > TRAINER_TOWER_TIME_LIMIT - 1)
    {
        DisableVBlankCounter1();
        record.timer = TRAINER_TOWER_TIME_LIMIT;
    }
    BufferTime(SplitTime(record.timer));
}

static void ShowResultsBoard(void)
{
    // A set loaded from card data has not been matched with the record yet, so this keeps a best
    // time from another set off the board.
    ValidateOrResetCurTrainerTowerRecord();
    u8 windowId = (u8)AddWindow(&sTimeBoardWindowTemplate);
    LoadStdWindowFrameGfx();
    DrawStdWindowFrame(windowId, FALSE);
    AddTextPrinterParameterized(windowId, BOARD_FONT, gText_TimeBoard, 74, 0, BOARD_SPEED, nullptr);
    for (u8 i = 0; i < TRAINER_TOWER_KINDS; i++)
    {
        // Each time is buffered and printed within the same pass, since all four share
        // gStringVar4.
        BufferBestTime(i);
        AddTextPrinterParameterized(windowId, BOARD_FONT, gTrainerTowerChallengeTypeTexts[i], 24, (u8)(36 + 20 * i),
                                    BOARD_SPEED, nullptr);
        // Rows are 20 pixels apart and each time sits 10 below its name: the fourth name is at 96
        // and its time at 106.
        AddTextPrinterParameterized(windowId, BOARD_FONT, gStringVar4, 96, (u8)(46 + 20 * i), BOARD_SPEED,
                                    nullptr);
    }
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
    // The window id borrows the variable that otherwise holds the trainer number. It must not be
    // overwritten until CloseResultsBoard has read it, and the trainer number has to be set again
    // before the next battle.
    VarSet(VAR_TRAINER_TOWER_TRAINER, windowId);
}

static void CloseResultsBoard(void)
{
    u16 windowId = VarGet(VAR_TRAINER_TOWER_TRAINER);
    if (windowId >= WINDOWS_MAX)
        return;
    ClearStdWindowAndFrameToTransparent((u8)windowId, TRUE);
    RemoveWindow((u8)windowId);
}

static void TrainerTowerGetDoublesEligiblity(void)
{
    gSpecialVar_Result = GetCrittersStateToDoubles();
}

static void TrainerTowerGetNumFloors(void)
{
    const CardscanTrainerTowerSet &data = sTrainerTowerState->data;
    // When the set's floor count matches the number stored in its first floor, the result is 0 and
    // gStringVar1 stays as it was; otherwise the count is buffered and the result is 1.
    if (data.numFloors == data.floors[0].floorIdx)
    {
        gSpecialVar_Result = 0;
        return;
    }
    ConvertIntToDecimalStringN(gStringVar1, data.numFloors, STR_CONV_MODE_LEFT_ALIGN, 1);
    gSpecialVar_Result = 1;
}

static void ShouldWarpToCounter(void)
{
    gSpecialVar_Result = FALSE;
}

static void PlayTrainerTowerEncounterMusic(void)
{
    TrainerTowerFloor *floor = CurrentFloor();
    u16 t = VarGet(VAR_TRAINER_TOWER_TRAINER);
    if (floor == nullptr)
        return;
    u16 song = TRAINER_TOWER_DEFAULT_SONG;
    // A trainer number out of range becomes a class out of range, which skips the search and
    // leaves the default song.
    u8 facilityClass = t < TRAINER_TOWER_FLOOR_TRAINERS ? floor->trainers[t].facilityClass : FACILITY_CLASSES_COUNT;
    if (facilityClass < FACILITY_CLASSES_COUNT)
    {
        u8 trainerClass = gFacilityClassToTrainerClass[facilityClass];
        for (const TrainerTowerMusicRow &row : sTrainerEncounterMusicLUT)
        {
            if (row.facilityClass == trainerClass)
            {
                if (row.musicId < TRAINER_TOWER_MUSIC_COUNT)
                    song = sTrainerTowerEncounterMusic[row.musicId];
                break;
            }
        }
    }
    PlayNewMapMusic(song);
}

static void HasSpokenToOwner(void)
{
    // Only reads the mark; GetOwnerState also sets it and stops the clock.
    gSpecialVar_Result = CurrentRecord().spokeToOwner;
}

// The position is the number scripts pass in gSpecialVar_0x8004, so entries must not be moved or
// removed.
static void (*const sTrainerTowerFunctions[TRAINER_TOWER_FUNC_COUNT])(void) = {
    InitTrainerTowerFloor,              // 0
    BufferTowerOpponentSpeech,          // 1
    DoTrainerTowerBattle,               // 2
    TrainerTowerGetChallengeType,       // 3
    TrainerTowerAddFloorCleared,        // 4
    GetFloorAlreadyCleared,             // 5
    StartTrainerTowerChallenge,         // 6
    GetOwnerState,                      // 7
    GiveChallengePrize,                 // 8
    CheckFinalTime,                     // 9
    TrainerTowerResumeTimer,            // 10
    TrainerTowerSetPlayerLost,          // 11
    GetTrainerTowerChallengeStatus,     // 12
    GetCurrentTime,                     // 13
    ShowResultsBoard,                   // 14
    CloseResultsBoard,                  // 15
    TrainerTowerGetDoublesEligiblity,   // 16
    TrainerTowerGetNumFloors,           // 17
    ShouldWarpToCounter,                // 18
    PlayTrainerTowerEncounterMusic,     // 19
    HasSpokenToOwner,                   // 20
};

// The state is built afresh for every call. A number past the table runs no function, and the
// return value is 0 in every case.
u16 CallTrainerTowerFunc(void)
{
    SetUpTrainerTowerDataStruct();
    if (gSpecialVar_0x8004 < TRAINER_TOWER_FUNC_COUNT)
        sTrainerTowerFunctions[gSpecialVar_0x8004]();
    FreeTrainerTowerDataStruct();
    return 0;
}

// --- For the battle engine ---

void InitTrainerTowerBattleStruct(void)
{
    SetUpTrainerTowerDataStruct();
    memset(&sOpponentStorage, 0, sizeof(sOpponentStorage));
    sTrainerTowerOpponent = &sOpponentStorage;
    TrainerTowerFloor *floor = CurrentFloor();
    u16 t = VarGet(VAR_TRAINER_TOWER_TRAINER);
    if (floor != nullptr && t < TRAINER_TOWER_FLOOR_TRAINERS)
    {
        const TrainerTowerTrainer &trainer = floor->trainers[t];
        // Copied and not pointed to, because the floor data is dropped at the end of this function
        // while the battle still needs the texts.
        memcpy(sTrainerTowerOpponent->name, trainer.name, TRAINER_TOWER_NAME_LENGTH);
        memcpy(sTrainerTowerOpponent->speechWin, trainer.speechWin, sizeof(trainer.speechWin));
        memcpy(sTrainerTowerOpponent->speechLose, trainer.speechLose, sizeof(trainer.speechLose));
        // In a double battle the next trainer is the partner, whose win and lose speeches fill the
        // second pair.
        if (floor->challengeType == CHALLENGE_TYPE_DOUBLE && t + 1 < TRAINER_TOWER_FLOOR_TRAINERS)
        {
            const TrainerTowerTrainer &partner = floor->trainers[t + 1];
            memcpy(sTrainerTowerOpponent->speechWin2, partner.speechWin, sizeof(partner.speechWin));
            memcpy(sTrainerTowerOpponent->speechLose2, partner.speechLose, sizeof(partner.speechLose));
        }
        sTrainerTowerOpponent->battleType = floor->challengeType;
        sTrainerTowerOpponent->facilityClass = trainer.facilityClass;
        sTrainerTowerOpponent->textColor = trainer.textColor;
    }
    else
    {
        // No trainer there: no speech words, and a class past every table.
        memset(sTrainerTowerOpponent->name, EOS, TRAINER_TOWER_NAME_LENGTH);
        for (int i = 0; i < TRAINER_TOWER_SPEECH_WORDS; i++)
        {
            sTrainerTowerOpponent->speechWin[i] = EC_WORD_UNDEFINED;
            sTrainerTowerOpponent->speechLose[i] = EC_WORD_UNDEFINED;
            sTrainerTowerOpponent->speechWin2[i] = EC_WORD_UNDEFINED;
            sTrainerTowerOpponent->speechLose2[i] = EC_WORD_UNDEFINED;
        }
        sTrainerTowerOpponent->facilityClass = 0xFF;
    }
    // Sets the frame counter on the record's timer, so the time spent in battle counts towards the
    // run.
    SetVBlankCounter1Ptr(&CurrentRecord().timer);
    FreeTrainerTowerDataStruct();
}

void FreeTrainerTowerBattleStruct(void)
{
    sTrainerTowerOpponent = nullptr;
}

u8 GetTrainerTowerOpponentClass(void)
{
    // Covers both a call outside a battle and the 0xFF class given when there was no trainer,
    // which would index past the table.
    if (sTrainerTowerOpponent == nullptr || sTrainerTowerOpponent->facilityClass >= FACILITY_CLASSES_COUNT)
        return 0;
    return gFacilityClassToTrainerClass[sTrainerTowerOpponent->facilityClass];
}

void GetTrainerTowerOpponentName(u8 *dest)
{
    if (sTrainerTowerOpponent == nullptr)
    {
        *dest = EOS;
        return;
    }
    StringCopyN(dest, sTrainerTowerOpponent->name, TRAINER_TOWER_NAME_LENGTH);
}

u8 GetTrainerTowerTrainerFrontSpriteId(void)
{
    if (sTrainerTowerOpponent == nullptr || sTrainerTowerOpponent->facilityClass >= FACILITY_CLASSES_COUNT)
        return 0;
    return gFacilityClassToPicIndex[sTrainerTowerOpponent->facilityClass];
}

static void GetOpponentText(u8 *dest, u8 opponentIdx, bool8 win)
{
    // Has to come before the colour is chosen, as that reads the variable to tell the two speakers
    // of a double battle apart.
    VarSet(VAR_TRAINER_TOWER_SPEAKER, opponentIdx);
    if (sTrainerTowerOpponent == nullptr)
    {
        *dest = EOS;
        return;
    }
    TrainerTowerGetOpponentTextColor(sTrainerTowerOpponent->battleType, sTrainerTowerOpponent->facilityClass);
    const u16 *words;
    if (win)
        words = opponentIdx == 0 ? sTrainerTowerOpponent->speechWin : sTrainerTowerOpponent->speechWin2;
    else
        words = opponentIdx == 0 ? sTrainerTowerOpponent->speechLose : sTrainerTowerOpponent->speechLose2;
    TT_ConvertEasyChatMessageToString(words, dest);
}

void GetTrainerTowerOpponentWinText(u8 *dest, u8 opponentIdx)
{
    GetOpponentText(dest, opponentIdx, TRUE);
}

void GetTrainerTowerOpponentLoseText(u8 *dest, u8 opponentIdx)
{
    GetOpponentText(dest, opponentIdx, FALSE);
}

// --- Boards and records ---

void PrintTrainerTowerRecords(void)
{
    // This board is not reached through CallTrainerTowerFunc, so it builds and drops the state
    // itself. It draws in window 0, which the caller must have open.
    SetUpTrainerTowerDataStruct();
    FillWindowPixelRect(0, 0, 0, 0, 216, 144);
    ValidateOrResetCurTrainerTowerRecord();
    AddTextPrinterParameterized3(0, BOARD_FONT, 74, 0, sTextColors, 0, gText_TimeBoard);
    for (u8 i = 0; i < TRAINER_TOWER_KINDS; i++)
    {
        BufferBestTime(i);
        AddTextPrinterParameterized3(0, BOARD_FONT, 24, (u8)(36 + 20 * i), sTextColors, 0,
                                     gTrainerTowerChallengeTypeTexts[i]);
        // Here the time shares its name's row, unlike on the board in the tower, where it sits 10
        // pixels lower.
        AddTextPrinterParameterized3(0, BOARD_FONT, 96, (u8)(36 + 20 * i), sTextColors, 0, gStringVar4);
    }
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
    FreeTrainerTowerDataStruct();
}

void ResetTrainerTowerResults(void)
{
    for (TrainerTower &record : gSaveBlock1Ptr->trainerTower)
        SetTrainerTowerRecordTime(&record.bestTime, TRAINER_TOWER_TIME_LIMIT);
}
