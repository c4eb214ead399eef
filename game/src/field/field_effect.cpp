// Field effects: the effect script interpreter with its active list and the
// freeing of effect sprites' graphics, the global palette tint of sprite
// palettes, the map change screen, and the ball trail of the battle
// transition.
#include "field/field_effect.h"

#include <cstring>

#include "battle_scene/battle_transition.h"
#include "battle_scene/battle_transition_effects.h"
#include "constants/display.h"
#include "field/effect_sprites.h"
#include "field/field_weather.h"
#include "field/heal_machine.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/trainer_see.h"
#include "pc_asset.h"
#include "pc_bytes.h"
#include "script/quest_log.h"
#include "system/main.h"

// --- Effect palettes ---

PC_ASSET_DATA(u16, gFieldEffectPal_GeneralFieldEffect0, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_GeneralFieldEffect1, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_CritterBallGlow, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_HofMonitor, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_Ash, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_SmallSparkle, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_CutGrass, 16);
PC_ASSET_DATA(u16, gFieldEffectPal_CritterBall, 16);

// The tag is how a loaded palette is found again: the already-loaded test, the slot lookup after
// loading and the freeing of unused palettes all go by it, so each record needs a tag of its own.
const SpritePalette gSpritePalette_GeneralFieldEffect0 = {gFieldEffectPal_GeneralFieldEffect0,
                                                          FLDEFF_PAL_TAG_GENERAL_0};
const SpritePalette gSpritePalette_GeneralFieldEffect1 = {gFieldEffectPal_GeneralFieldEffect1,
                                                          FLDEFF_PAL_TAG_GENERAL_1};
const SpritePalette gSpritePalette_CritterBallGlow = {gFieldEffectPal_CritterBallGlow,
                                                      FLDEFF_PAL_TAG_CRITTER_BALL_GLOW};
const SpritePalette gSpritePalette_HofMonitor = {gFieldEffectPal_HofMonitor, FLDEFF_PAL_TAG_HOF_MONITOR};
const SpritePalette gSpritePalette_Ash = {gFieldEffectPal_Ash, FLDEFF_PAL_TAG_ASH};
const SpritePalette gSpritePalette_SmallSparkle = {gFieldEffectPal_SmallSparkle, FLDEFF_PAL_TAG_SMALL_SPARKLE};
const SpritePalette gFldEffPalette_CutGrass = {gFieldEffectPal_CutGrass, FLDEFF_PAL_TAG_CUT_GRASS};
const SpritePalette gSpritePalette_CritterBall = {gFieldEffectPal_CritterBall, FLDEFF_PAL_TAG_CRITTER_BALL};
// The field effect scripts of the game data name these palettes.
PC_GAME_RECORD(gSpritePalette_GeneralFieldEffect0);
PC_GAME_RECORD(gSpritePalette_GeneralFieldEffect1);
PC_GAME_RECORD(gSpritePalette_CritterBallGlow);
PC_GAME_RECORD(gSpritePalette_HofMonitor);
PC_GAME_RECORD(gSpritePalette_Ash);
PC_GAME_RECORD(gSpritePalette_SmallSparkle);
PC_GAME_RECORD(gFldEffPalette_CutGrass);
PC_GAME_RECORD(gSpritePalette_CritterBall);

// --- Natives game data may name ---

