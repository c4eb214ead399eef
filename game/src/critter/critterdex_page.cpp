// The creature index's creature page: drawing it with its texts, footprint
// and zoom frame, its steps from a numerical list and from a habitat page,
// stepping to the previous or next seen creature, and the registration of
// a caught creature that the battle asks for.
#include "critter/critterdex_page.h"

#include <cstring>

#include "constants/characters.h"
#include "constants/songs.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "critter/critterdex_area.h"
#include "critter/critterdex_lists.h"
#include "critter/critterdex_screen.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "script/event_data.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/sound.h"

// --- Tables from the game data ---

PC_ASSET_DATA(CritterFootprint, gCritterFootprintTable, FOOTPRINT_SPECIES_COUNT);
PC_ASSET_DATA(u8, gCritterdexDescriptionText, DEX_DESCRIPTION_TEXT_CAPACITY);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_DexEntry_CritterPic, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_DexEntry_SpeciesStats, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_DexEntry_FlavorText, 1);
PC_ASSET_DATA(u8, gText_Next, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Cry, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NextDataCancel, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterdexCritter, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HT, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WT, DEX_PAGE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Lbs, DEX_PAGE_TEXT_CAPACITY);

// Longest category name that is copied, and the count of question marks shown in its place; the
// buffer adds one byte for EOS.
#define CATEGORY_NAME_MAX 11
#define SIZE_VALUE_X 30
#define MIN_ADVANCE 5
#define FEET_MAX 99
#define INCHES_MAX 11
// This is the most that four whole digits and one decimal can show, since the weight text drops
// the last digit.
#define WEIGHT_MAX 999999   // hundredths of a pound: 9999.99
#define DESCRIPTION_CAPACITY 1000
#define PAGE_PIC_PALETTE (9 * 16)
#define CRY_VOLUME 125
#define CRY_PRIORITY 10
#define ZOOM_STEPS 6
#define ZOOM_CENTRE 11   // with no habitat slot
#define REGISTER_HIGHLIGHT_FRAMES 30
#define FADE_ALL_BUT_CURSOR 0xFFFF7FFF
#define DEX_PAGE_WINDOW_COUNT 3
#define PRINT_AT_ONCE 0xFF

static const u8 sDescriptionColors[3] = {0, 1, 2};   // background, foreground, shadow

// --- Texts ---

