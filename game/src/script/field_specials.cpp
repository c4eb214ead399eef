// Field specials. Built so far: forgetting the talking character's text
// colour, the lead creature of the party and the digit count of a number;
// there is no cycling road record to reset yet, and the island areas
// reached are those tests set.
#include "script/field_specials.h"

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "overworld/overworld.h"
#include "script/event_data.h"

#define TEXT_COLOR_UNSET 0xFF
#define QUENBY_AREAS_MASK 0x7F

static u8 sUnlockedQuenbyAreas;

void ResetCyclingRoadChallengeData(void)
{
}

void ResetContextNpcTextColor(void)
{
    gSpecialVar_TextColor = TEXT_COLOR_UNSET;
}

bool8 UsedCritterCenterWarp(void)
{
    FieldPlaceholderCalled("UsedCritterCenterWarp");
    return FALSE;
}

u8 GetLeadCritterIndex(void)
{
    u8 count = CalculatePlayerPartyCount();
    for (u8 i = 0; i < count && i < PARTY_SIZE; i++)
    {
        u32 species = GetCritterData2(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species != SPECIES_EGG && species != 0)
            return i;
    }
    return 0;
}

u8 CountDigits(s32 number)
{
    s32 limit = 10;
    for (u8 digits = 1; digits <= 8; digits++, limit *= 10)
        if (number > -limit && number < limit)
            return digits;
    return 1;
}

// --- Island areas ---

u8 GetUnlockedQuenbyAreas(void)
{
    return sUnlockedQuenbyAreas;
}

void SetUnlockedQuenbyAreasForTest(u8 mask)
{
    sUnlockedQuenbyAreas = mask & QUENBY_AREAS_MASK;
}

// --- Specials not built yet ---

// The list-menu special; its name is the list menu record's with a prefix,
// since one name cannot be both.
u16 FieldSpecial_ListMenu(void)
{
    FieldPlaceholderCalled("ListMenu");
    return 0;
}

u16 HasLeadCritterBeenRenamed(void)
{
    FieldPlaceholderCalled("HasLeadCritterBeenRenamed");
    return 0;
}

u16 NameRaterWasNicknameChanged(void)
{
    FieldPlaceholderCalled("NameRaterWasNicknameChanged");
    return 0;
}

u16 BufferCritterNickname(void)
{
    FieldPlaceholderCalled("BufferCritterNickname");
    return 0;
}

u16 IsCritterOTIDNotPlayers(void)
{
    FieldPlaceholderCalled("IsCritterOTIDNotPlayers");
    return 0;
}

u16 ShowFieldMessageStringVar4(void)
{
    FieldPlaceholderCalled("ShowFieldMessageStringVar4");
    return 0;
}

u16 GetPlayerXY(void)
{
    FieldPlaceholderCalled("GetPlayerXY");
    return 0;
}

u16 GetPlayerTrainerIdOnesDigit(void)
{
    FieldPlaceholderCalled("GetPlayerTrainerIdOnesDigit");
    return 0;
}

u16 BufferBigGuyOrBigGirlString(void)
{
    FieldPlaceholderCalled("BufferBigGuyOrBigGirlString");
    return 0;
}

u16 BufferSonOrDaughterString(void)
{
    FieldPlaceholderCalled("BufferSonOrDaughterString");
    return 0;
}

u16 SetHiddenItemFlag(void)
{
    FieldPlaceholderCalled("SetHiddenItemFlag");
    return 0;
}

u16 ChangeCritterNickname(void)
{
    FieldPlaceholderCalled("ChangeCritterNickname");
    return 0;
}

u16 GetBattleOutcome(void)
{
    FieldPlaceholderCalled("GetBattleOutcome");
    return 0;
}

u16 AnimatePcTurnOn(void)
{
    FieldPlaceholderCalled("AnimatePcTurnOn");
    return 0;
}

u16 AnimatePcTurnOff(void)
{
    FieldPlaceholderCalled("AnimatePcTurnOff");
    return 0;
}

u16 GetElevatorFloor(void)
{
    FieldPlaceholderCalled("GetElevatorFloor");
    return 0;
}

u16 GetPlayerAvatarBike(void)
{
    FieldPlaceholderCalled("GetPlayerAvatarBike");
    return 0;
}

u16 GetLeadCritterFriendship(void)
{
    FieldPlaceholderCalled("GetLeadCritterFriendship");
    return 0;
}

u16 ShowTownMap(void)
{
    FieldPlaceholderCalled("ShowTownMap");
    return 0;
}

u16 ShowDiploma(void)
{
    FieldPlaceholderCalled("ShowDiploma");
    return 0;
}

u16 AnimateElevator(void)
{
    FieldPlaceholderCalled("AnimateElevator");
    return 0;
}

u16 SpawnCameraObject(void)
{
    FieldPlaceholderCalled("SpawnCameraObject");
    return 0;
}

u16 RemoveCameraObject(void)
{
    FieldPlaceholderCalled("RemoveCameraObject");
    return 0;
}

