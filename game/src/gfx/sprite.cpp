// The sprite slots and the sprite attribute buffer: creation from templates
// and destruction, the per-frame callbacks, screen coordinates, the
// draw-order sort, subsprites, the 32 affine matrices and the copy of the
// buffer into sprite attribute memory.
#include "gfx/sprite.h"

#include <cstring>

#include "constants/display.h"
#include "system/bios.h"
#include "system/main.h"

#define DEFAULT_OAM_LIMIT 64

// The slot past MAX_SPRITES is outside creation, animation, sorting and drawing here;
// ResetAllSprites resets it along with the others.
Sprite gSprites[MAX_SPRITES + 1];
// Slot numbers in drawing order. It has to stay a permutation of all the slots; the sort keeps it
// so by swapping entries.
u8 gSpriteOrder[MAX_SPRITES];
u16 gSpritePriorities[MAX_SPRITES];
// Number of buffer entries the sprites may fill. BuildOamBuffer leaves the entries from here on
// alone, apart from their matrix words.
u8 gOamLimit;
OamMatrix gOamMatrices[OAM_MATRIX_COUNT];
// Bit n is set while matrix n is taken.
u32 gOamMatrixAllocBitmap;
s16 gSpriteCoordOffsetX;
s16 gSpriteCoordOffsetY;

PC_ASSET_DATA(CenterToCornerRow, sCenterToCornerVecTable, 3);
PC_ASSET_DATA(OamData, gDummyOamData, 1);
PC_ASSET_DATA(AnimCmd, sDummyAnim, 1);

// The handheld's sprite sizes in pixels (width, height) by shape and size.
static const u8 sOamDimensions[3][4][2] = {
    {{8, 8}, {16, 16}, {32, 32}, {64, 64}},
    {{16, 8}, {32, 8}, {32, 16}, {64, 32}},
    {{8, 16}, {8, 32}, {16, 32}, {32, 64}},
};

static const AffineAnimCmd sDummyAffineAnim[] = {AFFINE_ANIM_END};
const AnimSeq gDummySpriteAnimTable[1] = {sDummyAnim};
const AffineAnimSeq gDummySpriteAffineAnimTable[1] = {sDummyAffineAnim};

const SpriteTemplate gDummySpriteTemplate = {
    0,
    SPRITE_TAG_NONE,
    gDummyOamData,
    gDummySpriteAnimTable,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCallbackDummy,
};

// Below and right of the 240x160 display.
static constexpr OamData MakeOffscreenOam()
{
    OamData oam{};
    oam.y = 160;
    oam.x = 304;
    oam.priority = 3;
    return oam;
}

static const OamData sOffscreenOam = MakeOffscreenOam();

// inUse stays FALSE from the zero initialisation, and that is what marks the slot as free. The
// pointers lead to dummy data rather than null.
static constexpr Sprite MakeDummySprite()
{
    Sprite sprite{};
    sprite.oam = sOffscreenOam;
    sprite.anims = gDummySpriteAnimTable;
    sprite.affineAnims = gDummySpriteAffineAnimTable;
    sprite.template_ = &gDummySpriteTemplate;
    sprite.callback = SpriteCallbackDummy;
    sprite.x = 304;
    sprite.y = 160;
    sprite.subpriority = 0xFF;
    return sprite;
}

// The state of a free slot.
static const Sprite sDummySprite = MakeDummySprite();

static void ResetSprite(Sprite *sprite)
{
    *sprite = sDummySprite;
}

void ResetSpriteData(void)
{
    ResetOamRange(0, OAM_ENTRY_COUNT);
    ResetAllSprites();
    ClearSpriteCopyRequests();
    ResetAffineAnimData();
    FreeSpriteTileRanges();
    gOamLimit = DEFAULT_OAM_LIMIT;
    gReservedSpriteTileCount = 0;
    // A count of 0 reserves nothing; it frees every tile.
    AllocSpriteTiles(0);
    gSpriteCoordOffsetX = 0;
    gSpriteCoordOffsetY = 0;
}

void ResetAllSprites(void)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        ResetSprite(&gSprites[i]);
        // The sort starts from the previous order, so it needs a valid one to begin with.
        gSpriteOrder[i] = i;
    }
    ResetSprite(&gSprites[MAX_SPRITES]);
}

