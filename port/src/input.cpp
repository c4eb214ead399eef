// Input polling. Until the full input module lands, the keyboard is read with
// the default bindings of the settings and window close ends the run.
#include "pc_input.h"

#include <SDL.h>

#include "pc_settings.h"

static bool sControlsOpen;

u16 PcInputPoll(int *quit, int *turbo)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            *quit = 1;
    int count = 0;
    const Uint8 *state = SDL_GetKeyboardState(&count);
    // Key bits in the order of the key register: A, B, Select, Start, Right,
    // Left, Up, Down, R, L; the bindings are in the settings' action order
    // (A, B, Select, Start, Up, Down, Left, Right, L, R, fast-forward).
    static const int kActionOfBit[10] = {0, 1, 2, 3, 7, 6, 4, 5, 9, 8};
    u16 keys = 0x3FF;
    for (int bit = 0; bit < 10; bit++)
    {
        int code = gPcSettings.key_bind[kActionOfBit[bit]];
        if (code >= 0 && code < count && state[code])
            keys &= (u16)~(1u << bit);
    }
    int turboCode = gPcSettings.key_bind[10];
    *turbo = (turboCode >= 0 && turboCode < count && state[turboCode]) ? 1 : 0;
    return keys;
}

bool PcControlsActive(void)
{
    return sControlsOpen;
}

void PcControlsToggle(void)
{
    sControlsOpen = !sControlsOpen;
}
