// The battle backgrounds: the terrain choice and its pictures, the entry
// backgrounds, the window colour fix-up, the menu window colours, and the
// link VS screen's halves, letters, balls and outcome texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_bg.h"
#include "battle/battle_message.h"
#include "gfx/text_printer.h"
#include "battle_scene_world.h"
#include "critter/critter.h"
#include "link/link.h"
#include "gfx/gpu_regs.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

namespace {

using namespace battle_world;

// The texts the battle windows start printing, by window.
struct Printed
{
    // Window id the printer template named; tests look texts up by this number.
    u8 window;
    std::string text;
};
// Filled by RecordPrinter in printing order and never emptied by the helpers, so a test that
// checks several cases has to clear it between them.
std::vector<Printed> sPrinted;

// Takes the place of a text printer observer: it copies the characters out at once, so later
// changes to the game's text buffer don't alter what was recorded. The second argument isn't
// needed here.
void RecordPrinter(const TextPrinterTemplate *printer, u8)
{
    std::string text;
    // 0xFF is the end mark and isn't copied. The limit of 64 characters stops the loop on a text
    // that has no end mark.
    for (const u8 *c = printer->currentChar; *c != 0xFF && text.size() < 64; c++)
        text.push_back((char)*c);
    sPrinted.push_back(Printed{printer->windowId, text});
}

// A window's text as game characters, or "<none>".
std::string PrintedOn(u8 window)
{
    // The first match wins. If a window is printed twice, the older text is returned, which is why
    // stale entries would hide a newer result.
    for (const Printed &p : sPrinted)
        if (p.window == window)
            return p.text;
    return "<none>";
}

// An ASCII text as the game characters PrintedOn gives.
std::string G(const char *ascii)
{
    // The marker passes through unconverted, so an expected value from a case table can be
    // compared directly with what PrintedOn returns for an untouched window.
    if (strcmp(ascii, "<none>") == 0)
        return ascii;
    std::vector<u8> text = orvane_test::Text(ascii);
    // Text ends with the end mark, which RecordPrinter leaves out, so the last element is dropped
    // here to make both sides equal.
    return std::string(text.begin(), text.end() - 1);
}
namespace bsw = battle_scene_world;

// SetUp makes this entry the opponent, so a case changes the opponent's class by writing to
// gTrainers[kTrainer].
constexpr u16 kTrainer = 5;

// Gives each test a fresh battle scene with neutral inputs: no map scene, terrain 0 and a known
// opponent. The battle type flags are left for the tests to set.
class BattleBg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bsw::SetUp(0, 2);
        InstallBattleBackgrounds();
        gMapHeader.battleType = 0;
        gBattleTerrain = 0;
        gTrainerBattleOpponent_A = kTrainer;
    }
    void TearDown() override { bsw::TearDown(); }
};

// One row of inputs and results. terrainBefore and terrainAfter are kept apart from expected
// because the choice may differ from gBattleTerrain without changing it.
struct TerrainCase
{
    const char *name;
    u32 battleType;
    u8 trainerClass;
    u8 mapScene;
    u8 terrainBefore;
    u8 expected;
    u8 terrainAfter;
};

