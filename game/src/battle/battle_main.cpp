// The battle engine's state and start: the battle-wide globals and records
// with their allocation and clearing, the start-up sequences from the
// battle starter's main callback to the running battle's callbacks (with
// the link start-up exchange), the per-frame callbacks, and the early exit
// from the demo battle.
#include "battle/battle_main.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_bg.h"
#include "battle/battle_message.h"
#include "battle/battle_setup.h"
#include "battle/battle_util.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "constants/abilities.h"
#include "constants/characters.h"
#include "constants/display.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_stats.h"
#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/berry.h"
#include "link/link.h"
#include "link/wireless.h"
#include "party/party_menu_scenes.h"
#include "pc_asset.h"
#include "pc_fatal.h"
#include "overworld/rematch.h"
#include "overworld/roamer.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/trainer_tower.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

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
DisableStruct gDisableStructs[MAX_BATTLERS_COUNT];
ProtectStruct gProtectStructs[MAX_BATTLERS_COUNT];
SpecialStatus gSpecialStatuses[MAX_BATTLERS_COUNT];
WishFutureKnock gWishFutureKnock;
u16 gBattleWeather;
u8 gBattleOutcome;
BattleResults gBattleResults;
BattleStruct *gBattleStruct;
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

PC_ASSET_DATA(Trainer, gTrainers, TRAINERS_COUNT);
PC_ASSET_ADDRS(gTrainers, offsetof(Trainer, party), sizeof(Trainer));

u8 GetTrainerClassOf(u16 trainerId)
{
    return trainerId < TRAINERS_COUNT ? gTrainers[trainerId].trainerClass : 0;
}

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
    void *block = AllocZeroed(size);
    if (block == nullptr)
        PcFatal("battle: the game heap cannot give %s (%u bytes)", name, (unsigned)size);
    return block;
}

#define ALLOC_BATTLE_RECORD(ptr) ptr = (decltype(ptr))AllocBattleBlock(sizeof(*ptr), #ptr)

void AllocateBattleResources(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        InitTrainerTowerBattleStruct();
    if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
        for (CritterdudeBattlerState *&state : gCritterdudeBattlerStates)
            state = (CritterdudeBattlerState *)AllocBattleBlock(sizeof(CritterdudeBattlerState),
                                                                  "gCritterdudeBattlerStates");
    ALLOC_BATTLE_RECORD(gBattleStruct);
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
    SetBgTilemapBuffer(1, gBattleAnimBgTilemapBuffer);
    SetBgTilemapBuffer(2, gBattleAnimBgTilemapBuffer);
}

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
    if (gBattleResources == nullptr)
        return;
    FreeAndClear(gBattleStruct);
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

static u8 BattlersInUse(void)
{
    return gBattlersCount < MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
}

void SpecialStatusesClear(void)
{
    memset(gSpecialStatuses, 0, sizeof(gSpecialStatuses));
}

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
            if (gDisableStructs[battler].isFirstTurn)
                gDisableStructs[battler].isFirstTurn--;
            if (gDisableStructs[battler].rechargeTimer && --gDisableStructs[battler].rechargeTimer == 0)
                gBattleCritters[battler].status2 &= ~STATUS2_RECHARGE;
        }
        if (gDisableStructs[battler].substituteHP == 0)
            gBattleCritters[battler].status2 &= ~STATUS2_SUBSTITUTE;
    }
    gSideTimers[B_SIDE_PLAYER].followmeTimer = 0;
    gSideTimers[B_SIDE_OPPONENT].followmeTimer = 0;
}

// The species' record, or none for a species past the table.
static const SpeciesInfo *SpeciesRecord(u16 species)
{
    return species < NUM_SPECIES_INFO ? &gSpeciesInfo[species] : nullptr;
}

static void ClearResourceFlags(u8 battler)
{
    if (gBattleResources != nullptr && gBattleResources->flags != nullptr)
        gBattleResources->flags->flags[battler] = 0;
}

void BattleStartClearSetData(void)
{
    TurnValuesCleanUp(FALSE);
    SpecialStatusesClear();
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
    if (!(gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_CRITTERDUDE)) && gSaveBlock2Ptr->optionsBattleSceneOff)
        gHitMarker |= HITMARKER_NO_ANIMATIONS;
    gBattleScripting.battleStyle = gSaveBlock2Ptr->optionsBattleStyle;

    gMultiHitCounter = 0;
    gBattleOutcome = 0;
    gBattleControllerExecFlags = 0;
    gPaydayMoney = 0;
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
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

    const SpeciesInfo *info = SpeciesRecord((u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr));
    u8 catchRate = info != nullptr ? info->catchRate : 0;
    u8 fleeRate = info != nullptr ? info->safariZoneFleeRate : 0;
    gBattleStruct->safariCatchFactor = (u8)(catchRate * 100 / 1275);
    u8 escapeFactor = (u8)(fleeRate * 100 / 1275);
    gBattleStruct->safariEscapeFactor = escapeFactor < 2 ? 2 : escapeFactor;

    gBattleStruct->wildVictorySong = 0;
    gBattleStruct->moneyMultiplier = 1;
    memset(gBattleStruct->lastTakenMove, 0, 8);
    memset(gBattleStruct->usedHeldItems, 0, sizeof(gBattleStruct->usedHeldItems));
    memset(gBattleStruct->choicedMove, 0, sizeof(gBattleStruct->choicedMove));
    memset(gBattleStruct->changedItems, 0, sizeof(gBattleStruct->changedItems));
    memset(gBattleStruct->lastTakenMoveFrom, 0, sizeof(gBattleStruct->lastTakenMoveFrom));
    gBattleStruct->givenExpCritters = 0;
    gBattleStruct->AI_critterToSwitchIntoId[0] = PARTY_SIZE;
    gBattleStruct->AI_critterToSwitchIntoId[1] = PARTY_SIZE;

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
    bytes[index * 2] = 0;
    bytes[index * 2 + 1] = 0;
}

// What a battler that leaves the field (or faints) takes with it of the
// last-taken-move records: its own, every other battler's, and each one's
// entry for the move taken from it.
static void ClearLastTakenMoves(u8 b)
{
    for (u32 i = 0; i < MAX_BATTLERS_COUNT; i++)
        ClearU16(gBattleStruct->lastTakenMoveFrom, b * MAX_BATTLERS_COUNT + i);
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        ClearU16(gBattleStruct->lastTakenMove, i);
        ClearU16(gBattleStruct->lastTakenMoveFrom, i * MAX_BATTLERS_COUNT + b);
    }
    ClearU16(gBattleStruct->lastTakenMove, b);
}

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
        if ((other.status2 & STATUS2_ESCAPE_PREVENTION) && gDisableStructs[i].battlerPreventingEscape == b)
            other.status2 &= ~STATUS2_ESCAPE_PREVENTION;
        other.status2 &= ~STATUS2_INFATUATED_WITH(b);
        if ((other.status2 & STATUS2_WRAPPED) && gBattleStruct->wrappedBy[i] == b)
            other.status2 &= ~STATUS2_WRAPPED;
    }
}

void SwitchInClearSetData(void)
{
    u8 b = gActiveBattler % MAX_BATTLERS_COUNT;
    BattleCritter &critter = gBattleCritters[b];
    DisableStruct kept = gDisableStructs[b];
    bool batonPass = gCurrentMove < MOVES_COUNT && gBattleMoves[gCurrentMove].effect == EFFECT_BATON_PASS;

    if (batonPass)
    {
        gStatuses3[b] &= STATUS3_BATON_PASS_KEPT;
        critter.status2 &= STATUS2_BATON_PASS_KEPT;
        for (u8 i = 0; i < BattlersInUse(); i++)
        {
            if (GetBattlerSide(i) != GetBattlerSide(b) && (gStatuses3[i] & STATUS3_ALWAYS_HITS) &&
                gDisableStructs[i].battlerWithSureHit == b)
            {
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
        gDisableStructs[b].substituteHP = kept.substituteHP;
        gDisableStructs[b].battlerPreventingEscape = kept.battlerPreventingEscape;
        gDisableStructs[b].battlerWithSureHit = kept.battlerWithSureHit;
        gDisableStructs[b].perishSongTimer = kept.perishSongTimer;
        gDisableStructs[b].perishSongTimerStartValue = kept.perishSongTimerStartValue;
    }

    gMoveResultFlags = 0;
    ClearMoveHistory(b);
    gDisableStructs[b].isFirstTurn = 2;
    ClearLastTakenMoves(b);
    gBattleStruct->choicedMove[b] = 0;
    gCurrentMove = 0;
    ClearResourceFlags(b);
}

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
    memcpy(&protectFlags, &gProtectStructs[b], sizeof(protectFlags));
    protectFlags &= ~PROTECT_FLAGS_CLEARED_ON_FAINT;
    memcpy(&gProtectStructs[b], &protectFlags, sizeof(protectFlags));
    gDisableStructs[b].isFirstTurn = 2;
    ClearMoveHistory(b);
    gBattleStruct->choicedMove[b] = 0;
    ClearLastTakenMoves(b);
    ClearResourceFlags(b);

    const SpeciesInfo *info = SpeciesRecord(critter.species);
    critter.type1 = info != nullptr ? info->types[0] : 0;
    critter.type2 = info != nullptr ? info->types[1] : 0;
}

// --- Small routines of the start-up ---

static u16 PartyVsScreenHealthFlags(Critter *party)
{
    u16 flags = 0;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        Critter *critter = &party[slot];
        u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u16 hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
        u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
        u16 health;
        if (species == SPECIES_NONE || (species == SPECIES_EGG && hp == 0))
            health = 0;
        else if (hp == 0)
            health = 3;
        else if (species == SPECIES_EGG || status != 0)
            health = 2;
        else
            health = 1;
        flags |= (u16)(health << (slot * 2));
    }
    return flags;
}

u16 GetPartyVsScreenHealthFlags(void)
{
    return PartyVsScreenHealthFlags(gPlayerParty);
}

static LinkBattlerHeader *OwnHeader(void)
{
    return &gBattleStruct->multiBuffer.linkBattlerHeader;
}

// A player's header as it arrived (a link player's slot, 0-3).
static const LinkBattlerHeader *ReceivedHeader(u8 player)
{
    return (const LinkBattlerHeader *)gBlockRecvBuffer[player % MAX_LINK_PLAYERS];
}

void BufferPartyVsScreenHealth_AtStart(void)
{
    u16 flags = GetPartyVsScreenHealthFlags();
    OwnHeader()->vsScreenHealthFlagsLo = (u8)flags;
    OwnHeader()->vsScreenHealthFlagsHi = (u8)(flags >> 8);
}

#define BERRY_ITEM_FALLBACK 175

// The player's own berry: the saved special berry when it is valid, else
// the name of the last berry item and no effects.
static void FillOwnBerry(BattleEnigmaBerry *berry)
{
    if (IsEnigmaBerryValid())
    {
        const EnigmaBerry &saved = gSaveBlock1Ptr->enigmaBerry;
        memcpy(berry->name, saved.berry.name, BERRY_NAME_LENGTH);
        memcpy(berry->itemEffect, saved.itemEffect, sizeof(berry->itemEffect));
        berry->holdEffect = saved.holdEffect;
        berry->holdEffectParam = saved.holdEffectParam;
    }
    else
    {
        const Berry2 *info = GetBerryInfo(ItemIdToBerryType(BERRY_ITEM_FALLBACK));
        memcpy(berry->name, info->name, BERRY_NAME_LENGTH);
        memset(berry->itemEffect, 0, sizeof(berry->itemEffect));
        berry->holdEffect = 0;
        berry->holdEffectParam = 0;
    }
    berry->name[BERRY_NAME_LENGTH] = EOS;
}

static void CopyBerry(BattleEnigmaBerry *dest, const BattleEnigmaBerry *src)
{
    memcpy(dest->name, src->name, BERRY_NAME_LENGTH);
    dest->name[BERRY_NAME_LENGTH] = EOS;
    memcpy(dest->itemEffect, src->itemEffect, sizeof(dest->itemEffect));
    dest->holdEffect = src->holdEffect;
    dest->holdEffectParam = src->holdEffectParam;
}

void SetPlayerBerryDataInBattleStruct(void)
{
    FillOwnBerry(&OwnHeader()->battleEnigmaBerry);
}

void SetAllPlayersBerryData(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        FillOwnBerry(&gEnigmaBerries[0]);
        FillOwnBerry(&gEnigmaBerries[2]);
        return;
    }
    if (!(gBattleTypeFlags & BATTLE_TYPE_MULTI))
    {
        for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
            CopyBerry(&gEnigmaBerries[battler], &ReceivedHeader(battler & 1)->battleEnigmaBerry);
        return;
    }
    for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
    {
        u16 battler = gLinkPlayers[player].id;
        if (battler >= MAX_BATTLERS_COUNT)
        {
            fprintf(stderr, "battle: link player %u names battler %u; its berry is not placed\n", player, battler);
            continue;
        }
        CopyBerry(&gEnigmaBerries[battler], &ReceivedHeader(player)->battleEnigmaBerry);
    }
}

static u16 SignatureOf(u8 player)
{
    const LinkBattlerHeader *header = ReceivedHeader(player);
    return (u16)(header->versionSignatureLo | (header->versionSignatureHi << 8));
}

void LinkBattleComputeBattleTypeFlags(u8 numPlayers, u8 multiplayerId)
{
    gBattleTypeFlags |= BATTLE_TYPE_TRAINER;
    if (numPlayers > MAX_LINK_PLAYERS)
        numPlayers = MAX_LINK_PLAYERS;
    u16 first = SignatureOf(0);
    bool allEqual = true;
    for (u8 player = 1; player < numPlayers; player++)
        allEqual = allEqual && SignatureOf(player) == first;
    bool master;
    if (first == LINK_BATTLE_SIGNATURE_OLD || allEqual)
    {
        master = multiplayerId == 0;
    }
    else
    {
        master = true;
        for (u8 player = 0; player < numPlayers; player++)
        {
            u16 signature = SignatureOf(player);
            if (signature == LINK_BATTLE_SIGNATURE && player < multiplayerId)
                master = false;
            if (player != multiplayerId && signature > LINK_BATTLE_SIGNATURE)
                master = false;
        }
    }
    if (master)
        gBattleTypeFlags |= BATTLE_TYPE_IS_MASTER;
}

