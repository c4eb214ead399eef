// Fixture of the party menu's box, sprite and input tests: the party world
// of party_support.h plus slot windows of its own (window s on layer 0 in
// palette 3 + s), box rectangles at fixed places, slot tilemaps of one tile
// each, a palBuffer whose entry i reads 0x7000 + i, sprite data for the
// markers, balls and status icons, and a party with an egg, a fainted, a
// poisoned and a mail-holding creature.
#pragma once
#include <cstring>

#include "battle/battle_main.h"
#include "critter/daycare.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "font_support.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "party/party_menu.h"
#include "battle_entry_support.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_sprites.h"
#include "party_support.h"
#include "system/heap.h"

namespace party_boxes {

// Rectangles of both columns (x, y, width, height; the bar x, y, width).
constexpr u8 kNickX = 8, kNickY = 0;
constexpr u8 kLevelX = 48, kLevelY = 0;
constexpr u8 kGenderX = 72, kGenderY = 0;
constexpr u8 kHpX = 80, kHpY = 8;
constexpr u8 kMaxHpX = 104, kMaxHpY = 8;
constexpr u8 kBarX = 88, kBarY = 16, kBarWidth = 48;
constexpr u8 kDescX = 8, kDescY = 8;

// Tiles of the slot tilemaps (tile n is colour n & 15 in party_support).
constexpr u8 kTileWide = 4, kTileWideNoHP = 5, kTileEmpty = 6, kTileMain = 7, kTileMainNoHP = 8;

constexpr u16 PalBuffer(int i)
{
    return (u16)(0x7000 + i);
}

// Party slots of the fixture.
constexpr u8 kSlotPlain = 0;
constexpr u8 kSlotEgg = 1;
constexpr u8 kSlotFainted = 2;
constexpr u8 kSlotPoisoned = 3;
constexpr u8 kSlotMail = 4;
constexpr u16 kMail = 121;
constexpr u16 kHeldItem = 20;

inline WindowTemplate sSlotWindows[PARTY_SIZE + 1];
inline PartyMenuInternal sInternal;   // static: the menu keeps pointers into it
inline PartyMenuBox sBoxes[PARTY_SIZE];

inline void SetHp(u8 slot, u16 hp, u16 maxHp)
{
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MAX_HP, &maxHp);
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HP, &hp);
}

inline void SetU32(u8 slot, s32 field, u32 value)
{
    SetCritterData(&gPlayerParty[slot], field, &value);
}

inline void SetU16(u8 slot, s32 field, u16 value)
{
    SetCritterData(&gPlayerParty[slot], field, &value);
}

inline void SetNickname(u8 slot, const char *ascii)
{
    u8 name[CRITTER_NAME_LENGTH + 1];
    party_world::SetText(name, ascii);
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_NICKNAME, name);
}

inline void MakeParty(u8 count)
{
    ZeroPlayerPartyCritters();
    for (u8 i = 0; i < count; i++)
    {
        CreateCritter(&gPlayerParty[i], critter_world::kPlain, 10, 0, TRUE, 0x100u + i, OT_ID_PLAYER_ID, 0);
        SetHp(i, 200, 200);
        SetNickname(i, "AB");   // short: the items after it stay clear
    }
    CalculatePlayerPartyCount();
}

