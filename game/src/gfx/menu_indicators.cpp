// Scroll indicator arrows and list cursors: the arrow pair and its task,
// the red arrow cursor and the red outline cursor built from subsprites.
#include "gfx/menu_indicators.h"

#include <cstring>

#include "gfx/palette.h"
#include "gfx/task.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/trig.h"

// Each decoration is a task paired with one or two sprites, and the task id is the handle its
// caller keeps. Adding one creates the task, loads graphics, creates the sprites and copies a
// small record of sprite ids and tags into the task's data words. Updating and removing first
// check that the id still names a task of the right kind, then read that record back. The arrow
// pair's task sets visibility from the caller's scroll offset, while sprite callbacks do the
// swaying.
#define ARROW_GFX_SIZE 0x100
#define OUTLINE_GFX_SIZE 0x100
#define RED_ARROW_GFX_SIZE 0x80
#define OUTLINE_ORIGIN 120   // the outline sprite sits this far right of and below the row's corner

// Shared by the scroll arrows and both cursors, since LoadDecorationGfx always loads this palette.
PC_ASSET_DATA(u16, sRedArrowPal, 16);
PC_ASSET_DATA(u32, sRedArrowOtherGfx, RED_ARROW_OTHER_GFX_WORDS);
PC_ASSET_DATA(u32, sSelectorOutlineGfx, SELECTOR_OUTLINE_GFX_WORDS);
PC_ASSET_DATA(u32, sRedArrowGfx, RED_ARROW_GFX_WORDS);
PC_ASSET_DATA(ScrollIndicatorTemplate, sScrollIndicatorTemplates, 4);
PC_ASSET_DATA(OamData, sOamData_ScrollArrowIndicator, 1);
PC_ASSET_DATA(OamData, sOamData_RedArrowCursor, 1);
PC_ASSET_DATA(OneFrameAnim, sAnimCmds_ScrollArrowIndicator, 4);
PC_ASSET_DATA(OneFrameAnim, sAnimCmds_RedArrowCursor, 1);

// Indexed by the animNum of a scroll indicator template, so the order must match that data.
static const AnimSeq sSpriteAnimTable_ScrollArrowIndicator[] = {
    sAnimCmds_ScrollArrowIndicator[0], sAnimCmds_ScrollArrowIndicator[1],
    sAnimCmds_ScrollArrowIndicator[2], sAnimCmds_ScrollArrowIndicator[3]};
static const AnimSeq sSpriteAnimTable_RedArrowCursor[] = {sAnimCmds_RedArrowCursor[0]};

// Scratch space, overwritten by each parameterized call. The pair copies what it needs, so nothing
// points here afterwards.
static ScrollArrowsTemplate sTempScrollArrowTemplate;
// A sprite keeps the address of its template: each decoration sprite's own
// copy, by slot (the last one absorbs the no-sprite id).
static SpriteTemplate sDecorationTemplates[MAX_SPRITES + 1];

// Does no work per run. The task exists to hold the cursor's record, and its function address is
// how IsTaskOf recognises the kind, so the two cursor tasks need separate functions.
static void Task_RedOutlineCursor(u8 taskId)
{
    (void)taskId;
}

static void Task_RedArrowCursor(u8 taskId)
{
    (void)taskId;
}

// --- Task records ---

template <typename T>
static T LoadRecord(u8 taskId)
{
    static_assert(sizeof(T) <= sizeof(gTasks[0].data));
    T record;
    // Copying bytes lets a record with pointer-sized or mixed fields live in the data words
    // whatever their alignment. The modulo only keeps the index inside the array; an out-of-range
    // id would land on another task's slot, so the update and remove functions check the id first.
    memcpy(&record, gTasks[taskId % NUM_TASKS].data, sizeof(T));
    return record;
}

template <typename T>
static void StoreRecord(u8 taskId, const T &record)
{
    memcpy(gTasks[taskId % NUM_TASKS].data, &record, sizeof(T));
}

// Whether the id names a live task of that kind, whose data words hold
// that kind's record.
static bool IsTaskOf(u8 taskId, TaskFunc func)
{
    // The range test must come first, because the later tests index gTasks. If a slot has passed
    // to another kind of task, the function comparison stops its words being read as a decoration
    // record.
    return taskId < NUM_TASKS && gTasks[taskId].isActive && gTasks[taskId].func == func;
}

// --- Shared steps ---

