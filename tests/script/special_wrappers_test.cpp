// The specials that reach a game function through a wrapper of the table,
// run by number from a script: the player's facing, the talked-to object
// turned to the player and its held movement cleared, the white-out loss
// text, the move relearner's opening, the drought blend, a corrupted wonder
// card, the message box walk-away, the help context of the map and the help
// system enabled outside playback, the berry powder vendor window, the link
// closed, the saved map music, a quest-log recording cut, the museum's
// fossil picture and the ferry's destination menu.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/field.h"
#include "critter/move_relearner.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field/field_weather_effects.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "ground_world.h"
#include "item/berry_powder.h"
#include "item/money.h"
#include "link/link.h"
#include "multiplayer/mystery_gift.h"
#include "object_world.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "printed_texts.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "specials_support.h"
#include "system/main.h"
#include "system/map_music.h"
#include "script/script_menu.h"
#include "script/quest_log_events.h"
#include "window_support.h"

namespace {

using namespace orvane_test;

constexpr u16 kSpecialCloseLink = 31;
constexpr u16 kSpecialTeachRelearnerMove = 224;
constexpr u16 kSpecialFacing = 287, kSpecialFacingAgain = 426;
constexpr u16 kSpecialFacePlayer = 295, kSpecialClearHeldMovement = 296;
constexpr u16 kSpecialDroughtBlend = 317;
constexpr u16 kSpecialDisableWalkaway = 369;
constexpr u16 kSpecialWhiteOutLoss = 373;
constexpr u16 kSpecialValidateWonderCard = 384;
constexpr u16 kSpecialHelpContextForMap = 400;
constexpr u16 kSpecialHelpEnable = 409;
constexpr u16 kSpecialPlayMapMusic = 153;
constexpr u16 kSpecialCutRecording = 392;
constexpr u16 kSpecialOpenFossil = 395, kSpecialCloseFossil = 396;
constexpr u16 kSpecialFerryMenu = 423, kSpecialFerryDestination = 424;
constexpr u16 kSpecialPowderMenu = 412, kSpecialRemovePowderMenu = 413, kSpecialPrintPowder = 416;

class SpecialWrappersTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        ResetTasks();
        gQuestLogState = 0;
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
    }
    void TearDown() override
    {
        ResetTasks();
        gQuestLogState = 0;
        SpecialsTest::TearDown();
    }
};

// --- Objects on the map ---

// The ground world's map A with the player and one other object.
class SpecialWrappersMapTest : public SpecialWrappersTest
{
protected:
    void SetUp() override
    {
        SpecialWrappersTest::SetUp();
        ground_world::InstallGroundWorld();
        object_world::EnterMapA();
        ResetTasks();
        memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
        u8 slot = SpawnSpecialObjectEventParameterized(0, 0, LOCALID_PLAYER, 5 + 7, 6 + 7, 3);
        ASSERT_LT(slot, OBJECT_EVENTS_COUNT);
        gPlayerAvatar.objectEventId = slot;
        other_ = SpawnSpecialObjectEventParameterized(0, 0, 5, 5 + 7, 5 + 7, 3);
        ASSERT_LT(other_, OBJECT_EVENTS_COUNT);
    }
    u8 other_ = 0;
};

TEST_F(SpecialWrappersMapTest, BothFacingNumbersAnswerThePlayersFacing)
{
    for (u8 dir : {DIR_SOUTH, DIR_NORTH, DIR_WEST, DIR_EAST})
    {
        SCOPED_TRACE((int)dir);
        gObjectEvents[gPlayerAvatar.objectEventId].facingDirection = dir;
        EXPECT_EQ(RunSpecialVar(kSpecialFacing), dir);
        EXPECT_EQ(RunSpecialVar(kSpecialFacingAgain), dir);
    }
}

