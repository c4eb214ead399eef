// Money, stored combined with the save's key, with its add, remove and check
// rules, its two specials and the money box.
#include "item/money.h"

#include "frontend/trainer_card.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "script/event_data.h"
#include "system/save_blocks.h"

PC_ASSET_DATA(u8, gText_CritterdollarVar1, MONEY_TEXT_CAPACITY);

#define MONEY_BOX_WIDTH 8
#define MONEY_BOX_HEIGHT 3
#define MONEY_BOX_PALETTE 15
#define MONEY_BOX_BASE_BLOCK 8
#define MONEY_BOX_FRAME_TILE 0x21D
#define MONEY_BOX_FRAME_PALETTE 13
#define MONEY_DIGITS 6
#define MONEY_TEXT_RIGHT 64   // the amount's text ends at this pixel
#define MONEY_TEXT_Y 12
#define TEXT_SPEED_INSTANT 0xFF

static u8 sMoneyBoxWindowId = WINDOW_NONE;

// A currency box's window is still the one it added: a screen that freed all
// its windows may since have given the id to a window of its own.
bool IsCurrencyBoxWindow(u8 windowId, u8 width, u8 height, u16 baseBlock)
{
    return windowId != WINDOW_NONE && GetWindowAttribute(windowId, WINDOW_BG) == 0 &&
           GetWindowAttribute(windowId, WINDOW_WIDTH) == width &&
           GetWindowAttribute(windowId, WINDOW_HEIGHT) == height &&
           GetWindowAttribute(windowId, WINDOW_BASE_BLOCK) == baseBlock &&
           GetWindowAttribute(windowId, WINDOW_TILE_DATA) != 0;
}

static bool BoxOpen(void)
{
    if (!IsCurrencyBoxWindow(sMoneyBoxWindowId, MONEY_BOX_WIDTH, MONEY_BOX_HEIGHT, MONEY_BOX_BASE_BLOCK))
        sMoneyBoxWindowId = WINDOW_NONE;
    return sMoneyBoxWindowId != WINDOW_NONE;
}

u32 GetMoney(u32 *moneyPtr)
{
    return *moneyPtr ^ gSaveBlock2Ptr->encryptionKey;
}

void SetMoney(u32 *moneyPtr, u32 newValue)
{
    *moneyPtr = newValue ^ gSaveBlock2Ptr->encryptionKey;
}

bool8 IsEnoughMoney(u32 *moneyPtr, u32 cost)
{
    return GetMoney(moneyPtr) >= cost;
}

void AddMoney(u32 *moneyPtr, u32 toAdd)
{
    u32 money = GetMoney(moneyPtr);
    // A sum past the purse's limit, or one that wraps, fills the purse.
    u32 sum = money + toAdd;
    if (sum < money || sum > MAX_MONEY)
        sum = MAX_MONEY;
    SetMoney(moneyPtr, sum);
}

void RemoveMoney(u32 *moneyPtr, u32 toSub)
{
    u32 toSet = GetMoney(moneyPtr);
    toSet = toSet < toSub ? 0 : toSet - toSub;
    SetMoney(moneyPtr, toSet);
}

bool8 IsEnoughForCostInVar0x8005(void)
{
    return IsEnoughMoney(&gSaveBlock1Ptr->money, gSpecialVar_0x8005);
}

void SubtractMoneyFromVar0x8005(void)
{
    RemoveMoney(&gSaveBlock1Ptr->money, gSpecialVar_0x8005);
}

// --- The money box ---

// gStringVar4: as many 0x00 bytes as the amount has digits fewer than six,
// then the currency text with the digits.
static void BuildMoneyText(int amount)
{
    ConvertIntToDecimalStringN(gStringVar1, amount, STR_CONV_MODE_LEFT_ALIGN, MONEY_DIGITS);
    u32 digits = StringLength(gStringVar1);
    u32 pad = digits < MONEY_DIGITS ? MONEY_DIGITS - digits : 0;
    u8 *end = gStringVar4;
    for (u32 i = 0; i < pad; i++)
        *end++ = 0x00;
    StringExpandPlaceholders(end, gText_CritterdollarVar1);
}

// x at which a text of font 0 ends at `right` (0 for a wider one).
static u8 RightAlignedX(const u8 *text, u32 right)
{
    s32 width = GetStringWidth(FONT_SMALL, text, 0);
    return width < (s32)right ? (u8)(right - width) : 0;
}

void PrintMoneyAmountInMoneyBox(u8 windowId, int amount, u8 speed)
{
    BuildMoneyText(amount);
    AddTextPrinterParameterized(windowId, FONT_SMALL, gStringVar4, RightAlignedX(gStringVar4, MONEY_TEXT_RIGHT),
                                MONEY_TEXT_Y, speed, nullptr);
}

void PrintMoneyAmount(u8 windowId, u8 x, u8 y, int amount, u8 speed)
{
    BuildMoneyText(amount);
    AddTextPrinterParameterized(windowId, FONT_SMALL, gStringVar4, x, y, speed, nullptr);
}

void PrintMoneyAmountInMoneyBoxWithBorder(u8 windowId, u16 tileStart, u8 paletteNum, int amount)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, tileStart, paletteNum);
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_TrainerCardMoney, 0, 0, TEXT_SPEED_INSTANT, nullptr);
    PrintMoneyAmountInMoneyBox(windowId, amount, 0);
}

void DrawMoneyBox(int amount, u8 x, u8 y)
{
    // One box at a time: a second opening would leak the first window.
    HideMoneyBox();
    WindowTemplate box = {0, (u8)(x + 1), (u8)(y + 1), MONEY_BOX_WIDTH, MONEY_BOX_HEIGHT, MONEY_BOX_PALETTE,
                          MONEY_BOX_BASE_BLOCK};
    u16 windowId = AddWindow(&box);
    if (windowId == WINDOW_NONE)
        return;
    sMoneyBoxWindowId = (u8)windowId;
    FillWindowPixelBuffer(sMoneyBoxWindowId, PIXEL_FILL(0));
    PutWindowTilemap(sMoneyBoxWindowId);
    LoadStdWindowGfx(sMoneyBoxWindowId, MONEY_BOX_FRAME_TILE, MONEY_BOX_FRAME_PALETTE * 16);
    PrintMoneyAmountInMoneyBoxWithBorder(sMoneyBoxWindowId, MONEY_BOX_FRAME_TILE, MONEY_BOX_FRAME_PALETTE, amount);
}

void ChangeAmountInMoneyBox(int amount)
{
    if (BoxOpen())
        PrintMoneyAmountInMoneyBox(sMoneyBoxWindowId, amount, 0);
}

void HideMoneyBox(void)
{
    if (!BoxOpen())
        return;
    ClearStdWindowAndFrameToTransparent(sMoneyBoxWindowId, FALSE);
    CopyWindowToVram(sMoneyBoxWindowId, COPYWIN_GFX);
    RemoveWindow(sMoneyBoxWindowId);
    sMoneyBoxWindowId = WINDOW_NONE;
}
