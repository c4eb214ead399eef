// The development cartridge's world played on the field: a new game starts
// in the player's home, the avatar walks out through the door and back, the
// town draws its tiles and leads north onto the route, the sign speaks, the
// tall grass starts an encounter, the trainer spots the player, the
// attendant heals and the clerk opens the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "constants/characters.h"
#include "constants/field.h"
#include "constants/items.h"
#include "critter/critter.h"
#include "devcart.h"
#include "field/event_objects.h"
#include "frontend/start_menu.h"
#include "frontend/new_game.h"
#include "overworld/field_door.h"
#include "frame_support.h"
#include "frontend_sources.h"
#include "gfx/bg.h"
#include "gfx/field_message_box.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/shop.h"
#include "overworld/fieldmap.h"
#include "overworld/heal_location.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/wild_encounter.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "world_content.h"

namespace {

using namespace devcart_world;

// --- The road: steps of held keys, each until what it waits for ---

struct Step
{
    const char *name;
    u16 keys;                      // held while the step lasts
    int pressFrames;               // 0: held all along; n > 0: held n frames, then released;
                                   // below 0: pressed again and again
    std::function<bool()> until;   // the step ends once this holds
    int budget;                    // frames it may take
};

struct RoadResult
{
    bool finished = false;   // every step ended in its budget
    std::string stuckAt;     // the step that did not
    std::vector<orvane_test::SceneFrame> frames;
};

Coords16 PlayerAt()
{
    const ObjectEvent *o = PlayerAvatarObject();
    if (o == nullptr)
        return {-1, -1};
    return {(s16)(o->currentCoords.x - MAP_OFFSET), (s16)(o->currentCoords.y - MAP_OFFSET)};
}

bool OnMap(u8 group, u8 num)
{
    return gSaveBlock1Ptr->location.mapGroup == group && gSaveBlock1Ptr->location.mapNum == num;
}

// The field is ready for the player: the map shows and nothing moves.
bool FieldIdle()
{
    const ObjectEvent *o = PlayerAvatarObject();
    return gMain.callback2 == CB2_Overworld && !ArePlayerFieldControlsLocked() && o != nullptr &&
           (!o->heldMovementActive || o->heldMovementFinished) && gPlayerAvatar.tileTransitionState == 0 &&
           !ScriptContext_IsEnabled();
}

bool At(u8 group, u8 num, s16 x, s16 y)
{
    Coords16 p = PlayerAt();
    return OnMap(group, num) && p.x == x && p.y == y;
}

// Where a road starts: a new game, or the player put down on a map.
struct Start
{
    bool newGame = false;
    u8 group = 0, num = 0;
    s16 x = 0, y = 0;
    u8 facing = DIR_SOUTH;
};

Start sStart;
bool sStarted;

void CB2_StartRoad(void)
{
    if (sStart.newGame)
    {
        SetMainCallback2(CB2_NewGame);
        CB2_NewGame();
        return;
    }
    ResetInitialPlayerAvatarState();
    SetInitialPlayerAvatarStateWithDirection(sStart.facing);
    SetWarpDestination((s8)sStart.group, (s8)sStart.num, -1, (s8)sStart.x, (s8)sStart.y);
    WarpIntoMap();
    gFieldCallback = nullptr;
    gFieldCallback2 = nullptr;
    ScriptContext_Init();
    UnlockPlayerFieldControls();
    SetMainCallback2(CB2_LoadMap2);
    CB2_LoadMap2();
}

// Runs in every frame of a road when set (tests that watch more than the
// steps).
std::function<void()> sEachFrame;

// Runs the road from its start: first until the field is idle, then the
// steps one after another. Frames keep their pixels when asked (short
// roads only).
RoadResult Drive(const Start &start, std::vector<Step> steps, bool keepPixels, int afterFrames = 2)
{
    static std::vector<Step> *sSteps;
    static RoadResult *sResult;
    static size_t sAt;
    static int sInStep, sAfter, sAfterFrames;
    RoadResult result;
    steps.insert(steps.begin(), Step{"the field loads", 0, 0, FieldIdle, 600});
    sSteps = &steps;
    sResult = &result;
    sAt = 0;
    sInStep = 0;
    sAfter = 0;
    sAfterFrames = afterFrames;
    sStart = start;
    sStarted = false;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_StartRoad;
    scene.frames = 20000;
    scene.keepPixels = keepPixels;
    scene.keysFor = [](int) -> u16 {
        while (sAt < sSteps->size() && ((*sSteps)[sAt].until ? (*sSteps)[sAt].until()
                                                             : sInStep >= (*sSteps)[sAt].budget))
        {
            sAt++;
            sInStep = 0;
        }
        if (sAt >= sSteps->size())
            return 0;
        const Step &s = (*sSteps)[sAt];
        bool held = s.pressFrames == 0 || sInStep < s.pressFrames || (s.pressFrames < 0 && sInStep / 3 % 2 == 0);
        return held ? s.keys : 0;
    };
    scene.onFrame = [](int) {
        if (sEachFrame)
            sEachFrame();
        if (sAt >= sSteps->size())
        {
            sResult->finished = true;
            if (++sAfter >= sAfterFrames)
                quit_requested = 1;
            return;
        }
        if (++sInStep > (*sSteps)[sAt].budget && (*sSteps)[sAt].until)
        {
            sResult->stuckAt = (*sSteps)[sAt].name;
            quit_requested = 1;
        }
    };
    result.frames = orvane_test::RunScene(scene);
    quit_requested = 0;
    return result;
}

// A key pressed once (two frames down, then up until the condition holds).
Step Tap(const char *name, u16 key, std::function<bool()> until, int budget = 120)
{
    return Step{name, key, 2, std::move(until), budget};
}

// A key held until the condition holds.
Step Hold(const char *name, u16 key, std::function<bool()> until, int budget = 400)
{
    return Step{name, key, 0, std::move(until), budget};
}

// A / B presses every few frames until the condition holds (talking).
Step Talk(const char *name, std::function<bool()> until, int budget = 1500)
{
    return Step{name, A_BUTTON, -1, std::move(until), budget};
}

// --- Pixels ---

u16 Bgr555(u32 rgb)
{
    return (u16)(((rgb >> 19) & 0x1F) | (((rgb >> 11) & 0x1F) << 5) | (((rgb >> 3) & 0x1F) << 10));
}

int CountColor(const orvane_test::SceneFrame &f, u32 rgb)
{
    u32 pixel = PcColorToPixel(Bgr555(rgb));
    int n = 0;
    for (u32 p : f.pixels)
        n += p == pixel;
    return n;
}

// The colours the sources give (world/palettes.txt, world/people.txt).
constexpr u32 kGrass = 0xa8e070, kPath = 0xe8d8a0, kRedRoof = 0xf07070, kBlueRoof = 0x70a0f0;
constexpr u32 kFloor = 0xe8c890, kInWall = 0xf0f0e0, kPlayerShirt = 0xe84040;

// --- The fixture ---

class DevcartWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        // A throwaway font, frames and text box until the front end's are
        // installed with the world.
        orvane_test::InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
        for (u32 i = 1; i <= STANDARD_TEXT_BOX_WINDOWS; i++)
            sStandardTextBox_WindowTemplates[i] = DUMMY_WIN_TEMPLATE;
        memset(sTextSpeedFrameDelays, 1, sizeof(sTextSpeedFrameDelays));
        DevcartInstallWorld(DEVCART_KESTREL);
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        UnlockPlayerFieldControls();
    }
    void TearDown() override
    {
        sEachFrame = nullptr;
        SetFontsPointer(nullptr);
        UnlockPlayerFieldControls();
        gMain = Main{};
    }

    // One creature of species 1 with 3 of its 20 hit points.
    static void HurtPartyOfOne()
    {
        Critter c;
        ZeroCritterData(&c);
        u32 species = 1, hp = 3, maxHp = 20, level = 5;
        SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
        SetCritterData(&c, CRITTER_FIELD_LEVEL, &level);
        SetCritterData(&c, CRITTER_FIELD_MAX_HP, &maxHp);
        SetCritterData(&c, CRITTER_FIELD_HP, &hp);
        gPlayerParty[0] = c;
        CalculatePlayerPartyCount();
    }
};

