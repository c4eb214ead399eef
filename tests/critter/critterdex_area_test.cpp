// The creature index's area page: what a seen and a caught creature show,
// where the region map, the islands, the area label and the markers sit
// with and without the lower islands, the unknown-area note, and what
// destroying the page gives back.
#include <gtest/gtest.h>

#include <vector>

#include "critter/critterdex.h"
#include "critter/critterdex_area.h"
#include "critter/critterdex_area_markers.h"
#include "critter/critterdex_screen.h"
#include "critterdex_page_support.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "party/pic_sprites.h"
#include "script/field_specials.h"
#include "system/heap.h"
#include "vnt/io_reg.h"

using critterdex_page_world::kAreaLabelTop;
using critterdex_page_world::kEllipseColour;
using critterdex_page_world::kMapColour;
using critterdex_page_world::kNoAreaSpecies;
using critterdex_page_world::kRegionMapTop;
using critterdex_page_world::kSpecies;
using critterdex_page_world::WindowPixel;
using orvane_test::LargestFreeBlock;

namespace {

// Indices into windowIds, but not all of them name windows: the entries for the two pictures hold
// sprite ids, which is why the tests use them to index gSprites. Islands take entries 1 onwards,
// after the region map.
constexpr u8 kCritterPic = 14, kPlayerPic = 15, kRegionMap = 0, kArea = 10, kTypes = 12;

class CritterdexArea : public testing::Test
{
protected:
    // The heap is set up before the resources are loaded, and the page draws into the data that
    // loading provides, so mDex is only usable from here on.
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        critterdex_page_world::Install();
        SetFontsPointer(gFontInfos);
        DexScreen_LoadResources();
        ASSERT_NE(sCritterdexScreenData, nullptr);
        mDex = sCritterdexScreenData;
        InitGpuRegManager();
    }

    u8 Win(u8 i) const { return mDex->windowIds[i]; }

    // In tiles, not pixels; the marker sprite's position has to be converted by 8 to compare with
    // it.
    u32 Top(u8 i) const { return GetWindowAttribute(Win(i), WINDOW_TILEMAP_TOP); }

    // A window without any bytes counts as not zero, so a missing window cannot pass for a blank
    // one.
    bool AllZero(u8 i) const
    {
        std::vector<u8> bytes = critterdex_world::WindowBytes(Win(i));
        return !bytes.empty() && bytes == std::vector<u8>(bytes.size(), 0);
    }

    // The marker task keeps its sprite id in data[5]. An id outside the task list, as when no
    // markers were made, gives null instead of a read past gTasks.
    const Sprite *MarkerSprite() const
    {
        u8 task = mDex->areaMarkersTaskId;
        return task < NUM_TASKS ? &gSprites[(u8)gTasks[task].data[5]] : nullptr;
    }

    int ActivePics() const
    {
        int n = 0;
        for (const PicData &pic : sSpritePics)
            n += pic.active ? 1 : 0;
        return n;
    }

    CritterdexScreenData *mDex = nullptr;
};

// Being seen is enough for the map and its markers; types and silhouettes need a catch. An entry
// of 0xFF means that nothing was created for it.
TEST_F(CritterdexArea, SeenButNotCaughtHasNoTypesOrSizeComparisonButItsMarkers)
{
    critterdex_world::See({kSpecies});
    mDex->dexSpecies = kSpecies;
    EXPECT_TRUE(DexScreen_DrawCritterAreaPage());
    EXPECT_TRUE(AllZero(kTypes));
    EXPECT_EQ(Win(kCritterPic), 0xFF);
    EXPECT_EQ(Win(kPlayerPic), 0xFF);
    EXPECT_EQ(ActivePics(), 0);
    EXPECT_EQ(GetNumCritterdexAreaMarkers(mDex->areaMarkersTaskId), 1);
    EXPECT_EQ(WindowPixel(Win(kRegionMap), 4, 28), kMapColour);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 2 * 16 + 1], 0x2001);
}

