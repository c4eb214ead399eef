// The tutorial television: its menu of lessons, the lesson runner with its
// commands (one index a frame), the demo battles and bag demos it hands over
// to and comes back from, and the small field picture built from a map's
// metatiles that the presenter walks in.
#include "script/vuduze_tv.h"

#include <cstring>

#include "battle/battle_main.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "battle_scene/battle_transition.h"
#include "critter/critter_gfx.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "gfx/gpu_regs.h"
#include "gfx/list_menu.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/bios.h"
#include "system/map_music.h"
#include "system/random.h"
#include "system/save_placement.h"
#include "system/sound.h"

#define TTV_HELP_CONTEXT 9
#define TTV_STATIC_TILE 0x01F
#define TTV_STATIC_PALETTE 3
#define TTV_TALL_GRASS_TEMPLATE 4
// Tiles and metatiles are split at the same number: below 640 they belong to the primary tileset,
// from 640 on to the secondary one.
#define TTV_TILESET_PRIMARY_TILES 640
#define TTV_NO_DELAY 0xFF
#define TTV_TEXT_FONT 4
// Marks a free entry in the list of map palettes, and doubles as the answer when that list has no
// room left.
#define TTV_NO_PALETTE 0xFF

// --- Game data ---

PC_ASSET_DATA(u16, sWhereToReturnToFromBattle, 4);
PC_ASSET_DATA(u8, sGrassAnimArray, TTV_GRASS_ENTRIES);
PC_ASSET_DATA(u8, gVuduzeTvFrame_Gfx, TTV_GFX_CAPACITY);
PC_ASSET_DATA(u16, gVuduzeTvScreen_Tilemap, TTV_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, gVuduzeTvTitle_Tilemap, TTV_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, gVuduzeTvEnd_Tilemap, 8 * 2);
PC_ASSET_DATA(u16, gVuduzeTv_Pal, 0x40);
PC_ASSET_DATA(u16, gVuduzeTvSprite_Pal, 16);
PC_ASSET_DATA(BgTemplate, sVuduzeTvBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sVuduzeTvWindowTemplates, 3);
PC_ASSET_DATA(u8, gVuduzeTvString_TeachBattle, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvString_StatusProblems, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvString_TypeMatchups, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvString_CatchCrtr, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvString_AboutTMs, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvString_RegisterItem, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvString_Cancel, TTV_TITLE_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_CritterdudeSaysHello, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_BattleScript1, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_BattleScript2, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_StatusScript1, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_StatusScript2, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_MatchupsScript1, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_MatchupsScript2, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_CatchingScript1, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_CatchingScript2, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_TMsScript1, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_TMsScript2, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_RegisterScript1, TTV_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gVuduzeTvText_RegisterScript2, TTV_TEXT_CAPACITY);
// Indexed by lesson, then by half: the first text is spoken before the demo, the second after
// coming back from it.
u8 *const gVuduzeTvLessonTexts[TTV_LESSON_COUNT][2] = {
    {gVuduzeTvText_BattleScript1, gVuduzeTvText_BattleScript2},
    {gVuduzeTvText_StatusScript1, gVuduzeTvText_StatusScript2},
    {gVuduzeTvText_MatchupsScript1, gVuduzeTvText_MatchupsScript2},
    {gVuduzeTvText_CatchingScript1, gVuduzeTvText_CatchingScript2},
    {gVuduzeTvText_TMsScript1, gVuduzeTvText_TMsScript2},
    {gVuduzeTvText_RegisterScript1, gVuduzeTvText_RegisterScript2},
};
PC_ASSET_DATA(PcAddr, sVuduzeTvFieldLayout, 1);
PC_ASSET_ADDRS(sVuduzeTvFieldLayout, 0, sizeof(PcAddr));

// --- State ---

VuduzeTvCtrlBlk sStaticResources;
static VuduzeTvBuf sBufStorage;
// Points at sBufStorage while the screen is up and is null after VuduzeTvFree. The grass code and
// VuduzeTvLoadBg3Map test it, because they can be reached with no screen behind them.
VuduzeTvBuf *sResources;
static u8 sPresenterSpriteId = SPRITE_NONE;
static u8 sTilesetTiles[TTV_TILESET_TILES * 32];   // the field's tilesets, primary then secondary

static ListMenuItem sListMenuItems[7];
PC_GAME_RECORD_NAMED(sVuduzeTvListMenuItems, sListMenuItems);
static ListMenuItem sListMenuItems_NoTMCase[5];
PC_GAME_RECORD_NAMED(sVuduzeTvListMenuItems_NoTMCase, sListMenuItems_NoTMCase);
static ListMenuTemplate sListMenuTemplate;

static bool8 HasTmCase(void)
{
    return CheckBagHasItem(TTV_TM_CASE_ITEM, 1);
}

// --- Entries ---

void InitVuduzeTvController(u8 mode, MainCallback callback)
{
    sStaticResources.callback = callback;
    if (mode == TTV_MODE_MENU)
    {
        sStaticResources.scrollOffset = 0;
        sStaticResources.selectedRow = 0;
    }
    sStaticResources.mode = mode == TTV_MODE_RESUME ? TTV_MODE_MENU : mode;
    gMain.state = 0;
    SetMainCallback2(VuduzeTvMainCallback);
}

void CB2_ReturnToVuduzeTV(void)
{
    // The resume mark is used up here: it turns into plain menu mode, so the list opens. With
    // another mode the lesson goes on after its demo.
    sStaticResources.mode = sStaticResources.mode == TTV_MODE_RESUME ? TTV_MODE_MENU : TTV_MODE_AFTER_BATTLE;
    gMain.state = 0;
    SetMainCallback2(VuduzeTvMainCallback);
}

void SetVuduzeTvControllerModeToResume(void)
{
    sStaticResources.mode = TTV_MODE_RESUME;
}

// The order within a frame matters: tasks move things, sprite callbacks then follow those moves,
// and the OAM buffer is built from the result. Tilemap copies scheduled by the tasks go out in the
// same frame.
void VuduzeTvCallback(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    DoScheduledBgTilemapCopiesToVram();
    UpdatePaletteFade();
}

