// Creature picture presentation: normal and shiny palettes, the spotted
// species' spots, the sprite-graphics manager and the templates it hands
// out, trainer pictures of link and facility opponents, and battle music.
#include <gtest/gtest.h>

#include <cstring>

#include "heap_support.h"
#include "critter/critter_gfx.h"
#include "critter_pics.h"
#include "critter_world.h"
#include "game_reset.h"
#include "gfx/string_util.h"
#include "system/heap.h"

using namespace critter_world;
using orvane_test::PalNumber;

using orvane_test::LargestFreeBlock;

namespace {

constexpr u32 kShiny = kOtId;   // personality equal to the trainer id: shiny
// Zero counts as plain here because kOtId itself does not make a shiny pair with it; changing
// kOtId in the shared world could break the plain cases below.
constexpr u32 kPlainPersonality = 0;

class CritterGfx : public testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // A fresh heap, and a manager an earlier case left in the old one forgotten.
        orvane_test::ResetGamePools();
        // The number put in a palette tells where it came from: entry 412 gives 412 when normal
        // and 1412 when shiny. Entry 0 is the fallback and 412 is the one the egg case expects.
        for (u16 entry : {0, 1, 412})
        {
            mPics.Pal(false, entry, entry);
            mPics.Pal(true, entry, (u16)(1000 + entry));
        }
    }

    // Several tests destroy their manager themselves, so this call often finds none and has to
    // cope with that. It matters for a test that ends, or stops at a failed ASSERT, with a manager
    // still alive, since a second creation would be refused.
    void TearDown() override { DestroyCritterSpritesGfxManager(); }

    orvane_test::CritterPicInstaller mPics;
};

