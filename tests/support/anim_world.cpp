// The animation world: its battlers, pictures, healthboxes, tables and
// sheets, the script storage, and the frame loop of RunAnim.
#include "anim_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_fight.h"
#include "battle_anim/battle_anim_fire.h"
#include "battle_anim/battle_anim_glows.h"
#include "battle_anim/battle_anim_hearts_notes.h"
#include "battle_anim/battle_anim_ice.h"
#include "battle_anim/battle_anim_item_bags.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "battle_anim/battle_anim_orbs.h"
#include "battle_anim/battle_anim_particles.h"
#include "battle_anim/battle_anim_posing.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_anim/battle_anim_screen.h"
#include "battle_anim/battle_anim_slashes.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_world.h"
#include "critter/critter_gfx.h"
#include "emulated_memory.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "lz77_support.h"
#include "sound_support.h"
#include "system/heap.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

namespace anim_world {

namespace {

// Bytes of the one script store. Each script a test writes goes there from the start, so a single
// script must fit in it whole.
constexpr u32 kStoreSize = 2048;
constexpr u16 kHealthboxTileTag = 0x7100;

// A square shape of size 3 is 64 by 64 pixels. Affine mode is off and the palette number is 0
// here; MakeBattler sets the palette on the sprite itself.
const OamData kBattlerOam = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 3, 0, 0, 0, 0};
// A wide shape of size 2 is 32 by 16 pixels, eight 4-bit tiles, which is what the 32 * 8 bytes of
// sHealthboxTiles fill.
const OamData kHealthboxOam = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_WIDE, 0, 0, 2, 0, 0, 0, 0};

// The battlers' and healthboxes' templates: sheets by tag, no palette.
SpriteTemplate sBattlerTemplates[MAX_BATTLERS_COUNT];
// Sprites keep a pointer to their template, so the templates have to outlive the call that makes
// the sprites. The one healthbox template serves the box, the half and the bar of each battler.
SpriteTemplate sHealthboxTemplate;
// Scratch shared by all battlers: MakeBattler fills it anew before each load, so it holds the last
// battler's picture afterwards.
u8 sBattlerTiles[CRITTER_PIC_SIZE];
u8 sHealthboxTiles[32 * 8];
u16 sBattlerPalette[16];

// The assembler state between BeginScript and FinishScript. There is one, so only one script can
// be open at a time.
ScriptAsm sAsm;

// The palette fade steps once a frame once backgrounds are installed.
bool sPaletteFadeEachFrame;
// Set by RunScanlineEffectEachFrame and cleared by Install, so the world has to be installed
// before the effect is asked for.
bool sScanlineEachFrame;

}   // namespace

}   // namespace anim_world

// Defined at global scope, between the two halves of the namespace. BeginScript clears it and
// writes into it, and FinishScript publishes its address.
PC_SCRIPT_STORAGE(gAnimWorldScriptStore, anim_world::kStoreSize);