PC_GAME_FUNC(FldEff_ExclamationMarkIcon1);
// This list holds each native that the script table below uses, in id order. Scripts store natives
// as game addresses that are turned back into functions when the command runs, so a native added
// to the table belongs here too.
PC_GAME_FUNC(FldEff_UseCutOnGrass);
PC_GAME_FUNC(FldEff_UseCutOnTree);
PC_GAME_FUNC(FldEff_Shadow);
PC_GAME_FUNC(FldEff_TallGrass);
PC_GAME_FUNC(FldEff_Ripple);
PC_GAME_FUNC(FldEff_FieldMoveShowCritter);
PC_GAME_FUNC(FldEff_Ash);
PC_GAME_FUNC(FldEff_SurfBlob);
PC_GAME_FUNC(FldEff_UseSurf);
PC_GAME_FUNC(FldEff_Dust);
PC_GAME_FUNC(FldEff_JumpTallGrass);
PC_GAME_FUNC(FldEff_SandFootprints);
PC_GAME_FUNC(FldEff_JumpBigSplash);
PC_GAME_FUNC(FldEff_Splash);
PC_GAME_FUNC(FldEff_JumpSmallSplash);
PC_GAME_FUNC(FldEff_LongGrass);
PC_GAME_FUNC(FldEff_JumpLongGrass);
PC_GAME_FUNC(FldEff_UnusedGrass);
PC_GAME_FUNC(FldEff_UnusedGrass2);
PC_GAME_FUNC(FldEff_UnusedSand);
PC_GAME_FUNC(FldEff_UnusedWaterSurfacing);
PC_GAME_FUNC(FldEff_BerryTreeGrowthSparkle);
PC_GAME_FUNC(FldEff_DeepSandFootprints);
PC_GAME_FUNC(FldEff_CrittercenterHeal);
PC_GAME_FUNC(ShowTreeDisguiseFieldEffect);
PC_GAME_FUNC(ShowMountainDisguiseFieldEffect);
PC_GAME_FUNC(FldEff_NpcFlyOut);
PC_GAME_FUNC(FldEff_FlyOut);
PC_GAME_FUNC(FldEff_FlyIn);
PC_GAME_FUNC(FldEff_QuestionMarkIcon);
PC_GAME_FUNC(FldEff_FeetInFlowingWater);
PC_GAME_FUNC(FldEff_BikeTireTracks);
PC_GAME_FUNC(ShowSandDisguiseFieldEffect);
PC_GAME_FUNC(FldEff_UseRockSmash);
PC_GAME_FUNC(FldEff_UseDig);
PC_GAME_FUNC(FldEff_SandPile);
PC_GAME_FUNC(FldEff_UseStrength);
PC_GAME_FUNC(FldEff_ShortGrass);
PC_GAME_FUNC(FldEff_HotSpringsWater);
PC_GAME_FUNC(FldEff_UseWaterfall);
PC_GAME_FUNC(FldEff_UseDive);
PC_GAME_FUNC(FldEff_CritterBallTrail);
PC_GAME_FUNC(FldEff_XIcon);
PC_GAME_FUNC(FldEff_PopOutOfAsh);
PC_GAME_FUNC(FldEff_CinderhollowGymWarp);
PC_GAME_FUNC(FldEff_SweetScent);
PC_GAME_FUNC(FldEff_Bubbles);
PC_GAME_FUNC(FldEff_Sparkle);
PC_GAME_FUNC(FldEff_CutGrass);
PC_GAME_FUNC(FldEff_FieldMoveShowCritterInit);
PC_GAME_FUNC(FldEff_HallOfFameRecord);
PC_GAME_FUNC(FldEff_UseTeleport);
PC_GAME_FUNC(FldEff_SmileyFaceIcon);
PC_GAME_FUNC(FldEff_UseRoRovuze);
PC_GAME_FUNC(FldEff_DoubleExclMarkIcon);
PC_GAME_FUNC(FldEff_MoveQuadrixRock);
PC_GAME_FUNC(FldEff_DestroyQuadrixRock);
PC_GAME_FUNC(FldEff_PhotoFlash);

// --- The scripts ---

// One line of the script table: up to two commands before the closing end,
// each with up to three operands (a palette or sheet record, a native).
struct FieldEffectScriptCmd
{
    u8 cmd;   // FLDEFF_CMD_END: no command
    // Filled from the front in the order in which the command's handler reads them. Entries left
    // out become null, and the loader writes just as many as the operand count of the command
    // says.
    const void *operands[3];
};
// A spec that needs one command must still spell out FLDEFF_CMD_END for the second. Left out, that
// command byte would be zero, which is the first handler of the command table and not an end.
struct FieldEffectScriptSpec
{
    FieldEffectScriptCmd cmds[2];
};

// Function addresses are cast to a data pointer so that natives and palette records can share one
// operand array.
#define NATIVE(fn) reinterpret_cast<const void *>(&fn)
#define CALL(fn)                                   \
    {                                              \
        {                                          \
            {FLDEFF_CMD_CALLNATIVE, {NATIVE(fn)}}, \
            {                                      \
                FLDEFF_CMD_END, {}                 \
            }                                      \
        }                                          \
    }
// The palette comes first because the handler reads the palette word before the native word.
#define FADED_CALL(pal, fn)                                           \
    {                                                                 \
        {                                                             \
            {FLDEFF_CMD_LOADFADEDPAL_CALLNATIVE, {&pal, NATIVE(fn)}}, \
            {                                                         \
                FLDEFF_CMD_END, {}                                    \
            }                                                         \
        }                                                             \
    }
// An id without commands still counts as a valid effect: starting it enters the id in the active
// list, runs nothing and answers 0.
#define NONE                       \
    {                              \
        {                          \
            {FLDEFF_CMD_END, {}},  \
            {                      \
                FLDEFF_CMD_END, {} \
            }                      \
        }                          \
    }