void TryCorrectHuskerLanguage(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_HUSKER)
        return;
    if (GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) == LANGUAGE_JAPANESE)
        return;
    u8 nickname[CRITTER_NAME_LENGTH + 2];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    nickname[CRITTER_NAME_LENGTH + 1] = EOS;
    u8 fixed[HUSKER_JPN_NAME_CAPACITY];
    memcpy(fixed, sText_HuskerJpnName, sizeof(fixed));
    fixed[HUSKER_JPN_NAME_CAPACITY - 1] = EOS;
    if (StringCompareWithoutExtCtrlCodes(nickname, fixed) != 0)
        return;
    u32 language = LANGUAGE_JAPANESE;
    SetCritterData(critter, CRITTER_FIELD_LANGUAGE, &language);
}

#define MULTI_NICKNAME_PAD_LENGTH 6

void PrepareOwnMultiPartnerBuffer(void)
{
    for (u8 slot = 0; slot < MULTI_PARTNER_PARTY_SIZE; slot++)
    {
        Critter *critter = &gPlayerParty[slot];
        MultiBattleCritterTx &tx = gMultiPartnerParty[slot];
        tx.species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
        tx.heldItem = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
        u8 nickname[CRITTER_NAME_LENGTH + 2];
        GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
        nickname[CRITTER_NAME_LENGTH] = EOS;
        memcpy(tx.nickname, nickname, sizeof(tx.nickname));
        tx.level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
        tx.hp = (u16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr);
        tx.maxhp = (u16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
        tx.status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr);
        tx.personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
        tx.gender = GetCritterGender(critter);
        StripExtCtrlCodes(tx.nickname);
        if (GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) != LANGUAGE_JAPANESE)
        {
            u32 length = 0;
            while (length < MULTI_NICKNAME_PAD_LENGTH && tx.nickname[length] != EOS)
                length++;
            for (; length < MULTI_NICKNAME_PAD_LENGTH; length++)
                tx.nickname[length] = 0;
            tx.nickname[MULTI_NICKNAME_PAD_LENGTH] = EOS;
        }
    }
    memcpy(gBattleStruct->multiBuffer.multiBattleCritters, gMultiPartnerParty, sizeof(gMultiPartnerParty));
}

// --- Battle start ---

static void SetHelpContextForBattle(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
        SetHelpContext((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? HELPCONTEXT_TRAINER_BATTLE_DOUBLE
                                                               : HELPCONTEXT_TRAINER_BATTLE_SINGLE);
    else if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
        SetHelpContext(HELPCONTEXT_SAFARI_BATTLE);
    else
        SetHelpContext(HELPCONTEXT_WILD_BATTLE);
}

void CB2_InitBattle(void)
{
    MoveSaveBlocks_ResetHeap();
    AllocateBattleResources();
    AllocateBattleSpritesData();
    AllocateCritterSpritesGfx();
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        HandleLinkBattleSetup();
        SetMainCallback2(CB2_PreInitMultiBattle);
        gBattleCommunication[0] = 0;
        return;
    }
    CB2_InitBattleInternal();
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        SetHelpContextForBattle();
}

#define WIN_RANGE(a, b) (((a) << 8) | (b))
#define INTRO_SCROLL_TOP 0x00F0      // lines 0-79: 240
#define INTRO_SCROLL_BOTTOM 0xFF10   // lines 80-159: -240
#define PLAYER_PARTY_BLOCK_SLOTS 2
#define FRIENDSHIP_EVENT_BATTLE_START 3

static void ClearVideoMemory(void)
{
    static const u32 sZero = 0;
    CpuSet(&sZero, gPcVram, CPU_SET_SRC_FIXED | CPU_SET_32BIT | (PC_VRAM_SIZE / 4));
}

static void StartIntroScanlineEffect(void)
{
    ScanlineEffect_Clear();
    for (u32 buffer = 0; buffer < 2; buffer++)
        for (u32 line = 0; line < DISPLAY_HEIGHT; line++)
            gScanlineEffectRegBuffers[buffer][line] = line < DISPLAY_HEIGHT / 2 ? INTRO_SCROLL_TOP : INTRO_SCROLL_BOTTOM;
    ScanlineEffectParams params;
    params.dmaDest = &PC_REG16(REG_OFFSET_BG3HOFS);
    params.dmaControl = sIntroScanlineParams16Bit[0].dmaControl;
    params.initState = sIntroScanlineParams16Bit[0].initState;
    params.unused9 = 0;
    ScanlineEffect_SetParams(params);
}

void CB2_InitBattleInternal(void)
{
    SetHBlankCallback(nullptr);
    SetVBlankCallback(nullptr);
    ClearVideoMemory();
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    SetGpuReg(REG_OFFSET_WIN0H, DISPLAY_WIDTH);
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1));
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    gBattle_WIN0H = DISPLAY_WIDTH;
    gBattle_WIN0V = WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1);
    StartIntroScanlineEffect();
    ResetPaletteFade();
    gBattle_BG0_X = gBattle_BG0_Y = gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = gBattle_BG3_X = gBattle_BG3_Y = 0;
    gBattleTerrain = BattleSetup_GetTerrainId();
    InitBattleBgsVideo();
    LoadBattleTextboxAndBackground();
    ResetSpriteData();
    ResetTasks();
    DrawBattleEntryBackground();
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;
    SetVBlankCallback(VBlankCB_Battle);
    SetUpBattleVars();
    SetMainCallback2((gBattleTypeFlags & BATTLE_TYPE_MULTI) ? CB2_HandleStartMultiBattle : CB2_HandleStartBattle);
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        CreateNPCTrainerParty(gEnemyParty, gTrainerBattleOpponent_A);
        SetWildCritterHeldItem();
    }
    gMain.inBattle = 1;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        AdjustFriendship(&gPlayerParty[slot], FRIENDSHIP_EVENT_BATTLE_START);
    gBattleCommunication[0] = 0;
}

// The frame's first steps of every start-up state.
static void RunStartUpFrame(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    gBattleStruct->multiplayerId = GetMultiplayerId();
}

static bool BlocksArrived(u8 mask)
{
    return (GetBlockReceivedStatus() & mask) == mask;
}

static bool LinkIdle(void)
{
    return IsLinkTaskFinished();
}

static void StartUpShowBackgrounds(void)
{
    if (gWirelessCommType)
        LoadWirelessStatusIndicatorSpriteGfx();
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    ShowBg(3);
    BattleInterfaceSetWindowPals();
    gBattleCommunication[0] = 1;
}

// The link branch of state 1: the 31-byte header to all other players.
static bool StartUpSendHeader(void)
{
    if (!gReceivedRemoteLinkPlayers || !LinkIdle())
        return false;
    OwnHeader()->versionSignatureLo = (u8)LINK_BATTLE_SIGNATURE;
    OwnHeader()->versionSignatureHi = (u8)(LINK_BATTLE_SIGNATURE >> 8);
    BufferPartyVsScreenHealth_AtStart();
    SetPlayerBerryDataInBattleStruct();
    SendBlock(BitmaskAllOtherLinkPlayers(), OwnHeader(), sizeof(LinkBattlerHeader));
    if (gWirelessCommType)
        CreateWirelessStatusIndicatorSprite(0, 0);
    return true;
}

static u8 StartVsScreenTask(void)
{
    u8 taskId = CreateTask(InitLinkBattleVsScreen, 0);
    if (taskId == TASK_NONE)
        return TASK_NONE;   // no screen: the battle starts without it
    gTasks[taskId].data[1] = 270;
    gTasks[taskId].data[2] = 90;
    gTasks[taskId].data[3] = 0;
    gTasks[taskId].data[4] = 0;
    gTasks[taskId].data[5] = 0;
    return taskId;
}

static u16 HeaderHealthFlags(const LinkBattlerHeader *header)
{
    return (u16)(header->vsScreenHealthFlagsLo | (header->vsScreenHealthFlagsHi << 8));
}

static void StartUpFinishSprites(void)
{
    if (!BattleInitAllSprites(&gBattleCommunication[1], &gBattleCommunication[2]))
        return;
    gPreBattleCallback1 = gMain.callback1;
    gMain.callback1 = BattleMainCB1;
    SetMainCallback2(BattleMainCB2);
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        gBattleTypeFlags |= BATTLE_TYPE_LINK_IN_BATTLE;
}

void CB2_HandleStartBattle(void)
{
    RunStartUpFrame();
    u8 opponent = gBattleStruct->multiplayerId ^ BIT_SIDE;
    u8 &state = gBattleCommunication[0];
    switch (state)
    {
    case 0:
        StartUpShowBackgrounds();
        break;
    case 1:
        if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        {
            gBattleTypeFlags |= BATTLE_TYPE_IS_MASTER;
            SetAllPlayersBerryData();
            state = 15;
        }
        else if (StartUpSendHeader())
        {
            state = 2;
        }
        break;
    case 2:
        if (BlocksArrived(0x3))
        {
            ResetBlockReceivedFlags();
            LinkBattleComputeBattleTypeFlags(2, GetMultiplayerId());
            SetAllPlayersBerryData();
            u8 taskId = StartVsScreenTask();
            if (taskId != TASK_NONE)
            {
                gTasks[taskId].data[3] = (s16)HeaderHealthFlags(OwnHeader());
                gTasks[taskId].data[4] = (s16)HeaderHealthFlags(ReceivedHeader(opponent));
            }
            SetQuadrixStats();
            state = 3;
        }
        break;
    case 3:
    case 7:
    case 11:
        if (LinkIdle())
        {
            u8 first = (u8)((state / 4) * PLAYER_PARTY_BLOCK_SLOTS);
            SendBlock(BitmaskAllOtherLinkPlayers(), &gPlayerParty[first], sizeof(Critter) * PLAYER_PARTY_BLOCK_SLOTS);
            state++;
        }
        break;
    case 4:
    case 8:
    case 12:
        if (BlocksArrived(0x3))
        {
            ResetBlockReceivedFlags();
            u8 first = (u8)((state / 4 - 1) * PLAYER_PARTY_BLOCK_SLOTS);
            memcpy(&gEnemyParty[first], gBlockRecvBuffer[opponent], sizeof(Critter) * PLAYER_PARTY_BLOCK_SLOTS);
            if (state == 12)
                for (u8 slot = 0; slot < PARTY_SIZE; slot++)
                    TryCorrectHuskerLanguage(&gEnemyParty[slot]);
            state++;
        }
        break;
    case 5:
    case 9:
    case 13:
        state += 2;
        break;
    case 15:
        InitBattleControllers();
        gBattleCommunication[1] = 0;
        gBattleCommunication[2] = 0;
        state = 16;
        break;
    case 16:
        StartUpFinishSprites();
        break;
    }
}

// Same parity of link ids: the two players stand on one side.
static bool SameSide(u16 a, u16 b)
{
    return (a & 1) == (b & 1);
}

void CB2_PreInitMultiBattle(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    gBattleStruct->multiplayerId = GetMultiplayerId();
    u8 own = gBattleStruct->multiplayerId;
    u8 &state = gBattleCommunication[0];
    switch (state)
    {
    case 0:
        if (gReceivedRemoteLinkPlayers && LinkIdle())
        {
            PrepareOwnMultiPartnerBuffer();
            SendBlock(BitmaskAllOtherLinkPlayers(), gBattleStruct->multiBuffer.multiBattleCritters,
                      sizeof(gBattleStruct->multiBuffer.multiBattleCritters));
            state = 1;
        }
        break;
    case 1:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
            {
                if (player == own || !SameSide(gLinkPlayers[player].id, gLinkPlayers[own].id))
                    continue;
                memcpy(gMultiPartnerParty, gBlockRecvBuffer[player], sizeof(gMultiPartnerParty));
            }
            gBattleStruct->savedCallback = PcAddrOf(reinterpret_cast<const void *>(gMain.savedCallback));
            gMain.savedCallback = CB2_PreInitMultiBattle;
            gBattleStruct->savedBattleTypeFlags = (u16)gBattleTypeFlags;
            ShowPartyMenuToShowcaseMultiBattleParty();
            state = 2;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
        {
            if (gWirelessCommType)
                SetLinkStandbyCallback();
            else
                SetCloseLinkCallback();
            state = 3;
        }
        break;
    case 3:
        if (gWirelessCommType ? IsLinkWlxTaskFinished() : !gReceivedRemoteLinkPlayers)
        {
            gBattleTypeFlags = gBattleStruct->savedBattleTypeFlags;
            gMain.savedCallback = reinterpret_cast<MainCallback>(PcCodeAt(gBattleStruct->savedCallback));
            SetMainCallback2(CB2_InitBattleInternal);
        }
        break;
    }
}

// Where a multi player's creatures go: this side's party for the player and
// its partner, the enemy party otherwise; the right flank's from slot 3.
static Critter *MultiPlacement(u16 linkId, u16 own)
{
    Critter *party = SameSide(linkId, own) ? gPlayerParty : gEnemyParty;
    return (linkId == 1 || linkId == 2) ? party + 3 : party;
}

static void PlaceMultiBlocks(u8 first, u8 count)
{
    u16 own = gLinkPlayers[GetMultiplayerId()].id;
    for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
    {
        u16 linkId = gLinkPlayers[player].id;
        if (linkId >= MAX_BATTLERS_COUNT)
        {
            fprintf(stderr, "battle: link player %u names battler %u; its creatures are not placed\n", player,
                    linkId);
            continue;
        }
        memcpy(MultiPlacement(linkId, own) + first, gBlockRecvBuffer[player], sizeof(Critter) * count);
    }
}

#define MULTI_HEALTH_MASK 0x3F

