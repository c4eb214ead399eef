// The PC-side settings, kept in "settings.ini" in the working directory.
#pragma once

// The bindable actions, in the order of the bindings: A, B, Select, Start,
// Up, Down, Left, Right, L, R, fast-forward.
#define PC_ACTION_COUNT 11
#define PC_ACTION_FAST_FORWARD 10

struct PcSettings
{
    int window_scale;
    int fullscreen;
    int filter;
    int scaling;
    int color_correct;
    int widescreen;
    int vsync;
    int volume;
    int hq_audio;
    int fast_forward;
    int key_bind[PC_ACTION_COUNT];   // SDL keyboard scancodes 1-511, 0 = unbound
    int pad_bind[PC_ACTION_COUNT];   // SDL controller buttons 0-20, 100/101 = left/right trigger
    // The master server the online screens use when online.ini names none:
    // "host" or "host:port" (port 25565 when left out).
    char online_master[200];
};

extern PcSettings gPcSettings;

// The default bindings (the controls overlay restores single cells from them).
inline constexpr int gPcDefaultKeyBind[PC_ACTION_COUNT] = {27, 29, 42, 40, 82, 81, 80, 79, 4, 22, 43};
inline constexpr int gPcDefaultPadBind[PC_ACTION_COUNT] = {0, 1, 4, 6, 11, 12, 13, 14, 9, 10, 101};

// The defaults every run starts from.
extern const PcSettings kPcSettingsDefaults;

// Resets gPcSettings to the defaults, then applies "settings.ini" when it
// exists: every line "key = number" with a known key sets that field, limited
// to the field's range; "online_master = word" sets the master's address (a
// word of 1-199 printable characters; a longer one is ignored); anything
// else is ignored.
void PcSettingsLoad(void);

// Replaces "settings.ini" with the whole record. A file that cannot be written
// is left as it was, silently.
void PcSettingsSave(void);
