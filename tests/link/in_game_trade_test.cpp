// In-game trades: the offered creature and its mail built from an authored
// trade record, the specials' answers, refused indexes and slots, and the
// scene's road from the special back to the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "constants/items.h"
#include "critter/critter_traits.h"
#include "critter/evolution_scene.h"
#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/in_game_trade.h"
#include "link/link.h"
#include "link/trade_scene.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "scene_world.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/script.h"
#include "system/main.h"
#include "trade_scene_world.h"
#include "vnt/io_reg.h"
#include "gfx/gpu_regs.h"
#include "script/critter_size_record.h"

namespace {

using critter_world::Get;
using critter_world::kPlain;
using critter_world::kTarget;
using orvane_test::Text;
using orvane_test::UpToEos;

// Checks in-game trades first by calling the specials directly, then by playing the whole scene.
// SetUp authors one record in an otherwise empty table and points the script variables at it and
// at a party slot. For the scene tests a small field callback builds the offered creature and
// starts the scene, while CB1_Watch notes each main callback in sRoad and catches the return
// before the real field runs. Frame hooks read sTradeAnim, which is null outside the scene, to act
// or sample at a given state.
constexpr u8 kTrade = 3;
constexpr u8 kSlot = 2;
// The offered creature takes the level of the one given away. The party is made with levels 15, 16
// and 17, so reading any slot but kSlot would show.
constexpr u8 kLevel = 17;

// The class defines no TearDown of its own; where a test calls it, gtest's empty one runs.
// Whatever a case changes must therefore be put right by SetUp or by the test itself.
class InGameTradeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        scene_world::Install();
        trade_scene_world::Install();
        ResetPaletteFade();   // the refusals are told by no fade starting
        // The record of a trade scene an earlier case cut short points into
        // a heap since reset; the road reads it to find the scene's end.
        sTradeAnim = nullptr;
        // Every other record stays zero, so a value that reaches the creature can only come from
        // record kTrade.
        memset(sInGameTrades, 0, sizeof(sInGameTrades));
        memset(sInGameTradeMailMessages, 0, sizeof(sInGameTradeMailMessages));
        memset(gLinkPartnerMail, 0, sizeof(gLinkPartnerMail));
        // An empty slot reads as species 0, which the refusal tests use as proof that nothing was
        // built.
        memset(gEnemyParty, 0, sizeof(gEnemyParty));
        InGameTrade &t = sInGameTrades[kTrade];
        SetName(t.nickname, "NICKNAMED10");   // all eleven bytes, no end
        t.species = kTarget;
        const u8 ivs[6] = {1, 2, 3, 4, 5, 6};
        memcpy(t.ivs, ivs, sizeof(ivs));
        t.abilityNum = 1;
        t.otId = 0x12345678;
        const u8 conditions[5] = {10, 20, 30, 40, 50};
        memcpy(t.conditions, conditions, sizeof(conditions));
        t.personality = 0xABCDEF01;
        t.heldItem = ITEM_ORANGE_MAIL;
        t.mailNum = 0;
        SetName(t.otName, "TRADERNAME");
        t.otGender = 1;
        t.sheen = 77;
        t.requestedSpecies = kPlain;
        // Each word differs from its neighbours, so a message taken from the wrong place in the
        // table shows at once: message 0 must begin with 0x100.
        for (int i = 0; i < INGAME_TRADE_MAIL_WORDS; i++)
            sInGameTradeMailMessages[i] = (u16)(0x100 + i);
        orvane_test::SetText(gSpeciesNames[kPlain], Text("PLAIN"));
        orvane_test::SetText(gSpeciesNames[kTarget], Text("TARGET"));

