// The display register mirror and the interrupt enables.
#pragma once
#include "vnt/types.h"

void InitGpuRegManager(void);
void SetGpuReg(u8 regOffset, u16 value);
u16 GetGpuReg(u8 regOffset);
void SetGpuRegBits(u8 regOffset, u16 mask);
void ClearGpuRegBits(u8 regOffset, u16 mask);
void CopyBufferedValuesToGpuRegs(void);
void EnableInterrupts(u16 mask);
void DisableInterrupts(u16 mask);
