// The friends, guild, trade-station and market pages of the online screens:
// their reply parsers fed tables of reply bytes, and the pages through the
// scene harness with the test server answering from those tables. Rows are
// read from the list window's pixels, the highlight from window 0.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "critter/critter.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "gfx/task.h"
#include "party/critter_storage.h"
#include "pc_flash.h"
#include "script/scrcmd.h"
#include "script/script.h"
#include "font_support.h"
#include "frame_support.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "gfx/window.h"
#include "item/item.h"
#include "item/money.h"
#include "market.h"
#include "online.h"
#include "online_screen.h"
#include "online_screen_support.h"
#include "online_server.h"
#include "online_social.h"
#include "pc_net.h"
#include "pc_save_file.h"
#include "pc_settings.h"
#include "script/event_data.h"
#include "scene_harness.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "temp_dir.h"
#include "test_support.h"
#include "tradepost.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::InstallOnlineScreen;
using orvane_test::OnlineCheck;
using orvane_test::OnlineHighlightLine;
using orvane_test::OnlineLineInk;
using orvane_test::OnlineServer;
using orvane_test::SceneOptions;
using Step = orvane_test::OnlineStep;

constexpr u16 kPotion = 13;    // items pocket, sellable
constexpr u16 kFree = 14;      // items pocket, shop price 0
constexpr u16 kKey = 30;       // key items pocket
constexpr u16 kMail = 121;     // mail

// The wire order is low byte first, so 1234 (0x04D2) becomes D2 04. The expected payloads in the
// tests below are spelled out in the same order.
void Put16(std::vector<u8> &v, u16 x)
{
    v.push_back((u8)x);
    v.push_back((u8)(x >> 8));
}

void Put32(std::vector<u8> &v, u32 x)
{
    for (int i = 0; i < 4; i++)
        v.push_back((u8)(x >> (8 * i)));
}

// A short name is padded with EOS up to the field's size. A longer one is cut and then has no end
// code at all: "ABCDEFGHIJ" in 8 bytes leaves A to H, which is how the parser tests get names that
// fill their field.
void PutName(std::vector<u8> &v, const char *ascii, size_t size)
{
    std::vector<u8> t = orvane_test::Text(ascii);
    t.resize(size, EOS);
    v.insert(v.end(), t.begin(), t.begin() + (long)size);
}

// One friend entry takes 39 bytes: 4 for the id, 8 for the name, 2 for the fixed 1234, 1 for the
// online flag and 24 for the server name. A server name of 24 characters or more fills its field
// without a 0 byte, so a reader must add the end itself.
std::vector<u8> Friend(u32 id, const char *name, u8 online, const char *server)
{
    std::vector<u8> e;
    Put32(e, id);
    PutName(e, name, 8);
    Put16(e, 1234);
    e.push_back(online);
    char s[24] = {};
    memcpy(s, server, strlen(server) < sizeof(s) ? strlen(server) : sizeof(s));
    e.insert(e.end(), s, s + 24);
    return e;
}

// One trade listing takes 21 bytes. The species lies at offset 4, the wanted species at 8, the
// lowest and highest wanted level (5 and 20) at 10 and 11, and the seller's name in the last 8.
// Only the id and the two species vary, so tests can expect 5 and 20 for any listing taken.
std::vector<u8> Listing(u32 id, u16 species, u16 want)
{
    std::vector<u8> e;
    Put32(e, id);
    Put16(e, species);
    e.push_back(10);
    e.push_back(1);
    Put16(e, want);
    e.push_back(5);
    e.push_back(20);
    e.push_back(0);
    PutName(e, "SELLER", 8);
    return e;
}

// One market offer takes 20 bytes: id, item, quantity, price for each and an 8-byte seller name. A
// player's own listings have no name, so the tests build those 12-byte entries by hand.
std::vector<u8> Offer(u32 id, u16 item, u16 quantity, u32 price)
{
    std::vector<u8> e;
    Put32(e, id);
    Put16(e, item);
    Put16(e, quantity);
    Put32(e, price);
    PutName(e, "SELLER", 8);
    return e;
}

// Clears the item table and defines just four items, so any other number, such as the 400 used in
// a market list, is an item with no data. A name is laid over a field full of EOS, so a short one
// is ended by the padding.
void InstallItems()
{
    memset(gItems, 0, sizeof(gItems));
    auto set = [](u16 item, u8 pocket, u16 price, const char *name) {
        gItems[item].itemId = item;
        gItems[item].pocket = pocket;
        gItems[item].price = price;
        std::vector<u8> t = orvane_test::Text(name);
        memset(gItems[item].name, EOS, ITEM_NAME_LENGTH);
        memcpy(gItems[item].name, t.data(), t.size() < ITEM_NAME_LENGTH ? t.size() : ITEM_NAME_LENGTH);
    };
    set(kPotion, POCKET_ITEMS, 300, "POTION");
    set(kFree, POCKET_ITEMS, 0, "PEBBLE");
    set(kKey, POCKET_KEY_ITEMS, 0, "KEY");
    set(kMail, POCKET_ITEMS, 50, "MAIL");
}

// Tells whether anything was saved since the flash was last filled with 0xFF. The fill must come
// first, so the fixture does it in SetUp and the table tests do it again before each case.
// Otherwise an earlier save would count for a later case.
bool FlashWritten()
{
    for (u8 b : gPcFlash)
        if (b != 0xFF)
            return true;
    return false;
}

u16 BagCount(u16 item)
{
    return BagGetQuantityByItemId(item);
}

// --- The screen in the scene harness ---

OnlineServer *sServer;
// Points to the options of the running scene and is null outside Run. A step may change keys still
// to come through it, as the test of the held key does.
SceneOptions *sScene;

// The script of the running test: sNext is the step waited for, and later steps are not looked at
// until it has fired. A condition that never comes true therefore stops the script there, and the
// values later steps should have noted keep their starting values.
std::vector<Step> sSteps;
size_t sNext;
bool sLeft;
int sLastPress;
MainCallback sOpen;
std::function<void(int)> sEachFrame;

// The callback set once the screen has closed. It does nothing, so the frames left in the run
// change nothing the test looks at afterwards.
void Left(void)
{
}

// A script not yet begun: no steps, none pressed, the screen not left.
void NewScript()
{
    sSteps.clear();
    sNext = 0;
    sLeft = false;
    // Far enough below zero that the gap asked for after a press is already over at frame 0.
    sLastPress = -10;
}

// Serves as the scene's first main callback, so the screen is opened from inside the scene. Run
// also keeps its address to tell a screen not yet opened from one that has closed.
void OpenClub(void)
{
    InstallOnlineScreen();
    Online_OpenScreen();
}

void OpenMarket(void)
{
    InstallOnlineScreen();
    Online_OpenMarket();
}

// List lines 0-6 that hold text.
int InkedLines()
{
    // The sum of both colours' ink is compared with 0 before it is added, so a line with a label
    // and a value counts once, not twice.
    int n = 0;
    for (int line = 0; line < ONLINE_LIST_LINES; line++)
        n += OnlineLineInk(line, sTextColor[1]) + OnlineLineInk(line, sValueColor[1]) > 0;
    return n;
}

// Steps wait for this rather than for the mode alone: the mode can already be set while the
// palette still fades or while another callback runs. Testing sOnline first matters, as it is null
// before the screen opens and after it closes.
bool Ready(u8 mode)
{
    return sOnline != nullptr && sOnline->mode == mode && !gPaletteFade.active && gMain.callback2 == CB2_OnlineRun;
}

