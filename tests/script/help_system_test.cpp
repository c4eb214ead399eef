// Tests of the help screen: when it opens, the welcome page and the topics,
// the restored screen after closing, help contexts, the list controller's
// steps, the item enable conditions and tables without terminators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "font_support.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "constants/field.h"
#include "link/link.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound_driver.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"
#include "window_support.h"
#include "pc_asset.h"

using namespace orvane_test;

namespace {

void TestVblank(void)
{
}

void TestHblank(void)
{
}

// Songs 250 (open), 251 (close) and 252 (refused) on the first effect
// player, each with a header of its own.
void ArmHelpSounds()
{
    ResetSoundDriver();
    sq4SoundInit();
    PcAddr labels[SONG_LABELS] = {};
    AssembleSong({SongLabel(0), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xD0, 60, 100, 0x81, 0xB1}, labels);
    for (int song = 250; song <= 252; song++)
        gSongTable[song] = {PcAddrOf(MakeSongHeader(song - 250, 0, {labels[0]})), 1, 1};
    gSongTable[5] = {PcAddrOf(MakeSongHeader(3, 0, {labels[0]})), 1, 1};
}

bool Played(int song)
{
    return SoundEffectPlayed((u16)song);
}

// Writes a text (with its end code) into a text object of `capacity` bytes.
void SetText(u8 *object, size_t capacity, const char *ascii)
{
    std::vector<u8> t = Text(ascii);
    memset(object, EOS, capacity);
    memcpy(object, t.data(), std::min(t.size(), capacity));
}

class HelpSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        ArmHelpSounds();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
        memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
        gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_HELP;
        gReceivedRemoteLinkPlayers = 0;
        gQuestLogState = 0;
        gHelpSystemEnabled = TRUE;
        gHelpSystemToggleWithRButtonDisabled = FALSE;
        gDisableHelpSystemVolumeReduce = 0;
        gSaveFileStatus = SAVE_STATUS_OK;
        HelpSystem_ResetSeenIntro();
        FlagSet(0x83C);   // a saved game that has seen the intro
        memset(sHelpSystemContextTopicFlags, 0, sizeof(sHelpSystemContextTopicFlags));
        memset(sHelpSystemSubmenuItemLists, 0, sizeof(sHelpSystemSubmenuItemLists));
        for (int i = 0; i < TOPIC_COUNT; i++)
            sHelpSystemContextTopicOrder[i] = (u8)i;
        memset(sTerms_Basic, HELP_LIST_END, sizeof(sTerms_Basic));
        SetHelpContextDontCheckBattle(HELPCONTEXT_OVERWORLD);
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = 0;
        gMain.vblankCallback = TestVblank;
        gMain.hblankCallback = TestHblank;
    }
    void TearDown() override
    {
        gMain.vblankCallback = nullptr;
        gMain.hblankCallback = nullptr;
        CloseScreen();
        ClearDma3Requests();
        FlagClear(0x83C);
        gHelpSystemEnabled = FALSE;
    }
    // Frames of the help callback with the queued copies done as vertical
    // blank does them; TRUE while the callback keeps the frame.
    static bool Frames(int n, u16 keys = 0)
    {
        bool took = false;
        for (int i = 0; i < n; i++)
        {
            gMain.newKeys = keys;
            gMain.newAndRepeatedKeys = keys;
            took = RunHelpSystemCallback();
            ProcessDma3Requests();
            keys = 0;
        }
        return took;
    }
    // Closes a screen left open (L closes every level but the welcome page,
    // which A leaves; presses during the input delay are lost); nothing when
    // it is closed.
    static void CloseScreen()
    {
        if (!Frames(1))
            return;
        for (int i = 0; i < 100; i++)
            if (!Frames(1, gHelpSystemListMenu.state == 9 ? A_BUTTON : L_BUTTON))
                return;
        ADD_FAILURE() << "the help screen did not close: menu state " << (int)gHelpSystemListMenu.state;
    }
    static void Offer(u8 context, std::initializer_list<u8> topics)
    {
        for (u8 t : topics)
            sHelpSystemContextTopicFlags[context * TOPIC_COUNT + t] = 1;
    }
};

struct OpenCase
{
    const char *what;
    u8 buttonMode;
    u16 keys;
    bool rDisabled;
    bool linked;
    bool enabled;
    bool opens;
    int sound;   // 0 none
};

