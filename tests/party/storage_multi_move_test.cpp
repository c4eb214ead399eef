// Storage group moves and held-item moves: the group window's pixels while
// selecting and after a shrink, the bounds of a carried group, a group with
// empty cells put down over creatures, a group carried into the next box,
// the 8-pixel lift and set-down, taking, giving and swapping items with
// their icons, the bounded icon decompression, the item info panel's slides
// and zero-filled data.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/bg.h"
#include "item/item_menu_icons.h"
#include "party/critter_icons.h"
#include "scene_harness.h"
#include "storage_graphics_support.h"
#include "storage_multi_move_support.h"
#include "storage_support.h"

namespace {

using namespace storage_world;
using storage_graphics_world::StoreInBox;

constexpr u8 BOX = CURSOR_AREA_IN_BOX;
constexpr u16 kPotion = critter_world::kItemPotion;
constexpr u16 kOtherItem = critter_world::kItemPotion + 1;

// Item icons: tiles of colour 3 and a palette, as LZ77 streams.
u8 sIconTiles[1024];
u8 sIconPalette[256];
// Streams that claim more than the buffers they are unpacked into.
u8 sLongIconTiles[8192];
u8 sLongIconPalette[2048];
u16 sBg0Map[32 * 32];

class StorageMultiMoveTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        party_world::InstallIcons();
        storage_graphics_world::Install();
        InstallItemIcons();
        PutInParty(0);
        PutInParty(1);
        sInMultiMoveMode = FALSE;
        sHeld = 0;
    }
    void TearDown() override
    {
        sInMultiMoveMode = FALSE;
        gBeforeFrame = nullptr;
        memset(sOamData_ItemIcon, 0, sizeof(sOamData_ItemIcon));
        memset(sAffineAnims_ItemIcon, 0, sizeof(sAffineAnims_ItemIcon));
        memset(sItemIconTable, 0, sizeof(sItemIconTable));
        StorageTest::TearDown();
    }

    static void InstallItemIcons()
    {
        std::vector<u8> tiles(288, 0x33);
        orvane_test::WriteLz77Literals(tiles.data(), (u32)tiles.size(), sIconTiles, sizeof(sIconTiles));
        std::vector<u16> palette(16);
        for (u16 i = 0; i < 16; i++)
            palette[i] = (u16)(0x6000 + i);
        orvane_test::WriteLz77Literals(palette.data(), 32, sIconPalette, sizeof(sIconPalette));
        for (u16 item : {kPotion, kOtherItem})
            sItemIconTable[item] = {PcAddrOf(sIconTiles), PcAddrOf(sIconPalette)};
        sOamData_ItemIcon[0] = {};
        sOamData_ItemIcon[0].size = 2;
        // Every animation: full size at once, then three frames of growth.
        for (u32 a = 0; a < ITEM_ANIM_COUNT; a++)
        {
            AffineAnimCmd *cmd = &sAffineAnims_ItemIcon[a * ITEM_ANIM_CMD_CAPACITY];
            cmd[0].frame = {256, 256, 0, 0};
            cmd[1].frame = {1, 1, 0, 3};
            cmd[2].type = AFFINE_ANIM_CMD_END;
        }
    }

    // Keys: newKeys on the next frame only; held stays held on every frame
    // until changed.
    static inline u16 sHeld;
    static void Press(u16 newKeys, u16 held)
    {
        sHeld = held;
        bool first = true;
        gBeforeFrame = [newKeys, &first] {
            gMain.newKeys = gMain.newAndRepeatedKeys = first ? newKeys : 0;
            gMain.heldKeys = (u16)((first ? newKeys : 0) | sHeld);
            first = false;
        };
        Frame();
        Settle();
        gBeforeFrame = nullptr;
    }
    // Frames until the main task waits for input with the hand at rest.
    static void Settle()
    {
        ASSERT_GE(FramesUntil([] {
                      return ScreenTask() == Task_CritterStorageMain && gStorage->state == 0 &&
                             gStorage->cursorMoveSteps == 0 && !IsItemIconAnimActive();
                  }),
                  0);
    }
    static void PlaceCursor(u8 position)
    {
        SetCursorPosition(BOX, position);
        for (int i = 0; i < 60 && UpdateCursorPos(); i++)
        {
        }
        Settle();
    }

    static u8 WindowPixel(u32 x, u32 y)
    {
        const Window &w = gWindows[gStorage->multiMoveWindowId];
        u32 tile = (y / 8) * w.window.width + x / 8;
        return w.tileData[tile * 64 + (y % 8) * 8 + x % 8];
    }
    // The colour the window shows for the box position's creature at an
    // even pixel column.
    static u8 IconColour(u8 position)
    {
        u16 species = (u16)GetCurrentBoxCritterData(position, CRITTER_FIELD_SPECIES, nullptr);
        u32 personality = GetCurrentBoxCritterData(position, CRITTER_FIELD_PERSONALITY, nullptr);
        const u8 *icon = GetCritterIconPtr(species, personality, TRUE);
        return (u8)(16 * (8 + GetValidCritterIconPalIndex(species)) + (icon[0] & 0xF));
    }
    static u16 Species(u8 box, u8 position)
    {
        return (u16)GetBoxCritterDataAt(box, position, CRITTER_FIELD_SPECIES);
    }
};

