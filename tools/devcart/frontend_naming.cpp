// The development cartridge's naming screen: its three keyboards (capitals,
// small letters, digits and marks), the rows of keys as text in the
// cartridge's font, its layers, windows, colours and texts, and the sine
// table its cursor and banner move by.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "devcart.h"
#include "frontend/naming_screen.h"
#include "frontend_naming.h"
#include "frontend_sources.h"
#include "frontend_text.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "system/trig.h"

// --- Keyboards ---

// The keys of each keyboard, row by row; a blank key is a space.
static const char *const kKeys[KEYBOARD_COUNT][KBROW_COUNT] = {
    {"abcdefgh", "ijklmnop", "qrstuvwx", "yz .,'-!"},   // KEYBOARD_LETTERS_LOWER
    {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "YZ .,'-!"},   // KEYBOARD_LETTERS_UPPER
    {"01234567", "89?:/$  ", "        ", "        "},   // KEYBOARD_SYMBOLS
};

// Pixels between key columns.
static constexpr u8 kColumnWidth = 16;

static void InstallKeyboards()
{
    for (u8 kb = 0; kb < KEYBOARD_COUNT; kb++)
    {
        sPageColumnCounts[kb] = KBCOL_COUNT;
        for (int col = 0; col < KBCOL_COUNT; col++)
            sPageColumnXPos[kb * KBCOL_COUNT + col] = (u8)(kColumnWidth * col);
        for (int row = 0; row < KBROW_COUNT; row++)
        {
            // The row as the screen prints it: from the first column, every
            // key at least a column wide.
            std::vector<u8> text = {EXT_CTRL_CODE_BEGIN, TEXTCODE_COLUMN, 4, EXT_CTRL_CODE_BEGIN,
                                    TEXTCODE_MIN_ADVANCE, kColumnWidth};
            for (int col = 0; col < KBCOL_COUNT; col++)
            {
                std::vector<u8> key;
                if (!DevcartEncode(std::string(1, kKeys[kb][row][col]), &key) || key.size() != 1)
                {
                    DevcartError(std::string("a naming screen key has no character code: ") + kKeys[kb][row][col]);
                    key = {CHAR_SPACE};
                }
                sKeyboardChars[(kb * KBROW_COUNT + row) * KBCOL_COUNT + col] = key[0];
                text.push_back(key[0]);
            }
            text.push_back(EOS);
            DevcartPut("sNamingScreenKeyboardText", &sNamingScreenKeyboardText[(kb * KBROW_COUNT + row) * NAMING_TEXT_CAPACITY],
                       NAMING_TEXT_CAPACITY, text.data(), text.size());
        }
        // The keys in dark text on the keyboard's light colour.
        const u8 colours[3] = {1, 2, 3};   // background, text, shadow
        memcpy(&sKeyboardTextColors[kb * 3], colours, 3);
        sFillValues[kb] = 0x11;
    }
}

// --- Layers, windows, colours ---

static BgTemplate NamingLayer(u8 bg)
{
    BgTemplate t;
    memset(&t, 0, sizeof(t));
    t.bg = bg;
    t.charBaseIndex = bg == 0 ? 0 : 1;
    t.mapBaseIndex = (u8)(28 + bg);
    t.priority = bg;
    return t;
}

static void InstallLayout()
{
    for (u8 bg = 0; bg < 4; bg++)
        sNamingBgTemplates[bg] = NamingLayer(bg);
    const WindowTemplate windows[WIN_COUNT + 1] = {
        {1, 3, 10, 19, 8, 10, 0x030},   // the first keyboard page
        {2, 3, 10, 19, 8, 10, 0x0C8},   // the second
        {3, 8, 6, 17, 2, 10, 0x160},    // the name being typed
        {0, 8, 4, 17, 2, 11, 0x182},    // the title above it
        {0, 0, 0, 30, 2, 11, 0x1A4},    // the hint at the top
        {0xFF, 0, 0, 0, 0, 0, 0},
    };
    memcpy(sNamingWindowTemplates, windows, sizeof(windows));
    // Palette 0: the backdrop; palette 10: the keyboard (1 its keys' colour,
    // 2 and 3 the text); the title and hint use the window palette.
    std::vector<u16> menu(96, 0);
    menu[0] = (u16)(8 | 14 << 5 | 22 << 10);
    DevcartPutVector("gNamingScreenMenu_Pal", gNamingScreenMenu_Pal, menu);
    std::vector<u16> keyboard(16, 0);
    keyboard[1] = (u16)(29 | 30 << 5 | 31 << 10);
    keyboard[2] = (u16)(6 | 6 << 5 | 8 << 10);
    keyboard[3] = (u16)(20 | 20 << 5 | 22 << 10);
    keyboard[4] = (u16)(31 | 8 << 5 | 8 << 10);    // the player's name, a girl's
    keyboard[5] = (u16)(8 | 12 << 5 | 31 << 10);   // a boy's
    DevcartPutVector("gNamingScreenKeyboard_Pal", gNamingScreenKeyboard_Pal, keyboard);
    const u8 gender[6] = {1, 5, 3, 1, 4, 3};   // boy, girl: background, text, shadow
    memcpy(sGenderColors, gender, sizeof(gender));
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

// --- Texts ---

void DevcartInstallNaming(int edition)
{
    InstallKeyboards();
    InstallLayout();
    DevcartSetText("gText_YourName", gText_YourName, edition);
    DevcartSetText("gText_BoxName", gText_BoxName, edition);
    DevcartSetText("gText_CrtrsNickname", gText_CrtrsNickname, edition);
    DevcartSetText("gText_RivalsName", gText_RivalsName, edition);
    DevcartSetText("gText_MoveOkBack", gText_MoveOkBack, edition);
    DevcartSetText("gText_NamingMaleSymbol", gText_NamingMaleSymbol, edition);
    DevcartSetText("gText_NamingFemaleSymbol", gText_NamingFemaleSymbol, edition);
    DevcartSetText("gText_AlphabetUpperLower", gText_AlphabetUpperLower, edition);
    for (int m = 0; m < 4; m++)
    {
        const std::vector<u8> text = DevcartText("naming.sent_to_pc" + std::to_string(m + 1), edition);
        DevcartPut("sTransferredToPCMessages", &sTransferredToPCMessages[m * NAMING_MESSAGE_CAPACITY],
                   NAMING_MESSAGE_CAPACITY, text.data(), text.size());
    }
}
