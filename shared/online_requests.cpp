// Online requests between players of one game server: sending, accepting
// and declining a battle or trade request, starting the link battle or the
// link trade over the relay, adding a friend, the random trade and the
// mailbox, with the event scripts that call them.
#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "constants/battle.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/trade_scene.h"
#include "online.h"
#include "online_requests.h"
#include "online_script.h"
#include "tradepost.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "pc_net.h"
#include "script/event_data.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/main.h"
#include "system/save.h"
#include "system/sound_driver.h"

// Carries out a request between two players of a game server from the question on the screen to
// the start of the link battle or trade, and also the friend, random trade and mailbox dealings
// with the server. Event scripts call the specials here. A special that must wait sends its
// message and starts a task, while the script sits in waitstate; the task polls the network,
// leaves the outcome in gSpecialVar_Result and wakes the script, which branches on it. The Build
// functions assemble those scripts into fixed storage through one shared assembler, so each script
// is finished before the next is begun. The target player's id and the request's kind are shared
// with the rest of the online play code.
#define REQUEST_TASK_PRIORITY 80
// Counted in runs of Task_WaitRequest: with no answer, runs 1 to 1799 keep waiting and run 1800
// gives up.
#define REQUEST_TIMEOUT_FRAMES 1800
#define BATTLE_START_DELAY 20
#define SONG_ONLINE_BATTLE_ODD 265
#define SONG_ONLINE_BATTLE_EVEN 266
#define ONLINE_BATTLE_OPPONENT 0x800
#define CRITTER_RECORD_SIZE 100
// Three leading bytes and one creature record: 3 + 100 = 103. Task_CollectMail reads the record
// from byte 3, so a shorter reply would be read past its end.
#define MAIL_REPLY_MIN 103
#define VAR_0x8004 0x8004
#define VAR_0x8006 0x8006
#define VAR_0x8007 0x8007
#define VAR_RESULT 0x800D
#define SE_PIN 21

// Creatures travel as the raw bytes of Critter, both in the random trade's payload and in the
// server's replies. A change to the struct's size would shift what each side reads, so it stops
// the build here.
static_assert(sizeof(Critter) == CRITTER_RECORD_SIZE);

// The storage has a fixed address before anything is assembled into it. That lets one script jump
// to another that is built later, as Online_EventScript_Ask does with
// Online_EventScript_StartLink.
PC_SCRIPT_STORAGE(Online_EventScript_GlobalTrade, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_TalkToPlayer, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_Ask, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_AddFriend, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_IncomingRequest, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_DebugRequest, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_DebugAccept, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_StartLink, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_LinkFailed, ONLINE_EVENT_SCRIPT_SIZE);
PC_SCRIPT_STORAGE(Online_EventScript_MailboxNext, ONLINE_EVENT_SCRIPT_SIZE);

// --- Tasks and operations ---

static void Task_EnableScript(u8 taskId)
{
    DestroyTask(taskId);
    ScriptContext_Enable();
}

// For a special that fails at once although its script goes on to waitstate. Enabling the script
// inside the special would come too early: the waitstate that follows would stop it again with
// nothing left to wake it. A task puts the wake-up after that command.
static void ResumeScriptNextFrame(void)
{
    if (CreateTask(Task_EnableScript, REQUEST_TASK_PRIORITY) == TASK_NONE)
        ScriptContext_Enable();
}

// Starts one of the tasks a script waits for. The argument goes to data[1], which leaves data[0]
// free as the frame counter of Task_WaitRequest; Task_BlindTrade finds its party slot in data[1].
static void StartTask(TaskFunc func, s16 arg)
{
    const u8 taskId = CreateTask(func, REQUEST_TASK_PRIORITY);
    if (taskId == TASK_NONE)
    {
        // 0 is the failure outcome of the waiting tasks started through here, so the script takes
        // its failure branch.
        gSpecialVar_Result = 0;
        ScriptContext_Enable();
        return;
    }
    gTasks[taskId].data[1] = arg;
}

