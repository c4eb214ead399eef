// Tests of the trainer fan club: fans gained and lost by coin, play time,
// the counter, link battles and game clear, the members' names and the
// specials on the saved state.
#include <gtest/gtest.h>

#include "battle/battle_main.h"
#include "constants/characters.h"
#include "gfx/string_util.h"
#include "script/trainer_fan_club.h"
#include "specials_support.h"

using namespace orvane_test;

namespace {

// Checks the trainer fan club both on a TrainerFanClub built by hand and through the specials that
// work on the saved variables. The fixture fills the order, increment, name and record tables
// before a test and zeroes them after it, so the expected numbers below follow from the values set
// here. The saved state is one 16-bit variable: bits 0 to 6 are the timer, bit 7 tells that the
// first fans were given, and bits 8 to 15 are one bit for each member. The hours last counted are
// kept in a variable of their own.
const u8 kGainOrder[FAN_CLUB_MEMBER_COUNT] = {5, 2, 7, 0, 4, 1, 6, 3};
// The two orders end on different members, 3 for a gain and 5 for a loss, so a mix-up of the
// tables shows when the last one offered is taken.
const u8 kLossOrder[FAN_CLUB_MEMBER_COUNT] = {1, 6, 3, 0, 7, 4, 2, 5};

class TrainerFanClubTest : public SpecialsTest
{
protected:
    void SetUp() override
    {
        SpecialsTest::SetUp();
        memcpy(sFanClubMemberIdsGain, kGainOrder, sizeof(kGainOrder));
        memcpy(sFanClubMemberIdsLoss, kLossOrder, sizeof(kLossOrder));
        // The index is the increment id: id 1 adds 2, id 2 adds 5, id 3 adds 20. Ids from 4 up lie
        // outside the table.
        const u8 increments[FAN_CLUB_INCREMENT_COUNT] = {1, 2, 5, 20};
        memcpy(sCounterIncrements, increments, sizeof(increments));
        // Entry 0 belongs to member 4, entry 1 to member 5 and entry 2 to member 6. The first
        // table picks the link record to read, the second the fallback name when that record is
        // empty.
        const u8 linkIds[FAN_CLUB_NAMED_MEMBERS] = {0, 1, 1};
        const u8 npcIds[FAN_CLUB_NAMED_MEMBERS] = {1, 2, 3};
        memcpy(sFanClubLinkTrainerIds, linkIds, sizeof(linkIds));
        memcpy(sFanClubNpcTrainerIds, npcIds, sizeof(npcIds));
        const u8 ostrand[] = {CHAR_A, CHAR_A + 1, EOS};
        const u8 velkor[] = {CHAR_A + 2, CHAR_A + 3, CHAR_A + 4, EOS};
        memcpy(gText_Ostrand, ostrand, sizeof(ostrand));
        memcpy(gText_Velkor, velkor, sizeof(velkor));
        gBattleOutcome = 0;
    }
    void TearDown() override
    {
        memset(sFanClubMemberIdsGain, 0, FAN_CLUB_MEMBER_COUNT);
        memset(sFanClubMemberIdsLoss, 0, FAN_CLUB_MEMBER_COUNT);
        memset(sCounterIncrements, 0, FAN_CLUB_INCREMENT_COUNT);
        memset(sFanClubLinkTrainerIds, 0, FAN_CLUB_NAMED_MEMBERS);
        memset(sFanClubNpcTrainerIds, 0, FAN_CLUB_NAMED_MEMBERS);
        memset(gText_Ostrand, 0, FAN_CLUB_NAME_CAPACITY);
        memset(gText_Velkor, 0, FAN_CLUB_NAME_CAPACITY);
        SpecialsTest::TearDown();
    }

    static TrainerFanClub Club(u8 fanFlags, u8 timer = 0, bool gotInitialFans = true)
    {
        TrainerFanClub club{};
        club.fanFlags = fanFlags;
        // The timer has seven bits beside the first-fans bit, so larger values are cut to 0 to
        // 127.
        club.timer = timer & 0x7F;
        club.gotInitialFans = gotInitialFans;
        return club;
    }

