// Object events: the 16 live objects of the field map, their templates and
// the overrides kept in SaveBlock1, spawning and removal by the view window,
// the object sprites built from the graphics records of the game data, the
// object palettes with their reflections, screen positions, the camera
// object, sprite copies and the virtual objects.
#pragma once
#include "constants/field.h"
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define OBJECT_EVENT_NONE OBJECT_EVENTS_COUNT   // "no object" for slot results
#define DIR_SOUTHWEST 5
#define DIR_SOUTHEAST 6
#define DIR_NORTHWEST 7
#define DIR_NORTHEAST 8

// Graphics ids.
#define OBJ_EVENT_GFX_RED_NORMAL 0
#define OBJ_EVENT_GFX_GREEN_NORMAL 7
#define OBJ_EVENT_GFX_SISTER_MALE 14
#define OBJ_EVENT_GFX_SISTER_FEMALE 15
#define OBJ_EVENT_GFX_LITTLE_BOY 16
#define OBJ_EVENT_GFX_CUT_TREE 95
#define OBJ_EVENT_GFX_ROCK_SMASH_ROCK 96
#define OBJ_EVENT_GFX_PUSHABLE_BOULDER 97
#define NUM_OBJ_EVENT_GFX 152
#define OBJ_EVENT_GFX_ONLINE_MALE 152
#define OBJ_EVENT_GFX_ONLINE_FEMALE 153
#define OBJ_EVENT_GFX_VISITOR_MALE 154
#define OBJ_EVENT_GFX_VISITOR_FEMALE 155
#define OBJ_EVENT_GFX_VAR_FIRST 240

// Movement types named here.
#define MOVEMENT_TYPE_PLAYER 11
#define MOVEMENT_TYPE_INVISIBLE 76

// Object palettes.
#define OBJ_EVENT_PAL_TAG_NONE 0x11FF
#define PALSLOT_PLAYER 0
#define PALSLOT_SPECIAL 10
#define OBJ_PALETTE_SLOTS 10
#define OBJ_RESERVED_SPRITE_PALETTES 12
#define OBJ_SPRITE_PALETTE_COUNT 22

// --- Graphics records (game data) ---

// One frame image of an object, as the game data holds it.
struct ObjectFrameImage
{
    PcAddr data;   // tile bytes
    u16 size;
    u16 padding;
};
static_assert(sizeof(ObjectFrameImage) == 8);

// One subsprite table, as the game data holds it.
struct ObjectSubspriteTable
{
    u8 subspriteCount;
    u8 padding[3];
    PcAddr subsprites;   // Subsprite[]
};
static_assert(sizeof(ObjectSubspriteTable) == 8);

struct ObjectEventGraphicsInfo
{
    u16 tileTag;   // SPRITE_TAG_NONE: the sprite takes tiles of its own
    u16 paletteTag;
    u16 reflectionPaletteTag;
    u16 size;   // bytes of one frame image
    s16 width;
    s16 height;
    u8 paletteSlot : 4;
    u8 shadowSize : 2;
    u8 inanimate : 1;
    u8 disableReflectionPaletteLoad : 1;
    u8 tracks;
    u8 padding[2];
    PcAddr oam;               // OamData
    PcAddr subspriteTables;   // ObjectSubspriteTable[], 0 none
    PcAddr anims;             // PcAddr[] of AnimCmd sequences
    PcAddr images;            // ObjectFrameImage[]
    PcAddr affineAnims;       // PcAddr[] of AffineAnimCmd sequences, 0 none
};
static_assert(sizeof(ObjectEventGraphicsInfo) == 36);
static_assert(offsetof(ObjectEventGraphicsInfo, oam) == 16);
static_assert(offsetof(ObjectEventGraphicsInfo, affineAnims) == 32);

// A reflection palette list entry: for an object palette tag, the tag of its
// reflection palette in each of the four palette sets.
struct ReflectionPaletteSet
{
    u16 tag;   // OBJ_EVENT_PAL_TAG_NONE ends a list
    u16 padding;
    PcAddr tags;   // u16[4]
};
static_assert(sizeof(ReflectionPaletteSet) == 8);

