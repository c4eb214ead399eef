// Tests of the quest log: the stream encoding of recorded actions, the scene
// slots and the save's sort, the party and box reset of a recap, event
// recording with repeats, deferral and scene ends, the descriptions read back,
// the object snapshot, battle outcomes and forged streams.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "overworld/player_avatar.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "field/event_objects.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "system/heap.h"
#include "system/main.h"
#include "overworld/overworld.h"
#include "item/item.h"
#include "party/critter_storage.h"
#include "quest_log_stream.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "game_text.h"
#include "script_support.h"

using namespace orvane_test;

namespace {

// N comes from the array itself, so a text longer than its array is cut at N bytes. The EOS fill
// comes first, so a shorter text is followed by endings up to the last byte; a text of N bytes or
// more leaves no ending of the fill behind it.
template <size_t N>
void SetGameText(u8 (&dest)[N], std::initializer_list<TextPiece> pieces)
{
    std::vector<u8> text = Text(pieces);
    std::memset(dest, EOS, N);
    std::memcpy(dest, text.data(), text.size() < N ? text.size() : N);
}

// Each test starts with an empty log, no tracked repeat, an empty party and the flag that lets
// held-item events open a scene. Scene 0 is therefore the one the first recording goes to, and
// tests can name its words by index.
class QuestLogTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ResetQuestLog();
        QL_ResetRepeatEventTracker();
        gQuestLogCurActionIdx = 0;
        std::memset(gObjectEvents, 0, sizeof(ObjectEvent) * OBJECT_EVENTS_COUNT);
        ZeroPlayerPartyCritters();
        FlagSet(FLAG_SYS_QL_HELD_ITEMS_ID);
        FlagSet(FLAG_SYS_GAME_CLEAR_ID);
        // No map tables: the records name no map section.
        std::memset(gMapGroups, 0, sizeof(gMapGroups));
    }
    // The recording pointer and the wild-battle record point into the save's scenes, so they are
    // dropped before the base fixture is torn down. A link battle still waiting for its special is
    // dropped too, or it could reach the log of a later test.
    void TearDown() override
    {
        gQuestLogState = 0;
        gQuestLogPlaybackState = 0;
        gQuestLogRecordingPointer = nullptr;
        gQuestLogDefeatedWildCritterRecord = nullptr;
        ResetDeferredLinkEvent();
        ScriptTest::TearDown();
    }

    static void UseItem(u16 itemId, u16 param)
    {
        // The event is handed over as plain u16 words, so the field order of the struct matters.
        // Of these four fields the stream keeps the item, the species word (0xFFFF, no creature)
        // and the parameter; the second field is not written.
        QuestLogEvent_Item item = {itemId, 0, 0xFFFF, param};
        SetQuestLogEvent(QL_EVENT_USED_ITEM, reinterpret_cast<const u16 *>(&item));
    }
};

// The two actions every scene opens with: the player's facing (south) and
// an empty input.
const std::vector<u16> kSceneHead = {2, 0, 0, 0, 0, 0, 0, 0};

// Joins the parts in order into one run of words, so an expected stream reads as one braces group
// for each command.
std::vector<u16> Concat(std::initializer_list<std::vector<u16>> parts)
{
    std::vector<u16> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// --- Encoding ---

TEST_F(QuestLogTest, RecordedActionsGiveTheExactStreamWords)
{
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    EXPECT_EQ(gQuestLogState, QL_STATE_RECORDING);
    QuestLogRecordPlayerStep(0);   // the facing already recorded: dropped
    // Each call counts one frame towards the delay of the next action. Three calls before the step
    // give it delay 3, the two after it give the input delay 2, and the creature step recorded in
    // the same frame as the input gets 0.
    for (int i = 0; i < 3; i++)
        QL_TryRunActions();
    QuestLogRecordPlayerStep(0x10);
    QL_TryRunActions();
    QL_TryRunActions();
    // Bits 2 and 3 of the first byte are dropped, so 0xFF is stored as 0xF3; the second byte
    // becomes 0 and the third stays 3. Read as little-endian words, that is 0x00F3, 0x0003.
    const u8 input[3] = {0xFF, 0xFF, 3};   // start, select and the second byte are not replayed
    QL_RecordFieldInput(input);
    // Local id 5, map 7, group 3 and movement 0x21 are packed as four bytes, 05 07 03 21, which
    // read back as the words 0x0705 and 0x2103.
    QuestLogRecordNPCStep(5, 7, 3, 0x21);
    QL_FinishRecordingScene();

    std::vector<u16> expected = Concat({kSceneHead,
                                        {2, 3, 0x0000, 0x1000},
                                        {0, 2, 0x00F3, 0x0003},
                                        {2, 0, 0x0705, 0x2103},
                                        {QL_CMD_SCENE_END}});
    EXPECT_EQ(StreamWords(0, (u16)expected.size()), expected);
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED);
    EXPECT_EQ(gQuestLogRecordingPointer, nullptr);
}

