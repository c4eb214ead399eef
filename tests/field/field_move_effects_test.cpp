// Field-move effects: the creature banner outdoors (window) and indoors
// (columns) with its cry, a banner without a creature sprite, moving and
// breaking the rock, and the camera flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constants/field.h"
#include "critter/critter.h"
#include "avatar_world.h"
#include "critter_pics.h"
#include "field_effect_watch.h"
#include "field_world.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_move_effects.h"
#include "field/field_moves.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "object_world.h"
#include "overworld/avatar_sequences.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/script.h"
#include "party/pic_sprites.h"
#include "party/storage_pc_menu.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using orvane_test::CritterPicInstaller;

namespace {

// The one species the tests use: its picture and palettes are installed and its creature sits in
// the party before a banner starts.
constexpr u16 kSpecies = 25;

// Counts runs of the vertical blank callback that was in place before the banner, so a test can
// tell whether the banner's own handler still passes control on.
int gSavedVBlankRuns;
void SavedVBlank(void)
{
    gSavedVBlankRuns++;
}

// One frame of the field: tasks, sprites, the palette fade, then the
// vertical blank.
void Frame()
{
    // The callback is read from gMain on each frame, not fixed to SavedVBlank, so a handler that
    // an effect installs runs here too. Palette memory is transferred after the fade step, so the
    // blank sees this frame's colours.
    RunTasks();
    AnimateSprites();
    UpdatePaletteFade();
    TransferPlttBuffer();
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
}

class FieldMoveEffects : public testing::Test
{
protected:
    // Also called by hand inside a test to begin each case afresh, so every step here must be
    // repeatable.
    void SetUp() override
    {
        field_world::InstallFieldWorld();
        gSaveBlock1Ptr->location.mapGroup = field_world::kGroup;
        gSaveBlock1Ptr->location.mapNum = field_world::kMapA;
        orvane_test::ResetSpritesForTest();
        InitHeap(gHeap, HEAP_SIZE);
        ResetPaletteFade();
        ResetTasks();
        ResetAllPicSprites();
        FieldEffectActiveListClear();
        mPics.Pic(true, kSpecies, 250, 1);
        mPics.Pal(false, kSpecies, 2500);
        mPics.Pal(true, kSpecies, 2501);
        // With the other fields zero the shape is square, and size 3 then means 64 by 64 pixels.
        sOamData_Normal[0] = OamData{};
        sOamData_Normal[0].size = 3;
        memset(gPcVram, 0, sizeof(gPcVram));
        InitGpuRegManager();
        // Tile base 1 times 0x4000 gives 0x4000, and map base 31 times 0x800 gives 0xF800. The
        // indoor test reads video memory at that second address, so the two must change together.
        SetGpuReg(REG_OFFSET_BG0CNT, (u16)((1 << 2) | (31 << 8)));   // tiles at 0x4000, tilemap at 0xF800
        // Gives every streak cell tile number 1, which the indoor test tells apart from video
        // memory just cleared to zero.
        for (u16 &e : sFieldMoveStreaksIndoors_Tilemap)
            e = 1;
        ZeroPlayerPartyCritters();
        // The creature goes into party slot 2, the slot the banner tests pass as their argument.
        CreateCritter(&gPlayerParty[2], kSpecies, 5, 0, FALSE, 0, 0, 0);
        gSavedVBlankRuns = 0;
        SetVBlankCallback(SavedVBlank);
        // The outdoor test takes the highest value this counter reaches, so a count left from an
        // earlier cry would spoil it.
        gCritterCryBGMDuckingCounter = 0;
    }

    void TearDown() override
    {
        SetVBlankCallback(nullptr);
        FieldEffectActiveListClear();
    }

    // Starts the banner for one kind of map. The map type and the argument are both written before
    // the start, because the script's natives run inside FieldEffectStart.
    static void StartBanner(u8 mapType, u32 slotArgument)
    {
        gMapHeaders[field_world::kHeaderIndex[0]].mapType = mapType;
        gFieldEffectArguments[0] = slotArgument;
        FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
    }

