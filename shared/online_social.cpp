// The friends and guild pages of the online screens: the friend list with
// its menu (join their server, remove), and the guild page (create, join,
// members, leave). Every list comes from a master-server reply.
#include "online_social.h"

#include <cstring>

#include "constants/characters.h"
#include "gfx/string_util.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "online_screen.h"
#include "pc_net.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "wire_bytes.h"

// Fetched friend lists and guild data are unpacked from raw reply bytes into sOnline, and the
// friend list, the friend menu and the guild page are drawn and steered from there.
// Social_HandleBusy polls the pending request, parses a finished reply and opens the matching
// page, or turns an error into a message. Social_HandleInput then runs once per call for the page
// named by sOnline->mode. The pages share cursor, scroll and rows in sOnline, so a change of page
// has to reset or clamp them before it draws.
#define SE_SELECT 5
// Bytes of one friend on the wire: id 4, name 8, tag 2, online 1, server name 24, which makes 39.
// The offsets in ParseFriends follow this order.
#define FRIEND_ENTRY_SIZE 39
// Bytes of one member on the wire: name 8, tag 2, online 1, owner 1.
#define MEMBER_ENTRY_SIZE 12
// Bytes ahead of the first member: the in-guild flag at 0, the guild name at 1 to 10 and the
// member count at 11.
#define GUILD_HEADER_SIZE 12
#define SOCIAL_TEXT_ROOM 40

struct SocialText
{
    const char *ascii;
    u8 text[SOCIAL_TEXT_ROOM];
};

// One list feeds both the table and the ids below, so entry and id keep the same order. A new text
// needs one new line here and nothing else.
#define SOCIAL_TEXTS(X)                                                     \
    X(NoFriends1, "You have no friends yet.")                               \
    X(NoFriends2, "Talk to players to add them.")                           \
    X(Offline, "OFFLINE")                                                   \
    X(Online, "ONLINE")                                                     \
    X(JoinTheirServer, "JOIN THEIR SERVER")                                 \
    X(RemoveFriend, "REMOVE FRIEND")                                        \
    X(Back, "BACK")                                                         \
    X(LeaveGuild, "LEAVE GUILD")                                            \
    X(NoGuild1, "You are not in a guild.")                                  \
    X(NoGuild2, "Create one or join one.")                                  \
    X(CreateGuild, "CREATE A GUILD")                                        \
    X(JoinGuild, "JOIN A GUILD")                                            \
    X(GuildNone1, "There is no guild")                                      \
    X(GuildNone2, "with that name.")                                        \
    X(GuildTaken1, "A guild with that name")                                \
    X(GuildTaken2, "already exists.")                                       \
    X(GuildFull, "That guild is full.")                                     \
    X(HintBrowse, "A: CHOOSE  B: BACK")                                     \
    X(HintGuild, "B: BACK")

static SocialText sTexts[] = {
#define SOCIAL_TEXT_ENTRY(name, ascii) {ascii, {}},
    SOCIAL_TEXTS(SOCIAL_TEXT_ENTRY)
#undef SOCIAL_TEXT_ENTRY
};

enum
{
#define SOCIAL_TEXT_ID(name, ascii) STEXT_##name,
    SOCIAL_TEXTS(SOCIAL_TEXT_ID)
#undef SOCIAL_TEXT_ID
};

// Converts the whole table on the first call and hands out the stored game text afterwards. The
// returned pointer stays valid because it points into the static table.
static const u8 *Txt(int id)
{
    static bool8 sBuilt;
    if (!sBuilt)
    {
        for (SocialText &t : sTexts)
            AsciiToGame(t.text, t.ascii, SOCIAL_TEXT_ROOM);
        sBuilt = TRUE;
    }
    return sTexts[id].text;
}

// The name becomes part of an enum id, so a misspelt text name fails to compile.
#define TEXT(name) Txt(STEXT_##name)

// --- Replies ---

// A name of size bytes from the wire: up to its first end code, at most max
// characters, then the end code.
static void CopyWireName(u8 *dest, const u8 *src, int size, int max)
{
    int n = 0;
    for (; n < max && n < size && src[n] != EOS; n++)
        dest[n] = src[n];
    // dest needs max + 1 bytes: an 8-byte wire name without an end code, copied with max 7, gives
    // 7 characters and the end code in the eighth byte.
    dest[n] = EOS;
}