TEST_F(CritterGfx, PalettesFollowTheShinyTestAndTheSpeciesRange)
{
    struct Case
    {
        u16 species;
        u32 personality;
        u16 number;
    } cases[] = {
        {1, kPlainPersonality, 1},
        {1, kShiny, 1001},
        {SPECIES_EGG, kShiny, 1412},
        {413, kShiny, 0},   // past the list: the first normal palette
        {0xFFFF, kPlainPersonality, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        EXPECT_EQ(PalNumber(GetCritterSpritePalFromSpeciesAndPersonality(c.species, kOtId, c.personality)), c.number);
        const StoredSpritePalette *entry = GetCritterSpritePalStructFromOtIdPersonality(c.species, kOtId, c.personality);
        // Taking the number modulo 1000 strips the shiny offset and leaves the entry, which is
        // also the tag: 1412 and 412 both give 412. Normal and shiny entries of one species
        // therefore share a tag.
        EXPECT_EQ(entry->tag, c.number % 1000);
        // The record made from kPlain resolves to entry 1, so the species 1 cases can also go
        // through the functions that take a whole record. The other species are reached by number
        // alone.
        if (c.species <= 1)
        {
            Critter critter = MakeCritter(kPlain, 5, c.personality);
            EXPECT_EQ(PalNumber(GetCritterFrontSpritePal(&critter)), c.number);
            EXPECT_EQ(GetCritterSpritePalStruct(&critter)->tag, 1);
        }
    }
    // A record whose species is past the list.
    Critter critter = MakeCritter(kPlain, 5, kShiny);
    Set<u16>(&critter, CRITTER_FIELD_SPECIES, 413);
    EXPECT_EQ(PalNumber(GetCritterFrontSpritePal(&critter)), 0);
    // The record is shiny, yet the pointer must be into the normal table. Falling back to shiny
    // entry 0 would have produced number 1000 in the check above.
    EXPECT_EQ(GetCritterSpritePalStruct(&critter), &gCritterPaletteTable[0]);

    // An entry that names no place has no palette.
    gCritterShinyPaletteTable[1].data = 0xFFFFFFF0;
    // A nonzero address that points nowhere must be caught as well as the plain zero tried on
    // entry 2 below.
    EXPECT_EQ(GetCritterSpritePalFromSpeciesAndPersonality(1, kOtId, kShiny), nullptr);
    // 0xFF is the loader's failure result, so a bad entry is refused at load time too and not just
    // when looked up.
    EXPECT_EQ(LoadCompressedSpritePalette(&gCritterShinyPaletteTable[1]), 0xFF);
    gCritterPaletteTable[2].data = 0;
    EXPECT_EQ(GetCritterSpritePalFromSpeciesAndPersonality(2, kOtId, kPlainPersonality), nullptr);
}

// --- Spots ---

// Spot i is a plus sign; the picture's colour at (x, y) is (x + y) % 6.
const DizzpawSpot kSpots[DIZZPAW_SPOT_COUNT] = {
    {16, 16, {}},
    {40, 16, {}},
    {0, 52, {}},
    {56, 0, {}},
};

// Reads one pixel of a 64 by 64 picture stored as 8 by 8 tiles with 4 bits per pixel. A tile takes
// 32 bytes, a row of eight tiles 256, and a pixel row in a tile 4. For (15, 10) the byte is 256 +
// 32 + 8 + 3 = 299, and since x is odd the colour is in the high half. Both coordinates must be 0
// to 63.
u8 PixelOf(const u8 *pic, int x, int y)
{
    u8 byte = pic[(y / 8) * 256 + (x / 8) * 32 + (y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? byte >> 4 : byte & 0xF;
}

// Uses the same layout as PixelOf and keeps the neighbouring pixel in the other half of the byte.
// The colour must be below 16, because at an even x a larger value would spill into that
// neighbour.
void SetPixel(u8 *pic, int x, int y, u8 colour)
{
    u8 &byte = pic[(y / 8) * 256 + (x / 8) * 32 + (y % 8) * 4 + (x % 8) / 2];
    byte = (x & 1) ? (u8)((byte & 0x0F) | colour << 4) : (u8)((byte & 0xF0) | colour);
}

TEST_F(CritterGfx, SpotsRaiseColoursOneToThreeWhereThePersonalityPlacesThem)
{
    for (int i = 0; i < DIZZPAW_SPOT_COUNT; i++)
    {
        // The copy brings the position with an empty image, which the loop then fills. Row 7 is
        // solid and the other rows have just bit 7 set. The lowest bit is the leftmost column, so
        // bit 7 lands on column 7; reading from the highest bit would shift the upright to column
        // 8 and fail.
        sDizzpawSpotGraphics[i] = kSpots[i];
        for (int r = 0; r < 16; r++)
            sDizzpawSpotGraphics[i].image[r] = r == 7 ? 0xFFFF : 0x0080;   // a plus through (7, 7)
    }
    static u8 pic[CRITTER_PIC_SIZE];
    static u8 before[CRITTER_PIC_SIZE];
    // Colours run from 0 to 5, so the spots cross colours that must be raised (1 to 3) and ones
    // that must stay (0, 4 and 5).
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            SetPixel(pic, x, y, (u8)((x + y) % 6));
    memcpy(before, pic, sizeof(pic));

    // Bytes 0x88: each spot at its listed place; spots 2 and 3 run off the
    // picture's edges and are cut there.
    DrawDizzpawSpots(SPECIES_DIZZPAW, 0x88888888, pic, TRUE);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
        {
            bool inSpot = false;
            // Rebuilds the two arms of each plus independently of the drawing code. Cutting at the
            // edges needs no extra test, as x and y stop at 63 while spot 2 would reach row 67 and
            // spot 3 column 71.
            for (const DizzpawSpot &spot : kSpots)
                inSpot |= (x - spot.x == 7 && y >= spot.y && y < spot.y + 16) ||
                          (y - spot.y == 7 && x >= spot.x && x < spot.x + 16);
            u8 was = PixelOf(before, x, y);
            // Colours 1, 2 and 3 become 5, 6 and 7. Colour 0 has to stay even under a spot.
            u8 expected = inSpot && was >= 1 && was <= 3 ? was + 4 : was;
            ASSERT_EQ(PixelOf(pic, x, y), expected) << x << "," << y;
        }

    // Only the spotted species' front picture.
    memcpy(pic, before, sizeof(pic));
    DrawDizzpawSpots(SPECIES_DIZZPAW, 0x88888888, pic, FALSE);
    DrawDizzpawSpots(SPECIES_DIZZPAW - 1, 0x88888888, pic, TRUE);
    // Comparing the whole picture shows that neither call wrote a byte, which also leaves it
    // unspotted for the next drawing.
    EXPECT_EQ(memcmp(pic, before, sizeof(pic)), 0);

    // A personality byte moves its spot: 0x00 by (-8, -8), 0xFF by (+7, +7).
    DrawDizzpawSpots(SPECIES_DIZZPAW, 0xFFFFFF00, pic, TRUE);
    // The lowest personality byte belongs to spot 0, moving it from (16, 16) to (8, 8). Its
    // upright is then column 15, where the colour is 25 mod 6 = 1 and becomes 5.
    EXPECT_EQ(PixelOf(pic, 15, 10), PixelOf(before, 15, 10) + 4);   // spot 0 from (8, 8)
    // One column to the right the colour is 26 mod 6 = 2, which would be raised if the upright
    // were there, so this pins its position.
    EXPECT_EQ(PixelOf(pic, 16, 10), PixelOf(before, 16, 10));
    EXPECT_EQ(PixelOf(pic, 54, 23), PixelOf(before, 54, 23));   // spot 1 from (47, 23): colour 5 stays
    // Same upright two rows lower: 79 mod 6 = 1, so the colour is raised. This proves the arm is
    // in column 54, which the unchanged colour 5 above cannot show.
    EXPECT_EQ(PixelOf(pic, 54, 25), PixelOf(before, 54, 25) + 4);
}

// --- Sprite-graphics manager ---


TEST_F(CritterGfx, OneManagerAtATime)
{
    u8 *buffer = CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_PLAIN, 2);
    ASSERT_NE(buffer, nullptr);
    // A second creation is refused while the first manager lives, and the next checks show that
    // the first keeps its buffer.
    EXPECT_EQ(CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_PLAIN, 3), nullptr);
    EXPECT_EQ(CritterSpritesGfxManager_GetSpritePtr(0), buffer);
    EXPECT_EQ(CritterSpritesGfxManager_GetSpritePtr(1), buffer + CRITTER_GFX_SPRITE_SIZE);
    // An index past the count falls back to sprite 0 and not to null; null is the answer when
    // there is no manager.
    EXPECT_EQ(CritterSpritesGfxManager_GetSpritePtr(9), buffer);

    // Mode 0 templates: own tiles, palette tag = sprite, four frames each.
    SetMultiuseSpriteTemplateToCritter(77, 1);
    EXPECT_EQ(gMultiuseSpriteTemplate.tileTag, SPRITE_TAG_NONE);
    EXPECT_EQ(gMultiuseSpriteTemplate.paletteTag, 77);
    EXPECT_EQ(gMultiuseSpriteTemplate.anims.items, gAnims_CritterPic);
    ASSERT_EQ(gMultiuseSpriteTemplate.images.count, 4);
    EXPECT_EQ(gMultiuseSpriteTemplate.images.items[3].data, buffer + CRITTER_GFX_SPRITE_SIZE + 3 * CRITTER_PIC_SIZE);
    EXPECT_EQ(gMultiuseSpriteTemplate.images.items[3].size, CRITTER_PIC_SIZE);
    SetMultiuseSpriteTemplateToCritter(77, 3);   // not below the count: sprite 0
    EXPECT_EQ(gMultiuseSpriteTemplate.images.items[0].data, buffer);

    DestroyCritterSpritesGfxManager();
    EXPECT_EQ(CritterSpritesGfxManager_GetSpritePtr(0), nullptr);
    // One free block covering the heap less a single header means that every allocation was
    // returned and the pieces merged again.
    EXPECT_EQ(LargestFreeBlock(), HEAP_SIZE - sizeof(MemBlock));
}

TEST_F(CritterGfx, ManagerSizesByModeAndCount)
{
    struct Case
    {
        // The sprites field is the expected count after the argument is adjusted: plain mode
        // raises 0 to 1 and cuts 200 to 8, and unknown mode 7 behaves like plain. In battle mode
        // an argument of 2 yields one sprite and 4 yields four.
        u8 mode, arg, sprites;
    } cases[] = {
        {CRITTER_GFX_MODE_PLAIN, 0, 1},
        {CRITTER_GFX_MODE_PLAIN, 8, 8},
        {CRITTER_GFX_MODE_PLAIN, 200, 8},
        {7, 3, 3},
        {CRITTER_GFX_MODE_BATTLE, 2, 1},
        {CRITTER_GFX_MODE_BATTLE, 4, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.mode << " " << (int)c.arg);
        u8 *buffer = CreateCritterSpritesGfxManager(c.mode, c.arg);
        ASSERT_NE(buffer, nullptr);
        u32 room = 0;
        ASSERT_TRUE(HeapBytesFrom(buffer, &room));
        // The room from the buffer to the end of its block must match exactly, so both too small
        // and too generous an allocation fail.
        EXPECT_EQ(room, c.sprites * CRITTER_GFX_SPRITE_SIZE);
        EXPECT_EQ(CritterSpritesGfxManager_GetSpritePtr(c.sprites - 1), buffer + (c.sprites - 1) * CRITTER_GFX_SPRITE_SIZE);
        // Without this the next pass would get null, since one manager may exist at a time.
        DestroyCritterSpritesGfxManager();
    }
    // Battle mode refuses an argument of 5 outright, unlike plain mode, which cuts large counts
    // down. The refusal must leave the heap whole.
    EXPECT_EQ(CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_BATTLE, 5), nullptr);
    EXPECT_EQ(LargestFreeBlock(), HEAP_SIZE - sizeof(MemBlock));
}

