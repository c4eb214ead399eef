// The battle controllers' link exchange and command emitters as the other
// subsystems see them.
#pragma once
#include "vnt/types.h"

#define BUFFER_A 0
#define REQUEST_ALL_BATTLE 0

// Copies received link battle blocks into the battle buffers.
void TryReceiveLinkBattleData(void);

// The data requests queued so far, for the tests until the controllers land.
struct ControllerDataRequests
{
    u32 count;
    u8 battler;
    u8 bufferId;
    u8 request;
};
extern ControllerDataRequests gControllerDataRequests;

// Queues a data request for the controller of gActiveBattler.
void BtlController_EmitGetCritterData(u8 bufferId, u8 requestId, u8 unused);
