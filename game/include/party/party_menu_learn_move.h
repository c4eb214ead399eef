// Teaching moves in the party menu: machines, tutors and the moves of a new
// level, with the replace and stop questions, forgetting a move through the
// summary screen, and the move look-ups other subsystems use.
#pragma once
#include "critter/critter.h"
#include "critter/critter_traits.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

// gPartyMenu.data[1]: what teaches the move in gPartyMenu.data[0].
#define LEARN_MOVE_CONTEXT_TMHM 0
#define LEARN_MOVE_CONTEXT_LEVEL_UP 1
#define LEARN_MOVE_CONTEXT_TUTOR 2

#define ITEM_LAST_TM 338   // machines up to this one are used up; the rest stay
#define ITEM_LAST_HM 346

#define TUTOR_MOVE_TABLE_COUNT 15   // tutor ids 0-14 read the table
#define TUTOR_ID_LAST 17            // 15-17 teach fixed moves
#define MOVE_SLOT_NONE 4            // the summary screen was left without a choice

#define FANFARE_LEARNED_MOVE 257
#define QL_EVENT_USED_ITEM 4

// Capacity of the texts below (chosen).
#define LEARN_MOVE_TEXT_CAPACITY 128

// --- Game data ---
PC_ASSET_EXTERN(u16, sTutorMoves, TUTOR_MOVE_TABLE_COUNT);
PC_ASSET_EXTERN(u8, gText_CrtrCantLearnMove, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrAlreadyKnows, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrNeedsToReplaceMove, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrLearnedMove3, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WhichMoveToForget, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_StopLearningMove2, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveNotLearned, LEARN_MOVE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_12PoofForgotMove, LEARN_MOVE_TEXT_CAPACITY);

// --- Move look-ups ---
// The move a machine item (289-346) teaches; 0 for any other item.
u16 ItemIdToBattleMoveId(u16 item);
// TRUE for the seven moves the hidden machines teach.
bool8 IsMoveHm(u16 move);
// The move of a tutor id (0-17); 0 for any other id.
u16 GetTutorMove(u8 tutor);

// --- Messages ---
// Expands the text into gStringVar4 and prints it, kept open.
void DisplayLearnMoveMessage(const u8 *str);
// The same, then closes the menu once it has been read.
void DisplayLearnMoveMessageAndClose(u8 taskId, const u8 *str);

// --- Machines ---
void ItemUseCB_TMHM(u8 taskId, TaskFunc task);
// The second stages after the item-use scene was skipped.
void ItemUseCB_LearnedMove(u8 taskId, TaskFunc task);
void ItemUseCB_ReplaceMoveWithTMHM(u8 taskId, TaskFunc task);
// After the forget-and-learn scene.
void CB2_UseTMHMAfterForgettingMove(void);

// --- Tutors ---
// The tutor's attempt on the selected creature, once the fade-in has ended.
void TryTutorSelectedCritter(u8 taskId);

// --- The conversation ---
void Task_LearnedMove(u8 taskId);
void Task_ReplaceMoveYesNo(u8 taskId);
void Task_StopLearningMoveYesNo(u8 taskId);
void StopLearningMovePrompt(u8 taskId);
void CB2_ShowSummaryScreenToForgetMove(void);
void CB2_ReturnToPartyMenuWhileLearningMove(void);

// --- Level-up learning ---
// Entered after the level-up window: on A or B removes it and offers the
// moves of the new level one after the other, then tries evolution.
void Task_TryLearnNewMoves(u8 taskId);
void Task_TryLearningNextMove(u8 taskId);
