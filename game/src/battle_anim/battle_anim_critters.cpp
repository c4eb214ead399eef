// Battler geometry and accessors (sides, positions, presence, picture
// coordinates, sizes and edges, priorities), the sprite motion kernels, the
// affine and rotation-scale routines, palette masks and the animation
// background routines, and the effect sprites, tasks, attribute records and
// extra creature pictures the animation effects share.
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

// --- Positions and sides ---

u8 GetBattlerPosition(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattlerPositions[battler] >= MAX_BATTLERS_COUNT)
        return B_POSITION_NONE;
    return gBattlerPositions[battler];
}

u8 GetBattlerSide(u8 battler)
{
    return GetBattlerPosition(battler) & BIT_SIDE;
}

u8 GetBattlerAtPosition(u8 position)
{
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

u8 GetSpritePalIdxByPosition(u8 position)
{
    return GetBattlerAtPosition(position);
}

// The sprite slot of an id; slot 64, which absorbs writes, for 64 and up.
static Sprite *SpriteOf(u8 spriteId)
{
    return &gSprites[spriteId < MAX_SPRITES ? spriteId : MAX_SPRITES];
}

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

static u16 TransformSpecies(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattleSpritesDataPtr == nullptr)
        return 0;
    return gBattleSpritesDataPtr->battlerData[battler].transformSpecies;
}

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

static u8 BattlerForm(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattleCritterForms[battler] >= SKYFORM_FORMS)
        return 0;
    return gBattleCritterForms[battler];
}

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
    if (gBattleSpritesDataPtr != nullptr && !gBattleSpritesDataPtr->battlerData[battler].invisible)
        return TRUE;
    return !SpriteOf(gBattlerSpriteIds[battler])->invisible;
}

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
    return IsBattlerSpriteVisible(battler) ? gBattlerSpriteIds[battler] : 0xFF;
}

// --- Picture geometry ---

PC_ASSET_DATA(BattlerCoords, sBattlerCoords, 2 * MAX_BATTLERS_COUNT);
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
    return sBattlerCoords[(IsDoubleBattle() ? MAX_BATTLERS_COUNT : 0) + position];
}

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

u8 GetBattlerSpriteFinal_Y(u8 battler, u16 species, bool8 a3)
{
    u8 offset = GetBattlerYDelta(battler, species);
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
    default:
        return GetBattlerSpriteFinal_Y(battler, BattlerSpecies(battler), FALSE);
    }
}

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

u8 GetBattlerYCoordWithElevation(u8 battler)
{
    u8 y = GetBattlerSpriteCoord(battler, BATTLER_COORD_Y);
    return (u8)(y - GetBattlerElevation(battler, BattlerSpecies(battler)));
}

s16 GetBattlerSpriteCoordAttr(u8 battler, u8 attr)
{
    CritterCoords coords = PicCoords(battler, BattlerSpecies(battler), BattlerPersonality(battler));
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
        return (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + 31 - coords.y_offset);
    default:
        return 0;
    }
}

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

u16 GetBattlerYDeltaFromSpriteId(u8 spriteId)
{
    if (spriteId >= MAX_SPRITES)
        return 64;
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
    {
        if (gBattlerSpriteIds[battler] != spriteId)
            continue;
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

u8 GetBattlerSpriteBGPriority(u8 battler)
{
    return (u8)GetAnimBgAttribute(GetBattlerSpriteBGPriorityRank(battler), BG_ANIM_PRIORITY);
}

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
        Sprite *sprite = SpriteOf(gBattlerSpriteIds[battler]);
        sprite->subpriority = GetBattlerSpriteSubpriority(battler);
        sprite->oam.priority = 2;
    }
}

void SetPriorityForVisibleBattlers(u8 priority)
{
    const u8 battlers[4] = {gBattleAnimTarget, gBattleAnimAttacker, (u8)(gBattleAnimTarget ^ BIT_FLANK),
                            (u8)(gBattleAnimAttacker ^ BIT_FLANK)};
    for (u8 battler : battlers)
        if (IsBattlerSpriteVisible(battler))
            SpriteOf(gBattlerSpriteIds[battler])->oam.priority = priority & 3;
}

// --- Callback chaining and placement ---

void StoreSpriteCallbackInData6(Sprite *sprite, SpriteCallback callback)
{
    PcSetWords32(&sprite->data[6], PcAddrOf(reinterpret_cast<const void *>(callback)));
}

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

void WaitAnimForDuration(Sprite *sprite)
{
    if (sprite->data[0] > 0)
        sprite->data[0]--;
    else
        SetCallbackToStoredInData6(sprite);
}

void StorePointerInVars(s16 *lo, s16 *hi, const void *ptr)
{
    PcAddr addr = PcAddrOf(ptr);
    *lo = (s16)(u16)addr;
    *hi = (s16)(u16)(addr >> 16);
}

void *LoadPointerFromVars(s16 lo, s16 hi)
{
    return PcPtrAt((u32)(u16)lo | ((u32)(u16)hi << 16));
}

void DestroySpriteAndMatrix(Sprite *sprite)
{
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
    PaletteStruct_ResetById((u16)sprite->data[5]);
    FreeSpriteOamMatrix(sprite);
    DestroyAnimSprite(sprite);
}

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
    SetAnimSpriteInitialXOffset(sprite, gBattleAnimArgs[0]);
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
}

void InitSpritePosToAnimTarget(Sprite *sprite, bool8 respectCritterPicOffsets)
{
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

void SetSpritePrimaryCoordsFromSecondaryCoords(Sprite *sprite)
{
    sprite->x = (s16)(sprite->x + sprite->x2);
    sprite->y = (s16)(sprite->y + sprite->y2);
    sprite->x2 = 0;
    sprite->y2 = 0;
}

// --- Straight lines in whole pixels ---

void TranslateSpriteLinear(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        sprite->x2 = (s16)(sprite->x2 + sprite->data[1]);
        sprite->y2 = (s16)(sprite->y2 + sprite->data[2]);
    }
    else
    {
        SetCallbackToStoredInData6(sprite);
    }
}

void TranslateSpriteLinearById(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        Sprite *moved = SpriteOf((u8)sprite->data[3]);
        moved->x2 = (s16)(moved->x2 + sprite->data[1]);
        moved->y2 = (s16)(moved->y2 + sprite->data[2]);
    }
    else
    {
        SetCallbackToStoredInData6(sprite);
    }
}

void ConvertPosDataToTranslateLinearData(Sprite *sprite)
{
    s16 speed = sprite->data[0];
    s16 dx = (s16)(sprite->data[2] - sprite->data[1]);
    s16 dy = (s16)(sprite->data[4] - sprite->data[3]);
    s16 xStep = dx < 0 ? (s16)-speed : speed;
    s16 frames = xStep != 0 ? (s16)abs(dx / xStep) : 0;
    sprite->data[1] = xStep;
    sprite->data[2] = frames != 0 ? (s16)(dy / frames) : 0;
    sprite->data[0] = frames;
}

void AnimPosToTranslateLinear(Sprite *sprite)
{
    ConvertPosDataToTranslateLinearData(sprite);
    sprite->callback = TranslateSpriteLinear;
    if (sprite->data[0] <= 0)
        SetCallbackToStoredInData6(sprite);
    else
        TranslateSpriteLinear(sprite);
}

void TranslateSpriteToBattleTargetPos(Sprite *sprite)
{
    sprite->data[1] = (s16)(sprite->x + sprite->x2);
    sprite->data[3] = (s16)(sprite->y + sprite->y2);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->callback = AnimPosToTranslateLinear;
}

void SetupAndStartSpriteLinearTranslationToAttacker(Sprite *sprite)
{
    sprite->data[1] = (s16)(sprite->x + sprite->x2);
    sprite->data[3] = (s16)(sprite->y + sprite->y2);
    sprite->data[2] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->data[4] = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->callback = AnimPosToTranslateLinear;
}

// --- Straight lines in signed 8.8 ---

