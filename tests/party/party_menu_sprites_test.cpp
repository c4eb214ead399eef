// The party menu's sprites: the ailment codes and the status icon they
// choose, the icon's speed by HP and its hop while selected, the held-item
// marker, the partner's sprites in the showcase, and the trade screen's
// markers that follow their icons.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_main.h"
#include "gfx/sprite.h"
#include "party/critter_icons.h"
#include "party/party_menu.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_sprites.h"
#include "party_boxes_support.h"

namespace {

using namespace party_boxes;

class PartySpritesTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_world::Install();
        party_boxes::Install();
    }
    void TearDown() override
    {
        party_boxes::Uninstall();
        gFieldCallTrace = nullptr;
        PartyTest::TearDown();
    }
    static Sprite &Of(u8 spriteId)
    {
        return gSprites[spriteId];
    }
};

// Status words and HP against the code; the status icon shows code - 1, or
// nothing for none and the virus; the level shows only then.
TEST_F(PartySpritesTest, AilmentsInTableOrder)
{
    struct Case
    {
        u32 status;
        u16 hp;
        bool virus;
        u8 ailment;
    } cases[] = {
        {0, 200, false, AILMENT_NONE},
        {0x08, 200, false, AILMENT_PSN},
        {0x80, 200, false, AILMENT_PSN},
        {0x0A, 200, false, AILMENT_PSN},   // poison with sleep
        {0x40 | 0x20, 200, false, AILMENT_PRZ},
        {0x03, 200, false, AILMENT_SLP},
        {0x20, 200, false, AILMENT_FRZ},
        {0x10, 200, false, AILMENT_BRN},
        {0, 200, true, AILMENT_PKRS},
        {0x10, 200, true, AILMENT_BRN},
        {0x08, 0, true, AILMENT_FNT},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " hp " << c.hp << " virus " << c.virus);
        SetU32(kSlotPlain, CRITTER_FIELD_STATUS, c.status);
        SetHp(kSlotPlain, c.hp, 200);
        u8 virus = c.virus ? 0x11 : 0;   // strain 1, a day left
        SetCritterData(&gPlayerParty[kSlotPlain], CRITTER_FIELD_CRITTERPOX, &virus);
        EXPECT_EQ(GetCritterAilment(&gPlayerParty[kSlotPlain]), c.ailment);

        ResetSpriteData();
        sBoxes[kSlotPlain].statusSpriteId = SPRITE_NONE;
        CreatePartyCritterStatusSprite(&gPlayerParty[kSlotPlain], &sBoxes[kSlotPlain]);
        const Sprite &icon = Of(sBoxes[kSlotPlain].statusSpriteId);
        ASSERT_TRUE(icon.inUse);
        bool shown = c.ailment != AILMENT_NONE && c.ailment != AILMENT_PKRS;
        EXPECT_EQ(icon.invisible, !shown);
        if (shown)
        {
            EXPECT_EQ(icon.animNum, c.ailment - 1);
        }

        FillWindowPixelBuffer(kSlotPlain, PIXEL_FILL(15));
        DisplayPartyCritterLevelCheck(&gPlayerParty[kSlotPlain], &sBoxes[kSlotPlain], DRAW_TEXT_ONLY);
        EXPECT_EQ(Pixel(kSlotPlain, kLevelX, kLevelY) == 1, !shown);
    }
    // A bad code from a caller hides the icon.
    UpdatePartyCritterAilmentGfx(9, &sBoxes[kSlotPlain]);
    EXPECT_TRUE(Of(sBoxes[kSlotPlain].statusSpriteId).invisible);
}

TEST_F(PartySpritesTest, IconSpeedByHp)
{
    struct Case
    {
        u16 hp, maxHp;
        u8 anim;
    } cases[] = {
        {200, 200, CRITTER_ICON_ANIM_FAST},
        {150, 200, CRITTER_ICON_ANIM_MEDIUM_FAST},
        {60, 200, CRITTER_ICON_ANIM_MEDIUM_SLOW},
        {20, 200, CRITTER_ICON_ANIM_SLOW},
        {0, 200, CRITTER_ICON_ANIM_STILL},
        {7, 0, CRITTER_ICON_ANIM_STILL},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHp);
        ResetSpriteData();
        SetHp(kSlotPlain, c.hp, c.maxHp);
        CreatePartyCritterSprites(kSlotPlain);
        const Sprite &icon = Of(sBoxes[kSlotPlain].critterSpriteId);
        ASSERT_TRUE(icon.inUse);
        EXPECT_EQ(icon.animNum, c.anim);
        EXPECT_EQ(icon.oam.priority, 1);
        EXPECT_EQ(icon.subpriority, 4);
    }
}

