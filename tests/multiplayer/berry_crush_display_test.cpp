// The berry-crushing minigame's display through the scene harness: the set-up as a member of a
// three-player group (colours, layers, name plates in their colour rows, the crusher's sprites
// with the timer hidden), the tear-down giving every sprite, tag, printer and heap byte back,
// the berries falling in and the results pages, with the new record's colour on the crushing
// page only.
#include <gtest/gtest.h>

#include <cstring>

#include "berry_crush_world.h"
#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/digit_obj_util.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "item_world.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "scene_harness.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

namespace world = berry_crush_world;

// Runs the berry-crushing game in the scene harness as member 1 of a three-player wireless group
// and checks what it leaves in registers, tilemaps, sprites, windows and the heap. RunAsMember
// clears old link state and runs a scene, whose first callback, CB2_StartAsMember, builds the save
// and link data and starts the game. The onFrame callbacks step in at frame 15; those that give
// the game a command read the outcome in the scene's last frame. They copy what they need into
// locals, since the assertions run after the scene. This empty function is the game's exit
// callback, and finding it in gMain.callback2 shows that the game has quit.
void ExitCallback(void)
{
}

// The largest free block just before the game starts; the tear-down case expects the same size
// again at its end.
u32 sHeapBeforeStart;

// The first frame: the link state of member 1 of three, the first fade from black, the game.
void CB2_StartAsMember(void)
{
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    world::Install();
    SetDefaultFontsPointer();   // the field had them
    sVezevEzidaFirstFade[0] = {PALETTES_ALL, 0, 16, 0, RGB_BLACK};
    for (int i = 0; i < 3; i++)
    {
        memset(gLinkPlayers[i].name, 0, sizeof(gLinkPlayers[i].name));
        memcpy(gLinkPlayers[i].name, orvane_test::Text("AB").data(), 2);
        // Game text ends with EOS and not with a zero byte, so the cleared buffer alone would not
        // end the name.
        gLinkPlayers[i].name[2] = EOS;
    }
    gReceivedRemoteLinkPlayers = 1;
    gWirelessCommType = 1;
    gWlx.parentChild = WLX_ROLE_CHILD;
    // Makes the local player seat 1 of 0 to 2, which decides the plate drawn in the black row and
    // the place of the own answer in the play-again exchange.
    gWlx.multiplayerId = 1;
    gWlx.playerCount = 3;
    // Measured after the rest of the set-up, so that the later comparison covers only what the
    // game itself takes from the heap.
    sHeapBeforeStart = orvane_test::LargestFreeBlock();
    StartVezevEzida(ExitCallback);
    // Changed only after the start has returned: StartVezevEzida runs with 1, the frames after it
    // with 2.
    gWirelessCommType = 2;
}

// Runs a scene of CB2_StartAsMember with the wireless link manager and
// layer as the boot leaves them: a link an earlier case left would report
// its lost adapter, and the link error screen would take the first frame.
void RunAsMember(const orvane_test::SceneOptions &scene)
{
    gWirelessCommType = 0;
    memset(&lman, 0, sizeof(lman));
    ResetLinkWlxBFLDLayer();
    orvane_test::RunScene(scene);
}

// Colour indexes a window's pixels hold, as a bit per index.
u32 ColoursIn(u8 windowId)
{
    u32 seen = 0;
    // Window sizes are given in tiles of 8 by 8 pixels.
    int w = (int)GetWindowAttribute(windowId, WINDOW_WIDTH) * 8;
    int h = (int)GetWindowAttribute(windowId, WINDOW_HEIGHT) * 8;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            seen |= 1u << orvane_test::WindowPixel(windowId, x, y);
    return seen;
}

// The display's state copied out of one frame. The "as set" flags for impacts and sparkles start
// true and are only ever lowered, so they mean something only together with the counts, which show
// that the sprites existed at all.
struct Shown
{
    // Stays false if the game was not running at the frame that was to be read.
    bool up = false;
    u16 dispcnt = 0;
    u16 colour5 = 0;
    u16 bg1Entry = 0;
    u16 plateEntries[4] = {};
    s16 coordOffsetY = 0;
    u16 bg1Vofs = 0;
    u32 nameColours[3] = {};
    bool coreAsSet = false;
    int impacts = 0;
    bool impactsAsSet = true;
    int sparkles = 0;
    bool sparklesAsSet = true;
    bool timerHidden = false;
};

