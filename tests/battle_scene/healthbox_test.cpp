// The healthboxes by their object tiles: the three sprites and their places,
// the level's position, gender marks and their exceptions, each status icon
// with its colour, the caught-ball mark, the HP numbers of a single battle,
// the bar and numbers swap of a double battle, the safari ball count and a
// text copy that would leave object video memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/safari_zone.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene_world.h"
#include "constants/battle.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

class Healthboxes : public ::testing::Test
{
protected:
    void SetUp() override { Start(0, 2); }
    void TearDown() override { bsw::TearDown(); }
    void Start(u32 type, u8 battlers)
    {
        bsw::SetUp(type, battlers);
        bsw::MakeHealthboxes();
    }
    // Gives the id of the main sprite. The right half and the bar are reached through fields of
    // that sprite.
    u8 Box(u8 battler) { return gHealthboxSpriteIds[battler]; }
    // Battlers alternate between the sides, so halving the number gives the place in the party:
    // battler 2 is the player's slot 1 and battler 3 the opponent's slot 1.
    Critter *Own(u8 battler)
    {
        return GetBattlerSide(battler) == B_SIDE_PLAYER ? &gPlayerParty[battler / 2] : &gEnemyParty[battler / 2];
    }
    // Changes the creature alone. The box keeps its old icon until UpdateStatusIconInHealthbox is
    // called.
    void SetStatus(u8 battler, u32 status) { SetCritterData(Own(battler), CRITTER_FIELD_STATUS, &status); }
};

TEST_F(Healthboxes, ThreeSpritesStartHiddenAndFollowTheMainOne)
{
    for (u8 b = 0; b < 2; b++)
    {
        Sprite &main = gSprites[Box(b)];
        // The main sprite links the others: affineParam holds the id of the right half and a data
        // field the id of the bar.
        Sprite &right = gSprites[main.oam.affineParam];
        Sprite &bar = gSprites[main.data[HEALTHBOX_DATA_BAR]];
        EXPECT_TRUE(main.invisible && right.invisible && bar.invisible);
        EXPECT_EQ(main.data[HEALTHBOX_DATA_BATTLER], b);
        // The right half uses the tiles after those of the left half, which take 64 tiles in the
        // player's box and 32 in the opponent's.
        EXPECT_EQ(right.oam.tileNum - main.oam.tileNum, b == 0 ? 64 : 32);
        // The bar's left end is element 1 (two tiles).
        EXPECT_EQ(bsw::ObjTile(bar.oam.tileNum)[0], 1);
        EXPECT_EQ(bsw::ObjTile(bar.oam.tileNum + 1)[0], 2);
        SetHealthboxSpriteVisible(Box(b));
        EXPECT_FALSE(main.invisible || right.invisible || bar.invisible);
        // Only the main sprite is moved. Running the sprite callbacks must carry its offset over
        // to the right half and place both other sprites relative to it.
        main.x2 = 3;
        AnimateSprites();
        EXPECT_EQ(right.x, main.x + 64);
        EXPECT_EQ(right.x2, 3);
        EXPECT_EQ(bar.x, main.x + (b == 0 ? 16 : 8));
    }
    EXPECT_EQ(gSprites[Box(0)].x, 158);
    EXPECT_EQ(gSprites[Box(1)].y, 30);
}

// The level is right-aligned. 5 has two digits fewer than 100, at 5 pixels a digit, so its text
// starts 10 pixels further right.
TEST_F(Healthboxes, LevelFivePrintsTenPixelsRightOfLevelOneHundred)
{
    std::vector<int> columns[2];
    u8 levels[2] = {5, 100};
    for (int i = 0; i < 2; i++)
    {
        u32 level = levels[i];
        SetCritterData(&gEnemyParty[0], CRITTER_FIELD_LEVEL, &level);
        // Both rows of the level's three tiles are blanked, so the columns found afterwards belong
        // to this print and not to the previous level or the box picture.
        memset(bsw::ObjTile(bsw::BoxTile(1) + 32), 0, 3 * SPRITE_TILE_BYTES);
        memset(bsw::ObjTile(bsw::BoxTile(1) + 40), 0, 3 * SPRITE_TILE_BYTES);
        UpdateHealthboxAttribute(Box(1), &gEnemyParty[0], HEALTHBOX_LEVEL);
        columns[i] = bsw::StripColumns(bsw::BoxTile(1) + 32, 3, 1);
    }
    ASSERT_EQ(columns[0].size(), 3u);   // L, v, 5
    ASSERT_EQ(columns[1].size(), 5u);   // L, v, 1, 0, 0
    EXPECT_EQ(columns[0][0], columns[1][0] + 10);
}