// Runs a page in the scene harness against the test server. A test fills server_.replies or
// requestError, writes its steps into sSteps, calls Run, and then checks the frames the server
// got, the save blocks and the flash. The script lives in file-wide variables because the
// harness's callbacks capture nothing.
class OnlinePages : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        server_.WriteOnlineIni();
        sServer = &server_;
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        // The same eight bytes are the player's name in the save and the name the account is
        // registered under below.
        const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
        memcpy(gSaveBlock2.playerName, name, sizeof(name));
        InstallItems();
        SetBagPocketsPointers();
        ClearBag();
        // The flash is filled before it is checked and the save counters reset, so each test
        // starts with no save and FlashWritten false.
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        CheckForFlashMemory();
        Save_ResetSaveCounters();
        ASSERT_EQ(PcSaveSetPath("game.sav"), 1);
        NewScript();
        // The function of an earlier test refers to that test's local variables, which are gone by
        // now. NewScript drops the steps for the same reason.
        sEachFrame = nullptr;
        // An account, so the screens log in.
        PcNetBeginRegister(name);
        ASSERT_TRUE(server_.PumpUntil([] { return PcNetOpStatus() != PC_NET_OP_PENDING; }));
        ASSERT_EQ(PcNetOpStatus(), PC_NET_OP_OK);
        // The connection used for registering is dropped, so the page under test has to connect
        // and log in by itself.
        PcNetShutdown();
    }
    void TearDown() override
    {
        // The client is closed while server_ still exists, since members are destroyed only after
        // TearDown.
        PcNetShutdown();
        PcSaveSetPath(nullptr);
        sServer = nullptr;
    }

    // Plays sSteps on the screen that open brings up, for a fixed number of frames. It does not
    // stop when the script is through or the screen has closed, so a longer script needs more
    // frames, and a test checks sLeft to know that the screen closed in time.
    void Run(MainCallback open, int frames = 900)
    {
        SceneOptions scene;
        sScene = &scene;
        sOpen = open;
        scene.frames = frames;
        scene.keepPixels = false;
        // Two entries more than there are frames, as a step that fires in the last frame still
        // writes its key for the frame after it.
        scene.heldKeys.assign(frames + 2, 0);
        scene.callback2 = open;
        // The server is stepped from within the scene, so requests are answered while the frames
        // run and no second thread touches masterFrames.
        scene.afterPump = [] { sServer->Step(); };
        scene.onFrame = [](int frame) {
            // A null sOnline is not enough to say that the screen closed: it is null too before
            // the opening callback has run and during the screen's setup. Both of those callbacks
            // are excluded, and sLeft is set once only.
            if (!sLeft && sOnline == nullptr && gMain.callback2 != sOpen && gMain.callback2 != CB2_OnlineInit)
            {
                sLeft = true;
                SetMainCallback2(Left);
            }
            if (sEachFrame)
                sEachFrame(frame);
            // At most one step fires per frame, and its key is held in the next. A step firing in
            // frame 10 presses in frame 11, and the next may fire in frame 13 and press in 14. The
            // keys are thus up in frames 12 and 13, so the same key twice makes two presses.
            if (sNext < sSteps.size() && frame >= sLastPress + 2 && sSteps[sNext].when())
            {
                sScene->heldKeys[frame + 1] |= sSteps[sNext].key;
                // A step without a key does not count as a press, so the step after it may fire in
                // the very next frame.
                if (sSteps[sNext].key != 0)
                    sLastPress = frame + 1;
                sNext++;
            }
        };
        orvane_test::RunScene(scene);
        // The options are a local variable of this call, so the pointer must not outlive it.
        sScene = nullptr;
    }

    // Requests of the given type sent to the master.
    int Sent(u8 type) const
    {
        // The frames pile up over the whole test, so a test with several cases clears masterFrames
        // before each one to count that case's requests alone.
        int n = 0;
        for (const auto &f : server_.masterFrames)
            n += f.type == type;
        return n;
    }

    // The payload of the first request of the given type.
    std::vector<u8> Payload(u8 type) const
    {
        for (const auto &f : server_.masterFrames)
            if (f.type == type)
                return f.payload;
        // With no such request the result is empty, which differs from any expected payload, so a
        // request that was never sent shows up in the comparison.
        return {};
    }

    orvane_test::TempDir work_;
    OnlineServer server_;
};

// A screen record for the parsers alone.
class OnlineParsers : public testing::Test
{
protected:
    void SetUp() override
    {
        // Allocated zeroed with calloc, and released with free in TearDown. The parsers write
        // straight into this record, with no screen, scene or server around it.
        sOnline = (OnlineScreen *)calloc(1, sizeof(OnlineScreen));
        InstallItems();
    }
    void TearDown() override
    {
        free(sOnline);
        sOnline = nullptr;
    }
};

}   // namespace

// --- Parsers ---

TEST_F(OnlineParsers, FriendListsTakeOnlyWholeEntries)
{
    // The count byte says 5 but only two entries follow. The number taken must come from the bytes
    // that are there: 1 + 2 * 39 = 79 bytes hold two entries, whatever the count claims.
    std::vector<u8> two = {5};
    for (u32 i = 0; i < 2; i++)
    {
        std::vector<u8> e = Friend(100 + i, "ABCDEFGHIJ", 1, "A server name, 24 chars!");
        two.insert(two.end(), e.begin(), e.end());
    }
    std::vector<u8> cut = two;
    cut.push_back(0x01);   // a third entry begun but not whole
    // Here the entries are all present, and the limit is the room in the friends array, which
    // forty entries would overrun.
    std::vector<u8> many = {40};
    for (u32 i = 0; i < 40; i++)
    {
        std::vector<u8> e = Friend(i, "A", 0, "");
        many.insert(many.end(), e.begin(), e.end());
    }
    const struct
    {
        std::vector<u8> reply;
        u8 count;
    } cases[] = {{{}, 0}, {{3}, 0}, {two, 2}, {cut, 2}, {many, ONLINE_MAX_FRIENDS}};
    for (const auto &c : cases)
    {
        // A value no case expects, so a parser that returned early without setting the count would
        // be noticed, above all for the empty reply.
        sOnline->friendCount = 99;
        ParseFriends(c.reply.data(), (int)c.reply.size());
        EXPECT_EQ(sOnline->friendCount, c.count) << c.reply.size();
    }
    ParseFriends(two.data(), (int)two.size());
    EXPECT_EQ(sOnline->friends[1].id, 101u);
    // The eight name bytes arrive as A to H with no end code. The last one gives way to EOS, so H
    // is lost and G at index 6 is the last letter kept.
    EXPECT_EQ(sOnline->friends[0].name[7], EOS) << "seven characters, then the end code";
    EXPECT_EQ(sOnline->friends[0].name[6], orvane_test::Text("G")[0]);
    EXPECT_EQ(strlen(sOnline->friends[0].server), 24u) << "ended by a 0 byte";
}

TEST_F(OnlineParsers, GuildRecordsKeepNineCharactersAndWholeMembers)
{
    // The header is 12 bytes: the in-guild flag, a 10-byte name and the member count. Each member
    // takes 12 more. The count says three, but the bytes end after the second.
    std::vector<u8> reply = {1};
    PutName(reply, "ABCDEFGHIJ", 10);
    reply.push_back(3);
    for (int i = 0; i < 2; i++)
    {
        PutName(reply, "MEMBER", 8);
        Put16(reply, 7);
        reply.push_back(1);
        reply.push_back(i == 0);
    }
    ParseGuild(reply.data(), (int)reply.size());
    EXPECT_EQ(sOnline->inGuild, 1);
    EXPECT_EQ(sOnline->memberCount, 2) << "the third member is not in the reply";
    EXPECT_EQ(sOnline->guildName[8], orvane_test::Text("I")[0]);
    EXPECT_EQ(sOnline->guildName[9], EOS);
    EXPECT_EQ(sOnline->members[0].owner, 1);
    // Two rows come on top of the members: two members make four rows here, and one member makes
    // three in the test of leaving a guild. Without a guild there are three fixed rows.
    EXPECT_EQ(GuildRowCount(), 4);
    // Three ways to be in no guild: an empty reply, one whose flag is set but which ends inside
    // the header, and a whole header whose flag is 0. The last claims five members, which must not
    // be counted.
    const std::vector<u8> none[] = {{}, {1, 2, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}};
    for (const auto &r : none)
    {
        ParseGuild(r.data(), (int)r.size());
        EXPECT_EQ(sOnline->inGuild, 0) << r.size();
        EXPECT_EQ(sOnline->memberCount, 0);
        EXPECT_EQ(GuildRowCount(), 3);
    }
}