static u8 CreateDecorationSprite(const SpriteTemplate &base, s16 x, s16 y)
{
    SpriteTemplate copy = base;
    // CreateSprite receives a local that dies on return, so the sprite is then pointed at the
    // lasting copy stored under its own id.
    u8 id = CreateSprite(&copy, x, y, 0);
    sDecorationTemplates[id] = copy;
    gSprites[id].template_ = &sDecorationTemplates[id];
    return id;
}

static void LoadDecorationGfx(const u32 *gfx, u16 size, u16 tileTag, u16 palTag, u8 palNum)
{
    CompressedSpriteSheet sheet = {gfx, size, tileTag};
    LoadCompressedSpriteSheet(&sheet);
    if (palTag == SPRITE_TAG_NONE)
    {
        // Without a palette tag the colours go straight into sprite palette palNum. Sprite
        // palettes follow the 16 background ones, 16 colours each, so palNum 2 starts at entry (16
        // + 2) * 16 = 288. The caller must then set the sprite's paletteNum itself, as no tag
        // leads to it.
        LoadPalette(sRedArrowPal, (u16)((16 + palNum) * 16), PLTT_SIZE_4BPP);
    }
    else
    {
        SpritePalette palette = {sRedArrowPal, palTag};
        LoadSpritePalette(&palette);
    }
}

static void FreeDecorationTags(u16 tileTag, u16 palTag)
{
    if (tileTag != SPRITE_TAG_NONE)
        FreeSpriteTilesByTag(tileTag);
    if (palTag != SPRITE_TAG_NONE)
        FreeSpritePaletteByTag(palTag);
}

// --- Scroll indicator arrows ---

u8 AddScrollIndicatorArrowPair(const ScrollArrowsTemplate *arrowInfo, u16 *scrollOffset)
{
    // The task comes first, so when no slot is free the function returns before any graphics or
    // sprites exist.
    u8 taskId = CreateTask(Task_ScrollIndicatorArrowPair, 0);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    LoadDecorationGfx(sRedArrowOtherGfx, ARROW_GFX_SIZE, arrowInfo->tileTag, arrowInfo->palTag, arrowInfo->palNum);

    ScrollIndicatorPair pair = {};
    pair.field_0 = 0;
    // The address is kept, not the value: the caller's variable must outlive the task, which reads
    // it on each run.
    pair.scrollOffset = PcAddrOf(scrollOffset);
    pair.fullyUpThreshold = arrowInfo->fullyUpThreshold;
    pair.fullyDownThreshold = arrowInfo->fullyDownThreshold;
    pair.tileTag = arrowInfo->tileTag;
    pair.palTag = arrowInfo->palTag;
    pair.topSpriteId = AddScrollIndicatorArrowObject(arrowInfo->firstArrowType, arrowInfo->firstX,
                                                     arrowInfo->firstY, arrowInfo->tileTag, arrowInfo->palTag);
    pair.bottomSpriteId = AddScrollIndicatorArrowObject(arrowInfo->secondArrowType, arrowInfo->secondX,
                                                        arrowInfo->secondY, arrowInfo->tileTag, arrowInfo->palTag);
    if (arrowInfo->palTag == SPRITE_TAG_NONE)
    {
        gSprites[pair.topSpriteId].oam.paletteNum = arrowInfo->palNum;
        gSprites[pair.bottomSpriteId].oam.paletteNum = arrowInfo->palNum;
    }
    StoreRecord(taskId, pair);
    return taskId;
}

u8 AddScrollIndicatorArrowPairParameterized(u32 arrowType, s32 commonPos, s32 firstPos, s32 secondPos,
                                            s32 fullyDownThreshold, s32 tileTag, s32 palTag, u16 *scrollOffset)
{
    ScrollArrowsTemplate &t = sTempScrollArrowTemplate;
    // Either vertical type gives an up/down pair; other types give left/right. commonPos is the
    // shared x of a vertical pair and the shared y of a horizontal one. Positions 120, 16, 148 put
    // the arrows at (120, 16) and (120, 148), or sideways at (16, 120) and (148, 120).
    if (arrowType == SCROLL_ARROW_UP || arrowType == SCROLL_ARROW_DOWN)
    {
        t.firstArrowType = SCROLL_ARROW_UP;
        t.firstX = (u8)commonPos;
        t.firstY = (u8)firstPos;
        t.secondArrowType = SCROLL_ARROW_DOWN;
        t.secondX = (u8)commonPos;
        t.secondY = (u8)secondPos;
    }
    else
    {
        t.firstArrowType = SCROLL_ARROW_LEFT;
        t.firstX = (u8)firstPos;
        t.firstY = (u8)commonPos;
        t.secondArrowType = SCROLL_ARROW_RIGHT;
        t.secondX = (u8)secondPos;
        t.secondY = (u8)commonPos;
    }
    // The first arrow hides when the scroll offset is 0.
    t.fullyUpThreshold = 0;
    t.fullyDownThreshold = (u16)fullyDownThreshold;
    t.tileTag = (u16)tileTag;
    t.palTag = (u16)palTag;
    t.palNum = 0;
    return AddScrollIndicatorArrowPair(&t, scrollOffset);
}

