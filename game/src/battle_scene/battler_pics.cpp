// The battlers' pictures: the shared picture area with its templates and
// frame images, the creature, doll, ghost and trainer loads, transform, form
// change and ghost reveal, the opponents' shadows, the affine mode and the
// creation of the battle's sprites at battle start.
#include "battle_scene/battler_pics.h"

#include <stddef.h>
#include <string.h>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_smokescreen.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/healthbox.h"
#include "critter/battle_critter.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critter_stats.h"
#include "gfx/palette.h"
#include "party/party_menu_battle.h"
#include "pc_addr.h"
#include "system/heap.h"
#include "vnt/dma.h"

// Fills the battlers' picture buffers and palettes and keeps their sprites, shadows and health
// boxes in step with them. This pointer owns the shared picture area, where each battle position
// has its own slice, and loaders return without drawing while it is null. Pictures are unpacked
// into a slice, palettes go to the battler's 16 colour block, and a tint follows last when the
// battler is transformed. The transform species and form are kept in battle data, so later loads
// and the shadow callbacks follow the changed look. BattleInitAllSprites creates the health boxes
// and shadows over repeated calls.
CritterSpritesGfx *gCritterSpritesGfxPtr;

void AllocateCritterSpritesGfx(void)
{
    // The pointer is cleared without freeing anything, so an earlier area must go through
    // FreeCritterSpritesGfx first. It is set again only when all is ready, so other code sees
    // either null or a complete record.
    gCritterSpritesGfxPtr = nullptr;
    CritterSpritesGfx *gfx = (CritterSpritesGfx *)AllocZeroed(sizeof(CritterSpritesGfx));
    if (gfx == nullptr)
        return;
    gfx->firstDecompressed = (u8 *)AllocZeroed(CRITTER_SPRITES_AREA_SIZE);
    gfx->barFontGfx = (u8 *)AllocZeroed(BAR_FONT_GFX_SIZE);
    if (gfx->firstDecompressed == nullptr || gfx->barFontGfx == nullptr)
    {
        Free(gfx->barFontGfx);
        Free(gfx->firstDecompressed);
        Free(gfx);
        return;
    }
    for (u8 position = 0; position < MAX_BATTLERS_COUNT; position++)
    {
        // One allocation is cut into equal slices, so position 2 starts at twice
        // CRITTER_SPRITES_BUFFER_SIZE. The slices must not be freed one by one.
        gfx->sprites[position] = gfx->firstDecompressed + position * CRITTER_SPRITES_BUFFER_SIZE;
        for (u8 frame = 0; frame < CRITTER_PIC_FRAMES; frame++)
            gfx->images[position][frame] = {gfx->sprites[position] + frame * CRITTER_PIC_FRAME_SIZE,
                                            CRITTER_PIC_FRAME_SIZE};
        // Each position gets its own copy of the template, because its images must point to this
        // record's frame table. Sprites made from it depend on the record staying allocated.
        gfx->templates[position] = gSpriteTemplates_Battlers[position];
        gfx->templates[position].images = SpriteFrameImageTable(gfx->images[position]);
    }
    gCritterSpritesGfxPtr = gfx;
}

void FreeCritterSpritesGfx(void)
{
    CritterSpritesGfx *gfx = gCritterSpritesGfxPtr;
    if (gfx == nullptr)
        return;
    // This buffer and field_178 are not allocated with the record and start as null, so they are
    // freed only if something has set them.
    if (gfx->multiUseBuffer != nullptr)
    {
        Free(gfx->multiUseBuffer);
        gfx->multiUseBuffer = nullptr;
    }
    if (gfx->field_178 != nullptr)
    {
        Free(gfx->field_178);
        gfx->field_178 = nullptr;
    }
    Free(gfx->barFontGfx);
    Free(gfx->firstDecompressed);
    // These pointers lead into firstDecompressed, which has just been freed, so they are only
    // cleared.
    for (u8 *&sprite : gfx->sprites)
        sprite = nullptr;
    Free(gfx);
    gCritterSpritesGfxPtr = nullptr;
}

// --- Game data ---

