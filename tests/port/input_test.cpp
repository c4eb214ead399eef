// Input polling with events pushed into SDL's queue: the key register, the
// controllers, the hotkeys and the controls overlay.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "pc_input.h"
#include "pc_settings.h"
#include "test_support.h"

using orvane_test::ReadFile;
using orvane_test::TempDir;

namespace {

// Events as the case tables write them. KEY_REPEAT and KEY_DOWN both become SDL_KEYDOWN in Push
// and differ in the repeat flag, which the overlay and the filter hotkey are expected to ignore.
enum Kind
{
    KEY_DOWN,
    KEY_UP,
    KEY_REPEAT,
    PAD_DOWN,
    PAD_UP,
    PAD_AXIS,
};

// The defaults let a row leave off what it doesn't need: {KEY_DOWN, code} is a key press, while
// {PAD_DOWN, code, 0, 1} passes an unused value of 0 just to reach the second controller.
struct Input
{
    Kind kind;
    int code;        // scancode, button or axis
    int value = 0;   // axis value
    // Index into pads_, so in the order of the AddPad calls; not an SDL device index.
    int pad = 0;     // which virtual controller
};

class InputTest : public ::testing::Test
{
protected:
    // The temporary directory is entered first because the tests later find settings.ini by its
    // bare name. The closing poll takes what SDL queued while starting, so those events don't land
    // in a test's first poll.
    void SetUp() override
    {
        dir_.Enter();
        gPcSettings = kPcSettingsDefaults;
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Poll();
    }
    // PcInputPoll is handed nothing but the two flags, so held keys and an open overlay live
    // outside the fixture and would leak into the next test. Both are undone while SDL still runs,
    // and the poll before SDL_Quit is what applies the pushed releases.
    void TearDown() override
    {
        if (PcControlsActive())
            PcControlsToggle();
        // Scancode 0 is SDL's unknown key and 511 the last possible one. The whole range is
        // released because nothing here records which keys a test pressed.
        for (int code = 1; code < 512; code++)
            Push(Input{KEY_UP, code});
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        Poll();
        SDL_Quit();
    }

    // Plugs in a virtual controller; returns its instance id once open.
    SDL_JoystickID AddPad()
    {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                              SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        // A device index shifts when another device is unplugged, while the instance id stays.
        // SDL's controller events also name their device by instance id, so the id is what gets
        // stored.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        pads_.push_back(id);
        // Lets the port handle the device-added event and open the controller before a test pushes
        // buttons for it.
        Poll();
        return id;
    }

