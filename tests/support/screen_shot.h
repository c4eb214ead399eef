// A 240 x 160 screen shot written by the automation as a BMP, read back as
// the renderer's output words, for tests of whole runs of the game.
#pragma once
#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "vnt/types.h"

namespace orvane_test {

struct Shot
{
    int frame = 0;
    std::vector<u32> pixels;   // 240 x 160
    u32 at(int x, int y) const { return pixels[(size_t)y * 240 + x]; }
};

// Reads a shot; false when the file is missing or not 240 x 160.
inline bool LoadShot(const std::string &path, Shot *shot)
{
    SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr)
        return false;
    SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        return false;
    bool ok = rgba->w == 240 && rgba->h == 160;
    if (ok)
    {
        shot->pixels.resize(240 * 160);
        for (int y = 0; y < 160; y++)
            memcpy(&shot->pixels[(size_t)y * 240], (const u8 *)rgba->pixels + (size_t)y * rgba->pitch, 240 * 4);
    }
    SDL_FreeSurface(rgba);
    return ok;
}

}   // namespace orvane_test
