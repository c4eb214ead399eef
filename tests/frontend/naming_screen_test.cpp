// The naming screen run headless through the main loop with a key script:
// the cursor's moves, typing, deleting and confirming, the page swap of the
// two keyboard layers, the button flash, the sent-to-PC message, and the
// screen's handling of bad requests and data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critter.h"
#include "frontend/naming_screen.h"
#include "frontend_support.h"
#include "heap_support.h"
#include "naming_support.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::KeyChar;
using orvane_test::KeyScript;
using orvane_test::kOpenFrames;
using orvane_test::NamingFrame;
using orvane_test::NamingRun;

// `dest` outlives a single run, so a test that runs several cases refills it when it looks at the
// bytes left over. The 0xAA filler differs from EOS, which tells bytes the screen wrote from those
// it left alone.
class NamingScreen : public testing::Test
{
protected:
    orvane_test::AssetSnapshot assets;
    void SetUp() override
    {
        orvane_test::InstallNamingData();
        orvane_test::PlaceSaveBlocksAtOffsetZero();
        memset(dest, 0xAA, sizeof(dest));
    }
    // Plays one script from a newly opened screen and returns the recorded frames. Tests that need
    // a species, the frames after the return or other data fill in a NamingRun themselves.
    NamingRun Run(u8 templateNum, const KeyScript &script)
    {
        NamingRun run;
        run.templateNum = templateNum;
        run.dest = dest;
        run.gender = 0xFF;
        run.keys = script.keys;
        orvane_test::RunNaming(run);
        return run;
    }
    // Longer than the largest write tested, 11 bytes, so an overrun shows up in the filler.
    u8 dest[16];
};

// Scripts begin with this wait because the screen has to finish opening before it takes keys; a
// press made earlier would shift the rest of the sequence.
KeyScript Open() { return KeyScript().Wait(kOpenFrames); }

