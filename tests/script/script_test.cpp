// Tests of the script engine: steps and budgets, the global and immediate
// contexts, map script tables, refused addresses, and the saved RAM script
// run from its copy.
#include <gtest/gtest.h>

#include <cstring>

#include "multiplayer/mystery_event_script.h"
#include "multiplayer/mystery_gift.h"
#include "overworld/fieldmap.h"
#include "pc_host.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/scrcmd.h"
#include "script_support.h"
#include "system/crc.h"
#include "system/heap.h"
#include "system/save.h"

using namespace orvane_test;

namespace {

// A zero-filled asset object run as a script: nops up to its end.
PC_ASSET_DATA(u8, sScriptTestZeroAsset, 256);
// Read-only data and code of the image, for refused writes and jumps.
const u8 sScriptTestConstant[4] = {1, 2, 3, 4};
// Texts with their end code in places a script's text operand never names:
// a plain global, a registered variable.
u8 sScriptTestGlobalText[4] = {0xBB, 0xBC, 0xFF, 0};
u8 sScriptTestVarText[4] = {0xBB, 0xBC, 0xFF, 0};
PC_GAME_VAR(sScriptTestVarText);

class ScriptEngineTest : public ScriptTest
{
};

// Traces one yield through the global context. The first step runs the add and stops at the delay
// with 0x8000 at 1, and the last step adds again and reaches the end, which gives 2. The field
// controls are locked from SetupScriptAt on, before any step has run, and are unlocked again when
// the script ends.
TEST_F(ScriptEngineTest, AYieldEndsTheStepAndTheEndShutsTheContextDown)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_addvar(a, 0x8000, 1);
    SA_delay(a, 2);
    SA_addvar(a, 0x8000, 1);
    SA_end(a);
    Finish();
    EXPECT_FALSE(ScriptContext_RunScript());   // shut down after init
    ScriptContext_SetupScriptAt(At("start"));
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(StepFrames(100), 4);   // delay, 2 waiting steps, the rest
    EXPECT_EQ(gSpecialVar_0x8000, 2);
    EXPECT_EQ(ScriptContext_Status(), CONTEXT_SHUTDOWN);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
}

// The global and the immediate context each keep their own address offset and delay count. The two
// scripts use different operands on purpose: the field script passes its own label and a delay of
// 3, the immediate one 0x100 and a delay of 5. State shared between the two would change the
// values compared below and send the field script's vgoto elsewhere.
TEST_F(ScriptEngineTest, AnImmediateRunKeepsTheFieldScriptsOffsetAndDelay)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "field");
    SA_setvaddress(a, ScrLabel("field"));
    SA_delay(a, 3);
    SA_vgoto(a, ScrLabel("fieldDone"));
    ScriptAsmLabel(a, "fieldDone");
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    ScriptAsmLabel(a, "immediate");
    SA_setvaddress(a, 0x100);
    SA_delay(a, 5);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("field"));
    // One step by hand stops the field script inside its delay, so the immediate run comes while
    // the field script is still waiting.
    EXPECT_TRUE(ScriptContext_RunScript());
    ScriptContext *field = ScriptContext_Global();
    s32 offset = field->addressOffset;
    u16 pause = field->pauseCounter;
    RunScriptImmediatelyAt(At("immediate"));
    EXPECT_EQ(field->addressOffset, offset);
    EXPECT_EQ(field->pauseCounter, pause);
    // A delay of 3 takes 5 steps in all: the delay itself, 3 waiting steps and the rest. One was
    // spent above, so 4 are left. A delay count overwritten with the immediate script's 5 would
    // make this longer.
    EXPECT_EQ(StepFrames(10), 4);
    EXPECT_EQ(gSpecialVar_0x8000, 1);
}

