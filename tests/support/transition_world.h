// The battle transitions on a stand-in field: a palette of one flat,
// non-black colour per palette (so black shows), the sine table and the
// transitions' asset tables authored, and a run of one transition through
// the scene harness that records, frame by frame, whether the poll answered
// TRUE and what was left behind at that moment.
#pragma once
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "battle_scene/battle_transition.h"
#include "battle_scene/battle_transition_effects.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "overworld/field_camera.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace transition_world {

// The white bars' start delays; the last bar starts first so it has to wait
// for the other five.
constexpr s16 kWhiteBarDelays[WHITE_BARS_COUNT] = {0, 4, 8, 12, 16, 0};
// The trail balls start just off the side they roll in from.
constexpr s16 kTrailStartX[2] = {-8, 248};
constexpr s16 kTrailDelays[TRAIL_ROWS] = {0, 8, 16, 24, 32};
// Seven upright wipes the height of the screen, 160 stepper updates each:
// they close the lines from alternate sides.
constexpr s16 kAngledWipes[ANGLED_WIPES * 5] = {
    30, 0, 30, 160, 0,  210, 0, 210, 160, 1,  60, 160, 60, 0, 0,  180, 160, 180, 0, 1,
    90, 0, 90, 160, 0,  150, 0, 150, 160, 1,  120, 160, 120, 0, 0,
};
constexpr s16 kAngledWipeDelays[ANGLED_WIPES] = {1, 1, 1, 1, 1, 1, 1};

// Background 0 as the field sets it: tiles in character block 2, the
// tilemap in screen block 31.
constexpr u16 kBg0Cnt = 31 << 8 | 2 << 2;
inline u16 *Bg0Tilemap() { return (u16 *)(gPcVram + 31 * 0x800); }

// The field camera's pan, so that its offset shows.
constexpr s16 kCameraPanX = 5, kCameraPanY = 3;