void ParseFriends(const u8 *reply, int length)
{
    // Cleared before the checks, so an empty or missing reply shows as a list without friends and
    // not as the previous one.
    sOnline->friendCount = 0;
    if (reply == nullptr || length < 1)
        return;
    const int count = reply[0];
    for (int i = 0; i < count && i < ONLINE_MAX_FRIENDS; i++)
    {
        // The count byte is not enough by itself: entry i is read only if its last byte arrived.
        // With a count of 3 and 80 bytes, entries 0 and 1 need 40 and 79 bytes and are taken,
        // while entry 2 would need 118 and ends the loop.
        if (length < 1 + FRIEND_ENTRY_SIZE * (i + 1))
            break;
        const u8 *e = reply + 1 + FRIEND_ENTRY_SIZE * i;
        OnlineFriend *f = &sOnline->friends[i];
        memset(f, 0, sizeof(*f));
        f->id = ReadU32(e);
        CopyWireName(f->name, e + 4, 8, 7);
        f->tag = ReadU16(e + 12);
        f->online = e[14];
        memcpy(f->server, e + 15, 24);
        // The wire field may use its full 24 bytes without a terminator. FriendServerIndex passes
        // this string to strcmp, so byte 25 has to end it.
        f->server[24] = '\0';
        // Raised after the entry is complete, so a reply that is cut short leaves the whole
        // entries usable.
        sOnline->friendCount = (u8)(i + 1);
    }
}

void ParseGuild(const u8 *reply, int length)
{
    // Both fields are reset first: a reply that is too short, or whose flag byte is 0, leaves the
    // player shown as being in no guild.
    sOnline->inGuild = 0;
    sOnline->memberCount = 0;
    if (reply == nullptr || length < GUILD_HEADER_SIZE || reply[0] == 0)
        return;
    sOnline->inGuild = 1;
    CopyWireName(sOnline->guildName, reply + 1, 10, 9);
    const int count = reply[11];
    for (int i = 0; i < count && i < ONLINE_MAX_MEMBERS; i++)
    {
        // Same rule as for friends, behind the 12-byte header: a guild of two members needs 12 +
        // 24 = 36 bytes, and 35 bytes would yield one member.
        if (length < GUILD_HEADER_SIZE + MEMBER_ENTRY_SIZE * (i + 1))
            break;
        const u8 *e = reply + GUILD_HEADER_SIZE + MEMBER_ENTRY_SIZE * i;
        OnlineMember *m = &sOnline->members[i];
        memset(m, 0, sizeof(*m));
        CopyWireName(m->name, e, 8, 7);
        m->tag = ReadU16(e + 8);
        m->online = e[10];
        m->owner = e[11];
        sOnline->memberCount = (u8)(i + 1);
    }
}

// --- Friends page ---

static void ClearList(void)
{
    FillWindowPixelBuffer(1, PIXEL_FILL(0));
}

// Draws the visible part of the list from scroll and cursor without changing either, so it can be
// called after each move.
static void DrawFriends(void)
{
    PrintHeader(sText_Friends);
    ClearList();
    if (sOnline->friendCount == 0)
    {
        PrintLine(0, TEXT(NoFriends1), sTextColor);
        PrintLine(1, TEXT(NoFriends2), sTextColor);
        PrintLine(3, TEXT(Back), sTextColor);
        FinishList();
        SetHighlight(3);
        PrintHint(TEXT(HintBrowse));
        return;
    }
    // One row more than there are friends. The extra last row, whose index equals friendCount, is
    // BACK.
    const u8 rows = (u8)(sOnline->friendCount + 1);
    for (u8 line = 0; line < ONLINE_LIST_LINES && sOnline->scroll + line < rows; line++)
    {
        const u8 row = (u8)(sOnline->scroll + line);
        if (row == sOnline->friendCount)
        {
            PrintLine(line, TEXT(Back), sTextColor);
            continue;
        }
        const OnlineFriend *f = &sOnline->friends[row];
        u8 name[16];
        CopyNameWithTag(name, f->name, f->tag);
        PrintLine(line, name, sTextColor);
        if (f->online)
        {
            u8 server[14];
            // The buffer size is passed as the limit, which keeps a server name of up to 24
            // characters within the 14 bytes of this right-hand column.
            AsciiToGame(server, f->server, sizeof(server));
            PrintRight(line, server, sValueColor);
        }
        else
        {
            PrintRight(line, TEXT(Offline), sTextColor);
        }
    }
    DrawScrollArrows(sOnline->scroll, rows, ONLINE_LIST_LINES);
    FinishList();
    SetHighlight(sOnline->cursor - sOnline->scroll);
    PrintHint(TEXT(HintBrowse));
}