// --- Selection ---

// Creatures 10-15 fill columns 0-2 of rows 0 and 1. The window paints each
// position the selection reaches; taking column 2 off again clears it and
// repaints column 1, whose icons the cleared cells overlapped.
TEST_F(StorageMultiMoveTest, TheWindowFollowsTheSelectionAndRepaintsAShrunkEdge)
{
    const u8 positions[] = {0, 1, 2, 6, 7, 8};
    for (u8 i = 0; i < 6; i++)
        StoreInBox(0, positions[i], (u16)(10 + i));
    OpenScreen(OPTION_MOVE_CRITTERS);
    sInMultiMoveMode = TRUE;
    PlaceCursor(0);
    for (u8 p : positions)
        ASSERT_NE(IconColour(p) & 0xF, 0) << (int)p;

    Press(A_BUTTON, A_BUTTON);
    ASSERT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_MULTIPLE_SELECTING);
    EXPECT_EQ((s32)GetBgX(0), -1024);   // 4 pixels right and down
    EXPECT_EQ((s32)GetBgY(0), -1024);
    EXPECT_EQ(WindowPixel(2, 2), IconColour(0));
    EXPECT_EQ(WindowPixel(24 + 20, 2), 0);

    Press(DPAD_RIGHT, A_BUTTON);
    Press(DPAD_RIGHT, A_BUTTON);
    Press(DPAD_DOWN, A_BUTTON);
    ASSERT_EQ(GetBoxCursorPosition(), 8);
    struct
    {
        u32 x, y;
        u8 position;
    } painted[] = {{2, 2, 0}, {24 + 10, 2, 1}, {48 + 10, 2, 2}, {2, 24 + 10, 6}, {24 + 10, 24 + 10, 7}, {48 + 10, 24 + 10, 8}};
    for (const auto &c : painted)
        EXPECT_EQ(WindowPixel(c.x, c.y), IconColour(c.position)) << (int)c.position;
    // Pixels 48-55 of row 0 are where the icons of columns 1 and 2 overlap:
    // column 2, painted last, shows there.
    EXPECT_EQ(WindowPixel(50, 2), IconColour(2));

    Press(DPAD_LEFT, A_BUTTON);
    ASSERT_EQ(GetBoxCursorPosition(), 7);
    for (u32 y : {2u, 24u + 10})
    {
        EXPECT_EQ(WindowPixel(60, y), 0) << y;                            // column 2 alone: cleared
        EXPECT_EQ(WindowPixel(50, y), IconColour(y < 24 ? 1 : 7)) << y;   // the overlap: column 1 again
        EXPECT_EQ(WindowPixel(24 + 10, y), IconColour(y < 24 ? 1 : 7)) << y;
    }
    // Rows shrink the same way.
    Press(DPAD_UP, A_BUTTON);
    EXPECT_EQ(WindowPixel(24 + 10, 24 + 20), 0);
    EXPECT_EQ(WindowPixel(24 + 10, 26), IconColour(1));
    EXPECT_EQ(WindowPixel(24 + 10, 2), IconColour(1));
}

