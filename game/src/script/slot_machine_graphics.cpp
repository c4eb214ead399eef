// The slot machine's graphics: backgrounds, windows, the reel icons, score
// digits and the mascot's sprites, the winning lines and their flash, the
// reel buttons, and the set-up tasks' functions with the help panel and the
// exit question.
#include "slot_machine_internal.h"

// Draws the slot machine screen and supplies the steps its set-up tasks run.
// SlotsTask_GraphicsInit builds the screen over several calls: it resets the display, unpacks
// tiles and maps, loads palettes, creates the sprites and fades in. After that, the small step
// functions change single parts, reading the game through State(), GetCoins() and GetPlayerBet().
// Sprite ids live in the heap-allocated sSlotMachineGfxManager, while tilemap buffers, button
// tiles and the help panel's position live in the task data passed to each step. A step answers
// TRUE to be called again and FALSE once it is finished, and its state counter must start at 0.
PC_ASSET_DATA(SlotLineLamps, sLineLamps, NUM_PAY_LINES);
PC_ASSET_DATA(u32, sSlotMachine_Gfx, SLOT_GFX_WORDS);
PC_ASSET_DATA(u32, sSlotMachine_Tilemap, SLOT_TILEMAP_WORDS);
PC_ASSET_DATA(u32, sSlotMachineHelp_Gfx, SLOT_GFX_WORDS);
PC_ASSET_DATA(u32, sSlotMachineHelp_Tilemap, SLOT_TILEMAP_WORDS);
PC_ASSET_DATA(u16, sSlotMachine_Pal, 5 * 16);
PC_ASSET_DATA(u16, sSlotMachineLines_Pal, 16);
PC_ASSET_DATA(u16, sSlotMachineHelp_Pal, 3 * 16);
PC_ASSET_DATA(u8, sReelIcons_Gfx, SLOT_ICON_GFX_BYTES);
PC_ASSET_DATA(u16, sReelIcons_Pal, 16);
PC_ASSET_DATA(u8, sDigits_Gfx, SLOT_DIGIT_GFX_BYTES);
PC_ASSET_DATA(u8, sMoonpip_Gfx, SLOT_MOONPIP_GFX_BYTES);
PC_ASSET_DATA(u16, sMoonpip_Pal, 16);
PC_ASSET_DATA(u8, gString_SlotMachineControls, SLOT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_OutOfCoins, SLOT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gString_QuitPlaying, SLOT_TEXT_CAPACITY);

// --- Graphics ---

static const BgTemplate sBgTemplates[] = {
    {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 29, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
    {.bg = 1, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 1, .baseTile = 0},
    {.bg = 2, .charBaseIndex = 2, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 2, .baseTile = 0},
    {.bg = 3, .charBaseIndex = 3, .mapBaseIndex = 28, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0},
};

// The message window along the bottom and the controls caption above it.
static const WindowTemplate sWindowTemplates[] = {
    {0, 2, 15, 24, 4, FRAME_PALETTE, 0x004},
    {0, 0, 0, 30, 2, FRAME_PALETTE, 0x064},
    DUMMY_WIN_TEMPLATE,
};

// The tile ranges of the three BG0 windows follow one another: the message window takes 24 x 4 =
// 0x60 tiles from 0x004 and ends at 0x064, the caption takes 30 x 2 = 0x3C and ends at 0x0A0,
// where this one begins. Making any of them larger means moving the base tiles after it.
static const WindowTemplate sYesNoWindowTemplate = {0, 19, 9, 6, 4, FRAME_PALETTE, 0x0A0};

// Priority 1 puts the sprites above the machine on BG2, which has priority 2, and below the
// message windows on BG0, which has priority 0. Shape 0 with size 2 is a 32 x 32 square.
static const OamData sOam_32x32 = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 2, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};
// Shape 0 with size 0 is a single 8 x 8 tile, so a digit needs just one tile of its sheet.
static const OamData sOam_8x8 = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0, .matrixNum = 0, .size = 0, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};

