// Choosing in the real bag from another screen's test: the item is put in
// its pocket and the bag, once it takes input, moves to the item's row and
// presses A (B when the choice is no item). A screen's test calls
// ChooseInBag before the bag opens and BagChoiceKeys from its callback1.
#pragma once
#include "gfx/palette.h"
#include "gfx/gpu_regs.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "system/main.h"
#include "vnt/io_reg.h"

namespace bag_choice {

inline u16 gChoice;
inline bool gBagShown;   // the bag took input since the last ChooseInBag

inline void ChooseInBag(u16 item)
{
    gChoice = item;
    gBagShown = false;
    if (item != ITEM_NONE && !CheckBagHasItem(item, 1))
        AddBagItem(item, 1);
}

inline bool InBag()
{
    return gMain.callback2 == CB2_OpenBagMenu || gMain.callback2 == CB2_BagMenuRun;
}

// The index of the item in bag pocket p, -1 when absent.
inline int IndexIn(u8 p, u16 item)
{
    for (int i = 0; i < gBagPockets[p].capacity; i++)
        if (gBagPockets[p].itemSlots[i].itemId == item)
            return i;
    return -1;
}

// While the bag is on screen: sets this frame's keys and answers TRUE.
inline bool BagChoiceKeys()
{
    if (!InBag())
        return false;
    u16 keys = 0;
    bool ready = gMain.callback2 == CB2_BagMenuRun && !gPaletteFade.active && GetGpuReg(REG_OFFSET_WIN0V) == 0 &&
                 sBagMenuDisplay != nullptr;
    static int sWait;
    if (!ready)
        sWait = 0;
    else if (++sWait % 2 == 0)   // a key every other frame: the list sees each press
    {
        gBagShown = true;
        u8 pocket = (u8)gBagMenuState.pocket;
        int wanted = -1;
        u8 wantedPocket = pocket;
        for (u8 p = 0; p < BAG_POCKETS_SHOWN && gChoice != ITEM_NONE; p++)
            if ((wanted = IndexIn(p, gChoice)) >= 0)
            {
                wantedPocket = p;
                break;
            }
        int at = GetSelectedItemIndex(pocket);
        if (wanted < 0)
            keys = B_BUTTON;
        else if (wantedPocket != pocket)
            keys = wantedPocket > pocket ? DPAD_RIGHT : DPAD_LEFT;
        else if (at == wanted)
            keys = A_BUTTON;
        else
            keys = at < wanted ? DPAD_DOWN : DPAD_UP;
    }
    gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = keys;
    return true;
}

}   // namespace bag_choice
