// The summary screen's sprites (picture, ball, menu icon, move cursors,
// status icon, gauges, virus mark, shiny star, markings), the cry, and the
// stepping from creature to creature: the seeks through a party, a linked
// multi battle's order and a box, and the switch task.
#include "party/summary_sprites.h"

#include "battle_anim/battle_anim_special.h"
#include "battle_anim/critterball.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critter_stats.h"
#include "critter/critter_traits.h"
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/trade.h"
#include "party/critter_icons.h"
#include "party/critter_markings.h"
#include "party/critter_storage.h"
#include "party/pic_sprites.h"
#include "party/critter_summary_screen.h"
#include "party/summary_pages.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "system/bios.h"
#include "system/heap.h"
#include "system/sound.h"

// Builds, updates and frees the sprites of the summary screen, and runs the change from one
// creature to another. Set-up calls CritterSum_HandleCreateSprites until it returns TRUE. After
// that, a seek function picks a new index and Task_CritterSum_SwitchDisplayedCritter destroys the
// old creature's sprites, refills currentCritter and creates or refreshes the sprites from it. The
// sprite code reads the creature through the shared screen struct, and keeps its own records in
// the static pointers below, where null means not created. Every failed allocation or sprite
// creation leaves a null or SPRITE_NONE behind, which the show, update and destroy functions skip.
HpBarObjs *sHpBarObjs;
ExpBarObjs *sExpBarObjs;

// Entries 0 and 1 are the left and right halves of the cursor; entries 2 and 3 are the halves of
// the swap marker. Bit 0 of the index picks the side throughout this code.
MoveSelectionCursor *sMoveSelectionCursorObjs[SUMMARY_MOVE_CURSORS];
CritterStatusIconObj *sStatusIcon;
CritterpoxIconObj *sCritterpoxIconObj;
ShinyStarObjData *sShinyStarObjData;
// Lives only as long as the picture: made in CritterSum_CreateCritterPicSprite and freed in
// CritterSum_DestroyCritterPicSprite, so each new picture starts with zeroed counters.
CritterPicBounceState *sCritterPicBounceState;

// The compressed arrays are sized from the unpacked byte count, and the same constant is later
// given to LoadCompressedTiles as the buffer size. Change both together.
PC_ASSET_DATA(u32, sStarObjTiles, SUMMARY_LZ_WORDS(SUMMARY_STAR_TILE_BYTES));
PC_ASSET_DATA(u16, sStarObjPal, 16);
PC_ASSET_DATA(u32, sCritterpoxIconObjTiles, SUMMARY_LZ_WORDS(SUMMARY_CRITTERPOX_TILE_BYTES));
PC_ASSET_DATA(u16, sCritterpoxIconObjPal, 16);
PC_ASSET_DATA(u16, sCritterMarkingSpritePalette, 16);
PC_ASSET_DATA(u32, sMoveSelectionCursorTiles_Left, SUMMARY_LZ_WORDS(SUMMARY_CURSOR_TILE_BYTES));
PC_ASSET_DATA(u32, sMoveSelectionCursorTiles_Right, SUMMARY_LZ_WORDS(SUMMARY_CURSOR_TILE_BYTES));
PC_ASSET_DATA(u16, sMoveSelectionCursorPals, 16);
PC_ASSET_DATA(u32, gSummaryScreen_StatusAilmentIcon_Gfx, SUMMARY_LZ_WORDS(SUMMARY_STATUS_TILE_BYTES));
PC_ASSET_DATA(u16, gSummaryScreen_StatusAilmentIcon_Pal, 16);
PC_ASSET_DATA(u32, gSummaryScreen_HpBar_Gfx, SUMMARY_LZ_WORDS(SUMMARY_BAR_TILE_BYTES));
PC_ASSET_DATA(u32, gSummaryScreen_ExpBar_Gfx, SUMMARY_LZ_WORDS(SUMMARY_BAR_TILE_BYTES));
PC_ASSET_DATA(u16, gSummaryScreen_HpExpBar_Pal, 16);
PC_ASSET_DATA(u16, sCritterSummary_HpBarPalYellow, 16);
PC_ASSET_DATA(u16, sCritterSummary_HpBarPalRed, 16);
PC_ASSET_DATA(OamData, sSummarySpriteOamData, SUMMARY_OAM_COUNT);
// One flat array holding a fixed block of SUMMARY_SPRITE_ANIM_CMD_CAPACITY commands for each
// animation, whether or not the animation needs them all.
PC_ASSET_DATA(AnimCmd, sSummarySpriteAnimCmds, SUMMARY_ANIM_COUNT *SUMMARY_SPRITE_ANIM_CMD_CAPACITY);
// The entry counts of this table and the egg table below are repeated as literal lengths (3 and
// 15) in the two picture callbacks, which must change with them.
PC_ASSET_DATA(s8, sCritterPicBounceYDelta_Under60, 3);
PC_ASSET_DATA(s8, sEggPicShakeXDelta_AlmostReadyToHatch, 15);

// Views block n of the flat command array as one sequence: ANIM(2) starts at twice the capacity.
// The sequences point into the array and copy nothing.
#define ANIM(n) AnimSeq(&sSummarySpriteAnimCmds[(n)*SUMMARY_SPRITE_ANIM_CMD_CAPACITY], SUMMARY_SPRITE_ANIM_CMD_CAPACITY)
static const AnimSeq sShinyStarAnims[1] = {ANIM(SUMMARY_ANIM_SHINY_STAR)};
static const AnimSeq sCritterpoxAnims[1] = {ANIM(SUMMARY_ANIM_CRITTERPOX)};
// The cursor (red) and the swap marker (blue).
static const AnimSeq sMoveSelectionCursorAnims[SUMMARY_CURSOR_ANIMS] = {ANIM(SUMMARY_ANIM_CURSOR),
                                                                        ANIM(SUMMARY_ANIM_CURSOR + 1)};
// Poison, paralysis, sleep, freeze, burn, virus, fainted, blank.
static const AnimSeq sStatusAilmentIconAnimTable[SUMMARY_STATUS_ANIMS] = {
    ANIM(SUMMARY_ANIM_STATUS + 0), ANIM(SUMMARY_ANIM_STATUS + 1), ANIM(SUMMARY_ANIM_STATUS + 2),
    ANIM(SUMMARY_ANIM_STATUS + 3), ANIM(SUMMARY_ANIM_STATUS + 4), ANIM(SUMMARY_ANIM_STATUS + 5),
    ANIM(SUMMARY_ANIM_STATUS + 6), ANIM(SUMMARY_ANIM_STATUS + 7)};
// Shared by the HP and experience gauges. Entry 0 is an empty segment, SUMMARY_BAR_ANIM_FULL a
// full one, and the end caps and the label have entries of their own, so one StartSpriteAnim call
// can turn any gauge sprite into any part.
static const AnimSeq sHpOrExpBarAnimTable[SUMMARY_BAR_ANIMS] = {
    ANIM(SUMMARY_ANIM_BAR + 0), ANIM(SUMMARY_ANIM_BAR + 1), ANIM(SUMMARY_ANIM_BAR + 2), ANIM(SUMMARY_ANIM_BAR + 3),
    ANIM(SUMMARY_ANIM_BAR + 4), ANIM(SUMMARY_ANIM_BAR + 5), ANIM(SUMMARY_ANIM_BAR + 6), ANIM(SUMMARY_ANIM_BAR + 7),
    ANIM(SUMMARY_ANIM_BAR + 8), ANIM(SUMMARY_ANIM_BAR + 9), ANIM(SUMMARY_ANIM_BAR + 10), ANIM(SUMMARY_ANIM_BAR + 11)};
#undef ANIM

