// The script engine's message context: whether the message shown belongs to
// a sign, and the text colour of the character being talked to; and the map
// scripts the map loads run.
#pragma once
#include "vnt/types.h"

// TRUE while the message shown belongs to a sign's script.
bool8 IsMsgSignpost(void);
// The speaker's text colour: 0 male, 1 female, anything else neutral (3
// when no character is selected).
u8 ContextNpcGetTextColor(void);

// Test hooks until the script engine lands: the sign flag (FALSE) and the
// speaker's colour (3) it answers.
void SetMsgSignpostForTest(bool8 isSignpost);
void SetContextNpcTextColorForTest(u8 color);

// Map scripts of the current map, run by the map loads. Not built yet: no
// map script runs.
void RunOnLoadMapScript(void);
void RunOnTransitionMapScript(void);
void RunOnResumeMapScript(void);
void RunOnDiveWarpMapScript(void);
// Runs a script to its end at once. Not built yet: nothing runs.
void RunScriptImmediately(const u8 *script);
// The script that resets the league's end state at a white-out (game data;
// capacity 64 bytes).
#define EVENT_SCRIPT_RESET_ELITE_FOUR_END_SIZE 64
extern u8 EventScript_ResetEliteFourEnd[EVENT_SCRIPT_RESET_ELITE_FOUR_END_SIZE];

// The global script context and the field-controls lock. Not built yet: no
// script runs; the lock is kept.
void ScriptContext_Init(void);
void ScriptContext_RunScript(void);
void LockPlayerFieldControls(void);
void UnlockPlayerFieldControls(void);
bool8 ArePlayerFieldControlsLocked(void);
void TryRunOnWarpIntoMapScript(void);
void RunOnReturnToFieldMapScript(void);
