// The smoke cloud in the animation world: its four quarters (also as drawn),
// its sheet loaded once and freed with the last puff, and what it does short
// of sprites.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "battle_anim/battle_anim_smokescreen.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "lz77_support.h"
#include "scene_harness.h"
#include "sprite_support.h"
#include "system/main.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace effect_probe;

namespace {

// Fixture that gives the cloud small invented graphics and short animations. Tests start a cloud,
// find its quarters by template with Puffs, and use the sheet's tag as the sign of life:
// RunUntilFreed steps frames until the tag is gone. TakeAllBut creates the shortage of sprite
// slots.
class Smokescreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(false);
        // 384 bytes are 12 tiles of 8 x 8 at 4 bits a pixel, 32 bytes each; 0x33 gives every pixel
        // colour 3.
        u8 tiles[384];
        memset(tiles, 0x33, sizeof(tiles));
        // The game's loader expects LZ77 data, so the plain bytes are wrapped in that format and
        // written over the game's own array.
        orvane_test::WriteLz77Literals(tiles, sizeof(tiles), reinterpret_cast<u8 *>(gSmokescreenImpactTiles),
                                       sizeof(gSmokescreenImpactTiles));
        u16 colours[16];
        for (u16 &c : colours)
            c = 0x1234;
        orvane_test::WriteLz77Literals(colours, sizeof(colours), reinterpret_cast<u8 *>(gSmokescreenImpactPalette),
                                       sizeof(gSmokescreenImpactPalette));
        // Each quarter shows one frame of 3 ticks.
        for (u32 s = 0; s < 4; s++)
        {
            // Each quarter's command list starts EFFECT_ANIM_CMDS entries after the last one.
            // ANIM_END closes it after the single frame, so the clouds finish well inside the 100
            // frame limit.
            sAnims_SmokescreenImpactCmds[s * EFFECT_ANIM_CMDS] = ANIM_FRAME(0, 3);
            sAnims_SmokescreenImpactCmds[s * EFFECT_ANIM_CMDS + 1] = ANIM_END;
        }
    }

    // Ids come in slot order. The main sprite has another template and is not listed, so a
    // complete cloud gives four.
    static std::vector<u8> Puffs()
    {
        std::vector<u8> ids;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ == &sSmokescreenImpactSpriteTemplate)
                ids.push_back(i);
        return ids;
    }

    // Fills slots with dummies until exactly free are left, counting those already in use: with 4
    // used and 2 to leave, it takes MAX_SPRITES - 6. The ids are returned so the caller can
    // destroy them.
    static std::vector<u8> TakeAllBut(int free)
    {
        std::vector<u8> taken;
        int used = 0;
        for (const Sprite &s : gSprites)
            used += s.inUse;
        while ((int)taken.size() < MAX_SPRITES - used - free)
            taken.push_back(CreateSprite(&gDummySpriteTemplate, 0, 0, 0));
        return taken;
    }

    // Returns the frames it took, or 100 if the sheet was still loaded by then, which is why
    // callers check for less than 100. A sheet that is already gone gives 0.
    static int RunUntilFreed()
    {
        int frames = 0;
        while (GetSpriteTileStartByTag(TAG_SMOKESCREEN) != SPRITE_TAG_NONE && frames < 100)
        {
            Frame();
            frames++;
        }
        return frames;
    }
};

