// The party menu's script specials: the plain and relearner picks with the
// field fade-in that resumes the script, the daycare choice and the move
// deleter's specials on the picked creature.
#include "party/party_menu_specials.h"

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critter_moves.h"
#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/party_menu_input.h"
#include "script/event_data.h"
#include "script/script.h"

// Opens the party menu for scripts and serves the move deleter once a creature is picked. A plain
// or relearner pick locks the field controls and fades out, and a task then opens the menu; on the
// way back CB2_FadeFromPartyMenu starts a second task, which unlocks the controls and resumes the
// script after the fade-in. The functions that read the picked creature take its slot from
// gSpecialVar_0x8004 and, where a move is meant, the move slot from gSpecialVar_0x8005.
#define PM_MSG_CHOOSE_CRITTER_2 15

// The creature a special names in gSpecialVar_0x8004; null for a slot past
// the party (7 after a cancel), which reads as empty.
static Critter *SelectedCritter(void)
{
    if (gSpecialVar_0x8004 >= PARTY_SIZE)
        return nullptr;
    return &gPlayerParty[gSpecialVar_0x8004];
}

// --- Picking a creature ---

static void OpenPickAfterFade(u8 menuType)
{
    u8 taskId = CreateTask(Task_ChoosePartyCritter, 10);
    // Without the task nothing would open the menu and lead on to the unlock, so the controls are
    // not locked and no fade starts.
    if (taskId >= NUM_TASKS)
        return;
    LockPlayerFieldControls();
    gTasks[taskId].data[0] = menuType;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
}

// The 0 is not the pick: at this point the fade has just begun and the menu is not open yet.
u16 ChoosePartyCritter(void)
{
    OpenPickAfterFade(PM_TYPE_PICK_ONE);
    return 0;
}

u16 ChooseCritterForMoveRelearner(void)
{
    OpenPickAfterFade(PM_TYPE_RELEARNER);
    return 0;
}

void Task_ChoosePartyCritter(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    gPaletteFade.bufferTransferDisabled = TRUE;
    ChoosePartyCritterByMenuType((u8)gTasks[taskId].data[0]);
    DestroyTask(taskId);
}

void ChoosePartyCritterByMenuType(u8 menuType)
{
    gFieldCallback2 = CB2_FadeFromPartyMenu;
    InitPartyMenu(menuType, PM_LAYOUT_SINGLE, PM_ACTION_PICK_AND_CLOSE, FALSE, PM_MSG_CHOOSE_CRITTER,
                  Task_HandleChooseCritterInput, CB2_ReturnToField);
}

// Opens the menu at once, with no fade-out or control lock of its own, but returns through the
// same field callback, which unlocks the controls.
void ChooseCritterForDaycare(void)
{
    gFieldCallback2 = CB2_FadeFromPartyMenu;
    InitPartyMenu(PM_TYPE_DAYCARE, PM_LAYOUT_SINGLE, 0, FALSE, PM_MSG_CHOOSE_CRITTER_2, Task_HandleChooseCritterInput,
                  CB2_ReturnToField);
}

// --- Back on the field ---

bool8 CB2_FadeFromPartyMenu(void)
{
    FadeInFromBlack();
    CreateTask(Task_PartyMenuWaitForFade, 10);
    return TRUE;
}

void Task_PartyMenuWaitForFade(u8 taskId)
{
    if (!IsWeatherNotFadingIn())
        return;
    DestroyTask(taskId);
    UnlockPlayerFieldControls();
    ScriptContext_Enable();
}

// --- Move deleter ---

u16 SelectMoveDeleterMove(void)
{
    // A slot past the party opens nothing: the screen returns to the field
    // at once and the script goes on with 0x8005 as it was.
    ShowSelectMoveCritterSummaryScreen(gPlayerParty, (u8)gSpecialVar_0x8004, (u8)(gPlayerPartyCount - 1),
                                       CB2_ReturnToField, 0);
    SetCritterSummaryScreenMode(CRSS_MODE_FORGET_MOVE);
    gFieldCallback = FieldCB_ContinueScriptHandleMusic;
    return 0;
}

