// The met-trainer list: the linked players are recorded, newest first, when a
// union-room activity starts; a trainer met again moves to the front.
//
// Names come from the save file and from link partners, so none is assumed
// to end inside its 8 bytes: comparisons and copies stay within the field.
#include "link/met_trainers.h"

#include <cstring>

#include "constants/characters.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/heap.h"

static_assert(sizeof(TrainerNameRecord) * MET_TRAINER_RECORDS == 240);

// Two names are equal when they match up to and including an end mark, or
// over all `n` bytes.
static bool NamesEqual(const u8 *a, const u8 *b, u32 n)
{
    for (u32 i = 0; i < n; i++)
    {
        if (a[i] != b[i])
            return false;
        if (a[i] == EOS)
            return true;
    }
    return true;
}

void CopyTrainerRecord(TrainerNameRecord *record, u32 trainerId, const u8 *name)
{
    record->trainerId = trainerId;
    u32 i;
    for (i = 0; i < PLAYER_NAME_LENGTH && name[i] != EOS; i++)
        record->trainerName[i] = name[i];
    record->trainerName[i] = EOS;
}

void ZeroName(u8 *name)
{
    memset(name, 0, MET_TRAINER_NAME_SIZE);
}

bool8 NameIsEmpty(const u8 *name)
{
    for (u32 i = 0; i < MET_TRAINER_NAME_SIZE; i++)
    {
        if (name[i] != 0)
            return FALSE;
    }
    return TRUE;
}

// The last saved entry for this player, or -1.
static s32 FindSavedEntry(const LinkPlayer &player)
{
    s32 found = -1;
    const TrainerNameRecord *records = gSaveBlock1Ptr->trainerNameRecords;
    for (s32 j = 0; j < MET_TRAINER_RECORDS; j++)
    {
        if ((u16)player.trainerId == records[j].trainerId &&
            NamesEqual(player.name, records[j].trainerName, MET_TRAINER_NAME_SIZE))
            found = j;
    }
    return found;
}

void SaveLinkTrainerNames(void)
{
    if (!gWirelessCommType)
        return;

    TrainerNameRecord *records = (TrainerNameRecord *)AllocZeroed(sizeof(TrainerNameRecord) * MET_TRAINER_RECORDS);
    if (records == nullptr)
        return;
    TrainerNameRecord *saved = gSaveBlock1Ptr->trainerNameRecords;

    s32 count = GetLinkPlayerCount();
    if (count > MAX_LINK_PLAYERS)
        count = MAX_LINK_PLAYERS;
    s32 oldEntry[MAX_LINK_PLAYERS];
    for (s32 i = 0; i < count; i++)
        oldEntry[i] = FindSavedEntry(gLinkPlayers[i]);

    s32 filled = 0;
    s32 self = GetMultiplayerId();
    for (s32 i = 0; i < count; i++)
    {
        if (i == self || gLinkPlayers[i].language == 1)
            continue;
        CopyTrainerRecord(&records[filled++], (u16)gLinkPlayers[i].trainerId, gLinkPlayers[i].name);
        if (oldEntry[i] >= 0)
            ZeroName(saved[oldEntry[i]].trainerName);
    }

    for (s32 j = 0; j < MET_TRAINER_RECORDS && filled < MET_TRAINER_RECORDS; j++)
    {
        if (!NameIsEmpty(saved[j].trainerName))
            records[filled++] = saved[j];
    }

    memcpy(saved, records, sizeof(TrainerNameRecord) * MET_TRAINER_RECORDS);
    Free(records);
}

bool8 PlayerHasMetTrainerBefore(u16 trainerId, const u8 *name)
{
    const TrainerNameRecord *records = gSaveBlock1Ptr->trainerNameRecords;
    for (s32 i = 0; i < MET_TRAINER_RECORDS; i++)
    {
        if (NamesEqual(records[i].trainerName, name, PLAYER_NAME_LENGTH) && records[i].trainerId == trainerId)
            return TRUE;
        if (NameIsEmpty(records[i].trainerName))
            return FALSE;
    }
    return FALSE;
}
