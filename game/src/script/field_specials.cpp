// Field specials: party and creature tests, string buffers, the PC and
// elevator animations with the floor menu, the script list menus, the screen
// shake, the speaker's text colour, nickname changes, box-full messages,
// quest-log departures, tutors, ribbons and rewards, the island puzzle, the
// league lighting and the small story helpers scripts call by number.
#include "script/field_specials.h"

#include <cstring>

#include "constants/items.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle/battle_tower.h"
#include "constants/characters.h"
#include "constants/field.h"
#include "constants/songs.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "critter/critterdex.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "frontend/diploma.h"
#include "frontend/naming_screen.h"
#include "frontend/region_map.h"
#include "gfx/field_message_box.h"
#include "gfx/font.h"
#include "gfx/list_menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/mail_data.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/critter_storage.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound.h"

#define TEXT_COLOR_UNSET 0xFF
#define TEXT_COLOR_NO_SPEAKER 3
#define GRID_OFFSET 7
#define METATILE_COLLISION_MASK 0x0C00

// Event variables and flags these specials keep.
#define VAR_MASSAGE_COOLDOWN_STEP_COUNTER 0x4025
#define VAR_MARROWCAY_ROCK_STEP_COUNTER 0x4026
#define VAR_PC_BOX_FULL_MESSAGE 0x4027
#define VAR_STARTER_CHOICE 0x4031
#define VAR_SALTMERE_STEP_COUNTER 0x4035
#define VAR_SALTMERE_STATE 0x4036
#define VAR_SALTMERE_REWARD 0x403B
#define VAR_ELEVATOR_FLOOR 0x403A
#define VAR_QUADRIX_STEP 0x403E
#define VAR_PHOTO_KIND 0x4042
#define VAR_PHOTO_MAIL_SPECIES 0x4043
#define VAR_DEPARTED_INDOOR_MAP 0x404D
#define FLAG_DEPARTURE_PENDING 0x808
#define FLAG_EFFORT_RIBBON_GIVEN 0x83B
#define FLAG_BOX_FULL_MESSAGE_SHOWN 0x843
#define FLAG_QUADRIX_SOLVED 0x848
#define FLAG_CAPEHOLM_TUTOR_FIRST 0x2DE
#define FLAG_COBBLEDEN_DOOR_OPEN 0x2E3
#define FLAG_DOLL_FIRST 0xA5
#define FLAG_DOLL_LAST 0xAC
#define FLAG_LEAGUE_LIGHTING_RUNS 2
#define FLAG_LEAGUE_LIGHTING_CANCEL 3
#define FLAG_LEAGUE_LIGHTING_FINISH 4
#define FLAG_LEAGUE_LIGHTING_PAUSE 5

#define GAME_STAT_ENTERED_HOF 10
#define GAME_STAT_HATCHED_EGGS 13
#define GAME_STAT_LINK_BATTLE_WINS 23
#define GAME_STAT_RECEIVED_RIBBONS 42

#define TYPE_GRASS 12
#define MAX_TOTAL_EVS 510
#define LANGUAGE_LOCAL 2
#define QL_EVENT_USED_CRITTER_CENTER 11
#define QL_EVENT_DEPARTED 35
#define FLDEFF_MOVE_QUADRIX_OBJECT 67

// --- Game data ---

PC_ASSET_DATA(u16, sStarterSpecies, STARTER_SPECIES_COUNT);
PC_ASSET_DATA(u8, sSlotMachineIndices, SLOT_MACHINE_INDICES_COUNT);
PC_ASSET_DATA(u16, sSaltmereDeluxeRewards, SALTMERE_DELUXE_REWARDS_COUNT);
PC_ASSET_DATA(MartMap, sMartClerkMaps, MART_MAPS_COUNT);
PC_ASSET_DATA(InsideOutsidePair, sInsideOutsidePairs, INSIDE_OUTSIDE_PAIRS_COUNT);
PC_ASSET_DATA(u16, sCritterCenter1FMaps, CRITTER_CENTER_MAPS_CAPACITY);
PC_ASSET_DATA(u16, sElevatorWindowMetatilesGoingUp, ELEVATOR_WINDOW_METATILES);
PC_ASSET_DATA(u16, sElevatorWindowMetatilesGoingDown, ELEVATOR_WINDOW_METATILES);
PC_ASSET_DATA(QuadrixCoords, sQuadrixCoords, QUADRIX_STEPS_COUNT);
PC_ASSET_DATA(u8, sQuadrixStepCaps, QUADRIX_STEPS_COUNT);
PC_ASSET_DATA(u16, sQuadrixObjectPals, QUADRIX_STEPS_COUNT *QUADRIX_PAL_COLORS);
PC_ASSET_DATA(u16, sCapeholmCompatibleSpecies, CAPEHOLM_TUTOR_COUNT);
PC_ASSET_DATA(u16, sCapeholmTutorMoves, CAPEHOLM_TUTOR_COUNT);
PC_ASSET_DATA(u16, sEliteFourLightingPalettes, ELITE_FOUR_LIGHTING_STEPS * 16);
PC_ASSET_DATA(u8, sEliteFourLightingTimers, ELITE_FOUR_LIGHTING_STEPS);
PC_ASSET_DATA(u16, sChampionRoomLightingPalettes, CHAMPION_LIGHTING_STEPS * 16);
PC_ASSET_DATA(u8, sChampionRoomLightingTimers, CHAMPION_LIGHTING_STEPS);
PC_ASSET_DATA(WindowTemplate, sElevatorCurrentFloorWindowTemplate, 1);
PC_ASSET_DATA(u8, sListMenu6Position, 2);
PC_ASSET_DATA(PcAddr, sListMenuLabels, LIST_MENU_COUNT *LIST_MENU_ITEMS_MAX);
PC_ASSET_ADDRS(sListMenuLabels, 0, 4);
PC_ASSET_DATA(u8, gText_BigGuy, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_BigGirl, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Son, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Daughter, FIELD_SPECIALS_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NowOn, FIELD_SPECIALS_TEXT_CAPACITY);

// The camera shakes and window frames of an elevator ride, by floors
// travelled (0-8).
static const u8 sElevatorAnimationDuration[ELEVATOR_MAX_FLOORS + 1] = {8, 16, 24, 32, 38, 46, 53, 56, 57};
static const u8 sElevatorWindowAnimDuration[ELEVATOR_MAX_FLOORS + 1] = {3, 6, 9, 12, 15, 18, 21, 24, 27};

// Game text of an ASCII word of capitals and digits, with its end code.
struct FloorName
{
    u8 text[8];
};

static constexpr FloorName MakeFloorName(const char *ascii)
{
    FloorName n{};
    u8 i = 0;
    for (; ascii[i] != '\0' && i < 7; i++)
    {
        char c = ascii[i];
        n.text[i] = (u8)(c >= '0' && c <= '9' ? CHAR_0 + (c - '0') : CHAR_A + (c - 'A'));
    }
    n.text[i] = EOS;
    return n;
}

static constexpr FloorName sFloorNames[ELEVATOR_FLOORS_COUNT] = {
    MakeFloorName("B4F"),
    MakeFloorName("B3F"),
    MakeFloorName("B2F"),
    MakeFloorName("B1F"),
    MakeFloorName("1F"),
    MakeFloorName("2F"),
    MakeFloorName("3F"),
    MakeFloorName("4F"),
    MakeFloorName("5F"),
    MakeFloorName("6F"),
    MakeFloorName("7F"),
    MakeFloorName("8F"),
    MakeFloorName("9F"),
    MakeFloorName("10F"),
    MakeFloorName("11F"),
    MakeFloorName("ROOFTOP"),
};

const u8 *GetElevatorFloorName(u16 floor)
{
    return floor < ELEVATOR_FLOORS_COUNT ? sFloorNames[floor].text : nullptr;
}

// --- Small helpers ---

static u8 CurrentMapGroup(void)
{
    return (u8)gSaveBlock1Ptr->location.mapGroup;
}

static u8 CurrentMapNum(void)
{
    return (u8)gSaveBlock1Ptr->location.mapNum;
}

static bool8 PlayerIsOnMap(u8 group, u8 num)
{
    return CurrentMapGroup() == group && CurrentMapNum() == num;
}

