// Berries: types, names and the event berry.
#include "item/berry.h"
#include <cstring>
#include "system/save_blocks.h"

#include "overworld/overworld.h"

#define FIRST_BERRY_ITEM 133
#define LAST_BERRY_ITEM 175

u8 ItemIdToBerryType(u16 item)
{
    if (item < FIRST_BERRY_ITEM || item > LAST_BERRY_ITEM)
        return 1;
    return (u8)(item - FIRST_BERRY_ITEM + 1);
}

// The berry names are not built yet: every name is empty.
void GetBerryNameByBerryType(u8 berry, u8 *string)
{
    (void)berry;
    string[0] = 0xFF;
}

u16 IsEnigmaBerryValid(void)
{
    FieldPlaceholderCalled("IsEnigmaBerryValid");
    return 0;
}

void ClearEnigmaBerries(void)
{
    memset(&gSaveBlock1Ptr->enigmaBerry, 0, sizeof(gSaveBlock1Ptr->enigmaBerry));
}

// --- The berry records (least form until the berry data lands) ---

PC_ASSET_DATA(Berry2, gBerries, BERRY_TYPES_COUNT);

const Berry2 *GetBerryInfo(u8 berry)
{
    if (berry == 0 || berry > BERRY_TYPES_COUNT)
        berry = 1;
    return &gBerries[berry - 1];
}
