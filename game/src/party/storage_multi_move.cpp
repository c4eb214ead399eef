// Storage group moves (a rectangle of box creatures painted into an 8-bit
// window on BG 0 and carried by scrolling it) and held-item moves (three
// item icons animated between the creatures and the hand), with the item
// info panel.
#include "party/storage_multi_move.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item.h"
#include "item/item_menu_icons.h"
#include "party/critter_icons.h"
#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "pc_addr.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/trig.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Two jobs share the storage state in gStorage. Group moves run as small state machines: a
// function id is chosen with MultiMove_SetFunction, then MultiMove_RunFunction is called frame by
// frame until it returns FALSE, while sMultiMove carries the rectangle and the pending scroll from
// one step to the next. Held-item moves change the creature's data at once and leave the visible
// part to sprite callbacks, so callers poll IsItemIconAnimActive to learn when the icons have
// settled. The info panel slides by redrawing tilemap columns from a single offset. MultiMove_Init
// must succeed before a group move can run.
#define BGCNT_256COLOR_BIT 0x0080
#define ITEM_ICON_TILE_BYTES 512   // 16 tiles: a 32 x 32 frame
#define ITEM_ICON_PIC_BYTES 288    // the 3 x 3 tiles of an item's icon

PC_ASSET_DATA(OamData, sOamData_ItemIcon, 1);
// One flat array holds the animations in equal slices of ITEM_ANIM_CMD_CAPACITY commands, so
// animation 2 starts at element 2 * ITEM_ANIM_CMD_CAPACITY. ITEM_ANIM below relies on this layout.
PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_ItemIcon, ITEM_ANIM_COUNT *ITEM_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(u8, sItemInfoFrame_Gfx, 4 * 32);

// BG 0, so the group steps can scroll and recolour the layer that shows it.
const WindowTemplate sWindowTemplate_MultiMove = {0, 10, 3, 20, 18, 9, 0x00A};

// Null outside MultiMove_Init and MultiMove_Free; the exported group functions test it, while the
// static steps assume it is set.
MultiMove *sMultiMove;

// --- Group moves ---

static u8 CurrentBox(void)
{
    return StorageGetCurrentBox();
}

static u8 MultiMoveWindow(void)
{
    return (u8)gStorage->multiMoveWindowId;
}

// Gives either both the state and the window, or neither: when no window is left, the state is
// freed again and the pointer cleared, so later calls see that group moves are unavailable.
// gStorage must already exist, because the window id is kept there.
bool8 MultiMove_Init(void)
{
    sMultiMove = static_cast<MultiMove *>(AllocZeroed(sizeof(MultiMove)));
    if (sMultiMove == nullptr)
        return FALSE;
    u16 windowId = AddWindow8Bit(&sWindowTemplate_MultiMove);
    if (windowId == WINDOW_NONE)
    {
        Free(sMultiMove);
        sMultiMove = nullptr;
        return FALSE;
    }
    gStorage->multiMoveWindowId = windowId;
    FillWindowPixelBuffer8Bit((u8)windowId, 0);
    return TRUE;
}

void MultiMove_Free(void)
{
    if (sMultiMove != nullptr)
    {
        Free(sMultiMove);
        sMultiMove = nullptr;
    }
}

// Resetting state to 0 is what makes the chosen function start from its first step; without it, a
// new function would resume at the step where the last one stopped.
void MultiMove_SetFunction(u8 id)
{
    if (sMultiMove == nullptr)
        return;
    sMultiMove->funcId = id;
    sMultiMove->state = 0;
}

// Records a scroll to be made over the next `steps` frames; nothing moves until MultiMove_UpdateBg
// runs. The distances are in 1/256 pixel per frame, so 1024 for 6 steps gives 6144, or 24 pixels:
// one box cell.
static void MultiMove_InitBg(s16 bgX, s16 bgY, u16 steps)
{
    sMultiMove->bgX = (u16)bgX;
    sMultiMove->bgY = (u16)bgY;
    sMultiMove->bgMoveSteps = steps;
}

// Steps left after this frame's scroll; 0 also when nothing moved.
static u16 MultiMove_UpdateBg(void)
{
    if (sMultiMove->bgMoveSteps == 0)
        return 0;
    // The fields are unsigned, so the value goes back through s16 to recover its sign before
    // widening. A stored 0xFC00 becomes -1024 and is added as 0xFFFFFC00; widened directly it
    // would scroll 64512 units the other way.
    ChangeBgX(0, (u32)(s32)(s16)sMultiMove->bgX, BG_COORD_ADD);
    ChangeBgY(0, (u32)(s32)(s16)sMultiMove->bgY, BG_COORD_ADD);
    return --sMultiMove->bgMoveSteps;
}

