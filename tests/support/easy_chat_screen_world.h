// The easy-chat input screen's game data for tests: the ten templates with
// their texts, the phrase frames, layers and windows, the alphabet keys and
// the unlock phrases, the screen's pictures in flat colours (every frame
// tile a colour of its part), and glyphs 6 pixels wide (easy_chat_world).
// RunEditor opens the screen on a phrase and drives it with keys.
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "easy_chat_keys.h"
#include "easy_chat_world.h"
#include "gfx/bg.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/easy_chat_2.h"
#include "item/easy_chat_3.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/main.h"

namespace easy_chat_screen_world {

struct Texts
{
    u32 used = 0;
};

inline Texts &UsedTexts()
{
    static Texts t;
    return t;
}

inline PcAddr ScreenText(const char *ascii)
{
    std::vector<u8> bytes = orvane_test::Text(ascii);
    u8 *dest = gEasyChatScreenTexts + UsedTexts().used;
    memcpy(dest, bytes.data(), bytes.size());
    dest[bytes.size()] = EOS;
    UsedTexts().used += (u32)bytes.size() + 1;
    return PcAddrOf(dest);
}

// Frame ids: 0 a 2 x 2 phrase, 1 2 x 3, 2 the mail's 2 x 5, 3 2 x 1.
constexpr EasyChatPhraseFrameDimensions kFrames[4] = {{3, 3, 24, 4}, {3, 2, 24, 6}, {3, 0, 24, 10}, {3, 4, 24, 2}};

// The unlock phrases.
constexpr u16 kProfileUnlock[4] = {EC_WORD(2, 0), EC_WORD(3, 0), EC_WORD(4, 0), EC_WORD(5, 0)};
constexpr u16 kQuestionnaireUnlock[4] = {EC_WORD(6, 0), EC_WORD(7, 0), EC_WORD(8, 0), EC_WORD(9, 0)};

inline void InstallTemplates()
{
    UsedTexts() = Texts();
    memset(gEasyChatScreenTexts, 0, sizeof(gEasyChatScreenTexts));
    struct Row
    {
        u8 type, columns, rows, frame;
        const char *title, *confirm;
    };
    const Row rows[EC_NUM_SCREEN_TEMPLATES] = {
        {0, 2, 2, 0, "PROFILE", "YOUR PROFILE"},  {1, 2, 3, 1, "START", "AT THE START"},
        {2, 2, 3, 1, "WON", "IF YOU WIN"},        {3, 2, 3, 1, "LOST", "IF YOU LOSE"},
        {4, 2, 5, 2, nullptr, "THE MAIL"},        {5, 2, 2, 0, nullptr, nullptr},
        {6, 2, 2, 0, "SONG", "THE SONG"},         {7, 2, 3, 1, "INTERVIEW", "THE ANSWER"},
        {9, 2, 1, 3, "HIP", "THE SAYING"},        {14, 2, 2, 0, "QUESTIONNAIRE", "THE ANSWER"},
    };
    PcAddr ok = ScreenText("IS IT OKAY");
    PcAddr help1 = ScreenText("COMBINE WORDS");
    PcAddr help2 = ScreenText("AND MAKE IT");
    for (int i = 0; i < EC_NUM_SCREEN_TEMPLATES; i++)
    {
        const Row &r = rows[i];
        sEasyChatScreenTemplates[i] = {r.type,
                                       r.columns,
                                       r.rows,
                                       r.frame,
                                       r.title != nullptr ? ScreenText(r.title) : 0,
                                       help1,
                                       help2,
                                       r.confirm != nullptr ? ScreenText(r.confirm) : 0,
                                       r.confirm != nullptr ? ok : 0};
    }
    easy_chat_world::SetName(gText_QuitEditing, "QUIT EDITING");
    easy_chat_world::SetName(gText_StopGivingCrtrMail, "STOP THE MAIL");
    easy_chat_world::SetName(gText_AllTextBeingEditedWill, "ALL TEXT WILL");
    easy_chat_world::SetName(gText_BeDeletedThatOkay, "BE DELETED");
    easy_chat_world::SetName(gText_DelAllCancelOk, "DEL ALL CANCEL OK");
    // The keys: row 0 the letters 1-6 then the other words (0), row 1 letters
    // 7-12, rows 2 and 3 the rest, with key (3, 6) naming no list.
    for (int k = 0; k < EC_ALPHABET_KEYS; k++)
        sAlphabetLayout[k] = (u8)(k < 6 ? k + 1 : k == 6 ? 0 : k < 13 ? k : k);
    sAlphabetLayout[27] = 40;
    memcpy(gEasyChatProfileUnlockPhrase, kProfileUnlock, sizeof(kProfileUnlock));
    memcpy(gEasyChatQuestionnaireUnlockPhrase, kQuestionnaireUnlock, sizeof(kQuestionnaireUnlock));
}

// Colour 1 of each background palette is a colour of its own; frame tile t
// of the phrase and chooser frames is filled with colour t.
inline void InstallGraphics()
{
    for (int i = 0; i < 16; i++)
    {
        gEasyChatWindow_Pal[i] = (u16)(0x0400 + i);
        sTextInputFrameOrange_Pal[i] = (u16)(0x0800 + i);
        sTextInputFrameGreen_Pal[i] = (u16)(0x0C00 + i);
    }
    for (int i = 0; i < 4; i++)
        sTitleText_Pal[i] = (u16)(0x1000 + i);
    for (int i = 0; i < 5; i++)
        sText_Pal[i] = (u16)(0x1400 + i);
    u8 tiles[12 * 32];
    for (int t = 0; t < 12; t++)
        memset(tiles + t * 32, (u8)(t * 0x11), 32);
    memset(sTextInputFrame_Gfx, 0, sizeof(sTextInputFrame_Gfx));
    orvane_test::WriteLz77Literals(tiles, sizeof(tiles), sTextInputFrame_Gfx, sizeof(sTextInputFrame_Gfx));
    u8 one[32];
    memset(one, 0x11, sizeof(one));
    memset(gEasyChatWindow_Gfx, 0, sizeof(gEasyChatWindow_Gfx));
    orvane_test::WriteLz77Literals(one, sizeof(one), gEasyChatWindow_Gfx, sizeof(gEasyChatWindow_Gfx));
    memset(gEasyChatWindow_Tilemap, 0, sizeof(gEasyChatWindow_Tilemap));
    memcpy(sPhraseFrameDimensions, kFrames, sizeof(kFrames));
    memset(sEasyChatBgTemplates, 0, sizeof(sEasyChatBgTemplates));
    const u8 charBase[4] = {0, 0, 1, 3};
    for (u8 bg = 0; bg < 4; bg++)
    {
        sEasyChatBgTemplates[bg].bg = bg;
        sEasyChatBgTemplates[bg].charBaseIndex = charBase[bg];
        sEasyChatBgTemplates[bg].mapBaseIndex = (u8)(31 - bg);
        sEasyChatBgTemplates[bg].priority = bg == 0 ? 0 : bg == 1 ? 1 : bg == 2 ? 2 : 3;
    }
    sEasyChatWindowTemplates[0] = {3, 0, 0, 16, 2, 10, 0x200};
    sEasyChatWindowTemplates[1] = {0, 1, 15, 28, 4, 15, 0x20};
    sEasyChatWindowTemplates[2] = {2, 1, 0, 28, 32, 3, 0};
    sEasyChatWindowTemplates[3] = DUMMY_WIN_TEMPLATE;
    sEasyChatYesNoWindowTemplate[0] = {0, 22, 9, 5, 4, 15, 0x100};
    const u8 offsets[7] = {10, 34, 58, 82, 106, 130, 154};
    memcpy(sAlphabetKeyboardColumnOffsets, offsets, sizeof(offsets));
    memset(sEasyChatKeyboardAlphabet, 0, sizeof(sEasyChatKeyboardAlphabet));
    const char *keys[4] = {"A B C D E F OTHERS", "G H I J K L", "M N O P Q R S", "T U V W X Y Z"};
    for (int i = 0; i < 4; i++)
    {
        std::vector<u8> t = orvane_test::Text(keys[i]);
        memcpy(sEasyChatKeyboardAlphabet + i * EC_KEYBOARD_TEXT_CAPACITY, t.data(), t.size());
        sEasyChatKeyboardAlphabet[i * EC_KEYBOARD_TEXT_CAPACITY + t.size()] = EOS;
    }
    easy_chat_world::SetName(sText_Underscore, "-");
    // The sprite sheets: flat colour 1.
    std::vector<u8> flat(EC_MODE_WINDOW_BYTES, 0x11);
    memset(gEasyChatTriangleCursor_Gfx, 0x11, sizeof(gEasyChatTriangleCursor_Gfx));
    memset(gEasyChatRectangleCursor_Gfx, 0x11, sizeof(gEasyChatRectangleCursor_Gfx));
    const std::pair<u8 *, u32> sheets[] = {{gEasyChatButtonWindow_Gfx, EC_BUTTON_WINDOW_BYTES},
                                           {gEasyChatMode_Gfx, EC_MODE_WINDOW_BYTES},
                                           {gEasyChatSelectGroupHelp_Gfx, EC_START_SELECT_BYTES},
                                           {gEasyChatScrollIndicator_Gfx, EC_SCROLL_INDICATOR_BYTES}};
    for (const auto &[dest, size] : sheets)
    {
        memset(dest, 0, EC_COMPRESSED_SHEET_CAPACITY);
        orvane_test::WriteLz77Literals(flat.data(), size, dest, EC_COMPRESSED_SHEET_CAPACITY);
    }
    for (int i = 0; i < EC_NUM_SPRITE_PALETTES * 16; i++)
        sEasyChatSpritePaletteColors[i] = (u16)(0x2000 + i);
    // Every sprite animation: one frame of 2 frames, then its end.
    for (AnimCmd *anim : {sAnim_RectangleCursor_OnGroup, sAnim_RectangleCursor_OnButton, sAnim_RectangleCursor_OnOthers,
                          sAnim_RectangleCursor_OnLetter, sAnim_ModeWindow_Hidden, sAnim_ModeWindow_ToGroup,
                          sAnim_ModeWindow_ToAlphabet, sAnim_ModeWindow_ToHidden, sAnim_ModeWindow_Transition,
                          sAnim_Frame0, sAnim_Frame1})
    {
        memset(anim, 0, EC_ANIM_CMDS * sizeof(AnimCmd));
        anim[0] = ANIM_FRAME(0, 2);
        anim[1] = ANIM_END;
    }
    easy_chat_world::InstallBlockGlyphs();
}

// The vocabulary of easy_chat_world, the screen's data and its pictures.
inline void Install()
{
    easy_chat_world::Install();
    SetDefaultFontsPointer();   // as the game's start-up leaves it
    InstallTemplates();
    InstallGraphics();
}

// --- Running the screen ---

inline u16 *sEditWords;
inline u8 sEditKind;
inline bool sReturned;
inline void CB2_Returned()
{
    sReturned = true;
}
inline void CB2_OpenEditor()
{
    DoEasyChatScreen(sEditKind, sEditWords, CB2_Returned);
}

struct EditorRun
{
    std::vector<u16> keys;
    int frames = 400;
    bool keepPixels = false;
    std::function<void(int frame)> onFrame;
    // The screen opens in a link room: the link-state update is the first
    // main callback instead of the key presser.
    bool linkRoom = false;
    // Set by the run.
    bool returned = false;
    size_t keysPressed = 0;
    std::vector<orvane_test::SceneFrame> shown;
};

inline easy_chat_keys::Run sKeys;
inline void CB1_Keys()
{
    if (!sReturned)
        easy_chat_keys::Press(sKeys);
}

// Opens the screen of a kind on words and presses the keys as it waits.
inline void RunEditor(u8 kind, u16 *words, EditorRun &run)
{
    sEditKind = kind;
    sEditWords = words;
    sReturned = false;
    sKeys = easy_chat_keys::Run{};
    sKeys.keys = run.keys;
    orvane_test::SceneOptions o;
    o.callback1 = run.linkRoom ? CB1_UpdateLinkState : CB1_Keys;
    o.callback2 = CB2_OpenEditor;
    o.frames = run.frames;
    o.keepPixels = run.keepPixels;
    o.onFrame = run.onFrame;
    run.shown = orvane_test::RunScene(o);
    run.returned = sReturned;
    run.keysPressed = sKeys.next;
}

}   // namespace easy_chat_screen_world