TEST_F(ScriptEngineTest, BadOpcodeNullMarkerAndZeroFilledAssetEndScripts)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "bad");
    // 213 is no command the engine knows. The bytes after it belong to the marker script, so an
    // engine that skipped the bad opcode would run on into its setvar.
    ScriptAsmByte(a, 213);
    ScriptAsmLabel(a, "marker");
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    ScriptAsmLabel(a, "toMarker");
    SA_goto(a, ScrLabel("marker"));
    Finish();
    ScriptContext_SetupScriptAt(At("bad"));
    EXPECT_EQ(StepFrames(5), 1);

    // An address held in gNullScriptPtr ends the script that reaches it. The goto itself is
    // accepted and the stop comes before the setvar at its target.
    gNullScriptPtr[0] = At("marker");
    ScriptContext_SetupScriptAt(At("toMarker"));
    EXPECT_EQ(StepFrames(5), 1);
    // 0x8000 has not been reset since the first script, so this zero speaks for both: neither the
    // bad opcode nor the marker let the setvar run.
    EXPECT_EQ(gSpecialVar_0x8000, 0);
    // The marker is a global. Left set, it would go on stopping scripts that reach this address in
    // later tests.
    gNullScriptPtr[0] = 0;

    // The zero-filled asset runs nops to the end of its place, then ends.
    ScriptContext_SetupScriptAt(PcAddrOf(sScriptTestZeroAsset));
    // 256 one-byte nops are far below the step budget of 65,536 commands, so the whole object is
    // used up in a single step and the stop comes from the end of the place, not from the budget.
    EXPECT_EQ(StepFrames(5), 1);
    EXPECT_EQ(ScriptContext_Status(), CONTEXT_SHUTDOWN);
}

// Two kinds of endless script need two limits. A loop of commands never yields and is cut by the
// step budget. A native that never finishes yields after each poll, so in an immediate run, which
// loops without frames, only the immediate budget ends it.
TEST_F(ScriptEngineTest, BudgetsStopEndlessScripts)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "self");
    SA_addvar(a, 0x8000, 1);
    SA_goto(a, ScrLabel("self"));
    ScriptAsmLabel(a, "spin");
    SA_gotonative(a, ScrNative(ScriptTestNativeNever));
    SA_end(a);
    Finish();
    // One step: 65,536 commands, half of them the add.
    ScriptContext_SetupScriptAt(At("self"));
    EXPECT_EQ(StepFrames(5), 1);
    // The loop is two commands long, addvar and goto, so 65,536 commands make 32,768 adds. Adding
    // a command to the loop changes this quotient.
    EXPECT_EQ(gSpecialVar_0x8000, SCRIPT_STEP_BUDGET / 2);

    // An immediate run of an endless native wait stops at its budget.
    RunScriptImmediatelyAt(At("spin"));
    // The first run of the budget is spent on the gotonative command itself. Each of the others
    // polls the native once, hence one call fewer than the budget.
    EXPECT_EQ(gScriptTestNativeCalls, SCRIPT_IMMEDIATE_BUDGET - 1);
}

// However many runs a delay of 0 costs, they must fit into SCRIPT_IMMEDIATE_BUDGET. Otherwise the
// immediate run would be cut off inside the delay and the setvar after it would not be reached.
TEST_F(ScriptEngineTest, ImmediateDelayZeroFitsTheBudget)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_delay(a, 0);
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    Finish();
    RunScriptImmediatelyAt(At("start"));
    EXPECT_EQ(gSpecialVar_0x8000, 1);
}

// Each hostile script stops at the refused command, before the setvar after
// it; the next script runs normally.
struct HostileCase
{
    const char *name;
    // Emits just the refused command. The label before it and the setvar after it come from the
    // test loop.
    void (*emit)(ScriptAsm *a);
};

// The emit functions are lambdas turned into plain function pointers, so they cannot capture
// anything. The stack address is known only at run time and reaches them through this global,
// which must be set before the first emit call.
u32 sFiberStackAddr;

