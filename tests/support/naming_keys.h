// A player at the naming screen, for the tests of the screens that open it:
// the screen's test content with the name's characters on its keyboard, and
// the keys that type the name through the real screen and confirm it.
//
//   orvane_test::InstallNamingKeyboard(name);       // before the screen opens
//   orvane_test::NameTyper typer(name);
//   ... each frame, before the callbacks: if (u16 k = typer.Keys()) press k
//   orvane_test::NamingScreenWatch watch;            // what the screens asked of it
//   ... each frame: watch.Frame()
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "frontend/naming_screen.h"
#include "naming_support.h"
#include "system/main.h"
#include "vnt/io_reg.h"

namespace orvane_test {

// The characters of a name up to its end byte.
inline std::vector<u8> NameChars(const u8 *name)
{
    std::vector<u8> chars;
    for (size_t i = 0; name != nullptr && name[i] != EOS; i++)
        chars.push_back(name[i]);
    return chars;
}

// The naming screen's test content (naming_support.h), the name's characters
// taking the first keys of the upper-case page, the page the screens open on.
inline void InstallNamingKeyboard(const std::vector<u8> &chars)
{
    InstallNamingData();
    u8 *upper = &sKeyboardChars[KEYBOARD_LETTERS_UPPER * KBROW_COUNT * KBCOL_COUNT];
    const size_t keys = (size_t)KBROW_COUNT * kColumns[KEYBOARD_LETTERS_UPPER];
    size_t placed = 0;
    for (u8 c : chars)
    {
        bool there = false;
        for (size_t k = 0; k < placed; k++)
            there = there || upper[k / kColumns[KEYBOARD_LETTERS_UPPER] * KBCOL_COUNT +
                                   k % kColumns[KEYBOARD_LETTERS_UPPER]] == c;
        if (there)
            continue;
        ASSERT_LT(placed, keys) << "more characters than the page has keys";
        upper[placed / kColumns[KEYBOARD_LETTERS_UPPER] * KBCOL_COUNT + placed % kColumns[KEYBOARD_LETTERS_UPPER]] = c;
        placed++;
    }
}

// Types the name on the open naming screen as a player does, one press every
// other frame: B for each character that does not belong, the cursor moved
// onto each key (the page changed with SELECT where the key is on another),
// A on it, then START and A on OK. An empty name confirms what is there.
class NameTyper
{
public:
    explicit NameTyper(std::vector<u8> name) : name_(std::move(name)) {}

    // This frame's keys: 0 while no naming screen takes keys.
    u16 Keys()
    {
        NamingScreenData *s = sNamingScreen;
        if (s == nullptr || gMain.callback2 != CB2_NamingScreen || s->state != STATE_HANDLE_INPUT || pressed_)
        {
            pressed_ = false;
            return 0;
        }
        pressed_ = true;
        size_t typed = 0;
        while (typed < sizeof(s->textBuffer) && s->textBuffer[typed] != EOS)
            typed++;
        size_t same = 0;
        while (same < typed && same < name_.size() && s->textBuffer[same] == name_[same])
            same++;
        if (typed > same)
            return B_BUTTON;
        if (same == name_.size())
        {
            confirmed_ = GetKeyRoleAtCursorPos() == KEY_ROLE_OK;
            return confirmed_ ? A_BUTTON : START_BUTTON;
        }
        int keyboard, row, col;
        if (!Find(name_[same], &keyboard, &row, &col))
        {
            ADD_FAILURE() << "no key types character " << (int)name_[same];
            return START_BUTTON;
        }
        static const u8 kPageKeyboard[KBPAGE_COUNT] = {KEYBOARD_SYMBOLS, KEYBOARD_LETTERS_UPPER,
                                                       KEYBOARD_LETTERS_LOWER};
        if (kPageKeyboard[s->currentPage % KBPAGE_COUNT] != keyboard)
            return SELECT_BUTTON;
        s16 x, y;
        GetCursorPos(&x, &y);
        if (x != col)
            return x < col ? DPAD_RIGHT : DPAD_LEFT;
        if (y != row)
            return y < row ? DPAD_DOWN : DPAD_UP;
        return A_BUTTON;
    }

    // Whether A was given on OK.
    bool Confirmed() const { return confirmed_; }

private:
    static bool Find(u8 c, int *keyboard, int *row, int *col)
    {
        for (int kb = 0; kb < KEYBOARD_COUNT; kb++)
        {
            const int columns = sPageColumnCounts[kb] > KBCOL_COUNT ? KBCOL_COUNT : sPageColumnCounts[kb];
            for (int r = 0; r < KBROW_COUNT; r++)
                for (int k = 0; k < columns; k++)
                    if (sKeyboardChars[(kb * KBROW_COUNT + r) * KBCOL_COUNT + k] == c)
                    {
                        *keyboard = kb;
                        *row = r;
                        *col = k;
                        return true;
                    }
        }
        return false;
    }

    std::vector<u8> name_;
    bool pressed_ = false;
    bool confirmed_ = false;
};

// What a screen asked of the naming screen, read from the screen's own record
// on the frame it starts loading: how often it opened, and the last opening's
// template, buffer and creature.
struct NamingScreenWatch
{
    u32 openings = 0;
    u8 templateNum = 0;
    u8 *destBuffer = nullptr;
    u16 species = 0;
    u32 personality = 0;
    bool loading = false;

    void Frame()
    {
        const bool nowLoading = gMain.callback2 == CB2_LoadNamingScreen && sNamingScreen != nullptr;
        if (nowLoading && !loading)
        {
            openings++;
            templateNum = sNamingScreen->templateNum;
            destBuffer = sNamingScreen->destBuffer;
            species = sNamingScreen->critterSpecies;
            personality = sNamingScreen->critterPersonality;
        }
        loading = nowLoading;
    }
};

}   // namespace orvane_test
