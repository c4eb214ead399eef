// The launcher's JSON output. Strings escape quotes, backslashes and every
// control character, so no text from a library or a file name can end a
// string or a line early, and every byte that is not part of valid UTF-8,
// so the output stays valid JSON whatever a path holds.
#include <cstdio>

#include "launcher.h"

// The length of the valid UTF-8 sequence at p (shortest form, no
// surrogates, at most U+10FFFF), or 0.
static int Utf8Length(const unsigned char *p)
{
    unsigned char c = p[0];
    int n;
    unsigned min;
    unsigned code;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, min = 0x80, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = 0x800, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = 0x10000, code = c & 0x07;
    else
        return 0;
    for (int i = 1; i < n; i++)
    {
        if ((p[i] & 0xC0) != 0x80)   // the terminator ends a sequence too
            return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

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
        else if (c < 0x80)
            out += (char)c;
        else if (int n = Utf8Length((const unsigned char *)p))
        {
            out.append(p, (size_t)n);
            p += n - 1;
        }
        else
        {
            // A byte that is not UTF-8 is written as the code point of its value.
            char esc[8];
            snprintf(esc, sizeof(esc), "\\u%04x", c);
            out += esc;
        }
    }
    return out + "\"";
}

void PrintGameObject(const OrvaneGameInfo *info, const char *crtr)
{
    printf("{\"id\":%s,\"title\":%s,\"region\":%s,\"crtr\":%s}", JsonString(info->id).c_str(),
           JsonString(info->title).c_str(), JsonString(info->region).c_str(), JsonString(crtr).c_str());
}