PC_ASSET_DATA(u32, gSubstituteDollFrontGfx, BATTLER_PIC_LZ_WORDS);
PC_ASSET_DATA(u32, gSubstituteDollBackGfx, BATTLER_PIC_LZ_WORDS);
PC_ASSET_DATA(u32, gSubstituteDollPal, BATTLER_PAL_LZ_WORDS);
PC_ASSET_DATA(u32, gGhostFrontPic, BATTLER_PIC_LZ_WORDS);
PC_ASSET_DATA(u32, gGhostPalette, BATTLER_PAL_LZ_WORDS);
PC_ASSET_DATA(CritterCoords, gTrainerFrontPicCoords, TRAINER_PIC_COUNT);
PC_ASSET_DATA(CritterCoords, gTrainerBackPicCoords, TRAINER_BACK_PIC_COUNT);
PC_ASSET_DATA(StoredSpritePalette, gTrainerBackPicPaletteTable, TRAINER_BACK_PIC_COUNT);
// The data field holds a stored address rather than a ready pointer; DecompressTrainerBackPalette
// converts it with PcPtrAtChecked before reading.
PC_ASSET_ADDRS(gTrainerBackPicPaletteTable, offsetof(StoredSpritePalette, data), sizeof(StoredSpritePalette));
PC_ASSET_DATA(u8, gTrainerBackPicPaletteData, TRAINER_BACK_PIC_COUNT * 40);

// Palette offsets count colours, not bytes. Battler 2 uses 0x120 for its sprite and 0xA0 for its
// background copy, and one palette is 16 colours of 2 bytes.
#define SPRITE_PALETTES_START 0x100
#define BG_BATTLER_PALETTES_START 0x80
#define PALETTE_BYTES 32
#define TEMP_PALETTE_BUFFER_SIZE 0x400
#define TRANSFORM_TINT 6
#define TRANSFORM_TINT_COLOR 0x7FFF
#define SHADOW_Y_OFFSET 29
#define SHADOW_SUBPRIORITY 200

// --- Helpers ---

static u8 *PictureBuffer(u8 battler)
{
    if (gCritterSpritesGfxPtr == nullptr || battler >= MAX_BATTLERS_COUNT)
        return nullptr;
    u8 position = GetBattlerPosition(battler);
    if (position >= MAX_BATTLERS_COUNT)
        return nullptr;
    return gCritterSpritesGfxPtr->sprites[position];
}

// A species beyond the table falls back to entry 0 instead of reading past the end.
static const StoredSpriteSheet *PicEntry(const StoredSpriteSheet *table, u16 species)
{
    return &table[species < NUM_CRITTER_PIC_ENTRIES ? species : 0];
}

// Gives the party member behind a battler, from the player's or the enemy's party by side. It
// returns null when the stored index is no party slot.
static Critter *PartyCritter(u8 battler)
{
    u16 index = gBattlerPartyIndexes[battler % MAX_BATTLERS_COUNT];
    if (index >= PARTY_SIZE)
        return nullptr;
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? &gPlayerParty[index] : &gEnemyParty[index];
}

static u16 SpritePaletteOffset(u8 battler)
{
    return (u16)(SPRITE_PALETTES_START + 16 * battler);
}

// Compressed data whose size fits the room; null otherwise.
static const u32 *FitsIn(const u32 *data, u32 room)
{
    // The unpacked size is read from the data itself and compared before anything is written,
    // which keeps a large picture from running over its buffer.
    if (data == nullptr || GetDecompressedDataSize(data) > room)
        return nullptr;
    return data;
}

static void Decompress(const u32 *data, void *dest, u32 room)
{
    // If the data does not fit, the destination keeps its old content and the caller is not told.
    if (FitsIn(data, room) != nullptr && dest != nullptr)
        LZDecompressWram(data, dest);
}

// The creature palette into the battler's sprite and background palettes
// through a temporary buffer.
static void LoadBattlerPalettes(const u32 *palette, u8 battler)
{
    // The palette is unpacked once and loaded twice. The buffer has room for 0x400 bytes, but only
    // the first 32 go to each palette. If the data does not fit or the allocation fails, both
    // palettes stay as they were.
    if (FitsIn(palette, TEMP_PALETTE_BUFFER_SIZE) == nullptr)
        return;
    u16 *buffer = (u16 *)Alloc(TEMP_PALETTE_BUFFER_SIZE);
    if (buffer == nullptr)
        return;
    LZDecompressWram(palette, buffer);
    LoadPalette(buffer, SpritePaletteOffset(battler), PALETTE_BYTES);
    LoadPalette(buffer, (u16)(BG_BATTLER_PALETTES_START + 16 * battler), PALETTE_BYTES);
    Free(buffer);
}