TEST_F(BattleBg, TheTerrainFollowsTheBattleKindTheTrainerAndTheMapScene)
{
    // The rows also fix the precedence. Link beats map scene 3 (10, not 13), the tower beats class
    // 84 (10, not 12), and class 84 beats map scene 3 (12, not 13). Class 84 counts only with the
    // trainer flag. The demo row is the one that also writes the terrain back, turning 5 into 0.
    const TerrainCase cases[] = {
        {"link", BATTLE_TYPE_LINK, 0, 3, 4, 10, 4},
        {"tower", BATTLE_TYPE_TRAINER_TOWER | BATTLE_TYPE_TRAINER, 84, 0, 4, 10, 4},
        {"demo", BATTLE_TYPE_CRITTERDUDE, 0, 3, 5, 0, 0},
        {"leader", BATTLE_TYPE_TRAINER, 84, 3, 4, 12, 4},
        {"champion", BATTLE_TYPE_TRAINER, 90, 0, 4, 19, 4},
        {"class 84 in a wild battle", 0, 84, 0, 4, 4, 4},
        {"scene 1", 0, 0, 1, 4, 11, 4},
        {"scene 2", 0, 0, 2, 4, 14, 4},
        {"scene 3", 0, 0, 3, 4, 13, 4},
        {"scene 4", 0, 0, 4, 4, 15, 4},
        {"scene 5", 0, 0, 5, 4, 16, 4},
        {"scene 6", 0, 0, 6, 4, 17, 4},
        {"scene 7", 0, 0, 7, 4, 18, 4},
        {"scene 8", 0, 0, 8, 4, 10, 4},
        {"unlisted scene", 0, 0, 9, 4, 9, 4},
        {"the field's terrain", 0, 0, 0, 6, 6, 6},
    };
    for (const TerrainCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleTypeFlags = c.battleType;
        gTrainers[kTrainer].trainerClass = c.trainerClass;
        gMapHeader.battleType = c.mapScene;
        gBattleTerrain = c.terrainBefore;
        // Without this, a colour left by the previous row could satisfy the next one: link and
        // tower both expect terrain 10.
        memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
        EXPECT_EQ(GetBattleTerrainOverride(), c.expected);
        EXPECT_EQ(gBattleTerrain, c.terrainAfter);
        DrawMainBattleBackground();
        EXPECT_EQ(gPlttBufferUnfaded[0x20], TerrainColour(c.expected)) << "background palette 2";
        // 0x4F is 4 * 16 + 15, the last colour of palette 4. Together with 0x20, the first colour
        // of palette 2, it checks both ends of the three palettes loaded.
        EXPECT_EQ(gPlttBufferUnfaded[0x4F], TerrainColour(c.expected)) << "through palette 4";
        EXPECT_EQ(gPcVram[0x8000], TerrainTilesByte(c.expected));
        EXPECT_EQ(gPcVram[0xD000], TerrainTilesByte(c.expected));
    }
}

TEST_F(BattleBg, ATerrainPastTheTableLoadsTheBuildingTilesWithThePlainTerrainsPalette)
{
    // 25 lies past the table, and the fallback is mixed: tiles come from terrain 8 but colours
    // from terrain 9.
    LoadBattleTerrainGfx(25);
    EXPECT_EQ(gPcVram[0x8000], TerrainTilesByte(8));
    EXPECT_EQ(gPlttBufferUnfaded[0x20], TerrainColour(9));
    // An address that names no place loads nothing, and nothing breaks.
    memset(gPcVram + 0x8000, 0, 32);
    // Both addresses of entry 3 are made unusable. The tile byte was zeroed just before, so a 0
    // shows that nothing was copied, and the palette must still hold terrain 9's colour from the
    // first load.
    sBattleTerrainTable[3].tileset = 0x08FFFFF0u;
    sBattleTerrainTable[3].palette = 0;
    LoadBattleTerrainGfx(3);
    EXPECT_EQ(gPcVram[0x8000], 0);
    EXPECT_EQ(gPlttBufferUnfaded[0x20], TerrainColour(9));
}

