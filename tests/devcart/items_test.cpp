// The development cartridge's items read back through the game's item
// functions: each stocked or battle item has its name, price and pocket,
// the use callbacks its kind asks for, a description, and a potion's effect
// heals a hurt creature by its amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "constants/characters.h"
#include "constants/items.h"
#include "critter/critter.h"
#include "critter/item_effects.h"
#include "devcart.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/item.h"
#include "item/item_menu_icons.h"
#include "item/bag.h"
#include "item/item_use.h"
#include "game_reset.h"
#include "gfx/sprite.h"
#include "party/party_menu.h"
#include "party/party_menu_item_use.h"
#include "party/storage_screen.h"
#include "system/save_blocks.h"
#include "world_content.h"

namespace {

// A game text as ASCII (capitals, digits and spaces are all these names use).
std::string Ascii(const u8 *text, size_t max)
{
    std::string out;
    for (size_t i = 0; i < max && text[i] != EOS; i++)
    {
        char c = '?';
        for (int a = 32; a < 127; a++)
            if (AsciiToGameChar((char)a) == text[i])
            {
                c = (char)a;
                break;
            }
        out += c;
    }
    return out;
}

class DevcartItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        DevcartInstallWorld(DEVCART_KESTREL);
        SetBagPocketsPointers();
        ClearBag();
    }
};

struct ItemCase
{
    u16 id;
    const char *name;
    u16 price;
    u8 pocket;
    bool fieldUse;    // a callback on the field
    bool battleUse;   // a callback and a use in battle
};

const ItemCase kStock[] = {
    {1, "SURE BALL", 0, POCKET_CRITTER_BALLS, false, true},
    {ITEM_LESSON_BALL_A, "SNARE BALL", 600, POCKET_CRITTER_BALLS, false, true},
    {ITEM_LESSON_BALL_B, "BALL", 200, POCKET_CRITTER_BALLS, false, true},
    {ITEM_LESSON_ITEM_A, "TONIC", 300, POCKET_ITEMS, true, true},
    {ITEM_LESSON_ITEM_B, "BIG TONIC", 700, POCKET_ITEMS, true, true},
    {devcart_world::kItemRepel, "SHOO SPRAY", 350, POCKET_ITEMS, true, false},
    {ITEM_TM01, "TM01", 3000, POCKET_TM_CASE, false, false},
};

TEST_F(DevcartItems, EachItemReadsBackItsRecordAndGoesToItsPocket)
{
    for (const ItemCase &c : kStock)
    {
        SCOPED_TRACE(c.name);
        u8 name[ITEM_NAME_LENGTH];
        CopyItemName(c.id, name);
        EXPECT_EQ(Ascii(name, sizeof(name)), c.name);
        EXPECT_EQ(ItemId_GetId(c.id), c.id);
        EXPECT_EQ(ItemId_GetPrice(c.id), c.price);
        EXPECT_EQ(ItemId_GetPocket(c.id), c.pocket);
        EXPECT_EQ(ItemId_GetFieldFunc(c.id) != nullptr, c.fieldUse);
        EXPECT_EQ(ItemId_GetBattleFunc(c.id) != nullptr, c.battleUse);
        EXPECT_EQ(ItemId_GetBattleUsage(c.id) != 0, c.battleUse);
        const u8 *description = ItemId_GetDescription(c.id);
        ASSERT_NE(description, nullptr);
        EXPECT_GT(Ascii(description, 64).size(), 8u);
        // Given to the player, as the give-item request does.
        EXPECT_TRUE(AddBagItem(c.id, 3));
        EXPECT_TRUE(CheckBagHasItem(c.id, 3));
        EXPECT_EQ(GetPocketByItemId(c.id), c.pocket);
    }
    // The repel's steps and the machine's move.
    EXPECT_GT(ItemId_GetHoldEffectParam(devcart_world::kItemRepel), 0);
    EXPECT_NE(ItemIdToBattleMoveId(ITEM_TM01), 0);
}

TEST_F(DevcartItems, APotionHealsAHurtCreatureByItsAmount)
{
    const struct
    {
        u16 item;
        u32 healed;
    } potions[] = {{ITEM_LESSON_ITEM_A, 20}, {ITEM_LESSON_ITEM_B, 50}};
    for (const auto &p : potions)
    {
        SCOPED_TRACE(p.item);
        Critter c;
        ZeroCritterData(&c);
        u32 species = 1, level = 30, maxHp = 90, hp = 5;
        SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
        SetCritterData(&c, CRITTER_FIELD_LEVEL, &level);
        SetCritterData(&c, CRITTER_FIELD_MAX_HP, &maxHp);
        SetCritterData(&c, CRITTER_FIELD_HP, &hp);
        gPlayerParty[0] = c;
        CalculatePlayerPartyCount();
        EXPECT_FALSE(ExecuteTableBasedItemEffect(&gPlayerParty[0], p.item, 0, 0));
        EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr), 5 + p.healed);
    }
    ZeroPlayerPartyCritters();
}

// Items the world never uses keep an empty record: no name, no pocket.
TEST_F(DevcartItems, OtherItemsStayEmpty)
{
    EXPECT_EQ(ItemId_GetPocket(2), POCKET_NONE);
    EXPECT_EQ(ItemId_GetName(2)[0], EOS);
    EXPECT_FALSE(AddBagItem(2, 1));
}

