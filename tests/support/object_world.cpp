// Object events on the field world: graphics, palettes, movement tables and
// map A's object templates written into the game's data objects by one
// setter.
#include "object_world.h"

#include <cstring>
#include <initializer_list>

#include "constants/metatile_behaviors.h"
#include "field/field_effect.h"
#include "field/movement_types.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "overworld/field_camera.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "script/quest_log.h"
#include "system/heap.h"
#include "system/save_blocks.h"

namespace object_world {

using namespace field_world;

constexpr u32 kSpeeds = 5;
constexpr u32 kAnimsPerTable = 4 + 4 * kSpeeds;   // face 0-3, then 4 per speed
// Animation commands: the four face sequences (2 commands each), then the
// walks (5 commands each) by speed and direction.
constexpr u32 kFaceCmdsAt = 0;
// The four face sequences fill commands 0-7, so the walks start at 8. The last walk, speed 4 and
// direction 3, starts at 8 + 19 * 5 = 103 and ends at 107, below the boulder's commands at 128.
constexpr u32 kWalkCmdsAt = 8;
constexpr u32 kBoulderCmdsAt = 128;
// Table entries: players 0-19, boy 20-39, the unused row-0 table 40, the
// boulder 41.
constexpr u32 kPlayerTableAt = 0, kBoyTableAt = 20, kUnusedTableAt = 40, kBoulderTableAt = 41;
// Frame images: players 0-7, boy 8-15, boulder 16.
constexpr u32 kPlayerImagesAt = 0, kBoyImagesAt = 8, kBoulderImagesAt = 16;

// The address the player's graphics record carries as its anims, and the one in row 2 of
// sStepAnimTables. All three have to name the same table entry.
PcAddr PlayerAnims()
{
    return PcAddrOf(&gObjectEventAnimTables[kPlayerTableAt]);
}

PcAddr BoyAnims()
{
    return PcAddrOf(&gObjectEventAnimTables[kBoyTableAt]);
}

// Zeroes the object tables so that nothing of an earlier fixture remains; a graphics id that
// InstallRecords gives no record keeps a null pointer. It has to run before the other setters
// here, since it would wipe what they write. Palettes and movement tables are not touched.
static void ClearObjectData()
{
    memset(gObjectEventGraphicsInfoPointers, 0, sizeof(gObjectEventGraphicsInfoPointers));
    memset(gObjectEventGraphicsInfos, 0, sizeof(gObjectEventGraphicsInfos));
    memset(gObjectEventOams, 0, sizeof(gObjectEventOams));
    memset(gObjectEventAnimTables, 0, sizeof(gObjectEventAnimTables));
    memset(gObjectEventAnimCmds, 0, sizeof(gObjectEventAnimCmds));
    memset(gObjectEventFrameImages, 0, sizeof(gObjectEventFrameImages));
    memset(gObjectEventPics, 0, sizeof(gObjectEventPics));
    memset(gObjectEventSubspriteTables, 0, sizeof(gObjectEventSubspriteTables));
    memset(gObjectEventSubsprites, 0, sizeof(gObjectEventSubsprites));
    memset(sStepAnimTables, 0, sizeof(sStepAnimTables));
}

static void InstallAnimations()
{
    AnimCmd *cmds = gObjectEventAnimCmds;
    for (u32 d = 0; d < 4; d++)
    {
        // Direction d takes commands 2d and 2d + 1: frame d held for 16, then the closing word.
        // West, d = 2, sits at 4 and 5.
        cmds[kFaceCmdsAt + 2 * d].word = AnimCmdFrameWord(d, 16);
        cmds[kFaceCmdsAt + 2 * d + 1].word = 0xFFFF;
    }
    for (u32 k = 0; k < kSpeeds; k++)
        for (u32 d = 0; d < 4; d++)
        {
            // Five commands per walk, four walks per speed: speed 2, direction 1 starts at 8 + (2
            // * 4 + 1) * 5 = 53.
            AnimCmd *walk = &cmds[kWalkCmdsAt + (k * 4 + d) * 5];
            // Durations by speed are 8, 4, 2, 1 and 1. The shift stops at 3 because 8 >> 4 would
            // give a frame of duration 0.
            u32 duration = 8 >> (k < 3 ? k : 3);
            // A cycle alternates the stepping frame 4 + d with the standing frame d, so it lasts
            // four durations: 32 at speed 0, 4 at the fastest.
            walk[0].word = AnimCmdFrameWord(4 + d, duration);
            walk[1].word = AnimCmdFrameWord(d, duration);
            walk[2].word = AnimCmdFrameWord(4 + d, duration, true);
            walk[3].word = AnimCmdFrameWord(d, duration);
            walk[4].word = 0xFFFE;   // jump to 0
        }
    cmds[kBoulderCmdsAt].word = AnimCmdFrameWord(0, 16);
    cmds[kBoulderCmdsAt + 1].word = 0xFFFF;

    // Both tables point at the same command sequences; the player and the boy differ in their
    // images, not in their timing.
    for (u32 table : {kPlayerTableAt, kBoyTableAt})
    {
        for (u32 d = 0; d < 4; d++)
            gObjectEventAnimTables[table + d] = PcAddrOf(&cmds[kFaceCmdsAt + 2 * d]);
        for (u32 i = 4; i < kAnimsPerTable; i++)
            gObjectEventAnimTables[table + i] = PcAddrOf(&cmds[kWalkCmdsAt + (i - 4) * 5]);
    }
    // No graphics record uses this entry. It gives row 0 of sStepAnimTables a valid address that
    // matches neither the player nor the boy.
    gObjectEventAnimTables[kUnusedTableAt] = PcAddrOf(&cmds[kFaceCmdsAt]);
    gObjectEventAnimTables[kBoulderTableAt] = PcAddrOf(&cmds[kBoulderCmdsAt]);
}

static void InstallImages()
{
    for (u32 f = 0; f < kWalkFrames; f++)
    {
        for (u32 r = 0; r < 2; r++)
        {
            // Frame f of the player is image f, of the boy image 8 + f. kWalkFrames may not exceed
            // 8, or the player's frames would run into the boy's.
            u32 image = (r == 0 ? kPlayerImagesAt : kBoyImagesAt) + f;
            u8 *pic = &gObjectEventPics[image * kFrameBytes];
            // Times 0x11 repeats a 4-bit colour index in both pixels of a byte, 3 becoming 0x33,
            // so a whole frame has one colour that tells whose it is. The index has to stay below
            // 16.
            memset(pic, FrameColor(r, f) * 0x11, kFrameBytes);
            gObjectEventFrameImages[image] = ObjectFrameImage{PcAddrOf(pic), kFrameBytes, 0};
        }
    }
    u8 *pic = &gObjectEventPics[kBoulderImagesAt * kFrameBytes];
    memset(pic, FrameColor(2, 0) * 0x11, kBoulderFrameBytes);
    gObjectEventFrameImages[kBoulderImagesAt] = ObjectFrameImage{PcAddrOf(pic), kBoulderFrameBytes, 0};
}

static void InstallRecords()
{
    OamData &tall = gObjectEventOams[0];
    tall = OamData{};
    tall.shape = OAM_TALL;
    tall.size = 2;   // 16 x 32
    OamData &square = gObjectEventOams[1];
    square = OamData{};
    square.shape = OAM_SQUARE;
    square.size = 1;   // 16 x 16

    gObjectEventSubsprites[0] = Subsprite{-8, -8, OAM_SQUARE, 0, 0, 1};
    gObjectEventSubsprites[1] = Subsprite{0, -8, OAM_SQUARE, 0, 1, 1};
    // The 2 counts the subsprites written above, two pieces side by side at x -8 and 0, and has to
    // change with them.
    gObjectEventSubspriteTables[0] = ObjectSubspriteTable{2, {0, 0, 0}, PcAddrOf(&gObjectEventSubsprites[0])};

    auto person = [&](ObjectEventGraphicsInfo &g, u16 tag, u8 slot, u32 table, u32 images) {
        // Clearing the record first leaves subspriteTables and inanimate at zero for people; only
        // the boulder sets them.
        g = ObjectEventGraphicsInfo{};
        g.tileTag = SPRITE_TAG_NONE;
        g.paletteTag = tag;
        g.reflectionPaletteTag = (u16)(tag + 4);
        g.size = kFrameBytes;
        g.width = 16;
        g.height = 32;
        g.paletteSlot = slot;
        g.oam = PcAddrOf(&gObjectEventOams[0]);
        g.anims = PcAddrOf(&gObjectEventAnimTables[table]);
        g.images = PcAddrOf(&gObjectEventFrameImages[images]);
    };
    person(gObjectEventGraphicsInfos[0], kPlayerTag, PALSLOT_PLAYER, kPlayerTableAt, kPlayerImagesAt);
    person(gObjectEventGraphicsInfos[1], kBoyTag, 1, kBoyTableAt, kBoyImagesAt);
    ObjectEventGraphicsInfo &boulder = gObjectEventGraphicsInfos[2];
    // No reflection tag is set for the boulder, so that field stays 0.
    boulder = ObjectEventGraphicsInfo{};
    boulder.tileTag = SPRITE_TAG_NONE;
    boulder.paletteTag = kBoulderTag;
    boulder.size = kBoulderFrameBytes;
    boulder.width = 16;
    boulder.height = 16;
    boulder.paletteSlot = PALSLOT_SPECIAL;
    boulder.inanimate = 1;
    boulder.oam = PcAddrOf(&gObjectEventOams[1]);
    boulder.anims = PcAddrOf(&gObjectEventAnimTables[kBoulderTableAt]);
    boulder.images = PcAddrOf(&gObjectEventFrameImages[kBoulderImagesAt]);
    boulder.subspriteTables = PcAddrOf(&gObjectEventSubspriteTables[0]);

    // Red and Green share one record, hence the same images, animations and palette tag.
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_RED_NORMAL] = PcAddrOf(&gObjectEventGraphicsInfos[0]);
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_GREEN_NORMAL] = PcAddrOf(&gObjectEventGraphicsInfos[0]);
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_LITTLE_BOY] = PcAddrOf(&gObjectEventGraphicsInfos[1]);
    gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_PUSHABLE_BOULDER] = PcAddrOf(&gObjectEventGraphicsInfos[2]);

    sStepAnimTables[0] = StepAnimTable{PcAddrOf(&gObjectEventAnimTables[kUnusedTableAt]), {9, 9, 9, 9}};
    sStepAnimTables[1] = StepAnimTable{BoyAnims(), {9, 9, 9, 9}};
    sStepAnimTables[2] = StepAnimTable{PlayerAnims(), {9, 9, 9, 9}};
}

