// The ending credits: the script interpreter and its main loop, the text
// band over the field scenes, the player and rival sprites running across
// them, the four creature scenes, the closing pages and the soft reset.
#include "frontend/credits.h"

#include <cstring>

#include "constants/characters.h"
#include "constants/display.h"
#include "field/field_weather.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Plays the ending as a state machine that advances once a frame. CB2_Credits calls RollCredits,
// and its result decides whether the credits' own frame or the field's frame runs next, or whether
// the credits end. The shared record sCreditsMgr holds the state: mainseqno picks the main step,
// subseqno the step inside a scene, and scrcmdidx and timer the place in the script.
// ExecCreditsCommand turns a script command into a main step, and the finished page or scene hands
// control back to the command step. DoCredits must allocate the record before any of this runs,
// since the other functions use it without a check.
PC_ASSET_DATA(CreditsScrcmd, sCreditsScript, CREDITS_SCRIPT_CAPACITY);
PC_ASSET_DATA(CreditsTextHeader, sCreditsTexts, CREDITS_TEXT_COUNT);
PC_ASSET_ADDRS(sCreditsTexts, offsetof(CreditsTextHeader, title), sizeof(CreditsTextHeader));
PC_ASSET_ADDRS(sCreditsTexts, offsetof(CreditsTextHeader, names), sizeof(CreditsTextHeader));
PC_ASSET_DATA(u8, gString_CritterKestrel_Staff, CREDITS_STAFF_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sTextColor_Header, 3);
PC_ASSET_DATA(u8, sTextColor_Regular, 3);
PC_ASSET_DATA(WindowTemplate, sCreditsWindowTemplate, 1);
PC_ASSET_DATA(CreditsSpriteParams, sPlayerRivalSpriteParams, CREDITS_SPRITE_ROWS);
PC_ASSET_DATA(CreditsSpriteSheet, sCreditsCharacter_Gfx, CREDITS_CHARACTERS);
PC_ASSET_DATA(CreditsPalette, sCreditsCharacter_Pals, CREDITS_CHARACTERS);
PC_ASSET_DATA(CreditsSpriteSheet, sCreditsGround_Gfx, CREDITS_GROUNDS);
PC_ASSET_DATA(CreditsPalette, sCreditsGround_Pals, CREDITS_GROUNDS);
PC_ASSET_DATA(OamData, sCreditsOamData, 2);
PC_ASSET_DATA(CreditsAnim, sCreditsAnims, CREDITS_ANIMS);
PC_ASSET_DATA(BgTemplate, sBgTemplates_CritterSceneOrTheEnd, 3);
PC_ASSET_DATA(CreditsCritterWindows, sCreditsCritterWindowTemplates, CREDITS_CRITTER_SCENES);
PC_ASSET_DATA(CreditsDrawnPics, sCreditsCritterDrawnPics, CREDITS_CRITTER_SCENES);
PC_ASSET_DATA(CreditsPalette, sCreditsBallPals, CREDITS_CRITTER_SCENES);
PC_ASSET_DATA(u32, sCreditsBall_Gfx, CREDITS_LZ_WORDS(CREDITS_BALL_TILES_SIZE));
PC_ASSET_DATA(u32, sCreditsBall_Map, CREDITS_LZ_WORDS(CREDITS_BALL_MAP_SIZE));
PC_ASSET_DATA(u32, sCreditsCircle_Gfx, CREDITS_LZ_WORDS(CREDITS_CIRCLE_TILES_SIZE));
PC_ASSET_DATA(u32, sCreditsCircle_Map, CREDITS_LZ_WORDS(CREDITS_CIRCLE_MAP_SIZE));
PC_ASSET_DATA(u16, sCreditsCircle_Pal, 16);
PC_ASSET_DATA(CreditsPageTiles, sCopyrightOrTheEnd_Gfx, CREDITS_CLOSING_PAGES);
PC_ASSET_DATA(CreditsPageMap, sCopyrightOrTheEnd_Map, CREDITS_CLOSING_PAGES);
PC_ASSET_DATA(CreditsPagePalette, sCopyrightOrTheEnd_Pal, CREDITS_CLOSING_PAGES);

CreditsResources *sCreditsMgr;

#define DISPCNT_WIN0_ON 0x2000
#define DISPCNT_WIN1_ON 0x4000
#define WININ_WIN0_ALL 0x1F3F
#define WINOUT_BG1_TO_BG3 0x000E
#define BLDCNT_DARKEN_BG1_TO_BG3 0x00CE
#define BLDALPHA_DARKEN 0x0410
#define BLDY_DARKEN 10
#define WIN_RANGE(a, b) (u16)(((a) << 8) | (b))
#define BAND_TOP 36
#define BAND_BOTTOM 124
// Bit 15 selects background palette 15, whose colours start at 15 * 16 = 240 and end at 255. The
// mask, the offset and the last colour describe the same palette and have to change together.
#define TEXT_PALETTE_MASK 0x8000
#define TEXT_PALETTE_OFFSET 240
#define TEXT_LAST_COLOR 255
// Bits 16 to 31 stand for the sprite palettes, so the two clear bits, 30 and 31, are sprite
// palettes 14 and 15. They must agree with GROUND_PALETTE and CHARACTER_PALETTE, or the running
// figures darken with the field.
#define FIELD_FADE_MASK 0x3FFFFFFF   // all but the player's and the ground's sprite palettes
#define PRINT_AT_ONCE 255            // the whole text, the window copied later
#define MAP_GROUP_CREDITS 3
#define MAP_SCENE_FRAMES 1280
#define MAP_LOAD_BUDGET 1024   // steps of a field scene load run within one frame

#define TAG_CHARACTER 0x2000
#define TAG_GROUND 0x2001
#define CHARACTER_PALETTE 15
#define GROUND_PALETTE 14

