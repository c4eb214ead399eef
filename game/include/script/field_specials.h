// Field specials.
#pragma once
#include "vnt/types.h"

void ResetCyclingRoadChallengeData(void);
// Forgets the talking character's text colour (gSpecialVar_TextColor 0xFF).
void ResetContextNpcTextColor(void);

// TRUE after a warp through a creature centre's link room. Not built yet: FALSE.
bool8 UsedCritterCenterWarp(void);

// The first party slot holding a creature that is not an egg; 0 when none.
u8 GetLeadCritterIndex(void);
// Decimal digits of a number: 1 for -9..9, 2 for -99..99, up to 8 for
// -99999999..99999999, and 1 beyond.
u8 CountDigits(s32 number);

// The island areas the player has reached, bits 0-6 (island j in bit j).
// Not built yet: the islands' flags do not exist; tests set the mask.
u8 GetUnlockedQuenbyAreas(void);
void SetUnlockedQuenbyAreasForTest(u8 mask);

// Specials not built yet: each records its call and answers 0.
u16 FieldSpecial_ListMenu(void);
u16 HasLeadCritterBeenRenamed(void);
u16 NameRaterWasNicknameChanged(void);
u16 BufferCritterNickname(void);
u16 IsCritterOTIDNotPlayers(void);
u16 ShowFieldMessageStringVar4(void);
u16 GetPlayerXY(void);
u16 GetPlayerTrainerIdOnesDigit(void);
u16 BufferBigGuyOrBigGirlString(void);
u16 BufferSonOrDaughterString(void);
u16 SetHiddenItemFlag(void);
u16 ChangeCritterNickname(void);
u16 GetBattleOutcome(void);
u16 AnimatePcTurnOn(void);
u16 AnimatePcTurnOff(void);
u16 GetElevatorFloor(void);
u16 GetPlayerAvatarBike(void);
u16 GetLeadCritterFriendship(void);
u16 ShowTownMap(void);
u16 ShowDiploma(void);
u16 AnimateElevator(void);
u16 SpawnCameraObject(void);
u16 RemoveCameraObject(void);
u16 BufferCardscanTrainerName(void);
u16 GetRandomSlotMachineId(void);
u16 LeadCritterHasEffortRibbon(void);
u16 GiveLeadCritterEffortRibbon(void);
u16 AreLeadCritterEVsMaxedOut(void);
u16 PlayerHasGrassCritterInParty(void);
u16 IsStarterFirstStageInParty(void);
u16 IsThereRoomInAnyBoxForMoreCritter(void);
u16 DrawElevatorCurrentFloorWindow(void);
u16 IsCritterpoxInParty(void);
u16 ShakeScreen(void);
u16 GetPartyCritterSpecies(void);
u16 IsCritterOTNameNotPlayers(void);
u16 ForcePlayerOntoBike(void);
u16 ReturnToListMenu(void);
u16 DoPicboxCancel(void);
u16 SetPortvaleTrashCans(void);
u16 SampleSaltmereCritterAndReward(void);
u16 CheckAddCoins(void);
u16 CloseElevatorCurrentFloorWindow(void);
u16 ForcePlayerToStartSurfing(void);
u16 GetStarterSpecies(void);
// The starter species GetStarterSpecies answers until it is built.
void SetStarterSpeciesForTest(u16 species);
u16 SetSeenCritter(void);
u16 ShouldShowBoxWasFullMessage(void);
u16 ChangeBoxCritterNickname(void);
u16 UpdateTrainerCardPhotoIcons(void);
u16 StickerManGetBragFlags(void);
u16 SetUsedCrtrCenterQuestLogEvent(void);
u16 DoesPlayerPartyContainSpecies(void);
u16 GetMartClerkObjectId(void);
u16 GetMysteryGiftCardStat(void);
u16 BufferTMHMMoveName(void);
u16 PosieMassageServices(void);
u16 DoCritterLeagueLightingEffect(void);
u16 CapeholmGetMoveToTeachLeadCritter(void);
u16 HasLearnedAllMovesFromCapeholmTutor(void);
u16 DoQuadrixTriangleInteraction(void);
u16 SetQuadrixTrianglePalette(void);
u16 IsBadEggInParty(void);
u16 IsPlayerNotInTrainerTowerLobby(void);
u16 BrailleCursorToggle(void);
u16 PlayerPartyContainsSpeciesWithPlayerID(void);
u16 InitElevatorFloorSelectMenuPos(void);
u16 UpdateIsoldeDollCollection(void);
u16 LoopWingFlapSound(void);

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

// Cut in front of the sealed door it opens. Not built yet: the check answers
// what a test set (FALSE by default) and the opening records its call.
bool8 CutMoveGloamdellCheck(void);
void CutMoveOpenCobbledenDoor(void);
void SetCutMoveGloamdellCheckForTest(bool8 answer);