    CritterPicInstaller mPics;
};

// The window registers as they stood after one frame. The high byte is the left or top edge and
// the low byte the right or bottom one: 0x2878 is 40 to 120.
struct WindowFrame
{
    u16 h, v;
};

TEST_F(FieldMoveEffects, TheOutdoorBannerOpensItsWindowSlidesTheCreatureInWithItsCryAndCloses)
{
    struct Case
    {
        u32 argument;
        u8 duckingCounter;   // 2 when the music is ducked for the cry
    };
    const Case cases[] = {{2, 2}, {2 | SHOW_CRITTER_CRY_NO_DUCKING, 0}};
    for (const Case &c : cases)
    {
        // gtest has already run this once before the body; the second case needs it again, with
        // the run counter back at zero and the test's callback installed.
        SetUp();
        StartBanner(MAP_TYPE_ROUTE, c.argument);
        // The starting effect is gone by the time the call returns; the lasting banner effect has
        // taken its place, and the loop below follows that one.
        EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT));
        ASSERT_TRUE(FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER));
        std::vector<WindowFrame> frames;
        int frame = 0;
        u8 mostDucking = 0;
        // The limit turns a banner that never ends into a failed assertion instead of an endless
        // loop.
        for (; frame < 400 && FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER); frame++)
        {
            Frame();
            frames.push_back({GetGpuReg(REG_OFFSET_WIN0H), GetGpuReg(REG_OFFSET_WIN0V)});
            // The counter may return to zero before the banner is over, so the peak is kept rather
            // than the last value.
            mostDucking = std::max(mostDucking, gCritterCryBGMDuckingCounter);
        }
        ASSERT_LT(frame, 400);
        // Frame 0 saves and sets the empty window, frame 1 loads the streaks,
        // then the window opens: left by 16, top by 2, bottom by 2.
        EXPECT_EQ(frames[0].h, 0xF0F1);
        // Top 80 and bottom 81, a single line. Two steps later it is 0x4C55, which is 76 to 85.
        EXPECT_EQ(frames[0].v, 0x5051);
        EXPECT_EQ(frames[2].h, 0xE0F1);
        EXPECT_EQ(frames[2].v, 0x4E53);
        EXPECT_EQ(frames[3].h, 0xD0F1);
        EXPECT_EQ(frames[3].v, 0x4C55);
        // Fully open at 0..241 and 40..120 until it closes to 80..81.
        bool open = false, closed = false;
        // The window has the closed height at the start as well, so closing counts only after the
        // fully open window was seen.
        for (const WindowFrame &w : frames)
        {
            open |= w.h == 0x00F1 && w.v == 0x2878;
            closed |= open && w.v == 0x5051;
        }
        EXPECT_TRUE(open);
        EXPECT_TRUE(closed);
        // The whole screen again at the end, the saved callback back and
        // still run every frame meanwhile.
        EXPECT_EQ(frames.back().h, 0x00F1);
        EXPECT_EQ(frames.back().v, 0x00A1);
        EXPECT_EQ(gMain.vblankCallback, &SavedVBlank);
        // Frame calls one callback per frame, so equality means the saved one ran exactly once in
        // each frame, through the banner's handler while that was installed.
        EXPECT_EQ(gSavedVBlankRuns, frame);
        EXPECT_EQ(mostDucking, c.duckingCounter) << c.argument;
        // A sprite left behind would keep one of the limited slots after the banner.
        for (int i = 0; i < MAX_SPRITES; i++)
            EXPECT_FALSE(gSprites[i].inUse) << i;
    }
}