TEST_F(CritterGfx, BattleModeUsesTheBattlerTemplates)
{
    gSpriteTemplates_Battlers[2].paletteTag = 0x22;
    gSpriteTemplates_Battlers[3].paletteTag = 0x33;
    u8 *buffer = CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_BATTLE, 2);
    ASSERT_NE(buffer, nullptr);
    SetMultiuseSpriteTemplateToCritter(5, 0);
    // A lone battle sprite has index 0 but takes its template from battler 2, while its frames
    // come from the manager's own buffer.
    EXPECT_EQ(gMultiuseSpriteTemplate.oam, gSpriteTemplates_Battlers[2].oam);
    EXPECT_EQ(gMultiuseSpriteTemplate.images.items[2].data, buffer + 2 * CRITTER_PIC_SIZE);
    DestroyCritterSpritesGfxManager();

    buffer = CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_BATTLE, 4);
    ASSERT_NE(buffer, nullptr);
    SetMultiuseSpriteTemplateToCritter(5, 3);
    // The caller's tag replaces the 0x33 stored in the battler template.
    EXPECT_EQ(gMultiuseSpriteTemplate.paletteTag, 5);
    EXPECT_EQ(gMultiuseSpriteTemplate.images.items[0].data, buffer + 3 * CRITTER_GFX_SPRITE_SIZE);
    DestroyCritterSpritesGfxManager();

    // No manager: the battler templates themselves; a position of 4 or more uses 0.
    SetMultiuseSpriteTemplateToCritter(5, 3);
    // With no manager there is no buffer to point at, so the template carries no frame list.
    EXPECT_EQ(gMultiuseSpriteTemplate.images.count, 0);
    SetMultiuseSpriteTemplateToCritter(5, 9);
    EXPECT_EQ(gMultiuseSpriteTemplate.oam, gSpriteTemplates_Battlers[0].oam);
    // The battler templates are global and outlive this test, so the tags are put back to zero.
    gSpriteTemplates_Battlers[2].paletteTag = 0;
    gSpriteTemplates_Battlers[3].paletteTag = 0;
}

