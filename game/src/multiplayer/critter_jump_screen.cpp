// The jumping minigame's screen: its layers, the creatures with their stars
// and effects, the vine, the counters, the name labels, the bonus banner and
// the message windows with the play-again menu and the prize messages.
#include "multiplayer/critter_jump.h"

#include <cstring>

#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/bg.h"
#include "gfx/digit_obj_util.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "multiplayer/minigame_countdown.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/sound.h"
#include "system/trig.h"

// --- Game data ---

PC_ASSET_DATA(BgTemplate, sCritterJumpBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sCritterJumpWindowTemplates, 3);
PC_ASSET_DATA(u32, sBonuses_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_GFX_SIZE));
PC_ASSET_DATA(u32, sBonuses_Tilemap, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sBloomback_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_GFX_SIZE));
PC_ASSET_DATA(u32, sBloomback_Tilemap, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BLOOMBACK_MAP_SIZE));
PC_ASSET_DATA(u32, sCritterJumpBg_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_GFX_SIZE));
PC_ASSET_DATA(u32, sCritterJumpBg_Tilemap, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_MAP_SIZE));
PC_ASSET_DATA(u16, sCritterJumpBg_Pal, 16);
PC_ASSET_DATA(u16, sBonuses_Pal, 16);
PC_ASSET_DATA(u16, sBloomback_Pal, 16);
PC_ASSET_DATA(u16, sInterface_Pal, 16);
PC_ASSET_DATA(u32, sVine1_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE));
PC_ASSET_DATA(u32, sVine2_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE));
PC_ASSET_DATA(u32, sVine3_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE));
PC_ASSET_DATA(u32, sVine4_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE));
PC_ASSET_DATA(u32, sCritterJumpStar_Gfx, CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_STAR_GFX_SIZE));
PC_ASSET_DATA(u16, sCritterJumpPal1, 16);
PC_ASSET_DATA(u16, sCritterJumpPal2, 16);
// The row comes from CountRow, so row 0 serves two players and row 3 serves five, and the column
// is the multiplayer id. sPlayerNameWindowCoords is read the same way, which keeps each label
// paired with its creature.
PC_ASSET_DATA(CritterXRow, sCritterXCoords, 4);
PC_ASSET_DATA(NameWindowCoordsRow, sPlayerNameWindowCoords, 4);
// One x for each vine sprite, while sVineYCoords has just four rows: the right half mirrors the
// left, so sprites i and 7 - i share a row of heights.
PC_ASSET_DATA(s16, sVineXCoords, CRITTER_JUMP_VINE_SPRITES);
PC_ASSET_DATA(VineYRow, sVineYCoords, 4);
// For each vine state, which 160-pixel section of background 2 to show. UpdateVineSwing turns the
// entry into a scroll position.
PC_ASSET_DATA(u8, sBloombackStates, NUM_VINESTATES);
PC_ASSET_DATA(u8, sPluralTxt, 8);
PC_ASSET_DATA(u8, gText_SpacePoints2, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_SpaceTimes3, CRITTER_JUMP_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WantToPlayAgain2, CRITTER_JUMP_MSG_CAPACITY);
PC_ASSET_DATA(u8, gText_SavingDontTurnOffPower, CRITTER_JUMP_MSG_CAPACITY);
PC_ASSET_DATA(u8, gText_SomeoneDroppedOut2, CRITTER_JUMP_MSG_CAPACITY);
PC_ASSET_DATA(u8, gText_CommunicationStandby4, CRITTER_JUMP_MSG_CAPACITY);
PC_ASSET_DATA(u8, gText_AwesomeWonF701F700, CRITTER_JUMP_MSG_CAPACITY);
PC_ASSET_DATA(u8, gText_FilledStorageSpace2, CRITTER_JUMP_MSG_CAPACITY);
PC_ASSET_DATA(u8, gText_CantHoldMore, CRITTER_JUMP_MSG_CAPACITY);

// The state that the functions below share, set by StartCritterJumpGfx and null before that. The
// entry points called from outside test it or reach it through CritterSprite, while the static
// step functions count on it being set.
CritterJumpGfx *sCritterJumpGfx;

// Tile tags start at 5 because the creatures use their multiplayer ids, 0 to 4, as tile and
// palette tags. Tile tags and palette tags are looked up separately, so TAG_VINE1 and
// TAG_PAL_DOWNSWING can both be 5.
#define TAG_VINE1 5
#define TAG_VINE2 6
#define TAG_VINE3 7
#define TAG_VINE4 8
#define TAG_STAR 10
#define TAG_PAL_DOWNSWING 5
#define TAG_PAL_UPSWING 6
#define TAG_DIGITS 800
#define TAG_COUNTDOWN_TILES 9
#define TAG_COUNTDOWN_PAL 7

#define STD_FRAME_TILE 1
#define STD_FRAME_PAL 14
#define USER_FRAME_TILE 10
#define USER_FRAME_PAL 13
#define MSG_PAL 15
// The yes/no window is 6 x 4 tiles from 0x2B, so it takes tiles 43 to 66 and the message window
// can start at 67. Name labels also start at 43 and need 16 tiles for each player, so with two
// players they already reach tile 74. Erase the names before a message is shown, or their pixels
// overwrite each other.
#define MSG_BASE_TILE 0x43
#define NAME_PAL 2
#define NAME_BASE_TILE 0x2B
#define FANFARE_PRIZE 257
#define SE_BOUNCE 28
#define FIRST_BERRY 133
#define LAST_BERRY 174
#define CRITTER_Y 112
#define STAR_Y 96
// Marks that no message window exists. The erase and remove functions test for it before they
// touch the window id.
#define MSG_WINDOW_NONE 0xFF

// --- Sprites ---

static const CompressedSpriteSheet sCompressedSpriteSheets[] = {
    {sVine1_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, TAG_VINE1},
    {sVine2_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, TAG_VINE2},
    {sVine3_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, TAG_VINE3},
    {sVine4_Gfx, CRITTER_JUMP_VINE_GFX_SIZE, TAG_VINE4},
    {sCritterJumpStar_Gfx, CRITTER_JUMP_STAR_GFX_SIZE, TAG_STAR},
};

static const SpritePalette sSpritePalettes[] = {
    {sCritterJumpPal1, TAG_PAL_DOWNSWING},
    {sCritterJumpPal2, TAG_PAL_UPSWING},
};

