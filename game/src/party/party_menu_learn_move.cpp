// Teaching moves in the party menu: the machine and tutor entries, the
// learned message with its fanfare, the replace and stop questions, choosing
// the move to forget on the summary screen, the replacement after the
// forget-and-learn scene, the level-up learning loop, and the move look-ups.
#include "party/party_menu_learn_move.h"

#include "battle/battle.h"
#include "constants/characters.h"
#include "constants/songs.h"
#include "critter/critter_info.h"
#include "critter/critter_moves.h"
#include "critter/critter_traits.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "item/item.h"
#include "item/item_use.h"
#include "party/critter_summary_screen.h"
#include "party/item_use_scene.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_level_up.h"
#include "party/party_menu_messages.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/sound.h"

// Teaches a creature a move from a machine, a tutor or a gained level, with one shared set of
// questions for a full move list. gPartyMenu.data[0] holds the move and data[1] the context, and
// each entry sets both before the shared tasks run. With room, the move is given at once. Without
// it, the tasks ask whether to replace a move, open the summary screen and put the new move into
// the chosen slot. The context then decides what follows: friendship and the bag for a machine,
// the script result for a tutor, or the next move for a level.
PC_ASSET_DATA(u16, sTutorMoves, TUTOR_MOVE_TABLE_COUNT);
PC_ASSET_DATA(u8, gText_CrtrCantLearnMove, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrAlreadyKnows, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrNeedsToReplaceMove, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CrtrLearnedMove3, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WhichMoveToForget, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_StopLearningMove2, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MoveNotLearned, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_12PoofForgotMove, LEARN_MOVE_TEXT_CAPACITY);

#define NO_QUEST_LOG_PARAM 0xFFFF

// The tutors past the table teach fixed moves.
static const u16 sFixedTutorMoves[TUTOR_ID_LAST + 1 - TUTOR_MOVE_TABLE_COUNT] = {338, 307, 308};
// IsMoveHm goes by this list and not by sTMHMMoves, so a change to the moves of the HM items has
// to be made here too.
static const u16 sPartyMenuHMMoves[] = {15, 19, 57, 70, 148, 249, 127};

// --- Move look-ups ---

u16 ItemIdToBattleMoveId(u16 item)
{
    // TMs and HMs share one table indexed from the first TM. Any other item gives 0, which the
    // callers compare with MOVE_NONE.
    if (item < ITEM_TM01 || item > ITEM_LAST_HM)
        return 0;
    return sTMHMMoves[item - ITEM_TM01];
}

bool8 IsMoveHm(u16 move)
{
    for (u16 hm : sPartyMenuHMMoves)
        if (hm == move)
            return TRUE;
    return FALSE;
}

u16 GetTutorMove(u8 tutor)
{
    if (tutor < TUTOR_MOVE_TABLE_COUNT)
        return sTutorMoves[tutor];
    // The fixed list continues where the table stops: id TUTOR_MOVE_TABLE_COUNT gives entry 0,
    // move 338, and the next id gives entry 1, move 307.
    if (tutor <= TUTOR_ID_LAST)
        return sFixedTutorMoves[tutor - TUTOR_MOVE_TABLE_COUNT];
    return 0;
}

// --- Helpers ---

static Critter *SelectedCritter(void)
{
    return &gPlayerParty[(u8)gPartyMenu.slotId % PARTY_SIZE];
}

// One of the LEARN_MOVE_CONTEXT values. The shared tasks branch on it, so a new entry point has to
// set data[1] before it hands over to them.
static u8 LearnContext(void)
{
    return (u8)gPartyMenu.data[1];
}

static u16 MoveToLearn(void)
{
    return (u16)gPartyMenu.data[0];
}

// A move id from the game data names no move past the table: an empty name.
static void BufferMoveName(u8 *dest, u32 destSize, u16 move)
{
    u32 n = 0;
    // Copying stops at the end mark, at MOVE_NAME_LENGTH or one short of destSize, whichever comes
    // first. The end mark is written in every case, so destSize must be at least 1; a size of 5
    // leaves room for four characters.
    if (move < MOVES_COUNT)
        for (; n + 1 < destSize && n < MOVE_NAME_LENGTH && gMoveNames[move][n] != EOS; n++)
            dest[n] = gMoveNames[move][n];
    dest[n] = EOS;
}

static void BufferNicknameAndMove(u16 move)
{
    GetCritterNickname(SelectedCritter(), gStringVar1);
    BufferMoveName(gStringVar2, sizeof(gStringVar2), move);
}

