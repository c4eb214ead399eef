// The asset pack in this process: extraction and its result codes, pack
// validation, the start-up sequence over a synthetic library file, a static
// image and a folder of its own, and page protection while a pack is
// applied.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "layer_support.h"
#include "pc_fatal.h"
#include "pc_pack_format.h"
#include "pc_paths.h"
#include "pc_rom_pack.h"
#include "test_support.h"

using namespace orvane_test;

namespace {

// Headless runs that are refused are compared with this text in full, closing newline included, so
// any extra output on stderr fails those tests too.
const char kErrorLine[] =
    "Orvane needs kestrel.crtr, made from your own Critter Kestrel (USA) ROM (import it in the launcher, or "
    "pass --rom).\n";
// Shown() knows this box by its first two words alone; the stderr checks look for the whole
// sentence.
const char kInfoText[] = "Orvane runs on your own Critter Kestrel (USA) cartridge.";
// Shown() compares this one in full, so a box with a different wording comes out as "box" and the
// DialogLoop lists no longer match.
const char kRetryText[] =
    "That isn't a Critter Kestrel (USA) ROM this version of Orvane knows (it checks the file's SHA-1). Choose "
    "another?";

// The stand-in for the library image: ranges are offsets into it.
alignas(4096) u8 sImage[4 * 4096];

// These add up to 300 + 4096 + 77 = 4473 payload bytes, with the middle range filling a whole 4
// KiB page. The foreign range starts at 0x3000, past the end of the last one, so both packs can be
// applied to the same image and checked separately.
const std::vector<PcLayerRange> kRanges = {{0x10, 300}, {0x1000, 4096}, {0x2100, 77}};
const std::vector<PcLayerRange> kForeignRanges = {{0x3000, 500}};

// The payload holds the ranges' bytes back to back, with no gaps and in list order. For kRanges
// the second range is compared from payload offset 300 and the third from 4396. The payload must
// be at least as long as the ranges together; bytes of the image outside the ranges are not looked
// at.
bool ImageHolds(const std::vector<PcLayerRange> &ranges, const std::vector<u8> &payload)
{
    size_t at = 0;
    for (const PcLayerRange &r : ranges)
    {
        if (memcmp(sImage + r.rva, payload.data() + at, r.len) != 0)
            return false;
        at += r.len;
    }
    return true;
}

// Means "nothing was applied" as long as the image was zeroed beforehand, which SetUp does.
bool ImageBlank()
{
    for (u8 b : sImage)
        if (b != 0)
            return false;
    return true;
}

// Gives each test a folder of its own with a synthetic library file, and a site that points the
// loader at that file, at the program folder and at sImage. A test puts packs, ROMs or a fake
// dialog program in place, calls Load() and then compares the image, the pack file and the
// messages. The image and PATH belong to the process rather than to the fixture, so SetUp zeroes
// the one and TearDown puts the other back.
class RomPack : public ::testing::Test
{
protected:
    TempDir dir;
    std::string prog;
    // The second argument is the image size and the fourth the piece size. The foreign image has
    // its own size and content, so the main table does not match it, nor the foreign table the
    // main image.
    SyntheticRom rom = MakeSyntheticRom(kRanges, 16384, 1, 100);
    SyntheticRom foreignRom = MakeSyntheticRom(kForeignRanges, 8192, 2, 64, PC_LAYER_FOREIGN, "alt");
    PcRomPackSite site;
    std::string savedPath;

    void SetUp() override
    {
        HideDisplay();
        // The loader is called here without the main function that sets this.
        PcMessagesSetHeadless(false);
        // Copied into a string because the pointer from getenv may not outlive a later setenv. An
        // unset PATH is kept as an empty one.
        savedPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
        // A subfolder, so that files placed directly in the temporary folder do not count as lying
        // beside the program.
        prog = dir.file("prog");
        std::filesystem::create_directory(prog);
        // sImage is static and still holds what an earlier test in this process applied.
        memset(sImage, 0, sizeof(sImage));
        site.libraryPath = dir.file("lib.so");
        site.programDir = prog;
        site.image = sImage;
        site.assets = {0, (u32)sizeof(sImage)};
        WriteLibrary(true, false);
    }

    // Runs after a failed ASSERT as well, so a PATH narrowed by FakeDialog does not leak into
    // later tests.
    void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