void CB2_HandleStartMultiBattle(void)
{
    RunStartUpFrame();
    u8 &state = gBattleCommunication[0];
    switch (state)
    {
    case 0:
        StartUpShowBackgrounds();
        break;
    case 1:
        if (StartUpSendHeader())
            state = 2;
        break;
    case 2:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            LinkBattleComputeBattleTypeFlags(4, GetMultiplayerId());
            SetAllPlayersBerryData();
            SetQuadrixStats();
            memcpy(gDecompressionBuffer, gPlayerParty, sizeof(Critter) * 3);
            u8 taskId = StartVsScreenTask();
            for (u8 player = 0; player < MAX_LINK_PLAYERS && taskId != TASK_NONE; player++)
            {
                u16 flags = HeaderHealthFlags(ReceivedHeader(player)) & MULTI_HEALTH_MASK;
                switch (gLinkPlayers[player].id)
                {
                case 0:
                    gTasks[taskId].data[3] |= (s16)flags;
                    break;
                case 1:
                    gTasks[taskId].data[4] |= (s16)flags;
                    break;
                case 2:
                    gTasks[taskId].data[3] |= (s16)(flags << 6);
                    break;
                case 3:
                    gTasks[taskId].data[4] |= (s16)(flags << 6);
                    break;
                }
            }
            ZeroPlayerPartyCritters();
            ZeroEnemyPartyCritters();
            state = 3;
        }
        break;
    case 3:
        if (LinkIdle())
        {
            SendBlock(BitmaskAllOtherLinkPlayers(), gDecompressionBuffer, sizeof(Critter) * 2);
            state = 4;
        }
        break;
    case 4:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            PlaceMultiBlocks(0, 2);
            state = 5;
        }
        break;
    case 5:
    case 9:
        state += 2;
        break;
    case 7:
        if (LinkIdle())
        {
            SendBlock(BitmaskAllOtherLinkPlayers(), gDecompressionBuffer + sizeof(Critter) * 2, sizeof(Critter));
            state = 8;
        }
        break;
    case 8:
        if (BlocksArrived(0xF))
        {
            ResetBlockReceivedFlags();
            PlaceMultiBlocks(2, 1);
            for (u8 slot = 0; slot < PARTY_SIZE; slot++)
            {
                TryCorrectHuskerLanguage(&gPlayerParty[slot]);
                TryCorrectHuskerLanguage(&gEnemyParty[slot]);
            }
            state = 9;
        }
        break;
    case 11:
        InitBattleControllers();
        gBattleCommunication[1] = 0;
        gBattleCommunication[2] = 0;
        state = 12;
        break;
    case 12:
        StartUpFinishSprites();
        break;
    }
}

// --- The running battle's callbacks ---

void BeginBattleIntroDummy(void)
{
}

void BattleMainCB1(void)
{
    if (gBattleMainFunc != nullptr)
        gBattleMainFunc();
    for (gActiveBattler = 0; gActiveBattler < BattlersInUse(); gActiveBattler++)
        if (gBattlerControllerFuncs[gActiveBattler] != nullptr)
            gBattlerControllerFuncs[gActiveBattler]();
}

#define SONG_LOW_HP 83
#define DEMO_QUIT_RESULT 3

void BattleMainCB2(void)
{
    AnimateSprites();
    BuildOamBuffer();
    RunTextPrinters();
    UpdatePaletteFade();
    RunTasks();
    if ((gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE) && (gMain.heldKeys & B_BUTTON))
    {
        gBattleOutcome = B_OUTCOME_DREW;
        gSpecialVar_Result = DEMO_QUIT_RESULT;
        ResetPaletteFadeControl();
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        SetMainCallback2(CB2_QuitCritterdudeBattle);
    }
}

void VBlankCB_Battle(void)
{
    Random();
    SetGpuReg(REG_OFFSET_BG0HOFS, gBattle_BG0_X);
    SetGpuReg(REG_OFFSET_BG0VOFS, gBattle_BG0_Y);
    SetGpuReg(REG_OFFSET_BG1HOFS, gBattle_BG1_X);
    SetGpuReg(REG_OFFSET_BG1VOFS, gBattle_BG1_Y);
    SetGpuReg(REG_OFFSET_BG2HOFS, gBattle_BG2_X);
    SetGpuReg(REG_OFFSET_BG2VOFS, gBattle_BG2_Y);
    SetGpuReg(REG_OFFSET_BG3HOFS, gBattle_BG3_X);
    SetGpuReg(REG_OFFSET_BG3VOFS, gBattle_BG3_Y);
    SetGpuReg(REG_OFFSET_WIN0H, gBattle_WIN0H);
    SetGpuReg(REG_OFFSET_WIN0V, gBattle_WIN0V);
    SetGpuReg(REG_OFFSET_WIN1H, gBattle_WIN1H);
    SetGpuReg(REG_OFFSET_WIN1V, gBattle_WIN1V);
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    ScanlineEffect_InitHBlankDmaTransfer();
}

#define HBLANK_BG0_FIRST_LINE 111
#define HBLANK_BG0CNT 0x9800

// Written to the register itself: a buffered write would wait for the
// vertical blank.
void HBlankCB_Battle(void)
{
    u16 line = REG_VCOUNT & 0xFF;
    if (line >= HBLANK_BG0_FIRST_LINE && line < DISPLAY_HEIGHT)
        PcIoWrite16(REG_OFFSET_BG0CNT, HBLANK_BG0CNT);
}

void FreeRestoreBattleData(void)
{
    gMain.callback1 = gPreBattleCallback1;
    gMain.inBattle = 0;
    gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
    ZeroEnemyPartyCritters();
    sq4SongNumStop(SONG_LOW_HP);
    FreeCritterSpritesGfx();
    FreeBattleSpritesData();
    FreeBattleResources();
}

void CB2_QuitCritterdudeBattle(void)
{
    UpdatePaletteFade();
    if (gPaletteFade.active)
        return;
    FreeRestoreBattleData();
    FreeAllWindowBuffers();
    SetMainCallback2(gMain.savedCallback);
}

// --- The intro and the events before the first turn ---

#include "battle/battle_ai_script_commands.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/safari_zone.h"
#include "critter/critterdex.h"
#include "item/item.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "system/sound.h"

#define REPLY_BATTLE_CRITTER_OFFSET 4
#define STRINGID_INTRO_MESSAGE 0
#define STRINGID_INTRO_SEND_OUT 1
#define PARTY_SUMMARY_INTRO_FLAGS 0x80
#define SUMMARY_EMPTY_SLOT_HP 0xFFFF
// Battles that record no creature as seen: link, the old man's tutorial,
// the card-reader trainer, the legendary, the ghost and the demo.
#define NO_SEEN_RECORD_TYPES 0x1AA02u
#define ABILITYEFFECT_ON_SWITCHIN 0
#define ABILITYEFFECT_INTIMIDATE1 9
#define ABILITYEFFECT_TRACE 11
#define ABILITYEFFECT_SWITCH_IN_WEATHER 0xFF
#define ITEMEFFECT_ON_SWITCH_IN 0

static bool ControllersIdle(u8 battler)
{
    return (gBattleControllerExecFlags & BattlerExecWaitMask(battler)) == 0;
}

static void ResetTurnChoices(void)
{
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        gChosenActionByBattler[battler] = B_ACTION_NONE;
        gChosenMoveByBattler[battler] = 0;
        gBattleStruct->critterToSwitchIntoId[battler] = PARTY_SIZE;
    }
    gBattleStruct->absentBattlerFlags = gAbsentBattlerFlags;
}

static bool IntroIdle(void)
{
    return gBattleControllerExecFlags == 0;
}

static void SendToBattler(u8 battler, void (*emit)(u8 bufferId))
{
    gActiveBattler = battler;
    emit(BUFFER_A);
    MarkBattlerForControllerExec(battler);
}

// The battler's battle copy from its reply to the data request, with its
// types and ability from the species.
static void TakeBattleCopy(u8 battler)
{
    BattleCritter &critter = gBattleCritters[battler];
    memcpy(&critter, &gBattleBufferB[battler][REPLY_BATTLE_CRITTER_OFFSET], sizeof(BattleCritter));
    const SpeciesInfo *info = SpeciesRecord(critter.species);
    critter.type1 = info != nullptr ? info->types[0] : 0;
    critter.type2 = info != nullptr ? info->types[1] : 0;
    critter.ability = GetAbilityBySpecies(critter.species, (u8)critter.abilityNum);
    gBattleStruct->hpOnSwitchout[GetBattlerSide(battler)] = critter.hp;
    for (s8 &stage : critter.statStages)
        stage = STAT_STAGE_NEUTRAL;
    critter.status2 = 0;
}

static void RecordSeen(u8 battler)
{
    const BattleCritter &critter = gBattleCritters[battler];
    HandleSetCritterdexFlag(SpeciesToNationalCritterdexNum(critter.species), FLAG_SET_SEEN, critter.personality);
}

static void TryDoEventsBeforeFirstTurn(void);
static void BattleIntroPlayerSendsOutCritterAnimation(void);

static void BattleIntroPrintPlayerSendsOut(void)
{
    if (!IntroIdle())
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_SAFARI))
        PrepareStringBattle(STRINGID_INTRO_SEND_OUT, GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
    gBattleMainFunc = BattleIntroPlayerSendsOutCritterAnimation;
}

static void BattleIntroPlayerSendsOutCritterAnimation(void)
{
    if (!IntroIdle())
        return;
    SendToBattler(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT), BtlController_EmitIntroTrainerBallThrow);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        SendToBattler(GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT), BtlController_EmitIntroTrainerBallThrow);
    gBattleStruct->switchInAbilitiesCounter = 0;
    gBattleStruct->switchInItemsCounter = 0;
    gBattleStruct->overworldWeatherDone = FALSE;
    gBattleMainFunc = TryDoEventsBeforeFirstTurn;
}

static void BattleIntroRecordCrittersToDex(void)
{
    if (!IntroIdle())
        return;
    if (!(gBattleTypeFlags & NO_SEEN_RECORD_TYPES))
        for (u8 battler = 0; battler < BattlersInUse(); battler++)
            if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
                RecordSeen(battler);
    gBattleMainFunc = BattleIntroPrintPlayerSendsOut;
}

static void BattleIntroOpponentSendsOutCritterAnimation(void)
{
    if (!IntroIdle())
        return;
    SendToBattler(GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT), BtlController_EmitIntroTrainerBallThrow);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        SendToBattler(GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT), BtlController_EmitIntroTrainerBallThrow);
    gBattleMainFunc = BattleIntroRecordCrittersToDex;
}

static void BattleIntroPrintOpponentSendsOut(void)
{
    if (!IntroIdle())
        return;
    PrepareStringBattle(STRINGID_INTRO_SEND_OUT, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT));
    gBattleMainFunc = BattleIntroOpponentSendsOutCritterAnimation;
}

static void BattleIntroPrintTrainerWantsToBattle(void)
{
    if (!IntroIdle())
        return;
    gActiveBattler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    PrepareStringBattle(STRINGID_INTRO_MESSAGE, gActiveBattler);
    gBattleMainFunc = BattleIntroPrintOpponentSendsOut;
}

// The unveiled ghost (ghost and legendary together) gets its script after
// the opening message.
static void BattleIntroPrintWildCritterAttacked(void)
{
    if (!IntroIdle())
        return;
    gBattleMainFunc = BattleIntroPrintPlayerSendsOut;
    PrepareStringBattle(STRINGID_INTRO_MESSAGE, 0);
    if ((gBattleTypeFlags & BATTLE_TYPE_GHOST) && (gBattleTypeFlags & BATTLE_TYPE_LEGENDARY))
    {
        gBattleScripting.battler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        BattleScriptExecute(PcAddrOf(BattleScript_OrrinScopeUnveiled));
    }
}

// Six slots of a party for the summary; an empty slot or an egg shows as
// HP 0xFFFF with no status.
static void FillPartySummary(Critter *party, HpAndStatus *out)
{
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        u32 species = GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species == 0 || species == SPECIES_EGG)
        {
            out[slot].hp = SUMMARY_EMPTY_SLOT_HP;
            out[slot].status = 0;
        }
        else
        {
            out[slot].hp = (u16)GetCritterData3(&party[slot], CRITTER_FIELD_HP, nullptr);
            out[slot].status = GetCritterData3(&party[slot], CRITTER_FIELD_STATUS, nullptr);
        }
    }
}

static void BattleIntroDrawPartySummaryScreens(void)
{
    if (!IntroIdle())
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
    {
        gBattleMainFunc = BattleIntroPrintWildCritterAttacked;
        return;
    }
    HpAndStatus summary[PARTY_SIZE];
    FillPartySummary(gEnemyParty, summary);
    gActiveBattler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    BtlController_EmitDrawPartyStatusSummary(BUFFER_A, summary, PARTY_SUMMARY_INTRO_FLAGS);
    MarkBattlerForControllerExec(gActiveBattler);
    FillPartySummary(gPlayerParty, summary);
    gActiveBattler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitDrawPartyStatusSummary(BUFFER_A, summary, PARTY_SUMMARY_INTRO_FLAGS);
    MarkBattlerForControllerExec(gActiveBattler);
    gBattleMainFunc = BattleIntroPrintTrainerWantsToBattle;
}

// A wild creature is recorded as seen unless the battle type suppresses it;
// a legendary always is, the ghost that is not unveiled never.
static bool8 WildCritterSeen(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LEGENDARY)
        return TRUE;
    return !(gBattleTypeFlags & (BATTLE_TYPE_GHOST | NO_SEEN_RECORD_TYPES));
}

