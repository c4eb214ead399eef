// The battle content's shared helpers: game text from a small markup,
// LZ77 streams, pixel grids turned into 4-bit tiles, and a filler
// that lays data into one of the game's data objects; and the installers of
// the battle content's parts.
#pragma once
#include <string>
#include <vector>

#include "pc_addr.h"
#include "vnt/types.h"

namespace devcart_battle {

// --- Text ---

// Game text of an ASCII source, ended with EOS. Markup: a line break a new
// line, "$" wait and clear, "^" wait and scroll; {ATK} the attacker, {DEF} the
// target, {EFF} the battler an effect falls on, {ACTIVE} the active battler,
// {SCR} the scripting battler, {MOVE} the current move, {B1} {B2} {B3} the
// text buffers, {PLAYER} the player's name, {ITEM} the last item, {CLASS}
// {TRAINER} the foe's class and name, {FOE} the foe's lead, {MINE} the
// player's lead, {V1} {V2} {V3} the string variables, {LOSE} the trainer's
// lose text; {PAD:n} pads the line to pixel column n.
std::vector<u8> Text(const char *source);
// The text written into a fixed object of `capacity` bytes, the rest EOS;
// too long a text ends the generator with a clear line.
void PutText(u8 *dest, size_t capacity, const char *source, const char *what);
template <size_t N>
inline void PutText(u8 (&dest)[N], const char *source, const char *what)
{
    PutText(dest, N, source, what);
}

// --- Data ---

// The LZ77 stream of the bytes (header included), the same bytes every time.
std::vector<u8> Lz(const void *bytes, u32 size);

// Lays data one after another into a data object; running out of room ends
// the generator with the object's name.
class Filler
{
public:
    Filler(void *object, u32 size, const char *name);
    // Copies the bytes (4-aligned) and answers their address.
    PcAddr Put(const void *bytes, u32 size);
    PcAddr Put(const std::vector<u8> &bytes) { return Put(bytes.data(), (u32)bytes.size()); }
    PcAddr PutLz(const std::vector<u8> &bytes) { return Put(Lz(bytes.data(), (u32)bytes.size())); }
    u8 *Last() const { return last_; }

private:
    u8 *base_;
    u32 size_;
    u32 used_ = 0;
    u8 *last_ = nullptr;
    const char *name_;
};

// --- Pixels ---

// A pixel grid: rows of one character a pixel, '.' colour 0, '1'-'9' and
// 'a'-'f' colours 1-15; blank lines are skipped. Every pixel becomes a
// scale x scale block; the picture is cut into 8 x 8 tiles, row by row.
std::vector<u8> Tiles(const char *grid, int width, int height, int scale);
// Sixteen colours from "RRGGBB RRGGBB ..." (8 bits a channel, folded to the
// handheld's 5 bits).
std::vector<u16> Palette(const char *source);
std::vector<u8> PaletteBytes(const char *source);
u16 Rgb(int r, int g, int b);
// The little-endian bytes of 16-bit words (tile maps, palettes).
std::vector<u8> WordBytes(const std::vector<u16> &words);

// Compresses bytes into one of the game's data objects, whatever its element
// type; a stream that does not fit fails the build with the object's name.
void PutLzBytes(void *object, size_t capacity, const std::vector<u8> &bytes, const char *name);
template <typename T, size_t N>
inline void PutLzInto(T (&object)[N], const std::vector<u8> &bytes, const char *name)
{
    PutLzBytes(object, sizeof(object), bytes, name);
}

// --- Ids the other content names ---

// The route's trainer: trainer id, class and pictures.
constexpr u16 DEVCART_ROUTE_TRAINER = 1;
constexpr u8 DEVCART_TRAINER_CLASS_HIKER = 2;
constexpr u8 DEVCART_TRAINER_PIC_HIKER = 1;
// The pair further up the route who battle two on two.
constexpr u16 DEVCART_ROUTE_PAIR = 2;
constexpr u8 DEVCART_TRAINER_CLASS_PAIR = 3;
// The player's back pictures (by gender).
constexpr u8 DEVCART_PLAYER_BACK_PIC_MALE = 0;
constexpr u8 DEVCART_PLAYER_BACK_PIC_FEMALE = 1;

// --- The parts ---

void InstallCreatures(int edition);
void InstallMoves();
void InstallTables();
void InstallTexts();
void InstallScripts();
void InstallAi();
void InstallPictures(int edition);
void InstallInterface();
void InstallAnimations();
void InstallTrainers(int edition);
void InstallScreens();
void InstallIndex();

}   // namespace devcart_battle