// Paints one creature's icon into the window; an empty cell leaves the pixels as they are. Cells
// are 24 pixels apart but icons are 32 wide, so neighbours overlap by 8 pixels: column 2, row 1 is
// painted at (48, 24) and reaches to (79, 55).
static void MultiMove_SetIconToBg(u8 column, u8 row)
{
    u8 position = (u8)(column + IN_BOX_COLUMNS * row);
    u16 species = (u16)GetCurrentBoxCritterData(position, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    if (species == SPECIES_NONE)
        return;
    u32 personality = GetCurrentBoxCritterData(position, CRITTER_FIELD_PERSONALITY, nullptr);
    const u8 *icon = GetCritterIconPtr(species, personality, TRUE);
    if (icon == nullptr)
        return;
    // The 8-bit window takes a palette number with the 4-bit icon. Adding 8 matches
    // MultiMove_Start, which loads the icon palettes from colour 128, that is 8 * 16.
    BlitBitmapRectToWindow4BitTo8Bit(MultiMoveWindow(), icon, 0, 0, 32, 32, (u16)(24 * column), (u16)(24 * row), 32,
                                     32, (u8)(8 + GetValidCritterIconPalIndex(species)));
}

// An empty cell is skipped, because nothing was painted for it and clearing its 32-pixel square
// would cut into the neighbouring icons. This reads the box, so it is valid while the creatures
// are still stored there, before MultiMove_GrabSelection removes them.
static void MultiMove_ClearIconFromBg(u8 column, u8 row)
{
    u8 position = (u8)(column + IN_BOX_COLUMNS * row);
    if (GetCurrentBoxCritterData(position, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) != SPECIES_NONE)
        FillWindowPixelRect8Bit(MultiMoveWindow(), 0, (u16)(24 * column), (u16)(24 * row), 32, 32);
}

static u8 Min(u8 a, u8 b)
{
    return a < b ? a : b;
}

static u8 Max(u8 a, u8 b)
{
    return a > b ? a : b;
}

// Both ends are included and may come in either order, since the rectangle can grow to any side of
// its starting cell. Rows 3 and 1 paint rows 1, 2 and 3.
static void MultiMove_SelectColumn(u8 column, u8 rowA, u8 rowB)
{
    for (u8 row = Min(rowA, rowB); row <= Max(rowA, rowB); row++)
        MultiMove_SetIconToBg(column, row);
}

static void MultiMove_SelectRow(u8 row, u8 columnA, u8 columnB)
{
    for (u8 column = Min(columnA, columnB); column <= Max(columnA, columnB); column++)
        MultiMove_SetIconToBg(column, row);
}

static void MultiMove_DeselectColumn(u8 column, u8 rowA, u8 rowB)
{
    for (u8 row = Min(rowA, rowB); row <= Max(rowA, rowB); row++)
        MultiMove_ClearIconFromBg(column, row);
}

static void MultiMove_DeselectRow(u8 row, u8 columnA, u8 columnB)
{
    for (u8 column = Min(columnA, columnB); column <= Max(columnA, columnB); column++)
        MultiMove_ClearIconFromBg(column, row);
}

static int Distance(u8 a, u8 b)
{
    return a > b ? a - b : b - a;
}

// The cleared 32-pixel cells overlap the new edge's icons by 8 pixels, so a
// shrink repaints that edge.
static void MultiMove_UpdateSelectedIcons(void)
{
    // Compares the cursor's new distance from the fixed starting corner with the old one. With
    // start column 1, old end 3 and cursor 2, the change is 1 - 2 = -1: column 3 is cleared and
    // column 2 painted again. With start 1, old end 1 and cursor 0 it is +1, so column 0 is added.
    // The old end must therefore still be in toColumn and toRow when this runs.
    MultiMove *m = sMultiMove;
    int columnChange = Distance(m->cursorColumn, m->fromColumn) - Distance(m->toColumn, m->fromColumn);
    int rowChange = Distance(m->cursorRow, m->fromRow) - Distance(m->toRow, m->fromRow);
    if (columnChange > 0)
    {
        MultiMove_SelectColumn(m->cursorColumn, m->fromRow, m->toRow);
    }
    else if (columnChange < 0)
    {
        MultiMove_DeselectColumn(m->toColumn, m->fromRow, m->toRow);
        MultiMove_SelectColumn(m->cursorColumn, m->fromRow, m->toRow);
    }
    if (rowChange > 0)
    {
        MultiMove_SelectRow(m->cursorRow, m->fromColumn, m->toColumn);
    }
    else if (rowChange < 0)
    {
        MultiMove_DeselectRow(m->toRow, m->fromColumn, m->toColumn);
        MultiMove_SelectRow(m->cursorRow, m->fromColumn, m->toColumn);
    }
}

static void ClearBg0Tilemap(void)
{
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
}

// Undoes what MultiMove_Start did to BG 0: the scroll, the 256-colour mode in both the BG
// attribute and the hardware register, and the tilemap. The callers have the layer hidden by then,
// or hide it one step earlier, so the half-changed layer is not displayed.
static void MultiMove_ResetBg(void)
{
    ChangeBgX(0, 0, BG_COORD_SET);
    ChangeBgY(0, 0, BG_COORD_SET);
    SetBgAttribute(0, BG_ATTR_PALETTEMODE, 0);
    ClearGpuRegBits(REG_OFFSET_BG0CNT, BGCNT_256COLOR_BIT);
    ClearBg0Tilemap();
    CopyBgTilemapBufferToVram(0);
}

// Colour 208 is the start of BG palette 13, which lies inside the range that a group move blends
// to white. It has to be loaded again before BG 0 shows text windows; 32 bytes are its 16 colours.
static void ReloadTextWindowPalette(void)
{
    const u16 *palette = GetTextWindowPalette(3);
    if (palette != nullptr)
        LoadPalette(palette, 208, 32);
}

// Switches BG 0 from text to the painted selection over several frames. It is hidden first,
// because the palettes, colour mode, scroll and tiles change in separate operations and any
// mixture of old and new would be visible.
static bool8 MultiMove_Start(void)
{
    MultiMove *m = sMultiMove;
    switch (m->state)
    {
    case 0:
        HideBg(0);
        LoadCritterIconPalettesAt(128);
        m->state++;
        break;
    case 1:
        // The cell under the hand becomes the fixed corner, and the selection begins as that
        // single cell. Later steps move just the opposite corner, toColumn and toRow.
        GetCursorBoxColumnAndRow(&m->fromColumn, &m->fromRow);
        m->toColumn = m->fromColumn;
        m->toRow = m->fromRow;
        // -1024 is -4 pixels in 1/256 units, which shifts the layer's content 4 pixels right and
        // down. The window starts at tile (10, 3), pixel (80, 24), so the first icon is drawn from
        // (84, 28).
        ChangeBgX(0, (u32)-1024, BG_COORD_SET);
        ChangeBgY(0, (u32)-1024, BG_COORD_SET);
        ClearBg0Tilemap();
        FillWindowPixelBuffer8Bit(MultiMoveWindow(), 0);
        MultiMove_SetIconToBg(m->fromColumn, m->fromRow);
        // The attribute and the register bit describe the same mode to the BG code and to the
        // display hardware, so they are changed together here and in MultiMove_ResetBg.
        SetBgAttribute(0, BG_ATTR_PALETTEMODE, 1);
        SetGpuRegBits(REG_OFFSET_BG0CNT, BGCNT_256COLOR_BIT);
        PutWindowTilemap(MultiMoveWindow());
        CopyWindowToVram(MultiMoveWindow(), COPYWIN_FULL);
        // The mask 0x3F00 has bits 8 to 13 set, meaning BG palettes 8 to 13. Coefficient 8 out of
        // 16 mixes them halfway to white, which sets the selected icons apart from the ordinary
        // ones.
        BlendPalettes(0x3F00, 8, RGB_WHITE);
        StartCursorAnim(CURSOR_ANIM_OPEN);
        m->state++;
        break;
    case 2:
        // The tiles and tilemap are still queued for copying at this point; showing the layer
        // earlier would display old video memory.
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            ShowBg(0);
            return FALSE;
        }
        break;
    }
    return TRUE;
}

// Leaves selection mode without carrying a group: the box data is not touched, and BG 0 goes back
// to its text use. The layer is shown after the copy of the cleared tilemap has finished and the
// text palette is back.
static bool8 MultiMove_Single(void)
{
    MultiMove *m = sMultiMove;
    switch (m->state)
    {
    case 0:
        HideBg(0);
        m->state++;
        break;
    case 1:
        MultiMove_ResetBg();
        StartCursorAnim(CURSOR_ANIM_BOUNCE);
        m->state++;
        break;
    case 2:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            SetCursorPriorityTo1();
            ReloadTextWindowPalette();
            ShowBg(0);
            return FALSE;
        }
        break;
    }
    return TRUE;
}

// Runs once for a cursor movement: waits for the hand to arrive, repaints the difference in the
// selection, then waits for the copy.
static bool8 MultiMove_ChangeSelection(void)
{
    MultiMove *m = sMultiMove;
    switch (m->state)
    {
    case 0:
        if (UpdateCursorPos())
            return TRUE;
        GetCursorBoxColumnAndRow(&m->cursorColumn, &m->cursorRow);
        // Must come before toColumn and toRow are updated, because the repaint works from the
        // difference between the old end and the new cursor cell.
        MultiMove_UpdateSelectedIcons();
        m->toColumn = m->cursorColumn;
        m->toRow = m->cursorRow;
        // Pixels alone are copied, since the window's tilemap was put in place by MultiMove_Start
        // and does not change while selecting.
        CopyWindowToVram(MultiMoveWindow(), COPYWIN_GFX);
        m->state++;
        return TRUE;
    case 1:
        return IsDma3ManagerBusyWithBgCopy();
    }
    return FALSE;
}

