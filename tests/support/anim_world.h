// An animation world on the battle world: two or four battlers with
// flat-colour 64 x 64 pictures in sprite palettes 0-3 and healthboxes, the
// battlers' coordinates, a true sine table, animation sheets by tag; and
// RunAnim, which runs a move's, a general, special or status entry's or an
// assembled script, polling gAnimScriptCallback once a frame as the
// controllers do, and reports what it left behind.
#pragma once
#include <string>
#include <vector>

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_effects_1.h"
#include "vnt/types.h"

namespace anim_world {

constexpr u16 kSheetIndex = 5;   // an animation sheet the world fills (tag 10005)
constexpr u16 kSheetTag = ANIM_GFX_TAG_BASE + kSheetIndex;
constexpr u16 kBattlerTileTag = 0x7000;   // battler n's picture: + n

// Installs the world: battlers 0 (player) and 1 (opponent), and 2 and 3
// in a double battle; the attacker is 0 and the target 1.
void Install(bool doubleBattle = false);

// The test script storage: Begin starts writing at its first byte.
ScriptAsm *BeginScript(const char *name);
// Finishes the script and puts its address into the general table's
// last entry; the address.
PcAddr FinishScript();
// The general table's entry FinishScript fills.
constexpr u16 kScriptEntry = ANIM_GENERAL_COUNT - 1;

// What the scene holds at one moment.
struct Snapshot
{
    int sprites = 0;
    int tasks = 0;
    u32 matrices = 0;   // gOamMatrixAllocBitmap
    std::vector<u16> tileTags;
    std::vector<u16> paletteTags;
    u32 heapLargest = 0;
    u8 visualCount = 0;
    u8 soundCount = 0;
    u16 bldcnt = 0, bldalpha = 0, dispcnt = 0;
    u16 win0h = 0, win0v = 0, win1h = 0, win1v = 0;
    u16 bg1x = 0, bg1y = 0, bg2x = 0, bg2y = 0;
    bool operator==(const Snapshot &) const = default;
};
Snapshot Take();

enum class Kind
{
    Move,
    General,
    Special,
    Status,
};

struct Report
{
    int frames = 0;        // polls until gAnimScriptActive went FALSE, or the budget
    bool ended = false;
    u32 scriptOffset = 0;  // where the script stood at the end, from the storage's start
    Snapshot before, after, settled;   // settled: after 4 more frames
    std::vector<std::string> errors;   // stderr lines
    // Per frame, after the frame: the x + x2 and y + y2 of sprite 'watch'.
    std::vector<std::pair<int, int>> path;
};

// Runs an entry (Kind::General with kScriptEntry runs the assembled
// script) for at most budget frames. Each frame: poll, tasks, sprites.
Report RunAnim(Kind kind, u16 id, int budget = 600, int watch = -1);

// The report's scene after and after settling is the one before the run.
void ExpectNoLeak(const Report &report);

// --- Backgrounds ---

// Backdrops kBackdropA and kBackdropB of the animation background table:
// 32 bytes of tiles of BackdropTilesByte, one 16-colour palette of
// BackdropColour and a 32-byte tilemap; every other entry is zero.
constexpr u8 kBackdropA = 7;
constexpr u8 kBackdropB = 8;
constexpr u8 BackdropTilesByte(u8 bg)
{
    return (u8)(0x11 * (bg - 6));
}
constexpr u16 BackdropColour(u8 bg)
{
    return (u16)(0x0400 + bg);
}
// The battler at position p has a picture whose first pixel is colour
// MarkedPixel(p) and every other pixel 0.
constexpr u8 MarkedPixel(u8 position)
{
    return (u8)(1 + position);
}
// On an installed world: the battle backgrounds set up, the animation
// work buffers and the battlers' picture buffers allocated, the backdrops
// and pictures written; the palette fade steps once a frame from then on.
void InstallBackgrounds();

// --- Scanline effects ---

// From now until the next Install, each frame ends with the battle's
// vertical-blank step of the scanline effect, which also carries out a
// stop the effect's owner asked for.
void RunScanlineEffectEachFrame();

}   // namespace anim_world

// --- Effect sprites ---
namespace anim_world {

// The tags the world gives the templates whose tags are game data.
constexpr u16 kNeedleArmSpikeTag = 10300;
constexpr u16 kHealBellNoteTag = 10301;
constexpr u16 kRedHeartProjectileTag = 10302;
// Sheet pixels and palette colours of an effect tag.
constexpr u8 EffectPixel(u16 tag)
{
    return (u8)(tag % 15 + 1);
}
constexpr u16 EffectColour(u16 tag)
{
    return (u16)(tag & 0x7FFF);
}
// Colour of every entry of palette p (0-5) of the music-note palette set.
constexpr u16 MusicNoteColour(u8 p)
{
    return (u16)(0x0100 + 0x21 * p);
}
constexpr u16 kMusicNoteTags[4] = {10206, 9999, 9998, 10072};
constexpr u16 kSeedBounceSong = 159;

// On an installed world: for every tag of the effect families a 1 KiB
// sheet of EffectPixel(tag) and a palette of EffectColour(tag) in the
// animation graphics tables; every sequence of the families one frame of 2
// and its end (affine ones a still frame of 2); the three pack tags above;
// the music-note palette tags and the set of six palettes; sound effect 159
// armed.
void InstallEffectSprites();
// The tags the families use.
const std::vector<u16> &EffectTags();

}   // namespace anim_world

// --- Drifters, item bags, slashes and posing ---
namespace anim_world {

constexpr u16 kBowCritterTag = 10303;
constexpr u16 MagicalLeafColour(u8 i)
{
    return (u16)(0x1000 + 0x111 * i);
}
// Angle step, frames, direction; the third entry ends the circling.
constexpr s8 kTrickSteps[12][3] = {{4, 5, 1}, {8, 3, -1}, {0, 0, 127}};
constexpr s8 kLockOnHops[4][2] = {{8, -4}, {-6, 6}, {4, 2}, {-2, -8}};
// The songs these effects play; a test arms the one it listens for.
constexpr u16 kBagLandingSong = 118;
constexpr u16 kLockOnFlashSong = 185;
constexpr u16 kSharpenBlinkSong = 187;
constexpr u16 kLockOnHopSong = 203;
// Run by InstallEffectSprites: the blend colours, the trick table and the
// lock-on hops above, the bow's tag.
void InstallDriftAndHitData();

}   // namespace anim_world