TEST_F(BattleBg, TheEntryBackgroundFollowsTheBattleKind)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u8 trainerClass;
        u8 mapScene;
        u8 terrain;
        u8 expectedEntry;
    };
    // The legendary pair's entry picture depends on the game version: 7 for version 4, otherwise
    // 4.
    const u8 legendaryEntry = GetGameVersion() == 4 ? 7 : 4;
    // The first row sets the demo and tower flags together and expects 0, so the demo is decided
    // first. Most rows use terrain 5, so a rule that failed to apply would show up as entry 5.
    const Case cases[] = {
        {"demo", BATTLE_TYPE_CRITTERDUDE | BATTLE_TYPE_TRAINER_TOWER, 0, 0, 5, 0},
        {"tower", BATTLE_TYPE_TRAINER_TOWER, 0, 0, 5, 8},
        {"legendary pair", BATTLE_TYPE_TERROX_TIDALON, 0, 0, 5, legendaryEntry},
        {"leader", BATTLE_TYPE_TRAINER, 84, 0, 5, 8},
        {"map scene", 0, 0, 2, 5, 8},
        {"terrain 25", 0, 0, 0, 25, 8},
        {"terrain 5", 0, 0, 0, 5, 5},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleTypeFlags = c.battleType;
        gTrainers[kTrainer].trainerClass = c.trainerClass;
        gMapHeader.battleType = c.mapScene;
        gBattleTerrain = c.terrain;
        // Several neighbouring rows expect entry 8, so the old tile byte has to go before each
        // draw.
        memset(gPcVram + 0x4000, 0, 32);
        DrawBattleEntryBackground();
        EXPECT_EQ(gPcVram[0x4000], EntryTilesByte(c.expectedEntry));
        EXPECT_EQ(gPcVram[0xE000], EntryTilesByte(c.expectedEntry));
    }
}

TEST_F(BattleBg, ALinkBattleEntersOnTheVsFrame)
{
    gBattleTypeFlags = BATTLE_TYPE_LINK;
    DrawBattleEntryBackground();
    EXPECT_EQ(gPcVram[0x4000], kVsFrameTilesByte);
    EXPECT_EQ(gPcVram[0x10000], 0x11) << "the letters at the start of object memory";
    EXPECT_EQ(gPlttBufferUnfaded[0x60], kVsFrameColour);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG1CNT), 0x5C04);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x36);
    // The casts read the scroll values as signed; both layers start at the same height, before the
    // VS screen task moves them.
    EXPECT_EQ((s16)gBattle_BG1_Y, -164);
    EXPECT_EQ((s16)gBattle_BG2_Y, -164);
}

TEST_F(BattleBg, WindowTilesTurnColourZeroIntoTheirOwnColour)
{
    memset(gPcVram, 0, 0x900);
    // Each byte holds two 4-bit pixels, and only a zero pixel is replaced. In the first run zero
    // becomes 15, so 0x30 turns into 0x3F; in the second it becomes 6, so 0x04 turns into 0x64.
    gPcVram[0x240] = 0x30;   // low pixel 0, high pixel 3
    gPcVram[0x35F] = 0x00;
    gPcVram[0x600] = 0x04;   // high pixel 0
    gPcVram[0x23F] = 0x00;
    BattleInterfaceSetWindowPals();
    EXPECT_EQ(gPcVram[0x240], 0x3F);
    EXPECT_EQ(gPcVram[0x35F], 0xFF);
    // The bytes on both sides of a run guard its limits. The first run covers 0x240 to 0x35F and
    // the second ends at 0x83F.
    EXPECT_EQ(gPcVram[0x360], 0x00) << "past the first run";
    EXPECT_EQ(gPcVram[0x600], 0x64);
    EXPECT_EQ(gPcVram[0x83F], 0x66);
    EXPECT_EQ(gPcVram[0x840], 0x00);
    EXPECT_EQ(gPcVram[0x23F], 0x00);
}

TEST_F(BattleBg, TheMenuWindowColoursReachBothBuffersAndTheDemoAddsTheMessageFrame)
{
    gBattleTypeFlags = 0;
    // A marker colour: an ordinary battle must leave it alone, while the demo must overwrite it
    // with 0 in both buffers.
    gPlttBufferUnfaded[0x76] = 0x1111;
    LoadBattleMenuWindowGfx();
    // These land at 0x5C to 0x5F, the last four colours of palette 5.
    const u16 colours[] = {0x2529, 0x2529, 0x7FFF, 0x675A};
    for (u16 i = 0; i < 4; i++)
    {
        EXPECT_EQ(gPlttBufferUnfaded[0x5C + i], colours[i]);
        EXPECT_EQ(gPlttBufferFaded[0x5C + i], colours[i]);
    }
    EXPECT_EQ(gPlttBufferUnfaded[0x76], 0x1111);
    gBattleTypeFlags = BATTLE_TYPE_CRITTERDUDE;
    LoadBattleMenuWindowGfx();
    EXPECT_EQ(gPlttBufferUnfaded[0x76], 0);
    EXPECT_EQ(gPlttBufferFaded[0x76], 0);
}