// The weather-form palettes into the battle record, then one block loaded.
static void LoadSkyformPalette(const u32 *palette, u8 battler, u8 form)
{
    if (gBattleStruct == nullptr)
        return;
    // All forms are unpacked into the battle record, so ChangeWeatherForm can later switch colours
    // without unpacking again. A form out of range uses block 0.
    Decompress(palette, gBattleStruct->skyformPalette, sizeof(gBattleStruct->skyformPalette));
    LoadPalette(gBattleStruct->skyformPalette[form < SKYFORM_FORMS ? form : 0], SpritePaletteOffset(battler),
                PALETTE_BYTES);
}

// The pale tint of a transformed battler, kept through later fades.
static void TintTransformed(u8 battler)
{
    u16 offset = SpritePaletteOffset(battler);
    // The blended colours are copied over the unfaded ones, so a later fade starts from the tint.
    // This must run after the palette is loaded, since a load replaces the tinted colours.
    BlendPalette(offset, 16, TRANSFORM_TINT, TRANSFORM_TINT_COLOR);
    memcpy(&gPlttBufferUnfaded[offset], &gPlttBufferFaded[offset], PALETTE_BYTES);
}

static u16 TransformSpecies(u8 battler)
{
    // 0 means not transformed, and it is also the answer while there is no battle sprite data.
    return gBattleSpritesDataPtr != nullptr ? gBattleSpritesDataPtr->battlerData[battler].transformSpecies : 0;
}

// Frame 0 of the buffer straight into the battler sprite's object tiles.
static void CopyFrameToSpriteTiles(const u8 *frame, const Sprite *sprite)
{
    u32 offset = (u32)sprite->oam.tileNum * SPRITE_TILE_BYTES;
    if (frame == nullptr || offset >= SPRITE_TILES_SIZE)
        return;
    u32 size = CRITTER_PIC_FRAME_SIZE;
    // The copy is cut at the end of object tile memory, so a high tile number cannot write beyond
    // it.
    if (size > SPRITE_TILES_SIZE - offset)
        size = SPRITE_TILES_SIZE - offset;
    DmaCopy32(3, frame, SPRITE_TILES + offset, size);
}

// --- Creature pictures ---

static void BattleLoadCritterSpriteGfx(Critter *critter, u8 battlerId, bool front)
{
    u8 *buffer = PictureBuffer(battlerId);
    if (buffer == nullptr || critter == nullptr)
        return;
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    // A transformed battler shows the copied species with the personality kept in
    // gTransformedPersonalities. Its colours below still come from its own trainer id and
    // personality.
    u16 transformSpecies = TransformSpecies(battlerId);
    u16 species;
    u32 shownPersonality;
    if (transformSpecies == 0)
    {
        species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
        shownPersonality = personality;
    }
    else
    {
        species = transformSpecies;
        shownPersonality = gTransformedPersonalities[battlerId];
    }
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    if (front)
        HandleLoadSpecialCritterPic_DontHandleQuadrix(PicEntry(gCritterFrontPicTable, species), buffer, species,
                                                      shownPersonality);
    else if (ShouldIgnoreQuadrixForm(1, battlerId) || transformSpecies != 0)
        HandleLoadSpecialCritterPic_DontHandleQuadrix(PicEntry(gCritterBackPicTable, species), buffer, species,
                                                      shownPersonality);
    else
        HandleLoadSpecialCritterPic(PicEntry(gCritterBackPicTable, species), buffer, species, shownPersonality);

    // Order matters from here on: the general palette first, then the form's block over the sprite
    // palette, and the tint last.
    const u32 *palette = transformSpecies != 0
                             ? GetCritterSpritePalFromSpeciesAndPersonality(species, otId, personality)
                             : GetCritterFrontSpritePal(critter);
    LoadBattlerPalettes(palette, battlerId);
    if (species == SPECIES_SKYFORM)
        LoadSkyformPalette(palette, battlerId, gBattleCritterForms[battlerId]);
    if (transformSpecies != 0)
        TintTransformed(battlerId);
}

