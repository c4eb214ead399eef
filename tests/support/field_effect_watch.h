// Field effect starts watched through the effect scripts: each effect's
// script is pointed at an authored one whose first command calls a native
// of the watch that notes the start (the id and the argument words the game
// handed it) before the effect's own commands run, or that only answers a
// chosen result, so a test can make a start fail or succeed.
#pragma once
#include <vector>

#include "vnt/types.h"

namespace field_effect_watch {

struct Start
{
    u8 id;
    u32 args[8];
};

// Every effect notes its starts and then runs as it does in the game.
void Watch();
// Every effect notes its starts and answers result without running: no
// sprite, task or graphics of its own.
void Answer(u32 result);
// The game's own scripts again; the notes are kept.
void Restore();

// The starts noted since Watch, Answer or Forget, oldest first.
const std::vector<Start> &Starts();
std::vector<u8> StartedIds();
// How many starts of the id were noted.
int Started(u8 id);
// The last noted start of the id; null when none.
const Start *LastOf(u8 id);
void Forget();

}   // namespace field_effect_watch