// Entry b is not touched, and an empty range does nothing. The whole entry is overwritten, matrix
// word included, so matrices have to be copied in after this.
void ResetOamRange(u8 a, u8 b)
{
    for (u32 i = a; i < b && i < OAM_ENTRY_COUNT; i++)
        gMain.oamBuffer[i] = sOffscreenOam;
}

u8 GetOamWidth(u8 shape, u8 size)
{
    // The fourth shape value has no sizes and gives 0.
    return shape < 3 && size < 4 ? sOamDimensions[shape][size][0] : 0;
}

u8 GetOamHeight(u8 shape, u8 size)
{
    return shape < 3 && size < 4 ? sOamDimensions[shape][size][1] : 0;
}

// Sets the offset that leads from a sprite's centre to its top left corner. A double-size sprite
// is drawn in a box twice as large, so the offset doubles too: -32 becomes -64. An invalid shape
// gives no offset.
void CalcCenterToCornerVec(Sprite *sprite, u8 shape, u8 size, u8 affineMode)
{
    s8 x = 0, y = 0;
    if (shape < 3 && size < 4)
    {
        x = sCenterToCornerVecTable[shape][size][0];
        y = sCenterToCornerVecTable[shape][size][1];
    }
    if (affineMode & 2)
    {
        x = (s8)(x * 2);
        y = (s8)(y * 2);
    }
    sprite->centerToCornerVecX = x;
    sprite->centerToCornerVecY = y;
}

// --- Creation and destruction ---

// The image value of command 0 of animation 0, 0 when negative or absent.
static u16 FirstImageValue(const Sprite *sprite)
{
    const AnimSeq *seq = sprite->anims.At(0);
    const AnimCmd *cmd = seq != nullptr ? seq->At(0) : nullptr;
    if (cmd == nullptr || cmd->type < 0)
        return 0;
    return (u16)cmd->type;
}

// Does not look at inUse: the slot must be free, because the reset forgets any tiles an earlier
// sprite there still owns. A tile tag of SPRITE_TAG_NONE gives the sprite tiles of its own; any
// other tag points it into a shared sheet. The template is kept by pointer, so it has to outlive
// the sprite.
u8 CreateSpriteAt(u8 index, const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority)
{
    if (index >= MAX_SPRITES || template_ == nullptr)
        return SPRITE_NONE;
    Sprite *sprite = &gSprites[index];
    ResetSprite(sprite);
    sprite->inUse = TRUE;
    sprite->animBeginning = TRUE;
    sprite->affineAnimBeginning = TRUE;
    sprite->usingSheet = TRUE;
    sprite->subpriority = subpriority;
    sprite->oam = template_->oam != nullptr ? *template_->oam : gDummyOamData[0];
    sprite->anims = template_->anims;
    sprite->affineAnims = template_->affineAnims;
    sprite->template_ = template_;
    sprite->callback = template_->callback;
    sprite->x = x;
    sprite->y = y;
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, sprite->oam.affineMode);

    if (template_->tileTag == SPRITE_TAG_NONE)
    {
        // Tiles of its own. Without a whole tile to hold there is nothing to
        // copy images into, and AllocSpriteTiles(0) would free every tile.
        sprite->images = template_->images;
        u8 count = GetSpriteOwnTileCount(sprite);
        s16 tileNum = count != 0 ? AllocSpriteTiles(count) : -1;
        if (tileNum < 0)
        {
            // The slot was already marked in use above, so the failure has to undo that or the
            // slot would be lost.
            ResetSprite(sprite);
            return SPRITE_NONE;
        }
        sprite->oam.tileNum = (u16)tileNum;
        sprite->usingSheet = FALSE;
        sprite->sheetTileStart = 0;
    }
    else
    {
        sprite->sheetTileStart = GetSpriteTileStartByTag(template_->tileTag);
        // Tile numbers have 10 bits, so the sum wraps: 0x3F0 + 0x20 gives 0x010.
        sprite->oam.tileNum = (sprite->sheetTileStart + FirstImageValue(sprite)) & 0x3FF;
    }

    if (sprite->oam.affineMode & OAM_AFFINE_NORMAL)
        InitSpriteAffineAnim(sprite);

    // A tag that is not loaded gives 0xFF: palette 15.
    if (template_->paletteTag != SPRITE_TAG_NONE)
        sprite->oam.paletteNum = IndexOfSpritePaletteTag(template_->paletteTag) & 0xF;

    return index;
}