// Turns a cell of the carried rectangle into a box position using its current top left corner.
// With minColumn 2 and minRow 1, cell (1, 1) is column 3, row 2, position 15. The result follows
// the group as MultiMove_TryMoveGroup shifts that corner.
static u8 RectPosition(u8 column, u8 row)
{
    return (u8)(sMultiMove->minColumn + column + IN_BOX_COLUMNS * (sMultiMove->minRow + row));
}

static bool8 MultiMove_GrabSelection(void)
{
    MultiMove *m = sMultiMove;
    switch (m->state)
    {
    case 0:
    {
        // The start corner may be on any side of the end corner, so the top left is taken by
        // minimum and the size by distance plus one. From column 4 to column 2 gives minColumn 2
        // and columnsTotal 3.
        m->minColumn = Min(m->fromColumn, m->toColumn);
        m->minRow = Min(m->fromRow, m->toRow);
        m->columnsTotal = (u8)(Distance(m->toColumn, m->fromColumn) + 1);
        m->rowsTotal = (u8)(Distance(m->toRow, m->fromRow) + 1);
        u8 box = CurrentBox();
        // Creatures are stored row by row with no gaps, the same order that CarriedHasSpecies
        // reads with row * columnsTotal + column. The index advances for empty cells too.
        u32 i = 0;
        for (u8 row = 0; row < m->rowsTotal; row++)
            for (u8 column = 0; column < m->columnsTotal; column++, i++)
            {
                const BoxCritter *src = GetBoxedCritterPtr(box, RectPosition(column, row));
                // A null source is stored as zeros, so the entry does not keep a creature from an
                // earlier grab.
                if (src != nullptr)
                    m->boxCritters[i] = *src;
                else
                    memset(&m->boxCritters[i], 0, sizeof(BoxCritter));
            }
        // Removal is a second pass, after the whole rectangle has been copied. From here until
        // MultiMove_PlaceCritters the copies in sMultiMove are the ones this code places back, so
        // freeing the state in between would lose them.
        for (u8 row = 0; row < m->rowsTotal; row++)
            for (u8 column = 0; column < m->columnsTotal; column++)
            {
                DestroyBoxCritterIconAtPosition(RectPosition(column, row));
                ZeroBoxCritterAt(box, RectPosition(column, row));
            }
        InitMultiCritterPlaceChange(FALSE);
        m->state++;
        return TRUE;
    }
    case 1:
        if (DoCritterPlaceChange())
            return TRUE;
        StartCursorAnim(CURSOR_ANIM_FIST);
        // 256 for 8 steps is 2048 units, 8 pixels. A growing vertical offset moves the content up,
        // so the painted group rises as the hand does.
        MultiMove_InitBg(0, 256, 8);
        InitMultiCritterPlaceChange(TRUE);
        m->state++;
        return TRUE;
    case 2:
    {
        // Both calls are made before their results are tested. Joined directly with ||, the hand
        // would stand still for as long as the layer was scrolling.
        u16 scrolling = MultiMove_UpdateBg();
        bool8 handMoving = DoCritterPlaceChange();
        return scrolling != 0 || handMoving;
    }
    }
    return FALSE;
}

// Plays the movement prepared by MultiMove_TryMoveGroup. The hand and the layer are both advanced
// in each call, and the step ends when neither is moving.
static bool8 MultiMove_MoveCritters(void)
{
    bool8 cursorMoving = UpdateCursorPos();
    u16 scrolling = MultiMove_UpdateBg();
    return cursorMoving || scrolling != 0;
}

static bool8 CarriedHasSpecies(u8 column, u8 row)
{
    BoxCritter *critter = &sMultiMove->boxCritters[row * sMultiMove->columnsTotal + column];
    return GetBoxCritterData3(critter, CRITTER_FIELD_HAS_SPECIES, nullptr) != 0;
}

// Puts the group down in the box at its current corner. It does not test whether the cells are
// free; MultiMove_CanPlaceSelection is the check for that and has to come first.
static bool8 MultiMove_PlaceCritters(void)
{
    MultiMove *m = sMultiMove;
    u8 box = CurrentBox();
    switch (m->state)
    {
    case 0:
        // Empty cells of the rectangle are skipped, because a creature that already lives under
        // such a cell would otherwise be overwritten with nothing. CanPlaceSelection permits
        // exactly that overlap.
        for (u8 row = 0; row < m->rowsTotal; row++)
            for (u8 column = 0; column < m->columnsTotal; column++)
                if (CarriedHasSpecies(column, row))
                    SetBoxCritterAt(box, RectPosition(column, row),
                                    &m->boxCritters[row * m->columnsTotal + column]);
        // -256 for 8 steps takes back the 8 pixels by which the group was lifted when grabbed, so
        // the painted icons come down onto their cells.
        MultiMove_InitBg(0, -256, 8);
        InitMultiCritterPlaceChange(FALSE);
        m->state++;
        return TRUE;
    case 1:
        if (DoCritterPlaceChange())
            return TRUE;
        if (MultiMove_UpdateBg() != 0)
            return TRUE;
        // The sprite icons are created before BG 0 is hidden, so the creatures do not vanish
        // between the painted picture and the sprites that replace it.
        for (u8 row = 0; row < m->rowsTotal; row++)
            for (u8 column = 0; column < m->columnsTotal; column++)
                if (CarriedHasSpecies(column, row))
                    CreateBoxCritterIconAtPos(RectPosition(column, row));
        StartCursorAnim(CURSOR_ANIM_OPEN);
        InitMultiCritterPlaceChange(TRUE);
        HideBg(0);
        m->state++;
        return TRUE;
    case 2:
        if (DoCritterPlaceChange())
            return TRUE;
        StartCursorAnim(CURSOR_ANIM_BOUNCE);
        // The layer was hidden in the step before, so its scroll, colour mode and tilemap can be
        // put back unseen.
        MultiMove_ResetBg();
        m->state++;
        return TRUE;
    case 3:
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        ReloadTextWindowPalette();
        SetCursorPriorityTo1();
        ShowBg(0);
        return FALSE;
    }
    return FALSE;
}

// Indexed by the id given to MultiMove_SetFunction, so the order here has to agree with the ids
// that callers use.
static bool8 (*const sMultiMoveFunctions[])(void) = {
    MultiMove_Start,           MultiMove_Single,        MultiMove_ChangeSelection,
    MultiMove_GrabSelection,   MultiMove_MoveCritters,  MultiMove_PlaceCritters,
};

// Returns TRUE while the function has more frames to run. It also returns FALSE without state or
// with an id past the table, so a caller waiting for the end does not hang.
bool8 MultiMove_RunFunction(void)
{
    if (sMultiMove == nullptr || sMultiMove->funcId >= ARRAY_COUNT(sMultiMoveFunctions))
        return FALSE;
    return sMultiMoveFunctions[sMultiMove->funcId]();
}

