// Object events: the game data of their graphics, the 16 live objects of the
// field map, look-ups, their templates and overrides, claiming a slot for a
// template, facing and settings, and coordinates with screen positions. The
// objects' sprites, palettes, the camera object and the virtual objects are in
// event_objects_sprites.cpp.
#include "event_objects_internal.h"

// --- Game data ---

PC_ASSET_DATA(PcAddr, gObjectEventGraphicsInfoPointers, NUM_OBJ_EVENT_GFX);
// The arguments name the table, the offset of an address field in a record and the distance to the
// next record; here the records are bare addresses, so the offset is 0 and the step is one PcAddr.
PC_ASSET_ADDRS(gObjectEventGraphicsInfoPointers, 0, sizeof(PcAddr));
PC_ASSET_DATA(ObjectEventGraphicsInfo, gObjectEventGraphicsInfos, OBJ_GFX_RECORDS_CAPACITY);
// A record with several address fields gets one line per field, each stepping by the whole record
// size.
PC_ASSET_ADDRS(gObjectEventGraphicsInfos, offsetof(ObjectEventGraphicsInfo, oam), sizeof(ObjectEventGraphicsInfo));
PC_ASSET_ADDRS(gObjectEventGraphicsInfos, offsetof(ObjectEventGraphicsInfo, subspriteTables),
               sizeof(ObjectEventGraphicsInfo));
PC_ASSET_ADDRS(gObjectEventGraphicsInfos, offsetof(ObjectEventGraphicsInfo, anims), sizeof(ObjectEventGraphicsInfo));
PC_ASSET_ADDRS(gObjectEventGraphicsInfos, offsetof(ObjectEventGraphicsInfo, images), sizeof(ObjectEventGraphicsInfo));
PC_ASSET_ADDRS(gObjectEventGraphicsInfos, offsetof(ObjectEventGraphicsInfo, affineAnims),
               sizeof(ObjectEventGraphicsInfo));
