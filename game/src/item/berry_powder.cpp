// Berry powder: the saved amount, stored combined with the save's key, its
// give, take and check rules with their specials, and the vendor's window.
#include "item/berry_powder.h"

#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/money.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script_menu.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

// Keeps a powder count XORed with the save's key and shows it in a small box. The give, take and
// check calls read the plain value through GetBerryPowder, and the first two write it back through
// SetBerryPowder. The box is tracked by one static window id, which BoxOpen checks before the box
// is reprinted or removed. Changing the amount does not redraw the box;
// PrintPlayerBerryPowderAmount does that.
PC_ASSET_DATA(u8, gOtherText_Powder, BERRY_POWDER_TEXT_CAPACITY);

#define POWDER_WINDOW_LEFT 1
#define POWDER_WINDOW_TOP 1
#define POWDER_WINDOW_WIDTH 8
#define POWDER_WINDOW_HEIGHT 3
#define POWDER_WINDOW_PALETTE 15
// The box takes 8 * 3 = 24 tiles from here, 0x20 to 0x37, so it stays below the frame tiles at
// 0x21D.
#define POWDER_WINDOW_BASE_BLOCK 0x20
#define POWDER_FRAME_TILE 0x21D
#define POWDER_FRAME_PALETTE 13
#define POWDER_DIGITS 5
#define POWDER_AMOUNT_X 39
#define POWDER_AMOUNT_Y 12
#define TEXT_SPEED_INSTANT 0xFF

static u8 sBerryPowderVendorWindowId = WINDOW_NONE;

// Also drops a stale id: if the id no longer matches this box's size and base block, it is
// forgotten, so later calls leave that window alone.
static bool BoxOpen(void)
{
    if (!IsCurrencyBoxWindow(sBerryPowderVendorWindowId, POWDER_WINDOW_WIDTH, POWDER_WINDOW_HEIGHT,
                             POWDER_WINDOW_BASE_BLOCK))
        sBerryPowderVendorWindowId = WINDOW_NONE;
    return sBerryPowderVendorWindowId != WINDOW_NONE;
}

static u32 *StoredPowder(void)
{
    return &gSaveBlock2Ptr->vezevEzida.berryPowderAmount;
}

// XOR with the same key undoes itself, so this reverses SetBerryPowder only while the key is
// unchanged.
u32 DecryptBerryPowder(u32 *powder)
{
    return *powder ^ gSaveBlock2Ptr->encryptionKey;
}

void SetBerryPowder(u32 *powder, u32 amount)
{
    *powder = amount ^ gSaveBlock2Ptr->encryptionKey;
}

u32 GetBerryPowder(void)
{
    return DecryptBerryPowder(StoredPowder());
}

// The stored word and the save's key have to change together, or GetBerryPowder returns a wrong
// amount.
void ApplyNewEncryptionKeyToBerryPowder(u32 encryptionKey)
{
    ApplyNewEncryptionKeyToWord(StoredPowder(), encryptionKey);
}

bool8 HasEnoughBerryPowder(u32 cost)
{
    return GetBerryPowder() >= cost;
}

// FALSE does not mean nothing was added: the amount has been raised to the maximum. With 5 held,
// adding 0xFFFFFFFF wraps to 4, which is below 5, and so is capped too.
bool8 GiveBerryPowder(u32 amountToAdd)
{
    u32 powder = GetBerryPowder();
    u32 sum = powder + amountToAdd;
    // A sum that wraps is past the limit too.
    if (sum < powder || sum > MAX_BERRY_POWDER)
    {
        SetBerryPowder(StoredPowder(), MAX_BERRY_POWDER);
        return FALSE;
    }
    SetBerryPowder(StoredPowder(), sum);
    return TRUE;
}

bool8 TakeBerryPowder(u32 cost)
{
    u32 powder = GetBerryPowder();
    // Tested before subtracting, because 3 - 5 would wrap to a huge unsigned amount. On FALSE the
    // saved amount is untouched.
    if (powder < cost)
        return FALSE;
    SetBerryPowder(StoredPowder(), powder - cost);
    return TRUE;
}

bool8 Script_HasEnoughBerryPowder(void)
{
    return HasEnoughBerryPowder(gSpecialVar_0x8004);
}

bool8 Script_TakeBerryPowder(void)
{
    return TakeBerryPowder(gSpecialVar_0x8004);
}

// --- The vendor window ---

void DisplayBerryPowderVendorMenu(void)
{
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay) == TRUE)
        return;
    // One window at a time: a second opening would leak the first.
    RemoveBerryPowderVendorMenu();
    WindowTemplate box = {0,
                          POWDER_WINDOW_LEFT,
                          POWDER_WINDOW_TOP,
                          POWDER_WINDOW_WIDTH,
                          POWDER_WINDOW_HEIGHT,
                          POWDER_WINDOW_PALETTE,
                          POWDER_WINDOW_BASE_BLOCK};
    u16 windowId = AddWindow(&box);
    if (windowId == WINDOW_NONE)
        return;
    sBerryPowderVendorWindowId = (u8)windowId;
    FillWindowPixelBuffer(sBerryPowderVendorWindowId, PIXEL_FILL(0));
    PutWindowTilemap(sBerryPowderVendorWindowId);
    // The load takes a colour offset, 13 * 16 = 208, while the draw below takes the palette number
    // 13.
    LoadStdWindowGfx(sBerryPowderVendorWindowId, POWDER_FRAME_TILE, POWDER_FRAME_PALETTE * 16);
    DrawPlayerPowderAmount(sBerryPowderVendorWindowId, POWDER_FRAME_TILE, POWDER_FRAME_PALETTE, GetBerryPowder());
}

void DrawPlayerPowderAmount(u8 windowId, u16 baseBlock, u8 palette, u32 amount)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, baseBlock, palette);
    AddTextPrinterParameterized(windowId, FONT_SMALL, gOtherText_Powder, 0, 0, TEXT_SPEED_INSTANT, nullptr);
    PrintBerryPowderAmount(windowId, amount, POWDER_AMOUNT_X, POWDER_AMOUNT_Y, 0);
}

void PrintPlayerBerryPowderAmount(void)
{
    if (BoxOpen())
        PrintBerryPowderAmount(sBerryPowderVendorWindowId, GetBerryPowder(), POWDER_AMOUNT_X, POWDER_AMOUNT_Y, 0);
}

void PrintBerryPowderAmount(u8 windowId, u32 amount, u8 x, u8 y, u8 speed)
{
    // Right-aligned in five places, so 42 is padded with three leading spaces. This overwrites
    // gStringVar1.
    ConvertIntToDecimalStringN(gStringVar1, (s32)amount, STR_CONV_MODE_RIGHT_ALIGN, POWDER_DIGITS);
    AddTextPrinterParameterized(windowId, FONT_SMALL, gStringVar1, x, y, speed, nullptr);
}

void RemoveBerryPowderVendorMenu(void)
{
    if (!BoxOpen())
        return;
    ClearWindowTilemap(sBerryPowderVendorWindowId);
    ClearStdWindowAndFrameToTransparent(sBerryPowderVendorWindowId, TRUE);
    RemoveWindow(sBerryPowderVendorWindowId);
    // Makes a second removal return early.
    sBerryPowderVendorWindowId = WINDOW_NONE;
}
