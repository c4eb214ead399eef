// The battle world: its tables, the link partners' blocks, and a battle
// run through the scene harness with its per-frame report.
#include "battle_world.h"
#include "battle_choice_keys.h"

#include <algorithm>

#include <cstring>

#include "battle/battle_bg.h"
#include "battle/battle_setup.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_smokescreen.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_transition.h"
#include "critter/critter_info.h"
#include "game_text.h"
#include "constants/characters.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "heap_support.h"
#include "item/berry.h"
#include "link_peer.h"
#include "party_menu_windows_support.h"
#include "pc_host.h"
#include "scene_harness.h"
#include "system/random.h"
#include "system/save_blocks.h"

namespace battle_world {

namespace {

// One test species. Install copies the plain species first and then writes these fields over it,
// so whatever is not listed here stays as critter_world::kPlain has it.
struct SpeciesRow
{
    u16 species;
    u8 type1, type2, speed, ability, catchRate, fleeRate;
};

// The first four base speeds are all different (120, 20, 90, 60), so a changed value can reorder
// turns in tests that rely on them. The last two share speed 50 and differ in ability, catch rate
// (255 against 45) and flee rate.
const SpeciesRow kSpecies[] = {
    {kSwift, 0, 0, 120, 21, 100, 10},  {kSlow, 10, 10, 20, 22, 100, 10},   {kFlier, 2, 0, 90, 13, 100, 10},
    {kDiver, 11, 11, 60, 77, 100, 10}, {kCatchy, 0, 0, 50, 23, 255, 38},   {kSkittish, 0, 0, 50, 24, 45, 39},
};

// State of the one battle RunBattle is running. The callbacks take no context argument, so they
// reach it here, and two runs can't overlap. During frame n this holds n; the end of onFrame moves
// it to n + 1.
int sFrame;
// The frame in which the battle first handed control back, or -1 while it has not.
int sEndedFrame;
// Points at RunBattle's local report, and sSetup at its argument, so both are valid only during
// the run and null after it.
Report *sReport;
const BattleSetup *sSetup;
size_t sNextCommand;

// Needs sReport set. RunBattle installs this observer after setting the pointer and removes it
// before clearing the pointer.
void ObserveCommand(u8 battler, u8 command)
{
    sReport->commands.push_back(MarkedCommand{sFrame, battler, command});
    if (command == CONTROLLER_PRINTSTRING || command == CONTROLLER_PRINTSTRINGPLAYERONLY)
    {
        // The string id lies in bytes 2 and 3 of the battler's command buffer, low byte first:
        // 0x0C, 0x01 reads as 0x010C. The text comes from the shared display buffer and is copied
        // now, because a later message can replace it.
        const u8 *slot = gBattleBufferA[battler];
        std::vector<u8> text = orvane_test::UpToEos(gDisplayedStringBattle, sizeof(gDisplayedStringBattle));
        sReport->messages.push_back(
            Message{sFrame, battler, (u16)(slot[2] | slot[3] << 8), std::string(text.begin(), text.end())});
    }
}

// The main function that sends the setup's command list, one command a
// frame, each once its battler is idle.
void SendCommandList(void)
{
    const std::vector<Command> &commands = sSetup->commands;
    // With the list used up this does nothing more, and since it stands in for the intro the
    // battle idles until the frame budget ends or the test stops it.
    if (sNextCommand >= commands.size())
        return;
    const Command &next = commands[sNextCommand];
    // The list keeps strict order: a busy battler holds back its own command and those after it,
    // even ones for idle battlers. The next frame tries again.
    if (gBattleControllerExecFlags & BattlerExecWaitMask(next.battler))
        return;
    // emit() is given no battler, so the active one has to be chosen before it runs. Marking the
    // battler comes after, once its command is written.
    gActiveBattler = next.battler;
    next.emit();
    MarkBattlerForControllerExec(next.battler);
    sNextCommand++;
    sReport->commandsSent++;
}

}   // namespace

// Where a battle returns when it is over; RunBattle puts it in gMain.savedCallback. It may run in
// more than one frame, so only the first is recorded, and quit_requested asks the scene to stop
// before its budget is used.
void CB2_BattleEnded(void)
{
    if (sEndedFrame < 0)
        sEndedFrame = sFrame;
    quit_requested = 1;
}

void Install()
{
    // Comes first because the species rows below start from a copy of the plain species this sets
    // up.
    critter_world::Install();
    // Copies an earlier test queued and never carried out point at its buffers.
    ClearDma3Requests();
    // The harness answers the party menu with keys: its shift list must be there.
    party_windows::InstallActionLists();
    for (const SpeciesRow &row : kSpecies)
    {
        // The whole plain row is copied before the listed fields are changed, so the order of
        // these assignments matters: copying last would wipe them out.
        SpeciesInfo &info = gSpeciesInfo[row.species];
        info = gSpeciesInfo[critter_world::kPlain];
        info.types[0] = row.type1;
        info.types[1] = row.type2;
        info.baseSpeed = row.speed;
        info.abilities[0] = row.ability;
        info.catchRate = row.catchRate;
        info.safariZoneFleeRate = row.fleeRate;
    }
    critter_world::SetMove(kMoveBatonPass, 0, 0, EFFECT_BATON_PASS, 40, 0);
    critter_world::SetMove(kMoveQuick, 40, 0, 0, 30, 0);
    // Quick moves get priority 1 and kMoveSlowHit gets -1 below, so a test can have a slower
    // battler act first or a faster one act last.
    gBattleMoves[kMoveQuick].priority = 1;
    critter_world::SetMove(kMoveSlowHit, 60, 0, 0, 20, 0);
    gBattleMoves[kMoveSlowHit].priority = -1;
    critter_world::SetMove(kMoveStrike, 80, 0, 0, 15, 0);
    for (u8 format = 0; format < 4; format++)
    {
        // One trainer for each party format from 0 to 3. Format 2, for example, is trainer
        // kTrainerFormat0 + 2 with partyFlags 2 and class 12, so the class tells a test which
        // format it met.
        Trainer &trainer = gTrainers[kTrainerFormat0 + format];
        trainer = Trainer{};
        trainer.partyFlags = format;
        trainer.trainerClass = (u8)(10 + format);
    }
    orvane_test::SetText(sText_HuskerJpnName, orvane_test::Text("HUSK"));
    // The short-name marks that wrap a language-1 nickname: no arguments.
    sExtCtrlCodeLengths[TEXTCODE_JAPANESE_ON] = 1;
    sExtCtrlCodeLengths[TEXTCODE_JAPANESE_OFF] = 1;
    // Clears the berries other tests may have named; only the last one is given a name again.
    memset(gBerries, 0, sizeof(gBerries));
    orvane_test::SetText(gBerries[BERRY_COUNT - 1].name, orvane_test::Text("LASTB"));
    // Flat-colour screen: every background template shows layer n from its
    // own character and map bases.
    for (u8 bg = 0; bg < BATTLE_BG_TEMPLATE_COUNT; bg++)
        gBattleBgTemplates[bg] = BgTemplate{bg, bg, (u16)(24 + bg), 0, 0, bg, 0};
    sIntroScanlineParams16Bit[0].dmaControl = 0xA2600001u;
    sIntroScanlineParams16Bit[0].initState = 1;
    memset(gPlttBufferUnfaded, 0, sizeof(gPlttBufferUnfaded));
    // Gives each of the eight entries its own place: x repeats every four and y grows throughout.
    // Entry 5 is at x = 40 + 40 * 1 = 80 and y = 60 + 40 = 100. The largest value is 160, within a
    // u8.
    for (u32 i = 0; i < 2 * MAX_BATTLERS_COUNT; i++)
        sBattlerCoords[i] = BattlerCoords{(u8)(40 + 40 * (i % 4)), (u8)(60 + 8 * i)};
    // Link leftovers go together: the received blocks, the flags that announce them and the sign
    // that the players have arrived. A stale flag would let a battle read a block nobody sent in
    // this test.
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    ResetBlockReceivedFlags();
    gReceivedRemoteLinkPlayers = 0;
    gBattleCommandObserver = nullptr;
    // The target cursor's round: the player's side, then the foes right to left.
    const u8 targetOrder[MAX_BATTLERS_COUNT] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT,
                                                B_POSITION_OPPONENT_RIGHT, B_POSITION_OPPONENT_LEFT};
    memcpy(sTargetIdentities, targetOrder, sizeof(targetOrder));
    // The foes' shadow sheet as a pack without one gives it: size 0, tag 0.
    memset(sEnemyShadowSheetSizeAndTag, 0, sizeof(sEnemyShadowSheetSizeAndTag));
}

