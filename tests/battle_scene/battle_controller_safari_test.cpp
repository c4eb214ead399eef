// The safari controller on a battle scene: the four-choice menu and its
// replies, the commands that complete without a reply, the ball throw, the
// ball count redraw and the end of a link battle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_safari.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "pc_asset.h"
#include "sound_support.h"
#include "overworld/overworld.h"
#include "system/main.h"

// An animation script that waits two frames and ends.
PC_SCRIPT_STORAGE(sSafariTestThrowScript, 4) = {4, 2, 8, 0};

namespace {

namespace bsw = battle_scene_world;
using orvane_test::ArmSoundEffect;
using orvane_test::SoundEffectPlayed;

// The sound is armed in Start and looked for after a key press, which tells an accepted key from
// an ignored one.
constexpr u16 kSeSelect = 5;
// The tile map entry expected at the cursor's upper tile; kErased is the entry expected in a cell
// that the cursor is not on.
constexpr u16 kCursorTile = 1;
constexpr u16 kErased = 0x20;

class SafariController : public ::testing::Test
{
protected:
    // Tests call Start again for each of their cases, with no TearDown in between, so each case
    // begins with a new scene.
    void SetUp() override { Start(); }
    void TearDown() override
    {
        // The animation table is global and the throw test puts a script into it, which must not
        // outlive that test.
        gBattleAnims_Special[4] = 0;
        bsw::TearDown();
    }
    void Start(u32 extraType = 0)
    {
        // The extra type is joined to the safari type, so the link cases still run a safari
        // battle.
        bsw::SetUp(BATTLE_TYPE_SAFARI | extraType, 2);
        // The text layer two screens tall with its windows; all but the
        // message box are one tile in the corner, away from the cursor.
        gBattleBgTemplates[0].screenSize = 2;
        // The loop below stops before the last template, so that one keeps its 0xFF bytes.
        memset(sStandardBattleWindowTemplates, 0xFF, sizeof(sStandardBattleWindowTemplates));
        // The message box is 26 by 4 tiles, so its 104 tiles from 0x090 end at 0x0F7, below the
        // 0x100 where the tiles of the other windows begin.
        sStandardBattleWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x090};
        for (u8 i = 1; i < B_WIN_COUNT && i < BATTLE_WINDOW_TEMPLATE_COUNT - 1; i++)
            sStandardBattleWindowTemplates[i] = {0, 0, 0, 1, 1, 0, (u16)(0x100 + i)};
        // The templates above have to be filled in before the backgrounds and windows are made
        // from them.
        InitBattleBgsVideo();
        bsw::MakeHealthboxes();
        // Both texts end at their first character, so no glyphs are drawn over the tiles that the
        // cursor checks read.
        for (const u8 *text : {gText_SafariZoneMenu, gText_WhatWillPlayerThrow})
            memset((void *)text, EOS, BATTLE_TEXT_CAPACITY);
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        gDoingBattleAnim = FALSE;
        // OpenMenu takes the value 160 as its sign that the menu is ready, so a value left by an
        // earlier menu has to go.
        gBattle_BG0_Y = 0;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            gActionSelectionCursor[b] = 0;
        // The set-up call below works on the active battler, so the battler is chosen first.
        gActiveBattler = 0;
        SetControllerToSafari();
        ArmSoundEffect(kSeSelect);
    }
    // Unlike a bare controller call, this runs a whole frame, so tasks and the fade have already
    // moved on once when it returns.
    void Send(std::vector<u8> bytes)
    {
        memcpy(gBattleBufferA[0], bytes.data(), bytes.size());
        gBattleControllerExecFlags |= 1u;
        Frame();
    }
    void Frame(u16 keys = 0)
    {
        // Copies queued during the last frame are carried out before the controller runs.
        ProcessDma3Requests();
        // The keys count as new only during the controller's call and are cleared before the tasks
        // run, so one Frame is exactly one press.
        gMain.newKeys = keys;
        gActiveBattler = 0;
        gBattlerControllerFuncs[0]();
        gMain.newKeys = 0;
        RunTasks();
        UpdatePaletteFade();
    }
    bool Pending() const { return gBattleControllerExecFlags & 1u; }
    // Sends the action command and runs frames until the menu reads keys.
    void OpenMenu()
    {
        Send({CONTROLLER_CHOOSEACTION, 0, 0, 0});
        // The menu does not open in the frame of the command, so a few more frames are allowed,
        // but the loop cannot run on for ever.
        for (int n = 0; n < 4 && gBattle_BG0_Y != 160; n++)
            Frame();
        // A failure here leaves only this helper; the test that called it goes on.
        ASSERT_EQ(gBattle_BG0_Y, 160);
    }
    static u16 Tile(u32 x, u32 y)
    {
        u16 *entry = GetBgTilemapEntry(0, x, y);
        // A missing entry gives 0xFFFF, which is neither the cursor nor an erased cell, so checks
        // against both fail.
        return entry != nullptr ? *entry : 0xFFFF;
    }
    // The upper tile of the cursor at the action menu's cell p.
    static u16 CursorTile(u8 p) { return Tile(16 + 7 * (p & 1), 35 + (p & 2)); }
};

