// The script engine's message context: whether the message shown belongs to
// a sign, and the text colour of the character being talked to.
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
