// Object events: the view window, slot claims, graphics ids, sprite
// placement, palettes, the stored record, the rebuild after a screen, the
// camera object, copies, graphics changes and virtual objects.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/movement_types.h"
#include "field/object_movement.h"
#include "gfx/palette.h"
#include "object_world.h"
#include "overworld/cable_club.h"
#include "overworld/field_camera.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "system/save_placement.h"

namespace {

using namespace object_world;
using field_world::kGroup;
using field_world::kMapA;

// Each test begins on map A with zeroed save blocks, and the look-up helpers are tied to that map.
// The tests read three linked records: the object in gObjectEvents, its sprite through spriteId,
// and the sprite's data[0], which points back to the object's slot.
class ObjectEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallObjectWorld();
        EnterMapA();
    }
    static u8 Find(u8 localId) { return GetObjectEventIdByLocalIdAndMap(localId, kMapA, kGroup); }
    static bool Exists(u8 localId) { return Find(localId) != OBJECT_EVENT_NONE; }
    static const ObjectEventGraphicsInfo *Record(u32 i) { return &gObjectEventGraphicsInfos[i]; }
    static Sprite &SpriteOf(u8 slot) { return gSprites[gObjectEvents[slot].spriteId]; }
    // A special object of the little boy at grid (x, y).
    static u8 SpawnBoy(u8 localId, s16 x, s16 y)
    {
        return SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
    }
    // Sprite palettes fill the second half of the 512 colours, 16 to a slot: slot 1, colour 7 is
    // entry 256 + 16 + 7 = 279.
    static u16 SpriteColor(u8 slot, u8 c) { return gPlttBufferUnfaded[256 + 16 * slot + c]; }
};

// --- The view window ---

TEST_F(ObjectEvents, TheViewWindowIsInclusiveAndFlagsKeepObjectsAway)
{
    FlagSet(kHiddenFlag);
    TrySpawnObjectEvents(0, 0);
    const struct
    {
        u8 localId;
        bool spawned;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, true}, {6, false}};
    for (const auto &c : cases)
        EXPECT_EQ(Exists(c.localId), c.spawned) << "local id " << (int)c.localId;

    // The east edge object: 23 columns from pos, its feet on its tile's
    // bottom; the boy's palette slot; its sprite shows the record's frames.
    const Sprite &east = SpriteOf(Find(1));
    EXPECT_EQ(east.x, 23 * 16 + 8);
    // The bottom of the tile in row 0 is at 16, and the sprite's centre sits half its height of 32
    // above that, giving 0.
    EXPECT_EQ(east.y, 16 - 16);
    EXPECT_EQ(east.centerToCornerVecY, -16);
    EXPECT_TRUE(east.coordOffsetEnabled);
    EXPECT_EQ(east.oam.paletteNum, 1);
    EXPECT_EQ(east.data[0], Find(1));
    ASSERT_GE(east.images.count, kWalkFrames);
    EXPECT_EQ(east.images.items[3].data, &gObjectEventPics[(8 + 3) * kFrameBytes]);
    EXPECT_EQ(east.images.items[3].size, kFrameBytes);
    EXPECT_EQ(GetObjectSpriteAnimsAddr(&east), BoyAnims());
    // The boulder's subsprites are installed.
    ASSERT_GE(SpriteOf(Find(5)).subspriteTables.count, 1);
    EXPECT_EQ(SpriteOf(Find(5)).subspriteTables.items[0].subspriteCount, 2);

    // The two reflection distortion sprites wait at the end of the list.
    for (u8 i : {(u8)62, (u8)63})
    {
        EXPECT_TRUE(gSprites[i].inUse);
        EXPECT_TRUE(gSprites[i].invisible);
        EXPECT_EQ(gSprites[i].oam.affineMode, OAM_AFFINE_NORMAL);
        EXPECT_EQ(gSprites[i].subpriority, 31);
    }

    // Clearing the flag lets the hidden one come with the next camera step.
    FlagClear(kHiddenFlag);
    UpdateObjectEventsForCameraUpdate(0, 0);
    EXPECT_TRUE(Exists(4));
}

TEST_F(ObjectEvents, RemovalNeedsBothTheCurrentAndTheInitialTileOutside)
{
    TrySpawnObjectEvents(0, 0);
    u8 boy = Find(4);
    ObjectEvent &o = gObjectEvents[boy];
    u8 spriteId = o.spriteId;
    o.currentCoords = Coords16{100, 100};   // wandered out, started inside
    RemoveObjectEventsOutsideView();
    EXPECT_TRUE(o.active);
    // Now both tiles are outside, so the isPlayer bit alone decides: with it set the object stays,
    // with it clear the next call frees object and sprite.
    o.initialCoords = Coords16{100, 100};
    o.isPlayer = TRUE;   // the player's object always stays
    RemoveObjectEventsOutsideView();
    EXPECT_TRUE(o.active);
    o.isPlayer = FALSE;
    RemoveObjectEventsOutsideView();
    EXPECT_FALSE(o.active);
    EXPECT_FALSE(gSprites[spriteId].inUse);

    // The camera stepping one column west leaves the east edge object out.
    EXPECT_TRUE(Exists(1));
    // The position moves before the update, which judges the window from it. An object 23 columns
    // from the old pos is 24 from the new one, one past the edge.
    gSaveBlock1Ptr->pos.x--;
    UpdateObjectEventsForCameraUpdate(-1, 0);
    EXPECT_FALSE(Exists(1));
}

