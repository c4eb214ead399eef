// Storage screen graphics: the box scroll through the main task (layer,
// icons exchanged column by column, title and arrows), the icon tile pool,
// the move, shift, release and compaction animations, wallpapers in the
// 64-column map with their bounds, the wallpaper change, the item-moving
// look and the zero-filled pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/font.h"
#include "gfx/sprite.h"
#include "party/storage_graphics.h"
#include "storage_graphics_support.h"

namespace {

using namespace storage_world;
using namespace storage_graphics_world;

class StorageGraphicsTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        party_world::InstallIcons();
        storage_graphics_world::Install();
    }

    static void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            Frame();
    }

    // The key on the box title that scrolls the way of the input.
    static void PressScroll(u8 input)
    {
        sCursorArea = CURSOR_AREA_BOX_TITLE;
        sCursorPosition = 0;
        gKeys.push_back(input == INPUT_SCROLL_RIGHT ? DPAD_RIGHT : DPAD_LEFT);
    }

    // Frames from the scroll key until the main task waits again.
    static int Scroll(u8 input)
    {
        PressScroll(input);
        Frame();
        EXPECT_TRUE(gStorage->state == 2 || gStorage->state == 10);   // 10: the item icon first
        int frames = FramesUntil([] { return gStorage->state == 0; }, 200);
        EXPECT_GE(frames, 0);
        return frames + 1;
    }
};

// --- Scrolling ---

TEST_F(StorageGraphicsTest, TheScrollTakesTheShorterWayRound)
{
    struct Case
    {
        u8 from, to;
        s8 direction;
    } cases[] = {{13, 0, 1}, {0, 7, -1}, {0, 6, 1}, {5, 4, -1}, {3, 2, -1}, {2, 15, 1}};
    for (const Case &c : cases)
    {
        SetCurrentBox(c.from);
        EXPECT_EQ(DetermineBoxScrollDirection(c.to), c.direction) << (int)c.from << " to " << (int)c.to;
    }
}