TEST_F(QuestLogTest, ACommandPastTheSceneEndIsNotWrittenNorAreLaterOnes)
{
    QuestLogScene *scene = &gSaveBlock1Ptr->questLog[0];
    std::memset(&gSaveBlock1Ptr->questLog[1], 0xAA, 8);   // guard bytes after the stream
    // The script holds 128 words, so from word 126 there is room for two. An input command needs
    // four and must be refused whole, while a wait needs two and fits exactly.
    u16 *cursor = &scene->script[126];                    // 4 bytes left
    QuestLogAction input = {{1, 2, 3, 4}, 9, QL_ACTION_INPUT};
    EXPECT_EQ(QL_RecordAction_Input(cursor, &input), nullptr);
    // The refusal comes before the first word is written, so no half command is left for a reader
    // to find.
    EXPECT_EQ(scene->script[126], 0);
    u16 *after = QL_RecordAction_Wait(cursor, 7);
    EXPECT_EQ(after, &scene->script[128]);
    // The wait left the cursor one past the last word, so even the one-word scene end is refused.
    EXPECT_EQ(QL_RecordAction_SceneEnd(after), nullptr);
    // A null cursor gives null again, so once one command has been refused, the ones recorded
    // after it with the returned cursor write nothing.
    EXPECT_EQ(QL_RecordAction_SceneEnd(nullptr), nullptr);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(reinterpret_cast<u8 *>(&gSaveBlock1Ptr->questLog[1])[i], 0xAA) << i;

    // Encoding with no room left closes the scene.
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    // One word is left, too few for the four of a movement. The step itself only hands over the
    // action; the failed write shows when the log's callback runs, and that closes the scene.
    gQuestLogRecordingPointer = &gSaveBlock1Ptr->questLog[0].script[127];
    QuestLogRecordPlayerStep(0x10);
    RunQuestLogCB();
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED);
}

TEST_F(QuestLogTest, ReadingStopsAtTheFirstUnreadableCommand)
{
    // The reader takes the commands in stream order into consecutive actions. The unknown command
    // 50 ends the reading, so the valid movement after it must not be loaded, or its 0x12 would
    // turn up in action 2.
    QuestLogStream(0)
        .Words({QL_CMD_MOVEMENT, 4, 0x0000, 0x1100})
        .Words({QL_CMD_WAIT, 30})
        .Words({50, 0})   // no such command
        .Words({QL_CMD_MOVEMENT, 1, 0, 0x1200});
    QuestLogAction actions[QL_ACTION_COUNT];
    ReadQuestLogScriptFromSav1(0, actions);
    EXPECT_EQ(actions[0].type, QL_ACTION_MOVEMENT);
    EXPECT_EQ(actions[0].duration, 4);
    EXPECT_EQ(actions[0].data[3], 0x11);
    EXPECT_EQ(actions[1].type, QL_ACTION_WAIT);
    EXPECT_EQ(actions[1].duration, 30);
    EXPECT_EQ(actions[2].data[3], 0);   // never read
    // The stream holds no event command, so the first event slot stays empty.
    EXPECT_EQ(sEventData[0], nullptr);

    // A command running past the stream's end is not read either.
    QuestLogScene *scene = &gSaveBlock1Ptr->questLog[1];
    // A movement takes four words: from word 125 only three remain and it is refused, from word
    // 124 it ends exactly at the last word and is read. A wait takes two, so it cannot start at
    // word 127.
    scene->script[125] = QL_CMD_MOVEMENT;
    QuestLogAction a = {};
    EXPECT_EQ(QL_LoadAction_MovementOrGfxChange(&scene->script[125], &a), nullptr);
    EXPECT_NE(QL_LoadAction_MovementOrGfxChange(&scene->script[124], &a), nullptr);
    EXPECT_EQ(QL_LoadAction_Wait(&scene->script[127], &a), nullptr);
}

// --- Scenes ---

TEST_F(QuestLogTest, ScenesRotateThroughTheSlotsAndTheSaveSortsThemOldestFirst)
{
    // Slot 3 is the last of the four, so finishing it must bring the scene number back to 0. The
    // two map numbers tell the scenes apart after the sort.
    sCurrentSceneNum = 3;
    gSaveBlock1Ptr->location.mapNum = 13;
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    QL_FinishRecordingScene();
    EXPECT_EQ(sCurrentSceneNum, 0);
    gSaveBlock1Ptr->location.mapNum = 10;
    QL_StartRecordingAction(QL_EVENT_DEPARTED);
    QuestLog_CutRecording();
    EXPECT_EQ(gSaveBlock1Ptr->questLog[3].mapNum, 13);
    EXPECT_EQ(gSaveBlock1Ptr->questLog[3].startType, 1);
    EXPECT_EQ(gSaveBlock1Ptr->questLog[0].mapNum, 10);
    EXPECT_EQ(gSaveBlock1Ptr->questLog[0].startType, 2);   // a departure starts with a warp-in

    // Scenes 0-3 hold 10, 11, (empty), 13; the next to record is 2.
    gSaveBlock1Ptr->questLog[1].startType = 1;
    gSaveBlock1Ptr->questLog[1].mapNum = 11;
    // The slot to be recorded next marks where the ring starts: going round from 2 gives 2, 3, 0,
    // 1, that is empty, 13, 10, 11.
    sCurrentSceneNum = 2;
    SaveQuestLogData();
    // The empty slot is passed over and the others close up, which gives 13, 10, 11 and then a
    // cleared scene. The next scene number becomes 3, the first free slot, so recording goes on
    // without writing over a kept scene.
    const u8 order[4] = {13, 10, 11, 0};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(gSaveBlock1Ptr->questLog[i].mapNum, order[i]) << i;
    EXPECT_EQ(gSaveBlock1Ptr->questLog[3].startType, 0);
    EXPECT_EQ(sCurrentSceneNum, 3);
}