namespace anim_world {

namespace {

// Makes one battler: its position and party slot, its own sheet and palette, its sprite and the
// three healthbox sprites. The healthbox sheet and template and the battle sprites data must
// already be there, as Install arranges before its loop.
void MakeBattler(u8 battler, u8 position)
{
    gBattlerPositions[battler] = position;
    // Battlers 0 and 1 take slot 0 of their parties, battlers 2 and 3 slot 1, which is why Install
    // fills two slots on each side.
    gBattlerPartyIndexes[battler] = battler / 2;
    // Both 4-bit halves of each byte hold battler + 1, so the whole picture is one colour number:
    // battler 2 gives 0x33, colour 3 in every pixel. Colour 0 is never used, as it would be
    // transparent.
    memset(sBattlerTiles, 0x11 * (battler + 1), sizeof(sBattlerTiles));
    SpriteSheet sheet = {sBattlerTiles, sizeof(sBattlerTiles), (u16)(kBattlerTileTag + battler)};
    LoadSpriteSheet(&sheet);
    // One 5-bit channel at full strength: battler 0 red (0x001F), battler 1 green (0x03E0),
    // battler 2 blue (0x7C00). Battler 3 wraps round to red again.
    for (u16 &c : sBattlerPalette)
        c = (u16)(0x1F << (5 * (battler % 3)));
    sBattlerPalette[0] = 0;
    // Loaded straight into object palette number battler, since the template names no palette tag.
    // The sprite's paletteNum below has to give the same number.
    LoadPalette(sBattlerPalette, (u16)(OBJ_PLTT_OFFSET + 16 * battler), sizeof(sBattlerPalette));
    SpriteTemplate &t = sBattlerTemplates[battler];
    t = SpriteTemplate{(u16)(kBattlerTileTag + battler), SPRITE_TAG_NONE, &kBattlerOam, gDummySpriteAnimTable,
                       nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    u8 id = CreateSprite(&t, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2),
                         GetBattlerSpriteDefault_Y(battler), GetBattlerSpriteSubpriority(battler));
    gSprites[id].oam.paletteNum = battler;
    gSprites[id].data[0] = battler;
    gBattlerSpriteIds[battler] = id;
    gBattleSpritesDataPtr->healthBoxesData[battler].matrixNum = battler;

    // The healthbox, its second half (in its affineParam) and its bar (in
    // its data[5]).
    u8 box = CreateSprite(&sHealthboxTemplate, 40, (s16)(20 + 30 * battler), 1);
    // The half sits 32 pixels right of the box, one sprite width, so the two meet edge to edge.
    // The bar is centred over the seam and 8 pixels lower. Battlers are 30 pixels apart: battler
    // 2's box is at y 80.
    u8 half = CreateSprite(&sHealthboxTemplate, 72, (s16)(20 + 30 * battler), 1);
    u8 bar = CreateSprite(&sHealthboxTemplate, 56, (s16)(28 + 30 * battler), 1);
    gSprites[box].oam.affineParam = half;
    gSprites[box].data[5] = bar;
    gHealthboxSpriteIds[battler] = box;
}

// A full circle is 256 steps and 1.0 is 256: entry 32 is 181, entry 64 is 256, entry 192 is -256.
// The last 64 of the 320 entries repeat the first quarter, so a lookup a quarter turn ahead, as
// for a cosine, needs no wrap.
void FillSineTable()
{
    for (u32 i = 0; i < 320; i++)
        gSineTable[i] = (s16)lround(sin(2 * M_PI * i / 256.0) * 256.0);
}

// Sheet and palette kSheetIndex: 4 tiles of colour 2 and a palette.

void InstallSheet()
{
    // Both tables start from zero and then each entry gets the tag of its own index, so entries
    // without a sheet still carry the right tag. Only kSheetIndex has data after this; the other
    // installers fill in more entries.
    memset(gBattleAnimPicTable, 0, sizeof(gBattleAnimPicTable));
    memset(gBattleAnimPaletteTable, 0, sizeof(gBattleAnimPaletteTable));
    for (u16 i = 0; i < ANIM_GFX_COUNT; i++)
    {
        gBattleAnimPicTable[i].tag = (u16)(ANIM_GFX_TAG_BASE + i);
        gBattleAnimPaletteTable[i].tag = (u16)(ANIM_GFX_TAG_BASE + i);
    }
    u8 tiles[128];
    memset(tiles, 0x22, sizeof(tiles));
    u16 colours[16];
    for (u16 &c : colours)
        c = 0x7FFF;
    // In the graphics data object, as the pack would place it.
    u32 picBytes = orvane_test::WriteLz77Literals(tiles, sizeof(tiles), gBattleAnimGfxData, 512);
    // The picture has the first 512 bytes of the graphics object and the palette the next 512. The
    // installers that add sheets start at byte 1024 for that reason; if this layout grows, their
    // start has to move too.
    orvane_test::WriteLz77Literals(colours, sizeof(colours), gBattleAnimGfxData + 512, 512);
    (void)picBytes;
    // The size stored is that of the unpacked tiles, 128 bytes, not that of the compressed data.
    gBattleAnimPicTable[kSheetIndex] = StoredSpriteSheet{PcAddrOf(gBattleAnimGfxData), 128, kSheetTag};
    gBattleAnimPaletteTable[kSheetIndex] = StoredSpritePalette{PcAddrOf(gBattleAnimGfxData + 512), kSheetTag, 0};
}

}   // namespace

// Builds the whole world from nothing and has to come before every other installer: it makes the
// heap new, clears the picture, palette and animation tables they fill, and turns their per-frame
// switches off. Battlers are made last of the large pieces, as they need the coordinates, the
// healthbox sheet and the battle sprites data.
void Install(bool doubleBattle)
{
    // A clear display whatever an earlier world drew: video memory,
    // palettes, sprite attributes and registers zero with nothing buffered
    // for them, and the battle's scroll and window values zero as an
    // animation's launch leaves them.
    orvane_test::ResetEmulatedMemory(orvane_test::kPlttBlock | orvane_test::kVramBlock | orvane_test::kOamBlock |
                                     orvane_test::kVramWideBlock);
    gBattle_BG0_X = gBattle_BG0_Y = gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = gBattle_BG3_X = gBattle_BG3_Y = 0;
    gBattle_WIN0H = gBattle_WIN0V = gBattle_WIN1H = gBattle_WIN1V = 0;
    battle_world::Install();
    // The last world's record goes back to its heap before the heap is new.
    FreeBattleSpritesData();
    InitHeap(gHeap, HEAP_SIZE);
    // The picture buffers an earlier world allocated lay in the old heap; a
    // kept pointer would be taken for this world's and read what the new
    // heap put there.
    gCritterSpritesGfxPtr = nullptr;
    ResetTasks();
    // The sprite engine's own tables as this world has them: empty.
    memset(sCenterToCornerVecTable, 0, sizeof(CenterToCornerRow) * 3);
    memset(sOamDimensionsCopy, 0, sizeof(OamDimensionsRow) * 3);
    memset(sDummyAnim, 0, sizeof(AnimCmd));
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetPaletteFade();
    FillSineTable();
    static const BattlerCoords kCoords[2 * MAX_BATTLERS_COUNT] = {{72, 80}, {176, 40}, {48, 40}, {112, 80},
                                                                   {32, 80}, {200, 40}, {90, 88}, {152, 32}};
    memcpy(sBattlerCoords, kCoords, sizeof(kCoords));
    memset(gCritterFrontPicCoords, 0, sizeof(CritterCoords) * NUM_CRITTER_PIC_ENTRIES);
    memset(gCritterBackPicCoords, 0, sizeof(CritterCoords) * NUM_CRITTER_PIC_ENTRIES);
    // Every entry is alike and the elevations are zero, so where a battler stands does not depend
    // on which critter it is.
    for (u32 i = 0; i < NUM_CRITTER_PIC_ENTRIES; i++)
    {
        gCritterFrontPicCoords[i] = CritterCoords{0x88, 0};
        gCritterBackPicCoords[i] = CritterCoords{0x88, 0};
    }
    memset(gEnemyCritterElevation, 0, ENEMY_ELEVATION_COUNT);
    // All four tables are emptied, so a script has to be finished after Install; FinishScript then
    // fills the one entry of the general table.
    memset(gBattleAnims_Moves, 0, sizeof(gBattleAnims_Moves));
    memset(gBattleAnims_General, 0, sizeof(gBattleAnims_General));
    memset(gBattleAnims_Special, 0, sizeof(gBattleAnims_Special));
    memset(gBattleAnims_StatusConditions, 0, sizeof(gBattleAnims_StatusConditions));
    InstallSheet();

    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    // Two critters a side even in a single battle, where only slot 0 of each is on the field.
    gPlayerParty[0] = battle_world::MakeCritter(battle_world::kSwift, 20);
    gPlayerParty[1] = battle_world::MakeCritter(battle_world::kSlow, 20);
    gEnemyParty[0] = battle_world::MakeCritter(battle_world::kFlier, 20);
    gEnemyParty[1] = battle_world::MakeCritter(battle_world::kDiver, 20);
    gBattleTypeFlags = doubleBattle ? BATTLE_TYPE_DOUBLE : 0;
    gBattlersCount = doubleBattle ? 4 : 2;
    // Battlers that are not made keep B_POSITION_NONE: in a single battle that is battlers 2 and
    // 3.
    memset(gBattlerPositions, B_POSITION_NONE, sizeof(gBattlerPositions));
    // Has to follow InitHeap, which would otherwise drop the allocation, and precede MakeBattler,
    // which writes through gBattleSpritesDataPtr.
    AllocateBattleSpritesData();

    memset(sHealthboxTiles, 0x33, sizeof(sHealthboxTiles));
    SpriteSheet box = {sHealthboxTiles, sizeof(sHealthboxTiles), kHealthboxTileTag};
    LoadSpriteSheet(&box);
    sHealthboxTemplate = SpriteTemplate{kHealthboxTileTag, SPRITE_TAG_NONE, &kHealthboxOam, gDummySpriteAnimTable,
                                        nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    // Position and battler number are the same in this world, so either can be used to find a
    // battler's marked data.
    for (u8 b = 0; b < gBattlersCount; b++)
        MakeBattler(b, b);
    ClearBattleAnimationVars();
    // The battle's own pair and the animation's pair start out equal. The tests' Sides helper
    // changes only the animation's pair.
    gBattlerAttacker = gBattleAnimAttacker = 0;
    gBattlerTarget = gBattleAnimTarget = 1;
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    // Both switches go off here, so a test that wants fades or scanlines has to ask for them again
    // after each Install.
    sPaletteFadeEachFrame = false;
    sScanlineEachFrame = false;
}

// Opens the shared store for a new script. Clearing all of it means a short script leaves no tail
// of a longer one behind, and also that the script written before is gone, although the table
// entry still points at the store.
ScriptAsm *BeginScript(const char *name)
{
    memset(gAnimWorldScriptStore, 0, sizeof(gAnimWorldScriptStore));
    ScriptAsmBegin(&sAsm, gAnimWorldScriptStore, sizeof(gAnimWorldScriptStore), name);
    return &sAsm;
}

// Closes the script and enters it in the general table at kScriptEntry, so it is run as
// Kind::General with that id. The address returned is the same one the table gets.
PcAddr FinishScript()
{
    ScriptAsmFinish(&sAsm);
    gBattleAnims_General[kScriptEntry] = PcAddrOf(gAnimWorldScriptStore);
    return PcAddrOf(gAnimWorldScriptStore);
}

// Records what a run could leave behind or change, in a form RunAnim takes three times and
// ExpectNoLeak compares.
Snapshot Take()
{
    Snapshot s;
    for (u8 i = 0; i < MAX_SPRITES; i++)
        s.sprites += gSprites[i].inUse;
    for (u8 i = 0; i < NUM_TASKS; i++)
        s.tasks += gTasks[i].isActive;
    s.matrices = gOamMatrixAllocBitmap;
    // Asks every tile number whether a tagged sheet starts there, so the tags come out in tile
    // order. Two lists are equal only if the same sheets are loaded in the same order; the tile
    // numbers themselves are not kept.
    for (u16 start = 0; start < MAX_SPRITE_TILES; start++)
    {
        u16 tag = GetSpriteTileTagByTileStart(start);
        if (tag != SPRITE_TAG_NONE)
            s.tileTags.push_back(tag);
    }
    // Free slots are recorded too, so the list has a fixed length and a palette that moved to
    // another slot shows as a difference.
    for (u8 i = 0; i < MAX_SPRITE_PALETTES; i++)
        s.paletteTags.push_back(GetSpritePaletteTagByPaletteNum(i));
    s.heapLargest = orvane_test::LargestFreeBlock();
    s.visualCount = gAnimVisualTaskCount;
    s.soundCount = gAnimSoundTaskCount;
    s.bldcnt = GetGpuReg(REG_OFFSET_BLDCNT);
    s.bldalpha = GetGpuReg(REG_OFFSET_BLDALPHA);
    s.dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
    // Windows and scrolls are read from the battle's variables, not from the registers, so a value
    // a test writes with SetGpuReg alone does not appear here.
    s.win0h = gBattle_WIN0H;
    s.win0v = gBattle_WIN0V;
    s.win1h = gBattle_WIN1H;
    s.win1v = gBattle_WIN1V;
    s.bg1x = gBattle_BG1_X;
    s.bg1y = gBattle_BG1_Y;
    s.bg2x = gBattle_BG2_X;
    s.bg2y = gBattle_BG2_Y;
    return s;
}

namespace {

// The part of a frame that follows the script's poll. The order counts: the fade and its transfer
// come before the tasks, the sprite attributes are built after the sprites have moved, and the
// scanline step comes after the tasks that may have filled its buffers.
void Frame()
{
    if (sPaletteFadeEachFrame)
    {
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    if (sScanlineEachFrame)
        ScanlineEffect_InitHBlankDmaTransfer();
}

}   // namespace

// Launches the animation, polls its script a frame at a time until it ends or budget frames have
// run, and compares three moments: before the launch, at the end, and four frames later. A watch
// of 0 or more is a sprite index whose position is recorded; a negative one records nothing.
Report RunAnim(Kind kind, u16 id, int budget, int watch)
{
    Report r;
    r.before = Take();
    // Text written to stderr from here on is collected as the run's errors. GoogleTest allows one
    // capture at a time, so a test must not hold its own capture around this call.
    testing::internal::CaptureStderr();
    switch (kind)
    {
    case Kind::Move:
        DoMoveAnim(id);
        break;
    case Kind::General:
        LaunchBattleAnimation(gBattleAnims_General, id, FALSE);
        break;
    case Kind::Special:
        LaunchBattleAnimation(gBattleAnims_Special, id, FALSE);
        break;
    case Kind::Status:
        // Plays on whichever battler gBattleAnimAttacker names, and the id is cut to 8 bits.
        LaunchStatusAnimation(gBattleAnimAttacker, (u8)id);
        break;
    }
    // A status animation's script is polled by a task of its own, which RunTasks reaches in Frame.
    // Polling it here as well would advance it twice a frame.
    bool polledByTask = kind == Kind::Status;
    // The pass in which the script ends still counts and still runs its Frame: a script that ends
    // in the 12th poll reports 12 frames. One that is over right after the launch reports 0.
    for (r.frames = 0; r.frames < budget && gAnimScriptActive;)
    {
        if (!polledByTask)
            gAnimScriptCallback();
        r.frames++;
        Frame();
        // One point a frame, the position with its offset added, so path has as many entries as
        // frames. The slot is read whether or not the sprite is still in use, so points after its
        // end say only what the slot holds.
        if (watch >= 0)
            r.path.emplace_back(gSprites[watch].x + gSprites[watch].x2, gSprites[watch].y + gSprites[watch].y2);
    }
    // Read before the settling frames, so a script that used up the budget counts as not ended
    // even if it would finish during them.
    r.ended = !gAnimScriptActive;
    const u8 *at = GetAnimScriptPosition();
    // Counted from the start of the script store, so it means something for scripts written
    // through BeginScript. Without a position it is 0.
    r.scriptOffset = at != nullptr ? (u32)(PcAddrOf(at) - PcAddrOf(gAnimWorldScriptStore)) : 0;
    r.after = Take();
    // Four more frames without a poll from here. Anything still changing, such as a task that
    // outlives the script, makes settled differ from after.
    for (int i = 0; i < 4; i++)
        Frame();
    r.settled = Take();
    // Each line becomes one entry, an empty line included, so a check for no errors requires that
    // nothing at all was printed.
    std::istringstream lines(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(lines, line);)
        r.errors.push_back(line);
    return r;
}

// Sprites, tasks, matrices, tags and heap have to match the state before the run, while the two
// task counts have to be exactly 0. The blend registers are not compared with the state before;
// ExpectBlendAsBefore does that for tests whose animation should restore them.
void ExpectNoLeak(const Report &report)
{
    EXPECT_TRUE(report.ended);
    EXPECT_EQ(report.after.sprites, report.before.sprites);
    EXPECT_EQ(report.after.tasks, report.before.tasks);
    EXPECT_EQ(report.after.matrices, report.before.matrices);
    EXPECT_EQ(report.after.tileTags, report.before.tileTags);
    EXPECT_EQ(report.after.paletteTags, report.before.paletteTags);
    EXPECT_EQ(report.after.heapLargest, report.before.heapLargest);
    EXPECT_EQ(report.after.visualCount, 0);
    EXPECT_EQ(report.after.soundCount, 0);
    EXPECT_TRUE(report.settled == report.after);
}

// --- Backgrounds ---

}   // namespace anim_world

// Holds six compressed pieces, three for each of two backdrops. Each is 32 bytes raw and 40 as
// plain LZ77 literals (4 of header, one flag byte for every 8), so about 240 bytes are used.
PC_ASSET_DATA(u8, gAnimWorldBackdrops, 1024);

namespace anim_world {

// Sets up the layers, their buffers and two backdrops. It allocates from the heap Install made and
// turns on a switch Install clears, so it comes after Install. Nothing is freed here; the next
// Install starts a new heap.
void InstallBackgrounds()
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, gBattleBgTemplates, BATTLE_BG_TEMPLATE_COUNT);
    gBattleAnimBgTileBuffer = (u8 *)AllocZeroed(BATTLE_ANIM_BG_TILE_BUFFER_SIZE);
    gBattleAnimBgTilemapBuffer = (u8 *)AllocZeroed(BATTLE_ANIM_BG_TILEMAP_BUFFER_SIZE);
    // Backgrounds 1 and 2 share one tilemap buffer, so what is written for one layer is what the
    // other shows when it is copied out.
    SetBgTilemapBuffer(1, gBattleAnimBgTilemapBuffer);
    SetBgTilemapBuffer(2, gBattleAnimBgTilemapBuffer);
    AllocateCritterSpritesGfx();
    // Only the first byte of each position's picture is marked, with a value made from the
    // position, enough to tell whose picture was copied somewhere.
    for (u8 position = 0; position < MAX_BATTLERS_COUNT; position++)
        gCritterSpritesGfxPtr->sprites[position][0] = MarkedPixel(position);
    memset(gBattleAnimBackgroundTable, 0, sizeof(gBattleAnimBackgroundTable));
    memset(gAnimWorldBackdrops, 0, sizeof(gAnimWorldBackdrops));
    u32 used = 0;
    // Takes the address before used moves on, and passes the space that is left as the limit. The
    // next start is rounded up to a multiple of 4, as compressed data is read from word
    // boundaries: 41 becomes 44, while 40 stays.
    auto append = [&used](const void *bytes, u32 count) {
        PcAddr at = PcAddrOf(gAnimWorldBackdrops + used);
        used += orvane_test::WriteLz77Literals(bytes, count, gAnimWorldBackdrops + used,
                                               sizeof(gAnimWorldBackdrops) - used);
        used = (used + 3) & ~3u;
        return at;
    };
    for (u8 bg : {kBackdropA, kBackdropB})
    {
        u8 tiles[32];
        memset(tiles, BackdropTilesByte(bg), sizeof(tiles));
        u16 colours[16];
        for (u16 &c : colours)
            c = BackdropColour(bg);
        // Sixteen zero entries only, so the unpacked map is 32 bytes, not a full screen.
        u16 tilemap[16] = {};
        BattleAnimBackground &entry = gBattleAnimBackgroundTable[bg];
        entry.image = append(tiles, sizeof(tiles));
        entry.palette = append(colours, sizeof(colours));
        entry.tilemap = append(tilemap, sizeof(tilemap));
    }
    sPaletteFadeEachFrame = true;
}

}   // namespace anim_world