// A pack text of its fixed room, ended within it.
static void CopyPageText(u8 *dest, const u8 *src, u32 room)
{
    // At most room - 1 characters are read, so a source that fills its room needs no EOS of its
    // own. Room must be at least 1, because the EOS is written in every case.
    u32 i = 0;
    for (; i + 1 < room && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
}

// Taking the text as a reference to an array of fixed size makes the compiler refuse a shorter
// one, so the copy stays within the table entry.
static void PrintPageText(u8 windowId, u8 fontId, const u8 (&text)[DEX_PAGE_TEXT_CAPACITY], u8 x, u8 y,
                          u8 colorIdx)
{
    u8 buffer[DEX_PAGE_TEXT_CAPACITY];
    CopyPageText(buffer, text, sizeof(buffer));
    DexScreen_AddTextPrinterParameterized(windowId, fontId, buffer, x, y, colorIdx);
}

// Returns the place of the EOS, so that more text can follow there. The destination needs
// DEX_PAGE_TEXT_CAPACITY free bytes, however short the text turns out to be.
static u8 *AppendPageText(u8 *dest, const u8 (&text)[DEX_PAGE_TEXT_CAPACITY])
{
    CopyPageText(dest, text, DEX_PAGE_TEXT_CAPACITY);
    while (*dest != EOS)
        dest++;
    return dest;
}

// The index entry of a species, or null past the table.
static const CritterdexEntry *EntryOf(u16 species)
{
    // Callers must test for null before they read the entry; the page parts treat null like a
    // creature that is not caught. Number 0 passes the test as well.
    u16 num = SpeciesToNationalCritterdexNum(species);
    return num <= NATIONAL_CRITTERDEX_COUNT ? &gCritterdexEntries[num] : nullptr;
}

static bool8 IsCaught(u16 species)
{
    return DexScreen_GetSetCritterdexFlag(species, FLAG_GET_CAUGHT, TRUE);
}

// Writes a three-byte control code and returns the place after it. No EOS is written, so the
// caller has to go on and end the text.
static u8 *MinAdvance(u8 *p, u8 advance)
{
    *p++ = EXT_CTRL_CODE_BEGIN;
    *p++ = TEXTCODE_MIN_ADVANCE;
    *p++ = advance;
    return p;
}

// Keeps only the lowest decimal digit, so callers may pass the whole number: both 7 and 17 give
// the character 7.
static u8 Digit(u32 value)
{
    return (u8)(CHAR_0 + value % 10);
}

// Needs 10 bytes: three of control code, five for feet and inches, the closing quote and EOS. A
// height of 7 gives v = 275, rounded up to 285, which is 2 feet and 45 tenths, shown as 2'04".
void DexScreen_GetHeightText(u8 *dest, u16 height, bool8 caught)
{
    u8 *p = MinAdvance(dest, MIN_ADVANCE);
    if (caught)
    {
        u64 v = (u64)height * 10000 / 254;   // tenths of an inch
        // Adding a whole inch is enough to round up, as the tenths are dropped below. It must come
        // before the split into feet, so that the carry reaches them: a height of 3 gives 118,
        // then 128, and shows 1'00" and not 0'12".
        if (v % 10 > 4)
            v += 10;
        u64 feet = v / 120, inches = v % 120 / 10;
        // Only two digits are written for the feet, so larger heights stop at 99'11". Below 10
        // feet, that is v under 1200, the tens digit becomes a blank to keep the columns in line.
        if (feet > FEET_MAX)
        {
            feet = FEET_MAX;
            inches = INCHES_MAX;
        }
        *p++ = v < 1200 ? (u8)CHAR_SPACE : Digit((u32)(feet / 10));
        *p++ = Digit((u32)feet);
        *p++ = CHAR_SGL_QUOTE_RIGHT;
        *p++ = Digit((u32)(inches / 10));
        *p++ = Digit((u32)inches);
    }
    else
    {
        *p++ = CHAR_QUESTION_MARK;
        *p++ = CHAR_QUESTION_MARK;
        *p++ = CHAR_SGL_QUOTE_RIGHT;
        *p++ = CHAR_QUESTION_MARK;
        *p++ = CHAR_QUESTION_MARK;
    }
    *p++ = CHAR_DBL_QUOTE_RIGHT;
    *p = EOS;
}

// Writes 13 bytes and then the unit text, so the destination needs 13 + DEX_PAGE_TEXT_CAPACITY
// bytes. A weight of 69 gives v = 1521, shown as two blanks and 15.2.
void DexScreen_GetWeightText(u8 *dest, u16 weight, bool8 caught)
{
    u8 *p = MinAdvance(dest, MIN_ADVANCE);
    if (caught)
    {
        // The product needs 64 bits: 65535 * 100000 is about 6.5 billion, more than a u32 holds.
        u64 v = (u64)weight * 100000 / 4536;   // hundredths of a pound
        if (v % 10 > 4)
            v += 10;
        // Digit drops higher places without a sign of it, so the limit has to come first. The
        // largest u16 weight gives 1444785 after rounding and would otherwise read 4447.8.
        if (v > WEIGHT_MAX)
            v = WEIGHT_MAX;
        // Leading zeros of the thousands, hundreds and tens are blanks.
        const u32 digits[4] = {(u32)(v / 100000), (u32)(v / 10000 % 10), (u32)(v / 1000 % 10), (u32)(v / 100 % 10)};
        bool leading = true;
        for (u32 i = 0; i < 4; i++)
        {
            // Once a digit is not zero, leading stays false, so zeros inside the number are kept.
            // The ones digit (i = 3) is never blanked: a weight of 1 gives v = 22 and shows three
            // blanks and 0.2.
            leading = leading && digits[i] == 0 && i < 3;
            *p++ = leading ? (u8)CHAR_SPACE : Digit(digits[i]);
        }
        *p++ = CHAR_PERIOD;
        *p++ = Digit((u32)(v % 100 / 10));
    }
    else
    {
        for (u32 i = 0; i < 4; i++)
            *p++ = CHAR_QUESTION_MARK;
        *p++ = CHAR_PERIOD;
        *p++ = CHAR_QUESTION_MARK;
    }
    *p++ = CHAR_SPACE;
    // Sets the minimum advance back to 0, so that the fixed digit spacing does not stretch the
    // unit text.
    p = MinAdvance(p, 0);
    AppendPageText(p, gText_Lbs);
}

// --- Page parts ---

void DexScreen_PrintCritterCategory(u8 windowId, u16 species, u8 x, u8 y)
{
    u8 text[CATEGORY_NAME_MAX + 1];
    const CritterdexEntry *entry = EntryOf(species);
    u32 n = 0;
    if (IsCaught(species) && entry != nullptr)
    {
        for (; n < CATEGORY_NAME_MAX && entry->categoryName[n] != CHAR_SPACE; n++)
            text[n] = entry->categoryName[n];
    }
    else
    {
        for (; n < CATEGORY_NAME_MAX; n++)
            text[n] = CHAR_QUESTION_MARK;
    }
    text[n] = EOS;
    DexScreen_AddTextPrinterParameterized(windowId, FONT_SMALL, text, x, y, 0);
    // Category names differ in width, so the position of the following word is measured from the
    // text just printed, in the same font.
    s32 width = GetStringWidth(FONT_SMALL, text, 0);
    PrintPageText(windowId, FONT_SMALL, gText_CritterdexCritter, (u8)(x + width), y, 0);
}

void DexScreen_PrintCritterHeight(u8 windowId, u16 species, u8 x, u8 y)
{
    const CritterdexEntry *entry = EntryOf(species);
    u8 text[DEX_SIZE_TEXT_MAX];
    // The height is passed as 0 for a null entry only to avoid reading through it; the caught
    // argument is then false and question marks are written.
    DexScreen_GetHeightText(text, entry != nullptr ? entry->height : 0, IsCaught(species) && entry != nullptr);
    PrintPageText(windowId, FONT_SMALL, gText_HT, x, y, 0);
    DexScreen_AddTextPrinterParameterized(windowId, FONT_SMALL, text, (u8)(x + SIZE_VALUE_X), y, 0);
}

void DexScreen_PrintCritterWeight(u8 windowId, u16 species, u8 x, u8 y)
{
    const CritterdexEntry *entry = EntryOf(species);
    u8 text[DEX_SIZE_TEXT_MAX];
    DexScreen_GetWeightText(text, entry != nullptr ? entry->weight : 0, IsCaught(species) && entry != nullptr);
    PrintPageText(windowId, FONT_SMALL, gText_WT, x, y, 0);
    DexScreen_AddTextPrinterParameterized(windowId, FONT_SMALL, text, (u8)(x + SIZE_VALUE_X), y, 0);
}

void DexScreen_PrintCritterFlavorText(u8 windowId, u16 species, u8 x, u8 y)
{
    const CritterdexEntry *entry = EntryOf(species);
    // Nothing is printed here, so the window keeps whatever the caller filled it with.
    if (!IsCaught(species) || entry == nullptr)
        return;
    // The text is read within its place only, and ended there.
    const u8 *src = (const u8 *)PcPtrAtChecked(entry->description, 1);
    if (src == nullptr)
        return;
    // The buffer is static and shared, so each call overwrites the text of the call before.
    static u8 sText[DESCRIPTION_CAPACITY];
    u32 room = PcPlaceRoom(entry->description);
    // CopyPageText holds back one byte for EOS, so room + 1 lets it take all the characters in the
    // place. With a room of 500 it reads up to src[499] and puts the EOS at index 500 at the
    // latest. From 1000 on, the text is cut to 999 characters.
    CopyPageText(sText, src, room < DESCRIPTION_CAPACITY ? room + 1 : DESCRIPTION_CAPACITY);
    if (room < DESCRIPTION_CAPACITY)
        sText[room] = EOS;
    s32 width = GetStringWidth(FONT_NORMAL, sText, 0);
    // Centres the text in 240 pixels: a width of 180 starts 30 pixels from x. With x at 0, a width
    // of 260 gives -10, which the cast to u8 would turn into 246, so negative positions become 0.
    s32 left = x + (240 - width) / 2;
    AddTextPrinterParameterized4(windowId, FONT_NORMAL, (u8)(left > 0 ? left : 0), y, 1, 0, sDescriptionColors,
                                 (s8)PRINT_AT_ONCE, sText);
}

// Expands a footprint of one bit per pixel to the four bits per pixel of the window. Each source
// byte holds eight pixels and becomes four bytes of two pixels. The shared decompression buffer
// serves as scratch space, so what it held before is lost.
void DexScreen_DrawCritterFootprint(u8 windowId, u16 species, u8 x, u8 y)
{
    if (species >= FOOTPRINT_SPECIES_COUNT || !IsCaught(species))
        return;
    const u8 *footprint = gCritterFootprintTable[species];
    for (u32 i = 0; i < FOOTPRINT_BYTES; i++)
    {
        for (u32 pair = 0; pair < 4; pair++)
        {
            u8 bits = (u8)(footprint[i] >> (pair * 2));
            // Bit 0 goes to the low nibble and bit 1 moves up three places to the high nibble,
            // each as colour 1. The bits 01 give 0x01, 10 gives 0x10 and 11 gives 0x11.
            gDecompressionBuffer[i * 4 + pair] = (u8)((bits & 1) | (bits & 2) << 3);
        }
    }
    BlitBitmapRectToWindow(windowId, gDecompressionBuffer, 0, 0, 16, 16, x, y, 16, 16);
}

// Draws the page frame at one size, from scale 0 (6 by 3 tiles inside) to ZOOM_STEPS, growing out
// of the chosen habitat slot. Width and height are those of the inside; the border adds one tile
// on each side. It only writes the tilemap buffer, so the caller has to copy it to VRAM.
void DexScreen_DexPageZoomEffectFrame(u8 bg, u8 scale)
{
    const CritterdexScreenData *dex = sCritterdexScreenData;
    s32 cx = ZOOM_CENTRE, cy = ZOOM_CENTRE;
    if (dex != nullptr && dex->numCrittersOnPage != 0)
    {
        const CategoryPageIconCoords *coords =
            DexScreen_CategoryPageCoords(dex->numCrittersOnPage, dex->categoryCursorPosInPage);
        cx = coords->infoX;
        cy = coords->infoY;
    }
    // Scale 5 gives 26 and scale 6 would give 30, which is cut to 28: with both borders that fills
    // the 30 columns of the screen.
    s32 width = 4 * scale + 6 < 28 ? 4 * scale + 6 : 28;
    s32 left = cx - 2 * scale;
    // Keeps the right border at column 29 or less by pushing the frame left. At full size this
    // gives column 0 for any centre, so the zoom ends in the same place from every slot.
    if (left + width >= 28)
        left = 28 - width;
    else if (left < 0)
        left = 0;
    s32 height = 2 * scale + 3 < 14 ? 2 * scale + 3 : 14;
    s32 top = cy - scale;
    // The bottom border stops at row 17 and the top one at row 2, the same rows that ClearPageRows
    // wipes. At scale 6 the height is 14 and top comes out as 2 for any centre.
    if (top + height + 2 >= 18)
        top = 16 - height;
    else if (top < 2)
        top = 2;

    const u8 l = (u8)left, t = (u8)top, w = (u8)width, h = (u8)height;
    const u8 right = (u8)(l + w + 1), bottom = (u8)(t + h + 1);
    // The inside is split into an upper part, one dividing row and a lower part, which together
    // make h. For h = 14 that is 8 + 1 + 5; for h = 3 it is 2 + 1 + 0, so the lower fills then
    // have no rows.
    const u8 upper = (u8)(h / 2 + 1), middle = (u8)(t + 1 + upper), lower = (u8)(h - upper - 1);
    FillBgTilemapBufferRect_Palette0(bg, 4, l, t, 1, 1);
    // Bit 0x400 of a tilemap entry flips the tile horizontally, so the right border reuses the
    // tiles of the left one.
    FillBgTilemapBufferRect_Palette0(bg, 0x404, right, t, 1, 1);
    FillBgTilemapBufferRect_Palette0(bg, 10, l, bottom, 1, 1);
    FillBgTilemapBufferRect_Palette0(bg, 0x40A, right, bottom, 1, 1);
    FillBgTilemapBufferRect_Palette0(bg, 5, l + 1, t, w, 1);
    FillBgTilemapBufferRect_Palette0(bg, 11, l + 1, bottom, w, 1);
    FillBgTilemapBufferRect_Palette0(bg, 6, l, t + 1, 1, upper);
    FillBgTilemapBufferRect_Palette0(bg, 7, l, middle, 1, 1);
    FillBgTilemapBufferRect_Palette0(bg, 9, l, middle + 1, 1, lower);
    FillBgTilemapBufferRect_Palette0(bg, 0x406, right, t + 1, 1, upper);
    FillBgTilemapBufferRect_Palette0(bg, 0x407, right, middle, 1, 1);
    FillBgTilemapBufferRect_Palette0(bg, 0x409, right, middle + 1, 1, lower);
    FillBgTilemapBufferRect_Palette0(bg, 1, l + 1, t + 1, w, upper);
    FillBgTilemapBufferRect_Palette0(bg, 8, l + 1, middle, w, 1);
    FillBgTilemapBufferRect_Palette0(bg, 2, l + 1, middle + 1, w, lower);
}

// --- Drawing the page ---

static void ClearPageRows(u8 bg)
{
    FillBgTilemapBufferRect_Palette0(bg, 0, 0, 2, 30, 16);
}

static void CopyBgs(u32 mask)
{
    // Bit n of the mask stands for background n. The counter has to be signed, as the loop ends
    // when it drops below 0.
    for (s8 bg = 3; bg >= 0; bg--)
        if (mask & (1u << bg))
            CopyBgTilemapBufferToVram((u8)bg);
}

#define ALL_BGS 0xF
#define BGS_321 0xE
#define BGS_210 0x7

// Builds the whole page for dexSpecies. Window pixels go to VRAM at once, but the tilemaps stay in
// their buffers, so nothing new is laid out on screen until the caller copies them. Each call adds
// three windows and overwrites their ids, so those of an earlier page must be removed first.
u8 DexScreen_DrawCritterDexPage(bool8 justRegistered)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    u16 species = dex->dexSpecies;
    // The full-size frame goes on background 3, behind the windows. The moving frame of the zoom
    // is drawn on background 0 instead.
    DexScreen_DexPageZoomEffectFrame(3, ZOOM_STEPS);
    FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 30, 20);
    FillBgTilemapBufferRect_Palette0(1, 0, 0, 0, 30, 20);
    ClearPageRows(0);

    dex->windowIds[0] = (u8)AddWindow(sWindowTemplate_DexEntry_CritterPic);
    dex->windowIds[1] = (u8)AddWindow(sWindowTemplate_DexEntry_SpeciesStats);
    dex->windowIds[2] = (u8)AddWindow(sWindowTemplate_DexEntry_FlavorText);

    u8 pic = dex->windowIds[0];
    FillWindowPixelBuffer(pic, PIXEL_FILL(0));
    DexScreen_LoadCritterPicInWindow(pic, species, PAGE_PIC_PALETTE);
    PutWindowTilemap(pic);
    CopyWindowToVram(pic, COPYWIN_GFX);

    u8 stats = dex->windowIds[1];
    FillWindowPixelBuffer(stats, PIXEL_FILL(0));
    DexScreen_PrintCritterDexNo(stats, FONT_SMALL, species, 0, 8);
    // One byte more than the table's name, so a name that fills its entry still gets an EOS.
    u8 name[sizeof(SpeciesName) + 1];
    // Species past the name table fall back to entry 0 instead of reading beyond it.
    const u8 *speciesName = gSpeciesNames[species < NUM_SPECIES_NAMES ? species : 0];
    CopyPageText(name, speciesName, sizeof(name));
    DexScreen_AddTextPrinterParameterized(stats, FONT_NORMAL, name, 28, 8, 0);
    DexScreen_PrintCritterCategory(stats, species, 0, 24);
    DexScreen_PrintCritterHeight(stats, species, 0, 36);
    DexScreen_PrintCritterWeight(stats, species, 0, 48);
    DexScreen_DrawCritterFootprint(stats, species, 88, 40);
    PutWindowTilemap(stats);
    CopyWindowToVram(stats, COPYWIN_GFX);

    u8 text = dex->windowIds[2];
    FillWindowPixelBuffer(text, PIXEL_FILL(0));
    DexScreen_PrintCritterFlavorText(text, species, 0, 8);
    PutWindowTilemap(text);
    CopyWindowToVram(text, COPYWIN_GFX);

    u8 hint[DEX_PAGE_TEXT_CAPACITY];
    FillWindowPixelBuffer(1, PIXEL_FILL(15));
    // After a catch the only way is onward, so the hint offers just that; the index itself also
    // shows the cry hint and the one with data and cancel.
    if (justRegistered)
    {
        CopyPageText(hint, gText_Next, sizeof(hint));
    }
    else
    {
        PrintPageText(1, FONT_SMALL, gText_Cry, 8, 2, 4);
        CopyPageText(hint, gText_NextDataCancel, sizeof(hint));
    }
    DexScreen_PrintControlInfo(hint);
    PutWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_GFX);
    return TRUE;
}

