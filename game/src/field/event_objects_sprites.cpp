// The object events' sprites: sprites built from the graphics records of the
// game data, spawning and removal by the view window, rebuilding after another
// screen, free-standing sprites with object graphics, graphics changes, object
// and reflection palettes, the camera object, sprite copies and the virtual
// objects.
//
// The graphics records and their tables are game data reached through
// PcAddr fields. The sprite manager takes native spans, so every sprite made
// from a record gets them built into a store of its own slot: each table is
// read only inside the place that holds it, and a record or a required table
// that names nothing makes the record absent (its object does not spawn).
#include "event_objects_internal.h"

// --- Native spans of a graphics record ---

// Entries kept per sprite (the records' tables are cut there): 64
// animations, 64 frames, 8 subsprite tables, 8 affine animations.
#define OBJ_SPRITE_MAX_ANIMS 64
#define OBJ_SPRITE_MAX_IMAGES 64
#define OBJ_SPRITE_MAX_SUBSPRITE_TABLES 8
#define OBJ_SPRITE_MAX_AFFINE_ANIMS 8

// A store is self-referential: its spriteTemplate points at the arrays beside it. A plain
// assignment therefore leaves the new template pointing into the old store, which is why copies go
// through CopyStore. The counts say how much of each array the current record filled; entries past
// a count are leftovers.
struct ObjectSpriteStore
{
    SpriteTemplate spriteTemplate;
    AnimSeq anims[OBJ_SPRITE_MAX_ANIMS];
    SpriteFrameImage images[OBJ_SPRITE_MAX_IMAGES];
    SubspriteTable subspriteTables[OBJ_SPRITE_MAX_SUBSPRITE_TABLES];
    AffineAnimSeq affineAnims[OBJ_SPRITE_MAX_AFFINE_ANIMS];
    u16 animCount;
    u16 imageCount;
    u16 subspriteTableCount;
    u16 affineAnimCount;
    PcAddr animsAddr;   // the record's animation table
};

// Scratch store shared by the creation and graphics-change paths. BuildStore fills it, and its
// contents must be moved to a slot's store before another build overwrites them. Building here
// first lets a bad record be refused without touching a live sprite.
static ObjectSpriteStore sStaging;
// Indexed by sprite id: the tables of gSprites[i] live in entry i, so they last as long as the
// slot keeps that sprite.
static ObjectSpriteStore sSpriteStores[MAX_SPRITES];
// The one-frame image a sprite is created or destroyed with, so that it
// takes or frees exactly one frame of tiles.
static SpriteFrameImage sOneFrameImage;

// The entries of T at addr that lie inside its place, at most max; null
// (count 0) for an address that names nothing or is misaligned.
template <typename T>
static const T *TableAt(PcAddr addr, u32 max, u16 *count)
{
    *count = 0;
    // Address 0 is how a record says it has no such table. The alignment test keeps the cast below
    // from yielding a misaligned T.
    if (addr == 0 || addr % alignof(T) != 0)
        return nullptr;
    // The division rounds down, so an entry cut off by the end of its place is not counted: 10
    // bytes of room for 4-byte entries gives 2.
    u32 n = PcPlaceRoom(addr) / sizeof(T);
    if (n > max)
        n = max;
    // The pointer is requested for the full span of n entries. If that request fails, the count
    // stays 0, so a null table and a nonzero count cannot occur together.
    const T *table = n != 0 ? static_cast<const T *>(PcPtrAtChecked(addr, n * sizeof(T))) : nullptr;
    if (table != nullptr)
        *count = (u16)n;
    return table;
}

// Turns a record into native tables in the given store. It returns FALSE when a required table, or
// an optional one that has an address, cannot be read. By then some counts may already have
// changed, so a store that failed to build must not be used. The template's callback is not
// written here; the caller sets it where it matters.
static bool8 BuildStore(const ObjectEventGraphicsInfo *info, ObjectSpriteStore *store)
{
    u16 n;
    const OamData *oam = TableAt<OamData>(info->oam, 1, &n);
    const PcAddr *anims = TableAt<PcAddr>(info->anims, OBJ_SPRITE_MAX_ANIMS, &store->animCount);
    const ObjectFrameImage *images = TableAt<ObjectFrameImage>(info->images, OBJ_SPRITE_MAX_IMAGES, &store->imageCount);
    // These three are required. The checks come before the copying loops, which index the tables
    // without testing them again.
    if (oam == nullptr || anims == nullptr || images == nullptr)
        return FALSE;
    const ObjectSubspriteTable *subs = nullptr;
    const PcAddr *affine = nullptr;
    // The store is reused, so without this a record that has no subsprite or affine tables would
    // inherit the counts of the previous one.
    store->subspriteTableCount = store->affineAnimCount = 0;
    if (info->subspriteTables != 0)
    {
        subs = TableAt<ObjectSubspriteTable>(info->subspriteTables, OBJ_SPRITE_MAX_SUBSPRITE_TABLES,
                                             &store->subspriteTableCount);
        // An address that is present but unreadable refuses the whole record, unlike address 0,
        // which just means the record has no subsprites.
        if (subs == nullptr)
            return FALSE;
    }
    if (info->affineAnims != 0)
    {
        affine = TableAt<PcAddr>(info->affineAnims, OBJ_SPRITE_MAX_AFFINE_ANIMS, &store->affineAnimCount);
        if (affine == nullptr)
            return FALSE;
    }

    // A sequence that cannot be read becomes an empty one at its own index instead of failing the
    // record, so the numbers of the other animations do not shift. The limit of 0xFFFF is the
    // largest count a u16 can carry.
    for (u16 i = 0; i < store->animCount; i++)
    {
        const AnimCmd *cmds = TableAt<AnimCmd>(anims[i], 0xFFFF, &n);
        store->anims[i] = AnimSeq(cmds, n);
    }
    for (u16 i = 0; i < store->imageCount; i++)
    {
        // A frame is read inside its place and never larger than the tiles
        // the sprite holds.
        u32 size = images[i].size < info->size ? images[i].size : info->size;
        // The second cut is to what the place really holds. With a listed frame of 512 bytes, a
        // record size of 256 and 128 bytes of room, the size goes from 512 to 256 to 128.
        u32 room = PcPlaceRoom(images[i].data);
        if (size > room)
            size = room;
        const void *data = size != 0 ? PcPtrAtChecked(images[i].data, size) : nullptr;
        // A frame without data keeps its index but has a null pointer and size 0, so the two
        // always agree.
        store->images[i] = SpriteFrameImage{data, (u16)(data != nullptr ? size : 0)};
    }
    for (u16 i = 0; i < store->subspriteTableCount; i++)
    {
        // The piece count stored is the number that could be read, which may be lower than the
        // table's own subspriteCount.
        const Subsprite *pieces = TableAt<Subsprite>(subs[i].subsprites, subs[i].subspriteCount, &n);
        store->subspriteTables[i] = SubspriteTable{(u8)n, pieces};
    }
    for (u16 i = 0; i < store->affineAnimCount; i++)
    {
        const AffineAnimCmd *cmds = TableAt<AffineAnimCmd>(affine[i], 0xFFFF, &n);
        store->affineAnims[i] = AffineAnimSeq(cmds, n);
    }
    // Kept because the native AnimSeq array no longer tells where the record's table lies in the
    // game data; GetObjectSpriteAnimsAddr hands this address out.
    store->animsAddr = info->anims;

    SpriteTemplate &t = store->spriteTemplate;
    t.tileTag = info->tileTag;
    t.paletteTag = info->paletteTag;
    t.oam = oam;
    // The tables handed to the sprite manager are the store's converted arrays, not the game
    // data's own. These are the pointers that CopyStore and RebaseSprite have to redirect.
    t.anims = AnimTable(store->anims, store->animCount);
    t.images = SpriteFrameImageTable(store->images, store->imageCount);
    // A record without affine animations uses the shared dummy table. It lies outside the store,
    // so the pointer comparisons made when copying leave it alone.
    t.affineAnims = info->affineAnims != 0 ? AffineAnimTable(store->affineAnims, store->affineAnimCount)
                                           : AffineAnimTable(gDummySpriteAffineAnimTable);
    return TRUE;
}