// Indexed by effect id, so the position of an entry is its meaning and entries can't be moved or
// dropped. Ids 25, 45 and 62 are written out by hand because they need two commands: 25 and 62
// load two palettes before their native, and 45 loads its palette without the weather step.
static const FieldEffectScriptSpec sFieldEffectScriptSpecs[FIELD_EFFECT_COUNT] = {
    CALL(FldEff_ExclamationMarkIcon1),                                             // 0
    CALL(FldEff_UseCutOnGrass),                                                    // 1
    CALL(FldEff_UseCutOnTree),                                                     // 2
    CALL(FldEff_Shadow),                                                           // 3
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_TallGrass),              // 4
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_Ripple),                 // 5
    CALL(FldEff_FieldMoveShowCritter),                                             // 6
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_Ash),                    // 7
    CALL(FldEff_SurfBlob),                                                         // 8
    CALL(FldEff_UseSurf),                                                          // 9
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_Dust),                   // 10
    NONE,                                                                          // 11
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_JumpTallGrass),          // 12
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_SandFootprints),         // 13
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_JumpBigSplash),          // 14
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_Splash),                 // 15
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_JumpSmallSplash),        // 16
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_LongGrass),              // 17
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_JumpLongGrass),          // 18
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_UnusedGrass),            // 19
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_UnusedGrass2),           // 20
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_UnusedSand),             // 21
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_UnusedWaterSurfacing),   // 22
    CALL(FldEff_BerryTreeGrowthSparkle),                                           // 23
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_DeepSandFootprints),     // 24
    {{{FLDEFF_CMD_LOADFADEDPAL, {&gSpritePalette_CritterBallGlow}},
      {FLDEFF_CMD_LOADFADEDPAL_CALLNATIVE, {&gSpritePalette_GeneralFieldEffect0, NATIVE(FldEff_CrittercenterHeal)}}}},
    NONE,                                                                        // 26
    NONE,                                                                        // 27
    CALL(ShowTreeDisguiseFieldEffect),                                           // 28
    CALL(ShowMountainDisguiseFieldEffect),                                       // 29
    CALL(FldEff_NpcFlyOut),                                                      // 30
    CALL(FldEff_FlyOut),                                                         // 31
    CALL(FldEff_FlyIn),                                                          // 32
    CALL(FldEff_QuestionMarkIcon),                                               // 33
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_FeetInFlowingWater),   // 34
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_BikeTireTracks),       // 35
    CALL(ShowSandDisguiseFieldEffect),                                           // 36
    CALL(FldEff_UseRockSmash),                                                   // 37
    CALL(FldEff_UseDig),                                                         // 38
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_SandPile),             // 39
    CALL(FldEff_UseStrength),                                                    // 40
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_ShortGrass),           // 41
    FADED_CALL(gSpritePalette_GeneralFieldEffect1, FldEff_HotSpringsWater),      // 42
    CALL(FldEff_UseWaterfall),                                                   // 43
    CALL(FldEff_UseDive),                                                        // 44
    {{{FLDEFF_CMD_LOADPAL, {&gSpritePalette_CritterBall}},
      {FLDEFF_CMD_CALLNATIVE, {NATIVE(FldEff_CritterBallTrail)}}}},   // 45
    CALL(FldEff_XIcon),                                               // 46
    NONE,                                                             // 47
    NONE,                                                             // 48
    FADED_CALL(gSpritePalette_Ash, FldEff_PopOutOfAsh),               // 49
    FADED_CALL(gSpritePalette_Ash, FldEff_CinderhollowGymWarp),       // 50
    CALL(FldEff_SweetScent),                                          // 51
    NONE,                                                             // 52
    FADED_CALL(gSpritePalette_GeneralFieldEffect0, FldEff_Bubbles),   // 53
    FADED_CALL(gSpritePalette_SmallSparkle, FldEff_Sparkle),          // 54
    NONE,                                                             // 55
    NONE,                                                             // 56
    NONE,                                                             // 57
    FADED_CALL(gFldEffPalette_CutGrass, FldEff_CutGrass),             // 58
    CALL(FldEff_FieldMoveShowCritterInit),                            // 59
    NONE,                                                             // 60
    NONE,                                                             // 61
    {{{FLDEFF_CMD_LOADFADEDPAL, {&gSpritePalette_CritterBallGlow}},
      {FLDEFF_CMD_LOADFADEDPAL_CALLNATIVE, {&gSpritePalette_HofMonitor, NATIVE(FldEff_HallOfFameRecord)}}}},   // 62
    CALL(FldEff_UseTeleport),                                                                                  // 63
    CALL(FldEff_SmileyFaceIcon),                                                                               // 64
    CALL(FldEff_UseRoRovuze),                                                                                  // 65
    CALL(FldEff_DoubleExclMarkIcon),                                                                           // 66
    CALL(FldEff_MoveQuadrixRock),                                                                              // 67
    CALL(FldEff_DestroyQuadrixRock),                                                                           // 68
    CALL(FldEff_PhotoFlash),                                                                                   // 69
};

