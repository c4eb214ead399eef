// The display register mirror and the interrupt enables. Display registers
// (0x00-0x5F of the I/O block) written while the picture is being drawn are
// kept in a mirror and applied in the next vertical blank, so that a change
// never tears a frame; during vertical blank or forced blank they are
// written at once.
#pragma once
#include "vnt/types.h"

#define GPU_REG_BUF_SIZE 0x60

void InitGpuRegManager(void);
// Offsets above 0x5F are ignored. An odd offset names the 16-bit register
// that holds it, as a 16-bit store of the handheld does.
void SetGpuReg(u8 regOffset, u16 value);
// DISPSTAT and VCOUNT read the live registers; the others the value last
// set (0 above 0x5F). An odd offset reads the mirror of the register that
// holds it.
u16 GetGpuReg(u8 regOffset);
// The mirrored value with the mask's bits set or cleared, then SetGpuReg.
void SetGpuRegBits(u8 regOffset, u16 mask);
void ClearGpuRegBits(u8 regOffset, u16 mask);
// The vertical-blank flush: the waiting registers in the order of their
// first write; nothing while a write is updating the list.
void CopyBufferedValuesToGpuRegs(void);
// One mirrored register at once.
void CopyBufferedValueToGpuReg(u8 regOffset);
void EnableInterrupts(u16 mask);
void DisableInterrupts(u16 mask);
void SyncRegIE(void);
// DISPSTAT's vertical- and horizontal-blank enables made to match the
// interrupt mask (through the mirror).
void UpdateRegDispstatIntrBits(u16 regIE);