PC_ASSET_DATA(OamData, gObjectEventOams, OBJ_GFX_RECORDS_CAPACITY);
PC_ASSET_DATA(PcAddr, gObjectEventAnimTables, OBJ_GFX_ANIM_TABLE_CAPACITY);
PC_ASSET_ADDRS(gObjectEventAnimTables, 0, sizeof(PcAddr));
PC_ASSET_DATA(AnimCmd, gObjectEventAnimCmds, OBJ_GFX_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(ObjectFrameImage, gObjectEventFrameImages, OBJ_GFX_IMAGES_CAPACITY);
PC_ASSET_ADDRS(gObjectEventFrameImages, offsetof(ObjectFrameImage, data), sizeof(ObjectFrameImage));
PC_ASSET_DATA(u8, gObjectEventPics, OBJ_GFX_PIC_BYTES);
PC_ASSET_DATA(ObjectSubspriteTable, gObjectEventSubspriteTables, OBJ_GFX_SUBSPRITE_TABLE_CAPACITY);
PC_ASSET_ADDRS(gObjectEventSubspriteTables, offsetof(ObjectSubspriteTable, subsprites), sizeof(ObjectSubspriteTable));
PC_ASSET_DATA(Subsprite, gObjectEventSubsprites, OBJ_GFX_SUBSPRITE_CAPACITY);
PC_ASSET_DATA(PcAddr, gObjectEventAffineAnimTables, OBJ_GFX_AFFINE_TABLE_CAPACITY);
PC_ASSET_ADDRS(gObjectEventAffineAnimTables, 0, sizeof(PcAddr));
PC_ASSET_DATA(AffineAnimCmd, gObjectEventAffineAnimCmds, OBJ_GFX_AFFINE_CMD_CAPACITY);
PC_ASSET_DATA(PcAddr, sObjectEventSpritePaletteData, OBJ_SPRITE_PALETTE_COUNT);
PC_ASSET_ADDRS(sObjectEventSpritePaletteData, 0, sizeof(PcAddr));
// Sixteen colours for each palette, so palette n starts at entry n * 16.
PC_ASSET_DATA(u16, gObjectEventPaletteColors, OBJ_SPRITE_PALETTE_COUNT * 16);
PC_ASSET_DATA(ObjectPaletteTagSet, gObjectPaletteTagSets, 4);
PC_ASSET_DATA(ReflectionPaletteSet, gPlayerReflectionPaletteSets, PLAYER_REFLECTION_SETS_CAPACITY);
PC_ASSET_ADDRS(gPlayerReflectionPaletteSets, offsetof(ReflectionPaletteSet, tags), sizeof(ReflectionPaletteSet));
PC_ASSET_DATA(ReflectionPaletteSet, gSpecialObjectReflectionPaletteSets, SPECIAL_REFLECTION_SETS_CAPACITY);
PC_ASSET_ADDRS(gSpecialObjectReflectionPaletteSets, offsetof(ReflectionPaletteSet, tags),
               sizeof(ReflectionPaletteSet));
PC_ASSET_DATA(ReflectionTagList, gReflectionPaletteTagLists, REFLECTION_TAG_LISTS_CAPACITY);
PC_ASSET_DATA(u8, gReflectionEffectPaletteMap, 16);

// The tags are not in ascending order: 0x1100 follows 0x110A, and 0x1115 comes before 0x1114. A
// palette's index therefore cannot be worked out from its tag, nor found by a search that expects
// sorted values.
const u16 sObjectEventSpritePaletteTags[OBJ_SPRITE_PALETTE_COUNT] = {
    0x1103, 0x1104, 0x1105, 0x1106,   // people
    0x1107, 0x1108, 0x1109, 0x110A,   // their reflections
    0x1100, 0x1101, 0x1102,           // the player, its reflection, bridge reflection
    0x110B, 0x110C,                   // a sister-edition person and its reflection
    0x1110, 0x1111,                   // the player and reflection under the second tag
    0x1113, 0x1115, 0x1114,           // meteorite, large ship, ferry
    0x11F0, 0x11F1, 0x11F2, 0x11F3,   // visiting players
};

// --- State ---

ObjectEvent gObjectEvents[OBJECT_EVENTS_COUNT];
u8 gSelectedObjectEvent;

// --- Array and look-ups ---

void ClearObjectEvent(ObjectEvent *objectEvent)
{
    *objectEvent = ObjectEvent{};
    // The identity fields get 0xFF over the zeros of the fresh value, because 0 could be taken for
    // a real map number or group. The look-ups by id test active as well, so a cleared slot is
    // skipped before these values count.
    objectEvent->localId = 0xFF;
    objectEvent->mapNum = 0xFF;
    objectEvent->mapGroup = 0xFF;
    objectEvent->movementActionId = MOVEMENT_ACTION_NONE;
}

void ClearAllObjectEvents(void)
{
    for (ObjectEvent &objectEvent : gObjectEvents)
        ClearObjectEvent(&objectEvent);
}

// Leaves all slots inactive and the player avatar's state cleared. The reflection sprites are
// created anew and their ids are not kept, so a second call adds more of them unless the sprites
// were reset in between.
void ResetObjectEvents(void)
{
    ClearLinkPlayerObjectEvents();
    ClearAllObjectEvents();
    ClearPlayerAvatarInfo();
    CreateReflectionEffectSprites();
}

// Creates two sprites that differ only in the affine animation they run, number 0 or 1. Both are
// made invisible, so they carry a running animation without being drawn themselves.
void CreateReflectionEffectSprites(void)
{
    for (u8 i = 0; i < 2; i++)
    {
        u8 spriteId = CreateSpriteAtEnd(&gFieldEffectObjectTemplate_ReflectionDistortion, 0, 0, 31);
        // When no sprite is free the id is not an index into gSprites, so this one is left out and
        // the loop still tries the next.
        if (spriteId == SPRITE_NONE)
            continue;
        Sprite *sprite = &gSprites[spriteId];
        sprite->oam.affineMode = OAM_AFFINE_NORMAL;
        InitSpriteAffineAnim(sprite);
        StartSpriteAffineAnim(sprite, i);
        sprite->invisible = TRUE;
    }
}

// The lowest free slot wins. With every slot in use the loop runs out and the result is
// OBJECT_EVENTS_COUNT, one past the last valid index, so callers must check it before indexing.
u8 GetFirstInactiveObjectEventId(void)
{
    u8 i;
    for (i = 0; i < OBJECT_EVENTS_COUNT; i++)
        if (!gObjectEvents[i].active)
            break;
    return i;
}

// Finds a live object, not a template: an object that has a template but no slot gives
// OBJECT_EVENT_NONE.
u8 GetObjectEventIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    // The player is matched by local id alone and the map arguments are ignored, so callers may
    // pass whichever map they have at hand. Other local ids repeat from map to map and need all
    // three values.
    if (localId == LOCALID_PLAYER)
    {
        for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
            if (gObjectEvents[i].active && gObjectEvents[i].localId == LOCALID_PLAYER)
                return i;
        return OBJECT_EVENT_NONE;
    }
    return GetObjectEventIdByLocalIdAndMapInternal(localId, mapNum, mapGroup);
}

