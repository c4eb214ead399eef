// The steps the online event scripts share when they are assembled: game
// text after a script's end, a message shown and waited for, and a jump on
// the script's result.
#pragma once
#include "script/script_asm.h"
#include "vnt/types.h"

// ASCII wording as game text: '\n' a new line, '\f' a new box, '@' the
// first string buffer; ended by EOS.
void OnlineScriptText(ScriptAsm *a, const char *ascii);

// The message at label, waited for and then for a button.
void OnlineScriptSay(ScriptAsm *a, const char *label);

// The message at label, then a jump to target.
void OnlineScriptSayThenGo(ScriptAsm *a, const char *label, const char *target);

// The message at label over the obtained fanfare, waited for and then for
// a button.
void OnlineScriptReceived(ScriptAsm *a, const char *label);

// label placed here with its wording after it.
void OnlineScriptTextAt(ScriptAsm *a, const char *label, const char *ascii);

// Goes to label when VAR_RESULT equals value.
void OnlineScriptIfResult(ScriptAsm *a, u16 value, const char *label);