// The object talked to is given the turn against the player's facing; with
// none selected no object is moved.
TEST_F(SpecialWrappersMapTest, TheTalkedToObjectFacesThePlayer)
{
    const struct
    {
        u8 playerFacing, objectFacing;
    } cases[] = {{DIR_NORTH, DIR_SOUTH}, {DIR_SOUTH, DIR_NORTH}, {DIR_WEST, DIR_EAST}, {DIR_EAST, DIR_WEST}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE((int)c.playerFacing);
        ObjectEventClearHeldMovement(&gObjectEvents[other_]);
        gSelectedObjectEvent = other_;
        gSpecialVar_Facing = c.playerFacing;
        RunSpecial(kSpecialFacePlayer);
        EXPECT_EQ(ObjectEventGetHeldMovementActionId(&gObjectEvents[other_]),
                  GetFaceDirectionMovementAction(c.objectFacing));
    }
    ObjectEventClearHeldMovement(&gObjectEvents[other_]);
    gSelectedObjectEvent = OBJECT_EVENTS_COUNT;
    gSpecialVar_Facing = DIR_SOUTH;
    RunSpecial(kSpecialFacePlayer);
    EXPECT_FALSE(ObjectEventIsHeldMovementActive(&gObjectEvents[other_]));
}

TEST_F(SpecialWrappersMapTest, TheTalkedToObjectsHeldMovementIsCleared)
{
    ObjectEvent &object = gObjectEvents[other_];
    object.heldMovementActive = TRUE;
    object.heldMovementFinished = FALSE;
    object.movementActionId = 5;
    gSelectedObjectEvent = OBJECT_EVENTS_COUNT;   // none selected: kept
    RunSpecial(kSpecialClearHeldMovement);
    EXPECT_TRUE(object.heldMovementActive);
    gSelectedObjectEvent = other_;
    RunSpecial(kSpecialClearHeldMovement);
    EXPECT_FALSE(object.heldMovementActive);
    EXPECT_EQ(object.movementActionId, MOVEMENT_ACTION_NONE);
}

// --- Messages, screens and states ---

// The loss is four times the badge multiplier times the party's highest
// level, never more than the money held; the text has no leading spaces.
TEST_F(SpecialWrappersTest, TheWhiteOutLossTextIsTheLossCappedByTheMoney)
{
    for (u8 i = 0; i <= NUM_BADGES; i++)
        sWhiteOutMoneyLossMultipliers[i] = (u8)(i * 2 + 2);
    AddToParty(critter_world::kPlain, 12);
    AddToParty(critter_world::kPlain, 30);
    const struct
    {
        u32 money;
        const char *text;
    } cases[] = {{100000, "240"}, {99, "99"}, {0, "0"}, {240, "240"}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.money);
        SetMoney(&gSaveBlock1Ptr->money, c.money);
        RunSpecial(kSpecialWhiteOutLoss);
        EXPECT_EQ(UpToEos(gStringVar1), Text(c.text));
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), c.money) << "nothing is taken yet";
    }
}

// The screen fades to black, then the relearner opens and the field will
// continue the script when it comes back.
TEST_F(SpecialWrappersTest, TheMoveRelearnerOpensAfterTheFade)
{
    ResetPaletteFade();
    gFieldCallback = nullptr;
    gMain.callback2 = nullptr;
    RunSpecial(kSpecialTeachRelearnerMove);
    EXPECT_TRUE(gPaletteFade.active);
    RunTasks();
    EXPECT_EQ(gMain.callback2, nullptr) << "not while the fade runs";
    for (int i = 0; i < 100 && gMain.callback2 == nullptr; i++)
    {
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
    }
    EXPECT_EQ(gMain.callback2, CB2_MoveRelearner_Init);
    EXPECT_EQ(gFieldCallback, FieldCB_ContinueScriptHandleMusic);
    EXPECT_EQ(GetTaskCount(), 0);
    gMain.callback2 = nullptr;
    gFieldCallback = nullptr;
}

TEST_F(SpecialWrappersTest, TheDroughtBlendRunsAsATask)
{
    RunSpecial(kSpecialDroughtBlend);
    EXPECT_NE(FindTaskIdByFunc(UpdateDroughtBlend), TASK_NONE);
}

// A card whose check value does not match its bytes is no card.
TEST_F(SpecialWrappersTest, ACorruptedWonderCardIsNotValid)
{
    MysteryGiftSave &gift = gSaveBlock1Ptr->mysteryGift;
    memset(&gift.card, 0x5A, sizeof(gift.card));
    gift.cardCrc = 0x1234;
    gSpecialVar_Result = 0xFF;
    EXPECT_EQ(RunSpecialVar(kSpecialValidateWonderCard, 0x800D), FALSE);
    EXPECT_EQ(ValidateSavedWonderCard(), FALSE);
}

