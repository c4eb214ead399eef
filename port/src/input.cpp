// Input: the keyboard and up to four game controllers into the key register,
// the PC hotkeys, the chat line's keys and the controls overlay that rebinds
// the eleven actions.
//
// Held keys and buttons are tracked from the events themselves, so every
// event in SDL's queue counts the same whether it was typed or pushed.
#include "pc_input.h"

#include <SDL.h>

#include <cstring>

#include "pc_chat.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "pc_video.h"

// Turns SDL events into the handheld's key word, in which a cleared bit means a held key. Key,
// button and axis events first update the held state and then go to one consumer: the chat line if
// active, else the controls overlay if open, else the hotkeys. Once the queue is empty,
// PcInputPoll compares the bindings in gPcSettings with the held state, or reports no keys while
// chat or overlay has the input. An event that closes either marks everything still down as
// swallowed, so it reaches the game only after a release and a new press.
#define PC_SCANCODES 512
// Bounds sPadSwallow and the check in PadCounts. Both trigger codes must lie below it, or a
// trigger binding would never count.
#define PC_PAD_CODES 102
// Roughly half of an SDL axis's range of -32768 to 32767. Comparisons are strict, so exactly 16000
// is not yet a press.
#define PC_AXIS_THRESHOLD 16000

// Bit positions in the key word that PcInputPoll returns. KEYS_ALL has all ten bits set and so
// stands for nothing held.
enum
{
    KEY_A = 0x001,
    KEY_B = 0x002,
    KEY_SELECT = 0x004,
    KEY_START = 0x008,
    KEY_RIGHT = 0x010,
    KEY_LEFT = 0x020,
    KEY_UP = 0x040,
    KEY_DOWN = 0x080,
    KEY_R = 0x100,
    KEY_L = 0x200,
    KEYS_ALL = 0x3FF,
};

// The key bit of the ten game actions, in binding order.
static const u16 kBindBit[10] = {KEY_A, KEY_B, KEY_SELECT, KEY_START, KEY_UP,
                                 KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_L, KEY_R};

// Same order as kBindBit and the binding arrays. Fast-forward comes last because it has no key
// bit, which lets the loop in PcInputPoll stop after ten.
static const char *const kActionNames[PC_ACTION_COUNT] = {
    "A", "B", "SELECT", "START", "UP", "DOWN", "LEFT", "RIGHT", "L", "R", "FAST-FORWARD"};

// Indexed by SDL's button number; the 21 entries match the range 0 to 20 that PadHolds accepts.
static const char *const kPadButtonNames[21] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start",
    "L Stick", "R Stick", "LB", "RB", "D-pad Up", "D-pad Down",
    "D-pad Left", "D-pad Right", "Share", "Paddle 1", "Paddle 2", "Paddle 3",
    "Paddle 4", "Touchpad"};

// One slot per open controller, which owns the SDL handle until ClosePad closes it. Slots are
// found by instance id, because device indices shift when a controller is unplugged.
struct Pad
{
    SDL_GameController *controller;   // null = free slot
    SDL_JoystickID id;
    u32 buttons;   // bit n: button n held
    Sint16 axes[SDL_CONTROLLER_AXIS_MAX];
};

static Pad sPads[PC_MAX_PADS];
static u8 sKeyHeld[PC_SCANCODES];
// Marks keys that are down but hidden from the game; PcInputPoll clears a mark once its key is up.
static u8 sKeySwallow[PC_SCANCODES];
static u8 sPadSwallow[PC_PAD_CODES];
// Whether the left (0) and right (1) trigger was past the threshold at its last overlay event;
// shared by all controllers.
static u8 sTriggerWas[2];
static bool sTextInputStopped;

// The row is an action index. Row and column keep their values when the overlay closes, so it
// reopens on the same cell. While waiting is set, the next acceptable press becomes the binding.
static struct
{
    bool open;
    int row;
    int column;   // 0 keyboard, 1 controller
    bool waiting;
} sOverlay;

// --- Controllers ---

static Pad *PadById(SDL_JoystickID id)
{
    // The handle test is needed because a free slot has id 0, which is also a valid instance id.
    for (Pad &pad : sPads)
        if (pad.controller != nullptr && pad.id == id)
            return &pad;
    return nullptr;
}