// (d << 8) cut to 16 bits over the frames; 0 for no frames.
static s16 FixedPointStep(s32 distance, s16 frames)
{
    return frames != 0 ? (s16)((s16)(distance << 8) / frames) : 0;
}

void InitSpriteDataForLinearTranslation(Sprite *sprite)
{
    s16 xStep = FixedPointStep(sprite->data[2] - sprite->data[1], sprite->data[0]);
    s16 yStep = FixedPointStep(sprite->data[4] - sprite->data[3], sprite->data[0]);
    sprite->data[1] = xStep;
    sprite->data[2] = yStep;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
}

static void FixedPointStepOf(Sprite *sprite, Sprite *moved)
{
    sprite->data[0]--;
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[2]);
    moved->x2 = (s16)(sprite->data[3] >> 8);
    moved->y2 = (s16)(sprite->data[4] >> 8);
}

void TranslateSpriteLinearFixedPoint(Sprite *sprite)
{
    if (sprite->data[0] > 0)
        FixedPointStepOf(sprite, sprite);
    else
        SetCallbackToStoredInData6(sprite);
}

void TranslateSpriteLinearByIdFixedPoint(Sprite *sprite)
{
    if (sprite->data[0] > 0)
        FixedPointStepOf(sprite, SpriteOf((u8)sprite->data[5]));
    else
        SetCallbackToStoredInData6(sprite);
}

void TranslateSpriteLinearFixedPointIconFrame(Sprite *sprite)
{
    TranslateSpriteLinearFixedPoint(sprite);
    UpdateCritterIconFrame(sprite);
}

void Trade_MoveSelectedCritterToTarget(Sprite *sprite)
{
    s16 xStep = FixedPointStep(sprite->data[2] - sprite->x, sprite->data[0]);
    s16 yStep = FixedPointStep(sprite->data[4] - sprite->y, sprite->data[0]);
    sprite->data[1] = xStep;
    sprite->data[2] = yStep;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
    sprite->callback = TranslateSpriteLinearFixedPointIconFrame;
    sprite->callback(sprite);
}

void TranslateSpriteLinearAndFlicker(Sprite *sprite)
{
    if (sprite->data[0] > 0)
    {
        sprite->data[0]--;
        sprite->x2 = (s16)(sprite->data[2] >> 8);
        sprite->data[2] = (s16)(sprite->data[2] + sprite->data[1]);
        sprite->y2 = (s16)(sprite->data[4] >> 8);
        sprite->data[4] = (s16)(sprite->data[4] + sprite->data[3]);
        if (sprite->data[5] != 0 && sprite->data[0] % sprite->data[5] == 0)
            sprite->invisible ^= 1;
    }
    else
    {
        SetCallbackToStoredInData6(sprite);
    }
}

// --- Straight lines in sign-magnitude fixed point ---

// |d| << shift cut to 16 bits over the frames, bit 0 the sign; 0 for no
// frames.
static s16 SignMagnitudeStep(s32 distance, s16 frames, u8 shift)
{
    if (frames == 0)
        return 0;
    u16 magnitude = (u16)(abs(distance) << shift);
    s16 step = (s16)(magnitude / frames);
    return distance < 0 ? (s16)(step | 1) : (s16)(step & ~1);
}

static void InitSignMagnitudeTranslation(Sprite *sprite, u8 shift)
{
    s16 xStep = SignMagnitudeStep(sprite->data[2] - sprite->data[1], sprite->data[0], shift);
    s16 yStep = SignMagnitudeStep(sprite->data[4] - sprite->data[3], sprite->data[0], shift);
    sprite->data[1] = xStep;
    sprite->data[2] = yStep;
    sprite->data[3] = 0;
    sprite->data[4] = 0;
}

static bool8 SignMagnitudeTranslate(Sprite *sprite, u8 shift)
{
    if (sprite->data[0] == 0)
        return TRUE;
    u16 xStep = (u16)sprite->data[1], yStep = (u16)sprite->data[2];
    u16 x = (u16)((u16)sprite->data[3] + xStep);
    u16 y = (u16)((u16)sprite->data[4] + yStep);
    sprite->x2 = (s16)((xStep & 1) ? -(x >> shift) : (x >> shift));
    sprite->y2 = (s16)((yStep & 1) ? -(y >> shift) : (y >> shift));
    sprite->data[3] = (s16)x;
    sprite->data[4] = (s16)y;
    sprite->data[0]--;
    return FALSE;
}

void InitAnimLinearTranslation(Sprite *sprite)
{
    InitSignMagnitudeTranslation(sprite, 8);
}

bool8 AnimTranslateLinear(Sprite *sprite)
{
    return SignMagnitudeTranslate(sprite, 8);
}

void AnimTranslateLinear_WithFollowup(Sprite *sprite)
{
    if (AnimTranslateLinear(sprite))
        SetCallbackToStoredInData6(sprite);
}

void StartAnimLinearTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslation(sprite);
    sprite->callback = AnimTranslateLinear_WithFollowup;
    sprite->callback(sprite);
}

void PlayerThrowBall_AnimTranslateLinear_WithFollowup(Sprite *sprite)
{
    UpdatePlayerPosInThrowAnim(sprite);
    if (AnimTranslateLinear(sprite))
        SetCallbackToStoredInData6(sprite);
}

void PlayerThrowBall_StartAnimLinearTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslation(sprite);
    sprite->callback = PlayerThrowBall_AnimTranslateLinear_WithFollowup;
    sprite->callback(sprite);
}

// The duration from a speed (1/256 or 1/16 pixels a frame) in data[0]; 0
// for speed 0.
static void DurationFromSpeed(Sprite *sprite, s32 scale)
{
    s32 speed = sprite->data[0];
    s32 distance = abs(sprite->data[2] - sprite->data[1]);
    sprite->data[0] = speed != 0 ? (s16)(distance * scale / speed) : 0;
}

void InitAnimLinearTranslationWithSpeed(Sprite *sprite)
{
    DurationFromSpeed(sprite, 256);
    InitAnimLinearTranslation(sprite);
}

void InitAnimLinearTranslationWithSpeedAndPos(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslationWithSpeed(sprite);
    sprite->callback = AnimTranslateLinear_WithFollowup;
    sprite->callback(sprite);
}

void InitAnimFastLinearTranslation(Sprite *sprite)
{
    InitSignMagnitudeTranslation(sprite, 4);
}

bool8 AnimFastTranslateLinear(Sprite *sprite)
{
    return SignMagnitudeTranslate(sprite, 4);
}

void AnimFastTranslateLinearWaitEnd(Sprite *sprite)
{
    if (AnimFastTranslateLinear(sprite))
        SetCallbackToStoredInData6(sprite);
}

void InitAndRunAnimFastLinearTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimFastLinearTranslation(sprite);
    sprite->callback = AnimFastTranslateLinearWaitEnd;
    sprite->callback(sprite);
}

void InitAnimFastLinearTranslationWithSpeed(Sprite *sprite)
{
    DurationFromSpeed(sprite, 16);
    InitAnimFastLinearTranslation(sprite);
}

void InitAnimFastLinearTranslationWithSpeedAndPos(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimFastLinearTranslationWithSpeed(sprite);
    sprite->callback = AnimFastTranslateLinearWaitEnd;
    sprite->callback(sprite);
}

// --- Arcs ---

void InitAnimArcTranslation(Sprite *sprite)
{
    sprite->data[1] = sprite->x;
    sprite->data[3] = sprite->y;
    InitAnimLinearTranslation(sprite);
    sprite->data[6] = sprite->data[0] != 0 ? (s16)(0x8000 / sprite->data[0]) : 0;
    sprite->data[7] = 0;
}

static bool8 TranslateAnimArc(Sprite *sprite, bool vertical)
{
    if (AnimTranslateLinear(sprite))
        return TRUE;
    sprite->data[7] = (s16)(sprite->data[7] + sprite->data[6]);
    s16 bow = Sin((s16)((u16)sprite->data[7] >> 8), sprite->data[5]);
    if (vertical)
        sprite->x2 = (s16)(sprite->x2 + bow);
    else
        sprite->y2 = (s16)(sprite->y2 + bow);
    return FALSE;
}