// Releasing A on the anchor itself goes back to the single-creature hand
// with BG 0 reset: the group steps lift nothing when the hand closes on the anchor; the
// screen then grabs that one creature as a single move.
TEST_F(StorageMultiMoveTest, ClosingOnTheAnchorGrabsThatCreatureAlone)
{
    StoreInBox(0, 3, 12);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sInMultiMoveMode = TRUE;
    PlaceCursor(3);
    Press(A_BUTTON, A_BUTTON);
    Press(0, 0);
    for (int i = 0; i < 30; i++)
        Press(0, 0);
    EXPECT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_NORMAL);
    EXPECT_TRUE(sIsCritterBeingMoved);
    EXPECT_EQ(Species(0, 3), 0);
    EXPECT_EQ(GetBgX(0), 0u);
    EXPECT_EQ(GetBgY(0), 0u);
    EXPECT_EQ(GetBgAttribute(0, BG_ATTR_PALETTEMODE), 0);
}

// --- Carrying ---

struct MoveCase
{
    const char *name;
    u8 column, row, columns, rows;
    u8 direction;   // 0 up, 1 down, 2 left, 3 right
    bool moves;
    s16 bgX, bgY;   // the scroll step when it moves
};

const MoveCase kMoves[] = {
    {"WholeBoxUp", 0, 0, 6, 5, 0, false, 0, 0},
    {"WholeBoxDown", 0, 0, 6, 5, 1, false, 0, 0},
    {"WholeBoxLeft", 0, 0, 6, 5, 2, false, 0, 0},
    {"WholeBoxRight", 0, 0, 6, 5, 3, false, 0, 0},
    {"OneColumnAtColumn5Right", 5, 0, 1, 5, 3, false, 0, 0},
    {"OneColumnAtColumn5Left", 5, 0, 1, 5, 2, true, 1024, 0},
    {"TwoRowsDownToTheBottom", 2, 2, 1, 2, 1, true, 0, -1024},
    {"TwoRowsAtTheBottomDown", 2, 3, 1, 2, 1, false, 0, 0},
    {"OneUpFromRow1", 3, 1, 2, 1, 0, true, 0, 1024},
    {"FourColumnsRight", 1, 1, 4, 1, 3, true, -1024, 0},
    {"UnknownDirection", 2, 2, 1, 1, 4, false, 0, 0},
};

class StorageMultiMoveBounds : public StorageMultiMoveTest, public testing::WithParamInterface<MoveCase>
{
};

TEST_P(StorageMultiMoveBounds, TheGroupStaysInTheBox)
{
    const MoveCase &c = GetParam();
    OpenScreen(OPTION_MOVE_CRITTERS);
    storage_multi_move_world::SetCarriedGroup(c.column, c.row, c.columns, c.rows);
    EXPECT_EQ(MultiMove_TryMoveGroup(c.direction), c.moves);
    s8 dx = c.moves && c.direction == 2 ? -1 : c.moves && c.direction == 3 ? 1
                                                                           : 0;
    s8 dy = c.moves && c.direction == 0 ? -1 : c.moves && c.direction == 1 ? 1
                                                                           : 0;
    EXPECT_EQ(sMultiMove->minColumn, c.column + dx);
    EXPECT_EQ(sMultiMove->minRow, c.row + dy);
    EXPECT_EQ(sMultiMove->bgMoveSteps, c.moves ? 6 : 0);
    if (c.moves)
    {
        EXPECT_EQ((s16)sMultiMove->bgX, c.bgX);
        EXPECT_EQ((s16)sMultiMove->bgY, c.bgY);
    }
}

INSTANTIATE_TEST_SUITE_P(Party, StorageMultiMoveBounds, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase> &info) { return info.param.name; });

