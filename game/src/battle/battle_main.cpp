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
#include "constants/characters.h"
#include "constants/display.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_stats.h"
#include "critter/critter_traits.h"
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
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/trainer_tower.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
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

void SpriteCallbackDummy_2(Sprite *sprite)
{
    (void)sprite;
}

// Placeholder table until the trainer data lands with the battle engine.
Trainer gTrainers[TRAINERS_COUNT];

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

u16 GetPartyVsScreenHealthFlags(void)
{
    u16 flags = 0;
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
    {
        Critter *critter = &gPlayerParty[slot];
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
            gTasks[taskId].data[3] = (s16)HeaderHealthFlags(OwnHeader());
            gTasks[taskId].data[4] = (s16)HeaderHealthFlags(ReceivedHeader(opponent));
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
            for (u8 player = 0; player < MAX_LINK_PLAYERS; player++)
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

// --- Placeholders for the rest of the battle flow ---

#include "overworld/overworld.h"

void BeginBattleIntro(void)
{
}

u8 CreateNPCTrainerParty(Critter *party, u16 trainerNum)
{
    (void)party;
    (void)trainerNum;
    FieldPlaceholderCalled("CreateNPCTrainerParty");
    return 0;
}

// --- Other battles and records ---

void StartScriptedWildBattle(void)
{
    FieldPlaceholderCalled("StartScriptedWildBattle");
    SetMainCallback2(CB2_ReturnToFieldContinueScriptPlayMapMusic);
}

void ClearPlayerLinkBattleRecords(void)
{
    memset(&gSaveBlock2Ptr->linkBattleRecords, 0, sizeof(gSaveBlock2Ptr->linkBattleRecords));
}

// --- Placeholder: the battlers' bounce ---

void EndBounceEffect(u8 battler, u8 which)
{
    (void)battler;
    (void)which;
    FieldPlaceholderCalled("EndBounceEffect");
}
