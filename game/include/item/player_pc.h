// The player PC and the bedroom PC.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 GetCritterdexCount(void);
u16 GetProfEldersRatingMessage(void);
u16 BedroomPC(void);
u16 PlayerPC(void);
u16 HallOfFamePCBeginFade(void);
// Main callback after the Hall of Fame viewer. Not built yet: returns to
// the field.
void ReturnFromHallOfFamePC(void);

// --- The mailbox ---
// The mailbox list's cursor row and the entries scrolled above it.
struct PlayerPcMenuManager
{
    u8 cursorPos;
    u8 itemsAbove;
};
extern PlayerPcMenuManager gPlayerPcMenuManager;
// The mailbox list's return after a mail was given. Not built yet: records
// its call and returns to the field.
void Mailbox_ReturnToMailListAfterDeposit(void);

// The item PC of a new game: emptied, then one of the starting item.
void NewGameInitPCItems(void);
