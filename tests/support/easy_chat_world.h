// A small easy-chat vocabulary in the word objects: every group with a few
// words whose storage order is not their alphabetical order, species and
// move value lists with their names, the 27 letter lists (one with
// alternatives for one text, one whose last set runs past its end, one
// longer than a letter can hold), group names and the questionnaire's
// defaults. Words are named by EC_WORD(group, index).
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constants/flags.h"
#include "constants/vars.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "game_text.h"
#include "font_support.h"
#include "gfx/font.h"
#include "item/easy_chat.h"
#include "item/mail.h"
#include "lz77_support.h"
#include "script/event_data.h"
#include "script/quest_log_events.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

namespace easy_chat_world {

// Species of the value lists; 410 is the form-changing species.
constexpr u16 kSpeciesA = 1, kSpeciesB = 4, kSpeciesC = 7, kQuadrix = SPECIES_QUADRIX;
constexpr u16 kQuadrixNational = 386;
constexpr u16 kMoveA = 10, kMoveB = 20, kMoveC = 30;
constexpr u16 kTrainerWords = 26;
constexpr u16 kTrainerDisabled = 13;

struct Pools
{
    u32 texts = 0;
    u32 records = 0;
    u32 values = 0;
    u32 letters = 0;
};

inline Pools &Used()
{
    static Pools pools;
    return pools;
}

inline PcAddr AddText(const std::string &ascii)
{
    std::vector<u8> bytes = orvane_test::Text(ascii.c_str());
    u8 *dest = gEasyChatTexts + Used().texts;
    memcpy(dest, bytes.data(), bytes.size());
    dest[bytes.size()] = EOS;
    Used().texts += (u32)bytes.size() + 1;
    return PcAddrOf(dest);
}

// The texts of a word-list group in storage order; each record's
// alphabeticalOrder names the word that stands in its place alphabetically.
inline void SetWordGroup(u8 group, const std::vector<std::string> &texts, const std::vector<int> &disabled = {})
{
    EasyChatWordInfo *records = gEasyChatWordRecords + Used().records;
    std::vector<int> order(texts.size());
    for (size_t i = 0; i < texts.size(); i++)
        order[i] = (int)i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return texts[a] < texts[b]; });
    u16 enabled = 0;
    for (size_t i = 0; i < texts.size(); i++)
    {
        bool off = std::find(disabled.begin(), disabled.end(), (int)i) != disabled.end();
        records[i] = {AddText(texts[i]), order[i], off ? 0 : 1};
        enabled += !off;
    }
    Used().records += (u32)texts.size();
    sEasyChatGroups[group] = {PcAddrOf(records), (u16)texts.size(), enabled};
}

inline void SetValueGroup(u8 group, const std::vector<u16> &values)
{
    u16 *list = gEasyChatValueLists + Used().values;
    for (size_t i = 0; i < values.size(); i++)
        list[i] = values[i];
    Used().values += (u32)values.size();
    sEasyChatGroups[group] = {PcAddrOf(list), (u16)values.size(), (u16)values.size()};
}

inline void SetLetterList(u8 letter, const std::vector<u16> &entries, s32 numWords)
{
    u16 *list = gEasyChatLetterWords + Used().letters;
    for (size_t i = 0; i < entries.size(); i++)
        list[i] = entries[i];
    Used().letters += (u32)entries.size();
    sEasyChatWordsByLetterPointers[letter] = {PcAddrOf(list), numWords};
}

inline void SetLetterList(u8 letter, const std::vector<u16> &entries)
{
    SetLetterList(letter, entries, (s32)entries.size());
}

template <size_t N>
inline void SetName(u8 (&dest)[N], const char *ascii)
{
    std::vector<u8> bytes = orvane_test::Text(ascii);
    memset(dest, EOS, N);
    memcpy(dest, bytes.data(), std::min(bytes.size(), N));
}

