// The scripted demo battles of the tutorial television: the demo tables, the
// party build, the voice-over trigger and its two actions, the simulated
// action and move choices, and the demo controller's 57 command handlers.
#include "battle_scene/battle_controller_critterdude.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "constants/characters.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/reshow_battle_screen.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "item/item_menu.h"
#include "party/party_menu.h"
#include "party/party_menu_battle.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/sound.h"

// Plays scripted battles in which both sides' choices come from per-demo tables instead of key
// presses. InitCritterdudePartyAndOpponent builds the parties, and SetControllerToCritterdude then
// installs CritterdudeBufferRunCommand as the battler's per-frame function. While the battler's
// execution bit is set, that function takes the command byte from gBattleBufferA, offers it to the
// voice-over trigger and otherwise dispatches it through the command table. Handlers either finish
// at once or install a wait state in gBattlerControllerFuncs, which later calls
// CritterdudeBufferExecCompleted to clear the bit. The demo number and text position live in
// gBattleStruct->simulatedInputState, while timers and script positions live in each battler's
// CritterdudeBattlerState.
#define SE_SELECT 5
#define MUS_VICTORY_WILD 311
#define STRING_GAINED_EXP 13
#define WIN_VOICEOVER 24
#define DARKEN_MASK 0xFFFFFF7F   // every palette but background palette 7
#define DARKEN_DELAY 4
#define DARKEN_LEVEL 8
// Indices into the four simulatedInputState bytes: two palette numbers for the lit healthbox, the
// demo number, and the position of the next text-script entry.
#define STATE_PAL_B 0
#define STATE_PAL_A 1
#define STATE_DEMO 2
#define STATE_TEXT_POS 3
#define REPLY_CHOSE_MOVE 10
// Goes out as the first return value of a move choice; the second one packs the move slot and the
// target.
#define DEMO_CATCHING 3
#define DEMO_CRY_PAN 25
#define DEMO_TRAINER_BACK_PIC 4
#define DEMO_OPPONENT_FRONT_PIC 132
#define TRAINER_BACK_PIC_X 80
#define TRAINER_BACK_PIC_SUBPRIORITY 30
#define TRAINER_FRONT_PIC_X 176
#define TRAINER_SLIDE_IN_X2 240
#define TRAINER_SLIDE_X2 (-96)
#define OPPONENT_SPRITE_OFF_SCREEN_X2 (-240)
// The two menus sit on the same background at different heights, so setting gBattle_BG0_Y is what
// brings one of them into view.
#define BG0_Y_ACTION_MENU 160
#define BG0_Y_MOVE_MENU 320
#define SEND_OUT_DELAY_FRAMES 31
#define SPECIAL_ANIM_CRITTER_TO_SUBST 6
#define TAG_SHINY_SPARKLE 10233
#define TAG_TRAINER_THROW_PALETTE 0xD6F8

// --- Demo data ---

PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Battle, 3);
// The number after each name is the table's entry count. TableOf takes it over from the array
// type, so the loops and bounds checks below follow it without a second constant.
PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Status, 3);
PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Matchups, 4);
PC_ASSET_DATA(CritterdudeBattlePartyInfo, sParties_Catching, 3);
// Action and move scripts have separate lengths within a demo, for example 3 action entries
// against 4 move entries for Status, because each kind is stepped by its own index.
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Battle, 2);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Status, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Matchups, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseAction_Catching, 3);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Battle, 2);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Status, 4);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Matchups, 4);
PC_ASSET_DATA(CritterdudeInputScript, sInputScripts_ChooseMove_Catching, 3);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Battle, 4);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Status, 5);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Matchups, 7);
PC_ASSET_DATA(CritterdudeTextScriptHeader, sCritterdudeTextScripts_Catching, 6);
// The callback field holds a stored reference, not a plain pointer. HandleCritterdudeVoiceoverEtc
// resolves it with PcGameFuncAs at the moment an entry fires.
PC_ASSET_REFS(sCritterdudeTextScripts_Battle, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_REFS(sCritterdudeTextScripts_Status, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_REFS(sCritterdudeTextScripts_Matchups, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
PC_ASSET_REFS(sCritterdudeTextScripts_Catching, offsetof(CritterdudeTextScriptHeader, callback),
              sizeof(CritterdudeTextScriptHeader));
// Text i belongs to header i of the same demo, so both tables must keep equal counts and order: 4,
// 5, 7 and 6 entries.
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_Battle, 4);
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_Status, 5);
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_TypeMatchup, 7);
PC_ASSET_DATA(PcAddr, sCritterdudeTexts_Catching, 6);
PC_ASSET_ADDRS(sCritterdudeTexts_Battle, 0, sizeof(PcAddr));
PC_ASSET_ADDRS(sCritterdudeTexts_Status, 0, sizeof(PcAddr));
PC_ASSET_ADDRS(sCritterdudeTexts_TypeMatchup, 0, sizeof(PcAddr));
PC_ASSET_ADDRS(sCritterdudeTexts_Catching, 0, sizeof(PcAddr));

// The only controller functions a text-script header may name.
PC_GAME_FUNC(CritterdudeAction_PrintVoiceoverMessage);
// A function named by a header's callback has to be registered here as well as being present in
// the data.
PC_GAME_FUNC(CritterdudeAction_PrintMessageWithHealthboxPals);

// Pairs a table with its length, so tables of different sizes can sit in one array indexed by
// demo.
template <typename T>
struct DemoTable
{
    // Points at one of the static tables above and owns nothing.
    const T *entries;
    u8 count;
};

// Deduces N from the array reference, so a pointer will not compile here. The count is narrowed to
// u8, which limits a table to 255 entries.
template <typename T, size_t N>
static constexpr DemoTable<T> TableOf(T (&table)[N])
{
    return {table, (u8)N};
}

// This array and the four below share one demo order: battle, status, matchups, catching.
// DEMO_CATCHING (3) relies on it, so a reordering has to be made in all of them together.
static const DemoTable<CritterdudeBattlePartyInfo> sCritterdudeBattlePartyPointers[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sParties_Battle), TableOf(sParties_Status), TableOf(sParties_Matchups), TableOf(sParties_Catching)};
static const DemoTable<CritterdudeInputScript> sInputScripts_ChooseAction[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sInputScripts_ChooseAction_Battle), TableOf(sInputScripts_ChooseAction_Status),
    TableOf(sInputScripts_ChooseAction_Matchups), TableOf(sInputScripts_ChooseAction_Catching)};
static const DemoTable<CritterdudeInputScript> sInputScripts_ChooseMove[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sInputScripts_ChooseMove_Battle), TableOf(sInputScripts_ChooseMove_Status),
    TableOf(sInputScripts_ChooseMove_Matchups), TableOf(sInputScripts_ChooseMove_Catching)};