// The first tag finds the tiles and the second the palette, so both must be loaded before a sprite
// is made from the template. CreateOwnGfxSprite keeps that order.
static const SpriteTemplate sShinyStarTemplate = {
    SUMMARY_TAG_SHINY_STAR, SUMMARY_TAG_SHINY_STAR, &sSummarySpriteOamData[SUMMARY_OAM_SHINY_STAR], sShinyStarAnims, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sCritterpoxTemplate = {
    SUMMARY_TAG_CRITTERPOX, SUMMARY_TAG_CRITTERPOX, &sSummarySpriteOamData[SUMMARY_OAM_CRITTERPOX], sCritterpoxAnims, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sStatusIconTemplate = {
    SUMMARY_TAG_STATUS_ICON, SUMMARY_TAG_STATUS_ICON, &sSummarySpriteOamData[SUMMARY_OAM_STATUS_ICON], sStatusAilmentIconAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sHpBarTemplate = {
    SUMMARY_TAG_HP_BAR, SUMMARY_TAG_HP_BAR, &sSummarySpriteOamData[SUMMARY_OAM_HP_BAR], sHpOrExpBarAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sExpBarTemplate = {
    SUMMARY_TAG_EXP_BAR, SUMMARY_TAG_EXP_BAR, &sSummarySpriteOamData[SUMMARY_OAM_EXP_BAR], sHpOrExpBarAnimTable, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
// Each cursor sprite has a tile tag of its own, while the four share a single palette tag; red or
// blue comes from the animation started on the sprite.
#define CURSOR_TEMPLATE(i)                                                                                       \
    {                                                                                                            \
        SUMMARY_TAG_MOVE_CURSOR + (i), SUMMARY_TAG_MOVE_CURSOR, &sSummarySpriteOamData[SUMMARY_OAM_MOVE_CURSOR], \
            sMoveSelectionCursorAnims, {}, gDummySpriteAffineAnimTable, SpriteCB_MoveSelectionCursor             \
    }
static const SpriteTemplate sMoveSelectionCursorTemplates[SUMMARY_MOVE_CURSORS] = {
    CURSOR_TEMPLATE(0), CURSOR_TEMPLATE(1), CURSOR_TEMPLATE(2), CURSOR_TEMPLATE(3)};
#undef CURSOR_TEMPLATE

// The picture movement tables the program fixes.
static const s8 sCritterPicBounceYDelta_60to80[5] = {-2, -1, 0, 1, 2};
// The entries are steps added to the current position, not offsets from a base. They must sum to
// zero, or the picture would end each bounce away from where it began.
static const s8 sCritterPicBounceYDelta_80to99[7] = {-3, -2, -1, 0, 1, 2, 3};
// Traced from rest, y runs -5, -8, -9, -9, -8, -5, 0: up nine pixels and back.
static const s8 sCritterPicBounceYDelta_Full[7] = {-5, -3, -1, 0, 1, 3, 5};
static const s8 sEggPicShakeXDelta_ItWillTakeSomeTime[11] = {1, 1, 0, -1, -1, 0, -1, -1, 0, 1, 1};
// Traced from rest, x runs 2, 3, 3, 2, 0, 0, -2, -3, -3, -2, 0, so the egg swings three pixels to
// each side and ends where it started.
static const s8 sEggPicShakeXDelta_OccasionallyMoves[11] = {2, 1, 0, -1, -2, 0, -2, -1, 0, 1, 2};

// The positions with MOVES in their name apply while curPageIndex is CRSS_PAGE_MOVES_INFO; the
// plain ones apply on the other pages.
#define STAR_X 106
#define STAR_Y 40
#define STAR_MOVES_X 8
#define STAR_MOVES_Y 24
#define CRITTERPOX_X 114
#define CRITTERPOX_Y 92
#define CRITTERPOX_MOVES_X 16
#define CRITTERPOX_MOVES_Y 44
#define MARKINGS_X 20
#define MARKINGS_Y 91
#define CURSOR_LEFT_X 152
#define CURSOR_RIGHT_SHIFT 64
#define CURSOR_ROW_HEIGHT 28
#define CURSOR_TOP_Y 34
#define CURSOR_BLINK_FRAMES 60
#define STATUS_X 16
#define STATUS_Y 38
#define STATUS_MOVES_Y 45
#define HP_BAR_X 172
#define HP_BAR_Y 36
#define EXP_BAR_X 156
#define EXP_BAR_Y 132
#define BAR_SPRITE_STEP 8
#define BAR_OAM_PRIORITY 2
// Sprites 0 and 1 of a gauge are its left end and label, and its last sprite is the right end.
// That is why segments start at index 2.
#define HP_BAR_SEGMENTS 6    // sprites 2-7
#define EXP_BAR_SEGMENTS 8   // sprites 2-9
#define BALL_X 106
#define BALL_Y 88
#define ICON_X 24
#define ICON_Y 32
#define PIC_X 60
#define PIC_Y 65
#define PIC_PALETTE_SLOT 12
// Ailment numbers are one above their place in the status icon table, because 0 means no ailment:
// fainted, 7, uses entry 6.
#define AILMENT_FAINTED 7
#define AILMENT_CRITTERPOX 6
#define CRY_MODE_NORMAL 0
#define CRY_MODE_WEAK 11
#define PLAIN_PICTURE_CASE 3

// Null when no screen exists. The sprite callbacks that use it test for that, but the other
// functions here assume a live screen.
static CritterSummaryScreenData *Screen(void)
{
    return sCritterSummaryScreen;
}

// Reads one numeric field of the creature on show. The null buffer makes this unfit for fields
// that return text or other data through a pointer.
static u32 Field(u8 field)
{
    return GetCritterData3(&Screen()->currentCritter, field, nullptr);
}

// The sprite an id names while it is in use; null otherwise.
static Sprite *SpriteInUse(u8 spriteId)
{
    // The range test comes first, so an id past the end never indexes gSprites.
    if (spriteId >= MAX_SPRITES || !gSprites[spriteId].inUse)
        return nullptr;
    return &gSprites[spriteId];
}

static Sprite *CreatedSprite(u8 spriteId)
{
    return SpriteInUse(spriteId);
}

// Takes null so that callers can pass the result of SpriteInUse straight in. TRUE hides, as it
// does in the ShowOrHide functions built on this.
static void SetInvisible(Sprite *sprite, bool8 invisible)
{
    if (sprite != nullptr)
        sprite->invisible = invisible ? 1 : 0;
}

// Decompresses an object's tiles into a heap buffer of the sheet's size and
// loads them under the tag; FALSE (nothing loaded) without heap room.
static bool8 LoadCompressedTiles(const u32 *src, u16 size, u16 tag)
{
    u8 *buffer = (u8 *)AllocZeroed(size);
    if (buffer == nullptr)
        return FALSE;
    // The decompressor is not told how large the buffer is, so `size` must cover the whole
    // unpacked image.
    LZ77UnCompWram(src, buffer);
    SpriteSheet sheet = {buffer, size, tag};
    LoadSpriteSheet(&sheet);
    // The buffer is only a staging area; it is released on the same path that loaded it, and the
    // caller never sees it.
    Free(buffer);
    return TRUE;
}

static void LoadPalette16(const u16 *colours, u16 tag)
{
    SpritePalette palette = {colours, tag};
    LoadSpritePalette(&palette);
}

// The shared part of the objects with graphics of their own: the sheet
// and palette loaded, the sprite made hidden; null when any step fails.
static Sprite *CreateOwnGfxSprite(const SpriteTemplate *spriteTemplate, const u32 *tiles, u16 tileBytes,
                                  const u16 *palette, s16 x, s16 y, u8 subpriority)
{
    if (!LoadCompressedTiles(tiles, tileBytes, spriteTemplate->tileTag))
        return nullptr;
    LoadPalette16(palette, spriteTemplate->paletteTag);
    // CreatedSprite turns the id returned on failure into null, which SetInvisible and the callers
    // accept.
    Sprite *sprite = CreatedSprite(CreateSprite(spriteTemplate, x, y, subpriority));
    SetInvisible(sprite, TRUE);
    return sprite;
}

static bool8 IsShownPage(u8 page)
{
    return Screen()->curPageIndex == page;
}

// --- Creation and destruction ---

// The records of an earlier screen: the set-up reset every sprite, and a
// screen that opens on a fresh heap owns none of them.
static void ForgetRecords(void)
{
    // The pointers are cleared and not freed, since the heap they came from is gone. Left stale,
    // they would pass the null tests in the create functions and be written through.
    for (u8 i = 0; i < SUMMARY_MOVE_CURSORS; i++)
        sMoveSelectionCursorObjs[i] = nullptr;
    sStatusIcon = nullptr;
    sHpBarObjs = nullptr;
    sExpBarObjs = nullptr;
    sCritterpoxIconObj = nullptr;
    sShinyStarObjData = nullptr;
    sCritterPicBounceState = nullptr;
}

// Does one step per call, spreading the loading over ten calls: steps 0 to 8 return FALSE and the
// default step returns TRUE. spriteCreationStep must be 0 at the first call, and it is put back to
// 0 at the end.
bool8 CritterSum_HandleCreateSprites(void)
{
    CritterSummaryScreenData *s = Screen();
    switch (s->spriteCreationStep)
    {
    case 0:
        ForgetRecords();
        // Must precede step 2, where CritterSum_CreateCritterMarkingsSprite first destroys
        // whatever markingSprite points to.
        s->markingSprite = nullptr;
        s->ballIconSpriteId = s->critterPicSpriteId = s->critterIconSpriteId = SPRITE_NONE;
        CreateShinyStarObj();
        break;
    case 1:
        CreateCritterpoxIconObj();
        break;
    case 2:
        CritterSum_CreateCritterMarkingsSprite();
        break;
    case 3:
        CreateMoveSelectionCursorObjs();
        break;
    case 4:
        // Creating the icon also stores curCritterStatusAilment, which the picture made in the
        // last step reads to choose its callback.
        CreateCritterStatusIconObj();
        break;
    case 5:
        CreateHpBarObjs();
        break;
    case 6:
        CreateExpBarObjs();
        break;
    case 7:
        CreateBallIconObj();
        break;
    case 8:
        CritterSum_CreateCritterIconSprite();
        break;
    default:
        CritterSum_CreateCritterPicSprite();
        s->spriteCreationStep = 0;
        return TRUE;
    }
    s->spriteCreationStep++;
    return FALSE;
}

// Each destroy function copes with a sprite or record that was never made, so this also works
// after a set-up that ran out of heap room.
void CritterSum_DestroySprites(void)
{
    DestroyMoveSelectionCursorObjs();
    DestroyHpBarObjs();
    DestroyExpBarObjs();
    CritterSum_DestroyCritterPicSprite();
    CritterSum_DestroyCritterIconSprite();
    DestroyBallIconObj();
    CritterSum_DestroyCritterMarkingsSprite();
    DestroyCritterStatusIconObj();
    DestroyCritterpoxIconObj();
    DestroyShinyStarObj();
    // Has to come last. The functions above look at inUse to find the picture, icon and ball, and
    // after a reset they would skip them and leave their resources loaded.
    ResetSpriteData();
}

// Runs in the switch task once currentCritter has been refilled. The picture, icon and ball are
// made anew for the creature, while the gauges, markings, status icon, virus mark and star keep
// their sprites and are only updated.
void CritterSum_CreateSprites(void)
{
    CreateBallIconObj();
    CritterSum_CreateCritterIconSprite();
    CritterSum_CreateCritterPicSprite();
    // FALSE means visible. The menu icon gets no such call here, so it stays hidden as its create
    // function left it.
    ShowOrHideBallIconObj(FALSE);
    CritterSum_ShowOrHideCritterPicSprite(FALSE);
    UpdateHpBarObjs();
    UpdateExpBarObjs();
    CritterSum_UpdateCritterMarkingsAnim();
    CritterSum_ShowOrHideCritterMarkingsSprite(FALSE);
    UpdateCritterStatusIconObj();
    ShowCritterpoxIconObjIfHasOrHadCritterpox();
    ShowShinyStarObjIfCritterShiny();
}

// The picture, menu icon and ball of the creature stepped away from.
void CritterSum_DestroyCritterSprites(void)
{
    CritterSum_DestroyCritterPicSprite();
    CritterSum_DestroyCritterIconSprite();
    DestroyBallIconObj();
}

// --- Picture ---

// The form-ignoring picture: for the partner's list returning to the trade
// menu, or where the picture context asks for it.
static bool8 ShowsPlainPicture(void)
{
    CritterSummaryScreenData *s = Screen();
    if (s->savedCallback == CB2_ReturnToTradeMenuFromSummary)
        return s->isEnemyParty == TRUE;
    return ShouldIgnoreQuadrixForm(PLAIN_PICTURE_CASE, sLastViewedCritterIndex);
}

// Reuses a bounce record that already exists and otherwise makes a zeroed one. Without heap room
// the picture is still created and simply does not move.
void CritterSum_CreateCritterPicSprite(void)
{
    CritterSummaryScreenData *s = Screen();
    if (sCritterPicBounceState == nullptr)
        sCritterPicBounceState = (CritterPicBounceState *)AllocZeroed(sizeof(CritterPicBounceState));
    u16 species = (u16)Field(CRITTER_FIELD_SPECIES_OR_EGG);
    u32 personality = Field(CRITTER_FIELD_PERSONALITY);
    u32 otId = Field(CRITTER_FIELD_OT_ID);
    u16 id;
    if (ShowsPlainPicture())
        id = CreateCritterPicSprite(species, otId, personality, TRUE, PIC_X, PIC_Y, PIC_PALETTE_SLOT, SPRITE_TAG_NONE,
                                    TRUE);
    else
        id = CreateCritterPicSprite_HandleQuadrix(species, otId, personality, TRUE, PIC_X, PIC_Y, PIC_PALETTE_SLOT,
                                                  SPRITE_TAG_NONE);
    // The id is compared while it is still 16 bits wide. Narrowed first, a value such as 261 would
    // become 5 and name some other sprite.
    s->critterPicSpriteId = id < MAX_SPRITES ? (u8)id : SPRITE_NONE;
    Sprite *sprite = SpriteInUse(s->critterPicSpriteId);
    if (sprite == nullptr)
        return;
    // On the GBA an affine object's flip bits hold its matrix number, so the matrix is given up
    // before a flip is set.
    FreeSpriteOamMatrix(sprite);
    sprite->hFlip = IsCritterSpriteNotFlipped(species) ? 0 : 1;
    sprite->invisible = 1;
    // Called after the sprite id is stored, and it needs isEgg, curCritterStatusAilment and the HP
    // fields to be in place already.
    CritterSum_SetCritterPicSpriteCallback(sprite);
}

// Picks the movement from the creature's condition: eggs shake, a creature with no ailment or only
// the virus bounces, and one with another ailment keeps still. For a fainted creature the callback
// the sprite already has is left alone. `vigor` then selects the table inside the chosen callback.
void CritterSum_SetCritterPicSpriteCallback(Sprite *sprite)
{
    CritterSummaryScreenData *s = Screen();
    CritterPicBounceState *bounce = sCritterPicBounceState;
    // The callbacks stop once this passes 1, so clearing it allows two more rounds of movement.
    s->numCritterPicBounces = 0;
    if (bounce == nullptr)
    {
        sprite->callback = SpriteCB_CritterPicDummy;
        return;
    }
    if (s->isEgg)
    {
        // For an egg the friendship field holds the remaining hatching cycles. Fewer cycles mean
        // more movement: 5 gives vigor 2, 10 gives 1 and 40 gives 0. Above 40 nothing is assigned,
        // and the zero of a fresh record stands.
        u32 cycles = Field(CRITTER_FIELD_FRIENDSHIP);
        if (cycles <= 5)
            bounce->vigor = 2;
        else if (cycles <= 10)
            bounce->vigor = 1;
        else if (cycles <= 40)
            bounce->vigor = 0;
        sprite->callback = SpriteCB_CritterSum_EggPicShake;
        return;
    }
    u8 ailment = s->curCritterStatusAilment;
    if (ailment == 0 || ailment == AILMENT_CRITTERPOX)
    {
        u32 hp = Field(CRITTER_FIELD_HP);
        u32 maxHp = Field(CRITTER_FIELD_MAX_HP);
        // Full health is tested before the fractions. With a maximum of 50, 50 HP gives vigor 3,
        // 40 to 49 gives 2, 30 to 39 gives 1 and anything lower gives 0.
        if (hp == maxHp)
            bounce->vigor = 3;
        else if ((double)hp >= 0.8 * maxHp)
            bounce->vigor = 2;
        else if ((double)hp >= 0.6 * maxHp)
            bounce->vigor = 1;
        else
            bounce->vigor = 0;
        sprite->callback = SpriteCB_CritterSum_CritterPicSprite;
    }
    else if (ailment != AILMENT_FAINTED)
    {
        sprite->callback = SpriteCB_CritterPicDummy;
    }
}

// Moves the picture on every third call and stops after two passes through the table. At full
// health that is 7 entries times 3 calls, 21 calls for a bounce and 42 in all.
void SpriteCB_CritterSum_CritterPicSprite(Sprite *sprite)
{
    CritterSummaryScreenData *s = Screen();
    CritterPicBounceState *bounce = sCritterPicBounceState;
    if (s == nullptr || bounce == nullptr || s->numCritterPicBounces > 1)
        return;
    // The counter reads 0, 1, 2 on successive calls; the first two return and the third moves the
    // sprite. The reset at the end of the function starts the next wait.
    if (bounce->initDelay++ < 2)
        return;
    u8 length;
    const s8 *table;
    switch (bounce->vigor)
    {
    case 0:
        table = sCritterPicBounceYDelta_Under60, length = 3;
        break;
    case 1:
        table = sCritterPicBounceYDelta_60to80, length = 5;
        break;
    case 2:
        table = sCritterPicBounceYDelta_80to99, length = 7;
        break;
    default:
        table = sCritterPicBounceYDelta_Full, length = 7;
        break;
    }
    // The delta is added to the present y, so nothing else may move the picture vertically in the
    // middle of a bounce.
    sprite->y = (s16)(sprite->y + table[bounce->animFrame < length ? bounce->animFrame : 0]);
    if (++bounce->animFrame >= length)
    {
        bounce->animFrame = 0;
        s->numCritterPicBounces++;
    }
    bounce->initDelay = 0;
}

// Unlike the bounce, this waits once before each shake and then moves on every call. With vigor 0
// that is 120 idle calls followed by 11 moving ones, and the sequence runs twice.
void SpriteCB_CritterSum_EggPicShake(Sprite *sprite)
{
    CritterSummaryScreenData *s = Screen();
    CritterPicBounceState *bounce = sCritterPicBounceState;
    if (s == nullptr || bounce == nullptr || s->numCritterPicBounces > 1)
        return;
    const s8 *table;
    u8 length, wait;
    switch (bounce->vigor)
    {
    case 1:
        table = sEggPicShakeXDelta_OccasionallyMoves, length = 11, wait = 90;
        break;
    case 2:
        table = sEggPicShakeXDelta_AlmostReadyToHatch, length = 15, wait = 60;
        break;
    default:
        table = sEggPicShakeXDelta_ItWillTakeSomeTime, length = 11, wait = 120;
        break;
    }
    // While the table is being played the counter stays at or above `wait`, so this no longer
    // returns. Only the end of the table resets it.
    if (bounce->initDelay++ < wait)
        return;
    sprite->x = (s16)(sprite->x + table[bounce->animFrame < length ? bounce->animFrame : 0]);
    if (++bounce->animFrame >= length)
    {
        bounce->animFrame = 0;
        bounce->initDelay = 0;
        s->numCritterPicBounces++;
    }
}

void SpriteCB_CritterPicDummy(Sprite *sprite)
{
    (void)sprite;
}

// Hides on TRUE and shows on FALSE. It does nothing when the picture could not be made.
void CritterSum_ShowOrHideCritterPicSprite(bool8 invisible)
{
    SetInvisible(SpriteInUse(Screen()->critterPicSpriteId), invisible);
}

// May be called repeatedly: the id is set to SPRITE_NONE and the record pointer to null, so a
// second call finds nothing to free.
void CritterSum_DestroyCritterPicSprite(void)
{
    CritterSummaryScreenData *s = Screen();
    if (SpriteInUse(s->critterPicSpriteId) != nullptr)
        FreeAndDestroyCritterPicSprite(s->critterPicSpriteId);
    s->critterPicSpriteId = SPRITE_NONE;
    if (sCritterPicBounceState != nullptr)
        Free(sCritterPicBounceState);
    sCritterPicBounceState = nullptr;
}

// --- Menu icon and ball ---

void CritterSum_CreateCritterIconSprite(void)
{
    CritterSummaryScreenData *s = Screen();
    u16 species = (u16)Field(CRITTER_FIELD_SPECIES_OR_EGG);
    u32 personality = Field(CRITTER_FIELD_PERSONALITY);
    SafeLoadCritterIconPalette(species);
    // The last argument carries the same plain or form-aware choice as the picture, so that the
    // icon and the picture agree.
    s->critterIconSpriteId = CreateCritterIcon(species, SpriteCallbackDummy, ICON_X, ICON_Y, 0, personality,
                                               (u8)(ShowsPlainPicture() ? FALSE : TRUE));
    Sprite *sprite = SpriteInUse(s->critterIconSpriteId);
    if (sprite == nullptr)
    {
        // Replaces the failure value with the marker that the rest of the code uses for no sprite.
        s->critterIconSpriteId = SPRITE_NONE;
        return;
    }
    sprite->hFlip = IsCritterSpriteNotFlipped(species) ? 0 : 1;
    sprite->invisible = 1;
}

void CritterSum_ShowOrHideCritterIconSprite(bool8 invisible)
{
    SetInvisible(SpriteInUse(Screen()->critterIconSpriteId), invisible);
}

void CritterSum_DestroyCritterIconSprite(void)
{
    CritterSummaryScreenData *s = Screen();
    Sprite *sprite = SpriteInUse(s->critterIconSpriteId);
    if (sprite != nullptr)
    {
        // The palette is found by the species in currentCritter, so this must run while that still
        // holds the creature the icon was made for. The switch task therefore destroys in step 1
        // and refills in step 2.
        SafeFreeCritterIconPalette((u16)Field(CRITTER_FIELD_SPECIES_OR_EGG));
        DestroyCritterIcon(sprite);
    }
    s->critterIconSpriteId = SPRITE_NONE;
}

void CreateBallIconObj(void)
{
    CritterSummaryScreenData *s = Screen();
    // An egg passes item 0 and not its stored ball, so the ball shown for it does not depend on
    // that field.
    u16 item = s->isEgg ? 0 : (u16)Field(CRITTER_FIELD_CRITTERBALL);
    u8 ballId = ItemIdToBallId(item);
    // ballId indexes gBallSpriteTemplates below; an id outside the table falls back to ball 0.
    if (ballId >= CRITTERBALL_COUNT)
        ballId = 0;
    LoadBallGfx(ballId);
    s->ballIconSpriteId = CreateSprite(&gBallSpriteTemplates[ballId], BALL_X, BALL_Y, 0);
    Sprite *sprite = SpriteInUse(s->ballIconSpriteId);
    if (sprite == nullptr)
    {
        s->ballIconSpriteId = SPRITE_NONE;
        return;
    }
    // Replaces the callback from the ball's template with the empty one, so that the ball rests on
    // the page.
    sprite->callback = SpriteCallbackDummy;
    sprite->oam.priority = 0;
    sprite->invisible = 1;
}

void ShowOrHideBallIconObj(bool8 invisible)
{
    SetInvisible(SpriteInUse(Screen()->ballIconSpriteId), invisible);
}

void DestroyBallIconObj(void)
{
    CritterSummaryScreenData *s = Screen();
    Sprite *sprite = SpriteInUse(s->ballIconSpriteId);
    if (sprite != nullptr)
        DestroySpriteAndFreeResources_Ball(sprite);
    s->ballIconSpriteId = SPRITE_NONE;
}

// --- Move cursors ---

void CreateMoveSelectionCursorObjs(void)
{
    // Runs over the four entries separately: one without heap room is skipped and the others are
    // still made.
    for (u8 i = 0; i < SUMMARY_MOVE_CURSORS; i++)
    {
        if (sMoveSelectionCursorObjs[i] == nullptr)
            sMoveSelectionCursorObjs[i] = (MoveSelectionCursor *)AllocZeroed(sizeof(MoveSelectionCursor));
        MoveSelectionCursor *cursor = sMoveSelectionCursorObjs[i];
        if (cursor == nullptr)
            continue;
        const SpriteTemplate *spriteTemplate = &sMoveSelectionCursorTemplates[i];
        const u32 *tiles = (i & 1) ? sMoveSelectionCursorTiles_Right : sMoveSelectionCursorTiles_Left;
        // The left halves stand at x 152 and the right halves at 216. Rows are 28 pixels apart, so
        // cursor position 0 gives y 34 and position 2 gives y 90.
        s16 x = (s16)(CURSOR_LEFT_X + CURSOR_RIGHT_SHIFT * (i & 1));
        s16 y = (s16)(CURSOR_ROW_HEIGHT * sMoveSelectionCursorPos + CURSOR_TOP_Y);
        Sprite *sprite =
            CreateOwnGfxSprite(spriteTemplate, tiles, SUMMARY_CURSOR_TILE_BYTES, sMoveSelectionCursorPals, x, y, i & 1);
        cursor->sprite = sprite;
        cursor->whichSprite = i;
        cursor->tileTag = spriteTemplate->tileTag;
        cursor->palTag = spriteTemplate->paletteTag;
        if (sprite != nullptr)
        {
            // Animation 0 is the cursor and 1 the swap marker, matching the split between entries
            // 0-1 and 2-3.
            StartSpriteAnim(sprite, i >= 2 ? 1 : 0);
            sprite->invisible = 1;
        }
    }
}

// Runs for each of the four sprites and finds which one it was given by searching the records,
// since the sprite itself does not carry its index. A sprite with no record is left alone.
void SpriteCB_MoveSelectionCursor(Sprite *sprite)
{
    CritterSummaryScreenData *s = Screen();
    if (s == nullptr)
        return;
    u8 which = SUMMARY_MOVE_CURSORS;
    for (u8 i = 0; i < SUMMARY_MOVE_CURSORS; i++)
    {
        if (sMoveSelectionCursorObjs[i] != nullptr && sMoveSelectionCursorObjs[i]->sprite == sprite)
            which = i;
    }
    if (which == SUMMARY_MOVE_CURSORS)
        return;
    bool8 marker = which >= 2;
    // The cursor always follows sMoveSelectionCursorPos. The marker follows too, until a swap
    // begins; then it stays on the row of the move being swapped while the cursor goes on.
    if (!(marker && s->isSwappingMoves == 1))
        sprite->y = (s16)(CURSOR_ROW_HEIGHT * sMoveSelectionCursorPos + CURSOR_TOP_Y);
    if (marker)
        return;
    if (s->isSwappingMoves == 1)
    {
        // During a swap the cursor changes between visible and hidden on every 61st call, because
        // the counter has to exceed 60. Both halves count alike and so blink together.
        if (++sprite->data[0] > CURSOR_BLINK_FRAMES)
        {
            sprite->invisible ^= 1;
            sprite->data[0] = 0;
        }
    }
    else if (s->curPageIndex == CRSS_PAGE_MOVES_INFO)
    {
        // A swap can end while the cursor is in its hidden phase; this makes it visible again on
        // the moves page.
        sprite->invisible = 0;
    }
}

void ShoworHideMoveSelectionCursor(bool8 invisible)
{
    for (u8 i = 0; i < SUMMARY_MOVE_CURSORS; i++)
    {
        if (sMoveSelectionCursorObjs[i] != nullptr)
            SetInvisible(sMoveSelectionCursorObjs[i]->sprite, invisible);
    }
}

// Frees the sprite before the record that holds the only pointer to it.
void DestroyMoveSelectionCursorObjs(void)
{
    for (u8 i = 0; i < SUMMARY_MOVE_CURSORS; i++)
    {
        MoveSelectionCursor *cursor = sMoveSelectionCursorObjs[i];
        if (cursor == nullptr)
            continue;
        if (cursor->sprite != nullptr)
            DestroySpriteAndFreeResources(cursor->sprite);
        Free(cursor);
        sMoveSelectionCursorObjs[i] = nullptr;
    }
}

// --- Status icon ---

void CreateCritterStatusIconObj(void)
{
    if (sStatusIcon == nullptr)
        sStatusIcon = (CritterStatusIconObj *)AllocZeroed(sizeof(CritterStatusIconObj));
    if (sStatusIcon == nullptr)
        return;
    // The 0, 0 position is provisional: the update below reaches ShowOrHideStatusIcon, which puts
    // the icon in its place.
    sStatusIcon->sprite = CreateOwnGfxSprite(&sStatusIconTemplate, gSummaryScreen_StatusAilmentIcon_Gfx,
                                             SUMMARY_STATUS_TILE_BYTES, gSummaryScreen_StatusAilmentIcon_Pal, 0, 0, 0);
    sStatusIcon->tileTag = SUMMARY_TAG_STATUS_ICON;
    sStatusIcon->palTag = SUMMARY_TAG_STATUS_ICON;
    UpdateCritterStatusIconObj();
}

void UpdateCritterStatusIconObj(void)
{
    CritterSummaryScreenData *s = Screen();
    // Stored before the null test, so the ailment is current even when the icon itself could not
    // be made.
    s->curCritterStatusAilment = StatusToAilment(Field(CRITTER_FIELD_STATUS));
    if (sStatusIcon == nullptr || sStatusIcon->sprite == nullptr)
        return;
    if (s->curCritterStatusAilment == 0)
    {
        ShowOrHideStatusIcon(TRUE);
        return;
    }
    // Ailment 1 uses animation 0. The return above for ailment 0 keeps the subtraction from
    // wrapping round.
    StartSpriteAnim(sStatusIcon->sprite, (u8)(s->curCritterStatusAilment - 1));
    ShowOrHideStatusIcon(FALSE);
}

// FALSE is a request to show, not a guarantee: the icon stays hidden for an egg or a creature with
// no ailment.
void ShowOrHideStatusIcon(bool8 invisible)
{
    CritterSummaryScreenData *s = Screen();
    if (sStatusIcon == nullptr || sStatusIcon->sprite == nullptr)
        return;
    Sprite *sprite = sStatusIcon->sprite;
    sprite->invisible = (s->curCritterStatusAilment == 0 || s->isEgg || invisible) ? 1 : 0;
    s16 y = IsShownPage(CRSS_PAGE_MOVES_INFO) ? STATUS_MOVES_Y : STATUS_Y;
    // Comparing y alone is enough, because x is the same on every page. A new sprite has y 0,
    // which matches neither place, so the first call sets both coordinates.
    if (sprite->y != y)
    {
        sprite->x = STATUS_X;
        sprite->y = y;
    }
}

void DestroyCritterStatusIconObj(void)
{
    if (sStatusIcon == nullptr)
        return;
    if (sStatusIcon->sprite != nullptr)
        DestroySpriteAndFreeResources(sStatusIcon->sprite);
    Free(sStatusIcon);
    sStatusIcon = nullptr;
}

// --- Virus mark and shiny star ---

void CreateCritterpoxIconObj(void)
{
    if (sCritterpoxIconObj == nullptr)
        sCritterpoxIconObj = (CritterpoxIconObj *)AllocZeroed(sizeof(CritterpoxIconObj));
    if (sCritterpoxIconObj == nullptr)
        return;
    sCritterpoxIconObj->sprite =
        CreateOwnGfxSprite(&sCritterpoxTemplate, sCritterpoxIconObjTiles, SUMMARY_CRITTERPOX_TILE_BYTES,
                           sCritterpoxIconObjPal, CRITTERPOX_X, CRITTERPOX_Y, 0);
    sCritterpoxIconObj->tileTag = SUMMARY_TAG_CRITTERPOX;
    sCritterpoxIconObj->palTag = SUMMARY_TAG_CRITTERPOX;
    ShowCritterpoxIconObjIfHasOrHadCritterpox();
}

static bool8 HasCritterpoxNow(void)
{
    return CheckPartyCritterpox(&Screen()->currentCritter, 0) != 0;
}

static bool8 HadCritterpox(void)
{
    return CheckPartyHasHadCritterpox(&Screen()->currentCritter, 0) != 0;
}

void HideShowCritterpoxIcon(bool8 hide)
{
    if (sCritterpoxIconObj == nullptr || sCritterpoxIconObj->sprite == nullptr)
        return;
    Sprite *sprite = sCritterpoxIconObj->sprite;
    // The mark belongs to a creature that had the virus and no longer has it. In every other case
    // the icon is hidden, whatever `hide` says.
    if (!HasCritterpoxNow() && HadCritterpox())
    {
        sprite->invisible = hide ? 1 : 0;
        return;
    }
    sprite->invisible = 1;
    if (IsShownPage(CRSS_PAGE_MOVES_INFO))
        sprite->x = CRITTERPOX_MOVES_X, sprite->y = CRITTERPOX_MOVES_Y;
    else
        sprite->x = CRITTERPOX_X, sprite->y = CRITTERPOX_Y;
}

void ShowCritterpoxIconObjIfHasOrHadCritterpox(void)
{
    // Passes FALSE only for a creature that was infected earlier and is not infected now. A
    // current infection is shown by other means than this mark.
    HideShowCritterpoxIcon((bool8)(HasCritterpoxNow() || !HadCritterpox()));
}

void DestroyCritterpoxIconObj(void)
{
    if (sCritterpoxIconObj == nullptr)
        return;
    if (sCritterpoxIconObj->sprite != nullptr)
        DestroySpriteAndFreeResources(sCritterpoxIconObj->sprite);
    Free(sCritterpoxIconObj);
    sCritterpoxIconObj = nullptr;
}

void CreateShinyStarObj(void)
{
    if (sShinyStarObjData == nullptr)
        sShinyStarObjData = (ShinyStarObjData *)AllocZeroed(sizeof(ShinyStarObjData));
    if (sShinyStarObjData == nullptr)
        return;
    sShinyStarObjData->sprite = CreateOwnGfxSprite(&sShinyStarTemplate, sStarObjTiles, SUMMARY_STAR_TILE_BYTES,
                                                   sStarObjPal, STAR_X, STAR_Y, 0);
    sShinyStarObjData->tileTag = SUMMARY_TAG_SHINY_STAR;
    sShinyStarObjData->palTag = SUMMARY_TAG_SHINY_STAR;
    ShowShinyStarObjIfCritterShiny();
}

void HideShowShinyStar(bool8 hide)
{
    CritterSummaryScreenData *s = Screen();
    if (sShinyStarObjData == nullptr || sShinyStarObjData->sprite == nullptr)
        return;
    Sprite *sprite = sShinyStarObjData->sprite;
    // Three conditions must hold for the star to appear: the creature is shiny, it is not an egg,
    // and the caller did not ask to hide it.
    sprite->invisible = (!IsCritterShiny(&s->currentCritter) || s->isEgg || hide) ? 1 : 0;
    if (IsShownPage(CRSS_PAGE_MOVES_INFO))
        sprite->x = STAR_MOVES_X, sprite->y = STAR_MOVES_Y;
    else
        sprite->x = STAR_X, sprite->y = STAR_Y;
}

void ShowShinyStarObjIfCritterShiny(void)
{
    // FALSE only lifts the caller's hiding; the shiny and egg tests still decide.
    HideShowShinyStar(FALSE);
}

void DestroyShinyStarObj(void)
{
    if (sShinyStarObjData == nullptr)
        return;
    if (sShinyStarObjData->sprite != nullptr)
        DestroySpriteAndFreeResources(sShinyStarObjData->sprite);
    Free(sShinyStarObjData);
    sShinyStarObjData = nullptr;
}

// --- Markings ---

// The markings sprite shows the combination of the four marks only.
static u8 MarkingsAnim(void)
{
    // The low four bits are one bit per mark, giving 16 combinations, and the value is used
    // directly as the animation number. Marks 0 and 2 together make 5 and so animation 5.
    return (u8)(Field(CRITTER_FIELD_MARKINGS) & 15);
}

void CritterSum_CreateCritterMarkingsSprite(void)
{
    CritterSummaryScreenData *s = Screen();
    // Releases an earlier sprite first, so calling this twice does not leave one behind. That
    // needs markingSprite to be either null or a live sprite.
    CritterSum_DestroyCritterMarkingsSprite();
    s->markingSprite = CreateCritterMarkingAllCombosSprite(SUMMARY_TAG_MARKINGS, SUMMARY_TAG_MARKINGS,
                                                           sCritterMarkingSpritePalette);
    if (s->markingSprite == nullptr)
        return;
    StartSpriteAnim(s->markingSprite, MarkingsAnim());
    s->markingSprite->x = MARKINGS_X;
    s->markingSprite->y = MARKINGS_Y;
    s->markingSprite->invisible = 1;
}

void CritterSum_UpdateCritterMarkingsAnim(void)
{
    CritterSummaryScreenData *s = Screen();
    if (s->markingSprite != nullptr)
        StartSpriteAnim(s->markingSprite, MarkingsAnim());
}

void CritterSum_ShowOrHideCritterMarkingsSprite(bool8 invisible)
{
    CritterSummaryScreenData *s = Screen();
    // With no mark set the sprite remains hidden even when the caller asks to show it.
    if (s->markingSprite != nullptr)
        s->markingSprite->invisible = (invisible || Field(CRITTER_FIELD_MARKINGS) == 0) ? 1 : 0;
}

void CritterSum_DestroyCritterMarkingsSprite(void)
{
    CritterSummaryScreenData *s = Screen();
    if (s->markingSprite != nullptr)
        DestroySpriteAndFreeResources(s->markingSprite);
    s->markingSprite = nullptr;
}

// --- Gauges ---

static void SetBarAnim(Sprite *sprite, u8 anim)
{
    if (sprite != nullptr)
        StartSpriteAnim(sprite, anim);
}

// A segment's animation: its share of the unit in eighths, at most `scale`.
static u8 PartialSegment(s64 rest, s64 unit, u8 scale)
{
    // Integer division rounds down, so a segment moves on only when a whole step has been reached.
    // For a rest of 20 in a unit of 40 this gives 3 with scale 6 and 4 with scale 8. The clamp
    // keeps the result inside the fill animations, away from the end caps and label. `unit` must
    // not be 0.
    s64 anim = scale * rest / unit;
    return (u8)(anim < 0 ? 0 : anim > SUMMARY_BAR_ANIM_FULL ? SUMMARY_BAR_ANIM_FULL
                                                            : anim);
}

// Fills the segments from sprite `first` (count of them): the whole ones,
// the partial one and the empty rest, from e quarter-units of `unit`.
static void FillSegments(Sprite **sprites, u8 first, u8 count, s64 e, s64 unit, u8 scale)
{
    u8 whole = 0;
    // The test is strict, so an amount that exactly fills a segment stays as the rest and is drawn
    // by PartialSegment. The count limit keeps `whole` within the gauge.
    while (e > unit && whole < count)
    {
        e -= unit;
        whole++;
    }
    for (u8 i = 0; i < count; i++)
    {
        u8 anim = 0;
        if (i < whole)
            anim = SUMMARY_BAR_ANIM_FULL;
        else if (i == whole)
            anim = PartialSegment(e, unit, scale);
        SetBarAnim(sprites[first + i], anim);
    }
}

static void SetAllSegments(Sprite **sprites, u8 first, u8 count, u8 anim)
{
    for (u8 i = 0; i < count; i++)
        SetBarAnim(sprites[first + i], anim);
}

// The ends and the label never depend on the creature, but they are set on each update because
// creation leaves them on another animation.
static void SetBarEnds(Sprite **sprites, u8 last)
{
    SetBarAnim(sprites[0], SUMMARY_BAR_ANIM_LEFT_END);
    SetBarAnim(sprites[1], SUMMARY_BAR_ANIM_LABEL);
    SetBarAnim(sprites[last], SUMMARY_BAR_ANIM_RIGHT_END);
}

void CreateHpBarObjs(void)
{
    if (sHpBarObjs == nullptr)
        sHpBarObjs = (HpBarObjs *)AllocZeroed(sizeof(HpBarObjs));
    if (sHpBarObjs == nullptr)
        return;
    // If this fails the record stays, with its sprite pointers null from AllocZeroed. The later
    // functions then walk over it without effect.
    if (!LoadCompressedTiles(gSummaryScreen_HpBar_Gfx, SUMMARY_BAR_TILE_BYTES, SUMMARY_TAG_HP_BAR))
        return;
    LoadPalette16(gSummaryScreen_HpExpBar_Pal, SUMMARY_TAG_HP_BAR);
    // The green, yellow and red palettes have consecutive tags, so adding 0, 1 or 2 to the gauge's
    // tag selects the colour.
    LoadPalette16(sCritterSummary_HpBarPalYellow, SUMMARY_TAG_HP_BAR + 1);
    LoadPalette16(sCritterSummary_HpBarPalRed, SUMMARY_TAG_HP_BAR + 2);
    u32 hp = Field(CRITTER_FIELD_HP);
    u32 maxHp = Field(CRITTER_FIELD_MAX_HP);
    // The quarter and half are whole numbers. With a maximum of 40, HP below 10 takes colour 2, 10
    // to 19 takes 1, and 20 or more takes 0. UpdateHpBarObjs chooses again for a creature that is
    // not an egg.
    u8 colour = hp < maxHp / 4 ? 2 : hp < maxHp / 2 ? 1
                                                    : 0;
    u8 paletteNum = IndexOfSpritePaletteTag((u16)(SUMMARY_TAG_HP_BAR + colour));
    for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
    {
        sHpBarObjs->xpos[i] = (u16)(HP_BAR_X + BAR_SPRITE_STEP * i);
        Sprite *sprite = CreatedSprite(CreateSprite(&sHpBarTemplate, (s16)sHpBarObjs->xpos[i], HP_BAR_Y, 0));
        sHpBarObjs->sprites[i] = sprite;
        if (sprite == nullptr)
            continue;
        sprite->oam.priority = BAR_OAM_PRIORITY;
        StartSpriteAnim(sprite, SUMMARY_BAR_ANIM_FULL);
        // A palette that was not loaded gives an index outside the slots; the sprite then keeps
        // the palette its template gave it.
        if (paletteNum < MAX_SPRITE_PALETTES)
            sprite->oam.paletteNum = paletteNum & 15;
    }
    sHpBarObjs->tileTag = SUMMARY_TAG_HP_BAR;
    sHpBarObjs->palTag = SUMMARY_TAG_HP_BAR;
    UpdateHpBarObjs();
    // The update sets only animations and colours, so the finished gauge still has to be hidden
    // until a page shows it.
    ShowOrHideHpBarObjs(TRUE);
}

// Six segments between the ends. A unit of 0 (maximum 0 or 1) cannot be
// divided: the gauge is full at the maximum, else empty; HP above the
// maximum draws full.
void UpdateHpBarObjs(void)
{
    CritterSummaryScreenData *s = Screen();
    // For an egg the gauge keeps its last contents; hiding it is left to the caller.
    if (s->isEgg || sHpBarObjs == nullptr)
        return;
    Sprite **sprites = sHpBarObjs->sprites;
    u32 hp = Field(CRITTER_FIELD_HP);
    u32 maxHp = Field(CRITTER_FIELD_MAX_HP);
    u8 level = GetHPBarLevel((s16)hp, (s16)maxHp);
    u8 offset = level == HP_BAR_RED ? 2 : level == HP_BAR_YELLOW ? 1
                                                                 : 0;
    u8 paletteNum = IndexOfSpritePaletteTag((u16)(SUMMARY_TAG_HP_BAR + offset));
    for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
    {
        if (sprites[i] != nullptr && paletteNum < MAX_SPRITE_PALETTES)
            sprites[i]->oam.paletteNum = paletteNum & 15;
    }
    // HP and unit are both multiplied by 4, which loses less when dividing by six segments. With a
    // maximum of 60 the unit is 40; 25 HP becomes 100, giving two whole segments, a rest of 20
    // drawn as animation 3, and three empty segments.
    s64 unit = (s64)maxHp * 4 / 6;
    if (hp >= maxHp)
        SetAllSegments(sprites, 2, HP_BAR_SEGMENTS, SUMMARY_BAR_ANIM_FULL);
    else if (unit == 0)
        SetAllSegments(sprites, 2, HP_BAR_SEGMENTS, 0);
    else
        FillSegments(sprites, 2, HP_BAR_SEGMENTS, (s64)hp * 4, unit, 6);
    // The last sprite is the right end, so the sprite count has to remain the segment count plus
    // three.
    SetBarEnds(sprites, SUMMARY_HP_BAR_SPRITES - 1);
}

void ShowOrHideHpBarObjs(bool8 invisible)
{
    if (sHpBarObjs == nullptr)
        return;
    for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
        SetInvisible(sHpBarObjs->sprites[i], invisible);
}

void DestroyHpBarObjs(void)
{
    if (sHpBarObjs == nullptr)
        return;
    for (u8 i = 0; i < SUMMARY_HP_BAR_SPRITES; i++)
    {
        if (sHpBarObjs->sprites[i] != nullptr)
            DestroySpriteAndFreeResources(sHpBarObjs->sprites[i]);
    }
    // The gauge's template names only the base palette tag, so the two extra colours must be
    // released by tag.
    FreeSpritePaletteByTag(SUMMARY_TAG_HP_BAR + 1);
    FreeSpritePaletteByTag(SUMMARY_TAG_HP_BAR + 2);
    Free(sHpBarObjs);
    sHpBarObjs = nullptr;
}

void CreateExpBarObjs(void)
{
    if (sExpBarObjs == nullptr)
        sExpBarObjs = (ExpBarObjs *)AllocZeroed(sizeof(ExpBarObjs));
    if (sExpBarObjs == nullptr)
        return;
    if (!LoadCompressedTiles(gSummaryScreen_ExpBar_Gfx, SUMMARY_BAR_TILE_BYTES, SUMMARY_TAG_EXP_BAR))
        return;
    LoadPalette16(gSummaryScreen_HpExpBar_Pal, SUMMARY_TAG_EXP_BAR);
    // Sprites are 8 pixels apart from x 156, which puts the first segment, sprite 2, at x 172.
    for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
    {
        sExpBarObjs->xpos[i] = (u16)(EXP_BAR_X + BAR_SPRITE_STEP * i);
        Sprite *sprite = CreatedSprite(CreateSprite(&sExpBarTemplate, (s16)sExpBarObjs->xpos[i], EXP_BAR_Y, 0));
        sExpBarObjs->sprites[i] = sprite;
        if (sprite != nullptr)
            sprite->oam.priority = BAR_OAM_PRIORITY;
    }
    sExpBarObjs->tileTag = SUMMARY_TAG_EXP_BAR;
    sExpBarObjs->palTag = SUMMARY_TAG_EXP_BAR;
    UpdateExpBarObjs();
    ShowOrHideExpBarObjs(TRUE);
}

// Eight segments between the ends. At level 100 the gauge is empty; at or
// past the next level's threshold it is full; a span below 2 (a unit of 0)
// draws empty below the threshold.
void UpdateExpBarObjs(void)
{
    CritterSummaryScreenData *s = Screen();
    if (s->isEgg || sExpBarObjs == nullptr)
        return;
    Sprite **sprites = sExpBarObjs->sprites;
    u32 level = Field(CRITTER_FIELD_LEVEL);
    // Handled apart because there is no threshold for a level after the last: the lookup of level
    // + 1 below must stay within the experience table.
    if (level >= MAX_LEVEL)
    {
        SetAllSegments(sprites, 2, EXP_BAR_SEGMENTS, 0);
    }
    else
    {
        u8 growthRate = GetSpeciesInfo((u16)Field(CRITTER_FIELD_SPECIES))->growthRate;
        // Held as signed 64-bit values so that experience below the level's threshold gives a
        // negative difference and not a huge unsigned one.
        s64 lo = GetExperienceForLevel(growthRate, (u8)level);
        s64 hi = GetExperienceForLevel(growthRate, (u8)(level + 1));
        s64 exp = Field(CRITTER_FIELD_EXPERIENCE);
        // One eighth of the level's span, times 4. With thresholds 1000 and 1080 the unit is 40;
        // 1025 experience becomes 100, so two segments are full, the third shows animation 4 and
        // five are empty.
        s64 unit = 4 * (hi - lo) / 8;
        if (exp >= hi)
            SetAllSegments(sprites, 2, EXP_BAR_SEGMENTS, SUMMARY_BAR_ANIM_FULL);
        else if (unit <= 0 || exp < lo)
            SetAllSegments(sprites, 2, EXP_BAR_SEGMENTS, 0);
        else
            FillSegments(sprites, 2, EXP_BAR_SEGMENTS, 4 * (exp - lo), unit, 8);
    }
    SetBarEnds(sprites, SUMMARY_EXP_BAR_SPRITES - 1);
}

void ShowOrHideExpBarObjs(bool8 invisible)
{
    if (sExpBarObjs == nullptr)
        return;
    for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
        SetInvisible(sExpBarObjs->sprites[i], invisible);
}

void DestroyExpBarObjs(void)
{
    if (sExpBarObjs == nullptr)
        return;
    for (u8 i = 0; i < SUMMARY_EXP_BAR_SPRITES; i++)
    {
        if (sExpBarObjs->sprites[i] != nullptr)
            DestroySpriteAndFreeResources(sExpBarObjs->sprites[i]);
    }
    Free(sExpBarObjs);
    sExpBarObjs = nullptr;
}

// --- Cry ---

void CritterSum_TryPlayCritterCry(void)
{
    // A bad egg counts as an egg here too.
    Critter *critter = &Screen()->currentCritter;
    if (Screen()->isEgg || GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return;
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    // The weak cry is the fallback for every answer other than TRUE.
    u8 mode = ShouldPlayNormalCritterCry(critter) == TRUE ? CRY_MODE_NORMAL : CRY_MODE_WEAK;
    PlayCry_ByMode(species, 0, mode);
}

// --- Stepping ---

PC_ASSET_DATA(u8, sMultiBattlePartyOrder, PARTY_SIZE);

// A record that may be shown on the current page: any creature on the
// info page, only one that is no egg on the others.
bool8 CritterSum_CanSeekToCritter(Critter *critter)
{
    // Species 0 is an empty slot, which is refused on every page before the egg rule is looked at.
    if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == 0)
        return FALSE;
    return sCritterSummaryScreen->curPageIndex == CRSS_PAGE_INFO ||
           !GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr);
}

// Returns the new index, or -1 when there is nowhere to go; the seek does not wrap round. With
// index 2, a lastIndex of 4 and an egg at 3, a forward step gives 3 on the info page and 4 on the
// others.
s8 SeekToNextCritterInSingleParty(s8 direction)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    s8 index = (s8)sLastViewedCritterIndex;
    if (s->curPageIndex == CRSS_PAGE_INFO)
    {
        if (direction < 0)
            return index > 0 ? (s8)(index - 1) : -1;
        return index < s->lastIndex ? (s8)(index + 1) : -1;
    }
    // `direction` is also the step of the loop, so callers must pass 1 or -1. Empty slots are not
    // tested for, which relies on lastIndex being the last occupied one.
    for (s32 i = index + direction; i >= 0 && i <= s->lastIndex; i += direction)
    {
        if (!GetCritterData3(&s->critterList.critters[i], CRITTER_FIELD_IS_EGG, nullptr))
            return (s8)i;
    }
    return -1;
}

// The shown slot's place in the linked multi battle's order (the player's
// slots 0, 2, 3, then the partner's 1, 4, 5).
static s8 MultiBattlePosition(u8 slot)
{
    // The inverse of sMultiBattlePartyOrder, slot to position, so the two must be changed
    // together. Slot 3 stands at position 2; the next position, 3, holds slot 1.
    static const s8 kPositions[PARTY_SIZE] = {0, 3, 1, 2, 4, 5};
    return slot < PARTY_SIZE ? kPositions[slot] : -1;
}

// The first slot before display position `position` that may be shown, or
// -1.
s8 SeekToCritterInMultiParty_SeekBack(s8 position)
{
    for (s8 p = (s8)(position - 1); p >= 0 && p < PARTY_SIZE; p--)
    {
        u8 slot = sMultiBattlePartyOrder[p];
        if (slot < PARTY_SIZE && CritterSum_CanSeekToCritter(&gPlayerParty[slot]))
            return (s8)slot;
    }
    return -1;
}

// Walks display positions and returns a party slot, so neighbours on screen need not have
// neighbouring slot numbers. Empty slots are passed over, as are eggs outside the info page.
s8 SeekToNextCritterInMultiParty(s8 direction)
{
    s8 position = MultiBattlePosition(sLastViewedCritterIndex);
    if (position < 0)
    {
        if (direction < 0)
            return -1;
        position = 0;
    }
    if (direction < 0)
        return SeekToCritterInMultiParty_SeekBack(position);
    for (s8 p = (s8)(position + 1); p < PARTY_SIZE; p++)
    {
        u8 slot = sMultiBattlePartyOrder[p];
        if (slot < PARTY_SIZE && CritterSum_CanSeekToCritter(&gPlayerParty[slot]))
            return (s8)slot;
    }
    return -1;
}

void CritterSum_SeekToNextCritter(u8 taskId, s8 direction)
{
    (void)taskId;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    s16 next;
    if (s->isBoxCritter)
    {
        // Bit 1 asks for a backward search and bit 0 is set on the info page. Stepping back there
        // gives 3; stepping forward on another page gives 0.
        u8 mode = (u8)((direction < 0 ? 2 : 0) | (s->curPageIndex == CRSS_PAGE_INFO ? 1 : 0));
        next = SeekToNextCritterInBox(s->critterList.boxCritters, (s8)sLastViewedCritterIndex, s->lastIndex, mode);
    }
    else if (!IsUpdateLinkStateCBActive() && gReceivedRemoteLinkPlayers && IsMultiBattle() == TRUE)
    {
        next = SeekToNextCritterInMultiParty(direction);
    }
    else
    {
        next = SeekToNextCritterInSingleParty(direction);
    }
    if (next < 0)
        return;
    // The index is changed and the state zeroed before the task exists, since the task begins at
    // whatever step the state holds. A failed seek returns earlier and leaves the screen as it
    // was.
    sLastViewedCritterIndex = (u8)next;
    s->switchCritterTaskState = 0;
    CreateTask(Task_CritterSum_SwitchDisplayedCritter, 0);
}

// The shown creature replaced, one step a frame; the main input task
// ignores keys meanwhile.
void Task_CritterSum_SwitchDisplayedCritter(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    switch (s->switchCritterTaskState)
    {
    case 0:
        StopCryAndClearCrySongs();
        // Both move cursors go back to the first row, as the old positions referred to another
        // creature's moves.
        sMoveSelectionCursorPos = 0;
        sMoveSwapCursorPos = 0;
        break;
    case 1:
        // Has to happen before currentCritter is refilled in the next step, because the icon's
        // palette is released by the old creature's species.
        CritterSum_DestroyCritterSprites();
        break;
    case 2:
        BufferSelectedCritterData(&s->currentCritter);
        s->isBadEgg = (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_BAD_EGG, nullptr);
        // A bad egg is forced to count as an egg, so that the later steps skip its skills and
        // moves.
        s->isEgg = s->isBadEgg ? 1 : (u8)GetCritterData3(&s->currentCritter, CRITTER_FIELD_IS_EGG, nullptr);
        break;
    case 3:
        // Clears background 0 over 30 by 20 tiles, the full 240 by 160 pixel screen.
        FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 30, 20);
        CritterSum_LoadShinyOrNormalBgPalettes();
        break;
    case 4:
        // Only this page needs its layout reloaded, because eggs have a tilemap of their own and
        // the party seeks reach them only on the info page.
        if (s->curPageIndex == CRSS_PAGE_INFO)
        {
            CopyToBgTilemapBuffer(s->skillsPageBgNum,
                                  s->isEgg ? gSummaryScreen_PageEgg_Tilemap : gSummaryScreen_PageInfo_Tilemap, 0, 0);
            CopyToBgTilemapBuffer(s->infoAndMovesPageBgNum, gSummaryScreen_PageSkills_Tilemap, 0, 0);
        }
        break;
    case 5:
        BufferCritterInfo();
        break;
    case 6:
        if (!s->isEgg)
            BufferCritterSkills();
        break;
    case 7:
        if (!s->isEgg)
            BufferCritterMoves();
        break;
    case 8:
        CritterSum_PrintRightPaneText();
        CritterSum_PrintBottomPaneText();
        CritterSum_PrintAbilityDataOrMoveTypes();
        break;
    case 9:
        CritterSum_PrintCritterTypeIcons();
        CritterSum_DrawPageProgressTiles();
        CritterSum_PrintPageHeaderText(s->curPageIndex);
        break;
    case 10:
    {
        // Names every window once, in the order they are copied. Entries without a window are
        // skipped by the test below.
        static const u8 kWindows[SUMMARY_WINDOW_COUNT] = {0, 1, 2, 6, 3, 4, 5};
        for (u8 win : kWindows)
        {
            if (s->windowIds[win] != WINDOW_NONE)
                CopyWindowToVram(s->windowIds[win], COPYWIN_FULL);
        }
        // The backgrounds go out after the windows in the same step, so the text and tilemaps
        // prepared in the earlier steps appear together.
        CopyBgTilemapBufferToVram(0);
        CopyBgTilemapBufferToVram(2);
        CopyBgTilemapBufferToVram(3);
        break;
    }
    case 11:
        // Returns without advancing the state, so this step is tried again on the next call until
        // the link's receive queue has drained. The sprites and the cry wait for it.
        if (Overworld_LinkRecvQueueLengthMoreThan2() || IsLinkRecvQueueAtOverworldMax())
            return;
        CritterSum_CreateSprites();
        CritterSum_TryPlayCritterCry();
        break;
    default:
        // Reached on the call after step 11 succeeds. Clearing the state leaves it ready for the
        // next switch.
        s->switchCritterTaskState = 0;
        DestroyTask(taskId);
        return;
    }
    s->switchCritterTaskState++;
}
