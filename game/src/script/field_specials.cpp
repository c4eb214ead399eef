// Field specials: game data, party and creature tests, string buffers, the
// speaker's text colour, nickname changes, box-full messages, quest-log
// departures, tutors, ribbons and rewards, hidden items and the step counters
// scripts call by number. The specials that run a scene on the field are in
// field_specials_scenes.cpp.
#include "field_specials_internal.h"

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

// Game text of an ASCII word of capitals and digits, with its end code.
struct FloorName
{
    // Seven characters and the end code fill this exactly, and ROOFTOP uses all of it.
    u8 text[8];
};

// Evaluated at compile time for the table below. Text past seven characters is cut so that the end
// code still fits. Anything that is not a digit is taken as a capital letter, so "B4F" becomes
// CHAR_A + 1, CHAR_0 + 4, CHAR_A + 5, EOS; a space or small letter would give a wrong code.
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

// The position in this list is the floor number passed to GetElevatorFloorName: B4F is 0, 1F is 4,
// ROOFTOP is 15. Inserting or moving a name changes what existing floor numbers show.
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

// The pointer leads into the static table, so it stays valid and must not be freed. Callers have
// to handle null for a floor past the table.
const u8 *GetElevatorFloorName(u16 floor)
{
    return floor < ELEVATOR_FLOORS_COUNT ? sFloorNames[floor].text : nullptr;
}

// --- Small helpers ---

// The party slot of a special variable when it holds a creature; null for a
// slot past the party or an empty one.
static Critter *PartyCritter(u16 slot)
{
    // The range test has to come first: it keeps a slot number taken from a script variable from
    // indexing past the party array.
    if (slot >= PARTY_SIZE || GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr) == 0)
        return nullptr;
    return &gPlayerParty[slot];
}

// Does not return null, unlike PartyCritter. With no hatched creature in the party it yields slot
// 0, whatever that holds.
static Critter *LeadCritter(void)
{
    return &gPlayerParty[GetLeadCritterIndex()];
}

// Puts the ID together byte by byte, lowest first, so neither alignment nor host byte order
// matters. Bytes 0x39, 0x30, 0, 0 give 0x3039, which is 12345.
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
        // Eggs are passed over, so a party of egg, egg, creature has its lead in slot 2.
        if (species != SPECIES_EGG && species != 0)
            return i;
    }
    // Slot 0 also stands for "none found", so callers can't tell an empty or all-egg party from a
    // real lead in the first slot.
    return 0;
}

u16 GetPartyCritterSpecies(void)
{
    // The slot comes from gSpecialVar_0x8004, which the script must set first. An egg reports the
    // egg value instead of the species inside, and a bad or empty slot reports 0.
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    return critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) : 0;
}

u16 GetLeadCritterFriendship(void)
{
    u32 friendship = GetCritterData3(LeadCritter(), CRITTER_FIELD_FRIENDSHIP, nullptr);
    // The tests run from the highest tier down, so each one needs only its lower bound: 254 falls
    // through to 5, 200 also gives 5, 199 gives 4, and only an exact 255 gives 6.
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
        // Keeps a species number outside the table from reading past gSpeciesInfo.
        if (species >= NUM_SPECIES_INFO)
            continue;
        if (gSpeciesInfo[species].types[0] == TYPE_GRASS || gSpeciesInfo[species].types[1] == TYPE_GRASS)
            return TRUE;
    }
    return FALSE;
}

u16 GetStarterSpeciesById(u16 index)
{
    // An index past the list falls back to the first starter, so a bad value in VAR_STARTER_CHOICE
    // still gives a valid table read.
    return sStarterSpecies[index < STARTER_SPECIES_COUNT ? index : 0];
}

u16 GetStarterSpecies(void)
{
    return GetStarterSpeciesById(VarGet(VAR_STARTER_CHOICE));
}

// Shared scan behind the species specials. It compares the species-or-egg field, so an unhatched
// egg does not count as the species it will become. With playerIdOnly set, a match from another
// trainer is skipped and the search goes on, since a later slot may hold the player's own.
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
    // Stops at the first free slot; only a completely full storage makes the scan visit each
    // position.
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
    // The ribbon statistic goes up on each call, whether or not the lead already had the ribbon;
    // LeadCritterHasEffortRibbon is the test for that.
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
    // The language test comes before the name comparison because GetSpeciesName supplies this
    // game's own name: a foreign creature counts as renamed without comparing. By then gStringVar1
    // is already filled on both paths.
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
        // Empties the buffer so that a message using it does not show a name left by an earlier
        // special.
        gStringVar1[0] = EOS;
        return FALSE;
    }
    return CritterHasBeenRenamed(critter);
}