    void Push(const Input &input)
    {
        // Starts zeroed, so the key symbol and modifiers of a pushed key are 0: a key is
        // recognised here by its scancode alone.
        SDL_Event event = {};
        switch (input.kind)
        {
        case KEY_DOWN:
        case KEY_UP:
        case KEY_REPEAT:
            event.type = input.kind == KEY_UP ? SDL_KEYUP : SDL_KEYDOWN;
            event.key.state = input.kind == KEY_UP ? SDL_RELEASED : SDL_PRESSED;
            event.key.repeat = input.kind == KEY_REPEAT;
            event.key.keysym.scancode = (SDL_Scancode)input.code;
            break;
        case PAD_DOWN:
        case PAD_UP:
            event.type = input.kind == PAD_DOWN ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            // at() throws for a controller that was not added, where [] would read past the
            // vector.
            event.cbutton.which = pads_.at((size_t)input.pad);
            event.cbutton.button = (Uint8)input.code;
            event.cbutton.state = input.kind == PAD_DOWN ? SDL_PRESSED : SDL_RELEASED;
            break;
        case PAD_AXIS:
            event.type = SDL_CONTROLLERAXISMOTION;
            event.caxis.which = pads_.at((size_t)input.pad);
            event.caxis.axis = (Uint8)input.code;
            event.caxis.value = (Sint16)input.value;
            break;
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on failure. A failed ASSERT leaves Push but not the test that called it.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    u16 Poll()
    {
        // quit_ is cleared so that it reports this poll alone. turbo_ is not, so a poll that
        // failed to write it would show the value of the poll before.
        quit_ = 0;
        return PcInputPoll(&quit_, &turbo_);
    }

    // Pushes the inputs one poll at a time; returns the last register value.
    u16 Feed(const std::vector<Input> &inputs)
    {
        // The leading poll applies events pushed earlier, such as releases from a cleanup loop,
        // before the first input. It also supplies the result when the list is empty.
        u16 keys = Poll();
        for (const Input &input : inputs)
        {
            Push(input);
            keys = Poll();
        }
        return keys;
    }

    TempDir dir_;
    // Entries stay after a controller is detached, so Input::pad keeps meaning the same controller
    // throughout a test.
    std::vector<SDL_JoystickID> pads_;
    int quit_ = 0;
    int turbo_ = 0;
};

struct RegisterCase
{
    const char *name;
    std::vector<Input> inputs;
    // The register is active low: ten bits, 0x3FF with nothing held, and a held button clears its
    // bit.
    u16 keys;
    int turbo;
};

TEST_F(InputTest, KeyboardFillsTheKeyRegister)
{
    // From bit 0 up the bits are A, B, Select, Start, Right, Left, Up, Down, R, L. Right and Up
    // clear 0x10 and 0x40, so 0x3FF becomes 0x3AF; L and R clear 0x300 and leave 0x0FF. Opposite
    // directions held together clear neither bit.
    const RegisterCase cases[] = {
        {"nothing", {}, 0x3FF, 0},
        {"X is A", {{KEY_DOWN, SDL_SCANCODE_X}}, 0x3FE, 0},
        {"Z is B", {{KEY_DOWN, SDL_SCANCODE_Z}}, 0x3FD, 0},
        {"Backspace is Select", {{KEY_DOWN, SDL_SCANCODE_BACKSPACE}}, 0x3FB, 0},
        {"Return is Start", {{KEY_DOWN, SDL_SCANCODE_RETURN}}, 0x3F7, 0},
        {"arrows", {{KEY_DOWN, SDL_SCANCODE_RIGHT}, {KEY_DOWN, SDL_SCANCODE_UP}}, 0x3AF, 0},
        {"A key is L, S is R", {{KEY_DOWN, SDL_SCANCODE_A}, {KEY_DOWN, SDL_SCANCODE_S}}, 0x0FF, 0},
        {"left and right cancel", {{KEY_DOWN, SDL_SCANCODE_LEFT}, {KEY_DOWN, SDL_SCANCODE_RIGHT}}, 0x3FF, 0},
        {"up and down cancel", {{KEY_DOWN, SDL_SCANCODE_UP}, {KEY_DOWN, SDL_SCANCODE_DOWN}, {KEY_DOWN, SDL_SCANCODE_X}}, 0x3FE, 0},
        {"released", {{KEY_DOWN, SDL_SCANCODE_X}, {KEY_UP, SDL_SCANCODE_X}}, 0x3FF, 0},
        {"Tab is fast-forward only", {{KEY_DOWN, SDL_SCANCODE_TAB}}, 0x3FF, 1},
        {"unbound key", {{KEY_DOWN, SDL_SCANCODE_Q}}, 0x3FF, 0},
    };
    for (const RegisterCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Feed(c.inputs), c.keys);
        EXPECT_EQ(turbo_, c.turbo);
        // Keys stay held from poll to poll, so without the releases a case would inherit the keys
        // of the one before.
        for (int code = 1; code < 512; code++)
            Push(Input{KEY_UP, code});
        Poll();
    }
}

TEST_F(InputTest, ControllersFillTheKeyRegister)
{
    AddPad();
    AddPad();
    // A stick counts as a direction beyond 16000, not at it. The threshold row uses two different
    // axes, so a wrong comparison would give 0x3AF instead of being hidden by two directions
    // cancelling. SDL's Y axis grows downwards, so -16001 is Up. Controllers are merged before
    // opposites cancel: Right on the first stick and Left on the second d-pad give 0x3FF.
    const RegisterCase cases[] = {
        {"A button", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_A}}, 0x3FE, 0},
        {"second controller", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_START, 0, 1}}, 0x3F7, 0},
        {"d-pad", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN}}, 0x37F, 0},
        {"shoulders", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}}, 0x0FF, 0},
        {"released", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_A}, {PAD_UP, SDL_CONTROLLER_BUTTON_A}}, 0x3FF, 0},
        {"stick right", {{PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTX, 20000}}, 0x3EF, 0},
        {"stick left", {{PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTX, -20000}}, 0x3DF, 0},
        {"stick at the threshold", {{PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTX, 16000}, {PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTY, -16000}}, 0x3FF, 0},
        {"stick up and down", {{PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTY, -16001}, {PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTY, 16001, 1}}, 0x3FF, 0},
        {"stick against the d-pad", {{PAD_AXIS, SDL_CONTROLLER_AXIS_LEFTX, 30000}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 1}}, 0x3FF, 0},
        {"right trigger past the threshold", {{PAD_AXIS, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16001}}, 0x3FF, 1},
        {"right trigger at the threshold", {{PAD_AXIS, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16000}}, 0x3FF, 0},
        {"left trigger is unbound", {{PAD_AXIS, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}}, 0x3FF, 0},
    };
    for (const RegisterCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Feed(c.inputs), c.keys);
        EXPECT_EQ(turbo_, c.turbo);
        for (int pad = 0; pad < 2; pad++)
        {
            for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; button++)
                Push(Input{PAD_UP, button, 0, pad});
            // Sticks and triggers both rest at 0 in SDL's controller axes, so one value resets
            // either kind.
            for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; axis++)
                Push(Input{PAD_AXIS, axis, 0, pad});
        }
        Poll();
    }
}