TEST_F(Healthboxes, GenderMarksAndTheirExceptions)
{
    // The species names are set here because the exceptions for species 29 and 32 depend on
    // whether the nickname equals the species name.
    orvane_test::SetText(gText_Ghost, orvane_test::Text("GHOST"));
    orvane_test::SetText(gSpeciesNames[29], orvane_test::Text("LUMA"));
    orvane_test::SetText(gSpeciesNames[32], orvane_test::Text("TOVO"));
    struct Case
    {
        const char *name;
        u16 species;
        u32 personality;
        const char *nick;
        u32 type;
        u8 markColour;   // 0: none
    };
    const Case kCases[] = {
        {"female", kFlier, 0x00, "FLY", 0, 0x0A},
        {"male", kFlier, 0xFF, "FLY", 0, 0x0B},
        {"species 29 named its species", 29, 0x00, "LUMA", 0, 0},
        {"species 29 renamed", 29, 0x00, "ROSE", 0, 0x0B},
        {"species 32 named its species", 32, 0x00, "TOVO", 0, 0},
        {"ghost", kFlier, 0x00, "GHOST", BATTLE_TYPE_GHOST, 0},
    };
    for (const Case &c : kCases)
    {
        // The type flags are changed on the existing scene, without building it again, since the
        // name update reads them at the time of drawing.
        gBattleTypeFlags = c.type;
        gEnemyParty[0] = MakeCritter(c.species, 5, c.personality);
        bsw::SetNick(&gEnemyParty[0], c.nick);
        u8 gender = GetCritterGender(&gEnemyParty[0]);
        for (u32 t = 0; t < 16; t++)
            memset(bsw::ObjTile(bsw::BoxTile(1) + t), 0, SPRITE_TILE_BYTES);
        UpdateNickInHealthbox(Box(1), &gEnemyParty[0]);
        // Letters are drawn in colour 1 and the marks in 0x0A and 0x0B, so this counts the letters
        // alone: "FLY" gives 3 with or without a mark.
        EXPECT_EQ(bsw::StripColumns(bsw::BoxTile(1) + 1, 7, 1).size(), strlen(c.nick)) << c.name;
        bool female = !bsw::StripColumns(bsw::BoxTile(1) + 1, 7, 0x0A).empty();
        bool male = !bsw::StripColumns(bsw::BoxTile(1) + 1, 7, 0x0B).empty();
        u8 expected = c.markColour;
        // For the renamed species 29 the 0x0B in the table only says that a mark is due. Which
        // one, if any, follows from the gender the creature really has.
        if (expected == 0x0B && c.species == 29)
            expected = gender == CRITTER_FEMALE ? 0x0A : gender == CRITTER_MALE ? 0x0B : 0;
        EXPECT_EQ(female, expected == 0x0A) << c.name;
        EXPECT_EQ(male, expected == 0x0B) << c.name;
    }
}

