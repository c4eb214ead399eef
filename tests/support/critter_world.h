// A small hand-made world for the creature rules: species, moves, experience
// rows, natures, learnsets, TM sets, evolutions, friendship rows, stat-stage
// ratios, hold effects and item-effect strings, all in static storage (their
// addresses are stored in the game's tables), plus record builders.
#pragma once
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "critter/critter_stats.h"
#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "critter/item_effects.h"
#include "item/item.h"
#include "link/link.h"
#include "system/main.h"
#include "system/save.h"
#include "system/util.h"
#include "pc_asset.h"

namespace critter_world {

// Install copies the bytes of this id into the save block's trainer id and MakeCritter writes it
// as the OT id, so a made creature counts as the player's own. Change it only here, so the two
// stay equal.
constexpr u32 kOtId = 0x00C0FFEE;
constexpr u8 kMetElsewhere = 0x55;   // not the current map section (0)

// Species.
constexpr u16 kPlain = 1;     // base 50/60/50/40/70/55, growth 0, ratio 127
constexpr u16 kLearner = 2;   // the learnsets below
constexpr u16 kEvolver = 3;   // the evolution rows below
constexpr u16 kTarget = 4;
constexpr u16 kHighTarget = 200;   // above the regional index
constexpr u16 kTmLearner = 5;

// Moves: id n has base PP (n % 40) + 5 unless set below; move 0 is all zero.
constexpr u16 kMovePP5 = 40;           // base PP 5
// The default formula's two ends: 35 % 40 + 5 = 40 is the highest base PP it can give, and 40 % 40
// + 5 = 5 for kMovePP5 the lowest.
constexpr u16 kMovePP40 = 35;          // base PP 40
constexpr u16 kMoveTackle = 1;         // power 40, type 0
constexpr u16 kMoveEmber = 2;          // power 40, type 10 (fire)
constexpr u16 kMoveHalveDefense = 3;   // effect 7

// Natures: 0 neutral, 1 +attack -defense, 2 +sp. attack -speed.
constexpr u32 kNatureNeutral = 0;
constexpr u32 kNatureAttack = 1;
constexpr u32 kNatureSpAttack = 2;

// Items.
constexpr u16 kItemPotion = 20;     // heal 20
constexpr u16 kItemFullHeal = 21;   // heal all, every cure
constexpr u16 kItemRevive = 22;     // revive to half
constexpr u16 kItemVitamin = 23;    // +10 hp effort, friendship 5/3/2
constexpr u16 kItemEther = 24;      // 10 PP to the chosen move
constexpr u16 kItemElixir = 25;     // 10 PP to every move
constexpr u16 kItemPPUp = 26;
constexpr u16 kItemPPMax = 27;
constexpr u16 kItemCandy = 28;     // one level
constexpr u16 kItemStone = 93;     // evolution item (field use: the stones)
constexpr u16 kItemXAttack = 30;   // attack +1, friendship 1/1/0
constexpr u16 kItemDireHit = 31;   // critical-hit bit
constexpr u16 kItemMist = 32;
constexpr u16 kItemAntidote = 33;   // poison cure
constexpr u16 kItemWake = 34;       // sleep cure
constexpr u16 kItemConfusionCure = 35;
constexpr u16 kItemLoveCure = 36;
constexpr u16 kItemHalfHeal = 37;       // heal half the maximum
constexpr u16 kItemLevelHeal = 38;      // heal by the level-up rise
constexpr u16 kItemTwoEvs = 39;         // two effort bits, then heal 30
// Install clears the effect table and sets no string for this id, so its entry stays 0.
constexpr u16 kItemNoString = 40;       // a null address
constexpr u16 kItemAttackEv = 41;       // +10 attack effort
constexpr u16 kItemXDefendSpeed = 42;   // defense +2, speed +1

// Hold-effect items.
constexpr u16 kHeldFriendship = 200;   // hold effect 27
constexpr u16 kHeldEvDouble = 201;     // 24
constexpr u16 kHeldNoEvolve = 202;     // 38
// Install gives this item no hold effect, so it keeps the 0 of the cleared item table.
constexpr u16 kHeldTradeItem = 203;    // the trade-evolution item
constexpr u16 kHeldFireBoost = 204;    // hold effect 70, boosts type 10 by 20
constexpr u16 kHeldAttackUp = 205;     // 29

// An entry holds the level from bit 9 up and the move id in the low nine bits: (7 << 9) | 16 is
// 3600, move 16 at level 7. Entries run in rising level order and 0xFFFF ends the list. Six moves
// share level 1 and two share level 7, so rules that meet several moves at one level get
// exercised.
alignas(2) inline u16 sLearnsetSixAtOne[] = {(1 << 9) | 10, (1 << 9) | 11, (1 << 9) | 12, (1 << 9) | 13,
                                             (1 << 9) | 14, (1 << 9) | 15, (7 << 9) | 16, (7 << 9) | 17,
                                             (9 << 9) | 18, 0xFFFF};
// The arrays are inline rather than static, so every source file that includes this header shares
// one object and one address. Each array whose address Install stores has a line like this one
// after it.
PC_GAME_RECORD(sLearnsetSixAtOne);
// Twenty-two entries, all at level 1: the relearner reads only the first 20.
alignas(2) inline u16 sLearnsetLong[] = {
    (1 << 9) | 50, (1 << 9) | 51, (1 << 9) | 52, (1 << 9) | 53, (1 << 9) | 54, (1 << 9) | 55,
    (1 << 9) | 56, (1 << 9) | 57, (1 << 9) | 58, (1 << 9) | 59, (1 << 9) | 60, (1 << 9) | 61,
    (1 << 9) | 62, (1 << 9) | 63, (1 << 9) | 64, (1 << 9) | 65, (1 << 9) | 66, (1 << 9) | 67,
    (1 << 9) | 68, (1 << 9) | 69, (1 << 9) | 70, (1 << 9) | 71, 0xFFFF};
PC_GAME_RECORD(sLearnsetLong);

// Effect strings: six flag bytes, then the parameters.
alignas(4) inline u8 sPotion[] = {0, 0, 0, 0, ITEM4_HEAL_HP, 0, 20};
PC_GAME_RECORD(sPotion);
// The infatuation cure sits in byte 0, apart from the other cures in byte 3, so curing everything
// takes both bytes. The last byte is a special amount that stands for a full heal, not a count of
// hit points.
alignas(4) inline u8 sFullHeal[] = {ITEM0_INFATUATION, 0, 0, 0x3F, ITEM4_HEAL_HP, 0, ITEM6_HEAL_HP_FULL};
PC_GAME_RECORD(sFullHeal);
alignas(4) inline u8 sRevive[] = {0, 0, 0, 0, ITEM4_HEAL_HP | ITEM4_REVIVE, 0, ITEM6_HEAL_HP_HALF};
PC_GAME_RECORD(sRevive);
// The parameters start at byte 6. The effort gain of 10 comes first, then one friendship amount
// for each of the three bits in 0xE0: 5, 3 and 2.
alignas(4) inline u8 sVitamin[] = {0, 0, 0, 0, ITEM4_EV_HP, 0xE0, 10, 5, 3, 2};
PC_GAME_RECORD(sVitamin);
alignas(4) inline u8 sAttackEv[] = {0, 0, 0, 0, ITEM4_EV_ATK, 0, 10};
PC_GAME_RECORD(sAttackEv);
// Needs both bits: ITEM4_HEAL_PP alone is the form sElixir uses for every move, and the added bit
// narrows it to the chosen one.
alignas(4) inline u8 sEther[] = {0, 0, 0, 0, ITEM4_HEAL_PP | ITEM4_HEAL_PP_ONE, 0, 10};
PC_GAME_RECORD(sEther);
alignas(4) inline u8 sElixir[] = {0, 0, 0, 0, ITEM4_HEAL_PP, 0, 10};
PC_GAME_RECORD(sElixir);
alignas(4) inline u8 sPPUp[] = {0, 0, 0, 0, ITEM4_PP_UP, 0};
PC_GAME_RECORD(sPPUp);
// The flag is in byte 5, while the one in sPPUp is in byte 4, so the two strings differ in
// position as well as value.
alignas(4) inline u8 sPPMax[] = {0, 0, 0, 0, 0, ITEM5_PP_MAX};
PC_GAME_RECORD(sPPMax);
alignas(4) inline u8 sCandy[] = {0, 0, 0, ITEM3_LEVEL_UP, 0, 0};
PC_GAME_RECORD(sCandy);
alignas(4) inline u8 sStone[] = {0, 0, 0, 0, ITEM4_EVO_STONE, 0};
PC_GAME_RECORD(sStone);
// 0x60 sets only two of the three friendship bits used in sVitamin, so just two amounts follow and
// the third friendship range gets no change. The 1 in byte 0 is the attack rise.
alignas(4) inline u8 sXAttack[] = {1, 0, 0, 0, 0, 0x60, 1, 1};
PC_GAME_RECORD(sXAttack);
alignas(4) inline u8 sDireHit[] = {0x20, 0, 0, 0, 0, 0};
PC_GAME_RECORD(sDireHit);
alignas(4) inline u8 sMist[] = {0, 0, 0, ITEM3_MIST, 0, 0};
PC_GAME_RECORD(sMist);
alignas(4) inline u8 sAntidote[] = {0, 0, 0, ITEM3_POISON, 0, 0};
PC_GAME_RECORD(sAntidote);
alignas(4) inline u8 sWake[] = {0, 0, 0, ITEM3_SLEEP, 0, 0};
PC_GAME_RECORD(sWake);
alignas(4) inline u8 sConfusionCure[] = {0, 0, 0, ITEM3_CONFUSION, 0, 0};
PC_GAME_RECORD(sConfusionCure);
alignas(4) inline u8 sLoveCure[] = {ITEM0_INFATUATION, 0, 0, 0, 0, 0};
PC_GAME_RECORD(sLoveCure);
alignas(4) inline u8 sHalfHeal[] = {0, 0, 0, 0, ITEM4_HEAL_HP, 0, ITEM6_HEAL_HP_HALF};
PC_GAME_RECORD(sHalfHeal);
alignas(4) inline u8 sLevelHeal[] = {0, 0, 0, 0, ITEM4_HEAL_HP, 0, ITEM6_HEAL_HP_LVL_UP};
PC_GAME_RECORD(sLevelHeal);
// Three flags in byte 4 take three parameters, read in order: 4 for HP effort, 4 for attack
// effort, then 30 hit points. A reader that failed to step past an effort amount would heal 4
// instead of 30.
alignas(4) inline u8 sTwoEvs[] = {0, 0, 0, 0, ITEM4_EV_HP | ITEM4_EV_ATK | ITEM4_HEAL_HP, 0, 4, 4, 30};
PC_GAME_RECORD(sTwoEvs);
// Byte 1 packs two rises, one to each half: the 2 in the high half is defense, the 1 in the low
// half is speed.
alignas(4) inline u8 sXDefendSpeed[] = {0, 0x21, 0, 0, 0, 0};
PC_GAME_RECORD(sXDefendSpeed);

// Only the address is stored, so the string must outlive the table's use; a local array would not
// do.
inline void SetItemString(u16 item, const u8 *string)
{
    // The table's first entry belongs to ITEM_EFFECT_FIRST_ITEM, not to item 0, so the item must
    // not be below that id.
    gItemEffectTable[item - ITEM_EFFECT_FIRST_ITEM] = PcAddrOf(string);
}

// An item's hold effect and its parameter in the item table.
inline void SetHoldEffect(u16 item, u8 holdEffect, u8 param)
{
    gItems[item].holdEffect = holdEffect;
    gItems[item].holdEffectParam = param;
}

// The argument order differs from the record's, where effect comes before power and type.
// SetMove(kMoveEmber, 40, 10, 0, 25, 0) stores {0, 40, 10, 100, 25, 0, 0, 0, 0}.
inline void SetMove(u16 move, u8 power, u8 type, u8 effect, u8 pp, u8 target)
{
    gBattleMoves[move] = BattleMove{effect, power, type, 100, pp, 0, target, 0, 0};
}

// The battle's per-battle records, in static storage for the rules that
// read them outside a running battle.
inline BattleStruct sBattleStruct;
// Holds only pointers to the records declared around it; InstallBattleRecords fills them in, so it
// is of no use before that call.
inline BattleResources sBattleResources;
inline SecretBaseRecord sSecretBase;
inline ResourceFlags sResourceFlags;
inline BattleScriptsStack sBattleScriptsStack;
inline BattleCallbacksStack sBattleCallbackStack;
inline StatsArray sBeforeLvlUp;
inline AI_ThinkingStruct sAiThinking;
inline BattleHistory sBattleHistory;
inline BattleScriptsStack sAiScriptsStack;

// Resets the records in place and points the globals at them. Nothing is allocated, so it can be
// run again before each test, and the addresses stay the same while the contents start from zero.
inline void InstallBattleRecords()
{
    sBattleStruct = BattleStruct{};
    sSecretBase = SecretBaseRecord{};
    sResourceFlags = ResourceFlags{};
    sBattleScriptsStack = BattleScriptsStack{};
    sBattleCallbackStack = BattleCallbacksStack{};
    sBeforeLvlUp = StatsArray{};
    sAiThinking = AI_ThinkingStruct{};
    sBattleHistory = BattleHistory{};
    sAiScriptsStack = BattleScriptsStack{};
    // The initialisers go by position. The script stack and the AI script stack have the same
    // type, so the compiler would not notice if those two were swapped.
    sBattleResources = BattleResources{&sSecretBase,  &sResourceFlags, &sBattleScriptsStack, &sBattleCallbackStack,
                                       &sBeforeLvlUp, &sAiThinking,    &sBattleHistory,      &sAiScriptsStack};
    gBattleStruct = &sBattleStruct;
    gBattleResources = &sBattleResources;
    // Each battler stands at the position with its own number, so tests can use index and position
    // interchangeably.
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        gBattlerPositions[battler] = battler;
}

// Installs the world and clears every battle global the rules read.
inline void Install()
{
    // The clearing comes first, because the player's name and id are written into these blocks
    // just below and would be lost otherwise.
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    memset(&gCritterStorage, 0, sizeof(gCritterStorage));
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    gCritterStoragePtr = &gCritterStorage;
    // Three characters, 0xFF, then zeros: eight bytes exactly. MakeCritter copies this name as the
    // OT name, so Install must run before it.
    memcpy(gSaveBlock2.playerName, "\x01\x02\x03\xFF\0\0\0\0", 8);
    memcpy(gSaveBlock2.playerTrainerId, &kOtId, 4);
    ZeroPlayerPartyCritters();
    gPlayerPartyCount = 0;
    // The unsigned 1u matters for the last entry: 1u << 31 is 0x80000000, which does not fit a
    // signed int.
    for (int i = 0; i < 32; i++)
        gBitTable[i] = 1u << i;

    memset(gSpeciesInfo, 0, sizeof(gSpeciesInfo));
    // The casts give all the list's elements the type u16, without which the loop's list type
    // could not be deduced. Species not listed keep all-zero data.
    for (u16 species : {kPlain, kLearner, kEvolver, kTarget, kHighTarget, kTmLearner, (u16)SPECIES_HUSKER,
                        (u16)SPECIES_QUADRIX})
    {
        SpeciesInfo &info = gSpeciesInfo[species];
        info = SpeciesInfo{};
        info.baseHP = 50;
        info.baseAttack = 60;
        info.baseDefense = 50;
        info.baseSpeed = 40;
        info.baseSpAttack = 70;
        info.baseSpDefense = 55;
        // Neither Tackle's type 0 nor Ember's type 10, so these species share no type with the two
        // basic attacks.
        info.types[0] = 3;
        info.types[1] = 4;
        info.genderRatio = 127;
        info.friendship = 70;
        // The two abilities differ, so a test can tell which slot was picked.
        info.abilities[0] = 11;
        info.abilities[1] = 12;
    }
    // Every growth rate uses the cube of the level: level 10 starts at 1000 and level 11 at 1331.
    // The loop includes MAX_LEVEL, as MakeCritter looks up the threshold of whatever level it is
    // given.
    for (int rate = 0; rate < NUM_GROWTH_RATES; rate++)
        for (int level = 0; level <= MAX_LEVEL; level++)
            gExperienceTables[rate][level] = (u32)(level * level * level);
    memset(sNatureStatTable, 0, sizeof(sNatureStatTable));
    // The second index counts from attack: 0 attack, 1 defense, 2 speed, 3 special attack. The
    // neutral nature keeps its row of zeros.
    sNatureStatTable[kNatureAttack][0] = 1;
    sNatureStatTable[kNatureAttack][1] = -1;
    sNatureStatTable[kNatureSpAttack][3] = 1;
    sNatureStatTable[kNatureSpAttack][2] = -1;
    // Gives 100, 110, up to 150. All six differ from each other and from the ordinary base stats,
    // so a wrong index or source shows up.
    for (int i = 0; i < 6; i++)
        sQuadrixBaseStats[i] = (u16)(100 + 10 * i);

    for (int move = 0; move < MOVES_COUNT; move++)
        gBattleMoves[move] = BattleMove{0, 0, 0, 100, (u8)(move % 40 + 5), 0, 0, 0, 0};
    // Must follow the loop, which gives move 0 a base PP of 5 like any other multiple of 40.
    gBattleMoves[MOVE_NONE] = BattleMove{};
    // These calls replace what the loop wrote; by the formula Tackle would have 1 % 40 + 5 = 6 PP
    // rather than 35.
    SetMove(kMoveTackle, 40, 0, 0, 35, 0);
    SetMove(kMoveEmber, 40, 10, 0, 25, 0);
    SetMove(kMoveHalveDefense, 100, 0, MOVE_EFFECT_HALVE_DEFENSE, 5, 0);

    memset(gLevelUpLearnsets, 0, sizeof(gLevelUpLearnsets));
    gLevelUpLearnsets[kLearner] = PcAddrOf(sLearnsetSixAtOne);
    gLevelUpLearnsets[kTmLearner] = PcAddrOf(sLearnsetLong);
    memset(sTMHMLearnsets, 0, sizeof(sTMHMLearnsets));
    // TM n is bit n % 32 of word n / 32, so 63 is bit 31 of word 1. The chosen bits are the first
    // and last of each word, where a wrong shift or word index would show.
    sTMHMLearnsets[kTmLearner][0] = 0x80000001u;   // TMs 0 and 31
    sTMHMLearnsets[kTmLearner][1] = 0x80000001u;   // TMs 32 and 63
    // Fills the unused entries with all-one bits, so that they match no real move. The two moves
    // set next also appear in the learnsets: 15 in sLearnsetSixAtOne and 57 in sLearnsetLong.
    memset(sHMMoves, 0xFF, sizeof(sHMMoves));
    sHMMoves[0] = 15;
    sHMMoves[1] = 57;

    memset(gEvolutionTable, 0, sizeof(gEvolutionTable));
    memset(sFriendshipEventDeltas, 0, sizeof(sFriendshipEventDeltas));
    const s8 deltas[10][3] = {{5, 3, 2}, {5, 3, 2}, {1, 1, 0}, {3, 2, 1}, {1, 1, 0}, {1, 1, 1}, {3, 3, 3}, {-1, -1, -1}, {-5, -5, -10}, {-5, -5, -10}};
    memcpy(sFriendshipEventDeltas, deltas, sizeof(deltas));

    // The usual stage ratios: 2/8 ... 2/2 ... 8/2.
    const u8 ratios[13][2] = {{10, 40}, {10, 35}, {10, 30}, {10, 25}, {10, 20}, {10, 15}, {10, 10}, {15, 10}, {20, 10}, {25, 10}, {30, 10}, {35, 10}, {40, 10}};
    // Entry 6 is 10/10 and leaves a stat alone; entry 0 quarters it and entry 12 multiplies it by
    // four. One stage up, entry 7, turns 80 into 80 * 15 / 10 = 120.
    for (int i = 0; i < 13; i++)
        gStatStageRatios[i] = StatStageRatio{ratios[i][0], ratios[i][1]};
    memset(sHoldEffectToType, 0, sizeof(sHoldEffectToType));
    // The 70 here must match the hold effect given to kHeldFireBoost below, and the 10 must match
    // Ember's type, or the boost would not apply to that move.
    sHoldEffectToType[0] = HoldEffectType{70, 10};

    memset(gItems, 0, sizeof(gItems));
    SetHoldEffect(kHeldFriendship, HOLD_EFFECT_FRIENDSHIP_UP, 0);
    SetHoldEffect(kHeldEvDouble, HOLD_EFFECT_DOUBLE_EVS, 0);
    SetHoldEffect(kHeldNoEvolve, HOLD_EFFECT_PREVENT_EVOLVE, 0);
    SetHoldEffect(kHeldFireBoost, 70, 20);
    SetHoldEffect(kHeldAttackUp, HOLD_EFFECT_ATTACK_UP, 0);

    memset(gItemEffectTable, 0, sizeof(gItemEffectTable));
    SetItemString(kItemPotion, sPotion);
    SetItemString(kItemFullHeal, sFullHeal);
    SetItemString(kItemRevive, sRevive);
    SetItemString(kItemVitamin, sVitamin);
    SetItemString(kItemAttackEv, sAttackEv);
    SetItemString(kItemEther, sEther);
    SetItemString(kItemElixir, sElixir);
    SetItemString(kItemPPUp, sPPUp);
    SetItemString(kItemPPMax, sPPMax);
    SetItemString(kItemCandy, sCandy);
    SetItemString(kItemStone, sStone);
    SetItemString(kItemXAttack, sXAttack);
    SetItemString(kItemDireHit, sDireHit);
    SetItemString(kItemMist, sMist);
    SetItemString(kItemAntidote, sAntidote);
    SetItemString(kItemWake, sWake);
    SetItemString(kItemConfusionCure, sConfusionCure);
    SetItemString(kItemLoveCure, sLoveCure);
    SetItemString(kItemHalfHeal, sHalfHeal);
    SetItemString(kItemLevelHeal, sLevelHeal);
    SetItemString(kItemTwoEvs, sTwoEvs);
    SetItemString(kItemXDefendSpeed, sXDefendSpeed);
    // Special defense comes before special attack here, the reverse of the order in the species
    // data. The last two entries only fill the table to eight bytes.
    const u8 evFields[8] = {CRITTER_FIELD_HP_EV, CRITTER_FIELD_ATTACK_EV, CRITTER_FIELD_DEFENSE_EV,
                            CRITTER_FIELD_SPEED_EV, CRITTER_FIELD_SP_DEFENSE_EV, CRITTER_FIELD_SP_ATTACK_EV,
                            CRITTER_FIELD_HP_EV, CRITTER_FIELD_HP_EV};
    memcpy(sGetCritterDataEVConstants, evFields, sizeof(evFields));
    const u8 statsToRaise[5] = {STAT_ATK, STAT_DEF, STAT_SPEED, STAT_ACC, STAT_SPATK};
    memcpy(sStatsToRaise, statsToRaise, sizeof(statsToRaise));

    gMain.inBattle = 0;
    gBattleTypeFlags = 0;
    memset(gBattleCritters, 0, sizeof(gBattleCritters));
    memset(gBattlerPartyIndexes, 0, sizeof(gBattlerPartyIndexes));
    memset(gDisableStructs, 0, sizeof(gDisableStructs));
    memset(gSideTimers, 0, sizeof(gSideTimers));
    memset(gEnigmaBerries, 0, sizeof(gEnigmaBerries));
    memset(gStatuses3, 0, sizeof(gStatuses3));
    InstallBattleRecords();
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
    memset(gTrainers, 0, sizeof(gTrainers));
    gBattlersCount = 2;
    gAbsentBattlerFlags = 0;
    gActiveBattler = gBattlerAttacker = gBattlerTarget = gBattlerInMenuId = 0;
    gBattleMoveDamage = 0;
    gCurrentMove = 0;
    // Starts at 1, not 0, because a factor of 0 would wipe out the damage it multiplies.
    gCritMultiplier = 1;
    gBattleWeather = 0;
    gBattleResults = BattleResults{};
    gBattleControllerExecFlags = 0;
    memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
    gBattleScripting.levelUpHP = 0;
}

// Widens the value to 32 bits and passes its address, so a setter that reads fewer bytes finds the
// low ones first on a little-endian machine. For number fields only; names are passed to
// SetCritterData as byte arrays.
template <typename T>
inline void Set(Critter *critter, s32 field, T value)
{
    u32 wide = (u32)value;
    SetCritterData(critter, field, &wide);
}

// Passes no buffer, so it suits fields whose value comes back as the return value, not names.
inline u32 Get(Critter *critter, s32 field)
{
    return GetCritterData3(critter, field, nullptr);
}

// A valid record of the species at the level (experience at the level's
// threshold), all IVs as given, no effort values and no moves, stats
// calculated.
inline Critter MakeCritter(u16 species, u8 level, u32 personality = 0, u8 iv = 31)
{
    Critter critter;
    ZeroCritterData(&critter);
    // Personality and OT id are written to the box before EncryptBoxCritter, and all other fields
    // after it. Keep this order.
    SetBoxCritterData(&critter.box, CRITTER_FIELD_PERSONALITY, &personality);
    SetBoxCritterData(&critter.box, CRITTER_FIELD_OT_ID, &kOtId);
    EncryptBoxCritter(&critter.box);
    Set(&critter, CRITTER_FIELD_SPECIES, species);
    SetCritterData(&critter, CRITTER_FIELD_OT_NAME, gSaveBlock2.playerName);
    static const u8 kNickname[CRITTER_NAME_LENGTH + 1] = {0x11, 0x12, 0x13, 0xFF};
    SetCritterData(&critter, CRITTER_FIELD_NICKNAME, kNickname);
    // Reads the tables Install fills: level 10 gives 1000 experience. Without Install the growth
    // rate and thresholds are not the ones described here.
    Set(&critter, CRITTER_FIELD_EXPERIENCE, GetExperienceForLevel(GetSpeciesInfo(species)->growthRate, level));
    Set(&critter, CRITTER_FIELD_FRIENDSHIP, 70);
    Set(&critter, CRITTER_FIELD_MET_LOCATION, kMetElsewhere);
    Set(&critter, CRITTER_FIELD_CRITTERBALL, 4);
    // Relies on the IV field numbers being consecutive from HP to special defense.
    for (s32 field = CRITTER_FIELD_HP_IV; field <= CRITTER_FIELD_SP_DEFENSE_IV; field++)
        Set(&critter, field, iv);
    Set(&critter, CRITTER_FIELD_LEVEL, level);
    critter.mail = CRITTER_MAIL_NONE;
    // Comes last, once species, IVs, experience and level are in place, since the stats are worked
    // out from them.
    CalculateCritterStats(&critter);
    return critter;
}

// A battle record with the given stats at the level; stages neutral, full
// hit points of 100.
inline BattleCritter MakeBattleCritter(u8 level, u16 attack, u16 defense, u16 spAttack, u16 spDefense)
{
    BattleCritter b = {};
    b.species = kPlain;
    b.level = level;
    b.attack = attack;
    b.defense = defense;
    b.spAttack = spAttack;
    b.spDefense = spDefense;
    b.speed = 50;
    b.hp = 100;
    b.maxHP = 100;
    // Zero from the initialiser is the lowest stage, not the neutral one, so each stage has to be
    // set. The loop variable is a reference; a copy would leave the record unchanged.
    for (s8 &stage : b.statStages)
        stage = STAT_STAGE_NEUTRAL;
    return b;
}

}   // namespace critter_world
