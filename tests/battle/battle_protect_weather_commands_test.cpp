// The protection, weather and side-condition commands: protection's halving
// chance, the weather setters and weather damage, screens, mist, safeguard
// and spikes, rapid spin's freeing, perish song, future attacks, wishes, the
// party heal, sunlight recovery, the weather ball's type and the sports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter/battle_critter.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "heap_support.h"
#include "system/heap.h"
#include "system/random.h"

using namespace attack_world;

// Runs one battle script command at a time and checks the battle globals it leaves behind. The
// fixture assembles the command into this store with a success ending and a failure ending, steps
// it once through HandleAction_RunBattleScript, and the tests read from the script pointer which
// ending was reached. Table tests set the globals from a row, run the command and compare. Battle
// state lives outside the script, so a second run without a reset shows what repeated use does.
// The longest command takes 6 bytes, so 64 hold it and both endings.
#define PROTECT_WEATHER_STORE_SIZE 64
PC_SCRIPT_STORAGE(gProtectWeatherStore, PROTECT_WEATHER_STORE_SIZE);

namespace {

constexpr u16 kProtectA = 182, kProtectB = 197, kEndure = 203;   // the protection moves
constexpr u16 kSoundHeal = 215, kOtherHeal = 312;                // the party heals
constexpr u16 kFutureAttackA = 248, kFutureAttackB = 353;
constexpr u16 kMudHalver = 300, kWaterHalver = 346;   // effects 201 and 209
// The tests give these abilities to battlers to switch a rule off: 13 stops the weather's effects,
// 8 stops sandstorm damage, and 43 keeps its holder out of the perish count and the sound heal.
constexpr u8 kSoundproof = 43, kWeatherCancel = 13, kSandImmune = 8;

// Shares the setup and the one-command runner. A test fills the globals, calls RunOne with the
// command and its encoded length, then asks Advanced or Failed where the script pointer stands.
// The length has to match the command's encoding, because both checks compute their addresses from
// it.
class ProtectWeather : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        // The heap is set up before AllocateBattleResources and the resources are released in
        // TearDown, so each test begins with its own battle structures.
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallTypeChart();
        InstallMoves();
        // The arguments after the move number are power, type, accuracy and effect. The two
        // protection moves share effect 111 while endure has 116, which lets the tests expect a
        // different status bit from the same command.
        SetMove(kProtectA, 0, kNormal, 0, 111);
        SetMove(kProtectB, 0, kNormal, 0, 111);
        SetMove(kEndure, 0, kNormal, 0, 116);
        SetMove(kMudHalver, 0, kNormal, 0, 201);
        SetMove(kWaterHalver, 0, kNormal, 0, 209);
        SetMove(kFutureAttackA, 80, kWater, 100, 148);
        SetMove(kFutureAttackB, 120, kSteel, 100, 148);
        ResetPipelineState();
    }
    void TearDown() override
    {
        // Clears the global observer hook so that none stays set for the next test.
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Lays out the command at the start of the store, BS_end directly after it, and BS_end2 under
    // the label "fail", which a command with a failure address can jump to. Nothing in the battle
    // state is reset here, so callers may run a command twice to test its second use.
    void RunOne(const std::function<void(ScriptAsm *)> &command, u32 length)
    {
        length_ = length;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        Load(gProtectWeatherStore, sizeof(gProtectWeatherStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "fail");
            BS_end2(a);
        });
        // Pending controller work would hold the script back, so the flags are cleared before the
        // single step.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    PcAddr Start() const { return PcAddrOf(gProtectWeatherStore); }
    // After success the pointer rests on BS_end, right behind the command. With a 5-byte command
    // that is Start() + 5.
    bool Advanced() const { return gBattlescriptCurrInstr == Start() + length_; }
    // BS_end is one byte long, so the failure ending lies one past it: Start() + 6 for a 5-byte
    // command. Commands without a failure address report failure through the result flags instead
    // and still count as advanced.
    bool Failed() const { return gBattlescriptCurrInstr == Start() + length_ + 1; }
    // Commands leave a small number here that tells their outcomes apart; the tables below call it
    // the chooser.
    static u8 Chooser() { return gBattleCommunication[5]; }
    u32 length_ = 1;
};

// A seed whose next draw lies in (low, high].
u32 SeedDrawIn(u32 low, u32 high)
{
    // The low bound is excluded and the high one included, so neighbouring ranges such as (0x1FFF,
    // 0x3FFF] and (0x3FFF, 0x7FFF] meet without overlapping. The seed is left in gRngValue, and
    // callers ignore the return value.
    return SeedWhere([=](u16 r) { return r > low && r <= high; });
}

// --- Protection ---