    // Lays out the file as some leading bytes followed by the chosen tables, main before foreign.
    // The loader therefore has to find a table at an offset that is not fixed. With both flags
    // false the file has no table at all.
    void WriteLibrary(bool withMain, bool withForeign)
    {
        // The literal is split because a hex escape takes as many hex digits as follow: unsplit,
        // the E would become part of the escape.
        std::string file = "\x7f"
                           "ELF library bytes";
        if (withMain)
            file += AsString(PcLayerSerialize(rom.layout));
        if (withForeign)
            file += AsString(PcLayerSerialize(foreignRom.layout));
        WriteFile(site.libraryPath, file);
    }

    std::string PackPath() const { return prog + "/kestrel.crtr"; }
    // The exact bytes that a good extraction or a rebuild has to produce, so tests compare whole
    // files with it.
    std::string GoodPack() const { return PackFile(kPcPackMagic, rom.payload); }

    // Puts a program name in front, so the caller lists just the options. The tests expect 1 when
    // the run may go on and 0 when it is refused.
    int Load(std::vector<std::string> args)
    {
        args.insert(args.begin(), "orvane-test");
        ArgVector argv(args);
        return PcRomPackLoadAt(site, argv.argc(), argv.argv());
    }

    // A dialog program on an otherwise empty PATH. It logs its arguments and
    // answers from two queues: one line of `files` for each open-file
    // dialog, one of `buttons` for each message box (SDL shows its boxes
    // through the same program). "exit:N" exits with N instead.
    void FakeDialog(const char *name, const std::vector<std::string> &files,
                    const std::vector<std::string> &buttons)
    {
        std::string bin = dir.file("bin");
        // Accepts a folder that is already there, as a test may call this several times.
        std::filesystem::create_directories(bin);
        std::string log = dir.file("dialog.log");
        std::string filesQueue = dir.file("files.queue");
        std::string buttonsQueue = dir.file("buttons.queue");
        std::string text;
        for (const std::string &f : files)
            text += f + "\n";
        // Both queues are replaced on each call, while the script appends to the log; a test that
        // wants the calls of one run must delete the log first.
        WriteFile(filesQueue, text);
        text.clear();
        for (const std::string &b : buttons)
            text += b + "\n";
        WriteFile(buttonsQueue, text);
        // The script sets its own PATH because the one it inherits holds nothing but the fake
        // program, and it needs head, tail and mv. It logs the arguments one per line and closes
        // the call with "---". zenity has its file option first and kdialog third, which picks the
        // queue. Then it takes the first line off that queue: with files {a, b} the first dialog
        // answers a and the second b. An exhausted queue answers with an empty line and exit code
        // 0.
        std::string script = "#!/bin/sh\nPATH=/usr/bin:/bin\n"
                             "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo ---; } >> '" +
                             log + "'\n"
                                   "q='" +
                             buttonsQueue + "'\n"
                                            "if [ \"$1\" = --file-selection ] || [ \"$3\" = --getopenfilename ]; then q='" +
                             filesQueue + "'; fi\n"
                                          "line=$(head -n 1 \"$q\"); tail -n +2 \"$q\" > \"$q.rest\"; mv \"$q.rest\" \"$q\"\n"
                                          "case \"$line\" in exit:*) exit \"${line#exit:}\";; esac\n"
                                          "printf '%s\\n' \"$line\"\n";
        WriteFile(bin + "/" + name, script);
        std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
        setenv("PATH", bin.c_str(), 1);
    }

    // What the fake dialog program showed, in order: "file" (with the
    // previous choice after a colon when one was filled in), "info",
    // "retry", "error".
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        std::vector<std::string> call;
        // Arguments are gathered until the "---" that ends a call, and the call is then reduced to
        // one word.
        for (const std::string &line : Lines(ReadFile(dir.file("dialog.log"))))
        {
            if (line != "---")
            {
                call.push_back(line);
                continue;
            }
            // Stays when a call is neither a file dialog nor carries a text, so an unexpected call
            // shows up in the comparison instead of vanishing.
            std::string what = "?";
            if (!call.empty() && (call[0] == "--file-selection" || (call.size() > 2 && call[2] == "--getopenfilename")))
            {
                what = "file";
                // The prefix is 11 characters long, so what follows it is the path the dialog was
                // opened with.
                for (const std::string &a : call)
                    if (a.rfind("--filename=", 0) == 0)
                        what += ":" + a.substr(11);
            }
            // Written as k + 1 < size because size() - 1 would wrap around for an empty call. The
            // info and error boxes are told by how their text begins.
            for (size_t k = 0; k + 1 < call.size(); k++)
                if (call[k] == "--text")
                    what = call[k + 1].rfind("Orvane runs", 0) == 0    ? "info"
                           : call[k + 1] == kRetryText                 ? "retry"
                           : call[k + 1].rfind("Orvane needs", 0) == 0 ? "error"
                                                                       : "box";
            shown.push_back(what);
            call.clear();
        }
        return shown;
    }
};