Critter MakeCritter(u16 species, u8 level, u32 personality)
{
    return critter_world::MakeCritter(species, level, personality);
}

void SetHp(Critter *critter, u16 hp)
{
    // The setter takes an address, so the value is widened to a full u32 to give it defined bytes
    // to read beyond the u16. The number is passed as given, with no clamp to the maximum HP here.
    u32 value = hp;
    SetCritterData(critter, CRITTER_FIELD_HP, &value);
}

LinkBattlerHeader PeerHeader(u16 signature, u16 healthFlags, const char *berryName, u8 holdEffect)
{
    LinkBattlerHeader header = {};
    // The two 16-bit values travel as separate bytes, low first: signature 0x0203 becomes Lo 0x03
    // and Hi 0x02.
    header.versionSignatureLo = (u8)signature;
    header.versionSignatureHi = (u8)(signature >> 8);
    header.vsScreenHealthFlagsLo = (u8)healthFlags;
    header.vsScreenHealthFlagsHi = (u8)(healthFlags >> 8);
    std::vector<u8> name = orvane_test::Text(berryName);
    // Filled before the copy so that a short berry name is padded with 0xFF. At most 7 bytes are
    // copied, so a longer name is cut.
    memset(header.battleEnigmaBerry.name, 0xFF, sizeof(header.battleEnigmaBerry.name));
    memcpy(header.battleEnigmaBerry.name, name.data(), name.size() < 7 ? name.size() : 7);
    header.battleEnigmaBerry.holdEffect = holdEffect;
    // Numbered from 1 so that a test can see whether each byte arrived in its own place.
    for (u8 i = 0; i < sizeof(header.battleEnigmaBerry.itemEffect); i++)
        header.battleEnigmaBerry.itemEffect[i] = (u8)(i + 1);
    header.battleEnigmaBerry.holdEffectParam = 9;
    return header;
}

void QueuePeerBlock(orvane_test::LinkPeer &peer, u8 player, const void *data, u16 size)
{
    peer.ReplyBlock(player, data, size);
}