Start On(u8 group, u8 num, s16 x, s16 y, u8 facing)
{
    Start s;
    s.group = group;
    s.num = num;
    s.x = x;
    s.y = y;
    s.facing = facing;
    return s;
}

// --- A new game and the home ---

TEST_F(DevcartWorld, ANewGameStartsInThePlayersHomeAndItDraws)
{
    Start s;
    s.newGame = true;
    RoadResult r = Drive(s, {Step{"the room fades in", 0, 0, nullptr, 60}}, true);
    EXPECT_TRUE(r.finished) << r.stuckAt;
    EXPECT_TRUE(At(kRoomGroup, kHome, 6, 6));
    ASSERT_FALSE(r.frames.empty());
    const orvane_test::SceneFrame &shown = r.frames.back();
    EXPECT_GT(CountColor(shown, kFloor), 2000);       // the floor
    EXPECT_GT(CountColor(shown, kInWall), 500);       // the back wall
    EXPECT_GT(CountColor(shown, kPlayerShirt), 10);   // the player
}

// People stand between the map's layers: with the room's floor copied onto
// the upper layer the player is hidden behind it, where a person drawn at
// the windows' priority would show over it.
TEST_F(DevcartWorld, PeopleDrawBehindTheMapsUpperLayer)
{
    const Start start = On(kRoomGroup, kHome, 6, 6, DIR_SOUTH);
    RoadResult plain = Drive(start, {}, true, 8);
    ASSERT_TRUE(plain.finished) << plain.stuckAt;
    EXPECT_GT(CountColor(plain.frames.back(), kPlayerShirt), 10);

    bool covered = false;
    sEachFrame = [&covered] {
        if (covered || !FieldIdle())
            return;
        memcpy(GetBgTilemapBuffer(1), GetBgTilemapBuffer(2), 32 * 32 * 2);
        CopyBgTilemapBufferToVram(1);
        covered = true;
    };
    RoadResult r = Drive(start, {}, true, 8);
    ASSERT_TRUE(r.finished) << r.stuckAt;
    ASSERT_TRUE(covered);
    EXPECT_GT(CountColor(r.frames.back(), kFloor), 2000);
    EXPECT_EQ(CountColor(r.frames.back(), kPlayerShirt), 0) << "the player draws over the upper layer";
}