// Points a sprite's tables that lie in `from` at the same entries of `to`.
static void RebaseSprite(Sprite *sprite, const ObjectSpriteStore *from, ObjectSpriteStore *to)
{
    // Pointers are redirected only if they lie in the source store. A sprite may also refer to
    // something outside it, such as the dummy affine table or the one-frame image, and those
    // references must survive the move.
    if (sprite->anims.items == from->anims)
        sprite->anims.items = to->anims;
    if (sprite->images.items == from->images)
        sprite->images.items = to->images;
    if (sprite->subspriteTables.items == from->subspriteTables)
        sprite->subspriteTables.items = to->subspriteTables;
    if (sprite->affineAnims.items == from->affineAnims)
        sprite->affineAnims.items = to->affineAnims;
    if (sprite->template_ == &from->spriteTemplate)
        sprite->template_ = &to->spriteTemplate;
}

// Copies a whole store and then makes the copied template refer to the destination's arrays.
// Without the redirections a sprite would change its looks as soon as the source store was built
// again.
static void CopyStore(const ObjectSpriteStore *from, ObjectSpriteStore *to)
{
    *to = *from;
    if (to->spriteTemplate.anims.items == from->anims)
        to->spriteTemplate.anims.items = to->anims;
    if (to->spriteTemplate.images.items == from->images)
        to->spriteTemplate.images.items = to->images;
    if (to->spriteTemplate.affineAnims.items == from->affineAnims)
        to->spriteTemplate.affineAnims.items = to->affineAnims;
}

// Moves the staged tables into the sprite's own store; the sprite then
// shows the record's real frame list.
static ObjectSpriteStore *AdoptStaging(u8 spriteId)
{
    // The sprite must have been created from the record now in sStaging, with no other build in
    // between; otherwise it would receive another record's tables.
    ObjectSpriteStore *store = &sSpriteStores[spriteId];
    CopyStore(&sStaging, store);
    Sprite *sprite = &gSprites[spriteId];
    RebaseSprite(sprite, &sStaging, store);
    // Set explicitly because the sprite may have been created with sOneFrameImage. RebaseSprite
    // does not recognise that pointer and would leave the sprite with a single frame that has no
    // data.
    sprite->images = SpriteFrameImageTable(store->images, store->imageCount);
    return store;
}

// The list refers to the store's array rather than holding a copy, so it is good only while that
// store keeps this record. A store without subsprites gives a null list.
static SubspriteTableList StoreSubspriteTables(ObjectSpriteStore *store)
{
    return store->subspriteTableCount != 0 ? SubspriteTableList(store->subspriteTables, store->subspriteTableCount)
                                           : SubspriteTableList(nullptr);
}

// Goes from a sprite back to the game data address of its animation table. The answer is 0 for a
// sprite outside gSprites and for one whose animations are not those of its own slot's store.
PcAddr GetObjectSpriteAnimsAddr(const Sprite *sprite)
{
    ptrdiff_t index = sprite - gSprites;
    if (index < 0 || index >= MAX_SPRITES || sprite->anims.items != sSpriteStores[index].anims)
        return 0;
    return sSpriteStores[index].animsAddr;
}

// --- Graphics records ---

static const ObjectEventGraphicsInfo *RecordAt(PcAddr addr)
{
    // With a maximum of one entry, a record that does not fit completely inside its place gives
    // null. The count is of no interest here.
    u16 n;
    return TableAt<ObjectEventGraphicsInfo>(addr, 1, &n);
}

// Returns null both for an id past the table and for a table entry that names no readable record.
static const ObjectEventGraphicsInfo *BaseRecord(u8 graphicsId)
{
    return graphicsId < NUM_OBJ_EVENT_GFX ? RecordAt(gObjectEventGraphicsInfoPointers[graphicsId]) : nullptr;
}

// A graphics variable's value; one that names a variable again stands for
// the little boy.
static u8 ResolveVariableGraphicsId(u8 graphicsId)
{
    // The variable's number is the distance from the first variable id, so OBJ_EVENT_GFX_VAR_FIRST
    // itself reads variable 0 and the id after it reads variable 1.
    u16 value = VarGetObjectEventGraphicsId((u8)(graphicsId - OBJ_EVENT_GFX_VAR_FIRST));
    // A variable is followed once. Mapping a second variable id to a fixed graphic ends the
    // lookup, so two variables naming each other cannot loop.
    return value >= OBJ_EVENT_GFX_VAR_FIRST ? OBJ_EVENT_GFX_LITTLE_BOY : (u8)value;
}

// Finds the record for a graphics id in stages: variables are resolved first, then ordinary ids
// use the pointer table, and the remaining ids borrow an ordinary record or fall back to the
// little boy. A variable's value passes through the later stages too, so it may name one of the
// borrowed ids. The result can still be null when the record is unreadable, and callers have to
// test for that.
const ObjectEventGraphicsInfo *GetObjectEventGraphicsInfo(u8 graphicsId)
{
    if (graphicsId >= OBJ_EVENT_GFX_VAR_FIRST)
        graphicsId = ResolveVariableGraphicsId(graphicsId);
    if (graphicsId < NUM_OBJ_EVENT_GFX)
        return PcTravelGraphicsInfo(graphicsId, BaseRecord(graphicsId));
    switch (graphicsId)
    {
    case OBJ_EVENT_GFX_ONLINE_MALE:
        // The online ids return the borrowed record directly, while the visitor ids below pass
        // through PcTravelGraphicsInfo under their own id, so that call can tell a visitor from an
        // ordinary object with the same base record.
        return BaseRecord(OBJ_EVENT_GFX_RED_NORMAL);
    case OBJ_EVENT_GFX_ONLINE_FEMALE:
        return BaseRecord(OBJ_EVENT_GFX_GREEN_NORMAL);
    case OBJ_EVENT_GFX_VISITOR_MALE:
        return PcTravelGraphicsInfo(graphicsId, BaseRecord(OBJ_EVENT_GFX_SISTER_MALE));
    case OBJ_EVENT_GFX_VISITOR_FEMALE:
        return PcTravelGraphicsInfo(graphicsId, BaseRecord(OBJ_EVENT_GFX_SISTER_FEMALE));
    default:
        return PcTravelGraphicsInfo(OBJ_EVENT_GFX_LITTLE_BOY, BaseRecord(OBJ_EVENT_GFX_LITTLE_BOY));
    }
}

// Replaces a variable id in the object by the value the variable has now. From then on the object
// no longer follows later changes of that variable.
void SetObjectEventDynamicGraphicsId(ObjectEvent *objectEvent)
{
    if (objectEvent->graphicsId >= OBJ_EVENT_GFX_VAR_FIRST)
        objectEvent->graphicsId = ResolveVariableGraphicsId(objectEvent->graphicsId);
}

static SpriteCallback ObjectSpriteCallback(SpriteCallback callback)
{
    // With the script context disabled and quest log playback in state 1, QL_UpdateObject takes
    // the place of the requested callback. The choice is made when the template is filled, not
    // again on each frame.
    if (!ScriptContext_IsEnabled() && QL_GetPlaybackState() == 1)
        return QL_UpdateObject;
    return callback;
}

// Fills the caller's template and subsprite list from a graphics id. Both still point into
// sStaging, so they are valid until the next build, and a sprite made from them has to go through
// AdoptStaging. On FALSE neither output is written.
bool8 CopyObjectGraphicsInfoToSpriteTemplate(u16 graphicsId, SpriteCallback callback, SpriteTemplate *spriteTemplate,
                                             SubspriteTableList *subspriteTables)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo((u8)graphicsId);
    // The lookup takes a u8, so a wide id is cut there first; testing the full value here keeps
    // 0x105, for example, from passing as graphic 5.
    if (graphicsId > 0xFF || info == nullptr || !BuildStore(info, &sStaging))
        return FALSE;
    // This must follow BuildStore, which leaves whatever callback the last user of the staging
    // store put there.
    sStaging.spriteTemplate.callback = ObjectSpriteCallback(callback);
    *spriteTemplate = sStaging.spriteTemplate;
    *subspriteTables = StoreSubspriteTables(&sStaging);
    return TRUE;
}

