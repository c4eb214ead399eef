// The battle engine's state: the battle-wide globals and records with their
// allocation, freeing and clearing, the trainer table and the NPC trainers'
// parties.
#include "battle/battle_main.h"

#include <cstdio>
#include <cstring>

#include "battle_anim/battle_anim.h"
#include "gfx/string_util.h"
#include "party/party_menu.h"
#include "pc_fatal.h"
#include "script/trainer_tower.h"
#include "system/heap.h"
#include "system/save_placement.h"

#include "battle_main_internal.h"

// --- Globals ---

u32 gBattleTypeFlags;
u8 gBattleTerrain;
BattleMainFunc gBattleMainFunc;
void (*gPreBattleCallback1)(void);
void (*gBattlerControllerFuncs[MAX_BATTLERS_COUNT])(void);
alignas(4) u8 gBattleBufferA[MAX_BATTLERS_COUNT][BATTLE_BUFFER_SLOT_SIZE];
alignas(4) u8 gBattleBufferB[MAX_BATTLERS_COUNT][BATTLE_BUFFER_SLOT_SIZE];
u32 gBattleControllerExecFlags;
u8 gActiveBattler;
// Loops take their limit from BattlersInUse, which caps this value at the size of the per-battler
// arrays.
u8 gBattlersCount;
u16 gBattlerPartyIndexes[MAX_BATTLERS_COUNT];
u8 gBattlerPositions[MAX_BATTLERS_COUNT];
u8 gAbsentBattlerFlags;
BattleCritter gBattleCritters[MAX_BATTLERS_COUNT];
u8 gBattlerAttacker;
u8 gBattlerTarget;
u8 gBattlerFainted;
u8 gEffectBattler;
u8 gPotentialItemEffectBattler;
u16 gCurrentMove;
u16 gChosenMove;
u16 gCalledMove;
u8 gCurrMovePos;
u8 gChosenMovePos;
u16 gChosenMoveByBattler[MAX_BATTLERS_COUNT];
u16 gLastMoves[MAX_BATTLERS_COUNT];
u16 gLastLandedMoves[MAX_BATTLERS_COUNT];
u16 gLastHitByType[MAX_BATTLERS_COUNT];
u16 gLastResultingMoves[MAX_BATTLERS_COUNT];
u16 gLockedMoves[MAX_BATTLERS_COUNT];
u16 gLastPrintedMoves[MAX_BATTLERS_COUNT];
// 0xFF stands for nobody, because 0 is a valid battler.
u8 gLastHitBy[MAX_BATTLERS_COUNT];
s32 gBattleMoveDamage;
s32 gHpDealt;
s32 gTakenDmg[MAX_BATTLERS_COUNT];
u8 gTakenDmgByBattler[MAX_BATTLERS_COUNT];
u16 gLastUsedItem;
u8 gLastUsedAbility;
u8 gCritMultiplier;
u8 gMultiHitCounter;
u8 gMoveResultFlags;
u32 gHitMarker;
u16 gSideStatuses[NUM_BATTLE_SIDES];
SideTimer gSideTimers[NUM_BATTLE_SIDES];
u32 gStatuses3[MAX_BATTLERS_COUNT];
// isFirstTurn in these records is a countdown that starts at 2, not a plain flag;
// TurnValuesCleanUp steps it down.
DisableStruct gDisableStructs[MAX_BATTLERS_COUNT];
// FaintClearSetData treats the first four bytes of a record as one word of flags, so the order of
// the fields matters.
ProtectStruct gProtectStructs[MAX_BATTLERS_COUNT];
SpecialStatus gSpecialStatuses[MAX_BATTLERS_COUNT];
WishFutureKnock gWishFutureKnock;
u16 gBattleWeather;
u8 gBattleOutcome;
BattleResults gBattleResults;
BattleStruct *gBattleStruct;
// Null whenever no battle state is allocated; FreeBattleResources and ClearResourceFlags test it
// for that. The records it points to are separate heap blocks.
BattleResources *gBattleResources;
u8 *gLinkBattleSendBuffer;
u8 *gLinkBattleRecvBuffer;
BattleEnigmaBerry gEnigmaBerries[MAX_BATTLERS_COUNT];
u16 gPauseCounterBattle;
u16 gPaydayMoney;
u16 gRandomTurnNumber;
u16 gIntroSlideFlags;
u16 gDynamicBasePower;
u16 gExpShareExp;
u16 gBattleMovePower;
u16 gMoveToLearn;
u8 gSentCrittersToOpponent[2];
u8 gLeveledUpInBattle;
u8 gActionSelectionCursor[MAX_BATTLERS_COUNT];
u8 gMoveSelectionCursor[MAX_BATTLERS_COUNT];
u8 gBattlerSpriteIds[MAX_BATTLERS_COUNT];
u8 gHealthboxSpriteIds[MAX_BATTLERS_COUNT];
u8 gBattlerStatusSummaryTaskId[MAX_BATTLERS_COUNT];
u8 gBattleCritterForms[MAX_BATTLERS_COUNT];
u32 gTransformedPersonalities[MAX_BATTLERS_COUNT];
PcAddr gSelectionBattleScripts[MAX_BATTLERS_COUNT];
PcAddr gBattlescriptCurrInstr;
BattleScripting gBattleScripting;
u8 gChosenActionByBattler[MAX_BATTLERS_COUNT];
u8 gActionsByTurnOrder[MAX_BATTLERS_COUNT];
u8 gBattlerByTurnOrder[MAX_BATTLERS_COUNT];
u8 gCurrentTurnActionNumber;
u8 gCurrentActionFuncId;
MultiBattleCritterTx gMultiPartnerParty[MULTI_PARTNER_PARTY_SIZE];
u8 *gBattleAnimBgTileBuffer;
u8 *gBattleAnimBgTilemapBuffer;
u8 gBattlerInMenuId;
bool8 gDoingBattleAnim;
u8 gMultiUsePlayerCursor;
u8 gNumberOfMovesToChoose;
u8 gBattleControllerData[MAX_BATTLERS_COUNT];
u16 gTrainerBattleOpponent_A;
// Filled only for battles with BATTLE_TYPE_CRITTERDUDE; otherwise the pointers stay null.
CritterdudeBattlerState *gCritterdudeBattlerStates[MAX_BATTLERS_COUNT];