void VuduzeTvVblankHandler(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// --- Set-up ---

static void VuduzeTvSetupBg(void)
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sVuduzeTvBgTemplates, 4);
    SetBgTilemapBuffer(1, sResources->screenTilemap);
    SetBgTilemapBuffer(2, sResources->buffer2);
    SetBgTilemapBuffer(3, sResources->buffer3);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x3040);
    for (u8 bg = 0; bg < 4; bg++)
        ShowBg(bg);
    // Scroll amounts are in 1/256 pixel: 0x1000 puts the field 16 pixels back in x and 0x2800
    // moves it 40 pixels on in y. The grass counters 0 and 3 name the grid cell that belongs to
    // this scroll, so ResetField must use the same four numbers.
    ChangeBgX(3, 0x1000, BG_COORD_SUB);
    ChangeBgY(3, 0x2800, BG_COORD_ADD);
    sResources->grassAnimCounterLo = 0;
    sResources->grassAnimCounterHi = 3;
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
}

static void VuduzeTvLoadGraphic(void)
{
    DecompressAndCopyTileDataToVram(1, gVuduzeTvFrame_Gfx, 0, 0, 0);
    memcpy(sResources->screenTilemap, gVuduzeTvScreen_Tilemap, sizeof(sResources->screenTilemap));
    memcpy(sResources->titleTilemap, gVuduzeTvTitle_Tilemap, sizeof(sResources->titleTilemap));
    LoadPalette(gVuduzeTv_Pal, 0, 0x80);
    LoadPalette(gVuduzeTvSprite_Pal, 0x100 + 0x10 * 0, 0x20);
    static const u16 kBlack = 0;
    // Has to follow the load of gVuduzeTv_Pal, which also writes colour 0; this turns the backdrop
    // black.
    LoadPalette(&kBlack, 0, 2);
    VuduzeTvLoadBg3Map();
}

// Each register holds the start in its high byte and the end in its low byte: 28, 212, 12, 100
// become 0x1CD4 and 0x0C64.
static void VuduzeTvSetWindowRegs(u8 left, u8 right, u8 top, u8 bottom)
{
    SetGpuReg(REG_OFFSET_WIN0H, (u16)(left << 8 | right));
    SetGpuReg(REG_OFFSET_WIN0V, (u16)(top << 8 | bottom));
}

// An empty window leaves the whole screen under the outside rule, which has no colour effect, so
// the darkening set up in VuduzeTvMainCallback goes away during a lesson.
static void VuduzeTvClearWindowRegs(void)
{
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
}

static void VuduzeTvSetupScrollIndicatorArrowPair(void)
{
    // The short list shows its 5 entries at once and needs no arrows. The full one shows 6 of 7,
    // so its largest scroll offset is 1, the limit passed below. The arrows read the stored offset
    // through a pointer, which the menu task refreshes as it runs.
    if (!HasTmCase())
    {
        sResources->scrollIndicatorArrowPairId = TASK_NONE;
        return;
    }
    sResources->scrollIndicatorArrowPairId = AddScrollIndicatorArrowPairParameterized(
        SCROLL_ARROW_UP, 0xE8, 0x14, 0x68, 1, 110, 110, &sStaticResources.scrollOffset);
}

static void VuduzeTvRemoveScrollIndicatorArrowPair(void)
{
    // The id is set back to TASK_NONE after removal, so a second call does nothing.
    if (sResources->scrollIndicatorArrowPairId != TASK_NONE)
    {
        RemoveScrollIndicatorArrowPair(sResources->scrollIndicatorArrowPairId);
        sResources->scrollIndicatorArrowPairId = TASK_NONE;
    }
}

static void VuduzeTvAudioByInput(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)itemIndex;
    (void)list;
    // The list also calls this while it is being set up; staying silent then keeps the menu from
    // clicking as it opens.
    if (!onInit)
        PlaySE(SE_SELECT);
}
// The list menu calls only registered functions.
PC_GAME_FUNC(VuduzeTvAudioByInput);

// Fills both item lists, picks one by whether the bag holds the case, and returns the id of the
// list's task, which the caller must keep for input and removal. Each item's id is its lesson
// number, so the chosen id can go straight into whichScript.
static u8 VuduzeTvSetupWindow(void)
{
    static const u8 *const kTitles[TTV_LESSON_COUNT] = {
        gVuduzeTvString_TeachBattle,
        gVuduzeTvString_StatusProblems,
        gVuduzeTvString_TypeMatchups,
        gVuduzeTvString_CatchCrtr,
        gVuduzeTvString_AboutTMs,
        gVuduzeTvString_RegisterItem,
    };
    for (u8 i = 0; i < TTV_LESSON_COUNT; i++)
        sListMenuItems[i] = {PcAddrOf(kTitles[i]), i};
    sListMenuItems[6] = {PcAddrOf(gVuduzeTvString_Cancel), TTV_LIST_CANCEL};
    // Without the case, the last two lessons are left out: the list is lessons 0 to 3 and the
    // cancel entry.
    for (u8 i = 0; i < 4; i++)
        sListMenuItems_NoTMCase[i] = sListMenuItems[i];
    sListMenuItems_NoTMCase[4] = sListMenuItems[6];
    ListMenuTemplate &t = sListMenuTemplate;
    memset(&t, 0, sizeof(t));
    bool8 tmCase = HasTmCase();
    t.items = PcAddrOf(tmCase ? sListMenuItems : sListMenuItems_NoTMCase);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&VuduzeTvAudioByInput));
    t.totalItems = tmCase ? 7 : 5;
    t.maxShowed = tmCase ? 6 : 5;
    t.windowId = 0;
    t.item_X = 8;
    t.cursor_X = 0;
    t.upText_Y = 6;
    t.cursorPal = 2;
    // The same colour 12 that fills window 0 when the screen opens (0xCC is two pixels of it).
    t.fillValue = 12;
    t.cursorShadowPal = 3;
    t.itemVerticalPadding = 2;
    t.fontId = 2;
    u16 scroll = sStaticResources.scrollOffset;
    u16 row = sStaticResources.selectedRow;
    // A stored position may come from the longer list: scroll 1 with row 5 is entry 6, which a
    // list of 5 lacks, so the cursor goes back to the top.
    if (scroll + row >= t.totalItems)
        scroll = row = 0;
    return ListMenuInit(&t, scroll, row);
}

// The presenter starts hidden until a lesson places him. Creation can fail, so the other users of
// the id compare it with MAX_SPRITES first; the lesson then runs on without him.
static void VuduzeTvSetupObjEventAndOam(void)
{
    sPresenterSpriteId = CreateObjectGraphicsSprite(TTV_PRESENTER_GFX, SpriteCallbackDummy, 0, 0, 0);
    if (sPresenterSpriteId < MAX_SPRITES)
    {
        gSprites[sPresenterSpriteId].oam.priority = 2;
        gSprites[sPresenterSpriteId].invisible = TRUE;
    }
}

