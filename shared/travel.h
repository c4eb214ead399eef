// Travel between the two editions, as the save code sees it.
#pragma once

// Called first by every party save: a visitor from the other edition keeps
// its party in the travel record.
void PcTravelOnSave(void);

#include "pc_addr.h"
#include "vnt/types.h"

// The graphics record to show for an object graphics id: a visiting
// player's record where one stands in, otherwise info itself. No run is a
// visitor yet, so it is always info.
struct ObjectEventGraphicsInfo;
const ObjectEventGraphicsInfo *PcTravelGraphicsInfo(int graphicsId, const ObjectEventGraphicsInfo *info);
// The game's own animation table a visitor's table was built from; any
// other table unchanged (always, until visitors exist).
PcAddr PcTravelBaseAnims(PcAddr anims);
// The trainer picture a card shows for a picture id, and the game version a
// card carries: while hosting a traveller these become the traveller's; no
// run hosts one yet, so both answer their argument.
u16 PcTravelCardPic(u16 picId);
u8 PcTravelGameVersion(u8 version);

// --- Travel legs ---
// Placeholder until travel lands: no run is a travel leg unless a test sets
// one.

enum PcTravelLegKind
{
    PC_TRAVEL_NO_LEG,
    PC_TRAVEL_LEG_CONTINUE,      // the traveller's saved game goes on
    PC_TRAVEL_LEG_NEW_VISITOR,   // a visitor with no valid save starts anew
};

struct PcTravelLeg
{
    PcTravelLegKind kind = PC_TRAVEL_NO_LEG;
    u8 name[8] = {0xFF};
    u8 gender = 0;
    u8 rivalName[8] = {0xFF};
    u8 trainerId[4] = {};
};

// The leg this run takes; PC_TRAVEL_NO_LEG clears it.
void PcTravelSetLegForTest(const PcTravelLeg &leg);

// At boot: without a leg answers FALSE and changes nothing; with one resets
// the screen state and installs the continued or the new game, then answers
// TRUE.
bool8 PcTravelBoot(void);
// After a new game's data is set: a new visitor takes the traveller's id and
// arrives at the visitors' place (TRUE); otherwise FALSE, nothing changed.
bool8 PcTravelNewGame(void);