u8 RemoveDexPageWindows(void)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    for (u32 i = 0; i < DEX_PAGE_WINDOW_COUNT; i++)
        DexScreen_RemoveWindow(&dex->windowIds[i]);
    return FALSE;
}

// --- Input ---

void DexScreen_InputHandler_StartToCry(void)
{
    if (gMain.newKeys & START_BUTTON)
        PlayCry_NormalNoDucking(sCritterdexScreenData->dexSpecies, 0, CRY_VOLUME, CRY_PRIORITY);
}

static void PlayPageCry(void)
{
    PlayCry_NormalNoDucking(sCritterdexScreenData->dexSpecies, 0, CRY_VOLUME, CRY_PRIORITY);
}

// Looks for the nearest seen row above (direction 1) or below (any other value) the current one.
// On success it moves the stored list position and leaves the row's value in
// characteristicMenuInput; on FALSE it has changed nothing, so the page can stay as it is.
bool32 DexScreen_TryScrollCrittersVertical(u8 direction)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    // Each kind of list keeps its own scroll offset and cursor row. The pointers select the pair
    // to read and later update, so the list reopens on the creature last shown.
    u16 *offset, *row;
    if (dex->dexOrderId >= DEX_ORDER_ATOZ && dex->dexOrderId <= DEX_ORDER_SMALLEST)
    {
        offset = &dex->characteristicOrderMenuCursorPos;
        row = &dex->characteristicOrderMenuItemsAbove;
    }
    else if (dex->dexOrderId == DEX_ORDER_NUMERICAL_NATIONAL)
    {
        offset = &dex->nationalOrderMenuCursorPos;
        row = &dex->nationalOrderMenuItemsAbove;
    }
    else
    {
        offset = &dex->vardaOrderMenuCursorPos;
        row = &dex->vardaOrderMenuItemsAbove;
    }
    s32 count = dex->orderedDexCount < DEX_LIST_ITEMS_COUNT ? dex->orderedDexCount : DEX_LIST_ITEMS_COUNT;
    if (dex->listItems == nullptr)
        return FALSE;
    // The selected row is the scroll offset plus the cursor's row within the visible part.
    s32 i = *offset + *row;
    s32 found = -1;
    if (direction == 1)
    {
        // The row may lie past count, so entries beyond it are skipped before listItems is read.
        for (s32 j = i - 1; j >= 0 && found < 0; j--)
            if (j < count && ((u32)dex->listItems[j].index & DEX_ROW_SEEN))
                found = j;
    }
    else
    {
        for (s32 j = i + 1; j < count && found < 0; j++)
            if (j >= 0 && ((u32)dex->listItems[j].index & DEX_ROW_SEEN))
                found = j;
    }
    if (found < 0)
        return FALSE;
    // The value still carries the seen flag beside the species; state 6 of the page task masks it
    // off.
    dex->characteristicMenuInput = (u32)dex->listItems[found].index;
    // Nine rows are visible and the cursor is held in the fifth, except near the ends. With 20
    // rows, row 10 gives offset 6 and cursor 4, while row 18 gives offset 11 and cursor 7. A list
    // of nine rows or fewer does not scroll.
    if (count <= 9 || found <= 3)
    {
        *offset = 0;
        *row = (u16)found;
    }
    else if (found < count - 4)
    {
        *offset = (u16)(found - 4);
        *row = 4;
    }
    else
    {
        *offset = (u16)(count - 9);
        *row = (u16)(found + 9 - count);
    }
    return TRUE;
}

