// The sprite manager: 64 sprite slots built from templates, their frame and
// affine animation, the sprite attribute buffer in gMain with the 32 affine
// matrices, and the sprite tiles, palettes and frame-image copies handed out
// by tag.
//
// Each frame a screen's main callback runs AnimateSprites and then
// BuildOamBuffer; its vertical-blank callback runs LoadOam and
// ProcessSpriteCopyRequests.
//
// Command sequences, animation tables, frame-image tables and lists of
// subsprite tables are held as SpriteSpan: where the entries start and how
// many there are. Reads stay inside: a command past the end of a sequence
// reads as the end command, and an animation, image or subsprite table
// number past the end of its table reads as none. Code defines them as
// ordinary arrays, which convert on their own:
//
//   static const AnimCmd sAnim_Blink[] = {ANIM_FRAME(0, 8), ANIM_FRAME(4, 8, TRUE), ANIM_JUMP(0)};
//   static const AnimSeq sAnims[] = {sAnim_Blink};
//   static const SpriteTemplate sTemplate = {TAG_EYE, TAG_EYE, &sOam, sAnims, nullptr,
//                                            gDummySpriteAffineAnimTable, SpriteCallbackDummy};
#pragma once
#include "pc_asset.h"
#include "vnt/hardware.h"
#include "vnt/oam.h"
#include "vnt/types.h"

#define MAX_SPRITES 64
#define SPRITE_NONE MAX_SPRITES
#define OAM_ENTRY_COUNT 128
#define OAM_MATRIX_COUNT 32
#define OAM_MATRIX_NONE 0xFF
#define SPRITE_TAG_NONE 0xFFFF

// OamData.shape
#define OAM_SQUARE 0
#define OAM_WIDE 1
#define OAM_TALL 2
// OamData.affineMode
#define OAM_AFFINE_OFF 0
#define OAM_AFFINE_NORMAL 1
#define OAM_HIDDEN 2
#define OAM_AFFINE_DOUBLE 3
// OamData.matrixNum of an entry that is not affine
#define OAM_MATRIX_HFLIP 0x08
#define OAM_MATRIX_VFLIP 0x10

// Sprite.subspriteMode
#define SUBSPRITES_OFF 0
#define SUBSPRITES_ON 1
#define SUBSPRITES_IGNORE_PRIORITY 2

// Sprite tile memory: 1024 tiles of 32 bytes, 64 KiB into video memory.
#define MAX_SPRITE_TILES 1024
#define SPRITE_TILE_BYTES 32
#define SPRITE_TILES (gPcVram + 0x10000)
#define SPRITE_TILES_SIZE (MAX_SPRITE_TILES * SPRITE_TILE_BYTES)
#define MAX_SPRITE_TILE_TAGS 64
#define MAX_SPRITE_PALETTES 16
#define MAX_SPRITE_COPY_REQUESTS 64

// A run of entries and their number (see the top of this file).
template <typename T>
struct SpriteSpan
{
    const T *items;
    u16 count;

    // Trivial, so that records holding spans stay plain memory; a value-
    // initialised one ({}) is empty.
    SpriteSpan() = default;
    constexpr SpriteSpan(decltype(nullptr)) : items(nullptr), count(0) {}
    template <size_t N>
    constexpr SpriteSpan(const T (&array)[N]) : items(array), count((u16)N)
    {
        static_assert(N <= 0xFFFF);
    }
    constexpr SpriteSpan(const T *first, u16 n) : items(first), count(n) {}

    // Entry i, or null past the end.
    const T *At(u32 i) const { return i < count ? &items[i] : nullptr; }
};

// --- Frame animation commands ---
// One command, a little-endian 32-bit word; its low 16 bits, signed, are the
// type: 0 or more a frame (the value is the image), else one of these.
#define ANIM_CMD_END (-1)
#define ANIM_CMD_JUMP (-2)
#define ANIM_CMD_LOOP (-3)