// --- Effect sprites ---


namespace anim_world {

// The tags whose sheets InstallEffectSprites loads, built once on the first call. The order
// matters at the front: BorrowFirstEffectSheet lends out the first entry's sheet, so putting
// another tag first changes what those tests see.
const std::vector<u16> &EffectTags()
{
    static const std::vector<u16> kTags = {
        10147, 10235, 10006, 10159, 10160, 10174, 10064, 10072, 10145, 10007, 10075, 10005, 10003, 10163, 10164,
        10260, 10175, 10178, 10100, 10009, 10138, 10086, 10087, 10002, 10197, 10198, 10202, 10203, 10207, 10205,
        10210, 10216, 10217, 10237, 10218, 10220, 10219, 10221, 10222, 10215, 10225, 10206, 10244, 10288,
        kNeedleArmSpikeTag, kHealBellNoteTag, kRedHeartProjectileTag,
        // Drifters, item bags, slashes and hits.
        10067, 10068, 10065, 10158, 10063, 10223, 10271, 10224, 10195, 10056, 10287, 10021, 10022, 10143, 10183,
        10286, 10020, 10192, 10184, 10185, 10186, 10014, 10017, 10030, 10031, kBowCritterTag,
        // Ground and rock.
        10000, 10074, 10281, 10058, 10149, 10261, 10243};
    // Starts from the list above and adds the other two families' tags where they are new. Tags
    // such as 10064 and 10072 are in both lists; without the search their sheets would be written
    // twice and take up space in the graphics object.
    static const std::vector<u16> kAll = [] {
        std::vector<u16> all = kTags;
        for (u16 tag : NotesGlowsFightFireTags())
            if (std::find(all.begin(), all.end(), tag) == all.end())
                all.push_back(tag);
        for (u16 tag : IceMistTags())
            if (std::find(all.begin(), all.end(), tag) == all.end())
                all.push_back(tag);
        return all;
    }();
    return kAll;
}

namespace {

// Each sequence owns EFFECT_ANIM_CMDS slots, so sequence s starts at s * EFFECT_ANIM_CMDS. It
// shows image 0 for 2 ticks and ends; the slots after the end command are left as they were.
void FillAnims(AnimCmd *cmds, u32 sequences)
{
    for (u32 s = 0; s < sequences; s++)
    {
        AnimCmd *seq = &cmds[s * EFFECT_ANIM_CMDS];
        seq[0] = ANIM_FRAME(0, 2);
        seq[1] = ANIM_END;
    }
}

// The same layout for affine sequences, with the slots per sequence passed in. The frame changes
// neither scale nor rotation, so a sprite keeps its shape and its sequence is over after 2 ticks.
void FillAffines(AffineAnimCmd *cmds, u32 sequences, u32 capacity)
{
    for (u32 s = 0; s < sequences; s++)
    {
        AffineAnimCmd *seq = &cmds[s * capacity];
        seq[0] = AFFINE_ANIM_FRAME(0, 0, 0, 2);
        seq[1] = AFFINE_ANIM_END;
    }
}

}   // namespace

// Gives every effect template short animations, a tag and a sheet that can be told apart by pixel
// and colour. Install has to run first, since it zeroes the picture and palette tables this fills.
void InstallEffectSprites()
{
// Each family's list macro calls these once per table, and the pasted name##Cmds picks the table.
// They are undefined after use because later installers define macros of the same names, some with
// other contents.
#define FILL_ANIMS(name, n) FillAnims(name##Cmds, n);
#define FILL_AFFINES(name, n) FillAffines(name##Cmds, n, EFFECT_AFFINE_CMDS);
    BATTLE_ANIM_ORBS_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_ORBS_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_PARTICLES_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_PARTICLES_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_ITEM_BAGS_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_ITEM_BAGS_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_SLASHES_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_SLASHES_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_PROJECTILES_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_PROJECTILES_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_PROJECTILES_SHARED_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_HEARTS_NOTES_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_HEARTS_NOTES_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_HEARTS_NOTES_SHARED_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_SCREEN_ANIMS(FILL_ANIMS)
#undef FILL_ANIMS
#undef FILL_AFFINES
    gNeedleArmSpikeTag[0] = kNeedleArmSpikeTag;
    // The tag arrays are written before the Set...TemplateTags calls below, so those calls find
    // the tags in place.
    gHealBellMusicNoteTag[0] = kHealBellNoteTag;
    gRedHeartProjectileTag[0] = kRedHeartProjectileTag;
    SetOrbTemplateTags();
    SetPosingTemplateTags();
    SetProjectileTemplateTags();
    SetHeartNoteTemplateTags();

    // The sheets after the world's own sheet in the graphics object.
    u32 used = 1024;
    for (u16 tag : EffectTags())
    {
        // 32 tiles of a single colour number. As plain literals they take 1156 bytes and the
        // palette 40, so each tag added to the list costs about 1196 bytes of the graphics object.
        u8 tiles[1024];
        memset(tiles, 0x11 * EffectPixel(tag), sizeof(tiles));
        u16 colours[16];
        for (u16 &c : colours)
            c = EffectColour(tag);
        u16 index = (u16)(tag - ANIM_GFX_TAG_BASE);
        PcAddr pic = PcAddrOf(gBattleAnimGfxData + used);
        // The space left, not the whole size, is the limit, so a long tag list cannot run past the
        // end of the graphics object.
        used += orvane_test::WriteLz77Literals(tiles, sizeof(tiles), gBattleAnimGfxData + used,
                                               ANIM_GFX_DATA_SIZE - used);
        used = (used + 3) & ~3u;
        PcAddr pal = PcAddrOf(gBattleAnimGfxData + used);
        used += orvane_test::WriteLz77Literals(colours, sizeof(colours), gBattleAnimGfxData + used,
                                               ANIM_GFX_DATA_SIZE - used);
        used = (used + 3) & ~3u;
        gBattleAnimPicTable[index] = StoredSpriteSheet{pic, sizeof(tiles), tag};
        gBattleAnimPaletteTable[index] = StoredSpritePalette{pal, tag, 0};
    }

    memcpy(gMusicNotePaletteTagsTable, kMusicNoteTags, sizeof(kMusicNoteTags));
    // Six palettes of 16 colours in a row, each filled with one colour: entry 5 of palette 2 is at
    // index 37.
    u16 set[6 * 16];
    for (u8 p = 0; p < 6; p++)
        for (u8 c = 0; c < 16; c++)
            set[p * 16 + c] = MusicNoteColour(p);
    memset(gBattleAnimSpritePal_MusicNotes2, 0, sizeof(gBattleAnimSpritePal_MusicNotes2));
    orvane_test::WriteLz77Literals(set, sizeof(set), reinterpret_cast<u8 *>(gBattleAnimSpritePal_MusicNotes2),
                                   sizeof(gBattleAnimSpritePal_MusicNotes2));
    orvane_test::ArmSoundEffect(kSeedBounceSong);
    InstallDriftAndHitData();
}

}   // namespace anim_world

