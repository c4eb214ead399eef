// Battler geometry and accessors for the battle animations: sides,
// positions, presence, picture coordinates, sizes and edges, priorities, and
// the chaining and placement of sprite callbacks. The motion kernels are in
// battle_anim_motion.cpp, the shared effects in battle_anim_shared_effects.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter_stats.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "party/critter_icons.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/util.h"
#include "system/trig.h"
#include "vnt/affine.h"

#include "battle_anim_critters_internal.h"

// --- Positions and sides ---

u8 GetBattlerPosition(u8 battler)
{
    // Both the battler index and its stored position are checked here, so a result other than
    // B_POSITION_NONE can index a table of MAX_BATTLERS_COUNT entries. The geometry and presence
    // code below relies on this check.
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPositions[battler] >= MAX_BATTLERS_COUNT)
        return B_POSITION_NONE;
    return gBattlerPositions[battler];
}

u8 GetBattlerSide(u8 battler)
{
    return GetBattlerPosition(battler) & BIT_SIDE;
}

// Searches the live battlers for the one standing at the position. When nobody stands there the
// result is gBattlersCount, which is not a valid battler, so callers have to compare against it
// before indexing.
u8 GetBattlerAtPosition(u8 position)
{
    // The count is capped so that the scan cannot run past the end of gBattlerPositions.
    u8 count = gBattlersCount < MAX_BATTLERS_COUNT ? gBattlersCount : MAX_BATTLERS_COUNT;
    for (u8 battler = 0; battler < count; battler++)
        if (gBattlerPositions[battler] == position)
            return battler;
    return gBattlersCount;
}

bool8 IsDoubleBattle(void)
{
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) != 0;
}

bool8 IsContest(void)
{
    return FALSE;
}

u8 GetSpritePalIdxByBattler(u8 battler)
{
    return battler;
}

// An unoccupied position yields gBattlersCount here too, passed straight through from the lookup.
u8 GetSpritePalIdxByPosition(u8 position)
{
    return GetBattlerAtPosition(position);
}

// Picks the party by side and the slot by gBattlerPartyIndexes. Returns null for a battler or slot
// out of range, so callers must test the result.
static Critter *PartyCritter(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] >= PARTY_SIZE)
        return nullptr;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return &party[gBattlerPartyIndexes[battler]];
}

static u16 PartySpecies(u8 battler)
{
    Critter *critter = PartyCritter(battler);
    return critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) : 0;
}

static u32 PartyPersonality(u8 battler)
{
    Critter *critter = PartyCritter(battler);
    return critter != nullptr ? GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr) : 0;
}

// A transformed battler reports the species it has taken on, and only a zero from TransformSpecies
// falls back to the party data. BattlerPersonality makes the same choice, so species and
// personality describe the same critter.
static u16 BattlerSpecies(u8 battler)
{
    u16 species = TransformSpecies(battler);
    return species != 0 ? species : PartySpecies(battler);
}

static u32 BattlerPersonality(u8 battler)
{
    if (TransformSpecies(battler) != 0)
        return gTransformedPersonalities[battler];
    return PartyPersonality(battler);
}

// An out-of-range battler or form becomes form 0, which keeps the result a valid index into the
// tables of SKYFORM_FORMS entries.
static u8 BattlerForm(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattleCritterForms[battler] >= SKYFORM_FORMS)
        return 0;
    return gBattleCritterForms[battler];
}

// Presence is judged from battle data, not from the sprite: the battler needs a position, a party
// slot and non-zero HP. A fainted critter is therefore absent even if its sprite still exists.
bool8 IsBattlerSpritePresent(u8 battler)
{
    Critter *critter = PartyCritter(battler);
    if (GetBattlerPosition(battler) == B_POSITION_NONE || critter == nullptr)
        return FALSE;
    return GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
}

