// The boxed storage system. Placeholder until its screens land: the current
// box and access to the stored records, which creation uses.
#include "party/critter_storage.h"

#include "system/save.h"

u8 StorageGetCurrentBox(void)
{
    return gCritterStoragePtr->currentBox;
}

BoxCritter *GetBoxedCritterPtr(u8 boxId, u8 boxPosition)
{
    if (boxId >= TOTAL_BOXES_COUNT || boxPosition >= IN_BOX_COUNT)
        return nullptr;
    return &gCritterStoragePtr->boxes[boxId][boxPosition];
}

u32 GetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field)
{
    BoxCritter *record = GetBoxedCritterPtr(boxId, boxPosition);
    if (record == nullptr)
        return 0;
    return GetBoxCritterData3(record, field, nullptr);
}
