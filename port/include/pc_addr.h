// 32-bit addresses for the places where the game keeps an address in 32 bits
// (script operands, task and sprite data words, save and link records).
#pragma once
#include "vnt/types.h"

typedef u32 PcAddr;

// A tag of a function type, the same wherever the type is written (its
// aliases included): registered functions carry the tag of their type, so a
// function is only ever called through a pointer of its own type.
template <typename Fn>
constexpr u32 PcFuncTypeTag()
{
    u32 h = 2166136261u;
    for (const char *p = __PRETTY_FUNCTION__; *p != '\0'; p++)
        h = (h ^ (u32)(unsigned char)*p) * 16777619u;
    return h & ~0xFFu;
}

// The address of p as 32 bits: the handheld's own address for the emulated
// I/O, palette, video and sprite attribute memory; 0x08000000 + its offset in
// the game image for anything else inside the image; 0 for null. Any other
// pointer cannot be kept in 32 bits and ends the process through PcFatal.
PcAddr PcAddrOf(const void *p);

// The pointer a PcAddr names: a place of the emulated memory, or of the
// image's data (not its code, not its ELF headers, not beyond a segment).
// 0 and any value that names no place give null. This decodes the game's
// own addresses (task data words, records it filled itself); an address read
// from game data, a save or a peer goes through PcPtrAtChecked.
void *PcPtrAt(PcAddr a);

// The room, in bytes, from the address to the end of the place that holds
// it: an emulated memory block, an asset object, a script storage object, a
// game-heap block's payload, or a registered variable or record. 0 for null
// and anywhere else, the rest of the image's data segment included (its
// globals have no recorded bounds). Whoever reads a record, list or text
// through an address from game data, a save or a peer stays inside this
// room.
u32 PcPlaceRoom(PcAddr a);

// The pointer a PcAddr names when its place holds at least len bytes from
// there; null otherwise (treated as "none" by the caller).
void *PcPtrAtChecked(PcAddr a, u32 len);

// The room from the address to the end of the asset object or script storage
// object (PC_SCRIPT_STORAGE) that holds it; 0 anywhere else. Byte code is
// run only from such objects, and a script's text operands name only them.
u32 PcObjectRoom(PcAddr a);

// The same for a pointer the game holds (a list it was handed, from game data
// or built by its code): the bytes from p to the end of the asset or script
// storage object that holds it; 0 when none holds it.
u32 PcObjectRoomOf(const void *p);

// The pointer a PcAddr names when all len bytes from there lie inside one
// registered variable (PC_GAME_VAR) in writable memory; null otherwise. The
// memory operands of byte code are read and written only there.
void *PcVariableAt(PcAddr a, u32 len);

// For the game's own addresses, never for ones from game data, a save or a
// peer: the pointer a PcAddr names when all len bytes from there lie inside a
// writable segment of the image, outside its read-only-after-relocation part,
// the asset objects, the script storage objects and the game fiber's stack
// (a library's work buffer handed to it by the game); null otherwise.
void *PcWritableAt(PcAddr a, u32 len);

// For the game's own pointers, never for addresses from outside: the bytes
// from p to the end of the image's data segment that holds it (a buffer on
// the game fiber's stack, a global); 0 outside the image's data.
u32 PcImageDataRoom(const void *p);

// The registered entry (PC_GAME_FUNC, PC_GAME_RECORD, PC_GAME_VAR) of that
// name, or null.
struct PcGameEntry;
const PcGameEntry *PcGameEntryNamed(const char *name);

// The address of the byte at offset inside the registered entry of that
// name; 0 for a name no registry holds or an offset past its size.
PcAddr PcGameEntryAddr(const char *name, u32 offset);

// The function of the game image at a, for function words the game keeps in
// its own records (task data, the sound driver's slots); null for any
// address outside the image's code.
void *PcCodeAt(PcAddr a);

// A function that game data names (a map or tileset callback, a script's
// native function): the function registered with PC_GAME_FUNC (pc_asset.h)
// whose PcAddrOf is a and whose type has the given tag; null for any other
// address or type, which is refused, never called.
void *PcGameFuncTypedAt(PcAddr a, u32 typeTag);
// The same as a pointer of type Fn.
template <typename Fn>
Fn PcGameFuncAs(PcAddr a)
{
    return reinterpret_cast<Fn>(PcGameFuncTypedAt(a, PcFuncTypeTag<Fn>()));
}

// The game heap's blocks are places of their own: the heap names its buffer
// and a function that answers, for an address inside it, the room left in the
// allocated payload that holds it (0 in a header or a free block).
typedef u32 PcHeapRoomFn(const void *p);
void PcSetHeapPlaces(const void *start, u32 size, PcHeapRoomFn *roomFn);

template <typename T>
static inline T *PcPtrAtT(PcAddr a)
{
    return static_cast<T *>(PcPtrAt(a));
}

// Two 16-bit data words (low half first) holding a 32-bit value or a pointer.
static inline void PcSetWords32(s16 *words, u32 value)
{
    words[0] = (s16)(u16)value;
    words[1] = (s16)(u16)(value >> 16);
}

static inline u32 PcGetWords32(const s16 *words)
{
    return (u32)(u16)words[0] | ((u32)(u16)words[1] << 16);
}

static inline void PcSetWordsPtr(s16 *words, const void *p)
{
    PcSetWords32(words, PcAddrOf(p));
}

static inline void *PcGetWordsPtr(const s16 *words)
{
    return PcPtrAt(PcGetWords32(words));
}

// A record that game data names by its start (a sprite template in byte
// code): the registered record (PC_GAME_RECORD) that begins at a, when it
// holds at least len bytes; null for any other address.
const void *PcGameRecordAt(PcAddr a, u32 len);