bool8 TranslateAnimHorizontalArc(Sprite *sprite)
{
    return TranslateAnimArc(sprite, false);
}

bool8 TranslateAnimVerticalArc(Sprite *sprite)
{
    return TranslateAnimArc(sprite, true);
}

// --- Circles and curves ---

static s16 WrapAngle(s32 angle)
{
    return (s16)(angle & 0xFF);
}

void TranslateSpriteInCircle(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[0], sprite->data[1]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void TranslateSpriteInGrowingCircle(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    s16 amplitude = (s16)(sprite->data[1] + (sprite->data[5] >> 8));
    sprite->x2 = Sin(sprite->data[0], amplitude);
    sprite->y2 = Cos(sprite->data[0], amplitude);
    sprite->data[5] = (s16)(sprite->data[5] + sprite->data[4]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void TranslateSpriteInEllipse(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[0], sprite->data[4]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[3]--;
}

void TranslateSpriteInLissajousCurve(Sprite *sprite)
{
    if (sprite->data[3] == 0)
    {
        SetCallbackToStoredInData6(sprite);
        return;
    }
    sprite->x2 = Sin(sprite->data[0], sprite->data[1]);
    sprite->y2 = Cos(sprite->data[4], sprite->data[1]);
    sprite->data[0] = WrapAngle(sprite->data[0] + sprite->data[2]);
    sprite->data[4] = WrapAngle(sprite->data[4] + sprite->data[5]);
    sprite->data[3]--;
}

// --- Affine and rotation-scale routines ---

// The sprite of an id; null for 64 and up.
static Sprite *AffineSprite(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

static void WriteMatrix(Sprite *sprite, s16 xScale, s16 yScale, u16 rotation)
{
    ObjAffineSrcData src = {xScale, yScale, rotation, 0};
    OamMatrix matrix;
    ObjAffineSet(&src, &matrix, 1, 2);
    gOamMatrices[sprite->oam.matrixNum] = matrix;
}

static void RecalcCenter(Sprite *sprite)
{
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, sprite->oam.affineMode);
}

void SetSpriteRotScale(u8 spriteId, s16 xScale, s16 yScale, u16 rotation)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite != nullptr)
        WriteMatrix(sprite, xScale, yScale, rotation);
}

void PrepareBattlerSpriteForRotScale(u8 spriteId, u8 objMode)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite == nullptr)
        return;
    u8 battler = (u8)sprite->data[0];
    if (IsBattlerSpriteVisible(battler))
        sprite->invisible = FALSE;
    sprite->oam.objMode = objMode & 3;
    sprite->affineAnimPaused = TRUE;
    if (sprite->oam.affineMode == OAM_AFFINE_OFF && battler < MAX_BATTLERS_COUNT && gBattleSpritesDataPtr != nullptr)
        sprite->oam.matrixNum = gBattleSpritesDataPtr->healthBoxesData[battler].matrixNum & 0x1F;
    sprite->oam.affineMode = OAM_AFFINE_DOUBLE;
    RecalcCenter(sprite);
}

void ResetSpriteRotScale(u8 spriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite == nullptr)
        return;
    WriteMatrix(sprite, 0x100, 0x100, 0);
    sprite->affineAnimPaused = FALSE;
    sprite->oam.affineMode = OAM_AFFINE_NORMAL;
    sprite->oam.objMode = 0;
    RecalcCenter(sprite);
}

void SetBattlerSpriteYOffsetFromRotation(u8 spriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite == nullptr)
        return;
    s16 c = gOamMatrices[sprite->oam.matrixNum].c;
    sprite->y2 = (s16)(abs(c) >> 3);
}

void TrySetSpriteRotScale(Sprite *sprite, bool8 recalcCenterVector, s16 xScale, s16 yScale, u16 rotation)
{
    if (!(sprite->oam.affineMode & 1))
        return;
    sprite->affineAnimPaused = TRUE;
    if (recalcCenterVector)
        RecalcCenter(sprite);
    WriteMatrix(sprite, xScale, yScale, rotation);
}

void TryResetSpriteAffineState(Sprite *sprite)
{
    if (sprite->oam.affineMode & 1)
    {
        sprite->affineAnimPaused = TRUE;
        RecalcCenter(sprite);
        WriteMatrix(sprite, 0x100, 0x100, 0);
    }
    sprite->affineAnimPaused = FALSE;
    RecalcCenter(sprite);
}

bool8 ShouldRotScaleSpeciesBeFlipped(void)
{
    return FALSE;
}

u16 ArcTan2_(s16 x, s16 y)
{
    return ArcTan2(x, y);
}

u16 ArcTan2Neg(s16 a, s16 b)
{
    return (u16)-ArcTan2(a, b);
}

static void YOffsetFromYScale(Sprite *sprite, u16 delta, const OamMatrix &matrix)
{
    s32 v = 64 - 2 * (s32)delta;
    if (matrix.d == 0)
    {
        sprite->y2 = (s16)(32 - delta);
        return;
    }
    s32 t = v * 256 / matrix.d;
    if (t > 128)
        t = 128;
    sprite->y2 = (s16)((v - t) / 2);
}

void SetBattlerSpriteYOffsetFromYScale(u8 spriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite != nullptr)
        YOffsetFromYScale(sprite, GetBattlerYDeltaFromSpriteId(spriteId), gOamMatrices[sprite->oam.matrixNum]);
}

void SetBattlerSpriteYOffsetFromOtherYScale(u8 spriteId, u8 otherSpriteId)
{
    Sprite *sprite = AffineSprite(spriteId);
    if (sprite != nullptr)
        YOffsetFromYScale(sprite, GetBattlerYDeltaFromSpriteId(otherSpriteId), gOamMatrices[sprite->oam.matrixNum]);
}

#define tAffineIndex data[7]
#define tAffineFrames data[8]
#define tAffineLoop data[9]
#define tXScale data[10]
#define tYScale data[11]
#define tRotation data[12]
#define tAffineCmdsLo data[13]
#define tAffineCmdsHi data[14]
#define tSpriteId data[15]

// The command being run (for callers that look at it).
static const AffineAnimCmd *sAnimTaskAffineAnim;

void PrepareAffineAnimInTaskData(Task *task, u8 spriteId, const AffineAnimCmd *affineAnimCmds)
{
    task->tSpriteId = spriteId;
    StorePointerInVars(&task->tAffineCmdsLo, &task->tAffineCmdsHi, affineAnimCmds);
    task->tAffineIndex = 0;
    task->tAffineFrames = 0;
    task->tAffineLoop = 0;
    task->tXScale = 0x100;
    task->tYScale = 0x100;
    task->tRotation = 0;
    PrepareBattlerSpriteForRotScale(spriteId, 0);
}

// Command i of the task's array; the end for one past the array's place.
static const AffineAnimCmd *TaskAffineCmd(Task *task, s32 i)
{
    static const AffineAnimCmd sEnd = {AFFINE_ANIM_CMD_END};
    PcAddr addr = (u32)(u16)task->tAffineCmdsLo | ((u32)(u16)task->tAffineCmdsHi << 16);
    const AffineAnimCmd *cmds = static_cast<const AffineAnimCmd *>(PcPtrAt(addr));
    if (cmds == nullptr || i < 0)
        return &sEnd;
    u32 room = PcPlaceRoom(addr);
    if (room == 0)
        room = PcImageDataRoom(cmds);
    return (u32)(i + 1) * sizeof(AffineAnimCmd) <= room ? &cmds[i] : &sEnd;
}

