// Tests of the storage screen's panels: the party panel's slides and the
// compaction after a hide, the close-box button's flash, the box-choice
// popup, the displayed creature's mosaic and picture bounds, the two
// text-into-tiles functions and the panels over an empty pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/tilemap_util.h"
#include "gfx/window.h"
#include "party/critter_storage.h"
#include "party/storage_panels.h"
#include "critter_pics.h"
#include "storage_panels_support.h"
#include "storage_support.h"
#include "vnt/io_reg.h"

namespace {

using namespace storage_world;
namespace panels = storage_panels_world;

class StoragePanelsTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        panels::Install();
    }

    static u16 Bg1(u32 x, u32 y)
    {
        u16 *entry = GetBgTilemapEntry(1, x, y);
        return entry != nullptr ? *entry : 0xFFFF;
    }

    // The panel's bottom row (the party button) lies at screen row `row`,
    // with the rows above it showing the panel's rows before it.
    static void ExpectPanelBottomAt(u32 row, const char *when, int frame)
    {
        for (u32 r = 0; r <= row; r++)
            ASSERT_EQ(Bg1(10, r), panels::kPanelRow0 + 21 - (row - r)) << when << " frame " << frame << " row " << r;
        ASSERT_EQ(Bg1(20, row), panels::kPanelRow0 + 21) << when << " frame " << frame;
    }

    static u16 PartySpecies(u8 slot) { return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr); }
};

// --- Party panel ---

// The panel slides down a row a frame for 20 frames (the icons 8 pixels a
// frame), is out after the 20th, and slides back up the same way, clearing
// each row it leaves; at the end of the hide the icons are gone and the
// party is compacted.
TEST_F(StoragePanelsTest, ThePanelSlidesTwentyFramesEachWayAndAHideCompactsTheParty)
{
    PutInParty(0);
    PutInParty(2);
    OpenScreen(OPTION_MOVE_CRITTERS);
    EXPECT_FALSE(sInPartyMenu);
    ExpectPanelBottomAt(1, "hidden", 0);
    EXPECT_EQ(Bg1(10, 2), 0);

    SetUpDoShowPartyMenu();
    Sprite *icon = gStorage->partySprites[0];
    ASSERT_NE(icon, nullptr);
    s16 iconY = icon->y;
    for (int f = 1; f <= 20; f++)
    {
        ASSERT_TRUE(ShowPartyMenu()) << f;
        ExpectPanelBottomAt((u32)f + 1, "show", f);
        EXPECT_EQ(sInPartyMenu, f == 20) << f;
    }
    EXPECT_FALSE(ShowPartyMenu());
    EXPECT_EQ(icon->y, iconY + 160);
    EXPECT_EQ(gStorage->partyMenuY, 22);

    // A gap in the party: slot 2 moves to slot 1 at the end of the hide.
    SetUpHidePartyMenu();
    for (int f = 1; f <= 20; f++)
    {
        ASSERT_TRUE(HidePartyMenu()) << f;
        ExpectPanelBottomAt(21 - (u32)f, "hide", f);
        EXPECT_EQ(Bg1(10, 22 - (u32)f), 0x100) << f;
        EXPECT_EQ(Bg1(20, 22 - (u32)f), 0x100) << f;
        if (f < 20)
        {
            EXPECT_TRUE(sInPartyMenu) << f;
            EXPECT_EQ(PartySpecies(1), 0) << f;
        }
    }
    EXPECT_FALSE(HidePartyMenu());
    EXPECT_FALSE(sInPartyMenu);
    for (u8 i = 0; i < PARTY_SIZE; i++)
        EXPECT_EQ(gStorage->partySprites[i], nullptr) << (int)i;
    EXPECT_EQ(PartySpecies(0), critter_world::kPlain);
    EXPECT_EQ(PartySpecies(1), critter_world::kPlain);
    EXPECT_EQ(PartySpecies(2), 0);
}

