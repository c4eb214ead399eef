// A small battle world on the creature world: six species with their types,
// speeds and abilities, moves with chosen effects and priorities, trainers
// of each party format, the battle's texts in ASCII, flat-colour screen data
// and the link partners' blocks; and RunBattle, which runs a battle from the
// battle starter's main callback through the scene harness, or sends a list
// of commands to the controllers as the engine does, and reports what
// happened frame by frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle_scene/battle_controllers.h"
#include "critter/critter.h"
#include "critter_world.h"
#include "link/link.h"
#include "link_peer.h"
#include "system/main.h"
#include "temp_dir.h"
#include "vnt/types.h"

namespace battle_world {

// Species: types (type1, type2), base speed, first ability.
constexpr u16 kSwift = 20;    // types 0/0, speed 120, ability 21
constexpr u16 kSlow = 21;     // types 10/10, speed 20, ability 22
constexpr u16 kFlier = 22;    // types 2/0, speed 90, ability 13 (negates weather)
constexpr u16 kDiver = 23;    // types 11/11, speed 60, ability 77 (negates weather)
constexpr u16 kCatchy = 24;   // catch rate 255, flee rate 38
constexpr u16 kSkittish = 25; // catch rate 45, flee rate 39

// Moves.
constexpr u16 kMoveBatonPass = 60;   // effect 127
constexpr u16 kMoveQuick = 61;       // priority +1
constexpr u16 kMoveSlowHit = 62;     // priority -1
constexpr u16 kMoveStrike = 63;      // power 80, effect 0

// Trainers: id n + 1 uses party format n.
constexpr u16 kTrainerFormat0 = 1;
constexpr u16 kTrainerFormat3 = 4;

// Installs the creature world, the battle world's tables and an empty link.
void Install();

// A party creature of a species at a level (full HP).
Critter MakeCritter(u16 species, u8 level, u32 personality = 0);
void SetHp(Critter *critter, u16 hp);

// A choice the player's menus are steered to with keys, one per menu in
// order (battle_choice_keys.h); none left: the first move on the battler
// facing the chooser.
struct Choice
{
    u8 action = B_ACTION_USE_MOVE;
    u8 moveSlot = 0;
    u8 target = 1;
    u16 item = 0;
    u8 partySlot = 0;
    bool cancel = false;
};

// A command the fixture sends as the engine does: wait until the battler
// is idle, set gActiveBattler, encode into buffer A, mark it.
struct Command
{
    u8 battler;
    std::function<void()> emit;
};

struct BattleSetup
{
    std::vector<Critter> playerParty;   // empty: keep gPlayerParty
    std::vector<Critter> enemyParty;
    u16 trainer = 0;                    // gTrainerBattleOpponent_A
    u32 battleType = 0;
    bool battleSceneOff = false;
    bool battleStyleSet = false;
    u16 seed = 0;
    std::vector<Choice> choices;
    std::vector<u16> heldKeys;   // keys held by frame
    std::vector<Command> commands;
    // Called every frame after the main callbacks.
    std::function<void(int frame)> observer;
    // The link partners, run once a frame after the network pump.
    orvane_test::LinkPeer *peer = nullptr;
};

struct Message
{
    int frame;
    u8 battler;
    u16 stringId;
    std::string text;
};

struct MarkedCommand
{
    int frame;
    u8 battler;
    u8 command;
};

struct Report
{
    int frames = 0;              // frames run until the hand-back, or the budget
    bool handedBack = false;     // the end callback ran
    int handBackFrame = -1;
    BattleMainFunc mainFunc = nullptr;   // at the end of the run
    MainCallback callback2 = nullptr;
    u32 pendingBits = 0;         // gBattleControllerExecFlags at the end
    u8 outcome = 0;
    std::vector<std::vector<u16>> battleHp;   // per frame, each battler's battle-copy HP
    std::vector<u16> partyHp;                 // the player's party HP at the end
    std::vector<MarkedCommand> commands;
    std::vector<Message> messages;
    std::vector<u8> states;                   // byte 0 of gBattleCommunication per frame
    std::vector<MainCallback> callback2s;     // per frame, after the callbacks
    std::vector<u32> rngValues;               // gRngValue per frame
    u32 heapLeft = 0;                         // the largest block the heap can still give
    int commandsSent = 0;
};

// Runs the battle for at most budget frames.
Report RunBattle(const BattleSetup &setup, int budget);

// The end callback RunBattle installs as gMain.savedCallback.
void CB2_BattleEnded(void);

// A link header as a peer sends it.
LinkBattlerHeader PeerHeader(u16 signature, u16 healthFlags, const char *berryName, u8 holdEffect);
// The link partner in slot `player` answers the game's next block with
// this one.
void QueuePeerBlock(orvane_test::LinkPeer &peer, u8 player, const void *data, u16 size);

// --- The battle scripts ---
//
// InstallBattleScripts assembles a script into every label object the
// engine names and points the five entry tables at them, as a pack would:
// - every move effect's script is the plain hit, its commands in the order
//   a move runs them (a miss goes to the move end), ending with end;
// - BattleScript_MoveEnd runs the move end and ends;
// - the selection scripts (kSelectionScripts) print their selection message,
//   wait for it and end the selection;
// - every other script prints its message and ends as its label says (End2,
//   Ret, End3), with end for the turn actions' scripts and end2 otherwise;
//   the scripts the move end and the switch-in call return
//   (InstallMoveEndScripts).
// Each script's message is a string id of its own (ScriptMessageId), so a
// test sees from the strings sent to the controllers which script ran.
void InstallBattleScripts();
// Zeroes every label object and entry table, as the zero pack leaves them.
void ClearBattleScripts();
// Assembles one script into a label object (build writes its commands).
void AssembleBattleScript(u8 *label, const char *name, const std::function<void(ScriptAsm *)> &build);
// The string id the installed script of a label prints; 0 for the effects'
// and the move end's scripts, which print none of their own.
u16 ScriptMessageId(const u8 *label);

// The labels whose scripts are selection scripts.
extern u8 *const kSelectionScripts[];
extern const u32 kSelectionScriptsCount;

// --- Turn fixtures ---

// Move effect 0's script: the hit sets battler 1's HP to hp through memory
// commands and ends the move.
void InstallHitScript(u16 hp);
// The refusal scripts: each sets gBattleScripting.animArg2 to its number (1
// disabled, 2 tormented, 3 taunt, 4 imprisoned, 5 choice item, 6 no PP, 7 no
// moves left) and ends the selection script.
void InstallRefusalScripts();
// Empties the script objects the two above fill.
void ClearTurnScripts();

// --- Battle scene pictures ---

// Front and back pictures of the battle species (and of species 0), four
// frames each, whose first two bytes tell species and frame (ScenePicNumber),
// normal and shiny palettes whose colour 0 tells the species (SceneColour;
// colours 1-15 are their index),
// interface tiles whose every byte is their element number, and small-font
// glyphs of one pixel each at (0, 4) of the glyph cell.
void InstallScenePictures();
constexpr u16 ScenePicNumber(u16 species, bool front, u8 frame)
{
    return (u16)(species * 16 + (front ? 0 : 8) + frame);
}
constexpr u16 SceneColour(u16 species, bool shiny)
{
    return (u16)(species * 4 + (shiny ? 1 : 0));
}
// The species whose pictures InstallScenePictures writes.
extern const u16 kSceneSpecies[];
extern const u32 kSceneSpeciesCount;

}   // namespace battle_world