// Box 0 holds species 10-39, box 1 species 40-69: 60 species, more than the
// pool's 40, scroll in without one missing because a leaving column goes
// before the next one comes.
TEST_F(StorageGraphicsTest, AScrollExchangesIconsColumnByColumnWithinThePool)
{
    PutInParty(0);
    FillBox(0, 10);
    FillBox(1, 40);
    OpenScreen(OPTION_MOVE_CRITTERS);
    ASSERT_EQ(SlotsInUse(), 30);

    PressScroll(INPUT_SCROLL_RIGHT);
    std::vector<u16> xs;
    int maxSlots = 0;
    int arrivalFrame = -1;
    int titleFreedFrame = -1;
    for (int f = 1; f <= 60 && (f == 1 || gStorage->state != 0); f++)
    {
        bool titleLoaded = GetSpriteTileStartByTag(GFXTAG_BOX_TITLE) != SPRITE_TAG_NONE;
        Frame();
        maxSlots = std::max(maxSlots, SlotsInUse());
        if (xs.empty() || xs.back() != gStorage->bg2_X)
            xs.push_back(gStorage->bg2_X);
        bool arrived = true;
        for (u8 p = 0; p < IN_BOX_COUNT; p++)
        {
            Sprite *s = gStorage->boxCrittersSprites[p];
            arrived = arrived && s != nullptr && s->data[0] == 40 + p && s->x == 100 + 24 * (p % 6) &&
                      s->y == 44 + 24 * (p / 6) && s->callback == SpriteCallbackDummy;
        }
        if (arrived && arrivalFrame < 0)
            arrivalFrame = f;
        if (titleLoaded && GetSpriteTileStartByTag(GFXTAG_BOX_TITLE) == SPRITE_TAG_NONE)
            titleFreedFrame = f;
    }
    EXPECT_EQ(gStorage->state, 0);
    EXPECT_EQ(StorageGetCurrentBox(), 1);
    // 6 pixels a frame for 32 frames.
    std::vector<u16> expected = {0};
    for (u16 k = 1; k <= 32; k++)
        expected.push_back((u16)(6 * k));
    EXPECT_EQ(xs, expected);
    EXPECT_LE(maxSlots, MAX_CRITTER_ICONS);
    EXPECT_EQ(SlotsInUse(), 30);
    // Frame 1 takes the input, 2 and 3 load the wallpaper; the layer moves
    // from frame 4, so its 32nd frame is frame 35: the icons arrive then and
    // the old title's tiles go.
    EXPECT_EQ(arrivalFrame, 35);
    EXPECT_EQ(titleFreedFrame, 35);
    EXPECT_NE(GetSpriteTileStartByTag(GFXTAG_BOX_TITLE_ALT), SPRITE_TAG_NONE);
    EXPECT_EQ(gStorage->boxTitleCycleId, 1);
    EXPECT_EQ(gStorage->wallpaperOffset, 1);
    // The arrows are back beside the title.
    ASSERT_NE(gStorage->arrowSprites[1], nullptr);
    EXPECT_EQ(gStorage->arrowSprites[0]->x, 92);
    EXPECT_EQ(gStorage->arrowSprites[1]->x, 228);
    EXPECT_FALSE(gStorage->arrowSprites[0]->invisible);

    // And back: the layer returns to 0 and box 0's icons come in.
    EXPECT_EQ(Scroll(INPUT_SCROLL_LEFT), 36);
    EXPECT_EQ(StorageGetCurrentBox(), 0);
    EXPECT_EQ(gStorage->bg2_X, 0);
    EXPECT_EQ(gStorage->wallpaperOffset, 0);
    for (u8 p = 0; p < IN_BOX_COUNT; p++)
    {
        ASSERT_NE(gStorage->boxCrittersSprites[p], nullptr) << (int)p;
        EXPECT_EQ(gStorage->boxCrittersSprites[p]->data[0], 10 + p);
    }
    EXPECT_EQ(SlotsInUse(), 30);
    EXPECT_NE(GetSpriteTileStartByTag(GFXTAG_BOX_TITLE), SPRITE_TAG_NONE);
    EXPECT_EQ(GetSpriteTileStartByTag(GFXTAG_BOX_TITLE_ALT), SPRITE_TAG_NONE);
}

// An empty box comes in bare, and the scroll ends with the layer's last
// frame rather than one frame later for arrivals.
TEST_F(StorageGraphicsTest, AnEmptyBoxScrollsInBare)
{
    PutInParty(0);
    FillBox(0, 10);
    OpenScreen(OPTION_MOVE_CRITTERS);
    EXPECT_EQ(Scroll(INPUT_SCROLL_RIGHT), 35);
    for (Sprite *s : gStorage->boxCrittersSprites)
        EXPECT_EQ(s, nullptr);
    EXPECT_EQ(SlotsInUse(), 0);
    EXPECT_EQ(gStorage->bg2_X, 192);
}

// --- Wallpapers ---