// Takes a device index, as the added event carries, while ClosePad takes an instance id. It does
// nothing for a controller already open, a plain joystick or when every slot is taken, so ClosePad
// can offer it all devices again.
static void OpenPad(int deviceIndex)
{
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || PadById(id) != nullptr || !SDL_IsGameController(deviceIndex))
        return;
    for (Pad &pad : sPads)
    {
        if (pad.controller != nullptr)
            continue;
        SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
        if (controller == nullptr)
            return;
        pad = Pad{};
        pad.controller = controller;
        pad.id = id;
        // Buttons already down at this point sent no event that TrackHeld could record, so the
        // starting state is read from the controller itself.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; b++)
            if (SDL_GameControllerGetButton(controller, (SDL_GameControllerButton)b))
                pad.buttons |= 1u << b;
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; a++)
            pad.axes[a] = SDL_GameControllerGetAxis(controller, (SDL_GameControllerAxis)a);
        return;
    }
}

static void ClosePad(SDL_JoystickID id)
{
    Pad *pad = PadById(id);
    if (pad == nullptr)
        return;
    // The handle must be closed before the slot is cleared, since the slot holds the only copy of
    // it.
    SDL_GameControllerClose(pad->controller);
    *pad = Pad{};
    // A controller that found every slot taken gets the freed one.
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        OpenPad(i);
}

// Codes 0 to 20 test a button bit and the two trigger codes test an axis. Any other code counts as
// not held, so an action can be left unbound.
static bool PadHolds(const Pad &pad, int code)
{
    if (code >= 0 && code <= 20)
        return (pad.buttons >> code) & 1;
    if (code == PC_PAD_LEFT_TRIGGER)
        return pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] > PC_AXIS_THRESHOLD;
    if (code == PC_PAD_RIGHT_TRIGGER)
        return pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] > PC_AXIS_THRESHOLD;
    return false;
}

// A controller binding is held when any open controller holds it.
static bool PadBindingHeld(int code)
{
    for (const Pad &pad : sPads)
        if (pad.controller != nullptr && PadHolds(pad, code))
            return true;
    return false;
}

static bool KeyCounts(int scancode)
{
    // The range is tested before the arrays are indexed, because the code comes from the settings.
    // Scancode 0 is SDL's unknown key and never counts.
    return scancode > 0 && scancode < PC_SCANCODES && sKeyHeld[scancode] && !sKeySwallow[scancode];
}

static bool PadCounts(int code)
{
    return code >= 0 && code < PC_PAD_CODES && PadBindingHeld(code) && !sPadSwallow[code];
}

// What is held now does not reach the game until it has been released once.
static void SwallowHeldKeys(void)
{
    // Overwrites all earlier marks, so a key that is up now loses its mark and one that is down
    // gains it.
    memcpy(sKeySwallow, sKeyHeld, sizeof(sKeySwallow));
    for (int code = 0; code < PC_PAD_CODES; code++)
        sPadSwallow[code] = PadBindingHeld(code) ? 1 : 0;
}

// --- Controls overlay ---

bool PcControlsActive(void)
{
    return sOverlay.open;
}

// Opening changes only the flag. Closing also abandons a pending capture and saves the settings.
// Held keys are not swallowed here; the event handlers do that after calling it.
void PcControlsToggle(void)
{
    if (!sOverlay.open)
    {
        sOverlay.open = true;
        return;
    }
    sOverlay.open = false;
    sOverlay.waiting = false;
    PcSettingsSave();
}

// Binds the selected cell; an action that had the same binding in that column
// takes the selected action's old one.
static void SetBinding(int value)
{
    int *binds = sOverlay.column == 0 ? gPcSettings.key_bind : gPcSettings.pad_bind;
    int old = binds[sOverlay.row];
    // Swapping keeps bindings unique within a column. If A has 4 and B has 7, binding A to 7
    // leaves B with 4. The old value must be read before the row is overwritten.
    for (int i = 0; i < PC_ACTION_COUNT; i++)
        if (i != sOverlay.row && binds[i] == value)
            binds[i] = old;
    binds[sOverlay.row] = value;
    sOverlay.waiting = false;
    PcSettingsSave();
}

