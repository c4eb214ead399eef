// The player's menus on a battle scene: the action menu's cursor and
// replies, the move menu's limits, target rule, target stepping and move
// swapping, and the answers of the bag and the party menu; and a wild
// battle played through the menus with keys.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "item/item.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "system/main.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

// Moves of each target kind the menus tell apart.
constexpr u16 kMoveOne = 70;       // target 0: one battler, no choice in a single battle
constexpr u16 kMovePicked = 71;    // target 0x2: the user or a picked battler
constexpr u16 kMoveBothFoes = 72;  // target 0x8
constexpr u16 kMoveSelf = 73;      // target 0x10
constexpr u16 kMoveFoesAlly = 74;  // target 0x20
constexpr u16 kMoveByType = 174;   // the user, or one battler for a type-7 user
constexpr u8 kTypeSeven = 7;

// The cursor is two tiles tall: this is its upper half, and the next tile number is its lower
// half.
constexpr u8 kCursorTile = 1;

// Takes ints and narrows them here, so tile sums can be passed without casts and the result has
// the same pair type as the tilemap readers.
std::pair<u16, u16> Tiles(int upper, int lower)
{
    return {(u16)upper, (u16)lower};
}
// Both tiles of a position hold this value once the cursor has left it.
constexpr u8 kErased = 0x20;

