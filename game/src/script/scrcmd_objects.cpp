// The script commands that move, show, hide and turn the map's objects, and
// the locks that hold the player and objects still during a script.
#include "scrcmd_internal.h"

// --- Objects ---

// The object waitmovement waits for.
static u16 sMovingNpcId;
// Only the wait commands fill in the map; the apply commands store just the id. An object moved on
// another map is therefore waited for with ScrCmd_waitmovementat, which names that map.
static u16 sMovingNpcMapGroup;
static u16 sMovingNpcMapNum;

static u8 CurrentMapGroup(void)
{
    return (u8)gSaveBlock1Ptr->location.mapGroup;
}

static u8 CurrentMapNum(void)
{
    return (u8)gSaveBlock1Ptr->location.mapNum;
}

// Takes two bytes from the script and returns what VarGet makes of them, so the cursor moves by
// two whatever the value.
u16 ScriptReadVarValue(ScriptContext *ctx)
{
    return VarGet(ScriptReadHalfword(ctx));
}

// A movement script operand: read only inside the place that holds it (a
// null script ends at once).
static const u8 *MovementScriptAt(PcAddr addr)
{
    return static_cast<const u8 *>(PcPtrAtChecked(addr, 1));
}

// Starts the movement and returns FALSE, so the interpreter goes straight on to the next command
// while the object is still moving. A script that needs the movement done must follow with a wait
// command.
bool8 ScrCmd_applymovement(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    const u8 *movement = MovementScriptAt(ScriptReadWord(ctx));
    ScriptMovement_StartObjectMovementScript((u8)localId, CurrentMapNum(), CurrentMapGroup(), movement);
    // Kept so that a later wait command with operand 0 waits for this object. A second apply
    // replaces it, so such a wait covers only the last object started.
    sMovingNpcId = localId;
    return FALSE;
}

bool8 ScrCmd_applymovementat(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    const u8 *movement = MovementScriptAt(ScriptReadWord(ctx));
    // The script holds the group before the number, while the movement call takes the number
    // first. Reading into locals fixes the order, which C++ leaves open for reads made inside one
    // argument list.
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    ScriptMovement_StartObjectMovementScript((u8)localId, mapNum, mapGroup, movement);
    sMovingNpcId = localId;
    return FALSE;
}

// Step calls this once per step while the context is in native mode. It gets no context argument,
// which is why the object and its map are held in file statics.
static bool8 WaitForMovementFinish(void)
{
    return ScriptMovement_IsObjectMovementFinished((u8)sMovingNpcId, (u8)sMovingNpcMapNum, (u8)sMovingNpcMapGroup);
}

bool8 ScrCmd_waitmovement(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    // Id 0 means the object from the last apply or wait command, so the stored id is left alone.
    if (localId != 0)
        sMovingNpcId = localId;
    // The map is taken once, when the wait begins, and every poll uses it.
    sMovingNpcMapGroup = CurrentMapGroup();
    sMovingNpcMapNum = CurrentMapNum();
    // The TRUE that follows ends the interpreter's step. With FALSE it would read the next command
    // at once and the poll would not hold the script.
    SetupNativeScript(ctx, WaitForMovementFinish);
    return TRUE;
}

bool8 ScrCmd_waitmovementat(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    if (localId != 0)
        sMovingNpcId = localId;
    sMovingNpcMapGroup = ScriptReadByte(ctx);
    sMovingNpcMapNum = ScriptReadByte(ctx);
    SetupNativeScript(ctx, WaitForMovementFinish);
    return TRUE;
}

bool8 ScrCmd_removeobject(ScriptContext *ctx)
{
    RemoveObjectEventByLocalIdAndMap((u8)ScriptReadVarValue(ctx), CurrentMapNum(), CurrentMapGroup());
    return FALSE;
}

bool8 ScrCmd_removeobjectat(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    RemoveObjectEventByLocalIdAndMap((u8)localId, mapNum, mapGroup);
    return FALSE;
}

bool8 ScrCmd_addobject(ScriptContext *ctx)
{
    // Reading in the argument list is fine here because it is the only read from the script; the
    // other two arguments do not touch the cursor.
    TrySpawnObjectEvent((u8)ScriptReadVarValue(ctx), CurrentMapNum(), CurrentMapGroup());
    return FALSE;
}

bool8 ScrCmd_addobjectat(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    TrySpawnObjectEvent((u8)localId, mapNum, mapGroup);
    return FALSE;
}

bool8 ScrCmd_setobjectxy(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u16 x = ScriptReadVarValue(ctx);
    u16 y = ScriptReadVarValue(ctx);
    // The operands are unsigned halfwords, and the casts turn them into signed coordinates: 0xFFFF
    // becomes -1.
    TryMoveObjectEventToMapCoords((u8)localId, CurrentMapNum(), CurrentMapGroup(), (s16)x, (s16)y);
    return FALSE;
}

// Changes the object's template, not the live object that ScrCmd_setobjectxy moves, and so passes
// no map.
bool8 ScrCmd_setobjectxyperm(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u16 x = ScriptReadVarValue(ctx);
    u16 y = ScriptReadVarValue(ctx);
    SetObjEventTemplateCoords((u8)localId, (s16)x, (s16)y);
    return FALSE;
}

bool8 ScrCmd_copyobjectxytoperm(ScriptContext *ctx)
{
    TryOverrideObjectEventTemplateCoords((u8)ScriptReadVarValue(ctx), CurrentMapNum(), CurrentMapGroup());
    return FALSE;
}

bool8 ScrCmd_setobjectmovementtype(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    // The id has to be read in a statement of its own, before this byte, because it comes first in
    // the script.
    SetObjEventTemplateMovementType((u8)localId, ScriptReadByte(ctx));
    return FALSE;
}

