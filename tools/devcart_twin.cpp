// The development cartridge's twin: the snapshot of the filled objects, its
// file, and the comparison that finds the words holding image addresses.
#include "devcart_twin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Finds where content stored image addresses by comparing two runs of the same program laid out a
// fixed shift apart. One run takes a snapshot of its objects and entries and writes it to a file;
// the other reads that file and compares it with a snapshot of its own. DevcartCompareTwin first
// confirms that entries and objects match in order and moved by the shift, and then CompareObject
// looks for words that differ by exactly that amount. The result maps object names to word
// offsets. The writer and the reader must agree on the order and width of the fields.
static std::string Hex(u32 v)
{
    char text[16];
    snprintf(text, sizeof(text), "0x%08X", v);
    return text;
}

// --- The snapshot ---

DevcartSnapshot DevcartTakeSnapshot(const AssetLibrary &self, const u8 *image)
{
    DevcartSnapshot snapshot;
    for (const AssetObject &o : self.objects)
    {
        const u8 *bytes = image + o.rva;
        // Only the bytes up to the last nonzero one are kept. The full size is stored beside them,
        // and ByteAt supplies the dropped zeros in the comparison.
        u32 used = o.size;
        while (used > 0 && bytes[used - 1] == 0)
            used--;
        snapshot.objects.push_back({o.name, o.rva, o.size, std::vector<u8>(bytes, bytes + used)});
    }
    // Entries with rva 0 are left out, so both programs must leave out the same ones or the counts
    // in DevcartCompareTwin differ.
    for (const GameEntry &e : self.entries)
        if (e.rva != 0)
            snapshot.entries.push_back({e.name, e.rva});
    return snapshot;
}

// --- The file ---

static const char kMagic[8] = {'O', 'V', 'T', 'W', 'I', 'N', '1', 0};

// Writes the lowest byte first whatever the host's order: 0x12345678 becomes 78 56 34 12.
// Reader::U32 reverses this.
static void Put32(std::vector<u8> *out, u32 v)
{
    for (int i = 0; i < 4; i++)
        out->push_back((u8)(v >> (8 * i)));
}

static void PutName(std::vector<u8> *out, const std::string &name)
{
    // The length field has two bytes, so a longer name is cut to 65535 bytes to keep the length
    // and the text in step.
    const u16 n = (u16)std::min<size_t>(name.size(), 0xFFFF);
    out->push_back((u8)n);
    out->push_back((u8)(n >> 8));
    out->insert(out->end(), name.begin(), name.begin() + n);
}