static void VuduzeTvSetSpriteCoordsAndSwitchFrame(s16 x, s16 y, u8 anim, bool8 visible)
{
    if (sPresenterSpriteId >= MAX_SPRITES)
        return;
    Sprite &sprite = gSprites[sPresenterSpriteId];
    sprite.x = x;
    sprite.y = y;
    sprite.invisible = !visible;
    StartSpriteAnim(&sprite, anim);
}

static s16 PresenterX(void)
{
    return sPresenterSpriteId < MAX_SPRITES ? gSprites[sPresenterSpriteId].x : 0;
}

// Reuses window 0, where the list was drawn. The fill 0x11 is two pixels of colour 1, the same as
// the text's background colour. This just starts the printer; the letters appear while
// TTVcmd_IdleIfTextPrinterIsActive runs.
static void VuduzeTvInitTextPrinter(const u8 *text)
{
    FillWindowPixelBuffer(0, 0x11);
    gTextFlags.canABSpeedUpPrint = TRUE;
    static const u8 kColors[3] = {1, 2, 3};   // on the text window's fill, dark text with its shadow
    AddTextPrinterParameterized4(0, TTV_TEXT_FONT, 1, 12, 0, 3, kColors, (s8)GetTextSpeedSetting(), text);
    PutWindowTilemap(0);
    CopyWindowToVram(0, COPYWIN_FULL);
}

// The buffers are static, so dropping the pointer is enough. Anything still needed from sResources
// must be read before this call.
static void VuduzeTvFree(void)
{
    FreeAllWindowBuffers();
    sResources = nullptr;
}

// --- The static and the field ---

static void VuduzeTvBg2AnimController(void)
{
    for (u8 y = 1; y <= 12; y++)
        for (u8 x = 2; x <= 27; x++)
        {
            u16 flips = (u16)((Random() & 1) << 10 | (Random() & 1) << 11);
            sResources->buffer2[y * 32 + x] = (u16)(TTV_STATIC_TILE | flips | TTV_STATIC_PALETTE << 12);
        }
    ScheduleBgCopyTilemapToVram(2);
}

// How far the field has scrolled since the walk began, in pixels. Grass sprites read these two
// from the task, so they must not share a slot with the runner's own data.
#define tGrassScrollX data[4]
#define tGrassScrollY data[5]

static void VuduzeTvGrassAnimationObjCallback(Sprite *sprite);

// Adds a tuft of grass where the presenter stands if the grid marks that cell. The grid is 16
// cells wide with cells of 16 pixels, and the two counters say how far the field has moved under
// him.
static void VuduzeTvGrassAnimationMain(u8 taskId, s16 x, s16 y, u8 subpriority, bool8 mode)
{
    if (sResources == nullptr || sResources->grassAnimDisabled || x - 16 < 0 || y < 0)
        return;
    // At x 120 and y 56 with counters 0 and 3 the index is 6 + (3 + 3) * 16 = 102; after the walk,
    // with counters 3 and 0, it is 9 + 3 * 16 = 57. An index past the grid means no grass.
    u32 index = (u32)((x - 16) / 16 + sResources->grassAnimCounterLo + (sResources->grassAnimCounterHi + y / 16) * 16);
    if (index >= TTV_GRASS_ENTRIES || sGrassAnimArray[index] == 0)
        return;
    u8 id = CreateSprite(gFieldEffectObjectTemplatePointers[TTV_TALL_GRASS_TEMPLATE], x, (s16)(y + 8), subpriority);
    if (id >= MAX_SPRITES)
        return;
    Sprite &sprite = gSprites[id];
    sprite.callback = VuduzeTvGrassAnimationObjCallback;
    sprite.data[0] = taskId;
    // The scroll at birth is kept, so the callback can work out how far the field has moved since.
    sprite.data[1] = gTasks[taskId].tGrassScrollX;
    sprite.data[2] = gTasks[taskId].tGrassScrollY;
    if (mode)
    {
        StartSpriteAnim(&sprite, 0);
        // Enters the animation partway through instead of at its first command.
        sprite.animCmdIndex = 4;
        sprite.oam.priority = 2;
    }
}

// Keeps a tuft fixed to the field while the field scrolls, and removes it once its animation is
// over and the presenter has left it.
static void VuduzeTvGrassAnimationObjCallback(Sprite *sprite)
{
    const Task &task = gTasks[(u8)sprite->data[0]];
    // Birth scroll minus present scroll: born at 8 and now at 20 gives -12, so the tuft slides
    // left with the picture.
    sprite->x2 = (s16)(sprite->data[1] - task.tGrassScrollX);
    sprite->y2 = (s16)(sprite->data[2] - task.tGrassScrollY);
    if (sResources == nullptr || sResources->grassAnimDisabled)
    {
        DestroySprite(sprite);
        return;
    }
    if (!sprite->animEnded || sPresenterSpriteId >= MAX_SPRITES)
        return;
    const Sprite &presenter = gSprites[sPresenterSpriteId];
    s16 dx = (s16)(presenter.x - (sprite->x + sprite->x2));
    s16 dy = (s16)(presenter.y - (sprite->y + sprite->y2));
    // The tuft sits 8 pixels below the presenter, so dy starts at -8 and the range in y is not
    // even. Scrolling up 8 more pixels makes it -16, and the tuft goes.
    if (dx < -15 || dx > 15 || dy < -15 || dy > 23)
        DestroySprite(sprite);
}

static void VuduzeTvGrassAnimationCheckIfNeedsToGenerateGrassObj(u8 taskId)
{
    if (sPresenterSpriteId < MAX_SPRITES)
        VuduzeTvGrassAnimationMain(taskId, gSprites[sPresenterSpriteId].x, gSprites[sPresenterSpriteId].y, 0, TRUE);
}

// --- The field picture ---

static const MapLayout *FieldLayout(void)
{
    return static_cast<const MapLayout *>(PcPtrAtChecked(sVuduzeTvFieldLayout[0], sizeof(MapLayout)));
}

// Writes at most room bytes, so a large primary tileset can't run into the secondary one's part of
// the buffer. A tileset that can't be found leaves its tiles as the caller cleared them.
static void VuduzeTvLoadMapTilesetToBuffer(const Tileset *tileset, u8 *dest, u32 room)
{
    if (tileset == nullptr)
        return;
    const void *tiles = PcPtrAt(tileset->tiles);
    if (tiles == nullptr)
        return;
    if (tileset->isCompressed)
        PcLZ77UnComp(tiles, PcPlaceRoom(tileset->tiles), dest, room);
    else
        memcpy(dest, tiles, room < PcPlaceRoom(tileset->tiles) ? room : PcPlaceRoom(tileset->tiles));
}