TEST_F(ObjectEvents, ScriptRemovalSurvivesAReloadWindowRemovalDoesNot)
{
    TrySpawnObjectEvents(0, 0);
    // Removal by local id also sets the flag in the object's template. The spawn skips templates
    // whose flag is set, and flags live on through EnterMapA, so the boulder stays gone after the
    // reload.
    RemoveObjectEventByLocalIdAndMap(5, kMapA, kGroup);
    EXPECT_FALSE(Exists(5));
    EXPECT_TRUE(FlagGet(kBoulderFlag));

    gSaveBlock1Ptr->pos.x--;
    UpdateObjectEventsForCameraUpdate(-1, 0);
    EXPECT_FALSE(Exists(1));
    gSaveBlock1Ptr->pos.x++;
    UpdateObjectEventsForCameraUpdate(1, 0);
    EXPECT_TRUE(Exists(1));   // the window sets no flag

    EnterMapA();   // a reload of the map
    TrySpawnObjectEvents(0, 0);
    EXPECT_FALSE(Exists(5));
    EXPECT_TRUE(Exists(1));
}

TEST_F(ObjectEvents, CameraCrossingShiftsEveryObjectsCoordinates)
{
    TrySpawnObjectEvents(0, 0);
    ObjectEvent &o = gObjectEvents[Find(1)];
    Coords16 before = o.currentCoords;
    gCamera.active = TRUE;
    // Coordinates move against the camera offset: (3, -2) takes 3 from x and adds 2 to y. Initial
    // coordinates must shift too, since removal compares them with the window as well.
    gCamera.x = 3;
    gCamera.y = -2;
    UpdateObjectEventCoordsForCameraUpdate();
    EXPECT_EQ(o.currentCoords.x, before.x - 3);
    EXPECT_EQ(o.initialCoords.y, before.y + 2);
    EXPECT_EQ(o.previousCoords.x, before.x - 3);
}

// --- Claiming a slot ---

TEST_F(ObjectEvents, ClaimFailuresAnswerNoneAndKeepState)
{
    EXPECT_NE(TrySpawnObjectEvent(1, kMapA, kGroup), OBJECT_EVENT_NONE);
    EXPECT_EQ(TrySpawnObjectEvent(1, kMapA, kGroup), OBJECT_EVENT_NONE);    // already there
    EXPECT_EQ(TrySpawnObjectEvent(99, kMapA, kGroup), OBJECT_EVENT_NONE);   // no template

    // A full sprite pool: the spawn releases the slot it claimed.
    SpriteTemplate dummy = gDummySpriteTemplate;
    while (CreateSprite(&dummy, 0, 0, 0) != SPRITE_NONE)
        ;
    // Read before the attempt and compared after it: the same free slot in both places shows that
    // the failed spawn gave its claim back.
    u8 firstFree = GetFirstInactiveObjectEventId();
    EXPECT_EQ(TrySpawnObjectEvent(3, kMapA, kGroup), OBJECT_EVENT_NONE);
    EXPECT_EQ(GetFirstInactiveObjectEventId(), firstFree);
    EXPECT_FALSE(Exists(3));
    EXPECT_EQ(CreateObjectGraphicsSprite(OBJ_EVENT_GFX_LITTLE_BOY, SpriteCallbackDummy, 0, 0, 0), SPRITE_NONE);
    EXPECT_EQ(CreateVirtualObject(OBJ_EVENT_GFX_LITTLE_BOY, 1, 0, 0, 3, DIR_SOUTH), SPRITE_NONE);
    EXPECT_EQ(CreateZovuVuzevizObject(OBJ_EVENT_GFX_LITTLE_BOY, 1, 0, 0), SPRITE_NONE);

    // All 16 slots taken.
    ResetSpriteData();
    ClearAllObjectEvents();
    // Slots are handed out from the lowest free one, so local id 100 lands in slot 0 and 115 in
    // slot 15.
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
        ASSERT_EQ(SpawnBoy((u8)(100 + i), 12, 12), i);
    EXPECT_EQ(GetFirstInactiveObjectEventId(), OBJECT_EVENT_NONE);
    EXPECT_EQ(SpawnBoy(120, 12, 12), OBJECT_EVENT_NONE);
    u8 id;
    // TRUE is the failure answer here: no slot could be given and id must not be used.
    EXPECT_TRUE(GetAvailableObjectEventId(120, kMapA, kGroup, &id));
}

TEST_F(ObjectEvents, ObstaclesNearAnOutdoorEdgeStayAwayIndoorsTheySpawn)
{
    // The tree needs a graphics record of its own, or a missing record would keep it away and hide
    // the rule under test.
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_CUT_TREE] = PcAddrOf(Record(1));
    EnterMapA(Coords16{0, 8});   // the player on the west edge column
    EXPECT_EQ(TrySpawnObjectEvent(6, kMapA, kGroup), OBJECT_EVENT_NONE);
    EXPECT_TRUE(FlagGet(kTreeFlag));

    // Cleared so that the last check can tell whether the indoor spawn set it again.
    FlagClear(kTreeFlag);
    gMapHeaders[field_world::kHeaderIndex[kMapA]].mapType = MAP_TYPE_INDOOR;
    EXPECT_NE(TrySpawnObjectEvent(6, kMapA, kGroup), OBJECT_EVENT_NONE);
    EXPECT_FALSE(FlagGet(kTreeFlag));
}

