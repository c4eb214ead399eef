// The party menu's slot boxes in their windows' pixels: the kinds of box
// (full, egg, status, empty, species that carry their symbol), the HP bar's
// lengths and colours, the draw modes of the data items, the descriptions of
// the judging menus, the colour table by state, the buttons, the partner's
// boxes and the blits' bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/characters.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "gfx/bg.h"
#include "item/item.h"
#include "party/party_menu.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_sprites.h"
#include "party_boxes_support.h"
#include "script/event_data.h"

namespace {

using namespace party_boxes;

// The glyph marks (font pixel (0, 0) in colour 1) along a text's row from
// x, one every `advance` pixels: the text's length.
int Marks(u8 window, int x, int y, int advance)
{
    int n = 0;
    while (x + n * advance < 144 && Pixel(window, x + n * advance, y) == 1)
        n++;
    return n;
}

class PartyBoxesTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_world::Install();
        party_boxes::Install();
        // Descriptions of distinct lengths: description i has i + 1 letters.
        u8(*texts[PARTYBOX_DESC_COUNT])[PARTY_TEXT_CAPACITY] = {
            &gText_NoUse, &gText_Able, &gText_First_PM, &gText_Second_PM, &gText_Third_PM,
            &gText_Able2, &gText_NotAble, &gText_Able3, &gText_NotAble2, &gText_Learned};
        const char *letters = "AAAAAAAAAA";
        for (int i = 0; i < PARTYBOX_DESC_COUNT; i++)
            party_world::SetText(*texts[i], letters + PARTYBOX_DESC_COUNT - 1 - i);
    }
    void TearDown() override
    {
        party_boxes::Uninstall();
        gFieldCallTrace = nullptr;
        PartyTest::TearDown();
    }

    // The description a box shows (its text's length - 1), -1 for none.
    static int Description(u8 slot)
    {
        return Marks(slot, kDescX, kDescY, 6) - 1;
    }
};

TEST_F(PartyBoxesTest, EachKindOfBoxInPixels)
{
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        RenderPartyMenuBox(slot);

    // A full box (left column): its background with HP, every item.
    EXPECT_EQ(Pixel(0, 0, 40), kTileMain);
    EXPECT_EQ(Pixel(0, kNickX, kNickY), 1);
    EXPECT_EQ(Pixel(0, kLevelX, kLevelY), 1);
    EXPECT_EQ(Pixel(0, kGenderX, kGenderY), 5);   // colour set 2
    EXPECT_EQ(Pixel(0, kHpX, kHpY), 1);
    EXPECT_EQ(Pixel(0, kMaxHpX, kMaxHpY), 1);
    EXPECT_EQ(Pixel(0, kBarX, kBarY), 10);

    // An egg: the background without HP and its nickname only.
    EXPECT_EQ(Pixel(kSlotEgg, 0, 20), kTileWideNoHP);
    EXPECT_EQ(Pixel(kSlotEgg, kNickX, kNickY), 1);
    EXPECT_EQ(Pixel(kSlotEgg, kLevelX, kLevelY), kTileWideNoHP);
    EXPECT_EQ(Pixel(kSlotEgg, kHpX, kHpY), kTileWideNoHP);
    EXPECT_EQ(Pixel(kSlotEgg, kBarX, kBarY), kTileWideNoHP);

    // A status ailment (poison, and fainting) leaves the level out.
    for (u8 slot : {kSlotPoisoned, kSlotFainted})
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Pixel(slot, kLevelX, kLevelY), kTileWide);
        EXPECT_EQ(Pixel(slot, kHpX, kHpY), 1);
    }
    // The empty slot.
    EXPECT_EQ(Pixel(5, 0, 0), kTileEmpty);
    EXPECT_EQ(Pixel(5, kNickX, kNickY), kTileEmpty);
}