        for (int i = 0; i < 3; i++)
            gPlayerParty[i] = critter_world::MakeCritter(kPlain, (u8)(kLevel - kSlot + i));
        gPlayerPartyCount = 3;
        gSpecialVar_0x8004 = kTrade;
        gSpecialVar_0x8005 = kSlot;
    }

    // The field is filled with EOS first, then at most N letters are written. A shorter text is
    // ended by the filler, while one of N letters or more leaves the field without an end, as the
    // nickname in SetUp needs.
    template <size_t N>
    static void SetName(u8 (&field)[N], const char *ascii)
    {
        memset(field, EOS, N);
        for (size_t i = 0; i < N && ascii[i]; i++)
            field[i] = orvane_test::GameChar(ascii[i]);
    }

    static std::vector<u8> Name(const char *ascii, size_t n)
    {
        std::vector<u8> v = Text(ascii);
        v.resize(n);
        return v;
    }
};

TEST_F(InGameTradeTest, TheOfferedCreatureCarriesTheTradeRecord)
{
    EXPECT_EQ(CreateInGameTradeCritter(), 0);
    Critter *c = &gEnemyParty[0];
    EXPECT_EQ(Get(c, CRITTER_FIELD_SPECIES), kTarget);
    EXPECT_EQ(Get(c, CRITTER_FIELD_LEVEL), kLevel) << "the level of the creature given";
    EXPECT_EQ(Get(c, CRITTER_FIELD_PERSONALITY), 0xABCDEF01u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_OT_ID), 0x12345678u);
    // Counts on the six IV fields having consecutive numbers from CRITTER_FIELD_HP_IV on, in the
    // order of the record's ivs array.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(Get(c, CRITTER_FIELD_HP_IV + i), (u32)(i + 1)) << i;
    EXPECT_EQ(Get(c, CRITTER_FIELD_COOL), 10u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_BEAUTY), 20u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_CUTE), 30u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_SMART), 40u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_TOUGH), 50u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_SHEEN), 77u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_ABILITY_NUM), 1u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_OT_GENDER), 1u);
    EXPECT_EQ(Get(c, CRITTER_FIELD_MET_LOCATION), (u32)METLOC_IN_GAME_TRADE);
    EXPECT_EQ(Get(c, CRITTER_FIELD_HELD_ITEM), (u32)ITEM_ORANGE_MAIL);
    EXPECT_EQ(Get(c, CRITTER_FIELD_MAIL), 0u);
    EXPECT_GT(Get(c, CRITTER_FIELD_MAX_HP), 0u) << "stats calculated";

    u8 nickname[CRITTER_NAME_LENGTH + 1];
    GetCritterData3(c, CRITTER_FIELD_NICKNAME, nickname);
    // The record holds eleven letters without an end. Building the creature must stop after ten,
    // so the final 0 of NICKNAMED10 is lost.
    EXPECT_EQ(UpToEos(nickname), Text("NICKNAMED1"));
    u8 otName[CRITTER_OT_NAME_LENGTH + 1];
    GetCritterData3(c, CRITTER_FIELD_OT_NAME, otName);
    // The trainer's name is cut to seven letters, TRADERNAME becoming TRADERN, and the same cut is
    // expected in the mail below.
    EXPECT_EQ(UpToEos(otName), Text("TRADERN"));

    const Mail &mail = gLinkPartnerMail[0];
    for (int i = 0; i < MAIL_WORDS_COUNT; i++)
        EXPECT_EQ(mail.words[i], 0x100 + i) << i;
    EXPECT_EQ(UpToEos(mail.playerName, sizeof(mail.playerName)), Text("TRADERN"));
    const u8 id[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(memcmp(mail.trainerId, id, 4), 0) << "most significant byte first";
    EXPECT_EQ(mail.species, kTarget);
    EXPECT_EQ(mail.itemId, ITEM_ORANGE_MAIL);
}

