// 32-bit addresses of places in the game image and the emulated memory, and
// the place check: which addresses name a place, and how much room is left
// in it.
#include "pc_addr.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc_asset.h"
#include "pc_fatal.h"
#include "pc_host.h"
#include "pc_paths.h"
#include "vnt/hardware.h"

struct AddrRegion
{
    u32 base;
    u8 *block;
    u32 size;
};

static const AddrRegion sRegions[] = {
    {PC_ADDR_IO, gPcIo, PC_IO_SIZE},
    {PC_ADDR_PLTT, gPcPltt, PC_PLTT_SIZE},
    {PC_ADDR_VRAM, gPcVram, PC_VRAM_SIZE},
    {PC_ADDR_OAM, gPcOam, PC_OAM_SIZE},
};

// The bounds the linker gives the sections of asset places and registered
// functions. Weak, so that an image without any (no section) still links;
// both are then null.
extern "C" {
extern const PcAssetPlace __start_orvane_asset_places[] __attribute__((weak, visibility("hidden")));
extern const PcAssetPlace __stop_orvane_asset_places[] __attribute__((weak, visibility("hidden")));
extern const PcAssetPlace __start_orvane_script_places[] __attribute__((weak, visibility("hidden")));
extern const PcAssetPlace __stop_orvane_script_places[] __attribute__((weak, visibility("hidden")));
extern const PcGameEntry __start_orvane_game_entries[] __attribute__((weak, visibility("hidden")));
extern const PcGameEntry __stop_orvane_game_entries[] __attribute__((weak, visibility("hidden")));
}

// --- The image's places ------------------------------------------------------

struct Span
{
    uintptr_t lo;
    uintptr_t hi;
};

struct ImageMap
{
    uintptr_t image = 0;
    uintptr_t end = 0;
    uintptr_t headersEnd = 0;   // the ELF header and program headers
    std::vector<Span> data;     // loaded segments that are not code
    std::vector<Span> code;
    std::vector<Span> assets;     // sorted by address
    std::vector<Span> objects;    // asset and script storage objects, sorted
    std::vector<Span> writable;   // writable loaded segments
    std::vector<Span> relro;      // read-only after relocation
    std::vector<std::pair<u32, u32>> funcs;   // PcAddrOf and type tag of the registered functions, sorted
    std::vector<uintptr_t> objectsReach;
    std::vector<Span> variables;  // registered variables, sorted
    std::vector<uintptr_t> variablesReach;
    std::vector<Span> named;      // registered variables and records, sorted
    std::vector<uintptr_t> namedReach;
    std::vector<const PcGameEntry *> entries;   // every registered entry, by name
};

static std::vector<uintptr_t> Reach(const std::vector<Span> &spans);

static bool InsideWritable(const ImageMap &m, const Span &s)
{
    bool inside = false;
    for (const Span &w : m.writable)
        inside = inside || (s.lo >= w.lo && s.hi <= w.hi);
    for (const Span &r : m.relro)
        inside = inside && (s.hi <= r.lo || s.lo >= r.hi);
    return inside;
}

