// Choosing creatures for battle entry, minigames, move tutors and the
// trading board: the choose-several menu with its eligibility rules, the
// checks of a chosen group and the confirm handler, the minigame mask and
// entry, the tutors' openings and rules, and the trading board's opening.
#include "party/party_menu_battle_entry.h"

#include "critter/critter.h"
#include "critter/critter_moves.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "gfx/task.h"
#include "item/item.h"
#include "multiplayer/critter_jump.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "party/party_menu_input.h"
#include "party/party_menu_learn_move.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// Decides which party creatures may be picked for a battle, a minigame, a tutor's move or a trade,
// and opens the menu for each purpose. For battles, gPartyMenu.chooseCrittersBattleType selects
// the rules, and gSelectedOrderFromParty keeps the picks as party slot plus one, with 0 for a free
// place. The confirm task either closes the menu or shows a message and hands control back to the
// input task with the picks intact. For minigames, SetPartyCrittersAllowedInMinigame must first
// leave a bit mask in gPartyMenu.data[0], which the later checks read.
PC_ASSET_DATA(u16, sTutorLearnsets, NUM_SPECIES_INFO);
PC_ASSET_DATA(u16, gBattleTowerBannedSpecies, BATTLE_TOWER_BANNED_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrCantParticipate, BATTLE_ENTRY_TEXT_CAPACITY);

#define BANNED_SPECIES_END 0xFFFF
#define TOWER_LEVEL_TYPE_50 0
#define TOWER_LEVEL_LIMIT 50
#define UNION_ROOM_LEVEL_LIMIT 30

// Prompt messages of the checks.
#define PM_MSG_CHOOSE_CRITTER_OR_CANCEL 1
#define PM_MSG_TEACH_WHICH_CRITTER 4
#define PM_MSG_NO_CRITTER_FOR_BATTLE 14
#define PM_MSG_THREE_CRITTERS_NEEDED 17
#define PM_MSG_TWO_CRITTERS_NEEDED 18
#define PM_MSG_CRITTERS_CANT_BE_SAME 19
#define PM_MSG_NO_IDENTICAL_HOLD_ITEMS 20

// The working record's data words that hold the species and the item under
// comparison.
#define CHECK_DATA_ITEM 14
#define CHECK_DATA_SPECIES 15

#define FADE_DELAY 0
#define PALETTES_ALL_MASK 0xFFFFFFFF

// The species the berry-picking minigame admits.
#define SPECIES_BERRY_PICKER 85

// Tutors past the table teach one species each.
static const u16 sFixedTutorSpecies[TUTOR_ID_LAST + 1 - TUTOR_MOVE_TABLE_COUNT] = {3, 6, 9};

// --- Choosing several for a battle ---

void InitChooseCrittersForBattle(u8 chooseCrittersBattleType)
{
    // Picks left from an earlier choice would otherwise count as chosen in the new menu.
    ClearSelectedPartyOrder();
    InitPartyMenu(PM_TYPE_PICK_FOR_BATTLE, PM_LAYOUT_SINGLE, PM_ACTION_CHOOSE, FALSE, PM_MSG_CHOOSE_CRITTER,
                  Task_HandleChooseCritterInput, gMain.savedCallback);
    gPartyMenu.task = Task_ValidateChosenCrittersForBattle;
    // The mask limits the type to 0-3, so a 4 would be taken as 0.
    gPartyMenu.chooseCrittersBattleType = chooseCrittersBattleType & 3;
}

// The banned list ends at 0xFFFF or, when game data leaves the end out, at its
// object's last entry.
static bool8 IsBannedFromBattleTower(u16 species)
{
    for (u32 i = 0; i < BATTLE_TOWER_BANNED_CAPACITY && gBattleTowerBannedSpecies[i] != BANNED_SPECIES_END; i++)
        if (gBattleTowerBannedSpecies[i] == species)
            return TRUE;
    return FALSE;
}

