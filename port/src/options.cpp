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

// --- The option table ---

// One option as the scan meets it. `operands` are the arguments after it, of
// which `left` exist; a handler that takes an optional operand beyond the
// option's count adds it to `extra`.
struct OptionCall
{
    char **operands;
    int left;
    PcRunOptions *opts;
    int extra;
};

// Answers -1 to go on, or the exit code the run must return at once.
using OptionHandler = int (*)(OptionCall *call);

struct OptionEntry
{
    const char *name;
    int operands;   // arguments the option needs; with fewer left it is skipped
    OptionHandler handler;
};

constexpr int kGoOn = -1;

// Operand k read as a number.
static int Num(const OptionCall *call, int k)
{
    return PcOptionNumber(call->operands[k]);
}

static int OptHeadless(OptionCall *call)
{
    call->opts->headless = true;
    return kGoOn;
}

// Whether text is a whole decimal number as PcOptionNumber reads it.
static bool IsNumber(const char *text)
{
    char *end = nullptr;
    strtol(text, &end, 10);
    return end != text && *end == 0;
}

// A limit that is not a number would run a headless game for ever.
static int OptFrames(OptionCall *call)
{
    if (!IsNumber(call->operands[0]))
    {
        fprintf(stderr, "--frames needs a number of frames, not \"%s\".\n", call->operands[0]);
        return 2;
    }
    call->opts->frameLimit = Num(call, 0);
    return kGoOn;
}

static int OptDump(OptionCall *call)
{
    call->opts->dumpPath = call->operands[0];
    return kGoOn;
}

// A script that cannot be opened leaves the keyboard in charge; one that was
// opened and refused ends the run, which would otherwise play without it.
static int OptInput(OptionCall *call)
{
    int loaded = PcTestLoadInput(call->operands[0]);
    if (loaded == PC_TEST_INPUT_REFUSED)
        return 2;
    call->opts->inputActive = loaded == PC_TEST_INPUT_LOADED || call->opts->inputActive;
    return kGoOn;
}

static int OptWav(OptionCall *call)
{
    PcTestCloseWav();
    PcTestOpenWav(call->operands[0]);
    return kGoOn;
}

static int OptMute(OptionCall *call)
{
    call->opts->mute = true;
    return kGoOn;
}

// The mode operand is optional: an argument that starts with '-' is the next option.
static int OptPcBoxes(OptionCall *call)
{
    gPcLauncherMode = 1;
    if (call->left >= 1 && call->operands[0][0] != '-')
    {
        const char *mode = call->operands[0];
        call->extra = 1;
        int action = PcBoxesMode(mode);
        if (action < 0)
        {
            fprintf(stderr, "Unknown PC Boxes mode: %s\n", mode);
            return 2;
        }
        gPcLauncherBoxOption = action;
    }
    return kGoOn;
}

static int OptMysteryGift(OptionCall *)
{
    gPcLauncherMode = 2;
    return kGoOn;
}

static int OptLauncherParent(OptionCall *call)
{
    unsigned long window = 0;
    if (!ParseWindowId(call->operands[0], &window) || !PcVideoParentExists(window))
    {
        fprintf(stderr, "The launcher parent window is not valid.\n");
        return 2;
    }
    PcVideoSetParent(window);
    return kGoOn;
}

static int OptGlDump(OptionCall *call)
{
    call->opts->glDumpPath = call->operands[0];
    return kGoOn;
}

static int OptWarp(OptionCall *call)
{
    gPcDebugWarp = PcDebugWarp{1, Num(call, 0), Num(call, 1), Num(call, 2), Num(call, 3)};
    return kGoOn;
}

static int OptDumpLegality(OptionCall *call)
{
    return PcDumpLegality(call->operands[0]);
}

static int OptTravel(OptionCall *)
{
    gPcTravelArrive = 1;
    return kGoOn;
}

static int OptNetAutojoin(OptionCall *)
{
    gPcDebugNet.autojoin = 1;
    return kGoOn;
}

static int OptNetTravel(OptionCall *)
{
    gPcDebugNet.travel = 1;
    return kGoOn;
}

static int OptNetAccept(OptionCall *)
{
    gPcDebugNet.accept = 1;
    return kGoOn;
}

static int OptNetChat(OptionCall *call)
{
    snprintf(gPcDebugNet.chat, sizeof(gPcDebugNet.chat), "%s", call->operands[0]);
    return kGoOn;
}

static int OptNetRequest(OptionCall *call)
{
    gPcDebugNet.request_kind = Num(call, 0);
    return kGoOn;
}

static int OptPaced(OptionCall *call)
{
    call->opts->paced = true;
    return kGoOn;
}

