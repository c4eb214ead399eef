// Stands in for a game library with the null guard: faulting accesses of
// known encodings, run by null_guard_probe in a child process. Built without
// the sanitizers, which would catch these accesses first or take the signal.
//
// Output, one line each, in the order the accesses run:
//   exact <rva> <addr>    nullguard.log gains this line next
//   within <rva> <addr>   the next line's rva lies in the 64 bytes from rva
//   result <case> <hex>   what the case computed
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "pc_null_guard.h"

// Each routine returns what it read, combined with any change to its base
// register, so 0 means the access read zero and the register came back.
asm(R"(
    .text
    .macro probe_label name
    .globl \name
    .hidden \name
\name:
    .endm

    .p2align 4
    probe_label probe_into_base
    xor %eax, %eax
    probe_label probe_into_base_at
    movzwl 8(%rax), %eax
    ret

    .p2align 4
    probe_label probe_r13
    push %r13
    xor %r13d, %r13d
    probe_label probe_r13_at
    movzwl 8(%r13), %eax
    or %r13, %rax
    pop %r13
    ret

    .p2align 4
    probe_label probe_r12
    push %r12
    xor %r12d, %r12d
    probe_label probe_r12_at
    movq 16(%r12), %rax
    or %r12, %rax
    pop %r12
    ret

    .p2align 4
    probe_label probe_indexed
    push %rbx
    xor %ebx, %ebx
    mov $2, %ecx
    probe_label probe_indexed_at
    movq 8(%rbx,%rcx,4), %rax
    or %rbx, %rax
    xor $2, %rcx
    or %rcx, %rax
    pop %rbx
    ret

    .p2align 4
    probe_label probe_rbp
    push %rbp
    xor %ebp, %ebp
    probe_label probe_rbp_at
    movl 0x20(%rbp), %eax
    or %rbp, %rax
    pop %rbp
    ret

    .p2align 4
    probe_label probe_vector
    xor %esi, %esi
    probe_label probe_vector_at
    movdqu 0x10(%rsi), %xmm0
    movq %xmm0, %rax
    or %rsi, %rax
    ret

    .p2align 4
    probe_label probe_small_base
    mov $0x40, %edx
    probe_label probe_small_base_at
    movl 0x10(%rdx), %eax
    xor $0x40, %rdx
    or %rdx, %rax
    ret

    .p2align 4
    probe_label probe_add
    mov $0x30, %eax
    probe_label probe_add_at
    add (%rax), %rax
    ret

    .p2align 4
    probe_label probe_write_read
    xor %edi, %edi
    probe_label probe_write_read_at
    movw $0x1234, 8(%rdi)
    probe_label probe_write_read_at2
    lock addl $5, 12(%rdi)
    probe_label probe_write_read_at3
    movq 8(%rdi), %rax
    or %rdi, %rax
    ret

    .p2align 4
    probe_label probe_many
    xor %eax, %eax
    probe_label probe_many_at
    .rept 260
    movzwl 8(%rax), %edx
    .endr
    ret

    .p2align 4
    probe_label probe_absolute
    movzwl 0x8, %eax
    ret

    .p2align 4
    probe_label probe_beyond
    xor %eax, %eax
    movzwl 0x10000(%rax), %eax
    ret

    .p2align 4
    probe_label probe_string
    push %rsi
    mov $8, %esi
    lodsw
    pop %rsi
    ret

    .p2align 4
    probe_label probe_direct
    movabs 0x8, %eax
    ret

    .p2align 4
    probe_label probe_breakpoint
    int3
    ret
)");

extern "C" {
#define PROBE(name) uint64_t name(void) __attribute__((visibility("hidden")))
#define LABEL(name) extern const unsigned char name[] __attribute__((visibility("hidden")))
PROBE(probe_into_base);
PROBE(probe_r13);
PROBE(probe_r12);
PROBE(probe_indexed);
PROBE(probe_rbp);
PROBE(probe_vector);
PROBE(probe_small_base);
PROBE(probe_add);
PROBE(probe_write_read);
PROBE(probe_many);
PROBE(probe_absolute);
PROBE(probe_beyond);
PROBE(probe_string);
PROBE(probe_direct);
PROBE(probe_breakpoint);
LABEL(probe_into_base_at);
LABEL(probe_r13_at);
LABEL(probe_r12_at);
LABEL(probe_indexed_at);
LABEL(probe_rbp_at);
LABEL(probe_vector_at);
LABEL(probe_small_base_at);
LABEL(probe_add_at);
LABEL(probe_write_read_at);
LABEL(probe_write_read_at2);
LABEL(probe_write_read_at3);
LABEL(probe_many_at);
#undef PROBE
#undef LABEL

__attribute__((visibility("default"))) int ProbeRun(const char *name);
}