TEST_F(ObjectEvents, ClaimFillsTheSlotFromTheTemplate)
{
    u8 slot = TrySpawnObjectEvent(5, kMapA, kGroup);   // the boulder: type 2, ranged
    ASSERT_NE(slot, OBJECT_EVENT_NONE);
    const ObjectEvent &o = gObjectEvents[slot];
    EXPECT_TRUE(o.active);
    EXPECT_TRUE(o.triggerGroundEffectsOnMove);
    // Template coordinates leave out the border, object coordinates include it, hence the 7 added
    // on top of kPos.x + 3.
    EXPECT_EQ(o.currentCoords.x, kPos.x + 3 + 7);
    EXPECT_EQ(o.initialCoords.y, kPos.y + 2 + 7);
    EXPECT_EQ(o.currentElevation, 3);
    EXPECT_EQ(o.previousElevation, 3);
    EXPECT_EQ(o.facingDirection, 2 % 4 + 1);   // the type's initial facing
    EXPECT_EQ(o.rangeX, 1);                    // a ranged type with range 0
    EXPECT_EQ(o.rangeY, 1);
    EXPECT_TRUE(o.inanimate);
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);
    // A type without range keeps 0 (no limit).
    u8 boy = TrySpawnObjectEvent(1, kMapA, kGroup);
    EXPECT_EQ(gObjectEvents[boy].rangeX, 0);

    // The player is found by local id 255 on any map.
    u8 player = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_RED_NORMAL, MOVEMENT_TYPE_PLAYER, LOCALID_PLAYER,
                                                     14, 14, 3);
    // Map 77 and group 9 are not this object's map; LOCALID_PLAYER makes the look-up ignore both.
    EXPECT_EQ(GetObjectEventIdByLocalIdAndMap(LOCALID_PLAYER, 77, 9), player);
    u8 found;
    // TRUE means not found, and the out value is then OBJECT_EVENT_NONE.
    EXPECT_TRUE(TryGetObjectEventIdByLocalIdAndMap(42, kMapA, kGroup, &found));
    EXPECT_EQ(found, OBJECT_EVENT_NONE);
    EXPECT_EQ(GetObjectEventIdByXY(14, 14), player);
    EXPECT_EQ(GetObjectEventIdByPosition(14, 14, 4), OBJECT_EVENT_NONE);   // 3 and 4 differ
    // Asking with elevation 0 finds the player at 3, while 4 missed: 0 works as a wildcard.
    EXPECT_EQ(GetObjectEventIdByPosition(14, 14, 0), player);
}

// --- Graphics ids and bad values ---

TEST_F(ObjectEvents, GraphicsIdsAndBadValuesResolveByTheirRules)
{
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_SISTER_MALE] = PcAddrOf(Record(2));
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_SISTER_FEMALE] = PcAddrOf(Record(1));
    gObjectEventGraphicsInfoPointers[3] = PcAddrOf(&gObjectEventGraphicsInfos[3]) + 2;   // misaligned
    gObjectEventGraphicsInfoPointers[4] = 0x7FFFFFF0;                                    // names nothing
    // Ids from 240 up name variables: id 240 + n reads 0x4010 + n, so 250 reads 0x401A and 245
    // reads 0x4015.
    VarSet(0x4010, OBJ_EVENT_GFX_PUSHABLE_BOULDER);
    VarSet(0x4010 + 10, OBJ_EVENT_GFX_GREEN_NORMAL);
    // Only one step is followed: 245 reads 241, which is itself a variable id, and the answer is
    // the little boy's record instead of a second read.
    VarSet(0x4010 + 5, 241);   // names a variable again
    const struct
    {
        u8 id;
        const ObjectEventGraphicsInfo *record;
    } cases[] = {
        {0, Record(0)},
        {7, Record(0)},
        {16, Record(1)},
        {97, Record(2)},
        {152, Record(0)},
        {153, Record(0)},
        {154, Record(2)},
        {155, Record(1)},
        {156, Record(1)},
        {239, Record(1)},
        {240, Record(2)},
        {250, Record(0)},
        {245, Record(1)},
        {1, nullptr},
        {3, nullptr},
        {4, nullptr},
        {151, nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetObjectEventGraphicsInfo(c.id), c.record) << "graphics id " << (int)c.id;

    // A record whose table names nothing is absent: its object does not spawn.
    gObjectEventGraphicsInfos[3] = *Record(1);
    gObjectEventGraphicsInfos[3].images = 0x7FFFFFF0;
    gObjectEventGraphicsInfoPointers[5] = PcAddrOf(&gObjectEventGraphicsInfos[3]);
    EXPECT_EQ(SpawnSpecialObjectEventParameterized(5, 0, 60, 12, 12, 3), OBJECT_EVENT_NONE);
    EXPECT_EQ(SpawnSpecialObjectEventParameterized(1, 0, 61, 12, 12, 3), OBJECT_EVENT_NONE);
    // Slot 0 still free shows that neither failed spawn kept a claim.
    EXPECT_EQ(GetFirstInactiveObjectEventId(), 0);

    // A variable id resolves when the object spawns and the object keeps it.
    u8 slot = SpawnSpecialObjectEventParameterized(250, 0, 62, 12, 12, 3);
    ASSERT_NE(slot, OBJECT_EVENT_NONE);
    EXPECT_EQ(gObjectEvents[slot].graphicsId, OBJ_EVENT_GFX_GREEN_NORMAL);
    VarSet(0x4010 + 10, OBJ_EVENT_GFX_LITTLE_BOY);
    EXPECT_EQ(gObjectEvents[slot].graphicsId, OBJ_EVENT_GFX_GREEN_NORMAL);
    u8 again = SpawnSpecialObjectEventParameterized(245, 0, 63, 13, 12, 3);
    EXPECT_EQ(gObjectEvents[again].graphicsId, OBJ_EVENT_GFX_LITTLE_BOY);

    // Movement types 12 and past the table act as type 0 in all three tables.
    for (u8 type : {(u8)12, (u8)81, (u8)200})
    {
        EXPECT_EQ(GetMovementTypeCallback(type), sMovementTypeCallbacks[0]);
        EXPECT_EQ(GetInitialMovementTypeFacingDirection(type), gInitialMovementTypeFacingDirections[0]);
        EXPECT_FALSE(IsRangedMovementType(type));
        // type / 2 gives the local ids 6, 40 and 100. They must differ, because a local id already
        // on the map is refused a second time.
        u8 s = SpawnSpecialObjectEventParameterized(16, type, (u8)(type / 2), 14, 12, 3);
        ASSERT_NE(s, OBJECT_EVENT_NONE);
        EXPECT_EQ(SpriteOf(s).callback, sMovementTypeCallbacks[0]);
    }
}

