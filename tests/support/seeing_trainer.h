// A trainer on the avatar world's map A who sees the player: map A's first
// object template (local id 1) given a single-battle script, standing two
// tiles east of a cell and facing west toward it.
#pragma once
#include <cstring>

#include "battle/battle_setup.h"
#include "field/event_objects.h"
#include "overworld/trainer_see.h"
#include "pc_asset.h"
#include "system/save_blocks.h"

namespace orvane_test {
namespace {   // each test file has a script object of its own

constexpr u8 kSeeingTrainerLocalId = 1;
constexpr u16 kSeeingTrainerId = 33;

// The trainer's script: the battle command, single battle, the trainer id,
// the local id and no texts.
PC_SCRIPT_STORAGE(sSeeingTrainerScript, 20);

// Places the trainer so that it sees a player standing on (x, y) (grid
// coordinates, elevation 3); the trainer is not yet beaten.
ObjectEvent *PlaceSeeingTrainer(s16 x, s16 y)
{
    std::memset(sSeeingTrainerScript, 0, 20);
    sSeeingTrainerScript[0] = 0x5C;
    sSeeingTrainerScript[2] = (u8)kSeeingTrainerId;
    sSeeingTrainerScript[3] = (u8)(kSeeingTrainerId >> 8);
    sSeeingTrainerScript[4] = kSeeingTrainerLocalId;
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
        if (t.localId == kSeeingTrainerLocalId)
            t.script = PcAddrOf(sSeeingTrainerScript);
    ClearTrainerFlag(kSeeingTrainerId);
    RemoveObjectEventByLocalIdAndMap(kSeeingTrainerLocalId, gSaveBlock1Ptr->location.mapNum,
                                     gSaveBlock1Ptr->location.mapGroup);
    u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, kSeeingTrainerLocalId, (s16)(x + 2), y, 3);
    if (slot >= OBJECT_EVENTS_COUNT)
        return nullptr;
    ObjectEvent *o = &gObjectEvents[slot];
    o->trainerType = TRAINER_TYPE_NORMAL;
    o->trainerRange_berryTreeId = 3;
    o->facingDirection = DIR_WEST;
    o->currentElevation = 3;
    return o;
}

}   // namespace
}   // namespace orvane_test
