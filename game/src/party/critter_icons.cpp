// The creatures' menu icons: image choice, icon sprites with their own frame
// copies, and the six shared icon palettes.
#include "party/critter_icons.h"

#include "critter/critter_info.h"
#include "item/mail_data.h"
#include "gfx/palette.h"

// Entries are addresses in the game data, not pointers, so IconImageAt resolves each before use.
// Species come first, and the lettered forms follow directly after the last species.
PC_ASSET_DATA(PcAddr, gCritterIconTable, CRITTER_ICON_TABLE_COUNT);
PC_ASSET_ADDRS(gCritterIconTable, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gCritterIcon_GlyphetA, CRITTER_ICON_IMAGE_BYTES);
PC_ASSET_DATA(u8, gCritterIcon_QuestionMark, CRITTER_ICON_IMAGE_BYTES);
PC_ASSET_DATA(u8, gCritterIconPaletteIndices, CRITTER_ICON_SPECIES);
PC_ASSET_DATA(u16, gCritterIconPalettes, CRITTER_ICON_PALETTE_COUNT * 16);
PC_ASSET_DATA(OamData, sCritterIconOamData, 1);
PC_ASSET_DATA(AnimCmd, sCritterIconAnimCmds, CRITTER_ICON_ANIM_COUNT *CRITTER_ICON_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(AffineAnimCmd, sCritterIconAffineAnimCmds,
              CRITTER_ICON_AFFINE_ANIM_COUNT *CRITTER_ICON_ANIM_CMD_CAPACITY);
// Byte counts indexed as shape * 4 + size. There are three rows, so a shape of 3 has to be refused
// before indexing.
PC_ASSET_DATA(u16, sSpriteImageSizes, 3 * 4);

#define MAX_ICON_SPECIES (CRITTER_ICON_SPECIES - 1)
#define GLYPHET_LETTERS 28

// Tags run consecutively with the palette index. CreateIconFromImage relies on this when it adds
// the index to CRITTER_ICON_PALETTE_TAG.
#define ICON_PALETTE(n)                                               \
    {                                                                 \
        &gCritterIconPalettes[(n)*16], CRITTER_ICON_PALETTE_TAG + (n) \
    }
const SpritePalette gCritterIconPaletteTable[CRITTER_ICON_PALETTE_COUNT] = {
    ICON_PALETTE(0),
    ICON_PALETTE(1),
    ICON_PALETTE(2),
    ICON_PALETTE(3),
    ICON_PALETTE(4),
    ICON_PALETTE(5),
};

// Each sequence fills a slot of fixed capacity in the flat command array, so sequence n starts at
// n * capacity, however few commands it uses.
#define ICON_ANIM(n) AnimSeq(&sCritterIconAnimCmds[(n)*CRITTER_ICON_ANIM_CMD_CAPACITY], CRITTER_ICON_ANIM_CMD_CAPACITY)
#define ICON_AFFINE(n) \
    AffineAnimSeq(&sCritterIconAffineAnimCmds[(n)*CRITTER_ICON_ANIM_CMD_CAPACITY], CRITTER_ICON_ANIM_CMD_CAPACITY)
static const AnimSeq sCritterIconAnims[CRITTER_ICON_ANIM_COUNT] = {
    ICON_ANIM(0),
    ICON_ANIM(1),
    ICON_ANIM(2),
    ICON_ANIM(3),
    ICON_ANIM(4),
};
static const AffineAnimSeq sCritterIconAffineAnims[CRITTER_ICON_AFFINE_ANIM_COUNT] = {ICON_AFFINE(0), ICON_AFFINE(1)};

// What a null image address shows.
static u8 sBlankIconImage[CRITTER_ICON_IMAGE_BYTES];   // writable data: a place of the image

// Each icon sprite's template and its one image: the image is the whole
// icon, of which the frame copies take one sprite image at a time.
static SpriteTemplate sIconSpriteTemplates[MAX_SPRITES];
static SpriteFrameImage sIconSpriteImages[MAX_SPRITES];

// --- Images ---

u8 GetGlyphetLetterByPersonality(u32 personality)
{
    if (personality == 0)
        return 0;
    // Packs the two low bits of each personality byte into one byte, the highest byte first. For
    // example 0x01020301 gives the pairs 01, 10, 11, 01, which is 109, and 109 % 28 is letter 25.
    u8 x = (u8)(((personality >> 18) & 0xC0) | ((personality >> 12) & 0x30) | ((personality >> 6) & 0x0C) |
                (personality & 0x03));
    // 256 is 9 * 28 + 4, so letters 0 to 3 come from ten packed values and the others from nine.
    return x % GLYPHET_LETTERS;
}

// The image an address of the game data names: blank frames for none, the
// question mark where it names no place holding a whole frame.
static const u8 *IconImageAt(PcAddr addr)
{
    if (addr == 0)
        return sBlankIconImage;
    const u8 *image = static_cast<const u8 *>(PcPtrAtChecked(addr, CRITTER_ICON_BYTES));
    return image != nullptr ? image : gCritterIcon_QuestionMark;
}

// The species' table entry, the second form for species 410 with extra 1.
static const u8 *SpeciesIconImage(u16 species, u32 extra)
{
    if (species > MAX_ICON_SPECIES)
        return gCritterIcon_QuestionMark;
    PcAddr addr = gCritterIconTable[species];
    // An empty entry must stay 0: adding the offset would make it an address and lose the blank
    // image.
    if (species == SPECIES_QUADRIX && extra == 1 && addr != 0)
        addr += CRITTER_ICON_SECOND_FORM;
    return IconImageAt(addr);
}

const u8 *GetCritterIconPtr(u16 species, u32 personality, u32 extra)
{
    // Letter 0 has an image of its own. Letters 1 to 27 use the table entries after the last
    // species, so letter 1 reads index MAX_ICON_SPECIES + 1. The extra argument plays no part
    // here.
    if (species == SPECIES_GLYPHET)
    {
        u8 letter = GetGlyphetLetterByPersonality(personality);
        if (letter == 0)
            return gCritterIcon_GlyphetA;
        return IconImageAt(gCritterIconTable[MAX_ICON_SPECIES + letter]);
    }
    return SpeciesIconImage(species, extra);
}

// Without a personality no letter can be chosen, so SPECIES_GLYPHET gets the table entry at its
// own number.
const u8 *GetCritterIconTiles(u16 species, u32 extra)
{
    return SpeciesIconImage(species, extra);
}

u16 MailSpeciesToIconSpecies(u16 mailSpecies)
{
    u16 letter;
    u16 species = MailSpeciesToSpecies(mailSpecies, &letter);
    // The letter is read only for this species. Other mail values are returned as they came in,
    // not as decoded, and those above the species range become 0.
    if (species == SPECIES_GLYPHET)
        return letter != 0 ? (u16)(MAX_ICON_SPECIES + letter) : SPECIES_GLYPHET;
    return mailSpecies <= MAX_ICON_SPECIES ? mailSpecies : 0;
}

// The result is an index into gCritterIconTable and may lie beyond MAX_ICON_SPECIES: letter 5
// gives MAX_ICON_SPECIES + 5, while letter 0 keeps the plain species number.
u16 GetIconSpecies(u16 species, u32 personality)
{
    if (species == SPECIES_GLYPHET)
    {
        u8 letter = GetGlyphetLetterByPersonality(personality);
        return letter != 0 ? (u16)(MAX_ICON_SPECIES + letter) : SPECIES_GLYPHET;
    }
    return species > MAX_ICON_SPECIES ? 0 : species;
}

// --- Palettes ---

u8 GetValidCritterIconPalIndex(u16 species)
{
    // Lettered table indices also exceed this bound and so get palette 0.
    if (species > MAX_ICON_SPECIES)
        return 0;
    u8 index = gCritterIconPaletteIndices[species];
    // The index comes from asset data. Limiting it here lets the callers index
    // gCritterIconPaletteTable without a check.
    return index < CRITTER_ICON_PALETTE_COUNT ? index : 0;
}

u8 GetCritterIconPaletteIndexFromSpecies(u16 species)
{
    return GetValidCritterIconPalIndex(species);
}

const u16 *GetValidCritterIconPalettePtr(u16 species)
{
    return gCritterIconPaletteTable[GetValidCritterIconPalIndex(species)].data;
}

void LoadCritterIconPalettes(void)
{
    for (u8 i = 0; i < CRITTER_ICON_PALETTE_COUNT; i++)
        LoadSpritePalette(&gCritterIconPaletteTable[i]);
}

void SafeLoadCritterIconPalette(u16 species)
{
    const SpritePalette *palette = &gCritterIconPaletteTable[GetValidCritterIconPalIndex(species)];
    // 0xFF means that no loaded palette has the tag. Icons share palettes, so one that is already
    // present is left in place.
    if (IndexOfSpritePaletteTag(palette->tag) == 0xFF)
        LoadSpritePalette(palette);
}

void LoadCritterIconPalette(u16 species)
{
    SafeLoadCritterIconPalette(species);
}

void FreeCritterIconPalettes(void)
{
    for (u8 i = 0; i < CRITTER_ICON_PALETTE_COUNT; i++)
        FreeSpritePaletteByTag(gCritterIconPaletteTable[i].tag);
}

// The palette is freed by its tag with no count of its users, so no other icon with the same
// palette index should still need it.
void SafeFreeCritterIconPalette(u16 species)
{
    FreeSpritePaletteByTag(gCritterIconPaletteTable[GetValidCritterIconPalIndex(species)].tag);
}

void FreeCritterIconPalette(u16 species)
{
    SafeFreeCritterIconPalette(species);
}

void LoadCritterIconPalettesAt(u16 offset)
{
    // Six palettes of 16 colours take 96 entries. From offset 160 the last one fills 240 to 255; a
    // larger offset would pass entry 255, and nothing is loaded.
    if (offset > 160)
        return;
    for (u8 i = 0; i < CRITTER_ICON_PALETTE_COUNT; i++)
        LoadPalette(gCritterIconPaletteTable[i].data, (u16)(offset + i * 16), 32);
}

// --- Sprites ---

// Bytes of one sprite image of the sprite's shape and size; 0 for a shape
// the hardware does not have.
static u16 SpriteImageSize(const Sprite *sprite)
{
    if (sprite->oam.shape >= 3)
        return 0;
    return sSpriteImageSizes[sprite->oam.shape * 4 + sprite->oam.size];
}

u8 CreateCritterIconSprite(const CritterIconSpriteTemplate *iconTemplate, s16 x, s16 y, u8 subpriority)
{
    const OamData *oam = iconTemplate->oam != nullptr ? iconTemplate->oam : &gDummyOamData[0];
    u16 size = oam->shape < 3 ? sSpriteImageSizes[oam->shape * 4 + oam->size] : 0;
    SpriteFrameImage image = {iconTemplate->image, size};
    SpriteTemplate spriteTemplate = {SPRITE_TAG_NONE, iconTemplate->paletteTag, oam,
                                     iconTemplate->anims, SpriteFrameImageTable(&image, 1),
                                     iconTemplate->affineAnims, iconTemplate->callback};
    // CreateSprite is given a template and an image table that are locals of this call, so every
    // pointer to them must be replaced below before returning.
    u8 spriteId = CreateSprite(&spriteTemplate, x, y, subpriority);
    if (spriteId >= MAX_SPRITES)
        return spriteId;
    // The sprite keeps records of its own slot, which outlive this call.
    sIconSpriteImages[spriteId] = image;
    sIconSpriteTemplates[spriteId] = spriteTemplate;
    // The copied template still refers to the local image, so its table is pointed at the kept
    // record.
    sIconSpriteTemplates[spriteId].images = SpriteFrameImageTable(&sIconSpriteImages[spriteId], 1);
    Sprite *sprite = &gSprites[spriteId];
    sprite->template_ = &sIconSpriteTemplates[spriteId];
    sprite->images = sIconSpriteTemplates[spriteId].images;
    // The sprite's ordinary animation is held still, because UpdateCritterIconFrame does the frame
    // stepping.
    sprite->animPaused = TRUE;
    sprite->animBeginning = FALSE;
    return spriteId;
}

// Sets the palette tag but loads no palette; the caller does that with one of the load functions
// above.
static u8 CreateIconFromImage(const u8 *image, u16 species, SpriteCallback callback, s16 x, s16 y, u8 subpriority)
{
    CritterIconSpriteTemplate iconTemplate = {
        &sCritterIconOamData[0],
        image,
        sCritterIconAnims,
        sCritterIconAffineAnims,
        callback,
        (u16)(CRITTER_ICON_PALETTE_TAG + GetValidCritterIconPalIndex(species)),
    };
    u8 spriteId = CreateCritterIconSprite(&iconTemplate, x, y, subpriority);
    // Requests the first frame at once instead of waiting for the sprite's callback.
    if (spriteId < MAX_SPRITES)
        UpdateCritterIconFrame(&gSprites[spriteId]);
    return spriteId;
}

u8 CreateCritterIcon(u16 species, SpriteCallback callback, s16 x, s16 y, u8 subpriority, u32 personality, u8 extra)
{
    return CreateIconFromImage(GetCritterIconPtr(species, personality, extra), species, callback, x, y, subpriority);
}

u8 CreateCritterIcon_HandleQuadrix(u16 species, SpriteCallback callback, s16 x, s16 y, u8 subpriority, u8 extra)
{
    return CreateIconFromImage(GetCritterIconTiles(species, extra), species, callback, x, y, subpriority);
}

// Returns the index of the next command after showing a frame, and 0 on calls that wait, jump or
// stop. A frame with duration 6 takes the call that shows it plus six that count down.
u8 UpdateCritterIconFrame(Sprite *sprite)
{
    if (sprite->animDelayCounter != 0)
    {
        sprite->animDelayCounter--;
        return 0;
    }
    const AnimSeq *seq = sprite->anims.At(sprite->animNum);
    const AnimCmd *cmd = seq != nullptr ? seq->At(sprite->animCmdIndex) : nullptr;
    if (cmd == nullptr)
        return 0;
    if (cmd->type == ANIM_CMD_JUMP)
    {
        // A jump restarts at command 0 whatever its target, and uses up one call without changing
        // the image.
        sprite->animCmdIndex = 0;
        return 0;
    }
    // Other negative commands leave the index where it is, so the last image stays.
    if (cmd->type < 0)
        return 0;
    u16 size = SpriteImageSize(sprite);
    const SpriteFrameImage *image = sprite->images.At(0);
    if (size != 0 && image != nullptr && image->data != nullptr)
    {
        // The frame is read only inside the place that holds the image.
        u32 offset = (u32)cmd->frame.imageValue * size;
        u32 room = PcPlaceRoom(PcAddrOf(image->data));
        u32 tileOffset = (u32)sprite->oam.tileNum * SPRITE_TILE_BYTES;
        if (offset < room && tileOffset + size <= SPRITE_TILES_SIZE)
        {
            // A frame cut off by the end of its place is copied in part: with offset 512, size 512
            // and room 700, 188 bytes are copied.
            u32 length = room - offset < size ? room - offset : size;
            RequestSpriteCopy((const u8 *)image->data + offset, SPRITE_TILES + tileOffset, (u16)length);
        }
    }
    // The timing advances even when no copy was requested.
    sprite->animDelayCounter = cmd->frame.duration;
    sprite->animCmdIndex++;
    return sprite->animCmdIndex;
}

void SpriteCB_CritterIcon(Sprite *sprite)
{
    UpdateCritterIconFrame(sprite);
}

void DestroyCritterIconInternal(Sprite *sprite)
{
    // Only a used slot of gSprites passes, which makes the index below valid and a second call on
    // a destroyed icon harmless.
    if (sprite < &gSprites[0] || sprite >= &gSprites[MAX_SPRITES] || !sprite->inUse)
        return;
    u8 spriteId = (u8)(sprite - gSprites);
    // The shape may have changed since creation, so the size is taken again before DestroySprite
    // sees the image table.
    sIconSpriteImages[spriteId].size = SpriteImageSize(sprite);
    sprite->images = SpriteFrameImageTable(&sIconSpriteImages[spriteId], 1);
    DestroySprite(sprite);
}

void DestroyCritterIcon(Sprite *sprite)
{
    DestroyCritterIconInternal(sprite);
}

void SetPartyHPBarSprite(Sprite *sprite, u8 animNum)
{
    sprite->animNum = animNum;
    // With no delay left, the next UpdateCritterIconFrame call shows the new sequence's first
    // frame instead of waiting out the old one.
    sprite->animDelayCounter = 0;
    sprite->animCmdIndex = 0;
}