u8 AddScrollIndicatorArrowObject(u8 arrowDir, u8 x, u8 y, u16 tileTag, u16 palTag)
{
    const SpriteTemplate base = {tileTag,
                                 palTag,
                                 &sOamData_ScrollArrowIndicator[0],
                                 sSpriteAnimTable_ScrollArrowIndicator,
                                 nullptr,
                                 gDummySpriteAffineAnimTable,
                                 SpriteCallback_ScrollIndicatorArrow};
    // The mask keeps the index within the four templates.
    const ScrollIndicatorTemplate &type = sScrollIndicatorTemplates[arrowDir & 3];
    u8 spriteId = CreateDecorationSprite(base, x, y);
    Sprite *sprite = &gSprites[spriteId];
    // Hidden until the pair's task first compares the offset with its thresholds.
    sprite->invisible = TRUE;
    // Words for the callback: 0 is whether the animation has started, 1 its number, 2 the axis (0
    // for x, 1 for y), 3 the sway size, 4 the phase step and 5 the current phase.
    sprite->data[0] = 0;
    sprite->data[1] = type.animNum;
    sprite->data[2] = type.bounceDir;
    sprite->data[3] = type.multiplier;
    sprite->data[4] = type.frequency;
    sprite->data[5] = 0;
    return spriteId;
}

void SpriteCallback_ScrollIndicatorArrow(Sprite *sprite)
{
    // The first call only starts the animation; movement begins with the second.
    if (sprite->data[0] == 0)
    {
        StartSpriteAnim(sprite, (u8)sprite->data[1]);
        sprite->data[0] = 1;
        return;
    }
    // The sine table peaks at 256, so data[3] is the sway in pixels: with 2, a sine of 128 gives 1
    // and the peak gives 2. The mask wraps the phase every 256, so a step of 8 repeats after 32
    // calls.
    s32 offset = gSineTable[sprite->data[5] & 0xFF] * sprite->data[3] / 256;
    if (sprite->data[2] == 0)
        sprite->x2 = (s16)offset;
    else if (sprite->data[2] == 1)
        sprite->y2 = (s16)offset;
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
}

void Task_ScrollIndicatorArrowPair(u8 taskId)
{
    ScrollIndicatorPair pair = LoadRecord<ScrollIndicatorPair>(taskId);
    // The caller's own variable, kept in the task's words.
    const u16 *offset = (const u16 *)PcPtrAt(pair.scrollOffset);
    if (offset == nullptr)
        return;
    // Arrows hide on an exact match, not beyond it: with a down threshold of 5, the bottom arrow
    // is hidden at 5 but shown at 4 and 6.
    gSprites[pair.topSpriteId].invisible = *offset == pair.fullyUpThreshold;
    gSprites[pair.bottomSpriteId].invisible = *offset == pair.fullyDownThreshold;
}

void RemoveScrollIndicatorArrowPair(u8 taskId)
{
    if (!IsTaskOf(taskId, Task_ScrollIndicatorArrowPair))
        return;
    // The record is copied out first, because the ids and tags are needed while the sprites and
    // the task are being released.
    ScrollIndicatorPair pair = LoadRecord<ScrollIndicatorPair>(taskId);
    FreeDecorationTags(pair.tileTag, pair.palTag);
    DestroySprite(&gSprites[pair.topSpriteId]);
    DestroySprite(&gSprites[pair.bottomSpriteId]);
    DestroyTask(taskId);
}

// --- List cursors ---

u8 ListMenuAddCursorObjectInternal(const CursorStruct *cursor, u32 cursorKind)
{
    // Any kind other than the red arrow creates an outline here, while the update and remove
    // functions ignore kinds they do not know.
    if (cursorKind == CURSOR_KIND_RED_ARROW)
        return ListMenuAddRedArrowCursorObject(cursor);
    return ListMenuAddRedOutlineCursorObject(cursor);
}