TEST_F(InGameTradeTest, HeldItemsAndMailNumbers)
{
    struct Case
    {
        const char *name;
        u16 item;
        u8 mailNum;
        u32 mailIndex;
        bool mailBuilt;
    };
    const Case cases[] = {
        {"no held item", ITEM_NONE, 0, CRITTER_MAIL_NONE, false},
        {"an item that is not mail", 20, 0, CRITTER_MAIL_NONE, false},
        {"mail past the table", ITEM_ORANGE_MAIL, NUM_INGAME_TRADE_MAIL_MESSAGES, CRITTER_MAIL_NONE, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A pattern in place of zeros: an untouched itemId reads 0xABAB, so even a mail built with
        // empty contents would be noticed.
        memset(gLinkPartnerMail, 0xAB, sizeof(gLinkPartnerMail));
        sInGameTrades[kTrade].heldItem = c.item;
        // In the last row the number is the first one past the messages. The creature still holds
        // the mail item, but no mail is built and its mail index says none.
        sInGameTrades[kTrade].mailNum = c.mailNum;
        CreateInGameTradeCritter();
        EXPECT_EQ(Get(&gEnemyParty[0], CRITTER_FIELD_HELD_ITEM), c.item);
        EXPECT_EQ(Get(&gEnemyParty[0], CRITTER_FIELD_MAIL), c.mailIndex);
        EXPECT_EQ(gLinkPartnerMail[0].itemId, 0xABAB) << "no mail is built";
    }
}

TEST_F(InGameTradeTest, SpeciesSpecialsAndRefusedIndexes)
{
    EXPECT_EQ(GetInGameTradeSpeciesInfo(), kPlain);
    EXPECT_EQ(UpToEos(gStringVar1), Text("PLAIN"));
    EXPECT_EQ(UpToEos(gStringVar2), Text("TARGET"));
    EXPECT_EQ(GetTradeSpecies(), kPlain);
    // The species comes from the chosen party slot, which is still a kPlain creature; only the egg
    // flag changes the answer to 0.
    critter_world::Set(&gPlayerParty[kSlot], CRITTER_FIELD_IS_EGG, 1);
    EXPECT_EQ(GetTradeSpecies(), 0) << "an egg never matches a requested species";

    struct Case
    {
        const char *name;
        u16 index, slot;
    };
    // Two trade indexes past the table and one slot past the six of a party. The bad slot comes
    // with a valid trade, so that row checks GetTradeSpecies and not the species texts.
    const Case cases[] = {{"trade index 9", 9, kSlot}, {"trade index 0xFFFF", 0xFFFF, kSlot}, {"slot 6", kTrade, 6}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSpecialVar_0x8004 = c.index;
        gSpecialVar_0x8005 = c.slot;
        memset(gEnemyParty, 0, sizeof(gEnemyParty));
        if (c.index >= NUM_INGAME_TRADES)
        {
            // A value other than EOS, so that the check shows the texts being emptied by the
            // refusal and not found empty.
            gStringVar1[0] = gStringVar2[0] = 1;
            EXPECT_EQ(GetInGameTradeSpeciesInfo(), 0);
            EXPECT_EQ(gStringVar1[0], EOS);
            EXPECT_EQ(gStringVar2[0], EOS);
        }
        else
        {
            EXPECT_EQ(GetTradeSpecies(), 0);
        }
        EXPECT_EQ(CreateInGameTradeCritter(), 0);
        EXPECT_EQ(Get(&gEnemyParty[0], CRITTER_FIELD_SPECIES), 0u) << "nothing built";
        ResetTasks();
        gStringVar1[0] = 1;
        ScriptContext_Stop();   // the script waits for the scene
        EXPECT_EQ(DoInGameTradeScene(), 0);
        EXPECT_FALSE(FuncIsActiveTask(Task_InGameTrade)) << "no scene";
        EXPECT_FALSE(gPaletteFade.active);
        EXPECT_EQ(gStringVar1[0], EOS);
        // One pass of the tasks is enough for a refused scene to give the script back. Without
        // that the script, stopped above to wait for the scene, would never continue.
        RunTasks();
        EXPECT_TRUE(ScriptContext_IsEnabled()) << "the waiting script goes on";
    }
}

TEST_F(InGameTradeTest, TradeCrittersSwapsWholeRecordsWithTheirMail)
{
    struct Case
    {
        const char *name;
        bool playerMail, partnerMail, partnerEgg;
    };
    const Case cases[] = {
        {"both hold mail", true, true, false},
        {"neither holds mail", false, false, false},
        {"an egg arrives", false, false, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The earlier row swapped creatures and set index flags, so the party and the save are
        // rebuilt before the mail of this row is placed.
        SetUp();
        memset(gSaveBlock1Ptr->mail, 0, sizeof(gSaveBlock1Ptr->mail));
        constexpr u8 kPlayerMailSlot = 3;
        if (c.playerMail)
        {
            gSaveBlock1Ptr->mail[kPlayerMailSlot].itemId = ITEM_ORANGE_MAIL;
            gSaveBlock1Ptr->mail[kPlayerMailSlot].words[0] = 0x777;
            critter_world::Set(&gPlayerParty[1], CRITTER_FIELD_MAIL, kPlayerMailSlot);
            critter_world::Set(&gPlayerParty[1], CRITTER_FIELD_HELD_ITEM, ITEM_ORANGE_MAIL);
        }
        Critter partner = critter_world::MakeCritter(kTarget, 30, 0x5555);
        // A value that arrival must change: a hatched creature comes in with 70, while an egg
        // keeps its 3.
        critter_world::Set(&partner, CRITTER_FIELD_FRIENDSHIP, 3);
        if (c.partnerEgg)
            critter_world::Set(&partner, CRITTER_FIELD_IS_EGG, 1);
        if (c.partnerMail)
        {
            // This index counts in the partner's mail table. After the trade the creature must
            // carry an index into the player's save, where the mail's text has been copied.
            critter_world::Set(&partner, CRITTER_FIELD_MAIL, 4);
            gLinkPartnerMail[4] = Mail{};
            gLinkPartnerMail[4].itemId = ITEM_ORANGE_MAIL;
            gLinkPartnerMail[4].words[0] = 0x444;
        }
        gEnemyParty[5] = partner;
        // Taken after the mail is attached and before the swap, so the comparison covers the
        // entire record, mail index included.
        Critter given = gPlayerParty[1];

        TradeCritters(1, 5);
        Critter *received = &gPlayerParty[1];
        EXPECT_EQ(Get(received, CRITTER_FIELD_PERSONALITY), 0x5555u);
        EXPECT_EQ(Get(received, CRITTER_FIELD_LEVEL), 30u);
        EXPECT_EQ(Get(received, CRITTER_FIELD_FRIENDSHIP), c.partnerEgg ? 3u : 70u);
        EXPECT_EQ(scene_world::Caught(kTarget), !c.partnerEgg) << "an egg sets no index flags";
        EXPECT_EQ(memcmp(&gEnemyParty[5], &given, sizeof(given)), 0) << "the given record travels whole";
        if (c.playerMail)
        {
            EXPECT_EQ(gSaveBlock1Ptr->mail[kPlayerMailSlot].itemId, ITEM_NONE) << "the player's mail leaves the save";
        }
        u8 mail = (u8)Get(received, CRITTER_FIELD_MAIL);
        if (c.partnerMail)
        {
            ASSERT_LT(mail, MAIL_COUNT);
            EXPECT_EQ(gSaveBlock1Ptr->mail[mail].words[0], 0x444);
            EXPECT_EQ(Get(received, CRITTER_FIELD_HELD_ITEM), (u32)ITEM_ORANGE_MAIL);
        }
        else
        {
            EXPECT_EQ(mail, CRITTER_MAIL_NONE);
        }
    }
}

// --- The road through the scene ---

struct Road
{
    // A callback that returns after another one is entered again. The evolution test depends on
    // this to find the trade's callback a second time.
    std::vector<MainCallback> callbacks;   // each main callback as it first shows
    bool returned = false;
    bool helpAtReturn = false;
    int aPressFrame = -1;
    // The texts are copied while they are still current, since the string variables are shared and
    // may be written again later in the run.
    std::vector<u8> var1, var2, var3AtScene;
};
// Kept at file level because the callbacks are plain functions without a place for context. Each
// scene test resets it before running.
Road sRoad;

void CB2_FieldWaitingForFade()
{
    RunTasks();
    UpdatePaletteFade();
}

// Runs for one frame only. The creature is built before the scene starts, as the scene shows what
// is in gEnemyParty, and the callback is replaced last so that the special does not start again on
// the next frame.
void CB2_FieldRunsSpecial()
{
    SetVBlankCallback(TransferPlttBuffer);
    CreateInGameTradeCritter();
    DoInGameTradeScene();
    SetMainCallback2(CB2_FieldWaitingForFade);
}

// The whole sequence plays before the press of A that ends it.
constexpr int kSceneFrames = 4000;

// A pressed on every other frame from the start: the sequence answers only
// the first new press at its end.
std::vector<u16> EndPresses()
{
    std::vector<u16> keys(kSceneFrames);
    // The released frames between matter: a new press needs A to go up first, so a key held
    // throughout would count once, at the start, and be gone long before the sequence asks for it.
    for (size_t i = 0; i < keys.size(); i++)
        keys[i] = (i % 2) ? A_BUTTON : 0;
    return keys;
}

void CB1_Watch()
{
    MainCallback cb = gMain.callback2;
    // A callback is noted only when it differs from the last one noted, so a stage lasting
    // hundreds of frames takes one entry.
    if (sRoad.callbacks.empty() || sRoad.callbacks.back() != cb)
        sRoad.callbacks.push_back(cb);
    // Copied on the first sight of the scene's callback only; later changes to gStringVar3 are not
    // meant to reach the check.
    if (cb == CB2_InGameTrade && sRoad.var3AtScene.empty())
        sRoad.var3AtScene = UpToEos(gStringVar3);
    // Everything to be judged at the return is copied first, then the callback is replaced so that
    // the field never loads. The flag keeps a second sighting from overwriting the copies.
    if (cb == CB2_ReturnToField && !sRoad.returned)
    {
        sRoad.returned = true;
        sRoad.helpAtReturn = gHelpSystemEnabled;
        sRoad.var1 = UpToEos(gStringVar1);
        sRoad.var2 = UpToEos(gStringVar2);
        SetMainCallback2(CB2_FieldWaitingForFade);   // the field itself is not part of this road
    }
}

TEST_F(InGameTradeTest, TheSceneSwapsOnAAndReturnsToTheFieldWithBothTexts)
{
    sRoad = Road{};
    // Set to TRUE beforehand, so that both halves can be seen: off while the scene plays and on
    // again at the return.
    gHelpSystemEnabled = TRUE;
    gFieldCallback = nullptr;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Watch;
    scene.callback2 = CB2_FieldRunsSpecial;
    scene.frames = kSceneFrames;
    scene.keepPixels = false;
    scene.heldKeys = EndPresses();
    static int sEndFrame;
    sEndFrame = -1;
    scene.onFrame = [](int frame) {
        if (frame == 60)
        {
            EXPECT_EQ(gMain.callback2, CB2_InGameTrade);
            EXPECT_FALSE(gHelpSystemEnabled) << "no help screen during the scene";
        }
        // Catches the first frame in which the sequence waits for A. The player's slot must still
        // hold the given creature there, which places the swap after the press.
        if (sEndFrame < 0 && sTradeAnim != nullptr && sTradeAnim->state == STATE_END_LINK_TRADE)
        {
            sEndFrame = frame;
            EXPECT_EQ(Get(&gPlayerParty[kSlot], CRITTER_FIELD_SPECIES), kPlain) << "no swap before A";
        }
    };
    orvane_test::RunScene(scene);

    ASSERT_GT(sEndFrame, 0) << "the sequence reaches its end";
    ASSERT_TRUE(sRoad.returned);
    const std::vector<MainCallback> expected = {CB2_FieldRunsSpecial, CB2_FieldWaitingForFade, CB2_InitInGameTrade,
                                                CB2_InGameTrade, CB2_ReturnToField};
    // The length is checked first because std::equal reads as many noted callbacks as are
    // expected. More may follow, since the watcher itself puts the waiting callback back after the
    // return.
    ASSERT_GE(sRoad.callbacks.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sRoad.callbacks.begin()));
    EXPECT_EQ(gFieldCallback, FieldCB_ContinueScriptHandleMusic);
    EXPECT_TRUE(sRoad.helpAtReturn);
    EXPECT_EQ(sTradeAnim, nullptr) << "the record is freed";
    EXPECT_EQ(sRoad.var3AtScene, Text("NICKNAMED1"));

    // The player holds the offered creature with its mail; the partner's
    // side holds the creature given.
    Critter *received = &gPlayerParty[kSlot];
    EXPECT_EQ(Get(received, CRITTER_FIELD_SPECIES), kTarget);
    EXPECT_EQ(Get(received, CRITTER_FIELD_OT_ID), 0x12345678u);
    EXPECT_EQ(Get(received, CRITTER_FIELD_FRIENDSHIP), 70u);
    EXPECT_EQ(Get(received, CRITTER_FIELD_MET_LOCATION), (u32)METLOC_IN_GAME_TRADE);
    u8 mailIndex = (u8)Get(received, CRITTER_FIELD_MAIL);
    ASSERT_LT(mailIndex, MAIL_COUNT);
    EXPECT_EQ(gSaveBlock1Ptr->mail[mailIndex].words[0], 0x100);
    EXPECT_TRUE(scene_world::Caught(kTarget));
    // The swap moves both ways: the creature given away now lies in the slot the offered one came
    // from.
    EXPECT_EQ(Get(&gEnemyParty[0], CRITTER_FIELD_SPECIES), kPlain);

    EXPECT_EQ(sRoad.var1, Text("NICKNAMED1")) << "the received creature's nickname";
    EXPECT_EQ(sRoad.var2, Text("TARGET")) << "the offered species";
}

TEST_F(InGameTradeTest, AReceivedCreatureThatEvolvesByTradeEvolvesBeforeTheReturn)
{
    sRoad = Road{};
    // Makes the received species evolve when traded, so the evolution scene has to run between the
    // swap and the return to the field.
    gEvolutionTable[kTarget][0] = Evolution{EVO_TRADE, 0, critter_world::kHighTarget};
    EnableNationalCritterdex();   // the target is above the regional index
    gFieldCallback = nullptr;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Watch;
    scene.callback2 = CB2_FieldRunsSpecial;
    // The evolution needs time beyond the usual sequence. The key list has entries for the first
    // kSceneFrames frames only.
    scene.frames = kSceneFrames + 3000;
    scene.keepPixels = false;
    scene.heldKeys = EndPresses();
    orvane_test::RunScene(scene);

    ASSERT_TRUE(sRoad.returned);
    auto evolution = std::find(sRoad.callbacks.begin(), sRoad.callbacks.end(), CB2_TradeEvolutionSceneUpdate);
    ASSERT_NE(evolution, sRoad.callbacks.end());
    // Each search starts where the one before ended, so the order is checked as well: evolution,
    // then the trade again, then the field.
    auto back = std::find(evolution, sRoad.callbacks.end(), CB2_InGameTrade);
    EXPECT_NE(back, sRoad.callbacks.end()) << "the evolution returns to the trade";
    EXPECT_NE(std::find(back, sRoad.callbacks.end(), CB2_ReturnToField), sRoad.callbacks.end());
    EXPECT_EQ(Get(&gPlayerParty[kSlot], CRITTER_FIELD_SPECIES), critter_world::kHighTarget);
    EXPECT_EQ(sTradeAnim, nullptr);
}


// The wireless column opens from the centre to 80-160 and closes back to
// the centre; the ribbon flag comes from the arriving record's one-bit
// ribbons only, read before the swap.
TEST_F(InGameTradeTest, TheWhiteColumnOpensAndClosesAndRibbonsSetTheFlag)
{
    struct Case
    {
        const char *name;
        u8 field;   // 0: no ribbon
        u32 value;
        bool flag;
    };
    const Case cases[] = {
        {"no ribbon", 0, 0, false},
        {"contest rank only", CRITTER_FIELD_COOL_RIBBON, 3, false},
        {"champion ribbon", CRITTER_FIELD_CHAMPION_RIBBON, 1, true},
        {"world ribbon", CRITTER_FIELD_WORLD_RIBBON, 1, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        sRoad = Road{};
        FlagClear(FLAG_SYS_RIBBON_GET);
        // The frame hook is a lambda without captures, so what it needs lives in statics. They
        // outlast a row and are therefore set afresh for each one.
        static std::vector<u16> sColumn;
        static const Case *sCase;
        static bool sFlagBeforeCheck;
        sColumn.clear();
        sCase = &c;
        // Starts as true so that the check after the scene also fails if the sampled state is
        // never reached.
        sFlagBeforeCheck = true;
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_Watch;
        scene.callback2 = CB2_FieldRunsSpecial;
        scene.frames = kSceneFrames;
        scene.keepPixels = false;
        scene.heldKeys = EndPresses();
        scene.onFrame = [](int) {
            if (sTradeAnim == nullptr)
                return;
            // The ribbon is added during the scene, because the field callback builds the creature
            // anew at the start and would overwrite one set earlier. This state still comes before
            // the scene reads the ribbons.
            if (sTradeAnim->state == STATE_AFTER_NEW_CRITTER_DELAY && sCase->field != 0)
                SetCritterData(&gEnemyParty[0], sCase->field, &sCase->value);
            if (sTradeAnim->state == STATE_AFTER_NEW_CRITTER_DELAY)
                sFlagBeforeCheck = FlagGet(FLAG_SYS_RIBBON_GET);
            // From the frame window 0 is first on (the closing frame turns
            // it off after its last write).
            if ((GetGpuReg(REG_OFFSET_DISPCNT) & 0x2000) || !sColumn.empty())
            {
                u16 win = GetGpuReg(REG_OFFSET_WIN0H);
                if (sColumn.empty() || sColumn.back() != win)
                    sColumn.push_back(win);
            }
        };
        orvane_test::RunScene(scene);
        ASSERT_TRUE(sRoad.returned);
        EXPECT_FALSE(sFlagBeforeCheck);
        EXPECT_EQ((bool)FlagGet(FLAG_SYS_RIBBON_GET), c.flag);

        ASSERT_FALSE(sColumn.empty());
        // WIN0H holds the left edge in its high byte and the right edge in its low byte. Closed at
        // the centre it is 120 and 120, or 0x7878; fully open it is 80 and 160, or 0x50A0.
        EXPECT_EQ(sColumn.front(), (120 << 8) | 120);
        EXPECT_NE(std::find(sColumn.begin(), sColumn.end(), (80 << 8) | 160), sColumn.end());
        EXPECT_EQ(sColumn.back(), (120 << 8) | 120);
        // No value on the way may be wider than the open column, so a step that overshoots on
        // either side fails even if the end values are right.
        for (u16 win : sColumn)
        {
            EXPECT_GE(win >> 8, 80);
            EXPECT_LE(win & 0xFF, 160);
        }
        EXPECT_FALSE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x2000) << "window 0 is off again";
    }
}

// The leaving creature crosses in double-size affine mode unless its
// species is never mirrored.
TEST_F(InGameTradeTest, ANeverMirroredSpeciesCrossesWithoutTheDoubleSizeAnimation)
{
    for (u8 noFlip : {0, 1})
    {
        SCOPED_TRACE(noFlip);
        TearDown();
        SetUp();
        sRoad = Road{};
        // Set after SetUp, which installs the scene's world again, and put back at the end of the
        // row because the species table outlives the test.
        gSpeciesInfo[kPlain].noFlip = noFlip;
        static int sMode;
        sMode = -1;
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_Watch;
        scene.callback2 = CB2_FieldRunsSpecial;
        scene.frames = kSceneFrames;
        scene.keepPixels = false;
        scene.heldKeys = EndPresses();
        scene.onFrame = [](int) {
            // Only the first frame of the crossing is sampled, and only for the sprite of the
            // leaving creature, index 0. Later changes of its affine mode do not count.
            if (sMode < 0 && sTradeAnim != nullptr && sTradeAnim->state == STATE_CROSSING_CRITTER_PICS_MOVE)
                sMode = gSprites[sTradeAnim->critterSpriteIds[0]].oam.affineMode;
        };
        orvane_test::RunScene(scene);
        ASSERT_TRUE(sRoad.returned);
        EXPECT_EQ(sMode == OAM_AFFINE_DOUBLE, noFlip == 0) << "mode " << sMode;
        gSpeciesInfo[kPlain].noFlip = 0;
    }
}

}   // namespace
