// The union room chat: the work record, the input routines (keyboard, entry
// line, page menu, quitting, sending, registering phrases, the three ways
// the leader ends a chat, the save on exit), the task that reads every
// player's chat messages into the log, and the registered phrases.
#include "multiplayer/union_room_chat.h"

#include <cstdio>
#include <cstring>

#include "constants/characters.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room_chat_display.h"
#include "multiplayer/union_room_chat_objects.h"
#include "overworld/overworld.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound.h"

// Runs the chat with two tasks that share sChatWork. Task_HandlePlayerInput calls the routine
// named by routineNo, which keeps its step in routineState. Task_ReceiveChatMessage turns arriving
// blocks into log lines and reports the end of the chat in exitType, which the input task answers
// by switching to an exit routine. Drawing is started as a display subtask in a numbered slot and
// polled until it is done. EnterUnionRoomChat allocates the record, CB2_LoadInterface creates the
// tasks, and the last step of ChatEntryRoutine_SaveAndExit frees everything.
PC_ASSET_DATA(UnionRoomKeyboardRow, gUnionRoomKeyboardText, 3 * UNION_ROOM_KB_ROWS);
PC_ASSET_DATA(u8, sCaseToggleTable, 256);
PC_ASSET_DATA(u8, sKeyboardPageMaxRow_Register, 1);
PC_ASSET_DATA(u8, gText_Hello, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_Critter2, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_Trade, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_Battle, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_Lets, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_Ok, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_Sorry, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_YaySmileEmoji, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_ThankYou, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_ByeBye, UR_CHAT_PHRASE_SIZE);
PC_ASSET_DATA(u8, gText_F700JoinedChat, UR_CHAT_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_F700LeftChat, UR_CHAT_TEXT_CAPACITY);

UnionRoomChat *sChatWork;

#define JOY_NEW(keys) (gMain.newKeys & (keys))
#define JOY_REPEAT(keys) (gMain.newAndRepeatedKeys & (keys))
#define SE_SELECT 5
#define SE_SAVE 48
#define KEY_REPEAT_START_DELAY 20
#define EXIT_DELAY_FRAMES 150
#define AFTER_SAVE_FRAMES 120

// Task data of the receive task.
#define tState data[0]
// The scan position, the sender and the state to go to next live in task data because handling one
// message can take several frames while its line scrolls in.
#define tI data[1]
#define tSender data[2]
#define tBlockReceivedStatus data[3]
#define tNextState data[5]

static const u8 *const sDefaultRegisteredTexts[UR_CHAT_PHRASES] = {
    gText_Hello, gText_Critter2, gText_Trade, gText_Battle, gText_Lets,
    gText_Ok,    gText_Sorry,    gText_YaySmileEmoji, gText_ThankYou, gText_ByeBye,
};

// --- Registered phrases ---

static u32 CharBytes(const u8 *p, u32 room);

// A phrase copied into a 21-byte slot: at most 10 characters, always ended.
static void CopyPhrase(u8 *dest, const u8 *src)
{
    // One byte is held back from the room given to CharBytes. Ten two-byte characters fill 20
    // bytes, and byte 21 is still there for the end mark.
    u32 at = 0;
    for (u32 n = 0, len; n < UR_CHAT_PHRASE_CHARS && (len = CharBytes(src + at, UR_CHAT_PHRASE_SIZE - 1 - at)) != 0;
         n++)
    {
        memcpy(dest + at, src + at, len);
        at += len;
    }
    // Filling the whole rest with EOS ends the phrase and also removes what a longer phrase left
    // in the slot.
    memset(dest + at, EOS, UR_CHAT_PHRASE_SIZE - at);
}

// Writes the defaults straight into the save block. A running chat works on its own copy, taken in
// InitChatWork, and does not see this.
void UnionRoomChat_InitializeRegisteredTexts(void)
{
    for (u32 i = 0; i < UR_CHAT_PHRASES; i++)
        CopyPhrase(gSaveBlock1Ptr->registeredTexts[i], sDefaultRegisteredTexts[i]);
}

// --- Characters of game text ---

// Bytes of the character at p (0 at the end of the text or of `room`).
static u32 CharBytes(const u8 *p, u32 room)
{
    if (room == 0 || p[0] == EOS)
        return 0;
    // A symbol takes two bytes. When its second byte is missing or is the end mark, the text
    // counts as ended here, so no caller steps past the end.
    if (p[0] == CHAR_EXTRA_SYMBOL)
        return room >= 2 && p[1] != EOS ? 2 : 0;
    return 1;
}

// Characters in a text of at most `room` bytes.
static u32 CountChars(const u8 *text, u32 room)
{
    // Counts characters, not bytes: a letter, a two-byte symbol and a letter give 3 for 4 bytes.
    u32 n = 0;
    for (u32 at = 0, len; (len = CharBytes(text + at, room - at)) != 0; at += len)
        n++;
    return n;
}

// The byte offset of character `index` (the end when there are fewer).
static u32 CharOffset(const u8 *text, u32 room, u32 index)
{
    // For a letter, a two-byte symbol and a letter, index 2 gives offset 3. An index past the last
    // character gives the offset of the end, which AppendChar relies on.
    u32 at = 0;
    for (u32 len; index > 0 && (len = CharBytes(text + at, room - at)) != 0; index--)
        at += len;
    return at;
}

static u32 EntryChars(void)
{
    // The length is counted from the text each time, so there is no stored length that could
    // disagree with the buffer.
    return CountChars(sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE);
}

// --- Keyboard ---

u8 UnionRoomChat_GetPageMaxRow(u8 page)
{
    if (page != UNION_ROOM_KB_PAGE_REGISTER)
        return UNION_ROOM_KB_ROWS - 1;
    // The register page takes its last row from the data table, limited to the last phrase slot so
    // that the cursor cannot leave registeredTexts.
    u8 row = sKeyboardPageMaxRow_Register[0];
    return row < UR_CHAT_PHRASES ? row : UR_CHAT_PHRASES - 1;
}