TEST_F(OnlineParsers, ListingsWithBadSpeciesAreDroppedAndCountIsWhatWasTaken)
{
    std::vector<u8> reply = {6};
    // Each pair is the offered and the wanted species, and both must lie in 1 to 411. Of the six,
    // {25, 5} and {411, 1} pass; the others have 0 or 412 on one side.
    const u16 pairs[][2] = {{0, 5}, {25, 5}, {412, 5}, {7, 0}, {7, 412}, {411, 1}};
    for (const auto &p : pairs)
    {
        std::vector<u8> e = Listing(1, p[0], p[1]);
        reply.insert(reply.end(), e.begin(), e.end());
    }
    TradepostListing out[TRADEPOST_MAX_LISTINGS];
    EXPECT_EQ(ParseListings(reply.data(), (int)reply.size(), out), 2);
    EXPECT_EQ(out[0].species, 25);
    EXPECT_EQ(out[1].species, 411);
    EXPECT_EQ(out[0].wantMin, 5);
    // The count says more than the reply holds: only whole entries.
    reply[0] = 9;
    // One byte less leaves the sixth entry, species 411, incomplete. Of the five whole ones only
    // species 25 is valid, so one listing remains although the count now says nine.
    reply.pop_back();
    EXPECT_EQ(ParseListings(reply.data(), (int)reply.size(), out), 1);
    std::vector<u8> big = {40};
    for (int i = 0; i < 40; i++)
    {
        std::vector<u8> e = Listing((u32)i, 1, 1);
        big.insert(big.end(), e.begin(), e.end());
    }
    EXPECT_EQ(ParseListings(big.data(), (int)big.size(), out), TRADEPOST_MAX_LISTINGS);
    EXPECT_EQ(ParseListings(nullptr, 0, out), 0);
}

TEST_F(OnlineParsers, MarketListsKeepTheFirstGoodEntries)
{
    // In each run of ten entries those ending in 0, 4 and 5 are good: 1 and 6 are a key item, 2
    // and 7 mail, 3 an undefined item, 8 has quantity 0 and 9 has price 0. Sixty entries thus hold
    // 18 good ones, starting with ids 0, 4, 5 and 10.
    std::vector<u8> browse = {60};
    for (u32 i = 0; i < 60; i++)
    {
        // Every fifth entry is bad in one way.
        const u16 item = i % 5 == 1 ? kKey : i % 5 == 2 ? kMail : i % 10 == 3 ? 400 : kPotion;
        std::vector<u8> e = Offer(i, item, i % 10 == 8 ? 0 : 3, i % 10 == 9 ? 0 : 7);
        browse.insert(browse.end(), e.begin(), e.end());
    }
    MarketListing out[MARKET_MAX_LISTINGS];
    const u8 held = MarketParse(browse.data(), (int)browse.size(), FALSE, out, nullptr);
    // The expected number is counted by the same conditions that built the entries and stops at
    // the capacity of out, so the test holds whether or not the 18 good entries fit.
    u32 good = 0, firstBad = 0;
    for (u32 i = 0; i < 60; i++)
    {
        const bool bad = i % 5 == 1 || i % 5 == 2 || i % 10 == 3 || i % 10 == 8 || i % 10 == 9;
        if (!bad && good < MARKET_MAX_LISTINGS)
            good++;
        else if (bad && firstBad == 0)
            firstBad = i;
    }
    EXPECT_EQ(held, good);
    for (u8 i = 0; i < held; i++)
    {
        EXPECT_EQ(out[i].item, kPotion);
        EXPECT_NE(out[i].id % 5, 1u);
    }
    EXPECT_EQ(out[0].id, 0u);
    EXPECT_EQ(out[1].id, 4u);

    // The reply for the player's own listings starts with the wallet in 4 bytes, then the count
    // and 12-byte entries without a seller. The count says two and one follows, so one is taken
    // and its name is left empty.
    std::vector<u8> own;
    Put32(own, 1234);
    own.push_back(2);
    Put32(own, 9);
    Put16(own, kPotion);
    Put16(own, 2);
    Put32(own, 50);
    u32 wallet = 0;
    EXPECT_EQ(MarketParse(own.data(), (int)own.size(), TRUE, out, &wallet), 1);
    EXPECT_EQ(wallet, 1234u);
    EXPECT_EQ(out[0].name[0], EOS);
    // Four bytes hold a wallet but no count, so the reply is refused as a whole. The wallet must
    // go back to 0 and not keep the 1234 of the call before.
    EXPECT_EQ(MarketParse(own.data(), 4, TRUE, out, &wallet), 0);
    EXPECT_EQ(wallet, 0u);
}

TEST_F(OnlineParsers, ErrorsBecomeSpecialResultsAndGendersFollowTheSpecies)
{
    // The right-hand numbers are what the station's event script receives in gSpecialVar_Result.
    // An error with no meaning of its own becomes 0, the plain failure.
    const int errors[][2] = {{ERR_TRADEPOST_GONE, 5}, {ERR_TRADEPOST_FULL, 4}, {ERR_ILLEGAL_CRITTER, 3},
                             {ERR_TRADEPOST_NO_MATCH, 6}, {1, 0}, {99, 0}};
    for (const auto &e : errors)
        EXPECT_EQ(TradepostErrorResult(e[0]), e[1]) << e[0];
    gSpeciesInfo[1].genderRatio = 31;
    gSpeciesInfo[2].genderRatio = CRITTER_MALE;
    gSpeciesInfo[3].genderRatio = CRITTER_FEMALE;
    gSpeciesInfo[4].genderRatio = CRITTER_GENDERLESS;
    const struct
    {
        u16 species;
        bool any, male, female;
    } cases[] = {{1, true, true, true}, {2, true, true, false}, {3, true, false, true}, {4, true, false, false}};
    // A genderless species passes only when any gender will do. Species 1, with a mixed ratio,
    // passes all three requests, and the one-gender species refuse just the opposite one.
    for (const auto &c : cases)
    {
        EXPECT_EQ(GenderAllowed(c.species, NET_GENDER_ANY), c.any) << c.species;
        EXPECT_EQ(GenderAllowed(c.species, NET_GENDER_MALE), c.male) << c.species;
        EXPECT_EQ(GenderAllowed(c.species, NET_GENDER_FEMALE), c.female) << c.species;
    }
}

// --- Friends and guild ---

TEST_F(OnlinePages, FriendListShowsWholeEntriesAndTheMenuJoinsOrRemoves)
{
    // The reply claims five friends, holds two and ends one byte into a third, so the page must
    // show two.
    std::vector<u8> reply = {5};
    for (const auto &e : {Friend(100, "ANNA", 1, "Loopback"), Friend(101, "BORIS", 0, "Loopback")})
        reply.insert(reply.end(), e.begin(), e.end());
    reply.push_back(7);   // a third entry cut short
    server_.replies[MSG_FRIEND_LIST] = reply;
    // All start at -1, which no check can yield, so a step that was never reached cannot pass for
    // a measured value.
    int lines = -1, onlineRows = -1, offlineRows = -1, confirmLine = -1;
    sSteps = {
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 1; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_FRIENDS); }, [&] { lines = InkedLines(); }),
        {[] { return Ready(MODE_FRIENDS); }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_FRIEND_MENU); }, [&] { onlineRows = sOnline->rowCount; }),
        {[] { return Ready(MODE_FRIEND_MENU); }, B_BUTTON},
        {[] { return Ready(MODE_FRIENDS) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_FRIENDS) && sOnline->cursor == 1; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_FRIEND_MENU); }, [&] { offlineRows = sOnline->rowCount; }),
        {[] { return Ready(MODE_FRIEND_MENU) && sOnline->rows[sOnline->cursor] == FMENU_REMOVE; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_CONFIRM); }, [&] { confirmLine = OnlineHighlightLine(); }),
        {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 1; }, DPAD_UP},
        {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 0; }, A_BUTTON},
        {[] { return Ready(MODE_FRIENDS); }, B_BUTTON},
        {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
    };
    Run(OpenClub);
    EXPECT_EQ(lines, 3) << "two friends and the back row";
    EXPECT_EQ(onlineRows, 3) << "join, remove, back";
    EXPECT_EQ(offlineRows, 2) << "an offline friend has no join row";
    EXPECT_EQ(confirmLine, 4) << "the dialog asks first, on No";
    ASSERT_EQ(Sent(MSG_FRIEND_REMOVE), 1);
    // Id 101, low byte first: the entry under the cursor when the menu opened, BORIS in the second
    // row, and not the first friend.
    EXPECT_EQ(Payload(MSG_FRIEND_REMOVE), (std::vector<u8>{101, 0, 0, 0}));
    EXPECT_TRUE(sLeft);
}