bool8 CopyObjectGraphicsInfoToSpriteTemplate_WithMovementType(u16 graphicsId, u16 movementType,
                                                              SpriteTemplate *spriteTemplate,
                                                              SubspriteTableList *subspriteTables)
{
    // A movement type too large for a u8 uses the callback of type 0 instead of the one its low
    // byte would select.
    SpriteCallback callback = GetMovementTypeCallback(movementType > 0xFF ? 0 : (u8)movementType);
    return CopyObjectGraphicsInfoToSpriteTemplate(graphicsId, callback, spriteTemplate, subspriteTables);
}

bool8 MakeObjectTemplateFromObjectEventTemplate(const ObjectEventTemplate *objectEventTemplate,
                                                SpriteTemplate *spriteTemplate, SubspriteTableList *subspriteTables)
{
    return CopyObjectGraphicsInfoToSpriteTemplate_WithMovementType(
        objectEventTemplate->graphicsId, TemplateMovementType(objectEventTemplate), spriteTemplate, subspriteTables);
}

// --- Placing sprites ---

// Puts an object's sprite on a tile with the record's centre-to-corner
// vector; cameraX, cameraY are the pending camera tile delta.
static void PlaceOnTile(Sprite *sprite, const ObjectEventGraphicsInfo *info, Coords16 tile, s16 cameraX, s16 cameraY)
{
    // The position puts the middle of the sprite's bottom edge on the tile's. For a 16 by 32
    // record, 7 tiles right of and 5 below the saved position, with no camera offsets, the vectors
    // are -8 and -16. Then x is 7 * 16 + 8 = 120 and y is 5 * 16 + 16 - 16 = 80. The picture spans
    // rows 64 to 96 and ends where the tile does.
    const Coords16 &pos = gSaveBlock1Ptr->pos;
    sprite->centerToCornerVecX = (s8)(-(info->width >> 1));
    sprite->centerToCornerVecY = (s8)(-(info->height >> 1));
    sprite->x = (s16)((cameraX + tile.x - pos.x) * 16 - gTotalCameraPixelOffsetX + 8);
    sprite->y = (s16)((cameraY + tile.y - pos.y) * 16 - gTotalCameraPixelOffsetY + 16 + sprite->centerToCornerVecY);
}

static void LoadObjectSlotPalette(const ObjectEventGraphicsInfo *info)
{
    // Only the player and special slots are loaded per object. Records naming other slots use the
    // colours already there, such as those InitObjectEventPalettes put in place.
    if (info->paletteSlot == PALSLOT_PLAYER)
        LoadPlayerObjectReflectionPalette(info->paletteTag, PALSLOT_PLAYER);
    else if (info->paletteSlot == PALSLOT_SPECIAL)
        LoadSpecialObjectReflectionPalette(info->paletteTag, PALSLOT_SPECIAL);
}

// Claims an object slot, then makes and places its sprite. Each failure after the claim clears
// active again, so OBJECT_EVENT_NONE means no half-made object stays behind. The caller supplies a
// template whose image list has the right size for the tile allocation, and gives the sprite its
// real tables afterwards.
u8 TrySetupObjectEventSprite(const ObjectEventTemplate *objectEventTemplate, SpriteTemplate *spriteTemplate,
                             u8 mapNum, u8 mapGroup, s16 cameraX, s16 cameraY)
{
    u8 slot = InitObjectEventStateFromTemplate(objectEventTemplate, mapNum, mapGroup);
    if (slot == OBJECT_EVENT_NONE)
        return OBJECT_EVENT_NONE;
    ObjectEvent *o = &gObjectEvents[slot];
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(o->graphicsId);
    if (info == nullptr)
    {
        o->active = FALSE;
        return OBJECT_EVENT_NONE;
    }
    LoadObjectSlotPalette(info);
    if (o->movementType == MOVEMENT_TYPE_INVISIBLE)
        o->invisible = TRUE;

    // Object sprites use the fixed palette slot of their record, written to paletteNum below.
    // Clearing the tag keeps the sprite manager from choosing a palette by tag.
    spriteTemplate->paletteTag = SPRITE_TAG_NONE;
    u8 spriteId = CreateSprite(spriteTemplate, 0, 0, 0);
    if (spriteId == SPRITE_NONE)
    {
        o->active = FALSE;
        return OBJECT_EVENT_NONE;
    }
    Sprite *sprite = &gSprites[spriteId];
    PlaceOnTile(sprite, info, o->currentCoords, cameraX, cameraY);
    sprite->oam.paletteNum = info->paletteSlot;
    sprite->coordOffsetEnabled = TRUE;
    // The sprite and the object refer to each other: data[0] holds the object's slot and spriteId
    // the sprite's. Both links have to be kept in step.
    sprite->data[0] = slot;
    o->spriteId = spriteId;
    o->inanimate = info->inanimate;
    // Inanimate objects have no facing animations to choose from, so they stay on the one they
    // were created with.
    if (!o->inanimate)
        StartSpriteAnim(sprite, GetFaceDirectionAnimNum(o->facingDirection));
    SetObjectSubpriorityByElevation(o->previousElevation, sprite, 1);
    CalcWhetherObjectIsOffscreen(o, sprite);
    // Reads the offScreen flag that the call above has just worked out, so the two lines cannot
    // change places.
    sprite->invisible = o->offScreen || o->invisible;
    return slot;
}

// Spawns an object in three steps: build the record in staging, create the sprite with a one-frame
// image, then adopt the staged tables into the slot's store. The adoption has to wait because the
// sprite id, and with it the store, is not known before the sprite exists.
u8 TrySpawnObjectEventTemplate(const ObjectEventTemplate *objectEventTemplate, u8 mapNum, u8 mapGroup, s16 cameraX,
                               s16 cameraY)
{
    SpriteTemplate spriteTemplate;
    SubspriteTableList subspriteTables;
    if (!MakeObjectTemplateFromObjectEventTemplate(objectEventTemplate, &spriteTemplate, &subspriteTables))
        return OBJECT_EVENT_NONE;
    // The successful build above means the same id has a record, so the pointer needs no test. The
    // null data is deliberate: this image serves for its size, which decides how many tiles are
    // taken.
    sOneFrameImage = SpriteFrameImage{nullptr, GetObjectEventGraphicsInfo(objectEventTemplate->graphicsId)->size};
    spriteTemplate.images = SpriteFrameImageTable(&sOneFrameImage, 1);
    u8 slot = TrySetupObjectEventSprite(objectEventTemplate, &spriteTemplate, mapNum, mapGroup, cameraX, cameraY);
    if (slot == OBJECT_EVENT_NONE)
        return OBJECT_EVENT_NONE;
    u8 spriteId = gObjectEvents[slot].spriteId;
    ObjectSpriteStore *store = AdoptStaging(spriteId);
    if (store->subspriteTableCount != 0)
        SetSubspriteTables(&gSprites[spriteId], StoreSubspriteTables(store));
    return slot;
}

// Reduces the camera's movement to its direction. A movement of -3 gives -1, 0 stays 0 and 5 gives
// 1, which is the tile delta that the spawning functions expect.
void GetObjectEventMovingCameraOffset(s16 *x, s16 *y)
{
    *x = (s16)((gFieldCamera.x > 0) - (gFieldCamera.x < 0));
    *y = (s16)((gFieldCamera.y > 0) - (gFieldCamera.y < 0));
}

u8 SpawnSpecialObjectEvent(const ObjectEventTemplate *objectEventTemplate)
{
    s16 cameraX, cameraY;
    GetObjectEventMovingCameraOffset(&cameraX, &cameraY);
    return TrySpawnObjectEventTemplate(objectEventTemplate, (u8)gSaveBlock1Ptr->location.mapNum,
                                       (u8)gSaveBlock1Ptr->location.mapGroup, cameraX, cameraY);
}

