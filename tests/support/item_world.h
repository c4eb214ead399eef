// A small inventory world: authored item records with their descriptions in
// the description object, 43 berry records (the 43rd a valid built-in record
// berry) with description lines, the currency and berry texts, a save with a
// key, and small-font glyphs whose widths tell the characters apart, each
// inked only in its last column.
#pragma once
#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "constants/flags.h"
#include "font_support.h"
#include "frontend/trainer_card.h"
#include "game_text.h"
#include "gfx/font.h"
#include "gfx/string_util.h"
#include "item/berry.h"
#include "item/berry_powder.h"
#include "item/coins.h"
#include "item/item.h"
#include "item/money.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

namespace item_world {

constexpr u16 kTonic = 13;             // items pocket, described
constexpr u16 kBall = 4;               // balls pocket, its description names no place
constexpr u16 kTm01 = ITEM_TM01;       // machine pocket
constexpr u16 kTm05 = ITEM_TM01 + 4;   // machine pocket
constexpr u16 kHm02 = ITEM_HM01 + 1;   // machine pocket, ordered first
constexpr u16 kBerry = 140;            // berry pocket
constexpr u16 kStoryItem = ITEM_FIRST_STORY_ITEM;
constexpr u16 kPlainKeyItem = 363;   // a key item that records no event
constexpr u16 kNoPocket = 51;        // pocket 0
constexpr u16 kPastTable = 400;      // reads as item 0
constexpr u32 kKey = 0x1234ABCD;

constexpr u8 kRecordStage = 3;
constexpr u8 kRecordYield = 5;

// Small-font advance of character c: 2 to 7 pixels, so that a wrong or a
// missing character moves the text's end.
inline u8 GlyphWidth(u8 c)
{
    return (u8)(2 + c % 6);
}

inline void SetName(u16 item, const char *name)
{
    std::vector<u8> text = orvane_test::Text(name);
    memset(gItems[item].name, EOS, ITEM_NAME_LENGTH);
    memcpy(gItems[item].name, text.data(), text.size() < ITEM_NAME_LENGTH ? text.size() : ITEM_NAME_LENGTH);
}

inline void SetItem(u16 item, u8 pocket, const char *name)
{
    gItems[item].itemId = item;
    gItems[item].pocket = pocket;
    SetName(item, name);
}

template <size_t N>
void SetAssetText(u8 (&object)[N], std::vector<u8> text)
{
    memset(object, EOS, N);
    memcpy(object, text.data(), text.size() < N ? text.size() : N);
}

// Berry type t's name: "B" and two digits; type 43 "RECORD".
inline void InstallBerries()
{
    memset(gBerries, 0, sizeof(gBerries));
    memset(gBerryDescriptions, EOS, sizeof(gBerryDescriptions));
    const std::vector<u8> first = orvane_test::Text("SWEET");
    const std::vector<u8> second = orvane_test::Text("ROUND");
    memcpy(gBerryDescriptions, first.data(), first.size());
    memcpy(gBerryDescriptions + 16, second.data(), second.size());
    for (int i = 0; i < BERRY_COUNT; i++)
    {
        Berry &berry = gBerries[i];
        char name[7] = {'B', (char)('0' + (i + 1) / 10), (char)('0' + (i + 1) % 10), 0};
        std::vector<u8> text = orvane_test::Text(i == RECORD_BERRY_TYPE - 1 ? "RECORD" : name);
        memset(berry.name, EOS, sizeof(berry.name));
        memcpy(berry.name, text.data(), text.size() < sizeof(berry.name) ? text.size() : sizeof(berry.name));
        berry.firmness = (u8)i;
        berry.size = (u16)(100 + i);
        berry.maxYield = kRecordYield;
        berry.minYield = 2;
        berry.description1 = PcAddrOf(gBerryDescriptions);
        berry.description2 = PcAddrOf(gBerryDescriptions + 16);
        berry.stageDuration = kRecordStage;
        berry.spicy = (u8)(i + 1);
        berry.smoothness = 20;
    }
}

inline void InstallItems()
{
    memset(gItems, 0, sizeof(gItems));
    memset(gItemDescriptions, EOS, sizeof(gItemDescriptions));
    gItems[0].pocket = POCKET_ITEMS;
    gItems[0].type = ITEM_TYPE_BAG_MENU;
    SetName(0, "NOTHING");
    SetItem(kTonic, POCKET_ITEMS, "TONIC");
    SetItem(kBall, POCKET_CRITTER_BALLS, "BALL");
    SetItem(kTm01, POCKET_TM_CASE, "TM01");
    SetItem(kTm05, POCKET_TM_CASE, "TM05");
    SetItem(kHm02, POCKET_TM_CASE, "HM02");
    SetItem(kBerry, POCKET_BERRY_POUCH, "B08");
    SetItem(ITEM_RECORD_BERRY, POCKET_BERRY_POUCH, "UNUSED");
    SetItem(ITEM_TM_CASE, POCKET_KEY_ITEMS, "CASE");
    SetItem(ITEM_BERRY_POUCH, POCKET_KEY_ITEMS, "POUCH");
    SetItem(ITEM_TOWN_MAP, POCKET_KEY_ITEMS, "MAP");
    SetItem(kStoryItem, POCKET_KEY_ITEMS, "LETTER");
    SetItem(kPlainKeyItem, POCKET_KEY_ITEMS, "CHARM");
    SetItem(kNoPocket, POCKET_NONE, "LOST");
    gItems[kTonic].price = 300;
    gItems[kTonic].holdEffect = 7;
    gItems[kTonic].holdEffectParam = 20;
    gItems[kTonic].importance = 0;
    gItems[kTonic].type = ITEM_TYPE_PARTY_MENU;
    gItems[kTonic].battleUsage = 2;
    gItems[kTonic].secondaryId = 9;
    gItems[ITEM_TM_CASE].importance = 1;
    gItems[ITEM_TM_CASE].registrability = 1;
    const std::vector<u8> tonic = orvane_test::Text("HEALS");
    const std::vector<u8> none = orvane_test::Text("NONE");
    memcpy(gItemDescriptions, none.data(), none.size());
    memcpy(gItemDescriptions + 32, tonic.data(), tonic.size());
    gItems[0].description = PcAddrOf(gItemDescriptions);
    gItems[kTonic].description = PcAddrOf(gItemDescriptions + 32);
    gItems[kBall].description = 0x7FFFFFF0;   // names no place
}

inline void InstallTexts()
{
    using orvane_test::Text;
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    SetAssetText(gText_TrainerCardMoney, Text("MONEY"));
    SetAssetText(gText_CritterdollarVar1, Text({"C", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    SetAssetText(gText_Coins, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}, "K"}));
    SetAssetText(gText_Coins_2, Text("COINS"));
    SetAssetText(gOtherText_Powder, Text("POWDER"));
    SetAssetText(gText_Berry, Text(" BERRY OF OLD"));
}

// Small-font glyph c: GlyphWidth(c) wide, one pixel in its last column (none
// for the blank).
inline void InstallGlyphs()
{
    orvane_test::FillHalfRowOffsets();
    memset(sFontSmallLatinGlyphs, 0, sizeof(sFontSmallLatinGlyphs));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        sFontSmallLatinGlyphWidths[g] = GlyphWidth((u8)g);
        if (g != CHAR_SPACE)
            orvane_test::SetTilePixel(sFontSmallLatinGlyphs + g * 2 * GLYPH_TILE_WORDS, GlyphWidth((u8)g) - 1, 1, 1);
    }
}

// The save blocks cleared with the key set, the pockets pointed and emptied,
// and the item records, berries and texts installed.
inline void Install()
{
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    gCritterStoragePtr = &gCritterStorage;
    memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
    memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
    gSaveBlock2Ptr->encryptionKey = kKey;
    InstallItems();
    InstallBerries();
    InstallTexts();
    SetBagPocketsPointers();
    ClearBag();
    ClearPCItemSlots();
    SetMoney(&gSaveBlock1Ptr->money, 0);
    SetCoins(0);
    SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 0);
}

}   // namespace item_world
