// The launcher's JSON output. Strings escape quotes, backslashes and every
// control character, so no text from a library or a file name can end a
// string or a line early.
#include <cstdio>

#include "launcher.h"

std::string JsonString(const char *text)
{
    std::string out = "\"";
    for (const char *p = text != nullptr ? text : ""; *p != 0; p++)
    {
        unsigned char c = (unsigned char)*p;
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += (char)c;
        }
        else if (c < 0x20)
        {
            char esc[8];
            snprintf(esc, sizeof(esc), "\\u%04x", c);
            out += esc;
        }
        else
            out += (char)c;
    }
    return out + "\"";
}

void PrintGameObject(const OrvaneGameInfo *info, const char *crtr)
{
    printf("{\"id\":%s,\"title\":%s,\"region\":%s,\"crtr\":%s}", JsonString(info->id).c_str(),
           JsonString(info->title).c_str(), JsonString(info->region).c_str(), JsonString(crtr).c_str());
}