TEST_F(CritterdexArea, ACaughtCreatureShowsItsTypesAndBothSilhouettes)
{
    struct Case
    {
        u16 species;
        bool secondIcon;   // the fixture gives odd species one type, even two
    } cases[] = {{kSpecies, false}, {kNoAreaSpecies, true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        critterdex_world::Catch({c.species});
        mDex->dexSpecies = c.species;
        DexScreen_DrawCritterAreaPage();
        EXPECT_EQ(WindowPixel(Win(kTypes), 0, 1), 4);
        // The second type icon starts 32 pixels right of the first. Colour 0 there means the space
        // was left blank for a creature with one type.
        EXPECT_EQ(WindowPixel(Win(kTypes), 32, 1), c.secondIcon ? 4 : 0);
        ASSERT_LT(Win(kCritterPic), MAX_SPRITES);
        ASSERT_LT(Win(kPlayerPic), MAX_SPRITES);
        EXPECT_EQ(ActivePics(), 2);
        const CritterdexEntry &entry = gCritterdexEntries[c.species];
        struct Pic
        {
            // Each silhouette has a fixed matrix of its own, 2 for the creature and 1 for the
            // player, so that the two can be scaled independently.
            u8 window, matrix;
            s16 x, y2;
            u16 scale;
        } pics[] = {{kCritterPic, 2, 40, (s16)entry.critterOffset, entry.critterScale},
                    {kPlayerPic, 1, 80, (s16)entry.trainerOffset, entry.trainerScale}};
        for (const Pic &p : pics)
        {
            const Sprite &s = gSprites[Win(p.window)];
            EXPECT_EQ(s.x, p.x);
            EXPECT_EQ(s.y, 104);
            EXPECT_EQ(s.y2, p.y2);
            EXPECT_EQ(s.oam.paletteNum, 2u);
            EXPECT_EQ(s.oam.priority, 1u);
            EXPECT_EQ(s.oam.affineMode, (u32)OAM_AFFINE_NORMAL);
            EXPECT_EQ(s.oam.matrixNum, p.matrix);
            // Equal values in a and d with b at zero mean the same scale in both directions,
            // without rotation. The cast matches the signed matrix fields.
            EXPECT_EQ(gOamMatrices[p.matrix].a, (s16)p.scale);
            EXPECT_EQ(gOamMatrices[p.matrix].d, (s16)p.scale);
            EXPECT_EQ(gOamMatrices[p.matrix].b, 0);
        }
        // Destroyed inside the loop, so that the count of two pictures in the next case cannot
        // include these.
        DexScreen_DestroyAreaScreenResources();
        EXPECT_EQ(ActivePics(), 0);
    }
}

TEST_F(CritterdexArea, TheMapMovesDownWithoutTheLowerIslands)
{
    // Bit j stands for island j + 1: 0x07 is islands 1 to 3, 0x08 island 4. Islands 1 to 3 alone
    // leave the map 4 tiles lower; with island 4 unlocked the offset is 0.
    struct Case
    {
        const char *name;
        u8 islands;
        u8 voff;
    } cases[] = {{"no island", 0, 4}, {"upper islands", 0x07, 4}, {"island 4", 0x08, 0}, {"all", 0x7F, 0}};
    critterdex_world::See({kSpecies});
    mDex->dexSpecies = kSpecies;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        wild_world::SetUnlockedQuenbyAreas(c.islands);
        DexScreen_DrawCritterAreaPage();
        EXPECT_EQ(Top(kRegionMap), kRegionMapTop + c.voff);
        EXPECT_EQ(Top(kArea), kAreaLabelTop + c.voff);
        for (u8 j = 0; j < QUENBY_ISLAND_COUNT; j++)
        {
            // Only unlocked islands get a window. Entry 0 is the region map, so island bit j is
            // found at entry j + 1.
            if (c.islands & (1 << j))
            {
                ASSERT_NE(Win(j + 1), 0xFF) << (int)j;
                EXPECT_EQ(Top(j + 1), 12u + c.voff);
                EXPECT_EQ(WindowPixel(Win(j + 1), 0, 0), critterdex_page_world::kIslandColour);
            }
            else
            {
                EXPECT_EQ(Win(j + 1), 0xFF) << (int)j;
            }
        }
        ASSERT_NE(MarkerSprite(), nullptr);
        // The markers must follow the map or they would point at the wrong places: 4 tiles are 32
        // pixels, so the sprite moves from 32 to 64.
        EXPECT_EQ(MarkerSprite()->y, 32 + 8 * c.voff);
        DexScreen_DestroyAreaScreenResources();
    }
}

TEST_F(CritterdexArea, NoAreaShowsTheEllipseAndTheUnknownNote)
{
    critterdex_world::Catch({kNoAreaSpecies});
    mDex->dexSpecies = kNoAreaSpecies;
    DexScreen_DrawCritterAreaPage();
    EXPECT_EQ(GetNumCritterdexAreaMarkers(mDex->areaMarkersTaskId), 0);
    u8 map = Win(kRegionMap);
    // The ellipse's top row runs from x 4 to 91, 88 pixels. The neighbours at 3 and 92 and the row
    // above must still show the map, which fixes its place exactly.
    EXPECT_EQ(WindowPixel(map, 4, 28), kEllipseColour);
    EXPECT_EQ(WindowPixel(map, 91, 28), kEllipseColour);
    EXPECT_EQ(WindowPixel(map, 3, 28), kMapColour);
    EXPECT_EQ(WindowPixel(map, 92, 28), kMapColour);
    EXPECT_EQ(WindowPixel(map, 4, 27), kMapColour);
    // Counts pixels of colour 1 below the ellipse's top row. Any number will do, so the check does
    // not depend on the letter shapes of the font.
    int text = 0;
    for (u32 y = 29; y < 44; y++)
        for (u32 x = 0; x < 96; x++)
            text += WindowPixel(map, x, y) == 1 ? 1 : 0;
    EXPECT_GT(text, 0);
}

TEST_F(CritterdexArea, DestroyingGivesEverythingBack)
{
    critterdex_world::Catch({kSpecies});
    wild_world::SetUnlockedQuenbyAreas(0x7F);
    mDex->dexSpecies = kSpecies;
    // Measured after the resources were loaded, so only what the page itself allocates has to come
    // back.
    u32 heap = LargestFreeBlock();
    DexScreen_DrawCritterAreaPage();
    // Kept from before the destruction, so that the task slot itself can be checked afterwards.
    u8 markers = mDex->areaMarkersTaskId;
    ASSERT_NE(markers, TASK_NONE);
    EXPECT_LT(LargestFreeBlock(), heap);
    EXPECT_FALSE(DexScreen_DestroyAreaScreenResources());
    EXPECT_EQ(LargestFreeBlock(), heap);
    for (u8 i = 0; i <= kTypes; i++)
        EXPECT_EQ(Win(i), 0xFF) << (int)i;
    EXPECT_EQ(Win(kCritterPic), 0xFF);
    EXPECT_EQ(Win(kPlayerPic), 0xFF);
    EXPECT_EQ(ActivePics(), 0);
    EXPECT_FALSE(gTasks[markers].isActive);
    EXPECT_EQ(GetBgAttribute(1, BG_ATTR_CHARBASEINDEX), 2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    // The whole sprite list is checked, which covers the marker sprite as well as both
    // silhouettes.
    for (int i = 0; i < MAX_SPRITES; i++)
        EXPECT_FALSE(gSprites[i].inUse) << i;
}

}   // namespace
