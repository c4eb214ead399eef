// Field moves used from the party menu, from the field callback the menu
// leaves to the move's work: the creature shown first, then Cut on a tree
// or on grass, Strength and Rock Smash handing their scripts back, Flash
// lighting the cave, Sweet Scent tinting the field, and Dig and Teleport
// leaving for the escape warp and the last heal location.
#include <gtest/gtest.h>

#include <vector>

#include "field/field_move_effects.h"
#include "field/field_moves.h"
#include "field/field_weather.h"
#include "field/warp_effects.h"
#include "field_moves_world.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/main.h"
#include "system/map_music.h"

namespace {

using namespace field_moves_world;

constexpr u16 kGrass = avatar_world::kFirstFreeMetatile + 3;
constexpr u16 kCutGrass = avatar_world::kFirstFreeMetatile + 4;
constexpr u16 kScriptVar = 0x4001;

// One field frame: tasks, sprites, the fade with its vertical-blank part,
// the map music and the script context.
void Frame()
{
    RunTasks();
    AnimateSprites();
    UpdatePaletteFade();
    TransferPlttBuffer();
    MapMusicMain();
    ScriptContext_RunScript();
}

// A move script that counts its steps in kScriptVar; with an effect it
// starts the effect and waits for it as the moves' scripts do, then counts
// again.
void CountingScript(u8 *script, const char *name, u16 effect = 0)
{
    ScriptAsm a;
    ScriptAsmBegin(&a, script, FIELD_MOVE_SCRIPT_SIZE, name);
    SA_addvar(&a, kScriptVar, 1);
    if (effect != 0)
    {
        SA_dofieldeffect(&a, effect);
        SA_waitstate(&a);
        SA_addvar(&a, kScriptVar, 1);
    }
    SA_end(&a);
    ScriptAsmFinish(&a);
}

class FieldMoveUses : public testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        Enter();
        ResetTasks();   // no task of an earlier test moves the avatar
        ResetMapMusic();
        VarSet(kScriptVar, 0);
        WeatherProcessingIdle();
        ScriptContext_Init();
    }
    void TearDown() override
    {
        FieldEffectActiveListClear();
        gMapHeader.cave = 0;
        gMapHeader.allowEscaping = FALSE;
        gFieldCallback2 = nullptr;
        gPostMenuFieldCallback = nullptr;
        // A move's tasks still running (Sweet Scent's wait) end with the test.
        ResetTasks();
        ResetPaletteFade();
        ScriptContext_Init();
    }
    static ObjectEvent *Avatar() { return PlayerAvatarObject(); }
    static ObjectEvent *Tree()
    {
        u8 id = GetObjectEventIdByLocalIdAndMap(kTreeLocalId, field_world::kMapA, field_world::kGroup);
        return &gObjectEvents[id < OBJECT_EVENTS_COUNT ? id : 0];
    }
    // The set-up of the move for its creature, then the field callback the
    // menu leaves for the field; false when the set-up refused.
    static bool Use(u8 fieldMove, bool8 (*setUp)(void))
    {
        gPartyMenu.slotId = SlotOf(fieldMove);
        if (!setUp())
            return false;
        EXPECT_NE(gPostMenuFieldCallback, nullptr);
        if (gPostMenuFieldCallback == nullptr)
            return false;
        gPostMenuFieldCallback();
        return true;
    }
    // Frames until the effect leaves the active list; the frames, or -1.
    static int RunWhileActive(u8 effect, int limit = 400)
    {
        for (int frame = 0; frame < limit; frame++)
        {
            if (!FieldEffectActiveListContains(effect))
                return frame;
            Frame();
        }
        return -1;
    }
};

// --- Moves that hand the field back to their script ---