// Fills the sine table and the transitions' tables; zero leaves every table
// zero (the zero pack), the sine table still filled.
inline void InstallTransitionTables(bool authored = true)
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    memset(sSpiral_AngleData, 0, sizeof(sSpiral_AngleData));
    memset(sWhiteBarsFade_StartDelays, 0, sizeof(sWhiteBarsFade_StartDelays));
    memset(sBigCritterball_Gfx, 0, sizeof(sBigCritterball_Gfx));
    memset(sBigCritterball_Tilemap, 0, sizeof(sBigCritterball_Tilemap));
    memset(sFieldEffectPal_Critterball, 0, sizeof(sFieldEffectPal_Critterball));
    memset(sSlidingCritterball_Tilemap, 0, sizeof(sSlidingCritterball_Tilemap));
    memset(sCritterballTrail_Gfx, 0, sizeof(sCritterballTrail_Gfx));
    memset(sGridSquare_Gfx, 0, sizeof(sGridSquare_Gfx));
    memset(sCritterBallsTrail_StartXCoords, 0, sizeof(sCritterBallsTrail_StartXCoords));
    memset(sCritterBallsTrail_Delays, 0, sizeof(sCritterBallsTrail_Delays));
    memset(sAngledWipes_MoveData, 0, sizeof(sAngledWipes_MoveData));
    memset(sAngledWipes_EndDelays, 0, sizeof(sAngledWipes_EndDelays));
    memset(sMugshotsOpponentCoords, 0, sizeof(sMugshotsOpponentCoords));
    memset(sMugshotsOpponentRotationScales, 0, sizeof(sMugshotsOpponentRotationScales));
    memset(sOpponentMugshotsPals, 0, sizeof(sOpponentMugshotsPals));
    memset(sPlayerMugshotsPals, 0, sizeof(sPlayerMugshotsPals));
    memset(sMugshotBanner_Gfx, 0, sizeof(sMugshotBanner_Gfx));
    memset(sMugshotsTilemap, 0, sizeof(sMugshotsTilemap));
    if (!authored)
        return;
    // The radial edge's slope: x per line above the centre at each angle
    // step, as 8.8 (the cotangent of the arm's end).
    for (int step = 0; step < SPIRAL_ANGLE_STEPS; step++)
    {
        double angle = step * 2 * M_PI / 16;
        double s = std::sin(angle);
        sSpiral_AngleData[step] = std::fabs(s) < 1e-6 ? 0 : (s16)std::lround(256 * std::cos(angle) / s);
    }
    memcpy(sWhiteBarsFade_StartDelays, kWhiteBarDelays, sizeof(kWhiteBarDelays));
    // Flat colour 1 in every ball, stripe and grid tile; the big ball's
    // tilemap names its 44 tiles in turn.
    memset(sBigCritterball_Gfx, 0x11, sizeof(sBigCritterball_Gfx));
    for (int i = 0; i < BIG_BALL_ROWS * BIG_BALL_COLUMNS; i++)
        sBigCritterball_Tilemap[i] = (u8)(i % (BIG_BALL_GFX_SIZE / TILE_SIZE_4BPP_BYTES));
    for (int i = 0; i < 16; i++)
        sFieldEffectPal_Critterball[i] = (u16)RGB(i, 31 - i, 3);
    memset(sSlidingCritterball_Tilemap, 0, sizeof(sSlidingCritterball_Tilemap));
    memset(sSlidingCritterball_Tilemap + TILE_SIZE_4BPP_BYTES, 0x11, TILE_SIZE_4BPP_BYTES);
    memset(sCritterballTrail_Gfx, 0x11, sizeof(sCritterballTrail_Gfx));
    for (int stage = 0; stage < GRID_STAGES; stage++)
        memset(sGridSquare_Gfx + stage * TILE_SIZE_4BPP_BYTES, stage == 0 ? 0 : 0x11, TILE_SIZE_4BPP_BYTES);
    memcpy(sCritterBallsTrail_StartXCoords, kTrailStartX, sizeof(kTrailStartX));
    memcpy(sCritterBallsTrail_Delays, kTrailDelays, sizeof(kTrailDelays));
    memcpy(sAngledWipes_MoveData, kAngledWipes, sizeof(kAngledWipes));
    memcpy(sAngledWipes_EndDelays, kAngledWipeDelays, sizeof(kAngledWipeDelays));
    // Mugshots: pictures placed and scaled 1:1, flat banner tiles named in
    // turn, one colour set per opponent and per player gender.
    for (int m = 0; m < MUGSHOTS_COUNT; m++)
    {
        sMugshotsOpponentCoords[m * 2] = (s16)(136 + m);
        sMugshotsOpponentCoords[m * 2 + 1] = 20;
        sMugshotsOpponentRotationScales[m * 2] = 512;
        sMugshotsOpponentRotationScales[m * 2 + 1] = 512;
        for (int c = 0; c < 16; c++)
            sOpponentMugshotsPals[m * 16 + c] = (u16)RGB(c, m, 20);
    }
    for (int c = 0; c < 2 * MUGSHOT_PLAYER_COLOURS; c++)
        sPlayerMugshotsPals[c] = (u16)RGB(31, c, 0);
    memset(sMugshotBanner_Gfx, 0x22, sizeof(sMugshotBanner_Gfx));
    for (int i = 0; i < MUGSHOT_TILEMAP_ROWS * 32; i++)
        sMugshotsTilemap[i] = (u16)(i % MUGSHOT_BANNER_TILES);
}

// What a run saw; doneFrame is -1 when the poll never answered TRUE.
struct TransitionRun
{
    int doneFrame = -1;
    std::vector<orvane_test::SceneFrame> frames;
    bool allBlack = false;        // palette buffers all black when done
    bool dmaStopped = false;      // channel 0 disabled when done
    bool callbacksGone = false;   // no vertical- or horizontal-blank callback
    bool noTask = false;
    bool noSprite = false;
    bool noMatrix = false;
    bool recordFreed = false;
    bool heapBack = false;
    s16 cameraX = 0, cameraY = 0;   // the field camera's offset as it started
    std::vector<bool> fading;   // by frame: a palette fade ran after the callbacks
    // By frame, while a mugshot task runs: the x of its opponent and player
    // pictures (-1000 for none).
    std::vector<std::pair<s16, s16>> picX;
};

