// The world of the item-use scene: the scene world (creatures, pictures,
// fonts, songs with fanfare 257) plus the scene's layers and windows, zoom
// scales and affine animations, sprite shapes, one-letter texts, item icons
// for a potion, a stone and a machine, a glyph sheet whose minus sign carries
// a mark, and a scene run through the harness that reports what it saw.
#pragma once
#include <cstddef>
#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "critter_world.h"
#include "font_support.h"
#include "game_text.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/item_menu_icons.h"
#include "lz77_support.h"
#include "party/item_use_scene.h"
#include "scene_harness.h"
#include "scene_world.h"
#include "system/main.h"
#include "system/sound.h"
#include "pc_asset.h"

namespace item_use_world {

constexpr u16 kPotion = critter_world::kItemPotion;
constexpr u16 kStone = critter_world::kItemStone;
constexpr u16 kMachine = 289;   // the first machine
constexpr u8 kSlot = 1;
constexpr s16 kCritterY1 = 72;
constexpr s16 kCritterY2 = 48 + 8;   // the species' y attribute is 8
constexpr u16 kScales[NUM_CLOSENESS] = {256, 320, 384, 512};
constexpr u8 kMinusMarkRow = 3;   // the minus glyph's extra pixel, below (0, 0)

// Affine animation n of a table: its scale at once, then `steps` frames of
// a small change, then the end.
inline void SetZoomAnims(AffineAnimCmd *cmds, u8 steps)
{
    for (int n = 0; n < NUM_CLOSENESS; n++)
    {
        AffineAnimCmd *seq = cmds + n * ITEM_USE_AFFINE_CMD_CAPACITY;
        seq[0].frame = {(s16)kScales[n], (s16)kScales[n], 0, 0};
        int i = 1;
        if (steps != 0)
            seq[i++].frame = {-4, -4, 0, steps};
        seq[i].end = {AFFINE_ANIM_CMD_END, 0};
    }
}

inline OamData Oam(u8 shape, u8 size, u8 affineMode = 0)
{
    OamData oam = {};
    oam.shape = shape;
    oam.size = size;
    oam.affineMode = affineMode;
    return oam;
}

// Icon tiles of colour 1 and a palette whose colours are 0x0400 + i.
inline u8 gItemIconTestTiles[ITEM_ICON_COUNT][ITEM_ICON_TILES_SIZE + 64];
PC_GAME_RECORD(gItemIconTestTiles);
inline u8 gItemIconTestPal[ITEM_ICON_COUNT][64];
PC_GAME_RECORD(gItemIconTestPal);

inline void InstallIcon(u16 item)
{
    u8(&sTiles)[ITEM_ICON_COUNT][ITEM_ICON_TILES_SIZE + 64] = gItemIconTestTiles;
    u8(&sPal)[ITEM_ICON_COUNT][64] = gItemIconTestPal;
    u8 tiles[ITEM_ICON_TILES_SIZE];
    memset(tiles, 0x11, sizeof(tiles));
    u16 pal[16];
    for (int i = 0; i < 16; i++)
        pal[i] = (u16)(0x0400 + i);
    orvane_test::WriteLz77Literals(tiles, sizeof(tiles), sTiles[item], sizeof(sTiles[item]));
    orvane_test::WriteLz77Literals(pal, sizeof(pal), sPal[item], sizeof(sPal[item]));
    sItemIconTable[item] = {PcAddrOf(sTiles[item]), PcAddrOf(sPal[item])};
}

inline void SetSceneText(u8 *dest, std::vector<u8> text)
{
    memset(dest, EOS, ITEM_USE_TEXT_CAPACITY);
    memcpy(dest, text.data(), text.size() < ITEM_USE_TEXT_CAPACITY ? text.size() : ITEM_USE_TEXT_CAPACITY);
}

// The space leaves no ink; the minus sign has a second pixel.
inline void MarkGlyphs()
{
    u16 *space = sFontNormalLatinGlyphs + CHAR_SPACE * 4 * GLYPH_TILE_WORDS;
    memset(space, 0, 4 * GLYPH_TILE_WORDS * sizeof(u16));
    orvane_test::SetTilePixel(sFontNormalLatinGlyphs + CHAR_HYPHEN * 4 * GLYPH_TILE_WORDS, 0, kMinusMarkRow, 1);
}

inline void InstallSceneData()
{
    using orvane_test::Text;
    sPowersOfTen[0] = 1;
    for (int i = 1; i < 10; i++)
        sPowersOfTen[i] = sPowersOfTen[i - 1] * 10;
    for (int d = 0; d < 16; d++)
        sDigits[d] = (u8)(d < 10 ? CHAR_0 + d : CHAR_A + d - 10);
    const BgTemplate bgs[2] = {
        {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0},
        {.bg = 3, .charBaseIndex = 1, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0},
    };
    memcpy(sBgTemplates_CRSA, bgs, sizeof(bgs));
    sWindowTemplates_CRSA[0] = {0, 2, 15, 26, 4, 15, 0x20};
    sWindowTemplates_CRSA[1] = {0, 19, 1, 10, 12, 15, 0x88};
    sWindowTemplates_CRSA[2] = DUMMY_WIN_TEMPLATE;
    u8 bgTiles[64];
    memset(bgTiles, 0x22, sizeof(bgTiles));
    orvane_test::WriteLz77Literals(bgTiles, sizeof(bgTiles), sBg_Gfx, sizeof(sBg_Gfx));
    memset(sBg_Tilemap, 0, sizeof(sBg_Tilemap));
    for (int i = 0; i < 16; i++)
    {
        sBg_Pal_CRSA[i] = (u16)(0x0100 + i);
        sBg_TmHm_Pal[i] = (u16)(0x0200 + i);
        sStar_Pal[i] = sDots_Pal[i] = sLevelUp_Pal[i] = (u16)(0x0300 + i);
    }
    memcpy(sAffineScales, kScales, sizeof(kScales));
    memset(sAffineAnims_Zoom, 0, sizeof(sAffineAnims_Zoom));
    memset(sAffineAnims_ItemZoom, 0, sizeof(sAffineAnims_ItemZoom));
    SetZoomAnims(sAffineAnims_Zoom, 0);
    SetZoomAnims(sAffineAnims_ItemZoom, 10);
    sOamData_CritterSprite[0] = Oam(OAM_SQUARE, 3, OAM_AFFINE_DOUBLE);
    sOamData_Star[0] = Oam(OAM_SQUARE, 1);
    sOamData_Dots[0] = Oam(OAM_SQUARE, 0);
    sOamData_LevelUpVertical[0] = Oam(OAM_TALL, 0);
    memset(sStar_Gfx, 0x33, sizeof(sStar_Gfx));
    memset(sDots_Gfx, 0x44, sizeof(sDots_Gfx));
    memset(sLevelUp_Gfx, 0x55, sizeof(sLevelUp_Gfx));
    const s8 stars[STAR_COUNT * 2] = {-8, -8, 8, -8, 0, 8};
    memcpy(sStarCoordOffsets, stars, sizeof(stars));
    for (int n = 0; n < 2; n++)
    {
        sAnims_Dots[n * ITEM_USE_ANIM_CMD_CAPACITY].word = AnimCmdFrameWord(0, 1);
        sAnims_Dots[n * ITEM_USE_ANIM_CMD_CAPACITY + 1].word = 0xFFFF;
    }
    // The species' picture attributes: item x/y and machine x/y 40, y 8.
    for (int s = 0; s < CRSA_SPECIES_COUNT; s++)
        for (int a = 0; a < CRSA_CRITTER_ATTR_COUNT; a++)
            sCritterPosAttributes[s * CRSA_CRITTER_ATTR_COUNT + a] = a == CRSA_CRITTER_ATTR_Y_OFFSET ? 8 : 40;

    SetSceneText(gText_WasUsedOn, Text("W"));
    SetSceneText(gText_Period, Text("P"));
    SetSceneText(gText_Counting_1, Text("AB"));
    SetSceneText(gText_Counting_2And, Text("C"));
    SetSceneText(gText_Poof, Text("DE"));
    SetSceneText(gText_CritterForgotMove, Text("F"));
    SetSceneText(gText_And, Text("N"));
    SetSceneText(gText_MachineSet, Text("S"));
    SetSceneText(gText_Huh, Text("H"));
    SetSceneText(gText_CritterLearnedTMHM, Text("L"));
    u8 *names[] = {gText_LevelUp_MaxHP, gText_LevelUp_Attack, gText_LevelUp_Defense,
                   gText_LevelUp_SpAtk, gText_LevelUp_SpDef, gText_LevelUp_Speed};
    for (u8 *name : names)
        SetSceneText(name, Text("X"));
    SetSceneText(gText_LevelUp_Plus, Text("Q"));
    SetSceneText(gText_LevelUp_Minus, orvane_test::Bytes({{CHAR_HYPHEN}}));
    for (u16 item : {kPotion, kStone, kMachine})
        InstallIcon(item);
}

// The scene world, the scene's data and a party creature in kSlot with the
// friendship given.
inline void Install(u8 friendship = 0)
{
    scene_world::Install();
    memset(sItemIconTable, 0, sizeof(sItemIconTable));
    InstallSceneData();
    MarkGlyphs();
    memset(gPlayerParty, 0, sizeof(gPlayerParty));
    gPlayerParty[0] = critter_world::MakeCritter(critter_world::kPlain, 10);
    gPlayerParty[kSlot] = critter_world::MakeCritter(critter_world::kPlain, 20, 0x1234);
    critter_world::Set(&gPlayerParty[kSlot], CRITTER_FIELD_FRIENDSHIP, friendship);
    CalculatePlayerPartyCount();
}

// The running scene's record (null when none runs).
inline CritterSpecialAnim *Record()
{
    CritterSpecialAnimScene *scene = CRSA_GetSceneWork();
    if (scene == nullptr)
        return nullptr;
    return reinterpret_cast<CritterSpecialAnim *>(reinterpret_cast<u8 *>(scene) -
                                                  offsetof(CritterSpecialAnim, sceneResources));
}

// --- A scene run ---

enum Entry
{
    kEntryNormal,
    kEntryForget,
    kEntryCantEvolve,
};

// Keys the player gives, by what the scene shows.
enum Keys
{
    kKeysAtTheEnd,            // A pressed once the result is certain
    kKeysHoldA,               // A held from the first frame
    kKeysHoldB,               // B held from the first frame
    kKeysNewBFirstText,       // B pressed as the first message prints
    kKeysNewBDuringFanfare,   // B pressed while the fanfare plays
    kKeysPressAOften,         // A pressed (not held) every tenth frame
};

struct Seen
{
    int returnedAt = -1;    // frame the caller's callback ran first
    bool started = false;   // a scene record existed
    u8 maxCloseness = 0;
    s16 critterYAtMax = 0;
    bool fanfare = false;
    bool critterShown = false;   // the scene had its creature sprite
    bool blackAtReturn = false;
    // Columns and rows of ink in window 0 just before its text was first cleared.
    std::vector<int> inkColumns;
    std::vector<int> inkRows;
};

struct ItemUseRun
{
    Entry entry = kEntryNormal;
    u16 item = kPotion;
    u16 forgottenMove = 5;
    Keys keys = kKeysAtTheEnd;
    bool exhaustHeap = false;
    bool roomForRecordOnly = false;   // the heap holds the record and little more
    int frames = 700;