#undef NATIVE
#undef CALL
#undef FADED_CALL
#undef NONE

// The operand count of each command byte.
static const u8 sFieldEffectCmdOperands[] = {1, 1, 1, 1, 0, 3, 2, 2};

// Room for the longest script (two commands of up to three words and the
// end) in a slot of each id.
#define FIELD_EFFECT_SCRIPT_SLOT 32
// A command takes one byte plus four per operand, so the longest script is 13 + 13 + 1 = 27 bytes
// and fits a slot of 32. More commands or operands per spec would need a larger slot.
PC_SCRIPT_STORAGE(sFieldEffectScripts, FIELD_EFFECT_COUNT *FIELD_EFFECT_SCRIPT_SLOT);

// Game addresses, not host pointers, indexed by effect id. They are zero until
// LoadFieldEffectScripts has run.
PcAddr gFieldEffectScriptPointers[FIELD_EFFECT_COUNT];
// Lets the first FieldEffectStart build the scripts on demand. LoadFieldEffectScripts itself
// doesn't test it, so calling that again rebuilds the same slots in place.
static bool8 sFieldEffectScriptsLoaded;

// The scripts are assembled here rather than when the library is loaded:
// the addresses of the records and natives are known only once the host's
// address map is up.
void LoadFieldEffectScripts(void)
{
    for (u32 id = 0; id < FIELD_EFFECT_COUNT; id++)
    {
        // Each id owns a fixed slot, so a script can be rewritten without moving any other.
        u8 *out = &sFieldEffectScripts[id * FIELD_EFFECT_SCRIPT_SLOT];
        u32 pos = 0;
        for (const FieldEffectScriptCmd &c : sFieldEffectScriptSpecs[id].cmds)
        {
            // The end is not copied from the spec but written once after the loop, which also
            // covers specs that use both commands.
            if (c.cmd == FLDEFF_CMD_END)
                break;
            out[pos++] = c.cmd;
            // Operands follow the command byte without padding, so the words aren't aligned and
            // are stored as little endian bytes. Id 4 gives the command at byte 0, the palette
            // address at 1 to 4, the native at 5 to 8 and the end at 9. Id 25 has commands at 0
            // and 5 and its end at 14.
            for (u32 i = 0; i < sFieldEffectCmdOperands[c.cmd]; i++, pos += 4)
                PcPutLe32(&out[pos], PcAddrOf(c.operands[i]));
        }
        out[pos] = FLDEFF_CMD_END;
        gFieldEffectScriptPointers[id] = PcAddrOf(out);
    }
    sFieldEffectScriptsLoaded = TRUE;
}

// --- Active list ---

u32 gFieldEffectArguments[8];
// Free slots must not read as zero, because 0 is a real effect id. The explicit fill makes the
// list empty even before the first FieldEffectActiveListClear.
static u8 sFieldEffectActiveList[FIELD_EFFECT_ACTIVE_LIST_SIZE] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Forgets the ids only; sprites, tiles and palettes of running effects are left as they are.
void FieldEffectActiveListClear(void)
{
    memset(sFieldEffectActiveList, FIELD_EFFECT_NONE, sizeof(sFieldEffectActiveList));
}

// Takes the first free slot and doesn't look for duplicates: an effect started three times holds
// three slots. When the list is full the id is not recorded, though FieldEffectStart still runs
// its script.
void FieldEffectActiveListAdd(u8 id)
{
    for (u8 &slot : sFieldEffectActiveList)
    {
        if (slot == FIELD_EFFECT_NONE)
        {
            slot = id;
            return;
        }
    }
}

// Clears one entry, not all entries with this id, so each start needs its own removal. An id that
// isn't in the list changes nothing.
void FieldEffectActiveListRemove(u8 id)
{
    for (u8 &slot : sFieldEffectActiveList)
    {
        if (slot == id)
        {
            slot = FIELD_EFFECT_NONE;
            return;
        }
    }
}

// True while at least one start of the effect has not been removed yet.
bool8 FieldEffectActiveListContains(u8 id)
{
    for (u8 slot : sFieldEffectActiveList)
    {
        if (slot == id)
            return TRUE;
    }
    return FALSE;
}