TEST_F(ProtectWeather, ConsecutiveProtectionHalvesItsChanceAndKeepsTheLastPastTheFourth)
{
    // Each use's draw just inside its rate (outside the next one's), or just
    // outside it (inside the one before).
    struct Use
    {
        u8 uses;         // protectUses before the command
        u16 lastMove;    // the user's last resulting move
        u32 low, high;   // the draw lies in (low, high]
        bool holds;
    };
    // A draw holds when it is no higher than the rate: 0xFFFF at 0 uses, 0x7FFF at 1, 0x3FFF at 2
    // and 0x1FFF from 3 on. With 2 uses a draw of 0x3FFF still holds and 0x4000 fails. The last
    // move varies to show that either protection move or endure continues the run; if endure did
    // not, its row would start again at the full rate and hold.
    const Use uses[] = {
        {0, kProtectA, 0xFFF0, 0xFFFF, true},
        {1, kProtectA, 0x3FFF, 0x7FFF, true},
        {1, kProtectB, 0x7FFF, 0xFFFF, false},
        {2, kProtectB, 0x1FFF, 0x3FFF, true},
        {2, kEndure, 0x3FFF, 0x7FFF, false},
        {3, kProtectA, 0x0FFF, 0x1FFF, true},
        {3, kProtectA, 0x1FFF, 0x3FFF, false},
        {4, kProtectA, 0x0FFF, 0x1FFF, true},
        {4, kProtectA, 0x1FFF, 0x3FFF, false},
        {9, kProtectA, 0x0FFF, 0x1FFF, true},
    };
    for (const Use &u : uses)
    {
        SCOPED_TRACE(testing::Message() << "uses " << (int)u.uses << " holds " << u.holds);
        ResetPipelineState();
        gCurrentMove = kProtectA;
        gDisableStructs[0].protectUses = u.uses;
        gLastResultingMoves[0] = u.lastMove;
        SeedDrawIn(u.low, u.high);
        RunOne([](ScriptAsm *a) { BS_setprotectlike(a); }, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gProtectStructs[0].protected_, u.holds ? 1u : 0u);
        // Success raises the counter even past the last rate, so 9 becomes 10, while failure drops
        // it to 0 and makes the next attempt certain again.
        EXPECT_EQ(gDisableStructs[0].protectUses, u.holds ? u.uses + 1 : 0);
        EXPECT_EQ(Chooser(), u.holds ? 0 : 2);
        EXPECT_EQ((gMoveResultFlags & MOVE_RESULT_MISSED) != 0, !u.holds);
    }
}

TEST_F(ProtectWeather, AnotherMoveResetsTheChanceAndActingLastFailsAfterItsDraw)
{
    struct Case
    {
        const char *name;
        u16 move;
        u16 lastMove;
        u8 actionNumber;
        bool holds;
        u8 chooser;
    };
    // The counter starts at 3 in each row and the last move is an ordinary one. In the third row
    // the reset rate would accept the draw, so the failure can come from the action number alone:
    // 1 is the last action when two battlers act.
    const Case cases[] = {
        {"another move in between makes it certain", kProtectA, kMoveNormal, 0, true, 0},
        {"endure sets its own bit", kEndure, kMoveNormal, 0, true, 1},
        {"acting last fails", kProtectA, kMoveNormal, 1, false, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gCurrentMove = c.move;
        gDisableStructs[0].protectUses = 3;
        gLastResultingMoves[0] = c.lastMove;
        gCurrentTurnActionNumber = c.actionNumber;
        // The highest draw: only a reset counter holds against it.
        SeedDrawIn(0xFFF0, 0xFFFF);
        // Takes one draw by hand to learn the generator's next state, then puts the seed back. The
        // command must end on that same state, so it draws exactly once, even when the user acts
        // last and the draw cannot help it.
        u32 seeded = gRngValue;
        Random();
        u32 afterOneDraw = gRngValue;
        gRngValue = seeded;
        RunOne([](ScriptAsm *a) { BS_setprotectlike(a); }, 1);
        EXPECT_EQ(gRngValue, afterOneDraw);
        // A holding row ends at 1 and not at 4, which shows that the counter went to 0 before it
        // was raised.
        EXPECT_EQ(gDisableStructs[0].protectUses, c.holds ? 1 : 0);
        EXPECT_EQ(gProtectStructs[0].protected_, c.holds && c.move == kProtectA ? 1u : 0u);
        EXPECT_EQ(gProtectStructs[0].endured, c.holds && c.move == kEndure ? 1u : 0u);
        EXPECT_EQ(Chooser(), c.chooser);
    }
}

// --- Weather ---

TEST_F(ProtectWeather, WeatherSettersReplaceEachOtherAndFailOnTheirOwn)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptAsm *)> command;
        u16 before;
        bool fails;
        u16 after;
        u8 chooser;
    };
    // Each setter fails on its own kind of weather, here mostly met in the lasting form, and
    // otherwise overwrites the whole value, so the old bit does not survive beside the new one.
    // Failure shares chooser 2, and each success has its own number.
    const Case cases[] = {
        {"rain replaces sun", [](ScriptAsm *a) { BS_setrain(a); }, 0x20, false, 0x1, 0},
        {"rain over lasting rain", [](ScriptAsm *a) { BS_setrain(a); }, 0x4, true, 0x4, 2},
        {"sandstorm replaces rain", [](ScriptAsm *a) { BS_setsandstorm(a); }, 0x1, false, 0x8, 3},
        {"sandstorm over a lasting one", [](ScriptAsm *a) { BS_setsandstorm(a); }, 0x10, true, 0x10, 2},
        {"sun replaces hail", [](ScriptAsm *a) { BS_setsunny(a); }, 0x80, false, 0x20, 4},
        {"sun over lasting sun", [](ScriptAsm *a) { BS_setsunny(a); }, 0x40, true, 0x40, 2},
        {"hail replaces a sandstorm", [](ScriptAsm *a) { BS_sethail(a); }, 0x8, false, 0x80, 5},
        {"hail over hail", [](ScriptAsm *a) { BS_sethail(a); }, 0x80, true, 0x80, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleWeather = c.before;
        // Starts from 2 so that both outcomes show: a new weather restarts the count at 5, and a
        // failed one must not extend what is already running.
        gWishFutureKnock.weatherDuration = 2;
        RunOne(c.command, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gBattleWeather, c.after);
        EXPECT_EQ(Chooser(), c.chooser);
        EXPECT_EQ((gMoveResultFlags & MOVE_RESULT_MISSED) != 0, c.fails);
        EXPECT_EQ(gWishFutureKnock.weatherDuration, c.fails ? 2 : 5);
    }
}

