// Hidden items on both sides of the field world's A-B connection and a
// renewable-item table.
#include "hidden_item_world.h"

#include <initializer_list>

#include "field_world.h"
#include "overworld/overworld.h"
#include "overworld/renewable_hidden_items.h"
#include "pc_addr.h"
#include "script/event_data.h"

namespace hidden_item_world {

// Turns one placement table into the background events of maps A and B, and fills the
// renewable-item table. An item's index ties everything together: it picks the placement, the item
// id and the flag, and OnlyFindable then steers a test by those flags alone.
constexpr u32 kBgEventsAt = 100;

struct Placed
{
    u8 map;
    u16 x, y;
    bool underfoot;
};
// Rows must keep the order of the HiddenItem enum, whose values index this table.
constexpr Placed kPlaced[HIDDEN_ITEM_COUNT] = {
    {field_world::kMapA, 15, 5, false},
    {field_world::kMapA, 10, 5, false},
    {field_world::kMapA, 18, 5, false},
    {field_world::kMapA, 18, 5, true},
    {field_world::kMapA, 17, 5, true},
    {field_world::kMapA, 18, 8, false},
    {field_world::kMapA, 18, 2, false},
    {field_world::kMapA, 15, 2, false},
    {field_world::kMapA, 19, 9, false},
    {field_world::kMapB, 0, 7, false},
    {field_world::kMapB, 0, 8, true},
};

// Packs the item id low, the flag less 1000 from bit 16, and underfoot in bit 31: index 3 gives
// 0x816700CB (item 203, flag 1103).
static u32 Word(u32 i)
{
    return (kItemBase + i) | (u32)(kFlagBase - 1000 + i) << 16 | 1u << 24 | (kPlaced[i].underfoot ? 1u << 31 : 0);
}

void InstallHiddenItems()
{
    u32 at = kBgEventsAt;
    for (u8 map : {field_world::kMapA, field_world::kMapB})
    {
        // Each map's events must be contiguous: A takes entries 100 to 108, B 109 and 110.
        u32 first = at;
        for (u32 i = 0; i < HIDDEN_ITEM_COUNT; i++)
            if (kPlaced[i].map == map)
                gMapBgEvents[at++] = BgEvent{kPlaced[i].x, kPlaced[i].y, 3, 7, {0, 0}, Word(i)};
        gMapEvents[map].bgEvents = PcAddrOf(&gMapBgEvents[first]);
        gMapEvents[map].bgEventCount = (u8)(at - first);
    }
    for (u32 i = 0; i < HIDDEN_ITEM_COUNT; i++)
        FlagClear((u16)(kFlagBase + i));

    for (RenewableHiddenItemData &row : sRenewableHiddenItems)
    {
        row = RenewableHiddenItemData{-1, -1, {0, 0}, {}, {}, {}};
        // Zero is a real entry, used by row 0 below, so unused slots need the explicit none value.
        for (u32 i = 0; i < RENEWABLE_GROUP_SIZE; i++)
            row.rare[i] = row.uncommon[i] = row.common[i] = RENEWABLE_FLAG_NONE;
    }
    RenewableHiddenItemData &a = sRenewableHiddenItems[0];
    a.mapGroup = field_world::kGroup;
    a.mapNum = field_world::kMapA;
    a.rare[0] = 0;
    a.uncommon[0] = 1;
    a.uncommon[1] = 2;
    a.common[0] = 3;
    a.common[1] = 4;
    a.common[2] = 5;
}

void OnlyFindable(std::initializer_list<HiddenItem> items)
{
    // Hiding everything first means an empty list leaves no item findable.
    for (u32 i = 0; i < HIDDEN_ITEM_COUNT; i++)
        FlagSet((u16)(kFlagBase + i));
    for (HiddenItem item : items)
        FlagClear((u16)(kFlagBase + item));
}

}   // namespace hidden_item_world