TEST_F(DevcartWorld, TheAvatarWalksOutThroughTheDoorAndBackIn)
{
    static int sDoorFrames;
    sDoorFrames = 0;
    sEachFrame = [] { sDoorFrames += FuncIsActiveTask(Task_AnimateDoor); };
    RoadResult r = Drive(On(kRoomGroup, kHome, 5, 6, DIR_SOUTH),
                         {
                             Hold("down onto the mat and out", DPAD_DOWN, [] { return OnMap(kOutdoorGroup, kTown); }),
                             Step{"out of the door", 0, 0, FieldIdle, 300},
                             Hold("back up through the door", DPAD_UP, [] { return OnMap(kRoomGroup, kHome); }),
                             Step{"in the room", 0, 0, FieldIdle, 300},
                         },
                         false);
    EXPECT_TRUE(r.finished) << r.stuckAt;
    // Back in on the mat, having stepped out one tile below the home's door.
    EXPECT_TRUE(At(kRoomGroup, kHome, kMatX, kMatY));
    // The door opened and closed behind the player, and opened again.
    EXPECT_GT(sDoorFrames, 30);
}

// The brother gives the first creature once: it joins the party, the
// start menu's flag is set, and talking again gives no second one.
TEST_F(DevcartWorld, TheBrotherAtHomeGivesTheFirstCreatureOnce)
{
    // The creature's level comes from the battle content's experience tables.
    DevcartInstallBattle(DEVCART_KESTREL);
    DevcartInstallWorld(DEVCART_KESTREL);
    auto given = [] { return gPlayerPartyCount >= 1 && FlagGet(FLAG_SYS_CRITTER_GET) && FieldIdle(); };
    RoadResult r = Drive(On(kRoomGroup, kHome, kBrotherX + 1, kBrotherY, DIR_WEST),
                         {
                             Talk("talk to the brother", given),
                             Step{"settle", 0, 0, nullptr, 30},
                             Talk(
                                 "talk again", [] { return ScriptContext_IsEnabled(); }, 60),
                             Talk("until the talk ends", FieldIdle),
                         },
                         false);
    EXPECT_TRUE(r.finished) << r.stuckAt;
    EXPECT_EQ(gPlayerPartyCount, 1);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_SPECIES, nullptr), kGiftSpecies);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_LEVEL, nullptr), kGiftLevel);
    EXPECT_TRUE(FlagGet(FLAG_SYS_CRITTER_GET));
}

