// Field input and event triggers: the frame's decoded keys, the fixed order
// in which they start trainer battles, map scripts, step scripts, signs,
// encounters, warps, interactions and menus, the interaction look-ups, the
// per-step counters and the warps taken from tiles.
#pragma once
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// Declares the interface that turns a frame's new and held keys into a FieldInput and lets that
// record start field events. FieldGetPlayerInput has to run before ProcessPlayerFieldInput, since
// the second takes the record the first fills in. The look-ups share a MapPosition, mostly joined
// by a metatile behaviour and a direction, and answer a script, an event record or a warp number.
// The TryStart and warp functions answer a bool8 instead, so a caller can tell whether something
// started.
struct MapHeader;
struct CoordEvent;
struct BgEvent;

// The keys of a frame decoded for the field (three bytes, as the quest log
// records them).
struct FieldInput
{
    // The order of the bits is part of the recorded format: moving one changes what bytes already
    // recorded mean.
    bool8 pressedAButton : 1;
    bool8 checkStandardWildEncounter : 1;
    bool8 pressedStartButton : 1;
    bool8 pressedSelectButton : 1;
    bool8 heldDirection : 1;
    bool8 heldDirection2 : 1;
    bool8 tookStep : 1;
    bool8 pressedBButton : 1;
    // Ninth one-bit field, so it opens the second byte; the first eight fill the first byte
    // exactly.
    bool8 pressedRButton : 1;
    bool8 input_field_1_0 : 1;
    bool8 input_field_1_1 : 1;
    bool8 input_field_1_2 : 1;
    bool8 input_field_1_3 : 1;
    // A whole byte, not a bit field, so it starts at the third byte and leaves three spare bits in
    // the second.
    u8 dpadDirection;
};
// 13 bits round up to 2 bytes, and dpadDirection makes 3. Up to three more one-bit fields fit
// after the last one without changing the size; a fourth would break this assertion.
static_assert(sizeof(FieldInput) == 3);

// The members take 5 bytes, but the alignment of s16 pads the record to 6, so compare two
// positions member by member and not as raw bytes.
struct MapPosition
{
    s16 x;
    s16 y;
    s8 elevation;
};

#define VAR_FRIENDSHIP_STEP_COUNTER 0x4021
#define VAR_POISON_STEP_COUNTER 0x4022
#define FLAG_OPENED_START_MENU 0x83E
#define FLAG_BADGE05_GET 0x824
#define FLAG_BADGE07_GET 0x826
#define GAME_STAT_HATCHED_EGGS 13
#define FRIENDSHIP_EVENT_WALKING 5
// Values of BgEvent.kind. For 0 to 4 bgUnion is a script address; for BG_EVENT_HIDDEN_ITEM it is a
// packed word, so test the kind before using it as an address.
#define BG_EVENT_PLAYER_FACING_ANY 0
#define BG_EVENT_PLAYER_FACING_NORTH 1
#define BG_EVENT_PLAYER_FACING_SOUTH 2
#define BG_EVENT_PLAYER_FACING_EAST 3
#define BG_EVENT_PLAYER_FACING_WEST 4
#define BG_EVENT_HIDDEN_ITEM 5

// The event scripts this module starts or compares (game data; each holds up
// to EVENT_SCRIPT_CAPACITY bytes, a capacity chosen for the image).
#define EVENT_SCRIPT_CAPACITY 256
// clang-format off
#define FIELD_EVENT_SCRIPTS(X)                                                                                   \
    X(EventScript_PC) X(EventScript_BedroomPC) X(EventScript_TestSignpostMsg)                           \
    X(EventScript_HiddenItemScript) X(EventScript_WallTownMap) X(EventScript_Bookshelf)                         \
    X(EventScript_CritterMartShelf) X(EventScript_Food) X(EventScript_ImpressiveMachine) X(EventScript_Blueprints) \
    X(EventScript_VideoGame) X(EventScript_Burglary) X(EventScript_Computer) X(TrainerTower_EventScript_ShowTime)   \
    X(EventScript_PlayerFacingTVScreen) X(EventScript_Cabinet) X(EventScript_Kitchen) X(EventScript_Dresser)     \
    X(EventScript_Snacks) X(EventScript_Painting) X(EventScript_PowerPlantMachine) X(EventScript_Telephone)      \
    X(EventScript_AdvertisingPoster) X(EventScript_TastyFood) X(EventScript_TrashBin) X(EventScript_Cup)         \
    X(EventScript_PolishedWindow) X(EventScript_BeautifulSkyWindow) X(EventScript_BlinkingLights)                 \
    X(EventScript_NeatlyLinedUpTools) X(CableClub_EventScript_ShowWirelessCommunicationScreen)                    \
    X(EventScript_Questionnaire) X(CableClub_EventScript_ShowBattleRecords) X(EventScript_Summitry_UltimateGoal) \
    X(EventScript_Summitry_HighestAuthority) X(EventScript_CrittermartSign) X(EventScript_CrittercenterSign)    \
    X(EventScript_CurrentTooFast) X(EventScript_UseSurf) X(EventScript_Waterfall) X(EventScript_CantUseWaterfall) \
    X(EventScript_RoRovuzeChargingDone) X(EventScript_FieldPoison) X(EventScript_EggHatch)                       \
    X(EventScript_DoFallWarp) X(EventScript_CancelMessageBox)