bool8 GetBattleEntryEligibility(Critter *critter)
{
    // An egg is refused under every rule set, before the type is looked at.
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return FALSE;
    u32 level = GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    switch (gPartyMenu.chooseCrittersBattleType)
    {
    case CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE:
        // The cable club asks only for HP left, at any level.
        return GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
    case CHOOSE_CRITTERS_FOR_BATTLE_TOWER:
        // The level limit applies to one of the tower's level types only, while the banned list
        // below applies whichever type is set.
        if (gSaveBlock2Ptr->battleTower.battleTowerLevelType == TOWER_LEVEL_TYPE_50 && level > TOWER_LEVEL_LIMIT)
            return FALSE;
        return !IsBannedFromBattleTower((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr));
    default:
        // This limit also covers any type that has no case of its own.
        return level <= UNION_ROOM_LEVEL_LIMIT;
    }
}

// The chosen creature at an order position; null when the position is free or
// holds no party slot.
static Critter *ChosenCritter(u8 position)
{
    // A stored 3 stands for gPlayerParty[2]. Without the shift by one, party slot 0 could not be
    // told from a free place.
    u8 place = gSelectedOrderFromParty[position];
    if (place == 0 || place > PARTY_SIZE)
        return nullptr;
    return &gPlayerParty[place - 1];
}

static void SetCheckData(u8 word, u16 value)
{
    // Without a working record the value is dropped, which changes no result because CheckPair
    // compares its own local copies.
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->data[word] = (s16)value;
}

// The pair's refusal, or BATTLE_ENTRIES_OK.
static u8 CheckPair(u8 first, u8 second)
{
    Critter *a = ChosenCritter(first);
    Critter *b = ChosenCritter(second);
    // A free place cannot clash with anything.
    if (a == nullptr || b == nullptr)
        return BATTLE_ENTRIES_OK;
    u16 species = (u16)GetCritterData3(a, CRITTER_FIELD_SPECIES, nullptr);
    SetCheckData(CHECK_DATA_SPECIES, species);
    // Species are compared before items, so a pair alike in both gets the species message.
    if (GetCritterData3(b, CRITTER_FIELD_SPECIES, nullptr) == species)
        return PM_MSG_CRITTERS_CANT_BE_SAME;
    u16 item = (u16)GetCritterData3(a, CRITTER_FIELD_HELD_ITEM, nullptr);
    SetCheckData(CHECK_DATA_ITEM, item);
    // Two creatures that hold nothing are not a clash, hence the test for ITEM_NONE.
    if (item != ITEM_NONE && GetCritterData3(b, CRITTER_FIELD_HELD_ITEM, nullptr) == item)
        return PM_MSG_NO_IDENTICAL_HOLD_ITEMS;
    return BATTLE_ENTRIES_OK;
}

u8 CheckBattleEntriesAndGetMessage(void)
{
    // These are all the pairs among three places, and the first pair that clashes decides the
    // message.
    static const u8 sPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    switch (gPartyMenu.chooseCrittersBattleType)
    {
    case CHOOSE_CRITTERS_FOR_BATTLE_TOWER:
        // Looking at the last required place alone is enough only while picks fill the places from
        // the front without gaps. The union room test below relies on the same rule.
        if (gSelectedOrderFromParty[2] == 0)
            return PM_MSG_THREE_CRITTERS_NEEDED;
        for (const u8 *pair : sPairs)
        {
            u8 message = CheckPair(pair[0], pair[1]);
            if (message != BATTLE_ENTRIES_OK)
                return message;
        }
        break;
    case CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE:
        if (gSelectedOrderFromParty[1] == 0)
            return PM_MSG_TWO_CRITTERS_NEEDED;
        break;
    }
    return BATTLE_ENTRIES_OK;
}

void Task_ValidateChosenCrittersForBattle(u8 taskId)
{
    u8 message = CheckBattleEntriesAndGetMessage();
    if (message == BATTLE_ENTRIES_OK)
    {
        // The cable club has no minimum in CheckBattleEntriesAndGetMessage, so an empty selection
        // passes that check and is caught here by its first place.
        if (gSelectedOrderFromParty[0] != 0)
        {
            PlaySE(SE_SELECT);
            BeginNormalPaletteFade(PALETTES_ALL_MASK, FADE_DELAY, 0, 16, RGB_BLACK);
            gTasks[taskId].func = Task_ClosePartyMenuAndSetCB2;
            return;
        }
        message = PM_MSG_NO_CRITTER_FOR_BATTLE;
    }
    PlaySE(SE_FAILURE);
    DisplayPartyMenuStdMessage(message);
    gTasks[taskId].func = Task_ContinueChoosingCrittersForBattle;
}

