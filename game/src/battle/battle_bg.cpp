// The battle backgrounds: the layer and window set-up, the text box and the
// menu window graphics, the terrain choice and its pictures, the entry
// backgrounds the intro slide uncovers, the window colour fix-up, and the
// link VS screen with its names, party balls and outcome texts.
#include "battle/battle_bg.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "system/trig.h"
#include "critter/critter.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(BgTemplate, gBattleBgTemplates, BATTLE_BG_TEMPLATE_COUNT);
PC_ASSET_DATA(WindowTemplate, sStandardBattleWindowTemplates, BATTLE_WINDOW_TEMPLATE_COUNT);
PC_ASSET_DATA(u8, gBattleInterface_Textbox_Gfx, BATTLE_TEXTBOX_GFX_SIZE);
PC_ASSET_DATA(u8, gBattleInterface_Textbox_Tilemap, BATTLE_TEXTBOX_TILEMAP_SIZE);
PC_ASSET_DATA(u8, gBattleInterface_Textbox_Pal, BATTLE_TEXTBOX_PAL_SIZE);

PC_ASSET_DATA(BattleBackground, sBattleTerrainTable, BATTLE_TERRAIN_COUNT);
// Each of these five lines names one address field by its offset within a record and gives the
// record size as the step to the next one. They match the five fields that the loaders below pass
// on as PcAddr words.
PC_ASSET_ADDRS(sBattleTerrainTable, offsetof(BattleBackground, tileset), sizeof(BattleBackground));
PC_ASSET_ADDRS(sBattleTerrainTable, offsetof(BattleBackground, tilemap), sizeof(BattleBackground));
PC_ASSET_ADDRS(sBattleTerrainTable, offsetof(BattleBackground, entryTileset), sizeof(BattleBackground));
PC_ASSET_ADDRS(sBattleTerrainTable, offsetof(BattleBackground, entryTilemap), sizeof(BattleBackground));
PC_ASSET_ADDRS(sBattleTerrainTable, offsetof(BattleBackground, palette), sizeof(BattleBackground));

PC_ASSET_DATA(u8, gVsFrame_Gfx, VS_FRAME_GFX_SIZE);
PC_ASSET_DATA(u8, gVsFrame_Tilemap, VS_FRAME_TILEMAP_SIZE);
PC_ASSET_DATA(u8, gVsFrame_Pal, VS_FRAME_PAL_SIZE);
// The element type is u32, so the byte size is divided by 4 to give the element count.
PC_ASSET_DATA(u32, gVsLettersGfx, VS_LETTERS_GFX_SIZE / 4);
PC_ASSET_DATA(u8, gText_Win, VS_OUTCOME_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Loss, VS_OUTCOME_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Draw, VS_OUTCOME_TEXT_CAPACITY);

// An unknown background or field gives 0, which a caller can't tell from a field that really holds
// 0.
u8 GetBattleBgTemplateData(u8 bg, u8 field)
{
    if (bg >= BATTLE_BG_TEMPLATE_COUNT)
        return 0;
    const BgTemplate &t = gBattleBgTemplates[bg];
    switch (field)
    {
    case BATTLE_BG_FIELD_BG:
        return t.bg;
    case BATTLE_BG_FIELD_CHAR_BASE:
        return t.charBaseIndex;
    case BATTLE_BG_FIELD_MAP_BASE:
        return t.mapBaseIndex;
    case BATTLE_BG_FIELD_SCREEN_SIZE:
        return t.screenSize;
    case BATTLE_BG_FIELD_PALETTE_MODE:
        return t.paletteMode;
    case BATTLE_BG_FIELD_PRIORITY:
        return t.priority;
    case BATTLE_BG_FIELD_BASE_TILE:
        // The cast keeps the low eight bits, so a base tile of 0x100 or more does not come back
        // whole.
        return (u8)t.baseTile;
    }
    return 0;
}