static const DemoTable<CritterdudeTextScriptHeader> sCritterdudeTextScripts[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sCritterdudeTextScripts_Battle), TableOf(sCritterdudeTextScripts_Status),
    TableOf(sCritterdudeTextScripts_Matchups), TableOf(sCritterdudeTextScripts_Catching)};
static const DemoTable<PcAddr> sCritterdudeTexts[CRITTERDUDE_DEMO_COUNT] = {
    TableOf(sCritterdudeTexts_Battle), TableOf(sCritterdudeTexts_Status), TableOf(sCritterdudeTexts_TypeMatchup),
    TableOf(sCritterdudeTexts_Catching)};

// --- Shared helpers ---

static u8 Battler(void)
{
    // The modulo keeps each array index derived from gActiveBattler in range, whatever value it
    // holds.
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

// The demo's working bytes; outside a battle a scratch copy that starts at
// zero each time.
static u8 *InputState(void)
{
    // Writes to this copy last only until the next call, so without a battle structure the demo
    // number and text position read as 0 every time.
    static u8 sNoBattle[4];
    if (gBattleStruct != nullptr)
        return gBattleStruct->simulatedInputState;
    sNoBattle[0] = sNoBattle[1] = sNoBattle[2] = sNoBattle[3] = 0;
    return sNoBattle;
}

// A battler's state; a scratch record when the battle allocated none.
static CritterdudeBattlerState *StateOf(u8 battler)
{
    static CritterdudeBattlerState sNoState;
    // The states are indexed by battler, so each battler steps through its scripts and timers
    // independently of the others.
    CritterdudeBattlerState *state = gCritterdudeBattlerStates[battler % MAX_BATTLERS_COUNT];
    if (state != nullptr)
        return state;
    // Cleared on each request so that nothing carries over from an earlier use. Callers can
    // therefore use the result without a null check, but counters do not accumulate in it.
    sNoState = {};
    return &sNoState;
}

// Demo indices past the tables read as the first demo.
static u8 DemoIndex(u16 index)
{
    return index < CRITTERDUDE_DEMO_COUNT ? (u8)index : 0;
}

static u8 CurrentDemo(void)
{
    return DemoIndex(InputState()[STATE_DEMO]);
}

// --- Building the demo ---

void InitCritterdudePartyAndOpponent(void)
{
    // Assigned rather than combined, so kind flags left by an earlier battle are dropped. Both
    // parties are then wiped, which means a caller that still needs the player's own party must
    // have stored it before this call.
    gBattleTypeFlags = BATTLE_TYPE_CRITTERDUDE;
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    // The demo comes from gSpecialVar_0x8004 here and again in SetControllerToCritterdude, so the
    // variable must keep its value between the two calls or the parties and scripts will belong to
    // different demos.
    const DemoTable<CritterdudeBattlePartyInfo> &table = sCritterdudeBattlePartyPointers[DemoIndex(gSpecialVar_0x8004)];
    // The two sides fill separately: entries with sides 0, 1, 0 land in player slot 0, enemy slot
    // 0 and player slot 1.
    u8 playerSlot = 0;
    u8 enemySlot = 0;
    for (u8 i = 0; i < table.count; i++)
    {
        const CritterdudeBattlePartyInfo &entry = table.entries[i];
        // The end mark is honoured only from the second entry on, so the first entry is always
        // built. A table without a mark stops at its count.
        if (i > 0 && entry.side == CRITTERDUDE_PARTY_END)
            break;
        Critter *critter = nullptr;
        // Side 0 is the player and any other value goes to the enemy. Once a party is full its
        // further entries give a null record and are skipped, while the other side can still be
        // filled.
        if (entry.side == 0)
            critter = playerSlot < PARTY_SIZE ? &gPlayerParty[playerSlot++] : nullptr;
        else
            critter = enemySlot < PARTY_SIZE ? &gEnemyParty[enemySlot++] : nullptr;
        if (critter == nullptr)
            continue;
        CreateCritterWithGenderNatureLetter(critter, entry.species, entry.level, 0, entry.gender, entry.nature, 0);
        // Each of the move slots is written from the entry, replacing whatever the creation call
        // put there.
        for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
            SetCritterMoveSlot(critter, entry.moves[slot], slot);
    }
}

// --- Voice-over trigger and texts ---

bool8 HandleCritterdudeVoiceoverEtc(void)
{
    // Checks the command against a single entry, the one at the current text position, so the
    // voice-overs fire strictly in script order. A command that matches a later entry is ignored
    // until the position gets there.
    u8 battler = Battler();
    u8 *state = InputState();
    const DemoTable<CritterdudeTextScriptHeader> &script = sCritterdudeTextScripts[CurrentDemo()];
    // A position past the script's entries fires nothing.
    if (state[STATE_TEXT_POS] >= script.count)
        return FALSE;
    const CritterdudeTextScriptHeader &entry = script.entries[state[STATE_TEXT_POS]];
    const u8 *command = gBattleBufferA[battler];
    // entry.side is compared with the battler number itself, not with the result of
    // GetBattlerSide.
    if (command[0] != entry.btlcmd || battler != entry.side)
        return FALSE;
    // For a print command the string id must match as well; it is stored low byte first at bytes 2
    // and 3. Other commands match on the command byte and battler alone.
    if (command[0] == CONTROLLER_PRINTSTRING && (u16)(command[2] | (command[3] << 8)) != entry.stringid)
        return FALSE;
    void (*callback)(void) = PcGameFuncAs<void (*)(void)>(entry.callback);
    // Advanced before the action runs, for two reasons: GetCritterdudeText reads the entry before
    // the position, and the same command, dispatched again after the voice-over, is then compared
    // with the next entry instead of firing this one twice.
    state[STATE_TEXT_POS]++;
    // An entry without a usable callback is still used up, and the command goes on to its normal
    // handler in the same call.
    if (callback == nullptr)
        return FALSE;
    // Takes over the battler's per-frame function but leaves its execution bit set. When the
    // action hands back to CritterdudeBufferRunCommand, the command still waiting in the buffer is
    // carried out.
    gBattlerControllerFuncs[battler] = callback;
    CritterdudeBattlerState *battlerState = StateOf(battler);
    // The action uses the timer as its step number, so it has to start from 0.
    battlerState->timer = 0;
    // Keeps the low byte of the id, which EndVoiceover compares with STRING_GAINED_EXP.
    battlerState->msg_idx = (u8)entry.stringid;
    return TRUE;
}

// A lone terminator, so callers can print the result without testing for a missing text.
static const u8 sEmptyText[] = {EOS};

// Returns the text of the entry that fired last. The position was already advanced, so position 3
// reads entries[2]; position 0 means that nothing has fired yet and gives the empty text.
const u8 *GetCritterdudeText(void)
{
    const DemoTable<PcAddr> &texts = sCritterdudeTexts[CurrentDemo()];
    u8 pos = InputState()[STATE_TEXT_POS];
    if (pos == 0 || pos > texts.count)
        return sEmptyText;
    PcAddr addr = texts.entries[pos - 1];
    // The number of bytes that may be read from this address; it bounds both the pointer lookup
    // and the scan for the terminator.
    u32 room = PcPlaceRoom(addr);
    const u8 *text = (const u8 *)PcPtrAtChecked(addr, room);
    if (text == nullptr)
        return sEmptyText;
    // Only a text that ends inside its place is shown.
    for (u32 i = 0; i < room; i++)
        if (text[i] == EOS)
            return text;
    return sEmptyText;
}

// --- Run-command and completion ---

void SetControllerToCritterdude(void)
{
    // Has to run with gActiveBattler set to the battler being taken over. Each call also restarts
    // the shared text script from its first entry.
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
    // The player's and opponent's handlers this controller uses complete
    // through it.
    gBattlerSharedCompletion[battler] = CritterdudeBufferExecCompleted;
    u8 *state = InputState();
    state[STATE_DEMO] = (u8)gSpecialVar_0x8004;
    state[STATE_TEXT_POS] = 0;
}

void CritterdudeBufferExecCompleted(void)
{
    u8 battler = Battler();
    // Going back to the run-command function and clearing the bit belong together. With the bit
    // clear that function returns at once each frame, and a bit left set would make it run the
    // same command again. For battler 2 the mask removes bit 2, value 4.
    gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
    gBattleControllerExecFlags &= ~(1u << battler);
}

// Installed as a state that idles: it neither completes nor moves on, so something else, such as a
// task, has to replace it or finish the command.
void CritterdudeDummy(void)
{
}

// --- The command handlers ---

static const u8 *Command(void)
{
    // Points into the live buffer: byte 0 is the command and its arguments follow.
    return gBattleBufferA[Battler()];
}

// Reads two bytes, low one first: 0x37 followed by 0x01 gives 0x0137, which is 311.
static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

static bool PlayerSide(u8 battler)
{
    return GetBattlerSide(battler) == B_SIDE_PLAYER;
}

static BattleSpriteInfo *SpriteInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->battlerData[battler];
}