TEST_F(StorageGraphicsTest, WallpapersGoIntoTheHalfOfTheMapOffScreen)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    // Box 0, wallpaper 0, in slot 0: columns 10-29, rows 2-19, tile + 0 and
    // palette 1 + 3.
    for (u32 y = 0; y < 32; y++)
        for (u32 x = 0; x < 64; x++)
        {
            bool inside = x >= 10 && x < 30 && y >= 2 && y < 20;
            ASSERT_EQ(MapAt(x, y), inside ? 0x4000 : 0) << x << "," << y;
        }
    for (u32 c = 0; c < 32; c++)
        EXPECT_EQ(gPlttBufferUnfaded[64 + c], PaletteColour(0, c));
    EXPECT_EQ(gPcVram[0x8000], 0x11);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2CNT), 0x5B0A);

    // Box 1 (wallpaper 1) comes into slot 1 at column 34, with its gap of 4
    // behind it and the old row 19 trimmed from column 30 on.
    Scroll(INPUT_SCROLL_RIGHT);
    for (u32 y = 2; y < 20; y++)
    {
        for (u32 x = 34; x < 54; x++)
            ASSERT_EQ(MapAt(x, y), 0x6000 | 257) << x << "," << y;
        for (u32 x = 54; x < 58; x++)
            ASSERT_EQ(MapAt(x, y), 0) << x << "," << y;
    }
    for (u32 x : {30u, 33u, 58u, 63u, 0u, 9u})
        EXPECT_EQ(MapAt(x, 19), 0) << x;
    // Both halves of the map reached video memory (map blocks 27 and 28).
    u16 shown;
    memcpy(&shown, &gPcVram[28 * 0x800 + 2 * (2 * 32 + 34 - 32)], sizeof(shown));
    EXPECT_EQ(shown, 0x6000 | 257);
    memcpy(&shown, &gPcVram[27 * 0x800 + 2 * (2 * 32 + 10)], sizeof(shown));
    EXPECT_EQ(shown, 0x4000);
    for (u32 c = 0; c < 32; c++)
    {
        EXPECT_EQ(gPlttBufferUnfaded[96 + c], PaletteColour(1, c));
        EXPECT_EQ(gPlttBufferFaded[96 + c], PaletteColour(1, c));
    }
    EXPECT_EQ(gPcVram[0x8000 + 256 * 32], 0x22);
    // The title now shows wallpaper 1's colours.
    EXPECT_EQ(gPlttBufferUnfaded[gStorage->boxTitlePalOffset], TitleColour(1, 0));
    EXPECT_EQ(gPlttBufferUnfaded[gStorage->boxTitlePalOffset + 1], TitleColour(1, 1));
}

// A stream claiming more than the 20 x 18 map or the slot's 256 tiles stops
// there; an address that is null or names nothing loads nothing.
TEST_F(StorageGraphicsTest, WallpaperLoadsStayInTheirBounds)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    std::vector<u16> map(1024, 0x1003);
    orvane_test::WriteLz77Literals(map.data(), 2048, sLongMap, sizeof(sLongMap));
    std::vector<u8> tiles(300 * 32, 0x77);
    orvane_test::WriteLz77Literals(tiles.data(), (u32)tiles.size(), sLongTiles, sizeof(sLongTiles));
    sWallpapers[0].tileMap = PcAddrOf(sLongMap);
    sWallpapers[0].tiles = PcAddrOf(sLongTiles);
    memset(&gPcVram[0x8000 + 256 * 32], 0x5A, 64);
    gStorage->wallpaperChangeState = 0xA5;   // the field after the tilemap
    LoadWallpaperGfx(0, 0);
    Run(2);
    EXPECT_EQ(gStorage->wallpaperChangeState, 0xA5);
    EXPECT_EQ(MapAt(29, 19), 0x4003);
    EXPECT_EQ(gPcVram[0x8000 + 255 * 32 + 31], 0x77);
    EXPECT_EQ(gPcVram[0x8000 + 256 * 32], 0x5A);

    const PcAddr nowhere = 0xFFFFFF00;   // above every place, whatever the image holds
    struct Case
    {
        const char *name;
        PcAddr tiles, tileMap, palettes;
    } cases[] = {{"null", 0, 0, 0}, {"nowhere", nowhere, nowhere, nowhere}};
    for (const Case &c : cases)
    {
        sWallpapers[0] = {c.tiles, c.tileMap, c.palettes};
        memset(&gPcVram[0x8000], 0x5A, 64);
        std::vector<u16> before(gPlttBufferUnfaded + 64, gPlttBufferUnfaded + 96);
        LoadWallpaperGfx(0, 0);
        Run(2);
        EXPECT_EQ(gPcVram[0x8000], 0x5A) << c.name;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), gPlttBufferUnfaded + 64)) << c.name;
        EXPECT_EQ(MapAt(10, 2), 0x3000) << c.name;   // entry 0 raised into palette 3
    }
}