// With the first creature the start menu lists six entries, the team's
// first; each row of the menu window shows its text in the front end's font.
TEST_F(DevcartWorld, TheStartMenuShowsItsEntriesOnceThePlayerHasACreature)
{
    DevcartInstallFrontend(DEVCART_KESTREL);
    ASSERT_TRUE(DevcartErrors().empty()) << DevcartErrors().front();
    HurtPartyOfOne();
    FlagSet(FLAG_SYS_CRITTER_GET);
    const char name[] = "WREN";   // the player's entry shows the name
    for (size_t i = 0; i < sizeof(name); i++)
        gSaveBlock2Ptr->playerName[i] = name[i] != '\0' ? AsciiToGameChar(name[i]) : EOS;
    RoadResult r = Drive(On(kRoomGroup, kHome, 6, 6, DIR_SOUTH),
                         {
                             Tap("open the start menu", START_BUTTON, [] { return GetStartMenuWindowId() != WINDOW_NONE; }),
                             Step{"the menu draws", 0, 0, nullptr, 20},
                         },
                         true);
    ASSERT_TRUE(r.finished) << r.stuckAt;
    ASSERT_FALSE(r.frames.empty());
    const orvane_test::SceneFrame &shown = r.frames.back();
    const u32 white = PcColorToPixel(0x7FFF);   // the window's inside
    // Rows of 15 pixels from the window's top (tile row 1), the text from 8
    // pixels into the window (tile column 22).
    for (int row = 0; row < 6; row++)
    {
        int ink = 0, paper = 0;
        for (int y = 8 + row * 15 + 1; y < 8 + row * 15 + 14; y++)
            for (int x = 22 * 8 + 8; x < 29 * 8; x++)
            {
                const u32 p = shown.pixels[(size_t)(y * 240 + x)];
                ink += p != white;
                paper += p == white;
            }
        EXPECT_GT(ink, 15) << "row " << row;      // the entry's text
        EXPECT_GT(paper, 200) << "row " << row;   // inside the menu window
    }
}