TEST_F(ObjectEvents, TemplateLookUpsStayInsideTheirTables)
{
    // The count says 200; the walk stops at the 64 templates SaveBlock1 holds.
    gMapEvents[0].objectEventCount = 200;
    // Index 63 is the last template the save block holds. The copy gets its own local id and a
    // tile next to pos, inside the window, so only a walk that reaches index 63 can spawn it.
    gSaveBlock1Ptr->objectEventTemplates[63] = gSaveBlock1Ptr->objectEventTemplates[0];
    gSaveBlock1Ptr->objectEventTemplates[63].localId = 70;
    gSaveBlock1Ptr->objectEventTemplates[63].x = (s16)(kPos.x + 1);
    gSaveBlock1Ptr->objectEventTemplates[63].y = kPos.y;
    TrySpawnObjectEvents(0, 0);
    EXPECT_TRUE(Exists(70));
    EXPECT_NE(GetObjectEventTemplateByLocalIdAndMap(70, kMapA, kGroup), nullptr);

    // Look-ups without a template: null script, flag 0, 0xFFFF for trainer
    // and berry fields of a missing object.
    EXPECT_EQ(GetObjectEventScriptPointerByLocalIdAndMap(99, kMapA, kGroup), nullptr);
    u8 special = SpawnSpecialObjectEventParameterized(16, 0, 98, 15, 12, 3);
    EXPECT_EQ(GetObjectEventScriptPointerByObjectEventId(special), nullptr);
    EXPECT_EQ(GetObjectEventFlagIdByLocalIdAndMap(99, kMapA, kGroup), 0);
    EXPECT_EQ(GetObjectTrainerTypeByLocalIdAndMap(99, kMapA, kGroup), 0xFFFF);
    EXPECT_EQ(GetObjectEventBerryTreeIdByLocalIdAndMap(99, kMapA, kGroup), 0xFFFF);
    EXPECT_EQ(GetObjectEventFlagIdByLocalIdAndMap(5, kMapA, kGroup), kBoulderFlag);
    // Another map's templates come from its header.
    EXPECT_EQ(GetObjectEventFlagIdByLocalIdAndMap(1, field_world::kMapC, kGroup), field_world::kTargetFlag);

    // Overrides write the stored template only.
    u8 boy = Find(1);
    // The object goes to grid tile (20, 21), and the stored template gets it without the border:
    // 20 - 7 = 13 and 21 - 7 = 14.
    MoveObjectEventToMapCoords(&gObjectEvents[boy], 20, 21);
    OverrideTemplateCoordsForObjectEvent(&gObjectEvents[boy]);
    OverrideMovementTypeForObjectEvent(&gObjectEvents[boy], 9);
    const ObjectEventTemplate *t = GetObjectEventTemplateByLocalIdAndMap(1, kMapA, kGroup);
    EXPECT_EQ(t->x, 13);
    EXPECT_EQ(t->y, 14);
    EXPECT_EQ(TemplateMovementType(t), 9);
    EXPECT_EQ(gObjectEvents[boy].movementType, 0);
}

// --- Sprites on the screen ---