void BattleLoadOpponentCritterSpriteGfx(Critter *critter, u8 battlerId)
{
    BattleLoadCritterSpriteGfx(critter, battlerId, true);
}

void BattleLoadPlayerCritterSpriteGfx(Critter *critter, u8 battlerId)
{
    BattleLoadCritterSpriteGfx(critter, battlerId, false);
}

void BattleLoadSubstituteOrCritterSpriteGfx(u8 battlerId, bool8 loadCritterSprite)
{
    if (battlerId >= MAX_BATTLERS_COUNT)
        return;
    // Opponents are seen from the front and the player's side from the back, for creatures and
    // dolls alike.
    bool opponent = GetBattlerSide(battlerId) != B_SIDE_PLAYER;
    if (loadCritterSprite)
    {
        Critter *critter = PartyCritter(battlerId);
        if (critter == nullptr)
            return;
        if (opponent)
            BattleLoadOpponentCritterSpriteGfx(critter, battlerId);
        else
            BattleLoadPlayerCritterSpriteGfx(critter, battlerId);
        return;
    }
    u8 *buffer = PictureBuffer(battlerId);
    if (buffer == nullptr)
        return;
    Decompress(opponent ? gSubstituteDollFrontGfx : gSubstituteDollBackGfx, buffer, CRITTER_PIC_FRAME_SIZE);
    // Only one frame of the doll is unpacked, so it is copied into the remaining frames. Whichever
    // frame the sprite's animation selects, the doll is shown.
    for (u8 frame = 1; frame < CRITTER_PIC_FRAMES; frame++)
        DmaCopy32(3, buffer, buffer + frame * CRITTER_PIC_FRAME_SIZE, CRITTER_PIC_FRAME_SIZE);
    // Only the sprite palette changes here, while a creature load also fills the background copy.
    if (FitsIn(gSubstituteDollPal, TEMP_PALETTE_BUFFER_SIZE) != nullptr)
        LoadCompressedPalette(gSubstituteDollPal, SpritePaletteOffset(battlerId), PALETTE_BYTES);
}

void LoadBattleCritterGfxAndAnimate(u8 battlerId, bool8 loadCritterSprite, u8 spriteId)
{
    if (battlerId >= MAX_BATTLERS_COUNT)
        return;
    // The picture is loaded even when the sprite id is invalid; only the animation and height are
    // skipped then.
    BattleLoadSubstituteOrCritterSpriteGfx(battlerId, loadCritterSprite);
    if (spriteId >= MAX_SPRITES)
        return;
    // The form number doubles as the animation number, so it picks the matching frame of the
    // picture.
    StartSpriteAnim(&gSprites[spriteId], gBattleCritterForms[battlerId]);
    gSprites[spriteId].y =
        loadCritterSprite ? GetBattlerSpriteDefault_Y(battlerId) : GetSubstituteSpriteDefault_Y(battlerId);
}

void DecompressGhostFrontPic(Critter *unused, u8 battlerId)
{
    (void)unused;
    u8 *buffer = PictureBuffer(battlerId);
    if (buffer == nullptr)
        return;
    // Unlike the doll, the ghost may fill the whole slice, so the limit is the full buffer size.
    Decompress(gGhostFrontPic, buffer, CRITTER_SPRITES_BUFFER_SIZE);
    if (FitsIn(gGhostPalette, TEMP_PALETTE_BUFFER_SIZE) == nullptr)
        return;
    LoadCompressedPalette(gGhostPalette, SpritePaletteOffset(battlerId), PALETTE_BYTES);
    LoadCompressedPalette(gGhostPalette, (u16)(BG_BATTLER_PALETTES_START + 16 * battlerId), PALETTE_BYTES);
}

// --- Trainer pictures ---

