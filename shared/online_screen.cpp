// The online screens: the frame, the set-up, the per-frame state machine,
// the list, message, busy and confirmation states the pages share, the
// registration and log-in, the server browser and the join.
#include "online_screen.h"

#include <cstring>

#include "constants/characters.h"
#include "frontend/naming_screen.h"
#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/money.h"
#include "market.h"
#include "online_social.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_asset.h"
#include "pc_net.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"
#include "system/sound.h"
#include "tradepost.h"
#include "travel.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Sound ids handed to PlaySE: cursor moves and button presses play the first, a finished
// registration, renaming or join the second, a failed join the third.
#define SE_SELECT 5
#define SE_SUCCESS 25
#define SE_FAILURE 26
// Save flag that NoteJoined tests and then sets, so the longer welcome text appears on the first
// join.
#define FLAG_ONLINE_JOINED_ONCE 0x4A8
#define WIN_HEADER 0
#define WIN_LIST 1
#define WIN_HINT 2
// A frame is nine tiles in a row, as DrawBox uses tile + 0 to tile + 8. The user frame thus takes
// 426 to 434 and ends right before FRAME_STD_TILE at 435; a larger frame or a lower second base
// would make the two overlap.
#define FRAME_USER_TILE 426
#define FRAME_STD_TILE 435
#define ONLINE_TEXT_ROOM 64
// Texts are printed whole at once.
#define TEXT_SKIP_DRAW ((s8)0xFF)

// The exit requests in task data word 1.
#define EXIT_NONE 0
// Set together with the start of a fade to black. Task_OnlineScreen acts on the request once the
// fade has ended, so nothing is freed while the picture is still visible.
#define EXIT_LEAVE 1
#define EXIT_NAMING 2

PC_ASSET_DATA(BgTemplate, sOnlineBgs, 3);
PC_ASSET_DATA(WindowTemplate, sOnlineWindows, 4);
PC_ASSET_DATA(u16, sOnlinePalette, 16);

// State of the open screen. Online_OpenScreen allocates it and FreeScreen frees it and sets it
// back to null. It stays allocated while the naming screen runs, which is how the purpose of the
// naming is still known afterwards.
OnlineScreen *sOnline;
// Place to return to after going offline. It lies outside OnlineScreen because it must outlast the
// screen: it is stored at the join and used when the screen is left without a connection.
OnlineOfflinePosition sOffline;
// Seven characters and the terminator. Registration and renaming share this buffer, and the naming
// screen edits it in place.
u8 sOnlineName[8];
u8 sGuildNameBuf[10];
// Set by JoinSucceeded and consumed in the leaving branch of Task_OnlineScreen, where it turns the
// return to the field into a warp.
bool8 sJoinedWarp;
bool8 sShowJoinedMessage;
bool8 sFirstJoin;

// The frames' map of layer 1.
static u16 sFrameTilemap[32 * 32];

// The success messages' names with their tags.
static u8 sRegisteredName[16];
// Static like sRegisteredName because ShowMessage keeps the pointer and not the text. The longest
// content is 7 letters, a space, a bracket code, 4 digits, the closing code and the terminator, 15
// bytes of the 16.
static u8 sRenamedName[16];

const u8 sTextColor[3] = {0, 2, 3};
const u8 sValueColor[3] = {0, 5, 4};
// The first index is the colour PrintHint fills its window with, PIXEL_FILL(0xF); the two have to
// change together or the letters get visible boxes.
const u8 sHintColor[3] = {15, 1, 2};

// --- Texts ---
// Built once into game text from their English wording.

struct OnlineText
{
    // Source wording, converted by BuildTexts.
    const char *ascii;
    // Holds game text only after BuildTexts has run. The room includes the terminator, so a
    // wording longer than 63 characters is cut.
    u8 text[ONLINE_TEXT_ROOM];
};

// ONLINE_TEXTS is expanded twice, here into the entries and below into the enum. A text added to
// the list gets its entry and its index together, and the two cannot drift apart.
static OnlineText sTexts[] = {
#define ONLINE_TEXTS(X)                                                     \
    X(OnlineClub, "ONLINE CLUB")                                            \
    X(Registration, "REGISTRATION")                                         \
    X(RegisterAsk1, "Register to play online?")                             \
    X(RegisterAsk2, "Your name is shown to others.")                        \
    X(RegisterName, "NAME")                                                 \
    X(RegisterYes, "REGISTER")                                              \
    X(RegisterNo, "CANCEL")                                                 \
    X(Registering, "Registering...")                                        \
    X(Registered, "Registered as")                                          \
    X(Renaming, "Changing your name...")                                    \
    X(Renamed, "Your name is now")                                          \
    X(Joining, "Joining the server...")                                     \
    X(Connecting, "Connecting...")                                          \
    X(CantReach1, "The online club cannot")                                 \
    X(CantReach2, "be reached right now.")                                  \
    X(ServerBrowser, "SERVERS")                                             \
    X(NoServers, "No servers are open.")                                    \
    X(RegionCorran, "CORRAN")                                               \
    X(RegionVarda, "VARDA")                                                 \
    X(Here, "-")                                                            \
    X(Friends, "FRIENDS")                                                   \
    X(Guild, "GUILD")                                                       \
    X(Refresh, "REFRESH")                                                   \
    X(ChangeName, "CHANGE NAME")                                            \
    X(Disconnect, "DISCONNECT")                                             \
    X(Back, "BACK")                                                         \
    X(LeftServer, "You left the server.")                                   \
    X(JoinFailed1, "The server could not")                                  \
    X(JoinFailed2, "be joined.")                                            \
    X(YouAreOn, "You are online!")                                          \
    X(YouAreOn2, "Other players can see you")                               \
    X(YouAreOn3, "and talk to you now.")                                    \
    X(TravelCorran, "Travel to CORRAN?")                                    \
    X(TravelVarda, "Travel to VARDA?")                                      \
    X(TravelNote, "Your party goes with you.")                              \
    X(CantTravel1, "You cannot travel")                                     \
    X(CantTravel2, "there right now.")                                      \
    X(RemoveAsk, "Remove this friend?")                                     \
    X(LeaveAsk, "Leave the guild?")                                         \
    X(TakeBackAsk, "Take back this listing?")                               \
    X(Yes, "YES")                                                           \
    X(No, "NO")                                                             \
    X(Market, "MARKET")                                                     \
    X(TradepostDeposit, "DEPOSIT")                                          \
    X(TradepostSearch, "SEARCH")                                            \
    X(TradepostMine, "MY OFFER")                                            \
    X(TradepostSearching, "Searching...")                                   \
    X(HintWait, "Please wait.")                                             \
    X(HintOk, "A: OK")                                                      \
    X(HintBrowse, "A: CHOOSE  B: BACK")                                     \
    X(HintPick, "A: CHOOSE  B: CANCEL")                                     \
    X(UpArrow, "-")                                                         \
    X(DownArrow, "-")
#define ONLINE_TEXT_ENTRY(name, ascii) {ascii, {}},
    ONLINE_TEXTS(ONLINE_TEXT_ENTRY)
#undef ONLINE_TEXT_ENTRY
};

