// Fainting and experience: the faint check with destiny bond and grudge, the
// experience shares as a table (participants, the exp share, the booster, the
// trainer and trade bonuses, level 100, nobody standing), a gain over several
// levels with its level-ups and battle-copy refreshes, the level-up banner's
// frames and icon, and the check for a lost side.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "game_reset.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/heap.h"
#include "system/main.h"

using attack_world::Sent;
using attack_world::sSent;

// Room for one assembled script. Each Load in this document writes into this same storage, so a
// test holds one script at a time, and a script that outgrows 64 bytes needs a larger size here.
#define EXP_TEST_STORE_SIZE 64
PC_SCRIPT_STORAGE(gExpTestStore, EXP_TEST_STORE_SIZE);

namespace {

// Message id printed by the level-up script the fixture assembles. Tests count level-ups by
// looking for it, so it has to differ from kExpGained.
constexpr u16 kLevelUpString = 0x1E0;
// Tag looked up for both the icon's tiles and its palette, to check that neither stays loaded
// after the banner.
constexpr u16 kIconTag = 55130;
// Id of the message getexp sends for a gain. One is expected per creature that receives
// experience, not per update, so a gain that continues after a level-up adds no second one.
constexpr u8 kExpGained = 13;

// A message and the three text buffers as they were when it was sent.
struct Printed
{
    // Battler the print command was sent for. In doubles this shows which side of the field a gain
    // is credited to.
    u8 battler;
    u16 id;
    std::vector<u8> buff1, buff2, buff3;
};

// Filled by ObserveExp in sending order and emptied by SetUp, so the messages of one table case do
// not leak into the next.
std::vector<Printed> sPrinted;

// Takes the place of the plain attack_world observer for the fixture. It passes each command on
// first, so the record the tests read from sSent goes on being kept, and then saves print commands
// with their text.
void ObserveExp(u8 battler, u8 command)
{
    attack_world::Observe(battler, command);
    if (command == CONTROLLER_PRINTSTRING)
    {
        // The id lies little-endian in bytes 2 and 3 of the command. The text buffers are copied
        // here because getexp fills them again for the next creature; read after the script, they
        // would show the last gain alone. Ten bytes cover the longest buffer compared, which is
        // nine.
        const u8 *a = gBattleBufferA[battler];
        sPrinted.push_back(Printed{battler, (u16)(a[2] | a[3] << 8),
                                   std::vector<u8>(gBattleTextBuff1, gBattleTextBuff1 + 10),
                                   std::vector<u8>(gBattleTextBuff2, gBattleTextBuff2 + 10),
                                   std::vector<u8>(gBattleTextBuff3, gBattleTextBuff3 + 10)});
    }
}

class Experience : public ::testing::Test
{
protected:
    // Tables call this again at the start of each case, on top of the framework's own call before
    // the test body. It therefore has to rebuild whatever a case may change and must cope with
    // running twice with no TearDown between.
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        battle_world::InstallExperienceWorld();
        // No windows or backgrounds: a whole battle an earlier case ran
        // leaves the battle's, and the level-up box's copies would then wait
        // on a queue nothing here carries out.
        orvane_test::ResetGamePools();
        AllocateBattleResources();
        attack_world::ResetPipelineState();
        // Comes after ResetPipelineState so that the hook set here is the one in force while the
        // scripts run.
        gBattleCommandObserver = ObserveExp;
        sPrinted.clear();
        ZeroPlayerPartyCritters();
        ZeroEnemyPartyCritters();
        // The foe whose defeat gives the experience. Its item and ability are nonzero so that
        // getexp's clearing of them can be seen.
        gBattleCritters[1].species = battle_world::kExpFoe;
        gBattleCritters[1].level = 10;
        gBattleCritters[1].item = 5;
        gBattleCritters[1].ability = 9;
        // A party index other than 0 shows that givenExpCritters is marked by the foe's party
        // slot, as 1 << 3, and not by its battler number.
        gBattlerPartyIndexes[1] = 3;
        // Participants are given as a bit mask of player party slots. Clearing it means a test has
        // to name its own participants.
        memset(gSentCrittersToOpponent, 0, sizeof(gSentCrittersToOpponent));
        gLeveledUpInBattle = 0;
        gExpShareExp = 0;
        gMain.newKeys = 0;
        gBattle_BG2_X = 0;
        // The level-up script is cut down to one message and a return, so a level-up leaves a
        // countable mark and getexp can go on. Tests that want the box assemble the label again.
        AssembleBattleScript(BattleScript_LevelUp, "LevelUp", [](ScriptAsm *a) {
            BS_printstring(a, kLevelUpString);
            BS_return(a);
        });
    }
    void TearDown() override
    {
        // The hook is dropped before the battle memory is freed, so nothing sent later reaches
        // ObserveExp.
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        // Called for every test, although the sprite data is allocated in UsePlayerController
        // alone, so it also runs where that helper was not used.
        FreeBattleSpritesData();
        FreeBattleResources();
    }
    static void AssembleBattleScript(u8 *label, const char *name, const std::function<void(ScriptAsm *)> &build)
    {
        battle_world::AssembleBattleScript(label, name, build);
    }
    // getexp for battler 1 (the target), then end.
    static void LoadGetExp()
    {
        // The operand 0 selects the target, whose creature is the one that fainted. State such as
        // participants, battle type and yields must be in place before the script runs, not before
        // it is loaded.
        attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [](ScriptAsm *a) {
            BS_getexp(a, 0);
            BS_end(a);
        });
    }
    // The experience updates sent, as (battler, slot, amount).
    static std::vector<std::vector<int>> Updates()
    {
        std::vector<std::vector<int>> list;
        // Keeps the sending order, which is part of what the tests compare. After a level-up
        // getexp sends the rest of the gain as a further update, so one creature can appear more
        // than once.
        for (const Sent &s : sSent)
            if (s.command == CONTROLLER_EXPUPDATE)
                list.push_back({s.battler, s.bytes[1], s.Word(2)});
        return list;
    }
    // The player controller with no pictures or healthboxes on the scene.
    static void UsePlayerController()
    {
        // Old tasks are cleared first, because RunTasks in the frame loop would otherwise run
        // whatever an earlier test left behind.
        ResetTasks();
        AllocateBattleSpritesData();
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            // MAX_SPRITES is one past the last sprite index and stands for no sprite, so no
            // battler points at a real entry of gSprites.
            gHealthboxSpriteIds[b] = MAX_SPRITES;
            gBattlerSpriteIds[b] = MAX_SPRITES;
            // Each battler gets the player's handler, so an experience update is carried out
            // whichever battler getexp addresses, for example battler 2 in a double.
            gBattlerControllerFuncs[b] = PlayerBufferRunCommand;
        }
    }
    // Runs the loaded script until the action ends; the player controller
    // runs the experience updates and every other command is taken as done.
    // Calls onFrame after each frame.
    static void RunWithPlayerController(const std::function<void()> &onFrame = [] {})
    {
        // The step limit turns a script that waits for ever into a failed assertion below instead
        // of a hang.
        for (int step = 0; step < 2000 && gCurrentActionFuncId != B_ACTION_TRY_FINISH; step++)
        {
            // One frame: the script first, then the controllers answering what it sent, then tasks
            // and sprites, and last the caller's look at the result. onFrame therefore sees the
            // state at the end of the frame.
            HandleAction_RunBattleScript();
            for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            {
                // A set bit means the battler still has a command to carry out, and the script
                // waits on it. Battlers without one are skipped.
                if (!(gBattleControllerExecFlags & (1u << b)))
                    continue;
                if (gBattleBufferA[b][0] != CONTROLLER_EXPUPDATE)
                {
                    // Clearing the bit reports the command as finished at once, so messages and
                    // data requests cost no frames and need no scene.
                    gBattleControllerExecFlags &= ~(1u << b);
                    continue;
                }
                // The controller functions work on gActiveBattler, so it must be set before the
                // call. The update may take several frames; the bit stays set and the function is
                // called again until it is done.
                gActiveBattler = b;
                gBattlerControllerFuncs[b]();
            }
            RunTasks();
            AnimateSprites();
            onFrame();
        }
        // A fatal assertion in a helper leaves the helper alone. The calling test goes on with its
        // own checks after a failure here.
        ASSERT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    }
    static std::vector<const Printed *> Messages(u16 id)
    {
        // The pointers lead into sPrinted, so they are good until the next message is recorded or
        // the list is cleared. Callers fetch them after the script has ended.
        std::vector<const Printed *> list;
        for (const Printed &p : sPrinted)
            if (p.id == id)
                list.push_back(&p);
        return list;
    }
};

