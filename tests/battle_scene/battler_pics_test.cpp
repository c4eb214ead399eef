// The battlers' pictures: transform with a shiny creature's own palette and
// its pale tint through a fade, the ghost reveal, the doll's frames, the
// shadows' visibility, the affine mode's matrix numbers, and the battle's
// sprite set-up run from the battle start through the scene harness.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_smokescreen.h"
#include "battle_scene_world.h"
#include "critter_pics.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/party_status_summary.h"
#include "lz77_support.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

// Checks which picture, palette and sprite fields a battler has after the code that loads or swaps
// them has run. Test pictures carry a number, so PicNumber can tell from a buffer or from the
// object tiles which one arrived, and colours are read back from the palette buffers. The tests on
// this fixture change the globals of a ready scene and call the loading code directly. The later
// ones run a battle from its start with RunBattle and look at the globals through an observer
// called as the frames go by. Such an observer captures nothing and leaves its findings in static
// storage, which has to be reset before each run.
class BattlerPics : public ::testing::Test
{
protected:
    void SetUp() override { bsw::SetUp(0, 2); }
    void TearDown() override { bsw::TearDown(); }
    u8 *Buffer(u8 position) { return gCritterSpritesGfxPtr->sprites[position]; }
    Sprite &BattlerSprite(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
};

// The faded colour the tint gives a colour: BlendPalette applied to it in a
// spare palette slot.
u16 Tinted(u16 colour)
{
    // The slot is the last object palette, and both buffers are overwritten there, so a test must
    // not keep colours of its own in it. Using BlendPalette itself gives the same rounding as the
    // game: a channel at 0 becomes (31 * 6) >> 4 = 11.
    constexpr u16 kSpare = 0x1F0;
    gPlttBufferUnfaded[kSpare] = colour;
    BlendPalette(kSpare, 1, 6, 0x7FFF);
    return gPlttBufferFaded[kSpare];
}

TEST_F(BattlerPics, ATransformedShinyShowsTheTargetInItsOwnPaletteTintedThroughAFade)
{
    // The same value in both fields gives a shiny creature, which the assert confirms before
    // anything depends on it.
    u32 personality = 0x12345678;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY, &personality);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_OT_ID, &personality);
    ASSERT_TRUE(IsCritterShiny(&gPlayerParty[0]));
    // Battler 1 is the target. Its form has to reach battler 0 twice, as the stored form and as
    // the animation number.
    gBattleCritterForms[1] = 2;
    HandleSpeciesGfxDataChange(0, 1, SPECIES_GFX_CHANGE_TRANSFORM);

    // The target's back picture, frame 0 also in the sprite's own tiles.
    EXPECT_EQ(orvane_test::PicNumber(Buffer(0)), ScenePicNumber(kFlier, false, 0));
    EXPECT_EQ(orvane_test::PicNumber(bsw::ObjTile(BattlerSprite(0).oam.tileNum)), ScenePicNumber(kFlier, false, 0));
    EXPECT_EQ(gBattleSpritesDataPtr->battlerData[0].transformSpecies, kFlier);
    EXPECT_EQ(gBattleCritterForms[0], 2);
    EXPECT_EQ(BattlerSprite(0).animNum, 2);
    EXPECT_EQ(BattlerSprite(0).y, GetBattlerSpriteDefault_Y(0));

    u16 shiny = Tinted(SceneColour(kFlier, true));
    u16 plain = Tinted(SceneColour(kFlier, false));
    // If the tint made both colours equal, the checks below would pass with the wrong palette too.
    ASSERT_NE(shiny, plain);
    // The colours of battler b start at 0x100 + 16 * b, so battler 0 has 0x100 and battler 1 has
    // 0x110.
    EXPECT_EQ(gPlttBufferUnfaded[0x100], shiny);
    EXPECT_EQ(gPlttBufferFaded[0x100], shiny);
    // A fade works from the unfaded colours: out to black and back in ends
    // on the tint.
    BlendPalette(0x100, 16, 16, 0);
    EXPECT_EQ(gPlttBufferFaded[0x100], 0);
    BlendPalette(0x100, 16, 0, 0);
    EXPECT_EQ(gPlttBufferFaded[0x100], shiny);
}