TEST_F(SpecialWrappersTest, TheMessageBoxWalkawayIsDisabled)
{
    EnableMsgBoxWalkaway();
    ASSERT_FALSE(IsMsgBoxWalkawayDisabled());
    RunSpecial(kSpecialDisableWalkaway);
    EXPECT_TRUE(IsMsgBoxWalkawayDisabled());
    EnableMsgBoxWalkaway();
}

TEST_F(SpecialWrappersTest, TheHelpContextFollowsTheMapAndTheAvatar)
{
    const struct
    {
        const char *what;
        u8 mapType;
        s8 group, num;
        u8 avatarFlags;
        u16 context;
    } cases[] = {
        {"a route on foot", MAP_TYPE_ROUTE, 3, 20, PLAYER_AVATAR_FLAG_ON_FOOT, HELPCONTEXT_OVERWORLD},
        {"a route surfing", MAP_TYPE_ROUTE, 3, 20, PLAYER_AVATAR_FLAG_SURFING, HELPCONTEXT_SURFING},
        {"indoors", MAP_TYPE_INDOOR, 5, 40, PLAYER_AVATAR_FLAG_ON_FOOT, HELPCONTEXT_INDOORS},
        {"the bedroom", MAP_TYPE_INDOOR, 4, 1, PLAYER_AVATAR_FLAG_ON_FOOT, HELPCONTEXT_BEDROOM},
        {"the player's house", MAP_TYPE_INDOOR, 4, 3, PLAYER_AVATAR_FLAG_ON_FOOT, HELPCONTEXT_PLAYERS_HOUSE},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetHelpContext(0);
        gMapHeader.mapType = c.mapType;
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        gPlayerAvatar.flags = c.avatarFlags;
        RunSpecial(kSpecialHelpContextForMap);
        EXPECT_EQ(GetHelpContext(), c.context);
    }
    gPlayerAvatar.flags = 0;
}

// The help system comes on again, except while the quest log plays back.
TEST_F(SpecialWrappersTest, TheHelpSystemIsEnabledOutsidePlayback)
{
    const struct
    {
        u8 state;
        bool enabled;
    } cases[] = {{0, true}, {QL_STATE_RECORDING, true}, {QL_STATE_PLAYBACK, false}, {QL_STATE_PLAYBACK_LAST, false}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE((int)c.state);
        gHelpSystemEnabled = FALSE;
        gQuestLogState = c.state;
        RunSpecial(kSpecialHelpEnable);
        EXPECT_EQ(gHelpSystemEnabled != 0, c.enabled);
    }
    gQuestLogState = 0;
    gHelpSystemEnabled = FALSE;
}

TEST_F(SpecialWrappersTest, ClosingTheLinkForgetsThePartners)
{
    gReceivedRemoteLinkPlayers = TRUE;
    RunSpecial(kSpecialCloseLink);
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
}

// --- The berry powder vendor ---

class PowderVendorTest : public SpecialWrappersTest
{
protected:
    void SetUp() override
    {
        SpecialWrappersTest::SetUp();
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        ASSERT_TRUE(SetUpLayerWithWindows(&kLayer, kWindows, PIXEL_FILL(1)));
        LoadStdWindowFrameGfx();
        SetDefaultFontsPointer();
        std::vector<u8> powder = Text("POWDER");
        memcpy(gOtherText_Powder, powder.data(), powder.size());
        RemoveBerryPowderVendorMenu();
    }
    void TearDown() override
    {
        RemoveBerryPowderVendorMenu();
        FreeAllWindowBuffers();
        SpecialWrappersTest::TearDown();
    }
    static int OpenWindows()
    {
        int n = 0;
        for (int id = 1; id < WINDOWS_MAX; id++)
            n += gWindows[id].window.bg != 0xFF;
        return n;
    }
    static u8 TheWindow()
    {
        for (u8 id = 1; id < WINDOWS_MAX; id++)
            if (gWindows[id].window.bg != 0xFF)
                return id;
        return WINDOW_NONE;
    }
    static constexpr BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
    static constexpr WindowTemplate kWindows[] = {{0, 2, 15, 26, 4, 15, 0x180}, DUMMY_WIN_TEMPLATE};
};