TEST_F(ProtectWeather, WeatherDamageSparesTheTypesAbilitiesAndHiddenBattlers)
{
    struct Case
    {
        const char *name;
        u16 weather;
        u8 type1, type2, ability;
        u16 maxHP;
        u32 status3;
        u32 battleType;
        u8 attacker;
        u8 absent;
        u8 otherAbility;
        s32 damage;
    };
    // Damage is a sixteenth of maxHP, rounded down but at least 1: 100 / 16 gives 6, 160 / 16
    // gives 10, and 15 / 16 gives 0, which is raised to 1. Spared battlers get 0. The type rows
    // use both type slots, since a match in either one is enough.
    const Case cases[] = {
        {"sandstorm", 0x8, kNeutral, kNeutral, 0, 100, 0, 0, 0, 0, 0, 6},
        {"sandstorm at maxHP 15", 0x8, kNeutral, kNeutral, 0, 15, 0, 0, 0, 0, 0, 1},
        {"sandstorm on a second type 8", 0x8, kNeutral, kSteel, 0, 100, 0, 0, 0, 0, 0, 0},
        {"sandstorm on a first type 5", 0x10, kTypeFive, kNeutral, 0, 100, 0, 0, 0, 0, 0, 0},
        {"sandstorm on type 4", 0x8, kNeutral, kGround, 0, 100, 0, 0, 0, 0, 0, 0},
        {"sandstorm on ability 8", 0x8, kNeutral, kNeutral, kSandImmune, 100, 0, 0, 0, 0, 0, 0},
        {"sandstorm underground", 0x8, kNeutral, kNeutral, 0, 100, STATUS3_UNDERGROUND, 0, 0, 0, 0, 0},
        {"hail", 0x80, kNeutral, kNeutral, 0, 160, 0, 0, 0, 0, 0, 10},
        {"hail on type 15", 0x80, kIce, kNeutral, 0, 160, 0, 0, 0, 0, 0, 0},
        {"hail underwater", 0x80, kNeutral, kNeutral, 0, 160, STATUS3_UNDERWATER, 0, 0, 0, 0, 0},
        {"hail with weather cancelled", 0x80, kNeutral, kNeutral, 0, 160, 0, 0, 0, 0, kWeatherCancel, 0},
        {"hail on a hidden ghost", 0x80, kNeutral, kNeutral, 0, 160, 0, BATTLE_TYPE_GHOST, 1, 0, 0, 0},
        {"hail on an unveiled ghost", 0x80, kNeutral, kNeutral, 0, 160, 0, 0xA000, 1, 0, 0, 10},
        {"hail on an absent battler", 0x80, kNeutral, kNeutral, 0, 160, 0, 0, 0, 1, 0, 0},
        {"no weather leaves the damage", 0, kNeutral, kNeutral, 0, 160, 0, 0, 0, 0, 0, 1234},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleWeather = c.weather;
        gBattleTypeFlags = c.battleType;
        gBattlerAttacker = c.attacker;
        BattleCritter &mon = gBattleCritters[c.attacker];
        mon.type1 = c.type1;
        mon.type2 = c.type2;
        mon.ability = c.ability;
        mon.maxHP = c.maxHP;
        gStatuses3[c.attacker] = c.status3;
        // The flags hold one bit per battler, so the row's 0 or 1 is shifted to the battler that
        // is being tested.
        gAbsentBattlerFlags = c.absent << c.attacker;
        // The weather-cancelling ability sits on the other battler, which shows that its holder
        // need not be the one taking the damage.
        gBattleCritters[c.attacker ^ 1].ability = c.otherAbility;
        // A value no row could compute. It tells a command that writes 0 for a spared battler from
        // one that leaves the damage alone, as happens without weather.
        gBattleMoveDamage = 1234;
        RunOne([](ScriptAsm *a) { BS_weatherdamage(a); }, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gBattleMoveDamage, c.damage);
    }
}

