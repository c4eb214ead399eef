// The berry-picking minigame's screen: the graphics controller and its
// functions, the backgrounds, the runner, berry, status-square and cloud
// sprites, and the name, results, prize and message windows.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "multiplayer/trirunner_berry_picking.h"

// The ids run from 0 without gaps and NUM_GFXFUNCS is one more than the last. It also sizes
// sGfxFuncs, so a new id needs a higher count and a new row in the table.
#define GFXFUNC_LOAD 0
#define GFXFUNC_SHOW_NAMES 1
#define GFXFUNC_SHOW_RESULTS 2
#define GFXFUNC_MSG_PLAY_AGAIN 3
#define GFXFUNC_MSG_SAVING 4
#define GFXFUNC_MSG_COMM_STANDBY 5
#define GFXFUNC_ERASE_MSG 6
#define GFXFUNC_MSG_PLAYER_DROPPED 7
#define GFXFUNC_STOP 8
#define GFXFUNC_IDLE 9
#define NUM_GFXFUNCS 10

// These numbers cover the four backgrounds, 0 to 3, that the hardware has. None is left over for
// another layer.
#define BG_INTERFACE 0
#define BG_TREE_LEFT 1
#define BG_TREE_RIGHT 2
#define BG_SCENERY 3

// Sheet and palette tags.
#define GFXTAG_TRIRUNNER 0
// Sheet tags and palette tags are numbered separately and overlap: 1 is the status sheet here but
// the shiny palette below. Compare a tag only with others of its own group.
#define GFXTAG_STATUS 1
#define GFXTAG_BERRIES 2
#define GFXTAG_CLOUD 5
#define GFXTAG_COUNTDOWN 7
#define PALTAG_TRIRUNNER 0
#define PALTAG_TRIRUNNER_SHINY 1
#define PALTAG_STATUS 2
#define PALTAG_BERRIES 3
#define PALTAG_CLOUD 6
#define PALTAG_COUNTDOWN 8

#define STATUS_YELLOW 0
#define STATUS_GRAY 1
#define STATUS_RED 2

#define TRIRUNNER_ANIM_DOWN 4
#define BERRY_ANIM_SQUISHED 3   // added to the kind
// Like the squished offset, this starts a group of three, one animation for each kind. Kind 2 thus
// has animation 2 on its own, 5 when squished and 8 when eaten, which fills the nine of
// NUM_BERRY_ANIMS. A fourth kind would run into the next group, so both offsets would have to
// move.
#define BERRY_ANIM_EATEN 6
#define NUM_TRIRUNNER_ANIMS 5
#define NUM_STATUS_ANIMS 3
#define NUM_BERRY_ANIMS 9
#define NUM_BERRY_ICONS 4
#define NUM_CLOUDS 2

// These four sizes count decompressed bytes. The compressed arrays further down derive their room
// from them, so a larger sheet needs its size raised here first.
#define TRIRUNNER_GFX_SIZE 12288
#define STATUS_GFX_SIZE 384
#define BERRIES_GFX_SIZE 1152
#define CLOUD_GFX_SIZE 1024
// Chosen capacities: the scenery's and the tree border's tiles, decompressed.
#define BERRY_PICK_BG_GFX_SIZE 0x4000
#define BERRY_PICK_TREE_GFX_SIZE 0x2000
// A tilemap entry is 16 bits wide, hence two bytes for each word.
#define BERRY_PICK_TILEMAP_SIZE (BERRY_PICK_TILEMAP_WORDS * 2)
// Room for compressed data: LZ77 can run an eighth over its decompressed
// size, plus its header.
#define BERRY_PICK_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
// Commands of one frame animation (chosen capacity): a shorter one ends
// with an end command.
#define BERRY_PICK_ANIM_CMDS 8
#define BERRY_PICK_GFX_TEXT_CAPACITY 96

#define STATUS_BAR_ALLOC_SIZE 64

// The three arrays run in parallel: one index picks the same square in each of them. The flash
// timer is single and so shared by all squares.
struct StatusBar
{
    bool8 entered[NUM_STATUS_SQUARES];
    // Signed, so a change can go up as well as down the screen.
    s16 yChange[NUM_STATUS_SQUARES];
    u16 spriteIds[NUM_STATUS_SQUARES];
    u16 flashTimer;
};
// Stops the build when the record outgrows its reserve. Each square costs five bytes and the timer
// two, so twelve squares take 62 bytes and fit, while thirteen need 68 with padding and do not.
static_assert(sizeof(StatusBar) <= STATUS_BAR_ALLOC_SIZE);

struct TrirunnerGfxFuncEntry
{
    // The id sits next to its function, so moving a row keeps the pair together.
    u8 id;
    TrirunnerGfxFunc func;
};

