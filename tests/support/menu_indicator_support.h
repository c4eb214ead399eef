// Game data of the scroll arrows and list cursors for tests: graphics whose
// tiles have colour index tile + 1, a red palette, arrow types that bounce
// (left and right sideways, up and down vertically), 8 x 8 attributes and
// one-frame animations showing tile 0.
#pragma once
#include <cstring>

#include "gfx/menu_indicators.h"
#include "lz77_support.h"

namespace orvane_test {

constexpr u16 kRedArrowColour = 0x001F;

inline void FillIndicatorGfx(u32 *dest, u32 words, u32 size)
{
    static u8 tiles[0x100];
    for (u32 i = 0; i < size; i++)
        tiles[i] = (u8)(((i / 32) + 1) * 0x11);
    WriteLz77Literals(tiles, size, (u8 *)dest, words * 4);
}

inline void InstallMenuIndicatorData()
{
    for (int i = 0; i < 16; i++)
        sRedArrowPal[i] = i == 0 ? 0 : kRedArrowColour;
    FillIndicatorGfx(sRedArrowOtherGfx, RED_ARROW_OTHER_GFX_WORDS, 0x100);
    FillIndicatorGfx(sSelectorOutlineGfx, SELECTOR_OUTLINE_GFX_WORDS, 0x100);
    FillIndicatorGfx(sRedArrowGfx, RED_ARROW_GFX_WORDS, 0x80);
    const ScrollIndicatorTemplate types[4] = {{0, 0, 8, 16}, {1, 0, 8, 16}, {2, 1, 8, 16}, {3, 1, 8, 16}};
    memcpy(sScrollIndicatorTemplates, types, sizeof(types));
    memset(sOamData_ScrollArrowIndicator, 0, sizeof(sOamData_ScrollArrowIndicator));
    memset(sOamData_RedArrowCursor, 0, sizeof(sOamData_RedArrowCursor));
    for (int i = 0; i < 4; i++)
    {
        sAnimCmds_ScrollArrowIndicator[i][0].word = AnimCmdFrameWord(0, 0);
        sAnimCmds_ScrollArrowIndicator[i][1].word = 0xFFFF;
    }
    sAnimCmds_RedArrowCursor[0][0].word = AnimCmdFrameWord(0, 0);
    sAnimCmds_RedArrowCursor[0][1].word = 0xFFFF;
}

}   // namespace orvane_test
