// The overworld, as the host and the other subsystems see it: where the
// player is and the warps it remembers, the map data of the game (groups,
// headers, layouts, events, connections), the map loads after a warp or a
// crossing, the map music and ambient cry, the flash level, the avatar's
// state after a warp, white-out and state resets and the game statistics.
#pragma once
#include "constants/flags.h"
#include "constants/vars.h"
#include "overworld/fieldmap.h"
#include "pc_asset.h"
#include "gfx/bg.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// The field's tile maps (64 x 32 entries each, from the game heap while the
// field screen is built): buffer 2 is layer 1, buffer 1 layer 2, buffer 3
// layer 3.
extern u16 *gBGTilemapBuffers1;
extern u16 *gBGTilemapBuffers2;
extern u16 *gBGTilemapBuffers3;

// A trace of calls by name: the quest log's steps and the trainers' sight
// check report here, and a reader (tests) sees the order of a frame or a
// load; nothing reads it in a game.
extern void (*gFieldCallTrace)(const char *name);
void TraceFieldCall(const char *name);

struct CameraObject;

// One step of the credits' scroll script (see Overworld_DoScrollSceneForCredits).
struct CreditsOverworldCmd
{
    s16 unk_0;
    s16 unk_2;
    s16 unk_4;
};

// Arrival routine run once at the end of a map load (null: the default warp
// exit), and the routine run each frame before it until it answers TRUE.
extern MainCallback gFieldCallback;
extern bool8 (*gFieldCallback2)(void);
extern bool8 gExitStairsMovementDisabled;

// --- Per-frame callbacks ---
void CB1_Overworld(void);
void DoCB1_Overworld(u16 newKeys, u16 heldKeys);
void DoCB1_Overworld_QuestLogPlayback(void);
void CB2_Overworld(void);
void CB2_OverworldBasic(void);
void OverworldBasic(void);
void VBlankCB_Field(void);
void SetFieldVBlankCallback(void);
void FieldClearVBlankHBlankCallbacks(void);
void SetMainCallback1(MainCallback cb);
bool8 RunFieldCallback(void);
void CB1_UpdateLinkState(void);

// --- Field screen ---
void InitOverworldBgs(void);
void InitOverworldBgs_NoResetHeap(void);
void CleanupOverworldWindowsAndTilemaps(void);
void ResetScreenForMapLoad(void);
void InitOverworldGraphicsRegisters(void);
void InitCurrentFlashLevelScanlineEffect(void);
void InitViewGraphics(void);
void ResumeMap(bool8 inLink);
void InitObjectEventsLocal(void);
void InitObjectEventsLink(void);
void ReloadObjectsAndRunReturnToFieldMapScript(void);
void SetCameraToTrackPlayer(void);
void SetCameraToTrackGuestPlayer(void);
void SetCameraToTrackGuestPlayer_2(void);
void OffsetCameraFocusByLinkPlayerId(void);

// --- Loads: one step per call on the counter; TRUE when done ---
bool8 LoadMapInStepsLocal(u8 *state, bool8 inLink);
bool8 LoadMapInStepsLink(u8 *state);
bool8 ReturnToFieldLocal(u8 *state);
bool8 ReturnToFieldLink(u8 *state);
bool8 LoadMap_QLPlayback(u8 *state);
// The whole local or quest-log load in one call (a waiting step costs a frame).
void DoMapLoadLoop(u8 *state);
void DoLoadMap_QLPlayback(u8 *state);

// --- Entry callbacks ---
void CB2_NewGame(void);
void CB2_WhiteOut(void);
void CB2_LoadMap(void);
void CB2_LoadMap2(void);
void CB2_ReturnToField(void);
void CB2_ReturnToFieldLocal(void);
void CB2_ReturnToFieldLink(void);
void CB2_ReturnToFieldWithOpenMenu(void);
void CB2_ReturnToFieldContinueScript(void);
void CB2_ReturnToFieldContinueScriptPlayMapMusic(void);
void CB2_ReturnToFieldFromDiploma(void);
void CB2_ReturnToFieldFromMultiplayer(void);
void CB2_ReturnToFieldCableClub(void);
void CB2_LoadMapOnReturnToFieldCableClub(void);
void CB2_ContinueSavedGame(void);
void CB2_SetUpOverworldForQLPlaybackWithWarpExit(void);
void CB2_SetUpOverworldForQLPlayback(void);
void CB2_LoadMapForQLPlayback(void);
void CB2_EnterFieldFromQuestLog(void);
void FieldCB_ShowMapNameOnContinue(void);
void ResetSafariZoneFlag_(void);
void MoveSaveBlocks_ResetHeap_(void);