TEST_F(OnlinePages, JoinFromTheFriendMenuIsABrowserJoin)
{
    std::vector<u8> reply = {1};
    const std::vector<u8> e = Friend(100, "ANNA", 1, "Loopback");
    reply.insert(reply.end(), e.begin(), e.end());
    server_.replies[MSG_FRIEND_LIST] = reply;
    bool sawJoin = false;
    // The busy mode lies between two steps and can be over before a step looks for it, so each
    // frame is sampled and one sighting is enough.
    sEachFrame = [&](int) { sawJoin |= sOnline != nullptr && sOnline->mode == MODE_BUSY && sOnline->busyOp == BUSY_JOIN; };
    sSteps = {
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_SERVERS) && sOnline->cursor == 1; }, A_BUTTON},
        {[] { return Ready(MODE_FRIENDS); }, A_BUTTON},
        {[] { return Ready(MODE_FRIEND_MENU) && sOnline->rows[sOnline->cursor] == FMENU_JOIN; }, A_BUTTON},
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
    };
    Run(OpenClub);
    EXPECT_TRUE(sawJoin);
    EXPECT_TRUE(PcNetConnected());
    EXPECT_EQ(gSpecialVar_Result, 1) << "the join ends as one from the browser";
    // sLeft also means that sOnline is null, so the record made next replaces none that is still
    // in use.
    ASSERT_TRUE(sLeft);
    // Now on that server: the friend's server offers no join.
    sOnline = (OnlineScreen *)calloc(1, sizeof(OnlineScreen));
    ParseFriends(reply.data(), (int)reply.size());
    // The friend is online, but on the server the game is now connected to, so there is no server
    // to join and the index is -1.
    EXPECT_EQ(FriendServerIndex(0), -1);
    free(sOnline);
    sOnline = nullptr;
}

namespace {

// What the naming screen is taken to have brought back: the purpose it was opened for and the name
// typed. Each test sets both before Run.
u8 sGuildPurpose;
u8 sGuildName[10];

// The screen as it opens again after the naming screen for a guild name.
void OpenAfterGuildNaming(void)
{
    InstallOnlineScreen();
    Online_OpenScreen();
    // These can be set only after Online_OpenScreen, which creates sOnline. The page then finds
    // them as if the player had just finished typing.
    sOnline->naming = sGuildPurpose;
    memcpy(sGuildNameBuf, sGuildName, sizeof(sGuildNameBuf));
}

}   // namespace

TEST_F(OnlinePages, GuildFailuresShowTheirMessageAndReturnToTheGuildPage)
{
    // The same server error needs a different text for each purpose: NET_ERR_FULL takes two lines
    // when creating and one when joining. The number of lines with ink tells the messages apart
    // without reading them.
    const struct
    {
        u8 purpose;
        int error;
        int lines;
    } cases[] = {
        {NAMING_GUILD_CREATE, NET_ERR_FULL, 2},        // the name is taken
        {NAMING_GUILD_JOIN, NET_ERR_FULL, 1},          // the guild is full
        {NAMING_GUILD_JOIN, NET_ERR_NOT_FOUND, 2},     // no such guild
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.purpose * 10 + c.error);
        sSteps.clear();
        sNext = 0;
        sLeft = false;
        server_.masterFrames.clear();
        // Makes the server answer with this error, so no reply bytes are needed in the table.
        server_.requestError = c.error;
        sGuildPurpose = c.purpose;
        memset(sGuildName, EOS, sizeof(sGuildName));
        memcpy(sGuildName, orvane_test::Text("CLUB").data(), 4);
        int lines = -1;
        bool backOnPage = false;
        sSteps = {
            OnlineCheck([] { return Ready(MODE_MESSAGE); },
                        [&] { lines = (OnlineLineInk(1, sTextColor[1]) > 0) + (OnlineLineInk(2, sTextColor[1]) > 0); }),
            {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
            OnlineCheck([] { return Ready(MODE_GUILD); }, [&] { backOnPage = OnlineHighlightLine() == 3; }),
            {[] { return Ready(MODE_GUILD); }, B_BUTTON},
            {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
        };
        Run(OpenAfterGuildNaming);
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(backOnPage);
        EXPECT_EQ(Sent(c.purpose == NAMING_GUILD_CREATE ? MSG_GUILD_CREATE : MSG_GUILD_JOIN), 1);
        EXPECT_TRUE(sLeft);
        // The next case's screen is to connect anew rather than go on with this one's connection.
        PcNetShutdown();
    }
}

TEST_F(OnlinePages, AnEmptyGuildNameSendsNothingAndLeavingAsksFirst)
{
    // A guild with one member, who is its owner: a 12-byte header and one 12-byte member. That
    // gives three rows, so the cursor's second row is the one that leaves the guild.
    std::vector<u8> guild = {1};
    PutName(guild, "CLUB", 10);
    guild.push_back(1);
    PutName(guild, "ANNA", 8);
    Put16(guild, 1);
    guild.push_back(1);
    guild.push_back(1);
    server_.replies[MSG_GUILD_INFO] = guild;
    server_.replies[MSG_GUILD_LEAVE] = {0};
    sGuildPurpose = NAMING_GUILD_CREATE;
    // A name made of end codes only is what the naming screen leaves when nothing was typed. The
    // purpose still says create, so only the empty name can hold the request back.
    memset(sGuildName, EOS, sizeof(sGuildName));
    bool inGuild = false, leftGuild = false;
    sSteps = {
        // The empty name: straight back to the guild page, then out and in.
        {[] { return Ready(MODE_GUILD); }, B_BUTTON},
        {[] { return Ready(MODE_SERVERS) && sOnline->rows[sOnline->cursor] == ROW_FRIENDS; }, DPAD_DOWN},
        {[] { return Ready(MODE_SERVERS) && sOnline->rows[sOnline->cursor] == ROW_GUILD; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_GUILD); }, [&] { inGuild = sOnline->inGuild && GuildRowCount() == 3; }),
        {[] { return Ready(MODE_GUILD) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_GUILD) && sOnline->cursor == 1; }, A_BUTTON},
        {[] { return Ready(MODE_CONFIRM); }, DPAD_UP},
        {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 0; }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_GUILD) && !sOnline->inGuild; }, [&] { leftGuild = true; }),
        {[] { return Ready(MODE_GUILD); }, B_BUTTON},
        {[] { return Ready(MODE_SERVERS); }, B_BUTTON},
    };
    Run(OpenAfterGuildNaming);
    EXPECT_EQ(Sent(MSG_GUILD_CREATE), 0);
    EXPECT_TRUE(inGuild);
    EXPECT_TRUE(leftGuild);
    EXPECT_EQ(Sent(MSG_GUILD_LEAVE), 1);
    EXPECT_TRUE(sLeft);
}

// --- Market ---