TEST_F(ObjectEvents, PlacementFollowsTheCameraStepInProgress)
{
    const struct
    {
        s32 cameraX;
        s16 shift;
    } cases[] = {{0, 0}, {5, 16}, {-5, -16}};
    for (const auto &c : cases)
    {
        // Each case needs empty pools, since local id 40 would still be there from the case
        // before.
        ClearAllObjectEvents();
        ResetSpriteData();
        gFieldCamera.x = c.cameraX;
        u8 slot = SpawnBoy(40, 14, 15);
        ASSERT_NE(slot, OBJECT_EVENT_NONE);
        // A step in progress counts as a whole tile: camera x 5 or -5 shifts the sprite by 16 or
        // -16, and the 5 pixels themselves do not enter. In y the camera is at rest, so the result
        // has no shift.
        EXPECT_EQ(SpriteOf(slot).x, (14 - kPos.x) * 16 + 8 + c.shift) << "camera x " << c.cameraX;
        EXPECT_EQ(SpriteOf(slot).y, (15 - kPos.y) * 16 + 16 - 16);
    }
    // Tile corners: the total offset and the step in progress.
    gTotalCameraPixelOffsetX = -4;
    gFieldCamera.x = 5;
    gFieldCamera.y = -3;
    s16 x, y;
    SetSpritePosToMapCoords((s16)(kPos.x + 2), (s16)(kPos.y + 1), &x, &y);
    // Two columns are 32; the total offset of -4 is taken off, adding 4, then the 5 of the step
    // comes off and a whole tile goes on: 47. In y, 16 + 3 - 16 gives 3.
    EXPECT_EQ(x, 2 * 16 + 4 - 5 + 16);
    EXPECT_EQ(y, 16 + 3 - 16);
}

TEST_F(ObjectEvents, PaletteSetsReflectionsAndTheSpecialSlot)
{
    // Set 0 loads its ten tags into slots 0-9.
    const u16 set0[] = {0x1100, 0x1103, 0x1104, 0x1105, 0x1106, 0x1107, 0x1108, 0x1109, 0x110A, 0x1102};
    for (u8 slot = 0; slot < 10; slot++)
        EXPECT_EQ(SpriteColor(slot, 7), ObjectColor(FindObjectEventPaletteIndexByTag(set0[slot]), 7));
    EXPECT_EQ(gReservedSpritePaletteCount, 12);

    // Set 1 loads six and reserves 8.
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    InitObjectEventPalettes(1);
    EXPECT_EQ(gReservedSpritePaletteCount, 8);
    EXPECT_EQ(SpriteColor(0, 3), ObjectColor(FindObjectEventPaletteIndexByTag(0x1110), 3));
    EXPECT_EQ(SpriteColor(5, 3), ObjectColor(FindObjectEventPaletteIndexByTag(0x1102), 3));
    EXPECT_EQ(SpriteColor(6, 3), 0);
    EXPECT_EQ(GetObjectPaletteTag(1), 0x1104);

    // The player's reflection: set 2 maps 0x1100 to 0x1111 in slot 12.
    InitObjectEventPalettes(2);
    LoadPlayerObjectReflectionPalette(kPlayerTag, 0);
    EXPECT_EQ(SpriteColor(GetReflectionEffectPaletteSlot(0), 9), ObjectColor(FindObjectEventPaletteIndexByTag(0x1111), 9));
    EXPECT_EQ(GetReflectionEffectPaletteSlot(0), 12);

    // The boulder takes the special slot 10 and its reflection slot 14.
    InitObjectEventPalettes(1);
    EXPECT_EQ(GetObjectPaletteTag(10), OBJ_EVENT_PAL_TAG_NONE);
    ASSERT_NE(TrySpawnObjectEvent(5, kMapA, kGroup), OBJECT_EVENT_NONE);
    EXPECT_EQ(SpriteColor(10, 1), ObjectColor(FindObjectEventPaletteIndexByTag(kBoulderTag), 1));
    EXPECT_EQ(SpriteColor(14, 1), ObjectColor(FindObjectEventPaletteIndexByTag(0x1115), 1));
    // After the spawn, slot 10 answers with the reflection's tag 0x1115, although its colours are
    // those of kBoulderTag.
    EXPECT_EQ(GetObjectPaletteTag(10), 0x1115);

    // A tag that is not listed loads nothing.
    u16 before = SpriteColor(3, 1);
    PatchObjectPalette(0x1234, 3);
    EXPECT_EQ(SpriteColor(3, 1), before);
    EXPECT_EQ(FindObjectEventPaletteIndexByTag(0x1234), 0xFF);
    LoadObjectEventPalette(0x1234);
    EXPECT_EQ(IndexOfSpritePaletteTag(0x1234), 0xFF);
    LoadObjectEventPalette(kBoyTag);
    // Set 1 reserves slots 0 to 7, so a tag loaded on request lands at 8 or above.
    EXPECT_GE(IndexOfSpritePaletteTag(kBoyTag), 8);
}

// --- The stored record and the rebuild ---