Shown ShowAt(const VezevEzidaGame *g)
{
    Shown s;
    const VezevEzidaGame_Gfx &gfx = g->gfx;
    s.up = true;
    s.dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
    s.colour5 = gPlttBufferUnfaded[5];
    s.bg1Entry = *GetBgTilemapEntry(1, 0, 0);
    // One entry inside each name plate, three plates to a row: seats 0 to 2 are read at (2,16),
    // (12,16) and (22,16), seat 3 at (2,19).
    for (int i = 0; i < 4; i++)
        s.plateEntries[i] = *GetBgTilemapEntry(3, (u32)(2 + 10 * (i % 3)), (u32)(16 + 3 * (i / 3)));
    s.coordOffsetY = gSpriteCoordOffsetY;
    s.bg1Vofs = GetGpuReg(REG_OFFSET_BG1VOFS);
    for (int i = 0; i < 3; i++)
        s.nameColours[i] = ColoursIn(gfx.nameWindowIds[i]);
    const Sprite *core = gfx.coreSprite;
    s.coreAsSet = core != nullptr && core->x == 120 && core->y == 88 && core->subpriority == 5 &&
                  core->oam.priority == 3 && core->coordOffsetEnabled && core->animPaused;
    for (int i = 0; i < 5; i++)
    {
        const Sprite *impact = gfx.impactSprites[i];
        // There are five places but only one impact sprite per player, so the unused ones are null
        // and skipped.
        if (impact == nullptr)
            continue;
        s.impacts++;
        // Sprite 2, for example, belongs at (136, 36). All must start invisible, as nobody has
        // pressed yet.
        s.impactsAsSet &= impact->x == 120 + 8 * i && impact->y == 32 + 2 * i && impact->invisible &&
                          impact->oam.priority == 1 && impact->coordOffsetEnabled;
    }
    for (int j = 0; j < VEZEV_EZIDA_NUM_SPARKLES; j++)
    {
        const Sprite *sparkle = gfx.sparkleSprites[j];
        if (sparkle == nullptr)
            continue;
        s.sparkles++;
        // The sparkles stand on a slanting line: number 0 at (100, 136), number 1 at (104, 135),
        // and so on.
        s.sparklesAsSet &= sparkle->x == 4 * j - 20 + 120 && sparkle->y == 136 - j && sparkle->invisible;
    }
    s.timerHidden = gfx.timerSprites[0] != nullptr && gfx.timerSprites[0]->invisible && gfx.timerSprites[1] != nullptr &&
                    gfx.timerSprites[1]->invisible;
    return s;
}

TEST(BerryCrushDisplay, TheSetUpDrawsTheCrusherPlatesAndSpritesWithTheTimerHidden)
{
    Shown shown;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_StartAsMember;
    scene.frames = 16;
    // The case reads the game's state and not the picture, so the harness need not keep the
    // pixels.
    scene.keepPixels = false;
    scene.onFrame = [&](int frame) {
        // Frame 15 is the last of the sixteen, which gives the set-up as long as the scene lasts.
        if (frame == 15 && GetVezevEzidaGame() != nullptr)
            shown = ShowAt(GetVezevEzidaGame());
    };
    RunAsMember(scene);

    ASSERT_TRUE(shown.up);
    EXPECT_EQ(shown.dispcnt & 0x1F40, 0x1F40);   // four layers, sprites with one-dimensional tiles
    EXPECT_EQ(shown.colour5, world::kCrusherColour);
    EXPECT_EQ(shown.bg1Entry, 1);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(shown.plateEntries[i], world::kPlateTile + i) << "seat " << i;
    EXPECT_EQ(shown.plateEntries[3], 1) << "no plate without a fourth player";
    EXPECT_EQ(shown.coordOffsetY, VEZEV_EZIDA_LID_RAISED);
    EXPECT_EQ(shown.bg1Vofs, 104);
    // The local player (1) in the black row, the others in the light grey one.
    const u32 black = 1u << world::kForeground[COLORID_BLACK];
    const u32 lightGray = 1u << world::kForeground[COLORID_LIGHT_GRAY];
    // Masking with both colours and comparing with one proves that the expected colour is there
    // and the other is not.
    EXPECT_EQ(shown.nameColours[1] & (black | lightGray), black);
    EXPECT_EQ(shown.nameColours[0] & (black | lightGray), lightGray);
    EXPECT_EQ(shown.nameColours[2] & (black | lightGray), lightGray);
    EXPECT_TRUE(shown.coreAsSet);
    EXPECT_EQ(shown.impacts, 3);
    EXPECT_TRUE(shown.impactsAsSet);
    EXPECT_EQ(shown.sparkles, VEZEV_EZIDA_NUM_SPARKLES);
    EXPECT_TRUE(shown.sparklesAsSet);
    EXPECT_TRUE(shown.timerHidden);
}