inline TransitionRun *&CurrentRun()
{
    static TransitionRun *run = nullptr;
    return run;
}

inline u8 &CurrentId()
{
    static u8 id = 0;
    return id;
}

// The sprite pool filled before the start (nothing can be made).
inline bool &FillSprites()
{
    static bool fill = false;
    return fill;
}

inline u32 &HeapAtStart()
{
    static u32 heap = 0;
    return heap;
}

// Frame 0 of the stand-in field: flat colours shown, then the transition
// starts (which makes the overworld's basic callback the main one).
inline void CB2_TransitionField(void)
{
    for (u16 i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = (u16)RGB(4 + i % 16, 8, 12);
    PC_REG16(REG_OFFSET_DISPCNT) = 0x7F40;   // layers 0-3, sprites and windows 0 and 1
    SetGpuReg(REG_OFFSET_BG0CNT, kBg0Cnt);
    SetVBlankCallback(VBlankCB_BattleTransition);   // the field's own: sprites and palettes out
    SetCameraPanning(kCameraPanX, kCameraPanY);
    if (FillSprites())
        while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) != MAX_SPRITES)
        {
        }
    HeapAtStart() = orvane_test::LargestFreeBlock();
    FieldCameraGetPixelOffsetAtGround(&CurrentRun()->cameraX, &CurrentRun()->cameraY);
    BattleTransition_StartOnField(CurrentId());
}

inline bool AllBlack()
{
    for (u16 i = 0; i < PLTT_BUFFER_SIZE; i++)
        if (gPlttBufferFaded[i] != 0)
            return false;
    return true;
}

// Runs the transition for up to `frames` frames, polling as a starter does
// once a frame after the callbacks.
inline TransitionRun RunTransition(u8 id, int frames, std::vector<u16> lineRegs = {}, bool fillSprites = false)
{
    TransitionRun run;
    FillSprites() = fillSprites;
    CurrentRun() = &run;
    CurrentId() = id;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_TransitionField;
    scene.frames = frames;
    scene.lineRegs = std::move(lineRegs);
    scene.keepPixels = false;
    scene.onFrame = [](int frame) {
        TransitionRun &r = *CurrentRun();
        r.fading.push_back(gPaletteFade.active != 0);
        u8 mugshot = FindTaskIdByFunc(Task_Isolde);
        if (mugshot != TASK_NONE)
        {
            auto x = [](s16 id) { return (id >= 0 && id < MAX_SPRITES && gSprites[id].inUse) ? gSprites[id].x : (s16)-1000; };
            r.picX.emplace_back(x(gTasks[mugshot].data[13]), x(gTasks[mugshot].data[14]));
        }
        else
        {
            r.picX.emplace_back((s16)-1000, (s16)-1000);
        }
        if (frame == 0 || r.doneFrame >= 0 || !IsBattleTransitionDone())
            return;
        r.doneFrame = frame;
        r.allBlack = AllBlack();
        r.dmaStopped = (PC_REG16(REG_OFFSET_DMA0CNT_H) & 0x8000) == 0;
        r.callbacksGone = gMain.vblankCallback == nullptr && gMain.hblankCallback == nullptr;
        r.noTask = true;
        for (u8 i = 0; i < NUM_TASKS; i++)
            if (gTasks[i].isActive)
                r.noTask = false;
        r.noSprite = true;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse)
                r.noSprite = false;
        r.noMatrix = gOamMatrixAllocBitmap == 0;
        r.recordFreed = sTransitionData == nullptr;
        r.heapBack = orvane_test::LargestFreeBlock() == HeapAtStart();
        gMain.callback2 = nullptr;   // the battle would take over here
    };
    run.frames = orvane_test::RunScene(scene);
    CurrentRun() = nullptr;
    return run;
}

}   // namespace transition_world