TEST_F(SafariController, APicksTheCellsThrowOrRunWithNothingElseInTheReply)
{
    for (u8 cursor = 0; cursor < 4; cursor++)
    {
        SCOPED_TRACE(cursor);
        Start();
        // This has to come after Start, which puts the cursors back to 0.
        gActionSelectionCursor[0] = cursor;
        // The filler shows that the two zeros at the end of the reply are really written.
        memset(gBattleBufferB[0], 0xAA, 4);
        OpenMenu();
        // The cells form two columns and two rows, with bit 0 as the column and bit 1 as the row:
        // cell 3 is read at x 16 + 7 = 23 and y 35 + 2 = 37.
        EXPECT_EQ(CursorTile(cursor), kCursorTile);
        Frame(A_BUTTON);
        EXPECT_FALSE(Pending());
        EXPECT_TRUE(SoundEffectPlayed(kSeSelect));
        const u8 *reply = gBattleBufferB[0];
        EXPECT_EQ(reply[0], CONTROLLER_TWORETURNVALUES);
        // The four actions are consecutive, so the cell number is added to the first one.
        EXPECT_EQ(reply[1], B_ACTION_SAFARI_BALL + cursor);
        EXPECT_EQ(reply[2], 0);
        EXPECT_EQ(reply[3], 0);
        EXPECT_EQ(gBattlerControllerFuncs[0], SafariBufferRunCommand);
    }
}

TEST_F(SafariController, TheCursorMovesOnlyInsideTheGridAndOnlyOnANewPress)
{
    // Moves across the edge have to stay put and not wrap round: from 0, right gives 1 and down
    // gives 2, but left and up leave 0. The last two rows are keys that the menu ignores.
    struct Case
    {
        u8 from;
        u16 key;
        u8 to;
    } cases[] = {
        {0, DPAD_RIGHT, 1}, {0, DPAD_DOWN, 2}, {0, DPAD_LEFT, 0}, {0, DPAD_UP, 0},
        {3, DPAD_UP, 1},    {3, DPAD_LEFT, 2}, {3, DPAD_RIGHT, 3}, {3, DPAD_DOWN, 3},
        {1, B_BUTTON, 1},   {2, START_BUTTON, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << (int)c.from << " key " << c.key);
        Start();
        gActionSelectionCursor[0] = c.from;
        OpenMenu();
        Frame(c.key);
        EXPECT_EQ(gActionSelectionCursor[0], c.to);
        EXPECT_EQ(CursorTile(c.to), kCursorTile);
        // A key that does not move the cursor has to be silent as well.
        EXPECT_EQ(SoundEffectPlayed(kSeSelect), c.to != c.from);
        if (c.to != c.from)
        {
            EXPECT_EQ(CursorTile(c.from), kErased);
        }
        // Held on: no new press, no further move.
        gMain.heldKeys = c.key;
        // Frame without an argument sets the new keys to 0, so only heldKeys still shows the
        // button.
        Frame();
        Frame();
        gMain.heldKeys = 0;
        EXPECT_EQ(gActionSelectionCursor[0], c.to);
        // No key in the table closes the menu, so the command is still waiting for a choice.
        EXPECT_TRUE(Pending());
    }
}