// --- Scanline effects ---

namespace anim_world {

// Applies to RunAnim's frames only; a test that steps ScriptFrame itself passes FRAME_SCANLINE_DMA
// instead. Has to follow Install, which clears the switch.
void RunScanlineEffectEachFrame()
{
    ScanlineEffect_Clear();
    sScanlineEachFrame = true;
}

}   // namespace anim_world

// --- Status, mask and cry content ---

#include "battle_anim/battle_anim_status_effects.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "sound_support.h"
#include "system/sound.h"
#include "system/sound_driver.h"

namespace anim_world {

namespace {

// A tilemap of tile 1 with palette 8 and a sheet whose tile 1 is colour 1,
// compressed into the objects; the tile numbers count from the layer's
// first tile (its character base), where the sheet lands 0x200 tiles in.
void WriteMask(u32 *tilemap, u32 tilemapBytes, u32 *sheet, u32 sheetBytes)
{
    static u16 entries[32 * 32];
    // A tilemap entry holds the palette in its top 4 bits and the tile number in the low 10:
    // palette 8 and tile 0x201 give 0x8201. Each cell gets the same entry, so the mask covers the
    // map evenly.
    for (u16 &e : entries)
        e = (u16)(ANIM_BG1_PALETTE << 12 | (ANIM_BG1_TILES_OFFSET + 1));
    memset(tilemap, 0, tilemapBytes);
    // The writer's 0 is taken as a failure, so a map that does not fit its object fails the test
    // here and not later as a wrong picture.
    EXPECT_NE(orvane_test::WriteLz77Literals(entries, sizeof(entries), (u8 *)tilemap, tilemapBytes), 0u);
    u8 tiles[64] = {};
    // Tile 0 stays empty and tile 1, the second 32 bytes, is filled, so an entry that points one
    // tile too low shows nothing.
    memset(tiles + 32, 0x11, 32);
    memset(sheet, 0, sheetBytes);
    EXPECT_NE(orvane_test::WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sheet, sheetBytes), 0u);
}

}   // namespace

