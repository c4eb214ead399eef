// Tests of the item uses that open a screen of their own, from the bag and
// from the field as the item registered to Select (the town map, the lesson
// TV), the mail checked from the bag, and the fade-in from black that waits
// before an item is used on the field (the escape rope).
#include <gtest/gtest.h>

#include <cstring>

#include "avatar_world.h"
#include "bag_actions_world.h"
#include "constants/field.h"
#include "field/field_weather.h"
#include "frontend/region_map.h"
#include "item/mail.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/script.h"
#include "script/vuduze_tv.h"
#include "system/heap.h"
#include "gfx/palette.h"

using namespace bag_actions;

namespace {

template <typename Pred>
bool LeavesFor(Pred pred, int limit = 90)
{
    return FramesUntil(pred, limit) >= 0;
}

// The bag of the field open on `pocket` with one `item`, then Use (row 0
// of its context menu) chosen.
void UseFromBag(u16 item, u8 pocket)
{
    AddBagItem(item, 1);
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, pocket, CB2_Back));
    Frame();
    Frame(A_BUTTON);
    for (int i = 0; i < 4; i++)
        Frame();
    Frame(A_BUTTON);
}

class ItemUseScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBagActions();
        SetItem(ITEM_TOWN_MAP, POCKET_KEY_ITEMS, "MAP");
        SetItem(ITEM_TUTORIAL_TV, POCKET_KEY_ITEMS, "TV");
        gItems[ITEM_TOWN_MAP].importance = 1;
        gItems[ITEM_TUTORIAL_TV].importance = 1;
        sBackCount = 0;
        gFieldCallback = nullptr;
        memset(&gMapHeader, 0, sizeof(gMapHeader));
        sRegionMap = nullptr;
        sStaticResources = VuduzeTvCtrlBlk{};
    }
    void TearDown() override
    {
        gFieldCallback = nullptr;
        gMain.callback2 = nullptr;
        for (int i = 0; i < 300 && sBagMenuDisplay != nullptr; i++)
            Frame(i % 2 ? B_BUTTON : A_BUTTON);
    }
};

// The bag fades out to the screen's opener, which opens it with the bag as
// the place to come back to; the item stays.
TEST_F(ItemUseScreensTest, TheTownMapAndTheTvOpenFromTheBagAndReturnToIt)
{
    // The town map: a plain map (not the wall map) that returns to the bag.
    UseFromBag(ITEM_TOWN_MAP, 1);
    ASSERT_TRUE(LeavesFor([] { return sBagMenuDisplay == nullptr && gMain.callback2 != nullptr; }));
    for (int i = 0; i < 3 && sRegionMap == nullptr; i++)
        gMain.callback2();
    ASSERT_NE(sRegionMap, nullptr);
    EXPECT_EQ(sRegionMap->type, REGIONMAP_TYPE_NORMAL);
    EXPECT_EQ(sRegionMap->savedCallback, CB2_BagMenuFromStartMenu);
    EXPECT_EQ(BagGetQuantityByItemId(ITEM_TOWN_MAP), 1);
    Free(sRegionMap);
    sRegionMap = nullptr;
    gMain.callback2 = nullptr;

    // The TV: its lesson menu, back to the bag.
    InstallBagActions();
    SetItem(ITEM_TUTORIAL_TV, POCKET_KEY_ITEMS, "TV");
    gItems[ITEM_TUTORIAL_TV].importance = 1;
    UseFromBag(ITEM_TUTORIAL_TV, 1);
    ASSERT_TRUE(LeavesFor([] { return sBagMenuDisplay == nullptr && gMain.callback2 != nullptr; }));
    gMain.callback2();
    EXPECT_EQ(gMain.callback2, VuduzeTvMainCallback);
    EXPECT_EQ(sStaticResources.callback, CB2_BagMenuFromStartMenu);
    EXPECT_EQ(sStaticResources.mode, TTV_MODE_MENU);
    EXPECT_EQ(gMain.state, 0);
    EXPECT_EQ(BagGetQuantityByItemId(ITEM_TUTORIAL_TV), 1);
}

// Checking a mail from the bag shows that mail's design and comes back to
// the bag; the checked mail holds no message of its own.
TEST_F(ItemUseScreensTest, MailCheckedFromTheBagShowsItsDesignAndReturnsToTheBag)
{
    for (u16 mail : {(u16)ITEM_FIRST_MAIL, (u16)ITEM_LAST_MAIL})
    {
        SCOPED_TRACE(mail);
        InstallBagActions();
        SetItem(mail, POCKET_ITEMS, "MAIL");
        UseFromBag(mail, 0);
        ASSERT_TRUE(LeavesFor([] { return gMain.callback2 == CB2_CheckMail; }));
        EXPECT_EQ(gSpecialVar_ItemId, mail);
        gMain.callback2();
        ASSERT_NE(sMailViewResources, nullptr);
        EXPECT_EQ(sMailViewResources->mailType, mail - ITEM_FIRST_MAIL);
        EXPECT_EQ(sMailViewResources->savedCallback, CB2_BagMenuFromStartMenu);
        EXPECT_EQ(BagGetQuantityByItemId(mail), 1);
        Free(sMailViewResources);
        sMailViewResources = nullptr;
        gMain.callback2 = nullptr;
    }
}