u16 gBattle_BG0_X;
u16 gBattle_BG0_Y;
u16 gBattle_BG1_X;
u16 gBattle_BG1_Y;
u16 gBattle_BG2_X;
u16 gBattle_BG2_Y;
u16 gBattle_BG3_X;
u16 gBattle_BG3_Y;
u16 gBattle_WIN0H;
u16 gBattle_WIN0V;
u16 gBattle_WIN1H;
u16 gBattle_WIN1V;

u8 gBattleCommunication[BATTLE_COMMUNICATION_ENTRIES_COUNT];

PC_ASSET_DATA(u8, sText_HuskerJpnName, HUSKER_JPN_NAME_CAPACITY);

PC_ASSET_DATA(IntroScanlineControl, sIntroScanlineParams16Bit, 1);

// Indexed by trainer id. Ids can lie past the end, so each reader compares with TRAINERS_COUNT
// first.
PC_ASSET_DATA(Trainer, gTrainers, TRAINERS_COUNT);
// Describes where the party address sits in each record: the offset of the field and the distance
// from one record to the next.
PC_ASSET_ADDRS(gTrainers, offsetof(Trainer, party), sizeof(Trainer));

// An id past the table gives class 0 instead of reading beyond it.
u8 GetTrainerClassOf(u16 trainerId)
{
    return trainerId < TRAINERS_COUNT ? gTrainers[trainerId].trainerClass : 0;
}

// Returns the byte as stored. It also carries the TRAINER_FEMALE bit, which CreateNPCTrainerParty
// tests, so a caller who wants one part must mask it.
u8 GetTrainerEncounterMusicGender(u16 trainerId)
{
    return trainerId < TRAINERS_COUNT ? gTrainers[trainerId].encounterMusic_gender : 0;
}

// The battle's variables that battle scripts may name.
PC_GAME_VAR(gBattleScripting);
PC_GAME_VAR(gBattleCommunication);
PC_GAME_VAR(gBattleMoveDamage);
PC_GAME_VAR(gHpDealt);
PC_GAME_VAR(gHitMarker);
PC_GAME_VAR(gMoveResultFlags);
PC_GAME_VAR(gBattlerAttacker);
PC_GAME_VAR(gBattlerTarget);
PC_GAME_VAR(gEffectBattler);
PC_GAME_VAR(gBattlerFainted);
PC_GAME_VAR(gCurrentMove);
PC_GAME_VAR(gChosenMove);
PC_GAME_VAR(gCalledMove);
PC_GAME_VAR(gCurrMovePos);
PC_GAME_VAR(gMultiHitCounter);
PC_GAME_VAR(gCritMultiplier);
PC_GAME_VAR(gBattleWeather);
PC_GAME_VAR(gSideStatuses);
PC_GAME_VAR(gStatuses3);
PC_GAME_VAR(gBattleCritters);
PC_GAME_VAR(gDisableStructs);
PC_GAME_VAR(gProtectStructs);
PC_GAME_VAR(gSpecialStatuses);
PC_GAME_VAR(gBattleOutcome);
PC_GAME_VAR(gLastUsedItem);
PC_GAME_VAR(gLastUsedAbility);
PC_GAME_VAR(gBattleTypeFlags);
PC_GAME_VAR(gTakenDmg);
PC_GAME_VAR(gTakenDmgByBattler);
PC_GAME_VAR(gLastMoves);
PC_GAME_VAR(gLastLandedMoves);
PC_GAME_VAR(gLastHitByType);
PC_GAME_VAR(gLastResultingMoves);
PC_GAME_VAR(gLockedMoves);
PC_GAME_VAR(gLastHitBy);
PC_GAME_VAR(gSideTimers);
PC_GAME_VAR(gWishFutureKnock);
PC_GAME_VAR(gPaydayMoney);
PC_GAME_VAR(gDynamicBasePower);
PC_GAME_VAR(gBattleMovePower);
PC_GAME_VAR(gMoveToLearn);
PC_GAME_VAR(gPauseCounterBattle);

