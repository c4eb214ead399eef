// The settings record, its field table and the settings.ini reader and
// writer. The reader goes through the file byte by byte, so lines of any
// length, stray bytes and numbers too large for an int only ever affect the
// line they are on.
#include "pc_settings.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc_file.h"

// Holds the live settings record and moves it to and from a text file of "key = value" lines. One
// table ties each integer key to its place in the record and its range, and both loading and
// saving walk it, so a new integer needs a row there. Loading resets the record to the defaults,
// then feeds the file a byte at a time to a state machine that stores each value as soon as its
// end is seen. Saving rebuilds the whole file from the record, so unknown keys and comments added
// by hand are not kept.
static constexpr PcSettings MakeDefaults()
{
    PcSettings s{4, 0, 1, 0, 0, 0, 1, 8, 1, 4, {}, {}, "localhost"};
    for (int i = 0; i < PC_ACTION_COUNT; i++)
    {
        s.key_bind[i] = gPcDefaultKeyBind[i];
        s.pad_bind[i] = gPcDefaultPadBind[i];
    }
    return s;
}

const PcSettings kPcSettingsDefaults = MakeDefaults();

// Must stay below the defaults: objects in one file are initialized in order of definition, so the
// copy finds them already filled in.
PcSettings gPcSettings = kPcSettingsDefaults;

static const char kFileName[] = "settings.ini";
// Far more than every key with any value and comment needs; a larger file
// is refused by its size, before it is read.
static constexpr uint64_t kMaxFileSize = 1024 * 1024;
static const char kHeader[] =
    "# Orvane settings (also in the launcher's Options, and in game: OPTIONS > PC SETTINGS, F1 "
    "for controls)\n";

struct SettingsField
{
    const char *key;
    size_t offset;   // of the int it sets within PcSettings
    // Both ends are inclusive, and SetField pulls a value outside them to the nearer one.
    int min, max;
};

#define SCALAR(name, lo, hi)                      \
    {                                             \
#name, offsetof(PcSettings, name), lo, hi \
    }
// One action gives two rows, a key and a pad binding, each pointing at a single array element. For
// "start", action 3, the offset is 12 bytes into each array when an int has 4 bytes.
#define BINDING(name, action)                                                        \
    {"key_" name, offsetof(PcSettings, key_bind) + (action) * sizeof(int), 0, 511},  \
    {                                                                                \
        "pad_" name, offsetof(PcSettings, pad_bind) + (action) * sizeof(int), 0, 101 \
    }

// The rows in file order.
static const SettingsField kFields[] = {
    SCALAR(window_scale, 1, 8),
    SCALAR(fullscreen, 0, 1),
    SCALAR(filter, 0, 4),
    SCALAR(scaling, 0, 2),
    SCALAR(color_correct, 0, 1),
    SCALAR(widescreen, 0, 3),
    SCALAR(vsync, 0, 1),
    SCALAR(volume, 0, 10),
    SCALAR(hq_audio, 0, 1),
    SCALAR(fast_forward, 2, 8),
    BINDING("a", 0),
    BINDING("b", 1),
    BINDING("select", 2),
    BINDING("start", 3),
    BINDING("up", 4),
    BINDING("down", 5),
    BINDING("left", 6),
    BINDING("right", 7),
    BINDING("l", 8),
    BINDING("r", 9),
    BINDING("turbo", 10),
};
// 10 single values plus 11 actions with two bindings each make 32 rows.
static_assert(sizeof(kFields) / sizeof(kFields[0]) == 32);
// The 32 integers must fill the record up to online_master without a gap. An integer added before
// it stops the build here until the count, and with it the table, is looked at again.
static_assert(offsetof(PcSettings, online_master) == 32 * sizeof(int));

// The one text setting.
static const char kMasterKey[] = "online_master";

#undef SCALAR
#undef BINDING

// The offset counts bytes, so it is added to a byte pointer before the cast. It must come from a
// kFields row, since each of those names an int.
static int *FieldOf(PcSettings *settings, const SettingsField &field)
{
    return reinterpret_cast<int *>(reinterpret_cast<unsigned char *>(settings) + field.offset);
}

// Clamps while the value is still a long long, so a number beyond the int range ends at a limit
// instead of wrapping in the cast. "volume = 12" stores 10 and "volume = -3" stores 0. A key
// without a row changes nothing, and when a key is repeated the last line wins.
static void SetField(const char *key, long long value)
{
    for (const SettingsField &field : kFields)
    {
        if (strcmp(field.key, key) != 0)
            continue;
        if (value < field.min)
            value = field.min;
        if (value > field.max)
            value = field.max;
        *FieldOf(&gPcSettings, field) = (int)value;
        return;
    }
}