// Fixture that drives one battler's controller by hand. OpenActions and OpenMoves write a command
// to buffer A, set the battler's exec bit and run frames until the menu's input handler is
// installed. A test then presses keys through Frame and looks at the handler, the tilemap, the
// sprites, or the reply in buffer B.
class Menus : public ::testing::Test
{
protected:
    void SetUp() override { Start(0, 2); }
    void TearDown() override { bsw::TearDown(); }
    // Rebuilds the whole scene. Tests with a table call it again for each row, so it must reset
    // everything a former row could leave behind, and a row's own settings have to come after it.
    void Start(u32 type, u8 battlers)
    {
        bsw::SetUp(type, battlers);
        // The text layer two screens tall (the menus sit at rows 35 and
        // 55) with its windows; those besides the message box are one tile
        // in the corner, away from the cursors.
        gBattleBgTemplates[0].screenSize = 2;
        // Entries the loop below doesn't reach, the last one among them, keep 0xFF in every field.
        memset(sStandardBattleWindowTemplates, 0xFF, sizeof(sStandardBattleWindowTemplates));
        // The box takes 26 * 4 = 104 tiles from 0x090, so it ends at 0x0F7, below the single tiles
        // handed out from 0x101 on.
        sStandardBattleWindowTemplates[0] = {0, 2, 15, 26, 4, 0, 0x090};
        for (u8 i = 1; i < B_WIN_COUNT && i < BATTLE_WINDOW_TEMPLATE_COUNT - 1; i++)
            sStandardBattleWindowTemplates[i] = {0, 0, 0, 1, 1, 0, (u16)(0x100 + i)};
        // The templates must be filled in before this call, since the layers and windows are set
        // up from them.
        InitBattleBgsVideo();
        bsw::MakeHealthboxes();
        // The last argument is the target kind and the third the type. The PP and type test relies
        // on kMovePicked having type 1.
        critter_world::SetMove(kMoveOne, 40, 0, 0, 10, 0);
        critter_world::SetMove(kMovePicked, 40, 1, 0, 10, 0x2);
        critter_world::SetMove(kMoveBothFoes, 40, 2, 0, 10, 0x8);
        critter_world::SetMove(kMoveSelf, 0, 3, 0, 10, 0x10);
        critter_world::SetMove(kMoveFoesAlly, 40, 4, 0, 10, 0x20);
        // Carries the same target value as kMoveSelf, so when a type-7 user is offered a choice,
        // that can't come from the target value alone.
        critter_world::SetMove(kMoveByType, 0, 5, 0, 10, 0x10);
        // Each text becomes an empty string, so only a test that sets its own texts sees them in
        // the displayed string.
        for (const u8 *text : {gText_BattleMenu, gText_WhatWillCrtrDo, gText_MoveInterfacePP,
                               gText_MoveInterfaceType, gText_MoveInterfaceDynamicColors, gText_BattleSwitchWhich})
            memset((void *)text, EOS, BATTLE_TEXT_CAPACITY);
        gBattleControllerExecFlags = 0;
        memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
        memset(gBattleBufferB, 0, sizeof(gBattleBufferB));
        gAbsentBattlerFlags = 0;
        // Runs over all battler slots, not just the number asked for, so a two-battler row
        // inherits nothing from a four-battler row before it.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gBattlerControllerFuncs[b] = PlayerBufferRunCommand;
            gActionSelectionCursor[b] = 0;
            gMoveSelectionCursor[b] = 0;
            gBattleCritters[b] = BattleCritter{};
            gBattleCritters[b].hp = 10;
            gDisableStructs[b] = DisableStruct{};
        }
    }
    // Makes the command in buffer A pending. It also puts the command reader back as the
    // controller function, so a test that wants another function must install it after this call.
    void Mark(u8 battler)
    {
        gBattleControllerExecFlags |= 1u << battler;
        gBattlerControllerFuncs[battler] = PlayerBufferRunCommand;
    }
    // One frame of the battler's controller with these newly pressed keys.
    void Frame(u8 battler, u16 keys = 0)
    {
        // Copies queued by the frame before are carried out first, so the controller finds them
        // done.
        ProcessDma3Requests();
        gMain.newKeys = keys;
        // The controller functions take no argument and find their battler here.
        gActiveBattler = battler;
        gBattlerControllerFuncs[battler]();
        // Cleared before the tasks run, so a press is seen by the controller alone and for one
        // frame only.
        gMain.newKeys = 0;
        // Sprites are not stepped, so the callbacks the menus install stay.
        RunTasks();
        UpdatePaletteFade();
    }
    // Sends the action menu and runs it until it reads keys.
    void OpenActions(u8 battler, u8 partnerAction = 0, u16 partnerItem = 0)
    {
        // Must be set before the emit call, which takes no battler and writes to the buffer of the
        // active one.
        gActiveBattler = battler;
        BtlController_EmitChooseAction(BUFFER_A, partnerAction, partnerItem);
        Mark(battler);
        // Opening takes several frames, as the controller passes through waiting states. The limit
        // of four turns a menu that never opens into a failed check instead of an endless loop.
        for (int n = 0; n < 4 && gBattlerControllerFuncs[battler] != HandleInputChooseAction; n++)
            Frame(battler);
        ASSERT_EQ(gBattlerControllerFuncs[battler], HandleInputChooseAction);
    }
    // Slots beyond the given moves stay zero and count as empty. The pp list is read with the same
    // index as the moves, so it needs at least as many entries. The maximum is 20 in each filled
    // slot, which makes 4 PP a fifth.
    void OpenMoves(u8 battler, const std::vector<u16> &moves, bool doubles, bool noPp = false,
                   std::vector<u8> pp = {10, 10, 10, 10}, u8 type1 = 0, u8 type2 = 0)
    {
        ChooseMoveStruct info = {};
        for (size_t i = 0; i < moves.size() && i < MAX_CRITTER_MOVES; i++)
        {
            info.moves[i] = moves[i];
            info.currentPp[i] = pp[i];
            info.maxPp[i] = 20;
        }
        info.critterType1 = type1;
        info.critterType2 = type2;
        gActiveBattler = battler;
        BtlController_EmitChooseMove(BUFFER_A, doubles, noPp, &info);
        Mark(battler);
        for (int n = 0; n < 4 && gBattlerControllerFuncs[battler] != HandleInputChooseMove; n++)
            Frame(battler);
        ASSERT_EQ(gBattlerControllerFuncs[battler], HandleInputChooseMove);
    }
    // The bit is set by Mark and cleared when the controller completes its command, so a cleared
    // bit means the menu has answered.
    bool Pending(u8 battler) const { return (gBattleControllerExecFlags >> battler) & 1; }
    // The reply of two return values: the byte and the 16-bit value.
    std::pair<u8, u16> Reply(u8 battler) const
    {
        // Byte 0 is the command, byte 1 the first value, and bytes 2 and 3 the second value with
        // its low byte first. For a chosen move these are slot and target: bytes 1 and 3 read as
        // 0x0301, slot 1 on battler 3.
        const u8 *b = gBattleBufferB[battler];
        // A non-fatal check, because gtest's fatal ones can't be used in a function that returns a
        // value.
        EXPECT_EQ(b[0], CONTROLLER_TWORETURNVALUES);
        return {b[1], (u16)(b[2] | (b[3] << 8))};
    }
    static u16 Tile(u32 x, u32 y)
    {
        u16 *entry = GetBgTilemapEntry(0, x, y);
        // A position without a tilemap entry gives 0xFFFF, which equals none of the tiles expected
        // here, so the comparison fails instead of reading through null.
        return entry != nullptr ? *entry : 0xFFFF;
    }
    // The two tiles of a cursor at the action menu's position p.
    static std::pair<u16, u16> ActionCursorTiles(u8 p)
    {
        // Bit 0 of the position is the column and bit 1 the row. Since p & 2 is already 0 or 2, it
        // serves directly as the offset of a two-tile row: position 3 gives x 23 and tiles at y 37
        // and 38.
        u32 x = 16 + 7 * (p & 1), y = 35 + (p & 2);
        return {Tile(x, y), Tile(x, y + 1)};
    }
    static std::pair<u16, u16> MoveCursorTiles(u8 p)
    {
        // The same layout with wider columns: position 2 gives x 1 and tiles at y 57 and 58.
        u32 x = 1 + 9 * (p & 1), y = 55 + (p & 2);
        return {Tile(x, y), Tile(x, y + 1)};
    }
    // Reads back the struct OpenMoves sent, which sits behind the four header bytes of the
    // command. The menu swaps moves in this very place, so the result of a swap shows here.
    ChooseMoveStruct SlotMoves(u8 battler) const
    {
        ChooseMoveStruct info;
        // Copied out bytewise, as the buffer is a plain byte array with no promise of the struct's
        // alignment.
        memcpy(&info, &gBattleBufferA[battler][4], sizeof(info));
        return info;
    }
};