TEST_F(BattlerPics, ALoadOfATransformedBattlerKeepsItsOwnPaletteAndTint)
{
    // The marks of a transform are set by hand, so the load has to find the picture and the tint
    // from them alone, with no transform change run before it.
    gBattleSpritesDataPtr->battlerData[1].transformSpecies = kSlow;
    gTransformedPersonalities[1] = 0x55;
    BattleLoadSubstituteOrCritterSpriteGfx(1, TRUE);
    EXPECT_EQ(orvane_test::PicNumber(Buffer(1)), ScenePicNumber(kSlow, true, 0));
    EXPECT_EQ(gPlttBufferUnfaded[0x110], Tinted(SceneColour(kSlow, false)));
    // Not transformed: the creature's own picture, untinted, also in the
    // background copy.
    gBattleSpritesDataPtr->battlerData[1].transformSpecies = 0;
    BattleLoadSubstituteOrCritterSpriteGfx(1, TRUE);
    EXPECT_EQ(orvane_test::PicNumber(Buffer(1)), ScenePicNumber(kFlier, true, 0));
    EXPECT_EQ(gPlttBufferUnfaded[0x110], SceneColour(kFlier, false));
    // This is background palette 9 (9 * 16 = 0x90), which must hold the same colours as the object
    // palette.
    EXPECT_EQ(gPlttBufferUnfaded[0x90], SceneColour(kFlier, false));
}

TEST_F(BattlerPics, RevealingAGhostRenamesItAndAddsTheCaughtMarkWhenCaught)
{
    orvane_test::SetText(gText_Ghost, orvane_test::Text("GHOST"));
    orvane_test::SetText(gSpeciesNames[kFlier], orvane_test::Text("FLIER"));
    gBattleTypeFlags = BATTLE_TYPE_GHOST;
    bsw::MakeHealthboxes();
    // The pass without the mark has to come first, because MarkCaught is not undone between the
    // passes.
    for (bool caught : {false, true})
    {
        if (caught)
            bsw::MarkCaught(kFlier);
        // The pass before has renamed the creature, so the old name is put back; otherwise the
        // second pass would find the expected name already there.
        bsw::SetNick(&gEnemyParty[0], "GHOST");
        // With the tile cleared, anything found in it later was drawn by this pass.
        memset(bsw::ObjTile(bsw::BarTile(1) + 8), 0, SPRITE_TILE_BYTES);
        HandleSpeciesGfxDataChange(1, 1, SPECIES_GFX_CHANGE_GHOST_REVEAL);
        u8 name[CRITTER_NAME_LENGTH + 1];
        GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_NICKNAME, name);
        // Six bytes cover the five letters and the end mark, so a longer name with the same
        // beginning fails.
        EXPECT_EQ(0, memcmp(name, orvane_test::Text("FLIER").data(), 6));
        EXPECT_EQ(orvane_test::PicNumber(bsw::ObjTile(BattlerSprite(1).oam.tileNum)), ScenePicNumber(kFlier, true, 0));
        EXPECT_EQ(bsw::ObjTile(bsw::BarTile(1) + 8)[0], caught ? 70 : 0) << caught;
        // The name is drawn again: five letters and a gender mark.
        EXPECT_EQ(bsw::StripColumns(bsw::BoxTile(1) + 1, 7, 1).size(), 5u);
    }
}

TEST_F(BattlerPics, TheDollShowsOneFrameInAllFour)
{
    static u8 doll[CRITTER_PIC_FRAME_SIZE];
    orvane_test::FillNumberedPic(doll, 0x4242);
    orvane_test::WriteLz77Literals(doll, sizeof(doll), (u8 *)gSubstituteDollFrontGfx, sizeof(gSubstituteDollFrontGfx));
    u16 pal[16] = {0x1234};
    orvane_test::WriteLz77Literals(pal, sizeof(pal), (u8 *)gSubstituteDollPal, sizeof(gSubstituteDollPal));
    BattleLoadSubstituteOrCritterSpriteGfx(1, FALSE);
    // The stored doll is a single frame while the battler's buffer has room for four, so each of
    // the four must hold a copy, whichever one the animation shows.
    for (u8 f = 0; f < 4; f++)
        EXPECT_EQ(0, memcmp(Buffer(1) + f * CRITTER_PIC_FRAME_SIZE, doll, sizeof(doll))) << (int)f;
    EXPECT_EQ(gPlttBufferUnfaded[0x110], 0x1234);
    LoadBattleCritterGfxAndAnimate(1, FALSE, gBattlerSpriteIds[1]);
    EXPECT_EQ(BattlerSprite(1).y, GetSubstituteSpriteDefault_Y(1));
    memset(gSubstituteDollFrontGfx, 0, sizeof(gSubstituteDollFrontGfx));
    memset(gSubstituteDollPal, 0, sizeof(gSubstituteDollPal));
}