// --- Experience shares ---

TEST_F(Experience, EachCreatureGetsItsShareWithTheBonusesTruncatedOneByOne)
{
    // The defaults describe an untraded, standing creature of level 5 with no item, so {} in a
    // table row adds a plain party member.
    struct Slot
    {
        bool traded = false;
        u16 item = 0;
        u8 level = 5;
        bool fainted = false;
    };
    // One expected gain: the party slot, the amount after all bonuses, and the phrase id expected
    // in the second text buffer.
    struct Gain
    {
        int slot;
        int amount;
        u16 phrase;
    };
    struct Case
    {
        const char *name;
        std::vector<Slot> party;
        // Bit mask of the slots that battled: 0x1 is slot 0 alone, 0x3 slots 0 and 1.
        u8 sentIn;
        u32 battleType;
        u8 yield, foeLevel;
        std::vector<Gain> gains;
        // The two portions getexp leaves behind before any bonus: the one per participant and the
        // one per holder of the share. A holder that also battled receives their sum.
        u16 expValue, expShareExp;
        // Whether wildVictorySong is expected to be set. In the table it is set for the plain wild
        // battles and not for the trainer or demo battles.
        bool song;
    };
    // The second phrase is expected for a traded creature that gets its bonus. The booster item
    // and the trainer bonus raise the amount but keep the plain phrase.
    constexpr u16 kPlainPhrase = 329, kBoostPhrase = 330;
    const u16 share = battle_world::kItemExpShare, egg = battle_world::kItemLuckyEgg;
    // The base is yield x level / 7, picked to come out whole: 70 x 10 / 7 = 100 and 73 x 7 / 7 =
    // 73. With a holder of the share the base is halved first, 50 for the participants and 50 for
    // holders. A level-100 participant still counts in the division, so its 50 is lost and not
    // passed on. With no participant standing, the participants' portion is 1 instead of a
    // division by zero, while the holder still gets its 50.
    const Case cases[] = {
        {"one participant", {{}}, 0x1, 0, 70, 10, {{0, 100, kPlainPhrase}}, 100, 0, true},
        {"two participants split it", {{}, {}}, 0x3, 0, 70, 10,
         {{0, 50, kPlainPhrase}, {1, 50, kPlainPhrase}}, 50, 0, true},
        {"a share holder that did not battle gets the other half", {{}, {false, share}}, 0x1, 0, 70, 10,
         {{0, 50, kPlainPhrase}, {1, 50, kPlainPhrase}}, 50, 50, true},
        {"a participant holding the share gets both halves", {{false, share}, {}}, 0x1, 0, 70, 10,
         {{0, 100, kPlainPhrase}}, 50, 50, true},
        {"the booster adds half", {{false, egg}}, 0x1, 0, 70, 10, {{0, 150, kPlainPhrase}}, 100, 0, true},
        {"a trainer battle adds half", {{}}, 0x1, BATTLE_TYPE_TRAINER, 70, 10, {{0, 150, kPlainPhrase}}, 100, 0,
         false},
        // 73 x 1.5 = 109 (truncated), x 1.5 = 163; 73 x 2.25 would be 164.
        {"traded in a trainer battle: two truncated boosts", {{true}}, 0x1, BATTLE_TYPE_TRAINER, 73, 7,
         {{0, 163, kBoostPhrase}}, 73, 0, false},
        {"traded in the demo battle: no boost", {{true}}, 0x1, BATTLE_TYPE_CRITTERDUDE, 70, 10,
         {{0, 100, kPlainPhrase}}, 100, 0, false},
        {"a level-100 participant gets nothing and the next slot its share", {{false, 0, 100}, {}}, 0x3, 0, 70,
         10, {{1, 50, kPlainPhrase}}, 50, 0, true},
        {"nobody standing: each participant's share is 1", {{false, 0, 5, true}, {false, share}}, 0x1, 0, 70, 10,
         {{1, 50, kPlainPhrase}}, 1, 50, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh world for each row: item, ability, givenExpCritters and the recorded commands
        // are changed by the row before.
        SetUp();
        for (size_t i = 0; i < c.party.size(); i++)
        {
            const Slot &s = c.party[i];
            gPlayerParty[i] = s.traded ? battle_world::MakeTradedCritter(critter_world::kPlain, s.level)
                                       : battle_world::MakeCritter(critter_world::kPlain, s.level);
            critter_world::Set(&gPlayerParty[i], CRITTER_FIELD_HELD_ITEM, s.item);
            if (s.fainted)
                battle_world::SetHp(&gPlayerParty[i], 0);
        }
        // The yield is written into the shared species table for this row; the level goes into the
        // battle copy, since the foe here has no party creature behind it.
        gSpeciesInfo[battle_world::kExpFoe].expYield = c.yield;
        gBattleCritters[1].level = c.foeLevel;
        gSentCrittersToOpponent[0] = c.sentIn;
        gBattleTypeFlags = c.battleType;
        LoadGetExp();
        attack_world::RunScript(0, 256);

        std::vector<std::vector<int>> updates;
        // In these battles, none of them doubles, battler 0 is expected for every slot, even for a
        // creature that is not on the field.
        for (const Gain &g : c.gains)
            updates.push_back({0, g.slot, g.amount});
        EXPECT_EQ(Updates(), updates);
        std::vector<const Printed *> messages = Messages(kExpGained);
        // Must be fatal: the loop below indexes messages by the expected gains.
        ASSERT_EQ(messages.size(), c.gains.size());
        for (size_t i = 0; i < c.gains.size(); i++)
        {
            const Printed &m = *messages[i];
            const Gain &g = c.gains[i];
            // A text buffer starts with 0xFD, then the kind of content and its operands, and ends
            // with 0xFF. The nickname's operands are the battler, here 0, and the party slot.
            EXPECT_EQ(std::vector<u8>(m.buff1.begin(), m.buff1.begin() + 5),
                      (std::vector<u8>{0xFD, B_BUFF_CRITTER_NICK_WITH_PREFIX, 0, (u8)g.slot, 0xFF}))
                << i;
            EXPECT_EQ(std::vector<u8>(m.buff2.begin(), m.buff2.begin() + 5),
                      (std::vector<u8>{0xFD, B_BUFF_STRING, (u8)g.phrase, (u8)(g.phrase >> 8), 0xFF}));
            // The number's operands are its size of 4 bytes and a width of 5 digits, then the
            // value little-endian: 150 gives 150, 0, 0, 0. The amounts here stay below 65536, so
            // the two upper bytes are 0.
            EXPECT_EQ(std::vector<u8>(m.buff3.begin(), m.buff3.begin() + 9),
                      (std::vector<u8>{0xFD, B_BUFF_NUMBER, 4, 5, (u8)g.amount, (u8)(g.amount >> 8), 0, 0, 0xFF}));
        }
        EXPECT_EQ(gBattleStruct->expValue, c.expValue);
        EXPECT_EQ(gExpShareExp, c.expShareExp);
        EXPECT_EQ(gBattleStruct->wildVictorySong, c.song ? 1 : 0);
        // The foe's party slot is 3, so bit 3 is marked.
        EXPECT_EQ(gBattleStruct->givenExpCritters, 1u << 3);
        // The participants' mask is used up slot by slot, so a zero shows that getexp went through
        // the party to the end.
        EXPECT_EQ(gBattleStruct->sentInCritters, 0u);
        // The defeated battler's copy loses its item and ability; the script
        // goes on past the command.
        EXPECT_EQ(gBattleCritters[1].item, 0);
        EXPECT_EQ(gBattleCritters[1].ability, 0);
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        TearDown();
    }
}

TEST_F(Experience, NoExperienceForAPlayerSideFaintOrInBattlesWithoutIt)
{
    struct Case
    {
        const char *name;
        // Battler put in gBattlerTarget as the one that fainted: 0 is on the player's side, 1 on
        // the opponent's.
        u8 fainted;
        u32 battleType;
    };
    const Case cases[] = {
        {"the player's own creature fainted", 0, 0},
        {"a link battle", 1, BATTLE_TYPE_LINK},
        {"a safari battle", 1, BATTLE_TYPE_SAFARI},
        {"the tower", 1, BATTLE_TYPE_BATTLE_TOWER},
        {"the card-reader trainer", 1, BATTLE_TYPE_CARDSCAN_TRAINER},
        {"the trainer tower", 1, BATTLE_TYPE_TRAINER_TOWER},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // A standing participant is ready to receive experience, so an empty list of updates comes
        // from the case itself and not from a lack of takers.
        gPlayerParty[0] = battle_world::MakeCritter(critter_world::kPlain, 5);
        gSentCrittersToOpponent[0] = 1;
        gBattleTypeFlags = c.battleType;
        gBattlerTarget = c.fainted;
        // The item is nonzero to show that the fainted battler's copy is cleared even when no
        // experience is given.
        gBattleCritters[c.fainted].item = 7;
        LoadGetExp();
        attack_world::RunScript(0, 64);
        EXPECT_TRUE(Updates().empty());
        EXPECT_TRUE(sPrinted.empty());
        EXPECT_EQ(gBattleStruct->givenExpCritters, 0);
        // getexp records the fainted battler before deciding whether there is anything to share
        // out.
        EXPECT_EQ(gBattlerFainted, c.fainted);
        EXPECT_EQ(gBattleCritters[c.fainted].item, 0);
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        TearDown();
    }
}

// --- Level-ups ---

TEST_F(Experience, AGainOverTwoLevelsLevelsUpTwiceAndTheFieldsCopiesAreRefreshed)
{
    // A double battle: slot 0 is battler 0, slot 1 battler 2, slot 2 holds
    // the share off the field. 100 experience: 25 each to the two
    // participants, 50 to the holder, which gains two levels. The player
    // controller answers the updates: level 6 begins at 150, level 7 at 175.
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattlersCount = 4;
    gBattlerPartyIndexes[0] = 0;
    gBattlerPartyIndexes[2] = 1;
    // The creatures start at 125. For the participants 125 + 25 = 150 reaches level 6 exactly with
    // nothing left over. The holder goes 125 to 150 with half of its 50, and the remaining 25
    // bring it to 175, exactly level 7.
    gExperienceTables[0][6] = 150;
    gExperienceTables[0][7] = 175;
    for (u8 i = 0; i < 3; i++)
        gPlayerParty[i] = battle_world::MakeCritter(critter_world::kPlain, 5);
    critter_world::Set(&gPlayerParty[2], CRITTER_FIELD_HELD_ITEM, battle_world::kItemExpShare);
    gSentCrittersToOpponent[0] = 0x3;
    UsePlayerController();
    // The key stays down for the whole run, as the frame loop does not touch it, so both pages of
    // the level-up box close without timed input.
    gMain.newKeys = A_BUTTON;
    // Replaces the fixture's shorter script. The box's state is set back to 0 in the script
    // itself, because it runs once per level-up and the previous box leaves the state at its end
    // value.
    AssembleBattleScript(BattleScript_LevelUp, "LevelUp", [](ScriptAsm *a) {
        BS_printstring(a, kLevelUpString);
        BS_setbyte(a, ScrAddr(&gBattleScripting.drawlvlupboxState), 0);
        BS_drawlvlupbox(a);
        BS_return(a);
    });
    LoadGetExp();
    int banners = 0;
    bool shown = false;
    RunWithPlayerController([&] {
        // The scroll stays at 512 while the box is open, so a banner is counted when the value is
        // first reached and not on the frames after it.
        if (gBattle_BG2_X == 512 && !shown)
            banners++;
        shown = gBattle_BG2_X == 512;
    });
    // The fourth update is what remains of the holder's 50 after 25 took it to level 6. Slots 0
    // and 1 use up their 25 on the level and get no second update.
    const std::vector<std::vector<int>> updates = {{0, 0, 25}, {2, 1, 25}, {0, 2, 50}, {0, 2, 25}};
    EXPECT_EQ(Updates(), updates);
    // Four level-ups, each with the creature's name and its new level; only
    // the creature off the field shows the banner, once a level.
    std::vector<const Printed *> levelUps = Messages(kLevelUpString);
    ASSERT_EQ(levelUps.size(), 4u);
    const int slots[] = {0, 1, 2, 2};
    // Slot 1 is named through battler 2, which carries it on the field. The holder in slot 2 has
    // no battler and is credited to battler 0.
    const int battlers[] = {0, 2, 0, 0};
    const int levels[] = {6, 6, 6, 7};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(std::vector<u8>(levelUps[i]->buff1.begin(), levelUps[i]->buff1.begin() + 5),
                  (std::vector<u8>{0xFD, B_BUFF_CRITTER_NICK_WITH_PREFIX, (u8)battlers[i], (u8)slots[i], 0xFF}));
        // A one-byte number three digits wide, so the value is the single byte before the 0xFF.
        EXPECT_EQ(std::vector<u8>(levelUps[i]->buff2.begin(), levelUps[i]->buff2.begin() + 6),
                  (std::vector<u8>{0xFD, B_BUFF_NUMBER, 1, 3, (u8)levels[i], 0xFF}))
            << i;
    }
    EXPECT_EQ(banners, 2);
    // One bit per party slot that gained a level: 1 + 2 + 4 = 7. The holder's two levels set its
    // bit once.
    EXPECT_EQ(gLeveledUpInBattle, 0x7);
    for (u8 slot = 0; slot < 3; slot++)
        EXPECT_EQ(critter_world::Get(&gPlayerParty[slot], CRITTER_FIELD_EXPERIENCE), slot < 2 ? 150u : 175u);
    // The battle copies of the creatures on the field took the new stats.
    for (u8 battler : {0, 2})
    {
        // Player battlers 0 and 2 carry slots 0 and 1, hence the division by two.
        Critter *mon = &gPlayerParty[battler / 2];
        EXPECT_EQ(gBattleCritters[battler].level, 6);
        EXPECT_EQ(gBattleCritters[battler].maxHP, critter_world::Get(mon, CRITTER_FIELD_MAX_HP));
        EXPECT_EQ(gBattleCritters[battler].attack, critter_world::Get(mon, CRITTER_FIELD_ATTACK));
    }
    EXPECT_EQ(critter_world::Get(&gPlayerParty[2], CRITTER_FIELD_LEVEL), 7u);
}

