// Layer tables: what counts as a table, read from the end of a library file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "layer_support.h"
#include "pc_layer_table.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Start and exclusive end of the asset section. A range at 0x300 with length 0x101 ends at 0x401
// and is refused for one byte.
const PcLayerBounds kBounds = {0x100, 0x400};

// Two ROM tables over the same three ranges, whose lengths add up to 40 + 12 + 100 = 152, the
// total that the parser checks. Cases start from this and break one thing.
PcLayerSpec ValidSpec(PcLayerKind kind = PC_LAYER_MAIN)
{
    SyntheticRom rom = MakeSyntheticRom({{0x100, 40}, {0x200, 12}, {0x300, 100}}, 4096, 7, 16, kind, "alt");
    PcLayerSpec layout = rom.layout;
    SyntheticRom second = MakeSyntheticRom(layout.ranges, 2048, 8, 50, kind, "alt");
    layout.roms.push_back(second.layout.roms[0]);
    return layout;
}

// Overwrites four bytes in the machine's own byte order. memcpy allows an unaligned offset; the
// caller must keep at + 4 within the vector.
void Put32(std::vector<u8> *bytes, size_t at, u32 v)
{
    memcpy(bytes->data() + at, &v, 4);
}

// A case can damage a table at two stages. editSpec changes the layout before it is serialized, so
// length and markers come out consistent; editBytes changes the finished bytes, for contradictions
// the serializer wouldn't write. A null function skips its stage.
struct ParseCase
{
    const char *name;
    PcLayerKind kind;
    std::function<void(PcLayerSpec *)> editSpec;
    std::function<void(std::vector<u8> *)> editBytes;
    bool present;
};

TEST(LayerTable, WhatCountsAsATable)
{
    // Taken from the serialized form: the ROM table count is at 8, the range count at 12, and the
    // ranges start at 32 with 8 bytes each. A foreign header carries 16 more bytes in front of its
    // range count, hence 28.
    const size_t mainRanges = 12;   // offset of nranges in a main table
    const size_t foreignRanges = 28;
    // Where possible a case leaves one rule broken and the rest intact. The range past the section
    // also raises the total by 0x101 - 100, so the sum still matches. The overlapping range starts
    // at 0x127, one byte before the first one ends. A count of 0xFFFFFFFF times 8 plus the 32
    // header bytes is 24 in 32-bit arithmetic, which would seem to fit.
    const ParseCase cases[] = {
        {"valid", PC_LAYER_MAIN, nullptr, nullptr, true},
        {"valid foreign", PC_LAYER_FOREIGN, nullptr, nullptr, true},
        {"no ranges and no ROM tables", PC_LAYER_MAIN,
         [](PcLayerSpec *s) { s->ranges.clear(), s->roms.clear(), s->total = 0; }, nullptr, true},
        {"five ROM tables: the fifth is ignored", PC_LAYER_MAIN,
         [](PcLayerSpec *s) { s->roms.insert(s->roms.end(), 3, s->roms[0]); }, nullptr, true},
        {"ranges out of order", PC_LAYER_MAIN, [](PcLayerSpec *s) { std::swap(s->ranges[0], s->ranges[1]); },
         nullptr, false},
        {"overlapping ranges", PC_LAYER_MAIN, [](PcLayerSpec *s) { s->ranges[1].rva = 0x100 + 39; }, nullptr,
         false},
        {"ranges short of the total", PC_LAYER_MAIN, [](PcLayerSpec *s) { s->total += 1; }, nullptr, false},
        {"range below the asset section", PC_LAYER_MAIN, [](PcLayerSpec *s) { s->ranges[0].rva = 0xF0; },
         nullptr, false},
        {"range past the asset section", PC_LAYER_MAIN, [](PcLayerSpec *s) { s->ranges[2].len = 0x101, s->total += 0x101 - 100; },
         nullptr, false},
        {"range count beyond the table", PC_LAYER_MAIN, nullptr,
         [=](std::vector<u8> *b) { Put32(b, mainRanges, 1000); }, false},
        {"range count that wraps", PC_LAYER_MAIN, nullptr,
         [=](std::vector<u8> *b) { Put32(b, mainRanges, 0xFFFFFFFFu); }, false},
        {"foreign range count beyond the table", PC_LAYER_FOREIGN, nullptr,
         [=](std::vector<u8> *b) { Put32(b, foreignRanges, 1000); }, false},
        {"piece count beyond the table", PC_LAYER_MAIN, nullptr,
         [](std::vector<u8> *b) { Put32(b, 32 + 3 * 8 + 24, 0x20000000u); }, false},
        {"ROM table count beyond the table", PC_LAYER_MAIN, nullptr,
         [](std::vector<u8> *b) { Put32(b, 8, 3); }, false},
        {"wrong magic", PC_LAYER_MAIN, nullptr, [](std::vector<u8> *b) { (*b)[0] = 'X'; }, false},
        {"wrong end marker", PC_LAYER_MAIN, nullptr, [](std::vector<u8> *b) { b->back() = '?'; }, false},
        {"length word disagrees", PC_LAYER_MAIN, nullptr,
         [](std::vector<u8> *b) { Put32(b, b->size() - 12, (u32)b->size() - 4); }, false},
        {"shorter than a header", PC_LAYER_MAIN, nullptr, [](std::vector<u8> *b) {
             std::vector<u8> tail(b->end() - 12, b->end());
             b->assign(b->begin(), b->begin() + 20);
             b->insert(b->end(), tail.begin(), tail.end());
             // The length word is set to the new size, 20 + 12 = 32, so it agrees with the data
             // and the cut-off header is the reason for refusal.
             Put32(b, b->size() - 12, (u32)b->size());
         },
         false},
        {"foreign id empty", PC_LAYER_FOREIGN, [](PcLayerSpec *s) { s->xid[0] = 0; }, nullptr, false},
        {"foreign id with a slash", PC_LAYER_FOREIGN, [](PcLayerSpec *s) { strcpy(s->xid, "../x"); }, nullptr, false},
        {"foreign id of 16 characters keeps 15", PC_LAYER_FOREIGN, [](PcLayerSpec *s) { memcpy(s->xid, "abcdefghijklmnop", 16); }, nullptr, true},
    };
    for (const ParseCase &c : cases)
    {
        PcLayerSpec layout = ValidSpec(c.kind);
        if (c.editSpec)
            c.editSpec(&layout);
        std::vector<u8> bytes = PcLayerSerialize(layout);
        if (c.editBytes)
            c.editBytes(&bytes);
        // A fresh table per case, so nothing parsed earlier can pass for this result.
        PcLayerTable table;
        EXPECT_EQ(PcLayerParse(c.kind, bytes, kBounds, &table), c.present) << c.name;
        EXPECT_EQ(table.present, c.present) << c.name;
        // A refused table has no contents to compare. The second condition also stops after a
        // wrong refusal, which the two checks above have already reported.
        if (!c.present || !table.present)
            continue;
        EXPECT_EQ(table.nranges, layout.ranges.size()) << c.name;
        EXPECT_EQ(table.total, layout.total) << c.name;
        EXPECT_EQ(table.check, layout.check) << c.name;
        // ntables keeps the count written in the table, 5 in the case with extra ROM tables, while
        // parsedTables() is capped at the number actually stored.
        EXPECT_EQ(table.ntables, layout.roms.size()) << c.name;
        EXPECT_EQ(table.parsedTables(), std::min<size_t>(layout.roms.size(), PC_LAYER_MAX_ROM_TABLES)) << c.name;
        for (u32 i = 0; i < table.parsedTables(); i++)
        {
            const PcLayerRomTable &rom = table.tables[i];
            // ASSERT, because the loop below indexes the expected pieces with the parsed count.
            ASSERT_EQ(rom.count, layout.roms[i].pieces.size()) << c.name;
            EXPECT_EQ(rom.romsize, layout.roms[i].romsize) << c.name;
            EXPECT_EQ(memcmp(rom.sha1, layout.roms[i].sha1, 20), 0) << c.name;
            for (u32 j = 0; j < rom.count; j++)
                EXPECT_EQ(rom.pieces[j].rom, layout.roms[i].pieces[j].rom) << c.name;
        }
        if (c.kind == PC_LAYER_FOREIGN)
        {
            EXPECT_EQ(strlen(table.xid), std::min<size_t>(strlen(layout.xid), 15)) << c.name;
        }
    }
}