TEST_F(BattlerPics, AWeatherFormLoadsItsPaletteBlockAndAFormPastFourReadsBlockZero)
{
    // Each colour tells its block and its place: colour 5 of block 2 is 0x305, and colour 5 of
    // block 0 is 0x105.
    for (u16 block = 0; block < SKYFORM_FORMS; block++)
        for (u16 c = 0; c < 16; c++)
            gBattleStruct->skyformPalette[block][c] = (u16)(0x100 * (block + 1) + c);
    struct Case
    {
        u16 animArg;
        u16 block;
    };
    for (Case c : {Case{2, 2}, Case{3, 3}, Case{7, 0}})
    {
        // This kind of change takes the form from animArg, so it must be set before the call.
        gBattleSpritesDataPtr->animationData->animArg = c.animArg;
        HandleSpeciesGfxDataChange(1, 1, 1);
        EXPECT_EQ(gPlttBufferUnfaded[0x110 + 5], 0x100 * (c.block + 1) + 5) << c.animArg;
        // Only the palette falls back to block 0 for form 7; the stored form and the animation
        // number keep the 7.
        EXPECT_EQ(gBattleCritterForms[1], c.animArg);
        EXPECT_EQ(BattlerSprite(1).animNum, (u8)c.animArg);
    }
    // A transformed battler keeps its tint through the change.
    gBattleSpritesDataPtr->battlerData[1].transformSpecies = kSlow;
    gBattleSpritesDataPtr->animationData->animArg = 1;
    HandleSpeciesGfxDataChange(1, 1, 1);
    // Form 1 reads block 1, whose colour 5 is 0x205, and the tint is then applied to that.
    EXPECT_EQ(gPlttBufferUnfaded[0x110 + 5], Tinted(0x200 + 5));
}

TEST_F(BattlerPics, ATrainerFrontPictureIsASheetAndPaletteUnderItsTags)
{
    static u8 pic[CRITTER_PIC_FRAME_SIZE];
    orvane_test::FillNumberedPic(pic, 0x7777);
    orvane_test::WriteLz77Literals(pic, sizeof(pic), gTrainerFrontPicData, sizeof(gTrainerFrontPicData));
    // The size is that of the unpacked picture, and the tag equals the id here, which is why the
    // lookups below ask for 9.
    gTrainerFrontPicTable[9] = StoredSpriteSheet{PcAddrOf(gTrainerFrontPicData), CRITTER_PIC_FRAME_SIZE, 9};
    u16 colours[16] = {0x0F0F};
    orvane_test::WriteLz77Literals(colours, sizeof(colours), gTrainerFrontPicPaletteData,
                                   sizeof(gTrainerFrontPicPaletteData));
    gTrainerFrontPicPaletteTable[9] = StoredSpritePalette{PcAddrOf(gTrainerFrontPicPaletteData), 9, 0};
    DecompressTrainerFrontPic(9, 1);
    u16 start = GetSpriteTileStartByTag(9);
    ASSERT_NE(start, SPRITE_TAG_NONE);
    EXPECT_EQ(orvane_test::PicNumber(bsw::ObjTile(start)), 0x7777);
    u8 palette = IndexOfSpritePaletteTag(9);
    ASSERT_NE(palette, 0xFF);
    // The palette slot is handed out at load time, so it is looked up by tag first; slot n starts
    // at 0x100 + 16 * n.
    EXPECT_EQ(gPlttBufferUnfaded[0x100 + 16 * palette], 0x0F0F);
    FreeTrainerFrontPicPaletteAndTile(9);
    EXPECT_EQ(GetSpriteTileStartByTag(9), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(9), 0xFF);
    // An id past the table loads nothing.
    DecompressTrainerFrontPic(TRAINER_PIC_COUNT, 1);
    // The tables are global, so the entry is emptied again for the tests that follow.
    gTrainerFrontPicTable[9] = StoredSpriteSheet{};
    gTrainerFrontPicPaletteTable[9] = StoredSpritePalette{};
}