// Fills the parties and options, runs the battle in a scene for at most budget frames and returns
// what was seen. The setup is used by reference throughout the run, including its peer and
// observer. Install or an equivalent has to come first, as the battle tables are not set here.
Report RunBattle(const BattleSetup &setup, int budget)
{
    Report report;
    sReport = &report;
    sSetup = &setup;
    sFrame = 0;
    sEndedFrame = -1;
    sNextCommand = 0;

    // An empty player party means the one already in gPlayerParty is kept. The enemy party below
    // is replaced either way, so an empty list there leaves no foes. Entries past PARTY_SIZE are
    // ignored.
    if (!setup.playerParty.empty())
    {
        ZeroPlayerPartyCritters();
        for (size_t i = 0; i < setup.playerParty.size() && i < PARTY_SIZE; i++)
            gPlayerParty[i] = setup.playerParty[i];
        // The slots were written directly, so the stored party count has to be brought up to date
        // by hand.
        CalculatePlayerPartyCount();
    }
    ZeroEnemyPartyCritters();
    for (size_t i = 0; i < setup.enemyParty.size() && i < PARTY_SIZE; i++)
        gEnemyParty[i] = setup.enemyParty[i];
    gTrainerBattleOpponent_A = setup.trainer;
    gBattleTypeFlags = setup.battleType;
    gSaveBlock2Ptr->optionsBattleSceneOff = setup.battleSceneOff;
    gSaveBlock2Ptr->optionsBattleStyle = setup.battleStyleSet;
    gBattleCommandObserver = ObserveCommand;
    StartChoiceKeys(setup.choices);

    orvane_test::SceneOptions scene;
    // Runs inside the scene, and has no captures, so it reads the setup through sSetup. The seed
    // is set immediately before the battle's first callback, so draws made while the scene was
    // being prepared can't shift the battle's sequence.
    scene.callback2 = [] {
        gMain.savedCallback = CB2_BattleEnded;
        SeedRng(sSetup->seed);
        SetMainCallback2(CB2_InitBattle);
        // Calls the callback just set, so that battle setup begins in this same frame and not one
        // later.
        gMain.callback2();
    };
    scene.frames = budget;
    scene.heldKeys = setup.heldKeys;
    scene.keysFor = [](int) { return ChoiceKeysFor(); };
    scene.keepPixels = false;
    if (setup.peer != nullptr)
        scene.afterPump = [&setup] { setup.peer->AfterFrame(); };
    // Runs once a frame and adds one entry to each per-frame list of the report, so the same index
    // in battleHp, states, callback2s and rngValues means the same frame.
    scene.onFrame = [&report, &setup](int frame) {
        // With a command list the intro never gets to run: as soon as the battle is ready to begin
        // it, the list sender takes its place. Without one the battle goes on as usual.
        if (!setup.commands.empty() && gBattleMainFunc == BeginBattleIntro)
            gBattleMainFunc = SendCommandList;
        std::vector<u16> hp;
        for (const BattleCritter &critter : gBattleCritters)
            hp.push_back(critter.hp);
        ChoiceKeysAfterFrame();
        report.battleHp.push_back(hp);
        report.states.push_back(gBattleCommunication[0]);
        report.callback2s.push_back(gMain.callback2);
        report.rngValues.push_back(gRngValue);
        if (setup.observer)
            setup.observer(frame);
        // Must stay last. The setup's observer still sees the current number, and commands sent
        // before the next onFrame call are stamped with the next one.
        sFrame = frame + 1;
    };
    std::vector<orvane_test::SceneFrame> frames = orvane_test::RunScene(scene);
    // CB2_BattleEnded may have set this; left on, it would carry over into the next scene.
    quit_requested = 0;
    gBattleCommandObserver = nullptr;

    report.frames = (int)frames.size();
    report.handedBack = sEndedFrame >= 0;
    report.handBackFrame = sEndedFrame;
    // The list sender is private to this file, so it is reported as the intro function it
    // replaced.
    report.mainFunc = gBattleMainFunc == SendCommandList ? BeginBattleIntro : gBattleMainFunc;
    report.callback2 = gMain.callback2;
    report.pendingBits = gBattleControllerExecFlags;
    report.outcome = gBattleOutcome;
    // Reads all PARTY_SIZE slots, so partyHp keeps its length when the party is smaller and index
    // equals slot.
    for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        report.partyHp.push_back((u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HP, nullptr));
    report.heapLeft = orvane_test::LargestFreeBlock();
    sReport = nullptr;
    sSetup = nullptr;
    return report;
}

}   // namespace battle_world

// --- The battle scripts ---

#include <map>

#include "battle/battle_script_asm.h"
#include "battle/battle_scripts.h"

