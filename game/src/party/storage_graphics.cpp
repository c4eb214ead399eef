// Storage screen graphics: the 40 icon tile slots in the reserved sprite
// tiles with their reference counts, box, party and carried icons and their
// animations, the box task, wallpapers in the 64-column map of layer 2, the
// box scroll, the wallpaper change with its white fade, the title drawn under
// two alternating tile tags and the scroll arrows.
#include "party/storage_graphics.h"

#include <cstring>

#include "critter/critter_info.h"
#include "gfx/bg.h"
#include "gfx/string_util.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "constants/characters.h"
#include "gfx/text_boxes.h"
#include "party/critter_icons.h"
#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "system/bios.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(Wallpaper, sWallpapers, 16);
PC_ASSET_ADDRS(sWallpapers, offsetof(Wallpaper, tiles), sizeof(Wallpaper));
PC_ASSET_ADDRS(sWallpapers, offsetof(Wallpaper, tileMap), sizeof(Wallpaper));
PC_ASSET_ADDRS(sWallpapers, offsetof(Wallpaper, palettes), sizeof(Wallpaper));
PC_ASSET_DATA(u16, sBoxTitleColors, 16 * 2);
PC_ASSET_DATA(OamData, sOamData_CritterIcon, 1);
PC_ASSET_DATA(OamData, sOamData_BoxTitle, 1);
PC_ASSET_DATA(OamData, sOamData_BoxScrollArrow, 1);
PC_ASSET_DATA(u8, sBoxScrollArrow_Gfx, BOX_SCROLL_ARROW_TILES_SIZE);
PC_ASSET_DATA(AnimCmd, sAnimCmds_BoxScrollArrow, 2 * BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY);

// Object tiles start 0x10000 bytes into video memory; icon slot i sits i * ICON_SLOT_BYTES further
// on, at the very start of the object tiles.
#define OBJ_VRAM_OFFSET 0x10000
#define ST_OAM_OBJ_BLEND 1
#define ST_OAM_AFFINE_NORMAL 1
#define BG2CNT_BOX 0x5B0A   // priority 2, tile block 2, map block 27, 64 x 32 tiles
#define WALLPAPER_COLUMNS 20
#define WALLPAPER_ROWS 18
#define MAP_COLUMNS 64
#define IN_BOX_ROWS 5
// Slot 0 gives tile number 0, which is a valid result, so a full pool needs a value that no slot
// can yield.
#define NO_ICON_TILES 0xFFFF

// The icons hold no animation of their own: their frame is the tile slot.
static const AnimCmd sAnim_IconStill[] = {ANIM_END};
static const AnimSeq sAnims_IconStill[] = {sAnim_IconStill};

// Scale 256 is full size, and the two values change it on each frame. 120 frames of -2 take it
// from 256 down to 16, a shrink to almost nothing.
static const AffineAnimCmd sAffineAnim_ReleaseCritter_Release[] = {
    AFFINE_ANIM_FRAME(-2, -2, 0, 120),
    AFFINE_ANIM_END,
};
// A frame of length 0 sets the scale outright, so this starts at 16, where the release animation
// stopped. 15 frames of +16 then add 240 and end at the full 256.
static const AffineAnimCmd sAffineAnim_ReleaseCritter_ComeBack[] = {
    AFFINE_ANIM_FRAME(16, 16, 0, 0),
    AFFINE_ANIM_FRAME(16, 16, 0, 15),
    AFFINE_ANIM_END,
};
static const AffineAnimSeq sAffineAnims_ReleaseCritter[] = {
    sAffineAnim_ReleaseCritter_Release,
    sAffineAnim_ReleaseCritter_ComeBack,
};

// CreateCritterIconSprite works on a copy of this template: the palette tag changes with the
// species, and the tile number is overwritten after creation with that of the pool slot.
static const SpriteTemplate sSpriteTemplate_CritterIcon = {
    GFXTAG_CRITTER_ICON,
    PALTAG_CRITTER_ICON_0,
    sOamData_CritterIcon,
    sAnims_IconStill,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCallbackDummy,
};

// The title's 512 bytes are two 32 x 16 frames of 8 tiles.
static const AnimCmd sAnim_BoxTitle_Left[] = {ANIM_FRAME(0, 5), ANIM_END};
// The right half starts at tile 8 because a 32 x 16 frame takes 4 x 2 tiles.
static const AnimCmd sAnim_BoxTitle_Right[] = {ANIM_FRAME(8, 5), ANIM_END};
static const AnimSeq sAnims_BoxTitle[] = {sAnim_BoxTitle_Left, sAnim_BoxTitle_Right};

static const SpriteTemplate sSpriteTemplate_BoxTitle = {
    GFXTAG_BOX_TITLE,
    PALTAG_BOX_TITLE,
    sOamData_BoxTitle,
    sAnims_BoxTitle,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCallbackDummy,
};

static void SpriteCB_BoxScrollArrow(Sprite *sprite);

// Both animations lie in one command table, each in a section of fixed capacity, so animation n
// starts at n times that capacity.
#define ARROW_ANIM(n) AnimSeq(&sAnimCmds_BoxScrollArrow[(n)*BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY], BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY)
static const AnimSeq sAnims_BoxScrollArrow[] = {ARROW_ANIM(0), ARROW_ANIM(1)};

static const SpriteTemplate sSpriteTemplate_BoxScrollArrow = {
    GFXTAG_BOX_SCROLL_ARROW,
    PALTAG_MISC_2,
    sOamData_BoxScrollArrow,
    sAnims_BoxScrollArrow,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCB_BoxScrollArrow,
};

static const SpriteSheet sSpriteSheet_BoxScrollArrow = {sBoxScrollArrow_Gfx, BOX_SCROLL_ARROW_TILES_SIZE,
                                                        GFXTAG_BOX_SCROLL_ARROW};

