// The trainers met over the wireless link, newest first, kept in the save so
// the union room can greet known players differently.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

#define MET_TRAINER_RECORDS 20
#define MET_TRAINER_NAME_SIZE (PLAYER_NAME_LENGTH + 1)

// Records the linked players (all but this one and players of language 1)
// at the front of the list; only over a wireless link.
void SaveLinkTrainerNames(void);
// Whether a trainer of that id (low 16 bits) and name is in the list.
bool8 PlayerHasMetTrainerBefore(u16 trainerId, const u8 *name);

// One entry: the id, up to 7 name bytes until 0xFF, a 0xFF after them.
void CopyTrainerRecord(TrainerNameRecord *record, u32 trainerId, const u8 *name);
void ZeroName(u8 *name);
bool8 NameIsEmpty(const u8 *name);
