// The battle engine's rule helpers as the creature model uses them.
#pragma once
#include "battle/battle.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "vnt/types.h"

// --- Ability effects ---

// The moments and queries of AbilityBattleEffects.
#define ABILITYEFFECT_ON_SWITCHIN 0
#define ABILITYEFFECT_ENDTURN 1
#define ABILITYEFFECT_MOVES_BLOCK 2
#define ABILITYEFFECT_ABSORBING 3
#define ABILITYEFFECT_ON_DAMAGE 4
#define ABILITYEFFECT_IMMUNITY 5
#define ABILITYEFFECT_FORECAST 6
#define ABILITYEFFECT_SYNCHRONIZE 7
#define ABILITYEFFECT_ATK_SYNCHRONIZE 8
#define ABILITYEFFECT_INTIMIDATE1 9
#define ABILITYEFFECT_INTIMIDATE2 10
#define ABILITYEFFECT_TRACE 11
#define ABILITYEFFECT_CHECK_OTHER_SIDE 12     // the last battler of the other side with it
#define ABILITYEFFECT_CHECK_BATTLER_SIDE 13    // the last battler of its own side with it
#define ABILITYEFFECT_FIELD_HAS_ABILITY 14     // the last battler with it, or a sport bit
#define ABILITYEFFECT_CHECK_ON_FIELD 15        // the first other-side holder, else an own-side one
#define ABILITYEFFECT_COUNT_OTHER_SIDE 16       // how many other-side battlers have it
#define ABILITYEFFECT_COUNT_BATTLER_SIDE 17     // how many battlers of its own side have it
#define ABILITYEFFECT_COUNT_ON_FIELD 18         // how many battlers other than it have it
#define ABILITYEFFECT_CHECK_HAS_HP 19           // the last holder with hit points
// Specials: the overworld weather at battle start, and the two sport queries.
#define ABILITYEFFECT_SWITCH_IN_WEATHER 0xFF
#define ABILITYEFFECT_MUD_SPORT 0xFD
#define ABILITYEFFECT_WATER_SPORT 0xFE
#define STATUS3_MUD_SPORT STATUS3_MUDSPORT
#define STATUS3_WATER_SPORT STATUS3_WATERSPORT

// The weather forms SkyformDataTypeChange answers.
#define SKYFORM_NO_CHANGE 0
#define SKYFORM_TO_NORMAL 1
#define SKYFORM_TO_FIRE 2
#define SKYFORM_TO_WATER 3
#define SKYFORM_TO_ICE 4

// The moves a sound-blocking ability stops (game data), ended by 0xFFFF; a
// scan also stops at the object's end.
#define SOUND_MOVES_TABLE_COUNT 12
PC_ASSET_EXTERN(u16, sSoundMovesTable, SOUND_MOVES_TABLE_COUNT);
// The names of the status conditions (game data), copied into a text buffer
// up to their end mark. Capacity chosen: a text buffer's size.
#define STATUS_CONDITION_TEXT_CAPACITY 16
PC_ASSET_EXTERN(u8, gStatusConditionString_PoisonJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStatusConditionString_SleepJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStatusConditionString_ParalysisJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStatusConditionString_BurnJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStatusConditionString_IceJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStatusConditionString_ConfusionJpn, STATUS_CONDITION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStatusConditionString_LoveJpn, STATUS_CONDITION_TEXT_CAPACITY);

// Every rule an ability adds, at the moment caseId names, or one of the
// queries (12-19): 0 nothing happened, else a case-specific value (queries:
// battler + 1 or a count). special replaces the acting ability (0 the
// battler's own); move replaces gCurrentMove when non-zero.
u8 AbilityBattleEffects(u8 caseId, u8 battler, u8 ability, u8 special, u16 move);
// The weather form the battler takes now (its types changed), or
// SKYFORM_NO_CHANGE.
u8 SkyformDataTypeChange(u8 battler);

// --- Held item effects ---

#define ITEMEFFECT_ON_SWITCH_IN 0
#define ITEMEFFECT_NORMAL 1
#define ITEMEFFECT_DUMMY 2
#define ITEMEFFECT_MOVE_END 3
#define ITEMEFFECT_KINGSROCK_SHELLBELL 4

#define ITEM_NO_EFFECT 0
#define ITEM_STATUS_CHANGE 1
#define ITEM_EFFECT_OTHER 2
#define ITEM_PP_CHANGE 3
#define ITEM_HP_CHANGE 4
#define ITEM_STATS_CHANGE 5

// The automatic effects of held items at the moment caseId names; moveTurn
// blocks the hit-point and stat items of the ordinary check.
u8 ItemBattleEffects(u8 caseId, u8 battler, bool8 moveTurn);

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

// --- Turn rules ---

// Turn start: ends rage where its move is no longer chosen.
void TryClearRageStatuses(void);
// A battler that uses an item or runs: its grudge, fury and destiny bond end.
void ClearFuryCutterDestinyBondGrudge(u8 battler);
// The move's target for gBattlerAttacker (setTarget 0: the move's own target
// kind, n: kind n - 1), stored in its moveTarget entry.
u8 GetMoveTarget(u16 move, u8 setTarget);
// TRUE when no creature could be sent in for the battler's side; a party
// index of 6 stands for the battler now at that position.
bool8 HasNoCrittersToSwitch(u8 battler, u8 partyIdBattlerOn1, u8 partyIdBattlerOn2);

// The low-HP warning music after a party creature's HP changed (the battle
// scene's sound helpers).
void HandleBattleLowHpMusicChange(void);

// --- The move canceller and obedience ---

// The attacker's own reasons not to use its move, stage by stage from
// atkCancellerTracker: 0 none, 1 a condition script was installed, 2 as 1
// and the attacker's status1 was sent to its controller.
u8 AtkCanceller_UnableToUseMove(void);
// 0 obeys, 1 ignores the order (a script installed), 2 does something else
// (a script installed).
u8 IsCritterDisobedient(void);
// FALSE for the two event species without their event flag.
bool8 IsBattlerModernFatefulEncounter(u8 battler);

// --- Destiny bond ---
// Sets HITMARKER_DESTINYBOND when the target carries a destiny bond, the
// attacker is on the other side and the no-grudge marker is clear.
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
// Whether some battler's uproar keeps the battler awake (the uproaring one
// becomes the scripting battler).
bool8 UproarWakeUpCheck(u8 battler);