// The saved word holds the party count in its top four bits and the boxed count in the low twelve.
// The reset removes creatures above the recorded counts and adds fillers below them, so the recap
// sees the right numbers though not the same creatures.
TEST_F(QuestLogTest, TheRecapResetsThePartyAndBoxesToTheRecordedCounts)
{
    struct Case
    {
        const char *what;
        u8 party;
        u16 boxed;
        u16 recorded;
        u8 partyAfter;
        u16 boxedAfter;
    };
    const Case cases[] = {
        {"a party of three recorded as one", 3, 2, (1 << 12) | 2, 1, 2},
        {"a party of one recorded as three", 1, 5, (3 << 12) | 1, 3, 1},
        {"counts past the party and boxes stay inside", 0, 0, 0xFFFF, PARTY_SIZE,
         TOTAL_BOXES_COUNT * IN_BOX_COUNT},
    };
    for (const Case &c : cases)
    {
        ZeroPlayerPartyCritters();
        // Party and boxes are emptied for each case, since the counts at the end cover all the
        // boxes and would take in what the case before left there.
        std::memset(gCritterStoragePtr, 0, sizeof(*gCritterStoragePtr));
        for (u8 i = 0; i < c.party; i++)
            CreateCritter(&gPlayerParty[i], 25, 5, 0, TRUE, 0, OT_ID_PRESET, 0);
        for (u8 i = 0; i < c.boxed; i++)
        {
            BoxCritter b;
            CreateBoxCritter(&b, 25, 5, 0, TRUE, 0, OT_ID_PRESET, 0);
            SetBoxCritterAt(0, i, &b);
        }
        // For (3 << 12) | 1 the party must grow from one to three and the boxes shrink from five
        // to one. 0xFFFF asks for 15 in the party and 4095 in the boxes, and both are held to what
        // fits.
        VarSet(VAR_QLBAK_PARTY_AND_BOX, c.recorded);
        QL_ResetPartyAndPC();
        EXPECT_EQ(CalculatePlayerPartyCount(), c.partyAfter) << c.what;
        // Only the slots the reset had to add are looked at: with one creature present and three
        // recorded, slots 1 and 2 hold fillers of species 19. When the party shrinks the loop does
        // not run.
        for (u8 i = c.party; i < c.partyAfter; i++)
            EXPECT_EQ(GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr), 19u) << c.what;
        u16 boxed = 0;
        for (u8 b = 0; b < TOTAL_BOXES_COUNT; b++)
            for (u8 p = 0; p < IN_BOX_COUNT; p++)
                boxed += GetBoxCritterDataAt(b, p, CRITTER_FIELD_SPECIES) != 0;
        EXPECT_EQ(boxed, c.boxedAfter) << c.what;
    }
}

// --- Events ---

TEST_F(QuestLogTest, AnItemUsedOnAnEggRecordsTheEggAndNotItsSpecies)
{
    gItems[20].pocket = 1;
    SetGameText(gText_QuestLog_UsedTheItem, {"USED"});
    Critter egg;
    CreateCritter(&egg, 25, 5, 0, TRUE, 0, OT_ID_PRESET, 0);
    u8 isEgg = 1;
    // The creature keeps its species 25 and only the egg flag is set, so the SPECIES_EGG word
    // expected below can come only from that flag.
    SetCritterData(&egg, CRITTER_FIELD_IS_EGG, &isEgg);
    InitHeap(gHeap, HEAP_SIZE);   // the record is built in a heap block
    ItemUse_SetQuestLogEvent(QL_EVENT_USED_ITEM, &egg, 20, 7);
    std::vector<u16> expected = Concat({kSceneHead, {QL_EVENT_USED_ITEM, 2, 20, SPECIES_EGG, 7}});
    EXPECT_EQ(StreamWords(0, (u16)expected.size()), expected);
}

TEST_F(QuestLogTest, OneItemUsedThreeTimesFoldsIntoOneCommandAndSixKeepTheNewestFive)
{
    gItems[20].pocket = 1;
    SetGameText(gText_QuestLog_UsedTheItem, {"USED"});
    for (u16 i = 0; i < 3; i++)
        UseItem(20, i);
    // The top four bits of the command word count the repeats after the first payload: three uses
    // give 2 there, then three payloads of three words each behind a single two-word header.
    std::vector<u16> three = Concat({kSceneHead, {QL_EVENT_USED_ITEM | (2 << 12), 2, 20, 0xFFFF, 0, 20, 0xFFFF, 1, 20, 0xFFFF, 2}});
    EXPECT_EQ(StreamWords(0, (u16)three.size()), three);

    // Three messages, one per payload, then none.
    u16 *cmd = &gSaveBlock1Ptr->questLog[0].script[8];
    // Reading a command back works through the same repeat tracker as recording. Without this copy
    // the next uses would go on from the reader's position instead of from the third recorded
    // item.
    QuestLogRepeatEventTracker recording = gQuestLogRepeatEventTracker;
    // The first load shows payload 0, and each successful repeat call shows the next one. With a
    // repeat count of 2 the loop runs twice, so one and two make three messages.
    EXPECT_TRUE(QL_LoadEvent(cmd));
    int messages = 1;
    while (QL_TryRepeatEvent(cmd))
        messages++;
    EXPECT_EQ(messages, 3);
    EXPECT_EQ(gStringVar4[0], GameChar('U'));
    gQuestLogRepeatEventTracker = recording;   // the recording goes on

    for (u16 i = 3; i < 6; i++)
        UseItem(20, i);
    // A command holds at most five payloads. The sixth use drops the oldest, with parameter 0, and
    // moves the rest down, so parameters 1 to 5 remain and the count stops at 4.
    std::vector<u16> six = {QL_EVENT_USED_ITEM | (4 << 12), 2};
    for (u16 i = 1; i < 6; i++)
        six.insert(six.end(), {20, 0xFFFF, i});
    EXPECT_EQ(std::vector<u16>(cmd, cmd + six.size()), six);
    // The cursor stands after two header words and five payloads of three, 17 words from the
    // command: the sixth use took no new room.
    EXPECT_EQ(gQuestLogRecordingPointer, cmd + six.size());
}