// --- Layers and windows ---

// The windows as InitWindows reads them: the object's last entry always ends
// the list.
static const WindowTemplate *BattleWindowTemplates(void)
{
    // The end mark is written on each call, before InitWindows walks the list. The table's last
    // slot is therefore never free for a real window.
    sStandardBattleWindowTemplates[BATTLE_WINDOW_TEMPLATE_COUNT - 1] = DUMMY_WIN_TEMPLATE;
    return sStandardBattleWindowTemplates;
}

#define BATTLE_INTERRUPTS (INTR_FLAG_VBLANK | INTR_FLAG_VCOUNT | INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL)
// 0x8000 is the sprite window, 0x2000 window 0, 0x1000 sprites and 0x40 the one-dimensional
// mapping. Bits 8-11 are clear, so writing this value leaves all four backgrounds switched off
// until they are shown one by one.
#define BATTLE_DISPCNT 0xB040   // one-dimensional sprite tiles, sprites, window 0, sprite window

// The order matters: old layer state is cleared first, then the backgrounds are set up, then the
// windows that are drawn on them. Text printers are stopped last, so none goes on printing into a
// window of the earlier set.
void BattleInitBgsAndWindows(void)
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, gBattleBgTemplates, BATTLE_BG_TEMPLATE_COUNT);
    InitWindows(BattleWindowTemplates());
    DeactivateAllTextPrinters();
}

void InitBattleBgsVideo(void)
{
    EnableInterrupts(BATTLE_INTERRUPTS);
    BattleInitBgsAndWindows();
    // The three blend registers are cleared so that no fade or transparency from the previous
    // screen carries over. The display control is written after the layers are set up.
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_DISPCNT, BATTLE_DISPCNT);
}

// --- Game data through its addresses ---

// LZ77 data a table word names; null when the word names no place.
static const void *CompressedAt(PcAddr addr)
{
    // The size asked for is that of the header alone, since the unpacked length is only known once
    // the header can be read.
    return PcPtrAtChecked(addr, COMPRESSED_DATA_HEADER_SIZE);
}

// vramOffset counts bytes from the start of video memory. When the word names no place, nothing is
// written and the old tiles or map stay.
static void DecompressToVram(PcAddr addr, u32 vramOffset)
{
    const void *src = CompressedAt(addr);
    if (src != nullptr)
        LZDecompressVram(src, gPcVram + vramOffset);
}

static void LoadPaletteAt(PcAddr addr, u16 offset, u16 size)
{
    const void *src = CompressedAt(addr);
    if (src != nullptr)
        LoadCompressedPalette((const u32 *)src, offset, size);
}

#define TERRAIN_TILES_VRAM 0x8000   // character block 2
// A screen block is 0x800 bytes, so 0xD000 is block 26 and ENTRY_TILEMAP_VRAM at 0xE000 is block
// 28, the same block VS_BG1_CNT selects.
#define TERRAIN_TILEMAP_VRAM 0xD000
#define TERRAIN_PAL_OFFSET 0x20   // background palettes 2-4
// Palette offsets count colours but sizes count bytes. 0x60 bytes are 48 colours, which from
// colour 0x20 fill 0x20 to 0x4F, or three palettes of 16.
#define TERRAIN_PAL_SIZE 0x60
#define ENTRY_TILES_VRAM 0x4000   // character block 1
#define ENTRY_TILEMAP_VRAM 0xE000
#define OBJ_VRAM_OFFSET 0x10000

// The range check here covers the override's last case, which hands back gBattleTerrain as it
// stands.
void LoadBattleTerrainGfx(u16 terrain)
{
    if (terrain >= BATTLE_TERRAIN_COUNT)
        terrain = BATTLE_TERRAIN_PLAIN;   // the plain terrain uses the building tiles
    const BattleBackground &bg = sBattleTerrainTable[terrain];
    DecompressToVram(bg.tileset, TERRAIN_TILES_VRAM);
    DecompressToVram(bg.tilemap, TERRAIN_TILEMAP_VRAM);
    LoadPaletteAt(bg.palette, TERRAIN_PAL_OFFSET, TERRAIN_PAL_SIZE);
}