// Goes through SetBinding, so another action that has taken the default in the meantime receives
// this row's current binding in exchange.
static void RestoreDefault(void)
{
    SetBinding(sOverlay.column == 0 ? gPcDefaultKeyBind[sOverlay.row]
                                    : gPcDefaultPadBind[sOverlay.row]);
}

static void MoveRow(int step)
{
    // Adding the count keeps the dividend from going negative, as % would then give a negative
    // row. With eleven actions, stepping up from row 0 gives (0 - 1 + 11) % 11 = 10.
    sOverlay.row = (sOverlay.row + step + PC_ACTION_COUNT) % PC_ACTION_COUNT;
}

void PcControlsKey(int scancode)
{
    if (!sOverlay.open)
        return;
    if (sOverlay.waiting)
    {
        // Escape cancels in either column and therefore cannot be bound. The excluded keys are
        // those HotkeyEvent acts on. A refused key leaves the capture waiting.
        if (scancode == SDL_SCANCODE_ESCAPE)
            sOverlay.waiting = false;
        else if (sOverlay.column == 0 && scancode > 0 && scancode < PC_SCANCODES &&
                 scancode != SDL_SCANCODE_F1 && scancode != SDL_SCANCODE_F2 &&
                 scancode != SDL_SCANCODE_F11 && scancode != SDL_SCANCODE_T)
            SetBinding(scancode);
        return;
    }
    switch (scancode)
    {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        sOverlay.waiting = true;
        break;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_F1:
        PcControlsToggle();
        break;
    case SDL_SCANCODE_DELETE:
        RestoreDefault();
        break;
    case SDL_SCANCODE_UP:
        MoveRow(-1);
        break;
    case SDL_SCANCODE_DOWN:
        MoveRow(1);
        break;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
        // With two columns, left and right both just switch to the other one.
        sOverlay.column ^= 1;
        break;
    default:
        break;
    }
}

void PcControlsPad(int button)
{
    if (!sOverlay.open)
        return;
    if (sOverlay.waiting)
    {
        bool valid = (button >= 0 && button <= 20) || button == PC_PAD_LEFT_TRIGGER ||
                     button == PC_PAD_RIGHT_TRIGGER;
        // In the controller column B is itself a bindable button, so a capture there is cancelled
        // with Escape. In the keyboard column no button can be bound, which frees B to cancel.
        if (sOverlay.column == 1 && valid)
            SetBinding(button);
        else if (sOverlay.column == 0 && button == SDL_CONTROLLER_BUTTON_B)
            sOverlay.waiting = false;
        return;
    }
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        sOverlay.waiting = true;
        break;
    case SDL_CONTROLLER_BUTTON_B:
        PcControlsToggle();
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        RestoreDefault();
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        MoveRow(-1);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        MoveRow(1);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        sOverlay.column ^= 1;
        break;
    default:
        break;
    }
}

// Returns the selected row; either output pointer may be null.
int PcControlsCursor(int *column, bool *waiting)
{
    if (column != nullptr)
        *column = sOverlay.column;
    if (waiting != nullptr)
        *waiting = sOverlay.waiting;
    return sOverlay.row;
}

const char *PcControlsActionName(int index)
{
    return index >= 0 && index < PC_ACTION_COUNT ? kActionNames[index] : "-";
}

const char *PcControlsKeyName(int index)
{
    if (index < 0 || index >= PC_ACTION_COUNT)
        return "-";
    int code = gPcSettings.key_bind[index];
    if (code == SDL_SCANCODE_RETURN)
        return "Enter";
    const char *name = code > 0 && code < PC_SCANCODES ? SDL_GetScancodeName((SDL_Scancode)code) : "";
    // SDL gives an empty name for a scancode it has no name for, which is shown as a dash just
    // like an out-of-range code.
    return name != nullptr && name[0] != 0 ? name : "-";
}

const char *PcControlsPadName(int index)
{
    if (index < 0 || index >= PC_ACTION_COUNT)
        return "-";
    int code = gPcSettings.pad_bind[index];
    if (code == PC_PAD_LEFT_TRIGGER)
        return "LT";
    if (code == PC_PAD_RIGHT_TRIGGER)
        return "RT";
    return code >= 0 && code <= 20 ? kPadButtonNames[code] : "-";
}

// --- Events ---

static void ToggleControlsFromHotkey(void)
{
    if (PcChatActive())
        return;
    PcControlsToggle();
    if (!sOverlay.open)
        SwallowHeldKeys();
}