// Both arguments are cut to the two bits the hardware fields hold, and the remaining fields stay
// zero. For square sprites, size 1 is 16 x 16, size 2 is 32 x 32 and size 3 is 64 x 64.
static OamData MakeOam(u8 size, u8 priority)
{
    OamData oam = {};
    oam.shape = OAM_SQUARE;
    oam.size = size & 3;
    oam.priority = priority & 3;
    return oam;
}

static const OamData sOamData_JumpCritter = MakeOam(3, 2);
// The priority here is just the starting value; UpdateVineAnim rewrites it on each swing update.
static const OamData sOamData_Vine = MakeOam(2, 2);
static const OamData sOamData_Star = MakeOam(1, 1);

// The vine's six positions, one 32 x 32 frame each.
static const AnimCmd sAnim_Vine0[] = {ANIM_FRAME(0, 1), ANIM_END};
// A 32 x 32 frame in 16 colours takes 16 tiles, so frame n starts at tile 16 * n and the last,
// frame 5, at tile 80.
static const AnimCmd sAnim_Vine1[] = {ANIM_FRAME(16, 1), ANIM_END};
static const AnimCmd sAnim_Vine2[] = {ANIM_FRAME(32, 1), ANIM_END};
static const AnimCmd sAnim_Vine3[] = {ANIM_FRAME(48, 1), ANIM_END};
static const AnimCmd sAnim_Vine4[] = {ANIM_FRAME(64, 1), ANIM_END};
static const AnimCmd sAnim_Vine5[] = {ANIM_FRAME(80, 1), ANIM_END};
static const AnimSeq sAnims_Vine[] = {sAnim_Vine0, sAnim_Vine1, sAnim_Vine2, sAnim_Vine3, sAnim_Vine4, sAnim_Vine5};

static const AnimCmd sAnim_StarStill[] = {ANIM_FRAME(0, 1), ANIM_END};
// A 16 x 16 frame takes 4 tiles. The spin runs forward through four frames and back again, seven
// steps of 4 ticks or 28 in all, and must finish with ANIM_END because SpriteCB_Star waits for
// that end to hide the star.
static const AnimCmd sAnim_StarSpin[] = {ANIM_FRAME(0, 4), ANIM_FRAME(4, 4), ANIM_FRAME(8, 4), ANIM_FRAME(12, 4),
                                         ANIM_FRAME(8, 4), ANIM_FRAME(4, 4), ANIM_FRAME(0, 4), ANIM_END};
static const AnimSeq sAnims_Star[] = {sAnim_StarStill, sAnim_StarSpin};

// The callbacks do nothing because the vine does not move by itself: UpdateVineAnim sets frame,
// height, priority and palette whenever the vine state changes. The downswing palette is the
// starting one.
static const SpriteTemplate sSpriteTemplates_Vine[4] = {
    {TAG_VINE1, TAG_PAL_DOWNSWING, &sOamData_Vine, sAnims_Vine, nullptr, gDummySpriteAffineAnimTable,
     SpriteCallbackDummy},
    {TAG_VINE2, TAG_PAL_DOWNSWING, &sOamData_Vine, sAnims_Vine, nullptr, gDummySpriteAffineAnimTable,
     SpriteCallbackDummy},
    {TAG_VINE3, TAG_PAL_DOWNSWING, &sOamData_Vine, sAnims_Vine, nullptr, gDummySpriteAffineAnimTable,
     SpriteCallbackDummy},
    {TAG_VINE4, TAG_PAL_DOWNSWING, &sOamData_Vine, sAnims_Vine, nullptr, gDummySpriteAffineAnimTable,
     SpriteCallbackDummy},
};

static void SpriteCB_Star(Sprite *sprite);
// The star starts with an idle callback and gets SpriteCB_Star from DoStarAnim each time it is
// shown.
static const SpriteTemplate sSpriteTemplate_Star = {TAG_STAR,          TAG_PAL_DOWNSWING, &sOamData_Star, sAnims_Star,
                                                    nullptr,           gDummySpriteAffineAnimTable,
                                                    SpriteCallbackDummy};

// --- Screen functions ---

static void LoadCritterJumpGfx(void);
static void PrintPlayerNamesNoHighlight(void);
static void PrintPlayerNamesWithHighlight(void);
static void ErasePlayerNames(void);
static void Msg_WantToPlayAgain(void);
static void Msg_SavingDontTurnOff(void);
static void EraseMessage(void);
static void Msg_SomeoneDroppedOut(void);
static void Msg_CommunicationStandby(void);
static void DoCritterJumpCountdown(void);

struct CritterJumpGfxFunc
{
    u8 id;
    void (*func)(void);
};

// Searched by id, so the order of the rows does not matter. Each function here is a step machine
// that is called repeatedly, keeps its place in mainState and sets funcFinished when done.
static const CritterJumpGfxFunc sCritterJumpGfxFuncs[] = {
    {GFXFUNC_LOAD, LoadCritterJumpGfx},
    {GFXFUNC_SHOW_NAMES, PrintPlayerNamesNoHighlight},
    {GFXFUNC_SHOW_NAMES_HIGHLIGHT, PrintPlayerNamesWithHighlight},
    {GFXFUNC_ERASE_NAMES, ErasePlayerNames},
    {GFXFUNC_MSG_PLAY_AGAIN, Msg_WantToPlayAgain},
    {GFXFUNC_MSG_SAVING, Msg_SavingDontTurnOff},
    {GFXFUNC_ERASE_MSG, EraseMessage},
    {GFXFUNC_MSG_PLAYER_DROPPED, Msg_SomeoneDroppedOut},
    {GFXFUNC_COUNTDOWN, DoCritterJumpCountdown},
    {GFXFUNC_MSG_COMM_STANDBY, Msg_CommunicationStandby},
};

// Returns 0 when there is no game and caps the count at the array size, so loops up to this value
// stay inside the per-player arrays.
static u8 NumPlayers(void)
{
    u8 n = sCritterJump != nullptr ? sCritterJump->numPlayers : 0;
    return n > CRITTER_JUMP_MAX_PLAYERS ? CRITTER_JUMP_MAX_PLAYERS : n;
}