TEST_F(BattlerPics, AShadowIsShownOnlyUnderAVisibleFloatingCreature)
{
    gEnemyCritterElevation[kFlier] = 8;
    gEnemyCritterElevation[kSlow] = 0;
    LoadAndCreateEnemyShadowSprites();
    u8 shadowId = gBattleSpritesDataPtr->healthBoxesData[1].shadowSpriteId;
    ASSERT_LT(shadowId, MAX_SPRITES);
    Sprite &shadow = gSprites[shadowId];
    // A new shadow is parked with the invisible callback. It becomes active only when
    // SetBattlerShadowSpriteCallback is given a species with an elevation.
    EXPECT_EQ(shadow.callback, SpriteCB_SetInvisible);
    EXPECT_EQ(shadow.y, GetBattlerSpriteCoord(1, BATTLER_COORD_Y) + 29);
    SetBattlerShadowSpriteCallback(1, kFlier);
    EXPECT_EQ(shadow.callback, SpriteCB_EnemyShadow);

    struct Case
    {
        const char *name;
        bool animation, invisible, substitute;
        u16 transform;
        bool shown;
    };
    const Case kCases[] = {
        {"plain", false, false, false, 0, true},          {"animation script", true, false, false, 0, false},
        {"battler invisible", false, true, false, 0, false}, {"behind a substitute", false, false, true, 0, false},
        {"transformed, no elevation", false, false, false, kSlow, false},
        {"transformed, floating", false, false, false, kFlier, true},
    };
    // Each case writes all of the conditions, so none carries over from the case before.
    for (const Case &c : kCases)
    {
        gAnimScriptActive = c.animation;
        BattlerSprite(1).invisible = c.invisible;
        // A sideways offset of the battler has to show up on its shadow as well, or the shadow
        // would stay behind when the creature moves.
        BattlerSprite(1).x2 = 7;
        gBattleSpritesDataPtr->battlerData[1].behindSubstitute = c.substitute;
        gBattleSpritesDataPtr->battlerData[1].transformSpecies = c.transform;
        shadow.invisible = !c.shown;
        AnimateSprites();
        EXPECT_EQ(!shadow.invisible, c.shown) << c.name;
        EXPECT_EQ(shadow.x2, 7) << c.name;
    }
    gAnimScriptActive = FALSE;
    // The last case leaves the battler transformed, and the checks below are about the species
    // passed in.
    gBattleSpritesDataPtr->battlerData[1].transformSpecies = 0;
    // A species that does not float hides it for good, and so does a battler
    // without HP.
    SetBattlerShadowSpriteCallback(1, kSlow);
    EXPECT_EQ(shadow.callback, SpriteCB_SetInvisible);
    SetBattlerShadowSpriteCallback(1, kFlier);
    SetHp(&gEnemyParty[0], 0);
    // The shadow was just made active for a floating species, so only the missing HP can stop it,
    // and its own callback does so when the sprites next run.
    AnimateSprites();
    EXPECT_EQ(shadow.callback, SpriteCB_SetInvisible);
    HideBattlerShadowSprite(1);
    EXPECT_EQ(shadow.callback, SpriteCB_SetInvisible);
}

TEST_F(BattlerPics, TheShadowSheetTakesThePacksSizeAndTagWithinItsGraphics)
{
    struct Case
    {
        const char *name;
        u16 size, tag;
        u16 tiles;   // loaded under the tag; 0: none, and no shadow is made
    } cases[] = {
        {"four tiles", 0x80, 0x6100, 4},
        {"past the graphics", 0x4000, 0x6101, ENEMY_SHADOW_GFX_SIZE / SPRITE_TILE_BYTES},
        {"no tag", 0x80, SPRITE_TAG_NONE, 0},
    };
    // Rising bytes instead of zeros keep tiles that were never copied from matching by chance.
    for (u32 i = 0; i < sizeof(gEnemyCritterShadow_Gfx); i++)
        gEnemyCritterShadow_Gfx[i] = (u8)(i + 1);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The size counts bytes and a tile has 32: 0x80 gives 4 tiles. 0x4000 would be 512, far
        // more than the graphics hold, so that load has to be cut to the graphics' own size.
        sEnemyShadowSheetSizeAndTag[0] = c.size;
        sEnemyShadowSheetSizeAndTag[1] = c.tag;
        LoadAndCreateEnemyShadowSprites();
        u8 shadowId = gBattleSpritesDataPtr->healthBoxesData[1].shadowSpriteId;
        if (c.tiles == 0)
        {
            // MAX_SPRITES as the id means that there is no shadow sprite, so it must never be used
            // as an index into gSprites.
            EXPECT_EQ(shadowId, MAX_SPRITES);
            continue;
        }
        u16 start = GetSpriteTileStartByTag(c.tag);
        ASSERT_NE(start, SPRITE_TAG_NONE);
        ASSERT_LT(shadowId, MAX_SPRITES);
        EXPECT_EQ(gSprites[shadowId].oam.tileNum, start);
        EXPECT_EQ(memcmp(bsw::ObjTile(start), gEnemyCritterShadow_Gfx, c.tiles * SPRITE_TILE_BYTES), 0);
        // A sheet loaded next starts right after the shadow's tiles.
        static const u8 kProbe[SPRITE_TILE_BYTES] = {};
        SpriteSheet probe = {kProbe, sizeof(kProbe), 0x6200};
        // The start tile of the next sheet shows how many tiles the shadow really reserved: with 4
        // tiles it is start + 4.
        EXPECT_EQ(LoadSpriteSheet(&probe), start + c.tiles);
        // Both sheets and the sprite are given back, so the next case starts with the same free
        // tiles and sprite slots.
        FreeSpriteTilesByTag(0x6200);
        FreeSpriteTilesByTag(c.tag);
        DestroySprite(&gSprites[shadowId]);
    }
}

