// The naming screen, as a stand-in screen.
#include "frontend/naming_screen.h"

#include "constants/characters.h"

NamingScreenRequest gNamingScreenRequest;
static MainCallback sReturnCallback;
static u8 sNameForTest[NAMING_SCREEN_NAME_LENGTH + 1];
static bool8 sHaveNameForTest;

static void CB2_NamingScreen(void)
{
    if (sHaveNameForTest && gNamingScreenRequest.buffer != nullptr)
    {
        u32 i = 0;
        for (; i < NAMING_SCREEN_NAME_LENGTH && sNameForTest[i] != EOS; i++)
            gNamingScreenRequest.buffer[i] = sNameForTest[i];
        gNamingScreenRequest.buffer[i] = EOS;
    }
    SetMainCallback2(sReturnCallback);
}

void DoNamingScreen(u8 mode, u8 *buffer, u16 species, u16 gender, u32 personality, MainCallback returnCallback)
{
    gNamingScreenRequest.count++;
    gNamingScreenRequest.mode = mode;
    gNamingScreenRequest.buffer = buffer;
    gNamingScreenRequest.species = species;
    gNamingScreenRequest.gender = gender;
    gNamingScreenRequest.personality = personality;
    sReturnCallback = returnCallback;
    SetMainCallback2(CB2_NamingScreen);
}

void SetNamingScreenNameForTest(const u8 *name)
{
    sHaveNameForTest = name != nullptr;
    u32 i = 0;
    for (; name != nullptr && i < NAMING_SCREEN_NAME_LENGTH && name[i] != EOS; i++)
        sNameForTest[i] = name[i];
    sNameForTest[i] = EOS;
}
