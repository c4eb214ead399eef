// Game corner coins: the saved count, read through the save's key, with its
// add and remove rules, and the coin window.
#include "item/coins.h"

#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/money.h"
#include "system/save_blocks.h"

// Keeps the coin count in the save XORed with the low 16 bits of the save's key, and shows an
// amount in a small bordered window. AddCoins and RemoveCoins work on the plain number from
// GetCoins and store it through SetCoins. ShowCoinsWindow opens a window whose id is held in
// sCoinsWindowId until HideCoinsWindow frees it, while the parameterized pair draws into a window
// the caller owns. The windows print the amount they are given and do not read the save, so
// callers must print again after a change.
PC_ASSET_DATA(u8, gText_Coins, COINS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Coins_2, COINS_TEXT_CAPACITY);

#define COINS_WINDOW_WIDTH 8
#define COINS_WINDOW_HEIGHT 3
#define COINS_WINDOW_PALETTE 15
#define COINS_WINDOW_BASE_BLOCK 0x20
#define COINS_FRAME_TILE 0x21D
#define COINS_FRAME_PALETTE 13
#define COINS_DIGITS 4
#define COINS_TEXT_RIGHT 64   // the amount's text ends at this pixel
#define COINS_TEXT_Y 12
#define COINS_PARAMETERIZED_X 16
#define TEXT_SPEED_INSTANT 0xFF

static u8 sCoinsWindowId = WINDOW_NONE;

static bool BoxOpen(void)
{
    // The remembered id counts only while its window still has this box's size and base block.
    // Otherwise it is forgotten, so printing and hiding leave a window that is not this box alone.
    if (!IsCurrencyBoxWindow(sCoinsWindowId, COINS_WINDOW_WIDTH, COINS_WINDOW_HEIGHT, COINS_WINDOW_BASE_BLOCK))
        sCoinsWindowId = WINDOW_NONE;
    return sCoinsWindowId != WINDOW_NONE;
}

u16 GetCoins(void)
{
    // XOR with the same key undoes itself: 100 (0x0064) with key bits 0x1234 is stored as 0x1250
    // and reads back as 0x0064. If the key changes, the stored count must be written anew.
    return (u16)(gSaveBlock1Ptr->coins ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

void SetCoins(u16 coinAmount)
{
    gSaveBlock1Ptr->coins = (u16)(coinAmount ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

// Returns FALSE only when the count is already at the cap. A sum above the cap is cut to it and
// still returns TRUE.
bool8 AddCoins(u16 toAdd)
{
    u16 coins = GetCoins();
    if (coins >= MAX_COINS)
        return FALSE;
    // The sum needs 32 bits: 9,000 + 60,000 would wrap to 3,464 in 16 bits and slip under the cap.
    u32 sum = (u32)coins + toAdd;
    SetCoins(sum > MAX_COINS ? MAX_COINS : (u16)sum);
    return TRUE;
}

// Takes all or nothing: with too few coins the count stays unchanged, and removing exactly the
// whole count leaves 0.
bool8 RemoveCoins(u16 toSub)
{
    u16 coins = GetCoins();
    if (coins < toSub)
        return FALSE;
    SetCoins((u16)(coins - toSub));
    return TRUE;
}

// --- The coin window ---

// gStringVar4: the amount right-aligned in four digits, through gText_Coins.
static void BuildCoinsText(u32 coinAmount)
{
    ConvertIntToDecimalStringN(gStringVar1, (s32)coinAmount, STR_CONV_MODE_RIGHT_ALIGN, COINS_DIGITS);
    StringExpandPlaceholders(gStringVar4, gText_Coins);
}

static void DrawFrameAndLabel(u8 windowId, u16 tileStart, u8 palette)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, tileStart, palette);
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_Coins_2, 0, 0, TEXT_SPEED_INSTANT, nullptr);
}

void ShowCoinsWindow(u32 coinAmount, u8 x, u8 y)
{
    // One window at a time: a second opening would leak the first.
    HideCoinsWindow();
    // The border is drawn around the window, so the contents start one tile in from the given
    // corner.
    WindowTemplate box = {0, (u8)(x + 1), (u8)(y + 1), COINS_WINDOW_WIDTH, COINS_WINDOW_HEIGHT, COINS_WINDOW_PALETTE,
                          COINS_WINDOW_BASE_BLOCK};
    u16 windowId = AddWindow(&box);
    if (windowId == WINDOW_NONE)
        return;
    sCoinsWindowId = (u8)windowId;
    FillWindowPixelBuffer(sCoinsWindowId, PIXEL_FILL(0));
    PutWindowTilemap(sCoinsWindowId);
    LoadStdWindowGfx(sCoinsWindowId, COINS_FRAME_TILE, COINS_FRAME_PALETTE * 16);
    DrawFrameAndLabel(sCoinsWindowId, COINS_FRAME_TILE, COINS_FRAME_PALETTE);
    PrintCoinsString(coinAmount);
}

void PrintCoinsString(u32 coinAmount)
{
    if (!BoxOpen())
        return;
    BuildCoinsText(coinAmount);
    s32 width = GetStringWidth(FONT_SMALL, gStringVar4, 0);
    // Subtracting the width lines up the right edge: a text 24 pixels wide starts at 40. Text
    // wider than 64 starts at 0, since the difference would be negative.
    u8 x = width < COINS_TEXT_RIGHT ? (u8)(COINS_TEXT_RIGHT - width) : 0;
    AddTextPrinterParameterized(sCoinsWindowId, FONT_SMALL, gStringVar4, x, COINS_TEXT_Y, 0, nullptr);
}

void HideCoinsWindow(void)
{
    if (!BoxOpen())
        return;
    // The window must still exist while its tiles and border are cleared, so it is removed last.
    ClearWindowTilemap(sCoinsWindowId);
    ClearStdWindowAndFrameToTransparent(sCoinsWindowId, TRUE);
    RemoveWindow(sCoinsWindowId);
    sCoinsWindowId = WINDOW_NONE;
}

void ShowCoinsWindow_Parameterized(u8 windowId, u16 tileStart, u8 palette, u32 coinAmount)
{
    DrawFrameAndLabel(windowId, tileStart, palette);
    PrintCoinsString_Parameterized(windowId, coinAmount, COINS_PARAMETERIZED_X, COINS_TEXT_Y, 0);
}

void PrintCoinsString_Parameterized(u8 windowId, u32 coinAmount, u8 x, u8 y, u8 speed)
{
    BuildCoinsText(coinAmount);
    AddTextPrinterParameterized(windowId, FONT_SMALL, gStringVar4, x, y, speed, nullptr);
}