// The row of the coordinate tables for the player count (2-5).
static u8 CountRow(void)
{
    // Five players give row 3. Counts of 0 and 1 fall back to row 0, since the subtraction would
    // otherwise wrap to a huge unsigned row.
    u8 n = NumPlayers();
    return n < 2 ? 0 : (u8)(n - 2);
}

// Makes func the one the task runs next. Resetting mainState and funcFinished together matters: a
// leftover step would start the new function in the middle, and a leftover finished flag would
// keep the task from calling it. A function still in progress is simply replaced, so wait for it
// to finish first.
static void SetCurrentFunc(void (*func)(void))
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx->taskId != TASK_NONE && gTasks[gfx->taskId].isActive)
        PcSetWordsPtr(&gTasks[gfx->taskId].data[0], reinterpret_cast<const void *>(func));
    gfx->mainState = 0;
    gfx->funcFinished = FALSE;
}

// Stores the caller's state block, clears it and starts the task that runs the screen functions,
// with the load function as the first. The block is used by pointer, so it must stay allocated as
// long as the screen is in use.
void StartCritterJumpGfx(CritterJumpGfx *jumpGfx)
{
    sCritterJumpGfx = jumpGfx;
    jumpGfx->msgWindowId = MSG_WINDOW_NONE;
    jumpGfx->msgWindowState = 0;
    jumpGfx->fanfare = 0;
    jumpGfx->bonusTimer = 0;
    jumpGfx->resetVineState = jumpGfx->resetVineTimer = 0;
    jumpGfx->vineState = VINE_UPSWING_LOWER;
    jumpGfx->vinePalNumDownswing = jumpGfx->vinePalNumUpswing = 0;
    for (int i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        jumpGfx->critterSprites[i] = nullptr;
        jumpGfx->starSprites[i] = nullptr;
        jumpGfx->nameWindowIds[i] = WINDOW_NONE;
        jumpGfx->critterSpriteSubpriorities[i] = 0;
    }
    for (Sprite *&s : jumpGfx->vineSprites)
        s = nullptr;
    // The task id has to be stored before SetCurrentFunc, which writes the function pointer into
    // that task. The words from data[0] hold the function and those from data[2] hold the state
    // block.
    jumpGfx->taskId = CreateTask(Task_RunCritterJumpGfxFunc, 3);
    if (jumpGfx->taskId != TASK_NONE)
        PcSetWordsPtr(&gTasks[jumpGfx->taskId].data[2], jumpGfx);
    SetCurrentFunc(LoadCritterJumpGfx);
}

// Looks up the function and restarts the step machine with it. An unknown id leaves the current
// function and its progress as they were.
void SetUpCritterJumpGfxFuncById(u8 id)
{
    if (sCritterJumpGfx == nullptr)
        return;
    for (const CritterJumpGfxFunc &f : sCritterJumpGfxFuncs)
    {
        if (f.id == id)
        {
            SetCurrentFunc(f.func);
            return;
        }
    }
}

// The result is TRUE while the current function is still working and FALSE once it has finished or
// when there is no screen. Callers must therefore keep waiting while this returns TRUE.
bool32 IsCritterJumpGfxFuncFinished(void)
{
    return sCritterJumpGfx != nullptr && !sCritterJumpGfx->funcFinished;
}

// Makes one call to the current function per run, so each call does one step. After funcFinished
// is set the task stays alive but idle until SetCurrentFunc hands it new work.
void Task_RunCritterJumpGfxFunc(u8 taskId)
{
    CritterJumpGfx *gfx = static_cast<CritterJumpGfx *>(PcGetWordsPtr(&gTasks[taskId].data[2]));
    if (gfx == nullptr || gfx->funcFinished)
        return;
    auto func = reinterpret_cast<void (*)(void)>(PcCodeAt(PcGetWords32(&gTasks[taskId].data[0])));
    if (func != nullptr)
        func();
}

// --- Counters ---

static void InitDigitPrinters(void)
{
    // These two are static because the template passes on their addresses rather than their
    // contents.
    static const CompressedSpriteSheet sheet = {gMinigameDigits_Gfx, 0, TAG_DIGITS};
    static const SpritePalette pal = {gMinigameDigits_Pal, TAG_DIGITS};
    DigitObjUtilTemplate t = {};
    t.strConvMode = 0;
    t.shape = OAM_SQUARE;
    t.size = 0;
    t.priority = 1;
    t.xDelta = 8;
    t.y = 6;
    t.spriteSheet = &sheet;
    t.spritePal = &pal;
    // Room for both printers has to be set up before either is created. Printer 0 is the score
    // with five digits from x 108, and printer 1 the jumps in a row with four digits from x 30;
    // one template serves both, with just the digit count and x changed.
    DigitObjUtil_Init(2);
    t.oamCount = 5;
    t.x = 108;
    DigitObjUtil_CreatePrinter(0, 0, &t);
    t.oamCount = 4;
    t.x = 30;
    DigitObjUtil_CreatePrinter(1, 0, &t);
}

// Needs the printers from InitDigitPrinters, so it must not be called before the first load step
// has run.
void PrintScore(s32 n)
{
    DigitObjUtil_PrintNumOn(0, n);
}

void PrintJumpsInRow(s32 n)
{
    DigitObjUtil_PrintNumOn(1, n);
}

// Draws the fixed words that follow the two numbers, in windows 0 and 1. PutWindowTilemap writes
// to background 0's tilemap buffer, so the load step must have attached and cleared that buffer
// first.
static void PrintScoreSuffixes(void)
{
    static const u8 colors[3] = {0, 2, 3};
    AddTextPrinterParameterized3(0, FONT_SMALL, 0, 2, colors, 0, gText_SpacePoints2);
    AddTextPrinterParameterized3(1, FONT_SMALL, 0, 2, colors, 0, gText_SpaceTimes3);
    PutWindowTilemap(0);
    PutWindowTilemap(1);
    CopyWindowToVram(0, COPYWIN_FULL);
    CopyWindowToVram(1, COPYWIN_FULL);
}

// --- Creatures ---

static Sprite *CritterSprite(u8 i)
{
    // Gives null for a bad id, for a missing screen and for a creature whose sprite was never
    // made, so callers need this one test before they touch the sprite.
    return sCritterJumpGfx != nullptr && i < CRITTER_JUMP_MAX_PLAYERS ? sCritterJumpGfx->critterSprites[i] : nullptr;
}