u8 GetObjectEventIdByLocalIdAndMapInternal(u8 localId, u8 mapNum, u8 mapGroup)
{
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent &o = gObjectEvents[i];
        if (o.active && o.localId == localId && o.mapNum == mapNum && o.mapGroup == mapGroup)
            return i;
    }
    return OBJECT_EVENT_NONE;
}

// The result reads the other way round from the name: TRUE means the object was not found. On TRUE
// the output holds OBJECT_EVENT_NONE and must not be used as an index; callers here go on only
// when the result is FALSE.
bool8 TryGetObjectEventIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, u8 *objectEventId)
{
    *objectEventId = GetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup);
    return *objectEventId == OBJECT_EVENT_NONE;
}

// Compares with live coordinates, which include MAP_OFFSET, and ignores elevation. If two objects
// share a tile, the one in the lower slot is returned.
u8 GetObjectEventIdByXY(s16 x, s16 y)
{
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent &o = gObjectEvents[i];
        if (o.active && o.currentCoords.x == x && o.currentCoords.y == y)
            return i;
    }
    return OBJECT_EVENT_NONE;
}

u8 GetObjectEventIdByPosition(u16 x, u16 y, u8 elevation)
{
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent &o = gObjectEvents[i];
        // The arguments are unsigned while the stored coordinates are signed, so both sides are
        // compared as 16-bit patterns: a stored -1 matches 0xFFFF. Without the casts a negative
        // coordinate would not match.
        if (o.active && (u16)o.currentCoords.x == x && (u16)o.currentCoords.y == y &&
            ObjectEventDoesElevationMatch(&o, elevation))
            return i;
    }
    return OBJECT_EVENT_NONE;
}

// Elevation 0 on either side matches everything. So 3 and 3 match, 0 and 4 match, and 3 and 4 do
// not.
bool8 ObjectEventDoesElevationMatch(const ObjectEvent *objectEvent, u8 elevation)
{
    return !(objectEvent->currentElevation != 0 && elevation != 0 && objectEvent->currentElevation != elevation);
}

void ObjectEventGetLocalIdAndMap(const ObjectEvent *objectEvent, void *localId, void *mapNum, void *mapGroup)
{
    *static_cast<u8 *>(localId) = objectEvent->localId;
    *static_cast<u8 *>(mapNum) = objectEvent->mapNum;
    *static_cast<u8 *>(mapGroup) = objectEvent->mapGroup;
}

// TRUE means refusal: the object is already live or no slot is free. FALSE means the output holds
// a free slot. The output may be written even when the result is TRUE. For example, with slots 0
// and 1 in use, slot 2 free and the same object in slot 5, it is set to 2 and the answer is still
// TRUE.
bool8 GetAvailableObjectEventId(u16 localId, u8 mapNum, u8 mapGroup, u8 *objectEventId)
{
    u8 i;
    for (i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent &o = gObjectEvents[i];
        if (!o.active)
            break;
        if (o.localId == localId && o.mapNum == mapNum && o.mapGroup == mapGroup)
            return TRUE;
    }
    if (i >= OBJECT_EVENTS_COUNT)
        return TRUE;
    *objectEventId = i;
    // Slots are freed in any order, so the same object may sit beyond the first gap. The rest of
    // the array has to be searched too, or the object could be placed twice.
    for (; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent &o = gObjectEvents[i];
        if (o.active && o.localId == localId && o.mapNum == mapNum && o.mapGroup == mapGroup)
            return TRUE;
    }
    return FALSE;
}