void Task_ContinueChoosingCrittersForBattle(u8 taskId)
{
    // Waits for a new press of A or B so that the message stays readable. The selection is not
    // touched, and choosing goes on from where it was.
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    DisplayPartyMenuStdMessage(PM_MSG_CHOOSE_CRITTER);
    gTasks[taskId].func = Task_HandleChooseCritterInput;
}

u8 GetPartySlotEntryStatus(s8 slot)
{
    // Eligibility is tested first, so a slot that fails it is never reported as chosen.
    if (slot < 0 || slot >= PARTY_SIZE || !GetBattleEntryEligibility(&gPlayerParty[slot]))
        return ENTRY_STATUS_NOT_ELIGIBLE;
    if (HasPartySlotAlreadyBeenSelected((u8)(slot + 1)))
        return ENTRY_STATUS_CHOSEN;
    return ENTRY_STATUS_ELIGIBLE;
}

// Takes the slot counted from 1, as the picks are stored; a 0 would match any free place.
bool8 HasPartySlotAlreadyBeenSelected(u8 slot)
{
    for (u8 place : gSelectedOrderFromParty)
        if (place == slot)
            return TRUE;
    return FALSE;
}

void ClearSelectedPartyOrder(void)
{
    for (u8 &place : gSelectedOrderFromParty)
        place = 0;
}

// --- Minigames ---

u16 ChooseCritterForWirelessMinigame(void)
{
    // The 0 returned below says nothing about the choice: the chosen slot arrives later in
    // gSpecialVar_0x8004, set by TryEnterCritterForMinigame.
    InitPartyMenu(PM_TYPE_MINIGAME, PM_LAYOUT_SINGLE, PM_ACTION_MINIGAME, FALSE, PM_MSG_CHOOSE_CRITTER_OR_CANCEL,
                  Task_HandleChooseCritterInput, CB2_ReturnToFieldContinueScriptPlayMapMusic);
    return 0;
}

void SetPartyCrittersAllowedInMinigame(void)
{
    if (gPartyMenu.menuType != PM_TYPE_MINIGAME)
        return;
    u8 count = gPlayerPartyCount < PARTY_SIZE ? gPlayerPartyCount : (u8)PARTY_SIZE;
    // Bit i stands for party slot i. With slots 0 and 2 allowed the mask is 5, so
    // IsCritterAllowedInMinigame answers 1 for slot 2 and 0 for slot 1. Slots past the party count
    // keep a 0 bit.
    s16 mask = 0;
    for (u8 i = 0; i < count; i++)
    {
        Critter *critter = &gPlayerParty[i];
        // A gSpecialVar_0x8005 of 0 selects the jumping game and any other value the berry-picking
        // one.
        bool8 allowed = gSpecialVar_0x8005 == 0 ? IsCritterAllowedInCritterJump(critter)
                                                : IsCritterAllowedInTrirunnerBerryPicking(critter);
        if (allowed)
            mask |= (s16)(1 << i);
    }
    gPartyMenu.data[0] = mask;
}

bool8 IsCritterAllowedInCritterJump(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return FALSE;
    return IsSpeciesAllowedInCritterJump((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr));
}

bool8 IsCritterAllowedInTrirunnerBerryPicking(Critter *critter)
{
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return FALSE;
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) == SPECIES_BERRY_PICKER;
}

bool8 IsCritterAllowedInMinigame(u8 slot)
{
    if (slot >= PARTY_SIZE)
        return FALSE;
    // The answer is as current as the last run of SetPartyCrittersAllowedInMinigame; the creature
    // itself is not examined again.
    return (gPartyMenu.data[0] >> slot) & 1;
}

