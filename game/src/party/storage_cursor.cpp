// The storage screen's hand cursor: where it is and how it glides between
// the box, the party panel, the box title and the buttons, its hand
// animations, the single-creature moves behind the actions, the release
// check, the creature carried across other screens and the data of the
// creature shown in the left panel.
#include "party/storage_cursor.h"

#include <cstring>

#include "constants/characters.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "item/item.h"
#include "party/critter_storage.h"
#include "party/critter_summary_screen.h"
#include "party/critter_summary_screen.h"
#include "party/storage_graphics.h"
#include "party/storage_multi_move.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"

// --- Game data ---
PC_ASSET_DATA(u8, sHandCursorTiles, HAND_CURSOR_TILES_SIZE);
PC_ASSET_DATA(u8, sHandCursorShadowTiles, HAND_CURSOR_SHADOW_TILES_SIZE);
PC_ASSET_DATA(u16, sCritterStorageMisc1Pal, 16);
PC_ASSET_DATA(OamData, sOamData_HandCursor, 1);
PC_ASSET_DATA(OamData, sOamData_HandCursorShadow, 1);
PC_ASSET_DATA(AnimCmd, sAnims_HandCursor, CURSOR_ANIM_COUNT *CURSOR_ANIM_CMD_CAPACITY);

// Holds a copy of gStorage->movingCritter outside gStorage, so a carried creature can be put back
// after the storage screen is rebuilt. Its content counts only while sIsCritterBeingMoved is set.
Critter sCritterBeingCarried;
// Changes together with sCursorPosition when a glide arrives, so during a glide both still name
// the place the hand has left.
u8 sCursorArea;
// Its meaning depends on sCursorArea: a cell counted row by row in the box, a slot or
// PARTY_CLOSE_BUTTON in the party, a button index on the buttons.
s8 sCursorPosition;
bool8 sIsCritterBeingMoved;
// Where the carried creature was picked up, BOX_ID_PARTY for the party. LoadSavedMovingCritter
// uses it to decide how much of the saved copy to take back.
u8 sMovingCritterOrigBoxId;
u8 sMovingCritterOrigBoxPos;
bool8 sInMultiMoveMode;
u8 sSavedCursorPosition;

#define RESTRICTED_MOVE_SURF 57
#define RESTRICTED_MOVE_DIVE 291
#define SPECIES_FEMALE_ONLY_LINE 29   // species shown without a gender sign
#define SPECIES_MALE_ONLY_LINE 32
#define CHAR_SLASH_MARK 0xBA
#define CHAR_MALE_SIGN 0xB5
#define CHAR_FEMALE_SIGN 0xB6
#define EXT_CTRL_CODE_BEGIN 0xFC
#define EXT_CTRL_CODE_COLOR_HIGHLIGHT_SHADOW 0x04
#define CHAR_EXTRA_SYMBOL 0xF9
#define CHAR_LV_MARK 0x00
#define WRAP_DISTANCE 192   // the band's width: x 64..256, y -16..176
#define HAND_DROP 8         // the hand's lowest offset in a grab or place
#define RELEASE_POSITIONS_PER_CALL 5

// Each animation owns a fixed slice of the command array, so animation 2 starts at command 2 *
// CURSOR_ANIM_CMD_CAPACITY. The table below lists four slices by hand and has to follow any change
// of CURSOR_ANIM_COUNT.
#define HAND_ANIM(n) AnimSeq(&sAnims_HandCursor[(n)*CURSOR_ANIM_CMD_CAPACITY], CURSOR_ANIM_CMD_CAPACITY)
static const AnimSeq sAnims_Cursor[CURSOR_ANIM_COUNT] = {HAND_ANIM(0), HAND_ANIM(1), HAND_ANIM(2), HAND_ANIM(3)};

static void SpriteCB_CursorShadow(Sprite *sprite);