static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// Turns a sprite id into a pointer, or null when the id is out of range. Callers treat null as an
// animation that is already over, so a sprite that could not be created does not stall the battle.
static Sprite *SpriteAt(u8 id)
{
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// The battler's creature record: its side's party at its party index (an
// index past the party wraps into it).
static Critter *CritterBySide(u8 battler)
{
    // The modulo bounds the index but does not check that the slot is occupied.
    Critter *party = PlayerSide(battler) ? gPlayerParty : gEnemyParty;
    return &party[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

static Critter *PlayerPartyCritter(u8 battler)
{
    // Reads the player's party whatever side the battler is on, so callers use it for battlers
    // whose creature comes from that party.
    return &gPlayerParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

// The low-HP beep belongs to the demo trainer's battlers only.
static void LowHpBeepCheck(u8 battler)
{
    if (PlayerSide(battler))
        HandleLowHpMusicChange(PlayerPartyCritter(battler), battler);
}

// The player's handler of the command; its completion comes back here.
static void CritterdudeHandleAsPlayer(void)
{
    // Dispatches through the player's table with the same command byte. SetControllerToCritterdude
    // stored this controller's completion in gBattlerSharedCompletion, which is what brings
    // control back.
    PlayerBufferHandleCommand(Command()[0]);
}

static void CritterdudeHandleComplete(void)
{
    CritterdudeBufferExecCompleted();
}

// Does not complete the command, so the battler's execution bit stays as it was.
static void CritterdudeCmdEnd(void)
{
}

// Runs the player's handler, then puts this controller's wait state in the
// place of the player's one it installed.
static void AsPlayerThen(void (*playerWait)(void), void (*ownWait)(void))
{
    u8 battler = Battler();
    PlayerBufferHandleCommand(Command()[0]);
    // Swaps only if the expected wait state was really installed. The player's handler may have
    // completed at once or chosen another state, and overwriting that would make the battler wait
    // for something that never started.
    if (gBattlerControllerFuncs[battler] == playerWait)
        gBattlerControllerFuncs[battler] = ownWait;
}

// --- Wait states ---

static void CompleteOnBattlerSpriteCallbackDummy(void)
{
    // Polled each frame. The sprite's callback becoming SpriteCallbackDummy is the sign that its
    // movement has ended.
    Sprite *sprite = SpriteAt(gBattlerSpriteIds[Battler()]);
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        CritterdudeBufferExecCompleted();
}

static void CompleteOnBattlerSpriteCallbackDummy2(void)
{
    CompleteOnBattlerSpriteCallbackDummy();
}

static void CompleteOnSpecialAnimDone(void)
{
    // Polls the flag that CritterdudeHandleBallThrow found raised when it installed this state.
    if (!gDoingBattleAnim)
        CritterdudeBufferExecCompleted();
}

// --- Creature data, by side ---

static void CritterdudeHandleGetCritterData(void)
{
    if (PlayerSide(Battler()))
        PlayerHandleGetCritterData();
    else
        OpponentHandleGetCritterData();
}

// The player's side re-evaluates the low-HP beep after the write; the
// opponent's leaves it alone.
static void CritterdudeHandleSetCritterData(void)
{
    if (PlayerSide(Battler()))
        PlayerHandleSetCritterData();
    else
        OpponentHandleSetCritterData();
}

static void CritterdudeHandleHealthBarUpdate(void)
{
    if (PlayerSide(Battler()))
        CritterdudeHandleAsPlayer();
    else
        OpponentHandleHealthBarUpdate();
}

static void CritterdudeHandleStatusIconUpdate(void)
{
    if (PlayerSide(Battler()))
        PlayerHandleStatusIconUpdate();
    else
        OpponentHandleStatusIconUpdate();
}

static void CritterdudeHandleStatusXor(void)
{
    Critter *critter = CritterBySide(Battler());
    // Toggles the bits given in one command byte, so only the low eight status bits can change:
    // 0x18 with argument 0x08 becomes 0x10, and the same command again restores 0x18.
    u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) ^ Command()[1];
    SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    CritterdudeBufferExecCompleted();
}

static void CritterdudeHandleFaintingCry(void)
{
    PlayCry_Normal((u16)GetCritterData3(CritterBySide(Battler()), CRITTER_FIELD_SPECIES, nullptr), DEMO_CRY_PAN);
    CritterdudeBufferExecCompleted();
}

// --- The opponent's creature sprite ---

// Loaded off screen and completed at once: no wait for the slide, no
// sparkle.
static void CritterdudeHandleLoadCritterSprite(void)
{
    u8 battler = Battler();
    // Takes the record from the enemy party without looking at the battler's side.
    Critter *critter = &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    BattleLoadOpponentCritterSpriteGfx(critter, battler);
    // The shared template must be set up before CreateSprite, which builds the sprite from it.
    SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2),
                               GetBattlerSpriteDefault_Y(battler), GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    Sprite *sprite = SpriteAt(spriteId);
    if (sprite != nullptr)
    {
        // The sprite starts 240 pixels to the left of its place, which keeps it out of view
        // although the command is already reported as done.
        sprite->x2 = OPPONENT_SPRITE_OFF_SCREEN_X2;
        sprite->data[0] = battler;
        sprite->data[2] = (s16)species;
        sprite->oam.paletteNum = battler;
        StartSpriteAnim(sprite, gBattleCritterForms[battler]);
    }
    SetBattlerShadowSpriteCallback(battler, species);
    CritterdudeBufferExecCompleted();
}

// --- Switch-in ---

static bool HealthboxSlideDone(u8 battler)
{
    Sprite *box = SpriteAt(gHealthboxSpriteIds[battler]);
    // A missing healthbox counts as arrived, so the switch-in can go on without it.
    return box == nullptr || box->callback == SpriteCallbackDummy;
}

static void FreeShinySparkle(void)
{
    // Tiles and palette are loaded under the same tag and have to be released separately.
    FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
    FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
}

static void SwitchIn_HandleSoundAndEnd(void)
{
    u8 battler = Battler();
    // Holds the command open until the special animation has ended, including the change to the
    // substitute doll that the previous state may have launched. The music is restored and the
    // low-HP beep is checked after that.
    if (BoxInfo(battler)->specialAnimActive)
        return;
    CreateTask(Task_PlayerController_RestoreBgmAfterCry, 10);
    LowHpBeepCheck(battler);
    CritterdudeBufferExecCompleted();
}

static void SwitchIn_CleanShinyAnimShowSubstitute(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    // Both conditions are needed: the healthbox has to stop moving and the shiny check has to
    // report its end, in whichever order they happen.
    if (!HealthboxSlideDone(battler) || !box->finishedShinyCritterAnim)
        return;
    // Both flags are reset for the next switch-in; a leftover finished flag would let that one
    // skip its wait.
    box->triedShinyCritterAnim = FALSE;
    box->finishedShinyCritterAnim = FALSE;
    FreeShinySparkle();
    if (SpriteInfo(battler)->behindSubstitute)
        InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST);
    gBattlerControllerFuncs[battler] = SwitchIn_HandleSoundAndEnd;
}

static void SwitchIn_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    // First of the three switch-in states. The shiny check waits until the ball animation is over,
    // and the tried flag keeps it from starting again on later frames.
    if (!box->ballAnimActive && !box->triedShinyCritterAnim)
        TryShinyAnimation(battler, PlayerPartyCritter(battler));
    // During a send-out gBattleControllerData holds a sprite id. The party menu code uses the same
    // slot for a task id, so its meaning depends on the command in progress.
    Sprite *release = SpriteAt(gBattleControllerData[battler]);
    if ((release == nullptr || release->callback == SpriteCallbackDummy) && !box->ballAnimActive)
    {
        ShowHealthboxAfterRelease(battler);
        CopyBattleSpriteInvisibility(battler);
        gBattlerControllerFuncs[battler] = SwitchIn_CleanShinyAnimShowSubstitute;
    }
}