TEST_F(HelpSystemTest, OpeningRules)
{
    const OpenCase cases[] = {
        {"L", OPTIONS_BUTTON_MODE_HELP, L_BUTTON, false, false, true, true, 250},
        {"R", OPTIONS_BUTTON_MODE_HELP, R_BUTTON, false, false, true, true, 250},
        {"R toggling off", OPTIONS_BUTTON_MODE_HELP, R_BUTTON, true, false, true, false, 0},
        {"L with R toggling off", OPTIONS_BUTTON_MODE_HELP, L_BUTTON, true, false, true, true, 250},
        {"other button mode", OPTIONS_BUTTON_MODE_LR, L_BUTTON, false, false, true, false, 0},
        {"link play", OPTIONS_BUTTON_MODE_HELP, L_BUTTON, false, true, true, false, 252},
        {"disabled", OPTIONS_BUTTON_MODE_HELP, R_BUTTON, false, false, false, false, 252},
        {"no key", OPTIONS_BUTTON_MODE_HELP, A_BUTTON, false, false, true, false, 0},
    };
    for (const OpenCase &c : cases)
    {
        SetUp();
        gSaveBlock2Ptr->optionsButtonMode = c.buttonMode;
        gHelpSystemToggleWithRButtonDisabled = c.rDisabled;
        gReceivedRemoteLinkPlayers = c.linked ? 1 : 0;
        gHelpSystemEnabled = c.enabled;
        EXPECT_EQ(Frames(1, c.keys), c.opens) << c.what;
        for (int song : {250, 252})
            EXPECT_EQ(Played(song), c.sound == song) << c.what << " " << song;
        TearDown();
    }
    SetUp();
}

TEST_F(HelpSystemTest, WelcomePageThenTopicsThenClosingRestoresTheScreen)
{
    gSaveFileStatus = SAVE_STATUS_EMPTY;   // a new game: the welcome page
    Offer(HELPCONTEXT_OVERWORLD, {TOPIC_WHAT_TO_DO, TOPIC_TERMS, TOPIC_EXIT});
    for (u32 i = 0; i < HELP_MAP_TILES_SIZE; i++)
        gPcVram[HELP_MAP_TILES_OFFSET + i] = (u8)(i * 7 + 3);
    std::vector<u8> covered(gPcVram + HELP_MAP_TILES_OFFSET, gPcVram + HELP_MAP_TILES_OFFSET + HELP_MAP_TILES_SIZE);
    const u16 regs[][2] = {{REG_OFFSET_DISPCNT, 0x1F40}, {REG_OFFSET_BG0CNT, 0x0A05}, {REG_OFFSET_BG0HOFS, 3}, {REG_OFFSET_BG0VOFS, 9}, {REG_OFFSET_BLDCNT, 0x3F41}};
    for (auto &r : regs)
        SetGpuReg(r[0], r[1]);
    ASSERT_GT(gMPlayInfo_BGM.trackCount, 0);
    for (int t = 0; t < gMPlayInfo_BGM.trackCount; t++)
    {
        gMPlayTrack_BGM[t].flags |= TRACK_EXISTS;
        gMPlayTrack_BGM[t].volX = 64;
    }

    ASSERT_TRUE(Frames(1, L_BUTTON));
    EXPECT_EQ(gMain.vblankCallback, nullptr);
    EXPECT_EQ(gMPlayTrack_BGM[0].volX, 32);   // half volume while open
    Frames(6);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0CNT), 0x1F0C);
    EXPECT_EQ(gHelpSystemListMenu.state, 9);   // the welcome page waits for A
    EXPECT_TRUE(FlagGet(0x83C));
    Frames(3);
    EXPECT_EQ(gHelpSystemListMenu.state, 9);
    Frames(1, A_BUTTON);
    Frames(1);
    EXPECT_EQ(gHelpSystemListMenu.state, 0);
    EXPECT_EQ(GetHelpSystemMenuLevel(), 0);
    ASSERT_EQ(gHelpSystemListMenu.sub.totalItems, 3);
    EXPECT_EQ(gHelpSystemListMenuItems[0].index, TOPIC_WHAT_TO_DO);
    EXPECT_EQ(gHelpSystemListMenuItems[1].index, TOPIC_TERMS);
    EXPECT_EQ(gHelpSystemListMenuItems[2].index, HELP_ITEM_EXIT);

    // A opens the first topic's items; B goes back; L closes.
    Frames(1, A_BUTTON);
    Frames(1);
    EXPECT_EQ(GetHelpSystemMenuLevel(), 1);
    Frames(3);   // the input delay
    Frames(1, B_BUTTON);
    Frames(1);
    EXPECT_EQ(GetHelpSystemMenuLevel(), 0);
    Frames(1, L_BUTTON);
    EXPECT_TRUE(Played(251));
    bool took = true;
    int frames = 0;
    while (took && frames < 10)
    {
        took = Frames(1);
        frames++;
    }
    EXPECT_FALSE(took);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(std::equal(covered.begin(), covered.end(), gPcVram + HELP_MAP_TILES_OFFSET));
    for (auto &r : regs)
        EXPECT_EQ(GetGpuReg(r[0]), r[1]) << r[0];
    EXPECT_EQ(gMain.vblankCallback, TestVblank);
    EXPECT_EQ(gMain.hblankCallback, TestHblank);
    for (int t = 0; t < gMPlayInfo_BGM.trackCount; t++)
        EXPECT_EQ(gMPlayTrack_BGM[t].volX, 64) << t;

    // Seen once: the next opening goes straight to the topics.
    ASSERT_TRUE(Frames(7, L_BUTTON));
    Frames(1);
    EXPECT_EQ(gHelpSystemListMenu.state, 0);
}