TEST_F(NamingScreen, CursorMovesWrapAndEnterTheButtonColumn)
{
    // The upper-case page opens first: 6 key columns, the buttons in column 6.
    struct Case
    {
        const char *what;
        // Pressed one after the other from column 0, row 0. Two keys joined with | are a single
        // press and test which one takes precedence.
        std::vector<u16> presses;
        s16 col, row;
    } cases[] = {
        {"right twice", {DPAD_RIGHT, DPAD_RIGHT}, 2, 0},
        {"left wraps into the page button", {DPAD_LEFT}, 6, 0},
        {"and left again to the last key column", {DPAD_LEFT, DPAD_LEFT}, 5, 0},
        {"right past the buttons wraps to column 0", {DPAD_LEFT, DPAD_RIGHT}, 0, 0},
        {"up wraps to the last key row", {DPAD_UP}, 0, 3},
        {"key row 2 enters the back button", {DPAD_DOWN, DPAD_DOWN, DPAD_LEFT}, 6, 1},
        {"and returns to key row 2", {DPAD_DOWN, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT}, 0, 2},
        {"key row 3 enters OK and returns to row 3", {DPAD_UP, DPAD_LEFT, DPAD_LEFT}, 5, 3},
        {"the page button forgets the entry row", {DPAD_DOWN, DPAD_DOWN, DPAD_LEFT, DPAD_UP, DPAD_DOWN, DPAD_LEFT}, 5, 1},
        {"up on the buttons wraps to OK", {DPAD_LEFT, DPAD_UP}, 6, 2},
        {"down past OK wraps to the page button", {DPAD_UP, DPAD_LEFT, DPAD_DOWN}, 6, 0},
        {"right wins over left", {DPAD_RIGHT | DPAD_LEFT}, 1, 0},
        {"left wins over down", {DPAD_LEFT | DPAD_DOWN}, 6, 0},
        {"down wins over up", {DPAD_DOWN | DPAD_UP}, 0, 1},
        {"start goes to OK", {DPAD_RIGHT, START_BUTTON}, 6, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        KeyScript script = Open();
        for (u16 key : c.presses)
            script.Press(key);
        NamingRun run = Run(NAMING_SCREEN_PLAYER, script);
        ASSERT_FALSE(run.frames.empty());
        // Only the last frame is judged. Its state must be input handling again, or the cursor
        // might still be on its way.
        const NamingFrame &last = run.frames.back();
        EXPECT_EQ(last.state, STATE_HANDLE_INPUT);
        EXPECT_EQ(last.col, c.col);
        EXPECT_EQ(last.row, c.row);
    }
}

TEST_F(NamingScreen, TypedTextIsWrittenWithItsEndOnOk)
{
    struct Case
    {
        u8 templateNum;
        // The name's capacity plus its end mark: 7 + 1 for player and rival, 10 + 1 for a
        // creature.
        int written;   // bytes of dest the screen writes
    } cases[] = {{NAMING_SCREEN_PLAYER, 8}, {NAMING_SCREEN_CAUGHT_CRITTER, 11}, {NAMING_SCREEN_RIVAL, 8}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.templateNum);
        memset(dest, 0xAA, sizeof(dest));
        // Types two neighbouring keys, jumps to OK with Start, confirms with A, then waits for the
        // screen to close. Without the wait the script would run out before the return.
        NamingRun run = Run(c.templateNum, Open().Press(A_BUTTON).Press(DPAD_RIGHT).Press(A_BUTTON).Press(START_BUTTON).Press(A_BUTTON).Wait(40));
        ASSERT_GE(run.returnedAt, 0);
        EXPECT_EQ(dest[0], KeyChar(KEYBOARD_LETTERS_UPPER, 0, 0));
        EXPECT_EQ(dest[1], KeyChar(KEYBOARD_LETTERS_UPPER, 0, 1));
        // The unused rest of the field is filled with EOS, not ended by one alone. For the player,
        // bytes 2 to 7 are EOS and bytes 8 to 15 keep their filler.
        for (int i = 2; i < c.written; i++)
            EXPECT_EQ(dest[i], EOS) << i;
        for (int i = c.written; i < (int)sizeof(dest); i++)
            EXPECT_EQ(dest[i], 0xAA) << i;
        EXPECT_EQ(run.keyRepeatAfter, 16);
    }
}

// Naming a caught creature returns to the battle, whose main callback
// animates whatever sprites there are: the screen's cursor, underscores and
// buttons and its helper tasks are gone before its record is.
TEST_F(NamingScreen, TheScreenLeavesNoSpriteOrTaskBehindForTheBattleItReturnsTo)
{
    NamingRun run;
    run.templateNum = NAMING_SCREEN_CAUGHT_CRITTER;
    run.dest = dest;
    run.species = 1;
    run.gender = 0xFF;
    // Keeps the sprites animated after the return, as the battle would, so a sprite left behind
    // would run its callback against the freed record.
    run.animateAfter = true;
    run.keys = Open().Press(A_BUTTON).Press(START_BUTTON).Press(A_BUTTON).Wait(60).keys;
    orvane_test::RunNaming(run);
    ASSERT_GE(run.returnedAt, 0);
    EXPECT_EQ(sNamingScreen, nullptr);
    EXPECT_EQ(run.spritesAfter, 0);
    EXPECT_EQ(run.tasksAfter, 0);
    EXPECT_EQ(dest[0], KeyChar(KEYBOARD_LETTERS_UPPER, 0, 0));
}