TEST_F(PartyBoxesTest, SpeciesNamedAsItsSpeciesShowsNoGender)
{
    party_world::SetText(gSpeciesNames[29], "NIDO");
    struct Case
    {
        u16 species;
        const char *nickname;
        bool symbol;
    } cases[] = {
        {29, "NIDO", false},
        {29, "BOB", true},
        {32, "NIDO", true},   // another species' name
        {critter_world::kPlain, "NIDO", true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.nickname);
        SCOPED_TRACE(c.species);
        SetU16(kSlotMail, CRITTER_FIELD_SPECIES, c.species);
        SetNickname(kSlotMail, c.nickname);
        FillWindowPixelBuffer(kSlotMail, PIXEL_FILL(15));
        gPlttBufferUnfaded[(3 + kSlotMail) * 16 + 11] = 0;
        DisplayPartyCritterData(kSlotMail);
        EXPECT_EQ(Pixel(kSlotMail, kGenderX, kGenderY) == 5, c.symbol);
        u8 gender = GetCritterGender(&gPlayerParty[kSlotMail]);
        u16 expected = !c.symbol ? 0 : PalBuffer(gender == CRITTER_MALE ? 59 : 75);
        EXPECT_EQ(WindowColour(kSlotMail, 11), expected);
        EXPECT_EQ(Pixel(kSlotMail, kNickX, kNickY), 1);
    }
}

// The bar's fill (colour 10 over 9) and the rest (13 over 2), and the colour
// pair loaded into colours 9 and 10.
TEST_F(PartyBoxesTest, HpBarLengthsAndColours)
{
    struct Case
    {
        u16 hp, maxHp;
        int fill;
        int firstColour;
    } cases[] = {
        {200, 200, 48, 57}, {100, 200, 24, 73}, {40, 200, 9, 89}, {0, 200, 0, 89}, {1, 200, 1, 89}, {300, 200, 48, 57},   // above the maximum: a full bar, no further
        {5, 0, 0, 89},                                                                                                    // no maximum: an empty bar
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.hp);
        SCOPED_TRACE(c.maxHp);
        FillWindowPixelBuffer(1, PIXEL_FILL(15));
        DisplayPartyCritterHPBar(c.hp, c.maxHp, &sBoxes[1]);
        for (int x = 0; x < kBarWidth; x++)
        {
            bool filled = x < c.fill;
            EXPECT_EQ(Pixel(1, kBarX + x, kBarY), filled ? 10 : 13) << x;
            EXPECT_EQ(Pixel(1, kBarX + x, kBarY + 2), filled ? 9 : 2) << x;
        }
        EXPECT_EQ(Pixel(1, kBarX + kBarWidth, kBarY), 15);   // nothing past the bar
        EXPECT_EQ(WindowColour(1, 9), PalBuffer(c.firstColour));
        EXPECT_EQ(WindowColour(1, 10), PalBuffer(c.firstColour + 1));
    }
}