// The terrain is used as an index without a check, so callers pass a constant or a value already
// compared with BATTLE_TERRAIN_COUNT. No palette is loaded: the entry picture is drawn with the
// colours already in place.
static void LoadEntryGfx(u16 terrain)
{
    const BattleBackground &bg = sBattleTerrainTable[terrain];
    DecompressToVram(bg.entryTileset, ENTRY_TILES_VRAM);
    DecompressToVram(bg.entryTilemap, ENTRY_TILEMAP_VRAM);
}

// --- Terrain choice ---

#define TRAINER_CLASS_LEADER 84
#define TRAINER_CLASS_CHAMPION 90
#define TERRAIN_LINK_TYPES (BATTLE_TYPE_LINK | BATTLE_TYPE_CARDSCAN_TRAINER | BATTLE_TYPE_BATTLE_TOWER | \
                            BATTLE_TYPE_TRAINER_TOWER)

struct MapBattleScene
{
    u8 mapScene;
    u8 terrain;
};

// Scene 0 has no row because GetBattleTerrainOverride takes it to mean that the map sets no scene.
static const MapBattleScene sMapBattleSceneMapping[] = {
    {1, BATTLE_TERRAIN_GYM},
    {2, 14},
    {3, 13},
    {4, 15},
    {5, 16},
    {6, 17},
    {7, 18},
    {8, BATTLE_TERRAIN_LINK},
};

static u8 OpponentTrainerClass(void)
{
    // An opponent number past the table gives class 0, which is neither the leader nor the
    // champion class, so the battle is treated as one with an ordinary trainer.
    if (gTrainerBattleOpponent_A >= TRAINERS_COUNT)
        return 0;
    return gTrainers[gTrainerBattleOpponent_A].trainerClass;
}

static bool8 IsSpecialTrainerClass(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
        return FALSE;
    u8 trainerClass = OpponentTrainerClass();
    return trainerClass == TRAINER_CLASS_LEADER || trainerClass == TRAINER_CLASS_CHAMPION;
}

// The first match wins: link types, then BATTLE_TYPE_CRITTERDUDE, the trainer's class, the map's
// scene and last gBattleTerrain. A leader met on a map with scene 1 thus gets
// BATTLE_TERRAIN_LEADER and not BATTLE_TERRAIN_GYM.
u8 GetBattleTerrainOverride(void)
{
    if (gBattleTypeFlags & TERRAIN_LINK_TYPES)
        return BATTLE_TERRAIN_LINK;
    if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
    {
        // This is the one branch that changes gBattleTerrain as well, so later readers of the
        // global see grass too. The other branches leave it alone.
        gBattleTerrain = BATTLE_TERRAIN_GRASS;
        return BATTLE_TERRAIN_GRASS;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        u8 trainerClass = OpponentTrainerClass();
        if (trainerClass == TRAINER_CLASS_LEADER)
            return BATTLE_TERRAIN_LEADER;
        if (trainerClass == TRAINER_CLASS_CHAMPION)
            return BATTLE_TERRAIN_CHAMPION;
    }
    // Trainers of any other class fall through to here and are treated like battles without a
    // trainer.
    u8 scene = GetCurrentMapBattleScene();
    if (scene != 0)
    {
        for (const MapBattleScene &entry : sMapBattleSceneMapping)
            if (entry.mapScene == scene)
                return entry.terrain;
        // A scene without a row gives the plain terrain, and gBattleTerrain is not consulted.
        return BATTLE_TERRAIN_PLAIN;
    }
    return gBattleTerrain;
}

void DrawMainBattleBackground(void)
{
    LoadBattleTerrainGfx(GetBattleTerrainOverride());
}

