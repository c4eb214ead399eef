// Fixture of the party menu's move-teaching and held-item tests: the party
// menu's world with its windows and prompts, texts that name themselves
// (the move or item placeholder after the word), a machine, a hidden
// machine and tutor moves with names, a bag, a short fanfare 257, and a
// scene runner that opens the menu with a task, presses one key each time
// the menu waits for input (and the summary screen's keys while it is
// open), and records every message the menu printed.
#pragma once
#include "bag_choice_support.h"
#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "battle_entry_support.h"
#include "easy_chat_keys.h"
#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/mail_data.h"
#include "frontend/start_menu.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_held_items.h"
#include "party/party_menu_learn_move.h"
#include "party/party_menu_messages.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "scene_harness.h"
#include "summary_support.h"
#include "system/save_blocks.h"
#include "system/sound.h"

namespace party_conversation {

constexpr u16 kTM = ITEM_TM01;        // a technical machine: used up
constexpr u16 kHM = ITEM_TM01 + 50;   // a hidden machine: kept
constexpr u16 kTMMove = 100;
constexpr u16 kHMMove = 101;
constexpr u16 kTutorMove = 102;   // tutor 3
constexpr u16 kKnown[4] = {critter_world::kMoveTackle, critter_world::kMoveEmber, 40, 35};
constexpr u16 kNoKey = 0;

// The menu's one task, wherever it is now.
inline u8 MenuTask()
{
    for (u8 i = 0; i < NUM_TASKS; i++)
        if (gTasks[i].isActive && gTasks[i].func != Task_PrintAndWaitForText && gTasks[i].priority == 0)
            return i;
    return TASK_NONE;
}

template <size_t N>
inline void SetWordAndVar(u8 (&dest)[N], const char *word, int var)
{
    orvane_test::SetText(dest, orvane_test::Text({word, " ", {PLACEHOLDER_BEGIN, var}}));
}

inline void NameMove(u16 move, const char *name)
{
    std::vector<u8> text = orvane_test::Text(name);
    memset(gMoveNames[move], EOS, sizeof(gMoveNames[move]));
    memcpy(gMoveNames[move], text.data(), text.size() < sizeof(gMoveNames[move]) ? text.size() : 0);
}

inline void NameItem(u16 item, const char *name, u8 pocket)
{
    std::vector<u8> text = orvane_test::Text(name);
    memset(gItems[item].name, EOS, sizeof(gItems[item].name));
    memcpy(gItems[item].name, text.data(), text.size());
    gItems[item].pocket = pocket;
}

inline u16 BagCount(u16 item)
{
    for (const BagPocket &pocket : gBagPockets)
        for (u32 i = 0; i < pocket.capacity; i++)
            if (pocket.itemSlots[i].itemId == item)
                return GetBagItemQuantity(&pocket.itemSlots[i].quantity);
    return 0;
}

inline u16 PcCount(u16 item)
{
    for (ItemSlot &slot : gSaveBlock1Ptr->pcItems)
        if (slot.itemId == item)
            return GetPcItemQuantity(&slot.quantity);
    return 0;
}

inline u16 Move(u8 slot, u8 moveSlot)
{
    return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MOVE1 + moveSlot, nullptr);
}

inline u16 Held(u8 slot)
{
    return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HELD_ITEM, nullptr);
}

inline void SetMoves(u8 slot, u8 count)
{
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        u16 move = i < count ? kKnown[i] : (u16)MOVE_NONE;
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MOVE1 + i, &move);
    }
}