TEST_F(CritterGfx, AFailureMidwayGivesBackEverything)
{
    // Leave every amount of room around what one sprite needs: each
    // allocation of the manager fails somewhere in this range.
    for (u32 room = 0; room < CRITTER_GFX_SPRITE_SIZE + 0x200; room += 8)
    {
        InitHeap(gHeap, HEAP_SIZE);
        // The filler takes one header plus its size, which leaves exactly one header plus room
        // bytes. Stepping room by 8 moves the point of failure through the manager's successive
        // allocations.
        void *filler = Alloc(HEAP_SIZE - 2 * sizeof(MemBlock) - room);
        ASSERT_NE(filler, nullptr);
        // Measured with the filler in place, so the later comparison sees just what the manager
        // took and gave back.
        u32 before = LargestFreeBlock();
        u8 *buffer = CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_PLAIN, 1);
        if (buffer != nullptr)
            DestroyCritterSpritesGfxManager();
        // Holds for both outcomes: a failed creation undoes its partial allocations, and a
        // successful one is destroyed first.
        ASSERT_EQ(LargestFreeBlock(), before) << room;
        EXPECT_EQ(CritterSpritesGfxManager_GetSpritePtr(0), nullptr);
        Free(filler);
    }
    InitHeap(gHeap, HEAP_SIZE);
    // Succeeding here shows that the failed attempts left no record of a manager that would block
    // a new one. TearDown destroys this one.
    EXPECT_NE(CreateCritterSpritesGfxManager(CRITTER_GFX_MODE_PLAIN, 1), nullptr);
}