// --- Text box and menu windows ---

#define MENU_FRAME_WINDOW 2
#define MENU_FRAME_TILES_A 0x12
#define MENU_FRAME_TILES_B 0x22
#define MENU_FRAME_PAL 0x10
#define MESSAGE_FRAME_TILES 0x30
#define MESSAGE_FRAME_PAL 0x70
#define MENU_WINDOW_TYPES (BATTLE_TYPE_FIRST_BATTLE | BATTLE_TYPE_CRITTERDUDE)

static void SetBothPaletteBuffers(u16 index, u16 colour)
{
    // The unfaded buffer is what a fade starts from and the faded one is what gets shown, so a
    // colour set in only one of them would be lost or appear late.
    gPlttBufferUnfaded[index] = colour;
    gPlttBufferFaded[index] = colour;
}

void LoadBattleMenuWindowGfx(void)
{
    // The same frame is loaded at two tile positions and shares one palette, colours 0x10 to 0x1F.
    LoadUserWindowGfx(MENU_FRAME_WINDOW, MENU_FRAME_TILES_A, MENU_FRAME_PAL);
    LoadUserWindowGfx(MENU_FRAME_WINDOW, MENU_FRAME_TILES_B, MENU_FRAME_PAL);
    // 0x5C to 0x5F are colours 12 to 15 of palette 5. They are set in the unfaded buffer and then
    // copied across in one go, four colours of two bytes.
    gPlttBufferUnfaded[0x5C] = RGB(9, 9, 9);
    gPlttBufferUnfaded[0x5D] = RGB(9, 9, 9);
    gPlttBufferUnfaded[0x5E] = RGB_WHITE;
    gPlttBufferUnfaded[0x5F] = RGB(26, 26, 25);
    memcpy(&gPlttBufferFaded[0x5C], &gPlttBufferUnfaded[0x5C], 4 * sizeof(u16));
    if (gBattleTypeFlags & MENU_WINDOW_TYPES)
    {
        LoadPalette(GetStdMenuPalette(), MESSAGE_FRAME_PAL, 0x20);
        LoadMenuMessageWindowGfx(0, MESSAGE_FRAME_TILES, MESSAGE_FRAME_PAL);
        // 0x76 is colour 6 of palette 7, the palette both calls above are pointed at, so it has to
        // be set after them. BattleInterfaceSetWindowPals uses the same colour number 6 for the
        // message frame's tiles.
        SetBothPaletteBuffers(0x76, 0);
    }
}

void LoadBattleTextboxAndBackground(void)
{
    // The text box is unpacked at the very start of video memory before the frames are loaded, so
    // where their tiles fall inside its range the frames end up on top.
    LZDecompressVram(gBattleInterface_Textbox_Gfx, gPcVram);
    CopyToBgTilemapBuffer(0, gBattleInterface_Textbox_Tilemap, 0, 0);
    CopyBgTilemapBufferToVram(0);
    // 64 bytes are 32 colours, palettes 0 and 1. The menu frame then puts its own colours at 0x10,
    // which is palette 1, so swapping these two calls would give the frame the wrong colours.
    LoadCompressedPalette((const u32 *)gBattleInterface_Textbox_Pal, 0, 64);
    LoadBattleMenuWindowGfx();
    DrawMainBattleBackground();
}

// --- Entry backgrounds ---

#define VS_FRAME_PAL_OFFSET 0x60   // background palette 6
// 0x4000 selects the 64 x 32 size, 0x1C00 is screen block 28 and 0x04 is character block 1. The
// priority bits are 0, so this layer is in front.
#define VS_BG1_CNT 0x5C04          // character block 1, screen block 28, 64 x 32 tiles
// Bits 1, 2, 4 and 5 let BG1, BG2, sprites and colour effects through, while BG0 and BG3 are
// masked. As the same value goes to both registers, the inside and the outside of window 0 look
// alike.
#define VS_WIN_CONTROL 0x36
// This is the same -164 that InitLinkBattleVsScreen takes off its cosine. Stored unsigned it is
// 65372, and the scroll register's nine bits see 348.
#define VS_SCROLL_Y_START ((u16)-164)