// The deposit option opens with the panel out and its icons in place; the
// slot frames follow the party.
TEST_F(StoragePanelsTest, TheDepositOptionOpensWithThePanelOutAndFramesPerSlot)
{
    PutInParty(0);
    PutInParty(1);
    PutInParty(3);
    OpenScreen(OPTION_DEPOSIT);
    EXPECT_TRUE(sInPartyMenu);
    ExpectPanelBottomAt(21, "deposit", 0);
    ASSERT_NE(gStorage->partySprites[0], nullptr);
    EXPECT_FALSE(gStorage->partySprites[0]->invisible);
    // Slot s's frame covers rows 3s-2 .. 3s at columns 7-10 of the panel.
    const u16 expected[PARTY_SIZE] = {0, panels::kSlotFilled, panels::kSlotEmpty, panels::kSlotFilled,
                                      panels::kSlotEmpty, panels::kSlotEmpty};
    for (u8 s = 1; s < PARTY_SIZE; s++)
    {
        for (u32 r = 3u * s - 2; r <= 3u * s; r++)
        {
            EXPECT_EQ(Bg1(10 + 7, r), expected[s]) << (int)s;
            EXPECT_EQ(Bg1(10 + 10, r), expected[s]) << (int)s;
        }
        EXPECT_EQ(Bg1(10 + 6, 3u * s - 1), panels::kPanelRow0 + 3 * s - 1) << (int)s;
    }
}

// --- Close-box button ---

// Started as the main task starts it, the button lights on the first
// frame, then changes every 31 frames; stopping shows it normal.
TEST_F(StoragePanelsTest, TheCloseButtonLightsAtOnceThenBlinksInThirtyOneFramePhases)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    EXPECT_EQ(Bg1(21, 0), panels::kButtonNormal);
    gStorage->closeBoxFlashing = TRUE;
    gStorage->closeBoxFlashTimer = 30;
    gStorage->closeBoxFlashState = TRUE;
    std::vector<int> changes;
    u16 last = Bg1(21, 0);
    for (int f = 1; f <= 70; f++)
    {
        Frame();
        if (Bg1(21, 0) != last)
            changes.push_back(f);
        last = Bg1(21, 0);
        ASSERT_EQ(Bg1(29, 1), Bg1(21, 0)) << f;   // the whole 9 x 2 button
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 32, 63}));
    EXPECT_EQ(Bg1(21, 0), panels::kButtonLit);
    StopFlashingCloseBoxButton();
    EXPECT_FALSE(gStorage->closeBoxFlashing);
    EXPECT_EQ(Bg1(21, 0), panels::kButtonNormal);
    Frame();
    EXPECT_EQ(Bg1(21, 0), panels::kButtonNormal);
}

// --- Box-choice popup ---

class StoragePanelsPopupTest : public StoragePanelsTest
{
protected:
    void SetUp() override
    {
        StoragePanelsTest::SetUp();
        PutInParty(0);
        OpenScreen(OPTION_MOVE_CRITTERS);
        LoadChooseBoxMenuGfx(&mMenu, GFXTAG_CHOOSE_BOX_MENU_CENTER, PALTAG_MISC_1, 3, FALSE);
        tiles = &gPcVram[0x10000 + GetSpriteTileStartByTag(GFXTAG_CHOOSE_BOX_MENU_CENTER) * 32];
    }
    void TearDown() override
    {
        DestroyChooseBoxMenuSprites();
        FreeBoxSelectionPopupSpriteGfx();
        StoragePanelsTest::TearDown();
    }

    static void SetName(u8 box, const char *ascii)
    {
        std::vector<u8> text = orvane_test::Text(ascii);
        u8 *name = GetBoxNamePtr(box);
        memset(name, EOS, 9);
        memcpy(name, text.data(), text.size() < 9 ? text.size() : 9);
    }

    // Whether the bytes of the centre sprite's tiles all keep (or all lost)
    // the sheet's own colour.
    bool Untouched(u32 offset, u32 bytes) const
    {
        for (u32 i = 0; i < bytes; i++)
            if (tiles[offset + i] != panels::kPopupSheetByte)
                return false;
        return true;
    }
    bool NoneUntouched(u32 offset, u32 bytes) const
    {
        for (u32 i = 0; i < bytes; i++)
            if (tiles[offset + i] == panels::kPopupSheetByte)
                return false;
        return true;
    }

    ChooseBoxMenu mMenu = {};
    u8 *tiles = nullptr;
};

