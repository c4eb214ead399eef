// The game's main loop: key reading with auto-repeat, the callbacks, the
// interrupt handlers, the waits for vertical blank and the start-up.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "emulated_memory.h"
#include "game_reset.h"
#include "system/bios.h"
#include "frontend/copyright_screen.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "system/main.h"
#include "pc_host.h"
#include "pc_options.h"
#include "system/random.h"
#include "system/save.h"
#include "system/sound_driver.h"
#include "test_support.h"
#include "vnt/hardware.h"

namespace {

// Each test starts here because gMain, the save block and the emulated registers are globals that
// outlive a test. The order matters: the register block is reset first, so the key and display
// values written afterwards stay, and InitKeys comes last, after gMain has been zeroed.
void ResetMainLoopState()
{
    orvane_test::EndSaveFailedScreen();
    memset((void *)&gMain, 0, sizeof(gMain));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    gSaveBlock2Ptr = &gSaveBlock2;
    orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
    // The key register is inverted: a clear bit means a pressed key. A register left at zero would
    // read as every key held.
    REG_KEYINPUT = KEYS_MASK;   // no key held
    // Forced blank, as after the firmware's reset: display writes apply at once.
    REG_DISPCNT = 0x0080;
    InitGpuRegManager();
    orvane_test::ResetEmulatedMemory(orvane_test::kIntrTableBlock);
    gPcIntrCheck = 0;
    gSoftResetDisabled = FALSE;
    InitKeys();
}

// --- Keys ---

struct KeySegment
{
    // Number of consecutive frames for which the mask below stays held; a mask of 0 is a pause
    // with no key down.
    int frames;
    u16 held;
};

struct KeyCase
{
    const char *name;
    u8 buttonMode;
    u16 startDelay, continueDelay;
    std::vector<KeySegment> keys;
    // Frames count from 1, so key 1 is the first ReadKeys after the reset. Frames left out are
    // checked too, and must read 0.
    std::map<int, u16> newKeys;   // frame -> mask; 0 on every other frame
    std::map<int, u16> newAndRepeatedKeys;
    u16 heldExtra;   // added to the held keys (L acting as A)
};

class KeyTable : public testing::TestWithParam<KeyCase>
{
protected:
    void SetUp() override { ResetMainLoopState(); }
};

// Plays the segments one after another, with one ReadKeys per frame, and compares all four key
// fields after each read. The button mode and the delays are set after SetUp, since InitKeys in
// the reset puts the boot delays back.
TEST_P(KeyTable, NewHeldAndRepeatedKeysFrameByFrame)
{
    const KeyCase &c = GetParam();
    gSaveBlock2.optionsButtonMode = c.buttonMode;
    gKeyRepeatStartDelay = c.startDelay;
    gKeyRepeatContinueDelay = c.continueDelay;
    int frame = 0;
    for (const KeySegment &segment : c.keys)
        for (int i = 0; i < segment.frames; i++)
        {
            frame++;
            REG_KEYINPUT = KEYS_MASK & ~segment.held;
            ReadKeys();
            // A frame missing from the map yields 0, so a repeat that comes a frame early or late
            // fails on that exact frame.
            auto expectAt = [frame](const std::map<int, u16> &m) {
                auto it = m.find(frame);
                return it == m.end() ? (u16)0 : it->second;
            };
            u16 held = segment.held;
            // Only heldKeys gets the extra key. heldKeysRaw is compared with the plain segment
            // mask, so the raw field must stay free of the L to A remapping.
            if (held & L_BUTTON)
                held |= c.heldExtra;
            ASSERT_EQ(gMain.newKeys, expectAt(c.newKeys)) << "frame " << frame;
            ASSERT_EQ(gMain.newAndRepeatedKeys, expectAt(c.newAndRepeatedKeys)) << "frame " << frame;
            ASSERT_EQ(gMain.heldKeys, held) << "frame " << frame;
            ASSERT_EQ(gMain.heldKeysRaw, segment.held) << "frame " << frame;
        }
}

// The repeat frames follow from the last change of the held keys. With delays 40 and 5, a press on
// frame 1 repeats on 41 and 46. When B joins A on frame 31, the count restarts and both repeat on
// 71. With delays 4 and 2, letting go of A on frame 3 gives no new key, but moves the repeats of
// UP to 7 and 9.
const KeyCase kKeyCases[] = {
    {"HeldKeyRepeatsAfter40ThenEvery5Frames", 0, 40, 5, {{46, A_BUTTON}}, {{1, A_BUTTON}}, {{1, A_BUTTON}, {41, A_BUTTON}, {46, A_BUTTON}}, 0},
    {"ReleaseAndPressAgainIsNew", 0, 40, 5, {{3, A_BUTTON}, {2, 0}, {2, A_BUTTON}}, {{1, A_BUTTON}, {6, A_BUTTON}}, {{1, A_BUTTON}, {6, A_BUTTON}}, 0},
    {"AChangeOfTheHeldKeysStartsTheDelayOver", 0, 40, 5, {{30, A_BUTTON}, {45, A_BUTTON | B_BUTTON}}, {{1, A_BUTTON}, {31, B_BUTTON}}, {{1, A_BUTTON}, {31, B_BUTTON}, {71, A_BUTTON | B_BUTTON}}, 0},
    {"ReleasingOneOfTwoKeysStartsTheDelayOver", 0, 4, 2, {{2, A_BUTTON | DPAD_UP}, {7, DPAD_UP}}, {{1, A_BUTTON | DPAD_UP}}, {{1, A_BUTTON | DPAD_UP}, {7, DPAD_UP}, {9, DPAD_UP}}, 0},
    {"ScreensOwnDelays", 0, 3, 1, {{6, DPAD_DOWN}}, {{1, DPAD_DOWN}}, {{1, DPAD_DOWN}, {4, DPAD_DOWN}, {5, DPAD_DOWN}, {6, DPAD_DOWN}}, 0},
    {"NoKeysNeverRepeat", 0, 40, 5, {{50, 0}}, {}, {}, 0},
    // L acts as A: a new L is a new A and a held L a held A, but no repeat
    // gives A. The repeat compares the keys with the remapped held keys of
    // the frame before, so a held L never repeats in this mode at all.
    {"LActsAsAInTheLEqualsAMode", 2, 40, 5, {{45, L_BUTTON}}, {{1, L_BUTTON | A_BUTTON}}, {{1, L_BUTTON}}, A_BUTTON},
    {"AStillRepeatsInTheLEqualsAMode", 2, 40, 5, {{41, A_BUTTON}}, {{1, A_BUTTON}}, {{1, A_BUTTON}, {41, A_BUTTON}}, 0},
    {"LIsOnlyLInTheOtherModes", 1, 40, 5, {{2, L_BUTTON}}, {{1, L_BUTTON}}, {{1, L_BUTTON}}, 0},
};

INSTANTIATE_TEST_SUITE_P(MainLoop, KeyTable, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// One watched key is enough to set the flag: START goes down while B, also in the mask, stays up.
// A is held through both reads, so the second read reports START alone as new.
TEST(MainLoopKeys, WatchedKeysAndTheBootDelays)
{
    ResetMainLoopState();
    EXPECT_EQ(gKeyRepeatStartDelay, 40);
    EXPECT_EQ(gKeyRepeatContinueDelay, 5);
    gMain.watchedKeysMask = B_BUTTON | START_BUTTON;
    REG_KEYINPUT = KEYS_MASK & ~A_BUTTON;
    ReadKeys();
    EXPECT_FALSE(gMain.watchedKeysPressed);
    REG_KEYINPUT = KEYS_MASK & ~(A_BUTTON | START_BUTTON);
    ReadKeys();
    EXPECT_TRUE(gMain.watchedKeysPressed);
    EXPECT_EQ(gMain.newKeysRaw, START_BUTTON);
}

// --- Callbacks ---

std::string sCalls;
// Filled by Second with the state it finds on entry, which tells whether the change of callback
// reset it.
u8 sStateSeen;

void Callback1()
{
    sCalls += "1";
}

void Second()
{
    sCalls += "S";
    sStateSeen = gMain.state;
}

// Sets the state to 7 and then switches the callback. The digit it appends is the state right
// after SetMainCallback2, so a 0 in the log means the setter cleared it at once, not on the next
// frame.
void First()
{
    sCalls += "F";
    gMain.state = 7;
    SetMainCallback2(Second);
    sCalls += std::to_string(gMain.state);
}

// The log is read as a trace. The first frame gives "1F0": callback 1, First, then the cleared
// state, with no S because Second waits for the next call. The second frame adds "1S". With
// callback 1 removed, the last call adds only "S".
TEST(MainLoopCallbacks, CallbackOneThenTwoAndANewCallbackStartsNextFrame)
{
    ResetMainLoopState();
    sCalls.clear();
    CallCallbacks();   // nothing set: nothing runs
    gMain.callback1 = Callback1;
    gMain.callback2 = First;
    CallCallbacks();
    EXPECT_EQ(sCalls, "1F0");
    CallCallbacks();
    EXPECT_EQ(sCalls, "1F01S");
    EXPECT_EQ(sStateSeen, 0);
    gMain.callback1 = nullptr;
    UpdateLinkAndCallCallbacks();
    EXPECT_EQ(sCalls, "1F01SS");
}

TEST(MainLoopCallbacks, SettersAndBootCallbacks)
{
    ResetMainLoopState();
    // A lambda without captures converts to a plain function pointer, so the getters below can
    // compare it by address.
    IntrCallback cb = [] {};
    SetVBlankCallback(cb);
    SetHBlankCallback(cb);
    SetVCountCallback(cb);
    SetSerialCallback(cb);
    EXPECT_EQ(gMain.vblankCallback, cb);
    EXPECT_EQ(gMain.hblankCallback, cb);
    EXPECT_EQ(gMain.vcountCallback, cb);
    EXPECT_EQ(gMain.serialCallback, cb);
    static u32 counter;
    SetVBlankCounter1Ptr(&counter);
    EXPECT_EQ(gMain.vblankCounter1, &counter);
    DisableVBlankCounter1();
    EXPECT_EQ(gMain.vblankCounter1, nullptr);

    // These fields are made dirty on purpose, and the save block pointer is set to null, so the
    // checks after InitMainCallbacks can pass only if that call writes each of them.
    gMain.vblankCounter2 = 9;
    gMain.state = 3;
    gMain.callback1 = Callback1;
    gSaveBlock2Ptr = nullptr;
    gSaveBlock2.encryptionKey = 0x12345678;
    InitMainCallbacks();
    EXPECT_EQ(gMain.callback1, nullptr);
    EXPECT_EQ(gMain.callback2, CB2_InitCopyrightScreenAfterBootup);
    EXPECT_EQ(gMain.vblankCounter2, 0u);
    EXPECT_EQ(gMain.state, 0);
    EXPECT_EQ(gSaveBlock2Ptr, &gSaveBlock2);
    EXPECT_EQ(gSaveBlock1Ptr, &gSaveBlock1);
    EXPECT_EQ(gCritterStoragePtr, &gCritterStorage);
    EXPECT_EQ(gSaveBlock2.encryptionKey, 0u);
}

// --- Interrupt handlers ---

struct Seen
{
    // A snapshot of what the vertical blank callback can see while it runs. RecordVBlank fills it
    // by position, so the order of the fields here must match its initializer list.
    u32 counter1, counter2, rng;
    u16 intrCheck, pcIntrCheck;
    bool called;
};

Seen sSeen;
u32 sCounter1;

void RecordVBlank()
{
    sSeen = {sCounter1, gMain.vblankCounter2, gRngValue, gMain.intrCheck, gPcIntrCheck, true};
}

// The order of the steps is proved by comparing the snapshot taken inside the callback with the
// values after the handler. Counter 1 already reads 11 in the callback, while counter 2 still
// reads 20 and becomes 21 only afterwards.
TEST(MainLoopInterrupts, VBlankHandlerRunsItsStepsInOrder)
{
    ResetMainLoopState();
    sSeen = {};
    sCounter1 = 10;
    gMain.vblankCounter1 = &sCounter1;
    gMain.vblankCounter2 = 20;
    gMain.vblankCallback = RecordVBlank;
    SeedRng(0x1234);
    VBlankIntr();
    // Counter 1 comes before the callback; counter 2, the random step and
    // the done flags after it.
    EXPECT_TRUE(sSeen.called);
    EXPECT_EQ(sSeen.counter1, 11u);
    EXPECT_EQ(sSeen.counter2, 20u);
    EXPECT_EQ(sSeen.rng, 0x1234u);
    EXPECT_EQ(sSeen.intrCheck, 0);
    EXPECT_EQ(sSeen.pcIntrCheck, 0);
    EXPECT_EQ(gMain.vblankCounter2, 21u);
    // Exactly one generator step per vertical blank: the seed times the multiplier plus the
    // increment, cut to 32 bits by the unsigned arithmetic.
    EXPECT_EQ(gRngValue, 0x1234u * 1103515245u + 24691u);
    EXPECT_EQ(gMain.intrCheck, INTR_CHECK_VBLANK);
    EXPECT_EQ(gPcIntrCheck, INTR_CHECK_VBLANK);

    // With neither a counter nor a callback set, the handler has to skip both and still advance
    // counter 2, from 21 to 22, while the old counter stays at 11.
    gMain.vblankCounter1 = nullptr;
    gMain.vblankCallback = nullptr;
    VBlankIntr();
    EXPECT_EQ(sCounter1, 11u);
    EXPECT_EQ(gMain.vblankCounter2, 22u);
}

int sOtherCalls;
u16 sFlagsSeen;

void RecordOther()
{
    sOtherCalls++;
    sFlagsSeen = gMain.intrCheck;
}

// Runs the same checks on three handlers, picking the callback field of gMain through a member
// pointer. The reset inside the loop clears the flags of the handler before, so the exact
// comparison also shows that no foreign flag is set.
TEST(MainLoopInterrupts, OtherHandlersCallTheirCallbackThenSetTheirFlag)
{
    struct
    {
        void (*handler)(void);
        IntrCallback Main::*callback;
        u16 flag;
        bool callsCallback;
    } cases[] = {
        {HBlankIntr, &Main::hblankCallback, INTR_CHECK_HBLANK, true},
        {SerialIntr, &Main::serialCallback, INTR_CHECK_SERIAL, true},
        // The line-match handler steps the sound driver; vcountCallback is
        // never called.
        {VCountIntr, &Main::vcountCallback, INTR_CHECK_VCOUNT, false},
    };
    for (const auto &c : cases)
    {
        ResetMainLoopState();
        sOtherCalls = 0;
        // A value the callback cannot leave behind by accident: reading 0 later means RecordOther
        // ran and saw the flag still clear.
        sFlagsSeen = 0xFFFF;
        gMain.*c.callback = RecordOther;
        c.handler();
        EXPECT_EQ(sOtherCalls, c.callsCallback ? 1 : 0) << c.flag;
        if (c.callsCallback)
        {
            EXPECT_EQ(sFlagsSeen, 0) << c.flag;
        }
        EXPECT_EQ(gMain.intrCheck, c.flag);
        EXPECT_EQ(gPcIntrCheck, c.flag);
        gMain.*c.callback = nullptr;
        c.handler();   // no callback set: only the flag
        EXPECT_EQ(sOtherCalls, c.callsCallback ? 1 : 0) << c.flag;
    }
}

TEST(MainLoopInterrupts, InitIntrHandlersFillsTheTableAndEnablesVBlank)
{
    ResetMainLoopState();
    IntrCallback cb = [] {};
    // All four callbacks start out set, so the checks below can tell the three that
    // InitIntrHandlers clears from the line-match one, which it leaves alone.
    gMain.vblankCallback = gMain.hblankCallback = gMain.serialCallback = gMain.vcountCallback = cb;
    InitIntrHandlers();
    // The position in the table is part of the contract: the line match is entry 0, serial 1,
    // horizontal blank 3 and vertical blank 4. Entry 2 is compared with the template itself.
    const IntrFunc expected[PC_INTR_COUNT] = {VCountIntr, SerialIntr, gIntrTableTemplate[2], HBlankIntr, VBlankIntr,
                                              IntrDummy, IntrDummy, IntrDummy, IntrDummy, IntrDummy,
                                              IntrDummy, IntrDummy, IntrDummy, IntrDummy};
    for (int i = 0; i < PC_INTR_COUNT; i++)
        EXPECT_EQ(gIntrTable[i], expected[i]) << i;
    EXPECT_EQ(gMain.vblankCallback, nullptr);
    EXPECT_EQ(gMain.hblankCallback, nullptr);
    EXPECT_EQ(gMain.serialCallback, nullptr);
    EXPECT_EQ(gMain.vcountCallback, cb);
    EXPECT_EQ(REG_IME, 1);
    EXPECT_EQ(REG_IE, INTR_FLAG_VBLANK);
    EXPECT_TRUE(REG_DISPSTAT & DISPSTAT_VBLANK_INTR);
    EXPECT_EQ(gPcIntrVector, (void *)IntrMain_Buffer);

    // Raised interrupts reach the game's handlers through the table.
    PcRaiseInterrupt(INTR_FLAG_VBLANK);
    EXPECT_EQ(gMain.vblankCounter2, 1u);
    // Knocks out the serial entry so that the restore call has something to repair.
    gIntrTable[1] = nullptr;
    RestoreSerialTimer3IntrHandlers();
    EXPECT_EQ(gIntrTable[1], SerialIntr);

    EnableVCountIntrAtLine150();
    // The line to match sits in the high byte of the display status register, next to the enable
    // bits in the low byte. The vertical blank interrupt must remain enabled when the line match
    // is added.
    EXPECT_EQ(REG_DISPSTAT >> 8, 150);
    EXPECT_TRUE(REG_DISPSTAT & DISPSTAT_VCOUNT_INTR);
    EXPECT_EQ(REG_IE, INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT);
}

// The timer count is written by hand, so the seed is known. The same 16 bits become both the
// generator state and the lower trainer id, and the timer is stopped afterwards.
TEST(MainLoopTimer, TrainerIdSeedsTheGeneratorFromTimer1)
{
    ResetMainLoopState();
    StartTimer1();
    EXPECT_EQ(REG_TMCNT_H(1), TIMER_ENABLE);
    REG_TMCNT_L(1) = 0xBEEF;
    SeedRngAndSetTrainerId();
    EXPECT_EQ(gRngValue, 0xBEEFu);
    EXPECT_EQ(GetGeneratedTrainerIdLower(), 0xBEEF);
    EXPECT_EQ(REG_TMCNT_H(1), 0);
}

TEST(MainLoopSound, ClearCritterCrySongsClearsBothCopies)
{
    // The filler makes each byte that the call leaves out show up as 0x77; the loop below looks at
    // the songs byte by byte, not field by field.
    memset(gCritterCrySongs, 0x77, sizeof(gCritterCrySongs));
    ClearCritterCrySongs();
    for (const CritterCrySong &song : gCritterCrySongs)
        for (size_t i = 0; i < sizeof(song); i++)
            ASSERT_EQ(((const u8 *)&song)[i], 0) << i;
}

// --- On the game fiber ---

int sReturns;

// Runs code with endless loops on the game fiber for a fixed number of frames. The headless flag
// is set after the options reset, so that the reset cannot undo it.
class GameFiber : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetMainLoopState();
        PcOptionsReset(&gPcRun);
        gPcRun.headless = true;
        quit_requested = 0;
        sReturns = 0;
    }
    // Takes the handlers and register settings of the run away again, so that they do not reach
    // into a later test.
    void TearDown() override { orvane_test::ResetEmulatedMemory(orvane_test::kIntrTableBlock | orvane_test::kIoBlock); }
    // The assertion here returns only from Run itself; the calling test goes on with its own
    // checks after a failure.
    void Run(void (*entry)(void *), int frames) { ASSERT_TRUE(orvane_test::RunGameFiber(entry, frames)); }
};