// Turns an id from CreateSprite into a pointer. An id of MAX_SPRITES or more means no sprite was
// made and becomes null, which the callers must test for.
static Sprite *SpriteOrNull(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

// Centre of a box column: column 0 gives 100 and column 5 gives 220. The scroll code uses the same
// formula for its targets, so both must stay in step.
static s16 BoxIconX(u8 column)
{
    return (s16)(100 + 24 * column);
}

// Row 0 gives 44 and row 4 gives 140.
static s16 BoxIconY(u8 row)
{
    return (s16)(44 + 24 * row);
}

// The first party slot stands alone at 104, 64. The others form a column at x 152, 24 pixels
// apart: slot 1 gives y 16 and slot 5 gives y 112. The id is not range checked here.
static void PartySlotPos(u16 partyId, s16 *x, s16 *y)
{
    if (partyId == 0)
    {
        *x = 104;
        *y = 64;
    }
    else
    {
        *x = 152;
        *y = (s16)(24 * partyId - 8);
    }
}

// --- Icon pool ---

void InitCritterIconFields(void)
{
    // Only forgets pointers and counts; no sprite is destroyed. Icons that are still alive at this
    // point would lose both their owner and their claim on a tile slot, so this belongs before the
    // first icon is created.
    LoadCritterIconPalettes();
    for (u16 i = 0; i < MAX_CRITTER_ICONS; i++)
    {
        gStorage->numIconsPerSpecies[i] = 0;
        gStorage->iconSpeciesList[i] = 0;
    }
    for (u16 i = 0; i < PARTY_SIZE; i++)
        gStorage->partySprites[i] = nullptr;
    for (u16 i = 0; i < IN_BOX_COUNT; i++)
        gStorage->boxCrittersSprites[i] = nullptr;
    gStorage->movingCritterSprite = nullptr;
    gStorage->shiftCritterSpritePtr = nullptr;
    gStorage->releaseCritterSpritePtr = nullptr;
}

// The first frame of the icon species' image; null (blank tiles) when its
// address is none or names no place that holds a frame.
static const u8 *IconSlotTiles(u16 iconSpecies)
{
    // The bounds test has to come before the table read below.
    if (iconSpecies >= CRITTER_ICON_TABLE_COUNT)
        return nullptr;
    PcAddr addr = gCritterIconTable[iconSpecies];
    if (addr == 0)
        return nullptr;
    // The address is moved to the second form before the range check, so the check covers the
    // bytes of that form and not those of the first.
    if (iconSpecies == SPECIES_QUADRIX)
        addr += CRITTER_ICON_SECOND_FORM;
    if (PcPtrAtChecked(addr, CRITTER_ICON_BYTES) == nullptr)
        return nullptr;
    // Letter forms come straight from the table; the species' own image as
    // the icon code serves it.
    if (iconSpecies >= CRITTER_ICON_SPECIES)
        return static_cast<const u8 *>(PcPtrAt(addr));
    return GetCritterIconTiles(iconSpecies, TRUE);
}

// Finds the tile slot for an icon species and takes one reference on it. Icons of the same species
// share a slot, so the pool limits the number of different species shown, not the number of icons.
// Returns the slot's first tile number, or NO_ICON_TILES when every slot is held by another
// species.
u16 TryLoadCritterIconTiles(u16 species)
{
    u16 i;
    for (i = 0; i < MAX_CRITTER_ICONS; i++)
    {
        if (gStorage->iconSpeciesList[i] == species)
            break;
    }
    if (i == MAX_CRITTER_ICONS)
    {
        // No slot holds this species yet, so take the first free one. Species 0 in the list marks
        // a free slot.
        for (i = 0; i < MAX_CRITTER_ICONS; i++)
        {
            if (gStorage->iconSpeciesList[i] == 0)
                break;
        }
        if (i == MAX_CRITTER_ICONS)
            return NO_ICON_TILES;
    }
    gStorage->iconSpeciesList[i] = species;
    // One reference for each successful call; each needs a matching RemoveSpeciesFromIconList, or
    // the slot stays taken after its last icon is gone.
    gStorage->numIconsPerSpecies[i]++;
    u8 *dest = &gPcVram[OBJ_VRAM_OFFSET + i * ICON_SLOT_BYTES];
    const u8 *tiles = IconSlotTiles(species);
    // The image is written on each call, also when the slot was already shared. Without an image
    // the slot is blanked, so tiles of an earlier species do not show through.
    if (tiles != nullptr)
        memcpy(dest, tiles, ICON_SLOT_BYTES);
    else
        memset(dest, 0, ICON_SLOT_BYTES);
    return (u16)(i * ICON_SLOT_TILES);
}

// Gives back one reference and frees the slot when the last one goes. The argument must be the
// icon species under which the slot was taken, meaning the result of GetIconSpecies, not the
// critter's plain species. A species that is not in the list changes nothing.
void RemoveSpeciesFromIconList(u16 species)
{
    for (u16 i = 0; i < MAX_CRITTER_ICONS; i++)
    {
        if (gStorage->iconSpeciesList[i] == species)
        {
            if (gStorage->numIconsPerSpecies[i] != 0)
                gStorage->numIconsPerSpecies[i]--;
            if (gStorage->numIconsPerSpecies[i] == 0)
                gStorage->iconSpeciesList[i] = 0;
            break;
        }
    }
}

// Takes a tile slot first and a sprite second, and returns null when either runs out. Callers
// store the result as it is, so a null entry in the sprite arrays can mean an empty position or a
// failed creation.
Sprite *CreateCritterIconSprite(u16 species, u32 personality, s16 x, s16 y, u8 oamPriority, u8 subpriority)
{
    SpriteTemplate spriteTemplate = sSpriteTemplate_CritterIcon;
    // From here on species is the icon species, which can depend on the personality. Palette, tile
    // slot and the later release all go by this value.
    species = GetIconSpecies(species, personality);
    spriteTemplate.paletteTag = (u16)(PALTAG_CRITTER_ICON_0 + GetValidCritterIconPalIndex(species));
    u16 tileNum = TryLoadCritterIconTiles(species);
    if (tileNum == NO_ICON_TILES)
        return nullptr;
    Sprite *sprite = SpriteOrNull(CreateSprite(&spriteTemplate, x, y, subpriority));
    if (sprite == nullptr)
    {
        // The tile slot was already counted, so the reference must go back, or it would leak with
        // each failed creation.
        RemoveSpeciesFromIconList(species);
        return nullptr;
    }
    sprite->oam.tileNum = tileNum;
    sprite->oam.priority = oamPriority;
    // DestroyBoxCritterIcon reads this to find the slot to release, so no callback may use data[0]
    // of an icon for anything else.
    sprite->data[0] = (s16)species;
    return sprite;
}

// Releases the tile reference before the sprite, since the species is read from the sprite's own
// data. Pointers that the caller holds are not cleared; DestroyIconIn does both.
void DestroyBoxCritterIcon(Sprite *sprite)
{
    if (sprite == nullptr)
        return;
    RemoveSpeciesFromIconList((u16)sprite->data[0]);
    DestroySprite(sprite);
}

// A lower priority number is drawn in front. Over the box a carried icon shares priority 2 with
// the box icons; elsewhere it gets 1, like the party icons.
u8 GetCritterIconPriorityByCursorArea(void)
{
    return IsCursorInBox() ? 2 : 1;
}

// Clearing the owner's pointer along with the sprite makes a second call on the same slot do
// nothing.
static void DestroyIconIn(Sprite **slot)
{
    if (*slot != nullptr)
    {
        DestroyBoxCritterIcon(*slot);
        *slot = nullptr;
    }
}

// --- Box icons ---

void InitBoxCritterSprites(u8 boxId)
{
    // Fills the whole sprite array for a box. Old pointers are overwritten without destroying
    // their sprites, so the icons of an earlier box must be gone by now.
    for (u8 position = 0; position < IN_BOX_COUNT; position++)
    {
        u16 species = (u16)GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_SPECIES_OR_EGG);
        u8 column = position % IN_BOX_COLUMNS;
        if (species != 0)
        {
            // The subpriority falls from 19 in column 0 to 14 in column 5. Lower values are drawn
            // in front, so where neighbours overlap the right one covers the left one.
            u32 personality = GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_PERSONALITY);
            gStorage->boxCrittersSprites[position] = CreateCritterIconSprite(
                species, personality, BoxIconX(column), BoxIconY(position / IN_BOX_COLUMNS), 2, (u8)(19 - column));
        }
        else
        {
            gStorage->boxCrittersSprites[position] = nullptr;
        }
    }
    // When items are being moved, icons of critters that hold nothing are blended, which sets them
    // apart from those with an item to take.
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
    {
        for (u8 position = 0; position < IN_BOX_COUNT; position++)
        {
            Sprite *sprite = gStorage->boxCrittersSprites[position];
            if (sprite != nullptr && GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_HELD_ITEM) == 0)
                sprite->oam.objMode = ST_OAM_OBJ_BLEND;
        }
    }
}