// The change fades the wallpaper's palettes and the title's to white, loads
// the new one in place and fades back.
TEST_F(StorageGraphicsTest, TheWallpaperChangeFadesThroughWhite)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    u8 titleSlot = IndexOfSpritePaletteTag(PALTAG_BOX_TITLE);
    ASSERT_LT(titleSlot, 16);
    EXPECT_EQ(gStorage->wallpaperPalBits, 0x3F0u | 0x10000u << titleSlot);
    EXPECT_EQ(gStorage->boxTitlePalOffset, 256 + 16 * titleSlot + 14);

    SetWallpaperForCurrentBox(5);
    EXPECT_EQ(GetBoxWallpaper(0), 5);
    bool sawWhite = false;
    int frames = 0;
    while (DoWallpaperGfxChange() && frames < 200)
    {
        Frame();
        frames++;
        sawWhite = sawWhite || (gPlttBufferFaded[64] == 0x7FFF && gPlttBufferFaded[256 + 16 * titleSlot + 14] == 0x7FFF);
    }
    EXPECT_LT(frames, 200);
    EXPECT_TRUE(sawWhite);
    Frame();
    EXPECT_EQ(MapAt(10, 2), 0x4001);
    for (u32 c = 0; c < 32; c++)
        EXPECT_EQ(gPlttBufferFaded[64 + c], PaletteColour(5, c));
    EXPECT_EQ(gPlttBufferFaded[gStorage->boxTitlePalOffset], TitleColour(5, 0));
    EXPECT_EQ(gPlttBufferFaded[gStorage->boxTitlePalOffset + 1], TitleColour(5, 1));
}

// --- Title and arrows ---

TEST_F(StorageGraphicsTest, TheTitleIsCentredOnItsNameAndTheArrowsBob)
{
    PutInParty(0);
    std::vector<u8> name = orvane_test::Text("ABCDEFG");
    memcpy(GetBoxNamePtr(0), name.data(), name.size());
    OpenScreen(OPTION_MOVE_CRITTERS);
    const s16 x = 176 - 7 * 6 / 2;
    ASSERT_NE(gStorage->curBoxTitleSprites[1], nullptr);
    EXPECT_TRUE(std::any_of(gStorage->boxTitleTiles, gStorage->boxTitleTiles + BOX_TITLE_TILES_SIZE,
                            [](u8 b) { return b != 0; }));
    for (u8 i = 0; i < 2; i++)
    {
        EXPECT_EQ(gStorage->curBoxTitleSprites[i]->x, x + 32 * i);
        EXPECT_EQ(gStorage->curBoxTitleSprites[i]->y, 28);
        EXPECT_EQ(gStorage->curBoxTitleSprites[i]->subpriority, 24);
        EXPECT_EQ(gStorage->curBoxTitleSprites[i]->animNum, i);
    }
    // The padded name: 8 characters, then the end mark.
    EXPECT_EQ(gStorage->boxTitleText[7], 0);
    EXPECT_EQ(gStorage->boxTitleText[8], EOS);

    AnimateBoxScrollArrows(TRUE);
    std::vector<int> offsets;
    for (int f = 0; f < 48; f++)
    {
        Frame();
        offsets.push_back(gStorage->arrowSprites[0]->x2);
        EXPECT_EQ(gStorage->arrowSprites[1]->x2, -gStorage->arrowSprites[0]->x2);
    }
    for (int f = 0; f < 48; f++)
        EXPECT_EQ(offsets[f], -(((f + 1) / 4) % 6)) << f;
    AnimateBoxScrollArrows(FALSE);
    Frame();
    EXPECT_EQ(gStorage->arrowSprites[0]->x2, 0);
    EXPECT_EQ(gStorage->arrowSprites[0]->x, 92);

    Sprite *choose = CreateChooseBoxArrows(40, 50, 3, 1, 9);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->animNum, 1);
    EXPECT_EQ(choose->oam.priority, 1);
    EXPECT_EQ(choose->callback, SpriteCallbackDummy);
}