TEST_F(ProtectWeather, SunlightRecoveryAndTheWeatherBallByWeather)
{
    struct Case
    {
        const char *name;
        u16 weather;
        u8 otherAbility;
        u16 maxHP, hp;
        bool full;
        s32 heal;
        u8 ballType;
        u8 multiplier;
    };
    // Recovery is half of maxHP without weather, 20 / 30 of it in sun and a quarter in other
    // weather, negative because it heals. For maxHP 100 that is 50, 66 and 25; for maxHP 3 the
    // quarter rounds to 0 and is raised to 1. The ball's type is 0x80 plus the type number, so
    // type 15 gives 0x8F. The 0x100 row is weather to the recovery but matches none of the ball's
    // types.
    const Case cases[] = {
        {"no weather", 0, 0, 100, 10, false, -50, 0x80, 1},
        {"sun", 0x20, 0, 100, 10, false, -66, 0x8A, 2},
        {"rain", 0x1, 0, 100, 10, false, -25, 0x8B, 2},
        {"sandstorm", 0x8, 0, 100, 10, false, -25, 0x85, 2},
        {"hail", 0x80, 0, 100, 10, false, -25, 0x8F, 2},
        {"rain at maxHP 3 heals at least 1", 0x1, 0, 3, 1, false, -1, 0x8B, 2},
        {"sun cancelled", 0x20, kWeatherCancel, 100, 10, false, -50, 0x33, 1},
        {"a weather byte beyond the low byte", 0x100, 0, 100, 10, false, -25, 0x80, 1},
        {"full HP jumps", 0x20, 0, 100, 100, true, 0, 0x8A, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleWeather = c.weather;
        gBattleCritters[1].ability = c.otherAbility;
        gBattleCritters[0].maxHP = c.maxHP;
        gBattleCritters[0].hp = c.hp;
        gBattleMoveDamage = 0;
        RunOne([](ScriptAsm *a) { BS_recoverbasedonsunlight(a, ScrLabel("fail")); }, 5);
        EXPECT_EQ(Failed(), c.full);
        // The target becomes the user itself, and this is expected on the full HP jump as well.
        EXPECT_EQ(gBattlerTarget, 0);
        if (!c.full)
        {
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(gBattleMoveDamage, c.heal);
        }
        // A marker that shows whether the command writes the type at all. Cancelled weather leaves
        // 0x33 in place, while no weather writes 0x80; both leave the multiplier at 1.
        gBattleStruct->dynamicMoveType = 0x33;
        RunOne([](ScriptAsm *a) { BS_setweatherballtype(a); }, 1);
        EXPECT_EQ(gBattleStruct->dynamicMoveType, c.ballType);
        EXPECT_EQ(gBattleScripting.dmgMultiplier, c.multiplier);
    }
}

// --- Side conditions ---

TEST_F(ProtectWeather, ScreensMistAndSafeguardOnTheUsersSide)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptAsm *)> command;
        u32 battleType;
        u16 sideBefore;
        u8 mistBefore;
        u16 sideAfter;
        u8 chooser;
        u8 fails;   // the result flag on failure, 0 on success
        u8 which;   // the timer: 0 reflect, 1 light screen, 2 mist, 3 safeguard
    };
    const auto reflect = [](ScriptAsm *a) { BS_setreflect(a); };
    const auto light = [](ScriptAsm *a) { BS_setlightscreen(a); };
    const auto mist = [](ScriptAsm *a) { BS_setmist(a); };
    const auto guard = [](ScriptAsm *a) { BS_setsafeguard(a); };
    // The reflect, light screen and safeguard rows fail on a side status bit that is already set.
    // Mist differs: its failing row has the timer at 2 and no bit set, so the timer decides, and
    // it reports MOVE_RESULT_FAILED with chooser 1.
    const Case cases[] = {
        {"reflect", reflect, 0, 0, 0, SIDE_STATUS_REFLECT, 1, 0, 0},
        {"reflect for two", reflect, BATTLE_TYPE_DOUBLE, 0, 0, SIDE_STATUS_REFLECT, 2, 0, 0},
        {"reflect twice", reflect, 0, SIDE_STATUS_REFLECT, 0, SIDE_STATUS_REFLECT, 0, MOVE_RESULT_MISSED, 0},
        {"light screen", light, 0, SIDE_STATUS_REFLECT, 0, SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN, 3, 0, 1},
        {"light screen for two", light, BATTLE_TYPE_DOUBLE, 0, 0, SIDE_STATUS_LIGHTSCREEN, 4, 0, 1},
        {"light screen twice", light, 0, SIDE_STATUS_LIGHTSCREEN, 0, SIDE_STATUS_LIGHTSCREEN, 0, MOVE_RESULT_MISSED, 1},
        {"mist", mist, 0, 0, 0, SIDE_STATUS_MIST, 0, 0, 2},
        {"mist with its timer running", mist, 0, 0, 2, 0, 1, MOVE_RESULT_FAILED, 2},
        {"safeguard", guard, 0, 0, 0, SIDE_STATUS_SAFEGUARD, 5, 0, 3},
        {"safeguard twice", guard, 0, SIDE_STATUS_SAFEGUARD, 0, SIDE_STATUS_SAFEGUARD, 0, MOVE_RESULT_MISSED, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattlersCount = 4;
        // Battler 3 belongs to side 1 and the target to side 0, so a command that used the
        // target's side, or the battler number as a side index, would show up in the checks below.
        gBattlerAttacker = 3;
        gBattlerTarget = 0;
        gBattleTypeFlags = c.battleType;
        gSideStatuses[1] = c.sideBefore;
        gSideTimers[1].mistTimer = c.mistBefore;
        RunOne(c.command, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gSideStatuses[1], c.sideAfter);
        EXPECT_EQ(gSideStatuses[0], 0);
        EXPECT_EQ(Chooser(), c.chooser);
        EXPECT_EQ(gMoveResultFlags, c.fails);
        // The timers are compared on success only, because the failing rows set just the status
        // bit or a mist timer of their own.
        if (c.fails == 0)
        {
            const SideTimer &t = gSideTimers[1];
            const u8 timers[] = {t.reflectTimer, t.lightscreenTimer, t.mistTimer, t.safeguardTimer};
            const u8 setters[] = {t.reflectBattlerId, t.lightscreenBattlerId, t.mistBattlerId, t.safeguardBattlerId};
            u8 timer = timers[c.which], by = setters[c.which];
            EXPECT_EQ(timer, 5);
            // The setter is stored as the battler, 3, and not as the side.
            EXPECT_EQ(by, 3);
        }
    }
}