    static u8 Fans(const TrainerFanClub &club)
    {
        return (u8)__builtin_popcount(club.fanFlags);
    }
};

TEST_F(TrainerFanClubTest, GainAndLossFollowTheirOrdersAndFallBackToTheLastOffered)
{
    // All coins even: the last member offered is taken.
    TrainerFanClub club = Club(0);
    // An even draw passes a member over, so eight of them run through the whole order.
    u32 seed = SeedWithEvenDraws(8);
    gRngValue = seed;
    EXPECT_EQ(PlayerGainRandomTrainerFan(&club), kGainOrder[7]);
    EXPECT_EQ(club.fanFlags, 1 << kGainOrder[7]);

    club = Club(0xFF);
    gRngValue = seed;
    EXPECT_EQ(PlayerLoseRandomTrainerFan(&club), kLossOrder[7]);
    EXPECT_EQ(club.fanFlags, 0xFF & ~(1 << kLossOrder[7]));

    // Every member already a fan: the first of the gain order, nothing new.
    club = Club(0xFF);
    // The answer is member 5 although no bit changes; the returned number alone does not tell that
    // a fan was gained.
    EXPECT_EQ(PlayerGainRandomTrainerFan(&club), kGainOrder[0]);
    EXPECT_EQ(club.fanFlags, 0xFF);

    // With any seed a gain takes a non-fan and a loss a fan.
    for (u32 s = 1; s < 40; s++)
    {
        gRngValue = s;
        // 0x5A makes fans of members 1, 3, 4 and 6, so there is both someone to gain and someone
        // to lose.
        club = Club(0x5A);
        u8 gained = PlayerGainRandomTrainerFan(&club);
        EXPECT_FALSE((0x5A >> gained) & 1) << s;
        EXPECT_EQ(club.fanFlags, 0x5A | (1 << gained)) << s;
        club = Club(0x5A);
        u8 lost = PlayerLoseRandomTrainerFan(&club);
        EXPECT_TRUE((0x5A >> lost) & 1) << s;
        EXPECT_EQ(club.fanFlags, 0x5A & ~(1 << lost)) << s;
    }
}

TEST_F(TrainerFanClubTest, TheLastFanNeverLeavesAndNoFansStayNone)
{
    TrainerFanClub club = Club(1 << 6);
    // The 0 returned here is not member 0 leaving: the only fan is member 6, and its bit stays
    // set.
    EXPECT_EQ(PlayerLoseRandomTrainerFan(&club), 0);
    EXPECT_EQ(club.fanFlags, 1 << 6);
    club = Club(0);
    PlayerLoseRandomTrainerFan(&club);
    EXPECT_EQ(club.fanFlags, 0);
}

TEST_F(TrainerFanClubTest, PlayTimeTakesAFanEveryTwelveHoursDownToFour)
{
    struct Case
    {
        const char *name;
        u8 fans;
        u16 lastCount, hours;
        u8 fansAfter;
        u16 lastCountAfter;
    };
    // One fan goes for each full twelve hours, and the count moves on by twelve with it. From 10
    // to 40 hours, six fans become five at 22 and four at 34; with four left the count jumps to
    // the present 40. At 11 hours nothing is due and the count stays, so the part already waited
    // is kept. At 999 hours neither fans nor count change.
    const Case cases[] = {
        {"six fans, 30 hours on", 6, 10, 40, 4, 40},
        {"five fans, 11 hours on", 5, 10, 21, 5, 10},
        {"five fans, 12 hours on", 5, 10, 22, 4, 22},
        {"four fans", 4, 10, 900, 4, 900},
        {"eight fans, long ago", 8, 0, 500, 4, 500},
        {"last count ahead of the play time", 6, 50, 40, 6, 50},
        {"999 hours", 8, 0, 999, 8, 0},
    };
    for (const Case &c : cases)
    {
        TrainerFanClub club = Club((u8)((1u << c.fans) - 1));
        VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, c.lastCount);
        SetPlayTime(c.hours);
        TryLoseFansFromPlayTime(&club);
        EXPECT_EQ(Fans(club), c.fansAfter) << c.name;
        EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), c.lastCountAfter) << c.name;
    }
}

