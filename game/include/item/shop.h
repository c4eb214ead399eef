// The shops a script opens: the mart and the two decoration shops.
#pragma once
#include "pc_addr.h"
#include "script/quest_log_events.h"
#include "vnt/types.h"

// Each opens its shop over the item list at `items` (game data, ended by 0)
// and enables the waiting script when the player leaves. The shop screens
// are not built yet: the player leaves at once, and the script is enabled
// on the next frame's tasks.
void CreateCrittermartMenu(PcAddr items);
void CreateDecorationShop1Menu(PcAddr items);
void CreateDecorationShop2Menu(PcAddr items);

#define SHOP_EVENT_BOUGHT 1
#define SHOP_EVENT_SOLD 2

// The purchase and the sale record of the current visit: a regular shop
// clears them on opening (the decoration shops keep them).
extern QuestLogEvent_Shop sHistory[2];
// Adds quantity items of itemId bought (SHOP_EVENT_BOUGHT) or sold
// (SHOP_EVENT_SOLD, at half the price) to the record of that kind, taking
// the first empty record when there is none yet; quantities stop at 999 and
// money at 999,999. Other ids record nothing.
void RecordItemTransaction(u16 itemId, u16 quantity, u8 logEventId);