TEST_F(ProtectWeather, SpikesPileToThreeLayersOnTheFoesSide)
{
    // The state is deliberately not reset between passes, so each run adds to the last: the amount
    // goes 1, 2, 3, and the fourth run jumps to "fail" and leaves it at 3.
    for (u8 layer = 1; layer <= 4; layer++)
    {
        SCOPED_TRACE(layer);
        RunOne([](ScriptAsm *a) { BS_trysetspikes(a, ScrLabel("fail")); }, 5);
        EXPECT_EQ(Failed(), layer == 4);
        EXPECT_EQ(gSideTimers[1].spikesAmount, layer < 4 ? layer : 3);
        EXPECT_EQ(gSideStatuses[1], SIDE_STATUS_SPIKES);
        EXPECT_EQ(gSideStatuses[0], 0);
        // This bit is set by the failing use alone; the three runs that lay spikes must leave it
        // clear.
        EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, layer == 4 ? 1u : 0u);
    }
}

TEST_F(ProtectWeather, ScreenRemovalClearsOnlyTheFoesScreens)
{
    struct Case
    {
        u8 reflectTimer, lightTimer;
        u8 anim;
    };
    // Timers decide here, not status bits. One running timer is enough to remove both screens, and
    // with both at 0 the bits stay although they are set.
    const Case cases[] = {{3, 0, 1}, {0, 2, 1}, {0, 0, 0}};
    for (const Case &c : cases)
    {
        ResetPipelineState();
        // Spikes share the status word with the screens, so they show that just the two screen
        // bits are cleared.
        gSideStatuses[1] = SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN | SIDE_STATUS_SPIKES;
        gSideTimers[1].reflectTimer = c.reflectTimer;
        gSideTimers[1].lightscreenTimer = c.lightTimer;
        gSideStatuses[0] = SIDE_STATUS_REFLECT;
        gSideTimers[0].reflectTimer = 4;
        // Starts at neither 0 nor 1, so the row that removes nothing proves that the command
        // writes 0 itself.
        gBattleScripting.animTurn = 7;
        RunOne([](ScriptAsm *a) { BS_removelightscreenreflect(a); }, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gSideStatuses[1], c.anim ? SIDE_STATUS_SPIKES
                                           : SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN | SIDE_STATUS_SPIKES);
        EXPECT_EQ(gSideTimers[1].reflectTimer, c.anim ? 0 : c.reflectTimer);
        EXPECT_EQ(gSideTimers[0].reflectTimer, 4);
        EXPECT_EQ(gBattleScripting.animTurn, c.anim);
        EXPECT_EQ(gBattleScripting.animTargetsHit, c.anim);
    }
}