// A short name is padded to 8 characters (every tile of the name row is
// drawn), the count is two digits aligned right, and the sprites stand in
// their places.
TEST_F(StoragePanelsPopupTest, AShortNameIsPaddedAndTheCountRightAligned)
{
    SetName(2, "AB");
    for (u8 p : {0, 5, 29})
        PutInBox(2, p, critter_world::kPlain);
    CreateChooseBoxMenuSprites(2);
    EXPECT_EQ(mMenu.curBox, 2);
    EXPECT_EQ(mMenu.strbuf[0], CHAR_SPACE);
    EXPECT_EQ(mMenu.strbuf[1], CHAR_0 + 3);
    EXPECT_EQ(mMenu.strbuf[2], EOS);
    // Name: every tile of tile rows 1 and 2 is drawn, the six past the two
    // letters too.
    for (u32 t = 0; t < 16; t++)
        EXPECT_TRUE(NoneUntouched(256 + 32 * t, 32)) << t;
    EXPECT_TRUE(Untouched(0, 256));
    EXPECT_TRUE(Untouched(768, 96));   // row 3 before the count
    ASSERT_NE(mMenu.menuSprite, nullptr);
    EXPECT_EQ(mMenu.menuSprite->x, 160);
    EXPECT_EQ(mMenu.menuSprite->y, 96);
    const s16 corners[4][2] = {{124, 80}, {124, 112}, {196, 80}, {196, 112}};
    for (int i = 0; i < 4; i++)
    {
        ASSERT_NE(mMenu.menuCornerSprites[i], nullptr);
        EXPECT_EQ(mMenu.menuCornerSprites[i]->x, corners[i][0]);
        EXPECT_EQ(mMenu.menuCornerSprites[i]->y, corners[i][1]);
        EXPECT_EQ(mMenu.menuCornerSprites[i]->oam.size, i % 2 == 0 ? 2 : 0) << i;
        EXPECT_EQ(mMenu.menuCornerSprites[i]->subpriority, 3);
    }
}

// A name of 9 characters without its end mark prints its first 8 only:
// nothing past the name's two rows is written.
TEST_F(StoragePanelsPopupTest, TheNameStopsAfterEightCharacters)
{
    u8 *name = GetBoxNamePtr(0);
    std::vector<u8> text = orvane_test::Text("ABCDEFGHI");
    memcpy(name, text.data(), 9);
    CreateChooseBoxMenuSprites(0);
    EXPECT_TRUE(Untouched(768, 96));
    EXPECT_EQ(mMenu.strbuf[0], CHAR_SPACE);
    EXPECT_EQ(mMenu.strbuf[1], CHAR_0);
}

// Keys: Left and Right step round the 14 boxes and reprint, A answers the
// box, B cancels, no key answers nothing chosen.
TEST_F(StoragePanelsPopupTest, KeysStepRoundTheBoxesAndAnswer)
{
    struct Case
    {
        u8 startBox;
        u16 key;
        u8 answer;
        u8 boxAfter;
    } cases[] = {
        {0, DPAD_LEFT, BOXID_NONE_CHOSEN, 13},
        {13, DPAD_RIGHT, BOXID_NONE_CHOSEN, 0},
        {5, DPAD_LEFT, BOXID_NONE_CHOSEN, 4},
        {5, DPAD_RIGHT, BOXID_NONE_CHOSEN, 6},
        {7, A_BUTTON, 7, 7},
        {7, B_BUTTON, BOXID_CANCELED, 7},
        {7, 0, BOXID_NONE_CHOSEN, 7},
    };
    PutInBox(13, 0, critter_world::kPlain);
    CreateChooseBoxMenuSprites(0);
    for (const Case &c : cases)
    {
        mMenu.curBox = c.startBox;
        gMain.newKeys = c.key;
        EXPECT_EQ(HandleBoxChooseSelectionInput(), c.answer) << (int)c.startBox << " " << c.key;
        EXPECT_EQ(mMenu.curBox, c.boxAfter) << (int)c.startBox << " " << c.key;
        if (c.boxAfter == 13 && c.startBox != 13)
        {
            EXPECT_EQ(mMenu.strbuf[1], CHAR_0 + 1);   // reprinted with box 13's count
        }
    }
    gMain.newKeys = 0;
}