// A 2 x 2 group holding creatures at positions 0 and 7 only: carried down
// and right, the creature of 7 would land on position 14's and is refused;
// one step up its empty cell lies over position 2's creature, which stays.
TEST_F(StorageMultiMoveTest, EmptyCellsOfAGroupLandOverCreaturesAndLeaveThem)
{
    StoreInBox(0, 0, 10);
    StoreInBox(0, 7, 11);
    StoreInBox(0, 2, 12);
    StoreInBox(0, 14, 13);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sInMultiMoveMode = TRUE;
    PlaceCursor(0);
    Press(A_BUTTON, A_BUTTON);
    Press(DPAD_RIGHT, A_BUTTON);
    Press(DPAD_DOWN, A_BUTTON);
    Press(0, 0);   // the hand closes on the rectangle
    ASSERT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_MULTIPLE_MOVING);
    for (u8 p : {0, 1, 6, 7})
        EXPECT_EQ(Species(0, p), SPECIES_NONE) << (int)p;   // lifted: only the group holds them
    EXPECT_EQ(Species(0, 2), 12);

    Press(DPAD_DOWN, 0);
    Press(DPAD_RIGHT, 0);
    EXPECT_EQ(GetBoxCursorPosition(), 14);
    Press(A_BUTTON, 0);
    EXPECT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_MULTIPLE_MOVING);
    Press(DPAD_UP, 0);
    Press(A_BUTTON, 0);
    EXPECT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_NORMAL);
    EXPECT_EQ(Species(0, 1), 10);
    EXPECT_EQ(Species(0, 8), 11);
    EXPECT_EQ(Species(0, 2), 12);
    EXPECT_EQ(Species(0, 14), 13);
    for (u8 p : {0, 6, 7})
        EXPECT_EQ(Species(0, p), SPECIES_NONE) << (int)p;
    EXPECT_NE(gStorage->boxCrittersSprites[1], nullptr);
    EXPECT_NE(gStorage->boxCrittersSprites[8], nullptr);
    EXPECT_EQ(GetBgX(0), 0u);
    EXPECT_EQ(GetBgY(0), 0u);
}

// Pushed right from column 5, the group scrolls to the next box with it and
// is put down there.
TEST_F(StorageMultiMoveTest, AGroupIsCarriedIntoTheNextBox)
{
    StoreInBox(0, 4, 10);
    StoreInBox(0, 5, 11);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sInMultiMoveMode = TRUE;
    PlaceCursor(4);
    Press(A_BUTTON, A_BUTTON);
    Press(DPAD_RIGHT, A_BUTTON);
    Press(0, 0);
    ASSERT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_MULTIPLE_MOVING);
    Press(DPAD_RIGHT, 0);
    ASSERT_EQ(StorageGetCurrentBox(), 1);
    Press(A_BUTTON, 0);
    EXPECT_EQ(gStorage->inBoxMovingMode, MOVE_MODE_NORMAL);
    EXPECT_EQ(Species(1, 4), 10);
    EXPECT_EQ(Species(1, 5), 11);
    EXPECT_EQ(Species(0, 4), SPECIES_NONE);
    EXPECT_EQ(Species(0, 5), SPECIES_NONE);
}

