// Test content of the mystery gift screen and its views: four layers and the
// screen's windows, text colours, eight flat-colour designs for each view
// (design d paints its palette's colour 1 with kDesignColor(d); designs 3-5
// of the card reuse design 2's tiles and map), the stamp shadow, and a
// saved card or news with its script, as the save code keeps them.
#pragma once
#include <cstring>
#include <vector>

#include "frame_support.h"
#include "frontend_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "lz77_support.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/mystery_gift_menu.h"
#include "multiplayer/mystery_gift_view.h"
#include "party_support.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "system/crc.h"
#include "gfx/string_util.h"

namespace orvane_test {

// Installs graphics, windows and text colours for the mystery gift screen, and builds cards and
// news to show on it. Colours carry their origin: a base value for card, news or stamp shadow plus
// the design number, so a pixel's colour tells which design was drawn.
// InstallMysteryGiftScreenData fills the global tables, calling WriteDesign for each design's
// compressed tiles, map and palette. GiftCard and GiftNews only return records; SaveCardWithScript
// stores a card along with its script.
inline u16 kCardDesignColor(u32 design)
{
    return (u16)(0x0100 + design);
}
// Kept apart from the card range: design 3 is 0x0203 here and 0x0103 on a card.
inline u16 kNewsDesignColor(u32 design)
{
    return (u16)(0x0200 + design);
}
constexpr u16 kStampShadowColor = 0x0300;

inline BgTemplate MgLayer(u8 bg, u8 charBase, u8 mapBase, u8 priority)
{
    BgTemplate t{};
    t.bg = bg;
    t.charBaseIndex = charBase;
    t.mapBaseIndex = mapBase;
    t.priority = priority;
    return t;
}

inline WindowTemplate MgWindow(u8 bg, u8 left, u8 top, u8 width, u8 height, u8 palette, u16 baseBlock)
{
    return WindowTemplate{bg, left, top, width, height, palette, baseBlock};
}

// One design's graphics into slot d of the objects: a tile of colour 1, a
// 30 by 20 map of that tile, and a palette whose colour 1 is `color`.
inline void WriteDesign(u8 *gfx, u8 *maps, u16 *pals, u32 d, u16 color, WonderGraphics *record)
{
    // At four bits a pixel, 0x11 is two pixels of colour 1 and 32 bytes make one 8 by 8 tile.
    u8 tile[32];
    memset(tile, 0x11, sizeof(tile));
    // As literals the tile takes 4 header bytes, 4 flag bytes and 32 data bytes, 40 in all, which
    // must fit the slot.
    WriteLz77Literals(tile, sizeof(tile), sizeof(tile), gfx + d * WONDER_GFX_TILES_CAPACITY,
                      WONDER_GFX_TILES_CAPACITY);
    // A zero map entry means tile 0, palette 0, no flips, so the whole map repeats the single
    // tile.
    std::vector<u16> map(30 * 20, 0);
    WriteLz77Literals(map.data(), (u32)(map.size() * 2), (u32)(map.size() * 2), maps + d * WONDER_GFX_MAP_CAPACITY,
                      WONDER_GFX_MAP_CAPACITY);
    // The other fifteen colours are offset by 0x1000, so a wrong colour index shows up: card
    // design 2 has 0x0102 at index 1 and 0x1102 elsewhere.
    for (int i = 0; i < 16; i++)
        pals[d * 16 + i] = (u16)(color + 0x1000 * (i != 1));
    // The record holds addresses into the slots, so these arrays must outlive its use.
    record->tiles = PcAddrOf(gfx + d * WONDER_GFX_TILES_CAPACITY);
    record->map = PcAddrOf(maps + d * WONDER_GFX_MAP_CAPACITY);
    record->pal = PcAddrOf(&pals[d * 16]);
}

inline void InstallMysteryGiftScreenData()
{
    InstallFrameAndMenuData();
    party_world::InstallIcons();
    // Each entry is its index after eight steps of the reflected CRC-16 with polynomial 0x8408.
    // Index 0x80 shifts down to 1 in seven steps, and the eighth makes it 0x8408.
    for (u32 n = 0; n < 256; n++)
    {
        u16 crc = (u16)n;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ 0x8408) : (u16)(crc >> 1);
        gCrc16Table[n] = crc;
    }
    for (int d = 0; d < 10; d++)
        sDigits[d] = (u8)(CHAR_0 + d);
    // The loop multiplies once more after storing 10^9, and 10^10 would overflow 32 bits.
    s64 power = 1;
    for (int i = 0; i < 10; i++, power *= 10)
        sPowersOfTen[i] = (s32)power;
    sBGTemplates[0] = MgLayer(0, 0, 28, 0);
    // Layers 1 and 2 share character base 2, so their windows and graphics draw on the same tile
    // memory.
    sBGTemplates[1] = MgLayer(1, 2, 29, 1);
    sBGTemplates[2] = MgLayer(2, 2, 30, 2);
    sBGTemplates[3] = MgLayer(3, 1, 31, 3);
    // Base blocks follow from window sizes: 30 x 2 = 0x3C tiles from 0x14 end where the next
    // window starts, at 0x50, and its 28 x 4 = 0x70 tiles end at 0xC0. Enlarging a window means
    // moving the ones behind it.
    sMainWindows[0] = MgWindow(0, 0, 0, 30, 2, 15, 0x14);
    sMainWindows[1] = MgWindow(0, 1, 15, 28, 4, 15, 0x50);
    sMainWindows[2] = MgWindow(0, 8, 6, 14, 6, 14, 0x155);
    sMainWindows[3] = MgWindow(0xFF, 0, 0, 0, 0, 0, 0);
    // The three message windows start at the same tile, 0xC0, so drawing one overwrites the pixels
    // of another. The option windows share 0x155 in the same way.
    sWindowTemplate_YesNoMsg_Wide[0] = MgWindow(0, 1, 15, 20, 4, 15, 0xC0);
    sWindowTemplate_YesNoMsg[0] = MgWindow(0, 1, 9, 20, 4, 15, 0xC0);
    sWindowTemplate_GiftSelect[0] = MgWindow(0, 1, 15, 20, 4, 15, 0xC0);
    sWindowTemplate_ThreeOptions[0] = MgWindow(0, 22, 9, 7, 8, 14, 0x155);
    sWindowTemplate_TwoOptions[0] = MgWindow(0, 22, 11, 7, 6, 14, 0x155);
    sWindowTemplate_OneOption[0] = MgWindow(0, 22, 13, 7, 4, 14, 0x155);
    u8 tiles[4 * 32];
    for (int t = 0; t < 4; t++)
        memset(tiles + 32 * t, 0x11 * t, 32);
    WriteLz77Literals(tiles, sizeof(tiles), sizeof(tiles), sTextboxBorder_Gfx, sizeof(sTextboxBorder_Gfx));
    for (int i = 0; i < 16; i++)
        sTextboxBorder_Pal[i] = (u16)(0x0010 + i);
    const u8 top[3] = {0, 2, 3}, message[3] = {1, 2, 3};
    memcpy(sTextColors_TopMenu, top, 3);
    memcpy(sMG_MessageTextColors, message, 3);