u16 GetNumMovesSelectedCritterHas(void)
{
    gSpecialVar_Result = 0;
    Critter *critter = SelectedCritter();
    if (critter == nullptr)
        return gSpecialVar_Result;
    // Every slot is looked at, so a gap does not end the count: moves in slots 0, 1 and 3 give 3.
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        if (GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr) != MOVE_NONE)
            gSpecialVar_Result++;
    return gSpecialVar_Result;
}

u16 BufferMoveDeleterNicknameAndMove(void)
{
    // Both strings are emptied first, so an early return leaves blank text rather than what an
    // earlier use put there.
    gStringVar1[0] = EOS;
    gStringVar2[0] = EOS;
    Critter *critter = SelectedCritter();
    if (critter == nullptr || gSpecialVar_0x8005 >= MAX_CRITTER_MOVES)
        return 0;
    u16 move = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + gSpecialVar_0x8005, nullptr);
    GetCritterNickname(critter, gStringVar1);
    // A name is read no farther than its entry, even when it has no end mark.
    const u8 *name = move < MOVES_COUNT ? gMoveNames[move] : nullptr;
    u32 i = 0;
    for (; name != nullptr && i < MOVE_NAME_LENGTH && name[i] != EOS; i++)
        gStringVar2[i] = name[i];
    gStringVar2[i] = EOS;
    return 0;
}

// The emptied slot is swapped step by step to the end: deleting slot 1 of A, B, C, D gives A, -,
// C, D, then A, C, -, D, then A, C, D, -. The PP bonus is removed before the swaps, so the empty
// slot carries none along.
u16 MoveDeleterForgetMove(void)
{
    Critter *critter = SelectedCritter();
    if (critter == nullptr || gSpecialVar_0x8005 >= MAX_CRITTER_MOVES)
        return 0;
    u8 slot = (u8)gSpecialVar_0x8005;
    SetCritterMoveSlot(critter, MOVE_NONE, slot);
    RemoveCritterPPBonus(critter, slot);
    for (u8 i = slot; i < MAX_CRITTER_MOVES - 1; i++)
        ShiftMoveSlot(critter, i, (u8)(i + 1));
    return 0;
}

// Swaps the two slots with their PP and PP bonuses rather than copying one way, so all the old
// values are read before the first write.
void ShiftMoveSlot(Critter *critter, u8 slotTo, u8 slotFrom)
{
    if (slotTo >= MAX_CRITTER_MOVES || slotFrom >= MAX_CRITTER_MOVES)
        return;
    u16 moveTo = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slotTo, nullptr);
    u16 moveFrom = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slotFrom, nullptr);
    u8 ppTo = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + slotTo, nullptr);
    u8 ppFrom = (u8)GetCritterData3(critter, CRITTER_FIELD_PP1 + slotFrom, nullptr);
    u8 bonuses = (u8)GetCritterData3(critter, CRITTER_FIELD_PP_BONUSES, nullptr);
    u8 maskTo = gPPUpGetMask[slotTo];
    u8 maskFrom = gPPUpGetMask[slotFrom];
    // The bonuses share one byte, two bits to a slot. For example 0x39 holds 1, 2, 3, 0 for slots
    // 0 to 3; swapping slots 1 and 2 reads 2 and 3, clears both fields to leave 0x01, then writes
    // 3 << 2 and 2 << 4, giving 0x2D.
    u8 bonusTo = (u8)(((bonuses & maskTo) >> (2 * slotTo)) & 3);
    u8 bonusFrom = (u8)(((bonuses & maskFrom) >> (2 * slotFrom)) & 3);
    bonuses &= (u8) ~(maskTo | maskFrom);
    bonuses |= (u8)(bonusFrom << (2 * slotTo) | bonusTo << (2 * slotFrom));
    SetCritterData(critter, CRITTER_FIELD_MOVE1 + slotTo, &moveFrom);
    SetCritterData(critter, CRITTER_FIELD_MOVE1 + slotFrom, &moveTo);
    SetCritterData(critter, CRITTER_FIELD_PP1 + slotTo, &ppFrom);
    SetCritterData(critter, CRITTER_FIELD_PP1 + slotFrom, &ppTo);
    SetCritterData(critter, CRITTER_FIELD_PP_BONUSES, &bonuses);
}

u16 IsSelectedCritterEgg(void)
{
    Critter *critter = SelectedCritter();
    gSpecialVar_Result = critter != nullptr && GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) ? 1 : 0;
    return gSpecialVar_Result;
}
