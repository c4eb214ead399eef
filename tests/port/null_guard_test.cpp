// The null guard: its instruction decoder here, and its signal handling in
// the probe program (built without the sanitizers), run as a child process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pc_null_guard.h"
#include "test_support.h"

using orvane_test::ReadFile;
using orvane_test::RunProcess;
using orvane_test::TempDir;

namespace {

// Checks two halves of the null guard. The decoder half feeds raw x86-64 instruction bytes to
// PcNullGuardBaseRegister and compares the register number it returns. The signal half starts the
// probe program with a mode name and a fresh temporary folder, parses the expectations and results
// the probe prints, and holds them against the nullguard.log found in that folder.
// ExpectLogMatches ties both sides together by position, so the order of log lines matters as much
// as their content.
enum Reg
{
    // The order is the processor's own register numbering, because the values are compared with
    // the number taken from the instruction bytes. A REX.B bit adds 8: in 41 0F B7 45 08 the low
    // three bits of 45 are 5, and 5 + 8 = 13 is R13.
    RAX,
    RCX,
    RDX,
    RBX,
    RSP,
    RBP,
    RSI,
    RDI,
    R8,
    R9,
    R10,
    R11,
    R12,
    R13,
    R14,
    R15,
    NONE = -1,
};

struct DecodeCase
{
    const char *what;
    std::vector<unsigned char> code;
    int base;
};

TEST(NullGuardDecoder, FindsTheBaseRegisterOrGivesUp)
{
    // The first group has a usable base register, the second must give NONE. Neighbouring rows
    // differ by encoding details: with SIB base 5, mod 1 means RBP (8B 44 0D 00), while mod 0
    // means no base at all (42 8B 04 2D). In the row [rax+rax*2] the base is also the index, and
    // that too counts as giving up.
    const DecodeCase cases[] = {
        {"movzx eax, word [rax+8]", {0x0F, 0xB7, 0x40, 0x08}, RAX},
        {"mov [rbx+8], ax", {0x66, 0x89, 0x43, 0x08}, RBX},
        {"mov eax, [rsi]", {0x8B, 0x06}, RSI},
        {"movzx eax, word [r13+8]", {0x41, 0x0F, 0xB7, 0x45, 0x08}, R13},
        {"mov rax, [r12]", {0x49, 0x8B, 0x04, 0x24}, R12},
        {"mov rax, [rbx+rcx*4+8]", {0x48, 0x8B, 0x44, 0x8B, 0x08}, RBX},
        {"mov eax, [rbp+rcx+0]", {0x8B, 0x44, 0x0D, 0x00}, RBP},
        {"mov eax, [r9+r12*1]", {0x43, 0x8B, 0x04, 0x21}, R9},
        {"lock cmpxchg [rdx], ecx", {0xF0, 0x0F, 0xB1, 0x0A}, RDX},
        {"es: movzx eax, word [rax+8]", {0x26, 0x0F, 0xB7, 0x40, 0x08}, RAX},
        {"fs: mov eax, [rdi]", {0x64, 0x8B, 0x07}, RDI},
        {"movdqu xmm0, [rsi+16]", {0xF3, 0x0F, 0x6F, 0x46, 0x10}, RSI},
        {"pshufb xmm0, [rcx]", {0x66, 0x0F, 0x38, 0x00, 0x01}, RCX},
        {"pextrw [rdx], xmm0, 1", {0x66, 0x0F, 0x3A, 0x15, 0x02, 0x01}, RDX},
        {"fld dword [rax]", {0xD9, 0x00}, RAX},
        {"inc dword [r15]", {0x41, 0xFF, 0x07}, R15},
        {"imul eax, [rdx], 3", {0x6B, 0x02, 0x03}, RDX},
        {"movsxd rax, dword [rdi+4]", {0x48, 0x63, 0x47, 0x04}, RDI},
        {"cmovne eax, [r8]", {0x41, 0x0F, 0x45, 0x00}, R8},
        {"bt [rax], ecx", {0x0F, 0xA3, 0x08}, RAX},

        {"mov eax, [0x8] (absolute)", {0x8B, 0x04, 0x25, 0x08, 0x00, 0x00, 0x00}, NONE},
        {"mov eax, [rcx*4+0x8] (no base)", {0x8B, 0x04, 0x8D, 0x08, 0x00, 0x00, 0x00}, NONE},
        {"mov eax, [r13*1+0] with mod 0 base 5", {0x42, 0x8B, 0x04, 0x2D, 0, 0, 0, 0}, NONE},
        {"mov eax, [rip+8]", {0x8B, 0x05, 0x08, 0x00, 0x00, 0x00}, NONE},
        {"mov eax, [r13+rip] form", {0x41, 0x8B, 0x05, 0x08, 0x00, 0x00, 0x00}, NONE},
        {"mov eax, ecx", {0x8B, 0xC1}, NONE},
        {"mov eax, [rax+rax*2]", {0x8B, 0x04, 0x40}, NONE},
        {"mov eax, [eax+8] (32-bit addressing)", {0x67, 0x8B, 0x40, 0x08}, NONE},
        {"66 67 mov ax, [eax]", {0x66, 0x67, 0x8B, 0x00}, NONE},
        {"lodsw", {0x66, 0xAD}, NONE},
        {"rep movsd", {0xF3, 0xA5}, NONE},
        {"rep stosq", {0xF3, 0x48, 0xAB}, NONE},
        {"cmpsb", {0xA6}, NONE},
        {"xlat", {0xD7}, NONE},
        {"mov eax, [moffs64]", {0xA1, 0x08, 0, 0, 0, 0, 0, 0, 0}, NONE},
        {"mov [moffs64], al", {0xA2, 0x08, 0, 0, 0, 0, 0, 0, 0}, NONE},
        {"vmovdqu ymm0, [rax] (VEX)", {0xC5, 0xFE, 0x6F, 0x00}, NONE},
        {"vpxord zmm0, zmm0, [rax] (EVEX)", {0x62, 0xF1, 0x7D, 0x48, 0xEF, 0x00}, NONE},
        {"ud2", {0x0F, 0x0B}, NONE},
        {"emms", {0x0F, 0x77}, NONE},
        {"push 8", {0x6A, 0x08}, NONE},
        {"only prefixes", {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66}, NONE},
    };
    for (const DecodeCase &c : cases)
    {
        // The decoder gets a pointer and no length, so the bytes sit in a zeroed buffer of 16, one
        // more than the longest instruction the processor accepts.
        unsigned char code[16] = {};
        for (size_t i = 0; i < c.code.size() && i < sizeof(code); i++)
            code[i] = c.code[i];
        EXPECT_EQ(PcNullGuardBaseRegister(code), c.base) << c.what;
    }
}

// --- The probe ---

std::string ProbePath()
{
    return orvane_test::BuildDir() + "/null_guard_probe";
}

struct LogLine
{
    unsigned long rva;
    unsigned long addr;
};

// A malformed line is reported but still appended, so later lines keep their index and can be
// compared with the matching expectation.
std::vector<LogLine> ReadLog(const std::string &path)
{
    std::vector<LogLine> lines;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line))
    {
        LogLine l{};
        // The final %c converts only if something follows the address, which makes sscanf return 3
        // instead of 2. That is how trailing text is caught.
        char tail = 0;
        EXPECT_EQ(sscanf(line.c_str(), "NULL access at rva=%8lx addr=%8lx%c", &l.rva, &l.addr, &tail), 2)
            << "malformed line: " << line;
        // %8lx also accepts fewer than eight digits, so the length is checked too: 19 + 8 + 6 + 8
        // = 41 characters.
        EXPECT_EQ(line.size(), 41u) << line;
        lines.push_back(l);
    }
    return lines;
}

