// Fixture of the specials' tests: the script engine's fixture with the
// creature world installed, a party builder, a seeded random generator, a
// play-time setter, the traced calls and specials run through
// assembled scripts.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "critter/critterdex.h"
#include "gfx/string_util.h"
#include "critter_world.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/specials.h"
#include "script_support.h"
#include "system/random.h"

namespace orvane_test {

// The traced calls, in order.
inline std::vector<std::string> gSpecialsTestCalls;

inline void RecordSpecialsTestCall(const char *name)
{
    gSpecialsTestCalls.push_back(name);
}

class SpecialsTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Tasks an earlier case left (a battle start, a warp, a flash
        // effect) would run in this case's frames and change its callbacks.
        ResetTasks();
        critter_world::Install();
        memset(gEnemyParty, 0, sizeof(gEnemyParty));
        gRngValue = 0x12345678;
        gSpecialsTestCalls.clear();
        gFieldCallTrace = RecordSpecialsTestCall;
        // The number formatting's digit tables.
        for (u8 d = 0; d < 10; d++)
            sDigits[d] = (u8)(CHAR_0 + d);
        s32 power = 1;
        for (int i = 0; i < 10; i++)
        {
            sPowersOfTen[i] = power;
            if (i < 9)
                power *= 10;
        }
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        ScriptTest::TearDown();
    }

    // A new creature of the species and level in the next party slot; its
    // slot.
    u8 AddToParty(u16 species, u8 level = 10)
    {
        u8 slot = CalculatePlayerPartyCount();
        CreateCritter(&gPlayerParty[slot], species, level, 0, TRUE, 0x1000u + slot, OT_ID_PLAYER_ID, 0);
        CalculatePlayerPartyCount();
        return slot;
    }

    void FillParty(u16 species = critter_world::kPlain)
    {
        while (CalculatePlayerPartyCount() < PARTY_SIZE)
            AddToParty(species);
    }

    // Every box slot holds a creature.
    void FillBoxes()
    {
        for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
            for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
                CreateBoxCritter(GetBoxedCritterPtr(box, pos), critter_world::kPlain, 5, 0, TRUE, 0, OT_ID_PLAYER_ID,
                                 0);
    }

    static void SetPlayTime(u16 hours)
    {
        gSaveBlock2Ptr->playTimeHours = hours;
    }

    static u32 Field(u8 slot, s32 field)
    {
        return GetCritterData3(&gPlayerParty[slot], field, nullptr);
    }

    template <typename T>
    static void SetField(u8 slot, s32 field, T value)
    {
        SetCritterData(&gPlayerParty[slot], field, &value);
    }

    // Runs `special n` to its end.
    void RunSpecial(u16 n)
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_special(a, n);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        StepFrames(4);
    }

    // Runs `specialvar var n` to its end; the variable's value afterwards.
    u16 RunSpecialVar(u16 n, u16 var = 0x8000)
    {
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        SA_specialvar(a, var, n);
        SA_end(a);
        Finish();
        ScriptContext_SetupScriptAt(At("start"));
        StepFrames(4);
        return VarGet(var);
    }

    // A seed whose first `count` draws all come up even (coin "no").
    static u32 SeedWithEvenDraws(int count)
    {
        for (u32 seed = 1;; seed++)
        {
            gRngValue = seed;
            bool even = true;
            for (int i = 0; i < count && even; i++)
                even = (Random() & 1) == 0;
            if (even)
                return seed;
        }
    }
};

}   // namespace orvane_test
