// The packet-timed start countdown with authored graphics: alone through the
// scene harness (its steps, sounds and what it frees), as the leader of a
// wireless group with a scripted partner (the timer packet it sends every
// frame, its own broadcast timing its steps), and as a member following a
// scripted leader's timer.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "lz77_support.h"
#include "multiplayer/static_countdown.h"
#include "scene_harness.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/sound_driver.h"
#include "wlx_air.h"
#include "wlx_peer.h"

namespace {

constexpr u16 kTilesTag = 0x2100;
constexpr u16 kPalTag = 0x2101;
constexpr u32 kSheetSize = STATIC_COUNTDOWN_ANIM_COUNT * 4 * 32;   // six 16 x 16 images
constexpr u8 kTaskPriority = 80;
constexpr s16 kX = 120;
constexpr s16 kY = 88;

// --- Authored graphics and sounds ---

void InstallStaticCountdownGfx()
{
    std::vector<u8> tiles(kSheetSize);
    for (size_t i = 0; i < tiles.size(); i++)
        tiles[i] = (u8)(i * 7 + 3);
    memset(s321Start_Static_Gfx, 0, sizeof(s321Start_Static_Gfx));
    ASSERT_NE(orvane_test::WriteLz77Literals(tiles.data(), kSheetSize, (u8 *)s321Start_Static_Gfx,
                                             sizeof(s321Start_Static_Gfx)),
              0u);
    for (int i = 0; i < 16; i++)
        s321Start_Static_Pal[i] = (u16)(0x0842 * i);
    sSpriteSheet_321Start_Static[0] = {PcAddrOf(s321Start_Static_Gfx), (u16)kSheetSize, kTilesTag};
    sSpritePalette_321Start_Static[0] = {PcAddrOf(s321Start_Static_Pal), kPalTag, 0};
    StaticCountdownSpriteTemplate t{};
    t.tileTag = kTilesTag;
    t.paletteTag = kPalTag;
    t.oam.size = 1;   // 16 x 16
    sSpriteTemplate_StaticCountdown[0] = t;
    memset(sAnimCmds_StaticCountdown, 0xFF, sizeof(sAnimCmds_StaticCountdown));   // every command an end
    for (int a = 0; a < STATIC_COUNTDOWN_ANIM_COUNT; a++)
        sAnimCmds_StaticCountdown[a][0] = ANIM_FRAME((u32)(4 * a), 0);
}

void ClearStaticCountdownGfx()
{
    memset(s321Start_Static_Gfx, 0, sizeof(s321Start_Static_Gfx));
    memset(s321Start_Static_Pal, 0, sizeof(s321Start_Static_Pal));
    memset(sSpriteSheet_321Start_Static, 0, sizeof(sSpriteSheet_321Start_Static));
    memset(sSpritePalette_321Start_Static, 0, sizeof(sSpritePalette_321Start_Static));
    memset(sSpriteTemplate_StaticCountdown, 0, sizeof(sSpriteTemplate_StaticCountdown));
    memset(sAnimCmds_StaticCountdown, 0, sizeof(sAnimCmds_StaticCountdown));
}

// Both sound effects on the first effect player, each with a header of its
// own so that a frame tells which one started.
void ArmCountdownSounds()
{
    PcAddr digit = orvane_test::ArmSoundEffect(STATIC_COUNTDOWN_SE_DIGIT);
    const SongHeader *h = static_cast<const SongHeader *>(PcPtrAt(digit));
    gSongTable[STATIC_COUNTDOWN_SE_START] = {PcAddrOf(orvane_test::MakeSongHeader(1, 0, {h->part[0]})), 1, 1};
}

// --- What one frame showed ---

struct CountdownSpriteView
{
    bool inUse = false;
    bool invisible = true;
    u8 animNum = 0xFF;
    s16 x = 0, y = 0, x2 = 0;
    u16 tileNum = 0;
    u8 priority = 0xFF;
};

struct StaticFrame
{
    bool running = false;
    u16 sound = 0;   // the effect started in this frame, 0 none
    bool tilesLoaded = false;
    bool paletteLoaded = false;
    CountdownSpriteView sprites[STATIC_COUNTDOWN_SPRITES];
    int spritesInUse = 0;
};

StaticFrame ViewFrame(const s16 ids[STATIC_COUNTDOWN_SPRITES])
{
    StaticFrame f;
    f.running = IsStaticCountdownRunning();
    if (orvane_test::SoundEffectPlayed(STATIC_COUNTDOWN_SE_DIGIT))
        f.sound = STATIC_COUNTDOWN_SE_DIGIT;
    else if (orvane_test::SoundEffectPlayed(STATIC_COUNTDOWN_SE_START))
        f.sound = STATIC_COUNTDOWN_SE_START;
    gMPlayInfo_SE1.songHeader = 0;
    f.tilesLoaded = GetSpriteTileStartByTag(kTilesTag) != SPRITE_TAG_NONE;
    f.paletteLoaded = IndexOfSpritePaletteTag(kPalTag) != 0xFF;
    for (int i = 0; i < STATIC_COUNTDOWN_SPRITES; i++)
    {
        if (ids[i] < 0 || ids[i] >= MAX_SPRITES || !gSprites[ids[i]].inUse)
            continue;
        const Sprite &s = gSprites[ids[i]];
        f.sprites[i] = {true, (bool)s.invisible, s.animNum, s.x, s.y, s.x2, (u16)s.oam.tileNum, (u8)s.oam.priority};
    }
    for (int i = 0; i < MAX_SPRITES; i++)
        f.spritesInUse += gSprites[i].inUse;
    return f;
}

// The sprite ids the countdown task keeps in its words 13 to 15.
void TakeSpriteIds(u8 taskId, s16 ids[STATIC_COUNTDOWN_SPRITES])
{
    for (int i = 0; i < STATIC_COUNTDOWN_SPRITES; i++)
        ids[i] = taskId < NUM_TASKS ? gTasks[taskId].data[13 + i] : (s16)-1;
}

std::vector<int> FramesWithSound(const std::vector<StaticFrame> &frames, u16 song)
{
    std::vector<int> at;
    for (size_t n = 0; n < frames.size(); n++)
        if (frames[n].sound == song)
            at.push_back((int)n);
    return at;
}

// The step a run shows: the first sprite's animation while it is visible,
// and whether the other two START sprites are shown with it.
struct StepView
{
    bool digitShown;
    u8 anim;
    bool restShown;
};

StepView StepOf(const StaticFrame &f)
{
    bool rest = f.sprites[1].inUse && !f.sprites[1].invisible && f.sprites[2].inUse && !f.sprites[2].invisible;
    bool shown = f.sprites[0].inUse && !f.sprites[0].invisible;
    return {shown, shown ? f.sprites[0].animNum : (u8)0xFF, rest};
}

// Checks that the run shows each step from its frame on until the next:
// three, two, one, then the whole START word, then nothing; and that the
// countdown is gone, with its graphics, the frame after the hiding.
void ExpectSteps(const std::vector<StaticFrame> &frames, int start, const int stepAt[5])
{
    ASSERT_GT((int)frames.size(), stepAt[4] + 1);
    for (int n = 0; n < start; n++)
    {
        SCOPED_TRACE(n);
        EXPECT_TRUE(frames[n].running) << "an idle countdown exists";
        EXPECT_FALSE(StepOf(frames[n]).digitShown);
        EXPECT_FALSE(StepOf(frames[n]).restShown);
    }
    const u8 kAnims[4] = {ANIM_THREE, ANIM_TWO, ANIM_ONE, ANIM_START_LEFT};
    for (int step = 0; step < 4; step++)
        for (int n = stepAt[step]; n < stepAt[step + 1]; n++)
        {
            SCOPED_TRACE(testing::Message() << "step " << step << ", frame " << n);
            StepView v = StepOf(frames[n]);
            EXPECT_TRUE(v.digitShown);
            EXPECT_EQ(v.anim, kAnims[step]);
            EXPECT_EQ(v.restShown, step == 3);
            EXPECT_TRUE(frames[n].running);
        }
    const StaticFrame &hidden = frames[stepAt[4]];
    EXPECT_TRUE(hidden.running) << "the task frees everything in the next frame";
    for (const CountdownSpriteView &s : hidden.sprites)
        EXPECT_TRUE(s.inUse && s.invisible);
    const StaticFrame &after = frames[stepAt[4] + 1];
    EXPECT_FALSE(after.running);
    EXPECT_EQ(after.spritesInUse, 0);
    EXPECT_FALSE(after.tilesLoaded);
    EXPECT_FALSE(after.paletteLoaded);
}

// --- Alone, through the scene harness ---

constexpr int kStartFrame = 3;

struct AloneRun
{
    int frame = 0;
    u8 taskId = TASK_NONE;
    bool started = false;
    u16 firstTile = 0;
    s16 ids[STATIC_COUNTDOWN_SPRITES] = {-1, -1, -1};
    std::vector<StaticFrame> frames;
};
AloneRun sAlone;

void VBlankCB_StaticCountdown()
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void CB2_StaticCountdown()
{
    if (sAlone.frame == 0)
    {
        ArmCountdownSounds();
        SetVBlankCallback(VBlankCB_StaticCountdown);
        sAlone.taskId = CreateStaticCountdownTask(0, kTaskPriority);
        TakeSpriteIds(sAlone.taskId, sAlone.ids);
        sAlone.firstTile = GetSpriteTileStartByTag(kTilesTag);
    }
    if (sAlone.frame == kStartFrame)
        sAlone.started = StartStaticCountdown();
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
}

void RecordAloneFrame(int)
{
    sAlone.frames.push_back(ViewFrame(sAlone.ids));
    sAlone.frame++;
}

class StaticCountdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;
        InstallStaticCountdownGfx();
    }
    void TearDown() override
    {
        orvane_test::WlxAirRemove();
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = FALSE;
        ClearStaticCountdownGfx();
    }
};