static bool32 MoveKeyboardCursor(void)
{
    // One direction is taken per call, vertical before horizontal, and each edge wraps to the
    // opposite one. The register page has whole phrases as rows, so left and right do nothing
    // there. TRUE tells the caller that the cursor has to be redrawn.
    u8 maxRow = UnionRoomChat_GetPageMaxRow(sChatWork->currentPage);
    u16 keys = gMain.newAndRepeatedKeys;
    if (keys & DPAD_UP)
        sChatWork->currentRow = sChatWork->currentRow > 0 ? sChatWork->currentRow - 1 : maxRow;
    else if (keys & DPAD_DOWN)
        sChatWork->currentRow = sChatWork->currentRow < maxRow ? sChatWork->currentRow + 1 : 0;
    else if (sChatWork->currentPage != UNION_ROOM_KB_PAGE_REGISTER && (keys & DPAD_LEFT))
        sChatWork->currentCol = sChatWork->currentCol > 0 ? sChatWork->currentCol - 1 : UNION_ROOM_KB_COLS - 1;
    else if (sChatWork->currentPage != UNION_ROOM_KB_PAGE_REGISTER && (keys & DPAD_RIGHT))
        sChatWork->currentCol = sChatWork->currentCol < UNION_ROOM_KB_COLS - 1 ? sChatWork->currentCol + 1 : 0;
    else
        return FALSE;
    return TRUE;
}

// Appends one character (one or two bytes) to the entry line.
static void AppendChar(const u8 *ch, u32 len)
{
    u8 *buf = sChatWork->messageEntryBuffer;
    u32 end = CharOffset(buf, UR_CHAT_ENTRY_SIZE, UR_CHAT_MAX_CHARS);
    // The end mark needs a byte of its own after the character, so a character that would fill the
    // last byte is dropped whole.
    if (end + len >= UR_CHAT_ENTRY_SIZE)
        return;
    memcpy(buf + end, ch, len);
    buf[end + len] = EOS;
}

// Builds the text to add first, a phrase with a space after it or a single key, and then appends
// it character by character, so the limit on the entry line is applied in one place for both.
static void AppendCharacterToChatMessageBuffer(void)
{
    u8 text[UR_CHAT_PHRASE_SIZE + 1];
    u32 room;
    if (sChatWork->currentPage == UNION_ROOM_KB_PAGE_REGISTER)
    {
        u8 row = sChatWork->currentRow < UR_CHAT_PHRASES ? sChatWork->currentRow : 0;
        u32 len = 0;
        // A phrase has at most 20 bytes before its end mark; with the space and the new end mark
        // that makes 22, exactly the size of text.
        for (; len < UR_CHAT_PHRASE_SIZE - 1 && sChatWork->registeredTexts[row][len] != EOS; len++)
            text[len] = sChatWork->registeredTexts[row][len];
        text[len++] = CHAR_SPACE;
        text[len] = EOS;
        room = len + 1;
    }
    else
    {
        const u8 *row = gUnionRoomKeyboardText[sChatWork->currentPage * UNION_ROOM_KB_ROWS + sChatWork->currentRow];
        // The column counts characters, and a key may take two bytes, so the byte offset has to be
        // searched for. In a row with fewer keys the length comes out as 0 and nothing is
        // appended.
        u32 at = CharOffset(row, UR_CHAT_KEY_ROW_SIZE, sChatWork->currentCol);
        u32 len = CharBytes(row + at, UR_CHAT_KEY_ROW_SIZE - at);
        memcpy(text, row + at, len);
        text[len] = EOS;
        room = len + 1;
    }
    u32 count = EntryChars();
    // The positions before and after the change mark the part to redraw. Adding 6 characters to a
    // line of 4 leaves 4 and 10 here.
    sChatWork->lastBufferCursorPos = (u8)count;
    // A phrase that is too long for the rest of the line is cut at UR_CHAT_MAX_CHARS; what fits
    // before that is kept.
    for (u32 at = 0, len; count < UR_CHAT_MAX_CHARS && (len = CharBytes(text + at, room - at)) != 0; at += len)
    {
        AppendChar(text + at, len);
        count++;
    }
    sChatWork->bufferCursorPos = (u8)count;
}

static void DeleteLastCharacterOfChatMessageBuffer(void)
{
    u32 count = EntryChars();
    sChatWork->lastBufferCursorPos = (u8)count;
    if (count > 0)
    {
        // The end mark goes to the first byte of the last character, so a two-byte symbol
        // disappears as a whole.
        u32 at = CharOffset(sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE, count - 1);
        sChatWork->messageEntryBuffer[at] = EOS;
        count--;
    }
    sChatWork->bufferCursorPos = (u8)count;
}

// The last character of the entry line: its offset, or -1 when empty.
static int LastCharOffset(u32 *len)
{
    u32 count = EntryChars();
    // An empty line has no last character, and leaving here also keeps count - 1 from wrapping
    // around.
    if (count == 0)
        return -1;
    u32 at = CharOffset(sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE, count - 1);
    *len = CharBytes(sChatWork->messageEntryBuffer + at, UR_CHAT_ENTRY_SIZE - at);
    return (int)at;
}

static void ToggleCaseOfLastCharacterInChatMessageBuffer(void)
{
    u32 len = 0;
    int at = LastCharOffset(&len);
    u32 count = EntryChars();
    // Both positions start out equal, which makes the region to redraw empty. Only when a
    // character is really replaced does the last position move back by one, so that exactly that
    // character is redrawn.
    sChatWork->bufferCursorPos = (u8)count;
    sChatWork->lastBufferCursorPos = (u8)count;
    // The table is indexed by a single byte, so a two-byte symbol is left as it is.
    if (at < 0 || len != 1)
        return;
    u8 other = sCaseToggleTable[sChatWork->messageEntryBuffer[at]];
    if (other == 0)
        return;
    sChatWork->messageEntryBuffer[at] = other;
    sChatWork->lastBufferCursorPos = (u8)(count - 1);
}

static void RegisterTextAtRow(void)
{
    u8 row = sChatWork->currentRow < UR_CHAT_PHRASES ? sChatWork->currentRow : 0;
    // Stores the end of the entry line, at most its last 10 characters, in the work copy alone.
    // The flag set next makes ChatEntryRoutine_SaveAndExit offer to save it.
    CopyPhrase(sChatWork->registeredTexts[row], UnionRoomChat_GetEndOfMessageEntryBuffer());
    sChatWork->changedRegisteredTexts = TRUE;
}