static void ShowFriends(void)
{
    sOnline->mode = MODE_FRIENDS;
    // A fresh reply can hold fewer friends than the list the cursor was last used on, so the
    // cursor is clamped to the new row count before drawing.
    ClampList((u8)(sOnline->friendCount + 1));
    DrawFriends();
}

int FriendServerIndex(u8 friendIndex)
{
    // This also catches an index left over from a longer list.
    if (friendIndex >= sOnline->friendCount)
        return -1;
    const OnlineFriend *f = &sOnline->friends[friendIndex];
    if (!f->online)
        return -1;
    // The player's own server is ruled out before the search, so there is no offer to join the
    // server they are already on.
    if (PcNetConnected())
    {
        const char *mine = PcNetConnectedServerName();
        if (mine != nullptr && strcmp(mine, f->server) == 0)
            return -1;
    }
    // Friends carry a server name and not an index, so the names are compared exactly. If two
    // listed servers share a name, the first one is returned.
    const int count = PcNetServerCount();
    for (int i = 0; i < count; i++)
    {
        const char *name = PcNetServerName(i);
        if (name != nullptr && strcmp(name, f->server) == 0)
            return i;
    }
    return -1;
}

// Fills sOnline->rows with FMENU_ values. JOIN appears only while the friend's server can be
// found, so the menu has three rows or two, and input must read the row's value and not its
// position.
static void BuildFriendMenu(void)
{
    u8 n = 0;
    if (FriendServerIndex(sOnline->friendSel) >= 0)
        sOnline->rows[n++] = FMENU_JOIN;
    sOnline->rows[n++] = FMENU_REMOVE;
    sOnline->rows[n++] = FMENU_BACK;
    sOnline->rowCount = n;
    // When the JOIN row drops out, an old cursor of 2 would point past the two rows that are left.
    if (sOnline->cursor >= n)
        sOnline->cursor = 0;
}

static void DrawFriendMenu(void)
{
    PrintHeader(sText_Friends);
    ClearList();
    const OnlineFriend *f = &sOnline->friends[sOnline->friendSel < ONLINE_MAX_FRIENDS ? sOnline->friendSel : 0];
    u8 name[16];
    CopyNameWithTag(name, f->name, f->tag);
    PrintLine(0, name, sValueColor);
    if (f->online)
    {
        u8 server[20];
        AsciiToGame(server, f->server, sizeof(server));
        PrintLine(1, server, sTextColor);
    }
    else
    {
        PrintLine(1, TEXT(Offline), sTextColor);
    }
    for (u8 i = 0; i < sOnline->rowCount; i++)
    {
        // Indexed by the FMENU_ values, so the order here has to match JOIN 0, REMOVE 1, BACK 2.
        static const int kRowText[] = {STEXT_JoinTheirServer, STEXT_RemoveFriend, STEXT_Back};
        PrintLine((u8)(3 + i), Txt(kRowText[sOnline->rows[i]]), sTextColor);
    }
    FinishList();
    SetHighlight(3 + sOnline->cursor);
    PrintHint(TEXT(HintBrowse));
}

static void ShowFriendMenu(void)
{
    sOnline->mode = MODE_FRIEND_MENU;
    BuildFriendMenu();
    DrawFriendMenu();
}

// The server browser uses the same cursor and scroll fields, so a position from a friend or guild
// list must not be carried into it.
static void BackToBrowser(void)
{
    sOnline->cursor = 0;
    sOnline->scroll = 0;
    ShowServers();
}

static void FriendsInput(void)
{
    // Without friends the page holds nothing but BACK, so A and B both leave.
    if (sOnline->friendCount == 0)
    {
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            PlaySE(SE_SELECT);
            BackToBrowser();
        }
        return;
    }
    const u8 rows = (u8)(sOnline->friendCount + 1);
    if (ListMove(rows))
    {
        DrawFriends();
        return;
    }
    if (gMain.newKeys & B_BUTTON || (gMain.newKeys & A_BUTTON && sOnline->cursor == sOnline->friendCount))
    {
        PlaySE(SE_SELECT);
        BackToBrowser();
        return;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        // The cursor field is about to serve the menu, so the chosen friend is kept in friendSel.
        // ReturnToFriend puts it back.
        sOnline->friendSel = sOnline->cursor;
        sOnline->cursor = 0;
        ShowFriendMenu();
    }
}