static const SpriteTemplate sSpriteTemplate_Cursor = {
    GFXTAG_HAND_CURSOR, PALTAG_MISC_2, &sOamData_HandCursor[0], sAnims_Cursor, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_CursorShadow = {
    GFXTAG_CURSOR_SHADOW, PALTAG_MISC_1, &sOamData_HandCursorShadow[0], gDummySpriteAnimTable, nullptr,
    gDummySpriteAffineAnimTable, SpriteCB_CursorShadow};

// The hand's offset in a grab or place, kept here so that the steps run the
// same without a hand sprite.
static s16 sHandOffsetY;

static bool8 InBox(u8 area)
{
    return area == CURSOR_AREA_IN_BOX;
}

// Guards the indexing of gPlayerParty, because the party area also has a close button among its
// positions.
static bool8 PartySlot(s8 position)
{
    return position >= 0 && position < PARTY_SIZE;
}

// --- Cursor ---

static void GetCursorCoordsByPos(u8 area, u8 position, s16 *x, s16 *y)
{
    switch (area)
    {
    // Cells lie 24 pixels apart in both directions: position 0 gives (100, 32), position 1 gives
    // (124, 32) and position IN_BOX_COLUMNS starts the second row at (100, 56).
    case CURSOR_AREA_IN_BOX:
        *x = (s16)(100 + 24 * (position % IN_BOX_COLUMNS));
        *y = (s16)(32 + 24 * (position / IN_BOX_COLUMNS));
        break;
    case CURSOR_AREA_IN_PARTY:
        // Slot 0 stands apart on the left. The other slots share a column in steps of 24 pixels,
        // so slot 1 has y = 4 and slot 5 has y = 100.
        if (position == 0)
        {
            *x = 104;
            *y = 52;
        }
        else if (position == PARTY_CLOSE_BUTTON)
        {
            *x = 152;
            *y = 132;
        }
        else
        {
            *x = 152;
            *y = (s16)(24 * position - 20);
        }
        break;
    case CURSOR_AREA_BOX_TITLE:
        *x = 162;
        *y = 12;
        break;
    // Button 0 is at x = 120 and button 1 at x = 208. The hand rests 6 pixels higher while it
    // carries a creature.
    case CURSOR_AREA_BUTTONS:
        *y = sIsCritterBeingMoved ? 8 : 14;
        *x = (s16)(120 + 88 * position);
        break;
    default:
        *x = 0;
        *y = 0;
        break;
    }
}

// Uses the sprite's secondary offset y2, so the dip of a grab or place leaves the glide position
// in y untouched.
static void SetHandOffset(s16 offset)
{
    sHandOffsetY = offset;
    if (gStorage->cursorSprite != nullptr)
        gStorage->cursorSprite->y2 = offset;
}

static void SetCursorPriority(u8 priority)
{
    if (gStorage->cursorSprite != nullptr)
        gStorage->cursorSprite->oam.priority = priority & 3;
}

// A negative argument leaves that attribute as it is, which lets callers change, say, the
// subpriority without showing a hidden shadow.
static void SetShadow(s8 priority, s8 subpriority, s8 visible)
{
    Sprite *shadow = gStorage->cursorShadowSprite;
    if (shadow == nullptr)
        return;
    if (priority >= 0)
        shadow->oam.priority = (u8)priority & 3;
    if (subpriority >= 0)
        shadow->subpriority = (u8)subpriority;
    if (visible >= 0)
        shadow->invisible = !visible;
}

void StartCursorAnim(u8 animNum)
{
    if (gStorage->cursorSprite != nullptr)
        StartSpriteAnim(gStorage->cursorSprite, animNum);
}

static bool8 HandVFlip(void)
{
    return gStorage->cursorSprite != nullptr && gStorage->cursorSprite->vFlip;
}

// Follows x and y of the hand but not its y2, so the shadow stays on the spot while the hand dips
// to grab or place.
static void SpriteCB_CursorShadow(Sprite *sprite)
{
    if (gStorage == nullptr || gStorage->cursorSprite == nullptr)
        return;
    sprite->x = gStorage->cursorSprite->x;
    sprite->y = (s16)(gStorage->cursorSprite->y + 20);
}

// Builds the hand from the sCursor and sIsCritterBeingMoved state, so that state must be set
// first. This is why the same function serves both a fresh start and a return from another screen.
void CreateCursorSprites(void)
{
    static const SpriteSheet sheets[] = {
        {sHandCursorTiles, HAND_CURSOR_TILES_SIZE, GFXTAG_HAND_CURSOR},
        {sHandCursorShadowTiles, HAND_CURSOR_SHADOW_TILES_SIZE, GFXTAG_CURSOR_SHADOW},
        {nullptr, 0, 0},
    };
    static const SpritePalette palettes[] = {
        {sCritterStorageMisc1Pal, PALTAG_MISC_1},
        {nullptr, 0},
    };
    LoadSpriteSheets(sheets);
    LoadSpritePalettes(palettes);
    // Entry 0 is the normal hand colour, entry 1 the one for multi-move mode. The lookup comes
    // after loading, since PALTAG_MISC_1 has no slot before that.
    gStorage->cursorPalNums[0] = IndexOfSpritePaletteTag(PALTAG_MISC_2);
    gStorage->cursorPalNums[1] = IndexOfSpritePaletteTag(PALTAG_MISC_1);

    s16 x, y;
    GetCursorCoordsByPos(sCursorArea, (u8)sCursorPosition, &x, &y);
    // Glide coordinates carry 8 fractional bits, so pixel 100 is stored as 25600. That lets a step
    // move the hand by a part of a pixel.
    gStorage->cursorNewX = x << 8;
    gStorage->cursorNewY = y << 8;
    // Zero steps means that the hand is at rest, which UpdateCursorPos tests first.
    gStorage->cursorMoveSteps = 0;
    sHandOffsetY = 0;
    // CreateSprite can run out of sprites. The pointer is then null, and the code here checks it
    // before use so that moves still work without a visible hand.
    u8 spriteId = CreateSprite(&sSpriteTemplate_Cursor, x, y, 6);
    if (spriteId < MAX_SPRITES)
    {
        gStorage->cursorSprite = &gSprites[spriteId];
        gStorage->cursorSprite->oam.paletteNum = gStorage->cursorPalNums[sInMultiMoveMode ? 1 : 0] & 15;
        gStorage->cursorSprite->oam.priority = 1;
        if (sIsCritterBeingMoved)
            StartSpriteAnim(gStorage->cursorSprite, CURSOR_ANIM_FIST);
    }
    else
    {
        gStorage->cursorSprite = nullptr;
    }

    // The values match those DoCursorNewPosUpdate sets on arrival: subpriority 13 in the party, 21
    // and visible in the box. The start position 0, 0 is replaced by the callback.
    bool8 inParty = sCursorArea == CURSOR_AREA_IN_PARTY;
    spriteId = CreateSprite(&sSpriteTemplate_CursorShadow, 0, 0, inParty ? 13 : 21);
    if (spriteId < MAX_SPRITES)
    {
        gStorage->cursorShadowSprite = &gSprites[spriteId];
        gStorage->cursorShadowSprite->oam.priority = inParty ? 1 : 2;
        gStorage->cursorShadowSprite->invisible = !InBox(sCursorArea);
    }
    else
    {
        gStorage->cursorShadowSprite = nullptr;
    }
}

// Resets the state that outlives gStorage before the sprites are built from it. A deposit starts
// on the first party slot, the other options on the first box cell.
void InitCursor(void)
{
    sCursorArea = gStorage->boxOption == OPTION_DEPOSIT ? CURSOR_AREA_IN_PARTY : CURSOR_AREA_IN_BOX;
    sCursorPosition = 0;
    sIsCritterBeingMoved = FALSE;
    sMovingCritterOrigBoxId = 0;
    sMovingCritterOrigBoxPos = 0;
    sInMultiMoveMode = FALSE;
    sSavedCursorPosition = 0;
    CreateCursorSprites();
    gStorage->cursorPrevPartyPos = 1;
    gStorage->inBoxMovingMode = MOVE_MODE_NORMAL;
    TrySetDisplayCritterData();
}

// Leaves area, position and carrying state as they were, so the hand comes back where it was.
void InitCursorOnReopen(void)
{
    CreateCursorSprites();
    // Reads sCritterBeingCarried directly, because gStorage->movingCritter is filled again only
    // further down.
    ReshowDisplayCritter();
    gStorage->cursorPrevPartyPos = 1;
    gStorage->inBoxMovingMode = MOVE_MODE_NORMAL;
    if (sIsCritterBeingMoved)
    {
        // The creature goes back into gStorage before its icon is created, as the icon call is
        // given no creature of its own.
        gStorage->movingCritter = sCritterBeingCarried;
        CreateMovingCritterIcon();
    }
}

// The hand keeps its still pose unless it holds something.
static void StillUnlessHolding(void)
{
    // With items the question is whether an item is held. In the other options a multi-move counts
    // as holding too, even before the carrying flag is set.
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
    {
        if (!IsActiveItemMoving())
            StartCursorAnim(CURSOR_ANIM_STILL);
    }
    else if (gStorage->inBoxMovingMode == MOVE_MODE_NORMAL && !IsCritterBeingMoved())
    {
        StartCursorAnim(CURSOR_ANIM_STILL);
    }
}

// Turns the target into a speed per step. Wrap directions, flip timer and target have to be set
// before this runs.
static void InitCursorMove(void)
{
    // The fixed-point position stands in when there is no hand sprite, so the glide has the same
    // length and end without one.
    s16 x = (s16)(gStorage->cursorNewX >> 8);
    s16 y = (s16)(gStorage->cursorNewY >> 8);
    if (gStorage->cursorSprite != nullptr)
    {
        x = gStorage->cursorSprite->x;
        y = gStorage->cursorSprite->y;
    }
    s32 xDistance = gStorage->cursorTargetX - x;
    s32 yDistance = gStorage->cursorTargetY - y;
    // A wrapping glide goes the long way round by adding the band's width to the distance. Going
    // up from y = 14 to y = 128 gives 114 - 192 = -78, which over 12 steps is -1664, or 6.5 pixels
    // up per step. A vertical wrap takes precedence over a horizontal one.
    if (gStorage->cursorVerticalWrap != 0)
    {
        yDistance += gStorage->cursorVerticalWrap < 0 ? -WRAP_DISTANCE : WRAP_DISTANCE;
        gStorage->cursorMoveSteps = 12;
    }
    else if (gStorage->cursorHorizontalWrap != 0)
    {
        xDistance += gStorage->cursorHorizontalWrap < 0 ? -WRAP_DISTANCE : WRAP_DISTANCE;
        gStorage->cursorMoveSteps = 12;
    }
    else
    {
        gStorage->cursorMoveSteps = 6;
    }
    // Any non-zero value is just a request to flip. It becomes half the steps, 3 of 6 or 6 of 12,
    // so the hand turns over midway.
    if (gStorage->cursorFlipTimer != 0)
        gStorage->cursorFlipTimer = (u8)(gStorage->cursorMoveSteps >> 1);
    // A move of 48 pixels in 6 steps gives 48 * 256 / 6 = 2048, which is 8 pixels per step. What
    // the division cuts off is made up by the jump to the target in the last step.
    gStorage->cursorSpeedX = xDistance * 256 / gStorage->cursorMoveSteps;
    gStorage->cursorSpeedY = yDistance * 256 / gStorage->cursorMoveSteps;
    gStorage->cursorNewX = x * 256;
    gStorage->cursorNewY = y * 256;
}

// Only starts the glide. The current area and position stay on the old place until UpdateCursorPos
// finishes, and the tests of sCursorArea below rely on that.
void SetCursorPosition(u8 newCursorArea, u8 newCursorPosition)
{
    gStorage->newCursorArea = newCursorArea;
    gStorage->newCursorPosition = newCursorPosition;
    GetCursorCoordsByPos(newCursorArea, newCursorPosition, &gStorage->cursorTargetX, &gStorage->cursorTargetY);
    InitCursorMove();
    StillUnlessHolding();
    // sCursorArea is still the place being left, so its item icon is hidden before the one at the
    // destination is loaded.
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
    {
        if (sCursorArea == CURSOR_AREA_IN_BOX || sCursorArea == CURSOR_AREA_IN_PARTY)
            TryHideItemIconAtPos(sCursorArea, (u8)sCursorPosition);
        if (newCursorArea == CURSOR_AREA_IN_BOX || newCursorArea == CURSOR_AREA_IN_PARTY)
            TryLoadItemIconAtPos(newCursorArea, newCursorPosition);
    }
    switch (newCursorArea)
    {
    case CURSOR_AREA_IN_PARTY:
    case CURSOR_AREA_BOX_TITLE:
    case CURSOR_AREA_BUTTONS:
        // Outside the box the hand takes priority 1 and the shadow disappears as soon as the glide
        // begins, not when it ends.
        SetCursorPriority(1);
        SetShadow(1, -1, FALSE);
        // Entering the party from elsewhere forgets the remembered slot. Moves within the party
        // keep it.
        if (newCursorArea == CURSOR_AREA_IN_PARTY && sCursorArea != CURSOR_AREA_IN_PARTY)
            gStorage->cursorPrevPartyPos = 1;
        break;
    case CURSOR_AREA_IN_BOX:
        // During a multi-move the hand goes to priority 0, the frontmost in OAM terms.
        // DoCursorNewPosUpdate leaves that alone on arrival.
        if (gStorage->inBoxMovingMode != MOVE_MODE_NORMAL)
        {
            SetCursorPriority(0);
            SetShadow(-1, -1, FALSE);
        }
        else
        {
            // The hand travels at priority 2 and is raised to 1 on arrival. The shadow is not
            // touched here, so it stays visible between cells and stays hidden until arrival when
            // the hand comes from outside the box.
            SetCursorPriority(2);
            // Within the box the carried creature changes layer at once. Coming from another area
            // it keeps its layer until the hand arrives.
            if (sCursorArea == CURSOR_AREA_IN_BOX)
                SetMovingCritterPriority(2);
        }
        break;
    }
}

void SetCursorBoxPosition(u8 cursorBoxPosition)
{
    SetCursorPosition(CURSOR_AREA_IN_BOX, cursorBoxPosition);
}

// An empty hand goes to slot 0. A carrying hand goes to the slot after the last creature, slot 4
// with four in the party, or to the last slot when the party is full.
void SetCursorInParty(void)
{
    u8 slot = 0;
    if (sIsCritterBeingMoved)
    {
        slot = CalculatePlayerPartyCount();
        if (slot >= PARTY_SIZE)
            slot = PARTY_SIZE - 1;
    }
    // The request must come before SetCursorPosition, which converts it into the step at which the
    // hand turns over.
    if (HandVFlip())
        gStorage->cursorFlipTimer = 1;
    SetCursorPosition(CURSOR_AREA_IN_PARTY, slot);
}

// Runs once, on the last step of a glide. The new area and position are stored first because the
// panel data below is chosen from them.
static void DoCursorNewPosUpdate(void)
{
    sCursorArea = gStorage->newCursorArea;
    sCursorPosition = (s8)gStorage->newCursorPosition;
    StillUnlessHolding();
    TrySetDisplayCritterData();
    switch (sCursorArea)
    {
    case CURSOR_AREA_BOX_TITLE:
        AnimateBoxScrollArrows(TRUE);
        break;
    case CURSOR_AREA_BUTTONS:
        SetMovingCritterPriority(1);
        break;
    case CURSOR_AREA_IN_PARTY:
        // Changes only the subpriority, since SetCursorPosition has already hidden the shadow for
        // the party.
        SetShadow(-1, 13, -1);
        SetMovingCritterPriority(1);
        break;
    case CURSOR_AREA_IN_BOX:
        // In a multi-move the priorities chosen at the start of the glide stay in force.
        if (gStorage->inBoxMovingMode == MOVE_MODE_NORMAL)
        {
            SetCursorPriority(1);
            SetShadow(2, 21, TRUE);
            SetMovingCritterPriority(2);
        }
        break;
    }
}

// The hand on the screen's band: leaving it on one side brings it back on
// the other.
static s16 WrapIntoBand(s16 value, s16 low, s16 high)
{
    // Both bands used here are WRAP_DISTANCE wide, so one correction is enough: x = 270 becomes 78
    // and y = -20 becomes 172.
    if (value > high)
        value = (s16)(value - WRAP_DISTANCE);
    if (value < low)
        value = (s16)(value + WRAP_DISTANCE);
    return value;
}

// Call it repeatedly until it returns FALSE. The step that arrives still returns TRUE, so the
// caller sees the end one call later.
bool8 UpdateCursorPos(void)
{
    // In item mode a hand at rest still counts as busy while an item icon is animating.
    if (gStorage->cursorMoveSteps == 0)
        return gStorage->boxOption == OPTION_MOVE_ITEMS ? IsItemIconAnimActive() : FALSE;
    Sprite *hand = gStorage->cursorSprite;
    // A glide of 6 steps adds the speed five times, and the sixth step places the hand on the
    // target.
    if (--gStorage->cursorMoveSteps != 0)
    {
        gStorage->cursorNewX += gStorage->cursorSpeedX;
        gStorage->cursorNewY += gStorage->cursorSpeedY;
        if (hand != nullptr)
        {
            // Only the sprite gets the wrapped value. cursorNewX and cursorNewY run on beyond the
            // band, so the speed can be added without a special case.
            hand->x = WrapIntoBand((s16)(gStorage->cursorNewX >> 8), 64, 256);
            hand->y = WrapIntoBand((s16)(gStorage->cursorNewY >> 8), -16, 176);
        }
        if (gStorage->cursorFlipTimer != 0 && --gStorage->cursorFlipTimer == 0 && hand != nullptr)
            hand->vFlip = !hand->vFlip;
    }
    else
    {
        // Setting the target directly removes both the rounding loss and the overshoot that a
        // wrapping glide has built up in cursorNewX and cursorNewY.
        gStorage->cursorNewX = gStorage->cursorTargetX * 256;
        gStorage->cursorNewY = gStorage->cursorTargetY * 256;
        if (hand != nullptr)
        {
            hand->x = gStorage->cursorTargetX;
            hand->y = gStorage->cursorTargetY;
        }
        DoCursorNewPosUpdate();
    }
    return TRUE;
}

void ClearSavedCursorPos(void)
{
    sSavedCursorPosition = 0;
}

// Stores the position without its area, so a caller that restores it must know which area it
// belongs to.
void SaveCursorPos(void)
{
    sSavedCursorPosition = (u8)sCursorPosition;
}

u8 GetSavedCursorPos(void)
{
    return sSavedCursorPosition;
}

void SetCursorPriorityTo1(void)
{
    SetCursorPriority(1);
}

// The flag is kept outside gStorage, and CreateCursorSprites picks the matching palette from it
// when the hand is rebuilt.
void ToggleCursorMultiMoveMode(void)
{
    sInMultiMoveMode = !sInMultiMoveMode;
    if (gStorage->cursorSprite != nullptr)
        gStorage->cursorSprite->oam.paletteNum = gStorage->cursorPalNums[sInMultiMoveMode ? 1 : 0] & 15;
}

bool8 IsCritterBeingMoved(void)
{
    return sIsCritterBeingMoved;
}

bool8 IsCursorOnBoxTitle(void)
{
    return sCursorArea == CURSOR_AREA_BOX_TITLE;
}

bool8 IsCursorOnCloseBox(void)
{
    return sCursorArea == CURSOR_AREA_BUTTONS && sCursorPosition == 1;
}

bool8 IsCursorInBox(void)
{
    return sCursorArea == CURSOR_AREA_IN_BOX;
}

// Returns the position in whichever area the hand is, not just in the box. Pair it with
// IsCursorInBox where that matters.
u8 GetBoxCursorPosition(void)
{
    return (u8)sCursorPosition;
}

// Inverse of the cell numbering: position IN_BOX_COLUMNS + 2 gives column 2, row 1. Outside the
// box the result is 0, 0, which looks the same as the first cell.
void GetCursorBoxColumnAndRow(u8 *column, u8 *row)
{
    if (sCursorArea == CURSOR_AREA_IN_BOX)
    {
        *column = (u8)(sCursorPosition % IN_BOX_COLUMNS);
        *row = (u8)(sCursorPosition / IN_BOX_COLUMNS);
    }
    else
    {
        *column = 0;
        *row = 0;
    }
}

u8 GetMovingCritterOriginalBoxId(void)
{
    return sMovingCritterOrigBoxId;
}

// Reads the plain species field, whereas the panel reads the field that also tells eggs apart. The
// party's close button, the title and the buttons give SPECIES_NONE.
u16 GetSpeciesAtCursorPosition(void)
{
    switch (sCursorArea)
    {
    case CURSOR_AREA_IN_PARTY:
        return PartySlot(sCursorPosition)
                   ? (u16)GetCritterData3(&gPlayerParty[sCursorPosition], CRITTER_FIELD_SPECIES, nullptr)
                   : SPECIES_NONE;
    case CURSOR_AREA_IN_BOX:
        return (u16)GetCurrentBoxCritterData((u8)sCursorPosition, CRITTER_FIELD_SPECIES, nullptr);
    default:
        return SPECIES_NONE;
    }
}

void TryHideItemAtCursor(void)
{
    if (sCursorArea == CURSOR_AREA_IN_BOX)
        TryHideItemIconAtPos(CURSOR_AREA_IN_BOX, (u8)sCursorPosition);
}

void TryShowItemAtCursor(void)
{
    if (sCursorArea == CURSOR_AREA_IN_BOX)
        TryLoadItemIconAtPos(CURSOR_AREA_IN_BOX, (u8)sCursorPosition);
}

// --- Hand animations of a move ---

// One pixel further down per call; FALSE once the hand is at the bottom.
static bool8 MoveHandDown(void)
{
    // From offset 0 the first eight calls move the hand and return TRUE. The ninth returns FALSE,
    // which the grab and place states take as the moment to act.
    if (sHandOffsetY == HAND_DROP)
        return FALSE;
    SetHandOffset((s16)(sHandOffsetY + 1));
    return TRUE;
}

static bool8 MoveHandUp(void)
{
    if (sHandOffsetY == 0)
        return FALSE;
    SetHandOffset((s16)(sHandOffsetY - 1));
    return TRUE;
}

// Runs one state per call. From a resting hand it takes 1 call to open, 9 to go down and grab, and
// 9 to come up, so the twentieth call returns FALSE.
static bool8 CritterPlaceChange_Grab(void)
{
    switch (gStorage->critterPlaceChangeState)
    {
    case 0:
        // Checked only in state 0, because MoveCritter sets the carrying flag halfway through this
        // same animation.
        if (IsCritterBeingMoved())
            return FALSE;
        StartCursorAnim(CURSOR_ANIM_OPEN);
        gStorage->critterPlaceChangeState++;
        break;
    case 1:
        if (!MoveHandDown())
        {
            StartCursorAnim(CURSOR_ANIM_FIST);
            // The data changes hands at the lowest point, in the same call in which the hand
            // closes.
            MoveCritter();
            gStorage->critterPlaceChangeState++;
        }
        break;
    case 2:
        if (!MoveHandUp())
            gStorage->critterPlaceChangeState++;
        break;
    case 3:
        return FALSE;
    }
    return TRUE;
}

// The mirror of the grab without an opening state: 9 calls down and 9 up, then the nineteenth call
// returns FALSE. The creature is stored at the lowest point.
static bool8 CritterPlaceChange_Place(void)
{
    switch (gStorage->critterPlaceChangeState)
    {
    case 0:
        if (!MoveHandDown())
        {
            StartCursorAnim(CURSOR_ANIM_OPEN);
            PlaceCritter();
            gStorage->critterPlaceChangeState++;
        }
        break;
    case 1:
        if (!MoveHandUp())
        {
            StartCursorAnim(CURSOR_ANIM_BOUNCE);
            gStorage->critterPlaceChangeState++;
        }
        break;
    case 2:
        return FALSE;
    }
    return TRUE;
}

static bool8 CritterPlaceChange_Shift(void)
{
    switch (gStorage->critterPlaceChangeState)
    {
    case 0:
        switch (sCursorArea)
        {
        // The box is recorded once here and used again in state 1, so that sprites and data refer
        // to the same place.
        case CURSOR_AREA_IN_PARTY:
            gStorage->shiftBoxId = BOX_ID_PARTY;
            break;
        case CURSOR_AREA_IN_BOX:
            gStorage->shiftBoxId = StorageGetCurrentBox();
            break;
        // On the title or the buttons there is nothing to swap with, so the animation ends at
        // once.
        default:
            return FALSE;
        }
        StartCursorAnim(CURSOR_ANIM_OPEN);
        SetShiftCritterSpritePtr(gStorage->shiftBoxId, (u8)sCursorPosition);
        gStorage->critterPlaceChangeState++;
        break;
    case 1:
        // The two creatures are exchanged in the data only after the icons have finished trading
        // places.
        if (!ShiftCritters())
        {
            StartCursorAnim(CURSOR_ANIM_FIST);
            SetShiftedCritterData(gStorage->shiftBoxId, (u8)sCursorPosition);
            gStorage->critterPlaceChangeState++;
        }
        break;
    case 2:
        return FALSE;
    }
    return TRUE;
}

// This and its counterpart below just move the hand and ignore critterPlaceChangeState. No
// creature data changes in them.
static bool8 MultiCritterPlaceChange_Down(void)
{
    return MoveHandDown();
}

static bool8 MultiCritterPlaceChange_Up(void)
{
    return MoveHandUp();
}

// The index is the type given to InitCritterPlaceChange: 0 grabs, 1 places, 2 shifts.
static const CritterPlaceChangeFunc sPlaceChangeFuncs[] = {
    CritterPlaceChange_Grab,
    CritterPlaceChange_Place,
    CritterPlaceChange_Shift,
};

void InitCritterPlaceChange(u8 type)
{
    // A type beyond the table leaves no function, and DoCritterPlaceChange then reports the end on
    // its first call.
    gStorage->critterPlaceChangeFunc = type < 3 ? sPlaceChangeFuncs[type] : nullptr;
    gStorage->critterPlaceChangeState = 0;
}

void InitMultiCritterPlaceChange(bool8 up)
{
    gStorage->critterPlaceChangeFunc = up ? MultiCritterPlaceChange_Up : MultiCritterPlaceChange_Down;
    gStorage->critterPlaceChangeState = 0;
}

// Call it repeatedly until it returns FALSE. Each call advances the chosen animation by one step.
bool8 DoCritterPlaceChange(void)
{
    return gStorage->critterPlaceChangeFunc != nullptr ? gStorage->critterPlaceChangeFunc() : FALSE;
}

// --- Data of the moves ---

void MoveCritter(void)
{
    switch (sCursorArea)
    {
    case CURSOR_AREA_IN_PARTY:
        SetMovedCritterData(BOX_ID_PARTY, (u8)sCursorPosition);
        SetMovingCritterSprite(MODE_PARTY, (u8)sCursorPosition);
        break;
    case CURSOR_AREA_IN_BOX:
        // Outside the normal mode neither data nor sprite is touched here, and only the carrying
        // flag is set.
        if (gStorage->inBoxMovingMode == MOVE_MODE_NORMAL)
        {
            SetMovedCritterData(StorageGetCurrentBox(), (u8)sCursorPosition);
            SetMovingCritterSprite(MODE_BOX, (u8)sCursorPosition);
        }
        break;
    default:
        return;
    }
    sIsCritterBeingMoved = TRUE;
}

// Empties the source after copying, so from here until it is placed the creature exists only in
// gStorage->movingCritter. The copy therefore has to come before the purge.
void SetMovedCritterData(u8 boxId, u8 position)
{
    if (boxId == BOX_ID_PARTY)
    {
        if (position < PARTY_SIZE)
            gStorage->movingCritter = gPlayerParty[position];
    }
    else
    {
        // Cleared first, so that whatever the conversion from box data does not fill is zero and
        // not left over from an earlier creature.
        ZeroCritterData(&gStorage->movingCritter);
        BoxCritterAtToCritter(boxId, position, &gStorage->movingCritter);
    }
    PurgeCritterOrBoxCritter(boxId, position);
    sMovingCritterOrigBoxId = boxId;
    sMovingCritterOrigBoxPos = position;
}

void PlaceCritter(void)
{
    u8 boxId;
    switch (sCursorArea)
    {
    case CURSOR_AREA_IN_PARTY:
        boxId = BOX_ID_PARTY;
        break;
    case CURSOR_AREA_IN_BOX:
        boxId = StorageGetCurrentBox();
        break;
    default:
        return;
    }
    SetPlacedCritterData(boxId, (u8)sCursorPosition);
    SetPlacedCritterSprite(boxId, (u8)sCursorPosition);
    // Cleared last, after data and icon are in place. The slot now owns the creature, and what
    // remains in movingCritter no longer counts.
    sIsCritterBeingMoved = FALSE;
}

// The party takes the whole creature, while a box keeps only its box part, so the party-only
// fields are lost there. The previous occupant of the slot is overwritten without a check.
void SetPlacedCritterData(u8 boxId, u8 position)
{
    if (boxId == BOX_ID_PARTY)
    {
        if (position < PARTY_SIZE)
            gPlayerParty[position] = gStorage->movingCritter;
    }
    else
    {
        // Restores PP in the carried copy itself, before that copy is written to the box.
        BoxCritterRestorePP(&gStorage->movingCritter.box);
        SetBoxCritterAt(boxId, position, &gStorage->movingCritter.box);
    }
}

// Swaps through tempCritter. Carrying A over B, B goes to tempCritter, A into the slot, then B
// into movingCritter. Saving B first matters, because placing A overwrites it.
void SetShiftedCritterData(u8 boxId, u8 position)
{
    if (boxId == BOX_ID_PARTY)
    {
        if (position < PARTY_SIZE)
            gStorage->tempCritter = gPlayerParty[position];
    }
    else
    {
        ZeroCritterData(&gStorage->tempCritter);
        BoxCritterAtToCritter(boxId, position, &gStorage->tempCritter);
    }
    SetPlacedCritterData(boxId, position);
    gStorage->movingCritter = gStorage->tempCritter;
    // The held creature is a full Critter even when it came from a box, hence MODE_PARTY. The
    // panel has to be filled explicitly, as TrySetDisplayCritterData does nothing while carrying.
    SetDisplayCritterData(&gStorage->movingCritter, MODE_PARTY);
    // The slot of the swap becomes the new origin, as the creature now in hand came from there.
    sMovingCritterOrigBoxId = boxId;
    sMovingCritterOrigBoxPos = position;
}

// Blanks a party slot without moving the later ones up, so a gap can remain in the party.
void PurgeCritterOrBoxCritter(u8 boxId, u8 position)
{
    if (boxId == BOX_ID_PARTY)
    {
        if (position < PARTY_SIZE)
            ZeroCritterData(&gPlayerParty[position]);
    }
    else
    {
        ZeroBoxCritterAt(boxId, position);
    }
}

// Stores either the carried creature or the one under the hand, which must then be on a party
// slot. With a full box it returns FALSE and has changed nothing.
bool8 TryStorePartyCritterInBox(u8 boxId)
{
    s16 position = GetFirstFreeBoxSpot(boxId);
    if (position == -1)
        return FALSE;
    if (sIsCritterBeingMoved)
    {
        SetPlacedCritterData(boxId, (u8)position);
        DestroyMovingCritterIcon();
        sIsCritterBeingMoved = FALSE;
    }
    else
    {
        // movingCritter serves as a stopover between the two calls. The carrying flag stays off,
        // since the hand never picks the creature up.
        SetMovedCritterData(BOX_ID_PARTY, (u8)sCursorPosition);
        SetPlacedCritterData(boxId, (u8)position);
        DestroyPartyCritterIcon((u8)sCursorPosition);
    }
    // Only the box on display has icons, so storing into another box needs none.
    if (boxId == StorageGetCurrentBox())
        CreateBoxCritterIconAtPos((u8)position);
    StartCursorAnim(CURSOR_ANIM_STILL);
    return TRUE;
}

void ResetSelectionAfterDeposit(void)
{
    StartCursorAnim(CURSOR_ANIM_BOUNCE);
    TrySetDisplayCritterData();
}

// --- Release ---

void InitReleaseCritter(void)
{
    // A carried creature takes precedence over whatever lies under the hand. ReleaseCritter makes
    // the same choice for the data.
    u8 mode;
    if (sIsCritterBeingMoved)
        mode = MODE_MOVE;
    else if (sCursorArea == CURSOR_AREA_IN_PARTY)
        mode = MODE_PARTY;
    else
        mode = MODE_BOX;
    DoReleaseCritterAnim(mode, (u8)sCursorPosition);
    // Kept separately because ReleaseCritter refreshes the panel, which overwrites
    // displayCritterNickname while the name may still be wanted.
    memcpy(gStorage->releaseCritterName, gStorage->displayCritterNickname, sizeof(gStorage->releaseCritterName));
}

// Returns TRUE as long as the icon is still being hidden, and FALSE once the hand has gone back to
// bouncing.
bool8 TryHideReleaseCritter(void)
{
    if (!TryHideReleaseCritterSprite())
    {
        StartCursorAnim(CURSOR_ANIM_BOUNCE);
        return FALSE;
    }
    return TRUE;
}

// A carried creature was already removed from its slot when it was picked up, so dropping the flag
// is enough. Otherwise the slot under the hand is blanked.
void ReleaseCritter(void)
{
    DestroyReleaseCritterIcon();
    if (sIsCritterBeingMoved)
        sIsCritterBeingMoved = FALSE;
    else
        PurgeCritterOrBoxCritter(sCursorArea == CURSOR_AREA_IN_PARTY ? BOX_ID_PARTY : StorageGetCurrentBox(),
                                 (u8)sCursorPosition);
    gStorage->setMosaic = TRUE;
    // Must follow the clearing of the flag, because it returns early while a creature is being
    // carried.
    TrySetDisplayCritterData();
}

void TrySetCursorFistAnim(void)
{
    if (IsCritterBeingMoved())
        StartCursorAnim(CURSOR_ANIM_FIST);
}

// Bits of the known-moves answer for the two listed moves.
static void ClearKnownRestrictedMoves(u32 knownMoves)
{
    // The bits follow the order of restrictedMoveList, so an answer of 1 covers the first move, 2
    // the second and 3 both.
    if (knownMoves & 1)
        gStorage->isSurfCritter = FALSE;
    if (knownMoves & 2)
        gStorage->isDiveCritter = FALSE;
}

// Prepares the search that RunCanReleaseCritter carries out. isSurfCritter and isDiveCritter start
// as the moves this creature knows and are cleared when another creature is found that knows them
// too.
void InitCanReleaseCritterVars(void)
{
    if (sIsCritterBeingMoved)
    {
        gStorage->tempCritter = gStorage->movingCritter;
        // With -1 no scanned place is left out. None needs to be, since the slot the carried
        // creature came from is already blank.
        gStorage->releaseBoxId = -1;
        gStorage->releaseBoxPos = -1;
    }
    else if (sCursorArea == CURSOR_AREA_IN_PARTY)
    {
        if (PartySlot(sCursorPosition))
            gStorage->tempCritter = gPlayerParty[sCursorPosition];
        else
            ZeroCritterData(&gStorage->tempCritter);
        // The creature's own place is remembered so that the search does not count it as its own
        // replacement.
        gStorage->releaseBoxId = BOX_ID_PARTY;
        gStorage->releaseBoxPos = sCursorPosition;
    }
    else
    {
        ZeroCritterData(&gStorage->tempCritter);
        BoxCritterAtToCritter(StorageGetCurrentBox(), (u8)sCursorPosition, &gStorage->tempCritter);
        gStorage->releaseBoxId = (s8)StorageGetCurrentBox();
        gStorage->releaseBoxPos = sCursorPosition;
    }
    gStorage->restrictedMoveList[0] = RESTRICTED_MOVE_SURF;
    gStorage->restrictedMoveList[1] = RESTRICTED_MOVE_DIVE;
    gStorage->restrictedMoveList[2] = MOVE_LIST_END;
    u32 knownMoves = GetCritterData3(&gStorage->tempCritter, CRITTER_FIELD_KNOWN_MOVES, gStorage->restrictedMoveList);
    gStorage->isSurfCritter = (knownMoves & 1) != 0;
    gStorage->isDiveCritter = (knownMoves & 2) != 0;
    // A creature that knows neither move is allowed at once, without any search.
    if (gStorage->isSurfCritter || gStorage->isDiveCritter)
    {
        gStorage->releaseCritterStatusResolved = FALSE;
        gStorage->releaseCritterStatus = RELEASE_CRITTER_UNDETERMINED;
    }
    else
    {
        gStorage->releaseCritterStatusResolved = TRUE;
        gStorage->releaseCritterStatus = RELEASE_CRITTER_ALLOWED;
    }
    gStorage->releaseCheckState = 0;
}

// Call it repeatedly until the result is not RELEASE_CRITTER_UNDETERMINED. The party is checked in
// one call, the boxes a few positions at a time, and an answer is handed out on the call after it
// was found.
s8 RunCanReleaseCritter(void)
{
    if (gStorage->releaseCritterStatusResolved)
        return gStorage->releaseCritterStatus;
    switch (gStorage->releaseCheckState)
    {
    case 0:
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            if (gStorage->releaseBoxId == BOX_ID_PARTY && gStorage->releaseBoxPos == i)
                continue;
            ClearKnownRestrictedMoves(
                GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_KNOWN_MOVES, gStorage->restrictedMoveList));
        }
        // Every listed move the creature knows needs another owner, though not the same one. If it
        // knows both and a party member covers just the first, the search goes on for the second.
        if (!gStorage->isSurfCritter && !gStorage->isDiveCritter)
        {
            gStorage->releaseCritterStatus = RELEASE_CRITTER_ALLOWED;
            gStorage->releaseCritterStatusResolved = TRUE;
        }
        else
        {
            gStorage->releaseCheckBoxId = 0;
            gStorage->releaseCheckBoxPos = 0;
            gStorage->releaseCheckState++;
        }
        break;
    case 1:
        // releaseCheckBoxId and releaseCheckBoxPos keep the place between calls, so each call
        // continues where the last one stopped.
        for (u8 i = 0; i < RELEASE_POSITIONS_PER_CALL; i++)
        {
            s8 box = gStorage->releaseCheckBoxId;
            s8 pos = gStorage->releaseCheckBoxPos;
            if (!(gStorage->releaseBoxId == box && gStorage->releaseBoxPos == pos))
                ClearKnownRestrictedMoves(GetAndCopyBoxCritterDataAt((u8)box, (u8)pos, CRITTER_FIELD_KNOWN_MOVES,
                                                                     gStorage->restrictedMoveList));
            if (++gStorage->releaseCheckBoxPos >= IN_BOX_COUNT)
            {
                gStorage->releaseCheckBoxPos = 0;
                if (++gStorage->releaseCheckBoxId >= TOTAL_BOXES_COUNT)
                {
                    // Preliminary: if the positions just read covered the last open move, the test
                    // after the loop turns this into allowed.
                    gStorage->releaseCritterStatus = RELEASE_CRITTER_NOT_ALLOWED;
                    gStorage->releaseCritterStatusResolved = TRUE;
                    break;
                }
            }
        }
        if (!gStorage->isSurfCritter && !gStorage->isDiveCritter)
        {
            gStorage->releaseCritterStatus = RELEASE_CRITTER_ALLOWED;
            gStorage->releaseCritterStatusResolved = TRUE;
        }
        break;
    }
    return RELEASE_CRITTER_UNDETERMINED;
}