// The cases fall into four groups: natives that are not registered or not code, jumps to places
// that hold no script, writes to places a script may not change, and reads outside the data it may
// see. The "hostile" label used by one of them exists because the test loop defines it just before
// calling emit.
const HostileCase kHostile[] = {
    {"unregistered callnative", [](ScriptAsm *a) { SA_callnative(a, ScrNative(ScriptTestNativeUnregistered)); }},
    {"unregistered gotonative", [](ScriptAsm *a) { SA_gotonative(a, ScrNative(ScriptTestNativeUnregistered)); }},
    {"callnative of data", [](ScriptAsm *a) { SA_callnative(a, ScrAddr(gScriptTestBytes)); }},
    {"goto into code", [](ScriptAsm *a) { SA_goto(a, ScrNative(ScriptTestNativeDone)); }},
    {"goto past the image", [](ScriptAsm *a) { SA_goto(a, 0xFFFFFFF0u); }},
    {"goto into plain data", [](ScriptAsm *a) { SA_goto(a, ScrAddr(gScriptTestBytes)); }},
    {"setptr into an asset", [](ScriptAsm *a) { SA_setptr(a, 1, ScrAddr(sScriptTestZeroAsset)); }},
    {"setptr into script storage", [](ScriptAsm *a) { SA_setptr(a, 1, ScrLabel("hostile")); }},
    {"setptr into read-only data", [](ScriptAsm *a) { SA_setptr(a, 1, ScrAddr(sScriptTestConstant)); }},
    {"setptr into the fiber stack", [](ScriptAsm *a) { SA_setptr(a, 1, sFiberStackAddr + 64); }},
    {"copybyte into the fiber stack",
     [](ScriptAsm *a) { SA_copybyte(a, sFiberStackAddr, ScrAddr(gScriptTestBytes)); }},
    {"read past the image", [](ScriptAsm *a) { SA_loadbytefromptr(a, 0, 0xFFFFFFF0u); }},
    {"compare with code", [](ScriptAsm *a) { SA_compare_ptr_to_value(a, ScrNative(ScriptTestNativeDone), 0); }},
};

// Runs each refused command through both contexts, then a harmless script through the global one.
// A refusal must end the script that caused it and leave the engine ready for the next.
TEST_F(ScriptEngineTest, HostileScriptsStopOnlyThemselves)
{
    u32 stackSize = 0;
    sFiberStackAddr = PcAddrOf(PcGameFiberStack(&stackSize));
    for (const HostileCase &c : kHostile)
    {
        // Each case gets its own fixture start and assembles its own script, so the values checked
        // below come from this case and not from the one before.
        SetUp();
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "hostile");
        c.emit(a);
        SA_setvar(a, 0x8000, 1);
        SA_end(a);
        ScriptAsmLabel(a, "next");
        SA_setvar(a, 0x8001, 1);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("hostile"));
        // One step is enough, because the refusal ends the script at once and does not leave it
        // waiting or retrying.
        EXPECT_EQ(StepFrames(5), 1) << c.name;
        EXPECT_EQ(gSpecialVar_0x8000, 0) << c.name;
        EXPECT_EQ(gScriptTestNativeCalls, 0u) << c.name;
        // The setptr cases write the value 1, so a zero here shows that the write into the asset
        // did not happen and was not merely followed by a stop.
        EXPECT_EQ(sScriptTestZeroAsset[0], 0) << c.name;
        // The immediate context must refuse the same command. The setvar behind it would set
        // 0x8000 if the run went past it.
        RunScriptImmediatelyAt(At("hostile"));
        EXPECT_EQ(gSpecialVar_0x8000, 0) << c.name;
        ScriptContext_SetupScriptAt(At("next"));
        StepFrames(5);
        EXPECT_EQ(gSpecialVar_0x8001, 1) << c.name;
    }
}

// A text counts only if its end code lies inside the place that holds it. The zero-filled asset
// contains no 0xFF, so the search reaches the end of the object and answers null instead of
// reading into whatever follows.
TEST_F(ScriptEngineTest, ScriptTextsEndInsideTheirPlace)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "text");
    ScriptAsmText(a, "OK");
    Finish();
    EXPECT_NE(ScriptTextAt(At("text")), nullptr);
    EXPECT_EQ(ScriptTextAt(PcAddrOf(sScriptTestZeroAsset)), nullptr);   // no end code in it
    EXPECT_EQ(ScriptTextAt(0), nullptr);
}

