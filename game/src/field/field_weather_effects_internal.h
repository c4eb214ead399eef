// What the weathers' modules share: the headers they use, the bound of the
// building loop, the weather record and the sheet, sprite and sine helpers.
#pragma once

#include "field/field_weather_effects.h"

#include "field/event_objects.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "script/script.h"
#include "system/random.h"
#include "system/sound.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// The building loop of an initAll call stops after this many steps, so a
// weather that cannot finish building (no sprite slot, bad game data) hands
// the rest to its main instead of hanging the frame.
#define INIT_ALL_MAX_STEPS 8192

void LoadWeatherSheet(const SpriteSheet *sheet);
Sprite *NewWeatherSprite(const SpriteTemplate *tmpl, s16 x, s16 y, u8 subpriority);
s16 WeatherSineAt(u32 index);

// The weather record every callback works on.
static Weather *const w = gWeatherPtr;