// A missing path ends the run instead of being skipped.
static int OptSaveFile(OptionCall *call)
{
    if (call->left < 1 || call->operands[0][0] == 0 || call->operands[0][0] == '-')
    {
        fprintf(stderr, "--save-file requires a cartridge save path.\n");
        return 2;
    }
    call->opts->savePath = call->operands[0];
    call->extra = 1;
    return kGoOn;
}

static int OptDataDir(OptionCall *call)
{
    const char *dir = call->operands[0];
    if (!PcMakeDir(dir) || !PcChangeDir(dir))
    {
        fprintf(stderr, "Could not open save directory: %s\n", dir);
        return 2;
    }
    return kGoOn;
}

static int OptGiveItem(OptionCall *call)
{
    gPcDebugGiveItem = PcDebugGiveItem{Num(call, 0), Num(call, 1)};
    return kGoOn;
}

// Requests beyond the table are dropped; their operands are still taken.
static int OptGiveCritter(OptionCall *call)
{
    if (sGiveCritterCount < PC_DEBUG_GIVE_CRITTER_MAX)
        gPcDebugGiveCritter[sGiveCritterCount++] = PcDebugGiveCritter{Num(call, 0), Num(call, 1)};
    return kGoOn;
}

static int OptControls(OptionCall *call)
{
    call->opts->openControls = true;
    return kGoOn;
}

static int OptPlaySe(OptionCall *call)
{
    gPcDebugPlaySe = Num(call, 0);
    return kGoOn;
}

static int OptWildBattle(OptionCall *call)
{
    gPcDebugWild = PcDebugWild{Num(call, 0), Num(call, 1), Num(call, 2)};
    return kGoOn;
}

static int OptFieldWidth(OptionCall *call)
{
    // The frame buffer holds 960 pixels a line: wider is limited.
    int width = Num(call, 0);
    call->opts->fieldWidth = width <= 0 ? 0 : (width > PC_FRAME_MAX_WIDTH ? PC_FRAME_MAX_WIDTH : width);
    return kGoOn;
}

static int OptShots(OptionCall *call)
{
    call->opts->shotInterval = Num(call, 0);
    call->opts->shotDir = call->operands[1];
    return kGoOn;
}

// Read by the asset-pack loader before this scan: only its operand is taken.
static int OptAssetPack(OptionCall *)
{
    return kGoOn;
}

static const OptionEntry sOptions[] = {
    {"--headless", 0, OptHeadless},
    {"--frames", 1, OptFrames},
    {"--dump", 1, OptDump},
    {"--input", 1, OptInput},
    {"--wav", 1, OptWav},
    {"--mute", 0, OptMute},
    {"--pc-boxes", 0, OptPcBoxes},
    {"--mystery-gift", 0, OptMysteryGift},
    {"--launcher-parent", 1, OptLauncherParent},
    {"--gl-dump", 1, OptGlDump},
    {"--warp", 4, OptWarp},
    {"--dump-legality", 1, OptDumpLegality},
    {"--travel", 0, OptTravel},
    {"--net-autojoin", 0, OptNetAutojoin},
    {"--net-travel", 0, OptNetTravel},
    {"--net-accept", 0, OptNetAccept},
    {"--net-chat", 1, OptNetChat},
    {"--net-request", 1, OptNetRequest},
    {"--paced", 0, OptPaced},
    {"--save-file", 0, OptSaveFile},
    {"--data-dir", 1, OptDataDir},
    {"--give-item", 2, OptGiveItem},
    {"--give-critter", 2, OptGiveCritter},
    {"--controls", 0, OptControls},
    {"--play-se", 1, OptPlaySe},
    {"--wild-battle", 3, OptWildBattle},
    {"--field-width", 1, OptFieldWidth},
    {"--shots", 2, OptShots},
    {"--rom", 1, OptAssetPack},
    {"--crtr", 1, OptAssetPack},
};

const char *PcOptionName(int index)
{
    if (index < 0 || index >= (int)ARRAY_COUNT(sOptions))
        return nullptr;
    return sOptions[index].name;
}

static const OptionEntry *FindOption(const char *arg)
{
    for (const OptionEntry &entry : sOptions)
        if (strcmp(arg, entry.name) == 0)
            return &entry;
    return nullptr;
}

int PcParseOptions(int argc, char **argv, PcRunOptions *opts)
{
    for (int i = 1; i < argc; i++)
    {
        const OptionEntry *entry = FindOption(argv[i]);
        int left = argc - 1 - i;   // arguments after this one
        // Unknown arguments, and options without their operands, are skipped one at a time.
        if (entry == nullptr || left < entry->operands)
            continue;
        OptionCall call = {&argv[i + 1], left, opts, 0};
        int result = entry->handler(&call);
        if (result != kGoOn)
            return result;
        i += entry->operands + call.extra;
    }
    return kGoOn;
}