void ListMenuUpdateCursorObject(u8 taskId, u16 x, u16 y, u32 cursorKind)
{
    if (cursorKind == CURSOR_KIND_RED_OUTLINE)
        ListMenuUpdateRedOutlineCursorObject(taskId, x, y);
    else if (cursorKind == CURSOR_KIND_RED_ARROW)
        ListMenuUpdateRedArrowCursorObject(taskId, x, y);
}

void ListMenuRemoveCursorObject(u8 taskId, u32 cursorKind)
{
    if (cursorKind == CURSOR_KIND_RED_OUTLINE)
        ListMenuRemoveRedOutlineCursorObject(taskId);
    else if (cursorKind == CURSOR_KIND_RED_ARROW)
        ListMenuRemoveRedArrowCursorObject(taskId);
}

// Outline pieces: 8 x 8, priority 0.
static Subsprite OutlinePiece(s32 x, s32 y, u16 tile)
{
    Subsprite piece = {};
    // Offsets are signed bytes relative to the sprite's position, so they must lie between -128
    // and 127. The tile number counts from the start of the outline's sheet.
    piece.x = (s8)x;
    piece.y = (s8)y;
    piece.shape = 0;
    piece.size = 0;
    piece.tileOffset = tile;
    piece.priority = 0;
    return piece;
}

// The edge steps 8, 16, ... below length - 8, for a length above 16.
static u32 EdgeSteps(u16 length)
{
    // Counts the pieces between two corners. Length 64 gives 55 / 8 = 6, at 8 to 48, with the far
    // corner at 56. Length 20 gives one at 8, which overlaps the corner at 12. Up to 16, the
    // corners alone cover the edge.
    return length > 16 ? (length - 8u - 1) / 8 : 0;
}

u8 ListMenuAddRedOutlineCursorObject(const CursorStruct *cursor)
{
    u8 taskId = CreateTask(Task_RedOutlineCursor, 0);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    u32 across = EdgeSteps(cursor->rowWidth);
    u32 down = EdgeSteps(cursor->rowHeight);
    // Four corners plus two pieces per step, one for each opposite edge. A 64 by 16 row needs 4 +
    // 12 + 0 = 16.
    u32 count = 4 + 2 * across + 2 * down;
    // The table and its pieces share one block, so a single Free releases both. It is allocated
    // before the graphics load, leaving only the task to undo on failure.
    u8 *block = (u8 *)Alloc(sizeof(SubspriteTable) + count * sizeof(Subsprite));
    if (block == nullptr)
    {
        DestroyTask(taskId);
        return TASK_NONE;
    }
    LoadDecorationGfx(sSelectorOutlineGfx, OUTLINE_GFX_SIZE, cursor->tileTag, cursor->palTag, cursor->palNum);

    SubspriteTable *table = (SubspriteTable *)block;
    Subsprite *pieces = (Subsprite *)(block + sizeof(SubspriteTable));
    table->subspriteCount = (u8)count;
    table->subsprites = pieces;
    // Places the far pieces 8 pixels inside the row's end. For width 64 this is -64, and adding
    // the sprite's 120 gives left + 56. A width or height of 255 gives 127, the largest offset a
    // signed byte holds.
    s32 right = cursor->rowWidth - 128;
    s32 bottom = cursor->rowHeight - 128;
    u32 n = 0;
    pieces[n++] = OutlinePiece(-OUTLINE_ORIGIN, -OUTLINE_ORIGIN, 0);
    pieces[n++] = OutlinePiece(right, -OUTLINE_ORIGIN, 1);
    pieces[n++] = OutlinePiece(-OUTLINE_ORIGIN, bottom, 6);
    pieces[n++] = OutlinePiece(right, bottom, 7);
    // These loops must add exactly the pieces counted above, as the block has no room for more and
    // the table's count covers them all.
    for (u32 k = 1; k <= across; k++)
    {
        pieces[n++] = OutlinePiece((s32)(8 * k) - OUTLINE_ORIGIN, -OUTLINE_ORIGIN, 2);
        pieces[n++] = OutlinePiece((s32)(8 * k) - OUTLINE_ORIGIN, bottom, 5);
    }
    for (u32 k = 1; k <= down; k++)
    {
        pieces[n++] = OutlinePiece(-OUTLINE_ORIGIN, (s32)(8 * k) - OUTLINE_ORIGIN, 3);
        pieces[n++] = OutlinePiece(right, (s32)(8 * k) - OUTLINE_ORIGIN, 4);
    }

    // The dummy template supplies the sprite's basics; what is drawn comes from the subsprite
    // table attached below.
    SpriteTemplate base = gDummySpriteTemplate;
    base.tileTag = cursor->tileTag;
    base.paletteTag = cursor->palTag;
    u8 spriteId = CreateDecorationSprite(base, (s16)(cursor->left + OUTLINE_ORIGIN), (s16)(cursor->top + OUTLINE_ORIGIN));
    Sprite *sprite = &gSprites[spriteId];
    SetSubspriteTables(sprite, SubspriteTableList(table, 1));
    sprite->subspriteTableNum = 0;
    sprite->subpriority = 0;
    sprite->oam.priority = 0;
    if (cursor->palTag == SPRITE_TAG_NONE)
        sprite->oam.paletteNum = cursor->palNum;

    // The block's address is recorded so that removal can free it.
    RedOutlineCursor record = {PcAddrOf(block), spriteId, cursor->tileTag, cursor->palTag};
    StoreRecord(taskId, record);
    return taskId;
}

