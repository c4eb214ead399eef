// Link-boot services without a counterpart on this host.
#include "link/link_boot.h"

#include "system/edition.h"

// Gives the link-boot interface fixed answers and does no transfer: LinkBoot returns 1,
// LinkBootMain and LinkBootCheckComplete return 0, and the other functions do nothing.
const char *const RomHeaderGameCode = gEdition.romGameCode;
// The extern is needed because a const at namespace scope is otherwise private to its file in C++.
extern const u8 RomHeaderSoftwareVersion = 0;

s32 LinkBoot(MultiBootParam *param, s32 mode)
{
    (void)param;
    (void)mode;
    return 1;
}

void LinkBootInit(MultiBootParam *param)
{
    (void)param;
}

s32 LinkBootMain(MultiBootParam *param)
{
    (void)param;
    return 0;
}

void LinkBootStartMaster(MultiBootParam *param, const u8 *srcp, s32 length, u8 palette, s8 clientBit)
{
    (void)param;
    (void)srcp;
    (void)length;
    (void)palette;
    (void)clientBit;
}

s32 LinkBootCheckComplete(MultiBootParam *param)
{
    (void)param;
    return 0;
}

void TesserLinkBoot_Init(void)
{
}

void TesserLinkBoot_Main(void)
{
}

void TesserLinkBoot_ExecuteProgram(void)
{
}

void TesserLinkBoot_HandleSerialInterrupt(void)
{
}

void TesserLinkBoot_Quit(void)
{
}