// --- Credits scroll scenes ---
// The script's length (entries) bounds the reading: a script that runs past
// its end stops the pan as 0xFD does.
bool8 Overworld_DoScrollSceneForCredits(u8 *state, const CreditsOverworldCmd *script, u32 scriptLength, u8 tintMode);
void Overworld_CreditsMainCB(void);
bool8 FieldCB2_Credits_WaitFade(void);
bool8 MapLdr_Credits(void);
void CameraCB_CreditsPan(CameraObject *camera);
void Task_OvwldCredits_FadeOut(u8 taskId);
// True while the field is showing (callback2 is the overworld's).
bool8 PcFieldIsOnScreen(void);
// True in a cable-club room while keys are exchanged over the link.
bool8 Overworld_SendKeysToLinkIsRunning(void);
bool8 Overworld_RecvKeysFromLinkIsRunning(void);
// The region-map section of the map the player stands on.
u8 GetCurrentRegionMapSectionId(void);
// True while the field runs in lock-step with a cable-club or union-room
// link (main callback 1 is the link-state update).
bool8 IsUpdateLinkStateCBActive(void);
// In a link room: more than 2 entries wait in the link receive queue.
bool8 Overworld_LinkRecvQueueLengthMoreThan2(void);
// The letter 0-27 of the letter-form species (201) from a personality:
// the low two bits of each byte, byte 3's on top, modulo 28.
u8 GetGlyphetLetterByPersonalityLoByte(u32 personality);

#define GAME_STAT_COUNT_USED 52
#define GAME_STAT_MAX 0xFFFFFF

// The live objects of the current map.
extern ObjectEvent gObjectEvents[OBJECT_EVENTS_COUNT];

// Game statistics are stored combined with the save key; ids above 51 read
// 0 and change nothing.
u32 GetGameStat(u8 index);
void IncrementGameStat(u8 index);
void ApplyNewEncryptionKeyToGameStats(u32 newKey);

// Nonzero while a map load must not change the music (1 stop the map music,
// 2 keep the current song); sound effects stay silent meanwhile.
extern u8 gDisableMapMusicChangeOnMapLoad;

// --- Map data (game data; every address a PcAddr) ---
// Capacities: 64 map groups; 1024 map headers, their event records and
// group list entries; 1024 layouts; 8192 object templates; 4096 warps,
// coordinate and background events; 1024 connection lists and 2048
// connections.
#define MAP_GROUPS_COUNT 64
#define MAP_HEADERS_CAPACITY 1024
#define MAP_LAYOUTS_COUNT 1024
#define MAP_OBJECT_TEMPLATES_CAPACITY 8192
#define MAP_WARPS_CAPACITY 4096
#define MAP_COORD_EVENTS_CAPACITY 4096
#define MAP_BG_EVENTS_CAPACITY 4096
#define MAP_CONNECTION_LISTS_CAPACITY 1024
#define MAP_CONNECTIONS_CAPACITY 2048
#define MAP_SCRIPT_DATA_CAPACITY 0x10000

// Group g's maps: gMapGroups[g] names a list of gMapGroupSizes[g] header
// addresses.
PC_ASSET_EXTERN(PcAddr, gMapGroups, MAP_GROUPS_COUNT);
PC_ASSET_EXTERN(u8, gMapGroupSizes, MAP_GROUPS_COUNT);
PC_ASSET_EXTERN(PcAddr, gMapGroupHeaders, MAP_HEADERS_CAPACITY);
PC_ASSET_EXTERN(MapHeader, gMapHeaders, MAP_HEADERS_CAPACITY);
// Layout id n (1-based) is gMapLayouts[n - 1].
PC_ASSET_EXTERN(PcAddr, gMapLayouts, MAP_LAYOUTS_COUNT);
PC_ASSET_EXTERN(MapEvents, gMapEvents, MAP_HEADERS_CAPACITY);
PC_ASSET_EXTERN(ObjectEventTemplate, gMapObjectEventTemplates, MAP_OBJECT_TEMPLATES_CAPACITY);
PC_ASSET_EXTERN(WarpEvent, gMapWarpEvents, MAP_WARPS_CAPACITY);
PC_ASSET_EXTERN(CoordEvent, gMapCoordEvents, MAP_COORD_EVENTS_CAPACITY);
PC_ASSET_EXTERN(BgEvent, gMapBgEvents, MAP_BG_EVENTS_CAPACITY);
PC_ASSET_EXTERN(MapConnections, gMapConnectionLists, MAP_CONNECTION_LISTS_CAPACITY);
PC_ASSET_EXTERN(MapConnection, gMapConnectionEntries, MAP_CONNECTIONS_CAPACITY);
// The maps' own byte code and texts (64 KiB): map script tables, the scripts
// of objects, coordinate and background events, the lists and texts they
// name. The addresses above point into it.
PC_ASSET_EXTERN(u8, gMapScriptData, MAP_SCRIPT_DATA_CAPACITY);

