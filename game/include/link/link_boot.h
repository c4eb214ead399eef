// Handheld link-boot services and cartridge header values. There is no cable
// boot on this host: the services answer as if no partner were ever found.
#pragma once
#include "vnt/types.h"

// The transfer's parameter record: who answered the probe, and the image.
struct MultiBootParam
{
    u8 probe_count;      // 0 while no probe is under way
    u8 response_bit;     // bit n set: client n answered
    u8 client_bit;       // bit n set: client n is connected
    u8 server_type;      // 0 the cable's low speed
    const u8 *masterp;   // the image being sent
};

// The client bit of the first client.
#define LINKBOOT_FIRST_CLIENT 0x02

// The cartridge header's game code (4 characters) and software version.
extern const char *const RomHeaderGameCode;
extern const u8 RomHeaderSoftwareVersion;

s32 LinkBoot(MultiBootParam *param, s32 mode);
void LinkBootInit(MultiBootParam *param);
s32 LinkBootMain(MultiBootParam *param);
void LinkBootStartMaster(MultiBootParam *param, const u8 *srcp, s32 length, u8 palette, s8 clientBit);
s32 LinkBootCheckComplete(MultiBootParam *param);

void TesserLinkBoot_Init(void);
void TesserLinkBoot_Main(void);
void TesserLinkBoot_ExecuteProgram(void);
void TesserLinkBoot_HandleSerialInterrupt(void);
void TesserLinkBoot_Quit(void);