// Builds one creature from the species, personality and trainer id that its player sent. The
// multiplayer id i doubles as tile tag and palette tag, which keeps two players with the same
// species apart. If memory or a sprite slot runs out, critterSprites[i] stays null and the effects
// skip that player.
static void CreateJumpCritterSprite(u8 i, s16 x, s16 y)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    const CritterJump_CritterInfo *info = GetCritterInfoByMultiplayerId(i);
    // A species outside the picture table is replaced by entry 0, so a bad value cannot index past
    // the table.
    u16 species = info->species < NUM_CRITTER_PIC_ENTRIES ? info->species : 0;
    u8 *pic = static_cast<u8 *>(Alloc(0x2000));
    u8 *pal = static_cast<u8 *>(Alloc(0x800));
    if (pic == nullptr || pal == nullptr)
    {
        Free(pic);
        Free(pal);
        return;
    }
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[species], pic, species, info->personality);
    SpriteSheet sheet = {pic, CRITTER_PIC_SIZE, i};
    LoadSpriteSheet(&sheet);
    const u32 *lz = GetCritterSpritePalFromSpeciesAndPersonality(species, info->otId, info->personality);
    if (lz != nullptr)
    {
        CompressedSpritePalette cpal = {lz, i};
        LoadCompressedSpritePalette(&cpal);
    }
    Free(pic);
    Free(pal);
    SpriteTemplate t = {i, i, &sOamData_JumpCritter, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable,
                        SpriteCallbackDummy};
    // A lower subpriority is drawn in front. The local player's creature gets 3 and the others i +
    // 4, so for local id 1 the five creatures get 4, 3, 6, 7 and 8. Stars at 1 and the vine at 2
    // come before them all at equal priority.
    u8 subpriority = (u8)(i == GetCritterJumpMultiplayerId() ? 3 : i + 4);
    u8 spriteId = CreateSprite(&t, x, y, subpriority);
    if (spriteId < MAX_SPRITES)
    {
        gfx->critterSprites[i] = &gSprites[spriteId];
        gfx->critterSpriteSubpriorities[i] = subpriority;
    }
}

// Each player's star is made once and kept hidden; DoStarAnim shows the same sprite again for each
// later effect.
static void CreateStarSprite(u8 i, s16 x, s16 y)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_Star, x, y, 1);
    if (spriteId < MAX_SPRITES)
    {
        gSprites[spriteId].invisible = TRUE;
        sCritterJumpGfx->starSprites[i] = &gSprites[spriteId];
    }
}

static void CreateJumpCritterSprites(void)
{
    u8 row = CountRow();
    for (u8 i = 0; i < NumPlayers(); i++)
    {
        u16 species = GetCritterInfoByMultiplayerId(i)->species;
        u16 entry = species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
        s16 x = sCritterXCoords[row][i];
        // The species' own offset is added to the common height so that pictures with different
        // empty space stand on the same ground: an offset of 8 gives y 120.
        CreateJumpCritterSprite(i, x, (s16)(CRITTER_Y + gCritterFrontPicCoords[entry].y_offset));
        CreateStarSprite(i, x, CRITTER_Y);
    }
}

// Moves the creature through y2, the offset on top of its resting y, so 0 puts it back on the
// ground. The shake and the intro bounce write the same field while they run and would override a
// jump height set here.
void SetCritterSpriteY(u8 multiplayerId, s32 offset)
{
    Sprite *s = CritterSprite(multiplayerId);
    if (s != nullptr)
        s->y2 = (s16)offset;
}