// True as soon as one free place is found, in the party first and then box by box. The full scan
// of the boxes happens only when the party is full and the boxes have no early gap.
bool8 HasRoomForCritter(void)
{
    if (CalculatePlayerPartyCount() < PARTY_SIZE)
        return TRUE;
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            if (GetBoxCritterData3(GetBoxedCritterPtr(box, pos), CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
                return TRUE;
    return FALSE;
}

// Besides setting the two dex flags, this overwrites gStringVar1 with the species name for the
// script's next text. A player name put there by Online_BufferTarget is gone afterwards.
void RegisterReceivedCritter(Critter *critter)
{
    const u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    const u16 national = SpeciesToNationalCritterdexNum(species);
    GetSetCritterdexFlag(national, FLAG_SET_SEEN);
    GetSetCritterdexFlag(national, FLAG_SET_CAUGHT);
    GetSpeciesName(gStringVar1, species);
}

// A record from the server is taken only when it is a sound creature.
static bool8 ReceivedRecord(Critter *out, const u8 *bytes, const char *what)
{
    // The record starts at an odd offset in the reply (1 or 3), so it is copied bytewise instead
    // of being read in place as a Critter. The copy comes before the check, so out is overwritten
    // even when the record is refused; callers pass a local and not a party slot.
    memcpy(out, bytes, sizeof(*out));
    if (IsReceivedCritterValid(out))
        return TRUE;
    fprintf(stderr, "online: the %s creature from the server is not a valid record; it is refused\n", what);
    return FALSE;
}

// --- Requests ---

static void Task_WaitRequest(u8 taskId)
{
    const int result = PcNetRequestResult();
    if (result == 0 && ++gTasks[taskId].data[0] <= REQUEST_TIMEOUT_FRAMES - 1)
        return;
    gSpecialVar_Result = result == 1 ? 1 : 0;
    DestroyTask(taskId);
    ScriptContext_Enable();
}

u16 Online_BufferTarget(void)
{
    BufferPlayerName(gStringVar1, sTargetPlayerId);
    return 0;
}

u16 Online_SendRequest(void)
{
    // The kind comes from the script in 0x8004: 1 or 2 for a battle, 3 for a trade.
    sTargetKind = (u8)gSpecialVar_0x8004;
    PcNetRequest(sTargetPlayerId, sTargetKind);
    StartTask(Task_WaitRequest, 0);
    return 0;
}

u16 Online_AcceptRequest(void)
{
    // Accepting does not finish the matter: the task still waits for the request's result, and the
    // script starts the link only on a 1.
    PcNetRespond(sTargetPlayerId, 1);
    StartTask(Task_WaitRequest, 0);
    return 0;
}

u16 Online_DeclineRequest(void)
{
    // Nothing is awaited after a refusal, so no task is started and the script must not follow
    // this special with waitstate.
    PcNetRespond(sTargetPlayerId, 0);
    return 0;
}

u16 Online_SessionKind(void)
{
    // The result is stored here as well as returned, because the script's plain special command
    // drops the return value and the script compares VAR_RESULT next.
    gSpecialVar_Result = (u16)PcNetLinkKind();
    return gSpecialVar_Result;
}

// --- Link battle and trade ---

static void Task_OnlineStartBattle(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        LockPlayerFieldControls();
        FadeScreen(FADE_TO_BLACK, 0);
        gLinkType = LINKTYPE_BATTLE_IN_ROOM;
        gLocalLinkPlayerId = GetMultiplayerId();
        ClearLinkCallback_2();
        data[0] = 1;
        break;
    case 1:
        // The counter moves only once the fade is over. With a delay of 20, the 21st run after the
        // fade moves on.
        if (!gPaletteFade.active && ++data[1] > BATTLE_START_DELAY)
            data[0] = 2;
        break;
    case 2:
        SetCloseLinkCallback();
        data[0] = 3;
        break;
    case 3:
        // Stays in this state until the close begun in state 2 has taken effect; the battle setup
        // must not start while the old link still counts as connected.
        if (gReceivedRemoteLinkPlayers)
            break;
        // The song hangs on entry 0 of the link players and not on the local player's entry, so
        // the choice does not depend on which side runs this. An odd trainer id picks 265, an even
        // one 266.
        PlayMapChosenOrBattleBGM((gLinkPlayers[0].trainerId & 1) ? SONG_ONLINE_BATTLE_ODD : SONG_ONLINE_BATTLE_EVEN);
        gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER;
        // Online_EventScript_StartLink leaves 1 or 2 here, so nothing between that script's setvar
        // and this point may change 0x8004.
        if (gSpecialVar_0x8004 == 2)
            gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
        CleanupOverworldWindowsAndTilemaps();
        gTrainerBattleOpponent_A = ONLINE_BATTLE_OPPONENT;
        SetMainCallback2(CB2_InitBattle);
        // Where the game goes when the battle is over.
        gMain.savedCallback = CB2_ReturnFromCableClubBattle;
        DestroyTask(taskId);
        break;
    }
}

// Same course as the battle's start, but without the extra delay after the fade.
static void Task_OnlineStartTrade(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        LockPlayerFieldControls();
        FadeScreen(FADE_TO_BLACK, 0);
        gLocalLinkPlayerId = GetMultiplayerId();
        ClearLinkCallback_2();
        data[0] = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
            data[0] = 2;
        break;
    case 2:
        // Clears the choices of an earlier trade before the trade menu opens.
        memset(gSelectedTradeCritterPositions, 0, sizeof(gSelectedTradeCritterPositions));
        sq4MPlayAllStop();
        SetCloseLinkCallback();
        data[0] = 3;
        break;
    case 3:
        if (gReceivedRemoteLinkPlayers)
            break;
        SetMainCallback2(CB2_StartCreateTradeMenu);
        DestroyTask(taskId);
        break;
    }
}