// The party slot of a special variable when it holds a creature; null for a
// slot past the party or an empty one.
static Critter *PartyCritter(u16 slot)
{
    if (slot >= PARTY_SIZE || GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr) == 0)
        return nullptr;
    return &gPlayerParty[slot];
}

static Critter *LeadCritter(void)
{
    return &gPlayerParty[GetLeadCritterIndex()];
}

static u32 PlayerTrainerId(void)
{
    const u8 *id = gSaveBlock2Ptr->playerTrainerId;
    return (u32)id[0] | ((u32)id[1] << 8) | ((u32)id[2] << 16) | ((u32)id[3] << 24);
}

// --- Creature and party tests ---

u8 GetLeadCritterIndex(void)
{
    u8 count = CalculatePlayerPartyCount();
    for (u8 i = 0; i < count && i < PARTY_SIZE; i++)
    {
        u32 species = GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species != SPECIES_EGG && species != 0)
            return i;
    }
    return 0;
}

u16 GetPartyCritterSpecies(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    return critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) : 0;
}

u16 GetLeadCritterFriendship(void)
{
    u32 friendship = GetCritterData3(LeadCritter(), CRITTER_FIELD_FRIENDSHIP, nullptr);
    if (friendship == 255)
        return 6;
    if (friendship >= 200)
        return 5;
    if (friendship >= 150)
        return 4;
    if (friendship >= 100)
        return 3;
    if (friendship >= 50)
        return 2;
    if (friendship >= 1)
        return 1;
    return 0;
}

u16 PlayerHasGrassCritterInParty(void)
{
    for (u8 i = 0; i < CalculatePlayerPartyCount() && i < PARTY_SIZE; i++)
    {
        Critter *critter = &gPlayerParty[i];
        if (!GetCritterData3(critter, CRITTER_FIELD_HAS_SPECIES, nullptr) ||
            GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
            continue;
        u32 species = GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
        if (species >= NUM_SPECIES_INFO)
            continue;
        if (gSpeciesInfo[species].types[0] == TYPE_GRASS || gSpeciesInfo[species].types[1] == TYPE_GRASS)
            return TRUE;
    }
    return FALSE;
}

u16 GetStarterSpeciesById(u16 index)
{
    return sStarterSpecies[index < STARTER_SPECIES_COUNT ? index : 0];
}

u16 GetStarterSpecies(void)
{
    return GetStarterSpeciesById(VarGet(VAR_STARTER_CHOICE));
}

static bool8 PartyHasSpeciesOrEgg(u16 species, bool8 playerIdOnly)
{
    for (u8 i = 0; i < CalculatePlayerPartyCount() && i < PARTY_SIZE; i++)
    {
        Critter *critter = &gPlayerParty[i];
        if (GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) != species)
            continue;
        if (!playerIdOnly || GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr) == PlayerTrainerId())
            return TRUE;
    }
    return FALSE;
}

u16 IsStarterFirstStageInParty(void)
{
    return PartyHasSpeciesOrEgg(GetStarterSpecies(), FALSE);
}

u16 IsThereRoomInAnyBoxForMoreCritter(void)
{
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            if (GetBoxCritterDataAt(box, pos, CRITTER_FIELD_SPECIES) == 0)
                return TRUE;
    return FALSE;
}

u16 IsCritterpoxInParty(void)
{
    return CheckPartyCritterpox(gPlayerParty, 0x3F) != 0;
}

u16 AreLeadCritterEVsMaxedOut(void)
{
    return GetCritterEVCount(LeadCritter()) >= MAX_TOTAL_EVS;
}

u16 LeadCritterHasEffortRibbon(void)
{
    return (u16)GetCritterData3(LeadCritter(), CRITTER_FIELD_EFFORT_RIBBON, nullptr);
}

u16 GiveLeadCritterEffortRibbon(void)
{
    IncrementGameStat(GAME_STAT_RECEIVED_RIBBONS);
    FlagSet(FLAG_EFFORT_RIBBON_GIVEN);
    bool8 ribbon = TRUE;
    SetCritterData(LeadCritter(), CRITTER_FIELD_EFFORT_RIBBON, &ribbon);
    return 0;
}

// Copies the nickname to gStringVar1; renamed when the language is not the
// local one or the nickname differs from the species name.
static bool8 CritterHasBeenRenamed(Critter *critter)
{
    u8 speciesName[CRITTER_NAME_LENGTH + 1];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar1);
    if (GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) != LANGUAGE_LOCAL)
        return TRUE;
    GetSpeciesName(speciesName, (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr));
    return StringCompare(speciesName, gStringVar1) != 0;
}

bool8 HasCritterBeenRenamed(u8 slot)
{
    Critter *critter = PartyCritter(slot);
    if (critter == nullptr)
    {
        gStringVar1[0] = EOS;
        return FALSE;
    }
    return CritterHasBeenRenamed(critter);
}

u16 HasLeadCritterBeenRenamed(void)
{
    return CritterHasBeenRenamed(LeadCritter());
}

u16 NameRaterWasNicknameChanged(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    if (critter == nullptr)
    {
        gStringVar1[0] = EOS;
        return FALSE;
    }
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar1);
    return StringCompare(gStringVar3, gStringVar1) != 0;
}

u16 IsCritterOTIDNotPlayers(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    gSpecialVar_Result = critter != nullptr && GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr) != PlayerTrainerId();
    return gSpecialVar_Result;
}

u16 IsCritterOTNameNotPlayers(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    if (critter == nullptr)
    {
        gStringVar1[0] = EOS;
        return FALSE;
    }
    GetCritterData3(critter, CRITTER_FIELD_OT_NAME, gStringVar1);
    return StringCompare(gSaveBlock2Ptr->playerName, gStringVar1) != 0;
}

u16 DoesPlayerPartyContainSpecies(void)
{
    return PartyHasSpeciesOrEgg(gSpecialVar_0x8004, FALSE);
}

u16 PlayerPartyContainsSpeciesWithPlayerID(void)
{
    return PartyHasSpeciesOrEgg(gSpecialVar_0x8004, TRUE);
}

u16 IsBadEggInParty(void)
{
    for (u8 i = 0; i < CalculatePlayerPartyCount() && i < PARTY_SIZE; i++)
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_IS_BAD_EGG, nullptr))
            return TRUE;
    return FALSE;
}

u32 GetPlayerTrainerId(void)
{
    return PlayerTrainerId();
}

u16 GetPlayerTrainerIdOnesDigit(void)
{
    return (u16)((PlayerTrainerId() & 0xFFFF) % 10);
}

u16 GetPlayerAvatarBike(void)
{
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ACRO_BIKE))
        return 1;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE))
        return 2;
    return 0;
}

u16 GetBattleOutcome(void)
{
    return gBattleOutcome;
}

u16 IsPlayerNotInTrainerTowerLobby(void)
{
    return !PlayerIsOnMap(2, 10);
}

u16 CheckAddCoins(void)
{
    return (u32)gSpecialVar_Result + gSpecialVar_0x8006 < 10000;
}

u8 GetUnlockedQuenbyAreas(void)
{
    static const u16 kAreaFlags[7] = {0x89B, 0x89C, 0x89D, 0x89E, 0x89F, 0x8A1, 0x8A0};
    u8 mask = 0;
    for (u8 i = 0; i < 7; i++)
        if (FlagGet(kAreaFlags[i]))
            mask |= (u8)(1 << i);
    return mask;
}

// --- String buffers ---

u16 ShowFieldMessageStringVar4(void)
{
    ShowFieldMessage(gStringVar4);
    return 0;
}

u16 BufferBigGuyOrBigGirlString(void)
{
    StringCopy(gStringVar1, gSaveBlock2Ptr->playerGender == 0 ? gText_BigGuy : gText_BigGirl);
    return 0;
}

u16 BufferSonOrDaughterString(void)
{
    StringCopy(gStringVar1, gSaveBlock2Ptr->playerGender == 0 ? gText_Son : gText_Daughter);
    return 0;
}

u16 BufferCritterNickname(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    if (critter == nullptr)
        gStringVar1[0] = EOS;
    else
        GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar1);
    StringGet_Nickname(gStringVar1);
    return 0;
}

