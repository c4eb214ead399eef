// The player's battle menus steered by keys towards wanted choices.
#include "battle_choice_keys.h"

#include "bag_choice_support.h"
#include "battle/battle.h"
#include "battle_scene/battle_controller_player.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_input.h"
#include "system/main.h"
#include "vnt/io_reg.h"

namespace battle_world {

namespace {

constexpr u8 kPressLimit = 24;   // presses before a menu is answered as it stands

enum class Menu
{
    None,
    Action,
    Move,
    Target,
    Swap,
    Bag,
    Party,
};

// Progress on one choice, kept from the menu's first frame until its reply. The patch flags mark
// parts that the keys could not give; ChoiceKeysAfterFrame writes those into the reply.
struct Active
{
    bool on = false;
    u8 battler = 0;
    bool fromList = false;
    Choice choice;
    u8 presses = 0;
    u8 targetSteps = 0;
    bool bagStarted = false;
    bool patchAction = false;
    bool patchMove = false;
    bool patchTarget = false;
    bool patchItem = false;
    bool patchParty = false;
};

std::vector<Choice> sChoices;
// Moves on only when a menu has replied, so a choice whose menu is left without a reply is used
// again.
size_t sNext;
bool sPressedLastFrame;
Active sActive;

// The controller function tells which menu the battler is in. Opening the bag or party and waiting
// for its result count as the same menu, so the choice lasts through the screen change.
Menu MenuOf(u8 battler)
{
    void (*f)(void) = gBattlerControllerFuncs[battler];
    if (f == HandleInputChooseAction)
        return Menu::Action;
    if (f == HandleInputChooseMove)
        return Menu::Move;
    if (f == HandleInputChooseTarget)
        return Menu::Target;
    if (f == HandleMoveSwitching)
        return Menu::Swap;
    if (f == OpenBagAndChooseItem || f == CompleteWhenChoseItem)
        return Menu::Bag;
    if (f == OpenPartyMenuToChooseCritter || f == WaitForCritterSelection)
        return Menu::Party;
    return Menu::None;
}

// The key that moves a two-by-two cursor one step from c towards s; up and
// left first, as right and down may be limited by the entries shown.
u16 Toward(u8 c, u8 s)
{
    // Bit 0 is the column and bit 1 the row. From 1 to 2 the first test fails, left gives 0, and
    // the next call gives down to 2.
    if ((c & 2) && !(s & 2))
        return DPAD_UP;
    if ((c & 1) && !(s & 1))
        return DPAD_LEFT;
    if (!(c & 1) && (s & 1))
        return DPAD_RIGHT;
    if (!(c & 2) && (s & 2))
        return DPAD_DOWN;
    return 0;
}

u16 ActionKey(u8 battler)
{
    u8 action = sActive.choice.action;
    if (action == B_ACTION_CANCEL_PARTNER)
        return B_BUTTON;
    u8 cursor = gActionSelectionCursor[battler] & 3;
    // Such an action has no cell under the cursor, so A answers with whatever is there and the
    // action byte is replaced afterwards.
    if (action > B_ACTION_RUN)
    {
        sActive.patchAction = true;
        return A_BUTTON;
    }
    // Once the presses are used up, A takes the cursor's entry without a patch, so a cursor that
    // will not move cannot hold up the battle.
    u16 key = sActive.presses < kPressLimit ? Toward(cursor, action) : 0;
    return key != 0 ? key : A_BUTTON;
}

u16 MoveKey(u8 battler)
{
    const Choice &c = sActive.choice;
    if (c.cancel)
        return B_BUTTON;
    u8 cursor = gMoveSelectionCursor[battler] & 3;
    u8 slot = c.moveSlot;
    if (slot >= MAX_CRITTER_MOVES || slot >= gNumberOfMovesToChoose)
    {
        sActive.patchMove = true;
        return A_BUTTON;
    }
    if (!sActive.fromList)
        slot = 0;
    u16 key = sActive.presses < kPressLimit ? Toward(cursor, slot) : 0;
    if (key != 0)
        return key;
    // A target outside the battle can't be reached by cursor; it is marked already here because a
    // target menu need not follow.
    if (sActive.fromList && c.target >= gBattlersCount)
        sActive.patchTarget = true;
    return A_BUTTON;
}

u16 TargetKey()
{
    u8 wanted = sActive.choice.target;
    if (gMultiUsePlayerCursor == wanted)
        return A_BUTTON;
    if (sActive.targetSteps >= MAX_BATTLERS_COUNT)
    {
        // No step reaches it: answer the cursor's and write the wanted one.
        sActive.patchTarget = sActive.fromList;
        return A_BUTTON;
    }
    // Counted apart from presses, which already include those made in the move menu for this same
    // choice.
    sActive.targetSteps++;
    return DPAD_RIGHT;
}

u16 BagKey()
{
    if (!sActive.bagStarted)
    {
        sActive.bagStarted = true;
        sActive.patchItem = sActive.fromList && !sActive.choice.cancel && sActive.choice.item != 0;
        // With no item chosen, BagChoiceKeys leaves the bag with B; a wanted item's id is put into
        // the reply later.
        bag_choice::ChooseInBag(ITEM_NONE);
    }
    if (!bag_choice::BagChoiceKeys())
        return 0;
    // BagChoiceKeys writes its key straight into gMain, so it is read back here to be counted as a
    // press.
    return gMain.newKeys;
}

u16 PartyKey()
{
    if (gPaletteFade.active)
        return 0;
    const Choice &c = sActive.choice;
    if (FuncIsActiveTask(Task_HandleSelectionMenuInput))
        return A_BUTTON;   // the first entry sends the creature out
    if (!FuncIsActiveTask(Task_HandleChooseCritterInput))
        return 0;
    if (c.cancel || !sActive.fromList || sActive.presses >= kPressLimit)
        return B_BUTTON;
    if (c.partySlot >= PARTY_SIZE)
    {
        sActive.patchParty = true;
        return B_BUTTON;
    }
    // The cursor moves one slot per press: from slot 0 to slot 2 takes down twice, then A opens
    // the selection menu, which the test above answers with A.
    if (gPartyMenu.slotId != c.partySlot)
        return gPartyMenu.slotId < c.partySlot ? DPAD_DOWN : DPAD_UP;
    return A_BUTTON;
}

}   // namespace

void StartChoiceKeys(const std::vector<Choice> &choices)
{
    sChoices = choices;
    // A battle run before may have left a battler in a menu state; the
    // battle's set-up installs the controllers again.
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        gBattlerControllerFuncs[b] = nullptr;
    sNext = 0;
    sPressedLastFrame = false;
    sActive = Active{};
}

size_t ChoicesTaken()
{
    return sNext;
}

u16 ChoiceKeysFor()
{
    if (sPressedLastFrame)
    {
        sPressedLastFrame = false;
        return 0;
    }
    u8 battler = MAX_BATTLERS_COUNT;
    Menu menu = Menu::None;
    // The lowest battler waiting in a menu is served first.
    for (u8 b = 0; b < MAX_BATTLERS_COUNT && menu == Menu::None; b++)
        if ((menu = MenuOf(b)) != Menu::None)
            battler = b;
    if (menu == Menu::None)
        return 0;
    // A change of battler starts afresh, while the same battler going from the move menu to the
    // target menu keeps its choice and flags.
    if (!sActive.on || sActive.battler != battler)
    {
        sActive = Active{};
        sActive.on = true;
        sActive.battler = battler;
        sActive.fromList = sNext < sChoices.size();
        if (sActive.fromList)
            sActive.choice = sChoices[sNext];
        else
            sActive.choice.target = (u8)(battler ^ BIT_SIDE);
    }
    u16 key = 0;
    switch (menu)
    {
    case Menu::Action: key = ActionKey(battler); break;
    case Menu::Move: key = MoveKey(battler); break;
    case Menu::Target: key = TargetKey(); break;
    // The player's choices never swap moves, so this mode is simply left.
    case Menu::Swap: key = B_BUTTON; break;
    case Menu::Bag: key = BagKey(); break;
    case Menu::Party: key = PartyKey(); break;
    case Menu::None: break;
    }
    // Frames spent waiting return 0 and do not use up the press limit.
    if (key != 0)
    {
        sPressedLastFrame = true;
        sActive.presses++;
    }
    return key;
}

void ChoiceKeysAfterFrame()
{
    if (!sActive.on)
        return;
    u8 battler = sActive.battler;
    // The controller is back to waiting for commands only after the menu has replied; patching
    // earlier would be overwritten by the menu's own answer.
    if (gBattlerControllerFuncs[battler] != PlayerBufferRunCommand)
        return;
    const Choice &c = sActive.choice;
    u8 *reply = gBattleBufferB[battler];
    if (sActive.patchAction)
        reply[1] = c.action;
    if (sActive.patchMove)
        reply[2] = c.moveSlot;
    // A patched move takes its target along, since the keyed target belonged to the move under the
    // cursor.
    if (sActive.patchMove || sActive.patchTarget)
        reply[3] = c.target;
    if (sActive.patchItem)
    {
        // The id is split low byte first: 260 (0x0104) becomes 4, then 1.
        reply[1] = (u8)c.item;
        reply[2] = (u8)(c.item >> 8);
    }
    if (sActive.patchParty)
        reply[1] = c.partySlot;
    if (sActive.fromList)
        sNext++;
    // Clearing this makes the next menu take a new choice even for the same battler. It must come
    // last, as c refers into sActive.
    sActive = Active{};
}

}   // namespace battle_world
