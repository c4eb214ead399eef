// The party menu's script specials: the plain and relearner picks, the field
// fade-in after them, the daycare choice and the move deleter.
#pragma once
#include "vnt/types.h"

struct Critter;

// Specials (run by number from event scripts).
// Picks any creature: the slot (eggs included) comes back in gSpecialVar_0x8004,
// PARTY_SLOT_CANCEL when cancelled.
u16 ChoosePartyCritter(void);
// The same pick for the move relearner; gSpecialVar_0x8005 also gets the
// number of moves the picked creature can relearn.
u16 ChooseCritterForMoveRelearner(void);
// Opens the summary screen to choose a move of the creature at
// gSpecialVar_0x8004 to forget; the slot comes back in gSpecialVar_0x8005.
u16 SelectMoveDeleterMove(void);
// Deletes the move in slot gSpecialVar_0x8005 of the creature at
// gSpecialVar_0x8004; the moves after it close up.
u16 MoveDeleterForgetMove(void);
// gStringVar1 = the creature's nickname, gStringVar2 = its move's name.
u16 BufferMoveDeleterNicknameAndMove(void);
// gSpecialVar_Result = the number of moves of the creature (also returned).
u16 GetNumMovesSelectedCritterHas(void);
// gSpecialVar_Result = TRUE when the creature is an egg (also returned).
u16 IsSelectedCritterEgg(void);

// Opens the party menu to choose a creature for the daycare; the daycare
// reads the choice with GetCursorSelectionCritterId and the field fades in
// after it.
void ChooseCritterForDaycare(void);

// Waits for the fade to black, then opens the pick of the menu type in
// data word 0.
void Task_ChoosePartyCritter(u8 taskId);
void ChoosePartyCritterByMenuType(u8 menuType);
// Field callback run once the field is rebuilt: fades it in and resumes the
// script when the fade is done; TRUE.
bool8 CB2_FadeFromPartyMenu(void);
void Task_PartyMenuWaitForFade(u8 taskId);
// Exchanges the moves, PP and PP bonuses of two move slots (0-3).
void ShiftMoveSlot(Critter *critter, u8 slotTo, u8 slotFrom);