struct ProbeOutput
{
    // Runs parallel to expected: entry i here says how strictly the rva of entry i there is
    // compared.
    std::vector<std::string> expectKinds;
    std::vector<LogLine> expected;
    std::vector<std::pair<std::string, unsigned long long>> results;
};

// Reads whitespace-separated words: "result add 30" becomes {"add", 0x30}, and any other first
// word is taken as a kind followed by an rva and an address. All numbers are hexadecimal without
// needing a prefix.
ProbeOutput ParseProbe(const std::string &output)
{
    ProbeOutput out;
    std::istringstream in(output);
    std::string kind;
    while (in >> kind)
    {
        if (kind == "result")
        {
            std::string name;
            std::string value;
            in >> name >> value;
            out.results.emplace_back(name, std::stoull(value, nullptr, 16));
        }
        else
        {
            std::string rva;
            std::string addr;
            in >> rva >> addr;
            out.expectKinds.push_back(kind);
            out.expected.push_back({std::stoul(rva, nullptr, 16), std::stoul(addr, nullptr, 16)});
        }
    }
    return out;
}

// Each log line is the probe's next expectation: an exact instruction, or
// one within the 64 bytes of a small function.
void ExpectLogMatches(const std::vector<LogLine> &log, const ProbeOutput &probe)
{
    ASSERT_EQ(log.size(), probe.expected.size());
    for (size_t i = 0; i < log.size(); i++)
    {
        const LogLine &want = probe.expected[i];
        if (probe.expectKinds[i] == "exact")
        {
            EXPECT_EQ(log[i].rva, want.rva) << "line " << i;
        }
        else
        {
            EXPECT_GE(log[i].rva, want.rva) << "line " << i;
            EXPECT_LT(log[i].rva, want.rva + 64) << "line " << i;
        }
        EXPECT_EQ(log[i].addr, want.addr) << "line " << i;
    }
}