TEST_F(StaticCountdownTest, AloneItStepsEverySixtyFramesAndFreesItsGraphics)
{
    sAlone = AloneRun{};
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_StaticCountdown;
    scene.frames = kStartFrame + 250;
    scene.keepPixels = false;
    scene.onFrame = RecordAloneFrame;
    orvane_test::RunScene(scene);
    const std::vector<StaticFrame> &frames = sAlone.frames;
    ASSERT_EQ((int)frames.size(), scene.frames);
    ASSERT_NE(sAlone.taskId, TASK_NONE);
    EXPECT_TRUE(sAlone.started);

    // Made hidden at (120, 88) with priority 0; the second and third show the
    // middle and the right of START, offset 32 pixels left and right.
    const StaticFrame &idle = frames[0];
    EXPECT_TRUE(idle.tilesLoaded);
    EXPECT_TRUE(idle.paletteLoaded);
    const u8 kFirstAnims[3] = {ANIM_THREE, ANIM_START_MID, ANIM_START_RIGHT};
    const s16 kOffsets[3] = {0, -32, 32};
    for (int i = 0; i < STATIC_COUNTDOWN_SPRITES; i++)
    {
        SCOPED_TRACE(i);
        const CountdownSpriteView &s = idle.sprites[i];
        ASSERT_TRUE(s.inUse);
        EXPECT_TRUE(s.invisible);
        EXPECT_EQ(s.animNum, kFirstAnims[i]);
        EXPECT_EQ(s.x, kX);
        EXPECT_EQ(s.y, kY);
        EXPECT_EQ(s.x2, kOffsets[i]);
        EXPECT_EQ(s.priority, 0);
        EXPECT_EQ(s.tileNum, sAlone.firstTile + 4 * kFirstAnims[i]);
    }
    EXPECT_EQ(idle.spritesInUse, STATIC_COUNTDOWN_SPRITES);

    // From the start: three at once, then a step every 60 frames; the fourth
    // interval ends with the sprites hidden.
    const int S = kStartFrame;
    const int stepAt[5] = {S, S + 60, S + 120, S + 180, S + 240};
    ExpectSteps(frames, S, stepAt);
    EXPECT_EQ(FramesWithSound(frames, STATIC_COUNTDOWN_SE_DIGIT), (std::vector<int>{S, S + 60, S + 120}));
    EXPECT_EQ(FramesWithSound(frames, STATIC_COUNTDOWN_SE_START), (std::vector<int>{S + 180}));
}