static void LeaveChatLine(void)
{
    SDL_StopTextInput();
    // The Enter or Escape that ended the line is still down and would otherwise reach the game if
    // it is bound to an action.
    SwallowHeldKeys();
}

static void ChatEvent(const SDL_Event &event)
{
    if (event.type == SDL_TEXTINPUT)
    {
        PcChatTypeUtf8(event.text.text);
        return;
    }
    // Characters arrive as text events, so key presses only serve editing here. Repeats are let
    // through, which makes a held Backspace keep deleting.
    if (event.type != SDL_KEYDOWN)
        return;
    switch (event.key.keysym.scancode)
    {
    case SDL_SCANCODE_BACKSPACE:
        PcChatBackspace();
        break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        PcChatSubmit();
        LeaveChatLine();
        break;
    case SDL_SCANCODE_ESCAPE:
        PcChatCancel();
        LeaveChatLine();
        break;
    default:
        break;
    }
}

static void OverlayEvent(const SDL_Event &event)
{
    if (event.type == SDL_KEYDOWN && !event.key.repeat)
        PcControlsKey(event.key.keysym.scancode);
    else if (event.type == SDL_CONTROLLERBUTTONDOWN)
        PcControlsPad(event.cbutton.button);
    else if (event.type == SDL_CONTROLLERAXISMOTION &&
             (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
              event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT))
    {
        int side = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        bool now = event.caxis.value > PC_AXIS_THRESHOLD;
        // One pull sends many motion events, and only the crossing counts: values 9000, 17000,
        // 30000 make a single press at 17000.
        bool rising = now && !sTriggerWas[side];
        sTriggerWas[side] = now ? 1 : 0;
        // Adding side relies on the right trigger's code being one above the left's.
        if (rising)
            PcControlsPad(PC_PAD_LEFT_TRIGGER + side);
    }
    else
        return;
    // The press that closed the overlay is already in the held state, because TrackHeld ran first,
    // so it is swallowed too.
    if (!sOverlay.open)
        SwallowHeldKeys();
}

static void HotkeyEvent(const SDL_Event &event)
{
    if (event.type == SDL_CONTROLLERBUTTONDOWN)
    {
        int button = event.cbutton.button;
        Pad *pad = PadById(event.cbutton.which);
        // Fires on whichever of Back and Start goes down second, on the same controller. Testing
        // the pressed button keeps a third button from toggling again while both are held.
        if ((button == SDL_CONTROLLER_BUTTON_BACK || button == SDL_CONTROLLER_BUTTON_START) &&
            pad != nullptr && PadHolds(*pad, SDL_CONTROLLER_BUTTON_BACK) &&
            PadHolds(*pad, SDL_CONTROLLER_BUTTON_START))
            ToggleControlsFromHotkey();
        return;
    }
    // Ignoring repeats keeps a held F1, F2 or F11 from switching over and over.
    if (event.type != SDL_KEYDOWN || event.key.repeat)
        return;
    switch (event.key.keysym.scancode)
    {
    case SDL_SCANCODE_T:
        if (PcNetConnected())
        {
            PcChatOpen();
            SDL_StartTextInput();
        }
        break;
    case SDL_SCANCODE_ESCAPE:
        if (PcVideoIsEmbedded())
            PcVideoRequestLauncherExit();
        break;
    case SDL_SCANCODE_F1:
        ToggleControlsFromHotkey();
        break;
    case SDL_SCANCODE_F2:
        // Steps through 0 to 4, with 4 followed by 0.
        gPcSettings.filter = (gPcSettings.filter + 1) % 5;
        PcSettingsSave();
        break;
    case SDL_SCANCODE_F11:
        gPcSettings.fullscreen = !gPcSettings.fullscreen;
        PcSettingsApplyVideo();
        PcSettingsSave();
        break;
    default:
        break;
    }
}

