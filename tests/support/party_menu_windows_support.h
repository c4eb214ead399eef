// Fixture of the party menu's window and selection tests: the menu's window
// templates for every layout, the prompt, yes/no, level-up and field-move
// description templates, the prompt and option texts, a field-move table
// (Flash 148 first, Cut 15 second) and the option lists of the pack, each
// list a byte array in static storage.
#pragma once
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "scene_harness.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_messages.h"
#include "battle/battle_setup.h"
#include "constants/characters.h"
#include "game_text.h"
#include "party_support.h"
#include "pc_asset.h"
#include "printed_texts.h"

namespace party_windows {

constexpr u16 kFlash = 148;
constexpr u16 kCut = 15;
constexpr u16 kSurf = 57;

// Slot 0 is the narrow left box (10 tiles wide); slots 1-5 the wide right
// boxes; window 6 the text box.
inline const WindowTemplate kSlotWindows[PARTY_MENU_WINDOW_LIST_COUNT] = {
    {0, 1, 3, 10, 7, 3, 0x63},
    {0, 12, 1, 18, 3, 4, 0xA9},
    {0, 12, 4, 18, 3, 5, 0xDF},
    {0, 12, 7, 18, 3, 6, 0x115},
    {0, 12, 10, 18, 3, 7, 0x14B},
    {0, 12, 13, 18, 3, 8, 0x181},
    {2, 1, 15, 28, 4, 14, 0x1DF},
    DUMMY_WIN_TEMPLATE,
};
inline const WindowTemplate kDefaultPrompt = {2, 1, 17, 21, 2, 15, 0x24F};
inline const WindowTemplate kDoWhatPrompt = {2, 1, 17, 16, 2, 15, 0x279};
inline const WindowTemplate kWhichMovePrompt = {2, 1, 17, 14, 2, 15, 0x299};
inline const WindowTemplate kItemPrompt = {2, 1, 17, 19, 2, 15, 0x2B7};
inline const WindowTemplate kMailPrompt = {2, 1, 17, 18, 2, 15, 0x2DD};

// The option lists of the pack by type.
inline u8 sLists[ACTIONS_COUNT][PARTY_MENU_ACTIONS_MAX];
PC_GAME_RECORD(sLists);

inline void SetList(u8 type, std::initializer_list<u8> options)
{
    memset(sLists[type], 0, sizeof(sLists[type]));
    u8 n = 0;
    for (u8 o : options)
        sLists[type][n++] = o;
    sPartyMenuActions[type] = PcAddrOf(sLists[type]);
    sPartyMenuActionCounts[type] = n;
}

inline void InstallActionLists()
{
    SetList(ACTIONS_SWITCH, {0, 1, 2});
    SetList(ACTIONS_SHIFT, {10, 0, 2});
    SetList(ACTIONS_SEND_OUT, {11, 0, 2});
    SetList(ACTIONS_ENTER, {12, 0, 2});
    SetList(ACTIONS_NO_ENTRY, {13, 0, 2});
    SetList(ACTIONS_STORE, {14, 0, 2});
    SetList(ACTIONS_SUMMARY_ONLY, {0, 2});
    SetList(ACTIONS_ITEM, {4, 5, 9});
    SetList(ACTIONS_MAIL, {8, 7, 9});
    SetList(ACTIONS_REGISTER, {15, 0, 2});
    SetList(ACTIONS_TRADE, {16, 0, 2});
    SetList(ACTIONS_SPIN_TRADE, {17, 0, 2});
}

inline void InstallFieldMoves()
{
    const u16 moves[FIELD_MOVES_COUNT + 1] = {kFlash, kCut, 19, 70, kSurf, 249, 127, 100, 91, 135, 208, 230, 12};
    memcpy(sFieldMoves, moves, sizeof(moves));
}

// "WORD <var 1> <var 2>" (first and second placeholders as asked).
template <size_t N>
inline void SetVarText(u8 (&dest)[N], const char *word, int first, int second)
{
    orvane_test::SetText(dest, orvane_test::Text({word, " ", {PLACEHOLDER_BEGIN, first}, " ", {PLACEHOLDER_BEGIN, second}}));
}

// The party menu's windows and texts; prompt n reads "Pn", and the option
// texts their names.
inline void Install()
{
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    const WindowTemplate *lists[] = {sSinglePartyMenuWindowTemplate, sDoublePartyMenuWindowTemplate,
                                     sMultiPartyMenuWindowTemplate, sShowcaseMultiPartyMenuWindowTemplate};
    for (const WindowTemplate *list : lists)
        memcpy((void *)list, kSlotWindows, sizeof(kSlotWindows));
    sDefaultPartyMsgWindowTemplate[0] = kDefaultPrompt;
    sDoWhatWithCritterMsgWindowTemplate[0] = kDoWhatPrompt;
    sWhichMoveMsgWindowTemplate[0] = kWhichMovePrompt;
    sDoWhatWithItemMsgWindowTemplate[0] = kItemPrompt;
    sDoWhatWithMailMsgWindowTemplate[0] = kMailPrompt;
    sPartyMenuYesNoWindowTemplate[0] = {2, 23, 11, 6, 4, 14, 0x2FF};
    sLevelUpStatsWindowTemplate[0] = {2, 19, 1, 10, 11, 14, 0x2E9};
    sFieldMoveDescriptionWindowTemplate[0] = {2, 1, 17, 28, 2, 14, 0x31F};

    char text[8];
    for (u32 i = 0; i < PM_MSG_COUNT; i++)
    {
        snprintf(text, sizeof(text), "P%u", i);
        std::vector<u8> t = orvane_test::Text(text);
        // The prompt texts are fixed objects of PARTY_TEXT_CAPACITY bytes.
        u8 *dest = const_cast<u8 *>(sActionStringTable[i]);
        if (dest == gString_Dummy)
            continue;
        memset(dest, EOS, PARTY_TEXT_CAPACITY);
        memcpy(dest, t.data(), t.size());
    }
    party_world::SetText(gText_Summary5, "SUMMARY");
    party_world::SetText(gText_Switch2, "SWITCH");
    party_world::SetText(gText_Item, "ITEM");
    party_world::SetText(gText_Mail, "MAIL");
    party_world::SetText(gText_Enter, "ENTER");
    party_world::SetText(gText_NoMoreThanThreeMayEnter, "THREE");
    party_world::SetText(gText_NoMoreThanTwoMayEnter, "TWO");
    party_world::SetText(gText_CrtrCantBeTradedNow, "NOT NOW");
    party_world::SetText(gText_EggCantBeTradedNow, "EGG NOT NOW");
    party_world::SetText(gText_CantTradeWithTrainer, "CANT TRADE");
    party_world::SetText(gText_ThatIsntAnEgg, "NOT AN EGG");
    party_world::SetText(gText_PauseUntilPress, "!");
    SetVarText(gText_CrtrWasGivenItem, "GAVE", PLACEHOLDER_ID_STRING_VAR_1, PLACEHOLDER_ID_STRING_VAR_2);
    SetVarText(gText_ReceivedItemFromCrtr, "TOOK", PLACEHOLDER_ID_STRING_VAR_2, PLACEHOLDER_ID_STRING_VAR_1);
    SetVarText(gText_CrtrAlreadyHoldingItemSwitch, "HOLDS", PLACEHOLDER_ID_STRING_VAR_1, PLACEHOLDER_ID_STRING_VAR_2);
    SetVarText(gText_SwitchedCrtrItem, "SWITCHED", PLACEHOLDER_ID_STRING_VAR_1, PLACEHOLDER_ID_STRING_VAR_2);
    orvane_test::SetText(gText_BagFullCouldNotRemoveItem,
                         orvane_test::Text({"FULL ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    party_world::SetText(gText_LightUpDarkness, "LIGHT");
    party_world::SetText(gText_CutATreeOrGrass, "CUT");
    InstallFieldMoves();
    InstallActionLists();
    s64 power = 1;
    for (s32 &p : sPowersOfTen)
        p = (s32)power, power *= 10;
    // Texts the menu prints at the player's speed print at once, whatever
    // speeds an earlier world set; a test that wants a speed sets its own.
    memset(sTextSpeedFrameDelays, 0, sizeof(sTextSpeedFrameDelays));
}

// The window a dynamic slot holds.
inline u8 MenuWindow(u8 slot)
{
    return sPartyMenuInternal != nullptr ? sPartyMenuInternal->windowId[slot] : WINDOW_NONE;
}

inline u32 WindowAttr(u8 windowId, u8 attribute)
{
    return GetWindowAttribute(windowId, attribute);
}

// A scene's first frame sets the fonts the boot sets, so the menu's texts
// print (the scene's boot sets none).
inline void SetFontsInFirstFrame(int frame)
{
    if (frame == 0)
        SetDefaultFontsPointer();
}

// The text prompt `id` shows ("Pn", as Install sets it).
inline std::vector<u8> PromptText(u32 id)
{
    char text[12];
    snprintf(text, sizeof(text), "P%u", id);
    return orvane_test::Text(text);
}

// What the prompt window shows: the last text printed into the window the
// menu holds for it; empty when it holds none.
inline std::vector<u8> PromptShown(const orvane_test::PrintLog &prints)
{
    u8 window = MenuWindow(PARTY_WINDOW_PROMPT);
    return window != WINDOW_NONE ? prints.Last(window) : std::vector<u8>{};
}

// The last text printed into the text box; empty when none was.
inline std::vector<u8> TextBoxShown(const orvane_test::PrintLog &prints)
{
    return prints.Last(PARTY_TEXT_BOX_WINDOW);
}

}   // namespace party_windows

namespace party_windows {

// The request the opening scene makes.
struct Opening
{
    u8 menuType = PM_TYPE_FIELD;
    u8 layout = PM_LAYOUT_SINGLE;
    u8 action = PM_ACTION_CHOOSE;
    u8 message = PM_MSG_NONE;
    s8 slot = 0;
    TaskFunc task = TaskDummy;
};
inline Opening sOpening;
inline int sExits;

inline void CB2_Exited()
{
    sExits++;
}

inline void CB2_OpenMenu()
{
    gPartyMenu.slotId = sOpening.slot;
    InitPartyMenu(sOpening.menuType, sOpening.layout, sOpening.action, TRUE, sOpening.message, sOpening.task,
                  CB2_Exited);
}

// Opens the menu (it runs from frame 1) and lets it settle for the frames;
// the fonts are set again for what the test prints after the scene.
inline void OpenMenu(int frames)
{
    orvane_test::RunScene(CB2_OpenMenu, frames);
    SetDefaultFontsPointer();
}

// The menu's task once the menu runs; TASK_NONE when it is not found.
inline u8 MenuTask()
{
    return FindTaskIdByFunc(sOpening.task);
}

}   // namespace party_windows
