// The friends and guild pages of the online screens.
#pragma once
#include "vnt/types.h"

enum
{
    FMENU_JOIN = 0,
    FMENU_REMOVE = 1,
    FMENU_BACK = 2,
};

// The reply of a friend list request into the screen's friends; only whole
// entries are read, at most 32.
void ParseFriends(const u8 *reply, int length);
// The reply of a guild request into the screen's guild name and members.
void ParseGuild(const u8 *reply, int length);
// The server list index of the friend's server, or -1 when the friend is
// offline, on the player's own server or on no listed server.
int FriendServerIndex(u8 friendIndex);
// Rows of the guild page.
u8 GuildRowCount(void);

// The wait for a friends or guild request (BUSY_FRIENDS, BUSY_GUILD).
void Social_HandleBusy(void);
// Input on the friend list, the friend menu and the guild page; called from a
// message or a dialog (or while the screen sets up), it shows the page they
// return to.
void Social_HandleInput(u8 taskId);
