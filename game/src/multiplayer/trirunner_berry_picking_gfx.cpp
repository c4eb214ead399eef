// The berry-picking minigame's screen: the graphics controller that runs one
// screen function at a time for the game tasks, the backgrounds with their
// tree borders, the runner, berry, status-square and cloud sprites, and the
// name, results, prize and message windows.
#include "multiplayer/trirunner_berry_picking_gfx.h"

#include <cstring>

#include "constants/characters.h"
#include "frontend/save_dialog.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "multiplayer/trirunner_berry_picking_board.h"
#include "script/script.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(BgTemplate, sTrirunnerBgTemplates, 4);
PC_ASSET_DATA(u32, sTrirunner_Gfx, BERRY_PICK_LZ_WORDS(TRIRUNNER_GFX_SIZE));
PC_ASSET_DATA(u16, sTrirunnerNormal_Pal, 16);
PC_ASSET_DATA(u16, sTrirunnerShiny_Pal, 16);
PC_ASSET_DATA(u32, sStatus_Gfx, BERRY_PICK_LZ_WORDS(STATUS_GFX_SIZE));
PC_ASSET_DATA(u16, sStatus_Pal, 16);
PC_ASSET_DATA(u32, sBerries_Gfx, BERRY_PICK_LZ_WORDS(BERRIES_GFX_SIZE));
PC_ASSET_DATA(u16, sBerries_Pal, 16);
PC_ASSET_DATA(u32, sCloud_Gfx, BERRY_PICK_LZ_WORDS(CLOUD_GFX_SIZE));
PC_ASSET_DATA(u16, sCloud_Pal, 16);
PC_ASSET_DATA(u32, sTrirunnerBg_Gfx, BERRY_PICK_LZ_WORDS(BERRY_PICK_BG_GFX_SIZE));
PC_ASSET_DATA(u32, sTreeBorder_Gfx, BERRY_PICK_LZ_WORDS(BERRY_PICK_TREE_GFX_SIZE));
PC_ASSET_DATA(u16, sTrirunnerBg_Pal, 32);
PC_ASSET_DATA(u32, sTrirunnerBg_Tilemap, BERRY_PICK_LZ_WORDS(BERRY_PICK_TILEMAP_SIZE));
PC_ASSET_DATA(u32, sTreeBorderLeft_Tilemap, BERRY_PICK_LZ_WORDS(BERRY_PICK_TILEMAP_SIZE));
PC_ASSET_DATA(u32, sTreeBorderRight_Tilemap, BERRY_PICK_LZ_WORDS(BERRY_PICK_TILEMAP_SIZE));
PC_ASSET_DATA(OamData, sOamData_Trirunner, 1);
PC_ASSET_DATA(OamData, sOamData_StatusBar, 1);
PC_ASSET_DATA(OamData, sOamData_Berry, 1);
PC_ASSET_DATA(OamData, sOamData_Cloud, 1);
PC_ASSET_DATA(TrirunnerAnim, sAnims_Trirunner, NUM_TRIRUNNER_ANIMS);
PC_ASSET_DATA(TrirunnerAnim, sAnims_StatusBar, NUM_STATUS_ANIMS);
PC_ASSET_DATA(TrirunnerAnim, sAnims_Berry, NUM_BERRY_ANIMS);
PC_ASSET_DATA(TrirunnerAnim, sAnims_Cloud, 1);
PC_ASSET_DATA(u8, sTreeBorderXPos, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerNameCoords, sNameWindowCoords, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerTextColor, sTrirunnerTextColorTable, 3);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Results, 2);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_Prize, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_PlayAgain, 2);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_CommStandby, 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_DroppedOut, 1);
PC_ASSET_DATA(u8, sResultsXCoords, 4);
PC_ASSET_DATA(u8, sResultsYCoords, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(u8, sRankingYCoords, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(PcAddr, sRankingTexts, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_ADDRS(sRankingTexts, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gText_BerryPickingResults, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_10P30P50P50P, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AnnouncingRankings, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_AnnouncingPrizes, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FirstPlacePrize, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CantHoldAnyMore, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FilledStorageSpace, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SpacePoints, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WantToPlayAgain, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CommunicationStandby3, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SomeoneDroppedOut, BERRY_PICK_GFX_TEXT_CAPACITY);

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define TEXT_SPEED_INSTANT 0xFF

#define SE_SELECT 5
#define SE_STATUS_BOUNCE 30
#define SE_PECK 205
#define SONG_PRIZE 257
#define SONG_RESULTS 311

// The frame tiles are packed in BG_INTERFACE: the yes/no frame takes tiles 1 to 9, the message
// frame 10 to 18, and the name windows start at 19. Moving one range means moving those after it.
#define MSG_FRAME_TILE 10
#define MSG_FRAME_PALETTE 11
#define YES_NO_FRAME_TILE 1
#define YES_NO_FRAME_PALETTE 10
#define TEXT_WINDOW_PALETTE 13
#define NAME_WINDOW_WIDTH 7
#define NAME_WINDOW_FIRST_TILE 19
// One name window is 7 tiles wide and 2 high, so it needs 14 tiles. Position 2, for example, gets
// tiles 19 + 28 = 47 to 60.
#define NAME_WINDOW_TILES 14
#define NAMES_SHOWN_FRAMES 179
#define RESULTS_PAGE_FRAMES 30
#define DROPPED_MSG_FRAMES 120
// Both the shown value and the best value are capped here, so a result fits the four digits that
// the table prints.
#define RESULT_MAX_SHOWN 9999
#define RESULTS_TITLE_WIDTH 224
// Right edge, in window pixels, of the points label. The score is set directly to the left of that
// label.
#define RANKING_POINTS_RIGHT 216
#define RUNNER_Y 136
#define STATUS_SQUARE_Y 8
#define MAX_TREE_SLIDE_STEPS 63   // the frame counter is 8 bits: (255 - 1) / 4

#define COLOR_OTHER 0
#define COLOR_BEST 1
#define COLOR_SELF 2

// Set by InitGameGfx and owned by its caller. Apart from the task, which checks for null, the
// functions here use it unchecked, so InitGameGfx has to run first.
TrirunnerGame_Gfx *sGfx;
// Allocated by CreateStatusBarSprites and released by FreeStatusBar. While it is null the status
// functions do nothing, and the intro reports itself as done.
StatusBar *sStatusBar;
// Each entry points to a heap byte holding a sprite id, or is null when there is no sprite. The
// entries are indexed by player id, not by screen position.
u8 *sTrirunnerSpriteIds[MAX_BERRY_PICK_PLAYERS];
// Indexed by screen column, which differs from the board column that UpdateBerrySprites reads its
// data from.
u8 *sBerrySpriteIds[NUM_BERRY_COLUMNS];
u8 *sBerryIconSpriteIds[NUM_BERRY_ICONS];
// Each holder is a pair of u16: [0] is the sprite id and [1] is the step counter that
// SpriteCB_Cloud compares with sCloudMoveDelays.
u16 *sCloudSpriteIds[NUM_CLOUDS];

// --- Sprite templates ---

static const AnimSeq sAnimTable_Trirunner[NUM_TRIRUNNER_ANIMS] = {
    sAnims_Trirunner[0], sAnims_Trirunner[1], sAnims_Trirunner[2], sAnims_Trirunner[3], sAnims_Trirunner[4],
};
static const AnimSeq sAnimTable_StatusBar[NUM_STATUS_ANIMS] = {
    sAnims_StatusBar[0], sAnims_StatusBar[1], sAnims_StatusBar[2],
};
static const AnimSeq sAnimTable_Berry[NUM_BERRY_ANIMS] = {
    sAnims_Berry[0], sAnims_Berry[1], sAnims_Berry[2], sAnims_Berry[3], sAnims_Berry[4],
    sAnims_Berry[5], sAnims_Berry[6], sAnims_Berry[7], sAnims_Berry[8],
};
static const AnimSeq sAnimTable_Cloud[1] = {sAnims_Cloud[0]};

// The two entries differ in their palette tag alone. CreateTrirunnerSprite picks index 1 for a
// shiny critter and 0 otherwise.
static const SpriteTemplate sSpriteTemplate_Trirunner[2] = {
    {GFXTAG_TRIRUNNER, PALTAG_TRIRUNNER, sOamData_Trirunner, sAnimTable_Trirunner, {}, gDummySpriteAffineAnimTable,
     SpriteCB_Trirunner},
    {GFXTAG_TRIRUNNER, PALTAG_TRIRUNNER_SHINY, sOamData_Trirunner, sAnimTable_Trirunner, {},
     gDummySpriteAffineAnimTable, SpriteCB_Trirunner},
};
static const SpriteTemplate sSpriteTemplate_StatusBar = {
    GFXTAG_STATUS, PALTAG_STATUS, sOamData_StatusBar, sAnimTable_StatusBar, {}, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Berry = {
    GFXTAG_BERRIES, PALTAG_BERRIES, sOamData_Berry, sAnimTable_Berry, {}, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Cloud = {
    GFXTAG_CLOUD, PALTAG_CLOUD, sOamData_Cloud, sAnimTable_Cloud, {}, gDummySpriteAffineAnimTable, SpriteCB_Cloud};

static const s16 sCloudStartCoords[NUM_CLOUDS][2] = {{230, 55}, {30, 74}};
// A counter has to exceed its delay before a cloud moves, so 30 means a move on every 31st step
// and 20 on every 21st.
static const u8 sCloudMoveDelays[NUM_CLOUDS] = {30, 20};
static const s16 sBerryIconCoords[NUM_BERRY_ICONS][2] = {{88, 60}, {128, 60}, {168, 60}, {208, 57}};

// --- Controller ---

const TrirunnerGfxFuncEntry sGfxFuncs[NUM_GFXFUNCS] = {
    {GFXFUNC_LOAD, LoadGfx},
    {GFXFUNC_SHOW_NAMES, ShowNames},
    {GFXFUNC_SHOW_RESULTS, ShowResults},
    {GFXFUNC_MSG_PLAY_AGAIN, Msg_WantToPlayAgain},
    {GFXFUNC_MSG_SAVING, Msg_SavingDontTurnOff},
    {GFXFUNC_MSG_COMM_STANDBY, Msg_CommunicationStandby},
    {GFXFUNC_ERASE_MSG, EraseMessage},
    {GFXFUNC_MSG_PLAYER_DROPPED, Msg_SomeoneDroppedOut},
    {GFXFUNC_STOP, StopGfxFuncs},
    {GFXFUNC_IDLE, GfxIdle},
};

// Leaves func, timer, taskId and the window ids as they are. InitGameGfx sets the ids and the task
// itself.
void ResetGfxState(void)
{
    sGfx->finished = FALSE;
    sGfx->state = 0;
    sGfx->loadState = 0;
    sGfx->cursorSelection = 0;
    sGfx->playAgainState = PLAY_AGAIN_NONE;
}

void InitGameGfx(TrirunnerGame_Gfx *gfx)
{
    sGfx = gfx;
    ResetGfxState();
    // The slots have to read as empty before any screen runs, since RemoveGfxWindow takes any
    // other value for a live window.
    memset(sGfx->windowIds, WINDOW_NONE, sizeof(sGfx->windowIds));
    sGfx->taskId = CreateTask(Task_TryRunGfxFunc, 3);
    SetGfxFuncById(GFXFUNC_LOAD);
}

// Runs one step of the current screen function per call. Once that function sets finished, nothing
// more runs until SetGfxFunc clears the flag.
void Task_TryRunGfxFunc(u8 taskId)
{
    (void)taskId;
    if (sGfx != nullptr && !sGfx->finished && sGfx->func != nullptr)
        sGfx->func();
}

// Looks the id up in sGfxFuncs and restarts that function from state 0. An id that is not in the
// table leaves the current function and its progress untouched.
void SetGfxFuncById(u8 id)
{
    for (u8 i = 0; i < NUM_GFXFUNCS; i++)
    {
        if (sGfxFuncs[i].id == id)
        {
            SetGfxFunc(sGfxFuncs[i].func);
            return;
        }
    }
}

// Restarts the state machine even when func is already the current function. The timer and
// playAgainState are not cleared here, so a screen that counts frames zeroes the timer itself
// before it starts counting.
void SetGfxFunc(TrirunnerGfxFunc func)
{
    sGfx->func = func;
    sGfx->state = 0;
    sGfx->finished = FALSE;
}

TrirunnerGfxFunc GetGfxFunc(void)
{
    return sGfx->func;
}

// Callers poll this to learn when a screen is done. It turns FALSE when the function sets
// finished, and TRUE again as soon as another one is chosen.
bool32 IsGfxFuncActive(void)
{
    return sGfx->finished != TRUE;
}

// The answer outlives the screen that set it, because choosing a new function does not clear it.
// ResetGfxState puts it back to PLAY_AGAIN_NONE.
u8 GetPlayAgainState(void)
{
    return sGfx->playAgainState;
}

void FreeAllWindowBuffers_(void)
{
    FreeAllWindowBuffers();
}

// --- Helpers ---

static const u8 *TextColor(u8 row)
{
    // A row outside the three-entry table falls back to row 0, the color used for ordinary text.
    return sTrirunnerTextColorTable[row < 3 ? row : 0];
}

static u8 NameColor(u8 playerId)
{
    return playerId == sGame->multiplayerId ? COLOR_SELF : COLOR_OTHER;
}

// Wipes the whole 32 by 32 tilemap, not just the window areas, because DrawFrame puts its border
// tiles outside the window, where ClearWindowTilemap does not reach. The copy to VRAM makes the
// change visible.
static void ClearInterfaceBg(void)
{
    FillBgTilemapBufferRect_Palette0(BG_INTERFACE, 0, 0, 0, 32, 32);
    CopyBgTilemapBufferToVram(BG_INTERFACE);
}

// An empty slot is skipped and a removed one is marked empty, so closing code can call this
// without knowing which windows were really opened.
static void RemoveGfxWindow(u8 slot)
{
    if (sGfx->windowIds[slot] == WINDOW_NONE)
        return;
    ClearWindowTilemap(sGfx->windowIds[slot]);
    RemoveWindow(sGfx->windowIds[slot]);
    sGfx->windowIds[slot] = WINDOW_NONE;
}

// Opens a window filled with color 1 and records its id in the slot. The slot has to be empty
// beforehand, since an id still in it is overwritten without its window being removed. On failure
// the slot holds WINDOW_NONE, which Print and ShowGfxWindow ignore.
static u8 OpenGfxWindow(u8 slot, const WindowTemplate *t)
{
    u16 id = AddWindow(t);
    sGfx->windowIds[slot] = id == WINDOW_NONE ? WINDOW_NONE : (u8)id;
    if (sGfx->windowIds[slot] != WINDOW_NONE)
        FillWindowPixelBuffer(sGfx->windowIds[slot], PIXEL_FILL(1));
    return sGfx->windowIds[slot];
}

// Draws text into the window, and the caller shows it afterwards with ShowGfxWindow or a copy. A
// failed window or null text is skipped. The x is clamped to 0 to 255: text 60 pixels wide
// centered in 56 gives -2, which becomes 0 rather than wrapping to 254.
static void Print(u8 windowId, u8 font, const u8 *text, s32 x, u8 y, u8 colorRow)
{
    if (windowId == WINDOW_NONE || text == nullptr)
        return;
    AddTextPrinterParameterized3(windowId, font, (u8)(x < 0 ? 0 : (x > 255 ? 255 : x)), y, TextColor(colorRow),
                                 (s8)TEXT_SPEED_INSTANT, text);
}

static s32 TextWidth(u8 font, const u8 *text)
{
    return text == nullptr ? 0 : GetStringWidth(font, text, 0);
}

static void ShowGfxWindow(u8 windowId)
{
    if (windowId == WINDOW_NONE)
        return;
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

// Waits for the page's minimum frames and then for A.
static bool8 WaitPageAndA(void)
{
    // The keys are not read during the first 30 calls, so an A press carried over from the
    // previous page cannot skip this one. The 31st call is the first that can succeed.
    if (sGfx->timer < RESULTS_PAGE_FRAMES)
    {
        sGfx->timer++;
        return FALSE;
    }
    if (!(gMain.newKeys & A_BUTTON))
        return FALSE;
    PlaySE(SE_SELECT);
    // Starts the wait of the next page from zero. ShowResults relies on this when it goes from the
    // results table to the rankings without resetting the timer.
    sGfx->timer = 0;
    return TRUE;
}

// Surrounds a window with eight border pieces taken from a 3 by 3 tile set. Piece base + 4, the
// center, is left out because the window itself fills that area. The window needs a free tile on
// each side: with left 2 and width 7 the border columns are 1 and 9. Only the tilemap buffer
// changes, so the caller still has to copy it to VRAM.
static void DrawFrame(const WindowTemplate *t, u16 base, u8 palette)
{
    u8 left = (u8)(t->tilemapLeft - 1), top = (u8)(t->tilemapTop - 1);
    u8 right = (u8)(t->tilemapLeft + t->width), bottom = (u8)(t->tilemapTop + t->height);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 0, left, top, 1, 1, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 1, t->tilemapLeft, top, t->width, 1, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 2, right, top, 1, 1, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 3, left, t->tilemapTop, 1, t->height, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 5, right, t->tilemapTop, 1, t->height, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 6, left, bottom, 1, 1, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 7, t->tilemapLeft, bottom, t->width, 1, palette);
    FillBgTilemapBufferRect(BG_INTERFACE, base + 8, right, bottom, 1, 1, palette);
}

// Uses the frame tiles and palette that LoadGfx loads in its state 4, so it has to come after that
// step.
void DrawMessageWindow(const WindowTemplate *window)
{
    DrawFrame(window, MSG_FRAME_TILE, MSG_FRAME_PALETTE);
}

void DrawYesNoMessageWindow(const WindowTemplate *window)
{
    DrawFrame(window, YES_NO_FRAME_TILE, YES_NO_FRAME_PALETTE);
}

// Decompresses a sheet into a buffer of its size and loads it under its tag;
// without the buffer nothing is decompressed or loaded.
static void LoadSheet(const u32 *src, u32 srcSize, u16 size, u16 tag)
{
    void *buffer = Alloc(size);
    if (buffer == nullptr)
        return;
    PcLZ77UnComp(src, srcSize, buffer, size);
    SpriteSheet sheet = {buffer, size, tag};
    LoadSpriteSheet(&sheet);
    // The decompressed copy is needed no longer than the LoadSpriteSheet call, so no sheet buffer
    // outlives this function.
    Free(buffer);
}

static void LoadPaletteByTag(const u16 *pal, u16 tag)
{
    SpritePalette palette = {pal, tag};
    LoadSpritePalette(&palette);
}

// Turns a holder into its sprite. Null covers both an empty holder and an id outside gSprites, so
// callers need a single check.
static Sprite *SpriteAt(const u8 *holder)
{
    if (holder == nullptr || *holder >= MAX_SPRITES)
        return nullptr;
    return &gSprites[*holder];
}

static Sprite *TrirunnerSprite(u8 playerId)
{
    return playerId < MAX_BERRY_PICK_PLAYERS ? SpriteAt(sTrirunnerSpriteIds[playerId]) : nullptr;
}

static Sprite *BerrySprite(u8 column)
{
    return column < NUM_BERRY_COLUMNS ? SpriteAt(sBerrySpriteIds[column]) : nullptr;
}

// Reads the id from element 0 of the pair. The index is not checked, so i has to stay below
// NUM_CLOUDS, as it does in the loops that call this.
static Sprite *CloudSprite(u8 i)
{
    if (sCloudSpriteIds[i] == nullptr || sCloudSpriteIds[i][0] >= MAX_SPRITES)
        return nullptr;
    return &gSprites[sCloudSpriteIds[i][0]];
}

// A holder with a new sprite's id, or null when either could not be made.
static u8 *NewSpriteHolder(const SpriteTemplate *t, s16 x, s16 y, u8 subpriority)
{
    u8 *holder = static_cast<u8 *>(Alloc(sizeof(u8)));
    if (holder == nullptr)
        return nullptr;
    *holder = CreateSprite(t, x, y, subpriority);
    // CreateSprite reports failure with an id outside the sprite table. The holder is then
    // released, so a holder that is kept refers to a created sprite.
    if (*holder >= MAX_SPRITES)
    {
        Free(holder);
        return nullptr;
    }
    return holder;
}

// The sprite goes first, since its id is stored in the holder that is freed next. The entry ends
// up null, so freeing it twice or recreating the sprite through it works.
static void FreeSpriteHolder(u8 **holder)
{
    Sprite *sprite = SpriteAt(*holder);
    if (sprite != nullptr)
        DestroySprite(sprite);
    if (*holder != nullptr)
        Free(*holder);
    *holder = nullptr;
}

// --- Graphics functions ---

static bool8 LoadBgGfx(void)
{
    // One step per call, driven by state 2 of LoadGfx: start the tile copies, wait for their
    // temporary buffers, then report TRUE on the following call.
    switch (sGfx->loadState)
    {
    case 0:
        // The size is in bytes: 32 colors of two bytes make 64, which fills background palettes 0
        // and 1.
        LoadPalette(sTrirunnerBg_Pal, 0, sizeof(sTrirunnerBg_Pal));
        ResetTempTileDataBuffers();
        DecompressAndCopyTileDataToVram(BG_SCENERY, sTrirunnerBg_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_TREE_LEFT, sTreeBorder_Gfx, 0, 0, 0);
        sGfx->loadState++;
        break;
    case 1:
        // A nonzero result means the temporary tile buffers could not be released yet, so this
        // step is repeated on the next call.
        if (FreeTempTileDataBuffersIfPossible())
            return FALSE;
        // Window text uses palette 13, whose first color is entry 208. The 32 bytes are its 16
        // colors.
        LoadPalette(GetTextWindowPalette(3), TEXT_WINDOW_PALETTE * 16, 32);
        sGfx->loadState++;
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

// Spreads the loading over several calls, one state each, with state 2 repeated until the tiles
// are in. The order matters: memory is cleared before the backgrounds are set up, tilemap buffers
// are attached before they are filled, and layers are shown last.
void LoadGfx(void)
{
    switch (sGfx->state)
    {
    case 0:
        CpuFill16(0, gPcVram, PC_VRAM_SIZE);
        CpuFill32(0, gPcOam, PC_OAM_SIZE);
        CpuFill16(0, gPcPltt, PC_PLTT_SIZE);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        sGfx->state++;
        break;
    case 1:
        ResetBgsAndClearDma3BusyFlags(0);
        InitBgsFromTemplates(0, sTrirunnerBgTemplates, 4);
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, 0);
            ChangeBgY(bg, 0, 0);
        }
        InitStandardTextBoxWindows();
        // Turns on sprites but no background yet. The layers stay off until state 4, so
        // half-loaded tiles and maps are not seen.
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
        SetBgTilemapBuffer(BG_SCENERY, sGfx->tilemapBuffers[0]);
        SetBgTilemapBuffer(BG_TREE_LEFT, sGfx->tilemapBuffers[1]);
        SetBgTilemapBuffer(BG_TREE_RIGHT, sGfx->tilemapBuffers[2]);
        // LoadBgGfx keeps its own step counter, which has to start at 0 before state 2 first calls
        // it.
        sGfx->loadState = 0;
        sGfx->state++;
        break;
    case 2:
        if (LoadBgGfx())
            sGfx->state++;
        break;
    case 3:
        // Each map is unpacked straight into the buffer that state 1 attached to its background,
        // so the copies below send the finished maps.
        PcLZ77UnComp(sTrirunnerBg_Tilemap, sizeof(sTrirunnerBg_Tilemap), sGfx->tilemapBuffers[0], BERRY_PICK_TILEMAP_SIZE);
        PcLZ77UnComp(sTreeBorderLeft_Tilemap, sizeof(sTreeBorderLeft_Tilemap), sGfx->tilemapBuffers[1],
                     BERRY_PICK_TILEMAP_SIZE);
        PcLZ77UnComp(sTreeBorderRight_Tilemap, sizeof(sTreeBorderRight_Tilemap), sGfx->tilemapBuffers[2],
                     BERRY_PICK_TILEMAP_SIZE);
        CopyBgTilemapBufferToVram(BG_SCENERY);
        CopyBgTilemapBufferToVram(BG_TREE_LEFT);
        CopyBgTilemapBufferToVram(BG_TREE_RIGHT);
        sGfx->state++;
        break;
    case 4:
        ShowBg(BG_INTERFACE);
        ShowBg(BG_SCENERY);
        ShowBg(BG_TREE_LEFT);
        ShowBg(BG_TREE_RIGHT);
        // Loads the frame the player chose in the options, at tile 1 and color offset 160, for the
        // yes/no box. The standard frame below goes to tile 10 and offset 176 for messages and
        // names.
        LoadUserWindowGfxByFrameOnBg(BG_INTERFACE, gSaveBlock2Ptr->optionsWindowFrameType, YES_NO_FRAME_TILE,
                                     YES_NO_FRAME_PALETTE * 16);
        LoadStdWindowGfxOnBg(BG_INTERFACE, MSG_FRAME_TILE, MSG_FRAME_PALETTE * 16);
        sGfx->state++;
        break;
    default:
        sGfx->finished = TRUE;
        break;
    }
}

// Opens the name windows, shows them, then holds them for a fixed time before removing them. It
// uses one window slot per screen position.
void ShowNames(void)
{
    u8 numPlayers = GetNumPlayers();
    switch (sGfx->state)
    {
    case 0:
        for (u8 pos = 0; pos < numPlayers && pos < MAX_BERRY_PICK_PLAYERS; pos++)
        {
            u8 playerId = GetPlayerIdByPos(pos);
            // The row depends on the player count and the column on the position. With no players
            // the loop does not start, so the row index cannot become -1.
            const TrirunnerXY &xy = sNameWindowCoords[numPlayers - 1][pos];
            WindowTemplate t = {BG_INTERFACE, xy[0], xy[1], NAME_WINDOW_WIDTH, 2, TEXT_WINDOW_PALETTE,
                                (u16)(NAME_WINDOW_FIRST_TILE + NAME_WINDOW_TILES * pos)};
            u8 windowId = OpenGfxWindow(pos, &t);
            // A player whose window could not be opened gets neither name nor frame, and the
            // others are still shown.
            if (windowId == WINDOW_NONE)
                continue;
            const u8 *name = GetPlayerName(playerId);
            // The window is 7 * 8 = 56 pixels wide, so a name of 30 pixels starts at x = 13.
            s32 x = (NAME_WINDOW_WIDTH * 8 - TextWidth(FONT_SMALL, name)) / 2;
            Print(windowId, FONT_SMALL, name, x, 1, NameColor(playerId));
            DrawMessageWindow(&t);
        }
        sGfx->state++;
        break;
    case 1:
        for (u8 pos = 0; pos < numPlayers && pos < MAX_BERRY_PICK_PLAYERS; pos++)
            ShowGfxWindow(sGfx->windowIds[pos]);
        // The frames were drawn into the tilemap buffer in state 0 and appear only with this copy.
        CopyBgTilemapBufferToVram(BG_INTERFACE);
        sGfx->timer = 0;
        sGfx->state++;
        break;
    case 2:
        // The count runs before the test, so the names stay for 179 further calls and are removed
        // on the 180th.
        if (++sGfx->timer <= NAMES_SHOWN_FRAMES)
            break;
        // Goes through every player slot whatever the current player count is, as empty slots are
        // skipped.
        for (u8 pos = 0; pos < MAX_BERRY_PICK_PLAYERS; pos++)
            RemoveGfxWindow(pos);
        ClearInterfaceBg();
        sGfx->finished = TRUE;
        break;
    }
}

// Prints a number so that it ends at x.
static void PrintNumberEndingAt(u8 windowId, u32 value, u8 digits, StringConvertMode mode, s32 right, u8 y,
                                u8 colorRow)
{
    u8 text[16];
    // Converts first and measures afterwards, so the text ends at the same x however many digits
    // it has: 12 pixels of text ending at 100 start at 88. The 16-byte buffer has to hold the
    // digits and the terminator.
    ConvertIntToDecimalStringN(text, (s32)value, mode, digits);
    Print(windowId, FONT_NORMAL, text, right - TextWidth(FONT_NORMAL, text), y, colorRow);
}

// Lists players in id order, each with four results. The rankings page, in contrast, is sorted.
static void PrintResultsTable(u8 windowId)
{
    Print(windowId, FONT_NORMAL, gText_10P30P50P50P, 68, 16, COLOR_OTHER);
    for (u8 i = 0; i < GetNumPlayers() && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        u8 y = sResultsYCoords[i];
        Print(windowId, FONT_NORMAL, GetPlayerName(i), 2, y, NameColor(i));
        for (u8 j = 0; j < 4; j++)
        {
            // Value and best go through the same cap before they are compared, so the best player
            // is still marked when the real figure lies above 9999.
            u16 value = (u16)Min(GetBerryResult(i, j), RESULT_MAX_SHOWN);
            u16 best = (u16)Min(GetHighestBerryResult(j), RESULT_MAX_SHOWN);
            // A zero is not marked even when it is the highest, which happens when nobody scored
            // in that column. Equal best values are all marked.
            u8 color = value != 0 && value == best ? COLOR_BEST : COLOR_OTHER;
            PrintNumberEndingAt(windowId, value, 4, STR_CONV_MODE_LEFT_ALIGN, sResultsXCoords[j], y, color);
        }
    }
}

// Sorts the players by walking through the ranks, then prints one row per player. It reads
// sGame->scoreResults, so SetScoreResults has to run first.
void PrintRankedScores(u8 windowId)
{
    u8 numPlayers = GetNumPlayers();
    // More players than MAX_BERRY_PICK_PLAYERS would overrun order, and none would leave nothing
    // to list.
    if (numPlayers < 1 || numPlayers > MAX_BERRY_PICK_PLAYERS)
        return;
    u8 order[MAX_BERRY_PICK_PLAYERS];
    u8 count = 0;
    // Players in ranking order, ties in id order.
    for (u8 rank = 0; rank < numPlayers; rank++)
        for (u8 i = 0; i < numPlayers; i++)
            if (sGame->scoreResults[i].ranking == rank)
                order[count++] = i;
    // The label is placed so that it ends at x = 216, and each score ends where the label begins.
    s32 pointsX = RANKING_POINTS_RIGHT - TextWidth(FONT_NORMAL, gText_SpacePoints);
    for (u8 row = 0; row < count; row++)
    {
        u8 id = order[row];
        const TrirunnerGame_ScoreResults &r = sGame->scoreResults[id];
        // A score of zero is labeled with the last place, whatever its rank. With four players, a
        // zero score at ranking 2 gets label 3. The row it stands in still follows its ranking.
        u8 label = r.score == 0 ? (u8)(numPlayers - 1) : r.ranking;
        u8 y = sRankingYCoords[row];
        Print(windowId, FONT_NORMAL, ScriptTextAt(sRankingTexts[label]), 8, y, COLOR_OTHER);
        Print(windowId, FONT_NORMAL, GetPlayerName(id), 28, y, NameColor(id));
        PrintNumberEndingAt(windowId, r.score, 7, STR_CONV_MODE_RIGHT_ALIGN, pointsX, y, COLOR_OTHER);
        Print(windowId, FONT_NORMAL, gText_SpacePoints, pointsX, y, COLOR_OTHER);
    }
}

// Refills the window before printing, so each results page can replace the title of the one
// before. Text 100 pixels wide is centered at (224 - 100) / 2 = 62.
static void PrintTitle(const u8 *text)
{
    u8 windowId = sGfx->windowIds[0];
    if (windowId == WINDOW_NONE)
        return;
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    Print(windowId, FONT_NORMAL, text, (RESULTS_TITLE_WIDTH - TextWidth(FONT_NORMAL, text)) / 2, 2, COLOR_OTHER);
    ShowGfxWindow(windowId);
}

// Walks through the pages for results, rankings and, if it was earned, the prize. Slot 0 keeps the
// title throughout, while slot 1 holds the page body.
void ShowResults(void)
{
    switch (sGfx->state)
    {
    case 0:
        // Must come before the later states, which read the rankings and scores that it fills in.
        SetScoreResults();
        OpenGfxWindow(0, &sWindowTemplates_Results[0]);
        OpenGfxWindow(1, &sWindowTemplates_Results[1]);
        PrintTitle(gText_BerryPickingResults);
        sGfx->state++;
        break;
    case 1:
        PrintResultsTable(sGfx->windowIds[1]);
        ShowGfxWindow(sGfx->windowIds[1]);
        // The berry icons are sprites that head the columns of this table alone, so state 2 hides
        // them again before the rankings appear.
        SetBerryIconsInvisibility(FALSE);
        sGfx->timer = 0;
        sGfx->state++;
        break;
    case 2:
        if (!WaitPageAndA())
            break;
        SetBerryIconsInvisibility(TRUE);
        PrintTitle(gText_AnnouncingRankings);
        // Checked here because FillWindowPixelBuffer gets the id directly, without the WINDOW_NONE
        // test that Print and ShowGfxWindow make.
        if (sGfx->windowIds[1] != WINDOW_NONE)
        {
            FillWindowPixelBuffer(sGfx->windowIds[1], PIXEL_FILL(1));
            PrintRankedScores(sGfx->windowIds[1]);
            ShowGfxWindow(sGfx->windowIds[1]);
        }
        sGfx->state++;
        break;
    case 3:
        if (!WaitPageAndA())
            break;
        // Below the prize score the prize states are skipped: 7 has no case of its own and falls
        // to the default, which closes the windows. State 6 reaches the same place by adding one.
        sGfx->state = GetHighestScore() >= BERRY_PICK_MIN_PRIZE_SCORE ? 4 : 7;
        break;
    case 4:
    {
        StopMapMusic();
        // The prize page has its own window template, so the old body window is removed before the
        // slot is used again.
        RemoveGfxWindow(1);
        u8 windowId = OpenGfxWindow(1, &sWindowTemplate_Prize[0]);
        PlayNewMapMusic(SONG_PRIZE);
        PrintTitle(gText_AnnouncingPrizes);
        // The item name has to be in gStringVar1 before the expansion on the next line, which
        // fills in the text's placeholders.
        CopyItemName(GetPrizeItemId(), gStringVar1);
        StringExpandPlaceholders(gStringVar4, gText_FirstPlacePrize);
        Print(windowId, FONT_NORMAL, gStringVar4, 8, 8, COLOR_OTHER);
        // This state runs a single time, so the prize is handed out once. The outcome only decides
        // whether a second line is added at y = 40.
        u8 outcome = TryGivePrize();
        const u8 *extra = outcome == PRIZE_NO_ROOM      ? gText_CantHoldAnyMore
                          : outcome == PRIZE_FILLED_BAG ? gText_FilledStorageSpace
                                                        : nullptr;
        if (extra != nullptr)
        {
            StringExpandPlaceholders(gStringVar4, extra);
            Print(windowId, FONT_NORMAL, gStringVar4, 8, 40, COLOR_OTHER);
        }
        ShowGfxWindow(windowId);
        sGfx->state++;
        break;
    }
    case 5:
        // Waits for the call after the prize page was drawn, then fades from the prize tune to the
        // results music.
        FadeOutAndFadeInNewMapMusic(SONG_RESULTS, 20, 10);
        sGfx->timer = 0;
        sGfx->state++;
        break;
    case 6:
        if (WaitPageAndA())
            sGfx->state++;
        break;
    default:
        // Both the path with a prize and the one without end here. Clearing the layer also removes
        // whatever the windows left in its tilemap.
        RemoveGfxWindow(0);
        RemoveGfxWindow(1);
        ClearInterfaceBg();
        sGfx->finished = TRUE;
        break;
    }
}

static void PrintPlayAgainCursor(void)
{
    u8 windowId = sGfx->windowIds[1];
    if (windowId == WINDOW_NONE)
        return;
    // Clears an 8 by 32 pixel strip and then draws the arrow in it. The answers start at x = 8, so
    // they are left alone. Row 2 matches Yes and row 16 matches No.
    FillWindowPixelRect(windowId, PIXEL_FILL(1), 0, 0, 8, 32);
    Print(windowId, FONT_NORMAL, gText_SelectorArrow2, 0, sGfx->cursorSelection == 0 ? 2 : 16, COLOR_OTHER);
    // The window's tilemap is already in place when this runs, so the pixels alone are copied.
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

// Asks the question in slot 0 and offers the answers in slot 1. The result is left in
// playAgainState, where GetPlayAgainState finds it after the screen has closed.
void Msg_WantToPlayAgain(void)
{
    switch (sGfx->state)
    {
    case 0:
    {
        u8 msg = OpenGfxWindow(0, &sWindowTemplates_PlayAgain[0]);
        u8 yesNo = OpenGfxWindow(1, &sWindowTemplates_PlayAgain[1]);
        Print(msg, FONT_NORMAL, gText_WantToPlayAgain, 0, 6, COLOR_OTHER);
        Print(yesNo, FONT_NORMAL, gText_Yes, 8, 2, COLOR_OTHER);
        Print(yesNo, FONT_NORMAL, gText_No, 8, 16, COLOR_OTHER);
        DrawMessageWindow(&sWindowTemplates_PlayAgain[0]);
        DrawYesNoMessageWindow(&sWindowTemplates_PlayAgain[1]);
        sGfx->cursorSelection = 0;
        ShowGfxWindow(msg);
        ShowGfxWindow(yesNo);
        PrintPlayAgainCursor();
        // Sends the frames drawn above along with the windows, as DrawFrame changes the buffer
        // alone.
        CopyBgTilemapBufferToVram(BG_INTERFACE);
        sGfx->state++;
        break;
    }
    case 1:
    {
        u16 keys = gMain.newKeys;
        // With two choices, up and down both simply switch to the other one. If a direction and A
        // arrive in the same frame, the direction wins and the A press is ignored.
        if (keys & (DPAD_UP | DPAD_DOWN))
        {
            PlaySE(SE_SELECT);
            sGfx->cursorSelection = sGfx->cursorSelection == 0 ? 1 : 0;
            PrintPlayAgainCursor();
        }
        else if (keys & (A_BUTTON | B_BUTTON))
        {
            PlaySE(SE_SELECT);
            // A takes the choice under the cursor, whereas B means No wherever the cursor is.
            if (keys & A_BUTTON)
                sGfx->playAgainState = sGfx->cursorSelection == 0 ? PLAY_AGAIN_YES : PLAY_AGAIN_NO;
            else
                sGfx->playAgainState = PLAY_AGAIN_NO;
            RemoveGfxWindow(0);
            RemoveGfxWindow(1);
            ClearInterfaceBg();
            sGfx->finished = TRUE;
        }
        break;
    }
    }
}

// Shows the saving message, starts the link save as a task of its own and stays active until that
// task has ended.
void Msg_SavingDontTurnOff(void)
{
    switch (sGfx->state)
    {
    case 0:
        // The 0 here is a window id, that of the standard text box, and not a slot in windowIds.
        // That is why the last state closes it with the dialog function instead of
        // RemoveGfxWindow.
        DrawDialogueFrame(0, FALSE);
        AddTextPrinterParameterized(0, FONT_NORMAL, gText_SavingDontTurnOffThePower2, 0, 1, TEXT_SPEED_INSTANT,
                                    nullptr);
        CopyWindowToVram(0, COPYWIN_FULL);
        sGfx->state++;
        break;
    case 1:
        // If no task could be created there is nothing to wait for, so state 3 closes the message
        // at once. Otherwise state 2 watches the task.
        sGfx->state = CreateTask(Task_LinkFullSave, 0) == TASK_NONE ? 3 : 2;
        break;
    case 2:
        if (!FuncIsActiveTask(Task_LinkFullSave))
            sGfx->state++;
        break;
    default:
        ClearDialogWindowAndFrame(0, FALSE);
        ClearInterfaceBg();
        sGfx->finished = TRUE;
        break;
    }
}

// Finishes in a single call but leaves its window open in slot 0, so the game tasks can go on
// behind the message. EraseMessage takes it away later.
void Msg_CommunicationStandby(void)
{
    u8 windowId = OpenGfxWindow(0, &sWindowTemplate_CommStandby[0]);
    Print(windowId, FONT_NORMAL, gText_CommunicationStandby3, 0, 6, COLOR_OTHER);
    DrawMessageWindow(&sWindowTemplate_CommStandby[0]);
    ShowGfxWindow(windowId);
    CopyBgTilemapBufferToVram(BG_INTERFACE);
    sGfx->finished = TRUE;
}

void EraseMessage(void)
{
    RemoveGfxWindow(0);
    ClearInterfaceBg();
    sGfx->finished = TRUE;
}

// Shows the message for 120 calls, then reports the dropout through playAgainState. The state is
// set at the end, so a caller that polls it does not react before the message has been up for its
// full time.
void Msg_SomeoneDroppedOut(void)
{
    switch (sGfx->state)
    {
    case 0:
    {
        u8 windowId = OpenGfxWindow(0, &sWindowTemplate_DroppedOut[0]);
        Print(windowId, FONT_NORMAL, gText_SomeoneDroppedOut, 0, 6, COLOR_OTHER);
        DrawMessageWindow(&sWindowTemplate_DroppedOut[0]);
        ShowGfxWindow(windowId);
        CopyBgTilemapBufferToVram(BG_INTERFACE);
        sGfx->timer = 0;
        sGfx->state++;
        break;
    }
    case 1:
        if (++sGfx->timer < DROPPED_MSG_FRAMES)
            break;
        sGfx->playAgainState = PLAY_AGAIN_DROPPED;
        RemoveGfxWindow(0);
        ClearInterfaceBg();
        sGfx->finished = TRUE;
        break;
    }
}

// Ends the controller by destroying the task that runs the screen functions, this one included.
// Choosing another function afterwards has no effect until InitGameGfx creates a new task. Open
// windows are not removed here.
void StopGfxFuncs(void)
{
    if (sGfx->taskId != TASK_NONE)
        DestroyTask(sGfx->taskId);
    sGfx->taskId = TASK_NONE;
    sGfx->finished = TRUE;
}

// Does not set finished, so IsGfxFuncActive stays TRUE until a different function is chosen.
void GfxIdle(void)
{
}

// --- Runners ---

#define sState data[0]
// Counts callback steps within the current state. Whoever sets a new state sets this to 0 as well,
// since the phases are worked out from it.
#define sTimer data[1]

// Both palettes share one sheet. The tags have to be loaded before the sprites are created, as the
// templates refer to them.
void LoadTrirunnerGfx(void)
{
    LoadSheet(sTrirunner_Gfx, sizeof(sTrirunner_Gfx), TRIRUNNER_GFX_SIZE, GFXTAG_TRIRUNNER);
    LoadPaletteByTag(sTrirunnerNormal_Pal, PALTAG_TRIRUNNER);
    LoadPaletteByTag(sTrirunnerShiny_Pal, PALTAG_TRIRUNNER_SHINY);
}

// Positions are 48 pixels apart and run to the right from the middle, then continue from the left
// edge. With five players they are 120, 168, 216, 24 and 72. A position outside the player count
// gives 0.
s16 GetTrirunnerXPos(u8 pos, u8 numPlayers)
{
    static const s16 kXPos[MAX_BERRY_PICK_PLAYERS][MAX_BERRY_PICK_PLAYERS] = {
        {120}, {96, 144}, {120, 168, 72}, {96, 144, 192, 48}, {120, 168, 216, 24, 72},
    };
    if (numPlayers < 1 || numPlayers > MAX_BERRY_PICK_PLAYERS || pos >= numPlayers)
        return 0;
    return kXPos[numPlayers - 1][pos];
}

// The position sets where the runner stands, while the player id sets which holder keeps it. An
// older sprite of that player is replaced, and the new one stays hidden until
// SetTrirunnerInvisibility shows it.
void CreateTrirunnerSprite(const TrirunnerGame_CritterInfo *info, u8 pos, u8 playerId, u8 numPlayers)
{
    if (playerId >= MAX_BERRY_PICK_PLAYERS)
        return;
    FreeSpriteHolder(&sTrirunnerSpriteIds[playerId]);
    const SpriteTemplate *t = &sSpriteTemplate_Trirunner[info->isShiny ? 1 : 0];
    sTrirunnerSpriteIds[playerId] = NewSpriteHolder(t, GetTrirunnerXPos(pos, numPlayers), RUNNER_Y, 3);
    Sprite *sprite = TrirunnerSprite(playerId);
    if (sprite != nullptr)
        sprite->invisible = TRUE;
}

static s16 HomeXPos(void)
{
    // Matches the entry for position 0 in GetTrirunnerXPos: 120 for an odd number of players and
    // 96 for an even one.
    return (GetNumPlayers() % 2) == 1 ? 120 : 96;
}

// Runs one step of the state in data[0]: 0 rests, 1 shakes and 2 plays the intro. Both animations
// return to 0 by themselves.
void SpriteCB_Trirunner(Sprite *sprite)
{
    switch (sprite->sState)
    {
    case 1:
        // Missed: a shake left and right, then back home.
        sprite->sTimer++;
        // From the third call on the timer rises by two per call, so it takes the values 4, 6, 8
        // and so on up to 40. Half of it modulo 4 then gives 2, 3, 0, 1, which moves x by -1, +1,
        // +1, -1: a swing of one pixel to each side.
        if (sprite->sTimer >= 3)
        {
            sprite->sTimer++;
            u8 phase = (u8)((sprite->sTimer / 2) % 4);
            if (phase == 1 || phase == 2)
                sprite->x--;
            else
                sprite->x++;
        }
        // Reached at timer 40, on the 21st call. Setting x outright removes whatever offset the
        // last step left.
        if (sprite->sTimer > 39)
        {
            sprite->sState = 0;
            sprite->x = HomeXPos();
        }
        break;
    case 2:
        // Intro: three pecks, a pause, three pecks ...
        sprite->sTimer++;
        // A sound plays at 13, 26 and 39, not at 52, then again at 65, 78 and 91. Each falls on
        // the call where a new peck animation begins.
        if (sprite->sTimer % 13 == 0 && (sprite->sTimer / 13) % 4 != 0)
            PlaySE(SE_PECK);
        // Each animation number lasts 13 steps: 0, 1, 2, 3, then the same once more. At 104 the
        // runner goes back to its resting frame.
        if (sprite->sTimer <= 103)
        {
            StartSpriteAnim(sprite, (u8)((sprite->sTimer / 13) % 4));
        }
        else
        {
            sprite->sState = 0;
            StartSpriteAnim(sprite, 0);
        }
        break;
    }
}

void StartTrirunnerIntroAnim(u8 playerId)
{
    Sprite *sprite = TrirunnerSprite(playerId);
    if (sprite == nullptr)
        return;
    sprite->sState = 2;
    sprite->sTimer = 0;
}

// Replaces a running intro, as both animations share the same state and timer.
void StartTrirunnerMissedAnim(u8 playerId)
{
    Sprite *sprite = TrirunnerSprite(playerId);
    if (sprite == nullptr)
        return;
    sprite->sState = 1;
    sprite->sTimer = 0;
}

// An animation that is already playing is not restarted, so this can be called every frame with
// the same number. Numbers outside the table are ignored.
void SetTrirunnerAnim(u8 playerId, u8 animNum)
{
    Sprite *sprite = TrirunnerSprite(playerId);
    if (sprite != nullptr && animNum < NUM_TRIRUNNER_ANIMS)
        StartSpriteAnimIfDifferent(sprite, animNum);
}

void SetTrirunnerInvisibility(u8 playerId, bool8 invisible)
{
    Sprite *sprite = TrirunnerSprite(playerId);
    if (sprite != nullptr)
        sprite->invisible = invisible;
}

void SetAllTrirunnerInvisibility(bool8 invisible)
{
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        SetTrirunnerInvisibility(i, invisible);
}

// Uses each player's pickState directly as the animation number. Unlike SetTrirunnerAnim, it
// restarts the animation even if it is the same one.
void UpdateAllTrirunnerAnims(void)
{
    for (u8 i = 0; i < GetNumPlayers() && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        Sprite *sprite = TrirunnerSprite(i);
        u8 anim = sGame->players[i].comm.pickState;
        if (sprite != nullptr && anim < NUM_TRIRUNNER_ANIMS)
            StartSpriteAnim(sprite, anim);
    }
}

void SetAllTrirunnerDisabled(void)
{
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        SetTrirunnerAnim(i, TRIRUNNER_ANIM_DOWN);
}

void FreeTrirunnerSprites(void)
{
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        FreeSpriteHolder(&sTrirunnerSpriteIds[i]);
}

#undef sState
#undef sTimer

// --- Status squares ---

static Sprite *StatusSprite(u8 i)
{
    if (sStatusBar == nullptr || sStatusBar->spriteIds[i] >= MAX_SPRITES)
        return nullptr;
    return &gSprites[sStatusBar->spriteIds[i]];
}

// Squares stand 16 pixels apart, starting at x = 48, and each begins 8 pixels higher than the one
// before, above the top of the screen. This staggering makes them drop in one after another.
void CreateStatusBarSprites(void)
{
    if (sStatusBar == nullptr)
        sStatusBar = static_cast<StatusBar *>(AllocZeroed(STATUS_BAR_ALLOC_SIZE));
    if (sStatusBar == nullptr)
        return;
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
        sStatusBar->spriteIds[i] =
            CreateSprite(&sSpriteTemplate_StatusBar, (s16)(48 + 16 * i), (s16)(-8 * (i + 1)), 0);
}

// Restores the start heights and the landing flags, so DoStatusBarIntro can be played again with
// the same sprites.
void InitStatusBarPos(void)
{
    if (sStatusBar == nullptr)
        return;
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
    {
        sStatusBar->entered[i] = FALSE;
        sStatusBar->yChange[i] = 0;
        Sprite *sprite = StatusSprite(i);
        if (sprite != nullptr)
        {
            sprite->y = (s16)(-8 * (i + 1));
            sprite->invisible = FALSE;
        }
    }
    sStatusBar->flashTimer = 0;
}

// Moves each square down by 2 pixels per call and returns TRUE on the first call that finds them
// all in place. Square 0 goes from -8 to 8 in 8 calls, is sent back to -8, and rests after 8 more.
// Each next square lands 4 calls later. Missing sprites count as done.
bool32 DoStatusBarIntro(void)
{
    if (sStatusBar == nullptr)
        return TRUE;
    bool32 done = TRUE;
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
    {
        Sprite *sprite = StatusSprite(i);
        if (sprite == nullptr || sprite->y == STATUS_SQUARE_Y)
            continue;
        done = FALSE;
        sprite->y += 2;
        if (sprite->y >= STATUS_SQUARE_Y)
        {
            sprite->y = STATUS_SQUARE_Y;
            if (!sStatusBar->entered[i])
            {
                // The first landing bounces back up once.
                sStatusBar->entered[i] = TRUE;
                sprite->y = -8;
                PlaySE(SE_STATUS_BOUNCE);
            }
        }
    }
    return done;
}

// Grays out squares from the right end and colors the rest. With numGraySquares at 0 all of them
// turn yellow.
void UpdateStatusBarAnim(u8 numGraySquares)
{
    if (sStatusBar == nullptr)
        return;
    // Handled apart because the subtraction below would go negative and wrap in its 8-bit index if
    // the count exceeded the number of squares.
    if (numGraySquares >= NUM_STATUS_SQUARES)
    {
        for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
            if (Sprite *sprite = StatusSprite(i))
                StartSpriteAnimIfDifferent(sprite, STATUS_GRAY);
        return;
    }
    for (u8 i = NUM_STATUS_SQUARES - numGraySquares; i < NUM_STATUS_SQUARES; i++)
        if (Sprite *sprite = StatusSprite(i))
            StartSpriteAnimIfDifferent(sprite, STATUS_GRAY);
    for (u8 i = 0; i < NUM_STATUS_SQUARES - numGraySquares; i++)
    {
        Sprite *sprite = StatusSprite(i);
        // Outside 7 to 9 gray squares the remaining ones are steadily yellow. Within that range
        // they flash, faster as the count rises.
        if (numGraySquares < 7 || numGraySquares > 9)
        {
            if (sprite != nullptr)
                StartSpriteAnimIfDifferent(sprite, STATUS_YELLOW);
            continue;
        }
        // Few squares left: the yellow ones flash red.
        sStatusBar->flashTimer += numGraySquares - 6;
        // One timer serves all the yellow squares and advances once per square, by 1, 2 or 3. At 8
        // gray squares it steps by 2: yellow from 2 to 10, red from 12 to 30, then back to 0 at
        // 32, where that square keeps its color for this call.
        if (sStatusBar->flashTimer > 30)
        {
            sStatusBar->flashTimer = 0;
            continue;
        }
        if (sprite != nullptr)
            StartSpriteAnimIfDifferent(sprite, sStatusBar->flashTimer > 10 ? STATUS_RED : STATUS_YELLOW);
    }
}

void SetStatusBarInvisibility(bool8 invisible)
{
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
        if (Sprite *sprite = StatusSprite(i))
            sprite->invisible = invisible;
}

// The sprites are destroyed while the struct with their ids still exists. Setting the pointer to
// null lets CreateStatusBarSprites allocate a fresh one.
void FreeStatusBar(void)
{
    if (sStatusBar == nullptr)
        return;
    for (u8 i = 0; i < NUM_STATUS_SQUARES; i++)
        if (Sprite *sprite = StatusSprite(i))
            DestroySprite(sprite);
    Free(sStatusBar);
    sStatusBar = nullptr;
}

// --- Berries ---

void LoadBerryGfx(void)
{
    // Loads the status and cloud graphics too, so it has to run before those sprites are created,
    // not just before the berries.
    LoadSheet(sBerries_Gfx, sizeof(sBerries_Gfx), BERRIES_GFX_SIZE, GFXTAG_BERRIES);
    LoadSheet(sStatus_Gfx, sizeof(sStatus_Gfx), STATUS_GFX_SIZE, GFXTAG_STATUS);
    LoadSheet(sCloud_Gfx, sizeof(sCloud_Gfx), CLOUD_GFX_SIZE, GFXTAG_CLOUD);
    LoadPaletteByTag(sBerries_Pal, PALTAG_BERRIES);
    LoadPaletteByTag(sStatus_Pal, PALTAG_STATUS);
    LoadPaletteByTag(sCloud_Pal, PALTAG_CLOUD);
}

// Makes a hidden sprite per screen column, 24 pixels apart, and the icons for the results table.
// Existing sprites are freed first, so calling it again does not leak them.
void CreateBerrySprites(void)
{
    for (u8 k = 0; k < NUM_BERRY_COLUMNS; k++)
    {
        FreeSpriteHolder(&sBerrySpriteIds[k]);
        sBerrySpriteIds[k] = NewSpriteHolder(&sSpriteTemplate_Berry, (s16)(24 * k), 8, 1);
        if (Sprite *sprite = BerrySprite(k))
            sprite->invisible = TRUE;
    }
    for (u8 i = 0; i < NUM_BERRY_ICONS; i++)
    {
        FreeSpriteHolder(&sBerryIconSpriteIds[i]);
        sBerryIconSpriteIds[i] =
            NewSpriteHolder(&sSpriteTemplate_Berry, sBerryIconCoords[i][0], sBerryIconCoords[i][1], 0);
        if (Sprite *sprite = SpriteAt(sBerryIconSpriteIds[i]))
        {
            sprite->invisible = TRUE;
            // The icon index doubles as the animation number, so each icon shows a different frame
            // of the berry sheet.
            StartSpriteAnim(sprite, i);
        }
    }
}

// Draws the local player's view of the board. Sprites are chosen by screen column k, while heights
// and kinds are read by the board column mapped to it.
void UpdateBerrySprites(void)
{
    u8 n = (u8)(GetNumPlayers() - 1);
    u8 self = (u8)(sGame->multiplayerId % MAX_BERRY_PICK_PLAYERS);
    // Also catches a player count of 0, since 0 - 1 stored in a u8 is 255.
    if (n >= MAX_BERRY_PICK_PLAYERS)
        return;
    TrirunnerGame_Berries *view = &sGame->players[self].berries;
    for (u8 k = sGame->berryColStart; k < sGame->berryColEnd && k < NUM_BERRY_COLUMNS; k++)
    {
        // Translates the screen column for this player count and this player. An entry outside the
        // board means that nothing is drawn there.
        u8 column = sActiveColumnMap[n][self][k];
        if (column >= NUM_BERRY_COLUMNS)
            continue;
        u8 height = view->fallDist[column];
        u8 kind = view->ids[column] <= BERRY_KIND_EATEN ? view->ids[column] : 0;
        if (height == 0)
        {
            SetBerryInvisibility(k, TRUE);
            continue;
        }
        SetBerryInvisibility(k, FALSE);
        // From height 10 on the berry has hit the ground and is drawn squished at y = 19 * 8 =
        // 152.
        if (height > 9)
        {
            SetBerryAnim(k, (u8)(kind + BERRY_ANIM_SQUISHED));
            SetBerryYPos(k, 19);
        }
        else if (kind == BERRY_KIND_EATEN)
        {
            // Writes the height back on each pass, which holds an eaten berry at 7 in the view. It
            // is drawn at the fixed y = 13 * 8 = 104.
            view->fallDist[column] = 7;
            SetBerryAnim(k, BERRY_ANIM_EATEN);
            SetBerryYPos(k, 13);
        }
        else
        {
            SetBerryAnim(k, kind);
            // One unit of height is two rows of 8 pixels, so height 5 is drawn at y = 80 and
            // height 9 at 144.
            SetBerryYPos(k, (u8)(2 * height));
        }
    }
}

void SetBerryInvisibility(u8 column, bool8 invisible)
{
    if (Sprite *sprite = BerrySprite(column))
        sprite->invisible = invisible;
}

void SetBerryIconsInvisibility(bool8 invisible)
{
    for (u8 i = 0; i < NUM_BERRY_ICONS; i++)
        if (Sprite *sprite = SpriteAt(sBerryIconSpriteIds[i]))
            sprite->invisible = invisible;
}

// Takes y in rows of 8 pixels, not in pixels.
void SetBerryYPos(u8 column, u8 y)
{
    if (Sprite *sprite = BerrySprite(column))
        sprite->y = (s16)(y * 8);
}

void SetBerryAnim(u8 column, u8 animNum)
{
    Sprite *sprite = BerrySprite(column);
    if (sprite != nullptr && animNum < NUM_BERRY_ANIMS)
        StartSpriteAnimIfDifferent(sprite, animNum);
}

void FreeBerrySprites(void)
{
    for (u8 k = 0; k < NUM_BERRY_COLUMNS; k++)
        FreeSpriteHolder(&sBerrySpriteIds[k]);
    for (u8 i = 0; i < NUM_BERRY_ICONS; i++)
        FreeSpriteHolder(&sBerryIconSpriteIds[i]);
}

// Brings back the look from before a round: berries hidden at y = 8, where CreateBerrySprites put
// them, and all status squares visible and yellow.
void ResetBerryAndStatusBarSprites(void)
{
    for (u8 k = 0; k < NUM_BERRY_COLUMNS; k++)
    {
        SetBerryInvisibility(k, TRUE);
        SetBerryYPos(k, 1);
    }
    SetStatusBarInvisibility(FALSE);
    UpdateStatusBarAnim(0);
}

// --- Clouds ---

#define sFrozen data[1]

// Reuses a holder that already exists. If its allocation fails, that cloud is left out and the
// other functions skip it.
void CreateTrirunnerCloudSprites(void)
{
    for (u8 i = 0; i < NUM_CLOUDS; i++)
    {
        if (sCloudSpriteIds[i] == nullptr)
            sCloudSpriteIds[i] = static_cast<u16 *>(AllocZeroed(2 * sizeof(u16)));
        if (sCloudSpriteIds[i] == nullptr)
            continue;
        sCloudSpriteIds[i][0] =
            CreateSprite(&sSpriteTemplate_Cloud, sCloudStartCoords[i][0], sCloudStartCoords[i][1], 4);
        sCloudSpriteIds[i][1] = 0;
    }
}

// Both clouds step both counters, as each counter belongs to one cloud but
// moves whichever cloud's callback took it past its delay.
void SpriteCB_Cloud(Sprite *sprite)
{
    // A frozen cloud stops stepping the counters as well, so with one cloud frozen both counters
    // advance at half the pace.
    if (sprite->sFrozen == 1)
        return;
    for (u8 i = 0; i < NUM_CLOUDS; i++)
    {
        if (sCloudSpriteIds[i] == nullptr)
            continue;
        sCloudSpriteIds[i][1]++;
        // With both clouds running in turn, a counter needs 31 or 21 steps, both odd, so
        // successive moves from the same counter go to the two clouds alternately.
        if (sCloudSpriteIds[i][1] > sCloudMoveDelays[i])
        {
            sprite->x--;
            sCloudSpriteIds[i][1] = 0;
        }
    }
}

// Freezes the clouds at their start positions until StartCloudMovement is called. The step
// counters keep their values.
void ResetCloudPos(void)
{
    for (u8 i = 0; i < NUM_CLOUDS; i++)
    {
        if (Sprite *sprite = CloudSprite(i))
        {
            sprite->sFrozen = 1;
            sprite->x = sCloudStartCoords[i][0];
            sprite->y = sCloudStartCoords[i][1];
        }
    }
}

void StartCloudMovement(void)
{
    for (u8 i = 0; i < NUM_CLOUDS; i++)
        if (Sprite *sprite = CloudSprite(i))
            sprite->sFrozen = 0;
}

void SetCloudInvisibility(bool8 invisible)
{
    for (u8 i = 0; i < NUM_CLOUDS; i++)
        if (Sprite *sprite = CloudSprite(i))
            sprite->invisible = invisible;
}

// The sprite has to go before its holder is freed, because the id is read from that holder.
void FreeCloudSprites(void)
{
    for (u8 i = 0; i < NUM_CLOUDS; i++)
    {
        if (Sprite *sprite = CloudSprite(i))
            DestroySprite(sprite);
        if (sCloudSpriteIds[i] != nullptr)
            Free(sCloudSpriteIds[i]);
        sCloudSpriteIds[i] = nullptr;
    }
}

#undef sFrozen

// --- Tree borders ---

bool32 SlideTreeBordersOut(void)
{
    // Called once per frame until it returns TRUE. It counts with sGame->timer, which has to be 0
    // before the first call and must not be used for anything else meanwhile.
    u8 numPlayers = GetNumPlayers();
    u8 steps = sTreeBorderXPos[numPlayers >= 1 && numPlayers <= MAX_BERRY_PICK_PLAYERS ? numPlayers - 1 : 0];
    if (steps > MAX_TREE_SLIDE_STEPS)
        steps = MAX_TREE_SLIDE_STEPS;
    sGame->timer++;
    if (sGame->timer < 8 || sGame->timer % 4 != 0)
        return FALSE;
    // The first step comes at timer 8, where (8 - 1) / 4 = 1, and the next at 12 with step 2. With
    // 3 steps the borders stop 16 pixels out and the call at timer 16 returns TRUE.
    u8 step = (u8)((sGame->timer - 1) / 4);
    if (step >= steps)
        return TRUE;
    // Scroll values have 8 fraction bits, hence the shift. The position is computed from the step
    // instead of being added up. The opposite signs move the left border left and the right border
    // right.
    ChangeBgX(BG_TREE_LEFT, (u32)(8 * step) << 8, 0);
    ChangeBgX(BG_TREE_RIGHT, (u32)(-(8 * step)) << 8, 0);
    return FALSE;
}

void Debug_PlaceSprite(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return;
    // Spreads sprites along one row by id, so id 3 lands at x = 110.
    gSprites[spriteId].x = (s16)(20 * spriteId + 50);
    gSprites[spriteId].y = 50;
}
