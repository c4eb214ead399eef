// The itemfinder with hidden items on both sides of a connection: the
// nearest item and its tie rules, underfoot items, the window, pings, the
// arrow direction table, arrow and star motion, the answer tasks; and the
// renewal of hidden items after 1500 steps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "hidden_item_world.h"
#include "overworld/itemfinder.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/renewable_hidden_items.h"
#include "script/event_data.h"
#include "script/script.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"

namespace {

using namespace hidden_item_world;

// Runs the itemfinder's search, its answer tasks and its sprites against a player at kPlayer
// facing west, and then the step-counted renewal of hidden items. Each search test first picks the
// findable items with OnlyFindable, then lets the search write its result into a task's data:
// offset in 0 and 1, a found mark in 2, pings in 4, underfoot in 6. The animation tests advance
// frames by hand, tasks first and sprites after, because the helpers recognise a new arrow by its
// having moved exactly once. The renewal test works on the flags and the step variable alone and
// steers the random roll by choosing the seed.
class ItemfinderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        gMain = Main{};
        ResetTasks();
        avatar_world::EnterWithAvatar(kPlayer, DIR_WEST);
        InstallHiddenItems();
        // The number tables the item id is printed with.
        s32 power = 1;
        // The step expression runs i++ before it tests i, so after i = 9 the multiplication is
        // skipped. The last power, 1,000,000,000, still fits an s32; ten times that would be
        // signed overflow.
        for (int i = 0; i < 10; i++, power = i < 10 ? power * 10 : power)
        {
            sDigits[i] = (u8)(CHAR_0 + i);
            sPowersOfTen[i] = power;
        }
        // Scripts start idle and controls unlocked, so the dig-up test can credit the lock and the
        // enabled script to the task it runs.
        ScriptContext_Init();
        UnlockPlayerFieldControls();
    }
    // The dig-up test ends with the controls locked, and that state is global, so it is undone
    // here.
    void TearDown() override { UnlockPlayerFieldControls(); }
    // Only map A's events are passed to the search. The B_ items in the cases must therefore be
    // reached through the map connection.
    static const MapEvents *EventsA() { return &gMapEvents[field_world::kMapA]; }
};

