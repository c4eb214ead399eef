// The trainer card: the card bytes built from a fixture save (caps, star
// rules, debut time, version), the layouts by version, badges and stars,
// the time colon, the flip's per-line offsets and sounds, the union room's
// wait for the link, hostile cards from a peer, and the screen over zero
// data.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "critter/critterdex.h"
#include "frontend/trainer_card.h"
#include "game_text.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "system/edition.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "trainer_card_support.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

using namespace orvane_test;

// Counts the runs of the return callback. It stays installed as the main callback after the card
// closes and may run on later frames, so the tests only ask whether the count is zero.
int sCardReturns;
void CB2_CardReturn()
{
    sCardReturns++;
}

// Filled through gFieldCallTrace; the union room test expects it to be still empty after B.
std::vector<std::string> sCardCalls;
void RecordCardCall(const char *name)
{
    sCardCalls.push_back(name);
}

// A tilemap entry of a layer in video memory.
u16 MapEntry(u8 mapBase, int x, int y)
{
    // A map base counts blocks of 0x800 bytes, so base 28 starts at 0xE000. A row has 32 entries;
    // an x of 32 or more would read from the next row.
    const u16 *map = (const u16 *)(gPcVram + mapBase * 0x800);
    return map[y * 32 + x];
}
u16 Layer0(int x, int y)
{
    return MapEntry(28, x, y);
}
u16 Layer2(int x, int y)
{
    return MapEntry(30, x, y);
}
u16 Layer3(int x, int y)
{
    return MapEntry(31, x, y);
}
// The tile sits in the low bits and the palette in bits 12 to 15, with both flip bits clear:
// Entry(143, 4) is 0x408F.
constexpr u16 Entry(u16 tile, u8 palette)
{
    return (u16)(tile | (palette << 12));
}

// Some tests open several cards and call SetUp and TearDown by hand between them. Together with
// gtest's own calls, either one can then run twice in a row, so both must work from any state the
// other left, including one already cleaned up.
class TrainerCardScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetDisplayEngine();
        InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        DeactivateAllTextPrinters();
        ResetTasks();
        StartSoundDriver();
        InstallTrainerCardData();
        MakeCardFixtureSave();
        memset(gTrainerCards, 0, sizeof(gTrainerCards));
        gMain = {};
        gReceivedRemoteLinkPlayers = 0;
        gWirelessCommType = 0;
        ClearLinkCallback();
        gTrainerCardPicCall = {};
        sCardReturns = 0;
        sCardCalls.clear();
        gFieldCallTrace = RecordCardCall;
        // The waits below read the screen's state through this pointer, so one left over from an
        // earlier card would make them read the wrong data.
        sTrainerCardDataPtr = nullptr;
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        gReceivedRemoteLinkPlayers = 0;
        ResetTasks();
        FreeAllWindowBuffers();
        ResetBgs();
        SetFontsPointer(nullptr);
        sTrainerCardDataPtr = nullptr;
    }

    // Runs the set-up until the front takes input.
    void RunToFront()
    {
        CardFrame();
        // State 10 is the front waiting for keys. The pointer is tested first because SetUp leaves
        // it null. A negative frame count means the state was never reached, and the assertion
        // then leaves only this helper, not the calling test.
        ASSERT_GE(CardFramesUntil([] { return sTrainerCardDataPtr != nullptr && sTrainerCardDataPtr->mainState == 10; }),
                  0);
    }
    void OpenOwnCard()
    {
        ShowPlayerTrainerCard(CB2_CardReturn);
        RunToFront();
    }
    void OpenLinkCard(const TrainerCard &card, u8 id = 1)
    {
        // The slot has to be filled before the call, which is given only its index.
        gTrainerCards[id] = card;
        ShowTrainerCardInLink(id, CB2_CardReturn);
        RunToFront();
    }
    void FlipToBack()
    {
        // A is held for a single frame; the wait then runs the whole flip until state 11, the back
        // waiting for keys.
        CardFrame(A_BUTTON);
        ASSERT_GE(CardFramesUntil([] { return sTrainerCardDataPtr->mainState == 11; }), 0);
    }
    void RunToClose()
    {
        // Relies on sCardReturns being zero beforehand; otherwise the wait ends without the card
        // having closed.
        ASSERT_GE(CardFramesUntil([] { return sCardReturns > 0; }), 0);
    }
};