// Declining the save puts the field back as it was: once the start menu
// is closed again, no pixel of the statistics window, the message box or
// the yes/no box stays where they stood. Declined at the first question,
// and with a save already there, at the question whether to overwrite it.
TEST_F(DevcartWorld, DecliningTheSaveLeavesTheFieldAsItWas)
{
    DevcartInstallFrontend(DEVCART_KESTREL);
    ASSERT_TRUE(DevcartErrors().empty()) << DevcartErrors().front();
    const struct
    {
        const char *name;
        u16 saveStatus;
        std::vector<Step> answers;
    } cases[] = {
        {"no save yet", SAVE_STATUS_EMPTY, {Step{"NO", B_BUTTON, 2, nullptr, 60}}},
        {"a save there",
         SAVE_STATUS_OK,
         {Step{"YES", A_BUTTON, 2, nullptr, 400}, Step{"NO to overwriting", B_BUTTON, 2, nullptr, 60}}},
    };
    static int sFrame, sBefore;
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSaveFileStatus = c.saveStatus;
        gDifferentSaveFile = FALSE;
        sFrame = 0;
        sBefore = -1;
        sEachFrame = [] { sFrame++; };
        auto menuOpen = [] { return GetStartMenuWindowId() != WINDOW_NONE; };
        std::vector<Step> steps = {
            Step{"the field settles", 0, 0, nullptr, 20},
            Step{"the field as it was", 0, 0, [] { return (sBefore = sFrame) >= 0; }, 2},
            Tap("open the start menu", START_BUTTON, menuOpen),
            Step{"the menu draws", 0, 0, nullptr, 20},
            Step{"down to PLAYER", DPAD_DOWN, 2, nullptr, 30},
            Step{"down to SAVE", DPAD_DOWN, 2, nullptr, 30},
            Step{"SAVE: the statistics and the question", A_BUTTON, 2, nullptr, 400},
        };
        steps.insert(steps.end(), c.answers.begin(), c.answers.end());
        steps.push_back(Tap("close the start menu", B_BUTTON, FieldIdle));
        steps.push_back(Step{"the field settles again", 0, 0, nullptr, 20});
        RoadResult r = Drive(On(kRoomGroup, kHome, 6, 6, DIR_SOUTH), steps, true);
        ASSERT_TRUE(r.finished) << r.stuckAt;
        ASSERT_GE(sBefore, 0);
        ASSERT_LT((size_t)sBefore, r.frames.size());
        const orvane_test::SceneFrame &before = r.frames[(size_t)sBefore];
        const orvane_test::SceneFrame &after = r.frames.back();
        ASSERT_EQ(before.pixels.size(), after.pixels.size());
        int changed = 0, x0 = 240, y0 = 160, x1 = -1, y1 = -1;
        for (int y = 0; y < 160; y++)
            for (int x = 0; x < 240; x++)
                if (before.Pixel(x, y) != after.Pixel(x, y))
                {
                    changed++;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        EXPECT_EQ(changed, 0) << "pixels left from " << x0 << "," << y0 << " to " << x1 << "," << y1;
    }
    gSaveFileStatus = 0;
}

// --- The town and the route ---

TEST_F(DevcartWorld, TheTownDrawsItsTilesAndTheRouteLiesNorth)
{
    RoadResult town = Drive(On(kOutdoorGroup, kTown, 11, 6, DIR_NORTH), {}, true, 30);
    ASSERT_TRUE(town.finished) << town.stuckAt;
    const orvane_test::SceneFrame &shown = town.frames.back();
    EXPECT_GT(CountColor(shown, kGrass), 3000);
    EXPECT_GT(CountColor(shown, kPath), 2000);
    EXPECT_GT(CountColor(shown, kRedRoof), 100);    // the rest house, at the left edge
    EXPECT_GT(CountColor(shown, kBlueRoof), 200);   // the shop

    RoadResult walk = Drive(On(kOutdoorGroup, kTown, 11, 6, DIR_NORTH),
                            {
                                Hold("north off the town", DPAD_UP, [] { return OnMap(kOutdoorGroup, kRoute); }),
                                Step{"on the route", 0, 0, FieldIdle, 300},
                            },
                            false);
    EXPECT_TRUE(walk.finished) << walk.stuckAt;
    // Town column 11 is route column 11 - 4; the route's last row.
    Coords16 p = PlayerAt();
    EXPECT_EQ(p.x, 11 - kRouteOffset);
    EXPECT_EQ(p.y, 23);
}

