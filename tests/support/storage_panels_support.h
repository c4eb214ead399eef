// Game data of the storage screen's panels for the panel tests: the layer
// map sizes of the movable tilemaps, the plate,
// close button and slot frames as tilemaps whose entries tell their rows,
// a party panel map whose entries tell their source row, flat lamp and
// popup sheets with one-frame animations, and the popup's sprite shapes.
#pragma once
#include <cstring>

#include "gfx/tilemap_util.h"
#include "lz77_support.h"
#include "party/storage_panels.h"
#include "party/storage_screen.h"

namespace storage_panels_world {

// The high byte tells the piece (0x0A plate, 0x0B button, 0x0C panel, 0x0D slot) and the low byte
// its state or source row, so one entry read back from a layer map shows where it came from. Panel
// rows end at 0x0C15, short of the slot values.
constexpr u16 kPlateLit = 0x0A01;
constexpr u16 kPlateDark = 0x0A02;
constexpr u16 kButtonNormal = 0x0B01;
constexpr u16 kButtonLit = 0x0B02;
constexpr u16 kSlotFilled = 0x0D01;
constexpr u16 kSlotEmpty = 0x0D02;
constexpr u16 kPanelRow0 = 0x0C00;   // the panel's entry in source row r: kPanelRow0 + r
constexpr u8 kPopupSheetByte = 0x99;

// Animation a starts at command a * STORAGE_PANEL_ANIM_CMD_CAPACITY and shows image a, then ends.
// Just the first two commands of each block are written, so callers clear the array beforehand.
inline void OneFrameAnims(AnimCmd *cmds, u32 count)
{
    for (u32 a = 0; a < count; a++)
    {
        cmds[a * STORAGE_PANEL_ANIM_CMD_CAPACITY].word = AnimCmdFrameWord(a, 1);
        cmds[a * STORAGE_PANEL_ANIM_CMD_CAPACITY + 1].word = (u16)ANIM_CMD_END;
    }
}

inline void Install()
{
    // Width and height in tiles, indexed by layer type (text, then affine) and screen size: [0][1]
    // is a 64 x 32 text map, [1][0] a 16 x 16 affine one.
    const u16 dims[2][4][2] = {{{32, 32}, {64, 32}, {32, 64}, {64, 64}}, {{16, 16}, {32, 32}, {64, 64}, {128, 128}}};
    memcpy(sTilemapDimensions, dims, sizeof(dims));
    // Both states lie back to back in one map: entries 0-15 lit, 16-31 dark.
    for (u32 i = 0; i < 32; i++)
        sCrtrData_Tilemap[i] = i < 16 ? kPlateLit : kPlateDark;
    // Same arrangement with 18 entries a state, so the lit button starts at entry 18.
    for (u32 i = 0; i < 36; i++)
        sCloseBoxButton_Tilemap[i] = i < 18 ? kButtonNormal : kButtonLit;
    for (u32 i = 0; i < 12; i++)
    {
        sPartySlotFilled_Tilemap[i] = kSlotFilled;
        sPartySlotEmpty_Tilemap[i] = kSlotEmpty;
    }
    // 12 columns by 22 rows; row 3, column 5 is index 41 and holds 0x0C03. Columns of a row are
    // alike, so a sideways shift within the panel doesn't show in the entries.
    u16 panel[12 * 22];
    for (u32 r = 0; r < 22; r++)
        for (u32 c = 0; c < 12; c++)
            panel[r * 12 + c] = (u16)(kPanelRow0 + r);
    memset(gCritterStoragePartyMenu_Tilemap, 0, sizeof(gCritterStoragePartyMenu_Tilemap));
    // Literals add a header and flag bytes, so the stream needs more room than the 528 bytes of
    // the raw map.
    orvane_test::WriteLz77Literals(panel, sizeof(panel), reinterpret_cast<u8 *>(gCritterStoragePartyMenu_Tilemap),
                                   sizeof(gCritterStoragePartyMenu_Tilemap));
    sOamData_DisplayCritter[0] = {};
    sOamData_DisplayCritter[0].size = 3;   // 64 x 64
    memset(sWaveform_Gfx, 0x33, sizeof(sWaveform_Gfx));
    sOamData_Waveform[0] = {};
    sOamData_Waveform[0].size = 1;   // 16 x 16
    memset(sAnimCmds_Waveform, 0, sizeof(sAnimCmds_Waveform));
    OneFrameAnims(sAnimCmds_Waveform, 4);
    memset(sChooseBoxMenuCenter_Gfx, kPopupSheetByte, sizeof(sChooseBoxMenuCenter_Gfx));
    memset(sChooseBoxMenuCorners_Gfx, 0x88, sizeof(sChooseBoxMenuCorners_Gfx));
    // Sixteen different colours, 0x300 to 0x30F, so a loaded palette also shows the order of its
    // entries.
    for (u16 i = 0; i < 16; i++)
        sChooseBoxMenu_Pal[i] = (u16)(0x300 + i);
    sOamData_ChooseBoxMenu[0] = {};
    sOamData_ChooseBoxMenu[0].size = 3;   // 64 x 64
    sOamData_ChooseBoxMenuCorner[0] = {};
    // Size alone doesn't fix the dimensions: size 2 is 32 x 32 with shape 0 and 32 x 16 with shape
    // 1.
    sOamData_ChooseBoxMenuCorner[0].shape = 1;
    sOamData_ChooseBoxMenuCorner[0].size = 2;   // 32 x 16
    memset(sAnimCmds_ChooseBoxMenu, 0, sizeof(sAnimCmds_ChooseBoxMenu));
    OneFrameAnims(sAnimCmds_ChooseBoxMenu, 4);
}

// Every data object of the panels back to zero.
inline void ZeroData()
{
    memset(sCrtrData_Tilemap, 0, sizeof(sCrtrData_Tilemap));
    memset(sCloseBoxButton_Tilemap, 0, sizeof(sCloseBoxButton_Tilemap));
    memset(sPartySlotFilled_Tilemap, 0, sizeof(sPartySlotFilled_Tilemap));
    memset(sPartySlotEmpty_Tilemap, 0, sizeof(sPartySlotEmpty_Tilemap));
    memset(gCritterStoragePartyMenu_Tilemap, 0, sizeof(gCritterStoragePartyMenu_Tilemap));
    // Install doesn't write this sheet, sMenu_Tilemap or the palettes below; clearing them covers
    // tests that fill them directly.
    memset(gCritterStorageMenu_Gfx, 0, sizeof(gCritterStorageMenu_Gfx));
    memset(sMenu_Tilemap, 0, sizeof(sMenu_Tilemap));
    memset(sOamData_DisplayCritter, 0, sizeof(sOamData_DisplayCritter));
    memset(sWaveform_Gfx, 0, sizeof(sWaveform_Gfx));
    memset(sOamData_Waveform, 0, sizeof(sOamData_Waveform));
    memset(sAnimCmds_Waveform, 0, sizeof(sAnimCmds_Waveform));
    memset(sChooseBoxMenuCenter_Gfx, 0, sizeof(sChooseBoxMenuCenter_Gfx));
    memset(sChooseBoxMenuCorners_Gfx, 0, sizeof(sChooseBoxMenuCorners_Gfx));
    memset(sChooseBoxMenu_Pal, 0, sizeof(sChooseBoxMenu_Pal));
    memset(sOamData_ChooseBoxMenu, 0, sizeof(sOamData_ChooseBoxMenu));
    memset(sOamData_ChooseBoxMenuCorner, 0, sizeof(sOamData_ChooseBoxMenuCorner));
    memset(sAnimCmds_ChooseBoxMenu, 0, sizeof(sAnimCmds_ChooseBoxMenu));
    // The arrays have decayed to pointers here, so sizeof(pal) would give the pointer's size; the
    // length is spelled out as 16 colours, 32 bytes each.
    for (u16 *pal : {gCritterStorageInterface_Pal, gCritterStoragePartyMenu_Pal,
                     gCritterStorageInterface_NoDisplayCritter_Pal, sScrollingBg_Pal, sScrollingBgMoveItems_Pal,
                     sItemInfoFrame_Pal})
        memset(pal, 0, 16 * sizeof(u16));
}

}   // namespace storage_panels_world