// The layout is the magic, the object count, each object as name, rva, size, used length and
// bytes, then the entry count and each entry as name and rva. A change here needs the same change
// in DevcartReadSnapshot.
bool DevcartWriteSnapshot(const std::string &path, const DevcartSnapshot &snapshot, std::string *error)
{
    std::vector<u8> file(kMagic, kMagic + sizeof(kMagic));
    Put32(&file, (u32)snapshot.objects.size());
    for (const DevcartSnapshotObject &o : snapshot.objects)
    {
        PutName(&file, o.name);
        Put32(&file, o.rva);
        Put32(&file, o.size);
        Put32(&file, (u32)o.bytes.size());
        file.insert(file.end(), o.bytes.begin(), o.bytes.end());
    }
    Put32(&file, (u32)snapshot.entries.size());
    for (const auto &[name, rva] : snapshot.entries)
    {
        PutName(&file, name);
        Put32(&file, rva);
    }
    if (!WriteWholeFile(path, file))
    {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

// A bounded reader over the file's bytes: every read past the end fails.
struct Reader
{
    // Held by reference, and Take hands out pointers into it, so the vector must outlive the
    // reader and stay unchanged while they are in use.
    const std::vector<u8> &file;
    size_t at = 0;

    bool Take(size_t n, const u8 **out)
    {
        // at never passes the file's size, so this subtraction can't wrap, whereas at + n could.
        if (file.size() - at < n)
            return false;
        *out = file.data() + at;
        at += n;
        return true;
    }
    bool U32(u32 *out)
    {
        const u8 *p;
        if (!Take(4, &p))
            return false;
        *out = (u32)p[0] | (u32)p[1] << 8 | (u32)p[2] << 16 | (u32)p[3] << 24;
        return true;
    }
    bool Name(std::string *out)
    {
        const u8 *p;
        if (!Take(2, &p))
            return false;
        const size_t n = (size_t)p[0] | (size_t)p[1] << 8;
        if (!Take(n, &p))
            return false;
        out->assign((const char *)p, n);
        return true;
    }
};

// Parses into a local snapshot and moves it to out at the end, so a bad file leaves out untouched.
bool DevcartReadSnapshot(const std::string &path, DevcartSnapshot *out, std::string *error)
{
    std::vector<u8> file;
    if (!ReadWholeFile(path, &file))
    {
        *error = "cannot read the twin's snapshot " + path;
        return false;
    }
    Reader r{file};
    const u8 *magic;
    DevcartSnapshot snapshot;
    u32 count = 0;
    // A count larger than the file holds ends at the first read past its end.
    bool ok = r.Take(sizeof(kMagic), &magic) && memcmp(magic, kMagic, sizeof(kMagic)) == 0 && r.U32(&count);
    for (u32 i = 0; ok && i < count; i++)
    {
        DevcartSnapshotObject o;
        u32 used = 0;
        const u8 *bytes;
        // The && chain stops at the first failed read, so bytes is used only when set. A used
        // length above the object's size is refused as well.
        ok = r.Name(&o.name) && r.U32(&o.rva) && r.U32(&o.size) && r.U32(&used) && used <= o.size &&
             r.Take(used, &bytes);
        if (ok)
        {
            o.bytes.assign(bytes, bytes + used);
            snapshot.objects.push_back(std::move(o));
        }
    }
    ok = ok && r.U32(&count);
    for (u32 i = 0; ok && i < count; i++)
    {
        std::pair<std::string, u32> e;
        ok = r.Name(&e.first) && r.U32(&e.second);
        if (ok)
            snapshot.entries.push_back(std::move(e));
    }
    // Bytes left over after the last entry are refused too, not just a file that is too short.
    if (!ok || r.at != file.size())
    {
        *error = path + " is not a twin's snapshot (or is cut short)";
        return false;
    }
    *out = std::move(snapshot);
    return true;
}

// --- The comparison ---

static u8 ByteAt(const std::vector<u8> &bytes, u32 at)
{
    return at < bytes.size() ? bytes[at] : 0;
}

// Reads past the stored bytes give zeros, so a word that straddles the trimmed end of one snapshot
// still compares correctly.
static u32 WordAt(const std::vector<u8> &bytes, u32 at)
{
    u32 v = 0;
    for (u32 i = 0; i < 4; i++)
        v |= (u32)ByteAt(bytes, at + i) << (8 * i);
    return v;
}

static bool Moved(const std::string &what, const std::string &name, u32 here, u32 there, u32 shift,
                  std::string *error)
{
    // Unsigned arithmetic makes a twin that lies lower show up as a huge difference, which fails
    // the test.
    if (there - here == shift)
        return true;
    *error = "the twin's layout is not this generator's moved by " + Hex(shift) + ": " + what + " " + name +
             " lies at " + Hex(there) + " there and " + Hex(here) + " here";
    return false;
}

// The words of one object that differ by the shift; false at the first
// byte that differs otherwise.
static bool CompareObject(const DevcartSnapshotObject &self, const DevcartSnapshotObject &twin, u32 shift,
                          std::vector<u32> *words, std::string *error)
{
    // Past the longer of the two trimmed lengths both objects are zero, so nothing there can
    // differ.
    const u32 n = (u32)std::max(self.bytes.size(), twin.bytes.size());
    u32 end = 0;   // where the last word found ends
    for (u32 i = 0; i < n; i++)
    {
        if (ByteAt(self.bytes, i) == ByteAt(twin.bytes, i))
            continue;
        // The bytes before i since the last word agree: the word holding
        // byte i starts at most three bytes before it.
        bool found = false;
        // Tries each word that could contain byte i, lowest start first, without overlapping the
        // previous find. With a shift of 0x10000, a word at offset 8 holding 0x08012340 here and
        // 0x08022340 in the twin first differs at byte 10. Start 7 gives a difference of
        // 0x01000000 and fails; start 8 gives 0x00010000 and matches.
        for (u32 start = i >= 3 ? i - 3 : 0; start <= i && !found; start++)
            if (start >= end && (u64)start + 4 <= self.size &&
                WordAt(twin.bytes, start) - WordAt(self.bytes, start) == shift)
            {
                words->push_back(start);
                end = start + 4;
                found = true;
            }
        if (!found)
        {
            *error = self.name + " differs from its twin at offset " + std::to_string(i) +
                     ", not by a moved address: content that depends on where it lies (or on bytes it never set)";
            return false;
        }
        // The loop's own increment then moves on to end, the first byte after the word. As end
        // lies beyond i, the scan can't go backwards.
        i = end - 1;
    }
    return true;
}

bool DevcartCompareTwin(const DevcartSnapshot &self, const DevcartSnapshot &twin, u32 shift, DevcartTwinWords *out,
                        std::string *error)
{
    if (self.objects.size() != twin.objects.size() || self.entries.size() != twin.entries.size())
    {
        *error = "the twin lists " + std::to_string(twin.objects.size()) + " asset objects and " +
                 std::to_string(twin.entries.size()) + " registered entries, this generator " +
                 std::to_string(self.objects.size()) + " and " + std::to_string(self.entries.size());
        return false;
    }
    // Entries are paired by position, so both programs must list them in the same order.
    for (size_t i = 0; i < self.entries.size(); i++)
    {
        const auto &[name, rva] = self.entries[i];
        if (twin.entries[i].first != name)
        {
            *error =
                "the twin's registered entry " + twin.entries[i].first + " stands where this generator has " + name;
            return false;
        }
        if (!Moved("the registered entry", name, rva, twin.entries[i].second, shift, error))
            return false;
    }
    DevcartTwinWords words;
    for (size_t i = 0; i < self.objects.size(); i++)
    {
        const DevcartSnapshotObject &a = self.objects[i];
        const DevcartSnapshotObject &b = twin.objects[i];
        if (a.name != b.name || a.size != b.size)
        {
            *error = "the twin's asset object " + b.name + " (" + std::to_string(b.size) +
                     " bytes) stands where this generator has " + a.name + " (" + std::to_string(a.size) + ")";
            return false;
        }
        // The layout is checked before the contents: a difference equal to the shift points to an
        // address only if the object really moved by it.
        if (!Moved("the asset object", a.name, a.rva, b.rva, shift, error))
            return false;
        std::vector<u32> found;
        if (!CompareObject(a, b, shift, &found, error))
            return false;
        // An object without such words gets no key, and DevcartBuildCartridge then finds nothing
        // to add for it.
        if (!found.empty())
            words[a.name] = std::move(found);
    }
    *out = std::move(words);
    return true;
}