// The position of the cell where the selection began, not of the group's present place: fromColumn
// and fromRow are left alone when the group moves. Column 2, row 3 gives 2 + 6 * 3 = 20 in a box
// six cells wide.
u8 MultiMove_GetOriginPosition(void)
{
    if (sMultiMove == nullptr)
        return 0;
    return (u8)(sMultiMove->fromColumn + IN_BOX_COLUMNS * sMultiMove->fromRow);
}

// Tries to shift the carried group by one cell: 0 is up, 1 down, 2 left, 3 right. FALSE means the
// edge of the box stops it and nothing has changed. On TRUE the corner already has its new value,
// while the picture still has to catch up through MultiMove_MoveCritters.
bool8 MultiMove_TryMoveGroup(u8 direction)
{
    MultiMove *m = sMultiMove;
    if (m == nullptr)
        return FALSE;
    switch (direction)
    {
    case 0:
        if (m->minRow == 0)
            return FALSE;
        m->minRow--;
        // Scrolling the layer one way moves its content the other way, so going up needs a
        // positive step and going down a negative one. Six steps of 1024 units make the 24 pixels
        // of a cell.
        MultiMove_InitBg(0, 1024, 6);
        return TRUE;
    case 1:
        // The box has rows 0 to 4. A group of 2 rows at row 2 gives 4 and may go down to row 3;
        // there the sum is 5 and it stops.
        if (m->minRow + m->rowsTotal > 4)
            return FALSE;
        m->minRow++;
        MultiMove_InitBg(0, -1024, 6);
        return TRUE;
    case 2:
        if (m->minColumn == 0)
            return FALSE;
        m->minColumn--;
        MultiMove_InitBg(1024, 0, 6);
        return TRUE;
    case 3:
        // Columns run from 0 to 5, so a group 3 wide can reach column 3: at column 2 the sum is 5
        // and passes, at column 3 it is 6 and is refused.
        if (m->minColumn + m->columnsTotal > 5)
            return FALSE;
        m->minColumn++;
        MultiMove_InitBg(-1024, 0, 6);
        return TRUE;
    }
    return FALSE;
}

// A conflict needs a creature in both the carried cell and the box cell below it. Gaps in the
// group may lie over occupied cells, and carried creatures may go to empty ones.
bool8 MultiMove_CanPlaceSelection(void)
{
    MultiMove *m = sMultiMove;
    if (m == nullptr)
        return FALSE;
    for (u8 row = 0; row < m->rowsTotal; row++)
        for (u8 column = 0; column < m->columnsTotal; column++)
            if (CarriedHasSpecies(column, row)
                && GetCurrentBoxCritterData(RectPosition(column, row), CRITTER_FIELD_HAS_SPECIES, nullptr))
                return FALSE;
    return TRUE;
}

// --- Item icons ---

static SpriteTemplate sItemIconTemplates[ITEM_ICON_COUNT_IN_STORAGE];
// Kept in static storage because the templates hold a pointer to it after CreateItemIconSprites
// has returned.
static OamData sItemIconOam;

#define ITEM_ANIM(n) AffineAnimSeq(&sAffineAnims_ItemIcon[(n)*ITEM_ANIM_CMD_CAPACITY], ITEM_ANIM_CMD_CAPACITY)
static const AffineAnimSeq sAffineAnimTable_ItemIcon[ITEM_ANIM_COUNT] = {
    ITEM_ANIM(0), ITEM_ANIM(1), ITEM_ANIM(2), ITEM_ANIM(3), ITEM_ANIM(4), ITEM_ANIM(5), ITEM_ANIM(6),
};

static bool8 InItemMode(void)
{
    return gStorage != nullptr && gStorage->boxOption == OPTION_MOVE_ITEMS;
}

static CritterStorageItemIcon *ItemIcon(u8 id)
{
    return id < ITEM_ICON_COUNT_IN_STORAGE ? &gStorage->itemIcons[id] : nullptr;
}

// Prepares the sprites, tiles and palettes once, hidden and inactive, so that showing an item
// later means just filling in graphics. A failed tile, palette or sprite allocation is recorded as
// null or 0, and the functions that use the icon test for it.
void CreateItemIconSprites(void)
{
    if (InItemMode())
    {
        // The icons animate by scaling, so their entries are affine whatever
        // the data's attributes say.
        sItemIconOam = sOamData_ItemIcon[0];
        sItemIconOam.affineMode = OAM_AFFINE_NORMAL;
        memset(gStorage->itemIconBuffer, 0, sizeof(gStorage->itemIconBuffer));
        for (u8 i = 0; i < ITEM_ICON_COUNT_IN_STORAGE; i++)
        {
            CritterStorageItemIcon *icon = &gStorage->itemIcons[i];
            SpriteSheet sheet = {gStorage->itemIconBuffer, ITEM_ICON_TILE_BYTES, (u16)(GFXTAG_ITEM_ICON_0 + i)};
            LoadSpriteSheet(&sheet);
            u16 tileStart = GetSpriteTileStartByTag((u16)(GFXTAG_ITEM_ICON_0 + i));
            icon->tiles = tileStart != SPRITE_TAG_NONE ? SPRITE_TILES + tileStart * 32 : nullptr;
            u8 slot = AllocSpritePalette((u16)(PALTAG_ITEM_ICON_0 + i));
            // Sprite colours follow the 256 background colours, so slot 3 becomes colour 304. The
            // smallest real value is 256, which leaves 0 free to mean that no palette was
            // allocated.
            icon->palIndex = slot < 16 ? (u16)(256 + 16 * slot) : 0;
            sItemIconTemplates[i] = {(u16)(GFXTAG_ITEM_ICON_0 + i),
                                     (u16)(PALTAG_ITEM_ICON_0 + i),
                                     &sItemIconOam,
                                     gDummySpriteAnimTable,
                                     SpriteFrameImageTable(),
                                     AffineAnimTable(sAffineAnimTable_ItemIcon, ITEM_ANIM_COUNT),
                                     SpriteCallbackDummy};
            u8 spriteId = CreateSprite(&sItemIconTemplates[i], 0, 0, 11);
            icon->sprite = spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
            if (icon->sprite != nullptr)
                icon->sprite->invisible = TRUE;
            icon->active = FALSE;
            icon->cursorArea = 0;
            icon->cursorPos = 0;
        }
    }
    // Cleared in the other storage modes as well, because GetMovingItem can be called without item
    // mode.
    gStorage->movingItemId = 0;
}

// The held item of the creature there, 0 without a creature or outside the
// box and the party.
static u16 HeldItemAt(u8 cursorArea, u8 cursorPos, bool8 *hasCreature)
{
    *hasCreature = FALSE;
    if (cursorArea == CURSOR_AREA_IN_BOX)
    {
        if (!GetCurrentBoxCritterData(cursorPos, CRITTER_FIELD_HAS_SPECIES, nullptr))
            return 0;
        *hasCreature = TRUE;
        return (u16)GetCurrentBoxCritterData(cursorPos, CRITTER_FIELD_HELD_ITEM, nullptr);
    }
    if (cursorArea == CURSOR_AREA_IN_PARTY && cursorPos < PARTY_SIZE)
    {
        if (!GetCritterData3(&gPlayerParty[cursorPos], CRITTER_FIELD_HAS_SPECIES, nullptr))
            return 0;
        *hasCreature = TRUE;
        return (u16)GetCritterData3(&gPlayerParty[cursorPos], CRITTER_FIELD_HELD_ITEM, nullptr);
    }
    return 0;
}