// A text operand names an asset object or script storage, nothing else: not
// a global beside them, a registered variable, a heap block or the stack.
TEST_F(ScriptEngineTest, ScriptTextsNameOnlyAssetObjectsAndScriptStorage)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "text");
    ScriptAsmText(a, "OK");
    Finish();
    InitHeap(gHeap, HEAP_SIZE);
    u8 *block = (u8 *)Alloc(4);
    ASSERT_NE(block, nullptr);
    memcpy(block, sScriptTestGlobalText, 4);
    // The asset case starts at byte 200, so it needs an end code further on. With 0xFF at 250 the
    // text is 50 bytes long. Without it the address would be refused for lack of an end code, as
    // in the test before, and would say nothing about the kind of place.
    sScriptTestZeroAsset[250] = 0xFF;
    u32 stackSize = 0;
    u8 *stack = (u8 *)const_cast<void *>(PcGameFiberStack(&stackSize));
    stack[0] = 0xBB;   // its deepest bytes, unused outside a run
    stack[1] = 0xFF;
    // Each of these texts has an end code in its own place. The false ones are therefore refused
    // for where they lie and not for how they end.
    const struct
    {
        const char *name;
        PcAddr text;
        bool named;
    } cases[] = {
        {"script storage", At("text"), true},
        {"an asset object", PcAddrOf(sScriptTestZeroAsset + 200), true},
        {"a plain global", PcAddrOf(sScriptTestGlobalText), false},
        {"a registered variable", PcAddrOf(sScriptTestVarText), false},
        {"a heap block", PcAddrOf(block), false},
        {"the game fiber's stack", PcAddrOf(stack), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScriptTextAt(c.text) != nullptr, c.named) << c.name;
    // Other tests depend on the asset being all zeros, both as a run of nops and as a text without
    // an end, so the byte is put back.
    sScriptTestZeroAsset[250] = 0;
    stack[0] = stack[1] = 0;
}

// --- Map scripts ---

