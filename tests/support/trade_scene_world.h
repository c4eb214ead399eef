// Authored content of the trade scene's two sequences: flat-colour sprite
// sheets and palettes, short animations (so the screen flashes end), a ball
// bounce, a wireless signal list and the scene's texts.
#pragma once
#include <cstring>

#include "game_text.h"
#include "gfx/sprite.h"
#include "link/trade_scene.h"

namespace trade_scene_world {

inline void SetAnim(TradeSpriteAnim &anim, u16 duration)
{
    // anim is a reference to a whole array, so sizeof covers all its commands and none from an
    // earlier install is left after the end mark.
    memset(anim, 0, sizeof(anim));
    anim[0].word = AnimCmdFrameWord(0, duration);
    anim[1].word = 0xFFFF;   // the end
}

inline void SetAffineAnim(TradeAffineAnim &anim)
{
    memset(anim, 0, sizeof(anim));
    // No change of scale or rotation for 2 frames, then the end: the animation finishes without
    // altering the sprite's shape.
    anim[0] = AFFINE_ANIM_FRAME(0, 0, 0, 2);
    anim[1] = AFFINE_ANIM_END;
}

inline void Install()
{
    // Each sheet repeats one colour index in both halves of every byte, so 0x33 is solid colour 3
    // at 16 colours, and a pixel's index tells which sheet it came from.
    memset(sLinkCritterGlow_Gfx, 0x11, sizeof(sLinkCritterGlow_Gfx));
    memset(sLinkCritterShadow_Gfx, 0x22, sizeof(sLinkCritterShadow_Gfx));
    memset(sCableEnd_Gfx, 0x33, sizeof(sCableEnd_Gfx));
    memset(sVntScreenFlash_Gfx, 0x44, sizeof(sVntScreenFlash_Gfx));
    memset(sTradeCritterball_Gfx, 0x55, sizeof(sTradeCritterball_Gfx));
    for (int i = 0; i < 16; i++)
    {
        // Each palette has its own base, so a colour names both its palette and its slot: 0x0805
        // is entry 5 of sVnt_Pal.
        sLinkCritter_Pal[i] = (u16)(0x0400 + i);
        sVnt_Pal[i] = (u16)(0x0800 + i);
        sTradeCritterball_Pal[i] = (u16)(0x0C00 + i);
        sWirelessSignalAnimPals_Off[i] = (u16)(0x1000 + i);
    }
    for (int i = 0; i < TRADE_SHADOW_PAL_COLOURS; i++)
        sLinkCritterShadow_Pal[i] = (u16)(0x2000 + i);
    for (int p = 0; p < TRADE_SIGNAL_PAL_COUNT; p++)
        for (int i = 0; i < 16; i++)
        {
            // All 16 colours of a signal palette are equal, so any one of them shows which palette
            // is loaded: 0x1403 is outbound palette 3 and 0x1803 inbound palette 3.
            sWirelessSignalAnimPals_Outbound[p][i] = (u16)(0x1400 + p);
            sWirelessSignalAnimPals_Inbound[p][i] = (u16)(0x1800 + p);
        }
    memset(sOamData_LinkCritterGlow, 0, sizeof(sOamData_LinkCritterGlow));
    memset(sOamData_LinkCritterShadow, 0, sizeof(sOamData_LinkCritterShadow));
    memset(sOamData_CableEnd, 0, sizeof(sOamData_CableEnd));
    memset(sOamData_VntScreenFlash, 0, sizeof(sOamData_VntScreenFlash));
    memset(sOamData_TradeCritterball, 0, sizeof(sOamData_TradeCritterball));
    SetAnim(sAnim_LinkCritterGlow[0], 4);
    SetAnim(sAnims_LinkCritterShadow[0], 4);
    SetAnim(sAnims_LinkCritterShadow[1], 4);
    SetAnim(sAnim_CableEnd[0], 4);
    // The long and short flash differ in length, 30 against 12, so a mix-up of the two shows in
    // the timing.
    SetAnim(sAnim_VntScreenFlash_Long[0], 30);
    SetAnim(sAnim_VntScreenFlash_Short[0], 12);
    SetAnim(sAnims_TradeCritterball[0], 2);
    SetAnim(sAnims_TradeCritterball[1], 2);
    for (TradeAffineAnim &anim : sAffineAnims_TradeCritterball)
        SetAffineAnim(anim);
    SetAffineAnim(sAffineAnims_CrossingCritterPics[0]);
    // Up and down: the ball comes back to where it started.
    for (int i = 0; i < TRADE_BALL_VELOCITY_COUNT; i++)
        sTradeBallVerticalVelocityTable[i] = (s8)((i % 4) < 2 ? -1 : 1);
    memset(sWirelessSignalAnimParams, 0, sizeof(sWirelessSignalAnimParams));
    const u8 signal[][2] = {{0, 3}, {1, 3}, {16, 2}, {0, 3}, {2, 0xFF}};
    // The five pairs fill the first 10 bytes; the rest of the table stays zero from the memset
    // above.
    memcpy(sWirelessSignalAnimParams, signal, sizeof(signal));
    orvane_test::SetText(gText_XWillBeSentToY, orvane_test::Text("SENDING"));
    orvane_test::SetText(gText_ByeByeVar1, orvane_test::Text("BYE"));
    orvane_test::SetText(gText_XSentOverY, orvane_test::Text("ARRIVED"));
    orvane_test::SetText(gText_TakeGoodCareOfX, orvane_test::Text("TAKE CARE"));
}

}   // namespace trade_scene_world