// Frame numbers count tiles from the start of the sprite's own sheet. A 32 x 32 picture has 16
// tiles, so picture n starts at tile 16 * n, and the last icon, number 6, starts at 96.
static const AnimCmd sAnim_Frame0[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimCmd sAnim_Frame1[] = {ANIM_FRAME(16, 0), ANIM_END};
static const AnimCmd sAnim_Frame2[] = {ANIM_FRAME(32, 0), ANIM_END};
static const AnimCmd sAnim_Frame3[] = {ANIM_FRAME(48, 0), ANIM_END};
static const AnimCmd sAnim_Frame4[] = {ANIM_FRAME(64, 0), ANIM_END};
static const AnimCmd sAnim_Frame5[] = {ANIM_FRAME(80, 0), ANIM_END};
static const AnimCmd sAnim_Frame6[] = {ANIM_FRAME(96, 0), ANIM_END};
// Indexed directly by icon number, so the order here has to match the order of the icon kinds and
// of the pictures in the sheet.
static const AnimSeq sReelIconAnims[] = {sAnim_Frame0, sAnim_Frame1, sAnim_Frame2, sAnim_Frame3,
                                         sAnim_Frame4, sAnim_Frame5, sAnim_Frame6};
// The frames are shared with the reel icons because tile offsets are relative to each sheet; the
// same offset 16 means the second picture in either one.
static const AnimSeq sMoonpipAnims[] = {sAnim_Frame0, sAnim_Frame1, sAnim_Frame2, sAnim_Frame3};

// A digit is one tile, so the value, the animation number and the tile offset are all the same: 7
// shows tile 7.
#define DIGIT_ANIM(n) static const AnimCmd sAnim_Digit##n[] = {ANIM_FRAME(n, 0), ANIM_END};
DIGIT_ANIM(0)
DIGIT_ANIM(1)
DIGIT_ANIM(2)
DIGIT_ANIM(3)
DIGIT_ANIM(4)
DIGIT_ANIM(5)
DIGIT_ANIM(6)
DIGIT_ANIM(7)
DIGIT_ANIM(8)
DIGIT_ANIM(9)
static const AnimSeq sDigitAnims[] = {sAnim_Digit0, sAnim_Digit1, sAnim_Digit2, sAnim_Digit3, sAnim_Digit4,
                                      sAnim_Digit5, sAnim_Digit6, sAnim_Digit7, sAnim_Digit8, sAnim_Digit9};

// Tiles and colours are found by tag, so the sheets and palettes must be loaded before a sprite is
// created from this template. No image table is given, since the pictures come from the loaded
// sheet.
static const SpriteTemplate sSpriteTemplate_ReelIcon = {
    TAG_REEL_ICONS, TAG_REEL_ICONS, &sOam_32x32, sReelIconAnims, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
// The digits have their own tiles but borrow the reel icons' palette; no palette is loaded under
// TAG_DIGITS.
static const SpriteTemplate sSpriteTemplate_Digit = {
    TAG_DIGITS, TAG_REEL_ICONS, &sOam_8x8, sDigitAnims, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Moonpip = {
    TAG_MOONPIP, TAG_MOONPIP, &sOam_32x32, sMoonpipAnims, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

// Reels are 40 pixels apart: reel 0 at x 80, reel 1 at 120, reel 2 at 160.
#define REEL_ICON_X(reel) (80 + 40 * (reel))
// Rows are 24 pixels apart, from y 44 for row 0 to 140 for row 4. UpdateReelIconSprites moves
// icons by 8 pixels a step, so three steps cover one row; changing this spacing means changing
// that step too.
#define REEL_ICON_Y(row) (44 + 24 * (row))
// Digit 0 is the leftmost, the thousands. The four credit digits stand at x 85, 92, 99 and 106.
#define CREDIT_DIGIT_X(i) (85 + 7 * (i))
#define PAYOUT_DIGIT_X(i) (133 + 7 * (i))
#define DIGIT_Y 30

// Returns FALSE when the heap has no room, leaving the manager pointer null; the functions that
// use the manager test for that and return early.
static bool8 InitGfxManager(void)
{
    sSlotMachineGfxManager = static_cast<SlotMachineGfxManager *>(AllocZeroed(sizeof(SlotMachineGfxManager)));
    if (sSlotMachineGfxManager == nullptr)
        return FALSE;
    // Marks each sprite id as none, so an id that is never filled in is skipped later. The fill
    // also overwrites the pointer and the matrix number, which is why those two are set after it.
    memset(sSlotMachineGfxManager, SPRITE_NONE, sizeof(*sSlotMachineGfxManager));
    sSlotMachineGfxManager->reelIconAffineParamPtr = nullptr;
    // DestroyGfxManager frees the matrix unless this value is there, so it must be in place before
    // anything can fail.
    sSlotMachineGfxManager->reelIconMatrix = OAM_MATRIX_NONE;
    return TRUE;
}

// Releases the shared matrix and the manager, but not the sprites themselves. Clearing the pointer
// makes a second call do nothing.
void DestroyGfxManager(void)
{
    if (sSlotMachineGfxManager == nullptr)
        return;
    // The matrix number is stored in the manager, so it has to be given back before the manager is
    // freed.
    if (sSlotMachineGfxManager->reelIconMatrix != OAM_MATRIX_NONE)
        FreeOamMatrix(sSlotMachineGfxManager->reelIconMatrix);
    Free(sSlotMachineGfxManager);
    sSlotMachineGfxManager = nullptr;
}

// The result tells whether the manager exists; the sheets and palettes are loaded either way.
static bool8 LoadSpriteGraphicsAndAllocateManager(void)
{
    const SpriteSheet sheets[] = {
        {sReelIcons_Gfx, sizeof(sReelIcons_Gfx), TAG_REEL_ICONS},
        {sDigits_Gfx, sizeof(sDigits_Gfx), TAG_DIGITS},
        {sMoonpip_Gfx, sizeof(sMoonpip_Gfx), TAG_MOONPIP},
    };
    for (const SpriteSheet &sheet : sheets)
        LoadSpriteSheet(&sheet);
    // Two palettes serve three sheets, as the digits use the reel icons' colours.
    const SpritePalette palettes[] = {{sReelIcons_Pal, TAG_REEL_ICONS}, {sMoonpip_Pal, TAG_MOONPIP}};
    for (const SpritePalette &palette : palettes)
        LoadSpritePalette(&palette);
    return InitGfxManager();
}

// Creates five icons for each reel, all sharing one affine matrix. If no matrix is free, the icons
// stay ordinary sprites and the parameter pointer stays null.
static void CreateReelIconSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    gfx->reelIconMatrix = AllocOamMatrix();
    if (gfx->reelIconMatrix != OAM_MATRIX_NONE)
    {
        // 0x100 is 1.0 in the matrix's 8.8 fixed point, so the icons start unscaled.
        SetOamMatrix(gfx->reelIconMatrix, 0x100, 0, 0, 0x100);
        // Keeps the address of the matrix's vertical term. Because the icons share the matrix, one
        // write through this pointer changes the vertical scale of all of them.
        gfx->reelIconAffineParamPtr = &gOamMatrices[gfx->reelIconMatrix].d;
    }
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        for (u8 row = 0; row < 5; row++)
        {
            u8 id = CreateSprite(&sSpriteTemplate_ReelIcon, REEL_ICON_X(reel), REEL_ICON_Y(row), 2);
            // The id is stored even when creation failed, so that the update can recognise the gap
            // and pass over it.
            gfx->reelIconSprites[reel][row] = id;
            if (id != SPRITE_NONE && gfx->reelIconMatrix != OAM_MATRIX_NONE)
            {
                gSprites[id].oam.affineMode = OAM_AFFINE_NORMAL;
                gSprites[id].oam.matrixNum = gfx->reelIconMatrix;
            }
        }
    }
    // Picks the right icons at once; otherwise each sprite would keep showing its template's first
    // animation until the next update.
    UpdateReelIconSprites();
}

// Each reel's five sprites show the icons from its position on, moved down
// by the reel's step; icons past the seven kinds are not drawn.
void UpdateReelIconSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    SlotMachineState *s = State();
    if (gfx == nullptr || s == nullptr)
        return;
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        for (u8 row = 0; row < 5; row++)
        {
            u8 id = gfx->reelIconSprites[reel][row];
            // An id out of range marks a sprite that was never created, and must not be used to
            // index gSprites.
            if (id >= MAX_SPRITES)
                continue;
            Sprite *sprite = &gSprites[id];
            // Row 0 shows the icon at the reel's position and each lower row the next one: at
            // position 5, row 3 asks for icon 8 of that reel.
            u8 icon = GetReelIcon(reel, (s16)(s->reelPositions[reel] + row));
            sprite->invisible = icon > ICON_CLAMPO;
            // The animation table has an entry for each drawable icon only, so a larger number
            // must never reach it. An unchanged icon does not restart its animation.
            if (icon <= ICON_CLAMPO)
                StartSpriteAnimIfDifferent(sprite, icon);
            // One step is 8 pixels, so a step value of 2 moves the reel's icons down 16 pixels
            // from their rows.
            sprite->y2 = (s16)(s->reelSubpixel[reel] * 8);
        }
    }
}