u16 BufferCardscanTrainerName(void)
{
    FieldPlaceholderCalled("BufferCardscanTrainerName");
    return 0;
}

u16 GetRandomSlotMachineId(void)
{
    FieldPlaceholderCalled("GetRandomSlotMachineId");
    return 0;
}

u16 LeadCritterHasEffortRibbon(void)
{
    FieldPlaceholderCalled("LeadCritterHasEffortRibbon");
    return 0;
}

u16 GiveLeadCritterEffortRibbon(void)
{
    FieldPlaceholderCalled("GiveLeadCritterEffortRibbon");
    return 0;
}

u16 AreLeadCritterEVsMaxedOut(void)
{
    FieldPlaceholderCalled("AreLeadCritterEVsMaxedOut");
    return 0;
}

u16 PlayerHasGrassCritterInParty(void)
{
    FieldPlaceholderCalled("PlayerHasGrassCritterInParty");
    return 0;
}

u16 IsStarterFirstStageInParty(void)
{
    FieldPlaceholderCalled("IsStarterFirstStageInParty");
    return 0;
}

u16 IsThereRoomInAnyBoxForMoreCritter(void)
{
    FieldPlaceholderCalled("IsThereRoomInAnyBoxForMoreCritter");
    return 0;
}

u16 DrawElevatorCurrentFloorWindow(void)
{
    FieldPlaceholderCalled("DrawElevatorCurrentFloorWindow");
    return 0;
}

u16 IsCritterpoxInParty(void)
{
    FieldPlaceholderCalled("IsCritterpoxInParty");
    return 0;
}

u16 ShakeScreen(void)
{
    FieldPlaceholderCalled("ShakeScreen");
    return 0;
}

u16 GetPartyCritterSpecies(void)
{
    FieldPlaceholderCalled("GetPartyCritterSpecies");
    return 0;
}

u16 IsCritterOTNameNotPlayers(void)
{
    FieldPlaceholderCalled("IsCritterOTNameNotPlayers");
    return 0;
}

u16 ForcePlayerOntoBike(void)
{
    FieldPlaceholderCalled("ForcePlayerOntoBike");
    return 0;
}

u16 ReturnToListMenu(void)
{
    FieldPlaceholderCalled("ReturnToListMenu");
    return 0;
}

u16 DoPicboxCancel(void)
{
    FieldPlaceholderCalled("DoPicboxCancel");
    return 0;
}

u16 SetPortvaleTrashCans(void)
{
    FieldPlaceholderCalled("SetPortvaleTrashCans");
    return 0;
}

u16 SampleSaltmereCritterAndReward(void)
{
    FieldPlaceholderCalled("SampleSaltmereCritterAndReward");
    return 0;
}

u16 CheckAddCoins(void)
{
    FieldPlaceholderCalled("CheckAddCoins");
    return 0;
}

u16 CloseElevatorCurrentFloorWindow(void)
{
    FieldPlaceholderCalled("CloseElevatorCurrentFloorWindow");
    return 0;
}

u16 ForcePlayerToStartSurfing(void)
{
    FieldPlaceholderCalled("ForcePlayerToStartSurfing");
    return 0;
}

static u16 sStarterSpeciesForTest;

u16 GetStarterSpecies(void)
{
    FieldPlaceholderCalled("GetStarterSpecies");
    return sStarterSpeciesForTest;
}

void SetStarterSpeciesForTest(u16 species)
{
    sStarterSpeciesForTest = species;
}

u16 SetSeenCritter(void)
{
    FieldPlaceholderCalled("SetSeenCritter");
    return 0;
}

u16 ShouldShowBoxWasFullMessage(void)
{
    FieldPlaceholderCalled("ShouldShowBoxWasFullMessage");
    return 0;
}

u16 ChangeBoxCritterNickname(void)
{
    FieldPlaceholderCalled("ChangeBoxCritterNickname");
    return 0;
}

u16 UpdateTrainerCardPhotoIcons(void)
{
    FieldPlaceholderCalled("UpdateTrainerCardPhotoIcons");
    return 0;
}

u16 StickerManGetBragFlags(void)
{
    FieldPlaceholderCalled("StickerManGetBragFlags");
    return 0;
}

u16 SetUsedCrtrCenterQuestLogEvent(void)
{
    FieldPlaceholderCalled("SetUsedCrtrCenterQuestLogEvent");
    return 0;
}

u16 DoesPlayerPartyContainSpecies(void)
{
    FieldPlaceholderCalled("DoesPlayerPartyContainSpecies");
    return 0;
}

u16 GetMartClerkObjectId(void)
{
    FieldPlaceholderCalled("GetMartClerkObjectId");
    return 0;
}

u16 GetMysteryGiftCardStat(void)
{
    FieldPlaceholderCalled("GetMysteryGiftCardStat");
    return 0;
}

u16 BufferTMHMMoveName(void)
{
    FieldPlaceholderCalled("BufferTMHMMoveName");
    return 0;
}