void TryEnterCritterForMinigame(u8 taskId, u8 slot)
{
    if (IsCritterAllowedInMinigame(slot))
    {
        PlaySE(SE_SELECT);
        // The slot is stored before the menu begins to close, so it is in place when the field
        // script continues.
        gSpecialVar_0x8004 = slot;
        Task_ClosePartyMenu(taskId);
        return;
    }
    PlaySE(SE_FAILURE);
    DisplayPartyMenuMessage(gText_CrtrCantParticipate, FALSE);
    ScheduleBgCopyTilemapToVram(2);
    gTasks[taskId].func = Task_ReturnToChooseCritterAfterText;
}

// --- Move tutors ---

u16 ChooseCritterForMoveTutor(void)
{
    // Tutors covered by the table let the player choose the creature through the ordinary input
    // task.
    if (gSpecialVar_0x8005 < TUTOR_MOVE_TABLE_COUNT)
    {
        InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_TUTOR, FALSE, PM_MSG_TEACH_WHICH_CRITTER,
                      Task_HandleChooseCritterInput, CB2_ReturnToFieldContinueScriptPlayMapMusic);
        return 0;
    }
    // The script has already chosen the creature: the attempt starts once the
    // opening fade ends.
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_TUTOR, FALSE, PM_MSG_NONE, TryTutorSelectedCritter,
                  CB2_ReturnToFieldContinueScriptPlayMapMusic);
    // A slot at or past PARTY_SIZE falls back to slot 0, so the attempt works on a valid index.
    gPartyMenu.slotId = (s8)(gSpecialVar_0x8007 < PARTY_SIZE ? gSpecialVar_0x8007 : 0);
    return 0;
}

// Serves machines and tutors alike: an item from ITEM_TM01 up selects the machine path and tutor
// is ignored, while a lower item, such as the 0 passed for tutors, selects the tutor path.
u8 CanCritterLearnTMTutor(Critter *critter, u16 item, u8 tutor)
{
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return CANNOT_LEARN_MOVE_IS_EGG;
    u16 move;
    if (item >= ITEM_TM01)
    {
        // Items past the machines teach nothing.
        u32 machine = item - ITEM_TM01;
        // The range test must precede both the narrowing to u8 and the index into sTMHMMoves. With
        // NUM_MACHINE_ITEMS machines, the last valid index is one less.
        if (machine >= NUM_MACHINE_ITEMS || !CanCritterLearnTMHM(critter, (u8)machine))
            return CANNOT_LEARN_MOVE;
        move = sTMHMMoves[machine];
    }
    else
    {
        if (!CanLearnTutorMove((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), tutor))
            return CANNOT_LEARN_MOVE;
        move = GetTutorMove(tutor);
    }
    // Tested last, so a creature that may not learn the move is reported as unable even if it
    // already knows it.
    if (CritterKnowsMove(critter, move))
        return ALREADY_KNOWS_MOVE;
    return CAN_LEARN_MOVE;
}

bool8 CanLearnTutorMove(u16 species, u8 tutor)
{
    if (tutor > TUTOR_ID_LAST)
        return FALSE;
    // The first tutor past the table admits species 3, the next species 6 and the one after that
    // species 9.
    if (tutor >= TUTOR_MOVE_TABLE_COUNT)
        return species == sFixedTutorSpecies[tutor - TUTOR_MOVE_TABLE_COUNT];
    if (species >= NUM_SPECIES_INFO)
        return FALSE;
    // Each species has one word with bit n for tutor n: a value of 5 admits tutors 0 and 2.
    return (sTutorLearnsets[species] >> tutor) & 1;
}

u16 PcTutorMove(u8 tutor)
{
    return GetTutorMove(tutor);
}

bool8 PcSpeciesCanLearnTutor(u16 species, u8 tutor)
{
    return CanLearnTutorMove(species, tutor);
}

// --- Trading board ---

void ChooseCritterForTradingBoard(u8 menuType, MainCallback exitCallback)
{
    // The caller supplies both the menu type and the way out, and no eligibility rule is set here.
    InitPartyMenu(menuType, PM_LAYOUT_SINGLE, PM_ACTION_CHOOSE, FALSE, PM_MSG_CHOOSE_CRITTER,
                  Task_HandleChooseCritterInput, exitCallback);
}