// The demo trainer's creature comes from the player's party; a creature of
// the opponent's side is sent out from its own party.
static void CritterdudeHandleSwitchInAnim(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    // Byte 1 is the party slot to send out. A slot outside the party completes the command here,
    // before it can be used as an index.
    if (cmd[1] >= PARTY_SIZE)
    {
        CritterdudeBufferExecCompleted();
        return;
    }
    if (!PlayerSide(battler))
    {
        OpponentStartSwitchIn(battler, cmd[1], cmd[2]);
        return;
    }
    // The old sprite data is cleared before the party index changes and the new graphics load, so
    // nothing of the previous creature is carried over to the new one.
    ClearTemporarySpeciesSpriteData(battler, cmd[2]);
    gBattlerPartyIndexes[battler] = cmd[1];
    BattleLoadPlayerCritterSpriteGfx(&gPlayerParty[cmd[1]], battler);
    // The new creature starts with both menu cursors on the first entry. The simulated input
    // compares its target with these values to decide whether the cursor has to move.
    gActionSelectionCursor[battler] = 0;
    gMoveSelectionCursor[battler] = 0;
    // The handler cleared the temporary data just before, so the send-out
    // clears nothing more than the transformed species.
    StartSendOutAnim(battler, cmd[2]);
    // Set after StartSendOutAnim, so that this controller's state is the one that follows the
    // animation.
    gBattlerControllerFuncs[battler] = SwitchIn_TryShinyAnimShowHealthbox;
}

// --- Back to the ball ---

static void FreeCritterSpriteAfterSwitchOut(void)
{
    BtlController_FreeSpriteAfterReturnToBall(CritterdudeBufferExecCompleted);
}

static void CritterdudeHandleReturnCritterToBall(void)
{
    // A nonzero byte 1 selects the player's handler. With 0 the return is handled here, and the
    // sprite is freed by the state passed in.
    if (Command()[1] != 0)
    {
        CritterdudeHandleAsPlayer();
        return;
    }
    BtlController_HandleReturnCritterToBall(FreeCritterSpriteAfterSwitchOut);
}

// --- Trainer pictures ---

static void DrawDemoTrainerBackPic(s16 x2, s16 step)
{
    u8 battler = Battler();
    DecompressTrainerBackPalette(DEMO_TRAINER_BACK_PIC, battler);
    SetMultiuseSpriteTemplateToTrainerBack(DEMO_TRAINER_BACK_PIC, GetBattlerPosition(battler));
    // Shorter pictures are placed lower so that their feet stay on the same line: size 8 gives (28
    // - 8) * 4 = 80, and size 7 gives 84.
    s16 y = (s16)((28 - gTrainerBackPicCoords[DEMO_TRAINER_BACK_PIC].size) * 4);
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, TRAINER_BACK_PIC_X, y, TRAINER_BACK_PIC_SUBPRIORITY);
    gBattlerSpriteIds[battler] = spriteId;
    Sprite *sprite = SpriteAt(spriteId);
    if (sprite != nullptr)
    {
        sprite->oam.paletteNum = battler;
        // The starting offset and the step need opposite signs for the picture to move towards its
        // place: 240 goes with -2, and -96 with 2.
        sprite->x2 = x2;
        sprite->data[0] = step;
        sprite->callback = SpriteCB_TrainerSlideIn;
    }
}