// --- Action menu ---

TEST_F(Menus, ActionCursorMovesWithinTheTwoByTwoGridAndARepliesItsAction)
{
    // Covers each of the four positions with each of the four directions. A key that would leave
    // the grid keeps the cursor where it is; there is no wrapping.
    struct Case
    {
        u8 from;
        u16 key;
        u8 to;
    } cases[] = {
        {0, DPAD_RIGHT, 1}, {0, DPAD_DOWN, 2}, {0, DPAD_LEFT, 0}, {0, DPAD_UP, 0},
        {1, DPAD_LEFT, 0},  {1, DPAD_DOWN, 3}, {1, DPAD_RIGHT, 1}, {1, DPAD_UP, 1},
        {2, DPAD_UP, 0},    {2, DPAD_RIGHT, 3}, {2, DPAD_LEFT, 2}, {2, DPAD_DOWN, 2},
        {3, DPAD_UP, 1},    {3, DPAD_LEFT, 2}, {3, DPAD_RIGHT, 3}, {3, DPAD_DOWN, 3},
    };
    // Indexed by cursor position: the upper row is 0 and 1, the lower row 2 and 3.
    const u8 actions[4] = {B_ACTION_USE_MOVE, B_ACTION_USE_ITEM, B_ACTION_SWITCH, B_ACTION_RUN};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << (int)c.from << " key " << c.key);
        Start(0, 2);
        // Set between the two calls: Start zeroes the cursor, and the menu draws it at the saved
        // position when it opens.
        gActionSelectionCursor[0] = c.from;
        OpenActions(0);
        EXPECT_EQ(ActionCursorTiles(c.from), Tiles(kCursorTile, kCursorTile + 1));
        Frame(0, c.key);
        EXPECT_EQ(gActionSelectionCursor[0], c.to);
        EXPECT_EQ(ActionCursorTiles(c.to), Tiles(kCursorTile, kCursorTile + 1));
        if (c.to != c.from)
        {
            EXPECT_EQ(ActionCursorTiles(c.from), Tiles(kErased, kErased));
        }
        EXPECT_TRUE(Pending(0));
        Frame(0, A_BUTTON);
        EXPECT_FALSE(Pending(0));
        EXPECT_EQ(Reply(0), std::make_pair(actions[c.to], (u16)0));
    }
}

// B cancels only for the second battler of the player's side in a double battle that is not a
// multi battle, and only if the partner's choice can be taken back. A chosen item can be if it is
// a ball; the rows place the upper limit between 12 and 13.
TEST_F(Menus, BOnTheRightBattlersActionMenuCancelsThePartnersChoice)
{
    struct Case
    {
        const char *name;
        u32 type;
        u8 battler;
        u8 partnerAction;
        u16 item;
        bool cancels;
        // 1 if the item is expected in the bag after B, 0 if not. The bag is emptied first, so an
        // item found there was put back by the menu.
        int bagChange;
        bool linkAtB = false;   // a link battle once the menu waits for keys
    } cases[] = {
        {"after a move", BATTLE_TYPE_DOUBLE, 2, B_ACTION_USE_MOVE, 0, true, 0},
        {"after a ball item: put back", BATTLE_TYPE_DOUBLE, 2, B_ACTION_USE_ITEM, 4, true, 1},
        {"after the last ball item", BATTLE_TYPE_DOUBLE, 2, B_ACTION_USE_ITEM, 12, true, 1},
        {"after another item: nothing", BATTLE_TYPE_DOUBLE, 2, B_ACTION_USE_ITEM, 13, false, 0},
        {"in a link battle the ball stays out of the bag", BATTLE_TYPE_DOUBLE, 2, B_ACTION_USE_ITEM, 4, true, 0,
         true},
        {"the left battler", BATTLE_TYPE_DOUBLE, 0, B_ACTION_USE_MOVE, 0, false, 0},
        {"a single battle", 0, 0, B_ACTION_USE_MOVE, 0, false, 0},
        {"a multi battle", BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI, 2, B_ACTION_USE_MOVE, 0, false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.type, (c.type & BATTLE_TYPE_DOUBLE) ? 4 : 2);
        // The pockets must point at their storage before the bag is cleared through them.
        SetBagPocketsPointers();
        ClearBag();
        // Done for item 13 too, so its absence later comes from the menu's limit and not from
        // lacking a pocket to go to.
        gItems[c.item].pocket = POCKET_CRITTER_BALLS;
        OpenActions(c.battler, c.partnerAction, c.item);
        if (c.linkAtB)
            gBattleTypeFlags |= BATTLE_TYPE_LINK;
        Frame(c.battler, B_BUTTON);
        gBattleTypeFlags &= ~BATTLE_TYPE_LINK;
        // Judged by the installed handler and not by the reply, because the link row leaves the
        // menu without a reply in buffer B.
        EXPECT_EQ(gBattlerControllerFuncs[c.battler] != HandleInputChooseAction, c.cancels);
        // A link battle's reply goes to the link instead.
        if (c.cancels && !c.linkAtB)
        {
            EXPECT_EQ(Reply(c.battler), std::make_pair((u8)B_ACTION_CANCEL_PARTNER, (u16)0));
        }
        EXPECT_EQ(CheckBagHasItem(c.item, 1) ? 1 : 0, c.item != 0 ? c.bagChange : 0);
    }
}