TEST_F(FieldMoveEffects, TheIndoorBannerDrawsTwoColumnsPerStepThenClearsThem)
{
    StartBanner(MAP_TYPE_INDOOR, 2);
    // A map row has 32 entries of two bytes, so this is row 5, at byte 0xF940. One row is enough
    // to count columns.
    const u16 *row = reinterpret_cast<const u16 *>(&gPcVram[0xF800]) + 5 * 32;
    std::vector<int> drawn;
    for (int frame = 0; frame < 400 && FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER); frame++)
    {
        Frame();
        int n = 0;
        // An entry holds the palette number in its top four bits and the tile in the low ones:
        // palette 15 with the tile 1 that SetUp put in the streak map.
        for (int col = 0; col < 32; col++)
            n += row[col] == (0xF000 | 1);
        drawn.push_back(n);
    }
    ASSERT_FALSE(FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER));
    int most = 0;
    // Compares neighbouring frames, so it starts at the second. A frame may add two columns,
    // remove two or leave the row alone; a jump of four would fail.
    for (size_t i = 1; i < drawn.size(); i++)
    {
        int step = drawn[i] - drawn[i - 1];
        EXPECT_TRUE(step == 0 || step == 2 || step == -2) << i << ": " << step;
        most = std::max(most, drawn[i]);
    }
    // All 32 columns were covered at some point, and the last frame has none left.
    EXPECT_EQ(most, 32);
    EXPECT_EQ(drawn.back(), 0);
}

TEST_F(FieldMoveEffects, ABannerWithoutACreatureSpriteEndsAndReleasesWaitingMoves)
{
    // Every sprite slot taken: the creature cannot be made.
    for (int i = 0; i < MAX_SPRITES; i++)
        CreateSprite(&gDummySpriteTemplate, 0, 0, 0);
    // The sprites made above stay in place, so both map types run with no slot free.
    for (u8 type : {(u8)MAP_TYPE_ROUTE, (u8)MAP_TYPE_INDOOR})
    {
        StartBanner(type, 2);
        int frame = 0;
        for (; frame < 300 && FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER); frame++)
            Frame();
        EXPECT_LT(frame, 300) << (int)type;
        // The callback has to come back on this early way out too, not just after a full banner.
        EXPECT_EQ(gMain.vblankCallback, &SavedVBlank) << (int)type;
    }
}

TEST_F(FieldMoveEffects, ThePhotoFlashEndsWhenTheFadeFromWhiteEnds)
{
    FieldEffectStart(FLDEFF_PHOTO_FLASH);
    // The fade must already be running when the start returns; otherwise the check after the loop
    // would hold without a flash.
    EXPECT_TRUE(gPaletteFade.active);
    int frame = 0;
    for (; frame < 200 && FieldEffectActiveListContains(FLDEFF_PHOTO_FLASH); frame++)
        Frame();
    EXPECT_LT(frame, 200);
    EXPECT_FALSE(gPaletteFade.active);
}

// --- The rock ---

class QuadrixRock : public testing::Test
{
protected:
    void SetUp() override
    {
        object_world::InstallObjectWorld();
        object_world::EnterMapA(object_world::kPos);
        FieldEffectActiveListClear();
        // The two 12s include the map border: Arguments subtracts MAP_OFFSET from them, and a move
        // of two tiles is expected to end at 14.
        mRock = SpawnSpecialObjectEventParameterized(97, 0, 30, 12, 12, 3);
        ASSERT_LT(mRock, OBJECT_EVENTS_COUNT);
    }
    void TearDown() override { FieldEffectActiveListClear(); }

    // Fills the arguments both rock effects are started with: which object, by local id and map,
    // then the target tile without the border offset, then the glide length. The rock must exist
    // first, since its ids are read from the object.
    void Arguments(u32 frames)
    {
        const ObjectEvent &o = gObjectEvents[mRock];
        gFieldEffectArguments[0] = o.localId;
        gFieldEffectArguments[1] = o.mapNum;
        gFieldEffectArguments[2] = o.mapGroup;
        gFieldEffectArguments[3] = 12 - MAP_OFFSET + 2;   // two tiles east
        gFieldEffectArguments[4] = 12 - MAP_OFFSET;
        gFieldEffectArguments[5] = frames;
    }