TEST_F(BattlerPics, AffineModeOffKeepsTheMatrixNumbersForItsReturn)
{
    BattlerSprite(0).oam.matrixNum = 5;
    BattlerSprite(1).oam.matrixNum = 17;
    SetBattlerSpriteAffineMode(OAM_AFFINE_OFF);
    // Without the affine mode the hardware reads two bits of the matrix number as flips. A 17 left
    // here has the bit worth 16 set and would turn the picture upside down, so the number has to
    // move out of the sprite.
    EXPECT_EQ(BattlerSprite(0).oam.matrixNum, 0);
    EXPECT_EQ(BattlerSprite(1).oam.matrixNum, 0);
    // The number is kept here in the meantime, and switching the mode on again brings it back from
    // this field.
    EXPECT_EQ(gBattleSpritesDataPtr->healthBoxesData[1].matrixNum, 17);
    SetBattlerSpriteAffineMode(OAM_AFFINE_DOUBLE);
    EXPECT_EQ(BattlerSprite(0).oam.matrixNum, 5);
    EXPECT_EQ(BattlerSprite(1).oam.matrixNum, 17);
    EXPECT_EQ(BattlerSprite(1).oam.affineMode, OAM_AFFINE_DOUBLE);
}

// --- Set-up at battle start ---

struct SetUpRun
{
    std::vector<u8> states;   // the set-up's sub-state per frame while it runs
    std::vector<u8> boxes;
    bool boxesHidden = true;
    bool shadowsHidden = true;
};

SetUpRun RunSetUp(u32 battleType, u8 enemies)
{
    // The observer captures nothing and can reach only static data. The record is emptied on each
    // call, so that one battle's results do not end up in the next.
    static SetUpRun sRun;
    sRun = SetUpRun{};
    BattleSetup setup;
    setup.playerParty = {MakeCritter(kSwift, 10), MakeCritter(kSlow, 8)};
    for (u8 i = 0; i < enemies; i++)
        setup.enemyParty.push_back(MakeCritter(kFlier, 7));
    setup.battleType = battleType;
    setup.observer = [](int) {
        // In main state 16 of the battle start, gBattleCommunication[1] holds the sub-state of the
        // sprite set-up.
        if (gMain.callback2 == CB2_HandleStartBattle && gBattleCommunication[0] == 16)
        {
            // A sub-state that lasts several frames is noted once, so the list shows the order and
            // not the duration.
            if (sRun.states.empty() || sRun.states.back() != gBattleCommunication[1])
                sRun.states.push_back(gBattleCommunication[1]);
            return;
        }
        // Only the first frame of the battle's main callback is recorded. Once boxes is filled,
        // later frames return here, and a box shown by then does not count.
        if (gMain.callback2 != BattleMainCB2 || !sRun.boxes.empty())
            return;
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            sRun.boxes.push_back(gHealthboxSpriteIds[b]);
            // The flag starts as true and one visible box turns it false for good.
            sRun.boxesHidden = sRun.boxesHidden && gSprites[gHealthboxSpriteIds[b]].invisible;
            u8 shadow = gBattleSpritesDataPtr->healthBoxesData[b].shadowSpriteId;
            // Only opponents are checked for a shadow. A missing one counts as a failure, and the
            // range test comes first so that gSprites is not read past its end.
            if (GetBattlerSide(b) == B_SIDE_OPPONENT)
                sRun.shadowsHidden =
                    sRun.shadowsHidden && shadow < MAX_SPRITES && gSprites[shadow].callback == SpriteCB_SetInvisible;
        }
    };
    RunBattle(setup, 60);
    return sRun;
}