// Restores the depths chosen at creation, which StopCritterHitFlash replaces.
void ResetCritterSpriteSubpriorities(void)
{
    for (u8 i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
        if (Sprite *s = CritterSprite(i))
            s->subpriority = sCritterJumpGfx->critterSpriteSubpriorities[i];
}

// Hit shake: every second frame the offset swings +2 / -2, twelve times.
static void SpriteCB_CritterHitShake(Sprite *sprite)
{
    // data[0] counts frames and data[1] counts swings.
    if (++sprite->data[0] < 2)
        return;
    sprite->data[0] = 0;
    sprite->data[1]++;
    sprite->y2 = (sprite->data[1] & 1) ? 2 : -2;
    // Swings 1 to 12 show the offset, and the 13th, on frame 26, puts the creature back to rest.
    // Going back to the dummy callback is what ends IsCritterHitShakeRunning.
    if (sprite->data[1] > 12)
    {
        sprite->y2 = 0;
        sprite->callback = SpriteCallbackDummy;
    }
}

void StartCritterHitShake(u8 multiplayerId)
{
    Sprite *s = CritterSprite(multiplayerId);
    if (s == nullptr)
        return;
    s->y2 = 0;
    // The shake, the flash and the bounce use the same data slots for different counters, so each
    // must start from zero and not from what the last effect left there.
    memset(s->data, 0, sizeof(s->data));
    s->callback = SpriteCB_CritterHitShake;
}

// An effect counts as running while a creature still has its callback, so this works for effects
// that put the dummy callback back when they end.
static bool32 AnyCritterRuns(SpriteCallback cb)
{
    for (u8 i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
        if (Sprite *s = CritterSprite(i))
            if (s->callback == cb)
                return TRUE;
    return FALSE;
}

bool32 IsCritterHitShakeRunning(void)
{
    return AnyCritterRuns(SpriteCB_CritterHitShake);
}

// Flips visibility on every fourth frame. It has no end of its own and goes on until
// StopCritterHitFlash or until another effect takes over the callback.
static void SpriteCB_CritterHitFlash(Sprite *sprite)
{
    if (++sprite->data[0] > 3)
    {
        sprite->data[0] = 0;
        sprite->invisible ^= TRUE;
    }
}

void StartCritterHitFlash(u8 multiplayerId)
{
    Sprite *s = CritterSprite(multiplayerId);
    if (s == nullptr)
        return;
    memset(s->data, 0, sizeof(s->data));
    s->callback = SpriteCB_CritterHitFlash;
}

// Touches just the creatures that are flashing, so other running effects go on.
void StopCritterHitFlash(void)
{
    for (u8 i = 0; i < CRITTER_JUMP_MAX_PLAYERS; i++)
    {
        Sprite *s = CritterSprite(i);
        if (s != nullptr && s->callback == SpriteCB_CritterHitFlash)
        {
            // The flash may be stopped in its hidden half, so the creature has to be made visible
            // here.
            s->invisible = FALSE;
            s->callback = SpriteCallbackDummy;
            // 10 is behind every value given at creation, the highest being 8, so the creatures
            // that were hit stand behind the others until ResetCritterSpriteSubpriorities.
            s->subpriority = 10;
        }
    }
}

// Intro bounce: two hops along the sine's first half, a sound at each start.
static void SpriteCB_CritterIntroBounce(Sprite *sprite)
{
    // data[1] is the angle and data[0] the number of finished hops. The angle goes 4, 8 and so on
    // up to 124, and at 128 the hop ends, so a hop takes 32 frames and the whole bounce 64. Angle
    // 0 means a hop is about to start, which is why clearing it brings the sound again for the
    // second hop.
    s16 *data = sprite->data;
    if (data[1] == 0)
    {
        PlaySE(SE_BOUNCE);
        data[1] = 4;
    }
    else
    {
        data[1] += 4;
    }
    if (data[1] > 124)
    {
        sprite->y2 = 0;
        data[1] = 0;
        if (++data[0] >= 2)
            sprite->callback = SpriteCallbackDummy;
        return;
    }
    // Negative is up on screen. A sine value of 256 lifts the creature by 32 pixels.
    sprite->y2 = (s16)-(gSineTable[data[1]] / 8);
}

void StartCritterIntroBounce(u8 multiplayerId)
{
    Sprite *s = CritterSprite(multiplayerId);
    if (s == nullptr)
        return;
    memset(s->data, 0, sizeof(s->data));
    s->callback = SpriteCB_CritterIntroBounce;
}

bool32 IsCritterIntroBounceRunning(void)
{
    return AnyCritterRuns(SpriteCB_CritterIntroBounce);
}

// --- Stars and the bonus banner ---

static void SpriteCB_Star(Sprite *sprite)
{
    if (sprite->animEnded)
    {
        sprite->invisible = TRUE;
        sprite->callback = SpriteCallbackDummy;
    }
}

// Shows the player's star above the creature and spins it once. Calling it again during a spin
// starts the spin over.
void DoStarAnim(u8 multiplayerId)
{
    if (sCritterJumpGfx == nullptr || multiplayerId >= CRITTER_JUMP_MAX_PLAYERS)
        return;
    Sprite *star = sCritterJumpGfx->starSprites[multiplayerId];
    if (star == nullptr)
        return;
    memset(star->data, 0, sizeof(star->data));
    if (Sprite *critter = CritterSprite(multiplayerId))
    {
        star->data[7] = (s16)(critter - gSprites);
        star->x = critter->x;
    }
    star->y = STAR_Y;
    star->invisible = FALSE;
    star->callback = SpriteCB_Star;
    // Animation 1 is the spin. Starting it also clears the ended mark of the previous spin, which
    // would otherwise make SpriteCB_Star hide the star at once.
    StartSpriteAnim(star, 1);
}

static void Task_UpdateBonus(u8 taskId)
{
    if (sCritterJumpGfx == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    // Scroll values have 8 fraction bits, so 0x80 is half a pixel. Over 32 frames the banner rises
    // by 16 pixels and is then hidden.
    ChangeBgY(1, 0x80, BG_COORD_ADD);
    if (++sCritterJumpGfx->bonusTimer >= 32)
    {
        HideBg(1);
        DestroyTask(taskId);
    }
}

// The banners lie in a 2 x 2 grid of 256-pixel squares on background 1: bit 1 of the index picks
// the column and bit 0 the row. Index 0 scrolls to (0, -40) and index 3 to (256, 216); the 40
// places the picture 40 pixels lower on screen.
void ShowBonus(u8 index)
{
    if (sCritterJumpGfx == nullptr)
        return;
    sCritterJumpGfx->bonusTimer = 0;
    ChangeBgX(1, (u32)((index >> 1) * 256) << 8, BG_COORD_SET);
    // The sum is done in signed numbers because row 0 gives -40, and is cast after the scaling.
    ChangeBgY(1, (u32)((s32)((index & 1) * 256 - 40) * 256), BG_COORD_SET);
    ShowBg(1);
    CreateTask(Task_UpdateBonus, 4);
}

// Bit i of flags stands for player i, and bits beyond the player count are ignored. With four
// players, flags 0x0B gives stars to players 0, 1 and 3, shows banner 1 and returns 3. A single
// jumper gets a star but no banner.
s32 DoSameJumpTimeBonus(u8 flags)
{
    s32 count = 0;
    for (u8 i = 0; i < NumPlayers(); i++)
    {
        if (flags & (1 << i))
        {
            DoStarAnim(i);
            count++;
        }
    }
    if (count >= 2)
        ShowBonus((u8)(count - 2));
    return count;
}

// --- Vine ---

static void CreateVineSprites(void)
{
    for (int i = 0; i < CRITTER_JUMP_VINE_SPRITES; i++)
    {
        // Sprites 0 to 3 use rows 0 to 3 and sprites 4 to 7 use rows 3 to 0, so the right half is
        // the left half in reverse order, flipped below.
        int row = i < 4 ? i : 7 - i;
        // The height from column 0 is provisional; the load function calls UpdateVineSwing right
        // after this to place the vine.
        u8 spriteId = CreateSprite(&sSpriteTemplates_Vine[row], sVineXCoords[i], sVineYCoords[row][0], 2);
        if (spriteId >= MAX_SPRITES)
            continue;
        Sprite *s = &gSprites[spriteId];
        if (i >= 4)
            s->hFlip = TRUE;
        sCritterJumpGfx->vineSprites[i] = s;
    }
}

// The upswing reuses the downswing frames in reverse: states up to VINE_LOWEST are their own frame
// number, and a later state takes NUM_VINESTATES minus itself, so the last state shows frame 1.
// The same number picks the column of sVineYCoords, which keeps picture and height together.
static void UpdateVineAnim(u32 vineState)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    bool8 downswing = vineState <= VINE_LOWEST;
    u8 anim = (u8)(downswing ? vineState : NUM_VINESTATES - vineState);
    for (int i = 0; i < CRITTER_JUMP_VINE_SPRITES; i++)
    {
        Sprite *s = gfx->vineSprites[i];
        if (s == nullptr)
            continue;
        int row = i < 4 ? i : 7 - i;
        // On the downswing the vine shares priority 2 with the creatures and its lower subpriority
        // puts it in front of them. On the upswing priority 3 puts it behind.
        s->oam.priority = downswing ? 2 : 3;
        s->oam.paletteNum = downswing ? gfx->vinePalNumDownswing : gfx->vinePalNumUpswing;
        StartSpriteAnim(s, anim);
        s->y = sVineYCoords[row][anim];
    }
}

// Shows one vine state on the sprites and on background 2. States out of range are dropped here
// because the state indexes both the animation table and sBloombackStates.
void UpdateVineSwing(u32 vineState)
{
    if (sCritterJumpGfx == nullptr || vineState >= NUM_VINESTATES)
        return;
    UpdateVineAnim(vineState);
    // A table entry of 2 scrolls to pixel 320; the shift by 8 turns pixels into the fixed-point
    // scroll value.
    ChangeBgY(2, (u32)(sBloombackStates[vineState] * 160) << 8, BG_COORD_SET);
}

// Puts the vine at the start of its return movement. Call it once before polling ResetVineGfx,
// which continues from the state and timer set here.
void SetUpResetVineGfx(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr)
        return;
    gfx->resetVineState = 0;
    gfx->resetVineTimer = 0;
    gfx->vineState = VINE_UPSWING_LOWER;
    UpdateVineSwing(VINE_UPSWING_LOWER);
    // Has to follow UpdateVineSwing, which sets the same scroll position from the table.
    ChangeBgY(2, 160 << 8, BG_COORD_SET);
}

// To be called once per frame; returns TRUE while the vine is still on its way and FALSE once it
// shows VINE_UPSWING_LOW. The state moves on at every 11th call and wraps to 0 after the last one.
bool32 ResetVineGfx(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr)
        return FALSE;
    if (++gfx->resetVineTimer > 10)
    {
        gfx->resetVineTimer = 0;
        gfx->vineState = (u8)((gfx->vineState + 1) % NUM_VINESTATES);
    }
    UpdateVineSwing(gfx->vineState);
    return gfx->vineState != VINE_UPSWING_LOW;
}