// --- Steps ---

static void FadeOutToWhite(void)
{
    BeginNormalPaletteFade(FADE_ALL_BUT_CURSOR, 0, 0, 16, RGB_WHITE);
}

static void FadeInFromWhite(void)
{
    BeginNormalPaletteFade(FADE_ALL_BUT_CURSOR, 0, 16, 0, RGB_WHITE);
}

// One step of the zoom in: TRUE once the frame is full.
static bool8 ZoomIn(void)
{
    // Draws scales 0 to 5, one a call, on background 0 over the old screen. The sixth step clears
    // that layer and copies all backgrounds, which reveals the page drawn beforehand with its
    // frame at the same full size. The caller must set data[1] to 0 first.
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (dex->data[1] < ZOOM_STEPS)
    {
        DexScreen_DexPageZoomEffectFrame(0, dex->data[1]);
        CopyBgTilemapBufferToVram(0);
        dex->data[1]++;
        return FALSE;
    }
    ClearPageRows(0);
    CopyBgs(ALL_BGS);
    PlayPageCry();
    return TRUE;
}

// Runs one state per call, with drawing, copying and fading in separate states. States 2 to 5
// build and show the page, 6 changes the creature, 7 to 12 handle the area page and 1 goes back to
// the list.
void Task_DexScreen_ShowCritterPage(u8 taskId)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    switch (dex->state)
    {
    case 0:
        HideBg(3);
        HideBg(2);
        HideBg(1);
        dex->state = 2;
        break;
    case 2:
        dex->numCrittersOnPage = 1;
        // The backgrounds are hidden at this point, so the page is built unseen; state 3 copies it
        // and state 4 shows it with the fade.
        DexScreen_DrawCritterDexPage(FALSE);
        dex->state = 3;
        break;
    case 3:
        CopyBgs(ALL_BGS);
        PlayPageCry();
        dex->state = 4;
        break;
    case 4:
        FadeInFromWhite();
        ShowBg(3);
        ShowBg(2);
        ShowBg(1);
        dex->state = 5;
        break;
    case 5:
        if (gMain.newKeys & A_BUTTON)
        {
            RemoveDexPageWindows();
            ClearPageRows(1);
            CopyBgTilemapBufferToVram(1);
            dex->state = 7;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            dex->state = 1;
        }
        else
        {
            // Up is tried first; down counts only if up was not pressed or found nothing. The
            // search moves the list position itself, so it must run only for a key that was
            // pressed.
            bool32 found = (gMain.newKeys & DPAD_UP) && DexScreen_TryScrollCrittersVertical(1);
            if (!found && (gMain.newKeys & DPAD_DOWN))
                found = DexScreen_TryScrollCrittersVertical(0);
            if (found)
            {
                // The old windows have to go before state 2 draws again, since drawing adds three
                // new ones.
                RemoveDexPageWindows();
                FadeOutToWhite();
                dex->state = 6;
            }
            else
            {
                DexScreen_InputHandler_StartToCry();
            }
        }
        break;
    case 6:
        HideBg(2);
        HideBg(1);
        // The species changes only here, after the search has stored the new row, so the old page
        // keeps its own creature until then.
        dex->dexSpecies = (u16)(dex->characteristicMenuInput & DEX_ROW_SPECIES_MASK);
        dex->state = 2;
        break;
    case 7:
        DexScreen_DrawCritterAreaPage();
        dex->state = 8;
        break;
    case 8:
        CopyBgs(ALL_BGS);
        dex->state = 9;
        break;
    case 9:
        if (gMain.newKeys & A_BUTTON)
        {
            FadeOutToWhite();
            dex->state = 12;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            ClearPageRows(2);
            ClearPageRows(1);
            ClearPageRows(0);
            CopyBgs(BGS_210);
            dex->state = 10;
        }
        else
        {
            DexScreen_InputHandler_StartToCry();
        }
        break;
    case 10:
        // The area page's resources are released before state 11 draws the creature page again.
        DexScreen_DestroyAreaScreenResources();
        dex->state = 11;
        break;
    case 11:
        DexScreen_DrawCritterDexPage(FALSE);
        CopyBgs(ALL_BGS);
        dex->state = 5;
        break;
    case 12:
        DexScreen_DestroyAreaScreenResources();
        ClearPageRows(0);
        CopyBgTilemapBufferToVram(0);
        dex->state = 1;
        break;
    case 1:
        HideBg(2);
        HideBg(1);
        gTasks[taskId].func = Task_DexScreen_NumericalOrder;
        // Both tasks use the same state field, so it goes back to 0 for the list task to begin at
        // its first step.
        dex->state = 0;
        break;
    default:
        dex->state = 1;
        break;
    }
}

