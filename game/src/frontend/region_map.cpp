// The region map screen: its working record and permissions, and the names
// of map sections that the rest of the game prints. The screen's set-up and
// main task are not built yet: opening it returns through its exit callback.
// It also holds the blend and window register helpers the screen uses.
#include "frontend/region_map.h"

#include "constants/characters.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

// --- Game data ---

typedef bool8 RegionMapPermissionRow[MAPPERM_COUNT];
typedef u8 QuenbyMapsecRow[30];

PC_ASSET_DATA(RegionMapPermissionRow, sRegionMapPermissions, REGIONMAP_TYPE_COUNT);
PC_ASSET_DATA(QuenbyMapsecRow, sQuenbyMapsecs, 3);
PC_ASSET_DATA(PcAddr, sMapNames, MAPSEC_COUNT);
PC_ASSET_ADDRS(sMapNames, 0, sizeof(PcAddr));
PC_ASSET_RECORD(PcAddr, sMapsecName_JADEFORD_DEPT_);
PC_ASSET_ADDRS(sMapsecName_JADEFORD_DEPT_, 0, sizeof(PcAddr));

RegionMap *sRegionMap;

// --- Screen ---

static u8 sRegionMapType;

void InitRegionMapWithExitCB(u8 type, MainCallback exitCallback)
{
    sRegionMapType = type;
    SetMainCallback2(exitCallback);
}

u8 GetRegionMapTypeForTest(void)
{
    return sRegionMapType;
}

static void VBlankCB_RegionMap(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void NullVBlankHBlankCallbacks(void)
{
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
}

void SetRegionMapVBlankCB(void)
{
    SetVBlankCallback(VBlankCB_RegionMap);
}

// --- Accessors ---

bool8 GetRegionMapPermission(u8 perm)
{
    if (sRegionMap == nullptr || perm >= MAPPERM_COUNT)
        return FALSE;
    return sRegionMap->permissions[perm];
}

u8 GetSelectedRegionMap(void)
{
    return sRegionMap != nullptr ? sRegionMap->selectedRegion : (u8)REGIONMAP_VARDA;
}

u8 GetRegionMapPlayerIsOn(void)
{
    return sRegionMap != nullptr ? sRegionMap->playersRegion : (u8)REGIONMAP_VARDA;
}

void SetSelectedRegionMap(u8 region)
{
    if (sRegionMap != nullptr && region < REGIONMAP_COUNT)
        sRegionMap->selectedRegion = region;
}

void SetRegionMapPlayerIsOn(u8 region)
{
    if (sRegionMap != nullptr && region < REGIONMAP_COUNT)
        sRegionMap->playersRegion = region;
}

MainCallback GetRegionMapSavedCallback(void)
{
    return sRegionMap != nullptr ? sRegionMap->savedCallback : nullptr;
}

// --- Section names ---

bool8 IsJadefordDeptStoreMapsec(u16 mapsec)
{
    if (sRegionMap != nullptr || mapsec != MAPSEC_JADEFORD_CITY)
        return FALSE;
    return gSaveBlock1Ptr->location.mapGroup == 10 && gSaveBlock1Ptr->location.mapNum >= 0 &&
           gSaveBlock1Ptr->location.mapNum <= 6;
}

// Copies at most a name's length of a text named by its address, stopping
// at the end of the place that holds it; an address that names nothing
// gives an empty name.
static u8 *CopyNameText(u8 *dest, PcAddr text)
{
    const u8 *src = (const u8 *)PcPtrAt(text);
    u32 room = src != nullptr ? PcPlaceRoom(text) : 0;
    u32 n = 0;
    while (n < room && n < MAPSEC_NAME_LENGTH && src[n] != EOS)
    {
        dest[n] = src[n];
        n++;
    }
    dest[n] = EOS;
    return dest + n;
}

u8 *GetMapName(u8 *dest, u16 mapsec, u16 fill)
{
    // Every caller's buffer holds a name's length and the end.
    if (fill > MAPSEC_NAME_LENGTH)
        fill = MAPSEC_NAME_LENGTH;
    if (mapsec >= MAPSEC_FIRST && mapsec <= MAPSEC_LAST)
    {
        PcAddr text = IsJadefordDeptStoreMapsec(mapsec) ? sMapsecName_JADEFORD_DEPT_ : sMapNames[mapsec - MAPSEC_FIRST];
        u8 *end = CopyNameText(dest, text);
        if (fill != 0)
        {
            while (end - dest < fill)
                *end++ = CHAR_SPACE;
            *end = EOS;
        }
        return end;
    }
    if (fill == 0)
        fill = MAPSEC_NAME_LENGTH;
    for (u16 i = 0; i < fill; i++)
        *dest++ = CHAR_SPACE;
    *dest = EOS;
    return dest;
}

u8 *GetMapNameGeneric(u8 *dest, u16 mapSec)
{
    return GetMapName(dest, mapSec, 0);
}

u8 *GetMapNameGeneric_(u8 *dest, u16 mapSec)
{
    return GetMapName(dest, mapSec, 0);
}

// --- Graphics registers ---

#define DISPCNT_WIN0_BIT 0x2000
#define DISPCNT_WIN1_BIT 0x4000

struct RegionMapGpuRegs
{
    u16 bldcnt;
    u16 bldy;
    u16 bldalpha;
    u16 winin;
    u16 winout;
    u16 win0h;
    u16 win1h;
    u16 win0v;
    u16 win1v;
};

#define GPU_REGS_SLOTS 3
static RegionMapGpuRegs *sRegionMapGpuRegs[GPU_REGS_SLOTS];

// The nine registers in the record's order.
static const u8 kSavedRegs[] = {REG_OFFSET_BLDCNT, REG_OFFSET_BLDY, REG_OFFSET_BLDALPHA,
                                REG_OFFSET_WININ, REG_OFFSET_WINOUT, REG_OFFSET_WIN0H,
                                REG_OFFSET_WIN1H, REG_OFFSET_WIN0V, REG_OFFSET_WIN1V};

bool8 SaveRegionMapGpuRegs(u8 slot)
{
    if (slot >= GPU_REGS_SLOTS || sRegionMapGpuRegs[slot] != nullptr)
        return FALSE;
    RegionMapGpuRegs *regs = (RegionMapGpuRegs *)Alloc(sizeof(RegionMapGpuRegs));
    if (regs == nullptr)
        return FALSE;
    u16 *words = &regs->bldcnt;
    for (u32 i = 0; i < sizeof(kSavedRegs); i++)
        words[i] = GetGpuReg(kSavedRegs[i]);
    sRegionMapGpuRegs[slot] = regs;
    return TRUE;
}

bool8 SetRegionMapGpuRegs(u8 slot)
{
    if (slot >= GPU_REGS_SLOTS || sRegionMapGpuRegs[slot] == nullptr)
        return FALSE;
    const u16 *words = &sRegionMapGpuRegs[slot]->bldcnt;
    for (u32 i = 0; i < sizeof(kSavedRegs); i++)
        SetGpuReg(kSavedRegs[i], words[i]);
    Free(sRegionMapGpuRegs[slot]);
    sRegionMapGpuRegs[slot] = nullptr;
    return TRUE;
}

void FreeRegionMapGpuRegs(void)
{
    for (RegionMapGpuRegs *&regs : sRegionMapGpuRegs)
    {
        if (regs != nullptr)
            Free(regs);
        regs = nullptr;
    }
}

void ResetGpuRegs(void)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN1H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    SetGpuReg(REG_OFFSET_WIN1V, 0);
    SetGpuReg(REG_OFFSET_WININ, 0);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_BIT | DISPCNT_WIN1_BIT);
}