// An item of 0 takes the held item away. A position outside the box and the party changes nothing.
static void SetHeldItemAt(u8 cursorArea, u8 cursorPos, u16 item)
{
    if (cursorArea == CURSOR_AREA_IN_BOX)
        SetCurrentBoxCritterData(cursorPos, CRITTER_FIELD_HELD_ITEM, &item);
    else if (cursorArea == CURSOR_AREA_IN_PARTY && cursorPos < PARTY_SIZE)
        SetCritterData(&gPlayerParty[cursorPos], CRITTER_FIELD_HELD_ITEM, &item);
}

static void SetCreatureIconObjMode(u8 cursorArea, u8 cursorPos, u8 objMode)
{
    if (cursorArea == CURSOR_AREA_IN_BOX)
        SetBoxCritterIconObjMode(cursorPos, objMode);
    else if (cursorArea == CURSOR_AREA_IN_PARTY)
        SetPartyCritterIconObjMode(cursorPos, objMode);
}

// Shows the held item of the creature under the cursor, doing nothing if an icon is already there.
// The icon is made visible last, after its position, graphics and animation are set, so the
// previous item's picture is not seen.
void TryLoadItemIconAtPos(u8 cursorArea, u8 cursorPos)
{
    if (!InItemMode() || IsItemIconAtPosition(cursorArea, cursorPos))
        return;
    bool8 hasCreature;
    u16 item = HeldItemAt(cursorArea, cursorPos, &hasCreature);
    if (!hasCreature || item == 0)
        return;
    u8 id = GetNewItemIconIdx();
    if (id >= ITEM_ICON_COUNT_IN_STORAGE)
        return;
    SetItemIconPosition(id, cursorArea, cursorPos);
    LoadItemIconGfx(id, GetItemIconPic(item), GetItemIconPalette(item));
    SetItemIconAffineAnim(id, ITEM_ANIM_APPEAR);
    SetItemIconActive(id, TRUE);
}

// The icon stays active while it shrinks, so its position still counts as occupied and its slot is
// not reused; SpriteCB_ItemIcon_WaitAnim releases it at the end of the animation.
void TryHideItemIconAtPos(u8 cursorArea, u8 cursorPos)
{
    if (!InItemMode())
        return;
    u8 id = GetItemIconIdxByPosition(cursorArea, cursorPos);
    if (id >= ITEM_ICON_COUNT_IN_STORAGE)
        return;
    SetItemIconAffineAnim(id, ITEM_ANIM_DISAPPEAR);
    SetItemIconCallback(id, ITEM_CB_WAIT_ANIM, cursorArea, cursorPos);
}

// Takes the creature's item into the hand. The data changes at once while the icon is still
// flying.
void Item_FromCritterToMoving(u8 cursorArea, u8 cursorPos)
{
    if (!InItemMode())
        return;
    u8 id = GetItemIconIdxByPosition(cursorArea, cursorPos);
    if (id < ITEM_ICON_COUNT_IN_STORAGE)
    {
        SetItemIconAffineAnim(id, ITEM_ANIM_PICK_UP);
        SetItemIconCallback(id, ITEM_CB_TO_HAND, ITEM_ICON_AREA_HAND, 0);
        // The hand has no fixed screen position, so this changes just the icon's record and leaves
        // the sprite where it is. The flight can then start from the creature.
        SetItemIconPosition(id, ITEM_ICON_AREA_HAND, 0);
    }
    SetHeldItemAt(cursorArea, cursorPos, 0);
    // Object mode 1 is the hardware's semi-transparent mode, used here for a creature left without
    // an item; giving it one sets mode 0 again.
    SetCreatureIconObjMode(cursorArea, cursorPos, 1);
    // The id comes from the creature on display, not from the data cleared above, so the display
    // must still describe the creature at this position.
    gStorage->movingItemId = gStorage->displayCritterItemId;
}

// The icon keeps its hand record until the flight's last step, where SpriteCB_ItemIcon_ToCritter
// moves it to the creature's position. Until then IsActiveItemMoving still returns TRUE.
void Item_GiveMovingToCritter(u8 cursorArea, u8 cursorPos)
{
    if (!InItemMode())
        return;
    u8 id = GetItemIconIdxByPosition(ITEM_ICON_AREA_HAND, 0);
    if (id < ITEM_ICON_COUNT_IN_STORAGE)
    {
        SetItemIconAffineAnim(id, ITEM_ANIM_PUT_DOWN);
        SetItemIconCallback(id, ITEM_CB_TO_CRITTER, cursorArea, cursorPos);
    }
    SetHeldItemAt(cursorArea, cursorPos, gStorage->movingItemId);
    SetCreatureIconObjMode(cursorArea, cursorPos, 0);
}

// Exchanges the item in the hand with the creature's. Neither icon's record changes until its
// flight is over; both take ITEM_FLIGHT_STEPS steps and trade places in the records at the end.
void Item_SwitchCrittersWithMoving(u8 cursorArea, u8 cursorPos)
{
    if (!InItemMode())
        return;
    u8 id = GetItemIconIdxByPosition(cursorArea, cursorPos);
    if (id < ITEM_ICON_COUNT_IN_STORAGE)
    {
        SetItemIconAffineAnim(id, ITEM_ANIM_PICK_UP);
        SetItemIconCallback(id, ITEM_CB_SWAP_TO_HAND, ITEM_ICON_AREA_HAND, 0);
    }
    // The first icon still records the creature's position, so this finds
    // the one in the hand.
    u8 handId = GetItemIconIdxByPosition(ITEM_ICON_AREA_HAND, 0);
    if (handId < ITEM_ICON_COUNT_IN_STORAGE)
    {
        SetItemIconAffineAnim(handId, ITEM_ANIM_PUT_DOWN);
        SetItemIconCallback(handId, ITEM_CB_SWAP_TO_CRITTER, cursorArea, cursorPos);
    }
    bool8 hasCreature;
    // The creature's old item is read before it is overwritten. With item 5 in the hand and 9 on
    // the creature, the creature ends with 5 and movingItemId with 9.
    u16 item = HeldItemAt(cursorArea, cursorPos, &hasCreature);
    SetHeldItemAt(cursorArea, cursorPos, gStorage->movingItemId);
    gStorage->movingItemId = item;
}

// Removes the item from the creature without passing it to the hand: the icon shrinks on the spot
// and movingItemId keeps its value. The bag is not changed here.
void Item_TakeCritters(u8 cursorArea, u8 cursorPos)
{
    if (!InItemMode())
        return;
    u8 id = GetItemIconIdxByPosition(cursorArea, cursorPos);
    if (id < ITEM_ICON_COUNT_IN_STORAGE)
    {
        SetItemIconAffineAnim(id, ITEM_ANIM_DISAPPEAR);
        SetItemIconCallback(id, ITEM_CB_WAIT_ANIM, cursorArea, cursorPos);
    }
    SetHeldItemAt(cursorArea, cursorPos, 0);
    SetCreatureIconObjMode(cursorArea, cursorPos, 1);
}