void WaitEachFrame(void *)
{
    InitIntrHandlers();
    for (;;)
    {
        WaitForVBlank();
        sReturns++;
    }
}

// InitIntrHandlers enables the vertical blank interrupt, so the enable register has to be cleared
// after it, not before. The loop at the end keeps the fiber alive if the wait should end, and
// sReturns would then read 1.
void WaitWithoutVBlankInterrupt(void *)
{
    InitIntrHandlers();
    REG_IE = 0;
    WaitForVBlank();
    sReturns++;
    for (;;)
        PcWaitForInterrupt(1);
}

void FirmwareWaitEachFrame(void *)
{
    InitIntrHandlers();
    for (;;)
    {
        VBlankIntrWait();
        sReturns++;
    }
}

TEST_F(GameFiber, WaitForVBlankEndsWhenTheHandlerSetsItsFlag)
{
    Run(WaitEachFrame, 6);
    // Each frame's vertical blank ends one wait; the last frame's run ends
    // before the game is resumed.
    EXPECT_EQ(sReturns, 5);
    // The handler ran in all six frames, one more than the waits that returned, because the sixth
    // flag is set but the fiber does not get to run again.
    EXPECT_EQ(gMain.vblankCounter2, 6u);
}

TEST_F(GameFiber, WaitForVBlankKeepsWaitingWithoutTheInterrupt)
{
    Run(WaitWithoutVBlankInterrupt, 4);
    EXPECT_EQ(sReturns, 0);
    // The fiber was switched to in each of the four frames, so the zero above means that the wait
    // went back to waiting, not that the game was never resumed.
    EXPECT_EQ(PcFrameLoopGameSwitches(), 4u);
}

