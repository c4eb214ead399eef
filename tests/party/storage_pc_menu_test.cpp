// The storage PC's menu over the field: refusals by party size, the
// description following the cursor, leaving, the storage screen's entries
// and the return to the menu afterwards.
#include <gtest/gtest.h>

#include "frame_support.h"
#include "heap_support.h"
#include "script/script.h"
#include "storage_support.h"

namespace {

using namespace storage_world;

void CB2_Field()
{
    RunTextPrinters();
    RunTasks();
    UpdatePaletteFade();
}

void VBlankCB_Field()
{
    TransferPlttBuffer();
}

class StoragePcMenuTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        SetUpField();
    }

    static void SetUpField()
    {
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kFieldLayer, kNoWindows));
        sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
        for (int i = 1; i <= STANDARD_TEXT_BOX_WINDOWS; i++)
            sStandardTextBox_WindowTemplates[i] = DUMMY_WIN_TEMPLATE;
        InitStandardTextBoxWindows();
        SetMainCallback2(CB2_Field);
        SetVBlankCallback(VBlankCB_Field);
    }

    static Task *Menu()
    {
        u8 id = FindTaskIdByFunc(Task_PCMainMenu);
        return id < NUM_TASKS ? &gTasks[id] : nullptr;
    }

    // The menu shown and waiting for input.
    static void Open()
    {
        ShowCritterStorageSystemPC();
        ASSERT_GE(FramesUntil([] { return Menu() != nullptr && Menu()->data[0] == 2; }), 0);
    }

    static void Press(u16 keys)
    {
        gKeys.push_back(keys);
        Frame();
    }
};

struct RefusalCase
{
    const char *name;
    int creatures;
    bool lastIsEgg;
    u8 line;
    bool refused;
};

const RefusalCase kRefusals[] = {
    {"SixWithAnEggRefuseWithdrawing", 6, true, OPTION_WITHDRAW, true},
    {"FiveMayWithdraw", 5, false, OPTION_WITHDRAW, false},
    {"OneRefusesDepositing", 1, false, OPTION_DEPOSIT, true},
    {"ACreatureAndAnEggMayDeposit", 2, true, OPTION_DEPOSIT, false},
    {"MovingNeedsNoCount", 1, false, OPTION_MOVE_ITEMS, false},
};

class StoragePcMenuRefusals : public StoragePcMenuTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(StoragePcMenuRefusals, CountEveryFilledSlot)
{
    const RefusalCase &c = GetParam();
    for (int i = 0; i < c.creatures; i++)
        PutInParty((u8)i, c.lastIsEgg && i == c.creatures - 1);
    Open();
    for (u8 i = 0; i < c.line; i++)
        Press(DPAD_DOWN);
    Press(A_BUTTON);
    if (c.refused)
    {
        EXPECT_EQ(Menu()->data[0], 3);
        for (int i = 0; i < 60; i++)
            Frame();
        EXPECT_EQ(gMain.callback2, CB2_Field);
        return;
    }
    ASSERT_GE(FramesUntil([] { return gMain.callback2 == CB2_CritterStorage; }), 0);
    ASSERT_NE(gStorage, nullptr);
    EXPECT_EQ(gStorage->boxOption, c.line);
    EXPECT_EQ(GetCurrentBoxOption(), c.line);
    EXPECT_FALSE(gStorage->isReopening);
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
}