// Selected: no offset and a hop on each frame change (-3 on odd command
// indexes, +1 on even); not selected: the big box's icon sits 4 up, the
// others 4 left.
TEST_F(PartySpritesTest, SelectedIconsHop)
{
    CreatePartyCritterSprites(0);
    CreatePartyCritterSprites(kSlotFainted);   // icon x 16 in the fixture's coordinates
    Sprite &icon = Of(sBoxes[0].critterSpriteId);
    ASSERT_EQ(icon.x, 0);
    AnimateSelectedPartyIcon(sBoxes[0].critterSpriteId, 1);
    EXPECT_EQ(icon.x2, 0);
    EXPECT_EQ(icon.y2, 0);
    std::vector<int> offsets;
    for (int i = 0; i < 7; i++)
    {
        icon.callback(&icon);
        offsets.push_back(icon.y2);
    }
    // Frame 0 for 3 frames, frame 1 for 2, then the loop.
    EXPECT_EQ(offsets, (std::vector<int>{-3, -3, -3, -3, 1, 1, 1}));

    AnimateSelectedPartyIcon(sBoxes[0].critterSpriteId, 0);
    EXPECT_EQ(icon.x2, -4);
    EXPECT_EQ(icon.y2, 0);
    Sprite &big = Of(sBoxes[kSlotFainted].critterSpriteId);
    ASSERT_EQ(big.x, 16);
    AnimateSelectedPartyIcon(sBoxes[kSlotFainted].critterSpriteId, 0);
    EXPECT_EQ(big.x2, 0);
    EXPECT_EQ(big.y2, -4);
    s16 before = big.y2;
    big.callback(&big);
    EXPECT_EQ(big.y2, before);   // animation only
}

TEST_F(PartySpritesTest, HeldItemMarkers)
{
    SetU16(kSlotPlain, CRITTER_FIELD_HELD_ITEM, kHeldItem);
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        CreatePartyCritterSprites(slot);
    const Sprite &mail = Of(sBoxes[kSlotMail].itemSpriteId);
    EXPECT_FALSE(mail.invisible);
    EXPECT_EQ(mail.animNum, 1);
    const Sprite &item = Of(sBoxes[kSlotPlain].itemSpriteId);
    EXPECT_FALSE(item.invisible);
    EXPECT_EQ(item.animNum, 0);
    EXPECT_TRUE(Of(sBoxes[kSlotFainted].itemSpriteId).invisible);
    // Taking the item hides the marker.
    ShowOrHideHeldItemSprite(0, &sBoxes[kSlotMail]);
    EXPECT_TRUE(mail.invisible);
    // The empty slot has no sprites at all.
    EXPECT_EQ(sBoxes[5].critterSpriteId, SPRITE_NONE);
    EXPECT_EQ(sBoxes[5].itemSpriteId, SPRITE_NONE);
    EXPECT_EQ(sBoxes[5].critterballSpriteId, SPRITE_NONE);
    EXPECT_EQ(sBoxes[5].statusSpriteId, SPRITE_NONE);
    // Coordinates: marker, status icon and ball from the slot's bytes.
    const u8 *coords = sBoxes[kSlotMail].spriteCoords;
    EXPECT_EQ(mail.x, coords[2]);
    EXPECT_EQ(Of(sBoxes[kSlotMail].statusSpriteId).x, coords[4]);
    const Sprite &ball = Of(sBoxes[kSlotMail].critterballSpriteId);
    EXPECT_EQ(ball.x, coords[6]);
    EXPECT_EQ(ball.subpriority, 8);
}