TEST_F(FieldMoveUses, ObjectMovesShowTheCreatureThenGiveTheirScriptBack)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        bool8 (*setUp)(void);
        u8 graphicsId;   // what stands in front of the player
        u8 *script;      // the script the field callback starts
        u8 effect;       // the field effect that script starts
        u8 stat;         // the game stat the move counts, or 0xFF
    };
    const Case cases[] = {
        {"cut on a tree", FIELD_MOVE_CUT, SetUpFieldMove_Cut, OBJ_EVENT_GFX_CUT_TREE, EventScript_FldEffCut,
         FLDEFF_USE_CUT_ON_TREE, GAME_STAT_USED_CUT},
        {"strength on a boulder", FIELD_MOVE_STRENGTH, SetUpFieldMove_Strength, OBJ_EVENT_GFX_STRENGTH_BOULDER,
         EventScript_FldEffStrength, FLDEFF_USE_STRENGTH, 0xFF},
        {"rock smash on a rock", FIELD_MOVE_ROCK_SMASH, SetUpFieldMove_RockSmash, OBJ_EVENT_GFX_ROCK_SMASH_ROCK,
         EventScript_FldEffRockSmash, FLDEFF_USE_ROCK_SMASH, GAME_STAT_USED_ROCK_SMASH},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Enter();
        ScriptContext_Init();
        VarSet(kScriptVar, 0);
        Tree()->graphicsId = c.graphicsId;
        CountingScript(c.script, c.name, c.effect);
        const u32 stat = c.stat == 0xFF ? 0 : GetGameStat(c.stat);
        ASSERT_TRUE(Use(c.fieldMove, c.setUp));
        EXPECT_EQ(gFieldEffectArguments[0], SlotOf(c.fieldMove)) << "the creature's slot";
        EXPECT_EQ(gSpecialVar_LastTalked, kTreeLocalId) << "the object in front";
        // The script starts the move's effect and waits for it; the effect
        // shows the creature with the field held.
        Frame();
        Frame();
        EXPECT_EQ(VarGet(kScriptVar), 1);
        EXPECT_TRUE(FieldEffectActiveListContains(c.effect));
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        EXPECT_TRUE(gPlayerAvatar.preventStep);
        ASSERT_GE(RunWhileActive(c.effect), 0);
        Frame();
        EXPECT_EQ(VarGet(kScriptVar), 2) << "the script goes on after the banner";
        EXPECT_FALSE(gPlayerAvatar.preventStep);
        EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER));
        if (c.stat != 0xFF)
        {
            EXPECT_EQ(GetGameStat(c.stat), stat + 1);
        }
        if (c.effect == FLDEFF_USE_STRENGTH)
        {
            u8 name[CRITTER_NAME_LENGTH + 1];
            GetCritterNickname(&gPlayerParty[SlotOf(c.fieldMove)], name);
            EXPECT_EQ(StringCompare(gStringVar1, name), 0) << "the message names the creature";
            EXPECT_EQ(gSpecialVar_Result, SlotOf(c.fieldMove));
        }
        if (c.effect == FLDEFF_USE_ROCK_SMASH)
        {
            EXPECT_EQ(gPlayerFacingPosition.x, kSouth.x);
            EXPECT_EQ(gPlayerFacingPosition.y, kSouth.y);
        }
    }
}

// --- Cutting grass ---

TEST_F(FieldMoveUses, CutOnGrassShowsTheCreatureThenCutsTheGrassAroundThePlayer)
{
    // Grass at the player's elevation beside the player and one step off the
    // square; what cutting leaves is kCutGrass.
    gTilesetMetatileAttributes[kGrass] = (gTilesetMetatileAttributes[kGrass] & ~0x3E00u) | (1u << 9);
    gTilesetMetatileAttributes[kCutGrass] &= ~0x3E00u;
    sCutGrassMetatileMapping[0] = kGrass;
    sCutGrassMetatileMapping[1] = kCutGrass;
    sCutGrassMetatileMapping[2] = 0xFFFF;
    const u16 elevation = (u16)(field_world::kElevation << 12);
    MapGridSetMetatileEntryAt(kStart.x + 1, kStart.y - 1, (u16)(kGrass | elevation));
    MapGridSetMetatileEntryAt(kStart.x - 1, kStart.y + 1, (u16)(kGrass | elevation));
    MapGridSetMetatileEntryAt(kStart.x + 2, kStart.y, (u16)(kGrass | elevation));
    // No tree in front: cutting goes to the grass.
    RemoveObjectEventByLocalIdAndMap(kTreeLocalId, field_world::kMapA, field_world::kGroup);
    const u32 cuts = GetGameStat(GAME_STAT_USED_CUT);

    ASSERT_TRUE(Use(FIELD_MOVE_CUT, SetUpFieldMove_Cut));
    EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_USE_CUT_ON_GRASS));
    EXPECT_EQ(GetGameStat(GAME_STAT_USED_CUT), cuts + 1);
    ASSERT_GE(RunWhileActive(FLDEFF_USE_CUT_ON_GRASS), 0);
    EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_CUT_GRASS)) << "the banner hands over to the cut";
    EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x + 1, kStart.y - 1), kCutGrass);
    EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x - 1, kStart.y + 1), kCutGrass);
    EXPECT_EQ(MapGridGetMetatileIdAt(kStart.x + 2, kStart.y), kGrass) << "two steps off stays";
    ASSERT_GE(RunWhileActive(FLDEFF_CUT_GRASS), 0);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