TEST_F(InputTest, FifthControllerWaitsForAFreeSlot)
{
    for (int i = 0; i < 5; i++)
        AddPad();
    // Four controllers are already open, so the fifth one's A button leaves the register
    // untouched.
    EXPECT_EQ(Feed({{PAD_DOWN, SDL_CONTROLLER_BUTTON_A, 0, 4}}), 0x3FF);
    // Released first, so that the press after the slot is freed is a new one.
    Push(Input{PAD_UP, SDL_CONTROLLER_BUTTON_A, 0, 4});
    // This 0 is SDL's device index and unplugs the first controller. The 4 used below indexes
    // pads_ and still names the fifth.
    SDL_JoystickDetachVirtual(0);
    Poll();
    EXPECT_EQ(Feed({{PAD_DOWN, SDL_CONTROLLER_BUTTON_A, 0, 4}}), 0x3FE);
}

TEST_F(InputTest, KeyThatClosedTheOverlayReachesTheGameOnlyWhenPressedAgain)
{
    EXPECT_EQ(Feed({{KEY_DOWN, SDL_SCANCODE_Z}}), 0x3FD);
    // While the overlay is open the game sees nothing, fast-forward included.
    EXPECT_EQ(Feed({{KEY_DOWN, SDL_SCANCODE_F1}, {KEY_DOWN, SDL_SCANCODE_X}, {KEY_DOWN, SDL_SCANCODE_TAB}}), 0x3FF);
    EXPECT_TRUE(PcControlsActive());
    EXPECT_EQ(turbo_, 0);
    // Z, X and Tab are all still down when Escape closes the overlay, yet none of them shows,
    // neither now nor in the extra poll below.
    EXPECT_EQ(Feed({{KEY_DOWN, SDL_SCANCODE_ESCAPE}}), 0x3FF);
    EXPECT_FALSE(PcControlsActive());
    EXPECT_EQ(turbo_, 0);
    EXPECT_EQ(Poll(), 0x3FF);
    // A release and a new press bring Z back alone. X is still physically down but stays hidden;
    // otherwise the value would be 0x3FC.
    EXPECT_EQ(Feed({{KEY_UP, SDL_SCANCODE_Z}, {KEY_DOWN, SDL_SCANCODE_Z}}), 0x3FD);
    // Tab is let through again in the same way, while Z is still held from the line above.
    EXPECT_EQ(Feed({{KEY_UP, SDL_SCANCODE_TAB}, {KEY_DOWN, SDL_SCANCODE_TAB}}), 0x3FD);
    EXPECT_EQ(turbo_, 1);
}

