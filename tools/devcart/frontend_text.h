// The front end's texts, read from tools/devcart/frontend/texts.txt and
// written in the game's character codes.
//
//   [gText_NewGame]              a text, named after the object it fills
//   NEW GAME
//   [gText_Title linnet]         the same for one edition only
//
// A text runs to the next name; its line breaks become the game's new-line
// code and its blank lines at the end are dropped. Inside a text, {p} waits
// for a button and scrolls, {c} waits and clears, {PLAYER} and {RIVAL} are
// the names the player chose, {...} an ellipsis,
// {arrow} the menu cursor, {male} and {female} the two signs.
#pragma once
#include <string>
#include <vector>

#include "frontend_sources.h"
#include "vnt/types.h"

// The code of the menu cursor's arrow, a glyph of this font only.
constexpr u8 kDevcartArrow = 0xEF;

// ASCII and the braced codes above into game codes, without a terminator;
// false (and the text left short) for a character the game has no code for.
bool DevcartEncode(const std::string &ascii, std::vector<u8> *out);

// The text of that name for an edition, terminated; an error is recorded
// (and a blank text given) when the table has none.
std::vector<u8> DevcartText(const std::string &name, int edition);

// Fills an object with a text (its EOS included), recording an error when
// it does not fit.
template <size_t N>
void DevcartSetText(const char *object, u8 (&dst)[N], int edition)
{
    const std::vector<u8> text = DevcartText(object, edition);
    DevcartPut(object, dst, N, text.data(), text.size());
}