TEST_F(ProtectWeather, RapidSpinFreesOneConditionARunAndComesBack)
{
    // Each freeing script returns to the command.
    for (u8 *label : {BattleScript_WrapFree, BattleScript_LeechSeedFree, BattleScript_SpikesFree})
        battle_world::AssembleBattleScript(label, "freed", [](ScriptAsm *a) { BS_return(a); });
    gBattlersCount = 4;
    gBattlerTarget = 3;
    // 0x4000 is part of the wrap state and must go, while focus energy in the same word must stay.
    gBattleCritters[0].status2 = 0x4000 | STATUS2_FOCUS_ENERGY;
    gBattleStruct->wrappedBy[0] = 1;
    // The wrapping move is kept as two bytes, low byte first, so battler 0 uses entries 0 and 1.
    gBattleStruct->wrappedMove[0] = (u8)kMoveFire;
    gBattleStruct->wrappedMove[1] = (u8)(kMoveFire >> 8);
    // The 1 beside the leech seed bit is seed data in the same word. It has to vanish together
    // with the bit, while the rooted state remains.
    gStatuses3[0] = STATUS3_LEECHSEED | 1 | STATUS3_ROOTED;
    gSideStatuses[0] = SIDE_STATUS_SPIKES | SIDE_STATUS_REFLECT;
    gSideTimers[0].spikesAmount = 2;
    RunOne([](ScriptAsm *a) { BS_rapidspinfree(a); }, 1);

    EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_WrapFree));
    // The command pushes its own address and not the next one. The freeing script's return
    // therefore runs it again, and it finds the next condition: wrap first, then leech seed, then
    // spikes.
    EXPECT_EQ(StackTop(), Start());
    EXPECT_EQ(gBattleCritters[0].status2, STATUS2_FOCUS_ENERGY);
    EXPECT_EQ(gBattlerTarget, 1);
    // The previous target, 3, is kept here because the target itself now names the wrapper,
    // battler 1.
    EXPECT_EQ(gBattleScripting.battler, 3);
    // The buffer holds the marker 0xFD, kind 2, the move number low byte first, and the terminator
    // 0xFF.
    const u8 text[] = {0xFD, 2, (u8)kMoveFire, (u8)(kMoveFire >> 8), 0xFF};
    EXPECT_EQ(memcmp(gBattleTextBuff1, text, sizeof(text)), 0);
    EXPECT_EQ(gStatuses3[0] & STATUS3_LEECHSEED, STATUS3_LEECHSEED);

    // Runs on until the script reaches this label. On the way the wrap script returns and the
    // command runs a second time, so the seed is already gone while the spikes are still there.
    RunScript(BattleScriptLabel(BattleScript_LeechSeedFree));
    EXPECT_EQ(gStatuses3[0], STATUS3_ROOTED);
    EXPECT_EQ(gSideStatuses[0], SIDE_STATUS_SPIKES | SIDE_STATUS_REFLECT);

    RunScript(BattleScriptLabel(BattleScript_SpikesFree));
    EXPECT_EQ(gSideStatuses[0], SIDE_STATUS_REFLECT);
    EXPECT_EQ(gSideTimers[0].spikesAmount, 0);

    // With nothing left to free, the command passes on to the byte after itself, and each pushed
    // address has been popped again.
    RunScript(Start() + 1);
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 1);
    EXPECT_EQ(gBattleResources->battleScriptsStack->size, 0);
}

// --- Delayed effects ---