static void InstallPalettes()
{
    for (u32 i = 0; i < OBJ_SPRITE_PALETTE_COUNT; i++)
    {
        for (u32 c = 0; c < 16; c++)
            gObjectEventPaletteColors[i * 16 + c] = ObjectColor(i, c);
        sObjectEventSpritePaletteData[i] = PcAddrOf(&gObjectEventPaletteColors[i * 16]);
    }
    const u16 set0[OBJ_PALETTE_SLOTS] = {0x1100, 0x1103, 0x1104, 0x1105, 0x1106,
                                         0x1107, 0x1108, 0x1109, 0x110A, 0x1102};
    // Against set 0 this changes the first tag and swaps three pairs: 0x1103 with 0x1104, 0x1105
    // with 0x1106, and 0x1107 with 0x1102. Sets 2 and 3 are copies of set 0, so only set 1 can
    // show which set was loaded.
    const u16 set1[OBJ_PALETTE_SLOTS] = {0x1110, 0x1104, 0x1103, 0x1106, 0x1105,
                                         0x1102, 0x1108, 0x1109, 0x110A, 0x1107};
    memcpy(gObjectPaletteTagSets[0], set0, sizeof(set0));
    memcpy(gObjectPaletteTagSets[1], set1, sizeof(set1));
    memcpy(gObjectPaletteTagSets[2], set0, sizeof(set0));
    memcpy(gObjectPaletteTagSets[3], set0, sizeof(set0));

    memset(gReflectionPaletteTagLists, 0, sizeof(gReflectionPaletteTagLists));
    for (u32 s = 0; s < 4; s++)
    {
        gReflectionPaletteTagLists[0][s] = PlayerReflectionTag(s);
        gReflectionPaletteTagLists[1][s] = 0x1111;
        gReflectionPaletteTagLists[2][s] = (u16)(s % 2 == 0 ? 0x1114 : 0x1115);
    }
    // Every entry gets the NONE tag before the real ones are written, so the entries after the
    // first two still read as unused. Filling later would erase the real ones.
    for (ReflectionPaletteSet &e : gPlayerReflectionPaletteSets)
        e = ReflectionPaletteSet{OBJ_EVENT_PAL_TAG_NONE, 0, 0};
    for (ReflectionPaletteSet &e : gSpecialObjectReflectionPaletteSets)
        e = ReflectionPaletteSet{OBJ_EVENT_PAL_TAG_NONE, 0, 0};
    gPlayerReflectionPaletteSets[0] = ReflectionPaletteSet{0x1100, 0, PcAddrOf(gReflectionPaletteTagLists[0])};
    gPlayerReflectionPaletteSets[1] = ReflectionPaletteSet{0x1110, 0, PcAddrOf(gReflectionPaletteTagLists[1])};
    gSpecialObjectReflectionPaletteSets[0] = ReflectionPaletteSet{0x1100, 0, PcAddrOf(gReflectionPaletteTagLists[0])};
    gSpecialObjectReflectionPaletteSets[1] = ReflectionPaletteSet{kBoulderTag, 0, PcAddrOf(gReflectionPaletteTagLists[2])};
    // Indexes 0, 1 and 10 map to 12, 13 and 14; all others map to 15.
    const u8 map[16] = {12, 13, 15, 15, 15, 15, 15, 15, 15, 15, 14, 15, 15, 15, 15, 15};
    memcpy(gReflectionEffectPaletteMap, map, sizeof(map));
}