// The word texts: Trainer word i is "TR" and the letter 'Z' - i (so storage
// order is reverse alphabetical); groups 2-16 hold "Gnn B" then "Gnn A";
// group 14 holds a five- and a six-letter word; group 15 a twenty-letter
// word; group 16 a record whose order names no word.
inline void InstallWords()
{
    std::vector<std::string> trainer;
    for (int i = 0; i < kTrainerWords; i++)
        trainer.push_back(std::string("TR") + (char)('Z' - i));
    SetWordGroup(EC_GROUP_TRAINER, trainer, {kTrainerDisabled});
    for (u8 g = 2; g <= 13; g++)
    {
        char b[8], a[8];
        snprintf(b, sizeof(b), "G%02dB", g);
        snprintf(a, sizeof(a), "G%02dA", g);
        SetWordGroup(g, {b, a});
    }
    SetWordGroup(14, {"FIVEE", "SIXSIX"});
    SetWordGroup(15, {"LONGWORDLONGWORDLONG", "G15A"});
    SetWordGroup(16, {"G16B", "G16A"});
    gEasyChatWordRecords[Used().records - 1].alphabeticalOrder = 5;   // past numWords
    SetWordGroup(EC_GROUP_EVENTS, {"EVA", "EVB", "EVC"}, {0});
    std::vector<std::string> sayings;
    for (int i = 0; i < EC_NUM_TRENDY_SAYINGS; i++)
    {
        char t[8];
        snprintf(t, sizeof(t), "TS%02d", i);
        sayings.push_back(t);
    }
    SetWordGroup(EC_GROUP_TRENDY_SAYING, sayings, [] {
        std::vector<int> all;
        for (int i = 0; i < EC_NUM_TRENDY_SAYINGS; i++)
            all.push_back(i);
        return all;
    }());
    sEasyChatGroups[EC_GROUP_TRENDY_SAYING].numEnabledWords = 0;
    SetValueGroup(EC_GROUP_CRITTER, {kSpeciesA, kSpeciesB, kSpeciesC, kQuadrix});
    SetValueGroup(EC_GROUP_CRITTER_2, {kSpeciesA, kSpeciesB, kSpeciesC});
    SetValueGroup(EC_GROUP_MOVE_1, {kMoveA, kMoveB});
    SetValueGroup(EC_GROUP_MOVE_2, {kMoveC});
    SetName(gSpeciesNames[kSpeciesA], "SPA");
    SetName(gSpeciesNames[kSpeciesB], "SPB");
    SetName(gSpeciesNames[kSpeciesC], "SPC");
    SetName(gSpeciesNames[kQuadrix], "QUAD");
    SetName(gMoveNames[kMoveA], "MVA");
    SetName(gMoveNames[kMoveB], "MVB");
    SetName(gMoveNames[kMoveC], "MVC");
    sSpeciesToNationalCritterdexNum[kSpeciesA - 1] = kSpeciesA;
    sSpeciesToNationalCritterdexNum[kSpeciesB - 1] = kSpeciesB;
    sSpeciesToNationalCritterdexNum[kSpeciesC - 1] = kSpeciesC;
    sSpeciesToNationalCritterdexNum[kQuadrix - 1] = kQuadrixNational;
    for (u8 g = 0; g < EC_NUM_GROUPS; g++)
        sEasyChatGroupNamePointers[g] = AddText("NAME" + std::to_string(g));
}

// Letter lists: A offers G02A, then one text with the alternatives EVB
// (group 17, offered only after the game is cleared) and G03A; B offers
// SPB as a group-21 word, then as a group-0 word; Z's last set runs past
// the list; list 0 repeats one word 300 times.
inline void InstallLetters()
{
    SetLetterList(1, {EC_WORD(2, 1), 0xFFFF, 2, EC_WORD(EC_GROUP_EVENTS, 1), EC_WORD(3, 1)});
    SetLetterList(2, {0xFFFF, 2, EC_WORD(EC_GROUP_CRITTER_2, kSpeciesB), EC_WORD(EC_GROUP_CRITTER, kSpeciesB)});
    SetLetterList(26, {EC_WORD(4, 1), 0xFFFF, 5, EC_WORD(5, 1)});
    SetLetterList(0, std::vector<u16>(300, EC_WORD(6, 0)));
}

// The save cleared and pointed, the vocabulary installed, nothing seen, no
// national index, the game not cleared.
inline void Install()
{
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
    memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
    Used() = Pools();
    memset(sEasyChatGroups, 0, sizeof(sEasyChatGroups));
    memset(gEasyChatWordRecords, 0, sizeof(gEasyChatWordRecords));
    memset(gEasyChatValueLists, 0, sizeof(gEasyChatValueLists));
    memset(gEasyChatTexts, 0, sizeof(gEasyChatTexts));
    memset(sEasyChatGroupNamePointers, 0, sizeof(sEasyChatGroupNamePointers));
    memset(sEasyChatWordsByLetterPointers, 0, sizeof(sEasyChatWordsByLetterPointers));
    memset(gEasyChatLetterWords, 0, sizeof(gEasyChatLetterWords));
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    SetName(gText_ThreeQuestionMarks, "???");
    InstallWords();
    InstallLetters();
}

inline void Seen(u16 species)
{
    GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_SET_SEEN);
}

inline void ClearGame()
{
    FlagSet(FLAG_SYS_GAME_CLEAR_ID);
}

// The text of a word list as ASCII, for comparing phrases.
inline std::string Ascii(const u8 *text)
{
    std::string out;
    for (; *text != EOS; text++)
    {
        if (*text == CHAR_SPACE)
            out += ' ';
        else if (*text == CHAR_NEWLINE)
            out += '|';
        else if (*text >= CHAR_A && *text <= CHAR_A + 25)
            out += (char)('A' + *text - CHAR_A);
        else if (*text >= CHAR_0 && *text <= CHAR_9)
            out += (char)('0' + *text - CHAR_0);
        else if (*text == CHAR_QUESTION_MARK)
            out += '?';
        else
            out += '#';
    }
    return out;
}