// Game data. Capacities (chosen, the data gives no count): 256 graphics
// records and attribute sets, 4096 animation-table entries, 16384 animation
// commands, 4096 frame images over 1 MiB of tiles, 1024 subsprite tables
// with 4096 subsprites, 128 affine tables with 1024 commands, 16 player and
// 32 special reflection list entries over 64 tag quadruples.
#define OBJ_GFX_RECORDS_CAPACITY 256
#define OBJ_GFX_ANIM_TABLE_CAPACITY 4096
#define OBJ_GFX_ANIM_CMD_CAPACITY 16384
#define OBJ_GFX_IMAGES_CAPACITY 4096
#define OBJ_GFX_PIC_BYTES 0x100000
#define OBJ_GFX_SUBSPRITE_TABLE_CAPACITY 1024
#define OBJ_GFX_SUBSPRITE_CAPACITY 4096
#define OBJ_GFX_AFFINE_TABLE_CAPACITY 128
#define OBJ_GFX_AFFINE_CMD_CAPACITY 1024
#define PLAYER_REFLECTION_SETS_CAPACITY 16
#define SPECIAL_REFLECTION_SETS_CAPACITY 32
#define REFLECTION_TAG_LISTS_CAPACITY 64
PC_ASSET_EXTERN(PcAddr, gObjectEventGraphicsInfoPointers, NUM_OBJ_EVENT_GFX);
PC_ASSET_EXTERN(ObjectEventGraphicsInfo, gObjectEventGraphicsInfos, OBJ_GFX_RECORDS_CAPACITY);
PC_ASSET_EXTERN(OamData, gObjectEventOams, OBJ_GFX_RECORDS_CAPACITY);
PC_ASSET_EXTERN(PcAddr, gObjectEventAnimTables, OBJ_GFX_ANIM_TABLE_CAPACITY);
PC_ASSET_EXTERN(AnimCmd, gObjectEventAnimCmds, OBJ_GFX_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(ObjectFrameImage, gObjectEventFrameImages, OBJ_GFX_IMAGES_CAPACITY);
PC_ASSET_EXTERN(u8, gObjectEventPics, OBJ_GFX_PIC_BYTES);
PC_ASSET_EXTERN(ObjectSubspriteTable, gObjectEventSubspriteTables, OBJ_GFX_SUBSPRITE_TABLE_CAPACITY);
PC_ASSET_EXTERN(Subsprite, gObjectEventSubsprites, OBJ_GFX_SUBSPRITE_CAPACITY);
PC_ASSET_EXTERN(PcAddr, gObjectEventAffineAnimTables, OBJ_GFX_AFFINE_TABLE_CAPACITY);
PC_ASSET_EXTERN(AffineAnimCmd, gObjectEventAffineAnimCmds, OBJ_GFX_AFFINE_CMD_CAPACITY);
// The colours of each entry of the object palette list (16 colours each).
PC_ASSET_EXTERN(PcAddr, sObjectEventSpritePaletteData, OBJ_SPRITE_PALETTE_COUNT);
PC_ASSET_EXTERN(u16, gObjectEventPaletteColors, OBJ_SPRITE_PALETTE_COUNT * 16);
typedef u16 ObjectPaletteTagSet[OBJ_PALETTE_SLOTS];
PC_ASSET_EXTERN(ObjectPaletteTagSet, gObjectPaletteTagSets, 4);
PC_ASSET_EXTERN(ReflectionPaletteSet, gPlayerReflectionPaletteSets, PLAYER_REFLECTION_SETS_CAPACITY);
PC_ASSET_EXTERN(ReflectionPaletteSet, gSpecialObjectReflectionPaletteSets, SPECIAL_REFLECTION_SETS_CAPACITY);
typedef u16 ReflectionTagList[4];
PC_ASSET_EXTERN(ReflectionTagList, gReflectionPaletteTagLists, REFLECTION_TAG_LISTS_CAPACITY);
PC_ASSET_EXTERN(u8, gReflectionEffectPaletteMap, 16);

// The object palette list's tags, in order (its colours are game data).
extern const u16 sObjectEventSpritePaletteTags[OBJ_SPRITE_PALETTE_COUNT];

// --- State ---

extern ObjectEvent gObjectEvents[OBJECT_EVENTS_COUNT];
extern u8 gSelectedObjectEvent;

// --- Array and look-ups ---
void ClearObjectEvent(ObjectEvent *objectEvent);
void ClearAllObjectEvents(void);
void ResetObjectEvents(void);
void CreateReflectionEffectSprites(void);
u8 GetFirstInactiveObjectEventId(void);
u8 GetObjectEventIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
u8 GetObjectEventIdByLocalIdAndMapInternal(u8 localId, u8 mapNum, u8 mapGroup);
bool8 TryGetObjectEventIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, u8 *objectEventId);
u8 GetObjectEventIdByXY(s16 x, s16 y);
u8 GetObjectEventIdByPosition(u16 x, u16 y, u8 elevation);
bool8 ObjectEventDoesElevationMatch(const ObjectEvent *objectEvent, u8 elevation);
void ObjectEventGetLocalIdAndMap(const ObjectEvent *objectEvent, void *localId, void *mapNum, void *mapGroup);
bool8 GetAvailableObjectEventId(u16 localId, u8 mapNum, u8 mapGroup, u8 *objectEventId);