TEST(BerryCrushDisplay, TheTearDownGivesEverythingBack)
{
    bool quit = false;
    bool tagsFree = false, palettesFree = false, printersFree = false, spritesFree = false;
    // This and the other starting values would fail the checks below, so a scene that never
    // reached frame 59 cannot pass.
    u16 dispcnt = 0xFFFF;
    u32 heapAfter = 0;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_StartAsMember;
    scene.frames = 60;
    scene.keepPixels = false;
    scene.onFrame = [&](int frame) {
        VezevEzidaGame *g = GetVezevEzidaGame();
        if (frame == 15 && g != nullptr)
        {
            // Straight to the tear-down, as closing the link leaves it (no barrier), then quit.
            g->nextCmd = CMD_QUIT;
            // Starts the command at its third step, past the wait for the other members, whose
            // answers never come in this scene.
            g->cmdState = 2;
            RunOrScheduleCommand(CMD_HIDE_GAME, SCHEDULE_CMD, nullptr);
        }
        if (frame == 59)
        {
            quit = g == nullptr && gMain.callback2 == ExitCallback;
            tagsFree = true;
            // Tile tags 1 to 4 are checked but only palette tags 1, 2 and 4.
            for (u16 tag = 1; tag <= 4; tag++)
                tagsFree &= GetSpriteTileStartByTag(tag) == SPRITE_TAG_NONE;
            palettesFree = IndexOfSpritePaletteTag(1) == 0xFF && IndexOfSpritePaletteTag(2) == 0xFF &&
                           IndexOfSpritePaletteTag(4) == 0xFF;
            // The digit printers share this work memory, so a null pointer shows that it was given
            // back.
            printersFree = sOamWork == nullptr;
            spritesFree = true;
            for (int i = 0; i < MAX_SPRITES; i++)
                spritesFree &= !gSprites[i].inUse;
            dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
            heapAfter = orvane_test::LargestFreeBlock();
        }
    };
    RunAsMember(scene);

    EXPECT_TRUE(quit);
    EXPECT_TRUE(tagsFree);
    EXPECT_TRUE(palettesFree);
    EXPECT_TRUE(printersFree);
    EXPECT_TRUE(spritesFree);
    // The sprite layer and its one-dimensional tile mapping, both required on in the set-up case,
    // must be off again.
    EXPECT_EQ(dispcnt & 0x1040, 0);
    EXPECT_EQ(heapAfter, sHeapBeforeStart);
}

}   // namespace

namespace {

// The colours of the results window of a page, a frame after it was drawn.
u32 ResultsPageColours(u16 page, bool newRecord)
{
    u32 colours = 0;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_StartAsMember;
    scene.frames = 30;
    scene.keepPixels = false;
    scene.onFrame = [&](int frame) {
        VezevEzidaGame *g = GetVezevEzidaGame();
        if (g == nullptr)
            return;
        if (frame == 15)
        {
            VezevEzidaGame_Results &r = g->results;
            r.time = 3659;
            r.silkiness = 75;
            const u16 presses[3] = {40, 40, 12};
            // The two rankings differ on purpose: row 0 lists players 0, 1, 2 with 40, 40 and 12
            // presses, a tie at the top, and row 1 lists 2, 1, 0 with 1600, 1200 and 800.
            for (u8 i = 0; i < 3; i++)
            {
                r.playerIdsRanked[0][i] = i;
                r.playerIdsRanked[1][i] = (u8)(2 - i);
                r.stats[0][i] = presses[i];
                r.stats[1][i] = (u16)(1600 - 400 * i);
            }
            r.playerIdsRanked[0][7] = 1;   // the cooperation page
            g->pressingSpeed = 0x0A80;
            g->newRecord = newRecord;
            // The results command picks its page by the game state, and step 0 makes it draw that
            // page from the beginning.
            g->gameState = page;
            g->cmdState = 0;
            RunOrScheduleCommand(CMD_SHOW_RESULTS, SCHEDULE_CMD, nullptr);
        }
        if (frame == 29)
        {
            // Read before the game is quit in the next line, while its results window still
            // exists.
            colours = ColoursIn(g->gfx.resultsWindowId);
            QuitVezevEzida(ExitCallback);   // the next run starts a game of its own
        }
    };
    RunAsMember(scene);
    return colours;
}

TEST(BerryCrushDisplay, ResultsPagesShowTheirTitleColoursAndTheRecordInRedOnTheCrushingPageOnly)
{
    struct Case
    {
        const char *name;
        u16 page;
        bool newRecord;
        u8 title;
        bool red;
    };
    // The record flag is set on three pages, but red may appear on the crushing page alone. The
    // last row repeats that page without a record, so the red must come from the flag.
    const Case kCases[] = {
        {"presses", STATE_RESULTS_PRESSES, true, COLORID_BLUE, false},
        {"random page", STATE_RESULTS_RANDOM, true, COLORID_GREEN, false},
        {"crushing with a record", STATE_RESULTS_CRUSHING, true, COLORID_BLUE, true},
        {"crushing without", STATE_RESULTS_CRUSHING, false, COLORID_BLUE, false},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        u32 colours = ResultsPageColours(c.page, c.newRecord);
        EXPECT_NE(colours & (1u << world::kForeground[COLORID_GRAY]), 0u) << "the rows";
        EXPECT_NE(colours & (1u << world::kForeground[c.title]), 0u) << "the title";
        // The title colour not expected must be missing, or a page drawn with the wrong title, or
        // over an older one, could pass.
        u8 otherTitle = c.title == COLORID_BLUE ? COLORID_GREEN : COLORID_BLUE;
        EXPECT_EQ(colours & (1u << world::kForeground[otherTitle]), 0u);
        EXPECT_EQ((colours & (1u << world::kForeground[COLORID_RED])) != 0, c.red);
    }
}

}   // namespace