// --- Interpreter ---

// The script being run and the last native's result.
struct FieldEffectScriptRun
{
    // Position in the script bytes, shared by the handlers. Each reads its operands from here and
    // leaves the cursor on the next command.
    PcByteCursor code;
    // Starts at 0 and keeps that value if no native runs; a later native overwrites the result of
    // an earlier one.
    u32 result;
};

// A handler answers TRUE to go on with the next command and FALSE to end the script.
typedef bool8 (*FieldEffectCmd)(FieldEffectScriptRun *run);

// Reading moves the cursor to the next operand, so the order of these calls in a handler must
// match the order in which the operands were written.
static PcAddr FieldEffectScript_ReadWord(FieldEffectScriptRun *run)
{
    return PcCursorAddr(&run->code);
}

static void FieldEffectScript_LoadTiles(FieldEffectScriptRun *run)
{
    // The word is read even if it turns out not to name a usable record, which keeps the cursor in
    // step for the operands after it.
    const SpriteSheet *sheet =
        static_cast<const SpriteSheet *>(PcPtrAtChecked(FieldEffectScript_ReadWord(run), sizeof(SpriteSheet)));
    // SPRITE_TAG_NONE is the answer for a tag without tiles. The test lets a repeated effect reuse
    // the tiles already there instead of taking sprite tile memory again.
    if (sheet != nullptr && GetSpriteTileStartByTag(sheet->tag) == SPRITE_TAG_NONE)
        LoadSpriteSheet(sheet);
}

// Loads a palette record; answers its slot and whether it was loaded before
// (0xFF: no palette was loaded).
static u8 LoadScriptPalette(FieldEffectScriptRun *run, bool8 *wasLoaded)
{
    const SpritePalette *palette =
        static_cast<const SpritePalette *>(PcPtrAtChecked(FieldEffectScript_ReadWord(run), sizeof(SpritePalette)));
    // wasLoaded is not written on this path, so callers set it to FALSE beforehand.
    if (palette == nullptr)
        return 0xFF;
    *wasLoaded = IndexOfSpritePaletteTag(palette->tag) != 0xFF;
    // The test for an earlier load has to come before this call, since afterwards the tag is found
    // in both cases.
    LoadSpritePalette(palette);
    // Looking the tag up again also catches a load that found no free slot: the tag is then still
    // missing and the answer is 0xFF, the same as for a bad record.
    return IndexOfSpritePaletteTag(palette->tag);
}

static void FieldEffectScript_LoadFadedPal(FieldEffectScriptRun *run)
{
    bool8 wasLoaded = FALSE;
    u8 slot = LoadScriptPalette(run, &wasLoaded);
    if (slot == 0xFF)
        return;
    // The tint rewrites the colours in place, so it is applied only to a palette that has just
    // been loaded. Running it on each start would tint colours that are already tinted.
    if (!wasLoaded)
        ApplyGlobalFieldPaletteTint(slot);
    // Done on each start, and after the tint: the tint ends by copying the unfaded colours over
    // the faded ones, which would wipe out weather colours applied before it.
    UpdateSpritePaletteWithWeather(slot);
}

static void FieldEffectScript_LoadPal(FieldEffectScriptRun *run)
{
    bool8 wasLoaded = FALSE;
    u8 slot = LoadScriptPalette(run, &wasLoaded);
    if (slot != 0xFF && wasLoaded)
        ApplyGlobalFieldPaletteTint(slot);
}

// Natives take no parameters. What they need is put in gFieldEffectArguments before
// FieldEffectStart is called.
static void FieldEffectScript_CallNative(FieldEffectScriptRun *run)
{
    PcAddr addr = FieldEffectScript_ReadWord(run);
    FieldEffectNative fn = PcGameFuncAs<FieldEffectNative>(addr);
    // An address that gives no function is skipped: the script goes on and the earlier result
    // stays.
    if (fn != nullptr)
        run->result = fn();
}

static bool8 FieldEffectCmd_loadtiles(FieldEffectScriptRun *run)
{
    FieldEffectScript_LoadTiles(run);
    return TRUE;
}

static bool8 FieldEffectCmd_loadfadedpal(FieldEffectScriptRun *run)
{
    FieldEffectScript_LoadFadedPal(run);
    return TRUE;
}

static bool8 FieldEffectCmd_loadpal(FieldEffectScriptRun *run)
{
    FieldEffectScript_LoadPal(run);
    return TRUE;
}

static bool8 FieldEffectCmd_callnative(FieldEffectScriptRun *run)
{
    FieldEffectScript_CallNative(run);
    return TRUE;
}