void DecompressTrainerFrontPic(u16 frontPicId, u8 battlerId)
{
    u8 *buffer = PictureBuffer(battlerId);
    if (buffer == nullptr || frontPicId >= TRAINER_PIC_COUNT)
        return;
    const StoredSpriteSheet *entry = &gTrainerFrontPicTable[frontPicId];
    Decompress((const u32 *)PcPtrAtChecked(entry->data, COMPRESSED_DATA_HEADER_SIZE), buffer,
               CRITTER_SPRITES_BUFFER_SIZE);
    // The size in the table is capped at the buffer size, so the sheet never describes more bytes
    // than the slice holds.
    u16 size = entry->size <= CRITTER_SPRITES_BUFFER_SIZE ? entry->size : (u16)CRITTER_SPRITES_BUFFER_SIZE;
    SpriteSheet sheet = {buffer, size, entry->tag};
    LoadSpriteSheet(&sheet);
    LoadCompressedSpritePalette(&gTrainerFrontPicPaletteTable[frontPicId]);
}

void FreeTrainerFrontPicPaletteAndTile(u16 frontPicId)
{
    if (frontPicId >= TRAINER_PIC_COUNT)
        return;
    // The tags are looked up by picture id, so this needs the same id that was given to
    // DecompressTrainerFrontPic.
    FreeSpritePaletteByTag(gTrainerFrontPicPaletteTable[frontPicId].tag);
    FreeSpriteTilesByTag(gTrainerFrontPicTable[frontPicId].tag);
}

void DecompressTrainerBackPalette(u16 index, u8 palette)
{
    if (index >= TRAINER_BACK_PIC_COUNT || palette >= MAX_SPRITE_PALETTES)
        return;
    const u32 *data =
        (const u32 *)PcPtrAtChecked(gTrainerBackPicPaletteTable[index].data, COMPRESSED_DATA_HEADER_SIZE);
    // Here the argument is a palette slot, not a battler, but the offset is worked out the same
    // way: slot 3 gives 0x130.
    if (FitsIn(data, TEMP_PALETTE_BUFFER_SIZE) != nullptr)
        LoadCompressedPalette(data, SpritePaletteOffset(palette), PALETTE_BYTES);
}

// --- Transform, weather form, ghost reveal ---

static void RevealGhost(u8 battlerAtk, Sprite *sprite, u8 *buffer)
{
    u16 index = gBattlerPartyIndexes[battlerAtk];
    if (index >= PARTY_SIZE)
        return;
    // The creature is taken from the enemy party without asking for the side, so this is meant for
    // an opposing battler.
    Critter *critter = &gEnemyParty[index];
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    u32 otId = GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr);
    HandleLoadSpecialCritterPic_DontHandleQuadrix(PicEntry(gCritterFrontPicTable, species), buffer, species,
                                                  personality);
    // The sprite already exists, so unpacking into the buffer is followed by a direct copy of the
    // first frame into its tiles.
    CopyFrameToSpriteTiles(buffer, sprite);
    const u32 *palette = GetCritterSpritePalFromSpeciesAndPersonality(species, otId, personality);
    if (FitsIn(palette, TEMP_PALETTE_BUFFER_SIZE) != nullptr)
        LoadCompressedPalette(palette, SpritePaletteOffset(battlerAtk), PALETTE_BYTES);
    sprite->y = GetBattlerSpriteDefault_Y(battlerAtk);
    StartSpriteAnim(sprite, gBattleCritterForms[battlerAtk]);
    // This overwrites the nickname in the party record itself, not just the text on screen. It
    // comes before the health box update so that the box shows the species name.
    if (species < NUM_SPECIES_NAMES)
        SetCritterData(critter, CRITTER_FIELD_NICKNAME, gSpeciesNames[species]);
    UpdateNickInHealthbox(gHealthboxSpriteIds[battlerAtk], critter);
    TryAddCritterballIconToHealthbox(gHealthboxSpriteIds[battlerAtk], TRUE);
}