// --- Trainer pictures, names and music ---

TEST_F(CritterGfx, TrainerPicturesAndClassesStayInsideTheirTables)
{
    for (u32 i = 0; i < FACILITY_CLASSES_COUNT; i++)
    {
        // The different offsets show which table answered and from which entry: 8 is the picture
        // of class 7, 108 its trainer class.
        gFacilityClassToPicIndex[i] = (u8)(i + 1);
        gFacilityClassToTrainerClass[i] = (u8)(i + 101);
    }
    for (u32 i = 0; i < UNION_ROOM_CLASS_COUNT; i++)
        gUnionRoomFacilityClasses[i] = (u8)(20 + i);
    for (u32 g = 0; g < 2; g++)
        for (u32 i = 0; i < SECRET_BASE_CLASS_COUNT; i++)
            sSecretBaseFacilityClasses[g][i] = (u8)(40 + g * 10 + i);

    EXPECT_EQ(FacilityClassToPicIndex(7), 8);
    EXPECT_EQ(FacilityClassToPicIndex(FACILITY_CLASSES_COUNT), 1);   // past the table: entry 0

    gBattleResources->secretBase->gender = 1;
    gBattleResources->secretBase->trainerId[0] = 13;   // 13 mod 5 = 3
    // Gender 1 and remainder 3 select 40 + 10 + 3 = 53, whose picture is 53 + 1 = 54 and whose
    // class is 53 + 101 = 154.
    EXPECT_EQ(GetSecretBaseTrainerPicIndex(), 54);
    EXPECT_EQ(GetSecretBaseTrainerNameIndex(), 154);

    // The partner of player 0 is player 1.
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
    gLinkPlayers[1].gender = 1;
    gLinkPlayers[1].trainerId = 0xABCD0005;
    // The partner's id ends in 5 modulo 8 and gender 1 adds 8, giving entry 13. That entry holds
    // class 33, hence picture 34 and trainer class 134.
    EXPECT_EQ(GetUnionRoomTrainerPic(), 20 + 13 + 1);
    EXPECT_EQ(GetUnionRoomTrainerClass(), 20 + 13 + 101);
    gLinkPlayers[1].gender = 9;   // a peer's value past the table: entry 0
    EXPECT_EQ(GetUnionRoomTrainerPic(), 20 + 1);

    gTrainers[3].encounterMusic_gender = 0x80 | 0x15;
    gTrainers[0].encounterMusic_gender = 0x07;
    // The field packs two values: the top bit is the gender and must be masked off, leaving 0x15
    // as the music.
    EXPECT_EQ(GetTrainerEncounterMusicId(3), 0x15);
    EXPECT_EQ(GetTrainerEncounterMusicId(TRAINERS_COUNT), 0x07);

    // Back pictures at positions 0 and 2, the battler templates elsewhere.
    SetMultiuseSpriteTemplateToTrainerBack(2, 0);
    EXPECT_EQ(gMultiuseSpriteTemplate.anims.items, gTrainerBackAnimsPtrTable[2].items);
    SetMultiuseSpriteTemplateToTrainerBack(200, 2);
    EXPECT_EQ(gMultiuseSpriteTemplate.anims.items, gTrainerBackAnimsPtrTable[0].items);
    SetMultiuseSpriteTemplateToTrainerBack(5, 1);
    EXPECT_EQ(gMultiuseSpriteTemplate.oam, gSpriteTemplates_Battlers[1].oam);
    // Away from the back positions the number indexes the front animations, so 5 here selects a
    // front picture's table.
    EXPECT_EQ(gMultiuseSpriteTemplate.anims.items, gTrainerFrontAnimsPtrTable[5].items);
    ASSERT_EQ(gMultiuseSpriteTemplate.anims.count, 1);
}