void CreateBoxCritterIconAtPos(u8 boxPosition)
{
    if (boxPosition >= IN_BOX_COUNT)
        return;
    // Reads the current box, not a given one. An empty position returns without touching the
    // sprite pointer, and a filled one overwrites it, so an icon already there must be destroyed
    // beforehand.
    u16 species = (u16)GetCurrentBoxCritterData(boxPosition, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    if (species == 0)
        return;
    u8 column = boxPosition % IN_BOX_COLUMNS;
    u32 personality = GetCurrentBoxCritterData(boxPosition, CRITTER_FIELD_PERSONALITY, nullptr);
    Sprite *sprite = CreateCritterIconSprite(species, personality, BoxIconX(column),
                                             BoxIconY(boxPosition / IN_BOX_COLUMNS), 2, (u8)(19 - column));
    gStorage->boxCrittersSprites[boxPosition] = sprite;
    // Unlike InitBoxCritterSprites this does not look at the held item: in item mode the new icon
    // starts blended in any case. SetBoxCritterIconObjMode can change that afterwards.
    if (sprite != nullptr && gStorage->boxOption == OPTION_MOVE_ITEMS)
        sprite->oam.objMode = ST_OAM_OBJ_BLEND;
}

void DestroyBoxCritterIconAtPosition(u8 boxPosition)
{
    if (boxPosition < IN_BOX_COUNT)
        DestroyIconIn(&gStorage->boxCrittersSprites[boxPosition]);
}

void SetBoxCritterIconObjMode(u8 boxPosition, u8 objMode)
{
    // The mask keeps the value inside the two-bit object mode field.
    if (boxPosition < IN_BOX_COUNT && gStorage->boxCrittersSprites[boxPosition] != nullptr)
        gStorage->boxCrittersSprites[boxPosition]->oam.objMode = objMode & 3;
}

// --- Party icons ---

void CreatePartyCrittersSprites(bool8 visible)
{
    for (u16 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        gStorage->partySprites[i] = nullptr;
        // Only slots after the first are skipped when empty; slot 0 goes on to the icon creation
        // whatever species it reports.
        if (i != 0 && species == 0)
            continue;
        u32 personality = GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_PERSONALITY, nullptr);
        s16 x, y;
        PartySlotPos(i, &x, &y);
        gStorage->partySprites[i] = CreateCritterIconSprite(species, personality, x, y, 1, 12);
    }
    if (!visible)
    {
        // Slid in later by the panel. Every icon is taken, also one after an
        // empty slot.
        for (u16 i = 0; i < PARTY_SIZE; i++)
        {
            Sprite *sprite = gStorage->partySprites[i];
            if (sprite != nullptr)
            {
                // Lifts the icon by one screen height: slot 0 goes from y 64 to -96. Calls of
                // MovePartySprites that add up to +160 bring it back to its place.
                sprite->y -= 160;
                sprite->invisible = TRUE;
            }
        }
    }
    if (gStorage->boxOption == OPTION_MOVE_ITEMS)
    {
        for (u16 i = 0; i < PARTY_SIZE; i++)
        {
            Sprite *sprite = gStorage->partySprites[i];
            if (sprite != nullptr && GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_HELD_ITEM, nullptr) == 0)
                sprite->oam.objMode = ST_OAM_OBJ_BLEND;
        }
    }
}

void DestroyPartyCritterIcon(u8 partyId)
{
    if (partyId < PARTY_SIZE)
        DestroyIconIn(&gStorage->partySprites[partyId]);
}

// Empty slots are passed over by DestroyIconIn, so this can run on a party of any size.
void DestroyAllPartyCritterIcons(void)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
        DestroyPartyCritterIcon(i);
}

void SetPartyCritterIconObjMode(u8 partyId, u8 objMode)
{
    if (partyId < PARTY_SIZE && gStorage->partySprites[partyId] != nullptr)
        gStorage->partySprites[partyId]->oam.objMode = objMode & 3;
}

void MovePartySprites(s16 yDelta)
{
    for (u16 i = 0; i < PARTY_SIZE; i++)
    {
        Sprite *sprite = gStorage->partySprites[i];
        if (sprite == nullptr)
            continue;
        sprite->y += yDelta;
        // The unsigned type lets one comparison cover both edges: a sum of -10 becomes 65526 and
        // is hidden just like one of 193. This line also makes icons visible again as they slide
        // in.
        u16 posY = (u16)(sprite->y + sprite->y2 + sprite->centerToCornerVecY + 16);
        sprite->invisible = posY > 192;
    }
}

// data[1] = target slot, data[2]/[3] = position in eighths of a pixel,
// data[4]/[5] = step per frame in eighths, data[6] = frames left.
static void SpriteCB_MovePartySpriteToNextSlot(Sprite *sprite)
{
    // The position is kept in eighths so that steps smaller than a pixel add up. After the eight
    // steps one more call puts the icon on the exact slot position, which removes what the
    // divisions rounded away.
    if (sprite->data[6] != 0)
    {
        sprite->data[2] += sprite->data[4];
        sprite->data[3] += sprite->data[5];
        sprite->x = (s16)(sprite->data[2] / 8);
        sprite->y = (s16)(sprite->data[3] / 8);
        sprite->data[6]--;
        return;
    }
    u16 partyId = (u16)sprite->data[1];
    PartySlotPos(partyId, &sprite->x, &sprite->y);
    sprite->callback = SpriteCallbackDummy;
    // The sprite enters its new slot only on arrival. Until then no entry of partySprites points
    // to it.
    if (partyId < PARTY_SIZE)
        gStorage->partySprites[partyId] = sprite;
    // MovePartySpriteToNextSlot does not raise the count itself, so a move started directly may
    // arrive while it is 0; the test keeps it from going below.
    if (gStorage->numPartySpritesToCompact != 0)
        gStorage->numPartySpritesToCompact--;
}

void MovePartySpriteToNextSlot(Sprite *sprite, u16 partyId)
{
    if (sprite == nullptr)
        return;
    s16 x, y;
    PartySlotPos(partyId, &x, &y);
    sprite->data[1] = (s16)partyId;
    sprite->data[2] = (s16)(sprite->x * 8);
    sprite->data[3] = (s16)(sprite->y * 8);
    // The distance in eighths is spread over 8 frames. From slot 1 at 152, 16 to slot 0 at 104, 64
    // the steps are (832 - 1216) / 8 = -48 and (512 - 128) / 8 = 48, or 6 pixels left and 6 down
    // per frame.
    sprite->data[4] = (s16)((x * 8 - sprite->data[2]) / 8);
    sprite->data[5] = (s16)((y * 8 - sprite->data[3]) / 8);
    sprite->data[6] = 8;
    sprite->callback = SpriteCB_MovePartySpriteToNextSlot;
}

// Closes gaps in the party column. With icons in slots 0, 2 and 3, the icon of slot 2 heads for
// slot 1 and that of slot 3 for slot 2, and the count becomes 2.
void CompactPartySprites(void)
{
    gStorage->numPartySpritesToCompact = 0;
    u16 targetSlot = 0;
    for (u16 i = 0; i < PARTY_SIZE; i++)
    {
        if (gStorage->partySprites[i] == nullptr)
            continue;
        if (i != targetSlot)
        {
            MovePartySpriteToNextSlot(gStorage->partySprites[i], targetSlot);
            // The old slot is cleared now and the new one is filled by the callback, so
            // partySprites is incomplete until GetNumPartySpritesCompacting returns 0.
            gStorage->partySprites[i] = nullptr;
            gStorage->numPartySpritesToCompact++;
        }
        targetSlot++;
    }
}

u8 GetNumPartySpritesCompacting(void)
{
    return gStorage->numPartySpritesToCompact;
}

// --- The carried icon ---

static void SpriteCB_HeldCritter(Sprite *sprite)
{
    // Follows the cursor on each frame, 4 pixels below it and including its vertical offset. While
    // this callback is set, any other change to the icon's x or y is overwritten.
    const Sprite *cursor = gStorage->cursorSprite;
    if (cursor == nullptr)
        return;
    sprite->x = cursor->x;
    sprite->y = (s16)(cursor->y + cursor->y2 + 4);
}