TEST_F(ItemfinderTest, TheSearchFindsTheNearestUnfoundItem)
{
    struct Case
    {
        const char *name;
        std::initializer_list<HiddenItem> findable;
        bool found;
        // Offsets run from the player to the item, east and south positive: A_WEST3 gives -3, 0
        // and A_SOUTH3 gives 0, 3.
        s16 dx, dy;
        u8 pings;
        bool underfoot;
    };
    // Distance is compared as |dx| + |dy|, so the item 2 cells east beats the one 3 cells west.
    // The ping count follows the larger axis instead: (-3, -3) sums to 6 yet gives 4 pings, while
    // (1, 4) sums to 5 and gives 2.
    const Case cases[] = {
        {"the nearer item is across the connection", {A_WEST3, B_EAST2}, true, 2, 0, 4, false},
        {"the map's own", {A_WEST3}, true, -3, 0, 4, false},
        {"outside the window", {A_FAR}, false, 0, 0, 0, false},
        {"an underfoot item under the player", {A_UNDERFOOT, B_EAST2}, true, 0, 0, 3, true},
        {"an underfoot item one cell away counts nowhere", {A_UNDER_NEAR}, false, 0, 0, 0, false},
        {"across the connection an underfoot item counts nowhere", {B_EAST2_UF}, false, 0, 0, 0, false},
        {"a plain item under the player is no underfoot item", {A_HERE, A_WEST3}, true, 0, 0, 4, false},
        {"equal sums: the smaller vertical distance", {A_DIAG3, A_SOUTH3, A_WEST3}, true, -3, 0, 4, false},
        {"equal sums and rows: further south", {A_NORTH3, A_SOUTH3}, true, 0, 3, 4, false},
        {"3 diagonally: 4 pings", {A_DIAG3}, true, -3, -3, 4, false},
        {"4 away: 2 pings", {A_EAST4}, true, 1, 4, 2, false},
        {"nothing findable", {}, false, 0, 0, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        OnlyFindable(c.findable);
        // The task serves only as storage for the result. Each case gets its own, since a
        // candidate kept in the data would compete with the next search.
        u8 taskId = CreateTask(TaskDummy, 0);
        s16 *data = gTasks[taskId].data;
        EXPECT_EQ(HiddenItemIsWithinRangeOfPlayer(EventsA(), taskId), c.found);
        // Without a find only the return value is specified; the offsets and pings in those rows
        // are fillers.
        if (c.found)
        {
            EXPECT_EQ(data[0], c.dx);
            EXPECT_EQ(data[1], c.dy);
            EXPECT_EQ(data[4], c.pings);
            EXPECT_EQ(data[6], c.underfoot ? 1 : 0);
        }
        DestroyTask(taskId);
    }
}

TEST_F(ItemfinderTest, TheUnderfootItemIsHandedToTheDigUpScript)
{
    OnlyFindable({A_UNDERFOOT});
    u8 taskId = CreateTask(TaskDummy, 0);
    ASSERT_TRUE(HiddenItemIsWithinRangeOfPlayer(EventsA(), taskId));
    // Flag, item and quantity travel to the script in three special variables. The item number is
    // also left as text in gStringVar1.
    EXPECT_EQ(gSpecialVar_0x8004, kFlagBase + A_UNDERFOOT);
    EXPECT_EQ(gSpecialVar_0x8005, kItemBase + A_UNDERFOOT);
    EXPECT_EQ(gSpecialVar_0x8006, 1);
    // The terminator is part of the comparison, so padding or a fourth digit would fail.
    const u8 digits[] = {CHAR_2, CHAR_0, CHAR_3, EOS};   // item 203
    EXPECT_EQ(memcmp(gStringVar1, digits, sizeof(digits)), 0);

    // The tiles are loaded first so that the missing tag afterwards shows that the task released
    // them.
    LoadArrowAndStarTiles();
    Task_ItemfinderUnderfootDigUpItem(taskId);
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(GetSpriteTileStartByTag(ITEMFINDER_TILE_TAG), SPRITE_TAG_NONE);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_TRUE(ScriptContext_IsEnabled());
}

TEST_F(ItemfinderTest, CloserRegistrationsReplaceTheKeptOne)
{
    struct Case
    {
        s16 keptX, keptY, newX, newY;
        bool replaces;
    };
    // The smaller |x| + |y| wins, then the smaller |y|, then the larger y. (2, 1) and (3, 0) both
    // sum to 3, and (3, 0) wins with its |y| of 0. On a complete tie, as with (-1, 2) and (1, 2),
    // the first one stays.
    const Case cases[] = {
        {3, 0, 2, 0, true},
        {2, 0, 3, 0, false},
        {2, 1, 3, 0, true},
        {3, 0, 2, 1, false},
        {0, -3, 0, 3, true},
        {0, 3, 0, -3, false},
        {-1, 2, 1, 2, false},
        {1, -2, -1, 2, true},
        {-5, 0, 0, -5, false},
        {0, -5, -5, 0, true},
    };
    for (const Case &c : cases)
    {
        u8 taskId = CreateTask(TaskDummy, 0);
        // Nothing is kept yet, so the first call stores its offset whatever the distance; only the
        // second call is a real comparison.
        RegisterHiddenItemRelativeCoordsIfCloser(taskId, c.keptX, c.keptY);
        RegisterHiddenItemRelativeCoordsIfCloser(taskId, c.newX, c.newY);
        EXPECT_EQ(gTasks[taskId].data[0], c.replaces ? c.newX : c.keptX) << c.keptX << "," << c.keptY;
        EXPECT_EQ(gTasks[taskId].data[1], c.replaces ? c.newY : c.keptY) << c.newX << "," << c.newY;
        EXPECT_EQ(gTasks[taskId].data[2], 1);
        DestroyTask(taskId);
    }
}

TEST_F(ItemfinderTest, TheArrowPointsAlongTheLargerDistance)
{
    // Each row is dx, dy and the direction: 0 for no offset, 1 north, 2 east, 3 south, 4 west.
    // Equal distances go to the vertical axis, so (3, -3) is north, while (4, -3) is east.
    const s16 cases[][3] = {
        {0, 0, 0},
        {3, -3, 1},
        {4, -3, 2},
        {0, -1, 1},
        {2, 2, 3},
        {3, 2, 2},
        {0, 5, 3},
        {5, 0, 2},
        {-3, 3, 3},
        {-4, 3, 4},
        {-1, 0, 4},
        {-3, -3, 1},
        {-4, -3, 4},
        {-1, -7, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetPlayerDirectionTowardsHiddenItem(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

struct Track
{
    std::vector<Coords16> at;   // positions while alive, after each frame
};

// Advances all sprites until this one is destroyed. The cap of 80 frames ends the loop for a
// sprite that never leaves, and the callers then see it still in use.
Track Follow(u8 spriteId)
{
    Track t;
    Sprite *s = &gSprites[spriteId];
    for (int frame = 0; frame < 80 && s->inUse; frame++)
    {
        AnimateSprites();
        // The callback may have destroyed the sprite in this very frame, so it is checked again.
        // The destroying frame adds no position.
        if (s->inUse)
            t.at.push_back({s->x, s->y});
    }
    return t;
}

// Returns the highest slot with this callback, which is the newest sprite only while a single one
// is alive. The arrow test follows each arrow to its end before making another.
u8 LastSpriteWith(SpriteCallback cb)
{
    for (int i = MAX_SPRITES - 1; i >= 0; i--)
        if (gSprites[i].inUse && gSprites[i].callback == cb)
            return (u8)i;
    return SPRITE_NONE;
}

// The arrow made this frame: it has moved once.
u8 NewestArrow()
{
    // data[1] and data[2] are the step per frame, data[3] and data[4] the sum so far. They agree
    // after exactly one move; an older arrow with step 100 already holds 200 or more.
    for (int i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == SpriteCallback_Arrow && gSprites[i].data[3] == gSprites[i].data[1] &&
            gSprites[i].data[4] == gSprites[i].data[2])
            return (u8)i;
    return SPRITE_NONE;
}

bool InBox(Coords16 p)
{
    // All four bounds are inclusive: x = 132 is still inside and x = 133 is out.
    return p.x >= 105 && p.x <= 132 && p.y >= 61 && p.y <= 88;
}

TEST_F(ItemfinderTest, ArrowsAndTheStarLeaveTheirBoxAndAreGone)
{
    struct Case
    {
        const char *name;
        u8 direction;
        s16 stepX, stepY;   // the sign of the motion
    };
    const Case cases[] = {
        {"north", 1, 0, -1},
        {"east", 2, 1, 0},
        {"south", 3, 0, 1},
        {"west", 4, -1, 0},
        {"none: the facing (west)", 0, -1, 0},
    };
    LoadArrowAndStarTiles();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first argument is the arrow's number, which shows up both as its animation and in
        // data[7].
        CreateArrowSprite(2, c.direction);
        u8 id = LastSpriteWith(SpriteCallback_Arrow);
        ASSERT_NE(id, SPRITE_NONE);
        EXPECT_EQ(gSprites[id].animNum, 2);
        EXPECT_EQ(gSprites[id].data[7], 2);
        Track t = Follow(id);
        EXPECT_FALSE(gSprites[id].inUse);
        ASSERT_GE(t.at.size(), 2u);
        for (size_t i = 0; i < t.at.size(); i++)
        {
            EXPECT_EQ(InBox(t.at[i]), i + 1 < t.at.size()) << i;   // one frame outside, then destroyed
            EXPECT_TRUE(c.stepX != 0 || t.at[i].x == ITEMFINDER_ARROW_X) << i;
            EXPECT_TRUE(c.stepY != 0 || t.at[i].y == ITEMFINDER_ARROW_Y) << i;
            // Progress is measured along the expected direction and may stall but not shrink,
            // because a step below one pixel leaves the whole-pixel position unchanged in some
            // frames.
            EXPECT_GE((t.at[i].x - ITEMFINDER_ARROW_X) * c.stepX + (t.at[i].y - ITEMFINDER_ARROW_Y) * c.stepY,
                      i > 0 ? (t.at[i - 1].x - ITEMFINDER_ARROW_X) * c.stepX +
                                  (t.at[i - 1].y - ITEMFINDER_ARROW_Y) * c.stepY
                            : 0)
                << i;
        }
    }
    // 100/256 pixels a frame: 13 pixels east take 34 frames.
    CreateArrowSprite(0, 2);
    // After 33 frames the arrow has gone 3300/256, or 12 whole pixels, and is still inside; after
    // 34 it is 3400/256, or 13, and outside. The next frame destroys it and is not counted.
    EXPECT_EQ(Follow(LastSpriteWith(SpriteCallback_Arrow)).at.size(), 34u);

    u8 star = CreateStarSprite();
    ASSERT_NE(star, SPRITE_NONE);
    EXPECT_EQ(gSprites[star].animNum, 4);
    Track t = Follow(star);
    EXPECT_FALSE(gSprites[star].inUse);
    EXPECT_EQ(t.at.back().x, ITEMFINDER_ARROW_X);
    EXPECT_LT(t.at.back().y, 61);
}

TEST_F(ItemfinderTest, TheUseAnswersWithPingsEvery25Frames)
{
    OnlyFindable({B_EAST2});
    u8 taskId = CreateTask(ItemUseOnFieldCB_Itemfinder, 0);
    RunTasks();   // the search
    ASSERT_EQ(gTasks[taskId].func, &Task_ItemfinderResponseSoundsAndAnims);
    EXPECT_NE(GetSpriteTileStartByTag(ITEMFINDER_TILE_TAG), SPRITE_TAG_NONE);
    std::vector<int> pingFrames;
    for (int frame = 0; frame <= 100; frame++)
    {
        // Armed anew before each frame's tasks, so a sound noticed below belongs to this frame.
        orvane_test::ArmSoundEffect(SE_ITEMFINDER);
        RunTasks();
        // Sprites must advance after the tasks and before NewestArrow looks, or a new arrow would
        // not yet have made its one move.
        AnimateSprites();
        if (orvane_test::SoundEffectPlayed(SE_ITEMFINDER))
        {
            pingFrames.push_back(frame);
            u8 arrow = NewestArrow();
            ASSERT_NE(arrow, SPRITE_NONE);
            EXPECT_EQ(gSprites[arrow].animNum, pingFrames.size() - 1);
            EXPECT_GT(gSprites[arrow].data[1], 0);   // east, towards the item
            EXPECT_EQ(gSprites[arrow].data[2], 0);
        }
    }
    EXPECT_EQ(pingFrames, (std::vector<int>{0, 25, 50, 75}));
    EXPECT_EQ(gTasks[taskId].func, &Task_ItemfinderResponsePrintMessage);

    // Under the player: three stars, then the shaking message.
    OnlyFindable({A_UNDERFOOT});
    // The first answer task is waiting at its message step and would run alongside the new one.
    DestroyTask(taskId);
    taskId = CreateTask(ItemUseOnFieldCB_Itemfinder, 0);
    RunTasks();
    ASSERT_EQ(gTasks[taskId].func, &Task_ItemfinderUnderfootSoundsAndAnims);
    int stars = 0;
    for (int frame = 0; frame <= 75; frame++)
    {
        RunTasks();
        // data[3] counts frames, and the remainder test looks at one frame in 25, so a star that
        // stays alive for many frames is counted once.
        stars += LastSpriteWith(SpriteCallback_Star) != SPRITE_NONE && gTasks[taskId].data[3] % 25 == 1;
        AnimateSprites();
    }
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(gTasks[taskId].func, &Task_ItemfinderUnderfootPrintMessage);
}

// --- Renewal ---

TEST_F(ItemfinderTest, ItemsRenewOnlyOnListedMapsAfter1500Steps)
{
    // Every flag starts set, meaning already found; a renewal shows as a cleared flag.
    SetAllRenewableItemFlags();
    for (u16 flag = 1000; flag <= 1005; flag++)
        EXPECT_TRUE(FlagGet(flag)) << flag;
    VarSet(VAR_RENEWABLE_ITEM_STEP_COUNTER, 1498);
    IncrementRenewableHiddenItemStepCounter();
    TryRegenerateRenewableHiddenItems();   // 1499: too early
    EXPECT_EQ(VarGet(VAR_RENEWABLE_ITEM_STEP_COUNTER), 1499);
    IncrementRenewableHiddenItemStepCounter();
    IncrementRenewableHiddenItemStepCounter();
    EXPECT_EQ(VarGet(VAR_RENEWABLE_ITEM_STEP_COUNTER), 1500);   // it stops there

    gSaveBlock1Ptr->location.mapNum = field_world::kMapB;   // not listed
    TryRegenerateRenewableHiddenItems();
    // On an unlisted map the full counter is kept, so the renewal stays due until the player is on
    // a listed one.
    EXPECT_EQ(VarGet(VAR_RENEWABLE_ITEM_STEP_COUNTER), 1500);
    for (u16 flag = 1000; flag <= 1005; flag++)
        EXPECT_TRUE(FlagGet(flag)) << flag;

    // On map A, the roll picks the group made findable again.
    struct Group
    {
        const char *name;
        u16 low, high;     // roll range
        u16 first, last;   // its flags
    };
    // The ranges cover 0 to 99 without a gap, giving chances of 60, 30 and 10 in 100, and the
    // three groups together cover flags 1000 to 1005.
    const Group groups[] = {{"common", 0, 59, 1003, 1005}, {"uncommon", 60, 89, 1001, 1002}, {"rare", 90, 99, 1000, 1000}};
    gSaveBlock1Ptr->location.mapNum = field_world::kMapA;
    for (const Group &g : groups)
    {
        SCOPED_TRACE(g.name);
        u32 seed = 1;
        for (;; seed++)
        {
            gRngValue = seed;
            u16 roll = Random() % 100;
            if (roll >= g.low && roll <= g.high)
                break;
        }
        // The trial roll advanced the generator, so the seed is put back. This works only while
        // the renewal's first Random() call is the one that picks the group.
        gRngValue = seed;
        VarSet(VAR_RENEWABLE_ITEM_STEP_COUNTER, 1500);
        TryRegenerateRenewableHiddenItems();
        EXPECT_EQ(VarGet(VAR_RENEWABLE_ITEM_STEP_COUNTER), 0);
        // The flags are not set again between rounds. The uncommon round still expects 1003 to
        // 1005 set after the common round cleared them, so a renewal must set all groups before
        // clearing one.
        for (u16 flag = 1000; flag <= 1005; flag++)
            EXPECT_EQ(FlagGet(flag), flag < g.first || flag > g.last) << flag;
    }
}

}   // namespace