TEST_F(HelpSystemTest, ABattleContextHoldsAgainstScreenContexts5To9)
{
    // The battles set 23 (wild), 24 and 25 (single and double trainer) and 26
    // (safari); the map contexts around them do not hold.
    const struct
    {
        u8 context;
        bool battle;
    } contexts[] = {
        {HELPCONTEXT_SURFING, false},
        {HELPCONTEXT_WILD_BATTLE, true},
        {HELPCONTEXT_TRAINER_BATTLE_SINGLE, true},
        {HELPCONTEXT_TRAINER_BATTLE_DOUBLE, true},
        {HELPCONTEXT_SAFARI_BATTLE, true},
        {27, false},
    };
    const std::pair<u8, bool> requests[] = {{5, true}, {7, true}, {9, true}, {4, false}, {10, false}};
    for (const auto &c : contexts)
        for (auto [request, held] : requests)
        {
            SetHelpContextDontCheckBattle(c.context);
            SetHelpContext(request);
            EXPECT_EQ(GetHelpContext(), c.battle && held ? c.context : request)
                << (int)c.context << " " << (int)request;
        }
    EXPECT_EQ(HELPCONTEXT_WILD_BATTLE, 23);
    EXPECT_EQ(HELPCONTEXT_SAFARI_BATTLE, 26);
    SetHelpContextDontCheckBattle(26);
    SetHelpContextDontCheckBattle(7);
    EXPECT_EQ(GetHelpContext(), 7);
    SetHelpContext(20);
    BackupHelpContext();
    SetHelpContext(3);
    RestoreHelpContext();
    EXPECT_EQ(GetHelpContext(), 20);
}

struct StepCase
{
    u16 total;
    u8 cursor;
    u8 above;
    bool down;
    u8 result;
    u8 cursorAfter;
    u8 aboveAfter;
};

TEST_F(HelpSystemTest, TryMoveCursor1Steps)
{
    static HelpSystemListMenuItem items[20];
    PC_GAME_RECORD(items);
    const StepCase cases[] = {
        {3, 0, 0, true, 1, 1, 0},     // a short list: the cursor moves
        {3, 2, 0, true, 0, 2, 0},     // on the last row
        {10, 3, 0, true, 1, 4, 0},    // below the middle row (4 of 7) the cursor moves
        {10, 4, 0, true, 2, 4, 1},    // at the middle row the list scrolls
        {10, 4, 3, true, 1, 5, 3},    // scrolled to its end: the cursor moves
        {10, 6, 3, true, 0, 6, 3},    // the very last item
        {10, 2, 2, false, 2, 2, 1},   // scrolled, at or above row 2: scroll back
        {10, 3, 2, false, 1, 2, 2},   // below it: the cursor moves
        {1, 0, 0, false, 0, 0, 0},    // one item, up
        {10, 0, 0, false, 0, 0, 0},   // the top of an unscrolled list
        {1, 0, 0, true, 0, 0, 0},     // one item
    };
    for (const StepCase &c : cases)
    {
        HelpSystemListMenu_sub sub = {items, c.total, (u16)(c.total < 7 ? c.total : 7), 0, 0};
        HelpSystem_InitListMenuController(&sub, c.cursor, c.above);
        EXPECT_EQ(TryMoveCursor1(c.down), c.result) << (&c - cases);
        MoveCursor(0, c.down);   // hands the controller's rows back
        EXPECT_EQ(gHelpSystemListMenu.cursorPos, c.cursorAfter) << (&c - cases);
        EXPECT_EQ(gHelpSystemListMenu.itemsAbove, c.aboveAfter) << (&c - cases);
    }
}

