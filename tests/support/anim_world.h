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
#include "battle_anim/battle_anim_effect_common.h"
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

// --- Status, mask and cry content ---

namespace anim_world {

// Pattern palette n (gBattleStatMask<n>_Pal, 1-8) has colour 1
// PatternColour(n) and the rest 0; both stat tilemaps name the sheet's
// tile 1 with palette 8 everywhere, and that tile is colour 1 throughout.
constexpr u16 PatternColour(u8 n)
{
    return (u16)(0x7C1F | (3 * n) << 5);
}
void InstallStatPatterns();

// Graphics entry 10: a 32 x 32 sheet and a palette whose colours 13, 14
// and 15 are kGlint[0-2]; two 32 x 32 subsprites side by side.
constexpr u16 kGlint[3] = {0x001F, 0x03E0, 0x7C00};
void InstallIceCube();

// The falling lines' mask: a tilemap of tile 1 and that tile of colour 1.
void InstallCurseMask();

// The sound driver started with a cry (the test voice) for every species.
void InstallCries();

}   // namespace anim_world

// --- Balls ---
namespace anim_world {

// Ball kind k's sheet is all colour BallSheetByte(k) and its palette all
// BallColour(k); the opened ball is 128 bytes of kOpenBallByte. Sequence
// 0 of the ball holds, 1 (open) and 2 (close) run 6 frames and end.
constexpr u8 BallSheetByte(u8 kind)
{
    return (u8)(0x11 * (1 + kind % 15));
}
constexpr u16 BallColour(u8 kind)
{
    return (u16)(0x0100 + kind);
}
constexpr u8 kOpenBallByte = 0xEE;
// The fade tint of kind k.
constexpr u16 BallFadeColour(u8 kind)
{
    return (u16)(0x001F << (5 * (kind % 3)) | (kind << 10));
}
constexpr u8 kBallOpenFrames = 6;
// The songs the balls play, each its own one-note sound effect.
constexpr u16 kBallSongs[] = {15, 23, 49, 50, 51, 52, 53, 54, 247, 319};

// On an installed world: the ball items of the four battlers' records
// (player's, enemy's), the ball and particle graphics, sequences, colours
// and capture stars, the ball songs and cries (the sound driver started
// afresh, every cry a test voice), and
// battler 0's picture with sequence 1 the trainer's throw, its commands 10
// frames each. gMain.inBattle is set.
void InstallBalls(u16 playerBallItem = 4, u16 enemyBallItem = 4);

// The ball songs started since the last call (in ball-song order); the
// players are cleared so that a song played again is seen again.
std::vector<u16> SongsStarted();

}   // namespace anim_world

// --- Notes, glows, fighting and fire ---
namespace anim_world {

// The tags the world gives the notes', glows', fighting and fire templates
// whose tags are game data.
constexpr u16 kFastFlyingNoteTag = 10303;
constexpr u16 kFallingRockTag = 10304;
// Entry e of the particles' colour table: its tag and colour
// RainbowColour(e, c) for note colour c (1-5).
constexpr u16 kRainbowTags[4] = {10072, 10097, 10185, 10175};
constexpr u16 RainbowColour(u8 entry, u8 colour)
{
    return (u16)(0x1000 + 0x100 * entry + colour);
}
// The eruption's rock speeds (x, y) and the two shake patterns.
constexpr s16 kEruptionRockSpeeds[7][2] = {{-2, -5}, {-1, -7}, {2, -6}, {3, -5}, {-3, -4}, {1, -8}, {4, -3}};
constexpr s8 kShakePattern0[10] = {1, -1, 2, -2, 3, -3, 2, -2, 1, -1};
constexpr s8 kShakePattern1[10] = {-1, 2, -3, 1, 0, 2, -1, 3, -2, 1};
// The tags of the four families.
const std::vector<u16> &NotesGlowsFightFireTags();

// On a world with effect sprites: every sequence of the four families one
// frame of 2 and its end, the tables above, the pack tags above.
void InstallNotesGlowsFightFire();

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

// --- Ice and mist ---
namespace anim_world {

constexpr u16 kMistBallTag = 10305;
// The hail pattern the world installs: x, y, battler position, kind.
struct HailRow
{
    s16 x, y;
    u8 position, kind;
};
constexpr HailRow kHailRows[10] = {
    {100, 120, 0, 2}, {85, 120, 1, 0}, {242, 42, 1, 1}, {66, 90, 2, 0}, {182, 34, 3, 1},
    {60, 84, 0, 1},   {40, 50, 3, 3},  {210, 60, 2, 2}, {-20, 40, 1, 0}, {120, 30, 0, 0},
};
constexpr s16 kHailStep[2] = {4, 8};
// The tags of the ice and mist templates.
const std::vector<u16> &IceMistTags();
// On a world with effect sprites: every ice and mist sequence one frame of
// 2 and its end, the hail pattern and step above, the mist ball's tag.
void InstallIceMist();

}   // namespace anim_world

// --- Psychic effects ---
namespace anim_world {

// The tag the world gives the Imprison orbs (game data).
constexpr u16 kImprisonOrbTag = 10310;
// Colour c (0-15) of a psychic tag's palette: every colour of one palette
// differs from the others.
constexpr u16 PsychicColour(u16 tag, u8 c)
{
    return (u16)((tag * 7 + c * 0x421) & 0x7FFF);
}
// Psychic animation sequence n shows one frame for kPsychicAnimFrames + n
// frames and ends; affine sequence n one frame of kPsychicAffineFrames + n.
constexpr u8 kPsychicAnimFrames = 4;
constexpr u8 kPsychicAffineFrames = 4;
// The tags the psychic templates use.
const std::vector<u16> &PsychicTags();
// On an installed world: for every psychic tag a 64 x 64 sheet all of
// colour 1 and a palette of PsychicColour(tag, c) in the animation
// graphics tables (replacing any sheet InstallEffectSprites gave the tag),
// the sequences above and the orbs' tag.
void InstallPsychicEffects();

}   // namespace anim_world