// The one handler that answers FALSE, which stops the loop in FieldEffectStart.
static bool8 FieldEffectCmd_end(FieldEffectScriptRun *run)
{
    (void)run;
    return FALSE;
}

// The native comes last because the sprites it creates look up their tiles and palette by tag, so
// both must be loaded by then.
static bool8 FieldEffectCmd_loadgfx_callnative(FieldEffectScriptRun *run)
{
    FieldEffectScript_LoadTiles(run);
    FieldEffectScript_LoadFadedPal(run);
    FieldEffectScript_CallNative(run);
    return TRUE;
}

static bool8 FieldEffectCmd_loadtiles_callnative(FieldEffectScriptRun *run)
{
    FieldEffectScript_LoadTiles(run);
    FieldEffectScript_CallNative(run);
    return TRUE;
}

static bool8 FieldEffectCmd_loadfadedpal_callnative(FieldEffectScriptRun *run)
{
    FieldEffectScript_LoadFadedPal(run);
    FieldEffectScript_CallNative(run);
    return TRUE;
}

// Indexed by the command byte, as is sFieldEffectCmdOperands. The two tables must keep the same
// order and length, or a handler would read more or fewer words than were checked for it.
static const FieldEffectCmd sFldEffScrcmdTable[] = {
    FieldEffectCmd_loadtiles,
    FieldEffectCmd_loadfadedpal,
    FieldEffectCmd_loadpal,
    FieldEffectCmd_callnative,
    FieldEffectCmd_end,
    FieldEffectCmd_loadgfx_callnative,
    FieldEffectCmd_loadtiles_callnative,
    FieldEffectCmd_loadfadedpal_callnative,
};

// Runs the whole script before returning and answers the result of its last native. The answer is
// 0 for an unknown id, for a script without a native, and for natives such as the ball trail that
// return 0 themselves.
u32 FieldEffectStart(u8 id)
{
    // Comes before the list is touched, so an unknown id leaves no entry behind.
    if (id >= FIELD_EFFECT_COUNT)
        return 0;
    if (!sFieldEffectScriptsLoaded)
        LoadFieldEffectScripts();
    // Entered before the script runs because a native may end its own effect at once.
    // FldEff_CritterBallTrail removes the id when it gets no sprite; adding the id afterwards
    // would leave an entry that no ball removes.
    FieldEffectActiveListAdd(id);

    // Byte code runs only from an asset or script storage object, and only
    // up to its end.
    PcAddr addr = gFieldEffectScriptPointers[id];
    // With no room at the address the cursor covers nothing, the first peek gives a negative value
    // and the loop ends with result 0.
    u32 room = PcObjectRoom(addr);
    FieldEffectScriptRun run = {PcCursorOver(room != 0 ? PcPtrAt(addr) : nullptr, room), 0};
    for (;;)
    {
        // The byte is only peeked at until it is known to be a valid index. The table has eight
        // handlers, so bytes 0 to 7 pass, while 8 or the end of the data stops the script.
        int cmd = PcCursorPeek(&run.code);
        if (cmd < 0 || cmd >= (int)ARRAY_COUNT(sFldEffScrcmdTable))
            break;
        PcCursorByte(&run.code);
        // A command whose operands run past the script does nothing.
        if (PcCursorLeft(&run.code) < 4u * sFieldEffectCmdOperands[cmd])
            break;
        if (!sFldEffScrcmdTable[cmd](&run))
            break;
    }
    return run.result;
}

// --- Freeing effect graphics ---

void FieldEffectStop(Sprite *sprite, u8 id)
{
    // Takes one entry off the list per call, matching the one that FieldEffectStart added. The
    // sprite must not be used afterwards, as it has been destroyed.
    FieldEffectFreeGraphicsResources(sprite);
    FieldEffectActiveListRemove(id);
}

void FieldEffectFreeGraphicsResources(Sprite *sprite)
{
    // Both values are saved first because DestroySprite resets the sprite. It has to be destroyed
    // before the two checks, or it would count as a user of its own graphics and nothing would be
    // freed.
    u16 tileStart = sprite->sheetTileStart;
    u8 paletteSlot = sprite->oam.paletteNum;
    DestroySprite(sprite);
    FieldEffectFreeTilesIfUnused(tileStart);
    FieldEffectFreePaletteIfUnused(paletteSlot);
}

