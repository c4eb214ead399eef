// The road back from a lost battle, as a player takes it: the white-out
// loads the field at the last heal location, the recovery message prints,
// the player faces north, and the field takes keys again: Start opens the
// menu and the game saves.
#include <gtest/gtest.h>

#include <cstring>

#include "critter/critter.h"
#include "critter_world.h"
#include "field/event_objects.h"
#include "field_world.h"
#include "frame_support.h"
#include "frontend/new_game.h"
#include "frontend_support.h"
#include "game_text.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "overworld/field_screen_effect.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "scene_harness.h"
#include "start_menu_support.h"
#include "system/save.h"
#include "system/save_blocks.h"

namespace {

using orvane_test::SetText;
using orvane_test::Text;

// What the run saw, by frame.
struct Road
{
    u8 window = 0;
    int printingFrame = -1;     // the recovery message began printing
    int printedFrame = -1;      // its printer finished
    int handedBackFrame = -1;   // the recovery task ended and the controls were free
    u8 facing = DIR_NONE;       // the player's direction then
    Coords16 pos = {};          // and place
    int menuFrame = -1;         // the start menu took keys
    int askedFrame = -1;        // the save question waited for its answer
    int savedFrame = -1;        // the menu closed after the save
    u16 lastKeys = 0;
};

Road sRoad;

void OnFrame(int frame)
{
    Road &r = sRoad;
    u8 taskId = FindTaskIdByFunc(Task_RushInjuredCritterToCenter);
    if (r.printingFrame < 0 && taskId != TASK_NONE && IsTextPrinterActive((u8)gTasks[taskId].data[1]))
    {
        r.printingFrame = frame;
        r.window = (u8)gTasks[taskId].data[1];
    }
    if (r.printingFrame >= 0 && r.printedFrame < 0 && !IsTextPrinterActive(r.window))
        r.printedFrame = frame;
    if (r.printingFrame >= 0 && r.handedBackFrame < 0 && taskId == TASK_NONE && !ArePlayerFieldControlsLocked())
    {
        r.handedBackFrame = frame;
        r.facing = GetPlayerFacingDirection();
        r.pos = gSaveBlock1Ptr->pos;
    }
    bool menu = FuncIsActiveTask(Task_StartMenuHandleInput);
    if (r.menuFrame < 0 && menu)
        r.menuFrame = frame;
    if (r.menuFrame >= 0 && r.askedFrame < 0 && orvane_test::UpToEos(gStringVar4) == Text("SAVE?") &&
        !IsTextPrinterActive(0))
        r.askedFrame = frame;
    if (r.askedFrame >= 0 && r.savedFrame < 0 && !menu)
        r.savedFrame = frame;
}

// The player: Start once the field is back, Down to SAVE, A, then A for yes
// once the question waits. Each press is one frame, released the next.
u16 Keys(int frame)
{
    Road &r = sRoad;
    u16 keys = 0;
    if (r.lastKeys == 0)
    {
        if (r.handedBackFrame >= 0 && r.menuFrame < 0 && frame > r.handedBackFrame + 5)
            keys = START_BUTTON;
        else if (r.menuFrame >= 0 && r.askedFrame < 0 && frame > r.menuFrame + 5 &&
                 FuncIsActiveTask(Task_StartMenuHandleInput) && !IsTextPrinterActive(0))
        {
            const u8 *order = GetStartMenuOrder();
            if (order[GetStartMenuCursorPos()] != STARTMENU_SAVE)
                keys = DPAD_DOWN;
            else if (orvane_test::UpToEos(gStringVar4) != Text("SAVE?"))
                keys = A_BUTTON;
        }
        else if (r.askedFrame >= 0 && r.savedFrame < 0 && frame == r.askedFrame + 5)
            keys = A_BUTTON;
    }
    r.lastKeys = keys;
    return keys;
}

TEST(WhiteOutRoad, TheMessagePrintsThePlayerFacesNorthAndTheFieldTakesKeysAndSaves)
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    orvane_test::MakeFlashImage(orvane_test::FlashImage::kEmpty);
    gSaveFileStatus = SAVE_STATUS_EMPTY;
    gDifferentSaveFile = TRUE;   // a new game: the first save needs no overwrite question
    field_world::InstallFieldWorld();
    critter_world::Install();
    orvane_test::InstallFrameAndMenuData();
    orvane_test::InstallStartMenuData();
    SetDefaultFontsPointer();
    // A fainted party; the last heal was at home (heal location 1 at A (4, 8)).
    ZeroPlayerPartyCritters();
    gPlayerParty[0] = critter_world::MakeCritter(critter_world::kTarget, 20);
    u16 hp = 0;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_HP, &hp);
    CalculatePlayerPartyCount();
    gSaveBlock1Ptr->lastHealLocation = WarpData{field_world::kGroup, field_world::kMapA, -1, 0, 4, 8};
    SetText(gText_PlayerScurriedBackHome, Text("BACK HOME"));
    sWindowTemplate_WhiteoutText[0] = {0, 2, 15, 26, 4, 15, 0x198};
    sRoad = Road{};
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_WhiteOut;
    scene.frames = 900;
    scene.keepPixels = false;
    scene.onFrame = OnFrame;
    scene.keysFor = Keys;
    orvane_test::RunScene(scene);

    const Road &r = sRoad;
    ASSERT_GE(r.printingFrame, 0) << "the recovery message never started";
    ASSERT_GE(r.printedFrame, 0) << "the recovery message never finished";
    ASSERT_GE(r.handedBackFrame, 0) << "the field never gave control back";
    EXPECT_EQ(r.facing, DIR_NORTH);
    // The respawn of a heal location whose healer's room has no place of
    // its own: (7, 4) of A.
    EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, field_world::kMapA);
    EXPECT_EQ(r.pos.x, 7);
    EXPECT_EQ(r.pos.y, 4);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr),
              GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_MAX_HP, nullptr));
    ASSERT_GE(r.menuFrame, 0) << "Start opened no menu";
    ASSERT_GE(r.askedFrame, 0) << "SAVE asked nothing";
    ASSERT_GE(r.savedFrame, 0) << "the save never ended";
    EXPECT_EQ(gSaveAttemptStatus, SAVE_STATUS_OK);
    EXPECT_EQ(GetGameStat(0), 1u);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

}   // namespace