// Reads lines of the form: optional spaces, a key of 1-63 lower-case letters
// and underscores, optional spaces, "=", optional spaces, an integer with an
// optional sign. Whatever follows the digits is ignored.
class LineReader
{
public:
    void Feed(unsigned char c)
    {
        if (c == '\n')
        {
            // The newline may be what ends the value, so a value still being collected is stored
            // before Reset clears the line's state.
            if (state_ == kDigits)
                Commit();
            if (state_ == kText)
                CommitText();
            Reset();
            return;
        }
        bool space = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        bool keyChar = (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        switch (state_)
        {
        case kLead:
            if (keyChar)
            {
                state_ = kKey;
                key_[keyLen_++] = (char)c;
            }
            else if (!space)
                state_ = kSkip;
            break;
        case kKey:
            if (keyChar)
            {
                if (keyLen_ == kMaxKey)
                    state_ = kSkip;
                else
                    key_[keyLen_++] = (char)c;
            }
            else if (c == '=')
                state_ = kAfterEquals;
            else
                state_ = space ? kBeforeEquals : kSkip;
            break;
        case kBeforeEquals:
            if (c == '=')
                state_ = kAfterEquals;
            else if (!space)
                state_ = kSkip;
            break;
        case kAfterEquals:
            // key_ has no terminator yet, so it is compared by length and bytes. This test comes
            // before the sign and digit tests so that a text value may begin with a digit or a
            // sign. Spaces after "=" fail it and fall through, leaving the state as it is.
            if (keyLen_ == (int)sizeof(kMasterKey) - 1 && memcmp(key_, kMasterKey, sizeof(kMasterKey) - 1) == 0 &&
                c > ' ' && c < 0x7F)
            {
                state_ = kText;
                textLen_ = 0;
                text_[textLen_++] = (char)c;
            }
            else if (c == '-' || c == '+')
            {
                negative_ = c == '-';
                state_ = kSign;
            }
            else if (digit)
                StartDigits(c);
            else if (!space)
                state_ = kSkip;
            break;
        case kSign:
            if (digit)
                StartDigits(c);
            else
                state_ = kSkip;
            break;
        case kDigits:
            if (digit)
            {
                // Anything beyond the int range is clamped to the field's range
                // anyway, so the value stops growing there.
                if (value_ <= kValueCap)
                    value_ = value_ * 10 + (c - '0');
            }
            else
            {
                // The first byte after the digits ends the number, so "volume = 7 # loud" stores
                // 7. Moving to kSkip keeps the newline from storing it a second time.
                Commit();
                state_ = kSkip;
            }
            break;
        case kText:
            if (c > ' ' && c < 0x7F)
            {
                if (textLen_ == kMaxText)
                    state_ = kSkip;   // too long: the line sets nothing
                else
                    text_[textLen_++] = (char)c;
            }
            else
            {
                CommitText();
                state_ = kSkip;
            }
            break;
        case kSkip:
            break;
        }
    }

    void Finish()
    {
        if (state_ == kDigits)
            Commit();
        if (state_ == kText)
            CommitText();
        Reset();
    }

private:
    static constexpr int kMaxKey = 63;
    // The check comes before the multiplication, so value_ can reach at most about 1.1e13, which a
    // long long holds easily, negated too.
    static constexpr long long kValueCap = 1LL << 40;
    // One byte less than the field, which leaves room for the terminator CommitText writes.
    static constexpr int kMaxText = (int)sizeof(PcSettings::online_master) - 1;
    enum State
    {
        kText,
        kLead,
        kKey,
        kBeforeEquals,
        kAfterEquals,
        kSign,
        kDigits,
        kSkip
    };

    void StartDigits(unsigned char c)
    {
        value_ = c - '0';
        state_ = kDigits;
    }

    // The terminator fits because keyLen_ stops at kMaxKey and key_ is one byte longer.
    void Commit()
    {
        key_[keyLen_] = 0;
        SetField(key_, negative_ ? -value_ : value_);
    }

    // Clears the whole field first, so nothing of a longer earlier text is left behind the new
    // one.
    void CommitText()
    {
        memset(gPcSettings.online_master, 0, sizeof(gPcSettings.online_master));
        memcpy(gPcSettings.online_master, text_, (size_t)textLen_);
        gPcSettings.online_master[textLen_] = 0;
    }

    // text_ and textLen_ need no reset, since entering kText starts them afresh.
    void Reset()
    {
        state_ = kLead;
        keyLen_ = 0;
        negative_ = false;
        value_ = 0;
    }

    State state_ = kLead;
    char key_[kMaxKey + 1] = {};
    char text_[kMaxText + 1] = {};
    int textLen_ = 0;
    int keyLen_ = 0;
    bool negative_ = false;
    long long value_ = 0;
};

void PcSettingsLoad(void)
{
    // Done before the file is opened, so a missing file, a refused one or a key that is absent
    // leaves the defaults in place.
    gPcSettings = kPcSettingsDefaults;
    uint64_t size = 0;
    int error = 0;
    FILE *file = PcOpenRead(kFileName, &size, &error);
    if (file == nullptr || size > kMaxFileSize)
    {
        // A missing file is the defaults; anything else is said once.
        if (file != nullptr)
            fprintf(stderr, "The settings file %s is larger than %u bytes; the defaults are used.\n", kFileName,
                    (unsigned)kMaxFileSize);
        else if (error != ENOENT)
            fprintf(stderr, "Could not read the settings file %s: %s; the defaults are used.\n", kFileName,
                    PcFileErrorText(error));
        if (file != nullptr)
            fclose(file);
        return;
    }
    LineReader reader;
    unsigned char buffer[4096];
    size_t n;
    // The reader keeps its state between calls, so a line may straddle two buffers.
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0)
        for (size_t i = 0; i < n; i++)
            reader.Feed(buffer[i]);
    // Stores the value of a last line that has no newline after it.
    reader.Finish();
    fclose(file);
}

void PcSettingsSave(void)
{
    std::string text = kHeader;
    for (const SettingsField &field : kFields)
    {
        char line[96];
        snprintf(line, sizeof(line), "%s = %d\n", field.key, *FieldOf(&gPcSettings, field));
        text += line;
    }
    // An empty text gets no line, so the next load gives the default for it. The reader would
    // store nothing for an empty value either.
    if (gPcSettings.online_master[0] != 0)
        text += std::string(kMasterKey) + " = " + gPcSettings.online_master + "\n";
    PcWriteFileAtomic(kFileName, text.data(), text.size());
}