u16 HasLeadCritterBeenRenamed(void)
{
    return CritterHasBeenRenamed(LeadCritter());
}

// Compares the present nickname with gStringVar3, where ChangeCritterNickname saved the old one.
// It is meaningful only after that special, with gSpecialVar_0x8004 unchanged and gStringVar3 not
// reused in between.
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
    // The answer is both stored in gSpecialVar_Result and returned. A bad or empty slot gives 0,
    // the same answer as for a creature of the player's own.
    gSpecialVar_Result = critter != nullptr && GetCritterData3(critter, CRITTER_FIELD_OT_ID, nullptr) != PlayerTrainerId();
    return gSpecialVar_Result;
}

// Judges by the trainer's name alone, so another trainer who has the player's name is not told
// apart here; IsCritterOTIDNotPlayers compares the ID. The name is left in gStringVar1 for the
// script's text.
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
    // Only the low 16 bits count, as the mask comes before the remainder: ID 123456 is cut to
    // 57920 and gives 0, not 6.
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
    // TRUE everywhere except on map 2, 10.
    return !PlayerIsOnMap(2, 10);
}

u16 CheckAddCoins(void)
{
    // gSpecialVar_Result is an input here: the coins held, to which gSpecialVar_0x8006 is added.
    // The sum is made in 32 bits, so it can't wrap back into range. 9990 + 9 passes, while 9990 +
    // 10 reaches the limit of 10000 and fails.
    return (u32)gSpecialVar_Result + gSpecialVar_0x8006 < 10000;
}

u8 GetUnlockedQuenbyAreas(void)
{
    // The position in this list is the bit number in the mask, and the last two flags are not in
    // numeric order: 0x8A1 sets bit 5 and 0x8A0 sets bit 6. With only 0x89B and 0x8A1 set the mask
    // is 1 + 32 = 33.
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
    // For an item outside the TM and HM range gStringVar1 keeps its old text, so the script has to
    // look at the result before it prints the name.
    if (gSpecialVar_0x8004 < ITEM_TM01 || gSpecialVar_0x8004 > ITEM_LAST_HM)
        return FALSE;
    u16 move = ItemIdToBattleMoveId(gSpecialVar_0x8004);
    // A move number past the table uses entry 0 rather than reading beyond gMoveNames.
    StringCopy(gStringVar1, gMoveNames[move < MOVES_COUNT ? move : 0]);
    return TRUE;
}

void TV_PrintIntToStringVar(u8 varIdx, s32 number)
{
    static u8 *const kStringVars[3] = {gStringVar1, gStringVar2, gStringVar3};
    // An index other than 0, 1 or 2 is ignored and no buffer changes.
    if (varIdx >= 3)
        return;
    ConvertIntToDecimalStringN(kStringVars[varIdx], number, STR_CONV_MODE_LEFT_ALIGN, CountDigits(number));
}

// Finds the first power of ten that the number lies strictly between, in either sign. For 999 the
// limits 10 and 100 fail and 1000 fits, giving 3; -45 gives 2, as the minus sign is not counted; 0
// gives 1.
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

// --- Context text colour ---

void ResetContextNpcTextColor(void)
{
    // Index 0 means "nobody selected" to ContextNpcGetTextColor, so clearing both values here
    // makes it answer TEXT_COLOR_NO_SPEAKER until one of them is set again.
    gSelectedObjectEvent = 0;
    gSpecialVar_TextColor = TEXT_COLOR_UNSET;
}

u8 ContextNpcGetTextColor(void)
{
    // A colour set by a script wins over the one that would follow from the speaker's graphics.
    if (gSpecialVar_TextColor != TEXT_COLOR_UNSET)
        return (u8)gSpecialVar_TextColor;
    if (gSelectedObjectEvent == 0 || gSelectedObjectEvent >= OBJECT_EVENTS_COUNT)
        return TEXT_COLOR_NO_SPEAKER;
    u16 graphicsId = gObjectEvents[gSelectedObjectEvent].graphicsId;
    // Graphics ids from OBJ_EVENT_GFX_VAR_FIRST up do not name a picture but a variable that holds
    // one: the first plus 2 asks for variable 2. The id must be resolved before the colour table
    // is searched.
    if (graphicsId >= OBJ_EVENT_GFX_VAR_FIRST)
        graphicsId = VarGetObjectEventGraphicsId((u8)(graphicsId - OBJ_EVENT_GFX_VAR_FIRST));
    return GetColorFromTextColorTable(graphicsId);
}