bool8 IsBattlerSpriteVisible(u8 battler)
{
    if (!IsBattlerSpritePresent(battler))
        return FALSE;
    // A present battler counts as hidden only when both its battler data and its sprite are marked
    // invisible. Without battle sprite data the sprite's own flag decides alone.
    if (gBattleSpritesDataPtr != nullptr && !gBattleSpritesDataPtr->battlerData[battler].invisible)
        return TRUE;
    return !BoundedSprite(gBattlerSpriteIds[battler])->invisible;
}

// Maps 0 to the attacker, 1 to the target, 2 to the attacker's partner and any other value to the
// target's partner. Returns 0xFF when there is no usable sprite, so the result must be tested
// before it indexes gSprites.
u8 GetAnimBattlerSpriteId(u8 animBattler)
{
    u8 battler;
    switch (animBattler)
    {
    case 0:
        battler = gBattleAnimAttacker;
        return IsBattlerSpritePresent(battler) ? gBattlerSpriteIds[battler] : 0xFF;
    case 1:
        battler = gBattleAnimTarget;
        return IsBattlerSpritePresent(battler) ? gBattlerSpriteIds[battler] : 0xFF;
    case 2:
        battler = gBattleAnimAttacker ^ BIT_FLANK;
        break;
    default:
        battler = gBattleAnimTarget ^ BIT_FLANK;
        break;
    }
    // Partners must be visible, while the attacker and target above need only be present, so a
    // hidden attacker or target still yields its sprite.
    return IsBattlerSpriteVisible(battler) ? gBattlerSpriteIds[battler] : 0xFF;
}

// --- Picture geometry ---

PC_ASSET_DATA(BattlerCoords, sBattlerCoords, 2 * MAX_BATTLERS_COUNT);
// Indexed directly by species, so the last valid species is ENEMY_ELEVATION_COUNT - 1;
// OpponentElevation gives 0 from there on.
PC_ASSET_DATA(u8, gEnemyCritterElevation, ENEMY_ELEVATION_COUNT);
PC_ASSET_DATA(CritterCoords, gSkyformFrontSpriteCoords, SKYFORM_FORMS);
PC_ASSET_DATA(u8, sSkyformBackSpriteYCoords, SKYFORM_FORMS);
PC_ASSET_DATA(u8, sSkyformElevations, SKYFORM_FORMS);

// The resting point of the battler's position; (0, 0) for none.
static BattlerCoords CoordsOf(u8 battler)
{
    u8 position = GetBattlerPosition(battler);
    if (position == B_POSITION_NONE)
        return BattlerCoords{0, 0};
    // The table holds the single battle layout first and the double battle layout after it, each
    // indexed by position. Position 1 is entry 1 in a single battle and entry MAX_BATTLERS_COUNT +
    // 1 in a double one.
    return sBattlerCoords[(IsDoubleBattle() ? MAX_BATTLERS_COUNT : 0) + position];
}

// Packs the low two bits of each of the four bytes of the personality into one byte, highest byte
// first, and reduces it to 0-27. For 0x01020301 the pairs are 1, 2, 3 and 1, giving 0x6D = 109,
// and 109 % 28 = 25.
u8 GetGlyphetLetter(u32 p)
{
    u32 value = ((p >> 18) & 0xC0) | ((p >> 12) & 0x30) | ((p >> 6) & 0x0C) | (p & 0x03);
    return (u8)(value % 28);
}

// The picture data of a species as the battler shows it: the letter forms
// by personality, the weather forms of an opponent by form, species past
// 412 as entry 0; back pictures on the player's side.
static CritterCoords PicCoords(u8 battler, u16 species, u32 personality)
{
    bool opponent = GetBattlerSide(battler) == B_SIDE_OPPONENT;
    u16 index;
    if (species == SPECIES_GLYPHET)
    {
        u8 letter = GetGlyphetLetter(personality);
        // Letter 0 uses the species' own entry, and letters 1 to 27 use the entries that follow
        // ENEMY_ELEVATION_COUNT. With a count of 412, letter 25 is entry 437.
        index = letter == 0 ? SPECIES_GLYPHET : (u16)(ENEMY_ELEVATION_COUNT + letter);
    }
    else if (species == SPECIES_SKYFORM && opponent)
    {
        return gSkyformFrontSpriteCoords[BattlerForm(battler)];
    }
    else
    {
        index = species > ENEMY_ELEVATION_COUNT ? 0 : species;
    }
    return opponent ? gCritterFrontPicCoords[index] : gCritterBackPicCoords[index];
}