TrainerCard FixtureCard()
{
    TrainerCard card;
    // Works on an uninitialised card because the generator writes the whole structure, which the
    // byte comparison below checks.
    TrainerCard_GenerateCardForLinkPlayer(&card);
    return card;
}

// --- Card bytes ---

// The card the fixture save gives, field by field.
TrainerCard ExpectedFixtureCard()
{
    TrainerCard c;
    // The comparison covers the structure's every byte, so whatever is not set below, padding
    // included, is expected to be zero.
    memset(&c, 0, sizeof(c));
    c.plmo.gender = 1;
    c.plmo.stars = 1;   // the debut time only
    c.plmo.hasCritterdex = 1;
    c.plmo.hofDebutHours = 25;
    c.plmo.hofDebutMinutes = 7;
    c.plmo.hofDebutSeconds = 9;
    c.plmo.caughtCrittersCount = 5;
    c.plmo.trainerId = 12345;
    c.plmo.playTimeHours = 12;
    c.plmo.playTimeMinutes = 34;
    c.plmo.linkBattleWins = 12;
    c.plmo.linkBattleLosses = 3;
    c.plmo.critterTrades = 8;
    c.plmo.money = 98765;
    c.plmo.easyChatProfile[0] = CardWord(0);
    c.plmo.easyChatProfile[1] = CardWord(1);
    c.plmo.easyChatProfile[2] = CardWord(2);
    c.plmo.easyChatProfile[3] = CardWord(3);
    // Taken from the current save, so the fixture save must be in place before this function runs.
    memcpy(c.plmo.playerName, gSaveBlock2.playerName, 8);
    c.version = gEdition.gameVersion;
    c.vezevEzidaPoints = 5;
    c.unionRoomNum = 6;
    c.berriesPicked = 150;
    c.jumpsInRow = 220;
    c.shouldDrawStickers = TRUE;
    c.critterIconTint = 2;
    // The low three bits of the trainer id pick one of eight classes: 12345 & 7 is 1, which gives
    // 40 + 8 + 1 = 49.
    c.facilityClass = 40 + 8 + (12345 & 7);
    c.stickers[0] = 1;
    c.stickers[2] = 3;
    const u16 species[6] = {25, 0, 413, 201, 9, 0};
    memcpy(c.critterSpecies, species, sizeof(species));
    return c;
}

void CatchEverything()
{
    // Index numbers start at 1, so 0 is never passed.
    for (u16 n = 1; n <= 386; n++)
    {
        GetSetCritterdexFlag(n, FLAG_SET_SEEN);
        GetSetCritterdexFlag(n, FLAG_SET_CAUGHT);
    }
}

// One change to the fixture save together with the matching change to the expected card. Whatever
// `expect` leaves alone must keep its fixture value.
struct CardBytesCase
{
    const char *name;
    std::function<void()> save;
    std::function<void(TrainerCard &)> expect;
};