TEST_F(Menus, BWithTheLeftBattlerAbsentDoesNothing)
{
    Start(BATTLE_TYPE_DOUBLE, 4);
    // Follows the fixture's setup, which clears the flags. With battler 0 gone there is no
    // partner's choice to cancel, so the menu stays open.
    gAbsentBattlerFlags = 1u << 0;
    OpenActions(2);
    Frame(2, B_BUTTON);
    EXPECT_TRUE(Pending(2));
}

TEST_F(Menus, StartSwapsTheBoxesBarsAndNumbersAndKeepsTheMenu)
{
    Start(BATTLE_TYPE_DOUBLE, 4);
    OpenActions(0);
    Frame(0, START_BUTTON);
    // One press by battler 0 switches both boxes of the player's side, 0 and 2, and a second press
    // switches back.
    EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[0].hpNumbersNoBars);
    EXPECT_TRUE(gBattleSpritesDataPtr->battlerData[2].hpNumbersNoBars);
    EXPECT_TRUE(Pending(0));
    Frame(0, START_BUTTON);
    EXPECT_FALSE(gBattleSpritesDataPtr->battlerData[0].hpNumbersNoBars);
}

// --- Move menu ---

TEST_F(Menus, RightAndDownStopAtTheMovesShown)
{
    // Right and Down are refused when the slot they lead to isn't below the number of moves. With
    // 3 moves, Down from slot 1 would reach slot 3, so the cursor stays on 1; Down from slot 0
    // reaches slot 2.
    struct Case
    {
        u8 moves;
        u8 from;
        u16 key;
        u8 to;
    } cases[] = {
        {1, 0, DPAD_RIGHT, 0}, {1, 0, DPAD_DOWN, 0}, {2, 0, DPAD_RIGHT, 1}, {2, 0, DPAD_DOWN, 0},
        {3, 0, DPAD_DOWN, 2},  {3, 1, DPAD_DOWN, 1}, {3, 2, DPAD_RIGHT, 2}, {4, 2, DPAD_RIGHT, 3},
        {4, 1, DPAD_DOWN, 3},  {4, 3, DPAD_UP, 1},   {4, 3, DPAD_LEFT, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.moves << " moves from " << (int)c.from << " key " << c.key);
        Start(0, 2);
        std::vector<u16> moves(c.moves, kMoveOne);
        gMoveSelectionCursor[0] = c.from;
        OpenMoves(0, moves, false);
        EXPECT_EQ(gNumberOfMovesToChoose, c.moves);
        Frame(0, c.key);
        EXPECT_EQ(gMoveSelectionCursor[0], c.to);
        EXPECT_EQ(MoveCursorTiles(c.to), Tiles(kCursorTile, kCursorTile + 1));
    }
}