TEST_F(ScriptEngineTest, MapScriptTablesAndVariableConditionTables)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "table");
    ScriptAsmMapScript(a, MAP_SCRIPT_ON_TRANSITION, ScrLabel("transition"));
    ScriptAsmMapScript(a, MAP_SCRIPT_ON_FRAME_TABLE, ScrLabel("frames"));
    ScriptAsmTableEnd(a, 1);
    ScriptAsmLabel(a, "frames");
    // Entries are tried from the top and the first match wins. The second operand is either a
    // plain number, such as 2, or a variable id, such as 0x4002, whose value is then compared. The
    // third entry repeats the condition of the second and can never be reached first.
    ScriptAsmVarEntry(a, 0x4001, 2, ScrLabel("first"));
    ScriptAsmVarEntry(a, 0x4001, 0x4002, ScrLabel("second"));   // against another variable
    ScriptAsmVarEntry(a, 0x4001, 0x4002, ScrLabel("first"));
    ScriptAsmTableEnd(a, 2);
    ScriptAsmLabel(a, "transition");
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    ScriptAsmLabel(a, "first");
    SA_setvar(a, 0x8001, 1);
    SA_end(a);
    ScriptAsmLabel(a, "second");
    SA_setvar(a, 0x8001, 2);
    SA_end(a);
    ScriptAsmLabel(a, "emptyTable");
    ScriptAsmMapScript(a, MAP_SCRIPT_ON_FRAME_TABLE, ScrLabel("emptyFrames"));
    ScriptAsmTableEnd(a, 1);
    ScriptAsmLabel(a, "emptyFrames");
    ScriptAsmTableEnd(a, 2);
    ScriptAsmVarEntry(a, 0x4001, 0, ScrLabel("first"));   // after the end: never read
    Finish();

    EXPECT_EQ(MapHeaderGetScriptTable(MAP_SCRIPT_ON_LOAD), 0u);   // no table
    SetMapScripts(At("table"));
    EXPECT_EQ(MapHeaderGetScriptTable(MAP_SCRIPT_ON_LOAD), 0u);
    EXPECT_EQ(MapHeaderGetScriptTable(MAP_SCRIPT_ON_TRANSITION), At("transition"));
    // The table has no on-load entry, so this runs nothing. The transition script below sets
    // 0x8000 with no step taken, which shows that it runs immediately and not through the global
    // context.
    RunOnLoadMapScript();
    EXPECT_EQ(gSpecialVar_0x8000, 0);
    RunOnTransitionMapScript();
    EXPECT_EQ(gSpecialVar_0x8000, 1);

    // The variable is moved away from 0 because 0x4001 is still 0. If both were 0, the entry that
    // compares the two variables would match.
    VarSet(0x4002, 9);
    EXPECT_FALSE(TryRunOnFrameMapScript());   // 0x4001 = 0 matches nothing
    VarSet(0x4001, 5);
    VarSet(0x4002, 5);
    // With both variables at 5 the first entry fails, 5 against 2, and the second holds, 5 against
    // 5. The third would hold as well but comes later.
    EXPECT_EQ(MapHeaderCheckScriptTable(MAP_SCRIPT_ON_FRAME_TABLE), At("second"));
    VarSet(0x4001, 2);
    // Now 0x4001 is 2 and the first entry matches. Unlike the transition script, a frame script is
    // handed to the global context: the status is running and 0x8001 is set only once steps are
    // taken.
    EXPECT_TRUE(TryRunOnFrameMapScript());
    EXPECT_EQ(ScriptContext_Status(), CONTEXT_RUNNING);
    StepFrames(3);
    EXPECT_EQ(gSpecialVar_0x8001, 1);
    // 0x4001 is still 2, so the entry would match again. Only the playback state holds the frame
    // script back.
    gQuestLogState = QL_STATE_PLAYBACK_LAST;
    EXPECT_FALSE(TryRunOnFrameMapScript());
    gQuestLogState = 0;

    SetMapScripts(At("emptyTable"));
    // The entry placed after the end asks for 0x4001 equal to 0. Setting it to 0 makes that entry
    // match if the search ever runs past the end.
    VarSet(0x4001, 0);
    EXPECT_EQ(MapHeaderCheckScriptTable(MAP_SCRIPT_ON_FRAME_TABLE), 0u);
    // A table running to the end of its place is read no further.
    SetMapScripts(PcAddrOf(sScriptTestZeroAsset) + sizeof(sScriptTestZeroAsset) - 2);
    EXPECT_EQ(MapHeaderGetScriptTable(MAP_SCRIPT_ON_LOAD), 0u);
}

// --- RAM script ---

class RamScriptTest : public ScriptTest
{
protected:
    // The bytes of a small script assembled into the test storage.
    std::vector<u8> Bytes(const char *from, const char *to)
    {
        // Label offsets index the storage directly, so this also works when the labels carry
        // addresses of a virtual base. The range includes from and excludes to. The tests call it
        // after Finish(), when the label operands are in place.
        u32 a = ScriptAsmLabelOffset(&asm_, from), b = ScriptAsmLabelOffset(&asm_, to);
        return std::vector<u8>(asm_.storage + a, asm_.storage + b);
    }

    // Saves only the card with its checksum. A saved card counts as valid only together with a
    // valid RAM script, so a test that needs both must also save a script. The flag id must not be
    // 0; zero is accepted in the other fields.
    void SaveValidCard()
    {
        MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;
        u8 *card = reinterpret_cast<u8 *>(&gift->card);
        memset(card, 0, sizeof(gift->card));
        card[0] = 1;   // flag id 1
        gift->cardCrc = CalcCRC16WithTable(card, sizeof(gift->card));
    }
};

