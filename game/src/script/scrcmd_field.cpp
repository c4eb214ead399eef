// The script commands of sound and music, the screen, flash, weather and
// map, warps, doors and field effects.
#include "scrcmd_internal.h"

// --- Sound and music ---

// The music commands' test: the log's playback or its closing scene.
static bool8 QuestLogScenePlays(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST;
}

// A fade speed operand: 4 x speed, capped at 255 (a speed kept to 8 bits
// would turn 64, 128 and 192 into 0, a fade that never ends); 4 for 0.
static u8 MusicFadeSpeed(u8 speed)
{
    if (speed == 0)
        return 4;
    // The product is formed in 32 bits so that the cap sees its true size: 63 gives 252, while 64
    // gives 256 and is cut to 255.
    u32 scaled = 4u * speed;
    return scaled > 255 ? 255 : (u8)scaled;
}

bool8 ScrCmd_playse(ScriptContext *ctx)
{
    PlaySE(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 WaitForSoundEffectFinish(void)
{
    return !IsSEPlaying();
}

bool8 ScrCmd_waitse(ScriptContext *ctx)
{
    // Installs a poll: the context calls the function on its later turns, and the next script
    // command runs only once it answers TRUE. The other wait commands work the same way.
    SetupNativeScript(ctx, WaitForSoundEffectFinish);
    return TRUE;
}

bool8 ScrCmd_playfanfare(ScriptContext *ctx)
{
    PlayFanfare(ScriptReadHalfword(ctx));
    return FALSE;
}

static bool8 WaitForFanfareFinish(void)
{
    return IsFanfareTaskInactive();
}

bool8 ScrCmd_waitfanfare(ScriptContext *ctx)
{
    SetupNativeScript(ctx, WaitForFanfareFinish);
    return TRUE;
}

bool8 ScrCmd_playbgm(ScriptContext *ctx)
{
    u16 song = ScriptReadHalfword(ctx);
    bool8 save = ScriptReadByte(ctx);
    // Both operands have been read by now, so a suppressed command still leaves the script in the
    // right place. The saved song is left alone too.
    if (QuestLogScenePlays())
        return FALSE;
    // Only the value TRUE saves the song; another nonzero byte plays it without saving.
    if (save == TRUE)
        Overworld_SetSavedMusic(song);
    PlayNewMapMusic(song);
    return FALSE;
}

bool8 ScrCmd_savebgm(ScriptContext *ctx)
{
    Overworld_SetSavedMusic(ScriptReadHalfword(ctx));
    return FALSE;
}

bool8 ScrCmd_fadedefaultbgm(ScriptContext *ctx)
{
    (void)ctx;
    if (!QuestLogScenePlays())
        Overworld_ChangeMusicToDefault();
    return FALSE;
}

bool8 ScrCmd_fadenewbgm(ScriptContext *ctx)
{
    u16 song = ScriptReadHalfword(ctx);
    if (!QuestLogScenePlays())
        Overworld_ChangeMusicTo(song);
    return FALSE;
}

bool8 ScrCmd_fadeoutbgm(ScriptContext *ctx)
{
    u8 speed = ScriptReadByte(ctx);
    // Leaves before the wait is installed, since no fade was started that could end it.
    if (QuestLogScenePlays())
        return FALSE;
    FadeOutBGMTemporarily(MusicFadeSpeed(speed));
    SetupNativeScript(ctx, IsBGMPausedOrStopped);
    return TRUE;
}

bool8 ScrCmd_fadeinbgm(ScriptContext *ctx)
{
    u8 speed = ScriptReadByte(ctx);
    // Unlike the fade out, this does not hold the script: the next command runs while the music is
    // still rising.
    if (!QuestLogScenePlays())
        FadeInBGM(MusicFadeSpeed(speed));
    return FALSE;
}

bool8 ScrCmd_playcrittercry(ScriptContext *ctx)
{
    u16 species = ScriptReadVarValue(ctx);
    u16 mode = ScriptReadVarValue(ctx);
    PlayCry_Script(species, (u8)mode);
    return FALSE;
}

bool8 ScrCmd_waitcrittercry(ScriptContext *ctx)
{
    SetupNativeScript(ctx, IsCryFinished);
    return TRUE;
}

// --- Screen, flash, weather and map ---

static bool8 IsPaletteNotActive(void)
{
    return !gPaletteFade.active;
}

bool8 ScrCmd_fadescreen(ScriptContext *ctx)
{
    FadeScreen(ScriptReadByte(ctx), 0);
    // The fade has to be started first. With no fade active the poll would answer TRUE at once and
    // the script would run on.
    SetupNativeScript(ctx, IsPaletteNotActive);
    return TRUE;
}

bool8 ScrCmd_fadescreenspeed(ScriptContext *ctx)
{
    u8 mode = ScriptReadByte(ctx);
    u8 speed = ScriptReadByte(ctx);
    // The byte is taken as signed, so 0xFE is passed as -2. ScrCmd_fadescreen passes 0 in this
    // place.
    FadeScreen(mode, (s8)speed);
    SetupNativeScript(ctx, IsPaletteNotActive);
    return TRUE;
}

bool8 ScrCmd_setflashlevel(ScriptContext *ctx)
{
    SetFlashLevel(ScriptReadVarValue(ctx));
    return FALSE;
}

bool8 ScrCmd_animateflash(ScriptContext *ctx)
{
    AnimateFlash(ScriptReadByte(ctx));
    // Stops the context until code outside this command starts it again, whereas
    // ScrCmd_setflashlevel lets the script go straight on.
    ScriptContext_Stop();
    return TRUE;
}

bool8 ScrCmd_setweather(ScriptContext *ctx)
{
    // Changes only the saved weather, cut to 8 bits. ScrCmd_doweather is the separate step that
    // acts on the current weather.
    SetSavedWeather((u8)ScriptReadVarValue(ctx));
    return FALSE;
}

bool8 ScrCmd_resetweather(ScriptContext *ctx)
{
    (void)ctx;
    SetSavedWeatherFromCurrMapHeader();
    return FALSE;
}

bool8 ScrCmd_doweather(ScriptContext *ctx)
{
    (void)ctx;
    DoCurrentWeather();
    return FALSE;
}

bool8 ScrCmd_setstepcallback(ScriptContext *ctx)
{
    ActivatePerStepCallback(ScriptReadByte(ctx));
    return FALSE;
}

bool8 ScrCmd_setmaplayoutindex(ScriptContext *ctx)
{
    SetCurrentMapLayout(ScriptReadVarValue(ctx));
    return FALSE;
}

// The distance between script coordinates and map grid coordinates: script tile (0, 0) is grid
// tile (7, 7). It is added on the way to the grid and subtracted on the way back, as in
// ScrCmd_warphole.
#define SCRIPT_GRID_OFFSET 7
// Bits 10 and 11, which lie above the metatile number in the same halfword.
#define METATILE_COLLISION_BITS 0x0C00

bool8 ScrCmd_setmetatile(ScriptContext *ctx)
{
    u16 x = ScriptReadVarValue(ctx);
    u16 y = ScriptReadVarValue(ctx);
    u16 metatile = ScriptReadVarValue(ctx);
    u16 impassable = ScriptReadVarValue(ctx);
    // Any nonzero operand sets both bits: metatile 0x0123 becomes 0x0D23. With 0 the metatile is
    // passed unchanged, so bits already set in it stay set.
    if (impassable != 0)
        metatile |= METATILE_COLLISION_BITS;
    MapGridSetMetatileIdAt((s16)x + SCRIPT_GRID_OFFSET, (s16)y + SCRIPT_GRID_OFFSET, metatile);
    return FALSE;
}

bool8 ScrCmd_getplayerxy(ScriptContext *ctx)
{
    // The operands name variables to write to, so their addresses are needed, not their values.
    // Both are read before either is tested; an id without a variable then loses only its own
    // coordinate.
    u16 *x = GetVarPointer(ScriptReadHalfword(ctx));
    u16 *y = GetVarPointer(ScriptReadHalfword(ctx));
    if (x != nullptr)
        *x = (u16)gSaveBlock1Ptr->pos.x;
    if (y != nullptr)
        *y = (u16)gSaveBlock1Ptr->pos.y;
    return FALSE;
}

bool8 ScrCmd_setworldmapflag(ScriptContext *ctx)
{
    u16 flag = ScriptReadHalfword(ctx);
    QuestLog_RecordEnteredMap(flag);
    MapPreview_SetFlag(flag);
    return FALSE;
}

// --- Warps ---

struct ScriptWarpOperands
{
    // Signed bytes, so an operand of 0xFF means -1. The coordinates are cut to 8 bits as well: 127
    // is the highest that survives, and 128 turns into -128.
    s8 mapGroup, mapNum, warpId, x, y;
};

static ScriptWarpOperands ReadWarpOperands(ScriptContext *ctx)
{
    ScriptWarpOperands w;
    // Each read moves the script forward, so the reads stand as separate statements in the order
    // of the operands. As arguments of a single call their order would be unspecified.
    w.mapGroup = (s8)ScriptReadByte(ctx);
    w.mapNum = (s8)ScriptReadByte(ctx);
    w.warpId = (s8)ScriptReadByte(ctx);
    w.x = (s8)ScriptReadVarValue(ctx);
    w.y = (s8)ScriptReadVarValue(ctx);
    return w;
}

// Sets the destination, runs the transition and yields.
static bool8 WarpWith(ScriptContext *ctx, void (*transition)(void))
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    // The transition takes no arguments, so the destination has to be in place before it starts.
    SetWarpDestination(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    transition();
    ResetInitialPlayerAvatarState();
    return TRUE;
}

// Gives WarpWith a function of the exact type it takes.
static void DoDiveWarpTransition(void)
{
    DoDiveWarp();
}

bool8 ScrCmd_warp(ScriptContext *ctx)
{
    return WarpWith(ctx, DoWarp);
}

bool8 ScrCmd_warpsilent(ScriptContext *ctx)
{
    return WarpWith(ctx, DoDiveWarpTransition);
}

bool8 ScrCmd_warpdoor(ScriptContext *ctx)
{
    return WarpWith(ctx, DoDoorWarp);
}

bool8 ScrCmd_warpteleport(ScriptContext *ctx)
{
    return WarpWith(ctx, DoTeleportWarp);
}

bool8 ScrCmd_warpspinenter(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetWarpDestination(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    // This extra step, between setting the destination and starting the transition, is why the
    // command does not go through WarpWith.
    SavePlayerFacingDirectionForTeleport(GetPlayerFacingDirection());
    DoTeleport2Warp();
    ResetInitialPlayerAvatarState();
    return TRUE;
}

#define MAP_NONE_BYTE 0xFF

bool8 ScrCmd_warphole(ScriptContext *ctx)
{
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    s16 x, y;
    // These are grid coordinates, so the offset comes off before they serve as a destination: grid
    // (12, 9) becomes (5, 2). The player lands at the same spot on the map below.
    PlayerGetDestCoords(&x, &y);
    x -= SCRIPT_GRID_OFFSET;
    y -= SCRIPT_GRID_OFFSET;
    // Both bytes must be 0xFF to select the fixed hole warp, the one ScrCmd_setholewarp sets. A
    // single 0xFF is passed on as part of an ordinary map number.
    if (mapGroup == MAP_NONE_BYTE && mapNum == MAP_NONE_BYTE)
        SetWarpDestinationToFixedHoleWarp(x, y);
    else
        SetWarpDestination((s8)mapGroup, (s8)mapNum, -1, (s8)x, (s8)y);
    DoFallWarp();
    ResetInitialPlayerAvatarState();
    return TRUE;
}

bool8 ScrCmd_setwarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    // Only stores the destination. No transition starts and the script goes on, as with the other
    // set commands below.
    SetWarpDestination(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

bool8 ScrCmd_setdynamicwarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetDynamicWarpWithCoords(0, w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

bool8 ScrCmd_setdivewarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetFixedDiveWarp(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

bool8 ScrCmd_setholewarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetFixedHoleWarp(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

bool8 ScrCmd_setescapewarp(ScriptContext *ctx)
{
    ScriptWarpOperands w = ReadWarpOperands(ctx);
    SetEscapeWarp(w.mapGroup, w.mapNum, w.warpId, w.x, w.y);
    return FALSE;
}

bool8 ScrCmd_setrespawn(ScriptContext *ctx)
{
    SetLastHealLocationWarp((u8)ScriptReadVarValue(ctx));
    return FALSE;
}

// --- Doors ---

static void ReadDoorCoords(ScriptContext *ctx, s16 *x, s16 *y)
{
    *x = (s16)(ScriptReadVarValue(ctx) + SCRIPT_GRID_OFFSET);
    *y = (s16)(ScriptReadVarValue(ctx) + SCRIPT_GRID_OFFSET);
}

bool8 ScrCmd_opendoor(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    // The sound depends on the door at this position, so the coordinates are read first. The
    // command returns while the door is still moving; a script that needs it fully open follows
    // with waitdooranim.
    PlaySE(GetDoorSoundEffect(x, y));
    FieldAnimateDoorOpen(x, y);
    return FALSE;
}

bool8 ScrCmd_closedoor(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    FieldAnimateDoorClose(x, y);
    return FALSE;
}

static bool8 IsDoorAnimationStopped(void)
{
    return !FieldIsDoorAnimationRunning();
}

bool8 ScrCmd_waitdooranim(ScriptContext *ctx)
{
    SetupNativeScript(ctx, IsDoorAnimationStopped);
    return TRUE;
}

bool8 ScrCmd_setdooropen(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    // Sets the door's state without the animation call, so no wait is needed afterwards.
    FieldSetDoorOpened(x, y);
    return FALSE;
}

bool8 ScrCmd_setdoorclosed(ScriptContext *ctx)
{
    s16 x, y;
    ReadDoorCoords(ctx, &x, &y);
    FieldSetDoorClosed(x, y);
    return FALSE;
}

// --- Field effects ---

// The field effect waitfieldeffect waits for.
static u16 sFieldEffectScriptId;

bool8 ScrCmd_dofieldeffect(ScriptContext *ctx)
{
    sFieldEffectScriptId = ScriptReadVarValue(ctx);
    // Cut to 8 bits here and in WaitForFieldEffectFinish alike, so that both name the same effect.
    FieldEffectStart((u8)sFieldEffectScriptId);
    return FALSE;
}

#define FIELD_EFFECT_ARGUMENTS_COUNT 8

// Eight argument words: an index past them is ignored.
bool8 ScrCmd_setfieldeffectargument(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    // The value is widened with its sign: 0xFFFF is -1 and is stored as 0xFFFFFFFF. Arguments
    // should be set before dofieldeffect starts the effect that reads them.
    s16 value = (s16)ScriptReadVarValue(ctx);
    if (index < FIELD_EFFECT_ARGUMENTS_COUNT)
        gFieldEffectArguments[index] = (u32)(s32)value;
    return FALSE;
}

static bool8 WaitForFieldEffectFinish(void)
{
    return !FieldEffectActiveListContains((u8)sFieldEffectScriptId);
}

bool8 ScrCmd_waitfieldeffect(ScriptContext *ctx)
{
    // The wait names its own effect, which need not be the last one started. The id is kept in a
    // static because the poll takes no arguments, so only one effect can be waited for at a time.
    sFieldEffectScriptId = ScriptReadVarValue(ctx);
    SetupNativeScript(ctx, WaitForFieldEffectFinish);
    return TRUE;
}