// Builds a temporary template, with the fields not named here zero, and spawns it on the current
// map. The coordinates come in with the map border included.
u8 SpawnSpecialObjectEventParameterized(u8 graphicsId, u8 movementType, u8 localId, s16 x, s16 y, u8 elevation)
{
    ObjectEventTemplate t{};
    t.localId = localId;
    t.graphicsId = graphicsId;
    t.kind = OBJ_KIND_NORMAL;
    // Templates store positions without the border offset, so it is taken off here, the reverse of
    // what TrySpawnObjectEvents adds for its view test.
    t.x = (s16)(x - MAP_OFFSET);
    t.y = (s16)(y - MAP_OFFSET);
    // For a normal object, the first union entry is the elevation and the second the movement
    // type; swapping them would still compile.
    t.objUnion[0] = elevation;
    t.objUnion[1] = movementType;
    return SpawnSpecialObjectEvent(&t);
}

u8 TrySpawnObjectEvent(u8 localId, u8 mapNum, u8 mapGroup)
{
    const ObjectEventTemplate *t = GetObjectEventTemplateByLocalIdAndMap(localId, mapNum, mapGroup);
    if (t == nullptr)
        return OBJECT_EVENT_NONE;
    s16 cameraX, cameraY;
    GetObjectEventMovingCameraOffset(&cameraX, &cameraY);
    return TrySpawnObjectEventTemplate(t, mapNum, mapGroup, cameraX, cameraY);
}

// --- The view window ---

static bool8 IsInsideView(s16 x, s16 y)
{
    const Coords16 &pos = gSaveBlock1Ptr->pos;
    // Both ends are included, which makes a window of 32 columns and 17 rows. With the saved
    // position at (10, 10) it covers x from 2 to 33 and y from 10 to 26. The arguments include the
    // border offset while the saved position does not.
    return x >= pos.x - 8 && x <= pos.x + 23 && y >= pos.y && y <= pos.y + 16;
}

void TrySpawnObjectEvents(s16 cameraX, s16 cameraY)
{
    // A map without events has no templates of its own, so what the save block holds is not looked
    // at.
    if (PcMapEventsOf(&gMapHeader) == nullptr)
        return;
    u8 count;
    ObjectEventTemplate *templates = CurrentMapTemplates(&count);
    for (u8 i = 0; i < count; i++)
    {
        const ObjectEventTemplate *t = &templates[i];
        // The test uses the template's home tile, not where an object may have walked since. A set
        // flag keeps the object hidden even inside the window.
        if (IsInsideView((s16)(t->x + MAP_OFFSET), (s16)(t->y + MAP_OFFSET)) && !FlagGet(t->flagId))
            TrySpawnObjectEventTemplate(t, (u8)gSaveBlock1Ptr->location.mapNum,
                                        (u8)gSaveBlock1Ptr->location.mapGroup, cameraX, cameraY);
    }
}

// Destroys the object's sprite without touching the object's own state. The graphicsId must still
// describe the tiles the sprite holds, because their number is taken from that record.
static void RemoveObjectEventInternal(ObjectEvent *objectEvent)
{
    // An id at or past the end of gSprites, such as SPRITE_NONE, means the object currently has no
    // sprite, so there is nothing to destroy.
    if (objectEvent->spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[objectEvent->spriteId];
    // The sprite frees the tiles of one frame, as it took them.
    if (const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId))
    {
        sOneFrameImage = SpriteFrameImage{nullptr, info->size};
        // A sprite that uses a sheet does not own its tiles, so its image list has no part in
        // freeing and is left alone.
        if (!sprite->usingSheet)
            sprite->images = SpriteFrameImageTable(&sOneFrameImage, 1);
    }
    DestroySprite(sprite);
}

// Removes the object but leaves its flag alone, so its template can spawn it again once the home
// tile is in view. RemoveObjectEventByLocalIdAndMap also sets the flag and thereby prevents that.
void RemoveObjectEvent(ObjectEvent *objectEvent)
{
    objectEvent->active = FALSE;
    RemoveObjectEventInternal(objectEvent);
}

void RemoveObjectEventByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 id;
    // The lookup returns TRUE when it finds nothing, so this leaves early for an absent object and
    // id is valid below.
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        return;
    // The flag is looked up through the object's id, so this comes before the removal.
    FlagSet(GetObjectEventFlagIdByObjectEventId(id));
    RemoveObjectEvent(&gObjectEvents[id]);
}

void RemoveObjectEventIfOutsideView(ObjectEvent *objectEvent)
{
    // Being inside on either count keeps the object. If one that had wandered off were removed
    // while its home tile was in view, the template would qualify for spawning again and the
    // object would jump back home.
    if (IsInsideView(objectEvent->currentCoords.x, objectEvent->currentCoords.y) ||
        IsInsideView(objectEvent->initialCoords.x, objectEvent->initialCoords.y))
        return;
    RemoveObjectEvent(objectEvent);
}

void RemoveObjectEventsOutsideView(void)
{
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        // Link players and the player are exempt: they stay whatever the window shows, since they
        // are not managed by position.
        if (IsLinkPlayerObjectEvent(i))
            continue;
        ObjectEvent *o = &gObjectEvents[i];
        if (o->active && !o->isPlayer)
            RemoveObjectEventIfOutsideView(o);
    }
}

// Moves the objects into the new coordinate origin after the camera has shifted it. All three
// positions change by the same amount, so their distances survive: with a shift of 20, a current x
// of 25 becomes 5 and a previous x of 24 becomes 4.
void UpdateObjectEventCoordsForCameraUpdate(void)
{
    if (!gCamera.active)
        return;
    s16 dx = (s16)gCamera.x;
    s16 dy = (s16)gCamera.y;
    for (ObjectEvent &o : gObjectEvents)
    {
        if (!o.active)
            continue;
        o.initialCoords.x = (s16)(o.initialCoords.x - dx);
        o.initialCoords.y = (s16)(o.initialCoords.y - dy);
        o.currentCoords.x = (s16)(o.currentCoords.x - dx);
        o.currentCoords.y = (s16)(o.currentCoords.y - dy);
        o.previousCoords.x = (s16)(o.previousCoords.x - dx);
        o.previousCoords.y = (s16)(o.previousCoords.y - dy);
    }
}

void UpdateObjectEventsForCameraUpdate(s16 x, s16 y)
{
    // The coordinates are shifted first because the removal below compares them with the saved
    // position; old coordinates would make objects that are still visible look far outside.
    UpdateObjectEventCoordsForCameraUpdate();
    TrySpawnObjectEvents(x, y);
    RemoveObjectEventsOutsideView();
}

// --- Rebuilding after another screen ---