static const CompressedSpriteSheet sVsLettersSpriteSheet = {gVsLettersGfx, VS_LETTERS_TILES_SIZE, VS_LETTERS_TAG};

static void DrawVsFrame(void)
{
    LZDecompressVram(gVsFrame_Gfx, gPcVram + ENTRY_TILES_VRAM);
    LZDecompressVram(gVsLettersGfx, gPcVram + OBJ_VRAM_OFFSET);
    LoadCompressedPalette((const u32 *)gVsFrame_Pal, VS_FRAME_PAL_OFFSET, 0x20);
    // The size is given twice, once to the background code that places the tilemap and once to the
    // hardware register below, and the two have to agree.
    SetBgAttribute(1, BG_ATTR_SCREENSIZE, 1);
    SetGpuReg(REG_OFFSET_BG1CNT, VS_BG1_CNT);
    CopyToBgTilemapBuffer(1, gVsFrame_Tilemap, 0, 0);
    // Both layers hold the same picture. They are kept apart by their scroll values alone, which
    // lets the two halves of the VS screen move separately.
    CopyToBgTilemapBuffer(2, gVsFrame_Tilemap, 0, 0);
    CopyBgTilemapBufferToVram(1);
    CopyBgTilemapBufferToVram(2);
    SetGpuReg(REG_OFFSET_WININ, VS_WIN_CONTROL);
    SetGpuReg(REG_OFFSET_WINOUT, VS_WIN_CONTROL);
    gBattle_BG1_Y = VS_SCROLL_Y_START;
    gBattle_BG2_Y = VS_SCROLL_Y_START;
    LoadCompressedSpriteSheetUsingHeap(&sVsLettersSpriteSheet);
}

void DrawBattleEntryBackground(void)
{
    // BATTLE_TYPE_LINK is also part of TERRAIN_LINK_TYPES, so it must be tested first. Otherwise
    // link battles would get the building entry and never the VS frame.
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
        DrawVsFrame();
    else if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
        LoadEntryGfx(BATTLE_TERRAIN_GRASS);
    else if (gBattleTypeFlags & TERRAIN_LINK_TYPES)
        LoadEntryGfx(BATTLE_TERRAIN_BUILDING);
    else if (gBattleTypeFlags & BATTLE_TYPE_TERROX_TIDALON)
        LoadEntryGfx(GetGameVersion() == 4 ? BATTLE_TERRAIN_CAVE : BATTLE_TERRAIN_WATER);
    else if (IsSpecialTrainerClass() || GetCurrentMapBattleScene() != 0)
        LoadEntryGfx(BATTLE_TERRAIN_BUILDING);
    else if (gBattleTerrain >= BATTLE_TERRAIN_COUNT)
        LoadEntryGfx(BATTLE_TERRAIN_PLAIN);   // the building entry, as every terrain from 8 on
    else
        LoadEntryGfx(gBattleTerrain);
}

// --- Window colours ---

// Colour 0 of every 4-bit pixel in [start, end) of background video memory
// becomes `colour`.
static void ReplaceColourZero(u32 start, u32 end, u8 colour)
{
    // Each byte holds two pixels, one in each half, and each half is tested by itself. With colour
    // 15, 0x30 becomes 0x3F; with colour 6, 0x00 becomes 0x66. The colour must stay below 16 or it
    // would spill into the neighbouring pixel.
    for (u32 i = start; i < end; i++)
    {
        u8 b = gPcVram[i];
        if ((b & 0x0F) == 0)
            b = (u8)(b | colour);
        if ((b & 0xF0) == 0)
            b = (u8)(b | (colour << 4));
        gPcVram[i] = b;
    }
}