    // One past the last valid index, so it stands for no rock until SetUp spawns one.
    u8 mRock = OBJECT_EVENTS_COUNT;
};

TEST_F(QuadrixRock, AMoveGlidesTheRockInEqualStepsOrPlacesItAtOnce)
{
    for (u32 frames : {8u, 0u})
    {
        // Puts a rock back at its first tile, since the previous case moved it two tiles. The
        // sprite is looked up afterwards because the new rock may use another slot.
        SetUp();
        Sprite &sprite = gSprites[gObjectEvents[mRock].spriteId];
        s16 startX = sprite.x;
        Arguments(frames);
        FieldEffectStart(FLDEFF_MOVE_QUADRIX_ROCK);
        // The logical position changes at the start, before a task has run; only the picture
        // glides after it.
        EXPECT_EQ(gObjectEvents[mRock].currentCoords.x, 14) << frames;
        std::vector<s16> xs;
        for (int i = 0; i < 20 && FieldEffectActiveListContains(FLDEFF_MOVE_QUADRIX_ROCK); i++)
        {
            // Runs tasks alone, so no sprite callback can move the picture between the samples.
            RunTasks();
            xs.push_back(sprite.x);
        }
        EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_MOVE_QUADRIX_ROCK)) << frames;
        EXPECT_EQ(sprite.x, startX + 32) << frames;
        // One extra run finishes the effect: a glide of 8 takes 9 runs, and a length of 0 takes 1.
        // Checking the size first also keeps the indexing below in range.
        ASSERT_EQ(xs.size(), frames + 1) << frames;
        // Two tiles are 32 pixels, so 8 frames make 4 pixels each: the first sample is startX + 4
        // and the eighth startX + 32. With length 0 the loop is skipped.
        for (size_t i = 0; i < frames; i++)
            EXPECT_EQ(xs[i], startX + 4 * (s16)(i + 1)) << frames << " " << i;
        EXPECT_TRUE(gObjectEvents[mRock].triggerGroundEffectsOnStop) << frames;
    }
}

TEST_F(QuadrixRock, EffectsOnARockThatIsNotThereEndAtOnce)
{
    Arguments(8);
    // Must follow Arguments, which writes the real id. Both starts below use the same set.
    gFieldEffectArguments[0] = 99;   // no object has this local id
    FieldEffectStart(FLDEFF_MOVE_QUADRIX_ROCK);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_MOVE_QUADRIX_ROCK));
    FieldEffectStart(FLDEFF_DESTROY_QUADRIX_ROCK);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_DESTROY_QUADRIX_ROCK));
}

TEST_F(QuadrixRock, BreakingShakesTheCameraAndTheShakeDiesOverEightyFourFrames)
{
    Arguments(0);
    FieldEffectStart(FLDEFF_DESTROY_QUADRIX_ROCK);
    int frame = 0, broke = -1;
    for (; frame < 400 && FieldEffectActiveListContains(FLDEFF_DESTROY_QUADRIX_ROCK); frame++)
    {
        Frame();
        // Keeps the first frame in which the rock is hidden; later frames no longer change it.
        if (broke < 0 && gObjectEvents[mRock].invisible)
            broke = frame;
    }
    // Also stops the test if the rock never broke, as -1 would make the differences below
    // meaningless.
    ASSERT_GE(broke, 120);
    // Four magnitudes of 21 frames after the break, then the rock is gone.
    EXPECT_GE(frame - broke, 84);
    // 4 times 21 is 84; the range leaves two frames for the steps around the shake.
    EXPECT_LE(frame - broke, 86);
    EXPECT_FALSE(gObjectEvents[mRock].active);
}

// --- Surfing ---

