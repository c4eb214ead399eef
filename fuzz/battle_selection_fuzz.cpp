// Fuzz target for the controllers' replies during action selection: the
// input is the stream of reply bytes (four per reply) that the battlers'
// controllers, a link peer's among them, hand back to the engine. Every
// battler's selection state stays one of the seven; a confirmed move names
// one of the battler's four slots that holds a move and a battler 0-3; a
// confirmed switch names a party slot; the turn order that follows holds
// every battler once.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "fuzz_common.h"
#include "system/heap.h"
#include "system/save_blocks.h"

#define FUZZ_SELECTION_FRAMES 64

static void SetUpBattlers(u8 count)
{
    gBattlersCount = count;
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        BattleCritter &critter = gBattleCritters[b];
        critter = BattleCritter{};
        for (s8 &stage : critter.statStages)
            stage = STAT_STAGE_NEUTRAL;
        critter.moves[0] = 1;
        critter.moves[1] = 2;
        critter.pp[0] = 5;
        critter.pp[1] = 5;
        critter.hp = 10;
        critter.speed = (u16)(10 + b);
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = 0;
        gChosenActionByBattler[b] = B_ACTION_NONE;
        gBattleStruct->critterToSwitchIntoId[b] = PARTY_SIZE;
    }
    memset(gDisableStructs, 0, sizeof(gDisableStructs));
    memset(gProtectStructs, 0, sizeof(gProtectStructs));
    memset(gStatuses3, 0, sizeof(gStatuses3));
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
    memset(gBattleStruct->moveTarget, 0, sizeof(gBattleStruct->moveTarget));
    memset(gBattleStruct->chosenMovePositions, 0, sizeof(gBattleStruct->chosenMovePositions));
    gBattleStruct->absentBattlerFlags = 0;
    gAbsentBattlerFlags = 0;
    gBattleControllerExecFlags = 0;
    gHitMarker = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool sReady;
    if (!sReady)
    {
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        sReady = true;
    }
    if (size == 0)
        return 0;
    gBattleTypeFlags = (data[0] & 1) ? BATTLE_TYPE_DOUBLE : 0;
    SetUpBattlers((data[0] & 1) ? 4 : 2);
    size_t at = 1;
    gBattleMainFunc = HandleTurnActionSelectionState;
    for (u32 frame = 0; frame < FUZZ_SELECTION_FRAMES && gBattleMainFunc == HandleTurnActionSelectionState; frame++)
    {
        gBattleMainFunc();
        // The controllers reply to what they were sent.
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            if (!(gBattleControllerExecFlags & (1u << b)))
                continue;
            for (u8 i = 1; i < 4; i++)
                gBattleBufferB[b][i] = at < size ? data[at++] : 0;
            gBattleControllerExecFlags &= ~(1u << b);
        }
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            u8 state = gBattleCommunication[b];
            FuzzRequire(state <= 6, "a selection state past the seven");
            if (state < 3 || gChosenActionByBattler[b] == B_ACTION_NOTHING_FAINTED)
                continue;
            if (gChosenActionByBattler[b] == B_ACTION_USE_MOVE)
            {
                u8 slot = gBattleStruct->chosenMovePositions[b];
                FuzzRequire(slot < MAX_CRITTER_MOVES, "a chosen move slot past the four");
                FuzzRequire(gBattleCritters[b].moves[slot] != 0 || gProtectStructs[b].noValidMoves,
                            "an empty move slot was chosen");
                FuzzRequire(gBattleStruct->moveTarget[b] < MAX_BATTLERS_COUNT, "a move target past the battlers");
            }
            if (gChosenActionByBattler[b] == B_ACTION_SWITCH)
                FuzzRequire(gBattleStruct->critterToSwitchIntoId[b] < PARTY_SIZE, "a switch past the party");
        }
    }
    if (gBattleMainFunc == SetActionsAndBattlersTurnOrder)
    {
        gBattleMainFunc();
        u8 seen = 0;
        for (u8 i = 0; i < gBattlersCount; i++)
            seen |= (u8)(1u << (gBattlerByTurnOrder[i] & 7));
        FuzzRequire(seen == (1u << gBattlersCount) - 1, "the turn order misses a battler");
    }
    return 0;
}