// --- Lifetime of the battle state ---

// A block of the just-reset heap; the battle cannot run without it.
static void *AllocBattleBlock(u32 size, const char *name)
{
    // The callers store the result without checking it, so a failed allocation has to be caught
    // here. Zeroed memory also means that the pointers inside a fresh record start out null.
    void *block = AllocZeroed(size);
    if (block == nullptr)
        PcFatal("battle: the game heap cannot give %s (%u bytes)", name, (unsigned)size);
    return block;
}

// Takes size, type and message text from the pointer itself. sizeof does not evaluate its operand,
// so the pointer may still be null at this point.
#define ALLOC_BATTLE_RECORD(ptr) ptr = (decltype(ptr))AllocBattleBlock(sizeof(*ptr), #ptr)

// gBattleTypeFlags must be set before this call, and its trainer tower and critterdude bits must
// still be the same when FreeBattleResources runs, because both functions use them to decide which
// extra blocks exist.
void AllocateBattleResources(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        InitTrainerTowerBattleStruct();
    if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
        for (CritterdudeBattlerState *&state : gCritterdudeBattlerStates)
            state = (CritterdudeBattlerState *)AllocBattleBlock(sizeof(CritterdudeBattlerState),
                                                                  "gCritterdudeBattlerStates");
    ALLOC_BATTLE_RECORD(gBattleStruct);
    // Must come before the lines below, which store their blocks in members of this record.
    ALLOC_BATTLE_RECORD(gBattleResources);
    ALLOC_BATTLE_RECORD(gBattleResources->secretBase);
    ALLOC_BATTLE_RECORD(gBattleResources->flags);
    ALLOC_BATTLE_RECORD(gBattleResources->battleScriptsStack);
    ALLOC_BATTLE_RECORD(gBattleResources->battleCallbackStack);
    ALLOC_BATTLE_RECORD(gBattleResources->beforeLvlUp);
    ALLOC_BATTLE_RECORD(gBattleResources->ai);
    ALLOC_BATTLE_RECORD(gBattleResources->battleHistory);
    ALLOC_BATTLE_RECORD(gBattleResources->AI_ScriptsStack);
    gLinkBattleSendBuffer = (u8 *)AllocBattleBlock(BATTLE_LINK_BUFFER_SIZE, "gLinkBattleSendBuffer");
    gLinkBattleRecvBuffer = (u8 *)AllocBattleBlock(BATTLE_LINK_BUFFER_SIZE, "gLinkBattleRecvBuffer");
    gBattleAnimBgTileBuffer = (u8 *)AllocBattleBlock(BATTLE_ANIM_BG_TILE_BUFFER_SIZE, "gBattleAnimBgTileBuffer");
    gBattleAnimBgTilemapBuffer =
        (u8 *)AllocBattleBlock(BATTLE_ANIM_BG_TILEMAP_BUFFER_SIZE, "gBattleAnimBgTilemapBuffer");
    // Backgrounds 1 and 2 are given the same buffer, so what is written to it serves both.
    SetBgTilemapBuffer(1, gBattleAnimBgTilemapBuffer);
    SetBgTilemapBuffer(2, gBattleAnimBgTilemapBuffer);
}

// Takes the pointer by reference, so the caller's own variable becomes null. The null tests on
// gBattleResources and its members rely on this.
template <typename T> static void FreeAndClear(T *&ptr)
{
    Free(ptr);
    ptr = nullptr;
}