struct SurfWatch
{
    bool bannerSeen = false;
    int blobFrame = -1;   // the frame the blob effect started
    int frame = 0;
    // Starts true because each frame is combined with a logical and: one unlocked frame makes it
    // false for good.
    bool lockedWhileRunning = true;
};
SurfWatch gSurf;

// Runs after each frame of the walk. It leaves early once the effect is over, so the lock is
// judged only while surfing is being set up; the test expects the controls to be free afterwards.
void WatchSurf()
{
    gSurf.frame++;
    if (!FieldEffectActiveListContains(FLDEFF_USE_SURF))
        return;
    gSurf.bannerSeen |= FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER);
    const std::vector<field_effect_watch::Start> &starts = field_effect_watch::Starts();
    // Looks only at the newest start, and checks for an empty list first because back() needs an
    // element.
    if (gSurf.blobFrame < 0 && !starts.empty() && starts.back().id == FLDEFF_SURF_BLOB)
        gSurf.blobFrame = gSurf.frame;
    gSurf.lockedWhileRunning &= ArePlayerFieldControlsLocked() == TRUE;
}

class SurfAndFly : public testing::Test
{
protected:
    void SetUp() override
    {
        // Sprites and their tiles an earlier case left.
        ResetSpriteData();
        FreeAllSpritePalettes();
        avatar_world::InstallAvatarWorld();
        ResetAllPicSprites();
        mPics.Pic(true, kSpecies, 250, 1);
        mPics.Pal(false, kSpecies, 2500);
        mPics.Pal(true, kSpecies, 2501);
        sOamData_Normal[0] = OamData{};
        sOamData_Normal[0].size = 3;
        ZeroPlayerPartyCritters();
        // Party slot 1, which the surf and fly tests name in argument 0.
        CreateCritter(&gPlayerParty[1], kSpecies, 5, 0, FALSE, 0, 0, 0);
        FieldEffectActiveListClear();
        field_effect_watch::Watch();
        // Cleared before the hook is installed, so nothing from an earlier test is carried over.
        gSurf = SurfWatch{};
        avatar_world::gAfterEachFrame = WatchSurf;
    }
    void TearDown() override
    {
        // The hook is global and would otherwise keep running in later tests that use the avatar
        // world.
        avatar_world::gAfterEachFrame = nullptr;
        FieldEffectActiveListClear();
        field_effect_watch::Restore();
    }
    CritterPicInstaller mPics;
};

TEST_F(SurfAndFly, TheAvatarShowsTheCreatureJumpsOntoTheWaterAndRidesTheBlob)
{
    constexpr Coords16 kStart = {20, 16};
    std::vector<avatar_world::AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, {}, 400, [] {
        gFieldEffectArguments[0] = 1;
        FieldEffectStart(FLDEFF_USE_SURF);
    });
    ASSERT_FALSE(FieldEffectActiveListContains(FLDEFF_USE_SURF));
    EXPECT_TRUE(gSurf.bannerSeen);
    EXPECT_TRUE(gSurf.lockedWhileRunning);
    // The banner asked for the cry without ducking and named the party slot.
    const std::vector<field_effect_watch::Start> &starts = field_effect_watch::Starts();
    // -1 means not started. The order check further down then proves that the blob was started,
    // and after the banner.
    int show = -1, blob = -1;
    for (int i = 0; i < (int)starts.size(); i++)
    {
        if (starts[i].id == FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT)
            show = i;
        if (starts[i].id == FLDEFF_SURF_BLOB)
            blob = i;
    }
    ASSERT_GE(show, 0);
    ASSERT_GT(blob, show);
    EXPECT_EQ(starts[show].args[0], 1u | SHOW_CRITTER_CRY_NO_DUCKING);
    // The blob waits on the water tile in front.
    EXPECT_EQ((s16)starts[blob].args[0], kStart.x);
    // South adds one to y: from 20, 16 the blob is placed at 20, 17, where the avatar also ends.
    EXPECT_EQ((s16)starts[blob].args[1], kStart.y + 1);
    EXPECT_EQ(starts[blob].args[2], gPlayerAvatar.objectEventId);
    const avatar_world::AvatarFrame &end = f.back();
    EXPECT_EQ(end.y, kStart.y + 1);
    EXPECT_EQ(end.flags & PLAYER_AVATAR_FLAG_SURFING, PLAYER_AVATAR_FLAG_SURFING);
    EXPECT_EQ(end.flags & PLAYER_AVATAR_FLAG_CONTROLLABLE, 0);
    EXPECT_FALSE(end.locked);
    EXPECT_FALSE(gPlayerAvatar.preventStep);
    // The object keeps the sprite number of its blob, which must be a valid index before gSprites
    // is read with it.
    u8 blobSprite = PlayerAvatarObject()->fieldEffectSpriteId;
    ASSERT_LT(blobSprite, MAX_SPRITES);
    EXPECT_TRUE(gSprites[blobSprite].inUse);
    EXPECT_EQ(GetSurfBlob_BobState(&gSprites[blobSprite]), 1);
}