// --- The field scenes ---

#define MAP_SCENE(map, x, y, dx, dy)                                                            \
    {                                                                                           \
        {254, MAP_GROUP_CREDITS, map}, {x, y, 1}, {dx, dy, MAP_SCENE_FRAMES}, { 253, 253, 253 } \
    }

// The row number is the parameter of the MAP and MAPNEXT commands. Inserting or moving a row
// shifts the meaning of the script's parameters and of sMapSceneSpriteRows, which is indexed the
// same way.
const CreditsOverworldCmd sOverworldMapScenes[CREDITS_MAP_SCENES][CREDITS_MAP_SCENE_CMDS] = {
    MAP_SCENE(42, 11, 107, 0, 1),
    MAP_SCENE(1, 30, 34, 0, -1),
    MAP_SCENE(2, 20, 26, 0, -1),
    MAP_SCENE(3, 8, 6, 1, 1),
    MAP_SCENE(44, 25, 6, 1, 0),
    MAP_SCENE(5, 9, 7, 1, 1),
    MAP_SCENE(28, 11, 68, 0, 1),
    MAP_SCENE(6, 48, 16, -1, 0),
    MAP_SCENE(10, 39, 5, 0, 1),
    MAP_SCENE(35, 7, 43, 0, 1),
    MAP_SCENE(7, 28, 5, 0, 1),
    MAP_SCENE(8, 13, 17, 0, -1),
    MAP_SCENE(39, 8, 20, 0, -1),
};

// The sprite row of each map scene's MAP command.
static const u8 sMapSceneSpriteRows[CREDITS_MAP_SCENES] = {1, 1, 1, 1, 1, 1, 2, 1, 1, 3, 1, 1, 4};

static const u16 sCreditsCritterSpecies[CREDITS_CRITTER_SCENES] = {6, 3, 9, 25};

u16 GetCreditsCritterSpecies(u8 whichCritter)
{
    // A number outside the table gives species 0 instead of reading past its end.
    return whichCritter < CREDITS_CRITTER_SCENES ? sCreditsCritterSpecies[whichCritter] : 0;
}

// --- Callbacks and the text band ---

static void VBlankCB_Credits(void)
{
    // These copies to sprite memory, video memory and the palette belong in the vertical blank,
    // when the display is not reading them. Done mid-frame, they could show a half-updated
    // picture.
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Makes the text window and records it in the manager. A window that is still active has to be
// destroyed first, because its id would be overwritten here and could no longer be released.
static void CreateCreditsWindow(void)
{
    u16 windowId = AddWindow(&sCreditsWindowTemplate[0]);
    // The id is tested at its full width, before it is narrowed to a byte. On failure
    // windowIsActive stays unset, so printing and destroying are skipped and the credits run on
    // without text.
    if (windowId == WINDOW_NONE)
        return;
    sCreditsMgr->windowId = (u8)windowId;
    FillWindowPixelBuffer(sCreditsMgr->windowId, PIXEL_FILL(0));
    PutWindowTilemap(sCreditsMgr->windowId);
    CopyWindowToVram(sCreditsMgr->windowId, COPYWIN_FULL);
    sCreditsMgr->windowIsActive = TRUE;
}

static void DestroyCreditsWindow(void)
{
    // Several steps call this without knowing whether a window exists, so the flag makes a
    // repeated call do nothing and keeps a stale id from being removed.
    if (!sCreditsMgr->windowIsActive)
        return;
    RemoveWindow(sCreditsMgr->windowId);
    CleanupOverworldWindowsAndTilemaps();
    sCreditsMgr->windowIsActive = FALSE;
}

// Makes window 0 the text band. Inside it all layers, sprites and the blend effect are on; outside
// it only backgrounds 1 to 3 show, undarkened. The player and ground sprites are therefore cut off
// at the band's edges.
static void SwitchWin1OffWin0On(void)
{
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
    SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON);
    SetGpuReg(REG_OFFSET_WININ, WININ_WIN0_ALL);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_BG1_TO_BG3);
}

static void InitBgDarkenEffect(void)
{
    // In darken mode the strength comes from BLDY: 10 of 16 parts are taken away, so a colour
    // channel of 16 becomes 6. Background 0 and the sprites are not among the targets and keep
    // their brightness.
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_DARKEN_BG1_TO_BG3);
    SetGpuReg(REG_OFFSET_BLDALPHA, BLDALPHA_DARKEN);
    SetGpuReg(REG_OFFSET_BLDY, BLDY_DARKEN);
}

static void LoadTextPalette(void)
{
    Menu_LoadStdPalAt(TEXT_PALETTE_OFFSET);
    // Both buffers need the black. The unfaded one is the source for later fades, which would
    // otherwise bring the old colour back; the faded one is what gets shown, even when no fade is
    // running.
    gPlttBufferUnfaded[TEXT_LAST_COLOR] = RGB_BLACK;
    gPlttBufferFaded[TEXT_LAST_COLOR] = RGB_BLACK;
}

// A text of the game data copied with an end byte, read only inside the
// place its address names; an address of no place gives the empty text.
static const u8 *CreditsText(PcAddr addr, u8 *buffer, u32 capacity)
{
    u32 room = PcPlaceRoom(addr);
    const u8 *src = room != 0 ? (const u8 *)PcPtrAtChecked(addr, 1) : nullptr;
    u32 n = 0;
    // Two limits apply at once: room bounds the read and is tested before src[n] is touched, while
    // n + 1 < capacity keeps a byte for the end mark. With a capacity of 8, at most 7 characters
    // are copied. The capacity must be at least 1, because the end byte is written in every case.
    if (src != nullptr)
        while (n < room && n + 1 < capacity && src[n] != EOS)
        {
            buffer[n] = src[n];
            n++;
        }
    buffer[n] = EOS;
    return buffer;
}