// clang-format on
#define DECLARE_FIELD_EVENT_SCRIPT(name) PC_ASSET_EXTERN(u8, name, EVENT_SCRIPT_CAPACITY);
// Expands the list into one declaration per script, for example PC_ASSET_EXTERN(u8,
// EventScript_PC, 256). Only the helper macro is undefined afterwards; the list stays usable by
// files that include this one.
FIELD_EVENT_SCRIPTS(DECLARE_FIELD_EVENT_SCRIPT)
#undef DECLARE_FIELD_EVENT_SCRIPT

// --- Input ---
void FieldClearPlayerInput(FieldInput *input);
void FieldGetPlayerInput(FieldInput *input, u16 newKeys, u16 heldKeys);
bool8 ProcessPlayerFieldInput(FieldInput *input);
void FieldInput_HandleCancelSignpost(FieldInput *input);
void Task_QuestLogPlayback_OpenStartMenu(u8 taskId);

// --- Positions ---
void GetPlayerPosition(MapPosition *position);
void GetInFrontOfPlayerPosition(MapPosition *position);
u16 GetPlayerCurMetatileBehavior(void);

// --- Interactions ---
const u8 *GetInteractionScript(MapPosition *position, u8 metatileBehavior, u8 direction);
const u8 *GetInteractedObjectEventScript(MapPosition *position, u8 metatileBehavior, u8 direction);
const u8 *GetInteractedBackgroundEventScript(MapPosition *position, u8 metatileBehavior, u8 direction);
const u8 *GetInteractedMetatileScript(MapPosition *position, u8 metatileBehavior, u8 direction);
const u8 *GetInteractedWaterScript(MapPosition *position, u8 metatileBehavior, u8 direction);
const u8 *GetInteractedLinkPlayerScript(MapPosition *position, u8 metatileBehavior, u8 direction);
// Takes no arguments, so the player's place and facing come from shared state and must be current
// when it is called.
const u8 *GetObjectEventScriptPointerPlayerFacing(void);
bool8 TryStartInteractionScript(MapPosition *position, u16 metatileBehavior, u8 direction);
u8 GetFacingSignpostType(u16 metatileBehavior, u8 direction);
bool8 TrySetUpWalkIntoSignpostScript(MapPosition *position, u16 metatileBehavior, u8 direction);
void SetUpWalkIntoSignScript(const u8 *script, u8 direction);
const u8 *GetSignpostScriptAtMapPosition(MapPosition *position);

// --- Step scripts and counters ---
bool8 TryStartStepBasedScript(MapPosition *position, u16 metatileBehavior, u16 direction);
bool8 TryStartCoordEventScript(MapPosition *position);
bool8 TryStartMiscWalkingScripts(u16 metatileBehavior);
bool8 TryStartStepCountScript(u16 metatileBehavior);
bool8 UpdatePoisonStepCounter(void);
void ClearPoisonStepCounter(void);
void RestartWildEncounterImmunitySteps(void);
// Takes the whole 32-bit attribute word, not a behaviour: the encounter type is another kind
// packed into the same word. A bare behaviour would compile here but lose those bits.
bool8 CheckStandardWildEncounter(u32 metatileAttributes);

// --- Events of a map ---
const u8 *GetCoordEventScriptAtMapPosition(MapPosition *position);
// Coordinates are unsigned like those of CoordEvent, so a MapPosition x of -1 arrives as 65535.
// Event templates lie MAP_OFFSET below grid coordinates: grid 12 is template 5.
const u8 *GetCoordEventScriptAtPosition(const MapHeader *mapHeader, u16 x, u16 y, u8 elevation);
const u8 *TryRunCoordEventScript(const CoordEvent *coordEvent);
s8 GetWarpEventAtMapPosition(const MapHeader *mapHeader, MapPosition *position);
s8 GetWarpEventAtPosition(const MapHeader *mapHeader, u16 x, u16 y, u8 elevation);
// Answers the record and not a script, because the caller needs its kind to read bgUnion.
const BgEvent *GetBackgroundEventAtPosition(const MapHeader *mapHeader, u16 x, u16 y, u8 elevation);

// --- Warps from tiles ---
void SetupWarp(const MapHeader *mapHeader, s8 warpEventId, MapPosition *position);
bool8 TryArrowWarp(MapPosition *position, u16 metatileBehavior, u8 direction);
bool8 TryStartWarpEventScript(MapPosition *position, u16 metatileBehavior);
bool8 TryDoorWarp(MapPosition *position, u16 metatileBehavior, u8 direction);
bool8 dive_warp(MapPosition *position, u16 metatileBehavior);
u8 TrySetDiveWarp(void);
bool8 IsWarpMetatileBehavior(u16 metatileBehavior);
// Depends on the direction as well as the tile, unlike IsWarpMetatileBehavior, which judges the
// behaviour alone.
bool8 IsArrowWarpMetatileBehavior(u16 metatileBehavior, u8 direction);
bool8 IsDirectionalStairWarpMetatileBehavior(u16 metatileBehavior, u8 direction);

// --- Boulders ---
void HandleBoulderFallThroughHole(ObjectEvent *objectEvent);
void HandleBoulderActivateCrestwaySwitch(s16 x, s16 y);

// A special: sets up the warp of the warp event under the player.
u16 SetCableClubWarp(void);