TEST_F(CritterGfx, BattleMusicByKindAndTrainerClass)
{
    struct Case
    {
        u32 flags;
        u8 trainerClass;
        u16 song;
    } cases[] = {
        {0, 0x54, SONG_BATTLE_WILD},
        {0x1000 | BATTLE_TYPE_TRAINER | BATTLE_TYPE_LINK, 0x54, SONG_BATTLE_WILD},
        {BATTLE_TYPE_LINK, 0, SONG_BATTLE_LINK},
        {0x4000, 0, SONG_BATTLE_LINK},
        {BATTLE_TYPE_TRAINER, 0x54, SONG_BATTLE_GYM_LEADER},
        {BATTLE_TYPE_TRAINER, 0x57, SONG_BATTLE_GYM_LEADER},
        {BATTLE_TYPE_TRAINER, 0x5A, SONG_BATTLE_CHAMPION},
        {BATTLE_TYPE_TRAINER, 0x55, SONG_BATTLE_TRAINER},
    };
    gTrainerBattleOpponent_A = 9;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flags << " " << (int)c.trainerClass);
        gBattleTypeFlags = c.flags;
        gTrainers[9].trainerClass = c.trainerClass;
        EXPECT_EQ(GetBattleBGM(), c.song);
    }
    gTrainerBattleOpponent_A = 0xFFFF;   // past the table: trainer 0
    gTrainers[0].trainerClass = 0x5A;
    EXPECT_EQ(GetBattleBGM(), SONG_BATTLE_CHAMPION);
}

TEST_F(CritterGfx, NamesAndFlips)
{
    const u8 names[][4] = {{0xBB, 0xBB, EOS}, {0xCC, EOS}, {0xDD, 0xDD, 0xDD, EOS}};
    const u16 species[] = {kPlain, kTarget, kEvolver};
    for (int i = 0; i < 3; i++)
    {
        memset(gSpeciesNames[species[i]], EOS, sizeof(SpeciesName));
        memcpy(gSpeciesNames[species[i]], names[i], sizeof(names[i]));
    }
    u8 name[CRITTER_NAME_LENGTH + 1];
    u8 expected[CRITTER_NAME_LENGTH + 1];
    Critter critter = MakeCritter(kPlain, 5);
    SetCritterData(&critter, CRITTER_FIELD_NICKNAME, GetSpeciesName(name, kPlain));
    auto renamed = [&](u8 language, u16 from, u16 to, u16 shown) {
        u8 home = 2;
        SetCritterData(&critter, CRITTER_FIELD_LANGUAGE, &language);
        EvolutionRenameCritter(&critter, from, to);
        SetCritterData(&critter, CRITTER_FIELD_LANGUAGE, &home);
        GetCritterData3(&critter, CRITTER_FIELD_NICKNAME, name);
        return StringCompare(name, GetSpeciesName(expected, shown)) == 0;
    };
    EXPECT_TRUE(renamed(2, kPlain, kTarget, kTarget));
    // A nickname of its own, or another language, stays.
    EXPECT_TRUE(renamed(2, kPlain, kEvolver, kTarget));
    EXPECT_TRUE(renamed(1, kTarget, kEvolver, kTarget));
    EXPECT_TRUE(renamed(2, kTarget, kEvolver, kEvolver));

    gSpeciesInfo[kPlain].noFlip = 1;
    EXPECT_TRUE(IsCritterSpriteNotFlipped(kPlain));
    EXPECT_FALSE(IsCritterSpriteNotFlipped(kTarget));
    EXPECT_FALSE(IsCritterSpriteNotFlipped(0xFFFF));
}

}   // namespace