namespace {

// Marker colours put into the two stop messages, so the window's pixels tell which of them was
// printed without reading any letters. They must differ from each other.
constexpr u8 kNoBerriesColour = 9;
constexpr u8 kDroppedOutColour = 10;

struct PlayAgainEnd
{
    u16 gameState = 0;
    u32 messageColours = 0;
};

// The play-again exchange with every player's answer arrived (this player's own, then members
// 0 and 2 of the others), a frame a second later.
PlayAgainEnd PlayAgain(u16 own, u16 leader, u16 other)
{
    PlayAgainEnd end;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_StartAsMember;
    scene.frames = 80;
    scene.keepPixels = false;
    scene.onFrame = [&](int frame) {
        VezevEzidaGame *g = GetVezevEzidaGame();
        if (g == nullptr)
            return;
        if (frame == 15)
        {
            // The texts are replaced before the command runs; each begins with a control code that
            // switches the foreground to its marker colour.
            orvane_test::SetText(gText_VezevEzida_NoBerries,
                                 orvane_test::Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, kNoBerriesColour}, "NO"}));
            orvane_test::SetText(gText_VezevEzida_MemberDroppedOut,
                                 orvane_test::Text({{EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, kDroppedOutColour}, "OUT"}));
            g->playAgainState = own;
            // Ordered by member number, so the own answer sits in the middle. For the row "another
            // without a berry" this gives 3, 0, 0.
            const u16 answers[3] = {leader, own, other};
            memset(gBlockReceivedStatus, 0, sizeof(gBlockReceivedStatus));
            for (u8 i = 0; i < 3; i++)
            {
                memcpy(gBlockRecvBuffer[i], &answers[i], 2);
                gBlockReceivedStatus[i] = TRUE;
            }
            // Enters the command after its sending and waiting steps, which would need real
            // partners; the answers placed above are read directly.
            g->cmdState = 3;   // the blocks are in
            RunOrScheduleCommand(CMD_COMM_PLAY_AGAIN, SCHEDULE_CMD, nullptr);
        }
        if (frame == 79)
        {
            end.gameState = g->gameState;
            // The message is printed in window 0.
            end.messageColours = ColoursIn(0);
            QuitVezevEzida(ExitCallback);
        }
    };
    RunAsMember(scene);
    return end;
}

TEST(BerryCrushFlow, PlayingAgainNeedsEveryYesWithABerryAndElseStopsEveryoneWithTheirMessage)
{
    struct Case
    {
        const char *name;
        u16 own, leader, other;
        bool again;
        u8 colour;
    };
    // Answer 0 is a yes with a berry, 3 a yes without one and 1 a no. Only the local player's own
    // lack of a berry brings the no-berries message; a no from anyone, or another player's lack,
    // brings the dropped-out one.
    const Case kCases[] = {
        {"all yes with berries", 0, 0, 0, true, 0},
        {"own yes without a berry", 3, 0, 0, false, kNoBerriesColour},
        {"another without a berry", 0, 3, 0, false, kDroppedOutColour},
        {"another says no", 0, 0, 1, false, kDroppedOutColour},
        {"own no", 1, 0, 0, false, kDroppedOutColour},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        PlayAgainEnd end = PlayAgain(c.own, c.leader, c.other);
        if (c.again)
        {
            EXPECT_EQ(end.gameState, STATE_RESET) << "the next round was set up";
            EXPECT_EQ(end.messageColours & ((1u << kNoBerriesColour) | (1u << kDroppedOutColour)), 0u);
        }
        else
        {
            EXPECT_NE(end.gameState, STATE_RESET);
            // Exactly one marker may show: the mask is 0x600, and the no-berries message must
            // leave 0x200 of it.
            EXPECT_EQ(end.messageColours & ((1u << kNoBerriesColour) | (1u << kDroppedOutColour)), 1u << c.colour);
        }
    }
}

}   // namespace