// Creates the credit and payout digits side by side, then fills in their values, so the counters
// are right from the first frame shown.
static void CreateScoreDigitSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    for (u8 i = 0; i < 4; i++)
    {
        gfx->creditDigitSprites[i] = CreateSprite(&sSpriteTemplate_Digit, CREDIT_DIGIT_X(i), DIGIT_Y, 1);
        gfx->payoutDigitSprites[i] = CreateSprite(&sSpriteTemplate_Digit, PAYOUT_DIGIT_X(i), DIGIT_Y, 1);
    }
    UpdateCoinsDisplay();
}

// Expects four sprite ids, thousands first. Leading zeros are drawn, so 7 shows as 0007, and
// digits above the thousands are dropped, so 12345 shows as 2345.
static void ShowDigits(const u8 *sprites, u16 value)
{
    // Runs through 1000, 100, 10 and 1. The last division makes it 0, but the loop has ended by
    // then. For 1234, the second pass gives 1234 / 100 = 12, and 12 % 10 = 2.
    u16 divisor = 1000;
    for (u8 i = 0; i < 4; i++, divisor /= 10)
        if (sprites[i] < MAX_SPRITES)
            StartSpriteAnimIfDifferent(&gSprites[sprites[i]], (u8)((value / divisor) % 10));
}

