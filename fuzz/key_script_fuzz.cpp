// Fuzz target for key scripts: the input is a script given with --input,
// loaded behind the presses of a script loaded before it. A refused script
// keeps none of its presses, so every frame's keys stay as they were; an
// accepted one only adds its own presses, the same ones it gives when loaded
// alone.
#include <climits>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "pc_automation.h"

static std::string sEarlier, sScript;
static const char kEarlier[] = "0 A 3\n5 B+UP 10\n2147483600 START 100\n";

// The frames whose keys are compared: the first ones, the numbers the script
// names and the ends of int.
static std::vector<int> Frames(const u8 *data, size_t size)
{
    std::vector<int> frames;
    for (int f = -2; f < 48; f++)
        frames.push_back(f);
    for (int f : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX, 2147483600, 2147483647 - 48, 2147483647 - 47})
        frames.push_back(f);
    long long value = 0;
    bool inNumber = false;
    for (size_t i = 0; i <= size && frames.size() < 512; i++)
    {
        const bool digit = i < size && data[i] >= '0' && data[i] <= '9';
        if (digit)
        {
            value = value * 10 + (data[i] - '0');
            if (value > INT_MAX)
                value = INT_MAX;
            inNumber = true;
        }
        else if (inNumber)
        {
            for (long long f : {value - 1, value, value + 1, -value})
                if (f >= INT_MIN && f <= INT_MAX)
                    frames.push_back((int)f);
            value = 0;
            inNumber = false;
        }
    }
    return frames;
}

static std::vector<u16> Keys(const std::vector<int> &frames)
{
    std::vector<u16> keys;
    for (int f : frames)
        keys.push_back(PcTestInput(f));
    return keys;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sEarlier = FuzzPath("earlier.keys");
    sScript = FuzzPath("input.keys");
    FuzzWriteFile(sEarlier, kEarlier, sizeof(kEarlier) - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    FuzzWriteFile(sScript, data, size);
    const std::vector<int> frames = Frames(data, size);

    PcTestClearInput();
    const u16 released = PcTestInput(0);
    const int alone = PcTestLoadInput(sScript.c_str());
    const std::vector<u16> own = Keys(frames);

    PcTestClearInput();
    FuzzRequire(PcTestLoadInput(sEarlier.c_str()) == PC_TEST_INPUT_LOADED, "the earlier script is refused");
    const std::vector<u16> before = Keys(frames);
    const int result = PcTestLoadInput(sScript.c_str());
    FuzzRequire(result == alone, "the same script gives another result");
    FuzzRequire(result == PC_TEST_INPUT_LOADED || result == PC_TEST_INPUT_REFUSED, "a readable script cannot be read");
    const std::vector<u16> after = Keys(frames);
    for (size_t i = 0; i < frames.size(); i++)
    {
        if (result != PC_TEST_INPUT_LOADED)
        {
            FuzzRequire(own[i] == released, "a refused script keeps presses");
            FuzzRequire(after[i] == before[i], "a refused script changed the keys of a frame");
        }
        else
            // Key register bits are 0 while held: the presses add up.
            FuzzRequire(after[i] == (u16)(before[i] & own[i]), "a loaded script does not add its own presses");
    }
    PcTestClearInput();
    return 0;
}
