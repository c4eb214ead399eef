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

#include "pc_addr.h"
#include "vnt/types.h"

// The section name is a plain identifier, so the linker marks its bounds
// with __start_orvane_assets and __stop_orvane_assets: the asset pack writes
// nowhere else.
#define PC_ASSET_SECTION "orvane_assets"
// The bounds of every asset object, for the place check at run time.
#define PC_ASSET_PLACES_SECTION "orvane_asset_places"
// The address words of asset objects, for the build's tools.
#define PC_ASSET_ADDRS_SECTION "orvane_asset_addrs"
// The words of asset objects that name a registered entry (below).
#define PC_ASSET_REFS_SECTION "orvane_asset_refs"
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

// The same for words that name a registered function, record or variable
// (PC_GAME_FUNC and the rest below): the manifest gives each as a ref line,
// and the pack carries the entry's image address.
#define PC_ASSET_REFS(name, offset, stride)                                                  \
    static_assert(sizeof(#name) <= PC_ASSET_ADDRS_NAME, "asset object name too long");       \
    static_assert((stride) >= 4 && (offset) + 4 <= (stride) && sizeof(name) % (stride) == 0, \
                  "reference words must lie inside the elements of " #name);                 \
    static const PcAssetAddrs PC_ASSET_CAT(sPcAssetRefs_, __LINE__)                          \
        __attribute__((section(PC_ASSET_REFS_SECTION), used)) = {#name, (u32)(offset), (u32)(stride)}

// Declaration in a header of an asset object defined elsewhere.
#define PC_ASSET_EXTERN(type, name, count) extern type name[count]

// --- Things of the game that game data may name ---
//
// Game data names functions (a map or tileset callback, a script's native
// function), code-built records (sprite templates, animation records) and
// variables (the memory operands of byte code) only through registries the
// game builds from its own definitions: each entry a name, its address and
// its size. The manifest's ref lines name entries by that name; the pack
// carries the entry's image address plus a byte offset inside it.
//
//   PC_GAME_FUNC(FldEff_Shadow);          // a function
//   PC_GAME_RECORD(sSpriteTemplate_Arrow);  // a record, read-only to game data
//   PC_GAME_VAR(gBattleMons);             // a variable byte code reads and writes
//   PC_GAME_VAR_NAMED(gPlayerFlags, gSaveBlock1.flags);
//
// Each is written once, at namespace scope, where the thing is defined (or
// declared); the name is the identifier unless given.
#define PC_GAME_ENTRIES_SECTION "orvane_game_entries"
enum
{
    PC_GAME_ENTRY_NAME = 48,   // bytes of an entry's name, its NUL included
};
enum PcGameEntryKind : u32
{
    PC_GAME_ENTRY_FUNC = 1,
    PC_GAME_ENTRY_RECORD = 2,
    PC_GAME_ENTRY_VAR = 3,
};
// A function's entry keeps the tag of its type in the kind's upper bits.
#define PC_GAME_ENTRY_KIND_MASK 0xFFu
// The name and size are stored as they are, so the build's tools read them
// from the library file; the address is relocated when the library loads.
// The entries are not const: a compiler that initializes a function's entry
// at load time puts it beside the others, in one writable section.
struct PcGameEntry
{
    char name[PC_GAME_ENTRY_NAME];
    u32 kind;
    u32 size;   // 1 for a function: only its first byte can be named
    const void *addr;
};
static_assert(sizeof(PcGameEntry) == 64 && offsetof(PcGameEntry, addr) == 56);

#define PC_GAME_ENTRY(label, kind, size, addr)                                                   \
    static_assert(sizeof(label) <= PC_GAME_ENTRY_NAME, "registered name too long: " label);     \
    static PcGameEntry PC_ASSET_CAT(sPcGameEntry_, __LINE__)                                     \
        __attribute__((section(PC_GAME_ENTRIES_SECTION), used, aligned(8))) = {label, (kind), (u32)(size), (addr)}

#define PC_GAME_FUNC(fn)                                                                 \
    PC_GAME_ENTRY(#fn, (u32)PC_GAME_ENTRY_FUNC | PcFuncTypeTag<decltype(&fn)>(), 1, \
                  reinterpret_cast<const void *>(&fn))
#define PC_GAME_RECORD(name) PC_GAME_ENTRY(#name, PC_GAME_ENTRY_RECORD, sizeof(name), &(name))
#define PC_GAME_RECORD_NAMED(label, object) PC_GAME_ENTRY(#label, PC_GAME_ENTRY_RECORD, sizeof(object), &(object))
#define PC_GAME_VAR(name) PC_GAME_ENTRY(#name, PC_GAME_ENTRY_VAR, sizeof(name), &(name))
#define PC_GAME_VAR_NAMED(label, object) PC_GAME_ENTRY(#label, PC_GAME_ENTRY_VAR, sizeof(object), &(object))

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