TEST_F(Healthboxes, EachStatusIconPerBattlerWithItsColour)
{
    Start(BATTLE_TYPE_DOUBLE, 4);
    struct Status
    {
        u32 bits;
        u8 firstElement;
        u16 colour;
    };
    // Ordinary and toxic poison share icon and colour. Sleep is a field of several bits, and one
    // of them set is enough for the icon.
    const Status kStatuses[] = {
        {STATUS1_SLEEP & 2, 27, 0x4694}, {STATUS1_POISON, 21, 0x6198}, {STATUS1_TOXIC_POISON, 21, 0x6198},
        {STATUS1_BURN, 33, 0x29DC},      {STATUS1_FREEZE, 30, 0x72D1}, {STATUS1_PARALYSIS, 24, 0x0EF7},
    };
    for (u8 b = 0; b < 4; b++)
    {
        u32 statusTile = GetBattlerSide(b) == B_SIDE_PLAYER ? 18 : 17;
        for (const Status &s : kStatuses)
        {
            SetStatus(b, s.bits);
            UpdateStatusIconInHealthbox(Box(b));
            // The table lists the elements of battler 0. Other battlers have copies of their own,
            // so the first element is translated per battler, for example 27 to 92 for battler 2.
            u8 element = GetStatusIconForBattlerId(s.firstElement, b);
            for (u32 t = 0; t < 3; t++)
                EXPECT_EQ(bsw::ObjTile(bsw::BoxTile(b) + statusTile + t)[0], (u8)(element + t)) << (int)b;
            // Object palettes begin at colour 0x100 with 16 colours each. Each battler has its own
            // entry from 12 on, so with palette 0 battler 1 would use 0x100 + 12 + 1 = 0x10D.
            u16 colour = (u16)(0x100 + 16 * gSprites[Box(b)].oam.paletteNum + 12 + b);
            EXPECT_EQ(gPlttBufferUnfaded[colour], s.colour) << (int)b;
            // No frame has run since the update, so the colour must have gone to palette memory
            // directly as well as to the buffer. The bytes there are low first.
            EXPECT_EQ(gPcPltt[colour * 2] | gPcPltt[colour * 2 + 1] << 8, s.colour) << (int)b;
            // With a status icon shown, the bar's left end changes from elements 1 and 2 to 0 and
            // 65. Clearing the status must bring element 1 back.
            EXPECT_EQ(bsw::ObjTile(bsw::BarTile(b))[0], 0) << (int)b;
            EXPECT_EQ(bsw::ObjTile(bsw::BarTile(b) + 1)[0], 65) << (int)b;
        }
        // Without a status the three icon tiles are filled with element 39, so nothing of the last
        // icon stays behind.
        SetStatus(b, 0);
        UpdateStatusIconInHealthbox(Box(b));
        for (u32 t = 0; t < 3; t++)
            EXPECT_EQ(bsw::ObjTile(bsw::BoxTile(b) + statusTile + t)[0], 39) << (int)b;
        EXPECT_EQ(bsw::ObjTile(bsw::BarTile(b))[0], 1) << (int)b;
    }
    EXPECT_EQ(GetStatusIconForBattlerId(27, 2), 92);
    EXPECT_EQ(GetStatusIconForBattlerId(33, 3), 113);
}

TEST_F(Healthboxes, TheCaughtMarkShowsOnlyForACaughtSpeciesWithoutAStatus)
{
    // The mark sits in the ninth tile of the opponent's bar sprite. Each update either draws
    // element 70 there or blanks the tile, so the one pointer serves for all the steps.
    u8 *mark = bsw::ObjTile(bsw::BarTile(1) + 8);
    UpdateStatusIconInHealthbox(Box(1));
    EXPECT_EQ(mark[0], 0);   // not caught
    bsw::MarkCaught(kFlier);
    UpdateStatusIconInHealthbox(Box(1));
    EXPECT_EQ(mark[0], 70);
    SetStatus(1, STATUS1_BURN);
    UpdateStatusIconInHealthbox(Box(1));
    EXPECT_EQ(mark[0], 0);
    SetStatus(1, 0);
    // The species is still caught and the status cleared, so the battle type is the one reason
    // left for the mark to be missing.
    for (u32 type : {BATTLE_TYPE_TRAINER, BATTLE_TYPE_FIRST_BATTLE, BATTLE_TYPE_OLD_MAN_TUTORIAL})
    {
        gBattleTypeFlags = type;
        UpdateStatusIconInHealthbox(Box(1));
        EXPECT_EQ(mark[0], 0) << type;
    }
    // The player's own box never has one.
    gBattleTypeFlags = 0;
    // The player's species is marked as caught too, so that the tile stays unchanged because of
    // the side and not because the species is unknown.
    bsw::MarkCaught(kSwift);
    u8 before = bsw::ObjTile(bsw::BarTile(0) + 8)[0];
    TryAddCritterballIconToHealthbox(Box(0), TRUE);
    EXPECT_EQ(bsw::ObjTile(bsw::BarTile(0) + 8)[0], before);
}