TEST_F(TrainerCardScreen, CardBytesFollowTheSaveWithTheirCaps)
{
    const CardBytesCase cases[] = {
        {"the fixture", [] {}, [](TrainerCard &) {}},
        {"link results and trades capped",
         [] {
             // The losses are just above the limit of 9999. The trades do not fit 16 bits: cutting
             // them off would give 70000 - 65536 = 4464, so the expected 0xFFFF tells a cap from a
             // truncation.
             SetGameStat(CARD_GAME_STAT_LINK_WINS, 20000);
             SetGameStat(CARD_GAME_STAT_LINK_LOSSES, 10000);
             SetGameStat(CARD_GAME_STAT_TRADES, 70000);
         },
         [](TrainerCard &c) {
             c.plmo.linkBattleWins = 9999;
             c.plmo.linkBattleLosses = 9999;
             c.plmo.critterTrades = 0xFFFF;
         }},
        {"points capped",
         [] {
             // Truncation would leave 0x2345 here and 0 for the next value, which is the first one
             // past 16 bits.
             SetGameStat(CARD_GAME_STAT_UNION_ROOM, 0x12345);
             SetGameStat(CARD_GAME_STAT_VEZEV_EZIDA, 0x10000);
         },
         [](TrainerCard &c) {
             c.unionRoomNum = 0xFFFF;
             c.vezevEzidaPoints = 0xFFFF;
         }},
        {"a debut beyond 999 hours", [] { SetGameStat(CARD_GAME_STAT_HOF_DEBUT, 1000u << 16); },
         [](TrainerCard &c) {
             // The hours start at bit 16 of the statistic, and its minutes and seconds are zero
             // here. All three fields are still expected at their maximum, so the time is capped
             // as a whole and not only in its hours.
             c.plmo.hofDebutHours = 999;
             c.plmo.hofDebutMinutes = 59;
             c.plmo.hofDebutSeconds = 59;
         }},
        {"no debut without the hall of fame", [] { SetGameStat(CARD_GAME_STAT_ENTERED_HOF, 0); },
         [](TrainerCard &c) {
             c.plmo.hofDebutHours = c.plmo.hofDebutMinutes = c.plmo.hofDebutSeconds = 0;
             // The fixture's single star is the one for the debut, so it goes with it.
             c.plmo.stars = 0;
         }},
        {"four stars",
         [] {
             CatchEverything();
             // Exactly 200 jumps are enough, and they bring the fourth star on top of the debut
             // and the two indexes.
             gSaveBlock2.berryPick.berriesPicked = 200;
             gSaveBlock2.critterJump.jumpsInRow = 200;
         },
         [](TrainerCard &c) {
             c.plmo.stars = 4;
             c.plmo.caughtAllCorran = 1;
             c.hasAllCritters = 1;
             c.plmo.caughtCrittersCount = GetVardaCritterdexCount(FLAG_GET_CAUGHT);
             c.berriesPicked = 200;
             c.jumpsInRow = 200;
         }},
        {"no minigame star below 200 jumps",
         [] {
             // Berries alone do not earn the star, so the count stays at the fixture's 1. The
             // fixture shows the reverse: 220 jumps with only 150 berries give no star either.
             gSaveBlock2.berryPick.berriesPicked = 250;
             gSaveBlock2.critterJump.jumpsInRow = 199;
         },
         [](TrainerCard &c) {
             c.berriesPicked = 250;
             c.jumpsInRow = 199;
         }},
    };
    for (const CardBytesCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case so that changes to the save do not add up.
        MakeCardFixtureSave();
        c.save();
        // Built after the save is changed, because the four-star case asks the save itself for its
        // caught count.
        TrainerCard want = ExpectedFixtureCard();
        c.expect(want);
        TrainerCard got;
        // The filler makes a byte the generator skips show up as 0xEE where the expected card has
        // its value or zero.
        memset(&got, 0xEE, sizeof(got));
        TrainerCard_GenerateCardForLinkPlayer(&got);
        const u8 *g = (const u8 *)&got;
        const u8 *w = (const u8 *)&want;
        for (size_t i = 0; i < sizeof(TrainerCard); i++)
            EXPECT_EQ(g[i], w[i]) << "byte " << i;
    }
    EXPECT_TRUE(gEdition.gameVersion == VERSION_CARD_FIRST || gEdition.gameVersion == VERSION_CARD_SECOND);
}

TEST_F(TrainerCardScreen, BothStarRulesCountTheirOwnAchievements)
{
    TrainerCard card;
    memset(&card, 0, sizeof(card));
    // The same card goes through all the calls, so a rule has to set the star count afresh and not
    // add to the last one.
    SetPlayerCardData(&card, CARD_STAR_RULE_SISTER);
    EXPECT_EQ(card.plmo.stars, 1);   // the debut
    CatchEverything();
    SetPlayerCardData(&card, CARD_STAR_RULE_SISTER);
    // With everything caught this rule gains at most one star, and only if HasAllCorranCritters
    // agrees; the other rule counts both indexes on the same save.
    EXPECT_EQ(card.plmo.stars, HasAllCorranCritters() ? 2 : 1);
    SetPlayerCardData(&card, CARD_STAR_RULE_OWN);
    EXPECT_EQ(card.plmo.stars, 3);   // debut, regional and national index
    SetGameStat(CARD_GAME_STAT_ENTERED_HOF, 0);
    SetPlayerCardData(&card, CARD_STAR_RULE_OWN);
    // Losing the debut takes one star from the three; both index stars remain.
    EXPECT_EQ(card.plmo.stars, 2);
}