TEST_F(Menus, AOnAMoveRepliesAtOnceOrOffersTheTargetCursor)
{
    // The cursor is offered only where there is something to choose. With battlers 1 and 2 absent
    // just battler 3 is left, and the reply names it at once. A move with 0 PP, or hidden PP
    // numbers in a single battle, also skips the cursor.
    struct Case
    {
        const char *name;
        bool doubles;
        u16 move;
        u8 pp;
        u8 type2;
        bool oneFoeLeft;
        bool noPpNumbers;
        bool choice;
        u8 target;   // the reply's target, or where the cursor starts
    } cases[] = {
        {"single: one battler", false, kMoveOne, 10, 0, false, false, false, 1},
        {"single: picked", false, kMovePicked, 10, 0, false, false, true, 0},
        {"single: picked with the numbers hidden", false, kMovePicked, 10, 0, false, true, false, 1},
        {"single: the user", false, kMoveSelf, 10, 0, false, false, false, 0},
        {"double: one battler", true, kMoveOne, 10, 0, false, false, true, 1},
        {"double: one battler with 0 PP", true, kMoveOne, 0, 0, false, false, false, 1},
        {"double: both foes", true, kMoveBothFoes, 10, 0, false, false, false, 1},
        {"double: foes and ally", true, kMoveFoesAlly, 10, 0, false, false, false, 1},
        {"double: the user", true, kMoveSelf, 10, 0, false, false, false, 0},
        {"double: picked starts on the user", true, kMovePicked, 10, 0, false, false, true, 0},
        {"double: one foe left", true, kMoveOne, 10, 0, true, false, false, 3},
        {"double: by type, not type 7", true, kMoveByType, 10, 0, false, false, false, 0},
        {"double: by type, type 7", true, kMoveByType, 10, kTypeSeven, false, false, true, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.doubles ? BATTLE_TYPE_DOUBLE : 0, c.doubles ? 4 : 2);
        if (c.oneFoeLeft)
        {
            // The foe at the left and the partner are gone.
            gAbsentBattlerFlags = (1u << 1) | (1u << 2);
        }
        // The move under test sits in slot 1, so the slot byte of the reply differs from a default
        // of zero.
        OpenMoves(0, {kMoveOne, c.move}, c.doubles, c.noPpNumbers, {10, c.pp, 10, 10}, 0, c.type2);
        Frame(0, DPAD_RIGHT);
        ASSERT_EQ(gMoveSelectionCursor[0], 1);
        Frame(0, A_BUTTON);
        EXPECT_EQ(Pending(0), c.choice);
        if (c.choice)
        {
            EXPECT_EQ(gBattlerControllerFuncs[0], HandleInputChooseTarget);
            EXPECT_EQ(gMultiUsePlayerCursor, c.target);
            EXPECT_EQ(gSprites[gBattlerSpriteIds[c.target]].callback, SpriteCB_ShowAsMoveTarget);
            // Confirms the starting target unchanged, so one expected reply fits both the direct
            // and the cursor path.
            Frame(0, A_BUTTON);
            EXPECT_FALSE(Pending(0));
            EXPECT_EQ(gSprites[gBattlerSpriteIds[c.target]].callback, SpriteCB_HideAsMoveTarget);
        }
        // The slot is in the low byte and the target in the high byte: slot 1 on battler 3 gives
        // 0x0301.
        EXPECT_EQ(Reply(0), std::make_pair((u8)10, (u16)(1 | (c.target << 8))));
    }
}

TEST_F(Menus, BLeavesTheMoveMenuAndTheTargetCursorGoesBackToIt)
{
    Start(BATTLE_TYPE_DOUBLE, 4);
    OpenMoves(0, {kMoveOne}, true);
    Frame(0, A_BUTTON);
    ASSERT_EQ(gBattlerControllerFuncs[0], HandleInputChooseTarget);
    // The first B only closes the target cursor and hides its mark; the command stays pending
    // until the second B.
    Frame(0, B_BUTTON);
    EXPECT_EQ(gBattlerControllerFuncs[0], HandleInputChooseMove);
    EXPECT_EQ(gSprites[gBattlerSpriteIds[1]].callback, SpriteCB_HideAsMoveTarget);
    Frame(0, B_BUTTON);
    EXPECT_FALSE(Pending(0));
    // 0xFFFF in place of slot and target says that no move was chosen; a real slot is at most 3.
    EXPECT_EQ(Reply(0), std::make_pair((u8)10, (u16)0xFFFF));
}

