// Driving the easy-chat word editor with keys from a screen's test: one
// press each time the editor waits for input, and a one-word vocabulary so
// that a phrase can be written.
#pragma once
#include <cstring>
#include <vector>

#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "item/easy_chat.h"
#include "item/easy_chat_2.h"
#include "system/main.h"
#include "vnt/io_reg.h"

namespace easy_chat_keys {

// The only word: the first word of the trainer group.
constexpr u16 kTheWord = EC_WORD(EC_GROUP_TRAINER, 0);

// Open the chooser, open the first group, place its first word, confirm.
inline const std::vector<u16> kWriteOneWord = {A_BUTTON, A_BUTTON, A_BUTTON, START_BUTTON, A_BUTTON};
// Leave without writing: the quit prompt, its cursor up to Yes, chosen.
inline const std::vector<u16> kQuit = {B_BUTTON, DPAD_UP, A_BUTTON};

// The trainer group holds one word, every other group none.
inline void InstallOneWord()
{
    memset(sEasyChatGroups, 0, sizeof(sEasyChatGroups));
    std::vector<u8> text = orvane_test::Text("HELLO");
    memset(gEasyChatTexts, 0, sizeof(gEasyChatTexts));
    memcpy(gEasyChatTexts, text.data(), text.size());
    gEasyChatTexts[text.size()] = EOS;
    gEasyChatWordRecords[0] = {PcAddrOf(gEasyChatTexts), 0, 1};
    sEasyChatGroups[EC_GROUP_TRAINER] = {PcAddrOf(gEasyChatWordRecords), 1, 1};
}

// Input state of one run of the editor.
struct Run
{
    std::vector<u16> keys;
    size_t next = 0;
    int quiet = 0;
};

// For the frame's callback1: while the editor is open, no key but the next
// of the run once it has waited for input two frames; TRUE while it is open.
inline bool Press(Run &run)
{
    if (gMain.callback2 != CB2_EasyChatScreen)
        return false;
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = 0;
    u8 task = FindTaskIdByFunc(Task_RunEasyChat);
    if (task == TASK_NONE || gTasks[task].data[0] != 1 || gPaletteFade.active)
    {
        run.quiet = 0;
        return true;
    }
    if (++run.quiet < 2 || run.next >= run.keys.size())
        return true;
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = run.keys[run.next++];
    run.quiet = 0;
    return true;
}

}   // namespace easy_chat_keys