TEST_F(OnlinePages, HoldingRightSpeedsUpThePriceWithinItsBounds)
{
    // The item has a shop price of 0, so the page has no price of its own to start from and must
    // fall back on its default.
    AddBagItem(kFree, 5);
    int startPrice = -1;
    std::vector<int> steps;
    u32 last = 0;
    // Notes each change of the price while the cursor is on the price row. The first sample only
    // sets the starting point: last is 0 until then, and the page starts at 100, so the starting
    // price is not taken for a change.
    sEachFrame = [&](int) {
        if (sMkt == nullptr || sOnline == nullptr || sOnline->mode != MODE_MKT_PRICE || sOnline->cursor != PRICE_EACH)
            return;
        if (last != 0 && sMkt->price != last)
            steps.push_back((int)(sMkt->price - last));
        last = sMkt->price;
    };
    sSteps = {
        {[] { return Ready(MODE_MKT_MENU); }, A_BUTTON},
        {[] { return Ready(MODE_MKT_ITEMS); }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_MKT_PRICE); }, [&] { startPrice = (int)sMkt->price; }),
        {[] { return Ready(MODE_MKT_PRICE); }, DPAD_DOWN},
        OnlineCheck([] { return Ready(MODE_MKT_PRICE) && sOnline->cursor == PRICE_EACH; },
                    [] {
                        // Holds Right from here to the end of the run. The frames just after the
                        // last press stay free, so the hold begins as a new press of its own and
                        // the repeat starts from its first stage.
                        for (size_t f = 0; f < sScene->heldKeys.size(); f++)
                            if ((int)f > sLastPress + 2)
                                sScene->heldKeys[f] = DPAD_RIGHT;
                    }),
    };
    // The hold has to last for more than 45 repeats, hence more frames than the usual 900.
    Run(OpenMarket, 1400);
    EXPECT_EQ(startPrice, 100) << "a shop price of 0 starts at 100";
    ASSERT_GT(steps.size(), 45u);
    for (size_t i = 0; i < 45; i++)
    {
        // The step grows with the number of changes already made: 12 by 1, 13 by 10, 15 by 100,
        // then 1000 each. From 100 the price reaches 112, 242, 1742 and, after 45 changes, 6742.
        // Later changes are not compared, as the upper bound may cut them short.
        const int want = i < 12 ? 1 : i < 25 ? 10 : i < 40 ? 100 : 1000;
        EXPECT_EQ(steps[i], want) << "change " << i + 1;
    }
    EXPECT_LE(last, (u32)MARKET_MONEY_MAX);
}

TEST_F(OnlinePages, AFailedSellGivesTheItemsBack)
{
    AddBagItem(kPotion, 2);
    server_.requestError = NET_ERR_FULL;
    // 99 is a count the bag never holds here, so a check that did not run cannot be mistaken for
    // one that did.
    u16 during = 99, after = 99;
    int lines = -1;
    sSteps = {
        {[] { return Ready(MODE_MKT_MENU); }, A_BUTTON},
        {[] { return Ready(MODE_MKT_ITEMS); }, A_BUTTON},
        {[] { return Ready(MODE_MKT_PRICE) && sOnline->cursor == PRICE_QTY; }, DPAD_DOWN},
        {[] { return Ready(MODE_MKT_PRICE) && sOnline->cursor == PRICE_EACH; }, DPAD_DOWN},
        {[] { return Ready(MODE_MKT_PRICE) && sOnline->cursor == PRICE_LIST; }, A_BUTTON},
        OnlineCheck([] { return sOnline != nullptr && sOnline->mode == MODE_BUSY; },
                    [&] { during = BagCount(kPotion); }),
        OnlineCheck([] { return Ready(MODE_MESSAGE); },
                    [&] {
                        after = BagCount(kPotion);
                        lines = (OnlineLineInk(1, sTextColor[1]) > 0) + (OnlineLineInk(2, sTextColor[1]) > 0);
                    }),
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
        {[] { return Ready(MODE_MKT_MENU); }, B_BUTTON},
    };
    Run(OpenMarket);
    // The item leaves the bag before the reply is known, so the failure path has to put it back.
    // Both counts are needed: the one afterwards would also be 2 if nothing had ever been taken.
    EXPECT_EQ(during, 1) << "one item is taken while the server is asked";
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(FlashWritten()) << "the bag is saved as it is given back";
    EXPECT_EQ(lines, 2) << "the too-many-listings message";
    ASSERT_EQ(Sent(MSG_MARKET_SELL), 1);
    // Item 13, quantity 1 and price 300 (0x012C), each low byte first. The price was not touched,
    // so it is the potion's shop price.
    EXPECT_EQ(Payload(MSG_MARKET_SELL), (std::vector<u8>{kPotion, 0, 1, 0, 0x2C, 0x01, 0, 0}));
    EXPECT_TRUE(sLeft);
}

namespace {

// A buy reply is 8 bytes: the item, the quantity actually sold and the total paid, not the price
// for each.
std::vector<u8> BuyReply(u16 item, u16 quantity, u32 total)
{
    std::vector<u8> r;
    Put16(r, item);
    Put16(r, quantity);
    Put32(r, total);
    return r;
}

}   // namespace

TEST_F(OnlinePages, BuyRepliesMoveOnlyWhatWasAgreed)
{
    // The player asks for 3 at 7 each, so at most 21 may be paid. From 1000, three for 21 leave
    // 979 and two for 14 leave 986. A reply with another item, a fourth piece, a total of 22 or
    // only 7 of its 8 bytes must change neither the bag nor the money.
    const struct
    {
        const char *what;
        std::vector<u8> reply;
        u16 items;
        u32 money;
    } cases[] = {
        {"as asked", BuyReply(kPotion, 3, 21), 3, 979},
        {"fewer, for less", BuyReply(kPotion, 2, 14), 2, 986},
        {"another item", BuyReply(kFree, 3, 21), 0, 1000},
        {"more than asked", BuyReply(kPotion, 4, 21), 0, 1000},
        {"above the agreed price", BuyReply(kPotion, 3, 22), 0, 1000},
        {"too short", {kPotion, 0, 3, 0, 21, 0, 0}, 0, 1000},
    };
    std::vector<u8> browse = {1};
    const std::vector<u8> e = Offer(77, kPotion, 5, 7);
    browse.insert(browse.end(), e.begin(), e.end());
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Bag, money and flash are set afresh, as a purchase in one case would otherwise alter the
        // sums and the FlashWritten result of the next.
        ClearBag();
        SetMoney(&gSaveBlock1.money, 1000);
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        server_.replies[MSG_MARKET_BROWSE] = browse;
        server_.replies[MSG_MARKET_BUY] = c.reply;
        server_.masterFrames.clear();
        NewScript();
        sSteps = {
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 0; }, DPAD_DOWN},
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 1; }, A_BUTTON},
            {[] { return Ready(MODE_MKT_BROWSE); }, A_BUTTON},
            {[] { return Ready(MODE_MKT_BUY) && sMkt->quantity == 1; }, DPAD_RIGHT},
            {[] { return Ready(MODE_MKT_BUY) && sMkt->quantity == 2; }, DPAD_RIGHT},
            {[] { return Ready(MODE_MKT_BUY) && sMkt->quantity == 3 && sOnline->cursor == 0; }, DPAD_DOWN},
            {[] { return Ready(MODE_MKT_BUY) && sOnline->cursor == BUY_OK; }, A_BUTTON},
            {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
            // Back to the browse list after a purchase, to the menu after a
            // refusal.
            {[] { return Ready(MODE_MKT_BROWSE) || Ready(MODE_MKT_MENU); }, B_BUTTON},
            {[] { return Ready(MODE_MKT_MENU); }, B_BUTTON},
        };
        Run(OpenMarket);
        EXPECT_EQ(BagCount(kPotion), c.items);
        EXPECT_EQ(BagCount(kFree), 0);
        EXPECT_EQ(GetMoney(&gSaveBlock1.money), c.money);
        EXPECT_EQ(FlashWritten(), c.items != 0) << "saved exactly when the bag and money changed";
        ASSERT_EQ(Sent(MSG_MARKET_BUY), 1);
        // Listing 77, quantity 3 and the price for each, 7. The request carries the price the
        // player saw, and the total of the reply is held against it.
        EXPECT_EQ(Payload(MSG_MARKET_BUY), (std::vector<u8>{77, 0, 0, 0, 3, 0, 7, 0, 0, 0}));
        EXPECT_TRUE(sLeft);
        PcNetShutdown();
    }
}