TEST_F(ObjectEvents, TheRecordRoundTripsThroughSaveBlock1FieldByField)
{
    // Slot 3 checks the stride as well: its record starts at 1696 + 3 * 36 = 1804. The byte fields
    // get values of their own, so two swapped bytes show up in the comparison.
    ObjectEvent &o = gObjectEvents[3];
    ClearObjectEvent(&o);
    o.active = 1;
    o.heldMovementFinished = 1;
    o.trackedByCamera = 1;
    o.isPlayer = 1;
    o.spriteAnimPausedBackup = 1;
    o.hideReflection = 1;
    o.spriteId = 0x21;
    o.graphicsId = 0x22;
    o.movementType = 0x23;
    o.trainerType = 0x24;
    o.localId = 0x25;
    o.mapNum = 0x26;
    o.mapGroup = 0x27;
    o.currentElevation = 0x9;
    o.previousElevation = 0x6;
    o.initialCoords = Coords16{0x1234, -2};
    o.currentCoords = Coords16{0x0102, 0x0304};
    o.previousCoords = Coords16{-0x100, 7};
    o.facingDirection = 3;
    o.movementDirection = 0xC;
    o.rangeX = 5;
    o.rangeY = 0xA;
    o.fieldEffectSpriteId = 0x31;
    o.warpArrowSpriteId = 0x32;
    o.movementActionId = 0x33;
    o.trainerRange_berryTreeId = 0x34;
    o.currentMetatileBehavior = 0x35;
    o.previousMetatileBehavior = 0x36;
    o.previousMovementDirection = 0x37;
    o.directionSequenceIndex = 0x38;
    o.playerCopyableMovement = 0x39;
    ObjectEvent saved = o;

    SaveSerializedGame();
    const u8 *b = reinterpret_cast<const u8 *>(gSaveBlock1Ptr) + 1696 + 3 * 36;
    // Flags come first, lowest bit first: active is bit 0 and heldMovementFinished bit 7 of byte
    // 0, giving 0x81. Nibble pairs put the first in the low half, so elevations 9 and 6 make 0x69
    // and ranges 5 and 0xA make 0xA5. Coordinates are 16 bits, low byte first: -2 is FE FF.
    const u8 expected[36] = {0x81, 0x80, 0x81, 0x08, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x69,
                             0x34, 0x12, 0xFE, 0xFF, 0x02, 0x01, 0x04, 0x03, 0x00, 0xFF, 0x07, 0x00,
                             0xC3, 0xA5, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x00};
    for (u32 i = 0; i < 36; i++)
        EXPECT_EQ(b[i], expected[i]) << "byte " << i;

    memset(gObjectEvents, 0, sizeof(gObjectEvents));
    LoadSerializedGame();
    EXPECT_EQ(memcmp(&gObjectEvents[3], &saved, sizeof(ObjectEvent)), 0);
    EXPECT_EQ(gObjectEvents[3].previousCoords.x, -0x100);
    EXPECT_EQ(gObjectEvents[3].rangeY, 0xA);
}

TEST_F(ObjectEvents, TheRebuildAfterAScreenKeepsPositionsAndSkipsLinkPlayers)
{
    TrySpawnObjectEvents(0, 0);
    u8 boy = Find(4);
    u8 link = Find(1);
    ObjectEvent &o = gObjectEvents[boy];
    // The object is moved and given running state, so the rebuild has to tell apart what it keeps,
    // the position, from what it drops: the held movement, the shadow and the grass flag.
    MoveObjectEventToMapCoords(&o, 15, 16);
    o.heldMovementActive = TRUE;
    o.movementActionId = 16;
    o.hasShadow = TRUE;
    o.inShortGrass = TRUE;
    // The third value ties the link player to an object slot; that entry is what makes the rebuild
    // pass over local id 1.
    gLinkPlayerObjectEvents[0] = LinkPlayerObjectEvent{1, 0, link, 0};
    u8 player = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_GREEN_NORMAL, MOVEMENT_TYPE_PLAYER,
                                                     LOCALID_PLAYER, 12, 13, 3);

    // Another screen: the sprites go, the records stay.
    ResetSpriteData();
    SpawnObjectEventsOnReturnToField(0, 0);
    ASSERT_LT(o.spriteId, MAX_SPRITES);
    const Sprite &s = gSprites[o.spriteId];
    EXPECT_TRUE(s.inUse);
    EXPECT_EQ(s.x, (15 - kPos.x) * 16 + 8);
    EXPECT_EQ(s.y, (16 - kPos.y) * 16 + 16 - 16);
    EXPECT_EQ(s.data[0], boy);
    EXPECT_FALSE(o.heldMovementActive);
    EXPECT_FALSE(o.hasShadow);
    EXPECT_FALSE(o.inShortGrass);
    EXPECT_TRUE(o.triggerGroundEffectsOnMove);
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);
    EXPECT_EQ(o.currentCoords.x, 15);
    // The player's object is the avatar's again.
    EXPECT_EQ(gPlayerAvatar.objectEventId, player);
    EXPECT_EQ(gPlayerAvatar.spriteId, gObjectEvents[player].spriteId);
    EXPECT_TRUE(gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_CONTROLLABLE);
    // The link player's object got no sprite.
    u32 linkSprites = 0;
    for (u8 i = 0; i < MAX_SPRITES; i++)
        linkSprites += gSprites[i].inUse && gSprites[i].data[0] == link &&
                       gSprites[i].callback == sMovementTypeCallbacks[0];
    EXPECT_EQ(linkSprites, 0u);
    // Link-player objects stay when they leave the window.
    gObjectEvents[link].initialCoords = gObjectEvents[link].currentCoords = Coords16{200, 200};
    RemoveObjectEventsOutsideView();
    EXPECT_TRUE(gObjectEvents[link].active);

    // With the pool full the object keeps its state without a sprite.
    ResetSpriteData();
    SpriteTemplate dummy = gDummySpriteTemplate;
    while (CreateSprite(&dummy, 0, 0, 0) != SPRITE_NONE)
        ;
    SpawnObjectEventOnReturnToField(boy, 0, 0);
    EXPECT_TRUE(o.active);
    EXPECT_EQ(o.spriteId, SPRITE_NONE);
    // The object has no sprite to free, and SPRITE_NONE must not be used as an index; the loop
    // checks that the dummies all survive.
    RemoveObjectEvent(&o);   // touches no other sprite
    for (u8 i = 0; i < MAX_SPRITES; i++)
        ASSERT_TRUE(gSprites[i].inUse);
}