// Redraws both counters from the current coins and payout. It needs the game state as well as the
// manager and does nothing without either.
void UpdateCoinsDisplay(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr || State() == nullptr)
        return;
    ShowDigits(gfx->creditDigitSprites, GetCoins());
    ShowDigits(gfx->payoutDigitSprites, State()->payout);
}

static void CreateMoonpipSprites(void)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    gfx->moonpipSprites[0] = CreateSprite(&sSpriteTemplate_Moonpip, 16, 136, 1);
    gfx->moonpipSprites[1] = CreateSprite(&sSpriteTemplate_Moonpip, 224, 136, 1);
    // The right-hand figure is the left one mirrored, so both use the same pictures.
    if (gfx->moonpipSprites[1] < MAX_SPRITES)
        gSprites[gfx->moonpipSprites[1]].hFlip = TRUE;
}

// Restarts the animation on both figures even if it is already playing. The number indexes
// sMoonpipAnims and must be below its four entries.
void SetMoonpipSpriteAnim(u8 anim)
{
    SlotMachineGfxManager *gfx = sSlotMachineGfxManager;
    if (gfx == nullptr)
        return;
    for (u8 id : gfx->moonpipSprites)
        if (id < MAX_SPRITES)
            StartSpriteAnim(&gSprites[id], anim);
}

// A pay line's light: its lamp tiles on the machine's layer take the
// palette (4 off, 5 on, 6 flashing after a win).
void SetLineState(u8 line, u8 palette)
{
    SlotMachineSetupTaskData *data = GetSlotMachineSetupTaskDataPtr();
    if (data == nullptr || line >= NUM_PAY_LINES)
        return;
    const SlotLineLamps *lamps = &sLineLamps[line];
    // The lamp rectangle is clipped to the 32 x 32 map, so an oversized entry cannot write beyond
    // the buffer.
    for (u32 y = lamps->y; y < (u32)lamps->y + lamps->height && y < 32; y++)
    {
        for (u32 x = lamps->x; x < (u32)lamps->x + lamps->width && x < 32; x++)
        {
            // The top four bits of a map entry choose its palette; the rest hold the tile and flip
            // bits and are kept. For instance, 0x4123 with palette 5 becomes 0x5123.
            u16 *entry = &data->bg2TilemapBuffer[y * 32 + x];
            *entry = (u16)((*entry & 0x0FFF) | (palette << 12));
        }
    }
    // The buffer is only the working copy; the lamps change on screen once it is copied to video
    // memory.
    CopyBgTilemapBufferToVram(2);
}