void BattleInterfaceSetWindowPals(void)
{
    // At 32 bytes a tile, 0x240 to 0x35F are tiles 0x12 to 0x1A, starting at MENU_FRAME_TILES_A,
    // and 0x600 to 0x83F are tiles 0x30 to 0x41, starting at MESSAGE_FRAME_TILES. Colour 0 is
    // transparent on a background, so this makes the frames' empty pixels solid. It must run after
    // the frames are loaded, as loading brings the zeros back.
    ReplaceColourZero(0x240, 0x360, 15);
    ReplaceColourZero(0x600, 0x840, 6);
}

// --- The link VS screen ---

#define VS_WINDOW_NAME_LEFT 15
#define VS_WINDOW_NAME_RIGHT 16
#define VS_WINDOW_MULTI_NAME 17
#define VS_WINDOW_DRAW 21
#define VS_WINDOW_OUTCOME_LEFT 22
#define VS_WINDOW_OUTCOME_RIGHT 23
#define VS_BALL_TILE 0x6001
#define VS_BALL_PALETTE 0x11
#define SE_VS_SCREEN 113

// A link player's name cut to its field: a peer's name without an end mark
// prints no farther.
static void PutLinkPlayerName(u8 player, u8 windowId)
{
    // The buffer is one byte longer than the field, so the end mark fits even when the name fills
    // it.
    u8 name[sizeof(gLinkPlayers[0].name) + 1];
    memcpy(name, gLinkPlayers[player].name, sizeof(gLinkPlayers[0].name));
    name[sizeof(gLinkPlayers[0].name)] = EOS;
    BattlePutTextOnWindow(name, windowId);
}

static u8 LinkId(u8 player)
{
    // Both values come down to 0-3, so the result can be used to pick one of the four name
    // windows.
    return (u8)(gLinkPlayers[player & 3].id & 3);
}

// Ball states come from the task's data[3] and data[4], two bits a ball with the first ball
// lowest. In a multi battle each word holds two players of three balls, six bits each: data[3]
// serves ids 0 and 2, data[4] ids 1 and 3. In other battles a word holds one player's six balls.
void DrawLinkBattleParticipantCritterBalls(u8 taskId, u8 multiplayerId, u8 bgId, u8 destX, u8 destY)
{
    s16 *data = gTasks[taskId].data;
    u16 states;
    u8 count;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        u16 own = (u16)data[3];
        u16 other = (u16)data[4];
        // data[5] marks the screen shown after the battle. There the two halves of data[4] change
        // places, so ids 1 and 3 read the opposite six bits.
        bool8 atEnd = data[5] != 0;
        switch (multiplayerId & 3)
        {
        case 0:
            states = own & 0x3F;
            break;
        case 1:
            states = atEnd ? (other >> 6) & 0x3F : other & 0x3F;
            break;
        case 2:
            states = (own >> 6) & 0x3F;
            break;
        default:
            states = atEnd ? other & 0x3F : (other >> 6) & 0x3F;
            break;
        }
        count = 3;
    }
    else
    {
        // Here multiplayerId is a player index and not a link id: the local player's balls are in
        // data[3] and the other's in data[4].
        states = (u16)(multiplayerId == gBattleStruct->multiplayerId ? data[3] : data[4]);
        count = 6;
    }
    u16 tiles[6];
    // The state is added to the first ball tile. States of 0x27 hold 3, 1 and 2 from the lowest
    // bits up, giving tiles 0x6004, 0x6002 and 0x6003.
    for (u8 i = 0; i < count; i++)
        tiles[i] = (u16)(VS_BALL_TILE + ((states >> (i * 2)) & 3));
    CopyToBgTilemapBufferRect_ChangePalette(bgId, tiles, destX, destY, count, 1, VS_BALL_PALETTE);
    CopyBgTilemapBufferToVram(bgId);
}