// --- Flash ---

TEST_F(FieldMoveUses, FlashInADarkCaveLightsItAndRunsItsScript)
{
    gMapHeader.cave = 1;
    CountingScript(EventScript_FldEffFlash, "flash");
    ASSERT_TRUE(Use(FIELD_MOVE_FLASH, SetUpFieldMove_Flash));
    EXPECT_FALSE(FlagGet(FLAG_SYS_FLASH_ACTIVE)) << "the creature shows first";
    int frame = 0;
    for (; frame < 400 && !FlagGet(FLAG_SYS_FLASH_ACTIVE); frame++)
        Frame();
    ASSERT_LT(frame, 400);
    Frame();
    EXPECT_EQ(VarGet(kScriptVar), 1);
    EXPECT_FALSE(gPlayerAvatar.preventStep);
    // Lit, the cave offers Flash no more.
    gPostMenuFieldCallback = nullptr;
    EXPECT_FALSE(SetUpFieldMove_Flash());
}

// --- Sweet Scent ---

TEST_F(FieldMoveUses, SweetScentShowsTheCreatureThenTintsTheField)
{
    ResetPaletteFade();
    ASSERT_TRUE(Use(FIELD_MOVE_SWEET_SCENT, SetUpFieldMove_SweetScent));
    EXPECT_TRUE(FieldEffectActiveListContains(FLDEFF_SWEET_SCENT));
    EXPECT_EQ(gFieldEffectArguments[0], SlotOf(FIELD_MOVE_SWEET_SCENT));
    EXPECT_FALSE(gPaletteFade.active) << "the creature shows first";
    int frame = 0;
    for (; frame < 400 && FieldEffectActiveListContains(FLDEFF_SWEET_SCENT); frame++)
    {
        RunTasks();
        AnimateSprites();
        ScriptContext_RunScript();
    }
    ASSERT_LT(frame, 400);
    EXPECT_TRUE(gPaletteFade.active) << "the scent's tint starts once the banner is gone";
    EXPECT_FALSE(gPlayerAvatar.preventStep);
}

// --- Dig and Teleport ---

TEST_F(FieldMoveUses, DigAndTeleportShowTheCreatureAndLeaveForTheirWarps)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        bool8 (*setUp)(void);
        u8 effect;
        TaskFunc departure;
        u8 map;
        s16 x, y;
        MainCallback arrival;
    };
    const Case cases[] = {
        {"dig", FIELD_MOVE_DIG, SetUpFieldMove_Dig, FLDEFF_USE_DIG, Task_EscapeRopeWarpOut, kEscapeMap, 2, 2,
         FieldCallback_EscapeRopeExit},
        {"teleport", FIELD_MOVE_TELEPORT, SetUpFieldMove_Teleport, FLDEFF_USE_TELEPORT, Task_DoTeleportFieldEffect,
         kHealMap, 3, 3, FieldCallback_TeleportIn},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Enter();
        ResetMapMusic();
        SetMainCallback2(nullptr);
        FlagSet(FLAG_SYS_FLASH_ACTIVE);
        gMapHeader.allowEscaping = TRUE;   // a cave: Dig works, Teleport does not care
        ASSERT_TRUE(Use(c.fieldMove, c.setUp));
        EXPECT_FALSE(FlagGet(FLAG_SYS_FLASH_ACTIVE)) << "leaving resets the map's flash";
        EXPECT_TRUE(FieldEffectActiveListContains(c.effect));
        EXPECT_EQ(gFieldEffectArguments[0], SlotOf(c.fieldMove));
        ASSERT_GE(RunWhileActive(c.effect), 0);
        EXPECT_TRUE(FuncIsActiveTask(c.departure)) << "the banner hands over to the departure";
        int frame = 0;
        for (; frame < 600 && FuncIsActiveTask(c.departure); frame++)
            Frame();
        ASSERT_LT(frame, 600);
        EXPECT_EQ(gMain.callback2, CB2_LoadMap);
        EXPECT_EQ(gFieldCallback, c.arrival);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapGroup, field_world::kGroup);
        EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, c.map);
        EXPECT_EQ(gSaveBlock1Ptr->pos.x, c.x);
        EXPECT_EQ(gSaveBlock1Ptr->pos.y, c.y);
    }
}

}   // namespace