TEST_F(StaticCountdownTest, StartingWantsACountdownAndCreatingAKnownSet)
{
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    EXPECT_FALSE(StartStaticCountdown());
    EXPECT_FALSE(IsStaticCountdownRunning());
    EXPECT_EQ(CreateStaticCountdownTask(1, kTaskPriority), TASK_NONE) << "the system has one function set";
    EXPECT_FALSE(IsStaticCountdownRunning());
    EXPECT_EQ(GetSpriteTileStartByTag(kTilesTag), SPRITE_TAG_NONE) << "nothing was loaded for it";
    u8 taskId = CreateStaticCountdownTask(0, kTaskPriority);
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_TRUE(IsStaticCountdownRunning());
    EXPECT_EQ(gTasks[taskId].priority, kTaskPriority);
    EXPECT_TRUE(StartStaticCountdown());
}

// --- Linked ---

// One frame of a linked game: the link runs before the main callbacks, as
// the game loop has it.
void RunCountdownFrame(void (*link)(int frame), int frame, const s16 ids[STATIC_COUNTDOWN_SPRITES],
                       std::vector<StaticFrame> &frames)
{
    link(frame);
    RunTasks();
    AnimateSprites();
    frames.push_back(ViewFrame(ids));
}

void LeaderLinkFrame(int)
{
    orvane_test::WlxPeersFrame();
}