static ImageMap BuildMap(void)
{
    ImageMap m;
    m.image = (uintptr_t)PcImageStart();
    m.end = (uintptr_t)PcImageEnd();
    const Elf64_Ehdr *eh = (const Elf64_Ehdr *)m.image;
    bool elf = memcmp(eh->e_ident, ELFMAG, SELFMAG) == 0 && eh->e_phentsize == sizeof(Elf64_Phdr);
    if (elf)
    {
        const Elf64_Phdr *ph = (const Elf64_Phdr *)(m.image + eh->e_phoff);
        // Segment addresses count from the one that maps the file header.
        u64 base = UINT64_MAX;
        for (u32 i = 0; i < eh->e_phnum; i++)
            if (ph[i].p_type == PT_LOAD && ph[i].p_offset == 0)
                base = ph[i].p_vaddr;
        elf = base != UINT64_MAX;
        for (u32 i = 0; elf && i < eh->e_phnum; i++)
        {
            if (ph[i].p_type != PT_LOAD || ph[i].p_vaddr < base)
                continue;
            uintptr_t lo = m.image + (uintptr_t)(ph[i].p_vaddr - base);
            uintptr_t hi = std::min<uintptr_t>(lo + (uintptr_t)ph[i].p_memsz, m.end);
            if (lo < hi)
                ((ph[i].p_flags & PF_X) ? m.code : m.data).push_back({lo, hi});
            if (lo < hi && (ph[i].p_flags & PF_W) && !(ph[i].p_flags & PF_X))
                m.writable.push_back({lo, hi});
        }
        for (u32 i = 0; elf && i < eh->e_phnum; i++)
            if (ph[i].p_type == PT_GNU_RELRO && ph[i].p_vaddr >= base)
            {
                uintptr_t lo = m.image + (uintptr_t)(ph[i].p_vaddr - base);
                m.relro.push_back({lo, lo + (uintptr_t)ph[i].p_memsz});
            }
        m.headersEnd = m.image + std::max<uintptr_t>(eh->e_ehsize, eh->e_phoff + (uintptr_t)eh->e_phnum * sizeof(Elf64_Phdr));
    }
    if (!elf)
    {
        // Without readable headers the whole image counts as data.
        m.data.assign(1, Span{m.image, m.end});
        m.code.clear();
        m.headersEnd = m.image;
    }
    if (__start_orvane_asset_places != nullptr && __stop_orvane_asset_places != nullptr)
        for (const PcAssetPlace *p = __start_orvane_asset_places; p < __stop_orvane_asset_places; p++)
            if (p->size != 0)
                m.assets.push_back({(uintptr_t)p->start, (uintptr_t)p->start + p->size});
    auto byStart = [](const Span &a, const Span &b) { return a.lo < b.lo; };
    std::sort(m.assets.begin(), m.assets.end(), byStart);
    m.objects = m.assets;
    if (__start_orvane_script_places != nullptr && __stop_orvane_script_places != nullptr)
        for (const PcAssetPlace *p = __start_orvane_script_places; p < __stop_orvane_script_places; p++)
            if (p->size != 0)
                m.objects.push_back({(uintptr_t)p->start, (uintptr_t)p->start + p->size});
    std::sort(m.objects.begin(), m.objects.end(), byStart);
    if (__start_orvane_game_entries != nullptr && __stop_orvane_game_entries != nullptr)
        for (const PcGameEntry *e = __start_orvane_game_entries; e < __stop_orvane_game_entries; e++)
        {
            if (e->addr == nullptr || memchr(e->name, 0, sizeof(e->name)) == nullptr)
                continue;
            m.entries.push_back(e);
            const u32 kind = e->kind & PC_GAME_ENTRY_KIND_MASK;
            if (kind == PC_GAME_ENTRY_FUNC)
                m.funcs.push_back({PcAddrOf(e->addr), e->kind & ~PC_GAME_ENTRY_KIND_MASK});
            if ((kind == PC_GAME_ENTRY_VAR || kind == PC_GAME_ENTRY_RECORD) && e->size != 0)
            {
                Span s = {(uintptr_t)e->addr, (uintptr_t)e->addr + e->size};
                m.named.push_back(s);
                // Byte code writes a variable: one in read-only memory is
                // only read.
                if (kind == PC_GAME_ENTRY_VAR && InsideWritable(m, s))
                    m.variables.push_back(s);
            }
        }
    std::sort(m.funcs.begin(), m.funcs.end());
    std::sort(m.variables.begin(), m.variables.end(), byStart);
    std::sort(m.named.begin(), m.named.end(), byStart);
    m.objectsReach = Reach(m.objects);
    m.variablesReach = Reach(m.variables);
    m.namedReach = Reach(m.named);
    std::stable_sort(m.entries.begin(), m.entries.end(),
                     [](const PcGameEntry *a, const PcGameEntry *b) { return strcmp(a->name, b->name) < 0; });
    return m;
}

// Built once, on first use, from any thread.
static const ImageMap &Map(void)
{
    static const ImageMap map = BuildMap();
    return map;
}

static const Span *SpanHolding(const std::vector<Span> &spans, uintptr_t p)
{
    for (const Span &s : spans)
        if (p >= s.lo && p < s.hi)
            return &s;
    return nullptr;
}

// The image byte an address names when it is data, else 0.
static uintptr_t ImageData(const ImageMap &m, PcAddr a)
{
    uintptr_t p = m.image + (uintptr_t)(a - PC_ADDR_IMAGE);
    if (p >= m.end || p < m.headersEnd || SpanHolding(m.data, p) == nullptr)
        return 0;
    return p;
}