void InstallStatPatterns()
{
    WriteMask(gBattleStatMask1_Tilemap, sizeof(gBattleStatMask1_Tilemap), gBattleStatMask_Gfx,
              sizeof(gBattleStatMask_Gfx));
    // The second tilemap is a copy of the first one's compressed bytes, as many as the second
    // object holds, so the first object must be at least that large.
    memcpy(gBattleStatMask2_Tilemap, gBattleStatMask1_Tilemap, sizeof(gBattleStatMask2_Tilemap));
    u32 *palettes[STAT_MASK_PATTERNS] = {gBattleStatMask1_Pal, gBattleStatMask2_Pal, gBattleStatMask3_Pal,
                                         gBattleStatMask4_Pal, gBattleStatMask5_Pal, gBattleStatMask6_Pal,
                                         gBattleStatMask7_Pal, gBattleStatMask8_Pal};
    // Patterns count from 1 and the array from 0. Only colour 1 is set, the one colour the mask's
    // sheet uses, so the pattern in effect can be read from a single palette entry.
    for (u8 n = 1; n <= STAT_MASK_PATTERNS; n++)
    {
        u16 colours[16] = {};
        colours[1] = PatternColour(n);
        EXPECT_NE(orvane_test::WriteLz77Literals(colours, sizeof(colours), (u8 *)palettes[n - 1],
                                                 STAT_MASK_PAL_WORDS * 4),
                  0u);
    }
}