namespace battle_world {

// Messages shown while a choice is being made. InstallBattleScripts gives these labels the
// selection forms of the print and end commands; a label missing here would get the ordinary
// forms.
u8 *const kSelectionScripts[] = {
    BattleScript_NoMovesLeft,           BattleScript_ActionSelectionItemsCantBeUsed,
    BattleScript_PrintFullBox,          BattleScript_PrintCantEscapeFromBattle,
    BattleScript_SelectingDisabledMove, BattleScript_SelectingImprisonedMove,
    BattleScript_SelectingMoveWithNoPP, BattleScript_SelectingNotAllowedMoveChoiceItem,
    BattleScript_SelectingNotAllowedMoveTaunt, BattleScript_SelectingTormentedMove,
};
const u32 kSelectionScriptsCount = sizeof(kSelectionScripts) / sizeof(kSelectionScripts[0]);

namespace {

// A script's storage with its name. The name lacks the "BattleScript_" prefix, which
// InstallBattleScripts puts back for its lookup.
struct LabelRow
{
    u8 *label;
    const char *name;
};

// The label list expands to one row per name, so MoveEnd becomes {BattleScript_MoveEnd,
// "MoveEnd"}. Message ids are dealt out in this order, so reordering the list changes them.
const LabelRow kLabels[] = {
#define LABEL_ROW(name) {BattleScript_##name, #name},
    BATTLE_SCRIPT_LABELS(LABEL_ROW)
#undef LABEL_ROW
};

// Kept apart from kLabels because these all get the hit script and take no message id.
const LabelRow kEffectLabels[] = {
#define LABEL_ROW(name) {BattleScript_##name, #name},
    BATTLE_SCRIPT_EFFECT_LABELS(LABEL_ROW)
#undef LABEL_ROW
};

// Turn actions' scripts, which end with end.
u8 *const kActionScripts[] = {
    BattleScript_ActionSwitch,     BattleScript_PrintFailedToRunString, BattleScript_ThrowBall,
    BattleScript_ThrowSafariBall,  BattleScript_PlayerUseItem,          BattleScript_AIUseFullRestoreOrHpHeal,
    BattleScript_AIUseStatRestore, BattleScript_AIUseXstat,             BattleScript_AIUseGuardSpec,
    BattleScript_UseFluffyTail,    BattleScript_UseCritterFlute,        BattleScript_WatchesCarefully,
    BattleScript_ThrowRock,        BattleScript_ThrowBait,              BattleScript_OldManThrowBall,
};

// The first string id of the fixture's script messages.
constexpr u16 kFirstScriptMessage = 12;

// Message id by script address. InstallBattleScripts fills it, and ClearBattleScripts empties it
// along with the scripts.
std::map<const u8 *, u16> sMessages;

bool EndsWith(const char *name, const char *end)
{
    size_t n = strlen(name), m = strlen(end);
    // The length test comes first: without it, an ending longer than the name would make the
    // pointer start before the string. For "abcEnd2" and "End2" the comparison starts at offset 3.
    return n >= m && strcmp(name + n - m, end) == 0;
}

// Compares addresses, not script bytes, so it works before the label's script is assembled.
bool Among(const u8 *label, u8 *const *list, u32 count)
{
    for (u32 i = 0; i < count; i++)
        if (list[i] == label)
            return true;
    return false;
}

// The one script shared by the ordinary move effects. A hit runs straight down to "moveend"; a
// miss jumps to "missed", which still prints the attack, spends PP and shows the result but
// touches no HP. Both finish in BattleScript_MoveEnd.
void AssembleHit(ScriptAsm *a)
{
    BS_attackcanceler(a);
    BS_accuracycheck(a, ScrLabel("missed"), 0);
    BS_attackstring(a);
    BS_ppreduce(a);
    BS_critcalc(a);
    BS_damagecalc(a);
    BS_typecalc(a);
    BS_adjustnormaldamage(a);
    BS_attackanimation(a);
    BS_waitanimation(a);
    BS_effectivenesssound(a);
    BS_hitanimation(a, 0);
    BS_waitstate(a);
    BS_healthbarupdate(a, 0);
    BS_datahpupdate(a, 0);
    BS_critmessage(a);
    BS_waitmessage(a, 64);
    BS_resultmessage(a);
    BS_waitmessage(a, 64);
    BS_seteffectwithchance(a);
    // The label given here is the very next position, so the script reaches "moveend" whichever
    // way this command goes.
    BS_tryfaintcritter(a, 0, 0, ScrLabel("moveend"));
    ScriptAsmLabel(a, "moveend");
    BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    ScriptAsmLabel(a, "missed");
    BS_attackstring(a);
    BS_ppreduce(a);
    BS_resultmessage(a);
    BS_waitmessage(a, 64);
    BS_goto(a, ScrAddr(BattleScript_MoveEnd));
}

}   // namespace

void AssembleBattleScript(u8 *label, const char *name, const std::function<void(ScriptAsm *)> &build)
{
    // Clears the whole capacity, so a shorter script leaves no tail of a longer one behind it. The
    // label must own BATTLE_SCRIPT_CAPACITY bytes.
    memset(label, 0, BATTLE_SCRIPT_CAPACITY);
    ScriptAsm a;
    ScriptAsmBegin(&a, label, BATTLE_SCRIPT_CAPACITY, name);
    // The builder is called before this returns and is not kept, so callers may capture locals.
    build(&a);
    ScriptAsmFinish(&a);
}

void ClearBattleScripts()
{
    for (const LabelRow &row : kLabels)
        memset(row.label, 0, BATTLE_SCRIPT_CAPACITY);
    for (const LabelRow &row : kEffectLabels)
        memset(row.label, 0, BATTLE_SCRIPT_CAPACITY);
    // The entry tables hold script addresses, so they are emptied with the scripts; otherwise they
    // would still lead to blank storage.
    memset(gBattleScriptsForMoveEffects, 0, sizeof(gBattleScriptsForMoveEffects));
    memset(gBattlescriptsForBallThrow, 0, sizeof(gBattlescriptsForBallThrow));
    memset(gBattlescriptsForUsingItem, 0, sizeof(gBattlescriptsForUsingItem));
    memset(gBattlescriptsForRunningByItem, 0, sizeof(gBattlescriptsForRunningByItem));
    memset(gBattlescriptsForSafariActions, 0, sizeof(gBattlescriptsForSafariActions));
    sMessages.clear();
}

void InstallBattleScripts()
{
    ClearBattleScripts();
    // Only labels that print a message use up an id. The first gets 12, the next 13; MoveEnd and
    // names starting with "Effect" are skipped without leaving a gap.
    u16 message = kFirstScriptMessage;
    for (const LabelRow &row : kLabels)
    {
        if (row.label == BattleScript_MoveEnd)
        {
            AssembleBattleScript(row.label, row.name, [](ScriptAsm *a) {
                BS_moveend(a, 0, 0);
                BS_end(a);
            });
            continue;
        }
        if (strncmp(row.name, "Effect", 6) == 0)
        {
            AssembleBattleScript(row.label, row.name, AssembleHit);
            continue;
        }
        u16 id = message++;
        sMessages[row.label] = id;
        const u8 *label = row.label;
        const char *name = row.name;
        AssembleBattleScript(row.label, row.name, [label, name, id](ScriptAsm *a) {
            if (Among(label, kSelectionScripts, kSelectionScriptsCount))
            {
                BS_printselectionstring(a, id);
                BS_waitmessage(a, 64);
                BS_endselectionscript(a);
                return;
            }
            BS_printstring(a, id);
            BS_waitmessage(a, 64);
            // The name's ending picks the closing command, and it is tested before the action
            // list, so an action script whose name ended in "Ret" would close with return. A name
            // that fits none of these closes with end2.
            if (EndsWith(name, "End2"))
                BS_end2(a);
            else if (EndsWith(name, "Ret"))
                BS_return(a);
            else if (EndsWith(name, "End3"))
                BS_end3(a);
            else if (Among(label, kActionScripts, sizeof(kActionScripts) / sizeof(kActionScripts[0])))
                BS_end(a);
            else
                BS_end2(a);
        });
    }
    for (const LabelRow &row : kEffectLabels)
        AssembleBattleScript(row.label, row.name, AssembleHit);

    // The entry tables by the labels they name.
    std::map<std::string, u8 *> byName;
    for (const LabelRow &row : kLabels)
        byName[std::string("BattleScript_") + row.name] = row.label;
    for (const LabelRow &row : kEffectLabels)
        byName[std::string("BattleScript_") + row.name] = row.label;
    // The label names in the table carry the full prefix, hence the map's keys. at() throws for an
    // unknown name, so a misspelt or missing label stops the install and does not leave a null
    // entry.
    for (u32 effect = 0; effect < MOVE_EFFECTS_COUNT; effect++)
        gBattleScriptsForMoveEffects[effect] = PcAddrOf(byName.at(gBattleScriptEffectLabelNames[effect]));
    // Index 5 is the one ball that takes the safari script; the others share
    // BattleScript_ThrowBall.
    for (u32 ball = 0; ball < BALL_THROW_SCRIPTS_COUNT; ball++)
        gBattlescriptsForBallThrow[ball] = PcAddrOf(ball == 5 ? BattleScript_ThrowSafariBall : BattleScript_ThrowBall);
    u8 *const items[USING_ITEM_SCRIPTS_COUNT] = {
        BattleScript_PlayerUseItem, BattleScript_AIUseFullRestoreOrHpHeal, BattleScript_AIUseFullRestoreOrHpHeal,
        BattleScript_AIUseStatRestore, BattleScript_AIUseXstat, BattleScript_AIUseGuardSpec,
    };
    for (u32 i = 0; i < USING_ITEM_SCRIPTS_COUNT; i++)
        gBattlescriptsForUsingItem[i] = PcAddrOf(items[i]);
    gBattlescriptsForRunningByItem[0] = PcAddrOf(BattleScript_UseFluffyTail);
    gBattlescriptsForRunningByItem[1] = PcAddrOf(BattleScript_UseCritterFlute);
    u8 *const safari[SAFARI_ACTION_SCRIPTS_COUNT] = {
        BattleScript_WatchesCarefully, BattleScript_ThrowRock, BattleScript_ThrowBait, BattleScript_OldManThrowBall,
    };
    for (u32 i = 0; i < SAFARI_ACTION_SCRIPTS_COUNT; i++)
        gBattlescriptsForSafariActions[i] = PcAddrOf(safari[i]);
    // Has to come last: it assembles some of the scripts above a second time and looks up the ids
    // just given to them.
    InstallMoveEndScripts();
}

// Gives 0 for a label that prints nothing, such as MoveEnd or a hit script. Real ids start at 12,
// so the two can't be confused.
u16 ScriptMessageId(const u8 *label)
{
    auto it = sMessages.find(label);
    return it != sMessages.end() ? it->second : 0;
}

// --- Turn fixtures ---

void InstallHitScript(u16 hp)
{
    ScriptAsm a;
    ScriptAsmBegin(&a, BattleScript_EffectHit, BATTLE_SCRIPT_CAPACITY, "hit");
    // setbyte writes a single byte, so battler 1's HP is set in two steps, low byte first: 300 is
    // 0x012C and is written as 0x2C, then 0x01. The value is fixed when the script is assembled,
    // not when it runs.
    u8 *target = (u8 *)&gBattleCritters[1].hp;
    BS_setbyte(&a, ScrAddr(target), (u8)hp);
    BS_setbyte(&a, ScrAddr(target + 1), (u8)(hp >> 8));
    BS_end(&a);
    ScriptAsmFinish(&a);
    gBattleScriptsForMoveEffects[0] = PcAddrOf(BattleScript_EffectHit);
}

namespace {

// The position in this list is the number a script leaves behind, counted from 1: the taunt script
// is third and writes 3. Tests that check the number depend on this order.
u8 *const kRefusalScripts[] = {
    BattleScript_SelectingDisabledMove,          BattleScript_SelectingTormentedMove,
    BattleScript_SelectingNotAllowedMoveTaunt,   BattleScript_SelectingImprisonedMove,
    BattleScript_SelectingNotAllowedMoveChoiceItem, BattleScript_SelectingMoveWithNoPP,
    BattleScript_NoMovesLeft,
};

}   // namespace

void InstallRefusalScripts()
{
    u8 number = 1;
    for (u8 *script : kRefusalScripts)
    {
        ScriptAsm a;
        ScriptAsmBegin(&a, script, BATTLE_SCRIPT_CAPACITY, "refusal");
        BS_setbyte(&a, ScrAddr(&gBattleScripting.animArg2), number++);
        BS_endselectionscript(&a);
        ScriptAsmFinish(&a);
    }
}

// Undoes InstallHitScript and InstallRefusalScripts, including the entry for move effect 0. Other
// scripts and entries are left alone.
void ClearTurnScripts()
{
    for (u8 *script : kRefusalScripts)
        memset(script, 0, BATTLE_SCRIPT_CAPACITY);
    memset(BattleScript_EffectHit, 0, BATTLE_SCRIPT_CAPACITY);
    gBattleScriptsForMoveEffects[0] = 0;
}

}   // namespace battle_world