static void CritterdudeHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    // The two sides mirror each other: the back picture starts 240 pixels to the right, the
    // opponent's front picture 240 pixels to the left with the opposite step.
    if (PlayerSide(battler))
        DrawDemoTrainerBackPic(TRAINER_SLIDE_IN_X2, -2);
    else
        CreateTrainerFrontSprite(DEMO_OPPONENT_FRONT_PIC, TRAINER_FRONT_PIC_X, GetBattlerSpriteSubpriority(battler),
                                 -TRAINER_SLIDE_IN_X2, 2);
    gBattlerControllerFuncs[battler] = CompleteOnBattlerSpriteCallbackDummy;
}

static void CritterdudeHandleTrainerSlide(void)
{
    DrawDemoTrainerBackPic(TRAINER_SLIDE_X2, 2);
    gBattlerControllerFuncs[Battler()] = CompleteOnBattlerSpriteCallbackDummy2;
}

// --- Faint ---

static void CritterdudeHandleFaintAnimation(void)
{
    if (PlayerSide(Battler()))
        PlayerHandleFaintAnimation();
    else
        OpponentHandleFaintAnimation();
}

// --- Ball throws: the player's, waiting only for the animation flag ---

static void CritterdudeHandleBallThrow(void)
{
    PlayerBufferHandleCommand(Command()[0]);
    // If the flag is not raised after the player's handler has run, whatever state that handler
    // left is kept. Installing the wait regardless could undo a completion that had already
    // happened.
    if (gDoingBattleAnim)
        gBattlerControllerFuncs[Battler()] = CompleteOnSpecialAnimDone;
}

// --- Move and general animations: no wait for a sound effect first ---

// The doll goes away before the move and comes back after it whenever the
// battler is behind one.
static void CritterdudeDoMoveAnimation(void)
{
    // Runs as the battler's per-frame state, installed through CritterdudeHandleMoveAnimation, and
    // receives the completion function to call at the end.
    BtlController_DoMoveAnimationAlone(CritterdudeBufferExecCompleted);
}

static void CritterdudeHandleMoveAnimation(void)
{
    BtlController_HandleMoveAnimationAtOnce(CritterdudeBufferExecCompleted, CritterdudeDoMoveAnimation);
}

static void CompleteOnFinishedBattleAnimation(void)
{
    // Waits on this battler's own table-animation flag, not on the global flag that the ball throw
    // uses.
    if (!BoxInfo(Battler())->animFromTableActive)
        CritterdudeBufferExecCompleted();
}

static void CritterdudeHandleBattleAnimation(void)
{
    BtlController_HandleBattleAnimationAtOnce(CritterdudeBufferExecCompleted, CompleteOnFinishedBattleAnimation);
}

// --- The action and move menus ---

static void CritterdudeHandleChooseActionAfterDma3(void)
{
    // The menu is scrolled into view once the background copies are finished; doing it sooner
    // could show a half-drawn window.
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_ACTION_MENU;
    gBattlerControllerFuncs[Battler()] = CritterdudeSimulateInputChooseAction;
}

// The demo trainer's menu is drawn as the player's; the opponent chooses
// without one.
static void CritterdudeHandleChooseAction(void)
{
    // On the player's side the usual drawing code runs and just the state after it is exchanged,
    // so the cursor answers to the script and not to the keys.
    if (PlayerSide(Battler()))
        AsPlayerThen(HandleChooseActionAfterDma3, CritterdudeHandleChooseActionAfterDma3);
    else
        gBattlerControllerFuncs[Battler()] = CritterdudeSimulateInputChooseAction;
}

static void CritterdudeHandleChooseMoveAfterDma3(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_MOVE_MENU;
    gBattlerControllerFuncs[Battler()] = CritterdudeSimulateInputChooseMove;
}

static void CritterdudeHandleChooseMove(void)
{
    if (PlayerSide(Battler()))
    {
        // Prepares the move menu directly instead of going through the player's command handler,
        // so there is no player wait state to replace.
        InitMoveSelectionsVarsAndStrings();
        gBattlerControllerFuncs[Battler()] = CritterdudeHandleChooseMoveAfterDma3;
    }
    else
    {
        gBattlerControllerFuncs[Battler()] = CritterdudeSimulateInputChooseMove;
    }
}

// --- The bag and the party menu ---

static void CritterdudeOpenBagAndChooseItem(void)
{
    // The battle's windows are freed only after the fade has ended, so their removal is not seen.
    if (gPaletteFade.active)
        return;
    // Installed before the bag opens, because this state has to pick up the result when the battle
    // screen returns.
    gBattlerControllerFuncs[Battler()] = CompleteWhenChoseItem;
    ReshowBattleScreenDummy();
    FreeAllWindowBuffers();
    // Only the catching demo gets its own bag location; every other demo number uses the status
    // one.
    InitCritterdudeBag(CurrentDemo() == DEMO_CATCHING ? ITEMMENULOCATION_TTVSCR_CATCHING
                                                      : ITEMMENULOCATION_TTVSCR_STATUS);
}

static void CritterdudeHandleChooseItem(void)
{
    AsPlayerThen(OpenBagAndChooseItem, CritterdudeOpenBagAndChooseItem);
}

// As the player's, without the link standby message.
static void CritterdudeWaitForCritterSelection(void)
{
    // Two conditions mark the return from the menu: the main callback is the battle's again and
    // the fade back in is over. Replying sooner would resume the battle behind the menu.
    if (gMain.callback2 != BattleMainCB2 || gPaletteFade.active)
        return;
    if (gPartyMenuUseExitCallback == TRUE)
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, gSelectedCritterPartyId, gBattlePartyCurrentOrder);
    else
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, PARTY_SIZE, nullptr);
    CritterdudeBufferExecCompleted();
}

static void CritterdudeOpenPartyMenuToChooseCritter(void)
{
    if (gPaletteFade.active)
        return;
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = CritterdudeWaitForCritterSelection;
    // For this command the slot holds the id of a task that is no longer needed once the screen is
    // dark. The range check avoids destroying a task through an invalid id.
    u8 taskId = gBattleControllerData[battler];
    if (taskId < NUM_TASKS)
        DestroyTask(taskId);
    FreeAllWindowBuffers();
    Critterdude_OpenPartyMenuInBattle();
}