// Writes its sheet at byte 1024 of the graphics object, where InstallEffectSprites also begins, so
// whichever of the two runs later replaces the other's data there.
void InstallIceCube()
{
    u8 tiles[32 * 16];
    memset(tiles, 0x44, sizeof(tiles));
    u16 colours[16] = {};
    // The three glint colours go into entries 13 to 15; the rest of the palette stays 0.
    for (int i = 0; i < 3; i++)
        colours[13 + i] = kGlint[i];
    u32 at = 1024;   // past the sheet of kSheetIndex
    u32 picBytes = orvane_test::WriteLz77Literals(tiles, sizeof(tiles), gBattleAnimGfxData + at, 1024);
    // The palette starts at the next word boundary: 512 bytes of tiles become 580 as plain
    // literals, so it lands at 1024 + 580 = 1604.
    u32 palAt = (at + picBytes + 3) & ~3u;
    orvane_test::WriteLz77Literals(colours, sizeof(colours), gBattleAnimGfxData + palAt, 256);
    gBattleAnimPicTable[ICE_CUBE_GFX_INDEX] =
        StoredSpriteSheet{PcAddrOf(gBattleAnimGfxData + at), sizeof(tiles), TAG_ICE_CUBE};
    gBattleAnimPaletteTable[ICE_CUBE_GFX_INDEX] = StoredSpritePalette{PcAddrOf(gBattleAnimGfxData + palAt), TAG_ICE_CUBE, 0};
    memset(sFrozenIceCubeSubsprites, 0, sizeof(sFrozenIceCubeSubsprites));
    // Two 32 by 32 squares side by side, from x -32 to 31. Both start at tile 0, so the 16 tiles
    // of the sheet are drawn twice.
    sFrozenIceCubeSubsprites[0] = Subsprite{-32, -16, OAM_SQUARE, 2, 0, 2};
    sFrozenIceCubeSubsprites[1] = Subsprite{0, -16, OAM_SQUARE, 2, 0, 2};
    sFrozenIceCubeSubspriteCount[0] = 2;
}

void InstallCurseMask()
{
    WriteMask(gFile_graphics_battle_anims_masks_curse_tilemap, sizeof(gFile_graphics_battle_anims_masks_curse_tilemap),
              gFile_graphics_battle_anims_masks_curse_sheet, sizeof(gFile_graphics_battle_anims_masks_curse_sheet));
}

// The driver is reset and given the cry song's commands before sq4SoundInit runs, and the kept cry
// player is dropped so none from an earlier world is reused. All cries, forward and reverse, are
// the same sampled test voice.
void InstallCries()
{
    orvane_test::ResetSoundDriver();
    orvane_test::FillCrySongCommands(&gCritterCrySongTemplate);
    sq4SoundInit();
    gMPlay_CritterCry = nullptr;
    for (u32 i = 0; i < CRY_COUNT; i++)
    {
        gCryTable[i] = orvane_test::TestVoices()[orvane_test::VOICE_SAMPLED];
        gCryTable_Reverse[i] = orvane_test::TestVoices()[orvane_test::VOICE_SAMPLED];
    }
}

}   // namespace anim_world

// --- Balls ---

#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "sound_support.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/sound_driver.h"

namespace anim_world {

namespace {

// The distance between two headers in gAnimWorldSongHeaders. It must be no less than
// SONG_HEADER_SIZE(1), which InstallBalls copies into each slot.
constexpr u32 kSongHeaderBytes = 16;
const AnimCmd kThrowerStill[] = {ANIM_FRAME(0, 0), ANIM_END};
// Image 0 three times for 10 ticks each: the throw looks still but lasts 30 ticks, so code that
// waits on the animation has something to wait for.
const AnimCmd kThrowerThrow[] = {ANIM_FRAME(0, 10), ANIM_FRAME(0, 10), ANIM_FRAME(0, 10), ANIM_END};
const AnimSeq kThrowerAnims[] = {kThrowerStill, kThrowerThrow};

}   // namespace

}   // namespace anim_world

// The song numbers are 16-bit, so dividing by 2 gives their count, and each song has one header
// slot.
PC_SCRIPT_STORAGE(gAnimWorldSongHeaders, sizeof(anim_world::kBallSongs) / 2 * anim_world::kSongHeaderBytes);