// Without an active window the text is dropped silently, and the calling step still moves on, so
// the script keeps its timing.
static void PrintInCreditsWindow(u8 font, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing, const u8 *colors, u8 speed,
                                 const u8 *text)
{
    if (sCreditsMgr->windowIsActive)
        AddTextPrinterParameterized4(sCreditsMgr->windowId, font, x, y, letterSpacing, lineSpacing, colors, speed,
                                     text);
}

// --- The player and rival sprites ---

#define tSpriteMoveCmd data[0]
// These names expand to elements of a local variable called data. A function using them must first
// point data at the sprite task's own array.
#define tCharacterSpriteId data[1]
#define tCharacterTilesTag data[2]
#define tCharacterPalTag data[3]
#define tGroundSpriteId data[4]
#define tGroundTilesTag data[5]
#define tGroundPalTag data[6]

static const AnimSeq sAnims_Character[1] = {sCreditsAnims[0]};
static const AnimSeq sAnims_GroundRunning[1] = {sCreditsAnims[1]};
static const AnimSeq sAnims_GroundStill[1] = {sCreditsAnims[2]};

// The palette tag is SPRITE_TAG_NONE, so the templates do not select a palette;
// CreateCreditsSprite writes the palette number after creation. The tiles are found by tag, so the
// matching sheet has to be loaded before the sprite is made.
static const SpriteTemplate sSpriteTemplate_Character = {
    TAG_CHARACTER, SPRITE_TAG_NONE, &sCreditsOamData[0], sAnims_Character, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_GroundRunning = {
    TAG_GROUND, SPRITE_TAG_NONE, &sCreditsOamData[1], sAnims_GroundRunning, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_GroundStill = {
    TAG_GROUND, SPRITE_TAG_NONE, &sCreditsOamData[1], sAnims_GroundStill, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

// CreateCreditsSprite reports failure as MAX_SPRITES, which this check rejects, so a stored id can
// be tested before it indexes gSprites.
static bool8 ValidSprite(s16 id)
{
    return id >= 0 && id < MAX_SPRITES;
}

// Moves both sprites by the same step, which keeps the ground 38 lines below the character. Each
// id is checked separately, so one sprite still moves if the other could not be created.
static void MoveBothSprites(s16 *data, s16 dx, s16 dy)
{
    if (ValidSprite(tCharacterSpriteId))
    {
        gSprites[tCharacterSpriteId].x += dx;
        gSprites[tCharacterSpriteId].y += dy;
    }
    if (ValidSprite(tGroundSpriteId))
    {
        gSprites[tGroundSpriteId].x += dx;
        gSprites[tGroundSpriteId].y += dy;
    }
}

// The character's position alone decides when a movement ends, so without that sprite the ground
// does not move either. Command 0 matches no case and leaves both standing.
static void Task_MovePlayerAndGroundSprites(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!ValidSprite(tCharacterSpriteId))
        return;
    const Sprite *character = &gSprites[tCharacterSpriteId];
    switch (tSpriteMoveCmd)
    {
    case 1:
        // The test is for equality and the step is one pixel, so the start must lie to the right
        // of 208. From 272 the sprite arrives after 64 steps, and the command then becomes 0.
        if (character->x != 208)
            MoveBothSprites(data, -1, 0);
        else
            tSpriteMoveCmd = 0;
        break;
    case 2:
        // The rise from 160 to 80 takes 80 steps, taken only while the low bit of unk_1D is set.
        // CB2_Credits advances that counter only on frames where RollCredits answers 1.
        if (sCreditsMgr->unk_1D & 1)
        {
            if (character->y != 80)
                MoveBothSprites(data, 0, -1);
            else
                tSpriteMoveCmd = 0;
        }
        break;
    case 3:
        // The character holds its place through the scenes and runs off to the left only while the
        // fade before a closing page is under way.
        if (sCreditsMgr->mainseqno == CREDITSSCENE_THEEND_DESTROY_ASSETS)
            MoveBothSprites(data, -1, 0);
        break;
    }
}

static s16 CreateCreditsSprite(const SpriteTemplate *tmpl, s16 x, s16 y, u8 subpriority, u8 paletteNum)
{
    u8 spriteId = CreateSprite(tmpl, x, y, subpriority);
    // Failure is reduced to one value that ValidSprite refuses, and the palette write below never
    // goes past the sprite array.
    if (spriteId >= MAX_SPRITES)
        return MAX_SPRITES;
    gSprites[spriteId].oam.paletteNum = paletteNum;
    return spriteId;
}

// Sprite parameters beyond their kinds read as 0.
static u16 SpriteParam(u8 row, u8 which, u16 kinds)
{
    u16 value = sPlayerRivalSpriteParams[row][which];
    return value < kinds ? value : 0;
}

// Creates the sprite task, the character and the ground from one parameter row. The task's data
// holds both sprite ids, which is how the movement and the later removal find them.
static void LoadPlayerOrRivalSprite(u8 row)
{
    // Existing sprites are kept, so a MAP command that follows another one does not change them,
    // whatever row it asks for. A new row takes effect only after taskId has been set back to
    // CREDITS_TASK_NONE.
    if (sCreditsMgr->taskId != CREDITS_TASK_NONE)
        return;
    if (row >= CREDITS_SPRITE_ROWS)
        row = 0;
    u16 character = SpriteParam(row, 0, 2);
    u16 ground = SpriteParam(row, 1, 4);
    u16 movement = SpriteParam(row, 2, 4);
    u8 taskId = CreateTask(Task_MovePlayerAndGroundSprites, 0);
    // The failure exit comes before taskId is stored, so a later MAP command can try again.
    if (taskId == TASK_NONE)
        return;
    sCreditsMgr->taskId = taskId;
    s16 *data = gTasks[taskId].data;
    tSpriteMoveCmd = (s16)movement;
    // 208, 80 is the resting place. Movement 1 starts 64 pixels to its right and movement 2 starts
    // 80 lines below it; the task then brings the pair in. Movements 0 and 3 start at rest.
    s16 x = 208, y = 80;
    if (movement == 1)
        x = 272;
    else if (movement == 2)
        y = 160;

    // Character 1 takes sheet 2 whatever the player's gender. Character 0 takes sheet 0 or 1 from
    // the save, so a nonzero gender gives sheet 1. The same number picks the palette.
    u8 sheet = character == 1 ? 2 : (gSaveBlock2Ptr->playerGender != 0 ? 1 : 0);
    tCharacterTilesTag = TAG_CHARACTER;
    tCharacterPalTag = (s16)SPRITE_TAG_NONE;
    CompressedSpriteSheet characterSheet = {sCreditsCharacter_Gfx[sheet], CREDITS_SPRITE_SHEET_SIZE, TAG_CHARACTER};
    LoadCompressedSpriteSheet(&characterSheet);
    LoadPalette(sCreditsCharacter_Pals[sheet], OBJ_PLTT_OFFSET + CHARACTER_PALETTE * 16, sizeof(CreditsPalette));
    tCharacterSpriteId = CreateCreditsSprite(&sSpriteTemplate_Character, x, y, 0, CHARACTER_PALETTE);

    // Ground values 0 and 1 share the first sheet, then 2 gives sheet 1 and 3 gives sheet 2.
    // Values 0 and 1 differ only in the template chosen below: 1 stands still, the others use the
    // running animation.
    u8 groundKind = ground <= 1 ? 0 : (u8)(ground - 1);   // grass, dirt, city pavement
    tGroundTilesTag = TAG_GROUND;
    tGroundPalTag = (s16)SPRITE_TAG_NONE;
    CompressedSpriteSheet groundSheet = {sCreditsGround_Gfx[groundKind], CREDITS_SPRITE_SHEET_SIZE, TAG_GROUND};
    LoadCompressedSpriteSheet(&groundSheet);
    LoadPalette(sCreditsGround_Pals[groundKind], OBJ_PLTT_OFFSET + GROUND_PALETTE * 16, sizeof(CreditsPalette));
    const SpriteTemplate *groundTemplate = ground == 1 ? &sSpriteTemplate_GroundStill : &sSpriteTemplate_GroundRunning;
    // The larger subpriority puts the ground behind the character where the two overlap.
    tGroundSpriteId = CreateCreditsSprite(groundTemplate, x, (s16)(y + 38), 1, GROUND_PALETTE);
}

// The order matters: the sprite ids live in the task's data, so both sprites are destroyed before
// the task is. Clearing taskId at the end lets the next MAP command create sprites again.
static void DestroyPlayerOrRivalSprite(void)
{
    if (sCreditsMgr->taskId == CREDITS_TASK_NONE)
        return;
    s16 *data = gTasks[sCreditsMgr->taskId].data;
    FreeSpriteTilesByTag(TAG_CHARACTER);
    FreeSpriteTilesByTag(TAG_GROUND);
    if (ValidSprite(tCharacterSpriteId))
        DestroySprite(&gSprites[tCharacterSpriteId]);
    if (ValidSprite(tGroundSpriteId))
        DestroySprite(&gSprites[tGroundSpriteId]);
    DestroyTask(sCreditsMgr->taskId);
    sCreditsMgr->taskId = CREDITS_TASK_NONE;
}

// --- The field scenes ---

static bool32 DoOverworldMapScrollScene(u8 scene)
{
    switch (sCreditsMgr->subseqno)
    {
    case 0:
        // This flag and the music setting stay in force for the rest of the credits; CB2_Credits
        // undoes both when they end.
        FlagSet(CREDITS_FLAG_NO_MAP_NAME);
        gDisableMapMusicChangeOnMapLoad = 2;
        sCreditsMgr->subseqno = 1;
        sCreditsMgr->ovwldseqno = 0;
        [[fallthrough]];
    case 1:
        // Called again until the scroll scene reports that it is done, with its progress kept in
        // ovwldseqno. Only then are the text window, band, darkening and text palette set up, so
        // that they apply to the finished field.
        if (!Overworld_DoScrollSceneForCredits(&sCreditsMgr->ovwldseqno, sOverworldMapScenes[scene],
                                               CREDITS_MAP_SCENE_CMDS, 0))
            return FALSE;
        CreateCreditsWindow();
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, DISPLAY_WIDTH));
        SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(BAND_TOP, BAND_BOTTOM));
        SwitchWin1OffWin0On();
        InitBgDarkenEffect();
        LoadTextPalette();
        return TRUE;
    }
    return FALSE;
}