void SetLineStatesByBet(u16 bet)
{
    // Lines in order: middle row, top and bottom rows, then both diagonals.
    static const u8 sLitByBet[MAX_BET + 1] = {0, 1, 3, 5};
    u8 lit = sLitByBet[bet <= MAX_BET ? bet : MAX_BET];
    for (u8 line = 0; line < NUM_PAY_LINES; line++)
        SetLineState(line, line < lit ? PAL_LINE_ON : PAL_LINE_OFF);
}

// Names for the flash task's data slots; they are undefined again after the last function that
// uses them.
#define tFlashPhase data[0]
#define tLightTimer data[1]
#define tLightPhase data[2]
#define tStop data[3]

// Winning lines pulse toward black; the payout light changes every 9 frames.
void Task_FlashWinningLine(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // The task ends itself on its next run after being told to stop, turning every line off first.
    // SlotsTask_StopWinningLineFlashTask waits for it to disappear.
    if (task->tStop)
    {
        SetLineStatesByBet(0);
        DestroyTask(taskId);
        return;
    }
    s16 sine = gSineTable[task->tFlashPhase];
    // The blend strength is out of 16. A table value of 256 gives 256 / 32 = 8, halfway to black;
    // negative values count as 0 so that the cast to u8 cannot turn them into a large strength.
    BlendPalette((u16)(PAL_LINE_WIN * 16), 16, (u8)(sine > 0 ? sine / 32 : 0), RGB_BLACK);
    // Goes 0, 8, 16 up to 120 and back to 0, so a pulse lasts 16 frames.
    task->tFlashPhase = (s16)((task->tFlashPhase + 8) % 128);
    if (++task->tLightTimer >= 9)
    {
        task->tLightTimer = 0;
        // Takes the four values 0, 32, 64 and 96 in turn. At nine frames each, the light repeats
        // every 36 frames.
        task->tLightPhase = (s16)((task->tLightPhase + 32) % 128);
        s16 light = gSineTable[task->tLightPhase];
        BlendPalette((u16)(PAL_PAYOUT_LIGHT * 16), 16, (u8)(light > 0 ? light / 32 : 0), RGB_BLACK);
    }
}

// Only raises the flag; the task does its own clean-up. Nothing happens when no flash is running.
static void SignalStopWinningLineFlashTask(void)
{
    u8 taskId = FindTaskIdByFunc(Task_FlashWinningLine);
    if (taskId != TASK_NONE)
        gTasks[taskId].tStop = TRUE;
}

#undef tFlashPhase
#undef tLightTimer
#undef tLightPhase
#undef tStop

// The window is cleared before the text goes in, so an earlier message does not show through a
// shorter one. The copy at the end sends both tiles and map to video memory.
static void Slot_PrintOnWindow0(const u8 *text)
{
    FillWindowPixelBuffer(WIN_MESSAGE, PIXEL_FILL(1));
    PutWindowTilemap(WIN_MESSAGE);
    DrawStdWindowFrame(WIN_MESSAGE, FALSE);
    AddTextPrinterParameterized(WIN_MESSAGE, FONT_NORMAL, text, 0, 1, 0, nullptr);
    CopyWindowToVram(WIN_MESSAGE, COPYWIN_FULL);
}

static void Slot_ClearWindow0(void)
{
    ClearStdWindowAndFrame(WIN_MESSAGE, TRUE);
}

static void Slot_CreateYesNoMenu(SlotMachineSetupTaskData *data)
{
    CreateYesNoMenu(&sYesNoWindowTemplate, FONT_NORMAL, 0, 2, FRAME_TILE, FRAME_PALETTE, 0);
    // Remembered so that Slot_DestroyYesNoMenu removes the menu only while there is one.
    data->yesNoMenuActive = TRUE;
}

// May be called with no menu open; the flag makes that a no-op.
static void Slot_DestroyYesNoMenu(SlotMachineSetupTaskData *data)
{
    if (data->yesNoMenuActive)
    {
        DestroyYesNoMenu();
        data->yesNoMenuActive = FALSE;
    }
}

// The reel buttons: four tiles each along the machine's lower edge.
#define BUTTON_TILE_X(reel) (10 + 5 * (reel))
// A button is two tiles by two. Tile i lies at row 14 + i / 2 and column 10 + 5 * reel + i % 2, so
// tile 3 of reel 1 is at row 15, column 16.
#define BUTTON_TILE_Y 14