// The slot of a map palette in the list (a new one is added); 0xFF when
// the list is full.
static u8 VuduzeTvPushBackNewMapPalIndexArrayEntry(u8 *list, u8 palette)
{
    for (u8 i = 0; i < TTV_MAP_PALETTES; i++)
    {
        if (list[i] == palette)
            return i;
        if (list[i] == TTV_NO_PALETTE)
        {
            list[i] = palette;
            return i;
        }
    }
    return TTV_NO_PALETTE;
}

// A metatile is eight 16-bit entries, 16 bytes: four for the lower layer, then four for the upper.
// Id 650 is number 10 of the secondary tileset, 160 bytes into its metatiles. Returns null if the
// tileset or the entries can't be reached.
static const u16 *MetatileEntries(const MapLayout *layout, u16 metatileId)
{
    bool8 secondary = metatileId >= TTV_TILESET_PRIMARY_TILES;
    const Tileset *tileset =
        PcPtrAtT<const Tileset>(secondary ? layout->secondaryTileset : layout->primaryTileset);
    if (tileset == nullptr || PcPlaceRoom(secondary ? layout->secondaryTileset : layout->primaryTileset) < sizeof(Tileset))
        return nullptr;
    u32 index = secondary ? metatileId - TTV_TILESET_PRIMARY_TILES : metatileId;
    return static_cast<const u16 *>(PcPtrAtChecked(tileset->metatiles + index * 16, 16));
}

static const u8 *TileOf(u16 entry)
{
    // The low ten bits are the tile number; the bits above are flips and palette.
    u16 tile = entry & 0x3FF;
    return tile < TTV_TILESET_TILES ? &sTilesetTiles[tile * 32] : nullptr;
}

// Copies an 8 x 8 tile onto dest, flipped by its entry, every nonzero
// pixel over what is there.
static void VuduzeTvComputeSingleMapTileBlockFromTilesetAndMetaTiles(u8 *dest, u16 entry)
{
    const u8 *src = TileOf(entry);
    if (src == nullptr)
        return;
    bool8 hFlip = (entry >> 10) & 1;
    bool8 vFlip = (entry >> 11) & 1;
    for (int y = 0; y < 8; y++)
    {
        int sy = vFlip ? 7 - y : y;
        for (int xb = 0; xb < 4; xb++)
        {
            // A byte holds two pixels, the left one in its low half. A mirrored row therefore
            // needs its bytes in reverse order and the halves of each swapped: 0x21 0x43 0x65 0x87
            // begins with 0x78.
            u8 b = src[sy * 4 + (hFlip ? 3 - xb : xb)];
            if (hFlip)
                b = (u8)(b << 4 | b >> 4);
            u8 &d = dest[y * 4 + xb];
            // Colour 0 is transparent, so each half is tested on its own and the layer below shows
            // through.
            if (b & 0x0F)
                d = (u8)((d & 0xF0) | (b & 0x0F));
            if (b & 0xF0)
                d = (u8)((d & 0x0F) | (b & 0xF0));
        }
    }
}

// Flattens the two layers of a metatile into four plain tiles, 128 bytes, as the field has one
// background for both. The lower entry has to be drawn first, so that the upper one covers it.
static void VuduzeTvComputeMapTilesFromTilesetAndMetaTiles(const u16 *entries, u8 *dest)
{
    memset(dest, 0, 4 * 32);
    for (int q = 0; q < 4; q++)
    {
        VuduzeTvComputeSingleMapTileBlockFromTilesetAndMetaTiles(dest + q * 32, entries[q]);
        VuduzeTvComputeSingleMapTileBlockFromTilesetAndMetaTiles(dest + q * 32, entries[q + 4]);
    }
}

// Loads the collected palettes from row 15 downwards, matching the 15 - slot that
// VuduzeTvLoadBg3Map wrote into the cells. With the list 2, 8, palette 2 of the primary tileset
// goes to colours 240 to 255 and palette 8 of the secondary one to 224 to 239. The two must change
// together.
static void VuduzeTvLoadMapPalette(const MapLayout *layout, const u8 *list)
{
    for (u8 i = 0; i < TTV_MAP_PALETTES && list[i] != TTV_NO_PALETTE; i++)
    {
        u8 palette = list[i];
        PcAddr tilesetAddr = palette > 6 ? layout->secondaryTileset : layout->primaryTileset;
        const Tileset *tileset = static_cast<const Tileset *>(PcPtrAtChecked(tilesetAddr, sizeof(Tileset)));
        if (tileset == nullptr)
            continue;
        const u16 *colors = static_cast<const u16 *>(PcPtrAtChecked(tileset->palettes + palette * 32u, 32));
        if (colors != nullptr)
            LoadPalette(colors, (u16)((15 - i) * 16), 32);
    }
}