TEST_F(SafariController, TheCursorIsKeptFromOneTurnToTheNext)
{
    OpenMenu();
    // Down takes the cursor from 0 to 2 and right from 2 to 3, the cell expected after the menu
    // opens again.
    Frame(DPAD_DOWN);
    Frame(DPAD_RIGHT);
    Frame(A_BUTTON);
    ASSERT_FALSE(Pending());
    // The engine's reset of the menus leaves it alone.
    Send({CONTROLLER_RESETACTIONMOVESELECTION});
    ASSERT_FALSE(Pending());
    OpenMenu();
    EXPECT_EQ(gActionSelectionCursor[0], 3);
    EXPECT_EQ(CursorTile(3), kCursorTile);
    // The reopened menu draws the cursor only in the kept cell and not in the first one too.
    EXPECT_EQ(CursorTile(0), kErased);
}

TEST_F(SafariController, ReturnValueAndDataCommandsCompleteAtOnceWritingNothing)
{
    for (u8 id : std::initializer_list<u8>{CONTROLLER_GETCRITTERDATA, CONTROLLER_UNKNOWNYESNOBOX, CONTROLLER_CHOOSEMOVE,
                  CONTROLLER_TWORETURNVALUES, CONTROLLER_CHOSENCRITTERRETURNVALUE, CONTROLLER_ONERETURNVALUE,
                  CONTROLLER_ONERETURNVALUE_DUPLICATE, 57, 0xFF})
    {
        SCOPED_TRACE((int)id);
        // The buffer is filled again for each id, so a single byte written by any of them is
        // found.
        memset(gBattleBufferB, 0xAA, sizeof(gBattleBufferB));
        Send({id, 1, 2, 3});
        EXPECT_FALSE(Pending());
        for (u8 byte : gBattleBufferB[0])
            ASSERT_EQ(byte, 0xAA);
    }
}

TEST_F(SafariController, ABallThrowLaunchesTheSafariThrowAnimation)
{
    // The outcome 2 is passed on as it is, 9 is replaced by 0, and the success command gives 4
    // although its own byte is 1.
    struct Case
    {
        u8 id;
        u8 outcome;
        u8 expected;
    } cases[] = {{CONTROLLER_BALLTHROWANIM, 2, 2},
                 {CONTROLLER_BALLTHROWANIM, 9, 0},
                 {CONTROLLER_SUCCESSBALLTHROWANIM, 1, 4}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.id);
        Start();
        // Only the safari throw has a script: the player's throw would
        // launch nothing.
        gBattleAnims_Special[3] = 0;
        gBattleAnims_Special[4] = PcAddrOf(sSafariTestThrowScript);
        Send({c.id, c.outcome});
        EXPECT_TRUE(gDoingBattleAnim);
        EXPECT_TRUE(gBattleSpritesDataPtr->healthBoxesData[0].specialAnimActive);
        EXPECT_EQ(gBattleAnimTarget, 1);
        EXPECT_EQ(gBattleSpritesDataPtr->animationData->ballThrowCaseId, c.expected);
        // The command is not done when the animation starts; its bit goes only after the script
        // has ended, which the loop below waits for.
        EXPECT_TRUE(Pending());
        for (int n = 0; n < 10 && Pending(); n++)
            Frame();
        EXPECT_FALSE(Pending());
    }
}

TEST_F(SafariController, TheBallCountIsRedrawnInItsFrameWhileASoundPlays)
{
    u8 box = gHealthboxSpriteIds[0];
    // Without a health box sprite there would be nothing to redraw.
    ASSERT_LT(box, MAX_SPRITES);
    // The tiles are copied before the command, since the redraw changes them in place.
    std::vector<u8> before(bsw::ObjTile(0), bsw::ObjTile(0) + 0x8000);
    // A running timer, an active status animation and a playing sound are set up together; none of
    // them may hold back the redraw.
    gBattleSpritesDataPtr->healthBoxesData[0].soundTimer = 5;
    gBattleSpritesDataPtr->healthBoxesData[0].statusAnimActive = TRUE;
    gMPlayInfo_SE1.status = 1;
    Send({CONTROLLER_STATUSICONUPDATE});
    EXPECT_FALSE(Pending());
    // No status animation was started or waited for.
    EXPECT_TRUE(gBattleSpritesDataPtr->healthBoxesData[0].statusAnimActive);
    std::vector<u8> after(bsw::ObjTile(0), bsw::ObjTile(0) + 0x8000);
    // This shows that something was redrawn, not which digits.
    EXPECT_NE(before, after);
}