// --- The creature scenes ---

static WindowTemplate sCritterSceneWindows[4];   // the scene's three and the end

// Draws the scene's three pictures into window memory: the creature in window 0 and the two drawn
// pictures in windows 1 and 2. Only pixels are copied to video memory here. The tilemaps are
// placed later by DoCreditsCritterScene, which is why the pictures can appear one at a time.
static void LoadCreditsCritterPic(u8 which)
{
    memcpy(sCritterSceneWindows, sCreditsCritterWindowTemplates[which], sizeof(CreditsCritterWindows));
    // The window list is read up to a dummy entry, so the fourth element must close it.
    sCritterSceneWindows[3] = DUMMY_WIN_TEMPLATE;
    InitWindows(sCritterSceneWindows);
    FillWindowPixelBuffer(0, PIXEL_FILL(0));
    LoadCritterPicInWindow(GetCreditsCritterSpecies(which), 8, 0, TRUE, 10, 0);
    for (u8 i = 0; i < 2; i++)
    {
        const WindowTemplate &w = sCritterSceneWindows[1 + i];
        // Window sizes are in tiles of 8 pixels, and one byte holds two pixels, hence the division
        // by 2: a window of 8 by 8 tiles is 64 by 64 pixels and takes 2048 bytes. A window too
        // large for the picture loses height, not width, so the rows stay aligned.
        u16 width = (u16)(w.width * 8);
        u16 height = (u16)(w.height * 8);
        // The picture holds no more than its capacity of pixels.
        if (width != 0 && (u32)width * height / 2 > CREDITS_DRAWN_PIC_SIZE)
            height = (u16)(CREDITS_DRAWN_PIC_SIZE * 2 / width);
        BlitBitmapToWindow((u8)(1 + i), sCreditsCritterDrawnPics[which][i], 0, 0, width, height);
    }
    for (u8 i = 0; i < 3; i++)
        CopyWindowToVram(i, COPYWIN_GFX);
}

