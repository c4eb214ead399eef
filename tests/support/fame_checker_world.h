// Test content of the persons screen: person tables (non-trainers first,
// then trainers with names), quotes and facts told apart by their numbers,
// and the screen's layer and window templates.
#pragma once
#include <cstring>

#include "battle/battle.h"
#include "constants/characters.h"
#include "critter/move_relearner.h"
#include "game_text.h"
#include "pc_addr.h"
#include "script/fame_checker.h"
#include "pc_asset.h"

namespace orvane_test::fame_checker_world {

// Text i of a table: two characters, the table's letter and the index.
inline u8 sQuotes[NUM_FAMECHECKER_PERSONS * 2][4];
PC_GAME_RECORD(sQuotes);
inline u8 sFacts[NUM_FAMECHECKER_PERSONS * FC_FLAVOR_TEXTS][4];
PC_GAME_RECORD(sFacts);

// Text 27 is "QB1": Q for quotes, letter 27 % 26, digit 27 / 26. Three characters leave one byte
// of the 4-byte row for the terminator.
inline std::vector<u8> QuoteText(int i)
{
    return Text({{CHAR_A + 16, CHAR_A + i % 26, CHAR_0 + i / 26}});
}

// As for quotes but with F: text 30 is "FE1".
inline std::vector<u8> FactText(int i)
{
    return Text({{CHAR_A + 5, CHAR_A + i % 26, CHAR_0 + i / 26}});
}

// Person p's list name: non-trainers 0, 1, 13, 14 by their own names
// ("N0".."N3"), trainers by trainer 100 + p's name ("T" and the letter).
inline std::vector<u8> NameOf(int person)
{
    // These four cases must match nonTrainers in Install, in the same order. Any other person gets
    // a letter by index, so person 2 is "TC".
    switch (person)
    {
    case 0: return Text("N0");
    case 1: return Text("N1");
    case 13: return Text("N2");
    case 14: return Text("N3");
    default: return Text({{CHAR_A + 19, CHAR_A + person}});
    }
}

// Builds the strings first and then stores their addresses in the screen's tables; the string
// arrays are static, so the addresses stay valid after this returns.
inline void Install()
{
    const u8 nonTrainers[4] = {0, 1, 13, 14};
    for (u16 p = 0; p < NUM_FAMECHECKER_PERSONS; p++)
        sTrainerIdxs[p] = (u16)(100 + p);
    // Overwrites four of the trainer numbers just set, so it must come second: person 13 changes
    // from 113 to FC_NONTRAINER_BASE + 2.
    for (u16 n = 0; n < 4; n++)
        sTrainerIdxs[nonTrainers[n]] = (u16)(FC_NONTRAINER_BASE + n);
    u8 *names[4] = {gZovuVuzevizElderName, gZovuVuzevizPosieName, gZovuVuzevizTobinName, gZovuVuzevizMrCorvellName};
    for (int n = 0; n < 4; n++)
    {
        std::vector<u8> name = NameOf(nonTrainers[n]);
        memcpy(names[n], name.data(), name.size());
    }
    for (int p = 0; p < NUM_FAMECHECKER_PERSONS; p++)
    {
        std::vector<u8> name = NameOf(p);
        // Filling the whole field with EOS ends the name whatever its length. Trainers at the four
        // non-trainer positions get names too, though sTrainerIdxs does not point to them.
        memset(gTrainers[100 + p].trainerName, EOS, 12);
        memcpy(gTrainers[100 + p].trainerName, name.data(), name.size());
    }
    for (int i = 0; i < NUM_FAMECHECKER_PERSONS * 2; i++)
    {
        std::vector<u8> t = QuoteText(i);
        memcpy(sQuotes[i], t.data(), t.size());
        sZovuVuzevizNameAndQuotesPointers[i] = PcAddrOf(sQuotes[i]);
    }
    // One text serves as the fact, its place and its object, so what the screen shows gives the
    // index but not which of the three tables it came from.
    for (int i = 0; i < NUM_FAMECHECKER_PERSONS * FC_FLAVOR_TEXTS; i++)
    {
        std::vector<u8> t = FactText(i);
        memcpy(sFacts[i], t.data(), t.size());
        sZovuVuzevizFlavorTextPointers[i] = PcAddrOf(sFacts[i]);
        sFlavorTextOriginLocationTexts[i] = PcAddrOf(sFacts[i]);
        sFlavorTextOriginObjectNameTexts[i] = PcAddrOf(sFacts[i]);
    }
    std::vector<u8> cancel = Text("CANCEL");
    memcpy(gZovuVuzevizText_Cancel, cancel.data(), cancel.size());
    std::vector<u8> clear = Text(" ");
    memcpy(gZovuVuzevizText_ClearTextbox, clear.data(), clear.size());
    // Four layers on their own map blocks; the list, help, message and
    // origin windows.
    for (u8 bg = 0; bg < 4; bg++)
    {
        BgTemplate t = {};
        t.bg = bg;
        // Layer 0 has its own character base; the other three share base 1.
        t.charBaseIndex = bg == 0 ? 0 : 1;
        t.mapBaseIndex = (u16)(28 + bg);
        t.priority = bg;
        sUIBgTemplates[bg] = t;
    }
    // Tiles are packed without gaps: 9 x 10 = 0x5A from 0x001 brings the next window to 0x05B, 24
    // x 2 more to 0x08B, and 26 x 4 more to 0x0F3. A changed window size means moving each start
    // after it.
    sUIWindowTemplates[0] = {0, 1, 1, 9, 10, 15, 0x001};
    sUIWindowTemplates[1] = {0, 0, 0, 24, 2, 15, 0x05B};
    sUIWindowTemplates[2] = {0, 2, 15, 26, 4, 15, 0x08B};
    sUIWindowTemplates[3] = {0, 15, 10, 11, 4, 15, 0x0F3};
    // Layer 0xFF marks the end of the list.
    sUIWindowTemplates[4] = {0xFF, 0, 0, 0, 0, 0, 0};
}

// Sets what Install filled to zero, not to its earlier values. The quote and fact strings stay,
// but the tables no longer point to them.
inline void Remove()
{
    memset(sTrainerIdxs, 0, sizeof(sTrainerIdxs));
    memset(sZovuVuzevizNameAndQuotesPointers, 0, sizeof(sZovuVuzevizNameAndQuotesPointers));
    memset(sZovuVuzevizFlavorTextPointers, 0, sizeof(sZovuVuzevizFlavorTextPointers));
    memset(sFlavorTextOriginLocationTexts, 0, sizeof(sFlavorTextOriginLocationTexts));
    memset(sFlavorTextOriginObjectNameTexts, 0, sizeof(sFlavorTextOriginObjectNameTexts));
    // The loop sees plain pointers, so sizeof would give a pointer's size; the capacity is named
    // instead.
    for (u8 *t : {gZovuVuzevizElderName, gZovuVuzevizPosieName, gZovuVuzevizTobinName, gZovuVuzevizMrCorvellName})
        memset(t, 0, FC_NAME_CAPACITY);
    memset(gZovuVuzevizText_Cancel, 0, sizeof(gZovuVuzevizText_Cancel));
    memset(gZovuVuzevizText_ClearTextbox, 0, sizeof(gZovuVuzevizText_ClearTextbox));
    memset(sUIBgTemplates, 0, sizeof(sUIBgTemplates));
    memset(sUIWindowTemplates, 0, sizeof(sUIWindowTemplates));
    // Covers the same trainers, from 100 up, and the same 12 bytes as Install; change both
    // together.
    for (int p = 0; p < NUM_FAMECHECKER_PERSONS; p++)
        memset(gTrainers[100 + p].trainerName, 0, 12);
}

}   // namespace orvane_test::fame_checker_world