bool8 RunAffineAnimFromTaskData(Task *task)
{
    u8 spriteId = (u8)task->tSpriteId;
    const AffineAnimCmd *cmd = TaskAffineCmd(task, task->tAffineIndex);
    sAnimTaskAffineAnim = cmd;
    switch (cmd->type)
    {
    case AFFINE_ANIM_CMD_JUMP:
        task->tAffineIndex = (s16)cmd->jump.target;
        return TRUE;
    case AFFINE_ANIM_CMD_END:
        if (AffineSprite(spriteId) != nullptr)
            gSprites[spriteId].y2 = 0;
        ResetSpriteRotScale(spriteId);
        return FALSE;
    case AFFINE_ANIM_CMD_LOOP:
        if (cmd->loop.count == 0)
        {
            task->tAffineIndex++;
            return TRUE;
        }
        if (task->tAffineLoop == 0)
            task->tAffineLoop = cmd->loop.count;
        else
            task->tAffineLoop--;
        if (task->tAffineLoop == 0)
        {
            task->tAffineIndex++;
            return TRUE;
        }
        for (s32 i = task->tAffineIndex - 1; i >= 0; i--)
        {
            if (TaskAffineCmd(task, i)->type == AFFINE_ANIM_CMD_LOOP)
            {
                task->tAffineIndex = (s16)(i + 1);
                return TRUE;
            }
        }
        task->tAffineIndex = 0;
        return TRUE;
    default:
        break;
    }
    if (cmd->frame.duration == 0)
    {
        task->tXScale = cmd->frame.xScale;
        task->tYScale = cmd->frame.yScale;
        task->tRotation = cmd->frame.rotation;
        task->tAffineIndex++;
        cmd = TaskAffineCmd(task, task->tAffineIndex);
        sAnimTaskAffineAnim = cmd;
    }
    task->tXScale = (s16)(task->tXScale + cmd->frame.xScale);
    task->tYScale = (s16)(task->tYScale + cmd->frame.yScale);
    task->tRotation = (s16)(task->tRotation + cmd->frame.rotation);
    SetSpriteRotScale(spriteId, task->tXScale, task->tYScale, (u16)task->tRotation);
    SetBattlerSpriteYOffsetFromYScale(spriteId);
    task->tAffineFrames++;
    if (task->tAffineFrames >= cmd->frame.duration)
    {
        task->tAffineIndex++;
        task->tAffineFrames = 0;
    }
    return TRUE;
}

#undef tAffineIndex
#undef tAffineFrames
#undef tAffineLoop
#undef tXScale
#undef tYScale
#undef tRotation
#undef tAffineCmdsLo
#undef tAffineCmdsHi
#undef tSpriteId

#define tFramesLeft data[8]
#define tXScale data[9]
#define tYScale data[10]
#define tXStep data[11]
#define tYStep data[12]
#define tXScaleEnd data[13]
#define tYScaleEnd data[14]
#define tSpriteId data[15]

void BattleAnimHelper_SetSpriteSquashParams(Task *task, u8 spriteId, s16 xScaleStart, s16 yScaleStart,
                                            s16 xScaleEnd, s16 yScaleEnd, u16 duration)
{
    task->tFramesLeft = (s16)duration;
    task->tXScale = xScaleStart;
    task->tYScale = yScaleStart;
    task->tXStep = duration != 0 ? (s16)((xScaleEnd - xScaleStart) / (s32)duration) : 0;
    task->tYStep = duration != 0 ? (s16)((yScaleEnd - yScaleStart) / (s32)duration) : 0;
    task->tXScaleEnd = xScaleEnd;
    task->tYScaleEnd = yScaleEnd;
    task->tSpriteId = spriteId;
}

void ShiftSpriteTiles(Sprite *sprite, s32 n)
{
    sprite->sheetTileStart = (u16)((sprite->sheetTileStart + n) & 0x3FF);
    sprite->oam.tileNum = (sprite->oam.tileNum + n) & 0x3FF;
}

u8 BattleAnimHelper_RunSpriteSquash(Task *task)
{
    u16 left = (u16)task->tFramesLeft;
    if (left == 0)
        return 0;
    left--;
    task->tFramesLeft = (s16)left;
    if (left != 0)
    {
        task->tXScale = (s16)(task->tXScale + task->tXStep);
        task->tYScale = (s16)(task->tYScale + task->tYStep);
    }
    else
    {
        task->tXScale = task->tXScaleEnd;
        task->tYScale = task->tYScaleEnd;
    }
    u8 spriteId = (u8)task->tSpriteId;
    SetSpriteRotScale(spriteId, task->tXScale, task->tYScale, 0);
    if (left != 0)
        SetBattlerSpriteYOffsetFromYScale(spriteId);
    else if (AffineSprite(spriteId) != nullptr)
        gSprites[spriteId].y2 = 0;
    return (u8)left;
}

// --- Palette masks and animation backgrounds ---

static u32 SpritePaletteBit(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? 1u << (16 + battler) : 0;
}

u32 GetBattlePalettesMask(bool8 battleBackground, bool8 attacker, bool8 target, bool8 attackerPartner,
                          bool8 targetPartner, bool8 anim1, bool8 anim2)
{
    u32 mask = 0;
    if (battleBackground)
        mask |= ANIM_BATTLE_BG_PALETTES_MASK;
    if (attacker)
        mask |= SpritePaletteBit(gBattleAnimAttacker);
    if (target)
        mask |= SpritePaletteBit(gBattleAnimTarget);
    if (attackerPartner && IsBattlerSpriteVisible((u8)(gBattleAnimAttacker ^ BIT_FLANK)))
        mask |= SpritePaletteBit((u8)(gBattleAnimAttacker ^ BIT_FLANK));
    if (targetPartner && IsBattlerSpriteVisible((u8)(gBattleAnimTarget ^ BIT_FLANK)))
        mask |= SpritePaletteBit((u8)(gBattleAnimTarget ^ BIT_FLANK));
    if (anim1)
        mask |= 1u << ANIM_BG1_PALETTE;
    if (anim2)
        mask |= 1u << ANIM_BG2_PALETTE;
    return mask;
}

u32 GetBattleCritterSpritePalettesMask(bool8 playerLeft, bool8 playerRight, bool8 foeLeft, bool8 foeRight)
{
    static const u8 kPositions[4] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT, B_POSITION_OPPONENT_LEFT,
                                     B_POSITION_OPPONENT_RIGHT};
    const bool8 wanted[4] = {playerLeft, playerRight, foeLeft, foeRight};
    u32 mask = 0;
    for (u32 i = 0; i < 4; i++)
    {
        if (!wanted[i])
            continue;
        u8 battler = GetBattlerAtPosition(kPositions[i]);
        if (IsBattlerSpriteVisible(battler))
            mask |= SpritePaletteBit(battler);
    }
    return mask;
}

#define PALETTE_COLOURS 16

void SetGreyscaleOrOriginalPalette(u16 paletteNum, bool8 restoreOriginalColor)
{
    if (paletteNum >= 32)
        return;
    u32 offset = paletteNum * PALETTE_COLOURS;
    for (u32 i = 0; i < PALETTE_COLOURS; i++)
    {
        u16 colour = gPlttBufferUnfaded[offset + i];
        if (restoreOriginalColor)
        {
            gPlttBufferFaded[offset + i] = colour;
            continue;
        }
        u32 grey = ((colour & 0x1F) + ((colour >> 5) & 0x1F) + ((colour >> 10) & 0x1F)) / 3;
        gPlttBufferFaded[offset + i] = (u16)((gPlttBufferFaded[offset + i] & 0x8000) | grey << 10 | grey << 5 | grey);
    }
}

void GetBattleAnimBg1Data(BattleAnimBgData *out)
{
    out->bgTiles = gBattleAnimBgTileBuffer;
    out->bgTilemap = reinterpret_cast<u16 *>(gBattleAnimBgTilemapBuffer);
    out->paletteId = ANIM_BG1_PALETTE;
    out->bgId = 1;
    out->tilesOffset = ANIM_BG1_TILES_OFFSET;
}

void GetBattleAnimBgData(BattleAnimBgData *out, u32 bgId)
{
    GetBattleAnimBg1Data(out);
    if (bgId == 1)
        return;
    out->paletteId = ANIM_BG2_PALETTE;
    out->bgId = 2;
    out->tilesOffset = ANIM_BG2_TILES_OFFSET;
}