// Returns the lowest free slot, or SPRITE_NONE when all are taken.
static u8 FirstFreeSlot(void)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (!gSprites[i].inUse)
            return i;
    return SPRITE_NONE;
}

u8 CreateSprite(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority)
{
    u8 index = FirstFreeSlot();
    if (index == SPRITE_NONE)
        return SPRITE_NONE;
    return CreateSpriteAt(index, template_, x, y, subpriority);
}

// Searches from the highest slot down. AnimateSprites goes by slot number, so such a sprite's
// callback runs after those in lower slots.
u8 CreateSpriteAtEnd(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority)
{
    // The counter is signed so that it can fall below 0 and end the loop.
    for (s16 i = MAX_SPRITES - 1; i >= 0; i--)
        if (!gSprites[i].inUse)
            return CreateSpriteAt((u8)i, template_, x, y, subpriority);
    return SPRITE_NONE;
}

// Runs the first callback and animation step at once instead of on the next AnimateSprites. The
// index is returned even if the callback destroyed the sprite.
u8 CreateSpriteAndAnimate(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority)
{
    u8 index = CreateSprite(template_, x, y, subpriority);
    if (index == SPRITE_NONE)
        return SPRITE_NONE;
    Sprite *sprite = &gSprites[index];
    if (sprite->callback != nullptr)
        sprite->callback(sprite);
    if (sprite->inUse)
        AnimateSprite(sprite);
    return index;
}

// Gives a callback a slot without a picture: the drawing steps skip the sprite, but AnimateSprites
// still calls it. The dummy template's tile tag is not SPRITE_TAG_NONE, so no tiles are allocated.
u8 CreateInvisibleSprite(SpriteCallback callback)
{
    u8 index = CreateSprite(&gDummySpriteTemplate, 0, 0, 31);
    if (index == SPRITE_NONE)
        return SPRITE_NONE;
    gSprites[index].invisible = TRUE;
    gSprites[index].callback = callback;
    return index;
}

// Gives back the sprite's own tiles but not a tagged sheet, palette or matrix;
// DestroySpriteAndFreeResources does that. A second call on the same slot does nothing.
void DestroySprite(Sprite *sprite)
{
    if (sprite == nullptr || !sprite->inUse)
        return;
    // Must come before the reset, which wipes the tile number and the usingSheet flag.
    FreeSpriteTilesIfNotUsingSheet(sprite);
    ResetSprite(sprite);
}

void DestroySpriteAndFreeResources(Sprite *sprite)
{
    // A free slot holds the reset template, whose tile tag 0 may be some
    // other sprite's: freeing it again must not free that.
    if (sprite == nullptr || !sprite->inUse)
        return;
    // These three read the template and the attributes, so the slot can be reset only after them.
    FreeSpriteTiles(sprite);
    FreeSpritePalette(sprite);
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

// Frees by tag, so every sprite that shares the sheet loses its tiles with this one.
void FreeSpriteTiles(Sprite *sprite)
{
    if (sprite->template_ != nullptr && sprite->template_->tileTag != SPRITE_TAG_NONE)
        FreeSpriteTilesByTag(sprite->template_->tileTag);
}

void FreeSpritePalette(Sprite *sprite)
{
    if (sprite->template_ != nullptr)
        FreeSpritePaletteByTag(sprite->template_->paletteTag);
}

void FreeSpriteOamMatrix(Sprite *sprite)
{
    if (sprite->oam.affineMode & OAM_AFFINE_NORMAL)
    {
        FreeOamMatrix(sprite->oam.matrixNum);
        // With the mode off, a second call cannot free a matrix that another sprite has been given
        // meanwhile.
        sprite->oam.affineMode = OAM_AFFINE_OFF;
    }
}

void SpriteCallbackDummy(Sprite *sprite)
{
    (void)sprite;
}

void SetSubspriteTables(Sprite *sprite, SubspriteTableList tables)
{
    sprite->subspriteTables = tables;
    sprite->subspriteTableNum = 0;
    sprite->subspriteMode = SUBSPRITES_ON;
}

// Copies raw bytes, pointers included, so the copy is only good within the same run of the
// program. dest must hold MAX_SPRITES whole sprites; the drawing order is not part of the copy.
void CopyFromSprites(u8 *dest)
{
    memcpy(dest, gSprites, sizeof(Sprite) * MAX_SPRITES);
}

void CopyToSprites(const u8 *src)
{
    memcpy(gSprites, src, sizeof(Sprite) * MAX_SPRITES);
}

// --- The frame's work ---

void AnimateSprites(void)
{
    // A sprite created by a callback in a higher slot still runs in this pass; one in a lower slot
    // waits for the next.
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        Sprite *sprite = &gSprites[i];
        if (!sprite->inUse)
            continue;
        if (sprite->callback != nullptr)
            sprite->callback(sprite);
        // The callback may have destroyed the sprite, so the flag is read again.
        if (sprite->inUse)
            AnimateSprite(sprite);
    }
}