// --- Nicknames ---

static void ChangeCritterNickname_CB(void)
{
    // A callback gets no arguments, so the slot is looked up again from gSpecialVar_0x8004, which
    // must stay the same while the naming screen is open. gStringVar2 is the buffer that screen
    // was given for the new name.
    Critter *critter = PartyCritter(gSpecialVar_0x8004);
    if (critter != nullptr)
        SetCritterData(critter, CRITTER_FIELD_NICKNAME, gStringVar2);
    // Runs even when the slot was rejected, because the waiting script goes on only through this
    // return to the field.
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
    // Two copies are needed: gStringVar2 is handed to the naming screen for editing, while
    // gStringVar3 keeps the old name for NameRaterWasNicknameChanged.
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar3);
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar2);
    DoNamingScreen(NAMING_SCREEN_CRITTER, gStringVar2, (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr),
                   GetCritterGender(critter), GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr),
                   ChangeCritterNickname_CB);
    return 0;
}

static bool8 BoxSlotValid(void)
{
    // Tests the variables at full width, before the casts to u8 in the callers: a box number of
    // 256 would become 0 after the cast and pass for the first box.
    return gSpecialVar_CritterBoxId < TOTAL_BOXES_COUNT && gSpecialVar_CritterBoxPos < IN_BOX_COUNT;
}

static void ChangeBoxCritterNickname_CB(void)
{
    // Box and position are read from the variables again after the naming screen, so they are
    // tested again before the write.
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
    // As with party creatures, gStringVar3 keeps the old name and gStringVar2 is the one edited.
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

// Searches from the current box onward for the first free slot, stores that box in
// VAR_PC_BOX_FULL_MESSAGE and returns whether the message is due, not whether a box is full.
// Example: box 2 is current and full, 2 was the last destination, and box 3 has room. The flag is
// cleared, the variable becomes 3, and as 2 differs from 3 the result is TRUE.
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
            // A new destination allows the message once more. Both this and the VarSet must come
            // before ShouldShowBoxWasFullMessage, which reads the flag and the variable.
            if (GetPCBoxToSendCritter() != box)
                FlagClear(FLAG_BOX_FULL_MESSAGE_SHOWN);
            VarSet(VAR_PC_BOX_FULL_MESSAGE, box);
            return ShouldShowBoxWasFullMessage();
        }
        // Wraps from the last box to the first, so boxes before the current one are tried too.
        box = (u8)(box + 1 == TOTAL_BOXES_COUNT ? 0 : box + 1);
    }
    // With no free slot anywhere the stored destination and the flag stay as they were.
    return FALSE;
}

// --- Quest-log departures ---

#define DEPARTED_GAME_CORNER 32
// These numbers, like the 3, 5, 22 and 42 used further down, are positions in sInsideOutsidePairs,
// so the order of that table must not change.
#define DEPARTED_SAFARI_ZONE 35