u16 PosieMassageServices(void)
{
    FieldPlaceholderCalled("PosieMassageServices");
    return 0;
}

u16 DoCritterLeagueLightingEffect(void)
{
    FieldPlaceholderCalled("DoCritterLeagueLightingEffect");
    return 0;
}

u16 CapeholmGetMoveToTeachLeadCritter(void)
{
    FieldPlaceholderCalled("CapeholmGetMoveToTeachLeadCritter");
    return 0;
}

u16 HasLearnedAllMovesFromCapeholmTutor(void)
{
    FieldPlaceholderCalled("HasLearnedAllMovesFromCapeholmTutor");
    return 0;
}

u16 DoQuadrixTriangleInteraction(void)
{
    FieldPlaceholderCalled("DoQuadrixTriangleInteraction");
    return 0;
}

u16 SetQuadrixTrianglePalette(void)
{
    FieldPlaceholderCalled("SetQuadrixTrianglePalette");
    return 0;
}

u16 IsBadEggInParty(void)
{
    FieldPlaceholderCalled("IsBadEggInParty");
    return 0;
}

u16 IsPlayerNotInTrainerTowerLobby(void)
{
    FieldPlaceholderCalled("IsPlayerNotInTrainerTowerLobby");
    return 0;
}

u16 BrailleCursorToggle(void)
{
    FieldPlaceholderCalled("BrailleCursorToggle");
    return 0;
}

u16 PlayerPartyContainsSpeciesWithPlayerID(void)
{
    FieldPlaceholderCalled("PlayerPartyContainsSpeciesWithPlayerID");
    return 0;
}

u16 InitElevatorFloorSelectMenuPos(void)
{
    FieldPlaceholderCalled("InitElevatorFloorSelectMenuPos");
    return 0;
}

u16 UpdateIsoldeDollCollection(void)
{
    FieldPlaceholderCalled("UpdateIsoldeDollCollection");
    return 0;
}

u16 LoopWingFlapSound(void)
{
    FieldPlaceholderCalled("LoopWingFlapSound");
    return 0;
}

// --- Hidden items and step counters ---

u16 GetHiddenItemAttr(u32 hiddenItem, u8 attribute)
{
    switch (attribute)
    {
    case HIDDEN_ITEM_ITEM:
        return (u16)(hiddenItem & 0xFFFF);
    case HIDDEN_ITEM_FLAG:
        return (u16)(((hiddenItem >> 16) & 0xFF) + 1000);
    case HIDDEN_ITEM_QUANTITY:
        return (u16)((hiddenItem >> 24) & 0x7F);
    case HIDDEN_ITEM_UNDERFOOT:
        return (u16)(hiddenItem >> 31);
    default:
        return 1;
    }
}

#define VAR_MASSAGE_COOLDOWN_STEP_COUNTER 0x4025
#define VAR_MARROWCAY_ROCK_STEP_COUNTER 0x4026
#define VAR_SALTMERE_STEP_COUNTER 0x4035
#define VAR_SALTMERE_STATE 0x4036
#define MARROWCAY_ROCK_MAP_GROUP 2
#define MARROWCAY_ROCK_MAP_NUM 56

void RunMassageCooldownStepCounter(void)
{
    u16 count = VarGet(VAR_MASSAGE_COOLDOWN_STEP_COUNTER);
    if (count < 500)
        VarSet(VAR_MASSAGE_COOLDOWN_STEP_COUNTER, (u16)(count + 1));
}

void IncrementSaltmereStepCounter(void)
{
    if (VarGet(VAR_SALTMERE_STATE) == 0)
        return;
    u16 count = (u16)(VarGet(VAR_SALTMERE_STEP_COUNTER) + 1);
    if (count >= 250)
    {
        VarSet(VAR_SALTMERE_STATE, 0xFFFF);
        count = 0;
    }
    VarSet(VAR_SALTMERE_STEP_COUNTER, count);
}

void IncrementMarrowcayRockStepCount(void)
{
    if (gSaveBlock1Ptr->location.mapGroup != MARROWCAY_ROCK_MAP_GROUP ||
        gSaveBlock1Ptr->location.mapNum != MARROWCAY_ROCK_MAP_NUM)
        return;
    u16 count = (u16)(VarGet(VAR_MARROWCAY_ROCK_STEP_COUNTER) + 1);
    VarSet(VAR_MARROWCAY_ROCK_STEP_COUNTER, count >= 100 ? 0 : count);
}

// --- Cut's sealed door (not built yet) ---

static bool8 sCutMoveGloamdellCheckAnswer;

bool8 CutMoveGloamdellCheck(void)
{
    FieldPlaceholderCalled("CutMoveGloamdellCheck");
    return sCutMoveGloamdellCheckAnswer;
}

void CutMoveOpenCobbledenDoor(void)
{
    FieldPlaceholderCalled("CutMoveOpenCobbledenDoor");
}

void SetCutMoveGloamdellCheckForTest(bool8 answer)
{
    sCutMoveGloamdellCheckAnswer = answer;
}