// --- The VS screen ---

class VsScreen : public BattleBg
{
protected:
    // One 32 by 32 tilemap for each half of the screen: map1 for the left half on layer 1, map2
    // for the right half on layer 2.
    u16 map1[0x400];
    u16 map2[0x400];

    // The link flag has to be set before the entry background is drawn, since that flag selects
    // the VS frame. The observer goes in last, over an empty list, so only texts printed by the
    // test itself are recorded.
    void SetUp() override
    {
        BattleBg::SetUp();
        memset(map1, 0, sizeof(map1));
        memset(map2, 0, sizeof(map2));
        SetBgTilemapBuffer(1, map1);
        SetBgTilemapBuffer(2, map2);
        const char *names[] = {"ALPHA", "BRAVO", "CHARL", "DELTA"};
        for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        {
            memset(&gLinkPlayers[i], 0, sizeof(gLinkPlayers[i]));
            gLinkPlayers[i].id = i;
            std::vector<u8> name = orvane_test::Text(names[i]);
            // Filling with end marks first leaves the rest of the field terminated after the short
            // name is copied in.
            memset(gLinkPlayers[i].name, 0xFF, sizeof(gLinkPlayers[i].name));
            memcpy(gLinkPlayers[i].name, name.data(), name.size());
        }
        gBattleTypeFlags = BATTLE_TYPE_LINK;
        DrawBattleEntryBackground();
        orvane_test::SetText(gText_Win, orvane_test::Text("WIN"));
        orvane_test::SetText(gText_Loss, orvane_test::Text("LOSS"));
        orvane_test::SetText(gText_Draw, orvane_test::Text("DRAW"));
        sPrinted.clear();
        gBattleTextPrinterObserver = RecordPrinter;
    }
    // The tilemaps are members of this fixture, so the layers must let go of them before the
    // object is destroyed. The observer is removed as well, so later tests don't record.
    void TearDown() override
    {
        gBattleTextPrinterObserver = nullptr;
        UnsetBgTilemapBuffer(1);
        UnsetBgTilemapBuffer(2);
        BattleBg::TearDown();
    }
    // Starts the VS screen task with its inputs. own and other are ball words with two bits for
    // each ball, lowest bits first, and atEnd selects the after-battle form. A test that doesn't
    // run the task to its end must destroy it.
    u8 StartTask(s16 own, s16 other, bool atEnd)
    {
        u8 task = CreateTask(InitLinkBattleVsScreen, 0);
        gTasks[task].data[1] = 270;
        gTasks[task].data[2] = 90;
        gTasks[task].data[3] = own;
        gTasks[task].data[4] = other;
        gTasks[task].data[5] = atEnd;
        return task;
    }
    // The ball states on a layer's row 7 (x 2-7).
    static std::vector<u16> Balls(const u16 *map, u8 row, u8 count)
    {
        // The low ten bits of a map entry are the tile number, and state n is drawn with tile n +
        // 1. An untouched entry of 0 therefore gives 0xFFFF and can't pass for state 0. Row 4 with
        // count 3 reads entries 130 to 132.
        std::vector<u16> states;
        for (u8 x = 2; x < 2 + count; x++)
            states.push_back((u16)((map[row * 32 + x] & 0x3FF) - 1));
        return states;
    }
};