void CreateMovingCritterIcon(void)
{
    u32 personality = GetCritterData3(&gStorage->movingCritter, CRITTER_FIELD_PERSONALITY, nullptr);
    u16 species = (u16)GetCritterData3(&gStorage->movingCritter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    // The start position 0, 0 does not matter, because the callback moves the icon to the cursor.
    // An earlier carried icon is not destroyed here; its pointer is simply replaced.
    Sprite *sprite = CreateCritterIconSprite(species, personality, 0, 0, GetCritterIconPriorityByCursorArea(), 7);
    gStorage->movingCritterSprite = sprite;
    if (sprite != nullptr)
        sprite->callback = SpriteCB_HeldCritter;
}

// Hands an existing icon from its slot to the cursor. No sprite or tile reference is created, only
// the owner changes, so the slot is emptied before the carried pointer is set.
void SetMovingCritterSprite(u8 mode, u8 position)
{
    Sprite **slot;
    if (mode == MODE_PARTY && position < PARTY_SIZE)
        slot = &gStorage->partySprites[position];
    else if (mode == MODE_BOX && position < IN_BOX_COUNT)
        slot = &gStorage->boxCrittersSprites[position];
    else
        return;
    Sprite *sprite = *slot;
    *slot = nullptr;
    gStorage->movingCritterSprite = sprite;
    if (sprite == nullptr)
        return;
    sprite->callback = SpriteCB_HeldCritter;
    sprite->oam.priority = GetCritterIconPriorityByCursorArea();
    // 7 lies below the 12 of party icons and the 14 to 19 of box icons, so at equal priority the
    // carried icon is in front.
    sprite->subpriority = 7;
}

// The reverse of SetMovingCritterSprite: the carried icon goes into a slot and gets back the
// priorities used there at creation. Any box id other than BOX_ID_PARTY means the box icons on
// screen. A position out of range returns early and leaves the icon carried.
void SetPlacedCritterSprite(u8 boxId, u8 position)
{
    Sprite *sprite = gStorage->movingCritterSprite;
    if (boxId == BOX_ID_PARTY)
    {
        if (position >= PARTY_SIZE)
            return;
        gStorage->partySprites[position] = sprite;
        if (sprite != nullptr)
        {
            sprite->oam.priority = 1;
            sprite->subpriority = 12;
        }
    }
    else
    {
        if (position >= IN_BOX_COUNT)
            return;
        gStorage->boxCrittersSprites[position] = sprite;
        if (sprite != nullptr)
        {
            sprite->oam.priority = 2;
            sprite->subpriority = (u8)(19 - position % IN_BOX_COLUMNS);
        }
    }
    // Without this the icon would go on following the cursor from its slot.
    if (sprite != nullptr)
        sprite->callback = SpriteCallbackDummy;
    gStorage->movingCritterSprite = nullptr;
}

void SetMovingCritterPriority(u8 priority)
{
    if (gStorage->movingCritterSprite != nullptr)
        gStorage->movingCritterSprite->oam.priority = priority & 3;
}

void DestroyMovingCritterIcon(void)
{
    DestroyIconIn(&gStorage->movingCritterSprite);
}

// Keeps the address of the array entry, not the sprite, so that ShiftCritters can swap the entry
// itself at the end. An invalid position stores null, and ShiftCritters then reports that it is
// finished at once.
void SetShiftCritterSpritePtr(u8 boxId, u8 position)
{
    if (boxId == BOX_ID_PARTY)
        gStorage->shiftCritterSpritePtr = position < PARTY_SIZE ? &gStorage->partySprites[position] : nullptr;
    else
        gStorage->shiftCritterSpritePtr = position < IN_BOX_COUNT ? &gStorage->boxCrittersSprites[position] : nullptr;
    // The following callback would undo the vertical steps of the swap on each frame.
    if (gStorage->movingCritterSprite != nullptr)
        gStorage->movingCritterSprite->callback = SpriteCallbackDummy;
    gStorage->shiftTimer = 0;
}

// Swaps the carried and the placed icon on screen. To be called once per frame: it returns TRUE
// for 16 calls and FALSE after that.
bool8 ShiftCritters(void)
{
    if (gStorage->shiftCritterSpritePtr == nullptr || gStorage->shiftTimer == 16)
        return FALSE;
    gStorage->shiftTimer++;
    Sprite *placed = *gStorage->shiftCritterSpritePtr;
    Sprite *carried = gStorage->movingCritterSprite;
    // The index runs over half a turn of the 256-step sine: timer 8 reads the peak at 64 and timer
    // 16 reads 128, back at zero. The icons swing apart sideways in opposite directions and end
    // with no offset.
    s16 bow = (s16)(gSineTable[gStorage->shiftTimer * 8] / 16);
    if (placed != nullptr)
    {
        // Only odd timer values move the icons vertically, which makes 8 pixels over the 16 steps:
        // the placed icon rises and the carried one sinks.
        if (gStorage->shiftTimer & 1)
            placed->y--;
        placed->x2 = bow;
    }
    if (carried != nullptr)
    {
        if (gStorage->shiftTimer & 1)
            carried->y++;
        carried->x2 = (s16)-bow;
    }
    // The drawing order changes when the icons are furthest apart, where it shows least. The
    // carried icon must copy the old values before the placed one is given those of a carried
    // icon.
    if (gStorage->shiftTimer == 8 && placed != nullptr)
    {
        if (carried != nullptr)
        {
            carried->oam.priority = placed->oam.priority;
            carried->subpriority = placed->subpriority;
        }
        placed->oam.priority = GetCritterIconPriorityByCursorArea();
        placed->subpriority = 7;
    }
    if (gStorage->shiftTimer == 16)
    {
        // Only now do the owners change, so until the last step both pointers still describe the
        // state before the swap. The icon that was in the slot then follows the cursor.
        gStorage->movingCritterSprite = placed;
        *gStorage->shiftCritterSpritePtr = carried;
        if (placed != nullptr)
            placed->callback = SpriteCB_HeldCritter;
        if (carried != nullptr)
            carried->callback = SpriteCallbackDummy;
    }
    return TRUE;
}

// --- Release ---

void DoReleaseCritterAnim(u8 mode, u8 position)
{
    // As with the shift, the address of the owning pointer is kept, so the icon can later be
    // destroyed and its owner cleared in one go. With an invalid mode or position the earlier
    // pointer stays as it was.
    if (mode == MODE_PARTY && position < PARTY_SIZE)
        gStorage->releaseCritterSpritePtr = &gStorage->partySprites[position];
    else if (mode == MODE_BOX && position < IN_BOX_COUNT)
        gStorage->releaseCritterSpritePtr = &gStorage->boxCrittersSprites[position];
    else if (mode == MODE_MOVE)
        gStorage->releaseCritterSpritePtr = &gStorage->movingCritterSprite;
    else
        return;
    Sprite *sprite = *gStorage->releaseCritterSpritePtr;
    if (sprite != nullptr)
    {
        // Scaling needs an OAM matrix, which is taken here and given back in
        // DestroyReleaseCritterIcon.
        InitSpriteAffineAnim(sprite);
        sprite->oam.affineMode = ST_OAM_AFFINE_NORMAL;
        sprite->affineAnims = sAffineAnims_ReleaseCritter;
        StartSpriteAffineAnim(sprite, RELEASE_ANIM_RELEASE);
    }
}

// Polled once per frame. It stays TRUE during the shrinking and also on the call that hides the
// icon; the next call returns FALSE. The sprite is still allocated then, so it can either come
// back or be destroyed.
bool8 TryHideReleaseCritterSprite(void)
{
    if (gStorage->releaseCritterSpritePtr == nullptr)
        return FALSE;
    Sprite *sprite = *gStorage->releaseCritterSpritePtr;
    if (sprite == nullptr || sprite->invisible)
        return FALSE;
    if (sprite->affineAnimEnded)
        sprite->invisible = TRUE;
    return TRUE;
}

void DestroyReleaseCritterIcon(void)
{
    if (gStorage->releaseCritterSpritePtr == nullptr || *gStorage->releaseCritterSpritePtr == nullptr)
        return;
    // The matrix number is stored in the sprite, so the matrix has to be freed before the sprite
    // is.
    FreeOamMatrix((*gStorage->releaseCritterSpritePtr)->oam.matrixNum);
    DestroyIconIn(gStorage->releaseCritterSpritePtr);
}

void DoReleaseCritterComeBackAnim(void)
{
    if (gStorage->releaseCritterSpritePtr == nullptr)
        return;
    Sprite *sprite = *gStorage->releaseCritterSpritePtr;
    if (sprite != nullptr)
    {
        // The shrunken icon was hidden, not destroyed, so it only needs to be shown again and
        // scaled up.
        sprite->invisible = FALSE;
        StartSpriteAffineAnim(sprite, RELEASE_ANIM_COME_BACK);
    }
}

bool8 ResetReleaseCritterSpritePtr(void)
{
    if (gStorage->releaseCritterSpritePtr == nullptr)
        return FALSE;
    Sprite *sprite = *gStorage->releaseCritterSpritePtr;
    // The call that clears the pointer still returns TRUE, so the caller sees FALSE one call
    // later.
    if (sprite == nullptr || sprite->affineAnimEnded)
        gStorage->releaseCritterSpritePtr = nullptr;
    return TRUE;
}

// --- Wallpapers ---

// Entry of column x, row y of the 64 x 32 map: two 32 x 32 blocks side by
// side.
static u32 MapIndex(u32 x, u32 y)
{
    // Columns wrap at 64, which lets callers write across the right edge. Column 40 in row 2 gives
    // 1024 + 64 + 8 = 1096, in the second block; column 70 is column 6 again.
    x %= MAP_COLUMNS;
    return (x < 32 ? 0 : 1024) + y * 32 + (x & 31);
}

static void PutMapEntry(u8 *buffer, u32 x, u32 y, u16 entry)
{
    memcpy(buffer + 2 * MapIndex(x, y), &entry, sizeof(entry));
}

static void DrawWallpaper(u8 *buffer, const u16 *tilemap, s8 direction, u8 slot)
{
    // First map column of the wallpaper. With bg2_X at 0 it is 10 for direction 0, 34 for 1 and 50
    // for -1, that is 24 columns to either side of the picture shown. A negative sum still wraps
    // correctly as unsigned, because 64 divides the range of u32.
    u32 x = (u32)(gStorage->bg2_X / 8 + 24 * direction + 10 + MAP_COLUMNS) % MAP_COLUMNS;
    for (u32 row = 0; row < WALLPAPER_ROWS; row++)
    {
        for (u32 column = 0; column < WALLPAPER_COLUMNS; column++)
        {
            u16 entry = tilemap[row * WALLPAPER_COLUMNS + column];
            // Each of the two slots owns 256 tiles, so tile 5 becomes 261 in slot 1 and the other
            // picture's tiles stay untouched.
            u16 tile = (u16)(((entry & 0x3FF) + 256 * slot) & 0x3FF);
            // Palette 1 of the map becomes 4 in slot 0 and 6 in slot 1, matching where
            // LoadWallpaperGfx puts the first wallpaper palette. The 0x0C00 bits kept below are
            // the two flip flags.
            u16 palette = (u16)(((entry >> 12) + 3 + 2 * slot) & 0xF);
            PutMapEntry(buffer, x + column, row + 2, (u16)((entry & 0x0C00) | tile | palette << 12));
        }
    }
    if (direction == 0)
        return;
    // The scroll covers 24 columns and the picture only 20, so the 4 columns between the old and
    // new picture are blanked. They lie after the new picture when it is on the right and before
    // it when on the left; adding 60 equals subtracting 4 after wrapping.
    u32 gap = direction > 0 ? x + WALLPAPER_COLUMNS : x + MAP_COLUMNS - 4;
    for (u32 row = 2; row < 2 + WALLPAPER_ROWS; row++)
        for (u32 column = 0; column < 4; column++)
            PutMapEntry(buffer, gap + column, row, 0);
}

static void TrimOldWallpaper(u8 *buffer)
{
    // Starts just right of the 30 visible columns and clears 44 of the 64 in row 19, the last
    // wallpaper row. With bg2_X at 0 that is columns 30 to 63 and 0 to 9, so the picture shown in
    // columns 10 to 29 keeps its bottom row.
    u32 x = (u32)(gStorage->bg2_X / 8 + 30) % MAP_COLUMNS;
    for (u32 i = 0; i < 44; i++)
        PutMapEntry(buffer, x + i, 19, 0);
}

// Direction 0 replaces the picture in place; 1 or -1 prepares the new one beside it for a scroll.
// The copies to video memory are queued, so WaitForWallpaperGfxLoad has to report TRUE before the
// picture is relied on.
void LoadWallpaperGfx(u8 boxId, s8 direction)
{
    gStorage->wallpaperLoadBoxId = boxId;
    gStorage->wallpaperLoadDir = direction;
    if (direction != 0)
    {
        // Changing slots keeps the old picture's tiles and palettes intact while it scrolls out.
        // This must happen before the slot is read below.
        gStorage->wallpaperOffset = gStorage->wallpaperOffset == 0;
        TrimOldWallpaper(gStorage->wallpaperBgTilemapBuffer);
    }
    const Wallpaper *wallpaper = &sWallpapers[GetBoxWallpaper(boxId)];
    u8 slot = gStorage->wallpaperOffset;

    // The tilemap: at most the 20 x 18 entries, read only inside its place.
    memset(gStorage->wallpaperTilemap, 0, sizeof(gStorage->wallpaperTilemap));
    const void *tilemap = PcPtrAt(wallpaper->tileMap);
    if (tilemap != nullptr)
        PcLZ77UnComp(tilemap, PcPlaceRoom(wallpaper->tileMap), gStorage->wallpaperTilemap, WALLPAPER_TILEMAP_BYTES);
    DrawWallpaper(gStorage->wallpaperBgTilemapBuffer, gStorage->wallpaperTilemap, direction, slot);

    const void *palettes = PcPtrAtChecked(wallpaper->palettes, WALLPAPER_PALETTES_BYTES);
    if (palettes != nullptr)
    {
        // Offset in colours, not bytes: slot 0 starts at 64, which is palette 4, and slot 1 at 96,
        // which is palette 6.
        u16 offset = (u16)((slot + 2) * 32);
        // A scrolled-in wallpaper needs its colours on screen right away. In place only the
        // unfaded buffer is written, so the screen keeps its current colours until a fade brings
        // in the new ones.
        if (direction != 0)
            LoadPalette(palettes, offset, WALLPAPER_PALETTES_BYTES);
        else
            memcpy(&gPlttBufferUnfaded[offset], palettes, WALLPAPER_PALETTES_BYTES);
    }

    // The tiles: no more than the slot's 256 reach the layer.
    const void *tiles = PcPtrAtChecked(wallpaper->tiles, 4);
    if (tiles != nullptr)
        DecompressAndLoadBgGfxUsingHeap2(2, tiles, WALLPAPER_SLOT_TILES * 32, (u16)(slot * WALLPAPER_SLOT_TILES), 0);
    CopyBgTilemapBufferToVram(2);
}

bool8 WaitForWallpaperGfxLoad(void)
{
    // Tests the background copies as a whole, not those of one wallpaper.
    return !IsDma3ManagerBusyWithBgCopy();
}

// Stores the choice and rewinds the state machine. The picture itself changes only through
// repeated calls of DoWallpaperGfxChange until it returns FALSE.
void SetWallpaperForCurrentBox(u8 wallpaperId)
{
    SetBoxWallpaper(StorageGetCurrentBox(), wallpaperId);
    gStorage->wallpaperChangeState = 0;
}

bool8 DoWallpaperGfxChange(void)
{
    switch (gStorage->wallpaperChangeState)
    {
    case 0:
        // Fades to white only what wallpaperPalBits selects: the wallpaper palettes and the
        // title's sprite palette. Icons, cursor and other layers keep their colours.
        BeginNormalPaletteFade(gStorage->wallpaperPalBits, 1, 0, 16, 0xFFFF);
        gStorage->wallpaperChangeState++;
        break;
    case 1:
        if (!UpdatePaletteFade())
        {
            // The screen part is fully white here, so overwriting the tiles of the visible slot
            // goes unseen.
            LoadWallpaperGfx(StorageGetCurrentBox(), 0);
            gStorage->wallpaperChangeState++;
        }
        break;
    case 2:
        // Fading back before the copies are done would show a mix of the old and new picture.
        if (WaitForWallpaperGfxLoad())
        {
            // The title colours belong to the wallpaper. They go into the unfaded buffer before
            // the fade back starts, so the title returns in its new colours together with the
            // picture.
            CycleBoxTitleColor();
            BeginNormalPaletteFade(gStorage->wallpaperPalBits, 1, 16, 0, 0xFFFF);
            gStorage->wallpaperChangeState++;
        }
        break;
    case 3:
        if (!UpdatePaletteFade())
            gStorage->wallpaperChangeState++;
        break;
    // Stays here and keeps returning FALSE until SetWallpaperForCurrentBox sets the state to 0.
    case 4:
        return FALSE;
    }
    return TRUE;
}

// --- Opening a box ---

#define tState data[0]
#define tDmaIdx data[1]
#define tBoxId data[2]

void Task_InitBox(u8 taskId)
{
    Task *task = &gTasks[taskId];
    // One state per run: break moves on to the next state, while return repeats the same one on
    // the next frame.
    switch (task->tState)
    {
    case 0:
        gStorage->wallpaperOffset = 0;
        gStorage->bg2_X = 0;
        task->tDmaIdx = RequestDma3Fill(0, gStorage->wallpaperBgTilemapBuffer,
                                        sizeof(gStorage->wallpaperBgTilemapBuffer), 1);
        // A full queue: cleared here instead.
        if (task->tDmaIdx < 0)
            memset(gStorage->wallpaperBgTilemapBuffer, 0, sizeof(gStorage->wallpaperBgTilemapBuffer));
        break;
    case 1:
        // The map buffer must be empty before it is attached and drawn into; a fill finishing
        // later would wipe the wallpaper. A negative index means the buffer was cleared directly
        // and there is nothing to wait for.
        if (task->tDmaIdx >= 0 && WaitDma3Request(task->tDmaIdx) == -1)
            return;
        SetBgTilemapBuffer(2, gStorage->wallpaperBgTilemapBuffer);
        ShowBg(2);
        break;
    case 2:
        LoadWallpaperGfx((u8)task->tBoxId, 0);
        break;
    case 3:
        if (!WaitForWallpaperGfxLoad())
            return;
        // Title, arrows and icons appear only after the wallpaper has arrived, so they do not
        // stand on an empty background.
        InitBoxTitle((u8)task->tBoxId);
        CreateBoxScrollArrows();
        InitBoxCritterSprites((u8)task->tBoxId);
        // The size bits in this value make the map 64 columns wide, which MapIndex and the scroll
        // depend on.
        SetGpuReg(REG_OFFSET_BG2CNT, BG2CNT_BOX);
        break;
    case 4:
        DestroyTask(taskId);
        return;
    }
    task->tState++;
}

void CreateInitBoxTask(u8 boxId)
{
    u8 taskId = CreateTask(Task_InitBox, 2);
    // The id is set after the task is created and first read in state 2.
    if (taskId < NUM_TASKS)
        gTasks[taskId].tBoxId = boxId;
}

bool8 IsInitBoxActive(void)
{
    return FuncIsActiveTask(Task_InitBox);
}

#undef tState
#undef tDmaIdx
#undef tBoxId

// --- Title ---

#define sSpeed data[0]
#define sIncomingX data[1]
#define sIncomingDelay data[2]
// Shares data[1] with the incoming target x: a title is first incoming and later outgoing, and
// CreateIncomingBoxTitle sets the field anew for each role.
#define sOutgoingDelay data[1]

// The box name padded with 0x00 to 8 characters, drawn into the title tiles.
static void RenderBoxTitle(u8 boxId)
{
    const u8 *name = GetBoxNamePtr(boxId);
    static const u8 sNoName[] = {EOS};
    StringCopyPadded(gStorage->boxTitleText, name != nullptr ? name : sNoName, 0, 8);
    DrawTextWindowAndBufferTiles(gStorage->boxTitleText, gStorage->boxTitleTiles, 0, 0, 2);
}

static const u16 *TitleColors(u8 boxId)
{
    // Two colours per wallpaper, so wallpaper 3 uses entries 6 and 7.
    return &sBoxTitleColors[GetBoxWallpaper(boxId) * 2];
}

s16 GetBoxTitleBaseX(const u8 *string)
{
    s32 width = string != nullptr ? GetStringWidth(FONT_NORMAL_COPY_1, string, 0) : 0;
    // A sprite's x is the centre of its 32-pixel frame, so the text starts 16 pixels further left.
    // A width of 50 gives 151, the text runs from 135 to 185, and its middle is 160, halfway
    // between the outer icon columns at 100 and 220. A null string counts as width 0.
    return (s16)(176 - width / 2);
}

void InitBoxTitle(u8 boxId)
{
    const u16 *colors = TitleColors(boxId);
    // Only the last two palette entries depend on the wallpaper; the title scroll and the
    // wallpaper change later replace just these two.
    gStorage->boxTitlePal[14] = colors[0];
    gStorage->boxTitlePal[15] = colors[1];
    SpritePalette palette = {gStorage->boxTitlePal, PALTAG_BOX_TITLE};
    LoadSpritePalette(&palette);
    // Bits 4 to 9 select background palettes 4 to 9, which include those of both wallpaper slots.
    gStorage->wallpaperPalBits = 0x3F0;
    u8 slot = IndexOfSpritePaletteTag(PALTAG_BOX_TITLE);
    if (slot < 16)
    {
        // Sprite palettes follow the 256 background colours. Slot 2 gives 256 + 32 + 14 = 302 and
        // adds bit 0x40000 to the fade selection.
        gStorage->boxTitlePalOffset = (u16)(256 + 16 * slot + 14);
        gStorage->wallpaperPalBits |= 0x10000u << slot;
    }
    else
    {
        // 0 stands for a title without a palette slot; the functions that recolour the title test
        // for it and skip the write.
        gStorage->boxTitlePalOffset = 0;
    }
    gStorage->boxTitleAltPalOffset = gStorage->boxTitlePalOffset;

    RenderBoxTitle(boxId);
    SpriteSheet sheet = {gStorage->boxTitleTiles, BOX_TITLE_TILES_SIZE, GFXTAG_BOX_TITLE};
    LoadSpriteSheet(&sheet);
    s16 x = GetBoxTitleBaseX(GetBoxNamePtr(boxId));
    // The title is two sprites side by side; the index picks both the offset of 32 pixels and the
    // animation that shows the matching half.
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *sprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_BoxTitle, (s16)(x + 32 * i), 28, 24));
        gStorage->curBoxTitleSprites[i] = sprite;
        if (sprite != nullptr)
            StartSpriteAnim(sprite, i);
    }
    gStorage->boxTitleCycleId = 0;
}

