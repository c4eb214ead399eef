// Test content of the weather: flat-colour weather sheets and palettes, the
// gamma types, fade modes and the number tables, written into the weather's
// game data; and a small field screen that runs the weather each frame.
#pragma once
#include <vector>

#include "scene_harness.h"
#include "vnt/types.h"

namespace weather_world {

// Colour index 1 of every sheet is the weather's colour; the weather sprite
// palette's colour 1 (and the cloud and sandstorm palettes') is kColor.
constexpr u16 kColor = 0x7C1F;      // magenta
constexpr u16 kBackdrop = 0x2000;   // dark blue: the field behind the weather

// Writes the weather's game data (and a sine table), sets the save blocks
// and clears the weather record.
void Install();

// A fresh frame state: sprites, tasks, palette fade and buffers, then
// StartWeather.
void ResetAndStart();

// One field frame without the scene: the tasks, then the sprites.
void Frame();

// Runs the field screen (the field's own main callback) through the scene
// harness at a field width: in the first frame setUp runs (after Install and
// StartWeather, with sprites on and the backdrop set); perFrame(n) (when
// given) sees what frame n's tasks, sprites and palette fade left, from the
// start of frame n + 1, so the last frame is not seen.
std::vector<orvane_test::SceneFrame> RunWeatherScene(void (*setUp)(), void (*perFrame)(int frame), int frames,
                                                     int fieldWidth);

}   // namespace weather_world