// --- Display ---

struct LayoutCase
{
    u8 version;
    u8 type;
};

TEST_F(TrainerCardScreen, TheVersionChoosesTheLayoutOfBothSides)
{
    for (const LayoutCase &c : {LayoutCase{4, 0}, LayoutCase{5, 0}, LayoutCase{3, 1}})
    {
        SCOPED_TRACE(c.version);
        // A fresh screen for each version. gtest has already run SetUp once before the first pass.
        SetUp();
        TrainerCard card = FixtureCard();
        card.version = c.version;
        OpenLinkCard(card);
        EXPECT_EQ(sTrainerCardDataPtr->cardType, c.type);
        EXPECT_EQ(GetCardType(), c.type);
        EXPECT_EQ(Layer0(3, 3), CardMapEntry(c.type, CARD_MAP_FRONT_LINK));
        // Column 31 lies beyond the 30 columns the screen shows, so this checks that the map is
        // filled to its full width.
        EXPECT_EQ(Layer0(31, 3), CardMapEntry(c.type, CARD_MAP_FRONT_LINK));
        EXPECT_EQ(Layer2(3, 3), CardMapEntry(c.type, CARD_MAP_BG));
        // The unfaded buffer holds the loaded colours whatever a running fade does to the
        // displayed ones.
        EXPECT_EQ(gPlttBufferUnfaded[0], CardPaletteMark(c.type, 1));
        // A female owner's background palette.
        EXPECT_EQ(gPlttBufferUnfaded[0x10], c.type == 0 ? 0x5200 : 0x5300);
        FlipToBack();
        EXPECT_EQ(Layer0(3, 3), CardMapEntry(c.type, CARD_MAP_BACK));
        const u8 *unionRoom = sTrainerCardDataPtr->strings[TRAINER_CARD_STRING_UNION_ROOM];
        if (c.type == 0)
        {
            EXPECT_EQ(UpToEos(unionRoom), Text("UNION"));
            // The fixture's first species is 25, so the expected palette is 5 + 25 % 6 = 6.
            EXPECT_EQ(Layer3(3, 15), Entry(224, 5 + 25 % 6));   // the first icon
            EXPECT_EQ(Layer3(2, 2), Entry(320, 11));            // sticker 1
            EXPECT_EQ(Layer3(27, 11), Entry(141, 1));           // the union-room mark
        }
        else
        {
            // This layout leaves the string empty, so its first character is already the
            // terminator.
            EXPECT_EQ(unionRoom[0], EOS);
            EXPECT_EQ(Layer3(3, 15), 0);
            EXPECT_EQ(Layer3(2, 2), 0);
            EXPECT_EQ(Layer3(26, 9), Entry(141, 0));   // the trades mark
        }
        TearDown();
    }
}