// --- Link battles ---

#include "link/wireless.h"
#include "pc_net.h"
#include "pc_settings.h"

namespace battle_world {

LinkSeats::LinkSeats()
{
    work_.Enter();
    PcNetShutdown();
    gPcSettings = kPcSettingsDefaults;
    orvane_test::InstallLinkAssets();
    gWirelessCommType = 0;
    ResetLinkPlayers();
    peer_ = std::make_unique<orvane_test::LinkPeer>();
}

LinkSeats::~LinkSeats()
{
    // The peer goes first, while the link state it was working with is still in place; the
    // callback and the players' flag are cleared after it.
    peer_.reset();
    ClearLinkCallback();
    gReceivedRemoteLinkPlayers = 0;
}

bool LinkSeats::Connect(u8 gameId, u8 players)
{
    gLinkType = 0x1122;
    SetLocalLinkPlayerId(gameId);
    if (!peer_->Connect(gameId, players))
        return false;
    // True only if the peer connects and, within 300 frames, the players have arrived and the link
    // task is done.
    if (!peer_->FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 300))
        return false;
    // Remembers how many blocks the connection itself took, so that Sent() can leave them out.
    exchanged_ = peer_->GameBlocks().size();
    return true;
}

bool LinkSeats::UntilBlocks(u8 mask)
{
    // Waits for all the players in the mask, not just one: with mask 3, a status of 1 keeps
    // waiting and 3 ends it. False after 300 frames.
    return peer_->FramesUntil([mask] { return (GetBlockReceivedStatus() & mask) == mask; }, 300);
}