// The title's sheet reaches sprite video memory byte for byte, on opening
// and for the box a scroll brings in: a copy that started off a word would
// shift every row of the letters.
TEST_F(StorageGraphicsTest, TheTitleReachesVideoMemoryAsItsSheetDraws)
{
    PutInParty(0);
    for (u8 box = 0; box < 2; box++)
    {
        std::vector<u8> name = orvane_test::Text(box == 0 ? "ABCDEFG" : "HIJK");
        memcpy(GetBoxNamePtr(box), name.data(), name.size());
    }
    OpenScreen(OPTION_MOVE_CRITTERS);
    auto expectShown = [](u16 tag) {
        const u16 start = GetSpriteTileStartByTag(tag);
        ASSERT_NE(start, SPRITE_TAG_NONE);
        const std::vector<u8> sheet(gStorage->boxTitleTiles, gStorage->boxTitleTiles + BOX_TITLE_TILES_SIZE);
        ASSERT_TRUE(std::any_of(sheet.begin(), sheet.end(), [](u8 b) { return b != 0; }));
        const u8 *shown = SPRITE_TILES + start * 32;
        EXPECT_EQ(std::vector<u8>(shown, shown + BOX_TITLE_TILES_SIZE), sheet);
    };
    expectShown(GFXTAG_BOX_TITLE);
    EXPECT_EQ(gStorage->curBoxTitleSprites[0]->oam.tileNum, GetSpriteTileStartByTag(GFXTAG_BOX_TITLE));
    Scroll(INPUT_SCROLL_RIGHT);
    expectShown(GFXTAG_BOX_TITLE_ALT);
}

// --- Icon pool ---

TEST_F(StorageGraphicsTest, IconsOfOneSpeciesShareATileSlot)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    Sprite *a = CreateCritterIconSprite(50, 0, 10, 10, 2, 5);
    Sprite *b = CreateCritterIconSprite(50, 0, 40, 10, 1, 5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->oam.tileNum, b->oam.tileNum);
    EXPECT_EQ(b->oam.priority, 1);
    u32 slot = a->oam.tileNum / ICON_SLOT_TILES;
    EXPECT_EQ(gStorage->iconSpeciesList[slot], 50);
    EXPECT_EQ(gStorage->numIconsPerSpecies[slot], 2);
    EXPECT_EQ(IconSlotVram(slot)[0], party_world::Code(50, 0));
    EXPECT_EQ(IconSlotVram(slot)[ICON_SLOT_BYTES - 1], party_world::Code(50, 0));
    // The icons do not animate away from their slot.
    Run(5);
    EXPECT_EQ(a->oam.tileNum, slot * ICON_SLOT_TILES);

    DestroyBoxCritterIcon(a);
    EXPECT_EQ(gStorage->iconSpeciesList[slot], 50);
    EXPECT_EQ(gStorage->numIconsPerSpecies[slot], 1);
    DestroyBoxCritterIcon(b);
    EXPECT_EQ(gStorage->iconSpeciesList[slot], 0);
    EXPECT_EQ(gStorage->numIconsPerSpecies[slot], 0);
    EXPECT_EQ(SlotsInUse(), 0);

    // An image address that names nothing gives blank tiles.
    gCritterIconTable[51] = 0xFFFFFF00;
    Sprite *blank = CreateCritterIconSprite(51, 0, 10, 10, 2, 5);
    ASSERT_NE(blank, nullptr);
    const u8 *tiles = IconSlotVram(blank->oam.tileNum / ICON_SLOT_TILES);
    EXPECT_TRUE(std::all_of(tiles, tiles + ICON_SLOT_BYTES, [](u8 b) { return b == 0; }));
}