// The widths in pixels of a text's lines.
std::vector<int> LineWidths(u8 font, const u8 *text)
{
    std::vector<int> widths;
    std::vector<u8> line;
    for (const u8 *p = text;; p++)
    {
        if (*p == EOS || *p == CHAR_NEWLINE || *p == CHAR_PROMPT_SCROLL || *p == CHAR_PROMPT_CLEAR)
        {
            line.push_back(EOS);
            widths.push_back(GetStringWidth(font, line.data(), 0));
            line.clear();
            if (*p == EOS)
                return widths;
            continue;
        }
        line.push_back(*p);
    }
}

// The messages of the item uses in the bag and of the box PC's item moves,
// with the widest item name and a full player name, each have a text and
// fit their window: the bag's two lines, the box PC's one.
TEST_F(DevcartItems, TheItemMessagesHaveATextThatFitsTheirWindow)
{
    DevcartInstallAll(DEVCART_KESTREL);
    SetDefaultFontsPointer();
    const u8 *widest = nullptr;
    int widestWidth = -1;
    for (const Item &item : gItems)
        if (int w = GetStringWidth(FONT_NORMAL, item.name, 0); item.name[0] != EOS && w > widestWidth)
        {
            widest = item.name;
            widestWidth = w;
        }
    ASSERT_NE(widest, nullptr);
    memset(gSaveBlock2Ptr->playerName, AsciiToGameChar('W'), PLAYER_NAME_LENGTH);
    gSaveBlock2Ptr->playerName[PLAYER_NAME_LENGTH] = EOS;
    const u8 count[] = {CHAR_1, CHAR_1, CHAR_1, EOS};   // a three-digit count
    StringCopy(gStringVar1, count);
    StringCopy(gStringVar2, widest);

    const int bagWidth = sWindowTemplates[BAG_WIN_MESSAGE].width * 8;
    const int storageWidth = sCritterStorageWindowTemplates[STORAGE_WIN_MESSAGE].width * 8;
    struct Case
    {
        const char *name;
        const u8 *text;
        bool storage;   // the box PC's one-line window, {D0} the item
    };
    const Case cases[] = {
        {"ElderForbidsUseOfItemHere", gText_ElderForbidsUseOfItemHere, false},
        {"CantDismountBike", gText_CantDismountBike, false},
        {"RepelEffectsLingered", gText_RepelEffectsLingered, false},
        {"BoxFull", gText_BoxFull, false},
        {"PlayerUsedVar2", gText_PlayerUsedVar2, false},
        {"CoinCase", gText_CoinCase, false},
        {"PowderQty", gText_PowderQty, false},
        {"PlayedCritterFluteCatchy", gText_PlayedCritterFluteCatchy, false},
        {"PlayedCritterFlute", gText_PlayedCritterFlute, false},
        {"CritterFluteAwakenedCritter", gText_CritterFluteAwakenedCritter, false},
        {"UsedVar2WildLured", gText_UsedVar2WildLured, false},
        {"UsedVar2WildRepelled", gText_UsedVar2WildRepelled, false},
        {"WontHaveEffect", gText_WontHaveEffect, false},
        {"PlacedItemInBag", gText_PlacedItemInBag, true},
        {"ItemIsNowHeld", gText_ItemIsNowHeld, true},
        {"ChangedToNewItem", gText_ChangedToNewItem, true},
        {"BagIsFull2", gText_BagIsFull2, true},
        {"PutItemInBag", gText_PutItemInBag, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text[0], EOS) << "the message has no text";
        u8 shown[512];
        if (c.storage)
        {
            DynamicPlaceholderTextUtil_Reset();
            DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, widest);
            DynamicPlaceholderTextUtil_ExpandPlaceholders(shown, c.text);
        }
        else
        {
            StringExpandPlaceholdersN(shown, sizeof(shown), c.text);
        }
        const std::vector<int> widths = LineWidths(FONT_NORMAL, shown);
        EXPECT_LE(widths.size(), c.storage ? 1u : 2u) << "more lines than the window shows";
        for (int w : widths)
            EXPECT_LE(w, c.storage ? storageWidth : bagWidth) << "a line runs past the window's right edge";
    }
    SetFontsPointer(nullptr);
}

// Every item the content names, stocked or not (the safari's ball), and the
// list's return row show a picture of their own as a 32 x 32 sprite; an item
// without one shows the question mark.
TEST(DevcartItemIcons, EachItemShowsItsOwnPicture)
{
    DevcartInstallAll(DEVCART_KESTREL);
    orvane_test::ResetGamePools();
    std::vector<u16> items;
    for (u16 item = 1; item < ITEMS_COUNT; item++)
        if (ItemId_GetName(item)[0] != EOS)
            items.push_back(item);
    ASSERT_NE(std::find(items.begin(), items.end(), 5), items.end()) << "the safari ball has no name";
    items.push_back(ITEM_ICON_RETURN);
    items.push_back(2);   // no item: the question mark
    std::set<std::string> pictures;
    for (u16 item : items)
    {
        SCOPED_TRACE(item);
        const u8 id = AddItemIconObject(300, 300, item);
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(gSprites[id].oam.size, 2);   // 32 x 32
        EXPECT_EQ(gSprites[id].oam.shape, 0);
        const u8 *tiles = SPRITE_TILES + GetSpriteTileStartByTag(300) * 32;
        const std::string picture(reinterpret_cast<const char *>(tiles), ITEM_ICON_SHEET_SIZE);
        EXPECT_NE(std::count(picture.begin(), picture.end(), '\0'), (long)picture.size()) << "a blank icon";
        pictures.insert(picture);
        DestroySpriteAndFreeResources(&gSprites[id]);
    }
    // A picture of its own for each, and item 2's question mark.
    EXPECT_EQ(pictures.size(), items.size());
}

}   // namespace