    int frame = 0;
    bool pressedB = false;
    bool haveY = false;
    bool printed = false;
    std::vector<int> lastInkColumns, lastInkRows;
    bool inkRecorded = false;
    Seen seen;
};

inline ItemUseRun *sRun;

inline void CB2_Returned()
{
    ItemUseRun &run = *sRun;
    if (run.seen.returnedAt < 0)
    {
        run.seen.returnedAt = run.frame;
        bool black = true;
        for (int i = 0; i < 512; i++)
            black &= gPlttBufferFaded[i] == 0;
        run.seen.blackAtReturn = black;
    }
}

inline void CB2_Start()
{
    ItemUseRun &run = *sRun;
    SetDefaultFontsPointer();
    void *record = run.roomForRecordOnly ? Alloc(sizeof(CritterSpecialAnim)) : nullptr;
    if (run.exhaustHeap || run.roomForRecordOnly)
        while (Alloc(256) != nullptr)
        {
        }
    Free(record);
    switch (run.entry)
    {
    case kEntryNormal:
        StartUseItemAnim_Normal(kSlot, run.item, CB2_Returned);
        break;
    case kEntryForget:
        StartUseItemAnim_ForgetMoveAndLearnTMorHM(kSlot, run.item, run.forgottenMove, CB2_Returned);
        break;
    case kEntryCantEvolve:
        StartUseItemAnim_CantEvolve(kSlot, run.item, CB2_Returned);
        break;
    }
}

// Ink (colour 2, the text's foreground) in window 0.
inline void ReadInk(std::vector<int> &columns, std::vector<int> &rows)
{
    columns.clear();
    rows.clear();
    if (gWindows[0].tileData == nullptr)
        return;
    int width = gWindows[0].window.width * 8, height = gWindows[0].window.height * 8;
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++)
            if (orvane_test::WindowPixel(0, x, y) == 2)
            {
                if (columns.empty() || columns.back() != x)
                    columns.push_back(x);
                bool known = false;
                for (int r : rows)
                    known |= r == y;
                if (!known)
                    rows.push_back(y);
            }
}

