// Test content of the new-game scene: layers, window templates, page texts
// and name presets (19 male presets of 7 letters, female ones of 3, four
// rival presets), installed over the naming screen's fixture; and a probe
// that answers each step of the scene with its key.
#pragma once
#include <cstring>
#include <functional>
#include <vector>

#include "frontend/elder_speech.h"
#include "frontend/naming_screen.h"
#include "game_text.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "lz77_support.h"
#include "battle_anim/critterball.h"
#include "gfx/palette.h"
#include "overworld/overworld.h"
#include "naming_support.h"
#include "pc_addr.h"
#include "pc_asset.h"

namespace orvane_test {

// Fills the new-game scene's data tables with small, known content, then plays the scene with
// scripted keys and records each frame. A test installs the data, fills an ElderRun with answers
// and passes it to RunElderSpeech, which publishes the run through CurrentElderRun because the
// callbacks take no arguments. The start callback notes the heap and opens the scene; the probe
// callback logs the current step and supplies keys. The name tables hold addresses into the static
// presets, whose rows have room for seven letters and a terminator.
struct ElderPresets
{
    u8 male[ELDER_NAME_CHOICES][8];
    u8 female[ELDER_NAME_CHOICES][8];
    u8 rival[ELDER_RIVAL_NAME_CHOICES][8];
    u8 pages[9][8];
};
inline ElderPresets sElderPresets;   // static storage: the tables hold its addresses
PC_GAME_RECORD(sElderPresets);

// The scene's sprites: flat sheets and palettes for the mascot and the
// platform, 32 x 32 shapes, and animations that hold still except the
// mascot body's, which steps through commands 0-3 every 8 frames; a ball
// whose opening and closing run 8 frames.
inline void InstallElderSpeechSprites()
{
    static u8 sheet[0x800];
    memset(sheet, 0x11, sizeof(sheet));
    static u16 pal[16];
    // 0x0421 adds one to red, green and blue alike, so the palette is a grey ramp: entry 15 is
    // 0x3DEF.
    for (int i = 0; i < 16; i++)
        pal[i] = (u16)(0x0421 * (i % 31));
    // The mascot's three sheets lie ELDER_SPRITE_LZ_WORDS apart in one array. The first unpacks to
    // 0x800 bytes, the other two to 0x200, which is one 32 x 32 picture at 4 bits a pixel.
    WriteLz77Literals(sheet, 0x800, (u8 *)&sZappetIntro_SpriteSheets[0], ELDER_SPRITE_LZ_WORDS * 4);
    for (int i = 1; i < 3; i++)
        WriteLz77Literals(sheet, 0x200, (u8 *)&sZappetIntro_SpriteSheets[i * ELDER_SPRITE_LZ_WORDS],
                          ELDER_SPRITE_LZ_WORDS * 4);
    WriteLz77Literals(sheet, 0x600, (u8 *)sElderSpeech_PlatformSheet, sizeof(sElderSpeech_PlatformSheet));
    WriteLz77Literals(pal, sizeof(pal), (u8 *)sZappetIntro_SpritePal, sizeof(sZappetIntro_SpritePal));
    WriteLz77Literals(pal, sizeof(pal), (u8 *)sElderSpeech_PlatformPal, sizeof(sElderSpeech_PlatformPal));
    for (int i = 0; i < 6; i++)
    {
        sElderSpeech_SpriteOam[i] = OamData{};
        sElderSpeech_SpriteOam[i].size = 2;
        AnimCmd *cmds = &sElderSpeech_SpriteAnimCmds[i * ELDER_SPRITE_ANIM_CMDS];
        if (i == 0)
        {
            // All four commands show tile 0, so only the command index moves: 0 to 3, then back to
            // 0 after 32 frames. A test can read the body's phase from that index.
            for (int c = 0; c < 4; c++)
                cmds[c] = ANIM_FRAME(0, 8);
            cmds[4] = ANIM_JUMP(0);
        }
        else
        {
            cmds[0] = ANIM_FRAME(0, 0);
            cmds[1] = ANIM_END;
        }
    }
    // Reads the first BALL_SHEET_BYTES of the shared sheet, so that size must stay within its
    // 0x800 bytes.
    WriteLz77Literals(sheet, BALL_SHEET_BYTES, (u8 *)gBallGfx, BALL_GFX_WORDS * 4);
    WriteLz77Literals(pal, sizeof(pal), (u8 *)gBallPal, BALL_PAL_WORDS * 4);
    sBallOamData[0] = OamData{};
    sBallOamData[0].size = 1;
    for (int a = 0; a < BALL_ANIM_COUNT; a++)
    {
        AnimCmd *cmds = &sBallAnimCmds[a * BALL_ANIM_CMD_CAPACITY];
        cmds[0] = ANIM_FRAME(0, a == 0 ? 0 : 8);
        cmds[1] = ANIM_END;
    }
}

// With zero set, the six tables cleared here stay empty, while sprite data and preset strings from
// an earlier install are left as they were.
inline void InstallElderSpeechData(bool zero = false)
{
    InstallNamingData(zero);
    memset(sMaleNameChoices, 0, sizeof(sMaleNameChoices));
    memset(sFemaleNameChoices, 0, sizeof(sFemaleNameChoices));
    memset(sRivalNameChoices, 0, sizeof(sRivalNameChoices));
    memset(sElderBgTemplates, 0, sizeof(sElderBgTemplates));
    memset(sIntro_WindowTemplates, 0, sizeof(sIntro_WindowTemplates));
    memset(sControlsGuide_WindowTemplates, 0, sizeof(sControlsGuide_WindowTemplates));
    if (zero)
        return;
    InstallElderSpeechSprites();
    for (u8 bg = 0; bg < 3; bg++)
        sElderBgTemplates[bg] = {.bg = bg, .charBaseIndex = (u8)(bg == 0 ? 0 : bg == 1 ? 2
                                                                                       : 3),
                                 .mapBaseIndex = (u8)(28 + 2 * bg),
                                 .screenSize = 0,
                                 .paletteMode = 0,
                                 .priority = bg,
                                 .baseTile = 0};
    // Replaces the 3 the loop gave layer 2, so layers 0, 1 and 2 end with character bases 0, 2 and
    // 1.
    sElderBgTemplates[2].charBaseIndex = 1;
    // Each window's tiles end before the next one's begin: the first takes 28 x 12 = 0x150 tiles
    // from 0x001, up to 0x150, and the second starts at 0x200. The third and fourth share a screen
    // corner but not tiles.
    const WindowTemplate intro[5] = {
        {0, 1, 4, 28, 12, 15, 0x001}, {0, 18, 9, 9, 4, 14, 0x200}, {0, 2, 2, 6, 4, 14, 0x230}, {0, 2, 2, 12, 10, 14, 0x250}, DUMMY_WIN_TEMPLATE};
    memcpy(sIntro_WindowTemplates, intro, sizeof(intro));
    for (int page = 0; page < 3; page++)
        for (int w = 0; w < 3; w++)
            sControlsGuide_WindowTemplates[page * 4 + w] = {0, 7, (u8)(4 + 5 * w), 22, 4, 15, (u16)(0x001 + 0x60 * w)};
    auto set = [](u8 *dest, const char *text) { CopyText(dest, 8, Text(text)); };
    for (int i = 0; i < ELDER_NAME_CHOICES; i++)
    {
        set(sElderPresets.male[i], "MMMMMMM");
        // Only the last letter differs, so a test can tell the index from the name: male preset 0
        // is MMMMMMA, preset 18 MMMMMMS. Byte 7 keeps the terminator.
        sElderPresets.male[i][6] = (u8)(GameChar('A') + i);
        set(sElderPresets.female[i], "FFF");
        sElderPresets.female[i][2] = (u8)(GameChar('A') + i);
        sMaleNameChoices[i] = PcAddrOf(sElderPresets.male[i]);
        sFemaleNameChoices[i] = PcAddrOf(sElderPresets.female[i]);
    }
    // Lengths 3, 7, 1 and 2 cover the shortest name and one that fills its row.
    const char *rivals[ELDER_RIVAL_NAME_CHOICES] = {"RIV", "RIVALSX", "R", "RR"};
    for (int i = 0; i < ELDER_RIVAL_NAME_CHOICES; i++)
    {
        set(sElderPresets.rival[i], rivals[i]);
        sRivalNameChoices[i] = PcAddrOf(sElderPresets.rival[i]);
    }
}

// One step's answer: the key pressed (once every `gap` frames) while the
// scene's task runs `step`.
struct StepKeys
{
    TaskFunc step;
    std::vector<u16> keys;   // pressed in order, then nothing
};

// The caller sets answers, namingKeys and, if wanted, watch; the callbacks fill in the rest.
// RunElderSpeech resets only answerIndex, so a reused object would carry over its counters and
// logs.
struct ElderRun
{
    std::vector<StepKeys> answers;
    std::vector<u16> namingKeys;   // typed on the naming screens, in order
    // One entry per frame, in step with callbacks; null while another callback than the scene's is
    // set.
    std::vector<TaskFunc> steps;   // the scene's step of each frame
    std::vector<MainCallback> callbacks;
    // Counted from 1; stays -1 when the new game is not reached, and heapAtEnd then stays 0.
    int newGameAt = -1;
    u32 heapAtStart = 0, heapAtEnd = 0;
    std::vector<u16> whiteAtEnd;   // palettes 4 and 5 when the new game starts
    // Shared by all namings: a second naming screen goes on where the first stopped.
    size_t namingKeyIndex = 0;
    std::vector<size_t> answerIndex;
    int frame = 0;
    int namingOpenings = 0;
    bool wasNaming = false;
    // Called each frame with the scene's task (null while none runs).
    std::function<void(ElderRun &, Task *)> watch;
};

inline ElderRun *&CurrentElderRun()
{
    static ElderRun *run;
    return run;
}

// Takes the first match in array order and skips the page swap task, which would otherwise pass
// for a step. Null when no such task is active.
inline TaskFunc SceneStep()
{
    for (const Task &t : gTasks)
        if (t.isActive && t.priority == 0 && t.func != Task_HandlePageSwapAnim)
            return t.func;
    return nullptr;
}

inline void CB1_ElderProbe()
{
    ElderRun *run = CurrentElderRun();
    run->frame++;
    MainCallback cb = gMain.callback2;
    run->callbacks.push_back(cb);
    TaskFunc step = SceneStep();
    run->steps.push_back(cb == CB2_NewGameScene ? step : nullptr);
    if (run->watch)
    {
        Task *scene = nullptr;
        // SceneStep gives only the function, so the task itself is looked up again for the
        // watcher.
        for (Task &t : gTasks)
            if (cb == CB2_NewGameScene && t.isActive && t.func == step && step != nullptr)
                scene = &t;
        run->watch(*run, scene);
    }
    u16 keys = 0;
    bool naming = cb == CB2_NamingScreen;
    if (naming && !run->wasNaming)
        run->namingOpenings++;
    run->wasNaming = naming;
    // The state is recorded once, then CB2_Idle takes over so that the remaining frames do not go
    // on into the new game.
    if (cb == CB2_NewGame)
    {
        if (run->newGameAt < 0)
        {
            run->newGameAt = run->frame;
            run->heapAtEnd = LargestFreeBlock();
            for (int i = 0x40; i < 0x60; i++)
                run->whiteAtEnd.push_back(gPlttBufferFaded[i]);
        }
        SetMainCallback2(CB2_Idle);
        return;
    }
    // Keys go out on frames 4, 8, 12 and so on; the frames between write zero, so each press lasts
    // one frame and counts as new.
    if (run->frame % 4 == 0)
    {
        // A key is spent only when the screen is ready for input; otherwise it waits for a later
        // turn.
        if (naming && sNamingScreen != nullptr && sNamingScreen->state == STATE_HANDLE_INPUT && run->namingKeyIndex < run->namingKeys.size())
            keys = run->namingKeys[run->namingKeyIndex++];
        else if (cb == CB2_NewGameScene && !gPaletteFade.active && (step != Task_ZappetIntro_HandleInput || gMain.state == 1))
            for (size_t a = 0; a < run->answers.size(); a++)
                if (run->answers[a].step == step && run->answerIndex[a] < run->answers[a].keys.size())
                {
                    keys = run->answers[a].keys[run->answerIndex[a]++];
                    break;
                }
    }
    gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = keys;
}

inline void CB2_StartElderSpeech()
{
    sq4SoundInit();
    SetDefaultFontsPointer();
    // Measured before the scene allocates anything, to be compared with heapAtEnd.
    CurrentElderRun()->heapAtStart = LargestFreeBlock();
    StartNewGameScene();
}

inline void RunElderSpeech(ElderRun &run, int frames)
{
    // One index per answer, so the list must keep its size while the scene runs.
    run.answerIndex.assign(run.answers.size(), 0);
    CurrentElderRun() = &run;
    SceneOptions options;
    options.callback1 = CB1_ElderProbe;
    options.callback2 = CB2_StartElderSpeech;
    options.frames = frames;
    RunScene(options);
    // The run belongs to the caller, so no pointer to it is kept.
    CurrentElderRun() = nullptr;
}

}   // namespace orvane_test
