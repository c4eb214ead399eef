// The union room chat: the work record, the keyboard and entry line, the
// chat message exchange, leaving and disbanding, the registered phrases and
// the save on exit.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define UNION_ROOM_KB_PAGE_UPPER 0
#define UNION_ROOM_KB_PAGE_LOWER 1
#define UNION_ROOM_KB_PAGE_EMOJI 2
#define UNION_ROOM_KB_PAGE_REGISTER 3
#define UNION_ROOM_KB_PAGE_COUNT 4
#define UNION_ROOM_KB_COLS 5
#define UNION_ROOM_KB_ROWS 10

// Characters of the entry line (a 0xF9 byte and its follower are one).
#define UR_CHAT_MAX_CHARS 15
#define UR_CHAT_ENTRY_SIZE 31
#define UR_CHAT_RECEIVED_SIZE 64
#define UR_CHAT_PHRASES 10
#define UR_CHAT_PHRASE_SIZE 21
#define UR_CHAT_PHRASE_CHARS 10
#define UR_CHAT_MESSAGE_SIZE 40
#define UR_CHAT_NAME_SIZE 8
#define UR_CHAT_MAX_PLAYERS 5

// Chat message types (byte 0 of a message).
#define CHAT_MESSAGE_NONE 0
#define CHAT_MESSAGE_CHAT 1
#define CHAT_MESSAGE_JOIN 2
#define CHAT_MESSAGE_LEAVE 3
#define CHAT_MESSAGE_DROP 4
#define CHAT_MESSAGE_DISBAND 5

// exitType, set by the receive task.
#define CHAT_EXIT_NONE 0
#define CHAT_EXIT_ONLY_LEADER 1
#define CHAT_EXIT_DROPPED 2
#define CHAT_EXIT_DISBANDED 3

// Input routines (index into sChatEntryRoutines).
#define CHAT_ROUTINE_JOIN 0
#define CHAT_ROUTINE_HANDLE_INPUT 1
#define CHAT_ROUTINE_SWITCH 2
#define CHAT_ROUTINE_ASK_QUIT 3
#define CHAT_ROUTINE_SEND_MESSAGE 4
#define CHAT_ROUTINE_REGISTER 5
#define CHAT_ROUTINE_EXIT_CHAT 6
#define CHAT_ROUTINE_DROP 7
#define CHAT_ROUTINE_DISBANDED 8
#define CHAT_ROUTINE_SAVE_AND_EXIT 9
#define CHAT_ROUTINE_COUNT 10

struct UnionRoomChat
{
    u16 routineNo;
    u16 routineState;
    u16 exitDelayTimer;
    u8 linkPlayerCount;
    u8 handleInputTask;
    u8 receiveMessagesTask;
    u8 currentPage;
    u8 currentCol;
    u8 currentRow;
    u8 multiplayerId;
    u8 lastBufferCursorPos;
    u8 bufferCursorPos;
    u8 receivedPlayerIndex;
    u8 exitType;
    bool8 changedRegisteredTexts;
    u8 afterSaveTimer;
    u8 messageEntryBuffer[UR_CHAT_ENTRY_SIZE];
    u8 receivedMessage[UR_CHAT_RECEIVED_SIZE];
    u8 hostName[UR_CHAT_RECEIVED_SIZE];
    u8 registeredTexts[UR_CHAT_PHRASES][UR_CHAT_PHRASE_SIZE];
    u8 sendMessageBuffer[UR_CHAT_MESSAGE_SIZE];
};

extern UnionRoomChat *sChatWork;

// --- Game data ---
// Each row is five characters of game text; a capacity of 12 bytes holds
// five two-byte characters and the end mark.
#define UR_CHAT_KEY_ROW_SIZE 12
typedef u8 UnionRoomKeyboardRow[UR_CHAT_KEY_ROW_SIZE];
PC_ASSET_EXTERN(UnionRoomKeyboardRow, gUnionRoomKeyboardText, 3 * UNION_ROOM_KB_ROWS);
PC_ASSET_EXTERN(u8, sCaseToggleTable, 256);
// Page 3's last row (the others end at row 9).
PC_ASSET_EXTERN(u8, sKeyboardPageMaxRow_Register, 1);
// Texts: no size is known; each is read up to its end mark within this.
#define UR_CHAT_TEXT_CAPACITY 200
PC_ASSET_EXTERN(u8, gText_Hello, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_Critter2, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_Trade, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_Battle, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_Lets, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_Ok, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_Sorry, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_YaySmileEmoji, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_ThankYou, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_ByeBye, UR_CHAT_PHRASE_SIZE);
PC_ASSET_EXTERN(u8, gText_F700JoinedChat, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_F700LeftChat, UR_CHAT_TEXT_CAPACITY);

// Union room activity start: opens the chat (or, without room for its
// records, closes the link and returns to the field).
void EnterUnionRoomChat(void);
void CB2_LoadInterface(void);
void CB2_UnionRoomChatMain(void);
void VBlankCB_UnionRoomChatMain(void);
void Task_HandlePlayerInput(u8 taskId);
void Task_ReceiveChatMessage(u8 taskId);

// New game: the ten default phrases into SaveBlock1.
void UnionRoomChat_InitializeRegisteredTexts(void);

// --- Queries of the screen and the cursor sprites ---
u8 GetCurrentKeyboardPage(void);
void UnionRoomChat_GetCursorColAndRow(u8 *col, u8 *row);
u8 *UnionRoomChat_GetMessageEntryBuffer(void);
int UnionRoomChat_LenMessageEntryBuffer(void);
void UnionRoomChat_GetBufferSelectionRegion(u32 *x, u32 *width);
u8 *UnionRoomChat_GetEndOfMessageEntryBuffer(void);
u16 UnionRoomChat_GetNumCharsInMessageEntryBuffer(void);
u8 *UnionRoomChat_GetLastReceivedMessage(void);
u8 UnionRoomChat_GetReceivedPlayerIndex(void);
int UnionRoomChat_GetMessageEntryCursorPosition(void);
u8 *UnionRoomChat_GetWorkRegisteredText(int i);
u8 *UnionRoomChat_GetNameOfPlayerWhoDisbandedChat(void);
u8 UnionRoomChat_GetWhetherShouldShowCaseToggleIcon(void);
// The last row of a keyboard page (page 3's from the pack, at most 9).
u8 UnionRoomChat_GetPageMaxRow(u8 page);
// The yes/no and page menus' input.
s8 UnionRoomChat_ProcessInput(void);

// A received 40-byte message turned into its log line in `out` (64 bytes);
// FALSE when it gives none. A message a peer could not have typed (type
// outside 1-5, text codes in its name or line) is refused: -1.
int UnionRoomChat_FormatReceivedMessage(u8 *out, const u8 *message, u8 sender);