static void CritterdudeHandleChooseCritter(void)
{
    AsPlayerThen(OpenPartyMenuToChooseCritter, CritterdudeOpenPartyMenuToChooseCritter);
}

// --- Experience ---

static void CritterdudeHandleExpUpdate(void)
{
    // Replaces the player's idle state with this controller's. Neither one completes the command,
    // so that is left to whatever the player's handler started.
    AsPlayerThen(BattleControllerDummy, CritterdudeDummy);
}

// --- The intro: the demo trainer throws the first ball ---

static void Intro_WaitForShinyAnimAndHealthbox(void)
{
    u8 battler = Battler();
    // Flipping the flank bit gives the other battler on the same side: 0 pairs with 2, and 1 with
    // 3.
    u8 partner = battler ^ BIT_FLANK;
    // Both battlers' shiny checks must be finished, because the sparkle graphics freed below are
    // shared between them.
    if (!HealthboxSlideDone(battler) || !BoxInfo(battler)->finishedShinyCritterAnim ||
        !BoxInfo(partner)->finishedShinyCritterAnim)
        return;
    for (u8 b : {battler, partner})
    {
        BoxInfo(b)->triedShinyCritterAnim = FALSE;
        BoxInfo(b)->finishedShinyCritterAnim = FALSE;
    }
    FreeShinySparkle();
    CreateTask(Task_PlayerController_RestoreBgmAfterCry, 10);
    LowHpBeepCheck(battler);
    // The command is not finished yet; Intro_DelayAndEnd takes over as the last state of the
    // intro.
    gBattlerControllerFuncs[battler] = Intro_DelayAndEnd;
}

static void Intro_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    // Each battler's check starts as soon as its own ball animation ends, even if the other ball
    // is still in progress. The healthboxes wait until both are over.
    for (u8 b : {battler, partner})
        if (!BoxInfo(b)->triedShinyCritterAnim && !BoxInfo(b)->ballAnimActive)
            TryShinyAnimation(b, PlayerPartyCritter(b));
    if (BoxInfo(battler)->ballAnimActive || BoxInfo(partner)->ballAnimActive)
        return;
    // The partner's healthbox is shown from here only in a double battle that is not a multi
    // battle.
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI))
        ShowHealthboxAfterRelease(partner);
    ShowHealthboxAfterRelease(battler);
    // Ends the intro phase that CritterdudeHandleIntroTrainerBallThrow opened when it raised this
    // flag.
    gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = Intro_WaitForShinyAnimAndHealthbox;
}

// One creature goes out, from the player's party, after 31 frames.
static void Task_StartSendOutAnim(u8 taskId)
{
    // data[1] counts frames from 0. The first 31 runs only count, and the 32nd starts the
    // send-out.
    if (gTasks[taskId].data[1] < SEND_OUT_DELAY_FRAMES)
    {
        gTasks[taskId].data[1]++;
        return;
    }
    // The functions used here work on gActiveBattler, which may name another battler when the task
    // runs. It is set for the send-out and put back so that the rest of the frame is not
    // disturbed.
    u8 saved = gActiveBattler;
    u8 battler = (u8)(gTasks[taskId].data[0] % MAX_BATTLERS_COUNT);
    gActiveBattler = battler;
    // Puts the party slot in byte 1 of the command buffer, the same place in which a switch-in
    // command carries it.
    gBattleBufferA[battler][1] = (u8)gBattlerPartyIndexes[battler];
    // Of the temporary sprite data only the transformed species goes; the
    // doll mark stays.
    StartSendOutAnim(battler, TRUE);
    // Replaces the CritterdudeDummy state in which the battler has been idling since the throw
    // began.
    gBattlerControllerFuncs[battler] = Intro_TryShinyAnimShowHealthbox;
    gActiveBattler = saved;
    DestroyTask(taskId);
}

static void CritterdudeHandleIntroTrainerBallThrow(void)
{
    u8 battler = Battler();
    Sprite *sprite = SpriteAt(gBattlerSpriteIds[battler]);
    if (sprite != nullptr)
    {
        // Has to come first, because the movement set up below starts from the sprite's primary
        // coordinates and data[4] copies its y.
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = 50;
        sprite->data[2] = -40;
        sprite->data[4] = sprite->y;
        sprite->data[5] = battler;
        sprite->callback = StartAnimLinearTranslation;
        // The follow-up is stored with the sprite to run after the movement; as its name says, it
        // frees the trainer and loads the creature.
        StoreSpriteCallbackInData6(sprite, SpriteCB_FreePlayerSpriteLoadCritterSprite);
        StartSpriteAnim(sprite, 1);
        u8 palette = AllocSpritePalette(TAG_TRAINER_THROW_PALETTE);
        // If no palette slot is free, the sprite keeps the palette it already has and the throw
        // still goes on.
        if (palette < MAX_SPRITE_PALETTES)
        {
            DecompressTrainerBackPalette(DEMO_TRAINER_BACK_PIC, palette);
            sprite->oam.paletteNum = palette;
        }
    }
    else
    {
        // With no trainer sprite there is no callback to load the creature, so it is loaded
        // directly and the delayed send-out below works the same way.
        LoadSendOutCritterWithoutTrainer(battler);
    }
    u8 taskId = CreateTask(Task_StartSendOutAnim, 5);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = battler;
    BtlController_HidePartyStatusSummary();
    gBattleSpritesDataPtr->animationData->introAnimActive = TRUE;
    // Parks the battler without completing the command; Task_StartSendOutAnim installs the next
    // state.
    gBattlerControllerFuncs[battler] = CritterdudeDummy;
}

// --- Party summary, sounds, bounces and the end ---

// Drawn and completed at once, with no delay.
static void CritterdudeHandleDrawPartyStatusSummary(void)
{
    BtlController_DrawPartyStatusSummaryAtOnce(CritterdudeBufferExecCompleted);
}

static void CritterdudeHandlePlaySE(void)
{
    // The sound number is the 16-bit value after the command byte.
    PlaySE(Payload16(1));
    CritterdudeBufferExecCompleted();
}

static void CritterdudeHandleLinkStandbyMsg(void)
{
    BtlController_EndBouncesOnStandby(CritterdudeBufferExecCompleted);
}

static void CritterdudeHandleEndLinkBattle(void)
{
    BtlController_EndBattleFadingOut(CritterdudeBufferExecCompleted);
}

// --- The command table ---

