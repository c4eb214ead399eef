// Field specials: party and creature tests, string buffers, the PC and
// elevator animations with the floor menu, the script list menus, the screen
// shake, the speaker's text colour, nickname changes, box-full messages,
// quest-log departures, tutors, ribbons and rewards, the island puzzle, the
// league lighting and the small story helpers scripts call by number.
#pragma once
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// --- Game data ---

#define STARTER_SPECIES_COUNT 3
#define SLOT_MACHINE_INDICES_COUNT 22
#define SALTMERE_DELUXE_REWARDS_COUNT 6
#define MART_MAPS_COUNT 12
#define INSIDE_OUTSIDE_PAIRS_COUNT 51
#define CRITTER_CENTER_MAPS_CAPACITY 24     // group x 256 + number, ended by 0xFFFF
#define ELEVATOR_WINDOW_METATILES (3 * 9)   // 3 frames of 3 x 3, row by row
#define QUADRIX_STEPS_COUNT 11              // puzzle steps 0-10
#define QUADRIX_PAL_COLORS 4
#define CAPEHOLM_TUTOR_COUNT 3
#define ELITE_FOUR_LIGHTING_STEPS 11
#define CHAMPION_LIGHTING_STEPS 8
#define LIST_MENU_COUNT 7
#define LIST_MENU_ITEMS_MAX 12
#define FIELD_SPECIALS_TEXT_CAPACITY 24
#define ELEVATOR_FLOORS_COUNT 16
#define ELEVATOR_MAX_FLOORS 8

struct MartMap
{
    u8 mapGroup;
    u8 mapNum;
    u8 localId;   // the clerk
};

struct InsideOutsidePair
{
    u8 insideGroup;
    u8 insideNum;
    u8 outsideGroup;
    u8 outsideNum;
};

struct QuadrixCoords
{
    s16 x;
    s16 y;
};

PC_ASSET_EXTERN(u16, sStarterSpecies, STARTER_SPECIES_COUNT);
PC_ASSET_EXTERN(u8, sSlotMachineIndices, SLOT_MACHINE_INDICES_COUNT);
PC_ASSET_EXTERN(u16, sSaltmereDeluxeRewards, SALTMERE_DELUXE_REWARDS_COUNT);
PC_ASSET_EXTERN(MartMap, sMartClerkMaps, MART_MAPS_COUNT);
PC_ASSET_EXTERN(InsideOutsidePair, sInsideOutsidePairs, INSIDE_OUTSIDE_PAIRS_COUNT);
PC_ASSET_EXTERN(u16, sCritterCenter1FMaps, CRITTER_CENTER_MAPS_CAPACITY);
PC_ASSET_EXTERN(u16, sElevatorWindowMetatilesGoingUp, ELEVATOR_WINDOW_METATILES);
PC_ASSET_EXTERN(u16, sElevatorWindowMetatilesGoingDown, ELEVATOR_WINDOW_METATILES);
PC_ASSET_EXTERN(QuadrixCoords, sQuadrixCoords, QUADRIX_STEPS_COUNT);
// Steps the player may take before each puzzle step is lost.
PC_ASSET_EXTERN(u8, sQuadrixStepCaps, QUADRIX_STEPS_COUNT);
PC_ASSET_EXTERN(u16, sQuadrixObjectPals, QUADRIX_STEPS_COUNT *QUADRIX_PAL_COLORS);
PC_ASSET_EXTERN(u16, sCapeholmCompatibleSpecies, CAPEHOLM_TUTOR_COUNT);
// The moves of the three cape tutors (tutor moves 15-17).
PC_ASSET_EXTERN(u16, sCapeholmTutorMoves, CAPEHOLM_TUTOR_COUNT);
PC_ASSET_EXTERN(u16, sEliteFourLightingPalettes, ELITE_FOUR_LIGHTING_STEPS * 16);
PC_ASSET_EXTERN(u8, sEliteFourLightingTimers, ELITE_FOUR_LIGHTING_STEPS);
PC_ASSET_EXTERN(u16, sChampionRoomLightingPalettes, CHAMPION_LIGHTING_STEPS * 16);
PC_ASSET_EXTERN(u8, sChampionRoomLightingTimers, CHAMPION_LIGHTING_STEPS);
PC_ASSET_EXTERN(WindowTemplate, sElevatorCurrentFloorWindowTemplate, 1);
// The left column and top row of list 6.
PC_ASSET_EXTERN(u8, sListMenu6Position, 2);
// The item texts of the script lists, 12 a list (addresses of game text).
PC_ASSET_EXTERN(PcAddr, sListMenuLabels, LIST_MENU_COUNT *LIST_MENU_ITEMS_MAX);
PC_ASSET_EXTERN(u8, gText_BigGuy, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BigGirl, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Son, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Daughter, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NowOn, FIELD_SPECIALS_TEXT_CAPACITY);