TEST(BattleSpriteSetUp, EachBattleKindMakesItsHealthboxesHiddenAndItsShadowsHidden)
{
    struct Case
    {
        const char *name;
        u32 type;
        u8 enemies;
        u8 battlers;
    };
    const Case kCases[] = {
        {"single", 0, 1, 2},
        {"double", BATTLE_TYPE_DOUBLE | BATTLE_TYPE_TRAINER, 2, 4},
        {"safari", BATTLE_TYPE_SAFARI, 1, 2},
    };
    for (const Case &c : kCases)
    {
        battle_world::Install();
        SetUpRun run = RunSetUp(c.type, c.enemies);
        // The seven sub-states must appear in order, with none skipped or repeated.
        EXPECT_EQ(run.states, (std::vector<u8>{0, 1, 2, 3, 4, 5, 6})) << c.name;
        // If the battle never got as far as its main callback, boxes is empty, and the test stops
        // here before it is indexed.
        ASSERT_EQ(run.boxes.size(), c.battlers) << c.name;
        for (u8 b = 0; b < c.battlers; b++)
            EXPECT_LT(run.boxes[b], MAX_SPRITES) << c.name << " " << (int)b;
        EXPECT_TRUE(run.boxesHidden) << c.name;
        EXPECT_TRUE(run.shadowsHidden) << c.name;
        FreeRestoreBattleData();
        EXPECT_EQ(gCritterSpritesGfxPtr, nullptr) << c.name;
        EXPECT_EQ(gBattleSpritesDataPtr, nullptr) << c.name;
        // The player's box is traced from its first tile back to the tag of its sheet, which must
        // be the safari one in a safari battle and in no other.
        bool safariBox = GetSpriteTileTagByTileStart(gSprites[run.boxes[0]].oam.tileNum) == TAG_HEALTHBOX_SAFARI_TILE;
        EXPECT_EQ(safariBox, c.type == BATTLE_TYPE_SAFARI) << c.name;
    }
}

}   // namespace

// --- A zero pack ---