// The steps build on each other: the departure closes scene 0, so the link battle opens scene 1,
// and the trainer battle is added to that same scene.
TEST_F(QuestLogTest, EventsThatOpenNoSceneOrWaitForTheirEnd)
{
    // Before the held-item flag a held item opens no scene.
    FlagClear(FLAG_SYS_QL_HELD_ITEMS_ID);
    QuestLogEvent_Item given = {30, 0, 25, 0};
    SetQuestLogEvent(QL_EVENT_GAVE_HELD_ITEM, reinterpret_cast<const u16 *>(&given));
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
    EXPECT_EQ(gSaveBlock1Ptr->questLog[0].startType, 0);

    // Leaving the game corner counts only after playing the slots.
    QuestLogEvent_Departed corner = {5, QL_LOCATION_GAME_CORNER};
    SetQuestLogEvent(QL_EVENT_DEPARTED, reinterpret_cast<const u16 *>(&corner));
    EXPECT_EQ(gSaveBlock1Ptr->questLog[0].startType, 0);
    SetQLPlayedTheSlots();
    SetQuestLogEvent(QL_EVENT_DEPARTED, reinterpret_cast<const u16 *>(&corner));
    EXPECT_EQ(gSaveBlock1Ptr->questLog[0].startType, 2);
    // The departure packs its map section 5 into the low byte and the location into the high byte,
    // which gives 0x2005. Eleven words are the eight of the scene head and the three of this
    // command.
    EXPECT_EQ(StreamWords(0, 11), Concat({kSceneHead, {QL_EVENT_DEPARTED, 2, 0x2005}}));
    QL_FinishRecordingScene();

    // A link battle waits for the script's special.
    QuestLogEvent_LinkBattle battle = {};
    battle.outcome = 1;
    // Seven different bytes without an ending show where each character of the name lands: the
    // outcome 1 takes the first payload byte and the name follows at once, so the first word is
    // 0x0101 and the next 0x0302.
    std::memcpy(battle.playerNames[0], "\x01\x02\x03\x04\x05\x06\x07", 7);
    SetQuestLogEvent(QL_EVENT_LINK_BATTLED_SINGLE, reinterpret_cast<const u16 *>(&battle));
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
    QuestLog_StartRecordingInputsAfterDeferredEvent();
    EXPECT_EQ(gQuestLogState, QL_STATE_RECORDING);
    EXPECT_EQ(gSaveBlock1Ptr->questLog[1].startType, 2);
    EXPECT_EQ(StreamWords(1, 14), Concat({kSceneHead, {QL_EVENT_LINK_BATTLED_SINGLE, 2, 0x0101, 0x0302, 0x0504, 0x0706}}));

    // A trainer battle is written when it ends, and ends the scene.
    QuestLogEvent_TrainerBattle trainer = {7, 16, 25, 1, 3};
    SetQuestLogEvent(QL_EVENT_DEFEATED_TRAINER, reinterpret_cast<const u16 *>(&trainer));
    EXPECT_EQ(gQuestLogState, QL_STATE_RECORDING);
    QuestLogEvents_HandleEndTrainerBattle();
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
    EXPECT_EQ(StreamWords(1, 27), Concat({kSceneHead,
                                          {QL_EVENT_LINK_BATTLED_SINGLE, 2, 0x0101, 0x0302, 0x0504, 0x0706},
                                          {QL_EVENT_DEFEATED_TRAINER, 2, 16, 25, 7, 0x0103},
                                          {QL_CMD_WAIT, 1},
                                          {0, 0xFFFF, 0, 0},   // the action slot the wait moved over
                                          {QL_CMD_SCENE_END}}));
}

// Here the repeat count does not stand for more payloads: the command has only one, and its count
// of 2 gives the two further messages about the same battle.
TEST_F(QuestLogTest, TheChampionShowsThreeMessagesInOrder)
{
    SetGameText(gText_QuestLog_PlayerBattledChampionRival, {"A"});
    SetGameText(gText_QuestLog_PlayerSentOutCritter1RivalSentOutCritter2, {"B"});
    // The dynamic placeholder is filled from the last payload value. Fraction 2 picks the text for
    // a narrow win, so the third message reads C and then D.
    SetGameText(gText_QuestLog_WonTheMatchAsAResult, {"C", {CHAR_DYNAMIC, 0}});
    SetGameText(gText_QuestLog_Barely, {"D"});
    QuestLogStream(0).Words({QL_EVENT_DEFEATED_CHAMPION | (2 << 12), 0, 16, 25, 2});
    u16 *cmd = gSaveBlock1Ptr->questLog[0].script;
    std::vector<std::vector<u8>> shown;
    ASSERT_TRUE(QL_LoadEvent(cmd));
    shown.emplace_back(gStringVar4, gStringVar4 + 3);
    while (QL_TryRepeatEvent(cmd))
        shown.emplace_back(gStringVar4, gStringVar4 + 3);
    const std::vector<std::vector<u8>> expected = {
        {GameChar('A'), EOS, 0},
        {GameChar('B'), EOS, 0},
        {GameChar('C'), GameChar('D'), EOS},
    };
    // The messages have different lengths, and bytes after an ending may be left from an earlier
    // text. They are set to zero in each copy, so that the comparison looks only at what would be
    // shown.
    for (auto &s : shown)
        for (u8 &b : s)
            if (b == EOS)
            {
                std::fill(&b + 1, s.data() + s.size(), 0);
                break;
            }
    EXPECT_EQ(shown, expected);
}

TEST_F(QuestLogTest, TextDurationsFollowTheCharacterCount)
{
    struct Case
    {
        int chars;
        u16 frames;
    };
    // The cases stand on both sides of each step in the length: 19 and 20, 35 and 36, 45 and 46
    // characters.
    const Case cases[] = {{19, 95}, {20, 127}, {35, 127}, {36, 191}, {45, 191}, {46, 255}};
    for (const Case &c : cases)
    {
        std::memset(gStringVar4, EOS, sizeof(gStringVar4));
        u8 *p = gStringVar4;
        for (int i = 0; i < c.chars; i++)
        {
            // A break goes in before every tenth character after the first ten. The 19-character
            // case therefore has 20 bytes; if breaks counted, it would give 127 frames instead of
            // 95.
            if (i != 0 && i % 10 == 0)
                *p++ = CHAR_NEWLINE;   // line breaks do not count
            *p++ = GameChar('A');
        }
        EXPECT_EQ(GetQuestLogTextDisplayDuration(), c.frames) << c.chars;
    }
}