// --- The mail view ---

// Stationery of kind k: colour 0 black, colours 1-15 a flat colour of its
// own, one tile of colour 1 and a map of that tile over the screen.
constexpr u16 KindColour(int kind)
{
    return (u16)(0x0400 * (kind % 8) + 0x0021 * (kind + 1));
}

constexpr u32 kStationeryStride = 0x1000;
constexpr u16 kMapBytes = 32 * 20 * 2;
constexpr u16 kTextColour = 0x7C00;   // text colour 1 (palette 15 entry 1)

inline void InstallStationery()
{
    memset(gMailStationery, 0, sizeof(gMailStationery));
    memset(sGfxHeaders, 0, sizeof(sGfxHeaders));
    for (int kind = 0; kind < MAIL_KIND_COUNT; kind++)
    {
        u8 *base = gMailStationery + kind * kStationeryStride;
        u16 *pal = reinterpret_cast<u16 *>(base);
        for (int i = 1; i < 16; i++)
            pal[i] = KindColour(kind);
        u8 tile[32];
        memset(tile, 0x11, sizeof(tile));
        u8 *tiles = base + 32;
        orvane_test::WriteLz77Literals(tile, sizeof(tile), tiles, 64);
        u8 *map = base + 128;
        memset(map, 0, kMapBytes);
        sGfxHeaders[kind] = {PcAddrOf(pal), PcAddrOf(tiles), PcAddrOf(map), kMapBytes, {0x1111, 0x2222}, 0};
    }
}

// Every layout: rows of 3, 3, 3 words (the first row at x 8 + 4), each 16
// pixels high; the name at (nameX, nameY) of the kind.
inline void InstallLayouts(int rows = 3)
{
    memset(sLayout_5x2, 0, sizeof(sLayout_5x2));
    for (int r = 0; r < MAIL_LAYOUT_ROWS_CAPACITY; r++)
    {
        sLayout_5x2[r].numWordsInLine = 3;
        sLayout_5x2[r].lineXoffset = 4;
        sLayout_5x2[r].lineHeight = 16;
    }
    for (int kind = 0; kind < MAIL_KIND_COUNT; kind++)
        sMessageLayouts_5x2[kind] = {(u8)rows, 0, 8, 3, 8, {0, 0, 0}, PcAddrOf(sLayout_5x2)};
}

// Glyphs for fonts 0-2: every character but the space a solid 6 x 8 block
// at the glyph's top left, 6 pixels wide.
inline void InstallBlockGlyphs()
{
    for (u16 *glyphs : {sFontNormalCopy1LatinGlyphs, sFontNormalLatinGlyphs})
    {
        memset(glyphs, 0, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS * sizeof(u16));
        for (int g = 1; g < NUM_GLYPHS; g++)
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 6; x++)
                    orvane_test::SetTilePixel(glyphs + g * 4 * GLYPH_TILE_WORDS, x, y, 1);
    }
    memset(sFontNormalCopy1LatinGlyphWidths, 6, NUM_GLYPHS);
    memset(sFontNormalLatinGlyphWidths, 6, NUM_GLYPHS);
    orvane_test::FillHalfRowOffsets();
}

// Layers 0 (the windows, in front), 1 (stationery) and 2; window 0 the
// message over the top of the screen, window 1 the name line at the bottom.
inline void InstallMailView()
{
    InstallStationery();
    InstallLayouts();
    InstallBlockGlyphs();
    memset(sMailViewBgTemplates, 0, sizeof(sMailViewBgTemplates));
    sMailViewBgTemplates[0].bg = 0;
    sMailViewBgTemplates[0].charBaseIndex = 2;
    sMailViewBgTemplates[0].mapBaseIndex = 31;
    sMailViewBgTemplates[0].priority = 0;
    sMailViewBgTemplates[1].bg = 1;
    sMailViewBgTemplates[1].charBaseIndex = 0;
    sMailViewBgTemplates[1].mapBaseIndex = 30;
    sMailViewBgTemplates[1].priority = 1;
    sMailViewBgTemplates[2].bg = 2;
    sMailViewBgTemplates[2].charBaseIndex = 0;
    sMailViewBgTemplates[2].mapBaseIndex = 29;
    sMailViewBgTemplates[2].priority = 2;
    sMailViewWindowTemplates[0] = {0, 0, 0, 30, 16, 15, 1};
    sMailViewWindowTemplates[1] = {0, 0, 17, 30, 2, 15, 1 + 30 * 16};
    sMailViewWindowTemplates[2] = DUMMY_WIN_TEMPLATE;
    const u16 gender[4] = {0x0011, 0x0022, 0x0033, 0x0044};
    memcpy(sGenderPals, gender, sizeof(gender));
    sMailViewTextColor[0] = 0;
    sMailViewTextColor[1] = 1;
    sMailViewTextColor[2] = 0;
    SetName(gText_From, "FROM ");
}

}   // namespace easy_chat_world
