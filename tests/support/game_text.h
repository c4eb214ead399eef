// Game text for tests: plain ASCII letters, digits and a few marks turned
// into the game's character codes, and raw bytes joined onto them.
//
//   std::vector<u8> text = Text({"AB", {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 4}, "C"});
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "script/script_asm.h"
#include "vnt/types.h"

namespace orvane_test {

inline u8 GameChar(char c)
{
    return ScriptAsmGameChar(c);
}

// One piece of a text: ASCII (without terminator) or raw bytes.
struct TextPiece
{
    std::vector<u8> bytes;
    TextPiece(const char *ascii)
    {
        for (const char *p = ascii; *p != '\0'; p++)
            bytes.push_back(GameChar(*p));
    }
    TextPiece(std::initializer_list<int> raw)
    {
        for (int b : raw)
            bytes.push_back((u8)b);
    }
};

// The pieces joined, without a terminator.
inline std::vector<u8> Bytes(std::initializer_list<TextPiece> pieces)
{
    std::vector<u8> out;
    for (const TextPiece &piece : pieces)
        out.insert(out.end(), piece.bytes.begin(), piece.bytes.end());
    return out;
}

// The pieces joined and terminated with EOS.
inline std::vector<u8> Text(std::initializer_list<TextPiece> pieces)
{
    std::vector<u8> out = Bytes(pieces);
    out.push_back(EOS);
    return out;
}

inline std::vector<u8> Text(const char *ascii)
{
    return Text({TextPiece(ascii)});
}

// Copies a text into a buffer (a fixed array such as gStringVar1).
template <size_t N>
void SetText(u8 (&buffer)[N], const std::vector<u8> &text)
{
    memset(buffer, EOS, N);
    memcpy(buffer, text.data(), text.size() < N ? text.size() : N);
}

// The bytes from p up to and including the first EOS (at most max bytes).
inline std::vector<u8> UpToEos(const u8 *p, size_t max = 2000)
{
    std::vector<u8> out;
    for (size_t i = 0; i < max; i++)
    {
        out.push_back(p[i]);
        if (p[i] == EOS)
            break;
    }
    return out;
}

}   // namespace orvane_test