// --- Link battles ---

namespace battle_world {

// A cable link through the test relay for link battles: a fresh working
// folder, the link assets, and scripted partners in every seat but the
// game's.
class LinkSeats
{
public:
    LinkSeats();
    ~LinkSeats();
    LinkSeats(const LinkSeats &) = delete;
    LinkSeats &operator=(const LinkSeats &) = delete;

    // Connects the game as player `gameId` of `players` (link id = slot)
    // and runs link frames until every record is exchanged and the link is
    // idle; whether it was.
    bool Connect(u8 gameId, u8 players);
    // Link frames until every player of `mask` delivered a block.
    bool UntilBlocks(u8 mask);
    // The blocks the game sent after the records were exchanged.
    std::vector<orvane_test::LinkPeer::GameBlock> Sent() const;
    orvane_test::LinkPeer &Peer() { return *peer_; }

private:
    orvane_test::TempDir work_;
    std::unique_ptr<orvane_test::LinkPeer> peer_;
    size_t exchanged_ = 0;
};

}   // namespace battle_world

// --- Move end and switching ---

namespace battle_world {

// The choice item: hold effect 29 locks its holder into the first move it uses.
constexpr u16 kItemChoice = critter_world::kHeldAttackUp;

// The scripts the move end and the switch-in call, as the game data has them:
// each prints its own message (ScriptMessageId) and returns to the command
// that called it (the messages InstallBattleScripts gave them); the scope's
// unveiling, which the intro runs on its own, ends with end2.
// InstallBattleScripts installs them too.
void InstallMoveEndScripts();

// The switch action as the game data chains it: the attacker goes back to
// its ball, the chosen creature's data is loaded, its message printed
// (ScriptMessageId of BattleScript_ActionSwitch), it is sent in and its
// switch-in effects run. Replaces the action's plain script.
void InstallSwitchActionScript();
// Move effect 0's script: a move of battler 0 knocks battler 1 out and asks
// its controller for a replacement, which is loaded and sent in; other
// battlers' moves do nothing.
void InstallReplacementHitScript();

}   // namespace battle_world