// --- Objects and battles ---

TEST_F(QuestLogTest, ObjectEventsSurviveTheSnapshot)
{
    ObjectEvent &o = gObjectEvents[3];
    o.active = 1;
    o.frozen = 1;
    o.fixedPriority = 1;
    o.facingDirection = 4;
    o.currentElevation = 3;
    o.previousElevation = 15;
    o.graphicsId = 0x21;
    o.movementType = 9;
    o.trainerType = 1;
    o.localId = 6;
    o.mapNum = 4;
    o.mapGroup = 2;
    // One coordinate is negative and the other does not fit in a byte, so a snapshot that lost the
    // sign or the high byte would be noticed.
    o.currentCoords = {-3, 300};
    o.trainerRange_berryTreeId = 5;
    o.directionSequenceIndex = 2;
    o.playerCopyableMovement = 7;
    // A copy and not a reference, because the load writes to the very object that o refers to.
    ObjectEvent before = o;
    QuestLogScene *scene = &gSaveBlock1Ptr->questLog[0];
    QL_RecordObjects(scene);
    EXPECT_EQ(scene->objectEvents[3][0], 0x11);   // active and frozen
    // The flags share one word, read here byte by byte: active is bit 0 and frozen bit 4, which
    // gives 0x11. In the third byte fixed priority is bit 0 and the facing starts one bit higher,
    // so 4 becomes 8 and the byte 0x09.
    EXPECT_EQ(scene->objectEvents[3][2], 0x09);   // fixed priority, facing 4 from bit 17
    // The elevations share a byte: the current one, 3, in the low half and the previous one, 15,
    // in the high half.
    EXPECT_EQ(scene->objectEvents[3][3], 0xF3);

    ObjectEventTemplate templates[OBJECT_EVENT_TEMPLATES_COUNT] = {};
    // The template sits at index 9 while the object sits at 3, so the two can be matched only
    // through local id 6.
    templates[9].localId = 6;
    templates[9].x = 10;
    templates[9].y = -2;
    templates[9].objUnion[2] = 0x21;
    QL_LoadObjects(scene, templates);
    const ObjectEvent &r = gObjectEvents[3];
    EXPECT_EQ(r.active, before.active);
    EXPECT_EQ(r.frozen, before.frozen);
    EXPECT_EQ(r.fixedPriority, before.fixedPriority);
    EXPECT_EQ(r.facingDirection, before.facingDirection);
    EXPECT_EQ(r.currentElevation, before.currentElevation);
    EXPECT_EQ(r.previousElevation, before.previousElevation);
    EXPECT_EQ(r.graphicsId, before.graphicsId);
    EXPECT_EQ(r.localId, before.localId);
    EXPECT_EQ(r.currentCoords.x, -3);
    EXPECT_EQ(r.currentCoords.y, 300);
    EXPECT_EQ(r.playerCopyableMovement, 7);
    // The starting place is not in the snapshot but comes from the template, moved by the map
    // border of 7: 10 + 7 is 17 and -2 + 7 is 5.
    EXPECT_EQ(r.initialCoords.x, 17);
    EXPECT_EQ(r.initialCoords.y, 5);
    // The range comes from the template's packed value 0x21: the low half gives 1 for x and the
    // high half 2 for y.
    EXPECT_EQ(r.rangeX, 1);
    EXPECT_EQ(r.rangeY, 2);
    EXPECT_EQ(std::memcmp(gSaveBlock1Ptr->objectEvents, gObjectEvents, sizeof(gSaveBlock1Ptr->objectEvents)), 0);
}

TEST_F(QuestLogTest, TrainerBattlesRecordTheLeadsHitPointFraction)
{
    struct Case
    {
        u16 hp, maxHP;
        u8 fraction;
    };
    // The fraction is counted in thirds: 20 of 30 is still two thirds and gives 0, 19 falls below
    // and gives 1, 10 is exactly one third and stays 1, and 9 gives 2.
    const Case cases[] = {{20, 30, 0}, {19, 30, 1}, {9, 30, 2}, {10, 30, 1}};
    for (const Case &c : cases)
    {
        // The end of each trainer battle closes the scene. Starting over puts every case into
        // scene 0 again, where the event follows the eight head words.
        ResetQuestLog();
        QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
        gBattleTypeFlags = BATTLE_TYPE_TRAINER;
        gBattleOutcome = B_OUTCOME_WON;
        gTrainerBattleOpponent_A = 3;
        gBattleResults.lastOpponentSpecies = 16;
        u8 lead = GetBattlerAtPosition(0);
        ASSERT_LT(lead, MAX_BATTLERS_COUNT);
        gBattleCritters[lead].species = 25;
        gBattleCritters[lead].hp = c.hp;
        gBattleCritters[lead].maxHP = c.maxHP;
        TrySetQuestLogBattleEvent();
        QuestLogEvents_HandleEndTrainerBattle();
        // Bytes 0 to 3 are the header, 4 to 9 the two species and the trainer, 10 the map section
        // and 11 the fraction that is checked.
        const u8 *p = reinterpret_cast<const u8 *>(&gSaveBlock1Ptr->questLog[0].script[8]);
        EXPECT_EQ(p[0] | (p[1] << 8), QL_EVENT_DEFEATED_TRAINER) << c.hp;
        EXPECT_EQ(p[11], c.fraction) << c.hp;
    }
    gBattleTypeFlags = 0;
}