static void ReturnToFriend(void)
{
    // scroll was not touched by the menu, so the list comes back at the place it was left.
    sOnline->cursor = sOnline->friendSel;
    ShowFriends();
}

static void FriendMenuInput(void)
{
    const u8 n = sOnline->rowCount;
    if (n == 0)
        return;
    if (gMain.newKeys & DPAD_UP)
    {
        sOnline->cursor = sOnline->cursor == 0 ? (u8)(n - 1) : (u8)(sOnline->cursor - 1);
        PlaySE(SE_SELECT);
        DrawFriendMenu();
        return;
    }
    if (gMain.newKeys & DPAD_DOWN)
    {
        sOnline->cursor = sOnline->cursor + 1 >= n ? 0 : (u8)(sOnline->cursor + 1);
        PlaySE(SE_SELECT);
        DrawFriendMenu();
        return;
    }
    // The fallback to row 0 keeps the read inside the rows that BuildFriendMenu filled.
    const u8 row = sOnline->rows[sOnline->cursor < n ? sOnline->cursor : 0];
    if (gMain.newKeys & B_BUTTON || (gMain.newKeys & A_BUTTON && row == FMENU_BACK))
    {
        PlaySE(SE_SELECT);
        ReturnToFriend();
        return;
    }
    if (!(gMain.newKeys & A_BUTTON))
        return;
    if (row == FMENU_REMOVE)
    {
        PlaySE(SE_SELECT);
        ShowConfirm(CONFIRM_REMOVE_FRIEND);
    }
    else if (row == FMENU_JOIN)
    {
        // Looked up again at the press, because the friend list or the server list may differ from
        // when the menu was drawn. If the server is gone, the menu is rebuilt without JOIN.
        const int server = FriendServerIndex(sOnline->friendSel);
        PlaySE(SE_SELECT);
        if (server < 0)
        {
            ShowFriendMenu();
            return;
        }
        PcNetBeginJoin(server, gSaveBlock2Ptr->playerGender);
        StartBusy(BUSY_JOIN);
    }
}

// --- Guild page ---

u8 GuildRowCount(void)
{
    // In a guild: the members, then LEAVE GUILD, then BACK. Five members give 7 rows, with LEAVE
    // at row 5 and BACK at row 6. Without a guild: create, join and back.
    return sOnline->inGuild ? (u8)(sOnline->memberCount + 2) : 3;
}

static void DrawGuild(void)
{
    ClearList();
    if (!sOnline->inGuild)
    {
        PrintHeader(sText_Guild);
        PrintLine(0, TEXT(NoGuild1), sTextColor);
        PrintLine(1, TEXT(NoGuild2), sTextColor);
        PrintLine(3, TEXT(CreateGuild), sTextColor);
        PrintLine(4, TEXT(JoinGuild), sTextColor);
        PrintLine(5, TEXT(Back), sTextColor);
        FinishList();
        SetHighlight(3 + sOnline->cursor);
        PrintHint(TEXT(HintBrowse));
        return;
    }
    u8 title[40];
    u8 *p = StringCopy(title, sText_Guild);
    *p++ = 0xF0;
    *p++ = 0x00;
    // p stands behind the copied title word and the two bytes after it, so the guild name is
    // appended to the title.
    StringCopy(p, sOnline->guildName);
    PrintHeader(title);
    const u8 rows = GuildRowCount();
    for (u8 line = 0; line < ONLINE_LIST_LINES && sOnline->scroll + line < rows; line++)
    {
        const u8 row = (u8)(sOnline->scroll + line);
        if (row == sOnline->memberCount)
        {
            PrintLine(line, TEXT(LeaveGuild), sTextColor);
            continue;
        }
        if (row == sOnline->memberCount + 1)
        {
            PrintLine(line, TEXT(Back), sTextColor);
            continue;
        }
        const OnlineMember *m = &sOnline->members[row];
        u8 name[16];
        CopyNameWithTag(name, m->name, m->tag);
        PrintLine(line, name, m->owner ? sValueColor : sTextColor);
        PrintRight(line, m->online ? TEXT(Online) : TEXT(Offline), m->online ? sValueColor : sTextColor);
    }
    DrawScrollArrows(sOnline->scroll, rows, ONLINE_LIST_LINES);
    FinishList();
    SetHighlight(sOnline->cursor - sOnline->scroll);
    // A on a member row does nothing, which is why this page names B alone.
    PrintHint(TEXT(HintGuild));
}