void SpawnObjectEventOnReturnToField(u8 objectEventId, s16 x, s16 y)
{
    // Link player objects are not rebuilt by this function, and an index past the array is
    // ignored.
    if (objectEventId >= OBJECT_EVENTS_COUNT || IsLinkPlayerObjectEvent(objectEventId))
        return;
    ObjectEvent *o = &gObjectEvents[objectEventId];
    // Without a sprite the object keeps its state; spriteId 64 says so, so
    // that nothing reaches a sprite another object now owns.
    o->spriteId = SPRITE_NONE;
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(o->graphicsId);
    SpriteTemplate spriteTemplate;
    SubspriteTableList subspriteTables;
    if (info == nullptr ||
        !CopyObjectGraphicsInfoToSpriteTemplate_WithMovementType(o->graphicsId, o->movementType, &spriteTemplate,
                                                                 &subspriteTables))
        return;
    spriteTemplate.paletteTag = SPRITE_TAG_NONE;
    // As when spawning, the sprite is created with one frame of the right size, and the staged
    // frame list replaces it at adoption.
    sOneFrameImage = SpriteFrameImage{nullptr, info->size};
    spriteTemplate.images = SpriteFrameImageTable(&sOneFrameImage, 1);
    // This differs from LoadObjectSlotPalette: a record in a slot above 9 is loaded as special
    // into the slot it names, not just one in PALSLOT_SPECIAL.
    if (info->paletteSlot == PALSLOT_PLAYER)
        LoadPlayerObjectReflectionPalette(info->paletteTag, PALSLOT_PLAYER);
    else if (info->paletteSlot > 9)
        LoadSpecialObjectReflectionPalette(info->paletteTag, info->paletteSlot);

    u8 spriteId = CreateSprite(&spriteTemplate, 0, 0, 0);
    if (spriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    PlaceOnTile(sprite, info, o->currentCoords, x, y);
    ObjectSpriteStore *store = AdoptStaging(spriteId);
    // The player's avatar state holds a sprite id, and the old one no longer applies once the
    // sprites have been rebuilt. The warp arrow is a sprite too, so it is made anew.
    if (o->movementType == MOVEMENT_TYPE_PLAYER)
    {
        SetPlayerAvatarObjectEventIdAndObjectId(objectEventId, spriteId);
        o->warpArrowSpriteId = CreateWarpArrowSprite();
    }
    if (store->subspriteTableCount != 0)
        SetSubspriteTables(sprite, StoreSubspriteTables(store));
    sprite->oam.paletteNum = info->paletteSlot;
    sprite->coordOffsetEnabled = TRUE;
    sprite->data[0] = objectEventId;
    // This has to precede ResetObjectEventFldEffData, which reaches the sprite through spriteId.
    o->spriteId = spriteId;
    if (!o->inanimate && o->movementType != MOVEMENT_TYPE_PLAYER)
        StartSpriteAnim(sprite, GetFaceDirectionAnimNum(o->facingDirection));
    ResetObjectEventFldEffData(o);
    SetObjectSubpriorityByElevation(o->previousElevation, sprite, 1);
}

void SpawnObjectEventsOnReturnToField(s16 x, s16 y)
{
    // Cleared before the loop, because rebuilding the player's object fills the avatar's ids in
    // again; clearing afterwards would lose them.
    ClearPlayerAvatarInfo();
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
        if (gObjectEvents[i].active)
            SpawnObjectEventOnReturnToField(i, x, y);
    CreateReflectionEffectSprites();
}

// Drops the movement in progress and the record of ground effects, whose sprites do not outlast
// the change of screen. The object's position and direction are kept.
void ResetObjectEventFldEffData(ObjectEvent *objectEvent)
{
    objectEvent->singleMovementActive = FALSE;
    // Set rather than cleared, so that the effects of the tile the object stands on are worked out
    // again.
    objectEvent->triggerGroundEffectsOnMove = TRUE;
    objectEvent->hasShadow = FALSE;
    objectEvent->hasReflection = FALSE;
    objectEvent->inShortGrass = FALSE;
    objectEvent->inShallowFlowingWater = FALSE;
    objectEvent->inSandPile = FALSE;
    objectEvent->inHotSprings = FALSE;
    objectEvent->heldMovementActive = FALSE;
    objectEvent->heldMovementFinished = FALSE;
    objectEvent->movementActionId = MOVEMENT_ACTION_NONE;
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    sprite->data[1] = 0;
    sprite->data[2] = 0;
}

void SetPlayerAvatarObjectEventIdAndObjectId(u8 objectEventId, u8 spriteId)
{
    if (objectEventId >= OBJECT_EVENTS_COUNT)
        return;
    gPlayerAvatar.objectEventId = objectEventId;
    gPlayerAvatar.spriteId = spriteId;
    u8 graphicsId = gObjectEvents[objectEventId].graphicsId;
    // The gender follows from the object's current graphics, so the object must already carry its
    // final graphicsId.
    gPlayerAvatar.gender = GetPlayerAvatarGenderByGraphicsId(graphicsId);
    SetPlayerAvatarExtraStateTransition(graphicsId, PLAYER_AVATAR_FLAG_CONTROLLABLE);
}

// --- Free-standing sprites with object graphics ---

u8 CreateObjectGraphicsSprite(u16 graphicsId, SpriteCallback callback, s16 x, s16 y, u8 subpriority)
{
    SpriteTemplate spriteTemplate;
    SubspriteTableList subspriteTables;
    if (!CopyObjectGraphicsInfoToSpriteTemplate(graphicsId, callback, &spriteTemplate, &subspriteTables))
        return SPRITE_NONE;
    // Unlike map objects, these sprites find their colours by tag, so the palette has to be loaded
    // before CreateSprite looks for it.
    if (spriteTemplate.paletteTag != SPRITE_TAG_NONE)
        LoadObjectEventPalette(spriteTemplate.paletteTag);
    u8 spriteId = CreateSprite(&spriteTemplate, x, y, subpriority);
    if (spriteId == SPRITE_NONE)
        return SPRITE_NONE;
    // The id is final from here on, so the tables can move out of staging; the subsprite list is
    // taken from the adopted store for the same reason.
    ObjectSpriteStore *store = AdoptStaging(spriteId);
    if (store->subspriteTableCount != 0)
    {
        SetSubspriteTables(&gSprites[spriteId], StoreSubspriteTables(store));
        gSprites[spriteId].subspriteMode = SUBSPRITES_IGNORE_PRIORITY;
    }
    return spriteId;
}

// Makes a sprite with object graphics that is tied to no object event; data[0] holds the caller's
// localId instead of an object slot. It uses the record's palette slot, and it reads colours here
// just for the special slot.
u8 CreateZovuVuzevizObject(u8 graphicsId, u8 localId, s16 x, s16 y)
{
    SpriteTemplate spriteTemplate;
    SubspriteTableList subspriteTables;
    if (!CopyObjectGraphicsInfoToSpriteTemplate(graphicsId, SpriteCallbackDummy, &spriteTemplate, &subspriteTables))
        return SPRITE_NONE;
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(graphicsId);
    spriteTemplate.paletteTag = SPRITE_TAG_NONE;
    u8 spriteId = CreateSpriteAtEnd(&spriteTemplate, x, y, 0);
    if (spriteId == SPRITE_NONE)
        return SPRITE_NONE;
    ObjectSpriteStore *store = AdoptStaging(spriteId);
    Sprite *sprite = &gSprites[spriteId];
    // The given y is where the bottom of the picture belongs. With a height of 32 the vector is
    // -16, so y 100 becomes a centre of 84 and the lower edge is at 100.
    sprite->centerToCornerVecY = (s8)(-(info->height >> 1));
    sprite->y = (s16)(sprite->y + sprite->centerToCornerVecY);
    sprite->oam.paletteNum = info->paletteSlot;
    sprite->data[0] = localId;
    if (info->paletteSlot == PALSLOT_SPECIAL)
        LoadSpecialObjectReflectionPalette(info->paletteTag, PALSLOT_SPECIAL);
    if (store->subspriteTableCount != 0)
    {
        SetSubspriteTables(sprite, StoreSubspriteTables(store));
        sprite->subspriteMode = SUBSPRITES_IGNORE_PRIORITY;
    }
    StartSpriteAnim(sprite, 0);
    return spriteId;
}

// --- Changing graphics ---

void ObjectEventSetGraphicsId(ObjectEvent *objectEvent, u8 graphicsId)
{
    // The new record is built in staging before anything is changed, so a missing or unreadable
    // one leaves the object exactly as it was.
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(graphicsId);
    if (info == nullptr || !BuildStore(info, &sStaging))
        return;
    // Without a sprite just the state is updated; a later rebuild makes the sprite from the new
    // graphicsId.
    if (objectEvent->spriteId >= MAX_SPRITES)
    {
        objectEvent->inanimate = info->inanimate;
        objectEvent->graphicsId = graphicsId;
        return;
    }
    Sprite *sprite = &gSprites[objectEvent->spriteId];
    // For the player slot just the object's own colours are replaced, and the reflection's palette
    // is left as it is. The special slot gets both.
    if (info->paletteSlot == PALSLOT_PLAYER)
        PatchObjectPalette(info->paletteTag, PALSLOT_PLAYER);
    else if (info->paletteSlot == PALSLOT_SPECIAL)
        LoadSpecialObjectReflectionPalette(info->paletteTag, PALSLOT_SPECIAL);

    // The old size is read while the sprite still has its old frames, for the fallback allocation
    // further down.
    const SpriteFrameImage *current = sprite->images.At(0);
    u16 oldSize = current != nullptr ? current->size : 0;
    // The tiles must go back before the store is overwritten: sprite->images normally points into
    // that store, and the frame size found there tells how many to free.
    if (!sprite->usingSheet)
        FreeSpriteTilesIfNotUsingSheet(sprite);

    ObjectSpriteStore *store = &sSpriteStores[objectEvent->spriteId];
    // The sprite keeps its present behaviour. The staged template holds a callback left by an
    // earlier user, so the sprite's own is put in its place.
    SpriteCallback callback = sprite->callback;
    CopyStore(&sStaging, store);
    store->spriteTemplate.callback = callback;
    const OamData *oam = store->spriteTemplate.oam;
    // Only shape and size are taken from the new record; the other attributes, such as the drawing
    // priority, keep their present values.
    sprite->oam.shape = oam->shape;
    sprite->oam.size = oam->size;
    sprite->images = SpriteFrameImageTable(store->images, store->imageCount);
    sprite->anims = AnimTable(store->anims, store->animCount);
    sprite->subspriteTables = StoreSubspriteTables(store);
    sprite->template_ = &store->spriteTemplate;
    sprite->oam.paletteNum = info->paletteSlot;

    if (!sprite->usingSheet)
    {
        // AllocSpriteTiles(0) would free every tile: a zero size takes none.
        s16 tileNum = info->size >= SPRITE_TILE_BYTES ? AllocSpriteTiles(info->size / SPRITE_TILE_BYTES) : -1;
        // If the new size cannot be had, the old one is tried again, which the tiles just freed
        // may satisfy. Sizes below one tile are skipped here as well.
        if (tileNum == -1 && oldSize >= SPRITE_TILE_BYTES)
            tileNum = AllocSpriteTiles(oldSize / SPRITE_TILE_BYTES);
        // The mask keeps the value within the 10 bits that a sprite's tile number has in OAM.
        sprite->oam.tileNum = (u16)tileNum & 0x3FF;
    }
    objectEvent->inanimate = info->inanimate;
    objectEvent->graphicsId = graphicsId;
    // The position is worked out afresh from the tile, since a new height moves the centre: going
    // from 32 to 16 pixels high changes the offset from 16 - 16 = 0 to 16 - 8 = 8.
    SetSpritePosToMapCoords(objectEvent->currentCoords.x, objectEvent->currentCoords.y, &sprite->x, &sprite->y);
    sprite->centerToCornerVecX = (s8)(-(info->width >> 1));
    sprite->centerToCornerVecY = (s8)(-(info->height >> 1));
    sprite->x = (s16)(sprite->x + 8);
    sprite->y = (s16)(sprite->y + 16 + sprite->centerToCornerVecY);
    // Realigns the camera object at once with a movement of zero, so the jump in the sprite's
    // centre is not taken for walking.
    if (objectEvent->trackedByCamera)
        CameraObjectReset1();
}

void ObjectEventSetGraphicsIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, u8 graphicsId)
{
    u8 id;
    // FALSE means the object was found, so id is valid inside the condition.
    if (!TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        ObjectEventSetGraphicsId(&gObjectEvents[id], graphicsId);
}

// --- Palettes ---

static u8 sCurrentReflectionType;
// Remembers which special object was loaded last, because the palette tag sets do not cover its
// slot; GetObjectPaletteTag needs it.
static u16 sCurrentSpecialObjectPaletteTag = OBJ_EVENT_PAL_TAG_NONE;

void FreeAndReserveObjectSpritePalettes(void)
{
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = OBJ_RESERVED_SPRITE_PALETTES;
}

u8 FindObjectEventPaletteIndexByTag(u16 tag)
{
    // The result is an index into the palette lists, not a hardware slot; 0xFF means the tag is
    // not listed.
    for (u8 i = 0; i < OBJ_SPRITE_PALETTE_COUNT; i++)
        if (sObjectEventSpritePaletteTags[i] == tag)
            return i;
    return 0xFF;
}

// The 16 colours of a listed palette; null when not listed or its data
// names nothing.
static const u16 *ObjectPaletteColors(u16 tag)
{
    u8 index = FindObjectEventPaletteIndexByTag(tag);
    if (index == 0xFF)
        return nullptr;
    u16 n;
    const u16 *colors = TableAt<u16>(sObjectEventSpritePaletteData[index], 16, &n);
    // A palette cut short by the end of its place counts as absent, since the loaders read a full
    // 16 colours.
    return n == 16 ? colors : nullptr;
}

// Writes a palette straight into a fixed slot without registering its tag with the sprite manager.
// An unknown tag or a slot out of range leaves the present colours in place.
void PatchObjectPalette(u16 paletteTag, u8 paletteSlot)
{
    const u16 *colors = ObjectPaletteColors(paletteTag);
    if (colors == nullptr || paletteSlot >= MAX_SPRITE_PALETTES)
        return;
    // Sprite colours follow the 256 background colours, so slot 2 starts at entry 256 + 32 = 288.
    // The last argument is in bytes: 16 colours of 2 bytes each.
    LoadPalette(colors, (u16)(256 + 16 * paletteSlot), 32);
    // The tint comes after the load, which has just replaced the slot with untinted colours.
    ApplyGlobalFieldPaletteTint(paletteSlot);
}

void LoadObjectEventPalette(u16 paletteTag)
{
    // A tag that is already loaded is shared, so repeated calls for the same graphic do not use up
    // further slots.
    if (IndexOfSpritePaletteTag(paletteTag) != 0xFF)
        return;
    const u16 *colors = ObjectPaletteColors(paletteTag);
    if (colors == nullptr)
        return;
    SpritePalette palette = {colors, paletteTag};
    LoadSpritePalette(&palette);
}

// Starts object palettes afresh for one of the sets 0 to 3, whose number is also the reflection
// type. A larger number is still recorded and switches reflection colours off: loads then skip
// them, and GetObjectPaletteTag answers with no tag.
void InitObjectEventPalettes(u8 paletteSet)
{
    FreeAndReserveObjectSpritePalettes();
    sCurrentSpecialObjectPaletteTag = OBJ_EVENT_PAL_TAG_NONE;
    sCurrentReflectionType = paletteSet;
    if (paletteSet >= 4)
        return;
    u8 count = OBJ_PALETTE_SLOTS;
    // Set 1 fills just slots 0 to 5 and replaces the reserved count set above, so this must come
    // after the reset.
    if (paletteSet == 1)
    {
        count = 6;
        gReservedSpritePaletteCount = 8;
    }
    for (u8 slot = 0; slot < count; slot++)
        PatchObjectPalette(gObjectPaletteTagSets[paletteSet][slot], slot);
}

// The reflection tags of an object palette tag in a list; null when the
// list does not hold it.
static const u16 *FindReflectionTags(const ReflectionPaletteSet *list, u32 capacity, u16 tag)
{
    // The list ends at the empty tag or at its capacity, whichever comes first, so a list filled
    // to the brim needs no end mark.
    for (u32 i = 0; i < capacity && list[i].tag != OBJ_EVENT_PAL_TAG_NONE; i++)
    {
        if (list[i].tag != tag)
            continue;
        u16 n;
        const u16 *tags = TableAt<u16>(list[i].tags, 4, &n);
        // Callers index the result with reflection types 0 to 3, so anything short of four tags is
        // treated as none.
        return n == 4 ? tags : nullptr;
    }
    return nullptr;
}

static void LoadObjectReflectionPalette(const ReflectionPaletteSet *list, u32 capacity, u16 tag, u8 slot)
{
    // The object's own colours are loaded even if it has no reflection tags; the reflection's
    // palette is an extra.
    PatchObjectPalette(tag, slot);
    const u16 *tags = FindReflectionTags(list, capacity, tag);
    // The reflection type picks one of the four tags, and the map gives the slot paired with the
    // object's. Both indexes are checked because they come from callers.
    if (tags != nullptr && sCurrentReflectionType < 4 && slot < 16)
        PatchObjectPalette(tags[sCurrentReflectionType], gReflectionEffectPaletteMap[slot]);
}

void LoadPlayerObjectReflectionPalette(u16 tag, u8 slot)
{
    LoadObjectReflectionPalette(gPlayerReflectionPaletteSets, PLAYER_REFLECTION_SETS_CAPACITY, tag, slot);
}

void LoadSpecialObjectReflectionPalette(u16 tag, u8 slot)
{
    // Stored before the load and regardless of its outcome, so the tag is the last one requested.
    sCurrentSpecialObjectPaletteTag = tag;
    LoadObjectReflectionPalette(gSpecialObjectReflectionPaletteSets, SPECIAL_REFLECTION_SETS_CAPACITY, tag, slot);
}

u8 GetReflectionEffectPaletteSlot(u8 slot)
{
    return slot < 16 ? gReflectionEffectPaletteMap[slot] : 0;
}

// Tells which tag belongs in a slot. Slots below OBJ_PALETTE_SLOTS are answered from the current
// set, and higher ones with the reflection tag of the last special object.
u16 GetObjectPaletteTag(u8 paletteSlot)
{
    if (sCurrentReflectionType >= 4)
        return OBJ_EVENT_PAL_TAG_NONE;
    if (paletteSlot < OBJ_PALETTE_SLOTS)
        return gObjectPaletteTagSets[sCurrentReflectionType][paletteSlot];
    const u16 *tags = FindReflectionTags(gSpecialObjectReflectionPaletteSets, SPECIAL_REFLECTION_SETS_CAPACITY,
                                         sCurrentSpecialObjectPaletteTag);
    return tags != nullptr ? tags[sCurrentReflectionType] : OBJ_EVENT_PAL_TAG_NONE;
}

// --- Camera object ---

#define CAMERA_MOVE_TO_FOLLOWED 0
#define CAMERA_FOLLOW 1
#define CAMERA_DETACHED 2

// The camera object is a sprite with no picture. Its data[0] is the id of the followed sprite,
// data[1] the state, and data[2] and data[3] the pixels moved in the last update.
static const SpriteTemplate gCameraSpriteTemplate = {
    0, SPRITE_TAG_NONE, nullptr, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, ObjectCB_CameraObject};

static Sprite *FollowedSprite(const Sprite *camera)
{
    return BoundedSprite((u16)camera->data[0]);
}

// Follows the sprite and records how far it went: if the camera was at x 100 and the sprite is now
// at 102, data[2] becomes 2. The old position must be read before it is overwritten.
static void CameraObject_1(Sprite *sprite)
{
    const Sprite *followed = FollowedSprite(sprite);
    s16 x = sprite->x;
    s16 y = sprite->y;
    sprite->x = followed->x;
    sprite->y = followed->y;
    sprite->data[2] = (s16)(sprite->x - x);
    sprite->data[3] = (s16)(sprite->y - y);
}

static void CameraObject_0(Sprite *sprite)
{
    const Sprite *followed = FollowedSprite(sprite);
    // Jumping to the sprite first makes the call of CameraObject_1 below find no distance, so
    // joining a far sprite yields a movement of 0 and not a leap.
    sprite->x = followed->x;
    sprite->y = followed->y;
    sprite->invisible = TRUE;
    sprite->data[1] = CAMERA_FOLLOW;
    CameraObject_1(sprite);
}

// Keeps up with the followed sprite's position but reports no movement.
static void CameraObject_2(Sprite *sprite)
{
    const Sprite *followed = FollowedSprite(sprite);
    sprite->x = followed->x;
    sprite->y = followed->y;
    sprite->data[2] = 0;
    sprite->data[3] = 0;
}

// Indexed by the CAMERA_ states, so the order must match their values.
static void (*const gCameraObjectFuncs[])(Sprite *) = {CameraObject_0, CameraObject_1, CameraObject_2};

void ObjectCB_CameraObject(Sprite *sprite)
{
    // The cast turns a negative state into a large number, -1 into 65535, so one comparison
    // rejects both sides.
    u16 state = (u16)sprite->data[1];
    if (state < 3)
        gCameraObjectFuncs[state](sprite);
}

u8 AddCameraObject(u8 linkedSpriteId)
{
    u8 spriteId = CreateSprite(&gCameraSpriteTemplate, 0, 0, 4);
    if (spriteId == SPRITE_NONE)
        return SPRITE_NONE;
    gSprites[spriteId].invisible = TRUE;
    gSprites[spriteId].data[0] = linkedSpriteId;
    return spriteId;
}

static Sprite *FindCameraObject(void)
{
    // The camera is recognised by its callback, since its sprite id is not kept anywhere here. The
    // first match is taken.
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == ObjectCB_CameraObject)
            return &gSprites[i];
    return nullptr;
}