    // These three are packed without gaps: 0x100 + 0x70 = 0x170, and 0x170 + 28 x 8 = 0x250.
    sCardWindowTemplates[0] = MgWindow(1, 1, 1, 28, 4, 0, 0x100);
    sCardWindowTemplates[1] = MgWindow(1, 1, 6, 28, 8, 0, 0x170);
    sCardWindowTemplates[2] = MgWindow(1, 1, 14, 28, 5, 0, 0x250);
    sNewsWindowTemplates[0] = MgWindow(0, 1, 0, 28, 3, 0, 0xC0);
    // At 21 rows from row 3 this window is taller than the 20-row screen, so its end is seen only
    // by scrolling.
    sNewsWindowTemplates[1] = MgWindow(2, 1, 3, 28, 21, 0, 0x10);
    for (int c = 0; c < WONDER_TEXT_COLORS; c++)
    {
        // The middle value alone varies, from 2 upward, which tells the table's entries apart.
        const u8 triple[3] = {0, (u8)(2 + c), 3};
        memcpy(&sCardTextColorTable[c * 3], triple, 3);
        memcpy(&sNewsTextColorTable[c * 3], triple, 3);
    }
    const u8 footer[CARD_TYPES] = {2, 2, 2, 2};
    memcpy(sCardFooterTextOffsets, footer, sizeof(footer));
    memset(sStampShadow_Gfx, 0x11, sizeof(sStampShadow_Gfx));
    // i / 16 is the palette number, so a palette's sixteen colours are equal; design 5 uses
    // palette 5 and its shadow is 0x0305.
    for (int i = 0; i < WONDER_DESIGNS * 16; i++)
        sStampShadowPals[i] = (u16)(kStampShadowColor + i / 16);

    memset(sCardGraphics, 0, sizeof(sCardGraphics));
    memset(sNewsGraphics, 0, sizeof(sNewsGraphics));
    for (u32 d = 0; d < WONDER_DESIGNS; d++)
    {
        WriteDesign(gWonderCardBgGfx, gWonderCardBgMaps, gWonderCardBgPals, d, kCardDesignColor(d), &sCardGraphics[d]);
        WriteDesign(gWonderNewsBgGfx, gWonderNewsBgMaps, gWonderNewsBgPals, d, kNewsDesignColor(d), &sNewsGraphics[d]);
        sCardGraphics[d].titleTextPal = 1;
        sCardGraphics[d].stampShadowPal = d;
        sNewsGraphics[d].titleTextPal = 1;
    }
    // Runs after the loop because it copies the addresses written for design 2. Palettes stay
    // separate, so design 4 still paints 0x0104.
    for (u32 d = 3; d <= 5; d++)
    {
        sCardGraphics[d].tiles = sCardGraphics[2].tiles;
        sCardGraphics[d].map = sCardGraphics[2].map;
    }
}

// --- Saved gifts ---

inline WonderCard GiftCard(u8 type, u8 sendType, u8 bgType = 0)
{
    WonderCard card = {};
    card.flagId = CARD_FLAG_ID_FIRST;
    card.type = type;
    card.sendType = sendType;
    card.bgType = bgType;
    card.maxStamps = type == CARD_TYPE_STAMP ? 3 : 0;
    std::vector<u8> title = Text("CARD");
    // Filling with EOS first ends the title right after the copied text, whatever its length.
    memset(card.titleText, EOS, sizeof(card.titleText));
    memcpy(card.titleText, title.data(), title.size());
    return card;
}

inline WonderNews GiftNews(u16 id, u8 sendType, int filledLines = 10)
{
    WonderNews news = {};
    news.id = id;
    news.sendType = sendType;
    memset(news.titleText, EOS, sizeof(news.titleText));
    memset(news.bodyText, EOS, sizeof(news.bodyText));
    for (int i = 0; i < filledLines && i < WONDER_NEWS_BODY_LINES; i++)
        news.bodyText[i][0] = GameChar('A');
    return news;
}

// Saves the card with the map-independent script that makes it valid.
inline void SaveCardWithScript(const WonderCard &card)
{
    SaveWonderCard(&card);
    // A lone end command is a complete script that does nothing when run.
    static const u8 kScript[] = {SCR_OP_end};
    InitRamScript_NoObjectEvent(kScript, sizeof(kScript));
}

}   // namespace orvane_test