void FreeBattleResources(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        FreeTrainerTowerBattleStruct();
    if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
        for (CritterdudeBattlerState *&state : gCritterdudeBattlerStates)
            FreeAndClear(state);
    // Ends a call made before allocation or a second call in a row. The type-dependent blocks
    // above are handled before this test.
    if (gBattleResources == nullptr)
        return;
    FreeAndClear(gBattleStruct);
    // The members go before gBattleResources itself; in the other order their pointers would be
    // read from freed memory.
    FreeAndClear(gBattleResources->secretBase);
    FreeAndClear(gBattleResources->flags);
    FreeAndClear(gBattleResources->battleScriptsStack);
    FreeAndClear(gBattleResources->battleCallbackStack);
    FreeAndClear(gBattleResources->beforeLvlUp);
    FreeAndClear(gBattleResources->ai);
    FreeAndClear(gBattleResources->battleHistory);
    FreeAndClear(gBattleResources->AI_ScriptsStack);
    FreeAndClear(gBattleResources);
    FreeAndClear(gLinkBattleSendBuffer);
    FreeAndClear(gLinkBattleRecvBuffer);
    FreeAndClear(gBattleAnimBgTileBuffer);
    FreeAndClear(gBattleAnimBgTilemapBuffer);
}

// gBattlersCount limited to the array size, so that loops over the battlers stay inside the
// per-battler arrays.
u8 BattlersInUse(void)
{
    return gBattlersCount < MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
}

void SpecialStatusesClear(void)
{
    memset(gSpecialStatuses, 0, sizeof(gSpecialStatuses));
}

// With pauseCleanUp set, only the protect and endure marks are dropped. Otherwise the whole
// protect record is cleared and the per-turn counters move on by one, so a full cleanup must run
// once a turn or the counters drift.
void TurnValuesCleanUp(bool8 pauseCleanUp)
{
    for (u8 battler = 0; battler < BattlersInUse(); battler++)
    {
        if (pauseCleanUp)
        {
            gProtectStructs[battler].protected_ = FALSE;
            gProtectStructs[battler].endured = FALSE;
        }
        else
        {
            memset(&gProtectStructs[battler], 0, sizeof(gProtectStructs[battler]));
            // Goes from 2 to 1 to 0 and then stays, so the value is still nonzero after the first
            // full cleanup and zero after the second.
            if (gDisableStructs[battler].isFirstTurn)
                gDisableStructs[battler].isFirstTurn--;
            // The first test keeps a timer of 0 from wrapping around. A timer of 2 drops to 1 and
            // keeps the status; a timer of 1 reaches 0 and the recharge status goes with it.
            if (gDisableStructs[battler].rechargeTimer && --gDisableStructs[battler].rechargeTimer == 0)
                gBattleCritters[battler].status2 &= ~STATUS2_RECHARGE;
        }
        // Done in both modes: a substitute without hit points left must not keep its status bit.
        if (gDisableStructs[battler].substituteHP == 0)
            gBattleCritters[battler].status2 &= ~STATUS2_SUBSTITUTE;
    }
    gSideTimers[B_SIDE_PLAYER].followmeTimer = 0;
    gSideTimers[B_SIDE_OPPONENT].followmeTimer = 0;
}

// The species' record, or none for a species past the table.
const SpeciesInfo *SpeciesRecord(u16 species)
{
    // Callers must be ready for null; those here use 0 for the rates and types instead.
    return species < NUM_SPECIES_INFO ? &gSpeciesInfo[species] : nullptr;
}

static void ClearResourceFlags(u8 battler)
{
    // Does nothing while the flags record is not allocated.
    if (gBattleResources != nullptr && gBattleResources->flags != nullptr)
        gBattleResources->flags->flags[battler] = 0;
}