// --- Load ---

static void LoadSpriteSheetsAndPalettes(void)
{
    for (const CompressedSpriteSheet &sheet : sCompressedSpriteSheets)
        LoadCompressedSpriteSheet(&sheet);
    for (const SpritePalette &pal : sSpritePalettes)
        LoadSpritePalette(&pal);
    // The palette slots are known only after loading. They are kept so that UpdateVineAnim can
    // switch colours by writing a slot number, with no new palette load.
    sCritterJumpGfx->vinePalNumDownswing = IndexOfSpritePaletteTag(TAG_PAL_DOWNSWING);
    sCritterJumpGfx->vinePalNumUpswing = IndexOfSpritePaletteTag(TAG_PAL_UPSWING);
}

// The first step sets up layers, sprite graphics and text, the second waits for the tile data and
// then makes the sprites, and the last reports the end.
static void LoadCritterJumpGfx(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    switch (gfx->mainState)
    {
    case 0:
        ResetBgsAndClearDma3BusyFlags(0);
        InitBgsFromTemplates(0, sCritterJumpBgTemplates, 4);
        InitWindows(sCritterJumpWindowTemplates);
        ResetBgPositions();
        ResetTempTileDataBuffers();
        LoadSpriteSheetsAndPalettes();
        InitDigitPrinters();
        LoadPalette(sCritterJumpBg_Pal, ((0) * 16), 0x20);
        DecompressAndCopyTileDataToVram(3, sCritterJumpBg_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(3, sCritterJumpBg_Tilemap, 0, 0, 1);
        LoadPalette(sBloomback_Pal, ((3) * 16), 0x20);
        DecompressAndCopyTileDataToVram(2, sBloomback_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(2, sBloomback_Tilemap, 0, 0, 1);
        LoadPalette(sBonuses_Pal, ((1) * 16), 0x20);
        DecompressAndCopyTileDataToVram(1, sBonuses_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(1, sBonuses_Tilemap, 0, 0, 1);
        LoadPalette(sInterface_Pal, ((2) * 16), 0x20);
        // Background 0 uses the buffer inside the state block. It must be attached before the fill
        // and before PrintScoreSuffixes, which both write into it.
        SetBgTilemapBuffer(0, gfx->tilemapBuffer);
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
        PrintScoreSuffixes();
        PrintScore(0);
        LoadStdWindowGfx(0, STD_FRAME_TILE, ((STD_FRAME_PAL) * 16));
        LoadUserWindowGfx(0, USER_FRAME_TILE, ((USER_FRAME_PAL) * 16));
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(1);
        gfx->mainState++;
        break;
    case 1:
        // A true result means decompressed tile data is still being copied, so the step is tried
        // again on the next run and the layers stay off until their tiles are there.
        if (FreeTempTileDataBuffersIfPossible())
            break;
        CreateJumpCritterSprites();
        CreateVineSprites();
        UpdateVineSwing(VINE_UPSWING_LOWER);
        ShowBg(3);
        ShowBg(0);
        ShowBg(2);
        // The bonus layer is loaded but stays hidden until ShowBonus turns it on.
        HideBg(1);
        gfx->mainState++;
        break;
    default:
        gfx->funcFinished = TRUE;
        break;
    }
}

// --- Player names ---

static void AddPlayerNameWindows(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    u8 row = CountRow();
    for (u8 i = 0; i < NumPlayers(); i++)
    {
        // A label is 8 x 2 tiles, so each player needs 16: player 0 starts at tile 43 and player 3
        // at 91.
        WindowTemplate t = {0, sPlayerNameWindowCoords[row][i][0], sPlayerNameWindowCoords[row][i][1], 8, 2, NAME_PAL,
                            (u16)(NAME_BASE_TILE + 16 * i)};
        gfx->nameWindowIds[i] = AddWindow(&t);
        ClearWindowTilemap((u8)gfx->nameWindowIds[i]);
    }
}

static void PrintCritterJumpPlayerName(u8 i, u8 bg, u8 fg, u8 shadow)
{
    u8 windowId = (u8)sCritterJumpGfx->nameWindowIds[i];
    const u8 colors[3] = {bg, fg, shadow};
    const u8 *name = GetCritterJumpPlayerName(i);
    // Centres the name in the 64-pixel label: a width of 40 gives x 12. A name wider than the
    // label gives a negative x and is drawn from 0 instead.
    s32 x = (64 - GetStringWidth(FONT_SMALL, name, 0)) / 2;
    FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
    AddTextPrinterParameterized3(windowId, FONT_SMALL, (u8)(x < 0 ? 0 : x), 2, colors, 0, name);
    // Sends just the pixels; PrintPlayerNames puts the label on the tilemap in a later step.
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

// Works in steps so that the labels appear complete: make the windows, draw the names, place them
// on the tilemap once their pixels have been copied, then wait for the map copy. With highlight
// set, the local player's name gets colours 4 and 5 in place of 2 and 3.
static void PrintPlayerNames(bool8 highlight)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    switch (gfx->mainState)
    {
    case 0:
        AddPlayerNameWindows();
        gfx->mainState++;
        break;
    case 1:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        for (u8 i = 0; i < NumPlayers(); i++)
        {
            if (highlight && i == GetCritterJumpMultiplayerId())
                PrintCritterJumpPlayerName(i, 0, 4, 5);
            else
                PrintCritterJumpPlayerName(i, 0, 2, 3);
        }
        gfx->mainState++;
        break;
    case 2:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        for (u8 i = 0; i < NumPlayers(); i++)
            PutWindowTilemap((u8)gfx->nameWindowIds[i]);
        CopyBgTilemapBufferToVram(0);
        gfx->mainState++;
        break;
    default:
        if (!IsDma3ManagerBusyWithBgCopy())
            gfx->funcFinished = TRUE;
        break;
    }
}

static void PrintPlayerNamesNoHighlight(void)
{
    PrintPlayerNames(FALSE);
}

static void PrintPlayerNamesWithHighlight(void)
{
    PrintPlayerNames(TRUE);
}

// Takes the labels off the tilemap first and frees the windows only after that copy is done. The
// ids are reset to WINDOW_NONE, so erasing twice does not free a window again.
static void ErasePlayerNames(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    switch (gfx->mainState)
    {
    case 0:
        for (u8 i = 0; i < NumPlayers(); i++)
            if (gfx->nameWindowIds[i] != WINDOW_NONE)
                ClearWindowTilemap((u8)gfx->nameWindowIds[i]);
        CopyBgTilemapBufferToVram(0);
        gfx->mainState++;
        break;
    default:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        for (u8 i = 0; i < NumPlayers(); i++)
        {
            if (gfx->nameWindowIds[i] != WINDOW_NONE)
                RemoveWindow((u8)gfx->nameWindowIds[i]);
            gfx->nameWindowIds[i] = WINDOW_NONE;
        }
        gfx->funcFinished = TRUE;
        break;
    }
}

// --- Messages ---

static void AddMessageWindow(u8 left, u8 top, u8 width, u8 height)
{
    // There is one message window at a time. A new one overwrites msgWindowId, so the old window
    // must be removed first or its id is lost.
    WindowTemplate t = {0, left, top, width, height, MSG_PAL, MSG_BASE_TILE};
    sCritterJumpGfx->msgWindowId = AddWindow(&t);
    FillWindowPixelBuffer((u8)sCritterJumpGfx->msgWindowId, PIXEL_FILL(1));
}

// Draws the text off screen, then shows window, frame and the optional yes/no menu together once
// the pixels are copied. It is called again for each step, so the arguments must be the same every
// time.
static void ShowMessage(const u8 *text, u8 left, u8 top, u8 width, u8 height, bool8 yesNo)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    switch (gfx->mainState)
    {
    case 0:
        AddMessageWindow(left, top, width, height);
        AddTextPrinterParameterized(gfx->msgWindowId, FONT_NORMAL, text, 0, 2, 0xFF, nullptr);
        CopyWindowToVram(gfx->msgWindowId, COPYWIN_GFX);
        gfx->mainState++;
        break;
    case 1:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        if (yesNo)
        {
            // Uses the same tiles and palette as the name labels, so the labels must be gone by
            // now.
            static const WindowTemplate yesNoWindow = {0, 23, 7, 6, 4, NAME_PAL, NAME_BASE_TILE};
            CreateYesNoMenu(&yesNoWindow, FONT_NORMAL, 0, 2, USER_FRAME_TILE, USER_FRAME_PAL, 0);
        }
        PutWindowTilemap(gfx->msgWindowId);
        DrawTextBorderOuter(gfx->msgWindowId, STD_FRAME_TILE, STD_FRAME_PAL);
        CopyBgTilemapBufferToVram(0);
        gfx->mainState++;
        break;
    default:
        if (!IsDma3ManagerBusyWithBgCopy())
            gfx->funcFinished = TRUE;
        break;
    }
}

// This just shows the question and its menu. Reading the answer is left to the caller, and
// EraseMessage closes the menu.
static void Msg_WantToPlayAgain(void)
{
    ShowMessage(gText_WantToPlayAgain2, 1, 8, 20, 2, TRUE);
}

static void Msg_SavingDontTurnOff(void)
{
    ShowMessage(gText_SavingDontTurnOffPower, 2, 7, 26, 4, FALSE);
}

static void Msg_SomeoneDroppedOut(void)
{
    ShowMessage(gText_SomeoneDroppedOut2, 2, 8, 22, 4, FALSE);
}

static void Msg_CommunicationStandby(void)
{
    ShowMessage(gText_CommunicationStandby4, 7, 10, 16, 2, FALSE);
}

static void EraseMessage(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    switch (gfx->mainState)
    {
    case 0:
        if (gfx->msgWindowId != MSG_WINDOW_NONE)
            rbox_fill_rectangle((u8)gfx->msgWindowId);
        DestroyYesNoMenu();
        CopyBgTilemapBufferToVram(0);
        // RemoveMessageWindow frees the window only in state 0, so without this reset the next
        // step could wait forever.
        gfx->msgWindowState = 0;
        gfx->mainState++;
        break;
    default:
        // RemoveMessageWindow returns TRUE while it still waits. Once the window is gone it
        // returns FALSE on each call, so this step can be repeated until the copy has ended.
        if (!RemoveMessageWindow() && !IsDma3ManagerBusyWithBgCopy())
            gfx->funcFinished = TRUE;
        break;
    }
}

// Takes the message off the screen but keeps its window. State 0 prepares for RemoveMessageWindow,
// which the caller polls to free it.
void ClearMessageWindow(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr || gfx->msgWindowId == MSG_WINDOW_NONE)
        return;
    rbox_fill_rectangle((u8)gfx->msgWindowId);
    CopyWindowToVram(gfx->msgWindowId, COPYWIN_MAP);
    gfx->msgWindowState = 0;
}

// Returns TRUE while the window cannot be freed yet, and FALSE when it has been freed or there was
// none. Poll it until it returns FALSE.
bool32 RemoveMessageWindow(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr || gfx->msgWindowId == MSG_WINDOW_NONE)
        return FALSE;
    if (gfx->msgWindowState == 0)
    {
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        RemoveWindow((u8)gfx->msgWindowId);
        gfx->msgWindowId = MSG_WINDOW_NONE;
        gfx->msgWindowState++;
        return FALSE;
    }
    // A state other than 0 means DoPrizeMessageAndFanfare is still busy with this window.
    return TRUE;
}

