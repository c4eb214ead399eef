// Test content of the boot road's screens: a backdrop colour per screen,
// layer and window templates, the main menu's cursor maxima and short
// texts, installed into the asset objects; flash images with no save, a
// valid save, or one or both slots damaged; and a start that sets the sound
// driver up before a screen's first callback.
#pragma once
#include <cstring>
#include <vector>

#include "critter/critter.h"
#include "frame_support.h"
#include "frontend/copyright_screen.h"
#include "frontend/main_menu.h"
#include "frontend/title_screen.h"
#include "game_text.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "pc_flash.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound_driver.h"
#include "vnt/types.h"

namespace orvane_test {

// The backdrop (colour 0) each screen shows once faded in.
constexpr u16 kCopyrightColor = 0x0421;
constexpr u16 kTitleColor = 0x0842;
constexpr u16 kMainMenuColor = 0x1084;

inline void InstallCopyrightData()
{
    for (u16 &c : sCopyright_Pal)
        c = kCopyrightColor;
}

// Four layers on screen blocks 28-31, every picture empty: the screen shows
// its backdrop.
inline void InstallTitleData()
{
    for (u8 bg = 0; bg < 4; bg++)
        sBgTemplates[bg] = {.bg = bg, .charBaseIndex = bg, .mapBaseIndex = (u8)(28 + bg), .screenSize = 0, .paletteMode = 0, .priority = bg, .baseTile = 0};
    for (u16 &c : gGraphics_TitleScreen_GameTitleLogoPals)
        c = kTitleColor;
    for (int i = 0; i < 16; i++)
    {
        gGraphics_TitleScreen_BoxArtCritterPals[i] = (u16)(0x2000 + i);
        gGraphics_TitleScreen_BackgroundPals[i] = (u16)(0x3000 + i);
        gTitleScreen_Slash_Pal[i] = (u16)(0x4000 + i);
        sFlames_Pal[i] = sLeaves_Pal[i] = (u16)(0x5000 + i);
    }
    for (int i = 0; i < FLAME_X_POSITIONS; i++)
        sFlameXPositions[i] = (u8)(16 * i);
    for (int i = 0; i < STREAK_Y_POSITIONS; i++)
        sStreakYPositions[i] = (s16)(20 + 10 * i);
    memset(sTitleScreenAnims, 0, sizeof(sTitleScreenAnims));
    for (auto &anim : sTitleScreenAnims)
    {
        anim[0].frame = {0, 4, 0, 0};
        anim[1].type = ANIM_CMD_END;
    }
}

// The main menu's windows: New Game only at the top, Continue with its
// statistics, New Game, Mystery Gift, and the message window at the bottom.
inline void InstallMainMenuData(u8 maxNewGame = 0, u8 maxContinue = 1, u8 maxMysteryGift = 2)
{
    InstallFrameAndMenuData();
    sBgTemplate[0] = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    sWindowTemplate[MAIN_MENU_WINDOW_NEWGAME_ONLY] = {0, 3, 1, 24, 2, 15, 1};
    sWindowTemplate[MAIN_MENU_WINDOW_CONTINUE] = {0, 3, 1, 24, 10, 15, 0x31};
    sWindowTemplate[MAIN_MENU_WINDOW_NEWGAME] = {0, 3, 13, 24, 2, 15, 0x121};
    sWindowTemplate[MAIN_MENU_WINDOW_MYSTERYGIFT] = {0, 3, 17, 24, 2, 15, 0x151};
    sWindowTemplate[MAIN_MENU_WINDOW_ERROR] = {0, 3, 15, 24, 4, 15, 0x181};
    sWindowTemplate[MAIN_MENU_WINDOW_COUNT] = DUMMY_WIN_TEMPLATE;
    sMenuCursorYMax[MAIN_MENU_NEWGAME] = maxNewGame;
    sMenuCursorYMax[MAIN_MENU_CONTINUE] = maxContinue;
    sMenuCursorYMax[MAIN_MENU_MYSTERYGIFT] = maxMysteryGift;
    for (u16 &c : sBg_Pal)
        c = kMainMenuColor;
    for (int i = 0; i < 16; i++)
        sTextbox_Pal[i] = (u16)(0x6000 + i);
    const u8 colors[3] = {10, 1, 2};
    memcpy(sTextColor1, colors, 3);
    memcpy(sTextColor2, colors, 3);
    SetText(gText_SaveFileHasBeenDeleted, Text("DELETED"));
    SetText(gText_1MSubCircuitBoardNotInstalled, Text("NO BOARD"));
    SetText(gText_SaveFileCorrupted, Text("CORRUPT"));
    SetText(gText_WirelessNotConnected, Text("NO ADAPTER"));
    SetText(gText_MysteryGiftCantUse, Text("CANT USE"));
    SetText(gText_Continue, Text("CONTINUE"));
    SetText(gText_NewGame, Text("NEW GAME"));
    SetText(gText_MysteryGift, Text("GIFT"));
    SetText(gText_Player, Text("PLAYER"));
    SetText(gText_Time, Text("TIME"));
    SetText(gText_Critterdex, Text("INDEX"));
    SetText(gText_Badges, Text("BADGES"));
    SetText(gTextJPDummy_Hiki, Text("H"));
    SetText(gTextJPDummy_Ko, Text("K"));
}

inline void InstallBootRoadData()
{
    InstallCopyrightData();
    InstallTitleData();
    InstallMainMenuData();
}

// --- Flash images ---

inline void PlaceSaveBlocksAtOffsetZero()
{
    gSaveBlock2Ptr = &gSaveBlock2;
    gSaveBlock1Ptr = &gSaveBlock1;
    gCritterStoragePtr = &gCritterStorage;
    SetBagPocketsPointers();
}

// The physical sector holding that logical id in the save with that
// counter, or -1.
inline int FlashSectorOf(u16 id, u32 counter)
{
    for (int p = 0; p < 28; p++)
    {
        const SaveSector *s = (const SaveSector *)(gPcFlash + p * SECTOR_SIZE);
        if (s->signature == SECTOR_SIGNATURE && s->id == id && s->counter == counter)
            return p;
    }
    return -1;
}

enum class FlashImage
{
    kEmpty,         // erased: no save
    kValid,         // two good saves
    kOneDamaged,    // the newer save damaged, the older loads
    kBothDamaged,   // no slot loads
};

// Writes the image; the saves hold the save blocks as the caller set them
// (the second save is the one a valid image loads). The blocks are left as
// saved.
inline void MakeFlashImage(FlashImage image)
{
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    PlaceSaveBlocksAtOffsetZero();
    Save_ResetSaveCounters();
    CheckForFlashMemory();
    if (image == FlashImage::kEmpty)
        return;
    TrySavingData(0);
    TrySavingData(0);
    if (image == FlashImage::kOneDamaged || image == FlashImage::kBothDamaged)
        gPcFlash[FlashSectorOf(3, 2) * SECTOR_SIZE + 10] ^= 0x80;
    if (image == FlashImage::kBothDamaged)
        gPcFlash[FlashSectorOf(3, 1) * SECTOR_SIZE + 10] ^= 0x80;
}

// The options word of SaveBlock2 (text speed in bits 0-2 ... region map
// zoom in bit 11, four more bits above).
inline u16 OptionsWord()
{
    u16 word;
    memcpy(&word, (const u8 *)gSaveBlock2Ptr + 20, sizeof(word));
    return word;
}

inline void SetOptionsWord(u16 word)
{
    memcpy((u8 *)gSaveBlock2Ptr + 20, &word, sizeof(word));
}

// --- Starting a screen ---

inline MainCallback &ScreenAfterSoundInit()
{
    static MainCallback screen;
    return screen;
}

// A first callback that sets the sound driver and the fonts up, then
// installs the screen.
inline void CB2_SoundInitThenScreen()
{
    sq4SoundInit();
    SetDefaultFontsPointer();
    SetMainCallback2(ScreenAfterSoundInit());
}

inline MainCallback StartWithSound(MainCallback screen)
{
    ScreenAfterSoundInit() = screen;
    return CB2_SoundInitThenScreen;
}

// Stands in for a screen beyond the one under test: nothing runs.
inline void CB2_Idle()
{
}

}   // namespace orvane_test