// --- Camera object, copies and graphics changes ---

TEST_F(ObjectEvents, TheCameraObjectFollowsMovesOnAndDetaches)
{
    SpriteTemplate dummy = gDummySpriteTemplate;
    u8 followed = CreateSprite(&dummy, 50, 60, 0);
    u8 camera = AddCameraObject(followed);
    ASSERT_NE(camera, SPRITE_NONE);
    Sprite &c = gSprites[camera];
    EXPECT_TRUE(c.invisible);
    c.callback(&c);   // state 0: onto the sprite, then state 1 at once
    EXPECT_EQ(c.data[1], 1);
    EXPECT_EQ(c.x, 50);
    // data[2] holds the x movement of the frame. Jumping onto the sprite does not count as
    // movement, so it starts at 0.
    EXPECT_EQ(c.data[2], 0);
    gSprites[followed].x = 53;
    gSprites[followed].y = 58;
    c.callback(&c);
    // The step is the difference to the frame before: 53 - 50 = 3 and 58 - 60 = -2.
    EXPECT_EQ(c.data[2], 3);
    EXPECT_EQ(c.data[3], -2);
    CameraObjectReset2();
    // After CameraObjectReset2 the camera still takes the position, 60, but reports a step of 0
    // where state 1 would report 7.
    gSprites[followed].x = 60;
    c.callback(&c);
    EXPECT_EQ(c.x, 60);
    EXPECT_EQ(c.data[2], 0);
    CameraObjectReset1();
    EXPECT_EQ(c.data[1], 1);

    u8 other = CreateSprite(&dummy, 1, 2, 0);
    CameraObjectSetFollowedObjectId(other);
    // The switch takes effect in the call itself: x is already 1 before the callback runs again.
    EXPECT_EQ(c.data[0], other);
    EXPECT_EQ(c.x, 1);
}

TEST_F(ObjectEvents, CopiesGraphicsChangesAndTurns)
{
    u8 slot = SpawnBoy(40, 14, 15);
    ObjectEvent &o = gObjectEvents[slot];
    Sprite &s = gSprites[o.spriteId];

    // A copy takes the highest free slot and shows the same frames.
    u8 copy = CreateCopySpriteAt(&s, 3, 4, 9);
    ASSERT_NE(copy, SPRITE_NONE);
    EXPECT_EQ(copy, 61);   // 62 and 63 hold the reflection distortion sprites
    EXPECT_EQ(gSprites[copy].x, 3);
    EXPECT_EQ(gSprites[copy].subpriority, 9);
    EXPECT_EQ(gSprites[copy].images.items[2].data, s.images.items[2].data);
    EXPECT_EQ(GetObjectSpriteAnimsAddr(&gSprites[copy]), BoyAnims());

    // Turning starts the face animation of the facing direction.
    ObjectEventTurn(&o, DIR_WEST);
    EXPECT_EQ(o.facingDirection, DIR_WEST);
    EXPECT_EQ(s.animNum, 2);
    o.facingDirectionLocked = TRUE;
    SetObjectEventDirection(&o, DIR_NORTH);
    // The lock holds the facing at west while the movement direction still turns north; the
    // direction before the turn goes into previousMovementDirection.
    EXPECT_EQ(o.facingDirection, DIR_WEST);
    EXPECT_EQ(o.movementDirection, DIR_NORTH);
    EXPECT_EQ(o.previousMovementDirection, DIR_WEST);

    // Becoming the boulder: its attributes, frames, subsprites and centre.
    ObjectEventSetGraphicsId(&o, OBJ_EVENT_GFX_PUSHABLE_BOULDER);
    EXPECT_EQ(o.graphicsId, OBJ_EVENT_GFX_PUSHABLE_BOULDER);
    EXPECT_TRUE(o.inanimate);
    EXPECT_EQ(s.oam.shape, OAM_SQUARE);
    EXPECT_EQ(s.oam.paletteNum, PALSLOT_SPECIAL);
    // The boulder's pictures begin after 16 frames of the boy's size, so the offset counts in
    // kFrameBytes although its own frames are kBoulderFrameBytes long.
    EXPECT_EQ(s.images.items[0].data, &gObjectEventPics[16 * kFrameBytes]);
    EXPECT_EQ(s.images.items[0].size, kBoulderFrameBytes);
    ASSERT_GE(s.subspriteTables.count, 1);
    EXPECT_EQ(s.subspriteTables.items[0].subsprites, &gObjectEventSubsprites[0]);
    EXPECT_EQ(s.centerToCornerVecY, -8);
    // The feet stay on the tile's bottom: with the centre 8 above it instead of 16, y has to move
    // by 8 as well.
    EXPECT_EQ(s.y, (15 - kPos.y) * 16 + 16 - 8);
    // An id without a record changes nothing.
    ObjectEventSetGraphicsId(&o, 3);
    EXPECT_EQ(o.graphicsId, OBJ_EVENT_GFX_PUSHABLE_BOULDER);

    // Settings by id.
    SetObjectSubpriority(40, kMapA, kGroup, 77);
    EXPECT_TRUE(o.fixedPriority);
    EXPECT_EQ(s.subpriority, 77);
    ResetObjectSubpriority(40, kMapA, kGroup);
    EXPECT_FALSE(o.fixedPriority);
    SetObjectPositionByLocalIdAndMap(40, kMapA, kGroup, 5, -6);
    EXPECT_EQ(s.x2, 5);
    EXPECT_EQ(s.y2, -6);
    SetObjectInvisibility(40, kMapA, kGroup, TRUE);
    EXPECT_TRUE(o.invisible);
    TryMoveObjectEventToMapCoords(40, kMapA, kGroup, 1, 2);
    // Map coordinates (1, 2) plus the border of 7 give grid tile (8, 9), stored as current and
    // previous position alike.
    EXPECT_EQ(o.currentCoords.x, 8);
    EXPECT_EQ(o.previousCoords.y, 9);
}