TEST_F(TrainerFanClubTest, EightLossesStopWithoutTheFinalCount)
{
    // A loss order of nobody takes no fan: the step gives up after eight
    // turns, the count moved by eight times twelve hours.
    memset(sFanClubMemberIdsLoss, 8, FAN_CLUB_MEMBER_COUNT);
    // Compare the row of eight fans at 500 hours above: there the fans reach four and the count
    // jumps to 500. Here they stay at eight, so the count is left at 96.
    TrainerFanClub club = Club(0xFF);
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, 0);
    SetPlayTime(500);
    TryLoseFansFromPlayTime(&club);
    EXPECT_EQ(Fans(club), 8);
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 96);
}

TEST_F(TrainerFanClubTest, CounterFillsToTwentyAndMakesFansWhileFewerThanThree)
{
    struct Case
    {
        const char *name;
        u16 scene;
        u8 fans, timer, incrementId;
        u8 timerAfter, fansAfter;
    };
    // At 20 the timer becomes a fan and returns to 0, but only with fewer than three fans; with
    // three it stays at 20. The last row would add 20 with no fans at all, so only the scene value
    // 1 holds it back.
    const Case cases[] = {
        {"18 + 2 with two fans", 2, 2, 18, 1, 0, 3},
        {"18 + 2 with three fans", 2, 3, 18, 1, 20, 3},
        {"10 + 5", 2, 0, 10, 2, 15, 0},
        {"19 + 0 stays", 2, 0, 19, 4, 19, 0},
        {"increment id 4 adds nothing", 2, 0, 3, 4, 3, 0},
        {"increment id 200 adds nothing", 2, 0, 3, 200, 3, 0},
        {"scene not active", 1, 0, 18, 3, 18, 0},
    };
    for (const Case &c : cases)
    {
        VarSet(VAR_FANCLUB_SCENE, c.scene);
        TrainerFanClub club = Club((u8)((1u << c.fans) - 1), c.timer);
        EXPECT_EQ(TryGainNewFanFromCounter(&club, c.incrementId), c.timerAfter) << c.name;
        EXPECT_EQ(club.timer, c.timerAfter) << c.name;
        EXPECT_EQ(Fans(club), c.fansAfter) << c.name;
    }
}

TEST_F(TrainerFanClubTest, LinkBattlesGainOnAWinAndLoseOtherwise)
{
    struct Case
    {
        const char *name;
        u16 scene;
        u8 outcome, fans;
        u8 fansAfter;
    };
    const Case cases[] = {
        {"won", 2, 1, 3, 4},
        {"lost", 2, 2, 3, 2},
        {"drew", 2, 3, 3, 2},
        {"lost with one fan", 2, 2, 1, 1},
        {"won with eight", 2, 1, 8, 8},
        {"scene not active", 1, 1, 3, 3},
    };
    for (const Case &c : cases)
    {
        VarSet(VAR_FANCLUB_SCENE, c.scene);
        // The fans go into the high byte. Bit 7 is left clear, which keeps the play time out of
        // these cases.
        VarSet(VAR_FANCLUB_STATE, (u16)(((1u << c.fans) - 1) << 8));   // no first fans yet
        gBattleOutcome = c.outcome;
        Special_UpdateTrainerFansAfterLinkBattle();
        EXPECT_EQ(__builtin_popcount(VarGet(VAR_FANCLUB_STATE) >> 8), c.fansAfter) << c.name;
    }
    // After the first fans the play time is counted first and the count set.
    VarSet(VAR_FANCLUB_SCENE, 2);
    // All eight are fans and the first fans are given. The 30 hours take two, at 12 and 24, and
    // the win brings one back: 8 - 2 + 1 = 7. With the win first there would be nobody to gain and
    // six would remain. The count ends at 30, not at 24, because it is set to the play time
    // afterwards.
    VarSet(VAR_FANCLUB_STATE, 0xFF80);
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, 0);
    SetPlayTime(30);
    gBattleOutcome = 1;
    Special_UpdateTrainerFansAfterLinkBattle();
    EXPECT_EQ(__builtin_popcount(VarGet(VAR_FANCLUB_STATE) >> 8), 7);   // two lost, one won back
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 30);
}