TEST_F(HelpSystemTest, ItemEnableConditionsFollowTheFlags)
{
    struct Case
    {
        u8 topic;
        u8 id;
        u16 flag;   // 0: none needed
    };
    const Case cases[] = {{TOPIC_WHAT_TO_DO, 4, 0x2CF}, {TOPIC_WHAT_TO_DO, 44, 0x892}, {TOPIC_WHAT_TO_DO, 28, 0x237}, {TOPIC_HOW_TO_DO, 48, 0x82C}, {TOPIC_HOW_TO_DO, 16, 0x1F1}, {TOPIC_TERMS, 3, 0x8A4}, {TOPIC_ABOUT_GAME, 6, 0x821}};
    for (const Case &c : cases)
    {
        gHelpSystemState.topic = c.topic;
        FlagClear(c.flag);
        EXPECT_FALSE(IsHelpSystemSubmenuEnabled(c.id)) << (int)c.topic << " " << (int)c.id;
        FlagSet(c.flag);
        EXPECT_TRUE(IsHelpSystemSubmenuEnabled(c.id)) << (int)c.topic << " " << (int)c.id;
        FlagClear(c.flag);
    }
    gHelpSystemState.topic = TOPIC_WHAT_TO_DO;
    EXPECT_FALSE(IsHelpSystemSubmenuEnabled(0));
    EXPECT_FALSE(IsHelpSystemSubmenuEnabled(45));
    EXPECT_TRUE(IsHelpSystemSubmenuEnabled(1));
    gHelpSystemState.topic = TOPIC_HOW_TO_DO;
    EXPECT_TRUE(IsHelpSystemSubmenuEnabled(6));
    EXPECT_FALSE(IsHelpSystemSubmenuEnabled(14));   // the bag does not hold item 361
    gHelpSystemState.topic = TOPIC_TYPE_MATCHUP;
    EXPECT_TRUE(IsHelpSystemSubmenuEnabled(200));
}

TEST_F(HelpSystemTest, UnknownContextsAndUnterminatedListsRunWithoutAFault)
{
    // A context past the tables: only the exit item.
    SetHelpContextDontCheckBattle(200);
    ASSERT_TRUE(Frames(7, L_BUTTON));
    Frames(1);
    ASSERT_EQ(gHelpSystemListMenu.sub.totalItems, 1);
    EXPECT_EQ(gHelpSystemListMenuItems[0].index, HELP_ITEM_EXIT);
    Frames(1, A_BUTTON);
    CloseScreen();

    // Item lists without their end: they stop at their object's end, and at
    // the capacity of the items.
    memset(sTiles, 7, sizeof(sTiles));   // 288 ids without an end mark
    Offer(HELPCONTEXT_OVERWORLD, {TOPIC_TYPE_MATCHUP, TOPIC_EXIT});
    sHelpSystemSubmenuItemLists[HELPCONTEXT_OVERWORLD * TOPIC_LISTS + TOPIC_TYPE_MATCHUP] = PcAddrOf(sTiles);
    SetHelpContextDontCheckBattle(HELPCONTEXT_OVERWORLD);
    ASSERT_TRUE(Frames(7, L_BUTTON));
    Frames(1);
    Frames(1, A_BUTTON);
    Frames(1);
    EXPECT_EQ(GetHelpSystemMenuLevel(), 1);
    EXPECT_EQ(gHelpSystemListMenu.sub.totalItems, HELP_LIST_ITEMS_CAPACITY);
    EXPECT_EQ(gHelpSystemListMenuItems[HELP_LIST_ITEMS_CAPACITY - 1].index, HELP_ITEM_EXIT);
    Frames(3);
    for (int i = 0; i < 200; i++)   // scrolls wait out their input delay
        Frames(1, DPAD_DOWN);
    Frames(1, A_BUTTON);
    Frames(2);
    EXPECT_EQ(GetHelpSystemMenuLevel(), 0);   // the exit item at the end led back
    Frames(1, R_BUTTON);
    CloseScreen();

    memset(sTiles, 0, sizeof(sTiles));
    // A list that starts 4 bytes before its object's end, with no end mark.
    sHelpSystemSubmenuItemLists[HELPCONTEXT_OVERWORLD * TOPIC_LISTS + TOPIC_TYPE_MATCHUP] =
        PcAddrOf(gText_HelpExit) + sizeof(gText_HelpExit) - 4;
    memset(gText_HelpExit + sizeof(gText_HelpExit) - 4, 2, 4);
    ASSERT_TRUE(Frames(7, L_BUTTON));
    Frames(1);
    Frames(1, A_BUTTON);
    Frames(1);
    EXPECT_EQ(gHelpSystemListMenu.sub.totalItems, 5);   // 4 items and the exit
}