// The script area holds 995 bytes. InitRamScript refuses 996 and writes nothing, while the variant
// without a character takes the same length and cuts it.
TEST_F(RamScriptTest, InitRefusesOversizeAndChecksCover999Bytes)
{
    std::vector<u8> big(996, 1);
    EXPECT_FALSE(InitRamScript(big.data(), 996, 1, 2, 3));
    const u8 *raw = reinterpret_cast<const u8 *>(&gSaveBlock1Ptr->ramScript);
    for (size_t i = 0; i < sizeof(RamScript); i++)
        ASSERT_EQ(raw[i], 0) << i;
    EXPECT_TRUE(InitRamScript(big.data(), 995, 1, 2, 3));
    RamScript *ram = &gSaveBlock1Ptr->ramScript;
    EXPECT_EQ(ram->magic, RAM_SCRIPT_MAGIC);
    // The checksum starts at magic and spans 999 bytes, the 995 of script and 4 more. A change to
    // the size of that area must change this number too.
    EXPECT_EQ(ram->checksum, CalcCRC16WithTable(&ram->magic, 999));
    EXPECT_FALSE(ValidateRamScript());              // bound to a map
    InitRamScript_NoObjectEvent(big.data(), 996);   // cut to 995
    EXPECT_TRUE(ValidateRamScript());
    // The source is all ones, so a 996th byte that landed here would show as a 1.
    EXPECT_EQ(ram->padding, 0);
}

// A script bound to a map and a character is handed out only when both match. In any other case
// GetRamScript returns the address it was given, so the character's own script runs as usual.
TEST_F(RamScriptTest, BoundScriptRunsFromItsCopyAndReturnsToTheCharactersScript)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "own");
    SA_setvar(a, 0x8001, 1);
    SA_end(a);
    ScriptAsmLabel(a, "ram");
    SA_setvar(a, 0x8000, 1);
    SA_returnram(a);
    ScriptAsmLabel(a, "ramEnd");
    ScriptAsmLabel(a, "ram2");
    SA_setvar(a, 0x8002, 1);
    ScriptAsmLabel(a, "ram2End");
    Finish();
    std::vector<u8> ram = Bytes("ram", "ramEnd");
    gSaveBlock1Ptr->location.mapGroup = 3;
    gSaveBlock1Ptr->location.mapNum = 4;
    ASSERT_TRUE(InitRamScript(ram.data(), (u16)ram.size(), 3, 4, 7));

    EXPECT_EQ(GetRamScript(6, At("own")), At("own"));   // another character
    gSaveBlock1Ptr->location.mapNum = 5;
    EXPECT_EQ(GetRamScript(7, At("own")), At("own"));   // another map: left in place
    EXPECT_EQ(gSaveBlock1Ptr->ramScript.magic, RAM_SCRIPT_MAGIC);
    gSaveBlock1Ptr->location.mapNum = 4;

    // Map 3, 4 and character 7 all match now. The result is the address of a copy, and the
    // character's own script is kept in gRamScriptRetAddr, where returnram continues. That is how
    // both 0x8000, set by the copy, and 0x8001, set by the own script, end up as 1.
    PcAddr copy = GetRamScript(7, At("own"));
    EXPECT_NE(copy, At("own"));
    EXPECT_NE(copy, PcAddrOf(gSaveBlock1Ptr->ramScript.script));   // never in place
    EXPECT_EQ(gRamScriptRetAddr, At("own"));
    ScriptContext_SetupScriptAt(copy);
    StepFrames(5);
    EXPECT_EQ(gSpecialVar_0x8000, 1);
    EXPECT_EQ(gSpecialVar_0x8001, 1);

    // A script with no end stops at the guard after the copy.
    std::vector<u8> open = Bytes("ram2", "ram2End");
    std::vector<u8> full(995, 0);   // nops up to the guard
    memcpy(full.data(), open.data(), open.size());
    // The script fills all 995 bytes and contains no end command, so nothing in the saved data
    // stops it. The nops lead straight to the guard.
    ASSERT_TRUE(InitRamScript(full.data(), 995, 3, 4, 7));
    ScriptContext_SetupScriptAt(GetRamScript(7, At("own")));
    EXPECT_EQ(StepFrames(5), 1);
    EXPECT_EQ(gSpecialVar_0x8002, 1);
}