TEST_F(TrainerFanClubTest, GameClearGivesTheFirstFansOnce)
{
    for (u16 flag = 0x6C; flag <= 0x6F; flag++)
        FlagSet(flag);
    SetPlayTime(77);
    RunSpecial(169);
    // 0x0780 is members 0, 1 and 2 as fans, the first-fans bit set and a timer of 0.
    EXPECT_EQ(VarGet(VAR_FANCLUB_STATE), 0x0780);
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 77);
    EXPECT_EQ(VarGet(VAR_FANCLUB_SCENE), 1);
    for (u16 flag = 0x6C; flag <= 0x6F; flag++)
        EXPECT_FALSE(FlagGet(flag)) << flag;

    VarSet(VAR_FANCLUB_STATE, 0x0080);   // first fans already given
    VarSet(VAR_FANCLUB_SCENE, 2);
    FlagSet(0x6C);
    RunSpecial(169);
    EXPECT_EQ(VarGet(VAR_FANCLUB_STATE), 0x0080);
    EXPECT_EQ(VarGet(VAR_FANCLUB_SCENE), 2);
    // The flag still being set shows that bit 7 stops the whole step, not just the giving of fans.
    EXPECT_TRUE(FlagGet(0x6C));
}

TEST_F(TrainerFanClubTest, SpecialsWorkOnTheSavedState)
{
    VarSet(VAR_FANCLUB_STATE, 0x2B00 | 0x7F);   // fans 0, 1, 3, 5; timer 127
    gSpecialVar_0x8004 = 5;
    EXPECT_EQ(RunSpecialVar(163), 1);
    gSpecialVar_0x8004 = 2;
    EXPECT_EQ(RunSpecialVar(163), 0);
    EXPECT_EQ(RunSpecialVar(164), 4);

    // A member of 8 or more is nobody, whatever the state's other byte.
    VarSet(VAR_FANCLUB_STATE, 0xFFFF);
    for (u16 member : {8, 15, 0xFFFF})
    {
        gSpecialVar_0x8004 = member;
        EXPECT_EQ(RunSpecialVar(163), 0) << member;
    }

    VarSet(VAR_FANCLUB_STATE, 0);
    RunSpecial(168);
    // Only the first-fans bit is set; special 168 adds no fan itself.
    EXPECT_EQ(VarGet(VAR_FANCLUB_STATE), 0x0080);

    VarSet(VAR_FANCLUB_SCENE, 2);
    VarSet(VAR_FANCLUB_STATE, 0x0100 | 17);
    // Low byte 2 adds 5, so 17 becomes 22, which is past 20, and with one fan a second is made and
    // the timer returns to 0. Taken whole, 0x0102 would be an id outside the table and the timer
    // would stay at 17.
    gSpecialVar_0x8004 = 0x0102;   // the low byte is the visit kind
    EXPECT_EQ(RunSpecialVar(170), 0);
    EXPECT_EQ(__builtin_popcount(VarGet(VAR_FANCLUB_STATE) >> 8), 2);

    // 166 without the first fans does nothing; 167 counts regardless.
    VarSet(VAR_FANCLUB_STATE, 0x3F00);
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, 0);
    SetPlayTime(100);
    RunSpecial(166);
    EXPECT_EQ(VarGet(VAR_FANCLUB_STATE), 0x3F00);
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 0);
    // Six fans over 100 hours drop to four, and the count then jumps to 100.
    RunSpecial(167);
    EXPECT_EQ(__builtin_popcount(VarGet(VAR_FANCLUB_STATE) >> 8), 4);
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 100);
    // The same six fans, now with the first-fans bit: special 166 counts too, and exactly twelve
    // hours cost one fan.
    VarSet(VAR_FANCLUB_STATE, 0x3F80);
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, 0);
    SetPlayTime(12);
    RunSpecial(166);
    EXPECT_EQ(__builtin_popcount(VarGet(VAR_FANCLUB_STATE) >> 8), 5);
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 12);

    VarSet(VAR_FANCLUB_STATE, 0x1234);
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, 9);
    ResetTrainerFanClub();
    EXPECT_EQ(VarGet(VAR_FANCLUB_STATE), 0);
    EXPECT_EQ(VarGet(VAR_FANCLUB_LOSE_FAN_TIMER), 0);
}