static void ChangeWeatherForm(u8 battlerAtk, Sprite *sprite)
{
    if (gBattleSpritesDataPtr == nullptr)
        return;
    u16 form = gBattleSpritesDataPtr->animationData->animArg;
    // No picture is loaded here: the form selects an animation over the frames already in the
    // sprite's buffer.
    StartSpriteAnim(sprite, (u8)form);
    if (gBattleStruct != nullptr)
        LoadPalette(gBattleStruct->skyformPalette[form < SKYFORM_FORMS ? form : 0], SpritePaletteOffset(battlerAtk),
                    PALETTE_BYTES);
    // The form is stored as given even if it is out of range for the palettes, where block 0 was
    // used.
    gBattleCritterForms[battlerAtk] = (u8)form;
    // The palette load above has replaced the tinted colours, so a transformed battler needs its
    // tint again.
    if (TransformSpecies(battlerAtk) != 0)
        TintTransformed(battlerAtk);
    sprite->y = GetBattlerSpriteDefault_Y(battlerAtk);
}

static void Transform(u8 battlerAtk, u8 battlerDef, Sprite *sprite, u8 *buffer)
{
    Critter *target = PartyCritter(battlerDef);
    Critter *own = PartyCritter(battlerAtk);
    if (target == nullptr || own == nullptr || gBattleSpritesDataPtr == nullptr)
        return;
    u16 targetSpecies = (u16)GetCritterData3(target, CRITTER_FIELD_SPECIES, nullptr);
    // Trainer id and personality come from the battler that transforms, so it takes the target's
    // shape but keeps its own colouring.
    u32 otId = GetCritterData3(own, CRITTER_FIELD_OT_ID, nullptr);
    u32 ownPersonality = GetCritterData3(own, CRITTER_FIELD_PERSONALITY, nullptr);
    const StoredSpriteSheet *table =
        GetBattlerSide(battlerAtk) != B_SIDE_PLAYER ? gCritterFrontPicTable : gCritterBackPicTable;
    HandleLoadSpecialCritterPic_DontHandleQuadrix(PicEntry(table, targetSpecies), buffer, targetSpecies,
                                                  gTransformedPersonalities[battlerAtk]);
    CopyFrameToSpriteTiles(buffer, sprite);
    const u32 *palette = GetCritterSpritePalFromSpeciesAndPersonality(targetSpecies, otId, ownPersonality);
    if (FitsIn(palette, TEMP_PALETTE_BUFFER_SIZE) != nullptr)
        LoadCompressedPalette(palette, SpritePaletteOffset(battlerAtk), PALETTE_BYTES);
    // The form is read from the target, because the battler's own entry is not updated until a few
    // lines below.
    if (targetSpecies == SPECIES_SKYFORM)
        LoadSkyformPalette(palette, battlerAtk, gBattleCritterForms[battlerDef]);
    TintTransformed(battlerAtk);
    // From now on BattleLoadCritterSpriteGfx and the shadow checks use this species, so a reload
    // brings back the transformed picture.
    gBattleSpritesDataPtr->battlerData[battlerAtk].transformSpecies = targetSpecies;
    gBattleCritterForms[battlerAtk] = gBattleCritterForms[battlerDef];
    sprite->y = GetBattlerSpriteDefault_Y(battlerAtk);
    StartSpriteAnim(sprite, gBattleCritterForms[battlerAtk]);
}

void HandleSpeciesGfxDataChange(u8 battlerAtk, u8 battlerDef, u8 transformType)
{
    // Both ids are checked for every kind of change, so a caller must pass a valid battlerDef even
    // when only a transform reads it.
    if (battlerAtk >= MAX_BATTLERS_COUNT || battlerDef >= MAX_BATTLERS_COUNT)
        return;
    u8 spriteId = gBattlerSpriteIds[battlerAtk];
    u8 *buffer = PictureBuffer(battlerAtk);
    if (spriteId >= MAX_SPRITES || buffer == nullptr)
        return;
    Sprite *sprite = &gSprites[spriteId];
    if (transformType == SPECIES_GFX_CHANGE_GHOST_REVEAL)
        RevealGhost(battlerAtk, sprite, buffer);
    else if (transformType != SPECIES_GFX_CHANGE_TRANSFORM)
        ChangeWeatherForm(battlerAtk, sprite);
    else
        Transform(battlerAtk, battlerDef, sprite, buffer);
}

// --- Shadows ---