// Everything the conversations read, a party of three plain creatures and
// the summary screen's world for the forget choice.
inline void Install()
{
    summary_world::Install();
    party_world::Install();
    party_windows::Install();
    party_windows::sOpening = party_windows::Opening{};
    party_windows::sExits = 0;
    memset(&gPartyMenu, 0, sizeof(gPartyMenu));
    gPartyMenu.slotId2 = -1;
    gPaletteFade.active = FALSE;
    battle_entry::AllowAllLearning();

    using orvane_test::Text;
    SetWordAndVar(gText_CrtrCantLearnMove, "CANT", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_CrtrAlreadyKnows, "KNOWS", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_CrtrNeedsToReplaceMove, "NEEDS", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_CrtrLearnedMove3, "LEARNED", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_WhichMoveToForget, "WHICH", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_StopLearningMove2, "STOP", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_MoveNotLearned, "NOT LEARNED", PLACEHOLDER_ID_STRING_VAR_2);
    SetWordAndVar(gText_12PoofForgotMove, "FORGOT", PLACEHOLDER_ID_STRING_VAR_2);
    party_world::SetText(gText_CrtrNotHolding, "NOT HOLDING");
    party_world::SetText(gText_SendMailToPC, "SEND");
    party_world::SetText(gText_MailSentToPC, "SENT");
    party_world::SetText(gText_PCMailboxFull, "MAILBOX FULL");
    party_world::SetText(gText_MailMessageWillBeLost, "LOSE");
    party_world::SetText(gText_MailTakenFromCrtr, "MAIL TAKEN");
    party_world::SetText(gText_RemoveMailBeforeItem, "REMOVE MAIL");
    party_world::SetText(gText_CrtrHoldingItemCantHoldMail, "HOLDING");
    party_world::SetText(gText_MailTransferredFromMailbox, "TRANSFERRED");
    party_world::SetText(gText_MenuBag, "BAG");

    NameMove(kTMMove, "TMMOVE");
    NameMove(kHMMove, "HMMOVE");
    NameMove(kTutorMove, "TUTOR");
    const char *known[4] = {"TACKLE", "EMBER", "MOVEC", "MOVED"};
    for (u8 i = 0; i < 4; i++)
        NameMove(kKnown[i], known[i]);
    NameMove(307, "FIXED");
    for (u16 move = 10; move <= 18; move++)
        NameMove(move, (std::string("LV") + (char)('A' + move - 10)).c_str());
    memset(sTMHMMoves, 0, sizeof(sTMHMMoves));
    sTMHMMoves[kTM - ITEM_TM01] = kTMMove;
    sTMHMMoves[kHM - ITEM_TM01] = kHMMove;
    memset(sTutorMoves, 0, sizeof(sTutorMoves));
    sTutorMoves[3] = kTutorMove;

    memset(gItems, 0, sizeof(gItems));
    NameItem(kTM, "TM", POCKET_TM_CASE);
    NameItem(kHM, "HM", POCKET_TM_CASE);
    NameItem(critter_world::kItemPotion, "POTION", POCKET_ITEMS);
    NameItem(critter_world::kItemFullHeal, "HEAL", POCKET_ITEMS);
    NameItem(ITEM_ORANGE_MAIL, "MAIL", POCKET_ITEMS);
    SetBagPocketsPointers();
    ClearBag();
    ClearPCItemSlots();
    ClearMailData();
    AddBagItem(kTM, 2);
    AddBagItem(kHM, 1);

    memset(sFanfares, 0, sizeof(sFanfares));
    sFanfares[1] = {FANFARE_LEARNED_MOVE, 6};
    gSaveBlock2Ptr->optionsTextSpeed = 2;   // fast
}

// --- The scene ---

struct Conversation
{
    u8 slot = 0;
    TaskFunc task = TaskDummy;   // the menu's first task
    u8 action = PM_ACTION_CHOOSE;
    std::vector<u16> keys;          // one each time the menu waits
    std::vector<u16> summaryKeys;   // the summary screen's, as it waits
    u16 sceneKeys = 0;              // held on every frame of other screens
    int frames = 600;
    std::vector<u16> easyChatKeys;   // the word editor's, as it waits

    std::vector<std::string> messages;   // every message printed, in order
    std::vector<MainCallback> screens;   // the other screens' main callbacks, in order
    int fanfareFrames = 0;               // frames a fanfare ran
    size_t keysPressed = 0;
    easy_chat_keys::Run easyChat;
};

inline Conversation *sConversation;
inline summary_world::SummaryRun sSummaryRun;
inline TaskFunc sLastFunc;
inline int sStableFrames;
inline std::string sLastMessage;

inline char AsciiOf(u8 c)
{
    for (char a = ' '; a <= '~'; a++)
        if (orvane_test::GameChar(a) == c)
            return a;
    return '?';
}

inline std::string MessageNow()
{
    std::string s;
    for (u32 i = 0; i < STRING_VAR_4_SIZE && gStringVar4[i] != EOS; i++)
        s += AsciiOf(gStringVar4[i]);
    return s;
}

