// The option table of the game library's command line.
#include "pc_options.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legality.h"
#include "pc_automation.h"
#include "pc_file.h"
#include "pc_host.h"
#include "pc_video.h"

int gPcLauncherMode;
int gPcLauncherBoxOption = 2;
int gPcTravelArrive;
PcDebugWarp gPcDebugWarp;
PcDebugGiveCritter gPcDebugGiveCritter[PC_DEBUG_GIVE_CRITTER_MAX];
PcDebugWild gPcDebugWild;
int gPcDebugPlaySe;
PcDebugGiveItem gPcDebugGiveItem;
PcDebugNet gPcDebugNet;

static int sGiveCritterCount;

void PcOptionsReset(PcRunOptions *opts)
{
    *opts = PcRunOptions{};
    gPcLauncherMode = 0;
    gPcLauncherBoxOption = 2;
    gPcTravelArrive = 0;
    gPcDebugWarp = PcDebugWarp{};
    for (PcDebugGiveCritter &entry : gPcDebugGiveCritter)
        entry = PcDebugGiveCritter{};
    gPcDebugWild = PcDebugWild{};
    gPcDebugPlaySe = 0;
    gPcDebugGiveItem = PcDebugGiveItem{};
    gPcDebugNet = PcDebugNet{};
    sGiveCritterCount = 0;
}

int PcOptionNumber(const char *text)
{
    errno = 0;
    char *end = nullptr;
    long value = strtol(text, &end, 10);
    if (end == text)
        return 0;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

// A frontend window id: all digits, non-zero, within 32 bits.
static bool ParseWindowId(const char *text, unsigned long *out)
{
    if (text[0] < '0' || text[0] > '9')
        return false;
    unsigned long long value = 0;
    for (const char *p = text; *p != 0; p++)
    {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (unsigned)(*p - '0');
        if (value > 0xFFFFFFFFull)
            return false;
    }
    if (value == 0)
        return false;
    *out = (unsigned long)value;
    return true;
}

static int PcBoxesMode(const char *mode)
{
    if (strcmp(mode, "withdraw") == 0)
        return 0;
    if (strcmp(mode, "deposit") == 0)
        return 1;
    if (strcmp(mode, "items") == 0)
        return 3;
    if (strcmp(mode, "view") == 0 || strcmp(mode, "organize") == 0 || strcmp(mode, "move") == 0 ||
        strcmp(mode, "details") == 0)
        return 2;
    return -1;
}

int PcParseOptions(int argc, char **argv, PcRunOptions *opts)
{
    for (int i = 1; i < argc; i++)
    {
        const char *arg = argv[i];
        int left = argc - 1 - i;   // arguments after this one
#define IS(name) (strcmp(arg, name) == 0)
#define NUM(k) PcOptionNumber(argv[i + (k)])
        if (IS("--headless"))
        {
            opts->headless = true;
        }
        else if (IS("--frames") && left >= 1)
        {
            opts->frameLimit = NUM(1);
            i += 1;
        }
        else if (IS("--dump") && left >= 1)
        {
            opts->dumpPath = argv[++i];
        }
        else if (IS("--input") && left >= 1)
        {
            opts->inputActive = PcTestLoadInput(argv[++i]) == 0 || opts->inputActive;
        }
        else if (IS("--wav") && left >= 1)
        {
            PcTestCloseWav();
            PcTestOpenWav(argv[++i]);
        }
        else if (IS("--mute"))
        {
            opts->mute = true;
        }
        else if (IS("--pc-boxes"))
        {
            gPcLauncherMode = 1;
            if (left >= 1 && argv[i + 1][0] != '-')
            {
                const char *mode = argv[++i];
                int action = PcBoxesMode(mode);
                if (action < 0)
                {
                    fprintf(stderr, "Unknown PC Boxes mode: %s\n", mode);
                    return 2;
                }
                gPcLauncherBoxOption = action;
            }
        }
        else if (IS("--mystery-gift"))
        {
            gPcLauncherMode = 2;
        }
        else if (IS("--launcher-parent") && left >= 1)
        {
            unsigned long window = 0;
            if (!ParseWindowId(argv[++i], &window) || !PcVideoParentExists(window))
            {
                fprintf(stderr, "The launcher parent window is not valid.\n");
                return 2;
            }
            PcVideoSetParent(window);
        }
        else if (IS("--gl-dump") && left >= 1)
        {
            opts->glDumpPath = argv[++i];
        }
        else if (IS("--warp") && left >= 4)
        {
            gPcDebugWarp = PcDebugWarp{1, NUM(1), NUM(2), NUM(3), NUM(4)};
            i += 4;
        }
        else if (IS("--dump-legality") && left >= 1)
        {
            return PcDumpLegality(argv[i + 1]);
        }
        else if (IS("--travel"))
        {
            gPcTravelArrive = 1;
        }
        else if (IS("--net-autojoin"))
        {
            gPcDebugNet.autojoin = 1;
        }
        else if (IS("--net-travel"))
        {
            gPcDebugNet.travel = 1;
        }
        else if (IS("--net-accept"))
        {
            gPcDebugNet.accept = 1;
        }
        else if (IS("--net-chat") && left >= 1)
        {
            snprintf(gPcDebugNet.chat, sizeof(gPcDebugNet.chat), "%s", argv[++i]);
        }
        else if (IS("--net-request") && left >= 1)
        {
            gPcDebugNet.request_kind = NUM(1);
            i += 1;
        }
        else if (IS("--paced"))
        {
            opts->paced = true;
        }
        else if (IS("--save-file"))
        {
            if (left < 1 || argv[i + 1][0] == 0 || argv[i + 1][0] == '-')
            {
                fprintf(stderr, "--save-file requires a cartridge save path.\n");
                return 2;
            }
            opts->savePath = argv[++i];
        }
        else if (IS("--data-dir") && left >= 1)
        {
            const char *dir = argv[++i];
            if (!PcMakeDir(dir) || !PcChangeDir(dir))
            {
                fprintf(stderr, "Could not open save directory: %s\n", dir);
                return 2;
            }
        }
        else if (IS("--give-item") && left >= 2)
        {
            gPcDebugGiveItem = PcDebugGiveItem{NUM(1), NUM(2)};
            i += 2;
        }
        else if (IS("--give-critter") && left >= 2)
        {
            if (sGiveCritterCount < PC_DEBUG_GIVE_CRITTER_MAX)
                gPcDebugGiveCritter[sGiveCritterCount++] = PcDebugGiveCritter{NUM(1), NUM(2)};
            i += 2;
        }
        else if (IS("--controls"))
        {
            opts->openControls = true;
        }
        else if (IS("--play-se") && left >= 1)
        {
            gPcDebugPlaySe = NUM(1);
            i += 1;
        }
        else if (IS("--wild-battle") && left >= 3)
        {
            gPcDebugWild = PcDebugWild{NUM(1), NUM(2), NUM(3)};
            i += 3;
        }
        else if (IS("--field-width") && left >= 1)
        {
            // The frame buffer holds 960 pixels a line: wider is limited.
            int width = NUM(1);
            opts->fieldWidth = width <= 0 ? 0 : (width > PC_FRAME_MAX_WIDTH ? PC_FRAME_MAX_WIDTH : width);
            i += 1;
        }
        else if (IS("--shots") && left >= 2)
        {
            opts->shotInterval = NUM(1);
            opts->shotDir = argv[i + 2];
            i += 2;
        }
        else if ((IS("--rom") || IS("--crtr")) && left >= 1)
        {
            // Read by the asset-pack loader before this scan.
            i += 1;
        }
#undef IS
#undef NUM
    }
    return -1;
}