static void CreateShadowAt(u8 position)
{
    u8 battler = GetBattlerAtPosition(position);
    // A position without a battler gives an id outside the active range, and then no shadow is
    // made.
    if (battler >= MAX_BATTLERS_COUNT || battler >= gBattlersCount || gBattleSpritesDataPtr == nullptr)
        return;
    u8 spriteId = CreateSprite(&gSpriteTemplate_EnemyShadow, GetBattlerSpriteCoord(battler, BATTLER_COORD_X),
                               (s16)(GetBattlerSpriteCoord(battler, BATTLER_COORD_Y) + SHADOW_Y_OFFSET),
                               SHADOW_SUBPRIORITY);
    // The id is stored even if no sprite could be made. ShadowOf checks it against MAX_SPRITES
    // before use.
    gBattleSpritesDataPtr->healthBoxesData[battler].shadowSpriteId = spriteId;
    // SpriteCB_EnemyShadow reads the battler from here, so data[0] must stay untouched for the
    // life of the shadow.
    if (spriteId < MAX_SPRITES)
        gSprites[spriteId].data[0] = battler;
}

void LoadAndCreateEnemyShadowSprites(void)
{
    SetEnemyShadowSheet();
    LoadSpriteSheet(&gSpriteSheet_EnemyShadow);
    CreateShadowAt(B_POSITION_OPPONENT_LEFT);
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        CreateShadowAt(B_POSITION_OPPONENT_RIGHT);
}

static bool FloatsAsTransformed(u8 battler)
{
    u16 species = TransformSpecies(battler);
    // An untransformed battler counts as floating, because SetBattlerShadowSpriteCallback has
    // already judged its own species. Only a transformed one is looked up again.
    return species == 0 || (species < ENEMY_ELEVATION_COUNT && gEnemyCritterElevation[species] != 0);
}

void SpriteCB_EnemyShadow(Sprite *sprite)
{
    // The cast to unsigned before the remainder keeps even a negative value within the battler
    // tables.
    u8 battler = (u8)((u16)sprite->data[0] % MAX_BATTLERS_COUNT);
    u8 battlerSpriteId = gBattlerSpriteIds[battler];
    if (battlerSpriteId >= MAX_SPRITES || !gSprites[battlerSpriteId].inUse || !IsBattlerSpritePresent(battler) ||
        gBattleSpritesDataPtr == nullptr)
    {
        // Once the battler's sprite is gone, the shadow stops following it for good. Only a new
        // call to SetBattlerShadowSpriteCallback starts it again.
        sprite->callback = SpriteCB_SetInvisible;
        return;
    }
    const Sprite *battlerSprite = &gSprites[battlerSpriteId];
    bool invisible = gAnimScriptActive || battlerSprite->invisible ||
                     gBattleSpritesDataPtr->battlerData[battler].behindSubstitute || !FloatsAsTransformed(battler);
    // Only the horizontal place is followed. The height stays as created, so the shadow remains on
    // the ground while the battler moves up or down.
    sprite->x = battlerSprite->x;
    sprite->x2 = battlerSprite->x2;
    sprite->invisible = invisible;
}

void SpriteCB_SetInvisible(Sprite *sprite)
{
    sprite->invisible = TRUE;
}

static Sprite *ShadowOf(u8 battlerId)
{
    // Covers missing battle data, a bad battler id and a shadow that was never created; in each
    // case the result is null.
    if (gBattleSpritesDataPtr == nullptr || battlerId >= MAX_BATTLERS_COUNT)
        return nullptr;
    u8 shadow = gBattleSpritesDataPtr->healthBoxesData[battlerId].shadowSpriteId;
    return shadow < MAX_SPRITES ? &gSprites[shadow] : nullptr;
}

void SetBattlerShadowSpriteCallback(u8 battlerId, u16 species)
{
    if (GetBattlerSide(battlerId) == B_SIDE_PLAYER)
        return;
    Sprite *shadow = ShadowOf(battlerId);
    if (shadow == nullptr)
        return;
    // A transform takes precedence over the species passed in, so callers may pass the battler's
    // own species.
    u16 transformSpecies = TransformSpecies(battlerId);
    if (transformSpecies != 0)
        species = transformSpecies;
    bool floats = species < ENEMY_ELEVATION_COUNT && gEnemyCritterElevation[species] != 0;
    shadow->callback = floats ? SpriteCB_EnemyShadow : SpriteCB_SetInvisible;
}