// Expands the same list, so TEXT_OnlineClub is 0 and TEXT_Registration is 1, the positions of
// their entries in sTexts.
enum
{
#define ONLINE_TEXT_ID(name, ascii) TEXT_##name,
    ONLINE_TEXTS(ONLINE_TEXT_ID)
#undef ONLINE_TEXT_ID
};

// Gives the address of the entry's own buffer, the same at every use. DrawMessage relies on this
// when it recognises a text by its pointer.
#define TEXT(name) ((const u8 *)sTexts[TEXT_##name].text)
// Addresses for the other online parts, which cannot see sTexts. They are fixed from the start,
// but the bytes behind them are filled in by the first step of CB2_OnlineInit.
const u8 *const sText_OnlineClub = sTexts[TEXT_OnlineClub].text;
const u8 *const sText_Friends = sTexts[TEXT_Friends].text;
const u8 *const sText_Guild = sTexts[TEXT_Guild].text;
const u8 *const sText_Market = sTexts[TEXT_Market].text;
const u8 *const sText_CantReach1 = sTexts[TEXT_CantReach1].text;
const u8 *const sText_CantReach2 = sTexts[TEXT_CantReach2].text;
const u8 *const sText_HintOk = sTexts[TEXT_HintOk].text;

// Runs at every set-up, also after the naming screen; a repeat writes the same bytes again.
static void BuildTexts(void)
{
    for (OnlineText &t : sTexts)
        AsciiToGame(t.text, t.ascii, ONLINE_TEXT_ROOM);
}

// --- Shared operations ---

u8 AsciiToGame(u8 *dest, const char *src, int max)
{
    // With no room at all not even the terminator may be written, so dest stays untouched.
    if (max <= 0)
        return 0;
    // Stops one short of max to keep a byte for the terminator: a max of 20 takes at most 19
    // characters.
    int n = 0;
    for (; n < max - 1 && src[n] != '\0'; n++)
    {
        const u8 code = AsciiToGameChar(src[n]);
        // 0xFF is also the terminator EOS. Storing it for a character without a game code would
        // end the text in the middle, so a space takes its place.
        dest[n] = code == 0xFF ? CHAR_SPACE : code;
    }
    dest[n] = EOS;
    // Length without the terminator.
    return (u8)n;
}

// Copies at most seven characters and then terminates, so dest needs 8 bytes and src may lack a
// terminator after its seventh. Bytes of dest behind the terminator keep their old content; a
// caller that compares the whole buffer has to run PadName afterwards.
void CopyNetName(u8 *dest, const u8 *src)
{
    int n = 0;
    for (; n < 7 && src[n] != EOS; n++)
        dest[n] = src[n];
    dest[n] = EOS;
}

// Writes the name, a space and the tag as four digits between the codes 0x5C and 0x5D. The dest
// buffer needs up to 15 bytes.
void CopyNameWithTag(u8 *dest, const u8 *name, u16 tag)
{
    CopyNetName(dest, name);
    u8 *p = dest;
    while (*p != EOS)
        p++;
    *p++ = CHAR_SPACE;
    *p++ = 0x5C;
    // The remainder holds the tag to four digits and the leading zeros fill it up to four: 42
    // becomes 0042 and 12345 becomes 2345. The fixed width is what lets the pointer advance by
    // exactly 4 below.
    ConvertIntToDecimalStringN(p, tag % 10000, STR_CONV_MODE_LEADING_ZEROS, 4);
    p += 4;
    *p++ = 0x5D;
    *p = EOS;
}

// Distance between two list lines, one pixel less than the tallest letter. PrintLine and
// SetHighlight both calculate with it, which keeps the highlight on the text.
u8 RowHeight(void)
{
    return (u8)(GetFontAttribute(FONT_NORMAL, FONTATTR_MAX_LETTER_HEIGHT) - 1);
}

// Common way of printing for the whole screen. Callers finish with CopyWindowToVram, directly or
// through FinishList, once all their texts are in the window.
static void PrintAt(u8 window, u8 font, u8 x, u8 y, const u8 *text, const u8 *color)
{
    AddTextPrinterParameterized3(window, font, x, y, color, TEXT_SKIP_DRAW, text);
}

// Lines count from 0 at the top of the list window, and the text starts 2 pixels below the top of
// its line.
void PrintLine(u8 line, const u8 *text, const u8 *color)
{
    PrintAt(WIN_LIST, FONT_NORMAL, 8, (u8)(line * RowHeight() + 2), text, color);
}

// Ends the text at pixel 192, short of the scroll marks at 198. A text 30 pixels wide starts at
// 162; one wider than 192 starts at 0, since a negative start would wrap in the u8.
void PrintRight(u8 line, const u8 *text, const u8 *color)
{
    s32 x = 192 - GetStringWidth(FONT_NORMAL, text, 0);
    PrintAt(WIN_LIST, FONT_NORMAL, (u8)(x > 0 ? x : 0), (u8)(line * RowHeight() + 2), text, color);
}

// The same alignment as PrintRight, for any window, font and right edge.
static void PrintRightAt(u8 window, u8 font, s32 right, u8 y, const u8 *text, const u8 *color)
{
    s32 x = right - GetStringWidth(font, text, 0);
    PrintAt(window, font, (u8)(x > 0 ? x : 0), y, text, color);
}

// Title of states that belong to no page of their own, such as busy and message. The trade post is
// tested before the market, the same precedence as in ChooseFirstState.
const u8 *ScreenTitle(void)
{
    switch (sOnline->tradepostMode)
    {
    case 1:
        return TEXT(TradepostDeposit);
    case 2:
        return TEXT(TradepostSearch);
    case 3:
        return TEXT(TradepostMine);
    }
    return sOnline->market ? TEXT(Market) : TEXT(OnlineClub);
}

// The right side shows the money in the market and the player's name with tag in the server
// browser; elsewhere it stays empty. It depends on sOnline->mode, so the mode has to be set before
// the header is drawn, as ShowServers does.
void PrintHeader(const u8 *title)
{
    FillWindowPixelBuffer(WIN_HEADER, PIXEL_FILL(1));
    PrintAt(WIN_HEADER, FONT_NORMAL, 8, 1, title, sTextColor);
    u8 right[24];
    if (sOnline->market)
    {
        right[0] = CHAR_CURRENCY;
        ConvertIntToDecimalStringN(right + 1, (s32)GetMoney(&gSaveBlock1Ptr->money), STR_CONV_MODE_LEFT_ALIGN, 7);
        PrintRightAt(WIN_HEADER, FONT_SMALL, 204, 3, right, sValueColor);
    }
    else if (PcNetHasAccount() && sOnline->mode == MODE_SERVERS)
    {
        CopyNameWithTag(right, PcNetMyName(), PcNetMyTag());
        PrintRightAt(WIN_HEADER, FONT_SMALL, 204, 3, right, sValueColor);
    }
    CopyWindowToVram(WIN_HEADER, COPYWIN_FULL);
}