TEST_F(InputTest, ButtonThatClosedTheOverlayIsSwallowed)
{
    AddPad();
    // Start pressed while Back is held opens the overlay.
    Feed({{PAD_DOWN, SDL_CONTROLLER_BUTTON_BACK}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_START}});
    EXPECT_TRUE(PcControlsActive());
    Feed({{PAD_UP, SDL_CONTROLLER_BUTTON_BACK}, {PAD_UP, SDL_CONTROLLER_BUTTON_START}});
    // B closes the overlay and stays down. Without the swallowing, the game would see 0x3FD in the
    // same poll or the next one.
    EXPECT_EQ(Feed({{PAD_DOWN, SDL_CONTROLLER_BUTTON_B}}), 0x3FF);
    EXPECT_FALSE(PcControlsActive());
    EXPECT_EQ(Poll(), 0x3FF);
    EXPECT_EQ(Feed({{PAD_UP, SDL_CONTROLLER_BUTTON_B}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_B}}), 0x3FD);
}

TEST_F(InputTest, RebindingSwapsAndSurvivesARestart)
{
    // Bind A's key to Z, which B had: B takes X.
    Feed({{KEY_DOWN, SDL_SCANCODE_F1}, {KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_Z}});
    EXPECT_EQ(gPcSettings.key_bind[0], SDL_SCANCODE_Z);
    EXPECT_EQ(gPcSettings.key_bind[1], SDL_SCANCODE_X);
    EXPECT_STREQ(PcControlsKeyName(0), "Z");
    Feed({{KEY_DOWN, SDL_SCANCODE_ESCAPE}});
    EXPECT_FALSE(PcControlsActive());

    // Memory is put back to the defaults first, so the swapped bindings can come from nowhere but
    // the file.
    gPcSettings = kPcSettingsDefaults;
    PcSettingsLoad();
    EXPECT_EQ(gPcSettings.key_bind[0], SDL_SCANCODE_Z);
    EXPECT_EQ(gPcSettings.key_bind[1], SDL_SCANCODE_X);
    // Z is still down from the rebinding. Feed's first poll applies these releases before X is
    // pressed, and X now gives B's bit.
    for (int code = 1; code < 512; code++)
        Push(Input{KEY_UP, code});
    EXPECT_EQ(Feed({{KEY_DOWN, SDL_SCANCODE_X}}), 0x3FD);
}

struct OverlayCase
{
    const char *name;
    std::vector<Input> inputs;   // after the overlay opened
    // Rows are the actions 0 to 10; column 0 holds the key bindings and column 1 the controller
    // bindings.
    int row, column;
    // waiting means the overlay is listening for the new binding of the selected cell.
    bool waiting, open;
    std::function<void(PcSettings &)> change;   // of the bindings, from the defaults
};

