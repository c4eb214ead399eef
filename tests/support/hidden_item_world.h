// Hidden items on both sides of the field world's A-B connection (A's east
// edge, B's offset -2), for the itemfinder, and a renewable-item table with
// one row for map A.
//
//   The player stands at grid kPlayer (A template (18, 5)). Each item has a
//   flag of its own, kFlagBase + index: a test hides an item by setting it.
//     A_WEST3      A (15, 5): 3 west
//     A_FAR        A (10, 5): 8 west, outside the 15 x 11 window
//     A_HERE       A (18, 5): under the player, not an underfoot item
//     A_UNDERFOOT  A (18, 5): under the player, an underfoot item (listed
//                  after A_HERE, so A_HERE hides it while findable)
//     A_UNDER_NEAR A (17, 5): an underfoot item 1 west, never counted
//     A_SOUTH3     A (18, 8): 3 south
//     A_NORTH3     A (18, 2): 3 north
//     A_DIAG3      A (15, 2): 3 west and 3 north
//     A_EAST4      A (19, 9), the last column: 1 east, 4 south
//     B_EAST2      B (0, 7): 2 east, across the connection
//     B_EAST2_UF   B (0, 8): 2 east, 1 south, across, an underfoot item (never found there)
//   Renewable row 0 is map A: rare {0}, uncommon {1, 2}, common {3, 4, 5}
//   (flags 1000 + those); the other rows name no map.
#pragma once
#include <initializer_list>

#include "overworld/fieldmap.h"
#include "vnt/types.h"

namespace hidden_item_world {

constexpr Coords16 kPlayer = {25, 12};
constexpr u16 kFlagBase = 1100;
constexpr u16 kItemBase = 200;   // item id kItemBase + index

enum HiddenItem
{
    A_WEST3,
    A_FAR,
    A_HERE,
    A_UNDERFOOT,
    A_UNDER_NEAR,
    A_SOUTH3,
    A_NORTH3,
    A_DIAG3,
    A_EAST4,
    B_EAST2,
    B_EAST2_UF,
    HIDDEN_ITEM_COUNT,
};

// Installs the items into maps A and B (after the field world) and the
// renewable table; every item's flag clear.
void InstallHiddenItems();
// Sets every item's flag except those listed.
void OnlyFindable(std::initializer_list<HiddenItem> items);

}   // namespace hidden_item_world