static void InstallMovementTables()
{
    // Indexed by direction: 0 stays put, 1-4 are south, north, west and east with y growing
    // downward, 5-8 the diagonals.
    const Coords16 vectors[9] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    memcpy(sDirectionToVectors, vectors, sizeof(vectors));
    for (u32 t = 0; t < 3; t++)
        for (u32 i = 0; i < 16; i++)
            sJumpYTable[t][i] = JumpY(t, i);
    // Direction 0 shares action 0 with direction 1; from there the action is the direction minus
    // one.
    const u8 face[5] = {0, 0, 1, 2, 3};
    memcpy(sFaceDirectionMovementActions, face, sizeof(face));
    // Has no entry for direction 0, so the index is the direction minus one: direction 5, (-1, 1),
    // reads entry 4 and gives 8, (1, -1).
    const u8 opposite[8] = {2, 1, 4, 3, 8, 7, 6, 5};
    memcpy(gOppositeDirections, opposite, sizeof(opposite));
    for (u32 i = 0; i < 4; i++)
        for (u32 j = 0; j < 4; j++)
        {
            // Both formulas give directions 1-4. For i = 1, j = 2 the first gives 3 % 4 + 1 = 4,
            // the second 5 % 4 + 1 = 2.
            sPlayerDirectionsForCopy[i][j] = (u8)((i + j) % 4 + 1);
            sPlayerDirectionToCopyDirection[i][j] = (u8)((i + 2 * j) % 4 + 1);
        }
    const u8 trainer[5] = {8, 8, 7, 9, 10};
    memcpy(sTrainerFacingDirectionMovementTypes, trainer, sizeof(trainer));
    for (u32 t = 0; t < MOVEMENT_TYPES_COUNT; t++)
    {
        // Facings cycle through 1-4, so type 2 starts facing 3. Type 2 is also the only ranged
        // type, and the one map A's boulder is placed with.
        gInitialMovementTypeFacingDirections[t] = (u8)(t % 4 + 1);
        gRangedMovementTypes[t] = t == 2;
    }
    // Two of map A's normal metatiles take behaviours the collision and
    // ledge tests read.
    gTilesetMetatileAttributes[kEastBlockedMetatile] =
        (gTilesetMetatileAttributes[kEastBlockedMetatile] & ~0x1FFu) | MB_IMPASSABLE_EAST;
    // The mask clears the low nine bits, which hold the behaviour, and keeps the other attributes.
    // It edits a value already in the table, so the field world has to be installed first; running
    // it twice changes nothing more.
    gTilesetMetatileAttributes[kLedgeSouthMetatile] =
        (gTilesetMetatileAttributes[kLedgeSouthMetatile] & ~0x1FFu) | MB_JUMP_SOUTH;
}