TEST_F(DevcartWorld, TheTownSignShowsItsText)
{
    RoadResult r = Drive(On(kOutdoorGroup, kTown, kTownSignX, kTownSignY + 1, DIR_NORTH),
                         {
                             Tap("read the sign", A_BUTTON, [] { return !IsFieldMessageBoxHidden(); }),
                             Step{"the text prints", 0, 0, [] { return !IsTextPrinterActive(0); }, 200},
                         },
                         true, 4);
    ASSERT_TRUE(r.finished) << r.stuckAt;
    // The expanded text is the sign's.
    std::string shown;
    for (const u8 *c = gStringVar4; *c != EOS && *c != CHAR_NEWLINE; c++)
        shown += (char)(*c >= CHAR_A && *c <= CHAR_A + 25 ? 'A' + (*c - CHAR_A) : '?');
    EXPECT_EQ(shown, "LINDENVALE");
    // The box is drawn over the bottom of the field: its rows no longer show
    // the town's grass where the first frame did.
    const orvane_test::SceneFrame &before = r.frames.front(), &after = r.frames.back();
    int changed = 0;
    for (int y = 120; y < 152; y++)
        for (int x = 16; x < 224; x++)
            changed += before.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_GT(changed, 2000);
}

// --- The route's grass and trainer ---

TEST_F(DevcartWorld, StepsInTheTallGrassStartAWildEncounter)
{
    HurtPartyOfOne();
    auto encounter = [] { return FindTaskIdByFunc(Task_BattleStart) != TASK_NONE; };
    std::vector<Step> steps;
    for (int i = 0; i < 40; i++)
    {
        // Into the grass and back out of it along row 4, columns 1-4.
        steps.push_back(Hold("west in the grass", DPAD_LEFT, [=] { return encounter() || PlayerAt().x == 1; }));
        steps.push_back(Hold("east in the grass", DPAD_RIGHT, [=] { return encounter() || PlayerAt().x == 4; }));
    }
    steps.push_back(Step{"an encounter", 0, 0, encounter, 1});
    RoadResult r = Drive(On(kOutdoorGroup, kRoute, 4, 4, DIR_WEST), steps, false, 1);
    EXPECT_TRUE(encounter()) << r.stuckAt;
    u16 species = gWildCritterSlots[0].species;
    EXPECT_GE(species, 1);
    EXPECT_LE(species, 8);
}

TEST_F(DevcartWorld, TheRouteTrainerSpotsThePlayerAndBattles)
{
    HurtPartyOfOne();
    ClearTrainerFlag(kTrainerId);
    auto battle = [] { return FindTaskIdByFunc(Task_BattleStart) != TASK_NONE; };
    RoadResult r = Drive(On(kOutdoorGroup, kRoute, 7, 12, DIR_NORTH),
                         {
                             Hold("up the path into sight", DPAD_UP, [] { return ArePlayerFieldControlsLocked(); }),
                             Talk("the trainer walks up and speaks", battle),
                         },
                         false, 1);
    EXPECT_TRUE(r.finished) << r.stuckAt;
    EXPECT_EQ(gTrainerBattleOpponent_A, kTrainerId);
    // The trainer walked up to the player, one tile east of it.
    Coords16 p = PlayerAt();
    const ObjectEvent *trainer = nullptr;
    for (const ObjectEvent &o : gObjectEvents)
        if (o.active && o.localId == kTrainerLocalId && o.mapNum == kRoute)
            trainer = &o;
    ASSERT_NE(trainer, nullptr);
    EXPECT_EQ(trainer->currentCoords.y - MAP_OFFSET, p.y);
    EXPECT_EQ(trainer->currentCoords.x - MAP_OFFSET, p.x + 1);
}