TEST_F(HelpSystemTest, TheMapContext)
{
    gMapHeader.mapType = 1;   // a town: outdoors
    SetHelpContextForMap();
    EXPECT_EQ(GetHelpContext(), HELPCONTEXT_OVERWORLD);
    gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_SURFING;
    SetHelpContextForMap();
    EXPECT_EQ(GetHelpContext(), HELPCONTEXT_SURFING);
    gPlayerAvatar.flags = 0;
    sDungeonMaps[15] = {3, 10, 2};
    gSaveBlock1Ptr->location.mapGroup = 3;
    gSaveBlock1Ptr->location.mapNum = 11;
    EXPECT_FALSE(IsInDungeonMap());   // the last entry needs its flag
    FlagSet(0x849);
    EXPECT_TRUE(IsInDungeonMap());
    FlagClear(0x849);
    sDungeonMaps[15] = {};
    sMartMaps[0] = 0x0305;
    sMartMaps[1] = HELP_MAP_LIST_END;
    gSaveBlock1Ptr->location.mapNum = 5;
    EXPECT_TRUE(IsCurrentMapInArray(sMartMaps));
    sMartMaps[0] = HELP_MAP_LIST_END;
}

// --- The screen's parts ---

// The help layer's tilemap entry at (column, row) as video memory holds it.
u16 HelpMapAt(int x, int y)
{
    const u8 *map = gPcVram + HELP_MAP_TILES_OFFSET + HELP_TILEMAP_OFFSET;
    return (u16)(map[(y * 32 + x) * 2] | map[(y * 32 + x) * 2 + 1] << 8);
}

TEST_F(HelpSystemTest, EachLevelShowsItsPanelsAndLinesAroundTheHeader)
{
    // Tiles of the screen's graphics: 1 bar, 2 light line, 3 dark line,
    // 6 dark panel, 7 light panel.
    static const u8 items[] = {1, HELP_LIST_END};
    PC_GAME_RECORD(items);
    Offer(HELPCONTEXT_OVERWORLD, {TOPIC_ABOUT_GAME, TOPIC_EXIT});
    sHelpSystemSubmenuItemLists[HELPCONTEXT_OVERWORLD * TOPIC_LISTS + TOPIC_ABOUT_GAME] = PcAddrOf(items);
    ASSERT_TRUE(Frames(7, L_BUTTON));
    Frames(1);
    ASSERT_EQ(GetHelpSystemMenuLevel(), 0);
    // The HELP word keeps both its rows; the lines lie below it and at the foot.
    EXPECT_EQ(HelpMapAt(1, 0), HELP_HEADER_TILE);
    EXPECT_EQ(HelpMapAt(1, 1), HELP_HEADER_TILE + HELP_HEADER_WIDTH);
    for (int x : {0, 15, 29})
    {
        EXPECT_EQ(HelpMapAt(x, 2), 2) << x;
        EXPECT_EQ(HelpMapAt(x, 19), 2) << x;
    }
    EXPECT_EQ(HelpMapAt(0, 3), 1);
    EXPECT_EQ(HelpMapAt(29, 18), 1);
    EXPECT_EQ(HelpMapAt(1, 3), 6);
    EXPECT_EQ(HelpMapAt(2, 3), HELP_BITMAP_TILE);   // the main window's first tile

    Frames(1, A_BUTTON);
    Frames(3);
    ASSERT_EQ(GetHelpSystemMenuLevel(), 1);
    EXPECT_EQ(HelpMapAt(0, 2), 3);   // a darker header line over the items
    EXPECT_EQ(HelpMapAt(0, 19), 2);
    EXPECT_EQ(HelpMapAt(28, 3), 6);   // no arrow with two items: the panel

    Frames(1, A_BUTTON);
    Frames(2);
    ASSERT_EQ(GetHelpSystemMenuLevel(), 2);
    EXPECT_EQ(HelpMapAt(1, 3), 7);
    EXPECT_EQ(HelpMapAt(28, 18), 7);
    EXPECT_EQ(HelpMapAt(0, 2), 3);
    EXPECT_EQ(HelpMapAt(0, 19), 3);

    Frames(1, B_BUTTON);
    Frames(2);
    ASSERT_EQ(GetHelpSystemMenuLevel(), 1);
    EXPECT_EQ(HelpMapAt(1, 3), 6);
    EXPECT_EQ(HelpMapAt(0, 19), 2);
}

// Glyph pixels (colour 2) in the tooltip's rows of the help screen's text surface.
int TooltipGlyphs()
{
    int n = 0;
    for (int y = 96; y < HELP_BITMAP_HEIGHT * 8; y++)
        for (int x = 0; x < HELP_BITMAP_WIDTH * 8; x++)
            n += Pixel4(HelpSystemBitmap(), HELP_BITMAP_WIDTH * 8, x, y) == 2;
    return n;
}