TEST_F(Experience, AFaintedBattlerOnTheFieldIsNotRefreshed)
{
    // 100 experience from level 5 (125): level 6 begins at 150, level 7 at 343.
    gExperienceTables[0][6] = 150;
    gPlayerParty[0] = battle_world::MakeCritter(critter_world::kPlain, 5);
    // The battle copy alone is at 0 HP; the party creature keeps its own, so it still counts as a
    // standing participant and takes the full 100.
    gBattleCritters[0].hp = 0;
    gBattleCritters[0].level = 5;
    gSentCrittersToOpponent[0] = 1;
    UsePlayerController();
    LoadGetExp();
    RunWithPlayerController();
    const std::vector<std::vector<int>> updates = {{0, 0, 100}, {0, 0, 75}};
    EXPECT_EQ(Updates(), updates);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_EXPERIENCE), 225u);
    EXPECT_EQ(critter_world::Get(&gPlayerParty[0], CRITTER_FIELD_LEVEL), 6u);
    EXPECT_EQ(Messages(kLevelUpString).size(), 1u);
    EXPECT_EQ(gLeveledUpInBattle, 0x1);
    // The party creature is now level 6, while the copy of the fainted battler keeps the level it
    // had.
    EXPECT_EQ(gBattleCritters[0].level, 5);
}