u16 BufferCardscanTrainerName(void)
{
    CopyCardscanTrainerName5(gStringVar1);
    return 0;
}

u16 BufferTMHMMoveName(void)
{
    if (gSpecialVar_0x8004 < ITEM_TM01 || gSpecialVar_0x8004 > ITEM_LAST_HM)
        return FALSE;
    u16 move = ItemIdToBattleMoveId(gSpecialVar_0x8004);
    StringCopy(gStringVar1, gMoveNames[move < MOVES_COUNT ? move : 0]);
    return TRUE;
}

void TV_PrintIntToStringVar(u8 varIdx, s32 number)
{
    static u8 *const kStringVars[3] = {gStringVar1, gStringVar2, gStringVar3};
    if (varIdx >= 3)
        return;
    ConvertIntToDecimalStringN(kStringVars[varIdx], number, STR_CONV_MODE_LEFT_ALIGN, CountDigits(number));
}

u8 CountDigits(s32 number)
{
    s32 limit = 10;
    for (u8 digits = 1; digits <= 8; digits++, limit *= 10)
        if (number > -limit && number < limit)
            return digits;
    return 1;
}

// --- Position and flags ---

u16 GetPlayerXY(void)
{
    gSpecialVar_0x8004 = (u16)gSaveBlock1Ptr->pos.x;
    gSpecialVar_0x8005 = (u16)gSaveBlock1Ptr->pos.y;
    return 0;
}

u16 SetHiddenItemFlag(void)
{
    FlagSet(gSpecialVar_0x8004);
    return 0;
}

u16 SetSeenCritter(void)
{
    GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(gSpecialVar_0x8004), FLAG_SET_SEEN);
    return 0;
}

// --- Screens ---

u16 ShowDiploma(void)
{
    QuestLog_CutRecording();
    SetMainCallback2(CB2_ShowDiploma);
    LockPlayerFieldControls();
    return 0;
}

u16 ShowTownMap(void)
{
    QuestLog_CutRecording();
    InitRegionMapWithExitCB(REGIONMAP_TYPE_WALL, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    return 0;
}

#define MUS_CYCLING 282
#define HELPCONTEXT_SURFING 22

u16 ForcePlayerOntoBike(void)
{
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ON_FOOT))
        SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_MACH_BIKE);
    Overworld_SetSavedMusic(MUS_CYCLING);
    Overworld_ChangeMusicTo(MUS_CYCLING);
    return 0;
}

u16 ForcePlayerToStartSurfing(void)
{
    SetHelpContext(HELPCONTEXT_SURFING);
    SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_SURFING);
    return 0;
}

void ResetCyclingRoadChallengeData(void)
{
}

// --- PC animation ---

#define PC_ON_FRAMES 5
#define METATILE_PC_BEDROOM_ON 0x0C63
#define METATILE_PC_BEDROOM_OFF 0x0C62
#define METATILE_PC_ON 0x0E8A
#define METATILE_PC_OFF 0x0E8F
#define METATILE_PC_NONE 0x0C00

void GetPcCell(u8 facing, s16 *x, s16 *y)
{
    *x = (s16)(gSaveBlock1Ptr->pos.x + GRID_OFFSET);
    *y = (s16)(gSaveBlock1Ptr->pos.y + GRID_OFFSET);
    switch (facing)
    {
    case DIR_NORTH:
        (*y)--;
        break;
    case DIR_WEST:
        (*x)--;
        (*y)--;
        break;
    case DIR_EAST:
        (*x)++;
        (*y)--;
        break;
    default:
        break;
    }
}

static u16 PcMetatile(u16 kind, bool8 on)
{
    if (kind == 0)
        return on ? METATILE_PC_BEDROOM_ON : METATILE_PC_BEDROOM_OFF;
    if (kind == 1 || kind == 2)
        return on ? METATILE_PC_ON : METATILE_PC_OFF;
    return METATILE_PC_NONE;
}

static void SetPcMetatile(bool8 on)
{
    s16 x, y;
    GetPcCell(GetPlayerFacingDirection(), &x, &y);
    MapGridSetMetatileIdAt(x, y, PcMetatile(gSpecialVar_0x8004, on));
    DrawWholeMapView();
}

// data[0] frames to the next drawing (7 for the first, then 6), data[1]
// the drawings done.
static void Task_AnimatePcTurnOn(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (--data[0] > 0)
        return;
    SetPcMetatile((data[1] & 1) == 0);
    data[0] = 6;
    if (++data[1] == PC_ON_FRAMES)
        DestroyTask(taskId);
}

u16 AnimatePcTurnOn(void)
{
    if (!FuncIsActiveTask(Task_AnimatePcTurnOn))
    {
        u8 taskId = CreateTask(Task_AnimatePcTurnOn, 8);
        if (taskId != TASK_NONE)
        {
            gTasks[taskId].data[0] = 7;
            gTasks[taskId].data[1] = 0;
        }
    }
    return 0;
}

u16 AnimatePcTurnOff(void)
{
    SetPcMetatile(FALSE);
    return 0;
}

// --- Camera object ---

#define OBJ_EVENT_GFX_CAMERA 18
#define MOVEMENT_TYPE_CAMERA 8
#define CAMERA_ELEVATION 3

u16 SpawnCameraObject(void)
{
    u8 objectId = SpawnSpecialObjectEventParameterized(
        OBJ_EVENT_GFX_CAMERA, MOVEMENT_TYPE_CAMERA, LOCALID_CAMERA, (s16)(gSaveBlock1Ptr->pos.x + GRID_OFFSET),
        (s16)(gSaveBlock1Ptr->pos.y + GRID_OFFSET), CAMERA_ELEVATION);
    if (objectId >= OBJECT_EVENTS_COUNT)
        return 0;
    gObjectEvents[objectId].invisible = TRUE;
    InitCameraUpdateCallback(gObjectEvents[objectId].spriteId);
    return 0;
}

u16 RemoveCameraObject(void)
{
    InitCameraUpdateCallback(gPlayerAvatar.spriteId);
    RemoveObjectEventByLocalIdAndMap(LOCALID_CAMERA, CurrentMapNum(), CurrentMapGroup());
    return 0;
}

// --- Screen shake ---

#define SE_M_STRENGTH 207

// data[0] horizontal amount, data[1] vertical amount, data[2] shakes left,
// data[3] period, data[4] frames to the next shake.
static void Task_ShakeScreen(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (--data[4] != 0)
        return;
    data[4] = data[3];
    data[0] = (s16)-data[0];
    data[1] = (s16)-data[1];
    SetCameraPanning(data[0], data[1]);
    if (--data[2] == 0)
    {
        DestroyTask(taskId);
        ScriptContext_Enable();
        InstallCameraPanAheadCallback();
    }
}

