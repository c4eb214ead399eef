// Handheld link-boot services and cartridge header values. There is no cable
// boot on this host: the services answer as if no partner were ever found.
#pragma once
#include "vnt/types.h"

struct MultiBootParam;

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

void IntrSIO32(void);
