// A stand-in card reader on the emulated serial port: it writes the halfwords
// the game reads and calls the installed serial and timer 3 handlers with
// its words (handshake, word stream, verdict); and trainer tower floor sets
// of 1-8 floors with their sums made right.
#pragma once
#include <vector>

#include "multiplayer/ccardscan_tool.h"
#include "vnt/types.h"

namespace orvane_test {

// A set of `floors` floors (1-8) whose bytes are drawn from `seed`; every
// floor has its number, a challenge type and its sum, and the set its sum.
CardscanTrainerTowerSet CardSet(u8 floors, u8 seed = 1);
// The floor sums of the first numFloors floors (at most 8) and the set's
// sum made right again after a test changed bytes.
void SealCardSet(CardscanTrainerTowerSet &set);

// The stream the reader sends for a byte count and its data: the count,
// count / 4 + 1 data words (the data padded with zeros) and their sum.
std::vector<u32> CardStream(u32 count, const std::vector<u32> &data);

namespace card_reader {

// The link's latest received halfwords as the reader's idle answer shows
// them: the cable link's slave word, the reader's word and two idle words.
void WriteIdleAnswer();
// Multi-player exchanges of the handshake (two at most, while the game
// waits in it): the game's own word, the reader's word, then the third and
// fourth devices' words; then the serial handler.
void Handshake(u16 third = 0xFFFF, u16 fourth = 0xFFFF);
// The game clocks the stream: each word the game put out is kept, then the
// serial handler and the timer 3 handler run, until the game leaves the
// stream or `limit` words went.
std::vector<u32> TakeStream(size_t limit = 8000);
// The game follows: each word goes into the data register, then the serial
// handler runs; stops early when the game leaves the stream.
void SendStream(const std::vector<u32> &words);
// One exchange of the verdict: the follower's halfword in slot 1 (the
// reader's when the game clocks, the game's own when it follows), then the
// serial handler. `verdict` 0 echoes what the game loaded to send.
void Verdict(u16 verdict = 0);

}   // namespace card_reader
}   // namespace orvane_test