// A count or period of 0 takes 1, so the shake ends and the script resumes.
u16 ShakeScreen(void)
{
    SetCameraPanningCallback(nullptr);
    u8 taskId = CreateTask(Task_ShakeScreen, 9);
    if (taskId == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    s16 *data = gTasks[taskId].data;
    data[0] = (s16)gSpecialVar_0x8005;
    data[1] = (s16)gSpecialVar_0x8004;
    data[2] = gSpecialVar_0x8006 != 0 ? (s16)gSpecialVar_0x8006 : 1;
    data[3] = gSpecialVar_0x8007 != 0 ? (s16)gSpecialVar_0x8007 : 1;
    if (data[2] <= 0)
        data[2] = 0x7FFF;
    if (data[3] <= 0)
        data[3] = 0x7FFF;
    data[4] = data[3];
    PlaySE(SE_M_STRENGTH);
    return 0;
}

// --- Elevator ---

#define SE_DING_DONG 66
#define SE_ELEVATOR 82

u16 GetElevatorFloor(void)
{
    u16 floor = 4;
    s8 group = gSaveBlock1Ptr->dynamicWarp.mapGroup;
    s8 num = gSaveBlock1Ptr->dynamicWarp.mapNum;
    if (group == 1)
    {
        if (num == 42)
            floor = 3;
        else if (num == 43)
            floor = 2;
        else if (num == 45)
            floor = 0;
        else if (num >= 48 && num <= 57)
            floor = (u16)(num - 43);
    }
    else if (group == 10)
    {
        if (num >= 0 && num < 5)
            floor = (u16)(num + 4);
    }
    else if (group == 2)
    {
        if (num >= 1 && num <= 9)
            floor = 15;
        else if (num == 10)
            floor = 3;
    }
    VarSet(VAR_ELEVATOR_FLOOR, floor);
    return 0;
}

static u16 sElevatorScroll;
static u16 sElevatorCursorPos;

u16 InitElevatorFloorSelectMenuPos(void)
{
    sElevatorScroll = 0;
    sElevatorCursorPos = 0;
    s8 group = gSaveBlock1Ptr->dynamicWarp.mapGroup;
    s8 num = gSaveBlock1Ptr->dynamicWarp.mapNum;
    if (group == 1)
    {
        switch (num)
        {
        case 43:
        case 56:
            sElevatorCursorPos = 1;
            break;
        case 45:
        case 55:
            sElevatorCursorPos = 2;
            break;
        case 54:
            sElevatorCursorPos = 3;
            break;
        case 53:
            sElevatorCursorPos = 4;
            break;
        case 47:
            sElevatorScroll = 5;
            sElevatorCursorPos = 5;
            break;
        case 48:
            sElevatorScroll = 5;
            sElevatorCursorPos = 4;
            break;
        case 49:
        case 50:
        case 51:
        case 52:
            sElevatorScroll = (u16)(53 - num);
            sElevatorCursorPos = 4;
            break;
        default:
            break;
        }
    }
    else if (group == 10)
    {
        if (num >= 0 && num <= 3)
            sElevatorCursorPos = (u16)(4 - num);
    }
    else if (group == 2 && num == 10)
    {
        sElevatorCursorPos = 1;
    }
    return 0;
}

// data[0] frames to the next window frame (every 6), data[1] frames
// written, data[2] frames to write, data[3] going up.
static void Task_AnimateElevatorWindowView(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (data[1] == data[2])
    {
        DestroyTask(taskId);
        return;
    }
    if (--data[0] > 0)
        return;
    data[0] = 6;
    const u16 *frames = data[3] ? sElevatorWindowMetatilesGoingUp : sElevatorWindowMetatilesGoingDown;
    const u16 *frame = frames + (data[1] % 3) * 9;
    for (u8 row = 0; row < 3; row++)
        for (u8 col = 0; col < 3; col++)
            MapGridSetMetatileIdAt(8 + col, 7 + row, frame[row * 3 + col] | METATILE_COLLISION_MASK);
    DrawWholeMapView();
    data[1]++;
}

void AnimateElevatorWindowView(u16 floors, bool8 goingUp)
{
    if (FuncIsActiveTask(Task_AnimateElevatorWindowView))
        return;
    u8 taskId = CreateTask(Task_AnimateElevatorWindowView, 8);
    if (taskId == TASK_NONE)
        return;
    s16 *data = gTasks[taskId].data;
    data[0] = 6;
    data[1] = 0;
    data[2] = sElevatorWindowAnimDuration[floors <= ELEVATOR_MAX_FLOORS ? floors : ELEVATOR_MAX_FLOORS];
    data[3] = goingUp;
}

// data[0] frames to the next toggle, data[1] shakes done, data[2] shakes to
// do, data[4] the vertical pan.
static void Task_ElevatorShake(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++data[0] != 3)
        return;
    data[0] = 0;
    data[4] = (s16)-data[4];
    SetCameraPanning(0, data[4]);
    if (++data[1] == data[2])
    {
        PlaySE(SE_DING_DONG);
        DestroyTask(taskId);
        ScriptContext_Enable();
        InstallCameraPanAheadCallback();
    }
}

