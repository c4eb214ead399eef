// The names the game's placeholders report through gFieldPlaceholderRecorder,
// kept in order for tests that check which ran and how often.
#pragma once
#include <string>
#include <vector>

namespace placeholder_calls {

inline std::vector<std::string> gCalls;

inline void Record(const char *name)
{
    gCalls.push_back(name);
}

inline int CallsOf(const char *name)
{
    int n = 0;
    for (const std::string &c : gCalls)
        n += c == name;
    return n;
}

}   // namespace placeholder_calls
