// Digit printers: number displays built from sprite attribute entries 64-127.
#include "gfx/digit_obj_util.h"

#include <cstring>

#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"

// Shows numbers as rows of sprites written straight into gMain.oamBuffer, one entry per digit and
// one more for the minus sign. DigitObjUtil_Init comes first, since the printers live in the array
// it allocates. Creating a printer claims a run of entries, loads its tiles and palette or shares
// them by tag, and prints the first number; later prints rewrite only tile numbers, the sign's
// position and the hidden state. Graphics are freed with the last active printer that uses their
// tag.
PC_ASSET_DATA(DigitTilesRow, sTilesPerImage, 4);
PC_ASSET_DATA(u32, gMinigameDigits_Gfx, MINIGAME_DIGITS_GFX_WORDS);
PC_ASSET_DATA(u16, gMinigameDigits_Pal, 16);

DigitPrinterAlloc *sOamWork;

static DigitPrinter *ActivePrinter(u32 id)
{
    // The tests run in this order so that neither a missing array nor an id beyond it is read.
    if (sOamWork == nullptr || id >= sOamWork->count || !sOamWork->array[id].isActive)
        return nullptr;
    return &sOamWork->array[id];
}

bool32 DigitObjUtil_Init(u32 count)
{
    // A repeated call first deletes the old printers, so their entries, graphics and memory are
    // given back.
    if (sOamWork != nullptr)
        DigitObjUtil_Free();
    DigitPrinterAlloc *work = (DigitPrinterAlloc *)Alloc(sizeof(DigitPrinterAlloc));
    if (work == nullptr)
        return FALSE;
    // The block size is computed in 64 bits so a huge count fails cleanly.
    u64 bytes = (u64)count * sizeof(DigitPrinter);
    DigitPrinter *array = bytes <= HEAP_SIZE ? (DigitPrinter *)Alloc((u32)bytes) : nullptr;
    if (array == nullptr)
    {
        Free(work);
        return FALSE;
    }
    work->count = count;
    work->array = array;
    for (u32 i = 0; i < count; i++)
    {
        memset(&array[i], 0, sizeof(DigitPrinter));
        array[i].isActive = FALSE;
        array[i].firstOamId = 0xFF;
    }
    // Set only after both allocations and the clearing have succeeded; a failed call leaves it
    // null.
    sOamWork = work;
    return TRUE;
}

void DigitObjUtil_Free(void)
{
    if (sOamWork == nullptr)
        return;
    if (sOamWork->array != nullptr)
    {
        // Has to precede freeing the array, because each deletion looks through it for other users
        // of the same graphics.
        for (u32 i = 0; i < sOamWork->count; i++)
            DigitObjUtil_DeletePrinter(i);
        Free(sOamWork->array);
    }
    Free(sOamWork);
    sOamWork = nullptr;
}

// First run of oamCount + 1 entries among 64-127 that no active printer
// holds, or 0xFF. Blocks of deleted printers are free again, whatever their
// size, so live printers never share an entry.
static u8 GetFirstOamId(u8 oamCount)
{
    bool8 used[DIGIT_PRINTER_OAM_END] = {};
    for (u32 i = 0; i < sOamWork->count; i++)
    {
        const DigitPrinter *p = &sOamWork->array[i];
        if (!p->isActive)
            continue;
        // The upper bound is inclusive because the minus sign sits right after the digits.
        for (u32 e = p->firstOamId; e <= (u32)p->firstOamId + p->oamCount && e < DIGIT_PRINTER_OAM_END; e++)
            used[e] = TRUE;
    }
    u32 need = (u32)oamCount + 1;
    u32 run = 0;
    for (u32 e = DIGIT_PRINTER_FIRST_OAM; e < DIGIT_PRINTER_OAM_END; e++)
    {
        run = used[e] ? 0 : run + 1;
        // For three digits need is 4. If 64-67 are held, the run is complete at entry 71 and the
        // result is 71 + 1 - 4 = 68.
        if (run == need)
            return (u8)(e + 1 - need);
    }
    return 0xFF;
}