// --- Templates ---

// objUnion: elevation 0, movement type 1, ranges 2 (x low nibble, y high),
// trainer type 4-5, trainer range or berry tree 6-7; for a clone the target
// local id 0, map number 4-5, map group 6-7.
u8 TemplateElevation(const ObjectEventTemplate *t)
{
    return t->objUnion[0];
}

u8 TemplateMovementType(const ObjectEventTemplate *t)
{
    return t->objUnion[1];
}

u16 TemplateTrainerType(const ObjectEventTemplate *t)
{
    // Joins two bytes with the low one first: 0x34 followed by 0x12 gives 0x1234.
    return PcLe16(t->objUnion + 4);
}

static u16 TemplateTrainerRange(const ObjectEventTemplate *t)
{
    return PcLe16(t->objUnion + 6);
}

static bool8 IsCurrentLocation(u8 mapNum, u8 mapGroup)
{
    return (u8)gSaveBlock1Ptr->location.mapNum == mapNum && (u8)gSaveBlock1Ptr->location.mapGroup == mapGroup;
}

// A null list gives null whatever the count says, so callers can pass on a map without templates
// unchecked. The first entry with the id is returned.
const ObjectEventTemplate *FindObjectEventTemplateByLocalId(u8 localId, const ObjectEventTemplate *templates, u8 count)
{
    for (u8 i = 0; templates != nullptr && i < count; i++)
        if (templates[i].localId == localId)
            return &templates[i];
    return nullptr;
}

const ObjectEventTemplate *GetObjectEventTemplateByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 count;
    const ObjectEventTemplate *templates;
    // The current map has its own source of templates; any other map is read through its header.
    // Note that the header look-up takes the group before the number, the reverse of this
    // function's arguments.
    if (IsCurrentLocation(mapNum, mapGroup))
        templates = CurrentMapTemplates(&count);
    else
        templates = PcMapObjectTemplates(Overworld_GetMapHeaderByGroupAndId(mapGroup, mapNum), &count);
    return FindObjectEventTemplateByLocalId(localId, templates, count);
}

// Returns a writable template inside the save block, so a change made through it belongs to the
// save data. Only objects of the current map have one there; for others the result is null and the
// override functions do nothing.
ObjectEventTemplate *GetBaseTemplateForObjectEvent(const ObjectEvent *objectEvent)
{
    if (!IsCurrentLocation(objectEvent->mapNum, objectEvent->mapGroup))
        return nullptr;
    // Walks the whole saved array rather than a count of templates in use, and takes the first
    // entry with the local id.
    for (ObjectEventTemplate &t : gSaveBlock1Ptr->objectEventTemplates)
        if (t.localId == objectEvent->localId)
            return &t;
    return nullptr;
}

const u8 *GetObjectEventScriptPointerByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    const ObjectEventTemplate *t = GetObjectEventTemplateByLocalIdAndMap(localId, mapNum, mapGroup);
    return t != nullptr ? static_cast<const u8 *>(PcPtrAt(t->script)) : nullptr;
}

// Goes from the slot to the object's ids and from there to its template, as the script address is
// not kept in the live object.
const u8 *GetObjectEventScriptPointerByObjectEventId(u8 objectEventId)
{
    if (objectEventId >= OBJECT_EVENTS_COUNT)
        return nullptr;
    const ObjectEvent &o = gObjectEvents[objectEventId];
    return GetObjectEventScriptPointerByLocalIdAndMap(o.localId, o.mapNum, o.mapGroup);
}

// The result is 0 both when there is no template and when the template's own flag id is 0, so the
// two cases look the same to a caller.
u16 GetObjectEventFlagIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    const ObjectEventTemplate *t = GetObjectEventTemplateByLocalIdAndMap(localId, mapNum, mapGroup);
    return t != nullptr ? t->flagId : 0;
}

