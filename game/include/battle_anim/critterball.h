// The capture balls' kinds, sprite sheets, palettes and templates, shared by
// every scene that shows a ball.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Ball kinds.
#define BALL_CRITTER 0
#define BALL_GREAT 1
#define BALL_SAFARI 2
#define BALL_ULTRA 3
#define BALL_MASTER 4
#define BALL_NET 5
#define BALL_DIVE 6
#define BALL_NEST 7
#define BALL_REPEAT 8
#define BALL_TIMER 9
#define BALL_LUXURY 10
#define BALL_PREMIER 11
#define CRITTERBALL_COUNT 12

#define BALL_TAG_BASE 55000    // tile and palette tag of kind k: 55000 + k
#define BALL_SHEET_BYTES 384   // 12 tiles once decompressed
#define BALL_OPEN_TILE 8       // the opened-ball picture is written from this tile of a sheet

// Capacities of the game data (chosen): LZ77 data of a 384-byte sheet and of
// a 16-colour palette, the opened-ball picture, and the commands of each
// frame and affine sequence.
#define BALL_GFX_WORDS 128
#define BALL_PAL_WORDS 16
#define OPEN_BALL_GFX_WORDS 96
#define BALL_ANIM_COUNT 7
#define BALL_AFFINE_ANIM_COUNT 5
#define BALL_ANIM_CMD_CAPACITY 8

// Affine sequences of the ball templates.
#define BALL_AFFINE_ANIM_0 0
#define BALL_ROTATE_RIGHT 1
#define BALL_ROTATE_LEFT 2
#define BALL_AFFINE_ANIM_3 3
#define BALL_AFFINE_ANIM_4 4

// Game data: the LZ77 sheets and palettes in kind order, the opened ball.
PC_ASSET_EXTERN(u32, gBallGfx, CRITTERBALL_COUNT *BALL_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBallPal, CRITTERBALL_COUNT *BALL_PAL_WORDS);
PC_ASSET_EXTERN(u32, gOpenCritterBallGfx, OPEN_BALL_GFX_WORDS);
PC_ASSET_EXTERN(OamData, sBallOamData, 1);
PC_ASSET_EXTERN(AnimCmd, sBallAnimCmds, BALL_ANIM_COUNT *BALL_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(AffineAnimCmd, sBallAffineAnimCmds, BALL_AFFINE_ANIM_COUNT *BALL_ANIM_CMD_CAPACITY);

// Indexed by ball kind.
extern const CompressedSpriteSheet gBallSpriteSheets[CRITTERBALL_COUNT];
extern const CompressedSpritePalette gBallSpritePalettes[CRITTERBALL_COUNT];
extern const SpriteTemplate gBallSpriteTemplates[CRITTERBALL_COUNT];

// Loads the kind's sheet and palette unless its sheet is loaded; then, for
// every kind but the dive, luxury and premier balls, writes the opened-ball
// picture over the sheet from its eighth tile (never past the sheet's end).
void LoadBallGfx(u8 ballId);
// Frees the kind's sheet and palette by tag.
void FreeBallGfx(u8 ballId);
// Destroys a ball sprite with its tiles, palette and affine matrix.
void DestroySpriteAndFreeResources_Ball(Sprite *sprite);

// Affine sequences of a creature's battle sprite that the balls start.
#define BATTLER_AFFINE_NORMAL 0
#define BATTLER_AFFINE_EMERGE 1
#define BATTLER_AFFINE_RETURN 2

// Whether the creature's affine sequence is over; a sprite that runs none
// (not affine, or a table whose first sequence is empty) is over at once, so
// no ball waits on it forever.
bool8 IsCritterAffineAnimDone(const Sprite *critter);
// Starts the creature's normal sequence; one that runs none is marked ended
// at once, so whoever waits for its end sees it.
void StartCritterNormalAffineAnim(Sprite *critter);

// The callback of every ball template: a ball thrown by a send-out of any
// kind other than the player's or the opponent's flies to the battler at
// position 1 and shakes the kind's number of times.
void SpriteCB_BallThrow(Sprite *sprite);

// A standard ball at (x, y) that opens after `delay` frames and lets the
// creature sprite fly out to where it stood (the creature is moved to the
// ball and hidden until then). The ball destroys itself once the creature
// has landed and its opening animation has ended.
void CreateCritterBallSpriteToReleaseCritter(u8 critterSpriteId, u8 critterPalNum, u8 x, u8 y, u8 oamPriority,
                                             u8 subpriority, u8 delay, u32 fadePalettes);
// A standard ball at (x, y) that opens after `delay` frames and takes the
// creature back in: the creature sinks into it as its return sequence
// plays, then hides while the ball closes. The ball's sprite id.
u8 CreateTradeCritterBallSprite(u8 critterSpriteId, u8 critterPalNum, u8 x, u8 y, u8 oamPriority, u8 subpriority,
                                u8 delay, u32 fadePalettes);