INSTANTIATE_TEST_SUITE_P(Party, StoragePcMenuRefusals, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

// The description follows the cursor, which wraps; Up and Down together
// leave the selection where it was.
TEST_F(StoragePcMenuTest, TheSelectionFollowsUpAndDownWithWrapAround)
{
    struct Case
    {
        std::vector<u16> keys;
        s16 selected;
    };
    const Case cases[] = {
        {{DPAD_UP}, 4},
        {{DPAD_DOWN, DPAD_DOWN}, 2},
        {{DPAD_UP, DPAD_DOWN}, 0},
        {{DPAD_UP | DPAD_DOWN}, 0},
        {{DPAD_UP, DPAD_UP, DPAD_DOWN}, 4},
    };
    for (const Case &c : cases)
    {
        SetUp();
        PutInParty(0);
        Open();
        for (u16 k : c.keys)
            Press(k);
        EXPECT_EQ(Menu()->data[1], c.selected);
        EXPECT_EQ(Menu()->data[0], 2);
    }
}

// A refusal stays until a key: A or B bring back the description, Up and
// Down move the cursor as well.
TEST_F(StoragePcMenuTest, AKeyReplacesARefusal)
{
    struct Case
    {
        u16 key;
        s16 selected;
    };
    const Case cases[] = {{A_BUTTON, 1}, {B_BUTTON, 1}, {DPAD_UP, 0}, {DPAD_DOWN, 2}};
    for (const Case &c : cases)
    {
        SetUp();
        PutInParty(0);
        Open();
        Press(DPAD_DOWN);
        Press(A_BUTTON);
        ASSERT_EQ(Menu()->data[0], 3);
        Press(0);
        EXPECT_EQ(Menu()->data[0], 3);
        Press(c.key);
        EXPECT_EQ(Menu()->data[0], 2);
        EXPECT_EQ(Menu()->data[1], c.selected);
        EXPECT_EQ(Menu_GetCursorPos(), c.selected);
    }
}

// B and the leave line close the menu and let the script go on, once (the
// running script keeps the field's controls).
TEST_F(StoragePcMenuTest, LeavingResumesTheScriptOnce)
{
    for (int way = 0; way < 2; way++)
    {
        SetUp();
        PutInParty(0);
        ScriptContext_Stop();
        Open();
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        EXPECT_FALSE(ScriptContext_IsEnabled());
        u8 windows = GetNumActiveWindowsOnBg(0);
        if (way == 0)
            Press(B_BUTTON);
        else
        {
            Press(DPAD_UP);
            Press(A_BUTTON);
        }
        EXPECT_EQ(Menu(), nullptr);
        EXPECT_TRUE(ScriptContext_IsEnabled());
        EXPECT_EQ(GetNumActiveWindowsOnBg(0), windows - 1);   // the menu window went with it
        ScriptContext_Stop();
        for (int i = 0; i < 10; i++)
            Frame();
        EXPECT_FALSE(ScriptContext_IsEnabled());
    }
}

// After the storage screen the field comes back and the menu opens on the
// option that was used, drawn before the first frame.
TEST_F(StoragePcMenuTest, TheMenuComesBackOnTheOptionUsed)
{
    PutInParty(0);
    PutInParty(1);
    EnterCritterStorage(OPTION_MOVE_ITEMS);
    FreeCritterStorageData();
    CB2_ExitCritterStorage();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    ASSERT_EQ(gFieldCallback, FieldTask_ReturnToPcMenu);

    SetUpField();
    gFieldCallback();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->data[1], OPTION_MOVE_ITEMS);
    EXPECT_EQ(Menu()->data[0], 1);   // the set-up step ran already
    EXPECT_EQ(gMain.vblankCallback, VBlankCB_Field);
    EXPECT_EQ(Menu_GetCursorPos(), OPTION_MOVE_ITEMS);
}

// Without any game data the menu opens and closes.
TEST_F(StoragePcMenuTest, ZeroPackOpensAndCloses)
{
    ZeroData();
    SetUpField();
    PutInParty(0);
    Open();
    Press(DPAD_DOWN);
    Press(B_BUTTON);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(ScriptContext_IsEnabled());
}

TEST_F(StoragePcMenuTest, AnOptionPastTheFourOpensMovingCreatures)
{
    const u8 options[][2] = {{0, 0}, {3, 3}, {4, OPTION_MOVE_CRITTERS}, {0xFF, OPTION_MOVE_CRITTERS}};
    for (const auto &o : options)
    {
        EnterCritterStorage(o[0]);
        ASSERT_NE(gStorage, nullptr);
        EXPECT_EQ(gStorage->boxOption, o[1]);
        EXPECT_EQ(gMain.callback2, CB2_CritterStorage);
        FreeCritterStorageData();
    }
}

// Without memory for the record the screen is never shown and the exit runs.
TEST_F(StoragePcMenuTest, WithoutMemoryTheScreenClosesAtOnce)
{
    u32 free = orvane_test::LargestFreeBlock();
    ASSERT_NE(Alloc(free - 64), nullptr);
    gStorage = nullptr;
    EnterCritterStorage(OPTION_WITHDRAW);
    EXPECT_EQ(gStorage, nullptr);
    EXPECT_EQ(gMain.callback2, CB2_ExitCritterStorage);
    CB2_ReturnToCritterStorage();
    EXPECT_EQ(gMain.callback2, CB2_ExitCritterStorage);
    InitHeap(gHeap, HEAP_SIZE);
}

}   // namespace