// Takes the released look from the map itself, so it must run after the machine's map has been
// unpacked and before any button is pressed.
static void InitReelButtonTileMem(SlotMachineSetupTaskData *data)
{
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        for (u8 i = 0; i < 4; i++)
        {
            u16 tile = data->bg2TilemapBuffer[(BUTTON_TILE_Y + i / 2) * 32 + BUTTON_TILE_X(reel) + i % 2];
            data->buttonReleasedTiles[reel][i] = tile;
            // The pressed picture lies two tiles further on in the tile set; adding 2 to the entry
            // leaves its palette and flip bits as they are as long as the tile number does not
            // overflow its field.
            data->buttonPressedTiles[reel][i] = (u16)(tile + 2);
        }
    }
}

// Expects four entries in the order top left, top right, bottom left, bottom right, as
// InitReelButtonTileMem stored them.
static void SetReelButtonTiles(SlotMachineSetupTaskData *data, u8 reel, const u16 *tiles)
{
    for (u8 i = 0; i < 4; i++)
        data->bg2TilemapBuffer[(BUTTON_TILE_Y + i / 2) * 32 + BUTTON_TILE_X(reel) + i % 2] = tiles[i];
    CopyBgTilemapBufferToVram(2);
}

static void PressReelButton(SlotMachineSetupTaskData *data, u8 reel)
{
    // A reel number out of range changes nothing.
    if (reel < NUM_REELS)
        SetReelButtonTiles(data, reel, data->buttonPressedTiles[reel]);
}

// Restores every button, whether or not it was pressed, so the caller need not know which are
// down.
static void ReleaseReelButtons(SlotMachineSetupTaskData *data)
{
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        SetReelButtonTiles(data, reel, data->buttonReleasedTiles[reel]);
}

// --- Set-up task functions ---