// BG 0 rises 8 pixels, a pixel a frame, when the group is lifted, and sinks
// the same 8 when it is set down; a carry step scrolls 24 pixels in 6 frames.
TEST_F(StorageMultiMoveTest, TheGroupIsLiftedAndSetDownEightPixels)
{
    StoreInBox(0, 8, 10);
    StoreInBox(0, 9, 11);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sInMultiMoveMode = TRUE;
    PlaceCursor(8);
    Press(A_BUTTON, A_BUTTON);
    Press(DPAD_RIGHT, A_BUTTON);
    std::vector<s32> ys;
    gBeforeFrame = [&] {
        gMain.heldKeys = gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        if (ys.empty() || ys.back() != (s32)GetBgY(0))
            ys.push_back((s32)GetBgY(0));
    };
    Frame();
    Settle();
    ASSERT_EQ(ys.front(), -1024);
    ASSERT_EQ(ys.size(), 9u);
    for (size_t i = 1; i < ys.size(); i++)
        EXPECT_EQ(ys[i] - ys[i - 1], 256) << i;

    Press(DPAD_DOWN, 0);
    ASSERT_EQ(sMultiMove->minRow, 2);
    EXPECT_EQ((s32)GetBgY(0), 1024 - 6 * 1024);   // 24 pixels in 6 frames

    ys.clear();
    gBeforeFrame = [&] {
        if (ys.empty() || ys.back() != (s32)GetBgY(0))
            ys.push_back((s32)GetBgY(0));
    };
    gKeys.push_back(A_BUTTON);
    Frame();
    ASSERT_GE(FramesUntil([] { return gStorage->state == 0 && ScreenTask() == Task_CritterStorageMain; }), 0);
    gBeforeFrame = nullptr;
    // Down 8 pixels from where it was carried, then back to the plain layer.
    ASSERT_GE(ys.size(), 10u);
    for (size_t i = 1; i < 9; i++)
        EXPECT_EQ(ys[i] - ys[i - 1], -256) << i;
    EXPECT_EQ(ys.back(), 0);
    EXPECT_EQ(Species(0, 14), 10);
    EXPECT_EQ(Species(0, 15), 11);
}

// --- As the player sees it ---

// The scene: the screen opened in the move-creatures option; once it waits
// for input, Select turns the quick mode on, A opens the hand on position 0,
// Right takes position 1 in, and letting go lifts the pair.
struct LiftScene
{
    int frame = 0;
    size_t step = 0;
    bool waiting = false;
    std::vector<int> lifting;   // frames in which the grab step ran
};

LiftScene *sLift;

void CB2_OpenMoveCreatures()
{
    EnterCritterStorage(OPTION_MOVE_CRITTERS);
}

void CB1_LiftScene()
{
    LiftScene &scene = *sLift;
    int frame = scene.frame++;
    struct
    {
        u16 newKeys, held;
    } steps[] = {{SELECT_BUTTON, 0}, {A_BUTTON, A_BUTTON}, {DPAD_RIGHT, A_BUTTON}, {0, 0}};
    gMain.newKeys = gMain.newAndRepeatedKeys = 0;
    if (gStorage == nullptr || gTasks[gStorage->taskId].func != Task_CritterStorageMain)
        return;
    if (sMultiMove != nullptr && sMultiMove->funcId == MULTIMOVE_GRAB_SELECTION && gStorage->state == 7)
        scene.lifting.push_back(frame);
    bool ready = gStorage->state == 0 && gStorage->cursorMoveSteps == 0;
    if (scene.step < ARRAY_COUNT(steps))
    {
        gMain.heldKeys = scene.step > 0 ? steps[scene.step - 1].held : 0;
        if (ready)
        {
            gMain.newKeys = gMain.newAndRepeatedKeys = steps[scene.step].newKeys;
            gMain.heldKeys = (u16)(steps[scene.step].newKeys | steps[scene.step].held);
            scene.step++;
        }
    }
    else
    {
        gMain.heldKeys = 0;
    }
}

