// Fuzz target for settings.ini: the input is the file in the working
// directory. Every field ends up within its range, a field whose key the
// file does not hold keeps its default, and the settings saved and read back
// give the same values and then the same file. The master's address is
// one printable word.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "pc_settings.h"

// The keys in the order of the record's fields, with their ranges.
struct Field
{
    const char *key;
    int min, max;
};
static const char *const kActions[PC_ACTION_COUNT] = {"a", "b", "select", "start", "up", "down",
                                                      "left", "right", "l", "r", "turbo"};
static std::vector<Field> sFields;
static std::vector<std::string> sKeys;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzDir();
    const Field scalars[] = {{"window_scale", 1, 8}, {"fullscreen", 0, 1}, {"filter", 0, 4}, {"scaling", 0, 2}, {"color_correct", 0, 1}, {"widescreen", 0, 3}, {"vsync", 0, 1}, {"volume", 0, 10}, {"hq_audio", 0, 1}, {"fast_forward", 2, 8}};
    for (const Field &f : scalars)
        sKeys.push_back(f.key);
    for (const char *action : kActions)
        sKeys.push_back(std::string("key_") + action);
    for (const char *action : kActions)
        sKeys.push_back(std::string("pad_") + action);
    for (size_t i = 0; i < sKeys.size(); i++)
        sFields.push_back(i < 10 ? Field{sKeys[i].c_str(), scalars[i].min, scalars[i].max}
                                 : Field{sKeys[i].c_str(), 0, i < 10 + PC_ACTION_COUNT ? 511 : 101});
    return 0;
}

static const int *Values(const PcSettings &s)
{
    return &s.window_scale;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    FuzzInDir inDir;   // settings.ini is read from the working directory
    FuzzWriteFile("settings.ini", data, size);
    PcSettingsLoad();
    const PcSettings loaded = gPcSettings;
    const int *values = Values(loaded);
    const int *defaults = Values(kPcSettingsDefaults);
    const std::string text(data, data + size);
    for (size_t i = 0; i < sFields.size(); i++)
    {
        FuzzRequire(values[i] >= sFields[i].min && values[i] <= sFields[i].max, "a setting is out of its range");
        if (text.find(sFields[i].key) == std::string::npos)
            FuzzRequire(values[i] == defaults[i], "a setting the file does not name changed");
    }

    // The master's address: a default, or one printable word of the file.
    if (text.find("online_master") == std::string::npos)
        FuzzRequire(strcmp(loaded.online_master, kPcSettingsDefaults.online_master) == 0,
                    "the master address changed without its key");
    size_t length = strnlen(loaded.online_master, sizeof(loaded.online_master));
    FuzzRequire(length > 0 && length < sizeof(loaded.online_master), "the master address is empty or unended");
    for (size_t i = 0; i < length; i++)
        FuzzRequire(loaded.online_master[i] > ' ' && loaded.online_master[i] < 0x7F,
                    "the master address holds a space or a control byte");
    PcSettingsSave();
    const std::vector<u8> saved = FuzzReadFile("settings.ini");
    PcSettingsLoad();
    FuzzRequire(memcmp(&gPcSettings, &loaded, sizeof(loaded)) == 0, "saved settings read back as other values");
    PcSettingsSave();
    FuzzRequire(FuzzReadFile("settings.ini") == saved, "saved settings are written as another file");
    return 0;
}