TEST_F(NamingScreen, TypingPastTheEndReplacesTheLastCellAndJumpsToOk)
{
    KeyScript script = Open();
    for (int i = 0; i < 7; i++)
        script.Press(A_BUTTON, 1, 20);   // 20 frames: the squish ends
    // Seven letters fill the seven cells, and the cursor then jumps to OK at column 6, row 2 by
    // itself.
    NamingRun full = Run(NAMING_SCREEN_PLAYER, script);
    EXPECT_EQ(full.frames.back().col, 6);
    EXPECT_EQ(full.frames.back().row, 2);
    EXPECT_EQ(full.frames.back().state, STATE_HANDLE_INPUT);
    // Six cells typed, the cursor still on its key until the squish ends.
    KeyScript six = Open();
    for (int i = 0; i < 6; i++)
        six.Press(A_BUTTON, 1, 20);
    // The seventh press gets 2 frames instead of 20, which catches the screen between accepting
    // the letter and moving the cursor.
    six.Press(A_BUTTON, 1, 2);
    NamingRun squishing = Run(NAMING_SCREEN_PLAYER, six);
    EXPECT_EQ(squishing.frames.back().col, 0);
    EXPECT_EQ(squishing.frames.back().state, STATE_MOVE_TO_OK_BUTTON);

    // Continues the seven-letter script: left from OK leads to key row 3, column 5, and A there
    // overwrites the seventh cell because the name is already full. That is why `dest[6]` alone
    // differs.
    script.Press(DPAD_LEFT).Press(A_BUTTON, 1, 20).Press(START_BUTTON).Press(A_BUTTON).Wait(40);
    NamingRun run = Run(NAMING_SCREEN_PLAYER, script);
    ASSERT_GE(run.returnedAt, 0);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(dest[i], KeyChar(KEYBOARD_LETTERS_UPPER, 0, 0)) << i;
    EXPECT_EQ(dest[6], KeyChar(KEYBOARD_LETTERS_UPPER, 3, 5));
    EXPECT_EQ(dest[7], EOS);
}