// Needs AllocateBattleResources to have run, because gBattleResources, its two stacks and
// gBattleStruct are used without a null check. The enemy party must be filled as well, since the
// safari factors are taken from its first critter.
void BattleStartClearSetData(void)
{
    // Runs before the loop below, which sets isFirstTurn to 2 again after this call may have
    // counted it down.
    TurnValuesCleanUp(FALSE);
    SpecialStatusesClear();
    // Goes over all the slots, not only those in use, so nothing of an earlier battle stays in an
    // unused one.
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        memset(&gDisableStructs[battler], 0, sizeof(gDisableStructs[battler]));
        gDisableStructs[battler].isFirstTurn = 2;
        gStatuses3[battler] = 0;
        gLastMoves[battler] = gLastLandedMoves[battler] = gLastHitByType[battler] = 0;
        gLastResultingMoves[battler] = gLockedMoves[battler] = gLastPrintedMoves[battler] = 0;
        gLastHitBy[battler] = 0xFF;
        ClearResourceFlags(battler);
    }
    memset(gSideTimers, 0, sizeof(gSideTimers));
    memset(gSideStatuses, 0, sizeof(gSideStatuses));
    memset(&gWishFutureKnock, 0, sizeof(gWishFutureKnock));
    gBattlerAttacker = gBattlerTarget = 0;
    gBattleWeather = 0;

    gHitMarker = 0;
    // Link and critterdude battles ignore the player's setting and keep the animations.
    if (!(gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_CRITTERDUDE)) && gSaveBlock2Ptr->optionsBattleSceneOff)
        gHitMarker |= HITMARKER_NO_ANIMATIONS;
    gBattleScripting.battleStyle = gSaveBlock2Ptr->optionsBattleStyle;

    gMultiHitCounter = 0;
    gBattleOutcome = 0;
    gBattleControllerExecFlags = 0;
    gPaydayMoney = 0;
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    // Setting the size to 0 is enough to empty a stack; the old entries stay in memory but are out
    // of use.
    gBattleResources->battleScriptsStack->size = 0;
    gBattleResources->battleCallbackStack->size = 0;
    gPauseCounterBattle = 0;
    gIntroSlideFlags = 0;
    gBattleScripting.animTurn = 0;
    gBattleScripting.animTargetsHit = 0;
    gBattleMoveDamage = 0;
    gLeveledUpInBattle = 0;
    gAbsentBattlerFlags = 0;
    gBattleStruct->safariRockThrowCounter = 0;
    gBattleStruct->safariBaitThrowCounter = 0;
    gBattleStruct->runTries = 0;

    // Only the first enemy critter counts. A species past the table gives rates of 0.
    const SpeciesInfo *info = SpeciesRecord((u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr));
    u8 catchRate = info != nullptr ? info->catchRate : 0;
    u8 fleeRate = info != nullptr ? info->safariZoneFleeRate : 0;
    // Scales a rate of 0 to 255 down to 0 to 20: 255 gives 20, and 45 gives 4500 / 1275 = 3.
    gBattleStruct->safariCatchFactor = (u8)(catchRate * 100 / 1275);
    u8 escapeFactor = (u8)(fleeRate * 100 / 1275);
    // Never below 2: a flee rate of 0 gives 0 and is raised, while 50 gives 3 and is kept.
    gBattleStruct->safariEscapeFactor = escapeFactor < 2 ? 2 : escapeFactor;

    gBattleStruct->wildVictorySong = 0;
    // The normal prize. The double-prize item sets 2 at switch-in, so this must run before the
    // switch-in item effects or it would undo them.
    gBattleStruct->moneyMultiplier = 1;
    // Eight bytes hold four two-byte entries, the layout that ClearU16 addresses.
    memset(gBattleStruct->lastTakenMove, 0, 8);
    memset(gBattleStruct->usedHeldItems, 0, sizeof(gBattleStruct->usedHeldItems));
    memset(gBattleStruct->choicedMove, 0, sizeof(gBattleStruct->choicedMove));
    memset(gBattleStruct->changedItems, 0, sizeof(gBattleStruct->changedItems));
    memset(gBattleStruct->lastTakenMoveFrom, 0, sizeof(gBattleStruct->lastTakenMoveFrom));
    gBattleStruct->givenExpCritters = 0;
    // Party indexes end at PARTY_SIZE - 1, so this value names no critter; 0 would mean the first
    // one.
    gBattleStruct->AI_critterToSwitchIntoId[0] = PARTY_SIZE;
    gBattleStruct->AI_critterToSwitchIntoId[1] = PARTY_SIZE;

    // Cleared field by field, so a new field of BattleResults that must start at zero has to be
    // added to this list.
    BattleResults &results = gBattleResults;
    results.playerFaintCounter = results.opponentFaintCounter = results.playerSwitchesCounter = 0;
    results.numHealingItemsUsed = results.numRevivesUsed = 0;
    results.playerCritterWasDamaged = 0;
    results.usedMasterBall = 0;
    results.playerCritter1Species = results.playerCritter2Species = 0;
    results.lastOpponentSpecies = results.caughtCritterSpecies = 0;
    results.lastUsedMovePlayer = results.lastUsedMoveOpponent = 0;
    results.battleTurnCounter = 0;
    memset(results.playerCritter1Name, 0, 10);
    memset(results.playerCritter2Name, 0, 10);
    memset(results.caughtCritterNick, 0, sizeof(results.caughtCritterNick));
    memset(results.catchAttempts, 0, sizeof(results.catchAttempts));
}

// The u16 entries of the last-taken-move records.
static void ClearU16(u8 *bytes, u32 index)
{
    // The records are plain bytes, so an entry is cleared as two bytes: index 3 is bytes 6 and 7.
    bytes[index * 2] = 0;
    bytes[index * 2 + 1] = 0;
}

// What a battler that leaves the field (or faints) takes with it of the
// last-taken-move records: its own, every other battler's, and each one's
// entry for the move taken from it.
static void ClearLastTakenMoves(u8 b)
{
    // lastTakenMoveFrom is a square table stored row by row. This clears row b; with four battlers
    // and b = 2 those are entries 8 to 11.
    for (u32 i = 0; i < MAX_BATTLERS_COUNT; i++)
        ClearU16(gBattleStruct->lastTakenMoveFrom, b * MAX_BATTLERS_COUNT + i);
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        // The lastTakenMove entry of each battler in use is cleared, not just that of b. The next
        // line clears column b of the table: for i = 1 and b = 2 that is entry 6.
        ClearU16(gBattleStruct->lastTakenMove, i);
        ClearU16(gBattleStruct->lastTakenMoveFrom, i * MAX_BATTLERS_COUNT + b);
    }
    // The loop stops at the battlers in use, so b gets its own clearing in case it lies beyond
    // them.
    ClearU16(gBattleStruct->lastTakenMove, b);
}

