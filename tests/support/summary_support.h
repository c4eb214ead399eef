// The summary screen's test world: layer and window templates, colour sets,
// page and control texts, memo templates with the dynamic placeholders (each
// says which it is), nature and ability texts, a named met-place section,
// records for each memo and egg case, and a scene runner that opens the
// screen, presses keys as the screen waits for input and notes how it
// closed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter/daycare.h"
#include "critter/move_relearner.h"
#include "critter_world.h"
#include "frame_support.h"
#include "frontend/region_map.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "party/critter_icons.h"
#include "party/critter_summary_screen.h"
#include "party/summary_move_select.h"
#include "party/summary_page_flip.h"
#include "party/summary_pages.h"
#include "party/summary_sprites.h"
#include "scene_harness.h"
#include "script/help_system.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/io_reg.h"
#include "pc_asset.h"

namespace summary_world {

// --- Cries ---

// The cries the sound side was handed, by the key each cry's note plays (a
// weak cry is pitched lower than a normal one). Playing a cry points
// gMPlay_CritterCry at the cry player it started, whose song it set up;
// HearCries takes note of it and clears the pointer, so the next cry is seen
// anew. The scenes here run no sound driver, so nothing else reads it.
inline std::vector<u8> gHeardCryKeys;

inline void HearCries()
{
    MusicPlayerInfo *player = gMPlay_CritterCry;
    if (player == nullptr)
        return;
    gMPlay_CritterCry = nullptr;
    const ptrdiff_t i = player - gCritterCryMusicPlayers;
    ASSERT_TRUE(i >= 0 && i < NUM_CRY_MUSIC_PLAYERS);
    gHeardCryKeys.push_back(gCritterCrySongs[i].tieKeyValue);
}

inline void ForgetCries()
{
    gMPlay_CritterCry = nullptr;
    gHeardCryKeys.clear();
}

using orvane_test::Text;

constexpr u8 kRegionSection = 100;      // a section of the region, named below
constexpr u8 kOtherSection = 30;        // no section of the region
constexpr u16 kUnknownDexSpecies = 7;   // past the regional index
constexpr u16 kNatureBold = 5;
constexpr u8 kAbility = 11;   // the plain species' first ability

inline u8 sMetPlaceName[] = {0xC0, 0xC9, 0xCC, EOS};   // the section's name
PC_GAME_RECORD(sMetPlaceName);
inline u8 sNatureNames[25][4];
PC_GAME_RECORD(sNatureNames);
inline u8 sAbilityDescription[8];
PC_GAME_RECORD(sAbilityDescription);
inline u8 sMoveDescription[8];

template <size_t N>
void SetText(u8 (&buffer)[N], const char *ascii)
{
    orvane_test::SetText(buffer, Text(ascii));
}

// A memo template: its word, then the three placeholders.
template <size_t N>
void SetMemo(u8 (&buffer)[N], const char *word)
{
    orvane_test::SetText(buffer, Text({word, " ", {CHAR_DYNAMIC, 0}, " ", {CHAR_DYNAMIC, 1}, " ", {CHAR_DYNAMIC, 2}}));
}

inline void InstallTexts()
{
    s32 power = 1;
    for (u8 d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    for (u8 i = 0; i < 10; i++)
    {
        sPowersOfTen[i] = power;
        if (i < 9)
            power *= 10;
    }
    SetText(gText_CritterSum_DexNoUnknown, "???");
    SetText(gText_CritterSum_Item_None, "NONE");
    orvane_test::SetText(gText_MaleSymbol, Text({{CHAR_MALE}}));
    orvane_test::SetText(gText_FemaleSymbol, Text({{CHAR_FEMALE}}));
    SetText(gText_Slash, "/");
    SetText(gText_CritterSum_OneHyphen, "-");
    SetText(gText_CritterSum_TwoHyphens, "--");
    SetText(gText_ThreeHyphens, "---");
    SetText(gText_CritterSum_PP, "PP");
    SetText(gText_Lv, "LV");
    SetText(gText_Somewhere, "SOMEWHERE");
    SetText(gText_CritterSum_ATrade, "A TRADE");
    SetText(gZovuVuzevizText_Cancel, "CANCEL");
    SetMemo(gText_CritterSum_Met, "MET");
    SetMemo(gText_CritterSum_Met_BoldGentleGrammar, "MET*");
    SetMemo(gText_CritterSum_FatefulEncounterMet, "FATEMET");
    SetMemo(gText_CritterSum_FatefulEncounterMet_BoldGentleGrammar, "FATEMET*");
    SetMemo(gText_CritterSum_Hatched, "HATCHED");
    SetMemo(gText_CritterSum_Hatched_BoldGentleGrammar, "HATCHED*");
    SetMemo(gText_CritterSum_FatefulEncounterHatched, "FATEHATCHED");
    SetMemo(gText_CritterSum_FatefulEncounterHatched_BoldGentleGrammar, "FATEHATCHED*");
    SetMemo(gText_CritterSum_ApparentlyMet, "APPMET");
    SetMemo(gText_CritterSum_ApparentlyMet_BoldGentleGrammar, "APPMET*");
    SetMemo(gText_CritterSum_ApparentlyFatefulEncounterHatched, "APPFATE");
    SetMemo(gText_CritterSum_ApparentlyFatefulEncounterHatched_BoldGentleGrammar, "APPFATE*");
    SetMemo(gText_CritterSum_MetInATrade, "TRADED");
    SetMemo(gText_CritterSum_MetInATrade_BoldGentleGrammar, "TRADED*");

    memset(gNatureNamePointers, 0, sizeof(gNatureNamePointers));
    for (u8 n = 0; n < 25; n++)
    {
        sNatureNames[n][0] = orvane_test::GameChar('N');
        sNatureNames[n][1] = orvane_test::GameChar((char)('A' + n));
        sNatureNames[n][2] = EOS;
        gNatureNamePointers[n] = PcAddrOf(sNatureNames[n]);
    }
    memset(gAbilityNames, EOS, sizeof(gAbilityNames));
    memset(gAbilityDescriptionPointers, 0, sizeof(gAbilityDescriptionPointers));
    SetText(gAbilityNames[kAbility], "BLAZE");
    SetText(sAbilityDescription, "HOT");
    gAbilityDescriptionPointers[kAbility] = PcAddrOf(sAbilityDescription);
    memset(sMapNames, 0, sizeof(sMapNames));
    sMapNames[kRegionSection - MAPSEC_FIRST] = PcAddrOf(sMetPlaceName);
    for (u16 move = 0; move < MOVES_COUNT; move++)
    {
        memset(gMoveNames[move], EOS, sizeof(gMoveNames[move]));
        gMoveNames[move][0] = orvane_test::GameChar('M');
        gMoveNames[move][1] = orvane_test::GameChar((char)('A' + move % 26));
    }
}

// Layers 0-3 on their own maps, header windows on layer 1 (or 2), page
// windows on layer 0, and colour sets that tell themselves apart.
inline void InstallLayout()
{
    for (u8 bg = 0; bg < 4; bg++)
    {
        sBgTempaltes[bg] = BgTemplate{};
        sBgTempaltes[bg].bg = bg;
        sBgTempaltes[bg].charBaseIndex = bg == 0 ? 1 : 2;
        sBgTempaltes[bg].mapBaseIndex = (u16)(28 + bg);
        sBgTempaltes[bg].priority = bg;
    }
    const WindowTemplate header[3] = {{1, 0, 0, 10, 2, 7, 0x10}, {1, 19, 0, 11, 2, 7, 0x30}, {1, 0, 2, 15, 2, 7, 0x50}};
    const WindowTemplate header2[3] = {{2, 0, 0, 10, 2, 7, 0x10}, {2, 19, 0, 11, 2, 7, 0x30}, {2, 0, 2, 15, 2, 7, 0x50}};
    memcpy(sWindowTemplates_Permanent_Bg1, header, sizeof(header));
    memcpy(sWindowTemplates_Permanent_Bg2, header2, sizeof(header2));
    const WindowTemplate page[4] = {{0, 15, 2, 15, 14, 6, 0x10}, {0, 0, 14, 15, 6, 6, 0x100}, {0, 15, 16, 15, 4, 6, 0x160}, {0, 0, 4, 10, 2, 6, 0x1A0}};
    memcpy(sWindowTemplates_Info, page, sizeof(page));
    memcpy(sWindowTemplates_Skills, page, sizeof(page));
    memcpy(sWindowTemplates_Moves, page, sizeof(page));
    sWindowTemplates_Dummy[0] = DUMMY_WIN_TEMPLATE;
    for (u8 set = 0; set < 4; set++)
    {
        for (u8 c = 0; c < 3; c++)
        {
            sLevelNickTextColors[set][c] = (u8)(1 + set + c);
            sPrintMoveTextColors[set][c] = (u8)(5 + set + c);
        }
    }
}

// Everything the screen reads, plus a party of three plain creatures.
inline void Install()
{
    critter_world::Install();
    orvane_test::InstallFrameAndMenuData();
    InstallTexts();
    InstallLayout();
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    sSpeciesToNationalCritterdexNum[critter_world::kPlain - 1] = 25;
    sSpeciesToNationalCritterdexNum[29 - 1] = 29;
    sSpeciesToNationalCritterdexNum[kUnknownDexSpecies - 1] = 200;
    for (u8 i = 0; i < 3; i++)
        gPlayerParty[i] = critter_world::MakeCritter(critter_world::kPlain, (u8)(10 + i), 0x100u + i);
    gPlayerPartyCount = 3;
    ForgetCries();
    SetHelpContext(0);
}

// Image sizes and the icon's shape, so that menu icons can be made.
inline void InstallIconSizes()
{
    sCritterIconOamData[0] = {};
    sCritterIconOamData[0].size = 2;   // 32 x 32
    for (u32 shape = 0; shape < 3; shape++)
        for (u32 size = 0; size < 4; size++)
            sSpriteImageSizes[shape * 4 + size] =
                (u16)(GetOamWidth((u8)shape, (u8)size) * GetOamHeight((u8)shape, (u8)size) / 2);
}

// A record the player met at the level in the section (met game 1).
inline Critter Met(u8 section, u8 metLevel, u32 personality = 0x100)
{
    Critter c = critter_world::MakeCritter(critter_world::kPlain, 20, personality);
    critter_world::Set(&c, CRITTER_FIELD_MET_LOCATION, section);
    critter_world::Set(&c, CRITTER_FIELD_MET_LEVEL, metLevel);
    critter_world::Set(&c, CRITTER_FIELD_MET_GAME, 1);
    return c;
}

// The same with another first owner (the player's id, another name).
inline Critter Traded(Critter c)
{
    static const u8 kOtherName[CRITTER_OT_NAME_LENGTH + 1] = {0xC1, 0xC2, EOS};
    SetCritterData(&c, CRITTER_FIELD_OT_NAME, kOtherName);
    return c;
}

inline Critter Egg(u8 cycles = 30)
{
    Critter c = critter_world::MakeCritter(critter_world::kPlain, 5);
    critter_world::Set(&c, CRITTER_FIELD_IS_EGG, 1);
    critter_world::Set(&c, CRITTER_FIELD_FRIENDSHIP, cycles);
    return c;
}

// Frees a screen opened outside a scene.
inline void CloseRecords()
{
    if (sCritterSummaryScreen != nullptr)
        Free(sCritterSummaryScreen);
    if (sCritterSkillsPrinterXpos != nullptr)
        Free(sCritterSkillsPrinterXpos);
    sCritterSummaryScreen = nullptr;
    sCritterSkillsPrinterXpos = nullptr;
}

// --- Scenes ---

// What the screen is asked to open, the keys pressed one at a time while
// its input waits, and what was seen.
struct SummaryRun
{
    void *list = gPlayerParty;
    u8 cursor = 0;
    u8 lastIndex = 2;
    u8 mode = CRSS_MODE_NORMAL;
    bool deleter = false;   // opened for selecting, then changed to forgetting
    std::vector<u16> keys;
    int frames = 300;

    bool returned = false;
    bool heapWhole = false;   // everything allocated was given back
    bool soundOnLastKey = false;
    u8 pageAtClose = 0xFF;
    u8 pageAfterKeys = 0xFF;
    size_t keysPressed = 0;
};

inline SummaryRun *sRun;
inline u32 sFreeBeforeOpen;
inline bool sPressedLastFrame;

inline void CB2_Idle() {}

inline void CB2_Returned()
{
    sRun->returned = true;
    sRun->heapWhole = orvane_test::LargestFreeBlock() == sFreeBeforeOpen;
    SetMainCallback2(CB2_Idle);
}

inline void CB2_Open()
{
    ResetTasks();
    sFreeBeforeOpen = orvane_test::LargestFreeBlock();
    if (sRun->mode == CRSS_MODE_SELECT_MOVE || sRun->deleter)
        ShowSelectMoveCritterSummaryScreen((Critter *)sRun->list, sRun->cursor, sRun->lastIndex, CB2_Returned, 0);
    else
        ShowCritterSummaryScreen(sRun->list, sRun->cursor, sRun->lastIndex, CB2_Returned, sRun->mode);
    if (sRun->deleter)
        SetCritterSummaryScreenMode(CRSS_MODE_FORGET_MOVE);
}

// Presses the next key in a frame where the input task waits for one.
inline void CB1_PressKeys()
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (s == nullptr || gMain.callback2 != CB2_RunCritterSummaryScreen)
        return;
    if (sPressedLastFrame)
    {
        sPressedLastFrame = false;
        if (sRun->keysPressed == sRun->keys.size())
            sRun->pageAfterKeys = s->curPageIndex;
        return;
    }
    sRun->pageAtClose = s->curPageIndex;
    TaskFunc input = gTasks[s->inputHandlerTaskId].func;
    bool waits = (input == Task_InputHandler_Info && s->state3270 == CRSS_STATE3270_HANDLEINPUT) ||
                 input == Task_HandleInput_SelectMove ||
                 (input == Task_InputHandler_SelectOrForgetMove && s->selectMoveInputHandlerState == 2);
    if (sRun->keysPressed >= sRun->keys.size() || !waits || FuncIsActiveTask(Task_CritterSum_FlipPages) ||
        FuncIsActiveTask(Task_CritterSum_SwitchDisplayedCritter))
        return;
    if (sRun->keysPressed + 1 == sRun->keys.size())
        orvane_test::ArmSelectSound();
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = sRun->keys[sRun->keysPressed++];
    sPressedLastFrame = true;
}

inline void CB1_Watch()
{
    HearCries();
    CB1_PressKeys();
    if (sRun->keysPressed == sRun->keys.size() && !sRun->keys.empty() && !sPressedLastFrame)
        sRun->soundOnLastKey = sRun->soundOnLastKey || orvane_test::SelectSoundPlayed();
}

inline void RunSummary(SummaryRun &run)
{
    sRun = &run;
    sPressedLastFrame = false;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Watch;
    scene.callback2 = CB2_Open;
    scene.frames = run.frames;
    orvane_test::RunScene(scene);
    HearCries();   // a cry of the last frame
    sRun = nullptr;
}

}   // namespace summary_world
