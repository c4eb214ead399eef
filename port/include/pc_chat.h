// The chat overlay: the chat log and input line of the game server, the
// name tags over other players' avatars and the controls panel, drawn into
// a 32-bit image the presenter lays over the scaled game picture. It runs on
// the main thread; the game never sees it.
#pragma once
#include "vnt/types.h"

// The input line. While it is open typed keys go to it and the game sees
// none. It opens only while connected to a game server; the letter that
// opened it is not typed into it.
bool PcChatActive(void);
void PcChatOpen(void);
void PcChatCancel(void);   // close, the text dropped
void PcChatSubmit(void);   // send ("/g " first: to the guild) and close
void PcChatBackspace(void);
void PcChatTypeUtf8(const char *text);

// The input line as game text ended by 0xFF.
const u8 *PcChatInput(void);

// The largest overlay drawn, in pixels.
#define PC_CHAT_OVERLAY_MAX_PIXELS 307200

// The overlay of width x height, one u32 a pixel (0xAARRGGBB), or null when
// it is too large or nothing is shown (the host then blends nothing).
const u32 *PcChatOverlay(int width, int height);

// Renders the overlay at twice the game size over the game frame (RGBA
// bytes a pixel, width x height) and writes it as a 32-bit BMP; nothing
// when nothing is shown or the file cannot be written.
void PcChatDebugShot(const unsigned int *pixels, int width, int height, const char *path);

// Lines from the game server (game text ended by 0xFF). No name: a line of
// the server itself. A line with a sender plays the chat beep.
void PcChatReceive(const u8 *name, u16 tag, const u8 *text);
void PcChatReceiveGuild(const u8 *name, u16 tag, const u8 *text);

// Name tags over avatars at game pixel positions (at most 16; names of 8
// bytes of game text). They show for 100 ms after they were set.
void PcChatSetNameTags(int count, const s16 *x, const s16 *y, const u8 (*names)[8], const u8 *self);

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
