// Little-endian values at any byte address, and a bounded cursor over byte
// code: the one reader of stored integers and of interpreted data that game
// and host code share.
#pragma once
#include <cstring>

#include "pc_addr.h"
#include "vnt/types.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "stored integers are read as they lie in memory");

// --- Little-endian values (unaligned) ---------------------------------------

static inline u16 PcLe16(const void *p)
{
    u16 v;
    memcpy(&v, p, sizeof(v));
    return v;
}

static inline u32 PcLe32(const void *p)
{
    u32 v;
    memcpy(&v, p, sizeof(v));
    return v;
}

static inline u64 PcLe64(const void *p)
{
    u64 v;
    memcpy(&v, p, sizeof(v));
    return v;
}

static inline void PcPutLe16(void *p, u16 v)
{
    memcpy(p, &v, sizeof(v));
}

static inline void PcPutLe32(void *p, u32 v)
{
    memcpy(p, &v, sizeof(v));
}

static inline void PcPutLe64(void *p, u64 v)
{
    memcpy(p, &v, sizeof(v));
}

// --- Byte-code cursor ----------------------------------------------------------

// Reads byte code from a buffer of known length. A read that would run past
// the end reads nothing, gives 0 and sets `overrun`; an interpreter then ends
// the script as if it had met its end command, instead of reading on.
struct PcByteCursor
{
    const u8 *data;   // null: nothing readable
    u32 size;
    u32 pos;   // bytes read so far
    bool overrun;
};

static inline PcByteCursor PcCursorOver(const void *data, u32 size)
{
    PcByteCursor c;
    c.data = static_cast<const u8 *>(data);
    c.size = data != nullptr ? size : 0;
    c.pos = 0;
    c.overrun = false;
    return c;
}

// A cursor over the byte code at an address, up to the end of the place that
// holds it (nothing when the address names no place).
static inline PcByteCursor PcCursorAt(PcAddr a)
{
    u32 room = PcPlaceRoom(a);
    return PcCursorOver(room != 0 ? PcPtrAt(a) : nullptr, room);
}

static inline u32 PcCursorLeft(const PcByteCursor *c)
{
    return c->size - c->pos;
}

// The next n bytes, consumed; null (and overrun set) when fewer are left.
static inline const u8 *PcCursorTake(PcByteCursor *c, u32 n)
{
    if (c->overrun || n > c->size - c->pos)
    {
        c->overrun = true;
        return nullptr;
    }
    const u8 *p = c->data + c->pos;
    c->pos += n;
    return p;
}

// The next byte without consuming it; -1 when none is left.
static inline int PcCursorPeek(const PcByteCursor *c)
{
    return !c->overrun && c->pos < c->size ? c->data[c->pos] : -1;
}

static inline u8 PcCursorByte(PcByteCursor *c)
{
    const u8 *p = PcCursorTake(c, 1);
    return p != nullptr ? *p : 0;
}

static inline u16 PcCursorHalf(PcByteCursor *c)
{
    const u8 *p = PcCursorTake(c, 2);
    return p != nullptr ? PcLe16(p) : 0;
}

static inline u32 PcCursorWord(PcByteCursor *c)
{
    const u8 *p = PcCursorTake(c, 4);
    return p != nullptr ? PcLe32(p) : 0;
}

// An address operand. It is a value like any other word: whoever follows it
// checks its place first.
static inline PcAddr PcCursorAddr(PcByteCursor *c)
{
    return PcCursorWord(c);
}
