// Background layer templates for tests, field by field.
#pragma once
#include "gfx/bg.h"

namespace orvane_test {

inline BgTemplate LayerTemplate(u8 bg, u8 charBase, u8 mapBase, u8 screenSize, u8 paletteMode, u8 priority,
                                u16 baseTile)
{
    BgTemplate t{};
    t.bg = bg & 3;
    t.charBaseIndex = charBase & 3;
    t.mapBaseIndex = mapBase & 31;
    t.screenSize = screenSize & 3;
    t.paletteMode = paletteMode & 1;
    t.priority = priority & 3;
    t.baseTile = baseTile & 0x3FF;
    return t;
}

}   // namespace orvane_test