namespace {

// A game record with a 16-bit field at offset 8.
struct Record
{
    uint32_t first;
    uint32_t second;
    uint16_t field;
    uint16_t other;
};
static_assert(offsetof(Record, field) == 8);

Record *volatile sNoRecord;   // null, out of the compiler's sight

__attribute__((noinline)) uint16_t ReadField(const Record *r)
{
    return r->field;
}

__attribute__((noinline)) void WriteField(Record *r, uint16_t value)
{
    r->field = value;
}

unsigned long Rva(const void *p)
{
    Dl_info info;
    if (dladdr(p, &info) == 0)
        return 0;
    return (unsigned long)((uintptr_t)p - (uintptr_t)info.dli_fbase);
}

void Expect(const char *kind, const void *at, unsigned long addr)
{
    printf("%s %lx %lx\n", kind, Rva(at), addr);
}

void Result(const char *name, uint64_t value)
{
    printf("result %s %llx\n", name, (unsigned long long)value);
}

struct Access
{
    const char *name;
    uint64_t (*run)(void);
    const unsigned char *at[3];   // the faulting instructions in order
    unsigned long addr[3];
};

const Access kAccesses[] = {
    {"into_base", probe_into_base, {probe_into_base_at}, {8}},
    {"r13", probe_r13, {probe_r13_at}, {8}},
    {"r12", probe_r12, {probe_r12_at}, {16}},
    {"indexed", probe_indexed, {probe_indexed_at}, {16}},
    {"rbp", probe_rbp, {probe_rbp_at}, {0x20}},
    {"vector", probe_vector, {probe_vector_at}, {0x10}},
    {"small_base", probe_small_base, {probe_small_base_at}, {0x50}},
    {"add", probe_add, {probe_add_at}, {0x30}},
    {"write_read", probe_write_read, {probe_write_read_at, probe_write_read_at2, probe_write_read_at3}, {8, 12, 8}},
};

struct Failure
{
    const char *name;
    uint64_t (*run)(void);
};

const Failure kFailures[] = {
    {"absolute", probe_absolute},
    {"beyond", probe_beyond},
    {"string", probe_string},
    {"direct", probe_direct},
    {"breakpoint", probe_breakpoint},
};

void OnPreviousSegv(int)
{
    static const char text[] = "previous handler\n";
    ssize_t n = write(1, text, sizeof(text) - 1);
    (void)n;
    _exit(7);
}

int RunGuarded(void)
{
    // The same instruction three times gives one line.
    for (int i = 0; i < 3; i++)
        Result("read", ReadField(sNoRecord));
    Expect("within", (const void *)ReadField, 8);
    WriteField(sNoRecord, 0x4321);
    Expect("within", (const void *)WriteField, 8);
    Result("write_then_read", ReadField(sNoRecord));

    for (const Access &a : kAccesses)
    {
        for (int i = 0; i < 3 && a.at[i] != nullptr; i++)
            Expect("exact", a.at[i], a.addr[i]);
        Result(a.name, a.run());
        Result(a.name, a.run());
    }
    return 0;
}

// 260 instructions: the first 256 are remembered, so a second pass reports
// only the last four again.
int RunMany(void)
{
    for (int pass = 0; pass < 2; pass++)
    {
        for (int i = pass == 0 ? 0 : 256; i < 260; i++)
            Expect("exact", probe_many_at + 4 * i, 8);
        Result("many", probe_many());
    }
    return 0;
}

}   // namespace

int ProbeRun(const char *name)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (strcmp(name, "chained") == 0)
    {
        // A handler that was there first still gets what the guard passes on.
        signal(SIGSEGV, OnPreviousSegv);
        PcNullGuardInstall();
        probe_absolute();
        return 1;
    }
    PcNullGuardInstall();
    if (strcmp(name, "guarded") == 0)
        return RunGuarded();
    if (strcmp(name, "many") == 0)
        return RunMany();
    for (const Failure &f : kFailures)
        if (strcmp(name, f.name) == 0)
        {
            f.run();
            printf("survived\n");
            return 0;
        }
    fprintf(stderr, "unknown case %s\n", name);
    return 2;
}