// Back on the field after the bag, the player is held still while the
// screen fades in from black; only then is the rope used: it is taken from
// the bag and its message shown.
TEST_F(ItemUseScreensTest, TheRopeIsUsedOnTheFieldOnlyAfterTheFadeIn)
{
    gMapHeader.mapType = MAP_TYPE_UNDERGROUND;
    gMapHeader.allowEscaping = TRUE;
    StringCopy(gStringVar4, orvane_test::Text("ROPE USED").data());
    UseFromBag(kEscapeRope, 0);
    ASSERT_TRUE(LeavesFor([] { return gMain.callback2 == CB2_ReturnToField; }));
    ASSERT_EQ(gFieldCallback, FieldCB_FadeInFromBlack);
    gMain.callback2 = nullptr;
    ResetTasks();
    ResetPaletteFade();
    StartWeather();
    UnlockPlayerFieldControls();

    gFieldCallback();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_FALSE(IsWeatherNotFadingIn()) << "the screen fades in";
    RunTasks();
    EXPECT_EQ(BagGetQuantityByItemId(kEscapeRope), 1) << "not used while the fade runs";
    for (int i = 0; i < 120 && BagGetQuantityByItemId(kEscapeRope) != 0; i++)
    {
        RunTasks();
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    EXPECT_TRUE(IsWeatherNotFadingIn());
    EXPECT_EQ(BagGetQuantityByItemId(kEscapeRope), 0) << "the rope is used once the fade has ended";
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
}

// --- From the field ---

class RegisteredScreenItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        avatar_world::InstallAvatarWorld();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        SetBagPocketsPointers();
        ClearBag();
        InstallActionItems();
        gMain = Main{};
        ScriptContext_Init();
        avatar_world::EnterWithAvatar({12, 10}, DIR_NORTH);
        gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_ON_FOOT;
        ResetPaletteFade();
        InitHeap(gHeap, HEAP_SIZE);
        sFadeScreenModeFadesOut[FADE_TO_BLACK] = TRUE;   // the weather's fade table: to black fades out
        sFadeScreenModeColors[FADE_TO_BLACK] = RGB_BLACK;
        sRegionMap = nullptr;
        sStaticResources = VuduzeTvCtrlBlk{};
    }
    void TearDown() override
    {
        ResetTasks();
        gMain = Main{};
    }
    // Uses the registered item; runs the field until the screen's opener is
    // the main callback, then opens it.
    static bool OpenFromField(u16 item)
    {
        SetItem(item, POCKET_KEY_ITEMS, "KEY");
        gItems[item].importance = 1;
        AddBagItem(item, 1);
        gSaveBlock1Ptr->registeredItem = item;
        if (UseRegisteredKeyItemOnField() != TRUE)
            return false;
        RunTasks();
        if (!gPaletteFade.active)
            return false;   // the field fades to black first
        for (int i = 0; i < 120 && gMain.callback2 == nullptr; i++)
        {
            RunTasks();
            UpdatePaletteFade();
            TransferPlttBuffer();
        }
        if (gMain.callback2 == nullptr)
            return false;
        gMain.callback2();
        return true;
    }
};

TEST_F(RegisteredScreenItemTest, TheTownMapOpensFromTheFieldAndReturnsThere)
{
    ASSERT_TRUE(OpenFromField(ITEM_TOWN_MAP));
    ASSERT_NE(sRegionMap, nullptr);
    EXPECT_EQ(sRegionMap->type, REGIONMAP_TYPE_NORMAL);
    EXPECT_EQ(sRegionMap->savedCallback, CB2_ReturnToField);
    EXPECT_EQ(gFieldCallback2, FieldCB2_UseItemFromField);
    Free(sRegionMap);
    sRegionMap = nullptr;
    gFieldCallback2 = nullptr;
}

TEST_F(RegisteredScreenItemTest, TheTvOpensFromTheFieldAndReturnsThere)
{
    ASSERT_TRUE(OpenFromField(ITEM_TUTORIAL_TV));
    EXPECT_EQ(gMain.callback2, VuduzeTvMainCallback);
    EXPECT_EQ(sStaticResources.callback, CB2_ReturnToField);
    EXPECT_EQ(sStaticResources.mode, TTV_MODE_MENU);
    EXPECT_EQ(gFieldCallback2, FieldCB2_UseItemFromField);
    gFieldCallback2 = nullptr;
}

}   // namespace