void FieldEffectFreeTilesIfUnused(u16 tileStart)
{
    // Without a tag the tiles don't belong to a loaded sheet, so there is nothing to free by tag.
    u16 tag = GetSpriteTileTagByTileStart(tileStart);
    if (tag == SPRITE_TAG_NONE)
        return;
    for (u32 i = 0; i < MAX_SPRITES; i++)
    {
        // Only sprites that draw from a sheet count. A sprite with tiles of its own may hold the
        // same number in sheetTileStart without using the sheet.
        if (gSprites[i].inUse && gSprites[i].usingSheet && gSprites[i].sheetTileStart == tileStart)
            return;
    }
    FreeSpriteTilesByTag(tag);
}

// Works like the tile check, but any live sprite with this palette number keeps the palette,
// whichever effect or object it belongs to.
void FieldEffectFreePaletteIfUnused(u8 paletteSlot)
{
    u16 tag = GetSpritePaletteTagByPaletteNum(paletteSlot);
    if (tag == SPRITE_TAG_NONE)
        return;
    for (u32 i = 0; i < MAX_SPRITES; i++)
    {
        if (gSprites[i].inUse && gSprites[i].oam.paletteNum == paletteSlot)
            return;
    }
    FreeSpritePaletteByTag(tag);
}

// --- Palette tint ---

void ApplyGlobalFieldPaletteTint(u8 slot)
{
    // There are 16 sprite palettes. The test also turns away 0xFF, the answer of a failed tag
    // lookup.
    if (slot >= 16)
        return;
    // Counted in colours, not bytes, with the sprite palettes starting at OBJ_PLTT_OFFSET. Slot 3
    // begins 48 colours after that.
    const u16 offset = (u16)(OBJ_PLTT_OFFSET + slot * 16);
    switch (gGlobalFieldTintMode)
    {
    case 1:
        TintPalette_GrayScale(&gPlttBufferUnfaded[offset], 16);
        break;
    case 2:
        TintPalette_SepiaTone(&gPlttBufferUnfaded[offset], 16);
        break;
    case 3:
        // The tint works in place, so the backup has to be taken before the original colours are
        // overwritten.
        QuestLog_BackUpPalette(offset, 16);
        TintPalette_GrayScale(&gPlttBufferUnfaded[offset], 16);
        break;
    default:
        // Without a tint both buffers are left alone, so the copy below doesn't disturb a fade or
        // weather colours.
        return;
    }
    // The tint changed only the unfaded buffer, so its colours are copied to the faded one as
    // well. The size is in bytes: 16 colours of two bytes are 32.
    memcpy(&gPlttBufferFaded[offset], &gPlttBufferUnfaded[offset], PLTT_SIZE_4BPP);
}

// --- The battle transition's rolling balls ---

PC_ASSET_DATA(u8, sCritterballTrail_Gfx, TRAIL_BALL_GFX_SIZE);

// Pixels per frame, indexed by sSide: 0 rolls right and 1 rolls left. At 8 pixels, the width of a
// tile, a ball enters a new column with each step and skips none.
static const s16 sCritterBallsTrail_Speeds[2] = {8, -8};

// Names for the ball's sprite data: the side picks speed and spin, the delay counts frames before
// it rolls, and the last one remembers the column drawn last.
#define sSide data[0]
#define sDelay data[1]
#define sPrevX data[2]

static const OamData sOamData_TrailBall = {
    .y = 0, .affineMode = OAM_AFFINE_NORMAL, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = 0, .x = 0,
    .matrixNum = 0, .size = 1, .tileNum = 0, .priority = 0, .paletteNum = 0, .affineParam = 0,
};
static const SpriteFrameImage sTrailBallImages[] = {{sCritterballTrail_Gfx, TRAIL_BALL_GFX_SIZE}};
// Turns the ball by 4 of 256 angle units at a time and jumps back to the start, so it spins until
// the sprite is gone; 64 steps make a full turn. The left version turns the other way.
static const AffineAnimCmd sAffineAnim_TrailBallRight[] = {AFFINE_ANIM_FRAME(0, 0, -4, 1), AFFINE_ANIM_JUMP(0)};
static const AffineAnimCmd sAffineAnim_TrailBallLeft[] = {AFFINE_ANIM_FRAME(0, 0, 4, 1), AFFINE_ANIM_JUMP(0)};
// In the order of sSide, whose value is passed on as the animation number.
static const AffineAnimSeq sAffineAnims_TrailBall[] = {sAffineAnim_TrailBallRight, sAffineAnim_TrailBallLeft};

static void SpriteCB_FldEffCritterballTrail(Sprite *sprite);

// With no tile tag the ball's tiles come from sTrailBallImages, so the script has to load only the
// palette named here.
static const SpriteTemplate sSpriteTemplate_TrailBall = {
    SPRITE_TAG_NONE, FLDEFF_PAL_TAG_CRITTER_BALL,  &sOamData_TrailBall, gDummySpriteAnimTable,
    sTrailBallImages, sAffineAnims_TrailBall, SpriteCB_FldEffCritterballTrail,
};