// Builds the field in three passes: unpack both tilesets, fill the tilemap while collecting the
// different metatiles and palettes, then draw each collected metatile once. Whatever is missing
// ends it early and leaves the field blank, with numMetatiles at 0.
void VuduzeTvLoadBg3Map(void)
{
    if (sResources == nullptr)
        return;
    sResources->numMetatiles = 0;
    const MapLayout *layout = FieldLayout();
    if (layout == nullptr)
        return;
    // Zero pixels are transparent, so tiles that a tileset doesn't fill add nothing to the
    // picture.
    memset(sTilesetTiles, 0, sizeof(sTilesetTiles));
    VuduzeTvLoadMapTilesetToBuffer(
        static_cast<const Tileset *>(PcPtrAtChecked(layout->primaryTileset, sizeof(Tileset))), sTilesetTiles,
        TTV_TILESET_PRIMARY_TILES * 32);
    VuduzeTvLoadMapTilesetToBuffer(
        static_cast<const Tileset *>(PcPtrAtChecked(layout->secondaryTileset, sizeof(Tileset))),
        &sTilesetTiles[TTV_TILESET_PRIMARY_TILES * 32], (TTV_TILESET_TILES - TTV_TILESET_PRIMARY_TILES) * 32);
    // A layout with no width or height counts as zero cells, which avoids multiplying negative
    // sizes.
    u32 cells = layout->width > 0 && layout->height > 0 ? (u32)layout->width * (u32)layout->height : 0;
    const u16 *map = static_cast<const u16 *>(PcPtrAtChecked(layout->map, cells * 2));
    if (map == nullptr)
        return;
    u16 metatiles[TTV_MAX_METATILES];
    u8 palettes[TTV_MAP_PALETTES];
    memset(palettes, TTV_NO_PALETTE, sizeof(palettes));
    u8 count = 0;
    for (int by = 0; by < TTV_FIELD_ROWS; by++)
    {
        for (int bx = 0; bx < TTV_FIELD_COLUMNS; bx++)
        {
            int mx = TTV_FIELD_LEFT + bx;
            int my = TTV_FIELD_TOP + by;
            if (mx >= layout->width || my >= layout->height)
                continue;   // outside the layout: left empty
            // The low ten bits of a map cell are the metatile's id.
            u16 id = map[my * layout->width + mx] & 0x3FF;
            const u16 *entries = MetatileEntries(layout, id);
            if (entries == nullptr)
                continue;
            // Repeated metatiles share one set of tiles: a known id gives back its earlier index,
            // a new one is added at the end.
            u8 index = 0;
            while (index < count && metatiles[index] != id)
                index++;
            if (index == count)
                metatiles[count++] = id;
            for (int q = 0; q < 4; q++)
            {
                // The palette is that of the lower layer's entry. Both layers end up in one tile,
                // so the upper layer's pixels are shown with it too.
                u8 slot = VuduzeTvPushBackNewMapPalIndexArrayEntry(palettes, (u8)(entries[q] >> 12));
                u16 palette = slot == TTV_NO_PALETTE ? 0 : (u16)(15 - slot);
                u16 cell = (u16)((4 * index + q) | palette << 12);
                // Each metatile covers 2 x 2 cells of a tilemap 32 wide. For by 1, bx 2, q 3 the
                // position is 3 * 32 + 5 = 101; with index 5 and slot 0 the cell is tile 23 in
                // palette 15, 0xF017.
                sResources->buffer3[(by * 2 + q / 2) * 32 + bx * 2 + q % 2] = cell;
            }
        }
    }
    // Entries can't be null here, because ids without entries were skipped before they reached the
    // list. The order of drawing gives metatile i the tiles 4 * i to 4 * i + 3, as the cells
    // expect.
    for (u8 i = 0; i < count; i++)
    {
        const u16 *entries = MetatileEntries(layout, metatiles[i]);
        VuduzeTvComputeMapTilesFromTilesetAndMetaTiles(entries, &sResources->mapTiles[i * 4 * 32]);
    }
    sResources->numMetatiles = count;
    LoadBgTiles(3, sResources->mapTiles, (u16)(count * 4 * 32), 0);
    VuduzeTvLoadMapPalette(layout, palettes);
}

// --- The lesson runner ---

#define tCmd data[7]
#define tFrames data[1]
#define tStep data[2]
#define tListTaskId data[0]

static void VuduzeTvOpenMenu(u8 taskId);

static const u8 *LessonText(u8 which)
{
    u8 lesson = sStaticResources.whichScript < TTV_LESSON_COUNT ? sStaticResources.whichScript : 0;
    return gVuduzeTvLessonTexts[lesson][which & 1];
}

// Clears the frame and step counters, because commands count from 0 and some treat frame 0 as
// their start. The grass scroll is left alone: it has to last across commands.
static void NextCmd(u8 taskId)
{
    gTasks[taskId].tCmd++;
    gTasks[taskId].tFrames = 0;
    gTasks[taskId].tStep = 0;
}

// Shows 64 frames of static, then puts the title over it and places the presenter at the left
// edge.
static void TTVcmd_TransitionRenderBg2VuduzeTvGraphicInitNpcPos(u8 taskId)
{
    Task &task = gTasks[taskId];
    if (task.tFrames < 64)
    {
        VuduzeTvBg2AnimController();
        task.tFrames++;
        return;
    }
    memcpy(sResources->buffer2, sResources->titleTilemap, sizeof(sResources->buffer2));
    ScheduleBgCopyTilemapToVram(2);
    VuduzeTvSetSpriteCoordsAndSwitchFrame(8, 56, TTV_ANIM_WALK_LEFT, TRUE);
    PlayNewMapMusic(TTV_SONG_LESSON);
    NextCmd(taskId);
}

static void TTVcmd_ClearBg2VuduzeTvGraphic(u8 taskId)
{
    Task &task = gTasks[taskId];
    if (++task.tFrames < 134)
        return;
    // The same 26 x 12 area that the static and title cover; emptying it uncovers the field
    // behind.
    FillBgTilemapBufferRect_Palette0(2, 0, 2, 1, 26, 12);
    ScheduleBgCopyTilemapToVram(2);
    NextCmd(taskId);
}

// Waits 35 frames, then walks the presenter one pixel a frame from x 8 to 120, 112 frames in all.
// Without a sprite the walk is skipped and the greeting starts at once.
static void TTVcmd_NpcMoveAndSetupTextPrinter(u8 taskId)
{
    Task &task = gTasks[taskId];
    if (task.tFrames < 35)
    {
        task.tFrames++;
        return;
    }
    if (sPresenterSpriteId < MAX_SPRITES && PresenterX() < 120)
    {
        gSprites[sPresenterSpriteId].x++;
        return;
    }
    VuduzeTvSetSpriteCoordsAndSwitchFrame(120, 56, TTV_ANIM_FACE_DOWN, TRUE);
    VuduzeTvInitTextPrinter(gVuduzeTvText_CritterdudeSaysHello);
    NextCmd(taskId);
}

// The screen's frame runs no printers: the wait runs them.
static void TTVcmd_IdleIfTextPrinterIsActive(u8 taskId)
{
    if (!RunTextPrinters_CheckActive(0))
        NextCmd(taskId);
}

static void TTVcmd_IdleIfTextPrinterIsActive2(u8 taskId)
{
    TTVcmd_IdleIfTextPrinterIsActive(taskId);
}

static void TTVcmd_TextPrinterSwitchStringByOptionChosen(u8 taskId)
{
    VuduzeTvInitTextPrinter(LessonText(0));
    NextCmd(taskId);
}

static void TTVcmd_TextPrinterSwitchStringByOptionChosen2(u8 taskId)
{
    VuduzeTvInitTextPrinter(LessonText(1));
    NextCmd(taskId);
}

static void TTVcmd_EraseTextWindowIfKeyPressed(u8 taskId)
{
    // The runner turns a new B press into a jump to the last command before this is called, so in
    // a lesson it is A that gets here.
    if (gMain.newKeys & (A_BUTTON | B_BUTTON))
    {
        FillWindowPixelBuffer(0, 0x11);
        CopyWindowToVram(0, COPYWIN_FULL);
        NextCmd(taskId);
    }
}