TEST_F(TrainerCardScreen, OnlyTheLocalBadgesAndNoneOnALinkCard)
{
    OpenOwnCard();
    EXPECT_FALSE(sTrainerCardDataPtr->isLink);
    // Badge n starts at column 4 + 3n with tile 192 + 2n, and its lower row lies 16 tiles further
    // on. Badge 0 therefore shows 192 + 16 + 1 = 209 at (5, 17), and badge 2 shows 196 at column
    // 10.
    EXPECT_EQ(Layer3(4, 16), Entry(192, 3));
    EXPECT_EQ(Layer3(5, 17), Entry(209, 3));
    EXPECT_EQ(Layer3(7, 16), 0);   // badge 1 not owned
    EXPECT_EQ(Layer3(10, 16), Entry(196, 3));
    EXPECT_EQ(Layer3(15, 7), Entry(143, 4));   // one star
    EXPECT_EQ(Layer3(16, 7), 0);
    EXPECT_EQ(Layer0(3, 3), CardMapEntry(0, CARD_MAP_FRONT));
    EXPECT_EQ(GetHelpContext(), TRAINER_CARD_HELP_FRONT);
    TearDown();

    SetUp();
    TrainerCard card = FixtureCard();
    FlagClear(CARD_FLAG_BADGE_FIRST + 2);   // the partner's badges are not asked
    OpenLinkCard(card);
    // The two cells that held badges on the player's own card. The star below still shows because
    // it comes from the card's bytes, not from the local flags.
    EXPECT_EQ(Layer3(4, 16), 0);
    EXPECT_EQ(Layer3(10, 16), 0);
    EXPECT_EQ(Layer3(15, 7), Entry(143, 4));
}

TEST_F(TrainerCardScreen, TheColonTogglesOnceASecondOnTheOwnFront)
{
    OpenOwnCard();
    std::vector<int> toggles;
    bool was = sTrainerCardDataPtr->timeColonInvisible;
    for (int frame = 0; frame < 200; frame++)
    {
        CardFrame();
        if (sTrainerCardDataPtr->timeColonInvisible != was)
        {
            toggles.push_back(frame);
            was = sTrainerCardDataPtr->timeColonInvisible;
            EXPECT_TRUE(sTrainerCardDataPtr->timeColonNeedDraw);
            // This extra frame is added to the loop's count, so the recorded distances between
            // toggles stay true frame counts.
            CardFrame();   // the front redraws the time
            frame++;
            EXPECT_FALSE(sTrainerCardDataPtr->timeColonNeedDraw);
        }
    }
    ASSERT_GE(toggles.size(), 3u);
    for (size_t i = 1; i < toggles.size(); i++)
        EXPECT_EQ(toggles[i] - toggles[i - 1], 61);
}

// The offsets the flip's rule gives for a top line t.
std::vector<u16> FlipRule(int t, bool down)
{
    // The offsets are 16.16 fixed point, and t must stay below 80 or h becomes zero. At t = 7 the
    // card is h = 146 lines high, and f, the extra layer advance per line, is 71820 - 65536 =
    // 6284.
    std::vector<u16> out(160);
    int h = 160 - 2 * t;
    int f = (160 * 65536) / h - 65536;
    int acc = -t * 65536;
    // Going down, the step starts at 2f and shrinks towards f; going up, it starts at f / 2 and
    // grows towards 3f / 2. For t = 7 it starts at 12568 and loses 6284 / 146 = 43 per line.
    int step = down ? 2 * f : f / 2;
    for (int line = 0; line < 160; line++)
    {
        if (line < t)
            out[line] = (u16)-line;
        else if (line < 160 - t)
        {
            // The first card line gets -t, which cancels its position and shows row 0 of the
            // layer. The sum moves on only after it is used.
            out[line] = (u16)(acc >> 16);
            acc += step;
            step += down ? -(f / h) : f / h;
        }
        else
            out[line] = (u16)((-t * 65536 + h * f) >> 16);
    }
    return out;
}