TEST_F(NamingScreen, DeletingAndEmptyEntriesKeepTheDestination)
{
    // The bytes behind the old name's end are part of the check: an empty entry must leave the
    // field as it was, not rewrite it with the same text.
    const u8 old[8] = {0x21, 0x22, 0x23, EOS, 0xAA, 0xAA, 0xAA, 0xAA};
    struct Case
    {
        const char *what;
        KeyScript script;
        u8 first;   // dest[0] afterwards
    } cases[] = {
        {"B on an empty entry, then OK", Open().Press(B_BUTTON).Press(START_BUTTON).Press(A_BUTTON).Wait(40), 0x21},
        {"typed and deleted", Open().Press(A_BUTTON).Press(B_BUTTON).Press(START_BUTTON).Press(A_BUTTON).Wait(40), 0x21},
        {"typed two, back button deletes one", Open().Press(A_BUTTON).Press(DPAD_RIGHT).Press(A_BUTTON).Press(DPAD_LEFT).Press(DPAD_LEFT).Press(DPAD_DOWN).Press(A_BUTTON).Press(START_BUTTON).Press(A_BUTTON).Wait(40),
         KeyChar(KEYBOARD_LETTERS_UPPER, 0, 0)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        memcpy(dest, old, sizeof(old));
        NamingRun run = Run(NAMING_SCREEN_PLAYER, c.script);
        ASSERT_GE(run.returnedAt, 0);
        EXPECT_EQ(dest[0], c.first);
        // The value 0x21 marks the cases in which the old name is kept, so all eight bytes are
        // compared. Otherwise one letter and its end were written.
        if (c.first == 0x21)
            EXPECT_EQ(memcmp(dest, old, sizeof(old)), 0);
        else
            EXPECT_EQ(dest[1], EOS);
    }
}

TEST_F(NamingScreen, PageSwapRocksTheLayersAndExchangesTheirPriorities)
{
    NamingRun run = Run(NAMING_SCREEN_PLAYER, Open().Press(SELECT_BUTTON, 1, 50));
    // The frame the swap starts in: the first with a layer offset moved.
    size_t start = 0;
    // The first swap frame already moves the layer by Sin(4, 40), about 3.9 before rounding, so a
    // nonzero offset marks it reliably.
    while (start < run.frames.size() && run.frames[start].bg1v == 0)
        start++;
    // Guards the indexing below, which reads up to start + 30, and leaves frames after the swap
    // for the final checks.
    ASSERT_LT(start + 32, run.frames.size());
    for (int k = 1; k <= 31; k++)
    {
        const NamingFrame &f = run.frames[start + k - 1];
        SCOPED_TRACE(k);
        // A full circle is 256, so 4 per frame makes 32 frames half a circle. At k = 16 the angle
        // is 64 and the layers stand furthest apart, at 40 and -40; that is the frame in which the
        // priorities change over. The second layer runs half a circle behind, with the mask
        // keeping its angle within the circle.
        EXPECT_EQ(f.bg1v, (u16)Sin((s16)(4 * k), 40));
        EXPECT_EQ(f.bg2v, (u16)Sin((s16)((4 * k + 128) & 0xFF), 40));
        EXPECT_EQ(f.bg1Priority, k < 16 ? 1 : 2);
        EXPECT_EQ(f.bg2Priority, k < 16 ? 2 : 1);
    }
    const NamingFrame &last = run.frames.back();
    EXPECT_EQ(last.page, KBPAGE_LETTERS_LOWER);
    EXPECT_EQ(last.state, STATE_HANDLE_INPUT);
    // Letters typed now come from the lower-case keyboard.
    Run(NAMING_SCREEN_PLAYER, Open().Press(SELECT_BUTTON, 1, 50).Press(A_BUTTON).Press(START_BUTTON).Press(A_BUTTON).Wait(40));
    EXPECT_EQ(dest[0], KeyChar(KEYBOARD_LETTERS_LOWER, 0, 0));
}

TEST_F(NamingScreen, PageSwapKeepsTheCursorOnThePagesColumns)
{
    // Upper (6 columns) to lower (8) to symbols (7).
    struct Case
    {
        const char *what;
        KeyScript script;
        s16 col;
    } cases[] = {
        {"buttons stay buttons", Open().Press(DPAD_LEFT).Press(SELECT_BUTTON, 1, 50), 8},
        {"a column the next page has stays", Open().Press(DPAD_RIGHT, 5).Press(SELECT_BUTTON, 1, 50), 5},
        {"a column past the next page lands on its last",
         Open().Press(SELECT_BUTTON, 1, 50).Press(DPAD_LEFT).Press(DPAD_LEFT).Press(SELECT_BUTTON, 1, 50), 6},
        {"the page button swaps too", Open().Press(DPAD_LEFT).Press(A_BUTTON, 1, 50), 8},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        NamingRun run = Run(NAMING_SCREEN_PLAYER, c.script);
        EXPECT_EQ(run.frames.back().state, STATE_HANDLE_INPUT);
        EXPECT_EQ(run.frames.back().col, c.col);
    }
}

TEST_F(NamingScreen, ButtonFlashRisesHoldsAndFalls)
{
    // On OK the flash is a kept one: it comes back after reaching 0. A
    // delete flashes the back button once.
    auto colours = [](const NamingRun &run, s16 button) {
        std::vector<s16> seq;
        for (const NamingFrame &f : run.frames)
            if (f.flashButton == button)
                seq.push_back(f.flashColor);
        return seq;
    };
    NamingRun kept = Run(NAMING_SCREEN_PLAYER, Open().Press(START_BUTTON, 1, 60));
    std::vector<s16> seq = colours(kept, BUTTON_OK);
    ASSERT_GE(seq.size(), 40u);
    // Up by 2 every 2 frames, 16 held while the step counter climbs to 22,
    // down by 4, then (kept) up again from 0.
    std::vector<s16> rise = {6, 6, 8, 8, 10, 10, 12, 12, 14, 14};
    // Sixteen frames of the value 16. With 10 frames of rise before and 8 of fall after, one flash
    // lasts 34 frames.
    rise.insert(rise.end(), 16, 16);
    const std::vector<s16> fall = {12, 12, 8, 8, 4, 4, 0, 0};
    rise.insert(rise.end(), fall.begin(), fall.end());
    std::vector<s16> again = rise;
    // A repeat climbs from 0 in steps of 2, while the first flash starts at 6. The 38 values
    // compared here fit in the 40 asserted above.
    again.insert(again.end(), {2, 2, 4, 4});
    EXPECT_EQ(std::vector<s16>(seq.begin(), seq.begin() + again.size()), again);

    NamingRun once = Run(NAMING_SCREEN_PLAYER, Open().Press(B_BUTTON, 1, 60));
    seq = colours(once, BUTTON_BACK);
    ASSERT_GE(seq.size(), 40u);
    EXPECT_EQ(std::vector<s16>(seq.begin(), seq.begin() + rise.size()), rise);
    // A flash that is not kept stays at 0 after its single cycle.
    for (size_t i = rise.size(); i < seq.size(); i++)
        EXPECT_EQ(seq[i], 0) << i;
}

TEST_F(NamingScreen, BadRequestsAndDataAreHandledSafely)
{
    struct Case
    {
        const char *what;
        u8 templateNum;
        bool zeroData;
        bool noHeap;
        bool returnsAtOnce;
    } cases[] = {
        {"a template past the table", 6, false, false, true},
        {"no heap for the screen", NAMING_SCREEN_PLAYER, false, true, true},
        {"all data zero", NAMING_SCREEN_CAUGHT_CRITTER, true, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Installed anew for each case, since the data may be either filled or zeroed.
        orvane_test::InstallNamingData(c.zeroData);
        memset(dest, 0xAA, sizeof(dest));
        NamingRun run;
        run.templateNum = c.templateNum;
        run.dest = dest;
        // Over zero data every column is the button column: Start and A confirm.
        run.keys = Open().Press(START_BUTTON).Press(A_BUTTON).Wait(40).keys;
        if (c.noHeap)
        {
            // Static, so that the callback can reach it without a capture.
            static void *hog;
            // This path does not go through RunNaming, so the probe has to be given its record
            // here. The record must live until RunScene returns.
            orvane_test::CurrentNamingRun() = &run;
            orvane_test::SceneOptions options;
            options.callback1 = orvane_test::CB1_NamingProbe;
            options.callback2 = [] {
                // The heap is blocked just around the opening call, where the screen asks for its
                // memory, and released at once so that the scene can carry on.
                hog = Alloc(orvane_test::LargestFreeBlock());
                orvane_test::CB2_StartNaming();
                Free(hog);
            };
            options.frames = (int)run.keys.size();
            options.heldKeys = run.keys;
            orvane_test::RunScene(options);
        }
        else
        {
            orvane_test::RunNaming(run);
        }
        ASSERT_GE(run.returnedAt, 0);
        if (c.returnsAtOnce)
        {
            // A refused request hands control back within two frames and leaves the destination
            // untouched.
            EXPECT_LE(run.returnedAt, 2);
            for (u8 b : dest)
                EXPECT_EQ(b, 0xAA);
        }
    }
}

TEST_F(NamingScreen, DebugEntriesNameThePlayerWithinItsField)
{
    struct Case
    {
        void (*entry)(void);
        // The number of letters typed fills the template of that entry, which can exceed the 7 the
        // player's name holds.
        int typed;
    } cases[] = {{Debug_NamingScreenPlayer, 7}, {Debug_NamingScreenBox, 8}, {Debug_NamingScreenNickname, 10}, {Debug_NamingScreenRival, 7}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.typed);
        memset(gSaveBlock2Ptr->playerName, 0x33, sizeof(gSaveBlock2Ptr->playerName));
        const u8 after = ((u8 *)gSaveBlock2Ptr->playerName)[PLAYER_NAME_LENGTH + 1];
        // Marks the three bytes behind the name, at 8, 9 and 10. An unclipped nickname of 10
        // letters would put its end at 10, and a box name of 8 would put its end at 8, so either
        // would overwrite a mark.
        memset((u8 *)gSaveBlock2Ptr->playerName + PLAYER_NAME_LENGTH + 1, 0x5C, 3);
        KeyScript script = Open();
        for (int i = 0; i < c.typed; i++)
            script.Press(A_BUTTON, 1, 20);
        script.Press(START_BUTTON).Press(A_BUTTON).Wait(40);
        // Static for the same reason as above: the callback captures nothing, so the entry of the
        // current case is handed over this way.
        static void (*sEntry)(void);
        sEntry = c.entry;
        orvane_test::SceneOptions options;
        options.callback2 = [] {
            // The entry is called straight from the scene's first callback, so sound and fonts are
            // prepared here before it opens the screen.
            sq4SoundInit();
            SetDefaultFontsPointer();
            sEntry();
        };
        options.frames = (int)script.keys.size();
        options.heldKeys = script.keys;
        orvane_test::RunScene(options);
        (void)after;
        const u8 *name = gSaveBlock2Ptr->playerName;
        // Whatever was typed, the name is cut to its length and closed with EOS.
        for (int i = 0; i < PLAYER_NAME_LENGTH; i++)
            EXPECT_EQ(name[i], KeyChar(KEYBOARD_LETTERS_UPPER, 0, 0)) << i;
        EXPECT_EQ(name[PLAYER_NAME_LENGTH], EOS);
        for (int i = 1; i <= 3; i++)
            EXPECT_EQ(name[PLAYER_NAME_LENGTH + i], 0x5C) << i;
    }
}

}   // namespace

