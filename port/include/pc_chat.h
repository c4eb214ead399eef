// The chat line and online overlay drawn over the game frame.
#pragma once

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
