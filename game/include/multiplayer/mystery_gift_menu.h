// The mystery gift screen: looking at the saved wonder card or news, tossing
// the card, receiving and sending; its set-up, header and dialog routines.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MG_TEXT_CAPACITY 192        // chosen: room for one message of game text
#define MG_BORDER_GFX_CAPACITY 0x400   // chosen: compressed tiles of the checkerboard border
#define MG_MAIN_WINDOWS 3
#define MG_CLIENT_MSG_SIZE 64

// Windows of the screen.
#define MG_WIN_HEADER 0
#define MG_WIN_MESSAGE 1
#define MG_WIN_MENU 2

// Task states.
#define MG_STATE_TO_MAIN_MENU 0
#define MG_STATE_MAIN_MENU 1
#define MG_STATE_DONT_HAVE_ANY 2
#define MG_STATE_SOURCE_PROMPT 3
#define MG_STATE_SOURCE_PROMPT_INPUT 4
#define MG_STATE_CLIENT_LINK_START 5
#define MG_STATE_CLIENT_LINK_WAIT 6
#define MG_STATE_CLIENT_COMMUNICATING 7
#define MG_STATE_CLIENT_LINK 8
#define MG_STATE_CLIENT_YES_NO 9
#define MG_STATE_CLIENT_MESSAGE 10
#define MG_STATE_CLIENT_ASK_TOSS 11
#define MG_STATE_CLIENT_ASK_TOSS_UNRECEIVED 12
#define MG_STATE_CLIENT_LINK_END 13
#define MG_STATE_CLIENT_COMM_COMPLETED 14
#define MG_STATE_CLIENT_RESULT_MSG 15
#define MG_STATE_SAVE_LOAD_GIFT 17
#define MG_STATE_LOAD_GIFT 18
#define MG_STATE_HANDLE_GIFT_INPUT 20
#define MG_STATE_HANDLE_GIFT_SELECT 21
#define MG_STATE_ASK_TOSS 22
#define MG_STATE_ASK_TOSS_UNRECEIVED 23
#define MG_STATE_TOSS 24
#define MG_STATE_TOSS_SAVE 25
#define MG_STATE_TOSSED 26
#define MG_STATE_GIFT_INPUT_EXIT 27
#define MG_STATE_RECEIVE 28
#define MG_STATE_SEND 29
#define MG_STATE_SERVER_LINK_WAIT 30
#define MG_STATE_SERVER_LINK_START 31
#define MG_STATE_SERVER_LINK 32
#define MG_STATE_SERVER_LINK_END 33
#define MG_STATE_SERVER_LINK_END_WAIT 34
#define MG_STATE_SERVER_RESULT_MSG 35
#define MG_STATE_EXIT 37

// The task's state, kept in its data words.
struct MysteryGiftTaskData
{
    u16 var;        // an open dialog's window, or the last exchange's result id
    u8 state;
    u8 textState;   // step of the running dialog routine
    bool8 isWonderNews;
    bool8 sourceIsFriend;
    u8 msgId;
    u8 padding;
    PcAddr clientMsg;   // 64 bytes from the heap
};
static_assert(sizeof(MysteryGiftTaskData) == 12);

// Game data of the screen.
PC_ASSET_EXTERN(BgTemplate, sBGTemplates, 4);
PC_ASSET_EXTERN(WindowTemplate, sMainWindows, MG_MAIN_WINDOWS + 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_YesNoMsg_Wide, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_YesNoMsg, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_GiftSelect, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_ThreeOptions, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_TwoOptions, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_OneOption, 1);
PC_ASSET_EXTERN(u8, sTextboxBorder_Gfx, MG_BORDER_GFX_CAPACITY);
PC_ASSET_EXTERN(u16, sTextboxBorder_Pal, 16);
PC_ASSET_EXTERN(u8, sTextColors_TopMenu, 3);
PC_ASSET_EXTERN(u8, sMG_MessageTextColors, 3);   // the message window's colours