void MoveItemFromCursorToBag(void)
{
    if (!InItemMode())
        return;
    u8 id = GetItemIconIdxByPosition(ITEM_ICON_AREA_HAND, 0);
    if (id < ITEM_ICON_COUNT_IN_STORAGE)
    {
        SetItemIconAffineAnim(id, ITEM_ANIM_PUT_AWAY);
        // This replaces the callback that keeps the icon at the cursor, so it stays in place
        // during its animation and is then released.
        SetItemIconCallback(id, ITEM_CB_WAIT_ANIM, ITEM_ICON_AREA_HAND, 0);
    }
}

// Sends the party's item icons off the top of the screen along with the party menu. The position
// passed here is stored but not read by SpriteCB_ItemIcon_HideParty.
void MoveHeldItemWithPartyMenu(void)
{
    if (!InItemMode())
        return;
    for (u8 i = 0; i < ITEM_ICON_COUNT_IN_STORAGE; i++)
    {
        CritterStorageItemIcon *icon = &gStorage->itemIcons[i];
        if (icon->active && icon->cursorArea == CURSOR_AREA_IN_PARTY)
            SetItemIconCallback(i, ITEM_CB_HIDE_PARTY, CURSOR_AREA_IN_BOX, 0);
    }
}

void InitItemIconInCursor(u16 itemId)
{
    if (!InItemMode())
        return;
    u8 id = GetNewItemIconIdx();
    if (id < ITEM_ICON_COUNT_IN_STORAGE)
    {
        LoadItemIconGfx(id, GetItemIconPic(itemId), GetItemIconPalette(itemId));
        SetItemIconAffineAnim(id, ITEM_ANIM_LARGE);
        SetItemIconCallback(id, ITEM_CB_TO_HAND, ITEM_ICON_AREA_HAND, 0);
        SetItemIconPosition(id, ITEM_ICON_AREA_HAND, 0);
        SetItemIconActive(id, TRUE);
    }
    // Set even when no icon is free: the item is then in the hand without a picture.
    gStorage->movingItemId = itemId;
}

// An icon also counts as busy when its scaling has ended but its callback is still a flight. The
// empty callback and the one that follows the cursor are the two resting states.
bool8 IsItemIconAnimActive(void)
{
    if (gStorage == nullptr)
        return FALSE;
    for (const CritterStorageItemIcon &icon : gStorage->itemIcons)
    {
        if (!icon.active || icon.sprite == nullptr)
            continue;
        if (icon.sprite->affineAnimBeginning && !icon.sprite->affineAnimEnded)
            return TRUE;
        if (icon.sprite->callback != SpriteCallbackDummy && icon.sprite->callback != SpriteCB_ItemIcon_SetPosToCursor)
            return TRUE;
    }
    return FALSE;
}

bool8 IsActiveItemMoving(void)
{
    if (!InItemMode())
        return FALSE;
    for (const CritterStorageItemIcon &icon : gStorage->itemIcons)
        if (icon.active && icon.cursorArea == ITEM_ICON_AREA_HAND)
            return TRUE;
    return FALSE;
}

u16 GetMovingItem(void)
{
    return gStorage != nullptr ? gStorage->movingItemId : 0;
}

const u8 *GetMovingItemName(void)
{
    return ItemId_GetName(GetMovingItem());
}

// Marks the entry as taken before returning it, so two calls in a row give different icons. The
// sprite stays invisible until SetItemIconActive. The result is ITEM_ICON_COUNT_IN_STORAGE when
// none is free, and callers have to test for that.
u8 GetNewItemIconIdx(void)
{
    for (u8 i = 0; i < ITEM_ICON_COUNT_IN_STORAGE; i++)
        if (!gStorage->itemIcons[i].active)
        {
            gStorage->itemIcons[i].active = TRUE;
            return i;
        }
    return ITEM_ICON_COUNT_IN_STORAGE;
}

bool8 IsItemIconAtPosition(u8 cursorArea, u8 cursorPos)
{
    return GetItemIconIdxByPosition(cursorArea, cursorPos) < ITEM_ICON_COUNT_IN_STORAGE;
}

u8 GetItemIconIdxByPosition(u8 cursorArea, u8 cursorPos)
{
    for (u8 i = 0; i < ITEM_ICON_COUNT_IN_STORAGE; i++)
    {
        const CritterStorageItemIcon &icon = gStorage->itemIcons[i];
        // Inactive icons keep their last position, so without the active test a released icon
        // would still be found there.
        if (icon.active && icon.cursorArea == cursorArea && icon.cursorPos == cursorPos)
            return i;
    }
    return ITEM_ICON_COUNT_IN_STORAGE;
}

u8 GetItemIconIdxBySprite(Sprite *sprite)
{
    for (u8 i = 0; i < ITEM_ICON_COUNT_IN_STORAGE; i++)
        if (sprite != nullptr && gStorage->itemIcons[i].sprite == sprite)
            return i;
    return ITEM_ICON_COUNT_IN_STORAGE;
}

// Records where the icon belongs and, for the box and the party, moves the sprite there. Box
// position 8 is column 2, row 1, so the sprite goes to (160, 80). Other areas change the record
// alone.
void SetItemIconPosition(u8 id, u8 cursorArea, u8 cursorPos)
{
    CritterStorageItemIcon *icon = ItemIcon(id);
    if (icon == nullptr)
        return;
    Sprite *sprite = icon->sprite;
    if (sprite != nullptr)
    {
        if (cursorArea == CURSOR_AREA_IN_BOX)
        {
            sprite->x = (s16)(112 + 24 * (cursorPos % IN_BOX_COLUMNS));
            sprite->y = (s16)(56 + 24 * (cursorPos / IN_BOX_COLUMNS));
            sprite->oam.priority = 2;
        }
        else if (cursorArea == CURSOR_AREA_IN_PARTY)
        {
            // The first party slot stands apart from the column of the others, whose rows are 24
            // pixels apart: slot 3 is at (164, 76).
            if (cursorPos == 0)
            {
                sprite->x = 116;
                sprite->y = 76;
            }
            else
            {
                sprite->x = 164;
                sprite->y = (s16)(24 * cursorPos + 4);
            }
            sprite->oam.priority = 1;
        }
    }
    icon->cursorArea = cursorArea;
    icon->cursorPos = cursorPos;
}

