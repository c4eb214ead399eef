// The command-line options of the game library.
#pragma once
#include "vnt/types.h"

struct PcRunOptions;

#define PC_DEBUG_GIVE_CRITTER_MAX 6

struct PcDebugWarp
{
    int pending, group, num, x, y;
};

struct PcDebugGiveCritter
{
    int species, level;
};

struct PcDebugWild
{
    int species, level, shiny;
};

struct PcDebugGiveItem
{
    int item, count;
};

struct PcDebugNet
{
    int autojoin, request_kind, accept, travel;
    char chat[64];
};

// Launcher modes: 0 normal game, 1 PC boxes, 2 mystery gift.
extern int gPcLauncherMode;
// The storage action the PC boxes mode opens with (0 withdraw, 1 deposit,
// 2 move creatures, 3 move items).
extern int gPcLauncherBoxOption;
extern int gPcTravelArrive;

// Requests from the command line, each carried out once by the overworld.
extern PcDebugWarp gPcDebugWarp;
extern PcDebugGiveCritter gPcDebugGiveCritter[PC_DEBUG_GIVE_CRITTER_MAX];
extern PcDebugWild gPcDebugWild;
extern int gPcDebugPlaySe;
extern PcDebugGiveItem gPcDebugGiveItem;
extern PcDebugNet gPcDebugNet;

// Resets the options, modes and requests to their start values.
void PcOptionsReset(PcRunOptions *opts);

// Scans argv[1..] into opts and the globals above. Returns -1 to go on, or
// the exit code the run must return at once (after printing its message).
int PcParseOptions(int argc, char **argv, PcRunOptions *opts);

// Reads a decimal integer as the options do: leading spaces and a sign, the
// digits that follow, anything else ends it; no digits read as 0; values
// beyond int are limited to int.
int PcOptionNumber(const char *text);

// The names of the options the scan knows, in table order; null past the end.
const char *PcOptionName(int index);