// Redraws the whole hint strip, with the text ending at pixel 228.
void PrintHint(const u8 *text)
{
    FillWindowPixelBuffer(WIN_HINT, PIXEL_FILL(0xF));
    PrintRightAt(WIN_HINT, FONT_SMALL, 228, 0, text, sHintColor);
    PutWindowTilemap(WIN_HINT);
    CopyWindowToVram(WIN_HINT, COPYWIN_FULL);
}

// Moves hardware window 0 over one list line; a negative line closes it. The bar is visible
// because CB2_OnlineInit gives WININ and WINOUT different settings, so no pixels of the list are
// redrawn for it.
void SetHighlight(int line)
{
    if (line < 0)
    {
        SetGpuReg(REG_OFFSET_WIN0H, 0);
        SetGpuReg(REG_OFFSET_WIN0V, 0);
        return;
    }
    const int h = RowHeight();
    SetGpuReg(REG_OFFSET_WIN0H, (16 << 8) | 224);
    SetGpuReg(REG_OFFSET_WIN0V, (u16)(((58 + line * h) << 8) | (59 + (line + 1) * h)));
}

// Marks on the first and last visible line show that the list goes on. With 10 entries, 7 rows and
// scroll 2 both appear; at scroll 3 the sum reaches 10 and the lower one is gone.
void DrawScrollArrows(u8 scroll, u8 count, u8 rows)
{
    if (scroll > 0)
        PrintAt(WIN_LIST, FONT_NORMAL, 198, 2, TEXT(UpArrow), sTextColor);
    if (scroll + rows < count)
        PrintAt(WIN_LIST, FONT_NORMAL, 198, (u8)((rows - 1) * RowHeight() + 2), TEXT(DownArrow), sTextColor);
}

// Moves a cursor by a full page with L and R. It stops at the ends instead of wrapping, and
// returns TRUE only if the cursor really changed. The cursor comes by pointer, so lists that keep
// their own can use it too.
bool8 ListPage(u8 *cursor, u8 count)
{
    // Without this test the last entry, count - 1, would become 255 in the u8.
    if (count == 0)
        return FALSE;
    const u8 before = *cursor;
    if (gMain.newKeys & L_BUTTON)
        *cursor = *cursor <= ONLINE_LIST_LINES ? 0 : (u8)(*cursor - ONLINE_LIST_LINES);
    else if (gMain.newKeys & R_BUTTON)
        *cursor = *cursor + ONLINE_LIST_LINES >= count - 1 ? (u8)(count - 1) : (u8)(*cursor + ONLINE_LIST_LINES);
    return *cursor != before;
}

// Keeps the cursor inside the list and scrolls just far enough to show it. The cursor is corrected
// first because the scroll is derived from it. Needed after a move and whenever a list may have
// become shorter.
void ClampList(u8 count)
{
    // An empty list has no last entry to fall back on, so both values go to 0.
    if (count == 0)
    {
        sOnline->cursor = 0;
        sOnline->scroll = 0;
        return;
    }
    if (sOnline->cursor >= count)
        sOnline->cursor = (u8)(count - 1);
    // A cursor above the view becomes its first line; one below it becomes its last line, hence
    // the ONLINE_LIST_LINES - 1.
    if (sOnline->cursor < sOnline->scroll)
        sOnline->scroll = sOnline->cursor;
    else if (sOnline->cursor >= sOnline->scroll + ONLINE_LIST_LINES)
        sOnline->scroll = (u8)(sOnline->cursor - (ONLINE_LIST_LINES - 1));
}

// Handles a frame of list keys for sOnline's cursor and returns whether the caller must redraw.
// Paging goes first, and up and down count if it moved nothing. Those two repeat while held and
// wrap around at the ends; in a list of one entry they still report a move.
bool8 ListMove(u8 count)
{
    bool8 moved = ListPage(&sOnline->cursor, count);
    if (!moved && count > 0)
    {
        if (gMain.newAndRepeatedKeys & DPAD_UP)
        {
            sOnline->cursor = sOnline->cursor == 0 ? (u8)(count - 1) : (u8)(sOnline->cursor - 1);
            moved = TRUE;
        }
        else if (gMain.newAndRepeatedKeys & DPAD_DOWN)
        {
            sOnline->cursor = sOnline->cursor + 1 >= count ? 0 : (u8)(sOnline->cursor + 1);
            if (sOnline->cursor == 0)
                sOnline->scroll = 0;
            moved = TRUE;
        }
    }
    if (moved)
    {
        // Wrapping up from entry 0 lands on the last one, far outside the view, and this pulls the
        // scroll after it.
        ClampList(count);
        PlaySE(SE_SELECT);
    }
    return moved;
}

// Clears the window's buffer; what is on the screen stays until FinishList copies the new content,
// so a redraw shows no blank list in between.
static void ClearList(void)
{
    FillWindowPixelBuffer(WIN_LIST, PIXEL_FILL(0));
}

// Every list drawing ends here, after its last print.
void FinishList(void)
{
    PutWindowTilemap(WIN_LIST);
    CopyWindowToVram(WIN_LIST, COPYWIN_FULL);
}

// Hides the highlight as well, since there is nothing to choose while waiting.
void DrawBusy(const u8 *text)
{
    PrintHeader(ScreenTitle());
    ClearList();
    PrintLine(2, text, sTextColor);
    FinishList();
    SetHighlight(-1);
    PrintHint(TEXT(HintWait));
}

// Enters the waiting state: from the next frame on HandleBusy runs for this operation. The request
// has to be started before the call, because HandleBusy asks for its status. Operations without a
// case, such as BUSY_LOGIN and BUSY_FRIENDS, show the connecting text.
void StartBusy(u8 op)
{
    sOnline->mode = MODE_BUSY;
    sOnline->busyOp = op;
    const u8 *text = TEXT(Connecting);
    switch (op)
    {
    case BUSY_REGISTER:
        text = TEXT(Registering);
        break;
    case BUSY_JOIN:
        text = TEXT(Joining);
        break;
    case BUSY_RENAME:
        text = TEXT(Renaming);
        break;
    case BUSY_TRADEPOST_SEARCH:
        text = TEXT(TradepostSearching);
        break;
    }
    DrawBusy(text);
}

void DrawMessage(void)
{
    PrintHeader(ScreenTitle());
    ClearList();
    // Compares addresses, not wording. The second line gets the value colour when the first is one
    // of these two texts, because it then holds the player's name.
    const bool valueLine = sOnline->message[0] == TEXT(Registered) || sOnline->message[0] == TEXT(Renamed);
    for (u8 i = 0; i < 3; i++)
        if (sOnline->message[i] != nullptr)
            PrintLine((u8)(1 + i), sOnline->message[i], i == 1 && valueLine ? sValueColor : sTextColor);
    FinishList();
    SetHighlight(-1);
    PrintHint(TEXT(HintOk));
}

// Keeps the three pointers, so the texts must outlive the message; a buffer on the caller's stack
// would not do. With exit set, the next A or B closes the screen and returnMode is not looked at.
void ShowMessage(const u8 *line1, const u8 *line2, const u8 *line3, bool8 exit, u8 returnMode)
{
    sOnline->mode = MODE_MESSAGE;
    sOnline->message[0] = line1;
    sOnline->message[1] = line2;
    sOnline->message[2] = line3;
    sOnline->messageExit = exit;
    sOnline->messageMode = returnMode;
    DrawMessage();
}

