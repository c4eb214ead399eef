// Game data restored from the asset pack. The library ships these objects
// zero-filled in a section of their own; the build's layer-table writer lists
// that section's objects, and the asset pack fills them before the game runs.
//
//   PC_ASSET_DATA(u16, gTitleScreen_Pal, 0x100);     // 256 colours
//   PC_ASSET_RECORD(SongHeaderTemplate, gTemplate);  // one record
//
// declares a zero-filled array of that element type and count (or one
// record). Use the size the game data has; where none is known, choose a
// capacity and say so in a comment at the declaration. Each object's bounds
// are recorded, so an address into it is read only up to its end.
//
//   PC_ASSET_ADDRS(gSongTable, offsetof(Song, header), sizeof(Song));
//
// says that the 32-bit word at that offset of every element is an address
// of game data: the pack translates it from the cartridge's address to the
// image's, and the build's tools read these declarations from the library.
#pragma once
#include <cstddef>

#include "vnt/types.h"

// The section name is a plain identifier, so the linker marks its bounds
// with __start_orvane_assets and __stop_orvane_assets: the asset pack writes
// nowhere else.
#define PC_ASSET_SECTION "orvane_assets"
// The bounds of every asset object, for the place check at run time.
#define PC_ASSET_PLACES_SECTION "orvane_asset_places"
// The address words of asset objects, for the build's tools.
#define PC_ASSET_ADDRS_SECTION "orvane_asset_addrs"
// The game's functions that game data may name.
#define PC_GAME_FUNCS_SECTION "orvane_game_funcs"
// The bounds of every script storage object (PC_SCRIPT_STORAGE).
#define PC_SCRIPT_PLACES_SECTION "orvane_script_places"

#define PC_ASSET_ATTR __attribute__((section(PC_ASSET_SECTION), used, aligned(8)))

#define PC_ASSET_CAT2(a, b) a##b
#define PC_ASSET_CAT(a, b) PC_ASSET_CAT2(a, b)

// One asset object's bounds.
struct PcAssetPlace
{
    const void *start;
    u32 size;
};

// Address words of an asset object: at `offset` in every `stride` bytes.
// The name is the object's symbol name; the record holds no pointer, so
// tools read it from the library file as it is.
enum
{
    PC_ASSET_ADDRS_NAME = 56,
};
struct PcAssetAddrs
{
    char name[PC_ASSET_ADDRS_NAME];
    u32 offset;
    u32 stride;
};
static_assert(sizeof(PcAssetAddrs) == 64);

#define PC_ASSET_PLACE_OF(name)                                  \
    static const PcAssetPlace PC_ASSET_CAT(sPcAssetPlace_, name) \
        __attribute__((section(PC_ASSET_PLACES_SECTION), used)) = {&name, (u32)sizeof(name)};

#define PC_ASSET_DATA(type, name, count) \
    extern type name[count];             \
    PC_ASSET_PLACE_OF(name)              \
    PC_ASSET_ATTR type name[count]

#define PC_ASSET_RECORD(type, name) \
    extern type name;               \
    PC_ASSET_PLACE_OF(name)         \
    PC_ASSET_ATTR type name

#define PC_ASSET_ADDRS(name, offset, stride)                                                 \
    static_assert(sizeof(#name) <= PC_ASSET_ADDRS_NAME, "asset object name too long");       \
    static_assert((stride) >= 4 && (offset) + 4 <= (stride) && sizeof(name) % (stride) == 0, \
                  "address words must lie inside the elements of " #name);                   \
    static const PcAssetAddrs PC_ASSET_CAT(sPcAssetAddrs_, __LINE__)                         \
        __attribute__((section(PC_ASSET_ADDRS_SECTION), used)) = {#name, (u32)(offset), (u32)(stride)}

// Declaration in a header of an asset object defined elsewhere.
#define PC_ASSET_EXTERN(type, name, count) extern type name[count]

// Registers a game function that game data may name (a map or tileset
// callback, a script's native function); see PcGameFuncAt.
#define PC_GAME_FUNC(fn)                                          \
    static const void *const PC_ASSET_CAT(sPcGameFunc_, __LINE__) \
        __attribute__((section(PC_GAME_FUNCS_SECTION), used)) = reinterpret_cast<const void *>(&fn)

// Static storage for byte code the game itself writes (an assembled script,
// a copy of a saved script), outside the asset section so the pack never
// fills it. Each object is a place of its own: a script runs there up to its
// end, and script writes never reach it.
//
//   PC_SCRIPT_STORAGE(sGiftScriptCopy, 1000);
#define PC_SCRIPT_STORAGE(name, size)                                                          \
    extern u8 name[size];                                                                      \
    static const PcAssetPlace PC_ASSET_CAT(sPcScriptPlace_, name)                              \
        __attribute__((section(PC_SCRIPT_PLACES_SECTION), used)) = {&name, (u32)sizeof(name)}; \
    alignas(8) u8 name[size]