// The same page reached from a habitat page, with a zoom instead of a fade. It handles states 12
// to 26 and leaves with state 4, for which it has no case, so control then passes back to whoever
// runs the habitat page.
void DexScreen_CategorySubmenuCritterPage(u8 taskId)
{
    (void)taskId;
    CritterdexScreenData *dex = sCritterdexScreenData;
    switch (dex->state)
    {
    case 12:
        if (dex->categoryCursorPosInPage < DEX_PAGE_SPECIES_MAX)
            dex->dexSpecies = dex->pageSpecies[dex->categoryCursorPosInPage];
        PlaySE(SE_SELECT);
        dex->state = 14;
        break;
    case 14:
        // Drawn before the zoom starts, as the last zoom step only copies what is already in the
        // buffers.
        DexScreen_DrawCritterDexPage(FALSE);
        dex->state = 15;
        break;
    case 15:
        dex->data[1] = 0;
        dex->data[0] = 0xFF;
        dex->state = 16;
        break;
    case 16:
        if (ZoomIn())
            dex->state = 17;
        break;
    case 17:
        if (gMain.newKeys & A_BUTTON)
        {
            RemoveDexPageWindows();
            ClearPageRows(1);
            CopyBgTilemapBufferToVram(1);
            dex->state = 21;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            dex->state = 18;
        }
        else
        {
            DexScreen_InputHandler_StartToCry();
        }
        break;
    case 18:
        DexScreen_CreateCategoryListGfx(FALSE);
        // The habitat page is put back beneath a full-size frame on background 0, so the shrinking
        // frame uncovers it bit by bit.
        DexScreen_DexPageZoomEffectFrame(0, ZOOM_STEPS);
        CopyBgs(ALL_BGS);
        dex->state = 19;
        break;
    case 19:
        dex->data[1] = ZOOM_STEPS;
        dex->data[0] = 0xFF;
        dex->state = 20;
        break;
    case 20:
        // A smaller frame does not cover the larger one before it, so the layer is wiped on each
        // step. Scales 5 down to 0 are drawn, and one more call leaves the layer empty.
        ClearPageRows(0);
        if (dex->data[1] != 0)
        {
            dex->data[1]--;
            DexScreen_DexPageZoomEffectFrame(0, dex->data[1]);
        }
        else
        {
            dex->state = 13;
        }
        CopyBgTilemapBufferToVram(0);
        break;
    case 13:
        RemoveDexPageWindows();
        dex->state = 4;
        break;
    case 21:
        DexScreen_DrawCritterAreaPage();
        dex->state = 22;
        break;
    case 22:
        CopyBgs(ALL_BGS);
        dex->state = 23;
        break;
    case 23:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            // A leads through state 26 back to the habitat page, B through state 24 to the
            // creature page. If both are pressed, A wins.
            dex->state = (gMain.newKeys & A_BUTTON) ? 26 : 24;
            ClearPageRows(2);
            ClearPageRows(1);
            ClearPageRows(0);
            CopyBgs(BGS_210);
        }
        else
        {
            DexScreen_InputHandler_StartToCry();
        }
        break;
    case 24:
        DexScreen_DestroyAreaScreenResources();
        dex->state = 25;
        break;
    case 25:
        DexScreen_DrawCritterDexPage(FALSE);
        CopyBgs(ALL_BGS);
        dex->state = 17;
        break;
    case 26:
        DexScreen_DestroyAreaScreenResources();
        dex->state = 18;
        break;
    default:
        dex->state = 4;
        break;
    }
}