TEST_F(StaticCountdownTest, TheLeaderSendsItsFrameCountEveryFrameAndStepsByItsEcho)
{
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ArmCountdownSounds();
    orvane_test::WlxPeersLinkParent(1);
    gWirelessCommType = 1;
    gReceivedRemoteLinkPlayers = TRUE;
    ASSERT_EQ(GetMultiplayerId(), 0);

    u8 taskId = CreateStaticCountdownTask(0, kTaskPriority);
    ASSERT_NE(taskId, TASK_NONE);
    s16 ids[STATIC_COUNTDOWN_SPRITES];
    TakeSpriteIds(taskId, ids);
    ASSERT_TRUE(StartStaticCountdown());
    std::vector<StaticFrame> frames;
    std::vector<orvane_test::WlxWords> heard;
    for (int f = 0; f < 260; f++)
    {
        RunCountdownFrame(LeaderLinkFrame, f, ids, frames);
        heard.push_back(orvane_test::WlxPeerHeardRow(1, 0));
    }

    // The partner hears the leader's packets {0x7FFF, count, 8 zero bytes},
    // one each frame with the count one up, from the first run frame to the
    // last: frames 1 to 241 send the counts 1 to 241.
    std::vector<int> counts;
    int first = -1, last = -1;
    for (size_t n = 0; n < heard.size(); n++)
    {
        const orvane_test::WlxWords &w = heard[n];
        if (w[1] != STATIC_COUNTDOWN_TIMER_MARK)
            continue;
        SCOPED_TRACE(n);
        EXPECT_EQ(w[0] & 0xFF00, WLXCMD_PACKET);
        for (int j = 3; j < WLX_PACKET_WORDS; j++)
            EXPECT_EQ(w[j], 0);
        if (first < 0)
            first = (int)n;
        else
            EXPECT_EQ((int)n, last + 1) << "a packet every frame";
        last = (int)n;
        counts.push_back(w[2]);
    }
    ASSERT_EQ(counts.size(), 241u);
    for (size_t i = 0; i < counts.size(); i++)
        EXPECT_EQ(counts[i], (int)i + 1);

    // The count sent in frame f comes back in the leader's own slot in frame
    // f + 1 and is its timer: three at the start (timer 0, which frame 1
    // repeats), then the steps at counts 60, 120, 180 and 240.
    const int stepAt[5] = {0, 61, 121, 181, 241};
    ExpectSteps(frames, 0, stepAt);
    EXPECT_EQ(FramesWithSound(frames, STATIC_COUNTDOWN_SE_DIGIT), (std::vector<int>{0, 61, 121}));
    EXPECT_EQ(FramesWithSound(frames, STATIC_COUNTDOWN_SE_START), (std::vector<int>{181}));
}