static void TTVcmd_StartAnimNpcWalkIntoGrass(u8 taskId)
{
    VuduzeTvSetSpriteCoordsAndSwitchFrame(PresenterX(), 56, TTV_ANIM_WALK_UP, TRUE);
    // The walk measures scroll from here, so both start at 0 before the first tuft is made.
    gTasks[taskId].tGrassScrollX = 0;
    gTasks[taskId].tGrassScrollY = 0;
    NextCmd(taskId);
}

// The presenter stays at his place on screen while the field scrolls under him: 48 frames of one
// pixel, three cells.
static void TTVcmd_DudeMoveUp(u8 taskId)
{
    Task &task = gTasks[taskId];
    if (task.tFrames < 48)
    {
        ChangeBgY(3, 0x100, BG_COORD_SUB);
        task.tGrassScrollY--;
        task.tFrames++;
        if (task.tFrames % 16 == 0)
        {
            // The counter moves before the check, so the check looks at the cell just entered.
            // Over the walk it goes 3, 2, 1, 0.
            sResources->grassAnimCounterHi--;
            VuduzeTvGrassAnimationCheckIfNeedsToGenerateGrassObj(taskId);
        }
        return;
    }
    VuduzeTvSetSpriteCoordsAndSwitchFrame(PresenterX(), 56, TTV_ANIM_WALK_LEFT, TRUE);
    NextCmd(taskId);
}

static void TTVcmd_DudeMoveRight(u8 taskId)
{
    Task &task = gTasks[taskId];
    if (task.tFrames < 48)
    {
        ChangeBgX(3, 0x100, BG_COORD_ADD);
        task.tGrassScrollX++;
        task.tFrames++;
        if (task.tFrames % 16 == 0)
            sResources->grassAnimCounterLo++;
        // Checks at every half cell, while the column counter moves on whole cells: frames 8, 16
        // and 24 look at indexes 54, 55 and 55.
        if (task.tFrames % 8 == 0)
            VuduzeTvGrassAnimationCheckIfNeedsToGenerateGrassObj(taskId);
        return;
    }
    VuduzeTvSetSpriteCoordsAndSwitchFrame(PresenterX(), 56, TTV_ANIM_WALK_RIGHT, TRUE);
    NextCmd(taskId);
}

static void VuduzeTvQuitFadeControlAndTaskDel(u8 taskId);
static void VuduzeTvPrepBattle(u8 taskId);
static void VuduzeTvSetupBagItemsByOptionChosen(void);

static void VuduzeTvQuitBeginFade(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].func = VuduzeTvQuitFadeControlAndTaskDel;
}

static void TTVcmd_TaskBattleOrFadeByOptionChosen(u8 taskId)
{
    // Lessons 0 to 3 hand over to a battle. The others go to the bag through the ordinary closing
    // fade, with savedCallback set so that the fade leads there and not back to the caller.
    if (sStaticResources.whichScript < 4)
    {
        VuduzeTvPrepBattle(taskId);
        return;
    }
    sResources->savedCallback = VuduzeTvSetupBagItemsByOptionChosen;
    VuduzeTvQuitBeginFade(taskId);
}

static void TTVcmd_DudeTurnLeft(u8 taskId)
{
    VuduzeTvSetSpriteCoordsAndSwitchFrame(PresenterX(), 56, TTV_ANIM_FACE_LEFT, TRUE);
    VuduzeTvGrassAnimationCheckIfNeedsToGenerateGrassObj(taskId);
    NextCmd(taskId);
}

// Here the sprite itself moves and the field stands still, from x 120 down to 8.
static void TTVcmd_DudeMoveLeft(u8 taskId)
{
    if (sPresenterSpriteId < MAX_SPRITES && PresenterX() > 8)
    {
        gSprites[sPresenterSpriteId].x--;
        // True at 104, 88 and so on down to 8, once per cell. At x 8 the grass code turns the
        // check away, being left of the grid.
        if (PresenterX() % 16 == 8)
            VuduzeTvGrassAnimationCheckIfNeedsToGenerateGrassObj(taskId);
        return;
    }
    NextCmd(taskId);
}

static void VuduzeTvClearBg1EndGraphicText(void)
{
    FillBgTilemapBufferRect_Palette0(1, 0, 20, 10, 8, 2);
    ScheduleBgCopyTilemapToVram(1);
}

static void TTVcmd_RenderAndRemoveBg1EndGraphic(u8 taskId)
{
    Task &task = gTasks[taskId];
    // Drawn on the first frame alone, then left standing until the 127th.
    if (task.tFrames == 0)
    {
        CopyToBgTilemapBufferRect(1, gVuduzeTvEnd_Tilemap, 20, 10, 8, 2);
        ScheduleBgCopyTilemapToVram(1);
    }
    if (++task.tFrames < 127)
        return;
    VuduzeTvClearBg1EndGraphicText();
    NextCmd(taskId);
}

// Sets absolute positions first, since a lesson may be cut short at any scroll. Also lets grass
// appear again after a skip turned it off.
static void ResetField(void)
{
    ChangeBgX(3, 0, BG_COORD_SET);
    ChangeBgY(3, 0, BG_COORD_SET);
    ChangeBgX(3, 0x1000, BG_COORD_SUB);
    ChangeBgY(3, 0x2800, BG_COORD_ADD);
    sResources->grassAnimCounterLo = 0;
    sResources->grassAnimCounterHi = 3;
    sResources->grassAnimDisabled = FALSE;
}

static void TTVcmd_End(u8 taskId)
{
    Task &task = gTasks[taskId];
    // The count leaves 0 in this same frame, so the music starts once.
    if (task.tFrames == 0)
        PlayNewMapMusic(TTV_SONG_MENU);
    if (task.tFrames < 64)
    {
        VuduzeTvBg2AnimController();
        task.tFrames++;
        return;
    }
    // The static has hidden the field by now, so its jump back isn't seen.
    ResetField();
    VuduzeTvOpenMenu(taskId);
}

typedef void (*TTVcmd)(u8 taskId);