TEST_F(Menus, TargetSteppingSkipsInvalidCandidatesAndStopsAfterOneRound)
{
    struct Case
    {
        const char *name;
        // The ring the cursor steps through, by battler number. In the first row the cursor is on
        // battler 1 at the end of the ring; Right wraps to battler 0, which is the chooser and is
        // skipped, and stops on 2. In the absent row, Down goes from 1 past the absent 3 and the
        // chooser 0 to 2.
        std::vector<u8> order;
        u16 move;
        u32 absent;
        u16 key;
        u8 from;
        u8 to;
    } cases[] = {
        {"forward past the chooser to its partner", {0, 2, 3, 1}, kMoveOne, 0, DPAD_RIGHT, 1, 2},
        {"backward", {0, 2, 3, 1}, kMoveOne, 0, DPAD_LEFT, 1, 3},
        {"the chooser is skipped without bit 0x2", {2, 0, 1, 3}, kMoveOne, 0, DPAD_RIGHT, 2, 1},
        {"the chooser is a target with bit 0x2", {2, 0, 1, 3}, kMovePicked, 0, DPAD_LEFT, 1, 0},
        {"an absent foe is skipped", {1, 3, 0, 2}, kMoveOne, 1u << 3, DPAD_DOWN, 1, 2},
        {"the zero pack keeps the cursor", {0, 0, 0, 0}, kMoveOne, 0, DPAD_RIGHT, 1, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(BATTLE_TYPE_DOUBLE, 4);
        memcpy(sTargetIdentities, c.order.data(), MAX_BATTLERS_COUNT);
        OpenMoves(0, {c.move}, true);
        Frame(0, A_BUTTON);
        ASSERT_EQ(gBattlerControllerFuncs[0], HandleInputChooseTarget);
        // Both are set once the cursor is open, so the step begins at the row's battler and not at
        // the one the menu picked.
        gAbsentBattlerFlags = c.absent;
        gMultiUsePlayerCursor = c.from;
        Frame(0, c.key);
        EXPECT_EQ(gMultiUsePlayerCursor, c.to);
        EXPECT_EQ(gSprites[gBattlerSpriteIds[c.to]].callback, SpriteCB_ShowAsMoveTarget);
        EXPECT_TRUE(Pending(0));
    }
}

TEST_F(Menus, SwappingSlotsMovesTheBattleCopyThePartyRecordAndTheMimickedMark)
{
    for (bool transformed : {false, true})
    {
        SCOPED_TRACE(transformed ? "transformed" : "as it is");
        Start(0, 2);
        Critter *party = &gPlayerParty[gBattlerPartyIndexes[0]];
        const u32 moves[4] = {kMoveOne, kMovePicked, kMoveSelf, 0};
        const u32 pps[4] = {5, 6, 7, 0};
        // Each slot has two bits, so this is 0x21. Exchanging slots 0 and 2 gives 0x02 | 0x10 =
        // 0x12.
        u32 bonuses = 0x01 | (0x02 << 4);   // slot 0: 1, slot 2: 2
        for (u8 i = 0; i < 4; i++)
        {
            SetCritterData(party, CRITTER_FIELD_MOVE1 + i, &moves[i]);
            SetCritterData(party, CRITTER_FIELD_PP1 + i, &pps[i]);
        }
        SetCritterData(party, CRITTER_FIELD_PP_BONUSES, &bonuses);
        gBattleCritters[0].ppBonuses = (u8)bonuses;
        if (transformed)
            gBattleCritters[0].status2 = STATUS2_TRANSFORMED;
        // One bit per slot; the bit has to follow the move from slot 0 to slot 2.
        gDisableStructs[0].mimickedMoves = 1u << 0;
        OpenMoves(0, {kMoveOne, kMovePicked, kMoveSelf}, false, false, {5, 6, 7, 0});
        Frame(0, SELECT_BUTTON);
        ASSERT_EQ(gBattlerControllerFuncs[0], HandleMoveSwitching);
        // With slot 0 held, the swap cursor starts on its neighbour, slot 1.
        EXPECT_EQ(gMultiUsePlayerCursor, 1);
        EXPECT_EQ(MoveCursorTiles(0), Tiles(30, 31));   // the held-move mark
        EXPECT_EQ(MoveCursorTiles(1), Tiles(28, 29));   // the swap cursor
        Frame(0, DPAD_LEFT);
        // The swap cursor on the held slot shows the ordinary cursor tiles; when it moves on, the
        // held-move mark has to come back.
        EXPECT_EQ(MoveCursorTiles(0), Tiles(1, 2));   // on the held slot
        Frame(0, DPAD_DOWN);
        EXPECT_EQ(gMultiUsePlayerCursor, 2);
        EXPECT_EQ(MoveCursorTiles(0), Tiles(30, 31));
        Frame(0, A_BUTTON);
        EXPECT_EQ(gBattlerControllerFuncs[0], HandleInputChooseMove);
        // The cursor follows the move that was held to its new slot.
        EXPECT_EQ(gMoveSelectionCursor[0], 2);

        ChooseMoveStruct slot = SlotMoves(0);
        EXPECT_EQ(slot.moves[0], kMoveSelf);
        EXPECT_EQ(slot.moves[2], kMoveOne);
        EXPECT_EQ(slot.currentPp[0], 7);
        EXPECT_EQ(slot.currentPp[2], 5);
        // Start left the battle copy's moves at zero, so this value shows that the swap writes
        // them from the slots in buffer A.
        EXPECT_EQ(gBattleCritters[0].moves[0], kMoveSelf);
        EXPECT_EQ(gBattleCritters[0].pp[2], 5);
        EXPECT_EQ(gBattleCritters[0].ppBonuses, 0x02 | (0x01 << 4));
        EXPECT_EQ(gDisableStructs[0].mimickedMoves, 1u << 2);
        u32 partyMove0 = GetCritterData3(party, CRITTER_FIELD_MOVE1, nullptr);
        u32 partyPp2 = GetCritterData3(party, CRITTER_FIELD_PP1 + 2, nullptr);
        u32 partyBonuses = GetCritterData3(party, CRITTER_FIELD_PP_BONUSES, nullptr);
        // A transformed battler's moves aren't its own, so the swap must leave the party record as
        // it was: slot 2 keeps its 7 PP and the bonuses stay 0x21.
        if (transformed)
        {
            EXPECT_EQ(partyMove0, kMoveOne);
            EXPECT_EQ(partyPp2, 7u);
            EXPECT_EQ(partyBonuses, bonuses);
        }
        else
        {
            EXPECT_EQ(partyMove0, kMoveSelf);
            EXPECT_EQ(partyPp2, 5u);
            EXPECT_EQ(partyBonuses, 0x02u | (0x01u << 4));
        }
    }
}

TEST_F(Menus, SwapOnTheHeldSlotAndSelectWhereItDoesNotApply)
{
    struct Case
    {
        const char *name;
        u32 type;
        u8 moves;
        bool swaps;
    } cases[] = {
        {"a link battle", BATTLE_TYPE_LINK, 3, false},
        {"one move", 0, 1, false},
        {"two moves", 0, 2, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(0, 2);
        OpenMoves(0, std::vector<u16>(c.moves, kMoveOne), false);
        // Set after the menu is open, so the link flag affects nothing but the SELECT press. With
        // a single move there is no second slot to swap with.
        gBattleTypeFlags = c.type;
        Frame(0, SELECT_BUTTON);
        EXPECT_EQ(gBattlerControllerFuncs[0] == HandleMoveSwitching, c.swaps);
    }
    // A on the held slot comes back without a change.
    Start(0, 2);
    OpenMoves(0, {kMoveOne, kMovePicked}, false);
    // A mark on the held slot would show an exchange of the slot with itself if the bits were
    // changed.
    gDisableStructs[0].mimickedMoves = 1u << 0;
    Frame(0, SELECT_BUTTON);
    Frame(0, DPAD_LEFT);
    Frame(0, A_BUTTON);
    EXPECT_EQ(gBattlerControllerFuncs[0], HandleInputChooseMove);
    EXPECT_EQ(SlotMoves(0).moves[0], kMoveOne);
    EXPECT_EQ(SlotMoves(0).moves[1], kMovePicked);
    EXPECT_EQ(gDisableStructs[0].mimickedMoves, 1u << 0);
    EXPECT_EQ(gMoveSelectionCursor[0], 0);
}

TEST_F(Menus, TheMoveUnderTheCursorShowsItsPpColourAndTypeName)
{
    struct Case
    {
        const char *name;
        bool unendedLabel;   // the type label fills its object without an end
    } cases[] = {{"ended texts", false}, {"a label without its end", true}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(0, 2);
        // Each colour carries its own index, so a value in the faded palette tells which entry was
        // copied: 0x106 is entry 6, for full PP, and 0x102 and 0x103 are entries 2 and 3, for a
        // fifth.
        for (u16 i = 0; i < 8; i++)
            gPPTextPalette[i] = (u16)(0x100 + i);
        orvane_test::SetText(gTypeNames[1], orvane_test::Text("WET"));
        orvane_test::SetText(gText_MoveInterfaceDynamicColors, orvane_test::Text("C"));
        // Without an end mark the copy must stop at the size of the array. The expected text then
        // begins with as many T as the array has bytes.
        if (c.unendedLabel)
            memset(gText_MoveInterfaceType, orvane_test::GameChar('T'), sizeof(gText_MoveInterfaceType));
        else
            orvane_test::SetText(gText_MoveInterfaceType, orvane_test::Text("T"));
        // Slot 0 has all its PP, slot 1 a fifth.
        OpenMoves(0, {kMoveOne, kMovePicked}, false, false, {20, 4, 0, 0});
        EXPECT_EQ(gPlttBufferFaded[92], 0x106);
        Frame(0, DPAD_RIGHT);
        EXPECT_EQ(gPlttBufferFaded[92], 0x102);
        EXPECT_EQ(gPlttBufferFaded[91], 0x103);
        std::vector<u8> label(c.unendedLabel ? sizeof(gText_MoveInterfaceType) : 1, orvane_test::GameChar('T'));
        std::vector<u8> expected = label;
        // After the label come a control code, the text for dynamic colours and the name of type
        // 1, the type of kMovePicked.
        for (u8 b : orvane_test::Text({{EXT_CTRL_CODE_BEGIN, 6, 1}, "CWET"}))
            expected.push_back(b);
        EXPECT_EQ(orvane_test::UpToEos(gDisplayedStringBattle, sizeof(gDisplayedStringBattle)), expected);
    }
}

// --- Bag and party menu answers ---

TEST_F(Menus, TheBagAnswersItsItemAndThePartyMenuItsSlotOr6)
{
    for (u16 item : {(u16)0, (u16)17})
    {
        Start(0, 2);
        gActiveBattler = 0;
        gBattleBufferA[0][0] = CONTROLLER_OPENBAG;
        Mark(0);
        // Installed after Mark, which would overwrite it. The test starts at the point where the
        // bag has closed.
        gBattlerControllerFuncs[0] = CompleteWhenChoseItem;
        gSpecialVar_ItemId = item;
        // With the battle's main callback back in place and no fade running, the controller takes
        // the item menu as finished and answers in this one frame.
        gMain.callback2 = BattleMainCB2;
        ResetPaletteFade();
        Frame(0);
        EXPECT_FALSE(Pending(0));
        EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_ONERETURNVALUE);
        // The item is a 16-bit value, low byte first; 0, no item, is answered the same way.
        EXPECT_EQ(gBattleBufferB[0][1] | (gBattleBufferB[0][2] << 8), item);
    }
    for (bool chose : {false, true})
    {
        Start(0, 2);
        gActiveBattler = 0;
        gBattleBufferA[0][0] = CONTROLLER_CHOOSECRITTER;
        Mark(0);
        gBattlerControllerFuncs[0] = WaitForCritterSelection;
        gPartyMenuUseExitCallback = chose;
        // Set in both rounds, so the answer 6 shows that the slot is ignored when nothing was
        // chosen. Real slots run from 0 to 5.
        gSelectedCritterPartyId = 3;
        gMain.callback2 = BattleMainCB2;
        ResetPaletteFade();
        Frame(0);
        EXPECT_FALSE(Pending(0));
        EXPECT_EQ(gBattleBufferB[0][0], CONTROLLER_CHOSENCRITTERRETURNVALUE);
        EXPECT_EQ(gBattleBufferB[0][1], chose ? 3 : 6);
    }
}

TEST_F(Menus, ThePartyMenuAfterAFaintShowsTheStandbyMessageInALinkBattle)
{
    struct Case
    {
        u8 partyCase;
        u32 type;
        // Needs both party case 1 and a link battle; the other two rows each lack one of them.
        bool printed;
    } cases[] = {{1, BATTLE_TYPE_LINK, true}, {0, BATTLE_TYPE_LINK, false}, {1, 0, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (int)c.partyCase << " type " << c.type);
        Start(c.type, 2);
        gActiveBattler = 0;
        gBattleBufferA[0][0] = CONTROLLER_CHOOSECRITTER;
        gBattleBufferA[0][1] = c.partyCase;
        Mark(0);
        gBattlerControllerFuncs[0] = WaitForCritterSelection;
        gPartyMenuUseExitCallback = FALSE;
        gMain.callback2 = BattleMainCB2;
        ResetPaletteFade();
        // A nonzero scroll as a tell-tale: printing the message sets it to 0, otherwise it stays
        // at 320.
        gBattle_BG0_Y = 320;
        Frame(0);
        EXPECT_EQ(gBattle_BG0_Y, c.printed ? 0 : 320);
        EXPECT_NE(gBattlerControllerFuncs[0], WaitForCritterSelection);
    }
    // The rows put a link flag in the shared battle type, which is cleared before the scene is
    // torn down.
    gBattleTypeFlags = 0;
}

TEST_F(Menus, APartySlotToKeepPastTheSixCompletesDoingNothing)
{
    gActiveBattler = 0;
    u8 order[3] = {0x01, 0x23, 0x45};
    // Slot 7 lies past the last party slot, 5. The command has to complete in the first frame and
    // leave the command reader installed, or the battle would wait for an answer.
    BtlController_EmitChooseCritter(BUFFER_A, 0, 7, 0, order);
    Mark(0);
    Frame(0);
    EXPECT_FALSE(Pending(0));
    EXPECT_EQ(gBattlerControllerFuncs[0], PlayerBufferRunCommand);
}

}   // namespace