u16 AnimateElevator(void)
{
    u16 floors = gSpecialVar_0x8006 > gSpecialVar_0x8005 ? (u16)(gSpecialVar_0x8006 - gSpecialVar_0x8005)
                                                         : (u16)(gSpecialVar_0x8005 - gSpecialVar_0x8006);
    if (floors > ELEVATOR_MAX_FLOORS)
        floors = ELEVATOR_MAX_FLOORS;
    bool8 goingUp = gSpecialVar_0x8006 < gSpecialVar_0x8005;
    SetCameraPanningCallback(nullptr);
    u8 taskId = CreateTask(Task_ElevatorShake, 9);
    if (taskId == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    s16 *data = gTasks[taskId].data;
    data[0] = 0;
    data[1] = 0;
    data[2] = sElevatorAnimationDuration[floors];
    data[4] = 1;
    AnimateElevatorWindowView(floors, goingUp);
    PlaySE(SE_ELEVATOR);
    return 0;
}

#define ELEVATOR_WINDOW_TILE 0x21D
#define ELEVATOR_WINDOW_PALETTE 0xD0
#define FLOOR_NAME_RIGHT_EDGE 56
#define TEXT_PRINT_AT_ONCE 0xFF

static u8 sElevatorCurrentFloorWindowId = WINDOW_NONE;

u16 DrawElevatorCurrentFloorWindow(void)
{
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return 0;
    sElevatorCurrentFloorWindowId = (u8)AddWindow(&sElevatorCurrentFloorWindowTemplate[0]);
    if (sElevatorCurrentFloorWindowId == WINDOW_NONE)
        return 0;
    LoadStdWindowGfx(sElevatorCurrentFloorWindowId, ELEVATOR_WINDOW_TILE, ELEVATOR_WINDOW_PALETTE);
    DrawStdWindowFrame(sElevatorCurrentFloorWindowId, FALSE);
    AddTextPrinterParameterized(sElevatorCurrentFloorWindowId, FONT_NORMAL, gText_NowOn, 0, 2, TEXT_PRINT_AT_ONCE,
                                nullptr);
    if (const u8 *name = GetElevatorFloorName(gSpecialVar_0x8005))
    {
        s32 width = GetStringWidth(FONT_NORMAL, name, 0);
        u8 x = width < FLOOR_NAME_RIGHT_EDGE ? (u8)(FLOOR_NAME_RIGHT_EDGE - width) : 0;
        AddTextPrinterParameterized(sElevatorCurrentFloorWindowId, FONT_NORMAL, name, x, 16, TEXT_PRINT_AT_ONCE,
                                    nullptr);
    }
    PutWindowTilemap(sElevatorCurrentFloorWindowId);
    CopyWindowToVram(sElevatorCurrentFloorWindowId, COPYWIN_FULL);
    return 0;
}

u16 CloseElevatorCurrentFloorWindow(void)
{
    if (sElevatorCurrentFloorWindowId == WINDOW_NONE)
        return 0;
    ClearStdWindowAndFrame(sElevatorCurrentFloorWindowId, TRUE);
    RemoveWindow(sElevatorCurrentFloorWindowId);
    sElevatorCurrentFloorWindowId = WINDOW_NONE;
    return 0;
}

// --- Script list menus ---

#define LIST_MENU_CANCEL_RESULT 127
#define LIST_MENU_WINDOW_PALETTE 15
#define LIST_MENU_WINDOW_BASE 56
#define LIST_MENU_SCREEN_COLUMNS 30

struct ListMenuSetting
{
    u8 shown, items, left, top, height;
    bool8 reselect;
};

static const ListMenuSetting sListMenuSettings[LIST_MENU_COUNT] = {
    {4, 9, 1, 1, 7, TRUE},
    {7, 12, 1, 1, 12, FALSE},
    {4, 4, 1, 1, 8, FALSE},
    {4, 6, 1, 1, 8, FALSE},
    {4, 4, 1, 1, 8, TRUE},
    {7, 12, 16, 1, 12, FALSE},
    {3, 3, 0, 0, 6, FALSE},
};

// The items live here, not on the heap: at most 12 a list.
static ListMenuItem sListMenuItems[LIST_MENU_ITEMS_MAX];
PC_GAME_RECORD_NAMED(sFieldSpecialsListMenuItems, sListMenuItems);
static ListMenuTemplate sFieldSpecialsListMenuTemplate;
static u16 sListMenuLastScrollPosition;
static u16 sFieldSpecialsListMenuScrollBuffer;

// Task data: 0 shown, 1 items, 2 left, 3 top, 4 width, 5 height, 6
// reselect, 7 list, 8 scroll, 9 row, 12 window, 13 list task, 14 arrows.
enum
{
    tShown = 0,
    tItems,
    tLeft,
    tTop,
    tWidth,
    tHeight,
    tReselect,
    tList,
    tScroll,
    tRow,
    tWindow = 12,
    tListTask,
    tArrows,
};

static void Task_ListMenuHandleInput(u8 taskId);
static void Task_SuspendListMenu(u8 taskId);
static void ScriptListMenuMoveCursorFunction(s32 itemIndex, bool8 onInit, ListMenu *list);
PC_GAME_FUNC(ScriptListMenuMoveCursorFunction);

static void ScriptListMenuMoveCursorFunction(s32 itemIndex, bool8 onInit, ListMenu *list)
{
    (void)itemIndex;
    if (!onInit)
        PlaySE(SE_SELECT);
    sListMenuLastScrollPosition = list->cursorPos;
}

static const u8 *ListLabel(u8 list, u8 item)
{
    if (list >= LIST_MENU_COUNT || item >= LIST_MENU_ITEMS_MAX)
        return nullptr;
    return ScriptTextAt(sListMenuLabels[list * LIST_MENU_ITEMS_MAX + item]);
}

static void CloseListMenu(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if ((u8)data[tArrows] != TASK_NONE)
        RemoveScrollIndicatorArrowPair((u8)data[tArrows]);
    if ((u8)data[tListTask] != TASK_NONE)
        DestroyListMenuTask((u8)data[tListTask], nullptr, nullptr);
    memset(sListMenuItems, 0, sizeof(sListMenuItems));
    if ((u8)data[tWindow] != WINDOW_NONE)
    {
        ClearStdWindowAndFrame((u8)data[tWindow], TRUE);
        RemoveWindow((u8)data[tWindow]);
    }
    DestroyTask(taskId);
    ScriptContext_Enable();
}

static void Task_CreateScriptListMenu(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    u8 count = (u8)data[tItems];
    data[tWindow] = WINDOW_NONE;
    data[tListTask] = TASK_NONE;
    data[tArrows] = TASK_NONE;
    LockPlayerFieldControls();
    if (count == 0 || count > LIST_MENU_ITEMS_MAX)
    {
        // Nothing to choose from: answered as a cancel.
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
        CloseListMenu(taskId);
        return;
    }
    s32 widest = 0;
    for (u8 i = 0; i < count; i++)
    {
        const u8 *label = ListLabel((u8)data[tList], i);
        sListMenuItems[i].label = label != nullptr ? PcAddrOf(label) : 0;
        sListMenuItems[i].index = i;
        if (label != nullptr)
        {
            s32 w = GetStringWidth(FONT_NORMAL, label, 0);
            if (w > widest)
                widest = w;
        }
    }
    s16 width = (s16)((widest + 9) / 8 + 1);
    if (width > LIST_MENU_SCREEN_COLUMNS - 2)
        width = LIST_MENU_SCREEN_COLUMNS - 2;
    if (data[tLeft] + width > LIST_MENU_SCREEN_COLUMNS - 1)
        data[tLeft] = (s16)(LIST_MENU_SCREEN_COLUMNS - 1 - width);
    data[tWidth] = width;
    WindowTemplate window = {0, (u8)data[tLeft], (u8)data[tTop], (u8)width, (u8)data[tHeight],
                             LIST_MENU_WINDOW_PALETTE, LIST_MENU_WINDOW_BASE};
    u16 windowId = AddWindow(&window);
    data[tWindow] = (s16)windowId;
    if (windowId != WINDOW_NONE)
        DrawStdWindowFrame((u8)windowId, FALSE);

    ListMenuTemplate &t = sFieldSpecialsListMenuTemplate;
    t = ListMenuTemplate{};
    t.items = PcAddrOf(sListMenuItems);
    t.moveCursorFunc = PcAddrOf(reinterpret_cast<const void *>(&ScriptListMenuMoveCursorFunction));
    t.totalItems = count;
    t.maxShowed = (u16)(data[tShown] != 0 && data[tShown] < count ? data[tShown] : count);
    t.windowId = (u8)windowId;
    t.item_X = 8;
    t.upText_Y = 1;
    t.cursorPal = 2;
    t.fillValue = 1;
    t.cursorShadowPal = 3;
    t.fontId = FONT_NORMAL;

    u16 scroll = (u16)data[tScroll];
    u16 row = (u16)data[tRow];
    if (scroll + t.maxShowed > count)
        scroll = (u16)(count - t.maxShowed);
    if (row >= t.maxShowed)
        row = (u16)(t.maxShowed - 1);
    data[tListTask] = ListMenuInit(&t, scroll, row);
    if (t.maxShowed < count)
    {
        sFieldSpecialsListMenuScrollBuffer = scroll;
        data[tArrows] = AddScrollIndicatorArrowPairParameterized(
            SCROLL_ARROW_UP, data[tLeft] * 8 + width * 4, data[tTop] * 8, (data[tTop] + data[tHeight]) * 8,
            count - t.maxShowed, 2000, 100, &sFieldSpecialsListMenuScrollBuffer);
    }
    CopyWindowToVram((u8)windowId, COPYWIN_FULL);
    gTasks[taskId].func = Task_ListMenuHandleInput;
}

static void Task_ListMenuHandleInput(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s32 input = ListMenu_ProcessInput((u8)data[tListTask]);
    if (input == LIST_NOTHING_CHOSEN)
        return;
    PlaySE(SE_SELECT);
    if (input == LIST_CANCEL)
    {
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
        CloseListMenu(taskId);
        return;
    }
    gSpecialVar_Result = (u16)input;
    if (data[tReselect] && input != data[tItems] - 1)
    {
        gTasks[taskId].func = Task_SuspendListMenu;
        ScriptContext_Enable();
        return;
    }
    CloseListMenu(taskId);
}

static void Task_SuspendListMenu(u8 taskId)
{
    (void)taskId;
}

u16 FieldSpecial_ListMenu(void)
{
    u16 list = gSpecialVar_0x8004;
    if (QL_AvoidDisplay(QL_DestroyAbortedDisplay))
        return 0;
    ListMenuSetting setting{};
    if (list < LIST_MENU_COUNT)
    {
        setting = sListMenuSettings[list];
        if (list == 6)
        {
            setting.left = sListMenu6Position[0];
            setting.top = sListMenu6Position[1];
        }
    }
    else
    {
        // The test list and unknown numbers start the task with every
        // setting 0: it shows no menu, answers a cancel and resumes the
        // script waiting on it.
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
    }
    u8 taskId = CreateTask(Task_CreateScriptListMenu, 8);
    if (taskId == TASK_NONE)
    {
        gSpecialVar_Result = LIST_MENU_CANCEL_RESULT;
        return 0;
    }
    s16 *data = gTasks[taskId].data;
    data[tShown] = setting.shown;
    data[tItems] = setting.items;
    data[tLeft] = setting.left;
    data[tTop] = setting.top;
    data[tHeight] = setting.height;
    data[tReselect] = setting.reselect;
    data[tList] = (s16)list;
    data[tScroll] = list == 1 ? (s16)sElevatorScroll : 0;
    data[tRow] = list == 1 ? (s16)sElevatorCursorPos : 0;
    return 0;
}

u16 ReturnToListMenu(void)
{
    u8 taskId = FindTaskIdByFunc(Task_SuspendListMenu);
    if (taskId == TASK_NONE)
        ScriptContext_Enable();
    else
        gTasks[taskId].func = Task_ListMenuHandleInput;
    return 0;
}

// --- Context text colour ---

void ResetContextNpcTextColor(void)
{
    gSelectedObjectEvent = 0;
    gSpecialVar_TextColor = TEXT_COLOR_UNSET;
}

u8 ContextNpcGetTextColor(void)
{
    if (gSpecialVar_TextColor != TEXT_COLOR_UNSET)
        return (u8)gSpecialVar_TextColor;
    if (gSelectedObjectEvent == 0 || gSelectedObjectEvent >= OBJECT_EVENTS_COUNT)
        return TEXT_COLOR_NO_SPEAKER;
    u16 graphicsId = gObjectEvents[gSelectedObjectEvent].graphicsId;
    if (graphicsId >= OBJ_EVENT_GFX_VAR_FIRST)
        graphicsId = VarGetObjectEventGraphicsId((u8)(graphicsId - OBJ_EVENT_GFX_VAR_FIRST));
    return GetColorFromTextColorTable(graphicsId);
}

// --- Nicknames ---

static void ChangeCritterNickname_CB(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    if (critter != nullptr)
        SetCritterData(critter, CRITTER_FIELD_NICKNAME, gStringVar2);
    CB2_ReturnToFieldContinueScriptPlayMapMusic();
}

// A refused rename opens no naming screen: the script that waits for its
// return (waitstate after the special) goes on in the next frame instead.
static void Task_ResumeScriptWithoutNaming(u8 taskId)
{
    ScriptContext_Enable();
    DestroyTask(taskId);
}

u16 ChangeCritterNickname(void)
{
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    if (critter == nullptr)
    {
        CreateTask(Task_ResumeScriptWithoutNaming, 10);
        return 0;
    }
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar3);
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar2);
    DoNamingScreen(NAMING_SCREEN_CRITTER, gStringVar2, (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr),
                   GetCritterGender(critter), GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr),
                   ChangeCritterNickname_CB);
    return 0;
}