// TRUE when nobody else in the party is alive and not an egg, so it singles out the last usable
// creature under the hand. While carrying, or outside the party, it is FALSE.
bool8 CanMovePartyCritter(void)
{
    return sCursorArea == CURSOR_AREA_IN_PARTY && !sIsCritterBeingMoved &&
           CountPartyAliveNonEggCrittersExcept((u8)sCursorPosition) == 0;
}

bool8 CanShiftCritter(void)
{
    if (!sIsCritterBeingMoved)
        return FALSE;
    // If the creature in the slot is the party's last usable one, the swap is allowed only when
    // the carried one can replace it, that is, when it is no egg and has HP left.
    // displayCritterIsEgg describes the carried creature here, as the panel stays on it while
    // carrying.
    if (sCursorArea == CURSOR_AREA_IN_PARTY && CountPartyAliveNonEggCrittersExcept((u8)sCursorPosition) == 0)
    {
        if (gStorage->displayCritterIsEgg ||
            GetCritterData3(&gStorage->movingCritter, CRITTER_FIELD_HP, nullptr) == 0)
            return FALSE;
    }
    return TRUE;
}

// --- Carried creature across screens ---

void SaveMovingCritter(void)
{
    // With an empty hand the old copy is left alone, so check the carrying flag before using it.
    if (sIsCritterBeingMoved)
        sCritterBeingCarried = gStorage->movingCritter;
}