TEST_F(Healthboxes, ASingleBattlePlayerBoxPrintsItsHpNumbers)
{
    // Everything at once draws the level, the full bar and the name too.
    UpdateHealthboxAttribute(Box(0), &gPlayerParty[0], HEALTHBOX_ALL);
    EXPECT_EQ(bsw::StripColumns(bsw::BoxTile(0) + 65, 3, 1).size(), 4u);   // L, v, 1, 0
    // The element 8 past the start of the green ones is a bar tile with all 8 pixels filled.
    EXPECT_EQ(bsw::ObjTile(bsw::BarTile(0) + 2)[0], HEALTHBOX_GFX_HP_BAR_GREEN + 8);
    SetHp(&gPlayerParty[0], 7);
    // The number to print is passed in, and the maximum of 120 is not read from the creature. It
    // gives three digits to place.
    UpdateHpTextInHealthbox(Box(0), 7, HP_CURRENT);
    UpdateHpTextInHealthbox(Box(0), 120, HP_MAX);
    // Current: "  7" and the separator from x 4: one glyph in tile 23, three
    // in tiles 80-81. Maximum: three glyphs in tiles 82-83.
    EXPECT_EQ(bsw::StripColumns(bsw::BoxTile(0) + 23, 1, 1), (std::vector<int>{4}));
    EXPECT_EQ(bsw::StripColumns(bsw::BoxTile(0) + 80, 2, 1), (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(bsw::StripColumns(bsw::BoxTile(0) + 82, 2, 1), (std::vector<int>{0, 5, 10}));
}

TEST_F(Healthboxes, TheDoubleBattleSwapClearsTheBarBeforeTheNumbersAndBack)
{
    Start(BATTLE_TYPE_DOUBLE, 4);
    for (u8 b = 0; b < 4; b++)
        UpdateHealthboxAttribute(Box(b), Own(b), HEALTHBOX_ALL);
    u32 bar = bsw::BarTile(0);
    // 0xEE stands in for old bar pixels. The first swap has to clear or overwrite all eight tiles;
    // a single byte left would show through the numbers.
    for (u32 t = 0; t < 8; t++)
        memset(bsw::ObjTile(bar + t), 0xEE, SPRITE_TILE_BYTES);
    SwapHpBarsWithHpText();
    EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[0].hpNumbersNoBars);
    EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[2].hpNumbersNoBars);
    EXPECT_FALSE(gBattleSpritesDataPtr->battlerData[1].hpNumbersNoBars);   // opponents never swap
    for (u32 t = 0; t < 8; t++)
        EXPECT_EQ(memchr(bsw::ObjTile(bar + t), 0xEE, SPRITE_TILE_BYTES), nullptr) << t;
    // This tile of the box's frame goes with the mode: element 116 beside the numbers, 117 beside
    // the bar.
    EXPECT_EQ(bsw::ObjTile(bsw::BoxTile(0) + 52)[0], 116);
    EXPECT_EQ(gSprites[Box(0)].data[HEALTHBOX_DATA_SWAPPED], 1);
    // A bar step now leaves the numbers alone.
    SetBattleBarStruct(0, Box(0), 100, 50, 10);
    MoveBattleBar(0, Box(0), HEALTH_BAR, 0);
    EXPECT_NE(bsw::ObjTile(bar + 2)[0], HEALTHBOX_GFX_HP_BAR_GREEN + 8);

    // The same call switches back, so the mode is kept in hpNumbersNoBars and the sprite's data
    // rather than passed in.
    SwapHpBarsWithHpText();
    EXPECT_FALSE(gBattleSpritesDataPtr->battlerData[0].hpNumbersNoBars);
    EXPECT_EQ(bsw::ObjTile(bsw::BoxTile(0) + 52)[0], 117);
    EXPECT_EQ(bsw::ObjTile(bar)[0], 1);
    EXPECT_EQ(bsw::ObjTile(bar + 2)[0], HEALTHBOX_GFX_HP_BAR_GREEN + 8);
    EXPECT_EQ(gSprites[Box(0)].data[HEALTHBOX_DATA_SWAPPED], 0);
}