// --- A whole battle through the menus ---

namespace {

// Works on its own copy and returns it, with the move in slot 0, where the untouched move cursor
// finds it.
Critter WithStrike(Critter critter)
{
    u32 move = kMoveStrike, pp = 15;
    SetCritterData(&critter, CRITTER_FIELD_MOVE1, &move);
    SetCritterData(&critter, CRITTER_FIELD_PP1, &pp);
    return critter;
}

TEST(MenuBattle, AWildBattleIsRunFromByMovingTheCursorAndPressingA)
{
    Install();
    BattleSetup setup;
    setup.playerParty = {WithStrike(MakeCritter(kSwift, 10)), WithStrike(MakeCritter(kSlow, 8))};
    setup.enemyParty = {WithStrike(MakeCritter(kSlow, 7))};
    // A fixed seed gives the battle the same random numbers in each run, so the outcome and key
    // presses can be compared exactly.
    setup.seed = 0x1234;
    setup.choices = {Choice{}, Choice{}, Choice{B_ACTION_RUN}};
    // The menus open at the saved cursor, which outlives a battle. Starting from 0 is what makes
    // the expected keys hold: Right to 1, then Down to 3.
    memset(gActionSelectionCursor, 0, sizeof(gActionSelectionCursor));
    memset(gMoveSelectionCursor, 0, sizeof(gMoveSelectionCursor));
    std::vector<u16> pressed;
    // Keeps just the frames with a key pressed. The list is captured by reference, so it has to
    // outlive the battle.
    setup.observer = [&pressed](int) {
        if (gMain.newKeys != 0)
            pressed.push_back(gMain.newKeys);
    };
    Report report = RunBattle(setup, 1200);
    ASSERT_TRUE(report.handedBack);
    EXPECT_EQ(report.outcome, B_OUTCOME_RAN);
    // Shows that a turn was fought before the escape.
    EXPECT_EQ(gBattleResults.lastUsedMovePlayer, kMoveStrike);
    // Fight and the first move at once; then Right and Down to run.
    EXPECT_EQ(pressed, (std::vector<u16>{A_BUTTON, A_BUTTON, DPAD_RIGHT, DPAD_DOWN, A_BUTTON}));
    EXPECT_EQ(gActionSelectionCursor[0], 3);
}

}   // namespace
