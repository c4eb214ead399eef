// Test content of the opening cinematic: layer and window templates, a
// one-tile sprite sheet and a colour per sprite tag, one-command animations
// that end after four frames, the name sparkles' coordinates, the zoom
// anchors and a sine table, installed into the asset objects.
#pragma once
#include <cmath>
#include <cstring>

#include "frontend/intro.h"
#include "lz77_support.h"
#include "system/trig.h"

namespace orvane_test {

constexpr u16 kIntroLogoBgColor = 0x0C63;
constexpr s16 kTextSparkleX0 = 60;
constexpr s16 kTextSparkleDx = 15;
constexpr s16 kTextSparkleY = 70;

inline void InstallIntroSineTable()
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

inline void InstallIntroData(s16 sparkleStep = 1)
{
    auto layer = [](u8 bg) {
        return BgTemplate{.bg = bg, .charBaseIndex = (u8)(bg & 3), .mapBaseIndex = (u8)(28 + bg), .screenSize = 0, .paletteMode = 0, .priority = bg, .baseTile = 0};
    };
    sBgTemplates_BrightfoldScene[0] = layer(BG_BFLD_TEXT_LOGO);
    sBgTemplates_BrightfoldScene[1] = layer(BG_BFLD_BACKGROUND);
    sBgTemplates_Scene1[0] = layer(0);
    sBgTemplates_Scene1[1] = layer(1);
    for (u8 bg = 0; bg < 4; bg++)
        sBgTemplates_Scene2[bg] = layer(bg);
    sBgTemplates_Scene3[0] = layer(0);
    sBgTemplates_Scene3[1] = layer(1);
    // Room for the lettering at (0, 40) and the logo at (56, 6).
    sIntroWindowTemplates[0] = {BG_BFLD_TEXT_LOGO, 6, 4, 18, 9, 13, 1};
    sIntroWindowTemplates[1] = DUMMY_WIN_TEMPLATE;
    for (u16 &c : sBrightfoldBg_Pal)
        c = kIntroLogoBgColor;
    u8 tile[32];
    memset(tile, 0x11, sizeof(tile));
    for (u8 tag = 0; tag < 12; tag++)
    {
        WriteLz77Literals(tile, sizeof(tile), (u8 *)sIntroSpriteSheetGfx[tag], sizeof(sIntroSpriteSheetGfx[tag]));
        sIntroSpriteSheetSizes[tag] = sizeof(tile);
        for (u16 &c : sIntroSpritePals[tag])
            c = (u16)(0x1000 + tag);
    }
    memset(sIntroOamData, 0, sizeof(sIntroOamData));
    sIntroOamData[INTRO_OAM_SCENE3_SPIKEHORN].affineMode = 1;
    sIntroOamData[INTRO_OAM_SCENE3_SHADEGRIN].affineMode = 1;
    memset(sIntroAnims, 0, sizeof(sIntroAnims));
    for (auto &anim : sIntroAnims)
    {
        anim[0].frame = {0, 4, 0, 0};
        anim[1].type = ANIM_CMD_END;
    }
    memset(sIntroAffineAnims, 0, sizeof(sIntroAffineAnims));
    for (auto &anim : sIntroAffineAnims)
    {
        anim[0] = AFFINE_ANIM_FRAME(0x100, 0x100, 0, 1);
        anim[1] = AFFINE_ANIM_END;
    }
    for (int i = 0; i < INTRO_TEXT_SPARKLE_COORDS; i++)
    {
        sTextSparkleCoords[i][0] = (s16)(kTextSparkleX0 + kTextSparkleDx * i);
        sTextSparkleCoords[i][1] = kTextSparkleY;
    }
    for (int i = 0; i < INTRO_ZOOM_ANCHORS; i++)
    {
        sShadegrinZoomMatrixAnchors[i][0] = (s16)(i & 1 ? -16 : 16);
        sShadegrinZoomMatrixAnchors[i][1] = (s16)(i & 2 ? -32 : 32);
    }
    sTextSparkleStep[0] = sparkleStep;
    InstallIntroSineTable();
}

}   // namespace orvane_test
