// The battle scene's background utilities: fields of the background
// control registers, read from and written through the register mirror.
#include "battle_scene/battle_intro.h"

#include "gfx/gpu_regs.h"
#include "vnt/io_reg.h"

#define BG_ATTRIBUTE_COUNT 7

// Each attribute's lowest bit and width in the control register.
static const u8 sAttributeShift[BG_ATTRIBUTE_COUNT] = {14, 13, 6, 2, 0, 7, 8};
static const u8 sAttributeWidth[BG_ATTRIBUTE_COUNT] = {2, 1, 1, 2, 2, 1, 5};

static u8 BgCntOffset(u8 bgId)
{
    return (u8)(REG_OFFSET_BG0CNT + 2 * bgId);
}

void SetAnimBgAttribute(u8 bgId, u8 attributeId, u8 value)
{
    if (bgId > 3)
        return;
    u16 cnt = GetGpuReg(BgCntOffset(bgId));
    if (attributeId < BG_ATTRIBUTE_COUNT)
    {
        u16 mask = (u16)(((1u << sAttributeWidth[attributeId]) - 1) << sAttributeShift[attributeId]);
        cnt = (u16)((cnt & ~mask) | ((value << sAttributeShift[attributeId]) & mask));
    }
    SetGpuReg(BgCntOffset(bgId), cnt);
}

s32 GetAnimBgAttribute(u8 bgId, u8 attributeId)
{
    if (bgId > 3 || attributeId >= BG_ATTRIBUTE_COUNT)
        return 0;
    u16 cnt = GetGpuReg(BgCntOffset(bgId));
    return (cnt >> sAttributeShift[attributeId]) & ((1u << sAttributeWidth[attributeId]) - 1);
}