// The span of a sorted list that holds p, if any. Registered spans may nest
// (a registered field inside a registered record): the one that starts last
// at or below p and still holds it is taken, looking back only while some
// earlier span reaches past p (reach[i] is the furthest end of spans 0-i).
static const Span *SortedHolding(const std::vector<Span> &spans, const std::vector<uintptr_t> &reach, uintptr_t p)
{
    size_t i = std::upper_bound(spans.begin(), spans.end(), p,
                                [](uintptr_t value, const Span &s) { return value < s.lo; }) -
               spans.begin();
    while (i > 0 && reach[i - 1] > p)
    {
        const Span &s = spans[--i];
        if (p < s.hi)
            return &s;
    }
    return nullptr;
}

static std::vector<uintptr_t> Reach(const std::vector<Span> &spans)
{
    std::vector<uintptr_t> reach(spans.size());
    uintptr_t furthest = 0;
    for (size_t i = 0; i < spans.size(); i++)
        reach[i] = furthest = std::max(furthest, spans[i].hi);
    return reach;
}

// The asset or script storage object holding p, if any.
static const Span *ObjectHolding(const ImageMap &m, uintptr_t p)
{
    return SortedHolding(m.objects, m.objectsReach, p);
}

static const void *sHeapStart;
static u32 sHeapSize;
static PcHeapRoomFn *sHeapRoom;

void PcSetHeapPlaces(const void *start, u32 size, PcHeapRoomFn *roomFn)
{
    sHeapStart = start;
    sHeapSize = size;
    sHeapRoom = roomFn;
}

static u32 Clamp32(uintptr_t n)
{
    return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : (u32)n;
}

// --- Addresses -----------------------------------------------------------------

PcAddr PcAddrOf(const void *p)
{
    if (p == nullptr)
        return 0;
    uintptr_t a = (uintptr_t)p;
    for (const AddrRegion &r : sRegions)
    {
        uintptr_t start = (uintptr_t)r.block;
        if (a >= start && a < start + r.size)
            return r.base + (u32)(a - start);
    }
    uintptr_t image = (uintptr_t)PcImageStart();
    uintptr_t end = (uintptr_t)PcImageEnd();
    // One past an object's end is a valid pointer too.
    if (a >= image && a <= end && a - image < (uintptr_t)(0x100000000ull - PC_ADDR_IMAGE))
        return PC_ADDR_IMAGE + (u32)(a - image);
    PcFatal("address %p lies outside the game image and cannot be kept in 32 bits", p);
}

void *PcPtrAt(PcAddr a)
{
    if (a == 0)
        return nullptr;
    if (a >= PC_ADDR_IMAGE)
        return (void *)ImageData(Map(), a);
    for (const AddrRegion &r : sRegions)
        if (a >= r.base && a - r.base < r.size)
            return r.block + (a - r.base);
    return nullptr;
}

u32 PcPlaceRoom(PcAddr a)
{
    if (a == 0)
        return 0;
    if (a < PC_ADDR_IMAGE)
    {
        for (const AddrRegion &r : sRegions)
            if (a >= r.base && a - r.base < r.size)
                return r.size - (a - r.base);
        return 0;
    }
    const ImageMap &m = Map();
    uintptr_t p = ImageData(m, a);
    if (p == 0)
        return 0;
    for (const AddrRegion &r : sRegions)
        if (p >= (uintptr_t)r.block && p - (uintptr_t)r.block < r.size)
            return r.size - (u32)(p - (uintptr_t)r.block);
    if (const Span *object = ObjectHolding(m, p))
        return Clamp32(object->hi - p);
    uintptr_t heap = (uintptr_t)sHeapStart;
    if (sHeapRoom != nullptr && p >= heap && p - heap < sHeapSize)
        return sHeapRoom((const void *)p);
    if (const Span *entry = SortedHolding(m.named, m.namedReach, p))
        return Clamp32(entry->hi - p);
    // The rest of the data segment has no recorded bounds: no place.
    return 0;
}

u32 PcImageDataRoom(const void *p)
{
    if (p == nullptr)
        return 0;
    const ImageMap &m = Map();
    uintptr_t at = (uintptr_t)p;
    if (at < m.headersEnd || at >= m.end)
        return 0;
    const Span *segment = SpanHolding(m.data, at);
    return segment != nullptr ? Clamp32(segment->hi - at) : 0;
}

