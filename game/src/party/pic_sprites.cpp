// Creature and trainer pictures as sprites: the pool of picture records,
// creating a picture sprite with its frames and palette, freeing it,
// creature and trainer pictures painted into a window, and the player's
// trainer picture id.
#include "party/pic_sprites.h"

#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/palette.h"
#include "gfx/window.h"
#include "system/decompress.h"
#include "system/heap.h"

#define FACILITY_CLASS_PLAYER_MALE 134
#define FACILITY_CLASS_PLAYER_FEMALE 135

PC_ASSET_DATA(OamData, sOamData_Normal, 1);

// The pool that ties each picture sprite to its memory. A record with active set owns the two heap
// blocks in frames and images, and spriteId is the key by which it is found again for freeing.
PicData sSpritePics[PIC_SPRITE_COUNT];
// Shared scratch template. LoadPicPaletteByTagOrSlot fills in paletteTag and CreatePicSprite sets
// the rest, so both must have run before CreateSprite is given it.
static SpriteTemplate sCreatingSpriteTemplate;

static void DummyPicSpriteCallback(Sprite *sprite)
{
    (void)sprite;
}

// Clears the records only: no heap block is freed and no sprite destroyed. A picture still in use
// loses its record here, and the free functions below can then no longer find its buffers.
void ResetAllPicSprites(void)
{
    for (PicData &pic : sSpritePics)
        pic = PicData{};
}

// --- Pictures and palettes ---

void DecompressPic(u16 species, u32 personality, bool8 isFrontPic, u8 *dest, bool8 isTrainer, bool8 ignoreQuadrix)
{
    // For a trainer, species carries a trainer picture id. An id past the front or back table
    // picks entry 0, while the number passed on to the loader stays as given.
    if (isTrainer)
    {
        if (isFrontPic)
            DecompressPicFromTable(&gTrainerFrontPicTable[species < TRAINER_PIC_COUNT ? species : 0], dest, species);
        else
            DecompressPicFromTable(&gTrainerBackPicTable[species < TRAINER_BACK_PIC_COUNT ? species : 0], dest,
                                   species);
        return;
    }
    // Species past the tables become the placeholder inside the loaders.
    u16 entry = species < NUM_CRITTER_PIC_ENTRIES ? species : 0;
    const StoredSpriteSheet *src = isFrontPic ? &gCritterFrontPicTable[entry] : &gCritterBackPicTable[entry];
    if (ignoreQuadrix)
        LoadSpecialCritterPic_DontHandleQuadrix(src, dest, species, personality, isFrontPic);
    else
        LoadSpecialCritterPic(src, dest, species, personality, isFrontPic);
}

static const StoredSpritePalette *TrainerPalette(u16 picId)
{
    return &gTrainerFrontPicPaletteTable[picId < TRAINER_PIC_COUNT ? picId : 0];
}

// With no tag the palette goes raw into the slot; otherwise the palette
// record is loaded under its own tag.
static void LoadPicPaletteByTagOrSlot(u16 species, u32 otId, u32 personality, u8 paletteSlot, u16 paletteTag,
                                      bool8 isTrainer)
{
    // The tag decides who manages the palette. A tagged one is freed by tag in
    // FreeAndDestroyPicSpriteInternal, while an untagged one sits in a slot the caller chose and
    // is left there when the picture is freed.
    if (paletteTag == SPRITE_TAG_NONE)
    {
        sCreatingSpriteTemplate.paletteTag = SPRITE_TAG_NONE;
        const u32 *pal = isTrainer
                             ? (const u32 *)PcPtrAtChecked(TrainerPalette(species)->data, COMPRESSED_DATA_HEADER_SIZE)
                             : GetCritterSpritePalFromSpeciesAndPersonality(species, otId, personality);
        // A slot covers 16 colours, so slot 2 is written from OBJ_PLTT_OFFSET + 32. With no
        // palette data or a slot past the last, the load is skipped and the picture is still
        // created.
        if (pal != nullptr && paletteSlot < MAX_SPRITE_PALETTES)
            LoadCompressedPalette(pal, (u16)(OBJ_PLTT_OFFSET + paletteSlot * 16), PLTT_SIZE_4BPP);
    }
    else
    {
        sCreatingSpriteTemplate.paletteTag = paletteTag;
        LoadCompressedSpritePalette(isTrainer ? TrainerPalette(species)
                                              : GetCritterSpritePalStructFromOtIdPersonality(species, otId, personality));
    }
}