// --- The level-up banner ---

class LevelUpBanner : public Experience
{
protected:
    void SetUp() override
    {
        // The base fixture must run first, since it clears the party and allocates the
        // gBattleStruct written below.
        Experience::SetUp();
        for (u8 i = 0; i < 3; i++)
            gPlayerParty[i] = battle_world::MakeCritter(critter_world::kPlain, 5);
        gBattleStruct->expGetterCritterId = 2;   // off the field
    }
    static Sprite *Icon()
    {
        // The icon is recognised by its callback, as the drawing command hands out no sprite id. A
        // null result means either that it was not created or that it has been destroyed.
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].callback == SpriteCB_CritterIconOnLvlUpBanner)
                return &gSprites[i];
        return nullptr;
    }
};

TEST_F(LevelUpBanner, SlidesInEightPixelsAFrameWithTheIconFollowingAndOutSixteen)
{
    // Sprites on a sheet of their own tag, to take every slot.
    static const SpriteTemplate sFiller = {1,       SPRITE_TAG_NONE,             nullptr,
                                           gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable,
                                           SpriteCallbackDummy};
    // The second run checks that the banner and its pages keep the same timing when no sprite can
    // be created for the icon.
    for (bool iconMissing : {false, true})
    {
        SCOPED_TRACE(iconMissing ? "no sprite left for the icon" : "with the icon");
        SetUp();
        // CreateSprite returns MAX_SPRITES once no slot is free, which ends the loop with every
        // slot taken.
        if (iconMissing)
            while (CreateSprite(&sFiller, 0, 0, 0) != MAX_SPRITES)
            {
            }
        attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [](ScriptAsm *a) {
            BS_drawlvlupbox(a);
            BS_end(a);
        });
        std::vector<int> scroll;
        std::vector<int> iconOffsets;
        std::vector<int> states;
        for (int frame = 0; frame < 80 && gCurrentActionFuncId != B_ACTION_TRY_FINISH; frame++)
        {
            // A key on frames 30 and 40 turns the page and closes the box.
            gMain.newKeys = (frame == 30 || frame == 40) ? A_BUTTON : 0;
            // No controller runs in this loop, so a command's bit would stay set and hold the
            // script. Clearing it before the script step counts the command as done within one
            // frame.
            gBattleControllerExecFlags = 0;
            HandleAction_RunBattleScript();
            AnimateSprites();
            // Sampled after the script and the sprites have run, so index n holds the state at the
            // end of frame n.
            scroll.push_back(gBattle_BG2_X);
            states.push_back(gBattleScripting.drawlvlupboxState);
            // Collected only while the icon exists, so these indexes count from the frame it
            // appears and not from frame 0.
            if (Sprite *icon = Icon())
                iconOffsets.push_back(icon->x2);
        }
        ASSERT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
        // Frame 0 decides on the banner, frame 1 sets it up at 416, then
        // eight pixels a frame up to 512.
        std::vector<int> slideIn;
        // Thirteen values, as (512 - 416) / 8 = 12 steps plus the starting one. They are compared
        // with frames 1 to 13.
        for (int x = 416; x <= 512; x += 8)
            slideIn.push_back(x);
        // Guards the iterators below, which reach frame 13.
        ASSERT_GE(scroll.size(), 15u);
        EXPECT_EQ(std::vector<int>(scroll.begin() + 1, scroll.begin() + 14), slideIn);
        // The pages wait for their keys.
        EXPECT_EQ(states[29], 6);
        EXPECT_EQ(states[30], 7);
        EXPECT_EQ(states[39], 8);
        EXPECT_EQ(states[40], 9);
        // Out sixteen pixels a frame from the frame after the second key.
        EXPECT_EQ(std::vector<int>(scroll.begin() + 41, scroll.begin() + 47),
                  (std::vector<int>{496, 480, 464, 448, 432, 416}));
        if (iconMissing)
        {
            EXPECT_TRUE(iconOffsets.empty());
            // The tiles and palette must be released even though no sprite was there to do it on
            // its way out.
            EXPECT_EQ(GetSpriteTileStartByTag(kIconTag), SPRITE_TAG_NONE);
            EXPECT_EQ(IndexOfSpritePaletteTag(kIconTag), 0xFF);
            // The sprites filling the slots must all survive: cleaning up after the missing icon
            // must not destroy another sprite.
            for (u8 i = 0; i < MAX_SPRITES; i++)
                EXPECT_TRUE(gSprites[i].inUse) << (int)i;
        }
        else
        {
            // The icon moves with the banner and is freed once it is back.
            ASSERT_FALSE(iconOffsets.empty());
            // The offset is the banner's starting scroll less the current one. One frame after the
            // icon appears that is 416 - 424 = -8, and with the banner fully in it is 416 - 512 =
            // -96.
            EXPECT_EQ(iconOffsets[1], -8);
            EXPECT_EQ(iconOffsets[12], -96);
            EXPECT_EQ(Icon(), nullptr);
            EXPECT_EQ(GetSpriteTileStartByTag(kIconTag), SPRITE_TAG_NONE);
            EXPECT_EQ(IndexOfSpritePaletteTag(kIconTag), 0xFF);
        }
        TearDown();
    }
}