TEST_F(StorageGraphicsTest, AFailedSpriteGivesItsSlotBack)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    std::vector<u8> fillers;
    for (u8 id; (id = CreateSprite(&gDummySpriteTemplate, 0, 0, 0)) != SPRITE_NONE;)
        fillers.push_back(id);
    EXPECT_EQ(CreateCritterIconSprite(60, 0, 10, 10, 2, 5), nullptr);
    EXPECT_EQ(SlotsInUse(), 0);
    for (u16 species : gStorage->iconSpeciesList)
        EXPECT_NE(species, 60);
    for (u8 id : fillers)
        DestroySprite(&gSprites[id]);
    EXPECT_NE(CreateCritterIconSprite(60, 0, 10, 10, 2, 5), nullptr);
}

// The 41st species finds no slot: its icon is absent, and every operation on
// the empty position, carried or release slot does nothing.
TEST_F(StorageGraphicsTest, TheFortyFirstSpeciesIsAbsent)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    for (u16 s = 0; s < MAX_CRITTER_ICONS; s++)
        ASSERT_NE(CreateCritterIconSprite((u16)(100 + s), 0, 0, 0, 2, 5), nullptr) << s;
    EXPECT_EQ(SlotsInUse(), MAX_CRITTER_ICONS);
    EXPECT_EQ(TryLoadCritterIconTiles(140), 0xFFFF);
    StoreInBox(0, 5, 140);
    CreateBoxCritterIconAtPos(5);
    EXPECT_EQ(gStorage->boxCrittersSprites[5], nullptr);
    // A species already held still gets its icon.
    EXPECT_NE(CreateCritterIconSprite(100, 0, 0, 0, 2, 5), nullptr);

    DestroyBoxCritterIcon(nullptr);
    SetBoxCritterIconObjMode(5, 1);
    DestroyBoxCritterIconAtPosition(5);
    SetMovingCritterSprite(MODE_BOX, 5);
    EXPECT_EQ(gStorage->movingCritterSprite, nullptr);
    SetMovingCritterPriority(2);
    SetShiftCritterSpritePtr(0, 5);
    for (int i = 0; i < 16; i++)
        EXPECT_TRUE(ShiftCritters());
    EXPECT_FALSE(ShiftCritters());
    SetPlacedCritterSprite(0, 5);
    EXPECT_EQ(gStorage->boxCrittersSprites[5], nullptr);
    DoReleaseCritterAnim(MODE_BOX, 5);
    EXPECT_FALSE(TryHideReleaseCritterSprite());
    DestroyReleaseCritterIcon();
    DoReleaseCritterComeBackAnim();
    EXPECT_TRUE(ResetReleaseCritterSpritePtr());
    EXPECT_FALSE(ResetReleaseCritterSpritePtr());
    DestroyMovingCritterIcon();
    EXPECT_EQ(SlotsInUse(), MAX_CRITTER_ICONS);
}

// --- Animations ---

TEST_F(StorageGraphicsTest, PartyIconsCompactInEightFrames)
{
    PutInParty(0);
    PutInParty(2);
    PutInParty(4);
    OpenScreen(OPTION_MOVE_CRITTERS);
    CreatePartyCrittersSprites(TRUE);
    Sprite *second = gStorage->partySprites[2];
    Sprite *third = gStorage->partySprites[4];
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(gStorage->partySprites[1], nullptr);
    EXPECT_EQ(second->x, 152);
    EXPECT_EQ(second->y, 40);
    CompactPartySprites();
    EXPECT_EQ(GetNumPartySpritesCompacting(), 2);
    EXPECT_EQ(gStorage->partySprites[2], nullptr);
    for (int f = 0; f < 8; f++)
    {
        AnimateSprites();
        EXPECT_EQ(GetNumPartySpritesCompacting(), 2) << f;
    }
    EXPECT_EQ(second->y, 16);
    EXPECT_EQ(third->y, 40);
    AnimateSprites();
    EXPECT_EQ(GetNumPartySpritesCompacting(), 0);
    EXPECT_EQ(gStorage->partySprites[1], second);
    EXPECT_EQ(gStorage->partySprites[2], third);
    EXPECT_EQ(gStorage->partySprites[4], nullptr);
}