TEST_F(ProtectWeather, PerishSongCountsEveryoneAndFailsWhenNoneIsLeft)
{
    // Battlers 0 and 1 can be given the count, 2 already has one and 3 is soundproof. The user is
    // counted too. The existing timer of 1 must not be lifted back to 3.
    gBattlersCount = 4;
    gBattleCritters[3].ability = kSoundproof;
    gStatuses3[2] = STATUS3_PERISH_SONG;
    gDisableStructs[2].perishSongTimer = 1;
    RunOne([](ScriptAsm *a) { BS_trysetperishsong(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Advanced());
    for (u8 b = 0; b < 2; b++)
    {
        EXPECT_TRUE(gStatuses3[b] & STATUS3_PERISH_SONG);
        EXPECT_EQ(gDisableStructs[b].perishSongTimer, 3);
        EXPECT_EQ(gDisableStructs[b].perishSongTimerStartValue, 3);
    }
    EXPECT_EQ(gDisableStructs[2].perishSongTimer, 1);
    EXPECT_EQ(gStatuses3[3], 0u);
    // Now three battlers hold a count and the fourth is immune. Nobody new can be affected, which
    // is what makes the command fail.
    RunOne([](ScriptAsm *a) { BS_trysetperishsong(a, ScrLabel("fail")); }, 5);
    EXPECT_TRUE(Failed());
}

TEST_F(ProtectWeather, FutureAttackStoresItsDamageOnce)
{
    struct Case
    {
        const char *name;
        u16 move;
        bool helpingHand;
        u8 chooser;
    };
    // The order matters: the first row stores the plain damage that the helped third row is
    // compared with.
    const Case cases[] = {
        {"the first move", kFutureAttackA, false, 0},
        {"the second move", kFutureAttackB, false, 1},
        {"a helped first move", kFutureAttackA, true, 0},
    };
    s32 plain = 0;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gCurrentMove = c.move;
        gProtectStructs[0].helpingHand = c.helpingHand;
        RunOne([](ScriptAsm *a) { BS_trysetfutureattack(a, ScrLabel("fail")); }, 5);
        EXPECT_TRUE(Advanced());
        // The entries are indexed by the target, 1, while the attacker is stored as a value.
        EXPECT_EQ(gWishFutureKnock.futureSightCounter[1], 3);
        EXPECT_EQ(gWishFutureKnock.futureSightAttacker[1], 0);
        EXPECT_EQ(gWishFutureKnock.futureSightMove[1], c.move);
        EXPECT_EQ(Chooser(), c.chooser);
        s32 damage = gWishFutureKnock.futureSightDmg[1];
        EXPECT_GT(damage, 0);
        if (c.move == kFutureAttackA && !c.helpingHand)
            plain = damage;
        if (c.helpingHand)
        {
            // Helping hand multiplies by 15 / 10 in whole numbers, so the product is formed first
            // and the result rounds down: 25 would become 37.
            EXPECT_EQ(damage, plain * 15 / 10);
        }
        // A second use while the counter runs has to fail without touching the damage stored by
        // the first.
        RunOne([](ScriptAsm *a) { BS_trysetfutureattack(a, ScrLabel("fail")); }, 5);
        EXPECT_TRUE(Failed());
        EXPECT_EQ(gWishFutureKnock.futureSightDmg[1], damage);
    }
}

TEST_F(ProtectWeather, WishesAreMadeOnceAndComeTrueWithAtLeastOneHp)
{
    gBattlerPartyIndexes[0] = 4;
    // The command takes 6 bytes: the opcode, a mode byte and the four-byte address. Mode 0 makes a
    // wish for the user and records its party slot, 4; the running counter then makes the repeat
    // fail.
    RunOne([](ScriptAsm *a) { BS_trywish(a, 0, ScrLabel("fail")); }, 6);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gWishFutureKnock.wishCounter[0], 2);
    EXPECT_EQ(gWishFutureKnock.wishCritterId[0], 4);
    RunOne([](ScriptAsm *a) { BS_trywish(a, 0, ScrLabel("fail")); }, 6);
    EXPECT_TRUE(Failed());

    struct Case
    {
        u16 maxHP, hp;
        bool full;
        s32 heal;
    };
    // The heal is half of maxHP, at least 1: 1 / 2 gives 0 and is raised to 1. It is not trimmed
    // to the missing HP, so 99 of 100 still gives 50. The full HP row jumps to "fail" but expects
    // the heal and the text, so both are written before that check.
    const Case cases[] = {{1, 0, false, -1}, {100, 99, false, -50}, {100, 100, true, -50}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.maxHP);
        gBattlerTarget = 1;
        gWishFutureKnock.wishCritterId[1] = 3;
        gBattleCritters[1].maxHP = c.maxHP;
        gBattleCritters[1].hp = c.hp;
        RunOne([](ScriptAsm *a) { BS_trywish(a, 1, ScrLabel("fail")); }, 6);
        EXPECT_EQ(Failed(), c.full);
        EXPECT_EQ(gBattleMoveDamage, c.heal);
        // Kind 4 is followed by the battler, 1, and the party slot of the wish's maker, 3.
        const u8 text[] = {0xFD, 4, 1, 3, 0xFF};
        EXPECT_EQ(memcmp(gBattleTextBuff1, text, sizeof(text)), 0);
    }

    // A mode that is neither ends the script instead of running again.
    testing::internal::CaptureStderr();
    RunOne([](ScriptAsm *a) { BS_trywish(a, 2, ScrLabel("fail")); }, 6);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    EXPECT_NE(err.find("wish mode"), std::string::npos) << err;
    // One newline means that the message is reported once; a script stuck on the bad mode would
    // repeat it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// --- Party heal and the sports ---