// The icon's 3 x 3 tiles go into the top left of a 4 x 4 frame; both
// decompressions stop at the end of their buffers.
void LoadItemIconGfx(u8 id, const u32 *tiles, const u32 *pal)
{
    CritterStorageItemIcon *icon = ItemIcon(id);
    if (icon == nullptr)
        return;
    u8 *frame = gStorage->itemIconBuffer;
    u8 *pic = gStorage->tileBuffer;
    memset(frame, 0, sizeof(gStorage->itemIconBuffer));
    memset(pic, 0, ITEM_ICON_PIC_BYTES);
    if (tiles != nullptr)
        PcLZ77UnComp(tiles, PcDecompressRoom(tiles), pic, sizeof(gStorage->tileBuffer));
    // A row of 3 tiles is 96 bytes, a row of the 4-tile frame 128. Row 2 is therefore copied from
    // byte 192 to byte 256, leaving the right column and bottom row blank.
    for (u32 row = 0; row < 3; row++)
        memcpy(frame + row * 128, pic + row * 96, 96);
    if (icon->tiles != nullptr)
        memcpy(icon->tiles, frame, ITEM_ICON_TILE_BYTES);
    if (pal != nullptr && icon->palIndex != 0)
    {
        // The frame buffer is reused for the palette, which is possible because its tiles have
        // already been copied to video memory.
        memset(frame, 0, 32);
        PcLZ77UnComp(pal, PcDecompressRoom(pal), frame, sizeof(gStorage->itemIconBuffer));
        LoadPalette(frame, icon->palIndex, 32);
    }
}

void SetItemIconAffineAnim(u8 id, u8 animNum)
{
    CritterStorageItemIcon *icon = ItemIcon(id);
    if (icon != nullptr && icon->sprite != nullptr)
        StartSpriteAffineAnim(icon->sprite, animNum);
}

void SetItemIconActive(u8 id, bool8 show)
{
    CritterStorageItemIcon *icon = ItemIcon(id);
    if (icon == nullptr)
        return;
    icon->active = show;
    if (icon->sprite != nullptr)
        icon->sprite->invisible = !show;
}

const u32 *GetItemIconPic(u16 itemId)
{
    return static_cast<const u32 *>(GetItemIconGfxPtr(itemId, 0));
}

const u32 *GetItemIconPalette(u16 itemId)
{
    return static_cast<const u32 *>(GetItemIconGfxPtr(itemId, 1));
}

// --- Item icon callbacks ---
// data[0] icon id; data[1], data[2] position in sixteenths of a pixel;
// data[3], data[4] the step; data[5] steps taken; data[6], data[7] target.

#define ITEM_FLIGHT_STEPS 12

// Hides the icon and frees its entry once the scaling has finished, which is the point where
// GetNewItemIconIdx may hand it out again.
static void SpriteCB_ItemIcon_WaitAnim(Sprite *sprite)
{
    if (!sprite->affineAnimEnded)
        return;
    SetItemIconActive((u8)sprite->data[0], FALSE);
    sprite->callback = SpriteCallbackDummy;
}

// One step of a flight; dir -1 towards the hand, +1 towards the creature.
static void ItemIconFlightStep(Sprite *sprite, s32 dir)
{
    // The first step takes the start from the sprite's own position, which is why
    // SetItemIconCallback must set data[5] to 0. Later steps continue from data[1] and data[2],
    // keeping the fractions that the sprite's whole pixels drop.
    if (sprite->data[5] == 0)
    {
        // Each step is 10/16 pixel across and 21/16 down. Twelve steps towards the hand take an
        // icon from (112, 56) to 1672/16 and 644/16, drawn at (104, 40).
        sprite->data[3] = 10;
        sprite->data[4] = 21;
        sprite->data[1] = (s16)(sprite->x * 16 + dir * sprite->data[3]);
        sprite->data[2] = (s16)(sprite->y * 16 + dir * sprite->data[4]);
    }
    else
    {
        sprite->data[1] = (s16)(sprite->data[1] + dir * sprite->data[3]);
        sprite->data[2] = (s16)(sprite->data[2] + dir * sprite->data[4]);
    }
    sprite->x = (s16)(sprite->data[1] >> 4);
    sprite->y = (s16)(sprite->data[2] >> 4);
    sprite->data[5]++;
}

// Sideways offset for a swap. It is read before the step counter advances, so the counter is 0 to
// 11 and the table index 0 to 88.
static s16 SwingOffset(s16 counter)
{
    return (s16)(gSineTable[8 * counter] >> 4);
}

static void SpriteCB_ItemIcon_ToHand(Sprite *sprite)
{
    ItemIconFlightStep(sprite, -1);
    if (sprite->data[5] == ITEM_FLIGHT_STEPS)
        sprite->callback = SpriteCB_ItemIcon_SetPosToCursor;
}

static void SpriteCB_ItemIcon_ToCritter(Sprite *sprite)
{
    ItemIconFlightStep(sprite, 1);
    if (sprite->data[5] == ITEM_FLIGHT_STEPS)
    {
        // The steps end near the target, not exactly on it; this puts the sprite on its proper
        // place and changes its record from the hand to the creature.
        SetItemIconPosition((u8)sprite->data[0], (u8)sprite->data[6], (u8)sprite->data[7]);
        sprite->callback = SpriteCallbackDummy;
    }
}

static void SpriteCB_ItemIcon_SwapToHand(Sprite *sprite)
{
    // This icon swings by a positive offset and the one in SpriteCB_ItemIcon_SwapToCritter by a
    // negative one, so the two pass on opposite sides. Both clear x2 at the end, or the offset
    // would remain.
    sprite->x2 = SwingOffset(sprite->data[5]);
    ItemIconFlightStep(sprite, -1);
    if (sprite->data[5] == ITEM_FLIGHT_STEPS)
    {
        SetItemIconPosition((u8)sprite->data[0], (u8)sprite->data[6], (u8)sprite->data[7]);
        sprite->x2 = 0;
        sprite->callback = SpriteCB_ItemIcon_SetPosToCursor;
    }
}

static void SpriteCB_ItemIcon_SwapToCritter(Sprite *sprite)
{
    sprite->x2 = (s16)-SwingOffset(sprite->data[5]);
    ItemIconFlightStep(sprite, 1);
    if (sprite->data[5] == ITEM_FLIGHT_STEPS)
    {
        SetItemIconPosition((u8)sprite->data[0], (u8)sprite->data[6], (u8)sprite->data[7]);
        sprite->x2 = 0;
        sprite->callback = SpriteCallbackDummy;
    }
}

// Rises 8 pixels per frame until above the screen, then releases the icon. From y 76 with no y2
// that takes 12 frames, ending at -20.
static void SpriteCB_ItemIcon_HideParty(Sprite *sprite)
{
    sprite->y -= 8;
    if (sprite->y + sprite->y2 < -16)
    {
        SetItemIconActive((u8)sprite->data[0], FALSE);
        sprite->callback = SpriteCallbackDummy;
    }
}

// Keeps the icon at a fixed offset from the hand, including the hand's vertical movement in y2,
// and copies its priority so both stay on the same layer. It does not end by itself; another
// callback has to replace it.
void SpriteCB_ItemIcon_SetPosToCursor(Sprite *sprite)
{
    if (gStorage == nullptr || gStorage->cursorSprite == nullptr)
        return;
    const Sprite *cursor = gStorage->cursorSprite;
    sprite->x = (s16)(cursor->x + 4);
    sprite->y = (s16)(cursor->y + cursor->y2 + 8);
    sprite->oam.priority = cursor->oam.priority;
}

static const SpriteCallback sItemIconCallbacks[] = {
    SpriteCB_ItemIcon_WaitAnim,     SpriteCB_ItemIcon_ToHand, SpriteCB_ItemIcon_ToCritter,
    SpriteCB_ItemIcon_SwapToHand,   SpriteCB_ItemIcon_SwapToCritter,
    SpriteCallbackDummy,   // unused
    SpriteCallbackDummy,   // unused
    SpriteCB_ItemIcon_HideParty,
};