TEST_F(SafariController, TheEndOfALinkBattleLeavesTheScreenOnlyOnAMemberMachine)
{
    struct Case
    {
        const char *name;
        u32 type;
        bool leaves;
    } cases[] = {
        {"no link", 0, false},
        {"link master", BATTLE_TYPE_LINK | BATTLE_TYPE_IS_MASTER, false},
        {"link member", BATTLE_TYPE_LINK, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.type);
        // The machine that leaves goes to the saved callback, so it needs a target that differs
        // from the battle's own callback.
        gMain.savedCallback = CB2_ReturnToField;
        gMain.callback2 = BattleMainCB2;
        gMain.inBattle = TRUE;
        Send({CONTROLLER_ENDLINKBATTLE, B_OUTCOME_RAN});
        // The outcome is taken from the command and the fade begins on every machine, whether or
        // not it leaves the battle.
        EXPECT_EQ(gBattleOutcome, B_OUTCOME_RAN);
        EXPECT_TRUE(gPaletteFade.active);
        if (!c.leaves)
        {
            EXPECT_EQ(gBattlerControllerFuncs[0], SafariBufferRunCommand);
            continue;
        }
        // A member is handed to a function that waits for the fade before it leaves.
        EXPECT_NE(gBattlerControllerFuncs[0], SafariBufferRunCommand);
        // Frame also moves the fade on, so the callback changes only after several passes; the
        // limit keeps a stuck fade from hanging the test.
        for (int n = 0; n < 60 && gMain.callback2 == BattleMainCB2; n++)
            Frame();
        EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
        EXPECT_FALSE(gMain.inBattle);
    }
}

// The bait and the rock are table animations: one plays to its end while a
// sound still plays, and the command waits for it.
TEST_F(SafariController, AnActionsAnimationPlaysAtOnceAndTheCommandWaitsForIt)
{
    constexpr u8 kAnim = 9;
    gBattleAnims_General[kAnim] = PcAddrOf(sSafariTestThrowScript);
    gMPlayInfo_SE1.status = 1;   // a sound still playing does not hold it
    Send({CONTROLLER_BATTLEANIMATION, kAnim, 0, 0});
    // The sound ends here, after the send: the two checks below show that the animation had
    // already started while it played.
    gMPlayInfo_SE1.status = 0;
    EXPECT_TRUE(gBattleSpritesDataPtr->healthBoxesData[0].animFromTableActive);
    EXPECT_TRUE(gAnimScriptActive);
    int frames = 0;
    for (; frames < 20 && Pending(); frames++)
        Frame();
    EXPECT_FALSE(Pending());
    // The frames are counted after the one in Send, so a command that completed too early would
    // give a smaller number.
    EXPECT_GE(frames, 2) << "the script's wait";
    EXPECT_FALSE(gBattleSpritesDataPtr->healthBoxesData[0].animFromTableActive);
    // TearDown does not clear this table. The checks above do not stop the test, so this line is
    // reached even when one fails.
    gBattleAnims_General[kAnim] = 0;
}

TEST_F(SafariController, SoundsAndTheSelectionTextCompleteWithoutAReply)
{
    struct Case
    {
        const char *name;
        std::vector<u8> command;
        bool sound;
    };
    const Case cases[] = {
        {"a sound effect", {CONTROLLER_PLAYSE, kSeSelect, 0}, true},
        {"a fanfare", {CONTROLLER_PLAYFANFARE, 1, 0}, false},
        {"the fainting cry", {CONTROLLER_FAINTINGCRY}, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start();
        Send(c.command);
        EXPECT_FALSE(Pending());
        // Start clears the answer buffer, so a first byte of 0 means that no reply id was written.
        EXPECT_EQ(gBattleBufferB[0][0], 0) << "no reply";
        if (c.sound)
        {
            EXPECT_TRUE(SoundEffectPlayed(kSeSelect));
        }
    }
    // The selection text completes once its printer is done.
    Start();
    Send({CONTROLLER_PRINTSTRINGPLAYERONLY, 0, 0, 0});
    // The printer needs several frames for its text, so the command is given up to 400 to finish.
    for (int n = 0; n < 400 && Pending(); n++)
        Frame();
    EXPECT_FALSE(Pending());
}

}   // namespace