TEST_F(VsScreen, TheHalvesStopAfter45FramesAndTheLettersAppearInTheLastFrame)
{
    gBattleStruct->multiplayerId = 0;
    StartTask(0, 0, false);
    int frames = 0;
    // The limit of 100 keeps a task that never ends from hanging the test; the frame count below
    // would then fail.
    while (FuncIsActiveTask(InitLinkBattleVsScreen) && frames < 100)
    {
        Sprite &v = gSprites[gBattleStruct->linkBattleVsSpriteId_V];
        // The sprite ids are only checked after two runs, because the letters are made in the
        // second one.
        if (frames >= 2)
        {
            EXPECT_TRUE(v.invisible) << frames;
        }
        RunTasks();
        frames++;
    }
    // Names, letters, then 45 moving frames and the frame that stops them.
    EXPECT_EQ(frames, 2 + 45 + 1);
    EXPECT_EQ((s16)gBattle_BG1_X, -20);
    EXPECT_EQ((s16)gBattle_BG2_X, -140);
    EXPECT_EQ((s16)gBattle_BG1_Y, Cos2(360) / 32 - 164);
    Sprite &v = gSprites[gBattleStruct->linkBattleVsSpriteId_V];
    Sprite &s = gSprites[gBattleStruct->linkBattleVsSpriteId_S];
    EXPECT_FALSE(v.invisible);
    EXPECT_FALSE(s.invisible);
    EXPECT_EQ(s.oam.tileNum, v.oam.tileNum + 64);
    EXPECT_EQ(v.data[0], 0);
    EXPECT_EQ(s.data[0], 1);
    EXPECT_EQ(v.data[1], 108);
    EXPECT_EQ(s.data[1], 132);
    u8 palette = IndexOfSpritePaletteTag(VS_LETTERS_TAG);
    // Stops the test if the tag has no palette, since the next line would otherwise index past the
    // sixteen object palettes.
    ASSERT_LT(palette, 16);
    EXPECT_EQ(gPlttBufferFaded[0x100 + palette * 16 + 15], 0x7FFF);
}

TEST_F(VsScreen, LinkPlayerZeroIsOnTheLeftWhoeverLooks)
{
    for (u8 self : {0, 1})
    {
        SCOPED_TRACE(self);
        memset(map1, 0, sizeof(map1));
        memset(map2, 0, sizeof(map2));
        gBattleStruct->multiplayerId = self;
        // Own balls: states 1; the other player's: states 2.
        u8 task = StartTask(0x555, 0xAAA, false);
        RunTasks();
        // 0x555 is 01 six times, so six balls of state 1; 0xAAA is 10 six times, so six of state
        // 2. One run of the task is enough to draw them.
        std::vector<u16> own(6, 1), other(6, 2);
        EXPECT_EQ(Balls(map1, 7, 6), self == 0 ? own : other) << "left: link player 0";
        EXPECT_EQ(Balls(map2, 7, 6), self == 0 ? other : own);
        DestroyTask(task);
    }
}

TEST_F(VsScreen, FourPlayersEachGetThreeBallsOnTheirSideAndRow)
{
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI;
    gBattleStruct->multiplayerId = 0;
    // Own word: player 0 states 1, player 2 states 3. Other word: low 6 bits
    // states 2, next 6 bits states 0.
    u8 task = StartTask((s16)(0x15 | 0x3F << 6), 0x2A, false);
    RunTasks();
    // Even players are on the left and odd ones on the right; players 0 and 1 use row 4, players 2
    // and 3 row 8. The own word is 0xFD5: its low six bits are 1, 1, 1 and the next six 3, 3, 3.
    EXPECT_EQ(Balls(map1, 4, 3), std::vector<u16>(3, 1));
    EXPECT_EQ(Balls(map1, 8, 3), std::vector<u16>(3, 3));
    EXPECT_EQ(Balls(map2, 4, 3), std::vector<u16>(3, 2)) << "player 1: the low bits at the start";
    EXPECT_EQ(Balls(map2, 8, 3), std::vector<u16>(3, 0));
    DestroyTask(task);
    // At the end of the battle players 1 and 3 swap halves of the word.
    task = StartTask((s16)(0x15 | 0x3F << 6), 0x2A, true);
    RunTasks();
    // With the same other word 0x2A, player 1 now reads the upper six bits, all 0, and player 3
    // the lower six, all 2.
    EXPECT_EQ(Balls(map2, 4, 3), std::vector<u16>(3, 0));
    EXPECT_EQ(Balls(map2, 8, 3), std::vector<u16>(3, 2));
    DestroyTask(task);
}