TEST_F(HelpSystemTest, TheTooltipDescribesTheTopicUnderTheCursor)
{
    const char *texts[TOPIC_COUNT] = {"AAAAAAA", "A", "AA", "A", "A", "AAAA"};
    for (int t = 0; t < TOPIC_COUNT; t++)
        SetText(const_cast<u8 *>(sHelpSystemTopicMouseoverDescriptionPtrs[t]), HELP_TEXT_CAPACITY * 2, texts[t]);
    // The first topic offered is not the first of the order.
    Offer(HELPCONTEXT_OVERWORLD, {TOPIC_TERMS, TOPIC_EXIT});
    ASSERT_TRUE(Frames(7, L_BUTTON));
    Frames(1);
    EXPECT_EQ(TooltipGlyphs(), 2);
    Frames(1, DPAD_DOWN);   // the exit item
    EXPECT_EQ(TooltipGlyphs(), 4);
    Frames(1, DPAD_UP);
    EXPECT_EQ(TooltipGlyphs(), 2);
}

// --- Text rendering ---

// What a text rendered into a 64 x 32 surface shows: the synthetic glyphs'
// one pixel each (colour 2) and keypad icon pixels (colour 5).
struct Rendered
{
    std::vector<std::pair<int, int>> dots;
    int iconPixels = 0;
    int iconLeft = -1;
};

constexpr int kSurfaceTiles = 8 * 4;

Rendered RenderHelpText(const std::vector<u8> &text, u8 x = 0, u8 y = 0)
{
    static u8 surface[kSurfaceTiles * 32];
    static u8 source[64];
    memset(surface, 0, sizeof(surface));
    memset(source, EOS, sizeof(source));
    memcpy(source, text.data(), std::min(text.size(), sizeof(source)));
    GenerateFontHalfRowLookupTable(2, 0, 3);
    HelpSystemRenderText(FONT_NORMAL, surface, source, x, y, 8, 4);
    Rendered r;
    for (int py = 0; py < 32; py++)
        for (int px = 0; px < 64; px++)
        {
            u8 p = Pixel4(surface, 64, px, py);
            if (p == 2)
                r.dots.push_back({px, py});
            else if (p == 5)
            {
                r.iconPixels++;
                if (r.iconLeft < 0 || px < r.iconLeft)
                    r.iconLeft = px;
            }
            else if (p != 0)
                ADD_FAILURE() << "colour " << (int)p << " at " << px << "," << py;
        }
    return r;
}

template <size_t N>
void SetName(u8 (&object)[N], const char *ascii)
{
    std::vector<u8> t = Text(ascii);
    memset(object, EOS, N);
    memcpy(object, t.data(), std::min(t.size(), N));
}

using Dots = std::vector<std::pair<int, int>>;

struct RenderCase
{
    const char *what;
    std::vector<u8> text;
    bool metTobin;
    Dots dots;
    int iconLeft;   // -1: no icon
};

