// The null guard: a read or write through a null record pointer reads zero
// and changes nothing, and the game goes on. Each faulting instruction is
// reported once in nullguard.log in the working directory.
#pragma once

// Installs the guard for the calling thread (the game's thread). Later calls
// do nothing.
void PcNullGuardInstall(void);

// The register (0-15: rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8-r15) that is
// the base of the memory operand of the x86-64 instruction at code, or -1
// when the guard cannot redirect the access: no addressing byte (string
// instructions, direct offsets), a register operand, an absolute or
// instruction-relative address, 32-bit addressing, or a base that is also
// the index. Reads only the bytes up to the addressing bytes.
int PcNullGuardBaseRegister(const unsigned char *code);
