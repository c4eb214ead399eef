// The settings record with its defaults. Reading and writing settings.ini
// comes with the settings file module's full form; until then the defaults
// hold for every run.
#include "pc_settings.h"

const PcSettings kPcSettingsDefaults = {
    4, 0, 1, 0, 0, 0, 1, 8, 1, 4,
    {27, 29, 42, 40, 82, 81, 80, 79, 4, 22, 43},
    {0, 1, 4, 6, 11, 12, 13, 14, 9, 10, 101},
};

PcSettings gPcSettings = kPcSettingsDefaults;

void PcSettingsLoad(void)
{
    gPcSettings = kPcSettingsDefaults;
}

void PcSettingsSave(void)
{
}
