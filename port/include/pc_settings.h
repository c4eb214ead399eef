// The PC-side settings, kept in "settings.ini" in the working directory.
#pragma once

#define PC_ACTION_COUNT 11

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
    int key_bind[PC_ACTION_COUNT];
    int pad_bind[PC_ACTION_COUNT];
};

extern PcSettings gPcSettings;

// The defaults every run starts from.
extern const PcSettings kPcSettingsDefaults;

void PcSettingsLoad(void);
void PcSettingsSave(void);