// Counterpart of SaveMovingCritter. It also brings back changes made to sCritterBeingCarried
// through summaryCritterPtr.
void LoadSavedMovingCritter(void)
{
    if (!sIsCritterBeingMoved)
        return;
    // The party part only means something for a creature from the party.
    if (sMovingCritterOrigBoxId == BOX_ID_PARTY)
        gStorage->movingCritter = sCritterBeingCarried;
    else
        gStorage->movingCritter.box = sCritterBeingCarried.box;
}

void InitSummaryScreenData(void)
{
    if (sIsCritterBeingMoved)
    {
        // The copy must be fresh, because the summary screen is pointed at it and not at
        // gStorage->movingCritter.
        SaveMovingCritter();
        gStorage->summaryCritterPtr = &sCritterBeingCarried;
        gStorage->summaryCursorPos = 0;
        gStorage->summaryLastIndex = 0;
        gStorage->summaryScreenMode = CRSS_MODE_NORMAL;
    }
    else if (sCursorArea == CURSOR_AREA_IN_PARTY)
    {
        gStorage->summaryCritterPtr = gPlayerParty;
        gStorage->summaryCursorPos = (u8)sCursorPosition;
        // The last index, not the count: four creatures give 3.
        gStorage->summaryLastIndex = (u8)(CountPartyCritters() - 1);
        gStorage->summaryScreenMode = CRSS_MODE_NORMAL;
    }
    else
    {
        // Points at the first cell of the box and spans all of its cells, empty ones included. The
        // mode tells the reader that these are box creatures and not full ones.
        gStorage->summaryCritterPtr = GetBoxedCritterPtr(StorageGetCurrentBox(), 0);
        gStorage->summaryCursorPos = (u8)sCursorPosition;
        gStorage->summaryLastIndex = IN_BOX_COUNT - 1;
        gStorage->summaryScreenMode = CRSS_MODE_BOX;
    }
}