// What the scripted leader broadcasts in its slot, frame by frame, and
// what the member shows after the frame.
struct LeaderRow
{
    u16 command, mark, timer;
    u16 sound;   // the effect started in the frame, 0 none
    int step;    // once the frame has run: 1-4 three to START, 5 hidden, 6 gone
    const char *why;
};

const LeaderRow kLeaderRows[] = {
    {0, 0, 0, STATIC_COUNTDOWN_SE_DIGIT, 1, "started; the timer 0 shows three"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 59, 0, 1, "not yet an interval"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 60, STATIC_COUNTDOWN_SE_DIGIT, 2, "two"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 60, 0, 2, "a late packet repeats the value"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 60, 0, 2, "and again"},
    {WLXCMD_PACKET, 0x1234, 120, 0, 2, "word 1 is not the timer mark"},
    {0, 0, 0, 0, 2, "nothing from the leader keeps the timer"},
    {0x1100, STATIC_COUNTDOWN_TIMER_MARK, 120, STATIC_COUNTDOWN_SE_DIGIT, 3, "the command word is not checked"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 150, 0, 3, "between intervals"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 180, STATIC_COUNTDOWN_SE_START, 4, "START"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 180, 0, 4, "repeated"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 240, 0, 5, "hidden"},
    {WLXCMD_PACKET, STATIC_COUNTDOWN_TIMER_MARK, 241, 0, 6, "gone"},
};

void MemberLinkFrame(int frame)
{
    std::array<orvane_test::WlxWords, WLX_PLAYERS> rows{};
    const LeaderRow &r = kLeaderRows[frame];
    rows[0] = orvane_test::WlxWords{r.command, r.mark, r.timer};
    orvane_test::WlxPeerParentFrame(rows);
}

TEST_F(StaticCountdownTest, AMemberStepsByTheLeadersTimerOncePerValue)
{
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ArmCountdownSounds();
    // This game as the child in slot 1 (player 1) of a scripted parent.
    orvane_test::WlxBecomeLinkedChild();
    gWirelessCommType = 1;
    gReceivedRemoteLinkPlayers = TRUE;
    ASSERT_EQ(GetMultiplayerId(), 1);

    u8 taskId = CreateStaticCountdownTask(0, kTaskPriority);
    ASSERT_NE(taskId, TASK_NONE);
    s16 ids[STATIC_COUNTDOWN_SPRITES];
    TakeSpriteIds(taskId, ids);
    ASSERT_TRUE(StartStaticCountdown());
    std::vector<StaticFrame> frames;
    const u8 kStepAnims[] = {0xFF, ANIM_THREE, ANIM_TWO, ANIM_ONE, ANIM_START_LEFT};
    for (int f = 0; f < (int)std::size(kLeaderRows); f++)
    {
        const LeaderRow &r = kLeaderRows[f];
        SCOPED_TRACE(testing::Message() << "frame " << f << ": " << r.why);
        RunCountdownFrame(MemberLinkFrame, f, ids, frames);
        const StaticFrame &shown = frames.back();
        EXPECT_EQ(shown.sound, r.sound);
        EXPECT_NE(gSendCmd[1], STATIC_COUNTDOWN_TIMER_MARK) << "only the leader sends the timer";
        StepView v = StepOf(shown);
        if (r.step <= 4)
        {
            EXPECT_TRUE(shown.running);
            EXPECT_TRUE(v.digitShown);
            EXPECT_EQ(v.anim, kStepAnims[r.step]);
            EXPECT_EQ(v.restShown, r.step == 4);
        }
        else if (r.step == 5)
        {
            EXPECT_TRUE(shown.running);
            EXPECT_FALSE(v.digitShown);
            EXPECT_FALSE(v.restShown);
        }
        else
        {
            EXPECT_FALSE(shown.running);
            EXPECT_EQ(shown.spritesInUse, 0);
            EXPECT_FALSE(shown.tilesLoaded);
            EXPECT_FALSE(shown.paletteLoaded);
        }
    }
}

}   // namespace