TEST_F(StorageGraphicsTest, AHiddenPanelMovesItsIconsUpAndShowsThemWhenSlidIn)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    CreatePartyCrittersSprites(FALSE);
    Sprite *first = gStorage->partySprites[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 64 - 160);
    EXPECT_TRUE(first->invisible);
    for (u8 i = 1; i < PARTY_SIZE; i++)
        EXPECT_EQ(gStorage->partySprites[i], nullptr);
    MovePartySprites(100);
    EXPECT_FALSE(first->invisible);
    MovePartySprites(300);
    EXPECT_TRUE(first->invisible);
}

// The carried icon and the placed one bow apart and meet again in 16 frames,
// each moving 8 pixels, and trade places in their pointers.
TEST_F(StorageGraphicsTest, AShiftExchangesTheIconsAfterSixteenFrames)
{
    PutInParty(0);
    StoreInBox(0, 0, 20);
    StoreInBox(0, 3, 23);
    OpenScreen(OPTION_MOVE_CRITTERS);
    SetMovingCritterSprite(MODE_BOX, 0);
    Sprite *carried = gStorage->movingCritterSprite;
    Sprite *placed = gStorage->boxCrittersSprites[3];
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(gStorage->boxCrittersSprites[0], nullptr);
    EXPECT_EQ(carried->subpriority, 7);
    s16 carriedY = carried->y, placedY = placed->y;
    SetShiftCritterSpritePtr(0, 3);
    for (int t = 1; t <= 16; t++)
    {
        ASSERT_TRUE(ShiftCritters()) << t;
        if (t == 4)
        {
            EXPECT_EQ(placed->x2, 181 / 16);
            EXPECT_EQ(carried->x2, -(181 / 16));
        }
        if (t == 8)
        {
            EXPECT_EQ(carried->subpriority, 19 - 3);
        }
    }
    EXPECT_FALSE(ShiftCritters());
    EXPECT_EQ(gStorage->movingCritterSprite, placed);
    EXPECT_EQ(gStorage->boxCrittersSprites[3], carried);
    EXPECT_EQ(placed->y, placedY - 8);
    EXPECT_EQ(carried->y, carriedY + 8);
    EXPECT_EQ(placed->x2, 0);
    EXPECT_EQ(placed->subpriority, 7);
    EXPECT_EQ(carried->callback, SpriteCallbackDummy);
    EXPECT_NE(placed->callback, SpriteCallbackDummy);

    SetPlacedCritterSprite(0, 0);
    EXPECT_EQ(gStorage->boxCrittersSprites[0], placed);
    EXPECT_EQ(gStorage->movingCritterSprite, nullptr);
    EXPECT_EQ(placed->subpriority, 19);
    EXPECT_EQ(placed->oam.priority, 2);
}

// The release shrinks the icon over 120 frames; a refused release shows it
// again at 16/256 and grows it back in 15.
TEST_F(StorageGraphicsTest, ReleaseShrinksAndTheComeBackGrows)
{
    PutInParty(0);
    StoreInBox(0, 7, 27);
    OpenScreen(OPTION_MOVE_CRITTERS);
    Sprite *icon = gStorage->boxCrittersSprites[7];
    ASSERT_NE(icon, nullptr);
    DoReleaseCritterAnim(MODE_BOX, 7);
    EXPECT_EQ(icon->oam.affineMode, 1);
    u8 matrix = icon->oam.matrixNum;
    int frames = 0;
    while (TryHideReleaseCritterSprite() && frames < 300)
    {
        AnimateSprites();
        frames++;
    }
    EXPECT_TRUE(icon->invisible);
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    EXPECT_EQ(gOamMatrices[matrix].a, 0x10000 / 16);

    DoReleaseCritterComeBackAnim();
    EXPECT_FALSE(icon->invisible);
    AnimateSprites();
    EXPECT_EQ(gOamMatrices[matrix].a, 0x10000 / 16);
    frames = 0;
    while (ResetReleaseCritterSpritePtr() && frames < 100)
    {
        AnimateSprites();
        frames++;
    }
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(gOamMatrices[matrix].a, 0x100);
    EXPECT_EQ(gStorage->releaseCritterSpritePtr, nullptr);

    // A confirmed release destroys the icon and gives its slot back.
    DoReleaseCritterAnim(MODE_BOX, 7);
    DestroyReleaseCritterIcon();
    EXPECT_EQ(gStorage->boxCrittersSprites[7], nullptr);
    EXPECT_FALSE(icon->inUse);
    EXPECT_EQ(SlotsInUse(), 0);
}

