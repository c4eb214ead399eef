// Fixture of the script engine's tests: clean save blocks and engine state,
// storage to assemble scripts into, a frame stepper, a map header with script
// tables and registered natives.
#pragma once
#include <gtest/gtest.h>

#include "script/script.h"
#include "script/script_asm.h"

namespace orvane_test {

#define SCRIPT_TEST_STORAGE_SIZE 8192

// Writable game data for the pointer commands.
extern u8 gScriptTestBytes[4];
// Calls of the natives so far.
extern u32 gScriptTestNativeCalls;
// Registered: counts a call and reports done.
bool8 ScriptTestNativeDone(void);
// Registered: counts a call and never reports done.
bool8 ScriptTestNativeNever(void);
// Not registered: counts a call (it must never be called).
bool8 ScriptTestNativeUnregistered(void);

class ScriptTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a script in the test storage (a script storage object).
    ScriptAsm *Begin(const char *name = "test");
    // Finishes it; the address of a label.
    void Finish();
    PcAddr At(const char *label) const;
    // Runs the global context a frame at a time until it ends or maxFrames
    // pass; the frames it ran (the last one ended it).
    int StepFrames(int maxFrames);
    // Points the current map header at a map script table.
    void SetMapScripts(PcAddr table);

    ScriptAsm asm_;
};

}   // namespace orvane_test