TEST_F(ProtectWeather, TheSoundPartyHealSparesSoundproofCreatures)
{
    // Benched creatures have no battle entry, so their ability has to come from the species table;
    // battlers on the field have theirs set directly below.
    gSpeciesInfo[battle_world::kSlow].abilities[0] = kSoundproof;
    struct Case
    {
        const char *name;
        u16 move;
        u8 userAbility, partnerAbility;
        u8 chooser;
        u8 mask;
        bool userCured, partnerCured;
    };
    // Each mask bit is a party slot to be cured. The user is slot 0, the partner slot 1, slot 2 is
    // a soundproof species, 3 is empty, 4 an egg and 5 an ordinary creature. A soundproof user
    // leaves slots 1 and 5, which is 0x22; a soundproof partner leaves 0 and 5, which is 0x21. The
    // other heal asks no questions and sends 0x3F.
    const Case cases[] = {
        {"the sound heal, a soundproof user", kSoundHeal, kSoundproof, 0, 1, 0x22, false, true},
        {"the sound heal, a soundproof partner", kSoundHeal, 0, kSoundproof, 2, 0x21, true, false},
        {"the other heal cures everyone", kOtherHeal, kSoundproof, kSoundproof, 4, 0x3F, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattlersCount = 4;
        gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
        gCurrentMove = c.move;
        // Ties battlers 0 and 2 to party slots 0 and 1, so their battle abilities decide those two
        // bits of the mask.
        gBattlerPartyIndexes[0] = 0;
        gBattlerPartyIndexes[2] = 1;
        ZeroPlayerPartyCritters();
        // Slot 2's species is soundproof, slot 3 is empty, slot 4 an egg.
        gPlayerParty[0] = battle_world::MakeCritter(battle_world::kSwift, 10);
        gPlayerParty[1] = battle_world::MakeCritter(battle_world::kSwift, 10);
        gPlayerParty[2] = battle_world::MakeCritter(battle_world::kSlow, 10);
        gPlayerParty[4] = battle_world::MakeCritter(battle_world::kSwift, 10);
        u8 egg = 1;
        SetCritterData(&gPlayerParty[4], CRITTER_FIELD_IS_EGG, &egg);
        gPlayerParty[5] = battle_world::MakeCritter(battle_world::kSwift, 10);
        gBattleCritters[0].ability = c.userAbility;
        gBattleCritters[2].ability = c.partnerAbility;
        for (u8 b : {0, 2})
        {
            gBattleCritters[b].status1 = STATUS1_BURN;
            gBattleCritters[b].status2 = STATUS2_NIGHTMARE | STATUS2_FOCUS_ENERGY;
        }
        gBattleCritters[1].status1 = STATUS1_BURN;
        RunOne([](ScriptAsm *a) { BS_healpartystatus(a); }, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(Chooser(), c.chooser);
        EXPECT_EQ(gBattleCritters[0].status1 == 0, c.userCured);
        EXPECT_EQ(gBattleCritters[2].status1 == 0, c.partnerCured);
        // Nightmare is lifted together with the main status, while focus energy stays in either
        // case.
        EXPECT_EQ(gBattleCritters[0].status2, c.userCured ? STATUS2_FOCUS_ENERGY : STATUS2_NIGHTMARE | STATUS2_FOCUS_ENERGY);
        EXPECT_EQ(gBattleCritters[1].status1, STATUS1_BURN);
        // Stops here unless exactly one message was sent, since the checks below index into it.
        // That one message covers the whole party through its mask, followed by four zero bytes as
        // the new status.
        ASSERT_EQ(sSent.size(), 1u);
        EXPECT_EQ(sSent[0].battler, 0);
        EXPECT_EQ(sSent[0].command, CONTROLLER_SETCRITTERDATA);
        EXPECT_EQ(sSent[0].bytes[1], REQUEST_STATUS_BATTLE);
        EXPECT_EQ(sSent[0].bytes[2], c.mask);
        const u8 zero[4] = {};
        EXPECT_EQ(memcmp(&sSent[0].bytes[3], zero, 4), 0);
        if (c.move == kSoundHeal)
        {
            EXPECT_EQ(gBattleScripting.battler, 2);
        }
    }
}

TEST_F(ProtectWeather, SportsSetTheirHalverOnce)
{
    struct Case
    {
        u16 move;
        u32 bit;
        u8 chooser;
    };
    // The two moves differ only in their effect, 201 or 209, and that has to lead to different
    // bits and choosers. Each row starts from a reset state, so the second run fails on the bit
    // the first one set.
    const Case cases[] = {{kMudHalver, STATUS3_MUDSPORT, 0}, {kWaterHalver, STATUS3_WATERSPORT, 1}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.move);
        ResetPipelineState();
        gCurrentMove = c.move;
        RunOne([](ScriptAsm *a) { BS_settypebasedhalvers(a, ScrLabel("fail")); }, 5);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gStatuses3[0], c.bit);
        EXPECT_EQ(Chooser(), c.chooser);
        RunOne([](ScriptAsm *a) { BS_settypebasedhalvers(a, ScrLabel("fail")); }, 5);
        EXPECT_TRUE(Failed());
    }
}

}   // namespace