u16 Online_StartBattle(void)
{
    CreateTask(Task_OnlineStartBattle, REQUEST_TASK_PRIORITY);
    return 0;
}

u16 Online_StartTrade(void)
{
    CreateTask(Task_OnlineStartTrade, REQUEST_TASK_PRIORITY);
    return 0;
}

// --- Friends ---

static void Task_AddFriend(u8 taskId)
{
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    // Any end other than OK counts as not added; the script shows one text for all of them.
    gSpecialVar_Result = status == PC_NET_OP_OK ? 1 : 0;
    DestroyTask(taskId);
    ScriptContext_Enable();
}

u16 Online_AddFriend(void)
{
    const PcNetPlayer *p = Online_FindPlayer(sTargetPlayerId);
    // The player may have left the server's list since the conversation began. Nothing is sent
    // then, and the script still has to be woken from its waitstate.
    if (p == nullptr)
    {
        gSpecialVar_Result = 0;
        ResumeScriptNextFrame();
        return 0;
    }
    // Eight name bytes, then the tag with its low byte first: a tag of 0x1234 goes out as 0x34,
    // 0x12.
    u8 payload[10];
    memcpy(payload, p->name, 8);
    payload[8] = (u8)(p->tag & 0xFF);
    payload[9] = (u8)(p->tag >> 8);
    PcNetMasterRequest(MSG_FRIEND_ADD, payload, sizeof(payload));
    StartTask(Task_AddFriend, 0);
    return 0;
}

// --- Random trade ---