static void BattleIntroDrawTrainersOrCrittersSprites(void)
{
    if (!IntroIdle())
        return;
    for (u8 battler = 0; battler < BattlersInUse(); battler++)
    {
        gActiveBattler = battler;
        u8 position = GetBattlerPosition(battler);
        bool8 opponent = GetBattlerSide(battler) == B_SIDE_OPPONENT;
        if ((gBattleTypeFlags & BATTLE_TYPE_SAFARI) && !opponent)
            memset(&gBattleCritters[battler], 0, sizeof(BattleCritter));
        else
            TakeBattleCopy(battler);
        if (position == B_POSITION_PLAYER_LEFT)
            SendToBattler(battler, BtlController_EmitDrawTrainerPic);
        if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
        {
            if (position == B_POSITION_OPPONENT_LEFT)
                SendToBattler(battler, BtlController_EmitDrawTrainerPic);
            if (opponent && !(gBattleTypeFlags & NO_SEEN_RECORD_TYPES))
                RecordSeen(battler);
        }
        else if (opponent)
        {
            if (WildCritterSeen())
                RecordSeen(battler);
            SendToBattler(battler, BtlController_EmitLoadCritterSprite);
        }
        if ((gBattleTypeFlags & BATTLE_TYPE_MULTI)
            && (position == B_POSITION_PLAYER_RIGHT || position == B_POSITION_OPPONENT_RIGHT))
            SendToBattler(battler, BtlController_EmitDrawTrainerPic);
    }
    gBattleMainFunc = BattleIntroDrawPartySummaryScreens;
}

static void BattleIntroPrepareBackgroundSlide(void)
{
    if (!IntroIdle())
        return;
    gActiveBattler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitIntroSlide(BUFFER_A, gBattleTerrain);
    MarkBattlerForControllerExec(gActiveBattler);
    gBattleCommunication[0] = 0;
    gBattleCommunication[1] = 0;
    gBattleMainFunc = BattleIntroDrawTrainersOrCrittersSprites;
}

// Fetches every battler's creature, one request at a time.
static void BattleIntroGetCrittersData(void)
{
    u8 &sub = gBattleCommunication[0];
    u8 &battler = gBattleCommunication[1];
    if (sub == 0)
    {
        gActiveBattler = battler;
        BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, 0);
        MarkBattlerForControllerExec(battler);
        sub = 1;
    }
    else if (IntroIdle())
    {
        battler++;
        if (battler >= BattlersInUse())
            gBattleMainFunc = BattleIntroPrepareBackgroundSlide;
        else
            sub = 0;
    }
}

// The turn order by speed alone (chosen moves ignored).
static void SortTurnOrderBySpeed(void)
{
    u8 count = BattlersInUse();
    for (u8 i = 0; i < count; i++)
        gBattlerByTurnOrder[i] = i;
    for (u8 i = 0; i + 1 < count; i++)
    {
        for (u8 j = i + 1; j < count; j++)
        {
            if (GetWhoStrikesFirst(gBattlerByTurnOrder[i], gBattlerByTurnOrder[j], TRUE) != 0)
            {
                u8 battler = gBattlerByTurnOrder[i];
                gBattlerByTurnOrder[i] = gBattlerByTurnOrder[j];
                gBattlerByTurnOrder[j] = battler;
                u8 action = gActionsByTurnOrder[i];
                gActionsByTurnOrder[i] = gActionsByTurnOrder[j];
                gActionsByTurnOrder[j] = action;
            }
        }
    }
}

static void ClearFirstTurnState(void)
{
    ResetTurnChoices();
    TurnValuesCleanUp(FALSE);
    SpecialStatusesClear();
    ResetSentCrittersToOpponentValue();
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        gBattleCritters[battler].status2 &= ~STATUS2_FLINCHED;
    gBattleStruct->turnEffectsTracker = 0;
    gBattleStruct->turnEffectsBattlerId = 0;
    gBattleStruct->wishPerishSongState = 0;
    gBattleStruct->wishPerishSongBattlerId = 0;
    gBattleStruct->faintedActionsState = 0;
    gBattleStruct->turnCountersTracker = 0;
    gBattleScripting.moveendState = 0;
    gMoveResultFlags = 0;
    gRandomTurnNumber = Random();
}

// Re-entered until every switch-in effect ran; each one that starts a
// script returns here when it ends.
static void TryDoEventsBeforeFirstTurn(void)
{
    if (!IntroIdle())
        return;
    u8 count = BattlersInUse();
    if (gBattleStruct->switchInAbilitiesCounter == 0)
        SortTurnOrderBySpeed();
    if (!gBattleStruct->overworldWeatherDone
        && AbilityBattleEffects(ABILITYEFFECT_ON_SWITCHIN, 0, 0, ABILITYEFFECT_SWITCH_IN_WEATHER, 0) != 0)
    {
        gBattleStruct->overworldWeatherDone = TRUE;
        return;
    }
    while (gBattleStruct->switchInAbilitiesCounter < count)
    {
        u8 battler = gBattlerByTurnOrder[gBattleStruct->switchInAbilitiesCounter++];
        if (AbilityBattleEffects(ABILITYEFFECT_ON_SWITCHIN, battler, 0, 0, 0) != 0)
            return;
    }
    if (AbilityBattleEffects(ABILITYEFFECT_INTIMIDATE1, 0, 0, 0, 0) != 0)
        return;
    if (AbilityBattleEffects(ABILITYEFFECT_TRACE, 0, 0, 0, 0) != 0)
        return;
    while (gBattleStruct->switchInItemsCounter < count)
    {
        u8 battler = gBattlerByTurnOrder[gBattleStruct->switchInItemsCounter++];
        if (ItemBattleEffects(ITEMEFFECT_ON_SWITCH_IN, battler, FALSE) != 0)
            return;
    }
    ClearFirstTurnState();
    gBattleMainFunc = HandleTurnActionSelectionState;
}

void BeginBattleIntro(void)
{
    BattleStartClearSetData();
    gBattleCommunication[1] = 0;
    gBattleMainFunc = BattleIntroGetCrittersData;
}

// --- Turn order ---

#define ABILITY_SWIFT_SWIM 33
#define ABILITY_CHLOROPHYLL 34
#define ABILITY_RUN_AWAY 50
#define ABILITY_SHADOW_TAG 23
#define ABILITY_ARENA_TRAP 71
#define ABILITY_LEVITATE 26
#define ABILITY_MAGNET_PULL 42
#define ABILITY_LIGHTNING_ROD 31
#define HOLD_EFFECT_MACHO_BRACE 24
#define HOLD_EFFECT_QUICK_CLAW 26
#define HOLD_EFFECT_CAN_ALWAYS_RUN 37
#define FLAG_SPEED_BADGE 0x822
#define TYPE_FLYING 2
#define TYPE_STEEL 8
#define TYPE_ELECTRIC 13
#define MOVE_FOCUS_PUNCH 264
#define MOVE_TARGET_SELECTED 0
#define MOVE_TARGET_RANDOM 0x4
#define MOVE_TARGET_USER 0x10
#define B_WEATHER_RAIN 0x7
#define ACTIONS_COUNT 14
#define PARTY_SLOT_NONE 6
#define ITEM_SAFARI_BALL 5
#define ITEM_CRITTER_DOLL 80
#define ITEM_FLUFFY_TAIL 81
#define ITEM_CRITTER_FLUTE 350
#define SE_FLEE 17
#define LAST_BALL_ITEM 12
#define AI_ITEM_CURE_CONDITION 3
#define AI_ITEM_X_STAT 4
#define AI_ITEM_GUARD_SPECS 5
#define AI_ITEM_FLAG_SHIFTS 8
#define STRINGID_DEFENDERSSTATROSE 210
#define HITMARKER_ACTION_CLEARED 0x0E176D50u

static u32 BattlerSpeed(u8 battler)
{
    const BattleCritter &critter = gBattleCritters[battler];
    u32 weather = 1;
    if (!AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CALM_A, 0, 0) &&
        !AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CALM_B, 0, 0))
    {
        if ((critter.ability == ABILITY_SWIFT_SWIM && (gBattleWeather & B_WEATHER_RAIN)) ||
            (critter.ability == ABILITY_CHLOROPHYLL && (gBattleWeather & B_WEATHER_SUN)))
            weather = 2;
    }
    u8 stage = (u8)critter.statStages[STAT_SPEED];
    const StatStageRatio &ratio = gStatStageRatios[stage < NUM_STAT_STAGES ? stage : STAT_STAGE_NEUTRAL];
    s32 denominator = ratio.denominator != 0 ? ratio.denominator : 1;
    u32 speed = (u32)((s32)(critter.speed * weather * ratio.numerator) / denominator);

    u8 holdEffect = GetBattlerHoldEffect(battler);
    u8 param = GetBattlerHoldEffectParam(battler);
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK) && FlagGet(FLAG_SPEED_BADGE) && GetBattlerSide(battler) == B_SIDE_PLAYER)
        speed = speed * 110 / 100;
    if (holdEffect == HOLD_EFFECT_MACHO_BRACE)
        speed /= 2;
    if (critter.status1 & STATUS1_PARALYSIS)
        speed /= 4;
    if (holdEffect == HOLD_EFFECT_QUICK_CLAW && gRandomTurnNumber < (param * 0xFFFF) / 100)
        speed = 0xFFFFFFFF;
    return speed;
}

static u16 ChosenMoveOf(u8 battler)
{
    if (gChosenActionByBattler[battler] != B_ACTION_USE_MOVE)
        return 0;
    if (gProtectStructs[battler].noValidMoves)
        return MOVE_STRUGGLE;
    return gBattleCritters[battler].moves[gBattleStruct->chosenMovePositions[battler] % MAX_CRITTER_MOVES];
}

static s8 MovePriority(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move].priority : 0;
}

u8 GetWhoStrikesFirst(u8 battler1, u8 battler2, bool8 ignoreChosenMoves)
{
    battler1 %= MAX_BATTLERS_COUNT;
    battler2 %= MAX_BATTLERS_COUNT;
    u32 speed1 = BattlerSpeed(battler1);
    u32 speed2 = BattlerSpeed(battler2);
    u16 move1 = ignoreChosenMoves ? 0 : ChosenMoveOf(battler1);
    u16 move2 = ignoreChosenMoves ? 0 : ChosenMoveOf(battler2);
    s8 priority1 = MovePriority(move1);
    s8 priority2 = MovePriority(move2);
    if (priority1 != priority2)
        return priority1 < priority2 ? 1 : 0;
    if (speed1 == speed2)
        return (u8)((Random() & 1) * 2);
    return speed1 < speed2 ? 1 : 0;
}

void SwapTurnOrder(u8 id1, u8 id2)
{
    id1 %= MAX_BATTLERS_COUNT;
    id2 %= MAX_BATTLERS_COUNT;
    u8 action = gActionsByTurnOrder[id1];
    gActionsByTurnOrder[id1] = gActionsByTurnOrder[id2];
    gActionsByTurnOrder[id2] = action;
    u8 battler = gBattlerByTurnOrder[id1];
    gBattlerByTurnOrder[id1] = gBattlerByTurnOrder[id2];
    gBattlerByTurnOrder[id2] = battler;
}

u8 GetBattlerTurnOrderNum(u8 battler)
{
    u8 i = 0;
    while (i < BattlersInUse() && gBattlerByTurnOrder[i] != battler)
        i++;
    return i;
}

static void SetTurnEntry(u8 &count, u8 battler)
{
    gActionsByTurnOrder[count] = gChosenActionByBattler[battler];
    gBattlerByTurnOrder[count] = battler;
    count++;
}

// The runner first, the others in battler order.
static void RunnerFirst(u8 runner)
{
    u8 count = 0;
    SetTurnEntry(count, runner);
    for (u8 b = 0; b < BattlersInUse(); b++)
        if (b != runner)
            SetTurnEntry(count, b);
}

static bool ItemOrSwitch(u8 action)
{
    return action == B_ACTION_USE_ITEM || action == B_ACTION_SWITCH;
}

void SetActionsAndBattlersTurnOrder(void)
{
    u8 count = 0;
    u8 battlers = BattlersInUse();
    bool done = false;
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
    {
        for (u8 b = 0; b < battlers; b++)
            SetTurnEntry(count, b);
        done = true;
    }
    else if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        for (u8 b = 0; b < battlers && !done; b++)
        {
            if (gChosenActionByBattler[b] == B_ACTION_RUN)
            {
                RunnerFirst(b);
                done = true;
            }
        }
    }
    else if (battlers != 0 && gChosenActionByBattler[0] == B_ACTION_RUN)
    {
        RunnerFirst(0);
        done = true;
    }
    if (!done)
    {
        for (u8 b = 0; b < battlers; b++)
            if (ItemOrSwitch(gChosenActionByBattler[b]))
                SetTurnEntry(count, b);
        for (u8 b = 0; b < battlers; b++)
            if (!ItemOrSwitch(gChosenActionByBattler[b]))
                SetTurnEntry(count, b);
        for (u8 i = 0; i + 1 < count; i++)
        {
            for (u8 j = i + 1; j < count; j++)
            {
                if (ItemOrSwitch(gActionsByTurnOrder[i]) || ItemOrSwitch(gActionsByTurnOrder[j]))
                    continue;
                if (GetWhoStrikesFirst(gBattlerByTurnOrder[i], gBattlerByTurnOrder[j], FALSE) != 0)
                    SwapTurnOrder(i, j);
            }
        }
    }
    gBattleMainFunc = CheckFocusPunch_ClearVarsBeforeTurnStarts;
    gBattleStruct->focusPunchBattlerId = 0;
}

// --- Escape ---