static void ResetMessageEntryBuffer(void)
{
    sChatWork->messageEntryBuffer[0] = EOS;
    // With the old position at the maximum and the new one at 0, the region to redraw spans the
    // whole line, whatever its length was.
    sChatWork->lastBufferCursorPos = UR_CHAT_MAX_CHARS;
    sChatWork->bufferCursorPos = 0;
}

// --- Messages ---

static void PrepareSendBuffer(u8 type)
{
    u8 *buf = sChatWork->sendMessageBuffer;
    memset(buf, 0, UR_CHAT_MESSAGE_SIZE);
    buf[0] = type;
    // A message has its type in byte 0, the name from byte 1 and, from byte 9, the text or the
    // player id. Filling the name field with EOS first ends a name shorter than the field.
    memset(buf + 1, EOS, UR_CHAT_NAME_SIZE);
    for (u32 i = 0; i < PLAYER_NAME_LENGTH && gSaveBlock2Ptr->playerName[i] != EOS; i++)
        buf[1 + i] = gSaveBlock2Ptr->playerName[i];
    if (type == CHAT_MESSAGE_CHAT)
    {
        memcpy(buf + 9, sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE);
        // The last byte of the text is forced to the end mark, so the text sent is ended whatever
        // the entry buffer holds.
        buf[9 + UR_CHAT_ENTRY_SIZE - 1] = EOS;
    }
    else
    {
        buf[9] = sChatWork->multiplayerId;
    }
}

// Sends the message once the link is idle; TRUE when it went.
static bool32 TrySendMessage(void)
{
    // The routines call this every frame until it returns TRUE, so sendMessageBuffer must keep its
    // message until then.
    if (!IsLinkTaskFinished() || Wlx_IsPlayerExchangeActive())
        return FALSE;
    return SendBlock(0, sChatWork->sendMessageBuffer, UR_CHAT_MESSAGE_SIZE) ? TRUE : FALSE;
}

// A peer's text within `size` bytes, ended (a two-byte character or icon
// without its second byte is cut, or the printer would take the end mark
// for it): FALSE when it holds a code the keyboard cannot type (a
// placeholder or a printer prompt).
static bool32 CopyPeerText(u8 *dest, const u8 *src, u32 size)
{
    u32 i = 0;
    // Without an end mark in the source the loop stops at i == size and the mark goes to
    // dest[size], so dest needs size + 1 bytes.
    while (i < size && src[i] != EOS)
    {
        u8 c = src[i];
        if (c == CHAR_DYNAMIC || (c >= CHAR_PROMPT_SCROLL && c <= CHAR_NEWLINE))
            return FALSE;
        if (c == CHAR_EXTRA_SYMBOL || c == CHAR_KEYPAD_ICON)
        {
            if (i + 1 >= size || src[i + 1] == EOS)
                break;
            dest[i] = c;
            dest[i + 1] = src[i + 1];
            i += 2;
            continue;
        }
        dest[i++] = c;
    }
    dest[i] = EOS;
    return TRUE;
}

static const u8 *EndedText(const u8 *text, u32 capacity, u8 *copy)
{
    // The added end mark lands at copy[capacity], so copy must be one byte larger than capacity.
    memcpy(copy, text, capacity);
    copy[capacity] = EOS;
    return copy;
}

static void ExpandWithName(u8 *out, const u8 *text, const u8 *name)
{
    static u8 sTemplate[UR_CHAT_TEXT_CAPACITY + 1];
    static u8 sExpanded[UR_CHAT_TEXT_CAPACITY * 9 + 1];
    // The placeholder table is shared, so it is emptied before the name is put in as entry 0. The
    // name has to stay in place until the expansion below is done.
    DynamicPlaceholderTextUtil_Reset();
    DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, name);
    DynamicPlaceholderTextUtil_ExpandPlaceholders(sExpanded, EndedText(text, UR_CHAT_TEXT_CAPACITY, sTemplate));
    u32 i = 0;
    // The expanded text can be longer than a log line, so it is cut to UR_CHAT_RECEIVED_SIZE with
    // its end mark included.
    for (; i < UR_CHAT_RECEIVED_SIZE - 1 && sExpanded[i] != EOS; i++)
        out[i] = sExpanded[i];
    out[i] = EOS;
}

