// The sound driver's records and calls that the main loop uses.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

#define ID_NUMBER 0x68736D53

// Placeholder until the driver lands: its record starts with these fields.
struct SoundInfo
{
    u32 ident;
    u8 pcmDmaCounter;
};

// The working cry song, a two-track song laid out in place (52 bytes).
struct CritterCrySong
{
    u8 trackCount;
    u8 blockCount;
    u8 priority;
    u8 reverb;
    PcAddr tone;
    PcAddr part[2];
    u8 gap;
    u8 part0;
    u8 tuneValue;
    u8 gotoCmd;
    u32 gotoTarget;
    u8 part1;
    u8 tuneValue2;
    u8 cont[2];
    u8 volCmd;
    u8 volumeValue;
    u8 unkCmd0D[2];
    u32 unkCmd0DParam;
    u8 xreleCmd[2];
    u8 releaseValue;
    u8 panCmd;
    u8 panValue;
    u8 tieCmd;
    u8 tieKeyValue;
    u8 tieVelocityValue;
    u8 xwaitCmd[2];
    u16 length;
    u8 end[2];
};
static_assert(sizeof(CritterCrySong) == 52);
static_assert(offsetof(CritterCrySong, gotoTarget) == 20);
static_assert(offsetof(CritterCrySong, unkCmd0DParam) == 32);
static_assert(offsetof(CritterCrySong, length) == 46);

extern SoundInfo gSoundInfo;
extern CritterCrySong gCritterCrySongs[2];

void sq4SoundInit(void);
void sq4SoundMain(void);
void sq4SoundVSync(void);
void sq4SoundVSyncOff(void);