// The name of floor id 0-15 (B4F, B3F, B2F, B1F, 1F-11F, the rooftop); null
// for any other id.
const u8 *GetElevatorFloorName(u16 floor);

// --- Creature and party tests ---

// The first party slot holding a creature that is not an egg; 0 when none.
u8 GetLeadCritterIndex(void);
// Slots named by 0x8004 past the party, or empty, answer 0 (an empty text).
u16 GetPartyCritterSpecies(void);
// The lead's friendship graded 0-6 (255 gives 6, 200-254 5, ... 0 gives 0).
u16 GetLeadCritterFriendship(void);
u16 PlayerHasGrassCritterInParty(void);
u16 IsStarterFirstStageInParty(void);
u16 GetStarterSpecies(void);
u16 GetStarterSpeciesById(u16 index);
u16 IsThereRoomInAnyBoxForMoreCritter(void);
u16 IsCritterpoxInParty(void);
u16 AreLeadCritterEVsMaxedOut(void);
u16 LeadCritterHasEffortRibbon(void);
u16 GiveLeadCritterEffortRibbon(void);
// Copies the nickname to gStringVar1; TRUE when the creature was renamed.
bool8 HasCritterBeenRenamed(u8 slot);
u16 HasLeadCritterBeenRenamed(void);
u16 NameRaterWasNicknameChanged(void);
u16 IsCritterOTIDNotPlayers(void);
u16 IsCritterOTNameNotPlayers(void);
u16 DoesPlayerPartyContainSpecies(void);
u16 PlayerPartyContainsSpeciesWithPlayerID(void);
u16 IsBadEggInParty(void);
u32 GetPlayerTrainerId(void);
u16 GetPlayerTrainerIdOnesDigit(void);
u16 GetPlayerAvatarBike(void);
u16 GetBattleOutcome(void);
u16 IsPlayerNotInTrainerTowerLobby(void);
u16 CheckAddCoins(void);
// The island areas the player has unlocked, bits 0-6, from their flags.
u8 GetUnlockedQuenbyAreas(void);

// --- String buffers ---

u16 ShowFieldMessageStringVar4(void);
u16 BufferBigGuyOrBigGirlString(void);
u16 BufferSonOrDaughterString(void);
u16 BufferCritterNickname(void);
u16 BufferCardscanTrainerName(void);
u16 BufferTMHMMoveName(void);
// The number, left-aligned, into string variable 0-2; any other index does
// nothing.
void TV_PrintIntToStringVar(u8 varIdx, s32 number);
// Decimal digits of a number: 1 for -9..9, 2 for -99..99, up to 8 for
// -99999999..99999999, and 1 beyond.
u8 CountDigits(s32 number);

// --- Position, flags and screens ---

u16 GetPlayerXY(void);
u16 SetHiddenItemFlag(void);
u16 SetSeenCritter(void);
u16 ShowDiploma(void);
u16 ShowTownMap(void);
u16 ForcePlayerOntoBike(void);
u16 ForcePlayerToStartSurfing(void);
void ResetCyclingRoadChallengeData(void);