void HideBattlerShadowSprite(u8 battlerId)
{
    Sprite *shadow = ShadowOf(battlerId);
    if (shadow != nullptr)
        shadow->callback = SpriteCB_SetInvisible;
}

void SetBattlerSpriteAffineMode(u8 affineMode)
{
    if (gBattleSpritesDataPtr == nullptr)
        return;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        if (!IsBattlerSpritePresent(i) || gBattlerSpriteIds[i] >= MAX_SPRITES)
            continue;
        Sprite *sprite = &gSprites[gBattlerSpriteIds[i]];
        BattleHealthboxInfo *box = &gBattleSpritesDataPtr->healthBoxesData[i];
        sprite->oam.affineMode = affineMode & 3;
        // With scaling off, the sprite attributes use the upper matrix bits for flipping, so a
        // leftover matrix 8 would mirror the picture. The number is therefore saved and cleared,
        // and put back when scaling is switched on. Two calls with off in a row would save 0 and
        // lose it.
        if (affineMode == OAM_AFFINE_OFF)
        {
            box->matrixNum = sprite->oam.matrixNum & 0x1F;
            sprite->oam.matrixNum = 0;
        }
        else
        {
            sprite->oam.matrixNum = box->matrixNum & 0x1F;
        }
    }
}

// --- Set-up ---

// The next battler of a per-battler state; TRUE after the last one.
static bool NextBattler(u8 *battlerId)
{
    (*battlerId)++;
    // With two battlers, the first call moves 0 to 1 and returns false; the second finds 2, resets
    // the id to 0 and returns true. The reset lets the next state begin with the first battler.
    if (*battlerId < gBattlersCount && *battlerId < MAX_BATTLERS_COUNT)
        return false;
    *battlerId = 0;
    return true;
}

static void DrawHealthboxAtStart(u8 battler)
{
    u16 index = gBattlerPartyIndexes[battler];
    if (index < PARTY_SIZE)
    {
        // In a safari battle the player's box is not filled from a party member, as no creature of
        // the player is shown there.
        if (GetBattlerSide(battler) != B_SIDE_PLAYER)
            UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], &gEnemyParty[index], HEALTHBOX_ALL);
        else if (!(gBattleTypeFlags & BATTLE_TYPE_SAFARI))
            UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], &gPlayerParty[index], HEALTHBOX_ALL);
    }
    // The box is hidden even when the party index was invalid, so all boxes start out of sight.
    SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
}

bool8 BattleInitAllSprites(u8 *state, u8 *battlerId)
{
    // Does one small step per call, and must be called until it returns TRUE. The caller keeps
    // both counters between calls and starts them at 0; once finished, further calls do nothing
    // and return TRUE.
    u8 battler = *battlerId % MAX_BATTLERS_COUNT;
    switch (*state)
    {
    case 0:
        ClearSpritesBattlerHealthboxAnimData();
        (*state)++;
        break;
    case 1:
        // Here the battler id merely counts loading steps until the loader reports the end. It is
        // passed as it is, not reduced to the battler range.
        if (BattleLoadAllHealthBoxesGfx(*battlerId))
        {
            *battlerId = 0;
            (*state)++;
        }
        else
        {
            (*battlerId)++;
        }
        break;
    case 2:
        (*state)++;
        break;
    case 3:
        // The boxes are created here because the next two states place and fill them through the
        // stored ids.
        if ((gBattleTypeFlags & BATTLE_TYPE_SAFARI) && battler == 0)
            gHealthboxSpriteIds[battler] = CreateSafariPlayerHealthboxSprites();
        else
            gHealthboxSpriteIds[battler] = CreateBattlerHealthboxSprites(battler);
        if (NextBattler(battlerId))
            (*state)++;
        break;
    case 4:
        InitBattlerHealthboxCoords(battler);
        if (NextBattler(battlerId))
            (*state)++;
        break;
    case 5:
        DrawHealthboxAtStart(battler);
        if (NextBattler(battlerId))
            (*state)++;
        break;
    case 6:
        // Shadows come last and need the battlers' coordinates.
        LoadAndCreateEnemyShadowSprites();
        BufferBattlePartyCurrentOrder();
        (*state)++;
        return TRUE;
    default:
        return TRUE;
    }
    return FALSE;
}