// Shared by switch-in and fainting. The moves go to 0, but the last attacker goes to 0xFF, since 0
// would point at the first battler.
static void ClearMoveHistory(u8 b)
{
    gLastMoves[b] = gLastLandedMoves[b] = gLastHitByType[b] = 0;
    gLastResultingMoves[b] = gLockedMoves[b] = gLastPrintedMoves[b] = 0;
    gLastHitBy[b] = 0xFF;
}

// Every other battler b trapped, infatuated or wrapped goes free.
static void ReleaseHeldBy(u8 b)
{
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        BattleCritter &other = gBattleCritters[i];
        // The status bit does not say who set it; the disable record does. A battler held by
        // someone other than b stays held.
        if ((other.status2 & STATUS2_ESCAPE_PREVENTION) && gDisableStructs[i].battlerPreventingEscape == b)
            other.status2 &= ~STATUS2_ESCAPE_PREVENTION;
        // Infatuation has a bit for each source, so the bit of b can be cleared without asking who
        // caused it.
        other.status2 &= ~STATUS2_INFATUATED_WITH(b);
        if ((other.status2 & STATUS2_WRAPPED) && gBattleStruct->wrappedBy[i] == b)
            other.status2 &= ~STATUS2_WRAPPED;
    }
}

// Prepares the record of gActiveBattler for the critter coming in. After a baton pass a chosen
// part of the old state is handed on; otherwise that state is wiped and the others are released
// from b. The way is chosen from gCurrentMove, so the caller must not clear it beforehand.
void SwitchInClearSetData(void)
{
    u8 b = gActiveBattler % MAX_BATTLERS_COUNT;
    BattleCritter &critter = gBattleCritters[b];
    // A copy made before the record is wiped; after a baton pass some of its fields are put back
    // from here.
    DisableStruct kept = gDisableStructs[b];
    bool batonPass = gCurrentMove < MOVES_COUNT && gBattleMoves[gCurrentMove].effect == EFFECT_BATON_PASS;

    if (batonPass)
    {
        // The masks name what passes on. Stat stages are not touched on this path, so raised and
        // lowered ones both carry over.
        gStatuses3[b] &= STATUS3_BATON_PASS_KEPT;
        critter.status2 &= STATUS2_BATON_PASS_KEPT;
        for (u8 i = 0; i < BattlersInUse(); i++)
        {
            if (GetBattlerSide(i) != GetBattlerSide(b) && (gStatuses3[i] & STATUS3_ALWAYS_HITS) &&
                gDisableStructs[i].battlerWithSureHit == b)
            {
                // The field is emptied before 0x10 is put in, so no older STATUS3_ALWAYS_HITS bits
                // are left beside it. battlerWithSureHit is left alone and still points at b.
                gStatuses3[i] &= ~STATUS3_ALWAYS_HITS;
                gStatuses3[i] |= 0x10;
            }
        }
    }
    else
    {
        for (s8 &stage : critter.statStages)
            stage = STAT_STAGE_NEUTRAL;
        for (u8 i = 0; i < BattlersInUse(); i++)
        {
            if ((gBattleCritters[i].status2 & STATUS2_ESCAPE_PREVENTION) &&
                gDisableStructs[i].battlerPreventingEscape == b)
                gBattleCritters[i].status2 &= ~STATUS2_ESCAPE_PREVENTION;
            // Without a baton pass, a sure hit aimed at b ends, because the critter it was meant
            // for has left. This applies to battlers of either side.
            if ((gStatuses3[i] & STATUS3_ALWAYS_HITS) && gDisableStructs[i].battlerWithSureHit == b)
            {
                gStatuses3[i] &= ~STATUS3_ALWAYS_HITS;
                gDisableStructs[i].battlerWithSureHit = 0;
            }
        }
        gStatuses3[b] = 0;
        critter.status2 = 0;
        for (u8 i = 0; i < BattlersInUse(); i++)
        {
            gBattleCritters[i].status2 &= ~STATUS2_INFATUATED_WITH(b);
            if ((gBattleCritters[i].status2 & STATUS2_WRAPPED) && gBattleStruct->wrappedBy[i] == b)
                gBattleCritters[i].status2 &= ~STATUS2_WRAPPED;
        }
    }

    gActionSelectionCursor[b] = 0;
    gMoveSelectionCursor[b] = 0;
    memset(&gDisableStructs[b], 0, sizeof(gDisableStructs[b]));
    if (batonPass)
    {
        // Only these five fields survive a baton pass; everything else in the record starts from
        // zero.
        gDisableStructs[b].substituteHP = kept.substituteHP;
        gDisableStructs[b].battlerPreventingEscape = kept.battlerPreventingEscape;
        gDisableStructs[b].battlerWithSureHit = kept.battlerWithSureHit;
        gDisableStructs[b].perishSongTimer = kept.perishSongTimer;
        gDisableStructs[b].perishSongTimerStartValue = kept.perishSongTimerStartValue;
    }

    gMoveResultFlags = 0;
    ClearMoveHistory(b);
    // Has to follow the memset above, and it applies after a baton pass too: the newcomer always
    // starts its own first turn.
    gDisableStructs[b].isFirstTurn = 2;
    ClearLastTakenMoves(b);
    gBattleStruct->choicedMove[b] = 0;
    // Cleared only after the baton pass test has used it; left in place, it would make a later
    // switch-in look like a baton pass as well.
    gCurrentMove = 0;
    ClearResourceFlags(b);
}