// --- Extraction ---

TEST_F(RomPack, ExtractionResults)
{
    // Each case starts from the good layout and image and spoils one thing; a null edit leaves its
    // side as it is. The edits sit on the edges: a 100-byte piece of the 16384-byte image is moved
    // to 16384 - 100 + 1 = 16285 and so ends one byte too far, and offset 0xFFFFFFF0 plus such a
    // length wraps in 32 bits and would look small to a careless sum.
    struct Case
    {
        const char *name;
        std::function<void(PcLayerSpec *)> editSpec;
        std::function<void(std::vector<u8> *)> editRom;
        std::string out;   // relative to the folder; empty: "out.crtr"
        bool noTable;
        int code;
    } cases[] = {
        {"the known image", nullptr, nullptr, "", false, ORVANE_EXTRACT_OK},
        {"same size, another digest", nullptr, [](std::vector<u8> *r) { (*r)[5] ^= 1; }, "", false,
         ORVANE_EXTRACT_UNKNOWN_ROM},
        {"same digest, table gives another size", [](PcLayerSpec *s) { s->roms[0].romsize += 1; }, nullptr, "",
         false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"empty file", nullptr, [](std::vector<u8> *r) { r->clear(); }, "", false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"piece reaching past the image end",
         [](PcLayerSpec *s) { s->roms[0].pieces[0].rom = s->roms[0].romsize - s->roms[0].pieces[0].len + 1; },
         nullptr, "", false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"piece offset that wraps", [](PcLayerSpec *s) { s->roms[0].pieces[0].rom = 0xFFFFFFF0u; }, nullptr, "",
         false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"pieces short of the total", [](PcLayerSpec *s) { s->roms[0].pieces.pop_back(); }, nullptr, "", false,
         ORVANE_EXTRACT_UNKNOWN_ROM},
        {"pieces beyond the total", [](PcLayerSpec *s) { s->roms[0].pieces.push_back(s->roms[0].pieces[0]); },
         nullptr, "", false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"payload check differs", [](PcLayerSpec *s) { s->check ^= 1; }, nullptr, "", false,
         ORVANE_EXTRACT_UNKNOWN_ROM},
        {"the last matching ROM table counts",
         [](PcLayerSpec *s) {
             // The copy goes in front and is then the one that loses a piece, so the broken table
             // comes first and the intact one last.
             s->roms.insert(s->roms.begin(), s->roms[0]);
             s->roms[0].pieces.pop_back();
         },
         nullptr, "", false, ORVANE_EXTRACT_OK},
        {"a broken last match fails",
         [](PcLayerSpec *s) {
             // The reverse order: the intact table stays first, and the extraction must still fail
             // rather than fall back to it.
             s->roms.push_back(s->roms[0]);
             s->roms[1].pieces.pop_back();
         },
         nullptr, "", false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"a fifth ROM table is never read",
         [](PcLayerSpec *s) {
             // Copied before the size is changed. The list ends up as four tables with a wrong
             // size, the original and three copies, and the good one in fifth place.
             PcLayerRomSpec good = s->roms[0];
             s->roms[0].romsize += 1;
             s->roms.insert(s->roms.end(), 3, s->roms[0]);
             s->roms.push_back(good);
         },
         nullptr, "", false, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"missing ROM file", nullptr, nullptr, "", false, ORVANE_EXTRACT_READ_ERROR},
        {"pack folder missing", nullptr, nullptr, "no/such/folder/out.crtr", false, ORVANE_EXTRACT_WRITE_ERROR},
        {"pack path too long", nullptr, nullptr, std::string(150, 'd') + "/" + std::string(150, 'p'), false,
         ORVANE_EXTRACT_WRITE_ERROR},
        {"no layer table", nullptr, nullptr, "", true, ORVANE_EXTRACT_NO_TABLE},
    };
    for (const Case &c : cases)
    {
        // Edits work on copies, so one case cannot affect the next.
        PcLayerSpec layout = rom.layout;
        if (c.editSpec)
            c.editSpec(&layout);
        std::vector<u8> image = rom.image;
        if (c.editRom)
            c.editRom(&image);
        std::string romPath = dir.file("rom.vnt");
        // The ROM of the previous case has to go, or the "missing ROM file" case, which writes
        // none, would read that one.
        std::filesystem::remove(romPath);
        if (c.code != ORVANE_EXTRACT_READ_ERROR)
            WriteFile(romPath, AsString(image));
        std::string out = dir.file(c.out.empty() ? "out.crtr" : c.out);
        // An output left by an earlier success would make the check for "no file after a failure"
        // fail.
        std::filesystem::remove(out);
        // Left as constructed when noTable is set, which stands for a library without a table.
        PcLayerTable table;
        if (!c.noTable)
        {
            ASSERT_TRUE(ParseSpec(layout, &table)) << c.name;
        }
        EXPECT_EQ(PcRomPackExtractWith(table, romPath.c_str(), out.c_str(), nullptr, nullptr), c.code) << c.name;
        if (c.code == ORVANE_EXTRACT_OK)
        {
            EXPECT_EQ(ReadFile(out), GoodPack()) << c.name;
        }
        else
        {
            // Whatever the reason for a failure, no pack may be left at the target path.
            EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
        }
    }
    PcLayerTable table;
    ASSERT_TRUE(ParseSpec(rom.layout, &table));
    EXPECT_EQ(PcRomPackExtractWith(table, dir.path().c_str(), dir.file("out.crtr").c_str(), nullptr, nullptr),
              ORVANE_EXTRACT_READ_ERROR)
        << "a folder as ROM";
}

