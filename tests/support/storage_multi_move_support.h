// Fixture of the storage group and item move tests: carried groups built
// straight into the group record, flat creature icons and item icons,
// authored item icon animations and descriptions, and a BG 0 tilemap.
#pragma once
#include <cstring>

#include "critter/critter.h"
#include "party/critter_storage.h"
#include "party/storage_multi_move.h"

namespace storage_multi_move_world {

// The anchor of the selection (column + 6 x row).
inline void SetGroupAnchor(u8 origin)
{
    sMultiMove->fromColumn = (u8)(origin % IN_BOX_COLUMNS);
    sMultiMove->fromRow = (u8)(origin / IN_BOX_COLUMNS);
}

// An empty rectangle carried at (minColumn, minRow).
inline void SetCarriedGroup(u8 minColumn, u8 minRow, u8 columns, u8 rows)
{
    sMultiMove->minColumn = minColumn;
    sMultiMove->minRow = minRow;
    sMultiMove->columnsTotal = columns;
    sMultiMove->rowsTotal = rows;
    sMultiMove->bgMoveSteps = 0;
    memset(sMultiMove->boxCritters, 0, sizeof(sMultiMove->boxCritters));
}

// A creature of the species in the carried rectangle's cell.
inline void CarryCreature(u8 column, u8 row, u16 species)
{
    BoxCritter *dest = &sMultiMove->boxCritters[row * sMultiMove->columnsTotal + column];
    CreateBoxCritter(dest, species, 5, 0, TRUE, 0x1000u + row * 6 + column, OT_ID_PLAYER_ID, 0);
}

}   // namespace storage_multi_move_world