static bool Overlaps(const Span &s, uintptr_t lo, uintptr_t hi)
{
    return lo < s.hi && s.lo < hi;
}

void *PcWritableAt(PcAddr a, u32 len)
{
    const ImageMap &m = Map();
    uintptr_t p = ImageData(m, a);
    if (a < PC_ADDR_IMAGE || p == 0 || len == 0)
        return nullptr;
    uintptr_t hi = p + len;
    const Span *segment = SpanHolding(m.writable, p);
    if (segment == nullptr || hi > segment->hi)
        return nullptr;
    for (const Span &s : m.relro)
        if (Overlaps(s, p, hi))
            return nullptr;
    for (const Span &s : m.objects)
        if (Overlaps(s, p, hi))
            return nullptr;
    u32 stackSize = 0;
    uintptr_t stack = (uintptr_t)PcGameFiberStack(&stackSize);
    if (Overlaps(Span{stack, stack + stackSize}, p, hi))
        return nullptr;
    return (void *)p;
}

void *PcPtrAtChecked(PcAddr a, u32 len)
{
    u32 room = PcPlaceRoom(a);
    if (room == 0 || room < len)
        return nullptr;
    return PcPtrAt(a);
}

void *PcCodeAt(PcAddr a)
{
    if (a < PC_ADDR_IMAGE)
        return nullptr;
    const ImageMap &m = Map();
    uintptr_t p = m.image + (uintptr_t)(a - PC_ADDR_IMAGE);
    return p < m.end && SpanHolding(m.code, p) != nullptr ? (void *)p : nullptr;
}

void *PcGameFuncTypedAt(PcAddr a, u32 typeTag)
{
    const ImageMap &m = Map();
    if (a == 0)
        return nullptr;
    auto it = std::lower_bound(m.funcs.begin(), m.funcs.end(), std::make_pair(a, 0u));
    for (; it != m.funcs.end() && it->first == a; ++it)
        if (it->second == typeTag)
            return PcCodeAt(a);
    return nullptr;
}

u32 PcObjectRoom(PcAddr a)
{
    const ImageMap &m = Map();
    uintptr_t p = ImageData(m, a);
    if (a < PC_ADDR_IMAGE || p == 0)
        return 0;
    const Span *object = ObjectHolding(m, p);
    return object != nullptr ? Clamp32(object->hi - p) : 0;
}

u32 PcObjectRoomOf(const void *p)
{
    const ImageMap &m = Map();
    uintptr_t a = (uintptr_t)p;
    if (p == nullptr || a < m.image || a >= m.end)
        return 0;
    const Span *object = ObjectHolding(m, a);
    return object != nullptr ? Clamp32(object->hi - a) : 0;
}

void *PcVariableAt(PcAddr a, u32 len)
{
    const ImageMap &m = Map();
    uintptr_t p = ImageData(m, a);
    if (a < PC_ADDR_IMAGE || p == 0 || len == 0)
        return nullptr;
    // Variables do not nest, but one may follow another: the operand must
    // lie whole inside the one that holds its first byte.
    const Span *v = SortedHolding(m.variables, m.variablesReach, p);
    return v != nullptr && len <= v->hi - p ? (void *)p : nullptr;
}

const PcGameEntry *PcGameEntryNamed(const char *name)
{
    const ImageMap &m = Map();
    if (name == nullptr)
        return nullptr;
    auto it = std::lower_bound(m.entries.begin(), m.entries.end(), name,
                               [](const PcGameEntry *e, const char *n) { return strcmp(e->name, n) < 0; });
    return it != m.entries.end() && strcmp((*it)->name, name) == 0 ? *it : nullptr;
}

PcAddr PcGameEntryAddr(const char *name, u32 offset)
{
    const PcGameEntry *e = PcGameEntryNamed(name);
    if (e == nullptr || offset >= e->size)
        return 0;
    return PcAddrOf((const u8 *)e->addr + offset);
}

const void *PcGameRecordAt(PcAddr a, u32 len)
{
    if (a == 0)
        return nullptr;
    for (const PcGameEntry *e : Map().entries)
        if (e->kind == PC_GAME_ENTRY_RECORD && e->size >= len && PcAddrOf(e->addr) == a)
            return e->addr;
    return nullptr;
}