// Clears much the same state as a switch-in without baton pass, but leaves gCurrentMove and
// gMoveResultFlags alone, trims the protect flags and resets the types.
void FaintClearSetData(void)
{
    u8 b = gActiveBattler % MAX_BATTLERS_COUNT;
    BattleCritter &critter = gBattleCritters[b];
    for (s8 &stage : critter.statStages)
        stage = STAT_STAGE_NEUTRAL;
    critter.status2 = 0;
    gStatuses3[b] = 0;
    ReleaseHeldBy(b);

    gActionSelectionCursor[b] = 0;
    gMoveSelectionCursor[b] = 0;
    memset(&gDisableStructs[b], 0, sizeof(gDisableStructs[b]));
    u32 protectFlags;
    // Copies the flags out as one word so that a single mask can clear several at once. memcpy
    // does this without reading the struct through a pointer of another type. Bytes after the
    // first four are not touched.
    memcpy(&protectFlags, &gProtectStructs[b], sizeof(protectFlags));
    protectFlags &= ~PROTECT_FLAGS_CLEARED_ON_FAINT;
    memcpy(&gProtectStructs[b], &protectFlags, sizeof(protectFlags));
    gDisableStructs[b].isFirstTurn = 2;
    ClearMoveHistory(b);
    gBattleStruct->choicedMove[b] = 0;
    ClearLastTakenMoves(b);
    ClearResourceFlags(b);

    const SpeciesInfo *info = SpeciesRecord(critter.species);
    // The types in the battle record can differ from those of the species, so they are read from
    // the species table again. An unknown species gets 0 for both.
    critter.type1 = info != nullptr ? info->types[0] : 0;
    critter.type2 = info != nullptr ? info->types[1] : 0;
}

// --- NPC trainer parties ---

#define SECRET_BASE_OPPONENT 1024
// A party is built only when, of the bits in this mask, BATTLE_TYPE_TRAINER alone is set.
#define TRAINER_PARTY_BATTLE_MASK 0x80908u
#define TRAINER_PARTY_MAX_IV 31
#define OT_ID_RANDOM_NO_SHINY 2
// These three become the lowest byte of the personality; the name hash is shifted up by eight bits
// and leaves that byte as it is.
#define PERSONALITY_DOUBLE 0x80
#define PERSONALITY_FEMALE 0x78
#define PERSONALITY_MALE 0x88

// The sum of a name's bytes up to its end, at most len of them.
static u32 NameHash(const u8 *name, u32 len)
{
    // Stops at EOS or after len bytes, whichever comes first, so a name without an end marker is
    // read no further than its field. Bytes 1, 2, 3 give 6.
    u32 sum = 0;
    for (u32 i = 0; i < len && name[i] != EOS; i++)
        sum += name[i];
    return sum;
}

// The size is also the step from one entry to the next, so a wrong format would misread every
// entry after the first.
static u32 PartyEntrySize(u8 format)
{
    switch (format & 3)
    {
    case 0: return sizeof(TrainerCritterNoItemDefaultMoves);
    case 1: return sizeof(TrainerCritterNoItemCustomMoves);
    case 2: return sizeof(TrainerCritterItemDefaultMoves);
    default: return sizeof(TrainerCritterItemCustomMoves);
    }
}