// The arrows move a pixel outwards every 4 frames and jump back after 5.
TEST_F(StoragePanelsPopupTest, TheArrowsBob)
{
    CreateChooseBoxMenuSprites(0);
    Sprite *left = mMenu.arrowSprites[0];
    Sprite *right = mMenu.arrowSprites[1];
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->x, 124);
    EXPECT_EQ(right->x, 196);
    std::vector<s16> offsets;
    for (int f = 0; f < 28; f++)
    {
        AnimateSprites();
        if (f % 4 == 3)
            offsets.push_back(right->x2);
        EXPECT_EQ(left->x2, -right->x2) << f;
    }
    EXPECT_EQ(offsets, (std::vector<s16>{1, 2, 3, 4, 5, 0, 1}));
    DestroyChooseBoxMenuSprites();
    EXPECT_EQ(mMenu.menuSprite, nullptr);
    for (Sprite *corner : mMenu.menuCornerSprites)
        EXPECT_EQ(corner, nullptr);
}

// --- Displayed creature ---

// The picture fades in through the mosaic in 10 frames, the sizes 9 .. 0.
TEST_F(StoragePanelsTest, ThePictureFadesInThroughTenMosaicFrames)
{
    orvane_test::CritterPicInstaller pics;
    pics.Pic(true, critter_world::kPlain, 7);
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    ASSERT_NE(gStorage->displayCritterSprite, nullptr);
    gStorage->displayCritterSpecies = critter_world::kPlain;
    gStorage->displayCritterPalette = nullptr;
    StartDisplayCritterMosaic();
    EXPECT_TRUE(IsDisplayCritterMosaicActive());
    EXPECT_EQ(GetGpuReg(REG_OFFSET_MOSAIC), 0xAA00);
    EXPECT_FALSE(gStorage->displayCritterSprite->invisible);
    EXPECT_EQ(orvane_test::PicNumber(gStorage->displayCritterTilePtr), 7);
    EXPECT_EQ(Bg1(1, 0), panels::kPlateLit);
    for (int f = 1; f <= 10; f++)
    {
        AnimateSprites();
        u16 size = (u16)(10 - f);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_MOSAIC), (u16)(size << 12 | size << 8)) << f;
        EXPECT_EQ(IsDisplayCritterMosaicActive(), f < 10) << f;
    }
    // Nothing shown: the picture hides and the plate goes dark.
    gStorage->displayCritterSpecies = 0;
    StartDisplayCritterMosaic();
    EXPECT_TRUE(gStorage->displayCritterSprite->invisible);
    EXPECT_EQ(Bg1(1, 0), panels::kPlateDark);
    EXPECT_EQ(Bg1(8, 1), panels::kPlateDark);
}

// A picture of two frames and a palette of 64 colours fill tileBuffer and
// the palette buffer and nothing after them.
TEST_F(StoragePanelsTest, ThePictureAndPaletteStayInTheirBuffers)
{
    orvane_test::CritterPicInstaller pics;
    pics.Pic(true, critter_world::kPlain, 7, 2);
    static u16 colours[64];
    static u8 palStream[256];
    for (u16 &c : colours)
        c = 0x5555;
    orvane_test::WriteLz77Literals(colours, sizeof(colours), palStream, sizeof(palStream));
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    memset(gStorage->itemIconBuffer, 0xAB, sizeof(gStorage->itemIconBuffer));
    gStorage->displayCritterPalette = reinterpret_cast<const u32 *>(palStream);
    LoadDisplayCritterGfx(critter_world::kPlain, 0);
    EXPECT_EQ(orvane_test::PicNumber(gStorage->tileBuffer), 7);   // not overwritten by colours
    EXPECT_EQ(gStorage->tileBuffer[2], 0x77);
    EXPECT_EQ(gStorage->displayCritterPalBuffer[31], 0x5555);
    for (u8 b : gStorage->itemIconBuffer)
        ASSERT_EQ(b, 0xAB);
}

// --- Text into sprite tiles ---