static void Task_BlindTrade(u8 taskId)
{
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    const u8 slot = (u8)gTasks[taskId].data[1];
    u8 type = 0;
    const u8 *reply = nullptr;
    const int length = status == PC_NET_OP_OK ? PcNetMasterReply(&type, &reply) : 0;
    // One leading byte and the record make 101 bytes at least. The length test covers both
    // answers, so a reply that only says the creature is held must be that long too.
    if (status == PC_NET_OP_OK && length > CRITTER_RECORD_SIZE && reply != nullptr)
    {
        if (reply[0] == 1)
        {
            Critter received;
            if (ReceivedRecord(&received, reply + 1, "traded"))
            {
                gPlayerParty[slot] = received;
                RegisterReceivedCritter(&gPlayerParty[slot]);
                gSpecialVar_Result = 1;
                // Saved as soon as the creature has changed hands; otherwise a reset would bring
                // back the party from before the trade.
                TrySavingData(SAVE_NORMAL);
            }
            else
            {
                gSpecialVar_Result = 0;
            }
        }
        else
        {
            // The server keeps the creature until a partner comes.
            ZeroCritterData(&gPlayerParty[slot]);
            // Closes the gap and then counts again. If slot 1 of a party of three was offered, the
            // creature in slot 2 moves to slot 1 and the count becomes 2.
            CompactPartySlots();
            CalculatePlayerPartyCount();
            gSpecialVar_Result = 2;
            TrySavingData(SAVE_NORMAL);
        }
    }
    else
    {
        gSpecialVar_Result = status != PC_NET_OP_OK && PcNetMasterError() == ERR_ILLEGAL_CRITTER ? 3 : 0;
    }
    DestroyTask(taskId);
    ScriptContext_Enable();
}

u16 Online_BlindTrade(void)
{
    const u16 slot = gSpecialVar_0x8004;
    // The range tests stand before the species read, which would otherwise index past the party.
    // An empty slot is turned away as well.
    if (slot >= PARTY_SIZE || slot >= CalculatePlayerPartyCount() ||
        GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr) == SPECIES_NONE)
    {
        gSpecialVar_Result = 0;
        ResumeScriptNextFrame();
        return 0;
    }
    StartTask(Task_BlindTrade, (s16)slot);
    // The record is sent as it stands in the party. Starting the task first is fine, since it does
    // not run until this special has returned and the request is placed.
    PcNetMasterRequest(MSG_WONDER, &gPlayerParty[slot], CRITTER_RECORD_SIZE);
    return 0;
}

// --- Mailbox ---

static void Task_CollectMail(u8 taskId)
{
    const int status = PcNetOpStatus();
    if (status == PC_NET_OP_PENDING)
        return;
    // Both variables get their failure values first, so each branch below that does not succeed
    // can simply fall through to the end.
    gSpecialVar_0x8005 = 0;
    gSpecialVar_Result = 0;
    u8 type = 0;
    const u8 *reply = nullptr;
    const int length = status == PC_NET_OP_OK ? PcNetMasterReply(&type, &reply) : 0;
    if (status == PC_NET_OP_OK && length >= MAIL_REPLY_MIN && reply != nullptr)
    {
        Critter received;
        // Byte 1 tells whether there is mail at all; the record behind it is looked at only when
        // it is not zero.
        if (reply[1] == 0)
        {
            gSpecialVar_Result = 2;
        }
        else if (ReceivedRecord(&received, reply + 3, "mailed"))
        {
            const u8 placed = PcGiveTradedCritter(&received);
            if (placed == CRITTER_CANT_GIVE)
            {
                fprintf(stderr, "online: no room for the mailed creature\n");
            }
            else
            {
                // Tells the script whether to add that the creature went to a box.
                gSpecialVar_0x8005 = placed == CRITTER_GIVEN_TO_PC ? 1 : 0;
                // Works on the local copy, since the creature may now be in the party or in a box.
                RegisterReceivedCritter(&received);
                TrySavingData(SAVE_NORMAL);
                gSpecialVar_Result = 1;
            }
        }
    }
    DestroyTask(taskId);
    ScriptContext_Enable();
}

u16 Online_CollectMail(void)
{
    // Asked before the server is, so that no mail is fetched that has nowhere to go.
    if (!HasRoomForCritter())
    {
        gSpecialVar_Result = 4;
        ResumeScriptNextFrame();
        return 0;
    }
    StartTask(Task_CollectMail, 0);
    PcNetMasterRequest(MSG_MAIL_COLLECT, nullptr, 0);
    return 0;
}