static bool8 BoxSlotValid(void)
{
    return gSpecialVar_CritterBoxId < TOTAL_BOXES_COUNT && gSpecialVar_CritterBoxPos < IN_BOX_COUNT;
}

static void ChangeBoxCritterNickname_CB(void)
{
    if (BoxSlotValid())
        SetBoxCritterNickAt((u8)gSpecialVar_CritterBoxId, (u8)gSpecialVar_CritterBoxPos, gStringVar2);
    CB2_ReturnToFieldContinueScriptPlayMapMusic();
}

u16 ChangeBoxCritterNickname(void)
{
    if (!BoxSlotValid())
    {
        CreateTask(Task_ResumeScriptWithoutNaming, 10);
        return 0;
    }
    u8 box = (u8)gSpecialVar_CritterBoxId;
    u8 pos = (u8)gSpecialVar_CritterBoxPos;
    GetAndCopyBoxCritterDataAt(box, pos, CRITTER_FIELD_NICKNAME, gStringVar3);
    GetAndCopyBoxCritterDataAt(box, pos, CRITTER_FIELD_NICKNAME, gStringVar2);
    BoxCritter *boxCritter = GetBoxedCritterPtr(box, pos);
    DoNamingScreen(NAMING_SCREEN_CRITTER, gStringVar2, (u16)GetBoxCritterDataAt(box, pos, CRITTER_FIELD_SPECIES),
                   GetBoxCritterGender(boxCritter), GetBoxCritterDataAt(box, pos, CRITTER_FIELD_PERSONALITY),
                   ChangeBoxCritterNickname_CB);
    return 0;
}

// --- Boxes ---

u16 ShouldShowBoxWasFullMessage(void)
{
    if (FlagGet(FLAG_BOX_FULL_MESSAGE_SHOWN))
        return FALSE;
    if (StorageGetCurrentBox() == VarGet(VAR_PC_BOX_FULL_MESSAGE))
        return FALSE;
    FlagSet(FLAG_BOX_FULL_MESSAGE_SHOWN);
    return TRUE;
}

bool8 IsDestinationBoxFull(void)
{
    SetPCBoxToSendCritter((u8)VarGet(VAR_PC_BOX_FULL_MESSAGE));
    u8 box = StorageGetCurrentBox();
    if (box >= TOTAL_BOXES_COUNT)
        box = 0;
    for (u8 tried = 0; tried < TOTAL_BOXES_COUNT; tried++)
    {
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
        {
            if (GetBoxCritterDataAt(box, pos, CRITTER_FIELD_SPECIES) != 0)
                continue;
            if (GetPCBoxToSendCritter() != box)
                FlagClear(FLAG_BOX_FULL_MESSAGE_SHOWN);
            VarSet(VAR_PC_BOX_FULL_MESSAGE, box);
            return ShouldShowBoxWasFullMessage();
        }
        box = (u8)(box + 1 == TOTAL_BOXES_COUNT ? 0 : box + 1);
    }
    return FALSE;
}

// --- Quest-log departures ---

#define DEPARTED_GAME_CORNER 32
#define DEPARTED_SAFARI_ZONE 35

void QuestLog_CheckDepartingIndoorsMap(void)
{
    for (u8 i = 0; i < INSIDE_OUTSIDE_PAIRS_COUNT; i++)
    {
        const InsideOutsidePair &pair = sInsideOutsidePairs[i];
        if (!PlayerIsOnMap(pair.insideGroup, pair.insideNum))
            continue;
        if (i == DEPARTED_GAME_CORNER && VarGet(VAR_DEPARTED_INDOOR_MAP) == DEPARTED_SAFARI_ZONE)
            return;
        VarSet(VAR_DEPARTED_INDOOR_MAP, i);
        FlagSet(FLAG_DEPARTURE_PENDING);
        return;
    }
}

static u8 MapSectionOf(u8 group, u8 num)
{
    const MapHeader *header = Overworld_GetMapHeaderByGroupAndId(group, num);
    return header != nullptr ? header->regionMapSectionId : 0;
}

// The departure record is two bytes: the map section, then the location id.
static void RecordDeparture(u8 mapSec, u8 locationId)
{
    u16 data[2] = {(u16)(mapSec | locationId << 8), 0};
    SetQuestLogEvent(QL_EVENT_DEPARTED, data);
}

void QuestLog_TryRecordDepartedLocation(void)
{
    if (!FlagGet(FLAG_DEPARTURE_PENDING))
        return;
    u16 a = VarGet(VAR_DEPARTED_INDOOR_MAP);
    if (a >= INSIDE_OUTSIDE_PAIRS_COUNT)
        return;   // a forged index names no pair: nothing is recorded
    s16 x = gSaveBlock1Ptr->pos.x;
    s16 y = gSaveBlock1Ptr->pos.y;
    if (a == 5 && (PlayerIsOnMap(15, 0) || PlayerIsOnMap(15, 3)))
    {
        RecordDeparture(102, PlayerIsOnMap(15, 0) ? 5 : 6);
        FlagClear(FLAG_DEPARTURE_PENDING);
        return;
    }
    if (a == 3 && (PlayerIsOnMap(3, 41) || PlayerIsOnMap(3, 42)))
    {
        RecordDeparture(MapSectionOf(28, 0), PlayerIsOnMap(3, 41) ? 3 : 4);
        FlagClear(FLAG_DEPARTURE_PENDING);
        return;
    }
    const InsideOutsidePair &pair = sInsideOutsidePairs[a];
    if (!PlayerIsOnMap(pair.outsideGroup, pair.outsideNum))
        return;
    u8 location = (u8)a;
    if ((a == 22 && !(x == 15 && y == 26)) || (a == 42 && !(x == 67 && y == 15)))
        location++;
    RecordDeparture(MapSectionOf(pair.insideGroup, pair.insideNum), location);
    FlagClear(FLAG_DEPARTURE_PENDING);
    if (a == DEPARTED_SAFARI_ZONE)
    {
        VarSet(VAR_DEPARTED_INDOOR_MAP, DEPARTED_GAME_CORNER);
        FlagSet(FLAG_DEPARTURE_PENDING);
    }
}

u16 SetUsedCrtrCenterQuestLogEvent(void)
{
    SetQuestLogEvent(QL_EVENT_USED_CRITTER_CENTER, nullptr);
    return 0;
}

bool8 UsedCritterCenterWarp(void)
{
    u16 map = (u16)(((u8)gLastUsedWarp.mapGroup << 8) | (u8)gLastUsedWarp.mapNum);
    for (u8 i = 0; i < CRITTER_CENTER_MAPS_CAPACITY && sCritterCenter1FMaps[i] != 0xFFFF; i++)
        if (sCritterCenter1FMaps[i] == map)
            return TRUE;
    return FALSE;
}

// --- Tutors, ribbons and rewards ---

#define CAPEHOLM_FIRST_TUTOR_MOVE 15

