// What the trainer card's records and screen (trainer_card.cpp) and its sides
// (trainer_card_sides.cpp) share: the headers they read, the display and
// layout constants, the text and card helpers, and the drawing the screen's
// set-up, callbacks and task call.
#pragma once

#include "frontend/trainer_card.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critter_gfx.h"
#include "critter/critterdex.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/easy_chat.h"
#include "item/money.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"
#include "party/critter_icons.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/bios.h"
#include "system/edition.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "travel.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Constants both parts name ---

#define WIN_RANGE(a, b) (u16)(((a) << 8) | (b))
#define TEXT_SKIP_DRAW 0xFF   // print at once, copied by the caller
#define FLIP_LINES 160

// --- Drawing of the sides that the set-up, callbacks and task call ---

void PrintTimeOnCard(void);
bool8 PrintAllOnCardFront(void);
void DrawStarsAndBadgesOnCard(void);
void DrawCardScreenBackground(const u16 *tilemap);
void DrawCardFrontOrBack(const u16 *tilemap);
void DrawTrainerCardWindow(u8 windowId);
void CreateTrainerCardTrainerPic(void);

// --- Card and text helpers ---

// 0 or 1: any gender value but 1 reads as 0.
static inline u8 CardGender(const TrainerCard *card)
{
    return card->plmo.gender == 1 ? 1 : 0;
}

static inline u8 CardStars(const TrainerCard *card)
{
    return card->plmo.stars > TRAINER_CARD_MAX_STARS ? TRAINER_CARD_MAX_STARS : card->plmo.stars;
}

static inline bool8 CardHasIcon(u16 species)
{
    return species != 0 && species < CRITTER_ICON_TABLE_COUNT && GetCritterIconTiles(species, 0) != nullptr;
}

// Copies a text of at most srcMax bytes (ended there without an end byte)
// into dest of destSize bytes; returns the end byte written.
static inline u8 *CopyTextBounded(u8 *dest, u32 destSize, const u8 *src, u32 srcMax)
{
    u32 n = 0;
    while (n + 1 < destSize && n < srcMax && src[n] != EOS)
    {
        dest[n] = src[n];
        n++;
    }
    dest[n] = EOS;
    return dest + n;
}

static inline u8 *AppendTextBounded(u8 *dest, u32 destSize, const u8 *src, u32 srcMax)
{
    u32 used = 0;
    while (used + 1 < destSize && dest[used] != EOS)
        used++;
    return CopyTextBounded(dest + used, destSize - used, src, srcMax);
}

static inline u8 *AppendNumber(u8 *dest, u32 destSize, s32 value, StringConvertMode mode, u8 digits)
{
    u8 number[16];
    ConvertIntToDecimalStringN(number, value, mode, digits);
    return AppendTextBounded(dest, destSize, number, sizeof(number));
}

#define APPEND_TEXT(dest, text) AppendTextBounded(dest, sizeof(dest), text, sizeof(text))