u8 IsRunningFromBattleImpossible(void)
{
    u8 b = gActiveBattler % MAX_BATTLERS_COUNT;
    const BattleCritter &critter = gBattleCritters[b];
    u8 holdEffect = GetBattlerHoldEffect(b);
    gPotentialItemEffectBattler = b;
    if (holdEffect == HOLD_EFFECT_CAN_ALWAYS_RUN || (gBattleTypeFlags & BATTLE_TYPE_LINK) ||
        critter.ability == ABILITY_RUN_AWAY)
        return 0;
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        if (GetBattlerSide(i) == GetBattlerSide(b))
            continue;
        u8 ability = gBattleCritters[i].ability;
        bool blocks = ability == ABILITY_SHADOW_TAG ||
                      (ability == ABILITY_ARENA_TRAP && critter.ability != ABILITY_LEVITATE &&
                       critter.type1 != TYPE_FLYING && critter.type2 != TYPE_FLYING);
        if (blocks)
        {
            gBattleScripting.battler = i;
            gLastUsedAbility = ability;
            gBattleCommunication[5] = 2;
            return 2;
        }
    }
    u8 found = AbilityBattleEffects(ABILITYEFFECT_CHECK_ON_FIELD, b, ABILITY_MAGNET_PULL, 0, 0);
    if (found != 0 && (critter.type1 == TYPE_STEEL || critter.type2 == TYPE_STEEL))
    {
        gBattleScripting.battler = (u8)(found - 1);
        gLastUsedAbility = gBattleCritters[(found - 1) % MAX_BATTLERS_COUNT].ability;
        gBattleCommunication[5] = 2;
        return 2;
    }
    if ((critter.status2 & (STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED)) || (gStatuses3[b] & STATUS3_ROOTED))
    {
        gBattleCommunication[5] = 0;
        return 1;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE)
    {
        gBattleCommunication[5] = 1;
        return 1;
    }
    return 0;
}

static bool8 Escape(void)
{
    gBattleOutcome = B_OUTCOME_RAN;
    gCurrentTurnActionNumber = gBattlersCount;
    return TRUE;
}

bool8 TryRunFromBattle(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    u8 holdEffect = GetBattlerHoldEffect(battler);
    gPotentialItemEffectBattler = battler;
    if (holdEffect == HOLD_EFFECT_CAN_ALWAYS_RUN)
    {
        gLastUsedItem = gBattleCritters[battler].item;
        gProtectStructs[battler].fleeType = 1;
        return Escape();
    }
    if (gBattleCritters[battler].ability == ABILITY_RUN_AWAY)
    {
        gLastUsedAbility = ABILITY_RUN_AWAY;
        gProtectStructs[battler].fleeType = 2;
        return Escape();
    }
    if ((gBattleTypeFlags & (BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY)) == BATTLE_TYPE_GHOST)
    {
        if (GetBattlerSide(battler) == B_SIDE_PLAYER)
            return Escape();
        return FALSE;
    }
    u8 tries = gBattleStruct->runTries;
    gBattleStruct->runTries++;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        return FALSE;
    u16 speed = gBattleCritters[battler].speed;
    u16 foe = gBattleCritters[battler ^ BIT_SIDE].speed;
    if (speed >= foe)
        return Escape();
    u32 odds = (speed * 128u / foe + tries * 30u) % 256;
    if (odds > (Random() & 0xFF))
        return Escape();
    return FALSE;
}

// --- Action selection ---

#define SELECTION_STATE_ACTION 0
#define SELECTION_STATE_WAIT_ACTION 1
#define SELECTION_STATE_WAIT_FOLLOW_UP 2
#define SELECTION_STATE_CHOSEN 3
#define SELECTION_STATE_CONFIRMED 4
#define SELECTION_STATE_SCRIPT 5
#define SELECTION_STATE_BOUNCE 6

// A selection script for the battler; an absent one sends the battler
// straight to the return state.
static void StartSelectionScript(u8 battler, PcAddr script, u8 returnState)
{
    if (script == 0)
    {
        gBattleCommunication[battler] = returnState;
        return;
    }
    gSelectionBattleScripts[battler] = script;
    gBattleStruct->selectionScriptFinished[battler] = FALSE;
    gBattleStruct->stateIdAfterSelScript[battler] = returnState;
    gBattleCommunication[battler] = SELECTION_STATE_SCRIPT;
}

static void RefuseReply(u8 battler, const char *what, u32 value)
{
    fprintf(stderr, "battle: battler %u replied %s %u; it chooses again\n", battler, what, (unsigned)value);
    gBattleCommunication[battler] = SELECTION_STATE_ACTION;
}

// The link player whose game chooses for battler b.
static u8 LinkPlayerOfBattler(u8 b)
{
    u8 own = GetMultiplayerId();
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
            if (gLinkPlayers[p].id == b)
                return p;
        return own ^ 1;
    }
    return GetBattlerSide(b) == B_SIDE_PLAYER ? own : own ^ 1;
}

// The actions the menu of a link battle offers: fight, bag, creatures, run,
// and in doubles the partner's cancel. The safari and tutorial actions are
// never among them.
static bool IsLinkBattleAction(u8 action)
{
    return action <= B_ACTION_RUN || action == B_ACTION_CANCEL_PARTNER;
}

static void SendMoveMenu(u8 b)
{
    ChooseMoveStruct info = {};
    const BattleCritter &critter = gBattleCritters[b];
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        info.moves[i] = critter.moves[i];
        info.currentPp[i] = critter.pp[i];
        info.maxPp[i] = CalculatePPWithBonus(critter.moves[i], critter.ppBonuses, i);
    }
    info.species = critter.species;
    info.critterType1 = critter.type1;
    info.critterType2 = critter.type2;
    BtlController_EmitChooseMove(BUFFER_A, (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0, FALSE, &info);
    MarkBattlerForControllerExec(b);
}

static void SendPartyMenu(u8 b)
{
    const BattleCritter &critter = gBattleCritters[b];
    const u8 *order = gBattleStruct->battlerPartyOrders[b];
    gBattleStruct->battlerPartyIndexes[b] = (u8)gBattlerPartyIndexes[b];
    if ((critter.status2 & (STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED)) || (gStatuses3[b] & STATUS3_ROOTED))
    {
        BtlController_EmitChooseCritter(BUFFER_A, 2, PARTY_SLOT_NONE, 0, order);
    }
    else
    {
        u8 found = AbilityBattleEffects(ABILITYEFFECT_CHECK_OTHER_SIDE, b, ABILITY_SHADOW_TAG, 0, 0);
        if (found == 0 && critter.ability != ABILITY_LEVITATE && critter.type1 != TYPE_FLYING &&
            critter.type2 != TYPE_FLYING)
            found = AbilityBattleEffects(ABILITYEFFECT_CHECK_OTHER_SIDE, b, ABILITY_ARENA_TRAP, 0, 0);
        if (found == 0 && (critter.type1 == TYPE_STEEL || critter.type2 == TYPE_STEEL))
            found = AbilityBattleEffects(ABILITYEFFECT_CHECK_ON_FIELD, b, ABILITY_MAGNET_PULL, 0, 0);
        if (found != 0)
        {
            BtlController_EmitChooseCritter(BUFFER_A, (u8)(((found - 1) << 4) | 4), PARTY_SLOT_NONE,
                                            gLastUsedAbility, order);
        }
        else
        {
            u8 keep = PARTY_SLOT_NONE;
            if (b == 2 && gChosenActionByBattler[0] == B_ACTION_SWITCH)
                keep = gBattleStruct->critterToSwitchIntoId[0];
            else if (b == 3 && gChosenActionByBattler[1] == B_ACTION_SWITCH)
                keep = gBattleStruct->critterToSwitchIntoId[1];
            BtlController_EmitChooseCritter(BUFFER_A, 0, keep, 0, order);
        }
    }
    MarkBattlerForControllerExec(b);
}

// State 0; FALSE ends the pass.
static void SelectionAskAction(u8 b)
{
    u8 partner = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
    gBattleStruct->critterToSwitchIntoId[b] = PARTY_SIZE;
    if ((GetBattlerPosition(b) & BIT_FLANK) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI) &&
        !(gBattleStruct->absentBattlerFlags & (1u << partner)) &&
        gBattleCommunication[partner] != SELECTION_STATE_CONFIRMED)
        return;
    if (gBattleStruct->absentBattlerFlags & (1u << b))
    {
        gChosenActionByBattler[b] = B_ACTION_NOTHING_FAINTED;
        gBattleCommunication[b] =
            (gBattleTypeFlags & BATTLE_TYPE_MULTI) ? SELECTION_STATE_CHOSEN : SELECTION_STATE_CONFIRMED;
        return;
    }
    if (gBattleCritters[b].status2 & (STATUS2_MULTIPLETURNS | STATUS2_RECHARGE))
    {
        gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
        gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        return;
    }
    BtlController_EmitChooseAction(BUFFER_A, gChosenActionByBattler[0],
                                   (u16)(gBattleBufferB[0][1] | (gBattleBufferB[0][2] << 8)));
    MarkBattlerForControllerExec(b);
    gBattleCommunication[b] = SELECTION_STATE_WAIT_ACTION;
}

// State 1; FALSE ends the pass.
static bool SelectionTakeAction(u8 b)
{
    if (!ControllersIdle(b))
        return true;
    u8 action = gBattleBufferB[b][1];
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && !IsLinkBattleAction(action))
    {
        // No game sends this in a link battle: the link ends, and with it
        // the battle, before anything of the action is kept.
        char what[48];
        snprintf(what, sizeof(what), "battle action %u", (unsigned)action);
        RefuseLinkPeerData(LinkPlayerOfBattler(b), what);
        return false;
    }
    if (action > B_ACTION_OLD_MAN_THROW && action != B_ACTION_CANCEL_PARTNER)
    {
        RefuseReply(b, "action", action);
        return true;
    }
    gChosenActionByBattler[b] = action;
    switch (action)
    {
    case B_ACTION_USE_MOVE:
        if (AreAllMovesUnusable())
        {
            StartSelectionScript(b, gSelectionBattleScripts[b], SELECTION_STATE_CHOSEN);
            gBattleStruct->moveTarget[b] = gBattleBufferB[b][3];
            return false;
        }
        if (gDisableStructs[b].encoredMove != 0)
        {
            gChosenMoveByBattler[b] = gDisableStructs[b].encoredMove;
            gBattleStruct->chosenMovePositions[b] = gDisableStructs[b].encoredMovePos;
            gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
            return false;
        }
        SendMoveMenu(b);
        break;
    case B_ACTION_USE_ITEM:
        if (gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER))
        {
            StartSelectionScript(b, BattleScriptLabel(BattleScript_ActionSelectionItemsCantBeUsed),
                                 SELECTION_STATE_ACTION);
            return false;
        }
        BtlController_EmitChooseItem(BUFFER_A, gBattleStruct->battlerPartyOrders[b]);
        MarkBattlerForControllerExec(b);
        break;
    case B_ACTION_SWITCH:
        SendPartyMenu(b);
        break;
    case B_ACTION_SAFARI_BALL:
        if (IsPlayerPartyAndCritterStorageFull())
        {
            StartSelectionScript(b, BattleScriptLabel(BattleScript_PrintFullBox), SELECTION_STATE_ACTION);
            return false;
        }
        break;
    case B_ACTION_CANCEL_PARTNER:
    {
        u8 partner = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
        gBattleCommunication[b] = SELECTION_STATE_BOUNCE;
        gBattleCommunication[partner] = SELECTION_STATE_ACTION;
        BtlController_EmitEndBounceEffect(BUFFER_A);
        MarkBattlerForControllerExec(b);
        return false;
    }
    }
    if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER) && !(gBattleTypeFlags & BATTLE_TYPE_LINK) &&
        action == B_ACTION_RUN)
    {
        PcAddr script = BattleScriptLabel(BattleScript_PrintCantRunFromTrainer);
        if (script != 0)
            BattleScriptExecute(script);
        gBattleCommunication[b] = SELECTION_STATE_ACTION;
        return true;
    }
    if (IsRunningFromBattleImpossible() != 0 && action == B_ACTION_RUN)
    {
        StartSelectionScript(b, BattleScriptLabel(BattleScript_PrintCantEscapeFromBattle), SELECTION_STATE_ACTION);
        return false;
    }
    gBattleCommunication[b] = SELECTION_STATE_WAIT_FOLLOW_UP;
    return true;
}

// The move menu's reply; FALSE ends the pass.
static bool SelectionTakeMove(u8 b)
{
    u8 replaced = gBattleBufferB[b][1];
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && replaced > B_ACTION_RUN && replaced <= B_ACTION_OLD_MAN_THROW)
    {
        char what[48];
        snprintf(what, sizeof(what), "battle action %u", (unsigned)replaced);
        RefuseLinkPeerData(LinkPlayerOfBattler(b), what);
        return false;
    }
    if (replaced >= B_ACTION_RUN && replaced <= B_ACTION_OLD_MAN_THROW)
    {
        gChosenActionByBattler[b] = replaced;
        return false;
    }
    u16 value = (u16)(gBattleBufferB[b][2] | (gBattleBufferB[b][3] << 8));
    if (value == 0xFFFF)
    {
        gBattleCommunication[b] = SELECTION_STATE_ACTION;
        return true;
    }
    u8 slot = gBattleBufferB[b][2];
    u8 target = gBattleBufferB[b][3];
    if (slot >= MAX_CRITTER_MOVES || gBattleCritters[b].moves[slot] == 0)
    {
        RefuseReply(b, "move slot", slot);
        return true;
    }
    if (target >= MAX_BATTLERS_COUNT)
    {
        RefuseReply(b, "target", target);
        return true;
    }
    if (TrySetCantSelectMoveBattleScript())
    {
        StartSelectionScript(b, gSelectionBattleScripts[b], SELECTION_STATE_WAIT_ACTION);
        gBattleBufferB[b][1] = B_ACTION_USE_MOVE;
        return false;
    }
    gBattleStruct->chosenMovePositions[b] = slot;
    gChosenMoveByBattler[b] = gBattleCritters[b].moves[slot];
    gBattleStruct->moveTarget[b] = target;
    gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
    return true;
}

static void SelectionTakeSwitch(u8 b)
{
    u8 slot = gBattleBufferB[b][1];
    if (slot == PARTY_SLOT_NONE)
    {
        gBattleCommunication[b] = SELECTION_STATE_ACTION;
        return;
    }
    if (slot >= PARTY_SIZE)
    {
        RefuseReply(b, "party slot", slot);
        return;
    }
    gBattleStruct->critterToSwitchIntoId[b] = slot;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        u8 partner = b ^ BIT_FLANK;
        u8 *own = gBattleStruct->battlerPartyOrders[b];
        u8 *other = gBattleStruct->battlerPartyOrders[partner];
        own[0] = (u8)((own[0] & 0x0F) | (gBattleBufferB[b][2] & 0xF0));
        own[1] = gBattleBufferB[b][3];
        other[0] = (u8)((other[0] & 0xF0) | (gBattleBufferB[b][2] >> 4));
        other[2] = gBattleBufferB[b][3];
    }
    gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
}

