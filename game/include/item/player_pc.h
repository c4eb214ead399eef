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
// The player PC's state between visits: the mailbox list's selected row
// (itemsAbove) and scroll offset (cursorPos), its rows shown, the mails in
// the PC, whether this is a PC other than the bedroom's, and the list's
// scroll arrows.
struct PlayerPcMenuManager
{
    u16 itemsAbove;
    u16 cursorPos;
    u8 pageItems;
    u8 count;
    bool8 notInRoom;
    u8 scrollIndicatorId;
};
extern PlayerPcMenuManager gPlayerPcMenuManager;
// The mailbox list's return after a mail was given. Not built yet: records
// its call and returns to the field.
void Mailbox_ReturnToMailListAfterDeposit(void);

// The item PC of a new game: emptied, then one of the starting item.
void NewGameInitPCItems(void);