TEST_F(HelpSystemTest, HelpTextDrawsIconsNamesAndNewLinesAndPassesOverCodes)
{
    // Icon 3: an 8 x 8 block of colour 5 at tile 2 of the sheet.
    memset(gKeypadIconTiles, 0, sizeof(gKeypadIconTiles));
    memset(gKeypadIconTiles + 2 * 32, 0x55, 32);
    memset(sKeypadIcons, 0, sizeof(sKeypadIcons));
    sKeypadIcons[3] = {2, 8, 8};
    SetName(gSaveBlock2Ptr->playerName, "AB");
    SetName(gText_HelpTobin, "T");
    SetName(gText_HelpSomeone, "SOM");
    const int a = GLYPH_ADVANCE;
    const int icon = 8 + gFontInfos[FONT_NORMAL].letterSpacing;
    const int line = gFontInfos[FONT_NORMAL].maxLetterHeight + gFontInfos[FONT_NORMAL].lineSpacing;
    const RenderCase cases[] = {
        {"plain", Text("AB"), false, {{0, 0}, {a, 0}}, -1},
        {"new line", Text({"A", {CHAR_NEWLINE}, "B"}), false, {{0, 0}, {0, line}}, -1},
        {"keypad icon", Text({"A", {CHAR_KEYPAD_ICON, 3}, "B"}), false, {{0, 0}, {a + icon, 0}}, a},
        {"icon past the table: no size", Text({"A", {CHAR_KEYPAD_ICON, 40}, "B"}), false, {{0, 0}, {a + icon - 8, 0}}, -1},
        {"player's name", Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}, "C"}), false, {{0, 0}, {a, 0}, {2 * a, 0}}, -1},
        {"storage PC owner unmet", Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}), false, {{0, 0}, {a, 0}, {2 * a, 0}}, -1},
        {"storage PC owner met", Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}), true, {{0, 0}}, -1},
        {"other placeholders print nothing", Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}, "A"}), false, {{0, 0}}, -1},
        {"control code operands", Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_ALL_COLORS, 1, 2, 3}, "A", {EXT_CTRL_CODE_BEGIN, TEXTCODE_PLAY_SOUND, 4, 0}, "B"}), false, {{0, 0}, {a, 0}}, -1},
        {"literal", Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_LITERAL, 0}, {CHAR_NEWLINE}, "A"}), false, {{0, 0}, {a, 0}}, -1},
        {"second glyph page", Text({{CHAR_EXTRA_SYMBOL, 5}, "A"}), false, {{0, 0}, {a, 0}}, -1},
        {"prompts", Text({"A", {CHAR_PROMPT_CLEAR}, {CHAR_PROMPT_SCROLL}, "B"}), false, {{0, 0}, {a, 0}}, -1},
        {"an end code as an operand", Text({"A", {PLACEHOLDER_BEGIN}}), false, {{0, 0}}, -1},
        {"glyphs past the surface's edge", Text("AAAAAAAAAAAAAAAA"), false, {{0, 0}, {a, 0}, {2 * a, 0}, {3 * a, 0}, {4 * a, 0}, {5 * a, 0}, {6 * a, 0}, {7 * a, 0}, {8 * a, 0}, {9 * a, 0}, {10 * a, 0}}, -1},
    };
    for (const RenderCase &c : cases)
    {
        if (c.metTobin)
            FlagSet(0x834);
        else
            FlagClear(0x834);
        Rendered r = RenderHelpText(c.text);
        EXPECT_EQ(r.dots, c.dots) << c.what;
        EXPECT_EQ(r.iconLeft, c.iconLeft) << c.what;
        EXPECT_EQ(r.iconPixels, c.iconLeft < 0 ? 0 : 64) << c.what;
    }
    FlagClear(0x834);

    // A name that fills its field without an end code stops at the field.
    memset(gSaveBlock2Ptr->playerName, GameChar('A'), sizeof(gSaveBlock2Ptr->playerName));
    EXPECT_EQ(RenderHelpText(Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}})).dots.size(),
              sizeof(gSaveBlock2Ptr->playerName));
    // A name holding a placeholder prints it as nothing, not itself again.
    std::vector<u8> self = Text({"A", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}});
    memcpy(gSaveBlock2Ptr->playerName, self.data(), self.size());
    EXPECT_EQ(RenderHelpText(Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}})).dots, (Dots{{0, 0}}));
    // The pen starts where asked; a new line goes back to that column.
    EXPECT_EQ(RenderHelpText(Text({"A", {CHAR_NEWLINE}, "B"}), 8, 2).dots, (Dots{{8, 2}, {8, 2 + line}}));
}

// --- On screen, through the main loop ---

// A screen of its own that the help screen covers: layer 0 drawn from the
// tiles at video offset 0xC000 (map at 0xF800) holding a pattern, its own
// registers and palettes, and blank callbacks that hand its palettes over.
struct CoveredScreen
{
    int calls = 0;   // frames the screen's callback ran
    int vblanks = 0;
};
CoveredScreen sCovered;

u8 CoveredVramByte(u32 i)
{
    return (u8)(i * 7 + 3);
}

void VBlankCB_Covered()
{
    sCovered.vblanks++;
    TransferPlttBuffer();
}

void HBlankCB_Covered()
{
}

const u16 kCoveredRegs[][2] = {{REG_OFFSET_DISPCNT, 0x0100}, {REG_OFFSET_BG0CNT, 0x1F0D}, {REG_OFFSET_BG0HOFS, 3}, {REG_OFFSET_BG0VOFS, 9}, {REG_OFFSET_BLDCNT, 0x0041}};

void CB2_CoveredScreen()
{
    if (gMain.state++ == 0)
    {
        for (u32 i = 0; i < HELP_MAP_TILES_SIZE; i++)
            gPcVram[HELP_MAP_TILES_OFFSET + i] = CoveredVramByte(i);
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = (u16)(i * 3);
        for (auto &r : kCoveredRegs)
            SetGpuReg(r[0], r[1]);
        SetVBlankCallback(VBlankCB_Covered);
        SetHBlankCallback(HBlankCB_Covered);
    }
    sCovered.calls++;
}

std::vector<SceneFrame> RunCoveredScreen(int frames, const std::map<int, u16> &keys)
{
    sCovered = CoveredScreen{};
    SceneOptions scene;
    scene.callback2 = CB2_CoveredScreen;
    scene.frames = frames;
    scene.heldKeys.assign(frames, 0);
    for (auto [frame, held] : keys)
        scene.heldKeys[frame] = held;
    std::vector<SceneFrame> shown = RunScene(scene);
    EXPECT_EQ(shown.size(), (size_t)frames);
    return shown;
}