static u8 OpponentElevation(u8 battler, u16 species)
{
    if (species == SPECIES_SKYFORM)
        return sSkyformElevations[BattlerForm(battler)];
    return species < ENEMY_ELEVATION_COUNT ? gEnemyCritterElevation[species] : 0;
}

// PicCoords resolves weather forms only for opponents, so the player's side takes its offset by
// form from a separate table here.
u8 GetBattlerYDelta(u8 battler, u16 species)
{
    if (species == SPECIES_SKYFORM && GetBattlerSide(battler) == B_SIDE_PLAYER)
        return sSkyformBackSpriteYCoords[BattlerForm(battler)];
    return PicCoords(battler, species, BattlerPersonality(battler)).y_offset;
}

u8 GetBattlerElevation(u8 battler, u16 species)
{
    return GetBattlerSide(battler) == B_SIDE_OPPONENT ? OpponentElevation(battler, species) : 0;
}

// Works out the sprite's y from the resting point plus the picture offset, less the elevation for
// an opponent. With a3 set, the player's side sits 8 pixels lower and the result is capped at 104.
u8 GetBattlerSpriteFinal_Y(u8 battler, u16 species, bool8 a3)
{
    u8 offset = GetBattlerYDelta(battler, species);
    // The difference may wrap below zero in a u8, and adding the base y wraps it back. Offset 4
    // less elevation 10 gives 250, and 250 + 40 = 290 becomes 34, which is 40 + 4 - 10.
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
        offset = (u8)(offset - OpponentElevation(battler, species));
    u8 y = (u8)(offset + CoordsOf(battler).y);
    if (a3)
    {
        if (GetBattlerSide(battler) == B_SIDE_PLAYER)
            y = (u8)(y + 8);
        if (y > 104)
            y = 104;
    }
    return y;
}

bool8 AttackerOnOpponentSide(void)
{
    return BattlerOnOpponentSide(gBattleAnimAttacker);
}

bool8 BattlerOnOpponentSide(u8 battler)
{
    return GetBattlerSide(battler) != B_SIDE_PLAYER;
}

s16 CentreX(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2);
}

s16 CentreY(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET);
}

u8 GetBattlerSpriteCoord(u8 battler, u8 coordType)
{
    switch (coordType)
    {
    case BATTLER_COORD_X:
    case BATTLER_COORD_X_2:
        return CoordsOf(battler).x;
    case BATTLER_COORD_Y:
        return CoordsOf(battler).y;
    case BATTLER_COORD_Y_PIC_OFFSET:
        return GetBattlerSpriteFinal_Y(battler, BattlerSpecies(battler), TRUE);
    // Any type not listed above, including BATTLER_COORD_Y_PIC_OFFSET_DEFAULT, gets the picture y
    // without the extra 8 pixels or the cap.
    default:
        return GetBattlerSpriteFinal_Y(battler, BattlerSpecies(battler), FALSE);
    }
}

// Differs from GetBattlerSpriteCoord only for the two picture y types: an untransformed battler's
// species comes from gAnimBattlerSpecies instead of the party. Personality and form are still read
// from the battle data.
u8 GetBattlerSpriteCoord2(u8 battler, u8 coordType)
{
    if (coordType != BATTLER_COORD_Y_PIC_OFFSET && coordType != BATTLER_COORD_Y_PIC_OFFSET_DEFAULT)
        return GetBattlerSpriteCoord(battler, coordType);
    u16 species = TransformSpecies(battler);
    if (species == 0)
        species = battler < MAX_BATTLERS_COUNT ? gAnimBattlerSpecies[battler] : 0;
    return GetBattlerSpriteFinal_Y(battler, species, coordType == BATTLER_COORD_Y_PIC_OFFSET);
}