union AnimCmd
{
    u32 word;
    s16 type;
    struct
    {
        u32 imageValue : 16;   // tile offset in a sheet, or index into the images
        u32 duration : 6;      // frames
        u32 hFlip : 1;
        u32 vFlip : 1;
    } frame;
    struct
    {
        u32 type : 16;
        u32 count : 6;
    } loop;
    struct
    {
        u32 type : 16;
        u32 target : 6;   // command index
    } jump;
};
static_assert(sizeof(AnimCmd) == 4);

constexpr u32 AnimCmdFrameWord(u32 image, u32 duration, bool hFlip = false, bool vFlip = false)
{
    return (image & 0xFFFF) | (duration & 0x3F) << 16 | (u32)hFlip << 22 | (u32)vFlip << 23;
}

// ANIM_FRAME(image, duration), or with flips ANIM_FRAME(image, duration, hFlip, vFlip)
#define ANIM_FRAME(...)                       \
    {                                         \
        .word = AnimCmdFrameWord(__VA_ARGS__) \
    }
#define ANIM_LOOP(n)                            \
    {                                           \
        .word = 0xFFFDu | ((u32)(n)&0x3F) << 16 \
    }
#define ANIM_JUMP(target)                            \
    {                                                \
        .word = 0xFFFEu | ((u32)(target)&0x3F) << 16 \
    }
#define ANIM_END       \
    {                  \
        .word = 0xFFFF \
    }

// --- Affine animation commands ---
// One command, 6 bytes; the first value decides, anything else is a frame.
#define AFFINE_ANIM_CMD_LOOP 0x7FFD
#define AFFINE_ANIM_CMD_JUMP 0x7FFE
#define AFFINE_ANIM_CMD_END 0x7FFF

union AffineAnimCmd
{
    s16 type;
    struct
    {
        s16 xScale;   // 8.8, added per frame (or set, with duration 0)
        s16 yScale;
        u8 rotation;   // 1/256 turns
        u8 duration;
    } frame;
    struct
    {
        s16 type;
        s16 count;
    } loop;
    struct
    {
        s16 type;
        u16 target;
    } jump;
    struct
    {
        s16 type;
        u16 val;
    } end;
};
static_assert(sizeof(AffineAnimCmd) == 6);

#define AFFINE_ANIM_FRAME(xs, ys, rot, dur) \
    {                                       \
        .frame = {(s16)(xs),                \
                  (s16)(ys),                \
                  (u8)(rot),                \
                  (u8)(dur) }               \
    }
#define AFFINE_ANIM_LOOP(n)             \
    {                                   \
        .loop = { AFFINE_ANIM_CMD_LOOP, \
                  (s16)(n) }            \
    }
#define AFFINE_ANIM_JUMP(target)        \
    {                                   \
        .jump = { AFFINE_ANIM_CMD_JUMP, \
                  (u16)(target) }       \
    }
#define AFFINE_ANIM_END               \
    {                                 \
        .end = { AFFINE_ANIM_CMD_END, \
                 0 }                  \
    }

typedef SpriteSpan<AnimCmd> AnimSeq;
typedef SpriteSpan<AnimSeq> AnimTable;
typedef SpriteSpan<AffineAnimCmd> AffineAnimSeq;
typedef SpriteSpan<AffineAnimSeq> AffineAnimTable;

// --- Records ---

struct Sprite;
typedef void (*SpriteCallback)(Sprite *);

struct SpriteFrameImage
{
    const void *data;   // tile bytes
    u16 size;           // bytes
};
typedef SpriteSpan<SpriteFrameImage> SpriteFrameImageTable;

// One piece of a sprite drawn from several entries, as stored in game data.
struct Subsprite
{
    s8 x;   // from the sprite's centre
    s8 y;
    u16 shape : 2;
    u16 size : 2;
    u16 tileOffset : 10;
    u16 priority : 2;
};
static_assert(sizeof(Subsprite) == 4);

struct SubspriteTable
{
    u8 subspriteCount;
    const Subsprite *subsprites;
};
typedef SpriteSpan<SubspriteTable> SubspriteTableList;