TEST_F(VsScreen, TheNamesGoToTheirWindowsAndALongPeerNameStopsAtItsField)
{
    gBattleStruct->multiplayerId = 1;
    memset(gLinkPlayers[0].name, AsciiToGameChar('Z'), sizeof(gLinkPlayers[0].name));   // no end mark
    u8 task = StartTask(0, 0, false);
    RunTasks();
    EXPECT_EQ(PrintedOn(15), G("ZZZZZZZZ")) << "link player 0 on the left, cut to 8 letters";
    EXPECT_EQ(PrintedOn(16), G("BRAVO"));
    DestroyTask(task);

    // The same windows are looked up by first match, so the two-player texts are dropped before
    // the second half.
    sPrinted.clear();
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI;
    // Ids and array positions are made to disagree on purpose. Entry 0 now has id 2, so its name
    // belongs on window 19, not 17.
    gLinkPlayers[0].id = 2;
    gLinkPlayers[2].id = 0;
    task = StartTask(0, 0, false);
    RunTasks();
    EXPECT_EQ(PrintedOn(17), G("CHARL")) << "window 17 + the link id";
    EXPECT_EQ(PrintedOn(18), G("BRAVO"));
    EXPECT_EQ(PrintedOn(19), G("ZZZZZZZZ"));
    EXPECT_EQ(PrintedOn(20), G("DELTA"));
    DestroyTask(task);
}

TEST_F(VsScreen, TheOutcomeTextsGoToTheWinnersAndTheLosersSides)
{
    struct Case
    {
        u32 battleType;
        u8 self;
        u8 outcome;
        const char *left, *right, *middle;
    };
    const u32 multi = BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI;
    // The outcome is seen from the local player. Player 1 winning puts WIN on the right, and
    // player 1 losing puts it on the left. In a multi battle the side follows odd or even: player
    // 2 counts as left, player 3 as right. A draw prints one text in the middle window and leaves
    // both sides empty.
    const Case cases[] = {
        {BATTLE_TYPE_LINK, 0, B_OUTCOME_WON, "WIN", "LOSS", "<none>"},
        {BATTLE_TYPE_LINK, 0, B_OUTCOME_LOST, "LOSS", "WIN", "<none>"},
        {BATTLE_TYPE_LINK, 1, B_OUTCOME_WON, "LOSS", "WIN", "<none>"},
        {BATTLE_TYPE_LINK, 1, B_OUTCOME_LOST, "WIN", "LOSS", "<none>"},
        {BATTLE_TYPE_LINK, 1, B_OUTCOME_DREW, "<none>", "<none>", "DRAW"},
        {multi, 2, B_OUTCOME_WON, "WIN", "LOSS", "<none>"},
        {multi, 3, B_OUTCOME_WON, "LOSS", "WIN", "<none>"},
        {multi, 1, B_OUTCOME_LOST, "WIN", "LOSS", "<none>"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.self << " outcome " << (int)c.outcome);
        sPrinted.clear();
        gBattleTypeFlags = c.battleType;
        gBattleStruct->multiplayerId = c.self;
        gBattleOutcome = c.outcome;
        StartTask(0, 0, true);
        for (int frame = 0; frame < 60 && FuncIsActiveTask(InitLinkBattleVsScreen); frame++)
        {
            // Checked before each run, so the text may appear only in the run that ends the task.
            EXPECT_EQ(PrintedOn(22), "<none>") << "only once the halves stopped";
            RunTasks();
        }
        EXPECT_EQ(PrintedOn(22), G(c.left));
        EXPECT_EQ(PrintedOn(23), G(c.right));
        EXPECT_EQ(PrintedOn(21), G(c.middle));
        EXPECT_EQ((s16)gBattle_BG1_Y, -36) << "at the end both halves sit at -36";
    }
}

}   // namespace