static void DecompressToBgTiles(u8 bg, const void *src)
{
    // Tile blocks are 0x4000 bytes apart, so base 2 means offset 0x8000. The base is read from the
    // layer's settings, so the backgrounds must be initialised from their templates first.
    LZDecompressVram(src, gPcVram + GetBgAttribute(bg, BG_ATTR_CHARBASEINDEX) * 0x4000);
}

static void DecompressToBgMap(u8 bg, const void *src)
{
    // Map blocks are 0x800 bytes apart, so base 7 means offset 0x3800. The same order applies as
    // for the tiles.
    LZDecompressVram(src, gPcVram + GetBgAttribute(bg, BG_ATTR_MAPBASEINDEX) * 0x800);
}

// The screen reset shared by the creature scenes and the closing pages.
static void ResetScreenForCreditsScene(void)
{
    // The callbacks go first, so that no interrupt copies sprites or palettes while their data is
    // being reset. The calling scene installs VBlankCB_Credits again once its graphics are loaded.
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN0_ON | DISPCNT_WIN1_ON);
    SetGpuReg(REG_OFFSET_WININ, 0);
    SetGpuReg(REG_OFFSET_WINOUT, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    ResetPaletteFade();
    ResetSpriteData();
    ResetTasks();
    // The tasks are gone, the sprite task with them.
    sCreditsMgr->taskId = CREDITS_TASK_NONE;
    ResetBgsAndClearDma3BusyFlags(FALSE);
}