u16 CapeholmGetMoveToTeachLeadCritter(void)
{
    u8 lead = GetLeadCritterIndex();
    gSpecialVar_0x8007 = lead;
    Critter *critter = &gPlayerParty[lead];
    u32 species = GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    for (u8 i = 0; i < CAPEHOLM_TUTOR_COUNT; i++)
    {
        if (species != sCapeholmCompatibleSpecies[i])
            continue;
        if (GetCritterData3(critter, CRITTER_FIELD_FRIENDSHIP, nullptr) != 255 ||
            FlagGet((u16)(FLAG_CAPEHOLM_TUTOR_FIRST + i)))
            return FALSE;
        u16 move = sCapeholmTutorMoves[i];
        StringCopy(gStringVar2, gMoveNames[move < MOVES_COUNT ? move : 0]);
        gSpecialVar_0x8005 = (u16)(CAPEHOLM_FIRST_TUTOR_MOVE + i);
        u16 filled = 0;
        for (u8 m = 0; m < MAX_CRITTER_MOVES; m++)
            if (GetCritterData3(critter, CRITTER_FIELD_MOVE1 + m, nullptr) != 0)
                filled++;
        gSpecialVar_0x8006 = filled;
        return TRUE;
    }
    return FALSE;
}

u16 HasLearnedAllMovesFromCapeholmTutor(void)
{
    u16 tutor = (u16)(gSpecialVar_0x8005 - CAPEHOLM_FIRST_TUTOR_MOVE);
    if (tutor < CAPEHOLM_TUTOR_COUNT)
        FlagSet((u16)(FLAG_CAPEHOLM_TUTOR_FIRST + tutor));
    for (u8 i = 0; i < CAPEHOLM_TUTOR_COUNT; i++)
        if (!FlagGet((u16)(FLAG_CAPEHOLM_TUTOR_FIRST + i)))
            return FALSE;
    return TRUE;
}

#define FRIENDSHIP_EVENT_MASSAGE 6

u16 PosieMassageServices(void)
{
    if (Critter *critter = PartyCritter(gSpecialVar_0x8004))
        AdjustFriendship(critter, FRIENDSHIP_EVENT_MASSAGE);
    VarSet(VAR_MASSAGE_COOLDOWN_STEP_COUNTER, 0);
    return 0;
}

#define SALTMERE_NORMAL_REWARD 11
#define SALTMERE_SPECIES_MAX 411
#define SALTMERE_TRIES 100

u16 SampleSaltmereCritter(void)
{
    u16 species = 0;
    for (u8 i = 0; i < SALTMERE_TRIES; i++)
    {
        species = (u16)(Random() % SALTMERE_SPECIES_MAX + 1);
        if (GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_GET_SEEN))
            return species;
    }
    // Counting down from the last try, wrapping from 1 to 411.
    for (u16 n = 0; n < SALTMERE_SPECIES_MAX; n++)
    {
        if (GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(species), FLAG_GET_SEEN))
            return species;
        species = species == 1 ? SALTMERE_SPECIES_MAX : (u16)(species - 1);
    }
    return species;
}

u16 SampleSaltmereReward(void)
{
    if (Random() % 100 < 30)
        return sSaltmereDeluxeRewards[Random() % SALTMERE_DELUXE_REWARDS_COUNT];
    return SALTMERE_NORMAL_REWARD;
}

u16 SampleSaltmereCritterAndReward(void)
{
    u16 state = VarGet(VAR_SALTMERE_STATE);
    if (state == 0 || state == 0xFFFF)
    {
        VarSet(VAR_SALTMERE_STATE, SampleSaltmereCritter());
        VarSet(VAR_SALTMERE_REWARD, SampleSaltmereReward());
        VarSet(VAR_SALTMERE_STEP_COUNTER, 0);
    }
    GetSpeciesName(gStringVar1, VarGet(VAR_SALTMERE_STATE));
    return 0;
}

u16 GetRandomSlotMachineId(void)
{
    return sSlotMachineIndices[Random() % SLOT_MACHINE_INDICES_COUNT];
}

u16 UpdateTrainerCardPhotoIcons(void)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = 0;
        if (PartyCritter(i) != nullptr)
            species = SpeciesToMailSpecies((u16)GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr),
                                           GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_PERSONALITY, nullptr));
        VarSet((u16)(VAR_PHOTO_MAIL_SPECIES + i), species);
    }
    VarSet(VAR_PHOTO_KIND, gSpecialVar_0x8004);
    return 0;
}

u16 StickerManGetBragFlags(void)
{
    u16 flags = 0;
    gSpecialVar_0x8004 = (u16)GetGameStat(GAME_STAT_ENTERED_HOF);
    u32 eggs = GetGameStat(GAME_STAT_HATCHED_EGGS);
    gSpecialVar_0x8005 = (u16)(eggs > 0xFFFF ? 0xFFFF : eggs);
    gSpecialVar_0x8006 = (u16)GetGameStat(GAME_STAT_LINK_BATTLE_WINS);
    if (gSpecialVar_0x8004 != 0)
        flags |= 1;
    if (gSpecialVar_0x8005 != 0)
        flags |= 2;
    if (gSpecialVar_0x8006 != 0)
        flags |= 4;
    return flags;
}

u16 UpdateIsoldeDollCollection(void)
{
    u32 entries = GetGameStat(GAME_STAT_ENTERED_HOF);
    for (u16 flag = FLAG_DOLL_FIRST; flag <= FLAG_DOLL_LAST; flag++)
        FlagSet(flag);
    u16 clear = (u16)(entries >= 200 ? 8 : entries / 25);
    for (u16 i = 0; i < clear; i++)
        FlagClear((u16)(FLAG_DOLL_FIRST + i));
    return 0;
}

u16 GetMartClerkObjectId(void)
{
    for (u8 i = 0; i < MART_MAPS_COUNT; i++)
        if (PlayerIsOnMap(sMartClerkMaps[i].mapGroup, sMartClerkMaps[i].mapNum))
            return sMartClerkMaps[i].localId;
    return 1;
}

u16 GetMysteryGiftCardStat(void)
{
    static const u8 kCardStats[5] = {3, 4, 0, 1, 2};
    return gSpecialVar_Result < 5 ? MysteryGift_GetCardStat(kCardStats[gSpecialVar_Result]) : 0;
}

// --- Story helpers ---

#define TRASH_CANS 15
#define TRASH_CAN_COLUMNS 5

// Cans 1-15, three rows of five.
u16 SetPortvaleTrashCans(void)
{
    u16 first = (u16)(Random() % TRASH_CANS + 1);
    u16 column = (u16)((first - 1) % TRASH_CAN_COLUMNS);
    u16 row = (u16)((first - 1) / TRASH_CAN_COLUMNS);
    u16 neighbours[4];
    u8 n = 0;
    if (column > 0)
        neighbours[n++] = (u16)(first - 1);
    if (column < TRASH_CAN_COLUMNS - 1)
        neighbours[n++] = (u16)(first + 1);
    if (row > 0)
        neighbours[n++] = (u16)(first - TRASH_CAN_COLUMNS);
    if (row < 2)
        neighbours[n++] = (u16)(first + TRASH_CAN_COLUMNS);
    u16 pick;
    if (n == 2)
        pick = (u16)(Random() & 1);
    else if (n == 3)
        pick = (u16)(Random() % 3);
    else
        pick = (u16)(Random() & 3);
    u16 second = neighbours[pick];
    if (second >= 16)
        second = first % TRASH_CAN_COLUMNS == 0 ? (u16)(first - 1) : (u16)(first + 1);
    gSpecialVar_0x8004 = first;
    gSpecialVar_0x8005 = second;
    return 0;
}

#define CHAMPION_ROOM_GROUP 1
#define CHAMPION_ROOM_NUM 79
#define LEAGUE_LIGHTING_PALETTE (7 * 16)

// data[0] the step, data[1] the timer, data[2] the step count, data[3] the
// champion's room.
static void LoadLeagueLightingPalette(bool8 champion, u16 step)
{
    const u16 *set = champion ? sChampionRoomLightingPalettes : sEliteFourLightingPalettes;
    LoadPalette(set + step * 16, LEAGUE_LIGHTING_PALETTE, 16 * sizeof(u16));
    ApplyGlobalTintToPaletteEntries(LEAGUE_LIGHTING_PALETTE, 16);
}

static void Task_RunCritterLeagueLightingEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (gPaletteFade.active || !FlagGet(FLAG_LEAGUE_LIGHTING_RUNS) || FlagGet(FLAG_LEAGUE_LIGHTING_PAUSE) ||
        gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return;
    if (--data[1] > 0)
        return;
    data[0] = (s16)((data[0] + 1) % data[2]);
    LoadLeagueLightingPalette(data[3], (u16)data[0]);
    const u8 *timers = data[3] ? sChampionRoomLightingTimers : sEliteFourLightingTimers;
    data[1] = timers[data[0]];
}

static void Task_CancelCritterLeagueLightingEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!FlagGet(FLAG_LEAGUE_LIGHTING_FINISH))
        return;
    LoadLeagueLightingPalette(data[3], (u16)(data[2] - 1));
    if (gPaletteFade.active)
        BlendPalettes(1 << 7, 16, RGB_BLACK);
    DestroyTask(taskId);
}

u16 DoCritterLeagueLightingEffect(void)
{
    bool8 champion = PlayerIsOnMap(CHAMPION_ROOM_GROUP, CHAMPION_ROOM_NUM);
    u8 taskId = CreateTask(FlagGet(FLAG_LEAGUE_LIGHTING_CANCEL) ? Task_CancelCritterLeagueLightingEffect
                                                                : Task_RunCritterLeagueLightingEffect,
                           8);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    data[0] = 0;
    data[2] = champion ? CHAMPION_LIGHTING_STEPS : ELITE_FOUR_LIGHTING_STEPS;
    data[3] = champion;
    if (!FlagGet(FLAG_LEAGUE_LIGHTING_CANCEL))
    {
        LoadLeagueLightingPalette(champion, 0);
        data[1] = champion ? 20 : 40;
    }
    return 0;
}

void StopCritterLeagueLightingEffectTask(void)
{
    u8 taskId = FindTaskIdByFunc(Task_RunCritterLeagueLightingEffect);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
}

#define SE_BANG 20
#define METATILE_COBBLEDEN_DOOR_OPEN 856

bool8 CutMoveGloamdellCheck(void)
{
    return !FlagGet(FLAG_COBBLEDEN_DOOR_OPEN) && PlayerIsOnMap(3, 61) && gSaveBlock1Ptr->pos.x == 24 &&
           gSaveBlock1Ptr->pos.y == 25 && GetPlayerFacingDirection() == DIR_NORTH;
}

void CutMoveOpenCobbledenDoor(void)
{
    MapGridSetMetatileIdAt(31, 31, METATILE_COBBLEDEN_DOOR_OPEN);
    DrawWholeMapView();
    PlaySE(SE_BANG);
    FlagSet(FLAG_COBBLEDEN_DOOR_OPEN);
    UnlockPlayerFieldControls();
}

// A saved puzzle step above the last counts as step 0.
static u16 QuadrixStep(void)
{
    u16 step = VarGet(VAR_QUADRIX_STEP);
    return step < QUADRIX_STEPS_COUNT ? step : 0;
}

static void Task_DoQuadrixTriangleInteraction(u8 taskId)
{
    DestroyTask(taskId);
    if (FlagGet(FLAG_QUADRIX_SOLVED))
    {
        gSpecialVar_Result = 3;
        ScriptContext_Enable();
        return;
    }
    u16 step = QuadrixStep();
    u16 taken = VarGet(VAR_MARROWCAY_ROCK_STEP_COUNTER);
    VarSet(VAR_MARROWCAY_ROCK_STEP_COUNTER, 0);
    if (step != 0 && taken > sQuadrixStepCaps[step])
    {
        VarSet(VAR_QUADRIX_STEP, 0);
        gSpecialVar_Result = 0;
    }
    else if (step == QUADRIX_STEPS_COUNT - 1)
    {
        FlagSet(FLAG_QUADRIX_SOLVED);
        gSpecialVar_Result = 2;
        ScriptContext_Enable();
    }
    else
    {
        VarSet(VAR_QUADRIX_STEP, (u16)(step + 1));
        gSpecialVar_Result = 1;
    }
}

u16 DoQuadrixTriangleInteraction(void)
{
    CreateTask(Task_DoQuadrixTriangleInteraction, 8);
    return 0;
}

#define QUADRIX_SPRITE_SLOT 10
#define QUADRIX_SPRITE_PALETTE (16 * 16 + QUADRIX_SPRITE_SLOT * 16)
#define SE_M_TELEPORT 253
#define SE_M_CONFUSE_RAY 189
#define LOCALID_QUADRIX 1

static void LoadQuadrixPalette(u16 step)
{
    LoadPalette(sQuadrixObjectPals + step * QUADRIX_PAL_COLORS, QUADRIX_SPRITE_PALETTE, QUADRIX_PAL_COLORS * sizeof(u16));
    ApplyGlobalFieldPaletteTint(QUADRIX_SPRITE_SLOT);
}

static void Task_WaitQuadrixObjectEffect(u8 taskId)
{
    if (FieldEffectActiveListContains(FLDEFF_MOVE_QUADRIX_OBJECT))
        return;
    DestroyTask(taskId);
    ScriptContext_Enable();
}

void MoveQuadrixObject(u16 step)
{
    if (step >= QUADRIX_STEPS_COUNT)
        step = 0;
    LoadQuadrixPalette(step);
    PlaySE(step == 0 ? SE_M_CONFUSE_RAY : SE_M_TELEPORT);
    s16 x = sQuadrixCoords[step].x;
    s16 y = sQuadrixCoords[step].y;
    gFieldEffectArguments[0] = 1;
    gFieldEffectArguments[1] = 56;
    gFieldEffectArguments[2] = 2;
    gFieldEffectArguments[3] = (u32)(s32)(step == 0 ? 15 : x);
    gFieldEffectArguments[4] = (u32)(s32)(step == 0 ? 12 : y);
    gFieldEffectArguments[5] = step == 0 ? 60 : 5;
    FieldEffectStart(FLDEFF_MOVE_QUADRIX_OBJECT);
    CreateTask(Task_WaitQuadrixObjectEffect, 8);
    SetObjEventTemplateCoords(LOCALID_QUADRIX, x, y);
}

u16 SetQuadrixTrianglePalette(void)
{
    LoadQuadrixPalette(QuadrixStep());
    return 0;
}

u16 BrailleCursorToggle(void)
{
    static u8 sBrailleCursorSpriteId = SPRITE_NONE;
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return 0;
    if (gSpecialVar_0x8006 != 0)
    {
        if (sBrailleCursorSpriteId != SPRITE_NONE)
            DestroyTextCursorSprite(sBrailleCursorSpriteId);
        sBrailleCursorSpriteId = SPRITE_NONE;
    }
    else
    {
        sBrailleCursorSpriteId = CreateTextCursorSprite(0, (u16)(gSpecialVar_0x8004 + 27), gSpecialVar_0x8005, 0, 0);
    }
    return 0;
}

#define SE_M_WING_ATTACK 150

// data[0] sounds left, data[1] the period, data[2] frames to the next.
static void Task_LoopWingFlapSound(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (--data[2] > 0)
        return;
    PlaySE(SE_M_WING_ATTACK);
    data[2] = data[1];
    if (--data[0] <= 0)
        DestroyTask(taskId);
}

u16 LoopWingFlapSound(void)
{
    if (gSpecialVar_0x8004 == 0)
        return 0;
    PlaySE(SE_M_WING_ATTACK);
    if (gSpecialVar_0x8004 == 1)
        return 0;
    u8 taskId = CreateTask(Task_LoopWingFlapSound, 8);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    data[0] = (s16)(gSpecialVar_0x8004 - 1);
    data[1] = gSpecialVar_0x8005 != 0 ? (s16)gSpecialVar_0x8005 : 1;
    data[2] = data[1];
    return 0;
}

u16 DoPicboxCancel(void)
{
    static const u8 kEmptyText[] = {EOS};
    AddTextPrinterParameterized(0, FONT_NORMAL, kEmptyText, 0, 1, 0, nullptr);
    PicboxCancel();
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