static void SpriteCB_IncomingBoxTitle(Sprite *sprite)
{
    // The stop needs an exact hit on the target. It works because the start is 192 pixels away and
    // 32 steps of 6 make exactly 192; a different speed must divide the distance as well.
    if (sprite->sIncomingDelay != 0)
        sprite->sIncomingDelay--;
    else if ((sprite->x += sprite->sSpeed) == sprite->sIncomingX)
        sprite->callback = SpriteCallbackDummy;
}

static void SpriteCB_OutgoingBoxTitle(Sprite *sprite)
{
    if (sprite->sOutgoingDelay != 0)
    {
        sprite->sOutgoingDelay--;
        return;
    }
    sprite->x += sprite->sSpeed;
    s16 x = (s16)(sprite->x + sprite->x2);
    // Past these limits the title has left the box area and removes itself.
    if (x < 64 || x > 256)
    {
        // Also the title pointer, so nothing touches the freed slot.
        for (u8 i = 0; i < 2; i++)
        {
            if (gStorage->curBoxTitleSprites[i] == sprite)
                gStorage->curBoxTitleSprites[i] = nullptr;
        }
        DestroySprite(sprite);
    }
}

void CreateIncomingBoxTitle(u8 boxId, s8 direction)
{
    SpriteTemplate spriteTemplate = sSpriteTemplate_BoxTitle;
    // Switches between the two tile tags, so the new name gets tiles of its own while the old
    // title is still on screen.
    gStorage->boxTitleCycleId = gStorage->boxTitleCycleId == 0;
    SpriteSheet sheet = {gStorage->boxTitleTiles, BOX_TITLE_TILES_SIZE, GFXTAG_BOX_TITLE};
    if (gStorage->boxTitleCycleId != 0)
    {
        sheet.tag = GFXTAG_BOX_TITLE_ALT;
        spriteTemplate.tileTag = GFXTAG_BOX_TITLE_ALT;
    }
    RenderBoxTitle(boxId);
    LoadSpriteSheet(&sheet);
    // Four bytes are the two text colours. Old and new title share one palette, so the outgoing
    // title takes on the new colours too.
    if (gStorage->boxTitlePalOffset != 0)
        LoadPalette(TitleColors(boxId), gStorage->boxTitlePalOffset, 4);
    s16 x = GetBoxTitleBaseX(GetBoxNamePtr(boxId));
    // Starts 192 pixels to the side the new box comes from: to the right for direction 1, then
    // moving left by 6 per frame.
    s16 startX = (s16)(x + 192 * direction);
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *sprite = SpriteOrNull(CreateSprite(&spriteTemplate, (s16)(startX + 32 * i), 28, 24));
        gStorage->nextBoxTitleSprites[i] = sprite;
        if (sprite != nullptr)
        {
            sprite->sSpeed = (s16)(-6 * direction);
            sprite->sIncomingX = (s16)(x + 32 * i);
            sprite->sIncomingDelay = 0;
            sprite->callback = SpriteCB_IncomingBoxTitle;
            StartSpriteAnim(sprite, i);
        }
        Sprite *outgoing = gStorage->curBoxTitleSprites[i];
        if (outgoing != nullptr)
        {
            outgoing->sSpeed = (s16)(-6 * direction);
            outgoing->sOutgoingDelay = 1;
            outgoing->callback = SpriteCB_OutgoingBoxTitle;
        }
    }
}

