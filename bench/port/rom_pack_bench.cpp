// Asset-pack extraction of a 32 MiB synthetic ROM image with a table of
// 30,000 pieces: the digest and payload hash throughputs, the assembly in
// memory, and the whole extraction from a ROM file to a written pack. Then
// the assembly of 20,000 pieces, plain and with 5,000 address pieces, and
// the place check of an address per call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc_addr.h"
#include "pc_file.h"
#include "pc_fnv.h"
#include "pc_rom_pack.h"
#include "pc_sha1.h"
#include "system/sound_driver.h"
#include "temp_dir.h"

namespace {

const size_t kImageSize = PC_ROM_MAX_SIZE;
const u32 kRanges = 18000;
const u32 kPieces = 30000;

struct Fixture
{
    std::vector<u8> image;
    PcLayerTable table;
    orvane_test::TempDir dir;
    std::string romPath;
    std::string outPath;

    Fixture()
    {
        image.resize(kImageSize);
        u32 x = 12345;
        for (u8 &b : image)
        {
            x = x * 1664525u + 1013904223u;
            b = (u8)(x >> 24);
        }
        // Ranges of 300-600 bytes with gaps between them; pieces of the
        // first ranges split in two, taken from scattered ROM offsets.
        PcLayerSpec layout;
        PcLayerRomSpec rom = {};
        u32 rva = 0x1000;
        for (u32 i = 0; i < kRanges; i++)
        {
            u32 len = 300 + (i * 37) % 300;
            layout.ranges.push_back({rva, len});
            if (i < kPieces - kRanges)
            {
                rom.pieces.push_back({rva, len / 2, (u32)((u64)i * 1777 % (kImageSize - 1024))});
                rom.pieces.push_back({rva + len / 2, len - len / 2, (u32)((u64)i * 911 % (kImageSize - 1024))});
            }
            else
                rom.pieces.push_back({rva, len, (u32)((u64)i * 1777 % (kImageSize - 1024))});
            layout.total += len;
            rva += len + 16;
        }
        u64 check = PC_FNV64_BASIS;
        for (const PcLayerPiece &p : rom.pieces)
            check = PcFnv1a64Update(check, image.data() + p.rom, p.len);
        layout.check = check;
        PcSha1Digest(image.data(), image.size(), rom.sha1);
        rom.romsize = (u32)kImageSize;
        layout.roms.push_back(rom);
        PcLayerParse(PC_LAYER_MAIN, PcLayerSerialize(layout), PcLayerBounds{0, 0xFFFFFFFFu}, &table);

        romPath = dir.file("image.vnt");
        outPath = dir.file("image.crtr");
        FILE *f = fopen(romPath.c_str(), "wb");
        fwrite(image.data(), 1, image.size(), f);
        fclose(f);
    }
};

Fixture &Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_Sha1(benchmark::State &state)
{
    Fixture &f = Shared();
    u8 digest[PC_SHA1_SIZE];
    for (auto _ : state)
    {
        PcSha1Digest(f.image.data(), f.image.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.image.size());
}
BENCHMARK(BM_Sha1)->Unit(benchmark::kMillisecond);

void BM_Fnv1a64(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(PcFnv1a64(f.image.data(), f.image.size()));
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.image.size());
}
BENCHMARK(BM_Fnv1a64)->Unit(benchmark::kMillisecond);

void BM_AssembleInMemory(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state)
    {
        PcRomBuffer pack;
        if (!PcPackAssemble(f.image.data(), f.image.size(), kPcPackMagic, f.table, &pack, nullptr, nullptr))
            state.SkipWithError("the image was not accepted");
    }
    state.counters["pieces"] = kPieces;
}
BENCHMARK(BM_AssembleInMemory)->Unit(benchmark::kMillisecond);