// The unit step of each direction 0-4.
struct DirectionVector
{
    s32 x;
    s32 y;
};
#define NUM_DIRECTION_VECTORS 5
PC_ASSET_EXTERN(DirectionVector, gDirectionToVectors, NUM_DIRECTION_VECTORS);

#define NUM_BADGES 8
PC_ASSET_EXTERN(u16, sWhiteOutMoneyLossBadgeFlagIDs, NUM_BADGES);
PC_ASSET_EXTERN(u8, sWhiteOutMoneyLossMultipliers, NUM_BADGES + 1);
// The song number of the gym leader victory music (game data).
PC_ASSET_EXTERN(u16, sGymLeaderVictorySong, 1);
// The field's four background layers (game data).
PC_ASSET_EXTERN(BgTemplate, sOverworldBgTemplates, 4);

// Songs and sections the map music rules name.
#define MUS_CYCLING 282
#define MUS_SURF 305
#define MAPSEC_SUMMITRY_PLATEAU 97
#define MAPSEC_ROUTE_23 123
#define MAPSEC_VARDA_CRESTWAY 132

struct InitialPlayerAvatarState
{
    u8 transitionFlags;
    u8 direction;
    bool8 hasDirectionSet;
};

extern WarpData gLastUsedWarp;

// --- Warp destinations ---
void SetWarpData(WarpData *warp, s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
bool32 IsDummyWarp(const WarpData *warp);
void SetWarpDestination(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
void SetWarpDestinationToMapWarp(s8 mapGroup, s8 mapNum, s8 warpId);
void SetDynamicWarp(s32 unused, s8 mapGroup, s8 mapNum, s8 warpId);
void SetDynamicWarpWithCoords(s32 unused, s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
void SetWarpDestinationToDynamicWarp(u8 unused);
void SetWarpDestinationToHealLocation(u8 healLocationId);
void SetLastHealLocationWarp(u8 healLocationId);
void SetWarpDestinationToLastHealLocation(void);
void Overworld_SetWhiteoutRespawnPoint(void);
void UpdateEscapeWarp(s16 x, s16 y);
void SetEscapeWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
void SetWarpDestinationToEscapeWarp(void);
void SetFixedDiveWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
void SetFixedHoleWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
void SetWarpDestinationToDiveWarp(void);
void SetWarpDestinationToFixedHoleWarp(s16 x, s16 y);
void SetContinueGameWarp(s8 mapGroup, s8 mapNum, s8 warpId, s8 x, s8 y);
void SetContinueGameWarpToHealLocation(u8 healLocationId);
void SetContinueGameWarpToDynamicWarp(void);
void SetWarpDestinationToContinueGameWarp(void);
void Overworld_SetWarpDestinationFromWarp(const WarpData *warp);
bool8 SetDiveWarp(u8 direction, u16 x, u16 y);
bool8 SetDiveWarpEmerge(u16 x, u16 y);
bool8 SetDiveWarpDive(u16 x, u16 y);
const MapConnection *GetMapConnection(u8 direction);

// --- Applying a warp and loading ---
void ApplyCurrentWarp(void);
void LoadCurrentMapData(void);
void LoadSaveblockMapHeader(void);
const MapLayout *GetMapLayout(void);
void SetCurrentMapLayout(u16 mapLayoutId);
void SetPlayerCoordsFromWarp(void);
void WarpIntoMap(void);
void LoadMapFromWarp(bool32 unused);
void LoadMapFromCameraTransition(u8 mapGroup, u8 mapNum);
void QL_LoadMapNormal(void);
void LoadObjEventTemplatesFromHeader(void);
void LoadSaveblockObjEventScripts(void);
void SetObjEventTemplateCoords(u8 localId, s16 x, s16 y);
void SetObjEventTemplateMovementType(u8 localId, u8 movementType);
void InitMapView(void);
// The header of a map, checked; null when the group, number or header
// names nothing.
const MapHeader *Overworld_GetMapHeaderByGroupAndId(u16 mapGroup, u16 mapNum);
const MapHeader *GetDestinationWarpMapHeader(void);
u32 GetCenterScreenMetatileBehavior(void);
// A map's events record and its lists, checked: a count is lowered to the
// entries that lie inside their place, a list that names nothing counts 0.
const MapEvents *PcMapEventsOf(const MapHeader *header);
const ObjectEventTemplate *PcMapObjectTemplates(const MapHeader *header, u8 *count);
const WarpEvent *PcMapWarps(const MapHeader *header, u8 *count);
const CoordEvent *PcMapCoordEvents(const MapHeader *header, u8 *count);
const BgEvent *PcMapBgEvents(const MapHeader *header, u8 *count);

// --- Avatar start state ---
void ResetInitialPlayerAvatarState(void);
void SetInitialPlayerAvatarStateWithDirection(u8 direction);
void StoreInitialPlayerAvatarState(void);
InitialPlayerAvatarState *GetInitialPlayerAvatarState(void);
u8 GetAdjustedInitialTransitionFlags(const InitialPlayerAvatarState *playerStruct, u16 metatileBehavior, u8 mapType);
u8 GetAdjustedInitialDirection(const InitialPlayerAvatarState *playerStruct, u8 transitionFlags, u16 metatileBehavior,
                               u8 mapType);
bool8 MetatileBehavior_IsSurfableInFrostsprayIslands(u8 metatileBehavior);

// --- Music ---
u16 GetLocationMusic(const WarpData *warp);
u16 GetCurrLocationDefaultMusic(void);
u16 GetWarpDestinationMusic(void);
void Overworld_ResetMapMusic(void);
void Overworld_PlaySpecialMapMusic(void);
void Overworld_SetSavedMusic(u16 songNum);
void Overworld_ClearSavedMusic(void);
void Overworld_ChangeMusicToDefault(void);
void Overworld_ChangeMusicTo(u16 newMusic);
u8 GetMapMusicFadeoutSpeed(void);
void TryFadeOutOldMapMusic(void);
bool8 BGMusicStopped(void);
void Overworld_FadeOutMapMusic(void);
void Overworld_TryMapConnectionMusicTransition(void);
bool8 Overworld_MusicCanOverrideMapMusic(u16 music);
void ChooseAmbientCrySpecies(void);
void PlayAmbientCry(void);
void UpdateAmbientCry(s16 *state, u16 *delayCounter);

// --- Flash ---
void SetDefaultFlashLevel(void);
void SetFlashLevel(s32 flashLevel);
u8 Overworld_GetFlashLevel(void);

// --- Map queries ---
u8 GetMapTypeByGroupAndId(s8 mapGroup, s8 mapNum);
u8 GetMapTypeByWarpData(const WarpData *warp);
u8 GetCurrentMapType(void);
u8 GetLastUsedWarpMapType(void);
u8 GetLastUsedWarpMapSectionId(void);
u8 GetSavedWarpRegionMapSectionId(void);
u8 GetCurrentMapBattleScene(void);
bool8 Overworld_IsBikingAllowed(void);
bool8 IsMapTypeOutdoors(u8 mapType);
bool8 Overworld_MapTypeAllowsTeleportAndFly(u8 mapType);
bool8 IsMapTypeIndoors(u8 mapType);

// --- White-out and state resets ---
u32 ComputeWhiteOutMoneyLoss(void);
u8 CountBadgesForOverworldWhiteOutLossCalculation(void);
void OverworldWhiteOutGetMoneyLoss(void);
void DoWhiteOut(void);
void Overworld_ResetStateAfterFly(void);
void Overworld_ResetStateAfterTeleport(void);
void Overworld_ResetStateAfterDigEscRope(void);
void Overworld_ResetStateAfterWhitingOut(void);
void Overworld_ResetStateOnContinue(void);

// --- Game statistics ---
void ResetGameStats(void);
void SetGameStat(u8 index, u32 value);