// A position in this list is the value of tCmd. After a demo the lesson continues at an index read
// from sWhereToReturnToFromBattle, so adding or moving commands means checking that table too.
static const TTVcmd sBattleLessonScript[] = {
    TTVcmd_TransitionRenderBg2VuduzeTvGraphicInitNpcPos,
    TTVcmd_ClearBg2VuduzeTvGraphic,
    TTVcmd_NpcMoveAndSetupTextPrinter,
    TTVcmd_IdleIfTextPrinterIsActive,
    TTVcmd_IdleIfTextPrinterIsActive2,
    TTVcmd_TextPrinterSwitchStringByOptionChosen,
    TTVcmd_IdleIfTextPrinterIsActive2,
    TTVcmd_EraseTextWindowIfKeyPressed,
    TTVcmd_StartAnimNpcWalkIntoGrass,
    TTVcmd_DudeMoveUp,
    TTVcmd_DudeMoveRight,
    TTVcmd_TaskBattleOrFadeByOptionChosen,
    TTVcmd_TextPrinterSwitchStringByOptionChosen2,
    TTVcmd_IdleIfTextPrinterIsActive2,
    TTVcmd_EraseTextWindowIfKeyPressed,
    TTVcmd_DudeTurnLeft,
    TTVcmd_DudeMoveLeft,
    TTVcmd_RenderAndRemoveBg1EndGraphic,
    TTVcmd_End,
};

// Has no walk into the grass: the demo follows as soon as the first text is dismissed. Like the
// other script it must end with TTVcmd_End, as B jumps to the last entry.
static const TTVcmd sBagLessonScript[] = {
    TTVcmd_TransitionRenderBg2VuduzeTvGraphicInitNpcPos,
    TTVcmd_ClearBg2VuduzeTvGraphic,
    TTVcmd_NpcMoveAndSetupTextPrinter,
    TTVcmd_IdleIfTextPrinterIsActive,
    TTVcmd_IdleIfTextPrinterIsActive2,
    TTVcmd_TextPrinterSwitchStringByOptionChosen,
    TTVcmd_IdleIfTextPrinterIsActive2,
    TTVcmd_EraseTextWindowIfKeyPressed,
    TTVcmd_TaskBattleOrFadeByOptionChosen,
    TTVcmd_TextPrinterSwitchStringByOptionChosen2,
    TTVcmd_IdleIfTextPrinterIsActive2,
    TTVcmd_EraseTextWindowIfKeyPressed,
    TTVcmd_DudeTurnLeft,
    TTVcmd_DudeMoveLeft,
    TTVcmd_RenderAndRemoveBg1EndGraphic,
    TTVcmd_End,
};

struct LessonScript
{
    const TTVcmd *cmds;
    u8 count;
};

static LessonScript CurrentScript(void)
{
    if (sStaticResources.whichScript < 4)
        return {sBattleLessonScript, (u8)(sizeof(sBattleLessonScript) / sizeof(sBattleLessonScript[0]))};
    return {sBagLessonScript, (u8)(sizeof(sBagLessonScript) / sizeof(sBagLessonScript[0]))};
}

// Runs the current command once a frame; the command itself decides when to move on. B skips to
// the last one from anywhere earlier, after clearing what a half-done lesson may have left: grass,
// presenter, text and end graphic.
void VuduzeTvRenderMsgAndSwitchClusterFuncs(u8 taskId)
{
    Task &task = gTasks[taskId];
    LessonScript script = CurrentScript();
    if ((gMain.newKeys & B_BUTTON) && task.tCmd < script.count - 1)
    {
        // Tufts destroy themselves on seeing this flag, so no list of them is needed.
        sResources->grassAnimDisabled = TRUE;
        VuduzeTvSetSpriteCoordsAndSwitchFrame(PresenterX(), 56, TTV_ANIM_FACE_DOWN, FALSE);
        FillWindowPixelBuffer(0, 0x11);
        CopyWindowToVram(0, COPYWIN_FULL);
        VuduzeTvClearBg1EndGraphicText();
        task.tCmd = (s16)(script.count - 1);
        task.tFrames = 0;
        task.tStep = 0;
    }
    if (task.tCmd >= 0 && task.tCmd < script.count)
        script.cmds[task.tCmd](taskId);
}

// --- The menu ---

static void VuduzeTvOpenMenu(u8 taskId)
{
    Task &task = gTasks[taskId];
    task.tListTaskId = VuduzeTvSetupWindow();
    VuduzeTvSetupScrollIndicatorArrowPair();
    VuduzeTvSetWindowRegs(28, 212, 12, 100);
    task.tCmd = 0;
    task.func = VuduzeTvOptionListController;
}

void VuduzeTvOptionListController(u8 taskId)
{
    Task &task = gTasks[taskId];
    VuduzeTvBg2AnimController();
    // The static keeps moving during a fade, but keys are not read until it is over.
    if (gPaletteFade.active)
        return;
    s32 input = ListMenu_ProcessInput((u8)task.tListTaskId);
    // Stored each frame, before any way out of the menu, so that the position is current for the
    // arrows and for the next opening.
    ListMenuGetScrollAndRow((u8)task.tListTaskId, &sStaticResources.scrollOffset, &sStaticResources.selectedRow);
    // SELECT closes the television too, unless it was opened from the bag of the start menu.
    bool8 select = (gMain.newKeys & SELECT_BUTTON) && sStaticResources.callback != CB2_BagMenuFromStartMenu;
    if (select || input == TTV_LIST_CANCEL)
    {
        PlaySE(SE_SELECT);
        VuduzeTvQuitBeginFade(taskId);
        return;
    }
    // No entry was chosen this frame.
    if (input < 0 || input >= TTV_LESSON_COUNT)
        return;
    PlaySE(SE_SELECT);
    sStaticResources.whichScript = (u8)input;
    // The list's task must go before the lesson starts, as both use window 0.
    DestroyListMenuTask((u8)task.tListTaskId, nullptr, nullptr);
    VuduzeTvClearWindowRegs();
    FillWindowPixelBuffer(1, 0);
    ClearWindowTilemap(1);
    CopyWindowToVram(1, COPYWIN_FULL);
    VuduzeTvRemoveScrollIndicatorArrowPair();
    task.tCmd = 0;
    task.tFrames = 0;
    task.tStep = 0;
    task.func = VuduzeTvRenderMsgAndSwitchClusterFuncs;
}

// Closes the screen once it is black. A savedCallback leads to a bag demo and leaves the music
// alone; otherwise the map's music returns and control goes to whoever opened the television.
// VuduzeTvFree comes after, since it drops the pointer that savedCallback is read through.
static void VuduzeTvQuitFadeControlAndTaskDel(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    if (sResources->savedCallback != nullptr)
    {
        SetMainCallback2(sResources->savedCallback);
    }
    else
    {
        Overworld_PlaySpecialMapMusic();
        SetMainCallback2(sStaticResources.callback);
    }
    VuduzeTvFree();
    DestroyTask(taskId);
}