bool8 SlotsTask_GraphicsInit(u8 *state, SlotMachineSetupTaskData *data)
{
    // Each call performs one step. A step that breaks out moves the counter on and asks for
    // another call; steps 5 and 6 can return early to wait.
    switch (*state)
    {
    case 0:
        // The screen goes black before anything is torn down, so the resets below are not seen.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        // The interrupt callbacks go before the display, sprites and palettes are reset, so that
        // none runs against half-reset data.
        SetVBlankCallback(nullptr);
        SetHBlankCallback(nullptr);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        ResetVramOamAndBgCntRegs();
        ResetSpriteData();
        FreeAllSpritePalettes();
        FillPalette(0, 0, 0x400);
        break;
    case 1:
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBgTemplates, 4);
        // The map buffers belong to the task data, so that data has to outlive the screen. Drawing
        // changes the buffers, and a copy shows the result.
        SetBgTilemapBuffer(0, data->bg0TilemapBuffer);
        SetBgTilemapBuffer(1, data->bg1TilemapBuffer);
        SetBgTilemapBuffer(2, data->bg2TilemapBuffer);
        SetBgTilemapBuffer(3, data->bg3TilemapBuffer);
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, 0);
            ChangeBgY(bg, 0, 0);
        }
        InitWindows(sWindowTemplates);
        DeactivateAllTextPrinters();
        ResetTempTileDataBuffers();
        break;
    case 2:
        FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 32, 32);
        // Tile data passes through temporary buffers that step 5 waits to free, whereas the maps
        // are unpacked straight into the layers' own buffers.
        DecompressAndCopyTileDataToVram(2, sSlotMachine_Gfx, 0, 0, 0);
        DecompressIntoBuffer(sSlotMachine_Tilemap, data->bg2TilemapBuffer, sizeof(data->bg2TilemapBuffer));
        DecompressAndCopyTileDataToVram(1, sSlotMachineHelp_Gfx, 0, 0, 0);
        DecompressIntoBuffer(sSlotMachineHelp_Tilemap, data->bg1TilemapBuffer, sizeof(data->bg1TilemapBuffer));
        LoadStdWindowGfx(WIN_MESSAGE, FRAME_TILE, FRAME_PALETTE * 16);
        break;
    case 3:
        // Fills palettes 0 to 4, the last being the one for unlit lamps.
        LoadPalette(sSlotMachine_Pal, 0, sizeof(sSlotMachine_Pal));
        // Lit and winning lamps start with the same colours in separate palettes, so
        // Task_FlashWinningLine can darken the winning lines while the others stay steady.
        LoadPalette(sSlotMachineLines_Pal, PAL_LINE_ON * 16, sizeof(sSlotMachineLines_Pal));
        LoadPalette(sSlotMachineLines_Pal, PAL_LINE_WIN * 16, sizeof(sSlotMachineLines_Pal));
        // Three palettes starting at 7, so the help panel uses 7, 8 and 9.
        LoadPalette(sSlotMachineHelp_Pal, PAL_HELP * 16, sizeof(sSlotMachineHelp_Pal));
        FillPalette(MACHINE_COLOR0, 0, 1);
        FillWindowPixelBuffer(WIN_CONTROLS, PIXEL_FILL(0));
        PutWindowTilemap(WIN_CONTROLS);
        // Aligns the caption to the right: the window is 30 tiles, or 240 pixels, wide, and a text
        // 100 pixels wide starts at 236 - 100 = 136, leaving a margin of 4. The text must be no
        // wider than 236 pixels to fit the unsigned start position.
        AddTextPrinterParameterized(
            WIN_CONTROLS, FONT_SMALL, gString_SlotMachineControls,
            (u8)(236 - GetStringWidth(FONT_SMALL, gString_SlotMachineControls, 0)), 0, 0, nullptr);
        CopyWindowToVram(WIN_CONTROLS, COPYWIN_FULL);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1060);
        SetGpuReg(REG_OFFSET_BLDCNT, 248);
        break;
    case 4:
        // Has to come first: the sprites find their tiles and colours by tag and store their ids
        // in the manager.
        LoadSpriteGraphicsAndAllocateManager();
        CreateReelIconSprites();
        CreateScoreDigitSprites();
        CreateMoonpipSprites();
        // Sets every lamp to the unlit palette in the BG2 map, which step 2 has already unpacked.
        SetLineStatesByBet(0);
        // The callbacks are installed after the sprites and manager exist; step 5 enables the
        // interrupts that drive them.
        SetVBlankCallback(VBlankCB_SlotMachine);
        SetHBlankCallback(HBlankCB_SlotMachine);
        break;
    case 5:
        // Returns without moving the counter on, so this step is tried again until the pending
        // tile copies are finished and their buffers are freed.
        if (FreeTempTileDataBuffersIfPossible())
            return TRUE;
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(3);
        ShowBg(0);
        ShowBg(3);
        ShowBg(2);
        // The help layer is loaded but stays hidden until SlotsTask_ShowHelp.
        HideBg(1);
        InitReelButtonTileMem(data);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
        break;
    case 6:
        // This step advances the fade itself, and the set-up counts as finished only when the
        // fade-in is over.
        UpdatePaletteFade();
        return gPaletteFade.active;
    }
    (*state)++;
    return TRUE;
}

// Starts the fade on the first call and then only waits. It reads the active flag without
// advancing the fade, so something else must update the palette fade every frame.
bool8 SlotsTask_FadeOut(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)data;
    if (*state == 0)
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        (*state)++;
        return TRUE;
    }
    return gPaletteFade.active;
}

bool8 SlotsTask_UpdateLineStates(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetLineStatesByBet(GetPlayerBet());
    return FALSE;
}

bool8 SlotsTask_MoonpipUpdateOnReelsStart(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_SPINNING);
    return FALSE;
}

// The flash task darkens the winning palette, and the loop moves only the winning lines onto it.
// Other lines keep the look the bet gave them.
bool8 SlotsTask_StartMoonpipDanceAndWinningLineFlash(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_PAYOUT);
    CreateTask(Task_FlashWinningLine, FLASH_TASK_PRIORITY);
    for (u8 line = 0; line < NUM_PAY_LINES; line++)
        if (GetWinFlagByLine(line))
            SetLineState(line, PAL_LINE_WIN);
    return FALSE;
}

// The first call signals the flash task, and later calls wait until it is gone. The mascot returns
// to neutral only then, so the lamps are already off when this step finishes.
bool8 SlotsTask_StopWinningLineFlashTask(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)data;
    if (*state == 0)
    {
        SignalStopWinningLineFlashTask();
        (*state)++;
        return TRUE;
    }
    if (FindTaskIdByFunc(Task_FlashWinningLine) != TASK_NONE)
        return TRUE;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_NEUTRAL);
    return FALSE;
}

