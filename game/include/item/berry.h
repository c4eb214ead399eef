// Berries: types, names and the event berry.
#pragma once
#include "vnt/types.h"

// The berry type (1-43) of a berry item (133-175); any other item gives 1.
u8 ItemIdToBerryType(u16 item);
// Copies the berry's name and its end code into string. Not built yet: the
// name is empty.
void GetBerryNameByBerryType(u8 berry, u8 *string);

// Specials not built yet: each records its call and answers 0.
u16 IsEnigmaBerryValid(void);

// Clears the saved event berry.
void ClearEnigmaBerries(void);
