// Fixture of the script engine's tests.
#include "script_support.h"

#include <cstring>

#include "overworld/fieldmap.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/scrcmd.h"
#include "system/crc.h"
#include "system/save.h"

namespace orvane_test {

// Gives every script test a cleared save, map header and script engine, plus storage to assemble
// scripts in and native functions with known results. A test calls Begin, emits commands into the
// returned assembler, calls Finish, takes addresses with At and runs frames with StepFrames. The
// storage and the native call counter are globals, so scripts and counts last only until the next
// SetUp.
PC_SCRIPT_STORAGE(gScriptTestStorage, SCRIPT_TEST_STORAGE_SIZE);

u8 gScriptTestBytes[4];
// The bytes the test scripts' byte and pointer commands read and write.
PC_GAME_VAR(gScriptTestBytes);
u32 gScriptTestNativeCalls;

bool8 ScriptTestNativeDone(void)
{
    gScriptTestNativeCalls++;
    return TRUE;
}

bool8 ScriptTestNativeNever(void)
{
    gScriptTestNativeCalls++;
    return FALSE;
}

// Unlike the other two it has no PC_GAME_FUNC line below; the counter shows whether a script
// reached it anyway.
bool8 ScriptTestNativeUnregistered(void)
{
    gScriptTestNativeCalls++;
    return TRUE;
}

PC_GAME_FUNC(ScriptTestNativeDone);
PC_GAME_FUNC(ScriptTestNativeNever);

void ScriptTest::SetUp()
{
    // The pointers come first, since the clearing below writes through them.
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    gCritterStoragePtr = &gCritterStorage;
    memset(gCritterStoragePtr, 0, sizeof(*gCritterStoragePtr));
    memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
    memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
    memset(gScriptTestStorage, 0, sizeof(gScriptTestStorage));
    memset(gScriptTestBytes, 0, sizeof(gScriptTestBytes));
    memset(&gMapHeader, 0, sizeof(gMapHeader));
    memset(gStdScripts, 0, sizeof(gStdScripts));
    gNullScriptPtr[0] = 0;
    // The checksum table of the game data.
    for (u32 n = 0; n < 256; n++)
    {
        u16 crc = (u16)n;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (u16)((crc >> 1) ^ 0x8408) : (u16)(crc >> 1);
        gCrc16Table[n] = crc;
    }
    gScriptTestNativeCalls = 0;
    gQuestLogPlaybackState = 0;
    gQuestLogState = 0;
    gQuestLogGetFlagOrVarPtrHook = nullptr;
    gQuestLogSetFlagOrVarHook = nullptr;
    gRamScriptRetAddr = 0;
    ClearSpecialFlags();
    ResetSpecialVars();
    ScriptContext_Init();
    UnlockPlayerFieldControls();
}

void ScriptTest::TearDown()
{
    gNullScriptPtr[0] = 0;
    memset(gStdScripts, 0, sizeof(gStdScripts));
}

ScriptAsm *ScriptTest::Begin(const char *name)
{
    ScriptAsmBegin(&asm_, gScriptTestStorage, sizeof(gScriptTestStorage), name);
    return &asm_;
}

void ScriptTest::Finish()
{
    ScriptAsmFinish(&asm_);
}

PcAddr ScriptTest::At(const char *label) const
{
    return ScriptAsmLabelAddr(&asm_, label);
}

// Returns the frame, counted from 1, on which the script context first reported that it was not
// running. A script still running after the limit also gives maxFrames, so pass a limit above the
// expected count to tell the two apart.
int ScriptTest::StepFrames(int maxFrames)
{
    for (int frame = 1; frame <= maxFrames; frame++)
        if (!ScriptContext_RunScript())
            return frame;
    return maxFrames;
}

void ScriptTest::SetMapScripts(PcAddr table)
{
    gMapHeader.mapScripts = table;
}

}   // namespace orvane_test
