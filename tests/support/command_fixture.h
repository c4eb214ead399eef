// A fixture for the battle script command tests: the battle world with its
// scripts and moves, a fresh heap and battle resources, and one command run
// from a store of the test's own (followed by an end and, at "to", a second
// end), so a test can tell whether the command went on or jumped.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "attack_world.h"
#include "battle_world.h"
#include "system/heap.h"

namespace attack_world {

class CommandFixture : public ::testing::Test
{
protected:
    CommandFixture(u8 *store, u32 size) : store_(store), size_(size) {}

    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallMoves();
        ResetPipelineState();
    }
    void TearDown() override
    {
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Runs the one command of the given length from the store.
    void RunOne(const std::function<void(ScriptAsm *)> &command, u32 length)
    {
        length_ = length;
        sSent.clear();
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        Load(store_, size_, [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "to");
            BS_end2(a);
        });
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    PcAddr Start() const { return PcAddrOf(store_); }
    bool Advanced() const { return gBattlescriptCurrInstr == Start() + length_; }
    bool Jumped() const { return gBattlescriptCurrInstr == Start() + length_ + 1; }

    u32 length_ = 1;

private:
    u8 *store_;
    u32 size_;
};

}   // namespace attack_world