// Runs as the main callback after sResources is gone, so it relies on sStaticResources alone.
static void VuduzeTvSetupBagItemsByOptionChosen(void)
{
    InitCritterdudeBag(sStaticResources.whichScript == 4 ? 10 : 9);
}

// --- Battles ---

static void VuduzeTvRestorePlayerPartyCallback(void)
{
    LoadPlayerParty();
    if (gBattleOutcome == B_OUTCOME_DREW)
        sStaticResources.mode = TTV_MODE_RESUME;
    else
        PlayNewMapMusic(TTV_SONG_LESSON);
    CB2_ReturnToVuduzeTV();
}

// Starts the transition in one frame and then waits for it, and the battle takes over after it is
// done. tStep tells the two apart, so it has to be 0 on entry.
static void VuduzeTvPreBattleAnimAndSetBattleCallback(u8 taskId)
{
    Task &task = gTasks[taskId];
    if (task.tStep == 0)
    {
        BattleTransition_StartOnField(sStaticResources.whichScript == 0 ? 9 : 8);
        task.tStep = 1;
        return;
    }
    if (IsBattleTransitionDone())
    {
        SetMainCallback2(CB2_InitBattle);
        DestroyTask(taskId);
    }
}

// The player's party is saved before the demo's is set up, and VuduzeTvRestorePlayerPartyCallback
// loads it again. Dropping sResources first also makes the tufts destroy themselves.
static void VuduzeTvPrepBattle(u8 taskId)
{
    VuduzeTvFree();
    gMain.savedCallback = VuduzeTvRestorePlayerPartyCallback;
    gSpecialVar_0x8004 = sStaticResources.whichScript;
    SavePlayerParty();
    InitCritterdudePartyAndOpponent();
    PlayMapChosenOrBattleBGM(0);
    gTasks[taskId].tStep = 0;
    gTasks[taskId].func = VuduzeTvPreBattleAnimAndSetBattleCallback;
}

// Holds the lesson back until the fade-in has ended.
static void VuduzeTvPostBattleFadeControl(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    Task &task = gTasks[taskId];
    u8 lesson = sStaticResources.whichScript < 4 ? sStaticResources.whichScript : 0;
    task.tCmd = (s16)sWhereToReturnToFromBattle[lesson];
    task.tFrames = 0;
    task.tStep = 0;
    task.func = VuduzeTvRenderMsgAndSwitchClusterFuncs;
}

// Rebuilds the scene as it stood when the demo began. The sprite must exist already, because both
// the placing and the grass check use it.
static void VuduzeTvSetupPostBattleWindowAndObj(u8 taskId)
{
    ClearWindowTilemap(1);
    VuduzeTvClearWindowRegs();
    VuduzeTvSetSpriteCoordsAndSwitchFrame(120, 56, TTV_ANIM_FACE_DOWN, TRUE);
    if (sStaticResources.whichScript < 4)
    {
        // The rebuilt field is at its starting scroll, so the walk is applied in one go: 0x3000 is
        // 48 pixels, three cells right and three up. The counters become 3 and 0 to match. Bag
        // lessons have no walk and stay put.
        ChangeBgX(3, 0x3000, BG_COORD_ADD);
        ChangeBgY(3, 0x3000, BG_COORD_SUB);
        sResources->grassAnimCounterLo += 3;
        sResources->grassAnimCounterHi -= 3;
    }
    VuduzeTvGrassAnimationCheckIfNeedsToGenerateGrassObj(taskId);
}

// --- Opening ---

void VuduzeTvMainCallback(void)
{
    switch (gMain.state)
    {
    case 0:
        memset(&sBufStorage, 0, sizeof(sBufStorage));
        sResources = &sBufStorage;
        sResources->savedCallback = nullptr;
        // The cleared buffer would hold 0, a valid task id, and removing the arrows could then end
        // another task.
        sResources->scrollIndicatorArrowPairId = TASK_NONE;
        SetVBlankHBlankCallbacksToNull();
        ClearScheduledBgCopiesToVram();
        ScanlineEffect_Stop();
        FreeAllSpritePalettes();
        ResetPaletteFade();
        ResetSpriteData();
        ResetTasks();
        VuduzeTvSetupBg();
        VuduzeTvLoadGraphic();
        gMain.state++;
        break;
    case 1:
        // Tile data may still be on its way to VRAM; this state repeats until the temporary
        // buffers can be released.
        if (FreeTempTileDataBuffersIfPossible())
            break;
        InitWindows(sVuduzeTvWindowTemplates);
        DeactivateAllTextPrinters();
        FillWindowPixelBuffer(0, 0xCC);
        PutWindowTilemap(0);
        PutWindowTilemap(1);
        CopyWindowToVram(0, COPYWIN_FULL);
        // Inside window 0 all layers and the colour effect are on; outside, the effect is off. The
        // effect darkens backgrounds 2 and 3 by 5/16, so the menu's part of the picture is dimmed
        // behind the list.
        SetGpuReg(REG_OFFSET_WININ, 63);
        SetGpuReg(REG_OFFSET_WINOUT, 31);
        SetGpuReg(REG_OFFSET_BLDCNT, 204);
        SetGpuReg(REG_OFFSET_BLDY, 5);
        gMain.state++;
        break;
    default:
    {
        u8 taskId;
        if (sStaticResources.mode == TTV_MODE_AFTER_BATTLE)
        {
            taskId = CreateTask(VuduzeTvPostBattleFadeControl, 0);
            VuduzeTvSetupObjEventAndOam();
            // Needs the presenter made just above, and the task, whose scroll the new tuft
            // records.
            VuduzeTvSetupPostBattleWindowAndObj(taskId);
        }
        else
        {
            taskId = CreateTask(VuduzeTvOptionListController, 0);
            VuduzeTvSetupObjEventAndOam();
            gTasks[taskId].tListTaskId = VuduzeTvSetupWindow();
            VuduzeTvSetupScrollIndicatorArrowPair();
            PlayNewMapMusic(TTV_SONG_MENU);
            VuduzeTvSetWindowRegs(28, 212, 12, 100);
        }
        for (u8 bg = 0; bg < 4; bg++)
            ScheduleBgCopyTilemapToVram(bg);
        SetHelpContext(TTV_HELP_CONTEXT);
        // Fades in from black. Both starting tasks wait for it to finish before they act on input
        // or commands.
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetVBlankCallback(VuduzeTvVblankHandler);
        SetMainCallback2(VuduzeTvCallback);
        break;
    }
    }
}