// Common body of the show and hide commands, which have the same operands: id, map group, map
// number.
static bool8 SetInvisibility(ScriptContext *ctx, bool8 invisible)
{
    u16 localId = ScriptReadVarValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    SetObjectInvisibility((u8)localId, mapNum, mapGroup, invisible);
    return FALSE;
}

bool8 ScrCmd_showobjectat(ScriptContext *ctx)
{
    return SetInvisibility(ctx, FALSE);
}

bool8 ScrCmd_hideobjectat(ScriptContext *ctx)
{
    return SetInvisibility(ctx, TRUE);
}

#define SCRIPT_SUBPRIORITY_BASE 83

bool8 ScrCmd_setobjectsubpriority(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    u8 value = ScriptReadByte(ctx);
    // The sum is cut to a byte: 10 gives 93, 172 gives 255, and 173 wraps to 0.
    SetObjectSubpriority((u8)localId, mapNum, mapGroup, (u8)(value + SCRIPT_SUBPRIORITY_BASE));
    return FALSE;
}

bool8 ScrCmd_resetobjectsubpriority(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u8 mapGroup = ScriptReadByte(ctx);
    u8 mapNum = ScriptReadByte(ctx);
    ResetObjectSubpriority((u8)localId, mapNum, mapGroup);
    return FALSE;
}

// The selected object when its slot names an active object; null otherwise.
static ObjectEvent *SelectedObject(void)
{
    // The range test must come first, since the slot number is used as an index right after it.
    if (gSelectedObjectEvent >= OBJECT_EVENTS_COUNT || !gObjectEvents[gSelectedObjectEvent].active)
        return nullptr;
    return &gObjectEvents[gSelectedObjectEvent];
}

bool8 ScrCmd_faceplayer(ScriptContext *ctx)
{
    (void)ctx;
    if (ObjectEvent *selected = SelectedObject())
        ObjectEventFaceOppositeDirection(selected, GetPlayerFacingDirection());
    return FALSE;
}

bool8 ScrCmd_turnobject(ScriptContext *ctx)
{
    u16 localId = ScriptReadVarValue(ctx);
    u8 direction = ScriptReadByte(ctx);
    ObjectEventTurnByLocalIdAndMap((u8)localId, CurrentMapNum(), CurrentMapGroup(), direction);
    return FALSE;
}

// The operands mix widths: bytes for both ids, the elevation and the direction, but halfwords
// through VarGet for x and y, eight bytes in all. Each read must keep its place and width or the
// next opcode is taken from the wrong byte.
bool8 ScrCmd_createvobject(ScriptContext *ctx)
{
    u8 graphicsId = ScriptReadByte(ctx);
    u8 virtualId = ScriptReadByte(ctx);
    u16 x = ScriptReadVarValue(ctx);
    u16 y = ScriptReadVarValue(ctx);
    u8 elevation = ScriptReadByte(ctx);
    u8 direction = ScriptReadByte(ctx);
    CreateVirtualObject(graphicsId, virtualId, (s16)x, (s16)y, elevation, direction);
    return FALSE;
}

bool8 ScrCmd_turnvobject(ScriptContext *ctx)
{
    u8 virtualId = ScriptReadByte(ctx);
    TurnVirtualObject(virtualId, ScriptReadByte(ctx));
    return FALSE;
}

// --- Locks ---

bool8 ScrCmd_lockall(ScriptContext *ctx)
{
    // While this holds, nothing is frozen and the script runs on without waiting.
    if (IsUpdateLinkStateCBActive())
        return FALSE;
    FreezeObjects_WaitForPlayer();
    SetupNativeScript(ctx, IsFreezePlayerFinished);
    return TRUE;
}

bool8 ScrCmd_lock(ScriptContext *ctx)
{
    if (IsUpdateLinkStateCBActive())
        return FALSE;
    // Each freeze call is paired with its own poll. The slot is tested first, so without an active
    // selected object the command waits for the player alone, as lockall does.
    if (SelectedObject() != nullptr)
    {
        FreezeObjects_WaitForPlayerAndSelected();
        SetupNativeScript(ctx, IsFreezeSelectedObjectAndPlayerFinished);
    }
    else
    {
        FreezeObjects_WaitForPlayer();
        SetupNativeScript(ctx, IsFreezePlayerFinished);
    }
    return TRUE;
}

static void ReleasePlayerAndObjects(void)
{
    u8 playerId = GetObjectEventIdByLocalIdAndMap(LOCALID_PLAYER, 0, 0);
    // The lookup can give an id outside the table, so it is checked before it is used as an index.
    if (playerId < OBJECT_EVENTS_COUNT)
        ObjectEventClearHeldMovementIfFinished(&gObjectEvents[playerId]);
    // Held movement is cleared on the player, and in ScrCmd_release on the selected object, before
    // the movement scripts and then all objects are unfrozen.
    ScriptMovement_UnfreezeObjectEvents();
    UnfreezeObjectEvents();
}

bool8 ScrCmd_releaseall(ScriptContext *ctx)
{
    (void)ctx;
    HideFieldMessageBox();
    ReleasePlayerAndObjects();
    return FALSE;
}

bool8 ScrCmd_release(ScriptContext *ctx)
{
    (void)ctx;
    HideFieldMessageBox();
    // The one difference from releaseall: the selected object's finished movement is cleared too.
    if (ObjectEvent *selected = SelectedObject())
        ObjectEventClearHeldMovementIfFinished(selected);
    ReleasePlayerAndObjects();
    return FALSE;
}