// State 2; FALSE ends the pass.
static bool SelectionTakeFollowUp(u8 b)
{
    if (!ControllersIdle(b))
        return true;
    switch (gChosenActionByBattler[b])
    {
    case B_ACTION_USE_MOVE:
        return SelectionTakeMove(b);
    case B_ACTION_USE_ITEM:
    {
        u16 item = (u16)(gBattleBufferB[b][1] | (gBattleBufferB[b][2] << 8));
        if (item == 0)
        {
            gBattleCommunication[b] = SELECTION_STATE_ACTION;
        }
        else
        {
            gLastUsedItem = item;
            gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        }
        return true;
    }
    case B_ACTION_SWITCH:
        SelectionTakeSwitch(b);
        return true;
    case B_ACTION_RUN:
    case B_ACTION_SAFARI_RUN:
        gHitMarker |= HITMARKER_RUN;
        gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        return true;
    case B_ACTION_SAFARI_WATCH_CAREFULLY:
    case B_ACTION_SAFARI_BALL:
    case B_ACTION_SAFARI_BAIT:
    case B_ACTION_SAFARI_ROCK:
    case B_ACTION_OLD_MAN_THROW:
        gBattleCommunication[b] = SELECTION_STATE_CHOSEN;
        return true;
    }
    return true;
}

void HandleTurnActionSelectionState(void)
{
    gBattleCommunication[4] = 0;
    for (u8 b = 0; b < BattlersInUse(); b++)
    {
        gActiveBattler = b;
        bool goOn = true;
        switch (gBattleCommunication[b])
        {
        case SELECTION_STATE_ACTION:
            SelectionAskAction(b);
            break;
        case SELECTION_STATE_WAIT_ACTION:
            goOn = SelectionTakeAction(b);
            break;
        case SELECTION_STATE_WAIT_FOLLOW_UP:
            goOn = SelectionTakeFollowUp(b);
            break;
        case SELECTION_STATE_CHOSEN:
            if (ControllersIdle(b))
            {
                u8 partner = GetBattlerAtPosition(GetBattlerPosition(b) ^ BIT_FLANK) % MAX_BATTLERS_COUNT;
                bool mode1 = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI) &&
                             !(GetBattlerPosition(b) & BIT_FLANK) &&
                             !(gBattleStruct->absentBattlerFlags & (1u << partner));
                BtlController_EmitLinkStandbyMsg(BUFFER_A, mode1 ? 1 : 0);
                MarkBattlerForControllerExec(b);
                gBattleCommunication[b] = SELECTION_STATE_CONFIRMED;
            }
            break;
        case SELECTION_STATE_CONFIRMED:
            if (ControllersIdle(b))
                gBattleCommunication[4]++;
            break;
        case SELECTION_STATE_SCRIPT:
            if (gBattleStruct->selectionScriptFinished[b])
            {
                gBattleCommunication[b] = gBattleStruct->stateIdAfterSelScript[b];
            }
            else
            {
                RunSelectionBattleScriptCommand(b);
            }
            break;
        case SELECTION_STATE_BOUNCE:
            if (ControllersIdle(b))
                gBattleCommunication[b] = SELECTION_STATE_ACTION;
            break;
        }
        if (!goOn)
            return;
    }
    if (gBattleCommunication[4] == gBattlersCount)
        gBattleMainFunc = SetActionsAndBattlersTurnOrder;
}

// --- The turn's start and its actions ---

void CheckFocusPunch_ClearVarsBeforeTurnStarts(void)
{
    if (!(gHitMarker & HITMARKER_RUN))
    {
        while (gBattleStruct->focusPunchBattlerId < BattlersInUse())
        {
            u8 b = gBattleStruct->focusPunchBattlerId++;
            if (gChosenMoveByBattler[b] == MOVE_FOCUS_PUNCH && !(gBattleCritters[b].status1 & STATUS1_SLEEP) &&
                !gDisableStructs[b].truantCounter && !gProtectStructs[b].noValidMoves)
            {
                gActiveBattler = gBattlerAttacker = b;
                PcAddr script = BattleScriptLabel(BattleScript_FocusPunchSetUp);
                if (script != 0)
                {
                    BattleScriptExecute(script);
                    return;
                }
            }
        }
    }
    TryClearRageStatuses();
    gCurrentTurnActionNumber = 0;
    gCurrentActionFuncId = gActionsByTurnOrder[0];
    gDynamicBasePower = 0;
    gBattleStruct->dynamicMoveType = 0;
    gBattleCommunication[3] = 0;
    gBattleCommunication[4] = 0;
    gBattleScripting.multihitMoveEffect = 0;
    gBattleResources->battleScriptsStack->size = 0;
    gBattleMainFunc = RunTurnActionsFunctions;
}

static void HandleEndTurn_BattleWon(void);
static void HandleEndTurn_BattleLost(void);
static void HandleEndTurn_RanFromBattle(void);
static void HandleEndTurn_CritterFled(void);
static void HandleEndTurn_FinishBattle(void);
static void FreeResetData_ReturnToOvOrDoEvolutions(void);
static void TryEvolveCritter(void);
static void WaitForEvoSceneToFinish(void);
static void ReturnFromBattleToOverworld(void);

static const BattleMainFunc sEndTurnFuncsTable[] = {
    HandleEndTurn_ContinueBattle,   // 0: the battle goes on
    HandleEndTurn_BattleWon,        // won
    HandleEndTurn_BattleLost,       // lost
    HandleEndTurn_BattleLost,       // drew
    HandleEndTurn_RanFromBattle,    // ran
    HandleEndTurn_FinishBattle,     // teleported
    HandleEndTurn_CritterFled,      // fled
    HandleEndTurn_FinishBattle,     // caught
    HandleEndTurn_FinishBattle,     // no safari balls
};

#define SONG_VICTORY_TRAINER 310
#define SONG_VICTORY_GYM_LEADER 312
#define TRAINER_CLASS_LEADER 84
#define TRAINER_CLASS_CHAMPION 90
#define BATTLE_TYPE_TOWER_LIKE (BATTLE_TYPE_TRAINER_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_BATTLE_TOWER)
#define BATTLE_TYPE_NO_RESULTS                                                                             \
    (BATTLE_TYPE_LINK | BATTLE_TYPE_FIRST_BATTLE | BATTLE_TYPE_SAFARI | BATTLE_TYPE_BATTLE_TOWER |        \
     BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_TRAINER_TOWER)
#define RIVAL_BATTLE_MODE 9

// The closing script chosen, to run through the end of the battle; an empty
// script object leaves it absent and the battle ends at once.
static void StartClosingScript(const u8 *label)
{
    gCurrentActionFuncId = 0;
    PcAddr script = BattleScriptLabel(label);
    if (script == 0)
        gCurrentActionFuncId = B_ACTION_FINISHED;
    else
    {
        gBattlescriptCurrInstr = script;
        ResetBattleScriptBudget();
    }
    gBattleMainFunc = HandleEndTurn_FinishBattle;
}

static void LinkBattleEnded(void)
{
    gBattleTextBuff1[0] = gBattleOutcome;
    gBattlerAttacker = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    gBattleOutcome &= 0x7F;
    StartClosingScript(BattleScript_LinkBattleWonOrLost);
}

static void HandleEndTurn_BattleWon(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        LinkBattleEnded();
    else if (gBattleTypeFlags & BATTLE_TYPE_TOWER_LIKE)
    {
        BattleStopLowHpSound();
        PlayBGM(SONG_VICTORY_TRAINER);
        StartClosingScript(BattleScript_BattleTowerTrainerBattleWon);
    }
    else if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        BattleStopLowHpSound();
        StartClosingScript(BattleScript_LocalTrainerBattleWon);
        u8 trainerClass = GetTrainerClassOf(gTrainerBattleOpponent_A);
        PlayBGM(trainerClass == TRAINER_CLASS_LEADER || trainerClass == TRAINER_CLASS_CHAMPION
                    ? SONG_VICTORY_GYM_LEADER
                    : SONG_VICTORY_TRAINER);
    }
    else
        StartClosingScript(BattleScript_PayDayMoneyAndPickUpItems);
}

static void HandleEndTurn_BattleLost(void)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        LinkBattleEnded();
        return;
    }
    gBattleCommunication[5] = 0;
    if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER) && GetTrainerBattleMode() == RIVAL_BATTLE_MODE)
    {
        gBattleCommunication[5] = (GetRivalBattleFlags() & 1) ? 1 : 2;
        gBattlerAttacker = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    }
    StartClosingScript(BattleScript_LocalBattleLost);
}

static void HandleEndTurn_RanFromBattle(void)
{
    switch (gProtectStructs[gBattlerAttacker % MAX_BATTLERS_COUNT].fleeType)
    {
    case 1:
        StartClosingScript(BattleScript_SmokeBallEscape);
        break;
    case 2:
        StartClosingScript(BattleScript_RanAwayUsingCritterAbility);
        break;
    default:
        StartClosingScript(BattleScript_GotAwaySafely);
        break;
    }
}

static void BufferNick(u8 *buff, u8 battler, u8 partySlot);

static void HandleEndTurn_CritterFled(void)
{
    u8 b = gBattlerAttacker % MAX_BATTLERS_COUNT;
    BufferNick(gBattleTextBuff1, b, (u8)gBattlerPartyIndexes[b]);
    StartClosingScript(BattleScript_WildCritterFled);
}

// Species and nickname of the player's battlers, the first into the first
// pair of the results and every later one into the second.
static void SavePlayerCrittersToResults(void)
{
    for (u8 b = 0; b < gBattlersCount && b < MAX_BATTLERS_COUNT; b++)
    {
        if (GetBattlerSide(b) != B_SIDE_PLAYER)
            continue;
        Critter *critter = &gPlayerParty[gBattlerPartyIndexes[b] % PARTY_SIZE];
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetCritterData2(critter, CRITTER_FIELD_NICKNAME, name);
        name[CRITTER_NAME_LENGTH] = EOS;
        bool first = gBattleResults.playerCritter1Species == SPECIES_NONE;
        u8 *dest = first ? gBattleResults.playerCritter1Name : gBattleResults.playerCritter2Name;
        (first ? gBattleResults.playerCritter1Species : gBattleResults.playerCritter2Species) =
            gBattleCritters[b].species;
        StringCopy_Nickname(dest, name);
    }
}

static void HandleEndTurn_FinishBattle(void)
{
    if (gCurrentActionFuncId != B_ACTION_TRY_FINISH && gCurrentActionFuncId != B_ACTION_FINISHED)
    {
        HandleAction_RunBattleScript();
        return;
    }
    if (!(gBattleTypeFlags & BATTLE_TYPE_NO_RESULTS))
        SavePlayerCrittersToResults();
    TrySetQuestLogBattleEvent();
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
        ClearRematchStateByTrainerId();
    BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
    FadeOutMapMusic(5);
    gBattleMainFunc = FreeResetData_ReturnToOvOrDoEvolutions;
    gCB2_AfterEvolution = BattleMainCB2;
}

static void FreeResetData_ReturnToOvOrDoEvolutions(void)
{
    if (gPaletteFade.active)
        return;
    ResetSpriteData();
    gBattleMainFunc = (gLeveledUpInBattle != 0 && gBattleOutcome == B_OUTCOME_WON) ? TryEvolveCritter
                                                                                  : ReturnFromBattleToOverworld;
    FreeAllWindowBuffers();
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        FreeCritterSpritesGfx();
        FreeBattleSpritesData();
        FreeBattleResources();
    }
}

static void TryEvolveCritter(void)
{
    while (gLeveledUpInBattle != 0)
    {
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            if (!(gLeveledUpInBattle & (1u << i)))
                continue;
            gLeveledUpInBattle &= (u8)~(1u << i);
            u16 species = GetEvolutionTargetSpecies(&gPlayerParty[i], 0, gLeveledUpInBattle);
            if (species != SPECIES_NONE)
            {
                gBattleMainFunc = WaitForEvoSceneToFinish;
                EvolutionScene(&gPlayerParty[i], species, 0x81, i);
                return;
            }
        }
    }
    gBattleMainFunc = ReturnFromBattleToOverworld;
}

static void WaitForEvoSceneToFinish(void)
{
    if (gMain.callback2 == BattleMainCB2)
        gBattleMainFunc = TryEvolveCritter;
}

static void ReturnFromBattleToOverworld(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        RandomlyGivePartyCritterpox(gPlayerParty);
        PartySpreadCritterpox(gPlayerParty);
    }
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && gReceivedRemoteLinkPlayers)
        return;
    gMain.inBattle = 0;
    gSpecialVar_Result = gBattleOutcome;
    gMain.callback1 = gPreBattleCallback1;
    if (gBattleTypeFlags & BATTLE_TYPE_ROAMER)
    {
        UpdateRoamerHPStatus(&gEnemyParty[0]);
        if (gBattleOutcome == B_OUTCOME_WON || gBattleOutcome == B_OUTCOME_DREW || gBattleOutcome == B_OUTCOME_CAUGHT)
            SetRoamerInactive();
    }
    sq4SongNumStop(SONG_LOW_HP);
    SetMainCallback2(gMain.savedCallback);
}

static void HandleAction_UseMove(void);
static void HandleAction_UseItem(void);
static void HandleAction_Switch(void);
static void HandleAction_Run(void);
static void HandleAction_WatchesCarefully(void);
static void HandleAction_SafariZoneBallThrow(void);
static void HandleAction_ThrowBait(void);
static void HandleAction_ThrowRock(void);
static void HandleAction_SafariZoneRun(void);
static void HandleAction_OldManBallThrow(void);
static void HandleAction_TryFinish(void);
static void HandleAction_ActionFinished(void);
static void HandleAction_NothingIsFainted(void);