// The result has three meanings: -1 for a message that must not be used, FALSE for one that adds
// nothing to the log, and TRUE when out holds a line to print. The caller has to test for -1
// first, because it would also pass as true.
int UnionRoomChat_FormatReceivedMessage(u8 *out, const u8 *message, u8 sender)
{
    u8 name[UR_CHAT_NAME_SIZE + 1];
    u8 line[UR_CHAT_ENTRY_SIZE + 1];
    u8 type = message[0];
    bool32 ok = type >= CHAT_MESSAGE_CHAT && type <= CHAT_MESSAGE_DISBAND &&
                CopyPeerText(name, message + 1, UR_CHAT_NAME_SIZE);
    // The text is checked for chat messages alone; the other types carry a player id at byte 9,
    // which is not text.
    if (ok && type == CHAT_MESSAGE_CHAT)
        ok = CopyPeerText(line, message + 9, UR_CHAT_ENTRY_SIZE);
    if (!ok)
    {
        fprintf(stderr, "Union room chat: player %u sent a message no keyboard could type; the link is closed.\n",
                (unsigned)sender);
        return -1;
    }
    switch (type)
    {
    case CHAT_MESSAGE_CHAT:
    {
        static const u8 kSeparator[] = {EXT_CTRL_CODE_BEGIN, 0x13, 0x2A, 0xF0};
        // StringCopy returns the position of the end mark it wrote, so the separator overwrites
        // that mark and the text follows directly, giving one string.
        u8 *p = StringCopy(out, name);
        memcpy(p, kSeparator, sizeof(kSeparator));
        StringCopy(p + sizeof(kSeparator), line);
        return TRUE;
    }
    case CHAT_MESSAGE_DISBAND:
        // The name is kept for the notice that the leader left, and this happens before the test
        // for the own message, so a disband message fills it on the leader's game too.
        if (sChatWork != nullptr)
            StringCopy(sChatWork->hostName, name);
        // fallthrough
    case CHAT_MESSAGE_LEAVE:
        // A player's own message comes back over the link as well, and it gets no line in the
        // player's own log.
        if (sChatWork != nullptr && sender == sChatWork->multiplayerId)
            return FALSE;
        ExpandWithName(out, gText_F700LeftChat, name);
        return TRUE;
    case CHAT_MESSAGE_JOIN:
        if (sChatWork != nullptr && sender == sChatWork->multiplayerId)
            return FALSE;
        ExpandWithName(out, gText_F700JoinedChat, name);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Entry and the main callbacks ---

static void InitChatWork(UnionRoomChat *work)
{
    memset(work, 0, sizeof(*work));
    work->routineNo = CHAT_ROUTINE_JOIN;
    work->routineState = 0;
    work->currentPage = 0;
    work->currentCol = 0;
    work->currentRow = 0;
    work->receivedPlayerIndex = 0;
    work->messageEntryBuffer[0] = EOS;
    work->lastBufferCursorPos = 0;
    work->bufferCursorPos = 0;
    // Kept so that the receive task can tell from a differing count that someone joined or left.
    work->linkPlayerCount = GetLinkPlayerCount();
    work->multiplayerId = GetMultiplayerId();
    work->exitType = CHAT_EXIT_NONE;
    work->changedRegisteredTexts = FALSE;
    work->sendMessageBuffer[0] = CHAT_MESSAGE_NONE;
    // The chat edits this copy, so phrases registered now reach the save block only if the player
    // agrees to save when leaving.
    for (u32 i = 0; i < UR_CHAT_PHRASES; i++)
        CopyPhrase(work->registeredTexts[i], gSaveBlock1Ptr->registeredTexts[i]);
}

// Without room for the chat: the link closes and the field returns.
static void AbandonChat(void)
{
    SetCloseLinkCallback();
    HelpSystem_EnableToggleWithRButton();
    SetMainCallback2(CB2_ReturnToField);
}

void EnterUnionRoomChat(void)
{
    sChatWork = (UnionRoomChat *)Alloc(sizeof(UnionRoomChat));
    if (sChatWork == nullptr)
    {
        fprintf(stderr, "Union room chat: no room for the chat; the link is closed.\n");
        AbandonChat();
        return;
    }
    InitChatWork(sChatWork);
    gKeyRepeatStartDelay = KEY_REPEAT_START_DELAY;
    HelpSystem_DisableToggleWithRButton();
    // No vertical blank work runs while the screen is being built; CB2_LoadInterface sets the
    // chat's own callback once the palettes are black.
    SetVBlankCallback(nullptr);
    SetMainCallback2(CB2_LoadInterface);
}

void CB2_LoadInterface(void)
{
    switch (gMain.state)
    {
    case 0:
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
        if (!UnionRoomChat_TryAllocGraphicsWork())
        {
            fprintf(stderr, "Union room chat: no room for the chat screen; the link is closed.\n");
            // The record is freed and its pointer cleared before the field returns, and the state
            // goes back to 0 for the callback that follows.
            Free(sChatWork);
            sChatWork = nullptr;
            gMain.state = 0;
            AbandonChat();
            return;
        }
        gMain.state++;
        break;
    case 1:
        UnionRoomChat_RunDisplaySubtasks();
        if (!UnionRoomChat_RunDisplaySubtask0())
        {
            // All 512 colors are blended to black before the vertical blank callback is set, so
            // the finished screen is not shown for a frame before the fade in begins.
            BlendPalette(0, 512, 16, RGB_BLACK);
            BeginNormalPaletteFade(PALETTES_ALL, -1, 16, 0, RGB_BLACK);
            SetVBlankCallback(VBlankCB_UnionRoomChatMain);
            gMain.state++;
        }
        break;
    case 2:
        UpdatePaletteFade();
        if (!gPaletteFade.active)
        {
            SetMainCallback2(CB2_UnionRoomChatMain);
            SetQuestLogEvent(QL_EVENT_USED_UNION_ROOM_CHAT, nullptr);
            // The tasks are created only after the fade in, so no key is taken and no message read
            // before then. The receive task has the lower priority number and runs first, so an
            // exit it reports is acted on in the same frame.
            sChatWork->handleInputTask = CreateTask(Task_HandlePlayerInput, 8);
            sChatWork->receiveMessagesTask = CreateTask(Task_ReceiveChatMessage, 7);
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(232, 150);
            gMain.state = 0;
        }
        break;
    }
}

void CB2_UnionRoomChatMain(void)
{
    RunTasks();
    // The last routine frees the chat and returns to the field.
    if (sChatWork == nullptr)
        return;
    UnionRoomChat_RunDisplaySubtasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_UnionRoomChatMain(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
    ScanlineEffect_InitHBlankDmaTransfer();
}

// --- Input routines ---

static void SetChatRoutine(u16 routine)
{
    // Each routine begins at step 0, so the step must be reset with every change; a leftover step
    // would drop the new routine into its middle.
    sChatWork->routineNo = routine;
    sChatWork->routineState = 0;
}

static bool32 ReceiveTaskEnded(void)
{
    // The exit routines begin with this wait, so the receive task no longer starts display work or
    // clears block flags while they run.
    return !FuncIsActiveTask(Task_ReceiveChatMessage);
}

// Announces the player to the others before any key is taken: input begins only after the join
// message went out and the link is idle again.
static void ChatEntryRoutine_Join(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        PrepareSendBuffer(CHAT_MESSAGE_JOIN);
        sChatWork->routineState++;
        break;
    case 1:
        if (TrySendMessage())
            sChatWork->routineState++;
        break;
    case 2:
        if (IsLinkTaskFinished())
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
        break;
    }
}

static void ChatEntryRoutine_HandleInput(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        // The keys are tested in a fixed order and one action is taken per frame. START on an
        // empty line does nothing, but it still keeps the other keys from being looked at in that
        // frame.
        if (JOY_NEW(START_BUTTON))
        {
            if (EntryChars() != 0)
                SetChatRoutine(CHAT_ROUTINE_SEND_MESSAGE);
        }
        else if (JOY_NEW(SELECT_BUTTON))
        {
            SetChatRoutine(CHAT_ROUTINE_SWITCH);
        }
        else if (JOY_REPEAT(B_BUTTON))
        {
            // B reacts to key repeat, so holding it deletes character after character. On a line
            // that is already empty it opens the question about quitting instead.
            if (EntryChars() == 0)
            {
                SetChatRoutine(CHAT_ROUTINE_ASK_QUIT);
            }
            else
            {
                DeleteLastCharacterOfChatMessageBuffer();
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_INPUT_TEXT, 0);
                sChatWork->routineState = 1;
            }
        }
        else if (JOY_NEW(A_BUTTON))
        {
            AppendCharacterToChatMessageBuffer();
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_INPUT_TEXT, 0);
            // The blink runs in slot 1 beside the text in slot 0, and state 1 takes no further key
            // until both are done.
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_CURSOR_BLINK, 1);
            sChatWork->routineState = 1;
        }
        else if (JOY_NEW(R_BUTTON))
        {
            if (sChatWork->currentPage == UNION_ROOM_KB_PAGE_REGISTER)
            {
                SetChatRoutine(CHAT_ROUTINE_REGISTER);
            }
            else
            {
                ToggleCaseOfLastCharacterInChatMessageBuffer();
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_INPUT_TEXT, 0);
                sChatWork->routineState = 1;
            }
        }
        else if (MoveKeyboardCursor())
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_MOVE_KB_CURSOR, 0);
            sChatWork->routineState = 1;
        }
        break;
    case 1:
        if (!RunDisplaySubtask(0) && !RunDisplaySubtask(1))
            sChatWork->routineState = 0;
        break;
    }
}