// --- Virtual objects ---

TEST_F(ObjectEvents, VirtualObjectsDropInLiftOutAndHide)
{
    u8 spriteId = CreateVirtualObject(OBJ_EVENT_GFX_LITTLE_BOY, 7, 3, 4, 3, DIR_EAST);
    ASSERT_NE(spriteId, SPRITE_NONE);
    EXPECT_EQ(GetVirtualObjectSpriteId(7), spriteId);
    EXPECT_EQ(GetVirtualObjectSpriteId(8), SPRITE_NONE);
    Sprite &s = gSprites[spriteId];
    EXPECT_EQ(spriteId, 61);   // from the end of the list
    // Virtual objects take coordinates without the border, so 7 is added, unlike SpawnBoy, which
    // passes grid coordinates.
    EXPECT_EQ(s.x, (3 + 7 - kPos.x) * 16 + 8);
    EXPECT_EQ(s.y, (4 + 7 - kPos.y) * 16 + 16 - 16);
    EXPECT_EQ(s.animNum, 3);

    SetVirtualObjectSpriteAnim(7, 1);
    std::vector<s16> drop;
    // The cap of 40 stops a drop that does not end. Each frame moves 8 pixels: -152 + 19 * 8 = 0,
    // reached in frame 20.
    while (IsVirtualObjectAnimating(7) && drop.size() < 40)
    {
        s.callback(&s);
        drop.push_back(s.y2);
    }
    ASSERT_EQ(drop.size(), 20u);
    EXPECT_EQ(drop[0], -152);
    EXPECT_EQ(drop[1], -144);
    EXPECT_EQ(drop[19], 0);

    SetVirtualObjectSpriteAnim(7, 2);
    int frames = 0;
    while (IsVirtualObjectAnimating(7) && frames < 40)
    {
        s.callback(&s);
        frames++;
    }
    EXPECT_EQ(frames, 20);
    // Lifting out ends hidden with y2 back at 0, so a later show finds the sprite on its tile.
    EXPECT_TRUE(IsVirtualObjectInvisible(7));
    EXPECT_TRUE(s.invisible);
    EXPECT_EQ(s.y2, 0);
    SetVirtualObjectInvisibility(7, FALSE);
    s.callback(&s);
    EXPECT_FALSE(s.invisible);

    SetVirtualObjectSpriteAnim(7, 9);   // an unknown mode is cleared
    s.callback(&s);
    EXPECT_FALSE(IsVirtualObjectAnimating(7));

    // The sprite keeps its tile number across the change, so its place in tile memory is reused
    // rather than claimed anew.
    u16 tileNum = s.oam.tileNum;
    SetVirtualObjectGraphics(7, OBJ_EVENT_GFX_PUSHABLE_BOULDER);
    EXPECT_EQ(s.oam.tileNum, tileNum);
    EXPECT_EQ(s.oam.paletteNum, PALSLOT_SPECIAL);
    EXPECT_EQ(s.subspriteMode, SUBSPRITES_IGNORE_PRIORITY);
    // Going back to graphics without subsprites has to clear the table too, or the boulder's parts
    // would still be attached.
    SetVirtualObjectGraphics(7, OBJ_EVENT_GFX_LITTLE_BOY);
    EXPECT_EQ(s.subspriteMode, SUBSPRITES_OFF);
    EXPECT_EQ(s.subspriteTables.count, 0);

    DestroyVirtualObjects();
    EXPECT_FALSE(s.inUse);
    EXPECT_FALSE(IsVirtualObjectInvisible(7));
}

}   // namespace