namespace {

// The buttons and the PC icon draw through their subsprite tables from the
// game data; a table of no pieces leaves its sprite drawn whole, and a count
// past the capacity reads as the capacity.
TEST_F(NamingScreen, ButtonsAndThePcIconUseTheirSubspriteTables)
{
    const struct
    {
        s16 x, y;
        u8 table;
        u8 count;      // in the data
        u8 expected;   // pieces used; 0: drawn whole
    } cases[] = {
        {204, 88, NAMING_SUBSPRITES_PAGE_FRAME, 2, 2},
        {204, 84, NAMING_SUBSPRITES_PAGE_LABEL, 1, 1},
        {204, 83, NAMING_SUBSPRITES_PAGE_BUTTON, 3, 3},
        {204, 116, NAMING_SUBSPRITES_BACK_BUTTON, 0, 0},
        {204, 140, NAMING_SUBSPRITES_OK_BUTTON, 200, NAMING_SUBSPRITE_CAPACITY},
        {56, 41, NAMING_SUBSPRITES_PC_ICON, 4, 4},
    };
    // The counts go in before the screen opens, because it sets up its sprites while opening.
    for (const auto &c : cases)
        sNamingSubspriteCounts[c.table] = c.count;
    // The box template is used because it shows the PC icon. The script ends once the screen is
    // open, so its sprites are still there to be inspected.
    Run(NAMING_SCREEN_BOX, Open());
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.table);
        const Sprite *found = nullptr;
        // The sprites are told apart by position: the three parts of the page button share x 204
        // and differ in y, at 88, 84 and 83.
        for (const Sprite &sprite : gSprites)
            if (sprite.inUse && sprite.x == c.x && sprite.y == c.y)
                found = &sprite;
        ASSERT_NE(found, nullptr);
        if (c.expected == 0)
        {
            EXPECT_EQ(found->subspriteMode, SUBSPRITES_OFF);
            continue;
        }
        EXPECT_EQ(found->subspriteMode, SUBSPRITES_ON);
        const SubspriteTable *table = found->subspriteTables.At(0);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->subspriteCount, c.expected);
        // The pieces lie in one flat array with a fixed stretch per table, so table t starts at t
        // times the capacity however many pieces it uses. A count of 200 is cut to the capacity
        // and cannot run into the next table.
        EXPECT_EQ(table->subsprites, &sNamingSubsprites[c.table * NAMING_SUBSPRITE_CAPACITY]);
    }
}

}   // namespace