TEST_F(Healthboxes, TheSafariBoxPrintsTheBallCountRightAligned)
{
    bsw::TearDown();
    Start(BATTLE_TYPE_SAFARI, 2);
    // The safari box has no bar sprite. MAX_SPRITES is one past the last valid id and stands for
    // none.
    EXPECT_EQ(gSprites[Box(0)].data[HEALTHBOX_DATA_BAR], MAX_SPRITES);
    // One count with two digits and one with a single digit: the last digit must land in the same
    // place for both.
    for (u8 balls : {30, 5})
    {
        gNumSafariBalls = balls;
        for (u32 t = 0; t < 128; t++)
            memset(bsw::ObjTile(bsw::BoxTile(0) + t), 0, SPRITE_TILE_BYTES);
        UpdateHealthboxAttribute(Box(0), &gPlayerParty[0], HEALTHBOX_SAFARI_BALLS_TEXT);
        // Printed at x 47 - width: the last glyph at x 42 of the window,
        // window tiles 2-5 in healthbox tiles 80-83 (both rows).
        EXPECT_EQ(bsw::ObjPixel(bsw::BoxTile(0) + 83, 2, 7), 1) << (int)balls;
        EXPECT_EQ(bsw::ObjPixel(bsw::BoxTile(0) + 82, 5, 7), balls >= 10 ? 1 : 2) << (int)balls;
    }
}

TEST_F(Healthboxes, TextCopiesStopAtTheEndOfObjectVideoMemory)
{
    static u8 window[2 * 8 * SPRITE_TILE_BYTES];
    memset(window, 0x77, sizeof(window));
    // Room for one tile remains here while the copies ask for 7 and 8, so they must be cut short.
    u8 *lastTile = SPRITE_TILES + SPRITE_TILES_SIZE - SPRITE_TILE_BYTES;
    TextIntoHealthboxObject(lastTile, window, 7);
    SafariTextIntoHealthboxObject(lastTile, window, 8);
    EXPECT_EQ(lastTile[31], 0x77);
    // The same last byte seen through the emulated video memory, whose object tiles start at
    // offset 0x10000.
    EXPECT_EQ(gPcVram[0x10000 + SPRITE_TILES_SIZE - 1], 0x77);
    // A place outside object video memory is never written.
    static u8 outside[512];
    TextIntoHealthboxObject(outside, window, 7);
    EXPECT_EQ(outside[300], 0);
}

}   // namespace

namespace {

// Text is drawn through a temporary window, and the status update needs a valid party slot. If
// either is lacking, the tiles must keep what they had.
TEST_F(Healthboxes, WithoutAWindowOrAPartySlotNothingIsDrawn)
{
    u32 levelTile = bsw::BoxTile(1) + 32;
    memset(bsw::ObjTile(levelTile), 0x44, 3 * SPRITE_TILE_BYTES);
    std::vector<u8> windows;
    const WindowTemplate kAny = {0, 0, 0, 1, 1, 0, 0};
    // Takes windows until AddWindow has none left, and keeps their ids so that they can be given
    // back.
    for (u16 id; (id = AddWindow(&kAny)) != WINDOW_NONE && windows.size() < 64;)
        windows.push_back((u8)id);
    UpdateHealthboxAttribute(Box(1), &gEnemyParty[0], HEALTHBOX_LEVEL);
    UpdateNickInHealthbox(Box(1), &gEnemyParty[0]);
    EXPECT_EQ(bsw::ObjTile(levelTile)[0], 0x44);
    for (u8 id : windows)
        RemoveWindow(id);
    // The same call draws once the windows are free again, which shows that the missing window was
    // what held it back.
    UpdateHealthboxAttribute(Box(1), &gEnemyParty[0], HEALTHBOX_LEVEL);
    EXPECT_NE(bsw::ObjTile(levelTile)[SPRITE_TILE_BYTES - 1], 0x44);

    // A party index past the party: no status icon, no caught mark.
    u32 statusTile = bsw::BoxTile(1) + 17;
    memset(bsw::ObjTile(statusTile), 0x44, SPRITE_TILE_BYTES);
    // PARTY_SIZE is the first index past the party. The 0x44 pattern must survive both calls, and
    // index 0 afterwards draws the healthy icon again.
    gBattlerPartyIndexes[1] = PARTY_SIZE;
    UpdateStatusIconInHealthbox(Box(1));
    TryAddCritterballIconToHealthbox(Box(1), TRUE);
    EXPECT_EQ(bsw::ObjTile(statusTile)[0], 0x44);
    gBattlerPartyIndexes[1] = 0;
    UpdateStatusIconInHealthbox(Box(1));
    EXPECT_EQ(bsw::ObjTile(statusTile)[0], 39);
}

}   // namespace