bool8 SlotsTask_MoonpipFainted(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_LOSE);
    return FALSE;
}

bool8 SlotsTask_MoonpipNeutral(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    SetMoonpipSpriteAnim(MOONPIP_ANIM_NEUTRAL);
    return FALSE;
}

bool8 SlotsTask_UpdateCoinsDisplay(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    UpdateCoinsDisplay();
    return FALSE;
}

bool8 SlotsTask_MessageOutOfCoins(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    (void)data;
    Slot_PrintOnWindow0(gString_OutOfCoins);
    return FALSE;
}

bool8 SlotsTask_AskQuitPlaying(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    Slot_PrintOnWindow0(gString_QuitPlaying);
    Slot_CreateYesNoMenu(data);
    return FALSE;
}

// Takes down both parts of SlotsTask_AskQuitPlaying: the menu and the message behind it.
bool8 SlotsTask_DestroyYesNoMenu(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    Slot_DestroyYesNoMenu(data);
    Slot_ClearWindow0();
    return FALSE;
}

// Presses the button of the reel the game is currently on. It needs the game state to exist, and
// the reel is recorded in the task data.
bool8 SlotsTask_PressReelButton(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    data->reelButtonToPress = (u8)State()->currentReel;
    PressReelButton(data, data->reelButtonToPress);
    return FALSE;
}

bool8 SlotsTask_ReleaseReelButtons(u8 *state, SlotMachineSetupTaskData *data)
{
    (void)state;
    ReleaseReelButtons(data);
    return FALSE;
}

// The help panel slides in over the machine by 16 pixels a frame.
static void SetHelpPanelOffset(SlotMachineSetupTaskData *data)
{
    // At 0 the offset is 256, at 64 it is 192 and at 256 it is 0. With 64, the left 64 screen
    // pixels show map columns 192 to 255, so the panel enters from the left with its right edge
    // leading.
    SetGpuReg(REG_OFFSET_BG1HOFS, (u16)(HELP_SLIDE_END - data->bg1X));
    // The register's high byte is the window's left edge and its low byte the right, so the window
    // spans 0 to bg1X. Without the limit of 240, the value 256 would spill into the left edge.
    SetGpuReg(REG_OFFSET_WIN0H, (u16)(data->bg1X >= 240 ? 240 : data->bg1X));
}

bool8 SlotsTask_ShowHelp(u8 *state, SlotMachineSetupTaskData *data)
{
    if (*state == 0)
    {
        // The window is set up before the layer is shown. The map is 256 pixels wide, so the
        // starting offset of 256 wraps round to 0, and without the empty window the whole panel
        // would appear at once.
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
        SetGpuReg(REG_OFFSET_WININ, 63);
        // Outside the window the mask is 61 instead of 63; the missing bit is the one for BG1, so
        // the panel shows only inside the window.
        SetGpuReg(REG_OFFSET_WINOUT, 61);
        SetGpuReg(REG_OFFSET_WIN0V, 160);
        data->bg1X = 0;
        SetHelpPanelOffset(data);
        ShowBg(1);
        PlaySE(SE_HELP_SLIDE);
        (*state)++;
        return TRUE;
    }
    // From 0, sixteen of these calls reach 256; the sixteenth returns FALSE.
    data->bg1X += HELP_SLIDE_STEP;
    if (data->bg1X > HELP_SLIDE_END)
        data->bg1X = HELP_SLIDE_END;
    SetHelpPanelOffset(data);
    return data->bg1X < HELP_SLIDE_END;
}

bool8 SlotsTask_HideHelp(u8 *state, SlotMachineSetupTaskData *data)
{
    // The first call only plays the sound; the panel starts moving on the next one.
    if (*state == 0)
    {
        PlaySE(SE_HELP_SLIDE);
        (*state)++;
        return TRUE;
    }
    // Continues from wherever bg1X stands, so it undoes the slide of SlotsTask_ShowHelp, whose end
    // value it expects to find.
    data->bg1X -= HELP_SLIDE_STEP;
    if (data->bg1X < 0)
        data->bg1X = 0;
    SetHelpPanelOffset(data);
    if (data->bg1X > 0)
        return TRUE;
    // The layer is hidden before the window is switched off. In the other order, the panel could
    // show in full, as its offset has wrapped round to 0.
    HideBg(1);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
    return FALSE;
}