// --- Templates ---
// Template reads of objUnion's normal and clone views.
u8 TemplateElevation(const ObjectEventTemplate *t);
u8 TemplateMovementType(const ObjectEventTemplate *t);
u16 TemplateTrainerType(const ObjectEventTemplate *t);
const ObjectEventTemplate *FindObjectEventTemplateByLocalId(u8 localId, const ObjectEventTemplate *templates, u8 count);
const ObjectEventTemplate *GetObjectEventTemplateByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
ObjectEventTemplate *GetBaseTemplateForObjectEvent(const ObjectEvent *objectEvent);
// Null when the object has no template (or none is found).
const u8 *GetObjectEventScriptPointerByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
const u8 *GetObjectEventScriptPointerByObjectEventId(u8 objectEventId);
u16 GetObjectEventFlagIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
u16 GetObjectEventFlagIdByObjectEventId(u8 objectEventId);
u16 GetObjectTrainerTypeByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
u16 GetObjectEventBerryTreeIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
u16 GetBoulderRevealFlagByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
void OverrideTemplateCoordsForObjectEvent(const ObjectEvent *objectEvent);
void TryOverrideObjectEventTemplateCoords(u8 localId, u8 mapNum, u8 mapGroup);
void OverrideMovementTypeForObjectEvent(const ObjectEvent *objectEvent, u8 movementType);

// --- Spawning and removing ---
u8 InitObjectEventStateFromTemplate(const ObjectEventTemplate *objectEventTemplate, u8 mapNum, u8 mapGroup);
u8 TrySetupObjectEventSprite(const ObjectEventTemplate *objectEventTemplate, SpriteTemplate *spriteTemplate,
                             u8 mapNum, u8 mapGroup, s16 cameraX, s16 cameraY);
u8 TrySpawnObjectEventTemplate(const ObjectEventTemplate *objectEventTemplate, u8 mapNum, u8 mapGroup, s16 cameraX,
                               s16 cameraY);
u8 SpawnSpecialObjectEvent(const ObjectEventTemplate *objectEventTemplate);
u8 SpawnSpecialObjectEventParameterized(u8 graphicsId, u8 movementType, u8 localId, s16 x, s16 y, u8 elevation);
u8 TrySpawnObjectEvent(u8 localId, u8 mapNum, u8 mapGroup);
void GetObjectEventMovingCameraOffset(s16 *x, s16 *y);
void TrySpawnObjectEvents(s16 cameraX, s16 cameraY);
void RemoveObjectEvent(ObjectEvent *objectEvent);
void RemoveObjectEventByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup);
void RemoveObjectEventsOutsideView(void);
void RemoveObjectEventIfOutsideView(ObjectEvent *objectEvent);
void UpdateObjectEventsForCameraUpdate(s16 x, s16 y);
void UpdateObjectEventCoordsForCameraUpdate(void);
void SpawnObjectEventsOnReturnToField(s16 x, s16 y);
void SpawnObjectEventOnReturnToField(u8 objectEventId, s16 x, s16 y);
void ResetObjectEventFldEffData(ObjectEvent *objectEvent);
void SetPlayerAvatarObjectEventIdAndObjectId(u8 objectEventId, u8 spriteId);

// --- Graphics and sprites ---
// Null when the id names no record (the object then does not spawn).
const ObjectEventGraphicsInfo *GetObjectEventGraphicsInfo(u8 graphicsId);
void SetObjectEventDynamicGraphicsId(ObjectEvent *objectEvent);
// FALSE (the template untouched) when the record or one of its tables
// names nothing. The template's tables stay valid until the next call.
bool8 CopyObjectGraphicsInfoToSpriteTemplate(u16 graphicsId, SpriteCallback callback, SpriteTemplate *spriteTemplate,
                                             SubspriteTableList *subspriteTables);