void GetBattleAnimBgDataByPriorityRank(BattleAnimBgData *out, u8 unused)
{
    (void)unused;
    u8 position = GetBattlerPosition(gBattleAnimAttacker);
    GetBattleAnimBgData(out, position == B_POSITION_PLAYER_LEFT || position == B_POSITION_OPPONENT_RIGHT ? 2 : 1);
}

#define ANIM_BG_FILL_PALETTE 17

static void ClearAnimTileBuffer(void)
{
    CpuFill32(0, gBattleAnimBgTileBuffer, ANIM_BG_TILES_BYTES);
}

void InitBattleAnimBg(u32 bgId)
{
    if (gBattleAnimBgTileBuffer == nullptr || gBattleAnimBgTilemapBuffer == nullptr)
        return;
    ClearAnimTileBuffer();
    LoadBgTiles((u8)bgId, gBattleAnimBgTileBuffer, ANIM_BG_TILES_BYTES,
                bgId == 1 ? ANIM_BG1_TILES_OFFSET : ANIM_BG2_TILES_OFFSET);
    FillBgTilemapBufferRect((u8)bgId, 0, 0, 0, 32, 64, ANIM_BG_FILL_PALETTE);
    CopyBgTilemapBufferToVram((u8)bgId);
}

void AnimLoadCompressedBgGfx(u32 bgId, const u32 *src, u32 tilesOffset)
{
    if (gBattleAnimBgTileBuffer == nullptr)
        return;
    ClearAnimTileBuffer();
    if (src != nullptr)
        LZDecompressWram(src, gBattleAnimBgTileBuffer);
    LoadBgTiles((u8)bgId, gBattleAnimBgTileBuffer, ANIM_BG_TILES_BYTES, (u16)tilesOffset);
}

void InitAnimBgTilemapBuffer(u32 bgId, const void *src)
{
    if (gBattleAnimBgTilemapBuffer == nullptr)
        return;
    FillBgTilemapBufferRect((u8)bgId, 0, 0, 0, 32, 64, ANIM_BG_FILL_PALETTE);
    if (src != nullptr)
        CopyToBgTilemapBuffer((u8)bgId, src, 0, 0);
}

void AnimLoadCompressedBgTilemap(u32 bgId, const u32 *src)
{
    if (gBattleAnimBgTilemapBuffer == nullptr)
        return;
    InitAnimBgTilemapBuffer(bgId, src);
    CopyBgTilemapBufferToVram((u8)bgId);
}

u8 GetBattleBgPaletteNum(void)
{
    return ANIM_BATTLE_BG_PALETTE;
}

void ToggleBg3Mode(bool8 largeScreenSize)
{
    SetAnimBgAttribute(3, BG_ANIM_SCREEN_SIZE, largeScreenSize ? 1 : 0);
    SetAnimBgAttribute(3, BG_ANIM_AREA_OVERFLOW_MODE, largeScreenSize ? 0 : 1);
}

// --- Shared effect sprites ---

#define ANIM_OAM(affine, objMode, shape, size) {0, affine, objMode, 0, 0, shape, 0, 0, size, 0, 2, 0, 0}

const OamData gOamData_AffineOff_ObjNormal_8x8 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_8x8);
const OamData gOamData_AffineOff_ObjBlend_8x8 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_8x8);
const OamData gOamData_AffineNormal_ObjNormal_8x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_8x8);
const OamData gOamData_AffineNormal_ObjBlend_8x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_8x8);
const OamData gOamData_AffineDouble_ObjNormal_8x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_8x8);
const OamData gOamData_AffineDouble_ObjBlend_8x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_8x8);
const OamData gOamData_AffineOff_ObjNormal_16x16 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_16x16);
const OamData gOamData_AffineOff_ObjBlend_16x16 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_16x16);
const OamData gOamData_AffineNormal_ObjNormal_16x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_16x16);
const OamData gOamData_AffineNormal_ObjBlend_16x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_16x16);
const OamData gOamData_AffineDouble_ObjNormal_16x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_16x16);
const OamData gOamData_AffineDouble_ObjBlend_16x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_16x16);
const OamData gOamData_AffineOff_ObjNormal_32x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x32);
const OamData gOamData_AffineOff_ObjBlend_32x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x32);
const OamData gOamData_AffineNormal_ObjNormal_32x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x32);
const OamData gOamData_AffineNormal_ObjBlend_32x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x32);
const OamData gOamData_AffineDouble_ObjNormal_32x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x32);
const OamData gOamData_AffineDouble_ObjBlend_32x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x32);
const OamData gOamData_AffineOff_ObjNormal_64x64 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_64x64);
const OamData gOamData_AffineOff_ObjBlend_64x64 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_64x64);
const OamData gOamData_AffineNormal_ObjNormal_64x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_64x64);
const OamData gOamData_AffineNormal_ObjBlend_64x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_64x64);
const OamData gOamData_AffineDouble_ObjNormal_64x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_64x64);
const OamData gOamData_AffineDouble_ObjBlend_64x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_SQUARE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_64x64);
const OamData gOamData_AffineOff_ObjNormal_16x8 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_16x8);
const OamData gOamData_AffineOff_ObjBlend_16x8 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_16x8);
const OamData gOamData_AffineNormal_ObjNormal_16x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_16x8);
const OamData gOamData_AffineNormal_ObjBlend_16x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_16x8);
const OamData gOamData_AffineDouble_ObjNormal_16x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_16x8);
const OamData gOamData_AffineDouble_ObjBlend_16x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_16x8);
const OamData gOamData_AffineOff_ObjNormal_32x8 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x8);
const OamData gOamData_AffineOff_ObjBlend_32x8 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x8);
const OamData gOamData_AffineNormal_ObjNormal_32x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x8);
const OamData gOamData_AffineNormal_ObjBlend_32x8 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x8);
const OamData gOamData_AffineDouble_ObjNormal_32x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x8);
const OamData gOamData_AffineDouble_ObjBlend_32x8 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x8);
const OamData gOamData_AffineOff_ObjNormal_32x16 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x16);
const OamData gOamData_AffineOff_ObjBlend_32x16 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x16);
const OamData gOamData_AffineNormal_ObjNormal_32x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x16);
const OamData gOamData_AffineNormal_ObjBlend_32x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x16);
const OamData gOamData_AffineDouble_ObjNormal_32x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x16);
const OamData gOamData_AffineDouble_ObjBlend_32x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x16);
const OamData gOamData_AffineOff_ObjNormal_64x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_64x32);
const OamData gOamData_AffineOff_ObjBlend_64x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_64x32);
const OamData gOamData_AffineNormal_ObjNormal_64x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_64x32);
const OamData gOamData_AffineNormal_ObjBlend_64x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_64x32);
const OamData gOamData_AffineDouble_ObjNormal_64x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_64x32);
const OamData gOamData_AffineDouble_ObjBlend_64x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_WIDE, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_64x32);
const OamData gOamData_AffineOff_ObjNormal_8x16 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_8x16);
const OamData gOamData_AffineOff_ObjBlend_8x16 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_8x16);
const OamData gOamData_AffineNormal_ObjNormal_8x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_8x16);
const OamData gOamData_AffineNormal_ObjBlend_8x16 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_8x16);
const OamData gOamData_AffineDouble_ObjNormal_8x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_8x16);
const OamData gOamData_AffineDouble_ObjBlend_8x16 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 0);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_8x16);
const OamData gOamData_AffineOff_ObjNormal_8x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_8x32);
const OamData gOamData_AffineOff_ObjBlend_8x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_8x32);
const OamData gOamData_AffineNormal_ObjNormal_8x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_8x32);
const OamData gOamData_AffineNormal_ObjBlend_8x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_8x32);
const OamData gOamData_AffineDouble_ObjNormal_8x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_8x32);
const OamData gOamData_AffineDouble_ObjBlend_8x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 1);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_8x32);
const OamData gOamData_AffineOff_ObjNormal_16x32 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_16x32);
const OamData gOamData_AffineOff_ObjBlend_16x32 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_16x32);
const OamData gOamData_AffineNormal_ObjNormal_16x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_16x32);
const OamData gOamData_AffineNormal_ObjBlend_16x32 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_16x32);
const OamData gOamData_AffineDouble_ObjNormal_16x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_16x32);
const OamData gOamData_AffineDouble_ObjBlend_16x32 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 2);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_16x32);
const OamData gOamData_AffineOff_ObjNormal_32x64 = ANIM_OAM(OAM_AFFINE_OFF, 0, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjNormal_32x64);
const OamData gOamData_AffineOff_ObjBlend_32x64 = ANIM_OAM(OAM_AFFINE_OFF, 1, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineOff_ObjBlend_32x64);
const OamData gOamData_AffineNormal_ObjNormal_32x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 0, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjNormal_32x64);
const OamData gOamData_AffineNormal_ObjBlend_32x64 = ANIM_OAM(OAM_AFFINE_NORMAL, 1, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineNormal_ObjBlend_32x64);
const OamData gOamData_AffineDouble_ObjNormal_32x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 0, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjNormal_32x64);
const OamData gOamData_AffineDouble_ObjBlend_32x64 = ANIM_OAM(OAM_AFFINE_DOUBLE, 1, OAM_TALL, 3);
PC_GAME_RECORD(gOamData_AffineDouble_ObjBlend_32x64);

