// The chat line and online overlay drawn over the game frame.
#pragma once
#include "vnt/types.h"

bool PcChatActive(void);   // the chat input line is open
void PcChatOpen(void);
void PcChatCancel(void);   // close without sending
void PcChatSubmit(void);   // send and close
void PcChatBackspace(void);
void PcChatTypeUtf8(const char *text);

// An RGBA image of width x height with the online overlay (and the controls
// overlay), or null when there is nothing to draw.
const unsigned char *PcChatOverlay(int width, int height);

// Writes the frame with the overlay drawn over it as a BMP.
void PcChatDebugShot(const unsigned int *pixels, int width, int height, const char *path);

// Lines from the game server (game text ended by 0xFF). No name: a line of
// the server itself. A line with a sender plays the chat beep.
void PcChatReceive(const u8 *name, u16 tag, const u8 *text);
void PcChatReceiveGuild(const u8 *name, u16 tag, const u8 *text);

// One line of the chat log.
struct PcChatLine
{
    u8 system;
    u8 guild;
    u8 name[8];
    u16 tag;
    u8 text[61];   // at most 60 characters, ended by 0xFF
    u64 when;
};

// The log, oldest first: count lines (at most 8).
int PcChatLogCount(void);
const PcChatLine *PcChatLogLine(int index);
void PcChatClearLog(void);