// --- Scripts ---

static ScriptAsm sAsm;

// Reuses the single assembler, so the previous script must have been closed with ScriptAsmFinish.
// Labels belong to one script, which is why names such as "leave" and "trade" can return in
// several; jumps between scripts use ScrAddr.
static void Begin(u8 *storage, const char *name)
{
    ScriptAsmBegin(&sAsm, storage, ONLINE_EVENT_SCRIPT_SIZE, name);
}

// The "leave" label: the message closed and the player let go.
static void Leave(ScriptAsm *a)
{
    ScriptAsmLabel(a, "leave");
    SA_closemessage(a);
    SA_release(a);
    SA_end(a);
}

static void BuildTalkToPlayer(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_TalkToPlayer, "online talk to player");
    SA_lock(a);
    SA_faceplayer(a);
    SA_special(a, 447);
    SA_message(a, ScrLabel("what"));
    SA_waitmessage(a);
    SA_multichoice(a, 19, 6, 65, 0);
    OnlineScriptIfResult(a, 0, "battle");
    OnlineScriptIfResult(a, 1, "trade");
    // Choice 2 goes to another script and so needs the compare and jump written out (condition 1
    // is "equal"). Any further choice, or backing out, falls through to the leave block.
    SA_compare_var_to_value(a, VAR_RESULT, 2);
    SA_goto_if(a, 1, ScrAddr(Online_EventScript_AddFriend));
    Leave(a);
    ScriptAsmLabel(a, "battle");
    SA_setvar(a, VAR_0x8004, 1);
    SA_goto(a, ScrAddr(Online_EventScript_Ask));
    ScriptAsmLabel(a, "trade");
    SA_call(a, ScrAddr(CableClub_EventScript_CheckPartyTradeRequirements));
    OnlineScriptIfResult(a, 0, "leave");
    SA_setvar(a, VAR_0x8004, 3);
    SA_goto(a, ScrAddr(Online_EventScript_Ask));
    OnlineScriptTextAt(a, "what", "It's @.\nWhat would you like to do?");
    ScriptAsmFinish(a);
}

// Expects the request's kind in 0x8004 and the player still locked, both from the script that
// jumps here. The save question runs in between, so it must leave 0x8004 alone.
static void BuildAsk(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_Ask, "online ask");
    SA_call(a, ScrAddr(EventScript_AskSaveGame));
    OnlineScriptIfResult(a, 0, "leave");
    SA_special(a, 447);
    SA_message(a, ScrLabel("waiting"));
    SA_waitmessage(a);
    SA_special(a, 448);
    SA_waitstate(a);
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 1, ScrAddr(Online_EventScript_StartLink));
    // Also shown when the other player never answers, as the timeout gives the same 0.
    OnlineScriptSay(a, "declined");
    Leave(a);
    OnlineScriptTextAt(a, "waiting", "Waiting for @\nto answer...");
    OnlineScriptTextAt(a, "declined", "@ did not accept.");
    ScriptAsmFinish(a);
}

static void BuildAddFriend(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_AddFriend, "online add friend");
    SA_message(a, ScrLabel("adding"));
    SA_waitmessage(a);
    SA_special(a, 462);
    SA_waitstate(a);
    // Puts the player's name back for the closing text, between the outcome and its test; this
    // works because Online_BufferTarget does not touch gSpecialVar_Result.
    SA_special(a, 447);
    OnlineScriptIfResult(a, 0, "failed");
    OnlineScriptSayThenGo(a, "added", "leave");
    ScriptAsmLabel(a, "failed");
    OnlineScriptSay(a, "notAdded");
    Leave(a);
    OnlineScriptTextAt(a, "adding", "Sending a friend request...");
    OnlineScriptTextAt(a, "added", "@ is now your friend!");
    OnlineScriptTextAt(a, "notAdded", "@ could not be added\nas a friend.");
    ScriptAsmFinish(a);
}