// The limit is inclusive: an image of exactly PC_ROM_MAX_SIZE is extracted and one byte more is
// refused. Each size gets a table made for it, so the larger image is turned down for its size and
// not for want of a matching entry.
TEST_F(RomPack, ImageSizeLimit)
{
    for (size_t size : {(size_t)PC_ROM_MAX_SIZE, (size_t)PC_ROM_MAX_SIZE + 1})
    {
        SyntheticRom big = MakeSyntheticRom({{0x10, 64}}, size, 3, 64);
        WriteFile(dir.file("big.vnt"), AsString(big.image));
        PcLayerTable table;
        ASSERT_TRUE(ParseSpec(big.layout, &table));
        int expected = size == PC_ROM_MAX_SIZE ? ORVANE_EXTRACT_OK : ORVANE_EXTRACT_UNKNOWN_ROM;
        EXPECT_EQ(PcRomPackExtractWith(table, dir.file("big.vnt").c_str(), dir.file("big.crtr").c_str(), nullptr,
                                       nullptr),
                  expected)
            << size;
    }
}

TEST_F(RomPack, ProgressOfAnExtraction)
{
    // 5000 pieces of 8 bytes from a 2.5 MiB image.
    SyntheticRom many = MakeSyntheticRom({{0x10, 40000}}, 5 * 524288, 4, 8);
    WriteFile(dir.file("many.vnt"), AsString(many.image));
    PcLayerTable table;
    ASSERT_TRUE(ParseSpec(many.layout, &table));
    std::vector<int> seen;
    // Captures nothing, so it converts to a plain function pointer; the list is therefore handed
    // over through the context pointer.
    auto record = [](int percent, void *context) { ((std::vector<int> *)context)->push_back(percent); };
    EXPECT_EQ(PcRomPackExtractWith(table, dir.file("many.vnt").c_str(), dir.file("many.crtr").c_str(), record,
                                   &seen),
              ORVANE_EXTRACT_OK);
    // The first steps fit whole MiB of the 2.5 MiB image scaled to 40: 1 / 2.5 gives 16, 2 / 2.5
    // gives 32 and the end gives 40. The pieces take 60 to 90, reported at every 2048th: integer
    // division makes the two formulas 72 and 84. The second 60 is piece 0, so a value may be
    // reported twice in a row.
    const std::vector<int> expected = {0, 16, 32, 40, 45, 60, 60, 60 + 30 * 2048 / 5000, 60 + 30 * 4096 / 5000,
                                       92, 100};
    EXPECT_EQ(seen, expected);
}