// The entries below 4 are keyboard pages, numbered like currentPage, so a choice can be stored as
// the page directly.
#define KB_SWAP_MENU_EXIT 4

static void ChatEntryRoutine_Switch(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_SHOW_KB_SWAP_MENU, 0);
        sChatWork->routineState++;
        break;
    case 1:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState++;
        break;
    case 2:
    {
        s8 input = Menu_ProcessInput();
        if (input == MENU_NOTHING_CHOSEN)
        {
            if (JOY_NEW(SELECT_BUTTON))
            {
                PlaySE(SE_SELECT);
                Menu_MoveCursor(1);
            }
        }
        else if (input == MENU_B_PRESSED)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_HIDE_KB_SWAP_MENU, 0);
            sChatWork->routineState = 3;
        }
        else
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_HIDE_KB_SWAP_MENU, 0);
            // Choosing the page already shown has the same effect as leaving the menu: it is
            // hidden and nothing else changes.
            if (input == sChatWork->currentPage || input >= KB_SWAP_MENU_EXIT)
            {
                sChatWork->routineState = 3;
            }
            else
            {
                // The cursor goes back to the first key, because the old row or column need not
                // exist on the new page.
                sChatWork->currentCol = 0;
                sChatWork->currentRow = 0;
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_SWITCH_PAGES, 1);
                sChatWork->currentPage = (u8)input;
                sChatWork->routineState = 4;
            }
        }
        break;
    }
    case 3:
        if (!RunDisplaySubtask(0))
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
        break;
    case 4:
        if (!RunDisplaySubtask(0) && !RunDisplaySubtask(1))
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
        break;
    }
}

s8 UnionRoomChat_ProcessInput(void)
{
    return Menu_ProcessInputNoWrapAround();
}

// A member who says yes goes through states 4 and 5 and then to saving. The leader gets a second
// question by way of 9, 10 and 8, then sends the disband message in 4 and stops in 6. No or B at
// either question leads through 3 back to typing.
static void ChatEntryRoutine_AskQuitChatting(void)
{
    s8 input;
    switch (sChatWork->routineState)
    {
    case 0:
        UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_ASK_QUIT_CHATTING, 0);
        sChatWork->routineState = 1;
        break;
    case 1:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState = 2;
        break;
    case 2:
        input = UnionRoomChat_ProcessInput();
        if (input == MENU_B_PRESSED || input == 1)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState = 3;
        }
        else if (input == 0)
        {
            if (sChatWork->multiplayerId == 0)
            {
                PrepareSendBuffer(CHAT_MESSAGE_DISBAND);
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
                sChatWork->routineState = 9;
            }
            else
            {
                PrepareSendBuffer(CHAT_MESSAGE_LEAVE);
                // Set before the leave message goes out, because the leader may disconnect this
                // player as soon as the message arrives.
                WlxSetNormalDisconnectMode();
                sChatWork->routineState = 4;
            }
        }
        break;
    case 3:
        if (!RunDisplaySubtask(0))
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
        break;
    case 4:
        if (TrySendMessage())
            sChatWork->routineState = sChatWork->multiplayerId == 0 ? 6 : 5;
        break;
    case 5:
        // The member does not close the link itself here; it waits until the connection is gone
        // before moving on to saving.
        if (!gReceivedRemoteLinkPlayers)
            SetChatRoutine(CHAT_ROUTINE_SAVE_AND_EXIT);
        break;
    case 6:
        // The receive task ends the chat once the disband message is back.
        break;
    case 8:
        input = UnionRoomChat_ProcessInput();
        if (input == MENU_B_PRESSED || input == 1)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState = 3;
        }
        else if (input == 0)
        {
            // The search for partners ends before the disband message is sent, so nobody new joins
            // a chat that is about to close.
            Wlx_StopPartnerSearch();
            PrepareSendBuffer(CHAT_MESSAGE_DISBAND);
            sChatWork->routineState = 4;
        }
        break;
    case 9:
        if (!RunDisplaySubtask(0))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_ASK_CONFIRM_LEADER_LEAVE, 0);
            sChatWork->routineState = 10;
        }
        break;
    case 10:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState = 8;
        break;
    }
}

static void ChatEntryRoutine_SendMessage(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        // With the link already gone nothing is sent, and the typed line stays in place.
        if (!gReceivedRemoteLinkPlayers)
        {
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
            break;
        }
        PrepareSendBuffer(CHAT_MESSAGE_CHAT);
        sChatWork->routineState++;
        // fallthrough
    case 1:
        if (TrySendMessage())
            sChatWork->routineState++;
        break;
    case 2:
        // The line is cleared only after the message was accepted. Its text was copied into
        // sendMessageBuffer beforehand, so clearing it does not change what is sent.
        ResetMessageEntryBuffer();
        UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_INPUT_TEXT, 0);
        sChatWork->routineState++;
        // fallthrough
    case 3:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState++;
        break;
    case 4:
        if (IsLinkTaskFinished())
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
        break;
    }
}

