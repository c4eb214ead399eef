// Item use decided item by item and place by place: the field and battle
// callbacks of every item id, the rematch device's maps, fishing on foot,
// surfing and underwater, and the bike's refusals, through the item
// registered to Select on the field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "avatar_world.h"
#include "bag_actions_world.h"
#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "item/berry_pouch.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_level_up.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/script.h"

using namespace bag_actions;

namespace {

// --- The tables by item id ---

// What each item id's callbacks are, written out from the item list.
ItemUseFunc ExpectedField(u16 id)
{
    // Both ends belong to the range. The tests run from the top and the first match decides, so id
    // 70 is medicine although 69 and 71 on either side are not.
    auto in = [id](u16 first, u16 last) { return id >= first && id <= last; };
    // Null means that the item has no field callback at all, which differs from the default at the
    // end, a callback that refuses.
    if (in(1, 12) || in(289, 346))
        return nullptr;
    if (in(13, 33) || id == 38 || id == 39 || id == 44 || in(63, 67) || id == 70 || in(133, 137) || id == 139 ||
        id == 141 || id == 142)
        return FieldUseFunc_Medicine;
    if (in(34, 37) || id == 138)
        return FieldUseFunc_Ether;
    if (id == 69 || id == 71)
        return FieldUseFunc_PpUp;
    if (id == 68)
        return FieldUseFunc_RareCandy;
    if (in(93, 98))
        return FieldUseFunc_EvoItem;
    if (id == 45)
        return FieldUseFunc_SacredAsh;
    if (in(121, 132))
        return FieldUseFunc_Mail;
    if (id == 259 || id == 272 || id == 360)
        return FieldUseFunc_Bike;
    if (in(262, 264))
        return FieldUseFunc_Rod;
    switch (id)
    {
    case 42:
    case 43:
        return FieldUseFunc_BlackWhiteFlute;
    case 83:
    case 84:
    case 86:
        return FieldUseFunc_Repel;
    case 85:
        return ItemUseOutOfBattle_EscapeRope;
    case 175:
        return ItemUseOutOfBattle_EnigmaBerry;
    case 260:
        return FieldUseFunc_CoinCase;
    case 261:
        return ItemUseOutOfBattle_Itemfinder;
    case 350:
        return FieldUseFunc_CritterFlute;
    case 361:
        return FieldUseFunc_TownMap;
    case 362:
        return FieldUseFunc_RoRovuze;
    case 363:
        return FieldUseFunc_ZovuVuzeviz;
    case 364:
        return FieldUseFunc_TmCase;
    case 365:
        return FieldUseFunc_BerryPouch;
    case 366:
        return FieldUseFunc_VuduzeTv;
    case 372:
        return FieldUseFunc_PowderJar;
    default:
        // Takes what no range or case named, id 0 among them. Ids 40 and 41 end here too: they are
        // medicine in battle but have no use on the field.
        return FieldUseFunc_ElderStopsYou;
    }
}

ItemUseFunc ExpectedBattle(u16 id)
{
    auto in = [id](u16 first, u16 last) { return id >= first && id <= last; };
    if (in(1, 12))
        return BattleUseFunc_CritterBallEtc;
    if (in(13, 33) || in(38, 41) || id == 44 || in(133, 137) || in(139, 142))
        return BattleUseFunc_Medicine;
    if (in(34, 37) || id == 138)
        return BattleUseFunc_Ether;
    // These ids have a battle callback of their own, while on the field they fall to the default.
    if (in(73, 79))
        return BattleUseFunc_StatBooster;
    if (id == 80 || id == 81)
        return BattleUseFunc_CritterDoll;
    if (id == 175)
        return ItemUseInBattle_EnigmaBerry;
    if (id == 350)
        return BattleUseFunc_CritterFlute;
    if (id == 365)
        return BattleUseFunc_BerryPouch;
    // In battle an item with no use has no callback, where the field table gives a refusing one.
    return nullptr;
}

TEST(ItemUseTables, EveryItemIdHasTheCallbacksOfTheItemList)
{
    for (u16 id = 0; id < ITEMS_COUNT; id++)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(ItemId_GetFieldFunc(id), ExpectedField(id));
        EXPECT_EQ(ItemId_GetBattleFunc(id), ExpectedBattle(id));
    }
    // Ids past the list read as item 0.
    for (u16 id : {(u16)ITEMS_COUNT, (u16)(ITEMS_COUNT + 1), (u16)0xFFFF})
    {
        // ITEMS_COUNT is the first id past the list, so an off-by-one in the bounds check shows
        // here. Item 0 has the refusing field callback and no battle callback.
        SCOPED_TRACE(id);
        EXPECT_EQ(ItemId_GetFieldFunc(id), FieldUseFunc_ElderStopsYou);
        EXPECT_EQ(ItemId_GetBattleFunc(id), nullptr);
    }
}