// The avatar's sprite could not be made and every sprite slot is taken: the
// sprites surf and fly look up for the avatar, or could not create, leave the
// other sprites as they were.
TEST_F(SurfAndFly, WithoutAnAvatarSpriteOrFreeSlotsTheOtherSpritesStayAsTheyWere)
{
    // The parts of a sprite that must not change, compared member by member through the defaulted
    // operator.
    struct Look
    {
        s16 x, y, x2, y2;
        bool invisible;
        u8 animNum, paletteNum;
        SpriteCallback callback;
        bool operator==(const Look &) const = default;
    };
    // Static, so the lambda given to Walk can fill it without a capture.
    static std::vector<Look> sBefore;
    auto look = [](const Sprite &s) {
        return Look{s.x, s.y, s.x2, s.y2, (bool)s.invisible, s.animNum, (u8)s.oam.paletteNum, s.callback};
    };
    static const u8 kEffects[] = {FLDEFF_USE_SURF, FLDEFF_FLY_OUT, FLDEFF_FLY_IN};
    for (u8 effect : kEffects)
    {
        SCOPED_TRACE((int)effect);
        // TearDown comes first so that the watch on effect starts is restored before SetUp
        // installs it again.
        TearDown();
        SetUp();
        static u8 sEffect;
        sEffect = effect;
        avatar_world::Walk({20, 16}, DIR_SOUTH, {}, 300, [] {
            ObjectEvent *avatar = PlayerAvatarObject();
            DestroySprite(&gSprites[avatar->spriteId]);
            avatar->spriteId = MAX_SPRITES;
            // The avatar's sprite number is kept in two places, and both must say that there is
            // none.
            gPlayerAvatar.spriteId = MAX_SPRITES;
            // Fills the slots until CreateSprite returns MAX_SPRITES, including the one just
            // freed. The sprites are hidden at 7, 9, so being shown or moved would be noticed.
            for (u8 id; (id = CreateSprite(&gDummySpriteTemplate, 7, 9, 0)) < MAX_SPRITES;)
                gSprites[id].invisible = TRUE;
            // The picture is taken after the slots are full and before the effect starts; taken
            // earlier, it would miss the sprites made here.
            sBefore.clear();
            for (int i = 0; i < MAX_SPRITES; i++)
                sBefore.push_back(Look{gSprites[i].x, gSprites[i].y, gSprites[i].x2, gSprites[i].y2,
                                       (bool)gSprites[i].invisible, gSprites[i].animNum,
                                       (u8)gSprites[i].oam.paletteNum, gSprites[i].callback});
            gFieldEffectArguments[0] = 1;
            FieldEffectStart(sEffect);
        });
        // Proves that the lambda ran and recorded every slot, so the indexing below is in range.
        ASSERT_EQ(sBefore.size(), (size_t)MAX_SPRITES);
        for (int i = 0; i < MAX_SPRITES; i++)
            EXPECT_TRUE(look(gSprites[i]) == sBefore[i]) << "sprite " << i;
    }
}