void DrawLinkBattleVsScreenOutcomeText(void)
{
    if (gBattleOutcome == B_OUTCOME_DREW)
    {
        BattlePutTextOnWindow(gText_Draw, VS_WINDOW_DRAW);
        return;
    }
    u8 ownId = LinkId(gBattleStruct->multiplayerId);
    // In a multi battle the even link ids stand on the left; otherwise only id 0 does.
    bool8 ownLeft = (gBattleTypeFlags & BATTLE_TYPE_MULTI) ? (ownId & 1) == 0 : ownId == 0;
    // The outcome is the local player's, and this turns it into a side. For id 1, a win gives true
    // == false, so the win text goes right; a loss gives false == false, so it goes left. Anything
    // but a win or a draw counts as a loss.
    bool8 leftWon = (gBattleOutcome == B_OUTCOME_WON) == (ownLeft != 0);
    BattlePutTextOnWindow(gText_Win, leftWon ? VS_WINDOW_OUTCOME_LEFT : VS_WINDOW_OUTCOME_RIGHT);
    BattlePutTextOnWindow(gText_Loss, leftWon ? VS_WINDOW_OUTCOME_RIGHT : VS_WINDOW_OUTCOME_LEFT);
}

// 64 x 64 letters, affine double size: the letters grow and fade out on
// their own callbacks (animation 1).
static const OamData sOamData_VsLetter = {
    .y = 0,
    .affineMode = 3,
    .objMode = 0,
    .mosaic = 0,
    .bpp = 0,
    .shape = 0,
    .x = 0,
    .matrixNum = 0,
    .size = 3,
    .tileNum = 0,
    .priority = 0,
    .paletteNum = 0,
    .affineParam = 0,
};
static const AffineAnimCmd sAffineAnim_VsLetterStill[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_END};
// The first frame sets the scale to 0x100 and the second adds 0x10 for 16 frames, ending at 0x200,
// twice the start.
static const AffineAnimCmd sAffineAnim_VsLetterGrow[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0),
                                                         AFFINE_ANIM_FRAME(0x10, 0x10, 0, 16), AFFINE_ANIM_END};
static const AffineAnimSeq sAffineAnims_VsLetter[] = {sAffineAnim_VsLetterStill, sAffineAnim_VsLetterGrow};

static const SpriteTemplate sVsLetter_V_SpriteTemplate = {
    VS_LETTERS_TAG,
    VS_LETTERS_TAG,
    &sOamData_VsLetter,
    gDummySpriteAnimTable,
    nullptr,
    sAffineAnims_VsLetter,
    SpriteCB_VsLetterDummy,
};
static const SpriteTemplate sVsLetter_S_SpriteTemplate = sVsLetter_V_SpriteTemplate;

#define VS_LETTER_V_X 108
#define VS_LETTER_S_X 132
#define VS_LETTER_Y 80
// A 64 x 64 picture of 4-bit pixels takes 8 x 8 tiles, so the S begins 64 tiles after the V in the
// shared sheet.
#define VS_LETTER_S_TILES 64

static void CreateVsLetters(void)
{
    u8 palette = AllocSpritePalette(VS_LETTERS_TAG);
    // Sprite colours start at 0x100, so for palette 2 this sets 0x12F, its last colour. With no
    // palette free the number is out of range and nothing is written.
    if (palette < 16)
        SetBothPaletteBuffers((u16)(0x100 + palette * 16 + 15), RGB_WHITE);
    u8 v = CreateSprite(&sVsLetter_V_SpriteTemplate, VS_LETTER_V_X, VS_LETTER_Y, 0);
    u8 s = CreateSprite(&sVsLetter_S_SpriteTemplate, VS_LETTER_S_X, VS_LETTER_Y, 0);
    // The ids are stored even when no sprite could be made, which is why ShowVsLetter checks them
    // again.
    gBattleStruct->linkBattleVsSpriteId_V = v;
    gBattleStruct->linkBattleVsSpriteId_S = s;
    if (v < MAX_SPRITES)
        gSprites[v].invisible = TRUE;
    if (s < MAX_SPRITES)
        gSprites[s].invisible = TRUE;
}