// Keeps the held state of keys and controllers up to date.
static void TrackHeld(const SDL_Event &event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        int code = event.key.keysym.scancode;
        if (code > 0 && code < PC_SCANCODES)
            sKeyHeld[code] = event.type == SDL_KEYDOWN ? 1 : 0;
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        Pad *pad = PadById(event.cbutton.which);
        // The limit keeps the shift below within the 32 bits of buttons. Events of controllers
        // without a slot are ignored.
        if (pad != nullptr && event.cbutton.button < 32)
        {
            u32 bit = 1u << event.cbutton.button;
            pad->buttons = event.type == SDL_CONTROLLERBUTTONDOWN ? (pad->buttons | bit)
                                                                  : (pad->buttons & ~bit);
        }
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
    {
        Pad *pad = PadById(event.caxis.which);
        if (pad != nullptr && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
            pad->axes[event.caxis.axis] = event.caxis.value;
        break;
    }
    default:
        break;
    }
}

static void HandleEvent(const SDL_Event &event, int *quit)
{
    switch (event.type)
    {
    case SDL_QUIT:
        *quit = 1;
        return;
    case SDL_CONTROLLERDEVICEADDED:
        OpenPad(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(event.cdevice.which);
        return;
    default:
        break;
    }
    // Must come before the handlers, which look at the held state with this event included. It
    // also runs while chat or overlay is open, so releases there are noticed and no key stays
    // stuck down.
    TrackHeld(event);
    if (PcChatActive())
        ChatEvent(event);
    else if (sOverlay.open)
        OverlayEvent(event);
    else
        HotkeyEvent(event);
}

// Call once per poll of the game's keys. quit is only ever set to 1, so the caller must initialise
// it, while turbo is written on every call.
u16 PcInputPoll(int *quit, int *turbo)
{
    // SDL starts with text input on; the chat line turns it on when it opens.
    if (!sTextInputStopped)
    {
        // Text input stays on if the chat line is already active at the first poll; LeaveChatLine
        // turns it off later.
        if (!PcChatActive())
            SDL_StopTextInput();
        sTextInputStopped = true;
    }
    PcVideoKeepFocus();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, quit);

    // Tested after the queue is drained, so an event that just opened the chat or overlay already
    // blocks the game's keys in this poll.
    if (PcChatActive() || sOverlay.open)
    {
        *turbo = 0;
        return KEYS_ALL;
    }

    *turbo = KeyCounts(gPcSettings.key_bind[PC_ACTION_FAST_FORWARD]) ||
             PadCounts(gPcSettings.pad_bind[PC_ACTION_FAST_FORWARD]);

    u16 held = 0;
    // Either column is enough to hold an action. The loop covers the ten actions with a key bit;
    // fast-forward has gone to turbo above.
    for (int action = 0; action < 10; action++)
        if (KeyCounts(gPcSettings.key_bind[action]) || PadCounts(gPcSettings.pad_bind[action]))
            held |= kBindBit[action];
    // Only a release lifts a mark. If Enter closed the chat, it is ignored while it stays down,
    // its mark goes at the first poll that finds it up, and the next press counts.
    for (int code = 0; code < PC_SCANCODES; code++)
        if (!sKeyHeld[code])
            sKeySwallow[code] = 0;
    for (int code = 0; code < PC_PAD_CODES; code++)
        if (!PadBindingHeld(code))
            sPadSwallow[code] = 0;

    for (const Pad &pad : sPads)
    {
        if (pad.controller == nullptr)
            continue;
        // The left stick always steers, whatever the bindings and swallow marks say. SDL's
        // vertical axis grows downwards, so a positive y means down.
        int x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
        if (x > PC_AXIS_THRESHOLD)
            held |= KEY_RIGHT;
        if (x < -PC_AXIS_THRESHOLD)
            held |= KEY_LEFT;
        if (y > PC_AXIS_THRESHOLD)
            held |= KEY_DOWN;
        if (y < -PC_AXIS_THRESHOLD)
            held |= KEY_UP;
    }
    // Opposite directions can come together, for example one from a key and the other from a
    // stick. Both bits are dropped, so the game sees neither.
    if ((held & (KEY_LEFT | KEY_RIGHT)) == (KEY_LEFT | KEY_RIGHT))
        held &= (u16) ~(KEY_LEFT | KEY_RIGHT);
    if ((held & (KEY_UP | KEY_DOWN)) == (KEY_UP | KEY_DOWN))
        held &= (u16) ~(KEY_UP | KEY_DOWN);
    // Inverts to the register's sense: with only A held, 0x001 becomes 0x3FE, and with nothing
    // held the result is 0x3FF.
    return (u16)(~held & KEYS_ALL);
}