u16 GetObjectEventFlagIdByObjectEventId(u8 objectEventId)
{
    if (objectEventId >= OBJECT_EVENTS_COUNT)
        return 0;
    const ObjectEvent &o = gObjectEvents[objectEventId];
    return GetObjectEventFlagIdByLocalIdAndMap(o.localId, o.mapNum, o.mapGroup);
}

u16 GetObjectTrainerTypeByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 id;
    // 0xFFFF marks an object that is not live. It cannot be mistaken for a type taken from a
    // template, as that is cut to one byte when the slot is filled.
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        return 0xFFFF;
    return gObjectEvents[id].trainerType;
}

u16 GetObjectEventBerryTreeIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 id;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        return 0xFFFF;
    // One field serves as trainer range or berry tree id, depending on the kind of object; the
    // caller must know which applies.
    return gObjectEvents[id].trainerRange_berryTreeId;
}

// Here the two trainer type bytes of the template are read as a flag id. The value has to come
// from the template, because the live object keeps only the low byte: 0x0123 would come back as
// 0x23.
u16 GetBoulderRevealFlagByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup)
{
    const ObjectEventTemplate *t = GetObjectEventTemplateByLocalIdAndMap(localId, mapNum, mapGroup);
    return t != nullptr ? TemplateTrainerType(t) : 0;
}

void OverrideTemplateCoordsForObjectEvent(const ObjectEvent *objectEvent)
{
    if (ObjectEventTemplate *t = GetBaseTemplateForObjectEvent(objectEvent))
    {
        // Live coordinates include the border offset and templates do not, so it is taken off
        // here. InitObjectEventStateFromTemplate adds it again, which puts the object back on the
        // same tile when it is next spawned.
        t->x = (s16)(objectEvent->currentCoords.x - MAP_OFFSET);
        t->y = (s16)(objectEvent->currentCoords.y - MAP_OFFSET);
    }
}