TEST_F(Smokescreen, FourQuartersAroundThePoint)
{
    u8 main = SmokescreenImpact(100, 60, FALSE);
    ASSERT_LT(main, MAX_SPRITES);
    // The main sprite draws nothing itself; the quarters are separate sprites.
    EXPECT_TRUE(gSprites[main].invisible);
    std::vector<std::pair<int, int>> at;
    for (u8 id : Puffs())
        at.push_back({gSprites[id].x, gSprites[id].y});
    // The quarters sit 16 pixels apart, at the point and at 16 less: 100 - 16 = 84 and 60 - 16 =
    // 44. The last one is on the point itself.
    std::vector<std::pair<int, int>> expected = {{84, 44}, {100, 44}, {84, 60}, {100, 60}};
    EXPECT_EQ(at, expected);
    EXPECT_NE(GetSpriteTileStartByTag(TAG_SMOKESCREEN), SPRITE_TAG_NONE);
    EXPECT_NE(IndexOfSpritePaletteTag(TAG_SMOKESCREEN), 0xFF);
    EXPECT_LT(RunUntilFreed(), 100);
    EXPECT_TRUE(Puffs().empty());
    EXPECT_FALSE(gSprites[main].inUse);
    EXPECT_EQ(IndexOfSpritePaletteTag(TAG_SMOKESCREEN), 0xFF);
}

TEST_F(Smokescreen, PersistingMainSpriteStaysForTheCaller)
{
    u8 main = SmokescreenImpact(100, 60, TRUE);
    RunUntilFreed();
    EXPECT_TRUE(gSprites[main].inUse);
    // With the persist flag the sprite is left idle with the empty callback, and destroying it
    // falls to the caller.
    EXPECT_EQ(gSprites[main].callback, SpriteCallbackDummy);
    DestroySprite(&gSprites[main]);
}

TEST_F(Smokescreen, SecondCloudLoadsNothing)
{
    SmokescreenImpact(100, 60, FALSE);
    u16 tiles = GetSpriteTileStartByTag(TAG_SMOKESCREEN);
    u8 palette = IndexOfSpritePaletteTag(TAG_SMOKESCREEN);
    // Damaged graphics would be loaded if the second cloud loaded anything.
    memset(gSmokescreenImpactTiles, 0xFF, sizeof(gSmokescreenImpactTiles));
    SmokescreenImpact(40, 40, FALSE);
    // Two clouds share one tag, so the tile start and palette slot must be those of the first.
    EXPECT_EQ(GetSpriteTileStartByTag(TAG_SMOKESCREEN), tiles);
    EXPECT_EQ(IndexOfSpritePaletteTag(TAG_SMOKESCREEN), palette);
    EXPECT_EQ(Puffs().size(), 8u);
    EXPECT_LT(RunUntilFreed(), 100);
}

TEST_F(Smokescreen, ShortOfSpritesItStillFreesItsTag)
{
    // The main sprite takes the first free slot and the puffs get what remains: 2 free gives one
    // puff, 1 free gives none. With no slot at all the answer is MAX_SPRITES.
    struct Case
    {
        const char *name;
        int free;
        size_t puffs;
        u8 answer;   // 0: a main sprite
    } cases[] = {
        {"two slots", 2, 1, 0},
        {"one slot", 1, 0, 0},
        {"none", 0, 0, MAX_SPRITES},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rebuilds the world for each case, before the slots are counted and filled.
        SetUp();
        std::vector<u8> taken = TakeAllBut(c.free);
        u8 main = SmokescreenImpact(100, 60, FALSE);
        if (c.answer == MAX_SPRITES)
        {
            EXPECT_EQ(main, MAX_SPRITES);
        }
        else
        {
            EXPECT_LT(main, MAX_SPRITES);
        }
        EXPECT_EQ(Puffs().size(), c.puffs);
        // With no puff to finish there is still a sheet to free, so the tag must go in every case.
        EXPECT_LT(RunUntilFreed(), 100);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_SMOKESCREEN), 0xFF);
        for (u8 t : taken)
            DestroySprite(&gSprites[t]);
    }
}

TEST_F(Smokescreen, TaskStartsACloudAndEnds)
{
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_SmokescreenImpact, 5);
    Frame();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    std::vector<u8> puffs = Puffs();
    ASSERT_EQ(puffs.size(), 4u);
    // The fourth quarter lies on the cloud's point, so it shows where the task put it: 8 right of
    // and 8 below battler 1's picture.
    EXPECT_EQ(gSprites[puffs[3]].x, PicX(1) + 8);
    EXPECT_EQ(gSprites[puffs[3]].y, PicY(1) + 8);
    EXPECT_LT(RunUntilFreed(), 100);
}