u8 GetBattlerSpriteDefault_Y(u8 battler)
{
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET_DEFAULT);
}

// The distances are fixed because the critter's own picture offset and elevation play no part in
// where the substitute stands.
u8 GetSubstituteSpriteDefault_Y(u8 battler)
{
    u8 y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    return (u8)(y + (GetBattlerSide(battler) == B_SIDE_OPPONENT ? 16 : 17));
}

u8 GetGhostSpriteDefault_Y(u8 battler)
{
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
        return GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    return GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET_DEFAULT);
}

// Only an opponent is raised, since GetBattlerElevation is 0 on the player's side. The picture
// offset is not included.
u8 GetBattlerYCoordWithElevation(u8 battler)
{
    u8 y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    return (u8)(y - GetBattlerElevation(battler, BattlerSpecies(battler)));
}

s16 GetBattlerSpriteCoordAttr(u8 battler, u8 attr)
{
    CritterCoords coords = PicCoords(battler, BattlerSpecies(battler), BattlerPersonality(battler));
    // The size byte packs width in the high nibble and height in the low one, in units of 8
    // pixels. For 0x86 the picture is 64 by 48 pixels, and its edges lie 32 and 24 pixels from the
    // centre, hence the factor 4 below.
    s16 w = coords.size >> 4, h = coords.size & 0x0F;
    switch (attr)
    {
    case BATTLER_COORD_ATTR_HEIGHT:
        return (s16)(h * 8);
    case BATTLER_COORD_ATTR_WIDTH:
        return (s16)(w * 8);
    case BATTLER_COORD_ATTR_TOP:
        return (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) - h * 4);
    case BATTLER_COORD_ATTR_BOTTOM:
        return (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y_PIC_OFFSET) + h * 4);
    case BATTLER_COORD_ATTR_LEFT:
        return (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2) - w * 4);
    case BATTLER_COORD_ATTR_RIGHT:
        return (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2) + w * 4);
    case BATTLER_COORD_ATTR_RAW_BOTTOM:
        // Measured from the resting point, so elevation and the cap at 104 do not affect it,
        // unlike BATTLER_COORD_ATTR_BOTTOM. A resting y of 40 with offset 10 gives 61.
        return (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + 31 - coords.y_offset);
    default:
        return 0;
    }
}

// Gives the midpoint between the battler and its partner in a double battle. In a single battle
// both points are the same, so the battler's own point comes back. The partner is counted without
// a presence check.
void SetAverageBattlerPositions(u8 battler, bool8 respectCritterPicOffsets, s16 *x, s16 *y)
{
    u8 yKind = respectCritterPicOffsets ? BATTLER_COORD_Y_PIC_OFFSET : BATTLER_COORD_Y;
    s16 x1 = GetBattlerSpriteCoord(battler, BATTLER_COORD_X);
    s16 y1 = GetBattlerSpriteCoord(battler, yKind);
    s16 x2 = x1, y2 = y1;
    if (IsDoubleBattle())
    {
        x2 = GetBattlerSpriteCoord(battler ^ BIT_FLANK, BATTLER_COORD_X);
        y2 = GetBattlerSpriteCoord(battler ^ BIT_FLANK, yKind);
    }
    *x = (s16)((x1 + x2) >> 1);
    *y = (s16)((y1 + y2) >> 1);
}