TEST_F(LevelUpBanner, ACreatureOnTheFieldGetsTheBoxWithoutTheBanner)
{
    // Overrides the fixture's slot 2: slot 0 belongs to the creature battling as battler 0.
    gBattleStruct->expGetterCritterId = 0;
    gMain.newKeys = A_BUTTON;
    attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [](ScriptAsm *a) {
        BS_drawlvlupbox(a);
        BS_end(a);
    });
    std::vector<int> states;
    for (int frame = 0; frame < 40 && gCurrentActionFuncId != B_ACTION_TRY_FINISH; frame++)
    {
        // Nothing here answers commands, so they are marked as done before each frame.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        states.push_back(gBattleScripting.drawlvlupboxState);
        // Checked on each frame, so even a short start of the slide would be noticed.
        EXPECT_EQ(gBattle_BG2_X, 0);
    }
    ASSERT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    // The first step goes straight to state 3, past the states that set up the banner and slide it
    // in.
    EXPECT_EQ(states[0], 3);
    EXPECT_EQ(Icon(), nullptr);
}

// The banner's picture is copied into its window and the name and level
// are printed over it: the picture shows around the glyphs, which show in
// the text colour.
TEST_F(LevelUpBanner, TheNameAndLevelArePrintedOverTheBannersPicture)
{
    battle_world::InstallScenePictures();
    // Static because the background keeps the pointer after SetBgTilemapBuffer returns; it is
    // unset at the end of the test.
    static u16 map[0x800];
    memset(map, 0, sizeof(map));
    SetBgTilemapBuffer(2, map);
    // Windows 0-12 of a tile each, then the banner's: 12 x 3 tiles.
    WindowTemplate templates[15];
    // Each filler has one tile of its own, tiles 1 to 13. The banner's 36 tiles start at 0x40, so
    // the windows do not share tiles.
    for (u8 i = 0; i < 13; i++)
        templates[i] = {2, 0, (u8)(10 + i), 1, 1, 0, (u16)(1 + i)};
    templates[13] = {2, 18, 0, 12, 3, 6, 0x40};
    templates[14] = DUMMY_WIN_TEMPLATE;
    ASSERT_TRUE(InitWindows(templates));
    constexpr u8 kPicture = 3;   // every pixel of the picture
    // A byte holds two 4-bit pixels, and 3 x 0x11 = 0x33 sets both to 3. That value is neither 0
    // nor one of the text's colours, so each pixel can be told apart later.
    memset(sLevelUpBanner_Gfx, kPicture * 0x11, sizeof(sLevelUpBanner_Gfx));
    attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [](ScriptAsm *a) {
        BS_drawlvlupbox(a);
        BS_end(a);
    });
    // Stops once the slide is over and before the box is drawn and the banner leaves. The slide
    // needs about fourteen frames, so twenty leave some room.
    for (int frame = 0; frame < 20 && gBattleScripting.drawlvlupboxState < 3; frame++)
    {
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        ProcessDma3Requests();   // the copies a frame's blank carries out
    }
    ASSERT_GE(gBattleScripting.drawlvlupboxState, 3) << "the banner did not slide in";
    // The attribute is an address value and not a host pointer, so PcPtrAt has to turn it into one
    // before the pixels can be read.
    const u8 *pixels = (const u8 *)PcPtrAt(GetWindowAttribute(13, WINDOW_TILE_DATA));
    ASSERT_NE(pixels, nullptr);
    // The text's colours: 1 and 2, 12-15 for the gender mark.
    int picture = 0, text = 0, cleared = 0;
    // 36 tiles of 32 bytes with two pixels a byte make 2304 pixels. Each is counted as picture,
    // cleared or text, where text is anything other than 3 and 0.
    for (u32 i = 0; i < 12 * 3 * 32; i++)
        for (u8 value : {(u8)(pixels[i] & 0xF), (u8)(pixels[i] >> 4)})
            (value == kPicture ? picture : value == 0 ? cleared : text)++;
    EXPECT_GT(text, 0) << "no name or level on the banner";
    // At least nine tenths must still be picture: more than 2073 of the 2304 pixels. Text printed
    // with a filled background would fall short of that.
    EXPECT_GT(picture, 12 * 3 * 64 * 9 / 10) << "the banner's picture was cleared";
    // Value 0 would mean the window was cleared before printing or the glyphs brought their own
    // background.
    EXPECT_EQ(cleared, 0);
    FreeAllWindowBuffers();
    UnsetBgTilemapBuffer(2);
}

// --- Fainting ---