TEST_F(OnlinePages, CollectSendsTheRoomLeftAndRefusesMore)
{
    // The most money a player can hold is 999999, so the room is what is missing to that. With
    // 999000 it is 999: a reply of 999 fills it exactly, and one of 1000 would go one above and is
    // refused whole, not cut down.
    const struct
    {
        u32 money;
        u32 amount;
        int sent;
        u32 after;
    } cases[] = {
        {999999, 10, 0, 999999},    // no room: nothing is asked
        {999000, 999, 1, 999999},   // exactly the room
        {999000, 1000, 1, 999000},  // above the room sent: refused
    };
    // A wallet of 5000 and no listings. It is larger than the room in all cases, so it is the room
    // that limits what is asked for.
    std::vector<u8> mine;
    Put32(mine, 5000);
    mine.push_back(0);
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.amount);
        SetMoney(&gSaveBlock1.money, c.money);
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        server_.replies[MSG_MARKET_MINE] = mine;
        std::vector<u8> collect;
        Put32(collect, c.amount);
        server_.replies[MSG_MARKET_COLLECT] = collect;
        server_.masterFrames.clear();
        NewScript();
        bool pressed = false;
        sSteps = {
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 0; }, DPAD_UP},
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 3; }, DPAD_UP},
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 2; }, A_BUTTON},
            {[] { return Ready(MODE_MKT_MINE) && sOnline->cursor == 0; }, A_BUTTON},
            OnlineCheck([&] { return true; }, [&] { pressed = true; }),
            // A message when something was sent; else still on the page.
            {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
            {[] { return Ready(MODE_MKT_MINE) || Ready(MODE_MKT_MENU); }, B_BUTTON},
            {[] { return Ready(MODE_MKT_MENU); }, B_BUTTON},
        };
        // Without a request there is no message, and a step waiting for one would never fire and
        // hold up those behind it. Index 5 is the step that closes the message, so it must be kept
        // in line with the list above.
        if (c.sent == 0)
            sSteps.erase(sSteps.begin() + 5);
        Run(OpenMarket);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(Sent(MSG_MARKET_COLLECT), c.sent);
        if (c.sent != 0)
        {
            // 0x03E7 is 999, the room left, and not the 5000 in the wallet.
            EXPECT_EQ(Payload(MSG_MARKET_COLLECT), (std::vector<u8>{0xE7, 0x03, 0, 0}));
        }
        EXPECT_EQ(GetMoney(&gSaveBlock1.money), c.after);
        EXPECT_EQ(FlashWritten(), c.after != c.money);
        EXPECT_TRUE(sLeft);
        PcNetShutdown();
    }
}

// --- Trade station ---

namespace {

constexpr u16 kBoth = 1;        // either gender
constexpr u16 kMaleOnly = 2;
constexpr u16 kFemaleOnly = 3;
constexpr u16 kNoGender = 4;

// The box is encrypted while still blank, so the species has to go in through SetCritterData and
// not by writing the field directly. The level lies outside the box and is set plainly. The
// personality must be in place before the encryption.
Critter MakeCritter(u16 species, u8 level)
{
    Critter c;
    ZeroCritterData(&c);
    c.box.personality = 0x1234u + species;
    EncryptBoxCritter(&c.box);
    SetCritterData(&c, CRITTER_FIELD_SPECIES, &species);
    c.level = level;
    return c;
}

// An empty slot reads as 0, which is how the deposit case below sees that the party closed up.
u16 PartySpecies(int slot)
{
    return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr);
}

void InstallSpecies()
{
    gSpeciesInfo[kBoth].genderRatio = 127;
    gSpeciesInfo[kMaleOnly].genderRatio = CRITTER_MALE;
    gSpeciesInfo[kFemaleOnly].genderRatio = CRITTER_FEMALE;
    gSpeciesInfo[kNoGender].genderRatio = CRITTER_GENDERLESS;
    // Maps each species from 1 to 411 to the same critterdex number. The table starts at species
    // 1, so index 24 holds 25, and a test can mark species 25 as seen by the number 25.
    for (u16 i = 0; i < 411; i++)
        sSpeciesToNationalCritterdexNum[i] = (u16)(i + 1);
}

void OpenStation(void)
{
    InstallOnlineScreen();
    Online_OpenTradepost();
}

}   // namespace

class TradeStation : public OnlinePages
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: it clears the save blocks and sets their pointers, on
        // which the critterdex flags and the party's home depend.
        OnlinePages::SetUp();
        InstallSpecies();
        gCritterStoragePtr = &gCritterStorage;
        memset(&gCritterStorage, 0, sizeof(gCritterStorage));
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        // RunSpecial runs the task list by hand, so no task of an earlier test may be left in it.
        ResetTasks();
        ScriptContext_Init();
        // The chosen listing and the wishes outlast the screen, as the specials read them after it
        // has closed, so each test must begin with them blank.
        sTradepost = {};
    }

    // Runs the reply task until the special's result is in.
    void RunSpecial(u16 (*special)(void))
    {
        // No special gives 0xBEEF, so the loop can tell a result of 0 from none yet. A special
        // that decides at once skips the loop, and one that never answers leaves 0xBEEF after 300
        // rounds, which no test expects.
        gSpecialVar_Result = 0xBEEF;
        special();
        for (int i = 0; i < 300 && gSpecialVar_Result == 0xBEEF; i++)
        {
            RunTasks();
            server_.Pump(1);
        }
        // One more round of tasks after the result is in, so that what a task still does after
        // setting it is done before the checks.
        RunTasks();
    }
};

TEST_F(TradeStation, WithNothingSeenTheSearchCloses)
{
    // 1 opens the search and 0 the page of wishes for a deposit. No critterdex flag is set here,
    // so there is no species to choose from.
    gSpecialVar_0x8006 = 1;
    bool closing = false;
    sSteps = {
        OnlineCheck([] { return Ready(MODE_MESSAGE); }, [&] { closing = sOnline->messageExit; }),
        {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
    };
    Run(OpenStation);
    EXPECT_TRUE(closing);
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(Sent(MSG_TRADEPOST_SEARCH), 0);
}

TEST_F(TradeStation, SearchShowsOnlyGoodListingsAndAChoiceIsKept)
{
    // The pick list offers seen species only, so with this one flag its first entry is species 25.
    GetSetCritterdexFlag(25, FLAG_SET_SEEN);
    std::vector<u8> reply = {4};
    for (const auto &e : {Listing(1, 0, 7), Listing(2, 25, 7), Listing(3, 412, 7), Listing(4, 25, 8)})
        reply.insert(reply.end(), e.begin(), e.end());
    server_.replies[MSG_TRADEPOST_SEARCH] = reply;
    gSpecialVar_0x8006 = 1;
    int count = -1;
    sSteps = {
        {[] { return Ready(MODE_TRADEPOST_PICK); }, A_BUTTON},
        OnlineCheck([] { return Ready(MODE_TRADEPOST_LIST); }, [&] { count = sTradepostScreen->count; }),
        {[] { return Ready(MODE_TRADEPOST_LIST) && sOnline->cursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_TRADEPOST_LIST) && sOnline->cursor == 1; }, A_BUTTON},
    };
    Run(OpenStation);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Payload(MSG_TRADEPOST_SEARCH), (std::vector<u8>{25, 0, 1, 100}));
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(gSpecialVar_Result, 1);
    // Listings 1 and 3 are dropped for species 0 and 412, so the second row on the screen is
    // listing 4. The choice must go by the kept rows: counted in the reply, the second entry would
    // be listing 2.
    EXPECT_EQ(sTradepost.id, 4u);
    EXPECT_EQ(sTradepost.wantSpecies, 8);
    EXPECT_EQ(sTradepost.wantMin, 5);
    EXPECT_EQ(sTradepost.wantMax, 20);
}