TEST_F(InputTest, OverlayMovesBindsAndRestores)
{
    AddPad();
    // A binding taken from another action is swapped, not duplicated: the right trigger goes to A,
    // so fast-forward, action 10, gets A's old button. In the delete row A takes Z and B gets X;
    // restoring B to Z then hands X back to A, and both are at their defaults again.
    const OverlayCase cases[] = {
        {"up wraps", {{KEY_DOWN, SDL_SCANCODE_UP}}, 10, 0, false, true, nullptr},
        {"down wraps", std::vector<Input>(11, Input{KEY_DOWN, SDL_SCANCODE_DOWN}), 0, 0, false, true, nullptr},
        {"columns", {{KEY_DOWN, SDL_SCANCODE_RIGHT}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN}}, 1, 1, false, true, nullptr},
        {"repeat does not count", {{KEY_REPEAT, SDL_SCANCODE_RETURN}}, 0, 0, false, true, nullptr},
        {"hotkeys refused as keys", {{KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_F1}, {KEY_DOWN, SDL_SCANCODE_F2}, {KEY_DOWN, SDL_SCANCODE_F11}, {KEY_DOWN, SDL_SCANCODE_T}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_A}}, 0, 0, true, true, nullptr},
        {"escape cancels", {{KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_ESCAPE}}, 0, 0, false, true, nullptr},
        {"B cancels a key binding", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_A}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_B}}, 0, 0, false, true, nullptr},
        {"key binding", {{KEY_DOWN, SDL_SCANCODE_DOWN}, {KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_Q}}, 1, 0, false, true, [](PcSettings &s) { s.key_bind[1] = SDL_SCANCODE_Q; }},
        {"keys ignored for a button", {{KEY_DOWN, SDL_SCANCODE_RIGHT}, {KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_Q}}, 0, 1, true, true, nullptr},
        {"B becomes a binding", {{KEY_DOWN, SDL_SCANCODE_RIGHT}, {KEY_DOWN, SDL_SCANCODE_RETURN}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_B}}, 0, 1, false, true, [](PcSettings &s) {
             s.pad_bind[0] = SDL_CONTROLLER_BUTTON_B;
             s.pad_bind[1] = SDL_CONTROLLER_BUTTON_A;
         }},
        {"trigger becomes a binding", {{KEY_DOWN, SDL_SCANCODE_RIGHT}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_A}, {PAD_AXIS, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000}, {PAD_AXIS, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000}}, 0, 1, false, true, [](PcSettings &s) {
             s.pad_bind[0] = PC_PAD_RIGHT_TRIGGER;
             s.pad_bind[10] = SDL_CONTROLLER_BUTTON_A;
         }},
        {"delete restores with a swap", {{KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_Z}, {KEY_DOWN, SDL_SCANCODE_DOWN}, {KEY_DOWN, SDL_SCANCODE_DELETE}}, 1, 0, false, true, nullptr},
        {"Y restores", {{KEY_DOWN, SDL_SCANCODE_RETURN}, {KEY_DOWN, SDL_SCANCODE_Q}, {PAD_DOWN, SDL_CONTROLLER_BUTTON_Y}}, 0, 0, false, true, nullptr},
        {"F1 closes", {{KEY_DOWN, SDL_SCANCODE_F1}}, 0, 0, false, false, nullptr},
        {"B closes", {{PAD_DOWN, SDL_CONTROLLER_BUTTON_B}}, 0, 0, false, false, nullptr},
    };
    for (const OverlayCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        gPcSettings = kPcSettingsDefaults;
        PcControlsToggle();
        // Back at the first cell.
        int column = 0;
        bool waiting = false;
        // PcControlsCursor returns the row and writes the other two values. Moving down wraps
        // after row 10, so the loop ends wherever the cursor started. PcControlsKey is called
        // directly, which leaves no key held for the polls that follow.
        while (PcControlsCursor(&column, &waiting) != 0)
            PcControlsKey(SDL_SCANCODE_DOWN);
        if (column != 0)
            PcControlsKey(SDL_SCANCODE_LEFT);
        std::vector<Input> inputs = c.inputs;
        Feed(inputs);
        EXPECT_EQ(PcControlsCursor(&column, &waiting), c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(waiting, c.waiting);
        EXPECT_EQ(PcControlsActive(), c.open);
        // Comparing the full set against an edited copy of the defaults also catches a change to
        // an action the case didn't mean to touch.
        PcSettings expected = kPcSettingsDefaults;
        if (c.change)
            c.change(expected);
        for (int i = 0; i < PC_ACTION_COUNT; i++)
        {
            EXPECT_EQ(gPcSettings.key_bind[i], expected.key_bind[i]) << "key of action " << i;
            EXPECT_EQ(gPcSettings.pad_bind[i], expected.pad_bind[i]) << "button of action " << i;
        }
        if (!c.open)
        {
            // 27 is SDL_SCANCODE_X, the default key of A, which the closing cases leave unchanged.
            EXPECT_NE(ReadFile("settings.ini").find("key_a = 27\n"), std::string::npos);
        }
        // The next case opens the overlay with a toggle, so it must be closed at this point.
        if (PcControlsActive())
            PcControlsToggle();
        for (int code = 1; code < 512; code++)
            Push(Input{KEY_UP, code});
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; button++)
            Push(Input{PAD_UP, button});
        Push(Input{PAD_AXIS, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0});
        Poll();
    }
}

