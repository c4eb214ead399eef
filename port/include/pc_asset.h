// Game data restored from the asset pack. The library ships these objects
// zero-filled in a section of their own; the build's layer-table writer lists
// that section's objects, and the asset pack fills them before the game runs.
//
//   PC_ASSET_DATA(u16, gTitleScreen_Pal, 0x100);     // 256 colours
//
// declares a zero-filled array of that element type and count. Use the size
// the game data has; where none is known, choose a capacity and say so in a
// comment at the declaration.
#pragma once

// The section name is a plain identifier, so the linker marks its bounds
// with __start_orvane_assets and __stop_orvane_assets: the asset pack writes
// nowhere else.
#define PC_ASSET_SECTION "orvane_assets"

#define PC_ASSET_ATTR __attribute__((section(PC_ASSET_SECTION), used, aligned(8)))

#define PC_ASSET_DATA(type, name, count) PC_ASSET_ATTR type name[count]

// Declaration in a header of an asset object defined elsewhere.
#define PC_ASSET_EXTERN(type, name, count) extern type name[count]
