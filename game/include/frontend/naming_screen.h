// The naming screen, as far as other screens open it. Until the naming
// screen itself is built this is a stand-in screen that, one frame after it
// opens, writes the name set for tests (or leaves the buffer as it is) and
// returns.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

#define NAMING_SCREEN_PLAYER 0
#define NAMING_SCREEN_BOX 1
#define NAMING_SCREEN_RIVAL 2
#define NAMING_SCREEN_CRITTER 3
#define NAMING_SCREEN_NAME_LENGTH 10   // the longest name it writes, without the end

// Opens the screen of the mode; the name typed is written into the buffer
// and returnCallback is installed as main callback 2.
void DoNamingScreen(u8 mode, u8 *buffer, u16 species, u16 gender, u32 personality, MainCallback returnCallback);

// The name the stand-in screen writes (at most NAMING_SCREEN_NAME_LENGTH
// characters up to its end byte); null leaves the buffer unchanged.
void SetNamingScreenNameForTest(const u8 *name);
// What the last opening asked for.
struct NamingScreenRequest
{
    u32 count;
    u8 mode;
    u8 *buffer;
    u16 species;
    u16 gender;
    u32 personality;
};
extern NamingScreenRequest gNamingScreenRequest;