TEST_F(RamScriptTest, ABadChecksumClearsTheRecord)
{
    u8 script[] = {SCR_OP_end};
    ASSERT_TRUE(InitRamScript(script, 1, 0, 0, 1));
    // Byte 10 lies outside the one-byte script, yet flipping one bit in it breaks the checksum,
    // which covers the whole area whatever length was saved. The caller gets its own address back,
    // and the record is cleared so that it is not tried again.
    gSaveBlock1Ptr->ramScript.script[10] ^= 1;
    EXPECT_EQ(GetRamScript(1, 0x1234), 0x1234u);
    EXPECT_EQ(gSaveBlock1Ptr->ramScript.magic, 0);
}

// A script running from the copy may neither call natives nor write through pointers. Each half is
// saved and run as a RAM script of its own, because the first refusal would end a joined script
// before the second was tried.
TEST_F(RamScriptTest, NativesAndWritesFromTheCopyAreRefused)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "native");
    SA_callnative(a, ScrNative(ScriptTestNativeDone));
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    ScriptAsmLabel(a, "write");
    SA_setptr(a, 9, ScrAddr(gScriptTestBytes));
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    ScriptAsmLabel(a, "end");
    Finish();
    for (auto range : {std::make_pair("native", "write"), std::make_pair("write", "end")})
    {
        std::vector<u8> bytes = Bytes(range.first, range.second);
        ASSERT_TRUE(InitRamScript(bytes.data(), (u16)bytes.size(), 0, 0, 1));
        ScriptContext_SetupScriptAt(GetRamScript(1, 0));
        StepFrames(5);
        EXPECT_EQ(gSpecialVar_0x8000, 0) << range.first;
        EXPECT_EQ(gScriptTestNativeCalls, 0u);
        EXPECT_EQ(gScriptTestBytes[0], 0);
    }
}

// The trywondercardscript command runs the saved script only if the card is valid, and otherwise
// falls through to the next command. The field script therefore reaches its setvar of 0x8001
// either way.
TEST_F(RamScriptTest, WonderCardScriptRunsOnlyWithAValidCard)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "field");
    SA_trywondercardscript(a);
    SA_setvar(a, 0x8001, 1);
    SA_end(a);
    ScriptAsmLabel(a, "gift");
    SA_setvar(a, 0x8000, 1);
    SA_setmysteryeventstatus(a, 2);
    SA_returnram(a);
    ScriptAsmLabel(a, "giftEnd");
    ScriptAsmLabel(a, "endram");
    SA_endram(a);
    ScriptAsmLabel(a, "endramEnd");
    Finish();
    std::vector<u8> gift = Bytes("gift", "giftEnd");
    InitRamScript_NoObjectEvent(gift.data(), (u16)gift.size());
    EXPECT_FALSE(ValidateSavedWonderCard());   // no card
    RunScriptImmediatelyAt(At("field"));
    EXPECT_EQ(gSpecialVar_0x8000, 0);
    EXPECT_EQ(gSpecialVar_0x8001, 1);

    SaveValidCard();
    EXPECT_TRUE(ValidateSavedWonderCard());
    // The run without a card already set this to 1. It is cleared so that the 1 expected below can
    // come only from the return of the gift script.
    gSpecialVar_0x8001 = 0;
    RunScriptImmediatelyAt(At("field"));
    EXPECT_EQ(gSpecialVar_0x8000, 1);
    EXPECT_EQ(gSpecialVar_0x8001, 1);   // returnram came back after the command
    EXPECT_EQ(GetMysteryEventScriptStatus(), 2u);

    std::vector<u8> endram = Bytes("endram", "endramEnd");
    InitRamScript_NoObjectEvent(endram.data(), (u16)endram.size());
    RunScriptImmediatelyAt(At("field"));
    EXPECT_EQ(gSaveBlock1Ptr->ramScript.magic, 0);   // endram cleared it
}

