// The field effect script interpreter: the active list, palette and sheet
// loading with the tint, native results, bad ids and bytes, and the freeing
// of an effect sprite's graphics.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field/field_effect.h"
#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "overworld/fieldmap.h"
#include "pc_asset.h"
#include "pc_bytes.h"

namespace {

constexpr u8 kEndOnlyId = 11;   // a script that is only `end`
constexpr u8 kTestId = 47;      // pointed at the test's own scripts
constexpr u16 kRed = 0x001F;
constexpr u16 kSheetTag = 0x2345;

PC_SCRIPT_STORAGE(sTestScript, 64);
u8 sSheetTiles[32 * 4];
const SpriteSheet sTestSheet = {sSheetTiles, sizeof(sSheetTiles), kSheetTag};
PC_GAME_RECORD(sTestSheet);

int sNativeCalls;
u32 NativeSeven(void)
{
    sNativeCalls++;
    return 7;
}
u32 NativeNine(void)
{
    sNativeCalls++;
    return 9;
}
PC_GAME_FUNC(NativeSeven);
PC_GAME_FUNC(NativeNine);

// Writes a script from bytes and operand pointers into the test storage.
struct ScriptWriter
{
    u32 pos = 0;
    ScriptWriter()
    {
        memset(sTestScript, 0xEE, sizeof(sTestScript));
    }
    ScriptWriter &Cmd(u8 cmd)
    {
        sTestScript[pos++] = cmd;
        return *this;
    }
    ScriptWriter &Op(const void *p)
    {
        PcPutLe32(&sTestScript[pos], PcAddrOf(p));
        pos += 4;
        return *this;
    }
    ScriptWriter &Native(u32 (*fn)(void))
    {
        return Op(reinterpret_cast<const void *>(fn));
    }
};

class FieldEffects : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetSpriteData();
        FreeAllSpritePalettes();
        memset(gPlttBufferUnfaded, 0, PLTT_SIZE);
        memset(gPlttBufferFaded, 0, PLTT_SIZE);
        FieldEffectActiveListClear();
        LoadFieldEffectScripts();
        gGlobalFieldTintMode = 0;
        SetCurrentAndNextWeather(WEATHER_NONE);   // no fog blend an earlier case's weather would add
        WeatherProcessingIdle();   // sprite palettes are loaded as at rest, not into a weather fade
        sNativeCalls = 0;
        for (u16 &c : gFieldEffectPal_GeneralFieldEffect1)
            c = kRed;
    }
    void TearDown() override
    {
        LoadFieldEffectScripts();
        FieldEffectActiveListClear();
        gGlobalFieldTintMode = 0;
    }
    u32 RunTestScript(u32 end = 0)
    {
        if (end != 0)
            sTestScript[end] = FLDEFF_CMD_END;
        gFieldEffectScriptPointers[kTestId] = PcAddrOf(sTestScript);
        return FieldEffectStart(kTestId);
    }
    static u16 FadedColour(u16 tag)
    {
        u8 slot = IndexOfSpritePaletteTag(tag);
        return slot == 0xFF ? 0xFFFF : gPlttBufferFaded[OBJ_PLTT_OFFSET + slot * 16 + 1];
    }
};

TEST_F(FieldEffects, ActiveListKeepsDuplicatesAndRemovesTheLowest)
{
    FieldEffectStart(kEndOnlyId);
    EXPECT_TRUE(FieldEffectActiveListContains(kEndOnlyId));   // stays until removed
    FieldEffectStart(kEndOnlyId);
    FieldEffectActiveListRemove(kEndOnlyId);
    EXPECT_TRUE(FieldEffectActiveListContains(kEndOnlyId));
    // The freed slot is the lowest: the next id takes it, ahead of the second.
    FieldEffectActiveListAdd(26);
    FieldEffectActiveListRemove(kEndOnlyId);
    EXPECT_FALSE(FieldEffectActiveListContains(kEndOnlyId));
    EXPECT_TRUE(FieldEffectActiveListContains(26));

    // A full list records no more, but the script still runs.
    FieldEffectActiveListClear();
    for (int i = 0; i < FIELD_EFFECT_ACTIVE_LIST_SIZE; i++)
        FieldEffectActiveListAdd(26);
    ScriptWriter().Cmd(FLDEFF_CMD_CALLNATIVE).Native(NativeSeven).Cmd(FLDEFF_CMD_END);
    EXPECT_EQ(RunTestScript(), 7u);
    EXPECT_FALSE(FieldEffectActiveListContains(kTestId));
    FieldEffectActiveListClear();
    EXPECT_FALSE(FieldEffectActiveListContains(26));
}

TEST_F(FieldEffects, ResultIsTheLastNativesAndCombinedCommandsRunInOrder)
{
    ScriptWriter w;
    w.Cmd(FLDEFF_CMD_CALLNATIVE).Native(NativeSeven);
    w.Cmd(FLDEFF_CMD_LOADGFX_CALLNATIVE).Op(&sTestSheet).Op(&gSpritePalette_GeneralFieldEffect1).Native(NativeNine);
    w.Cmd(FLDEFF_CMD_END);
    EXPECT_EQ(RunTestScript(), 9u);
    EXPECT_EQ(sNativeCalls, 2);
    EXPECT_NE(GetSpriteTileStartByTag(kSheetTag), SPRITE_TAG_NONE);
    EXPECT_NE(IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_GENERAL_1), 0xFF);
    EXPECT_TRUE(FieldEffectActiveListContains(kTestId));
}