// --- On the field ---

class FieldItemRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The world is installed first and the save pointers are set after it. The pocket pointers
        // follow those, and the bag is cleared last, once its pockets can be reached.
        avatar_world::InstallAvatarWorld();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        SetBagPocketsPointers();
        ClearBag();
        InstallActionTexts();
        InstallActionItems();
        gMain = Main{};
        ScriptContext_Init();
        // The avatar stands at (12, 10) looking north, so the cell it faces is (12, 9), the one
        // the fishing test changes.
        avatar_world::EnterWithAvatar({12, 10}, DIR_NORTH);
        // From here on come the defaults under which a bike may be ridden. Tests alter what they
        // are about after SetUp, so a row differs from these in its own fields alone.
        gMapHeader.bikingAllowed = TRUE;
        gMapHeader.mapType = MAP_TYPE_ROUTE;
        gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_ON_FOOT;
        FlagClear(0x830);
        ResetPaletteFade();
        memset(gStringVar4, EOS, sizeof(gStringVar4));
    }
    void TearDown() override
    {
        // The bike test sets this flag, and it must not reach tests that run later.
        FlagClear(0x830);
        // Using an item may leave tasks behind; they are dropped here, not run to their end.
        ResetTasks();
        gMain = Main{};
    }
    // Uses the registered item on the field; the message it left.
    static std::string UseRegistered(u16 item)
    {
        // Adds one only when none is held, so a caller can expect exactly 1 afterwards.
        if (BagGetQuantityByItemId(item) == 0)
            AddBagItem(item, 1);
        gSaveBlock1Ptr->registeredItem = item;
        // Emptied right before the use, so a refusal from an earlier use is not taken for this
        // one's.
        memset(gStringVar4, EOS, sizeof(gStringVar4));
        EXPECT_EQ(UseRegisteredKeyItemOnField(), TRUE);
        // The tasks get one round before the text is read, so that a message printed by a task is
        // seen as well.
        RunTasks();
        if (Says("NOT NOW"))
            return "refused";
        if (Says("STAY ON"))
            return "stay on";
        // Neither refusal was printed. The callers take this as the item having worked.
        return "";
    }
};

TEST_F(FieldItemRules, TheRematchDeviceWorksOnTownsCitiesAndRoutesButFourMapsOfGroupOne)
{
    struct Case
    {
        u8 mapType;
        s8 group, num;
        bool refused;
    };
    // The first seven rows vary the map type on an ordinary map. The rest fix the type and vary
    // the place: 1.0, 1.97, 1.109 and 1.121 are refused, while their neighbours such as 1.96 and
    // 1.98 are not. The group counts too, as 0.97 and 2.109 work. The last row shows that a
    // fitting map type does not lift the ban on 1.121.
    const Case cases[] = {
        {0, 3, 4, true},
        {MAP_TYPE_TOWN, 3, 4, false},
        {MAP_TYPE_CITY, 3, 4, false},
        {MAP_TYPE_ROUTE, 3, 4, false},
        {4, 3, 4, true},
        {MAP_TYPE_INDOOR, 3, 4, true},
        {9, 3, 4, true},
        {MAP_TYPE_ROUTE, 1, 0, true},
        {MAP_TYPE_ROUTE, 1, 97, true},
        {MAP_TYPE_ROUTE, 1, 109, true},
        {MAP_TYPE_ROUTE, 1, 121, true},
        {MAP_TYPE_ROUTE, 1, 1, false},
        {MAP_TYPE_ROUTE, 1, 96, false},
        {MAP_TYPE_ROUTE, 1, 98, false},
        {MAP_TYPE_ROUTE, 1, 110, false},
        {MAP_TYPE_ROUTE, 1, 120, false},
        {MAP_TYPE_ROUTE, 0, 97, false},
        {MAP_TYPE_ROUTE, 2, 109, false},
        {MAP_TYPE_TOWN, 1, 121, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.mapType) + ", map " + std::to_string(c.group) + "." +
                     std::to_string(c.num));
        // Set up anew for each row, because a use that worked may leave tasks running and the
        // player's state changed.
        SetUp();
        gMapHeader.mapType = c.mapType;
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        EXPECT_EQ(UseRegistered(kRoRovuze) == "refused", c.refused);
        // The device is kept whether it worked or was refused.
        EXPECT_EQ(BagGetQuantityByItemId(kRoRovuze), 1);
        TearDown();
    }
}