// Sends the request first and then waits under op, which also decides whether HandleBusy passes
// the answer to the social, trade post or market part.
void StartSocial(u8 type, const void *payload, int length, u8 op)
{
    PcNetMasterRequest(type, payload, length);
    StartBusy(op);
}

// Also serves the refresh row: a login that succeeds ends in ShowServers, which builds the rows
// anew.
void StartLogin(void)
{
    PcNetBeginLogin();
    StartBusy(BUSY_LOGIN);
}

// The flag is read before it is set; the other way round sFirstJoin would be FALSE at every join.
void NoteJoined(void)
{
    sFirstJoin = !FlagGet(FLAG_ONLINE_JOINED_ONCE);
    FlagSet(FLAG_ONLINE_JOINED_ONCE);
}

// Keeps a position that is already stored. A second join made while online would otherwise replace
// the offline place with one on the server's map.
void RememberOfflinePosition(void)
{
    if (sOffline.valid)
        return;
    sOffline.group = (u8)gSaveBlock1Ptr->location.mapGroup;
    sOffline.num = (u8)gSaveBlock1Ptr->location.mapNum;
    sOffline.x = (s16)(gSaveBlock1Ptr->pos.x - MAP_OFFSET);
    sOffline.y = (s16)(gSaveBlock1Ptr->pos.y - MAP_OFFSET);
    sOffline.valid = TRUE;
}

// Uses up the stored position: once valid is cleared, the next join records a new one. The caller
// still has to start the warp, see WarpAway.
void SetOfflineWarp(void)
{
    SetWarpDestination((s8)sOffline.group, (s8)sOffline.num, -1, (s8)sOffline.x, (s8)sOffline.y);
    sOffline.valid = FALSE;
    // The continue warp is cleared only if it was marked as set in sOffline, so one set for
    // another purpose is left alone.
    if (sOffline.continueWarpSet)
    {
        ClearContinueGameWarpStatus();
        sOffline.continueWarpSet = FALSE;
    }
}

// Starts a round trip: after the fade Task_OnlineScreen opens the naming screen,
// CB2_OnlineAfterNaming sets the screen up again, and ChooseFirstState reads the purpose stored
// here to go on with the new name.
void OpenNaming(u8 taskId, u8 purpose)
{
    sOnline->naming = purpose;
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].data[1] = EXIT_NAMING;
}

// Requests the exit and returns at once. Task_OnlineScreen ignores input during the fade, so no
// key can start anything else before the screen is freed.
void LeaveScreen(u8 taskId)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gTasks[taskId].data[1] = EXIT_LEAVE;
}

static bool NameEmpty(const u8 *name)
{
    return name[0] == EOS;
}

// Pads a name with 0xFF after its first 0xFF.
static void PadName(u8 *name, int size)
{
    // Makes equal names equal in every byte. The renaming check uses memcmp over the full buffer
    // and guild names are sent with their full size, so leftovers behind the terminator would
    // matter. A, B, 0xFF, 7, 0 becomes A, B, 0xFF, 0xFF, 0xFF.
    bool ended = false;
    for (int i = 0; i < size; i++)
    {
        if (ended)
            name[i] = EOS;
        else if (name[i] == EOS)
            ended = true;
    }
}

// Suggests the name from the save. The last byte is forced to the terminator before padding, so
// the result ends even if the copied bytes hold none.
static void UsePlayerName(void)
{
    memcpy(sOnlineName, gSaveBlock2Ptr->playerName, sizeof(sOnlineName));
    sOnlineName[7] = EOS;
    PadName(sOnlineName, sizeof(sOnlineName));
}

// --- Registration ---

#define REGISTER_NAME 0
#define REGISTER_YES 1
#define REGISTER_NO 2

static void DrawRegister(void)
{
    PrintHeader(TEXT(Registration));
    ClearList();
    PrintLine(0, TEXT(RegisterAsk1), sTextColor);
    PrintLine(1, TEXT(RegisterAsk2), sTextColor);
    PrintLine(3, TEXT(RegisterName), sTextColor);
    PrintAt(WIN_LIST, FONT_NORMAL, 128, (u8)(3 * RowHeight() + 2), sOnlineName, sValueColor);
    PrintLine(5, TEXT(RegisterYes), sTextColor);
    PrintLine(6, TEXT(RegisterNo), sTextColor);
    FinishList();
    static const u8 kLines[3] = {3, 5, 6};
    // The choices are not on consecutive lines, so the cursor goes through the table; the
    // remainder keeps the index inside it.
    SetHighlight(kLines[sOnline->cursor % 3]);
    PrintHint(TEXT(HintPick));
}

// The caller picks the starting choice: the name on first entry, and the register row after a name
// was entered, so A then confirms it.
static void ShowRegister(u8 cursor)
{
    sOnline->mode = MODE_REGISTER;
    sOnline->cursor = cursor;
    DrawRegister();
}

static void HandleRegisterInput(u8 taskId)
{
    if (gMain.newAndRepeatedKeys & DPAD_UP)
    {
        // Adding 2 modulo 3 steps back by one without a negative value: 0 becomes 2, 2 becomes 1.
        sOnline->cursor = (u8)((sOnline->cursor + 2) % 3);
        PlaySE(SE_SELECT);
        DrawRegister();
    }
    else if (gMain.newAndRepeatedKeys & DPAD_DOWN)
    {
        sOnline->cursor = (u8)((sOnline->cursor + 1) % 3);
        PlaySE(SE_SELECT);
        DrawRegister();
    }
    else if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        if (sOnline->cursor == REGISTER_NAME)
        {
            OpenNaming(taskId, NAMING_REGISTER);
        }
        else if (sOnline->cursor == REGISTER_YES)
        {
            // The request starts before the waiting state, which polls its status.
            PcNetBeginRegister(sOnlineName);
            StartBusy(BUSY_REGISTER);
        }
        else
        {
            LeaveScreen(taskId);
        }
    }
    else if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        LeaveScreen(taskId);
    }
}

// --- Server browser ---

static void BuildServerRows(void)
{
    // Fills rows and serverOf in parallel, with n as the next free row. A serverOf entry has
    // meaning only where the row is ROW_SERVER.
    u8 n = 0;
    u8 servers = 0;
    const int count = PcNetServerCount();
    // The first pass takes the servers of region 0, the second those of other regions the player
    // owns. With regions 1, 0, 2, 0 and only region 2 owned, the order is server 1, 3, 2 and
    // server 0 is left out. The row limit counts over both passes.
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < count && servers < ONLINE_MAX_SERVER_ROWS; i++)
        {
            const u8 region = PcNetServerRegion(i);
            if (pass == 0 ? region != 0 : region == 0 || !PcNetOwnsRegion(region))
                continue;
            sOnline->rows[n] = ROW_SERVER;
            sOnline->serverOf[n] = (u8)i;
            n++;
            servers++;
        }
    sOnline->rows[n++] = ROW_FRIENDS;
    sOnline->rows[n++] = ROW_GUILD;
    sOnline->rows[n++] = ROW_REFRESH;
    sOnline->rows[n++] = ROW_RENAME;
    // This row comes and goes with the connection and shifts the one after it. Rows are therefore
    // told apart by their type in rows, not by position.
    if (PcNetConnected())
        sOnline->rows[n++] = ROW_DISCONNECT;
    sOnline->rows[n++] = ROW_BACK;
    sOnline->rowCount = n;
    // The list may have shrunk since the cursor was set. At least five rows are always added, so n
    // - 1 is a valid row.
    if (sOnline->cursor >= n)
        sOnline->cursor = (u8)(n - 1);
}