static void ShowGuild(void)
{
    sOnline->mode = MODE_GUILD;
    ClampList(GuildRowCount());
    DrawGuild();
}

static void GuildInput(u8 taskId)
{
    if (ListMove(GuildRowCount()))
    {
        DrawGuild();
        return;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        BackToBrowser();
        return;
    }
    if (!(gMain.newKeys & A_BUTTON))
        return;
    const u8 row = sOnline->cursor;
    if (!sOnline->inGuild)
    {
        PlaySE(SE_SELECT);
        // Rows without a guild are 0 create, 1 join and 2 back, in the order DrawGuild prints
        // them.
        if (row == 2)
        {
            BackToBrowser();
            return;
        }
        // Filling the buffer with end codes makes it an empty name, so an earlier entry is not
        // offered again.
        memset(sGuildNameBuf, EOS, sizeof(sGuildNameBuf));
        OpenNaming(taskId, row == 0 ? NAMING_GUILD_CREATE : NAMING_GUILD_JOIN);
        return;
    }
    if (row == sOnline->memberCount)
    {
        PlaySE(SE_SELECT);
        ShowConfirm(CONFIRM_LEAVE_GUILD);
    }
    else if (row == sOnline->memberCount + 1)
    {
        PlaySE(SE_SELECT);
        BackToBrowser();
    }
}

// --- Waiting and dispatch ---

void Social_HandleBusy(void)
{
    // Called repeatedly while a request runs. Returning on PENDING keeps the screen live, and the
    // branches below run once the operation has ended.
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    if (status == PC_NET_OP_OK)
    {
        u8 type = 0;
        const u8 *reply = nullptr;
        const int length = PcNetMasterReply(&type, &reply);
        if (sOnline->busyOp == BUSY_FRIENDS)
        {
            ParseFriends(reply, length);
            ShowFriends();
        }
        else
        {
            ParseGuild(reply, length);
            ShowGuild();
        }
        return;
    }
    if (sOnline->busyOp == BUSY_GUILD)
    {
        const int error = PcNetMasterError();
        // A refused guild request returns to the guild page, and its cursor starts at the top
        // there.
        sOnline->cursor = 0;
        sOnline->scroll = 0;
        if (error == NET_ERR_NOT_FOUND)
        {
            ShowMessage(TEXT(GuildNone1), TEXT(GuildNone2), nullptr, FALSE, MODE_GUILD);
            return;
        }
        if (error == NET_ERR_FULL)
        {
            // The same error code covers two cases. guildOp tells them apart: for a create request
            // it means the name is taken, otherwise that the guild has no room.
            if (sOnline->guildOp == MSG_GUILD_CREATE)
                ShowMessage(TEXT(GuildTaken1), TEXT(GuildTaken2), nullptr, FALSE, MODE_GUILD);
            else
                ShowMessage(TEXT(GuildFull), nullptr, nullptr, FALSE, MODE_GUILD);
            return;
        }
    }
    // Reached by a failed friends request and by guild errors without a text of their own. Both go
    // back to the server browser.
    ShowMessage(sText_CantReach1, sText_CantReach2, nullptr, FALSE, MODE_SERVERS);
}

void Social_HandleInput(u8 taskId)
{
    // Called by the screen's set-up (an empty guild name), a message that
    // returns to the guild page, or a declined dialog: show the page.
    if (sOnline->loadState < 6 || sOnline->mode == MODE_MESSAGE)
    {
        ShowGuild();
        return;
    }
    if (sOnline->mode == MODE_CONFIRM)
    {
        // confirmAction still names the question that was asked, so it decides which page lies
        // behind the dialog.
        if (sOnline->confirmAction == CONFIRM_REMOVE_FRIEND)
            ShowFriendMenu();
        else
            ShowGuild();
        return;
    }
    switch (sOnline->mode)
    {
    case MODE_FRIENDS:
        FriendsInput();
        break;
    case MODE_FRIEND_MENU:
        FriendMenuInput();
        break;
    case MODE_GUILD:
        GuildInput(taskId);
        break;
    }
}