void ListMenuUpdateRedOutlineCursorObject(u8 taskId, u16 x, u16 y)
{
    if (!IsTaskOf(taskId, Task_RedOutlineCursor))
        return;
    RedOutlineCursor record = LoadRecord<RedOutlineCursor>(taskId);
    // x and y are the row's corner, so the shift used at creation is applied again.
    gSprites[record.spriteId].x = (s16)(x + OUTLINE_ORIGIN);
    gSprites[record.spriteId].y = (s16)(y + OUTLINE_ORIGIN);
}

void ListMenuRemoveRedOutlineCursorObject(u8 taskId)
{
    if (!IsTaskOf(taskId, Task_RedOutlineCursor))
        return;
    RedOutlineCursor record = LoadRecord<RedOutlineCursor>(taskId);
    // Unlike the other decorations, the outline owns heap memory, which has to be released along
    // with its tags, sprite and task.
    Free(PcPtrAt(record.subspritesPtr));
    FreeDecorationTags(record.tileTag, record.palTag);
    DestroySprite(&gSprites[record.spriteId]);
    DestroyTask(taskId);
}

u8 ListMenuAddRedArrowCursorObject(const CursorStruct *cursor)
{
    u8 taskId = CreateTask(Task_RedArrowCursor, 0);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    LoadDecorationGfx(sRedArrowGfx, RED_ARROW_GFX_SIZE, cursor->tileTag, cursor->palTag, cursor->palNum);
    const SpriteTemplate base = {cursor->tileTag,
                                 cursor->palTag,
                                 &sOamData_RedArrowCursor[0],
                                 sSpriteAnimTable_RedArrowCursor,
                                 nullptr,
                                 gDummySpriteAffineAnimTable,
                                 SpriteCallback_RedArrowCursor};
    u8 spriteId = CreateDecorationSprite(base, cursor->left, cursor->top);
    Sprite *sprite = &gSprites[spriteId];
    sprite->x2 = 8;
    // This offset stays, since the callback writes only x2; the 8 in x2 lasts only until the
    // callback's first run.
    sprite->y2 = 8;
    if (cursor->palTag == SPRITE_TAG_NONE)
        sprite->oam.paletteNum = cursor->palNum;
    RedArrowCursor record = {spriteId, cursor->tileTag, cursor->palTag};
    StoreRecord(taskId, record);
    return taskId;
}

void SpriteCallback_RedArrowCursor(Sprite *sprite)
{
    // A sine peak of 256 / 64 sways the arrow up to 4 pixels either way, and a phase step of 8
    // completes a sway in 32 calls.
    sprite->x2 = (s16)(gSineTable[sprite->data[0] & 0xFF] / 64);
    sprite->data[0] = (s16)(sprite->data[0] + 8);
}

void ListMenuUpdateRedArrowCursorObject(u8 taskId, u16 x, u16 y)
{
    if (!IsTaskOf(taskId, Task_RedArrowCursor))
        return;
    RedArrowCursor record = LoadRecord<RedArrowCursor>(taskId);
    // Only the base position moves, so the sway carries on without a jump in phase. No origin
    // shift is needed here, unlike the outline.
    gSprites[record.spriteId].x = (s16)x;
    gSprites[record.spriteId].y = (s16)y;
}

void ListMenuRemoveRedArrowCursorObject(u8 taskId)
{
    if (!IsTaskOf(taskId, Task_RedArrowCursor))
        return;
    RedArrowCursor record = LoadRecord<RedArrowCursor>(taskId);
    FreeDecorationTags(record.tileTag, record.palTag);
    DestroySprite(&gSprites[record.spriteId]);
    DestroyTask(taskId);
}