bool8 CopyObjectGraphicsInfoToSpriteTemplate_WithMovementType(u16 graphicsId, u16 movementType,
                                                              SpriteTemplate *spriteTemplate,
                                                              SubspriteTableList *subspriteTables);
bool8 MakeObjectTemplateFromObjectEventTemplate(const ObjectEventTemplate *objectEventTemplate,
                                                SpriteTemplate *spriteTemplate, SubspriteTableList *subspriteTables);
u8 CreateObjectGraphicsSprite(u16 graphicsId, SpriteCallback callback, s16 x, s16 y, u8 subpriority);
u8 CreateZovuVuzevizObject(u8 graphicsId, u8 localId, s16 x, s16 y);
void ObjectEventSetGraphicsId(ObjectEvent *objectEvent, u8 graphicsId);
void ObjectEventSetGraphicsIdByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, u8 graphicsId);
// The game-data animation table an object sprite was built from (0 none).
PcAddr GetObjectSpriteAnimsAddr(const Sprite *sprite);

// --- Facing and settings ---
void SetObjectEventDirection(ObjectEvent *objectEvent, u8 direction);
void ObjectEventTurn(ObjectEvent *objectEvent, u8 direction);
void ObjectEventTurnByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, u8 direction);
void SetObjectInvisibility(u8 localId, u8 mapNum, u8 mapGroup, bool8 invisible);
void EnableObjectGroundEffectsByXY(s16 x, s16 y);
void SetObjectSubpriority(u8 localId, u8 mapNum, u8 mapGroup, u8 subpriority);
void ResetObjectSubpriority(u8 localId, u8 mapNum, u8 mapGroup);
void SetObjectPositionByLocalIdAndMap(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y);

// --- Coordinates and screen positions ---
void SetObjectEventCoords(ObjectEvent *objectEvent, s16 x, s16 y);
void ShiftObjectEventCoords(ObjectEvent *objectEvent, s16 x, s16 y);
void IncrementObjectEventCoords(ObjectEvent *objectEvent, s16 dx, s16 dy);
void ShiftStillObjectEventCoords(ObjectEvent *objectEvent);
void MoveObjectEventToMapCoords(ObjectEvent *objectEvent, s16 x, s16 y);
void TryMoveObjectEventToMapCoords(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y);
// The screen position of the top-left corner of a map tile (grid
// coordinates) relative to the player's position and the camera.
void SetSpritePosToMapCoords(s16 mapX, s16 mapY, s16 *destX, s16 *destY);
void SetSpritePosToOffsetMapCoords(s16 *x, s16 *y, s16 dx, s16 dy);

// --- Palettes ---
void InitObjectEventPalettes(u8 paletteSet);
void FreeAndReserveObjectSpritePalettes(void);
void LoadObjectEventPalette(u16 paletteTag);
u8 FindObjectEventPaletteIndexByTag(u16 tag);
void PatchObjectPalette(u16 paletteTag, u8 paletteSlot);
void LoadPlayerObjectReflectionPalette(u16 tag, u8 slot);
void LoadSpecialObjectReflectionPalette(u16 tag, u8 slot);
u8 GetReflectionEffectPaletteSlot(u8 slot);
u16 GetObjectPaletteTag(u8 paletteSlot);

// --- Camera object ---
u8 AddCameraObject(u8 linkedSpriteId);
void ObjectCB_CameraObject(Sprite *sprite);
void CameraObjectReset1(void);
void CameraObjectSetFollowedObjectId(u8 spriteId);
void CameraObjectReset2(void);
u8 CreateCopySpriteAt(Sprite *sprite, s16 x, s16 y, u8 subpriority);

// --- Virtual objects ---
u8 CreateVirtualObject(u8 graphicsId, u8 virtualObjId, s16 x, s16 y, u8 elevation, u8 direction);
void SpriteCB_VirtualObject(Sprite *sprite);
void DestroyVirtualObjects(void);
void TurnVirtualObject(u8 virtualObjId, u8 direction);
void SetVirtualObjectGraphics(u8 virtualObjId, u8 graphicsId);
void SetVirtualObjectInvisibility(u8 virtualObjId, bool8 invisible);
bool8 IsVirtualObjectInvisible(u8 virtualObjId);
void SetVirtualObjectSpriteAnim(u8 virtualObjId, u8 mode);
bool8 IsVirtualObjectAnimating(u8 virtualObjId);
u8 GetVirtualObjectSpriteId(u8 virtualObjId);