// --- Prize messages ---

static void PrintPrizeWindow(const u8 *text, u8 top, u8 height, u16 fanfare)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    // The placeholder pointers must be set before this call, which fills them into the text.
    DynamicPlaceholderTextUtil_ExpandPlaceholders(gfx->prizeMsg, text);
    AddMessageWindow(4, top, 22, height);
    AddTextPrinterParameterized(gfx->msgWindowId, FONT_NORMAL, gfx->prizeMsg, 0, 2, 0xFF, nullptr);
    CopyWindowToVram(gfx->msgWindowId, COPYWIN_GFX);
    gfx->fanfare = fanfare;
    // State 0 makes DoPrizeMessageAndFanfare start from its first step; until that is polled the
    // window is drawn but not visible. A fanfare of 0 means no music.
    gfx->msgWindowState = 0;
}

// The item's name; a berry won more than once takes the plural ending in
// place of its last letter.
static void CopyPrizeName(u16 itemId, u16 quantity)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    memset(gfx->itemName, EOS, sizeof(gfx->itemName));
    CopyItemName(itemId, gfx->itemName);
    // Keeps the name terminated even if it fills the whole buffer, since the length loop and the
    // placeholder text both look for EOS.
    gfx->itemName[sizeof(gfx->itemName) - 1] = EOS;
    if (itemId < FIRST_BERRY || itemId > LAST_BERRY || quantity <= 1)
        return;
    size_t len = 0;
    while (len < sizeof(gfx->itemName) && gfx->itemName[len] != EOS)
        len++;
    if (len == 0)
        return;
    // Steps back onto the last letter so the plural ending overwrites it: an 11-letter name keeps
    // 10 letters and the ending starts at index 10. The loop below stops one byte before the end
    // of the buffer to leave room for EOS.
    len--;
    for (size_t j = 0; j < sizeof(sPluralTxt) && sPluralTxt[j] != EOS && len + 1 < sizeof(gfx->itemName); j++)
        gfx->itemName[len++] = sPluralTxt[j];
    gfx->itemName[len] = EOS;
}