inline void CB1_Converse()
{
    Conversation *c = sConversation;
    if (!IsFanfareTaskInactive())
        c->fanfareFrames++;
    if (bag_choice::BagChoiceKeys())
        return;
    if (gMain.callback2 == CB2_RunCritterSummaryScreen)
    {
        summary_world::CB1_PressKeys();
        return;
    }
    if (gMain.callback2 == CB2_EasyChatScreen)
    {
        if (c->screens.empty() || c->screens.back() != gMain.callback2)
            c->screens.push_back(gMain.callback2);
        if (c->easyChat.keys.empty() && c->easyChat.next == 0)
            c->easyChat.keys = c->easyChatKeys;
        easy_chat_keys::Press(c->easyChat);
        return;
    }
    if (gMain.callback2 != CB2_UpdatePartyMenu)
    {
        if (c->screens.empty() || c->screens.back() != gMain.callback2)
            c->screens.push_back(gMain.callback2);
        if (gMain.callback2 != party_windows::CB2_Exited)
            gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = c->sceneKeys;
        return;
    }
    u8 task = MenuTask();
    TaskFunc func = task != TASK_NONE ? gTasks[task].func : nullptr;
    // Quiet frames in one state: no fade, message or fanfare running.
    bool quiet = !IsPartyMenuTextPrinterActive() && !gPaletteFade.active && IsFanfareTaskInactive();
    sStableFrames = func == sLastFunc && quiet ? sStableFrames + 1 : 0;
    sLastFunc = func;
    if (sStableFrames < 3 || c->keysPressed >= c->keys.size())
        return;
    gMain.newKeys = gMain.newAndRepeatedKeys = c->keys[c->keysPressed++];
    sStableFrames = 0;
}

// Records each new message after the frame's tasks ran.
inline void RecordMessage()
{
    Conversation *c = sConversation;
    if (c == nullptr || gMain.callback2 != CB2_UpdatePartyMenu)
        return;
    // The prompts ("P" and their number) are not messages.
    std::string now = MessageNow();
    bool prompt = now.size() > 1 && now[0] == 'P' && now.find_first_not_of("0123456789", 1) == std::string::npos;
    if (now != sLastMessage && !now.empty() && !prompt)
        c->messages.push_back(now);
    sLastMessage = now;
}

inline void CB2_Open()
{
    gPartyMenu.slotId = (s8)sConversation->slot;
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, sConversation->action, TRUE, PM_MSG_NONE, sConversation->task,
                  party_windows::CB2_Exited);
}

inline void CB1_ConverseAndRecord()
{
    RecordMessage();   // what the last frame printed
    CB1_Converse();
}

inline void RunConversation(Conversation &c)
{
    sConversation = &c;
    sSummaryRun = summary_world::SummaryRun{};
    sSummaryRun.keys = c.summaryKeys;
    summary_world::sRun = &sSummaryRun;
    summary_world::sPressedLastFrame = false;
    sLastFunc = nullptr;
    sStableFrames = 0;
    gStringVar4[0] = EOS;
    sLastMessage.clear();
    orvane_test::SceneOptions o;
    o.callback1 = CB1_ConverseAndRecord;
    o.callback2 = CB2_Open;
    o.frames = c.frames;
    orvane_test::RunScene(o);
    summary_world::sRun = nullptr;
    sConversation = nullptr;
}

// The same scene opened by another callback: an entry that opens the menu
// itself (its exit set to CB2_Exited by the callback).
inline void RunConversationFrom(Conversation &c, MainCallback open)
{
    sConversation = &c;
    sSummaryRun = summary_world::SummaryRun{};
    sSummaryRun.keys = c.summaryKeys;
    summary_world::sRun = &sSummaryRun;
    summary_world::sPressedLastFrame = false;
    sLastFunc = nullptr;
    sStableFrames = 0;
    gStringVar4[0] = EOS;
    sLastMessage.clear();
    orvane_test::SceneOptions o;
    o.callback1 = CB1_ConverseAndRecord;
    o.callback2 = open;
    o.frames = c.frames;
    orvane_test::RunScene(o);
    summary_world::sRun = nullptr;
    sConversation = nullptr;
}

// The words of the recorded messages that start with a prefix.
inline int Count(const Conversation &c, const std::string &prefix)
{
    int n = 0;
    for (const std::string &m : c.messages)
        n += m.rfind(prefix, 0) == 0;
    return n;
}

}   // namespace party_conversation