std::vector<orvane_test::LinkPeer::GameBlock> LinkSeats::Sent() const
{
    std::vector<orvane_test::LinkPeer::GameBlock> all = peer_->GameBlocks();
    // Nothing sent since the connection gives an empty list, and the test also keeps the start
    // below from passing the end. With 4 exchanged and 6 in all, the last two are returned.
    if (exchanged_ >= all.size())
        return {};
    return std::vector<orvane_test::LinkPeer::GameBlock>(all.begin() + (long)exchanged_, all.end());
}

}   // namespace battle_world

// --- Battle scene pictures ---

#include "battle_scene/battle_interface.h"
#include "critter_pics.h"
#include "font_support.h"
#include "gfx/font.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"

namespace battle_world {

// Species 0 gets pictures like the rest, but the scene's SetUp skips it when it fills the national
// numbers, since that table is indexed by species - 1.
const u16 kSceneSpecies[] = {0, kSwift, kSlow, kFlier, kDiver, kCatchy, kSkittish, 29, 32};
const u32 kSceneSpeciesCount = sizeof(kSceneSpecies) / sizeof(kSceneSpecies[0]);

void InstallScenePictures()
{
    orvane_test::CritterPicInstaller pics;
    for (u16 species : kSceneSpecies)
    {
        for (bool front : {true, false})
        {
            // One buffer refilled for each species and side. It holds four frames in a row, and
            // each is numbered by species, side and frame so that a test can tell which picture
            // was loaded.
            static u8 frames[4 * CRITTER_PIC_SIZE];
            for (u8 f = 0; f < 4; f++)
                orvane_test::FillNumberedPic(frames + f * CRITTER_PIC_SIZE, ScenePicNumber(species, front, f));
            pics.RawPic(front, species, frames, sizeof(frames));
        }
        for (bool shiny : {false, true})
            pics.Pal(shiny, species, SceneColour(species, shiny));
    }
    // Fills each element with its own index, so a tile in video memory names the element it came
    // from. Element 0x21 shows pixels 1 and 2 in turn, low half first; indexes above 255 wrap.
    for (u32 e = 0; e < BATTLE_INTERFACE_GFX_ELEMENTS; e++)
        memset(gBattleInterface_Gfx + e * BATTLE_INTERFACE_TILE_SIZE, (u8)e, BATTLE_INTERFACE_TILE_SIZE);
    orvane_test::FillHalfRowOffsets();
    memset(sFontSmallLatinGlyphs, 0, sizeof(sFontSmallLatinGlyphs));
    // All glyphs get the same mark and a width of 5, so where drawn text falls depends on how many
    // characters it has and not on which ones.
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        orvane_test::SetTilePixel(sFontSmallLatinGlyphs + g * 2 * GLYPH_TILE_WORDS, 0, 4, 1);
        sFontSmallLatinGlyphWidths[g] = 5;
    }
    SetDefaultFontsPointer();
    // Wider than the table's entries because it is multiplied once more after the last one:
    // 1000000000 fits an s32, but the next power does not.
    s64 power = 1;
    for (s32 &entry : sPowersOfTen)
    {
        entry = (s32)power;
        power *= 10;
    }
}

}   // namespace battle_world

// --- Move end and switching ---