void CycleBoxTitleSprites(void)
{
    // The cycle id names the tag of the new title, so the other tag is the one to free. The old
    // sprites are gone by the end of the scroll: leftwards the longest way, from 208 to below 64,
    // takes 25 steps of the 32.
    FreeSpriteTilesByTag(gStorage->boxTitleCycleId == 0 ? GFXTAG_BOX_TITLE_ALT : GFXTAG_BOX_TITLE);
    for (u8 i = 0; i < 2; i++)
    {
        gStorage->curBoxTitleSprites[i] = gStorage->nextBoxTitleSprites[i];
        gStorage->nextBoxTitleSprites[i] = nullptr;
    }
}

void CycleBoxTitleColor(void)
{
    // InitBoxTitle sets both offsets to the same value. Only the unfaded buffer is written, so the
    // change shows with the next fade.
    u16 offset = gStorage->boxTitleCycleId == 0 ? gStorage->boxTitlePalOffset : gStorage->boxTitleAltPalOffset;
    if (offset != 0)
        memcpy(&gPlttBufferUnfaded[offset], TitleColors(StorageGetCurrentBox()), 4);
}

#undef sSpeed
#undef sIncomingX
#undef sIncomingDelay
#undef sOutgoingDelay

// --- Scroll arrows ---

#define sState data[0]
#define sTimer data[1]
#define sStepsOrX data[2]   // steps of the bob, or the x to reappear at
#define sDirection data[3]