// The pair battles two on two only: a player with one creature walks through
// their sight up to them; with two the pair spots the player.
TEST_F(DevcartWorld, ThePairBattlesOnlyAPlayerWithTwoCreatures)
{
    auto battle = [] { return FindTaskIdByFunc(Task_BattleStart) != TASK_NONE; };
    for (int creatures : {1, 2})
    {
        SCOPED_TRACE(creatures);
        HurtPartyOfOne();
        if (creatures == 2)
        {
            gPlayerParty[1] = gPlayerParty[0];
            CalculatePlayerPartyCount();
        }
        ClearTrainerFlag(kPairId);
        RoadResult r = Drive(On(kOutdoorGroup, kRoute, 8, 18, DIR_EAST),
                             {
                                 Hold("east through their sight", DPAD_RIGHT,
                                      [=] { return ArePlayerFieldControlsLocked() || PlayerAt().x == kPairX - 1; }),
                                 Talk("the pair walks up and speaks", [=] { return creatures == 1 || battle(); }),
                             },
                             false, 60);
        EXPECT_TRUE(r.finished) << r.stuckAt;
        EXPECT_EQ(battle(), creatures == 2);
        if (creatures == 1)
            EXPECT_EQ(PlayerAt().x, kPairX - 1);
        else
            EXPECT_EQ(gTrainerBattleOpponent_A, kPairId);
    }
}

// --- The rest house and the shop ---

TEST_F(DevcartWorld, TheAttendantHealsThePartyAndTheWhiteOutWakesThePlayerThere)
{
    HurtPartyOfOne();
    RoadResult r = Drive(On(kRoomGroup, kHealHouse, kHealerX, kHealerY + 2, DIR_NORTH),
                         {
                             Tap("talk across the counter", A_BUTTON, [] { return ScriptContext_IsEnabled(); }),
                             Talk("through the attendant's words", FieldIdle),
                         },
                         false);
    EXPECT_TRUE(r.finished) << r.stuckAt;
    EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr), 20u);
    // The rest house is where a white-out now wakes the player.
    WarpData respawn{};
    SetWhiteoutRespawnWarpAndHealerNpc(&respawn);
    EXPECT_EQ(respawn.mapGroup, kRoomGroup);
    EXPECT_EQ(respawn.mapNum, kHealHouse);
    EXPECT_EQ(respawn.x, kHealerX);
    EXPECT_EQ(respawn.y, kHealerY + 2);
}

TEST_F(DevcartWorld, TheClerkOpensTheShopWithItsStock)
{
    RoadResult r = Drive(On(kRoomGroup, kShop, kClerkX, kClerkY + 2, DIR_NORTH),
                         {
                             Tap("talk to the clerk", A_BUTTON, [] { return sShopData.itemCount != 0; }),
                         },
                         false, 10);
    EXPECT_TRUE(r.finished) << r.stuckAt;
    const u16 stock[] = {ITEM_LESSON_BALL_B, ITEM_LESSON_BALL_A, ITEM_LESSON_ITEM_A,
                         ITEM_LESSON_ITEM_B, ITEM_TM01, kItemRepel};
    ASSERT_EQ(sShopData.itemCount, 6);
    for (u16 i = 0; i < 6; i++)
        EXPECT_EQ(ShopWareAt(i), stock[i]) << i;
    EXPECT_NE(sShopMenuWindowId, WINDOW_NONE);   // the buy, sell and leave menu
}

// --- Both editions ---

TEST(DevcartWorldEditions, EachEditionHasItsOwnGrassAndKnowsTheOthers)
{
    std::vector<u16> own[2], other[2];
    for (int e = 0; e < 2; e++)
    {
        DevcartInstallWorld(e == 0 ? DEVCART_KESTREL : DEVCART_LINNET);
        for (u32 s = 0; s < LAND_WILD_COUNT; s++)
        {
            own[e].push_back(gWildCritterSlots[s].species);
            other[e].push_back(gWildCritterSlotsOtherVersion[s].species);
            EXPECT_GE(gWildCritterSlots[s].species, 1);
            EXPECT_LE(gWildCritterSlots[s].species, 8);
        }
        EXPECT_EQ(gWildCritterHeaders[0].mapGroup, kOutdoorGroup);
        EXPECT_EQ(gWildCritterHeaders[0].mapNum, kRoute);
        EXPECT_EQ(gWildCritterHeaders[1].mapGroup, 0xFF);
    }
    EXPECT_NE(own[0], own[1]);
    EXPECT_EQ(other[0], own[1]);
    EXPECT_EQ(other[1], own[0]);
}

}   // namespace