// --- Experience and end of turn ---

namespace battle_world {

// A defeated species: experience yield 70 (at level 10 it gives 100), growth
// rate 1.
constexpr u16 kExpFoe = 26;
constexpr u8 kExpFoeYield = 70;
// Held items: the exp share (hold effect 25) and the experience booster (40).
constexpr u16 kItemExpShare = 206;
constexpr u16 kItemLuckyEgg = 207;
constexpr u32 kOtherTrainerId = 0x0BADF00Du;

// Installs the species and the two items on the battle world.
void InstallExperienceWorld();
// A creature of the species from another trainer (a traded one).
Critter MakeTradedCritter(u16 species, u8 level);

// The world installed with a four-battler controller state: no battle type,
// battler b in position b on party slot 0, no command running, buffer A
// zeroed and buffer B filled with 0xAA (so an untouched reply shows).
void InstallControllerWorld();

}   // namespace battle_world

// --- Battle backgrounds ---

namespace battle_world {

// Terrain t's palette is 48 colours of TerrainColour(t). Its tiles are 32
// bytes of TerrainTilesByte: terrains 8-12 share the building tiles, 13-19
// the indoor tiles; its tilemap likewise. Entry tiles are 32 bytes of
// EntryTilesByte: terrains 8-19 share the building entry.
constexpr u16 TerrainColour(u8 terrain)
{
    return (u16)(0x100 + terrain);
}
constexpr u8 TerrainTilesByte(u8 terrain)
{
    return terrain >= 13 ? 0xC0 : terrain >= 8 ? 0xB8 : (u8)(0x10 + terrain);
}
constexpr u8 EntryTilesByte(u8 terrain)
{
    return terrain >= 8 ? 0xE8 : (u8)(0x20 + terrain);
}
constexpr u8 kVsFrameTilesByte = 0x5A;
constexpr u16 kVsFrameColour = 0x1234;
// Fills sBattleTerrainTable and the VS frame and letter graphics.
void InstallBattleBackgrounds();

}   // namespace battle_world

// --- Demo battles ---

namespace battle_world {

// The first demo (index 0) as a pack would give it: the demo trainer's
// kSwift level 10 and the opponent's kSlow level 7, both knowing only
// kMoveStrike; both sides fight with the first move on the first turn
// (action delays 8 and 6, move delays 4), and the demo trainer runs on the
// second; one voice-over, before the demo trainer's first action choice,
// with the text kDemoText. The other entries never match.
void InstallDemoBattle();
// The demo's text: one letter.
extern const u8 *const kDemoText;

}   // namespace battle_world
