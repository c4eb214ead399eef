// What the battle engine's modules (state, start, turn loop, turn actions,
// end) share: the battler and species shorthands, the screen helpers of the
// start and the link end, the controllers' wait and the turn's choices, the
// nickname placeholder, and the end-of-turn functions by outcome.
#pragma once

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "vnt/types.h"

struct Critter;
struct SpeciesInfo;

// --- The state (battle_main.cpp) ---

// The battlers in play, never more than the battler tables hold.
u8 BattlersInUse(void);
// The species' record, or none for a species past the table.
const SpeciesInfo *SpeciesRecord(u16 species);

// --- The start (battle_start.cpp) ---

#define WIN_RANGE(a, b) (((a) << 8) | (b))

// The VS-screen health flags of a party, two bits a slot.
u16 PartyVsScreenHealthFlags(Critter *party);
void ClearVideoMemory(void);

// --- The turn loop (battle_turn_loop.cpp) ---

// No controller command of the battler is still running.
bool ControllersIdle(u8 battler);
// Every battler's choice of the turn cleared for a new selection.
void ResetTurnChoices(void);

// --- The turn actions (battle_turn_actions.cpp) ---

// A nickname placeholder of the battler's creature in the party slot.
void BufferNick(u8 *buff, u8 battler, u8 partySlot);

// --- The end (battle_end.cpp) ---

// The main function that follows a turn, by the battle's outcome (0: the
// battle goes on).
#define END_TURN_FUNCS_COUNT 9
extern const BattleMainFunc sEndTurnFuncsTable[END_TURN_FUNCS_COUNT];
void HandleEndTurn_FinishBattle(void);