// The screen's texts, each an asset object of MG_TEXT_CAPACITY bytes.
#define MYSTERY_GIFT_TEXTS(X) \
    X(gText_MysteryGift2) \
    X(gText_PickOKCancel) \
    X(gJPText_MysteryGift) \
    X(gJPText_DecideStop) \
    X(gText_WonderCards) \
    X(gText_WonderNews) \
    X(gText_Exit3) \
    X(gText_WirelessCommunication) \
    X(gText_Friend2) \
    X(gText_Receive) \
    X(gText_Send) \
    X(gText_Toss) \
    X(gText_WhatToDoWithCards) \
    X(gText_WhatToDoWithNews) \
    X(gText_DontHaveCardNewOneInput) \
    X(gText_DontHaveNewsNewOneInput) \
    X(gText_WhereShouldCardBeAccessed) \
    X(gText_WhereShouldNewsBeAccessed) \
    X(gText_Communicating) \
    X(gText_CommunicationCompleted) \
    X(gText_ThrowAwayWonderCard) \
    X(gText_HaventReceivedCardsGift) \
    X(gText_IfThrowAwayCardEventWontHappen) \
    X(gText_HaventReceivedGiftOkayToDiscard) \
    X(gText_WonderCardThrownAway) \
    X(gText_DataWillBeSaved) \
    X(gText_SaveCompletedPressA) \
    X(gText_SendingWonderCard) \
    X(gText_SendingWonderNews) \
    X(gText_NothingSentOver) \
    X(gText_RecordUploadedViaWireless) \
    X(gText_WonderCardReceivedFrom) \
    X(gText_WonderCardReceived) \
    X(gText_WonderNewsReceivedFrom) \
    X(gText_WonderNewsReceived) \
    X(gText_NewStampReceived) \
    X(gText_AlreadyHadCard) \
    X(gText_AlreadyHadStamp) \
    X(gText_AlreadyHadNews) \
    X(gText_NoMoreRoomForStamps) \
    X(gText_CommunicationCanceled) \
    X(gText_CantAcceptNewsFromTrainer) \
    X(gText_CantAcceptCardFromTrainer) \
    X(gText_CommunicationError) \
    X(gText_NewTrainerReceived) \
    X(gText_WonderCardSentTo) \
    X(gText_WonderNewsSentTo) \
    X(gText_StampSentTo) \
    X(gText_OtherTrainerHasCard) \
    X(gText_OtherTrainerHasStamp) \
    X(gText_OtherTrainerHasNews) \
    X(gText_OtherTrainerCanceled) \
    X(gText_CantSendGiftToTrainer) \
    X(gText_GiftSentTo)

#define MG_TEXT_EXTERN(name) PC_ASSET_EXTERN(u8, name, MG_TEXT_CAPACITY);
MYSTERY_GIFT_TEXTS(MG_TEXT_EXTERN)
#undef MG_TEXT_EXTERN

// FALSE on this screen, TRUE on the card-reader screen.
extern bool8 gGiftIsFromCardscan;

// --- Screen ---
void CB2_InitMysteryGift(void);
// The card reader screen in the same frame; nothing in the game installs it.
void CB2_InitCardscan(void);
void CB2_MysteryGiftCardscan(void);
void VBlankCB_MysteryGiftCardscan(void);
// One set-up step a frame (gMain.state); TRUE when done.
bool32 HandleMysteryGiftOrCardscanSetup(bool32 isCardscan);
void CreateMysteryGiftTask(void);
void Task_MysteryGift(u8 taskId);
void MainCB_FreeAllBuffersAndReturnToInitTitleScreen(void);
u16 GetMysteryGiftBaseBlock(void);
MysteryGiftTaskData *GetMysteryGiftTaskData(u8 taskId);

// --- Header and dialog routines ---
void PrintMysteryGiftOrCardscanTopMenu(bool8 isCardscan, bool32 useCancel);
void MG_DrawCheckerboardPattern(u32 bg);
void AddTextPrinterToWindow1(const u8 *text);
void ShowDownArrow(void);
void HideDownArrow(void);
bool32 HideDownArrowAndWaitButton(u8 *textState);
void ClearScreenInBg0(bool32 ignoreTopTwoRows);
void ClearTextWindow(void);
void MG_DrawTextBorder(u8 windowId);
bool32 PrintMysteryGiftMenuMessage(u8 *textState, const u8 *text);
bool32 PrintStringAndWait2Seconds(u8 *counter, const u8 *text);
// -1 while open, then the chosen entry's id.
s32 MysteryGift_HandleThreeOptionMenu(u8 *textState, u16 *windowId, bool8 whichMenu);
// -2 while open, then 0 yes, 1 no, -1 B.
s8 DoMysteryGiftYesNo(u8 *textState, u16 *windowId, bool8 yesNoBoxPlacement, const u8 *text);
// -1 while open, then 0 receive, 1 send, 2 toss, -2 cancel.
s32 HandleMysteryGiftListMenu(u8 *textState, u16 *windowId, bool8 cannotToss, bool8 cannotSend);
bool32 SaveOnMysteryGiftMenu(u8 *state);
bool32 PrintSuccessMessage(u8 *state, const u8 *text, u16 *timer);
// The text of a result id and whether it is a success.
const u8 *GetClientResultMessage(bool32 *successMsg, bool8 isWonderNews, bool8 sourceIsFriend, u32 msgId);
const u8 *GetServerResultMessage(bool32 *successMsg, u16 sourceIsFriend, u32 msgId);
bool32 PrintServerResultMessage(u8 *state, u16 *timer, bool8 sourceIsFriend, u32 msgId);