#undef ANIM_OAM

static void AnimSpriteOnCritterPos_Step(Sprite *sprite)
{
    if (SpriteAnimOrAffineAnimDone(sprite))
        DestroyAnimSprite(sprite);
}

void AnimSpriteOnCritterPos(Sprite *sprite)
{
    bool8 respect = gBattleAnimArgs[3] == 0;
    if (gBattleAnimArgs[2] != 0)
        InitSpritePosToAnimTarget(sprite, respect);
    else
        InitSpritePosToAnimAttacker(sprite, respect);
    sprite->callback = AnimSpriteOnCritterPos_Step;
}

// A straight line of data[0] frames to (x, y), then the sprite ends.
static void StartLineThenEnd(Sprite *sprite, s16 frames, s16 x, s16 y)
{
    sprite->data[0] = frames;
    sprite->data[2] = x;
    sprite->data[4] = y;
    sprite->callback = StartAnimLinearTranslation;
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
}

void TranslateAnimSpriteToTargetCritterLocation(Sprite *sprite)
{
    bool8 respect = (gBattleAnimArgs[5] & 0xFF00) == 0;
    u8 yKind = (gBattleAnimArgs[5] & 0xFF) != 0 ? BATTLER_COORD_Y : BATTLER_COORD_Y_PIC_OFFSET;
    InitSpritePosToAnimAttacker(sprite, respect);
    if (AttackerOnOpponentSide())
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    StartLineThenEnd(sprite, gBattleAnimArgs[4],
                     (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[2]),
                     (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, yKind) + gBattleAnimArgs[3]));
}

static void AnimThrowProjectile_Step(Sprite *sprite)
{
    if (TranslateAnimHorizontalArc(sprite))
        DestroyAnimSprite(sprite);
}

void AnimThrowProjectile(Sprite *sprite)
{
    InitSpritePosToAnimAttacker(sprite, TRUE);
    if (AttackerOnOpponentSide())
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    sprite->data[0] = gBattleAnimArgs[4];
    sprite->data[2] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2) + gBattleAnimArgs[2]);
    sprite->data[4] = (s16)(GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[3]);
    sprite->data[5] = gBattleAnimArgs[5];
    InitAnimArcTranslation(sprite);
    sprite->callback = AnimThrowProjectile_Step;
}

void AnimTravelDiagonally(Sprite *sprite)
{
    bool8 respect = gBattleAnimArgs[6] == 0;
    u8 yKind = respect ? BATTLER_COORD_Y_PIC_OFFSET : BATTLER_COORD_Y;
    u8 battler;
    if (gBattleAnimArgs[5] == 0)
    {
        InitSpritePosToAnimAttacker(sprite, respect);
        battler = gBattleAnimAttacker;
    }
    else
    {
        InitSpritePosToAnimTarget(sprite, respect);
        battler = gBattleAnimTarget;
    }
    if (AttackerOnOpponentSide())
        gBattleAnimArgs[2] = (s16)-gBattleAnimArgs[2];
    InitSpritePosToAnimTarget(sprite, respect);
    StartLineThenEnd(sprite, gBattleAnimArgs[4],
                     (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2) + gBattleAnimArgs[2]),
                     (s16)(GetBattlerSpriteCoord(battler, yKind) + gBattleAnimArgs[3]));
}

static void StartLinearAndFlicker(Sprite *sprite)
{
    if (AttackerOnOpponentSide())
    {
        sprite->x = (s16)(sprite->x - gBattleAnimArgs[0]);
        gBattleAnimArgs[3] = (s16)-gBattleAnimArgs[3];
    }
    else
    {
        sprite->x = (s16)(sprite->x + gBattleAnimArgs[0]);
    }
    sprite->y = (s16)(sprite->y + gBattleAnimArgs[1]);
    sprite->data[0] = gBattleAnimArgs[2];
    sprite->data[1] = gBattleAnimArgs[3];
    sprite->data[3] = gBattleAnimArgs[4];
    sprite->data[5] = gBattleAnimArgs[5];
    StoreSpriteCallbackInData6(sprite, DestroySpriteAndMatrix);
    sprite->callback = TranslateSpriteLinearAndFlicker;
}

void AnimTranslateLinearAndFlicker(Sprite *sprite)
{
    StartLinearAndFlicker(sprite);
    StartSpriteAnim(sprite, (u8)gBattleAnimArgs[6]);
}

void AnimTranslateLinearAndFlicker_Flipped(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    if (AttackerOnOpponentSide())
        sprite->hFlip = TRUE;
    StartLinearAndFlicker(sprite);
}

void AnimSpinningSparkle(Sprite *sprite)
{
    s16 dx = AttackerOnOpponentSide() ? (s16)-gBattleAnimArgs[0] : gBattleAnimArgs[0];
    sprite->x = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2) + dx);
    sprite->y = (s16)(GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET) + gBattleAnimArgs[1]);
    StoreSpriteCallbackInData6(sprite, DestroyAnimSprite);
    sprite->callback = RunStoredCallbackWhenAnimEnds;
}

#define WEATHER_BALL_TOP -32

static void AnimWeatherBallUp_Step(Sprite *sprite)
{
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[0]);
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1]);
    sprite->x2 = (s16)(sprite->data[2] / 10);
    sprite->y2 = (s16)(sprite->data[3] / 10);
    if (sprite->data[1] < -20)
        sprite->data[1]++;
    if (sprite->y + sprite->y2 < WEATHER_BALL_TOP)
        DestroyAnimSprite(sprite);
}

void AnimWeatherBallUp(Sprite *sprite)
{
    sprite->x = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_X_2);
    sprite->y = GetBattlerSpriteCoord(gBattleAnimAttacker, BATTLER_COORD_Y_PIC_OFFSET);
    sprite->data[0] = AttackerOnOpponentSide() ? -10 : 5;
    sprite->data[1] = -40;
    sprite->callback = AnimWeatherBallUp_Step;
}

void AnimWeatherBallDown(Sprite *sprite)
{
    s16 endX = (s16)(sprite->x + gBattleAnimArgs[4]);
    s16 endY = (s16)(sprite->y + gBattleAnimArgs[5]);
    if (GetBattlerSide(gBattleAnimTarget) == B_SIDE_PLAYER)
    {
        sprite->x = (s16)(endX + 30);
        sprite->y = (s16)(gBattleAnimArgs[5] - 20);
    }
    else
    {
        sprite->x = (s16)(endX - 30);
        sprite->y = (s16)(gBattleAnimArgs[5] - 80);
    }
    StartLineThenEnd(sprite, gBattleAnimArgs[2], endX, endY);
}

// --- Shared visual tasks ---

