// The table of specials: game functions scripts call by number, and the
// healing-centre attendant scripts that lead into online play.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define SPECIALS_COUNT 467

typedef u16 (*SpecialFunc)(void);
extern const SpecialFunc *const gSpecials;   // SPECIALS_COUNT entries
extern const SpecialFunc *const gSpecialsEnd;

// The entry of the numbers no function fills: does nothing, gives 0.
u16 NullFieldSpecial(void);

// The attendant scripts: a goto (opcode and address) and an end.
#define ATTENDANT_SCRIPT_SIZE 6
PC_ASSET_EXTERN(u8, Common_EventScript_WirelessClubAttendant, ATTENDANT_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, Common_EventScript_UnionRoomAttendant, ATTENDANT_SCRIPT_SIZE);
PC_ASSET_EXTERN(u8, Common_EventScript_DirectCornerAttendant, ATTENDANT_SCRIPT_SIZE);
// Writes the attendant scripts' redirects into the game data (after the
// asset pack has been applied).
void InitAttendantScripts(void);