// The box world: call after party_world::Install. The screen's working
// records point at the fixture's; the decompressed tiles are made from the
// party world's graphics.
inline void Install()
{
    InitHeap(gHeap, HEAP_SIZE);
    SetDefaultFontsPointer();
    // The small font's glyphs here are wider than the tiles its decoder
    // writes, so the rest of the glyph cell shows: clear what earlier prints
    // left in it.
    memset(&gGlyphInfo, 0, sizeof(gGlyphInfo));
    WindowTemplate none = DUMMY_WIN_TEMPLATE;
    for (u8 s = 0; s < PARTY_SIZE; s++)
        sSlotWindows[s] = {0, 0, 0, 18, 7, (u8)(3 + s), (u16)(1 + 126 * s)};
    sSlotWindows[PARTY_SIZE] = none;
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sPartyMenuBgTemplates, 3);
    InitWindows(sSlotWindows);
    for (u8 s = 0; s < PARTY_SIZE; s++)
        FillWindowPixelBuffer(s, PIXEL_FILL(15));

    const u8 rects[PARTY_BOX_RECT_BYTES] = {
        kNickX, kNickY, 32, 8, kLevelX, kLevelY, 16, 8, kGenderX, kGenderY, 8, 8, kHpX, kHpY, 24, 8,
        kMaxHpX, kMaxHpY, 24, 8, kBarX, kBarY, kBarWidth, 0, kDescX, kDescY, 48, 8};
    memcpy(sPartyBoxInfoRectsData, rects, sizeof(rects));
    memcpy(sPartyBoxInfoRectsData + PARTY_BOX_RECT_BYTES, rects, sizeof(rects));
    sPartyBoxInfoRects[0] = {BlitBitmapToPartyWindow_LeftColumn, sPartyBoxInfoRectsData, kDescX, kDescY, 48, 8};
    sPartyBoxInfoRects[1] = {BlitBitmapToPartyWindow_RightColumn, sPartyBoxInfoRectsData + PARTY_BOX_RECT_BYTES,
                             kDescX, kDescY, 48, 8};
    memset(sSlotTilemap_Wide, kTileWide, sizeof(sSlotTilemap_Wide));
    memset(sSlotTilemap_WideNoHP, kTileWideNoHP, sizeof(sSlotTilemap_WideNoHP));
    memset(sSlotTilemap_WideEmpty, kTileEmpty, sizeof(sSlotTilemap_WideEmpty));
    memset(sSlotTilemap_Main, kTileMain, sizeof(sSlotTilemap_Main));
    memset(sSlotTilemap_MainNoHP, kTileMainNoHP, sizeof(sSlotTilemap_MainNoHP));

    memset(&sInternal, 0, sizeof(sInternal));
    for (int i = 0; i < 256; i++)
        sInternal.palBuffer[i] = PalBuffer(i);
    sInternal.spriteIdConfirmCritterBall = SPRITE_NONE;
    sInternal.spriteIdCancelCritterBall = SPRITE_NONE;
    sPartyMenuInternal = &sInternal;
    for (u8 s = 0; s < PARTY_SIZE; s++)
    {
        sBoxes[s].infoRects = &sPartyBoxInfoRects[s == 0 ? 0 : 1];
        sBoxes[s].spriteCoords = &sPartyMenuSpriteCoords[s * PARTY_SPRITE_COORDS_PER_SLOT];
        sBoxes[s].windowId = s;
        sBoxes[s].critterSpriteId = SPRITE_NONE;
        sBoxes[s].itemSpriteId = SPRITE_NONE;
        sBoxes[s].critterballSpriteId = SPRITE_NONE;
        sBoxes[s].statusSpriteId = SPRITE_NONE;
    }
    sPartyMenuBoxes = sBoxes;
    sPartyBgGfxTilemap = (u8 *)Alloc(party_world::kGfxBytes);
    for (u32 i = 0; i < party_world::kGfxBytes; i++)
        sPartyBgGfxTilemap[i] = (u8)(((i / 32) & 15) * 0x11);

    // Description glyphs (font 1) as the small ones: one foreground pixel.
    memset(sFontNormalCopy1LatinGlyphs, 0, sizeof(sFontNormalCopy1LatinGlyphs));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        orvane_test::SetTilePixel(sFontNormalCopy1LatinGlyphs + g * 4 * GLYPH_TILE_WORDS, 0, 0, 1);
        sFontNormalCopy1LatinGlyphWidths[g] = 6;
    }
    party_world::SetText(gText_EggNickname, "EG");
    party_world::SetText(gText_Lv, "L");
    party_world::SetText(gText_Slash, "/");
    party_world::SetText(gText_MaleSymbol, "M");
    party_world::SetText(gText_FemaleSymbol, "F");
    const char *descriptions[PARTYBOX_DESC_COUNT] = {"NO USE", "ABLE", "FIRST", "SECOND", "THIRD",
                                                     "ABLE", "NOT", "ABLE", "NOT", "LEARNED"};
    u8(*texts[PARTYBOX_DESC_COUNT])[PARTY_TEXT_CAPACITY] = {
        &gText_NoUse, &gText_Able, &gText_First_PM, &gText_Second_PM, &gText_Third_PM,
        &gText_Able2, &gText_NotAble, &gText_Able3, &gText_NotAble2, &gText_Learned};
    for (int i = 0; i < PARTYBOX_DESC_COUNT; i++)
        party_world::SetText(*texts[i], descriptions[i]);

    // Sprites: each sequence shows one frame and ends; sheets of zero tiles.
    memset(sPartyMenuSpriteAnimCmds, 0, sizeof(sPartyMenuSpriteAnimCmds));
    for (int a = 0; a < PARTY_SPRITE_ANIM_COUNT; a++)
    {
        sPartyMenuSpriteAnimCmds[a * PARTY_SPRITE_ANIM_CMD_CAPACITY].word = AnimCmdFrameWord(0, 1);
        sPartyMenuSpriteAnimCmds[a * PARTY_SPRITE_ANIM_CMD_CAPACITY + 1].word = (u16)ANIM_CMD_END;
    }
    for (OamData &oam : sPartyMenuSpriteOamData)
        oam = {};
    memset(sMultiBattlePartnersPartyMask, 0, sizeof(sMultiBattlePartnersPartyMask));
    memset(gMultiPartnerParty, 0, sizeof(gMultiPartnerParty));
    ResetSpriteData();

    memset(&gPartyMenu, 0, sizeof(gPartyMenu));
    gPartyMenu.slotId2 = -1;
    battle_entry::AllowAllLearning();
    memset(gSelectedOrderFromParty, 0, sizeof(gSelectedOrderFromParty));

    // The party: plain, egg, fainted, poisoned, mail holder.
    MakeParty(5);
    SetU16(kSlotEgg, CRITTER_FIELD_IS_EGG, TRUE);
    SetHp(kSlotFainted, 0, 200);
    SetU32(kSlotPoisoned, CRITTER_FIELD_STATUS, 0x08);
    SetU16(kSlotMail, CRITTER_FIELD_HELD_ITEM, kMail);
}

inline void Uninstall()
{
    if (sPartyBgGfxTilemap != nullptr)
        Free(sPartyBgGfxTilemap);
    ResetPartyMenu();
    FreeAllWindowBuffers();
}

inline u8 Pixel(u8 window, int x, int y)
{
    return orvane_test::WindowPixel(window, x, y);
}

// Colour c of the window's palette (palette 3 + window).
inline u16 WindowColour(u8 window, int c)
{
    return gPlttBufferUnfaded[(3 + window) * 16 + c];
}

}   // namespace party_boxes