TEST_F(TrainerFanClubTest, MemberNamesComeFromLinkRecordsOrTheirFallbacks)
{
    const u8 rival[] = {CHAR_A + 10, CHAR_A + 11, EOS};
    memcpy(gSaveBlock1Ptr->rivalName, rival, sizeof(rival));
    LinkBattleRecord *records = gSaveBlock2Ptr->linkBattleRecords.entries;
    // An end code as the first character makes a record empty, so the names below have to come
    // from the fallbacks.
    for (int i = 0; i < 5; i++)
        records[i].name[0] = EOS;
    struct Case
    {
        u16 member;
        const u8 *expected;
    };
    // Members 4 to 6 go through the fallback table, where id 3 stands for the rival. Members 3 and
    // 7 and 0xFFFF have no entry there and get the rival's name too.
    const Case empty[] = {
        {4, gText_Ostrand},
        {5, gText_Velkor},
        {6, rival},
        {3, rival},
        {7, rival},
        {0xFFFF, rival},
    };
    for (const Case &c : empty)
    {
        // Filled anew for each row, so that a name left by the row before cannot pass for this
        // one's.
        memset(gStringVar1, 0x77, sizeof(gStringVar1));
        gSpecialVar_0x8004 = c.member;
        RunSpecial(165);
        EXPECT_EQ(StringCompare(gStringVar1, c.expected), 0) << c.member;
    }

    // A full record: seven characters and the end code.
    const u8 name[8] = {CHAR_A, CHAR_A + 1, CHAR_A + 2, CHAR_A + 3, CHAR_A + 4, CHAR_A + 5, CHAR_A + 6, CHAR_A + 7};
    // Member 5 reads record 1. The record has no end code within its eight bytes, so the copy must
    // stop after seven characters and write the end itself.
    memcpy(records[1].name, name, sizeof(name));
    gSpecialVar_0x8004 = 5;
    RunSpecial(165);
    EXPECT_EQ(memcmp(gStringVar1, name, 7), 0);
    EXPECT_EQ(gStringVar1[7], EOS);

    // A name opened with the control code gets the closing one before its end.
    const u8 coded[8] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON, 1, 2, 3, 4, 5, 6};
    // The opening pair counts toward the seven: two code bytes and the characters 1 to 5 are kept
    // and 6 is dropped. The closing pair and the end code follow, which makes ten bytes, more than
    // the record itself holds.
    memcpy(records[1].name, coded, sizeof(coded));
    RunSpecial(165);
    const u8 expected[10] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON, 1, 2, 3, 4, 5, EXT_CTRL_CODE_BEGIN,
                             TEXTCODE_JAPANESE_OFF, EOS};
    EXPECT_EQ(memcmp(gStringVar1, expected, sizeof(expected)), 0);
    // With an early end code the closing pair goes right after the last character, here the 9, not
    // at a fixed place.
    const u8 shortCoded[4] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON, 9, EOS};
    memcpy(records[1].name, shortCoded, sizeof(shortCoded));
    RunSpecial(165);
    const u8 shortExpected[6] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_JAPANESE_ON, 9, EXT_CTRL_CODE_BEGIN,
                                 TEXTCODE_JAPANESE_OFF, EOS};
    EXPECT_EQ(memcmp(gStringVar1, shortExpected, sizeof(shortExpected)), 0);

    // A record number beyond the five records reads as empty.
    sFanClubLinkTrainerIds[0] = 9;
    gSpecialVar_0x8004 = 4;
    RunSpecial(165);
    EXPECT_EQ(StringCompare(gStringVar1, gText_Ostrand), 0);
}

}   // namespace