// Starts an icon's movement. Resetting data[5] makes a flight begin from the sprite's present
// position, while the area and position are held in data[6] and data[7] as the target and do not
// alter the icon's record yet.
void SetItemIconCallback(u8 id, u8 callbackId, u8 cursorArea, u8 cursorPos)
{
    CritterStorageItemIcon *icon = ItemIcon(id);
    if (icon == nullptr || icon->sprite == nullptr || callbackId >= ARRAY_COUNT(sItemIconCallbacks))
        return;
    Sprite *sprite = icon->sprite;
    sprite->data[0] = id;
    sprite->data[5] = 0;
    sprite->data[6] = cursorArea;
    sprite->data[7] = cursorPos;
    sprite->callback = sItemIconCallbacks[callbackId];
}

// --- Item info panel ---

#define ITEM_INFO_TOP 11
#define ITEM_INFO_BOTTOM 20
#define ITEM_INFO_PALETTE 15
#define ITEM_INFO_WINDOW_TILE 20
#define ITEM_DESC_CAPACITY 256   // chosen: bytes of a description printed

void PrintItemDescription(void)
{
    // The item in the hand takes precedence over the one held by the creature on display.
    u16 item = IsActiveItemMoving() ? gStorage->movingItemId : gStorage->displayCritterItemId;
    FillWindowPixelBuffer(STORAGE_WIN_ITEM_INFO, PIXEL_FILL(1));
    // The description is game data: copied no further than its place.
    u8 text[ITEM_DESC_CAPACITY];
    text[0] = EOS;
    const u8 *desc = ItemId_GetDescription(item);
    if (desc != nullptr)
    {
        u32 room = PcPlaceRoom(PcAddrOf(desc));
        u32 n = 0;
        // Stops at the end of the readable data, at the terminator, or after 255 bytes, which
        // leaves the last byte of the buffer for EOS.
        while (n < room && n < ITEM_DESC_CAPACITY - 1 && desc[n] != EOS)
        {
            text[n] = desc[n];
            n++;
        }
        text[n] = EOS;
    }
    AddTextPrinterParameterized(STORAGE_WIN_ITEM_INFO, FONT_NORMAL, text, 2, 0, 0, nullptr);
}

void InitItemInfoWindow(void)
{
    // An offset of ITEM_INFO_COLUMNS means closed and 0 fully open. Closed, the panel shows
    // nothing but its right edge, drawn at column 0.
    gStorage->itemInfoWindowOffset = ITEM_INFO_COLUMNS;
    LoadBgTiles(0, sItemInfoFrame_Gfx, sizeof(sItemInfoFrame_Gfx), ITEM_INFO_FRAME_TILE);
    DrawItemInfoWindow(0);
}

// Draws the frame around a panel showing x columns: top and bottom lines over columns 0 to x - 1,
// and the right edge with its corners in column x. The left side is the edge of the screen and has
// no frame.
void DrawItemInfoWindow(u32 x)
{
    if (x > 0)
    {
        FillBgTilemapBufferRect(0, ITEM_INFO_FRAME_TILE, 0, ITEM_INFO_TOP, (u8)x, 1, ITEM_INFO_PALETTE);
        // 0x800 is the vertical flip bit of a tilemap entry, so the bottom line reuses the tile of
        // the top line.
        FillBgTilemapBufferRect(0, ITEM_INFO_FRAME_TILE | 0x800, 0, ITEM_INFO_BOTTOM, (u8)x, 1, ITEM_INFO_PALETTE);
    }
    FillBgTilemapBufferRect(0, ITEM_INFO_FRAME_TILE + 1, (u8)x, ITEM_INFO_TOP + 1, 1, 8, ITEM_INFO_PALETTE);
    FillBgTilemapBufferRect(0, ITEM_INFO_FRAME_TILE + 2, (u8)x, ITEM_INFO_TOP, 1, 1, ITEM_INFO_PALETTE);
    FillBgTilemapBufferRect(0, ITEM_INFO_FRAME_TILE + 3, (u8)x, ITEM_INFO_BOTTOM, 1, 1, ITEM_INFO_PALETTE);
    ScheduleBgCopyTilemapToVram(0);
}

// Panel column `column` shows the window's column `windowColumn`.
static void DrawItemInfoWindowColumn(u32 column, u32 windowColumn)
{
    // The window's tiles are numbered row by row, so going down one row adds ITEM_INFO_COLUMNS.
    // Window column 3 starts at tile 23 past the base, and its next row is at 23 +
    // ITEM_INFO_COLUMNS. The window must be allocated at tile 20 with that width for this to hold.
    u16 first = (u16)(GetBgAttribute(0, BG_ATTR_BASETILE) + ITEM_INFO_WINDOW_TILE + windowColumn);
    WriteSequenceToBgTilemapBuffer(0, first, (u8)column, ITEM_INFO_TOP + 1, 1, 8, ITEM_INFO_PALETTE,
                                   ITEM_INFO_COLUMNS);
}

static void ClearItemInfoColumn(u32 column)
{
    FillBgTilemapBufferRect_Palette0(0, 0, (u8)column, ITEM_INFO_TOP, 1, ITEM_INFO_BOTTOM - ITEM_INFO_TOP + 1);
}

// Opens the panel by one column per call and returns TRUE while more remain. The first call shows
// the window's last column at screen column 0, the next its last two, so the text seems to slide
// in from the left. Just the tilemap changes; the window's pixels stay where they are.
bool8 UpdateItemInfoWindowSlideIn(void)
{
    if (gStorage->itemInfoWindowOffset == 0)
        return FALSE;
    gStorage->itemInfoWindowOffset--;
    u32 offset = gStorage->itemInfoWindowOffset;
    u32 n = ITEM_INFO_COLUMNS - offset;
    for (u32 i = 0; i < n; i++)
        DrawItemInfoWindowColumn(i, offset + i);
    DrawItemInfoWindow(n);
    return gStorage->itemInfoWindowOffset != 0;
}

// The reverse of the slide in, one column per call, returning FALSE once the panel is closed or if
// it already was.
bool8 UpdateItemInfoWindowSlideOut(void)
{
    if (gStorage->itemInfoWindowOffset == ITEM_INFO_COLUMNS)
        return FALSE;
    // Fully open, the right edge stands in column ITEM_INFO_COLUMNS, which the narrower redraw
    // below no longer reaches, so it is cleared first.
    if (gStorage->itemInfoWindowOffset == 0)
        ClearItemInfoColumn(ITEM_INFO_COLUMNS);
    gStorage->itemInfoWindowOffset++;
    u32 offset = gStorage->itemInfoWindowOffset;
    u32 n = ITEM_INFO_COLUMNS - offset;
    for (u32 i = 0; i < n; i++)
        DrawItemInfoWindowColumn(i, offset + i);
    DrawItemInfoWindow(n);
    ClearItemInfoColumn(n);
    return gStorage->itemInfoWindowOffset != ITEM_INFO_COLUMNS;
}