namespace {

// Taking the array by reference keeps its size, so sizeof covers the whole object; a bare pointer
// would not compile.
template <typename T, size_t N>
void Zero(T (&object)[N])
{
    memset(object, 0, sizeof(object));
}

// Blanks graphics, palettes, sprite layouts, texts and coordinates in place. It is called after
// Install and before RunBattle, so the battle starts from the zeros.
void ZeroSceneData()
{
    orvane_test::CritterPicInstaller emptyPictures;
    Zero(gBattleInterface_Gfx);
    Zero(gHealthboxSinglesPlayerGfx);
    Zero(gHealthboxSinglesOpponentGfx);
    Zero(gHealthboxDoublesPlayerGfx);
    Zero(gHealthboxDoublesOpponentGfx);
    Zero(gHealthboxSafariGfx);
    Zero(gBlankHealthbarGfx);
    Zero(gBattleInterface_Healthbox_Pal);
    Zero(gBattleInterface_Healthbar_Pal);
    Zero(sOamData_Healthbox);
    Zero(sOamData_Healthbar);
    Zero(sHealthBar_Subsprites);
    Zero(gInterfaceGfx_HPNumbers);
    Zero(gHealthboxLevelPrefix);
    Zero(gHealthboxHpColorPrefix);
    Zero(sText_HealthboxNickname);
    Zero(sText_Slash);
    Zero(gText_SafariBalls);
    Zero(gText_HighlightRed_Left);
    Zero(gSubstituteDollFrontGfx);
    Zero(gSubstituteDollBackGfx);
    Zero(gSubstituteDollPal);
    Zero(gGhostFrontPic);
    Zero(gGhostPalette);
    Zero(gEnemyCritterShadow_Gfx);
    Zero(sOamData_EnemyShadow);
    Zero(sEnemyShadowSheetSizeAndTag);
    Zero(gTrainerBackPicPaletteTable);
    Zero(gBattleInterface_PartySummaryBar_Gfx);
    Zero(sOamData_PartySummary);
    Zero(sStatusSummaryBar_Subsprites_Enter);
    Zero(sStatusSummaryBar_Subsprites_Exit);
    Zero(sStatusSummaryBar_SubspriteCounts);
    Zero(sPlayerThrowXTranslation);
    Zero(gEnemyCritterElevation);
    Zero(gCritterFrontPicCoords);
    Zero(gSkyformFrontSpriteCoords);
}

TEST(BattleSpriteSetUp, AZeroPackWildBattleSetsUpAndDrawsEveryElementForThreeHundredFrames)
{
    battle_world::Install();
    ZeroSceneData();
    BattleSetup setup;
    setup.playerParty = {MakeCritter(kSwift, 10), MakeCritter(kSlow, 8)};
    setup.enemyParty = {MakeCritter(kFlier, 7)};
    static int sDrawnFrames;
    sDrawnFrames = 0;
    setup.observer = [](int frame) {
        // The set-up frames are skipped, since the healthboxes and the sprite data need not exist
        // yet.
        if (gMain.callback2 != BattleMainCB2 || gBattleSpritesDataPtr == nullptr)
            return;
        sDrawnFrames++;
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            // The remainder keeps the index within the six party slots whatever the party index
            // holds.
            Critter *critter = GetBattlerSide(b) == B_SIDE_PLAYER ? &gPlayerParty[gBattlerPartyIndexes[b] % 6]
                                                                  : &gEnemyParty[gBattlerPartyIndexes[b] % 6];
            // The loop goes through the whole range of elements for both battlers, including the
            // safari texts, although this is not a safari battle.
            for (u8 element = HEALTHBOX_ALL; element <= HEALTHBOX_SAFARI_BALLS_TEXT; element++)
                UpdateHealthboxAttribute(gHealthboxSpriteIds[b], critter, element);
            SetHealthboxSpriteVisible(gHealthboxSpriteIds[b]);
        }
        SwapHpBarsWithHpText();
        if (frame % 50 == 0)
        {
            HandleSpeciesGfxDataChange(0, 1, SPECIES_GFX_CHANGE_TRANSFORM);
            HandleSpeciesGfxDataChange(1, 1, SPECIES_GFX_CHANGE_GHOST_REVEAL);
            gBattleSpritesDataPtr->animationData->animArg = 7;   // past the four forms
            HandleSpeciesGfxDataChange(1, 1, 1);
            BattleLoadSubstituteOrCritterSpriteGfx(1, FALSE);
            DecompressGhostFrontPic(nullptr, 1);
            DecompressTrainerFrontPic(3, 1);
            // The picture is released at once, so that the repeated loads do not fill up the tiles
            // and palettes.
            FreeTrainerFrontPicPaletteAndTile(3);
            DecompressTrainerBackPalette(1, 0);
            SetBattlerShadowSpriteCallback(1, kFlier);
            DoBounceEffect(0, BOUNCE_HEALTHBOX, 7, 1);
            DoBounceEffect(0, BOUNCE_CRITTER, 6, 2);
        }
        if (frame % 50 == 25)
        {
            // Bounces started on a multiple of 50 have run for 25 frames by now, for example from
            // frame 100 to 125, so they are ended while in motion.
            EndBounceEffect(0, BOUNCE_HEALTHBOX);
            EndBounceEffect(0, BOUNCE_CRITTER);
            HpAndStatus party[PARTY_SIZE] = {};
            u8 task = CreatePartyStatusSummarySprites(1, party, FALSE, TRUE);
            // The new task is sent straight to hiding, so that the summary sprites are both made
            // and taken away before the next round adds more.
            gTasks[task].func = Task_HidePartyStatusSummary;
        }
    };
    Report report = RunBattle(setup, 300);
    EXPECT_EQ(report.frames, 300);
    // Without this count the test would pass even if the observer returned early in every frame.
    // It leaves fewer than 50 of the 300 frames for the set-up.
    EXPECT_GT(sDrawnFrames, 250);
}

}   // namespace

