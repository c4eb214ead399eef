// The boxed storage system. Placeholder until its screens land: the current
// box and access to the stored records, which creation uses; the storage
// screen closes on its first frame (ending the run in the launcher's PC
// boxes mode, else handing back to the callback saved before it). Also the
// party compaction that deposits and withdrawals share.
#include "party/critter_storage.h"

#include "system/launcher_modes.h"
#include "system/main.h"
#include "system/save.h"

static u8 sStorageAction;

static void CB2_CritterStorageClosed(void)
{
    if (PcLauncherExitBoxes())
        return;
    SetMainCallback2(gMain.savedCallback);
}

void EnterCritterStorage(u8 action)
{
    sStorageAction = action;
    SetMainCallback2(CB2_CritterStorageClosed);
}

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

u8 *GetBoxNamePtr(u8 boxId)
{
    if (boxId >= TOTAL_BOXES_COUNT)
        return nullptr;
    return gCritterStoragePtr->boxNames[boxId];
}

u16 CompactPartySlots(void)
{
    u16 firstEmpty = 0xFFFF;
    u8 write = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr);
        if (species != SPECIES_NONE)
        {
            if (write != i)
                gPlayerParty[write] = gPlayerParty[i];
            write++;
        }
        else if (firstEmpty == 0xFFFF)
        {
            firstEmpty = i;
        }
    }
    for (; write < PARTY_SIZE; write++)
        ZeroCritterData(&gPlayerParty[write]);
    return firstEmpty;
}
