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
#include "frame_support.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/bag.h"
#include "item/item_menu.h"
#include "item/item_menu_icons.h"
#include "frames_until.h"
#include "lz77_support.h"
#include "system/heap.h"
#include "system/main.h"
#include "critter/move_relearner.h"

namespace item_world {

constexpr u16 kTonic = 13;             // items pocket, described
constexpr u16 kBall = 4;               // balls pocket, its description names no place
constexpr u16 kTm01 = ITEM_TM01;       // machine pocket
constexpr u16 kTm05 = ITEM_TM01 + 4;   // machine pocket
constexpr u16 kHiddenMachine2 = ITEM_HM01 + 1;   // the second hidden machine: ordered first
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
    SetItem(kHiddenMachine2, POCKET_TM_CASE, "HIDDEN 2");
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

// --- The bag screen ---

constexpr u32 kIconSlot = 0x180;   // one compressed picture and palette
constexpr u32 kIconStorage = 24 * kIconSlot;

// Icon pictures are filled with colour 1 (the question mark with colour 2);
// colour i of item n's icon palette is 0x0400 + n, so the palette tells
// the item shown.
inline u16 IconColour(u16 item)
{
    return (u16)(0x0400 + item);
}

}   // namespace item_world

PC_ASSET_EXTERN(u8, gItemWorldIconData, item_world::kIconStorage);

namespace item_world {

inline void InstallIcons(const std::vector<u16> &items)
{
    memset(sItemIconTable, 0, sizeof(sItemIconTable));
    memset(gItemWorldIconData, 0, sizeof(gItemWorldIconData));
    u32 slot = 0;
    for (u16 item : items)
    {
        u8 *out = gItemWorldIconData + slot++ * kIconSlot;
        u8 tiles[ITEM_ICON_TILES_SIZE];
        memset(tiles, 0x11, sizeof(tiles));
        u16 pal[16];
        for (int i = 0; i < 16; i++)
            pal[i] = IconColour(item);
        u32 n = orvane_test::WriteLz77Literals(tiles, sizeof(tiles), out, kIconSlot - 0x40);
        n = (n + 3) & ~3u;
        orvane_test::WriteLz77Literals(pal, sizeof(pal), out + n, kIconSlot - n);
        sItemIconTable[item] = {PcAddrOf(out), PcAddrOf(out + n)};
    }
    u8 mark[ITEM_ICON_TILES_SIZE];
    memset(mark, 0x22, sizeof(mark));
    memset(gItemIcon_QuestionMark, 0, sizeof(gItemIcon_QuestionMark));
    orvane_test::WriteLz77Literals(mark, sizeof(mark), gItemIcon_QuestionMark, sizeof(gItemIcon_QuestionMark));
}

// The bag's windows: the list, description and pocket name, and fourteen
// small slot windows in two rows below them, template t with base block
// 700 + 20 t, so a window's template shows in its base block.
inline void InstallBagWindows()
{
    const WindowTemplate fixed[4] = {
        {0, 11, 1, 18, 12, 15, 256}, {0, 5, 14, 25, 6, 15, 472}, {0, 1, 1, 9, 2, 15, 622}, DUMMY_WIN_TEMPLATE};
    memcpy(sDefaultBagWindowsStd, fixed, sizeof(fixed));
    memcpy(sDefaultBagWindowsDeposit, fixed, sizeof(fixed));
    sDefaultBagWindowsDeposit[2].width = 8;
    for (u8 t = 0; t < BAG_WINDOW_TEMPLATES; t++)
        sWindowTemplates[t] = {0, (u8)(1 + 4 * (t % 7)), (u8)(20 + 5 * (t / 7)), 2, 2, 15, (u16)(700 + 20 * t)};
    const u8 colours[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
    memcpy(sBagTextColors, colours, sizeof(colours));
    for (int i = 0; i < 16; i++)
        sBagWindowPalF[i] = (u16)(0x3000 + i);
}

// Texts of the bag: pocket names, the closing row and its description, the
// quantity, the move prompt and the closing row's label.
inline void InstallBagTexts()
{
    using orvane_test::Text;
    SetAssetText(gText_Items2, Text("ITEMS"));
    SetAssetText(gText_KeyItems2, Text("KEYS"));
    SetAssetText(gText_CritterBalls2, Text("BALLS"));
    SetAssetText(gText_CloseBag, Text("CLOSE"));
    SetAssetText(gText_DepositItem, Text("DEPOSIT"));
    SetAssetText(gText_TimesStrVar1, Text({"X", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    SetAssetText(gOtherText_WhereShouldTheStrVar1BePlaced,
                 Text({"MOVE ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    SetAssetText(gZovuVuzevizText_Cancel, Text("CANCEL"));
}

// The bag's world: the inventory, windows, frames, fonts, texts, icons of
// the given items, of item 0 and of the closing row, and a fresh heap, task
// list, sprite system and palette fade.
inline void InstallBag(std::initializer_list<u16> icons = {})
{
    Install();
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    orvane_test::InstallFrameAndMenuData();
    SetDefaultFontsPointer();
    InstallBagWindows();
    InstallBagTexts();
    std::vector<u16> all(icons);
    all.push_back(0);
    all.push_back(ITEM_ICON_RETURN);
    InstallIcons(all);
    gMain = {};
    ResetBagCursorPositions();
    gBagMenuState.bagCallback = nullptr;
    gBagMenuState.location = 0;
}

}   // namespace item_world

namespace item_world {

// One frame of the bag: keys newly pressed, the main callback, the
// vertical-blank callback and the register flush.
inline void BagFrame(u16 keys = 0)
{
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = keys;
    if (gMain.callback2 != nullptr)
        gMain.callback2();
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
    CopyBufferedValuesToGpuRegs();
    ProcessDma3Requests();
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = 0;
}

// The bag is shown and takes input: set up, faded in, curtain open.
inline bool BagTakesInput()
{
    return gMain.callback2 == CB2_BagMenuRun && !gPaletteFade.active && GetGpuReg(REG_OFFSET_WIN0V) == 0 &&
           sBagMenuDisplay != nullptr;
}


// Frames until pred holds (at most limit): the number run, -1 when never.
template <typename Pred>
inline int BagFramesUntil(Pred pred, int limit = 200)
{
    return orvane_test::RunFramesUntil(pred, [] { BagFrame(); }, limit);
}

// Opens the bag and runs it until it takes input; FALSE when it never does.
inline bool OpenBag(u8 location, u8 pocket, MainCallback back)
{
    GoToBagMenu(location, pocket, back);
    return BagFramesUntil(BagTakesInput) >= 0;
}

// Puts the items into their pockets (one each unless given).
inline void Stock(std::initializer_list<u16> items, u16 quantity = 1)
{
    for (u16 item : items)
        AddBagItem(item, quantity);
}

}   // namespace item_world