static void (*const sTurnActionsFuncsTable[ACTIONS_COUNT])(void) = {
    HandleAction_UseMove,
    HandleAction_UseItem,
    HandleAction_Switch,
    HandleAction_Run,
    HandleAction_WatchesCarefully,
    HandleAction_SafariZoneBallThrow,
    HandleAction_ThrowBait,
    HandleAction_ThrowRock,
    HandleAction_SafariZoneRun,
    HandleAction_OldManBallThrow,
    HandleAction_RunBattleScript,
    HandleAction_TryFinish,
    HandleAction_ActionFinished,
    HandleAction_NothingIsFainted,
};

void RunTurnActionsFunctions(void)
{
    if (gBattleOutcome != 0)
        gCurrentActionFuncId = B_ACTION_FINISHED;
    if (gCurrentActionFuncId >= ACTIONS_COUNT)
        gCurrentActionFuncId = B_ACTION_FINISHED;
    u8 before = gCurrentTurnActionNumber;
    gBattleStruct->savedTurnActionNumber = gCurrentTurnActionNumber;
    sTurnActionsFuncsTable[gCurrentActionFuncId]();
    if (gCurrentTurnActionNumber >= gBattlersCount)
    {
        gHitMarker &= ~HITMARKER_PASSIVE_DAMAGE;
        u8 outcome = gBattleOutcome & 0x7F;
        if (outcome < sizeof(sEndTurnFuncsTable) / sizeof(sEndTurnFuncsTable[0]))
            gBattleMainFunc = sEndTurnFuncsTable[outcome];
        else
        {
            // An outcome no table entry names ends the battle without a
            // closing script.
            gCurrentActionFuncId = B_ACTION_FINISHED;
            gBattleMainFunc = HandleEndTurn_FinishBattle;
        }
    }
    else if (gCurrentTurnActionNumber != before)
    {
        gHitMarker &= ~(HITMARKER_UNABLE_TO_USE_MOVE | HITMARKER_NO_ATTACKSTRING);
    }
}

static bool AnyControllerBusy(void)
{
    return gBattleControllerExecFlags != 0;
}

void HandleEndTurn_ContinueBattle(void)
{
    if (AnyControllerBusy())
        return;
    gBattleMainFunc = BattleTurnPassed;
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    for (u8 b = 0; b < BattlersInUse(); b++)
    {
        BattleCritter &critter = gBattleCritters[b];
        critter.status2 &= ~STATUS2_FLINCHED;
        if ((critter.status1 & STATUS1_SLEEP) && (critter.status2 & STATUS2_MULTIPLETURNS))
            CancelMultiTurnMoves(b);
    }
    gBattleStruct->turnEffectsTracker = 0;
    gBattleStruct->turnEffectsBattlerId = 0;
    gBattleStruct->wishPerishSongState = 0;
    gBattleStruct->wishPerishSongBattlerId = 0;
    gBattleStruct->turnCountersTracker = 0;
    gMoveResultFlags = 0;
}

void BattleTurnPassed(void)
{
    TurnValuesCleanUp(TRUE);
    if (gBattleOutcome == 0)
    {
        if (DoFieldEndTurnEffects())
            return;
        if (DoBattlerEndTurnEffects())
            return;
    }
    if (HandleFaintedCritterActions())
        return;
    gBattleStruct->faintedActionsState = 0;
    if (HandleWishPerishSongOnTurnEnd())
        return;
    TurnValuesCleanUp(FALSE);
    gHitMarker &= ~(HITMARKER_NO_ATTACKSTRING | HITMARKER_UNABLE_TO_USE_MOVE | HITMARKER_PASSIVE_DAMAGE |
                    HITMARKER_PLAYER_FAINTED);
    gBattleScripting.animTurn = 0;
    gBattleScripting.animTargetsHit = 0;
    gBattleScripting.moveendState = 0;
    gBattleMoveDamage = 0;
    gMoveResultFlags = 0;
    memset(gBattleCommunication, 0, 5);
    if (gBattleOutcome != 0)
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        gBattleMainFunc = RunTurnActionsFunctions;
        return;
    }
    if (gBattleResults.battleTurnCounter < 0xFF)
        gBattleResults.battleTurnCounter++;
    ResetTurnChoices();
    gBattleMainFunc = HandleTurnActionSelectionState;
    gRandomTurnNumber = Random();
}

void UpdatePartyOwnerOnSwitch_NonMulti(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    u8 *order = gBattleStruct->battlerPartyOrders[battler];
    memcpy(gBattlePartyCurrentOrder, order, 3);
    u8 current = GetPartyIdFromBattlePartyId((u8)gBattlerPartyIndexes[battler]);
    u8 chosen = GetPartyIdFromBattlePartyId(gBattleStruct->critterToSwitchIntoId[battler]);
    SwitchPartyCritterSlots(current, chosen);
    memcpy(order, gBattlePartyCurrentOrder, 3);
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        memcpy(gBattleStruct->battlerPartyOrders[battler ^ BIT_FLANK], gBattlePartyCurrentOrder, 3);
}

// --- The turn actions ---

static u8 ActingBattler(void)
{
    return gBattlerByTurnOrder[gCurrentTurnActionNumber % MAX_BATTLERS_COUNT] % MAX_BATTLERS_COUNT;
}

static bool Absent(u8 battler)
{
    return (gAbsentBattlerFlags & (1u << (battler % MAX_BATTLERS_COUNT))) != 0;
}

// The action runs its script; an absent script finishes it.
static void RunActionScript(PcAddr script)
{
    if (script == 0)
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        return;
    }
    gBattlescriptCurrInstr = script;
    ResetBattleScriptBudget();
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
}

static void BufferNick(u8 *buff, u8 battler, u8 partySlot)
{
    buff[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buff[1] = B_BUFF_NICK;
    buff[2] = battler;
    buff[3] = partySlot;
    buff[4] = B_BUFF_EOS;
}

static u8 MoveTargetKind(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move].target : 0;
}

static void ChooseMoveForAction(u8 attacker)
{
    BattleCritter &critter = gBattleCritters[attacker];
    DisableStruct &disable = gDisableStructs[attacker];
    u8 slot = gBattleStruct->chosenMovePositions[attacker] % MAX_CRITTER_MOVES;
    gChosenMovePos = gCurrMovePos = slot;
    if (gProtectStructs[attacker].noValidMoves)
    {
        gProtectStructs[attacker].noValidMoves = FALSE;
        gHitMarker |= HITMARKER_NO_PPDEDUCT;
        gCurrentMove = gChosenMove = MOVE_STRUGGLE;
        gBattleStruct->moveTarget[attacker] = GetMoveTarget(MOVE_STRUGGLE, 0);
    }
    else if (critter.status2 & (STATUS2_RECHARGE | STATUS2_MULTIPLETURNS))
    {
        gCurrentMove = gChosenMove = gLockedMoves[attacker];
    }
    else if (disable.encoredMove != 0)
    {
        u8 encored = disable.encoredMovePos % MAX_CRITTER_MOVES;
        if (critter.moves[encored] != disable.encoredMove)
        {
            disable.encoreTimer = 0;
            disable.encoredMove = 0;
            disable.encoredMovePos = 0;
        }
        gCurrentMove = gChosenMove = critter.moves[encored];
        gChosenMovePos = gCurrMovePos = encored;
        gBattleStruct->moveTarget[attacker] = GetMoveTarget(gCurrentMove, 0);
    }
    else
    {
        gCurrentMove = gChosenMove = critter.moves[slot];
        if (gCurrentMove != gChosenMoveByBattler[attacker])
            gBattleStruct->moveTarget[attacker] = GetMoveTarget(gCurrentMove, 0);
    }
}

// The lightning-rod holder that acts first this turn among the attacker's
// foes other than the chosen target; MAX_BATTLERS_COUNT when none.
static u8 LightningRodRedirect(u8 attacker, u8 chosen)
{
    u8 best = MAX_BATTLERS_COUNT;
    for (u8 i = 0; i < BattlersInUse(); i++)
    {
        if (GetBattlerSide(i) == GetBattlerSide(attacker) || i == chosen ||
            gBattleCritters[i].ability != ABILITY_LIGHTNING_ROD)
            continue;
        if (best == MAX_BATTLERS_COUNT || GetBattlerTurnOrderNum(i) < GetBattlerTurnOrderNum(best))
            best = i;
    }
    return best;
}

static void ChooseTargetForAction(u8 attacker)
{
    u8 foeSide = GetBattlerSide(attacker) ^ BIT_SIDE;
    const SideTimer &foeTimer = gSideTimers[foeSide];
    u8 kind = MoveTargetKind(gCurrentMove);
    u8 chosen = gBattleStruct->moveTarget[attacker] % MAX_BATTLERS_COUNT;
    bool doubles = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
    if (foeTimer.followmeTimer != 0 && kind == MOVE_TARGET_SELECTED)
    {
        u8 followMe = foeTimer.followmeTarget % MAX_BATTLERS_COUNT;
        if (GetBattlerSide(followMe) != GetBattlerSide(attacker) && gBattleCritters[followMe].hp != 0)
        {
            gBattlerTarget = followMe;
            return;
        }
    }
    else if (foeTimer.followmeTimer == 0 && doubles && gCurrentMove < MOVES_COUNT &&
             (gBattleMoves[gCurrentMove].power != 0 || kind != MOVE_TARGET_USER) &&
             gBattleCritters[chosen].ability != ABILITY_LIGHTNING_ROD && gBattleMoves[gCurrentMove].type == TYPE_ELECTRIC)
    {
        u8 rod = LightningRodRedirect(attacker, chosen);
        if (rod != MAX_BATTLERS_COUNT)
        {
            gBattlerTarget = rod;
            RecordAbilityBattle(rod, ABILITY_LIGHTNING_ROD);
            gSpecialStatuses[rod].lightningRodRedirected = TRUE;
            return;
        }
    }
    if (doubles && (MoveTargetKind(gChosenMove) & MOVE_TARGET_RANDOM))
    {
        u8 flank = (Random() & 1) ? B_FLANK_LEFT : B_FLANK_RIGHT;
        u8 target = GetBattlerAtPosition((u8)(foeSide | (flank << 1))) % MAX_BATTLERS_COUNT;
        if (Absent(target))
            target ^= BIT_FLANK;
        gBattlerTarget = target;
        return;
    }
    u8 target = chosen;
    if (Absent(target))
    {
        if (GetBattlerSide(target) != GetBattlerSide(attacker))
        {
            target ^= BIT_FLANK;
        }
        else
        {
            target = GetBattlerAtPosition(GetBattlerPosition(attacker) ^ BIT_SIDE) % MAX_BATTLERS_COUNT;
            if (Absent(target))
                target ^= BIT_FLANK;
        }
    }
    gBattlerTarget = target;
}

static void HandleAction_UseMove(void)
{
    u8 attacker = gBattlerAttacker = ActingBattler();
    if (gBattleStruct->absentBattlerFlags & (1u << attacker))
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        return;
    }
    gCritMultiplier = 1;
    gBattleScripting.dmgMultiplier = 1;
    gBattleStruct->atkCancellerTracker = 0;
    gMoveResultFlags = 0;
    gMultiHitCounter = 0;
    gBattleCommunication[6] = 0;
    ChooseMoveForAction(attacker);
    if (GetBattlerSide(attacker) == B_SIDE_PLAYER)
        gBattleResults.lastUsedMovePlayer = gCurrentMove;
    else
        gBattleResults.lastUsedMoveOpponent = gCurrentMove;
    ChooseTargetForAction(attacker);
    u8 effect = gCurrentMove < MOVES_COUNT ? gBattleMoves[gCurrentMove].effect : 0;
    RunActionScript(BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, effect));
}

// The AI's item: the message chooser and text buffers its script prints.
static void PrepareAiItem(u8 attacker)
{
    u8 flank = attacker >> 1;
    u8 type = gBattleStruct->AI_itemType[flank];
    u8 flags = gBattleStruct->AI_itemFlags[flank];
    gBattleScripting.battler = attacker;
    switch (type)
    {
    case AI_ITEM_CURE_CONDITION:
        gBattleCommunication[5] = 0;
        if (flags & 1)
        {
            if (flags & 0x3E)
                gBattleCommunication[5] = 5;
        }
        else
        {
            for (u8 shifts = 0; !(flags & 1) && shifts < AI_ITEM_FLAG_SHIFTS; shifts++)
            {
                flags >>= 1;
                gBattleCommunication[5]++;
            }
        }
        break;
    case AI_ITEM_X_STAT:
        gBattleCommunication[5] = 4;
        if (flags & 0x80)
        {
            gBattleCommunication[5] = 5;
        }
        else
        {
            u8 stat = STAT_ATK;
            for (u8 shifts = 0; !(flags & 1) && shifts < AI_ITEM_FLAG_SHIFTS; shifts++)
            {
                flags >>= 1;
                stat++;
            }
            gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff1[1] = B_BUFF_STAT;
            gBattleTextBuff1[2] = stat;
            gBattleTextBuff1[3] = B_BUFF_EOS;
            gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
            gBattleTextBuff2[1] = B_BUFF_STRING;
            gBattleTextBuff2[2] = (u8)STRINGID_DEFENDERSSTATROSE;
            gBattleTextBuff2[3] = (u8)(STRINGID_DEFENDERSSTATROSE >> 8);
            gBattleTextBuff2[4] = B_BUFF_EOS;
            gBattleScripting.animArg1 = (u8)(stat + 14);
            gBattleScripting.animArg2 = 0;
        }
        break;
    case AI_ITEM_GUARD_SPECS:
        gBattleCommunication[5] = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? 2 : 0;
        break;
    }
    RunActionScript(BattleScriptEntry(gBattlescriptsForUsingItem, USING_ITEM_SCRIPTS_COUNT, type));
}

