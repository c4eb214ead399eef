// Fixture of the storage input tests: the selection menu's texts (each its
// own word, the wallpapers W0..W15), and the keys of one frame pressed on
// the input handlers.
#pragma once
#include <cstring>
#include <vector>

#include "game_text.h"
#include "party/storage_input.h"
#include "system/main.h"

namespace storage_input_world {

inline u8 *MenuText(u8 id)
{
    static u8 *const texts[MENU_TEXT_COUNT] = {
        gPCText_Cancel, gPCText_Store, gPCText_Withdraw, gPCText_Move, gPCText_Shift,
        gPCText_Place, gPCText_Summary, gPCText_Release, gPCText_Mark, gPCText_Jump,
        gPCText_Wallpaper, gPCText_Name, gPCText_Take, gPCText_Give, gPCText_Give,
        gPCText_Switch, gPCText_Bag, gPCText_Info, gPCText_Scenery1, gPCText_Scenery2,
        gPCText_Scenery3, gPCText_Etcetera, gPCText_Forest, gPCText_City, gPCText_Desert,
        gPCText_Savanna, gPCText_Crag, gPCText_Volcano, gPCText_Snow, gPCText_Cave,
        gPCText_Beach, gPCText_Seafloor, gPCText_River, gPCText_Sky, gPCText_PolkaDot,
        gPCText_Crittercenter, gPCText_Machine, gPCText_Simple};
    return texts[id];
}

inline void SetMenuTextTo(u8 id, const std::vector<u8> &text)
{
    memset(MenuText(id), EOS, STORAGE_MENU_TEXT_CAPACITY);
    memcpy(MenuText(id), text.data(), text.size() < STORAGE_MENU_TEXT_CAPACITY ? text.size() : STORAGE_MENU_TEXT_CAPACITY);
}

inline void MenuTexts()
{
    static const char *const words[] = {"CANCEL", "STORE", "WITHDRAW", "MOVE", "SHIFT", "PLACE",
                                        "SUMMARY", "RELEASE", "MARK", "JUMP", "WALLPAPER", "NAME",
                                        "TAKE", "GIVE", "GIVE", "SWITCH", "BAG", "INFO",
                                        "SCENE1", "SCENE2", "SCENE3", "ETC"};
    for (u8 id = 0; id < MENU_TEXT_COUNT; id++)
    {
        char wallpaper[4] = {'W', 0, 0, 0};
        if (id >= MENU_TEXT_FOREST)
        {
            int n = id - MENU_TEXT_FOREST;
            wallpaper[1] = (char)('0' + n / 10);
            wallpaper[2] = (char)('0' + n % 10);
        }
        SetMenuTextTo(id, orvane_test::Text(id < MENU_TEXT_FOREST ? words[id] : wallpaper));
    }
}

// The handlers' answer to keys newly pressed (also repeating and held) and
// keys only held in this frame.
inline u8 Press(u16 newKeys, u16 heldOnly = 0)
{
    gMain.newKeys = newKeys;
    gMain.newAndRepeatedKeys = newKeys;
    gMain.heldKeys = (u16)(newKeys | heldOnly);
    u8 input = HandleInput();
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = 0;
    return input;
}

}   // namespace storage_input_world