static void InstallTemplates()
{
    ObjectEventTemplate *t = &gMapObjectEventTemplates[32];
    // Writes template i from a cleared record, so fields not passed are zero. The elevation and
    // the movement type go in as the first two bytes of objUnion.
    auto place = [&](u32 i, u8 localId, u8 graphicsId, s16 x, s16 y, u8 movementType, u16 flag) {
        t[i] = ObjectEventTemplate{};
        t[i].localId = localId;
        t[i].graphicsId = graphicsId;
        t[i].x = x;
        t[i].y = y;
        t[i].objUnion[0] = (u8)kElevation;
        t[i].objUnion[1] = movementType;
        t[i].flagId = flag;
    };
    place(0, 1, OBJ_EVENT_GFX_LITTLE_BOY, (s16)(kPos.x + 16), (s16)(kPos.y - 7), 0, 0);
    place(1, 2, OBJ_EVENT_GFX_LITTLE_BOY, (s16)(kPos.x + 17), kPos.y, 0, 0);
    place(2, 3, OBJ_EVENT_GFX_LITTLE_BOY, (s16)(kPos.x - 15), (s16)(kPos.y + 9), 0, 0);
    // Local ids 4, 5 and 6 each carry a flag of their own; the first three have flag 0.
    place(3, 4, OBJ_EVENT_GFX_LITTLE_BOY, (s16)(kPos.x + 2), kPos.y, 0, kHiddenFlag);
    place(4, 5, OBJ_EVENT_GFX_PUSHABLE_BOULDER, (s16)(kPos.x + 3), (s16)(kPos.y + 2), 2, kBoulderFlag);
    place(5, 6, OBJ_EVENT_GFX_CUT_TREE, kTreeX, kTreeY, 0, kTreeFlag);
    // The count has to agree with the six placements above: a smaller one drops the last objects,
    // a larger one takes in entries this function does not write.
    gMapEvents[0].objectEventCount = kTemplateCount;
    gMapEvents[0].objectEvents = PcAddrOf(t);
}