namespace anim_world {

// Needs Install first: it changes the parties, battler 0's sprite and its template. Both critters
// of each side get the ball item of that side, and every ball its own sheet byte, palette and fade
// colour so a test can tell them apart.
void InstallBalls(u16 playerBallItem, u16 enemyBallItem)
{
    gMain.inBattle = TRUE;
    for (u8 i = 0; i < 2; i++)
    {
        SetCritterData(&gPlayerParty[i], CRITTER_FIELD_CRITTERBALL, &playerBallItem);
        SetCritterData(&gEnemyParty[i], CRITTER_FIELD_CRITTERBALL, &enemyBallItem);
    }
    for (u8 k = 0; k < CRITTERBALL_COUNT; k++)
    {
        u8 sheet[BALL_SHEET_BYTES];
        memset(sheet, BallSheetByte(k), sizeof(sheet));
        u16 pal[16];
        for (u16 &c : pal)
            c = BallColour(k);
        // The tables are arrays of 32-bit words with a fixed number for each ball, so the index is
        // in words and the limit passed is that number times 4 bytes.
        orvane_test::WriteLz77Literals(sheet, sizeof(sheet), (u8 *)&gBallGfx[k * BALL_GFX_WORDS], BALL_GFX_WORDS * 4);
        orvane_test::WriteLz77Literals(pal, sizeof(pal), (u8 *)&gBallPal[k * BALL_PAL_WORDS], BALL_PAL_WORDS * 4);
        sBallParticleAnimNums[k] = (u8)(k % BALL_PARTICLE_ANIM_COUNT);
        sBallOpenFadeColors[k] = BallFadeColour(k);
    }
    // Covers only the part of a ball's sheet from tile BALL_OPEN_TILE to its end, the tiles an
    // opened ball replaces.
    u8 open[BALL_SHEET_BYTES - BALL_OPEN_TILE * SPRITE_TILE_BYTES];
    memset(open, kOpenBallByte, sizeof(open));
    orvane_test::WriteLz77Literals(open, sizeof(open), (u8 *)gOpenCritterBallGfx, sizeof(gOpenCritterBallGfx));
    sBallOamData[0] = OamData{};
    sBallOamData[0].affineMode = OAM_AFFINE_NORMAL;
    memset(sBallAnimCmds, 0, sizeof(sBallAnimCmds));
    for (int a = 0; a < BALL_ANIM_COUNT; a++)
    {
        // Image 0 in every animation; only the length differs, 0 for animation 0 and
        // kBallOpenFrames for the others.
        sBallAnimCmds[a * BALL_ANIM_CMD_CAPACITY] = ANIM_FRAME(0, a == 0 ? 0 : kBallOpenFrames);
        sBallAnimCmds[a * BALL_ANIM_CMD_CAPACITY + 1] = ANIM_END;
    }
    memset(sBallAffineAnimCmds, 0, sizeof(sBallAffineAnimCmds));
    for (int a = 0; a < BALL_AFFINE_ANIM_COUNT; a++)
    {
        // Affine animation 0 leaves the ball unturned and the others rotate it by 4 a tick for 8
        // ticks. These sequences are spaced by BALL_ANIM_CMD_CAPACITY, like the plain ones.
        sBallAffineAnimCmds[a * BALL_ANIM_CMD_CAPACITY] = AFFINE_ANIM_FRAME(0, 0, a == 0 ? 0 : 4, 8);
        sBallAffineAnimCmds[a * BALL_ANIM_CMD_CAPACITY + 1] = AFFINE_ANIM_END;
    }

    u8 particles[BALL_PARTICLE_SHEET_BYTES];
    memset(particles, 0x55, sizeof(particles));
    u16 particlePal[16];
    for (u16 &c : particlePal)
        c = 0x7C00;
    orvane_test::WriteLz77Literals(particles, sizeof(particles), (u8 *)gBattleAnimSpriteGfx_Particles,
                                   sizeof(gBattleAnimSpriteGfx_Particles));
    orvane_test::WriteLz77Literals(particlePal, sizeof(particlePal), (u8 *)gBattleAnimSpritePal_CircleImpact,
                                   sizeof(gBattleAnimSpritePal_CircleImpact));
    memset(sAnims_BallParticles, 0, sizeof(sAnims_BallParticles));
    for (int a = 0; a < BALL_PARTICLE_ANIM_COUNT; a++)
    {
        sAnims_BallParticles[a * BALL_PARTICLE_ANIM_CMD_CAPACITY] = ANIM_FRAME(0, 0);
        sAnims_BallParticles[a * BALL_PARTICLE_ANIM_CMD_CAPACITY + 1] = ANIM_END;
    }
    sCaptureStar[0] = CaptureStar{10, 2, -3};
    sCaptureStar[1] = CaptureStar{15, 0, -4};
    sCaptureStar[2] = CaptureStar{-10, 2, -5};

    // Battler 0's picture throws as the player's trainer does.
    sBattlerTemplates[0].anims = kThrowerAnims;
    // The sprite already exists and holds its own pointer to the table, so changing the template
    // alone would not reach it. The next Install makes both afresh.
    gSprites[gBattlerSpriteIds[0]].anims = kThrowerAnims;

    // The driver started afresh with the cry songs' commands, and every
    // cry a test voice.
    orvane_test::ResetSoundDriver();
    orvane_test::FillCrySongCommands(&gCritterCrySongTemplate);
    sq4SoundInit();
    gMPlay_CritterCry = nullptr;
    for (u32 i = 0; i < CRY_COUNT; i++)
    {
        gCryTable[i] = orvane_test::TestVoices()[orvane_test::VOICE_SAMPLED];
        gCryTable_Reverse[i] = orvane_test::TestVoices()[orvane_test::VOICE_SAMPLED];
    }
    PcAddr labels[orvane_test::SONG_LABELS] = {};
    // One short track is assembled and serves all the ball songs; its label gives the address the
    // model header below points at.
    orvane_test::AssembleSong({orvane_test::SongLabel(0), 0xBB, 75, 0xBD, orvane_test::VOICE_SAMPLED, 0xD0, 60, 100,
                               0x81, 0xB1},
                              labels);
    const SongHeader *model = orvane_test::MakeSongHeader(0, 0, {labels[0]});
    for (size_t i = 0; i < sizeof(kBallSongs) / sizeof(kBallSongs[0]); i++)
    {
        // Every song gets a header of its own although the contents are equal, because
        // SongsStarted tells songs apart by the header's address.
        u8 *at = gAnimWorldSongHeaders + i * kSongHeaderBytes;
        memcpy(at, model, SONG_HEADER_SIZE(1));
        gSongTable[kBallSongs[i]] = {PcAddrOf(at), 1, 1};
    }
}

// Finds the ball songs by matching each player's current header with the song table. The result is
// in the order of kBallSongs, not the order they started, and a song replaced on its player before
// this call is not seen.
std::vector<u16> SongsStarted()
{
    std::vector<u16> songs;
    for (u16 song : kBallSongs)
    {
        for (int p = 0; p < NUM_MUSIC_PLAYERS; p++)
        {
            MusicPlayerInfo *info = gMPlayTable[p].info;
            if (info != nullptr && info->songHeader != 0 && info->songHeader == gSongTable[song].header)
            {
                songs.push_back(song);
                // Clearing the header makes the next call report only songs started since this
                // one. It also changes the player's state, so calling this is not a mere look.
                info->songHeader = 0;
            }
        }
    }
    return songs;
}

}   // namespace anim_world

// --- Notes, glows, fighting and fire ---

namespace anim_world {

// EffectTags takes these in, so InstallEffectSprites loads their sheets; a tag added here needs no
// loading code of its own.
const std::vector<u16> &NotesGlowsFightFireTags()
{
    static const std::vector<u16> kTags = {
        10072, 10049, 10032, 10228, 10193, 10209, 10064, 10214, kFastFlyingNoteTag,          // notes
        10280, 10099, 10018, 10194, 10195,                                                   // glows
        10050, 10143, 10073, 10167, 10208, 10212, 10257, 10256, 10245, 10246, 10135,         // fighting
        10029, 10033, 10035, 10157, 10201, 10231, 10232, kFallingRockTag};                   // fire
    return kTags;
}

// Fills in animations, tags and tables but loads no sheets, so InstallEffectSprites has to run as
// well, as InstallEffectWorld does before calling this.
void InstallNotesGlowsFightFire()
{
#define FILL_ANIMS(name, n) FillAnims(name##Cmds, n);
#define FILL_AFFINES(name, n) FillAffines(name##Cmds, n, EFFECT_AFFINE_CMDS);
    BATTLE_ANIM_MUSIC_NOTES_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_MUSIC_NOTES_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_GLOWS_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_GLOWS_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_FIGHT_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_FIGHT_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_FIRE_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_FIRE_AFFINES(FILL_AFFINES)
#undef FILL_ANIMS
#undef FILL_AFFINES
    gFastFlyingMusicNotesTag[0] = kFastFlyingNoteTag;
    gEruptionFallingRockTag[0] = kFallingRockTag;
    SetMusicNotesTemplateTags();
    SetFireTemplateTags();
    for (u8 e = 0; e < 4; e++)
    {
        // A row is one tag followed by its colours in words 1 to 5, and rows are
        // PARTICLES_COLOR_BLEND_WORDS apart.
        u16 *entry = &sParticlesColorBlendTable[e * PARTICLES_COLOR_BLEND_WORDS];
        entry[0] = kRainbowTags[e];
        for (u8 c = 1; c <= 5; c++)
            entry[c] = RainbowColour(e, c);
    }
    for (u32 i = 0; i < 7; i++)
    {
        // The pairs are laid flat: rock 3 has its two values at indexes 6 and 7.
        sEruptionLaunchRockSpeeds[i * 2] = kEruptionRockSpeeds[i][0];
        sEruptionLaunchRockSpeeds[i * 2 + 1] = kEruptionRockSpeeds[i][1];
    }
    // The copy is as long as the test's pattern, so the pattern must not be longer than the table
    // it goes into.
    memcpy(sShakeDirsPattern0, kShakePattern0, sizeof(kShakePattern0));
    memcpy(sShakeDirsPattern1, kShakePattern1, sizeof(kShakePattern1));
}

}   // namespace anim_world