// Adds up position, secondary offset and corner offset, then cuts the sum to the hardware's 9-bit
// x and 8-bit y. Places left of or above the display wrap: x -8 becomes 504 and y -16 becomes 240.
static void UpdateOamCoords(void)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        Sprite *sprite = &gSprites[i];
        if (!sprite->inUse || sprite->invisible)
            continue;
        s32 x = sprite->x + sprite->x2 + sprite->centerToCornerVecX;
        s32 y = sprite->y + sprite->y2 + sprite->centerToCornerVecY;
        if (sprite->coordOffsetEnabled)
        {
            x += gSpriteCoordOffsetX;
            y += gSpriteCoordOffsetY;
        }
        sprite->oam.x = (u32)x & 0x1FF;
        sprite->oam.y = (u32)y & 0xFF;
    }
}

static void BuildSpritePriorities(void)
{
    // Priority fills the high byte, so it outweighs any subpriority: priority 1 with subpriority 5
    // is 0x105 and sorts after priority 0 with 255, 0x0FF.
    for (u8 i = 0; i < MAX_SPRITES; i++)
        gSpritePriorities[i] = (u16)((gSprites[i].oam.priority << 8) | gSprites[i].subpriority);
}

// The y a sprite sorts by: entries from line 160 on count as above the
// display, and so do the lower lines of a double-size 64-pixel-high box.
static s16 SortY(const Sprite *sprite)
{
    s16 y = (s16)sprite->oam.y;
    // An entry at y 240 sorts as -16.
    if (y >= DISPLAY_HEIGHT)
        y -= 256;
    if (sprite->oam.affineMode == OAM_AFFINE_DOUBLE && sprite->oam.size == 3 && (sprite->oam.shape == OAM_SQUARE || sprite->oam.shape == OAM_TALL) && y > 128)
        y -= 256;
    return y;
}

// Insertion sort from the previous frame's order, so ties keep it. At equal
// keys the sprite lower on the screen comes first (drawn in front).
static void SortSprites(void)
{
    // Indexed by slot, not by place in the order, so the values stay valid while the order
    // changes.
    s16 sortY[MAX_SPRITES];
    for (u8 i = 0; i < MAX_SPRITES; i++)
        sortY[i] = SortY(&gSprites[i]);
    for (u8 i = 1; i < MAX_SPRITES; i++)
    {
        for (u8 j = i; j > 0; j--)
        {
            u8 before = gSpriteOrder[j - 1], at = gSpriteOrder[j];
            u16 keyBefore = gSpritePriorities[before], keyAt = gSpritePriorities[at];
            // For two sprites with key 0x105 at y 40 and y 90, the one at 90 goes first. Both
            // comparisons are strict; swapping on equality would make tied sprites trade places
            // from frame to frame.
            bool mustSwap = keyBefore > keyAt || (keyBefore == keyAt && sortY[before] < sortY[at]);
            if (!mustSwap)
                break;
            gSpriteOrder[j - 1] = at;
            gSpriteOrder[j] = before;
        }
    }
}