void CreateBoxScrollArrows(void)
{
    LoadSpriteSheet(&sSpriteSheet_BoxScrollArrow);
    for (u8 i = 0; i < 2; i++)
    {
        // The arrows stand at x 92 and 228, on either side of the title.
        Sprite *sprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_BoxScrollArrow, (s16)(92 + 136 * i), 28, 22));
        gStorage->arrowSprites[i] = sprite;
        if (sprite != nullptr)
        {
            StartSpriteAnim(sprite, i);
            sprite->sDirection = i == 0 ? -1 : 1;
        }
    }
    // The cursor may already be on the title when a box opens, and then the arrows have to bob
    // from the start.
    if (IsCursorOnBoxTitle())
        AnimateBoxScrollArrows(TRUE);
}

void StartBoxScrollArrowsSlide(s8 direction)
{
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *sprite = gStorage->arrowSprites[i];
        if (sprite == nullptr)
            continue;
        sprite->x2 = 0;
        sprite->sState = 2;
        // The arrow on the side the contents move towards leaves first: the left one for direction
        // 1. It gets the short wait and re-enters early, while the other first has to cross the
        // whole box.
        bool8 leading = (i == 0) == (direction > 0);
        sprite->sTimer = leading ? 5 : 29;
        // For direction 1 the left arrow goes from 92 below 72 in four steps of 6 and jumps to 248
        // on the fifth. Another 26 steps, or 156 pixels, bring it back to 92.
        sprite->sStepsOrX = direction > 0 ? 248 : 72;
    }
}

void StopBoxScrollArrowsSlide(void)
{
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *sprite = gStorage->arrowSprites[i];
        if (sprite == nullptr)
            continue;
        // Sets the exact resting place whatever step the slide had reached. The slide has no end
        // of its own, so without this call the arrows would drift on.
        sprite->x = (s16)(92 + 136 * i);
        sprite->x2 = 0;
        sprite->invisible = FALSE;
    }
    AnimateBoxScrollArrows(TRUE);
}

void AnimateBoxScrollArrows(bool8 animate)
{
    for (u8 i = 0; i < 2; i++)
    {
        Sprite *sprite = gStorage->arrowSprites[i];
        if (sprite == nullptr)
            continue;
        if (animate)
        {
            sprite->sState = 1;
            sprite->sTimer = 0;
            sprite->sStepsOrX = 0;
            sprite->data[4] = 0;
        }
        else
        {
            sprite->sState = 0;
        }
    }
}

static void SpriteCB_BoxScrollArrow(Sprite *sprite)
{
    switch (sprite->sState)
    {
    case 0:
        sprite->x2 = 0;
        break;
    case 1:
        // One pixel outwards every fourth frame. After five pixels the sixth step jumps back to 0,
        // so a full bob takes 24 frames.
        if (++sprite->sTimer > 3)
        {
            sprite->sTimer = 0;
            sprite->x2 += sprite->sDirection;
            if (++sprite->sStepsOrX > 5)
            {
                sprite->sStepsOrX = 0;
                sprite->x2 = 0;
            }
        }
        break;
    case 2:
        sprite->sState = 3;
        break;
    case 3:
        // Subtracts the same speed that ScrollToBox adds to the layer position, so the arrows move
        // with the wallpaper.
        sprite->x -= gStorage->scrollSpeed;
        if (sprite->x <= 72 || sprite->x >= 248)
            sprite->invisible = TRUE;
        if (--sprite->sTimer == 0)
        {
            sprite->x = sprite->sStepsOrX;
            sprite->invisible = FALSE;
            sprite->sState = 4;
        }
        break;
    case 4:
        sprite->x -= gStorage->scrollSpeed;
        break;
    }
}

Sprite *CreateChooseBoxArrows(u16 x, u16 y, u8 animId, u8 priority, u8 subpriority)
{
    // Loads no tiles, so the arrow sheet must already be in place. The caller owns the sprite; it
    // is not entered in arrowSprites.
    Sprite *sprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_BoxScrollArrow, (s16)x, (s16)y, subpriority));
    if (sprite == nullptr)
        return nullptr;
    StartSpriteAnim(sprite, animId & 1);
    sprite->oam.priority = priority & 3;
    // Replaces the scroll arrow callback, so this arrow neither bobs nor slides.
    sprite->callback = SpriteCallbackDummy;
    return sprite;
}

#undef sState
#undef sTimer
#undef sStepsOrX
#undef sDirection

// --- Icon part of the scroll ---

#define sDistance data[1]
// These fields start at data[1] because data[0] of an icon still holds the species needed to
// release its tiles.
#define sSpeed data[2]
#define sDestX data[3]
#define sDelay data[4]

static void SpriteCB_BoxCritterIconScrollOut(Sprite *sprite)
{
    if (sprite->sDelay != 0)
    {
        sprite->sDelay--;
        return;
    }
    sprite->x += sprite->sSpeed;
    s16 x = (s16)(sprite->x + sprite->x2);
    // Only stops the icon at the edge. UpdateBoxCritterIconScroll destroys it together with its
    // column.
    if (x <= 68 || x >= 252)
        sprite->callback = SpriteCallbackDummy;
}

static void SpriteCB_BoxCritterIconScrollIn(Sprite *sprite)
{
    if (sprite->sDistance != 0)
    {
        sprite->sDistance--;
        sprite->x += sprite->sSpeed;
        return;
    }
    // The last step goes straight to the target. The counter tells UpdateBoxCritterIconScroll when
    // no created icon is still on its way.
    sprite->x = sprite->sDestX;
    if (gStorage->iconScrollNumIncoming != 0)
        gStorage->iconScrollNumIncoming--;
    sprite->callback = SpriteCallbackDummy;
}

static void SetBoxSpeciesAndPersonalities(u8 boxId)
{
    // Reads the new box once before the scroll, so the columns can be created later from these
    // arrays. An empty position has species 0.
    for (u8 position = 0; position < IN_BOX_COUNT; position++)
    {
        gStorage->boxSpecies[position] = (u16)GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_SPECIES_OR_EGG);
        gStorage->boxPersonalities[position] =
            gStorage->boxSpecies[position] != 0 ? GetBoxCritterDataAt(boxId, position, CRITTER_FIELD_PERSONALITY) : 0;
    }
    gStorage->incomingBoxId = boxId;
}