TEST_F(TradeStation, TheWantPageCyclesLevelsAndGenders)
{
    // The pick list runs in species order and not in the order of marking: the male-only species 2
    // is its first entry and the female-only species 3 its second.
    GetSetCritterdexFlag(kFemaleOnly, FLAG_SET_SEEN);
    GetSetCritterdexFlag(kMaleOnly, FLAG_SET_SEEN);
    gSpecialVar_0x8006 = 0;
    // Makes the condition for one row of the page. The row is captured by value, as the condition
    // is called long after this call has returned.
    auto want = [](u8 row) { return [row] { return Ready(MODE_TRADEPOST_WANT) && sOnline->cursor == row; }; };
    int minAfterLeft = -1, minAfterRight = -1, maxAfterRight = -1, femaleGender = -1, resetGender = -1;
    sSteps = {
        {want(WANT_SPECIES), DPAD_DOWN},
        {want(WANT_MIN), DPAD_LEFT},
        OnlineCheck(want(WANT_MIN), [&] { minAfterLeft = sTradepost.wantMin; }),
        {want(WANT_MIN), DPAD_RIGHT},
        OnlineCheck(want(WANT_MIN), [&] { minAfterRight = sTradepost.wantMin; }),
        {want(WANT_MIN), DPAD_DOWN},
        {want(WANT_MAX), DPAD_RIGHT},
        OnlineCheck(want(WANT_MAX), [&] { maxAfterRight = sTradepost.wantMax; }),
        // The female-only species: the gender goes straight to female.
        {want(WANT_MAX), DPAD_UP},
        {want(WANT_MIN), DPAD_UP},
        {want(WANT_SPECIES), A_BUTTON},
        {[] { return Ready(MODE_TRADEPOST_PICK) && sTradepostScreen->pickCursor == 0; }, DPAD_DOWN},
        {[] { return Ready(MODE_TRADEPOST_PICK) && sTradepostScreen->pickCursor == 1; }, A_BUTTON},
        {want(WANT_OK), DPAD_UP},
        {want(WANT_GENDER), DPAD_RIGHT},
        OnlineCheck(want(WANT_GENDER), [&] { femaleGender = sTradepost.wantGender; }),
        // The male-only species cannot be female: back to any.
        {want(WANT_GENDER), DPAD_UP},
        {want(WANT_MAX), DPAD_UP},
        {want(WANT_MIN), DPAD_UP},
        {want(WANT_SPECIES), A_BUTTON},
        // The pick list opens on its first entry again.
        {[] { return Ready(MODE_TRADEPOST_PICK) && sTradepostScreen->pickCursor == 0; }, A_BUTTON},
        OnlineCheck(want(WANT_OK), [&] { resetGender = sTradepost.wantGender; }),
        {want(WANT_OK), A_BUTTON},
    };
    Run(OpenStation);
    // The lowest level starts at 1 and the highest at 100. Left on the first wraps to 100 and
    // Right brings it back to 1, which is why the highest level can then wrap all the way down to
    // 1.
    EXPECT_EQ(minAfterLeft, 100) << "below 1 wraps to the highest level";
    EXPECT_EQ(minAfterRight, 1) << "above the highest level wraps to 1";
    EXPECT_EQ(maxAfterRight, 1) << "above 100 wraps to the lowest level";
    // One press of Right from any gender passes over male, which this species cannot be.
    EXPECT_EQ(femaleGender, NET_GENDER_FEMALE);
    EXPECT_EQ(resetGender, NET_GENDER_ANY);
    EXPECT_TRUE(sLeft);
    EXPECT_EQ(gSpecialVar_Result, 1);
    EXPECT_EQ(sTradepost.wantSpecies, kMaleOnly);
}

TEST_F(TradeStation, TheOfferCheckComparesSpeciesLevelAndGender)
{
    // The wish is species 2 at levels 10 to 20, both ends included: 9 and 21 give 2, while 10 and
    // 20 give 0. Results 1, 2 and 3 stand for the wrong species, level and gender, and 0 for a
    // fitting creature.
    const struct
    {
        u16 species;
        u8 level;
        u8 wantGender;
        u16 result;
    } cases[] = {
        {kFemaleOnly, 15, NET_GENDER_ANY, 1},     // another species
        {kMaleOnly, 9, NET_GENDER_ANY, 2},        // below the range
        {kMaleOnly, 21, NET_GENDER_ANY, 2},       // above it
        {kMaleOnly, 15, NET_GENDER_FEMALE, 3},
        {kMaleOnly, 10, NET_GENDER_MALE, 0},
        {kMaleOnly, 20, NET_GENDER_ANY, 0},
    };
    for (const auto &c : cases)
    {
        sTradepost = {7, 1, kMaleOnly, 10, 20, c.wantGender};
        gPlayerParty[2] = MakeCritter(c.species, c.level);
        // The party slot to check comes through this variable, as after the party menu. Slot 2 is
        // used, so a check that always read the first slot would be noticed.
        gSpecialVar_0x8004 = 2;
        EXPECT_EQ(Online_TradepostCheckOffer(), c.result) << c.species << " " << (int)c.level;
        EXPECT_EQ(gSpecialVar_Result, c.result);
    }
    // The wish must name the genderless species itself, or the check would end with 1 before the
    // gender is looked at.
    sTradepost.wantGender = NET_GENDER_MALE;
    gPlayerParty[2] = MakeCritter(kNoGender, 15);
    sTradepost.wantSpecies = kNoGender;
    EXPECT_EQ(Online_TradepostCheckOffer(), 3) << "a genderless one is never male";
}