// Compares the names after conversion to game text, as StringCompare needs. Each is cut to 23
// characters, and a missing name counts as not connected.
static bool ConnectedTo(int server)
{
    if (!PcNetConnected())
        return false;
    const char *name = PcNetServerName(server);
    const char *connected = PcNetConnectedServerName();
    if (name == nullptr || connected == nullptr)
        return false;
    u8 a[24], b[24];
    AsciiToGame(a, name, sizeof(a));
    AsciiToGame(b, connected, sizeof(b));
    return StringCompare(a, b) == 0;
}

static void DrawServers(void)
{
    PrintHeader(TEXT(ServerBrowser));
    ClearList();
    u8 first = 0;
    if (PcNetServerCount() == 0)
    {
        PrintLine(0, TEXT(NoServers), sTextColor);
        first = 1;
    }
    const u8 visible = (u8)(ONLINE_LIST_LINES - first);
    for (u8 line = 0; line < visible && sOnline->scroll + line < sOnline->rowCount; line++)
    {
        const u8 row = (u8)(sOnline->scroll + line);
        const u8 at = (u8)(first + line);
        const u8 y = (u8)(at * RowHeight() + 2);
        switch (sOnline->rows[row])
        {
        case ROW_SERVER:
        {
            const int server = sOnline->serverOf[row];
            u8 name[20];
            AsciiToGame(name, PcNetServerName(server), sizeof(name));
            PrintLine(at, name, sTextColor);
            u8 players[4];
            // The remainder limits the number to three digits, which with the terminator fill the
            // four bytes of players.
            ConvertIntToDecimalStringN(players, PcNetServerPlayers(server) % 1000, STR_CONV_MODE_LEFT_ALIGN, 3);
            PrintRight(at, players, sValueColor);
            // Region 0 gets no label, 1 the first name and any other value the second. The label
            // ends at pixel 152, left of the player count.
            const u8 region = PcNetServerRegion(server);
            if (region != 0)
                PrintRightAt(WIN_LIST, FONT_SMALL, 152, y, region == 1 ? TEXT(RegionCorran) : TEXT(RegionVarda),
                             sTextColor);
            // The mark stands at pixel 0, in the margin before the names, which start at 8.
            if (ConnectedTo(server))
                PrintAt(WIN_LIST, FONT_NORMAL, 0, y, TEXT(Here), sValueColor);
            break;
        }
        case ROW_FRIENDS:
            PrintLine(at, TEXT(Friends), sTextColor);
            break;
        case ROW_GUILD:
            PrintLine(at, TEXT(Guild), sTextColor);
            break;
        case ROW_REFRESH:
            PrintLine(at, TEXT(Refresh), sTextColor);
            break;
        case ROW_RENAME:
            PrintLine(at, TEXT(ChangeName), sTextColor);
            break;
        case ROW_DISCONNECT:
            PrintLine(at, TEXT(Disconnect), sTextColor);
            break;
        case ROW_BACK:
            PrintLine(at, TEXT(Back), sTextColor);
            break;
        }
    }
    DrawScrollArrows(sOnline->scroll, sOnline->rowCount, visible);
    FinishList();
    SetHighlight(first + sOnline->cursor - sOnline->scroll);
    PrintHint(TEXT(HintBrowse));
}

// Sets the mode before drawing because PrintHeader adds the player's name in this mode alone.
// Cursor and scroll are kept and only clamped, so coming back from a message returns to the same
// row where possible.
void ShowServers(void)
{
    sOnline->mode = MODE_SERVERS;
    BuildServerRows();
    ClampList(sOnline->rowCount);
    DrawServers();
}

static void HandleServerInput(u8 taskId)
{
    // A move ends the handling for this frame; an A pressed at the same moment does not act on the
    // new row.
    if (ListMove(sOnline->rowCount))
    {
        DrawServers();
        return;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        LeaveScreen(taskId);
        return;
    }
    if (!(gMain.newKeys & A_BUTTON) || sOnline->rowCount == 0)
        return;
    PlaySE(SE_SELECT);
    const u8 row = sOnline->cursor;
    switch (sOnline->rows[row])
    {
    case ROW_SERVER:
    {
        const u8 server = sOnline->serverOf[row];
        // Servers of region 0 are joined directly. For the others the player is asked first, and
        // the server is stored because ShowConfirm takes over the cursor for its yes and no.
        if (PcNetServerRegion(server) == 0)
        {
            PcNetBeginJoin(server, gSaveBlock2Ptr->playerGender);
            StartBusy(BUSY_JOIN);
        }
        else
        {
            sOnline->travelServer = server;
            ShowConfirm(CONFIRM_TRAVEL);
        }
        break;
    }
    case ROW_REFRESH:
        StartLogin();
        break;
    case ROW_RENAME:
        // Starts the naming from the current name. CopyNetName leaves the end of the buffer as it
        // was, so PadName has to follow before ChooseFirstState can compare all 8 bytes.
        CopyNetName(sOnlineName, PcNetMyName());
        PadName(sOnlineName, sizeof(sOnlineName));
        OpenNaming(taskId, NAMING_RENAME);
        break;
    case ROW_DISCONNECT:
        PcNetDisconnect();
        // The disconnect row is gone now, so the rows are rebuilt and the cursor is brought back
        // into range.
        BuildServerRows();
        ShowMessage(TEXT(LeftServer), nullptr, nullptr, FALSE, MODE_SERVERS);
        break;
    case ROW_BACK:
        LeaveScreen(taskId);
        break;
    case ROW_FRIENDS:
        // The same cursor and scroll serve the next page, which must not start at a row of this
        // list.
        sOnline->cursor = 0;
        sOnline->scroll = 0;
        StartSocial(MSG_FRIEND_LIST, nullptr, 0, BUSY_FRIENDS);
        break;
    case ROW_GUILD:
        sOnline->cursor = 0;
        sOnline->scroll = 0;
        sOnline->guildOp = MSG_GUILD_INFO;
        StartSocial(MSG_GUILD_INFO, nullptr, 0, BUSY_GUILD);
        break;
    }
}

// --- Waiting ---