// The window shows the powder held, is redrawn with the new amount, opens
// once however often it is asked for, and closes.
TEST_F(PowderVendorTest, TheWindowShowsThePowderHeldAndItsChanges)
{
    SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 1234);
    PrintLog log;
    RunSpecial(kSpecialPowderMenu);
    ASSERT_EQ(OpenWindows(), 1);
    u8 window = TheWindow();
    std::vector<std::vector<u8>> shown = log.In(window);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], Text("POWDER"));
    EXPECT_EQ(shown[1], Text(" 1234"));

    RunSpecial(kSpecialPowderMenu);
    EXPECT_EQ(OpenWindows(), 1) << "a second opening replaces the first";
    window = TheWindow();

    SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 7);
    log.Clear();
    RunSpecial(kSpecialPrintPowder);
    EXPECT_EQ(log.Last(window), Text("    7"));

    RunSpecial(kSpecialRemovePowderMenu);
    EXPECT_EQ(OpenWindows(), 0);
    log.Clear();
    RunSpecial(kSpecialPrintPowder);   // no window: nothing printed
    RunSpecial(kSpecialRemovePowderMenu);
    EXPECT_TRUE(log.Prints().empty());
    EXPECT_EQ(OpenWindows(), 0);
}

// --- Music, the quest log's recording, pictures and the ferry ---

// The saved music plays unless the map load holds the music back.
TEST_F(SpecialWrappersTest, TheSavedMapMusicPlaysUnlessHeldBack)
{
    gSaveBlock1Ptr->savedMusic = 300;
    gDisableMapMusicChangeOnMapLoad = 2;
    u16 before = GetCurrentMapMusic();
    RunSpecial(kSpecialPlayMapMusic);
    EXPECT_EQ(GetCurrentMapMusic(), before);
    gDisableMapMusicChangeOnMapLoad = 0;
    RunSpecial(kSpecialPlayMapMusic);
    EXPECT_EQ(GetCurrentMapMusic(), 300);
    gSaveBlock1Ptr->savedMusic = 0;
}

// A recording in progress is cut: the log stops recording.
TEST_F(SpecialWrappersTest, TheRecordingIsCut)
{
    ResetQuestLog();
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    ASSERT_EQ(gQuestLogState, QL_STATE_RECORDING);
    RunSpecial(kSpecialCutRecording);
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED);
    gQuestLogRecordingPointer = nullptr;
}

// Only the two fossils have a picture; one that is open can be closed.
TEST_F(SpecialWrappersTest, OnlyAFossilOpensThePictureThatClosesAfter)
{
    gSpecialVar_0x8005 = 4;
    gSpecialVar_0x8006 = 2;
    gSpecialVar_0x8004 = critter_world::kPlain;
    EXPECT_EQ(RunSpecialVar(kSpecialOpenFossil), FALSE);
    EXPECT_EQ(RunSpecialVar(kSpecialCloseFossil), FALSE) << "nothing to close";
    gSpecialVar_0x8004 = SPECIES_FOSSIL_HELIX;
    EXPECT_EQ(RunSpecialVar(kSpecialOpenFossil), TRUE);
    EXPECT_EQ(GetTaskCount(), 1);
    EXPECT_EQ(RunSpecialVar(kSpecialCloseFossil), TRUE);
}

// The ferry's menu waits for an answer; the answer's row becomes the
// destination, the current port left out of the list.
TEST_F(SpecialWrappersTest, TheFerryMenuWaitsAndItsRowNamesTheDestination)
{
    gSpecialVar_0x8004 = 2;
    gSpecialVar_0x8005 = 0;
    gSpecialVar_Result = 0;
    RunSpecial(kSpecialFerryMenu);
    EXPECT_EQ(gSpecialVar_Result, SCRIPT_MENU_RESULT_OPEN);
    EXPECT_EQ(GetTaskCount(), 1) << "the menu's input task";
    const struct
    {
        u16 row;
        u16 destination;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, WAVEHORSE_DEST_OTHER}, {5, SCRIPT_MENU_RESULT_CANCEL}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.row);
        gSpecialVar_Result = c.row;
        EXPECT_EQ(RunSpecialVar(kSpecialFerryDestination, 0x8001), c.destination);
    }
}

}   // namespace