#define AS_PLAYER CritterdudeHandleAsPlayer
// Acknowledges a command that has no effect in a demo. It still has to clear the execution bit, or
// the battler would run the same command every frame.
#define COMPLETES CritterdudeHandleComplete

// The command byte is the index, so an entry's position is its meaning: inserting or removing a
// line shifts every later command onto the wrong handler. CritterdudeBufferRunCommand checks the
// range before indexing.
static void (*const sCritterdudeBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    CritterdudeHandleGetCritterData,           // 0
    AS_PLAYER,                                 // 1 get raw creature data
    CritterdudeHandleSetCritterData,           // 2
    COMPLETES,                                 // 3
    CritterdudeHandleLoadCritterSprite,        // 4
    CritterdudeHandleSwitchInAnim,             // 5
    CritterdudeHandleReturnCritterToBall,      // 6
    CritterdudeHandleDrawTrainerPic,           // 7
    CritterdudeHandleTrainerSlide,             // 8
    COMPLETES,                                 // 9
    CritterdudeHandleFaintAnimation,           // 10
    COMPLETES,                                 // 11
    CritterdudeHandleBallThrow,                // 12 success ball throw
    CritterdudeHandleBallThrow,                // 13 ball throw
    AS_PLAYER,                                 // 14 pause
    CritterdudeHandleMoveAnimation,            // 15
    AS_PLAYER,                                 // 16 print string
    AS_PLAYER,                                 // 17 selection string
    CritterdudeHandleChooseAction,             // 18
    COMPLETES,                                 // 19
    CritterdudeHandleChooseMove,               // 20
    CritterdudeHandleChooseItem,               // 21
    CritterdudeHandleChooseCritter,            // 22
    COMPLETES,                                 // 23
    CritterdudeHandleHealthBarUpdate,          // 24
    CritterdudeHandleExpUpdate,                // 25
    CritterdudeHandleStatusIconUpdate,         // 26
    AS_PLAYER,                                 // 27 status animation
    CritterdudeHandleStatusXor,                // 28
    AS_PLAYER,                                 // 29 data transfer
    COMPLETES,                                 // 30
    COMPLETES,                                 // 31
    COMPLETES,                                 // 32
    COMPLETES,                                 // 33
    COMPLETES,                                 // 34
    COMPLETES,                                 // 35
    COMPLETES,                                 // 36
    COMPLETES,                                 // 37
    COMPLETES,                                 // 38
    COMPLETES,                                 // 39
    COMPLETES,                                 // 40
    AS_PLAYER,                                 // 41 hit animation
    COMPLETES,                                 // 42
    CritterdudeHandlePlaySE,                   // 43
    AS_PLAYER,                                 // 44 fanfare
    CritterdudeHandleFaintingCry,              // 45
    AS_PLAYER,                                 // 46 intro slide
    CritterdudeHandleIntroTrainerBallThrow,    // 47
    CritterdudeHandleDrawPartyStatusSummary,   // 48
    COMPLETES,                                 // 49
    AS_PLAYER,                                 // 50 end bounce
    COMPLETES,                                 // 51
    CritterdudeHandleBattleAnimation,          // 52
    CritterdudeHandleLinkStandbyMsg,           // 53
    COMPLETES,                                 // 54
    CritterdudeHandleEndLinkBattle,            // 55
    CritterdudeCmdEnd,                         // 56
};

void CritterdudeBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 command = gBattleBufferA[battler][0];
    if (command >= CONTROLLER_CMDS_COUNT)
    {
        // An unknown command is acknowledged instead of being left pending, so it cannot hold up
        // the battle.
        CritterdudeBufferExecCompleted();
        return;
    }
    // The voice-over goes before the handler. When it fires, the command stays pending and is
    // dispatched on a later frame, after the message has closed.
    if (HandleCritterdudeVoiceoverEtc())
        return;
    sCritterdudeBufferCommands[command]();
}

// --- Simulated choices ---

void CritterdudeSimulateInputChooseAction(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    const DemoTable<CritterdudeInputScript> &script = sInputScripts_ChooseAction[CurrentDemo()];
    // The script position is kept between turns, so it is checked against the current demo's
    // length before it is used.
    if (state->action_idx >= script.count)
        state->action_idx = 0;
    const CritterdudeInputScript &entry = script.entries[state->action_idx];
    bool playerSide = GetBattlerSide(battler) == B_SIDE_PLAYER;
    if (playerSide)
    {
        // Requested on every frame of the simulated choice, so the bounce goes on until the choice
        // is made.
        DoBounceEffect(battler, 1, 7, 1);
        DoBounceEffect(battler, 0, 7, 1);
    }
    // An entry holds one cursor position and one delay per battler, so both sides can read the
    // same script and act differently.
    u8 cursorPos = entry.cursorPos[battler];
    u8 delay = entry.delay[battler];
    // One call is one tick. With a delay of 64 the cursor moves on the call where the timer is 32
    // and the choice is sent where it is 64, the 65th call.
    if (state->timer == delay)
    {
        if (playerSide)
            PlaySE(SE_SELECT);
        state->timer = 0;
        // Values above 3 are no menu entry: the command then completes without sending a choice.
        if (cursorPos <= 3)
            BtlController_EmitTwoReturnValues(BUFFER_B, cursorPos, 0);
        CritterdudeBufferExecCompleted();
        // The script repeats from its start at its end mark or its last entry.
        state->action_idx++;
        if (state->action_idx >= script.count ||
            script.entries[state->action_idx].cursorPos[battler] == CRITTERDUDE_ACTION_END)
            state->action_idx = 0;
        return;
    }
    // Testing for equality makes the move happen once, halfway through the delay. An entry whose
    // position the cursor already has makes no move and no sound.
    if (cursorPos != gActionSelectionCursor[battler] && state->timer == delay / 2)
    {
        PlaySE(SE_SELECT);
        // The old cursor is erased using the stored position, so this must happen before
        // gActionSelectionCursor is overwritten.
        ActionSelectionDestroyCursorAt(gActionSelectionCursor[battler]);
        gActionSelectionCursor[battler] = cursorPos;
        ActionSelectionCreateCursorAt(cursorPos, 0);
    }
    state->timer++;
}