// The group rises a pixel a frame for 8 frames, and where its sprites were
// the screen now shows BG 0's painted icon in the halfway-to-white colours.
TEST_F(StorageMultiMoveTest, TheLiftedGroupIsDrawnFromTheLayer)
{
    StoreInBox(0, 0, 10);
    StoreInBox(0, 1, 11);
    LiftScene scene;
    sLift = &scene;
    orvane_test::SceneOptions options;
    options.callback1 = CB1_LiftScene;
    options.callback2 = CB2_OpenMoveCreatures;
    options.frames = 240;
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(options);
    ASSERT_EQ(shown.size(), 240u);
    ASSERT_EQ(scene.step, 4u);
    ASSERT_FALSE(scene.lifting.empty());
    // The scroll register as each frame was drawn, from the grab on.
    std::vector<u16> offsets;
    for (int f = scene.lifting.front(); f < 240; f++)
        if (offsets.empty() || offsets.back() != shown[f].Reg(REG_OFFSET_BG0VOFS))
            offsets.push_back(shown[f].Reg(REG_OFFSET_BG0VOFS));
    ASSERT_EQ(offsets.size(), 9u);
    EXPECT_EQ(offsets.front() & 0x1FF, 0x1FC);   // 4 pixels down while selecting
    for (size_t i = 1; i < offsets.size(); i++)
        EXPECT_EQ((offsets[i] - offsets[i - 1]) & 0x1FF, 1) << i;
    EXPECT_EQ(offsets.back() & 0x1FF, 4);

    // Cell 0 now spans x 84-115 and y 20-51 of the screen.
    const orvane_test::SceneFrame &last = shown.back();
    u8 index = 0;
    {
        u16 species = 10;
        const u8 *icon = GetCritterIconPtr(species, 0x500, TRUE);
        index = (u8)(16 * (8 + GetValidCritterIconPalIndex(species)) + (icon[0] & 0xF));
    }
    EXPECT_EQ(last.Pixel(88, 48), PcColorToPixel(last.Color(index)));
    EXPECT_NE(last.Color(index), gPlttBufferUnfaded[index]);   // blended toward white
}

// --- Items ---

class StorageMultiMoveItems : public StorageMultiMoveTest
{
protected:
    void SetUp() override
    {
        StorageMultiMoveTest::SetUp();
        StoreInBox(0, 3, 10, kPotion);
        StoreInBox(0, 4, 11);
        StoreInBox(0, 5, 12, kOtherItem);
        OpenScreen(OPTION_MOVE_ITEMS);
    }
    static u8 ObjMode(u8 position) { return gStorage->boxCrittersSprites[position]->oam.objMode; }
    static u16 Held(u8 position) { return (u16)GetBoxCritterDataAt(0, position, CRITTER_FIELD_HELD_ITEM); }
    static void WaitIcons()
    {
        ASSERT_GE(FramesUntil([] { return !IsItemIconAnimActive(); }, 60), 0);
    }
    static void ShowItemAt(u8 position)
    {
        sCursorPosition = (s8)position;
        TrySetDisplayCritterData();
        TryLoadItemIconAtPos(BOX, position);
        WaitIcons();
    }
};

TEST_F(StorageMultiMoveItems, TakeAndGiveChangeTheCreaturesIcons)
{
    ShowItemAt(3);
    u8 icon = GetItemIconIdxByPosition(BOX, 3);
    ASSERT_LT(icon, 3);
    Sprite *sprite = gStorage->itemIcons[icon].sprite;
    EXPECT_EQ(sprite->x, 112 + 24 * 3);
    EXPECT_EQ(sprite->y, 56);
    EXPECT_FALSE(sprite->invisible);

    Item_FromCritterToMoving(BOX, 3);
    EXPECT_EQ(Held(3), 0);
    EXPECT_EQ(ObjMode(3), 1);   // see-through
    EXPECT_EQ(GetMovingItem(), kPotion);
    EXPECT_TRUE(IsActiveItemMoving());
    EXPECT_TRUE(IsItemIconAnimActive());
    WaitIcons();
    // It flew 12 steps, then follows the hand.
    EXPECT_EQ(sprite->callback, SpriteCB_ItemIcon_SetPosToCursor);
    EXPECT_EQ(sprite->x, 112 + 24 * 3 - 8);   // 7.5 pixels left
    Frame();
    EXPECT_EQ(sprite->x, gStorage->cursorSprite->x + 4);
    EXPECT_EQ(sprite->y, gStorage->cursorSprite->y + gStorage->cursorSprite->y2 + 8);

    Item_GiveMovingToCritter(BOX, 4);
    EXPECT_EQ(Held(4), kPotion);
    EXPECT_EQ(ObjMode(4), 0);
    WaitIcons();
    EXPECT_EQ(gStorage->itemIcons[icon].cursorArea, BOX);
    EXPECT_EQ(gStorage->itemIcons[icon].cursorPos, 4);
    EXPECT_EQ(sprite->x, 112 + 24 * 4);
    EXPECT_EQ(sprite->y, 56);
}