// Arguments 0 and 1 are the position, 2 the side and 3 the delay in frames. Creates a single ball,
// so a transition with several rows starts the effect once for each.
u32 FldEff_CritterBallTrail(void)
{
    s16 x = (s16)gFieldEffectArguments[0];
    s16 y = (s16)gFieldEffectArguments[1];
    // Remembered so that a change after creation shows whether the ball was given a rotation
    // matrix.
    u32 matricesBefore = gOamMatrixAllocBitmap;
    u8 spriteId = CreateSpriteAtEnd(&sSpriteTemplate_TrailBall, x, y, 0);
    // CreateSpriteAtEnd answers MAX_SPRITES when no sprite is free, which is not a valid index
    // into gSprites.
    if (spriteId == MAX_SPRITES)
    {
        // No ball: its row is left as it is and the effect ends for it.
        FieldEffectFreePaletteIfUnused(IndexOfSpritePaletteTag(FLDEFF_PAL_TAG_CRITTER_BALL));
        // Takes back the entry made by FieldEffectStart. With no ball to do it later, the effect
        // would stay listed as active.
        FieldEffectActiveListRemove(FLDEFF_CRITTERBALL_TRAIL);
        return 0;
    }
    Sprite *ball = &gSprites[spriteId];
    ball->oam.priority = 0;
    // Without a matrix of its own the ball rolls flat rather than borrow one.
    if (gOamMatrixAllocBitmap == matricesBefore)
        ball->oam.affineMode = OAM_AFFINE_OFF;
    // Masked to 0 or 1 because the side indexes both the speed table and the affine animations.
    ball->sSide = (s16)(gFieldEffectArguments[2] & 1);
    ball->sDelay = (s16)gFieldEffectArguments[3];
    // No column has this number, so the first one reached is drawn even if it is column 0.
    ball->sPrevX = -1;
    // A ball without a matrix must not start the animation, which would write its rotation to a
    // matrix owned by another sprite.
    if (ball->oam.affineMode != OAM_AFFINE_OFF)
        StartSpriteAffineAnim(ball, (u8)ball->sSide);
    return 0;
}

// Runs once per frame for each ball: waits out the delay, fills the column under the ball, moves
// on, and ends the effect once the ball is off the screen.
static void SpriteCB_FldEffCritterballTrail(Sprite *sprite)
{
    // A delay of 3 keeps the ball still for three frames, and it first draws and moves on the
    // fourth.
    if (sprite->sDelay != 0)
    {
        sprite->sDelay--;
        return;
    }
    // Skips drawing left of the screen. Division rounds towards zero, so an x of -7 to -1 would
    // otherwise count as column 0.
    if (sprite->x >= 0 && sprite->x <= DISPLAY_WIDTH)
    {
        s16 column = (s16)(sprite->x / 8);
        // Writes each column once as the ball passes. The map is 32 entries wide, so a larger
        // column would land in the next row.
        if (column != sprite->sPrevX && column < 32)
        {
            sprite->sPrevX = column;
            u16 *tilemap, *tileset;
            GetBg0TilesDst(&tilemap, &tileset);
            // Covers four rows around the ball's centre: a y of 60 gives 60 / 8 = 7 and rows 5 to
            // 8. Near the top edge some fall outside the map and are skipped, as row -1 is for a y
            // of 8.
            for (s16 row = (s16)(sprite->y / 8 - 2); row <= sprite->y / 8 + 1; row++)
                if (row >= 0 && row < 32)
                    tilemap[row * 32 + column] = 0xF001;
        }
    }
    sprite->x = (s16)(sprite->x + sCritterBallsTrail_Speeds[sprite->sSide & 1]);
    // Tested after the move, so a ball may start just outside: from x = -16 the first step gives
    // -8 and it rolls on. Going right it ends when 248 becomes 256, going left when -8 becomes
    // -16.
    if (sprite->x < -15 || sprite->x > 255)
    {
        // Needs the sprite's OAM fields to find the matrix, so it has to come before the stop,
        // which destroys the sprite.
        FreeSpriteOamMatrix(sprite);
        // Removes one list entry for this ball and frees the palette only if no other sprite uses
        // it. The effect thus stays active, with its palette loaded, until the last ball has left.
        FieldEffectStop(sprite, FLDEFF_CRITTERBALL_TRAIL);
    }
}

#undef sSide
#undef sDelay
#undef sPrevX