inline void CB1_Player()
{
    ItemUseRun &run = *sRun;
    Seen &seen = run.seen;
    run.frame++;
    gMain.newKeys = 0;
    gMain.heldKeys = 0;
    CritterSpecialAnim *rec = Record();
    if (rec == nullptr)
        return;
    seen.started = true;
    CritterSpecialAnimScene &scene = rec->sceneResources;
    seen.critterShown |= scene.critterSprite != nullptr;
    if (scene.critterSprite != nullptr && (!run.haveY || scene.lastCloseness > seen.maxCloseness))
    {
        run.haveY = true;
        seen.maxCloseness = scene.lastCloseness;
        seen.critterYAtMax = scene.critterSprite->y;
    }
    bool fanfare = !IsFanfareTaskInactive();
    seen.fanfare |= fanfare;
    // Window 0's buffer belongs to the scene once its first text prints.
    run.printed |= IsTextPrinterActive(0) != 0;
    if (run.printed && !run.inkRecorded)
    {
        std::vector<int> columns, rows;
        ReadInk(columns, rows);
        if (columns.empty() && !run.lastInkColumns.empty())
        {
            seen.inkColumns = run.lastInkColumns;
            seen.inkRows = run.lastInkRows;
            run.inkRecorded = true;
        }
        run.lastInkColumns = columns;
        run.lastInkRows = rows;
    }
    switch (run.keys)
    {
    case kKeysAtTheEnd:
        if (rec->cancelDisabled && run.frame % 2 == 0)
            gMain.newKeys = A_BUTTON;
        break;
    case kKeysHoldA:
        gMain.heldKeys = A_BUTTON;
        break;
    case kKeysHoldB:
        gMain.heldKeys = B_BUTTON;
        break;
    case kKeysNewBFirstText:
        if (!run.pressedB && IsTextPrinterActive(0))
        {
            gMain.newKeys = gMain.heldKeys = B_BUTTON;
            run.pressedB = true;
        }
        break;
    case kKeysNewBDuringFanfare:
        if (!run.pressedB && fanfare)
        {
            gMain.newKeys = gMain.heldKeys = B_BUTTON;
            run.pressedB = true;
        }
        break;
    case kKeysPressAOften:
        if (run.frame % 10 == 0)
            gMain.newKeys = A_BUTTON;
        break;
    }
}

inline Seen RunItemUse(ItemUseRun &run)
{
    sRun = &run;
    orvane_test::SceneOptions options;
    options.callback1 = CB1_Player;
    options.callback2 = CB2_Start;
    options.frames = run.frames;
    orvane_test::RunScene(options);
    sRun = nullptr;
    return run.seen;
}

}   // namespace item_use_world