TEST_F(InputTest, FilterHotkeyCyclesAndSaves)
{
    gPcSettings.filter = 3;
    Feed({{KEY_DOWN, SDL_SCANCODE_F2}});
    EXPECT_EQ(gPcSettings.filter, 4);
    // The leading newline ties the match to a whole line, so a longer setting name that ends in
    // "filter" can't satisfy it.
    EXPECT_NE(ReadFile("settings.ini").find("\nfilter = 4\n"), std::string::npos);
    // The filters run from 0 to 4, so the second press wraps 4 to 0. Had the repeat counted as
    // well, the result would be 1.
    Feed({{KEY_UP, SDL_SCANCODE_F2}, {KEY_DOWN, SDL_SCANCODE_F2}, {KEY_REPEAT, SDL_SCANCODE_F2}});
    EXPECT_EQ(gPcSettings.filter, 0);
}

TEST_F(InputTest, QuitEventSetsTheQuitFlag)
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    // Poll clears quit_ before it reads the queue, so the 1 below comes from this event.
    EXPECT_EQ(Poll(), 0x3FF);
    EXPECT_EQ(quit_, 1);
}

TEST_F(InputTest, BindingNames)
{
    // Written straight into the array, without the overlay's swap, so A and Start share Return.
    // SDL's own name for that key is "Return"; the overlay shows "Enter".
    gPcSettings.key_bind[0] = SDL_SCANCODE_RETURN;
    gPcSettings.key_bind[1] = 0;
    gPcSettings.key_bind[2] = 300;   // no name
    gPcSettings.pad_bind[0] = PC_PAD_LEFT_TRIGGER;
    // SDL's touchpad button, which has a name; the 50 below lies past its last button.
    gPcSettings.pad_bind[1] = 20;
    gPcSettings.pad_bind[2] = 50;
    EXPECT_STREQ(PcControlsKeyName(0), "Enter");
    EXPECT_STREQ(PcControlsKeyName(1), "-");
    EXPECT_STREQ(PcControlsKeyName(2), "-");
    EXPECT_STREQ(PcControlsKeyName(3), "Enter");   // Start keeps Return
    // Actions are not numbered like the register bits: action 4 is Up, whereas bit 4 is Right.
    EXPECT_STREQ(PcControlsKeyName(4), "Up");
    EXPECT_STREQ(PcControlsKeyName(10), "Tab");
    EXPECT_STREQ(PcControlsPadName(0), "LT");
    EXPECT_STREQ(PcControlsPadName(1), "Touchpad");
    EXPECT_STREQ(PcControlsPadName(2), "-");
    EXPECT_STREQ(PcControlsPadName(4), "D-pad Up");
    EXPECT_STREQ(PcControlsPadName(10), "RT");
    EXPECT_STREQ(PcControlsActionName(2), "SELECT");
    EXPECT_STREQ(PcControlsActionName(10), "FAST-FORWARD");
}

}   // namespace
