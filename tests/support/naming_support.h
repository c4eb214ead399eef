// Test content of the naming screen: three keyboards of distinct codes
// (lower 0x10 + 8 row + column, upper 0x40 + ..., symbols 0x80 + ...) with
// 8, 6 and 7 key columns, their x positions, four layers and five windows,
// short texts, and a run of the screen driven by a key script with a probe
// of the cursor, the state and the layers each frame.
#pragma once
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "frame_support.h"
#include "frontend/naming_screen.h"
#include "frontend_support.h"
#include "game_text.h"
#include "gfx/task.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

extern "C" u8 __start_orvane_assets[] __attribute__((weak, visibility("hidden")));
extern "C" u8 __stop_orvane_assets[] __attribute__((weak, visibility("hidden")));

namespace orvane_test {

// The game data as it was, put back when the snapshot ends: these screens'
// fixtures fill fonts, frames and tables other screens' tests expect as
// their own fixtures left them.
class AssetSnapshot
{
public:
    AssetSnapshot()
    {
        if (__start_orvane_assets != nullptr && __stop_orvane_assets != nullptr)
            bytes_.assign(__start_orvane_assets, __stop_orvane_assets);
        keyRepeatStartDelay_ = gKeyRepeatStartDelay;
    }
    ~AssetSnapshot()
    {
        if (!bytes_.empty())
            memcpy(__start_orvane_assets, bytes_.data(), bytes_.size());
        gKeyRepeatStartDelay = keyRepeatStartDelay_;
    }

private:
    std::vector<u8> bytes_;
    u16 keyRepeatStartDelay_ = 0;
};

constexpr u8 kLowerBase = 0x10, kUpperBase = 0x40, kSymbolBase = 0x80;
constexpr u8 kColumns[KEYBOARD_COUNT] = {8, 6, 7};   // lower, upper, symbols

inline u8 KeyChar(u8 keyboard, int row, int col)
{
    static const u8 kBase[KEYBOARD_COUNT] = {kLowerBase, kUpperBase, kSymbolBase};
    return (u8)(kBase[keyboard] + 8 * row + col);
}

inline void CopyText(u8 *dest, size_t room, const std::vector<u8> &text)
{
    memset(dest, EOS, room);
    memcpy(dest, text.data(), std::min(room - 1, text.size()));
}

// Keyboards, layers, windows and texts; with `zero` every object stays as
// the library ships it (all zero).
inline void InstallNamingData(bool zero = false)
{
    u8 *objects[] = {sKeyboardChars, sPageColumnCounts, sPageColumnXPos, gText_YourName, gText_BoxName,
                     gText_CrtrsNickname, gText_RivalsName, sText_GuildName, gText_MoveOkBack, gText_NamingMaleSymbol,
                     gText_NamingFemaleSymbol, gText_AlphabetUpperLower, sNamingScreenKeyboardText, sTransferredToPCMessages};
    size_t sizes[] = {sizeof(sKeyboardChars), sizeof(sPageColumnCounts), sizeof(sPageColumnXPos), sizeof(gText_YourName),
                      sizeof(gText_BoxName), sizeof(gText_CrtrsNickname), sizeof(gText_RivalsName), sizeof(sText_GuildName),
                      sizeof(gText_MoveOkBack), sizeof(gText_NamingMaleSymbol), sizeof(gText_NamingFemaleSymbol),
                      sizeof(gText_AlphabetUpperLower), sizeof(sNamingScreenKeyboardText), sizeof(sTransferredToPCMessages)};
    for (size_t i = 0; i < sizeof(sizes) / sizeof(sizes[0]); i++)
        memset(objects[i], 0, sizes[i]);
    memset(sNamingBgTemplates, 0, sizeof(sNamingBgTemplates));
    memset(sNamingWindowTemplates, 0, sizeof(sNamingWindowTemplates));
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    if (zero)
        return;
    InstallFrameAndMenuData();
    for (u8 kb = 0; kb < KEYBOARD_COUNT; kb++)
    {
        sPageColumnCounts[kb] = kColumns[kb];
        for (int row = 0; row < KBROW_COUNT; row++)
            for (int col = 0; col < KBCOL_COUNT; col++)
                sKeyboardChars[(kb * KBROW_COUNT + row) * KBCOL_COUNT + col] = KeyChar(kb, row, col);
        for (int col = 0; col < KBCOL_COUNT; col++)
            sPageColumnXPos[kb * KBCOL_COUNT + col] = (u8)(10 * kb + 16 * col);
        for (int row = 0; row < KBROW_COUNT; row++)
            CopyText(&sNamingScreenKeyboardText[(kb * KBROW_COUNT + row) * NAMING_TEXT_CAPACITY], NAMING_TEXT_CAPACITY, Text("ABC"));
    }
    for (u8 bg = 0; bg < 4; bg++)
        sNamingBgTemplates[bg] = {.bg = bg, .charBaseIndex = (u8)(bg == 0 ? 0 : 1), .mapBaseIndex = (u8)(28 + bg), .screenSize = 0, .paletteMode = 0, .priority = bg, .baseTile = 0};
    const WindowTemplate windows[WIN_COUNT] = {
        {1, 3, 10, 19, 8, 10, 0x030},   // page 1 keys
        {2, 3, 10, 19, 8, 10, 0x0C8},   // page 2 keys
        {3, 8, 6, 17, 2, 10, 0x160},    // entry
        {0, 8, 4, 17, 2, 11, 0x182},    // title
        {0, 0, 0, 30, 2, 11, 0x1A4},    // hint
    };
    memcpy(sNamingWindowTemplates, windows, sizeof(windows));
    sNamingWindowTemplates[WIN_COUNT] = DUMMY_WIN_TEMPLATE;
    CopyText(gText_YourName, sizeof(gText_YourName), Text("NAME?"));
    CopyText(gText_CrtrsNickname, sizeof(gText_CrtrsNickname), Text("'S NAME?"));
    CopyText(gText_MoveOkBack, sizeof(gText_MoveOkBack), Text("OK"));
    CopyText(gText_NamingMaleSymbol, sizeof(gText_NamingMaleSymbol), Text("M"));
    CopyText(gText_NamingFemaleSymbol, sizeof(gText_NamingFemaleSymbol), Text("F"));
    for (int m = 0; m < 4; m++)
        CopyText(&sTransferredToPCMessages[m * NAMING_MESSAGE_CAPACITY], NAMING_MESSAGE_CAPACITY,
                 Text(std::string(1, (char)('A' + m)).c_str()));
}

// One frame of a run as the probe saw it before the keys were given.
struct NamingFrame
{
    u8 state = 0xFF;   // 0xFF: the screen is gone
    s16 col = -1, row = -1;
    u16 bg1v = 0, bg2v = 0, bg1Priority = 0, bg2Priority = 0;
    u8 page = 0;
    s16 flashColor = -1;   // the button flash task's colour
    s16 flashButton = -1;
};

struct NamingRun
{
    u8 templateNum = NAMING_SCREEN_PLAYER;
    u8 *dest = nullptr;
    u16 species = 0, gender = 0;
    u32 personality = 0;
    std::vector<u16> keys;   // held keys by frame
    std::vector<NamingFrame> frames;
    int returnedAt = -1;   // the frame the return callback ran first
    u16 keyRepeatAfter = 0;
    // The return callback animates and draws the sprites, as a battle's does;
    // the sprites and tasks it met on its first frame.
    bool animateAfter = false;
    int spritesAfter = -1;
    int tasksAfter = -1;
};

inline NamingRun *&CurrentNamingRun()
{
    static NamingRun *run;
    return run;
}

inline void CB2_NamingReturned()
{
    NamingRun *run = CurrentNamingRun();
    if (run->returnedAt < 0)
    {
        run->returnedAt = (int)run->frames.size();
        run->keyRepeatAfter = gKeyRepeatStartDelay;
        run->spritesAfter = run->tasksAfter = 0;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            run->spritesAfter += gSprites[i].inUse;
        for (u8 i = 0; i < NUM_TASKS; i++)
            run->tasksAfter += gTasks[i].isActive;
    }
    if (run->animateAfter)
    {
        RunTasks();
        AnimateSprites();
        BuildOamBuffer();
    }
}

inline void CB2_StartNaming()
{
    sq4SoundInit();
    SetDefaultFontsPointer();
    NamingRun *run = CurrentNamingRun();
    DoNamingScreen(run->templateNum, run->dest, run->species, run->gender, run->personality, CB2_NamingReturned);
}

inline void CB1_NamingProbe()
{
    NamingRun *run = CurrentNamingRun();
    NamingFrame f;
    if (sNamingScreen != nullptr && gMain.callback2 == CB2_NamingScreen)
    {
        f.state = sNamingScreen->state;
        GetCursorPos(&f.col, &f.row);
        f.bg1v = sNamingScreen->bg1vOffset;
        f.bg2v = sNamingScreen->bg2vOffset;
        f.bg1Priority = sNamingScreen->bg1Priority;
        f.bg2Priority = sNamingScreen->bg2Priority;
        f.page = sNamingScreen->currentPage;
        u8 flash = FindTaskIdByFunc(Task_UpdateButtonFlash);
        if (flash < NUM_TASKS)
        {
            f.flashButton = gTasks[flash].data[0];
            f.flashColor = gTasks[flash].data[3];
        }
    }
    run->frames.push_back(f);
}

inline void RunNaming(NamingRun &run)
{
    CurrentNamingRun() = &run;
    SceneOptions options;
    options.callback1 = CB1_NamingProbe;
    options.callback2 = CB2_StartNaming;
    options.frames = (int)run.keys.size();
    options.heldKeys = run.keys;
    RunScene(options);
    CurrentNamingRun() = nullptr;
}

// A key script: waits and presses (one frame held, then released).
struct KeyScript
{
    std::vector<u16> keys;
    KeyScript &Wait(int frames)
    {
        keys.insert(keys.end(), frames, 0);
        return *this;
    }
    KeyScript &Press(u16 key, int times = 1, int gap = 3)
    {
        for (int i = 0; i < times; i++)
        {
            keys.push_back(key);
            Wait(gap);
        }
        return *this;
    }
};

// Frames until the screen takes input after opening.
constexpr int kOpenFrames = 40;

}   // namespace orvane_test