static void JoinSucceeded(void)
{
    PlaySE(SE_SUCCESS);
    // The warp is not started here: the message is shown first, and the flag takes effect when the
    // player closes it.
    sJoinedWarp = TRUE;
    // Tells the waiting script that a server was joined; Online_OpenScreen had set 0.
    gSpecialVar_Result = 1;
    // Must come before the warp, which changes the location in the save that is read here.
    RememberOfflinePosition();
    NoteJoined();
    if (sFirstJoin)
        ShowMessage(TEXT(YouAreOn), TEXT(YouAreOn2), TEXT(YouAreOn3), TRUE, MODE_SERVERS);
    else
        ShowMessage(TEXT(YouAreOn), nullptr, nullptr, TRUE, MODE_SERVERS);
}

// Called every frame in MODE_BUSY. The first switch hands the operations of other parts to them,
// and unlisted ones go to the market. A new operation to be handled here needs a case in both
// switches.
static void HandleBusy(void)
{
    switch (sOnline->busyOp)
    {
    case BUSY_TRADEPOST_SEARCH:
    case BUSY_TRADEPOST_MINE:
        Tradepost_HandleBusy();
        return;
    case BUSY_FRIENDS:
    case BUSY_GUILD:
        Social_HandleBusy();
        return;
    case BUSY_LOGIN:
    case BUSY_REGISTER:
    case BUSY_JOIN:
    case BUSY_RENAME:
        break;
    default:
        Market_HandleBusy();
        return;
    }
    // While the request is pending the frame ends here, and the busy picture stays as StartBusy
    // drew it.
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    const bool ok = status == PC_NET_OP_OK;
    switch (sOnline->busyOp)
    {
    case BUSY_LOGIN:
        // A failed login has two meanings: with an account the club is out of reach and the screen
        // closes after the message; without one the player is led to the registration.
        if (ok)
            ShowServers();
        else if (PcNetHasAccount())
            ShowMessage(TEXT(CantReach1), TEXT(CantReach2), nullptr, TRUE, MODE_SERVERS);
        else
        {
            UsePlayerName();
            ShowRegister(REGISTER_NAME);
        }
        break;
    case BUSY_REGISTER:
        if (ok)
        {
            PlaySE(SE_SUCCESS);
            // Shows the name and tag the net part now holds, not the typed one, and keeps them in
            // a static buffer for the message.
            CopyNameWithTag(sRegisteredName, PcNetMyName(), PcNetMyTag());
            sOnline->cursor = 0;
            sOnline->scroll = 0;
            BuildServerRows();
            ShowMessage(TEXT(Registered), sRegisteredName, nullptr, FALSE, MODE_SERVERS);
        }
        else
        {
            ShowMessage(TEXT(CantReach1), TEXT(CantReach2), nullptr, TRUE, MODE_SERVERS);
        }
        break;
    case BUSY_RENAME:
        if (ok)
        {
            PlaySE(SE_SUCCESS);
            CopyNameWithTag(sRenamedName, PcNetMyName(), PcNetMyTag());
            ShowMessage(TEXT(Renamed), sRenamedName, nullptr, FALSE, MODE_SERVERS);
        }
        else
        {
            // Unlike a failed registration this does not close the screen, as the player is still
            // registered and returns to the browser.
            ShowMessage(TEXT(CantReach1), TEXT(CantReach2), nullptr, FALSE, MODE_SERVERS);
        }
        break;
    case BUSY_JOIN:
        if (ok)
        {
            JoinSucceeded();
        }
        else
        {
            PlaySE(SE_FAILURE);
            ShowMessage(TEXT(JoinFailed1), TEXT(JoinFailed2), nullptr, FALSE, MODE_SERVERS);
        }
        break;
    }
}

// --- Message ---

static void HandleMessageInput(u8 taskId)
{
    if (!(gMain.newKeys & (A_BUTTON | B_BUTTON)))
        return;
    PlaySE(SE_SELECT);
    // Exit takes precedence over the mode to return to.
    if (sOnline->messageExit)
    {
        LeaveScreen(taskId);
        return;
    }
    // messageMode is not simply written back to mode. The part that owns the page restores it,
    // since its list has to be drawn again as well.
    switch (sOnline->messageMode)
    {
    case MODE_TRADEPOST_PICK:
        Tradepost_ReturnToPick();
        break;
    case MODE_GUILD:
        Social_HandleInput(taskId);
        break;
    case MODE_MKT_MENU:
    case MODE_MKT_ITEMS:
    case MODE_MKT_PRICE:
    case MODE_MKT_BROWSE:
    case MODE_MKT_BUY:
    case MODE_MKT_MINE:
        Market_ReturnFromMessage();
        break;
    default:
        ShowServers();
        break;
    }
}

// --- Confirmation ---

void DrawConfirm(void)
{
    // Taking back a listing keeps this title; the other actions replace it.
    const u8 *title = ScreenTitle();
    const u8 *question = nullptr;
    switch (sOnline->confirmAction)
    {
    case CONFIRM_REMOVE_FRIEND:
        title = TEXT(Friends);
        question = TEXT(RemoveAsk);
        break;
    case CONFIRM_LEAVE_GUILD:
        title = TEXT(Guild);
        question = TEXT(LeaveAsk);
        break;
    case CONFIRM_TAKE_BACK:
        question = TEXT(TakeBackAsk);
        break;
    case CONFIRM_TRAVEL:
        title = TEXT(ServerBrowser);
        question = TEXT(TravelNote);
        break;
    }
    PrintHeader(title);
    ClearList();
    if (sOnline->confirmAction == CONFIRM_TRAVEL)
        PrintLine(0, PcNetServerRegion(sOnline->travelServer) == 1 ? TEXT(TravelCorran) : TEXT(TravelVarda),
                  sTextColor);
    if (question != nullptr)
        PrintLine(1, question, sTextColor);
    PrintLine(3, TEXT(Yes), sTextColor);
    PrintLine(4, TEXT(No), sTextColor);
    FinishList();
    SetHighlight(3 + sOnline->cursor);
    PrintHint(TEXT(HintPick));
}

// Starts on no, so pressing A at once cancels. What the question is about, such as friendSel or
// travelServer, must be stored elsewhere, because the cursor is overwritten here.
void ShowConfirm(u8 action)
{
    sOnline->mode = MODE_CONFIRM;
    sOnline->confirmAction = action;
    sOnline->cursor = 1;
    DrawConfirm();
}

static void CancelConfirm(void)
{
    // The cursor held the yes or no and now becomes a list position again.
    sOnline->cursor = 0;
    switch (sOnline->confirmAction)
    {
    case CONFIRM_REMOVE_FRIEND:
    case CONFIRM_LEAVE_GUILD:
        Social_HandleInput(0);
        break;
    case CONFIRM_TAKE_BACK:
        // Requests the player's own listings again, so their page comes back with fresh content.
        StartSocial(MSG_MARKET_MINE, nullptr, 0, BUSY_MKT_MINE);
        break;
    default:
        ShowServers();
        break;
    }
}