// The field world comes first because the movement tables edit its metatile attributes and the
// templates attach to its map events. Clearing comes next, before anything is filled. The setters
// after it link their tables by address, so a record may point at data written before or after it.
void InstallObjectWorld()
{
    InstallFieldWorld();
    ClearObjectData();
    InstallAnimations();
    InstallImages();
    InstallRecords();
    InstallPalettes();
    InstallMovementTables();
    InstallTemplates();
}

// Puts the player on map A at pos with fresh object, sprite and camera state. InstallObjectWorld
// has to have run, and gSaveBlock1Ptr has to point at a save block.
void EnterMapA(Coords16 pos)
{
    // Starts the heap afresh, so pointers allocated before this call must no longer be used.
    InitHeap(gHeap, HEAP_SIZE);
    // The location has to be set before LoadCurrentMapData, which picks the map from it; the
    // layout and the templates are then taken from the header it loads.
    gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, pos.x, pos.y};
    gSaveBlock1Ptr->pos = pos;
    LoadCurrentMapData();
    InitMapLayoutData(&gMapHeader);
    LoadObjEventTemplatesFromHeader();
    gQuestLogPlaybackState = 0;
    ResetSpriteData();
    InitObjectEventPalettes(0);
    // An offset or a moving camera left by an earlier map would shift the objects of this one.
    ResetCameraUpdateInfo();
    gTotalCameraPixelOffsetX = 0;
    gTotalCameraPixelOffsetY = 0;
    gCamera.active = FALSE;
    ResetObjectEvents();
    FieldEffectActiveListClear();   // effects an earlier map left running end with it
}

}   // namespace object_world