// Starts with the request's kind in 0x8006: 3 asks about a trade, anything else about a battle.
// Each way of saying no, including a party unfit for trading and a declined save, runs through
// "decline", so the sender gets an answer instead of waiting for the timeout.
static void BuildIncomingRequest(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_IncomingRequest, "online incoming request");
    SA_lockall(a);
    SA_playse(a, SE_PIN);
    SA_compare_var_to_value(a, VAR_0x8006, 3);
    SA_goto_if(a, 1, ScrLabel("trade"));
    SA_message(a, ScrLabel("askBattle"));
    SA_waitmessage(a);
    SA_yesnobox(a, 20, 8);
    OnlineScriptIfResult(a, 0, "decline");
    SA_goto(a, ScrLabel("accept"));
    ScriptAsmLabel(a, "trade");
    SA_message(a, ScrLabel("askTrade"));
    SA_waitmessage(a);
    SA_yesnobox(a, 20, 8);
    OnlineScriptIfResult(a, 0, "decline");
    SA_call(a, ScrAddr(CableClub_EventScript_CheckPartyTradeRequirements));
    OnlineScriptIfResult(a, 0, "decline");
    ScriptAsmLabel(a, "accept");
    SA_call(a, ScrAddr(EventScript_AskSaveGame));
    OnlineScriptIfResult(a, 0, "decline");
    SA_special(a, 449);
    SA_waitstate(a);
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 1, ScrAddr(Online_EventScript_StartLink));
    SA_goto(a, ScrAddr(Online_EventScript_LinkFailed));
    ScriptAsmLabel(a, "decline");
    SA_special(a, 450);
    SA_closemessage(a);
    SA_releaseall(a);
    SA_end(a);
    OnlineScriptTextAt(a, "askBattle", "@ would like to battle.\nWill you battle?");
    OnlineScriptTextAt(a, "askTrade", "@ would like to trade.\nWill you trade?");
    ScriptAsmFinish(a);
}

// The same send and accept steps without questions, save or waiting text. The kind to send must
// already be in 0x8004.
static void BuildDebugScripts(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_DebugRequest, "online test request");
    SA_lockall(a);
    SA_special(a, 448);
    SA_waitstate(a);
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 1, ScrAddr(Online_EventScript_StartLink));
    SA_releaseall(a);
    SA_end(a);
    ScriptAsmFinish(a);

    Begin(Online_EventScript_DebugAccept, "online test accept");
    SA_lockall(a);
    SA_special(a, 449);
    SA_waitstate(a);
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 1, ScrAddr(Online_EventScript_StartLink));
    SA_goto(a, ScrAddr(Online_EventScript_LinkFailed));
    ScriptAsmFinish(a);
}

static void BuildStartLink(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_StartLink, "online start link");
    SA_closemessage(a);
    SA_special(a, 451);
    // Read from the session itself and not from the request's variables, so the sending and the
    // accepting side follow the same path.
    OnlineScriptIfResult(a, 3, "trade");
    // The battle's kind goes on to the link-up and the battle's start: a
    // double battle for a session of kind 2, else a single battle.
    SA_setvar(a, VAR_0x8004, 1);
    SA_compare_var_to_value(a, VAR_RESULT, 2);
    SA_goto_if(a, 5, ScrLabel("linkup"));
    SA_setvar(a, VAR_0x8004, 2);
    ScriptAsmLabel(a, "linkup");
    SA_special(a, 408);
    SA_special(a, 28);
    SA_waitstate(a);
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    // Condition 5 is "not equal": any link-up result but 1 ends in the failure script.
    SA_goto_if(a, 5, ScrAddr(Online_EventScript_LinkFailed));
    SA_special(a, 0);
    SA_special(a, 39);
    SA_special(a, 331);
    SA_special(a, 452);
    // The script rests here while the start task leads into the battle; that task ends by changing
    // the main callback and does not resume the script.
    SA_waitstate(a);
    SA_end(a);
    ScriptAsmLabel(a, "trade");
    SA_special(a, 408);
    SA_special(a, 29);
    SA_waitstate(a);
    SA_compare_var_to_value(a, VAR_RESULT, 1);
    SA_goto_if(a, 5, ScrAddr(Online_EventScript_LinkFailed));
    SA_setvar(a, VAR_0x8004, 3);
    SA_special(a, 453);
    SA_waitstate(a);
    SA_end(a);
    ScriptAsmFinish(a);

    Begin(Online_EventScript_LinkFailed, "online link failed");
    SA_special(a, 31);
    SA_special(a, 409);
    OnlineScriptSay(a, "failed");
    SA_closemessage(a);
    // Releases everything, since this script is reached both from a talk under lock and from a
    // request under lockall.
    SA_releaseall(a);
    SA_end(a);
    OnlineScriptTextAt(a, "failed", "The link could not be made.");
    ScriptAsmFinish(a);
}