TEST_F(RomPack, FailedWriteLeavesThePreviousPack)
{
    PcLayerTable table;
    ASSERT_TRUE(ParseSpec(rom.layout, &table));
    WriteFile(dir.file("rom.vnt"), AsString(rom.image));
    WriteFile(dir.file("out.crtr"), "the previous pack");

    // Writes stop after 1 KiB, so the new pack fails half-way.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Lowers the soft limit and leaves the hard one, so the old value can be set again without
    // privileges. The payload alone is 4473 bytes, well over 1024.
    small.rlim_cur = 1024;
    // By default this signal ends the process. Ignored, the write past the limit returns an error
    // instead, which is the case wanted here, so this has to come before the limit is lowered.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    int code = PcRomPackExtractWith(table, dir.file("rom.vnt").c_str(), dir.file("out.crtr").c_str(), nullptr,
                                    nullptr);
    // Put back before the checks, since the limit holds for the whole process and would also cut a
    // test report being written to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(code, ORVANE_EXTRACT_WRITE_ERROR);
    EXPECT_EQ(ReadFile(dir.file("out.crtr")), "the previous pack");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.crtr.tmp")));
}

TEST_F(RomPack, ForeignExtraction)
{
    PcLayerTable mainTable, foreign, none;
    ASSERT_TRUE(ParseSpec(rom.layout, &mainTable));
    ASSERT_TRUE(ParseSpec(foreignRom.layout, &foreign));
    WriteFile(dir.file("foreign.vnt"), AsString(foreignRom.image));
    WriteFile(dir.file("main.vnt"), AsString(rom.image));
    WriteFile(dir.file("empty.vnt"), "");
    {
        // The inner block closes the stream, so the empty file exists before resize_file extends
        // it. Growing it this way avoids holding 32 MiB in memory.
        std::ofstream big(dir.file("big.vnt"), std::ios::binary);
    }
    std::filesystem::resize_file(dir.file("big.vnt"), PC_ROM_MAX_SIZE + 1);
    struct Case
    {
        const char *name;
        const char *romName;
        const PcLayerTable *mainTable;
        const PcLayerTable *foreign;
        int code;
    } cases[] = {
        {"the foreign image", "foreign.vnt", &mainTable, &foreign, ORVANE_EXTRACT_OK},
        {"the main image is not foreign", "main.vnt", &mainTable, &foreign, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"empty file", "empty.vnt", &mainTable, &foreign, ORVANE_EXTRACT_READ_ERROR},
        {"missing file", "missing.vnt", &mainTable, &foreign, ORVANE_EXTRACT_READ_ERROR},
        {"over 32 MiB", "big.vnt", &mainTable, &foreign, ORVANE_EXTRACT_UNKNOWN_ROM},
        {"no foreign table", "foreign.vnt", &mainTable, &none, ORVANE_EXTRACT_NO_TABLE},
        {"no main table", "foreign.vnt", &none, &foreign, ORVANE_EXTRACT_NO_TABLE},
    };
    // Both tables are needed: a missing main table gives the same result code as a missing foreign
    // one, even though the ROM is the right foreign image.
    for (const Case &c : cases)
    {
        std::filesystem::remove(dir.file("x.crtr"));
        EXPECT_EQ(PcRomPackExtractForeignWith(*c.mainTable, *c.foreign, dir.file(c.romName).c_str(),
                                              dir.file("x.crtr").c_str()),
                  c.code)
            << c.name;
        if (c.code == ORVANE_EXTRACT_OK)
        {
            EXPECT_EQ(ReadFile(dir.file("x.crtr")), PackFile(kPcForeignPackMagic, foreignRom.payload)) << c.name;
        }
    }
    // The main extraction calls an empty file unknown rather than unreadable.
    EXPECT_EQ(PcRomPackExtractWith(mainTable, dir.file("empty.vnt").c_str(), dir.file("x.crtr").c_str(), nullptr,
                                   nullptr),
              ORVANE_EXTRACT_UNKNOWN_ROM);
}

// --- Start-up ---

TEST_F(RomPack, LibraryWithoutTableRunsAsItIs)
{
    // Replaces the library from SetUp by one without any table. The matching ROM put beside the
    // program must then be ignored: no pack appears and the image stays blank.
    WriteLibrary(false, false);
    WriteFile(prog + "/cart.vnt", AsString(rom.image));
    std::vector<std::string> before = FolderNames(prog);
    EXPECT_EQ(Load({"--headless"}), 1);
    EXPECT_TRUE(ImageBlank());
    EXPECT_EQ(FolderNames(prog), before);
    // With no foreign table there is nothing to wait for, so this counts as ready.
    EXPECT_TRUE(PcRomPackForeignReady());
}