namespace {

// --- The trainer's send-out ---

constexpr u16 kTrainerFrame0 = 0x41;   // the trainer back picture's frames: 0x41-0x44
constexpr u16 kCreaturePic = 0x77;     // the player's creature's back picture

// Both back pictures of the player's genders: four numbered frames.
void InstallTrainerBackPics()
{
    static u8 frames[4 * CRITTER_PIC_SIZE];
    // The four frames are numbered 0x41 to 0x44, so the first alone is enough to recognise the
    // trainer.
    for (u32 f = 0; f < 4; f++)
        orvane_test::FillNumberedPic(frames + f * CRITTER_PIC_SIZE, (u16)(kTrainerFrame0 + f));
    memset(gTrainerBackPicData, 0, sizeof(gTrainerBackPicData));
    u32 written = orvane_test::WriteLz77Literals(frames, sizeof(frames), gTrainerBackPicData, sizeof(gTrainerBackPicData));
    // Both entries share the same packed data, and each has its own id as its tag.
    for (u16 id = 0; id < 2; id++)
        gTrainerBackPicTable[id] = StoredSpriteSheet{PcAddrOf(gTrainerBackPicData), (u16)sizeof(frames), id};
    (void)written;
    gTrainerBackPicCoords[0].size = gTrainerBackPicCoords[1].size = 8;
}

struct SendOut
{
    // -1 means that it has not happened. The test compares these frame numbers to prove the order
    // of events.
    int trainerFrame = -1;   // a sprite showed the trainer's picture
    int throwFrame = -1;     // it played its throw
    s16 firstX2 = 0, lastX2 = 0;
    int creatureFrame = -1;   // the player's battler showed its creature
};
SendOut sSendOut;

void WatchSendOut(int frame)
{
    SendOut &s = sSendOut;
    if (gMain.callback2 != BattleMainCB2 || gBattleSpritesDataPtr == nullptr)
        return;
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        const Sprite &sprite = gSprites[i];
        // The sprite is found by its picture, as its id is not known here. The count is checked
        // before the first image is read, so that image exists.
        if (!sprite.inUse || sprite.images.count != 4 || sprite.invisible)
            continue;
        u16 number = orvane_test::PicNumber(sprite.images.items[0].data);
        if (number != kTrainerFrame0)
            continue;
        if (s.trainerFrame < 0)
        {
            s.trainerFrame = frame;
            s.firstX2 = sprite.x2;
        }
        // The last offset is overwritten in each frame that shows the trainer while the first one
        // stays, so the two differ once the trainer has moved.
        s.lastX2 = sprite.x2;
        if (s.throwFrame < 0 && sprite.animNum == 1)
            s.throwFrame = frame;
    }
    // The remainder keeps the index inside gSprites even when the stored id is not a valid one.
    const Sprite &battler = gSprites[gBattlerSpriteIds[0] % MAX_SPRITES];
    // The player's battler slot may still show the trainer while the creature's picture is already
    // in its buffer. A visible battler therefore counts as the creature only when its images are
    // not the trainer's.
    bool trainer = battler.images.count == 4 && orvane_test::PicNumber(battler.images.items[0].data) == kTrainerFrame0;
    if (s.creatureFrame < 0 && gCritterSpritesGfxPtr != nullptr && battler.inUse && !battler.invisible && !trainer &&
        orvane_test::PicNumber(gCritterSpritesGfxPtr->sprites[0]) == kCreaturePic)
        s.creatureFrame = frame;
}

// A wild battle's intro: the trainer's back picture slides in and throws,
// then the creature's back picture is loaded and shown. Without the picture
// in the pack the trainer shows nothing, and the creature still comes out.
TEST(BattleSendOut, TheTrainerSlidesInAndThrowsThenTheCreatureShows)
{
    for (bool withTrainer : {true, false})
    {
        SCOPED_TRACE(withTrainer ? "the pack holds the trainer" : "no trainer picture");
        battle_world::Install();
        orvane_test::CritterPicInstaller pics;
        pics.Pic(false, kSwift, kCreaturePic);
        pics.Pic(true, kFlier, 0x55);
        // The table is emptied in both passes, so the second one does not find the pictures
        // installed by the first.
        memset(gTrainerBackPicTable, 0, sizeof(gTrainerBackPicTable));
        if (withTrainer)
            InstallTrainerBackPics();
        BattleSetup setup;
        setup.playerParty = {MakeCritter(kSwift, 10)};
        setup.enemyParty = {MakeCritter(kFlier, 7)};
        sSendOut = SendOut{};
        setup.observer = WatchSendOut;
        RunBattle(setup, 400);
        const SendOut &s = sSendOut;
        if (withTrainer)
        {
            ASSERT_GE(s.trainerFrame, 0) << "the trainer never showed";
            EXPECT_NE(s.firstX2, s.lastX2) << "the trainer did not slide in";
            // An event that never came is still -1 and fails these comparisons as well, since the
            // frame before it is known to be 0 or later.
            ASSERT_GE(s.throwFrame, s.trainerFrame) << "the trainer never threw";
            ASSERT_GT(s.creatureFrame, s.throwFrame) << "the creature never showed";
        }
        else
        {
            EXPECT_LT(s.trainerFrame, 0);
            EXPECT_GE(s.creatureFrame, 0) << "the creature never showed";
        }
    }
}

}   // namespace