// Adds the pieces of a sprite from entry *oamIndex on; TRUE when the limit
// was reached before its last piece.
static bool8 AddSubspritesToOamBuffer(const Sprite *sprite, u8 *oamIndex, u8 limit)
{
    if (*oamIndex >= limit)
        return TRUE;
    const SubspriteTable *table = sprite->subspriteTables.At(sprite->subspriteTableNum);
    if (table == nullptr || table->subsprites == nullptr)
    {
        // Without a table the sprite is drawn as a single plain entry.
        gMain.oamBuffer[(*oamIndex)++] = sprite->oam;
        return FALSE;
    }
    // Taking the corner offset back off gives the centre, which the pieces are placed from: x 100
    // with offset -16 gives 116, and a piece at -32 lands on 84.
    s32 baseX = (s32)(sprite->oam.x & 0x1FF) - sprite->centerToCornerVecX;
    s32 baseY = (s32)sprite->oam.y - sprite->centerToCornerVecY;
    // For sprites without a matrix the hardware reads these bits of the matrix number as flips.
    bool hFlip = (sprite->oam.matrixNum & OAM_MATRIX_HFLIP) != 0;
    bool vFlip = (sprite->oam.matrixNum & OAM_MATRIX_VFLIP) != 0;
    for (u32 i = 0; i < table->subspriteCount; i++)
    {
        const Subsprite *piece = &table->subsprites[i];
        s32 x = piece->x, y = piece->y;
        // Mirrors the piece about the centre. Its width counts because x is its left edge: a
        // 16-wide piece at 0 moves to -16.
        if (hFlip)
            x = -(x + GetOamWidth(piece->shape, piece->size));
        if (vFlip)
            y = -(y + GetOamHeight(piece->shape, piece->size));
        // Starts from the sprite's own entry, so palette and other attributes carry over and only
        // the piece's own fields are replaced.
        OamData *entry = &gMain.oamBuffer[*oamIndex];
        *entry = sprite->oam;
        entry->shape = piece->shape;
        entry->size = piece->size;
        entry->x = (u32)(baseX + x) & 0x1FF;
        entry->y = (u32)(baseY + y) & 0xFF;
        entry->tileNum = (sprite->oam.tileNum + piece->tileOffset) & 0x3FF;
        if (sprite->subspriteMode != SUBSPRITES_IGNORE_PRIORITY)
            entry->priority = piece->priority;
        (*oamIndex)++;
        // Tested before the limit, so a last piece that takes the final entry still counts as
        // complete.
        if (i + 1 == table->subspriteCount)
            return FALSE;
        if (*oamIndex >= limit)
            return TRUE;
    }
    return FALSE;
}

static void AddSpritesToOamBuffer(void)
{
    // Keeps the writes inside the buffer even if gOamLimit is set too high.
    u8 limit = gOamLimit < OAM_ENTRY_COUNT ? gOamLimit : OAM_ENTRY_COUNT;
    u8 oamIndex = 0;
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        const Sprite *sprite = &gSprites[gSpriteOrder[i]];
        if (!sprite->inUse || sprite->invisible)
            continue;
        // The entries are used up, so nothing is left over to reset.
        if (oamIndex >= limit)
            return;
        if (sprite->subspriteTables.items == nullptr || sprite->subspriteMode == SUBSPRITES_OFF)
            gMain.oamBuffer[oamIndex++] = sprite->oam;
        else if (AddSubspritesToOamBuffer(sprite, &oamIndex, limit))
            return;
    }
    // Moves the unused entries off the display; otherwise sprites from the previous frame would
    // stay visible.
    ResetOamRange(oamIndex, limit);
}

// Matrix n goes into the fourth words of entries 4n to 4n + 3.
static void CopyMatricesToOamBuffer(void)
{
    for (u32 n = 0; n < OAM_MATRIX_COUNT; n++)
    {
        OamData *entries = &gMain.oamBuffer[n * 4];
        entries[0].affineParam = (u16)gOamMatrices[n].a;
        entries[1].affineParam = (u16)gOamMatrices[n].b;
        entries[2].affineParam = (u16)gOamMatrices[n].c;
        entries[3].affineParam = (u16)gOamMatrices[n].d;
    }
}