// Steps 1 and 2 alternate while the player picks the row to overwrite. Both A and B end in step 4,
// A by way of step 3. An empty entry line has nothing to register, so steps 5 and 6 show a notice
// until A or B is pressed.
static void ChatEntryRoutine_Register(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        if (EntryChars() != 0)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_ASK_REGISTER_TEXT, 0);
            sChatWork->routineState = 2;
        }
        else
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_NEED_INPUT, 0);
            sChatWork->routineState = 5;
        }
        break;
    case 1:
        if (JOY_NEW(A_BUTTON))
        {
            // The phrase is stored before the display is started, so the redrawn list can already
            // show it.
            RegisterTextAtRow();
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_RETURN_TO_KB, 0);
            sChatWork->routineState = 3;
        }
        else if (JOY_NEW(B_BUTTON))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_CANCEL_REGISTER, 0);
            sChatWork->routineState = 4;
        }
        else if (MoveKeyboardCursor())
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_MOVE_KB_CURSOR, 0);
            sChatWork->routineState = 2;
        }
        break;
    case 2:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState = 1;
        break;
    case 3:
        if (!RunDisplaySubtask(0))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_CANCEL_REGISTER, 0);
            sChatWork->routineState = 4;
        }
        break;
    case 4:
        if (!RunDisplaySubtask(0))
            SetChatRoutine(CHAT_ROUTINE_HANDLE_INPUT);
        break;
    case 5:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState = 6;
        break;
    case 6:
        if (JOY_NEW(A_BUTTON | B_BUTTON))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState = 4;
        }
        break;
    }
}

// The close-link wait shared by the ways out: count the delay, wait for
// the link to go, then leave once the delay has passed.
static void WaitForLinkClose(u16 waitState)
{
    // The delay counts through both states, so the closing message stays up for about 150 frames
    // in all. If the link goes at frame 40, the next state waits out the other 110; if it takes
    // longer than 150, the next state leaves at once.
    if (sChatWork->routineState == waitState)
    {
        if (sChatWork->exitDelayTimer < EXIT_DELAY_FRAMES)
            sChatWork->exitDelayTimer++;
        if (!gReceivedRemoteLinkPlayers)
            sChatWork->routineState++;
        return;
    }
    if (sChatWork->exitDelayTimer < EXIT_DELAY_FRAMES)
        sChatWork->exitDelayTimer++;
    else
        SetChatRoutine(CHAT_ROUTINE_SAVE_AND_EXIT);
}

static void StartCloseLink(void)
{
    SetCloseLinkCallback();
    sChatWork->exitDelayTimer = 0;
    // The step after the caller's own must be the one it passes to WaitForLinkClose: 5 leads to 6
    // in ExitChat, 1 to 2 in Drop and 2 to 3 in Disbanded.
    sChatWork->routineState++;
}

// The leader's way out when the only other player has left. It sends a drop message, waits for
// that message to come back and for the link to be idle, and only then closes the link.
static void ChatEntryRoutine_ExitChat(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        if (ReceiveTaskEnded())
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState++;
        }
        break;
    case 1:
        if (!RunDisplaySubtask(0))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_EXITING_CHAT, 0);
            sChatWork->routineState++;
        }
        break;
    case 2:
        if (!RunDisplaySubtask(0))
        {
            PrepareSendBuffer(CHAT_MESSAGE_DROP);
            sChatWork->routineState++;
        }
        break;
    case 3:
        if (TrySendMessage())
            sChatWork->routineState++;
        break;
    case 4:
        // Bit 0 is the leader's own block coming back. The receive task has ended by now, so it
        // does not clear the bit before this test sees it.
        if ((GetBlockReceivedStatus() & 1) && !Wlx_IsPlayerExchangeActive())
            sChatWork->routineState++;
        break;
    case 5:
        if (IsLinkTaskFinished() && !Wlx_IsPlayerExchangeActive())
            StartCloseLink();
        break;
    case 6:
    case 7:
        WaitForLinkClose(6);
        break;
    }
}

// The way out for a member who received the drop message: nothing is sent in reply, and the link
// is closed as soon as it is idle.
static void ChatEntryRoutine_Drop(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        if (ReceiveTaskEnded())
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState++;
        }
        break;
    case 1:
        if (!RunDisplaySubtask(0) && IsLinkTaskFinished())
            StartCloseLink();
        break;
    case 2:
    case 3:
        WaitForLinkClose(2);
        break;
    }
}

static void ChatEntryRoutine_Disbanded(void)
{
    switch (sChatWork->routineState)
    {
    case 0:
        if (ReceiveTaskEnded())
        {
            // Every player passes through this routine after a disband message, but the leader, id
            // 0, caused it and is not shown the notice that the leader left.
            if (sChatWork->multiplayerId != 0)
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState++;
        }
        break;
    case 1:
        if (!RunDisplaySubtask(0))
        {
            if (sChatWork->multiplayerId != 0)
                UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_LEADER_LEFT, 0);
            sChatWork->routineState++;
        }
        break;
    case 2:
        if (!RunDisplaySubtask(0) && IsLinkTaskFinished())
            StartCloseLink();
        break;
    case 3:
    case 4:
        WaitForLinkClose(3);
        break;
    }
}