TEST_F(RomPack, PackStates)
{
    std::string good = GoodPack();
    std::string changed = good;
    // Flips one bit of payload byte 100, past the header. Length and header stay right, so the
    // change can be noticed from the content alone.
    changed[PC_PACK_HEADER + 100] ^= 0x40;
    std::string wrongTotal = good;
    wrongTotal[8] ^= 1;
    std::string foreignMagic = good;
    foreignMagic[3] = 'X';
    struct Case
    {
        const char *name;
        bool havePack;
        std::string pack;
        bool haveRom;
        int result;
        bool rebuilt;
    } cases[] = {
        {"valid pack", true, good, false, 1, false},
        {"no pack, ROM beside the program", false, "", true, 1, true},
        {"pack one byte short", true, good.substr(0, good.size() - 1), true, 1, true},
        {"pack one byte long", true, good + "x", true, 1, true},
        {"one payload byte changed", true, changed, true, 1, true},
        {"header length changed", true, wrongTotal, true, 1, true},
        {"foreign magic", true, foreignMagic, true, 1, true},
        {"empty pack", true, "", true, 1, true},
        {"pack one byte short and no ROM", true, good.substr(0, good.size() - 1), false, 0, false},
    };
    // Every damaged pack must be replaced from the ROM and end up equal to the good one. Without a
    // ROM the run is refused, the image is not filled and the damaged file stays untouched.
    for (const Case &c : cases)
    {
        memset(sImage, 0, sizeof(sImage));
        std::filesystem::remove(PackPath());
        std::filesystem::remove(prog + "/cart.vnt");
        if (c.havePack)
            WriteFile(PackPath(), c.pack);
        if (c.haveRom)
            WriteFile(prog + "/cart.vnt", AsString(rom.image));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Load({"--headless"}), c.result) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ImageHolds(kRanges, rom.payload), c.result == 1) << c.name;
        EXPECT_EQ(err, c.result == 1 ? "" : kErrorLine) << c.name;
        if (c.rebuilt)
        {
            EXPECT_EQ(ReadFile(PackPath()), good) << c.name;
        }
        else if (c.havePack)
        {
            EXPECT_EQ(ReadFile(PackPath()), c.pack) << c.name << ": the pack was left as it was";
        }
    }
}

TEST_F(RomPack, RomSearchAndOptions)
{
    // Differs from the known image in one bit and has the same size, so the digest must tell them
    // apart. The .txt file has the right content and must be passed over for its extension.
    std::vector<u8> other = rom.image;
    other[0] ^= 1;
    WriteFile(dir.file("mine.rom"), AsString(rom.image));
    WriteFile(prog + "/other.vnt", AsString(other));
    WriteFile(prog + "/notes.txt", AsString(rom.image));
    {
        std::ofstream big(prog + "/big.vnt", std::ios::binary);
    }
    std::filesystem::resize_file(prog + "/big.vnt", PC_ROM_MAX_SIZE + 1);

    // Neither an unknown image, an oversized file nor a file of another
    // extension is taken.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load({"--headless"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kErrorLine);

    // --rom names the image; --crtr where the pack goes.
    EXPECT_EQ(Load({"--rom", dir.file("mine.rom"), "--crtr", dir.file("elsewhere.crtr"), "--headless"}), 1);
    EXPECT_TRUE(ImageHolds(kRanges, rom.payload));
    EXPECT_EQ(ReadFile(dir.file("elsewhere.crtr")), GoodPack());
    EXPECT_FALSE(std::filesystem::exists(PackPath()));

    // A --rom that does not fit falls back to the images beside the program.
    memset(sImage, 0, sizeof(sImage));
    // From here on a usable image lies beside the program, which the following steps rely on when
    // their --rom or --crtr is of no use.
    WriteFile(prog + "/good.vnt", AsString(rom.image));
    EXPECT_EQ(Load({"--headless", "--rom", prog + "/other.vnt"}), 1);
    EXPECT_TRUE(ImageHolds(kRanges, rom.payload));
    EXPECT_EQ(ReadFile(PackPath()), GoodPack());

    // A pack that cannot be written still lets the run go on.
    memset(sImage, 0, sizeof(sImage));
    EXPECT_EQ(Load({"--headless", "--crtr", dir.file("no/folder/x.crtr")}), 1);
    EXPECT_TRUE(ImageHolds(kRanges, rom.payload));

    // A --crtr path too long for its buffer is refused, never cut.
    std::string longPath = dir.path() + "/" + std::string(300, 'c') + ".crtr";
    memset(sImage, 0, sizeof(sImage));
    EXPECT_EQ(Load({"--headless", "--crtr", longPath}), 1);
    EXPECT_TRUE(ImageHolds(kRanges, rom.payload));
    // A shortened path would have left a file with a cut name in this folder; the exact listing
    // rules that out.
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"elsewhere.crtr", "lib.so", "mine.rom", "prog"}));

    // "--rom" as the last word ends the scan; the headless flag after it is
    // never reached, so the dialog path runs (no dialog program: Cancel).
    setenv("PATH", dir.file("nothing").c_str(), 1);
    // Removes the good ROM and the pack written earlier, either of which would let the run succeed
    // without a dialog.
    std::filesystem::remove_all(prog);
    std::filesystem::create_directory(prog);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load({"--rom"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(kInfoText), std::string::npos);
}

