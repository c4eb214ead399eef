// Test content of the diploma: two layers, a text window, short lines with
// the two placeholders, a palette, and a creature index caught but for the
// numbers a test leaves out.
#pragma once
#include <cstring>
#include <vector>

#include "critter/critterdex.h"
#include "frontend/diploma.h"
#include "frontend_support.h"
#include "game_text.h"
#include "system/sound.h"

namespace orvane_test {

constexpr u16 kDiplomaColor = 0x1CE7;
constexpr u16 kDiplomaFanfareFrames = 60;

inline void InstallDiplomaData()
{
    sDiplomaBgTemplates[0] = {.bg = 0, .charBaseIndex = 1, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sDiplomaBgTemplates[1] = {.bg = 1, .charBaseIndex = 0, .mapBaseIndex = 6, .screenSize = 1, .paletteMode = 0, .priority = 1, .baseTile = 0};
    sDiplomaWindowTemplates[0] = {0, 5, 2, 20, 16, 15, 1};
    sDiplomaWindowTemplates[1] = DUMMY_WIN_TEMPLATE;
    for (u16 &c : sDiplomaPal)
        c = kDiplomaColor;
    const u8 colors[3] = {0, 2, 3};
    memcpy(sDiplomaTextColors, colors, 3);
    SetText(gText_Diploma_National, Text("NATIONAL"));
    SetText(gText_Diploma_Varda, Text("REGIONAL"));
    SetText(gText_Diploma_Player, Text("PLAYER"));
    SetText(gText_Diploma_ThisDocument, Text("THIS"));
    SetText(gText_Diploma_Brightfold, Text("MAKER"));
    sFanfares[DIPLOMA_FANFARE].duration = kDiplomaFanfareFrames;
}

// Empty save blocks with every national number 1-386 caught except those
// listed (or none at all).
inline void CatchAllBut(const std::vector<u16> &missing, bool noneAtAll = false)
{
    PlaceSaveBlocksAtOffsetZero();
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    for (u16 n = 1; n <= 386; n++)
    {
        bool caught = !noneAtAll;
        for (u16 m : missing)
            caught = caught && m != n;
        if (caught)
        {
            GetSetCritterdexFlag(n, FLAG_SET_SEEN);
            GetSetCritterdexFlag(n, FLAG_SET_CAUGHT);
        }
    }
}

}   // namespace orvane_test