TEST_F(HelpSystemTest, OpeningRulesOnScreen)
{
    const OpenCase cases[] = {
        {"L", OPTIONS_BUTTON_MODE_HELP, L_BUTTON, false, false, true, true, 250},
        {"R", OPTIONS_BUTTON_MODE_HELP, R_BUTTON, false, false, true, true, 250},
        {"R toggling off", OPTIONS_BUTTON_MODE_HELP, R_BUTTON, true, false, true, false, 0},
        {"L with R toggling off", OPTIONS_BUTTON_MODE_HELP, L_BUTTON, true, false, true, true, 250},
        {"other button mode", OPTIONS_BUTTON_MODE_LR, L_BUTTON, false, false, true, false, 0},
        {"link play", OPTIONS_BUTTON_MODE_HELP, L_BUTTON, false, true, true, false, 252},
        {"disabled", OPTIONS_BUTTON_MODE_HELP, R_BUTTON, false, false, false, false, 252},
    };
    constexpr int kFrames = 10, kPress = 2;
    for (const OpenCase &c : cases)
    {
        SetUp();
        gSaveBlock2Ptr->optionsButtonMode = c.buttonMode;
        gHelpSystemToggleWithRButtonDisabled = c.rDisabled;
        gReceivedRemoteLinkPlayers = c.linked ? 1 : 0;
        gHelpSystemEnabled = c.enabled;
        std::vector<SceneFrame> shown = RunCoveredScreen(kFrames, {{kPress, c.keys}});
        // Open: the screen's callback stops from the frame of the press, and
        // the help screen shows its own layer instead.
        EXPECT_EQ(sCovered.calls, c.opens ? kPress : kFrames) << c.what;
        EXPECT_EQ(shown.back().Reg(REG_OFFSET_BG0CNT), c.opens ? 0x1F0C : 0x1F0D) << c.what;
        for (int song : {250, 252})
            EXPECT_EQ(Played(song), c.sound == song) << c.what << " " << song;
        gReceivedRemoteLinkPlayers = 0;
        TearDown();
    }
    SetUp();
}

TEST_F(HelpSystemTest, ClosingOnScreenGivesBackTheCoveredScreenByteForByte)
{
    Offer(HELPCONTEXT_OVERWORLD, {TOPIC_WHAT_TO_DO, TOPIC_EXIT});
    // L opens; A leaves the welcome page if there is one (else opens the
    // first topic); L closes.
    constexpr int kOpen = 3, kFrames = 40;
    std::vector<SceneFrame> shown = RunCoveredScreen(kFrames, {{kOpen, L_BUTTON}, {14, A_BUTTON}, {20, L_BUTTON}});
    ASSERT_EQ(shown.size(), (size_t)kFrames);
    const SceneFrame &before = shown[kOpen - 1];
    const SceneFrame &after = shown.back();
    // The help screen was shown in between.
    EXPECT_NE(shown[10].pixels, before.pixels);
    EXPECT_EQ(shown[10].Reg(REG_OFFSET_BG0CNT), 0x1F0C);
    // The screen runs again, with its callbacks, and shows what it showed.
    EXPECT_GT(sCovered.calls, kOpen + 5);
    EXPECT_LT(sCovered.calls, kFrames - 10);
    EXPECT_EQ(gMain.vblankCallback, VBlankCB_Covered);
    EXPECT_EQ(gMain.hblankCallback, HBlankCB_Covered);
    for (u32 i = 0; i < HELP_MAP_TILES_SIZE; i++)
        if (gPcVram[HELP_MAP_TILES_OFFSET + i] != CoveredVramByte(i))
        {
            ADD_FAILURE() << "video memory at 0x" << std::hex << HELP_MAP_TILES_OFFSET + i;
            break;
        }
    // The display registers byte for byte (the line counter and the status
    // register aside).
    for (u16 offset = 0; offset < REG_OFFSET_BLDY + 2; offset++)
        if (offset != REG_OFFSET_DISPSTAT && offset != REG_OFFSET_DISPSTAT + 1 && offset != REG_OFFSET_VCOUNT &&
            offset != REG_OFFSET_VCOUNT + 1)
        {
            EXPECT_EQ(after.io[offset], before.io[offset]) << "register byte 0x" << std::hex << offset;
        }
    EXPECT_EQ(after.palette, before.palette);
    EXPECT_EQ(after.pixels, before.pixels);
}

}   // namespace