void StartBoxCritterIconsScrollOut(s16 speed)
{
    for (u8 i = 0; i < IN_BOX_COUNT; i++)
    {
        Sprite *sprite = gStorage->boxCrittersSprites[i];
        if (sprite == nullptr)
            continue;
        sprite->sSpeed = speed;
        sprite->sDelay = 1;
        sprite->callback = SpriteCB_BoxCritterIconScrollOut;
    }
}

void InitBoxCritterIconScroll(u8 boxId, s8 direction)
{
    gStorage->iconScrollState = 0;
    gStorage->iconScrollToBoxId = boxId;
    gStorage->iconScrollDirection = direction;
    gStorage->iconScrollDistance = 32;
    gStorage->iconScrollSpeed = (s16)(-6 * direction);
    gStorage->iconScrollNumIncoming = 0;
    SetBoxSpeciesAndPersonalities(boxId);
    // The column nearest the edge the icons move towards goes first: column 0 for direction 1, the
    // last column for -1. iconScrollPos follows the x of that column's old icons.
    gStorage->iconScrollCurColumn = direction > 0 ? 0 : IN_BOX_COLUMNS - 1;
    gStorage->iconScrollPos = BoxIconX(gStorage->iconScrollCurColumn);
    StartBoxCritterIconsScrollOut(gStorage->iconScrollSpeed);
}

static void DestroyAllIconsInColumn(u8 column)
{
    for (u8 position = column; position < IN_BOX_COUNT; position += IN_BOX_COLUMNS)
        DestroyIconIn(&gStorage->boxCrittersSprites[position]);
}

u8 CreateBoxCritterIconsInColumn(u8 column, u16 distance, s16 speed)
{
    if (column >= IN_BOX_COLUMNS)
        return 0;
    s16 destX = BoxIconX(column);
    // The icon makes one step for each count of distance and a last one onto the target, hence the
    // + 1. Column 0 with distance 25 and speed -6 starts at 100 + 26 * 6 = 256, just outside the
    // box.
    s16 x = (s16)(destX - (distance + 1) * speed);
    u8 count = 0;
    for (u8 row = 0; row < IN_BOX_ROWS; row++)
    {
        u8 position = (u8)(row * IN_BOX_COLUMNS + column);
        if (gStorage->boxSpecies[position] == 0)
            continue;
        Sprite *sprite = CreateCritterIconSprite(gStorage->boxSpecies[position], gStorage->boxPersonalities[position],
                                                 x, BoxIconY(row), 2, (u8)(19 - column));
        gStorage->boxCrittersSprites[position] = sprite;
        // An icon that could not be created is not counted, otherwise the scroll would wait for an
        // arrival that never comes.
        if (sprite == nullptr)
            continue;
        sprite->sDistance = (s16)distance;
        sprite->sSpeed = speed;
        sprite->sDestX = destX;
        sprite->callback = SpriteCB_BoxCritterIconScrollIn;
        if (gStorage->boxOption == OPTION_MOVE_ITEMS &&
            GetBoxCritterDataAt(gStorage->incomingBoxId, position, CRITTER_FIELD_HELD_ITEM) == 0)
            sprite->oam.objMode = ST_OAM_OBJ_BLEND;
        count++;
    }
    return count;
}

bool8 UpdateBoxCritterIconScroll(void)
{
    // Counts the frames left in the scroll. Columns created later get a shorter distance, so all
    // icons move as one sheet with the wallpaper.
    if (gStorage->iconScrollDistance != 0)
        gStorage->iconScrollDistance--;
    switch (gStorage->iconScrollState)
    {
    case 0:
        gStorage->iconScrollPos += gStorage->iconScrollSpeed;
        // For direction 1 the position runs 94, 88, 82, 76, 70, 64, so the sixth call finds column
        // 0 outside and destroys its icons. This frees tile slots before the new icons of that
        // column ask for theirs.
        if (gStorage->iconScrollPos <= 64 || gStorage->iconScrollPos >= 252)
        {
            DestroyAllIconsInColumn(gStorage->iconScrollCurColumn);
            // Moves on to the next old column, 24 pixels behind: 64 becomes 88, and the next call
            // makes it 82, which is where column 1 is after seven steps from 124.
            gStorage->iconScrollPos += gStorage->iconScrollDirection * 24;
            gStorage->iconScrollState++;
        }
        return TRUE;
    case 1:
    {
        gStorage->iconScrollPos += gStorage->iconScrollSpeed;
        // The new icons take over the array entries of the column just destroyed, so this state
        // must directly follow that step.
        gStorage->iconScrollNumIncoming += CreateBoxCritterIconsInColumn(
            gStorage->iconScrollCurColumn, gStorage->iconScrollDistance, gStorage->iconScrollSpeed);
        u8 lastColumn = gStorage->iconScrollDirection > 0 ? IN_BOX_COLUMNS - 1 : 0;
        if (gStorage->iconScrollCurColumn == lastColumn)
        {
            gStorage->iconScrollState++;
        }
        else
        {
            gStorage->iconScrollCurColumn += gStorage->iconScrollDirection;
            gStorage->iconScrollState = 0;
        }
        return TRUE;
    }
    case 2:
        // All columns are created; what remains is to wait for the last icons to reach their
        // places.
        if (gStorage->iconScrollNumIncoming == 0)
        {
            gStorage->iconScrollDistance++;
            return FALSE;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

#undef sDistance
#undef sSpeed
#undef sDestX
#undef sDelay

// --- Changing box ---

s8 DetermineBoxScrollDirection(u8 boxId)
{
    // Counts the steps forward with wrap-around and takes the shorter way. From box 12 to box 2 it
    // is 13, 0, 1, 2, four steps, so forward. Seven steps are equally far both ways and go
    // backwards; zero steps give forward.
    u8 currentBox = StorageGetCurrentBox();
    u8 steps = 0;
    // A box outside the 14 is never reached: it scrolls forward.
    while (currentBox != boxId && steps < TOTAL_BOXES_COUNT)
    {
        currentBox = (u8)((currentBox + 1) % TOTAL_BOXES_COUNT);
        steps++;
    }
    return steps < TOTAL_BOXES_COUNT / 2 || steps == TOTAL_BOXES_COUNT ? 1 : -1;
}

// Only prepares the scroll; ScrollToBox then has to be called once per frame until it returns
// FALSE.
void SetUpScrollToBox(u8 boxId)
{
    s8 direction = DetermineBoxScrollDirection(boxId);
    // The sign is opposite to that of the icon speed, because raising the layer position moves the
    // picture left.
    gStorage->scrollSpeed = (s16)(6 * direction);
    gStorage->scrollTimer = 32;
    gStorage->scrollToBoxId = boxId;
    gStorage->scrollDirection = direction;
    gStorage->scrollState = 0;
}

bool8 ScrollToBox(void)
{
    switch (gStorage->scrollState)
    {
    case 0:
        LoadWallpaperGfx(gStorage->scrollToBoxId, gStorage->scrollDirection);
        gStorage->scrollState++;
        [[fallthrough]];
    case 1:
        if (!WaitForWallpaperGfxLoad())
            return TRUE;
        // Icons, title and arrows start together, only once the wallpaper is loaded, so that all
        // parts cover their way in the same frames.
        InitBoxCritterIconScroll(gStorage->scrollToBoxId, gStorage->scrollDirection);
        CreateIncomingBoxTitle(gStorage->scrollToBoxId, gStorage->scrollDirection);
        StartBoxScrollArrowsSlide(gStorage->scrollDirection);
        break;
    case 2:
    {
        // Runs before the timer test, so the icons keep moving on frames where the layer has
        // already arrived.
        bool8 iconsScrolling = UpdateBoxCritterIconScroll();
        if (gStorage->scrollTimer != 0)
        {
            gStorage->bg2_X += gStorage->scrollSpeed;
            // 32 frames of 6 pixels make 192, the 24 columns by which DrawWallpaper placed the new
            // picture.
            if (--gStorage->scrollTimer != 0)
                return TRUE;
            // Runs once, on the frame the timer reaches 0. A second run would copy the emptied
            // nextBoxTitleSprites over the title in use.
            CycleBoxTitleSprites();
            StopBoxScrollArrowsSlide();
        }
        // The state stays at 2; the result now depends only on whether icons are still arriving.
        return iconsScrolling;
    }
    }
    gStorage->scrollState++;
    return TRUE;
}