void TryOverrideObjectEventTemplateCoords(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 id;
    if (!TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        OverrideTemplateCoordsForObjectEvent(&gObjectEvents[id]);
}

// Only the saved template changes. The live object keeps its movement type until a slot is filled
// from the template again.
void OverrideMovementTypeForObjectEvent(const ObjectEvent *objectEvent, u8 movementType)
{
    if (ObjectEventTemplate *t = GetBaseTemplateForObjectEvent(objectEvent))
        t->objUnion[1] = movementType;
}

// --- Claiming a slot ---

static bool8 IsObstacleGraphics(u8 graphicsId)
{
    return graphicsId == OBJ_EVENT_GFX_CUT_TREE || graphicsId == OBJ_EVENT_GFX_ROCK_SMASH_ROCK;
}

// Tests a window of 17 by 13 tiles centred on the saved position, edges included. With the player
// at 20, 10 it covers x from 12 to 28 and y from 4 to 16. The coordinates are those of templates,
// without MAP_OFFSET.
static bool8 TemplateIsObstacleAndWithinView(u8 graphicsId, s16 x, s16 y)
{
    const Coords16 &pos = gSaveBlock1Ptr->pos;
    return IsObstacleGraphics(graphicsId) && pos.x - 8 <= x && x <= pos.x + 8 && pos.y - 6 <= y && y <= pos.y + 6;
}

static void SetHideObstacleFlag(const ObjectEventTemplate *t)
{
    // Only flags 17 to 31 are set here; a template with another flag id is still refused by the
    // caller, but its flag stays as it was.
    if (t->flagId >= 17 && t->flagId <= 31)
        FlagSet(t->flagId);
}

// FALSE (and the obstacle's temporary flag set) when an outdoor obstacle
// lies near the edge the player stands on.
static bool8 TemplateIsObstacleAndVisibleFromConnectingMap(const ObjectEventTemplate *t)
{
    // Anything that is not an obstacle, and everything on a map that is not outdoors, passes
    // without the edge test.
    if (!IsMapTypeOutdoors(GetCurrentMapType()) || !IsObstacleGraphics(t->graphicsId))
        return TRUE;
    const Coords16 &pos = gSaveBlock1Ptr->pos;
    // The map's size in VMap includes the border, which is taken off to compare with template
    // coordinates. On a map 40 wide and 20 high, a player at x 39 hides obstacles from x 31 on,
    // and one at y 19 hides those from y 13 on. At x 0 or y 0 the limits are 8 and 6.
    s32 width = VMap.Xsize - MAP_OFFSET_W;
    s32 height = VMap.Ysize - MAP_OFFSET_H;
    if ((pos.x == 0 && t->x <= 8) || (pos.x == width - 1 && t->x >= width - 9) || (pos.y == 0 && t->y <= 6) ||
        (pos.y == height - 1 && t->y >= height - 7))
    {
        SetHideObstacleFlag(t);
        return FALSE;
    }
    return TRUE;
}

// The header template a clone stands for; null when it names nothing.
static const ObjectEventTemplate *CloneTarget(const ObjectEventTemplate *clone, u8 *mapNum, u8 *mapGroup)
{
    *mapNum = (u8)PcLe16(clone->objUnion + 4);
    *mapGroup = (u8)PcLe16(clone->objUnion + 6);
    u8 targetLocalId = clone->objUnion[0];
    u8 count;
    const ObjectEventTemplate *templates =
        PcMapObjectTemplates(Overworld_GetMapHeaderByGroupAndId(*mapGroup, *mapNum), &count);
    // Local ids count from 1 and are used as positions in the target map's list, so id 3 picks
    // entry 2. Id 0 would index before the list and an id above the count past its end. This
    // relies on the list being in local id order.
    if (templates == nullptr || targetLocalId == 0 || targetLocalId > count)
        return nullptr;
    return &templates[targetLocalId - 1];
}

// Claims a slot and fills it from a template, giving the slot, or OBJECT_EVENT_NONE if the object
// is already live, no slot is free or an obstacle is refused. All refusals come before the first
// write, so a failed call leaves the object array unchanged. It creates no sprite.
u8 InitObjectEventStateFromTemplate(const ObjectEventTemplate *objectEventTemplate, u8 mapNum, u8 mapGroup)
{
    const ObjectEventTemplate *t = objectEventTemplate;
    // The position is taken before t is switched to a clone's target: a clone stands at its own
    // coordinates but takes its looks, movement and ids from the target.
    s16 x = t->x;
    s16 y = t->y;
    u8 slot;
    if (t->kind == OBJ_KIND_CLONE)
    {
        // This also replaces mapNum and mapGroup with the target's map, so both the check for a
        // duplicate and the ids stored below refer to the target.
        t = CloneTarget(objectEventTemplate, &mapNum, &mapGroup);
        if (t == nullptr || GetAvailableObjectEventId(t->localId, mapNum, mapGroup, &slot))
            return OBJECT_EVENT_NONE;
        if (TemplateIsObstacleAndWithinView(t->graphicsId, x, y))
            return OBJECT_EVENT_NONE;
        if (!TemplateIsObstacleAndVisibleFromConnectingMap(t))
            return OBJECT_EVENT_NONE;
    }
    else
    {
        if (GetAvailableObjectEventId(t->localId, mapNum, mapGroup, &slot))
            return OBJECT_EVENT_NONE;
        if (!TemplateIsObstacleAndVisibleFromConnectingMap(t))
            return OBJECT_EVENT_NONE;
    }

    ObjectEvent *o = &gObjectEvents[slot];
    // Wipes what the slot's last user left behind; fields not set below, such as the facing lock,
    // start from their cleared values.
    ClearObjectEvent(o);
    // From here on the position is in live coordinates, shifted by the map border.
    x = (s16)(x + MAP_OFFSET);
    y = (s16)(y + MAP_OFFSET);
    o->active = TRUE;
    o->triggerGroundEffectsOnMove = TRUE;
    o->graphicsId = t->graphicsId;
    o->movementType = TemplateMovementType(t);
    o->localId = t->localId;
    o->mapNum = mapNum;
    o->mapGroup = mapGroup;
    // Equal current and previous coordinates mean an object that is standing still, not one
    // halfway through a step.
    o->initialCoords = o->currentCoords = o->previousCoords = Coords16{x, y};
    o->currentElevation = o->previousElevation = TemplateElevation(t) & 0xF;
    // The low four bits are the x range and the high four the y range: 0x21 gives 1 across and 2
    // down.
    o->rangeX = t->objUnion[2] & 0xF;
    o->rangeY = t->objUnion[2] >> 4;
    o->trainerType = (u8)TemplateTrainerType(t);
    o->trainerRange_berryTreeId = (u8)TemplateTrainerRange(t);
    // Needs movementType to be set already. The slot was just cleared, so the facing lock is off
    // and the initial direction takes effect.
    SetObjectEventDirection(o, GetInitialMovementTypeFacingDirection(o->movementType));
    SetObjectEventDynamicGraphicsId(o);
    // A ranged type does not keep a range of 0 on either axis: 0 across and 3 down becomes 1 and
    // 3. Other movement types keep the template's values.
    if (IsRangedMovementType(o->movementType))
    {
        if (o->rangeX == 0)
            o->rangeX = 1;
        if (o->rangeY == 0)
            o->rangeY = 1;
    }
    return slot;
}

// --- Facing and settings ---

void SetObjectEventDirection(ObjectEvent *objectEvent, u8 direction)
{
    // Records the old facing direction, so it must come before the facing changes.
    objectEvent->previousMovementDirection = objectEvent->facingDirection;
    // With the lock on, only the movement direction changes, which lets an object move one way
    // while facing another.
    if (!objectEvent->facingDirectionLocked)
        objectEvent->facingDirection = direction & 0xF;
    objectEvent->movementDirection = direction & 0xF;
}

void ObjectEventTurn(ObjectEvent *objectEvent, u8 direction)
{
    SetObjectEventDirection(objectEvent, direction);
    if (!objectEvent->inanimate)
    {
        Sprite *sprite = BoundedSprite(objectEvent->spriteId);
        // Uses the stored facing rather than the argument, so an object with its facing locked
        // keeps its picture.
        StartSpriteAnim(sprite, GetFaceDirectionAnimNum(objectEvent->facingDirection));
        SeekSpriteAnim(sprite, 0);
    }
}

void ObjectEventTurnByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, u8 direction)
{
    u8 id;
    if (!TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        ObjectEventTurn(&gObjectEvents[id], direction);
}

void SetObjectInvisibility(u8 localId, u8 mapNum, u8 mapGroup, bool8 invisible)
{
    u8 id;
    // Any nonzero argument is stored as TRUE.
    if (!TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        gObjectEvents[id].invisible = invisible ? TRUE : FALSE;
}

// Only the first live object on the tile is marked; others sharing it are left alone.
void EnableObjectGroundEffectsByXY(s16 x, s16 y)
{
    for (ObjectEvent &o : gObjectEvents)
    {
        if (o.active && o.currentCoords.x == x && o.currentCoords.y == y)
        {
            o.triggerGroundEffectsOnMove = TRUE;
            return;
        }
    }
}

// The flag marks the subpriority as fixed and stays set until ResetObjectSubpriority clears it.
void SetObjectSubpriority(u8 localId, u8 mapNum, u8 mapGroup, u8 subpriority)
{
    u8 id;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        return;
    gObjectEvents[id].fixedPriority = TRUE;
    BoundedSprite(gObjectEvents[id].spriteId)->subpriority = subpriority;
}

void ResetObjectSubpriority(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 id;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        return;
    // The sprite's subpriority is not restored here; the flag is dropped and ground effects are
    // requested for the object.
    gObjectEvents[id].fixedPriority = FALSE;
    gObjectEvents[id].triggerGroundEffectsOnMove = TRUE;
}

// Changes only the sprite. The object's currentCoords stay the same, so look-ups by tile still
// find it where it was.
void SetObjectPositionByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y)
{
    u8 id;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        return;
    Sprite *sprite = BoundedSprite(gObjectEvents[id].spriteId);
    sprite->x2 = x;
    sprite->y2 = y;
}

// --- Coordinates and screen positions ---

void SetObjectEventCoords(ObjectEvent *objectEvent, s16 x, s16 y)
{
    // Setting both pairs places the object without a step; ShiftObjectEventCoords instead keeps
    // the old tile as the previous one.
    objectEvent->currentCoords = objectEvent->previousCoords = Coords16{x, y};
}

void ShiftObjectEventCoords(ObjectEvent *objectEvent, s16 x, s16 y)
{
    // The old tile must be saved first, or both pairs would hold the new one.
    objectEvent->previousCoords = objectEvent->currentCoords;
    objectEvent->currentCoords = Coords16{x, y};
}

void IncrementObjectEventCoords(ObjectEvent *objectEvent, s16 dx, s16 dy)
{
    objectEvent->previousCoords = objectEvent->currentCoords;
    objectEvent->currentCoords.x = (s16)(objectEvent->currentCoords.x + dx);
    objectEvent->currentCoords.y = (s16)(objectEvent->currentCoords.y + dy);
}

void ShiftStillObjectEventCoords(ObjectEvent *objectEvent)
{
    // Ends a step: the previous tile catches up with the current one.
    objectEvent->previousCoords = objectEvent->currentCoords;
}

// Expects coordinates that already include MAP_OFFSET. Without graphics data the sprite stays
// where it is, but the object's coordinates still change and its field effect data is still reset.
void MoveObjectEventToMapCoords(ObjectEvent *objectEvent, s16 x, s16 y)
{
    SetObjectEventCoords(objectEvent, x, y);
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    if (const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId))
    {
        SetSpritePosToMapCoords(x, y, &sprite->x, &sprite->y);
        // Centres the picture across the tile and rests its lower edge on the tile's. A 16 by 32
        // picture gets -8 and -16 and is placed at 8, 0 from the tile's corner; a 16 by 16 one
        // gets -8 and -8 and is placed at 8, 8. The y position uses the vector, so that must be
        // set first.
        sprite->centerToCornerVecX = (s8)(-(info->width >> 1));
        sprite->centerToCornerVecY = (s8)(-(info->height >> 1));
        sprite->x = (s16)(sprite->x + 8);
        sprite->y = (s16)(sprite->y + 16 + sprite->centerToCornerVecY);
    }
    ResetObjectEventFldEffData(objectEvent);
    // The camera's object has to be reset only when this object is the one it tracks, as the jump
    // is not a step it could follow.
    if (objectEvent->trackedByCamera)
        CameraObjectReset1();
}