// DrawTextWindowAndBufferTiles copies 6 frames at most and fills the blocks
// after them with the value of colour b; PrintStringToBufferCopyNow copies one tile per
// character to each row. With no window free neither draws anything.
TEST_F(StoragePanelsTest, TextIntoTilesFillsItsBlocksAndDrawsNothingWithoutAWindow)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    std::vector<u8> text = orvane_test::Text("HI");
    static u8 dest[3072];
    memset(dest, 0xEE, sizeof(dest));
    DrawTextWindowAndBufferTiles(text.data(), dest, 0, 3, 8);
    // The blocks past 6 hold the 16-bit value (b << 4) | b.
    for (u32 i = 1536; i < 2048; i += 2)
    {
        ASSERT_EQ(dest[i], 0x33) << i;
        ASSERT_EQ(dest[i + 1], 0x00) << i;
    }
    for (u32 i = 2048; i < sizeof(dest); i++)
        ASSERT_EQ(dest[i], 0xEE) << i;
    EXPECT_EQ(dest[1535], 0x33);   // the window's background

    memset(dest, 0xEE, sizeof(dest));
    PrintStringToBufferCopyNow(text.data(), dest, 256, 2, 15, 14);
    EXPECT_EQ(dest[63], 0x22);
    EXPECT_EQ(dest[64], 0xEE);
    EXPECT_EQ(dest[256 + 63], 0x22);
    EXPECT_EQ(dest[256 + 64], 0xEE);

    // Every window taken.
    std::vector<u8> taken;
    WindowTemplate one = {0, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < WINDOWS_MAX; i++)
    {
        u16 id = AddWindow(&one);
        if (id == WINDOW_NONE)
            break;
        taken.push_back((u8)id);
    }
    memset(dest, 0xEE, sizeof(dest));
    DrawTextWindowAndBufferTiles(text.data(), dest, 0, 3, 8);
    PrintStringToBufferCopyNow(text.data(), dest, 256, 2, 15, 14);
    for (u8 b : dest)
        ASSERT_EQ(b, 0xEE);
    for (u8 id : taken)
        RemoveWindow(id);
}

// --- Empty pack ---

// Over zeroed panel data the screen opens with the panel out, slides it,
// blinks the button, shows the popup and fades a picture in.
TEST_F(StoragePanelsTest, TheZeroPackRunsEveryPanel)
{
    panels::ZeroData();
    storage_world::ZeroData();
    PutInParty(0);
    OpenScreen(OPTION_DEPOSIT);
    EXPECT_TRUE(sInPartyMenu);
    SetUpHidePartyMenu();
    int frames = 0;
    while (HidePartyMenu() && frames < 50)
        frames++;
    EXPECT_EQ(frames, 20);
    EXPECT_FALSE(sInPartyMenu);
    SetUpDoShowPartyMenu();
    frames = 0;
    while (DoShowPartyMenu() && frames < 100)
    {
        Frame();
        frames++;
    }
    EXPECT_LT(frames, 100);
    EXPECT_TRUE(sInPartyMenu);
    gStorage->closeBoxFlashing = TRUE;
    gStorage->closeBoxFlashTimer = 30;
    gStorage->closeBoxFlashState = TRUE;
    for (int f = 0; f < 40; f++)
        Frame();
    StopFlashingCloseBoxButton();
    ChooseBoxMenu menu = {};
    LoadChooseBoxMenuGfx(&menu, GFXTAG_CHOOSE_BOX_MENU_CENTER, PALTAG_MISC_1, 3, TRUE);
    CreateChooseBoxMenuSprites(0);
    gMain.newKeys = DPAD_LEFT;
    EXPECT_EQ(HandleBoxChooseSelectionInput(), BOXID_NONE_CHOSEN);
    gMain.newKeys = B_BUTTON;
    EXPECT_EQ(HandleBoxChooseSelectionInput(), BOXID_CANCELED);
    gMain.newKeys = 0;
    DestroyChooseBoxMenuSprites();
    FreeBoxSelectionPopupSpriteGfx();
    gStorage->displayCritterSpecies = critter_world::kPlain;
    StartDisplayCritterMosaic();
    for (int f = 0; f < 12; f++)
        Frame();
    EXPECT_FALSE(IsDisplayCritterMosaicActive());
}

}   // namespace