TEST_F(TrainerCardScreen, TheFlipSetsLayerZerosOffsetPerLineAndPlaysItsSounds)
{
    // Armed before the screen is opened, so that a sound played early in the set-up is not missed.
    ArmSoundEffect(SE_CARD_OPEN);
    ShowPlayerTrainerCard(CB2_CardReturn);
    RunToFront();
    EXPECT_TRUE(SoundEffectPlayed(SE_CARD_OPEN));
    ArmSoundEffect(SE_CARD_FLIP);
    CardFrame(A_BUTTON);
    EXPECT_TRUE(SoundEffectPlayed(SE_CARD_FLIP));
    EXPECT_EQ(GetHelpContext(), TRAINER_CARD_HELP_BACK);
    ArmSoundEffect(SE_CARD_FLIPPED);
    std::vector<u16> checked;
    bool flippedSound = false;
    // The limit of 60 frames ends the loop even if the flip never reaches the back; the state
    // check after it then reports that.
    for (int frame = 0; frame < 60 && sTrainerCardDataPtr->mainState != 11; frame++)
    {
        // These three are read before the frame runs, because the frame itself moves the card on
        // and may change the side.
        u16 top = sTrainerCardDataPtr->cardTop;
        bool downward = !sTrainerCardDataPtr->onBack;
        // The function's answer is negated: the flip counts as running while it returns false.
        bool running = !IsCardFlipTaskActive();
        CardFrame();
        flippedSound = flippedSound || SoundEffectPlayed(SE_CARD_FLIPPED);
        // Only the first half, before the side changes, is compared on the running screen. The
        // other direction is checked further down by building a table directly.
        if (!running || !downward)
            continue;
        // The lines of this frame show the offsets built in the last one.
        std::vector<u16> want = FlipRule(top, true);
        for (int line = 1; line < 160; line++)
            ASSERT_EQ(sCardLineOffsets[line], want[line]) << "t " << top << " line " << line;
        checked.push_back(top);
    }
    // The first step (t = 7) is overtaken within its frame; every later one
    // down to the fold shows.
    EXPECT_EQ(checked, (std::vector<u16>{14, 21, 28, 35, 42, 49, 56, 63, 70, 77}));
    EXPECT_TRUE(flippedSound);
    EXPECT_EQ(sTrainerCardDataPtr->mainState, 11);
    EXPECT_TRUE(sTrainerCardDataPtr->onBack);
    // The per-line interrupt handler must be gone once the card lies flat again.
    EXPECT_EQ(gMain.hblankCallback, nullptr);
    // The rule's ends: the top rows run up, the bottom rows rest on t.
    std::vector<u16> at77 = FlipRule(77, true);
    EXPECT_EQ(at77[76], (u16)-76);
    EXPECT_EQ(at77[159], 76);
    EXPECT_EQ(FlipRule(7, true)[159], 6);
    u16 built[160];
    BuildCardFlipOffsets(built, 7, TRUE);
    EXPECT_EQ(std::vector<u16>(built, built + 160), FlipRule(7, true));
    // A top line of 30 is not one of the steps the flip takes, so the rule is checked apart from
    // the animation too.
    BuildCardFlipOffsets(built, 30, FALSE);
    EXPECT_EQ(std::vector<u16>(built, built + 160), FlipRule(30, false));
}

TEST_F(TrainerCardScreen, BackAndFrontCloseTheCardThroughItsCallback)
{
    OpenOwnCard();
    FlipToBack();
    // B on the back turns the card over, whereas on the front, as pressed further down, it closes
    // the card.
    CardFrame(B_BUTTON);   // back to the front
    ASSERT_GE(CardFramesUntil([] { return sTrainerCardDataPtr->mainState == 10; }), 0);
    EXPECT_FALSE(sTrainerCardDataPtr->onBack);
    EXPECT_EQ(Layer0(3, 3), CardMapEntry(0, CARD_MAP_FRONT));
    EXPECT_EQ(Layer3(4, 16), Entry(192, 3));   // badges again
    CardFrame(B_BUTTON);
    RunToClose();
    EXPECT_EQ(gMain.callback2, CB2_CardReturn);
    EXPECT_EQ(sTrainerCardDataPtr, nullptr);
}

// --- Link ---