// The icon on the creature swings out to one side on its way to the hand,
// the hand's icon to the other on its way down; the items change places.
TEST_F(StorageMultiMoveItems, SwitchSwingsBothIcons)
{
    ShowItemAt(3);
    Item_FromCritterToMoving(BOX, 3);
    WaitIcons();
    ShowItemAt(5);
    u8 toHand = GetItemIconIdxByPosition(BOX, 5);
    u8 toCreature = GetItemIconIdxByPosition(ITEM_ICON_AREA_HAND, 0);
    ASSERT_LT(toHand, 3);
    ASSERT_LT(toCreature, 3);
    ASSERT_NE(toHand, toCreature);

    Item_SwitchCrittersWithMoving(BOX, 5);
    EXPECT_EQ(Held(5), kPotion);
    EXPECT_EQ(GetMovingItem(), kOtherItem);
    std::vector<s16> up, down;
    int frames = FramesUntil([&] {
        up.push_back(gStorage->itemIcons[toHand].sprite->x2);
        down.push_back(gStorage->itemIcons[toCreature].sprite->x2);
        return !IsItemIconAnimActive();
    });
    ASSERT_GE(frames, 12);
    s16 maxUp = *std::max_element(up.begin(), up.end());
    s16 minDown = *std::min_element(down.begin(), down.end());
    EXPECT_GT(maxUp, 8);
    EXPECT_EQ(minDown, -maxUp);
    EXPECT_EQ(up.back(), 0);
    EXPECT_EQ(down.back(), 0);
    EXPECT_EQ(gStorage->itemIcons[toHand].cursorArea, ITEM_ICON_AREA_HAND);
    EXPECT_EQ(gStorage->itemIcons[toCreature].cursorArea, BOX);
    EXPECT_EQ(gStorage->itemIcons[toCreature].cursorPos, 5);
}

// Storing in the bag and hiding let the icon go once its animation ended.
TEST_F(StorageMultiMoveItems, IconsGoAwayWhenTheirAnimationEnds)
{
    ShowItemAt(3);
    u8 icon = GetItemIconIdxByPosition(BOX, 3);
    Item_TakeCritters(BOX, 3);
    EXPECT_EQ(Held(3), 0);
    EXPECT_EQ(ObjMode(3), 1);
    EXPECT_TRUE(gStorage->itemIcons[icon].active);
    WaitIcons();
    EXPECT_FALSE(gStorage->itemIcons[icon].active);
    EXPECT_TRUE(gStorage->itemIcons[icon].sprite->invisible);
    EXPECT_FALSE(IsActiveItemMoving());

    // Three icons at most: a fourth position shows none.
    for (u8 i = 0; i < 3; i++)
        SetItemIconActive(i, TRUE);
    TryLoadItemIconAtPos(BOX, 5);
    EXPECT_FALSE(IsItemIconAtPosition(BOX, 5));
    InitItemIconInCursor(kPotion);
    EXPECT_EQ(GetMovingItem(), kPotion);
    EXPECT_FALSE(IsActiveItemMoving());
}