class Faint : public Experience
{
protected:
    void SetUp() override
    {
        Experience::SetUp();
        // The four scripts the faint check can enter do nothing but return, so tests can look at
        // the order in which they were pushed without running any of their effects.
        AssembleBattleScript(BattleScript_FaintTarget, "FaintTarget", [](ScriptAsm *a) { BS_return(a); });
        AssembleBattleScript(BattleScript_FaintAttacker, "FaintAttacker", [](ScriptAsm *a) { BS_return(a); });
        AssembleBattleScript(BattleScript_DestinyBondTakesLife, "DestinyBond", [](ScriptAsm *a) { BS_return(a); });
        AssembleBattleScript(BattleScript_GrudgeTakesPp, "Grudge", [](ScriptAsm *a) { BS_return(a); });
        gPlayerParty[0] = battle_world::MakeCritter(critter_world::kPlain, 5);
        // Slot 3 matches gBattlerPartyIndexes[1], so battler 1 has a real creature behind it when
        // its species is recorded.
        gEnemyParty[3] = battle_world::MakeCritter(battle_world::kExpFoe, 10);
    }
    static void LoadTryFaint(u8 selector, u8 mode)
    {
        // The selector is 0 for the target and 1 for the attacker. Mode 0 is the faint check
        // itself; a nonzero mode makes it a test on the fainted mark. The command takes seven
        // bytes, so end lies at start + 7 and the label at start + 8.
        attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [=](ScriptAsm *a) {
            BS_tryfaintcritter(a, selector, mode, ScrLabel("fainted"));
            BS_end(a);
            ScriptAsmLabel(a, "fainted");
            BS_end2(a);
        });
    }
    static std::vector<PcAddr> Stack()
    {
        // Oldest entry first. The last element is the script the next return goes to.
        const BattleScriptsStack *s = gBattleResources->battleScriptsStack;
        return std::vector<PcAddr>(s->ptr, s->ptr + s->size);
    }
};

TEST_F(Faint, DestinyBondAndGrudgeBothPushTheirScriptsTheLaterFirst)
{
    gBattleCritters[1].hp = 0;
    gHitMarker |= HITMARKER_DESTINYBOND;
    gStatuses3[1] |= STATUS3_GRUDGE;
    // Grudge empties the move the attacker chose, so position 1 is given a known move and PP. Its
    // index shows up again in the PP request below.
    gBattleStruct->chosenMovePositions[0] = 1;
    gBattleCritters[0].moves[1] = 77;
    gBattleCritters[0].pp[1] = 9;
    gBattleCritters[0].hp = 40;
    gBattleCritters[1].maxHP = 80;
    LoadTryFaint(0, 0);
    PcAddr start = gBattlescriptCurrInstr;
    gBattleControllerExecFlags = 0;
    HandleAction_RunBattleScript();
    EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(BattleScript_GrudgeTakesPp));
    // Grudge was entered last and runs first. Its return leads to destiny bond, then to the faint
    // script, and finally to start + 7, just past the command.
    EXPECT_EQ(Stack(), (std::vector<PcAddr>{start + 7, PcAddrOf(BattleScript_FaintTarget),
                                            PcAddrOf(BattleScript_DestinyBondTakesLife)}));
    EXPECT_NE(gHitMarker & HITMARKER_FAINTED(1), 0u);
    EXPECT_EQ(gHitMarker & HITMARKER_DESTINYBOND, 0u);
    EXPECT_EQ(gBattleMoveDamage, 40);   // the attacker's HP
    EXPECT_EQ(gBattleCritters[0].pp[1], 0);
    // One command: the attacker's controller is told about the emptied PP of move position 1.
    ASSERT_EQ(sSent.size(), 1u);
    EXPECT_EQ(sSent[0].battler, 0);
    EXPECT_EQ(sSent[0].bytes[1], REQUEST_PPMOVE1_BATTLE + 1);
    // The move id 77 as two bytes, low byte first.
    EXPECT_EQ(std::vector<u8>(gBattleTextBuff1, gBattleTextBuff1 + 5),
              (std::vector<u8>{0xFD, B_BUFF_MOVE, 77, 0, 0xFF}));
    EXPECT_EQ(gBattleResults.opponentFaintCounter, 1);
    EXPECT_EQ(gBattleResults.lastOpponentSpecies, battle_world::kExpFoe);
    EXPECT_EQ(gBattleStruct->lastAttackerToFaintOpponent, 0);
    // The pushed scripts return one into the other and then past the command.
    attack_world::RunScript(0, 16);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(Faint, TheFaintCheckByCase)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        u8 selector;
        // 0 cannot be the address of a script, so it can mark the rows where nothing is entered.
        PcAddr script;   // 0: the command passes on
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a target with HP left", [] { gBattleCritters[1].hp = 3; }, 0, 0, [] {}},
        {"an absent target",
         [] {
             // At 0 HP the target would count as fainting now; its absent bit keeps it from being
             // handled a second time.
             gBattleCritters[1].hp = 0;
             gAbsentBattlerFlags = 1 << 1;
         },
         0, 0, [] { EXPECT_EQ(gHitMarker & HITMARKER_FAINTED(1), 0u); }},
        {"the attacker, a player's creature",
         [] {
             gBattleCritters[0].hp = 0;
             // One below the limit, to show that the last step to 255 is still counted.
             gBattleResults.playerFaintCounter = 254;
         },
         1, PcAddrOf(BattleScript_FaintAttacker),
         [] {
             EXPECT_NE(gHitMarker & HITMARKER_PLAYER_FAINTED, 0u);
             EXPECT_EQ(gBattleResults.playerFaintCounter, 255);
         }},
        {"the faint counter stops at 255",
         [] {
             gBattleCritters[0].hp = 0;
             gBattleResults.playerFaintCounter = 255;
         },
         1, PcAddrOf(BattleScript_FaintAttacker), [] { EXPECT_EQ(gBattleResults.playerFaintCounter, 255); }},
        {"no destiny bond from a fainted attacker",
         [] {
             gBattleCritters[1].hp = 0;
             // The attacker is already down, so it cannot be taken along. The marker is then left
             // set, unlike in the case where destiny bond works.
             gBattleCritters[0].hp = 0;
             gHitMarker |= HITMARKER_DESTINYBOND;
         },
         0, PcAddrOf(BattleScript_FaintTarget), [] { EXPECT_NE(gHitMarker & HITMARKER_DESTINYBOND, 0u); }},
        {"no grudge at the end of a turn",
         [] {
             gBattleCritters[1].hp = 0;
             gStatuses3[1] |= STATUS3_GRUDGE;
             gHitMarker |= HITMARKER_NO_GRUDGE;
         },
         0, PcAddrOf(BattleScript_FaintTarget), [] { EXPECT_TRUE(sSent.empty()); }},
        {"no grudge against the struggle move",
         [] {
             gBattleCritters[1].hp = 0;
             gStatuses3[1] |= STATUS3_GRUDGE;
             // Grudge is set and the target is down as usual, so the current move is what holds it
             // back.
             gCurrentMove = 165;
         },
         0, PcAddrOf(BattleScript_FaintTarget), [] { EXPECT_TRUE(sSent.empty()); }},
        {"no grudge between partners",
         [] {
             gBattleCritters[1].hp = 0;
             gStatuses3[1] |= STATUS3_GRUDGE;
             // Battlers 1 and 3 are both on the opponent's side. The attacker is given HP so that
             // being partners is the one thing that stops grudge.
             gBattlerAttacker = 3;
             gBattleCritters[3].hp = 10;
         },
         0, PcAddrOf(BattleScript_FaintTarget), [] { EXPECT_TRUE(sSent.empty()); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Runs after SetUp, which would otherwise wipe the row's changes, and before the script
        // step that reads them.
        c.arrange();
        LoadTryFaint(c.selector, 0);
        PcAddr start = gBattlescriptCurrInstr;
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        if (c.script == 0)
        {
            // The command passes on to end and pushes nothing.
            EXPECT_EQ(gBattlescriptCurrInstr, start + 7);
            EXPECT_TRUE(Stack().empty());
        }
        else
        {
            EXPECT_EQ(gBattlescriptCurrInstr, c.script);
            // The single entry is the return past the command. Had destiny bond or grudge taken
            // part, the faint script would have been pushed as well.
            EXPECT_EQ(Stack(), std::vector<PcAddr>{start + 7});
        }
        c.check();
        TearDown();
    }
}