// --- Flying ---

int BirdSprites()
{
    int n = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
        n += gSprites[i].inUse && gSprites[i].template_ == gFieldEffectObjectTemplatePointers[26];
    return n;
}

// Frame numbers of the stages of a flight, each kept at its first occurrence; -1 means not
// reached. The tests compare them to prove the order.
struct FlyWatch
{
    int frame = 0;
    int bannerEnd = -1;   // the first frame without the banner after it showed
    bool bannerSeen = false;
    int birdFirst = -1;   // the first frame with the bird
    int fadeCall = -1;    // the first frame of the warp's fade
    int end = -1;         // the first frame without the effect
    u8 effect = 0;
    u8 flagsAtEnd = 0;
};
FlyWatch gFly;

void WatchFly()
{
    gFly.frame++;
    // Advances the fade before sampling, so the active flag read below belongs to this frame.
    UpdatePaletteFade();
    TransferPlttBuffer();
    bool banner = FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER);
    gFly.bannerSeen |= banner;
    // The banner is absent before it first appears too, so its end counts only once it has been
    // seen.
    if (gFly.bannerSeen && !banner && gFly.bannerEnd < 0)
        gFly.bannerEnd = gFly.frame;
    if (gFly.birdFirst < 0 && BirdSprites() > 0)
        gFly.birdFirst = gFly.frame;
    // A fade before the bird appears is ignored; only the one that follows it is wanted.
    if (gFly.fadeCall < 0 && gFly.birdFirst >= 0 && gPaletteFade.active)
        gFly.fadeCall = gFly.frame;
    if (gFly.end < 0 && !FieldEffectActiveListContains(gFly.effect))
    {
        gFly.end = gFly.frame;
        // Taken at the very frame the effect ends, since the walk goes on and the flags could
        // change afterwards.
        gFly.flagsAtEnd = gPlayerAvatar.flags;
    }
}

TEST_F(SurfAndFly, FlyingOutShowsTheCreatureThenTheBirdCarriesThePlayerOffAndTheScreenFades)
{
    gFly = FlyWatch{};
    // Set before the walk, because WatchFly takes the absence of this id as the end of the flight.
    gFly.effect = FLDEFF_FLY_OUT;
    // Replaces the surf watcher that SetUp installed.
    avatar_world::gAfterEachFrame = WatchFly;
    avatar_world::Walk({20, 16}, DIR_SOUTH, {}, 600, [] {
        ResetPaletteFade();
        gFieldEffectArguments[0] = 1;
        FieldEffectStart(FLDEFF_FLY_OUT);
    });
    ASSERT_GT(gFly.end, 0);
    ASSERT_GT(gFly.bannerEnd, 0);
    // The bird may appear in the same frame in which the banner goes, but the fade and the end
    // must each come strictly later.
    EXPECT_GE(gFly.birdFirst, gFly.bannerEnd);
    EXPECT_GT(gFly.fadeCall, gFly.birdFirst);
    EXPECT_GT(gFly.end, gFly.fadeCall);
    EXPECT_FALSE(gPaletteFade.active);
}