TEST_F(PartySpritesTest, ShowcasePartnerSprites)
{
    gPartyMenu.menuType = PM_TYPE_MULTI_SHOWCASE;
    gMultiPartnerParty[0] = {};
    gMultiPartnerParty[0].species = critter_world::kPlain;
    gMultiPartnerParty[0].heldItem = kMail;
    gMultiPartnerParty[0].hp = 0;
    gMultiPartnerParty[0].status = 0x08;
    gMultiPartnerParty[1] = {};
    gMultiPartnerParty[1].species = 0xFFFF;   // past the creature list
    gMultiPartnerParty[1].hp = 5;
    for (u8 slot = 3; slot < PARTY_SIZE; slot++)
        CreatePartyCritterSprites(slot);
    const PartyMenuBox &box = sBoxes[3];
    for (u8 id : {box.critterSpriteId, box.itemSpriteId, box.critterballSpriteId, box.statusSpriteId})
    {
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(Of(id).oam.priority, 0);
    }
    EXPECT_EQ(Of(box.itemSpriteId).animNum, 1);
    EXPECT_FALSE(Of(box.statusSpriteId).invisible);
    EXPECT_EQ(Of(box.statusSpriteId).animNum, AILMENT_FNT - 1);   // fainted before its poison
    EXPECT_EQ(sBoxes[4].critterSpriteId, SPRITE_NONE);
    EXPECT_EQ(sBoxes[5].critterSpriteId, SPRITE_NONE);
}

TEST_F(PartySpritesTest, TradeMarkersFollowAndHideWithTheirIcons)
{
    u8 icons[12];
    for (u8 i = 0; i < 12; i++)
    {
        icons[i] = CreateSprite(&gDummySpriteTemplate, (s16)(20 * i), 30, 5);
        ASSERT_LT(icons[i], MAX_SPRITES);
    }
    ZeroEnemyPartyCritters();
    CreateCritter(&gEnemyParty[1], critter_world::kPlain, 5, 0, TRUE, 7, OT_ID_PLAYER_ID, 0);
    u16 item = kHeldItem;
    SetCritterData(&gEnemyParty[1], CRITTER_FIELD_HELD_ITEM, &item);
    const u8 counts[2] = {5, 9};   // a partner's count above six reads as six

    DrawHeldItemIconsForTrade(counts, icons, 0);
    DrawHeldItemIconsForTrade(counts, icons, 1);
    std::vector<Sprite *> markers;
    for (Sprite &s : gSprites)
        if (s.inUse && s.callback == SpriteCB_HeldItem)
            markers.push_back(&s);
    ASSERT_EQ(markers.size(), 2u);
    Sprite &mail = *markers[0];
    Sprite &held = *markers[1];
    EXPECT_EQ(mail.data[7], icons[kSlotMail]);
    EXPECT_EQ(mail.animNum, 1);
    EXPECT_EQ(mail.subpriority, 4);
    EXPECT_EQ(held.data[7], icons[6 + 1]);
    EXPECT_EQ(held.animNum, 0);

    Sprite &icon = gSprites[icons[kSlotMail]];
    icon.x2 = 3;
    icon.y2 = -2;
    mail.callback(&mail);
    EXPECT_EQ(mail.x + mail.x2, icon.x + 3 + 4);
    EXPECT_EQ(mail.y + mail.y2, 30 - 2 + 10);
    EXPECT_FALSE(mail.invisible);
    icon.invisible = TRUE;
    mail.callback(&mail);
    EXPECT_TRUE(mail.invisible);
    icon.invisible = FALSE;
    mail.callback(&mail);
    EXPECT_FALSE(mail.invisible);
}

TEST_F(PartySpritesTest, ButtonBallsBounce)
{
    u8 a = CreateSmallCritterBallButtonSprite(10, 20);
    u8 b = CreateSmallCritterBallButtonSprite(10, 40);
    SpriteCB_BounceConfirmCancelButton(a, b, 1);
    EXPECT_EQ(Of(a).animNum, 3);
    EXPECT_EQ(Of(b).animNum, 5);
    EXPECT_EQ(Of(a).y2, -4);
    EXPECT_EQ(Of(b).y2, 4);
    SpriteCB_BounceConfirmCancelButton(a, b, 0);
    EXPECT_EQ(Of(a).animNum, 2);
    EXPECT_EQ(Of(b).animNum, 4);
    EXPECT_EQ(Of(a).y2, 0);
    EXPECT_EQ(Of(b).y2, 0);
    EXPECT_EQ(Of(a).subpriority, 8);
    // Ids that name no sprite are left alone.
    PartyMenuStartSpriteAnim(SPRITE_NONE, 3);
    EXPECT_EQ(gSprites[SPRITE_NONE].animNum, 0);
}

}   // namespace
