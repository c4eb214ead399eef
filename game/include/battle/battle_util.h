// The battle engine's rule helpers as the creature model uses them.
#pragma once
#include "battle/battle.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "vnt/types.h"

#define ABILITYEFFECT_FIELD_HAS_ABILITY 14   // a battler on the field has the ability
#define ABILITYEFFECT_MUD_SPORT 0xFD
#define ABILITYEFFECT_WATER_SPORT 0xFE
#define STATUS3_MUD_SPORT STATUS3_MUDSPORT
#define STATUS3_WATER_SPORT STATUS3_WATERSPORT


#define ABILITYEFFECT_CHECK_OTHER_SIDE 12     // the last battler of the other side with it
#define ABILITYEFFECT_CHECK_BATTLER_SIDE 13    // not built yet
#define ABILITYEFFECT_CHECK_ON_FIELD 15        // the first other-side holder, else an own-side one
#define ABILITYEFFECT_CHECK_HAS_HP 19          // the last holder with hit points
#define ABILITYEFFECT_MOVES_BLOCK 2             // not built yet: answers 0
#define ABILITYEFFECT_ABSORBING 3               // not built yet: answers 0
#define ABILITYEFFECT_COUNT_OTHER_SIDE 16       // how many other-side battlers have it
#define ABILITYEFFECT_COUNT_BATTLER_SIDE 17     // how many battlers of its own side have it
#define ABILITYEFFECT_COUNT_ON_FIELD 18         // how many battlers other than it have it

// Case 14 answers non-zero when a battler on the field (present and not
// absent) has the ability, or, with ability 0 and special 0xFD / 0xFE, when
// some battler carries the mud-sport / water-sport bit. The queries 12, 15
// and 19 answer the found battler + 1 (and set gLastUsedAbility); other
// cases answer 0 until the battle engine lands.
u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 move);

// --- Move usability and battle bookkeeping ---

// The check bits of CheckMoveLimitations.
#define MOVE_LIMITATION_ZEROMOVE 0x1
#define MOVE_LIMITATION_PP 0x2
#define MOVE_LIMITATION_DISABLED 0x4
#define MOVE_LIMITATION_TORMENTED 0x8
#define MOVE_LIMITATION_TAUNT 0x10
#define MOVE_LIMITATION_IMPRISON 0x20
#define MOVE_LIMITATIONS_ALL 0xFF
// The move used when no move can be chosen.
#define MOVE_STRUGGLE 165
#define MOVE_IMPRISON 286
#define MOVE_PERISH_SONG 195
#define ABILITY_PRESSURE 46
#define HOLD_EFFECT_CHOICE_BAND 29
#define ITEM_ENIGMA_BERRY 175
// Request ids of CONTROLLER_SETCRITTERDATA: 9 + slot writes a move slot's PP.
#define REQUEST_PPMOVE1_BATTLE 9

// The hold effect (and its parameter) of the battler's item; the special
// berry's come from the battler's copy of it.
u8 GetBattlerHoldEffect(u8 battler);
u8 GetBattlerHoldEffectParam(u8 battler);

// The mask of the battler's move slots that cannot be chosen (bit n slot n),
// or-ed into unusableMoves; check chooses the tests (the bits above).
u8 CheckMoveLimitations(u8 battler, u8 unusableMoves, u8 check);
// For gActiveBattler: TRUE when no move can be chosen (its selection script
// is then the no-moves script and reply byte 3 a target).
bool8 AreAllMovesUnusable(void);
// For gActiveBattler: the number of refusals of the move in the slot of
// reply byte 2; non-zero sets the last refusal's selection script.
u8 TrySetCantSelectMoveBattleScript(void);
u8 GetImprisonedMovesCount(u8 battler, u16 move);
void PressurePPLose(u8 target, u8 attacker, u16 move);
void PressurePPLoseOnUsingImprison(u8 attacker);
void PressurePPLoseOnUsingPerishSong(u8 attacker);
void CancelMultiTurnMoves(u8 battler);
bool8 WasUnableToUseMove(u8 battler);
void PrepareStringBattle(u16 stringId, u8 battler);
void ResetSentCrittersToOpponentValue(void);
void OpponentSwitchInResetSentCrittersToOpponentValue(u8 battler);
void UpdateSentCrittersToOpponentValue(u8 battler);
void AdjustFriendshipOnBattleFaint(u8 battler);

// --- Placeholders for the rules still to come ---
// Each records its call.
// Turn start: ends rage where its move is no longer chosen. Not built yet.
void TryClearRageStatuses(void);
// A battler that uses an item or runs. Not built yet.
void ClearFuryCutterDestinyBondGrudge(u8 battler);
// The move's target for gBattlerAttacker, stored in its moveTarget entry.
// Not built yet: the target chosen at selection is kept.
u8 GetMoveTarget(u16 move, u8 setTarget);

// --- Placeholders of the ability and held-item effects ---
// The effect cases of AbilityBattleEffects that are not queries (0-11) and
// every case of ItemBattleEffects answer 0 until the effects are built. A
// test may name one battler and case of each: that call then starts the
// given script and answers 1 (the entry and end-of-turn cases through
// BattleScriptPushCursorAndCallback, the others by pushing the cursor and
// continuing at the script). Script 0 clears the choice.
u8 ItemBattleEffects(u8 caseId, u8 battler, bool8 moveTurn);
void SetAbilityEffectForTest(u8 battler, u8 caseId, PcAddr script);
void SetItemEffectForTest(u8 battler, u8 caseId, PcAddr script);
// TRUE when no creature could be sent in for the battler's side; a party
// index of 6 stands for the battler now at that position. FALSE until the
// switching rules are built.
bool8 HasNoCrittersToSwitch(u8 battler, u8 partyIdBattlerOn1, u8 partyIdBattlerOn2);
// A test names the battlers (bit n battler n) for which it answers TRUE; 0
// (the default) answers FALSE for all.
void SetNoCrittersToSwitchForTest(u8 battlerMask);


// The low-HP warning music after a party creature's HP changed (the battle
// scene's sound helpers).
void HandleBattleLowHpMusicChange(void);

// --- Placeholders of the attack pipeline ---
// Each records its call.
// The attacker's own reasons not to act (sleep, paralysis, ...): 0, it acts.
u8 AtkCanceller_UnableToUseMove(void);
// 0 obeys, 1 ignores the order, 2 does something else: 0 until built.
u8 IsCritterDisobedient(void);
// How many turns the move takes this turn: 2 until built.
u8 AttacksThisTurn(u8 battler, u16 move);
// A destiny bond that takes the attacker along. Nothing yet.
void TrySetDestinyBondToHappen(void);

// --- End of turn ---

// The four end-of-turn steps, called once a frame in this order until each
// reports nothing left; each keeps its place in gBattleStruct and returns as
// soon as it started a script. Field: TRUE when a script started. Battlers:
// 0 done, 1 an effect happened, 2 an uproar woke a sleeper (the same state
// runs again). Fainted creatures and future attacks / perish count: TRUE
// while they started something.
u8 DoFieldEndTurnEffects(void);
u8 DoBattlerEndTurnEffects(void);
bool8 HandleFaintedCritterActions(void);
bool8 HandleWishPerishSongOnTurnEnd(void);
// Whether an uproar keeps the battler awake. Not built yet: FALSE unless a
// test sets the answer.
bool8 UproarWakeUpCheck(u8 battler);
void SetUproarWakeUpForTest(bool8 awake);
