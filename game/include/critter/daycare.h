// The daycare: the two-slot daycare whose pair can breed and the one-slot
// daycare, kept in the save. Depositing a party creature, counting its steps,
// the levels and moves it gains and the price on withdrawal, its mail kept
// beside it, the level menu and the script specials that drive them.
#pragma once
#include "critter/critter.h"
#include "gfx/list_menu.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define DAYCARE_CRITTER_COUNT 2
#define DAYCARE_NO_SLOT -1
#define DAYCARE_EXP_ATTEMPTS 100   // level-up attempts on withdrawal
#define DAYCARE_PRICE_PER_LEVEL 100

// Answers of GetDaycareState.
#define DAYCARE_NO_CRITTERS 0
#define DAYCARE_EGG_WAITING 1
#define DAYCARE_ONE_CRITTER 2
#define DAYCARE_TWO_CRITTERS 3

// Rows of the level menu; its answer is the slot or DAYCARE_LEVEL_MENU_EXIT_RESULT.
#define DAYCARE_LEVEL_MENU_ROWS 3
#define DAYCARE_LEVEL_MENU_EXIT_ID 5
#define DAYCARE_LEVEL_MENU_EXIT_RESULT 2
#define DAYCARE_LEVEL_MENU_TASK_PRIORITY 3
#define DAYCARE_LEVEL_TEXT_RIGHT 132   // the level text ends at this x

// The record the record-mixing exchange fills from the daycare.
struct RecordMixingDayCareMail
{
    DayCareMail mail[DAYCARE_CRITTER_COUNT];
    u32 numDaycareCritters;
    bool16 holdsItem[DAYCARE_CRITTER_COUNT];
};

// Game data: the gender signs and level prefix of the level menu, and its
// window.
#define DAYCARE_TEXT_CAPACITY 16   // chosen: each is a few characters
PC_ASSET_EXTERN(u8, gText_Lv, DAYCARE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MaleSymbol4, DAYCARE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FemaleSymbol4, DAYCARE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_GenderlessSymbol, DAYCARE_TEXT_CAPACITY);
extern WindowTemplate sDaycareLevelMenuWindowTemplate;
// The level menu's rows and list, built when it opens.
extern ListMenuItem sLevelMenuItems[DAYCARE_LEVEL_MENU_ROWS];
extern ListMenuTemplate sDaycareListMenuLevelTemplate;

// --- Script specials ---
// Nicknames of the filled slots: slot 0's to gStringVar1 with its first
// owner's name in gStringVar3, slot 1's to gStringVar2.
void GetDaycareCritterNicknames(void);
// DAYCARE_EGG_WAITING while an egg waits, else by the number of creatures.
u8 GetDaycareState(void);
// The chosen party creature's nickname to gStringVar1; its species, 0 when
// the choice names no party slot.
u16 GetSelectedCritterNicknameAndSpecies(void);
// Deposits the chosen party creature into the first empty slot; a full
// daycare or a choice outside the party changes nothing.
void StoreSelectedCritterInDaycare(void);
// Opens the party menu to choose a creature, returning to the field.
void ChooseSendDaycareCritter(void);
// Opens the level menu; the halted script resumes once it closes, with the
// slot chosen (or DAYCARE_LEVEL_MENU_EXIT_RESULT) in gSpecialVar_Result.
void ShowDaycareLevelMenu(void);
// For the slot in gSpecialVar_0x8004: levels gained (nickname to
// gStringVar1, the count to gStringVar2); 0 for an empty slot or one above 1.
u8 GetNumLevelsGainedFromDaycare(void);
// For the slot in gSpecialVar_0x8004: the price to gSpecialVar_0x8005
// (nickname to gStringVar1, price to gStringVar2); a slot above 1 does nothing.
void GetDaycareCost(void);
// Withdraws the slot in gSpecialVar_0x8004 and moves the other creature to
// slot 0; its species. A slot above 1 or a full party changes nothing and
// gives 0.
u16 TakeCritterFromDaycare(void);
// For the slot in gSpecialVar_0x8004: TRUE when its mail's names no longer
// match, with the nickname, the mail's sender and the mail's creature name
// in gStringVar1-3; FALSE for a slot above 1.
bool8 DaycareCritterReceivedMail(void);
u8 GetDaycareCritterCount(void);
// The one-slot daycare: deposit (refused while it is filled), price, whether
// it is filled, levels gained and withdrawal (refused into a full party).
void PutCritterInRoute5Daycare(void);
void GetCostToWithdrawRoute5DaycareCritter(void);
bool8 IsThereCritterInRoute5Daycare(void);
u8 GetNumLevelsGainedForRoute5DaycareCritter(void);
u16 TakeCritterFromRoute5Daycare(void);

// --- Records ---
void StoreCritterInDaycare(Critter *critter, DaycareCritter *daycareCritter);
void StoreCritterInEmptyDaycareSlot(Critter *critter, DayCare *daycare);
// 0 or 1: the first empty slot; DAYCARE_NO_SLOT when both are filled.
s8 Daycare_FindEmptySpot(DayCare *daycare);
// Moves the creature into party slot 6 and compacts the party; its species.
// With slot 6 filled nothing changes and the answer is 0.
u16 TakeSelectedCritterFromDaycare(DaycareCritter *daycareCritter);
u16 TakeSelectedCritterCritterFromDaycareShiftSlots(DayCare *daycare, u8 slot);
void ShiftDaycareSlots(DayCare *daycare);
u8 GetLevelAfterDaycareSteps(BoxCritter *boxCritter, u32 steps);
u8 GetNumLevelsGainedFromSteps(DaycareCritter *daycareCritter);
u8 GetNumLevelsGainedForDaycareCritter(DaycareCritter *daycareCritter);
u16 GetDaycareCostForSelectedCritter(DaycareCritter *daycareCritter);
u16 GetDaycareCostForCritter(DayCare *daycare, u8 slot);
void ApplyDaycareExperience(Critter *critter);
void ClearDaycareCritterMail(DayCareMail *mail);
void ClearDaycareCritter(DaycareCritter *daycareCritter);
void ClearAllDaycareData(DayCare *daycare);
u8 CountCritterInDaycare(DayCare *daycare);
void Debug_AddDaycareSteps(u16 steps);
void InitDaycareMailRecordMixing(DayCare *daycare, RecordMixingDayCareMail *mixMail);
void DayCare_GetCritterNickname(Critter *critter, u8 *dest);
void DayCare_GetBoxCritterNickname(BoxCritter *boxCritter, u8 *dest);
bool8 BufferDayCareCritterReceivedMail(DayCare *daycare, u8 slot);

// --- Gender sign after a name ---
// TRUE when the name shows the sign of a single-gender ratio (0 male,
// 254 female) and not the other one.
bool8 NameHasGenderSymbol(const u8 *name, u8 genderRatio);
u8 *AppendGenderSymbol(u8 *name, u8 gender);
u8 *AppendCritterGenderSymbol(u8 *name, BoxCritter *boxCritter);

// --- Level menu ---
void GetDaycareLevelMenuText(DayCare *daycare, u8 *dest);
void GetDaycareLevelMenuLevelText(DayCare *daycare, u8 *dest);
void DaycareAddTextPrinter(u8 windowId, const u8 *text, u32 x, u32 y);
void DaycarePrintCritterNickname(DayCare *daycare, u8 windowId, u32 slot, u32 y);
void DaycarePrintCritterLvl(DayCare *daycare, u8 windowId, u32 slot, u32 y);
void DaycarePrintCritterInfo(u8 windowId, u32 itemId, u8 y);
void Task_HandleDaycareLevelMenuInput(u8 taskId);