TEST_F(Faint, FromAScriptAFaintedBattlerDropsAReturnAndJumps)
{
    for (bool fainted : {false, true})
    {
        SCOPED_TRACE(fainted ? "fainted" : "not fainted");
        SetUp();
        // A made-up return address that is not jumped to. The test looks only at whether the entry
        // is dropped from the stack.
        gBattleResources->battleScriptsStack->ptr[0] = 0x1234;
        gBattleResources->battleScriptsStack->size = 1;
        // Two bits are set so that the fainted run can show that the damage mark goes and the
        // spikes themselves stay.
        gSideStatuses[B_SIDE_OPPONENT] = SIDE_STATUS_SPIKES_DAMAGED | SIDE_STATUS_SPIKES;
        // The fainted mark is the one difference between the two runs, so it alone decides the
        // jump.
        if (fainted)
            gHitMarker |= HITMARKER_FAINTED(1);
        LoadTryFaint(0, 1);
        PcAddr start = gBattlescriptCurrInstr;
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        if (fainted)
        {
            EXPECT_EQ(gBattlescriptCurrInstr, start + 8);   // the fainted label after end
            EXPECT_TRUE(Stack().empty());
            EXPECT_EQ(gSideStatuses[B_SIDE_OPPONENT], SIDE_STATUS_SPIKES);
        }
        else
        {
            EXPECT_EQ(gBattlescriptCurrInstr, start + 7);
            EXPECT_EQ(Stack().size(), 1u);
            EXPECT_EQ(gSideStatuses[B_SIDE_OPPONENT], SIDE_STATUS_SPIKES_DAMAGED | SIDE_STATUS_SPIKES);
        }
        TearDown();
    }
}

TEST_F(Faint, TheFaintAnimationAndTheClearingOfEffects)
{
    // Both kinds of status start out set, so the zeros at the end come from cleareffectsonfaint.
    gBattleCritters[1].status1 = STATUS1_BURN;
    gStatuses3[1] = STATUS3_LEECHSEED;
    attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [](ScriptAsm *a) {
        BS_dofaintanimation(a, 0);
        BS_cleareffectsonfaint(a, 0);
        BS_end(a);
    });
    attack_world::RunScript(0, 8);
    ASSERT_EQ(sSent.size(), 2u);
    EXPECT_EQ(sSent[0].battler, 1);
    EXPECT_EQ(sSent[0].command, CONTROLLER_FAINTANIMATION);
    EXPECT_EQ(sSent[1].battler, 1);
    // The cleared status is also sent to the battler's controller, so it does not end with the
    // battle copy.
    EXPECT_EQ(sSent[1].command, CONTROLLER_SETCRITTERDATA);
    EXPECT_EQ(sSent[1].bytes[1], REQUEST_STATUS_BATTLE);
    EXPECT_EQ(gBattleCritters[1].status1, 0u);
    EXPECT_EQ(gStatuses3[1], 0u);
}

// --- A lost side ---

class TeamsLost : public Experience
{
protected:
    static void LoadCheck()
    {
        // The command takes five bytes, so end lies at start + 5 and the label at start + 6. The
        // two link battle types are the ones that can reach the label.
        attack_world::Load(gExpTestStore, sizeof(gExpTestStore), [](ScriptAsm *a) {
            BS_checkteamslost(a, ScrLabel("lost"));
            BS_end(a);
            ScriptAsmLabel(a, "lost");
            BS_end2(a);
        });
    }
};