struct SpriteTemplate
{
    u16 tileTag;          // SPRITE_TAG_NONE: the sprite takes tiles of its own and images are copied in
    u16 paletteTag;       // SPRITE_TAG_NONE: none
    const OamData *oam;   // null: gDummyOamData
    AnimTable anims;
    SpriteFrameImageTable images;
    AffineAnimTable affineAnims;
    SpriteCallback callback;
};

struct Sprite
{
    OamData oam;
    AnimTable anims;
    SpriteFrameImageTable images;   // none for sheet sprites
    AffineAnimTable affineAnims;
    const SpriteTemplate *template_;
    SubspriteTableList subspriteTables;
    SpriteCallback callback;
    s16 x, y;     // screen position of the centre
    s16 x2, y2;   // added to x and y
    s8 centerToCornerVecX;
    s8 centerToCornerVecY;
    u8 animNum;
    u8 animCmdIndex;
    u8 animDelayCounter : 6;
    u8 animPaused : 1;
    u8 affineAnimPaused : 1;
    u8 animLoopCounter;
    s16 data[8];   // the callback's; data[6] and data[7] hold an anchor point
    u16 inUse : 1;
    u16 coordOffsetEnabled : 1;
    u16 invisible : 1;
    u16 flags_3 : 1;   // flags_3 to flags_7 belong to the sprite's owner
    u16 flags_4 : 1;
    u16 flags_5 : 1;
    u16 flags_6 : 1;
    u16 flags_7 : 1;
    u16 hFlip : 1;
    u16 vFlip : 1;
    u16 animBeginning : 1;
    u16 affineAnimBeginning : 1;
    u16 animEnded : 1;
    u16 affineAnimEnded : 1;
    u16 usingSheet : 1;
    u16 anchored : 1;
    u16 sheetTileStart;
    u8 subspriteTableNum : 6;
    u8 subspriteMode : 2;
    u8 subpriority;   // among equal oam.priority: lower is drawn in front
};

// 8.8 fixed point; identity is a = d = 0x100, b = c = 0.
struct OamMatrix
{
    s16 a;
    s16 b;
    s16 c;
    s16 d;
};

struct SpriteSheet
{
    const void *data;   // tile bytes; null ends a list
    u16 size;           // bytes
    u16 tag;
};

struct SpritePalette
{
    const u16 *data;   // 16 colours; null ends a list
    u16 tag;
};

struct CompressedSpriteSheet
{
    const u32 *data;   // LZ77 data
    u16 size;          // bytes once decompressed
    u16 tag;
};

struct CompressedSpritePalette
{
    const u32 *data;   // LZ77 data
    u16 tag;
};

struct SpriteCopyRequest
{
    const u8 *src;
    u8 *dest;   // in video memory
    u16 size;   // bytes
};

// --- Globals ---

// Slots 0-63, and slot 64: the reset state, which absorbs writes through
// the id SPRITE_NONE and is never handed out.
extern Sprite gSprites[MAX_SPRITES + 1];
extern u8 gSpriteOrder[MAX_SPRITES];         // slots in draw order
extern u16 gSpritePriorities[MAX_SPRITES];   // oam.priority << 8 | subpriority
extern u8 gOamLimit;                         // buffer entries the manager fills
extern OamMatrix gOamMatrices[OAM_MATRIX_COUNT];
extern u32 gOamMatrixAllocBitmap;
extern s16 gSpriteCoordOffsetX;
extern s16 gSpriteCoordOffsetY;
extern bool8 gAffineAnimsDisabled;

// Tile t is bit t & 7 of byte t / 8; set when allocated.
extern u8 gSpriteTileAllocBitmap[MAX_SPRITE_TILES / 8];
extern u16 gReservedSpriteTileCount;     // tiles below it are never handed out or freed
extern u8 gReservedSpritePaletteCount;   // palettes below it are never used by tag
extern SpriteCopyRequest gSpriteCopyRequests[MAX_SPRITE_COPY_REQUESTS];
extern u8 gSpriteCopyRequestCount;
extern bool8 gShouldProcessSpriteCopyRequests;