TEST_F(FieldItemRules, FishingOnFootSurfingAndUnderwater)
{
    struct Case
    {
        const char *name;
        u8 avatarFlags;
        u8 behavior;
        bool collision;
        bool fishes;
    };
    // On foot the faced cell has to be water. While surfing, that cell must be water without
    // collision and not a waterfall. The underwater flag refuses by itself, even together with the
    // surfing flag, over the same pond water that the third row fishes in.
    const Case cases[] = {
        {"on foot facing water", PLAYER_AVATAR_FLAG_ON_FOOT, MB_POND_WATER, false, true},
        {"on foot facing floor", PLAYER_AVATAR_FLAG_ON_FOOT, MB_NORMAL, false, false},
        {"surfing over open water", PLAYER_AVATAR_FLAG_SURFING, MB_POND_WATER, false, true},
        {"surfing over deep water", PLAYER_AVATAR_FLAG_SURFING, MB_DEEP_WATER, false, true},
        {"surfing facing a rock in the water", PLAYER_AVATAR_FLAG_SURFING, MB_POND_WATER, true, false},
        {"surfing facing the shore", PLAYER_AVATAR_FLAG_SURFING, MB_NORMAL, false, false},
        {"surfing facing a waterfall", PLAYER_AVATAR_FLAG_SURFING, MB_WATERFALL, false, false},
        {"underwater", PLAYER_AVATAR_FLAG_UNDERWATER, MB_POND_WATER, false, false},
        {"underwater while surfing", PLAYER_AVATAR_FLAG_UNDERWATER | PLAYER_AVATAR_FLAG_SURFING, MB_POND_WATER,
         false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Water at elevation 1, floor at 3; the avatar on the water at 1.
        u8 elevation = c.behavior == MB_NORMAL ? 3 : 1;
        // Changes the faced cell, not the one the avatar stands on.
        avatar_world::SetCell(12, 9, 0, c.behavior, elevation);
        // Must come after SetCell, which writes the same cell. The new entry joins the cell's
        // metatile id with the collision bits, so the behavior stays that of water while the way
        // is blocked.
        if (c.collision)
            MapGridSetMetatileEntryAt(12, 9, (u16)(MapGridGetMetatileIdAt(12, 9) | MAPGRID_COLLISION_MASK));
        bool onWater = c.avatarFlags & (PLAYER_AVATAR_FLAG_SURFING | PLAYER_AVATAR_FLAG_UNDERWATER);
        // Both elevations are set alike, so the avatar stands on its level as if it had not just
        // changed it.
        PlayerAvatarObject()->currentElevation = onWater ? 1 : 3;
        PlayerAvatarObject()->previousElevation = onWater ? 1 : 3;
        gPlayerAvatar.flags = c.avatarFlags;
        // Asked before the rod is used, since a successful use may start fishing and change the
        // avatar. The rule and the item built on it must agree.
        EXPECT_EQ(CanFish(), c.fishes);
        EXPECT_EQ(UseRegistered(kOldRod) == "refused", !c.fishes);
        TearDown();
    }
}

TEST_F(FieldItemRules, TheBikesRefusalsAndTheirMessages)
{
    struct Case
    {
        const char *name;
        bool noDismount;
        bool mapAllows;
        u8 avatarFlags;
        u8 behaviorUnder;
        const char *result;
    };
    // The rows also fix the order of the checks. With the flag set on a map without biking the
    // answer is still "stay on", so the flag is looked at before the map. Surfing and underwater
    // are refused although the map allows biking.
    const Case cases[] = {
        {"allowed", false, true, PLAYER_AVATAR_FLAG_ON_FOOT, MB_NORMAL, ""},
        {"a place where the bike must stay", true, true, PLAYER_AVATAR_FLAG_ON_FOOT, MB_NORMAL, "stay on"},
        {"staying wins over a map without biking", true, false, PLAYER_AVATAR_FLAG_ON_FOOT, MB_NORMAL, "stay on"},
        {"a map without biking", false, false, PLAYER_AVATAR_FLAG_ON_FOOT, MB_NORMAL, "refused"},
        {"surfing", false, true, PLAYER_AVATAR_FLAG_SURFING, MB_NORMAL, "refused"},
        {"underwater", false, true, PLAYER_AVATAR_FLAG_UNDERWATER, MB_NORMAL, "refused"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // There is no else branch, as SetUp has cleared the flag.
        if (c.noDismount)
            FlagSet(0x830);
        gMapHeader.bikingAllowed = c.mapAllows;
        gPlayerAvatar.flags = c.avatarFlags;
        EXPECT_EQ(UseRegistered(kBike), c.result);
        // Either bike counts as riding. The avatar must ride exactly when no message came, so a
        // refusal that mounts anyway fails, and so does a silent use that does nothing.
        bool riding = TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE);
        EXPECT_EQ(riding, std::string(c.result).empty());
        TearDown();
    }
}

// --- The dirovi didev by effect type ---

// The effect bytes that give each effect type (checked below).
struct EffectBytes
{
    u8 type;
    // May be shorter than the effect record; SetRecordBerryEffect fills the rest with zeros.
    std::vector<u8> bytes;
};
// Most types come from a single bit, and the position of a byte in its list is its place in the
// effect record. Type 11 is the exception: 0x3F in byte 3 is 0x20, 0x10, 0x08, 0x04, 0x02 and 0x01
// together, which alone give types 4, 3, 5, 6, 7 and 8. Type 22 has no bits at all.
const EffectBytes kEffectTypes[] = {
    {0, {0x01}},
    {1, {0, 0, 0, 0x40}},
    {2, {0, 0, 0, 0, 0x04}},
    {3, {0, 0, 0, 0x10}},
    {4, {0, 0, 0, 0x20}},
    {5, {0, 0, 0, 0x08}},
    {6, {0, 0, 0, 0x04}},
    {7, {0, 0, 0, 0x02}},
    {8, {0, 0, 0, 0x01}},
    {9, {0x80}},
    {10, {0x40}},
    {11, {0, 0, 0, 0x3F}},
    {12, {0, 0, 0, 0, 0x02}},
    {13, {0, 0, 0, 0, 0x01}},
    {14, {0, 0, 0, 0, 0, 0x08}},
    {15, {0, 0, 0, 0, 0, 0x04}},
    {16, {0, 0, 0, 0, 0, 0x02}},
    {17, {0, 0, 0, 0, 0, 0x01}},
    {18, {0, 0, 0, 0, 0x80}},
    {19, {0, 0, 0, 0, 0x20}},
    {20, {0, 0, 0, 0, 0, 0x10}},
    {21, {0, 0, 0, 0, 0x08}},
    {22, {}},
};

void SetRecordBerryEffect(const std::vector<u8> &bytes)
{
    // Cleared whole first, so that bits of the row before do not mix in and give another type. The
    // bytes must fit the record, as the copy does not check; the longest row has six.
    memset(gSaveBlock1Ptr->enigmaBerry.itemEffect, 0, sizeof(gSaveBlock1Ptr->enigmaBerry.itemEffect));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes. The row of type 22 is such a one.
    if (!bytes.empty())
        memcpy(gSaveBlock1Ptr->enigmaBerry.itemEffect, bytes.data(), bytes.size());
}

bool PouchTakesInput()
{
    // The idle callback alone is not enough: while the palette fades, a key pressed now might go
    // unheard.
    return gMain.callback2 == CB2_BerryPouchIdle && !gPaletteFade.active && BerryPouch_Resources() != nullptr;
}

// Opens the pouch of `pouchType` on the didev and chooses Use: the screen it
// leaves for (null: it stayed, refusing) and the party menu's callback.
std::pair<MainCallback, PartyItemUseFunc> UseDidev(u8 pouchType, const std::vector<u8> &effect)
{
    InstallBagActions();
    // Cleared so that a callback or a screen left by an earlier row cannot pass for this row's
    // result.
    gItemUseCB = nullptr;
    gMain.callback2 = nullptr;
    SetRecordBerryEffect(effect);
    AddBagItem(ITEM_RECORD_BERRY, 1);
    InitBerryPouch(pouchType, CB2_Back, 0);
    EXPECT_GE(FramesUntil(PouchTakesInput), 0);
    Frame();
    Frame(A_BUTTON);
    for (int i = 0; i < 4; i++)
        Frame();
    // Emptied just before Use is chosen, so that "NOT NOW" can come from this use alone.
    memset(gStringVar4, EOS, sizeof(gStringVar4));
    Frame(A_BUTTON);   // use
    MainCallback left = nullptr;
    // Ends at whichever comes first: the party screen, the refusal or 90 frames. The loop does not
    // tell a timeout from a refusal; the check after it does.
    for (int i = 0; i < 90 && left == nullptr && !Says("NOT NOW"); i++)
    {
        Frame();
        if (gMain.callback2 == CB2_ShowPartyMenuForItemUse || gMain.callback2 == EnterPartyFromItemMenuInBattle)
            left = gMain.callback2;
    }
    // Copied now, before anything below can change the callback.
    std::pair<MainCallback, PartyItemUseFunc> result = {left, gItemUseCB};
    if (left != nullptr)
    {
        // The party screen is dropped before it runs, since choosing it is all that is tested.
        gMain.callback2 = nullptr;
        return result;
    }
    EXPECT_TRUE(Says("NOT NOW"));
    EXPECT_EQ(BagGetQuantityByItemId(ITEM_RECORD_BERRY), 1);
    // Presses A and B in turn, starting with A, to clear the message and then leave the pouch. The
    // next row opens a new one, so this one should be gone by then.
    for (int i = 0; i < 120 && BerryPouch_Resources() != nullptr; i++)
        Frame(i % 2 ? B_BUTTON : A_BUTTON);
    return result;
}

TEST(DidevEffects, TheBytesGiveTheirEffectTypes)
{
    // There is no fixture here, so the pointer the effect bytes are written through has to be set
    // by hand.
    gSaveBlock1Ptr = &gSaveBlock1;
    for (const EffectBytes &e : kEffectTypes)
    {
        SCOPED_TRACE((int)e.type);
        SetRecordBerryEffect(e.bytes);
        // The two tests below pick their expected callbacks by type. They mean something only as
        // long as these bytes really give that type.
        EXPECT_EQ(GetItemEffectType(ITEM_RECORD_BERRY), e.type);
    }
}

TEST(DidevEffects, OnTheFieldEachEffectTypeGoesToItsPartyMenuCallbackOrIsRefused)
{
    for (const EffectBytes &e : kEffectTypes)
    {
        SCOPED_TRACE((int)e.type);
        // Null stands for a refusal, and types 0, 8, 9, 18 and 22 keep it.
        PartyItemUseFunc expected = nullptr;
        if (e.type == 1)
            expected = ItemUseCB_RareCandy;
        else if ((e.type >= 2 && e.type <= 7) || (e.type >= 11 && e.type <= 17))
            expected = ItemUseCB_Medicine;
        else if (e.type == 10)
            expected = ItemUseCB_SacredAsh;
        else if (e.type == 19 || e.type == 20)
            expected = ItemUseCB_PPUp;
        else if (e.type == 21)
            expected = ItemUseCB_TryRestorePP;
        auto [left, callback] = UseDidev(BERRYPOUCH_FROMFIELD, e.bytes);
        // Both halves are checked: the right screen with the wrong callback would use the berry in
        // the wrong way, and a refusal must leave neither behind.
        EXPECT_EQ(left, expected != nullptr ? CB2_ShowPartyMenuForItemUse : nullptr);
        EXPECT_EQ(callback, expected);
    }
}

TEST(DidevEffects, InBattleEachEffectTypeGoesToItsPartyStepOrIsRefused)
{
    for (const EffectBytes &e : kEffectTypes)
    {
        SCOPED_TRACE((int)e.type);
        // Type 0 (a stat booster) is used on the battler at once: not here.
        if (e.type == 0)
            continue;
        PartyItemUseFunc expected = nullptr;
        // Types 8 and 9 work here though the field refuses them, while types 1, 10, 12 to 17, 19
        // and 20 work on the field and are refused here. Types 18 and 22 are refused in both
        // places.
        if ((e.type >= 2 && e.type <= 9) || e.type == 11)
            expected = ItemUseCB_MedicineStep;
        else if (e.type == 21)
            expected = ItemUseCB_TryRestorePP;
        auto [left, callback] = UseDidev(BERRYPOUCH_FROMBATTLE, e.bytes);
        EXPECT_EQ(left, expected != nullptr ? EnterPartyFromItemMenuInBattle : nullptr);
        EXPECT_EQ(callback, expected);
    }
}

}   // namespace
