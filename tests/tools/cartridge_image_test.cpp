// The cartridge writer: address and reference words the content names
// beyond those the library declares get pieces of their own at any offset,
// and the layer-table writer and the pack's assembly carry them as they do
// the declared ones; words that cannot have a piece are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "cartridge_image.h"
#include "layer_support.h"
#include "pc_pack_format.h"
#include "temp_dir.h"
#include "test_support.h"
#include "vnt/io_reg.h"

using namespace orvane_test;

namespace {

// Where the fixture's record lies in its library: the pack gives a
// reference to it the address the library would (the payload's check
// counts it).
u32 sRecordRva;

u32 Resolve(const char *name, u32 offset)
{
    return strcmp(name, "gFixtureRecord") == 0 ? PC_ADDR_IMAGE + sRecordRva + offset : 0;
}

class CartridgeImage : public ::testing::Test
{
protected:
    TempDir dir;
    std::string lib;
    AssetLibrary library;

    void SetUp() override
    {
        lib = dir.file("fixture.so");
        CopyFile(BuildDir() + "/fixtures/asset_fixture.so", lib);
        ASSERT_TRUE(StripLayerTables(lib));
        std::string error;
        ASSERT_TRUE(ReadAssetLibrary(lib, &library, &error)) << error;
        ASSERT_NE(FindGameEntry(library, "gFixtureRecord"), nullptr);
        sRecordRva = FindGameEntry(library, "gFixtureRecord")->rva;
    }

    u32 Rva(const char *object, u32 offset) { return FindAssetObject(library, object)->rva + offset; }
};

TEST_F(CartridgeImage, WordsBeyondTheDeclaredOnesReachThePackAtAnyOffset)
{
    CartridgeContent content;
    content.header = "UNDECLARED WORDS";
    content.bytes.push_back({Rva("gFixtureWords", 0), std::vector<u8>(32, 0xAB)});
    content.addresses[Rva("gFixtureWords", 7)] = Rva("gFixtureOdd", 3);      // odd, into another object
    content.addresses[Rva("gFixtureWords", 11)] = Rva("gFixtureWords", 1);   // right behind it, into its own
    content.refs[Rva("gFixtureTail", 5)] = {"gFixtureRecord", 8};
    Cartridge cartridge;
    std::string error;
    ASSERT_TRUE(BuildCartridge(library, content, &cartridge, &error)) << error;
    ASSERT_TRUE(WriteCartridge(cartridge, dir.file("c.vnt"), dir.file("c.manifest"), &error)) << error;
    ProcessResult writer = RunProcess({BuildDir() + "/orvane_layer_table", lib, dir.file("c.manifest")});
    ASSERT_EQ(writer.exitCode, 0) << writer.output;

    PcLayerTable table, foreign;
    ASSERT_TRUE(PcLayerOpen(lib.c_str(), {0, 0xFFFFFFFFu}, &table, &foreign));
    PcRomBuffer pack;
    ASSERT_TRUE(PcPackAssemble(cartridge.image.data(), cartridge.image.size(), kPcPackMagic, table, &pack, nullptr,
                               nullptr, Resolve));
    auto packAt = [&](u32 rva) -> const u8 * {
        u64 at = 0;
        for (u32 i = 0; i < table.nranges; i++)
        {
            if (rva >= table.ranges[i].rva && rva - table.ranges[i].rva < table.ranges[i].len)
                return pack.data + PC_PACK_HEADER + at + (rva - table.ranges[i].rva);
            at += table.ranges[i].len;
        }
        return nullptr;
    };
    auto word = [&](u32 rva) {
        u32 v = 0;
        if (const u8 *p = packAt(rva))
            memcpy(&v, p, 4);
        return v;
    };
    EXPECT_EQ(word(Rva("gFixtureWords", 7)), PC_ADDR_IMAGE + Rva("gFixtureOdd", 3));
    EXPECT_EQ(word(Rva("gFixtureWords", 11)), PC_ADDR_IMAGE + Rva("gFixtureWords", 1));
    EXPECT_EQ(word(Rva("gFixtureTail", 5)), PC_ADDR_IMAGE + sRecordRva + 8);
    // The plain bytes around them stay the content's.
    for (u32 off : {0u, 6u, 15u, 31u})
        EXPECT_EQ(*packAt(Rva("gFixtureWords", off)), 0xAB) << off;
}

TEST_F(CartridgeImage, WordsThatCannotHaveAPieceOfTheirOwnAreRefused)
{
    struct Case
    {
        const char *name;
        std::function<void(CartridgeContent *)> give;
        const char *message;
    } cases[] = {
        {"two words sharing bytes",
         [&](CartridgeContent *c) {
             c->addresses[Rva("gFixtureWords", 8)] = Rva("gFixtureOdd", 0);
             c->refs[Rva("gFixtureWords", 10)] = {"gFixtureRecord", 0};
         },
         "shares bytes with the reference word"},
        {"a word across a declared reference word",
         [&](CartridgeContent *c) { c->addresses[Rva("gFixtureRefs", 2)] = Rva("gFixtureOdd", 0); },
         "shares bytes with the address word"},
        {"a word past the end of its range",
         [&](CartridgeContent *c) { c->addresses[Rva("gFixtureOdd", 11)] = Rva("gFixtureOdd", 0); },
         "runs past their end"},
        {"a word outside the asset objects",
         [&](CartridgeContent *c) { c->refs[library.ranges[0].rva - 8] = {"gFixtureRecord", 0}; },
         "lies outside the asset objects"},
    };
    for (const Case &c : cases)
    {
        CartridgeContent content;
        c.give(&content);
        Cartridge cartridge;
        std::string error;
        EXPECT_FALSE(BuildCartridge(library, content, &cartridge, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}   // namespace