// --- The item-moving look ---

// With the items option, icons of creatures that hold nothing are
// semi-transparent: in the box, in the party panel and in a box scrolled in.
TEST_F(StorageGraphicsTest, TheItemsOptionDimsCreaturesWithoutItems)
{
    PutInParty(0, false, critter_world::kItemPotion);
    PutInParty(1);
    StoreInBox(0, 0, 20, critter_world::kItemPotion);
    StoreInBox(0, 1, 21);
    StoreInBox(1, 2, 22, critter_world::kItemPotion);
    StoreInBox(1, 3, 23);
    OpenScreen(OPTION_MOVE_ITEMS);
    CreatePartyCrittersSprites(TRUE);
    struct Case
    {
        const char *name;
        Sprite *sprite;
        u8 objMode;
    } cases[] = {
        {"box with item", gStorage->boxCrittersSprites[0], 0},
        {"box without", gStorage->boxCrittersSprites[1], 1},
        {"party with item", gStorage->partySprites[0], 0},
        {"party without", gStorage->partySprites[1], 1},
    };
    for (const Case &c : cases)
    {
        ASSERT_NE(c.sprite, nullptr) << c.name;
        EXPECT_EQ(c.sprite->oam.objMode, c.objMode) << c.name;
    }
    Scroll(INPUT_SCROLL_RIGHT);
    ASSERT_NE(gStorage->boxCrittersSprites[2], nullptr);
    ASSERT_NE(gStorage->boxCrittersSprites[3], nullptr);
    EXPECT_EQ(gStorage->boxCrittersSprites[2]->oam.objMode, 0);
    EXPECT_EQ(gStorage->boxCrittersSprites[3]->oam.objMode, 1);
    SetBoxCritterIconObjMode(3, 0);
    EXPECT_EQ(gStorage->boxCrittersSprites[3]->oam.objMode, 0);
}

// --- Zero-filled pack ---

TEST_F(StorageGraphicsTest, TheZeroPackOpensScrollsChangesAWallpaperAndCloses)
{
    storage_graphics_world::ZeroData();
    storage_world::ZeroData();
    PutInParty(0);
    FillBox(0, 10);
    FillBox(13, 40);
    OpenScreen(OPTION_MOVE_CRITTERS);
    Scroll(INPUT_SCROLL_LEFT);
    EXPECT_EQ(StorageGetCurrentBox(), 13);
    Scroll(INPUT_SCROLL_RIGHT);
    EXPECT_EQ(StorageGetCurrentBox(), 0);
    SetWallpaperForCurrentBox(3);
    int frames = 0;
    while (DoWallpaperGfxChange() && frames < 200)
    {
        Frame();
        frames++;
    }
    EXPECT_LT(frames, 200);
    sCursorArea = CURSOR_AREA_IN_BOX;
    gKeys.push_back(B_BUTTON);
    Run(3);
    gKeys.push_back(A_BUTTON);
    EXPECT_GE(FramesUntil([] { return gStorage == nullptr; }, 120), 0);
    EXPECT_EQ(gMain.callback2, CB2_ExitCritterStorage);
}

}   // namespace