// The sprite of a slot id; slot 64, which absorbs writes, for an id past the
// slots (SPRITE_NONE, or a bad id read from data).
static inline Sprite *BoundedSprite(u32 spriteId)
{
    return &gSprites[spriteId < MAX_SPRITES ? spriteId : MAX_SPRITES];
}

// From the game data: the offset from a sprite's centre to its top-left
// corner by shape and size (x, y); the sprites' width and height in pixels
// by shape and size; the reset state's attributes and its one animation
// command.
typedef s8 CenterToCornerRow[4][2];
PC_ASSET_EXTERN(CenterToCornerRow, sCenterToCornerVecTable, 3);
typedef u32 OamDimensionsRow[4][2];
PC_ASSET_EXTERN(OamDimensionsRow, sOamDimensionsCopy, 3);
PC_ASSET_EXTERN(OamData, gDummyOamData, 1);
PC_ASSET_EXTERN(AnimCmd, sDummyAnim, 1);

extern const AnimSeq gDummySpriteAnimTable[1];
extern const AffineAnimSeq gDummySpriteAffineAnimTable[1];
extern const SpriteTemplate gDummySpriteTemplate;

// --- Slots and the attribute buffer ---

// The whole sprite system back to its start, except the palette tags.
void ResetSpriteData(void);
// Every slot 0-64 to the reset state; the draw order to 0-63.
void ResetAllSprites(void);
// Buffer entries a .. b - 1 to the off-screen entry (b at most 128).
void ResetOamRange(u8 a, u8 b);

// The new sprite's id, or SPRITE_NONE when no slot is free or its own tiles
// cannot be allocated.
u8 CreateSprite(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority);
u8 CreateSpriteAtEnd(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority);
// Builds the sprite in slot index whether or not it is free; SPRITE_NONE for
// an index outside the 64 slots.
u8 CreateSpriteAt(u8 index, const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority);
// Creates, then runs the callback and one animation step at once.
u8 CreateSpriteAndAnimate(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority);
// An invisible sprite whose callback runs every frame.
u8 CreateInvisibleSprite(SpriteCallback callback);

// Null sprites and free slots are ignored.
void DestroySprite(Sprite *sprite);
void DestroySpriteAndFreeResources(Sprite *sprite);
void FreeSpriteTiles(Sprite *sprite);
void FreeSpritePalette(Sprite *sprite);
void FreeSpriteOamMatrix(Sprite *sprite);

void AnimateSprites(void);
void BuildOamBuffer(void);
// Vertical blank: the buffer to sprite attribute memory, unless
// gMain.oamLoadDisabled is set.
void LoadOam(void);

void SetSubspriteTables(Sprite *sprite, SubspriteTableList tables);

// Matrices: numbers outside the 32 are ignored.
u8 AllocOamMatrix(void);   // OAM_MATRIX_NONE when all are taken
void FreeOamMatrix(u8 matrixNum);
void SetOamMatrix(u8 matrixNum, u16 a, u16 b, u16 c, u16 d);
void ResetOamMatrices(void);
void SetOamMatrixRotationScaling(u8 matrixNum, s16 xScale, s16 yScale, u16 rotation);

void SpriteCallbackDummy(Sprite *sprite);
// Slots 0-63, byte for byte (MAX_SPRITES * sizeof(Sprite) bytes).
void CopyFromSprites(u8 *dest);
void CopyToSprites(const u8 *src);

// Width and height in pixels by shape and size (0 for shape 3).
u8 GetOamWidth(u8 shape, u8 size);
u8 GetOamHeight(u8 shape, u8 size);
// The centre-to-corner offsets for the entry's shape and size, doubled for
// a double-size affine entry.
void CalcCenterToCornerVec(Sprite *sprite, u8 shape, u8 size, u8 affineMode);

// --- Frame and affine animation ---

