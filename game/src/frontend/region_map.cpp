// The region map screen: its working record and permissions, and the names
// of map sections that the rest of the game prints. The screen's set-up and
// main task are not built yet: opening it returns through its exit callback.
#include "frontend/region_map.h"

#include "constants/characters.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/save_blocks.h"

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
