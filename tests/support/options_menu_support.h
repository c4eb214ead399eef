// Test content of the options menu: three layers with the header, rows and
// hint windows, short labels and value names, the pack's value counts, and
// a frame loop that runs the screen's callbacks with keys pressed.
#pragma once
#include <cstring>

#include "frame_support.h"
#include "frames_until.h"
#include "frontend/options_menu.h"
#include "game_text.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "system/main.h"

namespace orvane_test {

// The digits and powers of ten the number conversions read.
inline void InstallDigits()
{
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    s64 power = 1;
    for (int i = 0; i < 10; i++, power *= 10)
        sPowersOfTen[i] = (s32)power;
}

inline void InstallOptionMenuData()
{
    sOptionMenuBgTemplates[0] = {.bg = 0, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sOptionMenuBgTemplates[1] = {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0};
    sOptionMenuBgTemplates[2] = {.bg = 2, .charBaseIndex = 1, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 2, .baseTile = 0};
    // Header on layer 1, rows on layer 0, hint on layer 2; their tiles keep
    // clear of the frames at 426-443.
    sOptionMenuWinTemplates[0] = {1, 2, 1, 26, 2, 1, 2};
    sOptionMenuWinTemplates[1] = {0, 2, 5, 26, 14, 1, 54};
    sOptionMenuWinTemplates[2] = {2, 0, 18, 30, 2, 15, 444};
    sOptionMenuWinTemplates[3] = DUMMY_WIN_TEMPLATE;
    for (int i = 0; i < 16; i++)
        sOptionMenuPalette[i] = (u16)(0x3000 + i);
    const u8 colors[3] = {1, 2, 3};
    memcpy(sOptionMenuTextColor, colors, 3);
    memcpy(sOptionMenuPickSwitchCancelTextColor, colors, 3);
    const u16 counts[MENUITEM_COUNT] = {3, 2, 2, 2, 3, 10, 0};
    memcpy(sOptionMenuItemCounts, counts, sizeof(counts));
    SetText(gText_TextSpeed, Text("SPEED"));
    SetText(gText_BattleScene, Text("SCENE"));
    SetText(gText_BattleStyle, Text("STYLE"));
    SetText(gText_Sound, Text("SOUND"));
    SetText(gText_ButtonMode, Text("BUTTONS"));
    SetText(gText_Frame, Text("FRAME"));
    SetText(gText_TextSpeedSlow, Text("SLOW"));
    SetText(gText_TextSpeedMid, Text("MID"));
    SetText(gText_TextSpeedFast, Text("FAST"));
    SetText(gText_BattleSceneOn, Text("ON"));
    SetText(gText_BattleSceneOff, Text("OFF"));
    SetText(gText_BattleStyleShift, Text("SHIFT"));
    SetText(gText_BattleStyleSet, Text("SET"));
    SetText(gText_SoundMono, Text("MONO"));
    SetText(gText_SoundStereo, Text("STEREO"));
    SetText(gText_ButtonTypeHelp, Text("HELP"));
    SetText(gText_ButtonTypeLR, Text("LR"));
    SetText(gText_ButtonTypeLEqualsA, Text("LA"));
    SetText(gText_FrameType, Text("TYPE"));
    SetText(gText_Option, Text("OPTION"));
    SetText(gText_PickSwitchCancel, Text("PICK"));
    InstallDigits();
}

// Every game-data object of the screen back to zero.
inline void ZeroOptionMenuData()
{
    memset(sOptionMenuBgTemplates, 0, sizeof(sOptionMenuBgTemplates));
    memset(sOptionMenuWinTemplates, 0, sizeof(sOptionMenuWinTemplates));
    memset(sOptionMenuPalette, 0, sizeof(sOptionMenuPalette));
    memset(sOptionMenuTextColor, 0, 3);
    memset(sOptionMenuPickSwitchCancelTextColor, 0, 3);
    memset(sOptionMenuItemCounts, 0, sizeof(sOptionMenuItemCounts));
    for (u8 *text : {gText_TextSpeed, gText_BattleScene, gText_BattleStyle, gText_Sound, gText_ButtonMode, gText_Frame,
                     gText_TextSpeedSlow, gText_TextSpeedMid, gText_TextSpeedFast, gText_BattleSceneOn,
                     gText_BattleSceneOff, gText_BattleStyleShift, gText_BattleStyleSet, gText_SoundMono,
                     gText_SoundStereo, gText_ButtonTypeHelp, gText_ButtonTypeLR, gText_ButtonTypeLEqualsA,
                     gText_FrameType, gText_Option})
        memset(text, 0, OPTION_MENU_TEXT_CAPACITY);
    memset(gText_PickSwitchCancel, 0, OPTION_MENU_HINT_CAPACITY);
}

// One frame of the screen: keys newly pressed (also as repeats), the main
// callback, then the vertical-blank callback.
inline void OptionMenuFrame(u16 newKeys = 0)
{
    gMain.newKeys = newKeys;
    gMain.newAndRepeatedKeys = newKeys;
    gMain.heldKeys = newKeys;
    if (gMain.callback2 != nullptr)
        gMain.callback2();
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
    CopyBufferedValuesToGpuRegs();
    ProcessDma3Requests();
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = 0;
}

// Frames until the predicate holds (at most `limit`); the frames run.
template <typename Pred>
int OptionMenuFramesUntil(Pred pred, int limit = 300)
{
    return RunFramesUntil(
        pred, [] { OptionMenuFrame(); }, limit);
}

}   // namespace orvane_test