TEST_F(TrainerCardScreen, InTheUnionRoomBWaitsWithItsTextUntilTheLinkIsGone)
{
    // The location and the received-players flag must be set before the card opens, since the
    // picture checked next already depends on them.
    gSaveBlock1.location.mapGroup = MAP_GROUP_UNION_ROOM;
    gSaveBlock1.location.mapNum = MAP_NUM_UNION_ROOM;
    gReceivedRemoteLinkPlayers = 1;
    TrainerCard card = FixtureCard();
    OpenLinkCard(card);
    // The partner's own picture class.
    EXPECT_EQ(gTrainerCardPicCall.picId, 100 + card.facilityClass);
    EXPECT_EQ(gTrainerCardPicCall.windowId, 2);
    EXPECT_EQ(gTrainerCardPicCall.paletteSlot, 8);
    CardFrame(B_BUTTON);
    CardFrame();
    EXPECT_EQ(sTrainerCardDataPtr->mainState, 16);
    EXPECT_TRUE(sCardCalls.empty());
    // The close barrier is installed: its first run asks to close.
    ASSERT_NE(gLinkCallback, nullptr);
    // Cleared so that the command read below can only come from this run of the callback.
    memset(gSendCmd, 0, sizeof(gSendCmd));
    gLastRecvQueueCount = 0;
    gLinkCallback();
    EXPECT_EQ(gSendCmd[0], LINKCMD_READY_CLOSE_LINK);
    EXPECT_EQ(gSendCmd[1], 0);
    // Removed so that it cannot run again during the frames below, where only the received-players
    // flag should matter.
    ClearLinkCallback();
    EXPECT_NE(WindowPixel(0, 0, 1), 1);   // the waiting text printed
    for (int i = 0; i < 30; i++)
        CardFrame();
    EXPECT_EQ(sCardReturns, 0);
    EXPECT_EQ(sTrainerCardDataPtr->mainState, 16);
    // Nothing else changes here, so the flag alone is what lets state 16 go on to close.
    gReceivedRemoteLinkPlayers = 0;
    RunToClose();
}

TEST_F(TrainerCardScreen, ACardIdOfFourOrMoreReturnsAtOnce)
{
    // 4 is the first index past the slots 0 to 3, and 255 is the largest a u8 can hold.
    for (u8 id : {4, 5, 255})
    {
        sCardReturns = 0;
        // Cleared so that the value checked below must come from the call itself; no frame runs in
        // between.
        gMain.callback2 = nullptr;
        ShowTrainerCardInLink(id, CB2_CardReturn);
        EXPECT_EQ(gMain.callback2, CB2_CardReturn);
        EXPECT_EQ(sTrainerCardDataPtr, nullptr);
        EXPECT_EQ(GetTrainerCardStars(id), 0);
    }
}

// One out-of-range field and what the screen must make of it. `make` changes the card before it is
// opened, and `unionRoom` selects the place where the card's own class picks the picture.
struct HostileCase
{
    const char *name;
    std::function<void(TrainerCard &)> make;
    bool unionRoom;
    std::function<void()> check;   // on the back
};