static u16 LoadDigitSheet(const void *sheetData)
{
    const SpriteSheet *sheet = (const SpriteSheet *)sheetData;
    u16 start = GetSpriteTileStartByTag(sheet->tag);
    if (start != SPRITE_TAG_NONE)
        return start;
    if (sheet->data == nullptr)
        return SPRITE_TAG_NONE;
    // A size of 0 marks compressed data, whose unpacked size is read from the data itself. It has
    // to fit the 16-bit size field of the sheet.
    if (sheet->size != 0)
    {
        LoadSpriteSheet(sheet);
    }
    else
    {
        u32 size = GetDecompressedDataSize(sheet->data);
        if (size == 0 || size > 0xFFFF)
            return SPRITE_TAG_NONE;
        CompressedSpriteSheet compressed = {(const u32 *)sheet->data, (u16)size, sheet->tag};
        LoadCompressedSpriteSheet(&compressed);
    }
    // Looking the tag up again also reveals a load that failed, as SPRITE_TAG_NONE.
    return GetSpriteTileStartByTag(sheet->tag);
}

bool32 DigitObjUtil_CreatePrinter(u32 id, s32 num, const DigitObjUtilTemplate *template_)
{
    if (sOamWork == nullptr || id >= sOamWork->count || sOamWork->array[id].isActive)
        return FALSE;
    if (template_ == nullptr || template_->spriteSheet == nullptr || template_->spritePal == nullptr)
        return FALSE;
    if (template_->oamCount == 0 || template_->oamCount > DIGIT_PRINTER_MAX_DIGITS)
        return FALSE;

    // Done before any graphics are loaded, so running out of entries leaves no tiles or palette
    // behind.
    u8 firstOamId = GetFirstOamId(template_->oamCount);
    if (firstOamId == 0xFF)
        return FALSE;
    u16 tileStart = LoadDigitSheet(template_->spriteSheet);
    if (tileStart == SPRITE_TAG_NONE)
        return FALSE;
    const SpritePalette *pal = template_->spritePal;
    u8 palTagIndex = IndexOfSpritePaletteTag(pal->tag);
    if (palTagIndex == 0xFF)
        palTagIndex = LoadSpritePalette(pal);

    DigitPrinter *p = &sOamWork->array[id];
    p->firstOamId = firstOamId;
    p->tileStart = tileStart;
    p->palTagIndex = palTagIndex;
    p->strConvMode = template_->strConvMode;
    p->oamCount = template_->oamCount;
    p->x = template_->x;
    p->y = template_->y;
    p->shape = template_->shape;
    p->size = template_->size;
    p->priority = template_->priority;
    p->xDelta = template_->xDelta;
    p->tilesPerImage = sTilesPerImage[template_->shape][template_->size];
    p->tileTag = ((const SpriteSheet *)template_->spriteSheet)->tag;
    p->palTag = pal->tag;
    // Must be set before DigitObjUtil_PrintNumOn below, which ignores an inactive printer.
    p->isActive = TRUE;
    // Ends as the place value of the leftmost digit: 100 for three digits.
    p->pow10 = 1;
    for (u32 i = 1; i < p->oamCount; i++)
        p->pow10 *= 10;

    OamData *oam = &gMain.oamBuffer[firstOamId];
    for (u32 i = 0; i <= p->oamCount; i++)
    {
        memset(&oam[i], 0, sizeof(OamData));
        oam[i].y = (u32)p->y;
        oam[i].shape = p->shape;
        oam[i].size = p->size;
        oam[i].priority = p->priority;
        oam[i].paletteNum = p->palTagIndex;
        if (i < p->oamCount)
        {
            oam[i].x = (u32)(p->x + (s32)i * p->xDelta);
            oam[i].tileNum = p->tileStart;
        }
        else
        {
            oam[i].x = (u32)(p->x - p->xDelta);
            // The minus image follows the ten digit images, so at 4 tiles per image it starts 40
            // tiles in.
            oam[i].tileNum = p->tileStart + 10 * p->tilesPerImage;
            oam[i].affineMode = OAM_HIDDEN;
        }
    }
    DigitObjUtil_PrintNumOn(id, num);
    return TRUE;
}