// First half of the departure record: notes which pair's inside map the player is on and raises
// the pending flag. QuestLog_TryRecordDepartedLocation later reads the index and writes the event.
// The first matching pair wins.
void QuestLog_CheckDepartingIndoorsMap(void)
{
    for (u8 i = 0; i < INSIDE_OUTSIDE_PAIRS_COUNT; i++)
    {
        const InsideOutsidePair &pair = sInsideOutsidePairs[i];
        if (!PlayerIsOnMap(pair.insideGroup, pair.insideNum))
            continue;
        // While pair 35 is stored, being on the inside map of pair 32 must not replace it, or the
        // departure from 35 would be lost. The recording function switches to 32 itself once 35 is
        // written.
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
    // The shift binds tighter than the or, so section 102 with location 5 gives 0x0566.
    u16 data[2] = {(u16)(mapSec | locationId << 8), 0};
    SetQuestLogEvent(QL_EVENT_DEPARTED, data);
}

// Does nothing until the player stands on an outside map that belongs to the stored pair. Until
// then the flag stays set and a later call tries again; once the event is written the flag is
// cleared, so a departure is logged once.
void QuestLog_TryRecordDepartedLocation(void)
{
    if (!FlagGet(FLAG_DEPARTURE_PENDING))
        return;
    u16 a = VarGet(VAR_DEPARTED_INDOOR_MAP);
    if (a >= INSIDE_OUTSIDE_PAIRS_COUNT)
        return;   // a forged index names no pair: nothing is recorded
    s16 x = gSaveBlock1Ptr->pos.x;
    s16 y = gSaveBlock1Ptr->pos.y;
    // Pair 5 can be left to two different maps, so it is handled before the general test: map 15,
    // 0 records location 5 and map 15, 3 records 6, both under the fixed section 102.
    if (a == 5 && (PlayerIsOnMap(15, 0) || PlayerIsOnMap(15, 3)))
    {
        RecordDeparture(102, PlayerIsOnMap(15, 0) ? 5 : 6);
        FlagClear(FLAG_DEPARTURE_PENDING);
        return;
    }
    // Pair 3 also has two outside maps, recorded as locations 3 and 4. The section is taken from
    // map 28, 0 rather than from the pair.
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
    // Pairs 22 and 42 have one outside map but are told apart by where the player stands: at 15,
    // 26 pair 22 records location 22, anywhere else on that map 23.
    if ((a == 22 && !(x == 15 && y == 26)) || (a == 42 && !(x == 67 && y == 15)))
        location++;
    RecordDeparture(MapSectionOf(pair.insideGroup, pair.insideNum), location);
    FlagClear(FLAG_DEPARTURE_PENDING);
    // Leaving 35 leads on to a second departure: pair 32 is stored and the flag raised again,
    // after the clear above, so the next record is for 32.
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
    // Group in the high byte, number in the low one: group 5, number 4 is 0x0504. The casts to u8
    // keep a negative number from filling the high byte.
    u16 map = (u16)(((u8)gLastUsedWarp.mapGroup << 8) | (u8)gLastUsedWarp.mapNum);
    // The list ends at 0xFFFF or at its capacity, and the capacity is tested first so that a full
    // list is not read past its end.
    for (u8 i = 0; i < CRITTER_CENTER_MAPS_CAPACITY && sCritterCenter1FMaps[i] != 0xFFFF; i++)
        if (sCritterCenter1FMaps[i] == map)
            return TRUE;
    return FALSE;
}

// --- Tutors, ribbons and rewards ---

#define CAPEHOLM_FIRST_TUTOR_MOVE 15

// Besides the answer it leaves data for the script: the lead's slot in gSpecialVar_0x8007, and on
// TRUE also the move's name in gStringVar2, the tutor move number in gSpecialVar_0x8005 and the
// count of known moves in gSpecialVar_0x8006.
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
        // The lead must have the full friendship of 255 and its move must not have been taught
        // yet. Only the first table entry for the species is considered.
        if (GetCritterData3(critter, CRITTER_FIELD_FRIENDSHIP, nullptr) != 255 ||
            FlagGet((u16)(FLAG_CAPEHOLM_TUTOR_FIRST + i)))
            return FALSE;
        u16 move = sCapeholmTutorMoves[i];
        StringCopy(gStringVar2, gMoveNames[move < MOVES_COUNT ? move : 0]);
        // Tutor moves are numbered from 15, so table entry 1 gives 16.
        // HasLearnedAllMovesFromCapeholmTutor subtracts the same base.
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
    // Expects the number left in gSpecialVar_0x8005 by CapeholmGetMoveToTeachLeadCritter. A value
    // below 15 wraps to a large one, 14 becoming 65535, fails the range test and marks nothing, so
    // the call is then a plain check.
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
    // The cooldown restarts even when the slot was empty and no friendship was given.
    VarSet(VAR_MASSAGE_COOLDOWN_STEP_COUNTER, 0);
    return 0;
}

#define SALTMERE_NORMAL_REWARD 11
#define SALTMERE_SPECIES_MAX 411
#define SALTMERE_TRIES 100