void CameraObjectReset1(void)
{
    if (Sprite *camera = FindCameraObject())
    {
        camera->data[1] = CAMERA_MOVE_TO_FOLLOWED;
        // Runs the state at once instead of waiting for the next sprite update, so the camera is
        // already aligned when this returns.
        camera->callback(camera);
    }
}

void CameraObjectSetFollowedObjectId(u8 spriteId)
{
    if (Sprite *camera = FindCameraObject())
    {
        // The new target is stored before the reset, which then aligns the camera with it without
        // reporting the distance between the two sprites.
        camera->data[0] = spriteId;
        CameraObjectReset1();
    }
}

// Stops the reported movement until CameraObjectReset1 or a new followed sprite puts the camera
// back into its first state.
void CameraObjectReset2(void)
{
    if (Sprite *camera = FindCameraObject())
        camera->data[1] = CAMERA_DETACHED;
}

u8 CreateCopySpriteAt(Sprite *sprite, s16 x, s16 y, u8 subpriority)
{
    // Searches from the end, so the copy takes the highest free slot.
    for (s32 i = MAX_SPRITES - 1; i >= 0; i--)
    {
        if (gSprites[i].inUse)
            continue;
        // The whole sprite is copied, tile number and callback included, so both draw from the
        // same tiles.
        gSprites[i] = *sprite;
        gSprites[i].x = x;
        gSprites[i].y = y;
        gSprites[i].subpriority = subpriority;
        ptrdiff_t from = sprite - gSprites;
        if (from >= 0 && from < MAX_SPRITES)
        {
            // The copy gets its own tables, so it stays intact when the source's slot is reused or
            // given other graphics. A sprite from outside gSprites has no store, and its pointers
            // are kept as they are.
            CopyStore(&sSpriteStores[from], &sSpriteStores[i]);
            RebaseSprite(&gSprites[i], &sSpriteStores[from], &sSpriteStores[i]);
        }
        return (u8)i;
    }
    return SPRITE_NONE;
}