// After browsing, the hand moves to the creature viewed last. A carried creature is shown alone,
// so the hand stays put and only its data is reloaded.
void SetSelectionAfterSummaryScreen(void)
{
    if (sIsCritterBeingMoved)
        LoadSavedMovingCritter();
    else
        sCursorPosition = (s8)GetLastViewedCritterIndex();
}

// --- Displayed creature ---

static void FillText(u8 *dest, u8 count)
{
    StringFill(dest, CHAR_SPACE, count);
}

// The text (at most srcMax bytes: game data need not end within its entry)
// filled with blanks to padTo characters and ended.
static void CopyPadded(u8 *dest, const u8 *src, u32 srcMax, u32 padTo)
{
    // Needs room for the larger of srcMax and padTo plus the end mark. A two-letter text padded to
    // 5 gets three blanks, one longer than padTo is kept up to srcMax, and a null source gives
    // blanks only.
    u32 len = 0;
    while (src != nullptr && len < srcMax && src[len] != EOS)
    {
        dest[len] = src[len];
        len++;
    }
    for (; len < padTo; len++)
        dest[len] = CHAR_SPACE;
    dest[len] = EOS;
}

// The mode tells what the untyped pointer refers to: a Critter for MODE_PARTY, a BoxCritter for
// MODE_BOX. A mismatch would read the wrong structure.
void SetDisplayCritterData(void *critter, u8 mode)
{
    CritterStorageSystemData *s = gStorage;
    bool8 isBadEgg = FALSE;
    u8 gender = CRITTER_GENDERLESS;
    s->displayCritterItemId = 0;
    s->displayCritterSpecies = SPECIES_NONE;
    // A null pointer is switched to a mode that neither branch below handles, so the species stays
    // SPECIES_NONE and the panel becomes blank.
    if (critter == nullptr)
        mode = MODE_MOVE;
    if (mode == MODE_PARTY)
    {
        Critter *c = (Critter *)critter;
        s->displayCritterSpecies = (u16)GetCritterData3(c, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (s->displayCritterSpecies != SPECIES_NONE)
        {
            isBadEgg = GetCritterData3(c, CRITTER_FIELD_IS_BAD_EGG, nullptr) != 0;
            // A bad egg counts as an egg whatever its egg field says, which keeps the species,
            // gender and level lines empty.
            s->displayCritterIsEgg = isBadEgg ? TRUE : (bool8)(GetCritterData3(c, CRITTER_FIELD_IS_EGG, nullptr) != 0);
            GetCritterData3(c, CRITTER_FIELD_NICKNAME, s->displayCritterNickname);
            StringGet_Nickname(s->displayCritterNickname);
            s->displayCritterLevel = (u8)GetCritterData3(c, CRITTER_FIELD_LEVEL, nullptr);
            s->displayCritterMarkings = (u8)GetCritterData3(c, CRITTER_FIELD_MARKINGS, nullptr);
            s->displayCritterPersonality = GetCritterData3(c, CRITTER_FIELD_PERSONALITY, nullptr);
            s->displayCritterPalette = GetCritterFrontSpritePal(c);
            gender = GetCritterGender(c);
            s->displayCritterItemId = (u16)GetCritterData3(c, CRITTER_FIELD_HELD_ITEM, nullptr);
        }
    }
    else if (mode == MODE_BOX)
    {
        BoxCritter *b = (BoxCritter *)critter;
        s->displayCritterSpecies = (u16)GetBoxCritterData3(b, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (s->displayCritterSpecies != SPECIES_NONE)
        {
            u32 otId = GetBoxCritterData3(b, CRITTER_FIELD_OT_ID, nullptr);
            isBadEgg = GetBoxCritterData3(b, CRITTER_FIELD_IS_BAD_EGG, nullptr) != 0;
            s->displayCritterIsEgg =
                isBadEgg ? TRUE : (bool8)(GetBoxCritterData3(b, CRITTER_FIELD_IS_EGG, nullptr) != 0);
            GetBoxCritterData3(b, CRITTER_FIELD_NICKNAME, s->displayCritterNickname);
            StringGet_Nickname(s->displayCritterNickname);
            // The level is worked out from the experience here, and palette and gender from
            // species and personality, where the party branch asks for them directly.
            s->displayCritterLevel = GetLevelFromBoxCritterExp(b);
            s->displayCritterMarkings = (u8)GetBoxCritterData3(b, CRITTER_FIELD_MARKINGS, nullptr);
            s->displayCritterPersonality = GetBoxCritterData3(b, CRITTER_FIELD_PERSONALITY, nullptr);
            s->displayCritterPalette = GetCritterSpritePalFromSpeciesAndPersonality(
                s->displayCritterSpecies, otId, s->displayCritterPersonality);
            gender = GetGenderFromSpeciesAndPersonality(s->displayCritterSpecies, s->displayCritterPersonality);
            s->displayCritterItemId = (u16)GetBoxCritterData3(b, CRITTER_FIELD_HELD_ITEM, nullptr);
        }
    }

    u8(*texts)[STORAGE_DISPLAY_LINE_SIZE] = s->displayCritterTexts;
    // Level, markings, personality, palette and the egg flag keep the values of the creature shown
    // before. Check the species before relying on them.
    if (s->displayCritterSpecies == SPECIES_NONE)
    {
        FillText(s->displayCritterNickname, 5);
        for (u8 i = 0; i < 4; i++)
            FillText(texts[i], 8);
        return;
    }
    // An egg fills the first line only. A bad egg shows its stored nickname, a normal one the
    // general egg name.
    if (s->displayCritterIsEgg)
    {
        if (isBadEgg)
            CopyPadded(texts[0], s->displayCritterNickname, CRITTER_NAME_LENGTH, 5);
        else
            CopyPadded(texts[0], gText_EggNickname, CRITTER_NAME_LENGTH, 8);
        for (u8 i = 1; i < 4; i++)
            FillText(texts[i], 8);
        return;
    }
    if (s->displayCritterSpecies == SPECIES_FEMALE_ONLY_LINE || s->displayCritterSpecies == SPECIES_MALE_ONLY_LINE)
        gender = CRITTER_GENDERLESS;
    CopyPadded(texts[0], s->displayCritterNickname, CRITTER_NAME_LENGTH, 5);

    u8 *p = texts[1];
    *p++ = CHAR_SLASH_MARK;
    // A species beyond the name table gives a null name, which CopyPadded turns into blanks after
    // the slash.
    const u8 *name = s->displayCritterSpecies < NUM_SPECIES_NAMES ? gSpeciesNames[s->displayCritterSpecies] : nullptr;
    CopyPadded(p, name, CRITTER_NAME_LENGTH, 5);

    p = texts[2];
    *p++ = EXT_CTRL_CODE_BEGIN;
    *p++ = EXT_CTRL_CODE_COLOR_HIGHLIGHT_SHADOW;
    // These complete the control code begun above: three bytes for colour, highlight and shadow,
    // then the sign to print in them.
    static const u8 kGenderMale[4] = {0x04, 0x01, 0x05, CHAR_MALE_SIGN};
    static const u8 kGenderFemale[4] = {0x06, 0x01, 0x07, CHAR_FEMALE_SIGN};
    static const u8 kGenderNone[4] = {0x02, 0x01, 0x03, CHAR_SPACE};
    const u8 *genderPart = gender == CRITTER_MALE ? kGenderMale : gender == CRITTER_FEMALE ? kGenderFemale
                                                                                           : kGenderNone;
    memcpy(p, genderPart, 4);
    p += 4;
    // Sets the colours back to those of the signless case, so the level is not printed in the
    // colour of the gender sign.
    static const u8 kLevelPart[8] = {EXT_CTRL_CODE_BEGIN, EXT_CTRL_CODE_COLOR_HIGHLIGHT_SHADOW, 0x02, 0x01, 0x03,
                                     CHAR_SPACE, CHAR_EXTRA_SYMBOL, CHAR_LV_MARK};
    memcpy(p, kLevelPart, 8);
    p += 8;
    // Left-aligned, so level 7 takes one digit and the line ends right after it. At its longest
    // the line takes 2 + 4 + 8 + 3 + 1 + 1 = 19 bytes, which STORAGE_DISPLAY_LINE_SIZE must hold.
    p = ConvertIntToDecimalStringN(p, s->displayCritterLevel, STR_CONV_MODE_LEFT_ALIGN, 3);
    *p++ = CHAR_SPACE;
    *p = EOS;

    if (s->displayCritterItemId != 0)
        CopyPadded(texts[3], ItemId_GetName(s->displayCritterItemId), ITEM_NAME_LENGTH, 8);
    else
        FillText(texts[3], 8);
}

// While a creature is carried the panel keeps describing it wherever the hand goes, so nothing is
// read and no mosaic is requested.
void TrySetDisplayCritterData(void)
{
    gStorage->setMosaic = !sIsCritterBeingMoved;
    if (sIsCritterBeingMoved)
        return;
    switch (sCursorArea)
    {
    case CURSOR_AREA_IN_PARTY:
        // On the party's close button the panel is blanked, as it is on the title and the buttons.
        if (PartySlot(sCursorPosition))
            SetDisplayCritterData(&gPlayerParty[sCursorPosition], MODE_PARTY);
        else
            SetDisplayCritterData(nullptr, MODE_MOVE);
        break;
    case CURSOR_AREA_IN_BOX:
        SetDisplayCritterData(GetBoxedCritterPtr(StorageGetCurrentBox(), (u8)sCursorPosition), MODE_BOX);
        break;
    default:
        SetDisplayCritterData(nullptr, MODE_MOVE);
        break;
    }
}

void DoTrySetDisplayCritterData(void)
{
    TrySetDisplayCritterData();
}

void ReshowDisplayCritter(void)
{
    if (sIsCritterBeingMoved)
    {
        // The saved copy is a full Critter, so it is read in party mode even if the creature came
        // from a box.
        SetDisplayCritterData(&sCritterBeingCarried, MODE_PARTY);
    }
    else
    {
        TrySetDisplayCritterData();
        gStorage->setMosaic = TRUE;
    }
}

// Updates the panel and the creature behind it, looking for it in the same order as the panel
// does: carried, party, box. On the title or the buttons with an empty hand only the panel value
// changes.
void SetCritterMarkings(u8 markings)
{
    gStorage->displayCritterMarkings = markings;
    if (sIsCritterBeingMoved)
        SetCritterData(&gStorage->movingCritter, CRITTER_FIELD_MARKINGS, &markings);
    else if (sCursorArea == CURSOR_AREA_IN_PARTY && PartySlot(sCursorPosition))
        SetCritterData(&gPlayerParty[sCursorPosition], CRITTER_FIELD_MARKINGS, &markings);
    else if (sCursorArea == CURSOR_AREA_IN_BOX)
        SetCurrentBoxCritterData((u8)sCursorPosition, CRITTER_FIELD_MARKINGS, &markings);
}