void StartSpriteAnim(Sprite *sprite, u8 animNum);
void StartSpriteAnimIfDifferent(Sprite *sprite, u8 animNum);
void SeekSpriteAnim(Sprite *sprite, u8 animCmdIndex);
// One frame step and, unless affine animation is disabled, one affine step.
void AnimateSprite(Sprite *sprite);
void StartSpriteAffineAnim(Sprite *sprite, u8 animNum);
void StartSpriteAffineAnimIfDifferent(Sprite *sprite, u8 animNum);
void ChangeSpriteAffineAnim(Sprite *sprite, u8 animNum);
void ChangeSpriteAffineAnimIfDifferent(Sprite *sprite, u8 animNum);
void InitSpriteAffineAnim(Sprite *sprite);
void ResetAffineAnimData(void);
// The waits of effect sprites: TRUE once the frame (or affine) animation
// has ended, or when it never will because it is only an end command
// (affine: the sprite is not affine, or its table starts with an end).
bool8 SpriteAnimDone(const Sprite *sprite);
bool8 SpriteAffineAnimDone(const Sprite *sprite);
// Either one has ended, or neither ever will.
bool8 SpriteAnimOrAffineAnimDone(const Sprite *sprite);
u8 GetSpriteMatrixNum(Sprite *sprite);
void SetSpriteMatrixAnchor(Sprite *sprite, s16 x, s16 y);
// 0x800 for x or y leaves that axis alone.
void UpdateSpriteMatrixAnchorPos(Sprite *sprite, s32 x, s32 y);
void CopyOamMatrix(u8 matrixNum, const OamMatrix *matrix);

// --- Tiles, palettes and copy requests ---

// First tile of a run of free tiles, now allocated, or -1. With 0 it frees
// every unreserved tile and returns 0.
s16 AllocSpriteTiles(u16 tileCount);
// op 0 clears the tile's bit, 1 sets it; any other answers its mask when set.
u8 SpriteTileAllocBitmapOp(u16 bit, u8 op);
void FreeSpriteTilesIfNotUsingSheet(Sprite *sprite);
// The tiles a sprite without a sheet holds: its first image's whole tiles,
// at most 255 (0 without images).
u8 GetSpriteOwnTileCount(const Sprite *sprite);
// The first tile, or 0 when nothing was loaded.
u16 LoadSpriteSheet(const SpriteSheet *sheet);
void LoadSpriteSheets(const SpriteSheet *sheets);
void AllocSpriteTileRange(u16 tag, u16 start, u16 count);
void FreeSpriteTilesByTag(u16 tag);
void FreeSpriteTileRanges(void);
u16 GetSpriteTileStartByTag(u16 tag);         // SPRITE_TAG_NONE when not loaded
u8 IndexOfSpriteTileTag(u16 tag);             // 0xFF when not loaded
u16 GetSpriteTileTagByTileStart(u16 start);   // SPRITE_TAG_NONE when none

// Palette slots; 0xFF when none.
u8 LoadSpritePalette(const SpritePalette *palette);
void LoadSpritePalettes(const SpritePalette *palettes);
void DoLoadSpritePalette(const u16 *src, u16 paletteOffset);
u8 AllocSpritePalette(u16 tag);
u8 IndexOfSpritePaletteTag(u16 tag);
u16 GetSpritePaletteTagByPaletteNum(u8 paletteNum);
void FreeSpritePaletteByTag(u16 tag);
void FreeAllSpritePalettes(void);

// Queued for the next vertical blank; dropped when 64 are queued or when the
// destination is not in video memory (a copy is cut at its end).
void RequestSpriteCopy(const void *src, void *dest, u16 size);
void RequestSpriteFrameImageCopy(u16 index, u16 tileNum, SpriteFrameImageTable images);
void ProcessSpriteCopyRequests(void);
void ClearSpriteCopyRequests(void);

// A sprite keeps the address of its template, so screens that build
// templates at run time keep them in a small store: one kept template per
// pair of tags, the oldest replaced when all are taken.
struct SpriteTemplateStore
{
    SpriteTemplate *slots;
    u8 count;
    u8 next;
};
const SpriteTemplate *KeepSpriteTemplate(SpriteTemplateStore *store, const SpriteTemplate &wanted);