TEST_F(RomPack, DialogLoop)
{
    std::vector<u8> other = rom.image;
    other[9] ^= 1;
    const std::string good = dir.file("good.rom");
    const std::string unknown = dir.file("other.rom");
    WriteFile(good, AsString(rom.image));
    WriteFile(unknown, AsString(other));
    // PC_MAX_PATH characters after the slash, so it cannot fit a buffer of that size whether or
    // not the end mark is counted.
    const std::string tooLong = "/" + std::string(PC_MAX_PATH, 'x');
    struct Case
    {
        const char *name;
        std::vector<std::string> files;
        std::vector<std::string> buttons;
        int result;
        std::vector<std::string> shown;
    } cases[] = {
        {"cancel in the file dialog", {"exit:1"}, {}, 0, {"info", "file", "error"}},
        {"a known image", {good}, {}, 1, {"info", "file"}},
        {"an unknown image, then cancel in the retry box", {unknown}, {"OK", "Cancel"}, 0, {"info", "file", "retry", "error"}},
        {"retry opens the dialog again with the previous choice", {unknown, good}, {"OK", "Retry"}, 1, {"info", "file", "retry", "file:" + unknown}},
        {"a chosen path too long for its buffer counts as cancel", {tooLong}, {}, 0, {"info", "file", "error"}},
    };
    // The info box takes the first button answer, which is why the retry cases list "OK" before
    // the answer meant for the retry box.
    for (const Case &c : cases)
    {
        memset(sImage, 0, sizeof(sImage));
        std::filesystem::remove(dir.file("dialog.log"));
        std::filesystem::remove(PackPath());
        FakeDialog("zenity", c.files, c.buttons);
        EXPECT_EQ(Load({}), c.result) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(ImageHolds(kRanges, rom.payload), c.result == 1) << c.name;
        EXPECT_EQ(std::filesystem::exists(PackPath()), c.result == 1) << c.name;
    }
    // The file dialog's title and filters.
    std::filesystem::remove(dir.file("dialog.log"));
    FakeDialog("zenity", {"exit:1"}, {});
    Load({});
    std::vector<std::string> log = Lines(ReadFile(dir.file("dialog.log")));
    std::vector<std::string> fileDialog = {"--file-selection", "--title=Choose your Critter Kestrel ROM",
                                           "--file-filter=Vantor ROM (*.vnt) | *.vnt", "--file-filter=All files | *",
                                           "---"};
    // Looks for the arguments as one unbroken run up to the closing "---", so an added or
    // reordered option, or a previous choice filled in on the first try, fails here.
    EXPECT_NE(std::search(log.begin(), log.end(), fileDialog.begin(), fileDialog.end()), log.end());

    // kdialog when zenity is missing; the boxes then go to stderr.
    std::filesystem::remove_all(dir.file("bin"));
    std::filesystem::remove(dir.file("dialog.log"));
    std::filesystem::remove(PackPath());
    FakeDialog("kdialog", {good}, {});
    EXPECT_EQ(Load({}), 1);
    // The whole log is compared, so it also shows that no message box went through kdialog.
    EXPECT_EQ(Lines(ReadFile(dir.file("dialog.log"))),
              (std::vector<std::string>{"--title", "Choose your Critter Kestrel ROM", "--getopenfilename", ".",
                                        "*.vnt|Vantor ROM (*.vnt)", "*|All files", "---"}));

    // No dialog program at all: Cancel, with the boxes' texts on stderr.
    std::filesystem::remove_all(dir.file("bin"));
    // The bin folder is gone but PATH still names it, so neither dialog program can be found.
    testing::internal::CaptureStderr();
    std::filesystem::remove(PackPath());
    EXPECT_EQ(Load({}), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("Orvane: ") + kInfoText), std::string::npos);
    EXPECT_NE(err.find(std::string("Orvane: ") + kErrorLine), std::string::npos);
}

