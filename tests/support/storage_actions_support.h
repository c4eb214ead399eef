// Fixture of the storage action task tests: every storage message its own
// text ("M" and its two-digit id) so that a test can tell which one is in
// the message window, a recorder of the messages shown while frames run,
// and key presses fed a few frames apart.
#pragma once
#include <cstring>
#include <vector>

#include "item/item.h"
#include "party/storage_screen.h"
#include "storage_support.h"

namespace storage_actions_world {

inline u8 *MessageText(u8 id)
{
    static u8 *const texts[MSG_COUNT] = {
        gText_ExitFromBox, gText_WhatDoYouWantToDo, gText_PleasePickATheme,
        gText_PickTheWallpaper, gText_CrtrIsSelected, gText_JumpToWhichBox,
        gText_DepositInWhichBox, gText_CrtrWasDeposited, gText_BoxIsFull2,
        gText_ReleaseThisCritter, gText_CrtrWasReleased, gText_ByeByeCrtr,
        gText_MarkYourCrtr, gText_ThatsYourLastCrtr, gText_YourPartysFull,
        gText_YoureHoldingACrtr, gText_WhichOneWillYouTake, gText_YouCantReleaseAnEgg,
        gText_ContinueBoxOperations, gText_CrtrCameBack, gText_WasItWorriedAboutYou,
        gText_FourEllipsesExclamation, gText_PleaseRemoveTheMail, gText_CrtrIsSelected,
        gText_GiveToACrtr, gText_PlacedItemInBag, gText_BagIsFull2,
        gText_PutItemInBag, gText_ItemIsNowHeld, gText_ChangedToNewItem,
        gText_MailCantBeStored};
    return texts[id];
}

inline std::vector<u8> MessageWord(u8 id)
{
    char word[4] = {'M', (char)('0' + id / 10), (char)('0' + id % 10), 0};
    return orvane_test::Text(word);
}

// Each message its own word (the two "is selected" messages share one
// text; the second one's word wins).
inline void MessageTexts()
{
    for (u8 id = 0; id < MSG_COUNT; id++)
    {
        std::vector<u8> word = MessageWord(id);
        memset(MessageText(id), EOS, STORAGE_MSG_TEXT_CAPACITY);
        memcpy(MessageText(id), word.data(), word.size());
    }
}

inline void ZeroMessageTexts()
{
    for (u8 id = 0; id < MSG_COUNT; id++)
        memset(MessageText(id), 0, STORAGE_MSG_TEXT_CAPACITY);
}

// An empty bag whose items pocket takes the two test items; the pockets
// they had before are handed back by RestoreBag.
inline u8 gSavedPockets[2];
inline void EmptyBag(u16 itemA, u16 itemB)
{
    gSavedPockets[0] = gItems[itemA].pocket;
    gSavedPockets[1] = gItems[itemB].pocket;
    gItems[itemA].pocket = POCKET_ITEMS;
    gItems[itemB].pocket = POCKET_ITEMS;
    SetBagPocketsPointers();
    ClearBag();
}
inline void RestoreBag(u16 itemA, u16 itemB)
{
    ClearBag();
    gItems[itemA].pocket = gSavedPockets[0];
    gItems[itemB].pocket = gSavedPockets[1];
}

// The message the window last printed, -1 for none of them.
inline int ShownMessage()
{
    if (gStorage == nullptr)
        return -1;
    for (u8 id = 0; id < MSG_COUNT; id++)
    {
        std::vector<u8> word = MessageWord(id);
        if (memcmp(gStorage->actionText, word.data(), word.size()) == 0)
            return id;
    }
    return -1;
}

// Runs frames until the predicate holds, pressing A every eighth frame, and
// answers the messages printed on the way, in order.
template <typename Pred>
inline std::vector<int> MessagesUntil(Pred pred, u16 key = A_BUTTON, int limit = 600)
{
    std::vector<int> shown;
    int last = ShownMessage();
    for (int n = 0; n < limit && !pred(); n++)
    {
        if (n % 8 == 7)
            storage_world::gKeys.push_back(key);
        storage_world::Frame();
        int now = ShownMessage();
        if (now != last && now >= 0)
            shown.push_back(now);
        last = now;
    }
    return shown;
}

}   // namespace storage_actions_world