static void HandleAction_UseItem(void)
{
    u8 battler = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    gBattlerAttacker = gBattlerTarget = battler;
    ClearFuryCutterDestinyBondGrudge(battler);
    gLastUsedItem = (u16)(gBattleBufferB[battler][1] | (gBattleBufferB[battler][2] << 8));
    if (gLastUsedItem <= LAST_BALL_ITEM)
        RunActionScript(BattleScriptEntry(gBattlescriptsForBallThrow, BALL_THROW_SCRIPTS_COUNT, gLastUsedItem));
    else if (gLastUsedItem == ITEM_CRITTER_DOLL || gLastUsedItem == ITEM_FLUFFY_TAIL)
        RunActionScript(BattleScriptEntry(gBattlescriptsForRunningByItem, RUNNING_BY_ITEM_SCRIPTS_COUNT, 0));
    else if (gLastUsedItem == ITEM_CRITTER_FLUTE)
        RunActionScript(BattleScriptEntry(gBattlescriptsForRunningByItem, RUNNING_BY_ITEM_SCRIPTS_COUNT, 1));
    else if (GetBattlerSide(battler) == B_SIDE_PLAYER)
        RunActionScript(BattleScriptEntry(gBattlescriptsForUsingItem, USING_ITEM_SCRIPTS_COUNT, 0));
    else
        PrepareAiItem(battler);
}

static void HandleAction_Switch(void)
{
    u8 battler = gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    gActionSelectionCursor[battler] = 0;
    gMoveSelectionCursor[battler] = 0;
    BufferNick(gBattleTextBuff1, battler, gBattleStruct->battlerPartyIndexes[battler]);
    gBattleScripting.battler = battler;
    RunActionScript(BattleScriptLabel(BattleScript_ActionSwitch));
    if (gBattleResults.playerSwitchesCounter < 0xFF)
        gBattleResults.playerSwitchesCounter++;
}

static void FailedToRun(u8 chooser)
{
    gBattleCommunication[5] = chooser;
    RunActionScript(BattleScriptLabel(BattleScript_PrintFailedToRunString));
}

static void HandleAction_Run(void)
{
    u8 battler = gBattlerAttacker = ActingBattler();
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        gCurrentTurnActionNumber = gBattlersCount;
        for (u8 b = 0; b < BattlersInUse(); b++)
        {
            if (gChosenActionByBattler[b] != B_ACTION_RUN)
                continue;
            gBattleOutcome |= GetBattlerSide(b) == B_SIDE_OPPONENT ? B_OUTCOME_WON : B_OUTCOME_LOST;
        }
        gBattleOutcome |= B_OUTCOME_LINK_BATTLE_RAN;
        return;
    }
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        if (!TryRunFromBattle(battler))
        {
            ClearFuryCutterDestinyBondGrudge(battler);
            FailedToRun(3);
        }
        return;
    }
    if (!(gBattleCritters[battler].status2 & (STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED)))
    {
        gBattleOutcome = B_OUTCOME_CRITTER_FLED;
        gCurrentTurnActionNumber = gBattlersCount;
    }
    else
    {
        FailedToRun(4);
    }
}

static u8 WildCatchRate(void)
{
    const SpeciesInfo *info = SpeciesRecord(gBattleCritters[B_POSITION_OPPONENT_LEFT].species);
    return info != nullptr ? info->catchRate : 0;
}

static void HandleAction_WatchesCarefully(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattleStruct &bs = *gBattleStruct;
    if (bs.safariRockThrowCounter != 0)
    {
        if (--bs.safariRockThrowCounter == 0)
        {
            bs.safariCatchFactor = (u8)(WildCatchRate() * 100 / 1275);
            gBattleCommunication[5] = 0;
        }
        else
        {
            gBattleCommunication[5] = 1;
        }
    }
    else if (bs.safariBaitThrowCounter != 0)
    {
        gBattleCommunication[5] = --bs.safariBaitThrowCounter == 0 ? 0 : 2;
    }
    else
    {
        gBattleCommunication[5] = 0;
    }
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 0));
}

static void HandleAction_SafariZoneBallThrow(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    if (gNumSafariBalls != 0)
        gNumSafariBalls--;
    gLastUsedItem = ITEM_SAFARI_BALL;
    RunActionScript(BattleScriptEntry(gBattlescriptsForBallThrow, BALL_THROW_SCRIPTS_COUNT, ITEM_SAFARI_BALL));
}

#define SAFARI_COUNTER_MAX 6
#define SAFARI_FACTOR_MIN 3
#define SAFARI_FACTOR_MAX 20

static u8 AddThrows(u8 counter)
{
    u32 value = counter + Random() % 5 + 2;
    return (u8)(value > SAFARI_COUNTER_MAX ? SAFARI_COUNTER_MAX : value);
}

static void HandleAction_ThrowBait(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattleStruct &bs = *gBattleStruct;
    bs.safariRockThrowCounter = 0;
    bs.safariBaitThrowCounter = AddThrows(bs.safariBaitThrowCounter);
    bs.safariCatchFactor >>= 1;
    if (bs.safariCatchFactor < SAFARI_FACTOR_MIN)
        bs.safariCatchFactor = SAFARI_FACTOR_MIN;
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 2));
}

static void HandleAction_ThrowRock(void)
{
    gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattleStruct &bs = *gBattleStruct;
    bs.safariBaitThrowCounter = 0;
    bs.safariRockThrowCounter = AddThrows(bs.safariRockThrowCounter);
    u32 factor = bs.safariCatchFactor * 2u;
    bs.safariCatchFactor = (u8)(factor > SAFARI_FACTOR_MAX ? SAFARI_FACTOR_MAX : factor);
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 1));
}

static void HandleAction_SafariZoneRun(void)
{
    gBattlerAttacker = ActingBattler();
    PlaySE(SE_FLEE);
    gBattleOutcome = B_OUTCOME_RAN;
    gCurrentTurnActionNumber = gBattlersCount;
}

static void HandleAction_OldManBallThrow(void)
{
    u8 battler = gBattlerAttacker = ActingBattler();
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BufferNick(gBattleTextBuff1, battler, (u8)gBattlerPartyIndexes[battler]);
    RunActionScript(BattleScriptEntry(gBattlescriptsForSafariActions, SAFARI_ACTION_SCRIPTS_COUNT, 3));
    gActionsByTurnOrder[1] = B_ACTION_FINISHED;
}

static void HandleAction_TryFinish(void)
{
    if (!HandleFaintedCritterActions())
    {
        gBattleStruct->faintedActionsState = 0;
        gCurrentActionFuncId = B_ACTION_FINISHED;
    }
}

static void NextAction(void)
{
    gCurrentTurnActionNumber++;
    gCurrentActionFuncId = gCurrentTurnActionNumber < MAX_BATTLERS_COUNT ? gActionsByTurnOrder[gCurrentTurnActionNumber]
                                                                         : B_ACTION_FINISHED;
    gHitMarker &= ~HITMARKER_ACTION_CLEARED;
}

static void HandleAction_NothingIsFainted(void)
{
    NextAction();
}

static void HandleAction_ActionFinished(void)
{
    u8 attacker = gBattlerAttacker % MAX_BATTLERS_COUNT;
    NextAction();
    SpecialStatusesClear();
    gCurrentMove = 0;
    gBattleScripting.animTurn = 0;
    gBattleScripting.animTargetsHit = 0;
    gBattleScripting.moveendState = 0;
    gBattleScripting.multihitMoveEffect = 0;
    gLastLandedMoves[attacker] = 0;
    gLastHitByType[attacker] = 0;
    gBattleStruct->dynamicMoveType = 0;
    gDynamicBasePower = 0;
    gBattleCommunication[3] = 0;
    gBattleCommunication[4] = 0;
    gBattleMoveDamage = 0;
    gBattleResources->battleScriptsStack->size = 0;
    gMoveResultFlags = 0;
}

// --- NPC trainer parties ---

#define SECRET_BASE_OPPONENT 1024
#define TRAINER_PARTY_BATTLE_MASK 0x80908u
#define TRAINER_PARTY_MAX_IV 31
#define OT_ID_RANDOM_NO_SHINY 2
#define PERSONALITY_DOUBLE 0x80
#define PERSONALITY_FEMALE 0x78
#define PERSONALITY_MALE 0x88

// The sum of a name's bytes up to its end, at most len of them.
static u32 NameHash(const u8 *name, u32 len)
{
    u32 sum = 0;
    for (u32 i = 0; i < len && name[i] != EOS; i++)
        sum += name[i];
    return sum;
}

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
    TrainerCritterItemCustomMoves entry = {};
    memcpy(&entry, bytes, sizeof(TrainerCritterNoItemDefaultMoves));
    if (format == 1)
        memcpy(entry.moves, bytes + offsetof(TrainerCritterNoItemCustomMoves, moves), sizeof(entry.moves));
    if (format == 2)
        memcpy(&entry.heldItem, bytes + offsetof(TrainerCritterItemDefaultMoves, heldItem), sizeof(u16));
    if (format == 3)
        memcpy(&entry, bytes, sizeof(entry));
    return entry;
}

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
    if ((gBattleTypeFlags & TRAINER_PARTY_BATTLE_MASK) != BATTLE_TYPE_TRAINER)
        return trainer.partySize;
    u8 format = trainer.partyFlags & 3;
    u32 entrySize = PartyEntrySize(format);
    u8 count = trainer.partySize < PARTY_SIZE ? trainer.partySize : PARTY_SIZE;
    const u8 *entries = count != 0 ? (const u8 *)PcPtrAtChecked(trainer.party, entrySize * count) : nullptr;
    if (entries == nullptr)
    {
        if (trainer.partySize != 0)
            fprintf(stderr, "battle: trainer %u has no party in place; none is built\n", trainerNum);
        return 0;
    }
    ZeroEnemyPartyCritters();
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
        hash += NameHash(trainer.trainerName, TRAINER_NAME_LENGTH);
        if (entry.species < NUM_SPECIES_NAMES)
            hash += NameHash(gSpeciesNames[entry.species], CRITTER_NAME_LENGTH + 1);
        personality += hash << 8;
        u8 fixedIv = (u8)(entry.iv * TRAINER_PARTY_MAX_IV / 255);
        CreateCritter(&party[i], entry.species, entry.lvl, fixedIv, TRUE, personality, OT_ID_RANDOM_NO_SHINY, 0);
        if (format & TRAINER_PARTY_FLAG_HELD_ITEM)
            SetCritterData(&party[i], CRITTER_FIELD_HELD_ITEM, &entry.heldItem);
        if (format & TRAINER_PARTY_FLAG_CUSTOM_MOVES)
        {
            for (u8 j = 0; j < MAX_CRITTER_MOVES; j++)
            {
                u16 move = entry.moves[j];
                u8 pp = move < MOVES_COUNT ? gBattleMoves[move].pp : 0;
                SetCritterData(&party[i], CRITTER_FIELD_MOVE1 + j, &move);
                SetCritterData(&party[i], CRITTER_FIELD_PP1 + j, &pp);
            }
        }
    }
    if (trainer.doubleBattle == TRUE)
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
    return count;
}

// --- Other battles and records ---

// The VS screen's health flags of the two sides: data[3] the side of link
// ids 0 and 2 in multi battles, this machine's own party otherwise.
static void BufferPartyVsScreenHealth_AtEnd(u8 taskId)
{
    u16 player = PartyVsScreenHealthFlags(gPlayerParty);
    u16 enemy = PartyVsScreenHealthFlags(gEnemyParty);
    bool swap = false;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        u8 id = gLinkPlayers[GetMultiplayerId() % MAX_LINK_PLAYERS].id;
        swap = id == 1 || id == 3;
    }
    gTasks[taskId].data[3] = (s16)(swap ? enemy : player);
    gTasks[taskId].data[4] = (s16)(swap ? player : enemy);
}

static void EndLinkBattleInSteps(void)
{
    switch (gBattleCommunication[0])
    {
    case 0:
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        gBattleCommunication[1] = 255;
        gBattleCommunication[0] = 1;
        break;
    case 1:
        if (--gBattleCommunication[1] == 0)
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gBattleCommunication[0] = 2;
        }
        break;
    case 2:
        if (gPaletteFade.active)
            break;
        SetMainCallback2(gMain.savedCallback);
        TrySetQuestLogLinkBattleEvent();
        FreeCritterSpritesGfx();
        FreeBattleSpritesData();
        FreeBattleResources();
        break;
    }
}

static void CB2_EndLinkBattle(void)
{
    EndLinkBattleInSteps();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
    RunTasks();
}

void CB2_InitEndLinkBattle(void)
{
    SetHBlankCallback(nullptr);
    SetVBlankCallback(nullptr);
    ClearVideoMemory();
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    SetGpuReg(REG_OFFSET_WIN0H, DISPLAY_WIDTH);
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1));
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    gBattle_WIN0H = DISPLAY_WIDTH;
    gBattle_WIN0V = WIN_RANGE(DISPLAY_HEIGHT / 2, DISPLAY_HEIGHT / 2 + 1);
    ResetPaletteFade();
    gBattle_BG0_X = gBattle_BG0_Y = gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = gBattle_BG3_X = gBattle_BG3_Y = 0;
    InitBattleBgsVideo();
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 64);
    LoadBattleMenuWindowGfx();
    ResetSpriteData();
    ResetTasks();
    DrawBattleEntryBackground();
    SetGpuReg(REG_OFFSET_WINOUT, 0x37);
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;
    SetVBlankCallback(VBlankCB_Battle);
    u8 taskId = CreateTask(InitLinkBattleVsScreen, 0);
    if (taskId != TASK_NONE)
    {
        gTasks[taskId].data[1] = 270;
        gTasks[taskId].data[2] = 90;
        gTasks[taskId].data[5] = 1;
        BufferPartyVsScreenHealth_AtEnd(taskId);
    }
    SetMainCallback2(CB2_EndLinkBattle);
    gBattleCommunication[0] = 0;
}