static void ChatEntryRoutine_SaveAndExit(void)
{
    s8 input;
    switch (sChatWork->routineState)
    {
    case 0:
        // With no phrase registered there is nothing to save, so both questions are skipped and
        // the fade out starts directly.
        if (sChatWork->changedRegisteredTexts)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState = 1;
        }
        else
        {
            sChatWork->routineState = 12;
        }
        break;
    case 1:
        if (!RunDisplaySubtask(0))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_ASK_SAVE, 0);
            sChatWork->routineState = 2;
        }
        break;
    case 2:
        if (RunDisplaySubtask(0))
            break;
        input = UnionRoomChat_ProcessInput();
        if (input == 0)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState = 3;
        }
        else if (input == 1 || input == MENU_B_PRESSED)
        {
            // No or B at this question or at the one about overwriting goes straight to the fade,
            // and the phrases registered in this chat are dropped with the work record.
            sChatWork->routineState = 12;
        }
        break;
    case 3:
        if (!RunDisplaySubtask(0))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_ASK_OVERWRITE_SAVE, 0);
            sChatWork->routineState = 4;
        }
        break;
    case 4:
        if (!RunDisplaySubtask(0))
            sChatWork->routineState = 5;
        break;
    case 5:
        input = UnionRoomChat_ProcessInput();
        if (input == 0)
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_DESTROY_STDMSGANDYESNO, 0);
            sChatWork->routineState = 6;
        }
        else if (input == 1 || input == MENU_B_PRESSED)
        {
            sChatWork->routineState = 12;
        }
        break;
    case 6:
        if (!RunDisplaySubtask(0))
        {
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_SAVING, 0);
            // This is the first point where the new phrases enter the save block: after both
            // questions were answered with yes and before TrySavingData writes it out.
            memcpy(gSaveBlock1Ptr->registeredTexts, sChatWork->registeredTexts, sizeof(sChatWork->registeredTexts));
            sChatWork->routineState = 7;
        }
        break;
    case 7:
        if (!RunDisplaySubtask(0))
        {
            // The warp status is set only for the time of the save, so the saved game carries it,
            // and state 9 clears it again for the game that goes on.
            SetContinueGameWarpStatusToDynamicWarp();
            TrySavingData(SAVE_NORMAL);
            sChatWork->routineState = 8;
        }
        break;
    case 8:
        UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_PRINT_SAVED_GAME, 0);
        sChatWork->routineState = 9;
        break;
    case 9:
        if (!RunDisplaySubtask(0))
        {
            PlaySE(SE_SAVE);
            ClearContinueGameWarpStatus2();
            sChatWork->routineState = 10;
        }
        break;
    case 10:
        sChatWork->afterSaveTimer = 0;
        sChatWork->routineState = 11;
        break;
    case 11:
        // Counted up before the comparison, so the message stays for 121 runs of this step.
        if (++sChatWork->afterSaveTimer > AFTER_SAVE_FRAMES)
            sChatWork->routineState = 12;
        break;
    case 12:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sChatWork->routineState = 13;
        break;
    case 13:
        // Everything is taken down only when the screen is black. The record goes last, since the
        // routines work through it, and its pointer is cleared so that CB2_UnionRoomChatMain stops
        // right after RunTasks in this same frame.
        if (!gPaletteFade.active)
        {
            HelpSystem_EnableToggleWithRButton();
            UnionRoomChat_FreeGraphicsWork();
            if (FuncIsActiveTask(Task_ReceiveChatMessage))
                DestroyTask(FindTaskIdByFunc(Task_ReceiveChatMessage));
            if (FuncIsActiveTask(Task_HandlePlayerInput))
                DestroyTask(FindTaskIdByFunc(Task_HandlePlayerInput));
            Free(sChatWork);
            sChatWork = nullptr;
            SetMainCallback2(CB2_ReturnToField);
        }
        break;
    }
}

// Indexed by routineNo, so the entries must stand in the order of the CHAT_ROUTINE constants.
static void (*const sChatEntryRoutines[CHAT_ROUTINE_COUNT])(void) = {
    ChatEntryRoutine_Join,        ChatEntryRoutine_HandleInput, ChatEntryRoutine_Switch,
    ChatEntryRoutine_AskQuitChatting, ChatEntryRoutine_SendMessage, ChatEntryRoutine_Register,
    ChatEntryRoutine_ExitChat,    ChatEntryRoutine_Drop,        ChatEntryRoutine_Disbanded,
    ChatEntryRoutine_SaveAndExit,
};

void Task_HandlePlayerInput(u8 taskId)
{
    (void)taskId;
    if (sChatWork == nullptr)
        return;
    // An exit reported by the receive task replaces whatever routine is running, even halfway
    // through its steps.
    switch (sChatWork->exitType)
    {
    case CHAT_EXIT_DISBANDED:
        SetChatRoutine(CHAT_ROUTINE_DISBANDED);
        break;
    case CHAT_EXIT_ONLY_LEADER:
        SetChatRoutine(CHAT_ROUTINE_EXIT_CHAT);
        break;
    case CHAT_EXIT_DROPPED:
        SetChatRoutine(CHAT_ROUTINE_DROP);
        break;
    }
    // Cleared after it was acted on; otherwise the exit routine would be put back to step 0 on
    // every run and never get further.
    sChatWork->exitType = CHAT_EXIT_NONE;
    if (sChatWork->routineNo < CHAT_ROUTINE_COUNT)
        sChatEntryRoutines[sChatWork->routineNo]();
}

// --- Receiving ---

