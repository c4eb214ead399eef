// Mail records and the mail items.
#pragma once
#include "vnt/types.h"

#define ITEM_ORANGE_MAIL 121
#define ITEM_RETRO_MAIL 132

// TRUE for the twelve mail items.
bool8 ItemIsMail(u16 itemId);