static void BuildGlobalTrade(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_GlobalTrade, "online global trade");
    SA_lock(a);
    SA_faceplayer(a);
    SA_special(a, 454);
    OnlineScriptIfResult(a, 0, "noAccount");
    SA_message(a, ScrLabel("menu"));
    SA_waitmessage(a);
    SA_multichoice(a, 17, 6, 66, 0);
    OnlineScriptIfResult(a, 0, "random");
    OnlineScriptIfResult(a, 1, "station");
    OnlineScriptIfResult(a, 2, "mailbox");
    Leave(a);

    ScriptAsmLabel(a, "noAccount");
    OnlineScriptSayThenGo(a, "register", "leave");

    ScriptAsmLabel(a, "station");
    SA_goto(a, ScrAddr(Online_EventScript_Tradepost));

    ScriptAsmLabel(a, "random");
    OnlineScriptSay(a, "choose");
    SA_special(a, 159);
    SA_waitstate(a);
    // Slots run from 0 to 5, so 6 or more (condition 4 is "greater or equal") means that none was
    // chosen.
    SA_compare_var_to_value(a, VAR_0x8004, 6);
    SA_goto_if(a, 4, ScrLabel("leave"));
    SA_specialvar(a, VAR_RESULT, 327);
    OnlineScriptIfResult(a, SPECIES_EGG, "egg");
    SA_getpartysize(a);
    // A held creature leaves the party at once, so offering the last one would leave the player
    // with none. This and the egg test come before the save and the sending.
    OnlineScriptIfResult(a, 1, "last");
    SA_special(a, 124);
    SA_message(a, ScrLabel("confirm"));
    SA_waitmessage(a);
    SA_yesnobox(a, 20, 8);
    OnlineScriptIfResult(a, 0, "leave");
    SA_call(a, ScrAddr(EventScript_AskSaveGame));
    OnlineScriptIfResult(a, 0, "leave");
    SA_message(a, ScrLabel("sending"));
    SA_waitmessage(a);
    SA_special(a, 455);
    SA_waitstate(a);
    // The outcomes of Task_BlindTrade; 0 matches none of them and falls through to the failure
    // text.
    OnlineScriptIfResult(a, 1, "traded");
    OnlineScriptIfResult(a, 2, "waiting");
    OnlineScriptIfResult(a, 3, "illegal");
    OnlineScriptSayThenGo(a, "failed", "leave");
    ScriptAsmLabel(a, "traded");
    OnlineScriptReceived(a, "received");
    SA_goto(a, ScrLabel("leave"));
    ScriptAsmLabel(a, "waiting");
    OnlineScriptSayThenGo(a, "held", "leave");
    ScriptAsmLabel(a, "illegal");
    OnlineScriptSayThenGo(a, "notLegal", "leave");
    ScriptAsmLabel(a, "egg");
    OnlineScriptSayThenGo(a, "noEggs", "leave");
    ScriptAsmLabel(a, "last");
    OnlineScriptSayThenGo(a, "notLast", "leave");

    ScriptAsmLabel(a, "mailbox");
    // Reset here and not in the mailbox script, which jumps back to its own start for each further
    // creature and would lose the count.
    SA_setvar(a, VAR_0x8007, 0);
    SA_goto(a, ScrAddr(Online_EventScript_MailboxNext));

    OnlineScriptTextAt(a, "register", "Please register at the ONLINE CLUB\ndesk first.");
    OnlineScriptTextAt(a, "menu", "This is the GLOBAL TRADE desk.\nWhat would you like to do?");
    OnlineScriptTextAt(a, "choose", "Which creature will you offer?");
    OnlineScriptTextAt(a, "confirm", "Offer @ to a random\ntrainer?");
    OnlineScriptTextAt(a, "sending", "Looking for a partner...");
    OnlineScriptTextAt(a, "received", "You received @!");
    OnlineScriptTextAt(a, "held", "No partner was found yet.\fYour creature waits at the server\nuntil one comes.");
    OnlineScriptTextAt(a, "notLegal", "That creature cannot be traded.");
    OnlineScriptTextAt(a, "failed", "The trade could not be made.");
    OnlineScriptTextAt(a, "noEggs", "Eggs cannot be offered.");
    OnlineScriptTextAt(a, "notLast", "You cannot offer your last creature.");
    ScriptAsmFinish(a);
}

