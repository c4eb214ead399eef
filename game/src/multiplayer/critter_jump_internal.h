// What the jumping minigame's rules (critter_jump.cpp) and its game flow
// (critter_jump_game.cpp) share: the headers they read and the game data both use.
#pragma once

#include "multiplayer/critter_jump.h"

#include <cstdio>
#include <cstring>

#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/digit_obj_util.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "item/item.h"
#include "pc_addr.h"
#include "system/heap.h"
#include "system/map_music.h"
#include "system/save.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/script.h"
#include "system/main.h"
#include "vnt/io_reg.h"
#include "critter/critter_info.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "system/random.h"
#include "system/sound.h"
