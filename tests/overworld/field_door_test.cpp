// Doors: the frame lists drawn into the door tiles and the door's cells, the
// refusals, the sounds and the doors set open or closed.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "constants/field.h"
#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/field_door.h"
#include "overworld/fieldmap.h"
#include "vnt/hardware.h"
#include "warp_world.h"

namespace {

using namespace warp_world;

constexpr s16 kDoorX = 12, kDoorY = 10;

class FieldDoor : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallWarpWorld();
        // Entering two cells south of the door keeps the door cell and the one above it inside the
        // camera's window; single cells outside it are not drawn.
        EnterAt({kDoorX, (s16)(kDoorY + 2)}, DIR_NORTH);
    }

    // The frame each task frame left in the door tiles (0 none), and the
    // entries of the door cell, until the animation ends.
    struct Shown
    {
        u8 tileByte;
        std::array<u16, 8> cell;
    };
    // Steps the animation by hand, one RunTasks a frame. The limit of 40 turns a task that does
    // not end into a wrong frame count instead of a hang, and a refused request (-1) gives an
    // empty list without indexing gTasks.
    static std::vector<Shown> Run(s8 taskId, s16 x, s16 y)
    {
        std::vector<Shown> shown;
        for (int frame = 0; frame < 40 && taskId >= 0 && gTasks[taskId].isActive; frame++)
        {
            // Cleared before every frame, so a nonzero byte afterwards means that this very frame
            // copied tiles.
            memset(gPcVram + DOOR_TILE_START * 32, 0, DOOR_TILE_BYTES);
            RunTasks();
            // Reads the last byte of the door tiles, so a copy that stops short is noticed as
            // well.
            shown.push_back({gPcVram[DOOR_TILE_START * 32 + DOOR_TILE_BYTES - 1], CellEntries(x, y)});
        }
        return shown;
    }
    static u16 Entry(u16 tile, u8 palette)
    {
        // The palette sits in the top four bits: Entry(1016, 1) is 0x13F8.
        return (u16)((palette << 12) | tile);
    }
};

TEST_F(FieldDoor, FramesShowDurationPlusOneAndTheTerminatorNever)
{
    PutDoor(kDoorX, kDoorY, kSmallDoor);
    s8 task = FieldAnimateDoorOpen(kDoorX, kDoorY);
    ASSERT_GE(task, 0);
    std::vector<Shown> shown = Run(task, kDoorX, kDoorY);
    // Durations 1, 2 and 3: the frames are copied on their first frame only.
    const u8 want[] = {kSheetByte(0), 0, kSheetByte(1), 0, 0, kSheetByte(2), 0, 0, 0};
    // Each list entry lasts its duration plus one: 2 + 3 + 4 = 9 frames, with the copies at frames
    // 0, 2 and 5. The terminator adds none.
    ASSERT_EQ(shown.size(), sizeof want);
    for (size_t i = 0; i < shown.size(); i++)
        EXPECT_EQ(shown[i].tileByte, want[i]) << "frame " << i;
    EXPECT_FALSE(FieldIsDoorAnimationRunning());
    // A 1x1 door: tiles 1016-1019 below with palettes 1-4, tile 0 above with
    // palettes 5-8.
    const std::array<u16, 8> cell = {Entry(1016, 1), Entry(1017, 2), Entry(1018, 3), Entry(1019, 4),
                                     Entry(0, 5), Entry(0, 6), Entry(0, 7), Entry(0, 8)};
    EXPECT_EQ(shown.back().cell, cell);
    // The last frame is the entry before the terminator, index 2 of three.
    EXPECT_EQ(GetLastDoorAnimFrame(sDoorAnimFrames_OpenSmall), &sDoorAnimFrames_OpenSmall[2]);
}