// Prepares the window that names the prize and its quantity, with a fanfare. The caller then polls
// DoPrizeMessageAndFanfare to show it.
void PrintPrizeMessage(u16 itemId, u16 quantity)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr)
        return;
    CopyPrizeName(itemId, quantity);
    // The number is written with one digit, which suits quantities up to 9.
    ConvertIntToDecimalStringN(gfx->itemQuantityStr, quantity, STR_CONV_MODE_LEFT_ALIGN, 1);
    // Clears the pointers of the previous message before new ones are set. The strings live in the
    // state block, so they are still valid when PrintPrizeWindow expands the text.
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gfx->itemName);
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, gfx->itemQuantityStr);
    PrintPrizeWindow(gText_AwesomeWonF701F700, 8, 4, FANFARE_PRIZE);
}

void PrintPrizeFilledBagMessage(u16 itemId)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr)
        return;
    // Quantity 1 keeps the name in the singular, as this message has no number in it.
    CopyPrizeName(itemId, 1);
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gfx->itemName);
    PrintPrizeWindow(gText_FilledStorageSpace2, 8, 4, 0);
}

void PrintNoRoomForPrizeMessage(u16 itemId)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr)
        return;
    CopyPrizeName(itemId, 1);
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gfx->itemName);
    PrintPrizeWindow(gText_CantHoldMore, 9, 2, 0);
}

// Shows the prize window, plays its fanfare if it has one and waits for the music to end. Returns
// TRUE while busy. On both ways out the state goes back to 0, which RemoveMessageWindow needs to
// free the window.
bool32 DoPrizeMessageAndFanfare(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    if (gfx == nullptr)
        return FALSE;
    switch (gfx->msgWindowState)
    {
    case 0:
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        PutWindowTilemap(gfx->msgWindowId);
        DrawTextBorderOuter(gfx->msgWindowId, STD_FRAME_TILE, STD_FRAME_PAL);
        CopyBgTilemapBufferToVram(0);
        gfx->msgWindowState++;
        return TRUE;
    case 1:
        if (IsDma3ManagerBusyWithBgCopy())
            return TRUE;
        if (gfx->fanfare == 0)
        {
            gfx->msgWindowState = 0;
            return FALSE;
        }
        PlayFanfare(gfx->fanfare);
        gfx->msgWindowState++;
        return TRUE;
    default:
        if (!IsFanfareTaskInactive())
            return TRUE;
        gfx->msgWindowState = 0;
        return FALSE;
    }
}

// --- Countdown ---

static void DoCritterJumpCountdown(void)
{
    CritterJumpGfx *gfx = sCritterJumpGfx;
    switch (gfx->mainState)
    {
    case 0:
        // 120, 80 is the middle of the 240 x 160 screen.
        StartMinigameCountdown(TAG_COUNTDOWN_TILES, TAG_COUNTDOWN_PAL, 120, 80, 0);
        // Each round starts with the creatures back at their own depths, since a hit in the round
        // before may have moved some behind the others.
        ResetCritterSpriteSubpriorities();
        gfx->mainState++;
        break;
    default:
        if (!IsMinigameCountdownRunning())
            gfx->funcFinished = TRUE;
        break;
    }
}