void BM_ExtractFile(benchmark::State &state)
{
    Fixture &f = Shared();
    for (auto _ : state)
    {
        if (PcRomPackExtractWith(f.table, f.romPath.c_str(), f.outPath.c_str(), nullptr, nullptr) != 0)
            state.SkipWithError("the extraction failed");
    }
    state.counters["pieces"] = kPieces;
}
BENCHMARK(BM_ExtractFile)->Unit(benchmark::kMillisecond);

// 20,000 pieces of 400 bytes, each a range of its own; with `addresses`,
// every fourth is instead a 4-byte address word whose ROM word names a byte
// of some plain piece. The plain pieces lie apart in the ROM, in another
// order than in the image.
struct AddressFixture
{
    PcLayerTable table;

    explicit AddressFixture(bool addresses)
    {
        const std::vector<u8> &image = Shared().image;
        words = image;
        PcLayerSpec layout;
        PcLayerRomSpec rom = {};
        std::vector<u32> plain;   // indexes of the plain pieces
        u32 rva = 0x1000;
        for (u32 i = 0; i < kAddrPieces; i++)
        {
            const bool word = addresses && i % 4 == 3;
            const u32 len = word ? 4 : 400;
            const u32 from = word ? 16 * 1024 * 1024 + 4 * i : (kAddrPieces - 1 - i) * 800;
            layout.ranges.push_back({rva, len});
            rom.pieces.push_back({rva, len, from | (word ? PC_LAYER_ADDR_PIECE : 0u)});
            if (!word)
                plain.push_back(i);
            layout.total += len;
            rva += len + 8;
        }
        u64 check = PC_FNV64_BASIS;
        for (u32 i = 0; i < kAddrPieces; i++)
        {
            const PcLayerPiece &p = rom.pieces[i];
            if (PcLayerIsAddrPiece(p))
            {
                const PcLayerPiece &target = rom.pieces[plain[(i * 13) % plain.size()]];
                u32 cart = 0x08000000u + target.rom + i % 400;
                u32 translated = 0x08000000u + target.rva + i % 400;
                memcpy(words.data() + PcLayerPieceRom(p), &cart, 4);
                check = PcFnv1a64Update(check, &translated, 4);
            }
            else
                check = PcFnv1a64Update(check, words.data() + p.rom, p.len);
        }
        layout.check = check;
        PcSha1Digest(words.data(), words.size(), rom.sha1);
        rom.romsize = (u32)kImageSize;
        layout.roms.push_back(rom);
        PcLayerParse(PC_LAYER_MAIN, PcLayerSerialize(layout), PcLayerBounds{0, 0xFFFFFFFFu}, &table);
    }

    std::vector<u8> words;   // the image with the address words written in

    static const u32 kAddrPieces = 20000;
};

void BM_AssembleAddressPieces(benchmark::State &state)
{
    static AddressFixture plain(false);
    static AddressFixture withAddresses(true);
    AddressFixture &f = state.range(0) != 0 ? withAddresses : plain;
    for (auto _ : state)
    {
        PcRomBuffer pack;
        if (!PcPackAssemble(f.words.data(), f.words.size(), kPcPackMagic, f.table, &pack, nullptr, nullptr))
            state.SkipWithError("the image was not accepted");
    }
    state.counters["pieces"] = AddressFixture::kAddrPieces;
    state.counters["address_pieces"] = state.range(0) != 0 ? AddressFixture::kAddrPieces / 4 : 0;
}
BENCHMARK(BM_AssembleAddressPieces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The place check of an address, per call: an asset object, a plain global
// and an address that names no place.
u8 sBenchGlobal[64];

void BM_PlaceRoom(benchmark::State &state)
{
    const PcAddr addrs[] = {PcAddrOf(gScaleTable + 10), PcAddrOf(sBenchGlobal + 5), PcAddrOf(gSongTable),
                            0x03001000u};
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PcPlaceRoom(addrs[i]));
        i = (i + 1) & 3;
    }
}
BENCHMARK(BM_PlaceRoom)->Unit(benchmark::kNanosecond);

}   // namespace

BENCHMARK_MAIN();