// --- Registration ---

void Task_DexScreen_RegisterNonVardaCritterBeforeNationalDex(u8 taskId)
{
    // Ends on its first run. It gives the caller a task id to wait on even when there is no page
    // to show.
    DestroyTask(taskId);
}

// Gives back what a screen that could not take its working record holds.
static void AbandonRegistration(void)
{
    FreeAllWindowBuffers();
    for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
    {
        void *buffer = GetBgTilemapBuffer(bg);
        if (buffer != nullptr)
        {
            // The background lets go of its buffer before the memory is freed, so it never points
            // at freed memory.
            UnsetBgTilemapBuffer(bg);
            Free(buffer);
        }
    }
    BGMVolumeMax_EnableHelpSystemReduction();
}

u8 DexScreen_RegisterCritterToCritterdex(u16 species)
{
    // Both flags are set before anything can return early, so the catch is recorded even if no
    // page appears.
    DexScreen_GetSetCritterdexFlag(species, FLAG_SET_SEEN, TRUE);
    DexScreen_GetSetCritterdexFlag(species, FLAG_SET_CAUGHT, TRUE);
    // Until the national index is enabled, a creature numbered past VARDA_CRITTERDEX_COUNT is
    // recorded without showing its page.
    if (!IsNationalCritterdexEnabled() && SpeciesToNationalCritterdexNum(species) > VARDA_CRITTERDEX_COUNT)
        return CreateTask(Task_DexScreen_RegisterNonVardaCritterBeforeNationalDex, 0);
    DexScreen_LoadResources();
    if (sCritterdexScreenData == nullptr)
    {
        // No room for the screen: the flags are set, the battle goes on.
        ResetTasks();
        AbandonRegistration();
        // This task has to be created after ResetTasks, which would otherwise remove it.
        return CreateTask(Task_DexScreen_RegisterNonVardaCritterBeforeNationalDex, 0);
    }
    CritterdexScreenData *dex = sCritterdexScreenData;
    // Takes over the task that loading the screen has set up, so the id returned belongs to the
    // task that closes the screen in the end.
    gTasks[dex->taskId].func = Task_DexScreen_RegisterCritterToCritterdex;
    DexScreen_LookUpCategoryBySpecies(species);
    return dex->taskId;
}

