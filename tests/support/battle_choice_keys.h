// Steers the player's battle menus with keys. Whenever one of the player's
// battlers waits in a menu, the next wanted choice is reached by moving the
// cursor from where the menu keeps it and pressing A (B for a cancel); a
// press is always followed by a frame without keys, so each one is new.
// A choice no key can give in this world (an action past the menu, a move
// slot that is empty or past the four, a battler that is no target, a party
// slot past the party, an item: the world's item tables give no item a
// battle use) is pressed as the nearest keyed answer and the reply is then
// overwritten, as a link peer's bytes would arrive, so the engine's handling
// of such replies stays testable.
#pragma once
#include <vector>

#include "battle_world.h"
#include "vnt/types.h"

namespace battle_world {

// Starts steering with these choices, one per menu in order; none left:
// the first move on the battler facing the chooser.
void StartChoiceKeys(const std::vector<Choice> &choices);
// The keys to hold in this frame; called before the frame reads its keys.
u16 ChoiceKeysFor();
// Called after the frame's main callbacks: finishes the choice whose menu
// replied.
void ChoiceKeysAfterFrame();
// The choices of the list used so far.
size_t ChoicesTaken();

}   // namespace battle_world