TEST_F(QuestLogTest, ACaughtWildCreatureRecordsOnlyTheCatch)
{
    // One battle ends in a catch and one in a win, both against species 41. The record has a
    // species word for each kind of result and a byte for each count, so both words are 41 and the
    // counts read 0x0101.
    ZeroEnemyPartyCritters();
    CreateCritter(&gEnemyParty[0], 41, 5, 0, TRUE, 0, OT_ID_PRESET, 0);
    gBattleTypeFlags = 0;
    gBattleOutcome = 7;
    TrySetQuestLogBattleEvent();
    gBattleOutcome = B_OUTCOME_WON;
    TrySetQuestLogBattleEvent();   // a second battle counts into the same record
    std::vector<u16> words = StreamWords(0, 14);
    EXPECT_EQ(words, Concat({kSceneHead, {QL_EVENT_DEFEATED_WILD_CRITTER, 2, 41, 41, 0x0101, 0}}));
}

// A state past the table and the value for no state must both leave the player's graphics id
// alone, here the marker 0x33.
TEST_F(QuestLogTest, GraphicsStatesPastTheTableDoNothing)
{
    gPlayerAvatar.objectEventId = 0;
    gObjectEvents[0].active = 1;
    gObjectEvents[0].graphicsId = 0x33;
    QuestLogUpdatePlayerSprite(9);
    QuestLogUpdatePlayerSprite(QL_PLAYER_GFX_NONE);
    EXPECT_EQ(gObjectEvents[0].graphicsId, 0x33);
}

// --- Forged streams ---

TEST_F(QuestLogTest, ForgedPayloadsShowNoTextAndWriteNothingOutside)
{
    // These texts are filled so that a payload wrongly taken as valid would show F or D instead of
    // an empty message.
    SetGameText(gText_QuestLog_UsedFlash, {"F"});
    SetGameText(gText_QuestLog_DepartedPlaceInTownForNextDestination, {"D"});
    struct Case
    {
        const char *what;
        std::vector<u16> cmd;
    };
    // Each command is whole and only a value in its payload is out of range. Some of the values
    // are single bytes of a word: 0x3300 is location 51 in the high byte, 0x0103 is outcome 3 in
    // the low one.
    const Case cases[] = {
        {"field move 12", {QL_EVENT_USED_FIELD_MOVE, 0, 1, 0x000C}},
        {"location 51", {QL_EVENT_DEPARTED, 0, 0x3300}},
        {"link outcome 3", {QL_EVENT_LINK_BATTLED_SINGLE, 0, 0x0103, 0, 0, 0}},
        {"trainer 9999", {QL_EVENT_DEFEATED_GYM_LEADER, 0, 1, 1, 9999, 0}},
        {"species 5000", {QL_EVENT_SWITCHED_PARTY_ORDER, 0, 5000, 1}},
        {"item 999", {QL_EVENT_DEPOSITED_ITEM_PC, 0, 999}},
        {"map section 250", {QL_EVENT_ARRIVED, 0, 250}},
        {"flavour 3", {QL_EVENT_DEFEATED_E4_MEMBER, 0, 1, 1, 1, 0x0300}},
    };
    for (const Case &c : cases)
    {
        QuestLogStream s(0);
        for (u16 w : c.cmd)
            s.Words({w});
        // The marker byte tells two things apart: the first byte must turn into an ending, and the
        // second must still be 0x77, so nothing more than that ending was written.
        std::memset(gStringVar4, 0x77, sizeof(gStringVar4));
        QL_ResetRepeatEventTracker();
        EXPECT_TRUE(QL_LoadEvent(gSaveBlock1Ptr->questLog[0].script)) << c.what;
        EXPECT_EQ(gStringVar4[0], EOS) << c.what;
        EXPECT_EQ(gStringVar4[1], 0x77) << c.what;
    }

    // Fifteen repeats were never written: the command is unreadable.
    QuestLogStream(0).Words({QL_EVENT_DEPOSITED_ITEM_PC | (15 << 12), 0, 1});
    u16 *slot = nullptr;
    EXPECT_EQ(QL_SkipCommand(gSaveBlock1Ptr->questLog[0].script, &slot), nullptr);

    // An action for local id 200 reaches no movement slot.
    QuestLogStream(0).Words({QL_CMD_MOVEMENT, 0, 200, 0x0500}).Words({QL_CMD_SCENE_END});
    QL_InitSceneObjectsAndActions();
    // The copy is taken after the scene is set up, because the setup itself already writes
    // movement slots. There are 64 of them, so local id 200 would land far behind the table.
    u8 before[64][2];
    std::memcpy(before, sMovementScripts, sizeof(before));
    UnlockPlayerFieldControls();
    // With no delay left and the controls unlocked, a single call runs the movement and the scene
    // end after it, so the playback is stopped when the call returns.
    sNextActionDelay = 0;
    QL_TryRunActions();
    EXPECT_EQ(std::memcmp(before, sMovementScripts, sizeof(before)), 0);
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED);
}

TEST_F(QuestLogTest, APeersNameOpeningAControlCodeIsClosedInsideItsBuffer)
{
    SetGameText(gText_QuestLog_BattledTrainerEndedInOutcome, {"X"});
    SetGameText(gText_QuestLog_Win, {"W"});
    std::memset(gStringVar1, 0x55, sizeof(gStringVar1));
    QuestLogStream(0).Words({QL_EVENT_LINK_BATTLED_UNION, 0}).Bytes({0, 0xFC, 0x15, 1, 2, 3, 4, 5, 0});
    ASSERT_TRUE(QL_LoadEvent(gSaveBlock1Ptr->questLog[0].script));
    // All seven characters of the name are kept, then the two-byte closing code and the ending
    // follow, ten bytes in all. The eleventh still holds the fill value, which shows where the
    // writing stopped.
    const u8 expected[11] = {0xFC, 0x15, 1, 2, 3, 4, 5, 0xFC, 0x16, EOS, 0x55};
    EXPECT_EQ(std::memcmp(gStringVar1, expected, sizeof(expected)), 0);

    // The closing code goes at the first later control code of the name.
    std::memset(gStringVar1, 0x55, sizeof(gStringVar1));
    // The second control code stands at the fourth character. The name is cut there, so 3, 4 and 5
    // are gone and the closing code and ending take their place.
    QuestLogStream(0).Words({QL_EVENT_LINK_BATTLED_UNION, 0}).Bytes({0, 0xFC, 0x15, 1, 0xFC, 3, 4, 5, 0});
    ASSERT_TRUE(QL_LoadEvent(gSaveBlock1Ptr->questLog[0].script));
    const u8 early[6] = {0xFC, 0x15, 1, 0xFC, 0x16, EOS};
    EXPECT_EQ(std::memcmp(gStringVar1, early, sizeof(early)), 0);
}

}   // namespace