// --- Creating and freeing ---

u16 CreatePicSprite(u16 species, u32 otId, u32 personality, bool8 isFrontPic, s16 x, s16 y, u8 paletteSlot,
                    u16 paletteTag, bool8 isTrainer, bool8 ignoreQuadrix)
{
    PicData *pic = nullptr;
    // The first free record is looked up before any memory is taken, so a full pool returns
    // PIC_SPRITE_NONE with nothing to undo.
    for (PicData &candidate : sSpritePics)
    {
        if (!candidate.active)
        {
            pic = &candidate;
            break;
        }
    }
    if (pic == nullptr)
        return PIC_SPRITE_NONE;
    u8 *frames = (u8 *)Alloc(PIC_SPRITE_DATA_SIZE);
    if (frames == nullptr)
        return PIC_SPRITE_NONE;
    SpriteFrameImage *images = (SpriteFrameImage *)Alloc(PIC_SPRITE_FRAMES * sizeof(SpriteFrameImage));
    if (images == nullptr)
    {
        // The frame buffer has no record yet, so it must be given back here or it would leak.
        Free(frames);
        return PIC_SPRITE_NONE;
    }
    DecompressPic(species, personality, isFrontPic, frames, isTrainer, ignoreQuadrix);
    // All frames share one buffer, frame i starting at i * PIC_SPRITE_FRAME_SIZE. The entries
    // point into it, so the buffer has to live as long as the sprite does.
    for (u32 i = 0; i < PIC_SPRITE_FRAMES; i++)
        images[i] = SpriteFrameImage{frames + i * PIC_SPRITE_FRAME_SIZE, PIC_SPRITE_FRAME_SIZE};

    sCreatingSpriteTemplate.tileTag = SPRITE_TAG_NONE;
    sCreatingSpriteTemplate.oam = sOamData_Normal;
    sCreatingSpriteTemplate.anims = isTrainer ? gTrainerFrontAnimsPtrTable[0] : AnimTable(gAnims_CritterPic);
    sCreatingSpriteTemplate.images = SpriteFrameImageTable(images, PIC_SPRITE_FRAMES);
    sCreatingSpriteTemplate.affineAnims = gDummySpriteAffineAnimTable;
    sCreatingSpriteTemplate.callback = DummyPicSpriteCallback;
    // Has to come before CreateSprite, because it also writes the template's palette tag.
    LoadPicPaletteByTagOrSlot(species, otId, personality, paletteSlot, paletteTag, isTrainer);

    u8 spriteId = CreateSprite(&sCreatingSpriteTemplate, x, y, 0);
    // An untagged palette was loaded straight into paletteSlot, so the sprite has to be pointed at
    // that slot by hand.
    if (paletteTag == SPRITE_TAG_NONE)
        gSprites[spriteId].oam.paletteNum = paletteSlot;
    *pic = PicData{frames, images, paletteTag, spriteId, TRUE};
    return spriteId;
}

u16 CreateCritterPicSprite(u16 species, u32 otId, u32 personality, bool8 isFrontPic, s16 x, s16 y, u8 paletteSlot,
                           u16 paletteTag, bool8 ignoreQuadrix)
{
    return CreatePicSprite(species, otId, personality, isFrontPic, x, y, paletteSlot, paletteTag, FALSE,
                           ignoreQuadrix);
}

u16 CreateCritterPicSprite_HandleQuadrix(u16 species, u32 otId, u32 personality, bool8 isFrontPic, s16 x, s16 y,
                                         u8 paletteSlot, u16 paletteTag)
{
    return CreatePicSprite(species, otId, personality, isFrontPic, x, y, paletteSlot, paletteTag, FALSE, FALSE);
}

// A trainer picture has no owner id or personality, hence the zeros. The last FALSE has no effect,
// since DecompressPic returns from its trainer branch before it looks at ignoreQuadrix.
u16 CreateTrainerPicSprite(u16 picId, bool8 isFrontPic, s16 x, s16 y, u8 paletteSlot, u16 paletteTag)
{
    return CreatePicSprite(picId, 0, 0, isFrontPic, x, y, paletteSlot, paletteTag, TRUE, FALSE);
}