void ConfirmInput(void)
{
    if (gMain.newKeys & (DPAD_UP | DPAD_DOWN))
    {
        // With two choices up and down do the same: the bit flips between 0 and 1.
        sOnline->cursor ^= 1;
        PlaySE(SE_SELECT);
        DrawConfirm();
        return;
    }
    if (gMain.newKeys & B_BUTTON || (gMain.newKeys & A_BUTTON && sOnline->cursor == 1))
    {
        PlaySE(SE_SELECT);
        CancelConfirm();
        return;
    }
    // Past this point the key is A and the cursor is on yes.
    if (!(gMain.newKeys & A_BUTTON))
        return;
    PlaySE(SE_SELECT);
    // Reset before the action because the page that follows uses both for its own list.
    sOnline->cursor = 0;
    sOnline->scroll = 0;
    switch (sOnline->confirmAction)
    {
    case CONFIRM_REMOVE_FRIEND:
    {
        // A selection outside the friends array sends id 0 instead of reading past its end.
        const u32 id = sOnline->friendSel < ONLINE_MAX_FRIENDS ? sOnline->friends[sOnline->friendSel].id : 0;
        StartSocial(MSG_FRIEND_REMOVE, &id, sizeof(id), BUSY_FRIENDS);
        break;
    }
    case CONFIRM_LEAVE_GUILD:
        sOnline->guildOp = MSG_GUILD_LEAVE;
        StartSocial(MSG_GUILD_LEAVE, nullptr, 0, BUSY_GUILD);
        break;
    case CONFIRM_TAKE_BACK:
        Market_TakeBack();
        break;
    case CONFIRM_TRAVEL:
        // If the travel cannot start, the message leads back to the browser; otherwise nothing
        // more is done here.
        if (!PcTravelDepart(sOnline->travelServer))
            ShowMessage(TEXT(CantTravel1), TEXT(CantTravel2), nullptr, FALSE, MODE_SERVERS);
        break;
    }
}

// --- Set-up ---

static void VBlankCB_Online(void)
{
    // Sprites, sprite tiles and palettes are copied during the vertical blank, when changing them
    // does not tear the picture. Installed at the last set-up step.
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Runs once per frame after the set-up. UpdatePaletteFade is essential to the flow:
// Task_OnlineScreen does nothing while a fade is active, so without it the screen would never
// accept a key.
void CB2_OnlineRun(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// A box of nine tiles (corners, edges, middle) over columns left..right and
// rows top..bottom of layer 1.
static void DrawBox(u16 tile, u8 left, u8 top, u8 right, u8 bottom, u8 palette)
{
    // Both ends are included: columns 1 to 28 give a width of 28, two corners and 26 edge tiles.
    // Width and height must be at least 3, or the inner sizes drop to 0 or below.
    const u8 width = (u8)(right - left + 1), height = (u8)(bottom - top + 1);
    FillBgTilemapBufferRect(1, tile + 0, left, top, 1, 1, palette);
    FillBgTilemapBufferRect(1, tile + 1, left + 1, top, width - 2, 1, palette);
    FillBgTilemapBufferRect(1, tile + 2, right, top, 1, 1, palette);
    FillBgTilemapBufferRect(1, tile + 3, left, top + 1, 1, height - 2, palette);
    FillBgTilemapBufferRect(1, tile + 4, left + 1, top + 1, width - 2, height - 2, palette);
    FillBgTilemapBufferRect(1, tile + 5, right, top + 1, 1, height - 2, palette);
    FillBgTilemapBufferRect(1, tile + 6, left, bottom, 1, 1, palette);
    FillBgTilemapBufferRect(1, tile + 7, left + 1, bottom, width - 2, 1, palette);
    FillBgTilemapBufferRect(1, tile + 8, right, bottom, 1, 1, palette);
}

static void DrawFrames(void)
{
    // The header box takes rows 2 to 5 and the list box rows 6 to 19. Palettes 3 and 2 are the
    // slots the frame graphics were loaded with in set-up step 3.
    DrawBox(FRAME_STD_TILE, 1, 2, 28, 5, 3);
    DrawBox(FRAME_USER_TILE, 1, 6, 28, 19, 2);
    CopyBgTilemapBufferToVram(1);
}

// Decides where the screen begins, both on opening and after the naming screen. The trade post and
// the market come first, then a finished naming, then login or registration. It draws at once, so
// windows, palettes and frames must be ready.
static void ChooseFirstState(void)
{
    OnlineScreen *s = sOnline;
    if (s->tradepostMode != 0)
    {
        TradepostStart();
    }
    else if (s->market)
    {
        s->cursor = 0;
        MarketStart();
    }
    else if (s->naming == NAMING_GUILD_CREATE || s->naming == NAMING_GUILD_JOIN)
    {
        // Copied because naming is cleared right away; left set, the next set-up would repeat the
        // request.
        const u8 purpose = s->naming;
        s->naming = NAMING_NONE;
        // The full 10 bytes are sent below, so nothing old may remain behind the name.
        PadName(sGuildNameBuf, sizeof(sGuildNameBuf));
        // An empty name counts as cancelled: back to the guild page without a request.
        if (NameEmpty(sGuildNameBuf))
        {
            s->mode = MODE_GUILD;
            Social_HandleInput(0);
        }
        else
        {
            s->guildOp = purpose == NAMING_GUILD_CREATE ? MSG_GUILD_CREATE : MSG_GUILD_JOIN;
            StartSocial(s->guildOp, sGuildNameBuf, sizeof(sGuildNameBuf), BUSY_GUILD);
        }
    }
    else if (s->naming == NAMING_REGISTER)
    {
        s->naming = NAMING_NONE;
        // An emptied name falls back to the one from the save, so registration never starts with
        // an empty one.
        if (NameEmpty(sOnlineName))
            UsePlayerName();
        ShowRegister(REGISTER_YES);
    }
    else if (s->naming == NAMING_RENAME)
    {
        s->naming = NAMING_NONE;
        // An empty or unchanged name sends nothing. The comparison covers all 8 bytes and so
        // depends on the padding done in CB2_OnlineAfterNaming.
        if (!NameEmpty(sOnlineName) && memcmp(sOnlineName, PcNetMyName(), sizeof(sOnlineName)) != 0)
        {
            PcNetBeginRename(sOnlineName);
            StartBusy(BUSY_RENAME);
        }
        else
        {
            ShowServers();
        }
    }
    else if (PcNetHasAccount())
    {
        StartLogin();
    }
    else
    {
        UsePlayerName();
        ShowRegister(REGISTER_NAME);
    }
}

// Sets the screen up one step per call, counted in loadState. The steps build on each other:
// graphics memory and windows, then tasks, then tiles and palettes, then the frames and the first
// page.
void CB2_OnlineInit(void)
{
    switch (sOnline->loadState)
    {
    case 0:
        // The callbacks go first; the previous screen's would otherwise keep writing to the
        // graphics memory that the next step clears.
        SetVBlankCallback(nullptr);
        SetHBlankCallback(nullptr);
        BuildTexts();
        break;
    case 1:
        DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
        DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
        DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
        DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sOnlineBgs, 3);
        for (u8 bg = 0; bg < 3; bg++)
        {
            ChangeBgX(bg, 0, BG_COORD_SET);
            ChangeBgY(bg, 0, BG_COORD_SET);
        }
        // The buffer is static and still holds the frames of the last visit.
        memset(sFrameTilemap, 0, sizeof(sFrameTilemap));
        SetBgTilemapBuffer(1, sFrameTilemap);
        InitWindows(sOnlineWindows);
        DeactivateAllTextPrinters();
        SetGpuReg(REG_OFFSET_BLDCNT, 0xC1);
        SetGpuReg(REG_OFFSET_BLDY, 2);
        // Settings inside and outside window 0. Their difference is what SetHighlight makes
        // visible by moving the window.
        SetGpuReg(REG_OFFSET_WININ, 1);
        SetGpuReg(REG_OFFSET_WINOUT, 0x27);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x3040);
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        break;
    case 2:
        ResetSpriteData();
        ResetPaletteFade();
        FreeAllSpritePalettes();
        // Drops the tasks of the previous screen. It has to happen before step 6 creates this
        // screen's own task.
        ResetTasks();
        ScanlineEffect_Stop();
        break;
    case 3:
        // The tile bases and palette slots here must match those in DrawFrames.
        LoadUserWindowGfxByFrameOnBg(1, gSaveBlock2Ptr->optionsWindowFrameType, FRAME_USER_TILE, 2 * 16);
        LoadPalette(sOnlinePalette, 1 * 16, sizeof(sOnlinePalette));
        LoadPalette(GetTextWindowPalette(2), 15 * 16, 32);
        LoadStdWindowGfxOnBg(1, FRAME_STD_TILE, 3 * 16);
        break;
    case 4:
        DrawFrames();
        break;
    case 5:
        ChooseFirstState();
        break;
    case 6:
        // The fade from black starts before the palettes are first transferred, so the finished
        // page does not flash up. This step returns without counting on, since the main callback
        // changes.
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetVBlankCallback(VBlankCB_Online);
        CreateTask(Task_OnlineScreen, 0);
        SetMainCallback2(CB2_OnlineRun);
        return;
    }
    sOnline->loadState++;
}