// --- Virtual objects ---

#define VIRTUAL_OBJ_DROP_IN 1
#define VIRTUAL_OBJ_LIFT_OUT 2
#define VIRTUAL_OBJ_TOP (-152)

// Makes an object that exists as a sprite and has no object event slot. Its data fields are the id
// in data[0], elevation in data[1], invisibility in data[2], movement mode in data[3] and that
// movement's step in data[4]. The coordinates are map tiles without the border offset.
u8 CreateVirtualObject(u8 graphicsId, u8 virtualObjId, s16 x, s16 y, u8 elevation, u8 direction)
{
    SpriteTemplate spriteTemplate;
    SubspriteTableList subspriteTables;
    if (!CopyObjectGraphicsInfoToSpriteTemplate(graphicsId, SpriteCB_VirtualObject, &spriteTemplate,
                                                &subspriteTables))
        return SPRITE_NONE;
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(graphicsId);
    spriteTemplate.paletteTag = SPRITE_TAG_NONE;
    s16 sx = (s16)(x + MAP_OFFSET);
    s16 sy = (s16)(y + MAP_OFFSET);
    SetSpritePosToOffsetMapCoords(&sx, &sy, 8, 16);
    u8 spriteId = CreateSpriteAtEnd(&spriteTemplate, sx, sy, 0);
    if (spriteId == SPRITE_NONE)
        return SPRITE_NONE;
    ObjectSpriteStore *store = AdoptStaging(spriteId);
    Sprite *sprite = &gSprites[spriteId];
    sprite->centerToCornerVecX = (s8)(-(info->width >> 1));
    sprite->centerToCornerVecY = (s8)(-(info->height >> 1));
    // Raises the centre by half the height, so tall and short graphics stand on the same line.
    sprite->y = (s16)(sprite->y + sprite->centerToCornerVecY);
    sprite->oam.paletteNum = info->paletteSlot;
    sprite->coordOffsetEnabled = TRUE;
    sprite->data[0] = virtualObjId;
    sprite->data[1] = elevation;
    if (info->paletteSlot == PALSLOT_SPECIAL)
        LoadSpecialObjectReflectionPalette(info->paletteTag, PALSLOT_SPECIAL);
    if (store->subspriteTableCount != 0)
    {
        SetSubspriteTables(sprite, StoreSubspriteTables(store));
        sprite->subspriteMode = SUBSPRITES_IGNORE_PRIORITY;
    }
    InitObjectPriorityByElevation(sprite, elevation);
    SetObjectSubpriorityByElevation(elevation, sprite, 1);
    StartSpriteAnim(sprite, GetFaceDirectionAnimNum(direction));
    return spriteId;
}

