// Authored game data for the union room chat's tests: three keyboard pages
// (with 0xF9 two-byte characters), the case table, the ten default phrases,
// the log and message texts, layer and window templates, flat-colour
// graphics and palettes; and the link the chat runs on: this game as the
// leader of real partner games on the air, or as a member whose leader is
// played by the test.
#pragma once
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "lz77_support.h"
#include "multiplayer/union_room_chat.h"
#include "multiplayer/union_room_chat_display.h"
#include "multiplayer/union_room_chat_objects.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "window_support.h"
#include "wlx_peer.h"

namespace union_room_chat_world {

using orvane_test::Bytes;
using orvane_test::GameChar;
using orvane_test::Text;

// The second bytes of the two-byte characters on the keyboard.
constexpr u8 kHeart = 0x01;   // page 0 row 5 column 1
constexpr u8 kNote = 0x02;    // page 2 row 0 columns 0 and 4

inline void SetPackText(u8 *object, size_t capacity, const std::vector<u8> &text)
{
    memset(object, EOS, capacity);
    memcpy(object, text.data(), text.size() < capacity ? text.size() : capacity);
}
#define UR_SET_TEXT(object, text) SetPackText(object, sizeof(object), text)

inline void SetRow(int page, int row, const std::vector<u8> &text)
{
    SetPackText(gUnionRoomKeyboardText[page * UNION_ROOM_KB_ROWS + row], UR_CHAT_KEY_ROW_SIZE, text);
}

// The keyboard: page 0 "ABCDE", "FGHIJ", ... with a two-byte character at
// row 5 column 1; page 1 the same in lower case; page 2 two-byte characters
// around three marks.
inline void InstallKeyboard()
{
    const char *upper[UNION_ROOM_KB_ROWS] = {"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY",
                                             "Z", "01234", "56789", "!?.,-", "ABCDE"};
    for (int row = 0; row < UNION_ROOM_KB_ROWS; row++)
    {
        if (row == 5)
            SetRow(0, row, Text({"Z", {CHAR_EXTRA_SYMBOL, kHeart}, "012"}));
        else
            SetRow(0, row, Text(upper[row]));
        std::string lower = upper[row];
        for (char &c : lower)
            c = (char)tolower(c);
        if (row == 5)
            SetRow(1, row, Text({"z", {CHAR_EXTRA_SYMBOL, kHeart}, "012"}));
        else
            SetRow(1, row, Text(lower.c_str()));
        SetRow(2, row, Text({{CHAR_EXTRA_SYMBOL, kNote}, "!?.", {CHAR_EXTRA_SYMBOL, kNote}}));
    }
    memset(sCaseToggleTable, 0, sizeof(sCaseToggleTable));
    for (char c = 'A'; c <= 'Z'; c++)
    {
        sCaseToggleTable[GameChar(c)] = GameChar((char)tolower(c));
        sCaseToggleTable[GameChar((char)tolower(c))] = GameChar(c);
    }
    sKeyboardPageMaxRow_Register[0] = UR_CHAT_PHRASES - 1;
}

inline void InstallTexts()
{
    UR_SET_TEXT(gText_Hello, Text("HELLO"));
    UR_SET_TEXT(gText_Critter2, Text("CRITTER"));
    UR_SET_TEXT(gText_Trade, Text("TRADE"));
    UR_SET_TEXT(gText_Battle, Text("BATTLE"));
    UR_SET_TEXT(gText_Lets, Text("LETS"));
    UR_SET_TEXT(gText_Ok, Text("OK"));
    UR_SET_TEXT(gText_Sorry, Text("SORRY"));
    UR_SET_TEXT(gText_YaySmileEmoji, Text({"YAY", {CHAR_EXTRA_SYMBOL, kHeart}}));
    UR_SET_TEXT(gText_ThankYou, Text("THANKS"));
    UR_SET_TEXT(gText_ByeBye, Text("BYE"));
    UR_SET_TEXT(gText_F700JoinedChat, Text({{CHAR_DYNAMIC, 0}, " JOINED"}));
    UR_SET_TEXT(gText_F700LeftChat, Text({{CHAR_DYNAMIC, 0}, " LEFT"}));
}

// Every graphic of the screen and its sprites: tiles of one colour, as LZ77
// literals in the pack's objects.
template <size_t N>
void FlatGfx(u32 (&object)[N], u32 bytes, u8 colour)
{
    std::vector<u8> tiles(bytes, PIXEL_FILL(colour));
    memset(object, 0, sizeof(object));
    orvane_test::WriteLz77Literals(tiles.data(), bytes, reinterpret_cast<u8 *>(object), sizeof(object));
}

// Layers 0-3 (text windows on layer 0, the panel and the keys on layer 1),
// the log, entry line, keys and page menu windows.
inline void InstallScreen()
{
    const BgTemplate bgs[4] = {{0, 0, 31, 0, 0, 0, 0}, {1, 2, 30, 0, 0, 1, 0}, {2, 2, 29, 0, 0, 2, 0x100},
                               {3, 2, 28, 0, 0, 3, 0}};
    memcpy(sUnionRoomChat_BgTemplates, bgs, sizeof(bgs));
    const WindowTemplate windows[4] = {{0, 8, 1, 21, 19, 15, 0x0A0}, {0, 9, 18, 15, 2, 12, 0x20A},
                                       {1, 1, 2, 7, 15, 14, 0x001}, {0, 1, 2, 8, 11, 13, 0x22A}};
    memcpy(sUnionRoomChat_WindowTemplates, windows, sizeof(windows));
    sMessageWindowInfo_LeaderLeaves[0] = {0, 0, 0, 1, 2, 0, 0, 0};
    FlatGfx(gUnionRoomChat_Panel_Gfx, 0x400, 7);
    FlatGfx(gUnionRoomChat_Bg_Gfx, 0x400, 9);
    std::vector<u8> map(0x800, 0);
    memset(gUnionRoomChat_Panel_Tilemap, 0, sizeof(gUnionRoomChat_Panel_Tilemap));
    orvane_test::WriteLz77Literals(map.data(), 0x800, reinterpret_cast<u8 *>(gUnionRoomChat_Panel_Tilemap),
                                   sizeof(gUnionRoomChat_Panel_Tilemap));
    memcpy(gUnionRoomChat_Bg_Tilemap, gUnionRoomChat_Panel_Tilemap, sizeof(gUnionRoomChat_Bg_Tilemap));
    for (int i = 0; i < 16; i++)
    {
        gUnionRoomChat_Bg_Pal[i] = (u16)(0x100 + i);
        sUnionRoomChat_TextEntry_Pal[i] = (u16)(0x200 + i);
        gUnionRoomChat_Unused_Pal[i] = (u16)(0x300 + i);
        sUnionRoomChat_Messages_Pal[i] = (u16)(0x400 + i);
        sUnionRoomChatInterfacePal[i] = (u16)(0x500 + i);
    }
    for (int i = 0; i < 32; i++)
        gUnionRoomChat_Panel_Pal[i] = (u16)(0x600 + i);
    FlatGfx(sSelectorCursor_Gfx, 4096, 1);
    FlatGfx(sCharacterSelectCursor_Gfx, 64, 2);
    FlatGfx(sTextEntryCursor_Gfx, 64, 3);
    FlatGfx(sRButton_Gfx, 128, 4);
    FlatGfx(gUnionRoomChat_Icons_Gfx, 1024, 5);
}

// The whole world, with the help system's R toggle on and a player name.
inline void InstallChatWorld()
{
    orvane_test::ResetDisplayEngine();
    orvane_test::InstallFrameAndMenuData();
    SetDefaultFontsPointer();
    DeactivateAllTextPrinters();
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    orvane_test::SetText(gSaveBlock2Ptr->playerName, Text("ME"));
    InstallKeyboard();
    InstallTexts();
    InstallScreen();
    UnionRoomChat_InitializeRegisteredTexts();
    gMain.state = 0;
    gMain.callback2 = nullptr;
    gMain.vblankCallback = nullptr;
    gHelpSystemToggleWithRButtonDisabled = FALSE;
}

// A chat message as a player sends it: type, name (bytes as given, up to 8)
// and, for a chat line, the line's bytes (else the sender's id).
inline std::vector<u8> Message(u8 type, const std::vector<u8> &name, const std::vector<u8> &lineOrId)
{
    std::vector<u8> m(UR_CHAT_MESSAGE_SIZE, 0);
    m[0] = type;
    memset(&m[1], EOS, UR_CHAT_NAME_SIZE);
    memcpy(&m[1], name.data(), name.size() < UR_CHAT_NAME_SIZE ? name.size() : UR_CHAT_NAME_SIZE);
    if (type == CHAT_MESSAGE_CHAT)
        memcpy(&m[9], lineOrId.data(), lineOrId.size() < UR_CHAT_ENTRY_SIZE ? lineOrId.size() : UR_CHAT_ENTRY_SIZE);
    else if (!lineOrId.empty())
        m[9] = lineOrId[0];
    return m;
}

// The text of a log line or entry line as ASCII: letters, digits and marks;
// '#' for the separator's four bytes, '*' for a two-byte character.
inline std::string Ascii(const u8 *text, size_t max = 64)
{
    std::string out;
    for (size_t i = 0; i < max && text[i] != EOS; i++)
    {
        u8 c = text[i];
        if (c == EXT_CTRL_CODE_BEGIN && i + 3 < max)
        {
            out += '#';
            i += 3;
            continue;
        }
        if (c == CHAR_EXTRA_SYMBOL)
        {
            out += '*';
            i++;
            continue;
        }
        char found = '?';
        for (int a = 32; a < 127; a++)
            if (GameChar((char)a) == c && a != ' ')
            {
                found = (char)a;
                break;
            }
        if (c == CHAR_SPACE)
            found = ' ';
        out += found;
    }
    return out;
}

}   // namespace union_room_chat_world
