// Fatal host errors and message boxes.
#pragma once

// Formats the message (at most 1024 bytes), prints "fatal: %s\n" to stderr,
// shows it in an error box titled "Orvane" unless the run is headless, and
// ends the process with exit code 1.
[[noreturn]] void PcFatal(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

enum PcMessageKind
{
    PC_MESSAGE_INFO,
    PC_MESSAGE_WARNING,
    PC_MESSAGE_ERROR,
};

// Shows a message box (no owner window). When no box can be shown (no display,
// or the run is headless), the text goes to stderr.
void PcShowMessage(PcMessageKind kind, const char *title, const char *text);

// Headless runs never show a box: their messages go to stderr.
void PcMessagesSetHeadless(bool headless);
bool PcMessagesHeadless(void);

// Asks with Retry and Cancel buttons and an exclamation icon; true for Retry.
// Without a box (no display, or a headless run) the text goes to stderr and
// the answer is Cancel.
bool PcAskRetry(const char *title, const char *text);
