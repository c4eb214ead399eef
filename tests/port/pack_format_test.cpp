// Assembling a pack from a ROM image: address pieces translated from the
// cartridge's addresses to the image's, on a small hand-made ROM whose
// layout differs from the image's.
#include <gtest/gtest.h>

#include <cstring>

#include "layer_support.h"
#include "pc_bytes.h"
#include "pc_fnv.h"
#include "pc_pack_format.h"
#include "pc_sha1.h"

using namespace orvane_test;

namespace {

const u32 kRomSize = 256;
const u32 kCart = 0x08000000u;
const u32 kImage = 0x08000000u;   // image addresses: 0x08000000 + rva

// Two ranges; the pieces take them from ROM offsets in another order:
//   0x1000-0x1007  ROM 100-107      0x2000-0x2003  address word at ROM 200
//   0x1008-0x100F  ROM 40-47        0x2004-0x2007  ROM 60-63
//                                   0x2008-0x200B  address word at ROM 204
struct HandMadeRom
{
    std::vector<u8> image = PatternBytes(kRomSize, 3);
    PcLayerSpec layout;

    HandMadeRom(PcLayerKind kind, u32 word, u32 wordRom = 200, u32 wordLen = 4)
    {
        layout.kind = kind;
        snprintf(layout.xid, sizeof(layout.xid), "alt");
        layout.ranges = {{0x1000, 16}, {0x2000, 8 + wordLen}};
        PcLayerRomSpec rom;
        rom.pieces = {{0x1000, 8, 100},
                      {0x1008, 8, 40},
                      {0x2000, wordLen, wordRom | PC_LAYER_ADDR_PIECE},
                      {0x2000 + wordLen, 4, 60},
                      {0x2004 + wordLen, 4, 204 | PC_LAYER_ADDR_PIECE}};
        PcPutLe32(image.data() + 200, word);
        PcPutLe32(image.data() + 204, kCart + 60);   // names the plain piece at 0x2004
        rom.romsize = kRomSize;
        PcSha1Digest(image.data(), image.size(), rom.sha1);
        layout.roms.push_back(rom);
        layout.total = 16 + 8 + wordLen;
    }

    // The payload when the first address word translates to `translated`.
    std::vector<u8> Payload(u32 translated) const
    {
        std::vector<u8> p(28);
        memcpy(p.data(), image.data() + 100, 8);
        memcpy(p.data() + 8, image.data() + 40, 8);
        PcPutLe32(p.data() + 16, translated);
        memcpy(p.data() + 20, image.data() + 60, 4);
        PcPutLe32(p.data() + 24, kImage + 0x2004);
        return p;
    }

    // Assembles with the check of the expected payload: true only when the
    // translation gives exactly `translated`.
    bool Assemble(u32 translated, std::vector<u8> *payload)
    {
        std::vector<u8> expected = Payload(translated);
        layout.check = PcFnv1a64(expected.data(), expected.size());
        PcLayerTable table;
        if (!ParseSpec(layout, &table))
            return false;
        PcRomBuffer pack;
        const u8 *magic = layout.kind == PC_LAYER_MAIN ? kPcPackMagic : kPcForeignPackMagic;
        if (!PcPackAssemble(image.data(), image.size(), magic, table, &pack, nullptr, nullptr))
            return false;
        payload->assign(pack.data + PC_PACK_HEADER, pack.data + pack.size);
        return true;
    }
};

TEST(PackTranslation, CartridgeAddressesBecomeImageAddresses)
{
    const struct
    {
        const char *name;
        u32 word;
        u32 translated;
    } cases[] = {
        {"middle of a piece", kCart + 103, kImage + 0x1003},
        {"first byte of a piece", kCart + 40, kImage + 0x1008},
        {"last byte of a piece", kCart + 47, kImage + 0x100F},
        {"last byte of the last plain piece", kCart + 63, kImage + 0x2007},
        {"an address word itself", kCart + 206, kImage + 0x200A},
        {"between pieces", kCart + 48, 0},
        {"ROM bytes no piece takes", kCart + 0, 0},
        {"past the ROM", kCart + kRomSize, 0},
        {"null", 0, 0},
        {"not a cartridge address", 0x02000010u, 0},
        {"far past the cartridge", 0xFFFFFFFFu, 0},
    };
    for (PcLayerKind kind : {PC_LAYER_MAIN, PC_LAYER_FOREIGN})
        for (const auto &c : cases)
        {
            HandMadeRom rom(kind, c.word);
            std::vector<u8> payload;
            ASSERT_TRUE(rom.Assemble(c.translated, &payload)) << c.name << (kind == PC_LAYER_MAIN ? "" : " (foreign)");
            EXPECT_EQ(PcLe32(payload.data() + 16), c.translated) << c.name;
            EXPECT_EQ(payload, rom.Payload(c.translated)) << c.name;
        }
}

TEST(PackTranslation, BadAddressPiecesRefuseTheTable)
{
    const struct
    {
        const char *name;
        u32 wordRom;
        u32 wordLen;
        bool accepted;
    } cases[] = {
        {"word ending at the ROM's last byte", kRomSize - 4, 4, true},
        {"word running past the ROM", kRomSize - 3, 4, false},
        {"word starting past the ROM", kRomSize + 8, 4, false},
        {"address piece of 8 bytes", 200, 8, false},
        {"address piece of 2 bytes", 200, 2, false},
    };
    for (PcLayerKind kind : {PC_LAYER_MAIN, PC_LAYER_FOREIGN})
        for (const auto &c : cases)
        {
            HandMadeRom rom(kind, kCart + 40, c.wordRom, c.wordLen);
            if (c.wordRom + 4 <= kRomSize)
                PcPutLe32(rom.image.data() + c.wordRom, kCart + 40);
            // Rebuild the digest for the changed image.
            PcSha1Digest(rom.image.data(), rom.image.size(), rom.layout.roms[0].sha1);
            std::vector<u8> payload;
            EXPECT_EQ(rom.Assemble(kImage + 0x1008, &payload), c.accepted) << c.name;
        }
}

}   // namespace
