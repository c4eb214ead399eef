// The easy-chat input screen: its kinds and their templates, the working
// record, the input states with their cursor rules, the commands handed to
// the screen's graphics, and the queries the graphics read.
#pragma once
#include "item/easy_chat.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define EASY_CHAT_TYPE_PROFILE 0
#define EASY_CHAT_TYPE_BATTLE_START 1
#define EASY_CHAT_TYPE_BATTLE_WON 2
#define EASY_CHAT_TYPE_BATTLE_LOST 3
// EASY_CHAT_TYPE_MAIL 4 is in easy_chat.h
#define EASY_CHAT_TYPE_QUESTIONNAIRE 14

#define EC_NUM_SCREEN_TEMPLATES 10
#define EC_MAX_PHRASE_WORDS 9
#define EC_PHRASE_FRAME_MAIL 2
#define EC_NUM_PHRASE_FRAMES 4
#define EC_ALPHABET_KEYS 28
#define EC_UNLOCK_PHRASE_WORDS 4
#define EC_SCREEN_TEXTS_CAPACITY 2048   // chosen: the titles, instructions and questions of the templates
#define EC_PROMPT_TEXT_CAPACITY 64      // chosen: one line of a prompt or the footer

// Input states.
#define EC_STATE_PHRASE 0
#define EC_STATE_FOOTER 1
#define EC_STATE_CHOOSER 2
#define EC_STATE_WORD_LIST 3
#define EC_STATE_QUIT_PROMPT 4
#define EC_STATE_DELETE_ALL_PROMPT 5
#define EC_STATE_CONFIRM_PROMPT 6

// Screen commands.
#define ECFUNC_NONE 0
#define ECFUNC_REPRINT_PHRASE 1
#define ECFUNC_UPDATE_MAIN_CURSOR 2
#define ECFUNC_UPDATE_MAIN_CURSOR_ON_BUTTONS 3
#define ECFUNC_PROMPT_DELETE_ALL 4
#define ECFUNC_PROMPT_EXIT 5
#define ECFUNC_PROMPT_CONFIRM 6
#define ECFUNC_CLOSE_PROMPT 7
#define ECFUNC_CLOSE_PROMPT_AFTER_DELETE 8
#define ECFUNC_OPEN_WORD_GROUP 9
#define ECFUNC_CLOSE_WORD_GROUP 10
#define ECFUNC_OPEN_WORD_SELECT 11
#define ECFUNC_CLOSE_WORD_SELECT_AFTER_PLACING 12
#define ECFUNC_RETURN_TO_WORD_GROUP 13
#define ECFUNC_UPDATE_WORD_GROUP_CURSOR 14
#define ECFUNC_GROUP_LIST_SCROLL_DOWN 15
#define ECFUNC_GROUP_LIST_SCROLL_UP 16
#define ECFUNC_UPDATE_WORD_CURSOR 17
#define ECFUNC_WORD_LIST_SCROLL_UP 18
#define ECFUNC_WORD_LIST_SCROLL_DOWN 19
#define ECFUNC_WORD_LIST_PAGE_UP 20
#define ECFUNC_WORD_LIST_PAGE_DOWN 21
#define ECFUNC_SWITCH_VIEW 22
#define ECFUNC_EXIT 23

// One kind of the screen; the texts are game-text addresses, 0 for none.
struct EasyChatScreenTemplate
{
    u8 type;
    u8 numColumns;
    u8 numRows;
    u8 frameId;
    PcAddr titleText;
    PcAddr instructionsText1;
    PcAddr instructionsText2;
    PcAddr confirmText1;
    PcAddr confirmText2;
};
static_assert(sizeof(EasyChatScreenTemplate) == 24);

