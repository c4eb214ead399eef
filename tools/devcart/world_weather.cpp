// The development cartridge's weather: the route's passing clouds, read
// from world/weather.txt into the cloud weather's palette, sheet and start
// cells.
#include <cstdlib>
#include <cstring>

#include "field/field_weather.h"
#include "field/field_weather_effects.h"
#include "pc_fatal.h"
#include "world_content.h"

namespace devcart_world {

// Parses the weather text built into the program and fills the cloud weather's palette, tile sheet
// and start cells from it. InstallWeather clears the three targets, then reads the lines in order:
// palette and cloud lines in either order until an image line, and after that each line is a row
// of pixels for StoreCloudRow. Bgr555 converts the palette's colours. A last check catches input
// that ended too early.
static const char kWeatherSource[] =
#include "world/weather.txt"
    ;

// The cloud sprite is 64 x 64: eight rows of eight 4-bit tiles, one after
// the other (the field maps sprite tiles in one dimension).
constexpr int kCloudSize = 64;
constexpr int kTileBytes = 32;
// Two pixels share a byte, so 64 x 64 pixels take 2048 bytes.
static_assert(kCloudSize * kCloudSize / 2 == WEATHER_CLOUD_SHEET_SIZE, "the cloud image fills the sheet");

// Keeps the top five bits of each channel, with red in the lowest bits: FF8000 gives 31 | 16 << 5
// | 0 = 0x021F.
static u16 Bgr555(const std::string &rgb, int line)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(rgb.c_str(), &end, 16);
    if (rgb.size() != 6 || end == nullptr || *end != '\0')
        SourceError("weather.txt", line, "a colour is six hex digits RRGGBB");
    u32 r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return (u16)((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10));
}

static void StoreCloudRow(const SourceLine &row, int y)
{
    if ((int)row.text.size() != kCloudSize)
        SourceError("weather.txt", row.number, "a row of the cloud is 64 pixels wide");
    for (int x = 0; x < kCloudSize; x++)
    {
        char ch = row.text[(size_t)x];
        // 16 lies outside the 4-bit range and marks a bad character for the check below.
        u32 v = ch == '.'                ? 0
                : ch >= '0' && ch <= '9' ? (u32)(ch - '0')
                : ch >= 'A' && ch <= 'F' ? (u32)(ch - 'A' + 10)
                                         : 16;
        if (v > 15)
            SourceError("weather.txt", row.number, "a pixel is a hex digit or '.'");
        // Pixel x 13, y 10 falls in tile 1 * 8 + 1 = 9, at byte 9 * 32 + 2 * 4 + 2 = 298; x is
        // odd, so it takes the high half.
        int tile = (y / 8) * (kCloudSize / 8) + x / 8;
        u8 &out = gWeatherCloudTiles[tile * kTileBytes + (y % 8) * 4 + (x % 8) / 2];
        // The OR keeps the neighbouring pixel's half of the byte, and relies on InstallWeather
        // having zeroed the sheet.
        out |= (u8)(x % 2 == 0 ? v : v << 4);
    }
}

void InstallWeather()
{
    memset(gCloudsWeatherPalette, 0, sizeof(gCloudsWeatherPalette));
    memset(gWeatherCloudTiles, 0, sizeof(gWeatherCloudTiles));
    memset(sCloudSpriteMapCoords, 0, sizeof(sCloudSpriteMapCoords));
    std::vector<SourceLine> lines = SourceLines(kWeatherSource);
    bool palette = false;
    // rows stays -1 until the image line, then counts the rows stored.
    int clouds = 0, rows = -1;
    for (const SourceLine &l : lines)
    {
        if (rows >= 0)
        {
            if (rows == kCloudSize)
                SourceError("weather.txt", l.number, "the cloud is 64 rows tall");
            StoreCloudRow(l, rows++);
            continue;
        }
        std::vector<std::string> w = Words(l.text);
        // A second palette line fails this test and ends in the error branch, as does a cloud
        // beyond NUM_CLOUD_SPRITES.
        if (w.size() == 17 && w[0] == "palette" && !palette)
        {
            for (int c = 0; c < 16; c++)
                gCloudsWeatherPalette[c] = Bgr555(w[(size_t)c + 1], l.number);
            palette = true;
        }
        else if (w.size() == 3 && w[0] == "cloud" && clouds < NUM_CLOUD_SPRITES)
        {
            int x = std::atoi(w[1].c_str()), y = std::atoi(w[2].c_str());
            if (x < 0 || y < 0 || x > 255 || y > 255)
                SourceError("weather.txt", l.number, "a cloud starts over a map cell 0-255");
            sCloudSpriteMapCoords[clouds++] = WeatherCoords{(s16)x, (s16)y};
        }
        else if (w.size() == 1 && w[0] == "image")
            rows = 0;
        else
            SourceError("weather.txt", l.number,
                        "expected: palette and 16 colours, cloud X Y (three of them), then image and its rows");
    }
    if (!palette || clouds != NUM_CLOUD_SPRITES || rows != kCloudSize)
        PcFatal("development cartridge: world/weather.txt needs a palette, three clouds and a 64-row image");
}

}   // namespace devcart_world