#define tEva data[0]
#define tEvb data[1]
#define tEvaEnd data[2]
#define tEvbEnd data[3]
#define tDelay data[4]
#define tFrames data[5]
#define tSteps data[6]

static void SetAlphaFromTask(const Task *task)
{
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((task->tEva & 0xFF) | (task->tEvb & 0xFF) << 8));
}

static s16 StepToward(s16 value, s16 end)
{
    return value < end ? (s16)(value + 1) : value > end ? (s16)(value - 1) : value;
}

static void AnimTask_AlphaFadeIn_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->tFrames++ < task->tDelay)
        return;
    task->tFrames = 0;
    if (++task->tSteps & 1)
        task->tEva = StepToward(task->tEva, task->tEvaEnd);
    else
        task->tEvb = StepToward(task->tEvb, task->tEvbEnd);
    SetAlphaFromTask(task);
    if (task->tEva == task->tEvaEnd && task->tEvb == task->tEvbEnd)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_AlphaFadeIn(u8 taskId)
{
    Task *task = &gTasks[taskId];
    task->tEva = gBattleAnimArgs[0];
    task->tEvb = gBattleAnimArgs[1];
    task->tEvaEnd = gBattleAnimArgs[2];
    task->tEvbEnd = gBattleAnimArgs[3];
    task->tDelay = gBattleAnimArgs[4];
    task->tFrames = 0;
    task->tSteps = 0;
    SetAlphaFromTask(task);
    task->func = AnimTask_AlphaFadeIn_Step;
}

#undef tEva
#undef tEvb
#undef tEvaEnd
#undef tEvbEnd
#undef tDelay
#undef tFrames
#undef tSteps

#define tPalStart data[0]
#define tColour data[1]
#define tPeak data[2]
#define tFramesPerStep data[3]
#define tPulses data[4]
#define tFrames data[5]
#define tCoeff data[6]
#define tFalling data[7]

static void AnimTask_BlendInAndOut_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (++task->tFrames < task->tFramesPerStep)
        return;
    task->tFrames = 0;
    if (!task->tFalling)
    {
        task->tCoeff++;
        if (task->tCoeff >= task->tPeak)
            task->tFalling = TRUE;
    }
    else
    {
        task->tCoeff--;
        if (task->tCoeff <= 0)
        {
            task->tCoeff = 0;
            task->tFalling = FALSE;
            task->tPulses--;
        }
    }
    BlendPalette((u16)task->tPalStart, 15, (u8)task->tCoeff, (u16)task->tColour);
    if (task->tPulses <= 0)
        DestroyAnimVisualTask(taskId);
}

void AnimTask_BlendCritterInAndOutSetup(Task *task)
{
    task->tColour = gBattleAnimArgs[1];
    task->tPeak = gBattleAnimArgs[2];
    task->tFramesPerStep = gBattleAnimArgs[3];
    task->tPulses = gBattleAnimArgs[4];
    task->tFrames = 0;
    task->tCoeff = 0;
    task->tFalling = FALSE;
    task->func = AnimTask_BlendInAndOut_Step;
}

void AnimTask_BlendCritterInAndOut(u8 taskId)
{
    u8 spriteId = GetAnimBattlerSpriteId((u8)gBattleAnimArgs[0]);
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    gTasks[taskId].tPalStart = (s16)(OBJ_PLTT_OFFSET + gSprites[spriteId].oam.paletteNum * 16 + 1);
    AnimTask_BlendCritterInAndOutSetup(&gTasks[taskId]);
}

void AnimTask_BlendPalInAndOutByTag(u8 taskId)
{
    u8 palette = IndexOfSpritePaletteTag((u16)gBattleAnimArgs[0]);
    if (palette >= MAX_SPRITE_PALETTES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    gTasks[taskId].tPalStart = (s16)(OBJ_PLTT_OFFSET + palette * 16 + 1);
    AnimTask_BlendCritterInAndOutSetup(&gTasks[taskId]);
}

#undef tPalStart
#undef tColour
#undef tPeak
#undef tFramesPerStep
#undef tPulses
#undef tFrames
#undef tCoeff
#undef tFalling

void AnimTask_GetFrustrationPowerLevel(u8 taskId)
{
    u8 friendship = gAnimFriendship;
    gBattleAnimArgs[7] = friendship <= 30 ? 0 : friendship <= 100 ? 1 : friendship <= 200 ? 2 : 3;
    DestroyAnimVisualTask(taskId);
}

// --- Sprite copies ---

s16 CloneBattlerSpriteWithBlend(u8 animBattler)
{
    u8 spriteId = GetAnimBattlerSpriteId(animBattler);
    if (spriteId >= MAX_SPRITES)
        return -1;
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        if (gSprites[i].inUse)
            continue;
        gSprites[i] = gSprites[spriteId];
        gSprites[i].oam.objMode = 1;
        gSprites[i].invisible = FALSE;
        return i;
    }
    return -1;
}

void DestroySpriteWithActiveSheet(Sprite *sprite)
{
    sprite->usingSheet = TRUE;
    DestroySprite(sprite);
}

u8 CreateInvisibleSpriteCopy(s32 battlerId, u8 spriteId, s32 species)
{
    (void)battlerId;
    (void)species;
    if (spriteId >= MAX_SPRITES)
        return MAX_SPRITES;
    u8 newId = CreateInvisibleSpriteWithCallback(SpriteCallbackDummy);
    if (newId >= MAX_SPRITES)
        return MAX_SPRITES;
    gSprites[newId] = gSprites[spriteId];
    gSprites[newId].usingSheet = TRUE;
    gSprites[newId].oam.priority = 0;
    gSprites[newId].oam.objMode = 2;
    gSprites[newId].oam.tileNum = gSprites[spriteId].oam.tileNum;
    gSprites[newId].callback = SpriteCallbackDummy;
    return newId;
}

void DestroySpriteAndFreeResources_(Sprite *sprite)
{
    DestroySpriteAndFreeResources(sprite);
}

void DestroyAnimSpriteAfterTimer(Sprite *sprite)
{
    if (sprite->data[0]-- > 0)
        return;
    if (sprite->oam.affineMode & OAM_AFFINE_NORMAL)
    {
        FreeOamMatrix(sprite->oam.matrixNum);
        sprite->oam.affineMode = OAM_AFFINE_OFF;
    }
    DestroySprite(sprite);
    if (gAnimVisualTaskCount != 0)
        gAnimVisualTaskCount--;
}

// --- The punch with after-images ---

#define tPunchSprite data[0]
#define tPunchSpeed data[1]
#define tPunchState data[2]
#define tPunchCounter data[3]
#define tTracePalette data[4]
#define tLiveTraces data[5]
#define tTracePriority data[6]

#define TRACE_LIFE 8

static void AnimBattlerTrace(Sprite *sprite)
{
    if (--sprite->data[0] != 0)
        return;
    u8 taskId = (u8)sprite->data[1];
    if (taskId < NUM_TASKS)
        gTasks[taskId].tLiveTraces--;
    DestroySpriteWithActiveSheet(sprite);
}

static void CreateBattlerTrace(Task *task, u8 taskId)
{
    if (task->tTracePalette >= MAX_SPRITE_PALETTES)
        return;
    s16 id = CloneBattlerSpriteWithBlend(0);
    if (id < 0)
        return;
    Sprite &trace = gSprites[id];
    trace.oam.priority = (u8)task->tTracePriority;
    trace.oam.paletteNum = (u8)task->tTracePalette;
    trace.data[0] = TRACE_LIFE;
    trace.data[1] = taskId;
    trace.data[2] = id;
    trace.x2 = gSprites[task->tPunchSprite].x2;
    trace.callback = AnimBattlerTrace;
    task->tLiveTraces++;
}