// Returns 0 once the picture is freed, or PIC_SPRITE_NONE when no active record has this sprite
// id. Clearing the record at the end keeps the same blocks from being freed twice.
static u16 FreeAndDestroyPicSpriteInternal(u16 spriteId)
{
    PicData *pic = nullptr;
    for (PicData &candidate : sSpritePics)
    {
        if (candidate.active && candidate.spriteId == spriteId)
        {
            pic = &candidate;
            break;
        }
    }
    if (pic == nullptr)
        return PIC_SPRITE_NONE;
    // An id above SPRITE_NONE is brought down to SPRITE_NONE so that the index stays bounded.
    Sprite *sprite = &gSprites[pic->spriteId <= SPRITE_NONE ? pic->spriteId : SPRITE_NONE];
    // A picture that got no sprite slot holds no palette slot either: the
    // slot its attributes name belongs to someone else.
    if (pic->paletteTag != SPRITE_TAG_NONE && sprite->inUse)
        FreeSpritePaletteByTag(GetSpritePaletteTagByPaletteNum(sprite->oam.paletteNum));
    // The palette tag above is found through the sprite's own palette number, so it is read before
    // the sprite is destroyed. The frames go last, after the sprite that uses them.
    DestroySprite(sprite);
    Free(pic->frames);
    Free(pic->images);
    *pic = PicData{};
    return 0;
}

u16 FreeAndDestroyCritterPicSprite(u16 spriteId)
{
    return FreeAndDestroyPicSpriteInternal(spriteId);
}

u16 FreeAndDestroyTrainerPicSprite(u16 spriteId)
{
    return FreeAndDestroyPicSpriteInternal(spriteId);
}

// --- Pictures in windows ---

u16 CreateTrainerCardSprite(u16 species, u32 otId, u32 personality, bool8 isFrontPic, u16 destX, u16 destY,
                            u8 paletteSlot, u8 windowId, bool8 isTrainer)
{
    // The picture is painted into window pixels, so no sprite and no pool record is made and the
    // caller has nothing to free. The buffer lives only for this call.
    u8 *buffer = (u8 *)Alloc(PIC_SPRITE_DATA_SIZE);
    if (buffer == nullptr)
        return PIC_SPRITE_NONE;
    DecompressPic(species, personality, isFrontPic, buffer, isTrainer, FALSE);
    BlitBitmapRectToWindow(windowId, buffer, 0, 0, CRITTER_PIC_WIDTH, CRITTER_PIC_WIDTH, destX, destY,
                           CRITTER_PIC_WIDTH, CRITTER_PIC_WIDTH);
    const u32 *pal = isTrainer ? (const u32 *)PcPtrAtChecked(TrainerPalette(species)->data, COMPRESSED_DATA_HEADER_SIZE)
                               : GetCritterSpritePalFromSpeciesAndPersonality(species, otId, personality);
    // Without OBJ_PLTT_OFFSET the colours go to the background palettes, which windows use: slot 3
    // starts at colour 48. If the palette is skipped, the pixels have been painted all the same.
    if (pal != nullptr && paletteSlot < 16)
        LoadCompressedPalette(pal, (u16)(paletteSlot * 16), PLTT_SIZE_4BPP);
    Free(buffer);
    return 0;
}

u16 LoadCritterPicInWindow(u16 species, u32 otId, u32 personality, bool8 isFrontPic, u8 paletteSlot, u8 windowId)
{
    return CreateTrainerCardSprite(species, otId, personality, isFrontPic, 0, 0, paletteSlot, windowId, FALSE);
}

u16 CreateTrainerCardTrainerPicSprite(u16 picId, bool8 isFrontPic, u16 destX, u16 destY, u8 paletteSlot,
                                      u8 windowId)
{
    return CreateTrainerCardSprite(picId, 0, 0, isFrontPic, destX, destY, paletteSlot, windowId, TRUE);
}

u16 PlayerGenderToFrontTrainerPicId(u8 gender, bool8 getClass)
{
    // With getClass TRUE the picture index is looked up through the facility class, where any
    // gender other than 0 counts as female. Otherwise the gender number itself is returned as the
    // id.
    if (getClass == TRUE)
        return gFacilityClassToPicIndex[gender == 0 ? FACILITY_CLASS_PLAYER_MALE : FACILITY_CLASS_PLAYER_FEMALE];
    return gender;
}