void FreeAndResetGpuRegs(void)
{
    FreeRegionMapGpuRegs();
    ResetGpuRegs();
}

void SetBldCnt(u8 target2, u16 target1, u16 effect)
{
    SetGpuReg(REG_OFFSET_BLDCNT, (u16)((target2 << 8) | target1 | effect));
}

void SetBldY(u16 y)
{
    SetGpuReg(REG_OFFSET_BLDY, y);
}

void SetBldAlpha(u16 a, u16 b)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((a << 8) | b));
}

void SetWinIn(u16 a, u16 b)
{
    SetGpuReg(REG_OFFSET_WININ, (u16)((b << 8) | a));
}

void SetWinOut(u16 value)
{
    SetGpuReg(REG_OFFSET_WINOUT, value);
}

void SetDispCnt(u8 window, bool8 clear)
{
    u16 bit = window == 0 ? DISPCNT_WIN0_BIT : DISPCNT_WIN1_BIT;
    if (clear)
        ClearGpuRegBits(REG_OFFSET_DISPCNT, bit);
    else
        SetGpuRegBits(REG_OFFSET_DISPCNT, bit);
}

void SetGpuWindowDims(u8 window, const GpuWindowParams *rect)
{
    u8 vreg = window == 0 ? REG_OFFSET_WIN0V : REG_OFFSET_WIN1V;
    u8 hreg = window == 0 ? REG_OFFSET_WIN0H : REG_OFFSET_WIN1H;
    SetGpuReg(vreg, (u16)((rect->top << 8) | rect->bottom));
    SetGpuReg(hreg, (u16)((rect->left << 8) | rect->right));
}

void RegionMap_DarkenPalette(u16 *colors, u16 count, u16 tint)
{
    for (u16 i = 0; i < count; i++)
    {
        u16 c = colors[i];
        u16 out = 0;
        for (u32 shift = 0; shift < 15; shift += 5)
        {
            u32 comp = (c >> shift) & 0x1F;
            comp = ((comp * 256) / 100 * tint) >> 8;
            out |= (u16)((comp > 31 ? 31 : comp) << shift);
        }
        colors[i] = out;
    }
}