TEST_F(TeamsLost, TheOutcomeAndTheLinkCountsByCase)
{
    struct Case
    {
        const char *name;
        // One entry per party slot, starting at 0. Slots not listed stay empty.
        std::vector<u16> playerHp, enemyHp;
        u32 battleType;
        // Even battlers are on one side and odd ones on the other: 0x3 is one faint on each side,
        // 0x5 is battlers 0 and 2 of the same side.
        u32 faintedBits;   // battlers whose fainted bit is set
        // Bit mask as well: 0x2 marks battler 1 as replaced, which leaves one faint that counts.
        u8 replaced;       // battlers with a replacement
        u8 outcome;
        bool jumps;
    };
    // The two results are separate. The outcome follows from the parties' HP, and the jump from
    // the fainted marks of link battles, so the link rows keep both sides standing and expect
    // outcome 0.
    const Case cases[] = {
        {"both sides standing", {5}, {5}, 0, 0, 0, 0, false},
        {"the player's side down", {0, 0}, {5}, 0, 0, 0, B_OUTCOME_LOST, false},
        {"the enemy down", {5}, {0}, 0, 0, 0, B_OUTCOME_WON, false},
        {"both down at once: both bits", {0}, {0}, 0, 0, 0, B_OUTCOME_LOST | B_OUTCOME_WON, false},
        // Six stored HP that a 16-bit sum would wrap to 0.
        {"HP summing to 65536 is standing", {65535, 1}, {5}, 0, 0, 0, 0, false},
        {"two players' link: a faint on each side jumps", {5}, {5}, BATTLE_TYPE_LINK, 0x3, 0, 0, true},
        {"two players' link: one side only", {5}, {5}, BATTLE_TYPE_LINK, 0x5, 0, 0, false},
        {"two players' link: a replaced faint does not count", {5}, {5}, BATTLE_TYPE_LINK, 0x3, 0x2, 0, false},
        {"multi: two faints on one side jump", {5}, {5}, BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI, 0x5, 0, 0, true},
        {"multi: one faint", {5}, {5}, BATTLE_TYPE_LINK | BATTLE_TYPE_MULTI, 0x1, 0, 0, false},
        {"not a link battle: no counts", {5}, {5}, 0, 0x3, 0, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // Four battlers in every row, so marks on battlers 2 and 3 are within the range that is
        // counted.
        gBattlersCount = 4;
        for (size_t i = 0; i < c.playerHp.size(); i++)
        {
            gPlayerParty[i] = battle_world::MakeCritter(critter_world::kPlain, 5);
            // Written straight into the field, so a row may use HP far above what a level-5
            // creature could have.
            critter_world::Set(&gPlayerParty[i], CRITTER_FIELD_HP, c.playerHp[i]);
        }
        for (size_t i = 0; i < c.enemyHp.size(); i++)
        {
            gEnemyParty[i] = battle_world::MakeCritter(critter_world::kPlain, 5);
            critter_world::Set(&gEnemyParty[i], CRITTER_FIELD_HP, c.enemyHp[i]);
        }
        // An egg's HP does not keep its side standing.
        if (c.playerHp.size() < PARTY_SIZE && c.outcome & B_OUTCOME_LOST)
        {
            gPlayerParty[5] = battle_world::MakeCritter(critter_world::kPlain, 5);
            critter_world::Set(&gPlayerParty[5], CRITTER_FIELD_IS_EGG, 1);
        }
        gBattleTypeFlags = c.battleType;
        for (u8 b = 0; b < 4; b++)
        {
            if (c.faintedBits & (1u << b))
                gHitMarker |= HITMARKER_FAINTED(b);
            gSpecialStatuses[b].faintedHasReplacement = (c.replaced >> b) & 1;
        }
        LoadCheck();
        PcAddr start = gBattlescriptCurrInstr;
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        EXPECT_EQ(gBattleOutcome, c.outcome);
        EXPECT_EQ(gBattlescriptCurrInstr, c.jumps ? start + 6 : start + 5);
        TearDown();
    }
}

// --- Doubles and the opponent's faint counter ---

TEST_F(Experience, InADoubleTheFieldBattlerOfTheCreatureAnimatesItsGainOrTheOtherWhenOneIsAbsent)
{
    // Slot 0 is battler 0's, slot 1 battler 2's, slot 2 holds the share off
    // the field: 25, 25 and 50 of the foe's 100.
    struct Case
    {
        const char *name;
        bool doubleBattle;
        // Bit mask of absent battlers. Bits 0 and 2 are the player's side; bit 3 is an opponent
        // and must not move any gain.
        u8 absent;
        std::vector<std::vector<int>> updates;   // battler, slot, amount
    };
    const Case cases[] = {
        {"both present", true, 0, {{0, 0, 25}, {2, 1, 25}, {0, 2, 50}}},
        {"battler 0 absent: battler 2 shows every gain", true, 1u << 0, {{2, 0, 25}, {2, 1, 25}, {2, 2, 50}}},
        {"battler 2 absent: battler 0 shows every gain", true, 1u << 2, {{0, 0, 25}, {0, 1, 25}, {0, 2, 50}}},
        {"an opposing battler absent changes nothing", true, 1u << 3, {{0, 0, 25}, {2, 1, 25}, {0, 2, 50}}},
        {"a single battle: battler 0 shows every gain", false, 0, {{0, 0, 25}, {0, 1, 25}, {0, 2, 50}}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        gBattleTypeFlags = c.doubleBattle ? BATTLE_TYPE_DOUBLE : 0;
        gBattlersCount = c.doubleBattle ? 4 : 2;
        gAbsentBattlerFlags = c.absent;
        gBattlerPartyIndexes[0] = 0;
        // Only a double battle uses battler 2, so in the single row slot 1 is credited to battler
        // 0 in spite of this index.
        gBattlerPartyIndexes[2] = 1;
        for (u8 i = 0; i < 3; i++)
            gPlayerParty[i] = battle_world::MakeCritter(critter_world::kPlain, 5);
        critter_world::Set(&gPlayerParty[2], CRITTER_FIELD_HELD_ITEM, battle_world::kItemExpShare);
        // 70 x 10 / 7 = 100. Half of it goes to the two participants at 25 each, the other half to
        // the holder.
        gSpeciesInfo[battle_world::kExpFoe].expYield = 70;
        gBattleCritters[1].level = 10;
        gSentCrittersToOpponent[0] = 0x3;
        LoadGetExp();
        attack_world::RunScript(0, 256);
        EXPECT_EQ(Updates(), c.updates);
        std::vector<const Printed *> messages = Messages(kExpGained);
        ASSERT_EQ(messages.size(), c.updates.size());
        for (size_t i = 0; i < messages.size(); i++)
        {
            // The message must come from the same battler as the update, and so must the battler
            // inside the nickname buffer, which is byte 2.
            EXPECT_EQ(messages[i]->battler, c.updates[i][0]) << i;
            EXPECT_EQ(messages[i]->buff1[2], c.updates[i][0]) << "the nickname's battler " << i;
        }
        TearDown();
    }
}

TEST_F(Faint, TheOpponentsFaintCounterStopsAt255AndRemembersTheFoeAndItsVictor)
{
    struct Case
    {
        u8 before, after;
    };
    // The step from 254 to 255 is the last one counted. Adding one to 255 in a byte would wrap to
    // 0, so it has to stay there.
    const Case cases[] = {{0, 1}, {200, 201}, {254, 255}, {255, 255}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.before);
        SetUp();
        gBattleCritters[1].hp = 0;
        // Battler 2 instead of the usual 0 shows that the real attacker is recorded. It has HP
        // left, as a victor would.
        gBattlerAttacker = 2;
        gBattleCritters[2].hp = 10;
        gBattleResults.opponentFaintCounter = c.before;
        // A nonzero value for the other side's counter, so that a change or a reset would both
        // show.
        gBattleResults.playerFaintCounter = 7;
        gBattleResults.lastOpponentSpecies = 0;
        // These starting values differ from the expected ones, so the checks below pass only if
        // the command wrote both fields.
        gBattleStruct->lastAttackerToFaintOpponent = 0xFF;
        LoadTryFaint(0, 0);
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(BattleScript_FaintTarget));
        EXPECT_EQ(gBattleResults.opponentFaintCounter, c.after);
        EXPECT_EQ(gBattleResults.playerFaintCounter, 7) << "the player's counter stays";
        EXPECT_EQ(gHitMarker & HITMARKER_PLAYER_FAINTED, 0u);
        EXPECT_EQ(gBattleResults.lastOpponentSpecies, battle_world::kExpFoe);
        EXPECT_EQ(gBattleStruct->lastAttackerToFaintOpponent, 2);
        TearDown();
    }
}

}   // namespace