TEST_F(TrainerCardScreen, HostileCardsAreBoundedWhereTheyAreUsed)
{
    const HostileCase cases[] = {
        {"stars 255", [](TrainerCard &c) { c.plmo.stars = 255; }, false,
         [] {
             // A count of 255 uses the palette for four stars.
             EXPECT_EQ(gPlttBufferUnfaded[0], CardPaletteMark(0, 4));
         }},
        {"sticker 9", [](TrainerCard &c) { c.stickers[0] = 9; c.stickers[1] = 4; }, false,
         [] {
             EXPECT_EQ(Layer3(2, 2), 0);
             // A valid sticker beside the bad one must still be drawn. The second place starts at
             // tile 324, four on from the first, and sticker 4 takes palette 11 + 3 = 14.
             EXPECT_EQ(Layer3(5, 2), Entry(324, 14));
         }},
        {"tint 7", [](TrainerCard &c) { c.critterIconTint = 7; }, false,
         [] {
             // An unknown tint leaves the icon colours unchanged; 192 bytes are six palettes of 16
             // two-byte colours.
             EXPECT_EQ(memcmp(sTrainerCardDataPtr->critterIconPals, gCritterIconPalettes, 192), 0);
         }},
        {"gender 2", [](TrainerCard &c) { c.plmo.gender = 2; }, false,
         [] {
             EXPECT_EQ(gTrainerCardPicCall.destX, 1);
             EXPECT_EQ(gTrainerCardPicCall.destY, 2);
             // Any gender other than the known ones is expected to act like 0, in the picture as
             // well as in its position.
             EXPECT_EQ(gTrainerCardPicCall.picId, PlayerGenderToFrontTrainerPicId(0, TRUE));
             EXPECT_NE(gPlttBufferUnfaded[0x10], 0x5200);   // no female background
         }},
        {"class 255 in the union room", [](TrainerCard &c) { c.facilityClass = 255; }, true,
         [] {
             // The picture falls back to the one for the card's gender, which is 1 in the fixture,
             // instead of 100 + 255.
             EXPECT_EQ(gTrainerCardPicCall.picId, PlayerGenderToFrontTrainerPicId(1, TRUE));
         }},
        {"an unended name", [](TrainerCard &c) { memset(c.plmo.playerName, GameChar('Q'), 8); }, false,
         [] {
             // All eight bytes are letters with no terminator among them, so the copy has to stop
             // by length and add its own.
             EXPECT_EQ(UpToEos(sTrainerCardDataPtr->strings[TRAINER_CARD_STRING_NAME]), Text("QQQQQQQQ"));
         }},
        {"long words", [](TrainerCard &) {}, false,
         [] {
             // Words 2 and 3 of the fixture are cut to twelve characters, while the short word 0
             // comes through whole.
             EXPECT_EQ(UpToEos(sTrainerCardDataPtr->easyChatProfile[2]), Text("ABCDEFGHIJKL"));
             EXPECT_EQ(UpToEos(sTrainerCardDataPtr->easyChatProfile[3]), Text("ZZZZZZZZZZZZ"));
             EXPECT_EQ(UpToEos(sTrainerCardDataPtr->easyChatProfile[0]), Text("W0"));
         }},
        {"species without icons", [](TrainerCard &c) { c.critterSpecies[0] = 0xFFFF; c.critterSpecies[1] = 440; },
         false,
         [] {
             EXPECT_EQ(Layer3(3, 15), 0);
             EXPECT_EQ(Layer3(7, 15), 0);
         }},
    };
    for (const HostileCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before the union room settings, because SetUp rebuilds the save and clears the
        // received-players flag.
        SetUp();
        if (c.unionRoom)
        {
            gSaveBlock1.location.mapGroup = MAP_GROUP_UNION_ROOM;
            gSaveBlock1.location.mapNum = MAP_NUM_UNION_ROOM;
            gReceivedRemoteLinkPlayers = 1;
        }
        TrainerCard card = FixtureCard();
        c.make(card);
        // Canaries: the cards around the one shown stay as they were.
        TrainerCard canary;
        // The card under test goes into slot 2, so a write running past either end of it would
        // change this pattern in slot 1 or 3.
        memset(&canary, 0xC5, sizeof(canary));
        gTrainerCards[1] = canary;
        gTrainerCards[3] = canary;
        OpenLinkCard(card, 2);
        // Checked before the flip, since the stars are on the front and `check` runs on the back.
        // Four stars fill columns 15 to 18, and column 19 must stay empty.
        if (std::string(c.name) == "stars 255")
        {
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(Layer3(15 + i, 7), Entry(143, 4));
            EXPECT_EQ(Layer3(19, 7), 0);
        }
        FlipToBack();
        c.check();
        EXPECT_EQ(memcmp(&gTrainerCards[1], &canary, sizeof(canary)), 0);
        EXPECT_EQ(memcmp(&gTrainerCards[3], &canary, sizeof(canary)), 0);
        TearDown();
    }
}

TEST_F(TrainerCardScreen, OverZeroDataTheCardOpensFlipsAndCloses)
{
    // Has to follow SetUp, which installs the real test data and fills the save.
    ZeroTrainerCardData();
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    OpenOwnCard();
    FlipToBack();
    // A on the back closes the card, unlike B, which would turn it over again.
    CardFrame(A_BUTTON);
    RunToClose();
    EXPECT_EQ(sTrainerCardDataPtr, nullptr);

    // The second pass enters through the link set-up. SetUp has refilled the save, so only the
    // card's data is zero this time.
    SetUp();
    ZeroTrainerCardData();
    Unref_InitTrainerCardLink(CB2_CardReturn);
    RunToFront();
    CardFrame(B_BUTTON);
    RunToClose();
}

}   // namespace