// One entry of any format, as the item-and-moves layout.
static TrainerCritterItemCustomMoves ReadPartyEntry(const u8 *bytes, u8 format)
{
    // Starts as all zeros, so a format without an item or moves leaves those fields 0. The fields
    // common to all formats lie at the front and are copied in one go.
    TrainerCritterItemCustomMoves entry = {};
    memcpy(&entry, bytes, sizeof(TrainerCritterNoItemDefaultMoves));
    if (format == 1)
        memcpy(entry.moves, bytes + offsetof(TrainerCritterNoItemCustomMoves, moves), sizeof(entry.moves));
    // The item and the moves lie at different offsets in the different layouts, so each is taken
    // from its own layout's offset.
    if (format == 2)
        memcpy(&entry.heldItem, bytes + offsetof(TrainerCritterItemDefaultMoves, heldItem), sizeof(u16));
    if (format == 3)
        memcpy(&entry, bytes, sizeof(entry));
    return entry;
}

// Returns the number of critters, or 0 when the trainer has no usable party. Building it may also
// turn the battle into a double battle.
u8 CreateNPCTrainerParty(Critter *party, u16 trainerNum)
{
    if (trainerNum == SECRET_BASE_OPPONENT)
        return 0;
    if (trainerNum >= TRAINERS_COUNT)
    {
        fprintf(stderr, "battle: trainer %u is past the trainer table; no party is built\n", trainerNum);
        return 0;
    }
    const Trainer &trainer = gTrainers[trainerNum];
    // For other kinds of battle the listed size is returned and the party is left untouched.
    if ((gBattleTypeFlags & TRAINER_PARTY_BATTLE_MASK) != BATTLE_TYPE_TRAINER)
        return trainer.partySize;
    u8 format = trainer.partyFlags & 3;
    u32 entrySize = PartyEntrySize(format);
    // Never more than PARTY_SIZE, so the writes to party[i] stay inside a full party.
    u8 count = trainer.partySize < PARTY_SIZE ? trainer.partySize : PARTY_SIZE;
    // The checked size covers all the entries to be read. An empty party skips the lookup and,
    // unlike a missing one, is not reported below.
    const u8 *entries = count != 0 ? (const u8 *)PcPtrAtChecked(trainer.party, entrySize * count) : nullptr;
    if (entries == nullptr)
    {
        if (trainer.partySize != 0)
            fprintf(stderr, "battle: trainer %u has no party in place; none is built\n", trainerNum);
        return 0;
    }
    // Comes after all the checks, so a refused trainer leaves the enemy party as it was.
    ZeroEnemyPartyCritters();
    // Declared outside the loop on purpose: the sum grows from critter to critter, so each
    // personality depends on the entries before it, and reordering a party changes its
    // personalities.
    u32 hash = 0;
    for (u8 i = 0; i < count; i++)
    {
        TrainerCritterItemCustomMoves entry = ReadPartyEntry(entries + i * entrySize, format);
        u32 personality;
        if (trainer.doubleBattle == TRUE)
            personality = PERSONALITY_DOUBLE;
        else if (trainer.encounterMusic_gender & TRAINER_FEMALE)
            personality = PERSONALITY_FEMALE;
        else
            personality = PERSONALITY_MALE;
        // The trainer's name is added again on each round, so for the third critter it has gone in
        // three times.
        hash += NameHash(trainer.trainerName, TRAINER_NAME_LENGTH);
        if (entry.species < NUM_SPECIES_NAMES)
            hash += NameHash(gSpeciesNames[entry.species], CRITTER_NAME_LENGTH + 1);
        // With a hash of 0x123 and the male base the personality becomes 0x12388.
        personality += hash << 8;
        // Turns 0 to 255 into 0 to 31, rounding down: 255 gives 31, 100 gives 12.
        u8 fixedIv = (u8)(entry.iv * TRAINER_PARTY_MAX_IV / 255);
        // Must come before the SetCritterData calls, which replace parts of the newly made
        // critter.
        CreateCritter(&party[i], entry.species, entry.lvl, fixedIv, TRUE, personality, OT_ID_RANDOM_NO_SHINY, 0);
        if (format & TRAINER_PARTY_FLAG_HELD_ITEM)
            SetCritterData(&party[i], CRITTER_FIELD_HELD_ITEM, &entry.heldItem);
        if (format & TRAINER_PARTY_FLAG_CUSTOM_MOVES)
        {
            // Writes all the slots, so an entry of 0 empties a slot instead of leaving a default
            // move there.
            for (u8 j = 0; j < MAX_CRITTER_MOVES; j++)
            {
                u16 move = entry.moves[j];
                // The PP are set along with the move, since those in the slot belonged to the move
                // it held before. A move past the table gets 0.
                u8 pp = move < MOVES_COUNT ? gBattleMoves[move].pp : 0;
                SetCritterData(&party[i], CRITTER_FIELD_MOVE1 + j, &move);
                SetCritterData(&party[i], CRITTER_FIELD_PP1 + j, &pp);
            }
        }
    }
    // Set only once the party stands; every early return above leaves the battle type unchanged.
    if (trainer.doubleBattle == TRUE)
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
    return count;
}
