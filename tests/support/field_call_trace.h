// The names of the calls the game traces through gFieldCallTrace,
// kept in order for tests that check which ran and how often.
#pragma once
#include <string>
#include <vector>

namespace field_call_trace {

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

}   // namespace field_call_trace