namespace battle_world {

void InstallMoveEndScripts()
{
    u8 *const called[] = {
        BattleScript_RageIsBuilding,   BattleScript_DefrostedViaFireMove, BattleScript_SpikesOnTarget,
        BattleScript_SpikesOnAttacker, BattleScript_SpikesOnFaintedBattler, BattleScript_FlushMessageBox,
        BattleScript_OrrinScopeUnveiled,
    };
    for (u8 *label : called)
    {
        // Finds the label's name. Each label in the list must also be in kLabels, as the row is
        // used without a check.
        auto row = std::find_if(std::begin(kLabels), std::end(kLabels),
                                [label](const LabelRow &r) { return r.label == label; });
        // The id from InstallBattleScripts is kept, so replacing the script does not change the
        // message a test expects.
        u16 id = ScriptMessageId(label);
        // The unveiling runs on its own before the first turn; the others
        // return to the command that called them.
        bool own = label == BattleScript_OrrinScopeUnveiled;
        AssembleBattleScript(label, row->name, [id, own](ScriptAsm *a) {
            BS_printstring(a, id);
            BS_waitmessage(a, 64);
            if (own)
                BS_end2(a);
            else
                BS_return(a);
        });
    }
}

void InstallSwitchActionScript()
{
    // Read before the script is replaced, and needs InstallBattleScripts to have run; otherwise
    // the id is 0.
    u16 id = ScriptMessageId(BattleScript_ActionSwitch);
    AssembleBattleScript(BattleScript_ActionSwitch, "ActionSwitch", [id](ScriptAsm *a) {
        BS_returnatktoball(a);
        BS_waitstate(a);
        BS_switchhandleorder(a, 1, 1);
        // The order matters: the new battler's data is fetched, then applied, and only then are it
        // and its message shown and its entry effects run.
        BS_getswitchedcritterdata(a, 1);
        BS_switchindataupdate(a, 1);
        BS_printstring(a, id);
        BS_switchinanim(a, 1, 0);
        BS_waitstate(a);
        BS_switchineffects(a, 1);
        BS_end(a);
    });
}

void InstallReplacementHitScript()
{
    AssembleBattleScript(BattleScript_EffectHit, "EffectHit", [](ScriptAsm *a) {
        u8 *hp = (u8 *)&gBattleCritters[1].hp;
        // Only battler 0's attack does anything. For another attacker the script jumps straight to
        // its end, so the replacement's own move doesn't knock anyone out.
        BS_jumpifbyte(a, CMP_NOT_EQUAL, ScrAddr(&gBattlerAttacker), 0, ScrLabel("done"));
        // Both bytes of battler 1's HP are cleared so that it has really fainted before the party
        // screen opens for a replacement.
        BS_setbyte(a, ScrAddr(hp), 0);
        BS_setbyte(a, ScrAddr(hp + 1), 0);
        BS_openpartyscreen(a, 0, ScrLabel("done"));
        BS_switchhandleorder(a, 0, 2);
        BS_getswitchedcritterdata(a, 0);
        BS_switchindataupdate(a, 0);
        BS_switchinanim(a, 0, 0);
        BS_waitstate(a);
        BS_switchineffects(a, 0);
        ScriptAsmLabel(a, "done");
        BS_end(a);
    });
    gBattleScriptsForMoveEffects[0] = PcAddrOf(BattleScript_EffectHit);
}

}   // namespace battle_world

// --- Experience and end of turn ---

namespace battle_world {

void InstallExperienceWorld()
{
    SpeciesInfo &foe = gSpeciesInfo[kExpFoe];
    // Starts from the plain species, so critter_world::Install must have run. The yield, growth
    // rate and single HP effort point are then set to known values.
    foe = gSpeciesInfo[critter_world::kPlain];
    foe.expYield = kExpFoeYield;
    foe.growthRate = 1;
    foe.evYield_HP = 1;
    critter_world::SetHoldEffect(kItemExpShare, 25, 0);
    critter_world::SetHoldEffect(kItemLuckyEgg, 40, 0);
}

Critter MakeTradedCritter(u16 species, u8 level)
{
    Critter critter = MakeCritter(species, level);
    // Only the trainer id differs from an ordinary critter; this is what marks it as another
    // trainer's.
    critter_world::Set(&critter, CRITTER_FIELD_OT_ID, kOtherTrainerId);
    return critter;
}

void InstallControllerWorld()
{
    Install();
    gBattleTypeFlags = 0;
    gBattlersCount = 4;
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        gBattlerPositions[b] = b;
        // All four battlers use slot 0 of their party, so the two on one side share a critter.
        // Tests that need them apart must change the index.
        gBattlerPartyIndexes[b] = 0;
    }
    gBattleControllerExecFlags = 0;
    memset(gBattleBufferA, 0, sizeof(gBattleBufferA));
    // The reply buffer gets a pattern other than zero, so a zero that a controller wrote can be
    // told from a byte it never touched.
    memset(gBattleBufferB, 0xAA, sizeof(gBattleBufferB));
}

}   // namespace battle_world

// --- Battle backgrounds ---

#include "lz77_support.h"

namespace battle_world {

namespace {
constexpr u32 kTerrainStorage = 0x2000;
}   // namespace

}   // namespace battle_world

PC_ASSET_DATA(u8, gBattleWorldTerrainData, battle_world::kTerrainStorage);