// The slot the summary screen chose; MOVE_SLOT_NONE when none.
static u8 ChosenMoveSlot(void)
{
    u8 slot = GetMoveSlotToReplace();
    // Every value outside the move slots becomes MOVE_SLOT_NONE, so callers can either compare
    // with that or test against MAX_CRITTER_MOVES.
    return slot < MAX_CRITTER_MOVES ? slot : (u8)MOVE_SLOT_NONE;
}

static u16 MoveInSlot(Critter *critter, u8 slot)
{
    return (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
}

// A machine leaves the bag when it is a TM; HMs stay.
static void RemoveTMFromBag(u16 item)
{
    if (item >= ITEM_TM01 && item <= ITEM_LAST_TM)
        RemoveBagItem(item, 1);
}

// The PP bonus belongs to the slot, so it is removed along with the old move; otherwise the new
// move would inherit it. Callers that still need the old move's id or name must read it before
// this call.
static void ReplaceMoveInSlot(Critter *critter, u8 slot, u16 move)
{
    RemoveCritterPPBonus(critter, slot);
    SetCritterMoveSlot(critter, move, slot);
}

static void Task_DoLearnedMoveFanfareAfterText(u8 taskId);
static void Task_LearnNextMoveOrClosePartyMenu(u8 taskId);
static void Task_HandleReplaceMoveYesNoInput(u8 taskId);
static void Task_HandleStopLearningMoveYesNoInput(u8 taskId);
static void Task_ShowSummaryScreenToForgetMove(u8 taskId);
static void Task_ReturnToPartyMenuWhileLearningMove(u8 taskId);
static void Task_PartyMenuReplaceMove(u8 taskId);
static void Task_TryLearningNextMoveAfterText(u8 taskId);

// --- Messages ---

void DisplayLearnMoveMessage(const u8 *str)
{
    StringExpandPlaceholders(gStringVar4, str);
    DisplayPartyMenuMessage(gStringVar4, TRUE);
    ScheduleBgCopyTilemapToVram(2);
}

void DisplayLearnMoveMessageAndClose(u8 taskId, const u8 *str)
{
    DisplayLearnMoveMessage(str);
    gTasks[taskId].func = Task_ClosePartyMenuAfterText;
}

// Fills in the names itself because the level-up path arrives here without having done so. The
// stop question also comes back here when the player decides not to give up.
static void DisplayNeedsToReplaceMove(u8 taskId)
{
    BufferNicknameAndMove(MoveToLearn());
    DisplayLearnMoveMessage(gText_CrtrNeedsToReplaceMove);
    gTasks[taskId].func = Task_ReplaceMoveYesNo;
}

// The refusals of a machine or tutor: the menu closes and nothing is used.
static bool8 RefuseMove(u8 taskId, u8 answer)
{
    // TRUE means the move was refused and the closing task is already set, so the caller just
    // returns. The names must be buffered before this, since both messages are expanded here.
    switch (answer)
    {
    case CAN_LEARN_MOVE:
        return FALSE;
    case ALREADY_KNOWS_MOVE:
        DisplayLearnMoveMessageAndClose(taskId, gText_CrtrAlreadyKnows);
        return TRUE;
    default:
        DisplayLearnMoveMessageAndClose(taskId, gText_CrtrCantLearnMove);
        return TRUE;
    }
}

// --- Machines ---

void ItemUseCB_TMHM(u8 taskId, TaskFunc task)
{
    (void)task;
    Critter *critter = SelectedCritter();
    u16 item = gSpecialVar_ItemId;
    u16 move = ItemIdToBattleMoveId(item);
    PlaySE(SE_SELECT);
    gPartyMenu.data[0] = (s16)move;
    gPartyMenu.data[1] = LEARN_MOVE_CONTEXT_TMHM;
    BufferNicknameAndMove(move);
    // An item that is no machine teaches nothing.
    u8 answer = move == MOVE_NONE ? (u8)CANNOT_LEARN_MOVE : CanCritterLearnTMTutor(critter, item, 0);
    if (RefuseMove(taskId, answer))
        return;
    // With a free slot this call already teaches the move, and the scene and messages that follow
    // only present it. Without one nothing has changed yet, and the quest log entry waits until
    // the forgotten move is known.
    if (GiveMoveToCritter(critter, move) == MOVE_GIVE_NO_ROOM)
    {
        DisplayNeedsToReplaceMove(taskId);
        return;
    }
    ItemUse_SetQuestLogEvent(QL_EVENT_USED_ITEM, critter, item, NO_QUEST_LOG_PARAM);
    // Runs if the party menu reopens after the scene. CB2_UseItem skips it when it has settled
    // friendship and the bag itself.
    gItemUseCB = ItemUseCB_LearnedMove;
    Task_DoUseItemAnim(taskId);
}

void ItemUseCB_LearnedMove(u8 taskId, TaskFunc task)
{
    (void)task;
    Task_LearnedMove(taskId);
}

void ItemUseCB_ReplaceMoveWithTMHM(u8 taskId, TaskFunc task)
{
    (void)task;
    Critter *critter = SelectedCritter();
    u8 slot = ChosenMoveSlot();
    if (slot < MAX_CRITTER_MOVES)
    {
        // The old move is read for the quest log before the next line overwrites its slot.
        // Friendship and the bag are left to Task_LearnedMove.
        ItemUse_SetQuestLogEvent(QL_EVENT_USED_ITEM, critter, gSpecialVar_ItemId, MoveInSlot(critter, slot));
        ReplaceMoveInSlot(critter, slot, MoveToLearn());
    }
    Task_LearnedMove(taskId);
}

// The counterpart of CB2_UseItem for a machine that replaces a move. Either the reopened menu runs
// ItemUseCB_ReplaceMoveWithTMHM from gItemUseCB, or all the work is done here and the menu stays
// closed. Doing both would replace the move and pay for the TM twice.
void CB2_UseTMHMAfterForgettingMove(void)
{
    if (!CRSA_IsCancelDisabled())
    {
        // Skipped before the fanfare: the party menu makes the replacement.
        InitPartyMenu(gPartyMenu.menuType, PM_LAYOUT_KEEP, gPartyMenu.action, TRUE, PM_MSG_NONE, Task_SetSacredAshCB,
                      gPartyMenu.exitCallback);
        return;
    }
    Critter *critter = SelectedCritter();
    u16 item = gSpecialVar_ItemId;
    u8 slot = ChosenMoveSlot();
    if (slot < MAX_CRITTER_MOVES)
    {
        // Kept for the quest log, because the slot holds the new move after the replacement.
        u16 forgotten = MoveInSlot(critter, slot);
        ReplaceMoveInSlot(critter, slot, ItemIdToBattleMoveId(item));
        AdjustFriendship(critter, FRIENDSHIP_EVENT_LEARN_TMHM);
        ItemUse_SetQuestLogEvent(QL_EVENT_USED_ITEM, critter, item, forgotten);
        RemoveTMFromBag(item);
    }
    SetMainCallback2(gPartyMenu.exitCallback);
}

// --- Tutors ---

void TryTutorSelectedCritter(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    Critter *critter = SelectedCritter();
    // The tutor id comes from a script: one past the known tutors teaches nothing.
    u16 tutor = gSpecialVar_0x8005;
    // The range is tested on the full u16 before the cast. An id of 256 would otherwise turn into
    // 0 and teach the first tutor's move.
    u16 move = tutor <= TUTOR_ID_LAST ? GetTutorMove((u8)tutor) : (u16)MOVE_NONE;
    gPartyMenu.data[0] = (s16)move;
    gPartyMenu.data[1] = LEARN_MOVE_CONTEXT_TUTOR;
    BufferNicknameAndMove(move);
    u8 answer = move == MOVE_NONE ? (u8)CANNOT_LEARN_MOVE : CanCritterLearnTMTutor(critter, ITEM_NONE, (u8)tutor);
    if (RefuseMove(taskId, answer))
        return;
    if (GiveMoveToCritter(critter, move) == MOVE_GIVE_NO_ROOM)
    {
        DisplayNeedsToReplaceMove(taskId);
        return;
    }
    // A tutor has no item scene, so the learned message follows directly in the menu that is
    // already open.
    Task_LearnedMove(taskId);
}

// --- Learned ---

void Task_LearnedMove(u8 taskId)
{
    // The creature already has the move when this runs. Friendship and the bag are settled for
    // machines alone; a tutor or a level-up replacement just gets the message and the fanfare.
    Critter *critter = SelectedCritter();
    if (LearnContext() == LEARN_MOVE_CONTEXT_TMHM)
    {
        AdjustFriendship(critter, FRIENDSHIP_EVENT_LEARN_TMHM);
        RemoveTMFromBag(gSpecialVar_ItemId);
    }
    BufferNicknameAndMove(MoveToLearn());
    DisplayLearnMoveMessage(gText_CrtrLearnedMove3);
    gTasks[taskId].func = Task_DoLearnedMoveFanfareAfterText;
}

static void Task_DoLearnedMoveFanfareAfterText(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PlayFanfare(FANFARE_LEARNED_MOVE);
    gTasks[taskId].func = Task_LearnNextMoveOrClosePartyMenu;
}

static void Task_LearnNextMoveOrClosePartyMenu(u8 taskId)
{
    // Both conditions must hold in the same frame, so a button pressed while the fanfare is still
    // playing does not count.
    if (!IsFanfareTaskInactive() || !(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    if (LearnContext() == LEARN_MOVE_CONTEXT_LEVEL_UP)
    {
        gTasks[taskId].func = Task_TryLearningNextMove;
        return;
    }
    // Gives the script its answer. FALSE is written in the stop question when the player gives up
    // the move.
    if (LearnContext() == LEARN_MOVE_CONTEXT_TUTOR)
        gSpecialVar_Result = TRUE;
    Task_ClosePartyMenu(taskId);
}

// --- Replace question ---

void Task_ReplaceMoveYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleReplaceMoveYesNoInput;
}

static void Task_HandleReplaceMoveYesNoInput(u8 taskId)
{
    // 0 is yes and 1 is no. B means the same as no but plays its sound here. Other results match
    // no case, so the task keeps waiting.
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        DisplayLearnMoveMessage(gText_WhichMoveToForget);
        gTasks[taskId].func = Task_ShowSummaryScreenToForgetMove;
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        StopLearningMovePrompt(taskId);
        break;
    case 1:
        StopLearningMovePrompt(taskId);
        break;
    }
}

static void Task_ShowSummaryScreenToForgetMove(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    // The summary screen is opened by the exit callback after the menu has closed, so the callback
    // must be set before Task_ClosePartyMenu.
    if (sPartyMenuInternal != nullptr)
        sPartyMenuInternal->exitCallback = CB2_ShowSummaryScreenToForgetMove;
    Task_ClosePartyMenu(taskId);
}

void CB2_ShowSummaryScreenToForgetMove(void)
{
    // Index of the last creature, with 0 for an empty party so that the subtraction does not wrap
    // around to 255.
    u8 last = gPlayerPartyCount > 0 ? (u8)(gPlayerPartyCount - 1) : 0;
    ShowSelectMoveCritterSummaryScreen(gPlayerParty, (u8)gPartyMenu.slotId, last,
                                       CB2_ReturnToPartyMenuWhileLearningMove, MoveToLearn());
}

void CB2_ReturnToPartyMenuWhileLearningMove(void)
{
    u8 slot = ChosenMoveSlot();
    // Only a machine with a chosen slot goes straight to the scene. Tutors, level-ups and a
    // machine whose choice was cancelled reopen the party menu, where the next task sorts out the
    // answer.
    if (LearnContext() == LEARN_MOVE_CONTEXT_TMHM && slot < MAX_CRITTER_MOVES)
    {
        StartUseItemAnim_ForgetMoveAndLearnTMorHM((u8)gPartyMenu.slotId, gSpecialVar_ItemId,
                                                  MoveInSlot(SelectedCritter(), slot), CB2_UseTMHMAfterForgettingMove);
        // Prepared for the case that CB2_UseTMHMAfterForgettingMove reopens the menu: it passes
        // this action on, and Task_SetSacredAshCB then runs this callback.
        gPartyMenu.action = PM_ACTION_CHOOSE;
        gItemUseCB = ItemUseCB_ReplaceMoveWithTMHM;
        return;
    }
    InitPartyMenu(PM_TYPE_FIELD, PM_LAYOUT_SINGLE, PM_ACTION_CHOOSE, TRUE, PM_MSG_NONE,
                  Task_ReturnToPartyMenuWhileLearningMove, gPartyMenu.exitCallback);
}

static void Task_ReturnToPartyMenuWhileLearningMove(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    u8 slot = ChosenMoveSlot();
    // Leaving the summary screen without a choice does not give up the move yet; the stop question
    // comes first.
    if (slot == MOVE_SLOT_NONE)
    {
        StopLearningMovePrompt(taskId);
        return;
    }
    GetCritterNickname(SelectedCritter(), gStringVar1);
    // The name of the move to be forgotten has to be taken now, while it is still in its slot. The
    // replacement waits in Task_PartyMenuReplaceMove until this message has been printed.
    BufferMoveName(gStringVar2, sizeof(gStringVar2), MoveInSlot(SelectedCritter(), slot));
    DisplayLearnMoveMessage(gText_12PoofForgotMove);
    gTasks[taskId].func = Task_PartyMenuReplaceMove;
}

static void Task_PartyMenuReplaceMove(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    u8 slot = ChosenMoveSlot();
    if (slot < MAX_CRITTER_MOVES)
        ReplaceMoveInSlot(SelectedCritter(), slot, MoveToLearn());
    Task_LearnedMove(taskId);
}

// --- Stop question ---

void StopLearningMovePrompt(u8 taskId)
{
    BufferMoveName(gStringVar2, sizeof(gStringVar2), MoveToLearn());
    DisplayLearnMoveMessage(gText_StopLearningMove2);
    gTasks[taskId].func = Task_StopLearningMoveYesNo;
}

void Task_StopLearningMoveYesNo(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    PartyMenuDisplayYesNoMenu();
    gTasks[taskId].func = Task_HandleStopLearningMoveYesNoInput;
}

// Yes means giving up the move here, while no and B return to the replace question. The player
// therefore goes back and forth between the two questions until one gets a yes.
static void Task_HandleStopLearningMoveYesNoInput(u8 taskId)
{
    switch (Menu_ProcessInputNoWrapClearOnChoose())
    {
    case 0:
        BufferNicknameAndMove(MoveToLearn());
        DisplayLearnMoveMessage(gText_MoveNotLearned);
        // A refused move does not end a level-up, since the same level may offer more moves. The
        // following task waits for the message before it looks for the next one.
        if (LearnContext() == LEARN_MOVE_CONTEXT_LEVEL_UP)
        {
            gTasks[taskId].func = Task_TryLearningNextMoveAfterText;
            break;
        }
        if (LearnContext() == LEARN_MOVE_CONTEXT_TUTOR)
            gSpecialVar_Result = FALSE;
        gTasks[taskId].func = Task_ClosePartyMenuAfterText;
        break;
    case MENU_B_PRESSED:
        PlaySE(SE_SELECT);
        DisplayNeedsToReplaceMove(taskId);
        break;
    case 1:
        DisplayNeedsToReplaceMove(taskId);
        break;
    }
}

// --- Level-up learning ---

static void HandleLevelUpMoveAnswer(u8 taskId, u16 answer)
{
    switch (answer)
    {
    case MOVE_NONE:
        PartyMenuTryEvolution(taskId);
        break;
    case MOVE_GIVE_ALREADY_KNOWN:
        gTasks[taskId].func = Task_TryLearningNextMove;
        break;
    case MOVE_GIVE_NO_ROOM:
        // The answer is just the no-room mark in this case, so the move's id comes from
        // gMoveToLearn.
        gPartyMenu.data[0] = (s16)gMoveToLearn;
        DisplayNeedsToReplaceMove(taskId);
        break;
    // Any other answer is the id of a move the creature has just learned. It is stored like the
    // others, and the fanfare task then leads back to Task_TryLearningNextMove because of the
    // level-up context.
    default:
        gPartyMenu.data[0] = (s16)answer;
        BufferNicknameAndMove(answer);
        DisplayLearnMoveMessage(gText_CrtrLearnedMove3);
        gTasks[taskId].func = Task_DoLearnedMoveFanfareAfterText;
        break;
    }
}

// Starts the loop once the fanfare is over and the player has pressed a button. The first search
// passes TRUE and the later ones in Task_TryLearningNextMove pass FALSE. The context is set here,
// before any answer can reach the shared tasks.
void Task_TryLearnNewMoves(u8 taskId)
{
    if (!WaitFanfare(FALSE) || !(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    RemoveLevelUpStatsWindow();
    gPartyMenu.data[1] = LEARN_MOVE_CONTEXT_LEVEL_UP;
    HandleLevelUpMoveAnswer(taskId, CritterTryLearningNewMove(SelectedCritter(), TRUE));
}

void Task_TryLearningNextMove(u8 taskId)
{
    HandleLevelUpMoveAnswer(taskId, CritterTryLearningNewMove(SelectedCritter(), FALSE));
}

static void Task_TryLearningNextMoveAfterText(u8 taskId)
{
    if (IsPartyMenuTextPrinterActive())
        return;
    Task_TryLearningNextMove(taskId);
}