static void ShowVsLetter(u8 spriteId, s16 side)
{
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->invisible = FALSE;
    // The shift is added to the current tile number, so this may run only once for each S sprite.
    if (side != 0)
        sprite->oam.tileNum += VS_LETTER_S_TILES;
    sprite->data[0] = side;
    sprite->data[1] = sprite->x;
    sprite->data[2] = 0;
}

static void DrawVsNamesAndBalls(u8 taskId)
{
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        for (u8 i = 0; i < MAX_LINK_PLAYERS && i < 4; i++)
        {
            u8 id = LinkId(i);
            PutLinkPlayerName(i, (u8)(VS_WINDOW_MULTI_NAME + id));
            // Id 3, for instance, gets window 20 and its balls on BG2 in row 8, while id 0 gets
            // window 17, BG1 and row 4.
            DrawLinkBattleParticipantCritterBalls(taskId, id, (id & 1) ? 2 : 1, 2, id < 2 ? 4 : 8);
        }
        return;
    }
    // The player with link id 0 is always on the left.
    u8 self = gBattleStruct->multiplayerId & 1;
    u8 left = LinkId(self) == 0 ? self : (u8)(self ^ 1);
    u8 right = (u8)(left ^ 1);
    PutLinkPlayerName(left, VS_WINDOW_NAME_LEFT);
    PutLinkPlayerName(right, VS_WINDOW_NAME_RIGHT);
    // The player index is passed and not the link id, because the callee compares it with
    // gBattleStruct->multiplayerId.
    DrawLinkBattleParticipantCritterBalls(taskId, left, 1, 2, 7);
    DrawLinkBattleParticipantCritterBalls(taskId, right, 2, 2, 7);
}

// A task that moves one state at a time through data[0]: names and balls, hidden letters, then the
// slide. data[1] and data[2] are the angles of BG1 and BG2, data[3] and data[4] the ball states,
// and data[5] is non-zero for the screen after the battle.
void InitLinkBattleVsScreen(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        DrawVsNamesAndBalls(taskId);
        data[0]++;
        break;
    case 1:
        CreateVsLetters();
        data[0]++;
        break;
    case 2:
        gBattle_BG1_X = (u16)(-20 - Sin2((u16)data[1]) / 32);
        gBattle_BG2_X = (u16)(-140 - Sin2((u16)data[2]) / 32);
        if (data[5] != 0)
        {
            // The height is fixed here, so the layers only move sideways. If the cosine of 0 is
            // 4096, this is also where the curve below comes to rest: 128 - 164 = -36.
            gBattle_BG1_Y = (u16)-36;
            gBattle_BG2_Y = (u16)-36;
        }
        else
        {
            gBattle_BG1_Y = (u16)(Cos2((u16)data[1]) / 32 - 164);
            gBattle_BG2_Y = (u16)(Cos2((u16)data[2]) / 32 - 164);
        }
        // The scroll is written before this test, so the resting position is set on the last pass
        // too. data[2] falls by 2 and must hit 0 exactly, so it has to start even.
        if (data[2] != 0)
        {
            data[2] -= 2;
            data[1] += 2;
            break;
        }
        if (data[5] != 0)
            DrawLinkBattleVsScreenOutcomeText();
        PlaySE(SE_VS_SCREEN);
        // The task's data must not be read after this point, as the slot is free again. The
        // letters need only the ids kept in gBattleStruct.
        DestroyTask(taskId);
        ShowVsLetter(gBattleStruct->linkBattleVsSpriteId_V, 0);
        ShowVsLetter(gBattleStruct->linkBattleVsSpriteId_S, 1);
        break;
    }
}