// Shows the habitat page with the new creature marked, zooms into its page, waits for A or B and
// then closes the index. The task ends only when DoCloseCritterdex reports that it is done.
void Task_DexScreen_RegisterCritterToCritterdex(u8 taskId)
{
    CritterdexScreenData *dex = sCritterdexScreenData;
    switch (dex->state)
    {
    case 0:
        DexScreen_GetPageLimitsForCategory(dex->category);
        // The page found for the species is raised to the first page of its category when it lies
        // before it.
        if (dex->pageNum < dex->firstPageInCategory)
            dex->pageNum = dex->firstPageInCategory;
        dex->state = 3;
        break;
    case 3:
        DexScreen_CreateCategoryListGfx(TRUE);
        PutWindowTilemap(0);
        PutWindowTilemap(1);
        CopyBgs(ALL_BGS);
        DexScreen_CreateCategoryPageSelectionCursor(0xFF);
        dex->state = 4;
        break;
    case 4:
        gPaletteFade.bufferTransferDisabled = FALSE;
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_WHITE);
        for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
            ShowBg(bg);
        dex->state = 5;
        break;
    case 5:
        // The wait is counted in the task's own data, apart from dex->data, which the zoom uses.
        // State 6 counts 30 down to 0 and removes the cursor on the run after that.
        gTasks[taskId].data[0] = REGISTER_HIGHLIGHT_FRAMES;
        dex->categoryPageCursorTaskId =
            ListMenuAddCursorObjectInternal(&sCursorStruct_CategoryPage[0], CURSOR_KIND_RED_OUTLINE);
        dex->state = 6;
        break;
    case 6:
        DexScreen_CreateCategoryPageSelectionCursor(dex->categoryCursorPosInPage);
        DexScreen_UpdateCategoryPageCursorObject(dex->categoryPageCursorTaskId, dex->categoryCursorPosInPage,
                                                 dex->numCrittersOnPage);
        if (gTasks[taskId].data[0] != 0)
        {
            gTasks[taskId].data[0]--;
        }
        else
        {
            ListMenuRemoveCursorObject(dex->categoryPageCursorTaskId, CURSOR_KIND_RED_OUTLINE);
            // The id is cleared along with the cursor, so it no longer names a task that is gone.
            dex->categoryPageCursorTaskId = TASK_NONE;
            dex->state = 7;
        }
        break;
    case 7:
        if (dex->categoryCursorPosInPage < DEX_PAGE_SPECIES_MAX)
            dex->dexSpecies = dex->pageSpecies[dex->categoryCursorPosInPage];
        dex->state = 8;
        break;
    case 8:
        DexScreen_DrawCritterDexPage(TRUE);
        dex->state = 9;
        break;
    case 9:
        dex->data[1] = 0;
        dex->data[0] = 0xFF;
        dex->state = 10;
        break;
    case 10:
        if (ZoomIn())
            dex->state = 11;
        break;
    case 11:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
            dex->state = 1;
        break;
    case 1:
        RemoveDexPageWindows();
        DexScreen_DestroyCategoryPageCritterIconAndInfoWindows();
        // The main state is set to 0 before closing starts, as DoCloseCritterdex is called again
        // and again from state 2 until it returns true.
        gMain.state = 0;
        dex->state = 2;
        break;
    case 2:
        if (DoCloseCritterdex())
            DestroyTask(taskId);
        break;
    default:
        dex->state = 1;
        break;
    }
}