// --- Drifters, item bags, slashes and posing ---

namespace anim_world {

void InstallDriftAndHitData()
{
    for (u8 i = 0; i < 7; i++)
        sMagicalLeafBlendColors[i] = MagicalLeafColour(i);
    memcpy(gTrickBagCoordinates, kTrickSteps, sizeof(kTrickSteps));
    memcpy(sInclineCritterCoordTable, kLockOnHops, sizeof(kLockOnHops));
    gBowCritterTag[0] = kBowCritterTag;
    // InstallEffectSprites has made both calls before it comes here; they are made again now that
    // gBowCritterTag is written.
    SetOrbTemplateTags();
    SetPosingTemplateTags();
}

}   // namespace anim_world

// --- Ice and mist ---

namespace anim_world {

// Also part of EffectTags, so these sheets come with InstallEffectSprites and InstallIceMist has
// none to load.
const std::vector<u16> &IceMistTags()
{
    static const std::vector<u16> kTags = {10141, 10142, 10144, 10172, 10263, 10043, kMistBallTag};
    return kTags;
}

// Fills the ice family's animations, hail rows and tags. Each hail row's position, battler
// position and kind are packed into one bits value, so a test changes kHailRows and not the packed
// form.
void InstallIceMist()
{
#define FILL_ANIMS(name, n) FillAnims(name##Cmds, n);
#define FILL_AFFINES(name, n) FillAffines(name##Cmds, n, EFFECT_AFFINE_CMDS);
    BATTLE_ANIM_ICE_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_ICE_AFFINES(FILL_AFFINES)
#undef FILL_ANIMS
#undef FILL_AFFINES
    for (u8 row = 0; row < HAIL_ROWS; row++)
        sHailCoordData[row].bits = PackHailRow(kHailRows[row].x, kHailRows[row].y, kHailRows[row].position,
                                               kHailRows[row].kind);
    sHailStep[0] = kHailStep[0];
    sHailStep[1] = kHailStep[1];
    gMistBallTag[0] = kMistBallTag;
    SetIceTemplateTags();
}

}   // namespace anim_world

// --- Psychic effects ---

#include "battle_anim/battle_anim_psychic.h"

// Room for 16 tags: 2048 bytes of tiles become 2308 as plain literals and a palette 40, so about
// 37,568 of the 49,152 bytes are used.
PC_ASSET_DATA(u8, gAnimWorldPsychicGfx, 0xC000);

namespace anim_world {

// Kept apart from EffectTags. Tags such as 10163, 10167 and 10212 are in both, and for those
// InstallPsychicEffects puts its own sheet in the tables when it runs later.
const std::vector<u16> &PsychicTags()
{
    static const std::vector<u16> kTags = {10196, 10166, 10167, 10168, 10169, 10170, 10071, 10070,
                                           10163, 10097, 10093, 10250, 10251, 10267, 10212, kImprisonOrbTag};
    return kTags;
}

void InstallPsychicEffects()
{
// Unlike the other installers' 2 ticks, each sequence has its own length, so a test can tell from
// the time which one played: sequence 2 lasts kPsychicAnimFrames + 2 ticks.
#define FILL_ANIMS(name, n)                                                       \
    for (int s = 0; s < (n); s++)                                                 \
    {                                                                             \
        name##Cmds[s * EFFECT_ANIM_CMDS] = ANIM_FRAME(0, kPsychicAnimFrames + s); \
        name##Cmds[s * EFFECT_ANIM_CMDS + 1] = ANIM_END;                          \
    }
// The affine sequences also turn by 4 a tick and last one tick longer for each sequence number, so
// both the angle and the time show which was chosen.
#define FILL_AFFINES(name, n)                                                                      \
    for (int s = 0; s < (n); s++)                                                                  \
    {                                                                                              \
        name##Cmds[s * EFFECT_AFFINE_CMDS] = AFFINE_ANIM_FRAME(0, 0, 4, kPsychicAffineFrames + s); \
        name##Cmds[s * EFFECT_AFFINE_CMDS + 1] = AFFINE_ANIM_END;                                  \
    }
    BATTLE_ANIM_PSYCHIC_ANIMS(FILL_ANIMS)
    BATTLE_ANIM_PSYCHIC_AFFINES(FILL_AFFINES)
    BATTLE_ANIM_PSYCHIC_SHARED_AFFINES(FILL_AFFINES)
#undef FILL_ANIMS
#undef FILL_AFFINES
    gImprisonOrbTag[0] = kImprisonOrbTag;
    SetPsychicTemplateTags();

    // These sheets have a store of their own, so the ones already in gBattleAnimGfxData stay as
    // they are.
    memset(gAnimWorldPsychicGfx, 0, sizeof(gAnimWorldPsychicGfx));
    u32 used = 0;
    auto append = [&used](const void *bytes, u32 count) {
        PcAddr at = PcAddrOf(gAnimWorldPsychicGfx + used);
        used += orvane_test::WriteLz77Literals(bytes, count, gAnimWorldPsychicGfx + used,
                                               sizeof(gAnimWorldPsychicGfx) - used);
        used = (used + 3) & ~3u;
        return at;
    };
    for (u16 tag : PsychicTags())
    {
        // A full 64 by 64 picture at two pixels a byte, 2048 bytes, all of colour 1.
        u8 tiles[64 * 64 / 2];
        memset(tiles, 0x11, sizeof(tiles));
        u16 colours[16];
        // Here the 16 colours are made from both the tag and the index, not one colour for the
        // whole palette, so a palette that has been rotated or blended in part can be recognised.
        for (u8 c = 0; c < 16; c++)
            colours[c] = PsychicColour(tag, c);
        u16 index = (u16)(tag - ANIM_GFX_TAG_BASE);
        gBattleAnimPicTable[index] = StoredSpriteSheet{append(tiles, sizeof(tiles)), sizeof(tiles), tag};
        gBattleAnimPaletteTable[index] = StoredSpritePalette{append(colours, sizeof(colours)), tag, 0};
    }
}

}   // namespace anim_world