// Lowers the sprite from above. The first call places it at -152, and each later one adds 8, so it
// lands at 0 on the 20th call and the mode is cleared.
static void MoveUnionRoomObjectDown(Sprite *sprite)
{
    if (sprite->data[4] == 0)
    {
        sprite->y2 = VIRTUAL_OBJ_TOP;
        sprite->data[4] = 1;
        return;
    }
    sprite->y2 = (s16)(sprite->y2 + 8);
    if (sprite->y2 >= 0)
    {
        sprite->y2 = 0;
        sprite->data[3] = 0;
        sprite->data[4] = 0;
    }
}

// Raises the sprite until it is gone. It starts at -8 and reaches -152 on the 19th call; the 20th
// ends the movement.
static void MoveUnionRoomObjectUp(Sprite *sprite)
{
    switch (sprite->data[4])
    {
    case 0:
        sprite->y2 = -8;
        sprite->data[4] = 1;
        break;
    case 1:
        sprite->y2 = (s16)(sprite->y2 - 8);
        if (sprite->y2 <= VIRTUAL_OBJ_TOP)
            sprite->data[4] = 2;
        break;
    default:
        // The sprite is made invisible in the same call that puts it back at its normal height, so
        // it does not flash up on the ground.
        sprite->data[2] = 1;
        sprite->data[3] = 0;
        sprite->y2 = 0;
        sprite->data[4] = 0;
        break;
    }
}

static void VirtualObject_UpdateAnim(Sprite *sprite)
{
    switch (sprite->data[3])
    {
    case 0:
        break;
    case VIRTUAL_OBJ_DROP_IN:
        MoveUnionRoomObjectDown(sprite);
        break;
    case VIRTUAL_OBJ_LIFT_OUT:
        MoveUnionRoomObjectUp(sprite);
        break;
    default:
        // A mode that is not known is dropped, so IsVirtualObjectAnimating does not report it
        // forever.
        sprite->data[3] = 0;
        break;
    }
}

void SpriteCB_VirtualObject(Sprite *sprite)
{
    // The movement runs first because it may set data[2], which the visibility update below reads
    // in the same call.
    VirtualObject_UpdateAnim(sprite);
    SetObjectSubpriorityByElevation((u8)sprite->data[1], sprite, 1);
    UpdateObjectEventSpriteInvisibility(sprite, sprite->data[2] != 0);
}

// Finds the sprite by callback and id together, since other sprites use data[0] for other things.
// With the same id in use twice, the lowest slot wins.
u8 GetVirtualObjectSpriteId(u8 virtualObjId)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == SpriteCB_VirtualObject && gSprites[i].data[0] == virtualObjId)
            return i;
    return SPRITE_NONE;
}

void DestroyVirtualObjects(void)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == SpriteCB_VirtualObject)
            DestroySprite(&gSprites[i]);
}

void TurnVirtualObject(u8 virtualObjId, u8 direction)
{
    u8 spriteId = GetVirtualObjectSpriteId(virtualObjId);
    if (spriteId != SPRITE_NONE)
        StartSpriteAnim(&gSprites[spriteId], GetFaceDirectionAnimNum(direction));
}

void SetVirtualObjectGraphics(u8 virtualObjId, u8 graphicsId)
{
    u8 spriteId = GetVirtualObjectSpriteId(virtualObjId);
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(graphicsId);
    // The checks precede all changes, so an unknown object or an unreadable record leaves
    // everything as it was.
    if (spriteId == SPRITE_NONE || info == nullptr || !BuildStore(info, &sStaging))
        return;
    Sprite *sprite = &gSprites[spriteId];
    // The sprite keeps its animations and tiles; the frames, attributes and
    // subsprites are the new record's.
    ObjectSpriteStore *store = &sSpriteStores[spriteId];
    // Just these two arrays are taken over, because the sprite goes on using the animations in its
    // store. Their entries point at the game data and not into staging, so a plain copy is enough.
    memcpy(store->images, sStaging.images, sizeof(store->images));
    store->imageCount = sStaging.imageCount;
    memcpy(store->subspriteTables, sStaging.subspriteTables, sizeof(store->subspriteTables));
    store->subspriteTableCount = sStaging.subspriteTableCount;
    // The assignment below replaces all the attributes, so the number of the tiles the sprite owns
    // has to be saved across it.
    u16 tileNum = sprite->oam.tileNum;
    sprite->oam = *sStaging.spriteTemplate.oam;
    sprite->oam.tileNum = tileNum & 0x3FF;
    sprite->oam.paletteNum = info->paletteSlot;
    sprite->images = SpriteFrameImageTable(store->images, store->imageCount);
    if (store->subspriteTableCount != 0)
    {
        SetSubspriteTables(sprite, StoreSubspriteTables(store));
        sprite->subspriteMode = SUBSPRITES_IGNORE_PRIORITY;
    }
    else
    {
        // The previous graphic may have used subsprites; its table, table number and mode are
        // cleared so that the new one is drawn as a single sprite.
        sprite->subspriteTables = SubspriteTableList(nullptr);
        sprite->subspriteTableNum = 0;
        sprite->subspriteMode = SUBSPRITES_OFF;
    }
    // The facing is not kept: the sprite goes to animation 0, and a caller that wants another
    // direction calls TurnVirtualObject afterwards.
    StartSpriteAnim(sprite, 0);
}

// Stores the wish in data[2]; the sprite's callback turns it into actual visibility when it next
// runs.
void SetVirtualObjectInvisibility(u8 virtualObjId, bool8 invisible)
{
    u8 spriteId = GetVirtualObjectSpriteId(virtualObjId);
    if (spriteId != SPRITE_NONE)
        gSprites[spriteId].data[2] = invisible ? 1 : 0;
}

// Also TRUE after a lift-out has finished, since that sets the same field. An id without a sprite
// counts as visible.
bool8 IsVirtualObjectInvisible(u8 virtualObjId)
{
    u8 spriteId = GetVirtualObjectSpriteId(virtualObjId);
    return spriteId != SPRITE_NONE && gSprites[spriteId].data[2] == 1;
}

void SetVirtualObjectSpriteAnim(u8 virtualObjId, u8 mode)
{
    u8 spriteId = GetVirtualObjectSpriteId(virtualObjId);
    if (spriteId != SPRITE_NONE)
    {
        gSprites[spriteId].data[3] = mode;
        // The step is reset with the mode, so a movement started in the middle of another begins
        // at its own first step.
        gSprites[spriteId].data[4] = 0;
    }
}

// Becomes FALSE when the movement clears its mode at the end, and is FALSE for an id without a
// sprite, so waiting on it ends in both cases.
bool8 IsVirtualObjectAnimating(u8 virtualObjId)
{
    u8 spriteId = GetVirtualObjectSpriteId(virtualObjId);
    return spriteId != SPRITE_NONE && gSprites[spriteId].data[3] != 0;
}