TEST_F(RomPack, ForeignPack)
{
    std::string foreignPath = prog + "/kestrel_alt.crtr";
    struct Case
    {
        const char *name;
        bool foreignTable;
        bool foreignRomBeside;
        bool foreignPackThere;
        bool ready;
    } cases[] = {
        {"built from an image beside the program", true, true, false, true},
        {"a valid foreign pack", true, false, true, true},
        {"no foreign image", true, false, false, false},
        {"no foreign table", false, true, false, true},
    };
    for (const Case &c : cases)
    {
        memset(sImage, 0, sizeof(sImage));
        // Clears packs and ROMs of the previous case together; a foreign pack left behind would
        // make the "no foreign image" case ready.
        std::filesystem::remove_all(prog);
        std::filesystem::create_directory(prog);
        WriteLibrary(true, c.foreignTable);
        // The main pack is valid in each case, so Load() returns 1 throughout and the foreign
        // state shows in PcRomPackForeignReady() alone: a missing foreign pack does not stop the
        // run.
        WriteFile(PackPath(), GoodPack());
        if (c.foreignRomBeside)
            WriteFile(prog + "/other-edition.vnt", AsString(foreignRom.image));
        if (c.foreignPackThere)
            WriteFile(foreignPath, PackFile(kPcForeignPackMagic, foreignRom.payload));
        EXPECT_EQ(Load({"--headless"}), 1) << c.name;
        EXPECT_EQ(PcRomPackForeignReady(), c.ready) << c.name;
        EXPECT_TRUE(ImageHolds(kRanges, rom.payload)) << c.name;
        // Ready alone is not enough here, because a library without a foreign table is ready with
        // nothing applied and no file written.
        EXPECT_EQ(ImageHolds(kForeignRanges, foreignRom.payload), c.foreignTable && c.ready) << c.name;
        EXPECT_EQ(std::filesystem::exists(foreignPath), c.foreignTable && c.ready) << c.name;
    }
}

// --- Page protection ---

std::string ProtectionOf(const void *addr)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        unsigned long lo, hi;
        char perms[8];
        // The width of 7 leaves room for the end mark in perms. A field such as "r-xp" is cut to
        // "r-x", dropping the private or shared letter. The upper address is exclusive.
        if (sscanf(line.c_str(), "%lx-%lx %7s", &lo, &hi, perms) == 3 && (uintptr_t)addr >= lo &&
            (uintptr_t)addr < hi)
            return std::string(perms, 3);
    }
    // An unmapped address gives an empty string, which equals none of the expected protections.
    return "";
}

TEST(RomPackPages, ApplyRestoresProtection)
{
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    // Three pages that end up read-only, read and execute, and read and write, so a restore that
    // used one protection for the whole span would be noticed.
    u8 *image = (u8 *)mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(image, MAP_FAILED);
    mprotect(image, page, PROT_READ);
    mprotect(image + page, page, PROT_READ | PROT_EXEC);
    std::vector<u8> payload = PatternBytes(page + 20, 5);
    // Both ranges cross a page boundary. With 4096-byte pages the first covers 4086 to 4106 and
    // the second 4112 to 8208, so the middle page is touched by both and all three protections are
    // involved.
    const PcLayerRange ranges[] = {{(u32)page - 10, 20}, {(u32)page + 16, (u32)page}};
    ASSERT_TRUE(PcRomPackApply(image, ranges, 2, payload.data()));
    EXPECT_EQ(memcmp(image + page - 10, payload.data(), 20), 0);
    // The second range's bytes start at payload offset 20, right after those of the first.
    EXPECT_EQ(memcmp(image + page + 16, payload.data() + 20, page), 0);
    EXPECT_EQ(ProtectionOf(image), "r--");
    EXPECT_EQ(ProtectionOf(image + page), "r-x");
    EXPECT_EQ(ProtectionOf(image + 2 * page), "rw-");

    // A span with a hole in it is refused before anything is written.
    munmap(image + page, page);
    u8 before = image[page - 1];
    EXPECT_FALSE(PcRomPackApply(image, ranges, 2, payload.data()));
    EXPECT_EQ(image[page - 1], before);
    // The refusal must not leave the first page writable either.
    EXPECT_EQ(ProtectionOf(image), "r--");
    // The two remaining pages are released separately, as the one between them is already gone.
    munmap(image, page);
    munmap(image + 2 * page, page);
}

}   // namespace
