// The field through the host: the test world loaded and drawn at each field
// width while the camera walks over map A and into B through the connection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_world.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "scene_harness.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace {

using namespace field_world;

void PlaceOnA(s16 x, s16 y)
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallFieldWorld();
    // On screen an entry of 0 must show nothing: tile 0 is left transparent
    // and metatile 0 draws tile 16 (colour 1) instead.
    memset(&gTilesetTiles[kPrimaryTilesAt], 0, TILESET_TILE_BYTES);
    memset(&gTilesetTiles[kPrimaryTilesAt + 16 * TILESET_TILE_BYTES], 0x11, TILESET_TILE_BYTES);
    for (u32 i = 0; i < METATILE_TILE_ENTRIES; i++)
        gTilesetMetatiles[i] = 16;
    gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, (s8)x, (s8)y};
    gSaveBlock1Ptr->pos = Coords16{x, y};
}

u16 ColorOf(u32 m)
{
    if (m < NUM_METATILES_IN_PRIMARY)
        return PrimaryColor(m % 7, (m % 15) + 1);
    u32 k = m - NUM_METATILES_IN_PRIMARY;
    return SecondaryColor(7 + k % 6, ((NUM_TILES_IN_PRIMARY + k) % 15) + 1);
}

// The camera as each frame's callbacks left it; frame n + 1 shows it.
struct CameraState
{
    s16 x, y;
    u16 xPixel;
    u8 yPixel;
    u8 mapNum;
};
std::vector<CameraState> sStates;
int sStepFrames;
s32 sSpeedX, sSpeedY;

void CB2_RecordCamera(void);

// Callback 1 runs after the previous frame's vertical blank: what it records
// is what this frame shows.
void CB1_Walk(void)
{
    CB2_RecordCamera();
    bool walking = (int)sStates.size() < sStepFrames;
    gFieldCamera.movementSpeedX = walking ? sSpeedX : 0;
    gFieldCamera.movementSpeedY = walking ? sSpeedY : 0;
}

void CB2_RecordCamera(void)
{
    const FieldCameraOffset *o = GetFieldCameraOffset();
    sStates.push_back({gSaveBlock1Ptr->pos.x, gSaveBlock1Ptr->pos.y, o->xPixelOffset, o->yPixelOffset,
                       (u8)gSaveBlock1Ptr->location.mapNum});
}

class OverworldScene : public testing::TestWithParam<int>
{
};

// Every 16 x 16 cell of the picture shows its metatile's colour; columns of
// the view outside the ring's 512 pixels show the backdrop.
// A step east or south moves the position on its first frame, while the
// picture is still a cell behind it.
void ExpectPicture(const orvane_test::SceneFrame &f, const CameraState &s, bool east, bool south, int width,
                   const char *what)
{
    const int left = (width - 240) / 2;
    const int phaseX = s.xPixel & 15, phaseY = s.yPixel & 15;
    const s32 originX = s.x - (east && phaseX != 0 ? 1 : 0);
    const s32 originY = s.y - (south && phaseY != 0 ? 1 : 0);
    // The ring holds view columns -8..23 of the position; outside them (only
    // at the widest field) the backdrop shows.
    const int lo = -8 + (s32)(s.x - originX), hi = 23 + (s32)(s.x - originX);
    int wrong = 0;
    for (int sy = 0; sy < 160 && wrong < 4; sy += 4)
        for (int sx = 0; sx < width && wrong < 4; sx += 4)
        {
            int rel = sx - left + phaseX;
            int column = rel >= 0 ? rel / 16 : -((15 - rel) / 16);
            int row = (sy + 40 + phaseY) / 16;
            u16 want = f.Color(0);
            if (column >= lo && column <= hi)
            {
                // Beyond the map grid the widened view reads the connected
                // maps; the ring must show what that answers.
                u8 layerType;
                want = ColorOf(PcFieldViewMetatileIdAt(originX + column, originY + row, &layerType));
            }
            if (f.Pixel(sx, sy) != PcColorToPixel(want))
            {
                ADD_FAILURE() << what << " width " << width << ": pixel (" << sx << ", " << sy << ") view cell ("
                              << column << ", " << row << ") at camera (" << s.x << ", " << s.y << ") phase "
                              << phaseX << "," << phaseY << " wants colour 0x" << std::hex << want;
                wrong++;
            }
        }
}

TEST_P(OverworldScene, EachCellShowsItsMetatileWithoutAWrappedColumnWhileTheCameraWalks)
{
    const int width = GetParam();
    struct Walk
    {
        const char *name;
        s16 x, y;
        s32 sx, sy;
        int frames;
    };
    // A is 20 wide; B joins A's east side 2 rows up.
    const Walk walks[] = {
        {"standing on A", 10, 10, 0, 0, 1},
        {"east into B at 1 px a frame", 16, 12, 1, 0, 16 * 7},
        {"west and north at 2 px a frame", 14, 14, -2, -2, 8 * 6},
    };
    for (const Walk &w : walks)
    {
        PlaceOnA(w.x, w.y);
        sStates.clear();
        sStepFrames = w.frames;
        sSpeedX = w.sx;
        sSpeedY = w.sy;
        orvane_test::SceneOptions scene;
        scene.callback2 = CB2_LoadMap2;
        scene.callback1 = nullptr;
        scene.frames = w.frames + 8;
        scene.fieldWidth = width;
        // The load runs in callback 2's first call; the field after it.
        struct Hook
        {
            static void NoArrival(void) {}
            static void CB2(void)
            {
                // No arrival fade: the picture shows from the first frame.
                gFieldCallback = NoArrival;
                CB2_LoadMap2();
                // The picture is of the map: the avatar the load made stays hidden.
                SetPlayerInvisibility(TRUE);
                if (gPlayerAvatar.spriteId < MAX_SPRITES)
                    gSprites[gPlayerAvatar.spriteId].invisible = TRUE;
                gMain.callback1 = CB1_Walk;
                sStates.clear();
            }
        };
        scene.callback2 = Hook::CB2;
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
        ASSERT_GE(shown.size(), sStates.size()) << w.name;
        // The frames after the load show the recorded states; the first is
        // drawn before its vertical blank copied the tile maps.
        size_t first = shown.size() - sStates.size();
        for (size_t k = 1; k < sStates.size(); k++)
        {
            ASSERT_EQ(shown[first + k].width, width);
            ExpectPicture(shown[first + k], sStates[k], sSpeedX > 0, sSpeedY > 0, width, w.name);
            if (HasFailure())
                break;
        }
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, OverworldScene, testing::Values(240, 432, 960));

}   // namespace