// Runs one creature scene, one step a frame, and answers TRUE after the closing fade. A wait
// loaded with N counts down for N frames and acts on the following one.
static bool32 DoCreditsCritterScene(u8 which)
{
    CreditsResources *mgr = sCreditsMgr;
    switch (mgr->subseqno)
    {
    case 0:
    {
        ResetScreenForCreditsScene();
        // Mode 1: layer 2 is the affine circle.
        InitBgsFromTemplates(1, sBgTemplates_CritterSceneOrTheEnd, 3);
        SetBgTilemapBuffer(0, AllocZeroed(BG_SCREEN_SIZE));
        for (u8 bg = 0; bg < 2; bg++)
        {
            ChangeBgX(bg, 0, BG_COORD_SET);
            ChangeBgY(bg, 0, BG_COORD_SET);
        }
        mgr->creditsCritterTimer = 0;
        mgr->unk_0E = 0;
        // Positions carry 8 fraction bits, so 0x8000 is 128, the middle of a 256-pixel layer,
        // pinned to the screen's centre at 120, 80. The scale starts at 0 and is raised in step 6.
        SetBgAffine(2, 0x8000, 0x8000, 120, 80, 0, 0, 0);
        DecompressToBgTiles(1, sCreditsBall_Gfx);
        DecompressToBgTiles(2, sCreditsCircle_Gfx);
        DecompressToBgMap(1, sCreditsBall_Map);
        DecompressToBgMap(2, sCreditsCircle_Map);
        LoadPalette(sCreditsBallPals[which], 0, sizeof(CreditsPalette));
        LoadPalette(sCreditsCircle_Pal, 15 * 16, sizeof(sCreditsCircle_Pal));
        LoadCreditsCritterPic(which);
        SetVBlankCallback(VBlankCB_Credits);
        EnableInterrupts(INTR_FLAG_VBLANK);
        mgr->subseqno++;
        break;
    }
    case 1:
        FillBgTilemapBufferRect(0, 0, 0, 0, 32, 32, 0x11);
        PutWindowTilemap(0);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(1);
        CopyBgTilemapBufferToVram(0);
        mgr->subseqno++;
        break;
    case 2:
        ShowBg(2);
        ShowBg(0);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        mgr->creditsCritterTimer = 40;
        mgr->subseqno++;
        break;
    case 3:
        if (mgr->creditsCritterTimer != 0)
            mgr->creditsCritterTimer--;
        else
            mgr->subseqno++;
        break;
    case 4:
        if (!gPaletteFade.active)
        {
            mgr->creditsCritterTimer = 8;
            // Window 0 was placed in step 1, so the count starts at window 1. Step 5 places
            // windows 1 and 2 and leaves when the count reaches 3.
            mgr->unk_0E = 1;
            mgr->subseqno++;
        }
        break;
    case 5:
        if (mgr->creditsCritterTimer != 0)
        {
            mgr->creditsCritterTimer--;
        }
        else if (mgr->unk_0E <= 2)
        {
            // The two drawn pictures appear one after the other.
            PutWindowTilemap((u8)mgr->unk_0E);
            CopyBgTilemapBufferToVram(0);
            mgr->creditsCritterTimer = 4;
            mgr->unk_0E++;
        }
        else
        {
            mgr->subseqno++;
        }
        break;
    case 6:
        // Step 5 leaves the timer at 0, and here it serves as the scale: 16, 32 and so on up to
        // 256 in sixteen frames. The next frame sets exactly 256, which is 1.0 with 8 fraction
        // bits, and turns the timer back into a countdown.
        if (mgr->creditsCritterTimer <= 255)
        {
            mgr->creditsCritterTimer += 16;
            SetBgAffine(2, 0x8000, 0x8000, 120, 80, (s16)mgr->creditsCritterTimer, (s16)mgr->creditsCritterTimer, 0);
        }
        else
        {
            SetBgAffine(2, 0x8000, 0x8000, 120, 80, 256, 256, 0);
            mgr->creditsCritterTimer = 32;
            mgr->subseqno++;
        }
        break;
    case 7:
        if (mgr->creditsCritterTimer != 0)
        {
            mgr->creditsCritterTimer--;
        }
        else
        {
            // The circle has reached its final scale, so its layer is exchanged for the ball layer
            // in the same frame as the cry starts.
            HideBg(2);
            ShowBg(1);
            PlayCry_NormalNoDucking(GetCreditsCritterSpecies(which), 0, 125, 10);
            mgr->creditsCritterTimer = 128;
            mgr->subseqno++;
        }
        break;
    case 8:
        if (mgr->creditsCritterTimer != 0)
        {
            mgr->creditsCritterTimer--;
        }
        else
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            mgr->subseqno++;
        }
        break;
    case 9:
        if (!gPaletteFade.active)
        {
            FreeAllWindowBuffers();
            // The buffer's address is fetched before the layer lets go of it, and it is freed
            // last, so the layer never points at released memory.
            void *buffer = GetBgTilemapBuffer(0);
            UnsetBgTilemapBuffer(0);
            Free(buffer);
            mgr->subseqno = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- The closing pages ---

static bool32 DoCopyrightOrTheEndGfxScene(u8 which)
{
    CreditsResources *mgr = sCreditsMgr;
    switch (mgr->subseqno)
    {
    case 0:
        ResetScreenForCreditsScene();
        InitBgsFromTemplates(0, sBgTemplates_CritterSceneOrTheEnd, 1);
        ChangeBgX(0, 0, BG_COORD_SET);
        ChangeBgY(0, 0, BG_COORD_SET);
        DecompressToBgTiles(0, sCopyrightOrTheEnd_Gfx[which]);
        DecompressToBgMap(0, sCopyrightOrTheEnd_Map[which]);
        LoadPalette(sCopyrightOrTheEnd_Pal[which], 0, sizeof(CreditsPagePalette));
        SetVBlankCallback(VBlankCB_Credits);
        EnableInterrupts(INTR_FLAG_VBLANK);
        mgr->subseqno++;
        break;
    case 1:
        CopyBgTilemapBufferToVram(0);
        mgr->subseqno++;
        break;
    case 2:
        ShowBg(0);
        // The rights notice fades in; THE END is there at once.
        BeginNormalPaletteFade(PALETTES_ALL, 0, which == 0 ? 16 : 0, 0, RGB_BLACK);
        mgr->subseqno++;
        break;
    case 3:
        if (!gPaletteFade.active)
        {
            // Resetting the step lets the second closing page start from its own setup when the
            // script asks for it.
            mgr->subseqno = 0;
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// --- The main loop ---

static void EndOnWhite(CreditsResources *mgr)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_WHITE);
    mgr->mainseqno = CREDITSSCENE_TERMINATE;
}

// Dispatches the command at the script index; answers the step's result.
static s32 ExecCreditsCommand(CreditsResources *mgr)
{
    // Past the script's last command the credits end as after WAITBUTTON.
    if (mgr->scrcmdidx >= CREDITS_SCRIPT_CAPACITY)
    {
        EndOnWhite(mgr);
        return 0;
    }
    const CreditsScrcmd &cmd = sCreditsScript[mgr->scrcmdidx];
    // Despite its name, this holds the parameter of whatever command is running: a text, a map
    // scene, a creature or a closing page. The later steps index their tables with it unchecked,
    // so the range tests below are what keep those reads in bounds.
    mgr->whichCritter = cmd.param;
    bool8 known = FALSE;
    switch (cmd.cmd)
    {
    case CREDITSSCRCMD_PRINT:
        known = cmd.param < CREDITS_TEXT_COUNT;
        break;
    case CREDITSSCRCMD_MAPNEXT:
    case CREDITSSCRCMD_MAP:
        known = cmd.param < CREDITS_MAP_SCENES;
        break;
    case CREDITSSCRCMD_CRITTER:
        known = cmd.param < CREDITS_CRITTER_SCENES;
        break;
    case CREDITSSCRCMD_THEENDGFX:
        known = cmd.param < CREDITS_CLOSING_PAGES;
        break;
    case CREDITSSCRCMD_WAITBUTTON:
        known = TRUE;
        break;
    }
    if (known && cmd.cmd == CREDITSSCRCMD_PRINT)
    {
        // The page's own step advances the script once it is printed.
        BeginNormalPaletteFade(TEXT_PALETTE_MASK, 0, 0, 16, RGB_BLACK);
        mgr->mainseqno = CREDITSSCENE_PRINT_ADDPRINTER1;
        // Clearing changes only the window's own buffer. The old page stays in video memory and
        // fades out, and the new text is not seen until CREDITSSCENE_PRINT_DELAY copies it over.
        if (mgr->windowIsActive)
            FillWindowPixelBuffer(mgr->windowId, PIXEL_FILL(0));
        return mgr->canSpeedThrough;
    }
    // The duration is loaded now but counted only in the command step, so a scene is held for that
    // long after it has finished loading or playing. WAITBUTTON counts the same timer itself.
    mgr->timer = cmd.duration;
    mgr->scrcmdidx++;
    if (!known)
        return 0;   // waits out its duration
    switch (cmd.cmd)
    {
    case CREDITSSCRCMD_MAPNEXT:
        mgr->mainseqno = CREDITSSCENE_MAPNEXT_DESTROYWINDOW;
        // Only the field and the text fade here, so the runner stays visible between two maps. The
        // CRITTER command below fades the whole screen, because the sprites are removed
        // afterwards.
        FadeSelectedPals(FADE_TO_BLACK, 0, FIELD_FADE_MASK);
        break;
    case CREDITSSCRCMD_MAP:
        mgr->mainseqno = CREDITSSCENE_MAP_LOADMAP_CREATESPRITES;
        break;
    case CREDITSSCRCMD_CRITTER:
        mgr->mainseqno = CREDITSSCENE_CRITTER_DESTROY_ASSETS;
        FadeScreen(FADE_TO_BLACK, 0);
        break;
    case CREDITSSCRCMD_THEENDGFX:
        mgr->mainseqno = CREDITSSCENE_THEEND_DESTROY_ASSETS;
        BeginNormalPaletteFade(PALETTES_ALL, 4, 0, 16, RGB_BLACK);
        break;
    case CREDITSSCRCMD_WAITBUTTON:
        mgr->mainseqno = CREDITSSCENE_WAITBUTTON;
        break;
    }
    return 0;
}

static bool8 sMapLoadPending;   // a MAP scene's load ran out of its frame's budget

// One frame of the credits: 0 the credits' own frame, 1 a field scene's
// frame, 2 the end.
static s32 RollCredits(void)
{
    CreditsResources *mgr = sCreditsMgr;
    u8 textBuffer[CREDITS_TEXT_CAPACITY];
    switch (mgr->mainseqno)
    {
    case CREDITSSCENE_INIT_WIN0:
        SwitchWin1OffWin0On();
        SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, DISPLAY_WIDTH));
        // The band opens from a slit of two lines, 79 and 80, around the middle of the screen.
        SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(79, 81));
        mgr->mainseqno++;
        break;
    case CREDITSSCENE_SETUP_DARKEN_EFFECT:
        InitBgDarkenEffect();
        CreateCreditsWindow();
        LoadTextPalette();
        mgr->mainseqno++;
        break;
    case CREDITSSCENE_OPEN_WIN0:
    {
        u16 v = GetGpuReg(REG_OFFSET_WIN0V);
        u8 top = (u8)(v >> 8), bottom = (u8)v;
        // The edges move apart by one line a frame. After 43 frames top has gone from 79 to 36 and
        // bottom from 81 to 124, which is exactly the full band, so testing top alone is enough.
        if (top > BAND_TOP)
        {
            SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(top - 1, bottom + 1));
        }
        else
        {
            mgr->timer = 0;
            mgr->mainseqno++;
        }
        break;
    }
    case CREDITSSCENE_LOAD_PLAYER_SPRITE_AT_SUMMITRY:
        if (mgr->timer != 0)
        {
            mgr->timer--;
            break;
        }
        LoadPlayerOrRivalSprite(0);
        mgr->timer = 100;
        mgr->mainseqno++;
        break;
    case CREDITSSCENE_PRINT_TITLE_STAFF:
        if (mgr->timer != 0)
        {
            mgr->timer--;
            break;
        }
        // The wait is set in the step that prints, so the title stays for 360 frames before the
        // next step removes its window.
        mgr->timer = 360;
        // The title line, with its end byte whatever the data holds.
        memcpy(textBuffer, gString_CritterKestrel_Staff, CREDITS_STAFF_TEXT_CAPACITY);
        textBuffer[CREDITS_STAFF_TEXT_CAPACITY - 1] = EOS;
        PrintInCreditsWindow(1, 8, 41, 1, 2, sTextColor_Header, 0, textBuffer);
        mgr->mainseqno++;
        break;
    case CREDITSSCENE_WAIT_TITLE_STAFF:
        if (mgr->timer != 0)
        {
            mgr->timer--;
            break;
        }
        DestroyCreditsWindow();
        mgr->timer = 0;
        mgr->scrcmdidx = 0;
        mgr->mainseqno++;
        break;
    case CREDITSSCENE_EXEC_CMD:
        if (mgr->timer != 0)
        {
            mgr->timer--;
            // Answering canSpeedThrough during a wait keeps the field scrolling behind the text.
            // After a creature scene or a closing page it is 0, and the credits' own frame runs
            // instead.
            return mgr->canSpeedThrough;
        }
        return ExecCreditsCommand(mgr);
    case CREDITSSCENE_PRINT_ADDPRINTER1:
        if (!gPaletteFade.active)
        {
            // The title and the names are drawn on successive frames into the same window.
            // textBuffer exists only until RollCredits returns, so the printer must have read the
            // text by then.
            CreditsText(sCreditsTexts[mgr->whichCritter].title, textBuffer, sizeof(textBuffer));
            PrintInCreditsWindow(1, 2, 6, 0, 0, sTextColor_Header, PRINT_AT_ONCE, textBuffer);
            mgr->mainseqno++;
        }
        return mgr->canSpeedThrough;
    case CREDITSSCENE_PRINT_ADDPRINTER2:
        CreditsText(sCreditsTexts[mgr->whichCritter].names, textBuffer, sizeof(textBuffer));
        PrintInCreditsWindow(2, 8, 6, 0, 0, sTextColor_Regular, PRINT_AT_ONCE, textBuffer);
        mgr->mainseqno++;
        return mgr->canSpeedThrough;
    case CREDITSSCENE_PRINT_DELAY:
        // Only the pixels need copying, since the tilemap was placed when the window was created.
        // The palette is still black at this point, so the page changes unseen and then fades in.
        if (mgr->windowIsActive)
            CopyWindowToVram(mgr->windowId, COPYWIN_GFX);
        // PRINT left the script index on its own command, so the duration is read here and the
        // index advanced afterwards. The frames spent fading out and drawing are not taken from
        // the page's time.
        mgr->timer = sCreditsScript[mgr->scrcmdidx].duration;
        mgr->scrcmdidx++;
        BeginNormalPaletteFade(TEXT_PALETTE_MASK, 0, 16, 0, RGB_BLACK);
        mgr->mainseqno = CREDITSSCENE_EXEC_CMD;
        return mgr->canSpeedThrough;
    case CREDITSSCENE_MAPNEXT_DESTROYWINDOW:
        if (!gPaletteFade.active)
        {
            DestroyCreditsWindow();
            mgr->mainseqno++;
        }
        break;
    case CREDITSSCENE_MAPNEXT_LOADMAP:
        if (DoOverworldMapScrollScene(mgr->whichCritter))
        {
            mgr->canSpeedThrough = 1;
            mgr->mainseqno = CREDITSSCENE_EXEC_CMD;
        }
        break;
    case CREDITSSCENE_MAP_LOADMAP_CREATESPRITES:
    {
        if (gPaletteFade.active)
            break;
        // The window and the scene step are reset only when a load begins. Doing so on a resumed
        // load would start it over on every frame.
        if (!sMapLoadPending)
        {
            DestroyCreditsWindow();
            mgr->subseqno = 0;
        }
        bool32 done = FALSE;
        // Unlike MAPNEXT, which takes one step a frame, this runs the load through within a frame
        // where it can. A load of 1500 steps would take 1024 now and 476 on the next frame, with
        // sMapLoadPending carrying it across.
        for (u32 step = 0; step < MAP_LOAD_BUDGET && !done; step++)
            done = DoOverworldMapScrollScene(mgr->whichCritter);
        sMapLoadPending = !done;
        if (!done)
            break;
        LoadPlayerOrRivalSprite(sMapSceneSpriteRows[mgr->whichCritter]);
        mgr->canSpeedThrough = 1;
        mgr->mainseqno = CREDITSSCENE_EXEC_CMD;
        break;
    }
    case CREDITSSCENE_CRITTER_DESTROY_ASSETS:
        if (!gPaletteFade.active)
        {
            // The fade is over, so the sprites and the window vanish behind a black screen. This
            // comes before the scene's own reset, while the sprite task still exists to supply the
            // sprite ids.
            DestroyPlayerOrRivalSprite();
            DestroyCreditsWindow();
            mgr->canSpeedThrough = 0;
            mgr->mainseqno++;
        }
        break;
    case CREDITSSCENE_CRITTER_SHOW:
        if (DoCreditsCritterScene(mgr->whichCritter))
            mgr->mainseqno = CREDITSSCENE_EXEC_CMD;
        break;
    case CREDITSSCENE_THEEND_DESTROY_ASSETS:
        if (!gPaletteFade.active)
        {
            DestroyCreditsWindow();
            mgr->canSpeedThrough = 0;
            mgr->mainseqno++;
        }
        break;
    case CREDITSSCENE_THEEND_SHOW:
        if (DoCopyrightOrTheEndGfxScene(mgr->whichCritter))
            mgr->mainseqno = CREDITSSCENE_EXEC_CMD;
        break;
    case CREDITSSCENE_WAITBUTTON:
        // The button is tested before the timer, so a press works on any frame of the wait. A
        // duration of 0 or 1 ends the wait on its first frame.
        if (gMain.newKeys & A_BUTTON)
        {
            EndOnWhite(mgr);
            break;
        }
        if (mgr->timer != 0)
            mgr->timer--;
        if (mgr->timer == 0)
            EndOnWhite(mgr);
        break;
    case CREDITSSCENE_TERMINATE:
        if (!gPaletteFade.active && mgr->windowIsActive)
            DestroyCreditsWindow();
        return 2;
    }
    return 0;
}