// Finds the battler that owns the sprite and returns its picture offset; 64 is the answer when no
// battler owns it. The tables are read by plain species, so letters and weather forms make no
// difference here.
u16 GetBattlerYDeltaFromSpriteId(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return 64;
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        if (gBattlerSpriteIds[battler] != spriteId)
            continue;
        // The transform lookup takes the battler from the sprite's data[0], so that field must
        // still hold the battler index when this is called.
        u16 species = TransformSpecies((u8)gSprites[spriteId].data[0]);
        if (species == 0)
            species = PartySpecies(battler);
        if (species >= NUM_CRITTER_PIC_ENTRIES)
            species = 0;
        const CritterCoords *table =
            GetBattlerSide(battler) == B_SIDE_PLAYER ? gCritterBackPicCoords : gCritterFrontPicCoords;
        return table[species].y_offset;
    }
    return 64;
}

// --- Priorities ---

u8 GetBattlerSpriteSubpriority(u8 battler)
{
    static const u8 sSubpriorities[MAX_BATTLERS_COUNT] = {30, 40, 20, 50};
    u8 position = GetBattlerPosition(battler);
    return position < MAX_BATTLERS_COUNT ? sSubpriorities[position] : 50;
}

// The rank doubles as the background number, so the sprite's priority follows whatever that
// background is currently set to.
u8 GetBattlerSpriteBGPriority(u8 battler)
{
    return (u8)GetAnimBgAttribute(GetBattlerSpriteBGPriorityRank(battler), BG_ANIM_PRIORITY);
}

// Neighbours on the same side get different ranks, which places them against different
// backgrounds. A battler without a position gets 1.
u8 GetBattlerSpriteBGPriorityRank(u8 battler)
{
    u8 position = GetBattlerPosition(battler);
    return (position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT) ? 2 : 1;
}

void InitPrioritiesForVisibleBattlers(void)
{
    for (u8 battler = 0; battler < gBattlersCount && battler < MAX_BATTLERS_COUNT; battler++)
    {
        if (!IsBattlerSpriteVisible(battler))
            continue;
        Sprite *sprite = BoundedSprite(gBattlerSpriteIds[battler]);
        sprite->subpriority = GetBattlerSpriteSubpriority(battler);
        sprite->oam.priority = 2;
    }
}

void SetPriorityForVisibleBattlers(u8 priority)
{
    // Partners are listed in single battles as well; the visibility test below drops those that
    // are not in play.
    const u8 battlers[4] = {gBattleAnimTarget, gBattleAnimAttacker, (u8)(gBattleAnimTarget ^ BIT_FLANK),
                            (u8)(gBattleAnimAttacker ^ BIT_FLANK)};
    for (u8 battler : battlers)
        if (IsBattlerSpriteVisible(battler))
            BoundedSprite(gBattlerSpriteIds[battler])->oam.priority = priority & 3;
}

// --- Callback chaining and placement ---

void StoreSpriteCallbackInData6(Sprite *sprite, SpriteCallback callback)
{
    // The address takes 32 bits and so fills data[6] and data[7]. Neither may be used for anything
    // else until SetCallbackToStoredInData6 has read it back.
    PcSetWords32(&sprite->data[6], PcAddrOf(reinterpret_cast<const void *>(callback)));
}

// Installs the stored callback without calling it. An address that resolves to nothing is logged
// and replaced by the dummy, so sprite->callback never becomes null.
void SetCallbackToStoredInData6(Sprite *sprite)
{
    PcAddr addr = PcGetWords32(&sprite->data[6]);
    SpriteCallback next = reinterpret_cast<SpriteCallback>(PcCodeAt(addr));
    if (next == nullptr)
    {
        fprintf(stderr, "battle anim: stored sprite callback 0x%08X names no code\n", (unsigned)addr);
        next = SpriteCallbackDummy;
    }
    sprite->callback = next;
}

void RunStoredCallbackWhenAnimEnds(Sprite *sprite)
{
    if (SpriteAnimDone(sprite))
        SetCallbackToStoredInData6(sprite);
}

void RunStoredCallbackWhenAffineAnimEnds(Sprite *sprite)
{
    if (SpriteAffineAnimDone(sprite))
        SetCallbackToStoredInData6(sprite);
}