TEST_F(FieldDoor, TallDoorDrawsBothCellsAndSetClosedRestoresBoth)
{
    PutDoor(kDoorX, kDoorY, kTallDoor);
    // Draws the map's own metatiles first, so that the entries saved below are the ones a closed
    // door must bring back in both cells.
    CurrentMapDrawMetatileAt(kDoorX, kDoorY);
    CurrentMapDrawMetatileAt(kDoorX, kDoorY - 1);
    const std::array<u16, 8> mapDoor = CellEntries(kDoorX, kDoorY), mapAbove = CellEntries(kDoorX, kDoorY - 1);

    FieldSetDoorOpened(kDoorX, kDoorY);
    EXPECT_EQ(gPcVram[DOOR_TILE_START * 32], kSheetByte(1)) << "the open list's last frame";
    // The cell above: tiles 1016-1019 with palettes 1-8; the door cell:
    // tiles 1020-1023 with palettes 5-12.
    const std::array<u16, 8> above = {Entry(1016, 1), Entry(1017, 2), Entry(1018, 3), Entry(1019, 4),
                                      Entry(0, 5), Entry(0, 6), Entry(0, 7), Entry(0, 8)};
    const std::array<u16, 8> door = {Entry(1020, 5), Entry(1021, 6), Entry(1022, 7), Entry(1023, 8),
                                     Entry(0, 9), Entry(0, 10), Entry(0, 11), Entry(0, 12)};
    EXPECT_EQ(CellEntries(kDoorX, kDoorY - 1), above);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY), door);

    // Closing has to restore the upper cell too; otherwise the top half of the open door would
    // stay on the map.
    FieldSetDoorClosed(kDoorX, kDoorY);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY), mapDoor);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY - 1), mapAbove);

    // The close list ends on the map's own door: both cells again.
    FieldSetDoorOpened(kDoorX, kDoorY);
    s8 task = FieldAnimateDoorClose(kDoorX, kDoorY);
    ASSERT_GE(task, 0);
    std::vector<Shown> shown = Run(task, kDoorX, kDoorY);
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY), mapDoor);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY - 1), mapAbove);
}

TEST_F(FieldDoor, RequestsWithoutADoorOrDuringAnAnimationAreRefused)
{
    PutDoor(kDoorX, kDoorY, kSmallDoor);
    // This cell behaves as a door but has no graphics row, so it passes the behaviour check and is
    // refused at the row lookup.
    PutDoor(kDoorX + 2, kDoorY, kRowlessDoor);
    struct Case
    {
        const char *name;
        s16 x, y;
        bool open;
        s8 expected;
    };
    const Case cases[] = {
        {"plain floor", kDoorX + 1, kDoorY, true, -1},
        {"a door behaviour without a door row", kDoorX + 2, kDoorY, true, -1},
        {"closing a door without a row", kDoorX + 2, kDoorY, false, -1},
    };
    for (const Case &c : cases)
    {
        s8 got = c.open ? FieldAnimateDoorOpen(c.x, c.y) : FieldAnimateDoorClose(c.x, c.y);
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_FALSE(FieldIsDoorAnimationRunning()) << c.name;
    }
    ASSERT_GE(FieldAnimateDoorOpen(kDoorX, kDoorY), 0);
    // Saved after the accepted request, so that the comparison covers just the two refused ones.
    const std::array<u16, 8> before = CellEntries(kDoorX, kDoorY);
    EXPECT_EQ(FieldAnimateDoorClose(kDoorX, kDoorY), -1) << "a second request while one animates";
    EXPECT_EQ(FieldAnimateDoorOpen(kDoorX, kDoorY), -1);
    // One task means that neither refusal left a second animation behind, which would write to the
    // same door tiles.
    EXPECT_EQ(GetTaskCount(), 1);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY), before) << "the refusal draws nothing";
}

TEST_F(FieldDoor, SoundsByDoorKind)
{
    PutDoor(kDoorX, kDoorY, kSmallDoor);
    PutDoor(kDoorX + 1, kDoorY, kTallDoor);
    PutDoor(kDoorX + 2, kDoorY, kRowlessDoor);
    EXPECT_EQ(GetDoorSoundEffect(kDoorX, kDoorY), 241);
    EXPECT_EQ(GetDoorSoundEffect(kDoorX + 1, kDoorY), 18);
    // A door without a graphics row still gets a sound, the same 18 as the tall door; the small
    // door's row selects 241.
    EXPECT_EQ(GetDoorSoundEffect(kDoorX + 2, kDoorY), 18);
}

TEST_F(FieldDoor, RowsWhoseSheetLiesOutsideTheGameDataDrawNothing)
{
    PutDoor(kDoorX, kDoorY, kSmallDoor);
    // Points the small door's row at an address outside the game data. The door is still found, so
    // it is the sheet lookup that has to stop the drawing, before the cell entries change.
    sDoorGraphics[0].tiles = 0x12345678;
    const std::array<u16, 8> before = CellEntries(kDoorX, kDoorY);
    FieldSetDoorOpened(kDoorX, kDoorY);
    EXPECT_EQ(CellEntries(kDoorX, kDoorY), before);
}

}   // namespace