TEST(NullGuard, NullAccessesReadZeroAndAreLoggedOncePerInstruction)
{
    // What each case computes: zero read, its base register given back.
    const std::map<std::string, unsigned long long> expected = {
        {"read", 0},
        {"write_then_read", 0},
        {"into_base", 0},
        {"r13", 0},
        {"r12", 0},
        {"indexed", 0},
        {"rbp", 0},
        {"vector", 0},
        {"small_base", 0},
        {"add", 0x30},
        {"write_read", 0},
    };
    TempDir dir;
    auto run = RunProcess({ProbePath(), "guarded"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ProbeOutput probe = ParseProbe(run.output);
    // Without this, a probe that printed no results would pass the loop below untested.
    ASSERT_FALSE(probe.results.empty()) << run.output;
    for (const auto &[name, value] : probe.results)
    {
        ASSERT_TRUE(expected.count(name)) << name;
        EXPECT_EQ(value, expected.at(name)) << name;
    }
    ExpectLogMatches(ReadLog(dir.file("nullguard.log")), probe);
}

TEST(NullGuard, AFullListStillReportsNewInstructionsEveryTime)
{
    TempDir dir;
    auto run = RunProcess({ProbePath(), "many"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ProbeOutput probe = ParseProbe(run.output);
    ASSERT_EQ(probe.expected.size(), 264u) << run.output;
    ExpectLogMatches(ReadLog(dir.file("nullguard.log")), probe);
}

TEST(NullGuard, ALogThatCannotBeOpenedDoesNotStopTheRedirection)
{
    TempDir dir;
    // A folder under the log's name makes opening the log for writing fail, whatever rights the
    // user running the tests has.
    std::filesystem::create_directory(dir.file("nullguard.log"));
    auto run = RunProcess({ProbePath(), "guarded"}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ProbeOutput probe = ParseProbe(run.output);
    EXPECT_FALSE(probe.results.empty());
    for (const auto &[name, value] : probe.results)
        EXPECT_EQ(value, name == "add" ? 0x30u : 0u) << name;
}

TEST(NullGuard, OtherFaultsFailAsUsual)
{
    struct Case
    {
        const char *name;
        int exitCode;
    };
    // 128 plus the signal number stands for a death by that signal, so SIGSEGV (11) is expected as
    // 139.
    const Case cases[] = {
        {"absolute", 128 + SIGSEGV},     // through an absolute address
        {"beyond", 128 + SIGSEGV},       // at 0x10000
        {"string", 128 + SIGSEGV},       // a string instruction has no addressing byte
        {"direct", 128 + SIGSEGV},       // a direct 64-bit offset
        {"breakpoint", 128 + SIGTRAP},   // a trap with no access pending
        {"chained", 7},                  // the handler installed before gets the fault
    };
    for (const Case &c : cases)
    {
        TempDir dir;
        auto run = RunProcess({ProbePath(), c.name}, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.output;
        // The word would show that the probe ran on past its fault. The log must not exist either,
        // and a new folder for each case keeps an earlier case from hiding that.
        EXPECT_EQ(run.output.find("survived"), std::string::npos) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.file("nullguard.log"))) << c.name;
    }
}

}   // namespace