static void RunCreditsFrame(void)
{
    // The tasks move the sprites before the sprite buffer is built, so a movement shows up in the
    // same frame's buffer and not one frame late.
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void CB2_Credits(void)
{
    switch (RollCredits())
    {
    case 0:
        RunCreditsFrame();
        break;
    case 1:
        // The low bit hands these frames alternately to the credits and to the field, starting
        // with the credits since the counter begins at 0. Frames answered with 0 do not advance
        // it.
        if (sCreditsMgr->unk_1D & 1)
            Overworld_CreditsMainCB();
        else
            RunCreditsFrame();
        sCreditsMgr->unk_1D++;
        break;
    case 2:
        FlagClear(CREDITS_FLAG_NO_MAP_NAME);
        gDisableMapMusicChangeOnMapLoad = 0;
        Free(sCreditsMgr);
        sCreditsMgr = nullptr;
        SoftReset(RESET_ALL);
    }
}

u16 DoCredits(void)
{
    sCreditsMgr = (CreditsResources *)AllocZeroed(sizeof(CreditsResources));
    if (sCreditsMgr == nullptr)
        return 0;   // without its record the credits cannot run: the field goes on
    ResetTasks();
    // The record is zeroed, which suits the window flag and canSpeedThrough. The task id needs its
    // own empty value, because 0 can be a real task and LoadPlayerOrRivalSprite would take it for
    // existing sprites.
    sCreditsMgr->taskId = CREDITS_TASK_NONE;
    sCreditsMgr->unk_1D = 0;
    sMapLoadPending = FALSE;
    ResetSpriteData();
    // Installed last, since the callback reads sCreditsMgr on its first frame.
    SetMainCallback2(CB2_Credits);
    return 0;
}