TEST_F(TradeStation, DepositOfferAndWithdrawChangeThePartyOnlyOnSoundReplies)
{
    Critter received = MakeCritter(kBoth, 30);
    // The reply to an offer or a withdrawal is a byte that says whether it worked, followed by the
    // creature's record as it lies in memory.
    std::vector<u8> good = {1};
    good.insert(good.end(), (const u8 *)&received, (const u8 *)&received + sizeof(received));
    std::vector<u8> broken = good;
    broken[1 + 40] ^= 0x5A;   // the encrypted blocks no longer match their checksum
    // The record in it is whole, but the first byte says the trade failed, so the record must not
    // be used.
    std::vector<u8> lost = good;
    lost[0] = 0;
    const struct
    {
        const char *what;
        u16 (*special)(void);
        u8 type;
        std::vector<u8> reply;
        int error;
        u16 result;
        u16 slot0, slot1;   // the party's species after
        bool saved;
    } cases[] = {
        {"deposit", Online_TradepostDeposit, MSG_TRADEPOST_DEPOSIT, {}, -1, 1, kFemaleOnly, 0, true},
        {"deposit of an illegal one", Online_TradepostDeposit, MSG_TRADEPOST_DEPOSIT, {}, ERR_ILLEGAL_CRITTER, 3,
         kMaleOnly, kFemaleOnly, false},
        {"offer", Online_TradepostOffer, MSG_TRADEPOST_OFFER, good, -1, 1, kBoth, kFemaleOnly, true},
        {"offer of a bad record", Online_TradepostOffer, MSG_TRADEPOST_OFFER, broken, -1, 0, kMaleOnly, kFemaleOnly,
         false},
        {"offer that failed", Online_TradepostOffer, MSG_TRADEPOST_OFFER, lost, -1, 0, kMaleOnly, kFemaleOnly, false},
        {"offer too late", Online_TradepostOffer, MSG_TRADEPOST_OFFER, {}, ERR_TRADEPOST_GONE, 5, kMaleOnly,
         kFemaleOnly, false},
        {"withdraw", Online_TradepostWithdraw, MSG_TRADEPOST_WITHDRAW, good, -1, 1, kMaleOnly, kFemaleOnly, true},
        {"withdraw of a bad record", Online_TradepostWithdraw, MSG_TRADEPOST_WITHDRAW, broken, -1, 0, kMaleOnly,
         kFemaleOnly, false},
    };
    // The party starts as species 2 and 3. A deposit takes the first away and the second moves up,
    // leaving 3 and an empty slot. An offer puts the received species 1 in the first slot. A
    // withdrawal adds behind these two, so both stay as they are and only the result and the save
    // show it.
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.what);
        ZeroPlayerPartyCritters();
        gPlayerParty[0] = MakeCritter(kMaleOnly, 12);
        gPlayerParty[1] = MakeCritter(kFemaleOnly, 13);
        gPlayerPartyCount = 2;
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        server_.replies.clear();
        server_.replies[c.type] = c.reply;
        // -1 stands for no error: the server then answers from its replies.
        server_.requestError = c.error;
        server_.masterFrames.clear();
        sTradepost = {0x01020304, kBoth, kMaleOnly, 10, 20, NET_GENDER_ANY};
        gSpecialVar_0x8004 = 0;
        // A record whose checksum does not match is also reported on stderr, so the output is
        // caught to check that just those cases report and the others stay silent.
        testing::internal::CaptureStderr();
        RunSpecial(c.special);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(gSpecialVar_Result, c.result);
        EXPECT_EQ(PartySpecies(0), c.slot0);
        EXPECT_EQ(PartySpecies(1), c.slot1);
        EXPECT_EQ(FlashWritten(), c.saved);
        EXPECT_EQ(err.empty(), c.reply != broken) << err;
        const std::vector<u8> payload = Payload(c.type);
        if (c.type == MSG_TRADEPOST_DEPOSIT)
        {
            // The 100 bytes of the creature's record are followed by 5 for the wish: the species
            // in two bytes, the lowest and highest level and the gender.
            ASSERT_EQ(payload.size(), 105u);
            EXPECT_EQ(std::vector<u8>(payload.begin() + 100, payload.end()), (std::vector<u8>{kMaleOnly, 0, 10, 20, 0}));
        }
        else
        {
            // Both requests begin with the id of the listing, 0x01020304, low byte first.
            EXPECT_EQ(std::vector<u8>(payload.begin(), payload.begin() + 4), (std::vector<u8>{4, 3, 2, 1}));
        }
    }
    // Withdrawing into a full party and full boxes: 7, and nothing is asked.
    for (int i = 0; i < PARTY_SIZE; i++)
        gPlayerParty[i] = MakeCritter(kMaleOnly, 12);
    // Party and boxes must both be full, as a withdrawn creature could still go to a free place in
    // a box. The refusal has to come before the request, or the server would give away a creature
    // that has nowhere to go.
    gPlayerPartyCount = PARTY_SIZE;
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            *GetBoxedCritterPtr(box, pos) = MakeCritter(kFemaleOnly, 5).box;
    server_.masterFrames.clear();
    server_.requestError = -1;
    RunSpecial(Online_TradepostWithdraw);
    EXPECT_EQ(gSpecialVar_Result, 7);
    EXPECT_EQ(Sent(MSG_TRADEPOST_WITHDRAW), 0);
}

TEST(TradeStationScript, AsksFromTheMenuAndReachesEverySpecialOfTheStation)
{
    InitTradepostScript();
    EXPECT_EQ(Online_EventScript_Tradepost[0], SCR_OP_message);
    // Each special of the station, found as its command and number.
    std::map<u16, int> specials;
    // Looks at each byte in turn rather than from command to command, so text or operands that
    // happen to look like the command may be counted too. That is why the checks ask for at least
    // so many and not for an exact number.
    for (size_t i = 0; i + 2 < TRADEPOST_SCRIPT_SIZE; i++)
        if (Online_EventScript_Tradepost[i] == SCR_OP_special)
            specials[(u16)(Online_EventScript_Tradepost[i + 1] | (Online_EventScript_Tradepost[i + 2] << 8))]++;
    EXPECT_GE(specials[457], 3) << "the three pages";
    for (u16 n : {458, 459, 460, 461})
        EXPECT_GE(specials[n], 1) << n;
}

// The global trade's station choice goes on into the station's own script.
TEST(TradeStationScript, TheGlobalTradesStationChoiceGoesToIt)
{
    InitOnlineScripts();
    PcAddr station = PcAddrOf(Online_EventScript_Tradepost);
    bool found = false;
    // A goto is its command byte and a 4-byte address, so the search ends where five bytes no
    // longer fit. The address can begin at any byte, hence the memcpy instead of reading it as a
    // u32 in place.
    for (size_t i = 0; i + 4 < ONLINE_EVENT_SCRIPT_SIZE && !found; i++)
    {
        u32 word = 0;
        memcpy(&word, &Online_EventScript_GlobalTrade[i + 1], 4);
        found = Online_EventScript_GlobalTrade[i] == SCR_OP_goto && word == station;
    }
    EXPECT_TRUE(found);
}

TEST_F(OnlinePages, TakeBackRepliesGiveOnlyTheListingsItems)
{
    // The listing holds 5 potions. The server may give back all of them or fewer, but a reply with
    // another item, a sixth piece or only 3 of its 4 bytes must give nothing.
    const struct
    {
        const char *what;
        std::vector<u8> reply;
        u16 items;
    } cases[] = {
        {"the listing", {kPotion, 0, 5, 0}, 5},
        {"part of it", {kPotion, 0, 2, 0}, 2},
        {"another item", {kFree, 0, 5, 0}, 0},
        {"more than listed", {kPotion, 0, 6, 0}, 0},
        {"too short", {kPotion, 0, 5}, 0},
    };
    // An empty wallet and one listing: id 31, 5 potions at 7 each. With a single listing the
    // cursor's first row is the one to take back.
    std::vector<u8> mine;
    Put32(mine, 0);
    mine.push_back(1);
    Put32(mine, 31);
    Put16(mine, kPotion);
    Put16(mine, 5);
    Put32(mine, 7);
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearBag();
        SetMoney(&gSaveBlock1.money, 500);
        memset(gPcFlash, 0xFF, sizeof(gPcFlash));
        server_.replies[MSG_MARKET_MINE] = mine;
        server_.replies[MSG_MARKET_CANCEL] = c.reply;
        server_.masterFrames.clear();
        NewScript();
        sSteps = {
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 0; }, DPAD_UP},
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 3; }, DPAD_UP},
            {[] { return Ready(MODE_MKT_MENU) && sOnline->cursor == 2; }, A_BUTTON},
            {[] { return Ready(MODE_MKT_MINE) && sOnline->cursor == 0; }, A_BUTTON},
            {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 1; }, DPAD_UP},
            {[] { return Ready(MODE_CONFIRM) && sOnline->cursor == 0; }, A_BUTTON},
            {[] { return Ready(MODE_MESSAGE); }, A_BUTTON},
            {[] { return Ready(MODE_MKT_MINE) || Ready(MODE_MKT_MENU); }, B_BUTTON},
            {[] { return Ready(MODE_MKT_MENU); }, B_BUTTON},
        };
        Run(OpenMarket);
        EXPECT_EQ(BagCount(kPotion), c.items);
        EXPECT_EQ(BagCount(kFree), 0);
        // Taking a listing back moves items only, so the money stays at 500 even in the cases
        // where the bag changes.
        EXPECT_EQ(GetMoney(&gSaveBlock1.money), 500u);
        EXPECT_EQ(FlashWritten(), c.items != 0);
        EXPECT_EQ(Payload(MSG_MARKET_CANCEL), (std::vector<u8>{31, 0, 0, 0}));
        EXPECT_TRUE(sLeft);
        PcNetShutdown();
    }
}