void Task_ReceiveChatMessage(u8 taskId)
{
    // State 1 polls, 3 works through the players' messages, 2 follows a change in the player
    // count, 7 waits for a line to scroll in, and 4, 5 and 6 act on leave, drop and disband
    // messages.
    s16 *data = gTasks[taskId].data;
    if (sChatWork == nullptr)
        return;
    switch (tState)
    {
    case 0:
        if (!gReceivedRemoteLinkPlayers)
        {
            DestroyTask(taskId);
            return;
        }
        tState = 1;
        // fallthrough
    case 1:
        // A changed player count is handled before any message is read, and state 2 then waits
        // until the exchange of player data is over.
        if (GetLinkPlayerCount() != sChatWork->linkPlayerCount)
        {
            sChatWork->linkPlayerCount = GetLinkPlayerCount();
            tState = 2;
            return;
        }
        tBlockReceivedStatus = GetBlockReceivedStatus();
        if (tBlockReceivedStatus == 0 && Wlx_IsPlayerExchangeActive())
            return;
        tI = 0;
        tState = 3;
        // fallthrough
    case 3:
    {
        // Works on the status taken in state 1. With 5, which is bits 0 and 2, player 0 is handled
        // first and player 2 on a later pass, since tI is kept. Blocks that arrive meanwhile wait
        // for the next poll.
        while (tI < UR_CHAT_MAX_PLAYERS && !((tBlockReceivedStatus >> tI) & 1))
            tI++;
        if (tI >= UR_CHAT_MAX_PLAYERS)
        {
            tState = 1;
            return;
        }
        u8 sender = (u8)tI;
        tSender = sender;
        tI++;
        // Only this sender's flag is cleared, so the blocks of the other players stay marked as
        // received until their turn comes.
        ResetBlockReceivedFlag(sender);
        const u8 *message = gBlockRecvBuffer[sender];
        switch (message[0])
        {
        case CHAT_MESSAGE_DROP:
            tNextState = 5;
            break;
        case CHAT_MESSAGE_DISBAND:
            tNextState = 6;
            break;
        case CHAT_MESSAGE_LEAVE:
            tNextState = 4;
            break;
        default:
            // An ordinary message needs no follow-up, so the scan goes on with the next player.
            tNextState = 3;
            break;
        }
        int line = UnionRoomChat_FormatReceivedMessage(sChatWork->receivedMessage, message, sender);
        if (line < 0)
        {
            // A peer that sends what no keyboard types ends the link: nothing
            // more is read from it.
            LinkWlx_FatalError();
            DestroyTask(taskId);
            return;
        }
        if (line)
        {
            sChatWork->receivedPlayerIndex = sender;
            UnionRoomChat_StartDisplaySubtask(CHATDISPLAY_SCROLL_CHAT, 2);
            // The follow-up in tNextState waits until the line has scrolled in, and
            // receivedMessage is not overwritten before that.
            tState = 7;
        }
        else
        {
            tState = tNextState;
        }
        return;
    }
    case 2:
        if (!Wlx_IsPlayerExchangeActive())
        {
            // The leader alone passes on the new player count, and only after the exchange has
            // finished.
            if (sChatWork->multiplayerId == 0)
                SetUnionRoomChatPlayerData(sChatWork->linkPlayerCount);
            tState = 1;
        }
        break;
    case 4:
        if (sChatWork->multiplayerId == 0 && tSender != 0)
        {
            // Two players means the leader stays behind alone, so the whole chat ends. With three
            // or more, only the one who left is disconnected and the scan goes on.
            if (GetLinkPlayerCount() == 2)
            {
                Wlx_StopPartnerSearch();
                sChatWork->exitType = CHAT_EXIT_ONLY_LEADER;
                DestroyTask(taskId);
                return;
            }
            Wlx_DisconnectPlayerById((u8)tSender);
        }
        tState = 3;
        break;
    case 5:
        // The leader sent the drop message and is already in its own exit routine, so only the
        // members are given an exit here.
        if (sChatWork->multiplayerId != 0)
            sChatWork->exitType = CHAT_EXIT_DROPPED;
        DestroyTask(taskId);
        break;
    case 6:
        // Set for every player: the leader is waiting in state 6 of the quit routine for exactly
        // this.
        sChatWork->exitType = CHAT_EXIT_DISBANDED;
        DestroyTask(taskId);
        break;
    case 7:
        if (!RunDisplaySubtask(2))
            tState = tNextState;
        break;
    }
}

// --- Queries ---

u8 GetCurrentKeyboardPage(void)
{
    // This and the queries below read sChatWork directly, so they may be called only while the
    // chat is open.
    return sChatWork->currentPage;
}

void UnionRoomChat_GetCursorColAndRow(u8 *col, u8 *row)
{
    *col = sChatWork->currentCol;
    *row = sChatWork->currentRow;
}

u8 *UnionRoomChat_GetMessageEntryBuffer(void)
{
    return sChatWork->messageEntryBuffer;
}

int UnionRoomChat_LenMessageEntryBuffer(void)
{
    return (int)EntryChars();
}

void UnionRoomChat_GetBufferSelectionRegion(u32 *x, u32 *width)
{
    // Gives the changed stretch of the line whichever way the cursor moved: from 4 to 10 it is x 4
    // with width 6, and from 5 to 4 it is x 4 with width 1.
    int diff = sChatWork->bufferCursorPos - sChatWork->lastBufferCursorPos;
    if (diff < 0)
    {
        *x = sChatWork->bufferCursorPos;
        *width = (u32)-diff;
    }
    else
    {
        *x = sChatWork->lastBufferCursorPos;
        *width = (u32)diff;
    }
}

u8 *UnionRoomChat_GetEndOfMessageEntryBuffer(void)
{
    u32 count = EntryChars();
    // This is the part that would be registered. In a line of 13 characters the first 3 are
    // skipped, and a line of 10 or fewer is taken from its start.
    u32 skip = count > UR_CHAT_PHRASE_CHARS ? count - UR_CHAT_PHRASE_CHARS : 0;
    return sChatWork->messageEntryBuffer + CharOffset(sChatWork->messageEntryBuffer, UR_CHAT_ENTRY_SIZE, skip);
}

u16 UnionRoomChat_GetNumCharsInMessageEntryBuffer(void)
{
    u32 count = EntryChars();
    // The same number that UnionRoomChat_GetEndOfMessageEntryBuffer skips, given in characters
    // rather than as a byte offset, so the two must change together.
    return (u16)(count > UR_CHAT_PHRASE_CHARS ? count - UR_CHAT_PHRASE_CHARS : 0);
}

u8 *UnionRoomChat_GetLastReceivedMessage(void)
{
    return sChatWork->receivedMessage;
}

u8 UnionRoomChat_GetReceivedPlayerIndex(void)
{
    return sChatWork->receivedPlayerIndex;
}

int UnionRoomChat_GetMessageEntryCursorPosition(void)
{
    return sChatWork->bufferCursorPos;
}

u8 *UnionRoomChat_GetWorkRegisteredText(int i)
{
    // An index outside the phrase slots gives the first phrase instead of reading past the array.
    return sChatWork->registeredTexts[i >= 0 && i < UR_CHAT_PHRASES ? i : 0];
}

u8 *UnionRoomChat_GetNameOfPlayerWhoDisbandedChat(void)
{
    return sChatWork->hostName;
}

u8 UnionRoomChat_GetWhetherShouldShowCaseToggleIcon(void)
{
    u32 len = 0;
    int at = LastCharOffset(&len);
    if (at < 0 || len != 1)
        return 3;
    u8 c = sChatWork->messageEntryBuffer[at];
    u8 other = sCaseToggleTable[c];
    // Gives 0 only when the last character has a counterpart that differs from it. An empty line,
    // a two-byte symbol and a character that maps to itself all give 3.
    return other != 0 && other != c ? 0 : 3;
}