struct EasyChatScreen
{
    u8 type;
    u8 templateId;
    u8 numColumns;
    u8 numRows;
    u8 state;
    s8 mainCursorColumn;
    s8 mainCursorRow;
    u8 numWords;
    u8 stateBackup;
    bool8 isAlphaMode;
    s8 selectGroupCursorX;   // -1: the side buttons
    s8 selectGroupCursorY;
    u8 selectGroupRowsAbove;
    u8 selectGroupNumRows;
    u8 selectWordRowsAbove;
    u8 selectWordNumRows;   // index of the last word row
    s8 selectWordCursorX;
    s8 selectWordCursorY;
    u16 *words;   // the caller's phrase
    u16 ecWordBuffer[EC_MAX_PHRASE_WORDS];
};

extern EasyChatScreen *sEasyChatScreen;

PC_ASSET_EXTERN(EasyChatScreenTemplate, sEasyChatScreenTemplates, EC_NUM_SCREEN_TEMPLATES);
PC_ASSET_EXTERN(u8, gEasyChatScreenTexts, EC_SCREEN_TEXTS_CAPACITY);
PC_ASSET_EXTERN(u8, sAlphabetLayout, EC_ALPHABET_KEYS);
PC_ASSET_EXTERN(u16, gEasyChatProfileUnlockPhrase, EC_UNLOCK_PHRASE_WORDS);
PC_ASSET_EXTERN(u16, gEasyChatQuestionnaireUnlockPhrase, EC_UNLOCK_PHRASE_WORDS);
PC_ASSET_EXTERN(u8, gText_StopGivingCrtrMail, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_QuitEditing, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AllTextBeingEditedWill, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BeDeletedThatOkay, EC_PROMPT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DelAllCancelOk, EC_PROMPT_TEXT_CAPACITY);

// --- Entry and frame callbacks ---
// DoEasyChatScreen and ShowEasyChatScreen (special 95) are in easy_chat.h.
void CB2_EasyChatScreen(void);
void VBlankCallback_EasyChatScreen(void);
void Task_InitEasyChat(u8 taskId);
void Task_RunEasyChat(u8 taskId);
bool8 EasyChat_AllocateResources(u8 type, u16 *words);
void EasyChat_FreeResources(void);
// The input handler of the current state: the command for the graphics.
u16 HandleEasyChatInput(void);

// --- Queries ---
u8 GetEasyChatScreenFrameId(void);
const u8 *GetTitleText(void);
u16 *GetEasyChatWordBuffer(void);
u8 GetNumRows(void);
u8 GetNumColumns(void);
u8 GetMainCursorColumn(void);
u8 GetMainCursorRow(void);
void GetEasyChatInstructionsText(const u8 **str1, const u8 **str2);
void GetEasyChatConfirmText(const u8 **str1, const u8 **str2);
void GetEasyChatConfirmCancelText(const u8 **str1, const u8 **str2);
void GetEasyChatConfirmDeletionText(const u8 **str1, const u8 **str2);
void GetECSelectGroupCursorCoords(s8 *x, s8 *y);
bool8 IsEasyChatAlphaMode(void);
u8 GetECSelectGroupRowsAbove(void);
void GetECSelectWordCursorCoords(s8 *x, s8 *y);
u8 GetECSelectWordRowsAbove(void);
u8 GetECSelectWordNumRows(void);
bool8 ShouldDrawECUpArrow(void);
bool8 ShouldDrawECDownArrow(void);
u8 GetSelectedLetter(void);
u8 GetSelectedFieldIndex(void);
u8 GetSelectedGroupIndex(void);
u16 GetSelectWordCursorPos(void);
bool8 IsPhraseDifferentThanPlayerInput(const u16 *phrase, u8 length);
u8 GetEasyChatScreenTemplateId(u8 type);
bool8 IsEcWordBufferUninitialized(void);
u8 GetStateBackup(void);
// 0 when words 0-3 of the phrase are the unlock phrase, else 1.
u8 CompareProfileResponseWithPassphrase(void);
u8 CompareQuestionnaireResponseWithPassphrase(void);
u8 UnusedDummy(void);