static void AnimTask_AttackerPunchWithTrace_Step(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite &attacker = gSprites[task->tPunchSprite];
    switch (task->tPunchState)
    {
    case 0:
        CreateBattlerTrace(task, taskId);
        attacker.x2 = (s16)(attacker.x2 + task->tPunchSpeed);
        if (task->tPunchCounter == 4)
            task->tPunchState = 1;
        else
            task->tPunchCounter++;
        break;
    case 1:
        CreateBattlerTrace(task, taskId);
        attacker.x2 = (s16)(attacker.x2 - task->tPunchSpeed);
        if (--task->tPunchCounter == 0)
        {
            attacker.x2 = 0;
            task->tPunchState = 2;
        }
        break;
    default:
        if (task->tLiveTraces == 0)
        {
            if (task->tTracePalette < MAX_SPRITE_PALETTES)
                FreeSpritePaletteByTag(TAG_ATTACKER_TRACE_PAL);
            DestroyAnimVisualTask(taskId);
        }
        break;
    }
}

void AnimTask_AttackerPunchWithTrace(u8 taskId)
{
    Task *task = &gTasks[taskId];
    u8 spriteId = GetAnimBattlerSpriteId(0);
    if (spriteId >= MAX_SPRITES)
    {
        DestroyAnimVisualTask(taskId);
        return;
    }
    Sprite &attacker = gSprites[spriteId];
    task->tPunchSprite = spriteId;
    task->tPunchSpeed = AttackerOnOpponentSide() ? -8 : 8;
    task->tPunchState = 0;
    task->tPunchCounter = 0;
    task->tLiveTraces = 0;
    task->tTracePriority = (attacker.subpriority == 20 || attacker.subpriority == 40) ? 2 : 3;
    // Without a free palette no traces are made; the swing still runs.
    u8 palette = AllocSpritePalette(TAG_ATTACKER_TRACE_PAL);
    task->tTracePalette = palette < MAX_SPRITE_PALETTES ? palette : 0xFF;
    if (palette < MAX_SPRITE_PALETTES)
    {
        u16 from = (u16)(OBJ_PLTT_OFFSET + attacker.oam.paletteNum * 16), to = (u16)(OBJ_PLTT_OFFSET + palette * 16);
        // Both buffers: the blend reads the unfaded colours of the slot.
        memcpy(&gPlttBufferUnfaded[to], &gPlttBufferUnfaded[from], PLTT_SIZE_4BPP);
        memcpy(&gPlttBufferFaded[to], &gPlttBufferUnfaded[from], PLTT_SIZE_4BPP);
        BlendPalette(to, 16, (u8)gBattleAnimArgs[1], (u16)gBattleAnimArgs[0]);
    }
    // The first shift: one step of the swing toward the foe.
    attacker.x2 = (s16)(attacker.x2 + task->tPunchSpeed);
    task->func = AnimTask_AttackerPunchWithTrace_Step;
}

#undef tPunchSprite
#undef tPunchSpeed
#undef tPunchState
#undef tPunchCounter
#undef tTracePalette
#undef tLiveTraces
#undef tTracePriority

PC_GAME_FUNC(AnimTask_AlphaFadeIn);
PC_GAME_FUNC(AnimTask_BlendCritterInAndOut);
PC_GAME_FUNC(AnimTask_BlendPalInAndOutByTag);
PC_GAME_FUNC(AnimTask_GetFrustrationPowerLevel);
PC_GAME_FUNC(AnimTask_AttackerPunchWithTrace);

// --- Extra creature pictures ---

PC_ASSET_DATA(u8, sMoveEffectCritterSheetGfx, MOVE_EFFECT_CRITTER_TEMPLATES *MOVE_EFFECT_CRITTER_SHEET_SIZE);
PC_ASSET_DATA(u16, sMoveEffectCritterTemplate0Tags, 2);

static SpriteTemplate MoveEffectCritterTemplate(u8 templateId)
{
    u16 tileTag = TAG_MOVE_EFFECT_CRITTER_2, paletteTag = TAG_MOVE_EFFECT_CRITTER_2;
    if (templateId == 0)
    {
        tileTag = sMoveEffectCritterTemplate0Tags[0];
        paletteTag = sMoveEffectCritterTemplate0Tags[1];
    }
    return SpriteTemplate{tileTag,           paletteTag, &gOamData_AffineNormal_ObjNormal_64x64, gDummySpriteAnimTable,
                          nullptr,           gDummySpriteAffineAnimTable, SpriteCallbackDummy};
}

u8 CreateAdditionalCritterSpriteForMoveAnim(u16 species, bool8 isBackpic, u8 templateId, s16 x, s16 y,
                                            u8 subpriority, u32 personality, u32 trainerId, u32 battlerId,
                                            bool32 ignoreQuadrix)
{
    if (templateId >= MOVE_EFFECT_CRITTER_TEMPLATES || gCritterSpritesGfxPtr == nullptr)
        return MAX_SPRITES;
    // A species whose palette the pack leaves empty gets no picture: the
    // effect that asked for it goes on without one.
    const u32 *critterPalette = GetCritterSpritePalFromSpeciesAndPersonality(species, trainerId, personality);
    if (critterPalette == nullptr)
        return MAX_SPRITES;
    static SpriteTemplate sTemplates[MOVE_EFFECT_CRITTER_TEMPLATES];
    sTemplates[templateId] = MoveEffectCritterTemplate(templateId);
    const SpriteTemplate *template_ = &sTemplates[templateId];
    const u16 sheetTag = templateId == 0 ? TAG_MOVE_EFFECT_CRITTER_1 : TAG_MOVE_EFFECT_CRITTER_2;

    bool8 ownBuffer = FALSE;
    if (gCritterSpritesGfxPtr->multiUseBuffer == nullptr)
    {
        gCritterSpritesGfxPtr->multiUseBuffer = (u16 *)AllocZeroed(MOVE_EFFECT_CRITTER_BUFFER_SIZE);
        if (gCritterSpritesGfxPtr->multiUseBuffer == nullptr)
            return MAX_SPRITES;
        ownBuffer = TRUE;
    }
    SpriteSheet sheet = {sMoveEffectCritterSheetGfx + templateId * MOVE_EFFECT_CRITTER_SHEET_SIZE,
                         MOVE_EFFECT_CRITTER_SHEET_SIZE, sheetTag};
    LoadSpriteSheet(&sheet);
    u8 palette = AllocSpritePalette(template_->paletteTag);
    if (palette < MAX_SPRITE_PALETTES)
        LoadCompressedPalette(critterPalette, (u16)(OBJ_PLTT_OFFSET + palette * 16), PLTT_SIZE_4BPP);

    void *buffer = gCritterSpritesGfxPtr->multiUseBuffer;
    const StoredSpriteSheet *pic = isBackpic ? &gCritterBackPicTable[species < NUM_CRITTER_PIC_ENTRIES ? species : 0]
                                             : &gCritterFrontPicTable[species < NUM_CRITTER_PIC_ENTRIES ? species : 0];
    u8 battler = (u8)(battlerId < MAX_BATTLERS_COUNT ? battlerId : 0);
    if (ignoreQuadrix || ShouldIgnoreQuadrixForm(5, battler) || TransformSpecies(battler) != 0)
        LoadSpecialCritterPic_DontHandleQuadrix(pic, buffer, species, personality, !isBackpic);
    else
        LoadSpecialCritterPic(pic, buffer, species, personality, !isBackpic);
    // Copied now rather than queued: the buffer may be freed right after.
    u16 tileStart = GetSpriteTileStartByTag(sheetTag);
    if (tileStart != SPRITE_TAG_NONE && tileStart * SPRITE_TILE_BYTES + MOVE_EFFECT_CRITTER_SHEET_SIZE <= SPRITE_TILES_SIZE)
        memcpy(SPRITE_TILES + tileStart * SPRITE_TILE_BYTES, buffer, MOVE_EFFECT_CRITTER_SHEET_SIZE);
    if (ownBuffer)
    {
        Free(gCritterSpritesGfxPtr->multiUseBuffer);
        gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
    }
    const CritterCoords *coords = isBackpic ? gCritterBackPicCoords : gCritterFrontPicCoords;
    u8 yOffset = species < NUM_CRITTER_PIC_ENTRIES ? coords[species].y_offset : 0;
    return CreateSprite(template_, x, (s16)(y + yOffset), subpriority);
}