// Picks a species the player has seen. Up to 100 random tries come first; the walk after them
// tests each of the 411 numbers once, so it finds a seen species if there is one. With none seen,
// it comes back round to the last random number and returns that.
u16 SampleSaltmereCritter(void)
{
    u16 species = 0;
    for (u8 i = 0; i < SALTMERE_TRIES; i++)
    {
        // The remainder is 0 to 410, so adding 1 gives 1 to 411 and leaves out species 0.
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
    // The values 0 to 29 of 100 pass, a chance of about 30 percent; a second random number then
    // picks the reward.
    if (Random() % 100 < 30)
        return sSaltmereDeluxeRewards[Random() % SALTMERE_DELUXE_REWARDS_COUNT];
    return SALTMERE_NORMAL_REWARD;
}

u16 SampleSaltmereCritterAndReward(void)
{
    u16 state = VarGet(VAR_SALTMERE_STATE);
    // VAR_SALTMERE_STATE holds 0 before the first request, 0xFFFF once
    // IncrementSaltmereStepCounter has ended one, and otherwise the wanted species. A request
    // still running is kept, so asking again names the same creature.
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
        // Empty slots are written as 0 too, or creatures from an earlier photo would remain in
        // them.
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
    // Limited before the cast, as 65536 eggs would otherwise be cut to 0 and lose their flag
    // below.
    gSpecialVar_0x8005 = (u16)(eggs > 0xFFFF ? 0xFFFF : eggs);
    gSpecialVar_0x8006 = (u16)GetGameStat(GAME_STAT_LINK_BATTLE_WINS);
    // One bit for each record that is not zero: 3 hall of fame entries, no eggs and 12 link wins
    // give 1 + 4 = 5.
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
    // All flags are set first and then cleared from the start, so the result depends only on the
    // present count and not on earlier calls.
    for (u16 flag = FLAG_DOLL_FIRST; flag <= FLAG_DOLL_LAST; flag++)
        FlagSet(flag);
    // One flag for every 25 entries, at most 8: 60 entries clear two and 200 or more clear eight.
    // The limit is applied before the cast, so a huge count can't wrap.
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
    // Object 1 is the answer on a map that is not in the table.
    return 1;
}

u16 GetMysteryGiftCardStat(void)
{
    // Translates the script's number, passed in gSpecialVar_Result, to the order
    // MysteryGift_GetCardStat uses: 0 asks for stat 3 and 2 for stat 0. Numbers from 5 up give 0.
    static const u8 kCardStats[5] = {3, 4, 0, 1, 2};
    return gSpecialVar_Result < 5 ? MysteryGift_GetCardStat(kCardStats[gSpecialVar_Result]) : 0;
}

// --- Hidden items and step counters ---

u16 GetHiddenItemAttr(u32 hiddenItem, u8 attribute)
{
    switch (attribute)
    {
    case HIDDEN_ITEM_ITEM:
        return (u16)(hiddenItem & 0xFFFF);
    case HIDDEN_ITEM_FLAG:
        // The word stores only an offset from flag 1000, so hidden items can use flags 1000 to
        // 1255.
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
    // Stops at 500 instead of wrapping, so a finished cooldown stays finished until
    // PosieMassageServices sets the counter to 0.
    if (count < 500)
        VarSet(VAR_MASSAGE_COOLDOWN_STEP_COUNTER, (u16)(count + 1));
}

void IncrementSaltmereStepCounter(void)
{
    // Steps count only once a request has been made.
    if (VarGet(VAR_SALTMERE_STATE) == 0)
        return;
    u16 count = (u16)(VarGet(VAR_SALTMERE_STEP_COUNTER) + 1);
    // The 250th step ends the request: a count of 249 becomes 250, the state turns to 0xFFFF and
    // counting restarts at 0. SampleSaltmereCritterAndReward then draws a new species and reward.
    if (count >= 250)
    {
        VarSet(VAR_SALTMERE_STATE, 0xFFFF);
        count = 0;
    }
    VarSet(VAR_SALTMERE_STEP_COUNTER, count);
}

void IncrementMarrowcayRockStepCount(void)
{
    // Steps on other maps leave the counter as it is, so it goes on from the same value when the
    // player returns.
    if (gSaveBlock1Ptr->location.mapGroup != MARROWCAY_ROCK_MAP_GROUP ||
        gSaveBlock1Ptr->location.mapNum != MARROWCAY_ROCK_MAP_NUM)
        return;
    u16 count = (u16)(VarGet(VAR_MARROWCAY_ROCK_STEP_COUNTER) + 1);
    // The stored value runs from 0 to 99: the step after 99 puts it back to 0.
    VarSet(VAR_MARROWCAY_ROCK_STEP_COUNTER, count >= 100 ? 0 : count);
}