// The order matters. Sorting needs the new y positions and priorities, and the matrices go in last
// because writing an entry also overwrites its matrix word.
void BuildOamBuffer(void)
{
    UpdateOamCoords();
    BuildSpritePriorities();
    SortSprites();
    // LoadOam copies nothing while the buffer is half rebuilt.
    u8 oamLoadDisabled = gMain.oamLoadDisabled;
    gMain.oamLoadDisabled = TRUE;
    AddSpritesToOamBuffer();
    CopyMatricesToOamBuffer();
    // The earlier value is put back, so a caller that had switched the copy off still has it off.
    gMain.oamLoadDisabled = oamLoadDisabled;
    gShouldProcessSpriteCopyRequests = TRUE;
}

void LoadOam(void)
{
    if (!gMain.oamLoadDisabled)
        CpuCopy32(gMain.oamBuffer, gPcOam, sizeof(gMain.oamBuffer));
}

// --- Affine matrices ---

u8 AllocOamMatrix(void)
{
    // Takes the lowest free matrix. Its contents are left as they are, so the caller has to set
    // them.
    for (u8 i = 0; i < OAM_MATRIX_COUNT; i++)
    {
        if (!(gOamMatrixAllocBitmap & (1u << i)))
        {
            gOamMatrixAllocBitmap |= 1u << i;
            return i;
        }
    }
    return OAM_MATRIX_NONE;
}

void FreeOamMatrix(u8 matrixNum)
{
    if (matrixNum >= OAM_MATRIX_COUNT)
        return;
    gOamMatrixAllocBitmap &= ~(1u << matrixNum);
    // 0x100 is 1.0 in 8.8 fixed point, so a freed matrix goes back to no rotation and no scaling.
    SetOamMatrix(matrixNum, 0x100, 0, 0, 0x100);
}

// The values are passed unsigned but kept signed: 0xFF00 is stored as -256, which is -1.0.
void SetOamMatrix(u8 matrixNum, u16 a, u16 b, u16 c, u16 d)
{
    if (matrixNum >= OAM_MATRIX_COUNT)
        return;
    gOamMatrices[matrixNum].a = (s16)a;
    gOamMatrices[matrixNum].b = (s16)b;
    gOamMatrices[matrixNum].c = (s16)c;
    gOamMatrices[matrixNum].d = (s16)d;
}

// Resets the values only; which matrices are taken does not change.
void ResetOamMatrices(void)
{
    for (u8 i = 0; i < OAM_MATRIX_COUNT; i++)
        SetOamMatrix(i, 0x100, 0, 0, 0x100);
}

// 0x10000 / scale, 0 for a scale of 0.
static s16 InvertScale(s16 scale)
{
    // The hardware matrix steps through the picture for each screen pixel, so a larger sprite
    // needs a smaller step: scale 0x200, twice the size, gives 0x80.
    return scale != 0 ? (s16)(0x10000 / scale) : 0;
}

void SetOamMatrixRotationScaling(u8 matrixNum, s16 xScale, s16 yScale, u16 rotation)
{
    if (matrixNum >= OAM_MATRIX_COUNT)
        return;
    ObjAffineSrcData src = {InvertScale(xScale), InvertScale(yScale), rotation, 0};
    OamMatrix matrix;
    // The last argument is the distance in bytes between the four results. 2 packs them into one
    // OamMatrix; sprite attribute memory itself would need 8.
    ObjAffineSet(&src, &matrix, 1, 2);
    gOamMatrices[matrixNum] = matrix;
}

// --- Kept templates ---

const SpriteTemplate *KeepSpriteTemplate(SpriteTemplateStore *store, const SpriteTemplate &wanted)
{
    for (u8 i = 0; i < store->count; i++)
    {
        const SpriteTemplate &t = store->slots[i];
        // A slot with a null oam counts as empty. A match goes by the two tags alone, and the kept
        // template is returned without taking over the other fields of wanted.
        if (t.oam != nullptr && t.tileTag == wanted.tileTag && t.paletteTag == wanted.paletteTag)
            return &t;
    }
    // Slots are reused in turn: with a count of 4, next goes from 3 back to 0. A returned pointer
    // keeps its template until count more have been stored, and count must not be 0.
    SpriteTemplate *t = &store->slots[store->next];
    store->next = (u8)((store->next + 1) % store->count);
    *t = wanted;
    return t;
}