namespace {

// --- Playback ---

TEST_F(QuestLogTest, PlaybackRunsEachActionAfterItsDelay)
{
    QuestLogStream(0)
        .Words({QL_CMD_MOVEMENT, 2, 0x0000, 0x0100})   // the player faces north after 2 frames
        .Words({QL_CMD_INPUT, 3, 0x0001, 0x0002})      // A pressed 3 frames later
        .Words({QL_CMD_MOVEMENT, 0, 0x0004, 0x1500})   // at once: local id 4 steps
        .Words({QL_CMD_SCENE_END});
    QL_InitSceneObjectsAndActions();
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_RUNNING);
    EXPECT_EQ(sMovementScripts[0][0], 1);   // the facing is set at the start
    sMovementScripts[0][0] = 0xFF;
    UnlockPlayerFieldControls();
    std::vector<int> inputFrames, npcFrames;
    for (int frame = 1; frame <= 9; frame++)
    {
        QL_TryRunActions();
        // The input may stay in place for later frames, so only the first frame in which it is
        // seen is noted; the same holds for the creature's movement slot.
        if (gQuestLogFieldInput[0] == 1 && inputFrames.empty())
            inputFrames.push_back(frame);
        if (sMovementScripts[4][0] == 0x15 && npcFrames.empty())
            npcFrames.push_back(frame);
    }
    // Two frames of delay, the facing's frame, three more: both run in frame 7.
    EXPECT_EQ(inputFrames, std::vector<int>{7});
    EXPECT_EQ(npcFrames, std::vector<int>{7});
    EXPECT_EQ(gQuestLogFieldInput[2], 2);
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED);   // the scene end stopped it

    // Locked controls hold the playhead.
    QL_InitSceneObjectsAndActions();
    // Ten frames are more than the two the first action waits for, so an index still at 0 shows
    // that locked controls stop the count itself.
    LockPlayerFieldControls();
    for (int frame = 0; frame < 10; frame++)
        QL_TryRunActions();
    EXPECT_EQ(gQuestLogCurActionIdx, 0);
    UnlockPlayerFieldControls();
}

TEST_F(QuestLogTest, AScreenTheRecapCannotShowFadesOutAfter127FramesAndRunsItsCallback)
{
    // While recording the screen opens and the scene is cut.
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
    // FALSE lets the caller open its screen as usual. During playback the answer is TRUE instead,
    // and the callback is kept until the fade is over.
    EXPECT_FALSE(QL_AvoidDisplay(ResetSpecialVars));
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);

    ResetTasks();
    ResetPaletteFade();
    gQuestLogState = QL_STATE_PLAYBACK;
    gQuestLogPlaybackState = QL_PLAYBACK_STATE_RUNNING;
    // The callback clears the special variables, so the value 5 serves as a mark: it must still be
    // there when the fade starts and be 0 once the callback has run.
    gSpecialVar_Result = 5;
    EXPECT_TRUE(QL_AvoidDisplay(ResetSpecialVars));
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_ACTION_END);
    int fadeFrame = -1;
    for (int frame = 1; frame <= 127 && fadeFrame < 0; frame++)
    {
        RunTasks();
        if (gPaletteFade.active)
            fadeFrame = frame;
    }
    EXPECT_EQ(fadeFrame, 127);
    EXPECT_TRUE(QuestLogScenePlaybackIsEnding());
    EXPECT_EQ(gSpecialVar_Result, 5);
    // The limit of 200 frames turns a fade that never ends into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 200 && gPaletteFade.active; frame++)
    {
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
    }
    // The loop may stop in the frame the fade ends, before the task has seen it, so the task gets
    // one more run to call back and remove itself.
    RunTasks();
    EXPECT_EQ(gSpecialVar_Result, 0);   // the callback ran
    EXPECT_FALSE(FuncIsActiveTask(Task_AvoidDisplay));
    EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED);
    gQuestLogState = QL_STATE_OFF;
}

TEST_F(QuestLogTest, TheKeysSkipToTheNextSceneOrToTheEnd)
{
    struct Case
    {
        u16 key;
        u8 endMode;
    };
    const Case cases[] = {{A_BUTTON, 2}, {B_BUTTON, 1}};
    for (const Case &c : cases)
    {
        // Each key ends the scene with a fade, so one left by an earlier case is cleared before
        // the next key is tried.
        ResetPaletteFade();
        orvane_test::SetQuestLogPlayback(QL_PLAYBACK_STATE_RUNNING, 1);
        gMain.newKeys = c.key;
        QL_HandleInput();
        EXPECT_EQ(gQuestLogPlaybackState, QL_PLAYBACK_STATE_STOPPED) << c.key;
        EXPECT_TRUE(QuestLogScenePlaybackIsEnding()) << c.key;
        gMain.newKeys = 0;
        orvane_test::SetQuestLogPlayback(0);
    }
}

TEST_F(QuestLogTest, ContinuingWithNoStoredSceneGoesStraightToTheField)
{
    // The fixture has emptied all scenes, so one run of the task is enough: it finds nothing to
    // play, hands over to the saved game and removes itself.
    ResetTasks();
    u8 taskId = CreateTask(TryStartQuestLogPlayback, 80);
    RunTasks();
    EXPECT_EQ(gMain.callback2, CB2_ContinueSavedGame);
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gQuestLogState, QL_STATE_OFF);
}

}   // namespace