struct CardCase
{
    const char *name;
    // Packs three values: the type in the low two bits, the background from bit 2 up and the send
    // type in the top two bits. For example 7 << 2 is background 7, 0x80 is send type 2 and 0xC0
    // is send type 3.
    u8 typeByte;
    u8 maxStamps;
    u16 flagId;
    bool valid;
};

TEST_F(RamScriptTest, WonderCardFields)
{
    const CardCase cases[] = {
        {"plain", 0x00, 0, 1, true},
        {"stamps 7", 0x01, 7, 1, true},
        {"stamps 8", 0x01, 8, 1, false},
        {"type 3", 0x03, 0, 1, false},
        {"bg 7", 7 << 2, 0, 1, true},
        {"bg 8", 8 << 2, 0, 1, false},
        {"send 3", 0xC0, 0, 1, false},
        {"send 2", 0x80, 0, 1, true},
        {"flag 0", 0x00, 0, 0, false},
    };
    u8 script[] = {SCR_OP_end};
    for (const CardCase &c : cases)
    {
        MysteryGiftSave *gift = &gSaveBlock1Ptr->mysteryGift;
        u8 *card = reinterpret_cast<u8 *>(&gift->card);
        memset(card, 0, sizeof(gift->card));
        card[0] = (u8)c.flagId;
        card[8] = c.typeByte;
        card[9] = c.maxStamps;
        gift->cardCrc = CalcCRC16WithTable(card, sizeof(gift->card));
        InitRamScript_NoObjectEvent(script, 1);
        EXPECT_EQ(ValidateSavedWonderCard(), c.valid) << c.name;
        // Flipping one bit of the checksum spoils an otherwise good card, and flipping it again
        // restores it. The last check then fails only because the script is gone, not because of a
        // leftover wrong checksum.
        gift->cardCrc ^= 1;
        EXPECT_FALSE(ValidateSavedWonderCard()) << c.name;
        gift->cardCrc ^= 1;
        ClearRamScript();
        EXPECT_FALSE(ValidateSavedWonderCard()) << c.name << ": a card is never valid without its script";
    }
}

// A script assembled for another load address, copied into the RAM script.
TEST_F(RamScriptTest, AScriptAssembledAtAVirtualBaseRunsFromTheCopy)
{
    const PcAddr base = 0x02028000;
    ScriptAsm *a = Begin();
    ScriptAsmVirtualBase(a, base);
    ScriptAsmLabel(a, "start");
    // The label addresses count from the virtual base, which is not where the copy lies. This
    // command gives the engine the difference, and vcall and vgoto apply it to their targets. It
    // has to run before both of them.
    SA_setvaddress(a, ScrLabel("start"));
    SA_vcall(a, ScrLabel("sub"));
    // Skips over the subroutine that follows. Both variables are checked at the end, so the call,
    // its return and this jump must each find the right place in the copy.
    SA_vgoto(a, ScrLabel("done"));
    ScriptAsmLabel(a, "sub");
    SA_setvar(a, 0x8000, 1);
    SA_return(a);
    ScriptAsmLabel(a, "done");
    SA_setvar(a, 0x8001, 1);
    SA_end(a);
    ScriptAsmLabel(a, "end");
    Finish();
    EXPECT_EQ(At("start"), base);
    std::vector<u8> bytes = Bytes("start", "end");
    InitRamScript_NoObjectEvent(bytes.data(), (u16)bytes.size());
    SaveValidCard();
    PcAddr copy = GetSavedRamScriptIfValid();
    ASSERT_NE(copy, 0u);
    RunScriptImmediatelyAt(copy);
    EXPECT_EQ(gSpecialVar_0x8000, 1);
    EXPECT_EQ(gSpecialVar_0x8001, 1);
}

}   // namespace