// --- PC, camera, shake and elevator ---

// The grid cell of the PC the player faces: one row up (shifted a column
// for west and east), the player's own cell facing south.
void GetPcCell(u8 facing, s16 *x, s16 *y);
u16 AnimatePcTurnOn(void);
u16 AnimatePcTurnOff(void);
u16 SpawnCameraObject(void);
u16 RemoveCameraObject(void);
// A count (0x8006) or period (0x8007) of 0 takes 1.
u16 ShakeScreen(void);
u16 GetElevatorFloor(void);
u16 InitElevatorFloorSelectMenuPos(void);
u16 AnimateElevator(void);
void AnimateElevatorWindowView(u16 floors, bool8 goingUp);
u16 DrawElevatorCurrentFloorWindow(void);
u16 CloseElevatorCurrentFloorWindow(void);

// --- Script list menus ---

// The list-menu special; its name is the list menu record's with a prefix,
// since one name cannot be both. Lists 0-6 open their menu; 99 starts the
// list task with every setting 0 (no items: answered as a cancel); any other
// list answers Result 127.
u16 FieldSpecial_ListMenu(void);
u16 ReturnToListMenu(void);

// --- Speaker, nicknames, boxes ---

// Forgets the talking character and its text colour.
void ResetContextNpcTextColor(void);
u16 ChangeCritterNickname(void);
u16 ChangeBoxCritterNickname(void);
u16 ShouldShowBoxWasFullMessage(void);
bool8 IsDestinationBoxFull(void);

// --- Quest-log departures ---

void QuestLog_CheckDepartingIndoorsMap(void);
void QuestLog_TryRecordDepartedLocation(void);
u16 SetUsedCrtrCenterQuestLogEvent(void);
// TRUE when the last warp used came from a creature centre's ground floor.
bool8 UsedCritterCenterWarp(void);

// --- Tutors, ribbons, rewards and story helpers ---

u16 CapeholmGetMoveToTeachLeadCritter(void);
u16 HasLearnedAllMovesFromCapeholmTutor(void);
u16 PosieMassageServices(void);
u16 SampleSaltmereCritter(void);
u16 SampleSaltmereReward(void);
u16 SampleSaltmereCritterAndReward(void);
u16 GetRandomSlotMachineId(void);
u16 UpdateTrainerCardPhotoIcons(void);
u16 StickerManGetBragFlags(void);
u16 UpdateIsoldeDollCollection(void);
u16 GetMartClerkObjectId(void);
u16 GetMysteryGiftCardStat(void);
u16 SetPortvaleTrashCans(void);
u16 DoCritterLeagueLightingEffect(void);
void StopCritterLeagueLightingEffectTask(void);
bool8 CutMoveGloamdellCheck(void);
void CutMoveOpenCobbledenDoor(void);
u16 DoQuadrixTriangleInteraction(void);
void MoveQuadrixObject(u16 step);
u16 SetQuadrixTrianglePalette(void);
u16 BrailleCursorToggle(void);
u16 LoopWingFlapSound(void);
u16 DoPicboxCancel(void);

// --- Hidden items and step counters ---

// Attributes of a packed hidden-item word: the item (low 16 bits), its flag
// (bits 16-23 past flag 1000), the quantity (bits 24-30) and the underfoot
// bit (31); any other attribute answers 1.
#define HIDDEN_ITEM_ITEM 0
#define HIDDEN_ITEM_FLAG 1
#define HIDDEN_ITEM_QUANTITY 2
#define HIDDEN_ITEM_UNDERFOOT 3
u16 GetHiddenItemAttr(u32 hiddenItem, u8 attribute);
// Step counters: the massage cooldown (0x4025, up to 500), the salt marsh
// hunt (0x4035 while 0x4036 is set; at 250 the hunt ends) and the rock
// puzzle's steps on its map (0x4026, wrapping at 100).
void RunMassageCooldownStepCounter(void);
void IncrementSaltmereStepCounter(void);
void IncrementMarrowcayRockStepCount(void);