namespace {

TEST_F(QuestLogTest, PointersIntoTheSaveMoveWithIt)
{
    struct Case
    {
        u8 state;
        bool recordingMoves, eventMoves;
    };
    // The wild-battle record moves in every state. The recording pointer moves while recording or
    // playing, and the event pointers during playback only, when they are in use.
    const Case cases[] = {{QL_STATE_OFF, false, false}, {QL_STATE_RECORDING, true, false}, {QL_STATE_PLAYBACK, true, true}};
    u16 *script = gSaveBlock1Ptr->questLog[0].script;
    for (const Case &c : cases)
    {
        gQuestLogState = c.state;
        // The pointers are set again for each case because the call before may have moved them.
        gQuestLogRecordingPointer = script + 10;
        gQuestLogDefeatedWildCritterRecord = script + 2;
        sEventData[0] = script + 4;
        sEventData[1] = nullptr;
        // The block moved 16 bytes up from where it was.
        SaveBlock1 *old = reinterpret_cast<SaveBlock1 *>(reinterpret_cast<u8 *>(gSaveBlock1Ptr) - 16);
        QL_AddASLROffset(old);
        EXPECT_EQ(gQuestLogDefeatedWildCritterRecord, script + 10) << (int)c.state;
        EXPECT_EQ(gQuestLogRecordingPointer, c.recordingMoves ? script + 18 : script + 10) << (int)c.state;
        EXPECT_EQ(sEventData[0], c.eventMoves ? script + 12 : script + 4) << (int)c.state;
        EXPECT_EQ(sEventData[1], nullptr) << (int)c.state;
    }
    gQuestLogState = QL_STATE_OFF;
    sEventData[0] = nullptr;
}

}   // namespace

namespace {

TEST_F(QuestLogTest, AGoesToTheNextSceneAndBSkipsToTheClosingScene)
{
    struct Case
    {
        u16 key;
        u8 state;
        MainCallback callback2;
        u8 sceneNum;
    };
    const Case cases[] = {
        {A_BUTTON, QL_STATE_PLAYBACK, CB2_SetUpOverworldForQLPlayback, 1},
        {B_BUTTON, QL_STATE_PLAYBACK_LAST, CB2_EnterFieldFromQuestLog, 3},
    };
    for (const Case &c : cases)
    {
        // Three stored scenes with the map numbers 20, 21 and 22 make it visible which one is set
        // up after the key.
        for (u8 i = 0; i < 3; i++)
        {
            QuestLogStream(i).Words({QL_CMD_SCENE_END});
            gSaveBlock1Ptr->questLog[i].mapNum = (u8)(20 + i);
        }
        ResetPaletteFade();
        gQuestLogState = QL_STATE_PLAYBACK;
        sCurrentSceneNum = 0;
        sNumScenes = 3;
        orvane_test::SetQuestLogPlayback(QL_PLAYBACK_STATE_RUNNING, 1);
        // Cleared so that the loop below can tell when the log has chosen where to go: it runs the
        // fade and the log's callback until a main callback appears, or gives up after 200 frames.
        gMain.callback2 = nullptr;
        gMain.newKeys = c.key;
        QL_HandleInput();
        gMain.newKeys = 0;
        for (int frame = 0; frame < 200 && gMain.callback2 == nullptr; frame++)
        {
            UpdatePaletteFade();
            TransferPlttBuffer();
            RunQuestLogCB();
        }
        EXPECT_EQ(gQuestLogState, c.state) << c.key;
        EXPECT_EQ(gMain.callback2, c.callback2) << c.key;
        // A moves on by one scene, from 0 to 1, and two of the three are left. B passes over
        // scenes 1 and 2 and leaves the number at 3, behind the last stored one.
        EXPECT_EQ(sCurrentSceneNum, c.sceneNum) << c.key;
        if (c.key == A_BUTTON)
        {
            EXPECT_EQ(gSaveBlock1Ptr->location.mapNum, 21);   // the next scene's place
            EXPECT_EQ(sNumScenes, 2);
        }
        else
        {
            EXPECT_EQ(gFieldCallback2, FieldCB2_FinalScene);
            EXPECT_EQ(sPlaybackControl.endMode, 1);   // no saved-at text, the pop-up at the end
        }
    }
    gQuestLogState = QL_STATE_OFF;
    orvane_test::SetQuestLogPlayback(0);
}

}   // namespace

namespace {

TEST_F(QuestLogTest, ALongPlaceNameIsCutToItsBuffer)
{
    // The message consists of the second string variable alone, so its length shows exactly what
    // was copied there.
    SetGameText(gText_QuestLog_DepartedPlaceInTownForNextDestination, {{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}});
    std::memset(sLocationNameTexts, EOS, sizeof(sLocationNameTexts));
    // The name fills its whole slot without an ending, so the copy can stop only at the limit of
    // its target.
    std::memset(&sLocationNameTexts[3 * QL_LOCATION_NAME_CAPACITY], GameChar('N'), QL_LOCATION_NAME_CAPACITY);
    sLocationToDepartedTextId[3] = 0;
    // Location 3 is in the high byte of the payload, which picks the name slot filled above.
    QuestLogStream(0).Words({QL_EVENT_DEPARTED, 0, 0x0300});
    ASSERT_TRUE(QL_LoadEvent(gSaveBlock1Ptr->questLog[0].script));
    // The copy stops one byte short of the buffer's size and keeps that byte for the ending, so
    // expanding the message afterwards stops there as well.
    EXPECT_EQ(StringLength(gStringVar2), sizeof(gStringVar2) - 1);
    EXPECT_EQ(StringLength(gStringVar4), sizeof(gStringVar2) - 1);
}

}   // namespace