// The icon's streams are cut at the scratch buffers' ends: what follows them
// in the screen's record is untouched.
TEST_F(StorageMultiMoveItems, IconDecompressionStaysInItsBuffers)
{
    std::vector<u8> tiles(6000, 0x44);
    orvane_test::WriteLz77Literals(tiles.data(), (u32)tiles.size(), sLongIconTiles, sizeof(sLongIconTiles));
    std::vector<u8> palette(1500, 0x55);
    orvane_test::WriteLz77Literals(palette.data(), (u32)palette.size(), sLongIconPalette, sizeof(sLongIconPalette));
    memset(gStorage->wallpaperBgTilemapBuffer, 0xA5, sizeof(gStorage->wallpaperBgTilemapBuffer));
    LoadItemIconGfx(0, reinterpret_cast<const u32 *>(sLongIconTiles), nullptr);
    EXPECT_EQ(gStorage->wallpaperBgTilemapBuffer[0], 0xA5);
    EXPECT_EQ(gStorage->itemIconBuffer[0], 0x44);
    EXPECT_EQ(gStorage->itemIconBuffer[96], 0);   // the frame's empty right column
    LoadItemIconGfx(0, reinterpret_cast<const u32 *>(sIconTiles), reinterpret_cast<const u32 *>(sLongIconPalette));
    EXPECT_EQ(gStorage->wallpaperBgTilemapBuffer[0], 0xA5);
    EXPECT_EQ(gStorage->wallpaperBgTilemapBuffer[4095], 0xA5);
    EXPECT_EQ(gPlttBufferUnfaded[gStorage->itemIcons[0].palIndex], 0x5555);
}

// --- Item info panel ---

TEST_F(StorageMultiMoveItems, TheInfoPanelSlidesInAndOutIn25Frames)
{
    SetBgTilemapBuffer(0, sBg0Map);
    memset(sBg0Map, 0, sizeof(sBg0Map));
    InitItemInfoWindow();
    auto at = [](u32 x, u32 y) { return *GetBgTilemapEntry(0, x, y); };
    EXPECT_EQ(at(0, 12) & 0x3FF, ITEM_INFO_FRAME_TILE + 1);   // only the right edge
    int in = 1;
    while (UpdateItemInfoWindowSlideIn())
        in++;
    EXPECT_EQ(in, 25);
    EXPECT_FALSE(UpdateItemInfoWindowSlideIn());
    u16 base = GetBgAttribute(0, BG_ATTR_BASETILE);
    EXPECT_EQ(at(0, 12), (u16)((base + 20) | 15 << 12));
    EXPECT_EQ(at(24, 19) & 0x3FF, base + 20 + 24 + 7 * 25);
    EXPECT_EQ(at(25, 15) & 0x3FF, ITEM_INFO_FRAME_TILE + 1);
    EXPECT_EQ(at(25, 11) & 0x3FF, ITEM_INFO_FRAME_TILE + 2);
    EXPECT_EQ(at(25, 20) & 0x3FF, ITEM_INFO_FRAME_TILE + 3);
    EXPECT_EQ(at(3, 20), (u16)(ITEM_INFO_FRAME_TILE | 0x800 | 15 << 12));

    int out = 1;
    while (UpdateItemInfoWindowSlideOut())
        out++;
    EXPECT_EQ(out, 25);
    for (u32 y = 11; y <= 20; y++)
        for (u32 x = 0; x <= 25; x++)
            EXPECT_EQ(at(x, y), 0) << x << "," << y;
}

// --- Zero-filled data ---

// With the item icons' data all zero, icons still come and go, so the
// screen's waits end.
TEST_F(StorageMultiMoveTest, ZeroDataItemIconsFinish)
{
    memset(sOamData_ItemIcon, 0, sizeof(sOamData_ItemIcon));
    memset(sAffineAnims_ItemIcon, 0, sizeof(sAffineAnims_ItemIcon));
    memset(sItemIconTable, 0, sizeof(sItemIconTable));
    StoreInBox(0, 3, 10, kPotion);
    OpenScreen(OPTION_MOVE_ITEMS);
    sCursorPosition = 3;
    TrySetDisplayCritterData();
    TryLoadItemIconAtPos(BOX, 3);
    EXPECT_GE(FramesUntil([] { return !IsItemIconAnimActive(); }, 60), 0);
    Item_FromCritterToMoving(BOX, 3);
    EXPECT_GE(FramesUntil([] { return !IsItemIconAnimActive(); }, 60), 0);
    EXPECT_TRUE(IsActiveItemMoving());
    MoveItemFromCursorToBag();
    EXPECT_GE(FramesUntil([] { return !IsItemIconAnimActive(); }, 60), 0);
    EXPECT_FALSE(IsActiveItemMoving());
}

}   // namespace