// A loop that takes one creature per round until the mailbox is empty, there is no room or a check
// fails. With two creatures waiting, 0x8007 goes from 0 to 1 to 2, and the third round finds the
// mailbox empty and says that was everything. If the first round is already empty, the count is 0
// and the text says there is nothing.
static void BuildMailboxNext(void)
{
    ScriptAsm *a = &sAsm;
    Begin(Online_EventScript_MailboxNext, "online mailbox");
    SA_message(a, ScrLabel("checking"));
    SA_waitmessage(a);
    SA_special(a, 456);
    SA_waitstate(a);
    OnlineScriptIfResult(a, 1, "received");
    OnlineScriptIfResult(a, 2, "empty");
    OnlineScriptIfResult(a, 4, "noRoom");
    OnlineScriptSayThenGo(a, "failed", "leave");
    ScriptAsmLabel(a, "received");
    OnlineScriptReceived(a, "got");
    SA_compare_var_to_value(a, 0x8005, 1);
    SA_goto_if(a, 5, ScrLabel("next"));
    OnlineScriptSay(a, "toBox");
    ScriptAsmLabel(a, "next");
    SA_addvar(a, VAR_0x8007, 1);
    SA_goto(a, ScrAddr(Online_EventScript_MailboxNext));
    ScriptAsmLabel(a, "empty");
    SA_compare_var_to_value(a, VAR_0x8007, 0);
    SA_goto_if(a, 5, ScrLabel("allCollected"));
    OnlineScriptSayThenGo(a, "nothing", "leave");
    ScriptAsmLabel(a, "allCollected");
    OnlineScriptSayThenGo(a, "done", "leave");
    ScriptAsmLabel(a, "noRoom");
    OnlineScriptSay(a, "full");
    Leave(a);
    OnlineScriptTextAt(a, "checking", "Checking your mailbox...");
    OnlineScriptTextAt(a, "got", "@ arrived by mail!");
    OnlineScriptTextAt(a, "toBox", "It was sent to a box.");
    OnlineScriptTextAt(a, "nothing", "There is nothing in your mailbox.");
    OnlineScriptTextAt(a, "done", "That was everything in your mailbox.");
    OnlineScriptTextAt(a, "full", "Your party and boxes are full.");
    OnlineScriptTextAt(a, "failed", "The mailbox could not be checked.");
    ScriptAsmFinish(a);
}

// The order is free, as the scripts refer to each other by storage address and not by what has
// been assembled so far.
void InitOnlineRequestScripts(void)
{
    BuildTalkToPlayer();
    BuildAsk();
    BuildAddFriend();
    BuildIncomingRequest();
    BuildDebugScripts();
    BuildStartLink();
    BuildGlobalTrade();
    BuildMailboxNext();
}