void CritterdudeSimulateInputChooseMove(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    const DemoTable<CritterdudeInputScript> &script = sInputScripts_ChooseMove[CurrentDemo()];
    if (state->move_idx >= script.count)
        state->move_idx = 0;
    const CritterdudeInputScript &entry = script.entries[state->move_idx];
    bool playerSide = GetBattlerSide(battler) == B_SIDE_PLAYER;
    u8 slot = entry.cursorPos[battler];
    u8 delay = entry.delay[battler];
    if (state->timer == delay)
    {
        if (playerSide)
            PlaySE(SE_SELECT);
        state->timer = 0;
        // The low byte is the move slot and the high byte the target, found by flipping the lowest
        // bit of the battler number. Battler 0 using slot 2 sends 2 | (1 << 8) = 258; battler 1
        // using slot 0 targets battler 0 and sends 0.
        BtlController_EmitTwoReturnValues(BUFFER_B, REPLY_CHOSE_MOVE, (u16)(slot | ((battler ^ 1) << 8)));
        CritterdudeBufferExecCompleted();
        state->move_idx++;
        // Only this battler's column is tested for the end mark, so the two sides can have scripts
        // of different lengths in one table.
        if (state->move_idx >= script.count ||
            script.entries[state->move_idx].cursorPos[battler] == CRITTERDUDE_MOVE_END)
            state->move_idx = 0;
        return;
    }
    // As in the action menu, the cursor jumps once at half the delay, and the old one is removed
    // before the stored position changes.
    if (slot != gMoveSelectionCursor[battler] && state->timer == delay / 2)
    {
        PlaySE(SE_SELECT);
        MoveSelectionDestroyCursorAt(gMoveSelectionCursor[battler]);
        gMoveSelectionCursor[battler] = slot;
        MoveSelectionCreateCursorAt(slot, 0);
    }
    state->timer++;
}

// --- Voice-over actions ---

static bool FadeOver(void)
{
    return !gPaletteFade.active;
}

static bool ANewlyPressed(void)
{
    // A press counts only after the text has finished printing, and newKeys makes a button held
    // down from before not close the message.
    return !IsTextPrinterActive(WIN_VOICEOVER) && (gMain.newKeys & A_BUTTON);
}

static void EndVoiceover(CritterdudeBattlerState *state)
{
    // After the experience message the low-HP sound is stopped and the victory music starts; other
    // messages leave the sound alone.
    if (state->msg_idx == STRING_GAINED_EXP)
    {
        BattleStopLowHpSound();
        PlayBGM(MUS_VICTORY_WILD);
    }
}

void CritterdudeAction_PrintVoiceoverMessage(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    // The timer is the step number here, not a frame count, and each call runs one step. Steps
    // that wait for a fade or a button leave it unchanged and are tried again on the next frame.
    switch (state->timer)
    {
    case 0:
        if (FadeOver())
        {
            // Darkens the scene from level 0 to 8 but leaves out background palette 7, so what is
            // drawn with that palette keeps its brightness.
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state->timer++;
        }
        break;
    case 1:
        if (FadeOver())
        {
            // Saved before step 2 sets the scroll to 0, so that step 4 can put back the view that
            // was showing.
            state->saved_bg0y = (u8)gBattle_BG0_Y;
            BtlCtrl_DrawVoiceoverMessageFrame();
            state->timer++;
        }
        break;
    case 2:
        gBattle_BG0_Y = 0;
        // The placeholders are expanded into gDisplayedStringBattle, which is then the buffer that
        // gets printed.
        BattleStringExpandPlaceholdersToDisplayedString(GetCritterdudeText());
        BattlePutTextOnWindow(gDisplayedStringBattle, WIN_VOICEOVER);
        state->timer++;
        break;
    case 3:
        if (ANewlyPressed())
        {
            PlaySE(SE_SELECT);
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state->timer++;
        }
        break;
    case 4:
        if (FadeOver())
        {
            EndVoiceover(state);
            gBattle_BG0_Y = state->saved_bg0y;
            BtlCtrl_RemoveVoiceoverMessageFrame();
            // The simulated choices use the same timer as a frame counter, so it has to be 0 again
            // before the pending command runs.
            state->timer = 0;
            gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
        }
        break;
    }
}

static u32 HealthboxCopiesMask(void)
{
    const u8 *input = InputState();
    // The upper 16 bits of a fade mask select sprite palettes, hence the shift. Palette numbers 3
    // and 5 give (8 | 32) << 16 = 0x280000. The 31 keeps the inner shifts within the width of the
    // type.
    return ((1u << (input[STATE_PAL_A] & 31)) | (1u << (input[STATE_PAL_B] & 31))) << 16;
}

void CritterdudeAction_PrintMessageWithHealthboxPals(void)
{
    u8 battler = Battler();
    CritterdudeBattlerState *state = StateOf(battler);
    u8 *input = InputState();
    // Steps work as in the plain voice-over, with extra fades that keep the left player battler's
    // healthbox lit while the rest is dark. This action does not touch gBattle_BG0_Y.
    switch (state->timer)
    {
    case 0:
        if (FadeOver())
        {
            // Must come before any use of HealthboxCopiesMask, because it fills in the two palette
            // numbers from which the mask is made.
            DoLoadHealthboxPalsForLevelUp(&input[STATE_PAL_A], &input[STATE_PAL_B],
                                          GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state->timer++;
        }
        break;
    case 1:
        if (FadeOver())
        {
            // Brings just the two healthbox palettes back from level 8 to 0; the rest of the scene
            // stays dark behind the message.
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state->timer++;
        }
        break;
    case 2:
        if (FadeOver())
        {
            BtlCtrl_DrawVoiceoverMessageFrame();
            state->timer++;
        }
        break;
    case 3:
        BattleStringExpandPlaceholdersToDisplayedString(GetCritterdudeText());
        BattlePutTextOnWindow(gDisplayedStringBattle, WIN_VOICEOVER);
        state->timer++;
        break;
    case 4:
        if (ANewlyPressed())
        {
            PlaySE(SE_SELECT);
            // Darkens the two healthbox palettes again, so the final fade can lift everything from
            // the same level 8. Without this step they would jump to dark when that fade begins.
            BeginNormalPaletteFade(HealthboxCopiesMask(), DARKEN_DELAY, 0, DARKEN_LEVEL, RGB_BLACK);
            state->timer++;
        }
        break;
    case 5:
        if (FadeOver())
        {
            BeginNormalPaletteFade(DARKEN_MASK, DARKEN_DELAY, DARKEN_LEVEL, 0, RGB_BLACK);
            state->timer++;
        }
        break;
    case 6:
        if (FadeOver())
        {
            EndVoiceover(state);
            // The healthbox palettes are released only after the last fade has ended, since that
            // fade still works on them.
            DoFreeHealthboxPalsForLevelUp(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT));
            BtlCtrl_RemoveVoiceoverMessageFrame();
            state->timer = 0;
            // As in the plain voice-over, the execution bit is still set, so the command that
            // triggered the message is carried out next.
            gBattlerControllerFuncs[battler] = CritterdudeBufferRunCommand;
        }
        break;
    }
}