namespace battle_world {

namespace {

// Appends the LZ77 stream of n bytes of `value` (or of colour words) to the
// storage; its address.
PcAddr AppendLz(u32 *used, const void *bytes, u32 n)
{
    // Streams are packed one after another, each start rounded up to a multiple of 4: one of 37
    // bytes at 0 puts the next at 40. The writer is told only the room left, and a stream it could
    // not write gives address 0.
    u32 at = *used;
    u32 written = orvane_test::WriteLz77Literals(bytes, n, gBattleWorldTerrainData + at, kTerrainStorage - at);
    *used = (at + written + 3) & ~3u;
    return written != 0 ? PcAddrOf(gBattleWorldTerrainData + at) : 0;
}

PcAddr AppendFill(u32 *used, u8 value, u32 n)
{
    std::vector<u8> bytes(n, value);
    return AppendLz(used, bytes.data(), n);
}

PcAddr AppendColours(u32 *used, u16 colour, u32 count)
{
    std::vector<u16> colours(count, colour);
    // The size is in bytes, two per colour: 48 colours unpack to 96 bytes.
    return AppendLz(used, colours.data(), count * 2);
}

void WriteInto(u8 *object, u32 capacity, const std::vector<u8> &bytes)
{
    orvane_test::WriteLz77Literals(bytes.data(), (u32)bytes.size(), object, capacity);
}

}   // namespace

void InstallBattleBackgrounds()
{
    memset(gBattleWorldTerrainData, 0, sizeof(gBattleWorldTerrainData));
    // Counting restarts with each install, so a repeated call reuses the same storage and does not
    // run out of it.
    u32 used = 0;
    PcAddr building = AppendFill(&used, TerrainTilesByte(8), 32);
    PcAddr indoor = AppendFill(&used, TerrainTilesByte(13), 32);
    PcAddr buildingEntry = AppendFill(&used, EntryTilesByte(8), 32);
    for (u8 t = 0; t < BATTLE_TERRAIN_COUNT; t++)
    {
        BattleBackground &bg = sBattleTerrainTable[t];
        // Terrains 0 to 7 have tiles of their own, 8 to 12 share the building's and 13 upwards
        // share the indoor ones. The entry tiles split only at 8, so terrain 13 has indoor tiles
        // but the building's entry.
        PcAddr tiles = t >= 13 ? indoor : t >= 8 ? building : AppendFill(&used, TerrainTilesByte(t), 32);
        bg.tileset = tiles;
        bg.tilemap = tiles;
        bg.entryTileset = t >= 8 ? buildingEntry : AppendFill(&used, EntryTilesByte(t), 32);
        bg.entryTilemap = bg.entryTileset;
        // Unlike the tiles, the palette is not shared: terrains 8 and 9 use one tile stream but
        // two palette streams.
        bg.palette = AppendColours(&used, TerrainColour(t), 48);
    }
    WriteInto(gVsFrame_Gfx, sizeof(gVsFrame_Gfx), std::vector<u8>(32, kVsFrameTilesByte));
    WriteInto(gVsFrame_Tilemap, sizeof(gVsFrame_Tilemap), std::vector<u8>(64, 0));
    std::vector<u8> pal(32);
    for (u32 i = 0; i < 16; i++)
    {
        // Colours are stored low byte first, so the 16 entries fill all 32 bytes.
        pal[2 * i] = (u8)kVsFrameColour;
        pal[2 * i + 1] = (u8)(kVsFrameColour >> 8);
    }
    WriteInto(gVsFrame_Pal, sizeof(gVsFrame_Pal), pal);
    WriteInto((u8 *)gVsLettersGfx, sizeof(gVsLettersGfx), std::vector<u8>(VS_LETTERS_TILES_SIZE, 0x11));
}

}   // namespace battle_world

// --- Demo battles ---

#include "battle_scene/battle_controller_critterdude.h"
#include "constants/characters.h"

// The demo's text, in a place of its own as a pack's text would be.
PC_SCRIPT_STORAGE(sDemoBattleText, 2);

namespace battle_world {

const u8 *const kDemoText = sDemoBattleText;

void InstallDemoBattle()
{
    memset(sParties_Battle, 0, sizeof(sParties_Battle));
    sParties_Battle[0] = {0, 10, kSwift, {kMoveStrike, 0, 0, 0}, 0, 0};
    sParties_Battle[1] = {1, 7, kSlow, {kMoveStrike, 0, 0, 0}, 0, 0};
    // Ends the party list after one critter for each side.
    sParties_Battle[2].side = CRITTERDUDE_PARTY_END;
    sInputScripts_ChooseAction_Battle[0] = {{B_ACTION_USE_MOVE, B_ACTION_USE_MOVE, 0, 0}, {8, 6, 0, 0}};
    sInputScripts_ChooseAction_Battle[1] = {{B_ACTION_RUN, B_ACTION_USE_MOVE, 0, 0}, {8, 6, 0, 0}};
    sInputScripts_ChooseMove_Battle[0] = {{0, 0, 0, 0}, {4, 4, 0, 0}};
    sInputScripts_ChooseMove_Battle[1] = {{0, 0, 0, 0}, {4, 4, 0, 0}};
    // Blanks all the entries first, so that only the one set below can ask for a text; zeros left
    // there could be taken for battler 0.
    for (CritterdudeTextScriptHeader &entry : sCritterdudeTextScripts_Battle)
        entry = {0xFF, 0xFF, 0, 0};
    sCritterdudeTextScripts_Battle[0] = {
        CONTROLLER_CHOOSEACTION, 0, 0,
        PcAddrOf(reinterpret_cast<const void *>(&CritterdudeAction_PrintVoiceoverMessage))};
    // One character and its terminator fill the two bytes of storage exactly, so a longer text
    // needs more room reserved above.
    sDemoBattleText[0] = 0xBB;
    sDemoBattleText[1] = EOS;
    memset(sCritterdudeTexts_Battle, 0, sizeof(sCritterdudeTexts_Battle));
    sCritterdudeTexts_Battle[0] = PcAddrOf(sDemoBattleText);
}

}   // namespace battle_world