// Counts data[0] down by one per call and switches on the call that finds it at zero or below.
// Starting from 3, three calls count and the fourth installs the stored callback.
void WaitAnimForDuration(Sprite *sprite)
{
    if (sprite->data[0] > 0)
        sprite->data[0]--;
    else
        SetCallbackToStoredInData6(sprite);
}

// Splits the 32-bit address over two 16-bit fields for LoadPointerFromVars to join again. Address
// 0x0812ABCD is stored as 0xABCD in lo and 0x0812 in hi.
void StorePointerInVars(s16 *lo, s16 *hi, const void *ptr)
{
    PcAddr addr = PcAddrOf(ptr);
    *lo = (s16)(u16)addr;
    *hi = (s16)(u16)(addr >> 16);
}

void *LoadPointerFromVars(s16 lo, s16 hi)
{
    // Each half goes through u16 first. A low half such as 0xABCD is negative as s16, and sign
    // extension would otherwise overwrite the high half with ones.
    return PcPtrAt((u32)(u16)lo | ((u32)(u16)hi << 16));
}

void DestroySpriteAndMatrix(Sprite *sprite)
{
    // The matrix is released while the sprite still refers to it, so this has to come before the
    // sprite is destroyed.
    FreeSpriteOamMatrix(sprite);
    DestroyAnimSprite(sprite);
}

void DestroyAnimSpriteAndDisableBlend(Sprite *sprite)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimSprite(sprite);
}

void DestroyAnimVisualTaskAndDisableBlend(u8 taskId)
{
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    DestroyAnimVisualTask(taskId);
}

void EndUnkPaletteAnim(Sprite *sprite)
{
    // data[5] must still hold the id of the palette animation at this point, and it is read before
    // the sprite goes away.
    PaletteStruct_ResetById((u16)sprite->data[5]);
    FreeSpriteOamMatrix(sprite);
    DestroyAnimSprite(sprite);
}

// A positive offset moves the sprite from the attacker towards the target, whichever way they
// face. With the attacker at 60 and the target at 180, an offset of 10 adds 10; with the places
// swapped it subtracts 10. When both share the same x, an opponent attacker counts as facing left.
void SetAnimSpriteInitialXOffset(Sprite *sprite, s16 xOffset)
{
    u8 attackerX = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X);
    u8 targetX = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
    bool towardsLeft = targetX < attackerX ||
                       (targetX == attackerX && GetBattlerSide(gBattleAnimAttacker) == B_SIDE_OPPONENT);
    sprite->x = (s16)(towardsLeft ? sprite->x - xOffset : sprite->x + xOffset);
}

void InitSpritePosToAnimAttacker(Sprite *sprite, bool8 respectCritterPicOffsets)
{
    sprite->x = GetBattlerSpriteCoord2(gBattleAnimAttacker, respectCritterPicOffsets ? BATTLER_COORD_X_2 : BATTLER_COORD_X);
    sprite->y = GetBattlerSpriteCoord2(gBattleAnimAttacker,
                                       respectCritterPicOffsets ? BATTLER_COORD_Y_PIC_OFFSET : BATTLER_COORD_Y);
    // The offsets are relative, so the base position has to be set first. gBattleAnimArgs[0] is
    // mirrored by direction, while gBattleAnimArgs[1] is added to y unchanged.
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
}

void InitSpritePosToAnimTarget(Sprite *sprite, bool8 respectCritterPicOffsets)
{
    // With the flag set, the sprite's current position is kept as the base, so the caller must
    // already have placed it. Only the other case moves it to the target's resting point.
    if (!respectCritterPicOffsets)
    {
        sprite->x = GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_X);
        sprite->y = GetBattlerSpriteCoord2(gBattleAnimTarget, BATTLER_COORD_Y);
    }
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
}

void SetSpriteCoordsToAnimAttackerCoords(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
}

// Folds the secondary offset into the main position, so the sum of the two stays the same. The
// offsets are cleared only after being added, as they would otherwise count twice.
void SetSpritePrimaryCoordsFromSecondaryCoords(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 0;
    sprite->y2 = 0;
}
