// The mail view: one mail record shown as a letter.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// --- Placeholder ---
// Shows the mail, then installs the return callback; a party menu caller
// passes TRUE as the flag. Not built yet: records its call and returns at
// once.
void ReadMail(Mail *mail, void (*returnCallback)(void), bool8 hasCritterIcon);