TEST_F(SurfAndFly, FlyingInLandsThePlayerFacingSouthAndTheBirdReturnsToItsBall)
{
    gFly = FlyWatch{};
    gFly.effect = FLDEFF_FLY_IN;
    avatar_world::gAfterEachFrame = WatchFly;
    static u8 sFlags;
    // The avatar begins facing east, so facing south at the end can only come from the landing.
    std::vector<avatar_world::AvatarFrame> f = avatar_world::Walk({20, 16}, DIR_EAST, {}, 600, [] {
        gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_ON_FOOT | PLAYER_AVATAR_FLAG_DASH;
        // Remembers the flags from before the flight, to compare with those WatchFly takes when it
        // ends.
        sFlags = gPlayerAvatar.flags;
        FieldEffectStart(FLDEFF_FLY_IN);
    });
    avatar_world::gAfterEachFrame = nullptr;
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_FLY_IN));
    EXPECT_EQ(BirdSprites(), 0);
    EXPECT_EQ(f.back().facing, DIR_SOUTH);
    ASSERT_GT(gFly.end, 0);
    EXPECT_EQ(gFly.flagsAtEnd, sFlags);   // the flags before the flight
    EXPECT_EQ(f.back().x, 20);
    EXPECT_EQ(f.back().y, 16);
    EXPECT_FALSE(gPlayerAvatar.preventStep);
    EXPECT_TRUE(gSprites[gPlayerAvatar.spriteId].coordOffsetEnabled);
}

TEST_F(SurfAndFly, AFemalePlayersBirdStartsFurtherLeft)
{
    struct Case
    {
        u8 gender;
        s16 leaveX, returnX;
    };
    const Case cases[] = {{0, 128, 112}, {1, 118, 100}};
    for (const Case &c : cases)
    {
        // Set before the bird is made, so creation and both callbacks see the same gender.
        gSaveBlock2Ptr->playerGender = c.gender;
        u8 bird = CreateFlyBirdSprite();
        ASSERT_LT(bird, MAX_SPRITES);
        // One call by hand runs the first step of the flight, which puts the bird at its starting
        // place. The second gender starts 10 pixels further left when leaving and 12 when
        // returning.
        gSprites[bird].callback(&gSprites[bird]);
        EXPECT_EQ(gSprites[bird].x, c.leaveX) << (int)c.gender;
        StartFlyBirdReturnToBall(bird);
        gSprites[bird].callback(&gSprites[bird]);
        EXPECT_EQ(gSprites[bird].x, c.returnX) << (int)c.gender;
        DestroySprite(&gSprites[bird]);
    }
    // The save block is shared with later tests, so the gender is put back.
    gSaveBlock2Ptr->playerGender = 0;
}


// A start that needs a task finds every slot taken: it leaves the task list
// and the field as they were instead of writing past the list (the
// sanitizer build catches such a write).
void Task_Idle(u8)
{
}

TEST_F(SurfAndFly, StartsWithoutAFreeTaskSlotChangeNothing)
{
    struct Case
    {
        const char *name;
        void (*start)(void);
    };
    const Case cases[] = {
        {"surf", [] { FldEff_UseSurf(); }},
        {"fly out", [] { FldEff_FlyOut(); }},
        {"creature banner", [] { FldEff_FieldMoveShowCritter(); }},
        {"map preview", [] { RunMapPreviewScreen(0); }},
        {"fishing", [] { StartFishing(0); }},
        {"boulder", [] { StartStrengthAnim(0, 1); }},
        {"stop surfing", [] { CreateStopSurfingTask(1); }},
        {"storage menu", [] { ShowCritterStorageSystemPC(); }},
    };
    for (const Case &c : cases)
    {
        ResetTasks();
        // Takes every slot, however many there are, until CreateTask reports that none is left.
        while (CreateTask(Task_Idle, 0) != TASK_NONE)
        {
        }
        // Read before the start, because a start that locks the controls and then gets no task
        // would leave the player stuck.
        bool locked = ArePlayerFieldControlsLocked() == TRUE;
        c.start();
        // Each slot must still hold the idle task, which shows that no start replaced or removed
        // one.
        for (u8 i = 0; i < NUM_TASKS; i++)
            EXPECT_EQ(gTasks[i].func, Task_Idle) << c.name;
        EXPECT_EQ(ArePlayerFieldControlsLocked() == TRUE, locked) << c.name;
    }
    // Frees the idle tasks, so later tests find room for their own.
    ResetTasks();
}

}   // namespace