TEST(LayerTable, ReadFromTheEndOfALibraryFile)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of ELF is one.
    const std::string filler = "\x7f"
                               "ELF not really a library, but bytes in front of the tables";
    const std::string mainTable = AsString(PcLayerSerialize(ValidSpec(PC_LAYER_MAIN)));
    const std::string foreignTable = AsString(PcLayerSerialize(ValidSpec(PC_LAYER_FOREIGN)));
    std::string brokenForeign = foreignTable;
    // Changes the low byte of the count from 3 to 100, which needs 800 bytes of ranges.
    brokenForeign[28] = 100;   // its range count runs past it; its markers still hold
    std::string longMain = mainTable;
    // The trailer is 12 bytes, a length word and then an eight-byte marker, so the length sits 12
    // from the end. The value written is larger than the file it is used in.
    u32 tooLong = (u32)(filler.size() + mainTable.size() + 1);
    memcpy(&longMain[longMain.size() - 12], &tooLong, 4);

    // The file is read backwards from its end. A foreign table is found there first, and its
    // length leads to the main table in front of it; if the main table comes last, whatever lies
    // before it is not looked at.
    struct Case
    {
        const char *name;
        std::string file;
        bool main;
        bool foreign;
    } cases[] = {
        {"no table", filler, false, false},
        {"main table", filler + mainTable, true, false},
        {"main and foreign tables", filler + mainTable + foreignTable, true, true},
        {"a foreign table alone", filler + foreignTable, false, true},
        {"foreign table in front of the main one", filler + foreignTable + mainTable, true, false},
        {"broken foreign table still frames the main one", filler + mainTable + brokenForeign, true, false},
        {"length beyond the file", longMain, false, false},
        {"main table and nothing in front", mainTable, true, false},
        {"fewer bytes than a trailer", "OVLAEND!", false, false},
        {"empty file", "", false, false},
    };
    TempDir dir;
    for (const Case &c : cases)
    {
        WriteFile(dir.file("lib.so"), c.file);
        PcLayerTable mainTableRead, foreignRead;
        // The return value speaks for the main table alone: with just a foreign table in the file
        // it is false although foreignRead is present.
        EXPECT_EQ(PcLayerOpen(dir.file("lib.so").c_str(), kBounds, &mainTableRead, &foreignRead), c.main)
            << c.name;
        EXPECT_EQ(mainTableRead.present, c.main) << c.name;
        EXPECT_EQ(foreignRead.present, c.foreign) << c.name;
    }
    PcLayerTable a, b;
    EXPECT_FALSE(PcLayerOpen(dir.file("missing.so").c_str(), kBounds, &a, &b));
}

}   // namespace