TEST_F(FieldEffects, LoadTilesOnlyWhenTheTagIsAbsent)
{
    u16 start = LoadSpriteSheet(&sTestSheet);
    ASSERT_NE(start, SPRITE_TAG_NONE);
    ScriptWriter().Cmd(FLDEFF_CMD_LOADTILES_CALLNATIVE).Op(&sTestSheet).Native(NativeSeven).Cmd(FLDEFF_CMD_END);
    EXPECT_EQ(RunTestScript(), 7u);
    EXPECT_EQ(GetSpriteTileStartByTag(kSheetTag), start);   // not loaded a second time
    FreeSpriteTilesByTag(kSheetTag);
    EXPECT_EQ(RunTestScript(), 7u);
    EXPECT_NE(GetSpriteTileStartByTag(kSheetTag), SPRITE_TAG_NONE);
}

TEST_F(FieldEffects, FadedPaletteIsTintedOnlyWhenNew)
{
    gGlobalFieldTintMode = 1;   // grey
    ScriptWriter().Cmd(FLDEFF_CMD_LOADFADEDPAL).Op(&gSpritePalette_GeneralFieldEffect1).Cmd(FLDEFF_CMD_END);
    RunTestScript();
    u16 grey = FadedColour(FLDEFF_PAL_TAG_GENERAL_1);
    EXPECT_NE(grey, kRed);
    EXPECT_EQ(grey & 0x1F, (grey >> 5) & 0x1F);   // equal components
    // A second user of the same palette does not tint it again.
    u8 slot = IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_GENERAL_1);
    gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16 + 1] = kRed;
    RunTestScript();
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + slot * 16 + 1], kRed);
}

TEST_F(FieldEffects, PlainPaletteIsTintedOnlyWhenAlreadyLoaded)
{
    gGlobalFieldTintMode = 1;
    ScriptWriter().Cmd(FLDEFF_CMD_LOADPAL).Op(&gSpritePalette_GeneralFieldEffect1).Cmd(FLDEFF_CMD_END);
    RunTestScript();
    EXPECT_EQ(FadedColour(FLDEFF_PAL_TAG_GENERAL_1), kRed);
    RunTestScript();
    EXPECT_NE(FadedColour(FLDEFF_PAL_TAG_GENERAL_1), kRed);
}

TEST_F(FieldEffects, BadIdsBytesAndOperandsEndTheScript)
{
    // An id past the table starts nothing.
    EXPECT_EQ(FieldEffectStart(FIELD_EFFECT_COUNT), 0u);
    EXPECT_FALSE(FieldEffectActiveListContains(FIELD_EFFECT_COUNT));

    struct Case
    {
        const char *name;
        void (*write)();
        int calls;
    };
    const Case cases[] = {
        {"unknown byte", [] { ScriptWriter().Cmd(8).Cmd(FLDEFF_CMD_CALLNATIVE).Native(NativeSeven); }, 0},
        {"byte after a native",
         [] { ScriptWriter().Cmd(FLDEFF_CMD_CALLNATIVE).Native(NativeSeven).Cmd(0xEE).Cmd(FLDEFF_CMD_CALLNATIVE); }, 1},
        {"native not registered",
         [] { ScriptWriter().Cmd(FLDEFF_CMD_CALLNATIVE).Op(&sTestSheet).Cmd(FLDEFF_CMD_END); }, 0},
        {"operand past the place",
         [] {
             ScriptWriter w;
             w.pos = sizeof(sTestScript) - 3;
             w.Cmd(FLDEFF_CMD_CALLNATIVE);
         },
         0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        sNativeCalls = 0;
        c.write();
        if (std::string(c.name) == "operand past the place")
        {
            // Run from the last three bytes: the command's word does not fit.
            gFieldEffectScriptPointers[kTestId] = PcAddrOf(&sTestScript[sizeof(sTestScript) - 3]);
            FieldEffectStart(kTestId);
        }
        else
        {
            RunTestScript();
        }
        EXPECT_EQ(sNativeCalls, c.calls);
    }
    // A script pointer that names no place runs nothing but keeps the id.
    FieldEffectActiveListClear();
    gFieldEffectScriptPointers[kTestId] = 0x12345678;
    EXPECT_EQ(FieldEffectStart(kTestId), 0u);
    EXPECT_TRUE(FieldEffectActiveListContains(kTestId));
}

TEST_F(FieldEffects, StopFreesGraphicsOnlyWithoutOtherUsers)
{
    u16 start = LoadSpriteSheet(&sTestSheet);
    u8 slot = LoadSpritePalette(&gSpritePalette_GeneralFieldEffect1);
    SpriteTemplate t = {kSheetTag, FLDEFF_PAL_TAG_GENERAL_1, nullptr, gDummySpriteAnimTable, nullptr,
                        gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    u8 a = CreateSprite(&t, 0, 0, 0);
    u8 b = CreateSprite(&t, 0, 0, 0);
    ASSERT_LT(b, MAX_SPRITES);
    FieldEffectActiveListAdd(4);
    FieldEffectActiveListAdd(4);
    FieldEffectStop(&gSprites[a], 4);
    EXPECT_FALSE(gSprites[a].inUse);
    EXPECT_EQ(GetSpriteTileStartByTag(kSheetTag), start);
    EXPECT_EQ(IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_GENERAL_1), slot);
    EXPECT_TRUE(FieldEffectActiveListContains(4));
    FieldEffectStop(&gSprites[b], 4);
    EXPECT_EQ(GetSpriteTileStartByTag(kSheetTag), SPRITE_TAG_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_GENERAL_1), 0xFF);
    EXPECT_FALSE(FieldEffectActiveListContains(4));
}

}   // namespace