TEST_F(GameFiber, VBlankIntrWaitEndsOncePerFrame)
{
    Run(FirmwareWaitEachFrame, 4);
    EXPECT_EQ(sReturns, 3);
}

void RunVntMain(void *)
{
    VntMain();
}

TEST_F(GameFiber, VntMainStartsUpAndRunsOneLoopPerFrame)
{
    // Filler for the palette: a colour that start-up did not write would still read 0xABAB below.
    memset(gPcPltt, 0xAB, sizeof(gPcPltt));
    gPcLauncherMode = 0;
    Run(RunVntMain, 5);
    // The forced blank bit, 0x0080, is clear in this value, so the display is on by the fifth
    // frame.
    EXPECT_EQ(REG_DISPCNT, 0x0140);   // the copyright screen's BG0 on
    // Palette memory was reset, then the copyright notice fades in from white.
    EXPECT_NE(gPcPltt[0] | (gPcPltt[1] << 8), 0xABAB);
    EXPECT_NE(gPcPltt[2] | (gPcPltt[3] << 8), 0xABAB);
    EXPECT_EQ(REG_WAITCNT, 0x4014);
    EXPECT_EQ(REG_IE, INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT);
    EXPECT_EQ(REG_DISPSTAT >> 8, 150);
    EXPECT_EQ(gIntrTable[4], VBlankIntr);
    EXPECT_EQ(gMain.callback2, CB2_InitCopyrightScreenAfterBootup);
    EXPECT_EQ(gSaveBlock2Ptr, &gSaveBlock2);
    EXPECT_TRUE(gFlashMemoryPresent);
    EXPECT_FALSE(gSoftResetDisabled);
    EXPECT_EQ(gMain.vblankCounter2, 5u);
    // The line-match handler ran at line 150 of every frame.
    EXPECT_TRUE(gMain.intrCheck & INTR_CHECK_VCOUNT);
    // A single large block lands directly behind the first header, so start-up has set up the heap
    // and nothing is allocated at its beginning.
    EXPECT_EQ(Alloc(0x1FFF0), gHeap + sizeof(MemBlock));
}

}   // namespace