// Takes template coordinates and adds the border offset that MoveObjectEventToMapCoords expects.
void TryMoveObjectEventToMapCoords(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y)
{
    u8 id;
    if (!TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &id))
        MoveObjectEventToMapCoords(&gObjectEvents[id], (s16)(x + MAP_OFFSET), (s16)(y + MAP_OFFSET));
}

// The pixel offset of tile corners on screen along one axis.
static s16 CameraAxisOffset(s16 total, s32 stepProgress)
{
    // During a step the result is moved by a whole tile in the direction of progress. With a total
    // of -4 and progress of 4 it is 4 - 4 + 16 = 16; with 4 and -4 it is -16. With no step under
    // way it is just the negated total.
    s32 offset = -total - stepProgress;
    if (stepProgress > 0)
        offset += 16;
    else if (stepProgress < 0)
        offset -= 16;
    return (s16)offset;
}

// Gives the tile's corner in pixels, 16 to a tile. Live coordinates include MAP_OFFSET and the
// saved position does not, so the player's own tile lies MAP_OFFSET * 16 pixels from the origin on
// each axis, before the camera's offset.
void SetSpritePosToMapCoords(s16 mapX, s16 mapY, s16 *destX, s16 *destY)
{
    *destX = (s16)((mapX - gSaveBlock1Ptr->pos.x) * 16 + CameraAxisOffset(gTotalCameraPixelOffsetX, gFieldCamera.x));
    *destY = (s16)((mapY - gSaveBlock1Ptr->pos.y) * 16 + CameraAxisOffset(gTotalCameraPixelOffsetY, gFieldCamera.y));
}

void SetSpritePosToOffsetMapCoords(s16 *x, s16 *y, s16 dx, s16 dy)
{
    // The tile coordinates are passed by value before the same variables are overwritten with
    // pixels, so using them for input and output works. The offsets dx and dy are in pixels, not
    // tiles.
    SetSpritePosToMapCoords(*x, *y, x, y);
    *x = (s16)(*x + dx);
    *y = (s16)(*y + dy);
}