extern TrirunnerGame_Gfx *sGfx;
extern StatusBar *sStatusBar;
// One allocated holder per sprite id; a cloud's holder has a second word,
// its move counter. Null where the holder or the sprite could not be made.
extern u8 *sTrirunnerSpriteIds[MAX_BERRY_PICK_PLAYERS];
// Indexed by column, not by player. An entry is a pointer to the id rather than the id itself, so
// check it for null before reading through it.
extern u8 *sBerrySpriteIds[NUM_BERRY_COLUMNS];
extern u8 *sBerryIconSpriteIds[NUM_BERRY_ICONS];
// Word 0 is the sprite id and word 1 the counter, so a holder needs at least four bytes.
extern u16 *sCloudSpriteIds[NUM_CLOUDS];
extern const TrirunnerGfxFuncEntry sGfxFuncs[NUM_GFXFUNCS];

// --- Game data ---
typedef AnimCmd TrirunnerAnim[BERRY_PICK_ANIM_CMDS];
typedef u8 TrirunnerTextColor[3];
typedef u8 TrirunnerXY[2];
// Together with the array below this gives three indexes: two of up to MAX_BERRY_PICK_PLAYERS
// entries, then 0 for x or 1 for y.
typedef TrirunnerXY TrirunnerNameCoords[MAX_BERRY_PICK_PLAYERS];
PC_ASSET_EXTERN(BgTemplate, sTrirunnerBgTemplates, 4);
PC_ASSET_EXTERN(u32, sTrirunner_Gfx, BERRY_PICK_LZ_WORDS(TRIRUNNER_GFX_SIZE));
PC_ASSET_EXTERN(u16, sTrirunnerNormal_Pal, 16);
// Both runner palettes go with the single sheet above, so a shiny runner differs by its palette
// tag and needs no tiles of its own.
PC_ASSET_EXTERN(u16, sTrirunnerShiny_Pal, 16);
// Worked through for 384 bytes: 384 + 48 + 8 + 3 is 443, and divided by 4 that gives 110 words.
// The added 3 rounds a partial word up.
PC_ASSET_EXTERN(u32, sStatus_Gfx, BERRY_PICK_LZ_WORDS(STATUS_GFX_SIZE));
PC_ASSET_EXTERN(u16, sStatus_Pal, 16);
PC_ASSET_EXTERN(u32, sBerries_Gfx, BERRY_PICK_LZ_WORDS(BERRIES_GFX_SIZE));
PC_ASSET_EXTERN(u16, sBerries_Pal, 16);
PC_ASSET_EXTERN(u32, sCloud_Gfx, BERRY_PICK_LZ_WORDS(CLOUD_GFX_SIZE));
PC_ASSET_EXTERN(u16, sCloud_Pal, 16);
PC_ASSET_EXTERN(u32, sTrirunnerBg_Gfx, BERRY_PICK_LZ_WORDS(BERRY_PICK_BG_GFX_SIZE));
PC_ASSET_EXTERN(u32, sTreeBorder_Gfx, BERRY_PICK_LZ_WORDS(BERRY_PICK_TREE_GFX_SIZE));
// Holds 32 colors, the size of two 16-color palettes, where each sprite palette above has one.
PC_ASSET_EXTERN(u16, sTrirunnerBg_Pal, 32);
PC_ASSET_EXTERN(u32, sTrirunnerBg_Tilemap, BERRY_PICK_LZ_WORDS(BERRY_PICK_TILEMAP_SIZE));
PC_ASSET_EXTERN(u32, sTreeBorderLeft_Tilemap, BERRY_PICK_LZ_WORDS(BERRY_PICK_TILEMAP_SIZE));
PC_ASSET_EXTERN(u32, sTreeBorderRight_Tilemap, BERRY_PICK_LZ_WORDS(BERRY_PICK_TILEMAP_SIZE));
PC_ASSET_EXTERN(OamData, sOamData_Trirunner, 1);
PC_ASSET_EXTERN(OamData, sOamData_StatusBar, 1);
PC_ASSET_EXTERN(OamData, sOamData_Berry, 1);
PC_ASSET_EXTERN(OamData, sOamData_Cloud, 1);
PC_ASSET_EXTERN(TrirunnerAnim, sAnims_Trirunner, NUM_TRIRUNNER_ANIMS);
PC_ASSET_EXTERN(TrirunnerAnim, sAnims_StatusBar, NUM_STATUS_ANIMS);
// Each animation fills a whole row of BERRY_PICK_ANIM_CMDS commands, even when it ends early. Row
// 7 is kind 1 eaten, 6 + 1, and starts at command 56.
PC_ASSET_EXTERN(TrirunnerAnim, sAnims_Berry, NUM_BERRY_ANIMS);
PC_ASSET_EXTERN(TrirunnerAnim, sAnims_Cloud, 1);
PC_ASSET_EXTERN(u8, sTreeBorderXPos, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_EXTERN(TrirunnerNameCoords, sNameWindowCoords, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_EXTERN(TrirunnerTextColor, sTrirunnerTextColorTable, 3);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Results, 2);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_Prize, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_PlayAgain, 2);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_CommStandby, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_DroppedOut, 1);
PC_ASSET_EXTERN(u8, sResultsXCoords, 4);
PC_ASSET_EXTERN(u8, sResultsYCoords, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_EXTERN(u8, sRankingYCoords, MAX_BERRY_PICK_PLAYERS);
// Holds one address for each ranking, unlike the text arrays below, which hold the characters
// themselves.
PC_ASSET_EXTERN(PcAddr, sRankingTexts, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_EXTERN(u8, gText_BerryPickingResults, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_10P30P50P50P, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AnnouncingRankings, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AnnouncingPrizes, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FirstPlacePrize, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CantHoldAnyMore, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FilledStorageSpace, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SpacePoints, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WantToPlayAgain, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CommunicationStandby3, BERRY_PICK_GFX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SomeoneDroppedOut, BERRY_PICK_GFX_TEXT_CAPACITY);

// --- Controller ---
void InitGameGfx(TrirunnerGame_Gfx *gfx);
void Task_TryRunGfxFunc(u8 taskId);
// Valid ids are those below NUM_GFXFUNCS; a higher one has no row in sGfxFuncs.
void SetGfxFuncById(u8 id);
void SetGfxFunc(TrirunnerGfxFunc func);
TrirunnerGfxFunc GetGfxFunc(void);
bool32 IsGfxFuncActive(void);
u8 GetPlayAgainState(void);
void ResetGfxState(void);
void FreeAllWindowBuffers_(void);

// --- Graphics functions ---
void LoadGfx(void);
// Like the other functions of this group up to GfxIdle, it takes no arguments and returns nothing.
// Progress kept from one call to the next, and any result, must therefore live in shared state.
void ShowNames(void);
void ShowResults(void);
void Msg_WantToPlayAgain(void);
void Msg_SavingDontTurnOff(void);
void Msg_CommunicationStandby(void);
void EraseMessage(void);
void Msg_SomeoneDroppedOut(void);
void StopGfxFuncs(void);
void GfxIdle(void);
void PrintRankedScores(u8 windowId);

// --- Runners ---
void LoadTrirunnerGfx(void);
s16 GetTrirunnerXPos(u8 pos, u8 numPlayers);
// The position and the player id are separate values, and GetTrirunnerXPos works from the
// position. Both are u8, so the compiler does not notice when they are swapped.
void CreateTrirunnerSprite(const TrirunnerGame_CritterInfo *info, u8 pos, u8 playerId, u8 numPlayers);
void SpriteCB_Trirunner(Sprite *sprite);
void StartTrirunnerIntroAnim(u8 playerId);
void StartTrirunnerMissedAnim(u8 playerId);
void SetTrirunnerAnim(u8 playerId, u8 animNum);
void SetTrirunnerInvisibility(u8 playerId, bool8 invisible);
void SetAllTrirunnerInvisibility(bool8 invisible);
void UpdateAllTrirunnerAnims(void);
void SetAllTrirunnerDisabled(void);
void FreeTrirunnerSprites(void);

// --- Status squares ---
void CreateStatusBarSprites(void);
void InitStatusBarPos(void);
bool32 DoStatusBarIntro(void);
void UpdateStatusBarAnim(u8 numGraySquares);
void SetStatusBarInvisibility(bool8 invisible);
void FreeStatusBar(void);

// --- Berries ---
void LoadBerryGfx(void);
void CreateBerrySprites(void);
void UpdateBerrySprites(void);
void SetBerryInvisibility(u8 column, bool8 invisible);
void SetBerryIconsInvisibility(bool8 invisible);
// The position is unsigned, so a place above the top edge cannot be passed as a negative number:
// -8 would arrive as 248.
void SetBerryYPos(u8 column, u8 y);
// Takes a row number of sAnims_Berry, so it must stay below NUM_BERRY_ANIMS.
void SetBerryAnim(u8 column, u8 animNum);
void FreeBerrySprites(void);
void ResetBerryAndStatusBarSprites(void);

// --- Clouds and tree borders ---
void CreateTrirunnerCloudSprites(void);
void SpriteCB_Cloud(Sprite *sprite);
void ResetCloudPos(void);
void StartCloudMovement(void);
void SetCloudInvisibility(bool8 invisible);
void FreeCloudSprites(void);
bool32 SlideTreeBordersOut(void);
// No caller: places a sprite at x = 20 x id + 50, y 50.
void Debug_PlaceSprite(u8 spriteId);

// --- Frames ---
void DrawMessageWindow(const WindowTemplate *window);
void DrawYesNoMessageWindow(const WindowTemplate *window);