// --- On the screen ---

// Quarter q of the cloud shows tile q of the sheet, every pixel colour
// q + 1 of a palette whose colours differ.
constexpr u16 kQuarterColours[4] = {0x001F, 0x03E0, 0x7C00, 0x7FFF};
// CB2_Cloud runs every frame, but may set up the scene only once. The test clears this before each
// run.
bool sCloudStarted;

// Sends what the main callback prepared to video memory: the sprite table, the queued tile copies
// and the palette.
void VBlankCB_Cloud()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_Cloud()
{
    if (!sCloudStarted)
    {
        sCloudStarted = true;
        orvane_test::FillSpriteGameData();
        u8 tiles[384] = {};
        // One byte holds two pixels, so multiplying by 0x11 sets both to the same colour: q = 2
        // gives 0x33.
        for (u32 q = 0; q < 4; q++)
            memset(tiles + q * 32, 0x11 * (q + 1), 32);
        orvane_test::WriteLz77Literals(tiles, sizeof(tiles), reinterpret_cast<u8 *>(gSmokescreenImpactTiles),
                                       sizeof(gSmokescreenImpactTiles));
        u16 colours[16] = {};
        for (u32 q = 0; q < 4; q++)
            colours[q + 1] = kQuarterColours[q];
        orvane_test::WriteLz77Literals(colours, sizeof(colours), reinterpret_cast<u8 *>(gSmokescreenImpactPalette),
                                       sizeof(gSmokescreenImpactPalette));
        sOamData_SmokescreenImpact[0] = gOamData_AffineOff_ObjNormal_8x8;
        for (u32 q = 0; q < 4; q++)
        {
            // Tile q is held for 60 ticks, so no puff ends within the 3 frames of the scene.
            sAnims_SmokescreenImpactCmds[q * EFFECT_ANIM_CMDS] = ANIM_FRAME(q, 60);
            sAnims_SmokescreenImpactCmds[q * EFFECT_ANIM_CMDS + 1] = ANIM_END;
        }
        SmokescreenImpact(100, 60, FALSE);
        // Bit 12 switches sprites on and bit 6 selects one-dimensional tile mapping.
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1040);
        SetVBlankCallback(VBlankCB_Cloud);
    }
    RunTasks();
    AnimateSprites();
    // Comes after AnimateSprites, so the buffer has this frame's positions when the v-blank
    // callback loads it.
    BuildOamBuffer();
}

TEST(SmokescreenOnScreen, FourQuartersAroundThePoint)
{
    sCloudStarted = false;
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_Cloud, 3);
    ASSERT_EQ(shown.size(), 3u);
    // Each puff is drawn 8 x 8 around its position.
    struct At
    {
        int x, y;
        u16 colour;
    } at[] = {
        {84, 44, kQuarterColours[0]},
        {100, 44, kQuarterColours[1]},
        {84, 60, kQuarterColours[2]},
        {100, 60, kQuarterColours[3]},
    };
    for (const At &a : at)
    {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y);
        EXPECT_EQ(shown[2].Pixel(a.x, a.y), PcColorToPixel(a.colour));
        // An 8 x 8 sprite covers its position minus 4 to plus 3, so these two are opposite
        // corners: for 84, 44 they are 80, 40 and 87, 47.
        EXPECT_EQ(shown[2].Pixel(a.x - 4, a.y - 4), PcColorToPixel(a.colour));
        EXPECT_EQ(shown[2].Pixel(a.x + 3, a.y + 3), PcColorToPixel(a.colour));
    }
    // Nothing between the quarters, nor at the point's far side.
    EXPECT_EQ(shown[2].Pixel(92, 52), shown[2].Pixel(0, 0));
    // The last puff covers 96 to 103 across and 56 to 63 down, so 104, 64 is the first pixel
    // outside its corner. Pixel 0, 0 serves as the bare background.
    EXPECT_EQ(shown[2].Pixel(104, 64), shown[2].Pixel(0, 0));
}

}   // namespace