void DigitObjUtil_PrintNumOn(u32 id, s32 num)
{
    DigitPrinter *p = ActivePrinter(id);
    if (p == nullptr)
        return;
    p->lastPrinted = num;
    bool32 negative = num < 0;
    // The magnitude as u32, so the most negative value has one too.
    u32 value = negative ? 0u - (u32)num : (u32)num;
    // Numbers too long for the printer show as all nines: with three digits the limit is 1000 and
    // 1234 prints as 999. The product is 64 bits wide because ten digits would need a limit beyond
    // 32 bits.
    u64 limit = (u64)p->pow10 * 10;
    if (value >= limit)
        value = (u32)(limit - 1);

    u8 digits[DIGIT_PRINTER_MAX_DIGITS];
    u32 pow = p->pow10;
    for (u32 i = 0; i < p->oamCount; i++, pow /= 10)
    {
        // Peels digits off from the left; 42 on three digits gives 0, 4, 2.
        digits[i] = (u8)(value / pow);
        value %= pow;
    }
    u32 first = 0;   // first significant digit; the last one always counts
    // Stopping before the last digit lets zero print as a single 0. For 0, 4, 2 the result is 1.
    while (first + 1 < p->oamCount && digits[first] == 0)
        first++;

    OamData *oam = &gMain.oamBuffer[p->firstOamId];
    OamData *minus = &oam[p->oamCount];
    switch (p->strConvMode)
    {
    case DIGIT_MODE_LEADING_ZEROS:
    default:
        for (u32 i = 0; i < p->oamCount; i++)
            oam[i].tileNum = p->tileStart + digits[i] * p->tilesPerImage;
        minus->x = (u32)(p->x - p->xDelta);
        break;
    case DIGIT_MODE_MINUS_IN_FRONT:
        for (u32 i = 0; i < p->oamCount; i++)
        {
            if (i < first)
            {
                oam[i].affineMode = OAM_HIDDEN;
            }
            else
            {
                oam[i].affineMode = OAM_AFFINE_OFF;
                oam[i].tileNum = p->tileStart + digits[i] * p->tilesPerImage;
            }
        }
        // Puts the sign directly before the first visible digit. With first 1 that is p->x, the
        // place of the hidden leading zero.
        minus->x = (u32)(p->x + ((s32)first - 1) * p->xDelta);
        break;
    case DIGIT_MODE_MINUS_IN_BACK:
        for (u32 i = 0; i < p->oamCount; i++)
        {
            // Shifts the number to the left end: 0, 4, 2 shows 4 and 2 in the first two entries
            // and hides the third. The sign stays one step before them.
            u32 src = first + i;
            if (src < p->oamCount)
            {
                oam[i].affineMode = OAM_AFFINE_OFF;
                oam[i].tileNum = p->tileStart + digits[src] * p->tilesPerImage;
            }
            else
            {
                oam[i].affineMode = OAM_HIDDEN;
            }
        }
        minus->x = (u32)(p->x - p->xDelta);
        break;
    }
    minus->affineMode = negative ? OAM_AFFINE_OFF : OAM_HIDDEN;
}

static bool32 OtherActiveUses(u32 id, bool32 palette, u16 tag)
{
    for (u32 i = 0; i < sOamWork->count; i++)
    {
        const DigitPrinter *p = &sOamWork->array[i];
        // The printer being deleted is still marked active during this search, so it is skipped by
        // id.
        if (i != id && p->isActive && (palette ? p->palTag : p->tileTag) == tag)
            return TRUE;
    }
    return FALSE;
}

void DigitObjUtil_DeletePrinter(u32 id)
{
    DigitPrinter *p = ActivePrinter(id);
    if (p == nullptr)
        return;
    OamData *oam = &gMain.oamBuffer[p->firstOamId];
    for (u32 i = 0; i <= p->oamCount; i++)
        oam[i].affineMode = OAM_HIDDEN;
    if (!OtherActiveUses(id, FALSE, p->tileTag))
        FreeSpriteTilesByTag(p->tileTag);
    if (!OtherActiveUses(id, TRUE, p->palTag))
        FreeSpritePaletteByTag(p->palTag);
    p->isActive = FALSE;
}

void DigitObjUtil_HideOrShow(u32 id, bool32 hide)
{
    DigitPrinter *p = ActivePrinter(id);
    if (p == nullptr)
        return;
    OamData *oam = &gMain.oamBuffer[p->firstOamId];
    // Showing turns on the sign and blank leading places too; the reprint below hides again those
    // that the last number does not need.
    for (u32 i = 0; i <= p->oamCount; i++)
        oam[i].affineMode = hide ? OAM_HIDDEN : OAM_AFFINE_OFF;
    if (!hide)
        DigitObjUtil_PrintNumOn(id, p->lastPrinted);
}