// Each item in each mode: whether its text is drawn and whether its
// background rectangle is restored (the restore rows lie one tile below the
// text for level, gender and HP, and one tile right for the maximum).
TEST_F(PartyBoxesTest, DrawModesOfTheItems)
{
    using ItemFunc = void (*)(Critter *, PartyMenuBox *, u8);
    struct Case
    {
        const char *name;
        ItemFunc func;
        u8 slot;
        u8 mode;
        int textX, textY;
        bool drawn;
        int restoreX, restoreY;
        bool restored;
    } cases[] = {
        {"level 0", DisplayPartyCritterLevelCheck, kSlotMail, 0, kLevelX, kLevelY, true, kLevelX, 8, false},
        {"level 1", DisplayPartyCritterLevelCheck, kSlotMail, 1, kLevelX, kLevelY, true, kLevelX, 8, true},
        {"level 2", DisplayPartyCritterLevelCheck, kSlotMail, 2, kLevelX, kLevelY, false, kLevelX, 8, true},
        {"level poisoned", DisplayPartyCritterLevelCheck, kSlotPoisoned, 1, kLevelX, kLevelY, false, kLevelX, 8, false},
        {"hp 1", DisplayPartyCritterHPCheck, kSlotMail, 1, kHpX, kHpY, true, kHpX, 16, true},
        {"hp 2", DisplayPartyCritterHPCheck, kSlotMail, 2, kHpX, kHpY, false, kHpX, 16, true},
        {"max hp 2", DisplayPartyCritterMaxHPCheck, kSlotMail, 2, kMaxHpX, kMaxHpY, false, kMaxHpX + 8, 16, true},
        {"gender 0", DisplayPartyCritterGenderSpikeletCheck, kSlotMail, 0, kGenderX, kGenderY, true, kGenderX, 8, false},
        {"gender 1", DisplayPartyCritterGenderSpikeletCheck, kSlotMail, 1, kGenderX, kGenderY, true, kGenderX, 8, true},
        {"gender 2", DisplayPartyCritterGenderSpikeletCheck, kSlotMail, 2, kGenderX, kGenderY, true, kGenderX, 8, false},
        {"gender empty 1", DisplayPartyCritterGenderSpikeletCheck, 5, 1, kGenderX, kGenderY, false, kGenderX, 8, true},
        {"hp empty 1", DisplayPartyCritterHPCheck, 5, 1, kHpX, kHpY, false, kHpX, 16, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        FillWindowPixelBuffer(c.slot, PIXEL_FILL(15));
        c.func(&gPlayerParty[c.slot], &sBoxes[c.slot], c.mode);
        EXPECT_EQ(Pixel(c.slot, c.textX, c.textY) != 15, c.drawn);
        EXPECT_EQ(Pixel(c.slot, c.restoreX, c.restoreY), c.restored ? kTileWide : 15);
    }
    // The description restores with the background without HP.
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    DisplayPartyCritterDescriptionText(PARTYBOX_DESC_ABLE, &sBoxes[1], DRAW_MENU_BOX_ONLY);
    EXPECT_EQ(Pixel(1, kDescX, kDescY), kTileWideNoHP);
    EXPECT_EQ(Pixel(1, kDescX + 47, kDescY + 7), kTileWideNoHP);
    EXPECT_EQ(Pixel(1, kDescX + 48, kDescY), 15);
}

// The judging menus' boxes by action, item or tutor and the creature.
TEST_F(PartyBoxesTest, TutorAndItemDescriptions)
{
    constexpr u16 kMachine = 300;
    gItems[kMachine].pocket = POCKET_TM_CASE;
    struct Case
    {
        const char *name;
        u8 action;
        u16 item;
        u16 tutor;
        u8 slot;
        u8 learnAnswer;
        bool evolves;
        int description;   // -1: the normal box
    } cases[] = {
        {"tutor can learn", PM_ACTION_TUTOR, 0, 3, 0, CAN_LEARN_MOVE, false, PARTYBOX_DESC_ABLE_3},
        {"tutor knows", PM_ACTION_TUTOR, 0, 14, 0, ALREADY_KNOWS_MOVE, false, PARTYBOX_DESC_LEARNED},
        {"tutor cannot", PM_ACTION_TUTOR, 0, 3, 0, CANNOT_LEARN_MOVE, false, PARTYBOX_DESC_NOT_ABLE_2},
        {"tutor egg", PM_ACTION_TUTOR, 0, 3, kSlotEgg, CAN_LEARN_MOVE, false, PARTYBOX_DESC_NOT_ABLE_2},
        {"tutor 15", PM_ACTION_TUTOR, 0, 15, 0, CAN_LEARN_MOVE, false, -1},
        {"machine", PM_ACTION_USE_ITEM, kMachine, 0, 0, ALREADY_KNOWS_MOVE, false, PARTYBOX_DESC_LEARNED},
        {"machine egg", PM_ACTION_USE_ITEM, kMachine, 0, kSlotEgg, CAN_LEARN_MOVE, false, PARTYBOX_DESC_NOT_ABLE_2},
        {"stone no use", PM_ACTION_USE_ITEM, critter_world::kItemStone, 0, 0, 0, false, PARTYBOX_DESC_NO_USE},
        {"stone evolves", PM_ACTION_USE_ITEM, critter_world::kItemStone, 0, 0, 0, true, -1},
        {"stone egg", PM_ACTION_USE_ITEM, critter_world::kItemStone, 0, kSlotEgg, 0, true, PARTYBOX_DESC_NO_USE},
        {"other item", PM_ACTION_USE_ITEM, critter_world::kItemPotion, 0, 0, 0, false, -1},
        {"plain menu", PM_ACTION_CHOOSE, 0, 3, 0, ALREADY_KNOWS_MOVE, false, -1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gPartyMenu.action = c.action;
        gPartyMenu.bagItem = c.item;
        gSpecialVar_0x8005 = c.tutor;
        gSpecialVar_Result = 0xAA;
        battle_entry::ArrangeLearnAnswer(c.slot, c.item, (u8)c.tutor, c.learnAnswer);
        memset(gEvolutionTable, 0, sizeof(gEvolutionTable));
        if (c.evolves)
            gEvolutionTable[critter_world::kPlain][0] = {EVO_ITEM, critter_world::kItemStone, critter_world::kTarget};
        FillWindowPixelBuffer(c.slot, PIXEL_FILL(15));
        RenderPartyMenuBox(c.slot);
        EXPECT_EQ(Description(c.slot), c.description);
        if (c.description == -1 && c.slot != kSlotEgg)
        {
            EXPECT_EQ(Pixel(c.slot, kHpX, kHpY), 1);   // the normal box's HP
        }
        if (c.action == PM_ACTION_TUTOR)
        {
            EXPECT_EQ(gSpecialVar_Result, 0);
        }
    }
}

TEST_F(PartyBoxesTest, ChooseSeveralAndMinigameDescriptions)
{
    gPartyMenu.menuType = PM_TYPE_PICK_FOR_BATTLE;
    gSelectedOrderFromParty[0] = 5;   // slot 4 first
    gSelectedOrderFromParty[1] = 1;   // slot 0 second
    gSelectedOrderFromParty[2] = 4;   // slot 3 third
    struct Case
    {
        u8 battleType;
        u8 slot;
        int description;
    } cases[] = {
        {CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 4, PARTYBOX_DESC_FIRST},
        {CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 0, PARTYBOX_DESC_SECOND},
        {CHOOSE_CRITTERS_FOR_BATTLE_TOWER, 3, PARTYBOX_DESC_THIRD},
        {CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, 3, PARTYBOX_DESC_ABLE},   // two positions only
        {CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 2, PARTYBOX_DESC_NOT_ABLE},
        {CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 1, PARTYBOX_DESC_NOT_ABLE},   // an egg
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.slot);
        gPartyMenu.chooseCrittersBattleType = c.battleType;
        FillWindowPixelBuffer(c.slot, PIXEL_FILL(15));
        RenderPartyMenuBox(c.slot);
        EXPECT_EQ(Description(c.slot), c.description);
    }

    gPartyMenu.menuType = PM_TYPE_MINIGAME;
    gPartyMenu.data[0] = 1 << 3;
    for (u8 slot : {(u8)3, (u8)4})
    {
        FillWindowPixelBuffer(slot, PIXEL_FILL(15));
        RenderPartyMenuBox(slot);
        EXPECT_EQ(Description(slot), slot == 3 ? PARTYBOX_DESC_ABLE_2 : PARTYBOX_DESC_NOT_ABLE) << (int)slot;
    }
}

TEST_F(PartyBoxesTest, PaletteFlagsByState)
{
    struct Case
    {
        u8 action, layout;
        s8 slotId, slotId2;
        u8 slot, selected;
        u8 flags;
    } cases[] = {
        {PM_ACTION_CHOOSE, PM_LAYOUT_SINGLE, 0, -1, 0, 1, PM_PAL_SELECTED},
        {PM_ACTION_CHOOSE, PM_LAYOUT_SINGLE, 0, -1, kSlotFainted, 0, PM_PAL_FAINTED},
        {PM_ACTION_CHOOSE, PM_LAYOUT_MULTI, 0, -1, 4, 0, PM_PAL_PARTNER},
        {PM_ACTION_CHOOSE, PM_LAYOUT_MULTI, 0, -1, 3, 0, 0},
        {PM_ACTION_CHOOSE, PM_LAYOUT_DOUBLE, 0, -1, 1, 0, 0},
        {PM_ACTION_SWITCH_TARGET, PM_LAYOUT_SINGLE, 0, 3, 3, 1, PM_PAL_SWITCH_PAIR | PM_PAL_SELECTED},
        {PM_ACTION_SWITCH_TARGET, PM_LAYOUT_SINGLE, 0, 3, 0, 0, PM_PAL_SWITCH_PAIR},
        {PM_ACTION_SWITCH_TARGET, PM_LAYOUT_SINGLE, 0, 3, 4, 0, 0},
        {PM_ACTION_SWITCHING, PM_LAYOUT_SINGLE, 0, 3, 4, 0, PM_PAL_SWITCHING},
        {PM_ACTION_SOFTBOILED_TARGET, PM_LAYOUT_SINGLE, 2, 3, 2, 0, PM_PAL_SOFTBOILED | PM_PAL_FAINTED},
        {PM_ACTION_SOFTBOILED_TARGET, PM_LAYOUT_SINGLE, 2, 3, 3, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.action << " slot " << (int)c.slot);
        gPartyMenu.action = c.action;
        gPartyMenu.layout = c.layout;
        gPartyMenu.slotId = c.slotId;
        gPartyMenu.slotId2 = c.slotId2;
        EXPECT_EQ(GetPartyBoxPaletteFlags(c.slot, c.selected), c.flags);
    }
}

// The colours each state loads from palBuffer: body into 4-6, frame into
// 1, 7 and 8; the first matching row decides.
TEST_F(PartyBoxesTest, ColourTableAgainstPalBuffer)
{
    struct Case
    {
        u8 flags;
        int body;
        int frame1, frame7;
    } cases[] = {
        {0x21, 100, 97, 103},
        {0x20 | 0x02, 100, 161, 167},
        {0x10 | 0x01, 100, 161, 167},
        {0x10 | 0x08, 100, 161, 167},
        {0x05, 100, 97, 103},
        {0x04 | 0x02, 100, 161, 167},
        {0x03, 148, 97, 103},
        {0x02 | 0x08, 84, 81, 87},
        {0x09, 132, 97, 103},
        {0x08, 68, 65, 71},
        {0x01, 116, 97, 103},
        {0x00, 52, 49, 55},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        for (int i = 0; i < 16; i++)
            gPlttBufferUnfaded[(3 + 2) * 16 + i] = 0;
        LoadPartyBoxPalette(&sBoxes[2], c.flags);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(WindowColour(2, 4 + i), PalBuffer(c.body + i));
        EXPECT_EQ(WindowColour(2, 1), PalBuffer(c.frame1));
        EXPECT_EQ(WindowColour(2, 7), PalBuffer(c.frame7));
        EXPECT_EQ(WindowColour(2, 8), PalBuffer(c.frame7 + 1));
        EXPECT_EQ(WindowColour(2, 2), 0);   // colours outside the six stay
    }
}

TEST_F(PartyBoxesTest, ButtonsShowTheCursorThroughTheirPaletteAndBall)
{
    static u16 sLayer1[32 * 32];
    memset(sLayer1, 0, sizeof(sLayer1));
    SetBgTilemapBuffer(1, sLayer1);
    sInternal.spriteIdCancelCritterBall = CreateCritterBallButtonSprite(198, 148) & 0x7F;
    sInternal.spriteIdConfirmCritterBall = CreateSmallCritterBallButtonSprite(191, 136) & 0x7F;
    for (bool several : {false, true})
    {
        SCOPED_TRACE(several);
        sInternal.chooseMultiple = several;
        int cancelRow = several ? 18 : 17;
        AnimatePartySlot(PARTY_SLOT_CANCEL, 1);
        EXPECT_EQ(sLayer1[cancelRow * 32 + 23] >> 12, 2);
        EXPECT_EQ(sLayer1[(cancelRow + 1) * 32 + 29] >> 12, 2);
        EXPECT_EQ(sLayer1[cancelRow * 32 + 30] >> 12, 0);
        EXPECT_EQ(gSprites[sInternal.spriteIdCancelCritterBall].animNum, 1);
        AnimatePartySlot(PARTY_SLOT_CANCEL, 0);
        EXPECT_EQ(sLayer1[cancelRow * 32 + 23] >> 12, 1);
        EXPECT_EQ(gSprites[sInternal.spriteIdCancelCritterBall].animNum, 0);
    }
    AnimatePartySlot(PARTY_SLOT_CONFIRM, 1);
    EXPECT_EQ(sLayer1[16 * 32 + 23] >> 12, 2);
    EXPECT_EQ(gSprites[sInternal.spriteIdConfirmCritterBall].animNum, 1);

    // A party slot: its box colours and its ball; an empty slot nothing.
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        CreatePartyCritterSprites(slot);
    AnimatePartySlot(kSlotMail, 1);
    EXPECT_EQ(WindowColour(kSlotMail, 4), PalBuffer(116));
    EXPECT_EQ(gSprites[sBoxes[kSlotMail].critterballSpriteId].animNum, 1);
    AnimatePartySlot(kSlotMail, 0);
    EXPECT_EQ(WindowColour(kSlotMail, 4), PalBuffer(52));
    EXPECT_EQ(gSprites[sBoxes[kSlotMail].critterballSpriteId].animNum, 0);
    gPlttBufferUnfaded[(3 + 5) * 16 + 4] = 0;
    AnimatePartySlot(5, 1);
    EXPECT_EQ(WindowColour(5, 4), 0);
}

TEST_F(PartyBoxesTest, ShowcasePartnerBoxes)
{
    gPartyMenu.menuType = PM_TYPE_MULTI_SHOWCASE;
    gPartyMenu.slotId = 0;
    MultiBattleCritterTx &partner = gMultiPartnerParty[0];
    partner.species = critter_world::kPlain;
    partner.level = 7;
    partner.hp = 300;   // a peer's record: more than its maximum
    partner.maxhp = 100;
    partner.gender = CRITTER_FEMALE;
    memset(partner.nickname, EOS, sizeof(partner.nickname));
    memset(partner.nickname, CHAR_A, 6);                             // six letters: printed as it stands
    gMultiPartnerParty[1].species = PARTY_PARTNER_MAX_SPECIES + 1;   // past the creature list

    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        RenderPartyMenuBox(slot);
    // The player's slot 0 is not shown selected in the showcase.
    EXPECT_EQ(WindowColour(0, 4), PalBuffer(52));
    // The partner's first box: partner colours, its items from the record.
    EXPECT_EQ(WindowColour(3, 4), PalBuffer(68));
    EXPECT_EQ(WindowColour(3, 1), PalBuffer(65));
    EXPECT_EQ(Pixel(3, kNickX, kNickY), 1);
    EXPECT_EQ(Pixel(3, kLevelX, kLevelY), 1);
    EXPECT_EQ(WindowColour(3, 11), PalBuffer(75));
    EXPECT_EQ(Pixel(3, kBarX + kBarWidth - 1, kBarY), 10);   // full, and no further
    EXPECT_EQ(Pixel(3, kBarX + kBarWidth, kBarY), kTileWide);
    // A name of five letters or fewer is printed as language 1 text (whose
    // glyphs the fixture leaves blank).
    partner.nickname[5] = EOS;
    FillWindowPixelBuffer(3, PIXEL_FILL(15));
    RenderPartyMenuBox(3);
    EXPECT_EQ(Pixel(3, kNickX, kNickY), kTileWide);
    EXPECT_EQ(Pixel(3, kLevelX, kLevelY), 1);
    // Species past the list and species 0: empty boxes.
    EXPECT_EQ(Pixel(4, 0, 0), kTileEmpty);
    EXPECT_EQ(Pixel(5, 0, 0), kTileEmpty);
}

TEST_F(PartyBoxesTest, BlitsStayInsideTheTilesAndTheMap)
{
    sSlotTilemap_Wide[1] = 200;   // past the 128 decompressed tiles
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    BlitBitmapToPartyWindow_RightColumn(1, 0, 0, 3, 1, FALSE);
    EXPECT_EQ(Pixel(1, 0, 0), kTileWide);
    EXPECT_EQ(Pixel(1, 8, 0), 15);   // blank: nothing drawn
    EXPECT_EQ(Pixel(1, 16, 0), kTileWide);
    EXPECT_EQ(Pixel(1, 24, 0), 15);

    // Cells past a map draw blank: the left column's map is 10 tiles wide,
    // the right column's 3 rows high.
    FillWindowPixelBuffer(0, PIXEL_FILL(15));
    BlitBitmapToPartyWindow_LeftColumn(0, 8, 0, 4, 1, FALSE);
    EXPECT_EQ(Pixel(0, 64, 0), kTileMain);
    EXPECT_EQ(Pixel(0, 79, 7), kTileMain);
    EXPECT_EQ(Pixel(0, 80, 0), 15);
    EXPECT_EQ(Pixel(0, 95, 7), 15);
    EXPECT_EQ(Pixel(0, 96, 0), 15);
    FillWindowPixelBuffer(2, PIXEL_FILL(15));
    BlitBitmapToPartyWindow_RightColumn(2, 0, 2, 1, 2, FALSE);
    EXPECT_EQ(Pixel(2, 0, 16), kTileWide);
    EXPECT_EQ(Pixel(2, 0, 24), 15);
    EXPECT_EQ(GetPartyMenuBgTile(127) != nullptr, true);
    EXPECT_EQ(GetPartyMenuBgTile(128), nullptr);
}

}   // namespace