// --- Leaving ---

static void CB2_OnlineAfterNaming(void)
{
    // Covers registration and renaming; a guild name is padded in ChooseFirstState.
    PadName(sOnlineName, sizeof(sOnlineName));
    // The naming screen used the graphics memory itself, so the whole set-up runs again. The rest
    // of sOnline, with the purpose of the naming, is kept.
    sOnline->loadState = 0;
    SetMainCallback2(CB2_OnlineInit);
}

// The last position the server reported, or the default arrival when it
// reported none or one that names no map or lies outside its map.
static void SetJoinedWarp(void)
{
    u8 group = 0, num = 0, facing = 0;
    s16 x = 0, y = 0;
    bool known = PcNetLastPosition(&group, &num, &x, &y, &facing) != 0;
    if (known)
    {
        // The header is checked before its layout and the layout before the bounds, as each is
        // read through the one before. A layout of 20 by 15 accepts x from 0 to 19 and y from 0 to
        // 14.
        const MapHeader *header = Overworld_GetMapHeaderByGroupAndId(group, num);
        const MapLayout *layout = header != nullptr ? PcMapLayoutAt(header->mapLayout) : nullptr;
        known = layout != nullptr && x >= 0 && y >= 0 && x < layout->width && y < layout->height;
    }
    if (known)
        SetWarpDestination((s8)group, (s8)num, -1, (s8)x, (s8)y);
    else
        SetWarpDestination(3, 0, -1, 6, 8);
}

// The destination has to be set beforehand, by SetJoinedWarp or SetOfflineWarp; this applies it
// and loads the map.
static void WarpAway(void)
{
    WarpIntoMap();
    gFieldCallback = FieldCB_DefaultWarpExit;
    SetMainCallback2(CB2_LoadMap);
}

// The parts release their own memory before the shared state goes. Afterwards sOnline is null, so
// the caller may decide only by values kept outside it.
static void FreeScreen(u8 taskId)
{
    FreeAllWindowBuffers();
    Tradepost_Free();
    Market_Free();
    Free(sOnline);
    sOnline = nullptr;
    DestroyTask(taskId);
}

void Task_OnlineScreen(u8 taskId)
{
    // Holds back input and exit requests until a running fade has ended.
    if (gPaletteFade.active)
        return;
    switch (gTasks[taskId].data[1])
    {
    case EXIT_NAMING:
    {
        // Only windows and task are released; sOnline stays for the return through
        // CB2_OnlineAfterNaming.
        FreeAllWindowBuffers();
        DestroyTask(taskId);
        const bool guild = sOnline->naming == NAMING_GUILD_CREATE || sOnline->naming == NAMING_GUILD_JOIN;
        // Guild names use their own screen type and the 10-byte buffer, player names the 8-byte
        // one.
        DoNamingScreen(guild ? 5 : 0, guild ? sGuildNameBuf : sOnlineName, gSaveBlock2Ptr->playerGender, 0, 0,
                       CB2_OnlineAfterNaming);
        return;
    }
    case EXIT_LEAVE:
        FreeScreen(taskId);
        // Three ways out: after a join to the server's map, after going offline to the stored
        // place, and otherwise back to the field as it was. The flag is cleared first so the next
        // exit does not warp again.
        if (sJoinedWarp)
        {
            sJoinedWarp = FALSE;
            sShowJoinedMessage = TRUE;
            SetJoinedWarp();
            WarpAway();
        }
        else if (!PcNetConnected() && sOffline.valid)
        {
            SetOfflineWarp();
            WarpAway();
        }
        else
        {
            // The callback that Online_OpenScreen stored, which also lets the waiting script go
            // on.
            SetMainCallback2(gMain.savedCallback);
        }
        return;
    }
    // Modes without a case belong to the market, so a new mode of another part needs its own case
    // here.
    switch (sOnline->mode)
    {
    case MODE_BUSY:
        HandleBusy();
        break;
    case MODE_REGISTER:
        HandleRegisterInput(taskId);
        break;
    case MODE_SERVERS:
        HandleServerInput(taskId);
        break;
    case MODE_MESSAGE:
        HandleMessageInput(taskId);
        break;
    case MODE_TRADEPOST_PICK:
    case MODE_TRADEPOST_WANT:
    case MODE_TRADEPOST_LIST:
        Tradepost_HandleInput(taskId);
        break;
    case MODE_FRIENDS:
    case MODE_FRIEND_MENU:
    case MODE_GUILD:
        Social_HandleInput(taskId);
        break;
    case MODE_CONFIRM:
        ConfirmInput();
        break;
    default:
        Market_HandleInput(taskId);
        break;
    }
}

// --- Opening ---

u16 Online_OpenScreen(void)
{
    // The block starts zeroed: loadState begins at the first step, and with tradepostMode and
    // market clear ChooseFirstState goes on to login or registration.
    sOnline = (OnlineScreen *)AllocZeroed(sizeof(OnlineScreen));
    // Stands for not joined until JoinSucceeded writes 1, so each way of leaving without a join
    // reports 0.
    gSpecialVar_Result = 0;
    if (sOnline == nullptr)
    {
        // No room for the screen: the script goes on at once.
        ScriptContext_Enable();
        return 0;
    }
    gMain.savedCallback = CB2_ReturnToFieldContinueScriptPlayMapMusic;
    SetMainCallback2(CB2_OnlineInit);
    return 0;
}
